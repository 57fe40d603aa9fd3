#pragma once
#include "alt/a.h"

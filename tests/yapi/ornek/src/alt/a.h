#pragma once
#include "ust/b.h"

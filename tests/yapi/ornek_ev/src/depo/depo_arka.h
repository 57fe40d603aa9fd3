#pragma once
#include "kit/k.h"

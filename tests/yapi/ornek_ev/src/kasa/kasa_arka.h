#pragma once
#include "depo/depo_arka.h"
#include "kit/k.h"

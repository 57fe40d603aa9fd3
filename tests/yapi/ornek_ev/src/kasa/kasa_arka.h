#pragma once
#include "kit/k.h"
#include "depo/depo_arka.h"

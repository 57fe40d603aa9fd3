#pragma once
#include "depo/depo_arka.h"

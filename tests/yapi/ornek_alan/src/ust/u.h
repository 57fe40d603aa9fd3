#pragma once
#include "alt/siparis/s.h"

#pragma once
#include "alt/kasa/k.h"
#include "alt/taban/t.h"

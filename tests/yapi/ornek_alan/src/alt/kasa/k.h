#pragma once
#include "alt/taban/t.h"

// Voice calls live with the device services.
#pragma once
#include "servis/arama.h"

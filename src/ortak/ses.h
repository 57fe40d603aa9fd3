// Event sounds live with the device services.
#pragma once
#include "servis/ses.h"

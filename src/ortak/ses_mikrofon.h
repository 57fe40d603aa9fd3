// The microphone buttons live with the device services.
#pragma once
#include "servis/mikrofon.h"

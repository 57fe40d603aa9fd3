#pragma once
#include "depo/depo_sayfasi.h"
#include "kasa/kasa_arka.h"

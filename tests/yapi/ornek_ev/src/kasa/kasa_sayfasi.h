#pragma once
#include "kasa/kasa_arka.h"
#include "depo/depo_sayfasi.h"

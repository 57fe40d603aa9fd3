#pragma once
#include "kasa/kasa_sayfasi.h"
#include "depo/depo_sayfasi.h"

#pragma once
#include "depo/depo_sayfasi.h"
#include "kasa/kasa_sayfasi.h"

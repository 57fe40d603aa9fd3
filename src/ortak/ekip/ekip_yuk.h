// The expected load of a staff group and the rule that turns a load into a
// number of people, as the shift planner and the reports use it; read and
// worked out in `veri/calisan_yuku`.
#pragma once
#include "veri/calisan_yuku.h"

namespace ekip_yuk {

using calisan_yuku::ekipCalisanYogunlugu;
using calisan_yuku::enYogunSaatler;
using calisan_yuku::gerekenHesapla;
using calisan_yuku::grupYuku;
using calisan_yuku::haritaCoz;

}  // namespace ekip_yuk

// The reports and history home: the history page, the performance page, the
// movements page and the work histories of staff and couriers. This is the
// home's backend file, the one of its files that names the procedures it
// calls and the fields of their answers; the widgets read its records.
//
// The home's files:
//   raporlar_arka        this file
//   gecmis, gecmis_ayrinti, gecmis_gecikme
//                        the history page "Geçmiş": the package history, a
//                        package's detail and its delay texts, the
//                        in-restaurant history
//   isletme_gecmis_mesai, kurye_calisma_gecmisi, calisan_gecmisi
//                        the work-history hub, the couriers' work and
//                        earnings history, a staff section's attendance
//   performans_sayfasi, performans_bolumleri, performans_ek, performans_mutfak,
//   performans_hesap, performans_ogeleri
//                        the performance page, its report sections, their
//                        pure rules and drawing pieces
//   hareketler_sayfasi   the movements page
// The history screens' shared elements, the couriers' earnings history and
// one courier's work statement stay in `ortak/gecmis` (the accounting home
// and a courier's page place them), the movement sentences in
// `ortak/hareketler` (the panel's notices use them).
#pragma once

namespace raporlar_arka {}  // namespace raporlar_arka

// The staff and hiring home's backend: the one file of src/ekip that names
// the backend's procedures, tree paths and wire fields of the staff page and
// the job postings page.
//
// The home's files:
//   ekip_arka           this file: every call of the home
//   calisanlar_sayfasi  the page "Çalışanlar": the staff list, one employee's
//                       detail, types, PIN and shared-device password
//   calisan_formu       the employee form and its weekly program
//   aylik_rapor         the monthly report of hours, lateness and earnings
//   gorev_listesi       the task list card: templates and one day's tasks
//   ilan_sayfasi, ilan_formu, ilan_karti
//                       the page "İş İlanları": the form, the ad cards and
//                       their applicants
//   basvuru_kabul       accepting an applicant with his first shift
//   ilan_paylas, aramali_secim, ilan_ortak
//                       sharing an ad, the searchable picker, shared rules
// Outside the home the shell (src/sayfalar/sayfa_govdesi.cpp) opens its
// pages; another home reaches it only through this file. What the couriers,
// shift planning, reports, headquarters and settings screens share of the
// staff (the team kit `ekip_ortak`, the staff load `ekip_yuk`, the score
// badge, the staff positions card `kadro`, the managers' cards, blocks and
// excuses, the second shift, the employee-app note and the handed-over ad
// draft `ilan_taslagi`) stays in src/ortak/ekip, below every home.
#pragma once

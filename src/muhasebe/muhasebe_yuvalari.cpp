/*
 * Constructs the accounting page's tabs and its document strip, handing each back as a plain
 * QWidget so that callers need only the header and not the concrete classes. Each function makes a
 * new widget on every call and keeps no pointer to it, so nothing is cached or shared between
 * calls. Arguments pass straight through to the constructors, with `ust` last.
 */
#include "muhasebe/muhasebe_yuvalari.h"

#include <QVBoxLayout>

#include "muhasebe/kurye_alacaklari.h"
#include "muhasebe/muhasebe_bordro.h"
#include "muhasebe/muhasebe_ebelge.h"
#include "muhasebe/muhasebe_maas.h"
#include "muhasebe/muhasebe_personel.h"
#include "muhasebe/stok_hakedis_duzeni.h"
#include "muhasebe/yeni_evraklar.h"
#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/bilesenler.h"

namespace muhasebe {

QWidget *maasBolumu(const QString &kod, QWidget *ust) { return new MaasBolumu(kod, ust); }

QWidget *kuryeHakedisDuzeni(const QString &kod, const std::optional<QString> &profil, QWidget *ust) {
  return new KuryeHakedisDuzeni(kod, profil, ust);
}

// `yap` and `oku` arrive by value and are moved on, so the tab gets its own callables and the
// caller's copies stay usable.
QWidget *personel(const muhasebe_arka::MuhasebeOzeti &ozet, Yap yap, const QString &kod, const QString &ilk,
                  const QString &son, std::function<void()> oku, QWidget *ust) {
  return new Personel(ozet, std::move(yap), kod, ilk, son, std::move(oku), ust);
}

QWidget *hakedisOdemeleri(const QString &kod, std::function<void()> duzeneGec, QWidget *ust) {
  return new HakedisOdemeleri(kod, std::move(duzeneGec), ust);
}

QWidget *eBelgeler(const QString &kod, const QString &ilk, const QString &son, QWidget *ust) {
  return new EBelgeler(kod, ilk, son, ust);
}

QWidget *kuryeAlacaklari(const QString &kod, std::function<void()> firmalaraGit, QWidget *ust) {
  return new KuryeAlacaklari(kod, std::move(firmalaraGit), ust);
}

QWidget *yeniEvraklar(const QString &kod, QWidget *ust) { return new YeniEvraklar(kod, ust); }

}  // namespace muhasebe

/*
 * Builds the sections of the accounting page, one free function per section, with no state shared
 * between calls. Some return a titled `YerTutucuSayfa` made by the local helper `yuva`, others
 * make a widget class of their own, and `personel` combines the two by putting a history list into
 * the titled box. Every function makes a new widget and hands it `ust` as its parent.
 */
#include "sayfalar/muhasebe/muhasebe_yuvalari.h"

#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "sayfalar/gecmis_hakedis.h"
#include "sayfalar/isletme_gecmis_mesai/kurye_dokumu.h"
#include "sayfalar/muhasebe/kurye_alacaklari.h"
#include "sayfalar/muhasebe/muhasebe_ebelge.h"
#include "sayfalar/muhasebe/yeni_evraklar.h"

namespace muhasebe {

namespace {
QWidget *yuva(const QString &ad, const QString &baslik, QWidget *ust) {
  auto *w = new YerTutucuSayfa(baslik, ust, YerTutucuSayfa::Tur::Bolum);
  w->setObjectName(ad);
  return w;
}
}  // namespace

QWidget *maasBolumu(const QString &, QWidget *ust) {
  return yuva(QStringLiteral("MaasBolumu"), QStringLiteral("Maaşlar"), ust);
}

QWidget *kuryeHakedisDuzeni(const QString &, const std::optional<QString> &, QWidget *ust) {
  return yuva(QStringLiteral("KuryeHakedisDuzeni"), QStringLiteral("Kurye hakediş düzeni"), ust);
}

QWidget *personel(const Json &, Yap, const QString &kod, const QString &ilk, const QString &son,
                  std::function<void()>, QWidget *ust) {
  auto *w = yuva(QStringLiteral("Personel"), QStringLiteral("Personel ve hakediş"), ust);
  // The couriers' earnings history of the period, made anew for each period
  // (its key is "hg" + both days).
  auto *kuryeler = new HakedisGecmisi(kod, ilk, son, w);
  kuryeler->setObjectName(QStringLiteral("Kuryeler"));
  kuryeler->setProperty("anahtar", QStringLiteral("hg") + ilk + son);
  // The list goes into the layout that `YerTutucuSayfa` has already set up, so that class must
  // keep giving its box a layout; a null `layout()` would crash here.
  w->layout()->addWidget(kuryeler);
  return w;
}

QWidget *hakedisOdemeleri(const QString &, std::function<void()>, QWidget *ust) {
  return yuva(QStringLiteral("HakedisOdemeleri"), QStringLiteral("Hakediş ödemeleri"), ust);
}

QWidget *eBelgeler(const QString &kod, const QString &ilk, const QString &son, QWidget *ust) {
  return new EBelgeler(kod, ilk, son, ust);
}

QWidget *kuryeAlacaklari(const QString &kod, std::function<void()> firmalaraGit, QWidget *ust) {
  return new KuryeAlacaklari(kod, std::move(firmalaraGit), ust);
}

QWidget *yeniEvraklar(const QString &kod, QWidget *ust) { return new YeniEvraklar(kod, ust); }

}  // namespace muhasebe

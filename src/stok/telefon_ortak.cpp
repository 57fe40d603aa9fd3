/*
 * Turns a receipt line's status key into its label and badge role, and amounts into number text.
 * Label, role, key list and badge all draw on one table.
 */
#include "stok/telefon_ortak.h"

#include <QLabel>

#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"

namespace stok_telefon {

namespace {
struct Durum {
  const char *ad;
  const char *etiket;
  ogeler::Rol rol;
};
// The order counts: durumlar() returns it as it stands, and durumRolu() falls back to index 4, so
// "bilinmiyor" must stay fifth.
const Durum durumTablosu[] = {
    {"geldi", "Geldi", ogeler::Rol::basariHap},
    {"eksik", "Eksik", ogeler::Rol::uyariHap},
    {"fazla", "Fazla", ogeler::Rol::bilgiHap},
    {"yanlis", "Yanlış / hasarlı", ogeler::Rol::hataNotu},
    {"bilinmiyor", "Anlaşılmadı", ogeler::Rol::zeminOrtaHap},
};
const Durum *bul(const QString &durum) {
  for (const Durum &d : durumTablosu)
    if (durum == QLatin1String(d.ad)) return &d;
  return nullptr;
}
}  // namespace

QString etiketMetni(const QString &durum) {
  const Durum *d = bul(durum);
  return d ? QString::fromUtf8(d->etiket) : durum;
}

const QStringList &durumlar() {
  static const QStringList l = [] {
    QStringList d;
    for (const Durum &r : durumTablosu) d << QString::fromLatin1(r.ad);
    return d;
  }();
  return l;
}

ogeler::Rol durumRolu(const QString &durum) {
  const Durum *d = bul(durum);
  // For a key such as "abc" bul() gives null: the badge then takes the role of "bilinmiyor" but
  // shows "abc", since etiketMetni() returns the key itself.
  return (d ? *d : durumTablosu[4]).rol;
}

ogeler::Rozet *etiket(const QString &durum, QWidget *ust) {
  auto *z = new ogeler::Rozet(etiketMetni(durum), durumRolu(durum), false, ust);
  z->setObjectName(QStringLiteral("durumEtiketi"));
  return z;
}

QString sayiYaz(const Json &deger) {
  if (deger.is_null()) return QString();
  return stok_ortak::trSayi(stok_ortak::sN(deger));
}

QString sayiYaz(const std::optional<double> &deger) { return deger ? sayiYaz(*deger) : QString(); }

QString sayiYaz(double deger) { return stok_ortak::trSayi(deger); }

}  // namespace stok_telefon

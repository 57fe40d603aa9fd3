/*
 * Turns a receipt line's status key into its label, its colours and a ready badge, all from one
 * constant table. The lookups share a linear search, and a key the table lacks still gives a
 * usable result: its own text in the colours of the "bilinmiyor" entry. A separate helper writes
 * JSON numbers as text.
 */
#include "sayfalar/stok/telefon_ortak.h"

#include <QLabel>

#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"

namespace stok_telefon {

namespace {
struct Durum {
  const char *ad;
  const char *etiket;
  tema::Rol zemin, yazi;
  const char *zeminAdi, *yaziAdi;
};
// The order matters twice: durumlar() hands it out as it stands, and the colour fallbacks take
// index 4, so "bilinmiyor" must stay the fifth entry.
const Durum durumTablosu[] = {
    {"geldi", "Geldi", tema::Rol::basariZemin, tema::Rol::basariKoyu, "basariZemin", "basariKoyu"},
    {"eksik", "Eksik", tema::Rol::uyariZemin, tema::Rol::uyariKoyu, "uyariZemin", "uyariKoyu"},
    {"fazla", "Fazla", tema::Rol::bilgiZemin, tema::Rol::bilgiMetin, "bilgiZemin", "bilgiMetin"},
    {"yanlis", "Yanlış / hasarlı", tema::Rol::hataZemin, tema::Rol::hata, "hataZemin", "hata"},
    {"bilinmiyor", "Anlaşılmadı", tema::Rol::zemin, tema::Rol::metinOrta, "zemin", "metinOrta"},
};
// The pointer leads into the static table and is null for an unknown key, which callers must
// check.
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

QPair<QString, QString> durumRolAdlari(const QString &durum) {
  const Durum *d = bul(durum);
  const Durum &r = d ? *d : durumTablosu[4];
  return {QLatin1Char('@') + QString::fromLatin1(r.zeminAdi),
          QLatin1Char('@') + QString::fromLatin1(r.yaziAdi)};
}

// An unknown "iade" would read "iade" on the "bilinmiyor" colours.
stok_ortak::Rozet *etiket(const QString &durum, QWidget *ust) {
  const Durum *d = bul(durum);
  const Durum &r = d ? *d : durumTablosu[4];
  auto *z = new stok_ortak::Rozet(etiketMetni(durum), r.zemin, r.yazi, false, ust);
  z->setObjectName(QStringLiteral("durumEtiketi"));
  return z;
}

QString sayiYaz(const Json &deger) {
  if (deger.is_null()) return QString();
  return stok_ortak::trSayi(stok_ortak::sN(deger));
}

}  // namespace stok_telefon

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
};
const Durum durumlar[] = {
    {"geldi", "Geldi", tema::Rol::basariZemin, tema::Rol::basariKoyu},
    {"eksik", "Eksik", tema::Rol::uyariZemin, tema::Rol::uyariKoyu},
    {"fazla", "Fazla", tema::Rol::bilgiZemin, tema::Rol::bilgiMetin},
    {"yanlis", "Yanlış / hasarlı", tema::Rol::hataZemin, tema::Rol::hata},
    {"bilinmiyor", "Anlaşılmadı", tema::Rol::zemin, tema::Rol::metinOrta},
};
const Durum *bul(const QString &durum) {
  for (const Durum &d : durumlar)
    if (durum == QLatin1String(d.ad)) return &d;
  return nullptr;
}
}  // namespace

QString etiketMetni(const QString &durum) {
  const Durum *d = bul(durum);
  return d ? QString::fromUtf8(d->etiket) : durum;
}

stok_ortak::Rozet *etiket(const QString &durum, QWidget *ust) {
  const Durum *d = bul(durum);
  const Durum &r = d ? *d : durumlar[4];
  auto *z = new stok_ortak::Rozet(etiketMetni(durum), r.zemin, r.yazi, false, ust);
  z->setObjectName(QStringLiteral("durumEtiketi"));
  return z;
}

QString sayiYaz(const Json &deger) {
  if (deger.is_null()) return QString();
  return stok_ortak::trSayi(stok_ortak::sN(deger));
}

}  // namespace stok_telefon

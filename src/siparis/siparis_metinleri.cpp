/*
 * Turns an order record into the texts the order screens share and decides whether the order is
 * finished. The functions keep no state of their own, apart from fixed lookup tables, and read the
 * record field by field. A code that a table does not list comes back unchanged, so a new state
 * shows as its raw key instead of a blank.
 */
#include "siparis/siparis_metinleri.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include "servis/fis.h"
#include "zemvar/deger.h"

namespace siparis_metinleri {

// For a table order or a take-away, a non-null `odendi` or `teslimAlindi` is enough, whatever its
// value. A package is judged by `paketDurum` alone, and a `durum` not named here counts as
// unfinished.
bool bitti(const Json &s) {
  const QString d = json::metin(json::uye(s, "durum"));
  if (d == QLatin1String("iptal") || d == QLatin1String("reddedildi")) return true;
  if (d == QLatin1String("masada")) return !json::uye(s, "odendi").is_null();
  if (d == QLatin1String("gelal")) return !json::uye(s, "teslimAlindi").is_null();
  if (d == QLatin1String("pakette")) {
    const QString p = json::metin(json::uye(s, "paketDurum"));
    return p == QLatin1String("teslimEdildi") || p == QLatin1String("iptalEdildi");
  }
  return false;
}

QString kaynakAdi(const QString &k) { return fis::kaynakAdi(k); }

QString durumAdi(const QString &d) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("bekliyor"), QStringLiteral("onay bekliyor")},
      {QStringLiteral("pakette"), QStringLiteral("havuzda")},
      {QStringLiteral("masada"), QStringLiteral("masada")},
      {QStringLiteral("gelal"), QStringLiteral("Gel-Al · gelip alınacak")},
      {QStringLiteral("reddedildi"), QStringLiteral("reddedildi")},
      {QStringLiteral("iptal"), QStringLiteral("silindi")},
  };
  return tablo.value(d, d);
}

// The package state wins over `durum`: "pakette" with `paketDurum` "yolda" gives "kuryede, yolda",
// while without a package state it falls to `durumAdi` and gives "havuzda".
QString durumEtiketi(const Json &s) {
  const Json &p = json::uye(s, "paketDurum");
  if (!p.is_null()) {
    static const QHash<QString, QString> paket = {
        {QStringLiteral("havuzda"), QStringLiteral("havuzda")},
        {QStringLiteral("yolda"), QStringLiteral("kuryede, yolda")},
        {QStringLiteral("teslimEdildi"), QStringLiteral("teslim edildi")},
        {QStringLiteral("iptalEdildi"), QStringLiteral("paket iptal")},
    };
    const QString d = deger::metinHali(p);
    return paket.value(d, d);
  }
  return durumAdi(deger::metinHali(json::uye(s, "durum")));
}

// Lines with 2 of "Ayran" and 1 of "Pide" give "2x Ayran, 1x Pide".
QString icerik(const Json &s) {
  if (json::metin(json::uye(s, "tur")) == QLatin1String("alim")) {
    const Json &p = json::uye(s, "alimPlatformu");
    return (p.is_null() ? QStringLiteral("Alım") : deger::metinHali(p)) + QStringLiteral(": ") +
           deger::metinHali(json::uye(s, "alimAciklama"));
  }
  QStringList parca;
  for (const Json &k : json::liste(json::uye(s, "kalemler")))
    parca << deger::metinHali(json::uye(k, "adet")) + QStringLiteral("x ") +
                 deger::metinHali(json::uye(k, "ad"));
  return parca.join(QStringLiteral(", "));
}

// A value that is not truthy counts as 0 and so shows the epoch's start in local time.
QString tarihSaat(const Json &ms) {
  const qint64 t = json::gercekMi(ms) ? json::kirpikTamSayi(ms) : 0;
  const QDateTime d = QDateTime::fromMSecsSinceEpoch(t);
  return d.toString(QStringLiteral("dd.MM.")) + QString::number(d.date().year() % 100) + QLatin1Char(' ') +
         d.toString(QStringLiteral("HH:mm"));
}

}  // namespace siparis_metinleri

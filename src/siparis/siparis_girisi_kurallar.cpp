/*
 * Turns an order line into the map that is sent, the map that is stored, its unit price and its
 * summary text, and works out the grid sizes, hint texts, payment choices and times of order
 * entry. A line holds only the names of its choices and extras; their surcharges are looked up by
 * name in the product whenever a price is asked for, so a line must be priced with its own
 * product. Two coroutines read business data, and the rest computes from its arguments and
 * constant tables.
 */
#include "siparis/siparis_girisi_kurallar.h"

#include <qcoro/qcorosignal.h>

#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "ortak/ogeler/urun_simgesi.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/firma.h"
#include "veri/isletme_profili.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace siparis_girisi {

namespace {

// A line's "secim" and "ekstra" put at the end of its map, each only when not
// empty.
void secimVeEkstraYaz(Json &m, const Json &secim, const QStringList &ekstra) {
  if (!secim.empty()) m["secim"] = secim;
  if (!ekstra.isEmpty()) {
    Json e = Json::array();
    for (const auto &x : ekstra) e.push_back(json::ss(x));
    m["ekstra"] = std::move(e);
  }
}

}  // namespace

// ------------------------------------------------------------------ lines

Json FormKalemi::girdi() const {
  Json m = Json::object();
  m["urunId"] = urunId;
  m["adet"] = adet;
  secimVeEkstraYaz(m, secim, ekstra);
  return m;
}

// A missing key and a value that is no text both come back empty, which icerikFarki takes as
// "nothing chosen".
QString FormKalemi::secilen(const QString &icerik) const {
  if (!secim.is_object()) return {};
  const auto d = secim.find(json::ss(icerik));
  return d != secim.end() && d->is_string() ? json::qs(d->get<std::string>()) : QString();
}

// `fiyat` is written without surcharges, as kalemFiyati adds them again from the product. Null
// keeps "no price" apart from a price of 0.
Json FormKalemi::saklanan() const {
  Json m = Json::object();
  m["urunId"] = urunId;
  m["ad"] = json::ss(ad);
  m["adet"] = adet;
  m["fiyat"] = fiyat ? Json(*fiyat) : Json(nullptr);
  secimVeEkstraYaz(m, secim, ekstra);
  return m;
}

std::optional<double> sayi(const Json &deger) {
  const Json s = teslim_ortak::sayi(deger);
  if (!s.is_number()) return std::nullopt;
  return s.get<double>();
}

// ------------------------------------------------------------------ prices

double icerikFarki(const FormKalemi &kalem, const GirisUrunu *urun) {
  if (!urun) return 0;
  double toplam = 0;
  for (const auto &ic : urun->icerikler) {
    const QString secilen = kalem.secilen(ic.ad);
    if (secilen.isEmpty()) continue;
    const Secenek *s = nullptr;
    for (const auto &x : ic.secenekler)
      if (x.ad == secilen) {
        s = &x;
        break;
      }
    // A choice the product no longer offers adds nothing.
    if (!s) continue;
    // In an option group any matching option counts; a plain ingredient is charged only for its
    // three states. "bol" priced 10 adds 10, while an option "Acı" on a plain ingredient adds 0
    // whatever its price.
    if (!ic.tur && s->ad != QLatin1String("az") && s->ad != QLatin1String("bol") &&
        s->ad != QLatin1String("yok"))
      continue;
    toplam += s->fiyat.value_or(0);
  }
  return toplam;
}

// Price of one unit, not multiplied by `adet`. The product's extras are walked, not the line's, so
// a name repeated in the line is charged once.
std::optional<double> kalemFiyati(const FormKalemi &kalem, const GirisUrunu *urun) {
  double ek = 0;
  if (urun)
    for (const auto &e : urun->ekstralar)
      if (kalem.ekstra.contains(e.ad)) ek += e.fiyat.value_or(0);
  ek += icerikFarki(kalem, urun);
  // List price 100 with an extra of 15 and a "bol" of 10 gives 125; without a list price the same
  // line gives 25. None is left for a line with neither.
  if (!kalem.fiyat && ek == 0) return std::nullopt;
  return kalem.fiyat.value_or(0) + ek;
}

std::optional<double> teslimUcretiOku(const QString &metin) {
  if (metin.trimmed().isEmpty()) return 0.0;
  const auto d = para::virgulluOku(metin);
  if (!d || *d < 0 || *d > 9999999999.99) return std::nullopt;
  return d;
}

// ------------------------------------------------------------------ options

QString sonraki(const QString &durum) {
  if (durum.isEmpty()) return QStringLiteral("bol");
  if (durum == QLatin1String("bol")) return QStringLiteral("az");
  if (durum == QLatin1String("az")) return QStringLiteral("yok");
  // "yok" ends the cycle here, and so does any unknown text, so the next tap starts again at
  // "bol".
  return {};
}

QString secimOzeti(const FormKalemi &kalem) {
  QStringList parcalar;
  if (kalem.secim.is_object())
    for (auto it = kalem.secim.begin(); it != kalem.secim.end(); ++it) {
      const QString ad = json::qs(it.key());
      const QString d = deger::metinHali(it.value());
      // The wording follows the value alone: "yok" stands after the name, "bol" and "az" before
      // it, and any other option after its group's name.
      if (d == QLatin1String("yok"))
        parcalar << ad + QStringLiteral(" yok");
      else if (d == QLatin1String("bol") || d == QLatin1String("az"))
        parcalar << d + QLatin1Char(' ') + ad;
      else
        parcalar << ad + QLatin1Char(' ') + d;
    }
  for (const auto &e : kalem.ekstra) parcalar << QStringLiteral("+ ") + e;
  return parcalar.join(QStringLiteral(" · "));
}

// ------------------------------------------------------------------ grid

IzgaraOlcusu izgaraOlcusu(double genislik, double enAz, double ara) {
  IzgaraOlcusu o;
  // n columns need n * enAz + (n - 1) * ara, hence the one extra gap in the division. Width 600
  // with cells of at least 136 and gaps of 8: 608 / 144 gives 4 columns, each (600 - 24) / 4 = 144
  // wide.
  const double n = std::floor((genislik + ara) / (enAz + ara));
  // At least one column, even when the width is below `enAz`; this also keeps the next division
  // from dividing by zero.
  o.sutun = static_cast<int>(std::clamp(n, 1.0, 99.0));
  o.hucre = (genislik - (o.sutun - 1) * ara) / o.sutun;
  return o;
}

// ------------------------------------------------------------------ icons

QString urunSimgesi(const QString &ad, const QString &kategori) {
  return urun_simgesi::buyukHarfle(ad, kategori);
}

// ------------------------------------------------------------------ profile

namespace {

// The profile's own row wins, then "raf" for shelf profiles, then "genel". Each table therefore
// needs a "genel" row, or the hint would be empty.
QString ornek(const QHash<QString, QString> &tablo, const std::optional<QString> &profil) {
  if (profil && tablo.contains(*profil)) return tablo.value(*profil);
  if (rafProfiliMi(profil) && tablo.contains(QStringLiteral("raf")))
    return tablo.value(QStringLiteral("raf"));
  return tablo.value(QStringLiteral("genel"));
}

}  // namespace

bool rafProfiliMi(const std::optional<QString> &profil) {
  return profil && isletme_profili::rafProfiliMi(*profil);
}

QString siparisOrnegi(const std::optional<QString> &profil) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("genel"), QStringLiteral("2 adet ürün, 1 paket")},
      {QStringLiteral("restoran"), QStringLiteral("2 adana 1 ayran")},
      {QStringLiteral("raf"), QStringLiteral("2 süt 1 ekmek")},
      {QStringLiteral("toptanci"), QStringLiteral("5 koli su, 2 çuval un")},
      {QStringLiteral("hirdavat"), QStringLiteral("2 kutu vida, 1 silikon")},
      {QStringLiteral("eczane"), QStringLiteral("2 kutu, 1 şişe")},
      {QStringLiteral("su_tup"), QStringLiteral("2 damacana")},
      {QStringLiteral("cicekci"), QStringLiteral("1 buket gül")},
      {QStringLiteral("hizmet"), QStringLiteral("2 pantolon paça, 1 ceket temizleme")},
  };
  return ornek(tablo, profil);
}

QString notYeri(const std::optional<QString> &profil) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("genel"), QStringLiteral("hediye paketi olsun")},
      {QStringLiteral("restoran"), QStringLiteral("acısız, az pişmiş, soğan yok")},
      {QStringLiteral("raf"), QStringLiteral("poşet istemiyorum")},
      {QStringLiteral("su_tup"), QStringLiteral("boş damacanayı alın")},
      {QStringLiteral("cicekci"), QStringLiteral("kartta: İyi ki doğdun")},
      {QStringLiteral("hizmet"), QStringLiteral("paça 2 cm kısalsın, ütülü teslim")},
  };
  if (profil && *profil == QLatin1String("restoran"))
    return QStringLiteral("Mutfağa not (ör. ") + tablo.value(QStringLiteral("restoran")) + QLatin1Char(')');
  return QStringLiteral("Not (ör. ") + ornek(tablo, profil) + QLatin1Char(')');
}

QCoro::Task<std::optional<QString>> isProfili(QString kod) {
  // A failed read means no kind for now: the entry works as a general
  // business, and the next caller asks again.
  co_return co_await isletme_profili::profilMetni(std::move(kod));
}

// The parameters are taken by value so that they live in the coroutine across the wait.
QCoro::Task<QStringList> odemeSekilleri(QString kod, QStringList baslangic) {
  // Additions go to a copy, so the failure path can still return `baslangic` untouched. "Nakit,
  // Kapıda kart" with the business's "Nakit, Havale" gives "Nakit, Kapıda kart, Havale".
  QStringList sonuc = baslangic;
  try {
    const auto listeler = co_await Firma::secimListeleri(kod);
    for (const auto &o : listeler.odeme)
      if (!sonuc.contains(o)) sonuc << o;
  } catch (...) {
    // The built-in payment kinds stand alone.
    co_return baslangic;
  }
  co_return sonuc;
}

// ------------------------------------------------------------------ time

QDateTime rezerveZamani(const QDateTime &simdi) {
  // 14:07:30 becomes 15:07:00 and then 15:15. addSecs carries over midnight, so 23:10 gives 00:15
  // on the next day.
  QDateTime t = simdi.addSecs(3600);
  t.setTime(QTime(t.time().hour(), t.time().minute(), 0));
  const int dakika = t.time().minute();
  // The outer remainder leaves a full quarter alone: at minute 15 it turns 15 into 0, where a
  // whole extra quarter would be added otherwise.
  const int yukari = (15 - dakika % 15) % 15;
  return t.addSecs(yukari * 60);
}

QString zamanMetni(const QDateTime &zaman) {
  // The "Z" is appended as plain text, so the conversion to UTC must come first: 15:15 at UTC+3
  // ends in "T12:15:00.000Z".
  return zaman.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

int yanSutunGenisligi(int genislik) {
  // A width of 1500 gives 570; 1000 and below stay at 380, and 2000 would give 760 but stops at
  // 700.
  return std::clamp(static_cast<int>(std::lround(genislik * 0.38)), 380, 700);
}

}  // namespace siparis_girisi

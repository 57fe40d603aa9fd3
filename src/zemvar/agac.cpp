/*
 * Passes tree, table, function and file requests to the shared backend client and keeps a cache of
 * path reads for the whole process. A read sends the digest of its cached copy; if the backend
 * reports the same content, the cached value serves, otherwise the new value replaces it when it
 * came with a digest. Both read forms go through okuOrtak: one hands out the shared value, the
 * other a value its caller may change. Writes leave the cache alone, since the next read compares
 * digests anyway.
 */
#include "zemvar/agac.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/arka_uc_ham.h"
#include "platform/ayarlar.h"
#include "platform/hatalar.h"
#include "zemvar/agac_ham.h"
#include "zemvar/anahtar.h"

namespace {

// The cached value is shared with the readers of the shared form; it is
// never changed in place, only replaced.
struct Kopya {
  std::shared_ptr<Json> deger;
  QString ozet;
};

QHash<QString, Kopya> kopyalar;
// Raised by every emptying of the cache: a read that started before a
// sign-out must not put the previous user's data back into it.
quint64 kopyaKusagi = 0;

// Throws instead of returning null, so callers can use the result unchecked.
ArkaUcIstemcisi *gerekliIstemci() {
  ArkaUcIstemcisi *db = ArkaUcIstemcisi::ortak();
  if (!db) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Sunucu bağlantısı kurulmadı."));
  return db;
}

// Cleans the path keys of one step. Keys that clean to the same path, such as "/a" and "a/",
// collapse into one, and the last one visited wins.
Json temizAdim(const Json &adim) {
  if (!adim.is_object())
    throw std::invalid_argument("Ağaç yazısının her adımı bir yol-değer haritası olmalı.");
  Json temiz = Json::object();
  for (auto it = adim.begin(); it != adim.end(); ++it) {
    temiz[json::ss(Agac::_temiz(json::qs(it.key())))] = it.value();
  }
  return temiz;
}

// A text comes back without JSON quotes; any other value as its JSON text, so 5 gives "5".
QString metinBicimi(const Json &deger) {
  if (deger.is_string()) return json::qs(deger.get<std::string>());
  return QString::fromUtf8(json::yaz(deger));
}

}  // namespace

ArkaUcIstemcisi *Agac::_db() { return ArkaUcIstemcisi::ortak(); }

QString Agac::_temiz(const QString &yol) {
  // Strips slashes at both ends only: "//a/b/" becomes "a/b", while inner slashes stay.
  static const QRegularExpression uclar(QStringLiteral("^/+|/+$"));
  QString s = yol;
  s.remove(uclar);
  return s;
}

// One path read with two queries needs two entries. Without a query the key ends in the bar:
// "a/b|".
QString Agac::_kopyaAnahtari(const QString &temizYol, const Json &sorgu) {
  return temizYol + QLatin1Char('|') + (sorgu.is_null() ? QString() : QString::fromUtf8(json::yaz(sorgu)));
}

std::optional<QPair<Json, QString>> Agac::_kopya(const QString &anahtar) {
  auto it = kopyalar.constFind(anahtar);
  if (it == kopyalar.constEnd()) return std::nullopt;
  // Copies the value, so the caller cannot alter the cached one.
  return QPair<Json, QString>(*it->deger, it->ozet);
}

void Agac::kopyalariSil() {
  kopyalar.clear();
  // A read begun at generation 0 that ends at 1 still returns its value but does not store it.
  ++kopyaKusagi;
}

QCoro::Task<Json> Agac::rpc(QString ad, Json parametreler, int zamanAsimiMs) {
  co_return co_await gerekliIstemci()->rpc(ad, std::move(parametreler), zamanAsimiMs);
}

QCoro::Task<std::shared_ptr<const Json>> Agac::okuPaylasimli(QString yol, Json sorgu) {
  co_return co_await okuOrtak(std::move(yol), std::move(sorgu));
}

QCoro::Task<Json> Agac::oku(QString yol, Json sorgu) {
  std::shared_ptr<Json> v = co_await okuOrtak(std::move(yol), std::move(sorgu));
  // Not cached (or the cache was emptied meanwhile): nobody else holds it.
  if (v.use_count() == 1) co_return std::move(*v);
  // The cache or another reader still holds this value, so the caller gets a copy to change
  // freely.
  co_return Json(*v);
}

QCoro::Task<std::shared_ptr<Json>> Agac::okuOrtak(QString yol, Json sorgu) {
  const QString temiz = _temiz(yol);
  // Must come before `sorgu` is moved into the parameters below.
  const QString anahtar = _kopyaAnahtari(temiz, sorgu);
  Json parametreler = Json::object();
  parametreler["yol"] = json::ss(temiz);
  parametreler["sorgu"] = std::move(sorgu);
  auto once = kopyalar.constFind(anahtar);
  // A null digest tells the backend that there is no copy to compare with.
  parametreler["ozet"] = once == kopyalar.constEnd() ? Json() : Json(json::ss(once->ozet));
  const quint64 kusak = kopyaKusagi;

  Json cevap = co_await rpc(QStringLiteral("yoldan_oku_ozetli"), std::move(parametreler));
  // A null answer counts as an empty object and so reads as a null value.
  if (cevap.is_null()) cevap = Json::object();
  if (!cevap.is_object()) {
    throw VeritabaniHatasi(200, QStringLiteral("gecersiz_cevap"),
                           QStringLiteral("Sunucudan okunamayan bir yanıt geldi."));
  }
  // Looked up again because the cache may have changed during the wait, which makes the earlier
  // iterator unusable.
  auto simdi = kopyalar.constFind(anahtar);
  if (cevap.value(std::string("ayni"), Json()) == Json(true) && simdi != kopyalar.constEnd())
    co_return simdi->deger;
  // Moved out of the answer: a large node is neither copied here nor into the cache.
  auto veri = std::make_shared<Json>();
  if (auto v = cevap.find(std::string("veri")); v != cevap.end()) *veri = std::move(*v);
  auto ozet = cevap.find(std::string("ozet"));
  // Without a text digest the value is returned but not stored, and an older entry stays.
  if (ozet != cevap.end() && ozet->is_string() && kusak == kopyaKusagi) {
    kopyalar.insert(anahtar, Kopya{veri, json::qs(ozet->get<std::string>())});
  }
  co_return veri;
}

QCoro::Task<> Agac::yaz(Json adim) {
  Json adimlar = Json::array();
  adimlar.push_back(temizAdim(adim));
  Json p = Json::object();
  p["adimlar"] = adimlar;
  co_await rpc(QStringLiteral("web_yaz"), p);
}

QCoro::Task<> Agac::yazAdimlar(Json liste) {
  Json adimlar = Json::array();
  if (liste.is_array()) {
    // Steps keep their order. One that is not an object throws here, before the request, so
    // nothing of the list is written.
    for (const auto &adim : liste) adimlar.push_back(temizAdim(adim));
  } else if (!liste.is_null()) {
    throw std::invalid_argument("Ağaç yazısının adımları bir liste olmalı.");
  }
  Json p = Json::object();
  p["adimlar"] = adimlar;
  co_await rpc(QStringLiteral("web_yaz"), p);
}

QString Agac::yeniAnahtar() { return anahtar::yeni(); }

TabloSorgusu Agac::tablo(const QString &ad) { return TabloSorgusu(_db(), ad); }

namespace {
// A function's failure as the screens show it: the backend's own "hata"
// text, else the plain one.
[[noreturn]] void fonksiyonHatasi(const FonksiyonHatasi &h) {
  // {"hata": "x"} shows "x"; an absent or null "hata" falls through to the general text.
  if (h.ayrinti.is_object()) {
    auto hata = h.ayrinti.find(std::string("hata"));
    if (hata != h.ayrinti.end() && !hata->is_null())
      throw std::runtime_error(metinBicimi(*hata).toStdString());
  }
  throw std::runtime_error(QStringLiteral("Sunucuya ulaşılamadı, tekrar deneyin.").toStdString());
}
}  // namespace

QCoro::Task<Json> Agac::fonksiyon(QString ad, Json govde, QList<QPair<QString, QString>> sorgu) {
  ArkaUcIstemcisi *db = gerekliIstemci();
  try {
    // Awaited inside the try; returning the task unawaited would let the failure escape the catch.
    // Other exception types pass through unchanged.
    co_return co_await db->fonksiyon(ad, std::move(govde), std::move(sorgu));
  } catch (const FonksiyonHatasi &h) {
    fonksiyonHatasi(h);
  }
}

QCoro::Task<Json> agac_ham::fonksiyon(QString ad, QByteArray govde) {
  ArkaUcIstemcisi *db = gerekliIstemci();
  try {
    co_return co_await arka_uc_ham::fonksiyon(db, std::move(ad), std::move(govde));
  } catch (const FonksiyonHatasi &h) {
    fonksiyonHatasi(h);
  }
}

QCoro::Task<> Agac::dosyaYukle(QString kova, QString yol, QByteArray veri, QString icerikTuru) {
  // 365 days of 86400 seconds, as text.
  const QString birYil = QStringLiteral("31536000");
  co_await gerekliIstemci()->dosyaYukle(kova, yol, veri, icerikTuru, birYil, false);
}

QString Agac::dosyaAdresi(const QString &kova, const QString &yol) {
  if (ArkaUcIstemcisi *db = _db()) return db->genelAdres(kova, yol);
  // Without a shared client a temporary one builds the address, so pictures can be addressed
  // before the connection is set up; it needs no token renewal.
  ArkaUcIstemcisi::Ayarlar a;
  a.adres = ayarlar::arkaUcAdresi();
  a.otomatikYenileme = false;
  return ArkaUcIstemcisi(a).genelAdres(kova, yol);
}

QCoro::Task<QByteArray> Agac::dosyaIndir(QString kova, QString yol) {
  co_return co_await gerekliIstemci()->dosyaIndir(kova, yol);
}

QCoro::Task<> Agac::dosyaSil(QString yol) {
  // The bucket is fixed: unlike upload and download, deletion works on product pictures only.
  const QString kova = QStringLiteral("urun-gorselleri");
  const QStringList yollar{yol};
  co_await gerekliIstemci()->dosyalariSil(kova, yollar);
}

QCoro::Task<std::optional<Konum>> Agac::adresKonumu(QString anahtar) {
  TabloSorgusu sorgu = tablo(QStringLiteral("adres_konumlari"));
  sorgu.sec(QStringLiteral("lat,lng")).esit(QStringLiteral("anahtar"), json::ss(anahtar)).sinir(1);
  const Json satirlar = co_await sorgu.getir();
  // Emptiness is tested before front(), which needs at least one row.
  if (!satirlar.is_array() || satirlar.empty() || !satirlar.front().is_object()) co_return std::nullopt;
  const Json &satir = satirlar.front();
  const Json lat = satir.value(std::string("lat"), Json());
  const Json lng = satir.value(std::string("lng"), Json());
  // Coordinates that are null or text count as no location, not as 0,0.
  if (!lat.is_number() || !lng.is_number()) co_return std::nullopt;
  co_return Konum{lat.get<double>(), lng.get<double>()};
}

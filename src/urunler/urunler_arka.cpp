#include "urunler/urunler_arka.h"

#include <exception>

#include "platform/json.h"
#include "veri/urun_islemleri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace urunler_arka {

namespace {

// A stored photo deleted; a failure leaves it in storage, where nothing
// points to it any more.
QCoro::Task<> fotografDosyasiniSil(QString yol) {
  try {
    co_await Agac::dosyaSil(yol);
  } catch (...) {
    // The file stays in storage; the product's record no longer names it.
  }
}

}  // namespace

QString fotografKovasi() { return QStringLiteral("urun-gorselleri"); }

QCoro::Task<> fotografKoy(QString kod, qint64 urun, QString yol, QByteArray veri, std::optional<QString> eskiYol) {
  const QString kova = fotografKovasi();
  const QString tur = QStringLiteral("image/jpeg");
  co_await Agac::dosyaYukle(kova, yol, veri, tur);
  std::exception_ptr kayitHatasi;
  try {
    const Json kayitYolu = json::ss(yol);
    co_await urunler_sayfasi::islem::gorselKaydet(kod, urun, kayitYolu);
  } catch (...) {
    kayitHatasi = std::current_exception();
  }
  if (kayitHatasi) {
    // Nothing points to the new file: it goes again, and the product keeps
    // its old photo.
    co_await fotografDosyasiniSil(yol);
    std::rethrow_exception(kayitHatasi);
  }
  if (eskiYol) co_await fotografDosyasiniSil(*eskiYol);
}

QCoro::Task<> fotografKaldir(QString kod, qint64 urun, std::optional<QString> eskiYol) {
  const Json bos;
  co_await urunler_sayfasi::islem::gorselKaydet(kod, urun, bos);
  if (eskiYol) co_await fotografDosyasiniSil(*eskiYol);
}

DuzenlenenUrun duzenlenenUrun(const Json &urun) {
  DuzenlenenUrun u;
  u.id = json::uye(urun, "id");
  u.idSayi = json::tamSayi(u.id);
  u.ad = deger::metinHali(json::uye(urun, "ad"));
  u.fiyat = json::uye(urun, "fiyat");
  u.aktif = !json::yanlisMi(json::uye(urun, "aktif"));
  u.aciklama = deger::metinHali(json::uye(urun, "aciklama"));
  const Json &dk = json::uye(urun, "hazirlikDk");
  u.hazirlikDk = dk.is_null() ? QString() : deger::metinHali(dk);
  u.istasyon = deger::metinHali(json::uye(urun, "istasyon"));
  u.icerikler = json::uye(urun, "icerikler");
  u.ekstralar = json::uye(urun, "ekstralar");
  return u;
}

std::optional<HazirlikOlcumu> hazirlikOlcumu(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  HazirlikOlcumu h;
  const Json &ort = json::uye(cevap, "ortalama");
  if (ort.is_number()) h.ortalama = json::gercek(ort);
  h.ortalamaMetni = deger::sayiMetni(ort).value_or(QString());
  h.adet = json::gercek(json::uye(cevap, "adet"));
  h.adetMetni = deger::sayiMetni(json::uye(cevap, "adet")).value_or(QStringLiteral("0"));
  for (const Json &e : json::liste(json::uye(cevap, "saatler"))) {
    SaatOlcumu s;
    s.ortalama = json::gercek(json::uye(e, "ortalama"));
    s.saat = json::tamSayi(json::uye(e, "saat"));
    s.saatMetni = deger::metinHali(json::uye(e, "saat"));
    s.ortalamaMetni = deger::sayiMetni(json::uye(e, "ortalama")).value_or(QStringLiteral("0"));
    s.adetMetni = deger::sayiMetni(json::uye(e, "adet")).value_or(QStringLiteral("0"));
    h.saatler << s;
  }
  return h;
}

QCoro::Task<std::optional<HazirlikOlcumu>> hazirlikOlcumuOku(QString kod, qint64 urun, int gun) {
  const Json cevap = co_await urunler_sayfasi::islem::hazirlikOrtalamasi(std::move(kod), urun, gun);
  co_return hazirlikOlcumu(cevap);
}

}  // namespace urunler_arka

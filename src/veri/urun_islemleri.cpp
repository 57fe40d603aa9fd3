/*
 * Wraps the backend calls for products, each starting from an object with "f" and adding its own
 * members. The writes drop the answer, so finishing without an exception is the only sign of
 * success, and a caller that needs the stored state has to read again. `maliyetler` and
 * `hazirlikOrtalamasi` return their answers unread. Only `iceAktar` takes another route, through
 * `ice_aktarim::aktar`.
 */
#include "veri/urun_islemleri.h"

#include "veri/ice_aktarim.h"
#include "zemvar/agac.h"

namespace urunler_sayfasi::islem {

namespace {

Json urunIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}

}  // namespace

QCoro::Task<> urunKaydet(QString kod, Json urun, QString kategori, QString ad, Json fiyat, QString aciklama,
                         bool aktif) {
  Json a = urunIstegi(kod);
  // `urun` and `fiyat` are passed as Json in the form the caller chose, including null; nothing
  // here checks or converts them.
  a["urun"] = std::move(urun);
  a["kategori"] = json::ss(kategori);
  a["ad"] = json::ss(ad);
  a["fiyat"] = std::move(fiyat);
  a["aciklama"] = json::ss(aciklama);
  a["aktif"] = aktif;
  (void)co_await Agac::rpc(QStringLiteral("firma_urunu_kaydet"), std::move(a));
}

QCoro::Task<> urunSil(QString kod, Json urun) {
  Json a = urunIstegi(kod);
  a["urun"] = std::move(urun);
  (void)co_await Agac::rpc(QStringLiteral("firma_urunu_sil"), std::move(a));
}

QCoro::Task<Json> maliyetler(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("urun_maliyetleri"), urunIstegi(kod));
}

QCoro::Task<> gorselKaydet(QString kod, qint64 urun, Json yol) {
  Json a = urunIstegi(kod);
  a["urun"] = urun;
  a["yol"] = std::move(yol);
  (void)co_await Agac::rpc(QStringLiteral("urun_gorseli_kaydet"), std::move(a));
}

// The import is fixed to the kind "urunler", with "aktarim" null and "musteri" false. Only the
// rows and the file name come from the caller.
QCoro::Task<> iceAktar(QString kod, Json satirlar, QString dosya) {
  Json a = urunIstegi(kod);
  a["tur"] = "urunler";
  a["satirlar"] = std::move(satirlar);
  a["aktarim"] = nullptr;
  a["dosya"] = json::ss(dosya);
  a["musteri"] = false;
  (void)co_await ice_aktarim::aktar(std::move(a));
}

QCoro::Task<> hazirlikYaz(QString kod, qint64 urun, Json dk) {
  Json a = urunIstegi(kod);
  a["urun"] = urun;
  a["dk"] = std::move(dk);
  (void)co_await Agac::rpc(QStringLiteral("urun_hazirlik_yaz"), std::move(a));
}

QCoro::Task<> istasyonAyarla(QString kod, qint64 urun, Json ist) {
  Json a = urunIstegi(kod);
  a["urun"] = urun;
  a["ist"] = std::move(ist);
  (void)co_await Agac::rpc(QStringLiteral("urun_istasyonu_ayarla"), std::move(a));
}

// Both members travel in one call, so a caller that changes one must pass the other as well.
QCoro::Task<> icerikKaydet(QString kod, qint64 urun, Json icerikler, Json ekstralar) {
  Json a = urunIstegi(kod);
  a["urun"] = urun;
  a["icerikler"] = std::move(icerikler);
  a["ekstralar"] = std::move(ekstralar);
  (void)co_await Agac::rpc(QStringLiteral("urun_icerik_kaydet"), std::move(a));
}

QCoro::Task<Json> hazirlikOrtalamasi(QString kod, qint64 urun, int gun) {
  Json a = urunIstegi(kod);
  a["urun"] = urun;
  a["gun"] = gun;
  co_return co_await Agac::rpc(QStringLiteral("urun_hazirlik_ortalamasi"), std::move(a));
}

}  // namespace urunler_sayfasi::islem

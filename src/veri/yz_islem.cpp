#include "veri/yz_islem.h"

#include <QStringList>
#include <stdexcept>

#include "zemvar/agac.h"

namespace yz_islem {

namespace {
// The business's argument map, with the named values after it in order:
// _firma(kod, "gun", 7).
template <typename... Ek>
Json _firma(const QString &kod, Ek &&...ek) {
  return json::nesne("f", json::ss(kod), std::forward<Ek>(ek)...);
}
}  // namespace

QCoro::Task<Json> sohbetim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_sohbetim"), _firma(kod));
}

QCoro::Task<> sohbetYaz(QString kod, Json mesajlar) {
  (void)co_await Agac::rpc(QStringLiteral("yz_sohbet_yaz"), _firma(kod, "mesajlar", std::move(mesajlar)));
}

QCoro::Task<Json> kanallarim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("kanallarim"), _firma(kod));
}

QCoro::Task<Json> kendiSitem(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("kendi_sitem"), _firma(kod));
}

QCoro::Task<> kendiSiteAnahtarlari(QString kod, Json degerler) {
  (void)co_await Agac::rpc(QStringLiteral("kendi_site_anahtarlari"),
                           _firma(kod, "degerler", std::move(degerler)));
}

QCoro::Task<> kendiSiteKaldir(QString kod) {
  (void)co_await Agac::rpc(QStringLiteral("kendi_site_kaldir"), _firma(kod));
}

QCoro::Task<Json> firmaSitesi(QString yordam, QString kod, Json ek) {
  static const QStringList adlar = {
      QStringLiteral("firma_sitesi_hazir_kur"), QStringLiteral("firma_sitesi_yayinla"),
      QStringLiteral("site_telefon_gizle"), QStringLiteral("firma_sitesi_ayarla")};
  if (!adlar.contains(yordam)) throw std::invalid_argument("firmaSitesi: bilinmeyen yordam");
  Json a = _firma(kod);
  if (ek.is_object())
    for (auto it = ek.begin(); it != ek.end(); ++it) a[it.key()] = it.value();
  co_return co_await Agac::rpc(yordam, std::move(a));
}

QCoro::Task<> oneriKarari(Json oneri, QString karar) {
  Json a = Json::object();
  a["oneri"] = std::move(oneri);
  a["karar"] = json::ss(karar);
  (void)co_await Agac::rpc(QStringLiteral("yz_oneri_karari"), std::move(a));
}

QCoro::Task<Json> sikayetKarari(QString kod, Json sikayet, bool eksikGonder) {
  co_return co_await Agac::rpc(QStringLiteral("sikayet_karari"),
                               _firma(kod, "sikayet", std::move(sikayet), "eksik_gonder", eksikGonder));
}

QCoro::Task<Json> iceAktar(QString kod, Json tur, Json satirlar, QString dosya) {
  co_return co_await Agac::rpc(QStringLiteral("ice_aktar"),
                               _firma(kod, "tur", std::move(tur), "satirlar", std::move(satirlar), "aktarim",
                                      nullptr, "dosya", json::ss(dosya), "musteri", false));
}

QCoro::Task<> kanalSecimiKaydet(QString kod, Json seviye, Json ozel, Json platformlar, Json notlar) {
  (void)co_await Agac::rpc(QStringLiteral("kanal_secimi_kaydet"),
                           _firma(kod, "seviye", std::move(seviye), "ozel", std::move(ozel), "platformlar",
                                  std::move(platformlar), "notlar", std::move(notlar), "kaynak", "yz"));
}

QCoro::Task<Json> oneriUygula(QString tur, QString kod, Json oneri) {
  Json a = _firma(kod);
  a["oneri"] = std::move(oneri);
  QString ad;
  if (tur == QLatin1String("masa_plani"))
    ad = QStringLiteral("masa_plani_uygula");
  else if (tur == QLatin1String("yogunluk_ayari"))
    ad = QStringLiteral("yogunluk_ayari_uygula");
  else
    ad = QStringLiteral("gider_oneri_uygula");
  co_return co_await Agac::rpc(std::move(ad), std::move(a));
}

QCoro::Task<Json> otomatikDurumum(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("otomatik_durumum"), _firma(kod));
}

QCoro::Task<Json> otomatikSeviye(QString kod, QString seviye) {
  co_return co_await Agac::rpc(QStringLiteral("otomatik_seviye"), _firma(kod, "seviye", json::ss(seviye)));
}

QCoro::Task<Json> otomatikAyarla(QString kod, Json arguman) {
  Json a = _firma(kod);
  if (arguman.is_object())
    for (auto it = arguman.begin(); it != arguman.end(); ++it) a[it.key()] = it.value();
  co_return co_await Agac::rpc(QStringLiteral("otomatik_ayarla"), std::move(a));
}

QCoro::Task<Json> otomatikSiklik(QString kod, QString siklik) {
  co_return co_await Agac::rpc(QStringLiteral("otomatik_siklik"), _firma(kod, "siklik", json::ss(siklik)));
}

QCoro::Task<Json> otomatikGeriAl(QString kod, Json islem) {
  co_return co_await Agac::rpc(QStringLiteral("otomatik_geri_al"), _firma(kod, "islem", std::move(islem)));
}

QCoro::Task<Json> onayEkrani(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_onay_ekrani"), _firma(kod));
}

QCoro::Task<> onayEkraniAyarla(QString kod, QString ekran) {
  (void)co_await Agac::rpc(QStringLiteral("yz_onay_ekrani_ayarla"), _firma(kod, "ekran", json::ss(ekran)));
}

QCoro::Task<Json> saglayiciDurumu(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_saglayici_durumu"), _firma(kod));
}

QCoro::Task<Json> saglayiciAyarla(QString kod, QString saglayici, Json model, Json adres, Json anahtar) {
  co_return co_await Agac::rpc(QStringLiteral("yz_saglayici_ayarla"),
                               _firma(kod, "saglayici", json::ss(saglayici), "model", std::move(model),
                                      "adres", std::move(adres), "anahtar", std::move(anahtar)));
}

QCoro::Task<Json> saglayiciDene(QString kod) {
  Json g = Json::object();
  g["saglayiciDene"] = json::ss(kod);
  co_return co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(g));
}

QCoro::Task<Json> gunlukKayitlarim(QString kod, Json kanal, Json gun, Json once) {
  Json a = _firma(kod);
  a["kanal"] = std::move(kanal);
  a["gun"] = std::move(gun);
  if (!once.is_null()) a["once"] = std::move(once);
  co_return co_await Agac::rpc(QStringLiteral("yz_gunluk_kayitlarim"), std::move(a));
}

QCoro::Task<Json> firmaKurallari(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_firma_kurallari"), _firma(kod));
}

QCoro::Task<Json> firmaKuraliEkle(QString kod, QString metin) {
  co_return co_await Agac::rpc(QStringLiteral("yz_firma_kurali_ekle"), _firma(kod, "metin", json::ss(metin)));
}

QCoro::Task<Json> firmaKuraliSil(QString kod, Json kural) {
  co_return co_await Agac::rpc(QStringLiteral("yz_firma_kurali_sil"), _firma(kod, "kural", std::move(kural)));
}

QCoro::Task<Json> isteklerim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_isteklerim"), _firma(kod));
}

QCoro::Task<Json> istekGonder(QString kod, Json istek, QString metin) {
  co_return co_await Agac::rpc(QStringLiteral("yz_istek_gonder"),
                               _firma(kod, "istek", std::move(istek), "metin", json::ss(metin)));
}

QCoro::Task<Json> istekSil(QString kod, Json istek) {
  co_return co_await Agac::rpc(QStringLiteral("yz_istek_sil"), _firma(kod, "istek", std::move(istek)));
}

QCoro::Task<Json> waKonusmalar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("wa_konusmalar"), _firma(kod));
}

QCoro::Task<Json> waKonusma(QString kod, QString tel) {
  co_return co_await Agac::rpc(QStringLiteral("wa_konusma"), _firma(kod, "tel", json::ss(tel)));
}

QCoro::Task<> waPatronYaz(QString kod, QString tel, QString metin) {
  (void)co_await Agac::rpc(QStringLiteral("wa_patron_yaz"),
                           _firma(kod, "tel", json::ss(tel), "metin", json::ss(metin)));
}

QCoro::Task<> waBirak(QString kod, QString tel, QString karar) {
  (void)co_await Agac::rpc(QStringLiteral("wa_birak"),
                           _firma(kod, "tel", json::ss(tel), "karar", json::ss(karar)));
}

QCoro::Task<> paylasimAyarla(QString kod, bool tutar, bool hakedis) {
  Json a = Json::object();
  a["sahip"] = json::ss(kod);
  a["tutar_paylas"] = tutar;
  a["hakedis_paylas"] = hakedis;
  (void)co_await Agac::rpc(QStringLiteral("yz_paylasim_ayarla"), std::move(a));
}

QCoro::Task<> gelistirmePaylasimi(QString kod, bool acik) {
  Json a = Json::object();
  a["sahip"] = json::ss(kod);
  a["acik"] = acik;
  (void)co_await Agac::rpc(QStringLiteral("yz_gelistirme_paylasimi"), std::move(a));
}

}  // namespace yz_islem

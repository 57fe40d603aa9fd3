#include "veri/yz_islem.h"

#include <QStringList>
#include <stdexcept>

#include "zemvar/agac.h"

namespace yz_islem {

namespace {
Json _firma(const QString &kod) { return json::nesne("f", json::ss(kod)); }
}  // namespace

QCoro::Task<Json> sohbetim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_sohbetim"), _firma(kod));
}

QCoro::Task<> sohbetYaz(QString kod, Json mesajlar) {
  Json a = _firma(kod);
  a["mesajlar"] = std::move(mesajlar);
  (void)co_await Agac::rpc(QStringLiteral("yz_sohbet_yaz"), std::move(a));
}

QCoro::Task<Json> kanallarim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("kanallarim"), _firma(kod));
}

QCoro::Task<Json> kendiSitem(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("kendi_sitem"), _firma(kod));
}

QCoro::Task<> kendiSiteAnahtarlari(QString kod, Json degerler) {
  Json a = _firma(kod);
  a["degerler"] = std::move(degerler);
  (void)co_await Agac::rpc(QStringLiteral("kendi_site_anahtarlari"), std::move(a));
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
  Json a = _firma(kod);
  a["sikayet"] = std::move(sikayet);
  a["eksik_gonder"] = eksikGonder;
  co_return co_await Agac::rpc(QStringLiteral("sikayet_karari"), std::move(a));
}

QCoro::Task<Json> iceAktar(QString kod, Json tur, Json satirlar, QString dosya) {
  Json a = _firma(kod);
  a["tur"] = std::move(tur);
  a["satirlar"] = std::move(satirlar);
  a["aktarim"] = nullptr;
  a["dosya"] = json::ss(dosya);
  a["musteri"] = false;
  co_return co_await Agac::rpc(QStringLiteral("ice_aktar"), std::move(a));
}

QCoro::Task<> kanalSecimiKaydet(QString kod, Json seviye, Json ozel, Json platformlar, Json notlar) {
  Json a = _firma(kod);
  a["seviye"] = std::move(seviye);
  a["ozel"] = std::move(ozel);
  a["platformlar"] = std::move(platformlar);
  a["notlar"] = std::move(notlar);
  a["kaynak"] = "yz";
  (void)co_await Agac::rpc(QStringLiteral("kanal_secimi_kaydet"), std::move(a));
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
  Json a = _firma(kod);
  a["seviye"] = json::ss(seviye);
  co_return co_await Agac::rpc(QStringLiteral("otomatik_seviye"), std::move(a));
}

QCoro::Task<Json> otomatikAyarla(QString kod, Json arguman) {
  Json a = _firma(kod);
  if (arguman.is_object())
    for (auto it = arguman.begin(); it != arguman.end(); ++it) a[it.key()] = it.value();
  co_return co_await Agac::rpc(QStringLiteral("otomatik_ayarla"), std::move(a));
}

QCoro::Task<Json> otomatikSiklik(QString kod, QString siklik) {
  Json a = _firma(kod);
  a["siklik"] = json::ss(siklik);
  co_return co_await Agac::rpc(QStringLiteral("otomatik_siklik"), std::move(a));
}

QCoro::Task<Json> otomatikGeriAl(QString kod, Json islem) {
  Json a = _firma(kod);
  a["islem"] = std::move(islem);
  co_return co_await Agac::rpc(QStringLiteral("otomatik_geri_al"), std::move(a));
}

QCoro::Task<Json> onayEkrani(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_onay_ekrani"), _firma(kod));
}

QCoro::Task<> onayEkraniAyarla(QString kod, QString ekran) {
  Json a = _firma(kod);
  a["ekran"] = json::ss(ekran);
  (void)co_await Agac::rpc(QStringLiteral("yz_onay_ekrani_ayarla"), std::move(a));
}

QCoro::Task<Json> saglayiciDurumu(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_saglayici_durumu"), _firma(kod));
}

QCoro::Task<Json> saglayiciAyarla(QString kod, QString saglayici, Json model, Json adres, Json anahtar) {
  Json a = _firma(kod);
  a["saglayici"] = json::ss(saglayici);
  a["model"] = std::move(model);
  a["adres"] = std::move(adres);
  a["anahtar"] = std::move(anahtar);
  co_return co_await Agac::rpc(QStringLiteral("yz_saglayici_ayarla"), std::move(a));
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
  Json a = _firma(kod);
  a["metin"] = json::ss(metin);
  co_return co_await Agac::rpc(QStringLiteral("yz_firma_kurali_ekle"), std::move(a));
}

QCoro::Task<Json> firmaKuraliSil(QString kod, Json kural) {
  Json a = _firma(kod);
  a["kural"] = std::move(kural);
  co_return co_await Agac::rpc(QStringLiteral("yz_firma_kurali_sil"), std::move(a));
}

QCoro::Task<Json> isteklerim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("yz_isteklerim"), _firma(kod));
}

QCoro::Task<Json> istekGonder(QString kod, Json istek, QString metin) {
  Json a = _firma(kod);
  a["istek"] = std::move(istek);
  a["metin"] = json::ss(metin);
  co_return co_await Agac::rpc(QStringLiteral("yz_istek_gonder"), std::move(a));
}

QCoro::Task<Json> istekSil(QString kod, Json istek) {
  Json a = _firma(kod);
  a["istek"] = std::move(istek);
  co_return co_await Agac::rpc(QStringLiteral("yz_istek_sil"), std::move(a));
}

QCoro::Task<Json> waKonusmalar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("wa_konusmalar"), _firma(kod));
}

QCoro::Task<Json> waKonusma(QString kod, QString tel) {
  Json a = _firma(kod);
  a["tel"] = json::ss(tel);
  co_return co_await Agac::rpc(QStringLiteral("wa_konusma"), std::move(a));
}

QCoro::Task<> waPatronYaz(QString kod, QString tel, QString metin) {
  Json a = _firma(kod);
  a["tel"] = json::ss(tel);
  a["metin"] = json::ss(metin);
  (void)co_await Agac::rpc(QStringLiteral("wa_patron_yaz"), std::move(a));
}

QCoro::Task<> waBirak(QString kod, QString tel, QString karar) {
  Json a = _firma(kod);
  a["tel"] = json::ss(tel);
  a["karar"] = json::ss(karar);
  (void)co_await Agac::rpc(QStringLiteral("wa_birak"), std::move(a));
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

#include "veri/kurye_gorev_okuma.h"

#include <QStringDecoder>

#include "platform/json_haritalari.h"
#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kurye_gorev_okuma {

namespace {
Json gorevArgumani(const QString &kod, const QString &tel = {}) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  if (!tel.isEmpty()) a["t"] = json::ss(tel);
  return a;
}
// A count of the status: a number, or a text that writes one.
int durumSayisi(const Json &v) {
  const Json s = teslim_degeri::sayi(v);
  if (!s.is_number()) return 0;
  return int(json::tamSayi(s));
}
int durumSayisi(const Json &m, std::string_view ad) { return durumSayisi(json::uye(m, ad)); }
QString durumYazisi(const Json &m, std::string_view ad) { return deger::metinHali(json::uye(m, ad)); }
std::optional<QString> durumdakiAd(const Json &m, std::string_view ad) {
  return deger::doluYazi(json::uye(m, ad));
}
std::optional<QString> &kurallarOnbellegi() {
  static std::optional<QString> m;
  return m;
}
}  // namespace

QCoro::Task<std::optional<QString>> metinIndir(QString yol) {
  QByteArray veri;
  try {
    veri = co_await Agac::dosyaIndir(QStringLiteral("uygulamalar"), yol);
  } catch (...) {  // the dialog says the rules could not be read; the next opening tries again
    co_return std::nullopt;
  }
  QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString metin = cozucu.decode(veri);
  if (cozucu.hasError()) co_return std::nullopt;
  co_return metin;
}

QCoro::Task<std::optional<QString>> kurallar() {
  if (kurallarOnbellegi()) co_return kurallarOnbellegi();
  std::optional<QString> m = co_await metinIndir(QStringLiteral("icerik/yonetici-kurye-kurallari.txt"));
  if (!m) m = co_await metinIndir(QStringLiteral("icerik/kurye-gorev-kurallari.txt"));
  if (m) kurallarOnbellegi() = m;
  co_return m;
}

void kurallariUnut() { kurallarOnbellegi().reset(); }

QCoro::Task<Json> firmaDurumu(QString kod) {
  const Json a = gorevArgumani(kod);
  co_return co_await Agac::rpc(QStringLiteral("kurye_firmasi_durumu"), a);
}

QList<HavuzSecimi> havuzlarim(const Json &durum) {
  QList<HavuzSecimi> l;
  for (const Json &h : json::haritalar(json::uye(durum, "havuzlarim")))
    l << HavuzSecimi{deger::yazi(h, "ad"), deger::yazi(h, "kod")};
  return l;
}

QList<FirmaSecimi> firmalarim(const Json &durum) {
  QList<FirmaSecimi> l;
  for (const Json &f : json::haritalar(json::uye(durum, "firmalarim")))
    l << FirmaSecimi{deger::yaziDegeri(json::uye(f, "ad")), deger::yazi(f, "kod")};
  return l;
}

FirmaDurumu firmaDurumuKaydi(const Json &d) {
  FirmaDurumu f;
  for (const Json &k : json::haritalar(json::uye(d, "kuryeler"))) {
    DurumKuryesi y;
    y.tel = durumYazisi(k, "tel");
    y.ad = durumYazisi(k, "ad");
    y.doluAd = durumdakiAd(k, "ad");
    y.kuryeNo = durumYazisi(k, "kuryeNo");
    for (const Json &fi : json::haritalar(json::uye(k, "firmalar"))) y.firmalar << durumYazisi(fi, "ad");
    y.lat = json::gercekMi(json::uye(k, "lat"));
    y.lng = json::gercekMi(json::uye(k, "lng"));
    y.mesaide = json::dogruMu(k, "mesaide");
    y.molada = json::dogruMu(k, "molada");
    y.izinli = json::dogruMu(k, "izinli");
    if (const Json &g = json::uye(k, "gorev"); g.is_object())
      y.gorev = DurumGorevi{durumYazisi(g, "tur"), durumYazisi(g, "ad"), durumdakiAd(g, "ad")};
    y.paket = durumSayisi(k, "paket");
    y.bugun = durumSayisi(k, "bugun");
    y.zaman = json::msMi(json::uye(k, "zaman"));
    f.kuryeler << y;
  }
  for (const Json &e : json::haritalar(json::uye(d, "eksikler")))
    f.eksikler << DurumEksigi{durumdakiAd(e, "firmaAd"), durumSayisi(e, "eksik")};
  const Json &istekler = json::uye(d, "istekler");
  f.istekler = istekler.is_array() ? int(istekler.size()) : 0;
  f.mesaiIstekleri = durumSayisi(d, "mesaiIstekleri");
  f.bostaKurye = durumSayisi(d, "bostaKurye");
  f.havuzlar = havuzlarim(d);
  f.firmalar = firmalarim(d);
  return f;
}

QCoro::Task<std::optional<FirmaDurumu>> firmaDurumuOku(QString kod) {
  const Json d = co_await firmaDurumu(kod);
  if (!d.is_object()) co_return std::nullopt;
  co_return firmaDurumuKaydi(d);
}

QMap<QString, QString> istihdamHaritasi(const Json &cevap) {
  QMap<QString, QString> m;
  if (!cevap.is_object()) return m;
  for (auto it = cevap.begin(); it != cevap.end(); ++it)
    m.insert(json::qs(it.key()), deger::metinHali(it.value()));
  return m;
}

QCoro::Task<QMap<QString, QString>> istihdamlar(QString kod) {
  const Json a = gorevArgumani(kod);
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_kurye_istihdamlari"), a);
  co_return istihdamHaritasi(cevap);
}

QCoro::Task<Json> disProgramlar(QString kod) {
  const Json a = gorevArgumani(kod);
  co_return co_await Agac::rpc(QStringLiteral("kurye_dis_programlari"), a);
}

QCoro::Task<Json> mesaiDurumu(QString kod, QString tel) {
  const Json a = gorevArgumani(kod, tel);
  co_return co_await Agac::rpc(QStringLiteral("kurye_mesai_durumu"), a);
}

bool reddetti(const Json &sonYanit) { return deger::metinHali(json::uye(sonYanit, "durum")) == u"red"; }
bool onayladi(const Json &sonYanit) { return deger::metinHali(json::uye(sonYanit, "durum")) == u"kabul"; }

}  // namespace kurye_gorev_okuma

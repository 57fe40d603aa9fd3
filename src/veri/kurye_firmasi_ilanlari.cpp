/*
 * Reads the backend's answers about a courier firm's listings, density map, settings and referral
 * bonus into plain records, and sends the firm's writes. Each reading coroutine makes one remote
 * call with the firm's code, checks the outer shape of the answer and hands it to a plain reader,
 * which fills gaps with neutral values instead of failing. The setting writes meet in ayarYaz,
 * which puts the changed fields under "v"; sending a courier, handing out a POS device and booking
 * cash have calls of their own. No state is kept between calls.
 */
#include "veri/kurye_firmasi_ilanlari.h"

#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"

namespace kurye_firmasi_ilanlari {

namespace {
// Goes through teslim_degeri::sayi first, so a number written as text counts too. An unreadable
// value gives 0, which the caller cannot tell from a real 0; where the difference matters, the
// code uses varsaSayi or keeps the Json number.
double sayi(const Json &m, std::string_view ad) {
  return json::gercek(teslim_degeri::sayi(json::uye(m, ad)));
}
// A count as the backend wrote it, "0" when missing or unreadable.
QString sayiYazisi(const Json &m, std::string_view ad) {
  const Json s = teslim_degeri::sayi(json::uye(m, ad));
  return s.is_null() ? QStringLiteral("0") : teslim_degeri::yazi(s);
}
Json kodla(const QString &kod) { return json::nesne("k", json::ss(kod)); }
}  // namespace

// The initialiser goes by position and must follow the field order of Basvuru: neighbouring texts
// such as kurye and tel could be swapped without a compile error.
Basvuru basvuru(const Json &b) {
  return Basvuru{sayi(b, "zaman"),
                 teslim_degeri::yazi(b, "firmaAdi"),
                 sayi(b, "ucret"),
                 teslim_degeri::yazi(b, "kurye"),
                 teslim_degeri::yazi(b, "tel"),
                 teslim_degeri::yazi(b, "durum"),
                 json::metin(json::uye(b, "ilanDurum")),
                 json::metin(json::uye(b, "odeme")) == u"alindi"};
}

QList<Basvuru> basvurular(const Json &cevap) {
  QList<Basvuru> l;
  for (const Json &b : json::haritalar(cevap)) l << basvuru(b);
  return l;
}

QCoro::Task<QList<Basvuru>> basvurulariOku(QString kod) {
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_ilan_basvurularim"), kodla(kod));
  // Null passes and becomes an empty list, while a map or a text throws, so the caller can tell
  // "no applications" from a broken answer.
  if (!cevap.is_array() && !cevap.is_null()) throw std::runtime_error("Başvurular okunamadı.");
  co_return basvurular(cevap);
}

// "acik" and "ozel" are read twice, once for each form the record keeps. A cell without "acik"
// gets the text "0" and the number 0, so the two forms agree.
Hucre hucre(const Json &h) {
  return Hucre{sayi(h, "lat"),       sayi(h, "lng"),  sayiYazisi(h, "acik"), sayiYazisi(h, "ozel"),
               sayiYazisi(h, "gun"), sayi(h, "acik"), sayi(h, "ozel")};
}

YogunlukKuryesi yogunlukKuryesi(const Json &k) {
  // The three empty initialisers are lat, lng and sonBolge, which are filled below only when the
  // answer has them.
  YogunlukKuryesi y{teslim_degeri::yazi(k, "tel"),
                    teslim_degeri::yazi(k, "ad"),
                    json::dogruMu(k, "ilanGorevi"),
                    {},
                    {},
                    {}};
  const Json lat = teslim_degeri::sayi(json::uye(k, "lat")), lng = teslim_degeri::sayi(json::uye(k, "lng"));
  // Half a position counts as none: a readable lat with a null lng leaves both unset. The helper
  // sayi would not do here, since its 0 would pass for a real coordinate.
  if (lat.is_number() && lng.is_number()) {
    y.lat = json::gercek(lat);
    y.lng = json::gercek(lng);
  }
  const Json &son = json::uye(k, "sonYonlendirme");
  // A map without "bolge" sets an empty text, so a set sonBolge tells that there was a sending,
  // not that its district is known.
  if (son.is_object()) y.sonBolge = teslim_degeri::yazi(son, "bolge");
  return y;
}

Yogunluk yogunluk(const Json &k) {
  Yogunluk y;
  y.merkezYok = json::dogruMu(k, "merkezYok");
  y.toplamAcik = sayiYazisi(k, "toplamAcik");
  const Json &m = json::uye(k, "merkez");
  if (m.is_object()) y.merkez = Merkez{sayi(m, "lat"), sayi(m, "lng")};
  for (const Json &h : json::haritalar(json::uye(k, "hucreler"))) y.hucreler << hucre(h);
  for (const Json &c : json::haritalar(json::uye(k, "kuryeler"))) y.kuryeler << yogunlukKuryesi(c);
  return y;
}

QCoro::Task<Yogunluk> yogunlukOku(QString kod) {
  const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_firmasi_yogunluk"), kodla(kod));
  if (!cevap.is_object() && !cevap.is_null()) throw std::runtime_error("Yoğunluk haritası okunamadı.");
  co_return yogunluk(cevap);
}

QCoro::Task<QString> yonlendir(QString kod, QString tel, std::optional<double> lat, std::optional<double> lng,
                               QString bolge) {
  // All six keys go out on each call; lat and lng stay null unless they are given, and "metin" is
  // sent empty.
  Json arg = json::nesne("k", json::ss(kod), "t", json::ss(tel), "lat", nullptr, "lng", nullptr, "bolge",
                         json::ss(bolge), "metin", "");
  if (lat) arg["lat"] = *lat;
  if (lng) arg["lng"] = *lng;
  const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_firmasi_yonlendir"), arg);
  co_return cevap.is_object() ? teslim_degeri::yazi(cevap, "metin") : QString();
}

namespace {
// Only null gives none. A value that is there but unreadable, such as "abc", gives 0 through sayi.
std::optional<double> varsaSayi(const Json &m, std::string_view ad) {
  if (json::uye(m, ad).is_null()) return std::nullopt;
  return sayi(m, ad);
}
// The one path of the setting writes. kod and v are taken by value, so the coroutine owns them
// while it is suspended; the answer is dropped and a failure reaches the caller.
QCoro::Task<> ayarYaz(QString kod, Json v) {
  const Json a = json::nesne("k", json::ss(kod), "v", std::move(v));
  (void)co_await Agac::rpc(QStringLiteral("kurye_firmasi_ilan_ayarla"), a);
}
}  // namespace

IlanAyarlari ilanAyarlari(const Json &k) {
  IlanAyarlari a{teslim_degeri::yazi(k, "posNo"),
                 teslim_degeri::yazi(k, "iban"),
                 teslim_degeri::yazi(k, "altUcret"),
                 teslim_degeri::yazi(k, "nakitPayi"),
                 teslim_degeri::yazi(k, "nakitTavan"),
                 json::dogruMu(k, "nakitSiniri"),
                 {},
                 {}};
  for (const Json &c : json::haritalar(json::uye(k, "kuryeler"))) {
    const Json &n = json::harita(json::uye(c, "nakit"));
    // The cash in hand is kept twice: as a Json number that stays null when unreadable, and as a
    // double that is 0 then.
    a.kuryeler << IlanKuryesi{
        teslim_degeri::yazi(c, "tel"), teslim_degeri::yazi(c, "ad"), teslim_degeri::yazi(c, "posNo"),
        json::dogruMu(c, "ilanGorevi"),
        KuryeNakdi{teslim_degeri::sayi(json::uye(n, "eldeNakit")), sayi(n, "eldeNakit"),
                   varsaSayi(n, "hakedisTahmini"), sayi(n, "sinir"), json::dogruMu(n, "kapali")}};
  }
  const Json &h = json::uye(k, "nakitHareketleri");
  if (h.is_array()) {
    // An empty list in the answer gives a set but empty hareketler; without a list it stays unset.
    // The emplace must come before the loop, which writes through the optional.
    a.hareketler.emplace();
    for (const Json &e : json::haritalar(h))
      *a.hareketler << NakitHareketi{sayi(e, "zaman"), teslim_degeri::yazi(e, "tel"),
                                     json::metin(json::uye(e, "tur")) == u"nakit", sayi(e, "tutar"),
                                     teslim_degeri::yazi(e, "notu")};
  }
  return a;
}

QCoro::Task<IlanAyarlari> ilanAyarlariOku(QString kod) {
  const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_firmasi_ilan_ayarlarim"), kodla(kod));
  if (!cevap.is_object() && !cevap.is_null()) throw std::runtime_error("İlan ayarları okunamadı.");
  co_return ilanAyarlari(cevap);
}

Referans referans(const Json &r) {
  Referans y;
  y.referansNo = teslim_degeri::yazi(r, "referansNo");
  y.oran = teslim_degeri::yazi(r, "oran");
  y.uyari = teslim_degeri::yazi(r, "uyari");
  // Two fields keep three cases apart: "ibana" sets bonusModu, null leaves it unset with secimYok
  // true, and a value of another type, such as 5, leaves it unset with secimYok false.
  y.bonusModu = json::metinMi(json::uye(r, "bonusModu"));
  y.secimYok = json::uye(r, "bonusModu").is_null();
  y.bekleyen = sayi(r, "bekleyen");
  y.odenen = sayi(r, "odenen");
  for (const Json &f : json::haritalar(json::uye(r, "firmalar")))
    y.firmalar << ReferansFirmasi{teslim_degeri::yazi(f, "ad"), teslim_degeri::yazi(f, "kod"),
                                  teslim_degeri::yazi(f, "baslangic"), teslim_degeri::yazi(f, "bitis"),
                                  json::dogruMu(f, "aktif")};
  for (const Json &b : json::haritalar(json::uye(r, "bonuslar")))
    y.bonuslar << Bonus{teslim_degeri::yazi(b, "ay"),
                        teslim_degeri::yazi(b, "ad"),
                        teslim_degeri::yazi(b, "firma"),
                        sayi(b, "bedel"),
                        sayi(b, "tutar"),
                        json::metin(json::uye(b, "durum")) == u"odendi",
                        varsaSayi(b, "odeme")};
  return y;
}

QCoro::Task<std::optional<Referans>> referansOku(QString kod) {
  Json cevap;
  try {
    cevap = co_await Agac::rpc(QStringLiteral("referans_durumum"), kodla(kod));
  } catch (...) {
    co_return std::nullopt;  // a failed referral read shows nothing
  }
  if (!cevap.is_object()) co_return std::nullopt;
  co_return referans(cevap);
}

// Each record is named before the awaited call, never a temporary of it.
QCoro::Task<> posNoYaz(QString kod, QString posNo) {
  Json v = json::nesne("posNo", json::ss(posNo));
  co_await ayarYaz(std::move(kod), std::move(v));
}
QCoro::Task<> nakitSiniriYaz(QString kod, bool acik) {
  Json v = json::nesne("nakitSiniri", acik);
  co_await ayarYaz(std::move(kod), std::move(v));
}
QCoro::Task<> ucretlerYaz(QString kod, Json altUcret, Json nakitPayi, Json nakitTavan) {
  Json v = json::nesne("altUcret", std::move(altUcret), "nakitPayi", std::move(nakitPayi), "nakitTavan",
                       std::move(nakitTavan));
  co_await ayarYaz(std::move(kod), std::move(v));
}
QCoro::Task<> bonusuKapat(QString kod) {
  Json v = json::nesne("bonusModu", "kapali");
  co_await ayarYaz(std::move(kod), std::move(v));
}
QCoro::Task<> bonusuIbanaYaz(QString kod, QString iban) {
  // Mode and account number go in one call, so the mode is not sent without the account it pays
  // to.
  Json v = json::nesne("bonusModu", "ibana", "iban", json::ss(iban));
  co_await ayarYaz(std::move(kod), std::move(v));
}
QCoro::Task<> posZimmetle(QString kod, QString tel, QString posNo) {
  const Json a = json::nesne("k", json::ss(kod), "t", json::ss(tel), "pos_no", json::ss(posNo));
  (void)co_await Agac::rpc(QStringLiteral("kurye_pos_zimmetle"), a);
}
QCoro::Task<> nakitTeslimAl(QString kod, QString tel, Json tutar) {
  const Json a = json::nesne("k", json::ss(kod), "t", json::ss(tel), "tutar", std::move(tutar), "notu", "");
  (void)co_await Agac::rpc(QStringLiteral("kurye_nakit_teslim_al"), a);
}

}  // namespace kurye_firmasi_ilanlari

/*
 * Turns backend answers about a courier's employment, contract, work history and profile into
 * typed records. Each coroutine makes one call, through Agac or KuryeIslemleri, and the records
 * are built by plain synchronous parsers that need no connection. The parsers are lenient, so the
 * check that an answer is a map at all sits between the call and the parser, and its strictness
 * differs by call. No state is kept between calls.
 */
#include "veri/kurye_istihdami.h"

#include <stdexcept>

#include "veri/kurye_islemleri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kurye_istihdami {

namespace {

// The figure stays text throughout; "0" stands in when no number can be read, so a missing figure
// and a real zero look the same here.
QString gecmisSayisi(const Json &m, const char *k) {
  return deger::sayiMetni(json::uye(m, k)).value_or(QStringLiteral("0"));
}

// Keeps two cases apart: null gives nothing, which for an end date means he still works there,
// while a value that is no date gives 0. An unreadable end date therefore does not turn a finished
// job into a current one.
std::optional<qint64> gecmisTarihi(const Json &d) {
  if (d.is_null()) return std::nullopt;
  return json::msMi(d).value_or(0);
}

// Only null gives nothing; any other value sets the optional, even if its text comes out empty.
std::optional<QString> gecmisAyi(const Json &d) {
  if (d.is_null()) return std::nullopt;
  return json::metin(d);
}

// istihdam() would read a non-map as an empty record and show the kind as unset, so the answer is
// refused before it gets there.
Istihdam yazilanIstihdam(const Json &c) {
  if (!c.is_object()) throw std::runtime_error("Çalışma şekli okunamadı.");
  return istihdam(c);
}

}  // namespace

Istihdam istihdam(const Json &c) {
  Istihdam i;
  i.tur = json::metin(json::uye(c, "tur"));
  // The map alone decides that there is a contract; one without a readable date still counts, with
  // time 0.
  if (const Json &s = json::uye(c, "sozlesme"); s.is_object())
    i.sozlesme = Sozlesme{deger::yazi(s, "ad"), json::msMi(json::uye(s, "zaman")).value_or(0)};
  i.vergiNo = json::metinMi(json::uye(c, "vergiNo"));
  return i;
}

QCoro::Task<Istihdam> istihdamOku(QString sahip, QString tel) {
  const Json c = co_await KuryeIslemleri::istihdamOku(sahip, tel);
  // Must come before yazilanIstihdam, which throws on null; here null means that nothing has been
  // set yet.
  if (c.is_null()) co_return Istihdam{};
  co_return yazilanIstihdam(c);
}

QCoro::Task<Istihdam> istihdamAyarla(QString sahip, QString tel, QString tur) {
  // Null gets no exemption after a write: the new record is expected back, so a null answer
  // throws.
  co_return yazilanIstihdam(co_await KuryeIslemleri::istihdamAyarla(sahip, tel, tur));
}

QCoro::Task<QString> sozlesmeSablonu(QString sahip) {
  const Json a = json::nesne("sahip", json::ss(sahip));
  co_return deger::yazi(co_await Agac::rpc(QStringLiteral("sozlesme_sablonu"), a));
}

QCoro::Task<> sozlesmeSablonuKaydet(QString sahip, QString metin) {
  const Json a = json::nesne("sahip", json::ss(sahip), "metin", json::ss(metin));
  co_await Agac::rpc(QStringLiteral("sozlesme_sablonu_kaydet"), a);
}

QCoro::Task<Istihdam> sozlesmeKaydet(QString sahip, QString tel, QString ad, QString medya, QString veri) {
  const Json a = json::nesne("sahip", json::ss(sahip), "tel", json::ss(tel), "ad", json::ss(ad), "medya",
                             json::ss(medya), "veri", json::ss(veri));
  co_return yazilanIstihdam(co_await Agac::rpc(QStringLiteral("kurye_sozlesme_kaydet"), a));
}

QCoro::Task<std::optional<SozlesmeDosyasi>> sozlesmeIndir(QString sahip, QString tel) {
  const Json a = json::nesne("sahip", json::ss(sahip), "tel", json::ss(tel));
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_sozlesmesi"), a);
  // Gives nothing instead of throwing, so the caller can tell an absent contract from a failed
  // call.
  if (!c.is_object()) co_return std::nullopt;
  co_return SozlesmeDosyasi{json::metin(json::uye(c, "ad")), json::metin(json::uye(c, "veri"))};
}

QCoro::Task<QString> sahipAdi(QString sahip) {
  // The prefix picks the branch of the tree and is cut off the key: "K:12" reads
  // araciKurumlar/12/kurumAdi, while "12" reads firmalar/12/firmaAdi.
  const bool kurum = sahip.startsWith(QLatin1String("K:"));
  const QString kod = kurum ? sahip.mid(2) : sahip;
  const QString yol = kurum ? QStringLiteral("araciKurumlar/") + kod + QStringLiteral("/kurumAdi")
                            : QStringLiteral("firmalar/") + kod + QStringLiteral("/firmaAdi");
  co_return json::metin(co_await Agac::oku(yol));
}

CalismaGecmisi calismaGecmisi(const Json &g) {
  CalismaGecmisi c;
  c.toplamGun = gecmisSayisi(g, "toplamGun");
  c.toplamSaat = gecmisSayisi(g, "toplamSaat");
  c.ilkGun = json::metin(json::uye(g, "ilkGun"));
  // Tested on the number itself, because the text below is "0" both for a missing figure and for a
  // real zero.
  c.bolgeVar = json::gercekMi(json::uye(g, "bolgeGun")).has_value();
  c.bolgeGun = gecmisSayisi(g, "bolgeGun");
  c.bolgeSaat = gecmisSayisi(g, "bolgeSaat");
  for (const Json &f : json::liste(json::uye(g, "firmalar"))) {
    GecmisFirmasi y;
    y.ad = deger::yazi(f, "ad");
    y.araci = json::dogruMu(f, "araci");
    y.giris = gecmisTarihi(json::uye(f, "giris"));
    y.cikis = gecmisTarihi(json::uye(f, "cikis"));
    const auto gun = json::gercekMi(json::uye(f, "gun"));
    // A missing count and a count of 0 both leave this false, while the text still reads "0".
    y.gunVar = gun && *gun != 0;
    y.gun = gecmisSayisi(f, "gun");
    c.firmalar << y;
  }
  return c;
}

Profil profil(const Json &pr) {
  Profil p;
  for (const Json &i : json::liste(json::uye(pr, "oncekiIsler")))
    p.oncekiIsler << OncekiIs{deger::yazi(i, "firma"), deger::yazi(i, "gorev"),
                              gecmisAyi(json::uye(i, "giris")), gecmisAyi(json::uye(i, "cikis"))};
  for (const Json &r : json::liste(json::uye(pr, "referanslar")))
    p.referanslar << Referans{deger::yazi(r, "ad"), deger::yazi(r, "iliski"), deger::yazi(r, "tel")};
  return p;
}

QCoro::Task<CalismaGecmisi> calismaGecmisiOku(QString sahip, QString tel) {
  const Json a = json::nesne("sahip", json::ss(sahip), "tel", json::ss(tel));
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_calisma_gecmisi"), a);
  // Null passes and becomes an empty history; any other non-map throws, so a bad answer is not
  // shown as a courier who never worked.
  if (!(c.is_object() || c.is_null())) throw std::runtime_error("Çalışma geçmişi okunamadı.");
  co_return calismaGecmisi(c);
}

QCoro::Task<Profil> profilOku(QString tel) {
  const Json a = json::nesne("tel", json::ss(tel));
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_profili"), a);
  co_return profil(c);
}

}  // namespace kurye_istihdami

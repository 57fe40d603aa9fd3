/*
 * Turns the JSON of the headquarters backend into typed records and wraps the backend calls in
 * coroutines. A coroutine builds an argument object, awaits a call through Agac::rpc,
 * Agac::fonksiyon, merkez:: or sube_kayitlari::, and hands the answer to a plain reader that can
 * also be run without the network. Several writes get the refreshed list or record back and pass
 * it to the same reader as the plain fetch, so a caller can replace what it shows. Nothing is
 * cached between calls: raw ids, and for some records the whole raw object, travel inside the
 * records so that a later write can send them back unchanged.
 */
#include "merkez/merkez_arka.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/stok/stok_ortak.h"
#include "platform/arka_uc.h"
#include "platform/hatalar.h"
#include "platform/json_haritalari.h"
#include "veri/merkez.h"
#include "veri/sube_kayitlari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/oturum.h"

namespace merkez_arka {

namespace {

double lenientSayi(const Json &v) { return json::gercek(v, 0, json::Metinden::Evet); }

}  // namespace

// A code may come as text or as a number, and both must end as the same text because codes are
// compared as text. "12", 12 and 12.0 all give "12", while 12.5 gives "12.5".
QString kodMetni(const Json &d) {
  if (d.is_string()) return json::metin(d);
  if (d.is_number_integer() || d.is_number_unsigned()) return json::qs(d.dump());
  if (d.is_number_float()) {
    // Without this step a whole code that came as a fraction would be dumped with its point, as
    // "12.0", and match no other code.
    if (const auto t = json::tamSayiMi(d)) return QString::number(*t);
    return json::qs(d.dump());
  }
  // Null, booleans, lists and objects give empty text; degerMetni, in contrast, writes a boolean
  // out.
  return {};
}

Durum durumOku(const Json &d) {
  Durum s;
  s.kod = kodMetni(json::uye(d, "kod"));
  const Json &ad = json::uye(d, "merkezAd");
  s.merkezAd = json::metin(ad);
  // Keeps a name that is missing apart from one that is present but empty; merkezAd alone cannot
  // tell the two.
  s.merkezAdVar = ad.is_string();
  const Json &rol = json::uye(d, "rol");
  s.sahip = json::metin(rol) == QLatin1String("sahip");
  // A role that is not text reads as "sahip" here, while the flag above needs the text itself. The
  // two fields can therefore differ and are not interchangeable.
  s.rol = rol.is_string() ? json::metin(rol) : QStringLiteral("sahip");
  s.acik = json::dogruMu(d, "acik");
  s.kurulu = json::dogruMu(d, "kurulu");
  return s;
}

// Does not wait for the backend: it reads whatever value merkezDurumu() has at this moment, so the
// result is a snapshot that a later change does not update.
Durum durum() { return durumOku(merkez::merkezDurumu().degerYaDaBos()); }

QList<Cihaz> cihazlarOku(const QList<Json> &liste) {
  QList<Cihaz> l;
  for (const Json &c : liste) {
    Cihaz k;
    k.kimlik = kodMetni(json::uye(c, "cihaz"));
    const Json &ad = json::uye(c, "ad");
    // The identifier stands in for a missing name, so kimlik has to be filled first.
    k.ad = ad.is_string() ? json::metin(ad) : k.kimlik;
    k.buCihaz = json::dogruMu(c, "buCihaz");
    k.ana = json::metin(json::uye(c, "durum")) == QLatin1String("ana");
    k.merkez = json::dogruMu(c, "merkez");
    l << k;
  }
  return l;
}

QCoro::Task<QList<Cihaz>> cihazlar() {
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_cihazlari"));
  const QList<Json> l = co_await std::move(is);
  co_return cihazlarOku(l);
}

// The parameters are taken by value so that the coroutine frame owns them across the suspension; a
// reference could dangle once the caller has returned. The other coroutines here follow the same
// rule.
QCoro::Task<QList<Cihaz>> cihazAyarla(QString cihaz, bool acik) {
  const Json arg = json::nesne("cihaz", json::ss(cihaz), "acik", acik);
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_cihaz_ayarla"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return cihazlarOku(l);
}

Isletme isletmeOku(const Json &i) {
  Isletme s;
  s.kod = kodMetni(json::uye(i, "kod"));
  s.ad = json::metin(json::uye(i, "ad"));
  s.disSahip = json::dogruMu(i, "disSahip");
  return s;
}

// An entry that is not text is written as its JSON form, so 3 becomes "3" and the entry is kept
// instead of dropped.
QStringList kapaliBolumler(const Json &dugum) {
  QStringList l;
  for (const Json &p : json::liste(json::uye(dugum, "kapali")))
    l << (p.is_string() ? json::metin(p) : json::qs(p.dump()));
  return l;
}

// Writes the closed sections of one business. The restriction hangs on a node of the organisation
// tree, so a business without a node (dugum is not an object) first gets one of type "isletme"
// with the relation "sube", and only then is the restriction saved under that node's id.
QCoro::Task<> kisitYaz(Json dugum, QString kod, QStringList bolumler) {
  if (!dugum.is_object()) {
    merkez::DugumBilgisi b;
    b.tur = QStringLiteral("isletme");
    b.firma = kod;
    b.iliski = QStringLiteral("sube");
    QCoro::Task<Json> is = merkez::dugumKaydet(b);
    const Json yeni = co_await std::move(is);
    // The save answers with more than the new node, so the node is looked up again by the business
    // code to learn the id it was given.
    dugum = merkez::isletmeDugumu(yeni, kod);
  }
  // Checked for both paths, as the lookup after creating a node may also come back without one.
  // With no readable id nothing is written and the coroutine ends normally.
  if (const auto id = merkez::sayiOlarak(json::uye(dugum, "id")); dugum.is_object() && id) {
    QCoro::Task<Json> is = merkez::kisitKaydet(*id, bolumler);
    co_await std::move(is);
  }
}

QList<MenuGonderimi> menuGonderimleri(const Json &c) {
  QList<MenuGonderimi> l;
  for (const Json &e : json::liste(c)) {
    if (!e.is_object()) continue;
    const Json &ad = json::uye(e, "ad");
    const Json &u = json::uye(e, "urun");
    // The code replaces a missing name. A product count that is not a number shows as "0", so
    // {"kod": 12} gives the pair "12" and "0".
    l << MenuGonderimi{ad.is_string() ? json::metin(ad) : kodMetni(json::uye(e, "kod")),
                       u.is_number() ? json::qs(u.dump()) : QStringLiteral("0")};
  }
  return l;
}

QCoro::Task<QList<MenuGonderimi>> menuGonder(Json hedefler) {
  const Json arg = json::nesne("hedefler", std::move(hedefler));
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_menusu_gonder"), arg);
  const Json c = co_await std::move(is);
  co_return menuGonderimleri(c);
}

// Copies only the properties that have a value, so a reader can take the presence of a key as
// "set": {"a": 1, "b": null} becomes {"a": 1}. The result is an object even when there is no
// template.
Json dugmeSablonu(const Json &durum) {
  Json o = Json::object();
  const Json &s = json::uye(durum, "dugmeSablonu");
  if (s.is_object())
    for (auto it = s.begin(); it != s.end(); ++it)
      if (!it.value().is_null()) o[it.key()] = it.value();
  return o;
}

QCoro::Task<> dugmeSablonuKaydet(Json ozellikler, bool hepsine) {
  Json arg = Json::object();
  arg["ozellikler"] = std::move(ozellikler);
  arg["hepsine"] = hepsine;
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_dugme_sablonu"), arg);
  co_await std::move(is);
}

// The number of businesses is kept as text because it is only carried along: 3 and "3" both give
// "3", and anything else counts as "0".
AyarKopyasi ayarKopyasi(const Json &c) {
  AyarKopyasi k;
  const Json &sayi = json::uye(c, "isletme");
  k.isletme = sayi.is_number()   ? json::qs(sayi.dump())
              : sayi.is_string() ? json::metin(sayi)
                                 : QStringLiteral("0");
  for (const Json &h : json::liste(json::uye(c, "hedefler")))
    k.hedefler << (h.is_string() ? json::metin(h) : json::qs(h.dump()));
  return k;
}

// The answer repeats the targets that the backend reports, which ayarKopyasi reads; it is not
// built from the hedefler passed in.
QCoro::Task<AyarKopyasi> ayarKopyala(QString kaynak, Json hedefler, QStringList gruplar) {
  Json g = Json::array();
  for (const QString &s : gruplar) g.push_back(json::ss(s));
  Json arg = Json::object();
  arg["kaynak"] = json::ss(kaynak);
  arg["hedefler"] = std::move(hedefler);
  arg["gruplar"] = g;
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_ayar_kopyala"), arg);
  const Json c = co_await std::move(is);
  co_return ayarKopyasi(c);
}

QList<Profil> profillerOku(const Json &c) {
  QList<Profil> l;
  for (const Json &i : json::liste(c)) {
    if (!i.is_object()) continue;
    Profil p;
    p.kod = kodMetni(json::uye(i, "kod"));
    p.ad = json::metin(json::uye(i, "ad"));
    p.profilAd = json::metin(json::uye(i, "profilAd"));
    // Assigned only when a number came, so a profile without one keeps the field's default instead
    // of an empty text.
    if (const Json &no = json::uye(i, "firmaNo"); !no.is_null()) p.firmaNo = kodMetni(no);
    p.ana = json::dogruMu(i, "ana");
    l << p;
  }
  return l;
}

QCoro::Task<QList<Profil>> profillerim() {
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("isletme_profillerim"));
  const Json c = co_await std::move(is);
  co_return profillerOku(c);
}

QCoro::Task<> subeKapat(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_sube_kapat"), arg);
  co_await std::move(is);
}

// Tells whether the account signs in with a password. With no client or no session the answer is
// true. Otherwise a "providers" list decides alone: it must contain "email", so an empty list
// gives false even if "provider" says "email". Only without that list does the single "provider"
// count, and a missing one means true.
bool sifreliHesap() {
  ArkaUcIstemcisi *ist = Oturum::istemci();
  if (!ist || !ist->oturum()) return true;
  const Json m = ist->oturum()->uygulamaVerisi();
  const Json &p = json::uye(m, "providers");
  if (p.is_array()) {
    for (const Json &v : p)
      if ((v.is_string() ? json::metin(v) : json::qs(v.dump())) == QLatin1String("email")) return true;
    return false;
  }
  const Json &tek = json::uye(m, "provider");
  return tek.is_null() || json::metin(tek) == QLatin1String("email");
}

// Checks a password by signing in with a second client that has the main client's address and key,
// so the main session is neither replaced nor ended. The result is true when the sign-in works and
// false when the password is refused; other failures are thrown on to the caller.
QCoro::Task<bool> sifreDogrula(QString eposta, QString sifre) {
  ArkaUcIstemcisi *ana = Oturum::istemci();
  ArkaUcIstemcisi::Ayarlar a;
  a.adres = ana ? ana->adres() : QString();
  a.anahtar = ana ? ana->anahtar() : QString();
  a.depo = nullptr;  // in memory only
  // The client lives only for this one check, so there is no session worth renewing.
  a.otomatikYenileme = false;
  // Released on every path, also when the awaiting screen is gone.
  auto istemci = std::make_unique<ArkaUcIstemcisi>(a);
  bool gecerli = false;
  try {
    co_await istemci->sifreyleGiris(eposta, sifre);
    gecerli = true;
  } catch (const std::exception &h) {
    // Only an error that _gecersiz recognises may turn into "false". Swallowing the rest would
    // show a lost connection to the user as a wrong password.
    if (!Oturum::_gecersiz(h)) throw;
  }
  // The sign-out has a try block of its own, after the first one has ended. Inside the first, a
  // failure to sign out would be judged as if the password check itself had failed.
  if (gecerli) {
    try {
      co_await istemci->cikis();
    } catch (...) {
      // The check is done; a failed sign-out of the short-lived client
      // changes nothing for the main sign-in.
    }
  }
  co_return gecerli;
}

Bolum bolumOku(const Json &b) {
  return Bolum{merkez::sayiOlarak(json::uye(b, "id")), json::metin(json::uye(b, "ad"))};
}

// Also works for a business that has no node: var is then false and the other fields hold their
// fallbacks, so test var before relying on them. For the closed sections only the count is kept;
// kapaliBolumler gives their names.
SemaDugumu semaDugumuOku(const Json &d) {
  SemaDugumu s;
  s.var = d.is_object();
  s.id = merkez::sayiOlarak(json::uye(d, "id"));
  s.ust = merkez::sayiOlarak(json::uye(d, "ust"));
  s.bolum = json::metin(json::uye(d, "tur")) == QLatin1String("bolum");
  s.ad = json::metin(json::uye(d, "ad"));
  s.iliski = json::metin(json::uye(d, "iliski"));
  s.franchise = json::dogruMu(d, "franchise");
  s.kapali = int(json::liste(json::uye(d, "kapali")).size());
  return s;
}

namespace {

SemaIsletmesi semaIsletmesiOku(const Json &is) {
  SemaIsletmesi s;
  s.kod = kodMetni(json::uye(is, "kod"));
  s.ad = json::metin(json::uye(is, "ad"));
  s.firmaNo = kodMetni(json::uye(is, "firmaNo"));
  s.profilAd = json::metinMi(json::uye(is, "profilAd"));
  s.disSahip = json::dogruMu(is, "disSahip");
  return s;
}

// Calls itself for the children of each item, so the result has the same shape and order as the
// tree from agacKur. The recursion ends at items whose altlar is empty.
QList<SemaOgesi> semaOgeleri(const QList<merkez::AgacOgesi> &ogeler) {
  QList<SemaOgesi> l;
  for (const merkez::AgacOgesi &o : ogeler)
    l.append(SemaOgesi{semaDugumuOku(o.dugum), semaIsletmesiOku(o.isletme), semaOgeleri(o.altlar)});
  return l;
}

}  // namespace

// The tree and the list of departments are read from the same state, so the ids in one can be
// looked up in the other.
Sema semaOku(const Json &durum) {
  Sema s;
  s.agac = semaOgeleri(merkez::agacKur(durum));
  for (const Json &b : merkez::merkezBolumleri(durum)) s.bolumler.append(bolumOku(b));
  return s;
}

Sema sema() { return semaOku(merkez::merkezDurumu().degerYaDaBos()); }

Yonetici yoneticiOku(const Json &m) {
  Yonetici y;
  // Kept as raw JSON, not as text, so that it can go back to the backend with the type it came in.
  y.id = json::uye(m, "id");
  y.ad = json::metin(json::uye(m, "ad"));
  y.eposta = json::metin(json::uye(m, "eposta"));
  y.genelMudur = json::metin(json::uye(m, "rol")) == QLatin1String("genel_mudur");
  y.dugumAd = json::metin(json::uye(m, "dugumAd"));
  y.aktif = json::metin(json::uye(m, "durum")) == QLatin1String("aktif");
  y.kod = kodMetni(json::uye(m, "kod"));
  const Json &bl = json::uye(m, "bolumler");
  for (const Json &p : json::liste(bl)) y.bolumler << (p.is_string() ? json::metin(p) : json::qs(p.dump()));
  // Counted on the raw list, with 0 when "bolumler" is missing or is not a list.
  y.bolumSayisi = bl.is_array() ? int(bl.size()) : 0;
  return y;
}

BayiDaveti bayiDavetiOku(const Json &d) {
  BayiDaveti b;
  b.id = json::uye(d, "id");
  b.ad = json::metin(json::uye(d, "ad"));
  b.eposta = json::metin(json::uye(d, "eposta"));
  // Waiting means that the state is exactly "davet"; any other state counts as no longer waiting.
  b.bekliyor = json::metin(json::uye(d, "durum")) == QLatin1String("davet");
  b.franchise = json::dogruMu(d, "franchise");
  b.kod = kodMetni(json::uye(d, "kod"));
  return b;
}

// ---------------------------------------------------------------- branch detail

QString degerMetni(const Json &v) {
  // Writes a value out as it came. Unlike kodMetni it does not shorten a whole fraction, so 12.0
  // stays "12.0", and a boolean becomes "true" or "false". Null gives empty text.
  if (v.is_string()) return json::metin(v);
  if (v.is_null()) return {};
  return json::qs(v.dump());
}

// Anything but a list gives an empty result. A null inside the list becomes an empty text rather
// than being skipped, so positions and length stay those of the input.
QStringList yazilar(const Json &deger) {
  QStringList s;
  if (!deger.is_array()) return s;
  for (const Json &o : deger) s << degerMetni(o);
  return s;
}

namespace {

// An instant that cannot be read becomes 0. Callers that must tell "no time" from 0 therefore test
// for null before they call, as mesaiOku does for the end of a shift.
qint64 anMs(const Json &v) { return json::msMi(lenientSayi(v)).value_or(0); }

// For counts that are shown directly: a missing one reads "0", where degerMetni would leave a
// blank.
QString sayiMetni(const Json &v) { return v.is_null() ? QStringLiteral("0") : degerMetni(v); }

Mesai mesaiOku(const Json &m) {
  Mesai s;
  s.baslangic = anMs(json::uye(m, "baslangic"));
  // An absent end leaves bitis unset, which keeps a shift without an end apart from one with an
  // end of 0.
  if (const Json &b = json::uye(m, "bitis"); !b.is_null()) s.bitis = anMs(b);
  s.dk = json::tamSayi(json::uye(m, "dk"), 0, json::Metinden::Evet);
  s.gecDk = lenientSayi(json::uye(m, "gecDk"));
  // The delay is kept twice: the number is for comparing and the text shows the value just as the
  // backend wrote it.
  s.gecDkMetni = degerMetni(json::uye(m, "gecDk"));
  return s;
}

}  // namespace

SubeCihazi subeCihaziOku(const Json &c) {
  SubeCihazi s;
  // uid and kimlik stay raw because subeCihazi sends both back to point at this device; cihaz is
  // only the readable form of kimlik.
  s.uid = json::uye(c, "uid");
  s.kimlik = json::uye(c, "cihaz");
  s.cihaz = degerMetni(s.kimlik);
  s.ad = json::metin(json::uye(c, "ad"));
  s.hesap = json::metin(json::uye(c, "hesap"));
  s.durum = json::metin(json::uye(c, "durum"));
  s.ayarlanmadi = json::dogruMu(c, "ayarlanmadi");
  s.kullanimlar = yazilar(json::uye(c, "kullanimlar"));
  // Stays unset when no whole number can be read, so a device without a till number is not taken
  // for till 0.
  s.kasaNo = json::tamSayiMi(json::uye(c, "kasaNo"), json::Metinden::Evet);
  if (const Json &g = json::uye(c, "sonGorulme"); !g.is_null()) s.sonGorulme = anMs(g);
  s.secim = degerMetni(json::uye(c, "secim"));
  return s;
}

// id is the raw value that calisanGorevi, kartCalisani and calisanRaporu work with; kimlik is the
// same id as text and fits the keys of yerAdlari.
SubeCalisani subeCalisaniOku(const Json &c) {
  SubeCalisani s;
  s.id = json::uye(c, "id");
  s.kimlik = degerMetni(s.id);
  s.ad = json::metin(json::uye(c, "ad"));
  if (const Json &no = json::uye(c, "no"); !no.is_null()) s.no = degerMetni(no);
  s.gorev = json::metin(json::uye(c, "gorev"));
  s.kasaPin = json::dogruMu(c, "kasaPin");
  s.ekGorevler = yazilar(json::uye(c, "ekGorevler"));
  return s;
}

// Joins the "turler" lists of all groups into one flat list. The group names are dropped, the
// order follows the JSON object, and a name found in two groups appears twice.
QStringList gorevAdlari(const Json &gorevler) {
  QStringList s;
  if (!gorevler.is_object()) return s;
  for (const auto &[k, v] : gorevler.items()) s << yazilar(json::uye(v, "turler"));
  return s;
}

SubeBilgisi subeBilgisiOku(const Json &d) {
  // Throws instead of returning an empty record, which would look like a real branch with no
  // sales, devices or staff. The message is Turkish text for the user and reaches the callers of
  // all three coroutines that use this reader.
  if (!d.is_object()) throw std::runtime_error("Şube bilgisi okunamadı; yeniden deneyin.");
  SubeBilgisi s;
  s.yonetir = json::dogruMu(d, "yonetir");
  const Json &oz = json::uye(d, "ozet");
  s.net = lenientSayi(json::uye(oz, "net"));
  // The four counts go through sayiMetni, so a summary that lacks them shows zeros, not blanks.
  s.adet = sayiMetni(json::uye(oz, "adet"));
  s.bekleyen = sayiMetni(json::uye(oz, "bekleyen"));
  s.acikKasa = sayiMetni(json::uye(oz, "acikKasa"));
  s.calisan = sayiMetni(json::uye(oz, "calisan"));
  for (const Json &c : json::haritalar(json::uye(d, "cihazlar"))) s.cihazlar << subeCihaziOku(c);
  for (const Json &e : json::haritalar(json::uye(d, "ekranlar")))
    s.ekranlar << EkranTuru{degerMetni(json::uye(e, "kod")), json::metin(json::uye(e, "ad")),
                            json::metin(json::uye(e, "simge"))};
  s.gorevler = gorevAdlari(json::uye(d, "gorevler"));
  for (const Json &c : json::haritalar(json::uye(d, "calisanlar"))) s.calisanlar << subeCalisaniOku(c);
  return s;
}

QCoro::Task<SubeBilgisi> subeAyrintisi(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_sube_ayrintisi"), arg);
  const Json c = co_await std::move(is);
  co_return subeBilgisiOku(c);
}

// Runs one operation on one device. The device is named by the raw uid and kimlik of the record
// that was read earlier, and deger is passed on as it is, since its form depends on islem. The
// answer is the whole branch, not just the device.
QCoro::Task<SubeBilgisi> subeCihazi(QString kod, SubeCihazi cihaz, QString islem, Json deger) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  arg["uid"] = cihaz.uid;
  arg["cihaz"] = cihaz.kimlik;
  arg["islem"] = json::ss(islem);
  arg["deger"] = std::move(deger);
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_sube_cihaz"), arg);
  const Json c = co_await std::move(is);
  co_return subeBilgisiOku(c);
}

// The main duty is sent again from the record next to the new extra duties, so calisan should come
// from a recent read; an old record would send an old duty. With no extra duties an empty list
// goes out, not null.
QCoro::Task<SubeBilgisi> calisanGorevi(QString kod, SubeCalisani calisan, QStringList ekGorevler) {
  Json l = Json::array();
  for (const QString &e : ekGorevler) l.push_back(json::ss(e));
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  arg["id"] = calisan.id;
  arg["gorev"] = json::ss(calisan.gorev);
  arg["ek"] = l;
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_calisan_gorev"), arg);
  const Json c = co_await std::move(is);
  co_return subeBilgisiOku(c);
}

// Maps an employee's id, as text, to the name of the place that employee is assigned to. Places
// without an employee are skipped, and if one employee has two places the later one wins, because
// insert replaces an existing key.
QCoro::Task<QHash<QString, QString>> yerAdlari(QString kod) {
  QCoro::Task<Json> is = sube_kayitlari::kadroListesi(kod);
  const Json c = co_await std::move(is);
  if (!c.is_object()) throw std::runtime_error("Görev yerleri okunamadı.");
  QHash<QString, QString> s;
  for (const Json &y : json::haritalar(json::uye(c, "yerler"))) {
    const Json &cal = json::uye(y, "calisan");
    if (cal.is_null()) continue;
    s.insert(degerMetni(cal), degerMetni(json::uye(y, "ad")));
  }
  co_return s;
}

// Walks a fixed week instead of the JSON object, so the days come out from Monday to Sunday
// however they were stored. The names are also the lookup keys and must match the stored spelling,
// Turkish letters included. Days without an entry are left out: a program with "Cuma" and
// "Pazartesi" gives two rows, Pazartesi first.
QList<ProgramGunu> programOku(const Json &program) {
  static const QStringList gunler{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
  QList<ProgramGunu> l;
  for (const QString &g : gunler) {
    const Json &d = json::uye(program, json::ss(g));
    if (!d.is_object()) continue;
    l << ProgramGunu{g, json::metin(json::uye(d, "bas")), json::metin(json::uye(d, "bit"))};
  }
  return l;
}

QList<Mesai> mesailerOku(const Json &mesailer) {
  QList<Mesai> l;
  for (const Json &m : json::haritalar(mesailer)) l << mesaiOku(m);
  return l;
}

std::optional<KartCalisani> kartCalisaniOku(const Json &cevap, const Json &id) {
  for (const Json &c : json::haritalar(json::uye(cevap, "calisanlar"))) {
    // Compared as JSON values, so the number 7 does not match the text "7". Pass the raw id of the
    // employee record, not its text form.
    if (json::uye(c, "id") != id) continue;
    KartCalisani k;
    k.adSoyad = json::metin(json::uye(c, "adSoyad"));
    k.no = degerMetni(json::uye(c, "no"));
    k.tur = degerMetni(json::uye(c, "tur"));
    k.telefon = degerMetni(json::uye(c, "telefon"));
    k.calisma = json::metin(json::uye(c, "calisma"));
    if (const Json &b = json::uye(c, "sigortaBaslangic"); !b.is_null()) k.sigortaBaslangic = degerMetni(b);
    k.iseBaslama = degerMetni(json::uye(c, "iseBaslama"));
    k.program = programOku(json::uye(c, "program"));
    // Set only when a shift object came, so an empty mesai means that the card has no shift to
    // show.
    if (const Json &m = json::uye(c, "mesai"); m.is_object()) k.mesai = mesaiOku(m);
    return k;
  }
  // No employee with this id is a normal result, not an error; the caller has to handle it.
  return std::nullopt;
}

QCoro::Task<std::optional<KartCalisani>> kartCalisani(QString kod, Json id) {
  QCoro::Task<Json> is = sube_kayitlari::calisanlar(kod);
  const Json c = co_await std::move(is);
  co_return kartCalisaniOku(c, id);
}

std::optional<CalisanRaporu> calisanRaporuOku(const Json &cevap, const Json &id) {
  // The rows may come as a bare list or inside an object under "satirlar"; both forms are read.
  const Json &satirlar = cevap.is_array() ? cevap : json::uye(cevap, "satirlar");
  for (const Json &r : json::haritalar(satirlar)) {
    // As in kartCalisaniOku, the ids are compared with their JSON type, and the first row that
    // matches is used.
    if (json::uye(r, "id") != id) continue;
    CalisanRaporu k;
    k.mesai = sayiMetni(json::uye(r, "mesai"));
    k.gec = sayiMetni(json::uye(r, "gec"));
    k.gecDk = sayiMetni(json::uye(r, "gecDk"));
    k.dk = json::tamSayi(json::uye(r, "dk"), 0, json::Metinden::Evet);
    k.ekDk = json::tamSayi(json::uye(r, "ekDk"), 0, json::Metinden::Evet);
    k.hakedis = lenientSayi(json::uye(r, "hakedis"));
    k.mesailer = mesailerOku(json::uye(r, "mesailer"));
    return k;
  }
  return std::nullopt;
}

QCoro::Task<std::optional<CalisanRaporu>> calisanRaporu(QString kod, QString ay, Json id) {
  QCoro::Task<Json> is = sube_kayitlari::calisanRaporu(kod, ay);
  const Json c = co_await std::move(is);
  co_return calisanRaporuOku(c, id);
}

// ---------------------------------------------------------------- summary

namespace {

// A value written unchanged: a text as it is, a number as its digits, 0 when missing.
QString aynen(const Json &v) {
  if (v.is_string()) return json::metin(v);
  // Whole numbers are dumped directly, without a detour through double, so long ones keep every
  // digit. Only fractions get the Turkish number format, in the next step.
  if (v.is_number_integer() || v.is_number_unsigned()) return json::qs(v.dump());
  if (v.is_number_float()) return stok_ortak::trSayi(v.get<double>());
  if (v.is_null()) return QStringLiteral("0");
  return json::qs(v.dump());
}

}  // namespace

QList<OzetSatiri> ozetOku(const Json &c) {
  // An empty list would read as a headquarters without businesses, so an answer of the wrong form
  // is reported as an error.
  if (!c.is_object()) throw std::runtime_error("Merkez özeti okunamadı; yeniden deneyin.");
  QList<OzetSatiri> l;
  for (const Json &r : json::liste(json::uye(c, "isletmeler"))) {
    if (!r.is_object()) continue;
    OzetSatiri s;
    s.kod = degerMetni(json::uye(r, "kod"));
    s.ad = json::metin(json::uye(r, "ad"));
    s.profilAd = json::metin(json::uye(r, "profilAd"));
    if (const Json &no = json::uye(r, "firmaNo"); !no.is_null()) s.firmaNo = aynen(no);
    s.net = lenientSayi(json::uye(r, "net"));
    s.adet = lenientSayi(json::uye(r, "adet"));
    s.bekleyen = lenientSayi(json::uye(r, "bekleyen"));
    s.acikKasa = lenientSayi(json::uye(r, "acikKasa"));
    s.calisan = lenientSayi(json::uye(r, "calisan"));
    // Each count is kept as a number for adding up and as text for display, since turning the
    // number back into text could change how it was written.
    s.adetMetni = aynen(json::uye(r, "adet"));
    s.bekleyenMetni = aynen(json::uye(r, "bekleyen"));
    s.acikKasaMetni = aynen(json::uye(r, "acikKasa"));
    s.calisanMetni = aynen(json::uye(r, "calisan"));
    // Joins name and code into one label: a manager "X" with the code 4821 gives "X 🔢4821".
    for (const Json &m : json::liste(json::uye(r, "mudurKodlari")))
      if (m.is_object())
        s.mudurKodlari << json::metin(json::uye(m, "ad")) + QStringLiteral(" 🔢") + aynen(json::uye(m, "kod"));
    // Set only when a list came, so "no managers" (an empty list) and "not told" (unset) stay
    // different.
    if (const Json &m = json::uye(r, "mudurler"); m.is_array()) {
      QStringList adlar;
      for (const Json &a : m) adlar << json::metin(a);
      s.mudurler = adlar;
    }
    // Carries the raw id that mudurTasi later sends, which the plain names in mudurler cannot
    // provide.
    for (const Json &m : json::liste(json::uye(r, "mudurListe")))
      if (m.is_object())
        s.mudurListe << OzetMuduru{json::uye(m, "id"), json::metin(json::uye(m, "ad")),
                                   json::dogruMu(m, "tasiniyor")};
    l << s;
  }
  return l;
}

QCoro::Task<QList<OzetSatiri>> merkezOzeti(QDate gun) {
  // The double braces make an object with one member, because the inner pair starts with a text; a
  // single pair of braces would make a two-element list.
  const Json arg = Json{{"gun", json::ss(stok_ortak::gunMetni(gun))}};
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_ozeti"), arg);
  const Json c = co_await std::move(is);
  co_return ozetOku(c);
}

// Moves a manager from one business to another. The id goes out in its raw form and no new summary
// is returned, so the caller has to read the summary again to see the change.
QCoro::Task<> mudurTasi(QString kaynak, OzetMuduru mudur, QString hedef) {
  Json arg = Json::object();
  arg["kaynak"] = json::ss(kaynak);
  arg["id"] = mudur.id;
  arg["hedef"] = json::ss(hedef);
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_mudur_tasi"), arg);
  co_await std::move(is);
}

QString turEtiketi(const Json &durum, const QString &kod) {
  return merkez::turEtiketi(durum, json::nesne("kod", json::ss(kod)));
}

bool disSahipli(const Json &durum, const QString &kod) {
  for (const Json &i : merkez::merkezIsletmeleri(durum))
    if (degerMetni(json::uye(i, "kod")) == kod) return json::dogruMu(i, "disSahip");
  // A code that is not among the businesses counts as not externally owned.
  return false;
}

// ---------------------------------------------------------------- jobs

QString iliskiEtiketi(const Json &durum, const QString &kod) {
  return merkez::iliskiEtiketi(json::metin(json::uye(merkez::isletmeDugumu(durum, kod), "iliski")));
}

namespace {

// Null and the number 0 mean unread, so a plain test for null would not be enough.
bool okuduMu(const Json &h) {
  const Json &o = json::uye(h, "okundu");
  if (o.is_null()) return false;
  if (o.is_number() && o.get<double>() == 0) return false;
  return true;
}

// Takes text only: a day that came as a number gives an empty text, not its digits.
QString gunMetni(const Json &v) { return v.is_string() ? json::metin(v) : QString(); }

}  // namespace

QList<Duyuru> duyurularOku(const QList<Json> &liste) {
  QList<Duyuru> l;
  for (const Json &r : liste) {
    Duyuru d;
    // The raw id is what duyuruSil expects; the numeric id next to it may be unset when the value
    // cannot be read as a number.
    d.kimlik = json::uye(r, "id");
    d.id = merkez::sayiOlarak(d.kimlik);
    d.tur = json::metin(json::uye(r, "tur"));
    d.baslik = json::metin(json::uye(r, "baslik"));
    d.metin = json::metin(json::uye(r, "metin"));
    d.baslangic = gunMetni(json::uye(r, "baslangic"));
    d.bitis = gunMetni(json::uye(r, "bitis"));
    d.zaman = lenientSayi(json::uye(r, "zaman"));
    for (const Json &h : json::liste(json::uye(r, "hedefler"))) {
      if (!h.is_object()) continue;
      DuyuruHedefi e{json::metin(json::uye(h, "ad")), okuduMu(h), std::nullopt};
      // Attendance has three states: yes, no, and unset while no boolean has come. Do not fold
      // unset into "no".
      if (const Json &k = json::uye(h, "katilim"); k.is_boolean()) e.katilim = k.get<bool>();
      d.hedefler << e;
    }
    l << d;
  }
  return l;
}

QCoro::Task<QList<Duyuru>> duyurular() {
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_duyurulari_listesi"));
  const QList<Json> l = co_await std::move(is);
  co_return duyurularOku(l);
}

// Sends an announcement and returns the refreshed list. A day that is not given goes out as null,
// not as empty text, so the backend can tell "no day" from a value.
QCoro::Task<QList<Duyuru>> duyuruGonder(QString tur, QString baslik, QString metin, Json hedefler,
                                        std::optional<QString> baslangic, std::optional<QString> bitis) {
  Json arg = Json::object();
  arg["tur"] = json::ss(tur);
  arg["baslik"] = json::ss(baslik);
  arg["metin"] = json::ss(metin);
  arg["hedefler"] = std::move(hedefler);
  arg["baslangic"] = baslangic ? Json(json::ss(*baslangic)) : Json();
  arg["bitis"] = bitis ? Json(json::ss(*bitis)) : Json();
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_duyuru_gonder"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return duyurularOku(l);
}

QCoro::Task<QList<Duyuru>> duyuruSil(Json kimlik) {
  const Json arg = Json{{"id", std::move(kimlik)}};
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_duyuru_sil"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return duyurularOku(l);
}

QList<IseAlimIstegi> iseAlimIstekleriOku(const QList<Json> &liste) {
  QList<IseAlimIstegi> l;
  for (const Json &r : liste) {
    IseAlimIstegi i;
    i.kimlik = json::uye(r, "id");
    // An id that cannot be read becomes 0 here, so iseAlimKarari has to be called with kimlik,
    // which keeps the original value.
    i.id = merkez::sayiOlarak(i.kimlik).value_or(0);
    i.durum = json::metin(json::uye(r, "durum"));
    i.firmaAd = json::metin(json::uye(r, "firmaAd"));
    i.adet = deger::metinHali(json::uye(r, "adet"));
    i.pozisyon = json::metin(json::uye(r, "pozisyon"));
    i.aciklama = json::metin(json::uye(r, "aciklama"));
    i.not_ = json::metin(json::uye(r, "not"));
    i.zaman = lenientSayi(json::uye(r, "zaman"));
    l << i;
  }
  return l;
}

QCoro::Task<QList<IseAlimIstegi>> iseAlimIstekleri() {
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_ise_alim_istekleri"));
  const QList<Json> l = co_await std::move(is);
  co_return iseAlimIstekleriOku(l);
}

QCoro::Task<QList<IseAlimIstegi>> iseAlimKarari(Json kimlik, QString durum, QString not_) {
  Json arg = Json::object();
  arg["id"] = std::move(kimlik);
  arg["durum"] = json::ss(durum);
  // The argument is called "not_" although the request's own field is read as "not"; the two names
  // must not be made equal here alone. An empty note goes out as null.
  arg["not_"] = not_.isEmpty() ? Json() : Json(json::ss(not_));
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_ise_alim_karar"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return iseAlimIstekleriOku(l);
}

// ---------------------------------------------------------------- payments

std::optional<Odemeler> odemelerOku(const Json &d) {
  namespace oo = isletme_ayar_odeme_ortak;
  // Returns nothing instead of throwing, so after a transfer or a quota change the caller can tell
  // "no usable answer" from a record full of zeros.
  if (!d.is_object()) return std::nullopt;
  // Like kodMetni, but a fraction is not shortened: 12.0 stays "12.0".
  auto kodu = [](const Json &k) {
    if (k.is_string()) return json::metin(k);
    if (k.is_number()) return json::qs(k.dump());
    return QString();
  };
  Odemeler o;
  const Json &m = json::uye(d, "merkez");
  o.merkezKod = kodu(json::uye(m, "kod"));
  // The balance is read twice from the same member: as a number to calculate with, and through
  // tutarDegeri as the amount.
  o.merkezBakiye = oo::sayiCozGercek(json::uye(m, "bakiye"));
  o.merkezBakiyeTutari = oo::tutarDegeri(json::uye(m, "bakiye"));
  o.kartAcik = json::dogruMu(d, "kartAcik");
  for (const Json &s : json::liste(json::uye(d, "subeler"))) {
    if (!s.is_object()) continue;
    OdemeSubesi b;
    b.kod = kodu(json::uye(s, "kod"));
    b.ad = json::metin(json::uye(s, "ad"));
    b.bakiye = oo::sayiCozGercek(json::uye(s, "bakiye"));
    b.bakiyeTutari = oo::tutarDegeri(json::uye(s, "bakiye"));
    // The fee and its month belong together and are filled only when the object is there;
    // otherwise both keep their defaults.
    if (const Json &kb = json::uye(s, "kullanimBedeli"); kb.is_object()) {
      b.kullanimBedeli = oo::tutarDegeri(json::uye(kb, "tutar"));
      b.kullanimAyi = json::metin(json::uye(kb, "ay"));
    }
    b.yzBuAyUsd = oo::sayiCozGercek(json::uye(s, "yzBuAyUsd"));
    const Json &k = json::uye(s, "yzKotaUsd");
    // Empty text means that no quota came, which differs from a quota of 0, read as "0".
    b.yzKotaUsd = k.is_string() ? json::metin(k) : (k.is_number() ? json::qs(k.dump()) : QString());
    o.subeler << b;
  }
  return o;
}

QCoro::Task<std::optional<Odemeler>> odemeler() {
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_odemeler"));
  const Json c = co_await std::move(is);
  co_return odemelerOku(c);
}

// Sends whole amounts as JSON integers, so 250.0 goes out as 250 while 12.5 stays a fraction. The
// limit 9e15 lies just below 2^53, up to which a double holds every whole number exactly, and far
// inside the range of qint64. The tests also keep NaN and infinity away from the cast, which would
// be undefined for them.
Json tutarJson(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9e15) return Json(qint64(v));
  return Json(v);
}

// One entry for each top-up, in the given order and without merging repeated codes: code "12" with
// 250.0 gives [{"f": "12", "tutar": 250}].
Json dagitimJson(const QList<Yukleme> &yuklemeler) {
  Json l = Json::array();
  for (const Yukleme &y : yuklemeler)
    l.push_back(Json{{"f", json::ss(y.kod)}, {"tutar", tutarJson(y.tutar)}});
  return l;
}

// Asks for the address of a card payment page. The payment itself is not made here: the result
// carries either adres to open or hata to show, and just one of them is filled.
QCoro::Task<KartOdemesi> kartOdemesi(QString firma, QList<Yukleme> yuklemeler, QString donus) {
  Json govde = Json::object();
  govde["firma"] = json::ss(firma);
  govde["dagitim"] = dagitimJson(yuklemeler);
  govde["donus"] = json::ss(donus);
  const QList<QPair<QString, QString>> sorgu{{QStringLiteral("odeme"), QStringLiteral("bakiye")}};
  QCoro::Task<Json> is = Agac::fonksiyon(QStringLiteral("baglanti"), govde, sorgu);
  const Json c = co_await std::move(is);
  const Json &h = json::uye(c, "hata");
  const Json &adres = json::uye(c, "odemeAdresi");
  KartOdemesi k;
  // An error in the answer wins even if an address came too, and an address that is missing, empty
  // or not text is also a failure. {"odemeAdresi": ""} has no error text, so it gets the general
  // message; an error that is not text is shown as its JSON.
  if (!h.is_null() || !adres.is_string() || json::metin(adres).isEmpty())
    k.hata = h.is_string() ? json::metin(h)
             : h.is_null() ? QStringLiteral("Ödeme sayfası açılamadı.")
                           : json::qs(h.dump());
  else
    k.adres = json::metin(adres);
  co_return k;
}

QCoro::Task<std::optional<Odemeler>> bakiyeAktar(QString kod, double tutar) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  arg["tutar"] = tutarJson(tutar);
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_bakiye_aktar"), arg);
  const Json c = co_await std::move(is);
  co_return odemelerOku(c);
}

QCoro::Task<std::optional<Odemeler>> yzKotaAyarla(QString kod, std::optional<double> usd) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  // Unset and 0 are different requests: unset goes out as null, 0 as a quota of 0.
  arg["usd"] = usd ? tutarJson(*usd) : Json();
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_yz_kota_ayarla"), arg);
  const Json c = co_await std::move(is);
  co_return odemelerOku(c);
}

QCoro::Task<double> bakiyem(QString kod) {
  const Json arg = Json{{"f", json::ss(kod)}};
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("bakiyem"), arg);
  const Json c = co_await std::move(is);
  co_return isletme_ayar_odeme_ortak::sayiCozGercek(json::uye(c, "bakiye"));
}

// ---------------------------------------------------------------- advertisements

namespace {

// Null becomes the word "null" here, not empty text, which is why the telephone of a contracted
// firm is tested for null before it comes here.
QString dokum(const Json &v) { return v.is_string() ? json::metin(v) : json::qs(v.dump()); }

QList<Reklam> reklamlarOku(const QList<Json> &l) {
  QList<Reklam> s;
  for (const Json &r : l) s << reklamOku(r);
  return s;
}

}  // namespace

Reklam reklamOku(const Json &r) {
  Reklam k;
  k.kimlik = json::uye(r, "id");
  k.kimlikMetni = dokum(k.kimlik);
  k.baslik = json::metin(json::uye(r, "baslik"));
  k.metin = json::metin(json::uye(r, "metin"));
  k.renk = json::metin(json::uye(r, "renk"));
  k.baslangic = json::metin(json::uye(r, "baslangic"));
  k.bitis = json::metin(json::uye(r, "bitis"));
  for (const Json &e : json::liste(json::uye(r, "ekranlar"))) k.ekranlar << dokum(e);
  k.hedefSayisi = int(json::liste(json::uye(r, "hedefler")).size());
  k.sure = dokum(json::uye(r, "sure"));
  k.aktif = json::dogruMu(r, "aktif");
  // The whole object is kept because reklamDegistir has to send back fields, such as the picture,
  // that have no member of their own in this record.
  k.ham = r;
  return k;
}

QCoro::Task<QList<Reklam>> reklamlar() {
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_reklamlari_listesi"));
  const QList<Json> l = co_await std::move(is);
  co_return reklamlarOku(l);
}

QCoro::Task<QList<Reklam>> reklamKaydet(YeniReklam r) {
  // For the optional texts only: an empty one goes out as null. Title, colour and the two days are
  // sent as they are.
  auto yaziVeyaBos = [](const QString &m) { return m.isEmpty() ? Json() : Json(json::ss(m)); };
  Json ekranlar = Json::array();
  for (const QString &e : r.ekranlar) ekranlar.push_back(json::ss(e));
  Json arg = Json::object();
  // A null id marks a new advertisement; reklamDegistir calls the same backend function with the
  // id of an existing one.
  arg["id"] = nullptr;
  arg["baslik"] = json::ss(r.baslik);
  arg["metin"] = yaziVeyaBos(r.metin);
  arg["renk"] = json::ss(r.renk);
  arg["resim"] = yaziVeyaBos(r.resim);
  arg["baslangic"] = json::ss(r.baslangic);
  arg["bitis"] = json::ss(r.bitis);
  arg["hedefler"] = std::move(r.hedefler);
  arg["ekranlar"] = ekranlar;
  arg["sure"] = r.sure;
  arg["aktif"] = nullptr;
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_reklam_kaydet"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return reklamlarOku(l);
}

// Switches an advertisement on or off. The backend function saves the whole advertisement, so
// every other field is copied from the raw object read earlier and only "aktif" is new. The record
// must therefore come from reklamOku; one put together by hand has an empty ham and would lose its
// texts, days and targets.
QCoro::Task<QList<Reklam>> reklamDegistir(Reklam reklam, bool aktif) {
  const Json &r = reklam.ham;
  Json hedefler = Json::array();
  for (const Json &h : json::liste(json::uye(r, "hedefler")))
    if (h.is_object()) hedefler.push_back(json::uye(h, "kod"));
  Json arg = Json::object();
  for (const char *k : {"id", "baslik", "metin", "renk", "resim", "baslangic", "bitis"})
    arg[k] = json::uye(r, k);
  arg["hedefler"] = hedefler;
  arg["ekranlar"] = json::uye(r, "ekranlar");
  arg["sure"] = json::uye(r, "sure");
  arg["aktif"] = aktif;
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_reklam_kaydet"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return reklamlarOku(l);
}

QCoro::Task<QList<Reklam>> reklamSil(Json kimlik) {
  Json arg = Json::object();
  arg["id"] = std::move(kimlik);
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_reklam_sil"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return reklamlarOku(l);
}

// ---------------------------------------------------------------- from headquarters

namespace {

// Unlike anMs it does not pass the value through msMi; what cannot be read as a whole number gives
// 0.
qint64 msTamSayi(const Json &v) { return json::tamSayiMi(v, json::Metinden::Evet).value_or(0); }

Json fArg(const QString &kod) { return Json{{"f", json::ss(kod)}}; }

}  // namespace

Gelenler gelenlerOku(const Json &c) {
  Gelenler g;
  // An answer of the wrong form gives an empty inbox, not an error. mesajYanitla needs to tell the
  // two apart and so does its own test first.
  if (!c.is_object()) return g;
  if (const Json &ad = json::uye(c, "merkezAd"); !ad.is_null()) g.merkezAd = deger::metinHali(ad);
  g.okunmamis = msTamSayi(json::uye(c, "okunmamis"));
  for (const Json &m : json::liste(json::uye(c, "liste"))) {
    if (!m.is_object()) continue;
    GelenMesaj k;
    k.kimlik = json::uye(m, "id");
    k.kimlikMetni = deger::metinHali(k.kimlik);
    k.tur = json::metin(json::uye(m, "tur"));
    k.baslik = json::metin(json::uye(m, "baslik"));
    k.metin = json::metin(json::uye(m, "metin"));
    k.yazan = json::metin(json::uye(m, "yazan"));
    k.baslangic = json::metin(json::uye(m, "baslangic"));
    k.bitis = json::metin(json::uye(m, "bitis"));
    k.zaman = msTamSayi(json::uye(m, "zaman"));
    k.okundu = okuduMu(m);
    // Stays unset until a yes or no has come, so a message without a reply is not shown as
    // refused.
    if (const Json &kt = json::uye(m, "katilim"); kt.is_boolean()) k.katilim = kt.get<bool>();
    g.liste << k;
  }
  return g;
}

QCoro::Task<Gelenler> gelenler(QString kod) {
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkezden_gelenler"), fArg(kod));
  const Json c = co_await std::move(is);
  co_return gelenlerOku(c);
}

// Answers a message, with the reply sent as null when katilim is unset. The refreshed inbox comes
// back, or nothing when the answer is no object.
QCoro::Task<std::optional<Gelenler>> mesajYanitla(QString kod, GelenMesaj mesaj,
                                                  std::optional<bool> katilim) {
  Json arg = fArg(kod);
  arg["id"] = mesaj.kimlik;
  arg["katilim"] = katilim ? Json(*katilim) : Json();
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_duyuru_yanitla"), arg);
  const Json c = co_await std::move(is);
  // Must stay before the reader, which would turn such an answer into an empty inbox and wipe the
  // list on the screen.
  if (!c.is_object()) co_return std::nullopt;
  co_return gelenlerOku(c);
}

// The values are given by position, so their order has to follow the fields of Istegim. Three of
// them are plain texts in a row, and swapping those would still compile.
QList<Istegim> isteklerimOku(const QList<Json> &liste) {
  QList<Istegim> l;
  for (const Json &r : liste)
    l << Istegim{deger::metinHali(json::uye(r, "adet")), json::metin(json::uye(r, "pozisyon")),
                 json::metin(json::uye(r, "durum")), json::metin(json::uye(r, "not")),
                 msTamSayi(json::uye(r, "zaman"))};
  return l;
}

QCoro::Task<QList<Istegim>> isteklerim(QString kod) {
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("ise_alim_isteklerim"), fArg(kod));
  const QList<Json> l = co_await std::move(is);
  co_return isteklerimOku(l);
}

// The number of people goes out as a JSON number but is read back as text in Istegim. An empty
// explanation is sent as null.
QCoro::Task<QList<Istegim>> istekGonder(QString kod, QString pozisyon, qint64 adet, QString aciklama) {
  Json arg = fArg(kod);
  arg["pozisyon"] = json::ss(pozisyon);
  arg["adet"] = adet;
  arg["aciklama"] = aciklama.isEmpty() ? Json() : Json(json::ss(aciklama));
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("ise_alim_istegi_gonder"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return isteklerimOku(l);
}

// ---------------------------------------------------------------- firms and accounting

Tutar tutarOku(const Json &d) {
  // The second value of a Tutar records that the amount was written as a fraction, which the
  // number alone cannot show: 5 gives {5, false} and 5.0 gives {5, true}. The CSV export needs it
  // to write one as "5" and the other as "5.0".
  if (d.is_number_integer() || d.is_number_unsigned()) return {json::gercek(d, 0), false};
  if (d.is_number_float()) {
    const double v = json::gercek(d, 0);
    return {v, std::isfinite(v)};
  }
  // Amounts may also come as text, with blanks around them. Null becomes empty text and a boolean
  // becomes a word; neither parses, so both end as 0 below.
  const QString m = d.is_string() ? json::metin(d).trimmed() : (d.is_null() ? QString() : json::qs(d.dump()));
  bool tamam = false;
  const double v = m.toDouble(&tamam);
  if (!tamam || !std::isfinite(v)) return {0, false};
  // Decided from the writing, not the value: "12.00" gives {12, true}, "1e3" gives {1000, true}
  // and "12" gives {12, false}.
  const bool kesirli =
      m.contains(QLatin1Char('.')) || m.contains(QLatin1Char('e')) || m.contains(QLatin1Char('E'));
  return {v, kesirli};
}

namespace {

// A value as text: a text as it is, nothing for null, else as written.
QString yaziHali(const Json &v) {
  return v.is_string() ? json::metin(v) : (v.is_null() ? QString() : json::qs(v.dump()));
}

}  // namespace

AnlasmaliFirma anlasmaliFirmaOku(const Json &f) {
  AnlasmaliFirma a;
  a.ad = json::metin(json::uye(f, "ad"));
  // Equals ad for a name that is text. A name that came as a number, such as 42, is still found by
  // the search as "42".
  a.aramaAdi = yaziHali(json::uye(f, "ad"));
  a.tedarikci = json::dogruMu(f, "tedarikci");
  a.tur = json::metin(json::uye(f, "tur"));
  if (const Json &t = json::uye(f, "telefon"); !t.is_null()) a.telefon = dokum(t);
  for (const Json &b : json::liste(json::uye(f, "isletmeler"))) a.isletmeler << dokum(b);
  return a;
}

QCoro::Task<QList<AnlasmaliFirma>> anlasmaliFirmalar() {
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_anlasmali_firmalar"));
  const QList<Json> l = co_await std::move(is);
  QList<AnlasmaliFirma> s;
  for (const Json &f : l) s << anlasmaliFirmaOku(f);
  co_return s;
}

// Reads the accounting of the businesses from ilk to son. The days are passed on as they are,
// without a check of their form or order, so that is up to the caller.
QCoro::Task<QList<MuhasebeSatiri>> muhasebe(QString ilk, QString son) {
  const Json arg = Json{{"ilk", json::ss(ilk)}, {"son", json::ss(son)}};
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_muhasebe"), arg);
  const Json c = co_await std::move(is);
  QList<MuhasebeSatiri> l;
  for (const Json &s : json::liste(json::uye(c, "isletmeler"))) {
    if (!s.is_object()) continue;
    MuhasebeSatiri m;
    m.ad = json::metin(json::uye(s, "ad"));
    // The name for the CSV file also keeps a value that is not text, in its written form.
    m.csvAd = yaziHali(json::uye(s, "ad"));
    m.ana = json::dogruMu(s, "ana");
    // All five amounts go through tutarOku so that the mark for fractions reaches the export. net
    // is taken from the backend, not worked out from the other columns.
    m.kapali = tutarOku(json::uye(s, "kapali"));
    m.gelir = tutarOku(json::uye(s, "gelir"));
    m.gider = tutarOku(json::uye(s, "gider"));
    m.personel = tutarOku(json::uye(s, "personel"));
    m.net = tutarOku(json::uye(s, "net"));
    l << m;
  }
  co_return l;
}

// ---------------------------------------------------------------- call centre

namespace {

// Accepts JSON numbers only, so the text "17" gives nothing, where msTamSayi would try to read it.
// Unset stays different from 0, both for times and for order numbers.
std::optional<qint64> anSayisi(const Json &v) {
  if (!v.is_number()) return std::nullopt;
  return json::tamSayiMi(v);
}

}  // namespace

CagriKaydi cagriKaydiOku(const Json &k) {
  return CagriKaydi{anSayisi(json::uye(k, "zaman")), json::metin(json::uye(k, "telefon")),
                    json::metin(json::uye(k, "sonuc")), json::metin(json::uye(k, "firmaAd")),
                    json::metin(json::uye(k, "not"))};
}

// Nothing is returned when the answer is no object, so a failed search differs from a number that
// no business knows, which gives a result with empty lists.
std::optional<CagriSonucu> cagriSonucuOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  CagriSonucu s;
  if (const Json &t = json::uye(c, "telefon"); !t.is_null()) s.telefon = degerMetni(t);
  for (const Json &k : json::haritalar(json::uye(c, "kayitlar"))) {
    CagriMusterisi m;
    m.firma = degerMetni(json::uye(k, "firma"));
    m.ad = json::metin(json::uye(k, "ad"));
    m.firmaAd = json::metin(json::uye(k, "firmaAd"));
    m.adres = json::metin(json::uye(k, "adres"));
    m.sonUrunler = json::metin(json::uye(k, "sonUrunler"));
    m.sayi = json::tamSayi(json::uye(k, "sayi"));
    m.son = anSayisi(json::uye(k, "son"));
    // cagriMusterisi copies fields from this raw object later, so it has to stay with the record.
    m.ham = k;
    s.kayitlar << m;
  }
  for (const Json &k : json::haritalar(json::uye(c, "gecmis"))) s.gecmis << cagriKaydiOku(k);
  for (const Json &b : json::haritalar(json::uye(c, "subeler"))) {
    CagriSubesi e;
    e.kod = degerMetni(json::uye(b, "kod"));
    e.ad = json::metin(json::uye(b, "ad"));
    e.profilAd = json::metin(json::uye(b, "profilAd"));
    // Only a count above zero is kept, as text: 3 gives "3", while 0 or a missing count leaves the
    // field unset.
    if (const Json &sp = json::uye(b, "siparis"); sp.is_number() && sp.get<double>() > 0)
      e.siparis = json::qs(sp.dump());
    // Unset when the backend gives no yes or no, so an unknown state is not shown as closed.
    if (const Json &a = json::uye(b, "acik"); a.is_boolean()) e.acik = a.get<bool>();
    s.subeler << e;
  }
  return s;
}

QCoro::Task<std::optional<CagriSonucu>> cagriAra(QString telefon) {
  const Json arg = Json{{"tel", json::ss(telefon)}};
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_cagri"), arg);
  const Json c = co_await std::move(is);
  co_return cagriSonucuOku(c);
}

// Builds the customer object for an order. The telephone is the one passed in, not one from the
// record, and the other four fields are copied raw from ham, which keeps their JSON types.
Json cagriMusterisi(const CagriMusterisi &musteri, const QString &telefon) {
  Json m = Json::object();
  m["telefon"] = json::ss(telefon);
  for (const char *a : {"ad", "adres", "sayi", "son"}) m[a] = json::uye(musteri.ham, a);
  return m;
}

// Takes the id from the answer to a saved order, in the form that cagriKaydet expects for siparis.
// An answer without a numeric id gives nothing, and the call is then logged without an order.
std::optional<qint64> siparisNo(const Json &kaydedilen) { return anSayisi(json::uye(kaydedilen, "id")); }

// Logs how a call ended. The firm and the order are optional because a call may end without
// either; they and an empty note go out as null. The backend's names for the arguments are "tel"
// and "notu", not the parameter names.
QCoro::Task<> cagriKaydet(QString telefon, std::optional<QString> firma, std::optional<qint64> siparis,
                          QString sonuc, QString not_) {
  Json arg = Json::object();
  arg["tel"] = json::ss(telefon);
  arg["firma"] = firma ? Json(json::ss(*firma)) : Json();
  arg["siparis"] = siparis ? Json(*siparis) : Json();
  arg["sonuc"] = json::ss(sonuc);
  arg["notu"] = not_.isEmpty() ? Json() : Json(json::ss(not_));
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_cagri_kaydet"), arg);
  co_await std::move(is);
}

QCoro::Task<QList<CagriKaydi>> bugunkuCagrilar() {
  QCoro::Task<Json> is = Agac::rpc(QStringLiteral("merkez_cagrilari_bugun"));
  const Json c = co_await std::move(is);
  QList<CagriKaydi> l;
  // Here the answer itself is the list, not an object around it; entries that are not objects are
  // skipped.
  for (const Json &o : json::liste(c))
    if (o.is_object()) l << cagriKaydiOku(o);
  co_return l;
}

}  // namespace merkez_arka

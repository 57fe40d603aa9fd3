/*
 * Stands between the pool pages and the server: it turns JSON into plain types and sends actions
 * as remote procedure calls through Agac::rpc. The ordinary functions read JSON that the caller
 * already holds; the coroutines make a call and convert its answer, or just wait for it to finish.
 * No state is kept here, so whatever a call needs is passed in. Several readers separate an empty
 * answer from one of the wrong shape, by an empty optional or an exception, and callers have to
 * handle that case.
 */
#include "havuz/havuz_arka.h"

#include <algorithm>
#include <stdexcept>

#include "kurallar/atama.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace havuz_arka {

namespace {

// The argument object of procedures that need nothing but the business code.
Json havuzF(const QString &kod) { return json::nesne("f", json::ss(kod)); }

// The open drop requests of an answer, by pool id.
QHash<QString, BirakmaTalebi> birakmaListesi(const Json &cevap) {
  QHash<QString, BirakmaTalebi> l;
  // Entries that are not objects are skipped, and a later request for the same package replaces an
  // earlier one. The request's id stays raw JSON, the form birakmaKarar takes.
  for (const auto &t : json::liste(cevap))
    if (t.is_object())
      l.insert(deger::metinHali(json::uye(t, "havuzId")),
               BirakmaTalebi{json::uye(t, "id"), json::dogruMu(t, "teslimAlindi")});
  return l;
}

IlanBasvurusu basvuru(const Json &b) {
  IlanBasvurusu r;
  r.ad = havuz::str(b, "unvan");
  // "unvan" comes first; "ad" is used when it is empty.
  if (r.ad.isEmpty()) r.ad = havuz::str(b, "ad");
  r.tel = deger::metinHali(json::uye(b, "tel"));
  r.satir = atama::basvuruSatiri(b);
  // The intermediary's name is read when "araci" itself is present; a name on its own is ignored.
  if (const Json &araci = json::uye(b, "araci"); !araci.is_null()) {
    r.araci = deger::metinHali(araci);
    if (const Json &araciAdi = json::uye(b, "araciAdi"); araciAdi.is_string())
      r.araciAdi = json::metin(araciAdi);
  }
  return r;
}

}  // namespace

// ------------------------------------------------------------ the profile

Json gecikmeAyari(const Json &profil) { return json::uye(profil, "gecikme"); }

QString profilTuru(const Json &profil) { return havuz::str(profil, "profil"); }

// No value means the field is missing or not text, which callers can tell apart from an empty
// text.
std::optional<QString> esyaModu(const Json &profil) {
  if (!json::uye(profil, "esya").is_string()) return std::nullopt;
  return havuz::str(profil, "esya");
}

// A profile without the list gives no value, while an empty array gives an empty list.
std::optional<QStringList> alimListesi(const Json &profil) {
  const Json &alim = json::uye(profil, "alim");
  if (!alim.is_array()) return std::nullopt;
  QStringList l;
  for (const auto &a : alim) l << deger::metinHali(a);
  return l;
}

bool ozellikKapali(const Json &ozellikler, const char *anahtar) {
  return json::yanlisMi(json::uye(ozellikler, anahtar));
}

// ------------------------------------------------------------ the pool page

QCoro::Task<std::optional<QHash<QString, bool>>> platformReddetmeDurumu() {
  const Json c = co_await Agac::rpc(QStringLiteral("platform_reddetme_durumu"));
  // An answer that is not an object gives no value, as opposed to an empty table.
  if (!c.is_object()) co_return std::nullopt;
  QHash<QString, bool> l;
  for (auto it = c.begin(); it != c.end(); ++it) l.insert(json::qs(it.key()), json::dogruMu(*it));
  co_return l;
}

// Each pair is the name first, then the pool. Both are strings, so a swapped order would still
// compile.
QList<QPair<QString, QString>> uyeOlunanHavuzlar(const Json &havuzlarim) {
  QList<QPair<QString, QString>> l;
  for (const auto &u : json::liste(json::uye(havuzlarim, "uyelikler")))
    if (u.is_object() && deger::yazi(json::uye(u, "durum")) == QLatin1String("uye"))
      l.append({deger::metinHali(json::uye(u, "ad")), deger::metinHali(json::uye(u, "havuz"))});
  return l;
}

std::optional<IlanKosullari> ilanKosullari(const Json &kosullar) {
  const Json &f = json::uye(kosullar, "firma");
  if (!f.is_object()) return std::nullopt;
  IlanKosullari k;
  // onay stays unset unless the field is text.
  if (json::uye(f, "onay").is_string()) k.onay = havuz::str(f, "onay");
  k.baslik = havuz::str(f, "baslik");
  for (const auto &m : json::liste(json::uye(f, "maddeler"))) k.maddeler << deger::metinHali(m);
  return k;
}

// Maps package ids to the waiting applications of their open listing. One listing can cover
// several packages: "havuzId" a with "paketler" b and c gives three entries holding the same
// record.
QHash<QString, IlanTalepleri> ilanTalepleri(const Json &c) {
  // Null means there are no listings. Any other non-array throws, so a broken answer is not taken
  // for an empty one; the text names the procedure or field at fault.
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("paket_ilanlarim");
  QHash<QString, IlanTalepleri> yeni;
  for (const auto &ilan : c.is_array() ? c : Json::array()) {
    if (!ilan.is_object() || deger::yazi(json::uye(ilan, "durum")) != QLatin1String("acik")) continue;
    const Json &b = json::uye(ilan, "basvurular");
    if (!b.is_null() && !b.is_array()) throw std::runtime_error("basvurular");
    QList<Json> bekleyen;
    for (const auto &x : b.is_array() ? b : Json::array()) {
      if (!x.is_object() || deger::yazi(json::uye(x, "durum")) != QLatin1String("bekliyor")) continue;
      const Json &z = json::uye(x, "zaman");
      // Checked ahead of the sort, whose comparison reads this field as a number; a missing time
      // is accepted.
      if (!z.is_null() && !z.is_number()) throw std::runtime_error("zaman");
      bekleyen.append(x);
    }
    // A listing nobody is waiting on gets no entry, and its id is not checked either.
    if (bekleyen.isEmpty()) continue;
    // Earliest application first; equal times keep the order of the answer because the sort is
    // stable.
    std::stable_sort(bekleyen.begin(), bekleyen.end(), [](const Json &a, const Json &b) {
      return json::gercek(json::uye(a, "zaman")) < json::gercek(json::uye(b, "zaman"));
    });
    const Json &id = json::uye(ilan, "id");
    // The id is required because ilanBasvurusunuSec needs it to name the listing.
    if (!id.is_number()) throw std::runtime_error("id");
    IlanTalepleri kayit{json::tamSayi(id), {}};
    for (const auto &x : bekleyen) kayit.liste.append(basvuru(x));
    QStringList anahtarlar;
    if (const Json &h = json::uye(ilan, "havuzId"); !h.is_null()) anahtarlar << deger::metinHali(h);
    const Json &pk = json::uye(ilan, "paketler");
    if (!pk.is_null() && !pk.is_array()) throw std::runtime_error("paketler");
    for (const auto &p : pk.is_array() ? pk : Json::array())
      if (const Json &h = json::uye(p, "havuzId"); !h.is_null()) anahtarlar << deger::metinHali(h);
    // The same id may be in both "havuzId" and "paketler"; inserting it twice leaves one entry. A
    // later listing for a package replaces an earlier one.
    for (const auto &a : anahtarlar) yeni.insert(a, kayit);
  }
  return yeni;
}

std::optional<double> ilanUcreti(const Json &ilan) { return json::gercekMi(json::uye(ilan, "ucret")); }

QCoro::Task<std::optional<QHash<QString, BirakmaTalebi>>> birakmaTalepleri(QString kod) {
  const Json c = co_await Agac::rpc(QStringLiteral("paket_birakma_talepleri"), havuzF(kod));
  // Null counts as no open requests; another non-array gives no value.
  if (!c.is_null() && !c.is_array()) co_return std::nullopt;
  co_return birakmaListesi(c);
}

QCoro::Task<QHash<QString, BirakmaTalebi>> birakmaKarar(QString kod, Json talep, bool kabul) {
  const Json c = co_await Agac::rpc(QStringLiteral("paket_birakma_karar"),
                                    json::nesne("f", json::ss(kod), "talep", talep, "kabul", kabul));
  // The answer to a decision is read as a list of requests, just like that of birakmaTalepleri, so
  // the caller can replace its own without a second call.
  co_return birakmaListesi(c);
}

// Rebuilds each entry of the shared pools as the raw record HavuzPaketi wraps, so that it can be
// handled like a package of the business. What belongs to the other business goes under
// "_yabanci".
QCoro::Task<QList<HavuzPaketi>> yabanciPaketler(QString kod) {
  const Json c = co_await Agac::rpc(QStringLiteral("ortak_havuz_paketleri"), havuzF(kod));
  QList<HavuzPaketi> l;
  for (const auto &e : json::liste(json::uye(c, "paketler"))) {
    if (!e.is_object()) continue;
    // Missing fields become empty text, so these keys exist in each record.
    auto metin = [&](const char *a) { return json::uye(e, a).is_null() ? Json("") : json::uye(e, a); };
    Json v = Json::object();
    for (const char *a : {"adisyonNo", "platform", "adres", "musteriAdi", "telefon", "urunler", "odemeTuru",
                          "aciklama", "siparisNo"})
      v[a] = metin(a);
    v["genelToplam"] = json::uye(e, "genelToplam").is_null() ? Json(0) : json::uye(e, "genelToplam");
    // Anything other than "hazir" is taken as still in preparation.
    const bool hazir = deger::yazi(json::uye(e, "durum")) == QLatin1String("hazir");
    v["durum"] = hazir ? "hazir" : "hazirlaniyor";
    v["zaman"] = json::uye(e, "zaman").is_null() ? Json(0) : json::uye(e, "zaman");
    // The entry's one time doubles as the ready time.
    if (hazir) v["hazirZamani"] = v["zaman"];
    Json y = Json::object();
    y["firma"] = json::uye(e, "firma");
    y["firmaAd"] = json::uye(e, "firmaAd");
    y["gorunum"] = json::uye(e, "gorunum").is_null() ? Json("sinirli") : json::uye(e, "gorunum");
    if (json::dogruMu(e, "tedarik")) y["tedarik"] = true;
    // The key is written for reserved packages alone, with "kurye" when no name came, because
    // yabanciKurye takes its presence as the sign of a courier.
    if (json::dogruMu(e, "rezerve"))
      y["kuryeAd"] = json::uye(e, "kuryeAd").is_null() ? Json("kurye") : json::uye(e, "kuryeAd");
    v["_yabanci"] = std::move(y);
    l.append(HavuzPaketi(deger::metinHali(json::uye(e, "id")), hamKayit(std::move(v))));
  }
  co_return l;
}

bool tedarikPaketi(const Json &yabanci) { return json::dogruMu(yabanci, "tedarik"); }

std::optional<QString> yabanciKurye(const Json &yabanci) {
  if (!json::uye(yabanci, "kuryeAd").is_string()) return std::nullopt;
  return havuz::str(yabanci, "kuryeAd");
}

// Works on a copy and puts the name where yabanciKurye looks for it; the package passed in is
// unchanged.
HavuzPaketi kuryeyleAlinmis(const HavuzPaketi &paket, const QString &kuryeAd) {
  Json h = paket.ham();
  h["_yabanci"]["kuryeAd"] = json::ss(kuryeAd);
  return HavuzPaketi(paket.id, hamKayit(std::move(h)));
}

QCoro::Task<> ortakHavuzaAc(QString kod, QString id) {
  // The keys must match the procedure's own argument names, which differ from call to call:
  // "firma" and "havuz_id" here, "f" and "id" elsewhere.
  co_await Agac::rpc(QStringLiteral("firma_havuz_paketini_ac"),
                     json::nesne("firma", json::ss(kod), "havuz_id", json::ss(id)));
}

QCoro::Task<> platformdaReddet(QString kod, QString id) {
  co_await Agac::rpc(QStringLiteral("platform_siparisi_reddet"),
                     json::nesne("f", json::ss(kod), "havuz_id", json::ss(id)));
}

QCoro::Task<> ortakHavuzlaraAt(QString kod, QString id, QStringList havuzlar) {
  // Starts as an array, so that an empty selection is sent as an empty list and not as null.
  Json l = Json::array();
  for (const auto &h : havuzlar) l.push_back(json::ss(h));
  co_await Agac::rpc(QStringLiteral("ortak_havuz_paket_havuzlari"),
                     json::nesne("f", json::ss(kod), "id", json::ss(id), "havuzlar", l));
}

QCoro::Task<> ilanBasvurusunuSec(QString kod, qint64 ilan, QString tel) {
  // kosul_onay is sent as true on each call, so any question about the conditions has to be asked
  // before this.
  co_await Agac::rpc(QStringLiteral("paket_ilani_sec"),
                     json::nesne("f", json::ss(kod), "ilan", ilan, "t", json::ss(tel), "kosul_onay", true));
}

QCoro::Task<> ortakHavuzPaketiniAl(QString kod, QString id, QString tel) {
  co_await Agac::rpc(QStringLiteral("ortak_havuz_paketini_al"),
                     json::nesne("f", json::ss(kod), "id", json::ss(id), "tel", json::ss(tel)));
}

// ------------------------------------------------------------ the forms

QCoro::Task<QList<BagliFirma>> bagliFirmalar(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("araci_bagli_firmalar"), a);
  // Null passes as no linked businesses; another shape throws, with a readable message.
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("Bağlı firmalar okunamadı.");
  QList<BagliFirma> l;
  for (const auto &f : json::liste(c))
    if (f.is_object())
      l.append({deger::metinHali(json::uye(f, "kod")), deger::metinHali(json::uye(f, "ad")),
                deger::metinHali(json::uye(f, "adres"))});
  co_return l;
}

QCoro::Task<> araciPaketiEkle(QString kod, AraciPaketi p) {
  Json a = json::nesne("f", json::ss(kod), "firma", json::ss(p.firma), "yon", json::ss(p.yon), "adres",
                       json::ss(p.adres), "telefon", json::ss(p.telefon));
  a["musteri_adi"] = json::ss(p.musteriAdi);
  a["notu"] = json::ss(p.notu);
  a["tutar"] = p.tutar;
  co_await Agac::rpc(QStringLiteral("araci_paket_ekle"), a);
}

// Products marked inactive are left out, and so is a category with no products left.
QList<UrunGrubu> urunGruplari(const Json &cevap) {
  QList<UrunGrubu> l;
  for (const auto &g : json::liste(cevap)) {
    if (!g.is_object()) continue;
    UrunGrubu grup;
    grup.kategori = deger::metinHali(json::uye(g, "kategori"));
    for (const auto &u : json::liste(json::uye(g, "urunler"))) {
      if (!u.is_object() || json::yanlisMi(json::uye(u, "aktif"))) continue;
      Urun r;
      r.id = json::tamSayi(json::uye(u, "id"), 0, json::Metinden::Evet);
      r.ad = deger::metinHali(json::uye(u, "ad"));
      r.fiyat = json::gercekMi(json::uye(u, "fiyat"));
      // toLower() ignores the locale, so "I" becomes "i" and not the Turkish "ı"; a text compared
      // with kucuk must be lowered the same way.
      r.kucuk = r.ad.toLower();
      grup.urunler.append(r);
    }
    if (!grup.urunler.isEmpty()) l.append(grup);
  }
  return l;
}

// Fills the edit form's own type with a copy, so edits there do not reach the reserved package.
satis_paket_duzenle::Paket duzenlenecekPaket(const RezervePaketi &p) {
  satis_paket_duzenle::Paket k;
  k.id = p.id;
  k.adisyonNo = havuz::str(p.ham(), "adisyonNo");
  k.musteriAdi = p.musteriAdi();
  k.telefon = havuz::str(p.ham(), "telefon");
  k.adres = p.adres();
  k.aciklama = deger::metinHali(json::uye(p.ham(), "aciklama"));
  k.odemeTuru = p.odemeTuru();
  k.urunler = p.urunler();
  k.genelToplam = p.genelToplam();
  return k;
}

// ------------------------------------------------------------ distribution

OnerilenSira onerilenSira(const Json &onerilenSira) {
  // The order is accepted as an array or as an object with numbered keys; any other shape leaves
  // the id list empty.
  OnerilenSira r;
  const Json &sira = json::uye(onerilenSira, "sira");
  if (sira.is_array()) {
    // Ids may be numbers or text; both end up as text, since they are compared with havuzId.
    for (const Json &v : sira)
      if (auto m = deger::sayiMetni(v))
        r.idler << *m;
      else
        r.idler << json::metin(v);
  } else if (sira.is_object()) {
    QList<QPair<qint64, QString>> sirali;
    for (auto it = sira.begin(); it != sira.end(); ++it) {
      bool tamam = false;
      // Keys are sorted by number, not as text: "10", "2", "1" give 1, 2, 10. A key that is not a
      // number counts as 0.
      const qint64 n = json::qs(it.key()).toLongLong(&tamam);
      const QString id =
          it.value().is_string() ? json::metin(it.value()) : deger::sayiMetni(it.value()).value_or(QString());
      sirali.append({tamam ? n : 0, id});
    }
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &e : sirali) r.idler << e.second;
  }
  const Json &km = json::uye(onerilenSira, "km");
  // The number is tested for being above zero but kept as text. Otherwise km stays empty, and the
  // page leaves the distance out.
  if (const auto k = json::gercekMi(km); k && *k > 0) r.km = deger::sayiMetni(km).value_or(QString());
  if (const auto dk = json::gercekMi(json::uye(onerilenSira, "dk")); dk && *dk > 0)
    r.dk = json::enYakinTam(*dk);
  return r;
}

// Takes the courier's raw record, where the suggestion is stored under "onerilenSira".
OnerilenSira kuryeninSirasi(const Json &kurye) { return onerilenSira(json::uye(kurye, "onerilenSira")); }

}  // namespace havuz_arka

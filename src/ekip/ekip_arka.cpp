/*
 * Carries the staff and hiring pages' requests to the backend and turns the loosely typed JSON
 * answers into plain records. A staff or task call builds an argument map, awaits `Agac::rpc` and
 * hands the answer to a separate reader that does no calls itself, such as `raporSatirlari` or
 * `gorevGunu`; the job ads go through tree paths instead. Readers skip list items that are no map
 * and leave optionals empty for values they can't use. Nothing is kept here, but staff writes must
 * make `calisan_listesi` forget its list for the business. Call failures reach the caller, except
 * in the prefill reads that go through `sessizOku`.
 */
#include "ekip/ekip_arka.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "veri/calisan_listesi.h"
#include "veri/ilanlar.h"
#include "veri/isletme_profili.h"
#include "zemvar/agac.h"
#include "zemvar/agac_dinle.h"
#include "zemvar/deger.h"

namespace ekip_arka {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added write without a name.
QString calisanYordami(CalisanIslemi islem) {
  switch (islem) {
    case CalisanIslemi::turAyarla:
      return QStringLiteral("calisan_turu_ayarla");
    case CalisanIslemi::kaydet:
      return QStringLiteral("calisan_kaydet");
    case CalisanIslemi::ayrilma:
      return QStringLiteral("calisan_ayrilma");
    case CalisanIslemi::noIleEkle:
      return QStringLiteral("calisan_no_ile_ekle");
    case CalisanIslemi::mesai:
      return QStringLiteral("calisan_mesai");
    case CalisanIslemi::kasaPin:
      return QStringLiteral("calisan_kasa_pin");
    case CalisanIslemi::sifreSifirla:
      return QStringLiteral("calisan_vardiya_sifre_sifirla");
  }
  // Reached only by a value outside the enumerators.
  return {};
}

QString gorevYordami(GorevIslemi islem) {
  switch (islem) {
    case GorevIslemi::sablonKaydet:
      return QStringLiteral("gorev_sablonu_kaydet");
    case GorevIslemi::sablonSil:
      return QStringLiteral("gorev_sablonu_sil");
  }
  return {};
}

// A read of the form's prefill: a failure counts as nothing stored.
QCoro::Task<Json> sessizOku(QString yol) {
  // The await has to sit inside the try: a failure is raised when the task is awaited, so handing
  // the task on without awaiting it here would carry the exception past the catch.
  try {
    co_return co_await Agac::oku(std::move(yol));
  } catch (...) {
    // The prefill is a convenience: without it the form starts empty.
    co_return Json();
  }
}

// None covers a failed read, a missing value and a value of another type alike; the caller can't
// tell them apart.
QCoro::Task<std::optional<QString>> metinOku(QString yol) {
  const Json d = co_await sessizOku(std::move(yol));
  if (!d.is_string()) co_return std::nullopt;
  co_return json::metin(d);
}

}  // namespace

namespace {

// A count of minutes as the rows show it.
QString dakikaMetni(const Json &d) { return deger::adetMetni(d).value_or(QStringLiteral("—")); }

}  // namespace

QCoro::Task<CalisanListesi> calisanlarim(QString kod) {
  co_return co_await calisan_listesi::liste(std::move(kod));
}

// The optionals keep "not told" apart from a real value: `ayDk` of 0 is set and holds 0, while a
// null or a text leaves it empty. The four flags have no such third state and fall to false.
std::optional<CalisanAyrintisi> calisanAyrintisi(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  CalisanAyrintisi r;
  if (const Json &gy = json::uye(c, "gorevYeri"); !gy.is_null()) r.gorevYeri = deger::metinHali(gy);
  if (const Json &ayDk = json::uye(c, "ayDk"); ayDk.is_number()) r.ayDk = json::gercek(ayDk);
  r.sifre = json::dogruMu(c, "sifre");
  r.kilitli = json::dogruMu(c, "kilitli");
  r.kasada = json::dogruMu(c, "kasada");
  r.kasaPin = json::dogruMu(c, "kasaPin");
  for (const Json &e : json::liste(json::uye(c, "mesailer"))) {
    if (!e.is_object()) continue;
    SonMesai m;
    m.baslangic = json::gercek(json::uye(e, "baslangic"));
    m.baslangicMs = json::msMi(json::uye(e, "baslangic")).value_or(0);
    // Only a number ends the shift; anything else leaves `bitis` empty, which the record takes as
    // still running.
    if (const Json &bitis = json::uye(e, "bitis"); bitis.is_number()) m.bitis = json::gercek(bitis);
    m.dk = json::gercek(json::uye(e, "dk"));
    // The number check comes before `dakikaMetni`, so a missing lateness stays empty instead of
    // becoming a dash. The dash is left for a number that `deger::adetMetni` gives no text for.
    if (const Json &gecDk = json::uye(e, "gecDk"); gecDk.is_number()) m.gecDk = dakikaMetni(gecDk);
    r.mesailer << m;
  }
  return r;
}

// `kod` is taken by value, as in the other coroutines here: the parameter then lives in the
// coroutine's frame, while a reference could dangle if the caller's text went away during the
// wait.
QCoro::Task<std::optional<CalisanAyrintisi>> calisanAyrinti(QString kod, qint64 calisan) {
  const Json arg = json::nesne("f", json::ss(kod), "calisan", calisan);
  QString ad = QStringLiteral("calisan_ayrinti");
  const Json c = co_await Agac::rpc(std::move(ad), arg);
  co_return calisanAyrintisi(c);
}

QCoro::Task<QList<Cakisma>> programCakismalari(QString kod, Json kayit) {
  const QString tel = deger::yazi(kayit, "telefon");
  // A reference into `kayit`, which is this coroutine's own parameter, so it stays valid for as
  // long as the coroutine runs.
  const Json &prg = json::uye(kayit, "program");
  QList<Cakisma> l;
  // No call is made when the phone is empty or the program is no map or an empty one. An empty
  // result therefore means either that nothing was asked or that nothing clashes.
  if (tel.isEmpty() || !prg.is_object() || prg.empty()) co_return l;
  const Json arg = json::nesne("f", json::ss(kod), "telefon", json::ss(tel), "prg", prg);
  QString ad = QStringLiteral("calisan_program_cakismalari");
  const Json c = co_await Agac::rpc(std::move(ad), arg);
  // The three texts are filled by position (day, start, end). They share one type, so a swapped
  // order would still compile.
  for (const Json &s : json::liste(c))
    if (s.is_object())
      l << Cakisma{deger::metinHali(json::uye(s, "gun")), deger::metinHali(json::uye(s, "bas")),
                   deger::metinHali(json::uye(s, "bit"))};
  co_return l;
}

QCoro::Task<QList<RaporSatiri>> calisanRaporu(QString kod, QString ay) {
  const Json arg = json::nesne("f", json::ss(kod), "ay", json::ss(ay));
  QString ad = QStringLiteral("calisan_raporu");
  const Json c = co_await Agac::rpc(std::move(ad), arg);
  co_return raporSatirlari(c);
}

namespace {
// A number, or a text that writes one; else 0.
double sayiVeyaMetin(const Json &d) { return json::gercek(d, 0, json::Metinden::Evet); }
QString adet(const Json &d) { return deger::adetMetni(d).value_or(QStringLiteral("—")); }
}  // namespace

// Serves `calisanRaporu`. Lateness is read twice, once as a number to reckon with and once as the
// text to show, so the two fields must be filled from the same key.
QList<RaporSatiri> raporSatirlari(const Json &cevap) {
  QList<RaporSatiri> l;
  for (const Json &s : json::liste(cevap)) {
    if (!s.is_object()) continue;
    RaporSatiri r;
    r.id = json::uye(s, "id");
    r.no = deger::metinHali(json::uye(s, "no"));
    r.adSoyad = deger::yazi(s, "adSoyad");
    r.tur = deger::yazi(s, "tur");
    r.mesai = deger::metinHali(json::uye(s, "mesai"));
    // A number only, unlike the overtime, pay and earnings below. If both `dk` and `ekDk` came as
    // the text "90", `dk` would be 0 and `ekDk` 90.
    r.dk = json::gercek(json::uye(s, "dk"));
    r.gec = sayiVeyaMetin(json::uye(s, "gec"));
    r.gecMetni = deger::metinHali(json::uye(s, "gec"));
    r.gecDkMetni = adet(json::uye(s, "gecDk"));
    r.ekDk = sayiVeyaMetin(json::uye(s, "ekDk"));
    r.ucret = sayiVeyaMetin(json::uye(s, "ucret"));
    // A missing or different pay kind gives false, so the row counts as paid by the month.
    r.saatlik = deger::yazi(s, "ucretTuru") == QLatin1String("saatlik");
    r.hakedis = sayiVeyaMetin(json::uye(s, "hakedis"));
    for (const Json &m : json::liste(json::uye(s, "mesailer"))) {
      if (!m.is_object()) continue;
      RaporMesaisi e;
      e.baslangic = json::gercek(json::uye(m, "baslangic"));
      e.baslangicMs = json::msMi(json::uye(m, "baslangic")).value_or(0);
      if (const Json &bitis = json::uye(m, "bitis"); bitis.is_number()) e.bitis = json::gercek(bitis);
      e.dk = json::gercek(json::uye(m, "dk"));
      // Within a shift the minutes late and of overtime must be numbers; the row's reading of
      // number texts through `sayiVeyaMetin` doesn't apply here.
      e.gecDk = json::gercek(json::uye(m, "gecDk"));
      e.gecDkMetni = adet(json::uye(m, "gecDk"));
      e.ekDk = json::gercek(json::uye(m, "ekDk"));
      e.ekDkMetni = adet(json::uye(m, "ekDk"));
      r.mesailer << e;
    }
    l << std::move(r);
  }
  return l;
}

// Puts into the map just the keys the chosen write takes, sends it and reads the list out of the
// answer. None means the write was answered without a list, not that it failed: a failure throws.
QCoro::Task<std::optional<CalisanListesi>> calisanIslemi(QString kod, CalisanIslemi islem,
                                                         CalisanArgumani a) {
  Json arg = json::nesne("f", json::ss(kod));
  // The four writes about one employee send the key even when no employee is named, then as null,
  // so the key is not dropped from the map.
  const Json calisan = a.calisan ? Json(*a.calisan) : Json(nullptr);
  switch (islem) {
    case CalisanIslemi::turAyarla:
      arg["tur"] = json::ss(a.tur);
      arg["bolum"] = json::ss(a.bolum);
      break;
    case CalisanIslemi::kaydet:
      // The record is moved out of `a`, so the save below reads it back from `arg["c"]` and not
      // from `a.kayit`.
      arg["c"] = std::move(a.kayit);
      break;
    case CalisanIslemi::ayrilma:
      arg["calisan"] = calisan;
      // No date goes out as an explicit null, the value that takes the employee back.
      arg["tarih"] = a.tarih ? Json(json::ss(*a.tarih)) : Json(nullptr);
      break;
    case CalisanIslemi::noIleEkle:
      arg["no"] = json::ss(a.no);
      break;
    case CalisanIslemi::mesai:
      arg["calisan"] = calisan;
      arg["islem"] = a.baslat ? "baslat" : "bitir";
      break;
    case CalisanIslemi::kasaPin:
      arg["calisan"] = calisan;
      arg["pin"] = json::ss(a.pin);
      break;
    case CalisanIslemi::sifreSifirla:
      arg["calisan"] = calisan;
      break;
  }
  // The save returns here, before the generic call and its forgetting of the list, so neither runs
  // for it. It passes the bare record and the business code, not the whole map.
  if (islem == CalisanIslemi::kaydet)
    co_return calisanListesi(co_await calisan_listesi::kaydet(kod, arg["c"]));
  QString ad = calisanYordami(islem);
  // A write changes the list the other screens keep; it is forgotten also
  // when the answer is lost, since the write may have landed.
  calisan_listesi::unut(kod);
  Json c;
  try {
    // The name and the map are moved away, but `kod` is not, because the list is forgotten by it
    // again on both ways out.
    c = co_await Agac::rpc(std::move(ad), std::move(arg));
  } catch (...) {
    calisan_listesi::unut(kod);
    // Rethrown so that the screen still learns of the failure after the list is dropped.
    throw;
  }
  // Forgetting it before the call is not enough: while the call waits, another screen may load the
  // list and keep the state from before the write.
  calisan_listesi::unut(kod);
  co_return calisanListesi(c);
}

QCoro::Task<std::optional<GorevGunu>> gorevListesi(QString kod, Json gun) {
  const Json arg = json::nesne("f", json::ss(kod), "gun", gun);
  QString ad = QStringLiteral("gorev_listesi");
  const Json c = co_await Agac::rpc(std::move(ad), arg);
  co_return gorevGunu(c);
}

// Takes no business code and adds none: the caller must have put "f" into `argumanlar` along with
// the write's own keys.
QCoro::Task<std::optional<GorevGunu>> gorevIslemi(GorevIslemi islem, Json argumanlar) {
  QString ad = gorevYordami(islem);
  const Json c = co_await Agac::rpc(std::move(ad), std::move(argumanlar));
  co_return gorevGunu(c);
}

// The wire key "id" carries the done mark `GunGorevi::isaret`, not the id of a template.
QCoro::Task<std::optional<QByteArray>> gorevFotografi(QString kod, qint64 isaret) {
  const Json arg = json::nesne("f", json::ss(kod), "id", isaret);
  QString ad = QStringLiteral("gorev_fotografi");
  const Json c = co_await Agac::rpc(std::move(ad), arg);
  co_return gorevFotosu(c);
}

GorevSablonu gorevSablonu(const Json &s) {
  GorevSablonu r;
  r.id = json::tamSayiMi(json::uye(s, "id"));
  r.ad = deger::yazi(s, "ad");
  r.tur = deger::yazi(s, "tur");
  r.alan = deger::yaziDegeri(json::uye(s, "alan"));
  for (const Json &v : json::liste(json::uye(s, "saatler"))) r.saatler << deger::metinHali(v);
  r.aralikSaat = json::gercekMi(json::uye(s, "aralikSaat"));
  r.bas = deger::doluYazi(json::uye(s, "bas"));
  r.bit = deger::doluYazi(json::uye(s, "bit"));
  // Days outside 1 to 7 and values that are no whole number are dropped; order and repeats stay.
  // For example 0, 3, 8, 5, 3 gives 3, 5, 3. An empty list stands for every day.
  for (const Json &g : json::liste(json::uye(s, "gunler")))
    if (auto n = json::kisaTamSayiMi(g); n && *n >= 1 && *n <= 7) r.gunler << *n;
  r.aktif = json::dogruMu(s, "aktif");
  return r;
}

// Shared by `gorevListesi` and `gorevIslemi`, so a write's answer refreshes the page just as a
// fresh read does.
std::optional<GorevGunu> gorevGunu(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  GorevGunu r;
  r.gun = json::metin(json::uye(c, "gun"));
  r.bugun = json::metin(json::uye(c, "bugun"));
  for (const Json &g : json::liste(json::uye(c, "gorevler"))) {
    if (!g.is_object()) continue;
    GunGorevi t;
    t.durum = json::metin(json::uye(g, "durum"));
    t.saat = deger::metinHali(json::uye(g, "saat"));
    t.ad = deger::yazi(g, "ad");
    t.alan = deger::yaziDegeri(json::uye(g, "alan"));
    t.not_ = deger::yaziDegeri(json::uye(g, "not"));
    t.tur = deger::yazi(g, "tur");
    // Any non-null value counts as a name and is turned into text, even a number.
    if (!json::uye(g, "kim").is_null()) t.kim = deger::metinHali(json::uye(g, "kim"));
    t.yapilma = json::tamSayiMi(json::uye(g, "yapilma"));
    t.isaret = json::tamSayiMi(json::uye(g, "isaret"));
    t.foto = json::dogruMu(g, "foto");
    r.gorevler << std::move(t);
  }
  // The map check is made here because `gorevSablonu` makes none and would build a blank template
  // from anything else.
  for (const Json &s : json::liste(json::uye(c, "sablonlar")))
    if (s.is_object()) r.sablonlar << gorevSablonu(s);
  return r;
}

// Three outcomes: no value gives none, a value that is no text gives empty bytes, and a text is
// decoded from Base64, so "QUJD" gives the three bytes ABC. The type check must come before `get`,
// which asks for a string.
std::optional<QByteArray> gorevFotosu(const Json &c) {
  const Json &veri = json::uye(c, "veri");
  if (veri.is_null()) return std::nullopt;
  if (!veri.is_string()) return QByteArray();
  return QByteArray::fromBase64(QByteArray::fromStdString(veri.get<std::string>()));
}

// The filter asks for records whose `firmaKodu` equals `kod`. The caller owns the returned stream
// and has to hold on to it for as long as it wants changes.
std::unique_ptr<AgacAkisi> ilanlariDinle(QString kod) {
  return Agac::dinle(QStringLiteral("ilanlar"), Json{{"alan", "firmaKodu"}, {"esit", json::ss(kod)}});
}

Ilan ilanOku(const Json &k, QString anahtar) {
  Ilan i;
  i.id = std::move(anahtar);
  i.zaman = json::gercek(json::uye(k, "zaman"));
  // An ad without the field, or with a value of another type, counts as open.
  i.aktif = !json::yanlisMi(json::uye(k, "aktif"));
  i.ilanMetni = json::metin(json::uye(k, "ilanMetni"));
  if (const Json &d = json::uye(k, "denetim"); d.is_object()) {
    i.denetimDurumu = deger::metinHali(json::uye(d, "durum"));
    // The state is read a second time as a strict text: `denetimDurumu` may show a converted
    // value, but this flag needs the exact word.
    i.yzBekliyor = json::metin(json::uye(d, "durum")) == QLatin1String("yz_bekliyor");
    i.denetimSebebi = deger::metinHali(json::uye(d, "sebep"));
    i.kararNotu = deger::metinHali(json::uye(d, "kararNotu"));
  }
  // A record that is no map becomes an empty object, since the key set next needs an object to go
  // into. The key goes in last and so replaces an "_id" the record already had.
  i.kayit = k.is_object() ? k : Json::object();
  i.kayit["_id"] = json::ss(i.id);
  return i;
}

std::vector<Ilan> ilanListesi(const Json &deger) {
  std::vector<Ilan> l;
  if (!deger.is_object()) return l;
  for (auto it = deger.begin(); it != deger.end(); ++it)
    if (it.value().is_object()) l.push_back(ilanOku(it.value(), QString::fromStdString(it.key())));
  // The stable sort keeps ads of equal time in the order the map gave them: times 5, 9, 5 under a,
  // b, c come out as b, a, c. An ad without a numeric time has 0 and falls behind those with a
  // real one.
  std::stable_sort(l.begin(), l.end(), [](const Ilan &a, const Ilan &b) { return a.zaman > b.zaman; });
  return l;
}

QCoro::Task<std::optional<IlanProfili>> ilanProfili(QString kod) {
  const std::optional<IsletmeProfili> p = co_await isletme_profili::bilinen(std::move(kod));
  if (!p) co_return std::nullopt;
  // Filled by position: couriers, kind, name. The last two are both texts, so a swap would
  // compile. A missing "kurye" leaves couriers on.
  co_return IlanProfili{!json::yanlisMi(json::uye(p->ham, "kurye")), json::metin(json::uye(p->ham, "profil")),
                        json::metin(json::uye(p->ham, "ad"))};
}

// Reads back what `yerlerMetni` writes. The stored value is a text that holds JSON and is parsed
// here, so an array handed over directly gives no places.
QList<PaylasimYeri> yerleriOku(const Json &kayitli) {
  QList<PaylasimYeri> yerler;
  if (!kayitli.is_string()) return yerler;
  const Json dizi = json::ayristir(json::metin(kayitli).toUtf8());
  if (!dizi.is_array()) return yerler;
  for (const Json &o : dizi) {
    if (!o.is_object()) continue;
    yerler << PaylasimYeri{deger::metinHali(json::uye(o, "ad")), deger::metinHali(json::uye(o, "tel"))};
  }
  return yerler;
}

QString yerlerMetni(const QList<PaylasimYeri> &yerler) {
  // Starts as an array, not a null, so an empty list is written as [] and `yerleriOku` can read it
  // again.
  Json dizi = Json::array();
  for (const PaylasimYeri &y : yerler) dizi.push_back(Json{{"ad", json::ss(y.ad)}, {"tel", json::ss(y.tel)}});
  return QString::fromUtf8(json::yaz(dizi));
}

// The write is a map from a full path to its value; the freshly made key keeps the new ad from
// landing on an existing one.
QCoro::Task<> ilanEkle(Json kayit) {
  Json adim = Json::object();
  adim[json::ss(QStringLiteral("ilanlar/") + Agac::yeniAnahtar())] = std::move(kayit);
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<> ilanAktifYaz(QString ilan, bool aktif) {
  Json adim = Json::object();
  // Names the flag's own path, so the rest of the ad isn't part of the write: ad k1 closed sends
  // "ilanlar/k1/aktif" with false, the exact value that `ilanOku` takes as closed.
  adim[json::ss(QStringLiteral("ilanlar/") + ilan + QStringLiteral("/aktif"))] = aktif;
  co_await Agac::yaz(std::move(adim));
}

namespace {
// A list gives its items, a map its values, each in its text form; anything
// else nothing.
QStringList metinListesi(const Json &deger) {
  // The type check matters because looping over a single JSON value visits that value once:
  // without it a lone text would come out as a list of one item.
  QStringList sonuc;
  if (deger.is_array() || deger.is_object())
    for (const Json &o : deger) sonuc << deger::metinHali(o);
  return sonuc;
}
}  // namespace

IlanKaydi ilanKaydi(const Json &k) {
  IlanKaydi r;
  r.il = json::metin(json::uye(k, "il"));
  r.ilceler = metinListesi(json::uye(k, "ilceler"));
  r.mahalleler = metinListesi(json::uye(k, "mahalleler"));
  r.ucret = deger::yazi(k, "ucret");
  r.hakedisTuru = json::metin(json::uye(k, "hakedisTuru"));
  r.ekPaketBasiUcret = json::gercek(json::uye(k, "ekPaketBasiUcret"));
  r.kmBonusKm = json::gercek(json::uye(k, "kmBonusKm"));
  r.kmBonusTl = json::gercek(json::uye(k, "kmBonusTl"));
  r.aracTurleri = metinListesi(json::uye(k, "aracTurleri"));
  r.aracSahipligi = json::metin(json::uye(k, "aracSahipligi"));
  // The one flag here whose missing value means true; the others need an exact true.
  r.tamZamanli = !json::yanlisMi(json::uye(k, "tamZamanli"));
  r.deneyimSarti = json::dogruMu(k, "deneyimSarti");
  r.calismaSekli = json::metin(json::uye(k, "calismaSekli"));
  r.sgkVar = json::dogruMu(k, "sgkVar");
  r.meslek = json::metin(json::uye(k, "meslek"));
  r.gunler = metinListesi(json::uye(k, "gunler"));
  r.baslangicSaati = json::metin(json::uye(k, "baslangicSaati"));
  r.bitisSaati = json::metin(json::uye(k, "bitisSaati"));
  r.surekli = json::dogruMu(k, "surekli");
  r.gunlukIs = json::dogruMu(k, "gunlukIs");
  return r;
}

Basvuru basvuru(const Json &b, QString tel) {
  Basvuru r;
  r.tel = std::move(tel);
  r.durum = json::metin(json::uye(b, "durum"));
  const Json &ilk = json::uye(b, "ilkMesai");
  const auto bas = json::msMi(json::uye(ilk, "bas"));
  const auto bit = json::msMi(json::uye(ilk, "bit"));
  // Both ends must be numbers and convert to whole milliseconds, or the shift is left out
  // entirely. The line below dereferences both and relies on this test.
  if (ilk.is_object() && json::uye(ilk, "bas").is_number() && json::uye(ilk, "bit").is_number() && bas && bit)
    r.ilkMesai = IlkMesai{*bas, *bit};
  r.kuryeAd = json::metin(json::uye(b, "kuryeAd"));
  r.telefon = json::metin(json::uye(b, "telefon"));
  const Json &lat = json::uye(b, "konumLat");
  const Json &lng = json::uye(b, "konumLng");
  // The test is on the type, not the value, so a coordinate of 0 is still a position. One number
  // alone gives none.
  if (lat.is_number() && lng.is_number()) r.konum = std::pair{deger::metinHali(lat), deger::metinHali(lng)};
  return r;
}

// Unlike the form's prefill reads, a failure here goes on to the caller, so it can't be mistaken
// for an ad without applicants.
QCoro::Task<QList<Basvuru>> basvurular(QString ilan) {
  QString yol = QStringLiteral("ilanlar/") + ilan + QStringLiteral("/basvurular");
  const Json d = co_await Agac::oku(std::move(yol));
  QList<Basvuru> l;
  if (d.is_object())
    for (auto it = d.begin(); it != d.end(); ++it)
      if (it.value().is_object()) l << basvuru(it.value(), QString::fromStdString(it.key()));
  co_return l;
}

QCoro::Task<std::optional<Ozgecmis>> ozgecmis(QString kod, QString ilan, QString tel) {
  const Json c = co_await ilanlar::ozgecmis(std::move(kod), std::move(ilan), std::move(tel));
  if (!c.is_object()) co_return std::nullopt;
  Ozgecmis o;
  const QString foto = deger::metinHali(json::uye(c, "foto"));
  // Base64 uses only ASCII characters, so the Latin-1 conversion loses nothing of a well-formed
  // text.
  if (!foto.isEmpty()) o.foto = QByteArray::fromBase64(foto.toLatin1());
  const Json &veri = json::harita(json::uye(c, "veri"));
  for (auto it = veri.begin(); it != veri.end(); ++it)
    o.alanlar.insert(QString::fromStdString(it.key()), deger::metinHali(it.value()));
  if (!json::uye(c, "dosyaAd").is_null()) o.dosyaAd = deger::metinHali(json::uye(c, "dosyaAd"));
  co_return o;
}

QCoro::Task<std::optional<EkDosya>> ozgecmisDosyasi(QString kod, QString ilan, QString tel) {
  const Json c = co_await ilanlar::ozgecmisDosyasi(std::move(kod), std::move(ilan), std::move(tel));
  // The file's content decides, not its name: an answer with content but no "ad" still gives a
  // file.
  if (!c.is_object() || json::uye(c, "veri").is_null()) co_return std::nullopt;
  co_return EkDosya{deger::metinHali(json::uye(c, "ad")),
                    QByteArray::fromBase64(deger::metinHali(json::uye(c, "veri")).toLatin1())};
}

QCoro::Task<std::optional<Konum>> isletmeKonumu(QString kod) {
  QString yol = QStringLiteral("firmalar/") + kod + QStringLiteral("/merkez");
  const Json merkez = co_await sessizOku(std::move(yol));
  // Checked by type first, so a coordinate stored as a text gives none instead of being converted.
  if (!merkez.is_object() || !json::uye(merkez, "lat").is_number() || !json::uye(merkez, "lng").is_number())
    co_return std::nullopt;
  const auto lat = json::gercekMi(json::uye(merkez, "lat"));
  const auto lng = json::gercekMi(json::uye(merkez, "lng"));
  if (!lat || !lng) co_return std::nullopt;
  co_return Konum{*lat, *lng};
}

QCoro::Task<std::optional<QString>> isletmeAdresi(QString kod) {
  QString yol = QStringLiteral("firmalar/") + kod + QStringLiteral("/adres");
  co_return co_await metinOku(std::move(yol));
}

// Reads under `araciKurumlar`, a different branch from the other prefills. It doesn't turn to the
// owner's phone by itself: on none the caller has to ask `patronTelefonu`.
QCoro::Task<std::optional<QString>> yetkiliTelefonu(QString kod) {
  QString yol = QStringLiteral("araciKurumlar/") + kod + QStringLiteral("/yetkiliTelefon");
  co_return co_await metinOku(std::move(yol));
}

QCoro::Task<std::optional<QString>> patronTelefonu(QString kod) {
  QString yol = QStringLiteral("firmalar/") + kod + QStringLiteral("/patronTelefon");
  co_return co_await metinOku(std::move(yol));
}

}  // namespace ekip_arka

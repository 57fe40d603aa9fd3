/*
 * Carries the planner's data between its own types and the data services. One-shot reads and
 * writes are coroutines that await a service call and reshape its Json, while the listeners return
 * a stream, those on a path with a decoder for the value found there. Decoding is tolerant: list
 * and map entries of the wrong shape are mostly skipped, and absent texts get a fallback. Agency
 * names, agency approvals and shift definitions also absorb a failed call, whereas the writes let
 * the exception reach the caller. No state is held here between calls; the staff list's cache
 * belongs to MesaiPlaniVerisi and is dropped after a staff record is saved.
 */
#include "mesai_plani/mesai_plani_arka.h"

#include <algorithm>
#include <stdexcept>

#include "veri/eslenmis_akis.h"
#include "veri/isletme_profili.h"
#include "veri/kurye_islemleri.h"
#include "veri/mesai_islem.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace mesai_plani_arka {

namespace {

// Every map child with numeric "bas" and "bit" (epoch ms), in map order.
mesai_plani::Araliklar arkaAraliklari(const Json &deger) {
  // Serves both the planned overtime and the exceptions listener. The keys of the map are not
  // passed on, and any value other than a map gives an empty list.
  mesai_plani::Araliklar l;
  if (!deger.is_object()) return l;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    const Json &v = it.value();
    if (!v.is_object()) continue;
    const Json &b = json::uye(v, "bas"), &s = json::uye(v, "bit");
    if (!b.is_number() || !s.is_number()) continue;
    l.append({json::kirpikTamSayi(b), json::kirpikTamSayi(s)});
  }
  return l;
}

QStringList arkaMetinleri(const Json &dizi) {
  QStringList l;
  // An item without a text value is kept as its JSON text rather than dropped.
  for (const Json &x : json::liste(dizi)) l << deger::yaziDegeri(x).value_or(json::qs(x.dump()));
  return l;
}

QSet<QString> arkaKumesi(const QStringList &l) { return QSet<QString>(l.begin(), l.end()); }

QString kuryeKolu(const QString &f, const QString &tel, bool yan) {
  return QStringLiteral("firmalar/") + f +
         (yan ? QStringLiteral("/yanKuryeler/") : QStringLiteral("/kuryeler/")) + tel;
}

}  // namespace

// ---------------------------------------------------------------- the kinds

QCoro::Task<BolumAdlari> bolumAdlari(QString f) {
  const Json c = co_await MesaiPlaniVerisi::bolumAdlari(f);
  BolumAdlari b;
  b.mutfak = deger::yaziDegeri(json::uye(c, "mutfak")).value_or(QString());
  b.salon = deger::yaziDegeri(json::uye(c, "salon")).value_or(QString());
  co_return b;
}

QCoro::Task<bool> kuryeliMi(QString f) {
  const std::optional<IsletmeProfili> p = co_await isletme_profili::bilinen(f);
  // An unknown profile counts as having couriers; the answer is no only when a profile is there
  // and its "kurye" value passes yanlisMi.
  co_return !p || !json::yanlisMi(json::uye(p->ham, "kurye"));
}

// ---------------------------------------------------------------- reads

QCoro::Task<std::optional<CalismaSaatleri>> calismaSaatleri(QString f) {
  co_return co_await MesaiPlaniVerisi::calismaSaatleri(f);
}

QCoro::Task<> calismaSaatleriYaz(QString f, QString acilis, QString kapanis) {
  co_await MesaiPlaniVerisi::calismaSaatleriYaz(f, acilis, kapanis);
}

QCoro::Task<QMap<QString, QMap<QString, double>>> paketYogunlugu(QString f) {
  const PaketYogunlugu y = co_await MesaiPlaniVerisi::paketYogunlugu(f);
  QMap<QString, QMap<QString, double>> h;
  // Both key levels are kept as they are; only the innermost values are turned into doubles, with
  // 0 as the fallback.
  for (auto g = y.cbegin(); g != y.cend(); ++g)
    for (auto s = g->cbegin(); s != g->cend(); ++s) h[g.key()][s.key()] = json::gercek(s.value(), 0);
  co_return h;
}

QCoro::Task<std::optional<PlanYuku>> planYuku(QString f, QString grup) {
  const Json c = co_await ekip_yuk::ekipCalisanYogunlugu(f);
  // No value at all is reported as such, so the caller can tell it from a load of zero.
  if (c.is_null()) co_return std::nullopt;
  PlanYuku y;
  y.grup = ekip_yuk::grupYuku(c, grup);
  if (grup == QLatin1String("kurye")) {
    // For couriers the setting is read from the answer's "ayarlar" map; the other groups use the
    // one that grupYuku delivers.
    const Json &ayar = json::uye(json::uye(c, "ayarlar"), "kurye");
    y.ayar = ayar.is_object() ? std::optional<Json>(ayar) : std::nullopt;
  } else {
    y.ayar = y.grup.ayar;
  }
  co_return y;
}

YukAyari yukAyari(const Json &ayar) {
  YukAyari a;
  a.kapasite = json::gercek(json::uye(ayar, "kapasite"), 0);
  const Json &enAz = json::uye(ayar, "enAz");
  // The minimum stays text here, and an absent one becomes "0".
  a.enAz = enAz.is_null() ? QStringLiteral("0") : deger::metinHali(enAz);
  return a;
}

QCoro::Task<QHash<QString, QList<mesai_plani::DisProgram>>> disProgramlar(QString f) {
  const Json c = co_await MesaiPlaniVerisi::disProgramlar(f);
  QHash<QString, QList<mesai_plani::DisProgram>> m;
  for (const Json &x : json::liste(c)) {
    if (!x.is_object()) continue;
    const QString tel = deger::yaziDegeri(json::uye(x, "tel")).value_or(QString());
    const mesai::CozulmusProgram p = mesai::programiCoz(json::uye(x, "program"));
    mesai_plani::DisProgram dp;
    dp.firmaAd = deger::yaziDegeri(json::uye(x, "firmaAd")).value_or(QString());
    dp.program.gunler = p.gunler;
    dp.program.sureli = p.sureli;
    dp.program.tur = QStringLiteral("yan");
    // One courier can have programs at several businesses, so entries with the same key gather in
    // one list in the order of the answer. An entry without a key lands under the empty string.
    m[tel].append(dp);
  }
  co_return m;
}

QCoro::Task<QList<PlanOturumu>> oturumlar(QString f, qint64 basMs, qint64 bitMs) {
  co_return co_await MesaiPlaniVerisi::oturumlar(f, basMs, bitMs);
}

// ---------------------------------------------------------------- listeners

std::unique_ptr<PaketAkisi<QStringList>> kurumlariDinle(QString f) {
  // The agency codes are the keys of the map at this path; the values under them are not read. A
  // missing or differently shaped value gives an empty list.
  return veri_akis::yolAkisi<QStringList>(
      QStringLiteral("firmalar/") + f + QStringLiteral("/bagliAraciKurumlar"), [](const Json &v) {
        QStringList l;
        if (v.is_object())
          for (auto it = v.begin(); it != v.end(); ++it) l << json::qs(it.key());
        return l;
      });
}

QCoro::Task<QList<mesai_plani::AraciKurumKaydi>> kurumAdlari(QStringList kodlar) {
  QList<mesai_plani::AraciKurumKaydi> l;
  for (const QString &kod : kodlar) {
    std::optional<AraciKurum> k;
    // The try sits inside the loop, so one failed lookup costs only that agency's name. The
    // lookups run one after another, which keeps the result in the order of the codes.
    try {
      k = co_await KuryeIslemleri::kurumBilgisi(kod);
    } catch (...) {
      // Shown by its code.
    }
    l.append({k && !k->ad.isEmpty() ? k->ad : kod, kod});
  }
  co_return l;
}

std::unique_ptr<PaketAkisi<mesai::CozulmusProgram>> programDinle(QString f, QString tel, QString tur) {
  return Mesai::programDinle(f, tel, tur);
}

// Uses the same decoder as any other stored rotation, so listeners receive nullopt both when no
// rotation is stored and when the value does not decode.
std::unique_ptr<PaketAkisi<std::optional<Donusum>>> donusumDinle(QString f, QString tel, bool yan) {
  return veri_akis::yolAkisi<std::optional<Donusum>>(
      kuryeKolu(f, tel, yan) + QStringLiteral("/mesaiDonusumu"),
      [](const Json &v) { return donusumuCoz(v); });
}

std::unique_ptr<PaketAkisi<mesai_plani::Araliklar>> ekMesaiDinle(QString f, QString tel) {
  // The branch is fixed to "yanKuryeler" by the constant true, here and for the exceptions below;
  // the regular couriers' branch is not listened to for these.
  return veri_akis::yolAkisi<mesai_plani::Araliklar>(
      kuryeKolu(f, tel, true) + QStringLiteral("/planliEkMesai"), arkaAraliklari);
}

std::unique_ptr<PaketAkisi<mesai_plani::Araliklar>> istisnalariDinle(QString f, QString tel) {
  return veri_akis::yolAkisi<mesai_plani::Araliklar>(
      kuryeKolu(f, tel, true) + QStringLiteral("/mesaiIstisnalari"), arkaAraliklari);
}

// ---------------------------------------------------------------- staff

QCoro::Task<std::optional<PlanCalisanlari>> calisanlar(QString f, QString grup) {
  const Json c = co_await MesaiPlaniVerisi::calisanlarOnbellekli(f);
  // An answer that is not a map gives nullopt, which stays distinct from a group that has no
  // staff.
  if (!c.is_object()) co_return std::nullopt;
  PlanCalisanlari r;
  for (const Json &x : json::liste(json::uye(c, "calisanlar"))) {
    if (!x.is_object()) continue;
    if (deger::yaziDegeri(json::uye(x, "bolum")).value_or(QString()) != grup) continue;
    // Anyone with a leaving entry is left out, whatever that entry holds.
    if (!json::uye(x, "ayrilma").is_null()) continue;
    PlanCalisani k;
    k.tel = deger::yaziDegeri(json::uye(x, "id")).value_or(QString());
    k.adSoyad = deger::yaziDegeri(json::uye(x, "adSoyad")).value_or(QString());
    const Json &pr = json::harita(json::uye(x, "program"));
    for (auto it = pr.begin(); it != pr.end(); ++it) {
      const Json &g = it.value();
      if (!g.is_object()) continue;
      const QString bas = deger::yaziDegeri(json::uye(g, "bas")).value_or(QString());
      // A day without a start time is not a working day and gets no entry in the program.
      if (bas.isEmpty()) continue;
      k.program.insert(json::qs(it.key()), {bas, deger::yaziDegeri(json::uye(g, "bit")).value_or(QString())});
    }
    // The whole record travels along because calisanProgramiYaz takes a full record and replaces
    // only its "program".
    k.kayit = x;
    r.kisiler.append(k);
  }
  // This map runs from type to group, so the types of the wanted group are found by comparing the
  // values and collecting the keys.
  const Json &tb = json::harita(json::uye(c, "turBolumleri"));
  for (auto it = tb.begin(); it != tb.end(); ++it)
    if (deger::yaziDegeri(it.value()).value_or(QString()) == grup) r.turlar << json::qs(it.key());
  co_return r;
}

// Works on its own copy of the record and returns that copy with the new program, so the caller
// can go on with what was saved. If saving throws, nothing is returned and the cached list stays.
QCoro::Task<Json> calisanProgramiYaz(QString f, Json kayit, TaslakGunleri gunler) {
  // The working days only, as "bas" and "bit".
  Json p = Json::object();
  for (const QString &ad : mesai::gunAdlari()) {
    const auto it = gunler.constFind(ad);
    // Days off are expressed by absence: a day marked "izin" and a day without an entry are both
    // left out of the stored program.
    if (it == gunler.cend() || it->baslangic == QLatin1String("izin")) continue;
    Json g = Json::object();
    g["bas"] = json::ss(it->baslangic);
    g["bit"] = json::ss(it->bitis);
    p[json::ss(ad)] = g;
  }
  kayit["program"] = p;
  co_await MesaiPlaniVerisi::calisanKaydet(f, kayit);
  // Has to follow the save. Dropped earlier, the cache could be filled with the old list again by
  // a read that runs while the save is awaited.
  MesaiPlaniVerisi::calisanlariUnut(f);
  co_return kayit;
}

// ---------------------------------------------------------------- couriers

QCoro::Task<> programiKaydet(QString f, QString tel, mesai::HaftalikProgram hafta, QString tur) {
  co_await Mesai::programiKaydet(f, tel, hafta, tur);
}

QCoro::Task<> sureliYaz(QString f, QString tel, mesai::Sureli sureli,
                        QList<QPair<QString, mesai::GunSaati>> gunler) {
  co_await Mesai::sureliYaz(f, tel, sureli.bas, sureli.bit, gunler, sureli.hakedis);
}

QCoro::Task<> araciProgramiIste(QString f, QString tel, mesai::HaftalikProgram hafta) {
  // All seven days with their day-off flag.
  bool hepsiIzin = true;
  Json program = Json::object();
  for (const QString &ad : mesai::gunAdlari()) {
    const MesaiGunu &g = hafta[ad];
    // A single working day is enough to clear the flag; only a week with seven days off is refused
    // below.
    if (!g.izin) hepsiIzin = false;
    Json gun = Json::object();
    gun["baslangic"] = json::ss(g.baslangic);
    gun["bitis"] = json::ss(g.bitis);
    gun["izin"] = g.izin;
    program[json::ss(ad)] = gun;
  }
  // Thrown before anything is sent. As this is a coroutine, the caller meets the exception when it
  // awaits the task.
  if (hepsiIzin) throw std::runtime_error("En az bir gün için çalışma saati girin (bütün günler izinli).");
  Json veri = Json::object();
  veri["program"] = program;
  co_await Mesai::firmaIstegiGonder(f, tel, QStringLiteral("mesaiProgrami"), veri);
}

QCoro::Task<> araciKuryeTalebi(QString f, QString kurum, qint64 basMs, qint64 bitMs, int adet) {
  co_await MesaiPlaniVerisi::araciKuryeTalebi(f, kurum, basMs, bitMs, adet);
}

// ---------------------------------------------------------------- rotations

std::optional<VardiyaTanimi> vardiyaTanimi(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  const Json &g = json::uye(deger, "gunler");
  // Absent days are accepted and give a definition with an empty day list; any other type than a
  // list rejects the definition. The times are taken over without a check, and vardiyaBul later
  // passes over a window start that does not read.
  if (!g.is_null() && !g.is_array()) return std::nullopt;
  VardiyaTanimi v;
  v.ad = deger::metinHali(json::uye(deger, "ad"));
  v.pencereBas = deger::metinHali(json::uye(deger, "pencereBas"));
  v.pencereBit = deger::metinHali(json::uye(deger, "pencereBit"));
  v.bas = deger::metinHali(json::uye(deger, "bas"));
  v.bit = deger::metinHali(json::uye(deger, "bit"));
  for (const Json &x : json::liste(g)) v.gunler << deger::metinHali(x);
  return v;
}

// Needs a text "bas" and at least one week, otherwise there is no rotation. The weeks may come as
// a list or as a map with numeric keys, and both end up as a list in which the position is the
// week number.
std::optional<Donusum> donusumuCoz(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  const Json &bas = json::uye(deger, "bas");
  if (!bas.is_string()) return std::nullopt;
  Donusum d;
  d.bas = json::metin(bas);
  const Json &h = json::uye(deger, "haftalar");
  QList<Json> haftalar;
  if (h.is_array()) {
    // Entries are not filtered, so week k keeps position k even if one of them is null.
    for (const Json &x : h) haftalar.append(x);
  } else if (h.is_object()) {
    // Sorted by number because text order would put "10" before "2". A key that is not a number
    // counts as 0, and the stable sort leaves equal keys in map order.
    QList<QPair<qint64, Json>> sirali;
    for (auto it = h.begin(); it != h.end(); ++it) {
      bool tamam = false;
      const qint64 n = json::qs(it.key()).toLongLong(&tamam);
      sirali.append(QPair<qint64, Json>(tamam ? n : 0, it.value()));
    }
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    for (const auto &p : sirali) haftalar.append(p.second);
  }
  if (haftalar.isEmpty()) return std::nullopt;
  for (const Json &x : haftalar) d.haftalar.append(mesai::programiCoz(x).gunler);
  // Optional: without it, _kayittan works out the first definition from the start time of week 0.
  if (const auto ilk = json::kisaTamSayiMi(json::uye(deger, "ilk"))) d.ilk = *ilk;
  return d;
}

QCoro::Task<QHash<QString, KurumOnayi>> kurumOnaylari(QString f) {
  Json c;
  try {
    const Json arg = json::nesne("f", json::ss(f));
    c = co_await Agac::rpc(QStringLiteral("mesai_donusum_kurum_durumlari"), arg);
  } catch (...) {
    c = Json();  // a failed read lists no agency courier
  }
  QHash<QString, KurumOnayi> m;
  if (c.is_object())
    for (auto it = c.begin(); it != c.end(); ++it) {
      const Json &k = it.value();
      if (!k.is_object()) continue;
      KurumOnayi o;
      // The agency's "kurum" text stands in when no name was delivered.
      o.ad = json::uye(k, "kurumAd").is_null() ? deger::yazi(k, "kurum") : deger::yazi(k, "kurumAd");
      const Json &durum = json::uye(k, "durum");
      // A courier who is listed without a state is reported as "yok".
      o.durum = durum.is_null() ? QStringLiteral("yok") : deger::metinHali(durum);
      m.insert(json::qs(it.key()), o);
    }
  co_return m;
}

QCoro::Task<std::optional<QList<VardiyaTanimi>>> vardiyalar(QString f) {
  Json c;
  try {
    const Json arg = json::nesne("f", json::ss(f));
    c = co_await Agac::rpc(QStringLiteral("mesai_vardiyalari"), arg);
  } catch (...) {
    c = Json();  // counts as no answer: derived definitions stand in
  }
  // nullopt means there was no usable answer. A list whose items all fail to decode still comes
  // back as an empty list, so the caller has two cases to handle.
  if (!c.is_array()) co_return std::nullopt;
  QList<VardiyaTanimi> l;
  for (const Json &x : json::liste(c))
    if (auto t = vardiyaTanimi(x)) l.append(*t);
  co_return l;
}

// Unlike the read above, a failed call is not caught here. The result is the text of the list in
// the answer, not of the list that was sent, and nullopt when the answer is no list.
QCoro::Task<std::optional<QString>> vardiyalariYaz(QString f, QList<VardiyaTanimi> tanimlar) {
  Json liste = Json::array();
  for (const VardiyaTanimi &t : tanimlar) liste.push_back(t.json());
  Json arg = Json::object();
  arg["f"] = json::ss(f);
  arg["v"] = liste;
  const Json c = co_await Agac::rpc(QStringLiteral("mesai_vardiyalari_yaz"), arg);
  if (!c.is_array()) co_return std::nullopt;
  co_return json::qs(c.dump());
}

QCoro::Task<bool> donusumuYaz(QString f, QString tel, Json donusum) {
  Json arg = Json::object();
  arg["f"] = json::ss(f);
  arg["t"] = json::ss(tel);
  arg["d"] = donusum;
  const Json cevap = co_await Agac::rpc(QStringLiteral("mesai_donusumu_yaz"), arg);
  // True only when the answer says the agency's approval is pending. False does not mean that the
  // write failed; a failed call arrives as an exception.
  co_return cevap.is_object() && json::metin(json::uye(cevap, "kurumOnayi")) == QLatin1String("bekliyor");
}

// ---------------------------------------------------------------- the screen record

EkranKaydi ekranKaydi(const QString &metin) {
  EkranKaydi r;
  // With exceptions switched off, broken text parses to a discarded value, which is not an object
  // and so leads to the defaults.
  const Json e = Json::parse(metin.toStdString(), nullptr, false);
  if (!e.is_object()) return r;
  const Json &bilgi = json::uye(e, "bilgi");
  // The fields are filled in a fixed order, and the first one of the wrong type ends the reading
  // while the earlier ones are kept. With a text in "sayfa", for example, the "bilgi" set survives
  // and the page and both filters stay at their defaults.
  if (!bilgi.is_null() && !bilgi.is_array()) return r;
  QSet<QString> b;
  for (const QString &x : arkaMetinleri(bilgi))
    if (x != QLatin1String("*")) b.insert(x);
  r.bilgi = b;
  const Json &sayfa = json::uye(e, "sayfa");
  if (!sayfa.is_null() && !sayfa.is_number()) return r;
  r.sayfa = int(json::tamSayiMi(sayfa).value_or(0));
  const Json &filtre = json::uye(e, "filtre");
  if (!filtre.is_object()) return r;
  const Json &firma = json::uye(filtre, "firma"), &ilce = json::uye(filtre, "ilce");
  if (!firma.is_null() && !firma.is_array()) return r;
  r.firma = arkaKumesi(arkaMetinleri(firma));
  if (!ilce.is_null() && !ilce.is_array()) return r;
  r.ilce = arkaKumesi(arkaMetinleri(ilce));
  return r;
}

// Text that is not a JSON object gives nullopt, so the caller can apply its own defaults. The
// switches are tested differently: "mevcut" and "yogunluk" are on unless the value passes
// yanlisMi, while "gereken" is on only when it passes dogruMu.
std::optional<GosterKaydi> gosterKaydi(const QString &metin) {
  const Json g = Json::parse(metin.toStdString(), nullptr, false);
  if (!g.is_object()) return std::nullopt;
  GosterKaydi y;
  y.mevcut = !json::yanlisMi(json::uye(g, "mevcut"));
  y.gereken = json::dogruMu(json::uye(g, "gereken"));
  y.yogunluk = !json::yanlisMi(json::uye(g, "yogunluk"));
  return y;
}

}  // namespace mesai_plani_arka

/*
 * Builds the JSON requests of the assistant's screens and turns the answers into typed records. A
 * request goes out through Agac, agac_ham, Firma or a table query; a plain parser such as oneri,
 * soruYaniti or saglayiciKaydi then reads the answer, and it can run without a backend. Fields
 * whose names end in Ham keep a value as it came, so that a later call can send it back with its
 * JSON type unchanged. The coroutines take their arguments by value, since the caller's own may be
 * gone after a suspension. The one state shared between calls is an atomic count of the question
 * bodies written on a worker.
 */
#include "asistan/asistan_arka.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/satis/satis_ortak.h"
#include "veri/firma.h"
#include "veri/isletme_sayisi.h"
#include "veri/site_kayitlari.h"
#include "zemvar/agac.h"
#include "zemvar/agac_ham.h"
#include "zemvar/deger.h"

namespace asistan_arka {

namespace {
// The business's argument map, with the named values after it in order:
// _firma(kod, "gun", 7).
template <typename... Ek>
Json _firma(const QString &kod, Ek &&...ek) {
  // Ek is a run of keys and values in turn. They are forwarded, so a Json given with std::move is
  // not copied on the way into this call.
  return json::nesne("f", json::ss(kod), std::forward<Ek>(ek)...);
}

// Raised on a pool thread in soru and read through _arkadaYazilan, so it has to be atomic. Only
// bodies that take the worker path are counted.
std::atomic<int> arkadaYazilanlar{0};

// The question's body: the attachments with only the fields that go out.
Json _soruGovdesi(const QString &kod, const Json &mesajlar, const QList<Json> &ekler) {
  Json govde = json::nesne("firma", json::ss(kod));
  govde["mesajlar"] = mesajlar;
  // Made an array at once, so a question without attachments sends an empty list and not null.
  Json gidenler = Json::array();
  for (const Json &ek : ekler) gidenler.push_back(gidenEk(ek));
  govde["ekler"] = std::move(gidenler);
  return govde;
}

// The bytes of the attachments' texts (a file's data is its largest part).
qsizetype _ekBoyu(const QList<Json> &ekler) {
  // A cheap measure for choosing the path in soru: it reads string sizes by reference and copies
  // nothing. Only top-level texts count, so {"ad": "a.txt", "veri": "abcd"} gives 5 + 4 = 9.
  // Numbers, keys and nested values are left out.
  qsizetype n = 0;
  for (const Json &ek : ekler)
    if (ek.is_object())
      for (const auto &[k, v] : ek.items())
        if (v.is_string()) n += qsizetype(v.get_ref<const std::string &>().size());
  return n;
}
}  // namespace

// The result has the same four keys for any input. A missing field, or an attachment that is not a
// map, gives null there, so the receiver sees one fixed shape.
Json gidenEk(const Json &ek) {
  Json g = Json::object();
  // The key is tested before it is read, because operator[] on a const Json must not be given a
  // missing key.
  for (const char *k : {"tur", "ad", "medya", "veri"})
    g[k] = ek.is_object() && ek.contains(k) ? ek[k] : Json();
  return g;
}

// The same body as the small path of soru, already written to bytes. It runs on a worker thread
// there, so it may touch nothing but its arguments.
QByteArray soruGovdesi(const QString &kod, const Json &mesajlar, const QList<Json> &ekler) {
  return json::yaz(_soruGovdesi(kod, mesajlar, ekler));
}

// Two ways to the same function, chosen by the attachments' size; the size of the messages plays
// no part. Below kArkadaGovdeBoyu the JSON is handed to Agac::fonksiyon as it is; from that size
// on, a worker writes it and the bytes go through agac_ham. Both build the body in _soruGovdesi,
// so a new field belongs there.
QCoro::Task<Json> soru(QString kod, Json mesajlar, QList<Json> ekler) {
  if (_ekBoyu(ekler) < kArkadaGovdeBoyu)
    co_return co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), _soruGovdesi(kod, mesajlar, ekler));
  // A file of some megabytes takes the user-interface thread tens of
  // milliseconds to copy and write out as JSON: a worker does both.
  // The worker owns the inputs; nothing of the call's frame is captured (a
  // capture in the awaited expression outlived its frame).
  struct Girdi {
    QString kod;
    Json mesajlar;
    QList<Json> ekler;
  };
  // The three arguments are moved from here and must not be read below this line. The lambda holds
  // the inputs through the shared pointer alone.
  auto girdi = std::make_shared<Girdi>(Girdi{std::move(kod), std::move(mesajlar), std::move(ekler)});
  // The body comes back behind a pointer and is moved out of it: a copy left
  // in the future's results would be freed here, on the user-interface thread.
  QFuture<std::shared_ptr<QByteArray>> yazilan = QtConcurrent::run([girdi] {
    auto b = std::make_shared<QByteArray>(soruGovdesi(girdi->kod, girdi->mesajlar, girdi->ekler));
    ++arkadaYazilanlar;
    return b;
  });
  // Locals of a coroutine live across its co_await, so without this reset the frame would hold the
  // attachments until the answer had arrived.
  girdi.reset();
  QByteArray govde = std::move(*co_await yazilan);
  co_return co_await agac_ham::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
}

// Asks the same function as soru, but with the business alone in the body: no mesajlar and no
// ekler.
QCoro::Task<Json> durum(QString kod) {
  co_return co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), json::nesne("firma", json::ss(kod)));
}

// Reads an answer for display. An error text wins over an answer text, so {"hata": "x", "metin":
// "y"} shows x; with neither, a fixed sentence is shown. A value that is not a map contains no
// keys and ends at that sentence too.
SoruYaniti soruYaniti(const Json &y) {
  SoruYaniti r;
  // Set only when the answer carries gidenSoru, so an answer that reports nothing sent stays
  // distinct from an empty question.
  if (y.contains("gidenSoru")) {
    Gonderilen v;
    v.soru = deger::metinHali(y["gidenSoru"]);
    v.gizlenen = int(json::tamSayi(json::uye(y, "soruGizlenen")));
    v.araclar = aracOkumalari(json::uye(y, "gonderilenler"));
    r.gonderilen = v;
  }
  if (y.contains("hata"))
    r.metin = deger::metinHali(y["hata"]);
  else if (y.contains("metin"))
    r.metin = deger::metinHali(y["metin"]);
  else
    r.metin = QStringLiteral("Cevap gelmedi.");
  const Json &oneriler = json::uye(y, "oneriler");
  // Tells only that the list has entries; the suggestions in it are not parsed here.
  r.oneriVar = oneriler.is_array() && !oneriler.empty();
  for (const Json &p : json::liste(json::uye(y, "paneller"))) r.paneller << deger::metinHali(p);
  return r;
}

// Lays the limits of an answer over the last known state. Without sinir the answer says nothing
// about the state and the result is none. Other keys of eski survive, because a copy of it is
// changed: with paylasim in eski, an answer {"sinir": 10, "maliyet": 2} keeps paylasim and sets
// sinir to 10, maliyet to 2 and hazir to false.
std::optional<Json> yanittakiDurum(const std::optional<Json> &eski, const Json &y) {
  if (!y.contains("sinir")) return std::nullopt;
  Json yeni = eski && eski->is_object() ? *eski : Json::object();
  // The month is kept from the old state when the answer leaves it out, unlike maliyet and hazir
  // below, which fall back to 0 and false.
  if (y.contains("ay"))
    yeni["ay"] = y["ay"];
  else if (!yeni.contains("ay"))
    yeni["ay"] = "";
  yeni["maliyet"] = y.contains("maliyet") ? y["maliyet"] : Json(0);
  yeni["sinir"] = y["sinir"];
  yeni["hazir"] = y.contains("hazir") ? y["hazir"] : Json(false);
  return yeni;
}

bool hazirMi(const Json &durum) { return json::dogruMu(durum, "hazir"); }

Json paylasimi(const Json &durum) { return json::uye(durum, "paylasim"); }

bool paylasimVar(const Json &durum) { return json::uye(durum, "paylasim").is_object(); }

// The first value tells whether sinir was given at all, which the plain number after it cannot
// show.
Bakiye bakiye(const Json &durum) {
  return Bakiye{durum.is_object() && durum.contains("sinir"), json::gercek(json::uye(durum, "sinir")),
                json::gercek(json::uye(durum, "maliyet"))};
}

// None means the answer was not a map, so a failed read is not taken for both channels being off.
std::optional<Kanallar> kanalDurumu(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  const Json &k = json::uye(c, "kanallar");
  return Kanallar{json::dogruMu(k, "site"), json::dogruMu(k, "whatsapp")};
}

EkOzeti ekOzeti(const Json &ek) {
  return EkOzeti{json::metin(json::uye(ek, "tur")), json::metin(json::uye(ek, "ad"))};
}

int _arkadaYazilan() { return arkadaYazilanlar.load(); }

// The tool's name, then its input as JSON: arac "siparis" with girdi {"gun": 7} gives the name, a
// space and the written map. An empty or missing input leaves the bare name.
QString aracSatiri(const Json &okuma) {
  QString s = deger::metinHali(json::uye(okuma, "arac"));
  const Json &girdi = json::uye(okuma, "girdi");
  if (girdi.is_object() && !girdi.empty()) s += QLatin1Char(' ') + QString::fromUtf8(json::yaz(girdi));
  return s;
}

// Writes a value for reading, going down into maps and lists: {"a": ["x", null]} becomes {a: [x,
// null]}. Texts get no quotes and no escapes, so the result cannot be parsed back as JSON.
QString duzMetin(const Json &d) {
  if (d.is_object()) {
    QStringList p;
    for (auto it = d.begin(); it != d.end(); ++it)
      p << json::qs(it.key()) + QStringLiteral(": ") + duzMetin(it.value());
    return QLatin1Char('{') + p.join(QStringLiteral(", ")) + QLatin1Char('}');
  }
  if (d.is_array()) {
    QStringList p;
    for (const Json &e : d) p << duzMetin(e);
    return QLatin1Char('[') + p.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  // Null and truth values are written by name here, which leaves texts and numbers to
  // deger::metinHali.
  if (d.is_null()) return QStringLiteral("null");
  if (d.is_boolean()) return d.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return deger::metinHali(d);
}

// Entries that are not maps are dropped, so the result can be shorter than the list. The count in
// the heading of gonderimKaydi is the count of this result.
QList<AracOkumasi> aracOkumalari(const Json &liste) {
  QList<AracOkumasi> l;
  for (const Json &a : json::liste(liste))
    if (a.is_object()) l << AracOkumasi{aracSatiri(a), duzMetin(json::uye(a, "sonuc"))};
  return l;
}

// One stored sending, with a one-line heading of time, question, number of readings and hidden
// items. For soru_gizlenen 2 and arac_gizlenen 1 the heading says 3, while veri.gizlenen keeps the
// question's own 2.
GonderimKaydi gonderimKaydi(const Json &k) {
  GonderimKaydi g;
  g.veri.soru = deger::metinHali(json::uye(k, "soru"));
  g.veri.gizlenen = int(json::tamSayi(json::uye(k, "soru_gizlenen")));
  g.veri.araclar = aracOkumalari(json::uye(k, "araclar"));
  const QString zamanMetni = json::metin(json::uye(k, "zaman"));
  QDateTime z = QDateTime::fromString(zamanMetni, Qt::ISODateWithMs);
  // A second try for a time the first format does not read. If both fail, null goes to tarihSaat,
  // so an invalid date is never turned into milliseconds.
  if (!z.isValid()) z = QDateTime::fromString(zamanMetni, Qt::ISODate);
  const Json ms = z.isValid() ? Json(z.toMSecsSinceEpoch()) : Json();
  const qint64 gizli =
      json::tamSayi(json::uye(k, "soru_gizlenen")) + json::tamSayi(json::uye(k, "arac_gizlenen"));
  // The cut at 80 characters is for the heading only; veri.soru keeps the whole question.
  g.baslik = isletme_ayar_cihazlar::tarihSaat(ms) + QStringLiteral(" · ") + g.veri.soru.left(80) +
             QStringLiteral(" · ") + QString::number(g.veri.araclar.size()) + QStringLiteral(" veri okuması");
  if (gizli >= 1)
    g.baslik += QStringLiteral(" · ") + QString::number(gizli) + QStringLiteral(" bilgi gizlendi");
  return g;
}

QCoro::Task<QList<GonderimKaydi>> gonderimKayitlari(QString kod) {
  TabloSorgusu q = Agac::tablo(QStringLiteral("yz_kayitlari"));
  q.sec(QStringLiteral("id, zaman, soru, araclar, soru_gizlenen, arac_gizlenen, maliyet"))
      .esit(QStringLiteral("kod"), json::ss(kod))
      .sirala(QStringLiteral("zaman"), false, false)
      .sinir(50);
  // A named local, so the rows stay alive while the loop below walks over them.
  const Json c = co_await q.getir();
  QList<GonderimKaydi> l;
  for (const Json &s : json::liste(c))
    if (s.is_object()) l << gonderimKaydi(s);
  co_return l;
}

namespace {
QString _m(const Json &v, const char *k) { return deger::metinHali(json::uye(v, k)); }
// Tells a missing key from an empty text. A key that is there with null still counts as given,
// unlike in _sVarsa further down.
std::optional<QString> _varsa(const Json &v, const char *k) {
  if (!v.is_object() || !v.contains(k)) return std::nullopt;
  return deger::metinHali(v[k]);
}
// None when no number can be read, so an amount of 0 stays an amount.
std::optional<double> _tutarMi(const Json &v, const char *k) { return json::gercekMi(json::uye(v, k)); }

// The values follow the order of the fields in ProgramOnerisi. The first five are all texts, so
// two of them swapped would still compile. The last flag is true only for sahip "araci"; a missing
// or other owner gives false.
ProgramOnerisi _program(const Json &v) {
  return {_m(v, "tel"),
          _m(v, "gun"),
          _m(v, "kuryeNo"),
          _m(v, "baslangic"),
          _m(v, "bitis"),
          json::dogruMu(v, "izin"),
          json::metin(json::uye(v, "sahip")) == QLatin1String("araci")};
}

// The two flags at the end come from sahip "araci" and tur "yan". kuryeyeMesaj takes the same two
// choices to pick its path.
MesajOnerisi _mesaj(const Json &v) {
  return {_m(v, "tel"), _m(v, "kuryeNo"), _m(v, "metin"),
          json::metin(json::uye(v, "sahip")) == QLatin1String("araci"), _m(v, "tur") == QLatin1String("yan")};
}

// Also the reader for each suggestion type that oneri does not know by name, so it has to cope
// with missing fields.
IlanOnerisi _ilan(const Json &v) {
  IlanOnerisi o;
  for (const Json &g : json::liste(json::uye(v, "gunler"))) o.gunler << deger::metinHali(g);
  o.baslangic = _m(v, "baslangic");
  o.bitis = _m(v, "bitis");
  o.adet = _m(v, "adet");
  // adet is kept twice: as text above, and as a number only when it reads as a whole number.
  // Otherwise kisi keeps its initial value.
  if (auto a = json::tamSayiMi(json::uye(v, "adet"))) o.kisi = int(*a);
  return o;
}

// Fills two sets of fields: texts for the card, and raw values that kanalOnerisiKaydet saves when
// the suggestion is accepted.
KanalOnerisi _kanal(const Json &v) {
  KanalOnerisi o;
  o.seviye = _m(v, "seviye");
  o.notlar = _m(v, "notlar");
  const Json &kanallar = json::uye(v, "kanallar");
  // The open channels come out in this fixed order, whatever the order in the answer, and a key
  // outside this list is ignored.
  for (const char *k : {"site", "urunler", "whatsapp", "api", "webhook"})
    if (json::dogruMu(kanallar, k)) o.acikKanallar << QString::fromLatin1(k);
  const Json &p = json::uye(v, "platformlar");
  // True for any list with entries, while the names below come only from maps. A list of plain
  // texts therefore gives true and no names.
  o.platformVar = p.is_array() && !p.empty();
  for (const Json &e : json::liste(p))
    if (e.is_object()) o.platformlar << _m(e, "ad");
  o.seviyeHam = json::uye(v, "seviye");
  o.kanallarHam = kanallar;
  // A missing platform list is saved as an empty list, and missing notes below as an empty text,
  // instead of null.
  o.platformlarHam = p.is_null() ? Json::array() : p;
  o.notlarHam = v.is_object() && v.contains("notlar") ? v["notlar"] : Json("");
  return o;
}

// The last value is the complaint as it came; sikayetKarari sends it back unchanged. The customer,
// phone, order and products stay none when their keys are missing.
SikayetOnerisi _sikayet(const Json &v) {
  return {_m(v, "metin"),       _m(v, "kanal"),       _varsa(v, "musteri"),   _varsa(v, "telefon"),
          _varsa(v, "siparis"), _varsa(v, "urunler"), json::uye(v, "sikayet")};
}

// Prepares a preview of at most 20 rows with at most 6 fields each. satirlarHam keeps the rows in
// full, and that is what iceAktar sends.
IceAktarimOnerisi _iceAktarim(const Json &v) {
  IceAktarimOnerisi o;
  o.hedef = _m(v, "tur");
  o.dosya = _m(v, "dosya");
  for (const Json &s : json::liste(json::uye(v, "satirlar"))) {
    if (!s.is_object()) continue;
    // Counts each row but shows only the first 20: the 20th sees 19 and is shown, the 21st sees 20
    // and is only counted. For 25 rows satirSayisi is 25 and ilkSatirlar holds 20.
    if (o.satirSayisi++ >= 20) continue;
    QList<QPair<QString, QString>> alanlar;
    for (auto it = s.begin(); it != s.end() && alanlar.size() < 6; ++it)
      alanlar.append({json::qs(it.key()), it.value().is_null() ? QString() : deger::metinHali(it.value())});
    o.ilkSatirlar << alanlar;
  }
  o.hedefHam = json::uye(v, "tur");
  o.satirlarHam = json::uye(v, "satirlar");
  return o;
}

// Sums up the plan for the card: two tables with kisi 4 and 2 give masa 2 and kisi 6. Tables that
// are not maps are left out, while each entry of nesneler counts towards sekil.
MasaPlaniOnerisi _masaPlani(const Json &v) {
  MasaPlaniOnerisi o;
  o.alan = _m(v, "alan");
  for (const Json &m : json::liste(json::uye(v, "masalar")))
    if (m.is_object()) {
      ++o.masa;
      o.kisi += json::tamSayi(json::uye(m, "kisi"));
    }
  o.sekil = int(json::liste(json::uye(v, "nesneler")).size());
  o.temizle = json::dogruMu(v, "temizle");
  return o;
}

YogunlukOnerisi _yogunluk(const Json &v) {
  YogunlukOnerisi o;
  o.bolum = _m(v, "bolum");
  o.kapasite = _varsa(v, "kapasite");
  o.enAz = _varsa(v, "enAz");
  const Json &carpanlar = json::uye(v, "carpanlar");
  if (!carpanlar.is_array()) return o;
  // From here the list is set, even if it stays empty. Without an array in the suggestion the
  // return above leaves it none, so "not mentioned" and "no multipliers" stay apart.
  o.carpanlar.emplace();
  for (const Json &c : carpanlar) {
    if (!c.is_object()) continue;
    Carpan k{_m(c, "carpan"), _m(c, "bas"),       _m(c, "bit"),
             std::nullopt,    _varsa(c, "neden"), _varsa(c, "bitis")};
    // A day number is brought into the range 1 to 7: 0 becomes 1 and 9 becomes 7. One without a
    // usable whole part counts as 1, and with no number at all gun stays none.
    if (auto g = json::gercekMi(json::uye(c, "gun")))
      k.gun = int(qBound<qint64>(qint64(1), json::tamKisim(*g).value_or(1), qint64(7)));
    o.carpanlar->append(k);
  }
  return o;
}

GiderOnerisi _gider(const Json &v) {
  GiderOnerisi o;
  o.kategori = _m(v, "kategori");
  o.tarih = _m(v, "tarih");
  o.firma = _m(v, "firma");
  o.belgeNo = _m(v, "belgeNo");
  o.notu = _m(v, "notu");
  o.tutar = _tutarMi(v, "tutar");
  const Json &kdv = json::uye(v, "kdv");
  // A kdv of 0 is left as none, the same as a missing one. The type is tested first, because
  // get<double> throws on a text.
  if (kdv.is_number() && kdv.get<double>() != 0) o.kdv = json::gercekMi(kdv);
  return o;
}
}  // namespace

// eskiFiyatVar and eskiFiyat together tell three cases apart: no old price mentioned, one
// mentioned without a readable number, and one with its amount.
SiteDegisikligi siteDegisikligi(const Json &c) {
  SiteDegisikligi d;
  d.ad = _m(c, "ad");
  d.islem = json::metin(json::uye(c, "islem"));
  d.fiyat = _tutarMi(c, "fiyat");
  d.eskiFiyatVar = c.is_object() && c.contains("eskiFiyat");
  d.eskiFiyat = _tutarMi(c, "eskiFiyat");
  d.indirimliFiyat = _tutarMi(c, "indirimliFiyat");
  d.baslangic = _varsa(c, "baslangic");
  d.bitis = _varsa(c, "bitis");
  return d;
}

// Reads one row of yz_oneriler; tur decides which record veri becomes. A type without a branch
// here is read as a job posting by _ilan, so a new type needs its own branch before the last else.
Oneri oneri(const Json &k) {
  Oneri o;
  // The id is kept as JSON for the calls that send it back (oneriKarari, oneriUygula,
  // dissiteUygula); the number on the next line is for use in the program.
  o.kimlikHam = json::uye(k, "id");
  o.id = json::tamSayi(o.kimlikHam);
  o.tur = json::metin(json::uye(k, "tur"));
  o.gerekce = json::metin(json::uye(k, "gerekce"));
  o.olusturma = json::metin(json::uye(k, "olusturma"));
  const Json &v = json::uye(k, "veri");
  const QString &t = o.tur;
  if (t == QLatin1String("mesai_programi"))
    o.veri = _program(v);
  else if (t == QLatin1String("kuryeye_mesaj"))
    o.veri = _mesaj(v);
  else if (t == QLatin1String("kanal_secimi"))
    o.veri = _kanal(v);
  else if (t == QLatin1String("atama_kurali"))
    o.veri = AtamaOnerisi{_m(v, "maxPaketSayisi"), json::tamSayi(json::uye(v, "maxPaketSayisi"))};
  else if (t == QLatin1String("otomatik_ac"))
    o.veri = OtomatikAcmaOnerisi{_m(v, "uyum")};
  else if (t == QLatin1String("dis_site")) {
    SiteOnerisi s;
    for (const Json &c : json::liste(json::uye(v, "degisiklikler")))
      if (c.is_object()) s.degisiklikler << siteDegisikligi(c);
    o.veri = s;
  } else if (t == QLatin1String("sikayet"))
    o.veri = _sikayet(v);
  else if (t == QLatin1String("ice_aktarim"))
    o.veri = _iceAktarim(v);
  else if (t == QLatin1String("masa_plani"))
    o.veri = _masaPlani(v);
  else if (t == QLatin1String("yogunluk_ayari"))
    o.veri = _yogunluk(v);
  else if (t == QLatin1String("gider"))
    o.veri = _gider(v);
  else
    o.veri = _ilan(v);
  return o;
}

// Reads the waiting suggestions created from sinir on. bekleyenOneriler asks with the same three
// conditions for the ids alone, so the two have to change together.
QCoro::Task<QList<Oneri>> oneriKayitlari(QString kod, QString sinir) {
  TabloSorgusu q = Agac::tablo(QStringLiteral("yz_oneriler"));
  q.sec(QStringLiteral("id, tur, veri, gerekce, olusturma"))
      .esit(QStringLiteral("firma_kod"), json::ss(kod))
      .esit(QStringLiteral("durum"), "bekliyor")
      .buyukEsit(QStringLiteral("olusturma"), json::ss(sinir))
      .sirala(QStringLiteral("olusturma"), false, false);
  const Json c = co_await q.getir();
  QList<Oneri> satirlar;
  for (const Json &e : json::liste(c))
    if (e.is_object()) satirlar << oneri(e);
  co_return satirlar;
}

// Reads the courier's whole schedule in one call. Only the names in mesai::gunAdlari are looked up
// as days, and a day without a start time gets no entry in gunler.
QCoro::Task<AraciProgrami> araciKuryeProgrami(QString kod, QString tel) {
  const QString yol = QStringLiteral("araciKurumlar/") + kod + QStringLiteral("/kuryeler/") + tel +
                      QStringLiteral("/mesaiProgrami");
  const Json kayit = co_await Agac::oku(yol);
  AraciProgrami p;
  for (const QString &g : mesai::gunAdlari()) {
    const Json &kg = json::uye(kayit, json::ss(g));
    if (!kg.is_object() || _m(kg, "baslangic").isEmpty()) continue;
    p.gunler.insert(g, mesai::GunSaati{_m(kg, "baslangic"), _m(kg, "bitis")});
  }
  const Json &gecici = json::uye(kayit, "gecici");
  // The temporary range is optional, and each of its ends may be missing on its own.
  if (gecici.is_object()) {
    p.bas = json::metinMi(json::uye(gecici, "bas"));
    p.bit = json::metinMi(json::uye(gecici, "bit"));
  }
  co_return p;
}

// Reads the node of the single day instead of the whole schedule. The rule is the one of
// araciKuryeProgrami: no start time means no hours.
QCoro::Task<std::optional<mesai::GunSaati>> araciKuryeGunu(QString kod, QString tel, QString gun) {
  const QString yol = QStringLiteral("araciKurumlar/") + kod + QStringLiteral("/kuryeler/") + tel +
                      QStringLiteral("/mesaiProgrami/") + gun;
  const Json d = co_await Agac::oku(yol);
  const QString bas = _m(d, "baslangic");
  if (!d.is_object() || bas.isEmpty()) co_return std::nullopt;
  co_return mesai::GunSaati{bas, _m(d, "bitis")};
}

QCoro::Task<> kuryeyeMesaj(QString kod, QString tel, bool araci, bool yan, QString metin, qint64 zaman) {
  QString yol;
  // An agency courier is looked up first, so yan has no effect when araci is true. With kod F1,
  // tel T, araci false and yan true the path is firmalar/F1/yanKuryeler/T/mesaj.
  if (araci)
    yol = QStringLiteral("araciKurumlar/") + kod + QStringLiteral("/kuryeler/") + tel +
          QStringLiteral("/mesaj");
  else
    yol = QStringLiteral("firmalar/") + kod + QLatin1Char('/') +
          (yan ? QStringLiteral("yanKuryeler") : QStringLiteral("kuryeler")) + QLatin1Char('/') + tel +
          QStringLiteral("/mesaj");
  // The write is a map from a path to its new value, here with one entry. Text, active flag and
  // time go in together as one message.
  Json adim = Json::object();
  adim[json::ss(yol)] = json::nesne("metin", json::ss(metin), "aktif", true, "zaman", zaman);
  co_await Agac::yaz(std::move(adim));
}

// The dissite=uygula query names the action, and the body names the suggestion by its raw id. None
// means the answer was not a map. An error text is returned in hata and not thrown, and the rows
// in sonuc are still read beside it.
QCoro::Task<std::optional<SiteUygulamasi>> dissiteUygula(QString kod, Oneri oneri) {
  QList<QPair<QString, QString>> sorgu;
  sorgu.append({QStringLiteral("dissite"), QStringLiteral("uygula")});
  Json govde = json::nesne("firma", json::ss(kod), "oneri", oneri.kimlikHam);
  const Json c = co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(govde), std::move(sorgu));
  if (!c.is_object()) co_return std::nullopt;
  SiteUygulamasi u;
  if (c.contains("hata")) u.hata = deger::metinHali(c["hata"]);
  // Successful rows are only counted, failed ones are named with their reason: {"ad": "Ayran",
  // "not": "yok"} adds "Ayran (yok)".
  for (const Json &s : json::liste(json::uye(c, "sonuc"))) {
    if (!s.is_object()) continue;
    if (json::dogruMu(s, "tamam"))
      ++u.tamam;
    else
      u.olmayanlar << _m(s, "ad") + QStringLiteral(" (") + _m(s, "not") + QLatin1Char(')');
  }
  co_return u;
}

QCoro::Task<> atamaSiniriYaz(QString kod, qint64 sayi) {
  // Only the field to change is in the map handed to Firma::yaz.
  Json ayar = json::nesne("maxPaketSayisi", sayi);
  co_await Firma::yaz(std::move(kod), std::move(ayar));
}

QCoro::Task<> otomatikAtamaAc(QString kod) {
  Json ayar = json::nesne("paketDuzeni", "otomatik");
  co_await Firma::yaz(std::move(kod), std::move(ayar));
}

QCoro::Task<QList<qint64>> bekleyenOneriler(QString kod, QString sinir) {
  TabloSorgusu q = Agac::tablo(QStringLiteral("yz_oneriler"));
  q.sec(QStringLiteral("id"))
      .esit(QStringLiteral("firma_kod"), json::ss(kod))
      .esit(QStringLiteral("durum"), "bekliyor")
      .buyukEsit(QStringLiteral("olusturma"), json::ss(sinir));
  const Json c = co_await q.getir();
  QList<qint64> idler;
  // A row without a whole-number id is passed over, so the result can be shorter than the answer.
  for (const Json &e : json::liste(c))
    if (auto id = json::tamSayiMi(json::uye(e, "id"))) idler << *id;
  co_return idler;
}

std::optional<KendiSite> kendiSite(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  KendiSite k;
  k.tur = json::metin(json::uye(c, "tur"));
  k.adres = json::metin(json::uye(c, "adres"));
  k.bagli = json::dogruMu(c, "bagli");
  k.anahtarVar = json::dogruMu(c, "anahtarVar");
  // Any value other than null counts as a shop, even an empty one.
  k.magazaVar = !json::uye(c, "magaza").is_null();
  if (const Json &h = json::uye(c, "sonHata"); !h.is_null()) k.sonHata = deger::metinHali(h);
  return k;
}

QCoro::Task<SiteBulma> siteBul(QString kod, QString adres) {
  const Json c = co_await site_kayitlari::_fonksiyon(
      std::move(kod), QStringLiteral("sitebul"), QStringLiteral("1"), json::nesne("adres", json::ss(adres)));
  // The server's error text is thrown as an exception, so callers have to catch it to show it.
  // siteDene instead returns its refusal as a value.
  if (c.is_object() && c.contains("hata"))
    throw std::runtime_error(deger::metinHali(c["hata"]).toStdString());
  co_return SiteBulma{json::metin(json::uye(c, "tur")) == QLatin1String("kendi_site"),
                      json::dogruMu(c, "wordpress")};
}

// None means success: the site answered durum "bagli". Any other answer gives a text to show, made
// by reddetmeMetni.
QCoro::Task<std::optional<QString>> siteDene(QString kod, QString tur) {
  const Json c = co_await site_kayitlari::_fonksiyon(std::move(kod), QStringLiteral("dene"),
                                                     QStringLiteral("1"), json::nesne("tur", json::ss(tur)));
  if (json::metin(json::uye(c, "durum")) == QLatin1String("bagli")) co_return std::nullopt;
  co_return reddetmeMetni(c);
}

// Puts a refusal into clearer words: "Site reddetti: 401" becomes "Site anahtarı kabul etmedi:
// 401". Only the first match is replaced and the text around it stays; without an error value a
// general sentence is given.
QString reddetmeMetni(const Json &cevap) {
  const Json &h = json::uye(cevap, "hata");
  QString s = h.is_null() ? QStringLiteral("Bağlanamadı.") : deger::metinHali(h);
  const QLatin1String onek("Site reddetti:");
  if (const qsizetype i = s.indexOf(onek); i >= 0)
    s.replace(i, onek.size(), QStringLiteral("Site anahtarı kabul etmedi:"));
  return s;
}

namespace {
// A log entry's text: a text as it is, a number as written, else empty.
QString _gunlukYazisi(const Json &j) {
  if (j.is_string()) return json::metin(j);
  // Whole numbers are taken before the general number branch, since is_number is true for them
  // too. As a double with Qt's default six digits, 1234567 would be written 1.23457e+06.
  if (j.is_number_integer()) return QString::number(j.get<qint64>());
  if (j.is_number()) return QString::number(j.get<double>());
  return QString();
}
// A rule's or a section's text: a text as it is, else as written (a map, a
// list or true is missing, never JSON).
QString _yazi(const Json &j) {
  if (j.is_string()) return json::metin(j);
  return deger::metinHali(j);
}
}  // namespace

// An answer that is not a list gives an empty log, with no sign of the difference.
// firmaKuraliListesi, below, returns none in that case. id and zaman stay JSON.
QList<GunlukKaydi> gunlukKayitlari(const Json &c) {
  QList<GunlukKaydi> l;
  if (!c.is_array()) return l;
  l.reserve(qsizetype(c.size()));
  for (const Json &e : c)
    if (e.is_object())
      l << GunlukKaydi{json::uye(e, "id"), json::uye(e, "zaman"), json::metin(json::uye(e, "kanal")),
                       _gunlukYazisi(json::uye(e, "baslik")), _gunlukYazisi(json::uye(e, "metin"))};
  return l;
}

// None when the answer is not a list, so a failed read is not shown as a business without rules.
std::optional<QList<FirmaKurali>> firmaKuraliListesi(const Json &c) {
  if (!c.is_array()) return std::nullopt;
  QList<FirmaKurali> l;
  for (const Json &e : c)
    if (e.is_object())
      l << FirmaKurali{json::uye(e, "id"), _yazi(json::uye(e, "metin")), json::metin(json::uye(e, "kaynak"))};
  return l;
}

Bolum bolum(const Json &b) {
  Bolum r;
  r.ad = _yazi(json::uye(b, "ad"));
  r.yol = _yazi(json::uye(b, "yol"));
  r.acik = json::dogruMu(b, "acik");
  // Tests for an explicit false, so a section whose answer leaves kanalAcik out is not marked as
  // closed.
  r.kanalKapali = json::yanlisMi(json::uye(b, "kanalAcik"));
  for (const Json &a : json::liste(json::uye(b, "kurulum"))) {
    // Optional steps count neither as needed nor as done. With three steps, one of them optional
    // and one of the other two done, kurulumGerekli is 2 and kurulumTamam is 1.
    if (!a.is_object() || json::dogruMu(a, "istegeBagli")) continue;
    ++r.kurulumGerekli;
    if (json::dogruMu(a, "tamam")) ++r.kurulumTamam;
  }
  return r;
}

QCoro::Task<QList<Bolum>> bolumler(QString kod) {
  const QList<Json> l = co_await site_kayitlari::bolumler(std::move(kod));
  QList<Bolum> r;
  for (const Json &b : l) r << bolum(b);
  co_return r;
}

// The keys have different defaults: gelistirme is on unless it is explicitly false, any other key
// is off unless it is true.
bool paylasimAcik(const Json &paylasim, const QString &anahtar) {
  const Json &d = json::uye(paylasim, json::ss(anahtar));
  if (anahtar == QLatin1String("gelistirme")) return !json::yanlisMi(d);
  return json::dogruMu(d);
}

namespace {
QString _waYazi(const Json &j) {
  if (j.is_string()) return json::metin(j);
  if (j.is_number_integer()) return QString::number(j.get<qint64>());
  // Format 'f' with no decimals keeps a long number whole: 1234567890.0 is written 1234567890,
  // where the default format would give 1.23457e+09. Phone numbers pass through here.
  if (j.is_number()) return QString::number(j.get<double>(), 'f', 0);
  return QString();
}
}  // namespace

// All three must hold: an outgoing message, written by the AI, still waiting. A waiting message
// from another source does not count.
bool WaMesaji::bekleyen() const {
  return yon == QLatin1String("giden") && kaynak == QLatin1String("yz") && durum == QLatin1String("bekliyor");
}

std::optional<QList<WaMesaji>> waMesajlari(const Json &c) {
  if (!c.is_array()) return std::nullopt;
  QList<WaMesaji> l;
  for (const Json &m : c)
    if (m.is_object())
      l << WaMesaji{json::metin(json::uye(m, "yon")), json::metin(json::uye(m, "kaynak")),
                    json::metin(json::uye(m, "durum")), _waYazi(json::uye(m, "metin")),
                    json::uye(m, "zaman")};
  return l;
}

// As in waMesajlari, none means the answer was not a list and an empty list means there are no
// conversations. The time in son stays JSON.
std::optional<QList<WaKonusmasi>> waKonusmaListesi(const Json &c) {
  if (!c.is_array()) return std::nullopt;
  QList<WaKonusmasi> l;
  for (const Json &k : c)
    if (k.is_object())
      l << WaKonusmasi{_waYazi(json::uye(k, "telefon")),
                       _waYazi(json::uye(k, "ad")),
                       _waYazi(json::uye(k, "sonMetin")),
                       json::dogruMu(k, "devralmada"),
                       json::kisaTamSayi(json::uye(k, "bekleyen")),
                       json::uye(k, "son")};
  return l;
}

QCoro::Task<QList<Profil>> profiller() {
  const QList<Json> l = co_await isletme_profili::isletmeProfillerim();
  QList<Profil> p;
  for (const Json &e : l)
    p.append(Profil{deger::metinHali(json::uye(e, "ad")), deger::metinHali(json::uye(e, "kod"))});
  co_return p;
}

// None when yetki holds no list of profiles; callers can tell that from a list that is there but
// empty.
std::optional<QStringList> izinliProfiller(const Json &yetki) {
  const Json &izinli = json::uye(yetki, "profiller");
  if (!izinli.is_array()) return std::nullopt;
  QStringList l;
  for (const Json &k : izinli) l << deger::metinHali(k);
  return l;
}

SiteBilgisi siteBilgisi(const Json &k) {
  SiteBilgisi b;
  const Json &il = json::uye(k, "iletisim");
  b.adres = json::metin(json::uye(k, "adres"));
  b.telefon = json::metin(json::uye(il, "telefon"));
  b.whatsapp = json::metin(json::uye(il, "whatsapp"));
  const Json &z = json::uye(k, "yayinZamani");
  // A site without a publishing time gets an empty text, and tarihSaat is not asked to format
  // null.
  b.yayinZamani = z.is_null() ? QString() : isletme_ayar_cihazlar::tarihSaat(z);
  b.telefonGizli = json::dogruMu(k, "telefonGizli");
  return b;
}

// None covers two cases: there is no profile record, or its profil is not a text.
QCoro::Task<std::optional<QString>> isProfili(QString kod) {
  const std::optional<Json> p = co_await satis_ortak::isProfili(std::move(kod));
  if (!p) co_return std::nullopt;
  co_return json::metinMi(json::uye(*p, "profil"));
}

QCoro::Task<QList<SohbetMesaji>> sohbetim(QString kod) {
  const Json c = co_await Agac::rpc(QStringLiteral("yz_sohbetim"), _firma(kod));
  QList<SohbetMesaji> l;
  for (const Json &m : json::liste(json::uye(c, "mesajlar"))) {
    if (!m.is_object()) continue;
    // Only "kullanici" is the user; a missing or unknown role is taken as the assistant's, so
    // callers meet just these two values.
    const QString rol = json::metin(json::uye(m, "rol")) == QLatin1String("kullanici")
                            ? QStringLiteral("kullanici")
                            : QStringLiteral("asistan");
    l.append(SohbetMesaji{rol, deger::metinHali(json::uye(m, "metin"))});
  }
  co_return l;
}

QCoro::Task<> sohbetYaz(QString kod, Json mesajlar) {
  (void)co_await Agac::rpc(QStringLiteral("yz_sohbet_yaz"), _firma(kod, "mesajlar", std::move(mesajlar)));
}

// The arguments carry no business code: the suggestion's id and the decision are all that is sent,
// so _firma is not used.
QCoro::Task<> oneriKarari(Oneri oneri, QString karar) {
  Json a = Json::object();
  a["oneri"] = oneri.kimlikHam;
  a["karar"] = json::ss(karar);
  (void)co_await Agac::rpc(QStringLiteral("yz_oneri_karari"), std::move(a));
}

// Sends back the complaint as the suggestion held it, not the texts shown on the card. The result
// is the order's text, or none when the answer is not a map.
QCoro::Task<std::optional<QString>> sikayetKarari(QString kod, SikayetOnerisi sikayet, bool eksikGonder) {
  const Json c = co_await Agac::rpc(QStringLiteral("sikayet_karari"),
                                    _firma(kod, "sikayet", sikayet.sikayetHam, "eksik_gonder", eksikGonder));
  if (!c.is_object()) co_return std::nullopt;
  co_return _m(c, "siparis");
}

QCoro::Task<std::optional<AktarimSonucu>> iceAktar(QString kod, IceAktarimOnerisi aktarim, QString dosya) {
  const Json c = co_await Agac::rpc(QStringLiteral("ice_aktar"),
                                    _firma(kod, "tur", aktarim.hedefHam, "satirlar", aktarim.satirlarHam,
                                           "aktarim", nullptr, "dosya", json::ss(dosya), "musteri", false));
  if (!c.is_object()) co_return std::nullopt;
  AktarimSonucu s{_m(c, "eklenen"), std::nullopt};
  const Json &atlanan = json::uye(c, "atlanan");
  // Set only for a count above 0, so an import that skipped nothing has no number to show.
  if (atlanan.is_number() && atlanan.get<double>() > 0) s.atlanan = deger::metinHali(atlanan);
  co_return s;
}

// Three types have a procedure here. Anything that is neither a table plan nor a density setting
// goes to the expense procedure, so the caller must sort out other types first.
QCoro::Task<> oneriUygula(Oneri oneri, QString kod) {
  Json a = _firma(kod);
  a["oneri"] = oneri.kimlikHam;
  QString ad;
  if (oneri.tur == QLatin1String("masa_plani"))
    ad = QStringLiteral("masa_plani_uygula");
  else if (oneri.tur == QLatin1String("yogunluk_ayari"))
    ad = QStringLiteral("yogunluk_ayari_uygula");
  else
    ad = QStringLiteral("gider_oneri_uygula");
  (void)co_await Agac::rpc(std::move(ad), std::move(a));
}

// Saves the raw values _kanal kept, so the list shortened for display is never what gets written.
QCoro::Task<> kanalOnerisiKaydet(QString kod, KanalOnerisi kanal) {
  co_await kanalSecimiKaydet(std::move(kod), kanal.seviyeHam, kanal.kanallarHam, kanal.platformlarHam,
                             kanal.notlarHam);
}

OtomatikDurum otomatikDurumu(const Json &d) {
  OtomatikDurum o;
  o.acik = json::dogruMu(d, "acik");
  o.seviye = json::metin(json::uye(d, "seviye"));
  o.sonOzet = deger::metinHali(json::uye(d, "sonOzet"));
  o.talimat = deger::metinHali(json::uye(d, "talimat"));
  o.siklik = json::metin(json::uye(d, "siklik"));
  o.baslangicHam = json::uye(d, "baslangic");
  o.baslangic = json::gercek(o.baslangicHam);
  // An end time is set only when the key is there, which leaves bitis distinct from a formatted
  // text; sonCalisma follows the same rule.
  if (d.is_object() && d.contains("bitis")) o.bitis = isletme_ayar_cihazlar::tarihSaat(d["bitis"]);
  if (d.is_object() && d.contains("sonCalisma"))
    o.sonCalisma = isletme_ayar_cihazlar::tarihSaat(d["sonCalisma"]);
  for (const Json &i : json::liste(json::uye(d, "islemler"))) {
    if (!i.is_object()) continue;
    OtomatikIslem s;
    s.kimlikHam = json::uye(i, "id");
    // The type is read twice: a strict text for comparing, and a written form on the next line for
    // display.
    s.tur = json::metin(json::uye(i, "tur"));
    s.turYazisi = deger::metinHali(json::uye(i, "tur"));
    s.zamanYazisi = isletme_ayar_cihazlar::tarihSaat(json::uye(i, "zaman"));
    s.aciklama = deger::metinHali(json::uye(i, "aciklama"));
    s.zaman = json::gercekMi(json::uye(i, "zaman"));
    // Any value other than null marks the step as undone, so the field need not be a truth value.
    s.geriAlindi = i.contains("geriAlindi") && !i["geriAlindi"].is_null();
    s.geriAlinabilir = json::dogruMu(i, "geriAlinabilir");
    o.islemler << s;
  }
  return o;
}

QCoro::Task<Json> otomatikDurumum(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("otomatik_durumum"), _firma(kod));
}

QCoro::Task<Json> otomatikSeviye(QString kod, QString seviye) {
  co_return co_await Agac::rpc(QStringLiteral("otomatik_seviye"), _firma(kod, "seviye", json::ss(seviye)));
}

// The given keys are laid over the business argument, so an "f" in arguman would replace the
// business code. An argument that is not a map adds nothing.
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

namespace {
// Keeps the key in the call with null when no value was given, so the server can tell "not given"
// from an empty text.
Json _yoksaNull(const std::optional<QString> &d) { return d ? Json(json::ss(*d)) : Json(nullptr); }
}  // namespace

QCoro::Task<> saglayiciAyarla(QString kod, QString saglayici, std::optional<QString> model,
                              std::optional<QString> adres, std::optional<QString> anahtar) {
  (void)co_await Agac::rpc(QStringLiteral("yz_saglayici_ayarla"),
                           _firma(kod, "saglayici", json::ss(saglayici), "model", _yoksaNull(model), "adres",
                                  _yoksaNull(adres), "anahtar", _yoksaNull(anahtar)));
}

// The same procedure as saglayiciAyarla, with the provider fixed to "ortak" and the card's raw
// code as the model. Address and key go as null.
QCoro::Task<> ortakModelSec(QString kod, ModelKarti kart) {
  (void)co_await Agac::rpc(
      QStringLiteral("yz_saglayici_ayarla"),
      _firma(kod, "saglayici", "ortak", "model", kart.kodHam, "adres", nullptr, "anahtar", nullptr));
}

QCoro::Task<Json> saglayiciDene(QString kod) {
  Json g = Json::object();
  // The business code sits under this key instead of firma, which sets a trial apart from the
  // questions and state reads sent to the same function.
  g["saglayiciDene"] = json::ss(kod);
  co_return co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(g));
}

namespace {
// A provider record's text: a text as it is, a number as written, a truth
// "true"/"false", else "".
QString _sYazi(const Json &j) {
  if (j.is_string()) return json::metin(j);
  if (j.is_number_integer()) return QString::number(j.get<qint64>());
  if (j.is_number()) return QString::number(j.get<double>());
  if (j.is_boolean()) return j.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return QString();
}
// The text of a named value; none for a missing or null one.
std::optional<QString> _sVarsa(const Json &j) {
  // Null and a missing key both give none here, so callers see a text only when a value was there.
  if (j.is_null()) return std::nullopt;
  return _sYazi(j);
}
}  // namespace

QList<Json> haritalar(const Json &deger) {
  QList<Json> l;
  if (!deger.is_array()) return l;
  for (const Json &e : deger)
    if (e.is_object()) l << e;
  return l;
}

// Also accepts a number written as text, since amounts may come either way; anything unreadable
// counts as 0.
double tutar(const Json &deger) { return json::gercek(deger, 0, json::Metinden::Evet); }

// Reads the chosen provider, the balance, the shared models (ortaklar) and the catalogue
// (katalog). Codes and models are kept both raw, for sending back, and as text.
SaglayiciKaydi saglayiciKaydi(const Json &r) {
  SaglayiciKaydi k;
  k.saglayici = _sYazi(json::uye(r, "saglayici"));
  k.adres = _sYazi(json::uye(r, "adres"));
  k.durum = json::metin(json::uye(r, "durum"));
  k.modelHam = json::uye(r, "model");
  k.model = _sYazi(k.modelHam);
  k.ortak = _sVarsa(json::uye(r, "ortak"));
  k.sonHata = _sVarsa(json::uye(r, "sonHata"));
  k.anahtarKayitli = json::dogruMu(r, "anahtarKayitli");
  k.genelDurdu = json::dogruMu(r, "genelDurdu");
  const Json &b = json::uye(r, "bakiye");
  k.bakiye.tahsilat = json::dogruMu(b, "tahsilat");
  k.bakiye.kalanUsd = tutar(json::uye(b, "kalanUsd"));
  k.bakiye.bakiyeTl = tutar(json::uye(b, "bakiyeTl"));
  k.bakiye.buAyUsd = tutar(json::uye(b, "buAyUsd"));
  for (const Json &c : haritalar(json::uye(r, "ortaklar"))) {
    ModelKarti m;
    m.kodHam = json::uye(c, "kod");
    m.kendiHam = json::uye(c, "kendi");
    m.modelHam = json::uye(c, "model");
    m.kod = _sYazi(m.kodHam);
    m.kendi = _sYazi(m.kendiHam);
    m.model = _sYazi(m.modelHam);
    m.ad = _sYazi(json::uye(c, "ad"));
    m.sirket = _sYazi(json::uye(c, "sirket"));
    m.aciklama = _sYazi(json::uye(c, "aciklama"));
    m.kendiModel = _sVarsa(json::uye(c, "kendiModel"));
    // Any value other than null sets the flag, even false.
    m.velnora = !json::uye(c, "velnora").is_null();
    // -1 marks a missing price here and on the next line, so a price of 0 keeps its meaning.
    m.giris = json::gercek(json::uye(c, "giris"), -1);
    m.cikis = json::gercek(json::uye(c, "cikis"), -1);
    k.ortaklar << std::move(m);
  }
  for (const Json &c : haritalar(json::uye(r, "katalog"))) {
    SaglayiciBilgisi p;
    p.kodHam = json::uye(c, "kod");
    p.kod = _sYazi(p.kodHam);
    p.ad = _sYazi(json::uye(c, "ad"));
    p.grup = json::metin(json::uye(c, "grup"));
    p.uyelik = _sVarsa(json::uye(c, "uyelik"));
    p.anahtarAdresi = _sVarsa(json::uye(c, "anahtarAdresi"));
    p.kota = _sVarsa(json::uye(c, "kota"));
    // The steps stay none when the entry has no list; an empty list gives an empty but present
    // value.
    if (const Json &a = json::uye(c, "adimlar"); a.is_array()) {
      QStringList adimlar;
      for (const Json &e : a) adimlar << _sYazi(e);
      p.adimlar = std::move(adimlar);
    }
    p.ucretsiz = json::dogruMu(c, "ucretsiz");
    k.katalog << std::move(p);
  }
  return k;
}

// The typed form of saglayiciDurumu. An answer that is not a map gives none instead of a record
// full of empty fields.
QCoro::Task<std::optional<SaglayiciKaydi>> saglayiciKaydiOku(QString kod) {
  const Json c = co_await saglayiciDurumu(kod);
  if (!c.is_object()) co_return std::nullopt;
  co_return saglayiciKaydi(c);
}

// None means the trial succeeded, and tamam decides that even if hata is there too. Otherwise the
// error is given as text, and an answer without one, or one that is not a map, gives a fixed
// sentence.
std::optional<QString> denemeHatasi(const Json &c) {
  if (c.is_object() && json::dogruMu(c, "tamam")) return std::nullopt;
  if (c.is_object() && json::uye(c, "hata").is_string()) return json::metin(json::uye(c, "hata"));
  if (c.is_object() && !json::uye(c, "hata").is_null()) return _sYazi(json::uye(c, "hata"));
  return QStringLiteral("Denenemedi.");
}

QCoro::Task<Json> gunlukKayitlarim(QString kod, Json kanal, Json gun, Json once) {
  Json a = _firma(kod);
  a["kanal"] = std::move(kanal);
  a["gun"] = std::move(gun);
  // once is left out when null, while kanal and gun are always sent, null or not.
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

namespace {
// Unlike deger::metinHali, this writes a map, a list or a truth value as JSON, so unexpected
// content stays visible.
QString _metinHali(const Json &j) {
  if (j.is_string()) return json::metin(j);
  if (j.is_null()) return QString();
  return json::qs(j.dump());
}
}  // namespace

// Stricter than the other list readers: a single entry that is not a map rejects the whole answer,
// so [{"id": 5}, 3] gives none. Null is an empty list. An id written as text is accepted.
std::optional<QList<Istek>> istekListesi(const Json &c) {
  if (!c.is_null() && !c.is_array()) return std::nullopt;
  QList<Istek> l;
  for (const Json &e : json::liste(c)) {
    if (!e.is_object()) return std::nullopt;
    l << Istek{json::tamSayi(json::uye(e, "id"), 0, json::Metinden::Evet), _metinHali(json::uye(e, "metin")),
               _metinHali(json::uye(e, "durum")), _metinHali(json::uye(e, "adminNotu"))};
  }
  return l;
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
  // This procedure names the business sahip where the others use f, so _firma does not fit here or
  // in gelistirmePaylasimi.
  a["sahip"] = json::ss(kod);
  a["tutar_paylas"] = tutar;
  a["hakedis_paylas"] = hakedis;
  (void)co_await Agac::rpc(QStringLiteral("yz_paylasim_ayarla"), std::move(a));
}

// Has its own procedure, so changing this one switch does not send the two choices of
// paylasimAyarla again.
QCoro::Task<> gelistirmePaylasimi(QString kod, bool acik) {
  Json a = Json::object();
  a["sahip"] = json::ss(kod);
  a["acik"] = acik;
  (void)co_await Agac::rpc(QStringLiteral("yz_gelistirme_paylasimi"), std::move(a));
}

}  // namespace asistan_arka

/*
 * Turns the accounting answers of the server into typed values and builds the arguments of the
 * accounting writes. Most reads come as a pair: a plain function that parses a Json value, and a
 * coroutine of the same or a similar name that awaits the call and hands its answer over. Expense,
 * supplier and person payments are instead returned as an Islem, a call together with its
 * arguments, which the caller runs. The coroutines take their arguments by value, since their
 * frame must own them across a suspension. The only state kept between calls is the table of
 * section names.
 */
#include "muhasebe/muhasebe_arka.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "muhasebe/muhasebe_ortak.h"
#include "ortak/stok/stok_ortak.h"
#include "platform/json.h"
#include "veri/calisan_ucretleri.h"
#include "veri/mesai_islem.h"
#include "veri/mesai_plani.h"
#include "veri/muhasebe_kayitlari.h"
#include "veri/urun_islemleri.h"
#include "veri/vardiya_gecmisi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace muhasebe_arka {

namespace {
// A text as it is, another value as written (a map, a list or true is
// missing, never JSON).
QString _yazi(const Json &d) {
  if (d.is_string()) return json::metin(d);
  return deger::metinHali(d);
}
// deger::metinHali of a value that was sent; none for a missing one.
std::optional<QString> _metinHali(const Json &d) {
  if (d.is_null()) return std::nullopt;
  return deger::metinHali(d);
}
}  // namespace

// Awaits the list and copies it row by row; entries that are no objects are dropped. A failed call
// is not caught here, so its exception reaches whoever awaits the task.
QCoro::Task<QList<KuryeAlacagi>> kuryeAlacaklari(QString kod) {
  const QString ad = QStringLiteral("firma_kurye_alacaklari");
  Json arguman = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  QList<KuryeAlacagi> l;
  for (const Json &s : json::liste(c)) {
    if (!s.is_object()) continue;
    KuryeAlacagi a;
    const Json &firma = json::uye(s, "firmaAd");
    // firma stays unset for a missing, non-text or empty name, so a caller needs to test only one
    // case before it puts in a name of its own.
    if (firma.is_string() && !json::metin(firma).isEmpty()) a.firma = json::metin(firma);
    a.yon = json::metin(json::uye(s, "yon"));
    a.alacak = muhasebe::nd(json::uye(s, "alacak"));
    a.tahsilat = muhasebe::nd(json::uye(s, "tahsilat"));
    a.kalan = muhasebe::nd(json::uye(s, "kalan"));
    l << a;
  }
  co_return l;
}

// Same path as the courier list: one call, then one typed row per object. All four fields, the
// count among them, are kept as text through _yazi.
QCoro::Task<QList<YeniEvrak>> yeniEvraklar(QString kod) {
  const QString ad = QStringLiteral("muhasebe_yeni_evrak_listesi");
  Json arguman = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  QList<YeniEvrak> l;
  for (const Json &g : json::liste(c))
    if (g.is_object())
      l << YeniEvrak{_yazi(json::uye(g, "kisiTur")), _yazi(json::uye(g, "kisi")), _yazi(json::uye(g, "ad")),
                     _yazi(json::uye(g, "sayi"))};
  co_return l;
}

// Picks the measure by its name; a name other than "adet" or "tutar" gives 0 and no error.
double IsiHucresi::deger(const QString &olcu) const {
  if (olcu == QLatin1String("adet")) return adet;
  if (olcu == QLatin1String("tutar")) return tutar;
  return 0;
}

// An answer that is no object gives nullopt, which callers can tell apart from a map whose cell
// list is empty.
QCoro::Task<std::optional<SatisIsi>> satisIsiHaritasi(QString kod, bool butun) {
  const QString ad = QStringLiteral("satis_isi_haritasi");
  Json arguman = json::nesne("f", json::ss(kod), "butun", butun);
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  if (!c.is_object()) co_return std::nullopt;
  SatisIsi s;
  for (const Json &h : json::liste(json::uye(c, "hucreler"))) {
    IsiHucresi x;
    x.gun = muhasebe::nd(json::uye(h, "g"));
    // The hour is kept twice: as the double that was sent, and as an optional int that is set only
    // when the value fits one.
    x.saatDegeri = muhasebe::nd(json::uye(h, "s"));
    // An hour no int holds is no hour of the day either.
    x.saat = json::kisaTamSayiMi(muhasebe::n(json::uye(h, "s")));
    x.adet = muhasebe::nd(json::uye(h, "adet"));
    x.tutar = muhasebe::nd(json::uye(h, "tutar"));
    s.hucreler << x;
  }
  s.baslangic = json::metin(json::uye(c, "baslangic"));
  co_return s;
}

// Three steps in this order: a null gives none, a value for which deger::sayiMetni has a text
// gives that text, and the rest falls to deger::metinHali. The number step must come before the
// general one, which would otherwise take every value.
std::optional<QString> yazildigi(const Json &d) {
  if (d.is_null()) return std::nullopt;
  if (const auto s = deger::sayiMetni(d)) return *s;
  return deger::metinHali(d);
}

namespace {
// The keys of name and amount are parameters because the tables of the report name them
// differently. The name and the count are each stored in two forms, so a change to one key has to
// reach both lines.
GunSonuSatiri _gunSonuSatiri(const Json &s, std::string_view adAnahtari, std::string_view tutarAnahtari) {
  GunSonuSatiri x;
  // An entry that is no object still becomes a row; harita records the difference for the reader
  // of the row.
  x.harita = s.is_object();
  x.ad = yazildigi(json::uye(s, adAnahtari));
  x.adYazisi = deger::yazi(json::uye(s, adAnahtari));
  x.adet = yazildigi(json::uye(s, "adet"));
  x.adetSayisi = muhasebe::n(json::uye(s, "adet"));
  x.tutar = muhasebe::n(json::uye(s, tutarAnahtari));
  return x;
}
// Keeps one row per entry in the order sent, without skipping any, so the row count equals the
// length of the list. The amount is read from "tutar" unless the caller names another key.
QList<GunSonuSatiri> _gunSonuTablosu(const Json &r, std::string_view anahtar, std::string_view adAnahtari,
                                     std::string_view tutarAnahtari = "tutar") {
  QList<GunSonuSatiri> l;
  for (const Json &s : json::liste(json::uye(r, anahtar))) l << _gunSonuSatiri(s, adAnahtari, tutarAnahtari);
  return l;
}
}  // namespace

// Builds the whole report from one object. Parts that are nested objects are fetched once through
// json::harita and then read field by field; the tables go through _gunSonuTablosu, each with the
// key that holds its row name.
GunSonuRaporu gunSonuRaporu(const Json &r) {
  GunSonuRaporu g;
  g.gun = yazildigi(json::uye(r, "gun"));
  g.adet = yazildigi(json::uye(r, "adet"));
  g.brut = muhasebe::n(json::uye(r, "brut"));
  g.net = muhasebe::n(json::uye(r, "net"));
  g.ortalamaSepet = muhasebe::n(json::uye(r, "ortalamaSepet"));
  // The count comes from "subeler", while the rows of g.subeler further down come from
  // "subeDokumu". The two are separate lists, so one can't stand in for the other.
  g.subeSayisi = qsizetype(json::liste(json::uye(r, "subeler")).size());
  const Json &iade = json::harita(json::uye(r, "iade")), &indirim = json::harita(json::uye(r, "indirim")),
             &kdv = json::harita(json::uye(r, "kdv")), &nakit = json::harita(json::uye(r, "nakit"));
  g.iadeAdet = yazildigi(json::uye(iade, "adet"));
  g.iadeTutar = muhasebe::n(json::uye(iade, "tutar"));
  g.indirimAdet = muhasebe::n(json::uye(indirim, "adet"));
  g.indirimTutar = muhasebe::n(json::uye(indirim, "tutar"));
  g.kdvOran = muhasebe::n(json::uye(kdv, "oran"));
  g.kdvMatrah = muhasebe::n(json::uye(kdv, "matrah"));
  g.kdv = muhasebe::n(json::uye(kdv, "kdv"));
  g.nakitKasa = muhasebe::n(json::uye(nakit, "kasa"));
  g.nakitKurye = muhasebe::n(json::uye(nakit, "kurye"));
  g.nakitBeklenen = muhasebe::n(json::uye(nakit, "beklenen"));
  g.odemeler = _gunSonuTablosu(r, "odemeler", "tur");
  g.kanallar = _gunSonuTablosu(r, "kanallar", "kanal");
  g.platformlar = _gunSonuTablosu(r, "platformlar", "ad");
  g.iptaller = _gunSonuTablosu(r, "iptaller", "tur");
  g.urunler = _gunSonuTablosu(r, "urunler", "ad");
  // The only table whose amount is "net" and not "tutar".
  g.subeler = _gunSonuTablosu(r, "subeDokumu", "ad", "net");
  // Couriers have their own loop since they carry a phone number and a cash amount, which the
  // shared row type isn't filled with. As in the tables, entries that are no objects stay in and
  // are marked by harita.
  for (const Json &k : json::liste(json::uye(r, "kuryeler"))) {
    GunSonuKuryesi x;
    x.harita = k.is_object();
    x.ad = yazildigi(json::uye(k, "ad"));
    x.adMetin = json::metinMi(json::uye(k, "ad"));
    x.tel = yazildigi(json::uye(k, "tel"));
    x.adet = yazildigi(json::uye(k, "adet"));
    x.tutar = muhasebe::n(json::uye(k, "tutar"));
    x.nakit = muhasebe::n(json::uye(k, "nakit"));
    g.kuryeler << x;
  }
  return g;
}

// Shared by the read and the save, whose answers have the same shape. An answer that is no object
// gives nullopt, while an object with nobody to list gives an empty list.
std::optional<QList<MaasCalisani>> maaslar(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  QList<MaasCalisani> l;
  for (const Json &c : json::liste(json::uye(cevap, "calisanlar"))) {
    // A person with any non-null "ayrilma" is left out, so the result can be shorter than
    // "calisanlar" and positions in the two don't correspond.
    if (!c.is_object() || !json::uye(c, "ayrilma").is_null()) continue;
    MaasCalisani m;
    // The full record is kept beside the parsed fields because maasKaydet sends it back with only
    // the pay changed.
    m.kayit = c;
    m.id = json::tamSayi(json::uye(c, "id"), 0, json::Metinden::Evet);
    m.adSoyad = deger::yazi(json::uye(c, "adSoyad"));
    m.tur = deger::yazi(json::uye(c, "tur"));
    m.ucret = muhasebe::n(json::uye(c, "ucret"));
    m.ucretTuru = json::metinMi(json::uye(c, "ucretTuru"));
    l << m;
  }
  return l;
}

QCoro::Task<std::optional<QList<MaasCalisani>>> maaslar(QString kod) {
  const Json c = co_await calisan_ucretleri::oku(std::move(kod));
  co_return maaslar(c);
}

// Starts from the record as it was read and overwrites two keys, so the fields this code doesn't
// parse are sent back unchanged. The ucret and ucretTuru members of calisan are not looked at; the
// new values come from the arguments. The save's answer is parsed as the new list, which spares
// the caller a second read.
QCoro::Task<std::optional<QList<MaasCalisani>>> maasKaydet(QString kod, MaasCalisani calisan, double ucret,
                                                           QString tur) {
  Json kayit = std::move(calisan.kayit);
  kayit["ucret"] = ucret;
  kayit["ucretTuru"] = json::ss(tur);
  const Json c = co_await calisan_ucretleri::kaydet(std::move(kod), std::move(kayit));
  co_return maaslar(c);
}

// Lists the invoices of one person, who is named by kind and key together. Entries that are no
// objects are skipped.
QCoro::Task<QList<KisiFaturasi>> kisiFaturalari(QString kod, QString kisiTur, QString kisi) {
  Json a = json::nesne("f", json::ss(kod), "kisi_tur", json::ss(kisiTur), "kisi", json::ss(kisi));
  const Json c = co_await Agac::rpc(QStringLiteral("kisi_faturalari_listesi"), std::move(a));
  QList<KisiFaturasi> l;
  for (const Json &k : json::liste(c)) {
    if (!k.is_object()) continue;
    KisiFaturasi f;
    // Kept as raw Json, so the id goes back to the server in the type it came in when the invoice
    // is opened, saved or deleted.
    f.id = json::uye(k, "id");
    f.ad = json::metin(json::uye(k, "ad"));
    f.pdf = json::metin(json::uye(k, "medya")) == QLatin1String("application/pdf");
    f.yeni = json::dogruMu(k, "yeni");
    f.kuryeYukledi = json::metin(json::uye(k, "yukleyen")) == QLatin1String("kurye");
    f.zaman = muhasebe::nd(json::uye(k, "zaman"));
    // kayit is set only when the server sent an object for it, so its presence tells an invoice
    // with a booking entry from one without.
    if (const Json &kayit = json::uye(k, "kayit"); kayit.is_object()) {
      KisiFaturasi::Kayit x;
      x.tutar = muhasebe::nd(json::uye(kayit, "tutar"));
      // A number sent in place of a text is kept through its JSON form, so 42 becomes "42". A text
      // must not take that way, since dump() would put quotes around it.
      if (const Json &no = json::uye(kayit, "belgeNo"); kayit.contains("belgeNo") && !no.is_null())
        x.belgeNo = no.is_string() ? json::metin(no) : json::qs(no.dump());
      f.kayit = x;
    }
    l << f;
  }
  co_return l;
}

// The file travels inside the JSON argument, so its bytes are turned into base64 text first; that
// makes it about a third larger, 3 bytes becoming 4 characters.
QCoro::Task<> kisiFaturasiEkle(QString kod, QString kisiTur, QString kisi, QString ad, QString medya,
                               QByteArray bayt) {
  Json a = json::nesne("f", json::ss(kod), "kisi_tur", json::ss(kisiTur), "kisi", json::ss(kisi), "ad",
                       json::ss(ad), "medya", json::ss(medya));
  a["veri"] = bayt.toBase64().toStdString();
  (void)co_await Agac::rpc(QStringLiteral("kisi_faturasi_ekle"), std::move(a));
}

// Fetches one file by its raw id. The content is handed on as the text that was sent and is not
// decoded here; an answer that is no object gives nullopt.
QCoro::Task<std::optional<FaturaDosyasi>> kisiFaturasi(QString kod, Json id) {
  Json a = json::nesne("f", json::ss(kod));
  a["id"] = std::move(id);
  const Json c = co_await Agac::rpc(QStringLiteral("kisi_faturasi"), std::move(a));
  if (!c.is_object()) co_return std::nullopt;
  co_return FaturaDosyasi{json::metin(json::uye(c, "ad")), json::metin(json::uye(c, "veri"))};
}

QCoro::Task<> kisiFaturasiKaydet(QString kod, Json id, double tutar, QString belgeNo,
                                 std::optional<double> kdv) {
  Json a = json::nesne("f", json::ss(kod));
  a["id"] = std::move(id);
  a["tutar"] = tutar;
  // An empty number is sent as null, so the server gets one form for "none" and never an empty
  // text.
  a["belge_no"] = belgeNo.isEmpty() ? Json(nullptr) : Json(json::ss(belgeNo));
  // Tests whether a rate was given and not its value: a rate of 0 is sent as 0, and only a missing
  // one becomes null.
  a["kdv"] = kdv ? Json(*kdv) : Json(nullptr);
  (void)co_await Agac::rpc(QStringLiteral("kisi_faturasi_kaydet"), std::move(a));
}

QCoro::Task<> kisiFaturasiSil(QString kod, Json id) {
  Json a = json::nesne("f", json::ss(kod));
  a["id"] = std::move(id);
  (void)co_await Agac::rpc(QStringLiteral("kisi_faturasi_sil"), std::move(a));
}

namespace {
// For an optional text, overload resolution prefers this plain function to the template below, so
// the text passes through json::ss first. The template serves the types Json can be built from
// directly, such as qint64 and double. Both turn an unset value into null, and an empty text stays
// a text.
Json _yaDaBos(const std::optional<QString> &m) { return m ? Json(json::ss(*m)) : Json(); }
template <class T>
Json _yaDaBos(const std::optional<T> &d) {
  return d ? Json(*d) : Json();
}
}  // namespace

// Nothing is sent here: the result pairs the save call with its arguments and the caller decides
// when to run it. The business is not among the arguments. Values that were not given go out as
// null keys and are not left out.
Islem giderEkle(QString kategori, double tutar, QString tarih, std::optional<QString> notu,
                std::optional<qint64> cari, std::optional<QString> belgeNo, std::optional<double> kdv) {
  Json a = Json::object();
  a["id"] = nullptr;
  a["tur"] = "gider";
  a["kategori"] = json::ss(kategori);
  a["tutar"] = tutar;
  a["tarih"] = json::ss(tarih);
  a["notu"] = _yaDaBos(notu);
  a["cari"] = _yaDaBos(cari);
  a["belge_no"] = _yaDaBos(belgeNo);
  a["kdv"] = _yaDaBos(kdv);
  return Islem{muhasebe_kayitlari::kaydet, std::move(a)};
}

// Pairs the delete call with the raw id. odemeSil uses it too, so a change here also affects
// deleting a person's payment.
Islem giderSil(Json id) {
  Json a = Json::object();
  a["id"] = std::move(id);
  return Islem{muhasebe_kayitlari::sil, std::move(a)};
}

namespace {
// Binds an rpc name into a callable of the shape Islem needs. The name is moved into the closure,
// which therefore stays usable after this function has returned.
std::function<QCoro::Task<Json>(Json)> _cariCagrisi(QString ad) {
  return [ad = std::move(ad)](Json a) { return Agac::rpc(ad, std::move(a)); };
}
}  // namespace

// The null id and notu are sent as keys of their own; tax number and phone become null when unset.
// Like the other builders it only prepares the call.
Islem cariEkle(QString ad, QString tur, std::optional<QString> vergiNo, std::optional<QString> telefon) {
  Json a = Json::object();
  a["id"] = nullptr;
  a["ad"] = json::ss(ad);
  a["tur"] = json::ss(tur);
  a["vergi_no"] = _yaDaBos(vergiNo);
  a["telefon"] = _yaDaBos(telefon);
  a["notu"] = nullptr;
  return Islem{_cariCagrisi(QStringLiteral("cari_kaydet")), std::move(a)};
}

// Uses the same save as giderEkle, with "cari_odeme" as the kind, the supplier's id set and the
// person left null. The date goes out as null, so this function never picks a day itself.
Islem cariOdemesi(qint64 cari, double tutar, std::optional<QString> notu) {
  Json a = Json::object();
  a["id"] = nullptr;
  a["tur"] = "cari_odeme";
  a["kategori"] = nullptr;
  a["tutar"] = tutar;
  a["tarih"] = nullptr;
  a["kisi_tur"] = nullptr;
  a["kisi"] = nullptr;
  a["notu"] = _yaDaBos(notu);
  a["cari"] = cari;
  a["belge_no"] = nullptr;
  a["kdv"] = nullptr;
  return Islem{muhasebe_kayitlari::kaydet, std::move(a)};
}

Islem cariKaldir(qint64 id) {
  Json a = Json::object();
  a["id"] = id;
  return Islem{_cariCagrisi(QStringLiteral("cari_sil")), std::move(a)};
}

// Derives kind, name and media type from the file name alone; the file is never opened.
// "Fatura.PDF" gives "pdf" with application/pdf, and "fis.JPG" gives "resim" with image/jpeg. The
// name keeps its capitals, as only the copies used for comparing are lowered.
FisEki fisEki(const QString &yol) {
  const QString ad = QFileInfo(yol).fileName();
  const bool pdf = ad.toLower().endsWith(QLatin1String(".pdf"));
  QString uzanti = ad.section(QLatin1Char('.'), -1).toLower();
  // The registered media type is image/jpeg, so the short ending can't be used as it is. Other
  // endings are appended unchanged, as png in image/png.
  if (uzanti == QLatin1String("jpg")) uzanti = QStringLiteral("jpeg");
  return FisEki{pdf ? QStringLiteral("pdf") : QStringLiteral("resim"), ad,
                pdf ? QStringLiteral("application/pdf") : QStringLiteral("image/") + uzanti};
}

FisCevabi fisCevabi(const Json &c) {
  FisCevabi f;
  // A null answer does not count as invalid; it goes on and leaves the texts unset. Only a value
  // that is neither null nor an object, such as a text or a list, stops the parsing.
  f.gecersiz = !c.is_null() && !c.is_object();
  if (f.gecersiz) return f;
  f.hata = _metinHali(json::uye(c, "hata"));
  const Json &o = json::uye(c, "oneriler");
  // Only a list with at least one entry counts as having suggestions; what the entries hold is not
  // read here.
  f.oneriVar = o.is_array() && !o.empty();
  f.metin = _metinHali(json::uye(c, "metin"));
  return f;
}

// Sends all files in one request together with a single fixed message, as two separate lists: the
// text under "mesajlar" and the files under "ekler". Each file carries its kind, name and media
// type from fisEki, and its bytes as base64. The answer's own "hata" comes back inside the result,
// while a failed call leaves as an exception.
QCoro::Task<FisCevabi> fistenGider(QString kod, QList<QPair<FisEki, QByteArray>> ekler) {
  Json liste = Json::array();
  for (const auto &[ek, bayt] : ekler) {
    Json e = Json::object();
    e["tur"] = json::ss(ek.tur);
    e["ad"] = json::ss(ek.ad);
    e["medya"] = json::ss(ek.medya);
    e["veri"] = bayt.toBase64().toStdString();
    liste.push_back(std::move(e));
  }
  Json mesaj = Json::object();
  mesaj["rol"] = "kullanici";
  mesaj["metin"] = "Ekteki fiş / faturaları gidere ekle.";
  Json govde = Json::object();
  govde["firma"] = json::ss(kod);
  govde["mesajlar"] = Json::array({mesaj});
  govde["ekler"] = std::move(liste);
  const Json c = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
  co_return fisCevabi(c);
}

// Works on any Json value; satis and gelen are fetched once and read from there. The lists for
// invoices, months and documents keep the order they were sent in.
VergiOzeti vergiOzeti(const Json &o) {
  VergiOzeti v;
  v.oran = _metinHali(json::uye(o, "oran"));
  const Json &satis = json::harita(json::uye(o, "satis")), &gelen = json::harita(json::uye(o, "gelen"));
  v.satisToplam = muhasebe::nd(json::uye(satis, "toplam"));
  v.satisKdv = muhasebe::nd(json::uye(satis, "kdv"));
  v.satisAdet =
      deger::sayiMetni(json::uye(satis, "adet")).value_or(deger::metinHali(json::uye(satis, "adet")));
  v.kdvHaric = json::dogruMu(o, "kdvHaric");
  v.gelenKdv = muhasebe::nd(json::uye(gelen, "kdv"));
  v.gelenToplam = muhasebe::nd(json::uye(gelen, "toplam"));
  v.gelenAdet = deger::metinHali(muhasebe::n(json::uye(gelen, "adet")));
  v.odenecek = muhasebe::nd(json::uye(o, "odenecek"));
  for (const Json &f : json::liste(json::uye(o, "faturalar")))
    v.faturalar << KesilecekFatura{deger::metinHali(json::uye(f, "firma")),
                                   muhasebe::nd(json::uye(f, "matrah")), muhasebe::nd(json::uye(f, "kdv")),
                                   muhasebe::nd(json::uye(f, "toplam"))};
  for (const Json &a : json::liste(json::uye(o, "aylar")))
    v.aylar << VergiAyi{json::metin(json::uye(a, "ay")), muhasebe::nd(json::uye(a, "satis")),
                        muhasebe::nd(json::uye(a, "satisKdv")), muhasebe::nd(json::uye(a, "gelenKdv"))};
  for (const Json &b : json::liste(json::uye(o, "belgeler"))) {
    GelenBelge g;
    g.tarih = json::metin(json::uye(b, "tarih"));
    g.kimden = _metinHali(json::uye(b, "kimden"));
    g.belgeNo = _metinHali(json::uye(b, "belgeNo"));
    g.kategori = json::metinMi(json::uye(b, "kategori"));
    g.fatura = json::metin(json::uye(b, "tur")) == QLatin1String("fatura");
    g.tutar = muhasebe::nd(json::uye(b, "tutar"));
    // Unset means that no VAT was sent with the document. Without the test a missing value would
    // look like an amount.
    if (const Json &k = json::uye(b, "kdv"); !k.is_null()) g.kdv = muhasebe::nd(k);
    v.belgeler << g;
  }
  return v;
}

QCoro::Task<VergiOzeti> vergiOzeti(QString kod, QString ilk, QString son) {
  Json a = json::nesne("f", json::ss(kod), "ilk", json::ss(ilk), "son", json::ss(son));
  const Json c = co_await Agac::rpc(QStringLiteral("vergi_ozeti"), std::move(a));
  // An answer that is no object is replaced by an empty one, so the caller gets a summary without
  // rows and doesn't have to handle a missing one. A failed call still throws.
  co_return vergiOzeti(c.is_object() ? c : Json::object());
}

// An unset rate is sent as null and a rate of 0 as 0, so the two reach the server as different
// values.
QCoro::Task<> satisKdvKaydet(QString kod, std::optional<double> oran) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["satis_kdv"] = _yaDaBos(oran);
  (void)co_await Agac::rpc(QStringLiteral("muhasebe_ayari"), std::move(a));
}

// The id is held twice, raw for calls back to the server and as text in kimlik. Buyer fields come
// from the nested "alici" value.
EBelge eBelge(const Json &b) {
  EBelge e;
  e.id = json::uye(b, "id");
  e.kimlik = _yazi(e.id);
  e.tur = _yazi(json::uye(b, "tur"));
  e.durum = json::metin(json::uye(b, "durum"));
  e.hata = _yazi(json::uye(b, "hata"));
  // A null or an empty text leaves belgeNo unset, so a document without a number has one form.
  // Numbers and other values go through _yazi.
  if (const Json &no = json::uye(b, "belgeNo");
      !no.is_null() && !(no.is_string() && json::metin(no).isEmpty()))
    e.belgeNo = _yazi(no);
  // The presence of the key decides, whatever it holds: "iptalIstegi" sent as null still sets the
  // flag.
  e.iptalIstegi = b.is_object() && b.contains("iptalIstegi");
  e.pdf = json::dogruMu(b, "pdf");
  e.test = json::metin(json::uye(b, "ortam")) == QLatin1String("test");
  e.olusturma = muhasebe::nd(json::uye(b, "olusturma"));
  e.kdv = muhasebe::nd(json::uye(b, "kdv"));
  e.toplam = muhasebe::nd(json::uye(b, "toplam"));
  const Json &a = json::uye(b, "alici");
  e.kurumsal = json::metin(json::uye(a, "tur")) == QLatin1String("kurumsal");
  e.unvan = _yazi(json::uye(a, "unvan"));
  e.vkn = _yazi(json::uye(a, "vkn"));
  e.aliciAdi = _yazi(json::uye(a, "ad"));
  return e;
}

// Both lists skip entries that are no objects, so the parsers behind them are handed objects only.
EBelgeVerisi eBelgeVerisi(const Json &v) {
  EBelgeVerisi e;
  e.bagli = json::dogruMu(v, "bagli");
  for (const Json &b : json::liste(json::uye(v, "belgeler")))
    if (b.is_object()) e.belgeler << eBelge(b);
  for (const Json &s : json::liste(json::uye(v, "kesilmemis")))
    if (s.is_object())
      e.kesilmemis << KesilmemisSatis{json::metin(json::uye(s, "ad")), _yazi(json::uye(s, "kaynak")),
                                      _yazi(json::uye(s, "kaynakId")), muhasebe::nd(json::uye(s, "zaman")),
                                      muhasebe::nd(json::uye(s, "toplam"))};
  return e;
}

QCoro::Task<EBelgeVerisi> eBelgelerim(QString kod, QString ilk, QString son) {
  Json a = json::nesne("f", json::ss(kod), "ilk", json::ss(ilk), "son", json::ss(son));
  const Json c = co_await Agac::rpc(QStringLiteral("e_belgelerim"), std::move(a));
  co_return eBelgeVerisi(c);
}

namespace {
// Sending and fetching the PDF share this request; they differ in the query pair alone, where
// istek is the key and "1" the value. Business and id travel in the body.
QCoro::Task<Json> _eBelge(QString kod, Json id, QString istek) {
  Json g = json::nesne("firma", json::ss(kod));
  g["id"] = std::move(id);
  QList<QPair<QString, QString>> sorgu{{std::move(istek), QStringLiteral("1")}};
  co_return co_await Agac::fonksiyon(QStringLiteral("e-belge"), std::move(g), std::move(sorgu));
}
}  // namespace

// Returns the error text, so none means success. The presence of "hata" in the answer decides, not
// its content. Failures of the call itself are not caught and arrive as an exception.
QCoro::Task<std::optional<QString>> eBelgeGonder(QString kod, Json id) {
  const Json c = co_await _eBelge(std::move(kod), std::move(id), QStringLiteral("gonder"));
  if (c.is_object() && c.contains("hata")) co_return json::metin(json::uye(c, "hata"));
  co_return std::nullopt;
}

QCoro::Task<EBelgePdf> eBelgePdf(QString kod, Json id) {
  const Json c = co_await _eBelge(std::move(kod), std::move(id), QStringLiteral("pdf"));
  // Turns a missing, non-text or empty field into none, so a caller can take the first of the
  // three that is set without testing for empty texts.
  auto dolu = [&](const char *k) -> std::optional<QString> {
    const Json &d = json::uye(c, k);
    if (d.is_string() && !json::metin(d).isEmpty()) return json::metin(d);
    return std::nullopt;
  };
  co_return EBelgePdf{dolu("adres"), dolu("html"), dolu("hata")};
}

QCoro::Task<> eBelgeIptal(QString kod, Json id, bool ilet) {
  Json a = json::nesne("f", json::ss(kod));
  // Copied and not moved, because the id is needed again for the second call below.
  a["id"] = id;
  a["neden"] = nullptr;
  (void)co_await Agac::rpc(QStringLiteral("e_belge_iptal"), std::move(a));
  // The cancellation itself is done at this point, and its failure has already left as an
  // exception. Only passing it on is optional, and it must come second because it acts on the
  // state written above.
  if (!ilet) co_return;
  try {
    (void)co_await _eBelge(std::move(kod), std::move(id), QStringLiteral("gonder"));
  } catch (...) {
    // ignored: the document's own state tells
  }
}

namespace {
// Accepts JSON numbers only, whole or fractional. A number written as text gives none and is not
// converted, so 12 becomes 12.0 and "12" stays unset.
std::optional<double> _sayiMi(const Json &d) {
  if (d.is_number()) return d.get<double>();
  return std::nullopt;
}
}  // namespace

// The pay fields stay optional, so a rule that lacks a fee differs from one with a fee of 0.
// sifirlamaGunu is read twice, as a number and through deger::yazi, since the number is lost when
// the value came in another type.
HakedisDuzeni hakedisDuzeni(const Json &d) {
  HakedisDuzeni h;
  h.tur = json::metin(json::uye(d, "tur"));
  h.turMetni = json::metinMi(json::uye(d, "tur"));
  h.iptalDahil = json::dogruMu(d, "iptalDahil");
  h.saatlikUcret = _sayiMi(json::uye(d, "saatlikUcret"));
  h.paketBasiUcret = _sayiMi(json::uye(d, "paketBasiUcret"));
  h.kmBasinaPaket = _sayiMi(json::uye(d, "kmBasinaPaket"));
  h.sifirlamaGunu = _sayiMi(json::uye(d, "sifirlamaGunu"));
  h.maas = _sayiMi(json::uye(d, "maas"));
  h.sifirlamaGunuYazisi = deger::yazi(json::uye(d, "sifirlamaGunu"));
  return h;
}

// Passes on a missing rule as nullopt, and parses otherwise; esnaf selects which of the two rules
// of the business is read.
QCoro::Task<std::optional<HakedisDuzeni>> hakedisDuzeni(QString kod, bool esnaf) {
  const std::optional<Json> d = co_await Mesai::hakedisDuzeni(std::move(kod), esnaf);
  if (!d) co_return std::nullopt;
  co_return hakedisDuzeni(*d);
}

// Builds the record anew from the chosen kind, so values that belong to another kind are not
// written even if d still holds them. For "sadecePaketBasi" only paketBasiUcret is stored beside
// tur and iptalDahil. A kind not listed here is stored without any fee.
QCoro::Task<> hakedisDuzeniKaydet(QString kod, bool esnaf, HakedisDuzeni d) {
  Json kayit = Json::object();
  kayit["tur"] = json::ss(d.tur);
  if (d.tur == QLatin1String("saatlikPaketKm")) {
    kayit["saatlikUcret"] = d.saatlikUcret.value_or(0);
    kayit["paketBasiUcret"] = d.paketBasiUcret.value_or(0);
    kayit["kmBasinaPaket"] = d.kmBasinaPaket.value_or(0);
  } else if (d.tur == QLatin1String("sadecePaketBasi")) {
    kayit["paketBasiUcret"] = d.paketBasiUcret.value_or(0);
  } else if (d.tur == QLatin1String("aylikPaketBasi")) {
    // The day is held as a double and cut to a whole number, 15.0 becoming 15. An unset day
    // becomes 1, while unset fees become 0.
    kayit["sifirlamaGunu"] = static_cast<qint64>(d.sifirlamaGunu.value_or(1));
    kayit["paketBasiUcret"] = d.paketBasiUcret.value_or(0);
    kayit["maas"] = d.maas.value_or(0);
  }
  kayit["iptalDahil"] = d.iptalDahil;
  // The two rules live side by side under the business. The path is a key of the object passed to
  // Agac::yaz, and the record is its value.
  const QString yol = QStringLiteral("firmalar/") + kod +
                      (esnaf ? QStringLiteral("/hakedisDuzeniEsnaf") : QStringLiteral("/hakedisDuzeni"));
  Json adim = Json::object();
  adim[json::ss(yol)] = std::move(kayit);
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<QList<HakedisGecmisi>> hakedisGecmisi(QString kod) {
  const Json c =
      co_await Agac::rpc(QStringLiteral("hakedis_duzeni_gecmisi_oku"), json::nesne("f", json::ss(kod)));
  QList<HakedisGecmisi> l;
  if (c.is_array())
    for (const Json &e : c) {
      if (!e.is_object()) continue;
      HakedisGecmisi g;
      g.zaman = _sayiMi(json::uye(e, "zaman"));
      // An entry whose rule is no object is still listed, with duzen unset, so its time isn't
      // lost.
      if (const Json &dz = json::uye(e, "duzen"); dz.is_object()) g.duzen = hakedisDuzeni(dz);
      l << g;
    }
  co_return l;
}

QString takvimPeriyodu(const OdemeTakvimi &t) { return json::metin(json::uye(t.harita, "periyot")); }

// Reads a day as an int and falls back to varsayilan for anything but a usable number. 15.8 gives
// 15; the text "15", a missing key and 3e9 all give the default.
int takvimGunu(const OdemeTakvimi &t, const QString &anahtar, int varsayilan) {
  const Json &v = json::uye(t.harita, json::ss(anahtar));
  if (!v.is_number()) return varsayilan;
  const double d = std::trunc(v.get<double>());
  // The check has to stand before the cast: converting a double that an int can't hold is
  // undefined behaviour in C++.
  if (!std::isfinite(d) || std::abs(d) > 1e9) return varsayilan;
  return static_cast<int>(d);
}

// An unset calendar gives the same text as a JSON null, so the result is never empty.
QString takvimMetni(const std::optional<OdemeTakvimi> &t) {
  return t ? json::qs(t->harita.dump()) : QStringLiteral("null");
}

// Gives the calendar that follows from choosing a period, or none when no period is chosen. The
// object is built anew with five keys; the day keys fall back to 1, 15 and 7, while odemeGunu
// depends on both the old and the new period. t itself is not changed.
std::optional<OdemeTakvimi> periyotlu(const std::optional<OdemeTakvimi> &t,
                                      const std::optional<QString> &periyot) {
  if (!periyot) return std::nullopt;
  const QString onceki = t ? takvimPeriyodu(*t) : QString();
  std::optional<int> p;
  // Unset both without a calendar and when odemeGunu doesn't fit an int, so the branches below
  // treat these cases alike.
  if (t) p = json::kisaTamSayiMi(json::uye(t->harita, "odemeGunu"));
  const auto g = [&](const char *k, int varsayilan) {
    return t ? takvimGunu(*t, QString::fromLatin1(k), varsayilan) : varsayilan;
  };
  Json y = Json::object();
  y["periyot"] = json::ss(*periyot);
  y["ayGunu"] = g("ayGunu", 1);
  y["bolumGunu"] = g("bolumGunu", 15);
  y["odemeGunu2"] = g("odemeGunu2", 7);
  // On a switch to "ay_iki" the old payment day is dropped for 22. If the period was "ay_iki"
  // already, the day stays as it is, and a missing one stays null and isn't filled in.
  if (*periyot == QLatin1String("ay_iki")) {
    if (onceki != QLatin1String("ay_iki"))
      y["odemeGunu"] = 22;
    else
      y["odemeGunu"] = p ? Json(*p) : Json();
  } else if (*periyot == QLatin1String("aylik")) {
    // A day that was set is kept whatever its size, so 22 from "ay_iki" stays 22 here; only a
    // missing one becomes 5.
    y["odemeGunu"] = p.value_or(5);
  } else {
    // The other periods keep a day only up to 7. Coming from a monthly calendar, 3 stays 3 while
    // 22 becomes 5.
    y["odemeGunu"] = p && *p <= 7 ? *p : 5;
  }
  return OdemeTakvimi{std::move(y)};
}

// Changes one day in a copy, and starts from a default calendar when there is none. The value is
// stored as given, without a range check.
OdemeTakvimi gunlu(const std::optional<OdemeTakvimi> &t, const QString &anahtar, int gun) {
  OdemeTakvimi y = t.value_or(OdemeTakvimi{});
  y.harita[json::ss(anahtar)] = gun;
  return y;
}

// Returns the whole answer, with one member per kind; an answer that is no object becomes an empty
// one, so callers can look up a kind without testing first.
QCoro::Task<Json> odemeTakvimleri(QString sahip) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  const Json c = co_await Agac::rpc(QStringLiteral("odeme_takvimi_oku"), a);
  co_return c.is_object() ? c : Json::object();
}

// Reads all calendars of the owner and picks one. A kind without an object gives nullopt, the same
// state periyotlu uses for "no period".
QCoro::Task<std::optional<OdemeTakvimi>> odemeTakvimi(QString sahip, QString tur) {
  const Json c = co_await odemeTakvimleri(std::move(sahip));
  const Json &h = json::uye(c, json::ss(tur));
  if (!h.is_object()) co_return std::nullopt;
  co_return OdemeTakvimi{h};
}

// Without a calendar the period and the payment day go out as null, but the other three days are
// still sent, as 1, 15 and 7. The keys change from the stored spelling to that of the call, ayGunu
// becoming ay_gunu.
QCoro::Task<> odemeTakvimiKaydet(QString sahip, QString tur, std::optional<OdemeTakvimi> t) {
  const auto g = [&](const char *k, int varsayilan) {
    return t ? takvimGunu(*t, QString::fromLatin1(k), varsayilan) : varsayilan;
  };
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  a["tur"] = json::ss(tur);
  a["periyot"] = t ? json::uye(t->harita, "periyot") : Json();
  // Sent raw and not through takvimGunu, so the null that periyotlu can leave here is passed on
  // and not replaced by a default.
  a["odeme_gunu"] = t ? json::uye(t->harita, "odemeGunu") : Json();
  a["ay_gunu"] = g("ayGunu", 1);
  a["bolum_gunu"] = g("bolumGunu", 15);
  a["odeme_gunu2"] = g("odemeGunu2", 7);
  co_await Agac::rpc(QStringLiteral("odeme_takvimi_kaydet"), std::move(a));
}

DonemTakvimi donemTakvimi(const Json &t) {
  DonemTakvimi d;
  d.periyot = json::metin(json::uye(t, "periyot"));
  d.periyotYazisi = deger::yazi(json::uye(t, "periyot"));
  d.odemeGunuYazisi = deger::yazi(json::uye(t, "odemeGunu"));
  // Keeps a missing day apart from a day of 0: null gives none, other values go through
  // muhasebe::nd.
  auto gun = [&](const char *k) -> std::optional<double> {
    const Json &v = json::uye(t, k);
    if (v.is_null()) return std::nullopt;
    return muhasebe::nd(v);
  };
  auto yazi = [&](const char *k) -> std::optional<QString> {
    const Json &v = json::uye(t, k);
    if (v.is_null()) return std::nullopt;
    return deger::yazi(v);
  };
  d.ayGunu = gun("ayGunu");
  d.bolumGunu = gun("bolumGunu");
  d.odemeGunu = gun("odemeGunu");
  d.odemeGunu2 = gun("odemeGunu2");
  d.bolumGunuYazisi = yazi("bolumGunu");
  d.odemeGunu2Yazisi = yazi("odemeGunu2");
  return d;
}

QCoro::Task<QHash<QString, DonemTakvimi>> donemTakvimleri(QString sahip) {
  const Json c = co_await odemeTakvimleri(std::move(sahip));
  QHash<QString, DonemTakvimi> h;
  // Only these two kinds are looked up, and one without an object gets no entry. Callers must
  // therefore test for the key, as an operator[] on the hash would give a default calendar.
  for (const char *tur : {"sigortali", "esnaf"})
    if (const Json &t = json::uye(c, tur); t.is_object()) h.insert(QString::fromLatin1(tur), donemTakvimi(t));
  co_return h;
}

// Also called for a person without a document, since donemKisisi passes on whatever stands under
// "belge". Several fields exist as number and as text: the text is unset when the value is
// missing, which the number alone can't show.
DonemBelgesi donemBelgesi(const Json &b) {
  DonemBelgesi x;
  x.istek = muhasebe::nd(json::uye(b, "istek"));
  x.odendi = muhasebe::nd(json::uye(b, "odendi"));
  // Left unset when null, so that a missing onay is not taken for a number.
  if (const Json &o = json::uye(b, "onay"); !o.is_null()) x.onay = muhasebe::nd(o);
  x.ad = deger::yazi(json::uye(b, "ad"));
  x.yukleyen = json::metin(json::uye(b, "yukleyen"));
  x.istekNotu = deger::yazi(json::uye(b, "istekNotu"));
  x.odemeGunu = deger::yazi(json::uye(b, "odemeGunu"));
  x.kisiKarar = json::metin(json::uye(b, "kisiKarar"));
  x.redNedeni = deger::yazi(json::uye(b, "redNedeni"));
  x.istekTutarYazisi = _metinHali(json::uye(b, "istekTutar"));
  x.kdvOraniYazisi = _metinHali(json::uye(b, "kdvOrani"));
  x.firmaRedNedeni = _metinHali(json::uye(b, "firmaRedNedeni"));
  x.istekTutar = muhasebe::nd(json::uye(b, "istekTutar"));
  x.kdvOrani = muhasebe::nd(json::uye(b, "kdvOrani"));
  return x;
}

DonemKisisi donemKisisi(const Json &k) {
  DonemKisisi d;
  // The raw kind and key are what _donemAnahtari sends back. Using the text forms there would turn
  // a numeric key such as 12 into "12".
  d.turHam = json::uye(k, "tur");
  d.kisiHam = json::uye(k, "kisi");
  d.tur = deger::yazi(d.turHam);
  d.kisi = deger::yazi(d.kisiHam);
  d.ad = deger::yazi(json::uye(k, "ad"));
  d.meslek = deger::yazi(json::uye(k, "meslek"));
  d.hakedis = muhasebe::nd(json::uye(k, "hakedis"));
  d.hesapli = json::dogruMu(k, "hesapli");
  d.esnaf = json::dogruMu(k, "esnaf");
  d.belge = donemBelgesi(json::uye(k, "belge"));
  return d;
}

namespace {
// The person of a period's write: the owner, the person's kind and key.
Json _donemAnahtari(const QString &sahip, const DonemKisisi &k, const QString &ilk) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  a["kisi_tur"] = k.turHam;
  a["kisi"] = k.kisiHam;
  a["ilk"] = json::ss(ilk);
  return a;
}
}  // namespace

QCoro::Task<QList<DonemKisisi>> donemListesi(QString sahip, QString ilk, QString son, bool esnaf) {
  Json arg = Json::object();
  arg["sahip"] = json::ss(sahip);
  arg["ilk"] = json::ss(ilk);
  arg["son"] = json::ss(son);
  const Json c = co_await Agac::rpc(QStringLiteral("hakedis_donem_listesi"), std::move(arg));
  QList<DonemKisisi> l;
  // Two filters apply: people whose hakedis is null are left out, and only those whose esnaf flag
  // equals the argument stay. One call thus serves one of the two groups, and showing both takes
  // two calls.
  for (const Json &k : json::liste(json::uye(c, "kisiler")))
    if (k.is_object() && !json::uye(k, "hakedis").is_null() && json::dogruMu(k, "esnaf") == esnaf)
      l << donemKisisi(k);
  co_return l;
}

// Adds the end of the period and the amount to the shared key. The amount is the caller's; the
// hakedis held in kisi is not sent, so the two may differ.
QCoro::Task<> hakedisOdemeOnayla(QString sahip, DonemKisisi kisi, QString ilk, QString son, double tutar) {
  Json a = _donemAnahtari(sahip, kisi, ilk);
  a["son"] = json::ss(son);
  a["tutar"] = tutar;
  co_await Agac::rpc(QStringLiteral("hakedis_odeme_onayla"), std::move(a));
}

// The file goes along as base64 text with its name and media type, as in kisiFaturasiEkle, but is
// filed under person and period and not under an id.
QCoro::Task<> hakedisBelgesiEkle(QString sahip, DonemKisisi kisi, QString ilk, QString son, QString ad,
                                 QString medya, QByteArray bayt) {
  Json a = _donemAnahtari(sahip, kisi, ilk);
  a["son"] = json::ss(son);
  a["ad"] = json::ss(ad);
  a["medya"] = json::ss(medya);
  a["veri"] = bayt.toBase64().toStdString();
  co_await Agac::rpc(QStringLiteral("hakedis_belgesi_ekle"), std::move(a));
}

// Owner, person and first day are enough to find the document; the end of the period isn't sent.
// The content is handed on as the text received.
QCoro::Task<std::optional<FaturaDosyasi>> hakedisBelgesi(QString sahip, DonemKisisi kisi, QString ilk) {
  const Json c = co_await Agac::rpc(QStringLiteral("hakedis_belgesi"), _donemAnahtari(sahip, kisi, ilk));
  if (!c.is_object()) co_return std::nullopt;
  co_return FaturaDosyasi{deger::yazi(json::uye(c, "ad")), json::metin(json::uye(c, "veri"))};
}

// Amount and VAT rate are always sent, the note only as null when unset. Amount and rate are
// passed separately, and nothing is computed from them here.
QCoro::Task<> faturaIste(QString sahip, DonemKisisi kisi, QString ilk, QString son, double tutar,
                         double kdvOrani, std::optional<QString> notu) {
  Json a = _donemAnahtari(sahip, kisi, ilk);
  a["son"] = json::ss(son);
  a["tutar"] = tutar;
  a["kdv_orani"] = kdvOrani;
  a["notu"] = _yaDaBos(notu);
  co_await Agac::rpc(QStringLiteral("hakedis_fatura_iste"), std::move(a));
}

// An unset day goes out as null, so approving without a payment day stays possible. Like
// faturaGeriCevir and faturaOdendi, it names the period by its first day alone.
QCoro::Task<> faturaOnayla(QString sahip, DonemKisisi kisi, QString ilk, std::optional<QString> odemeGunu) {
  Json a = _donemAnahtari(sahip, kisi, ilk);
  a["odeme_gunu"] = _yaDaBos(odemeGunu);
  co_await Agac::rpc(QStringLiteral("hakedis_fatura_onayla"), std::move(a));
}

QCoro::Task<> faturaGeriCevir(QString sahip, DonemKisisi kisi, QString ilk, QString neden) {
  Json a = _donemAnahtari(sahip, kisi, ilk);
  a["neden"] = json::ss(neden);
  co_await Agac::rpc(QStringLiteral("hakedis_fatura_geri_cevir"), std::move(a));
}

QCoro::Task<> faturaOdendi(QString sahip, DonemKisisi kisi, QString ilk) {
  co_await Agac::rpc(QStringLiteral("hakedis_fatura_odendi"), _donemAnahtari(sahip, kisi, ilk));
}

namespace {
// The finished reads of each business's names, kept for the run.
QHash<QString, BolumAdlari> &_bolumAdlari() {
  static QHash<QString, BolumAdlari> m;
  return m;
}
}  // namespace

QCoro::Task<BolumAdlari> bolumAdlari(QString kod) {
  // Returns a copy, so the caller's value stays valid when the table grows or is emptied later.
  if (const auto it = _bolumAdlari().constFind(kod); it != _bolumAdlari().constEnd()) co_return *it;
  // The shift planner's read (one per business, shared while it runs; a
  // failure gives null) laid over the defaults, then kept.
  const Json c = co_await MesaiPlaniVerisi::bolumAdlari(kod);
  // Starts from the default names and replaces only those that were sent with content, so one
  // section can be renamed while the other keeps its default.
  BolumAdlari a;
  if (const auto m = deger::doluYazi(json::uye(c, "salon"))) a.salon = *m;
  if (const auto m = deger::doluYazi(json::uye(c, "mutfak"))) a.mutfak = *m;
  // The table must be looked up again, because another call may have finished during the await.
  // The names stored first then win, and all callers get the same ones.
  if (const auto it = _bolumAdlari().constFind(kod); it != _bolumAdlari().constEnd()) co_return *it;
  _bolumAdlari().insert(kod, a);
  co_return a;
}

void bolumAdlariniUnut() { _bolumAdlari().clear(); }

// Reads the people of a period with their shifts nested inside. Entries that are no objects are
// skipped at the outer level; the numbers of each person are taken as sent and not summed from the
// shifts.
QCoro::Task<QList<CalisanKaydi>> calisanGecmisi(QString kod, QString ilk, QString son, QString bolum) {
  const Json c =
      co_await vardiya_gecmisi::oku(std::move(kod), std::move(ilk), std::move(son), std::move(bolum));
  QList<CalisanKaydi> l;
  for (const Json &e : json::liste(c)) {
    if (!e.is_object()) continue;
    CalisanKaydi k;
    k.id = json::tamSayi(json::uye(e, "id"), 0, json::Metinden::Evet);
    k.tur = deger::yazi(json::uye(e, "tur"));
    k.adSoyad = deger::yazi(json::uye(e, "adSoyad"));
    k.no = deger::yazi(json::uye(e, "no"));
    // "mesai" is stored as text and as number, both from the same value.
    k.mesaiYazisi = deger::yazi(json::uye(e, "mesai"));
    k.mesai = muhasebe::nd(json::uye(e, "mesai"));
    k.dk = muhasebe::nd(json::uye(e, "dk"));
    k.hakedis = muhasebe::nd(json::uye(e, "hakedis"));
    k.gec = muhasebe::nd(json::uye(e, "gec"));
    k.ekDk = muhasebe::nd(json::uye(e, "ekDk"));
    k.gecDk = muhasebe::nd(json::uye(e, "gecDk"));
    k.ucret = muhasebe::nd(json::uye(e, "ucret"));
    k.saatlik = json::metin(json::uye(e, "ucretTuru")) == QLatin1String("saatlik");
    for (const Json &m : json::liste(json::uye(e, "mesailer"))) {
      GecmisMesaisi g;
      g.baslangic = json::msMi(muhasebe::n(json::uye(m, "baslangic"))).value_or(0);
      // bitis stays unset only when it was sent as null or not at all. A value that is there but
      // gives no time becomes 0, so "no end" and "unreadable end" remain different.
      if (const Json &b = json::uye(m, "bitis"); !b.is_null())
        g.bitis = json::msMi(muhasebe::n(b)).value_or(0);
      g.dk = muhasebe::nd(json::uye(m, "dk"));
      g.gecDk = muhasebe::nd(json::uye(m, "gecDk"));
      g.ekDk = muhasebe::nd(json::uye(m, "ekDk"));
      k.mesailer << g;
    }
    l << k;
  }
  co_return l;
}

// Prepares a payment to a person through the same save as expenses. The person is named by the raw
// kind and key taken from the summary, so they go back in the type they came in. Date, category
// and supplier are null, and an unset note, document number or VAT becomes null as well.
Islem kisiOdemesi(QString tur, const OzetKisisi &kisi, double tutar, std::optional<QString> notu,
                  std::optional<QString> belgeNo, std::optional<double> kdv) {
  Json a = Json::object();
  a["id"] = nullptr;
  a["tur"] = json::ss(tur);
  a["kategori"] = nullptr;
  a["tutar"] = tutar;
  a["tarih"] = nullptr;
  a["kisi_tur"] = kisi.turHam;
  a["kisi"] = kisi.kisiHam;
  a["notu"] = _yaDaBos(notu);
  a["cari"] = nullptr;
  a["belge_no"] = _yaDaBos(belgeNo);
  a["kdv"] = _yaDaBos(kdv);
  return Islem{muhasebe_kayitlari::kaydet, std::move(a)};
}

Islem odemeSil(Json id) { return giderSil(std::move(id)); }

QCoro::Task<GunSonuRaporu> gunSonuRaporu(QString kod, QString gun, bool butun) {
  const QString ad = QStringLiteral("gun_sonu_raporu");
  Json arguman = json::nesne("f", json::ss(kod), "gun", json::ss(gun), "butun", butun);
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  // As with the tax summary, a non-object answer is parsed as an empty object, giving a report
  // without rows.
  co_return gunSonuRaporu(c.is_object() ? c : Json::object());
}

Duzeltme duzeltme(const Json &d) {
  Duzeltme x;
  x.aitAy = json::metin(json::uye(d, "aitAy"));
  x.eklenenAy = json::metin(json::uye(d, "eklenenAy"));
  x.gelir = muhasebe::nd(json::uye(d, "gelir"));
  x.gider = muhasebe::nd(json::uye(d, "gider"));
  x.personel = muhasebe::nd(json::uye(d, "personel"));
  // Stays unset when no time can be read from the value, and is not turned into 0 as in
  // muhasebeOzeti's kapali.
  x.zaman = json::msMi(json::uye(d, "zaman"));
  return x;
}

// Parses the whole summary in one pass, each part on its own: a missing part leaves its list empty
// or its optional unset and doesn't stop the rest. The totals are taken as sent and never added up
// from the rows, so rows and totals need not agree.
MuhasebeOzeti muhasebeOzeti(const Json &o) {
  MuhasebeOzeti z;
  // Set only for a JSON number; any other type leaves kapali as it was built. A number that gives
  // no time becomes 0.
  if (const Json &k = json::uye(o, "kapali"); k.is_number()) z.kapali = json::msMi(k).value_or(0);
  for (const Json &d : json::liste(json::uye(o, "duzeltmeler"))) z.duzeltmeler << duzeltme(d);
  const Json &g = json::harita(json::uye(o, "gelir"));
  z.gelirToplam = muhasebe::n(json::uye(g, "toplam"));
  z.gelirPaket = muhasebe::n(json::uye(g, "paket"));
  z.gelirMasa = muhasebe::n(json::uye(g, "masa"));
  z.gelirKasa = muhasebe::n(json::uye(g, "kasa"));
  z.gelirKuryeUcreti = muhasebe::n(json::uye(g, "kuryeUcreti"));
  z.gelirAdet = yazildigi(json::uye(g, "adet"));
  // The day is kept as written and once more as plain text, since the two readers treat a missing
  // or non-text value differently.
  for (const Json &x : json::liste(json::uye(g, "gunler")))
    z.gelirGunleri << GelirGunu{yazildigi(json::uye(x, "gun")), muhasebe::n(json::uye(x, "paket")),
                                muhasebe::n(json::uye(x, "masa")), json::metin(json::uye(x, "gun"))};
  for (const Json &x : json::liste(json::uye(g, "odemeTurleri")))
    z.odemeTurleri << OdemeTuru{yazildigi(json::uye(x, "tur")), yazildigi(json::uye(x, "adet")),
                                muhasebe::n(json::uye(x, "tutar")), deger::yazi(json::uye(x, "tur"))};
  z.giderToplam = muhasebe::n(json::uye(o, "giderToplam"));
  z.personelToplam = muhasebe::n(json::uye(o, "personelToplam"));
  z.odenenToplam = muhasebe::n(json::uye(o, "odenenToplam"));
  z.kdvToplam = muhasebe::n(json::uye(o, "kdvToplam"));
  z.firmaKuryeGideri = muhasebe::n(json::uye(o, "firmaKuryeGideri"));
  for (const Json &x : json::liste(json::uye(o, "giderler"))) {
    // Inside this loop g is the expense and hides the income object g from above, so income fields
    // can't be read here.
    OzetGideri g;
    g.id = json::uye(x, "id");
    g.kategori = yazildigi(json::uye(x, "kategori"));
    g.kategoriMetni = json::metinMi(json::uye(x, "kategori"));
    g.tarih = yazildigi(json::uye(x, "tarih"));
    g.cari = yazildigi(json::uye(x, "cari"));
    g.belgeNo = yazildigi(json::uye(x, "belgeNo"));
    g.notu = yazildigi(json::uye(x, "notu"));
    g.tarihMetni = json::metin(json::uye(x, "tarih"));
    g.cariMetni = _metinHali(json::uye(x, "cari"));
    g.belgeNoMetni = _metinHali(json::uye(x, "belgeNo"));
    g.notuMetni = _metinHali(json::uye(x, "notu"));
    g.tutar = muhasebe::n(json::uye(x, "tutar"));
    // Unset means no VAT was sent with the expense, which differs from a VAT of 0.
    if (const Json &k = json::uye(x, "kdv"); !k.is_null()) g.kdv = muhasebe::n(k);
    z.giderler << g;
  }
  for (const Json &x : json::liste(json::uye(o, "personel"))) z.personel << ozetKisisi(x);
  for (const Json &x : json::liste(json::uye(o, "cariler"))) {
    OzetCarisi c;
    c.id = json::tamSayiMi(json::uye(x, "id"), json::Metinden::Evet);
    c.ad = yazildigi(json::uye(x, "ad"));
    c.tur = yazildigi(json::uye(x, "tur"));
    c.vergiNo = yazildigi(json::uye(x, "vergiNo"));
    c.telefon = yazildigi(json::uye(x, "telefon"));
    c.adYazisi = deger::yazi(json::uye(x, "ad"));
    c.vergiNoMetni = _metinHali(json::uye(x, "vergiNo"));
    c.telefonMetni = _metinHali(json::uye(x, "telefon"));
    c.donemGider = muhasebe::n(json::uye(x, "donemGider"));
    c.borc = muhasebe::n(json::uye(x, "borc"));
    c.odenen = muhasebe::n(json::uye(x, "odenen"));
    // Entries of "hareketler" are told apart by one test: "gider" counts as a purchase, and every
    // other kind leaves alim false.
    for (const Json &h : json::liste(json::uye(x, "hareketler"))) {
      CariHareketi m;
      m.alim = json::metin(json::uye(h, "tur")) == QLatin1String("gider");
      m.tarih = json::metin(json::uye(h, "tarih"));
      m.kategori = _metinHali(json::uye(h, "kategori"));
      m.belgeNo = _metinHali(json::uye(h, "belgeNo"));
      m.notu = _metinHali(json::uye(h, "notu"));
      m.tutar = muhasebe::nd(json::uye(h, "tutar"));
      c.hareketler << m;
    }
    z.cariler << c;
  }
  // Unset unless an object was sent, so the caller can tell "no courier payments part" from one
  // whose amounts are all 0.
  if (const Json &ko = json::uye(o, "kuryeOdemeleri"); ko.is_object()) {
    KuryeOdemeleri k;
    k.sigortali = muhasebe::nd(json::uye(ko, "sigortali"));
    k.sabitEsnaf = muhasebe::nd(json::uye(ko, "sabitEsnaf"));
    k.faturaBekleyen = muhasebe::nd(json::uye(ko, "faturaBekleyen"));
    k.calisan = muhasebe::nd(json::uye(ko, "calisan"));
    k.firmalara = muhasebe::nd(json::uye(ko, "firmalara"));
    k.firmalardan = muhasebe::nd(json::uye(ko, "firmalardan"));
    k.eldeNakit = muhasebe::nd(json::uye(ko, "eldeNakit"));
    for (const Json &f : json::liste(json::uye(ko, "firmaDokumu")))
      k.firmaDokumu << FirmaKalani{json::metinMi(json::uye(f, "firmaAd")), json::metin(json::uye(f, "yon")),
                                   muhasebe::nd(json::uye(f, "kalan"))};
    z.kuryeOdemeleri = std::move(k);
  }
  // Both lists have the same entry shape, so one loop reads them and picks the target by key. The
  // string_view makes that a comparison of the text; two char pointers would be compared by
  // address.
  for (const char *k : {"ilanFirmalari", "ilanGelirleri"})
    for (const Json &e : json::liste(json::uye(o, k)))
      (k == std::string_view("ilanFirmalari") ? z.ilanFirmalari : z.ilanGelirleri)
          << IlanKalemi{json::metinMi(json::uye(e, "ad")), deger::yazi(json::uye(e, "paket")),
                        muhasebe::nd(json::uye(e, "tutar")), muhasebe::nd(json::uye(e, "odenen"))};
  for (const Json &e : json::liste(json::uye(o, "odemeler"))) z.odemeler << personelOdemesi(e);
  for (const Json &e : json::liste(json::uye(o, "alacaklar")))
    z.alacaklar << Alacak{deger::yazi(json::uye(e, "firma")), deger::yazi(json::uye(e, "ad"))};
  return z;
}

// Many fields are read two or three times: as written, as text and as a number. The raw kind and
// key go into kisiOdemesi, so they must stay untouched.
OzetKisisi ozetKisisi(const Json &x) {
  OzetKisisi p;
  p.ad = yazildigi(json::uye(x, "ad"));
  p.tur = yazildigi(json::uye(x, "tur"));
  p.sifat = yazildigi(json::uye(x, "sifat"));
  p.meslek = yazildigi(json::uye(x, "meslek"));
  p.mesaiDk = yazildigi(json::uye(x, "mesaiDk"));
  p.ekDk = yazildigi(json::uye(x, "ekDk"));
  p.paket = yazildigi(json::uye(x, "paket"));
  // hakedis can be unset, whereas odenen is always filled. A person without calculated pay is thus
  // not shown as having earned 0.
  if (const Json &h = json::uye(x, "hakedis"); !h.is_null()) p.hakedis = muhasebe::n(h);
  p.odenen = muhasebe::n(json::uye(x, "odenen"));
  p.turHam = json::uye(x, "tur");
  p.kisiHam = json::uye(x, "kisi");
  p.turYazisi = deger::yazi(p.turHam);
  p.kisiYazisi = deger::yazi(p.kisiHam);
  p.sifatYazisi = deger::yazi(json::uye(x, "sifat"));
  p.adYazisi = deger::yazi(json::uye(x, "ad"));
  p.meslekYazisi = deger::yazi(json::uye(x, "meslek"));
  p.calisma = json::metin(json::uye(x, "calisma"));
  p.bolum = json::metin(json::uye(x, "bolum"));
  p.kaynakAd = _metinHali(json::uye(x, "kaynakAd"));
  p.paketMetni = _metinHali(json::uye(x, "paket"));
  p.esnaf = json::dogruMu(x, "esnaf");
  p.mesaiDakika = muhasebe::nd(json::uye(x, "mesaiDk"));
  p.ekDakika = muhasebe::nd(json::uye(x, "ekDk"));
  p.eldeNakit = muhasebe::nd(json::uye(x, "eldeNakit"));
  p.faturalanan = muhasebe::nd(json::uye(x, "faturalanan"));
  p.evrak = muhasebe::nd(json::uye(x, "evrak"));
  return p;
}

PersonelOdemesi personelOdemesi(const Json &e) {
  PersonelOdemesi p;
  // Raw, so it can be given to odemeSil as it is.
  p.id = json::uye(e, "id");
  p.tur = json::metin(json::uye(e, "tur"));
  p.kisiTur = deger::yazi(json::uye(e, "kisiTur"));
  p.kisi = deger::yazi(json::uye(e, "kisi"));
  p.tarih = json::metin(json::uye(e, "tarih"));
  p.tutar = muhasebe::nd(json::uye(e, "tutar"));
  p.belgeNo = _metinHali(json::uye(e, "belgeNo"));
  p.notu = _metinHali(json::uye(e, "notu"));
  return p;
}

// Asks for the span from ilk to son and parses the answer; anything but an object counts as an
// empty summary, while a failed call throws.
QCoro::Task<MuhasebeOzeti> muhasebeOzeti(QString kod, QString ilk, QString son) {
  const QString ad = QStringLiteral("muhasebe_ozeti");
  Json arguman = json::nesne("f", json::ss(kod), "ilk", json::ss(ilk), "son", json::ss(son));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  co_return muhasebeOzeti(c.is_object() ? c : Json::object());
}

IsletmeProfili isletmeProfili(const Json &p) {
  return IsletmeProfili{json::metinMi(json::uye(p, "profil")), json::yanlisMi(json::uye(p, "kurye"))};
}

// nullopt means that no profile came back, and is kept apart from a profile whose fields are
// missing.
QCoro::Task<std::optional<IsletmeProfili>> isletmeProfili(QString kod) {
  const std::optional<Json> p = co_await stok_ortak::isletmeProfili(std::move(kod));
  if (!p) co_return std::nullopt;
  co_return isletmeProfili(*p);
}

// Parses the cost list and sorts it by oran from low to high. Entries that are no objects are
// dropped first, so the sort sees complete rows only.
QList<UrunMaliyeti> maliyetSirasi(const Json &cevap) {
  QList<UrunMaliyeti> l;
  // Keeps null as unset, so a product without price, profit or ratio isn't taken for one where
  // they are 0.
  auto secimli = [](const Json &d) -> std::optional<Json> {
    if (d.is_null()) return std::nullopt;
    return muhasebe::n(d);
  };
  for (const Json &e : json::liste(cevap)) {
    if (!e.is_object()) continue;
    UrunMaliyeti u;
    u.ad = deger::yazi(json::uye(e, "ad"));
    u.fiyat = secimli(json::uye(e, "fiyat"));
    u.kar = secimli(json::uye(e, "kar"));
    u.oran = secimli(json::uye(e, "oran"));
    u.maliyet = muhasebe::n(json::uye(e, "maliyet"));
    u.eksik = json::dogruMu(e, "eksik");
    l << u;
  }
  // An unset ratio sorts as 999 and so comes after the ratios below that: 40, unset, 25 becomes
  // 25, 40, unset. The 999 is used for comparing only and never stored.
  auto oran = [](const UrunMaliyeti &m) { return m.oran ? muhasebe::nd(*m.oran) : 999.0; };
  // The stable sort keeps rows with equal ratios, among them all those without one, in the order
  // the server sent.
  std::stable_sort(l.begin(), l.end(),
                   [&](const UrunMaliyeti &a, const UrunMaliyeti &b) { return oran(a) < oran(b); });
  return l;
}

QCoro::Task<QList<UrunMaliyeti>> maliyetler(QString kod) {
  const Json c = co_await urunler_sayfasi::islem::maliyetler(std::move(kod));
  co_return maliyetSirasi(c);
}

}  // namespace muhasebe_arka

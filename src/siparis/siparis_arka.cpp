/*
 * Translates between the JSON of the order calls and the structs that the register, kitchen and
 * order windows work with. A call builds its request, awaits the service or the offline queue, and
 * passes the answer to a plain reader that holds no state. Many readers put a default or nothing
 * in place of a missing value, while the product and form line readers throw and leave the
 * decision to their caller. Kitchen and window actions are first described as values, then sent by
 * `mutfakCagir` and `pencereIslemi`. The cart is the one thing kept here between calls, in the
 * preferences under a key for each business.
 */
#include "siparis/siparis_arka.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/json_haritalari.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/gunun_siparisleri.h"
#include "veri/isletme_kayitlari.h"
#include "veri/siparis_islemleri.h"
#include "veri/urunler.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace siparis_arka {

// Rows that are not objects are skipped, so one odd row does not cost the rest of the list.
QCoro::Task<QList<OgrenilenIfade>> ogrenilenler(QString kod) {
  Json arguman = Json{{"f", json::ss(kod)}};
  const Json cevap = co_await Agac::rpc(QStringLiteral("siparis_ogrenmelerim"), std::move(arguman));
  QList<OgrenilenIfade> l;
  for (const Json &b : json::liste(cevap))
    if (b.is_object()) l << OgrenilenIfade{deger::yazi(b, "ifade"), deger::yazi(b, "urun")};
  co_return l;
}

QCoro::Task<> ogrenileniSil(QString kod, QString ifade) {
  Json arguman = Json{{"f", json::ss(kod)}, {"ifade", json::ss(ifade)}};
  co_await Agac::rpc(QStringLiteral("siparis_ogrenmesi_sil"), std::move(arguman));
}

// The id stays in its JSON form, number or text, because `odemeSekliYaz` sends it back as it came.
// An unreadable total becomes 0 and cannot be told from a real 0 afterwards; `siparisToplami`
// keeps the two apart.
PaketOdemesi paketOdemesi(const Json &siparis) {
  PaketOdemesi p;
  p.id = json::uye(siparis, "id");
  p.odeme = json::metin(json::uye(siparis, "odeme"));
  p.toplam = json::gercekMi(json::uye(siparis, "toplam")).value_or(0);
  return p;
}

QCoro::Task<> odemeSekliYaz(QString kod, Json siparisId, QString sekil) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  istek["sekil"] = json::ss(sekil);
  co_await Agac::rpc(QStringLiteral("siparis_odeme_sekli"), istek);
}

// Adds an order written as free text and returns the new id as JSON.
QCoro::Task<Json> serbestSiparisEkle(QString kod, SerbestSiparis s) {
  Json musteri = Json::object();
  musteri["ad"] = json::ss(s.ad);
  musteri["telefon"] = json::ss(s.telefon);
  // A pickup order sends an empty address even if the form still holds one. The `gelal` key is
  // added just for pickup and is otherwise left out, not sent as false.
  musteri["adres"] = s.gelal ? std::string() : json::ss(s.adres);
  musteri["not"] = json::ss(s.not_);
  if (s.gelal) musteri["gelal"] = true;
  Json arg = {{"f", json::ss(kod)},
              {"kaynak", json::ss(s.kaynak)},
              {"musteri", musteri},
              {"metin", json::ss(s.metin)},
              {"odeme", json::ss(s.odeme)}};
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_ekle"), std::move(arg));
  co_return json::uye(c, "id");
}

// Gives an empty object when the answer carries no order, so a caller can look up members without
// testing for null first.
Json kaydedilenSiparis(const Json &cevap) {
  const Json &sip = json::uye(cevap, "siparis");
  return sip.is_object() ? sip : Json::object();
}

// Nothing means that the answer names no payment error. A text goes through `kodunuAt` before it
// is shown, and a value of another type is shown in its text form. `girisOdemeHatasi` reads the
// same key without that step.
std::optional<QString> odemeHatasi(const Json &cevap) {
  const Json &oh = json::uye(cevap, "odemeHatasi");
  if (oh.is_null()) return std::nullopt;
  return oh.is_string() ? paketler::kodunuAt(json::metin(oh)) : deger::metinHali(oh);
}

// Shapes a queued entry like a saved order, so that lists can show it before it is sent. It has no
// lines: the whole amount is an extra charge, so `toplam` and `ekUcret` carry the same value. The
// id is the queue number as text, and `cevrimdisi` marks the record.
Json cevrimdisiNumKaydi(const Json &kuyrukta, const Json &tutar) {
  Json kayit = Json::object();
  kayit["id"] = json::ss(cevrimdisi_kuyruk::kuyrukNo(kuyrukta));
  kayit["cevrimdisi"] = true;
  kayit["zaman"] = json::uye(kuyrukta, "zaman");
  kayit["kaynak"] = "elle";
  kayit["toplam"] = tutar;
  kayit["ekUcret"] = tutar;
  kayit["kalemler"] = Json::array();
  return kayit;
}

// The order comes by reference, so its id is copied into the request before the first wait.
// Nothing may read `siparis` after that, as the caller's object can be gone.
QCoro::Task<> teslimEdildi(QString kod, const Json &siparis) {
  Json teslim = Json::object();
  teslim["f"] = json::ss(kod);
  teslim["siparis"] = json::uye(siparis, "id");
  co_await siparis_islemleri::teslimEdildi(std::move(teslim));
}

qint64 siparisKimligi(const Json &siparis) { return json::tamSayi(json::uye(siparis, "id")); }

// The products and the total are optional, and when unset their keys are left out and not sent as
// null. The package dialog sets them just for a package without an order; with one, the order's
// own lines are edited instead.
QCoro::Task<> havuzPaketiDuzenle(QString kod, QString havuz, PaketDuzeni d) {
  Json g = Json::object();
  g["musteriAdi"] = json::ss(d.musteriAdi);
  g["telefon"] = json::ss(d.telefon);
  g["adres"] = json::ss(d.adres);
  g["aciklama"] = json::ss(d.aciklama);
  g["odemeTuru"] = json::ss(d.odemeTuru);
  if (d.urunler) g["urunler"] = json::ss(*d.urunler);
  if (d.genelToplam) g["genelToplam"] = *d.genelToplam;
  Json p = Json::object();
  p["f"] = json::ss(kod);
  p["havuz"] = json::ss(havuz);
  p["d"] = g;
  co_await Agac::rpc(QStringLiteral("havuz_paketi_duzenle"), p);
}

// The id is read twice: `id` is nothing when it is no whole number, `tusNo` is a plain number in
// any case. An area that is null leaves `alan` unset, which differs from an empty name.
MasaOzeti masaOzeti(const Json &masa) {
  MasaOzeti m;
  const Json &id = json::uye(masa, "id");
  m.id = json::tamSayiMi(id);
  m.tusNo = json::kirpikTamSayi(id);
  m.ad = deger::metinHali(json::uye(masa, "ad"));
  const Json &alan = json::uye(masa, "alan");
  if (!alan.is_null()) m.alan = deger::metinHali(alan);
  m.toplam = json::gercekMi(json::uye(masa, "toplam")).value_or(0);
  return m;
}

// The same name is kept in several forms because its readers ask different things: `ad` is set
// when the key exists at all, `doluAd` when it holds something, and `adMetni` is a plain text in
// either case. `adres` and `adresMetni` differ in the same way.
MusteriOzeti musteriOzeti(const Json &musteri) {
  MusteriOzeti m;
  m.notu = deger::metinHali(json::uye(musteri, "notu"));
  m.telefon = deger::metinHali(json::uye(musteri, "telefon"));
  // The phone stands in for a missing name, so it has to be read before this line.
  m.gorunenAd = deger::doluYazi(json::uye(musteri, "ad")).value_or(m.telefon);
  if (musteri.is_object() && musteri.contains("ad")) m.ad = deger::metinHali(musteri["ad"]);
  if (musteri.is_object() && musteri.contains("adres")) m.adres = deger::metinHali(musteri["adres"]);
  m.doluAd = deger::doluYazi(json::uye(musteri, "ad"));
  m.adMetni = deger::metinHali(json::uye(musteri, "ad"));
  m.adresMetni = deger::metinHali(json::uye(musteri, "adres"));
  m.bagli = json::dogruMu(musteri, "bagli");
  // The count is kept as a number and as the text to show. If it is no number, both stay as they
  // were and no count is claimed.
  if (const Json &sayi = json::uye(musteri, "sayi"); sayi.is_number()) {
    m.siparisSayisi = sayi.get<double>();
    m.siparisSayisiMetni = deger::metinHali(sayi);
  }
  m.son = json::msMi(json::uye(musteri, "son"));
  return m;
}

QCoro::Task<> musteriSil(QString kod, QString tel) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["tel"] = json::ss(tel);
  co_await Agac::rpc(QStringLiteral("musteri_sil"), std::move(istek));
}

// `kayitli` tells whether the answer had a line for the barcode. Without one the other members
// hold no product, so look at `kayitli` first.
BarkodKalemi barkodKalemi(const Json &cevap) {
  BarkodKalemi b;
  const Json &kalem = json::uye(cevap, "kalem");
  b.kayitli = kalem.is_object();
  const Json &urunId = json::uye(kalem, "urunId");
  if (urunId.is_number()) b.urunId = json::kirpikTamSayi(urunId);
  b.ad = deger::metinHali(json::uye(kalem, "ad"));
  return b;
}

// Sums up an incoming order as its source, its time and a phrase for the decision. A rejection
// returns early and adds the note if there is one, as in "reddedildi: adres uzak".
GelenSiparis gelenSiparis(const Json &s) {
  GelenSiparis g;
  g.kaynak = deger::metinHali(json::uye(s, "kaynak"));
  const QString durum = json::metin(json::uye(s, "durum"));
  g.bekliyor = durum == QLatin1String("bekliyor");
  g.zaman = siparis_metinleri::tarihSaat(json::uye(s, "zaman"));
  if (durum == QLatin1String("reddedildi")) {
    const QString n = deger::yazi(s, "redNotu");
    g.karar = n.isEmpty() ? QStringLiteral("reddedildi") : QStringLiteral("reddedildi: ") + n;
    return g;
  }
  // Whatever is not one of the three known deciders ends as "pakette". That includes an order
  // still waiting, so `bekliyor` has to be looked at before this phrase is shown.
  const QString k = json::metin(json::uye(s, "karar"));
  if (k == QLatin1String("yonetici"))
    g.karar = QStringLiteral("onaylandı");
  else if (k == QLatin1String("yz"))
    g.karar = QStringLiteral("yapay zekâ pakete ekledi");
  else if (k == QLatin1String("otomatik"))
    g.karar = QStringLiteral("otomatik pakete eklendi");
  else
    g.karar = QStringLiteral("pakette");
  return g;
}

// Nothing means the main device, which has no switches of its own. An object holds the switches,
// and an empty one leaves each feature at its default in `mutfakOzelligiAcik`.
std::optional<Json> mutfakOzellikleri(const Json &yetki) {
  // Rights that could not be read open nothing: the device is not taken
  // for the main device.
  if (!yetki.is_object()) {
    // Each feature is written out as false. An empty object would not do, because
    // `mutfakOzelligiAcik` treats a missing switch as open unless the feature is closed by
    // default.
    Json kapali = Json::object();
    for (const auto &o : cihaz_yetkisi::ozellikler(QStringLiteral("mutfak"))) kapali[json::ss(o.k)] = false;
    return kapali;
  }
  if (json::dogruMu(yetki, "ana")) return std::nullopt;
  const Json &oz = json::uye(yetki, "ozellikler");
  return oz.is_object() ? oz : Json::object();
}

QString platformu(const Json &siparis) { return deger::metinHali(json::uye(siparis, "platform")); }

QCoro::Task<bool> otomatikHavuz(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_otomatik_havuz_durumu"), std::move(a));
  co_return json::dogruMu(c);
}

// Returns the state that the service answers with, not the one asked for, so the caller should
// show the result and not its own `acik`.
QCoro::Task<bool> otomatikHavuzAyarla(QString kod, bool acik) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["acik"] = acik;
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_otomatik_havuz_ayarla"), std::move(a));
  co_return json::dogruMu(c);
}

// Cuts a table down to what the register shows and lifts the bill's total up to the table itself.
// Missing keys stay missing: `masaDolu` takes a number at `toplam` as the sign of an occupied
// table, so a made up 0 would make free tables look taken.
Json masaGirdisi(const Json &masa) {
  Json m = Json::object();
  for (const char *k : {"id", "ad", "alan"})
    if (masa.contains(k)) m[k] = masa[k];
  const Json &hesap = json::uye(masa, "hesap");
  if (hesap.is_object() && hesap.contains("toplam")) m["toplam"] = hesap["toplam"];
  return m;
}

// Nothing means that the answer could not be read, while an empty list means that there are no
// tables. Callers can so keep their old tables after a bad answer.
QCoro::Task<std::optional<QList<Json>>> kasaMasalari(QString kod) {
  const Json cevap = co_await gunun_siparisleri::masalar(std::move(kod));
  if (!cevap.is_object()) co_return std::nullopt;
  QList<Json> masalar;
  for (const Json &m : json::liste(json::uye(cevap, "masalar")))
    if (m.is_object()) masalar << masaGirdisi(m);
  co_return masalar;
}

std::optional<qint64> masaKimligi(const Json &masa) {
  return json::tamSayiMi(json::uye(masa, "id"), json::Metinden::Evet);
}

// Nothing for an answer that is no list, 0 for a list without waiting orders. The two must not be
// mixed up, or a failed read would look like an empty queue.
std::optional<int> bekleyenSayisi(const Json &siparisler) {
  if (!siparisler.is_array()) return std::nullopt;
  int n = 0;
  for (const auto &s : siparisler)
    if (s.is_object() && json::uye(s, "durum") == Json("bekliyor")) ++n;
  return n;
}

QCoro::Task<std::optional<int>> mutfakUyariSayisi(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json cevap = co_await Agac::rpc(QStringLiteral("mutfak_uyarilari"), std::move(a));
  if (!cevap.is_array()) co_return std::nullopt;
  co_return int(cevap.size());
}

// Unlike the readers that fall back to 0, this one says when the total could not be read.
std::optional<double> siparisToplami(const Json &siparis) {
  return json::gercekMi(json::uye(siparis, "toplam"));
}

// Gives a number just for an order without a table; a null `masa` counts as no table. An id stored
// as text is accepted if the whole of it is a number: " 42 " gives 42, "42a" gives nothing.
std::optional<qint64> faturaNo(const Json &siparis) {
  if (!siparis.is_object()) return std::nullopt;
  const auto masa = siparis.find("masa");
  if (masa != siparis.end() && !masa->is_null()) return std::nullopt;
  const Json &id = json::uye(siparis, "id");
  if (id.is_number()) return json::tamSayiMi(id);
  if (id.is_string()) {
    bool tamam = false;
    const qint64 n = QString::fromStdString(id.get<std::string>()).trimmed().toLongLong(&tamam);
    if (tamam) return n;
  }
  return std::nullopt;
}

// `hazir` asks whether a ready time is there, `son` what it says. An order whose ready time cannot
// be read still counts as ready, just without a time to compute with.
HazirlikZamanlari hazirlikZamanlari(const Json &s) {
  HazirlikZamanlari z;
  const QString durum = json::metin(json::uye(s, "durum"));
  z.silindi = durum == QLatin1String("iptal") || durum == QLatin1String("reddedildi");
  const Json &hazir = json::uye(s, "hazirZamani");
  z.hazir = !hazir.is_null();
  z.bas = json::msMi(json::uye(s, "hazirBas"));
  z.son = json::msMi(hazir);
  z.hedef = json::msMi(json::uye(s, "hazirHedef"));
  return z;
}

// As with the delivery call, the id is copied before the wait because `siparis` is a reference to
// the caller's object.
QCoro::Task<> hazirIsaretle(QString kod, const Json &siparis) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["siparis"] = json::uye(siparis, "id");
  a["hazir"] = true;
  co_await siparis_islemleri::hazir(std::move(a));
}

// The average is kept raw beside its text, so it can be used as a value without parsing the text
// again.
QCoro::Task<std::optional<HazirlikOnerisi>> hazirlikOnerisi(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json c = co_await Agac::rpc(QStringLiteral("hazirlik_onerisi"), std::move(a));
  if (!c.is_object()) co_return std::nullopt;
  HazirlikOnerisi o;
  o.ortalamaDegeri = json::uye(c, "ortalama");
  o.ortalama = deger::metinHali(o.ortalamaDegeri);
  o.olcum = deger::metinHali(json::uye(c, "olcum"));
  o.tabanDk = deger::metinHali(json::uye(c, "tabanDk"));
  co_return o;
}

// A reservation counts as being in the kitchen once an order id is attached to it. The pre-order
// text is trimmed, so blanks alone read as no pre-order.
RezervasyonOzeti rezervasyonOzeti(const Json &r) {
  RezervasyonOzeti o;
  o.zaman = json::msMi(json::uye(r, "zaman"));
  o.masa = deger::metinHali(json::uye(r, "masa"));
  o.ad = deger::metinHali(json::uye(r, "ad"));
  o.kisi = deger::metinHali(json::uye(r, "kisi"));
  if (const Json &t = json::uye(r, "telefon"); !t.is_null()) o.telefon = deger::metinHali(t);
  o.onSiparis = deger::metinHali(json::uye(r, "onSiparis")).trimmed();
  o.mutfakta = !json::uye(r, "siparisId").is_null();
  return o;
}

// ---------------------------------------------------------------- the payment box

OdenecekSiparis odenecekSiparis(const Json &s) {
  OdenecekSiparis o;
  o.id = json::uye(s, "id");
  o.idMetni = deger::yazi(o.id);
  o.masada = json::metin(json::uye(s, "durum")) == QLatin1String("masada");
  o.masali = !json::uye(s, "masa").is_null();
  const std::optional<double> toplam = json::gercekMi(json::uye(s, "toplam"));
  // A total that cannot be read is set to 0, and `toplamOkundu` tells it from an order that really
  // costs 0. Check the flag before taking a payment over this amount.
  o.toplam = toplam.value_or(0);
  o.toplamOkundu = toplam.has_value();
  // Each line goes into two lists in step: one with texts and numbers for the box, one with the
  // raw product id and quantity.
  for (const Json &k : json::liste(json::uye(s, "kalemler"))) {
    o.kalemler << OdemeKalemi{deger::yazi(k, "adet"), deger::yazi(k, "ad"),
                              json::gercek(json::uye(k, "fiyat")), json::gercek(json::uye(k, "adet"))};
    o.sadakatKalemleri.push_back(Json{{"urunId", json::uye(k, "urunId")}, {"adet", json::uye(k, "adet")}});
  }
  o.odeme = json::metin(json::uye(s, "odeme"));
  const Json &odendi = json::uye(s, "odendi");
  o.odendi = !odendi.is_null();
  // a whole number written as a decimal is the same time
  std::optional<qint64> ms = json::tamSayiMi(odendi);
  // The bounds come before the rounding, as `llround` has no defined result for a value that does
  // not fit. 1e16 is far below the limit of 64 bits, about 9.2e18. 1500.4 becomes 1500, while
  // infinity and negative values leave `ms` unset.
  if (!ms)
    if (const auto d = json::gercekMi(odendi); d && std::isfinite(*d) && *d > 0 && *d < 1e16)
      ms = static_cast<qint64>(std::llround(*d));
  // `odendi` can be true while `odendiAni` is unset: a mark of 0 or an unreadable one says that
  // the order is paid but not when.
  if (ms && *ms > 0) o.odendiAni = ms;
  o.telefon = deger::yazi(json::uye(s, "musteri"), "telefon");
  return o;
}

// Takes the payment through the offline queue. The result is the queue number if the payment was
// stored for later, and nothing if it was not queued. `ozet` and `tutar` go to the queue beside
// the request and are not part of it.
QCoro::Task<std::optional<QString>> odemeAl(QString kod, Json siparisId, bool masaKapat, Json odemeler,
                                            Json ekler, QString ozet, Json tutar) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  istek["masa_kapat"] = masaKapat;
  istek["odemeler"] = std::move(odemeler);
  istek["ekler"] = std::move(ekler);
  const cevrimdisi_kuyruk::KuyrukSonucu s =
      co_await cevrimdisi_kuyruk::odemeAl(std::move(istek), std::move(ozet), std::move(tutar));
  if (s.kuyrukta) co_return cevrimdisi_kuyruk::kuyrukNo(*s.kuyrukta);
  co_return std::nullopt;
}

// Uses the same procedure name as taking a payment would suggest, but sends one kind in `sekil`
// and no list of payments. `masa_kapat` is false, so that correcting the kind does not ask for the
// table to be closed. This call does not go through the offline queue, so a failed connection
// reaches the caller.
QCoro::Task<> odemeSekliDegistir(QString kod, Json siparisId, QString sekil) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  istek["sekil"] = json::ss(sekil);
  istek["masa_kapat"] = false;
  co_await Agac::rpc(QStringLiteral("siparis_odeme_al"), istek);
}

QCoro::Task<> odemeGeriAl(QString kod, Json siparisId) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  co_await Agac::rpc(QStringLiteral("siparis_odeme_geri_al"), istek);
}

// ---------------------------------------------------------------- the approval card

std::optional<qint64> OnayKalemi::urunId() const { return json::tamSayiMi(urunIdDegeri); }

// What the user typed wins over the stored quantity, and that includes an empty text: the field
// can be cleared without the old number jumping back in.
QString OnayKalemi::adetMetni() const { return yazilanAdet ? *yazilanAdet : deger::metinHali(adet); }

// A quantity that cannot be read counts as 0 here, while `adetMetni` still shows it as it is.
double OnayKalemi::adetSayisi() const { return json::gercekMi(adet).value_or(0); }

// Fills the choices and extras of a form line and leaves its product, name and quantity alone.
// Extras that are not text are skipped, where `ekstraOku` would turn them into text.
siparis_girisi::FormKalemi OnayKalemi::secimler() const {
  siparis_girisi::FormKalemi f;
  if (secim.is_object()) f.secim = secim;
  for (const Json &e : json::liste(ekstra))
    if (e.is_string()) f.ekstra << json::metin(e);
  return f;
}

// Starts a line for a product picked by hand, with a quantity of 1. The phrase it was picked for
// is stored twice, as the JSON value that goes back on approval and as the text to show.
OnayKalemi onayKalemi(const siparis_girisi::GirisUrunu &u, const std::optional<QString> &ifade) {
  OnayKalemi k;
  k.urunIdDegeri = u.id;
  k.ad = u.ad;
  k.adet = 1;
  k.fiyat = u.fiyat;
  if (ifade) {
    k.ifade = json::ss(*ifade);
    k.ifadeMetni = ifade;
  }
  return k;
}

// Reads an order for the approval card. Values that go back to the service, such as ids,
// quantities and phrases, stay JSON; the rest becomes text or numbers for the card.
OnaySiparisi onaySiparisi(const Json &s) {
  OnaySiparisi o;
  o.id = json::uye(s, "id");
  const Json &kalemler = json::liste(json::uye(s, "kalemler"));
  // The key joins the id, the mark of the AI reading and the number of lines. It changes when
  // lines are added, for example from an ending of "-3" to "-4", and when that mark changes. A
  // changed name or quantity in a line does not alter it.
  o.kimlik = deger::metinHali(o.id) + QLatin1Char('-') + deger::metinHali(json::uye(s, "yzCozdu")) +
             QLatin1Char('-') + QString::number(kalemler.size());
  // A ready record wins over the purchase kind if an order carries both marks. With neither, `tur`
  // keeps its default.
  if (json::dogruMu(s, "hazirKayit"))
    o.tur = OnaySiparisi::Tur::Hazir;
  else if (json::metin(json::uye(s, "tur")) == QLatin1String("alim"))
    o.tur = OnaySiparisi::Tur::Alim;
  o.kaynak = deger::metinHali(json::uye(s, "kaynak"));
  o.platform = deger::metinHali(json::uye(s, "platform"));
  o.alimPlatformu = deger::yazi(s, "alimPlatformu");
  o.alimAciklama = deger::yazi(s, "alimAciklama");
  o.zaman = siparis_metinleri::tarihSaat(json::uye(s, "zaman"));
  const Json &m = json::harita(json::uye(s, "musteri"));
  o.musteriAdi = deger::yazi(m, "ad");
  o.telefon = deger::yazi(m, "telefon");
  o.adres = deger::yazi(m, "adres");
  if (const Json &n = json::uye(m, "not"); !n.is_null()) o.not_ = deger::metinHali(n);
  // A count of 0 is treated like a missing one, so that the card does not call somebody a known
  // customer with no orders.
  if (const Json &t = json::uye(s, "tanidik"); !t.is_null() && json::gercekMi(t).value_or(0) != 0)
    o.tanidik = deger::metinHali(t);
  o.kayitliAdres = json::dogruMu(s, "kayitliAdres");
  o.gelal = json::dogruMu(s, "gelal");
  o.yzCozdu = json::dogruMu(s, "yzCozdu");
  o.odeme = deger::yazi(s, "odeme");
  o.toplam = json::gercekMi(json::uye(s, "toplam")).value_or(0);
  if (const Json &t = json::uye(s, "metin"); !t.is_null()) o.metin = deger::metinHali(t);
  for (const Json &k : json::haritalar(kalemler)) {
    OnayKalemi l;
    l.urunIdDegeri = json::uye(k, "urunId");
    l.ad = deger::yazi(k, "ad");
    l.adet = json::uye(k, "adet");
    l.fiyat = json::gercekMi(json::uye(k, "fiyat"));
    // The phrase is kept as it came because `siparisOnayla` sends it back. The text beside it
    // stays unset for null, so a line without a phrase is not shown with an empty one.
    l.ifade = json::uye(k, "ifade");
    if (!l.ifade.is_null()) l.ifadeMetni = deger::metinHali(l.ifade);
    l.secim = json::uye(k, "secim");
    l.ekstra = json::uye(k, "ekstra");
    o.kalemler << l;
  }
  for (const Json &e : json::liste(json::uye(s, "eslesmeyen"))) o.eslesmeyen << deger::metinHali(e);
  return o;
}

// Approves an order, together with the lines as the card holds them now.
QCoro::Task<> siparisOnayla(QString kod, Json siparisId, std::optional<QList<OnayKalemi>> kalemler,
                            Json musteri) {
  Json arg = {{"f", json::ss(kod)}, {"siparis", std::move(siparisId)}};
  // Without a list the key is left out. An empty list is something else: it is sent as an empty
  // array, so pass nothing when the lines are not meant to change.
  if (kalemler) {
    Json l = Json::array();
    for (const OnayKalemi &k : *kalemler) {
      Json g{{"urunId", k.urunIdDegeri}, {"adet", k.adet}, {"ifade", k.ifade}};
      // The options and extras the customer chose go with the line, so that
      // approving keeps the order (and its price) as it was ordered.
      if (k.secim.is_object() && !k.secim.empty()) g["secim"] = k.secim;
      if (k.ekstra.is_array() && !k.ekstra.empty()) g["ekstra"] = k.ekstra;
      l.push_back(std::move(g));
    }
    arg["kalemler"] = std::move(l);
  }
  arg["musteri"] = std::move(musteri);
  co_await Agac::rpc(QStringLiteral("siparis_onayla"), std::move(arg));
}

// The note goes under the key `not_`, with the underscore, while orders carry their customer note
// under `not`.
QCoro::Task<> siparisReddet(QString kod, Json siparisId, QString not_) {
  Json arguman = {{"f", json::ss(kod)}, {"siparis", std::move(siparisId)}, {"not_", json::ss(not_)}};
  co_await Agac::rpc(QStringLiteral("siparis_reddet"), std::move(arguman));
}

// ---------------------------------------------------------------- a table's bill line by line

std::optional<AcikHesap> acikHesapOku(const Json &cevap, const char *idAnahtari) {
  // An answer that is no object means no open bill. The key of the bill's id is a parameter
  // because the answers differ: after a payment by line it is `hesap`.
  if (!cevap.is_object()) return std::nullopt;
  AcikHesap h;
  h.id = json::tamSayi(json::uye(cevap, idAnahtari));
  for (const Json &k : json::liste(json::uye(cevap, "kalemler"))) {
    HesapKalemi l;
    l.urunId = json::uye(k, "urunId");
    // The raw quantity is kept beside its whole and its real reading, so a portion such as 1.5 is
    // not lost to callers that need the exact value.
    l.adetDegeri = json::uye(k, "adet");
    l.ad = deger::yazi(k, "ad");
    l.adet = json::tamSayi(l.adetDegeri);
    l.adetSayisi = json::gercek(l.adetDegeri);
    l.fiyat = json::gercek(json::uye(k, "fiyat"));
    h.kalemler << l;
  }
  return h;
}

QCoro::Task<std::optional<AcikHesap>> masaAcikHesabi(QString kod, qint64 masa) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["masa"] = masa;
  const Json cevap = co_await Agac::rpc(QStringLiteral("masa_acik_hesap"), std::move(istek));
  co_return acikHesapOku(cevap);
}

// Pays single lines of a bill. Each line is named by its position and by its product together,
// with the quantity to pay, which may be less than the line holds.
QCoro::Task<KalemOdemesi> masaKalemOde(QString kod, qint64 hesap, QList<OdenenKalem> secilen, QString sekil) {
  Json l = Json::array();
  for (const OdenenKalem &k : secilen) l.push_back(Json{{"i", k.i}, {"urunId", k.urunId}, {"adet", k.adet}});
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["hesap"] = hesap;
  istek["secilen"] = std::move(l);
  istek["sekil"] = json::ss(sekil);
  const Json cevap = co_await Agac::rpc(QStringLiteral("masa_kalem_ode"), std::move(istek));
  KalemOdemesi o;
  o.odenen = json::gercekMi(json::uye(cevap, "odenen")).value_or(0);
  o.kapandi = json::dogruMu(cevap, "kapandi");
  // A bill that this payment closed has no remaining lines to read, so `hesap` stays unset.
  // Otherwise it holds the bill as it stands after the payment and replaces the one shown before.
  if (!o.kapandi) o.hesap = acikHesapOku(cevap, "hesap");
  co_return o;
}

// "Diğer" covers an unknown product, a null id and a product with an empty category alike.
QString urunKategorisi(const Json &urunler, const Json &id) {
  for (const Json &u : json::liste(urunler)) {
    // The null test matters because two empty optionals compare equal: without it, a line with no
    // id would take the category of the first product whose id cannot be read.
    if (!id.is_null() && json::tamSayiMi(json::uye(u, "id")) == json::tamSayiMi(id)) {
      const QString k = json::metin(json::uye(u, "kategori"));
      return k.isEmpty() ? QStringLiteral("Diğer") : k;
    }
  }
  return QStringLiteral("Diğer");
}

// ---------------------------------------------------------------- saving an entered order

QCoro::Task<Json> siparisKalemleriDegistir(QString kod, Json siparisId, Json kalemler) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  istek["kalemler"] = std::move(kalemler);
  const Json cevap = co_await Agac::rpc(QStringLiteral("siparis_kalemleri_degistir"), std::move(istek));
  // An answer of another type becomes an empty object, so `kaydedilenSiparis` and
  // `girisOdemeHatasi` can read it without a test.
  co_return cevap.is_object() ? cevap : Json::object();
}

// The whole order comes in by value, yet just its id and the time are sent.
QCoro::Task<> siparisRezerve(QString kod, Json siparis, QString zaman) {
  Json r = Json::object();
  r["f"] = json::ss(kod);
  r["siparis"] = json::uye(siparis, "id");
  r["zaman"] = json::ss(zaman);
  co_await Agac::rpc(QStringLiteral("siparis_rezerve"), std::move(r));
}

QCoro::Task<> masaRezerveEt(Json istek) {
  co_await Agac::rpc(QStringLiteral("rezerve_masa"), std::move(istek));
}

QCoro::Task<Json> siparisGir(Json istek) {
  co_return co_await Agac::rpc(QStringLiteral("siparis_gir"), std::move(istek));
}

// Keeps the text as it came, where `odemeHatasi` passes it through `kodunuAt` first.
std::optional<QString> girisOdemeHatasi(const Json &cevap) {
  const Json &oh = json::uye(cevap, "odemeHatasi");
  if (oh.is_null()) return std::nullopt;
  return deger::metinHali(oh);
}

// Builds the record that stands for an entered order until the queue has sent it. The source
// "elle" makes `kasadanGirildi` true and gives it the label "Kasa".
Json cevrimdisiSiparisKaydi(const Json &kuyrukta, const std::optional<QString> &masa, const Json &musteri,
                            const QString &odeme, double toplam, Json kalemler) {
  Json c = Json::object();
  c["id"] = json::ss(cevrimdisi_kuyruk::kuyrukNo(kuyrukta));
  c["cevrimdisi"] = true;
  c["zaman"] = json::uye(kuyrukta, "zaman");
  c["kaynak"] = "elle";
  // Without a table the key is left out, since readers such as `turUyar` and `faturaNo` take its
  // presence to mean an order at a table.
  if (masa) c["masa"] = json::ss(*masa);
  c["musteri"] = musteri;
  c["odeme"] = json::ss(odeme);
  c["toplam"] = toplam;
  c["kalemler"] = std::move(kalemler);
  return c;
}

// ---------------------------------------------------------------- the phone line

QCoro::Task<bool> telefonHattiBagli(QString kod) {
  const Json c = co_await baglantilar::oku(std::move(kod));
  // Both conditions must hold for the same row: a Twilio line that is not connected, or another
  // kind of connection that is, does not count.
  for (const Json &b : json::liste(c))
    if (json::metin(json::uye(b, "tur")) == QLatin1String("twilio") &&
        json::metin(json::uye(b, "durum")) == QLatin1String("bagli"))
      co_return true;
  co_return false;
}

// Rows that are not objects are skipped. A start time that cannot be read becomes 0, and a missing
// caller leaves `arayan` unset, so a hidden number can be shown differently from an empty text.
QList<Arama> aramalarOku(const Json &cevap) {
  QList<Arama> l;
  for (const Json &a : json::liste(cevap)) {
    if (!a.is_object()) continue;
    Arama r;
    r.id = json::tamSayiMi(json::uye(a, "id"));
    r.durum = json::metin(json::uye(a, "durum"));
    if (const Json &k = json::uye(a, "arayan"); !k.is_null()) r.arayan = deger::metinHali(k);
    r.baslangic = json::msMi(json::uye(a, "baslangic")).value_or(0);
    for (const Json &d : json::liste(json::uye(a, "dokum")))
      r.dokum << AramaSozu{json::metin(json::uye(d, "kim")), deger::metinHali(json::uye(d, "metin"))};
    l << r;
  }
  return l;
}

QCoro::Task<QList<Arama>> aramalar(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json c = co_await Agac::rpc(QStringLiteral("aramalarim"), std::move(a));
  co_return aramalarOku(c);
}

namespace {
// Both call actions share this request. The business goes under `firma` here and not `f`, and the
// action is no part of the body: it travels as a query parameter, as in devral=1.
QCoro::Task<> aramaBaglantisi(QString kod, qint64 arama, QString islem) {
  Json a = Json::object();
  a["firma"] = json::ss(kod);
  a["arama"] = arama;
  const QList<QPair<QString, QString>> sorgu{{islem, QStringLiteral("1")}};
  co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(a), sorgu);
}
}  // namespace

QCoro::Task<> aramayiDevral(QString kod, qint64 arama) {
  co_await aramaBaglantisi(std::move(kod), arama, QStringLiteral("devral"));
}

QCoro::Task<> aramayiYzyeBirak(QString kod, qint64 arama) {
  co_await aramaBaglantisi(std::move(kod), arama, QStringLiteral("yzyebirak"));
}

// ---------------------------------------------------------------- kitchen

qint64 mutfakAni(const Json &ms) { return json::gercekMi(ms) ? json::kirpikTamSayi(ms) : 0; }

// The times of an alert are optional because null says that the step has not happened. A `cozuldu`
// that is present but unreadable becomes 0 and still counts as resolved, so test whether it is
// set, not whether it is positive. Line numbers that are not whole numbers are dropped.
QList<MutfakUyarisi> mutfakUyarilari(const Json &siparis) {
  QList<MutfakUyarisi> l;
  for (const Json &u : json::haritalar(json::uye(siparis, "uyarilar"))) {
    MutfakUyarisi m;
    m.id = json::uye(u, "id");
    m.zaman = mutfakAni(json::uye(u, "zaman"));
    if (const Json &c = json::uye(u, "cozuldu"); !c.is_null()) m.cozuldu = mutfakAni(c);
    if (const Json &c = json::uye(u, "cozum"); !c.is_null()) m.cozum = deger::metinHali(c);
    if (const Json &g = json::uye(u, "goruldu"); !g.is_null()) m.goruldu = mutfakAni(g);
    for (const Json &n : json::liste(json::uye(u, "nedenler"))) m.nedenler << deger::metinHali(n);
    for (const Json &ic : json::haritalar(json::uye(u, "icerik")))
      m.icerik << EksikIcerik{json::tamSayi(json::uye(ic, "i")), deger::metinHali(json::uye(ic, "ad"))};
    for (const Json &k : json::liste(json::uye(u, "kalemler")))
      if (const auto i = json::tamSayiMi(k)) m.kalemler << *i;
    l << m;
  }
  return l;
}

QList<MutfakCevabi> mutfakCevaplari(const Json &siparis) {
  QList<MutfakCevabi> l;
  for (const Json &c : json::haritalar(json::uye(siparis, "cevaplar")))
    l << MutfakCevabi{deger::metinHali(json::uye(c, "metin")), mutfakAni(json::uye(c, "zaman"))};
  return l;
}

// Picks the order's lines whose `i` is in `sunulan`, with the names of their ingredients. The
// result follows the order's lines and not `sunulan`, and a number in `sunulan` that matches no
// line is ignored.
QList<EksikKalemi> eksikKalemleri(const Json &siparis, const QList<qint64> &sunulan) {
  QList<EksikKalemi> l;
  for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) {
    if (!k.is_object()) continue;
    EksikKalemi e;
    e.i = json::tamSayi(json::uye(k, "i"));
    if (!sunulan.contains(e.i)) continue;
    e.ad = deger::metinHali(json::uye(k, "ad"));
    for (const Json &ic : json::liste(json::uye(k, "icerikler"))) e.icerikler << deger::metinHali(ic);
    l << e;
  }
  return l;
}

// Turns ticked reasons back into pairs of line and ingredient.
Json eksikIcerikListesi(const Json &siparis, const QList<qint64> &sunulan, const QStringList &eksikIcerik) {
  Json l = Json::array();
  for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) {
    if (!k.is_object() || !sunulan.contains(json::tamSayi(json::uye(k, "i")))) continue;
    const QString ad = deger::metinHali(json::uye(k, "ad"));
    for (const Json &ic : json::liste(json::uye(k, "icerikler"))) {
      const QString icAd = deger::metinHali(ic);
      // The reason text is built again and must match to the letter: for an ingredient "turşu" in
      // "Burger" it is "Burger: turşu yok". If the wording changes where the reasons are offered,
      // it has to change here too, or the ingredients silently drop out.
      if (eksikIcerik.contains(ad + QStringLiteral(": ") + icAd + QStringLiteral(" yok")))
        l.push_back(Json{{"i", json::uye(k, "i")}, {"ad", json::ss(icAd)}});
    }
  }
  return l;
}

// Reads one order of the kitchen panel. The source JSON is kept in `kayit`, and several members
// exist raw and as text, so that the id or a line's `i` can go back unchanged in an action.
MutfakSiparisi mutfakSiparisi(const Json &siparis) {
  MutfakSiparisi s;
  s.kayit = siparis;
  const auto metin = [&siparis](const char *ad) { return deger::metinHali(json::uye(siparis, ad)); };
  s.id = json::uye(siparis, "id");
  s.no = json::tamSayi(s.id);
  s.idMetni = deger::metinHali(s.id);
  s.durum = metin("durum");
  if (const Json &m = json::uye(siparis, "masa"); !m.is_null()) s.masa = deger::metinHali(m);
  const Json &adisyon = json::uye(siparis, "adisyon");
  // The slip shows the bill number if there is one and the order id otherwise. The raw value and
  // its text both follow this choice.
  s.fisNo = adisyon.is_null() ? s.id : adisyon;
  s.fisNoMetni = deger::metinHali(s.fisNo);
  s.zamanDegeri = json::uye(siparis, "zaman");
  s.zaman = json::gercekMi(s.zamanDegeri);
  s.hedef = json::gercekMi(json::uye(siparis, "hedef"));
  s.hazir = !json::uye(siparis, "hazir").is_null();
  if (const Json &b = json::uye(siparis, "basladi"); !b.is_null()) s.basladi = mutfakAni(b);
  s.kaynakDegeri = json::uye(siparis, "kaynak");
  s.kaynak = deger::metinHali(s.kaynakDegeri);
  s.notDegeri = json::uye(siparis, "not");
  if (!s.notDegeri.is_null()) s.not_ = deger::metinHali(s.notDegeri);
  for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) {
    MutfakKalemi m;
    // A line that is no object is kept and marked by `harita` being false. Leaving it out would
    // make the order look shorter than it is.
    m.harita = k.is_object();
    m.iDegeri = json::uye(k, "i");
    m.i = json::tamSayi(m.iDegeri);
    m.ad = deger::metinHali(json::uye(k, "ad"));
    m.adetDegeri = json::uye(k, "adet");
    m.adet = deger::metinHali(m.adetDegeri);
    m.secim = deger::metinHali(json::uye(k, "secim"));
    m.ekstra = deger::metinHali(json::uye(k, "ekstra"));
    m.bitti = json::dogruMu(k, "bitti");
    s.kalemler << m;
  }
  s.uyarilar = mutfakUyarilari(siparis);
  s.cevaplar = mutfakCevaplari(siparis);
  return s;
}

// Nothing for an answer without an order list, so that a failed read is not drawn as a kitchen
// with no work. An empty list is a valid panel.
std::optional<MutfakPaneli> mutfakPaneli(const Json &cevap) {
  const Json &siparisler = json::uye(cevap, "siparisler");
  if (!cevap.is_object() || !siparisler.is_array()) return std::nullopt;
  MutfakPaneli p;
  p.kayit = cevap;
  p.firmaAdi = deger::metinHali(json::uye(cevap, "firmaAdi"));
  for (const Json &i : json::liste(json::uye(cevap, "istasyonlar"))) p.istasyonlar << deger::metinHali(i);
  for (const Json &s : json::haritalar(siparisler)) p.siparisler << mutfakSiparisi(s);
  // The two summaries have the same row shape and differ in their key, so one reader serves both.
  const auto satirlar = [&cevap](const char *ad) {
    QList<MutfakOzetSatiri> l;
    for (const Json &r : json::liste(json::uye(cevap, ad)))
      l << MutfakOzetSatiri{deger::metinHali(json::uye(r, "adet")), deger::metinHali(json::uye(r, "ad"))};
    return l;
  };
  p.hazirlaniyor = satirlar("hazirlaniyor");
  p.ozet = satirlar("ozet");
  return p;
}

// Features fall into two groups. One that is closed by default opens just for an explicit true;
// any other stays open until an explicit false. With no switches at all, as on the main device,
// the default decides alone.
bool mutfakOzelligiAcik(const std::optional<Json> &ozellikler, const QString &k) {
  const bool kapaliVarsayilan = cihaz_yetkisi::varsayilanKapali().contains(k);
  if (!ozellikler || !ozellikler->is_object()) return !kapaliVarsayilan;
  const Json &d = json::uye(*ozellikler, json::ss(k));
  if (kapaliVarsayilan) return json::dogruMu(d);
  return !json::yanlisMi(d);
}

// The main device has no switches and so no fixed station.
std::optional<QString> mutfakIstasyonu(const std::optional<Json> &ozellikler) {
  if (!ozellikler) return std::nullopt;
  return json::metinMi(json::uye(*ozellikler, "istasyon"));
}

// The switch of a page is its name behind "ks_", so "rapor" is looked up as "ks_rapor". Without
// switches the answer is false, unlike the features above, many of which are open then.
bool mutfakKisayoluAcik(const std::optional<Json> &ozellikler, const QString &sayfa) {
  return ozellikler && json::dogruMu(json::uye(*ozellikler, json::ss(QStringLiteral("ks_") + sayfa)));
}

// This and the following functions only describe an action, as a procedure name and its extra
// arguments. Nothing is sent until the value is given to `mutfakCagir`, which adds the business
// and the station.
MutfakIslemi mutfakPaneliOku() { return {QStringLiteral("mutfak_paneli")}; }

MutfakIslemi mutfakKalemi(Json siparis, Json i, bool bitti) {
  return {QStringLiteral("mutfak_paneli_kalem"),
          Json{{"siparis", std::move(siparis)}, {"i", std::move(i)}, {"bitti", bitti}}};
}

MutfakIslemi mutfakHazir(Json siparis, bool hazir) {
  return {QStringLiteral("mutfak_paneli_hazir"), Json{{"siparis", std::move(siparis)}, {"hazir", hazir}}};
}

MutfakIslemi mutfakBasla(Json siparis, bool basla) {
  return {QStringLiteral("mutfak_paneli_basla"), Json{{"siparis", std::move(siparis)}, {"basla", basla}}};
}

MutfakIslemi mutfakKaldir(Json siparis) {
  return {QStringLiteral("mutfak_paneli_kaldir"), Json{{"siparis", std::move(siparis)}}};
}

// Resolves one alert by its id. `mutfakKalemVar` calls the same procedure with the line's `i` in
// place of `uyari`, so the key sent tells which of the two is meant.
MutfakIslemi mutfakUyariCoz(Json siparis, Json uyari) {
  return {QStringLiteral("mutfak_uyari_coz"),
          Json{{"siparis", std::move(siparis)}, {"uyari", std::move(uyari)}}};
}

MutfakIslemi mutfakKalemVar(Json siparis, Json i) {
  return {QStringLiteral("mutfak_uyari_coz"), Json{{"siparis", std::move(siparis)}, {"i", std::move(i)}}};
}

MutfakIslemi mutfakUyariEkle(Json siparis, Json kalemler, Json nedenler, Json icerik) {
  return {QStringLiteral("mutfak_uyari_ekle"), Json{{"siparis", std::move(siparis)},
                                                    {"kalemler", std::move(kalemler)},
                                                    {"nedenler", std::move(nedenler)},
                                                    {"icerik", std::move(icerik)}}};
}

// Sends a kitchen action and reads the answer as a whole panel, so a caller can draw the new state
// from the result without asking a second time.
QCoro::Task<std::optional<MutfakPaneli>> mutfakCagir(QString kod, std::optional<QString> ist,
                                                     MutfakIslemi islem) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  // With no station the key is still sent, as null. The extras come afterwards and would replace
  // `f` or `ist` if they used those names.
  arg["ist"] = ist ? Json(json::ss(*ist)) : Json();
  for (auto it = islem.ekler.begin(); it != islem.ekler.end(); ++it) arg[it.key()] = it.value();
  const Json cevap = co_await Agac::rpc(islem.ad, std::move(arg));
  co_return mutfakPaneli(cevap);
}

// ---------------------------------------------------------------- the order window

namespace {

// Asks just for a value that is not null: false, 0 and an empty text all count as filled.
bool dolu(const Json &m, const char *ad) { return !json::uye(m, ad).is_null(); }

// Keeps a null apart from an empty text, which a plain text member could not do.
std::optional<QString> yaziVarsa(const Json &m, const char *ad) {
  if (!dolu(m, ad)) return std::nullopt;
  return deger::yazi(m, ad);
}

// Lists what a discount is made of, for example "kupon YAZ10, hediye, 50 puan". Parts that do not
// apply are left out, and an order without details gives an empty text.
QString indirimParcalari(const Json &s) {
  QStringList parcalar;
  const Json &a = json::uye(s, "indirimAyrinti");
  if (json::uye(a, "kupon").is_object())
    parcalar << QStringLiteral("kupon ") + deger::yazi(json::uye(a, "kupon"), "kod");
  const Json &hediye = json::uye(a, "hediye");
  // The gift may come as a flag, a number or an object, so it counts unless it is null, 0 or
  // false.
  if (!hediye.is_null() && hediye != Json(0) && hediye != Json(false)) parcalar << QStringLiteral("hediye");
  const Json &puan = json::uye(a, "puan");
  if (!puan.is_null() && json::gercek(puan) != 0) parcalar << deger::yazi(puan) + QStringLiteral(" puan");
  return parcalar.join(QStringLiteral(", "));
}

}  // namespace

// Reads an order once for the board and the order window. Texts, flags and labels are taken at
// this moment from the same JSON, so an order that changes has to be read again as a whole.
PanoSiparisi panoSiparisi(const Json &siparis) {
  PanoSiparisi s;
  s.kayit = siparis;
  // The id is kept in several forms: raw for requests, optional to see whether it is a number, and
  // `no` with 0 for none. Do not send `no` without looking at `id` first.
  s.idDegeri = json::uye(siparis, "id");
  s.id = json::tamSayiMi(s.idDegeri);
  s.no = s.id.value_or(0);
  s.idYazisi = deger::yazi(s.idDegeri);
  s.idMetni = deger::metinHali(s.idDegeri);
  s.durum = json::metin(json::uye(siparis, "durum"));
  s.zaman = json::tamSayiMi(json::uye(siparis, "zaman"));
  // Presence and value are stored apart, so a table id that cannot be read still shows that the
  // order has a table.
  s.masaIdVar = dolu(siparis, "masaId");
  s.masaId = json::tamSayiMi(json::uye(siparis, "masaId"));
  s.masa = yaziVarsa(siparis, "masa");
  s.masasiz = json::dogruMu(siparis, "masasiz");
  s.odendi = dolu(siparis, "odendi");
  s.odendiMetni = deger::metinHali(json::uye(siparis, "odendi"));
  s.odeme = deger::yazi(siparis, "odeme");
  if (dolu(siparis, "odemeHesap")) s.odemeHesap = deger::metinHali(json::uye(siparis, "odemeHesap"));
  s.kaynak = json::metin(json::uye(siparis, "kaynak"));
  s.platform = yaziVarsa(siparis, "platform");
  s.bitti = siparis_metinleri::bitti(siparis);
  s.teslimAlindi = dolu(siparis, "teslimAlindi");
  s.paketDurum = json::metin(json::uye(siparis, "paketDurum"));
  s.havuzId = yaziVarsa(siparis, "havuzId");
  s.hazir = dolu(siparis, "hazirZamani");
  s.paketHazir = json::dogruMu(siparis, "paketHazir");
  for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) {
    // The amount of a line is set just when its price can be read: 2 at 45.5 gives 91. Without a
    // price it stays unset and is not shown as 0.
    PencereKalemi p{deger::yazi(k, "adet"), deger::yazi(k, "ad"), std::nullopt};
    if (const auto fiyat = json::gercekMi(json::uye(k, "fiyat")))
      p.tutar = json::gercek(json::uye(k, "adet")) * *fiyat;
    s.kalemler << p;
  }
  s.teslimUcreti = json::gercek(json::uye(siparis, "teslimUcreti"));
  s.indirim = json::gercek(json::uye(siparis, "indirim"));
  s.toplam = json::gercek(json::uye(siparis, "toplam"));
  s.indirimParcalari = indirimParcalari(siparis);
  if (const Json &m = json::uye(siparis, "musteri"); m.is_object()) {
    // The phone is not counted here: a customer of whom just the phone is known leaves `var`
    // false, though `telefon` is filled.
    s.musteri.var = dolu(m, "ad") || dolu(m, "adres") || dolu(m, "not");
    s.musteri.ad = deger::yazi(m, "ad");
    s.musteri.telefon = yaziVarsa(m, "telefon");
    s.musteri.adres = yaziVarsa(m, "adres");
    s.musteri.not_ = yaziVarsa(m, "not");
  }
  for (const Json &u : json::liste(json::uye(siparis, "mutfakUyarilari"))) {
    if (!u.is_object()) continue;
    PencereUyarisi p;
    for (const Json &n : json::liste(json::uye(u, "nedenler"))) p.nedenler << deger::yazi(n);
    // Whether an alert is resolved depends on the value being there; the time beside it may still
    // be unset if it is no whole number.
    p.cozuldu = dolu(u, "cozuldu");
    p.cozulduAni = json::tamSayiMi(json::uye(u, "cozuldu"));
    p.cozum = yaziVarsa(u, "cozum");
    p.kalemli = !json::liste(json::uye(u, "kalemler")).empty();
    s.uyarilar << p;
  }
  s.mutfakStoklu = json::dogruMu(siparis, "mutfakStoklu");
  for (const Json &h : json::liste(json::uye(siparis, "mutfakStok")))
    s.mutfakStok << StoktakiKalem{deger::yazi(h, "ad"), deger::yazi(h, "miktar"), deger::yazi(h, "birim")};
  for (const Json &c : json::liste(json::uye(siparis, "mutfakCevaplar")))
    s.mutfakCevaplari << PencereCevabi{deger::yazi(c, "metin"), json::tamSayiMi(json::uye(c, "zaman"))};
  s.redNotu = yaziVarsa(siparis, "redNotu");
  s.rezerveli = dolu(siparis, "rezerveZamani");
  s.rezerveZamani = json::tamSayiMi(json::uye(siparis, "rezerveZamani"));
  // The same times are read a second time with `msMi`, beside the whole number forms taken above.
  // Keep both in mind when a time changes its form.
  s.zamanAni = json::msMi(json::uye(siparis, "zaman"));
  s.rezerveAni = json::msMi(json::uye(siparis, "rezerveZamani"));
  s.kaynakEtiketi = siparisler::kaynak(siparis);
  s.ozet = siparisler::ozet(siparis);
  s.durumEtiketi = siparis_metinleri::durumEtiketi(siparis);
  s.musteriGecmisi = siparisler::musteriGecmisi(siparis);
  s.gelal = json::dogruMu(siparis, "gelal");
  if (dolu(siparis, "duzenleyen")) s.duzenleyen = deger::metinHali(json::uye(siparis, "duzenleyen"));
  // This name is optional and so tells a missing name from an empty one, which `musteri.ad` does
  // not.
  if (const Json &m = json::harita(json::uye(siparis, "musteri")); dolu(m, "ad"))
    s.musteriAdi = deger::metinHali(json::uye(m, "ad"));
  s.mutfakBasladi = dolu(siparis, "mutfakBasladi");
  s.mutfakBasladiAni = json::msMi(json::uye(siparis, "mutfakBasladi"));
  return s;
}

QList<PanoSiparisi> panoSiparisleri(const Json &siparisler) {
  QList<PanoSiparisi> l;
  for (const Json &s : json::liste(siparisler))
    if (s.is_object()) l << panoSiparisi(s);
  return l;
}

// Rows are not filtered, so the result has one entry for each row, with an unset id where none can
// be read. The total stays optional, since a table without a bill has none.
QList<PencereMasasi> pencereMasalari(const Json &masalar) {
  QList<PencereMasasi> l;
  for (const Json &m : json::liste(masalar))
    l << PencereMasasi{json::tamSayiMi(json::uye(m, "id")), deger::yazi(m, "ad"),
                       json::metin(json::uye(m, "alan")), json::gercekMi(json::uye(m, "toplam"))};
  return l;
}

// Nothing for an answer that is no list. The channel becomes two flags, and a channel that is
// neither of the two leaves both false.
std::optional<QList<TedarikSiparisi>> tedarikSiparisleri(const Json &cevap) {
  if (!cevap.is_array()) return std::nullopt;
  QList<TedarikSiparisi> l;
  for (const Json &e : cevap) {
    const QString kanal = json::metin(json::uye(e, "kanal"));
    l << TedarikSiparisi{json::metin(json::uye(e, "cariAd")), kanal == QLatin1String("platform"),
                         kanal == QLatin1String("whatsapp"), deger::yazi(e, "telefon"),
                         yaziVarsa(e, "metin")};
  }
  return l;
}

QCoro::Task<std::optional<QList<TedarikSiparisi>>> eksikSiparisVer(QString kod, Json siparisId) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  arg["siparis"] = std::move(siparisId);
  const Json cevap = co_await Agac::rpc(QStringLiteral("mutfak_eksik_siparis_ver"), std::move(arg));
  co_return tedarikSiparisleri(cevap);
}

namespace {

// Makes an action that calls a procedure by name. The lambda owns the name because the call
// happens later, in `pencereIslemi`, after this function's arguments are gone.
PencereIslemi yordamla(QString yordam, Json ekler = Json::object()) {
  return {[yordam = std::move(yordam)](Json arg) { return Agac::rpc(yordam, std::move(arg)); },
          std::move(ekler)};
}

}  // namespace

PencereIslemi eksikFistenCikar() { return yordamla(QStringLiteral("mutfak_eksik_cikar")); }
PencereIslemi eksikSatistanCikar() { return yordamla(QStringLiteral("mutfak_eksik_satistan_cikar")); }
PencereIslemi mutfagaCevap(QString metin) {
  return yordamla(QStringLiteral("mutfak_cevap"), Json{{"metin", json::ss(metin)}});
}
PencereIslemi masaAta(qint64 masa) {
  return yordamla(QStringLiteral("siparis_masa_ata"), Json{{"masa", masa}});
}
PencereIslemi masaDegistir(qint64 masa) {
  return yordamla(QStringLiteral("siparis_masa_degistir"), Json{{"masa", masa}});
}
// An empty note is sent as null and not as an empty text, so the order does not end up with a
// blank reason.
PencereIslemi siparisIptal(QString notu) {
  return yordamla(QStringLiteral("siparis_iptal"),
                  Json{{"notu", notu.isEmpty() ? Json(nullptr) : Json(json::ss(notu))}});
}
// Delivery and readiness go to the functions of `siparis_islemleri` and not through a procedure
// name. Their type is the same, so `pencereIslemi` runs them like the others.
PencereIslemi teslimEt() { return {siparis_islemleri::teslimEdildi, Json::object()}; }
PencereIslemi hazirYap(bool hazir) { return {siparis_islemleri::hazir, Json{{"hazir", hazir}}}; }

// Puts the business and the order into the request, then the action's own arguments, which would
// win over a key of the same name. The action is held by value, so its function stays alive for as
// long as the call is awaited.
QCoro::Task<> pencereIslemi(QString kod, qint64 siparis, PencereIslemi islem) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  arg["siparis"] = siparis;
  if (islem.ekler.is_object())
    for (auto it = islem.ekler.begin(); it != islem.ekler.end(); ++it) arg[it.key()] = it.value();
  co_await islem.cagri(std::move(arg));
}

}  // namespace siparis_arka

namespace siparis_girisi {

namespace {

// Marked as not returning, so the readers below can go on after a failed check without an else
// branch. `ne` names the field that could not be read.
[[noreturn]] void bozuk(const char *ne) {
  throw std::runtime_error(std::string("Ürün bilgisi okunamadı: ") + ne);
}

// A list, none counting as empty; anything else is malformed.
const Json &listeOku(const Json &d, const char *ne) {
  // The empty list is static because a reference is returned; a local one would be gone when the
  // caller's loop starts.
  static const Json bos = Json::array();
  if (d.is_null()) return bos;
  if (!d.is_array()) bozuk(ne);
  return d;
}

// Text or none; anything else is malformed.
std::optional<QString> metinYaDaYok(const Json &d, const char *ne) {
  if (d.is_null()) return std::nullopt;
  if (!d.is_string()) bozuk(ne);
  return json::qs(d.get<std::string>());
}

// An option without a readable price keeps an unset one, which is not the same as being free of
// charge.
Secenek secenekOku(const Json &d) {
  Secenek s;
  s.ad = deger::metinHali(json::uye(d, "ad"));
  s.fiyat = sayi(json::uye(d, "fiyat"));
  return s;
}

// The product's id as an integer; an id that is no number is malformed.
qint64 kimlikOku(const Json &d) {
  const Json &id = json::uye(d, "id");
  if (!id.is_number()) bozuk("id");
  return json::kirpikTamSayi(id);
}

// Text form of a key or value of a choice map.
QString yaziHali(const Json &d) { return deger::metinHali(d); }

// Missing choices give an empty object, but any other type throws: losing what the customer chose
// without a word would change the order. The values are stored as text whatever type they had, so
// later comparisons see one type.
Json secimOku(const Json &d) {
  Json secim = Json::object();
  if (d.is_null()) return secim;
  if (!d.is_object()) throw std::runtime_error("Kalem seçimi okunamadı.");
  for (auto it = d.begin(); it != d.end(); ++it) secim[it.key()] = json::ss(yaziHali(it.value()));
  return secim;
}

// More lenient than the choices: what is no list gives no extras, and entries of another type are
// turned into text.
QStringList ekstraOku(const Json &d) {
  QStringList l;
  if (!d.is_array()) return l;
  for (const auto &e : d) l << yaziHali(e);
  return l;
}

}  // namespace

// Rebuilds a form line from its stored form. Without a numeric product id the line cannot be used
// and it throws; a missing name becomes "Ürün" and a missing quantity becomes 1. `anahtar` is set
// by the caller, who must keep it unique within the form.
FormKalemi FormKalemi::saklanandan(const Json &harita, int anahtar) {
  FormKalemi k;
  const Json &id = json::uye(harita, "urunId");
  if (!id.is_number()) throw std::runtime_error("Kalem okunamadı.");
  k.urunId = json::kirpikTamSayi(id);
  const Json &ad = json::uye(harita, "ad");
  k.ad = ad.is_null() ? QStringLiteral("Ürün") : yaziHali(ad);
  const Json &adet = json::uye(harita, "adet");
  // The bound keeps the number inside an int before the cast: 2500000 becomes 1000000. Zero and
  // negative quantities pass unchanged.
  k.adet = adet.is_number()
               ? static_cast<int>(std::clamp<qint64>(json::kirpikTamSayi(adet), -1000000, 1000000))
               : 1;
  k.fiyat = sayi(json::uye(harita, "fiyat"));
  k.secim = secimOku(json::uye(harita, "secim"));
  k.ekstra = ekstraOku(json::uye(harita, "ekstra"));
  k.anahtar = anahtar;
  return k;
}

// ------------------------------------------------------------------ products

QList<GirisUrunu> urunleriOku(const Json &firmaUrunleri, const Json *kasaUrunleri) {
  // The register's rows are put in a map by id, so that each catalogue product finds its own at
  // once. Of two rows with the same id the later one stays. Rows without a numeric id are skipped
  // here, while a malformed catalogue entry below throws.
  QHash<qint64, Json> kasaSatirlari;
  if (kasaUrunleri && kasaUrunleri->is_array()) {
    for (const auto &s : *kasaUrunleri) {
      if (!s.is_object() || !json::uye(s, "id").is_number()) continue;
      kasaSatirlari.insert(json::kirpikTamSayi(json::uye(s, "id")), s);
    }
  }
  QList<GirisUrunu> sonuc;
  for (const auto &grup : listeOku(firmaUrunleri, "liste")) {
    const QString kategori = deger::metinHali(json::uye(grup, "kategori"));
    for (const auto &u : listeOku(json::uye(grup, "urunler"), "urunler")) {
      if (!u.is_object()) bozuk("ürün");
      const Json &aktif = json::uye(u, "aktif");
      // Inactive products are left out before any other field is read, so a damaged one among them
      // cannot make the whole list fail.
      if (json::yanlisMi(aktif)) continue;
      GirisUrunu g;
      g.id = kimlikOku(u);
      g.ad = deger::metinHali(json::uye(u, "ad"));
      g.fiyat = sayi(json::uye(u, "fiyat"));
      g.kategori = kategori;
      for (const auto &ic : listeOku(json::uye(u, "icerikler"), "icerikler")) {
        Icerik i;
        i.ad = deger::metinHali(json::uye(ic, "ad"));
        i.miktar = metinYaDaYok(json::uye(ic, "miktar"), "miktar");
        i.tur = metinYaDaYok(json::uye(ic, "tur"), "tur");
        for (const auto &s : listeOku(json::uye(ic, "secenekler"), "secenekler"))
          i.secenekler << secenekOku(s);
        g.icerikler << i;
      }
      for (const auto &e : listeOku(json::uye(u, "ekstralar"), "ekstralar")) g.ekstralar << secenekOku(e);
      g.gorsel = metinYaDaYok(json::uye(u, "gorsel"), "gorsel");
      // The register adds to the catalogue and does not override it: its picture is used just
      // where the catalogue has none, and `satis` is touched just for a product that has a row
      // there.
      const auto kasa = kasaSatirlari.constFind(g.id);
      if (kasa != kasaSatirlari.constEnd()) {
        if (!g.gorsel) g.gorsel = metinYaDaYok(json::uye(*kasa, "gorsel"), "gorsel");
        g.satis = sayi(json::uye(*kasa, "satis")).value_or(0);
      }
      sonuc << g;
    }
  }
  return sonuc;
}

// A failure of the catalogue goes to the caller, since there is nothing to sell without it. The
// register's rows are asked for after it, and just when `kasa` is set.
QCoro::Task<QList<GirisUrunu>> girisUrunleri(QString kod, bool kasa) {
  const Json cevap = co_await urunler::katalog(kod);
  if (!kasa) co_return urunleriOku(cevap, nullptr);
  Json kasaCevabi = Json::array();
  try {
    // The awaited list is a temporary that the loop keeps alive until its end, so its items can be
    // moved out without a copy.
    for (Json &s : co_await urunler::kasaUrunleri(kod)) kasaCevabi.push_back(std::move(s));
  } catch (...) {
    // Optional: the products then load without the register's prices.
    kasaCevabi = Json::array();
  }
  co_return urunleriOku(cevap, &kasaCevabi);
}

// Turns the lines of a saved order into form lines. One line without a numeric product or quantity
// makes the whole call throw, because an edit that lacks a line would delete it on saving.
QList<FormKalemi> duzenlenecekKalemler(const Json &siparis, const QList<GirisUrunu> &urunler) {
  QList<FormKalemi> sonuc;
  const Json &kalemler = json::uye(siparis, "kalemler");
  if (!kalemler.is_array()) return sonuc;
  int i = 0;
  for (const auto &e : kalemler) {
    const Json &id = json::uye(e, "urunId");
    const Json &adet = json::uye(e, "adet");
    if (!id.is_number() || !adet.is_number()) throw std::runtime_error("Sipariş kalemi okunamadı.");
    FormKalemi k;
    k.urunId = json::kirpikTamSayi(id);
    const GirisUrunu *urun = nullptr;
    for (const auto &u : urunler)
      if (u.id == k.urunId) {
        urun = &u;
        break;
      }
    // The current name and price of the catalogue replace the stored ones. A product that is no
    // longer in it keeps the name from the order and has no price.
    k.ad = urun ? urun->ad : deger::metinHali(json::uye(e, "ad"));
    k.adet = static_cast<int>(std::clamp<qint64>(json::kirpikTamSayi(adet), -1000000, 1000000));
    k.fiyat = urun ? urun->fiyat : std::nullopt;
    const Json &girdi = json::uye(e, "girdi");
    k.secim = secimOku(json::uye(girdi, "secim"));
    k.ekstra = ekstraOku(json::uye(girdi, "ekstra"));
    // The keys run -1, -2, -3, so each line has its own and none of them is 0 or above.
    k.anahtar = -1 - i;
    sonuc << k;
    ++i;
  }
  return sonuc;
}

// A bill of 0 is still a number, so a table with an opened but empty bill counts as occupied.
bool masaDolu(const Json &masa) { return json::uye(masa, "toplam").is_number(); }

// Groups tables by area in the order in which the areas first appear. A null area goes to "Salon",
// together with tables whose area is really called that.
QList<MasaGrubu> masaGruplari(const QList<Json> &masalar) {
  QList<MasaGrubu> gruplar;
  for (const auto &m : masalar) {
    const Json &a = json::uye(m, "alan");
    const QString alan = a.is_null() ? QStringLiteral("Salon") : deger::metinHali(a);
    auto it =
        std::find_if(gruplar.begin(), gruplar.end(), [&](const MasaGrubu &g) { return g.alan == alan; });
    if (it == gruplar.end()) {
      gruplar << MasaGrubu{alan, {}, {}};
      // Appending may move the list's storage and make the old iterator invalid, so it is taken
      // anew from the end.
      it = gruplar.end() - 1;
    }
    it->l << m;
  }
  for (auto &g : gruplar) {
    // `first()` needs a group that is not empty, which holds because a group is made just when a
    // table is about to join it. The range uses the first and last table as they came, without
    // sorting: "1" to "8" gives "1–8", and a single table gives its own name.
    const QString ilk = deger::metinHali(json::uye(g.l.first(), "ad"));
    g.aralik =
        g.l.size() >= 2 ? ilk + QStringLiteral("–") + deger::metinHali(json::uye(g.l.last(), "ad")) : ilk;
  }
  return gruplar;
}

QString sepetAnahtari(const QString &kod) { return QStringLiteral("kasa-sepeti:") + kod; }

// Reads the stored cart. Missing, damaged or oddly shaped text gives an empty cart and no error,
// so that the register can open in any case.
QCoro::Task<KasaSepeti> kasaSepeti(QString kod) {
  KasaSepeti s;
  try {
    const QString metin = Tercihler::ortak().metin(sepetAnahtari(kod));
    if (metin.isEmpty()) co_return s;
    const Json j = Json::parse(metin.toStdString());
    const Json &kalemler = json::uye(j, "kalemler");
    if (!j.is_object() || !kalemler.is_array()) co_return s;
    int i = 0;
    for (const auto &e : kalemler) {
      // One bad line drops the cart and not just itself: a cart that quietly lacks a product would
      // be charged too low.
      if (!e.is_object()) co_return KasaSepeti{};
      s.kalemler << FormKalemi::saklanandan(e, -1 - i);
      ++i;
    }
    s.ekUcret = sayi(json::uye(j, "ekUcret")).value_or(0);
  } catch (...) {
    s = KasaSepeti{};  // the stored cart is dropped as a whole
  }
  co_return s;
}

// An empty cart without an extra charge removes the entry. An extra charge alone is worth keeping,
// so both are tested.
QCoro::Task<> kasaSepetiYaz(QString kod, QList<FormKalemi> kalemler, double ekUcret) {
  if (kalemler.isEmpty() && ekUcret == 0) {
    Tercihler::ortak().silArkada(sepetAnahtari(kod));
    co_return;
  }
  Json j = Json::object();
  j["kalemler"] = Json::array();
  for (const auto &k : kalemler) j["kalemler"].push_back(k.saklanan());
  j["ekUcret"] = ekUcret;
  // The cart is stored as one text that contains JSON, not as an object, because `kasaSepeti`
  // reads a text and parses it.
  Tercihler::ortak().yazArkada(sepetAnahtari(kod), Json(j.dump()));
  co_return;
}

}  // namespace siparis_girisi

namespace siparis_metinleri {

// What ends an order depends on its state: at a table it is the payment, for pickup the
// collection, for a package its delivery or cancellation. Cancelled and rejected orders are
// finished at once. A waiting order and an unknown state count as open, so they stay in sight.
bool bitti(const Json &s) {
  const QString d = json::metin(json::uye(s, "durum"));
  if (d == QLatin1String("iptal") || d == QLatin1String("reddedildi")) return true;
  if (d == QLatin1String("masada")) return !json::uye(s, "odendi").is_null();
  if (d == QLatin1String("gelal")) return !json::uye(s, "teslimAlindi").is_null();
  if (d == QLatin1String("pakette")) {
    const QString p = json::metin(json::uye(s, "paketDurum"));
    return p == QLatin1String("teslimEdildi") || p == QLatin1String("iptalEdildi");
  }
  return false;
}

QString kaynakAdi(const QString &k) { return fis::kaynakAdi(k); }

// A state that is not in the table is shown as it is, so a new one appears by its raw name and not
// as a blank.
QString durumAdi(const QString &d) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("bekliyor"), QStringLiteral("onay bekliyor")},
      {QStringLiteral("pakette"), QStringLiteral("havuzda")},
      {QStringLiteral("masada"), QStringLiteral("masada")},
      {QStringLiteral("gelal"), QStringLiteral("Gel-Al · gelip alınacak")},
      {QStringLiteral("reddedildi"), QStringLiteral("reddedildi")},
      {QStringLiteral("iptal"), QStringLiteral("silindi")},
  };
  return tablo.value(d, d);
}

// The package's own state goes before the order's: an order in "pakette" whose package is "yolda"
// shows "kuryede, yolda". Unknown package states are shown raw, too.
QString durumEtiketi(const Json &s) {
  const Json &p = json::uye(s, "paketDurum");
  if (!p.is_null()) {
    static const QHash<QString, QString> paket = {
        {QStringLiteral("havuzda"), QStringLiteral("havuzda")},
        {QStringLiteral("yolda"), QStringLiteral("kuryede, yolda")},
        {QStringLiteral("teslimEdildi"), QStringLiteral("teslim edildi")},
        {QStringLiteral("iptalEdildi"), QStringLiteral("paket iptal")},
    };
    const QString d = deger::metinHali(p);
    return paket.value(d, d);
  }
  return durumAdi(deger::metinHali(json::uye(s, "durum")));
}

// Lists the lines as "2x Ayran, 1x Pide". A purchase has a description in place of lines, led by
// its platform or by "Alım" if none is named. Without lines the text is empty, which `ozet` relies
// on.
QString icerik(const Json &s) {
  if (json::metin(json::uye(s, "tur")) == QLatin1String("alim")) {
    const Json &p = json::uye(s, "alimPlatformu");
    return (p.is_null() ? QStringLiteral("Alım") : deger::metinHali(p)) + QStringLiteral(": ") +
           deger::metinHali(json::uye(s, "alimAciklama"));
  }
  QStringList parca;
  for (const Json &k : json::liste(json::uye(s, "kalemler")))
    parca << deger::metinHali(json::uye(k, "adet")) + QStringLiteral("x ") +
                 deger::metinHali(json::uye(k, "ad"));
  return parca.join(QStringLiteral(", "));
}

// Formats the time in the local zone. A value that cannot be read counts as 0 and shows the start
// of the epoch, so test for a missing time before calling. The year is taken modulo 100: 2031
// gives 31.
QString tarihSaat(const Json &ms) {
  const qint64 t = json::gercekMi(ms) ? json::kirpikTamSayi(ms) : 0;
  const QDateTime d = QDateTime::fromMSecsSinceEpoch(t);
  return d.toString(QStringLiteral("dd.MM.")) + QString::number(d.date().year() % 100) + QLatin1Char(' ') +
         d.toString(QStringLiteral("HH:mm"));
}

}  // namespace siparis_metinleri

namespace siparisler {

namespace {
QString panoDurumu(const Json &s) { return json::metin(json::uye(s, "durum")); }
bool panoOdendi(const Json &s) { return !json::uye(s, "odendi").is_null(); }
const Json &panoMusteri(const Json &s) { return json::harita(json::uye(s, "musteri")); }
bool panoVar(const Json &m, std::string_view ad) { return !json::uye(m, ad).is_null(); }
}  // namespace

// Throws where other readers give nothing, for callers that cannot go on without a whole number.
qint64 id(const Json &s) {
  const Json &d = json::uye(s, "id");
  if (!d.is_number()) throw std::invalid_argument("sipariş numarası sayı değil");
  const auto t = json::tamSayiMi(d);
  if (!t) throw std::invalid_argument("sipariş numarası sayı değil");
  return *t;
}

// Null is an accepted absence and gives 0; a value that is there but is no number throws.
double ms(const Json &d) {
  if (d.is_null()) return 0;
  const auto g = json::gercekMi(d);
  if (!g) throw std::invalid_argument("sayı değil");
  return *g;
}

// The customer part is asked first: a waiter's name or the reservation mark says more than the
// source. An order with a `garson` is therefore labelled with that name even if its source is
// "elle".
QString kaynak(const Json &s) {
  const Json &m = panoMusteri(s);
  if (panoVar(m, "garson")) return QStringLiteral("Garson: ") + deger::metinHali(json::uye(m, "garson"));
  if (json::dogruMu(m, "rezervasyon")) return QStringLiteral("Rezervasyon");
  const QString k = deger::metinHali(json::uye(s, "kaynak"));
  if (k == QLatin1String("masa")) return QStringLiteral("Masa QR");
  if (k == QLatin1String("elle")) return QStringLiteral("Kasa");
  return siparis_metinleri::kaynakAdi(k);
}

// Falls back in steps, from the lines to the order's free text and then to a dash, so that a row
// in the list is not blank for lack of lines.
QString ozet(const Json &s) {
  const QString i = siparis_metinleri::icerik(s);
  if (!i.isEmpty()) return i;
  const Json &m = json::uye(s, "metin");
  return m.is_null() ? QStringLiteral("—") : deger::metinHali(m);
}

bool masasiz(const Json &s) { return json::dogruMu(s, "masasiz"); }

// Both parts are needed: the source alone does not say which platform it was, and a platform name
// under another source does not count.
bool platformMu(const Json &s) {
  return json::metin(json::uye(s, "kaynak")) == QLatin1String("platform") && panoVar(s, "platform");
}

Json mutfakUyarilari(const Json &s) {
  Json sonuc = Json::array();
  for (const Json &u : json::liste(json::uye(s, "mutfakUyarilari")))
    if (u.is_object()) sonuc.push_back(u);
  return sonuc;
}

// Collects the reasons of the alerts that are still open into one flat list. A reason named by two
// alerts appears twice. `mutfakCozulen` gives the other half, the resolved alerts, as whole
// objects.
QStringList mutfakUyarisi(const Json &s) {
  QStringList sonuc;
  for (const Json &u : mutfakUyarilari(s))
    if (!panoVar(u, "cozuldu"))
      for (const Json &n : json::liste(json::uye(u, "nedenler"))) sonuc << deger::metinHali(n);
  return sonuc;
}

Json mutfakCozulen(const Json &s) {
  Json sonuc = Json::array();
  for (const Json &u : mutfakUyarilari(s))
    if (panoVar(u, "cozuldu")) sonuc.push_back(u);
  return sonuc;
}

// The count is raised by one unless the order is already in "pakette": a `tanidik` of 1 on a
// waiting order gives "2. sipariş", while on a package it stays 1.
QString musteriGecmisi(const Json &s) {
  const auto tanidik = json::tamSayiMi(json::uye(s, "tanidik"));
  if (tanidik) {
    const qint64 n = panoDurumu(s) == QLatin1String("pakette") ? *tanidik : *tanidik + 1;
    if (n >= 2) return QStringLiteral(" · tanıdık müşteri (%1. sipariş)").arg(n);
  }
  // Reached also with a count below 2, so a first order with a phone is called a new customer.
  // Without a phone nothing is said.
  if (panoVar(panoMusteri(s), "telefon")) return QStringLiteral(" · yeni müşteri");
  return {};
}

// The kinds overlap, so one order can fit several filters, for example a reserved order with an
// address. A kind that is not listed lets each order through and so serves as "all".
bool turUyar(const Json &s, const QString &tur) {
  if (tur == QLatin1String("masa")) return panoVar(s, "masa") || masasiz(s);
  if (tur == QLatin1String("dis"))
    return panoDurumu(s) == QLatin1String("pakette") ||
           (panoVar(panoMusteri(s), "adres") && !json::dogruMu(s, "gelal"));
  if (tur == QLatin1String("gelal")) return json::dogruMu(s, "gelal") && !masasiz(s);
  if (tur == QLatin1String("rezerve")) return panoVar(s, "rezerveZamani");
  return true;
}

// Splits a list into open and finished orders, as positions and not as copies. The positions are
// valid just for this very list; after a reload it has to be split again.
Ayrim ayir(const Json &liste, std::optional<qint64> masa, const QString &tur) {
  Ayrim a;
  const Json &l = json::liste(liste);
  for (size_t i = 0; i < l.size(); ++i) {
    const Json &s = l[i];
    // With a table given, just its unpaid orders in "masada" pass. An order without a readable
    // table id compares unequal and is left out.
    if (masa && !(json::tamSayiMi(json::uye(s, "masaId")) == *masa &&
                  panoDurumu(s) == QLatin1String("masada") && !panoOdendi(s)))
      continue;
    if (!turUyar(s, tur)) continue;
    (siparis_metinleri::bitti(s) ? a.biten : a.acik).append(static_cast<int>(i));
  }
  return a;
}

// Returns the positions of the reservations that are near, for one table or for all of them.
QList<int> yakinRezervasyonlar(const Json &rezervasyonlar, qint64 simdiMs, std::optional<qint64> masa) {
  QList<int> sonuc;
  const Json &l = json::liste(rezervasyonlar);
  for (size_t i = 0; i < l.size(); ++i) {
    const qint64 zaman = json::tamSayi(json::uye(l[i], "zaman"));
    // An hour is 3600000 ms. A reservation in 59 minutes is kept and one in exactly 60 is not. One
    // whose time has passed has a negative distance and is kept too, so late guests stay in the
    // list.
    if (zaman - simdiMs >= 3600000) continue;
    if (masa && json::tamSayiMi(json::uye(l[i], "masaId")) != *masa) continue;
    sonuc.append(static_cast<int>(i));
  }
  return sonuc;
}

Json istek(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}

bool onayBekliyor(const Json &s) { return json::metin(json::uye(s, "durum")) == QLatin1String("bekliyor"); }

bool kasadanGirildi(const Json &s) { return json::metin(json::uye(s, "kaynak")) == QLatin1String("elle"); }

// Nothing for an id that is text, which is what a record from `cevrimdisiSiparisKaydi` carries: it
// has a queue number and no order number yet.
std::optional<qint64> kaydedilenNo(const Json &s) {
  const Json &no = json::uye(s, "id");
  if (!no.is_number()) return std::nullopt;
  return json::tamSayi(no);
}

// Tells whether two readings of an order are the same apart from the total and the lines. It is
// true as well when nothing changed at all.
bool yalnizTutarDegisti(const Json &eski, const Json &yeni) {
  if (!eski.is_object() || !yeni.is_object() || eski.size() != yeni.size()) return false;
  // Both objects are walked in step. The equal sizes tested above keep `b` from running past its
  // end, and a differing key at the same place means that the fields are not the same.
  for (auto a = eski.begin(), b = yeni.begin(); a != eski.end(); ++a, ++b) {
    if (a.key() != b.key()) return false;
    if (a.key() != "toplam" && a.key() != "kalemler" && a.value() != b.value()) return false;
  }
  return true;
}

// Like `kasaMasalari`, but the three names are written for each table even when they are null, and
// a null total is left out so that the table reads as free.
QCoro::Task<std::optional<Json>> panoMasalari(QString kod) {
  const Json c = co_await gunun_siparisleri::masalar(std::move(kod));
  if (!c.is_object()) co_return std::nullopt;
  Json l = Json::array();
  for (const Json &m : json::liste(json::uye(c, "masalar"))) {
    if (!m.is_object()) continue;
    Json t = Json::object();
    t["id"] = json::uye(m, "id");
    t["ad"] = json::uye(m, "ad");
    t["alan"] = json::uye(m, "alan");
    const Json &h = json::uye(m, "hesap");
    if (h.is_object() && !json::uye(h, "toplam").is_null()) t["toplam"] = json::uye(h, "toplam");
    l.push_back(std::move(t));
  }
  co_return l;
}

// A product without a price gets an explicit null, so a reader can tell it from one that costs 0.
Json pencereUrunleri(const QList<siparis_girisi::GirisUrunu> &urunler) {
  Json l = Json::array();
  for (const siparis_girisi::GirisUrunu &u : urunler) {
    Json j = {{"id", u.id}, {"ad", u.ad.toStdString()}, {"kategori", u.kategori.toStdString()}};
    j["fiyat"] = u.fiyat ? Json(*u.fiyat) : Json();
    l.push_back(std::move(j));
  }
  return l;
}

// Reads the order heard by voice into form lines, together with the words that matched no product
// and an error text if there is one.
SesliSiparis sesliSiparis(const Json &cevap) {
  SesliSiparis s;
  const Json &kalemler = json::liste(json::uye(cevap, "kalemler"));
  for (size_t i = 0; i < kalemler.size(); ++i) {
    const Json &k = kalemler[i];
    if (!k.is_object() || !json::uye(k, "urunId").is_number()) continue;
    try {
      // The key comes from the place in the answer, not from the number of lines kept: if the
      // second of three cannot be read, the others have -1 and -3. They stay unique either way.
      s.kalemler.append(siparis_girisi::FormKalemi::saklanandan(k, -static_cast<int>(i) - 1));
    } catch (...) {
      // A line that cannot be read is left out; the form shows the rest.
    }
  }
  for (const Json &e : json::liste(json::uye(cevap, "eslesmeyen"))) s.eslesmeyen << deger::metinHali(e);
  if (const Json &h = json::uye(cevap, "hata"); !h.is_null()) s.hata = deger::metinHali(h);
  return s;
}

}  // namespace siparisler

namespace siparisler::detail {

// Asks the AI to read an order. Nothing means success; a failure comes back as a text to show,
// whether the answer itself names an error or the call throws. A thrown error without a message
// gets a fixed one that sends the user to picking by hand.
QCoro::Task<std::optional<QString>> yzCoz(QString firmaKod, Json siparisId) {
  try {
    Json govde = Json::object();
    govde["firma"] = json::ss(firmaKod);
    govde["siparisCoz"] = siparisId;
    const Json c = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
    if (c.is_object() && c.contains("hata")) co_return deger::metinHali(c["hata"]);
    co_return std::nullopt;
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    co_return m.isEmpty() ? QStringLiteral("Yapay zekâya ulaşılamadı; ürünleri elle seçin.") : m;
  }
}

}  // namespace siparisler::detail

/*
 * Works out from the tab, the reservation switch, the table and the address what kind of order the
 * form holds, and saves it down the matching road. The derived values are recomputed from the
 * public fields on each call, so the button text, the total and the request follow the same state.
 * The editing methods change those fields and then call degisti, which runs ciz. kaydet is a
 * coroutine: it builds a request from the fields, waits for the service, and then either clears
 * the form and reports the result or puts a text in hata and keeps the lines. After each wait it
 * first checks that the object still exists.
 */
#include "siparis/siparis_girisi_durum.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "servis/ses.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_musteri.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparis_girisi::detail {

namespace {

// A failure whose text is shown as it is.
struct KayitHatasi : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The text travels as UTF-8 through what() and kaydet reads it back with fromStdString, so Turkish
// letters survive the trip.
[[noreturn]] void kayitHatasi(const QString &metin) { throw KayitHatasi(metin.toStdString()); }

// Gives copied lines fresh negative keys: three lines get -1, -2 and -3. urunEkle and degistir
// count up from 1, so a copied line and a line added later can't share a key.
QList<FormKalemi> kopyalar(const QList<FormKalemi> &l) {
  QList<FormKalemi> k;
  for (qsizetype i = 0; i < l.size(); ++i) {
    FormKalemi c = l.at(i);
    c.anahtar = static_cast<int>(-1 - i);
    k << c;
  }
  return k;
}

Json yazi(const QString &s) { return json::ss(s); }

double yuvarla2(double d) { return para::yuvarla(d); }

}  // namespace

SiparisGirisiDurumu::SiparisGirisiDurumu(SiparisGirisiGirdisi girdi, QObject *ust)
    : QObject(ust), girdi_(std::move(girdi)) {
  // ilkMasa outranks ilkSecim for the tab and the table, yet the reservation switch and the lines
  // are still taken from ilkSecim.
  if (girdi_.ilkMasa)
    turSecim = QStringLiteral("masa");
  else if (girdi_.ilkSecim)
    turSecim = girdi_.ilkSecim->tur;
  masaIc = girdi_.ilkMasa ? girdi_.ilkMasa : (girdi_.ilkSecim ? girdi_.ilkSecim->masa : std::nullopt);
  rezerve = girdi_.ilkSecim && girdi_.ilkSecim->rezerve;
  // In the register this stays false until sepetiAl runs, which keeps sepetBildirilecek silent
  // while the stored cart is still unread.
  sepetGeldi = !girdi_.kasa;
  // Edit mode wins over a draft: when both are given, the draft's lines are dropped.
  if (girdi_.duzenlenecek)
    kalemler = kopyalar(girdi_.duzenlenecek->kalemler);
  else if (girdi_.ilkSecim)
    kalemler = kopyalar(girdi_.ilkSecim->kalemler);
  // The prefilled phone stays even when a record comes with it. The record supplies only name and
  // address, and a key it lacks leaves that field empty.
  if (girdi_.onDoldurma) {
    telefon = girdi_.onDoldurma->telefon;
    if (girdi_.onDoldurma->musteri) {
      musteri = *girdi_.onDoldurma->musteri;
      if (musteri->contains("ad")) ad = deger::metinHali((*musteri)["ad"]);
      if (musteri->contains("adres")) adres = deger::metinHali((*musteri)["adres"]);
    }
  }
}

// ------------------------------------------------------------------ derived

QString SiparisGirisiDurumu::tur() const {
  // A chosen tab wins. Without one, a business with no tables starts on "dis", since there is no
  // table to pick.
  if (turSecim) return *turSecim;
  return girdi_.masalar.isEmpty() ? QStringLiteral("dis") : QStringLiteral("masa");
}

// In the register a missing table alone makes the order take-away, whatever the tab. With tab
// "dis" and no table this returns true, and adresAcik then returns false.
bool SiparisGirisiDurumu::gelal() const {
  if (duzen() || rezerve) return false;
  return tur() == QLatin1String("gelal") || (kasaDuzeni() && !masa());
}

// A reservation that is not a table's is a package reservation: it goes out
// to an address, also when it was switched on from the take-away tab, where
// the address would otherwise be asked for on a button with no field to type it.
bool SiparisGirisiDurumu::adresAcik() const {
  if (gelal()) return false;
  return tur() == QLatin1String("dis") || (rezerve && tur() == QLatin1String("gelal"));
}
bool SiparisGirisiDurumu::adresli() const { return adresAcik() && !adres.trimmed().isEmpty(); }

// In the register the table belongs to the caller and is read afresh on each call; masaIc is not
// consulted there, even when seciliMasa is not set.
std::optional<qint64> SiparisGirisiDurumu::masa() const {
  if (girdi_.kasa) return girdi_.kasa->seciliMasa ? girdi_.kasa->seciliMasa() : std::nullopt;
  return masaIc;
}

bool SiparisGirisiDurumu::masaRezerve() const { return rezerve && tur() == QLatin1String("masa"); }
bool SiparisGirisiDurumu::sadakatAcik() const { return !duzen() && !masaRezerve(); }

// A table reservation needs a table and a name but no lines, because the pre-order is optional.
// Other new orders need at least one line and somewhere to go: an address, a table or take-away.
bool SiparisGirisiDurumu::kaydedilebilir() const {
  if (mesgul) return false;
  if (duzen()) return !kalemler.isEmpty();
  if (masaRezerve()) return masa().has_value() && !ad.trimmed().isEmpty();
  return !kalemler.isEmpty() && (adresli() || masa().has_value() || gelal());
}

// The order of the tests matters. "Masaya ekle" is reached only when the order is no reservation,
// not take-away and has no address field. It can show before a table is chosen; kaydedilebilir is
// false then.
QString SiparisGirisiDurumu::dugmeYazi() const {
  if (duzen()) return QStringLiteral("Değişikliği kaydet");
  if (masaRezerve()) {
    if (!masa()) return QStringLiteral("Masa seçin");
    if (ad.trimmed().isEmpty()) return QStringLiteral("Adı yazın");
    return kalemler.isEmpty() ? QStringLiteral("Masayı rezerve et")
                              : QStringLiteral("Masayı rezerve et + ön sipariş");
  }
  if (rezerve) return adresli() ? QStringLiteral("Rezerve paket") : QStringLiteral("Adresi yazın");
  if (gelal()) return QStringLiteral("🥡 Gel-Al");
  if (adresli()) return QStringLiteral("Havuza ekle");
  if (!adresAcik()) return QStringLiteral("Masaya ekle");
  return QStringLiteral("Adresi yazın");
}

QString SiparisGirisiDurumu::notYeri() const { return siparis_girisi::notYeri(profil); }

// The first read fixes the proposed time, so later reads don't drift with the clock. That is why
// this getter is not const. rzZamanAyarla replaces the kept value.
QDateTime SiparisGirisiDurumu::rzZaman() {
  if (!rzZaman_) rzZaman_ = rezerveZamani(saat());
  return *rzZaman_;
}

// ------------------------------------------------------------------ lines

const GirisUrunu *SiparisGirisiDurumu::urun(qint64 id) const {
  // The pointer leads into girdi_.urunler and is null for a product no longer in the catalogue, so
  // callers must allow for null.
  for (const auto &u : girdi_.urunler)
    if (u.id == id) return &u;
  return nullptr;
}

Json SiparisGirisiDurumu::satirlar() const {
  Json l = Json::array();
  for (const auto &k : kalemler) l.push_back(k.girdi());
  return l;
}

// A line for which kalemFiyati finds no price counts as 0: two pieces at 50 plus one unpriced line
// give 100.
double SiparisGirisiDurumu::urunToplami() const {
  double t = 0;
  for (const auto &k : kalemler) t += k.adet * kalemFiyati(k, urun(k.urunId)).value_or(0);
  return t;
}

// Zero means that no fee applies; none means that the typed fee was not accepted. kaydet refuses
// to save on none, while toplam counts it as 0.
std::optional<double> SiparisGirisiDurumu::teslimUcreti() const {
  if (!adresAcik()) return 0.0;
  return teslimUcretiOku(ucret);
}

// Outside the register, lines of 200 with a fee of 30 and a loyalty discount of 20 give 210. The
// extra charge counts only in the register, and the discount not in edit mode or for a table
// reservation.
double SiparisGirisiDurumu::toplam() const {
  double t = urunToplami() + teslimUcreti().value_or(0);
  if (kasaDuzeni()) t += ekUcret;
  if (sadakatAcik()) t -= sadakatIndirimi;
  return t;
}

void SiparisGirisiDurumu::urunEkle(const GirisUrunu &u) {
  Ses::olay(QStringLiteral("urunEklendi"));
  grupPaneli = false;
  auto it = std::find_if(kalemler.begin(), kalemler.end(), [&](const FormKalemi &k) {
    // Only a plain line of the same product is counted up. A line with choices or extras is left
    // alone, and the tap opens a new plain line beside it.
    return k.urunId == u.id && k.secim.empty() && k.ekstra.isEmpty();
  });
  if (it == kalemler.end()) {
    FormKalemi k;
    k.urunId = u.id;
    k.ad = u.ad;
    k.adet = 1;
    k.fiyat = u.fiyat;
    k.anahtar = ++anahtarSayaci;
    kalemler << k;
    seciliAnahtar = k.anahtar;
  } else {
    // At 99 a further tap leaves the count at 99 but still selects the line.
    it->adet = std::clamp(it->adet + 1, 1, 99);
    seciliAnahtar = it->anahtar;
  }
  degisti();
}

// A value that is none leaves that part of the line as it is. An unknown key returns without a
// redraw.
void SiparisGirisiDurumu::degistir(int anahtar, std::optional<int> adet, std::optional<QStringList> ekstra,
                                   std::optional<Json> secim) {
  const auto it = std::find_if(kalemler.begin(), kalemler.end(),
                               [&](const FormKalemi &k) { return k.anahtar == anahtar; });
  if (it == kalemler.end()) return;
  // A new choice or extra applies to one piece only. With three pieces and an added extra, two
  // stay as they were and a new line of one piece carries the extra. A count passed along in the
  // same call is not used on this road.
  if (it->adet > 1 && (ekstra || secim)) {
    FormKalemi yeni;
    yeni.urunId = it->urunId;
    yeni.ad = it->ad;
    yeni.fiyat = it->fiyat;
    yeni.adet = 1;
    yeni.secim = secim ? *secim : it->secim;
    yeni.ekstra = ekstra ? *ekstra : it->ekstra;
    yeni.anahtar = ++anahtarSayaci;
    it->adet -= 1;
    // The position is taken before insert, because inserting may move the list's storage and leave
    // the iterator invalid.
    const auto yer = std::distance(kalemler.begin(), it) + 1;
    kalemler.insert(yer, yeni);
    seciliAnahtar = yeni.anahtar;
  } else {
    // A count of 0 becomes 1 and 150 becomes 99, so a line is removed only through cikar or
    // temizle.
    if (adet) it->adet = std::clamp(*adet, 1, 99);
    if (secim) it->secim = *secim;
    if (ekstra) it->ekstra = *ekstra;
  }
  degisti();
}

void SiparisGirisiDurumu::cikar(int anahtar) {
  kalemler.removeIf([&](const FormKalemi &k) { return k.anahtar == anahtar; });
  degisti();
}

// Selecting the selected line again closes it, so at most one line is selected.
void SiparisGirisiDurumu::secimDegistir(int anahtar) {
  if (seciliAnahtar == anahtar)
    seciliAnahtar.reset();
  else
    seciliAnahtar = anahtar;
  degisti();
}

// ------------------------------------------------------------------ register cart

QString SiparisGirisiDurumu::sepetMetni() const {
  Json l = Json::array();
  for (const auto &k : kalemler) l.push_back(k.saklanan());
  // The extra charge is part of the text, so changing it alone also counts as a changed cart.
  l.push_back(ekUcret);
  return QString::fromStdString(l.dump());
}

void SiparisGirisiDurumu::sepetiAl(const QList<FormKalemi> &saklanan, double saklananEkUcret) {
  // Set before degisti, so that a redraw which asks sepetBildirilecek already sees the cart as
  // read.
  sepetGeldi = true;
  if (kalemler.isEmpty() && (!saklanan.isEmpty() || saklananEkUcret != 0)) {
    kalemler << saklanan;
    ekUcret = saklananEkUcret;
  }
  degisti();
}

// A true answer marks the cart as reported. A second call without a change returns false, so the
// caller has to pass the cart on after the first.
bool SiparisGirisiDurumu::sepetBildirilecek() {
  if (!kasaDuzeni() || !sepetGeldi) return false;
  QString metin = sepetMetni();
  if (metin == sonSepet) return false;
  sonSepet = std::move(metin);
  return true;
}

// ------------------------------------------------------------------ customer

void SiparisGirisiDurumu::musteriSec(const Json &kayit) {
  musteri = kayit;
  const siparis_arka::MusteriOzeti o = siparis_arka::musteriOzeti(kayit);
  // Name and address are replaced only when the record has them, but the phone is always taken
  // over, so an old number can't stay beside a new customer.
  if (o.ad) ad = *o.ad;
  telefon = o.telefon;
  if (o.adres) adres = *o.adres;
  degisti();
}

// Empties the form for the next order. The tab, masaIc, the payment method, the typed fee, the
// party size and the duration stay. rezerve goes off, so masaRezerve must be read before this
// call.
void SiparisGirisiDurumu::temizle() {
  kalemler.clear();
  ekUcret = 0;
  rezerve = false;
  ad.clear();
  telefon.clear();
  adres.clear();
  notu.clear();
  sadakat.temizle();
  sadakatIndirimi = 0;
  musteri.reset();
  seciliAnahtar.reset();
  degisti();
}

// Phones are compared after rakam has been applied to both sides, and addresses without outer
// blanks. A changed name is not listed.
QStringList SiparisGirisiDurumu::degisenler() const {
  QStringList l;
  if (!musteri) return l;
  const siparis_arka::MusteriOzeti o = siparis_arka::musteriOzeti(*musteri);
  if (siparis_musteri::rakam(o.telefon) != siparis_musteri::rakam(telefon)) l << QStringLiteral("telefon");
  if (o.adres.value_or(QString()).trimmed() != adres.trimmed()) l << QStringLiteral("adres");
  return l;
}

QString SiparisGirisiDurumu::masaAdi(std::optional<qint64> id) const {
  if (id)
    for (const auto &m : girdi_.masalar)
      if (const siparis_arka::MasaOzeti o = siparis_arka::masaOzeti(m); o.id == *id) return o.ad;
  return QStringLiteral("Masa");
}

// ------------------------------------------------------------------ saving

Json SiparisGirisiDurumu::siparisIstegi(std::optional<qint64> masaKayit, bool gelalKayit,
                                        const std::optional<QString> &karar) const {
  // The address decides the shape of the request: with one, all four customer fields are sent as
  // typed; without one, only the note is always sent, and name and phone are added when filled in.
  // A table order never sends the name.
  const bool adresliKayit = adresli();
  Json m = Json::object();
  if (adresliKayit) {
    m["ad"] = yazi(ad);
    m["telefon"] = yazi(telefon);
    m["adres"] = yazi(adres);
    m["not"] = yazi(notu);
    if (karar == QLatin1String("kaydetme")) m["kayitsiz"] = true;
  } else {
    m["not"] = yazi(notu);
    if (gelalKayit && !ad.trimmed().isEmpty()) m["ad"] = yazi(ad.trimmed());
    if (!telefon.trimmed().isEmpty()) m["telefon"] = yazi(telefon.trimmed());
  }
  Json r = Json::object();
  r["f"] = yazi(girdi_.kod);
  r["kalemler"] = satirlar();
  r["musteri"] = std::move(m);
  // An order has one destination: address and take-away both send null here, even when a table is
  // selected.
  r["masa"] = (adresliKayit || gelalKayit || !masaKayit) ? Json(nullptr) : Json(*masaKayit);
  r["odeme"] = yazi(odeme);
  r["kaynak"] = "elle";
  r["yz"] = false;
  if (gelalKayit) r["gelal"] = true;
  // kaydet has already stopped on a fee that was not accepted, so the fallback to 0 matters only
  // when this method is called directly.
  if (adresliKayit)
    r["teslim_ucreti"] = yuvarla2(teslimUcreti().value_or(0));
  else
    r["teslim_ucreti"] = 0;
  if (kasaDuzeni() && ekUcret > 0) r["ek_ucret"] = ekUcret;
  // update overwrites keys of the same name, so the loyalty parameters go in last.
  if (sadakatAcik()) r.update(sadakat.parametreler());
  return r;
}

// A customer record must be chosen, since musteri is read without a test; kaydet checks that
// first. eski_tel holds the record's phone and tel the form's, so a changed number still points to
// the old record. The note is the record's own, because the form's note belongs to the order.
Json SiparisGirisiDurumu::musteriIstegi() const {
  Json r = Json::object();
  r["f"] = yazi(girdi_.kod);
  const siparis_arka::MusteriOzeti o = siparis_arka::musteriOzeti(*musteri);
  r["eski_tel"] = yazi(o.telefon);
  r["tel"] = yazi(telefon);
  r["ad"] = yazi(ad);
  r["adres"] = yazi(adres);
  r["notu"] = yazi(o.notu);
  return r;
}

// A blank phone, a blank note and an empty line list go out as null, which marks them as not
// given.
Json SiparisGirisiDurumu::masaRezerveIstegi(std::optional<qint64> masaKayit, const QString &zaman) const {
  const Json kalemGirdisi = satirlar();
  Json r = Json::object();
  r["f"] = yazi(girdi_.kod);
  r["masa"] = masaKayit ? Json(*masaKayit) : Json(nullptr);
  r["ad"] = yazi(ad);
  r["telefon"] = telefon.trimmed().isEmpty() ? Json(nullptr) : yazi(telefon);
  r["kisi"] = kisi;
  r["zaman"] = yazi(zaman);
  r["sure_dk"] = sureDk;
  r["notu"] = notu.trimmed().isEmpty() ? Json(nullptr) : yazi(notu);
  r["kalemler"] = kalemGirdisi.empty() ? Json(nullptr) : kalemGirdisi;
  return r;
}

Json SiparisGirisiDurumu::cevrimdisiKalemler() const {
  Json l = Json::array();
  for (const auto &k : kalemler) {
    Json m = Json::object();
    m["urunId"] = k.urunId;
    m["ad"] = yazi(k.ad);
    m["adet"] = k.adet;
    m["fiyat"] = kalemFiyati(k, urun(k.urunId)).value_or(0);
    l.push_back(std::move(m));
  }
  return l;
}

Json SiparisGirisiDurumu::cevrimdisiKopya(const Json &kayit, const std::optional<QString> &masa,
                                          const Json &musteri, const QString &odeme, double toplam,
                                          Json kalemler) {
  return siparis_arka::cevrimdisiSiparisKaydi(kayit, masa, musteri, odeme, toplam, std::move(kalemler));
}

// The arguments are taken by value because the coroutine can outlive the call that started it.
// Edit mode and table reservations finish inside the try block; the other roads set sonuc and
// cagir and share the ending.
QCoro::Task<> SiparisGirisiDurumu::kaydet(std::optional<QString> karar, std::optional<qint64> masaId,
                                          bool masasiz) {
  // Becomes null when the form is destroyed during a wait. After each co_await it has to be tested
  // before any member is touched.
  QPointer<SiparisGirisiDurumu> self(this);
  // 1. The table of the save: a save "without a table" has none.
  const std::optional<qint64> masaKayit = masasiz ? std::nullopt : (masaId ? masaId : masa());
  // 2. The record question.
  if (!karar && !duzen() && adresli() && musteri &&
      siparis_musteri::kayittanFarkli(*musteri, telefon, adres)) {
    // This call ends here, before mesgul is set and without kaydetBitti. The user's answer arrives
    // as karar in a new call, which then passes this test.
    kayitDegisti = true;
    degisti();
    co_return;
  }
  kayitDegisti = false;
  mesgul = true;
  hata.clear();
  degisti();
  const Json kalemGirdisi = satirlar();
  const QString kod = girdi_.kod;
  std::optional<Json> sonuc;
  bool cagir = false;
  // A payment that failed; its text, empty when the failure came without one.
  std::optional<QString> odemeHatasi;
  try {
    // 4. Update of the stored customer record.
    if (karar == QLatin1String("kaydet") && musteri) {
      const Json istek = musteriIstegi();
      // A failed update ends the whole save before the order is sent. Only locals are used in the
      // handler, so it needs no test of self; the outer handler makes that test.
      try {
        co_await musteriler::kaydet(istek);
      } catch (...) {
        QString t = paketler::hataMetni(std::current_exception());
        static const QRegularExpression onEk(QStringLiteral("^.*?MUSTERI:\\s*"),
                                             QRegularExpression::DotMatchesEverythingOption);
        // Cuts everything up to and including the marker, also across line breaks: "x MUSTERI:
        // abc" becomes "abc". A text without the marker stays whole.
        t.remove(onEk);
        kayitHatasi(t);
      }
      if (!self) co_return;
    }
    // 5. The delivery fee.
    if (adresAcik() && !teslimUcreti())
      kayitHatasi(QStringLiteral("Teslimat ücreti sıfır ya da daha büyük bir tutar olmalı."));
    // 6. Edit mode: only the lines.
    if (duzen()) {
      const Json cevap =
          co_await siparis_arka::siparisKalemleriDegistir(kod, girdi_.duzenlenecek->id, kalemGirdisi);
      if (!self) co_return;
      mesgul = false;
      degisti();
      if (girdi_.kaydedildi) girdi_.kaydedildi(cevap);
      Q_EMIT kaydetBitti();
      co_return;
    }
    // 7. The reservation time must lie ahead.
    if ((rezerve || rezervesiz_) && rzZaman() <= saat())
      kayitHatasi(QStringLiteral("Rezerve saati ileri bir saat olmalı."));
    const QString zaman = zamanMetni(rzZaman());
    if (rezervesiz_) {
      // The order went in before but its reservation failed: reserve only.
      const Json siparis = *rezervesiz_;
      co_await siparis_arka::siparisRezerve(kod, siparis, zaman);
      if (!self) co_return;
      // Reached only when the reservation succeeded. If it throws, rezervesiz_ stays set and the
      // next save takes this road again, even if the reservation switch has been turned off
      // meanwhile.
      rezervesiz_.reset();
      sonuc = siparis;
      cagir = true;
    } else if (masaRezerve()) {
      // 8. Table reservation.
      const Json istek = masaRezerveIstegi(masaKayit, zaman);
      co_await siparis_arka::masaRezerveEt(istek);
      if (!self) co_return;
      temizle();
      mesgul = false;
      degisti();
      if (girdi_.kaydedildi) girdi_.kaydedildi(std::nullopt);
      Q_EMIT kaydetBitti();
      co_return;
    } else {
      // 9. Take-away.
      const bool gelalKayit = !rezerve && (tur() == QLatin1String("gelal") || (kasaDuzeni() && !masaKayit));
      // gelalKayit is worked out from masaKayit and not through gelal(), which looks at the
      // selected table. With table 5 selected in the register and masasiz set, gelal() is false
      // but this save is still take-away.
      const Json istek = siparisIstegi(masaKayit, gelalKayit, karar);
      if (rezerve) {
        // 11. Package reservation: entered directly, then reserved.
        const Json cevap = co_await siparis_arka::siparisGir(istek);
        if (!self) co_return;
        if (!cevap.is_object()) kayitHatasi(QStringLiteral("İşlem yapılamadı."));
        // Stored before the second wait: if the reservation fails, the next save must not enter
        // the same order again.
        rezervesiz_ = cevap;
        co_await siparis_arka::siparisRezerve(kod, cevap, zaman);
        if (!self) co_return;
        rezervesiz_.reset();
        sonuc = cevap;
        cagir = true;
      } else {
        // 12. Through the offline queue.
        Json kopya = istek;
        if (masasiz && kasaDuzeni() && gelalKayit) kopya["masasiz"] = true;
        // Fixed before the wait, so the queue and the offline copy carry the same amount.
        const double tutar = toplam();
        QString ozet;
        if (adresli())
          ozet = QStringLiteral("Dış · ") + (ad.trimmed().isEmpty() ? telefon.trimmed() : ad.trimmed());
        else if (gelalKayit)
          ozet = QStringLiteral("Gel-Al") +
                 (ad.trimmed().isEmpty() ? QString() : QStringLiteral(" · ") + ad.trimmed());
        else
          ozet = masaAdi(masaKayit);
        ozet += QStringLiteral(" · ") + para::tlKisa(tutar);
        const auto s = co_await cevrimdisi_kuyruk::siparisGir(kopya, ozet, tutar);
        if (!self) co_return;
        // veri is the service's answer. Without it the order is waiting in the queue, and kuyrukta
        // is read as its record.
        if (s.veri) {
          sonuc = siparis_arka::kaydedilenSiparis(*s.veri);
          odemeHatasi = siparis_arka::girisOdemeHatasi(*s.veri);
        } else {
          const std::optional<QString> masaYazi =
              istek["masa"].is_null() ? std::nullopt : std::optional<QString>(masaAdi(masaKayit));
          sonuc =
              cevrimdisiKopya(*s.kuyrukta, masaYazi, istek["musteri"], odeme, tutar, cevrimdisiKalemler());
        }
        cagir = true;
      }
    }
  } catch (const KayitHatasi &e) {
    if (!self) co_return;
    // Caught ahead of the general handler, because this text is already written for the user;
    // other failures go through hataMetni. On both roads the lines stay in the form for another
    // try.
    hata = QString::fromStdString(e.what());
  } catch (...) {
    if (!self) co_return;
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!self) co_return;
  if (cagir) {
    // 13. Saved: clear, sound, then the payment error or the callback.
    temizle();
    Ses::olay(QStringLiteral("siparisEklendi"));
    // The order exists although the payment failed, so the form stays cleared. The text is set
    // after temizle, and kaydedildi is not called.
    if (odemeHatasi) {
      // A failure without a text to show is still a failed payment.
      hata = odemeHatasi->isEmpty() ? QStringLiteral(
                                          "Sipariş kaydedildi, ödeme alınamadı. Ödemeyi "
                                          "Siparişler'den alın.")
                                    : QStringLiteral("Sipariş kaydedildi, ödeme alınamadı: ") + *odemeHatasi +
                                          QStringLiteral(" Ödemeyi Siparişler'den alın.");
      cagir = false;
    }
  }
  // Released before the callback, so the callback finds the form ready for input.
  mesgul = false;
  degisti();
  if (cagir && girdi_.kaydedildi) girdi_.kaydedildi(sonuc);
  // Sent after success and failure alike; a listener has to look at hata to tell them apart.
  Q_EMIT kaydetBitti();
}

}  // namespace siparis_girisi::detail

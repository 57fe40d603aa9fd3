/*
 * Moves packages through their states and turns the pool and the live deliveries into the lists
 * that pages show. Courier moves go through `_sunucu` to one backend call, while reservations and
 * new records are written straight into the tree under paths from `havuzYolu`. The streams pass
 * raw tree maps to the static list builders, which decide by "durum" and "yolaCikti" which list a
 * package belongs to. `HavuzAkisi` joins two tree branches and also starts one cleaning of
 * leftover pool entries. Times made here come from `simdiMs`, whose clock can be replaced for the
 * whole process.
 */
#include "veri/paketler_islem.h"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>

#include "veri/eslenmis_akis.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

namespace {

// Holds the replacement clock; while it is an empty function, `simdiMs` uses the system time.
// Being a static inside a function, it is built at first use, whatever the order in which other
// statics start.
std::function<qint64()> &saatFonksiyonu() {
  static std::function<qint64()> saat;
  return saat;
}

// One segment of a tree path. A key read from the tree or given by a page
// must not be able to move a write to another path.
QString parca(const QString &deger) {
  if (deger.isEmpty() || deger.contains(QLatin1Char('/')))
    throw std::invalid_argument("Geçersiz kayıt anahtarı: " + deger.toStdString());
  return deger;
}

// The firm's code is checked before the pool code is looked up, and the result is checked again,
// so each inserted segment has passed `parca`. Throws std::invalid_argument otherwise; inside a
// coroutine that reaches whoever awaits the task.
QString havuzYolu(const QString &firmaKodu, const QString &havuzId) {
  return QStringLiteral("firmalar/") + parca(havuz::havuzKodu(parca(firmaKodu))) + QStringLiteral("/havuz/") +
         parca(havuzId);
}

Json kuryeHaritasi(const KuryeReferansi &k) {
  Json m = Json::object();
  m["tel"] = json::ss(k.tel);
  m["tur"] = json::ss(k.tur);
  m["adSoyad"] = json::ss(k.adSoyad);
  return m;
}

// Only the phone and the kind are filled in; the first field stays an empty text. Without a phone
// there is no courier, and `_islem` then leaves "kurye" out.
std::optional<KuryeReferansi> paketinKuryesi(const HavuzPaketi &p, const QString &tur) {
  if (!p.kuryeTel) return std::nullopt;
  return KuryeReferansi{QString(), *p.kuryeTel, tur};
}

using veri_akis::AgacAkisiSahibi;
using veri_akis::agacDinle;
using veri_akis::EslenmisAkis;

// The pool as the pool page shows it: the pool and the live deliveries
// together, coalesced by a 60 ms timer so that a change reaching both gives
// one list. Errors of both tree streams are ignored (the last list stays).
class HavuzAkisi final : public PaketAkisi<QList<HavuzPaketi>> {
 public:
  explicit HavuzAkisi(QString firmaKodu) : firma_(std::move(firmaKodu)) {
    zamanlayici_.setSingleShot(true);
    zamanlayici_.setInterval(60);
    QObject::connect(&zamanlayici_, &QTimer::timeout, [this] { yay(); });
  }

  // Works once per object: a second call, or a call after `iptal`, does nothing.
  void dinle(VeriIsleyici veri, HataIsleyici hata) override {
    if (basladi_ || iptal_) return;
    basladi_ = true;
    veri_ = std::move(veri);
    hata_ = std::move(hata);
    // The registry is read when listening starts; a later change does not
    // move an open stream.
    const QString kod = havuz::havuzKodu(firma_);
    havuzAkisi_ = agacDinle(QStringLiteral("firmalar/") + kod + QStringLiteral("/havuz"));
    // The deliveries are read under the firm's own code, while the pool may lie under another code
    // given by the registry.
    teslimatAkisi_ = agacDinle(QStringLiteral("firmalar/") + firma_ + QStringLiteral("/canliTeslimatlar"));
    // A failed read of the pool reaches the listener (the stream stays open
    // and reads again at the next change); the deliveries' failures leave
    // the last deliveries in place.
    havuzAkisi_->dinle([this](const Json &d) { havuzGeldi(d); },
                       [this](std::exception_ptr h) {
                         if (!iptal_ && hata_) hata_(h);
                       });
    teslimatAkisi_->dinle([this](const Json &d) { teslimatGeldi(d); }, [](std::exception_ptr) {});
  }

  void iptal() override {
    // Set before the streams are dropped, so that a late callback finds it and returns.
    iptal_ = true;
    zamanlayici_.stop();
    havuzAkisi_.reset();
    teslimatAkisi_.reset();
  }

 private:
  void havuzGeldi(const Json &d) {
    if (iptal_) return;
    // Anything but a map, such as null for an emptied pool, becomes an empty map. `havuz_` then
    // holds a value, which tells an empty pool from one that has not been read yet.
    havuz_ = d.is_object() ? d : Json::object();
    sonra();
  }

  void teslimatGeldi(const Json &d) {
    if (iptal_) return;
    Json m = Json::object();
    if (d.is_object()) {
      for (auto it = d.begin(); it != d.end(); ++it)
        if (it.value().is_object()) m[it.key()] = it.value();
    }
    teslimatlar_ = std::move(m);
    // `teslimatlar_` starts as an empty map, so only this flag shows that an answer has come.
    teslimatAlindi_ = true;
    sonra();
  }

  void sonra() {
    // Starting a running timer sets it back to the full 60 ms: changes at 0 and 40 ms give one
    // list at about 100 ms.
    zamanlayici_.start();
    // The cleaning waits for both branches, because without the deliveries it would judge each
    // package by its history alone. The flag keeps it to one run per stream; otherwise its own
    // deletions, coming back as changes, would start it again.
    if (!temizlendi_ && teslimatAlindi_ && havuz_) {
      temizlendi_ = true;
      // Runs on its own with copies; its deletions come back as changes.
      auto temizlik = Paketler::_hayaletHavuzTemizle(firma_, *havuz_, teslimatlar_);
    }
  }

  void yay() {
    // Only the pool is required here. When the deliveries arrive later, they restart the timer and
    // a new list follows.
    if (iptal_ || !havuz_ || !veri_) return;
    veri_(Paketler::_havuzListesi(firma_, *havuz_, teslimatlar_));
  }

  QString firma_;
  VeriIsleyici veri_;
  HataIsleyici hata_;
  AgacAkisiSahibi havuzAkisi_, teslimatAkisi_;
  std::optional<Json> havuz_;
  Json teslimatlar_ = Json::object();
  bool teslimatAlindi_ = false;
  bool temizlendi_ = false;
  bool basladi_ = false;
  bool iptal_ = false;
  QTimer zamanlayici_;
};

// Returns a reference to a static, so that `_havuzListesi` can bind either this or a real delivery
// without copying.
const Json &bosHarita() {
  static const Json bos = Json::object();
  return bos;
}

}  // namespace

// ---- Moves performed by the backend ----

Json Paketler::_islem(const QString &tur, const QString &firmaKodu, const QString &havuzId,
                      const std::optional<KuryeReferansi> &kurye, const Json &ek) {
  Json islem = Json::object();
  islem["tur"] = json::ss(tur);
  islem["firmaKodu"] = json::ss(firmaKodu);
  islem["havuzKodu"] = json::ss(havuz::havuzKodu(firmaKodu));
  islem["havuzId"] = json::ss(havuzId);
  if (kurye) islem["kurye"] = kuryeHaritasi(*kurye);
  // Added last, so a key in `ek` replaces a field of the same name set above.
  if (ek.is_object()) {
    for (auto it = ek.begin(); it != ek.end(); ++it) islem[it.key()] = it.value();
  }
  return islem;
}

QCoro::Task<> Paketler::_sunucu(QString tur, QString firmaKodu, QString havuzId,
                                std::optional<KuryeReferansi> kurye, Json ek) {
  // The backend's answer is dropped; a failure of the call reaches the caller through the awaited
  // task.
  Json p = Json::object();
  p["islem"] = _islem(tur, firmaKodu, havuzId, kurye, ek);
  co_await Agac::rpc(QStringLiteral("yonetici_paket_islemi"), std::move(p));
}

QCoro::Task<> Paketler::ata(QString firmaKodu, QString havuzId, KuryeReferansi kurye, bool bekleyenGizli) {
  Json ek = Json::object();
  // Sent only when true; otherwise the key is absent from the operation.
  if (bekleyenGizli) ek["bekleyenGizli"] = true;
  // This method is no coroutine itself: it hands on the task of `_sunucu`, which takes its
  // arguments by value and so keeps them alive while the call runs.
  return _sunucu(QStringLiteral("ata"), std::move(firmaKodu), std::move(havuzId), std::move(kurye),
                 std::move(ek));
}

QCoro::Task<> Paketler::geriAl(QString firmaKodu, QString havuzId, KuryeReferansi kurye) {
  return _sunucu(QStringLiteral("geriAl"), std::move(firmaKodu), std::move(havuzId), std::move(kurye));
}

QCoro::Task<> Paketler::dagitimaCikar(QString firmaKodu, QString havuzId, KuryeReferansi kurye) {
  return _sunucu(QStringLiteral("dagitimaCikar"), std::move(firmaKodu), std::move(havuzId), std::move(kurye));
}

QCoro::Task<> Paketler::teslimEt(QString firmaKodu, QString havuzId, KuryeReferansi kurye) {
  return _sunucu(QStringLiteral("teslimEt"), std::move(firmaKodu), std::move(havuzId), std::move(kurye));
}

QCoro::Task<> Paketler::havuzaAl(QString firmaKodu, HavuzPaketi paket, QString kuryeTuru) {
  // The courier comes from the record the page holds, not from a fresh read of the tree.
  return _sunucu(QStringLiteral("havuzaAl"), std::move(firmaKodu), paket.id,
                 paketinKuryesi(paket, kuryeTuru));
}

QCoro::Task<> Paketler::hazirYap(QString firmaKodu, HavuzPaketi paket, QString kuryeTuru) {
  return _sunucu(QStringLiteral("hazirYap"), std::move(firmaKodu), paket.id,
                 paketinKuryesi(paket, kuryeTuru));
}

QCoro::Task<> Paketler::sil(QString firmaKodu, QString havuzId) {
  // No courier is given, so the operation carries no "kurye".
  return _sunucu(QStringLiteral("sil"), std::move(firmaKodu), std::move(havuzId));
}

// ---- Changes written into the tree ----

QCoro::Task<> Paketler::rezerveEt(QString firmaKodu, QString havuzId) {
  // Must come first: it refuses an empty code or id, or one with a slash, before both are joined
  // unchecked into the delivery path below.
  const QString p = havuzYolu(firmaKodu, havuzId);
  const Json canli = co_await Agac::oku(QStringLiteral("firmalar/") + firmaKodu +
                                        QStringLiteral("/canliTeslimatlar/") + havuzId);
  // Any value under the live delivery counts as an assignment, not just a map.
  if (!canli.is_null()) throw std::runtime_error("Paket bir kuryeye atanmış; önce atamayı kaldırın.");
  // The keys are full paths to single fields, so one write changes all three and leaves the rest
  // of the record alone.
  Json adim = Json::object();
  adim[json::ss(p + QStringLiteral("/durum"))] = "beklemede";
  adim[json::ss(p + QStringLiteral("/rezerveKuryeTel"))] = nullptr;
  adim[json::ss(p + QStringLiteral("/rezerveKuryeAd"))] = nullptr;
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<> Paketler::rezerveyiHazirYap(QString firmaKodu, QString havuzId) {
  const QString p = havuzYolu(firmaKodu, havuzId);
  Json adim = Json::object();
  // Leaving "beklemede" is what moves the record from the list of `_rezerveListesi` to that of
  // `_havuzListesi`.
  adim[json::ss(p + QStringLiteral("/durum"))] = "hazir";
  adim[json::ss(p + QStringLiteral("/hazirZamani"))] = simdiMs();
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<> Paketler::rezerveyiHavuzaAl(QString firmaKodu, QString havuzId) {
  const QString p = havuzYolu(firmaKodu, havuzId);
  Json adim = Json::object();
  adim[json::ss(p + QStringLiteral("/durum"))] = "hazirlaniyor";
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<> Paketler::rezerveZamani(QString firmaKodu, QString havuzId, qint64 cikisMs) {
  const QString p = havuzYolu(firmaKodu, havuzId);
  // The present instant is refused as well; the time has to be later than `simdiMs`.
  if (cikisMs <= simdiMs()) throw std::runtime_error("Geçmiş bir zaman seçemezsiniz.");
  Json adim = Json::object();
  adim[json::ss(p + QStringLiteral("/rezerveZamani"))] = cikisMs;
  co_await Agac::yaz(std::move(adim));
}

Json Paketler::_yeniKayit(const QString &firmaKodu, const Json &alanlar, bool hazir, qint64 simdi) {
  Json verilen = alanlar.is_object() ? alanlar : Json::object();
  // Kept only when it reads as true, so a record without goods has no "esya" at all.
  if (auto it = verilen.find("esya"); it != verilen.end() && !json::dogruMu(*it)) verilen.erase(it);
  if (auto it = verilen.find("aracGerekli");
      it != verilen.end() && (it->is_null() || (it->is_string() && it->get<std::string>().empty())))
    verilen.erase(it);
  const auto alis = verilen.find("alisAdresi");
  // Missing, null and blank count alike, so an address of two spaces is empty. The result is kept
  // in a bool because the erasures below would leave `alis` pointing at a removed entry.
  const bool alisBos = alis == verilen.end() || alis->is_null() ||
                       (alis->is_string() && json::qs(alis->get<std::string>()).trimmed().isEmpty());
  if (alisBos) {
    // The phone and "icerikSorumlulugu" go with the pick-up address and are not stored without it.
    verilen.erase("alisAdresi");
    verilen.erase("alisTelefon");
    verilen.erase("icerikSorumlulugu");
  }

  Json kayit = Json::object();
  // Set before the given fields are copied, so a "hazirZamani" among them replaces it. The fields
  // set after the copy cannot be replaced in this way.
  if (hazir) kayit["hazirZamani"] = simdi;
  for (auto it = verilen.begin(); it != verilen.end(); ++it) kayit[it.key()] = it.value();
  kayit["siparisNo"] = "";
  kayit["fisNo"] = "";
  kayit["durum"] = hazir ? "hazir" : "hazirlaniyor";
  kayit["zaman"] = simdi;
  kayit["ekleyen"] = "Masaüstü Yönetim";
  // An empty text when nobody is signed in.
  kayit["ekleyenUid"] = json::ss(Oturum::uid().value_or(QString()));
  // Several firms can share one pool; the list builders and the cleaning use this code to tell
  // whose package it is.
  kayit["kaynakFirmaKodu"] = json::ss(firmaKodu);
  return kayit;
}

QCoro::Task<QString> Paketler::ekle(QString firmaKodu, Json alanlar, bool hazir) {
  // Read once, so "zaman" and "hazirZamani" of a package added as ready are the same instant.
  const qint64 simdi = simdiMs();
  // The key is made before the write, which lets the whole record go out in one step and the key
  // be returned afterwards.
  const QString anahtar = Agac::yeniAnahtar();
  const QString yol = havuzYolu(firmaKodu, anahtar);
  Json adim = Json::object();
  adim[json::ss(yol)] = _yeniKayit(firmaKodu, alanlar, hazir, simdi);
  co_await Agac::yaz(std::move(adim));
  co_return anahtar;
}

// ---- Reads and streams ----

QCoro::Task<AtamaKurallari> Paketler::atamaKurallari(QString firmaKodu) {
  const QString kok = QStringLiteral("firmalar/") + parca(firmaKodu);
  const Json enCok = co_await Agac::oku(kok + QStringLiteral("/maxPaketSayisi"));
  const Json gizle = co_await Agac::oku(kok + QStringLiteral("/bekleyenPaketGizle"));
  AtamaKurallari k;
  // A real below 1 truncates to 0, which would allow no package at all: it
  // counts as not set, like 0 itself.
  const qint64 n = enCok.is_number() ? havuz::tamSayi(enCok) : 0;
  // The limit falls back to 3 when it is missing, not a number, zero or negative. A stored 2.9
  // gives 2, and a huge value is capped to what an int can hold.
  k.maxPaket = n > 0 ? static_cast<int>(std::min<qint64>(n, std::numeric_limits<int>::max())) : 3;
  k.yoldakiBekleyenGizli = json::dogruMu(gizle);
  co_return k;
}

QList<HavuzPaketi> Paketler::_havuzListesi(const QString &firmaKodu, const Json &havuzMap,
                                           const Json &teslimatlar) {
  QList<HavuzPaketi> liste;
  if (!havuzMap.is_object()) return liste;
  for (auto it = havuzMap.begin(); it != havuzMap.end(); ++it) {
    const Json &kayit = it.value();
    if (!kayit.is_object()) continue;
    // The delivery is found by the pool entry's own key; both branches use the same id for a
    // package.
    const Json *d = nullptr;
    if (teslimatlar.is_object()) {
      auto t = teslimatlar.find(it.key());
      if (t != teslimatlar.end() && t->is_object()) d = &*t;
    }
    const Json &dd = d ? *d : bosHarita();
    // A package on its way belongs to `_dagitimListesi`, and a reserved one to `_rezerveListesi`.
    if (havuz::mantik(dd, "yolaCikti")) continue;
    if (havuz::str(kayit, "durum") == QLatin1String("beklemede")) continue;
    if (!havuz::havuzPaketiBuFirmaninMi(firmaKodu, havuz::str(kayit, "kaynakFirmaKodu"))) continue;
    // The courier of the live delivery goes before the one noted on the reservation.
    QString tel = havuz::str(dd, "kuryeTel");
    if (tel.isEmpty()) tel = havuz::str(kayit, "rezerveKuryeTel");
    QString ad = havuz::str(dd, "kuryeAd");
    if (ad.isEmpty()) ad = havuz::str(kayit, "rezerveKuryeAd");
    std::optional<QString> kuryeTel, kuryeAd;
    // The phone decides whether there is a courier: a name alone gives none, and a phone without a
    // name is shown as the name.
    if (!tel.isEmpty()) {
      kuryeTel = tel;
      kuryeAd = ad.isEmpty() ? tel : ad;
    }
    liste.append(HavuzPaketi(json::qs(it.key()), hamKayit(kayit), kuryeTel, kuryeAd,
                             havuz::mantik(dd, "teslimAlindi")));
  }
  return liste;
}

QList<DagitimPaketi> Paketler::_dagitimListesi(const Json &teslimatlar) {
  QList<DagitimPaketi> liste;
  if (!teslimatlar.is_object()) return liste;
  for (auto it = teslimatlar.begin(); it != teslimatlar.end(); ++it) {
    const Json &d = it.value();
    // Closed deliveries are left out here and in `_kuryeYukleri`, so the list and the couriers'
    // loads agree.
    if (!d.is_object() || paketler::canliKapali(d) || !havuz::mantik(d, "yolaCikti")) continue;
    liste.append(DagitimPaketi(json::qs(it.key()), hamKayit(d)));
  }
  return liste;
}

QList<RezervePaketi> Paketler::_rezerveListesi(const QString &firmaKodu, const Json &havuzMap) {
  QList<RezervePaketi> liste;
  if (!havuzMap.is_object()) return liste;
  for (auto it = havuzMap.begin(); it != havuzMap.end(); ++it) {
    const Json &k = it.value();
    if (!k.is_object() || havuz::str(k, "durum") != QLatin1String("beklemede")) continue;
    if (!havuz::havuzPaketiBuFirmaninMi(firmaKodu, havuz::str(k, "kaynakFirmaKodu"))) continue;
    liste.append(RezervePaketi(json::qs(it.key()), hamKayit(k)));
  }
  static constexpr qint64 zamansiz = qint64(1) << 62;  // after every real exit time
  // Sorted by exit time, then by entry time. Exit times 200, none and 100 come out as 100, 200,
  // none; records equal in both keep the order of the map.
  std::stable_sort(liste.begin(), liste.end(), [](const RezervePaketi &a, const RezervePaketi &b) {
    const qint64 ra = a.rezerveZamani().value_or(zamansiz), rb = b.rezerveZamani().value_or(zamansiz);
    if (ra != rb) return ra < rb;
    return a.zaman() < b.zaman();
  });
  return liste;
}

KuryeYukleri Paketler::_kuryeYukleri(const Json &teslimatlar) {
  KuryeYukleri yukler;
  if (!teslimatlar.is_object()) return yukler;
  for (auto it = teslimatlar.begin(); it != teslimatlar.end(); ++it) {
    const Json &d = it.value();
    if (!d.is_object() || paketler::canliKapali(d)) continue;
    const QString tel = havuz::str(d, "kuryeTel");
    if (tel.isEmpty()) continue;
    // A linear search keeps the couriers in the order in which their first delivery appears.
    auto y = std::find_if(yukler.begin(), yukler.end(), [&](const auto &p) { return p.first == tel; });
    if (y == yukler.end()) {
      yukler.append({tel, KuryeYuku{}});
      // Appending may move the list's storage, so the iterator is taken anew.
      y = std::prev(yukler.end());
    }
    const QString adres = havuz::str(d, "adres");
    // A delivery without an address is still counted below, so `adresler` can be shorter than
    // `yolda` and `bekleyen` together.
    if (!adres.isEmpty()) y->second.adresler.append(adres);
    if (havuz::mantik(d, "yolaCikti")) {
      ++y->second.yolda;
    } else {
      ++y->second.bekleyen;
    }
  }
  return yukler;
}

std::unique_ptr<PaketAkisi<QList<HavuzPaketi>>> Paketler::havuz(QString firmaKodu) {
  // The code is passed on as it is; `HavuzAkisi` looks up the pool when listening starts, not
  // here.
  return std::make_unique<HavuzAkisi>(std::move(firmaKodu));
}

std::unique_ptr<PaketAkisi<QList<DagitimPaketi>>> Paketler::dagitim(QString firmaKodu) {
  const QString yol = QStringLiteral("firmalar/") + firmaKodu + QStringLiteral("/canliTeslimatlar");
  // The lambda holds its own copy of the path, because the stream outlives this call.
  return std::make_unique<EslenmisAkis<QList<DagitimPaketi>>>(
      [yol] { return agacDinle(yol); }, [](const Json &d) { return _dagitimListesi(d); });
}

std::unique_ptr<PaketAkisi<QList<RezervePaketi>>> Paketler::rezerveler(QString firmaKodu) {
  // The pool code is taken now, when the stream is made.
  const QString yol = QStringLiteral("firmalar/") + havuz::havuzKodu(firmaKodu) + QStringLiteral("/havuz");
  return std::make_unique<EslenmisAkis<QList<RezervePaketi>>>(
      [yol] { return agacDinle(yol); }, [firmaKodu](const Json &d) { return _rezerveListesi(firmaKodu, d); });
}

std::unique_ptr<PaketAkisi<KuryeYukleri>> Paketler::kuryeYukleri(QString firmaKodu) {
  const QString yol = QStringLiteral("firmalar/") + firmaKodu + QStringLiteral("/canliTeslimatlar");
  return std::make_unique<EslenmisAkis<KuryeYukleri>>([yol] { return agacDinle(yol); },
                                                      [](const Json &d) { return _kuryeYukleri(d); });
}

// Deletes pool entries whose package has already left or been delivered. The maps are taken by
// value, since the caller does not wait and its own copies may change meanwhile.
QCoro::Task<> Paketler::_hayaletHavuzTemizle(QString firmaKodu, Json havuzMap, Json teslimatlar) {
  if (!havuzMap.is_object()) co_return;
  const bool uye = havuz::uyeFirmaMi(firmaKodu);
  for (auto it = havuzMap.begin(); it != havuzMap.end(); ++it) {
    const QString anahtar = json::qs(it.key());
    const Json kayit = it.value();
    if (!kayit.is_object()) continue;
    try {
      // A member firm's cleaning touches only records that carry its own code.
      if (uye && havuz::str(kayit, "kaynakFirmaKodu") != firmaKodu) continue;
      // Inside the try, so a key that `parca` refuses skips one entry and the loop goes on.
      const QString yol = havuzYolu(firmaKodu, anahtar);
      const Json *d = nullptr;
      if (teslimatlar.is_object()) {
        auto t = teslimatlar.find(it.key());
        if (t != teslimatlar.end() && t->is_object()) d = &*t;
      }
      bool sil = false;
      if (d) {
        // With a live delivery the history is not read: the pool entry goes only if the courier
        // has set out.
        sil = havuz::mantik(*d, "yolaCikti");
      } else {
        QString gecmisAnahtari = havuz::str(kayit, "adisyonNo");
        if (gecmisAnahtari.isEmpty()) gecmisAnahtari = QStringLiteral("gecmis_") + anahtar;
        // An order number with a slash cannot name one history record.
        if (gecmisAnahtari.contains(QLatin1Char('/'))) continue;
        const Json gecmis = co_await Agac::oku(QStringLiteral("firmalar/") + parca(firmaKodu) +
                                               QStringLiteral("/paketGecmisi/") + gecmisAnahtari);
        if (gecmis.is_object() && havuz::str(gecmis, "durum") == QLatin1String("teslimEdildi")) {
          const auto tz = gecmis.find("teslimZamani");
          if (tz != gecmis.end() && tz->is_number()) {
            // The delivery must not be earlier than the entry, or an old delivery under the same
            // bill number would remove a new package. With "zaman" 1000, a delivery at 900 keeps
            // the entry and one at 1000 removes it; a missing "zaman" counts as 0.
            const Json z = kayit.contains("zaman") && kayit["zaman"].is_number() ? kayit["zaman"] : Json(0);
            sil = tz->get<double>() >= z.get<double>();
          }
        }
      }
      if (sil) {
        Json adim = Json::object();
        // Writing null at the record's path deletes the whole record.
        adim[json::ss(yol)] = nullptr;
        co_await Agac::yaz(std::move(adim));
      }
    } catch (...) {
      // One entry's failure does not stop the cleaning.
    }
  }
}

// Applies to the whole process; an empty function brings the system clock back.
void Paketler::saatAyarla(std::function<qint64()> saat) { saatFonksiyonu() = std::move(saat); }

qint64 Paketler::simdiMs() {
  const auto &s = saatFonksiyonu();
  return s ? s() : QDateTime::currentMSecsSinceEpoch();
}

// ---- SaatYenileme ----

SaatYenileme::SaatYenileme() : simdi(Paketler::simdiMs()) {}

SaatYenileme::~SaatYenileme() {
  if (saat_) {
    // The tick uses this object, so the timer must stop before the object is gone. The deletion is
    // left to the event loop, which also allows this to run from within the timer's own tick.
    saat_->stop();
    saat_->deleteLater();
  }
}

void SaatYenileme::saatiBaslat(QObject *ekran, std::function<void()> ciz, std::chrono::milliseconds aralik) {
  // While a timer is set, further calls change neither its interval nor its drawing function.
  if (saat_) return;
  saat_ = new QTimer(ekran);
  saat_->setInterval(aralik);
  QObject::connect(saat_, &QTimer::timeout, saat_, [this, ciz = std::move(ciz)] {
    // Renewed before drawing, so that `ciz` sees the current instant.
    simdi = Paketler::simdiMs();
    if (ciz) ciz();
  });
  saat_->start();
}

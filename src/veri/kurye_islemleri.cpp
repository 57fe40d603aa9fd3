/*
 * Carries out a manager's actions on a firm's couriers and derives the payment collection lists
 * from the delivery records. An action builds a map from tree paths to new values, where null
 * removes a node, and hands it to Agac as one write or as an ordered list of steps. Collections
 * flow the other way: two tree inputs are joined by IkiliAkis, and a pure function recomputes the
 * whole result after a value of either. Decisions saved by tahsilatKaydet come back through that
 * join and change the list. Own and side couriers live under different nodes, so paths to a
 * courier's record go through _yol.
 */
#include "veri/kurye_islemleri.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "veri/eslenmis_akis.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

namespace {

QString firma(const QString &kod) { return QStringLiteral("firmalar/") + kod; }

QString siraYolu(const QString &kod, const QString &tel) {
  return firma(kod) + QStringLiteral("/sira/") + tel;
}

// The order of the two arguments is the order of the steps, so what has to be seen first belongs
// in the first one.
Json ikiAdim(Json bir, Json iki) {
  Json adimlar = Json::array();
  adimlar.push_back(std::move(bir));
  adimlar.push_back(std::move(iki));
  return adimlar;
}

// Without a signed-in user this gives a JSON null, so callers can assign it without a check of
// their own.
Json uidDegeri() {
  const auto uid = Oturum::uid();
  return uid ? Json(json::ss(*uid)) : Json(nullptr);
}

// A function-local static, so the map lasts for the run and a reference to it stays valid across a
// co_await.
QHash<QString, std::optional<AraciKurum>> &kurumOnbellegi() {
  static QHash<QString, std::optional<AraciKurum>> o;
  return o;
}

// An input that holds nothing becomes an empty map here, which lets the join tell "arrived and
// empty" from "not arrived yet".
Json haritaYa(const Json &d) { return d.is_object() ? d : Json::object(); }

// Two tree inputs joined into one output after every value of either; errors
// of the inputs are ignored and the last output stays.
template <class T>
class IkiliAkis : public PaketAkisi<T> {
 public:
  using Birlestir = std::function<std::optional<T>(const std::optional<Json> &, const std::optional<Json> &)>;
  // When sorguYap is given, its result replaces birSorgu at listening time. The second input is
  // listened to without a query.
  IkiliAkis(QString birYol, Json birSorgu, QString ikiYol, Birlestir birlestir,
            std::function<Json()> sorguYap = {})
      : birYol_(std::move(birYol)),
        birSorgu_(std::move(birSorgu)),
        ikiYol_(std::move(ikiYol)),
        birlestir_(std::move(birlestir)),
        sorguYap_(std::move(sorguYap)) {}
  // Works once: a second call, or a call after iptal, does nothing. The caller's error handler is
  // dropped, since input errors are not passed on.
  void dinle(typename PaketAkisi<T>::VeriIsleyici veri, typename PaketAkisi<T>::HataIsleyici) override {
    if (basladi_ || kapali_) return;
    basladi_ = true;
    veri_ = std::move(veri);
    // The query may depend on the time the stream is listened to.
    if (sorguYap_) birSorgu_ = sorguYap_();
    bir_ = Agac::dinle(birYol_, birSorgu_);
    iki_ = Agac::dinle(ikiYol_);
    bir_->dinle(
        [this](const Json &d) {
          // An empty optional means this input has not delivered yet; from here on it holds a map,
          // even if an empty one.
          birDeger_ = haritaYa(d);
          yay();
        },
        [](std::exception_ptr) {});
    iki_->dinle(
        [this](const Json &d) {
          ikiDeger_ = haritaYa(d);
          yay();
        },
        [](std::exception_ptr) {});
  }
  // Releases both inputs and the handler. The closed flag also keeps a later dinle from starting
  // the stream again.
  void iptal() override {
    kapali_ = true;
    bir_.reset();
    iki_.reset();
    veri_ = {};
  }

 private:
  void yay() {
    if (kapali_ || !veri_) return;
    // The joining function decides whether one input is enough: returning nothing holds the output
    // back until a later value.
    auto sonuc = birlestir_(birDeger_, ikiDeger_);
    if (!sonuc) return;
    // The handler may call iptal, which clears veri_. Calling a local copy keeps the running
    // function alive in that case.
    auto v = veri_;
    v(*sonuc);
  }
  QString birYol_;
  Json birSorgu_;
  QString ikiYol_;
  Birlestir birlestir_;
  std::function<Json()> sorguYap_;
  bool basladi_ = false, kapali_ = false;
  typename PaketAkisi<T>::VeriIsleyici veri_;
  std::unique_ptr<AgacAkisi> bir_, iki_;
  std::optional<Json> birDeger_, ikiDeger_;
};

// 90 * 86400000 = 7776000000, which does not fit in 32 bits, hence the 64-bit type.
constexpr qint64 kTahsilatPenceresiMs = 7776000000;  // 90 days

// A courier's phone as a delivery record holds it: a text, or the same
// digits sent as a whole number (905321110001). Anything else is no phone.
QString kuryeTelefonu(const Json &kayit) {
  const Json &t = json::uye(kayit, "kuryeTel");
  if (t.is_string()) return json::metin(t).trimmed();
  if (t.is_number_integer() || t.is_number_unsigned()) {
    // Zero and negative numbers are no phone and give an empty text, which callers treat as "skip
    // this record".
    if (const auto n = json::tamSayiMi(t); n && *n > 0) return QString::number(*n);
    return {};
  }
  if (t.is_number_float()) {
    const double d = t.get<double>();
    // Comparing back with the original refuses fractions: 905321110001.0 gives its digits, while
    // 12.5 has the whole part 12 and is rejected.
    if (const auto n = json::tamKisim(d); n && *n > 0 && double(*n) == d) return QString::number(*n);
  }
  return {};
}

}  // namespace

bool kurye_islemleri::tahsilatGerektirirMi(const QString &odemeTuru) {
  // Trimming comes first so that padding cannot hide the prefix: " Online Kart" needs no
  // collection, "Nakit" does, and a blank kind does not.
  const QString t = odemeTuru.trimmed();
  return !t.isEmpty() && !t.startsWith(QLatin1String("online"), Qt::CaseInsensitive);
}

// Only the kind "yan" leads to the side couriers; any other text, an empty one included, is
// treated as an own courier.
QString KuryeIslemleri::_yol(const QString &firmaKodu, const Kurye &kurye) {
  return firma(firmaKodu) +
         (kurye.tur == QLatin1String("yan") ? QStringLiteral("/yanKuryeler/")
                                            : QStringLiteral("/kuryeler/")) +
         kurye.tel;
}

// Builds an entry for the firm's event log. The order number and address stay empty texts because
// these events concern a courier and not a delivery.
Json KuryeIslemleri::_olay(const QString &tur, const Kurye &kurye, const QString &renk,
                           const QString &detay) {
  Json o = Json::object();
  o["tur"] = json::ss(tur);
  o["kuryeAd"] = json::ss(kurye.adSoyad());
  o["adisyonNo"] = "";
  o["adres"] = "";
  o["renk"] = json::ss(renk);
  o["detay"] = json::ss(detay);
  o["zaman"] = Paketler::simdiMs();
  o["uid"] = uidDegeri();
  return o;
}

// The steps of a dismissal: a list of steps for an own courier, one step for a side courier.
static Json cikarmaAdimlari(const QString &firmaKodu, const Kurye &kurye, const QString &gerekce,
                            const std::optional<Json> &hakedis) {
  const bool yan = kurye.tur == QLatin1String("yan");
  Json kayit = Json::object();
  kayit["kuryeTel"] = json::ss(kurye.tel);
  kayit["kuryeAd"] = json::ss(kurye.adSoyad());
  kayit["tur"] = std::string(yan ? "yan_firmadan_cikarma" : "isten_cikarma");
  kayit["gerekce"] = json::ss(gerekce);
  // Without an earnings value the field is left out of the record altogether.
  if (hakedis) kayit["hakedis"] = *hakedis;
  kayit["zaman"] = Paketler::simdiMs();
  kayit["cikaranUid"] = uidDegeri();
  // The record gets a fresh key outside the firm's courier nodes, so it outlasts the removal below
  // and a repeated dismissal does not overwrite it.
  const QString kayitYolu = QStringLiteral("cikarmaKayitlari/") + firmaKodu + u'/' + Agac::yeniAnahtar();
  const QString c = KuryeIslemleri::_yol(firmaKodu, kurye);
  const QString basvuru = QStringLiteral("basvurular/") + kurye.tel;

  // A side courier gets no force flags, so a single map is enough. Only this firm's entry under
  // his yanFirmalar is removed; his other firms stay.
  if (yan) {
    Json adim = Json::object();
    adim[json::ss(kayitYolu)] = kayit;
    adim[json::ss(c)] = nullptr;
    adim[json::ss(siraYolu(firmaKodu, kurye.tel))] = nullptr;
    adim[json::ss(basvuru + QStringLiteral("/yanFirmalar/") + firmaKodu)] = nullptr;
    return adim;
  }
  // The force flags must reach the courier's app before his record goes.
  Json bir = Json::object();
  bir[json::ss(kayitYolu)] = kayit;
  bir[json::ss(c + QStringLiteral("/zorlaMesaiBitir"))] = true;
  bir[json::ss(c + QStringLiteral("/zorlaCikar"))] = true;
  // The second step removes the very node that the first step put the flags into, so merging the
  // two would lose the flags.
  Json iki = Json::object();
  iki[json::ss(c)] = nullptr;
  iki[json::ss(siraYolu(firmaKodu, kurye.tel))] = nullptr;
  // For an own courier the main employer's fields are cleared together with the whole yanFirmalar
  // node, unlike the single entry removed for a side courier.
  const QStringList anaIsveren{QStringLiteral("/firmaKodu"), QStringLiteral("/firmaAdi"),
                               QStringLiteral("/anaFirmaTuru"), QStringLiteral("/yanFirmalar")};
  for (const QString &k : anaIsveren) iki[json::ss(basvuru + k)] = nullptr;
  Json adimlar = Json::array();
  adimlar.push_back(bir);
  adimlar.push_back(iki);
  return adimlar;
}

// The arguments are taken by value because the coroutine still needs them after it suspends, when
// a caller's temporaries may be gone.
QCoro::Task<> KuryeIslemleri::cikar(QString firmaKodu, Kurye kurye, QString gerekce,
                                    std::optional<Json> hakedis) {
  Json adimlar = cikarmaAdimlari(firmaKodu, kurye, gerekce, hakedis);
  // The JSON shape picks the call: a map is one write, an array is a list of steps.
  // cikarmaAdimlari has to keep to that convention.
  if (adimlar.is_object())
    co_await Agac::yaz(std::move(adimlar));
  else
    co_await Agac::yazAdimlar(std::move(adimlar));
}

QCoro::Task<> KuryeIslemleri::molayaCikar(QString firmaKodu, Kurye kurye) {
  const QString c = _yol(firmaKodu, kurye);
  Json bir = Json::object();
  // A courier on a break must not stay in the queue, so the queue entry goes in the same step that
  // sets the break flags.
  bir[json::ss(siraYolu(firmaKodu, kurye.tel))] = nullptr;
  bir[json::ss(c + QStringLiteral("/molada"))] = true;
  bir[json::ss(c + QStringLiteral("/zorlaMola"))] = true;
  // The log entry sits in the second step, after the state change it reports.
  Json iki = Json::object();
  iki[json::ss(firma(firmaKodu) + QStringLiteral("/olayLog/") + Agac::yeniAnahtar())] =
      _olay(QStringLiteral("molayaCikarildi"), kurye, QStringLiteral("#EF6C00"),
            QStringLiteral("yönetici tarafından molaya çıkarıldı"));
  co_await Agac::yazAdimlar(ikiAdim(std::move(bir), std::move(iki)));
}

// Puts the courier back in the queue as free, but first reads his live deliveries and throws,
// before anything is written, if one is still on the road.
QCoro::Task<> KuryeIslemleri::merkezdeSay(QString firmaKodu, Kurye kurye) {
  Json sorgu = Json::object();
  sorgu["alan"] = "kuryeTel";
  sorgu["esit"] = json::ss(kurye.tel);
  const Json canli = co_await Agac::oku(firma(firmaKodu) + QStringLiteral("/canliTeslimatlar"), sorgu);
  // An answer that is no map means there are no live deliveries, and the check passes.
  if (canli.is_object()) {
    for (const auto &[k, v] : canli.items()) {
      // Both conditions count: a package that has not left yet does not block, nor does one that
      // has left but is already closed.
      if (v.is_object() && havuz::mantik(v, "yolaCikti") && !paketler::canliKapali(v))
        throw std::runtime_error("Kuryenin üzerinde teslim edilmemiş paket var. Önce paketi teslim yapın.");
    }
  }
  // The clock is read once so that the queue entry and the status time carry the same instant.
  const qint64 simdi = Paketler::simdiMs();
  const QString c = _yol(firmaKodu, kurye);
  Json bir = Json::object();
  bir[json::ss(siraYolu(firmaKodu, kurye.tel))] = Json{{"zaman", simdi}};
  bir[json::ss(c + QStringLiteral("/durum"))] = "bosta";
  bir[json::ss(c + QStringLiteral("/durumZamani"))] = simdi;
  // The stored position is removed along with the status change, as it would contradict being
  // counted at the centre.
  bir[json::ss(c + QStringLiteral("/konum"))] = nullptr;
  bir[json::ss(c + QStringLiteral("/zorlaMerkezde"))] = true;
  Json iki = Json::object();
  iki[json::ss(firma(firmaKodu) + QStringLiteral("/olayLog/") + Agac::yeniAnahtar())] =
      _olay(QStringLiteral("merkezdeSayildi"), kurye, QStringLiteral("#2E7D32"),
            QStringLiteral("yönetici tarafından merkezde sayıldı, sıraya alındı"));
  co_await Agac::yazAdimlar(ikiAdim(std::move(bir), std::move(iki)));
}

// The call lives at one fixed node per courier, so calling again replaces the earlier call and
// renews its time.
QCoro::Task<> KuryeIslemleri::cagir(QString firmaKodu, Kurye kurye) {
  Json adim = Json::object();
  Json cagri = Json::object();
  cagri["aktif"] = true;
  cagri["zaman"] = Paketler::simdiMs();
  adim[json::ss(_yol(firmaKodu, kurye) + QStringLiteral("/cagri"))] = cagri;
  co_await Agac::yaz(std::move(adim));
}

// As with cagir there is one node and no generated key: a new message takes the place of the
// previous one.
QCoro::Task<> KuryeIslemleri::mesajGonder(QString firmaKodu, Kurye kurye, QString metin) {
  Json adim = Json::object();
  Json mesaj = Json::object();
  mesaj["metin"] = json::ss(metin);
  mesaj["aktif"] = true;
  mesaj["zaman"] = Paketler::simdiMs();
  adim[json::ss(_yol(firmaKodu, kurye) + QStringLiteral("/mesaj"))] = mesaj;
  co_await Agac::yaz(std::move(adim));
}

// Gathers all decisions into one write with one shared time. An invalid key throws while the map
// is still being built, so none of the batch is written. If a key occurs twice, the later decision
// wins.
QCoro::Task<> KuryeIslemleri::tahsilatKaydet(QString firmaKodu, QList<TahsilatKarari> kararlar) {
  if (kararlar.isEmpty()) co_return;
  const qint64 simdi = Paketler::simdiMs();
  Json adim = Json::object();
  for (const auto &k : kararlar) {
    // The key names a node: a key that would reach another path is refused.
    if (k.anahtar.isEmpty() || k.anahtar.contains(u'/'))
      throw std::invalid_argument("Geçersiz tahsilat anahtarı.");
    Json kayit = Json::object();
    kayit["kuryeTel"] = json::ss(k.kuryeTel);
    // _tahsilatKalemleri reads this text back: "alindi" takes the item off the list, "alinmadi"
    // keeps it there with that status.
    kayit["durum"] = json::ss(k.durum);
    kayit["zaman"] = simdi;
    kayit["kaydeden"] = uidDegeri();
    adim[json::ss(firma(firmaKodu) + QStringLiteral("/tahsilatKayitlari/") + k.anahtar)] = kayit;
  }
  co_await Agac::yaz(std::move(adim));
}

QList<KatilimTalebi> KuryeIslemleri::_katilimListesi(const Json &deger) {
  QList<KatilimTalebi> liste;
  if (!deger.is_object()) return liste;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    // The phone comes from the node's key and not from the record: only the digits 0 to 9 are
    // kept, so "+90 532" becomes "90532".
    const QString anahtar = json::qs(it.key());
    QString tel;
    for (QChar c : anahtar)
      if (c >= u'0' && c <= u'9') tel += c;
    // A key without digits or a value that is no map is skipped, so one bad entry does not hide
    // the other requests.
    if (tel.isEmpty() || !it.value().is_object()) continue;
    const Json &v = it.value();
    KatilimTalebi t;
    t.tel = tel;
    t.adSoyad = havuz::str(v, "adSoyad");
    t.isTuru = havuz::str(v, "isTuru");
    t.kuryeNo = havuz::str(v, "kuryeNo");
    t.telefon = havuz::str(v, "telefon");
    const Json hat = havuz::sayi(v, "hedefHat");
    // Only 2 and 3 select another line, whether sent as whole numbers or as floating point; a
    // missing or different value falls back to 1.
    t.hedefHat = (hat == Json(2) || hat == Json(2.0)) ? 2 : (hat == Json(3) || hat == Json(3.0)) ? 3 : 1;
    const QString uid = havuz::str(v, "uid");
    // The uid stays unset when empty, so that katilimKabul leaves the field out instead of storing
    // an empty text.
    if (!uid.isEmpty()) t.uid = uid;
    liste.append(t);
  }
  return liste;
}

std::unique_ptr<PaketAkisi<QList<KatilimTalebi>>> KuryeIslemleri::katilimTalepleri(QString firmaKodu) {
  return veri_akis::yolAkisi<QList<KatilimTalebi>>(
      firma(firmaKodu) + QStringLiteral("/katilimTalepleri"),
      [](const Json &d) { return KuryeIslemleri::_katilimListesi(d); });
}

QCoro::Task<> KuryeIslemleri::katilimReddet(QString firmaKodu, QString tel) {
  Json adim = Json::object();
  adim[json::ss(firma(firmaKodu) + QStringLiteral("/katilimTalepleri/") + tel)] = nullptr;
  co_await Agac::yaz(std::move(adim));
}

// Adds the courier, removes his request and links his application to the firm in a single write,
// so these changes are sent together.
QCoro::Task<> KuryeIslemleri::katilimKabul(QString firmaKodu, QString firmaAdi, KatilimTalebi talep) {
  Json kurye = Json::object();
  kurye["adSoyad"] = json::ss(talep.adSoyad);
  kurye["katilmaZamani"] = Paketler::simdiMs();
  if (talep.uid) kurye["uid"] = json::ss(*talep.uid);
  // The line picks a matching pair of fields: 2 writes hat2Kodu and hat2FirmaAdi, 3 writes
  // hat3Kodu and hat3FirmaAdi, and anything else the main firmaKodu and firmaAdi. Both choices
  // must stay in step.
  const char *kodAnahtari = talep.hedefHat == 2 ? "hat2Kodu" : talep.hedefHat == 3 ? "hat3Kodu" : "firmaKodu";
  const char *adAnahtari = talep.hedefHat == 2   ? "hat2FirmaAdi"
                           : talep.hedefHat == 3 ? "hat3FirmaAdi"
                                                 : "firmaAdi";
  const QString basvuru = QStringLiteral("basvurular/") + talep.tel + u'/';
  Json adim = Json::object();
  adim[json::ss(firma(firmaKodu) + QStringLiteral("/kuryeler/") + talep.tel)] = kurye;
  adim[json::ss(firma(firmaKodu) + QStringLiteral("/katilimTalepleri/") + talep.tel)] = nullptr;
  adim[json::ss(basvuru + QLatin1String(kodAnahtari))] = json::ss(firmaKodu);
  adim[json::ss(basvuru + QLatin1String(adAnahtari))] = json::ss(firmaAdi);
  co_await Agac::yaz(std::move(adim));
}

// The answer is returned as received, and failures are not caught here.
QCoro::Task<Json> KuryeIslemleri::istihdamOku(QString sahip, QString tel) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  a["tel"] = json::ss(tel);
  co_return co_await Agac::rpc(QStringLiteral("kurye_istihdam_oku"), a);
}

QCoro::Task<Json> KuryeIslemleri::istihdamAyarla(QString sahip, QString tel, QString tur) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  a["tel"] = json::ss(tel);
  a["tur"] = json::ss(tur);
  co_return co_await Agac::rpc(QStringLiteral("kurye_istihdam_ayarla"), a);
}

QCoro::Task<std::optional<AraciKurum>> KuryeIslemleri::kurumBilgisi(QString kurumKodu) {
  auto &onbellek = kurumOnbellegi();
  if (auto it = onbellek.constFind(kurumKodu); it != onbellek.constEnd()) co_return *it;
  const QString yol = QStringLiteral("araciKurumlar/") + kurumKodu;
  Json ad, telefon;
  // The two fields are read under separate guards, so a failure of one still leaves the other
  // usable.
  try {
    ad = co_await Agac::oku(yol + QStringLiteral("/kurumAdi"));
  } catch (...) {
    ad = nullptr;
  }
  try {
    telefon = co_await Agac::oku(yol + QStringLiteral("/yetkiliTelefon"));
  } catch (...) {
    telefon = nullptr;
  }
  std::optional<AraciKurum> sonuc;
  // One of the two fields is enough for a record; only when both are null is the result empty.
  if (!ad.is_null() || !telefon.is_null()) {
    AraciKurum k;
    const QString metin = json::metin(ad);
    // A missing name falls back to the institution's code, so a record has something to show as
    // its name.
    k.ad = metin.isEmpty() ? kurumKodu : metin;
    k.telefon = json::metin(telefon);
    sonuc = k;
  }
  onbellek.insert(kurumKodu, sonuc);
  co_return sonuc;
}

// Keeps delivered packages that have a courier's phone and a payment kind to collect, and drops
// those already marked "alindi".
QList<Json> KuryeIslemleri::_tahsilatKalemleri(const Json &gecmis, const Json &kayitlar) {
  QList<Json> kalemler;
  if (!gecmis.is_object()) return kalemler;
  for (auto it = gecmis.begin(); it != gecmis.end(); ++it) {
    const Json &v = it.value();
    if (!v.is_object() || havuz::str(v, "durum") != QLatin1String("teslimEdildi")) continue;
    const QString tel = kuryeTelefonu(v);
    if (tel.isEmpty() || !kurye_islemleri::tahsilatGerektirirMi(havuz::str(v, "odemeTuru"))) continue;
    // History and decisions are joined by the package's key, the same one handed out below as
    // "anahtar" and expected back by tahsilatKaydet.
    const Json &kayit = json::uye(kayitlar, it.key().c_str());
    const QString kayitDurumu = kayit.is_object() ? havuz::str(kayit, "durum") : QString();
    if (kayitDurumu == QLatin1String("alindi")) continue;
    Json k = Json::object();
    k["anahtar"] = it.key();
    k["kuryeTel"] = json::ss(tel);
    k["adisyonNo"] = json::ss(havuz::str(v, "adisyonNo"));
    k["adres"] = json::ss(havuz::str(v, "adres"));
    k["musteriAdi"] = json::ss(havuz::str(v, "musteriAdi"));
    k["tutar"] = havuz::sayi(v, "genelToplam");
    k["odemeTuru"] = json::ss(havuz::str(v, "odemeTuru"));
    const Json teslim = havuz::sayi(v, "teslimZamani");
    // The pick-up time stands in when the delivery time is not above 0, so the item still has an
    // instant to sort by.
    k["teslimZamani"] = teslim.get<double>() > 0 ? teslim : havuz::sayi(v, "alinmaZamani");
    // A package without a decision, or with an unknown one, counts as waiting.
    k["durum"] = kayitDurumu == QLatin1String("alinmadi") ? "alinmadi" : "bekliyor";
    kalemler.append(std::move(k));
  }
  // Newest first; the stable sort keeps packages with equal times in the order of the history map,
  // so they do not jump between updates.
  std::stable_sort(kalemler.begin(), kalemler.end(), [](const Json &a, const Json &b) {
    return a["teslimZamani"].get<double>() > b["teslimZamani"].get<double>();
  });
  return kalemler;
}

std::unique_ptr<PaketAkisi<QList<Json>>> KuryeIslemleri::tahsilatKalemleri(QString firmaKodu) {
  return std::make_unique<IkiliAkis<QList<Json>>>(
      firma(firmaKodu) + QStringLiteral("/paketGecmisi"), Json(),
      firma(firmaKodu) + QStringLiteral("/tahsilatKayitlari"),
      [](const std::optional<Json> &gecmis,
         const std::optional<Json> &kayitlar) -> std::optional<QList<Json>> {
        // Both inputs must have arrived: with the history alone, packages already collected would
        // briefly appear as waiting.
        if (!gecmis || !kayitlar) return std::nullopt;
        return _tahsilatKalemleri(*gecmis, *kayitlar);
      },
      [] {
        Json sorgu = Json::object();
        sorgu["alan"] = "alinmaZamani";
        // The window's start is worked out when listening begins and does not move while the
        // stream runs.
        sorgu["bas"] = Paketler::simdiMs() - kTahsilatPenceresiMs;
        return sorgu;
      });
}

// Counts, per courier phone, the open deliveries whose payment must be collected. A courier with
// none has no entry, so readers have to take a missing key as 0.
QMap<QString, int> KuryeIslemleri::_tahsilatSayilari(const Json &canli, const Json &havuzDegeri) {
  QMap<QString, int> sayilar;
  if (!canli.is_object()) return sayilar;
  for (auto it = canli.begin(); it != canli.end(); ++it) {
    const Json &v = it.value();
    if (!v.is_object() || paketler::canliKapali(v)) continue;
    const QString tel = kuryeTelefonu(v);
    if (tel.isEmpty()) continue;
    QString odeme = havuz::str(v, "odemeTuru");
    // A delivery without its own payment kind takes it from the pool record with the same key; if
    // that has none either, the delivery is not counted.
    if (odeme.isEmpty()) odeme = havuz::str(json::uye(havuzDegeri, it.key().c_str()), "odemeTuru");
    if (kurye_islemleri::tahsilatGerektirirMi(odeme)) ++sayilar[tel];
  }
  return sayilar;
}

std::unique_ptr<PaketAkisi<QMap<QString, int>>> KuryeIslemleri::tahsilatlar(QString firmaKodu) {
  return std::make_unique<IkiliAkis<QMap<QString, int>>>(
      firma(firmaKodu) + QStringLiteral("/canliTeslimatlar"), Json(),
      firma(havuz::havuzKodu(firmaKodu)) + QStringLiteral("/havuz"),
      [](const std::optional<Json> &canli,
         const std::optional<Json> &havuzDegeri) -> std::optional<QMap<QString, int>> {
        // Only the live deliveries are waited for. Until the pool arrives it counts as empty, so a
        // delivery whose payment kind stands only in the pool as "Nakit" raises the count from 0
        // to 1 once it does.
        if (!canli) return std::nullopt;
        return _tahsilatSayilari(*canli, havuzDegeri ? *havuzDegeri : Json::object());
      });
}

/*
 * Turns a business's courier records into a sorted courier list and per-courier day summaries,
 * both delivered as live streams. Each stream listens to several paths, keeps the last parsed
 * result of each and rebuilds its whole output from them. Parsing and merging sit in Kuryeler
 * functions that work only on their arguments, so the streams just decide when to emit. A stream
 * starts once: a second dinle(), or one after iptal(), does nothing. The courier's accessors read
 * the raw record on each call and give nothing or a fallback when a field has the wrong type.
 */
#include "veri/kurye.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {

// Only the ASCII digits pass; QChar::isDigit would also let the digits of other scripts through.
// An empty text is refused.
bool rakamlardan(const QString &s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The type is checked before converting, so a missing or odd value stays nothing instead of
// becoming a number such as 0.
std::optional<qint64> tamsa(const Json &d) {
  if (!d.is_number()) return std::nullopt;
  return havuz::tamSayi(d);
}

// Two rules by kind. For "yan" an explicit boolean decides, and without one the age of the last
// location does. Any other kind goes by its last shift record: on duty when that has no "bitis".
bool mesaideMi(const Json &v, const QString &tur, qint64 simdi) {
  if (tur == QLatin1String("yan")) {
    const Json &acik = json::uye(v, "mesaideMi");
    if (acik.is_boolean()) return acik.get<bool>();
    const Json &zaman = json::uye(json::uye(v, "konum"), "zaman");
    if (!zaman.is_number()) return false;
    // Under ten minutes counts as on duty: an age of 599999 ms passes, 600000 does not. A time
    // ahead of this clock gives a negative age and passes too.
    return static_cast<double>(simdi) - zaman.get<double>() < 600000.0;
  }
  const Json &gecmis = json::uye(v, "mesaiGecmisi");
  if (!gecmis.is_object() || gecmis.empty()) return false;
  // The last entry by key: push keys grow with time.
  QString sonAnahtar;
  // Not null after the loop: an empty history has already returned, and the first entry is taken
  // whatever its key.
  const Json *son = nullptr;
  for (auto it = gecmis.begin(); it != gecmis.end(); ++it) {
    const QString k = json::qs(it.key());
    if (!son || k > sonAnahtar) {
      sonAnahtar = k;
      son = &it.value();
    }
  }
  // A "bitis" holding null still means the shift was ended.
  return son->is_object() && !son->contains("bitis");
}

class KuryeAkisi : public PaketAkisi<QList<Kurye>> {
 public:
  explicit KuryeAkisi(QString kod) : kod_(std::move(kod)) {}
  void dinle(VeriIsleyici veri, HataIsleyici hata) override {
    if (basladi_ || kapali_) return;
    basladi_ = true;
    veri_ = std::move(veri);
    hata_ = std::move(hata);
    ana_ = Agac::dinle(QStringLiteral("firmalar/") + kod_ + QStringLiteral("/kuryeler"));
    yan_ = Agac::dinle(QStringLiteral("firmalar/") + kod_ + QStringLiteral("/yanKuryeler"));
    // Nothing is delivered before the own couriers have been read once: the
    // others alone are no list of the firm. Until then a failed read of the
    // own couriers reaches the listener; afterwards errors of either path are
    // ignored and the last list stays on screen.
    ana_->dinle(
        [this](const Json &d) {
          anaListe_ = Kuryeler::_oku(d, QStringLiteral("ana"));
          // Set before yay(), which tests it. A value that is no map also counts as read and gives
          // an empty list.
          anaOkundu_ = true;
          yay();
        },
        [this](std::exception_ptr h) {
          if (kapali_ || anaOkundu_ || !hata_) return;
          // The handler is called through a copy because it may call iptal(), which empties hata_
          // while the call is still running.
          auto isleyici = hata_;
          isleyici(h);
        });
    yan_->dinle(
        [this](const Json &d) {
          yanListe_ = Kuryeler::_oku(d, QStringLiteral("yan"));
          // Before the first own list this only stores the result, as yay() returns early; the
          // first own read then emits both lists together.
          yay();
        },
        [](std::exception_ptr) {});
  }
  void iptal() override {
    kapali_ = true;
    ana_.reset();
    yan_.reset();
    veri_ = {};
    hata_ = {};
  }

 private:
  void yay() {
    if (kapali_ || !veri_ || !anaOkundu_) return;
    // A copy, so the stored own list stays as read; appending to anaListe_ itself would add the
    // others again on every change.
    QList<Kurye> hepsi = anaListe_;
    hepsi.append(yanListe_);
    Kuryeler::_sirala(hepsi);
    auto v = veri_;
    v(hepsi);
  }
  QString kod_;
  bool basladi_ = false, kapali_ = false, anaOkundu_ = false;
  VeriIsleyici veri_;
  HataIsleyici hata_;
  std::unique_ptr<AgacAkisi> ana_, yan_;
  QList<Kurye> anaListe_, yanListe_;
};

// Ordered map helpers for the phone-keyed lists.
template <class T>
T *bul(QList<QPair<QString, T>> &l, const QString &k) {
  // The pointer leads into the list and is valid only until the list is next changed.
  for (auto &p : l)
    if (p.first == k) return &p.second;
  return nullptr;
}
// The const overload reads without detaching a list that shares its data.
template <class T>
const T *bul(const QList<QPair<QString, T>> &l, const QString &k) {
  for (const auto &p : l)
    if (p.first == k) return &p.second;
  return nullptr;
}

// The start of the day is taken once at construction, so the history query and both shift filters
// use the same boundary.
class GunOzetiAkisi : public PaketAkisi<KuryeGunOzetleri> {
 public:
  explicit GunOzetiAkisi(QString kod)
      : kod_(std::move(kod)), gunBasi_(Kuryeler::_gunBasi(Paketler::simdiMs())) {}
  void dinle(VeriIsleyici veri, HataIsleyici) override {
    if (basladi_ || kapali_) return;
    basladi_ = true;
    veri_ = std::move(veri);
    // The timer must exist before the streams listen: kur() does nothing without it, so a value
    // delivered at once would bring no summary.
    zamanlayici_ = std::make_unique<QTimer>();
    zamanlayici_->setSingleShot(true);
    zamanlayici_->setInterval(60);
    QObject::connect(zamanlayici_.get(), &QTimer::timeout, [this] { yay(); });
    const QString f = QStringLiteral("firmalar/") + kod_;
    Json sorgu = Json::object();
    // The day limit for packages rests on this query alone; _gunSayilari counts the records it is
    // given without looking at their times.
    sorgu["alan"] = "alinmaZamani";
    sorgu["bas"] = gunBasi_;
    gecmis_ = Agac::dinle(f + QStringLiteral("/paketGecmisi"), sorgu);
    ana_ = Agac::dinle(f + QStringLiteral("/kuryeler"));
    yan_ = Agac::dinle(f + QStringLiteral("/yanKuryeler"));
    // Read failures are swallowed: the last summary stays.
    gecmis_->dinle(
        [this](const Json &d) {
          sayilar_ = Kuryeler::_gunSayilari(d);
          kur();
        },
        [](std::exception_ptr) {});
    ana_->dinle(
        [this](const Json &d) {
          anaVardiya_ = Kuryeler::_vardiyalar(d, gunBasi_);
          kur();
        },
        [](std::exception_ptr) {});
    yan_->dinle(
        [this](const Json &d) {
          yanVardiya_ = Kuryeler::_vardiyalar(d, gunBasi_);
          kur();
        },
        [](std::exception_ptr) {});
  }
  void iptal() override {
    kapali_ = true;
    // Deleting the timer also drops a summary that is still waiting to be sent.
    zamanlayici_.reset();
    gecmis_.reset();
    ana_.reset();
    yan_.reset();
    veri_ = {};
  }

 private:
  // start() restarts a running wait, so a burst gives one summary: changes at 0, 20 and 50 ms are
  // sent together at about 110 ms.
  void kur() {
    if (!kapali_ && zamanlayici_) zamanlayici_->start();
  }
  // Unlike the courier list, this does not wait for a particular path; a part not read yet counts
  // as empty and is filled in by a later summary.
  void yay() {
    if (kapali_ || !veri_) return;
    auto v = veri_;
    v(Kuryeler::_gunOzeti(sayilar_, anaVardiya_, yanVardiya_));
  }
  QString kod_;
  qint64 gunBasi_;
  bool basladi_ = false, kapali_ = false;
  VeriIsleyici veri_;
  std::unique_ptr<QTimer> zamanlayici_;
  std::unique_ptr<AgacAkisi> gecmis_, ana_, yan_;
  KuryeGunOzetleri sayilar_;
  QList<QPair<QString, Kuryeler::VardiyaOzeti>> anaVardiya_, yanVardiya_;
};

}  // namespace

QString Kurye::adSoyad() const {
  const QString ad = havuz::str(ham(), "adSoyad");
  return ad.isEmpty() ? tel : ad;
}

std::optional<qint64> Kurye::durumZamani() const { return tamsa(json::uye(ham(), "durumZamani")); }

std::optional<Json> Kurye::puan() const {
  const Json &p = json::uye(ham(), "puan");
  if (!p.is_number()) return std::nullopt;
  return p;
}

std::optional<Konum> Kurye::konum() const {
  const Json &k = json::uye(ham(), "konum");
  const Json &lat = json::uye(k, "lat"), &lng = json::uye(k, "lng");
  if (!lat.is_number() || !lng.is_number()) return std::nullopt;
  return Konum{lat.get<double>(), lng.get<double>()};
}

std::optional<GeciciProgram> geciciProgram(const Json &g) {
  if (!g.is_object()) return std::nullopt;
  return GeciciProgram{deger::yazi(g, "bas"), deger::yazi(g, "bit"), json::dogruMu(g, "bitti")};
}

std::optional<Json> Kurye::gecici() const {
  const Json &g = json::uye(json::uye(ham(), "mesaiProgrami"), "gecici");
  if (!g.is_object()) return std::nullopt;
  return g;
}

std::optional<GeciciProgram> Kurye::geciciProgrami() const {
  return geciciProgram(json::uye(json::uye(ham(), "mesaiProgrami"), "gecici"));
}

std::optional<qint64> Kurye::tahminDonus() const {
  return tamsa(json::uye(json::uye(ham(), "tahmin"), "donus"));
}

QMap<QString, qint64> Kurye::tahminTeslim() const {
  QMap<QString, qint64> m;
  const Json &t = json::uye(json::uye(ham(), "tahmin"), "teslim");
  if (!t.is_object()) return m;
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it.value().is_number()) m.insert(json::qs(it.key()), havuz::tamSayi(it.value()));
  return m;
}

QList<QPair<double, double>> Kurye::tahminYol() const {
  QList<QPair<double, double>> noktalar;
  const Json &yol = json::uye(json::uye(ham(), "tahmin"), "yol");
  // Both shapes of the path, a list or a map keyed by position, are first brought into one ordered
  // row of elements and then read by the same loop.
  std::vector<const Json *> ogeler;
  if (yol.is_array()) {
    for (const auto &o : yol) ogeler.push_back(&o);
  } else if (yol.is_object()) {
    // Keys are list positions; keys that are no whole numbers are dropped.
    std::vector<std::pair<qint64, const Json *>> sirali;
    for (auto it = yol.begin(); it != yol.end(); ++it) {
      bool tamam = false;
      const qint64 n = json::qs(it.key()).toLongLong(&tamam, 10);
      if (tamam) sirali.emplace_back(n, &it.value());
    }
    // Sorted by number because as text "10" comes before "2". Keys with the same number, such as
    // "1" and "01", keep the map's order.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[n, o] : sirali) ogeler.push_back(o);
  }
  for (const Json *o : ogeler) {
    if (o->is_array()) {
      // Elements after the second are ignored; a shorter point is dropped and the path goes on
      // with the next one.
      if (o->size() >= 2 && (*o)[0].is_number() && (*o)[1].is_number())
        noktalar.append({(*o)[0].get<double>(), (*o)[1].get<double>()});
    } else if (o->is_object() && o->size() >= 2) {
      // The first two values in the map's order make the point, whatever their keys: {"0": 41.0,
      // "1": 29.0} gives (41, 29).
      auto it = o->begin();
      const Json &a = it.value();
      const Json &b = (++it).value();
      // A point needs two numbers.
      if (a.is_number() && b.is_number()) noktalar.append({a.get<double>(), b.get<double>()});
    }
  }
  return noktalar;
}

QList<Kurye> Kuryeler::_oku(const Json &deger, const QString &tur) {
  return _oku(deger, tur, Paketler::simdiMs());
}

// The time matters only for "yan" couriers judged by their last location. Entries that are no map
// or whose key is not all digits are left out.
QList<Kurye> Kuryeler::_oku(const Json &deger, const QString &tur, qint64 simdi) {
  QList<Kurye> liste;
  if (!deger.is_object()) return liste;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    const QString tel = json::qs(it.key());
    if (!it.value().is_object() || !rakamlardan(tel)) continue;
    liste.append(Kurye(tel, tur, hamKayit(it.value()), mesaideMi(it.value(), tur, simdi)));
  }
  return liste;
}

// Compares lower-cased names by character code, not by locale, so "ç" comes after "z". The sort is
// stable: couriers with equal names keep their order, the own ones before the others.
void Kuryeler::_sirala(QList<Kurye> &liste) {
  std::stable_sort(liste.begin(), liste.end(), [](const Kurye &a, const Kurye &b) {
    return QString::compare(a.adSoyad().toLower(), b.adSoyad().toLower(), Qt::CaseSensitive) < 0;
  });
}

// Nothing is read until dinle() is called on the stream.
std::unique_ptr<PaketAkisi<QList<Kurye>>> Kuryeler::dinle(QString firmaKodu) {
  return std::make_unique<KuryeAkisi>(std::move(firmaKodu));
}

// Midnight in the device's time zone; startOfDay() gives the first valid moment where a clock
// change skips midnight.
qint64 Kuryeler::_gunBasi(qint64 simdiMs) {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(simdiMs);
  return t.date().startOfDay().toMSecsSinceEpoch();
}

// Every record with a courier's phone adds to paket, whatever its state. One late and one timely
// delivery, one "iptalEdildi" and one record in another state give paket 4, teslim 2, gecKalan 1
// and iptal 1.
KuryeGunOzetleri Kuryeler::_gunSayilari(const Json &gecmis) {
  KuryeGunOzetleri l;
  if (!gecmis.is_object()) return l;
  for (auto it = gecmis.begin(); it != gecmis.end(); ++it) {
    const Json &v = it.value();
    const QString tel = havuz::str(v, "kuryeTel");
    if (tel.isEmpty()) continue;
    KuryeGunOzeti *o = bul(l, tel);
    if (!o) {
      l.append({tel, KuryeGunOzeti{}});
      // Taken after the append, which may move the elements.
      o = &l.last().second;
    }
    ++o->paket;
    const QString durum = havuz::str(v, "durum");
    if (durum == QLatin1String("iptalEdildi") || durum == QLatin1String("kuryeBirakti") ||
        durum == QLatin1String("geriAlindi")) {
      ++o->iptal;
    } else if (durum == QLatin1String("teslimEdildi")) {
      ++o->teslim;
      if (havuz::mantik(v, "gecTeslimMi")) ++o->gecKalan;
    }
  }
  return l;
}

// Sums up each courier's shifts that touch today. With the day starting at 1000, a shift 400–900
// is skipped, while 800–1200 and 1500–1900 give entry 800 and exit 1900. A courier with no counted
// shift gets no entry.
QList<QPair<QString, Kuryeler::VardiyaOzeti>> Kuryeler::_vardiyalar(const Json &kuryeler, qint64 gunBasi) {
  QList<QPair<QString, VardiyaOzeti>> l;
  if (!kuryeler.is_object()) return l;
  for (auto it = kuryeler.begin(); it != kuryeler.end(); ++it) {
    const Json &gecmis = json::uye(it.value(), "mesaiGecmisi");
    if (!gecmis.is_object()) continue;
    bool sayildi = false, acik = false;
    qint64 giris = 0;
    std::optional<qint64> planli, son;
    for (const auto &g : gecmis) {
      const Json &b = json::uye(g, "baslangic");
      if (!g.is_object() || !b.is_number()) continue;
      const qint64 bas = havuz::tamSayi(b);
      // An end that is missing or no number leaves this empty, and the shift counts as open even
      // if it began before today.
      const auto bit = tamsa(json::uye(g, "bitis"));
      // A shift that started and ended before today does not count.
      if (bas < gunBasi && bit && *bit < gunBasi) continue;
      if (!sayildi || bas < giris) giris = bas;
      sayildi = true;
      if (!bit) {
        acik = true;
        if (const auto p = tamsa(json::uye(g, "planliBitis")); p && (!planli || *p > *planli)) planli = p;
      } else if (!son || *bit > *son) {
        son = bit;
      }
    }
    // One open shift is enough to make the courier open; the exit is then the latest planned end,
    // or nothing when none is given, and finished shifts no longer set it.
    if (sayildi) l.append({json::qs(it.key()), VardiyaOzeti{acik, acik ? planli : son, giris}});
  }
  return l;
}

// Joins the three lists by phone. Couriers with packages come first, in their order, then those
// known only from a shift, with zero counts. Without a shift the entry and exit keep their
// defaults.
KuryeGunOzetleri Kuryeler::_gunOzeti(const KuryeGunOzetleri &sayilar,
                                     const QList<QPair<QString, VardiyaOzeti>> &ana,
                                     const QList<QPair<QString, VardiyaOzeti>> &yan) {
  KuryeGunOzetleri sonuc;
  const auto ekle = [&](const QString &tel) {
    // A phone may stand in more than one list; the first sight already gathered its data from all
    // of them.
    if (bul(sonuc, tel)) return;
    KuryeGunOzeti o;
    if (const KuryeGunOzeti *s = bul(sayilar, tel)) o = *s;
    const VardiyaOzeti *v = bul(ana, tel);
    // The own couriers' shift wins when a phone has one in both lists; the two are not merged.
    if (!v) v = bul(yan, tel);
    if (v) {
      o.giris = v->giris;
      o.cikis = v->cikis;
      o.acik = v->acik;
    }
    sonuc.append({tel, o});
  };
  for (const auto &p : sayilar) ekle(p.first);
  for (const auto &p : ana) ekle(p.first);
  for (const auto &p : yan) ekle(p.first);
  return sonuc;
}

std::unique_ptr<PaketAkisi<KuryeGunOzetleri>> Kuryeler::gunOzeti(QString firmaKodu) {
  return std::make_unique<GunOzetiAkisi>(std::move(firmaKodu));
}

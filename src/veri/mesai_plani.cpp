/*
 * Answers the shift planner's reads from the backend and keeps the answers in maps that live in
 * function statics. Shift ranges, opening hours and package load are stored once their answer has
 * arrived, so a failure is not kept and two askers at the same moment both reach the backend.
 * Staff load and section names go through PaylasilanOkuma, which enters its map before the call,
 * so later askers join it and a failure is kept as null. The maps have no lock, so all calls must
 * come from one thread.
 */
#include "veri/mesai_plani.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <cmath>
#include <memory>

#include "veri/calisan_listesi.h"
#include "veri/havuz.h"
#include "veri/paketler_islem.h"
#include "zemvar/agac.h"
#include "zemvar/mesai.h"

namespace {

constexpr qint64 kAralikOmru = 120000;  // a range reaching into the present
constexpr qint64 kKalicilik = 3600000;  // a range ended this long ago never changes
constexpr qint64 kYogunlukOmru = 3600000;

// An answer for one range of one business. `zaman` is the moment of asking, and it no longer
// matters once `kalici` is set.
struct AralikKaydi {
  bool kalici = false;
  QList<PlanOturumu> veri;
  qint64 zaman = 0;
};
struct YogunlukKaydi {
  PaketYogunlugu veri;
  qint64 zaman = 0;
};

// Every range paged to adds an entry; entries are replaced under the same key and removed only by
// _temizle.
QHash<QString, AralikKaydi> &araliklar() {
  static QHash<QString, AralikKaydi> o;
  return o;
}
// An entry holding nothing means the business was asked and has no usable hours; a missing entry
// means it was not asked yet.
QHash<QString, std::optional<CalismaSaatleri>> &saatler() {
  static QHash<QString, std::optional<CalismaSaatleri>> o;
  return o;
}
QHash<QString, YogunlukKaydi> &yogunluklar() {
  static QHash<QString, YogunlukKaydi> o;
  return o;
}

// One read that several screens share: those who ask while it runs wait for
// its end, those who ask later take its answer while it is young enough.
class PaylasilanOkuma : public QObject {
  Q_OBJECT
 public:
  // Set before the signal goes out, so that someone who asks after the signal does not wait for
  // it.
  bool bitti = false;
  Json veri;
  qint64 zaman = 0;  // when it was asked (epoch ms)
  // Compared only for the staff load; the section names stay valid across days.
  QString gun;       // the Turkey day it was asked on
 Q_SIGNALS:
  void tamamlandi();
};
using PaylasilanOkumalar = QHash<QString, std::shared_ptr<PaylasilanOkuma>>;

// The section names need a map of their own because both maps are keyed by the business code
// alone.
PaylasilanOkumalar &yogunlukOkumalari() {
  static PaylasilanOkumalar o;
  return o;
}
PaylasilanOkumalar &bolumAdiOkumalari() {
  static PaylasilanOkumalar o;
  return o;
}

// Runs the procedure for the shared read; a failure gives null, and an
// answer that is no map too when `yalnizHarita`.
QCoro::Task<> paylasilanOkumayiYap(std::shared_ptr<PaylasilanOkuma> o, QString yordam, Json arg,
                                   bool yalnizHarita) {
  try {
    // The coroutine holds its own shared pointer, so the read can finish even if its map entry is
    // replaced or cleared meanwhile.
    o->veri = co_await Agac::rpc(yordam, std::move(arg));
  } catch (...) {
    // A failed read counts as no answer for as long as an answer would.
    o->veri = nullptr;
  }
  if (yalnizHarita && !o->veri.is_object()) o->veri = nullptr;
  // The order matters: the answer is in place before the read counts as finished, and both before
  // the waiters wake and take it.
  o->bitti = true;
  Q_EMIT o->tamamlandi();
}

QCoro::Task<Json> paylasilanOkumaCevabi(std::shared_ptr<PaylasilanOkuma> o) {
  // The signal comes only once, so a finished read must be answered without waiting. On one thread
  // nothing can run between this test and the start of the wait.
  if (!o->bitti) co_await qCoro(o.get(), &PaylasilanOkuma::tamamlandi);
  co_return o->veri;
}

std::shared_ptr<PaylasilanOkuma> paylasilanOkumaBaslat(PaylasilanOkumalar &m, const QString &kod,
                                                       const QString &yordam, bool yalnizHarita) {
  auto o = std::make_shared<PaylasilanOkuma>();
  o->zaman = Paketler::simdiMs();
  o->gun = mesai::turkiyeGunu();
  // Entered before the call starts, so that whoever asks during the call finds this read. An older
  // read under the key is replaced, but its waiters still hold it.
  m.insert(kod, o);
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  // The task is not awaited: a QCoro task starts at once and runs on by itself. Its failures are
  // caught inside, so none is lost here.
  paylasilanOkumayiYap(o, yordam, std::move(arg), yalnizHarita);
  return o;
}

// Whole numbers are tried first so that they stay integers: " 12 " gives 12 and "2.5" gives 2.5.
// Null, true and "abc" give 0.
Json yukDegeri(const Json &d) {
  if (d.is_number()) return d;
  const QString t = d.is_string() ? json::qs(d.get<std::string>()).trimmed()
                    : d.is_null() ? QString()
                                  : json::qs(d.dump()).trimmed();
  bool tamam = false;
  const qint64 n = t.toLongLong(&tamam, 10);
  if (tamam) return n;
  const double r = t.toDouble(&tamam);
  if (tamam && std::isfinite(r)) return r;
  return 0;
}

}  // namespace

// Items that are no objects are skipped, and an answer that is no array gives an empty list.
QList<PlanOturumu> MesaiPlaniVerisi::_oturumListesi(const Json &cevap) {
  QList<PlanOturumu> liste;
  if (!cevap.is_array()) return liste;
  for (const auto &o : cevap) {
    if (!o.is_object()) continue;
    PlanOturumu p;
    auto acik = o.find("acik");
    p.acik = acik != o.end() && json::dogruMu(*acik);
    p.ad = havuz::str(o, "ad");
    p.program = havuz::str(o, "program");
    p.tel = havuz::str(o, "tel");
    p.baslangic = havuz::tamSayi(havuz::sayi(o, "baslangic"));
    p.bitis = havuz::tamSayi(havuz::sayi(o, "bitis"));
    // Narrows the kind to two values: everything but "yan", a missing kind included, reads as
    // "ana".
    p.tur = havuz::str(o, "tur") == QLatin1String("yan") ? QStringLiteral("yan") : QStringLiteral("ana");
    liste.append(p);
  }
  return liste;
}

QCoro::Task<QList<PlanOturumu>> MesaiPlaniVerisi::oturumlar(QString firmaKodu, qint64 basMs, qint64 bitMs) {
  // Taken before the call, so that an answer's age counts from the asking and not from its
  // arrival.
  const qint64 simdi = Paketler::simdiMs();
  const QString anahtar = firmaKodu + u'|' + QString::number(basMs) + u'|' + QString::number(bitMs);
  if (auto it = araliklar().constFind(anahtar); it != araliklar().constEnd()) {
    // A range that is not final is reused for under two minutes: at an age of 119999 ms it is
    // still taken, at 120000 ms it is asked again.
    if (it->kalici || simdi - it->zaman < kAralikOmru) co_return it->veri;
  }
  Json p = Json::object();
  p["f"] = json::ss(firmaKodu);
  p["bas_ms"] = basMs;
  p["bit_ms"] = bitMs;
  const Json cevap = co_await Agac::rpc(QStringLiteral("mesai_plani_oturumlari"), p);
  AralikKaydi k;
  k.veri = _oturumListesi(cevap);
  // With the clock at 10000000 the border is 6400000: a range ending at 6399999 is kept for good,
  // one ending at 6400000 still ages.
  k.kalici = bitMs < simdi - kKalicilik;
  k.zaman = simdi;
  araliklar().insert(anahtar, k);
  co_return k.veri;
}

// The kept hours have no age, and "no hours" is kept too, so a change made elsewhere stays unseen
// until _temizle or a write from here.
QCoro::Task<std::optional<CalismaSaatleri>> MesaiPlaniVerisi::calismaSaatleri(QString firmaKodu) {
  if (auto it = saatler().constFind(firmaKodu); it != saatler().constEnd()) co_return *it;
  const Json d =
      co_await Agac::oku(QStringLiteral("firmalar/") + firmaKodu + QStringLiteral("/calismaSaatleri"));
  std::optional<CalismaSaatleri> s;
  const QString acilis = havuz::str(d, "acilis"), kapanis = havuz::str(d, "kapanis");
  // Both times are needed; a business with only one of them counts as having no hours.
  if (!acilis.isEmpty() && !kapanis.isEmpty()) s = CalismaSaatleri{acilis, kapanis};
  saatler().insert(firmaKodu, s);
  co_return s;
}

QCoro::Task<> MesaiPlaniVerisi::calismaSaatleriYaz(QString firmaKodu, QString acilis, QString kapanis) {
  Json p = Json::object();
  p["f"] = json::ss(firmaKodu);
  p["acilis"] = json::ss(acilis);
  p["kapanis"] = json::ss(kapanis);
  co_await Agac::rpc(QStringLiteral("calisma_saatleri_yaz"), p);
  // Reached only when the procedure succeeded; after a failure the cache keeps the former hours.
  saatler().insert(firmaKodu, CalismaSaatleri{acilis, kapanis});
}

// {"1":{"9":"3"}} gives day "1", hour "9", load 3; a day that is no object is skipped. The keys
// are text and sort as text, "10" before "9", so look hours up by key instead of relying on the
// order.
PaketYogunlugu MesaiPlaniVerisi::_yogunluk(const Json &cevap) {
  PaketYogunlugu m;
  if (!cevap.is_object()) return m;
  for (auto it = cevap.begin(); it != cevap.end(); ++it) {
    if (!it.value().is_object()) continue;
    QMap<QString, Json> saat;
    for (auto ic = it.value().begin(); ic != it.value().end(); ++ic)
      saat.insert(json::qs(ic.key()), yukDegeri(ic.value()));
    m.insert(json::qs(it.key()), saat);
  }
  return m;
}

QCoro::Task<PaketYogunlugu> MesaiPlaniVerisi::paketYogunlugu(QString firmaKodu) {
  const qint64 simdi = Paketler::simdiMs();
  if (auto it = yogunluklar().constFind(firmaKodu); it != yogunluklar().constEnd()) {
    // An answer is reused for less than an hour, 3600000 ms, counted from when it was asked.
    if (simdi - it->zaman < kYogunlukOmru) co_return it->veri;
  }
  Json p = Json::object();
  p["f"] = json::ss(firmaKodu);
  const Json cevap = co_await Agac::rpc(QStringLiteral("paket_yogunlugu"), p);
  YogunlukKaydi k{_yogunluk(cevap), simdi};
  yogunluklar().insert(firmaKodu, k);
  co_return k.veri;
}

QCoro::Task<> MesaiPlaniVerisi::araciKuryeTalebi(QString firmaKodu, QString kurumKodu, qint64 basMs,
                                                 qint64 bitMs, int adet) {
  Json veri = Json::object();
  veri["bas"] = basMs;
  veri["bit"] = bitMs;
  veri["adet"] = adet;
  veri["not"] = "";
  Json p = Json::object();
  p["f"] = json::ss(firmaKodu);
  p["kurum"] = json::ss(kurumKodu);
  p["veri"] = veri;
  co_await Agac::rpc(QStringLiteral("araci_kurye_talebi"), p);
}

QCoro::Task<Json> MesaiPlaniVerisi::calisanlarOnbellekli(QString firmaKodu) {
  co_return co_await calisan_listesi::onbellekli(std::move(firmaKodu));
}

void MesaiPlaniVerisi::calisanlariUnut(const QString &firmaKodu) { calisan_listesi::unut(firmaKodu); }

// Leaves the kept staff list alone; a caller that wants to see the change in it calls
// calisanlariUnut.
QCoro::Task<> MesaiPlaniVerisi::calisanKaydet(QString firmaKodu, Json calisan) {
  Json p = Json::object();
  p["f"] = json::ss(firmaKodu);
  p["c"] = std::move(calisan);
  co_await Agac::rpc(QStringLiteral("calisan_kaydet"), p);
}

QCoro::Task<Json> MesaiPlaniVerisi::calisanYogunlugu(QString firmaKodu) {
  auto &m = yogunlukOkumalari();
  std::shared_ptr<PaylasilanOkuma> o = m.value(firmaKodu);
  // A read from an earlier Turkey day is replaced even if it is still running. A failure from
  // today counts as today's answer, so it is not retried before the day changes.
  if (!o || o->gun != mesai::turkiyeGunu())
    o = paylasilanOkumaBaslat(m, firmaKodu, QStringLiteral("calisan_yogunlugu"), true);
  co_return co_await paylasilanOkumaCevabi(o);
}

QCoro::Task<Json> MesaiPlaniVerisi::bolumAdlari(QString firmaKodu) {
  auto &m = bolumAdiOkumalari();
  std::shared_ptr<PaylasilanOkuma> o = m.value(firmaKodu);
  // There is no day test, and false lets an answer that is no map through unchanged.
  if (!o) o = paylasilanOkumaBaslat(m, firmaKodu, QStringLiteral("calisan_bolum_adlari"), false);
  co_return co_await paylasilanOkumaCevabi(o);
}

// Not cached: every call asks the backend.
QCoro::Task<Json> MesaiPlaniVerisi::disProgramlar(QString firmaKodu) {
  Json p = Json::object();
  p["f"] = json::ss(firmaKodu);
  co_return co_await Agac::rpc(QStringLiteral("kurye_dis_programlari"), p);
}

void MesaiPlaniVerisi::_bolumAdlariniUnut() { bolumAdiOkumalari().clear(); }

// Shared reads still under way finish for those already waiting on them, while the next asker
// starts a new one.
void MesaiPlaniVerisi::_temizle() {
  calisan_listesi::_hepsiniUnut();
  yogunlukOkumalari().clear();
  bolumAdiOkumalari().clear();
  araliklar().clear();
  saatler().clear();
  yogunluklar().clear();
}

#include "mesai_plani.moc"

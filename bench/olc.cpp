// velnora-bench: measures our backend client against a running stand-in and
// prints one JSON object with the figures (bench/calistir.sh compares them
// with bench/js/olc.mjs, which does the same with the official client).
//
// Connection and account come from the environment, so that no password
// shows in the process list:
//   VELNORA_OLCUM_ADRES, VELNORA_OLCUM_ANAHTAR, VELNORA_OLCUM_EPOSTA, VELNORA_OLCUM_SIFRE
// Options: --cagri N (procedure calls), --degisiklik N (realtime changes),
//          --yol P (the large tree node), --tekrar N (tree read repeats),
//          --yalniz rpc,gz,agac (only these figures; for profiling).
#include <qcoro/qcorotimer.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/arka_uc.h"
#include "platform/gercek_zamanli_istemci.h"
#include "platform/gercek_zamanli_kurulum.h"
#include "platform/gizli_depo.h"
#include "platform/hatalar.h"
#include "platform/json.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

namespace {

// Values for a run without options. The counts have to stay positive: adet is a divisor in
// degisiklikler, and sayiSecenegi refuses zero and below.
struct Secenekler {
  int cagri = 2000;
  int degisiklik = 10000;
  int tekrar = 5;
  QString yol = QStringLiteral("olcum/buyuk");
  // Only these figures ("rpc", "gz", "agac"); empty: all. For profiling one part.
  QStringList yalniz;
  // The match is exact and case-sensitive. A list that names none of the three figures leaves just
  // "istemci" in the result.
  bool olcul(const char *ad) const { return yalniz.isEmpty() || yalniz.contains(QLatin1String(ad)); }
};

// Rows per table write: the same for both clients.
constexpr int kParti = 1000;
constexpr int kIsinmaCagrisi = 100;
constexpr int kIsinmaDegisikligi = 1000;
// Upper bound of any one wait, so that the run always ends.
constexpr qint64 kEnUzunBeklemeMs = 120000;

// Wall clock rather than QElapsedTimer, because the value travels inside a row and is subtracted
// from a later reading in the listener. A clock adjusted during the run shifts the realtime
// figures.
qint64 duvarUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle
// pair: 1, 2, 3, 10 gives 2.5. An empty list gives 0.
double ortanca(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Built outside the coroutines: GCC 12 cannot take brace-initialised JSON
// temporaries inside a coroutine body.
Json cagriArgumani(int i) {
  Json j = Json::object();
  j["i"] = i;
  return j;
}

// Ids run from bas to bas + adet - 1, and the whole batch carries the same stamp t.
Json satirlar(int bas, int adet, qint64 t) {
  Json liste = Json::array();
  for (int i = bas; i < bas + adet; ++i) {
    Json s = Json::object();
    s["id"] = i;
    s["firma"] = "F1";
    s["tutar"] = 12.5;
    s["not"] = "çay";
    s["t"] = t;
    liste.push_back(std::move(s));
  }
  return liste;
}

// "return=minimal" asks the server not to send the inserted rows back, which keeps them out of the
// write's cost.
QList<QPair<QByteArray, QByteArray>> yazmaBasliklari() {
  QList<QPair<QByteArray, QByteArray>> b;
  b.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
  b.append({QByteArrayLiteral("Prefer"), QByteArrayLiteral("return=minimal")});
  return b;
}

double msGecen(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Turns a missing client into an exception, so callers use the pointer without a check of their
// own.
ArkaUcIstemcisi *istemci() {
  ArkaUcIstemcisi *db = Oturum::istemci();
  if (!db) throw std::runtime_error("Sunucu bağlantısı kapandı.");
  return db;
}

// ---- (1) sequential procedure calls

QCoro::Task<double> cagrilar(int adet) {
  for (int i = 0; i < kIsinmaCagrisi; ++i)
    co_await Agac::rpc(QStringLiteral("olcum_cevap"), cagriArgumani(i));
  // The clock starts after the warm-up calls, which therefore don't count.
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < adet; ++i) {
    const Json c = co_await Agac::rpc(QStringLiteral("olcum_cevap"), cagriArgumani(i));
    // An unexpected reply ends the run instead of being counted as a quick call.
    if (!c.is_object()) throw std::runtime_error("olcum_cevap beklenmeyen bir yanıt verdi.");
  }
  co_return msGecen(t);
}

// ---- (2) realtime changes from the table write to the listener

struct Gelenler {
  int sayi = 0;
  double gecikmeToplamUs = 0;
  qint64 sonUs = 0;  // wall clock at the last expected change
  // Has to be set before the first write, because the listener compares sayi with it to decide
  // when to take sonUs.
  int beklenen = 0;
};

QCoro::Task<> satirlariYaz(QString tablo, int bas, int adet) {
  ArkaUcIstemcisi *db = istemci();
  // Stamped before the rows are built and serialised, so that work is part of each change's
  // measured delay.
  const qint64 t = duvarUs();
  const QByteArray govde = json::yaz(satirlar(bas, adet, t));
  const QUrl adres = db->hizmetAdresi(QStringLiteral("/rest/v1/") + tablo);
  const ArkaUcIstemcisi::Cevap c = co_await db->gonder(QByteArrayLiteral("POST"), adres, yazmaBasliklari(),
                                                       govde, ArkaUcIstemcisi::Hizmet::Veritabani);
  // Integer division leaves the status class: 201 / 100 is 2, while 404 / 100 is 4 and goes to
  // hataFirlat.
  if (c.durum / 100 != 2) ArkaUcIstemcisi::hataFirlat(ArkaUcIstemcisi::Hizmet::Veritabani, c);
}

// Writes `adet` rows in batches and waits for their changes; the
// milliseconds from the first write to the last change.
QCoro::Task<double> degisiklikTuru(QString tablo, int adet, std::shared_ptr<Gelenler> g) {
  *g = Gelenler{};
  // The record is reset in place, since the listener holds the same shared pointer; a new object
  // would never see its counts.
  g->beklenen = adet;
  const qint64 basUs = duvarUs();
  // With adet 2500 the batches start at 0, 1000 and 2000 and hold 1000, 1000 and 500 rows. Each
  // write is awaited before the next begins.
  for (int bas = 0; bas < adet; bas += kParti)
    co_await satirlariYaz(tablo, bas, std::min(kParti, adet - bas));
  QElapsedTimer bekleme;
  // The limit covers the wait after the last write. Changes may already have been counted while
  // the writes were awaited.
  bekleme.start();
  while (g->sayi < adet) {
    if (bekleme.elapsed() > kEnUzunBeklemeMs) {
      throw std::runtime_error(
          QStringLiteral("%1 değişiklikten %2 tanesi geldi.").arg(adet).arg(g->sayi).toStdString());
    }
    // Sleeping hands control back to the event loop, which has to run for changes to arrive. The 1
    // ms step doesn't blur the result, as the listener itself takes the end time.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
  }
  co_return double(g->sonUs - basUs) / 1000.0;
}

struct GzSonucu {
  double toplamMs = 0;
  double ortalamaGecikmeMs = 0;
};

QCoro::Task<GzSonucu> degisiklikler(int adet) {
  GercekZamanliIstemci *gz = gercekZamanliKur(istemci());
  const QString tablo = QStringLiteral("olcum_velnora");
  const QString isinma = QStringLiteral("olcum_isinma_velnora");
  auto g = std::make_shared<Gelenler>();
  // Serves both tables and accepts the row either under "record" or as the payload itself. A row
  // without an integer "t" still counts towards sayi but adds no delay.
  auto sayac = [g](const Json &veri) {
    const Json &kayit = veri.contains("record") ? veri["record"] : veri;
    const qint64 simdi = duvarUs();
    if (kayit.is_object() && kayit.contains("t") && kayit["t"].is_number_integer()) {
      g->gecikmeToplamUs += double(simdi - kayit["t"].get<qint64>());
    }
    // Equality makes the end time be taken once, at the expected change; further ones don't move
    // it.
    if (++g->sayi == g->beklenen) g->sonUs = simdi;
  };
  // -1 means no status reported yet. The value is shared so that the callback's copy stays valid
  // if this coroutine ends early with an exception.
  auto durum = std::make_shared<int>(-1);
  GercekZamanliKanal *kanal = gz->kanal(QStringLiteral("olcum"));
  kanal->degisiklikDinle(QStringLiteral("INSERT"), QStringLiteral("public"), tablo, QString(), sayac);
  kanal->degisiklikDinle(QStringLiteral("INSERT"), QStringLiteral("public"), isinma, QString(), sayac);
  kanal->abone([durum](KanalDurumu d, const QString &) { *durum = int(d); });
  QElapsedTimer bekleme;
  bekleme.start();
  while (*durum != int(KanalDurumu::AboneOldu)) {
    if (*durum >= 0 && *durum != int(KanalDurumu::AboneOldu)) {
      throw std::runtime_error("Gerçek zamanlı kanala katılınamadı.");
    }
    if (bekleme.elapsed() > kEnUzunBeklemeMs)
      throw std::runtime_error("Gerçek zamanlı kanal zamanında açılmadı.");
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
  }

  // Warms up the same channel through a table of its own. It returns once all its changes are
  // counted, so none of them spills into the measured round.
  co_await degisiklikTuru(isinma, kIsinmaDegisikligi, g);
  GzSonucu s;
  s.toplamMs = co_await degisiklikTuru(tablo, adet, g);
  // Read after the measured round, whose start cleared the warm-up's sum. For example, 50,000,000
  // µs over 10,000 changes is 5,000 µs each, or 5 ms.
  s.ortalamaGecikmeMs = g->gecikmeToplamUs / adet / 1000.0;
  gz->kanalKaldir(kanal);
  co_return s;
}

// ---- (3) digest read of a large tree node

struct AgacSonucu {
  double ilkMs = 0;
  double ayniMs = 0;
  size_t cocuk = 0;
};

QCoro::Task<AgacSonucu> agacOkumalari(QString yol, int tekrar) {
  AgacSonucu s;
  std::vector<double> ilkler, aynilar;
  for (int i = 0; i < tekrar; ++i) {
    // Drops the kept copies before the clock starts, so each of these reads begins without one and
    // the clearing isn't timed.
    Agac::kopyalariSil();
    QElapsedTimer t;
    t.start();
    const std::shared_ptr<const Json> v = co_await Agac::okuPaylasimli(yol);
    ilkler.push_back(msGecen(t));
    if (!v->is_object() || v->empty()) throw std::runtime_error("Büyük ağaç düğümü okunamadı.");
    s.cocuk = v->size();
  }
  // No clearing here: these reads follow on from the last one above. With tekrar 5 there are 20 of
  // them.
  for (int i = 0; i < tekrar * 4; ++i) {
    QElapsedTimer t;
    t.start();
    const std::shared_ptr<const Json> v = co_await Agac::okuPaylasimli(yol);
    aynilar.push_back(msGecen(t));
    // Compares the number of children, not their contents.
    if (v->size() != s.cocuk) throw std::runtime_error("Değişmemiş okuma başka bir değer verdi.");
  }
  s.ilkMs = ortanca(ilkler);
  s.ayniMs = ortanca(aynilar);
  co_return s;
}

// An empty variable is treated like a missing one. The error names the variable and never shows a
// value.
QString ortam(const char *ad) {
  const QString v = qEnvironmentVariable(ad);
  if (v.isEmpty()) throw std::runtime_error(std::string(ad) + " ortam değişkeni eksik.");
  return v;
}

// Start-up and sign-in come first and stay outside the figures. A figure that wasn't asked for has
// no keys in the result, so a reader must allow for their absence.
QCoro::Task<Json> olc(Secenekler sec) {
  Oturum::Secenekler o;
  o.adres = ortam("VELNORA_OLCUM_ADRES");
  o.anahtar = ortam("VELNORA_OLCUM_ANAHTAR");
  o.depo = GizliDepo::ortak();
  o.yenilemeAraligiMs = 3600 * 1000;
  co_await Oturum::baslat(o);
  co_await Oturum::girisYap(ortam("VELNORA_OLCUM_EPOSTA"), ortam("VELNORA_OLCUM_SIFRE"));

  Json sonuc = Json::object();
  sonuc["istemci"] = "velnora";
  if (sec.olcul("rpc")) {
    sonuc["rpc_adet"] = sec.cagri;
    sonuc["rpc_ms"] = co_await cagrilar(sec.cagri);
  }
  if (sec.olcul("gz")) {
    const GzSonucu gz = co_await degisiklikler(sec.degisiklik);
    sonuc["gz_adet"] = sec.degisiklik;
    sonuc["gz_ms"] = gz.toplamMs;
    sonuc["gz_gecikme_ms"] = gz.ortalamaGecikmeMs;
  }
  if (sec.olcul("agac")) {
    const AgacSonucu a = co_await agacOkumalari(sec.yol, sec.tekrar);
    sonuc["agac_cocuk"] = a.cocuk;
    sonuc["agac_ilk_ms"] = a.ilkMs;
    sonuc["agac_ayni_ms"] = a.ayniMs;
  }
  co_return sonuc;
}

// Moves i onto the value, so the caller's loop goes on after it: for "--cagri 500" at 1 and 2, i
// ends at 2. Zero, negative and non-numeric values throw.
int sayiSecenegi(const QStringList &args, int &i) {
  bool tamam = false;
  const int n = i + 1 < args.size() ? args.at(++i).toInt(&tamam) : 0;
  if (!tamam || n <= 0) throw std::runtime_error(args.at(i - 1).toStdString() + " pozitif bir sayı ister.");
  return n;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication uygulama(argc, argv);
  // Preferences and the stored sign-in of this run live in a folder of its own.
  QTemporaryDir dizin;
  if (!dizin.isValid()) {
    std::fprintf(stderr, "velnora-bench: geçici klasör açılamadı\n");
    return 2;
  }
  // Set before Oturum is started in olc.
  qputenv("VELNORA_VERI_DIZINI", dizin.path().toUtf8());
  // Lives on main's stack while GizliDepo holds a bare pointer to it, so both ways out below
  // withdraw that pointer before returning.
  DosyaGizliDepo depo(dizin.filePath(QStringLiteral("gizli.json")));
  GizliDepo::ortakAyarla(&depo);

  try {
    Secenekler sec;
    const QStringList args = uygulama.arguments();
    for (int i = 1; i < args.size(); ++i) {
      const QString &a = args.at(i);
      if (a == QLatin1String("--cagri")) {
        sec.cagri = sayiSecenegi(args, i);
      } else if (a == QLatin1String("--degisiklik")) {
        sec.degisiklik = sayiSecenegi(args, i);
      } else if (a == QLatin1String("--tekrar")) {
        sec.tekrar = sayiSecenegi(args, i);
      } else if (a == QLatin1String("--yalniz") && i + 1 < args.size()) {
        sec.yalniz = args.at(++i).split(QLatin1Char(','), Qt::SkipEmptyParts);
      } else if (a == QLatin1String("--yol") && i + 1 < args.size()) {
        sec.yol = args.at(++i);
      } else {
        // Also reached by --yol or --yalniz as the last argument, without a value.
        throw std::runtime_error("bilinmeyen seçenek: " + a.toStdString());
      }
    }
    // Runs the event loop until the coroutine ends and rethrows its exception here, so failed
    // measurements reach the catch below.
    const Json sonuc = QCoro::waitFor(olc(sec));
    // Printed after everything succeeded; errors go to stderr, so stdout holds one whole JSON
    // object or nothing.
    std::printf("%s\n", json::yaz(sonuc).constData());
    // The session was given this store, so it is closed before the store is withdrawn.
    Oturum::kapat();
    GizliDepo::ortakAyarla(nullptr);
    return 0;
  } catch (const std::exception &h) {
    std::fprintf(stderr, "velnora-bench: %s\n", h.what());
  }
  // The same order after a failure, including a bad option, when the session was never started.
  Oturum::kapat();
  GizliDepo::ortakAyarla(nullptr);
  return 1;
}

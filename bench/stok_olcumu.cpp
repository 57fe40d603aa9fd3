// The stock page's two speed figures against the stand-in, drawn offscreen:
// the kitchen stock with 500 items and 5,000 stored movements, one periodic
// re-read (the list applied with 20 of its items changed, 20 new movements
// merged into the store, the table drawn again; the store's deferred write
// timed on its own after it); the shelf stock with 500 items loaded, one
// operation whose answer replaces its row (the call over loopback included).
// Medians over the rounds, with the machine's load before and after; beside
// the kitchen's wall time the user-interface thread's own CPU time over the
// same span (on a shared machine the wall time also holds waits for a
// processor, for us and for the stand-in). The table's kitchen figures are
// the client's part: the wall time less the stand-in's own share of the
// list's call, measured with a plain request for the same list each round.
//
//   cmake -S . -B build-bench-stok -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench-stok --target velnora-bench-stok yerel-arka-uc
//   QT_QPA_PLATFORM=offscreen build-bench-stok/bench/velnora-bench-stok [--kalem 500] [--tur 15]
//       [--yalniz-market]   (the shelf stock alone, for profiling it)
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QTcpSocket>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <vector>

#include "olcum_durma.h"
#include "olcum_ortak.h"
#include "ortak/ogeler/kayit_listesi.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "stok/market_stok.h"
#include "stok/mutfak_stok.h"
#include "tema/tema_stili.h"
#include "veri/stok.h"
#include "zemvar/oturum.h"

using namespace destek;

namespace {

using olcum::medyan;
using olcum::yuk;

// CPU time of the calling thread, in ms.
double islemciMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int stokSecenek(const QStringList &a, const char *ad, int varsayilan) {
  const int i = int(a.indexOf(QString::fromLatin1(ad)));
  return i >= 0 && i + 1 < a.size() ? a[i + 1].toInt() : varsayilan;
}

Json mutfakKalemleri(int n) {
  Json l = Json::array();
  for (int i = 1; i <= n; ++i)
    l.push_back(
        Json{{"id", i},
             {"ad", "Malzeme " + std::to_string(i)},
             {"birim", i % 3 ? "kg" : "adet"},
             {"kategori", "Grup " + std::to_string(i % 12)},
             {"miktar", 10 + i % 40},
             {"gunluk", 1.5 + i % 7},
             {"kacGun", 0.5 + i % 9},
             {"kritik", 5},
             {"azaldi", i % 11 == 0},
             {"birimFiyat", 12.5},
             {"receteler", Json::array({Json{{"urun", "Ürün"}, {"urunId", 100 + i % 30}, {"miktar", 1}}})}});
  return l;
}

Json hareketler(int bas, int bit, int kalem, qint64 simdi) {
  Json l = Json::array();
  for (int i = bas; i <= bit; ++i)
    l.push_back(Json{{"id", i},
                     {"stok", 1 + i % kalem},
                     {"tur", i % 4 ? "satis" : "giris"},
                     {"miktar", i % 4 ? -1 : 20},
                     {"zaman", simdi - qint64(bit - i) * 60000}});
  return l;
}

Json marketKalemi(int i, int miktar) {
  return Json{{"id", i},
              {"ad", "Ürün " + std::to_string(i)},
              {"kategori", "Reyon " + std::to_string(i % 9)},
              {"barkod", std::to_string(8690000000000LL + i)},
              {"birim", "adet"},
              {"miktar", miktar},
              {"kritik", 6},
              {"azaldi", miktar < 6},
              {"koliIci", 12},
              {"satisFiyati", 19.9}};
}

// The stand-in's own share of the list's call: the time from a plain
// request for the same answer (one kept-alive socket, no client library) to
// the first byte of the answer, with the whole answer then read. It holds the
// stand-in's work (the 113 kB written out) and the loopback, which any client
// waits for; what a re-read takes beyond it is the client's.
class SunucuPayi {
 public:
  // `jeton`: the signed-in user's access token, sent as the client sends it
  // (the stand-in checks it for every call).
  SunucuPayi(quint16 port, QByteArray anahtar, QByteArray jeton)
      : port_(port), anahtar_(std::move(anahtar)), jeton_(std::move(jeton)) {}
  // Milliseconds to the first byte; negative when the answer did not come.
  double olc(const QByteArray &yordam, const QByteArray &govde) {
    if (soket_.state() != QAbstractSocket::ConnectedState) {
      soket_.connectToHost(QStringLiteral("127.0.0.1"), port_);
      if (!soket_.waitForConnected(5000)) return -1;
    }
    const QByteArray istek =
        "POST /rest/v1/rpc/" + yordam + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + anahtar_ +
        "\r\nAuthorization: Bearer " + jeton_ +
        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(govde.size()) +
        "\r\n\r\n" + govde;
    QElapsedTimer t;
    t.start();
    soket_.write(istek);
    if (!soket_.waitForReadyRead(5000)) return -1;
    const double ilk = double(t.nsecsElapsed()) / 1e6;
    QByteArray gelen = soket_.readAll();
    qsizetype bas = -1;
    qint64 boy = -1;
    while (true) {
      if (bas < 0 && (bas = gelen.indexOf("\r\n\r\n")) >= 0) {
        const QByteArray basliklar = gelen.left(bas).toLower();
        const qsizetype i = basliklar.indexOf("content-length:");
        boy = i >= 0 ? basliklar.mid(i + 15, basliklar.indexOf('\r', i) - i - 15).trimmed().toLongLong() : 0;
      }
      if (bas >= 0 && gelen.size() - bas - 4 >= boy) break;
      if (!soket_.waitForReadyRead(5000)) return -1;
      gelen += soket_.readAll();
    }
    return ilk;
  }

 private:
  QTcpSocket soket_;
  quint16 port_;
  QByteArray anahtar_, jeton_;
};

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const QStringList a = app.arguments();
  const int kalem = stokSecenek(a, "--kalem", 500);
  const int tur = stokSecenek(a, "--tur", 15);
  const bool yalnizMarket = a.contains(QStringLiteral("--yalniz-market"));
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  constexpr int kSakli = 5000, kYeni = 20;

  Json senaryo =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"firma_urunleri": {"cevap": []}, "raflarim": {"cevap": []}}})");
  senaryo["rpc"]["stoklarim"] = Json{{"cevap", mutfakKalemleri(kalem)}};
  // The answer after the 4,980 stored movements, and for the steady rounds
  // (the store not set back: each re-read reads what the one before wrote)
  // the next 20 after each last id.
  Json yeniler = Json::array();
  yeniler.push_back(Json{{"arguman", {{"sonra", kSakli - kYeni}}},
                         {"cevap", hareketler(kSakli - kYeni + 1, kSakli, kalem, simdi)}});
  for (int i = 0; i <= 2 * tur + 2; ++i) {
    const int son = kSakli + i * kYeni;
    yeniler.push_back(
        Json{{"arguman", {{"sonra", son}}}, {"cevap", hareketler(son + 1, son + kYeni, kalem, simdi)}});
  }
  senaryo["rpc"]["stok_hareketleri_yeni"] = yeniler;
  Json sayfalar = Json::array();
  for (int s = 0; s * 50 < kalem; ++s) {
    Json l = Json::array();
    for (int i = s * 50 + 1; i <= std::min(kalem, (s + 1) * 50); ++i) l.push_back(marketKalemi(i, i % 30));
    sayfalar.push_back(
        Json{{"arguman", {{"sayfa", s}}}, {"cevap", {{"toplam", kalem}, {"azalan", 40}, {"kalemler", l}}}});
  }
  senaryo["rpc"]["stok_ara"] = sayfalar;
  senaryo["rpc"]["stok_islem"] = Json{{"cevap", marketKalemi(kalem / 2, 48)}};
  OturumluOrtam ortam;
  ortam.kur(senaryo, QStringLiteral("sahip@t.test"));
  ortam.hazirla();

  // Kitchen: the store holds the 4,980 older movements before every round.
  const QString anahtar = QStringLiteral("stokHareketleri:B1");
  const Json eskiler = hareketler(1, kSakli - kYeni, kalem, simdi - qint64(kYeni) * 60000);
  Tercihler::ortak().yaz(anahtar, Json(eskiler.dump()));
  // Each view in a scroll area of the window's size, as the stock page holds it.
  QScrollArea mk;
  mk.setWidgetResizable(true);
  auto *mp = new MutfakStok(QStringLiteral("B1"), std::nullopt);
  MutfakStok &m = *mp;
  mk.setWidget(mp);
  m.zamanlayici()->stop();
  mk.resize(1280, 900);
  mk.show();
  QTest::qWaitForWindowExposed(&mk);
  bekle(m.oku());
  (void)mk.grab();
  yerel_kayit::bekleyenleriYaz();
  const QString yukOnce = yuk();
  std::vector<double> market, marketCizim, marketBos;
  QElapsedTimer t;
  // Each re-read's list holds the 20 items its new movements touched with a
  // new quantity (their rows painted again), the other 480 as before.
  const Json kalemListesi = mutfakKalemleri(kalem);
  int okumaSayaci = 0;
  const auto yeniListe = [&] {
    Json l = kalemListesi;
    ++okumaSayaci;
    for (int j = 0; j < kYeni; ++j)
      l[size_t((okumaSayaci * kYeni + j * 7) % kalem)]["miktar"] = 100 + okumaSayaci;
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stoklarim"}, {"cevap", l}});
  };
  // The rounds of the kitchen: the re-read, then the table drawn, then the
  // store's write (deferred by the list; the view's timer does it a second
  // later). `geriAl`: the store is set back to the 4,980 older movements
  // before each round, through the list itself (as each minute finds it:
  // the list read before is kept) or, `disaridan`, by writing the stored
  // text (as the first read after a start finds it: the text is read).
  struct Turlar {
    std::vector<double> toplam, cizim, islemci, yazma, yazmaIslemci, durma, durmaCpu, sunucu, istemci;
  };
  const std::optional<JetonCifti> jetonlar = bekle(Oturum::tazeJetonlar());
  SunucuPayi sunucuPayi(ortam.arka().port(), ortam.arka().anahtar().toUtf8(),
                        jetonlar ? jetonlar->erisim.toUtf8() : QByteArray());
  olcum::DurmaOlcer durma;
  enum class GeriAl { hayir, listeden, disaridan };
  auto mutfakTurlari = [&](GeriAl geriAl, Turlar &o) {
    for (int i = 0; i < tur; ++i) {
      if (geriAl == GeriAl::listeden) {
        yerel_kayit::sil(anahtar);
        (void)bekle(yerel_kayit::yerelListe(anahtar, eskiler));
        yerel_kayit::bekleyenleriYaz();
      } else if (geriAl == GeriAl::disaridan) {
        Tercihler::ortak().yaz(anahtar, Json(eskiler.dump()));
      }
      yeniListe();
      const double cpu = islemciMs();
      t.start();
      durma.sifirla();
      durma.basla();
      bekle(m.oku());
      durma.dur();
      const qint64 okuma = t.nsecsElapsed();
      o.durma.push_back(durma.enUzunMs());
      o.durmaCpu.push_back(durma.enUzunAraligiCpuMs());
      (void)mk.grab();
      o.toplam.push_back(t.nsecsElapsed() / 1e6);
      o.cizim.push_back((t.nsecsElapsed() - okuma) / 1e6);
      o.islemci.push_back(islemciMs() - cpu);
      // The same list once more from a plain socket: the stand-in's share,
      // taken out of this round's wall time for the client's part.
      const double sunucu = sunucuPayi.olc("stoklarim", "{\"f\":\"B1\"}");
      o.sunucu.push_back(sunucu);
      o.istemci.push_back(o.toplam.back() - std::max(0.0, sunucu));
      // The deferred write as its timer starts it: the UI thread's share
      // (handing the list over, the store's snapshot) and the time until
      // the file holds it. The round's own posted events go first.
      QCoreApplication::processEvents();
      const double yazmaCpu = islemciMs();
      t.start();
      yerel_kayit::bekleyenleriArkadaYaz();
      while (yerel_kayit::bekliyorMu(anahtar)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      o.yazma.push_back(t.nsecsElapsed() / 1e6);
      o.yazmaIslemci.push_back(islemciMs() - yazmaCpu);
    }
    if (m.hareketler().size() != size_t(kSakli))
      std::printf("uyarı: %zu hareket saklı\n", m.hareketler().size());
  };
  const auto yazdir = [](const char *ad, const Turlar &o) {
    std::printf(
        "%s: medyan %.2f ms (UI iş parçacığı CPU %.2f ms; çizim %.2f ms), ertelenen yazma: UI iş "
        "parçacığı CPU %.2f ms (diske inmesi %.2f ms), yük %s\n",
        ad, medyan(o.toplam), medyan(o.islemci), medyan(o.cizim), medyan(o.yazmaIslemci), medyan(o.yazma),
        qPrintable(yuk()));
    // The table's figure is the client's part: the stand-in writing out its
    // 113 kB answer is no work of the program's.
    std::printf(
        "  yerel sunucunun kendi payı (düz soketle aynı liste, ilk bayta) %.2f ms; istemcinin payı %.2f ms\n",
        medyan(o.sunucu), medyan(o.istemci));
    olcum::satir("stok", (std::string(ad) + ": istemcinin payı").c_str(), medyan(o.istemci), 16);
    // The list's answer is parsed in a worker; what stays on the thread is
    // the merge and the table's texts.
    std::printf("  okuma sürerken en uzun olay döngüsü durması %.2f ms (içinde kendi CPU süresi %.2f ms)\n",
                medyan(o.durma), medyan(o.durmaCpu));
  };
  std::printf(
      "mutfak: periyodik okuma (liste %d satırı değişmiş, %d hareket birleşti, tablo çizildi; hedef 30 ms)\n",
      kYeni, kYeni);
  Turlar listeden, disaridan, surekli;
  if (!yalnizMarket) {
    mutfakTurlari(GeriAl::listeden, listeden);
    yazdir("mutfak, saklanan listeden geri alındı", listeden);
    mutfakTurlari(GeriAl::disaridan, disaridan);
    yazdir("mutfak, saklanan metin dışarıdan geri yazıldı (başlangıçtaki ilk okuma)", disaridan);
    // The same without setting the store back: what a run does every minute
    // (the list the merge before kept).
    bekle(m.oku());
    yerel_kayit::bekleyenleriYaz();
    mutfakTurlari(GeriAl::hayir, surekli);
    yazdir("mutfak, saklanan geri alınmadan (her dakikanın okuması)", surekli);
    olcum::satir("stok", "mutfak stok listesi (113 kB) okunurken en uzun olay döngüsü durması",
                 medyan(surekli.durma), 8);
    // The shares: the list's call alone (loopback, the stand-in's answer,
    // parsed), the movements' call and merge, the store's write.
    std::vector<double> cagri, hareket, yazma;
    for (int i = 0; i < tur; ++i) {
      yeniListe();
      t.start();
      (void)bekle(stok_verisi::stoklarim(QStringLiteral("B1")));
      cagri.push_back(t.nsecsElapsed() / 1e6);
      t.start();
      bekle(m.hareketleriAl());
      hareket.push_back(t.nsecsElapsed() / 1e6);
      // The write at once, all on the UI thread (as when the store is switched).
      t.start();
      yerel_kayit::bekleyenleriYaz();
      yazma.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf(
        "mutfak, payları: liste çağrısı tek başına %.2f ms, hareketler (çağrı, birleşme) %.2f ms, "
        "saklananın hemen yazılması %.2f ms\n",
        medyan(cagri), medyan(hareket), medyan(yazma));
  }
  std::fflush(stdout);
  mk.hide();

  // Shelf stock: every page loaded, one item selected, an operation answered.
  QScrollArea sk;
  sk.setWidgetResizable(true);
  auto *sp = new MarketStok(QStringLiteral("B1"));
  MarketStok &s = *sp;
  sk.setWidget(sp);
  sk.resize(1280, 900);
  sk.show();
  QTest::qWaitForWindowExposed(&sk);
  bekle(s.yukle(0));
  for (int p = 1; p * 50 < kalem; ++p) bekle(s.yukle(p));
  s.sec(kalem / 2);
  (void)sk.grab();
  for (int i = 0; i < tur; ++i) {
    s.miktarAlani()->setText(QStringLiteral("12"));
    t.start();
    bekle(s.islem(QStringLiteral("giris")));
    const qint64 islem = t.nsecsElapsed();
    (void)sk.grab();
    market.push_back(t.nsecsElapsed() / 1e6);
    marketCizim.push_back((t.nsecsElapsed() - islem) / 1e6);
    // The same grab with nothing changed: what drawing the page costs alone.
    t.start();
    (void)sk.grab();
    marketBos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("stok: %d kalem, %d saklı hareket, %d tur, yük %s → %s\n", kalem, kSakli, tur,
              qPrintable(yukOnce), qPrintable(yuk()));
  std::printf(
      "market: %lld kalem yüklü, işlem cevabı satırını değiştirip çizdi: medyan %.2f ms (hedef 16; çizim "
      "%.2f ms; değişiklik yokken çizim %.2f ms)\n",
      static_cast<long long>(s.kalemler().size()), medyan(market), medyan(marketCizim), medyan(marketBos));
  olcum::satir("stok", "market: işlem cevabı satırı değiştirdi", medyan(market), 16);
  ortam.bitir();
  return 0;
}

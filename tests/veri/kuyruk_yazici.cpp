// Helper program of the offline-queue crash test: queues calls against a
// backend that cannot be reached, one after the other, and prints one line
// "kayit <id>" after each entry is stored. The test kills it mid-way.
//
//   kuyruk_yazici <unreachable backend address>
//
// With "--baslat <address> <key>" it is a restarted program instead: the
// session with the sign-in stored in the data folder and the queue's start-up
// hook, nothing else; it prints "basladi" and runs until it is killed.
// The preferences folder comes from VELNORA_VERI_DIZINI.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "platform/gizli_depo.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "zemvar/oturum.h"

namespace {

QCoro::Task<> yaz(QString adres) {
  Oturum::Secenekler s;
  s.adres = adres;
  s.anahtar = QStringLiteral("sb_publishable_yok");
  co_await Oturum::baslat(s);
  for (int i = 0;; ++i) {
    Json p = Json::object();
    p["sira"] = i;
    p["urunler"] = Json::array({Json{{"ad", "Lahmacun"}, {"adet", 2}}});
    try {
      const auto sonuc = co_await cevrimdisi_kuyruk::kuyrukluCagir(
          QStringLiteral("siparis_gir"), p, QStringLiteral("Sipariş %1").arg(i), 12.5 + i);
      if (sonuc.kuyrukta) {
        std::printf("kayit %s\n", qPrintable(json::metin(sonuc.kuyrukta->value("id", Json()))));
        std::fflush(stdout);
      }
    } catch (const std::exception &h) {
      std::fprintf(stderr, "beklenmeyen hata: %s\n", h.what());
      QCoreApplication::exit(2);
      co_return;
    }
  }
}

QCoro::Task<> yenidenBasla(QString adres, QString anahtar) {
  static DosyaGizliDepo depo(DosyaGizliDepo::varsayilanYol());
  Oturum::Secenekler s;
  s.adres = adres;
  s.anahtar = anahtar;
  s.depo = &depo;
  co_await Oturum::baslat(s);
  cevrimdisi_kuyruk::oturumlaBaslat();
  std::printf("basladi\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication uygulama(argc, argv);
  if (argc < 2) return 1;
  // No periodic pass: what goes out, goes out at start-up.
  cevrimdisi_kuyruk::zamanlariAyarla(std::chrono::hours(1), std::chrono::seconds(5));
  if (argc == 4 && QByteArray(argv[1]) == "--baslat") {
    const QString adres = QString::fromLocal8Bit(argv[2]);
    const QString anahtar = QString::fromLocal8Bit(argv[3]);
    QTimer::singleShot(0, &uygulama, [adres, anahtar] { auto g = yenidenBasla(adres, anahtar); });
    return uygulama.exec();
  }
  const QString adres = QString::fromLocal8Bit(argv[1]);
  QTimer::singleShot(0, &uygulama, [adres] { auto g = yaz(adres); });
  return uygulama.exec();
}

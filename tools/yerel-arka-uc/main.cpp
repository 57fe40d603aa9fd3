// yerel-arka-uc --port N --senaryo FILE [--veri FILE.sqlite]
// The local stand-in backend. Its first line on standard output, once it
// listens, is {"adres","anahtar","denetim"}; one log line per request goes to
// standard error.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "arka_uc.h"
#include "senaryo_dosyasi.h"

// Checks the port and the scenario, starts an ArkaUc with them, and then either lists the
// procedures it answers or serves until the event loop ends. Bad arguments or an unreadable
// scenario exit with 2, a failed start with 1, and each failure says why on standard error. The
// ready line is printed only after baslat succeeds, so a reader may connect as soon as it has that
// line.
int main(int argc, char **argv) {
  QCoreApplication uygulama(argc, argv);
  QCommandLineParser secenekler;
  secenekler.setApplicationDescription(QStringLiteral("Yerel arka uç"));
  secenekler.addHelpOption();
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Dinlenecek port (0: boş bir port)"),
                                QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption senaryo(QStringLiteral("senaryo"), QStringLiteral("Senaryo dosyası (JSON)"),
                                   QStringLiteral("DOSYA"));
  const QCommandLineOption veri(QStringLiteral("veri"),
                                QStringLiteral("Veri dosyası (SQLite); yoksa bellekte"),
                                QStringLiteral("DOSYA"));
  const QCommandLineOption yordamlar(QStringLiteral("yordamlar"),
                                     QStringLiteral("Senaryonun yanıtladığı yordamları yazıp çıkar"));
  secenekler.addOptions({port, senaryo, veri, yordamlar});
  secenekler.process(uygulama);

  bool sayi = false;
  // Read as a wider number first, so that 70000 meets the range check below and is not cut down by
  // the cast to quint16.
  const uint portNo = secenekler.value(port).toUInt(&sayi);
  if (!sayi || portNo > 65535) {
    fprintf(stderr, "yerel-arka-uc: geçersiz port\n");
    return 2;
  }
  // Without --senaryo the backend starts with this empty object.
  Json senaryoVerisi = Json::object();
  if (secenekler.isSet(senaryo)) {
    QString hata;
    senaryoVerisi = senaryo_dosyasi::oku(secenekler.value(senaryo), &hata);
    if (!senaryoVerisi.is_object()) {
      fprintf(stderr, "yerel-arka-uc: senaryo okunamadı: %s\n", qPrintable(hata));
      return 2;
    }
  }

  ArkaUc arkaUc(secenekler.value(veri));
  QString hata;
  if (!arkaUc.baslat(static_cast<quint16>(portNo), senaryoVerisi, &hata)) {
    fprintf(stderr, "yerel-arka-uc: %s\n", qPrintable(hata));
    return 1;
  }
  // The listing comes after baslat, so a failed start exits with 1 and prints no names.
  if (secenekler.isSet(yordamlar)) {
    // The names this scenario answers, one a line (the test of the program's calls reads them).
    for (const QString &ad : arkaUc.yanitlananYordamlar()) fprintf(stdout, "%s\n", qPrintable(ad));
    return 0;
  }
  Json ilk = Json::object();
  ilk["adres"] = json::ss(arkaUc.adres());
  ilk["anahtar"] = json::ss(arkaUc.anahtar());
  ilk["denetim"] = json::ss(arkaUc.denetimAnahtari());
  ilk["web"] = json::ss(arkaUc.webAdresi());
  fprintf(stdout, "%s\n", json::yaz(ilk).constData());
  // Output to a pipe is held back in a buffer; without the flush a waiting parent would not see
  // the line while exec() runs.
  fflush(stdout);
  return uygulama.exec();
}

// A document's PDF from the e-documents tab in a real offscreen browser: the
// edge function's HTML answer, and its address on a small web server of this
// test on loopback; the dialog is titled "e-Belge" and offers printing.
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QtTest>

#include "diyalog.h"
#include "muhasebe/muhasebe_ebelge.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "oturumlu_ortam.h"
#include "sayfa_betigi.h"

using namespace destek;

namespace {

// Answers every GET with one HTML body.
class PdfSunucusu : public QObject {
 public:
  // This is the body sent for each request. It is public, so a test can replace it before the page
  // is loaded.
  QByteArray govde = "<html><body><p>EA2026 PDF</p></body></html>";
  PdfSunucusu() {
    // Port 0 lets the system pick a free port, so parallel runs do not collide; adres() reads the
    // chosen one back.
    sunucu_.listen(QHostAddress::LocalHost, 0);
    connect(&sunucu_, &QTcpServer::newConnection, this, [this] {
      // One newConnection signal can stand for several waiting connections, so the loop takes them
      // until none is left.
      while (QTcpSocket *s = sunucu_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          tampon_ += s->readAll();
          // A request may arrive in pieces. Nothing is answered until the blank line that ends its
          // headers is in the buffer.
          if (!tampon_.contains("\r\n\r\n")) return;
          tampon_.clear();
          s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                   QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde);
          // Closing keeps the promise of the Connection: close header; Qt still sends the bytes
          // waiting to be written before it disconnects.
          s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString adres() const { return QStringLiteral("http://127.0.0.1:%1/belge.pdf").arg(sunucu_.serverPort()); }

 private:
  QTcpServer sunucu_;
  QByteArray tampon_;
};

// A dialog without a web view yields an empty text, so a caller that polls simply tries again.
QString pdfSayfaMetni(QDialog *k) {
  auto *v = k->findChild<QWebEngineView *>();
  if (!v) return {};
  return sayfaGovdeMetni(v->page()).trimmed();
}

}  // namespace

class TstMuhasebeEbelgePdf : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  PdfSunucusu sunucu;

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(
        j(R"J({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {"e_belgelerim": {"cevap": {"bagli": true, "kesilmemis": [],
        "belgeler": [{"id": 7, "tur": "e_arsiv", "durum": "onaylandi", "belgeNo": "EA1", "pdf": true}]}}}})J"),
        QStringLiteral("sahip@t.test"));
  }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void pdfAcilir_data() {
    QTest::addColumn<bool>("adresle");
    QTest::newRow("html") << false;
    QTest::newRow("adres") << true;
  }
  void pdfAcilir() {
    QFETCH(bool, adresle);
    Json c = Json::object();
    if (adresle)
      c["adres"] = json::ss(sunucu.adres());
    else
      c["html"] = "<html><body><p>EA2026 PDF</p></body></html>";
    // The answer must be in place before the click below, which is what asks for the PDF.
    ortam.arka().cevapAyarla(
        Json{{"tur", "fonksiyon"}, {"ad", "e-belge"}, {"sorgu", {{"pdf", "1"}}}, {"cevap", c}});
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
    e.resize(1200, 700);
    e.show();
    QVERIFY(bekleKosul([&] { return e.veri().has_value() && e.tablo()->isVisible(); }));
    QString metin, baslik;
    bool yazdir = false;
    // The handler is registered before the click, because the dialog it waits for opens only
    // afterwards. It copies what it sees into the outer variables, as the dialog is closed by the
    // time they are compared.
    auto kutu = diyalogda(QStringLiteral("webKutusu"), [&](QDialog *d) {
      // The page loads asynchronously, so its text is polled. This limit of 60 seconds stays below
      // the 90 seconds allowed for the whole handler.
      QTRY_VERIFY_WITH_TIMEOUT((metin = pdfSayfaMetni(d)) == QStringLiteral("EA2026 PDF"), 60000);
      if (auto *b = d->findChild<QLabel *>(QStringLiteral("webBasligi"))) baslik = b->text();
      yazdir = d->findChild<QPushButton *>(QStringLiteral("yazdir")) != nullptr;
      d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    });
    // The action's area is empty until the table has laid it out, and a click on the centre of an
    // empty area would miss the button.
    QVERIFY(bekleKosul([&] { return !e.tablo()->eylemAlani(0, muhasebe_ebelge::pdfEylemi).isEmpty(); }));
    QTest::mouseClick(e.tablo()->viewport(), Qt::LeftButton, {},
                      e.tablo()->eylemAlani(0, muhasebe_ebelge::pdfEylemi).center());
    QVERIFY(bekleKosul([&] { return kutu->yapildi(); }, 90000));
    QCOMPARE(metin, QStringLiteral("EA2026 PDF"));
    QCOMPARE(baslik, QStringLiteral("e-Belge"));
    QVERIFY(yazdir);
    // Opening the PDF must leave no message on the page in either case.
    QVERIFY(e.mesaj().isEmpty());
  }
};

QTEST_MAIN(TstMuhasebeEbelgePdf)
#include "tst_muhasebe_ebelge_pdf.moc"

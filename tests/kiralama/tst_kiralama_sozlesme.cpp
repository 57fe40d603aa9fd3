// The rental contract in a real offscreen browser: the document of the
// stand-in's rental with the renter's signature by its signed address, the
// address valid for 600 s on the stand-in's clock, and the print button
// writing a PDF file.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QtTest>

#include "diyalog.h"
#include "kiralama/kiralama_sozlesme.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "oturumlu_ortam.h"
#include "sayfa_betigi.h"
#include "webengine_ortami.h"

using namespace destek;

namespace {

// Draws a fully transparent 120 × 40 picture, encodes it as PNG in memory and returns it as base64
// text, the form initTestCase stores under "taban64". The page's check of naturalWidth > 0 passes
// although nothing is visible, because the picture still has its width of 120.
QString imzaPng() {
  QImage r(120, 40, QImage::Format_ARGB32);
  r.fill(Qt::transparent);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  r.save(&t, "PNG");
  return QString::fromLatin1(b.toBase64());
}

// Runs a script in the page of the dialog's web view. A dialog without a view and a script without
// a result both give an invalid QVariant, which turns into an empty text or false, so the QTRY
// macros simply ask again.
QVariant betik(QDialog *d, const QString &kod) {
  auto *v = d->findChild<QWebEngineView *>();
  if (!v) return {};
  return betikSonucu(v->page(), kod).value_or(QVariant());
}

}  // namespace

class TstKiralamaSozlesme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    Json s = j(
        R"J({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "depolar": [{"ad": "kiralama-belgeleri", "acik": false}],
      "rpc": {"kiralama_getir": {"arguman": {"id": 1}, "cevap": {
        "id": 1, "firmaAdi": "Yıldız Oto Kiralama", "firmaTel": "02161234567", "musteriAd": "Ayşe Kaya",
        "plaka": "34 ABC 12", "aracAd": "Clio", "baslangic": 1772690700000, "bitis": 1772863500000, "gun": 2,
        "fiyat": 3000, "fiyatAciklama": "2 × günlük", "depozito": 2000, "toplam": 3000,
        "cikis": {"km": 12500, "yakit": 8, "hasar": [{"bolge": "on-sol", "not": "çizik"}]},
        "imza": "F1/1-imza-0-1.png"}}}})J");
    // The bucket and the path repeat the "depolar" entry and the rental's "imza" value; change
    // them together, or the contract points at a picture that is not stored.
    s["nesneler"] = Json::array({Json{{"kova", "kiralama-belgeleri"},
                                      {"yol", "F1/1-imza-0-1.png"},
                                      {"tur", "image/png"},
                                      {"taban64", json::ss(imzaPng())}}});
    ortam.kur(s, QStringLiteral("sahip@t.test"));
  }
  void init() { ortam.hazirla(); }
  void cleanup() {
    ortam.arka().ayarla(Json{{"saat_farki_s", 0}});
    ortam.bitir();
  }

  void sozlesmeYazdirilir() {
    QTemporaryDir dizin;
    const QString pdf = dizin.filePath(QStringLiteral("sozlesme.pdf"));
    // The chooser answers with a ready PDF printer instead of asking the user, so the print button
    // runs through unattended. The path is captured by value.
    stok_web_kutusu::yaziciSeciciAyarla([pdf](QWidget *) -> QCoro::Task<std::unique_ptr<QPrinter>> {
      auto y = std::make_unique<QPrinter>(QPrinter::HighResolution);
      y->setOutputFormat(QPrinter::PdfFormat);
      y->setOutputFileName(pdf);
      co_return y;
    });
    QWidget ekran;
    ekran.resize(900, 700);
    ekran.show();
    QString baslik, metin, kaynak;
    bool resim = false, yazildi = false;
    // The handler is registered before the contract opens and works on the dialog while bekle
    // waits further down. It leaves its findings in the locals above, since the dialog is closed
    // by the time they are compared. A failing QTRY macro returns from this lambda only, not from
    // the test.
    auto kutu = diyalogda(QStringLiteral("webKutusu"), [&](QDialog *d) {
      auto *k = qobject_cast<stok_web_kutusu::WebKutusu *>(d);
      QTRY_VERIFY_WITH_TIMEOUT(k->hazir() && !k->yukleniyorMu(), 90000);
      if (auto *b = d->findChild<QLabel *>(QStringLiteral("webBasligi"))) baslik = b->text();
      // The assignment inside the condition keeps the last text read, so the later checks on metin
      // see the text that passed. The script allows for a document that has no body yet.
      QTRY_VERIFY_WITH_TIMEOUT(
          (metin = betik(d, QStringLiteral("document.body ? document.body.innerText : ''")).toString())
              .contains(QStringLiteral("SÖZLEŞMESİ")),
          60000);
      // The signature picture loads from its signed address.
      QTRY_VERIFY_WITH_TIMEOUT(
          resim = betik(d, QStringLiteral("(function(){var i=document.querySelector('img');"
                                          "return !!i && i.complete && i.naturalWidth > 0;})()"))
                      .toBool(),
          60000);
      kaynak = betik(d, QStringLiteral("document.querySelector('img').src")).toString();
      // The spy has to exist before the click, otherwise a quick signal would be missed.
      QSignalSpy yazdi(k->tarayici(), &stok_web_kutusu::Tarayici::yazildi);
      k->yazdirDugmesi()->click();
      QTRY_COMPARE_WITH_TIMEOUT(yazdi.size(), 1, 120000);
      yazildi = yazdi.first().first().toBool();
      k->kapatDugmesi()->click();
    });
    QElapsedTimer gecen;
    // Started before the dialog opens, so the elapsed time can only overstate the age of the
    // signed address.
    gecen.start();
    bekle(stok_kiralama_sozlesme::kiralamaSozlesmesiAc(&ekran, QStringLiteral("F1"), Json(1)), 240000);
    QVERIFY(kutu->yapildi());
    QCOMPARE(baslik, QStringLiteral("Kiralama sözleşmesi"));
    QVERIFY(metin.contains(QStringLiteral("Yıldız Oto Kiralama · 02161234567")));
    QVERIFY(metin.contains(QStringLiteral("mevcut hasar: on-sol (çizik)")));
    QVERIFY(resim);
    QVERIFY(yazildi);
    // The signal only reports success; reading the first bytes shows that a PDF really lies at the
    // chosen path.
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5).startsWith("%PDF"));
    // The address holds for 600 s of the stand-in's clock, then no longer.
    const QUrl adres(kaynak);
    QVERIFY2(adres.path().contains(QStringLiteral("/object/sign/kiralama-belgeleri/")), qPrintable(kaynak));
    // The query stays fully encoded so that the signature goes back exactly as it stood in the
    // address.
    const QString yol = adres.path() + QLatin1Char('?') + adres.query(QUrl::FullyEncoded);
    // As the browser asks: the address alone, no sign-in.
    const QList<QPair<QByteArray, QByteArray>> yalniz{{"authorization", QByteArray()}};
    // Signed after the timer started: 560 s after signing at the latest.
    const qint64 fark = 560 - gecen.elapsed() / 1000;
    QVERIFY(fark > 0);
    ortam.arka().ayarla(Json{{"saat_farki_s", fark}});
    const HttpYaniti gecerli = ortam.arka().iste("GET", yol, {}, yalniz);
    QVERIFY2(gecerli.durum == 200, gecerli.govde.constData());
    // The shift is counted from the real time, not added to the previous one, and 610 s exceeds
    // the limit however quickly the test ran.
    ortam.arka().ayarla(Json{{"saat_farki_s", 610}});
    QVERIFY(ortam.arka().iste("GET", yol, {}, yalniz).durum != 200);
  }
};

int main(int argc, char **argv) {
  // This has to run before the QApplication is constructed, which is why main is written out
  // instead of using QTEST_MAIN.
  webEngineOrtami();
  QApplication uygulama(argc, argv);
  TstKiralamaSozlesme t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_kiralama_sozlesme.moc"

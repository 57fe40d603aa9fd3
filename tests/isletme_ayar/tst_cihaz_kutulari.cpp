// The boxes under the device list against the stand-in: company devices
// (every answer the whole list), the terminal windows (their kinds, the QR
// of a link read back with zbarimg, a removal the server refuses) and the
// security sensors (the test request against a server of the test's own).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest>
#include <memory>

#include "diyalog.h"
#include "isletme_ayar/el_terminalleri.h"
#include "isletme_ayar/guvenlik_cihazlari.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/sirket_cihazlari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "platform/ayarlar.h"
#include "tema/tema.h"
#include "tikla.h"

using destek::j;

namespace {

// The odd entries are deliberate cases: device 12 has an unknown kind and a code without an
// expiry, terminal 2 was last seen at 0, terminal 3 has no "tur", and "bozuk" is no object at all.
Json kutularSenaryosu() {
  return j(R"({"rpc": {
    "sirket_cihazlarim": {"cevap": [
      {"id": 11, "ad": "Salon tableti", "tur": "garson", "aktif": true, "anonim": true, "cihazAdi": "Tab A8"},
      {"id": 12, "ad": "Depo telefonu", "tur": "kasa_disi", "aktif": false, "anonim": false, "kod": "482913"}]},
    "el_terminallerim": {"cevap": [
      {"id": 1, "ad": "Depo 1", "tur": "depo", "anahtar": "d-1"},
      {"id": 2, "ad": "Garson", "tur": "garson", "anahtar": "g-1", "sonGorulme": 0},
      {"id": 3, "ad": "Eski garson", "anahtar": "g-0"},
      {"id": 4, "ad": "Pano", "tur": "pano", "anahtar": "p-1"}, "bozuk"]},
    "guvenlik_durumu": {"cevap": {"turler": {"gaz": "Gaz dedektörü", "duman": "Duman"}, "cihazlar": [], "olaylar": []}}
  }})");
}

// A server of the test's own: one answer status, or a closed connection,
// or silence.
class DenemeSunucusu : public QObject {
 public:
  // What happens once a request's headers are in: `durum` answers with the given status, `kapat`
  // drops the connection without an answer, and `sessiz` leaves it open so that the client has to
  // give up by itself.
  enum class Tur { durum, kapat, sessiz };
  // Listens on the loopback address with a port chosen by the system, so adres() is valid as soon
  // as the constructor returns. The status is of use with Tur::durum alone.
  DenemeSunucusu(Tur tur, int durum = 200) : tur_(tur), durum_(durum) {
    sunucu_.listen(QHostAddress::LocalHost);
    connect(&sunucu_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket *s = sunucu_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          gelen_ += s->readAll();
          // A request may arrive in several pieces; nothing is answered until the blank line that
          // ends the headers is there. The bytes of all connections gather in the same buffer, so
          // one instance suits one request.
          if (!gelen_.contains("\r\n\r\n")) return;
          ++istek_;
          if (tur_ == Tur::kapat) s->abort();
          if (tur_ == Tur::durum) {
            // Content-Length is 2 for the body "ok". disconnectFromHost() still sends what is
            // waiting to be written, whereas the abort() above discards it.
            s->write("HTTP/1.1 " + QByteArray::number(durum_) +
                     " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            s->disconnectFromHost();
          }
        });
      }
    });
  }
  // The address already has a query, so a caller adding a parameter must use "&" and not "?";
  // guvenlikDene() checks this.
  QString adres() const {
    return QStringLiteral("http://127.0.0.1:%1/api/uyari?t=abc").arg(sunucu_.serverPort());
  }
  int istek() const { return istek_; }
  QByteArray gelen() const { return gelen_; }

 private:
  QTcpServer sunucu_;
  Tur tur_;
  int durum_;
  int istek_ = 0;
  QByteArray gelen_;
};

// Decodes the QR label's picture with zbarimg.
QString qrOku(QLabel *l) {
  // The picture goes through a file in a temporary directory that is deleted on return. If zbarimg
  // is missing or finds no code, the result is an empty string, which fails the caller's
  // comparison.
  QTemporaryDir d;
  const QPixmap p = l->pixmap();
  // Leaves 20 white pixels on each side, a 208 px code becoming 248 px, since a QR reader needs an
  // empty margin around the code.
  QImage g(p.width() + 40, p.height() + 40, QImage::Format_RGB32);
  g.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so the drawing is finished before
  // the image is saved.
  QPainter(&g).drawPixmap(20, 20, p);
  const QString yol = d.path() + QStringLiteral("/qr.png");
  g.save(yol);
  QProcess z;
  // With --raw the output is the bare content without the code type in front, so it can be
  // compared with the address directly.
  z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), yol});
  z.waitForFinished(30000);
  return QString::fromUtf8(z.readAllStandardOutput()).trimmed();
}

// Collects the text of hidden labels too. A check that a text is missing therefore means that no
// label holds it, and not merely that it is out of sight.
QStringList olayMetinleri(QWidget *w) {
  QStringList l;
  for (auto *e : w->findChildren<QLabel *>()) l << e->text();
  return l;
}

}  // namespace

// Takes the addresses the box opens outside (a test URL handler).
class UrlAcici : public QObject {
  Q_OBJECT
 public:
  QUrl son;
 public Q_SLOTS:
  // Called by its name: setUrlHandler() gets the string "ac", so this must stay a slot taking a
  // QUrl, and renaming it breaks the call at run time without a compile error.
  void ac(const QUrl &u) { son = u; }
};

class TstCihazKutulari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(kutularSenaryosu()); }
  void init() { ortam_.sifirla(); }

  // Device 11 has a device name but no last user, hence "kimse giriş yapmadı". Device 12 is off
  // and not anonymous, so it carries both marks. The kind given to the constructor is the one
  // preselected for adding.
  void sirketSatirlari() {
    SirketCihazlariKutusu kutu(QStringLiteral("F1"), QStringLiteral("depo"));
    kutu.show();
    QTRY_VERIFY(kutu.cihazlar().has_value());
    QCOMPARE(kutu.cihazlar()->size(), 2);
    auto *ilk = kutu.findChild<QWidget *>(QStringLiteral("sirket:11"));
    QCOMPARE(ilk->findChild<QLabel *>(QStringLiteral("durum"))->text(),
             QStringLiteral("Bağlı: Tab A8 · kimse giriş yapmadı"));
    QVERIFY(!ilk->findChild<QLabel *>(QStringLiteral("kapali")));
    auto *iki = kutu.findChild<QWidget *>(QStringLiteral("sirket:12"));
    // An unknown kind shows as its text; the pending code without expiry.
    QCOMPARE(iki->findChild<QLabel *>(QStringLiteral("tur"))->text(), QStringLiteral("kasa_disi"));
    QVERIFY(iki->findChild<QLabel *>(QStringLiteral("kapali")));
    QVERIFY(iki->findChild<QLabel *>(QStringLiteral("anonimKapali")));
    QCOMPARE(iki->findChild<QLabel *>(QStringLiteral("durum"))->text(),
             QStringLiteral("Henüz cihaz bağlanmadı"));
    // The scenario gives this code no "kodBitis", so the box falls back to the general "10 dk" in
    // place of a time.
    QVERIFY(iki->findChild<QLabel *>(QStringLiteral("kodKutusu"))->text().contains(QStringLiteral("10 dk")));
    QCOMPARE(iki->findChild<QPushButton *>(QStringLiteral("kod"))->text(), QStringLiteral("Kod üret"));
    QCOMPARE(iki->findChild<QPushButton *>(QStringLiteral("aktif"))->text(), QStringLiteral("Aç"));
    QCOMPARE(kutu.findChild<QComboBox *>(QStringLiteral("sirketTur"))->currentData().toString(),
             QStringLiteral("depo"));
  }

  // "Adını değiştir": the name typed in its dialog goes out through
  // "sirket_cihazi_ayarla", and the box reads its list again while the
  // dialog it waited for is being deleted.
  void sirketCihaziAdiDegisir() {
    SirketCihazlariKutusu kutu(QStringLiteral("F1"), QStringLiteral("depo"));
    kutu.show();
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("sirket:11")));
    // The dialog's handler is armed before the click that opens the dialog.
    const auto ad = diyalogda(QStringLiteral("adDegistir"), [](QDialog *d) {
      auto *alan = d->findChild<QLineEdit *>(QStringLiteral("yeniAd"));
      // Selecting everything first makes insert() replace the present name; otherwise the new text
      // would be added to it.
      alan->selectAll();
      alan->insert(QStringLiteral("Kapı tableti"));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    tikla(kutu.findChild<QWidget *>(QStringLiteral("sirket:11"))
              ->findChild<QPushButton *>(QStringLiteral("adDegistir")));
    QTRY_VERIFY(ad->yapildi());
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("sirket_cihazi_ayarla")).size(), qsizetype(1));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("sirket_cihazi_ayarla"))[0]["govde"]["ad"], Json("Kapı tableti"));
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(!kutu.mesgul());
    QVERIFY(kutu.findChild<QWidget *>(QStringLiteral("sirket:11")));
  }

  // A missing time and a zero time differ: "{}" has no last-seen part at all, while "sonGorulme":
  // 0 shows it as "-".
  void sirketDurumSatiri_data() {
    QTest::addColumn<QString>("cihaz");
    QTest::addColumn<QString>("satir");
    // The expected time is made by the theme's own formatting functions, so the row holds in
    // whatever time zone the test runs.
    const QString t = tema::tarihMetni(1700000000000) + QLatin1Char(' ') + tema::saatMetni(1700000000000);
    QTest::newRow("bos") << "{}"
                         << "Henüz cihaz bağlanmadı";
    QTest::newRow("calisan")
        << R"({"cihazAdi": "Tab", "sonKullanici": "Ayşe", "oturumZamani": 1700000000000})"
        << "Bağlı: Tab · çalışan: Ayşe (" + t + ")";
    QTest::newRow("sifir zaman") << R"({"sonGorulme": 0})"
                                 << "Henüz cihaz bağlanmadı · son görülme -";
  }
  // Tests the line on its own: the JSON is read into a device and handed to a static function,
  // with no window and no request.
  void sirketDurumSatiri() {
    QFETCH(QString, cihaz);
    QFETCH(QString, satir);
    QCOMPARE(SirketCihazlariKutusu::durumSatiri(
                 isletme_ayar_arka::sirketCihaziOku(Json::parse(cihaz.toStdString()))),
             satir);
  }

  // A device added with a pairing code made for it; a delete through
  // "el_terminali_sil"; an answer that is no list is no success.
  void sirketCihaziEkle() {
    SirketCihazlariKutusu kutu(QStringLiteral("F1"), QStringLiteral("garson"));
    kutu.show();
    QTRY_VERIFY(kutu.cihazlar().has_value());
    QVERIFY(!kutu.ekleDugmesi()->isEnabled());
    QTest::keyClicks(kutu.adAlani(), QStringLiteral("   "));
    QVERIFY(!kutu.ekleDugmesi()->isEnabled());
    // Return on a name of spaces must send nothing. A call sent here would be the first one
    // recorded and would fail the comparison of the request body further down.
    QTest::keyClick(kutu.adAlani(), Qt::Key_Return);
    kutu.adAlani()->clear();
    // The leading space is kept on purpose: spaces alone do not count as a name, but a real name
    // is sent just as it was typed.
    kutu.adAlani()->insert(QStringLiteral(" Bahçe tableti"));
    kutu.anonimKutusu()->setChecked(false);
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "sirket_cihazi_ekle", "cevap": [
      {"id": 11, "ad": "Salon tableti", "tur": "garson", "aktif": true, "anonim": true, "cihazAdi": "Tab A8"},
      {"id": 14, "ad": " Bahçe tableti", "tur": "garson", "aktif": true, "anonim": false}]})"));
    tikla(kutu.ekleDugmesi());
    // The new row comes from the answer to the add call, which holds the whole list. Device 12 is
    // not in that answer.
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("sirket:14")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("sirket_cihazi_ekle"))[0]["govde"],
             j(R"({"f": "F1", "ad": " Bahçe tableti", "tur": "garson", "anonim": false})"));
    QVERIFY(kutu.adAlani()->text().isEmpty());
    // This answer has device 14 alone and now carries a code with an expiry, so the code box found
    // below can belong to no other row.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "sirket_cihazi_kod", "cevap": [
      {"id": 14, "ad": " Bahçe tableti", "tur": "garson", "aktif": true, "anonim": false, "kod": "100200",
       "kodBitis": 1700000600000}]})"));
    tikla(kutu.findChild<QWidget *>(QStringLiteral("sirket:14"))
              ->findChild<QPushButton *>(QStringLiteral("kod")));
    QTRY_VERIFY(kutu.findChild<QLabel *>(QStringLiteral("kodKutusu")));
    QCOMPARE(kutu.findChild<QLabel *>(QStringLiteral("kodKutusu"))->property("kod").toString(),
             QStringLiteral("100200"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("sirket_cihazi_kod"))[0]["govde"], j(R"({"f": "F1", "id": 14})"));
    // An answer of another shape keeps the list and says it failed.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "el_terminali_sil", "cevap": {"tamam": true}})"));
    const auto evet = onayla("evet");
    tikla(kutu.findChild<QWidget *>(QStringLiteral("sirket:14"))
              ->findChild<QPushButton *>(QStringLiteral("sil")));
    QTRY_VERIFY(!kutu.hata().isEmpty());
    QVERIFY(kutu.findChild<QWidget *>(QStringLiteral("sirket:14")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("el_terminali_sil"))[0]["govde"], j(R"({"f": "F1", "id": 14})"));
    QVERIFY(!kutu.mesgul());
  }

  // A terminal without "tur" counts as "garson", which is why "Eski garson" is in that row. The
  // entry "bozuk" is passed over and does not spoil the rest of the list.
  void terminalSuz_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QStringList>("adlar");
    QTest::newRow("garson") << "garson" << QStringList{"Garson", "Eski garson"};
    QTest::newRow("depo") << "depo" << QStringList{"Depo 1"};
    QTest::newRow("pano") << "pano" << QStringList{"Pano"};
  }
  void terminalSuz() {
    QFETCH(QString, tur);
    QFETCH(QStringList, adlar);
    // Takes the list straight from the scenario's JSON, so reading and filtering are tested
    // without a window or a server.
    const Json c = kutularSenaryosu()["rpc"]["el_terminallerim"]["cevap"];
    QStringList l;
    const auto terminaller = isletme_ayar_arka::elTerminalleriOku(c, tur);
    QVERIFY(terminaller);
    for (const auto &t : *terminaller) l << t.ad;
    QCOMPARE(l, adlar);
    // The link is the web address, the kind and the terminal's key joined by slashes, so key "k1"
    // for "depo" ends in "/depo/k1".
    isletme_ayar_arka::ElTerminali k1;
    k1.anahtar = QStringLiteral("k1");
    QCOMPARE(isletme_ayar_arka::elTerminaliAdresi(tur, k1),
             ayarlar::webAdresi() + QLatin1Char('/') + tur + QStringLiteral("/k1"));
  }

  // A terminal added shows its link as a QR code that reads back; removing
  // it while the server refuses keeps the list and the QR with the reason.
  void terminalEkleKaldir() {
    ElTerminalleriPenceresi p(QStringLiteral("F1"), QStringLiteral("pano"));
    p.show();
    QTRY_VERIFY(p.terminaller().has_value());
    QCOMPARE(p.terminaller()->size(), 1);
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Sipariş panoları"));
    p.adAlani()->insert(QStringLiteral("Kasa üstü"));
    // The answer mixes kinds: of its three entries the "garson" one is filtered out, leaving two
    // panels. Id 9 is the one not known before, and its link is the one that must appear as the QR
    // code.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "pano_terminali_ekle", "cevap": [
      {"id": 4, "ad": "Pano", "tur": "pano", "anahtar": "p-1"}, {"id": 2, "ad": "Garson", "tur": "garson"},
      {"id": 9, "ad": "Kasa üstü", "tur": "pano", "anahtar": "p-9"}]})"));
    tikla(p.ekleDugmesi());
    QTRY_VERIFY(p.qrPaneli().has_value());
    const QString adres = ayarlar::webAdresi() + QStringLiteral("/pano/p-9");
    QCOMPARE(p.qrPaneli()->second, adres);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("pano_terminali_ekle"))[0]["govde"],
             j(R"({"f": "F1", "ad": "Kasa üstü"})"));
    QCOMPARE(p.qrResmi()->pixmap().width(), 208);
    // Reading the picture back proves that the drawn code can be scanned and carries the same link
    // as the text.
    QCOMPARE(qrOku(p.qrResmi()), adres);
    tikla(p.findChild<QPushButton *>(QStringLiteral("kopyala")));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), adres);
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "el_terminali_sil", "hata": {"message": "Bağlantı kaldırılamadı"}})"));
    const auto evet = onayla("evet");
    // The index counts the filtered rows: 0 is "Pano" and 1 is "Kasa üstü", the terminal whose QR
    // code is open. The refusal is thus tried on the very row whose panel would have to close on
    // success.
    tikla(p.satirDugmesi(1, QStringLiteral("Kaldır")));
    QTRY_COMPARE(p.hata(), QStringLiteral("Bağlantı kaldırılamadı"));
    QCOMPARE(p.terminaller()->size(), 2);
    QVERIFY(p.qrPaneli().has_value());
  }

  // The refusal is set before the window exists, so it meets the first read. The empty-list text
  // must stay away, because a failed read does not show that there are no terminals.
  void terminalOkunamaz() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "el_terminallerim", "hata": {"message": "Sunucu meşgul"}})"));
    ElTerminalleriPenceresi p(QStringLiteral("F1"), QStringLiteral("garson"));
    p.show();
    QTRY_COMPARE(p.hata(), QStringLiteral("Sunucu meşgul"));
    QVERIFY(!olayMetinleri(&p).contains(QStringLiteral("Henüz el terminali yok.")));
  }

  // An answer that is no list tells nothing of the terminals: the first read
  // says it could not read them, and after adding one the list shown stays
  // with the reason and is read again; never "Henüz el terminali
  // yok.".
  void terminalCevabiListeDegil_data() {
    // Each procedure is tried with a map and with a plain string, as either could be mistaken for
    // an empty list.
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("cevap");
    QTest::newRow("okuma harita") << "el_terminallerim"
                                  << R"({"tamam": true})";
    QTest::newRow("okuma metin") << "el_terminallerim"
                                 << R"("liste")";
    QTest::newRow("ekleme harita") << "el_terminali_ekle"
                                   << R"({"tamam": true})";
    QTest::newRow("ekleme metin") << "el_terminali_ekle"
                                  << R"("eklendi")";
  }
  void terminalCevabiListeDegil() {
    QFETCH(QString, yordam);
    QFETCH(QString, cevap);
    const Json tanim = {
        {"tur", "rpc"}, {"ad", yordam.toStdString()}, {"cevap", j(cevap.toUtf8().constData())}};
    // For a read the bad answer has to be set before the window opens. For an add it is set after
    // a good first read, so that there is a list which must survive.
    const bool ilkOkuma = yordam == QLatin1String("el_terminallerim");
    if (ilkOkuma) ortam_.arka().cevapAyarla(tanim);
    ElTerminalleriPenceresi p(QStringLiteral("F1"), QStringLiteral("garson"));
    p.show();
    const QString bos = QStringLiteral("Henüz el terminali yok.");
    if (ilkOkuma) {
      // Looks the read state up at each call, since the window may create, replace or remove it
      // while the test waits.
      const auto okuma = [&] { return p.findChild<OkumaDurumu *>(QStringLiteral("terminalOkuma")); };
      QVERIFY(bekleKosul([&] { return okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata; }));
      QCOMPARE(okuma()->metin(), QStringLiteral("Sunucunun yanıtı okunamadı."));
      QVERIFY(!olayMetinleri(&p).contains(bos));
      return;
    }
    QTRY_VERIFY(p.terminaller().has_value());
    const int once = int(p.terminaller()->size());
    // The list must hold something beforehand, otherwise keeping it after the failed add would
    // prove nothing.
    QVERIFY(once > 0);
    ortam_.arka().cevapAyarla(tanim);
    // Counted before the add, so that a higher number later can be put down to the window reading
    // the list again.
    const int okumalar = int(ortam_.cagrilar(QStringLiteral("el_terminallerim")).size());
    p.adAlani()->insert(QStringLiteral("Teras"));
    tikla(p.ekleDugmesi());
    QTRY_COMPARE(p.hata(), QStringLiteral("Sunucunun yanıtı okunamadı."));
    QTRY_VERIFY(int(ortam_.cagrilar(QStringLiteral("el_terminallerim")).size()) > okumalar);
    QTRY_VERIFY(p.terminaller().has_value() && !p.terminaller()->isEmpty());
    QVERIFY(!olayMetinleri(&p).contains(bos));
    // The typed name stays after a failed add so that it need not be entered again; after a
    // successful one sirketCihaziEkle() expects the field to be empty.
    QCOMPARE(p.adAlani()->text(), QStringLiteral("Teras"));
  }

  // A failed first read of the company devices or of the terminals (a
  // server error, a dropped connection) shows its failure once, in the list's
  // read state with "Yeniden dene": not "Yükleniyor…" for ever, not the empty
  // text. Pressed once the backend answers again, it brings the rows.
  void ilkOkumaHatasi_data() {
    QTest::addColumn<QString>("ekran");
    QTest::addColumn<bool>("kopma");
    for (const char *e : {"sirket", "terminal"}) {
      QTest::addRow("%s sunucu hatasi", e) << e << false;
      QTest::addRow("%s baglanti koptu", e) << e << true;
    }
  }
  // One body serves both screens: the branch picks the window, the names of its read state and of
  // a row that proves success, and its empty-list text. The failure is set up first, as show() may
  // already start the read.
  void ilkOkumaHatasi() {
    QFETCH(QString, ekran);
    const bool sirket = ekran == QLatin1String("sirket");
    ortam_.okumaHatasiKur(sirket ? "sirket_cihazlarim" : "el_terminallerim", 5);
    std::unique_ptr<QWidget> w;
    QString ad, satir, bos;
    if (sirket) {
      w = std::make_unique<SirketCihazlariKutusu>(QStringLiteral("F1"), QStringLiteral("garson"));
      ad = QStringLiteral("sirketOkuma");
      satir = QStringLiteral("sirket:11");
      bos = QStringLiteral("Henüz şirket cihazı yok.");
    } else {
      w = std::make_unique<ElTerminalleriPenceresi>(QStringLiteral("F1"), QStringLiteral("garson"));
      ad = QStringLiteral("terminalOkuma");
      satir = QStringLiteral("terminal:2");
      bos = QStringLiteral("Henüz el terminali yok.");
    }
    w->show();
    const auto okuma = [&] { return w->findChild<OkumaDurumu *>(ad); };
    // Failed, and on screen: the count of the lines saying it waits for that.
    QVERIFY(bekleKosul([&] {
      return okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata && okuma()->isVisibleTo(w.get());
    }));
    const QString metin = okuma()->metin();
    QVERIFY(!metin.isEmpty());
    QVERIFY(metin != QStringLiteral("Yükleniyor…"));
    QVERIFY(!okuma()->yenidenDugmesi()->isHidden());
    QVERIFY(!olayMetinleri(w.get()).contains(bos));
    // The same text in a separate error line would make two; the user is to see the failure in one
    // place.
    int ayni = 0;
    for (auto *l : w->findChildren<QLabel *>())
      if (l->text() == metin && l->isVisibleTo(w.get())) ++ayni;
    QCOMPARE(ayni, 1);
    QVERIFY(bekleYanitlar());

    ortam_.sifirla();
    QVERIFY(tikla(okuma()->yenidenDugmesi()));
    QVERIFY(bekleKosul([&] { return w->findChild<QWidget *>(satir) != nullptr; }));
    // Once the rows are there the read state must be gone, and the lookup gives null.
    QVERIFY(!okuma());
  }

  // A gas sensor added, then tested against servers answering 200, 500,
  // closing, and staying silent past the limit.
  void guvenlikDene_data() {
    // The server's kind travels through the table as an int and is cast back in the test. The
    // status is 0 where the server sends none. Three different failures share one message.
    QTest::addColumn<int>("tur");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("son");
    QTest::newRow("200") << int(DenemeSunucusu::Tur::durum) << 200
                         << ": deneme bildirimi gönderildi (alarm çalmaz).";
    QTest::newRow("500") << int(DenemeSunucusu::Tur::durum) << 500 << ": denenemedi.";
    QTest::newRow("kapandi") << int(DenemeSunucusu::Tur::kapat) << 0 << ": denenemedi.";
    QTest::newRow("sessiz") << int(DenemeSunucusu::Tur::sessiz) << 0 << ": denenemedi.";
  }
  void guvenlikDene() {
    QFETCH(int, tur);
    QFETCH(int, durum);
    QFETCH(QString, son);
    // Only the silent server is waited out; the others answer well within
    // the limit, also on a loaded machine.
    const bool sessiz = DenemeSunucusu::Tur(tur) == DenemeSunucusu::Tur::sessiz;
    // The limit is a static setting that outlives the box, so each row sets it; otherwise the 700
    // ms of the silent row could reach a later one.
    GuvenlikCihazlariKutusu::denemeSuresiAyarla(std::chrono::milliseconds(sessiz ? 700 : 15000));
    DenemeSunucusu sunucu(DenemeSunucusu::Tur(tur), durum);
    GuvenlikCihazlariKutusu kutu(QStringLiteral("F1"));
    kutu.resize(700, 900);
    kutu.show();
    QTRY_VERIFY(kutu.durum().has_value());
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("cihazEkle")));
    QTRY_VERIFY(kutu.formAcik());
    QCOMPARE(kutu.formTuru(), QStringLiteral("gaz"));
    kutu.adAlani()->insert(QStringLiteral("Mutfak gazı"));
    Json yeni = j(R"({"turler": {"gaz": "Gaz dedektörü"}, "olaylar": [], "cihazlar": [
      {"id": 5, "ad": "Mutfak gazı", "tur": "gaz", "aktif": true}]})");
    // The port is known only once the server listens, so the address is put into the answer at run
    // time.
    yeni["cihazlar"][0]["adres"] = sunucu.adres().toStdString();
    // Saving and reading get the same state, so whichever the box asks for next, sensor 5 stays
    // with the address of the test's server.
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "guvenlik_cihazi_kaydet"}, {"cevap", yeni}});
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "guvenlik_durumu"}, {"cevap", yeni}});
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("formKaydet")));
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("sensor:5")));
    QVERIFY(!kutu.formAcik());
    // A new sensor is sent with "cihaz" null. The two fields left empty differ: the place goes as
    // an empty string, the camera address as null.
    QCOMPARE(
        ortam_.cagrilar(QStringLiteral("guvenlik_cihazi_kaydet"))[0]["govde"],
        j(R"({"f": "F1", "cihaz": null, "ad": "Mutfak gazı", "tur": "gaz", "konum": "", "kamera_adresi": null,
                   "aktif": true})"));
    auto *kart = kutu.findChild<QWidget *>(QStringLiteral("sensor:5"));
    QVERIFY(kart->findChild<QLabel *>(QStringLiteral("ipucu")));
    QVERIFY(!kart->findChild<QPushButton *>(QStringLiteral("kameraAc")));
    const int okuma = int(ortam_.cagrilar(QStringLiteral("guvenlik_durumu")).size());
    tikla(kart->findChild<QPushButton *>(QStringLiteral("dene")));
    // The wait of 20 s is longer than the 15 s limit set above, so the box gives its own verdict
    // before the test runs out of patience.
    QTRY_COMPARE_WITH_TIMEOUT(kutu.mesaj(), QStringLiteral("Mutfak gazı") + son, 20000);
    if (DenemeSunucusu::Tur(tur) != DenemeSunucusu::Tur::kapat) {
      // "durum=test" marks the request as a trial and is joined with "&" to the query already
      // there. The closing space ends the request target, so nothing may follow the parameter.
      QVERIFY(sunucu.gelen().startsWith("POST /api/uyari?t=abc&durum=test "));
    }
    // The box reads again after the test.
    QTRY_VERIFY(int(ortam_.cagrilar(QStringLiteral("guvenlik_durumu")).size()) > okuma);
    // Copying is read back from the clipboard.
    tikla(kutu.findChild<QWidget *>(QStringLiteral("sensor:5"))
              ->findChild<QPushButton *>(QStringLiteral("kopyala")));
    QTRY_COMPARE(kutu.mesaj(), QStringLiteral("Adres kopyalandı."));
    // The copied address is the plain one, without the "&durum=test" that the trial adds.
    QCOMPARE(QGuiApplication::clipboard()->text(), sunucu.adres());
  }

  // Sensor 7 is off, has a camera and no connection address; sensor 8 has a kind that "turler"
  // does not list and an empty camera address. Between them they cover what a card leaves out or
  // shows in its raw form.
  void guvenlikSensoru() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "guvenlik_durumu", "cevap": {
      "turler": {"kamera": "Kamera"},
      "cihazlar": [{"id": 7, "ad": "Salon", "tur": "kamera", "aktif": false, "kameraAdresi": "velnoratest:kamera-7",
                    "konum": "Giriş"},
                   {"id": 8, "ad": "Bilinmez", "tur": "isi", "aktif": true, "kameraAdresi": ""}],
      "olaylar": [{"zaman": 0, "baslik": "Kapı", "durum": "alarm", "metin": "Açıldı", "tekrar": 0},
                  {"zaman": 1700000000000, "baslik": "Deneme", "durum": "test", "metin": "X", "tekrar": 2,
                   "onaylayan": "Ali"}]}})"));
    UrlAcici acici;
    // Addresses of this made-up scheme are handed to `acici` and no outside program is started, so
    // the test can see which address was opened.
    QDesktopServices::setUrlHandler(QStringLiteral("velnoratest"), &acici, "ac");
    GuvenlikCihazlariKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("sensor:8")));
    auto *k7 = kutu.findChild<QWidget *>(QStringLiteral("sensor:7"));
    QVERIFY(k7->findChild<QLabel *>(QStringLiteral("kapali")));
    QCOMPARE(k7->findChild<QLabel *>(QStringLiteral("adresYok"))->text(),
             QStringLiteral("Bağlantı adresi sunucu kurulunca burada görünür."));
    auto *k8 = kutu.findChild<QWidget *>(QStringLiteral("sensor:8"));
    QCOMPARE(k8->findChild<QLabel *>(QStringLiteral("tur"))->text(), QStringLiteral("isi"));
    QVERIFY(!k8->findChild<QLabel *>(QStringLiteral("ipucu")));
    QVERIFY(!k8->findChild<QPushButton *>(QStringLiteral("kameraAc")));
    // No address: the test does nothing, not even a message.
    tikla(k8->findChild<QPushButton *>(QStringLiteral("dene")));
    QVERIFY(bekleYanitlar());
    QVERIFY(kutu.mesaj().isEmpty());
    tikla(k7->findChild<QPushButton *>(QStringLiteral("kameraAc")));
    QTRY_COMPARE(acici.son, QUrl(QStringLiteral("velnoratest:kamera-7")));
    // Taken off while `acici` still exists, since the registration refers to that local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("velnoratest"));
    // Events: closed at first, then the alarm in red and the count.
    auto *ob = kutu.findChild<QLabel *>(QStringLiteral("olaylar"));
    QCOMPARE(ob->text(), QStringLiteral("▸ Son olaylar (2)"));
    // The header works as a switch: the events become widgets after this press.
    tikla(ob);
    QTRY_COMPARE(kutu.findChildren<QWidget *>(QStringLiteral("olay")).size(), 2);
    const auto olaylar = kutu.findChildren<QWidget *>(QStringLiteral("olay"));
    // A repeat count of 0 adds nothing to the text, while 2 adds "(2 kez)" to the next one.
    QCOMPARE(olaylar[0]->findChild<QLabel *>(QStringLiteral("olayMetin"))->text(), QStringLiteral("Açıldı"));
    QCOMPARE(olaylar[1]->findChild<QLabel *>(QStringLiteral("olayMetin"))->text(),
             QStringLiteral("X (2 kez)"));
    // Editing a sensor fills the form; the kind missing from "turler" is still sent.
    // The events' header redrew the box: the card is found anew.
    tikla(kutu.findChild<QWidget *>(QStringLiteral("sensor:8"))
              ->findChild<QPushButton *>(QStringLiteral("duzenle")));
    QTRY_VERIFY(kutu.formAcik());
    QCOMPARE(kutu.adAlani()->text(), QStringLiteral("Bilinmez"));
    // The list has no entry for "isi", so nothing is selected; the form must remember the kind by
    // itself in order to send it below.
    QCOMPARE(kutu.findChild<QComboBox *>(QStringLiteral("guvenlikTur"))->currentIndex(), -1);
    // Spaces in the camera field are sent as typed. They are neither trimmed nor turned into the
    // null that an untouched field gives for a new sensor.
    QTest::keyClicks(kutu.kameraAlani(), QStringLiteral("  "));
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "guvenlik_cihazi_kaydet", "cevap": true})"));
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("formKaydet")));
    QTRY_VERIFY(!kutu.formAcik());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("guvenlik_cihazi_kaydet"))[0]["govde"],
             j(R"({"f": "F1", "cihaz": 8, "ad": "Bilinmez", "tur": "isi", "konum": "", "kamera_adresi": "  ",
                   "aktif": true})"));
    // The bare `true` answered to the save is no state; the box must not empty itself over it, so
    // the other sensor is still there.
    QVERIFY(kutu.findChild<QWidget *>(QStringLiteral("sensor:7")));
  }

  // An answer that is no state keeps what the box shows: the read says it
  // could not read the sensors, a change that went through reads them again.
  void guvenlikOkunamayanCevap() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "guvenlik_durumu", "adet": 1, "cevap": "bozuk"})"));
    GuvenlikCihazlariKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    QTRY_COMPARE(kutu.hata(), QStringLiteral("Güvenlik cihazları okunamadı."));
    // After an unreadable first answer there is no state at all, which differs from a state with
    // no sensors.
    QVERIFY(!kutu.durum().has_value());
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "guvenlik_durumu", "cevap": {"turler": {"gaz": "Gaz"},
      "cihazlar": [{"id": 7, "ad": "Salon", "tur": "gaz", "aktif": true}], "olaylar": []}})"));
    // The read is started by hand here. Its success must also clear the error left by the one
    // before.
    bilesenler::arkada(kutu.yukle(), &kutu);
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("sensor:7")));
    QVERIFY(kutu.hata().isEmpty());
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "guvenlik_cihazi_sil", "cevap": true})"));
    // The delete's own answer carries no list, so sensor 9 can appear only through a fresh read.
    // Its different id shows that the box did more than drop row 7 by itself.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "guvenlik_durumu", "cevap": {"turler": {},
      "cihazlar": [{"id": 9, "ad": "Depo", "tur": "su", "aktif": true}], "olaylar": []}})"));
    const auto evet = onayla();
    tikla(kutu.findChild<QWidget *>(QStringLiteral("sensor:7"))
              ->findChild<QPushButton *>(QStringLiteral("sil")));
    QTRY_VERIFY(evet->yapildi());
    // Awaited before the request is looked at: the new row proves that the delete went through and
    // that its call is recorded.
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("sensor:9")));
    QVERIFY(!kutu.findChild<QWidget *>(QStringLiteral("sensor:7")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("guvenlik_cihazi_sil"))[0]["govde"],
             j(R"({"f": "F1", "cihaz": 7})"));
    QVERIFY(kutu.hata().isEmpty());
  }
};

QTEST_MAIN(TstCihazKutulari)
#include "tst_cihaz_kutulari.moc"

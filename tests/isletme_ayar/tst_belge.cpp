// Picture preparation (the longer side limited with the proportions kept,
// JPEG at quality 80, the file dialog's cancel), the documents card, and the
// uploads of a document and of the profile photo against the stand-in.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "isletme_ayar/belge_gorsel.h"
#include "isletme_ayar/belgeler.h"
#include "isletme_ayar/profil.h"
#include "oturumlu_ortam.h"
#include "veri/ozetli.h"

using namespace destek;

namespace {

// Encodes a one-colour picture of the asked size as PNG in memory. The ARGB32 format gives the
// source an alpha channel, which JPEG cannot hold, so a picture from here also takes the
// preparation through dropping transparency.
QByteArray png(QSize boyut, QColor renk = Qt::red) {
  QImage g(boyut, QImage::Format_ARGB32);
  g.fill(renk);
  QByteArray b;
  // The buffer writes straight into `b` through the pointer, so `b` is complete once save()
  // returns and has to be declared before the buffer.
  QBuffer tampon(&b);
  tampon.open(QIODevice::WriteOnly);
  g.save(&tampon, "PNG");
  return b;
}

// Builds one entry for "profil_ozetli": the call's arguments under "arguman", its answer under
// "cevap". "ayni" is false, so the entry carries the full "veri" along with a digest made from the
// kind; "firma_profili" gets "firma_profili-1".
Json belgeOzeti(const char *tur, Json kod, Json veri) {
  Json c = Json::object();
  // Nested braces turn into a JSON object here because each inner pair begins with a string; a
  // pair beginning with anything else would make it an array.
  c["arguman"] = {{"tur", tur}, {"kod", std::move(kod)}};
  c["cevap"] = {{"ayni", false}, {"ozet", std::string(tur) + "-1"}, {"veri", std::move(veri)}};
  return c;
}

// Answers for the whole class. "isletme_belge_kaydet" returns a profile that already lists
// "vergiLevhasi", and belgeYuklenir() relies on that to see its first row turn to uploaded and the
// title reach 1/4.
Json belgeSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_durumum": {"cevap": {"acik": false}},
      "merkez_kisitim": {"cevap": {}},
      "telefon_degisikligi_durumum": {"cevap": null},
      "kurye_gorsel_kaydet": {"bos": true},
      "isletme_belge_kaydet": {"cevap": {"tur": "firma", "firmaAdi": "Kafe", "belgeler": ["vergiLevhasi"]}}
    }
  })");
  // Two profiles share this one procedure and differ by their arguments: the person's has a null
  // "kod", the company's has "F1", the same id bolum() gives its Isletme.
  s["rpc"]["profil_ozetli"] =
      Json::array({belgeOzeti("kurye_profilim", nullptr, {{"adSoyad", "Ali Veli"}}),
                   belgeOzeti("firma_profili", "F1", {{"tur", "firma"}, {"firmaAdi", "Kafe"}})});
  return s;
}

}  // namespace

class TstBelge : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  OturumluOrtam ortam;
  // Owns the section bolum() hands out; pointers to the section or its rows are dead once this is
  // reset.
  std::unique_ptr<QWidget> pencere;

  // Writes the bytes as they are, whatever the file name promises, and returns the full path. The
  // QFile closes when it goes out of scope, so the content is on disk before a caller opens the
  // path.
  QString dosya(const QString &ad, const QByteArray &icerik) {
    const QString yol = dizin_.filePath(ad);
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) qFatal("dosya yazılamadı");
    f.write(icerik);
    return yol;
  }

  // Puts a fresh section into a shown window, since the tests check isVisible(), which is false
  // for a child of an unshown window. The window is the section's parent: the caller must not
  // delete the returned pointer, and a second call destroys the earlier section.
  ProfilBolumu *bolum() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(700, 900);
    auto *b = new ProfilBolumu(Isletme(QStringLiteral("F1"), QStringLiteral("Kafe")), pencere.get());
    b->setGeometry(0, 0, 700, 900);
    pencere->show();
    return b;
  }

  // The rows come in the order of the card's child list, and the tests index them by it: first()
  // is taken for the tax document and at(3) for the fourth default name.
  static QList<QFrame *> satirlar(QWidget *kart) {
    QList<QFrame *> l;
    for (auto *s : kart->findChildren<QFrame *>(QStringLiteral("belgeSatiri"))) l << s;
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(belgeSenaryosu(), QStringLiteral("sahip@t.test"));
    Ozetli::baslat();
  }
  void init() { ortam.hazirla(); }
  // The window goes first, while the session it works with still stands. The picker is then
  // emptied so that a lambda with this test's path does not reach the next one, and signing out
  // comes last.
  void cleanup() {
    pencere.reset();
    profil_gorsel::dosyaSeciciAyarla({});
    ortam.cikis();
  }

  // The longer side is brought to the limit and the other rounded to the nearest pixel: 800x1200
  // at 400 gives 800*400/1200 = 266.67, so 267, while 1600x2400 at 1280 gives 853.33, so 853.
  // Sizes at or under the limit stay as they are; 10x20 is not enlarged to 400.
  void boyut_data() {
    QTest::addColumn<QSize>("kaynak");
    QTest::addColumn<int>("sinir");
    QTest::addColumn<QSize>("beklenen");
    QTest::newRow("kare belge") << QSize(3000, 3000) << 1280 << QSize(1280, 1280);
    QTest::newRow("kare foto") << QSize(3000, 3000) << 400 << QSize(400, 400);
    QTest::newRow("dik belge") << QSize(800, 1200) << 1280 << QSize(800, 1200);
    QTest::newRow("dik foto") << QSize(800, 1200) << 400 << QSize(267, 400);
    QTest::newRow("uzun dik") << QSize(1600, 2400) << 1280 << QSize(853, 1280);
    QTest::newRow("yatay") << QSize(4000, 1000) << 1280 << QSize(1280, 320);
    QTest::newRow("sinirda") << QSize(1280, 50) << 1280 << QSize(1280, 50);
    QTest::newRow("kucuk") << QSize(10, 20) << 400 << QSize(10, 20);
  }
  void boyut() {
    QFETCH(QSize, kaynak);
    QFETCH(int, sinir);
    QFETCH(QSize, beklenen);
    QCOMPARE(profil_gorsel::_hedefBoyut(kaynak, sinir), beklenen);
  }

  // The expected sizes also pin the two constants: a 3000 px square must come out at 1280 with
  // kBelgeSiniri and at 400 with kFotoSiniri.
  void hazirla_data() {
    QTest::addColumn<QSize>("kaynak");
    QTest::addColumn<int>("sinir");
    QTest::addColumn<QSize>("beklenen");
    QTest::newRow("belge") << QSize(3000, 3000) << profil_gorsel::kBelgeSiniri << QSize(1280, 1280);
    QTest::newRow("foto") << QSize(3000, 3000) << profil_gorsel::kFotoSiniri << QSize(400, 400);
    QTest::newRow("dik") << QSize(1600, 2400) << profil_gorsel::kBelgeSiniri << QSize(853, 1280);
    QTest::newRow("kucuk kalir") << QSize(300, 200) << profil_gorsel::kFotoSiniri << QSize(300, 200);
  }
  // Runs the real path from PNG bytes to base64 text, then decodes the text again and measures the
  // picture, so that size, format and colour are judged on what would be sent.
  void hazirla() {
    QFETCH(QSize, kaynak);
    QFETCH(int, sinir);
    QFETCH(QSize, beklenen);
    const QString metin = profil_gorsel::_hazirla(png(kaynak, QColor(200, 40, 40)), sinir);
    const QByteArray jpeg = QByteArray::fromBase64(metin.toLatin1());
    // FF D8 is the marker that opens a JPEG stream; without this check a PNG passed through
    // unchanged would be noticed later and less clearly.
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    QImage g = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(g.size(), beklenen);
    // The colour survives the averaging and the transparency-free encoding.
    const QColor orta = g.pixelColor(g.width() / 2, g.height() / 2);
    // JPEG is lossy, so the middle pixel may differ by up to 11 per channel: red passes from 189
    // to 211, green from 29 to 51.
    QVERIFY2(qAbs(orta.red() - 200) < 12 && qAbs(orta.green() - 40) < 12, qPrintable(orta.name()));
  }

  // Bytes that are no picture must end in a std::runtime_error whose text is the sentence shown to
  // the user. QFAIL is reached when nothing was thrown; an exception of another type is not caught
  // here.
  void okunamayanGorsel() {
    try {
      profil_gorsel::_hazirla(QByteArray("bu bir resim değil"), 1280);
      QFAIL("hata beklenirdi");
    } catch (const std::runtime_error &h) {
      QCOMPARE(QString::fromUtf8(h.what()), QStringLiteral("Görsel okunamadı, başka bir görsel deneyin."));
    }
  }

  // A chosen file gives the prepared text and an empty path, the dialog's cancel, gives no value.
  // A cancel is therefore told apart from an unreadable file, which throws.
  void dosyaSecimi() {
    const QString yol = dosya(QStringLiteral("a.png"), png(QSize(3000, 3000)));
    profil_gorsel::dosyaSeciciAyarla([yol] { return yol; });
    auto s = bekle(profil_gorsel::_gorselSec(profil_gorsel::kFotoSiniri));
    QVERIFY(s.has_value());
    QCOMPARE(QImage::fromData(QByteArray::fromBase64(s->toLatin1())).size(), QSize(400, 400));
    profil_gorsel::dosyaSeciciAyarla([] { return QString(); });
    QVERIFY(!bekle(profil_gorsel::_gorselSec(profil_gorsel::kFotoSiniri)).has_value());
  }

  // Rows are matched by name and not by position: "belgeler" in the order b, a still fills both
  // rows of a, b. The title counts the uploaded names themselves, so in the last row the unlisted
  // "x" makes it 2/2 although "imzaSirkuleri" is still "eksik". An empty "alim" means that there
  // is no such widget.
  void belgeKarti_data() {
    QTest::addColumn<Json>("firma");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QStringList>("durumlar");
    QTest::addColumn<QStringList>("dugmeler");
    QTest::addColumn<bool>("eksikNotu");
    QTest::addColumn<QString>("alim");
    QTest::newRow("varsayilan") << j(R"({"tur": "firma"})") << QStringLiteral("Belgeler (0/4 yüklendi)")
                                << QStringList(4, QStringLiteral("eksik"))
                                << QStringList(4, QStringLiteral("Yükle")) << true << QStringLiteral("alim0");
    QTest::newRow("hepsi yuklu")
        << j(R"({"tur": "araci", "belgeAdlari": ["a", "b"], "belgeler": ["b", "a"]})")
        << QStringLiteral("Belgeler (2/2 yüklendi)") << QStringList(2, QStringLiteral("✓ yüklendi"))
        << QStringList(2, QStringLiteral("Yenile")) << false << QString();
    QTest::newRow("gerekmeyen de sayilir")
        << j(R"({"tur": "firma", "belgeAdlari": ["vergiLevhasi", "imzaSirkuleri"], "belgeler": ["vergiLevhasi", "x"]})")
        << QStringLiteral("Belgeler (2/2 yüklendi)")
        << QStringList{QStringLiteral("✓ yüklendi"), QStringLiteral("eksik")}
        << QStringList{QStringLiteral("Yenile"), QStringLiteral("Yükle")} << false << QStringLiteral("alim2");
  }
  void belgeKarti() {
    QFETCH(Json, firma);
    QFETCH(QString, baslik);
    QFETCH(QStringList, durumlar);
    QFETCH(QStringList, dugmeler);
    QFETCH(bool, eksikNotu);
    QFETCH(QString, alim);
    BelgelerKarti k(QStringLiteral("F1"));
    k.ayarla(firma, false);
    QCOMPARE(k.baslik()->property("duzMetin").toString(), baslik);
    QStringList d, b;
    for (QFrame *s : satirlar(&k)) {
      d << s->findChild<QLabel *>(QStringLiteral("belgeDurumu"))->text();
      b << s->findChild<QPushButton *>(QStringLiteral("belgeYukle"))->text();
    }
    QCOMPARE(d, durumlar);
    QCOMPARE(b, dugmeler);
    // isHidden() is asked because the card is never shown in this test; isVisible() would be false
    // whatever the card had decided.
    QCOMPARE(!k.eksikNotu()->isHidden(), eksikNotu);
    QCOMPARE(k.alimDurumu() ? k.alimDurumu()->objectName() : QString(), alim);
    // The default names are shown by their display names.
    if (!firma.contains("belgeAdlari"))
      QCOMPARE(satirlar(&k).at(3)->findChild<QLabel *>(QStringLiteral("belgeAdi"))->text(),
               QStringLiteral("Yetkili kimlik (yeni çipli kimlik kartının ön yüzü) "));
  }

  // A document goes to the backend as a JPEG no larger than 1280 px and the
  // answer's profile turns its row to uploaded.
  void belgeYuklenir() {
    const QString yol = dosya(QStringLiteral("belge.png"), png(QSize(3000, 3000)));
    profil_gorsel::dosyaSeciciAyarla([yol] { return yol; });
    ProfilBolumu *b = bolum();
    b->acikAyarla(true);
    QTRY_VERIFY_WITH_TIMEOUT(b->firma().has_value() && b->firmaKart()->isVisible(), 10000);
    // The buttons are awaited before first() is called, since first() on an empty list is not
    // allowed.
    QTRY_VERIFY_WITH_TIMEOUT(
        !b->belgeler()->findChildren<QPushButton *>(QStringLiteral("belgeYukle")).isEmpty(), 5000);
    satirlar(b->belgeler()).first()->findChild<QPushButton *>(QStringLiteral("belgeYukle"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->notMetni(), QStringLiteral("Vergi levhası yüklendi."), 15000);
    QCOMPARE(b->hataMetni(), QString());
    const Json istekler = ortam.cagrilar(QStringLiteral("isletme_belge_kaydet"));
    QCOMPARE(istekler.size(), 1u);
    const Json govde = istekler.front()["govde"];
    QCOMPARE(json::metin(govde["firma"]), QStringLiteral("F1"));
    QCOMPARE(json::metin(govde["ad"]), QStringLiteral("vergiLevhasi"));
    const QByteArray jpeg = QByteArray::fromBase64(json::metin(govde["gorsel"]).toLatin1());
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    QCOMPARE(QImage::fromData(jpeg, "JPEG").size(), QSize(1280, 1280));
    // satirlar() stands inside the macro, so the row is looked up again at each try and a row
    // rebuilt after the answer is not read through an old pointer.
    QTRY_COMPARE_WITH_TIMEOUT(satirlar(b->belgeler()).first()->property("yuklendi").toBool(), true, 5000);
    QCOMPARE(b->belgeler()->baslik()->property("duzMetin").toString(),
             QStringLiteral("Belgeler (1/4 yüklendi)"));
  }

  void secimIptaliVeOkunamayanDosya_data() {
    QTest::addColumn<bool>("iptal");
    QTest::addColumn<QString>("hata");
    QTest::newRow("iptal") << true << QString();
    QTest::newRow("okunamayan") << false << QStringLiteral("Görsel okunamadı, başka bir görsel deneyin.");
  }
  // Neither case may reach the backend or mark the row. A cancel leaves no text at all, while the
  // unreadable file shows its reason; that file is named .png but holds plain text, so the refusal
  // has to come from its content.
  void secimIptaliVeOkunamayanDosya() {
    QFETCH(bool, iptal);
    QFETCH(QString, hata);
    const QString yol = dosya(QStringLiteral("metin.png"), QByteArray("resim değil"));
    profil_gorsel::dosyaSeciciAyarla([iptal, yol] { return iptal ? QString() : yol; });
    ProfilBolumu *b = bolum();
    b->acikAyarla(true);
    QTRY_VERIFY_WITH_TIMEOUT(b->firma().has_value() && b->firmaKart()->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        !b->belgeler()->findChildren<QPushButton *>(QStringLiteral("belgeYukle")).isEmpty(), 5000);
    satirlar(b->belgeler()).first()->findChild<QPushButton *>(QStringLiteral("belgeYukle"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!b->mesgul(), 10000);
    QCOMPARE(b->hataMetni(), hata);
    QCOMPARE(b->notMetni(), QString());
    QCOMPARE(b->hataKutusu()->isVisible(), !hata.isEmpty());
    QVERIFY(ortam.cagrilar(QStringLiteral("isletme_belge_kaydet")).empty());
    QCOMPARE(satirlar(b->belgeler()).first()->property("yuklendi").toBool(), false);
  }

  // The profile photo goes as a 400 px JPEG and becomes the avatar.
  void fotoDegisir() {
    // The section stays closed here, unlike in the document tests: the avatar is visible and works
    // without acikAyarla(true).
    const QString yol = dosya(QStringLiteral("foto.png"), png(QSize(3000, 3000), Qt::blue));
    profil_gorsel::dosyaSeciciAyarla([yol] { return yol; });
    ProfilBolumu *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->avatar()->isVisible(), 10000);
    // Before a photo is set the avatar shows a letter, "A" for the "Ali Veli" of the scenario.
    QCOMPARE(b->avatar()->text(), QStringLiteral("A"));
    b->avatar()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->notMetni(), QStringLiteral("Fotoğraf kaydedildi."), 15000);
    const Json istekler = ortam.cagrilar(QStringLiteral("kurye_gorsel_kaydet"));
    QCOMPARE(istekler.size(), 1u);
    QCOMPARE(json::metin(istekler.front()["govde"]["ad"]), QStringLiteral("foto"));
    const QByteArray jpeg =
        QByteArray::fromBase64(json::metin(istekler.front()["govde"]["gorsel"]).toLatin1());
    QCOMPARE(QImage::fromData(jpeg, "JPEG").size(), QSize(400, 400));
    QVERIFY(b->avatar()->property("foto").toBool());
    // The section keeps exactly the bytes it sent; a second encoding would change them and fail
    // this comparison.
    QCOMPARE(b->foto(), jpeg);
    // The avatar's press does not toggle the section.
    QVERIFY(!b->acik());
  }
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstBelge)
#include "tst_belge.moc"

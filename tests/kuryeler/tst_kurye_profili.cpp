// The courier profile card: validity texts and document rows as tables, and
// the card against the stand-in (kept copy, fresh read, photo, viewer).
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "diyalog.h"
#include "kuryeler/teslim_kurye.h"
#include "oturumlu_ortam.h"
#include "tema/tema.h"

using namespace destek;
using teslim_kurye::Gecerlilik;

namespace {

// The validity rows are offsets from this instant, and init() hands it to the card as its clock,
// so the count of days left does not depend on the day the tests run.
constexpr qint64 kProfilSimdi = 1773144000000;  // 2026-03-10 12:00 UTC
constexpr qint64 kGunMs = 86400000;

// Paints a 4 by 2 image in one colour, writes it as PNG into a byte array through a QBuffer and
// returns the bare base64 text, with no data prefix. Each colour gives a different picture, so the
// photo and the licence image are distinct.
QString pngTaban64(QColor renk) {
  QImage g(4, 2, QImage::Format_RGB32);
  g.fill(renk);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  g.save(&t, "PNG");
  return QString::fromLatin1(b.toBase64());
}

// Several values here are edge cases that the card test relies on: the phone is a number, the
// relation of the emergency contact is empty, the vehicle kind has no label of its own, and the
// expiry of "src" is a date text instead of milliseconds. "gorseller" names the images that exist,
// while the images themselves come from another call.
Json profilVerisi() {
  return j(R"({"adSoyad": "Ayşe Kaya", "kisiNo": 42, "telefon": 5550001, "adres": "Moda Cd. 1",
               "iban": "TR330006100519786457841326",
               "acilDurum": {"ad": "Mehmet", "yakinlik": "", "tel": "5550009"},
               "arac": {"tur": "kamyon", "plaka": "34 ABC 12", "ehliyetSinifi": "A2"},
               "belgeler": {"src": {"bitis": "2027-01-01"}},
               "gorseller": ["foto", "ehliyet", "ikametgah"]})");
}

// Sets up one account and two calls. The profile answer carries the digest "o1", which
// tazelenemedi() expects to see sent back on the next read. Of the image answers, two are bound to
// an argument and the last, bound to none, gives null.
Json profilSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"profil_ozetli": {"cevap": {"ayni": false, "ozet": "o1"}},
            "kurye_gorseli": [{"arguman": {"ad": "foto"}}, {"arguman": {"ad": "ehliyet"}}, {"cevap": null}]}
  })");
  s["rpc"]["profil_ozetli"]["cevap"]["veri"] = profilVerisi();
  // The pictures are put in by position: index 0 must stay the "foto" entry and index 1 the
  // "ehliyet" entry of the array above.
  s["rpc"]["kurye_gorseli"][0]["cevap"] = json::ss(pngTaban64(QColor(Qt::darkCyan)));
  s["rpc"]["kurye_gorseli"][1]["cevap"] = json::ss(pngTaban64(QColor(Qt::darkYellow)));
  return s;
}

// Returns the mark "<yok>" when the card has no row of that name, so a test can tell an absent row
// from a row with an empty value. A row that is found is taken to hold a label named "deger".
QString alanDegeri(QWidget *kart, const char *alan) {
  auto *a = kart->findChild<QWidget *>(QLatin1String(alan));
  if (!a) return QStringLiteral("<yok>");
  return a->findChild<QLabel *>(QStringLiteral("deger"))->text();
}

}  // namespace

// The environment is set up once with the scenario, then prepared and closed around each test, so
// an answer replaced in one test has to be set again where another needs it. The cards live in a
// window that the class owns.
class TstKuryeProfili : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the window, and through Qt's parent link the card in it. A card pointer is valid until
  // the next kart() call or cleanup().
  std::unique_ptr<QWidget> pencere;

  // Each call replaces the window, which deletes the earlier card with it. tazelenemedi() uses
  // this to open the same courier again and see what the new card starts from.
  KuryeProfili *kart() {
    pencere = std::make_unique<QWidget>();
    auto *k = new KuryeProfili(QStringLiteral("5550001"), pencere.get());
    k->setGeometry(0, 0, 600, 900);
    pencere->resize(600, 900);
    pencere->show();
    return k;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(profilSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    teslim_kurye::saatAyarla([] { return kProfilSimdi; });
  }
  // The window goes first, so no card is left when the fixed clock is taken away and the
  // environment closes.
  void cleanup() {
    pencere.reset();
    teslim_kurye::saatAyarla({});
    ortam.bitir();
  }

  // Part days are dropped: 36 hours are 1.5 days and show as 1, and 12 hours show as 0 while still
  // counting as a warning. With 30 whole days left the warning is on, at 31 it is off and the
  // suffix is empty. One millisecond past the expiry is already an error.
  void gecerlilik_data() {
    QTest::addColumn<Json>("bitis");
    QTest::addColumn<QString>("ek");  // "-": no text at all
    QTest::addColumn<int>("tur");
    const auto ms = [](qint64 fark) { return Json(kProfilSimdi + fark); };
    QTest::newRow("12 saat") << ms(kGunMs / 2) << QStringLiteral(" (0 gün kaldı)")
                             << int(Gecerlilik::Tur::Uyari);
    QTest::newRow("36 saat") << ms(kGunMs * 3 / 2) << QStringLiteral(" (1 gün kaldı)")
                             << int(Gecerlilik::Tur::Uyari);
    QTest::newRow("30 gün 1 saat") << ms(30 * kGunMs + 3600000) << QStringLiteral(" (30 gün kaldı)")
                                   << int(Gecerlilik::Tur::Uyari);
    QTest::newRow("31 gün") << ms(31 * kGunMs) << QString() << int(Gecerlilik::Tur::Normal);
    QTest::newRow("1 ms önce") << ms(-1) << QStringLiteral(" (süresi dolmuş)") << int(Gecerlilik::Tur::Hata);
    // The same instant as a text gives no validity at all, since a number is required. The kind 0
    // in these two rows is a filler that the test does not reach.
    QTest::newRow("metin") << Json("1773144000000") << QStringLiteral("-") << 0;
    QTest::newRow("yok") << Json() << QStringLiteral("-") << 0;
  }
  void gecerlilik() {
    QFETCH(Json, bitis);
    QFETCH(QString, ek);
    QFETCH(int, tur);
    const auto g = teslim_kurye::gecerlilik(bitis, kProfilSimdi);
    // "-" means that no result is expected, whereas an empty suffix means a result whose text ends
    // after the date. Returning here also keeps the number conversion below away from the text and
    // null rows.
    if (ek == QLatin1String("-")) {
      QVERIFY(!g);
      return;
    }
    QVERIFY(g);
    // The date part is built with the theme's own formatter, so the table pins the suffix and
    // leaves the date format free to change.
    QCOMPARE(g->metin, QStringLiteral(" · geçerlilik ") + tema::tarihMetni(bitis.get<qint64>()) + ek);
    QCOMPARE(int(g->tur), tur);
  }

  // The IBAN is cut into fours from the left: 26 characters give six full groups and a last one of
  // two. In the emergency contact an empty relation drops out together with its separator, and a
  // numeric phone reads like a text one.
  void metinKurallari() {
    QCOMPARE(teslim_kurye::ibanMetni(QStringLiteral("TR330006100519786457841326")),
             QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
    QCOMPARE(teslim_kurye::acilDurumMetni(j(R"({"ad": "Mehmet", "yakinlik": "", "tel": 5550009})")),
             QStringLiteral("Mehmet · 5550009"));
  }

  void belgeSatirlari() {
    // A licence class alone makes the licence present; an image alone
    // makes a document present without a validity.
    const auto s = teslim_kurye::belgeSatirlari(
        j(R"({"arac": {"ehliyetSinifi": "B", "ehliyetBitis": 1773144000000}, "gorseller": ["ikametgah"],
              "belgeler": {"src": 5}})"));
    // Three rows come back even for documents with little data, in a fixed order that the indexes
    // below depend on: the licence, "src", then "ikametgah". The entry "src": 5 is no object, yet
    // it counts as present without an expiry.
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0].ad, QStringLiteral("Ehliyet"));
    QVERIFY(s[0].var);
    QCOMPARE(s[0].sinif, QStringLiteral("B"));
    // The fallback 0 turns a missing expiry into a plain mismatch.
    QCOMPARE(s[0].bitis.value_or(0), 1773144000000.0);
    QVERIFY(s[1].var);
    QVERIFY(!s[1].bitis);
    QVERIFY(s[2].var && s[2].gorselVar && !s[2].bitis);
    QVERIFY(!teslim_kurye::belgeSatirlari(j(R"({"arac": {"plaka": "X"}})"))[0].var);
  }

  // The fresh copy with its photo; fields, documents and the viewer.
  void profilGosterilir() {
    auto *k = kart();
    // The picture arrives by a call of its own after the profile that lists it, so waiting for the
    // photo covers the fields checked below as well.
    QTRY_VERIFY_WITH_TIMEOUT(!k->foto().isNull(), 20000);
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("profilAdi"))->text(), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("profilNo"))->text(), QStringLiteral("Kurye No 42"));
    QVERIFY(k->findChild<QLabel *>(QStringLiteral("profilAvatar"))->property("foto").toBool());
    QCOMPARE(alanDegeri(k, "alanTelefon"), QStringLiteral("5550001"));
    QCOMPARE(alanDegeri(k, "alanIban"), QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
    QCOMPARE(alanDegeri(k, "alanAcil"), QStringLiteral("Mehmet · 5550009"));
    // A vehicle kind outside the table: the plate alone.
    QCOMPARE(alanDegeri(k, "alanArac"), QStringLiteral("34 ABC 12"));
    auto *ehliyet = k->findChild<QWidget *>(QStringLiteral("belge_ehliyet"));
    QVERIFY(ehliyet->property("var").toBool());
    QVERIFY(ehliyet->findChild<QPushButton *>(QStringLiteral("gorselAc")));
    auto *src = k->findChild<QWidget *>(QStringLiteral("belge_src"));
    QVERIFY(src->property("var").toBool());
    QVERIFY(!src->findChild<QLabel *>(QStringLiteral("gecerlilik")));  // a text expiry shows no validity
    // The first read has no kept copy to compare with, so its digest goes out as null.
    JSON_ESIT(ortam.cagrilar(QStringLiteral("profil_ozetli")).front()["govde"],
              (Json{{"tur", "kurye_profili"}, {"kod", "5550001"}, {"ozet", nullptr}}));
    QString baslik;
    QSize boyut;
    // The handler is set before the click that opens the viewer. It copies the title and size out,
    // because the dialog is closed by its last step. A missing view leaves an invalid size, which
    // fails the check at the end.
    const auto gosterici = diyalogda(QStringLiteral("gorselPenceresi"), [&](QDialog *d) {
      baslik = d->windowTitle();
      auto *v = d->findChild<QWidget *>(QStringLiteral("gorselGorunumu"));
      boyut = v ? v->size() : QSize();
      d->findChild<QPushButton *>(QStringLiteral("gorselKapat"))->click();
    });
    ehliyet->findChild<QPushButton *>(QStringLiteral("gorselAc"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(gosterici->yapildi(), 20000);
    QCOMPARE(baslik, QStringLiteral("Ehliyet"));
    QVERIFY(boyut.isValid());
  }

  // An applicant: no address, IBAN or emergency contact.
  void basvuru() {
    Json veri = profilVerisi();
    veri["basvuru"] = true;
    veri["adSoyad"] = "";
    veri["gorseller"] = Json::array();
    // The answer is replaced before the card is made, because the card starts reading on its own.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "profil_ozetli"},
                                  {"cevap", {{"ayni", false}, {"ozet", "o2"}, {"veri", veri}}}});
    auto *k = kart();
    QTRY_VERIFY_WITH_TIMEOUT(k->yuklendi(), 20000);
    QCOMPARE(alanDegeri(k, "alanAdres"), QStringLiteral("<yok>"));
    QCOMPARE(alanDegeri(k, "alanIban"), QStringLiteral("<yok>"));
    QCOMPARE(alanDegeri(k, "alanAcil"), QStringLiteral("<yok>"));
    QCOMPARE(alanDegeri(k, "alanTelefon"), QStringLiteral("5550001"));
    // With an empty name the heading falls back to "Profil" and the avatar to a question mark.
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("profilAdi"))->text(), QStringLiteral("Profil"));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("profilAvatar"))->text(), QStringLiteral("?"));
    // Pending replies are let in first; without this the check for no image call could pass before
    // the card had a chance to make one.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("kurye_gorseli")).empty());
  }

  // A failed fresh read: the kept copy stays with the amber notice; with no
  // copy the card says it could not read the profile.
  void tazelenemedi() {
    // This first card reads successfully and leaves the kept copy that the second card falls back
    // on.
    auto *k = kart();
    QTRY_VERIFY_WITH_TIMEOUT(k->yuklendi(), 20000);
    QVERIFY(bekleYanitlar());
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "profil_ozetli", "hata": {"message": "PROFIL_YOK: Sunucu meşgul"}})"));
    k = kart();
    QTRY_VERIFY_WITH_TIMEOUT(k->yuklendi(), 20000);
    // The code before the colon in the backend's message is cut off, so "PROFIL_YOK: Sunucu
    // meşgul" reaches the user as "Sunucu meşgul".
    QCOMPARE(k->hata(), QStringLiteral("Sunucu meşgul"));
    QVERIFY(k->profil().has_value());
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("profilUyari"))->text(),
             QStringLiteral("Son hâli gösteriliyor; tazelenemedi: Sunucu meşgul"));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("profilAdi"))->text(), QStringLiteral("Ayşe Kaya"));
    // The second read sent the kept copy's digest.
    QCOMPARE(ortam.cagrilar(QStringLiteral("profil_ozetli")).back()["govde"]["ozet"], Json("o1"));
    ortam.cikis();  // sign-out removes the kept copies
    // The failing answer is still in place after signing in again, so this card has neither a copy
    // nor a fresh read.
    ortam.giris(ortam.hesap());
    k = kart();
    QTRY_VERIFY_WITH_TIMEOUT(k->yuklendi(), 20000);
    // yuklendi() turns true here with no profile: it says that reading has ended, not that it
    // succeeded.
    QVERIFY(!k->profil());
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("profilDurumu"))->text(),
             QStringLiteral("Kurye profili okunamadı: Sunucu meşgul"));
  }

  void profilPenceresi() {
    bool acildi = false;
    // Set before the window opens, since the wait below ends when this handler presses the close
    // button. The findings go into a flag that is checked after the window has closed.
    const auto kapat = diyalogda(QStringLiteral("kuryeProfiliPenceresi"), [&](QDialog *d) {
      acildi = d->maximumWidth() == 672 && d->findChild<KuryeProfili *>() &&
               d->findChild<QLabel *>(QStringLiteral("profilBasligi"))->text() == QStringLiteral("Ayşe");
      QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("profilKapat"))->toolTip(),
               QStringLiteral("Kapat"));
      d->findChild<QPushButton *>(QStringLiteral("profilKapat"))->click();
    });
    pencere = std::make_unique<QWidget>();
    pencere->show();
    bekle(teslim_kurye::kuryeProfiliAc(pencere.get(), QStringLiteral("5550001"), QStringLiteral("Ayşe")));
    QVERIFY(kapat->yapildi());
    QVERIFY(acildi);
  }
};

QTEST_MAIN(TstKuryeProfili)
#include "tst_kurye_profili.moc"

// The remote button-edit mode against the stand-in: the state rules of a
// feature map, the framed buttons and their chooser, the strip's save with
// the edited map, and the greyed read-only button in normal use.
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/merkez.h"
#include "zemvar/cihaz.h"

using namespace destek;

namespace {

// The address and password here must match the sign-in in initTestCase, and the two rpc names are
// the ones the tests later look up with sonGovde or cagrilar.
Json dugmeDuzenlemeSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "bir@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {"cihaz_ozellik_kaydet": {"bos": true}, "isletme_kullanicisi_dugmeler": {"bos": true}}
  })");
}

// A tur other than "cihaz" also gets the firm F1, which mudurKimligi expects back in the field "f"
// of the request.
cihaz_yetkisi::DugmeDuzenleme hedef(const QString &tur, const QString &id, const Json &harita) {
  cihaz_yetkisi::DugmeDuzenleme d;
  d.ad = tur == QLatin1String("cihaz") ? QStringLiteral("Kasa 2") : QStringLiteral("Ayşe");
  if (tur != QLatin1String("cihaz")) d.firma = QStringLiteral("F1");
  d.hedef = id;
  d.ozellikler = harita;
  d.tur = tur;
  return d;
}

}  // namespace

// The signed-in environment is made once and shared, while init gives each test a new window and
// strip. The edit target, the edit flag and the device's rights are global, so cleanup puts them
// back between tests.
class TstDugmeDuzenleme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the strip, the framed buttons and the dialog as their Qt parent. The raw pointer serit is
  // therefore valid only from init until cleanup resets the window.
  std::unique_ptr<QWidget> pencere;
  DugmeDuzenSeridi *serit = nullptr;

  DuzenlenebilirDugme *sar(const QString &k, QPushButton **ic = nullptr) {
    auto *b = new QPushButton(k);
    auto *d = new DuzenlenebilirDugme(k, b, pencere.get());
    // The new frame is already counted among the children, so the first one lands at y = 80 + 40 =
    // 120, the next at 160 and the third at 200. With a height of 32 they overlap neither each
    // other nor the strip, which ends at 60, so a click point belongs to one button.
    d->setGeometry(20, 80 + 40 * pencere->findChildren<DuzenlenebilirDugme *>().size(), 160, 32);
    d->show();
    if (ic) *ic = b;
    return d;
  }

  // Opens the chooser of a button by a click and picks a row.
  void sec(DuzenlenebilirDugme *d, const QString &durum) {
    // The click goes to the frame and not to the inner button, whose own clicked signal
    // cihazHedefiKaydedilir expects to stay silent.
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(d->secici(), 5000);
    QMenu *m = d->secici();
    const auto eylemler = m->actions();
    // One disabled heading and three choices. The heading carries the catalogue name of the
    // feature, or the bare key where the catalogue has none.
    QCOMPARE(eylemler.size(), 4);
    QVERIFY(!eylemler[0]->isEnabled());
    QCOMPARE(eylemler[0]->text(), cihaz_yetkisi::ozellikAdi(d->anahtar()).value_or(d->anahtar()));
    // Rows are matched by their data and not by their label, so the wording shown can change
    // freely. If no row carries the state, nothing is triggered and the caller's next check shows
    // it.
    for (auto *a : eylemler)
      if (a->data().toString() == durum) a->trigger();
    // Triggering an action from code does not close a QMenu, so the popup is closed here before
    // the next button is clicked.
    m->close();
  }

  // The body of the latest recorded call, or a null value if there was none. Since init clears the
  // record, the body comes from the running test.
  Json sonGovde(const QString &yordam) {
    const Json c = ortam.cagrilar(yordam);
    return c.empty() ? Json() : c.back()["govde"];
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(dugmeDuzenlemeSenaryosu());
    ortam.giris(QStringLiteral("bir@t.test"));
  }

  // The strip is made before the window is shown, so it would appear together with it unless it
  // hid itself; cihazHedefiKaydedilir checks exactly that. Waiting for the exposed window matters
  // because a child counts as visible only while its parents are.
  void init() {
    ortam.arka().istekleriTemizle();
    pencere = std::make_unique<QWidget>();
    pencere->resize(800, 500);
    serit = new DugmeDuzenSeridi(pencere.get());
    serit->setGeometry(0, 0, 800, 60);
    pencere->show();
    QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
  }

  // Qt Test runs this after a failed test too, so a test that stops in the middle of the edit mode
  // does not pass the mode on. The window goes first, so the resets that follow reach no widget of
  // the finished test.
  void cleanup() {
    pencere.reset();
    cihaz_yetkisi::dugmeDuzenleme().ayarla(std::nullopt);
    dugme_duzenle_kipi::degisti().ayarla(false);
    cihaz_yetkisi::cihazYetkisi().temizle();
  }

  // Columns: the map before, the key, the state read from it, the state written, the map after. A
  // missing key means the default, which is "tam" for sIkram and "gizli" for buyukYazi. Writing
  // the default removes the key and another state stores a value: sIkram set to "gizli" gives
  // false, and set back to "tam" gives an empty map.
  void durumKurallari_data() {
    QTest::addColumn<QString>("harita");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("acik yok, gizli") << "{}"
                                     << "sIkram"
                                     << "tam"
                                     << "gizli"
                                     << R"({"sIkram":false})";
    QTest::newRow("acik gizli, tam") << R"({"sIkram":false})"
                                     << "sIkram"
                                     << "gizli"
                                     << "tam"
                                     << "{}";
    QTest::newRow("kapali yok, tam") << "{}"
                                     << "buyukYazi"
                                     << "gizli"
                                     << "tam"
                                     << R"({"buyukYazi":true})";
    QTest::newRow("kapali tam, gizli") << R"({"buyukYazi":true})"
                                       << "buyukYazi"
                                       << "tam"
                                       << "gizli"
                                       << "{}";
    // Keys other than the written one stay as they are, here "a", and the read-only state is
    // stored as text and not as a boolean.
    QTest::newRow("salt") << R"({"a":1})"
                          << "kSil"
                          << "tam"
                          << "salt"
                          << R"({"a":1,"kSil":"salt"})";
    // Hidden is the default of buyukYazi, so the stored text is removed and not replaced by false.
    QTest::newRow("salt kapali") << R"({"buyukYazi":"salt"})"
                                 << "buyukYazi"
                                 << "salt"
                                 << "gizli"
                                 << "{}";
    // A key unknown to the catalogue follows the rule of sIkram: false reads as hidden, and
    // writing "tam" drops the key.
    QTest::newRow("katalogda yok") << R"({"yeni":false})"
                                   << "yeni"
                                   << "gizli"
                                   << "tam"
                                   << "{}";
  }
  void durumKurallari() {
    QFETCH(QString, harita);
    QFETCH(QString, anahtar);
    QFETCH(QString, durum);
    QFETCH(QString, yazilan);
    QFETCH(QString, sonuc);
    const Json m = Json::parse(harita.toStdString());
    QCOMPARE(dugme_duzenle_kipi::dugmeDurumu(m, anahtar), durum);
    const Json y = dugme_duzenle_kipi::dugmeDurumYaz(m, anahtar, yazilan);
    QCOMPARE(yazi(y), yazi(Json::parse(sonuc.toStdString())));
    QCOMPARE(yazi(m), yazi(Json::parse(harita.toStdString())));  // the given map is untouched
    // Reading back must give the written state also where the key was removed and the default has
    // to answer.
    QCOMPARE(dugme_duzenle_kipi::dugmeDurumu(y, anahtar), yazilan);
  }

  // A device target: the frames follow the choices and "Kaydet" sends the
  // edited map with this device's id.
  void cihazHedefiKaydedilir() {
    QPushButton *ikram = nullptr;
    auto *d1 = sar(QStringLiteral("sIkram"), &ikram);
    auto *d2 = sar(QStringLiteral("buyukYazi"));
    auto *d3 = sar(QStringLiteral("sIndirim"));
    QSignalSpy tik(ikram, &QPushButton::clicked);
    QVERIFY(!serit->isVisible());
    dugme_duzenle_kipi::dugmeDuzenlemeyiBaslat(
        pencere.get(), hedef(QStringLiteral("cihaz"), QStringLiteral("C2"), j(R"({"sIndirim": false})")));
    QVERIFY(serit->isVisible());
    QVERIFY(serit->findChild<QLabel *>(QStringLiteral("seritBasligi"))
                ->text()
                .contains(QStringLiteral("Kasa 2")));
    // The same button serves both ends: it reads "Bitti" while the map is unchanged and "Kaydet"
    // once a choice has changed it.
    auto *kaydet = serit->findChild<QPushButton *>(QStringLiteral("kaydet"));
    QCOMPARE(kaydet->text(), QStringLiteral("Bitti"));
    // The three frames cover the three sources of a state: an open default, a closed default and a
    // value stored in the map.
    QCOMPARE(d1->toolTip(), QStringLiteral("İkram: Tam"));
    QCOMPARE(d2->toolTip(), QStringLiteral("Büyük yazı: Gizli"));
    QCOMPARE(d3->toolTip(), QStringLiteral("İndirim: Gizli"));

    sec(d1, QStringLiteral("gizli"));
    QCOMPARE(tik.count(), 0);  // the button itself does not react in the mode
    QCOMPARE(d1->toolTip(), QStringLiteral("İkram: Gizli"));
    auto *etki = qobject_cast<QGraphicsOpacityEffect *>(ikram->graphicsEffect());
    QVERIFY(etki);
    QCOMPARE(etki->opacity(), 0.45);
    sec(d2, QStringLiteral("tam"));
    // This puts sIndirim back to its default, so its key leaves the map. That is why the saved map
    // below holds only the other two.
    sec(d3, QStringLiteral("tam"));
    QCOMPARE(kaydet->text(), QStringLiteral("Kaydet"));
    kaydet->click();
    // The answer comes later through the event loop; the target being cleared is the sign that the
    // save succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(!cihaz_yetkisi::dugmeDuzenleme().acik(), 10000);
    const Json g = sonGovde(QStringLiteral("cihaz_ozellik_kaydet"));
    // "benim" is the device that makes the call and "hedef" the device being edited, so the two
    // must not be swapped.
    QCOMPARE(json::metin(g["benim"]), Cihaz::kimlik());
    QCOMPARE(json::metin(g["hedef"]), QStringLiteral("C2"));
    QCOMPARE(yazi(g["ozellikler"]), yazi(j(R"({"sIkram": false, "buyukYazi": true})")));
    QVERIFY(!serit->isVisible());
    QVERIFY(!dugme_duzenle_kipi::degisti().deger());
    QCOMPARE(d1->toolTip(), QString());
  }

  void bittiKaydetmez() {
    dugme_duzenle_kipi::dugmeDuzenlemeyiBaslat(pencere.get(),
                                               hedef(QStringLiteral("cihaz"), QStringLiteral("C2"), {}));
    serit->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QVERIFY(!cihaz_yetkisi::dugmeDuzenleme().acik());
    // Waits before looking at the record, so that a call still on its way would not be missed.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("cihaz_ozellik_kaydet")).empty());
  }

  void mudurKimligi_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("beklenen");
    // The id is compared as JSON text: digits must be sent as a number, without quotes, and other
    // ids as a quoted string.
    QTest::newRow("sayi") << "42"
                          << "42";
    QTest::newRow("metin") << "u-42"
                           << "\"u-42\"";
  }
  void mudurKimligi() {
    QFETCH(QString, id);
    QFETCH(QString, beklenen);
    auto *d = sar(QStringLiteral("sSil"));
    dugme_duzenle_kipi::dugmeDuzenlemeyiBaslat(pencere.get(), hedef(QStringLiteral("mudur"), id, {}));
    sec(d, QStringLiteral("salt"));
    serit->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!cihaz_yetkisi::dugmeDuzenleme().acik(), 10000);
    const Json g = sonGovde(QStringLiteral("isletme_kullanicisi_dugmeler"));
    QCOMPARE(yazi(g["id"]), beklenen);
    QCOMPARE(json::metin(g["f"]), QStringLiteral("F1"));
    QCOMPARE(yazi(g["ozellikler"]), yazi(j(R"({"sSil": "salt"})")));
  }

  // A refused save shows the backend's text and keeps the edited map.
  void basarisizKayit() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "cihaz_ozellik_kaydet",
                                   "hata": {"message": "P0001: Yetkiniz yok"}})"));
    auto *d = sar(QStringLiteral("sIkram"));
    dugme_duzenle_kipi::dugmeDuzenlemeyiBaslat(pencere.get(),
                                               hedef(QStringLiteral("cihaz"), QStringLiteral("C2"), {}));
    sec(d, QStringLiteral("gizli"));
    auto *kaydet = serit->findChild<QPushButton *>(QStringLiteral("kaydet"));
    kaydet->click();
    // Checked right after the click, before the event loop can deliver the answer, so the button
    // must be disabled at once and cannot send a second save.
    QVERIFY(!kaydet->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!serit->hata().isEmpty(), 10000);
    QVERIFY(serit->hata().contains(QStringLiteral("Yetkiniz yok")));
    QVERIFY(serit->findChild<QLabel *>(QStringLiteral("seritHatasi"))->isVisible());
    // After a refusal the target stays open with the choice still in its map, and the button is
    // enabled again so that the user can retry. Only "vazgec" then ends the mode and clears the
    // error.
    QVERIFY(cihaz_yetkisi::dugmeDuzenleme().acik());
    QCOMPARE(yazi(cihaz_yetkisi::dugmeDuzenleme().deger()->ozellikler), yazi(j(R"({"sIkram": false})")));
    QVERIFY(kaydet->isEnabled());
    serit->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    QVERIFY(!cihaz_yetkisi::dugmeDuzenleme().acik());
    QVERIFY(serit->hata().isEmpty());
  }

  // Starting closes an open dialog, leaves the headquarters mode and shows
  // the summary page afresh by way of the orders page.
  void baslatmaDiyaloguKapatir() {
    auto *diyalog = new QDialog(pencere.get());
    diyalog->show();
    merkez::merkezModu().ayarla(true);
    // Starting on the summary page is the point of the test. Setting a page to its present value
    // sends no signal, so a fresh summary needs the step through the orders page.
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    QList<Sayfa> gecilen;
    auto b = connect(&panel::panelSayfasi(), &Gozlenen::degisti, this,
                     [&] { gecilen << panel::panelSayfasi().deger(); });
    dugme_duzenle_kipi::dugmeDuzenlemeyiBaslat(pencere.get(),
                                               hedef(QStringLiteral("cihaz"), QStringLiteral("C2"), {}));
    QVERIFY(!diyalog->isVisible());
    QVERIFY(!merkez::merkezModu().deger());
    QTRY_COMPARE_WITH_TIMEOUT(gecilen, (QList<Sayfa>{Sayfa::siparisler, Sayfa::ozet}), 5000);
    // The lambda writes to a local list while its context is the test object, which outlives this
    // function, so the connection must end here.
    disconnect(b);
  }

  // In normal use a read-only button is greyed and does not react.
  void saltDugmeNormalde() {
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": false, "ozellikler": {"sIkram": "salt"}})"));
    QPushButton *ikram = nullptr, *sil = nullptr;
    sar(QStringLiteral("sIkram"), &ikram);
    sar(QStringLiteral("sSil"), &sil);
    QSignalSpy t1(ikram, &QPushButton::clicked), t2(sil, &QPushButton::clicked);
    // mouseClick sends its events straight to the widget it is given. childAt finds what really
    // lies on top at that point, so a cover over the read-only button takes the click as it would
    // for a user.
    QTest::mouseClick(pencere->childAt(ikram->mapTo(pencere.get(), QPoint(5, 5))), Qt::LeftButton);
    QTest::mouseClick(pencere->childAt(sil->mapTo(pencere.get(), QPoint(5, 5))), Qt::LeftButton);
    QCOMPARE(t1.count(), 0);
    QCOMPARE(t2.count(), 1);
    auto *etki = qobject_cast<QGraphicsOpacityEffect *>(ikram->graphicsEffect());
    QVERIFY(etki);
    QCOMPARE(etki->opacity(), 0.45);
    QVERIFY(!sil->graphicsEffect());
  }
};

QTEST_MAIN(TstDugmeDuzenleme)
#include "tst_dugme_duzenleme.moc"

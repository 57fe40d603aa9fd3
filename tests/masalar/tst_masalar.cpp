// The tables page against the stand-in: opening, the plan kept current by
// the change feed, and the editor driven with real mouse, wheel and key
// events on the plan view: snapping, hit order, handles, the area corner,
// zoom, rotation, moves with undo (also a failing one), placing tables,
// walls, areas, sizes, floors and deleting a drawing. The restaurant
// register's tab shows the page for viewing only.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "diyalog.h"
#include "masalar/masalar_model.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/masalar_sayfasi.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "oturumlu_ortam.h"
#include "sayfalar/ozet.h"
#include "sayfalar/sayfa_govdesi.h"
#include "siparis/restoran_kasa.h"

using destek::j;

namespace {

// Places and sizes are per cent of the area, while the tests speak in centimetres. Salon is 20 m
// by 12.5 m, so 2000 by 1250 cm: table 1 at 50, 50 stands at 1000, 625 and table 2 at 25, 25
// stands at 500, 312.5. Table 4 overlaps the bar and the line drawn across it, which the hit order
// test needs. Table 3 has no place of its own, and Bahçe has neither tables nor a size. Changing a
// number here moves the points that the tests click.
const char *planMetni = R"({
  "masalar": [
    {"id": 1, "ad": "1", "alan": "Salon", "x": 50, "y": 50, "sekil": "kare", "kisi": 4, "hesap": {"toplam": 100}},
    {"id": 2, "ad": "2", "alan": "Salon", "x": 25, "y": 25, "sekil": "kare", "kisi": 4, "aci": 270},
    {"id": 3, "ad": "3", "alan": "Salon", "sekil": "kare", "kisi": 4, "aci": 45.5},
    {"id": 4, "ad": "4", "alan": "Salon", "x": 72, "y": 70, "sekil": "kare", "kisi": 4}
  ],
  "nesneler": [{"id": 5, "alan": "Salon", "tur": "bar", "x": 75, "y": 75, "gen": 10, "yuk": 10, "aci": 0}],
  "cizimler": [{"id": 9, "alan": "Salon", "tur": "cizgi", "geo": {"x1": 70, "y1": 75, "x2": 80, "y2": 75}, "metin": null}],
  "alanlar": ["Salon", "Bahçe"],
  "alanBoyutlari": {"Salon": {"gen": 20, "yuk": 12.5}},
  "alanTurleri": {"Salon": "masa", "Bahçe": "masa"},
  "zeminler": {"Salon": "ahsap"},
  "bugun": {"kapanan": 3, "ciro": 1250.5},
  "rezervasyonBugun": 2
})";

// Parsed anew on each call, so a test can add to its copy and hand it over as a reply without
// touching the scenario's plan.
Json plan() { return j(planMetni); }

// Table 2 is 14 minutes late from the start, which is what sets the pulse going in acilisVeAkis.
Json masalarSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "tablolar": {"firma_degisiklikleri": []},
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "masa_gecikenler": {"cevap": [{"masaId": 2, "adet": 1, "dk": 14}]},
      "masa_tasi": {"bos": true}
    }})");
  // The writes answer with a whole plan, and by default it is the unchanged one. A test whose next
  // step depends on the change, such as a new table's id or a new area's name, must set its own
  // reply with sonrakiCevap first. masa_tasi answers empty instead, so a moved table's place has
  // to come from the page itself.
  for (const char *ad : {"masa_plani_oku", "masa_plan_kaydet", "masa_gorunumu_kaydet", "masa_sil",
                         "masa_nesnesi_kaydet", "masa_nesnesi_sil", "masa_cizim_kaydet", "masa_cizim_sil",
                         "masa_alan_kaydet", "masa_alan_sil", "masa_alan_boyutu", "masa_alan_zemini"})
    s["rpc"][ad] = Json{{"cevap", plan()}};
  return s;
}

// dugme is the button that caused the event and basili the buttons held after it: a move has no
// cause but holds the left button, a release has a cause but holds nothing. The event goes
// straight to the widget, so a point outside it, such as the drag to 90000 cm, still arrives.
void gonder(QWidget *w, QEvent::Type tur, QPointF yer, Qt::MouseButton dugme, Qt::MouseButtons basili,
            Qt::KeyboardModifiers ek = Qt::NoModifier) {
  QMouseEvent e(tur, yer, w->mapToGlobal(yer), dugme, basili, ek);
  QApplication::sendEvent(w, &e);
}

}  // namespace

// Most tests open a page with ac, turn centimetres into view points with ekran, send events with
// tikla or surukle, and then check both the page's state and the body of the last call the backend
// received. Calls go out through the event loop, so their results are awaited with the QTRY
// macros, while a plain QCOMPARE checks what must already hold when the event returns.
class TstMasalar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Owns the page that ac hands out as a plain pointer, so that pointer is good until cleanup or
  // the next ac.
  std::unique_ptr<MasalarSayfasi> sayfa_;

  // A shown page with its plan.
  MasalarSayfasi *ac(bool duzen = true) {
    // Replaces the page of an earlier call. Failure is told by nullptr, because QVERIFY leaves
    // with a bare return and can't stand in a function with a result; callers have to check the
    // pointer with QVERIFY before using it.
    sayfa_ = std::make_unique<MasalarSayfasi>(QStringLiteral("F1"), false);
    sayfa_->resize(1200, 900);
    sayfa_->show();
    if (!QTest::qWaitForWindowExposed(sayfa_.get())) return nullptr;
    // A loaded plan isn't enough: ekran works with the page's scale and pan, so the page must also
    // have taken in the view's final width, or the clicks would be worked out for another layout.
    if (!bekleKosul([&] { return sayfa_->yuklendi() && sayfa_->genislik_ == sayfa_->gorunum()->width(); }))
      return nullptr;
    if (duzen) sayfa_->findChild<QPushButton *>(QStringLiteral("duzenle"))->click();
    return sayfa_.get();
  }
  // From area centimetres to view pixels with the current pan and scale. Work the point out again
  // after a zoom or a size change, since an old one would then mean another place.
  static QPointF ekran(MasalarSayfasi *s, double x, double y) {
    return {s->panX_ + s->s() * x, s->panY_ + s->s() * y};
  }
  static void tikla(MasalarSayfasi *s, QPointF p, Qt::KeyboardModifiers ek = Qt::NoModifier) {
    gonder(s->gorunum(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, ek);
    gonder(s->gorunum(), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, ek);
  }
  // Sends a move at the midpoint before the one at the end, so the page sees the pointer travel
  // and not just arrive.
  static void surukle(MasalarSayfasi *s, QPointF a, QPointF b) {
    gonder(s->gorunum(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    gonder(s->gorunum(), QEvent::MouseMove, (a + b) / 2, Qt::NoButton, Qt::LeftButton);
    gonder(s->gorunum(), QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    gonder(s->gorunum(), QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  }
  static QToolButton *arac(MasalarSayfasi *s, const QString &ad) {
    return s->gorunum()->findChild<QToolButton *>(ad);
  }
  // Gives null while the procedure hasn't been called, which is what the waits on !is_null() rest
  // on. Once there has been a call such a wait passes at once, so a second call to the same
  // procedure needs a wait on its count or on its new value.
  Json son(const char *yordam) {
    const Json c = ortam_.cagrilar(QString::fromLatin1(yordam));
    return c.empty() ? Json() : c.back()["govde"];
  }
  // Meant for one call, hence the count of 1, and to be set before the click or key that makes the
  // call.
  void sonrakiCevap(const char *yordam, const Json &cevap) {
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", yordam}, {"adet", 1}, {"cevap", cevap}});
  }
  // Reads the page's own copy of the plan, not the backend's, so it shows a move before any
  // answer. The result is in per cent; -1 means the table isn't in the plan, and can't be mistaken
  // for a place at the edge, which is 0. The plan must be loaded.
  static double masaX(MasalarSayfasi *s, qint64 id) {
    for (const Json &m : (*s->plan_)["masalar"])
      if (m["id"] == Json(id)) return masalar::n(m["x"]);
    return -1;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(masalarSenaryosu(), QStringLiteral("sahip@t.test"));
    // One hour in milliseconds, longer than the tests run, so that a timed refresh doesn't add
    // reads of its own. acilisVeAkis counts the reads to prove that a change row caused one.
    MasalarSayfasi::yenilemeAraligiAyarla(3600 * 1000);
  }
  // Qt Test runs init and cleanup around every test function and every data row. The tests that
  // expect a first call to bring the count to 1 rely on starting with an empty call log.
  void init() { ortam_.hazirla(); }
  void cleanup() {
    // The page goes first, while the environment it talks to is still up. Dialogs and other
    // windows left open are then marked for deletion, and sending the deferred deletes by hand
    // removes them now, not at some later turn of the event loop in the next test.
    sayfa_.reset();
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // The panel's page: "Yükleniyor…" first, then the plan; a change on the
  // "masa" channel makes it read again.
  void acilisVeAkis() {
    // Built through sayfaGovdesi and not ac, so that the panel's own way of making the page is
    // tested too. w owns the widget and s is the same object under its real type.
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(
        Sayfa::masalar, Isletme(QStringLiteral("F1"), QStringLiteral("Demo")), nullptr));
    auto *s = qobject_cast<MasalarSayfasi *>(w.get());
    QVERIFY(s);
    QCOMPARE(s->objectName(), QStringLiteral("masalarF1"));
    auto *durum = s->findChild<OkumaDurumu *>(QStringLiteral("okumaDurumu"));
    // Read before the event loop has run, so no answer can have replaced the text yet.
    QCOMPARE(durum->metin(), QStringLiteral("Yükleniyor…"));
    w->show();
    QTRY_VERIFY(s->yuklendi());
    QVERIFY(durum->isHidden());
    // The late tables come from a call of their own and may arrive after the plan, hence the wait.
    // The key is the table's id and the second value its minutes.
    QTRY_COMPARE(s->gecikenler_.value(2).second, 14);
    QVERIFY(s->nabiz_->isActive());  // a late table blinks, in two steps
    QTRY_COMPARE(s->girdi().nabiz, 0.0);
    QTRY_COMPARE(s->girdi().nabiz, 1.0);
    // A hidden page blinks nothing, and stops bright; shown again it blinks.
    QTRY_COMPARE(s->girdi().nabiz, 0.0);
    // Hidden in the dim step, at 0.0, so the 1.0 checked below must come from the hiding and not
    // from where the pulse happened to be.
    w->hide();
    QVERIFY(!s->nabiz_->isActive());
    QCOMPARE(s->girdi().nabiz, 1.0);
    w->show();
    QVERIFY(s->nabiz_->isActive());
    QCOMPARE(s->findChild<QPushButton *>(QStringLiteral("bugun"))->text(),
             QStringLiteral("Bugün: 3 hesap · 1250,50 TL · 2 rezervasyon ›"));
    QVERIFY(ortam_.kanallarKatildi());
    // Counted after the channels have joined and before the row is added, so a higher count means
    // a read that followed the change.
    const std::size_t n = ortam_.cagrilar(QStringLiteral("masa_plani_oku")).size();
    ortam_.arka().gercekZamanliEkle(Json{{"tablo", "firma_degisiklikleri"},
                                         {"tur", "INSERT"},
                                         {"kayit", {{"firma_kod", "F1"}, {"kanal", "masa"}}}});
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("masa_plani_oku")).size() > n);
    // With no table late the pulse stops: nothing is drawn while nothing changes.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "masa_gecikenler"}, {"cevap", Json::array()}});
    // The new reply alone changes nothing on the page; this second row is what makes it ask again
    // and learn that no table is late.
    ortam_.arka().gercekZamanliEkle(Json{{"tablo", "firma_degisiklikleri"},
                                         {"tur", "INSERT"},
                                         {"kayit", {{"firma_kod", "F1"}, {"kanal", "masa"}}}});
    QTRY_VERIFY(!s->nabiz_->isActive());
  }

  // Snapping to 10 cm, halves away from zero, and the Shift lock to the
  // drawing start's row or column.
  void yakalaVeKilit_data() {
    // Qt Test pairs this with yakalaVeKilit by name and runs that once per row. The column names
    // and types must match the QFETCH lines there.
    QTest::addColumn<QPointF>("dunya");
    QTest::addColumn<bool>("baslangicVar");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("sonuc");
    QTest::newRow("yakala") << QPointF(14.9, 25) << false << false << QPointF(10, 30);
    QTest::newRow("eksi yarım") << QPointF(-15, 5) << false << false << QPointF(-20, 10);
    QTest::newRow("shift başlangıçsız") << QPointF(163, 121) << false << true << QPointF(160, 120);
    QTest::newRow("yatay") << QPointF(160, 120) << true << true << QPointF(160, 100);
    QTest::newRow("dikey") << QPointF(120, 160) << true << true << QPointF(100, 160);
    QTest::newRow("eşit: dikey") << QPointF(130, 130) << true << true << QPointF(100, 130);
  }
  void yakalaVeKilit() {
    QFETCH(QPointF, dunya);
    QFETCH(bool, baslangicVar);
    QFETCH(bool, shift);
    QFETCH(QPointF, sonuc);
    auto *s = ac();
    QVERIFY(s);
    // Set directly in place of a first click, so the row tests the lock alone. From 100, 100 the
    // point 160, 120 is 60 away across and 20 down, so it stays in the row and gives 160, 100.
    // With equal distances, as at 130, 130, the column wins and gives 100, 130.
    if (baslangicVar) s->baslangic_ = QPointF(100, 100);
    const QPointF p = s->dunya(ekran(s, dunya.x(), dunya.y()), shift);
    QVERIFY2(std::abs(p.x() - sonuc.x()) < 1e-6 && std::abs(p.y() - sonuc.y()) < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
  }

  // Tables before drawings before objects; a chair's reach of 40 cm.
  void vurusSirasi_data() {
    QTest::addColumn<QPointF>("dunya");
    QTest::addColumn<QString>("beklenen");
    // This point meets all three: it is in table 4's chair margin, 7.5 cm from the line, and over
    // the bar. Table 4's centre is at y 875, its edge 50 cm below at 925 and its margin ends at
    // 965.
    QTest::newRow("masa nesnenin üstünde") << QPointF(1440, 930) << "masa 4";
    QTest::newRow("çizim nesnenin üstünde") << QPointF(1560, 937.5) << "cizim 9";
    QTest::newRow("nesne") << QPointF(1560, 1000) << "nesne 5";
    // Table 1 is 100 cm wide, so from its centre at 1000 the reach is 50 + 40 = 90 cm: 1085 still
    // hits, 1095 misses.
    QTest::newRow("sandalye payı") << QPointF(1085, 625) << "masa 1";
    QTest::newRow("payın dışı") << QPointF(1095, 625) << "";
  }
  void vurusSirasi() {
    QFETCH(QPointF, dunya);
    QFETCH(QString, beklenen);
    auto *s = ac(false);
    QVERIFY(s);
    // vur takes centimetres, so no screen point is needed, and the page isn't in edit mode here.
    // It gives nothing on a miss, which the next line turns into the empty string of the last row.
    const auto v = s->vur(dunya);
    QCOMPARE(v ? v->tur + QLatin1Char(' ') + QString::number(v->id) : QString(), beklenen);
  }

  // A table's corner handle stops at 600 and at 30 cm and writes the size;
  // the area's corner moves in half metres between 3 and 200 m.
  void tutamaklar() {
    auto *s = ac();
    QVERIFY(s);
    tikla(s, ekran(s, 1000, 625));
    QCOMPARE(s->secim_->id, 1);
    // The table has to be selected first. Its corner lies half of 100 cm from the centre both
    // ways, so at 1050, 675.
    gonder(s->gorunum(), QEvent::MouseButtonPress, ekran(s, 1050, 675), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(s->tutamak_ && s->tutamak_->kenar == QLatin1String("xy"));
    gonder(s->gorunum(), QEvent::MouseMove, ekran(s, 3000, 3000), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(s->tutamak_->w, 600.0);
    QCOMPARE(s->tutamak_->h, 600.0);
    // The pointer is now far past the centre on the other side. That must count as too small and
    // give 30; taking the plain distance from the centre would give 600 again.
    gonder(s->gorunum(), QEvent::MouseMove, ekran(s, 0, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(s->tutamak_->w, 30.0);
    gonder(s->gorunum(), QEvent::MouseButtonRelease, ekran(s, 0, 0), Qt::LeftButton, Qt::NoButton);
    QTRY_VERIFY(!son("masa_gorunumu_kaydet").is_null());
    QCOMPARE(son("masa_gorunumu_kaydet")["gen"], Json(30));
    // The undo entry carries the name of the procedure that will restore the old size.
    QCOMPARE(s->geri_.last().ad, QStringLiteral("masa_gorunumu_kaydet"));

    // Pointer in centimetres, then the width and height expected in metres. 1230 is 12.3 m and
    // goes to 12.5, 860 is 8.6 m and goes to 8.5; 220 by 140 is raised to 3 by 3, and 90000 is cut
    // to 200.
    const QList<std::tuple<QPointF, double, double>> koseler{
        {QPointF(1230, 860), 12.5, 8.5}, {QPointF(220, 140), 3, 3}, {QPointF(90000, 90000), 200, 200}};
    for (const auto &[nokta, gen, yuk] : koseler) {
      QTest::keyClick(s->gorunum(), Qt::Key_Escape);
      // The corner is asked for anew in each round, since a write and its reply can change the
      // area's size.
      gonder(s->gorunum(), QEvent::MouseButtonPress, ekran(s, s->w(), s->h()), Qt::LeftButton,
             Qt::LeftButton);
      QVERIFY(s->tutamak_ && s->tutamak_->tip == QLatin1String("alan"));
      gonder(s->gorunum(), QEvent::MouseMove, ekran(s, nokta.x(), nokta.y()), Qt::NoButton, Qt::LeftButton);
      QCOMPARE(s->tutamak_->gen, gen);
      QCOMPARE(s->tutamak_->yuk, yuk);
      gonder(s->gorunum(), QEvent::MouseButtonRelease, ekran(s, nokta.x(), nokta.y()), Qt::LeftButton,
             Qt::NoButton);
      // Waits for this round's value. A wait for any call would pass at once from the second round
      // on, with the body of the round before.
      QTRY_COMPARE(son("masa_alan_boyutu")["gen"], Json(gen));
    }
  }

  // The wheel zooms between 0.3 and 8 around the pointer; the percent key
  // goes back to 1 and the origin.
  void yakinlastirma() {
    auto *s = ac(false);
    QVERIFY(s);
    const QPointF imlec(300, 200);
    // 120 is one notch of a common wheel. The pointer stays at one spot, which is what lets the
    // test compare the place under it.
    auto teker = [&](int dy) {
      QWheelEvent e(imlec, s->gorunum()->mapToGlobal(imlec), QPoint(), QPoint(0, dy), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(s->gorunum(), &e);
    };
    // Uses the raw place, since dunya snaps to 10 cm and would hide a small drift under the
    // pointer.
    const QPointF altindaki = s->hamDunya(imlec);
    teker(120);
    QVERIFY(std::abs(s->zoom_ - 1.12) < 1e-9);
    const QPointF sonra = s->hamDunya(imlec);
    QVERIFY(std::abs(sonra.x() - altindaki.x()) < 1e-6 && std::abs(sonra.y() - altindaki.y()) < 1e-6);
    // One notch multiplies by 1.12, so 8 is passed after 18 more; the 40 here and the 80 downwards
    // go well beyond the limits to show that the zoom stops exactly on them.
    for (int k = 0; k < 40; ++k) teker(120);
    QCOMPARE(s->zoom_, 8.0);
    for (int k = 0; k < 80; ++k) teker(-120);
    QCOMPARE(s->zoom_, 0.3);
    arac(s, QStringLiteral("yuzde"))->click();
    QCOMPARE(s->zoom_, 1.0);
    QCOMPARE(s->panX_, 0.0);
  }

  // "↻ Döndür" writes the angle cut to a whole number plus 90, within 0 to 359.
  void dondurme_data() {
    QTest::addColumn<qint64>("masa");
    QTest::addColumn<QPointF>("yer");
    QTest::addColumn<int>("aci");
    // 270 + 90 is 360 and comes round to 0. In the next row 45.5 is first cut to 45 and then gives
    // 135, not 135.5.
    QTest::newRow("270 → 0") << qint64(2) << QPointF(500, 312.5) << 0;
    QTest::newRow("45.5 → 135") << qint64(3) << QPointF(840, 175) << 135;
  }
  void dondurme() {
    QFETCH(qint64, masa);
    QFETCH(QPointF, yer);
    QFETCH(int, aci);
    auto *s = ac();
    QVERIFY(s);
    tikla(s, ekran(s, yer.x(), yer.y()));
    QCOMPARE(s->secim_->id, masa);
    QToolButton *d = nullptr;
    // The button is looked up again until it exists, because it belongs to the selection and may
    // come a moment after the click.
    QTRY_VERIFY((d = arac(s, QStringLiteral("dondur"))) != nullptr);
    d->click();
    QTRY_VERIFY(!son("masa_gorunumu_kaydet").is_null());
    QCOMPARE(son("masa_gorunumu_kaydet")["aci"], Json(aci));
    QCOMPARE(son("masa_gorunumu_kaydet")["masa"], Json(masa));
  }

  // A table dragged past the edge is written at 0 %; Ctrl+Z moves it back at
  // once and writes the old place.
  void tasiVeGeriAl() {
    auto *s = ac();
    QVERIFY(s);
    // -300 of 2000 cm would be -15 %, so x is held at 0. The pointer stays at 312.5 of 1250 cm, so
    // y remains 25 %.
    surukle(s, ekran(s, 500, 312.5), ekran(s, -300, 312.5));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("masa_tasi")).size(), std::size_t(1));
    QCOMPARE(son("masa_tasi")["x"], Json(0.0));
    QCOMPARE(son("masa_tasi")["y"], Json(25.0));
    QCOMPARE(masaX(s, 2), 0.0);
    QTest::keyClick(s->gorunum(), Qt::Key_Z, Qt::ControlModifier);
    // A plain QCOMPARE on purpose: a waiting one could run the event loop and let the answer in,
    // and the test would no longer show that the page moves the table by itself.
    QCOMPARE(masaX(s, 2), 25.0);  // before the backend answers
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("masa_tasi")).size(), std::size_t(2));
    QCOMPARE(son("masa_tasi")["x"], Json(25.0));
    // The undo's own write must not leave an entry, or Ctrl+Z would swing between two places.
    QVERIFY(s->geri_.isEmpty());
  }

  // An undone move whose call fails says why.
  void basarisizGeriAlinanTasima() {
    auto *s = ac();
    QVERIFY(s);
    surukle(s, ekran(s, 500, 312.5), ekran(s, 800, 312.5));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("masa_tasi")).size(), std::size_t(1));
    // Set after the first move has been counted, so that the failure meets the undo's call and not
    // the drag's.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "masa_tasi"}, {"adet", 1}, {"hata", {{"message", "Masa taşınamadı"}}}});
    QTest::keyClick(s->gorunum(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(s->hata(), QStringLiteral("Masa taşınamadı"));
    auto *hata = s->findChild<QLabel *>(QStringLiteral("hata"));
    QVERIFY(hata->isVisible());
    QCOMPARE(hata->text(), QStringLiteral("Masa taşınamadı"));
  }

  // Placing a plastic table writes the table, then its look; one undo
  // deletes it.
  void plastikMasa() {
    auto *s = ac();
    QVERIFY(s);
    QTest::keyClick(s->gorunum(), Qt::Key_M);
    QCOMPARE(s->arac_, QStringLiteral("masa"));
    arac(s, QStringLiteral("yeniGorunum_plastik"))->click();
    // The page learns the new table's id from this reply. The look can't be written without it,
    // which is why the two calls come in this order.
    Json yeni = plan();
    yeni["masalar"].push_back(Json{{"id", 50}, {"ad", "5"}, {"alan", "Salon"}, {"x", 75}, {"y", 24}});
    sonrakiCevap("masa_plan_kaydet", yeni);
    tikla(s, ekran(s, 1500, 300));
    // The look is the second write, so once it has arrived the table's own call is in the log as
    // well.
    QTRY_VERIFY(!son("masa_gorunumu_kaydet").is_null());
    const Json masa = son("masa_plan_kaydet");
    QCOMPARE(masa["ad"], Json("5"));
    // A null id asks for a new table. Its name is the next number after 1 to 4, and 1500 of 2000
    // cm gives the 75.
    QVERIFY(masa["masa"].is_null());
    QCOMPARE(masa["x"], Json(75.0));
    JSON_ESIT(
        son("masa_gorunumu_kaydet"),
        j(R"({"f": "F1", "masa": 50, "gen": null, "yuk": null, "aci": 0, "gorunum": "plastik", "renk": null})"));
    // Two writes but one entry, so a single Ctrl+Z takes back the whole placing.
    QCOMPARE(s->geri_.size(), 1);
    QTest::keyClick(s->gorunum(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!son("masa_sil").is_null());
    QCOMPARE(son("masa_sil")["masa"], Json(50));
  }

  // A wall run: each click after the first adds a segment from the last
  // point; Esc ends the run.
  void duvarCizgisi() {
    auto *s = ac();
    QVERIFY(s);
    QTest::keyClick(s->gorunum(), Qt::Key_L);
    QVERIFY(s->cizimAraclari_);
    QCOMPARE(s->arac_, QStringLiteral("cizgi"));
    // Sets the start without a call, so the second click brings the count to 1.
    tikla(s, ekran(s, 100, 100));
    tikla(s, ekran(s, 500, 100));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("masa_cizim_kaydet")).size(), std::size_t(1));
    tikla(s, ekran(s, 500, 500));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("masa_cizim_kaydet")).size(), std::size_t(2));
    // The second segment starts where the first ended, at 500, 100: 25 % of 2000 and 8 % of 1250.
    // The y of 500 at its end is 40 %.
    JSON_ESIT(son("masa_cizim_kaydet")["geo"], j(R"({"x1": 25.0, "y1": 8.0, "x2": 25.0, "y2": 40.0})"));
    QCOMPARE(son("masa_cizim_kaydet")["tur"], Json("cizgi"));
    QVERIFY(s->baslangic_);
    QVERIFY(s->gorunum()
                ->findChild<QLabel *>(QStringLiteral("durumMetni"))
                ->text()
                .contains(QStringLiteral("Shift: dik")));
    QTest::keyClick(s->gorunum(), Qt::Key_Escape);
    QVERIFY(!s->baslangic_);
  }

  // Add an area (name trimmed, shown at once), rename it, delete it.
  void alanlar() {
    auto *s = ac();
    QVERIFY(s);
    Json p1 = plan();
    p1["alanlar"].push_back("Teras");
    sonrakiCevap("masa_alan_kaydet", p1);
    // Prepares the answer to the name dialog. It has to be in place before the click that opens
    // it, and its result is kept in a variable until yapildi tells that the dialog was answered.
    auto yaz = [](const char *metin) {
      return diyalogda(QStringLiteral("yaziSor"), [metin](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("metin"))->setText(QString::fromUtf8(metin));
        d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
      });
    };
    {
      const auto soru = yaz(" Teras ");
      s->findChild<QPushButton *>(QStringLiteral("alanEkle"))->click();
      QTRY_VERIFY(soru->yapildi());
    }
    QTRY_COMPARE(s->aktifAlan(), QStringLiteral("Teras"));
    JSON_ESIT(son("masa_alan_kaydet"), j(R"({"f": "F1", "ad": "Teras", "eski": null, "tur": null})"));
    // This plan holds Teras 2 and no Teras, so the page must follow the new name to stay on the
    // renamed area.
    Json p2 = plan();
    p2["alanlar"].push_back("Teras 2");
    sonrakiCevap("masa_alan_kaydet", p2);
    {
      const auto soru = yaz("Teras 2");
      s->findChild<QPushButton *>(QStringLiteral("alanAdi"))->click();
      QTRY_VERIFY(soru->yapildi());
    }
    QTRY_COMPARE(s->aktifAlan(), QStringLiteral("Teras 2"));
    QCOMPARE(son("masa_alan_kaydet")["eski"], Json("Teras"));
    QPushButton *sil = nullptr;
    QTRY_VERIFY((sil = s->findChild<QPushButton *>(QStringLiteral("alanSil"))) != nullptr);
    sil->click();
    QTRY_VERIFY(!son("masa_alan_sil").is_null());
    QCOMPARE(son("masa_alan_sil")["ad"], Json("Teras 2"));
    // The reply to the delete is the default plan, which has no Teras 2, so the page has to leave
    // it for an area that exists.
    QTRY_COMPARE(s->aktifAlan(), QStringLiteral("Salon"));
    QVERIFY(!s->findChild<QPushButton *>(QStringLiteral("alanSil")));  // the hall holds tables
  }

  // Choosing another area: its tab takes the brand's colours over 200 ms,
  // then the role's own again; the old tab goes back to the quiet ones.
  void sekmeRengi() {
    auto *s = ac();
    QVERIFY(s);
    // Searches the tabs at each use, so no pointer is kept across a wait in which the tabs could
    // be built again. Gives nullptr for an unknown area.
    auto dugme = [s](const QString &alan) -> QPushButton * {
      for (auto *sekme : s->findChildren<QFrame *>(QStringLiteral("sekme")))
        if (sekme->property("alan").toString() == alan)
          return sekme->findChild<QPushButton *>(QStringLiteral("sekmeDugmesi"));
      return nullptr;
    };
    QVERIFY(dugme(QStringLiteral("Bahçe")));
    QCOMPARE(dugme(QStringLiteral("Salon"))->styleSheet(), QStringLiteral("font-weight:600;"));
    dugme(QStringLiteral("Bahçe"))->click();
    QTRY_COMPARE(s->aktifAlan(), QStringLiteral("Bahçe"));
    QPushButton *bahce = dugme(QStringLiteral("Bahçe"));
    QCOMPARE(ogeler::rolu(bahce), QStringLiteral("birincil"));
    // Checked right after the switch, while the colours are still changing. A background in the
    // style sheet marks that phase; at rest it holds the font weight alone and the colours come
    // from the role.
    QVERIFY2(bahce->styleSheet().contains(QStringLiteral("background:")), qPrintable(bahce->styleSheet()));
    QVERIFY(dugme(QStringLiteral("Salon"))->styleSheet().contains(QStringLiteral("background:")));
    QTRY_COMPARE(dugme(QStringLiteral("Bahçe"))->styleSheet(), QStringLiteral("font-weight:600;"));
    QTRY_COMPARE(dugme(QStringLiteral("Salon"))->styleSheet(), QStringLiteral("font-weight:600;"));
    QCOMPARE(ogeler::rolu(dugme(QStringLiteral("Salon"))), QStringLiteral("sessiz"));
  }

  // A typed size and a floor choice are written for the area on show.
  void boyutVeZemin() {
    auto *s = ac();
    QVERIFY(s);
    auto *b = s->findChild<masalar::AlanBoyutu *>();
    QVERIFY(b);
    // Typed with a decimal comma and written as the number 12.5. The height isn't touched, so the
    // plan's 12.5 goes along with it.
    b->genAlani()->setText(QStringLiteral("12,5"));
    QTest::keyClick(b->genAlani(), Qt::Key_Return);
    QTRY_VERIFY(!son("masa_alan_boyutu").is_null());
    JSON_ESIT(son("masa_alan_boyutu"), j(R"({"f": "F1", "ad": "Salon", "gen": 12.5, "yuk": 12.5})"));
    auto *z = s->findChild<QComboBox *>(QStringLiteral("zemin"));
    QCOMPARE(z->currentData().toString(), QStringLiteral("ahsap"));
    // Sends the signal itself, because Qt emits activated for a user's choice and not when code
    // sets the index.
    z->activated(z->findData(QStringLiteral("koyu")));
    QTRY_VERIFY(!son("masa_alan_zemini").is_null());
    QCOMPARE(son("masa_alan_zemini")["zemin"], Json("koyu"));
  }

  // Delete on a drawing removes it; Ctrl+Z creates it again under a new id.
  // Delete on a table does nothing.
  void cizimSilGeriAl() {
    auto *s = ac();
    QVERIFY(s);
    // Selects table 1 and presses Delete before the real case. The single undo entry found further
    // down shows that this left none behind.
    tikla(s, ekran(s, 1000, 625));
    QTest::keyClick(s->gorunum(), Qt::Key_Delete);
    // The point lies on the line and over the bar too, so it selects the drawing by the hit order.
    tikla(s, ekran(s, 1560, 937.5));
    QCOMPARE(s->secim_->tur, QStringLiteral("cizim"));
    Json p = plan();
    p["cizimler"] = Json::array();
    sonrakiCevap("masa_cizim_sil", p);
    QTest::keyClick(s->gorunum(), Qt::Key_Delete);
    QTRY_COMPARE(s->geri_.size(), 1);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("masa_cizim_sil")).size(), std::size_t(1));
    QCOMPARE(son("masa_cizim_sil")["id"], Json(9));
    QTest::keyClick(s->gorunum(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!son("masa_cizim_kaydet").is_null());
    // The null id makes this a new drawing; the points are the deleted one's, still in per cent.
    JSON_ESIT(son("masa_cizim_kaydet"), j(R"({"f": "F1", "id": null, "alan": "Salon", "tur": "cizgi",
        "geo": {"x1": 70, "y1": 75, "x2": 80, "y2": 75}, "metin": null})"));
  }

  // The register's "Masalar" tab: the page embedded, no editing and no QR;
  // a tap on a table with a bill hands it to "Kasa".
  void kasaSekmesi() {
    std::unique_ptr<RestoranKasa> k(ozet_sayfasi::restoranKasasi(
        QStringLiteral("F1"), QStringLiteral("Demo"), [] {}, nullptr));
    k->resize(1300, 900);
    k->show();
    QPushButton *masalarDugmesi = nullptr;
    // The buttons carry their text in a child label, so they are found by that label and not by
    // their own text.
    for (auto *b : k->findChildren<QPushButton *>())
      if (auto *e = b->findChild<KisaltanEtiket *>(QStringLiteral("etiket"));
          e && e->text() == QStringLiteral("Masalar"))
        masalarDugmesi = b;
    QVERIFY(masalarDugmesi);
    masalarDugmesi->click();
    for (auto *m : k->findChildren<QMenu *>()) m->close();
    MasalarSayfasi *s = nullptr;
    QTRY_VERIFY((s = k->findChild<MasalarSayfasi *>()) != nullptr && s->yuklendi() && s->isVisible());
    // Same wait as in ac: the tap below is worked out from the page's scale, which must fit the
    // view's width by then.
    QTRY_COMPARE(s->genislik_, double(s->gorunum()->width()));
    QVERIFY(!s->findChild<QPushButton *>(QStringLiteral("duzenle")));
    QVERIFY(!s->findChild<QPushButton *>(QStringLiteral("qr")));
    // Table 1 is the one with a bill, of 100, in the plan.
    tikla(s, ekran(s, 1000, 625));
    QCOMPARE(k->sekme(), QStringLiteral("acik"));
  }
};

// Makes a main with a QApplication that runs the private slots above. The moc file has to be
// included after it because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TstMasalar)
#include "tst_masalar.moc"

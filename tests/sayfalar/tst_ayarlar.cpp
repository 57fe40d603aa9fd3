// The settings page against the stand-in: search with Turkish folding, tabs
// whose boxes are made once, the jump to a box with its highlight, and the
// box requests of other pages.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "merkez/merkez_odemeler.h"
#include "ortak/ekip/mudurler.h"
#include "ortak/ekip/vardiya_mudurleri.h"
#include "oturumlu_ortam.h"
#include "sayfalar/ayarlar.h"
#include "veri/cihaz_yetkisi.h"

using destek::j;

namespace {

// Builds the backend script for one page. The fixed answers are the same in each test; only the
// two that the tests vary are added afterwards: the api channel flag and the headquarters
// restriction, an empty object by default, which the tests treat as a business of its own.
Json senaryo(bool api, const Json &kisit = Json::object()) {
  Json s = j(R"({"rpc": {
    "isletme_profilim": {"cevap": {"kurye": true, "profil": "restoran"}},
    "bolumlerim": {"cevap": []},
    "baglantilarim": {"cevap": []},
    "e_belge_ayari": {"cevap": {"durum": "kurulmadi"}},
    "firma_engelledikleri": {"cevap": []}
  }})");
  // Each level needs the double braces: the inner pair makes a key with its value, the outer one
  // an object, so api = true gives {"cevap": {"kanallar": {"api": true}}}. With single braces the
  // JSON library would build a two-element array instead.
  s["rpc"]["kanallarim"] = {{"cevap", {{"kanallar", {{"api", api}}}}}};
  s["rpc"]["merkez_kisitim"] = {{"cevap", kisit}};
  return s;
}

// Keeps the order of the hits, so comparing the titles checks the ranking as well as the
// selection.
QStringList basliklar(const QList<ayarlar::AramaGirdisi> &l) {
  QStringList s;
  for (const auto &g : l) s << g.baslik;
  return s;
}

}  // namespace

// One backend environment serves all tests, while each test builds its own page. The anchor
// request and the device authority are global and outlive a page, so they are put back in cleanup;
// otherwise one test would steer the next one's page.
class TstAyarlar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Declared after ortam_, so it is destroyed first and a page left over at the end never outlives
  // the environment it reads from.
  std::unique_ptr<AyarlarSayfasi> sayfa_;

  // Loads the script before the page exists, because the page's first reads must already find
  // their answers. The returned pointer stays owned by sayfa_ and is dead after cleanup. Tests
  // that need a restriction build their page themselves, since this helper passes none.
  AyarlarSayfasi *ac(bool api) {
    ortam_.arka().senaryoYukle(senaryo(api));
    sayfa_ =
        std::make_unique<AyarlarSayfasi>(Isletme(QStringLiteral("F1"), QStringLiteral("Deneme Lokanta")));
    // A width of 1000 is above the 768 limit, so the tab buttons start as a column; darSekmeSatiri
    // narrows the page itself.
    sayfa_->resize(1000, 600);
    sayfa_->show();
    return sayfa_.get();
  }

 private Q_SLOTS:
  // Shortens the highlight to 300 ms and the scrolling to 30 ms for the whole run. The highlight
  // still has to last long enough for the checks made directly after a jump, and konumaGit waits
  // for it to end.
  void initTestCase() {
    ortam_.kur(senaryo(false));
    ayarlar::vurguSuresiAyarla(std::chrono::milliseconds(300));
    ayarlar::kaydirmaSuresiAyarla(std::chrono::milliseconds(30));
  }
  // The page goes first, because a live page reacts to a change of the anchor. The emptied anchor
  // keeps a leftover request from being taken by the next page when it is shown.
  void cleanup() {
    sayfa_.reset();
    ayarlar::ayarCapasi().ayarla(QString());
    cihaz_yetkisi::cihazYetkisi().temizle();
  }

  void sade_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    // In Unicode, İ lowercases to i followed by a combining dot. The plain "istanbul" expected
    // here means that the dot has to be dropped as well.
    QTest::newRow("noktali buyuk I") << "İSTANBUL"
                                     << "istanbul";
    QTest::newRow("noktasiz buyuk I") << "IŞIK"
                                      << "isik";
    QTest::newRow("noktasiz kucuk") << "apı"
                                    << "api";
    QTest::newRow("sapkali") << "Şikâyet Dükkân"
                             << "sikayet dukkan";
    QTest::newRow("cg ou") << "Çağrı Ödü"
                           << "cagri odu";
    // Only letters are folded; spaces and punctuation pass through, so "ve API!" keeps its
    // exclamation mark.
    QTest::newRow("noktalama kalir") << "Bağlantılar ve API!"
                                     << "baglantilar ve api!";
    QTest::newRow("e aksanli") << "Café"
                               << "cafe";
  }
  void sade() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(ayarlar::_sade(girdi), beklenen);
  }

  // Some entries of the search lead to a box with another name. A name without an alias, such as
  // "tema", comes back unchanged, so the function can be applied to any name.
  void takmaAdlar() {
    QCOMPARE(ayarlar::_takmaAd(QStringLiteral("calisma-alani")), QStringLiteral("calisma-alani-kutusu"));
    QCOMPARE(ayarlar::_takmaAd(QStringLiteral("guvenlik-cihazlari")), QStringLiteral("cihazlarim"));
    QCOMPARE(ayarlar::_takmaAd(QStringLiteral("tema")), QStringLiteral("tema"));
  }

  void arama_data() {
    QTest::addColumn<bool>("api");
    QTest::addColumn<QString>("sorgu");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("API kapali") << false << "API" << QStringList{"Bağlantılar"};
    QTest::newRow("apı kapali") << false << "apı" << QStringList{"Bağlantılar"};
    // The same query gives one more hit once the api flag is on: the keys entry is only offered
    // when the business has that channel.
    QTest::newRow("API acik") << true << "API" << QStringList{"Bağlantılar", "API anahtarları"};
    // Covers two things at once: the spaces around the query are ignored, and the undotted ı finds
    // "API".
    QTest::newRow("apı acik") << true << "  apı " << QStringList{"Bağlantılar", "API anahtarları"};
    QTest::newRow("guvenlik") << false << "guvenlik"
                              << QStringList{"Cihazlarım", "Vardiyadaki müdürler ve Müdürler",
                                             "Güvenlik cihazları ve acil uyarı",
                                             "Engellenenler ve cezalılar"};
    QTest::newRow("konum") << false << "konum" << QStringList{"Konum ve sınırlar"};
    // The hits keep the order of the table and are not sorted by how well they match: the entry
    // titled "Tema" comes second although its title is the query itself.
    QTest::newRow("tema tablo sirasi") << false << "TEMA" << QStringList{"Firma bilgileri ve profil", "Tema"};
    QTest::newRow("bos") << false << "   " << QStringList{};
  }
  void arama() {
    QFETCH(bool, api);
    QFETCH(QString, sorgu);
    QFETCH(QStringList, beklenen);
    auto *s = ac(api);
    // The flag comes with an answer of the backend, so it has to have the expected value before
    // searching; a search made too early could miss the keys entry.
    QTRY_COMPARE(s->apiKanali(), api);
    QVERIFY(!s->sonucListesi()->isVisible());
    s->araKutusu()->setText(sorgu);
    QCOMPARE(basliklar(s->_bulunan()), beklenen);
    // The list's visibility depends on the query and not on the number of hits: only spaces keep
    // it closed, while a query without hits opens it with a message, as bulunamadi checks.
    QCOMPARE(s->sonucListesi()->isVisible(), !sorgu.trimmed().isEmpty());
    if (!beklenen.isEmpty()) {
      QStringList gorulen;
      // findChildren also returns hidden buttons, so only the visible ones are compared with the
      // hits.
      for (auto *b : s->sonucListesi()->findChildren<QPushButton *>())
        if (b->isVisible()) gorulen << b->findChild<QLabel *>(QStringLiteral("baslik"))->text();
      QCOMPARE(gorulen, beklenen);
    }
  }

  void mudurCihazi_data() {
    QTest::addColumn<bool>("mudur");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("mudur yok") << false << QStringList{"Merkez sistemi", "Konum ve sınırlar"};
    // With a manager on the device the headquarters entry disappears from the search. The location
    // entry stays, since it matches "merkez" too.
    QTest::newRow("mudur var") << true << QStringList{"Konum ve sınırlar"};
  }
  void mudurCihazi() {
    QFETCH(bool, mudur);
    QFETCH(QStringList, beklenen);
    // Set before the page is built, so the page sees the device's authority from its first drawing
    // on.
    cihaz_yetkisi::cihazYetkisi().ayarla(Json{{"mudur", mudur}});
    auto *s = ac(false);
    s->araKutusu()->setText(QStringLiteral("merkez"));
    QCOMPARE(basliklar(s->_bulunan()), beklenen);
    QCOMPARE(s->kutu(QStringLiteral("merkez-sistemi")) != nullptr, !mudur);
    // The boxes of a tab exist only after its first opening. Without this step the lookup below
    // would give null in both rows, and the row without a manager would fail.
    s->_sekmeSec(QStringLiteral("guvenlik"));
    QCOMPARE(s->kutu(QStringLiteral("vardiya-mudurleri")) != nullptr, !mudur);
  }

  // The shift managers box: the device's managers and, for a business of its
  // own, after a gap the managers card and the own daily code card.
  void mudurSutunu_data() {
    QTest::addColumn<Json>("kisit");
    QTest::addColumn<bool>("kendiIsletmesi");
    QTest::newRow("kendi") << Json::object() << true;
    QTest::newRow("merkeze bagli") << j(R"({"bakiye": false})") << false;
  }
  void mudurSutunu() {
    QFETCH(Json, kisit);
    QFETCH(bool, kendiIsletmesi);
    ortam_.arka().senaryoYukle(senaryo(false, kisit));
    sayfa_ = std::make_unique<AyarlarSayfasi>(Isletme(QStringLiteral("F1")));
    sayfa_->show();
    sayfa_->_sekmeSec(QStringLiteral("guvenlik"));
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(sayfa_->kutu(QStringLiteral("vardiya-mudurleri")));
    // The managers card can be there at first and go once the restriction has been read, so its
    // absence is waited for.
    if (!kendiIsletmesi)
      QTRY_VERIFY(!sayfa_->kutu(QStringLiteral("vardiya-mudurleri"))->findChild<Mudurler *>());
    // Looked up again after the waiting, because a box may have been replaced by a new one when
    // the restriction arrived.
    QWidget *k = sayfa_->kutu(QStringLiteral("vardiya-mudurleri"));
    QVERIFY(k->findChild<VardiyaMudurleri *>());
    QCOMPARE(k->findChild<Mudurler *>() != nullptr, kendiIsletmesi);
    QCOMPARE(k->findChild<GunlukKodum *>() != nullptr, kendiIsletmesi);
  }

  // In the settings: manager A chosen, then B while A's profile is delayed;
  // B's code obligation ticked, B's plan saved.
  void mudurAyarYolu() {
    Json s = senaryo(false);
    s["rpc"]["isletme_kullanicilarim"] = {{"cevap", j(R"({"liste": [{"id": 1, "ad": "A", "durum": "aktif"},
                                                                   {"id": 2, "ad": "B", "durum": "aktif"}]})")}};
    // The answer is chosen by the argument: id 1 gets A and id 2 gets B. That lets the test tell
    // whose profile has reached the card.
    s["rpc"]["mudur_profili"] =
        j(R"([{"arguman": {"id": 1}, "cevap": {"id": 1, "ad": "A", "kodZorunlu": false}},
      {"arguman": {"id": 2}, "cevap": {"id": 2, "ad": "B", "kodZorunlu": false, "gunKodu": "777888",
                                      "durum": "aktif", "vardiya": {"cum": {"bas": "12:00", "bit": "20:00"}}}}])");
    // The first entry answers only the call with kod_zorunlu true. The entry without an argument
    // takes the other call, the saving of the plan, and answers null.
    s["rpc"]["mudur_ayarla"] = j(R"([{"arguman": {"kod_zorunlu": true}, "cevap": {"id": 2, "ad": "B",
      "kodZorunlu": true, "gunKodu": "777888", "durum": "aktif"}}, {"cevap": null}])");
    ortam_.arka().senaryoYukle(s);
    sayfa_ = std::make_unique<AyarlarSayfasi>(Isletme(QStringLiteral("F1")));
    sayfa_->resize(1100, 900);
    sayfa_->show();
    sayfa_->_sekmeSec(QStringLiteral("guvenlik"));
    Mudurler *m = nullptr;
    // The card is looked up anew on each try, and the null check before the and-operator guards
    // the access to it. The list of managers must have arrived before the combo box can be used.
    QTRY_VERIFY((m = sayfa_->kutu(QStringLiteral("vardiya-mudurleri"))->findChild<Mudurler *>()) &&
                m->kullanicilar().has_value());
    auto *secim = m->findChild<QComboBox *>(QStringLiteral("mudurSec"));
    // Delays a single request by 1500 ms. The next one is A's profile, so B's answer overtakes it
    // and A's comes in when B is already chosen.
    ortam_.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}});
    secim->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the signal is emitted by hand.
    emit secim->activated(1);
    secim->setCurrentIndex(2);
    emit secim->activated(2);
    QTRY_VERIFY_WITH_TIMEOUT(m->profil().has_value(), 30000);
    // Waits for A's late answer as well. Without this the id would be checked before the late
    // answer had its chance to overwrite B.
    QVERIFY(bekleYanitlar());
    QCoreApplication::sendPostedEvents();
    JSON_ESIT(m->profil()->id, Json(2));
    QLabel *kod = nullptr;
    // A redraw can leave older labels behind, so the visible one is picked. isVisibleTo asks about
    // the state relative to the card and does not need the window itself to be on screen.
    for (auto *l : m->findChildren<QLabel *>(QStringLiteral("kod")))
      if (l->isVisibleTo(m)) kod = l;
    // B's profile already holds the code 777888, but while the code is not obligatory the label
    // says "kapalı" instead of showing it.
    QCOMPARE(kod->text(), QStringLiteral("kapalı"));

    for (auto *c : m->findChildren<QCheckBox *>(QStringLiteral("kodZorunlu")))
      if (c->isVisibleTo(m)) c->click();
    QTRY_COMPARE_WITH_TIMEOUT(m->mesaj(), QStringLiteral("Kod zorunlu: bu müdür her girişte kodunu yazar."),
                              30000);
    QCoreApplication::sendPostedEvents();
    for (auto *l : m->findChildren<QLabel *>(QStringLiteral("kod")))
      if (l->isVisibleTo(m)) kod = l;
    QCOMPARE(kod->text(), QStringLiteral("777888"));

    // The plan is saved untouched. The answer to the tick carried no "vardiya", yet the body
    // checked below still holds 12:00 to 20:00, so that answer must not wipe the plan in the form.
    for (auto *b : m->findChildren<QPushButton *>(QStringLiteral("vardiyaKaydet")))
      if (b->isVisibleTo(m)) b->click();
    QTRY_COMPARE_WITH_TIMEOUT(m->mesaj(), QStringLiteral("Vardiya planı kaydedildi."), 30000);
    const Json ayar = ortam_.cagrilar(QStringLiteral("mudur_ayarla"));
    QCOMPARE(ayar.size(), std::size_t(2));
    // Each call fills only the field it changes and sends null for the other, so ticking the box
    // cannot alter the plan and saving the plan cannot alter the obligation.
    JSON_ESIT(ayar[0]["govde"], j(R"({"f": "F1", "id": 2, "kod_zorunlu": true, "vardiya": null})"));
    JSON_ESIT(
        ayar[1]["govde"],
        j(R"({"f": "F1", "id": 2, "kod_zorunlu": null, "vardiya": {"cum": {"bas": "12:00", "bit": "20:00"}}})"));
    // A null answer keeps the profile.
    JSON_ESIT(Json(m->profil()->kodZorunlu), Json(true));
  }

  void subeBakiyesi_data() {
    QTest::addColumn<Json>("kisit");
    QTest::addColumn<bool>("sube");
    QTest::newRow("kisitsiz") << Json::object() << false;
    QTest::newRow("kisitli") << j(R"({"bakiye": false})") << true;
  }
  // A business restricted by its headquarters sees the branch balance card
  // ("Bakiye", no top-up) in place of the balance box.
  void subeBakiyesi() {
    QFETCH(Json, kisit);
    QFETCH(bool, sube);
    ortam_.arka().senaryoYukle(senaryo(false, kisit));
    sayfa_ = std::make_unique<AyarlarSayfasi>(Isletme(QStringLiteral("F1")));
    sayfa_->show();
    sayfa_->_sekmeSec(QStringLiteral("odeme"));
    QVERIFY(bekleYanitlar());  // the restrictions read, which may replace the box
    QTRY_VERIFY(sayfa_->kutu(QStringLiteral("bakiye")));
    // Waited for, since the balance box may be drawn first and be replaced later. The cast turns
    // the pointer into a bool, so that both sides of the comparison have the same type.
    QTRY_COMPARE(bool(sayfa_->kutu(QStringLiteral("bakiye"))->findChild<SubeBakiyesi *>()), sube);
    if (!sube) return;
    auto *k = sayfa_->kutu(QStringLiteral("bakiye"))->findChild<SubeBakiyesi *>();
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Bakiye"));
    QTRY_VERIFY(k->bakiye().has_value());
  }

  // A query without hits leaves the list open with a message in it. Escape empties the field, and
  // the empty query closes the list.
  void bulunamadi() {
    auto *s = ac(false);
    s->araKutusu()->setText(QStringLiteral("zzz"));
    bool var = false;
    for (auto *l : s->sonucListesi()->findChildren<QLabel *>())
      if (l->isVisible() && l->text() == QStringLiteral("Bulunamadı.")) var = true;
    QVERIFY(var);
    QTest::keyClick(s->araKutusu(), Qt::Key_Escape);
    QVERIFY(s->araKutusu()->text().isEmpty());
    QVERIFY(!s->sonucListesi()->isVisible());
  }

  void konumaGit() {
    auto *s = ac(false);
    s->resize(1000, 300);  // low enough that the business tab has to scroll
    QCOMPARE(s->gecerliSekme(), QStringLiteral("isletme"));
    // Moves away from the tab of the target, so that the jump has to change the tab as well as
    // scroll.
    s->_sekmeSec(QStringLiteral("bilgisayar"));
    s->araKutusu()->setText(QStringLiteral("konum"));
    // The spy must exist before the key press, or a signal sent during the jump would be missed.
    QSignalSpy kaydi(s, &AyarlarSayfasi::kaydirildi);
    QTest::keyClick(s->araKutusu(), Qt::Key_Return);
    QCOMPARE(s->gecerliSekme(), QStringLiteral("isletme"));
    QVERIFY(s->araKutusu()->text().isEmpty());
    QVERIFY(!s->sonucListesi()->isVisible());
    // The entry is "calisma-alani", but the highlight carries the alias, the name of the box. Read
    // right away, before the 300 ms have passed.
    QCOMPARE(s->vurgulanan(), std::optional<QString>(QStringLiteral("calisma-alani-kutusu")));
    QWidget *k = s->kutu(QStringLiteral("calisma-alani-kutusu"));
    QVERIFY(k && k->isVisible());
    QVERIFY(k->graphicsEffect());
    // The scrolling is animated, so the position of the bar means nothing until the page has
    // reported the jump as done.
    QTRY_COMPARE(kaydi.count(), 1);
    QCOMPARE(kaydi.first().first().toString(), QStringLiteral("calisma-alani-kutusu"));
    auto *cubuk = s->icerik()->verticalScrollBar();
    // Scrolled down to the box; the boxes above may still grow as their
    // data arrives, so the box is in view rather than at a fixed offset.
    QVERIFY(cubuk->value() > 0);
    // The position of the box inside the visible part: a box at 700 with the bar at 650 has its
    // top edge at 50. A negative value means it was scrolled past, one beyond the viewport's
    // height that it was not reached.
    const int ustKenar = k->y() - cubuk->value();
    QVERIFY2(ustKenar >= 0 && ustKenar < s->icerik()->viewport()->height(),
             qPrintable(QString::number(ustKenar)));
    // The highlight goes after its time.
    QTRY_VERIFY_WITH_TIMEOUT(!s->vurgulanan().has_value(), 10000);
    QTRY_VERIFY(!k->graphicsEffect());
  }

  // Narrower than 768: the tab buttons form a row above the content that
  // scrolls sideways; wide again: a column of 192 beside it.
  void darSekmeSatiri() {
    auto *s = ac(false);
    auto *satir = s->findChild<QScrollArea *>(QStringLiteral("sekmeKaydirma"));
    QVERIFY(satir);
    QCOMPARE(satir->width(), 192);
    s->resize(500, 600);
    QTRY_VERIFY(satir->width() > 192);
    auto *ilk = s->findChild<QPushButton *>(QStringLiteral("sekme:rehber"));
    auto *son = s->findChild<QPushButton *>(QStringLiteral("sekme:bilgisayar"));
    // In a row the last button lies to the right of the first at the same height; in the column,
    // checked at the end, it lies below it.
    QVERIFY(son->x() > ilk->x());
    QCOMPARE(son->y(), ilk->y());
    // A maximum above zero means that the buttons are wider than the row, so the last ones are
    // reached by scrolling.
    QTRY_VERIFY(satir->horizontalScrollBar()->maximum() > 0);
    QVERIFY(satir->height() < 150);
    s->resize(1000, 600);
    QTRY_COMPARE(satir->width(), 192);
    QVERIFY(son->y() > ilk->y());
  }

  void sonucaTikla() {
    auto *s = ac(false);
    s->araKutusu()->setText(QStringLiteral("alarm kamera"));
    // The result button is named after the entry, while the highlight checked below carries the
    // alias "cihazlarim"; the alias is applied only on the way to the box.
    auto *b = s->sonucListesi()->findChild<QPushButton *>(QStringLiteral("sonuc:guvenlik-cihazlari"));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(s->gecerliSekme(), QStringLiteral("guvenlik"));
    QCOMPARE(s->vurgulanan(), std::optional<QString>(QStringLiteral("cihazlarim")));
    QVERIFY(s->kutu(QStringLiteral("cihazlarim"))->isVisible());
  }

  void sekmelerBirKezKurulur() {
    auto *s = ac(false);
    QVERIFY(s->kutu(QStringLiteral("firma-bilgileri")));
    // A lookup gives null for a box whose tab has not been opened yet and does not build it.
    QVERIFY(!s->kutu(QStringLiteral("tema")));
    QVERIFY(!s->kutu(QStringLiteral("baglantilar")));
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("sekme:bilgisayar")), Qt::LeftButton);
    QWidget *tema = s->kutu(QStringLiteral("tema"));
    QVERIFY(tema && tema->isVisible());
    QVERIFY(!s->kutu(QStringLiteral("firma-bilgileri"))->isVisible());
    s->_sekmeSec(QStringLiteral("isletme"));
    QVERIFY(!tema->isVisible());
    s->_sekmeSec(QStringLiteral("bilgisayar"));
    // The same pointer as before means that coming back shows the existing box with its state and
    // does not make a new one.
    QCOMPARE(s->kutu(QStringLiteral("tema")), tema);
    QCOMPARE(s->acilanSekmeler(), (QSet<QString>{"isletme", "bilgisayar"}));
  }

  void apiKutusuBayraklaGelir() {
    auto *s = ac(true);
    s->_sekmeSec(QStringLiteral("baglantilar"));
    // The tab can open before the flag has been read, so the keys box may join it later.
    QTRY_VERIFY(s->kutu(QStringLiteral("api-anahtarlari")));
    QVERIFY(s->kutu(QStringLiteral("baglantilar")));
  }

  void kutularSekmesinde_data() {
    QTest::addColumn<QString>("capa");
    QTest::addColumn<QString>("sekme");
    QTest::addColumn<QString>("kutu");
    QTest::newRow("profiller") << "isletme-profilleri"
                               << "isletme"
                               << "IsletmeProfilleriKutusu";
    QTest::newRow("konum") << "calisma-alani-kutusu"
                           << "isletme"
                           << "CalismaAlaniKutusu";
    QTest::newRow("bedel") << "kullanim-bedeli"
                           << "isletme"
                           << "KullanimBedelimKutusu";
    QTest::newRow("sorun") << "sorun-bildir"
                           << "isletme"
                           << "SorunBildirKutusu";
    QTest::newRow("api") << "api-anahtarlari"
                         << "baglantilar"
                         << "ApiAnahtarlariKutusu";
    QTest::newRow("devam") << "devam-bildirimi"
                           << "bildirimler"
                           << "DevamBildirimiKutusu";
    QTest::newRow("rehber") << "uygulama-rehberi"
                            << "rehber"
                            << "UygulamaRehberiKutusu";
  }
  // Each box of the business's own settings opens from its tab.
  void kutularSekmesinde() {
    QFETCH(QString, capa);
    QFETCH(QString, sekme);
    QFETCH(QString, kutu);
    // The flag is on for all rows, because the api row would otherwise have no box to find.
    auto *s = ac(true);
    s->_sekmeSec(sekme);
    QTRY_VERIFY(s->kutu(capa));
    QVERIFY(s->kutu(capa)->isVisible());
    QVERIFY(s->kutu(capa)->findChild<QWidget *>(kutu));
  }

  void capaIstegi_data() {
    QTest::addColumn<QString>("istek");
    QTest::addColumn<QString>("sekme");
    QTest::newRow("veri yeri") << "veri-yeri"
                               << "veriler";
    QTest::newRow("takma ad") << "guvenlik-cihazlari"
                              << "guvenlik";
    QTest::newRow("konum") << "calisma-alani"
                           << "isletme";
    QTest::newRow("tabloda yok") << "calisma-alani-kutusu"
                                 << "isletme";
    // An unknown name is taken and emptied like the others, but the page stays on its opening tab.
    QTest::newRow("bilinmeyen") << "yok-boyle"
                                << "isletme";
  }
  void capaIstegi() {
    QFETCH(QString, istek);
    QFETCH(QString, sekme);
    auto *s = ac(false);
    QVERIFY(bekleYanitlar());  // the page's first reads, which may redraw its tabs
    // The page takes the request within this call: the checks below do not wait for anything.
    ayarlar::ayarCapasi().ayarla(istek);
    // Taken once and emptied; a request opens without the highlight.
    QCOMPARE(ayarlar::ayarCapasi().deger(), QString());
    QCOMPARE(s->gecerliSekme(), sekme);
    QVERIFY(!s->vurgulanan().has_value());
  }

  void acilistaBekleyenIstek() {
    ortam_.arka().senaryoYukle(senaryo(false));
    ayarlar::ayarCapasi().ayarla(QStringLiteral("tema"));
    sayfa_ = std::make_unique<AyarlarSayfasi>(Isletme(QStringLiteral("F1")));
    // Building the page does not take the waiting request yet; that happens once it is shown, so a
    // page that is built but never shown leaves the request in place.
    QCOMPARE(sayfa_->gecerliSekme(), QStringLiteral("isletme"));
    sayfa_->show();
    QTRY_COMPARE(sayfa_->gecerliSekme(), QStringLiteral("bilgisayar"));
    QCOMPARE(ayarlar::ayarCapasi().deger(), QString());
  }

  // The link belongs to the security tab only. Unlike a request from another page, its jump sets
  // the highlight.
  void guvenlikSatiri() {
    auto *s = ac(false);
    auto *bag = s->findChild<QPushButton *>(QStringLiteral("profilBaglantisi"));
    QVERIFY(!bag->isVisible());
    s->_sekmeSec(QStringLiteral("guvenlik"));
    QVERIFY(bag->isVisible());
    QTest::mouseClick(bag, Qt::LeftButton);
    QCOMPARE(s->gecerliSekme(), QStringLiteral("isletme"));
    QCOMPARE(s->vurgulanan(), std::optional<QString>(QStringLiteral("firma-bilgileri")));
  }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"

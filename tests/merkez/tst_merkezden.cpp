// Messages between the headquarters and a branch against the stand-in. The
// branch's page and strip: the unread count drops right after "Okudum", a
// campaign joined, staff asked for; the strip's reads (at start, on each
// answer, on its timer) and its hidden cases. The headquarters' side: the
// announcement form's send rule, read and joining counts, "sil" for the
// owner only; the hiring requests decided with a note kept across answers.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <chrono>

#include "merkez/merkez_isleri.h"
#include "merkez/merkezden.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "veri/merkez.h"

using destek::j;
using destek::yazi;
using namespace std::chrono_literals;

namespace {

Json merkezdenSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-sube", "email": "sube@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkezden_gelenler": [
        {"arguman": {"f": "YOK"}, "cevap": {"liste": []}},
        {"cevap": {"merkezAd": "Zincir", "okunmamis": "2", "liste": [
          {"id": 1, "tur": "duyuru", "baslik": "Sayım", "metin": "Cumartesi sayım var.", "yazan": "Patron", "zaman": 1700000000000, "okundu": 0},
          {"id": 2, "tur": "kampanya", "baslik": "Bayram", "metin": "%15", "baslangic": "2026-01-05", "bitis": "2026-01-07", "okundu": null},
          {"id": 3, "tur": "karar", "baslik": "Saatler", "okundu": 1700000000000}, "bozuk"]}}],
      "merkez_duyuru_yanitla": [
        {"arguman": {"id": 1}, "cevap": {"merkezAd": "Zincir", "okunmamis": 1, "liste": [
          {"id": 1, "tur": "duyuru", "baslik": "Sayım", "okundu": 1700000001000}]},
         "sonra": {"cevaplar": [{"tur": "rpc", "ad": "merkezden_gelenler", "cevap": {"merkezAd": "Zincir", "okunmamis": 1, "liste": [
           {"id": 1, "tur": "duyuru", "baslik": "Sayım", "okundu": 1700000001000},
           {"id": 2, "tur": "kampanya", "baslik": "Bayram", "okundu": null}]}}]}},
        {"cevap": "tamam"}],
      "ise_alim_isteklerim": {"cevap": [{"adet": 1, "pozisyon": "Kasiyer", "durum": "beklemede", "not": "", "zaman": "1700000000000"}]},
      "ise_alim_istegi_gonder": {"cevap": [{"adet": 2, "pozisyon": "Garson", "durum": "bekliyor"}]},
      "merkez_duyurulari_listesi": {"cevap": [
        {"id": "5", "tur": "kampanya", "baslik": "Bayram", "baslangic": "2026-01-05", "bitis": "2026-01-07", "zaman": 1700000000000,
         "hedefler": [{"ad": "Moda", "okundu": 1, "katilim": true}, {"ad": "Market", "okundu": 0, "katilim": false}, 7]},
        {"id": 6, "tur": "duyuru", "baslik": "Sayım", "hedefler": []}]},
      "merkez_duyuru_gonder": {"cevap": [{"id": 6, "tur": "duyuru", "baslik": "Sayım", "hedefler": []},
                                          {"id": 8, "tur": "karar", "baslik": "Yeni", "hedefler": []}]},
      "merkez_duyuru_sil": {"cevap": []},
      "merkez_ise_alim_istekleri": {"cevap": [
        {"id": "12", "firmaAd": "Market", "adet": 1, "pozisyon": "Kasiyer", "aciklama": "hafta sonu", "durum": "bekliyor", "not": null},
        {"id": 9, "firmaAd": "Moda", "adet": 2, "pozisyon": "Garson", "durum": "onaylandi", "not": "İlan açın"},
        {"id": 10, "firmaAd": "Moda", "adet": 1, "pozisyon": "Komi", "durum": "iptal"}]},
      "merkez_ise_alim_karar": [
        {"arguman": {"durum": "beklemede"}, "cevap": [
          {"id": "12", "firmaAd": "Market", "adet": 1, "pozisyon": "Kasiyer", "durum": "beklemede", "not": "bekleyin"}]},
        {"cevap": [{"id": "12", "firmaAd": "Market", "adet": 1, "pozisyon": "Kasiyer", "durum": "onaylandi", "not": "tamam"}]}]
    }})");
}

// Builds the headquarters' state for a role. The role is spliced into the JSON text without
// escaping, so it must hold no quotes or backslashes. B1 has a node with the relation "bayi" while
// S1 has none; the chooser's labels depend on that difference.
Json hqDurumu(const char *rol) {
  const std::string m = std::string(R"({"acik":true,"rol":")") + rol +
                        R"(","isletmeler":[{"kod":"S1","ad":"Moda"},{"kod":"B1","ad":"Bayi"}],
    "dugumler":[{"id":1,"tur":"isletme","firma":"B1","iliski":"bayi"}]})";
  return j(m.c_str());
}

// Finds a message's widget by object name at any depth, or gives null if the page does not show
// it. Callers use the result at once and look it up again after each answer instead of keeping the
// pointer.
QWidget *mesaj(QWidget *s, int id) { return s->findChild<QWidget *>(QStringLiteral("mesaj:%1").arg(id)); }

}  // namespace

// One scripted environment serves all the tests. Each test makes its widgets as locals, so they
// are destroyed before cleanup() ends the environment.
class TstMerkezden : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  // Runs once, before the first test; init() and cleanup() then wrap each test and each data row.
  void initTestCase() { ortam_.kur(merkezdenSenaryosu(), QStringLiteral("sube@t.test")); }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  // Pins the readers on odd input. A day is taken from the date part alone, so a time after it
  // changes nothing, and text that is no date gives an empty name. A count that is missing or not
  // a number reads as 0, while "3" as text reads as 3.
  void metinler() {
    QCOMPARE(merkez_isleri::gunAdi(Json("2026-01-05")), QStringLiteral("5 Oca"));
    QCOMPARE(merkez_isleri::gunAdi(Json("2026-02-14T10:00:00Z")), QStringLiteral("14 Şub"));
    QCOMPARE(merkez_isleri::gunAdi(Json("")), QString());
    QCOMPARE(merkez_isleri::gunAdi(Json("yarın")), QString());
    QCOMPARE(merkez_isleri::gunAdi(Json()), QString());
    QCOMPARE(merkez_arka::gelenlerOku(j(R"({"okunmamis":0})")).okunmamis, 0);
    QCOMPARE(merkez_arka::gelenlerOku(j(R"({})")).okunmamis, 0);
    QCOMPARE(merkez_arka::gelenlerOku(j(R"({"okunmamis":"abc"})")).okunmamis, 0);
    QCOMPARE(merkez_arka::gelenlerOku(j(R"({"okunmamis":"3"})")).okunmamis, 3);
    // A null time reads as the epoch. The expected text goes through the same local time
    // conversion, so the check holds in any time zone.
    QCOMPARE(merkezden::_gunTarih(Json()),
             QDateTime::fromMSecsSinceEpoch(0).toString(QStringLiteral("dd.MM.yyyy")));
  }

  // The branch reads, marks one read, joins a campaign and asks for staff;
  // the strip's count drops right after "Okudum".
  void subeYolu() {
    MerkezdenSeridi serit(QStringLiteral("S1"), [] {});
    serit.bastir(false);
    QTRY_VERIFY(serit.cevap());
    QTRY_VERIFY(!serit.isHidden());
    // The script gives the count as the text "2", so this also shows that the strip reads it as a
    // number.
    QVERIFY(serit.findChild<QLabel *>(QStringLiteral("metin"))
                ->text()
                .contains(QStringLiteral("</b> merkezinden 2 yeni duyuru / kampanya")));
    MerkezdenSayfasi s(QStringLiteral("S1"));
    s.resize(900, 900);
    s.show();
    // The page reads its messages and its staff requests by separate calls; both must be in before
    // the checks below.
    QTRY_VERIFY(s.cevap() && !s.istekler().isEmpty());
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("🏛 Zincir merkezinden"));
    // An "okundu" of 0 means unread, just as null does; message 3 carries a real time and so shows
    // the read label instead of a button.
    QVERIFY(mesaj(&s, 1)->property("okunmamis").toBool());
    QVERIFY(mesaj(&s, 1)->findChild<QPushButton *>(QStringLiteral("okudum")));
    QVERIFY(mesaj(&s, 3)->findChild<QLabel *>(QStringLiteral("okundu")));
    QCOMPARE(mesaj(&s, 2)->findChild<QLabel *>(QStringLiteral("gunler"))->text(),
             QStringLiteral("5 Oca – 7 Oca"));
    // A campaign is answered by joining, so it offers "katiliyorum" in place of "okudum".
    QVERIFY(!mesaj(&s, 2)->findChild<QPushButton *>(QStringLiteral("okudum")));
    QVERIFY(mesaj(&s, 2)->findChild<QPushButton *>(QStringLiteral("katiliyorum")));
    // The spy starts only now, so the counts below come from the answers given in this test and
    // not from the first reads.
    QSignalSpy yenile(&merkez::merkezdenYenile(), &GozlenenSayac::degisti);
    tikla(mesaj(&s, 1)->findChild<QPushButton *>(QStringLiteral("okudum")));
    QTRY_COMPARE(yenile.count(), 1);
    // Marking as read sends "katilim" as null; joining a campaign further down sends true.
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_duyuru_yanitla"))[0]["govde"]),
             QStringLiteral(R"({"f":"S1","id":1,"katilim":null})"));
    // The condition is tried again and again while the strip updates, so the label is looked up on
    // each try and tested for null before its text is read. The blank before "1 yeni" keeps a
    // count such as 11 from matching.
    QTRY_VERIFY(
        serit.findChild<QLabel *>(QStringLiteral("metin")) &&
        serit.findChild<QLabel *>(QStringLiteral("metin"))->text().contains(QStringLiteral(" 1 yeni")));
    QVERIFY(mesaj(&s, 1)->findChild<QLabel *>(QStringLiteral("okundu")));
    // A campaign answer that is no map keeps the list, clears the error and
    // still raises the counter.
    bekle(s._oku());
    // The answer to "Okudum" listed message 1 alone. The read just made brings message 2 back, and
    // its button is needed for the click below.
    QVERIFY(bekleYanitlar());
    tikla(mesaj(&s, 2)->findChild<QPushButton *>(QStringLiteral("katiliyorum")));
    QTRY_COMPARE(yenile.count(), 2);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_duyuru_yanitla"))[1]["govde"]["katilim"], Json(true));
    QVERIFY(mesaj(&s, 2));
    QVERIFY(s.hata().isEmpty());
    // Staff asked for: the send rule, the count field, the answer's list.
    auto *gonder = s.findChild<QPushButton *>(QStringLiteral("gonder"));
    // The position is judged without the blanks around it: " G " leaves one letter and is refused,
    // " Garson " passes.
    QVERIFY(!gonder->isEnabled());
    s.pozisyonAlani()->setText(QStringLiteral(" G "));
    QVERIFY(!gonder->isEnabled());
    s.pozisyonAlani()->setText(QStringLiteral(" Garson "));
    QVERIFY(gonder->isEnabled());
    s.adetAlani()->clear();
    // Typed key by key because limits on input act on typing, and setText can go round them. The
    // letter is dropped and the field stops at three digits, so "a12345" leaves "123".
    QTest::keyClicks(s.adetAlani(), QStringLiteral("a12345"));
    QCOMPARE(s.adetAlani()->text(), QStringLiteral("123"));
    s.adetAlani()->clear();
    QTest::keyClicks(s.adetAlani(), QStringLiteral("1"));
    // A description of blanks only must go out as null, as the request's body below shows.
    s.aciklamaAlani()->setText(QStringLiteral("  "));
    tikla(gonder);
    QTRY_COMPARE(s.istekler().size(), 1);
    // The list held one request before sending too (Kasiyer), so its size cannot tell the new
    // answer from the old. The position can.
    QTRY_COMPARE(s.istekler()[0].pozisyon, QStringLiteral("Garson"));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("ise_alim_istegi_gonder"))[0]["govde"]),
             QStringLiteral(R"({"f":"S1","pozisyon":"Garson","adet":1,"aciklama":null})"));
    // A sent form goes back to its start: no position and a count of 1.
    QVERIFY(s.pozisyonAlani()->text().isEmpty());
    QCOMPARE(s.adetAlani()->text(), QStringLiteral("1"));
  }

  // A count left empty or of no one is named under "Kaç kişi", kept as
  // typed, and no request goes out; no count is put in its place.
  void iseAlimSayisi_data() {
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("boş") << QString() << "Bu alan boş bırakılamaz.";
    QTest::newRow("sıfır") << "0"
                           << "En az 1 olabilir.";
    QTest::newRow("sıfırlar") << "000"
                              << "En az 1 olabilir.";
  }
  void iseAlimSayisi() {
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    MerkezdenSayfasi s(QStringLiteral("S1"));
    s.resize(900, 700);
    s.show();
    QPushButton *gonder = nullptr;
    QTRY_VERIFY((gonder = s.findChild<QPushButton *>(QStringLiteral("gonder"))));
    QTest::keyClicks(s.pozisyonAlani(), QStringLiteral("Garson"));
    // The field starts with a count in it, so it is emptied first. In the empty row nothing is
    // typed afterwards and it stays that way.
    s.adetAlani()->selectAll();
    QTest::keyClick(s.adetAlani(), Qt::Key_Backspace);
    QTest::keyClicks(s.adetAlani(), yanlis);
    // The button stays enabled with a wrong count; the count is checked on the click, which is
    // what brings up the message.
    QVERIFY(gonder->isEnabled());
    QTest::mouseClick(gonder, Qt::LeftButton);
    QTRY_COMPARE(AlanDenetimi::mesaj(s.adetAlani()), mesaj);
    QCOMPARE(s.adetAlani()->text(), yanlis);
    QCOMPARE(s.pozisyonAlani()->text(), QStringLiteral("Garson"));
    // Waiting for outstanding answers first gives a request sent by mistake time to show up;
    // without it the empty check could pass too early.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("ise_alim_istegi_gonder")).empty());
    s.adetAlani()->selectAll();
    QTest::keyClicks(s.adetAlani(), QStringLiteral("2"));
    QTRY_VERIFY(AlanDenetimi::mesaj(s.adetAlani()).isEmpty());
    // Looked up afresh, since the earlier pointer would dangle if the form had been built anew in
    // the meantime.
    gonder = s.findChild<QPushButton *>(QStringLiteral("gonder"));
    QTest::mouseClick(gonder, Qt::LeftButton);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("ise_alim_istegi_gonder")).size(), 1u);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ise_alim_istegi_gonder"))[0]["govde"]["adet"], Json(2));
  }

  // Before the first answer the page says "Yükleniyor…"; a failed first read
  // shows its text with "Yeniden dene", which brings the messages.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    ortam_.okumaHatasiKur("merkezden_gelenler", 10);
    MerkezdenSayfasi s(QStringLiteral("S1"));
    s.resize(900, 900);
    s.show();
    // Looked up on each call because the widget is there only until a read succeeds; a kept
    // pointer could not be used for the last check that it is gone.
    auto durum = [&] { return s.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    // Checked without waiting: the loading text must be there as soon as the page is shown.
    QVERIFY(durum());
    QCOMPARE(durum()->durum(), OkumaDurumu::Durum::Yukleniyor);
    QCOMPARE(durum()->metin(), QStringLiteral("Yükleniyor…"));
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QVERIFY(!durum()->metin().isEmpty());
    QCOMPARE(durum()->metin(), s.hata());
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!s.cevap());
    QVERIFY(bekleYanitlar());
    ortam_.sifirla();
    QVERIFY(tikla(durum()->yenidenDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s.cevap(), 30000);
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("🏛 Zincir merkezinden"));
    QVERIFY(mesaj(&s, 1));
    QVERIFY(!durum());
    QVERIFY(s.hata().isEmpty());
    QVERIFY(bekleYanitlar());
  }

  // Hidden without a headquarters and at a count of 0; the timer reads again.
  void seritDurumlari() {
    MerkezdenSeridi yok(QStringLiteral("YOK"), [] {});
    yok.bastir(false);
    // A top-level widget that was never shown already counts as hidden, so the next check proves
    // something only after the answer has come.
    QTRY_VERIFY(yok.cevap());
    QVERIFY(yok.isHidden());
    MerkezdenSayfasi s(QStringLiteral("YOK"));
    QTRY_VERIFY(s.cevap());
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("bagliDegil")));
    // The interval belongs to the class, so it is set before the strip is made. At 50 ms several
    // timed reads fit into one wait.
    MerkezdenSeridi::aralikAyarla(50ms);
    bool tiklandi = false;
    MerkezdenSeridi serit(QStringLiteral("S1"), [&tiklandi] { tiklandi = true; });
    serit.bastir(false);
    serit.show();
    // The first strip, the page and this strip each read once at the start, which makes three
    // calls; reaching five takes the timer.
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("merkezden_gelenler")).size() >= 5);
    // With the timer stopped and the pending answers in, no further read can change the strip
    // between finding the child and clicking it.
    serit.zamanlayici()->stop();
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleSiradakiler());
    tikla(serit.findChild<QWidget *>(QStringLiteral("serit")));
    QVERIFY(tiklandi);
    serit.bastir(true);
    QVERIFY(serit.isHidden());
    // Puts a long interval back, since the value outlives this strip and would apply to those made
    // later.
    MerkezdenSeridi::aralikAyarla(120s);
  }

  // The announcement form: the send rule, the counts, the owner's "sil".
  void duyurular() {
    // The role is read from this shared state, so it is set before the form is made.
    merkez::merkezDurumu().ayarla(hqDurumu("sahip"));
    MerkezDuyurulari k(true);
    k.resize(900, 900);
    k.show();
    QTRY_VERIFY(k.liste());
    // A form made with true lists campaigns, so record 5 is there and the plain announcement 6 is
    // not.
    auto *satir = k.findChild<QWidget *>(QStringLiteral("kayit:5"));
    QVERIFY(satir);
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("kayit:6")));
    // The script gives three targets, but the bare 7 is no map and is left out, so the total is 2
    // and not 3.
    QCOMPARE(satir->findChild<QLabel *>(QStringLiteral("katilim"))->text(),
             QStringLiteral("5 Oca – 7 Oca · 1/2 katılıyor"));
    QCOMPARE(satir->findChild<QLabel *>(QStringLiteral("okuma"))->text(), QStringLiteral("1/2 okudu"));
    tikla(satir->findChild<QWidget *>(QStringLiteral("satir")));
    QTRY_VERIFY(k.findChild<QPushButton *>(QStringLiteral("sil")));
    // The send rule step by step: nothing typed, then a title of one letter once trimmed, then a
    // good title and text that still lack the campaign's days.
    QVERIFY(!k.gonderilebilir());
    k.baslikAlani()->setText(QStringLiteral(" B "));
    k.metinAlani()->setText(QStringLiteral("Metin"));
    QVERIFY(!k.gonderilebilir());
    k.baslikAlani()->setText(QStringLiteral("Bayram"));
    QVERIFY(!k.gonderilebilir());  // no days yet
    MerkezDuyurulari d(false);
    QTRY_VERIFY(d.liste());
    QVERIFY(d.findChild<QWidget *>(QStringLiteral("kayit:6")));
    // A record without targets shows "0/0" and is not dropped.
    QCOMPARE(d.findChild<QWidget *>(QStringLiteral("kayit:6"))
                 ->findChild<QLabel *>(QStringLiteral("okuma"))
                 ->text(),
             QStringLiteral("0/0 okudu"));
    d.baslikAlani()->setText(QStringLiteral("  Yeni  "));
    d.metinAlani()->setText(QStringLiteral("Metin"));
    // A plain announcement needs no days. No choice of targets means everyone and may be sent,
    // whereas an empty list means no one and blocks sending.
    QVERIFY(d.gonderilebilir());
    d.hedefAyarla(QStringList{});
    QVERIFY(!d.gonderilebilir());
    d.hedefAyarla(QStringList{QStringLiteral("B1")});
    QVERIFY(d.gonderilebilir());
    bekle(d._gonder());
    QCOMPARE(
        yazi(ortam_.cagrilar(QStringLiteral("merkez_duyuru_gonder"))[0]["govde"]),
        QStringLiteral(
            R"({"tur":"duyuru","baslik":"Yeni","metin":"Metin","hedefler":["B1"],"baslangic":null,"bitis":null})"));
    // After sending, the targets go back to no choice, so the next announcement is again meant for
    // everyone.
    QVERIFY(!d.hedefler());
    QVERIFY(d.baslikAlani()->text().isEmpty());
    QCOMPARE(d.liste()->size(), 2);
    // A manager never sees "sil".
    merkez::merkezDurumu().ayarla(hqDurumu("genel_mudur"));
    MerkezDuyurulari m(true);
    m.show();
    QTRY_VERIFY(m.liste());
    tikla(m.findChild<QWidget *>(QStringLiteral("kayit:5"))->findChild<QWidget *>(QStringLiteral("satir")));
    // Waits for the opened details first; while the row is closed, a missing "sil" would prove
    // nothing.
    QTRY_VERIFY(m.findChild<QWidget *>(QStringLiteral("ayrinti")));
    QVERIFY(!m.findChild<QPushButton *>(QStringLiteral("sil")));
  }

  // The chooser's groups: a franchise dealer is no dealer; unticking keeps order.
  void hedefSecimi() {
    const Json d = hqDurumu("sahip");
    merkez_isleri::Hedefler son;
    // "X" matches no business in the state. It gets no button, yet it must survive when S1 is
    // unticked.
    HedefSecimi h(d, QStringList{QStringLiteral("S1"), QStringLiteral("X")},
                  [&son](merkez_isleri::Hedefler y) { son = std::move(y); });
    QStringList etiketler;
    for (auto *b : h.findChild<QWidget *>(QStringLiteral("isletmeler"))->findChildren<QPushButton *>())
      etiketler << b->text();
    QCOMPARE(etiketler, (QStringList{"☑ Moda · Şube", "☐ Bayi · Bayi"}));
    h.findChild<QPushButton *>(QStringLiteral("isletme:S1"))->click();
    QCOMPARE(son, merkez_isleri::Hedefler(QStringList{"X"}));
    // The group button replaces the choice instead of adding to it, so "X" is gone and B1 alone
    // remains.
    for (auto *b : h.findChildren<QPushButton *>())
      if (b->text() == QLatin1String("Bayiler")) b->click();
    QCOMPARE(son, merkez_isleri::Hedefler(QStringList{"B1"}));
    for (auto *b : h.findChildren<QPushButton *>())
      if (b->text() == QLatin1String("Hepsi")) b->click();
    // "Hepsi" gives back no list at all, not a list of every code.
    QVERIFY(!son);
  }

  // Hiring requests: decisions by state, the note kept across answers, the
  // note trimmed or null.
  void iseAlim() {
    MerkezIseAlim k;
    k.resize(900, 700);
    k.show();
    QTRY_VERIFY(k.liste());
    auto *bek = k.findChild<QWidget *>(QStringLiteral("istek:12"));
    // The buttons follow the state: a waiting request can be put on hold, while an approved or
    // cancelled one has none.
    QVERIFY(bek->findChild<QPushButton *>(QStringLiteral("beklet")));
    QCOMPARE(bek->findChild<QLabel *>(QStringLiteral("aciklama"))->text(), QStringLiteral("hafta sonu"));
    auto *ona = k.findChild<QWidget *>(QStringLiteral("istek:9"));
    QVERIFY(!ona->findChild<QPushButton *>());
    QCOMPARE(ona->findChild<QLabel *>(QStringLiteral("not"))->text(), QStringLiteral("Not: İlan açın"));
    auto *iptal = k.findChild<QWidget *>(QStringLiteral("istek:10"));
    QCOMPARE(iptal->findChild<QLabel *>(QStringLiteral("durum"))->text(), QStringLiteral("iptal"));
    QVERIFY(!iptal->findChild<QPushButton *>());
    k.notAlani(12)->setText(QStringLiteral("  bekleyin  "));
    tikla(bek->findChild<QPushButton *>(QStringLiteral("beklet")));
    QTRY_COMPARE((*k.liste())[0].durum, QStringLiteral("beklemede"));
    // The id goes back as the text "12", just as it came, although the widgets and notAlani() go
    // by the number 12. The note is trimmed only in what is sent.
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_ise_alim_karar"))[0]["govde"]),
             QStringLiteral(R"({"id":"12","durum":"beklemede","not_":"bekleyin"})"));
    // The answer replaced the list, so the row is looked up again. On hold, the request no longer
    // offers "beklet" but can still be approved.
    bek = k.findChild<QWidget *>(QStringLiteral("istek:12"));
    QVERIFY(!bek->findChild<QPushButton *>(QStringLiteral("beklet")));
    // The field keeps the note exactly as typed, blanks included, though the answer brought the
    // trimmed text.
    QCOMPARE(k.notAlani(12)->text(), QStringLiteral("  bekleyin  "));
    k.notAlani(12)->setText(QStringLiteral("   "));
    tikla(bek->findChild<QPushButton *>(QStringLiteral("onayla")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_ise_alim_karar")).size(), 2u);
    // A note of blanks only is sent as null, not as empty text.
    QVERIFY(ortam_.cagrilar(QStringLiteral("merkez_ise_alim_karar"))[1]["govde"]["not_"].is_null());
    QTRY_COMPARE(k.findChild<QWidget *>(QStringLiteral("istek:12"))
                     ->findChild<QLabel *>(QStringLiteral("not"))
                     ->text(),
                 QStringLiteral("Not: tamam"));
  }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the test class is declared in this source and not in a header.
QTEST_MAIN(TstMerkezden)
#include "tst_merkezden.moc"

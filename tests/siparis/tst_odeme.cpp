// The payment box of the order window: its amounts and rules as a table of
// cases, then taking, changing and undoing payments against the stand-in,
// with the exact request bodies.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/satis/satis_ortak.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "siparis/odeme_al.h"
#include "siparis/odeme_ortak.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/para.h"

using destek::j;
using namespace siparisler::detail;

namespace {

Json odemeSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
   "rpc": {
    "isletme_profilim": {"cevap": {"profil": "restoran"}},
    "siparis_odeme_al_ayrintili_tekil": {"cevap": {"tamam": true}},
    "siparis_odeme_al": {"bos": true},
    "siparis_odeme_geri_al": {"bos": true}
  }, "agac": {"firmalar": {"F1": {"odemeSekilleri": {"Multinet": true, "Nakit": true}}}}})");
}

// Does what `eylem` says with the open dialog named `ad`, once it is open.
void odemeDiyalogda(const QString &ad, std::function<void(QDialog *)> eylem) {
  // The search runs from the event loop, so a test calls this before the click that opens the
  // dialog. It then works even when that click does not return until the dialog is answered.
  QTimer::singleShot(0, [ad, eylem] {
    // A lambda cannot name itself, so it receives itself as an argument, and each timer keeps its
    // own copy after this function has returned. 500 more tries at 20 ms give the dialog about ten
    // seconds; after that the search ends silently and the test's own expectations have to fail.
    auto bak = [ad, eylem](auto &&kendisi, int kalan) -> void {
      // The visibility check matters because a dialog already answered can still be among the
      // top-level widgets. kartReddi() relies on it to find the second question and not the first
      // one again.
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) {
          eylem(d);
          return;
        }
      if (kalan > 0) QTimer::singleShot(20, [kendisi, kalan] { kendisi(kendisi, kalan - 1); });
    };
    bak(bak, 500);
  });
}

OdemeGirdisi ornek() {
  OdemeGirdisi g;
  g.siparis = j(R"({"id": 7, "durum": "gelal", "toplam": 200,
                    "kalemler": [{"urunId": 1, "ad": "Adana", "adet": 1, "fiyat": 20},
                                 {"urunId": 2, "ad": "Ayran", "adet": 3, "fiyat": 60}]})");
  return g;
}

}  // namespace

// QtTest runs the private slots in order of declaration and calls a slot once for each row of its
// _data partner. The slots on top call the calculation functions directly, the later ones drive a
// real box. All share one environment, which init() and cleanup() reset around each test, so no
// test may count on what another left behind.
class TstOdeme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  static QPushButton *dugme(QWidget *w, const QString &ad) { return w->findChild<QPushButton *>(ad); }

  // A payment box over `siparis`, shown, with its kinds and profile loaded.
  struct Kutu {
    std::unique_ptr<OdemeAl> w;
    // Goes up when the box asks for the orders to be read again. The tests wait on it as the sign
    // that a payment, change or undo has ended.
    int okumalar = 0;
    int ayri = 0;
  };
  std::unique_ptr<Kutu> kutu(const char *siparis, std::optional<double> masaToplami = std::nullopt) {
    auto k = std::make_unique<Kutu>();
    // The callbacks hold the address of the heap object, not of the local pointer, so they stay
    // valid when the result is moved to the caller. The Kutu must therefore outlive its box.
    Kutu *p = k.get();
    k->w = std::make_unique<OdemeAl>(
        QStringLiteral("F1"), j(siparis), masaToplami, [p] { ++p->okumalar; }, [p] { ++p->ayri; });
    k->w->resize(700, 900);
    k->w->show();
    // QTRY_VERIFY leaves the enclosing function with a bare return, which does not compile in a
    // function that returns a value; the void lambda gives it one to leave. When the wait fails
    // the test is marked failed, but the box is still returned.
    [&] { QTRY_VERIFY(k->w->sekiller_.size() > 2 && k->w->restoran_); }();
    return k;
  }
  // A missing field fails the test but leaves only this helper, so the caller runs on. setText()
  // emits textChanged and not textEdited, unlike real typing.
  static void yaz(QWidget *w, const char *ad, const QString &metin) {
    auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(ad));
    QVERIFY2(e, ad);
    e->setText(metin);
  }
  // Gives null when no such button is visible, and most callers click the result at once. Where a
  // button appears only after a redraw, wait for it with QTRY_VERIFY first, as tekSekilOdeme()
  // does.
  static QPushButton *bul(QWidget *w, const QString &ad) {
    // The newest visible one (chip rows are redrawn).
    QPushButton *son = nullptr;
    for (auto *d : w->findChildren<QPushButton *>(ad))
      if (d->isVisible()) son = d;
    return son;
  }
  // Reads one row of the summary as the user sees it. A row that is absent or hidden gives
  // "<yok>", so a comparison fails with a readable text instead of a crash.
  static QString ozetDegeri(QWidget *w, const QString &ad) {
    for (auto *s : w->findChildren<QWidget *>(QStringLiteral("ozet:") + ad))
      if (s->isVisible()) return s->findChild<QLabel *>(QStringLiteral("deger"))->text();
    return QStringLiteral("<yok>");
  }
  // The bodies sent to a procedure, without the queue's own id.
  Json govdeler(const char *yordam) {
    // Starts as an empty array and not as null, so "nothing was sent" can be checked by comparing
    // with Json::array().
    Json l = Json::array();
    for (Json c : ortam_.cagrilar(QString::fromLatin1(yordam))) {
      Json g = c["govde"];
      // The id differs from call to call, and with it no body could be compared as a whole.
      if (g.is_object()) g.erase("istemci_id");
      l.push_back(g);
    }
    return l;
  }

 private Q_SLOTS:
  // Runs once before all tests: the scenario and the device grant set here stay the same for the
  // whole run, while init() renews the state of each test.
  void initTestCase() {
    ortam_.kur(odemeSenaryosu(), QStringLiteral("sahip@t.test"));
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
  }
  void init() {
    ortam_.hazirla();
    // A successful payment stores the cover price, and the next box starts with it. Without this
    // line the 5 left by tekSekilOdeme() would turn up in the fields and request bodies of later
    // tests.
    Tercihler::ortak().sil(QStringLiteral("kuverFiyat:F1"));
  }
  void cleanup() {
    // A payment queued offline would be replayed by the next test's sign-in
    // and show up among that test's calls.
    for (const Json &e : cevrimdisi_kuyruk::kayitlar())
      (void)cevrimdisi_kuyruk::hataliKaydiSil(json::metin(json::uye(e, "id")));
    ortam_.bitir();
  }

  // Comma and dot both count as the decimal sign and outer spaces are ignored. Text that is no
  // plain number, and a negative one, reads as 0 and raises no error.
  void sayiOkuma_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("sayi");
    QTest::newRow("virgul") << "12,5" << 12.5;
    QTest::newRow("nokta bosluklu") << "  12.5 " << 12.5;
    QTest::newRow("eksi") << "-3" << 0.0;
    QTest::newRow("kelime") << "abc" << 0.0;
    QTest::newRow("bos") << "" << 0.0;
    // With both signs in one text the value is refused as a whole, so "1.000,50" becomes neither 1
    // nor 1000.5.
    QTest::newRow("binlik ayraci") << "1.000,50" << 0.0;
    // Infinity, NaN and a value too large for a double (1e400) also read as 0, so they cannot
    // spread through the sums that follow.
    QTest::newRow("sonsuz") << "Infinity" << 0.0;
    QTest::newRow("tasan") << "1e400" << 0.0;
    QTest::newRow("nan") << "NaN" << 0.0;
  }
  void sayiOkuma() {
    QFETCH(QString, metin);
    QFETCH(double, sayi);
    // The full name is needed because the fetched variable `sayi` hides the function.
    QCOMPARE(siparisler::detail::sayi(metin), sayi);
  }

  void paraVeYuvarlama() {
    // tlKisa() leaves out the decimals of a whole amount and otherwise shows two: 12 gives "12
    // TL", 45.5 gives "45,50 TL".
    QCOMPARE(para::tlKisa(12), QStringLiteral("12 TL"));
    QCOMPARE(para::tlKisa(45.5), QStringLiteral("45,50 TL"));
    QCOMPARE(para::tlKisa(188.2), QStringLiteral("188,20 TL"));
    // 0.125 has an exact binary form, so this is a true half and shows the rule: halves round away
    // from zero, on the negative side too.
    QCOMPARE(yuvarla(0.125), 0.13);
    QCOMPARE(yuvarla(-0.125), -0.13);
    QCOMPARE(para::virgulluLira(1234.5), QStringLiteral("1234,50 ₺"));
    // A missing time is shown as the start of the epoch. Only the first nine characters are
    // compared, because the hour depends on the time zone of the machine.
    QCOMPARE(tarihSaat(std::nullopt).left(9), QStringLiteral("01.01.70 "));
  }

  // The amounts in order with their caps.
  void tutarlar_data() {
    QTest::addColumn<QString>("alanlar");   // JSON of the typed fields
    QTest::addColumn<QString>("beklenen");  // JSON of the amounts
    // The number of people is capped at 200: 200 x 2 = 400, and 200 + 400 = 600.
    QTest::newRow("kuver tavani") << R"({"kuverKisi": "250", "kuverFiyat": "2"})"
                                  << R"({"kuver": 400, "toplam": 600})";
    // Half a person rounds up: 2,5 becomes 3, and 3 x 10 = 30.
    QTest::newRow("kuver yarim kisi") << R"({"kuverKisi": "2,5", "kuverFiyat": "10"})"
                                      << R"({"kuver": 30})";
    QTest::newRow("kisisiz kuver") << R"({"kuverFiyat": "10"})"
                                   << R"({"kuver": 0, "toplam": 200})";
    // The service rate is capped at 30 percent, so 45 gives 200 x 0.30 = 60.
    QTest::newRow("servis tavani") << R"({"servis": "45"})"
                                   << R"({"servis": 60, "toplam": 260})";
    // A percentage discount stops at 100, so at most the whole 200 goes and the total cannot fall
    // below zero.
    QTest::newRow("yuzde tavani") << R"({"iskonto": "150", "yuzde": true})"
                                  << R"({"iskonto": 200, "servis": 0, "toplam": 0})";
    // The typed discount is cut to the 200 that is there. Nothing is left for the 30 of loyalty
    // discount to reduce, and service is 10 percent of what remains, which is 0.
    QTest::newRow("tl iskonto fazla") << R"({"iskonto": "500", "servis": "10", "sadakat": 30})"
                                      << R"({"iskonto": 200, "kupon": 0, "servis": 0, "toplam": 0})";
    // The two given lines are worth 20 + 180 = 200, more than the order total of 100 set for this
    // row, so the gift amount stops at 100.
    QTest::newRow("ikram tabani asar") << R"({"ikram": [0, 1], "toplam": 100})"
                                       << R"({"taban": 100, "ikram": 100, "toplam": 0})";
    // Service is taken after the loyalty discount: 200 - 15 = 185, 10 percent of it is 18.5, and
    // the total is 203.5.
    QTest::newRow("sadakat") << R"({"sadakat": 15, "servis": "10"})"
                             << R"({"kupon": 15, "servis": 18.5, "toplam": 203.5})";
    QTest::newRow("bahsissiz") << R"({})"
                               << R"({"bahsis": 0, "alinacak": 200})";
  }
  // Fields a row leaves out stay empty or 0. Of the results, only the amounts named in `beklenen`
  // are compared, so a row says nothing about the others.
  void tutarlar() {
    QFETCH(QString, alanlar);
    QFETCH(QString, beklenen);
    const Json a = Json::parse(alanlar.toStdString());
    OdemeGirdisi g = ornek();
    if (a.contains("toplam")) g.siparis["toplam"] = a["toplam"];
    g.kuverKisi = json::metin(json::uye(a, "kuverKisi"));
    g.kuverFiyat = json::metin(json::uye(a, "kuverFiyat"));
    g.servis = json::metin(json::uye(a, "servis"));
    g.iskonto = json::metin(json::uye(a, "iskonto"));
    g.iskontoYuzde = json::dogruMu(a, "yuzde");
    g.sadakatIndirimi = json::gercekMi(json::uye(a, "sadakat")).value_or(0);
    for (const Json &i : json::liste(json::uye(a, "ikram"))) g.ikramlar.insert(i.get<int>());
    const Tutarlar t = hesapla(g);
    const Json b = Json::parse(beklenen.toStdString());
    const Json hepsi{{"taban", t.taban},   {"ikram", t.ikram},   {"iskonto", t.iskonto},
                     {"kupon", t.kupon},   {"servis", t.servis}, {"kuver", t.kuver},
                     {"toplam", t.toplam}, {"bahsis", t.bahsis}, {"alinacak", t.alinacak}};
    // The amounts are doubles, so a tiny tolerance replaces an exact comparison. A key in the
    // table must be one of the names listed in `hepsi`; the lookup on a const object does not add
    // missing ones.
    for (auto it = b.begin(); it != b.end(); ++it)
      QVERIFY2(std::fabs(hepsi[it.key()].get<double>() - it.value().get<double>()) < 1e-9,
               (it.key() + " = " + hepsi[it.key()].dump()).c_str());
  }

  // The table's bill becomes the base only when the whole table is being paid and its total is
  // known. In the other two cases the order's own 200 counts.
  void masaTabani() {
    OdemeGirdisi g = ornek();
    g.siparis["durum"] = "masada";
    g.masaTumu = true;
    QCOMPARE(hesapla(g).taban, 200.0);  // no known table total: the order's own
    g.masaToplami = 350;
    QCOMPARE(hesapla(g).taban, 350.0);
    g.masaTumu = false;
    QCOMPARE(hesapla(g).taban, 200.0);
  }

  // The worked case: every figure the user sees and what goes out.
  void ornekHesap() {
    // Followed step by step: 200 - 20 gift = 180; less 10 percent (18) = 162; plus 10 percent
    // service (16.20) = 178.20; plus cover 2 x 5 = 188.20. The tip of 1.80 comes after the total
    // and makes 190 to collect, so 200 in cash leaves 10 change.
    OdemeGirdisi g = ornek();
    g.ikramlar = {0};
    g.iskonto = QStringLiteral("10");
    g.iskontoYuzde = true;
    g.servis = QStringLiteral("10");
    g.kuverKisi = QStringLiteral("2");
    g.kuverFiyat = QStringLiteral("5");
    g.bahsis = QStringLiteral("1,8");
    g.sekil = QStringLiteral("Nakit");
    g.alinanNakit = QStringLiteral("200");
    const Tutarlar t = hesapla(g);
    // U+2212 is the real minus sign. It looks much like the hyphen in source, so it is written by
    // its code to keep the two from being mixed up.
    const QString eksi(QChar(0x2212));
    QCOMPARE(
        ozet(t),
        (QStringList{QStringLiteral("Ara toplam|200 TL"), QStringLiteral("İkram|") + eksi + "20 TL",
                     QStringLiteral("İskonto|") + eksi + "18 TL", QStringLiteral("Servis ücreti|+16,20 TL"),
                     QStringLiteral("Kuver|+10 TL"), QStringLiteral("—"), QStringLiteral("Toplam|188,20 TL"),
                     QStringLiteral("Bahşiş|+1,80 TL"), QStringLiteral("Alınacak|190 TL")}));
    QCOMPARE(odemeDugmesi(g, t), QStringLiteral("Ödeme al · 190 TL · Nakit"));
    QCOMPARE(paraUstu(g, t), QStringLiteral("Para üstü 10 TL"));
    // The request carries the figures as typed, not the amounts worked out from them: servisYuzde
    // is 10, not 16.20. The cash received is not sent at all.
    QCOMPARE(ekler(g), j(R"({"sekil": "Nakit", "bahsis": 1.8, "ikram": [0], "servisYuzde": 10,
                             "kuverKisi": 2, "kuverFiyat": 5, "iskontoYuzde": 10})"));
    // The text is pinned as well, so that key order and number form count: 10 has to go out as 10,
    // not as 10.0.
    QCOMPARE(
        QString::fromStdString(ekler(g).dump()),
        QStringLiteral(
            R"({"sekil":"Nakit","bahsis":1.8,"ikram":[0],"servisYuzde":10,"kuverKisi":2,"kuverFiyat":5,"iskontoYuzde":10})"));
    QVERIFY(!denetle(g, t));
    QVERIFY(cekmeceGerek(g));
  }

  // ekler() does not apply the caps of hesapla(): 45 percent service and 250 people go out as
  // typed. The discount goes out as iskontoTl because the percent switch is off, the phone is
  // trimmed, the gift indexes come out sorted, and the loyalty fields are put beside the rest.
  void ekTurleri() {
    OdemeGirdisi g = ornek();
    g.servis = QStringLiteral("45");
    g.iskonto = QStringLiteral("150");
    g.kuverKisi = QStringLiteral("250");
    g.tel = QStringLiteral(" 5321112233 ");
    g.sadakat = j(R"({"kupon": "YAZ", "puan": 10})");
    g.ikramlar = {1, 0};
    const Json e = ekler(g);
    QCOMPARE(e, j(R"({"sekil": "", "bahsis": 0, "ikram": [0, 1], "servisYuzde": 45, "kuverKisi": 250,
                      "kuverFiyat": 0, "telefon": "5321112233", "kupon": "YAZ", "puan": 10, "iskontoTl": 150})"));
  }

  void parcalar_data() {
    QTest::addColumn<QString>("ikinci");
    QTest::addColumn<bool>("uyar");
    QTest::addColumn<QString>("durum");
    // 40 + 59.995 = 99.995 is within half a kuruş of 100 and is accepted; the state line shows the
    // sum rounded to 100,00.
    QTest::newRow("yarim kurus icinde") << "59,995" << true << "100,00 TL / 100 TL ✓";
    // 40 + 59.98 = 99.98 is two kuruş short, so the payment is refused and the rest is named.
    QTest::newRow("eksik") << "59.98" << false << "99,98 TL / 100 TL · kalan 0,02 TL";
  }
  void parcalar() {
    QFETCH(QString, ikinci);
    QFETCH(bool, uyar);
    QFETCH(QString, durum);
    OdemeGirdisi g = ornek();
    g.siparis["toplam"] = 100;
    g.parcali = true;
    g.parcalar = {{"Nakit", "40"}, {"Kredi Kartı", ikinci}};
    const Tutarlar t = hesapla(g);
    QCOMPARE(parcalarUyar(t), uyar);
    // Only the start of the state line is compared; what may follow the expected text is not
    // checked.
    QCOMPARE(parcaDurumu(t).left(durum.size()), durum.left(durum.size()));
    // denetle() has to refuse in exactly the cases where the parts do not add up, so the state
    // line and the payment button cannot disagree.
    QCOMPARE(denetle(g, t).has_value(), !uyar);
    if (!uyar) QCOMPARE(*denetle(g, t), QStringLiteral("Parçaların toplamı 100 TL olmalı."));
  }

  // The second argument is the text already in the part being filled. The rest is written with a
  // dot: 200 - 150 gives "50.0", 200 - 150,25 gives "49.75". When the other parts already exceed
  // the total (250 of 200) it writes "0", never a negative amount.
  void kalanYazma() {
    OdemeGirdisi g = ornek();
    g.parcali = true;
    g.parcalar = {{"Nakit", "150"}, {"Kredi Kartı", ""}};
    QCOMPARE(kalaniYaz(hesapla(g), QString()), QStringLiteral("50.0"));
    g.parcalar = {{"Nakit", "150,25"}, {"Kredi Kartı", ""}};
    QCOMPARE(kalaniYaz(hesapla(g), QString()), QStringLiteral("49.75"));
    g.parcalar = {{"Nakit", "250"}, {"Kredi Kartı", "5"}};
    QCOMPARE(kalaniYaz(hesapla(g), QStringLiteral("5")), QStringLiteral("0"));
  }

  // The paid face names the real payment time; an "odendi" that carries no
  // time (a flag) shows none rather than midnight.
  void odendiYazisi_data() {
    QTest::addColumn<QString>("odendi");
    QTest::addColumn<QString>("beklenen");
    // Built in local time, so 14:35 is expected in whatever time zone the test runs. The 20
    // seconds show that they are cut from the text.
    const qint64 ms = QDateTime(QDate(2026, 12, 16), QTime(14, 35, 20)).toMSecsSinceEpoch();
    QTest::newRow("ms") << QString::number(ms) << QStringLiteral("✓ Ödendi · Nakit · 14:35");
    QTest::newRow("ondalık ms") << QString::number(ms) + QStringLiteral(".0")
                                << QStringLiteral("✓ Ödendi · Nakit · 14:35");
    QTest::newRow("bayrak") << QStringLiteral("true") << QStringLiteral("✓ Ödendi · Nakit");
    QTest::newRow("metin") << QStringLiteral("\"evet\"") << QStringLiteral("✓ Ödendi · Nakit");
  }
  void odendiYazisi() {
    QFETCH(QString, odendi);
    QFETCH(QString, beklenen);
    // The value is put into the JSON as it stands, so the row that wants a string has to bring its
    // own quotes.
    const Json s =
        j(QStringLiteral(R"({"id": 1, "odeme": "Nakit", "odendi": %1})").arg(odendi).toUtf8().constData());
    QCOMPARE(siparisler::detail::odendiYazisi(s), beklenen);
  }

  void nakitVeParcalar() {
    OdemeGirdisi g = ornek();
    g.sekil = QStringLiteral("Kredi Kartı");
    QVERIFY(!nakitKutusu(g));
    g.sekil = QStringLiteral("Nakit");
    g.siparis["toplam"] = 185.5;
    g.alinanNakit = QStringLiteral("200");
    // 200 - 185.5 = 14.5 is given back; with 100 the same difference is -85.5 and is shown as the
    // missing amount without a sign.
    QCOMPARE(paraUstu(g, hesapla(g)), QStringLiteral("Para üstü 14,50 TL"));
    g.alinanNakit = QStringLiteral("100");
    QCOMPARE(paraUstu(g, hesapla(g)), QStringLiteral("Eksik 85,50 TL"));
    // Split: only the cash parts are due in cash; parts of 0 are not paid.
    g.parcali = true;
    g.parcalar = {{"Nakit", "50"}, {"Kredi Kartı", "135,5"}, {"Multinet", "0"}};
    // The cash received is still 100 and only the 50 cash part is set against it, so 50 goes back
    // although the whole bill is 185.5.
    QCOMPARE(paraUstu(g, hesapla(g)), QStringLiteral("Para üstü 50 TL"));
    QCOMPARE(odenenParcalar(g),
             j(R"([{"sekil": "Nakit", "tutar": 50}, {"sekil": "Kredi Kartı", "tutar": 135.5}])"));
    // The Multinet part of 0 is not put up for confirmation either, so two entries remain.
    const auto o = onaylanacaklar(g, hesapla(g));
    QCOMPARE(o.size(), 2);
    QCOMPARE(o[1].first, QStringLiteral("Kredi Kartı"));
    // All parts at 0: the single entry of the kind.
    g.siparis["toplam"] = 0;
    g.parcalar = {{"Nakit", ""}, {"Kredi Kartı", ""}};
    g.sekil.reset();
    QCOMPARE(onaylanacaklar(g, hesapla(g)).size(), 1);
    QCOMPARE(odenenParcalar(g), Json::array());
  }

  // "cari" and "nakit" rule a kind out even after the word Kart, while "online" does so only at
  // the start, with spaces and letter case ignored. Sodexo counts as a card without having the
  // word in its name.
  void kartOnayi_data() {
    QTest::addColumn<QString>("sekil");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<bool>("sorar");
    QTest::newRow("kredi karti") << "Kredi Kartı" << 10.0 << true;
    QTest::newRow("kapida kart") << "Kapıda kart" << 10.0 << true;
    QTest::newRow("sodexo") << "Sodexo" << 10.0 << true;
    QTest::newRow("nakit") << "Nakit" << 10.0 << false;
    QTest::newRow("online kart") << "  ONLINE Kart" << 10.0 << false;
    QTest::newRow("cari kart") << "Kart cari" << 10.0 << false;
    QTest::newRow("nakit kart") << "Kart / nakit" << 10.0 << false;
    QTest::newRow("sonda online") << "Kart online" << 10.0 << true;
    QTest::newRow("sifir") << "Kredi Kartı" << 0.0 << false;
    QTest::newRow("havale") << "Havale" << 10.0 << false;
  }
  void kartOnayi() {
    QFETCH(QString, sekil);
    QFETCH(double, tutar);
    QFETCH(bool, sorar);
    // kartliOdeme() judges only the name; the check for an amount above 0 is added here.
    QCOMPARE(satis_ortak::kartliOdeme(sekil) && tutar > 0, sorar);
  }

  // The worked case through the screen: what it shows, what it sends, and a
  // second press that sends nothing more.
  void tekSekilOdeme() {
    auto k = kutu(R"({"id": 7, "durum": "gelal", "toplam": 200, "musteri": {"telefon": "5321112233"},
                      "kalemler": [{"urunId": 1, "ad": "Adana", "adet": 1, "fiyat": 20},
                                   {"urunId": 2, "ad": "Ayran", "adet": 3, "fiyat": 60}]})");
    QWidget *w = k->w.get();
    // The gift lines are not there until the heading is clicked, which is why the next step waits
    // for the first one.
    bul(w, QStringLiteral("ikramBasligi"))->click();
    QTRY_VERIFY(bul(w, QStringLiteral("ikram:0")));
    bul(w, QStringLiteral("ikram:0"))->click();
    // Switches the discount from lira to percent. Without it the 10 would be taken as 10 TL and go
    // out as iskontoTl.
    bul(w, QStringLiteral("iskontoTuru"))->click();
    yaz(w, "iskonto", QStringLiteral("10"));
    yaz(w, "servis", QStringLiteral("10"));
    yaz(w, "kuverKisi", QStringLiteral("2"));
    yaz(w, "kuverFiyat", QStringLiteral("5"));
    yaz(w, "bahsis", QStringLiteral("1,8"));
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("nakitKutusu"))->isVisible());
    bul(w, QStringLiteral("sekil:Nakit"))->click();
    QVERIFY(w->findChild<QWidget *>(QStringLiteral("nakitKutusu"))->isVisible());
    yaz(w, "alinanNakit", QStringLiteral("200"));
    QCOMPARE(ozetDegeri(w, QStringLiteral("Toplam")), QStringLiteral("188,20 TL"));
    QCOMPARE(ozetDegeri(w, QStringLiteral("İkram")), QString(QChar(0x2212)) + QStringLiteral("20 TL"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("paraUstu"))->text(), QStringLiteral("Para üstü 10 TL"));
    auto *ode = w->findChild<QPushButton *>(QStringLiteral("odemeAl"));
    QCOMPARE(ode->text(), QStringLiteral("Ödeme al · 190 TL · Nakit"));
    // Drops the requests recorded while the box was loading and the fields were filled, so that
    // only those of the payment are counted.
    ortam_.arka().istekleriTemizle();
    ode->click();
    QTRY_COMPARE(k->okumalar, 1);
    // A payment of one kind leaves `odemeler` empty and names the kind in ekler.sekil. A split
    // payment does the reverse, see parcaliOdeme().
    QCOMPARE(govdeler("siparis_odeme_al_ayrintili_tekil"),
             j(R"([{"f": "F1", "siparis": 7, "masa_kapat": false, "odemeler": [],
                    "ekler": {"sekil": "Nakit", "bahsis": 1.8, "ikram": [0], "servisYuzde": 10, "kuverKisi": 2,
                              "kuverFiyat": 5, "telefon": "5321112233", "iskontoYuzde": 10}}])"));
    // Until the board brings the order again the button stays off.
    QVERIFY(!ode->isEnabled());
    // Choosing a kind makes the box update itself, and that must not bring the button back. The
    // second press may send nothing, so the count below stays at 1.
    bul(w, QStringLiteral("sekil:Nakit"))->click();
    ode->click();
    QVERIFY(bekleYanitlar());
    QCOMPARE(govdeler("siparis_odeme_al_ayrintili_tekil").size(), size_t(1));
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("kuverFiyat:F1")), QStringLiteral("5"));
    // The next box of this business starts with the stored cover price.
    auto k2 = kutu(R"({"id": 8, "durum": "gelal", "toplam": 10})");
    QCOMPARE(k2->w->findChild<QLineEdit *>(QStringLiteral("kuverFiyat"))->text(), QStringLiteral("5"));
  }

  // A split payment that closes the table: the board's redraw may delete the
  // box while the payment is still on its way. The payment's own ending
  // (the stored cover price) still runs, and touches nothing of the box.
  void kutuOdemeSurerkenKapanir() {
    auto k = kutu(R"({"id": 9, "durum": "masada", "masa": "3", "masaId": 3, "toplam": 100})", 100.0);
    QWidget *w = k->w.get();
    bul(w, QStringLiteral("parcali"))->click();
    auto tutarlar = w->findChildren<QLineEdit *>(QStringLiteral("tutar"));
    QCOMPARE(tutarlar.size(), 2);
    tutarlar[0]->setText(QStringLiteral("40"));
    tutarlar[1]->setText(QStringLiteral("60"));
    yaz(w, "kuverFiyat", QStringLiteral("7"));
    ortam_.arka().istekleriTemizle();
    // The answer comes late enough for the box to go first.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 3000, "adet": 1, "icerir": "siparis_odeme_al"})"));
    // The second part is a card payment, so the box asks for its confirmation before anything is
    // sent.
    odemeDiyalogda(QStringLiteral("posOnayi"),
                   [](QDialog *d) { d->findChild<QPushButton *>(QStringLiteral("onaylandi"))->click(); });
    w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("siparis_odeme_al_ayrintili_tekil")).size(), size_t(1));
    // Deletes only the box. The Kutu with its counters stays alive, so a late callback still has a
    // valid target.
    k->w.reset();
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE(Tercihler::ortak().metin(QStringLiteral("kuverFiyat:F1")), QStringLiteral("7"));
  }

  // Cash 50 and card 50: one card confirmation for the card part, two parts.
  void parcaliOdeme() {
    auto k = kutu(R"({"id": 9, "durum": "masada", "masa": "3", "masaId": 3, "toplam": 100})", 250.0);
    QWidget *w = k->w.get();
    // Limits the payment to this order. Otherwise the table's 250 would be the amount to split and
    // the request would ask to close the table.
    bul(w, QStringLiteral("buSiparis"))->click();
    bul(w, QStringLiteral("parcali"))->click();
    auto tutarlar = w->findChildren<QLineEdit *>(QStringLiteral("tutar"));
    QCOMPARE(tutarlar.size(), 2);
    tutarlar[0]->setText(QStringLiteral("50"));
    // The parts are numbered from 0, so this is the second one. Its button fills in what the first
    // leaves over: 100 - 50 = 50.
    w->findChild<QWidget *>(QStringLiteral("parca:1"))
        ->findChild<QPushButton *>(QStringLiteral("kalaniYaz"))
        ->click();
    QCOMPARE(tutarlar[1]->text(), QStringLiteral("50.0"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("parcaDurumu"))->text(),
             QStringLiteral("100 TL / 100 TL ✓"));
    ortam_.arka().istekleriTemizle();
    QStringList sorulanlar;
    // The helper answers one dialog only. A question for the cash part would remain open, and the
    // payment would not reach its end below.
    odemeDiyalogda(QStringLiteral("posOnayi"), [&sorulanlar](QDialog *d) {
      sorulanlar << d->findChild<QLabel *>(QStringLiteral("metin"))->text() + QLatin1Char('|') +
                        d->findChild<QLabel *>(QStringLiteral("tutar"))->text();
      d->findChild<QPushButton *>(QStringLiteral("onaylandi"))->click();
    });
    w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(k->okumalar, 1);
    QCOMPARE(sorulanlar,
             QStringList{QStringLiteral("Tutarı POS cihazına girin, kartı çekin (Kredi Kartı)|50,00 ₺")});
    const Json g = govdeler("siparis_odeme_al_ayrintili_tekil");
    QCOMPARE(g.size(), size_t(1));
    QCOMPARE(g[0]["masa_kapat"], Json(false));
    QCOMPARE(g[0]["odemeler"],
             j(R"([{"sekil": "Nakit", "tutar": 50}, {"sekil": "Kredi Kartı", "tutar": 50}])"));
    // The kinds stand in the parts, so the common field remains empty.
    QCOMPARE(g[0]["ekler"]["sekil"], Json(""));
  }

  // A refusal on the second card part sends nothing, the first confirmed.
  void kartReddi() {
    auto k = kutu(R"({"id": 10, "durum": "gelal", "toplam": 100})");
    QWidget *w = k->w.get();
    bul(w, QStringLiteral("parcali"))->click();
    auto sekiller = w->findChildren<QComboBox *>(QStringLiteral("sekil"));
    // setCurrentText() does not emit activated(), which Qt sends only for a choice by the user, so
    // the signal is sent by hand below. With Multinet in place of cash, both parts need a
    // confirmation.
    sekiller[0]->setCurrentText(QStringLiteral("Multinet"));
    sekiller[0]->activated(sekiller[0]->currentIndex());
    auto tutarlar = w->findChildren<QLineEdit *>(QStringLiteral("tutar"));
    tutarlar[0]->setText(QStringLiteral("40"));
    tutarlar[1]->setText(QStringLiteral("60"));
    ortam_.arka().istekleriTemizle();
    int soru = 0;
    // The answer captures itself by reference to arm the helper again for the second question, so
    // it has to stay in scope until both dialogs are done.
    std::function<void(QDialog *)> cevap = [&soru, &cevap](QDialog *d) {
      ++soru;
      d->findChild<QPushButton *>(soru == 1 ? QStringLiteral("onaylandi") : QStringLiteral("reddedildi"))
          ->click();
      if (soru == 1) odemeDiyalogda(QStringLiteral("posOnayi"), cevap);
    };
    odemeDiyalogda(QStringLiteral("posOnayi"), cevap);
    w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(w->findChild<QLabel *>(QStringLiteral("hata"))->text(),
                 QStringLiteral("Kart onaylanmadı; ödeme kaydedilmedi."));
    QCOMPARE(soru, 2);
    // The confirmations are all collected before the request goes out, so the first yes leaves no
    // half-recorded payment.
    QCOMPARE(govdeler("siparis_odeme_al_ayrintili_tekil"), Json::array());
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->isEnabled());
  }

  void denetimler() {
    auto k = kutu(R"({"id": 11, "durum": "gelal", "toplam": 100})");
    QWidget *w = k->w.get();
    bul(w, QStringLiteral("parcali"))->click();
    w->findChildren<QLineEdit *>(QStringLiteral("tutar"))[0]->setText(QStringLiteral("40"));
    w->findChildren<QLineEdit *>(QStringLiteral("tutar"))[1]->setText(QStringLiteral("59.98"));
    ortam_.arka().istekleriTemizle();
    w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(w->findChild<QLabel *>(QStringLiteral("hata"))->text(),
                 QStringLiteral("Parçaların toplamı 100 TL olmalı."));
    QCOMPARE(govdeler("siparis_odeme_al_ayrintili_tekil"), Json::array());
    // A refusal by the backend shows its text and lets the user try again.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "siparis_odeme_al_ayrintili_tekil",
                                    "hata": {"message": "SIPARIS: Sipariş kapalı"}})"));
    w->findChildren<QLineEdit *>(QStringLiteral("tutar"))[1]->setText(QStringLiteral("60"));
    odemeDiyalogda(QStringLiteral("posOnayi"),
                   [](QDialog *d) { d->findChild<QPushButton *>(QStringLiteral("onaylandi"))->click(); });
    w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(k->w->hata_, QStringLiteral("Sipariş kapalı"));
    // A refused payment changed nothing, so the orders are not asked for again.
    QCOMPARE(k->okumalar, 0);
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->isEnabled());
  }

  // An order whose total cannot be read takes no payment: the box would
  // show 0 (and ask no card) while the backend records the order paid. It
  // says so and keeps the order unpaid; the whole table's known bill still
  // pays.
  void okunamayanTutar_data() {
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<bool>("gider");
    QTest::newRow("tutar yok") << R"({"id": 15, "durum": "gelal"})" << false;
    // A number inside quotes is not accepted as a total either; the value has to be a JSON number.
    QTest::newRow("tutar metin") << R"({"id": 15, "durum": "gelal", "toplam": "200"})" << false;
    QTest::newRow("tutar null") << R"({"id": 15, "durum": "gelal", "toplam": null})" << false;
    QTest::newRow("tutar liste") << R"({"id": 15, "durum": "gelal", "toplam": [200]})" << false;
    QTest::newRow("masanin tumu")
        << R"({"id": 15, "durum": "masada", "masa": "3", "masaId": 3, "toplam": "x"})" << true;
  }
  void okunamayanTutar() {
    QFETCH(QString, siparis);
    QFETCH(bool, gider);
    // Every row gets the known table bill of 120, but only the order at a table may use it. The
    // others are refused in spite of it.
    auto k = kutu(siparis.toUtf8().constData(), 120.0);
    QWidget *w = k->w.get();
    bul(w, QStringLiteral("sekil:Nakit"))->click();
    ortam_.arka().istekleriTemizle();
    w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    if (gider) {
      QTRY_COMPARE(k->okumalar, 1);
      QCOMPARE(govdeler("siparis_odeme_al_ayrintili_tekil")[0]["masa_kapat"], Json(true));
      return;
    }
    QTRY_COMPARE(
        k->w->hata_,
        QStringLiteral("Siparişin tutarı okunamadı; ödeme alınamaz. Sipariş yeniden okununca deneyin."));
    // Lets any request still under way finish first, so that the empty list below is not just a
    // matter of looking too early.
    QVERIFY(bekleYanitlar());
    QCOMPARE(govdeler("siparis_odeme_al_ayrintili_tekil"), Json::array());
    QVERIFY(w->findChild<QWidget *>(QStringLiteral("odenmemis"))->isVisible());
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->isEnabled());
  }

  // No connection: the payment waits in the queue and the order stays unpaid.
  void cevrimdisi() {
    auto k = kutu(R"({"id": 12, "durum": "gelal", "toplam": 30})");
    QWidget *w = k->w.get();
    bul(w, QStringLiteral("sekil:Nakit"))->click();
    ortam_.arka().istekleriTemizle();
    // One 502 answer is enough: the box treats a failing gateway like a lost connection and puts
    // the payment in the queue.
    ortam_.arka().aksaklik(j(R"({"durum": 502, "govde": "bad gateway", "adet": 1})"));
    w->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    // The orders are read again for a queued payment too, not only for a recorded one.
    QTRY_COMPARE(k->okumalar, 1);
    QLabel *b = bilesenler::gosterilenBildirim(w);
    QVERIFY(b);
    // The number after "Ç-" changes from run to run, so the start and the end of the message are
    // checked separately.
    QVERIFY2(b->text().startsWith(QStringLiteral("İnternet yok: ödeme sıraya alındı (Ç-")),
             qPrintable(b->text()));
    QVERIFY(b->text().endsWith(QStringLiteral("); bağlantı gelince gönderilir.")));
    const auto kayitlar = cevrimdisi_kuyruk::kayitlar();
    QVERIFY(std::any_of(kayitlar.begin(), kayitlar.end(), [](const Json &e) {
      return json::metin(json::uye(e, "ozet")) == QStringLiteral("Ödeme · sipariş #12 · 30 TL");
    }));
    QVERIFY(w->findChild<QWidget *>(QStringLiteral("odenmemis"))->isVisible());
    // The chosen kind is cleared once the payment is queued.
    QVERIFY(!k->w->girdi().sekil.has_value());
  }

  void sekilDegistir() {
    auto k = kutu(R"({"id": 13, "durum": "gelal", "toplam": 30, "odendi": 1700000000000, "odeme": "Nakit"})");
    QWidget *w = k->w.get();
    // The text ends with a time that depends on the time zone, so only its start is compared.
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("odendi"))
                ->text()
                .startsWith(QStringLiteral("✓ Ödendi · Nakit · ")));
    bul(w, QStringLiteral("sekliDegistir"))->click();
    QTRY_VERIFY(bul(w, QStringLiteral("sekil:Nakit")) && bul(w, QStringLiteral("sekil:Nakit"))->isChecked());
    bul(w, QStringLiteral("sekil:Kredi Kartı"))->click();
    ortam_.arka().istekleriTemizle();
    bul(w, QStringLiteral("sekliKaydet"))->click();
    QTRY_COMPARE(k->okumalar, 1);
    // Changing the kind uses the plain procedure and sends just the new kind; amounts and extras
    // of the payment already recorded are not sent again.
    QCOMPARE(govdeler("siparis_odeme_al"),
             j(R"([{"f": "F1", "siparis": 13, "sekil": "Kredi Kartı", "masa_kapat": false}])"));
    QVERIFY(w->findChild<QWidget *>(QStringLiteral("odenmis"))->isVisible());
  }

  void geriAl_data() {
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QString>("soru");
    QTest::newRow("masasiz") << R"({"id": 14, "durum": "gelal", "odendi": 1, "odeme": "Nakit"})"
                             << "Ödeme geri alınsın mı?";
    // An order with a table gets a longer question, since its items go back to the open bill of
    // that table.
    QTest::newRow("masali") << R"({"id": 14, "durum": "masada", "masa": "5", "odendi": 1, "odeme": "Nakit"})"
                            << "Ödeme geri alınsın mı? Ürünler masanın açık hesabına geri döner.";
  }
  void geriAl() {
    QFETCH(QString, siparis);
    QFETCH(QString, soru);
    auto k = kutu(siparis.toUtf8().constData());
    QWidget *w = k->w.get();
    ortam_.arka().istekleriTemizle();
    QString sorulan;
    odemeDiyalogda(QStringLiteral("onayIste"), [&sorulan](QDialog *d) {
      sorulan = d->findChild<QLabel *>()->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    bul(w, QStringLiteral("geriAl"))->click();
    // The button is already off when the click returns, before the backend has answered, so the
    // undo cannot be sent twice.
    QVERIFY(!bul(w, QStringLiteral("geriAl"))->isEnabled());
    QTRY_COMPARE(k->okumalar, 1);
    QCOMPARE(sorulan, soru);
    QCOMPARE(govdeler("siparis_odeme_geri_al"), j(R"([{"f": "F1", "siparis": 14}])"));
  }

  void sekilListesi() {
    // The first list keeps its order, the second is added after it, and a kind found in both
    // appears once.
    QCOMPARE(odemeSekilleriBirlestir({"Nakit", "Kredi Kartı"}, {"Multinet", "Nakit"}),
             (QStringList{"Nakit", "Kredi Kartı", "Multinet"}));
    QCOMPARE(bekle(odemeSekilleri(QStringLiteral("F1"))), (QStringList{"Nakit", "Kredi Kartı", "Multinet"}));
    // A business with no kinds stored in the scenario gets the full built-in list of nine.
    QCOMPARE(bekle(odemeSekilleri(QStringLiteral("YOK"))),
             (QStringList{"Nakit", "Kredi Kartı", "Multinet", "Pluxee", "Setcart", "Token", "Metropol",
                          "Edenred", "Online Ödeme"}));
  }
};

// Starts the application object that the widgets need and runs the slots. The class is declared in
// a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TstOdeme)
#include "tst_odeme.moc"

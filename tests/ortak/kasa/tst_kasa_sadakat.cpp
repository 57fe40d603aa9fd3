// Loyalty at the register: the choice's request parameters, the phone rule,
// and the loyalty strip against the stand-in: the customer look-up (stamp
// card, points, an incomplete phone), the coupon and points fields, and the
// discount preview with its failure text.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "kasa_test_ortak.h"
#include "ortak/kasa/kasa_sadakat.h"
#include "ortak/ogeler/renk.h"
#include "oturumlu_ortam.h"

using destek::j;
using kasa_sadakat::KasaSadakatAlani;
using kasa_sadakat::SadakatSecimi;
using namespace kasa_test;

// One OturumluOrtam answers the strip's server calls from senaryo(): it is set up once, then
// prepared before and closed after every test row. The tests read the strip's own fields, such as
// musteri_ and puan_, so renaming one of those breaks them.
class TstKasaSadakat : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // An entry with arguman answers that argument and one without it answers the rest, so the coupon
  // YAZ10, which has no entry, gets the discount of 12.5.
  static Json senaryo() {
    // The j in the delimiter is needed: the failure message below holds a closing bracket followed
    // by a quote, which would end a plain raw string early.
    return j(R"j({
      "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {
        "musteri_sadakati": [
          {"arguman": {"tel": "0532 123 45 67"},
           "cevap": {"ad": "Ece Kaya", "siparisSayisi": 4, "tur": "damga", "damgaSayisi": 25, "damga": 7,
                     "hediye": 1, "hediyeTuru": "urun", "hediyeUrunAd": "Çay"}},
          {"arguman": {"tel": "05321112233"},
           "cevap": {"tur": "damga", "damgaSayisi": 10, "damga": 3.9, "hediyeTutar": 50}},
          {"arguman": {"tel": "(532) 444-5566"}, "cevap": {"ad": "Ali", "tur": "puan", "puan": 0, "puanYuzde": 5}},
          {"arguman": {"tel": "5327778899"}, "cevap": {"ad": "Can", "tur": "puan", "puan": 1250.5, "puanYuzde": 3}},
          {"arguman": {"tel": "5320000000"}, "cevap": {"ad": "Deniz", "tur": "yok"}},
          {"cevap": null}
        ],
        "indirim_onizle": [
          {"arguman": {"kupon": "BOZUK"}, "hata": {"message": "hata: SADAKAT:  Kupon süresi dolmuş (KASA: 3)"}},
          {"cevap": {"indirim": 12.5}}
        ]
      }
    })j");
  }

  // Holds the window and what the strip has reported: the latest phone and choice, and the
  // discounts in order of arrival. alan is a child of pencere, which deletes it.
  struct Alan {
    QWidget pencere;
    KasaSadakatAlani *alan = nullptr;
    QString telefon;
    SadakatSecimi secim;
    QList<double> indirimler;
  };

  // A strip as the register builds it: every report is stored and handed
  // back in, as the register's redraw does.
  static std::unique_ptr<Alan> alanKur(const QString &telefon, const SadakatSecimi &secim = {},
                                       Json kalemler = Json::array()) {
    // Built on the heap because the callbacks keep its address, which must stay the same when the
    // holder is returned.
    auto a = std::make_unique<Alan>();
    a->telefon = telefon;
    a->secim = secim;
    Alan *p = a.get();
    KasaSadakatAlani::Geri geri;
    // The cart is captured by value, as the callback outlives this function. p->alan is set after
    // the constructor has returned, so the reports that redraw must come later than that.
    geri.telefonDegisti = [p, kalemler](const QString &t) {
      p->telefon = t;
      p->alan->guncelle(kalemler, p->telefon, p->secim);
    };
    geri.secimDegisti = [p, kalemler](const SadakatSecimi &s) {
      p->secim = s;
      p->alan->guncelle(kalemler, p->telefon, p->secim);
    };
    geri.indirimDegisti = [p](double d) { p->indirimler << d; };
    a->alan = new KasaSadakatAlani(QStringLiteral("F1"), kalemler, telefon, secim, geri, true, &a->pencere);
    // A child widget counts as visible only once its window is shown, and the tests ask
    // isVisible() of the points box.
    a->pencere.show();
    return a;
  }

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(senaryo(), QStringLiteral("sahip@t.test")); }
  // The tests read call 0 and count the calls, so a row must start with none recorded.
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void parametreler_data() {
    QTest::addColumn<QString>("kupon");
    QTest::addColumn<double>("puan");
    QTest::addColumn<bool>("hediye");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("bos") << "" << 0.0 << false << "{}";
    // The choice trims the coupon but leaves its case; the capitals come from the input field, as
    // alanlar shows.
    QTest::newRow("kupon kirpilir") << "  ab  " << 0.0 << false << R"({"kupon":"ab"})";
    QTest::newRow("bosluk kupon yok") << "   " << 0.0 << true << R"({"hediye":true})";
    QTest::newRow("ondalik puan hediye") << "" << 2.5 << true << R"({"puan":2.5,"hediye":true})";
    // Whole points go out as 3 and not 3.0; the comparison is on text, so the difference would
    // fail.
    QTest::newRow("tam puan") << "" << 3.0 << false << R"({"puan":3})";
    QTest::newRow("eksi puan") << "" << -1.0 << false << "{}";
    QTest::newRow("sira") << "YAZ10" << 40.0 << true << R"({"kupon":"YAZ10","puan":40,"hediye":true})";
  }
  void parametreler() {
    QFETCH(QString, kupon);
    QFETCH(double, puan);
    QFETCH(bool, hediye);
    QFETCH(QString, beklenen);
    const SadakatSecimi s(kupon, puan, hediye);
    QCOMPARE(destek::yazi(s.parametreler()), beklenen);
    // aktif() must agree with the parameters: no parameters, no active choice.
    QCOMPARE(s.aktif(), beklenen != QLatin1String("{}"));
  }

  void kopya() {
    const SadakatSecimi s(QStringLiteral("AB"), 5, true);
    QVERIFY(s.kopya() == s);
    // nullopt means keep the value, while an empty QString is a value of its own and clears the
    // coupon.
    QVERIFY(s.kopya(QString()) == SadakatSecimi(QString(), 5, true));
    QVERIFY(s.kopya(std::nullopt, 0.0) == SadakatSecimi(QStringLiteral("AB"), 0, true));
    QVERIFY(s.kopya(std::nullopt, std::nullopt, false) == SadakatSecimi(QStringLiteral("AB"), 5, false));
  }

  void telefonTamam_data() {
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<bool>("tamam");
    QTest::newRow("11 hane bosluklu") << "0532 123 45 67" << true;
    // Eleven characters but nine digits: the digits are what counts, and ten are enough.
    QTest::newRow("9 hane") << "532 123 456" << false;
    QTest::newRow("10 hane isaretli") << "(532) 123-4567" << true;
    // Twelve digits pass too, so ten is a lower limit and not an exact length.
    QTest::newRow("ulke kodu") << "+90 532 123 45 67" << true;
    QTest::newRow("bos") << "" << false;
    QTest::newRow("harfler") << "beşbeşüç 1234567" << false;
  }
  void telefonTamam() {
    QFETCH(QString, telefon);
    QFETCH(bool, tamam);
    QCOMPARE(kasa_sadakat::telefonTamam(telefon), tamam);
  }

  // What the strip shows for the customer the phone finds.
  void musteri_data() {
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("satir");  // customer line, "" when none
    QTest::addColumn<int>("daire");      // stamp circles, -1 without a card
    QTest::addColumn<int>("dolu");
    QTest::addColumn<QString>("sayac");
    QTest::addColumn<QString>("ipucu");
    QTest::addColumn<QString>("hediye");  // gift box text, "" when none
    QTest::addColumn<QString>("bakiye");  // points balance text, "" when none
    QTest::addColumn<bool>("puanKutusu");
    // The circles stop at 20 though the card has 25 stamps; the counter text still gives the full
    // 7/25.
    QTest::newRow("damga 25 kartta 20 daire") << "0532 123 45 67"
                                              << "<b>Ece Kaya</b> · 4. sipariş" << 20 << 7 << " 7/25"
                                              << "25 siparişte 1 hediye: Çay"
                                              << "🎁 Hediye kullan (1) · Çay"
                                              << "" << false;
    // 3.9 stamps fill three circles, cut and not rounded, and a customer without a name is shown
    // as Yeni müşteri.
    QTest::newRow("damga tutar hediyesiz") << "05321112233"
                                           << "<b>Yeni müşteri</b>" << 10 << 3 << " 3/10"
                                           << "10 siparişte 1 hediye: 50 TL"
                                           << ""
                                           << "" << false;
    QTest::newRow("puan sifir") << "(532) 444-5566"
                                << "<b>Ali</b>" << -1 << 0 << ""
                                << ""
                                << ""
                                << "Puan <b>0</b> <small style=\"color:%1\">(%5 kazanır)</small>" << false;
    QTest::newRow("puan bakiyeli") << "5327778899"
                                   << "<b>Can</b>" << -1 << 0 << ""
                                   << ""
                                   << ""
                                   << "Puan <b>1.250,5</b> <small style=\"color:%1\">(%3 kazanır)</small>"
                                   << true;
    QTest::newRow("bilinmeyen program") << "5320000000"
                                        << "<b>Deniz</b>" << -1 << 0 << ""
                                        << ""
                                        << ""
                                        << "" << false;
  }
  void musteri() {
    QFETCH(QString, telefon);
    QFETCH(QString, satir);
    QFETCH(int, daire);
    QFETCH(int, dolu);
    QFETCH(QString, sayac);
    QFETCH(QString, ipucu);
    QFETCH(QString, hediye);
    QFETCH(QString, bakiye);
    QFETCH(bool, puanKutusu);
    auto a = alanKur(telefon);
    QWidget *w = &a->pencere;
    // The look-up waits for a timer and then for the answer, so the customer arrives later than
    // the constructor returns.
    QTRY_VERIFY(a->alan->musteri_.has_value());
    // The phone goes out as typed, with its spaces and brackets.
    QCOMPARE(destek::yazi(ortam_.cagrilar(QStringLiteral("musteri_sadakati"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","tel":"%1"})").arg(telefon));
    QCOMPARE(yazisi(w, QStringLiteral("musteriSatiri")), satir);
    auto *damgalar = ogesi(w, QStringLiteral("damgalar"));
    // -1 stands for no stamp card, so a missing widget is told apart from a card without circles.
    QCOMPARE(damgalar ? damgalar->property("daire").toInt() : -1, daire);
    if (damgalar) {
      QCOMPARE(damgalar->property("dolu").toInt(), dolu);
      QCOMPARE(yazisi(w, QStringLiteral("damgaSayaci")), sayac);
      QCOMPARE(ogesi(w, QStringLiteral("damgaKarti"))->toolTip(), ipucu);
    }
    auto *h = ogesi<QCheckBox>(w, QStringLiteral("hediye"));
    QCOMPARE(h ? h->text() : QString(), hediye);
    if (h) {
      h->click();
      QVERIFY(a->secim == SadakatSecimi(QString(), 0, true));
      // The click reports a new choice and the strip is updated, which may replace the box, so it
      // is looked up again at each try instead of reusing h.
      QCheckBox *yeni = nullptr;
      QTRY_VERIFY((yeni = ogesi<QCheckBox>(w, QStringLiteral("hediye"))) && yeni->isChecked());
    }
    auto *b = ogesi<QLabel>(w, QStringLiteral("puanBakiyesi"));
    // arg() fills the lowest-numbered marker, so %1 takes the colour and the literal %5 or %3 of
    // the percentage stays. Rows without %1 skip the call, since arg() warns when it finds no
    // marker.
    QCOMPARE(b ? b->text() : QString(),
             bakiye.contains(QLatin1String("%1")) ? bakiye.arg(renk::css(renk::Rol::metinIkincil)) : bakiye);
    QCOMPARE(a->alan->puanKutusu_->isVisible(), puanKutusu);
    if (puanKutusu) {
      // The button puts the whole balance in the field with a dot and no grouping, unlike the
      // 1.250,5 of the label.
      ogesi<QPushButton>(w, QStringLiteral("hepsi"))->click();
      QCOMPARE(a->alan->puan_->text(), QStringLiteral("1250.5"));
      QCOMPARE(a->secim.puan(), 1250.5);
    }
  }

  // Nine digits are no phone: no look-up is even scheduled, nothing shows;
  // shortening a found phone drops the customer.
  void eksikTelefon() {
    auto a = alanKur(QStringLiteral("532 123 456"));
    QVERIFY(!a->alan->telefonZamani_.isActive());
    QVERIFY(!a->alan->musteri_.has_value());
    QVERIFY(!ogesi(&a->pencere, QStringLiteral("musteriSatiri")));
    a->alan->tel_->setText(QString());
    // The tenth digit already makes a complete phone; the single call counted at the end shows
    // that the eleventh key puts the look-up off instead of adding a second one.
    QTest::keyClicks(a->alan->tel_, QStringLiteral("0532 123 45 67"));
    QCOMPARE(a->telefon, QStringLiteral("0532 123 45 67"));
    QTRY_VERIFY(ogesi(&a->pencere, QStringLiteral("damgalar")));
    // Eleven digits less two: nine.
    QTest::keyClick(a->alan->tel_, Qt::Key_Backspace);
    // The ten digits left by the first Backspace are still a complete phone; this one leaves nine,
    // so a look-up that is waiting has to be dropped.
    QTest::keyClick(a->alan->tel_, Qt::Key_Backspace);
    QCOMPARE(a->telefon, QStringLiteral("0532 123 45 "));
    QVERIFY(!a->alan->telefonZamani_.isActive());
    QTRY_VERIFY(!a->alan->musteri_.has_value());
    QTRY_VERIFY(!ogesi(&a->pencere, QStringLiteral("damgalar")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("musteri_sadakati")).size(), size_t(1));
  }

  // The coupon and points fields as typed, and what the choice keeps.
  void alanlar_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("kalan");
    QTest::addColumn<QString>("kupon");
    QTest::addColumn<double>("puan");
    QTest::newRow("kupon tr buyuk bosluksuz") << "kupon"
                                              << "  ist anbul "
                                              << "İSTANBUL"
                                              << "İSTANBUL" << 0.0;
    // 25 letters are typed and 20 kept, with i turned into İ on the way.
    QTest::newRow("kupon 20 harf") << "kupon"
                                   << "abcdefghijklmnoprstuvyzab"
                                   << "ABCDEFGHİJKLMNOPRSTU"
                                   << "ABCDEFGHİJKLMNOPRSTU" << 0.0;
    QTest::newRow("puan virgul") << "puan"
                                 << "2,5"
                                 << "2,5"
                                 << "" << 2.5;
    // The field keeps what was typed; rounding to two decimals touches the choice alone, where
    // 12,126 becomes 12.13.
    QTest::newRow("puan iki ondalik") << "puan"
                                      << "12,126"
                                      << "12,126"
                                      << "" << 12.13;
    QTest::newRow("puan harf") << "puan"
                               << "abc"
                               << "abc"
                               << "" << 0.0;
    QTest::newRow("puan eksi") << "puan"
                               << "-3"
                               << "-3"
                               << "" << 0.0;
  }
  void alanlar() {
    QFETCH(QString, alan);
    QFETCH(QString, yazilan);
    QFETCH(QString, kalan);
    QFETCH(QString, kupon);
    QFETCH(double, puan);
    auto a = alanKur(QStringLiteral("5327778899"));
    QLineEdit *e = alan == QLatin1String("kupon") ? a->alan->kupon_ : a->alan->puan_;
    // The points field shows once the look-up has brought a balance, so typing has to wait for it;
    // the coupon field is typed into at once.
    if (alan == QLatin1String("puan")) QTRY_VERIFY(a->alan->puanKutusu_->isVisible());
    QTest::keyClicks(e, yazilan);
    QCOMPARE(e->text(), kalan);
    QCOMPARE(a->secim.kupon(), kupon);
    QCOMPARE(a->secim.puan(), puan);
    QCOMPARE(a->secim.parametreler().contains("puan"), puan > 0);
  }

  // The discount preview: the request, the discount line, the failure text
  // with its codes cut, and no request for an empty cart or no choice.
  void onizleme_data() {
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("kupon");
    QTest::addColumn<bool>("sepetli");
    QTest::addColumn<QString>("telefonArg");  // as sent, "null" when incomplete, "" when nothing is sent
    QTest::addColumn<double>("indirim");
    QTest::addColumn<QString>("hata");
    QTest::newRow("kupon") << "0532 123 45 67"
                           << "YAZ10" << true << "\"0532 123 45 67\"" << 12.5 << "";
    // An incomplete phone does not stop the preview: it is sent as null and the coupon still
    // brings its discount.
    QTest::newRow("eksik telefon null") << "532 123 456"
                                        << "YAZ10" << true << "null" << 12.5 << "";
    // The leading codes hata: and SADAKAT: are cut along with their spaces, while the bracketed
    // KASA: 3 at the end stays.
    QTest::newRow("hata metni") << ""
                                << "BOZUK" << true << "null" << 0.0 << "Kupon süresi dolmuş (KASA: 3)";
    QTest::newRow("bos sepet") << "0532 123 45 67"
                               << "YAZ10" << false << "" << 0.0 << "";
    QTest::newRow("secim yok") << "0532 123 45 67"
                               << "" << true << "" << 0.0 << "";
  }
  void onizleme() {
    QFETCH(QString, telefon);
    QFETCH(QString, kupon);
    QFETCH(bool, sepetli);
    QFETCH(QString, telefonArg);
    QFETCH(double, indirim);
    QFETCH(QString, hata);
    const Json kalemler = sepetli ? j(R"([{"urunId": 7, "adet": 2}])") : Json::array();
    auto a = alanKur(telefon, SadakatSecimi(kupon, 0, false), kalemler);
    // Rows that send nothing must still report a discount of 0, or this wait would run out.
    QTRY_VERIFY(!a->indirimler.isEmpty());
    QCOMPARE(a->indirimler.last(), indirim);
    const auto cagri = ortam_.cagrilar(QStringLiteral("indirim_onizle"));
    QCOMPARE(cagri.size(), telefonArg.isEmpty() ? size_t(0) : size_t(1));
    if (!telefonArg.isEmpty()) {
      const Json &g = cagri[0]["govde"];
      QCOMPARE(destek::yazi(g["kalemler"]), destek::yazi(kalemler));
      QCOMPARE(destek::yazi(g["telefon"]), telefonArg);
      QCOMPARE(destek::yazi(g["kupon"]), QStringLiteral("\"%1\"").arg(kupon));
      // Unlike parametreler(), the preview request spells out zero points and an unticked gift
      // instead of leaving them out.
      QCOMPARE(g["puan"].get<double>(), 0.0);
      QCOMPARE(destek::yazi(g["hediye"]), QStringLiteral("false"));
      QCOMPARE(destek::yazi(g["kasa"]), QStringLiteral("true"));
    }
    auto *ind = ogesi<QLabel>(&a->pencere, QStringLiteral("indirim"));
    // The minus is the typographic sign and not a hyphen, and the label is missing altogether when
    // there is no discount.
    QCOMPARE(ind ? ind->text() : QString(), indirim > 0 ? QStringLiteral("İndirim −12,5 TL") : QString());
    auto *h = ogesi<QLabel>(&a->pencere, QStringLiteral("hata"));
    QCOMPARE(h ? h->text() : QString(), hata);
  }
};

// Creates the application object first, without which no widget can be built. The moc include
// after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstKasaSadakat)
#include "tst_kasa_sadakat.moc"

// The listing rules (payment kind, collection warning, money text), the
// package time and courier-screen rule, the listing badge and the courier
// firm's card, the listing form against the stand-in (the two start reads in
// either order, settings applied, sending, failures) and the first question
// about the winner rule.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <ctime>

#include "diyalog.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/paket/paket_ekleri.h"
#include "ortak/paket/paket_ilan.h"
#include "oturumlu_ortam.h"
#include "zemvar/para.h"

using destek::j;

namespace {

// Within one procedure, an entry with "arguman" answers the call that carries that argument, and
// the last entry without one answers the other calls. So firm F9 gets settings that are a bare
// string and leave the form at its defaults, and the packages "yok" and "bos" get a null fee. The
// tests pick their codes by this, so a new entry must not catch F9 or "yok".
Json ilanSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "ilan@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "ilan_otomatik_ayarim": [{"arguman": {"f": "F1"}, "cevap": {"ucretYakin": 55, "sureDk": 90, "odemeSekli": "haftalik"}},
                               {"arguman": {"f": "F2"}, "cevap": {"sureDk": 25}},
                               {"cevap": "metin"}],
      "ilan_ucreti_paket": [{"arguman": {"havuz_id": "p1"}, "cevap": {"ucret": 60, "km": 3.2}},
                            {"arguman": {"havuz_id": "ps"}, "cevap": {"ucret": 80, "km": 4, "kdv": 20, "ucretKdvli": 96, "sistem": true, "arac": "otomobil"}},
                            {"cevap": null}],
      "paketi_ilana_cikar": {"cevap": 77},
      "paket_ilani_ayrinti_yaz": {"bos": true},
      "paket_ilani_secim_modu": [{"arguman": {"f": "F1"}, "cevap": {"ilanVar": true}},
                                 {"arguman": {"f": "F2"}, "cevap": {"mod": "elle", "ilanVar": true}},
                                 {"cevap": {}}],
      "paket_ilani_secim_modu_yaz": {"cevap": {"mod": "elle"}},
      "ilan_araci_karti": {"cevap": {"telefon": "5550001", "puan": 4.5, "vergiOnayli": true,
                                     "sikayetSayisi": 2, "gecikenOdeme": 1,
                                     "yorumlar": [{"yildiz": 3, "yorum": "iyi"}, "x", {"yildiz": 7}],
                                     "sikayetler": [{"metin": "geç kaldı"}]}}
    }})");
}

// Setting TZ alone is not enough: tzset makes the C library read it again. The clock texts checked
// below depend on the zone, so this has to run before the first of them is formatted.
void ilanSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// The common start of the form tests: a cash package of 500 TL, the disclaimer accepted and
// payment on account allowed. The clock stands at 1000, so a listing whose "son" is 5000 is still
// running. Each test changes only the field it is about.
IlanaCikarFormu::Girdiler ilanGirdileri(const QString &kod, const QString &paket) {
  IlanaCikarFormu::Girdiler g;
  g.kod = kod;
  g.paketId = paket;
  g.odemeTuru = QStringLiteral("Nakit");
  g.tutar = 500;
  g.simdi = 1000;
  g.onay = true;
  g.cariYok = false;
  return g;
}

// Finds a dialog that the code under test opened by itself. Visibility is part of the match
// because a closed dialog can stay among the top-level widgets until it is deleted. It gives
// nullptr when there is none, so callers can poll it while the dialog is still on its way.
QDialog *acikIlanDiyalogu(const QString &ad) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

// One environment serves all the tests, so each of them relies on init() for a fresh state and on
// cleanup() for removing dialogs. The static helpers keep the access to the form's own members in
// one place; other widgets are looked up by object name, which makes those names part of what is
// tested.
class TstPaketIlan : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  static QLineEdit *ucret(IlanaCikarFormu &f) { return f.ucret_; }
  static QPushButton *gonder(IlanaCikarFormu &f) { return f.gonder_; }
  static int sure(IlanaCikarFormu &f) { return f.sure_; }
  static QString odemeSekli(IlanaCikarFormu &f) { return f.odemeSekli_; }
  // Picks an entry as a user would. setCurrentIndex does not emit activated, which Qt keeps for a
  // choice made by the user, so it is emitted by hand. A missing text fails the test, but QVERIFY2
  // returns from this helper only and the caller runs on.
  static void sec(QComboBox *c, const QString &metin) {
    const int i = c->findText(metin);
    QVERIFY2(i >= 0, qPrintable(metin));
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
  }
  // The form is shown because isVisible() on a child is true only when its ancestors are visible
  // too. The caller owns the form, which goes at the end of the test function, before cleanup()
  // runs.
  std::unique_ptr<IlanaCikarFormu> formAc(IlanaCikarFormu::Girdiler g) {
    auto f = std::make_unique<IlanaCikarFormu>(std::move(g));
    f->resize(700, 300);
    f->show();
    return f;
  }

 private Q_SLOTS:
  // The zone comes first, before the environment or a test has formatted any local time.
  void initTestCase() {
    ilanSaatDilimi("Europe/Istanbul");
    ortam_.kur(ilanSenaryosu(), QStringLiteral("ilan@t.test"));
  }
  // The settings of a business are kept between forms. Without forgetting them, the second F1 row
  // of a test would take them from the first row, and baslangicSirasi would find 55 in a field it
  // expects to be empty.
  void init() {
    ortam_.hazirla();
    paket_ilan::ayarOnbelleginiUnut();
  }
  // A failed check leaves its test at once and may leave a dialog open, which the next test would
  // then find by name. deleteLater is used because deleting a dialog directly could also destroy a
  // child dialog still in the list being walked.
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog *>(w)) w->deleteLater();
    // Deferred deletes normally wait for an event loop; sending them here removes the dialogs
    // before the environment is ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // ------------------------------------------------------------ rules
  void odemeCinsi_data() {
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("cins");  // empty: none
    QTest::newRow("NAKİT") << QStringLiteral("NAKİT") << 100.0 << QString() << QStringLiteral("nakit");
    QTest::newRow("Kredi Kartı") << QStringLiteral("Kredi Kartı") << 100.0 << QString()
                                 << QStringLiteral("kart");
    QTest::newRow("POS") << QStringLiteral("POS") << 100.0 << QString() << QStringLiteral("kart");
    QTest::newRow("Banka kartı") << QStringLiteral("Banka kartı") << 100.0 << QString()
                                 << QStringLiteral("kart");
    // The same words as in the row above, but in capitals, give no kind. The row pins how the rule
    // treats letter case for this text, so a change there shows up here.
    QTest::newRow("BANKA KARTI") << QStringLiteral("BANKA KARTI") << 100.0 << QString() << QString();
    QTest::newRow("Online ödendi") << QStringLiteral("Online ödendi") << 100.0 << QString()
                                   << QStringLiteral("online");
    QTest::newRow("Multinet") << QStringLiteral("Multinet") << 100.0 << QString() << QString();
    // With no payment text the amount decides: 0 counts as paid online, while 150 gives no kind
    // unless a platform is named, as the last row does.
    QTest::newRow("bos 0") << QString() << 0.0 << QString() << QStringLiteral("online");
    QTest::newRow("bos 150") << QString() << 150.0 << QString() << QString();
    QTest::newRow("bos 150 platform")
        << QString() << 150.0 << QStringLiteral("Trendyol") << QStringLiteral("online");
  }
  void odemeCinsi() {
    QFETCH(QString, odeme);
    QFETCH(double, tutar);
    QFETCH(QString, platform);
    QFETCH(QString, cins);
    // No kind is folded into an empty text, so the table can hold it as a plain column.
    QCOMPARE(paket_ilan::ilanOdemeCinsi(odeme, tutar, platform).value_or(QString()), cins);
  }

  void tahsilatUyarisi_data() {
    QTest::addColumn<QString>("cins");
    // The table has no optional column, so a negative fee stands for "no fee known" and is turned
    // into nullopt before the call.
    QTest::addColumn<double>("ucret");  // negative: none
    QTest::addColumn<bool>("cari");
    QTest::addColumn<QString>("uyari");
    // The customer's payment is 500 in every row. A fee of 60 is less than that, so the courier
    // hands over 500 - 60 = 440 TL.
    QTest::newRow("nakit 60") << QStringLiteral("nakit") << 60.0 << false
                              << QStringLiteral(
                                     "Dikkat: müşteri ödemesi nakit 500 TL · kuryeye ödenecek ücret 60 TL "
                                     "· kuryeden alınacak 440 TL.");
    // The fee is larger than the cash collected, so the direction turns round: the courier keeps
    // the 500 and is owed 520 - 500 = 20 TL more.
    QTest::newRow("nakit 520") << QStringLiteral("nakit") << 520.0 << false
                               << QStringLiteral(
                                      "Dikkat: müşteri ödemesi nakit 500 TL · kuryeye ödenecek ücret 520 "
                                      "TL · kuryeye ayrıca ödenecek 20 TL.");
    QTest::newRow("ucretsiz") << QStringLiteral("kart") << -1.0 << false
                              << QStringLiteral(
                                     "Dikkat: müşteri ödemesi kredi kartı 500 TL. Kurye müşteriden tahsil "
                                     "edip tamamını (500 TL) işletmeye öder.");
    // On account the fee of 60 is known but not netted: the courier hands over the full 500 and
    // the fee waits for the payment day.
    QTest::newRow("cari") << QStringLiteral("nakit") << 60.0 << true
                          << QStringLiteral(
                                 "Dikkat: müşteri ödemesi nakit 500 TL. Kurye müşteriden tahsil edip "
                                 "tamamını (500 TL) işletmeye öder; kurye ücreti cari ödeme gününde.");
    // A package paid online leaves the courier nothing to collect, so there is no warning at all.
    QTest::newRow("online") << QStringLiteral("online") << 60.0 << false << QString();
  }
  void tahsilatUyarisi() {
    QFETCH(QString, cins);
    QFETCH(double, ucret);
    QFETCH(bool, cari);
    QFETCH(QString, uyari);
    const auto u =
        paket_ilan::ilanTahsilatUyarisi(cins, 500, ucret < 0 ? std::nullopt : std::optional(ucret), cari);
    QCOMPARE(u.value_or(QString()), uyari);
  }

  // Whole amounts carry no decimals, the decimal mark is a comma, and 1234 gets no thousands
  // separator.
  void tl_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("metin");
    QTest::newRow("12") << 12.0 << QStringLiteral("12 TL");
    QTest::newRow("12.5") << 12.5 << QStringLiteral("12,5 TL");
    QTest::newRow("12.25") << 12.25 << QStringLiteral("12,25 TL");
    QTest::newRow("binler") << 1234.0 << QStringLiteral("1234 TL");
  }
  void tl() {
    QFETCH(double, tutar);
    QFETCH(QString, metin);
    QCOMPARE(para::tlSade(tutar), metin);
  }

  // Local hour and minute; the badge with and without a fee, and none once
  // now reaches the deadline.
  void saatVeRozet() {
    // Built from local time and read back as local time, this value would pass in any zone. The
    // UTC one that follows is what proves the zone is really UTC+3.
    const qint64 dokuzYedi = QDateTime(QDate(2026, 3, 2), QTime(9, 7)).toMSecsSinceEpoch();
    QCOMPARE(paket_ekleri::paketSaati(dokuzYedi), QStringLiteral("09:07"));
    // 06:07 UTC is 09:07 in Turkey.
    QCOMPARE(paket_ekleri::paketSaati(QDateTime(QDate(2026, 3, 2), QTime(6, 7), Qt::UTC).toMSecsSinceEpoch()),
             QStringLiteral("09:07"));
    // Midnight must read as 00:00, with both zeros kept.
    QCOMPARE(paket_ekleri::paketSaati(QDateTime(QDate(2026, 3, 2), QTime(0, 0)).toMSecsSinceEpoch()),
             QStringLiteral("00:00"));
    // The deadline itself is already too late: at son - 1, the last millisecond before it, the
    // badge has a text, and at son it has none. A fee of 0 and a missing fee give the same text,
    // without an amount.
    const qint64 son = QDateTime(QDate(2026, 3, 2), QTime(14, 30)).toMSecsSinceEpoch();
    QCOMPARE(paket_ekleri::ilanRozetiMetni(Json{{"son", son}, {"ucret", 0}}, son - 1).value_or(QString()),
             QStringLiteral("İlanda · 14:30'e kadar"));
    QCOMPARE(paket_ekleri::ilanRozetiMetni(Json{{"son", son}}, son - 1).value_or(QString()),
             QStringLiteral("İlanda · 14:30'e kadar"));
    QCOMPARE(paket_ekleri::ilanRozetiMetni(Json{{"son", son}, {"ucret", 60}}, son - 1).value_or(QString()),
             QStringLiteral("İlanda · 60 TL · 14:30'e kadar"));
    QVERIFY(!paket_ekleri::ilanRozetiMetni(Json{{"son", son}, {"ucret", 60}}, son));
    QVERIFY(!paket_ekleri::ilanRozetiMetni(std::nullopt, 0));
    IlanRozeti r(Json{{"son", son}}, son - 1);
    QCOMPARE(r.toolTip(), QStringLiteral("Başvuranlar: Kurye ata › Talepleri gör"));
    // Built at its deadline, the badge hides itself, so a caller need not check the time before
    // adding it.
    IlanRozeti bitti(Json{{"son", son}}, son);
    QVERIFY(bitti.isHidden());
  }

  // The screen counts as a courier's only when "ana" is present and false and "kullanimlar" holds
  // "kurye"; a missing "ana" is not read as false. The result is then the "ozellikler" map. A
  // missing map gives "{}", which still means yes and must not be mixed up with "yok".
  void kuryeEkrani_data() {
    QTest::addColumn<QString>("yetki");
    QTest::addColumn<QString>("sonuc");  // "yok": none
    QTest::newRow("kurye ekrani")
        << R"({"ana": false, "kullanimlar": ["kasa", "kurye"], "ozellikler": {"kTutar": false}})"
        << R"({"kTutar":false})";
    QTest::newRow("ozelliksiz") << R"({"ana": false, "kullanimlar": ["kurye"]})"
                                << "{}";
    QTest::newRow("ana yok") << R"({"kullanimlar": ["kurye"]})"
                             << "yok";
    QTest::newRow("ana cihaz") << R"({"ana": true, "kullanimlar": ["kurye"]})"
                               << "yok";
    QTest::newRow("kurye degil") << R"({"ana": false, "kullanimlar": ["kasa"]})"
                                 << "yok";
    QTest::newRow("harita degil") << R"([])"
                                  << "yok";
  }
  void kuryeEkrani() {
    QFETCH(QString, yetki);
    QFETCH(QString, sonuc);
    const auto o = paket_ekleri::kuryeEkrani(j(yetki.toUtf8().constData()));
    // dump() without arguments writes compact JSON, so the expected texts in the table have no
    // spaces.
    QCOMPARE(o ? QString::fromStdString(o->dump()) : QStringLiteral("yok"), sonuc);
  }

  // The card's rows: "—" for missing texts, the rating without a count, the
  // tax line without a number, and the stars of a review.
  void kartSatirlari() {
    // The card is built from two fields only, so nearly every row shows what it falls back to. The
    // rows go into a hash to be checked by label, independent of their order.
    const auto satirlar = paket_ekleri::araciKartiSatirlari(
        paket_ek_kayitlari::araciKarti(j(R"({"puan": 4.5, "vergiOnayli": true})")));
    QHash<QString, QString> m;
    for (const auto &[e, d] : satirlar) m.insert(e, d);
    QCOMPARE(m.value(QStringLiteral("Telefon")), QStringLiteral("—"));
    QCOMPARE(m.value(QStringLiteral("Puan")), QStringLiteral("★ 4.5 (0 kurye değerlendirmesi)"));
    QCOMPARE(m.value(QStringLiteral("Vergi no")), QStringLiteral("— · levha onaylı"));
    QCOMPARE(m.value(QStringLiteral("POS")), QStringLiteral("— · 0 kuryede POS"));
    QCOMPARE(m.value(QStringLiteral("Kurye")), QStringLiteral("0 kurye · 0 ilan teslimi · 0 yolda"));
    // This row is left out when its value is missing, unlike the phone row, which stays with a
    // dash.
    QVERIFY(!m.contains(QStringLiteral("Kayıt")));
    // This check goes by position, the seventh row of an empty card, so adding or moving a row
    // above it breaks the check.
    QCOMPARE(paket_ekleri::araciKartiSatirlari(paket_ek_kayitlari::araciKarti(Json::object()))[6].second,
             QStringLiteral("henüz yok"));
    QCOMPARE(paket_ekleri::yorumSatiri(paket_ek_kayitlari::yorum(j(R"({"yildiz": 3, "yorum": "iyi"})"))),
             QStringLiteral("★★★☆☆ iyi"));
    // The stars follow the number: 3 gives three full and two empty ones, and 7 gives seven full
    // ones, with no cut at five. A review without a text still ends with the space that separates
    // it from the stars.
    QCOMPARE(paket_ekleri::yorumSatiri(paket_ek_kayitlari::yorum(j(R"({"yildiz": 7})"))),
             QStringLiteral("★★★★★★★ "));
  }

  // The minutes passed in are written into the option texts, here 15. The order of the four
  // options is fixed as well, since they are checked by index.
  void secimSecenekleri() {
    const auto s = paket_ilan::_secimSecenekleri(15);
    QCOMPARE(s.size(), 4);
    QCOMPARE(s[0].deger, QStringLiteral("hemen"));
    QCOMPARE(s[1].baslik, QStringLiteral("15 dk içinde en yüksek puanlıyı otomatik seç"));
    QCOMPARE(s[2].aciklama,
             QStringLiteral(
                 "İlk başvurudan 15 dakika sonra alış noktasına en yakın kurye kendiliğinden seçilir."));
    QCOMPARE(s[3].baslik, QStringLiteral("Seçimi her zaman ben yapacağım"));
  }

  // ------------------------------------------------------------ the form

  // The settings of the business: the base fee fills an empty field, a
  // listing time of the twelve is chosen (25 is not), "haftalik" only with
  // approved payment on account.
  void ayarUygulama_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("cariYok");
    QTest::addColumn<int>("sure");
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<int>("odemeSayisi");
    // F1's settings ask for 90 minutes and "haftalik". Without approved payment on account the
    // second payment entry is missing from the box, so the count drops to 1 and "kapida" stays.
    // F2's 25 is not on offer and the default of 30 remains.
    QTest::newRow("90 cari") << QStringLiteral("F1") << false << 90 << QStringLiteral("haftalik") << 2;
    QTest::newRow("cari onaysiz") << QStringLiteral("F1") << true << 90 << QStringLiteral("kapida") << 1;
    QTest::newRow("25") << QStringLiteral("F2") << false << 30 << QStringLiteral("kapida") << 2;
  }
  void ayarUygulama() {
    QFETCH(QString, kod);
    QFETCH(bool, cariYok);
    QFETCH(int, sure);
    QFETCH(QString, odeme);
    QFETCH(int, odemeSayisi);
    // The package "bos" has no fee of its own, so the base fee from the settings is the only thing
    // that can fill the field.
    auto g = ilanGirdileri(kod, QStringLiteral("bos"));
    g.cariYok = cariYok;
    auto f = formAc(g);
    QVERIFY(bekleYanitlar());
    // The class name is needed here: the fetched local variable "sure" hides the helper of the
    // same name.
    QTRY_COMPARE(TstPaketIlan::sure(*f), sure);
    QCOMPARE(TstPaketIlan::odemeSekli(*f), odeme);
    QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("odemeSekli"))->count(), odemeSayisi);
    // F2's settings carry no "ucretYakin", so its fee field stays empty.
    QCOMPARE(ucret(*f)->text(), kod == QLatin1String("F1") ? QStringLiteral("55") : QString());
    // A second form of the same business takes the kept settings without asking.
    ortam_.arka().istekleriTemizle();
    auto f2 = formAc(g);
    // Compared without waiting: the kept settings must already be applied when the constructor
    // returns, before any answer could arrive.
    QCOMPARE(TstPaketIlan::sure(*f2), sure);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ilan_otomatik_ayarim")).size(), std::size_t(0));
  }

  // The two start reads in either order: the fee answer wins the field;
  // settings that come after it are only kept for the next form.
  void baslangicSirasi_data() {
    QTest::addColumn<bool>("ucretOnce");
    QTest::newRow("ayar once") << false;
    QTest::newRow("ucret once") << true;
  }
  void baslangicSirasi() {
    QFETCH(bool, ucretOnce);
    // Both start reads fail; the test then makes them one after the other.
    ortam_.arka().aksaklik(Json{{"kopar", true}, {"adet", 2}});
    // Opening the form uses up both prepared failures, one for each start read. The wait must end
    // before the test makes the reads itself, or one of those could meet a failure meant for the
    // start.
    auto f = formAc(ilanGirdileri(QStringLiteral("F1"), QStringLiteral("p1")));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ucret(*f)->text(), QString());
    if (ucretOnce) {
      // Fee first: 60 fills the field, and the settings that follow change neither the time nor
      // the payment form, so 30 and "kapida" stay although F1 asks for 90 and "haftalik".
      bekle(f->ucretiOku());
      bekle(f->ayarlariOku());
      QCOMPARE(TstPaketIlan::sure(*f), 30);
      QCOMPARE(TstPaketIlan::odemeSekli(*f), QStringLiteral("kapida"));
      // Kept for the next form all the same.
      auto f2 = formAc(ilanGirdileri(QStringLiteral("F1"), QStringLiteral("yok")));
      // The new form has the 90 at once, which shows that the late settings were kept although the
      // first form did not use them.
      QCOMPARE(TstPaketIlan::sure(*f2), 90);
    } else {
      // Settings first: they fill in 55 and choose 90 minutes. The fee answer then replaces the 55
      // with 60 and leaves the time alone.
      bekle(f->ayarlariOku());
      QCOMPARE(ucret(*f)->text(), QStringLiteral("55"));
      bekle(f->ucretiOku());
      QCOMPARE(TstPaketIlan::sure(*f), 90);
    }
    // Both orders must end with the package's own fee and with the note that says where it came
    // from.
    QCOMPARE(ucret(*f)->text(), QStringLiteral("60"));
    QCOMPARE(f->findChild<QLabel *>(QStringLiteral("ucretNotu"))->text(),
             QStringLiteral("ayarlardan hesaplandı (3.2 km)"));
  }

  // A waiting cash package: the fee fills in, "1,5 saat", "Motosiklet" and
  // "Cari" are chosen, the warning follows the fee, and "İlana gönder" sends
  // the listing and then its vehicle kind.
  void ilanaGonder() {
    // Declared before the form so that it outlives it: the callback holds a reference to this
    // flag.
    bool bitti = false;
    auto g = ilanGirdileri(QStringLiteral("F9"), QStringLiteral("p1"));
    g.bitti = [&bitti] { bitti = true; };
    auto f = formAc(g);
    // F9 has no usable settings, so this 60 can only come from the package's own fee read.
    QTRY_COMPARE(ucret(*f)->text(), QStringLiteral("60"));
    auto *uyari = f->findChild<QLabel *>(QStringLiteral("ilanUyarisi"));
    QTRY_VERIFY(uyari->isVisible());
    QVERIFY(uyari->text().endsWith(QStringLiteral("kuryeden alınacak 440 TL.")));
    sec(f->findChild<QComboBox *>(QStringLiteral("sure")), QStringLiteral("İlan 1,5 saat"));
    sec(f->findChild<QComboBox *>(QStringLiteral("arac")), QStringLiteral("Motosiklet"));
    sec(f->findChild<QComboBox *>(QStringLiteral("odemeSekli")), QStringLiteral("Cari (haftalık / aylık)"));
    // Choosing payment on account rewrites the warning at once: the 440 TL is gone because the fee
    // is no longer taken out of the cash.
    QVERIFY(uyari->text().endsWith(QStringLiteral("; kurye ücreti cari ödeme gününde.")));
    QVERIFY(gonder(*f)->isEnabled());
    gonder(*f)->click();
    QTRY_VERIFY(bitti);
    const Json c = ortam_.cagrilar(QStringLiteral("paketi_ilana_cikar"));
    QCOMPARE(c.size(), std::size_t(1));
    // The choices as they are sent: "1,5 saat" becomes 90 minutes, "Cari" becomes "haftalik" and
    // the accepted disclaimer becomes "kosul_onay".
    QCOMPARE(c[0]["govde"], j(R"({"f": "F9", "havuz_id": "p1", "ucret": 60.0, "sure_dk": 90, "esya": false,
                                  "kosul_onay": true, "odeme_sekli": "haftalik"})"));
    const Json a = ortam_.cagrilar(QStringLiteral("paket_ilani_ayrinti_yaz"));
    QCOMPARE(a.size(), std::size_t(1));
    // 77 is the id that the first call answered, so this write can only be made after the listing
    // exists.
    QCOMPARE(a[0]["govde"], j(R"({"f": "F9", "ilan": 77, "arac_cinsi": "motosiklet"})"));
  }

  // The button: off without the disclaimer, off for a fee that reads as no
  // number (it would list the package at 0 TL), on for "45,5", sent as 45.5
  // with no vehicle detail.
  void ucretGirdisi() {
    bool bitti = false;
    auto g = ilanGirdileri(QStringLiteral("F9"), QStringLiteral("yok"));
    g.onay = false;
    g.bitti = [&bitti] { bitti = true; };
    auto f = formAc(g);
    QVERIFY(bekleYanitlar());
    // A valid fee is entered while the disclaimer is still open, so the disclaimer is the only
    // thing that can hold the button back.
    ucret(*f)->setText(QStringLiteral("45,5"));
    QVERIFY(!gonder(*f)->isEnabled());
    QVERIFY(f->findChild<QLabel *>(QStringLiteral("onayNotu"))->isVisible());
    QCOMPARE(gonder(*f)->toolTip(), QStringLiteral("Önce üstteki sorumluluk reddini onaylayın"));
    f->onayAyarla(true);
    QVERIFY(gonder(*f)->isEnabled());
    QVERIFY(!f->findChild<QLabel *>(QStringLiteral("onayNotu"))->isVisible());
    ucret(*f)->setText(QStringLiteral("kırk"));
    QVERIFY(!gonder(*f)->isEnabled());
    // Blanks alone count as no fee, just like a text that is no number.
    ucret(*f)->setText(QStringLiteral("   "));
    QVERIFY(!gonder(*f)->isEnabled());
    ucret(*f)->setText(QStringLiteral("45,5"));
    gonder(*f)->click();
    QTRY_VERIFY(bitti);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paketi_ilana_cikar"))[0]["govde"]["ucret"], Json(45.5));
    // The wait gives a wrongly sent vehicle write time to arrive before its absence is checked. No
    // vehicle was chosen, so there is no detail to store.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_ayrinti_yaz")).size(), std::size_t(0));
  }

  // A typed fee that is no amount in TL is named under its row as it is
  // typed, the button stays off and nothing is listed; mended, it is sent.
  void ucretMesaji_data() {
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("yazıyla") << "kirk"
                             << "Tutarı rakamla yazın (ör. 1250,50).";
    // Three digits after the comma are refused with a message of their own; the amount is not
    // rounded to 45,56.
    QTest::newRow("üç kuruş hanesi") << "45,555"
                                     << "Virgülden sonra en fazla 2 hane olur.";
    QTest::newRow("sınır üstü") << "99999999999"
                                << "En fazla 10.000.000 TL olabilir.";
    QTest::newRow("boşaltılmış") << ""
                                 << "Bu alan boş bırakılamaz.";
  }
  void ucretMesaji() {
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    bool bitti = false;
    auto g = ilanGirdileri(QStringLiteral("F9"), QStringLiteral("yok"));
    g.bitti = [&bitti] { bitti = true; };
    auto f = formAc(g);
    QVERIFY(bekleYanitlar());
    QLineEdit *e = ucret(*f);
    // The text is entered by key presses, as a user would, because the message has to follow the
    // typing. Select-all with Backspace first clears whatever the field holds.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, yanlis);
    // For the empty row keyClicks types nothing and the field would count as untouched. Typing a 4
    // and deleting it leaves it empty but edited.
    if (yanlis.isEmpty()) {
      // Emptied as a person does.
      QTest::keyClicks(e, QStringLiteral("4"));
      QTest::keyClick(e, Qt::Key_Backspace);
    }
    QCOMPARE(AlanDenetimi::mesaj(e), mesaj);
    QLabel *l = AlanDenetimi::hataEtiketi(e);
    QVERIFY(l && l->isVisible());
    // Label and field may have different parents, so both points are mapped to the form before
    // comparing: the top of the message must not lie above the bottom edge of the field.
    QVERIFY(l->mapTo(f.get(), QPoint(0, 0)).y() >= e->mapTo(f.get(), QPoint(0, e->height())).y());
    QVERIFY(!gonder(*f)->isEnabled());
    // The click on the disabled button must do nothing; the wait after it lets a call sent by
    // mistake show up.
    QTest::mouseClick(gonder(*f), Qt::LeftButton);
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("paketi_ilana_cikar")).empty());
    // The rejected text stays in the field for the user to mend.
    QCOMPARE(e->text(), yanlis);

    // With everything selected, typing replaces the wrong text, and the message has to clear
    // through the same key events that raised it.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("45,5"));
    QCOMPARE(AlanDenetimi::mesaj(e), QString());
    QVERIFY(gonder(*f)->isEnabled());
    gonder(*f)->click();
    QTRY_VERIFY(bitti);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paketi_ilana_cikar"))[0]["govde"]["ucret"], Json(45.5));
  }

  // A fixed system fee shows its line with VAT and takes the tariff's
  // vehicle; it is still sent.
  void sistemUcreti() {
    auto f = formAc(ilanGirdileri(QStringLiteral("F9"), QStringLiteral("ps")));
    auto *s = f->findChild<QLabel *>(QStringLiteral("sistemUcreti"));
    QTRY_VERIFY(s->isVisible());
    // The package "ps" has a system fee of 80 with 20% VAT: 80 + 16 = 96, the "ucretKdvli" of the
    // answer. The field for typing a fee is hidden meanwhile.
    QCOMPARE(s->text(), QStringLiteral("<b>Kurye ücreti 80 TL</b> + KDV %20 = <b>96 TL</b> <span "
                                       "style=\"font-size:11px\">(4 km)</span>"));
    QVERIFY(!ucret(*f)->isVisible());
    QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("arac"))->currentText(), QStringLiteral("Otomobil"));
  }

  // A refused send shows the cleaned message and keeps every choice; a
  // failed vehicle write after the listing is reported the same way.
  void gondermeHatasi_data() {
    QTest::addColumn<QString>("yordam");
    QTest::newRow("ilan") << QStringLiteral("paketi_ilana_cikar");
    QTest::newRow("ayrinti") << QStringLiteral("paket_ilani_ayrinti_yaz");
  }
  void gondermeHatasi() {
    QFETCH(QString, yordam);
    // Overrides the scenario for one procedure only, so in the "ayrinti" row the listing itself
    // still succeeds and just the second write fails.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", yordam.toStdString()},
                                   {"hata", {{"message", "ILAN_KAPALI: Paket zaten ilanda"}}}});
    bool bitti = false;
    auto g = ilanGirdileri(QStringLiteral("F9"), QStringLiteral("p1"));
    g.bitti = [&bitti] { bitti = true; };
    auto f = formAc(g);
    QTRY_COMPARE(ucret(*f)->text(), QStringLiteral("60"));
    // A vehicle has to be chosen: without one the second write is not made, as ucretGirdisi shows,
    // and the "ayrinti" row would have nothing to fail.
    sec(f->findChild<QComboBox *>(QStringLiteral("arac")), QStringLiteral("Kamyon"));
    gonder(*f)->click();
    auto *h = f->findChild<QLabel *>(QStringLiteral("hata"));
    QTRY_VERIFY(h->isVisible());
    // The code before the colon, "ILAN_KAPALI", is for programs and is cut off; the user sees only
    // the sentence.
    QCOMPARE(h->text(), QStringLiteral("Paket zaten ilanda"));
    // The callback means that everything was stored, so it must stay silent even when the listing
    // went through and only its detail failed.
    QVERIFY(!bitti);
    QVERIFY(gonder(*f)->isEnabled());
    QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("arac"))->currentText(), QStringLiteral("Kamyon"));
  }

  // A running listing shows the badge in place of the form until the clock
  // passes its deadline; a meal-card package shows only the refusal line;
  // a hidden form shows nothing.
  void gorunum() {
    auto g = ilanGirdileri(QStringLiteral("F9"), QStringLiteral("yok"));
    // The form's clock starts at 1000, so this listing is running when the form opens.
    g.ilan = Json{{"son", 5000}, {"ucret", 60}};
    auto f = formAc(g);
    auto *rozet = f->findChild<IlanRozeti *>();
    QVERIFY(rozet && rozet->isVisible());
    QVERIFY(!f->findChild<QWidget *>(QStringLiteral("ilanaGonder"))->isVisible());
    // Moving the clock exactly onto the deadline is enough to bring the form back; it need not
    // pass it.
    f->simdiAyarla(5000);
    QVERIFY(f->findChild<QPushButton *>(QStringLiteral("ilanaGonder"))->isVisible());

    auto m = ilanGirdileri(QStringLiteral("F9"), QStringLiteral("yok"));
    m.odemeTuru = QStringLiteral("Multinet");
    auto fm = formAc(m);
    auto *ret = fm->findChild<QLabel *>(QStringLiteral("ilanRet"));
    QVERIFY(ret->isVisible());
    QCOMPARE(ret->text(),
             QStringLiteral("Bu paket ilana çıkamaz: ödeme \"Multinet\". Paket ilanına yalnız online "
                            "ödenmiş, nakit ya da kredi kartı paketler çıkar (Multinet, yemek kartı "
                            "vb. kendiliğinden reddedilir)."));
    QVERIFY(!fm->findChild<QPushButton *>(QStringLiteral("ilanaGonder"))->isVisible());

    auto h = ilanGirdileri(QStringLiteral("F9"), QStringLiteral("yok"));
    h.gizli = true;
    auto fh = formAc(h);
    QVERIFY(!fh->findChild<QPushButton *>(QStringLiteral("ilanaGonder"))->isVisible());
    QVERIFY(!fh->findChild<QLabel *>(QStringLiteral("ilanRet"))->isVisible());
    // Checked by existence, not visibility: no badge was ever made for this form, which has no
    // listing.
    QVERIFY(!fh->findChild<IlanRozeti *>());
    // Lets the start reads of the three forms finish while the forms still exist, so that none
    // runs on into the next test.
    QVERIFY(bekleYanitlar());
  }

  // ------------------------------------------------------------ first question

  // "Kaydet" at once stores "elle" with 1; "puan" with 15 and back to
  // "hemen" keeps the 15; a stored mode asks nothing.
  void ilkSorgu_data() {
    QTest::addColumn<bool>("degistir");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<int>("dk");
    // The preselected answer is "elle", and it is sent with a waiting time of 1 minute although
    // that mode has no waiting box to set it.
    QTest::newRow("hemen kaydet") << false << QStringLiteral("elle") << 1;
    QTest::newRow("puan 15 hemen") << true << QStringLiteral("hemen") << 15;
  }
  void ilkSorgu() {
    QFETCH(bool, degistir);
    QFETCH(QString, mod);
    QFETCH(int, dk);
    QWidget ekran;
    ekran.show();
    bool bitti = false;
    // The data comes in as parameters, which a coroutine copies into its own frame. Captures would
    // stay in the lambda object, which the coroutine does not keep alive.
    auto is = [](QWidget *e, bool *b) -> QCoro::Task<> {
      co_await paket_ilan::ilanSecimIlkSorgu(e, QStringLiteral("F1"));
      *b = true;
    };
    // Started but not awaited: the question ends only when this same function presses "Kaydet", so
    // waiting for it here would never return.
    auto t = is(&ekran, &bitti);
    QDialog *d = nullptr;
    // The assignment inside the condition is repeated at each poll, so d holds the dialog as soon
    // as it appears.
    QTRY_VERIFY((d = acikIlanDiyalogu(QStringLiteral("ilanSecimIlkSorgu"))) != nullptr);
    if (degistir) {
      // A failed QVERIFY in here leaves only the lambda, not the test.
      auto tikla = [&d](const QString &ad) {
        QWidget *k = d->findChild<QWidget *>(ad);
        QVERIFY(k);
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(5, 5));
      };
      tikla(QStringLiteral("secim-puan"));
      auto *b = d->findChild<QComboBox *>(QStringLiteral("bekleme"));
      QVERIFY(b);
      b->setCurrentIndex(b->findText(QStringLiteral("15 dk")));
      Q_EMIT b->activated(b->currentIndex());
      // The title of the option follows the waiting time chosen in the box, so the user reads the
      // 15 minutes before saving.
      QCOMPARE(d->findChild<QWidget *>(QStringLiteral("secim-puan"))
                   ->findChild<QLabel *>(QStringLiteral("baslik"))
                   ->text(),
               QStringLiteral("15 dk içinde en yüksek puanlıyı otomatik seç"));
      QVERIFY(d->findChild<QLabel *>(QStringLiteral("otomatikNotu")));
      tikla(QStringLiteral("secim-hemen"));
      // "hemen" needs no waiting time and the box disappears, yet the 15 chosen in it must still
      // be sent, as the last check of this test shows.
      QVERIFY(!d->findChild<QComboBox *>(QStringLiteral("bekleme")));
    }
    // No way out but "Kaydet".
    d->reject();
    QVERIFY(d->isVisible());
    d->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_VERIFY(bitti);
    const Json c = ortam_.cagrilar(QStringLiteral("paket_ilani_secim_modu_yaz"));
    QCOMPARE(c.size(), std::size_t(1));
    QCOMPARE(c[0]["govde"], (Json{{"f", "F1"}, {"mod", mod.toStdString()}, {"sure_dk", dk}}));
  }

  void ilkSorguGerekmez_data() {
    QTest::addColumn<QString>("kod");
    // Two different reasons to ask nothing: F2 already has the mode "elle" stored, and F3 gets an
    // empty map, so it has no listing to ask about.
    QTest::newRow("mod var") << QStringLiteral("F2");
    QTest::newRow("ilan yok") << QStringLiteral("F3");
  }
  void ilkSorguGerekmez() {
    QFETCH(QString, kod);
    QWidget ekran;
    ekran.show();
    // Awaited directly, which works only because no dialog opens; nobody here would answer one.
    bekle(paket_ilan::ilanSecimIlkSorgu(&ekran, kod));
    QVERIFY(!acikIlanDiyalogu(QStringLiteral("ilanSecimIlkSorgu")));
    // Exactly one read shows that the backend was asked and that its answer, not a skipped check,
    // kept the dialog away.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_secim_modu")).size(), std::size_t(1));
  }

  // ------------------------------------------------------------ firm card

  // The chip shows the code without a name; the card reads once per opening
  // with "k" and shows its rows, complaints and reviews.
  void araciKarti() {
    // No firm name is given, so the code K7 has to stand in for it on the chip and in the dialog's
    // title.
    AraciKartiDugmesi b(QStringLiteral("F1"), QStringLiteral("K7"), std::nullopt);
    b.show();
    QCOMPARE(b.dugme()->text(), QStringLiteral("🏢 K7"));
    b.dugme()->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = acikIlanDiyalogu(QStringLiteral("araciKartiDiyalogu"))) != nullptr);
    QCOMPARE(d->windowTitle(), QStringLiteral("K7"));
    QTRY_VERIFY(d->findChild<QLabel *>(QStringLiteral("kart-Telefon")));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("kart-Telefon"))->text(), QStringLiteral("5550001"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("sikayet"))->text(),
             QStringLiteral("Şikâyet: 2 · 1 geciken ödeme"));
    const auto yorumlar = d->findChildren<QLabel *>(QStringLiteral("yorum"));
    // The scenario holds three reviews, but the "x" among them is no map and is dropped, so two
    // are drawn.
    QCOMPARE(yorumlar.size(), 2);
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("sikayetMetni"))->text(), QStringLiteral("• geç kaldı"));
    const Json c = ortam_.cagrilar(QStringLiteral("ilan_araci_karti"));
    // Opening the card makes a single read; a second one would show here.
    QCOMPARE(c.size(), std::size_t(1));
    QCOMPARE(c[0]["govde"], (Json{{"f", "F1"}, {"k", "K7"}}));
    d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    QTRY_VERIFY(!acikIlanDiyalogu(QStringLiteral("araciKartiDiyalogu")));
  }

  // A failed read of the firm card shows its failure with "Yeniden dene";
  // pressed once the backend answers again, it brings the card's rows.
  void araciKartiHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  // Runs once for each kind of failed read that the shared environment lists, so a kind added
  // there is tested here too.
  void araciKartiHatasi() {
    ortam_.okumaHatasiKur("ilan_araci_karti", 1);
    AraciKartiDugmesi b(QStringLiteral("F1"), QStringLiteral("K7"), std::nullopt);
    b.show();
    b.dugme()->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = acikIlanDiyalogu(QStringLiteral("araciKartiDiyalogu"))) != nullptr);
    // Looks the element up anew at each use, since it may not exist yet when the polling starts;
    // the condition below therefore tests for null before asking for the state.
    auto durum = [&] { return d->findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY(durum() && durum()->durum() == OkumaDurumu::Durum::Hata);
    QVERIFY(!durum()->metin().isEmpty());
    // isHidden() asks only whether the button itself was hidden and does not depend on its
    // ancestors being on screen.
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!d->findChild<QLabel *>(QStringLiteral("kart-Telefon")));
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY(d->findChild<QLabel *>(QStringLiteral("kart-Telefon")));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("kart-Telefon"))->text(), QStringLiteral("5550001"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ilan_araci_karti")).size(), std::size_t(1));
    d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    QTRY_VERIFY(!acikIlanDiyalogu(QStringLiteral("araciKartiDiyalogu")));
  }
};

// With QtWidgets in use this main creates a QApplication, which the widgets need. The moc file has
// to be included after the class because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
QTEST_MAIN(TstPaketIlan)
#include "tst_paket_ilan.moc"

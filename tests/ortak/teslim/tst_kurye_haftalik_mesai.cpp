// The weekly shift editor: the Turkey-time helpers and day boxes as tables,
// and the editor against the stand-in, whose program lives in its real tree
// so that a save comes back through the live stream.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <ctime>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/mesai/mesai_programi.h"
#include "ortak/teslim/kurye_haftalik_mesai.h"
#include "oturumlu_ortam.h"

using namespace destek;
namespace khm = kurye_haftalik_mesai;

namespace {

constexpr qint64 kPzt = 1773003600000;         // Monday 2026-03-09 00:00 Turkey time
constexpr qint64 kCarsamba10 = 1773212400000;  // Wednesday 2026-03-11 10:00 Turkey time
constexpr qint64 kHafta = 604800000;
constexpr qint64 kSaat = 3600000;

Json haftalikSenaryo() {
  Json gun = {{"baslangic", "09:00"}, {"bitis", "18:00"}};
  Json program = Json::object();
  for (const char *g : {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"}) program[g] = gun;
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "kurye_mesai_durumu": {"cevap": {}},
      "kurye_dis_programlari": {"cevap": []},
      "mesai_plani_oturumlari": {"aralik": {"alan": "baslangic", "bas": "bas_ms", "bit": "bit_ms"}, "cevap": []},
      "hakedis_araligi": [{"cevap": {}}]
    }
  })");
  s["agac"]["firmalar"]["F1"]["kuryeler"]["5550001"] = {{"adSoyad", "Ali"}, {"mesaiProgrami", program}};
  auto &o = s["rpc"]["mesai_plani_oturumlari"]["cevap"];
  // This week's Monday: in at 09:07, out at 18:30; another courier's period;
  // next week's Monday.
  o.push_back({{"acik", false},
               {"ad", "Ali"},
               {"baslangic", kPzt + 9 * kSaat + 7 * 60000},
               {"bitis", kPzt + 18 * kSaat + 30 * 60000},
               {"program", "09:00-18:00"},
               {"tel", "5550001"},
               {"tur", "ana"}});
  o.push_back({{"acik", false},
               {"ad", "Veli"},
               {"baslangic", kPzt + 8 * kSaat},
               {"bitis", kPzt + 9 * kSaat},
               {"program", "08:00-09:00"},
               {"tel", "5550002"},
               {"tur", "ana"}});
  o.push_back({{"acik", false},
               {"ad", "Ali"},
               {"baslangic", kPzt + kHafta * 2 + 10 * kSaat},
               {"bitis", kPzt + kHafta * 2 + 12 * kSaat},
               {"program", "10:00-12:00"},
               {"tel", "5550001"},
               {"tur", "ana"}});
  auto &h = s["rpc"]["hakedis_araligi"];
  h.insert(
      h.begin(),
      Json{
          {"arguman", {{"bas", kPzt}}},
          {"cevap",
           {{"mesaiMs", 8 * kSaat}, {"molaMs", 1800000}, {"paket", 12}, {"tutar", 250.5}, {"kazanc", 400}}}});
  h.insert(h.begin(), Json{{"arguman", {{"bas", kPzt + 2 * kHafta}}}, {"cevap", {{"mesaiMs", kSaat}}}});
  h.insert(h.begin(), Json{{"arguman", {{"bas", kPzt + kHafta}}}, {"cevap", {{"mesaiMs", 5 * kSaat}}}});
  return s;
}

PlanOturumu haftalikOturum(qint64 bas, qint64 bit, bool acik = false, QString program = {}) {
  PlanOturumu o;
  o.baslangic = bas;
  o.bitis = bit;
  o.acik = acik;
  o.program = std::move(program);
  o.tel = QStringLiteral("5550001");
  o.tur = QStringLiteral("ana");
  return o;
}

QString kutuMetni(QWidget *kutu, const char *ad) {
  auto *l = kutu->findChild<QLabel *>(QLatin1String(ad));
  return l ? l->text() : QString();
}

}  // namespace

class TstKuryeHaftalikMesai : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;
  QPointer<QWidget> yan;

  KuryeHaftalikMesai *editor(int genislik = 1000) {
    pencere = std::make_unique<QWidget>();
    yan = new QLabel(QStringLiteral("yan panel"));
    yan->setObjectName(QStringLiteral("yanPanel"));
    auto *e =
        new KuryeHaftalikMesai(QStringLiteral("F1"), QStringLiteral("5550001"), yan, true, pencere.get());
    e->setGeometry(0, 0, genislik, 1400);
    pencere->resize(genislik, 1400);
    pencere->show();
    return e;
  }
  static QWidget *kutu(KuryeHaftalikMesai *e, int i) {
    return e->findChild<QWidget *>(QStringLiteral("gun_%1").arg(i));
  }
  static QPushButton *dugme(QWidget *w, const char *ad) {
    return w ? w->findChild<QPushButton *>(QLatin1String(ad)) : nullptr;
  }
  // Waits until the program, the periods and the figures of the week are read.
  static bool hazir(KuryeHaftalikMesai *e) {
    return bekleKosul([e] { return e->program().has_value() && e->rakamlar().has_value(); }) &&
           bekleYanitlar();
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(haftalikSenaryo(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    MesaiPlaniVerisi::_temizle();
    KuryeHaftalikMesai::saatAyarla([] { return kCarsamba10; });
  }
  void cleanup() {
    pencere.reset();
    qunsetenv("TZ");
    tzset();
    KuryeHaftalikMesai::saatAyarla({});
    ortam.bitir();
  }

  void pazartesi_data() {
    QTest::addColumn<qint64>("an");
    QTest::addColumn<int>("k");
    QTest::addColumn<qint64>("beklenen");
    QTest::newRow("çarşamba") << kCarsamba10 << 0 << kPzt;
    QTest::newRow("pazar 23:59") << kPzt + 7 * 86400000 - 60000 << 0 << kPzt;
    QTest::newRow("pazartesi 00:00") << kPzt + kHafta << 0 << kPzt + kHafta;
    QTest::newRow("önceki hafta") << kCarsamba10 << -1 << kPzt - kHafta;
    QTest::newRow("üç hafta sonra") << kCarsamba10 << 3 << kPzt + 3 * kHafta;
  }
  void pazartesi() {
    QFETCH(qint64, an);
    QFETCH(int, k);
    QFETCH(qint64, beklenen);
    QCOMPARE(khm::pazartesi(an, k), beklenen);
    QCOMPARE(khm::tarih(beklenen),
             QDateTime::fromMSecsSinceEpoch(beklenen + 10800000, Qt::UTC).date().toString(Qt::ISODate));
  }

  void dakika_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("beklenen");  // -1: refused
    QTest::newRow("9:5") << QStringLiteral("9:5") << -1;
    QTest::newRow("9:05") << QStringLiteral("9:05") << 545;
    QTest::newRow("boşluklu") << QStringLiteral(" 09:00 ") << 540;
    QTest::newRow("sınırsız saat") << QStringLiteral("25:70") << 1570;
    QTest::newRow("üç haneli saat") << QStringLiteral("123:00") << -1;
    QTest::newRow("nokta") << QStringLiteral("09.00") << -1;
  }
  void dakika() {
    QFETCH(QString, metin);
    QFETCH(int, beklenen);
    const auto d = khm::dakika(metin);
    QCOMPARE(d.value_or(-1), beklenen);
  }

  void ufukIcinde() {
    QVERIFY(ekip_ortak::ufukIcinde(QStringLiteral("2026-12-31"), QStringLiteral("2026-03-11")));
    QVERIFY(!ekip_ortak::ufukIcinde(QStringLiteral("2027-01-01"), QStringLiteral("2026-03-11")));
    QVERIFY(ekip_ortak::ufukIcinde(QStringLiteral("2025-06-01"), QStringLiteral("2026-03-11")));
  }

  void gunHesabi_data() {
    QTest::addColumn<QString>("planBas");  // empty: no plan
    QTest::addColumn<QString>("planBit");
    QTest::addColumn<bool>("gecmis");
    QTest::addColumn<qint64>("giris");  // -1: no period
    QTest::addColumn<qint64>("cikis");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("girisMetni");
    QTest::addColumn<QString>("cikisMetni");
    const qint64 dk = 60000;
    QTest::newRow("gece vardiyası") << "22:00"
                                    << "06:00" << true << 22 * kSaat << 31 * kSaat + 10 * dk << false
                                    << QStringLiteral("22:00 – 06:00") << QStringLiteral("22:00")
                                    << QStringLiteral("07:10 +70 dk mesai");
    QTest::newRow("7 dk geç") << "09:00"
                              << "18:00" << false << 9 * kSaat + 7 * dk << 18 * kSaat << false
                              << QStringLiteral("09:00 – 18:00") << QStringLiteral("09:07 \u22127 dk")
                              << QStringLiteral("18:00");
    QTest::newRow("59 sn geç") << "09:00"
                               << "18:00" << false << 9 * kSaat + 59000 << 17 * kSaat << false
                               << QStringLiteral("09:00 – 18:00") << QStringLiteral("09:00")
                               << QStringLiteral("17:00");
    QTest::newRow("sürüyor") << "09:00"
                             << "10:00" << false << 9 * kSaat << 12 * kSaat << true
                             << QStringLiteral("09:00 – 10:00") << QStringLiteral("09:00")
                             << QStringLiteral("sürüyor");
    QTest::newRow("geçmiş kayıt yok") << ""
                                      << "" << true << qint64(-1) << qint64(-1) << false
                                      << QStringLiteral("Kayıt yok") << QString() << QString();
    QTest::newRow("geçmiş programsız")
        << ""
        << "" << true << 9 * kSaat << 10 * kSaat << false << QStringLiteral("Programsız")
        << QStringLiteral("09:00") << QStringLiteral("10:00");
    QTest::newRow("mesai yok") << ""
                               << "" << false << qint64(-1) << qint64(-1) << false
                               << QStringLiteral("Mesai yok") << QString() << QString();
  }
  void gunHesabi() {
    QFETCH(QString, planBas);
    QFETCH(QString, planBit);
    QFETCH(bool, gecmis);
    QFETCH(qint64, giris);
    QFETCH(qint64, cikis);
    QFETCH(bool, acik);
    QFETCH(QString, durum);
    QFETCH(QString, girisMetni);
    QFETCH(QString, cikisMetni);
    std::optional<QPair<QString, QString>> plan;
    if (!planBas.isEmpty()) plan = qMakePair(planBas, planBit);
    QList<PlanOturumu> l;
    if (giris >= 0) l << haftalikOturum(kPzt + giris, kPzt + cikis, acik, QStringLiteral("x"));
    const auto h = khm::gunHesabi(kPzt, gecmis, plan, l);
    QCOMPARE(h.durum, durum);
    const QString g =
        h.kayitVar ? h.giris + (h.gecDakika >= 1 ? khm::gecMetni(h.gecDakika) : QString()) : QString();
    const QString c =
        h.kayitVar ? h.cikis + (h.mesaiDakika >= 1 ? khm::mesaiMetni(h.mesaiDakika) : QString()) : QString();
    QCOMPARE(g, girisMetni);
    QCOMPARE(c, cikisMetni);
  }

  // The week as read: the past Monday's plan from its period, late minutes
  // and overtime, the figures line, totals, the header and the side panel.
  // Whatever the computer's zone, the week and its clock times are Turkey's.
  void haftaOkunur_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul");
  }
  void haftaOkunur() {
    QFETCH(QByteArray, tz);
    qputenv("TZ", tz);
    tzset();
    auto *e = editor(1000);
    QVERIFY(hazir(e));
    QCOMPARE(e->oturumlar().size(), 1);
    auto *pzt = kutu(e, 0);
    QCOMPARE(pzt->property("durum").toString(), QStringLiteral("09:00 – 18:00"));
    QCOMPARE(kutuMetni(pzt, "giris"), QStringLiteral("09:07 \u22127 dk"));
    QCOMPARE(kutuMetni(pzt, "cikis"), QStringLiteral("18:30 +30 dk mesai"));
    QCOMPARE(kutuMetni(pzt, "gunRakamlari"),
             QStringLiteral("mesai 8 sa 0 dk · mola 0 sa 30 dk · 12 paket · 250,50 ₺ · kazanç 400,00 ₺"));
    QVERIFY(!dugme(pzt, "mesaiYaz"));  // past days have no edit buttons
    QCOMPARE(kutu(e, 1)->property("durum").toString(), QStringLiteral("Kayıt yok"));
    QCOMPARE(kutu(e, 2)->property("durum").toString(), QStringLiteral("09:00 – 18:00"));
    QVERIFY(dugme(kutu(e, 2), "izinYap"));
    QCOMPARE(kutu(e, 5)->property("durum").toString(), QStringLiteral("Mesai yok"));
    QCOMPARE(dugme(kutu(e, 5), "mesaiYaz")->text(), QStringLiteral("Mesai yaz"));
    QCOMPARE(
        e->haftaOzeti(),
        QStringLiteral("Hafta: mesai 8 sa 0 dk · mola 0 sa 30 dk · 12 paket · 250,50 ₺ · kazanç 400,00 ₺"));
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("haftaNo"))->text(), QStringLiteral("11. hafta"));
    QVERIFY(!e->findChild<QPushButton *>(QStringLiteral("buHafta"))->isVisible());
    QVERIFY(!e->findChild<QComboBox *>(QStringLiteral("yerSecimi"))->isVisible());
    // Seven day figures, one per Turkey day.
    const Json h = ortam.cagrilar(QStringLiteral("hakedis_araligi"));
    QCOMPARE(h.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      bool var = false;
      for (const auto &c : h)
        var = var || (c["govde"]["bas"] == kPzt + i * 86400000 &&
                      c["govde"]["bit_ms"] == kPzt + (i + 1) * 86400000 && c["govde"]["sifat"] == "ana");
      QVERIFY2(var, qPrintable(QString::number(i)));
    }
    // From 860 units the side panel stands beside the week, narrower under it.
    QTRY_VERIFY(yan->mapTo(pencere.get(), QPoint()).x() > 300);
    e->resize(700, 1400);
    QTRY_VERIFY(yan->mapTo(pencere.get(), QPoint()).x() < 50);
  }

  // "İzin yap" on Wednesday writes all seven days, Wednesday as a day off,
  // raises the saved counter, and the stream brings the new program back.
  void izinYap() {
    auto *e = editor();
    QVERIFY(hazir(e));
    const int once = mesai_programi::programKaydedildi().deger();
    dugme(kutu(e, 2), "izinYap")->click();
    QTRY_COMPARE_WITH_TIMEOUT(mesai_programi::programKaydedildi().deger(), once + 1, 20000);
    QCOMPARE(e->mesaj(),
             QStringLiteral(
                 "Çarşamba kaydedildi; mesai planına ve kuryeye yansıdı (her hafta Çarşamba için geçerli)."));
    const Json izin = {{"baslangic", "izin"}, {"bitis", "izin"}};
    const Json gun = {{"baslangic", "09:00"}, {"bitis", "18:00"}};
    JSON_ESIT(ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/5550001/mesaiProgrami")),
              (Json{{"Pazartesi", gun},
                    {"Salı", gun},
                    {"Çarşamba", izin},
                    {"Perşembe", gun},
                    {"Cuma", gun},
                    {"Cumartesi", izin},
                    {"Pazar", izin}}));
    QTRY_COMPARE_WITH_TIMEOUT(kutu(e, 2)->property("durum").toString(), QStringLiteral("Mesai yok"), 20000);
    QVERIFY(dugme(kutu(e, 2), "mesaiYaz"));
    // Closed: the counter reaches nobody any more.
    QVERIFY(bekleYanitlar());
    pencere.reset();
    const auto okumalar = ortam.cagrilar(QStringLiteral("yoldan_oku_ozetli")).size();
    mesai_programi::programKaydedildi().artir();
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam.cagrilar(QStringLiteral("yoldan_oku_ozetli")).size(), okumalar);
  }

  // The day editor: a wrong hour format writes nothing, a clash keeps the
  // editor open with its explanation, and hours are stored as typed.
  void gunYazilir() {
    auto *e = editor();
    QVERIFY(hazir(e));
    dugme(kutu(e, 3), "mesaiYaz")->click();  // Thursday: "Değiştir"
    QCOMPARE(e->duzenlenen(), QStringLiteral("Perşembe"));
    auto *bas = e->findChild<QLineEdit *>(QStringLiteral("basAlani"));
    auto *bit = e->findChild<QLineEdit *>(QStringLiteral("bitAlani"));
    QCOMPARE(bas->text(), QStringLiteral("09:00"));
    bas->setText(QStringLiteral("9:5"));
    dugme(kutu(e, 3), "kaydet")->click();
    QCOMPARE(e->mesaj(), QStringLiteral("Saatleri SS:DD biçiminde yazın (ör. 09:00)."));
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("web_yaz")).empty());
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "web_yaz", "adet": 1,
                                   "hata": {"message": "MESAI_CAKISMASI: Ali Cuma 10:00-16:00 başka firmada"}})"));
    bas = e->findChild<QLineEdit *>(QStringLiteral("basAlani"));
    bas->setText(QStringLiteral("9:05"));
    bit->setText(QStringLiteral(" 17:30"));
    dugme(kutu(e, 3), "kaydet")->click();
    QTRY_COMPARE_WITH_TIMEOUT(e->mesaj(), QStringLiteral("Ali Cuma 10:00-16:00 başka firmada"), 20000);
    QCOMPARE(e->duzenlenen(), QStringLiteral("Perşembe"));
    QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("basAlani"))->text(), QStringLiteral("9:05"));
    dugme(kutu(e, 3), "kaydet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(e->duzenlenen().isEmpty(), 20000);
    JSON_ESIT(ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/5550001/mesaiProgrami/Perşembe")),
              (Json{{"baslangic", "9:05"}, {"bitis", "17:30"}}));
  }

  // Weeks changed quickly: the earlier week's answers, delayed until after
  // the later week's, are not shown.
  void hizliHaftaDegisimi() {
    auto *e = editor();
    QVERIFY(hazir(e));
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 8}});
    e->findChild<QPushButton *>(QStringLiteral("sonrakiHafta"))->click();
    // Week 1's eight reads have reached the stand-in before week 2 is asked.
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("hakedis_araligi")).size(), 14u, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("mesai_plani_oturumlari")).size(), 2u, 20000);
    e->findChild<QPushButton *>(QStringLiteral("sonrakiHafta"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("hakedis_araligi")).size(), 21u, 20000);
    QVERIFY(bekleYanitlar());
    QCOMPARE(e->hafta(), 2);
    QVERIFY(e->rakamlar().has_value());
    QVERIFY((*e->rakamlar())[0].has_value());
    QCOMPARE((*e->rakamlar())[0]->mesaiMs, double(kSaat));
    QCOMPARE(e->oturumlar().size(), 1);
    QCOMPARE(e->oturumlar()[0].program, QStringLiteral("10:00-12:00"));
    QVERIFY(e->findChild<QPushButton *>(QStringLiteral("buHafta"))->isVisible());
  }

  // Outside programs: the task firm's comes first and is shown read-only,
  // "Kendi kaydı" is not offered; a pool's periods are read directly.
  void disProgramlar() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_mesai_durumu", "cevap":
      {"kuryeFirmasi": true, "gorev": {"tur": "firma", "kod": "F9"},
       "havuzlar": [{"kod": "ILAN", "ad": "İlanlar"}, {"kod": "H1", "ad": "Merkez", "program": {}}, 3]}})"));
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_dis_programlari", "cevap": [
      {"tel": "5550002", "firma": "F7", "firmaAd": "Başkası", "program": {}},
      {"tel": 5550001, "firma": "F8", "firmaAd": "Sekiz", "program": {}},
      {"tel": "5550001", "firma": "F9", "program": {"Cuma": {"baslangic": "10:00", "bitis": "16:00"}}}]})"));
    auto *e = editor();
    QVERIFY(hazir(e));
    QTRY_COMPARE_WITH_TIMEOUT(e->disProgramlar().size(), 2, 20000);
    QCOMPARE(e->disProgramlar()[0].firma, QStringLiteral("F9"));
    QCOMPARE(e->disProgramlar()[0].firmaAd, QStringLiteral("Firma"));
    auto *secim = e->findChild<QComboBox *>(QStringLiteral("yerSecimi"));
    QStringList ogeler;
    for (int i = 0; i < secim->count(); ++i) ogeler << secim->itemText(i);
    QCOMPARE(ogeler, (QStringList{QStringLiteral("Firma"), QStringLiteral("Sekiz · 2. mesai"),
                                  QStringLiteral("İlanlar"), QStringLiteral("Havuz: Merkez")}));
    QVERIFY(secim->isVisible());
    QCOMPARE(e->yerDegeri(), QStringLiteral("F9"));
    QVERIFY(e->salt());
    QCOMPARE(kutu(e, 4)->property("durum").toString(), QStringLiteral("10:00 – 16:00"));
    for (int i = 2; i < 7; ++i) {
      QVERIFY(!dugme(kutu(e, i), "mesaiYaz"));
      QVERIFY(!dugme(kutu(e, i), "izinYap"));
    }
    ortam.arka().istekleriTemizle();
    secim->setCurrentIndex(3);
    QCOMPARE(e->yerDegeri(), QStringLiteral("havuz:H1"));
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("mesai_plani_oturumlari")).size(), 1u, 20000);
    QVERIFY(bekleYanitlar());
    // The pool's own program has no days.
    QCOMPARE(kutu(e, 4)->property("durum").toString(), QStringLiteral("Mesai yok"));
  }
};

QTEST_MAIN(TstKuryeHaftalikMesai)
#include "tst_kurye_haftalik_mesai.moc"

// Shift operations and weekly programs against the stand-in: what each
// procedure call sends, where programs are saved for own and borrowed
// couriers, and how stored programs read back.
#include <QTest>

#include "oturumlu_ortam.h"
#include "veri/mesai_islem.h"

using namespace destek;

namespace {

// Builds the backend's data for all tests here. Courier 5551 is a kuryeler record whose stored
// days each have a different shape, damaged ones included, and Pazar is left out. Courier 5561 is
// a yanKuryeler record with no program, and 5562 exists in neither folder, so a node found there
// was written by a test.
Json mesaiIslemSenaryosu() {
  Json s = Json::object();
  s["kullanicilar"] = j(R"([{"id":"u-m","email":"m@t.test","sifre":"sifre123","app_metadata":{}}])");
  s["agac"] = j(R"({"firmalar":{"F1":{
    "kuryeler":{"5551":{"adSoyad":"Ali","mesaiProgrami":{
      "Pazartesi":{"baslangic":"izin","bitis":"izin"},
      "Salı":{"baslangic":"","bitis":"17:00"},
      "Çarşamba":{"baslangic":"10:00","bitis":"19:30","cakisma":{"firmaKodu":"F7","istenen":"12:00-20:00"}},
      "Perşembe":"bozuk",
      "Cuma":{"baslangic":8,"bitis":"16:00"},
      "Cumartesi":{"baslangic":"11:00","bitis":"izin","cakisma":{"firmaAdi":"Yedi","firmaKodu":"F7","istenen":"x"}}
    }}},
    "yanKuryeler":{"5561":{"adSoyad":"Veli"}}
  }}})");
  Json rpc = Json::object();
  // These procedures answer with nothing, since their tests look at the request and not at the
  // reply. A procedure newly called by a test needs an entry here or its own cevapAyarla().
  for (const char *ad : {"mesai_baslat", "mesai_bitir", "mesai_ac", "mesai_artir", "gecici_calisma_uzat",
                         "sureli_calisma_yaz", "araci_mesai_programi_yaz", "firma_istegi_gonder"})
    rpc[ad] = {{"bos", true}};
  // Two objects between a string and an array, so that reading the list has something to drop.
  rpc["firma_istekleri_listesi"] = {{"cevap", j(R"([{"id":1,"tur":"mesaiDisi"},"x",[2],{"id":3}])")}};
  s["rpc"] = rpc;
  return s;
}

// A full week with two recognisable changes, a leave day and an 08:30 start. programGidisDonus()
// saves it and compares what comes back with a fresh copy, so the result must be the same on each
// call.
mesai::HaftalikProgram program() {
  mesai::HaftalikProgram p = mesai::bosProgram();
  p[QStringLiteral("Pazar")].izin = true;
  p[QStringLiteral("Pazartesi")].baslangic = QStringLiteral("08:30");
  return p;
}

// The body of the last call of a procedure, as sent.
QString sonGovde(OturumluOrtam &o, const QString &yordam) {
  const Json c = o.cagrilar(yordam);
  // With no recorded call the result is an empty string, so the caller's comparison fails with a
  // readable difference; back() on an empty array would be undefined.
  if (!c.is_array() || c.empty()) return {};
  return yazi(c.back()["govde"]);
}

}  // namespace

// Sign-in happens once for the class, while init() and cleanup() run around each test and also
// around each data row. Tests that change the tree or an answer count on that reset.
class MesaiIslemTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(mesaiIslemSenaryosu(), QStringLiteral("m@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // Each row pairs a number, which picks the call in yordamlar(), with the procedure and the exact
  // JSON text expected. Since text is compared, the order of keys and the presence of null values
  // are part of the check.
  void yordamlar_data() {
    QTest::addColumn<int>("hangisi");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::newRow("baslat") << 0 << "mesai_baslat"
                            << R"({"f":"F1","t":"5551"})";
    QTest::newRow("bitir") << 1 << "mesai_bitir"
                           << R"({"f":"F1","t":"5551"})";
    QTest::newRow("ac") << 2 << "mesai_ac"
                        << R"({"f":"F1","t":"5551","bas_ms":1000,"bit_ms":2000})";
    QTest::newRow("artir") << 3 << "mesai_artir"
                           << R"({"f":"F1","t":"5551","dakika":30})";
    // The call passes no number of days, so gun 1 is the default that geciciUzat() fills in.
    QTest::newRow("gecici uzat") << 4 << "gecici_calisma_uzat"
                                 << R"({"f":"F1","t":"5551","gun":1})";
    // Days go in the order given, not alphabetically.
    QTest::newRow("sureli")
        << 5 << "sureli_calisma_yaz"
        << R"({"f":"F1","t":"5561","bas_gun":"2026-03-09","bit_gun":"2026-03-15","program":{"Salı":{"baslangic":"09:00","bitis":"17:00"},"Cuma":{"baslangic":"izin","bitis":"izin"}},"hakedis":null})";
    // The open start date is sent as an explicit null and not left out of the body, as with
    // hakedis in the row before.
    QTest::newRow("araci")
        << 6 << "araci_mesai_programi_yaz"
        << R"({"kurum":"K1","t":"5561","program":{"Pazartesi":{"baslangic":"10:00","bitis":"18:00"}},"bas_gun":null,"bit_gun":"2026-03-15"})";
    QTest::newRow("firma istegi") << 7 << "firma_istegi_gonder"
                                  << R"({"f":"F1","t":"5561","tur":"mesaiDisi","veri":{"bas":1,"bit":2}})";
  }
  void yordamlar() {
    QFETCH(int, hangisi);
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    const QString f = QStringLiteral("F1");
    // The calls differ in their arguments, so rows carry a number instead of a callable. A new row
    // needs its own case: without one nothing is sent and sonGovde() finds no call to compare.
    switch (hangisi) {
      case 0:
        bekle(Mesai::baslat(f, QStringLiteral("5551")));
        break;
      case 1:
        bekle(Mesai::bitir(f, QStringLiteral("5551")));
        break;
      case 2:
        bekle(Mesai::ac(f, QStringLiteral("5551"), 1000, 2000));
        break;
      case 3:
        bekle(Mesai::artir(f, QStringLiteral("5551"), 30));
        break;
      case 4:
        bekle(Mesai::geciciUzat(f, QStringLiteral("5551")));
        break;
      case 5:
        bekle(Mesai::sureliYaz(f, QStringLiteral("5561"), QStringLiteral("2026-03-09"),
                               QStringLiteral("2026-03-15"),
                               {{QStringLiteral("Salı"), {QStringLiteral("09:00"), QStringLiteral("17:00")}},
                                {QStringLiteral("Cuma"), {QStringLiteral("izin"), QStringLiteral("izin")}}},
                               std::nullopt));
        break;
      case 6:
        bekle(Mesai::araciProgramYaz(
            QStringLiteral("K1"), QStringLiteral("5561"),
            {{QStringLiteral("Pazartesi"), {QStringLiteral("10:00"), QStringLiteral("18:00")}}}, std::nullopt,
            QStringLiteral("2026-03-15")));
        break;
      case 7:
        bekle(Mesai::firmaIstegiGonder(f, QStringLiteral("5561"), QStringLiteral("mesaiDisi"),
                                       j(R"({"bas":1,"bit":2})")));
        break;
    }
    QCOMPARE(sonGovde(ortam, yordam), govde);
  }

  // The code at the front of the backend's message has to survive into the exception text, colon
  // included, so that callers can recognise the error. A plain check that something was thrown
  // would not show this.
  void yordamHatasi() {
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"mesai_baslat","hata":{"message":"MESAI_PROGRAM_YOK: program yok"}})"));
    try {
      bekle(Mesai::baslat(QStringLiteral("F1"), QStringLiteral("5551")));
      QFAIL("hata bekleniyordu");
    } catch (const std::exception &e) {
      QVERIFY(QString::fromUtf8(e.what()).contains(QLatin1String("MESAI_PROGRAM_YOK:")));
    }
  }

  // Of the four elements in the scenario only the two objects are kept, in their order, so index 1
  // holds id 3 and not the string that stood second.
  void firmaIstekleri() {
    const auto l = bekle(Mesai::firmaIstekleri(QStringLiteral("F1"), QStringLiteral("5561")));
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[1]["id"].get<int>(), 3);
    // A lone object in place of the list counts as no requests; it is neither wrapped into a list
    // nor reported as an error.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_istekleri_listesi","cevap":{"id":1}})"));
    QVERIFY(bekle(Mesai::firmaIstekleri(QStringLiteral("F1"), QStringLiteral("5561"))).isEmpty());
  }

  // The kind decides the folder: "ana" writes under kuryeler and "yan" under yanKuryeler. The
  // second row checks that the folder written by the first is empty, so it passes only if the tree
  // is restored between rows.
  void programGidisDonus_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("oteki");
    QTest::newRow("kendi kuryesi") << "ana"
                                   << "firmalar/F1/kuryeler/5562"
                                   << "firmalar/F1/yanKuryeler/5562";
    QTest::newRow("odunc kurye") << "yan"
                                 << "firmalar/F1/yanKuryeler/5562"
                                 << "firmalar/F1/kuryeler/5562";
  }
  void programGidisDonus() {
    QFETCH(QString, tur);
    QFETCH(QString, yol);
    QFETCH(QString, oteki);
    const QString f = QStringLiteral("F1"), t = QStringLiteral("5562");
    bekle(Mesai::programiKaydet(f, t, program(), tur));
    // Read straight from the backend's tree and not through Mesai, so that a mistake shared by its
    // writer and its reader cannot cancel out.
    const Json kayitli = ortam.arka().agac(yol + QStringLiteral("/mesaiProgrami"));
    QStringList gunler;
    for (auto it = kayitli.begin(); it != kayitli.end(); ++it) gunler << json::qs(it.key());
    // Compared as sets, because the test asks for exactly the known day names and not for an
    // order.
    QCOMPARE(QSet<QString>(gunler.begin(), gunler.end()),
             QSet<QString>(mesai::gunAdlari().begin(), mesai::gunAdlari().end()));
    // The izin flag is stored as the word in both hours; the hours the day held in memory are not
    // written.
    QCOMPARE(yazi(kayitli["Pazar"]), QStringLiteral(R"({"baslangic":"izin","bitis":"izin"})"));
    // No phantom courier appears under the other kind's folder.
    QVERIFY(ortam.arka().agac(oteki).is_null());
    // Stored leave days lose their hours and read back as 09:00 to 18:00, so equality here also
    // needs bosProgram() to give Pazar those same hours.
    QCOMPARE(bekle(Mesai::programiGetir(f, t, tur)), std::optional<mesai::HaftalikProgram>(program()));
    // The stream of the same kind reads the saved program.
    auto akis = Mesai::programDinle(f, t, tur);
    std::optional<mesai::CozulmusProgram> canli;
    akis->dinle([&](const mesai::CozulmusProgram &p) { canli = p; });
    // Values arrive through the event loop, hence the wait. The condition tests canli first
    // because nothing may have been delivered yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        canli && canli->gunler.value(QStringLiteral("Pazartesi")).baslangic == QLatin1String("08:30"), 20000);
    // Unlike programiGetir(), the stream hands over the stored word itself and does not replace it
    // with a default hour.
    QCOMPARE(canli->gunler.value(QStringLiteral("Pazar")).baslangic, QStringLiteral("izin"));
    // Locals are destroyed in reverse order, so canli goes before akis. Cancelling here stops the
    // callback from writing into a variable that is gone.
    akis->iptal();

    // The start command is a flag beside the program, so it must follow the same choice of folder.
    bekle(Mesai::komut(f, t, tur));
    QCOMPARE(yazi(ortam.arka().agac(yol + QStringLiteral("/zorlaMesaiBaslat"))), QStringLiteral("true"));
  }

  // A program must hold all seven days. With Çarşamba removed the save throws before sending,
  // which the count of zero web_yaz calls shows.
  void eksikProgramReddedilir() {
    mesai::HaftalikProgram p = program();
    p.remove(QStringLiteral("Çarşamba"));
    ortam.arka().istekleriTemizle();
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             bekle(Mesai::programiKaydet(QStringLiteral("F1"), QStringLiteral("5551"), p)));
    QCOMPARE(ortam.cagrilar(QStringLiteral("web_yaz")).size(), 0u);
    // The stored program is untouched.
    QCOMPARE(yazi(ortam.arka().agac(
                 QStringLiteral("firmalar/F1/kuryeler/5551/mesaiProgrami/Pazartesi/baslangic"))),
             QStringLiteral("\"izin\""));
  }

  // One row for each day of courier 5551's stored program, giving the hours, leave flag and
  // conflict text expected after reading. Start and end fall back separately, to 09:00 and 18:00.
  void programiGetir_data() {
    QTest::addColumn<QString>("gun");
    QTest::addColumn<QString>("baslangic");
    QTest::addColumn<QString>("bitis");
    QTest::addColumn<bool>("izin");
    QTest::addColumn<QString>("cakisma");
    QTest::newRow("izin") << "Pazartesi"
                          << "09:00"
                          << "18:00" << true << "";
    // Only the empty start is replaced; the stored 17:00 stays.
    QTest::newRow("bos baslangic") << "Salı"
                                   << "09:00"
                                   << "17:00" << false << "";
    // The conflict has no firmaAdi, so its text starts with the code F7.
    QTest::newRow("cakisma kodla") << "Çarşamba"
                                   << "10:00"
                                   << "19:30" << false << "F7 12:00-20:00";
    QTest::newRow("gun bozuk") << "Perşembe"
                               << "09:00"
                               << "18:00" << false << "";
    // The number 8 is not turned into 08:00; an hour that is not text counts as absent.
    QTest::newRow("baslangic sayi") << "Cuma"
                                    << "09:00"
                                    << "16:00" << false << "";
    // Leave needs the word in both hours. With it only in the end, the day is a working day from
    // 11:00 to the default 18:00. The conflict has a name and a code here, and the name wins.
    QTest::newRow("yalniz bitis izin, cakisma adla") << "Cumartesi"
                                                     << "11:00"
                                                     << "18:00" << false << "Yedi x";
    QTest::newRow("gun yok") << "Pazar"
                             << "09:00"
                             << "18:00" << false << "";
  }
  void programiGetir() {
    QFETCH(QString, gun);
    QFETCH(QString, baslangic);
    QFETCH(QString, bitis);
    QFETCH(bool, izin);
    QFETCH(QString, cakisma);
    const auto p = bekle(Mesai::programiGetir(QStringLiteral("F1"), QStringLiteral("5551")));
    QVERIFY(p);
    // Six days are stored, yet seven come back: the absent one is filled in.
    QCOMPARE(p->size(), 7);
    const MesaiGunu g = p->value(gun);
    QCOMPARE(g.baslangic, baslangic);
    QCOMPARE(g.bitis, bitis);
    QCOMPARE(g.izin, izin);
    QCOMPARE(g.cakisma ? g.cakisma->metin() : QString(), cakisma);
  }

  // No program at all gives no value, instead of a week of defaults, both for a courier whose
  // record lacks one and for a number without a record.
  void programYok() {
    QVERIFY(
        !bekle(Mesai::programiGetir(QStringLiteral("F1"), QStringLiteral("5561"), QStringLiteral("yan"))));
    QVERIFY(!bekle(Mesai::programiGetir(QStringLiteral("F1"), QStringLiteral("9999"))));
  }
};

// Runs without a GUI application object. The moc include below is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(MesaiIslemTesti)
#include "tst_mesai_islem.moc"

// The local record list: merging fetched records into the stored list, the
// seven-day and 5000-record limits, tolerance of bad stored data, that an
// unchanged list is not written again, and that the deferred write happens
// once for several merges, survives a failed write and is not lost when the
// program ends.
#include <QCoro/QCoroTask>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "bekle.h"
#include "json_degeri.h"
#include "ortak/ogeler/kayit_listesi.h"
#include "platform/tercihler.h"

namespace {
constexpr qint64 kSimdi = 1765800000000;  // 2025-12-15
constexpr qint64 kGun = 86400000;
const QString kAnahtar = QStringLiteral("stokHareketleri:F1");
// Set for the child run of cikistaYazilir: its data folder.
const char *kCocukDizini = "VELNORA_KAYIT_COCUK";

Json k(qint64 id, std::optional<qint64> zaman = kSimdi) {
  Json r = {{"id", id}, {"ad", "k" + std::to_string(id)}};
  if (zaman) r["zaman"] = *zaman;
  return r;
}
QList<qint64> idler(const Json &l) {
  QList<qint64> s;
  for (const Json &r : l) s << r["id"].get<qint64>();
  return s;
}
// A "folder" in `d` that is a file: a store under it can write nothing.
// Empty when the file could not be made.
QString yazilamazKlasor(const QTemporaryDir &d) {
  const QString engel = d.filePath(QStringLiteral("klasor"));
  QFile f(engel);
  return f.open(QIODevice::WriteOnly) ? engel : QString();
}
}  // namespace

class TstKayitListesi : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  std::unique_ptr<Tercihler> depo_;

 private Q_SLOTS:
  void initTestCase() {
    yerel_kayit::saatAyarla([] { return kSimdi; });
  }
  void init() {
    QFile::remove(dizin_.filePath(QStringLiteral("t.json")));
    depo_ = std::make_unique<Tercihler>(dizin_.filePath(QStringLiteral("t.json")));
    yerel_kayit::depoAyarla(depo_.get());
  }
  void cleanup() {
    yerel_kayit::depoAyarla(nullptr);
    depo_.reset();
  }

  void birlestirme_data() {
    QTest::addColumn<Json>("kayitli");  // the stored preference value; null: none
    QTest::addColumn<Json>("yeniler");
    QTest::addColumn<QList<qint64>>("beklenen");
    QTest::addColumn<bool>("yazilir");
    const auto metin = [](const Json &l) { return Json(l.dump()); };
    QTest::newRow("hic yok") << Json() << Json::array({k(3), k(1)}) << QList<qint64>{1, 3} << true;
    QTest::newRow("sekiz gunluk dusar")
        << metin(Json::array({k(1, kSimdi - 8 * kGun), k(2, kSimdi - 6 * kGun)})) << Json::array()
        << QList<qint64>{2} << true;
    QTest::newRow("hepsi eski") << metin(Json::array({k(1, kSimdi - 9 * kGun), k(2, kSimdi - 8 * kGun)}))
                                << Json::array() << QList<qint64>{} << true;
    QTest::newRow("zamansiz dusar") << metin(Json::array({k(1, std::nullopt), k(2)})) << Json::array()
                                    << QList<qint64>{2} << true;
    QTest::newRow("degismeyen yazilmaz")
        << metin(Json::array({k(1), k(2)})) << Json::array() << QList<qint64>{1, 2} << false;
    QTest::newRow("gecersizler atlanir")
        << metin(Json::array({5, k(4), Json{{"id", "x"}, {"zaman", kSimdi}}, Json{{"zaman", kSimdi}}}))
        << Json::array({"metin", k(6)}) << QList<qint64>{4, 6} << true;
    QTest::newRow("bozuk metin") << Json("[{\"id\": 1,") << Json::array({k(7)}) << QList<qint64>{7} << true;
    QTest::newRow("liste olmayan") << Json("{\"id\": 1}") << Json::array() << QList<qint64>{} << false;
    QTest::newRow("metin olmayan") << Json::array({k(1)}) << Json::array({k(2)}) << QList<qint64>{2} << true;
    // The stored list out of order, and new records among or before the
    // stored ones: the same order by id as records that come after them.
    QTest::newRow("kayitli sirasiz") << metin(Json::array({k(2), k(1), k(3)})) << Json::array({k(4)})
                                     << QList<qint64>{1, 2, 3, 4} << true;
    QTest::newRow("yeniler araya girer")
        << metin(Json::array({k(1), k(4)})) << Json::array({k(2), k(5)}) << QList<qint64>{1, 2, 4, 5} << true;
    QTest::newRow("yeniler sonra gelir")
        << metin(Json::array({k(1), k(2)})) << Json::array({k(3), k(5)}) << QList<qint64>{1, 2, 3, 5} << true;
    QTest::newRow("ayni yeni iki kez")
        << metin(Json::array({k(1)})) << Json::array({k(2), k(2)}) << QList<qint64>{1, 2} << true;
    QTest::newRow("ondalik kimlik") << metin(Json::array({Json{{"id", 8.0}, {"zaman", kSimdi}}}))
                                    << Json::array() << QList<qint64>{8} << false;
  }
  void birlestirme() {
    QFETCH(Json, kayitli);
    QFETCH(Json, yeniler);
    QFETCH(QList<qint64>, beklenen);
    QFETCH(bool, yazilir);
    if (!kayitli.is_null()) depo_->yaz(kAnahtar, kayitli);
    QSignalSpy yazim(depo_.get(), &Tercihler::degisti);
    const Json l = bekle(yerel_kayit::yerelListe(kAnahtar, yeniler));
    QCOMPARE(idler(l), beklenen);
    // Written later, and what is read meanwhile is the merged list.
    QCOMPARE(yerel_kayit::bekliyorMu(kAnahtar), yazilir);
    QCOMPARE(yazim.count(), 0);
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), beklenen.isEmpty() ? 0 : beklenen.last());
    QVERIFY(yerel_kayit::bekleyeniYaz(kAnahtar));
    QVERIFY(!yerel_kayit::bekliyorMu(kAnahtar));
    QCOMPARE(yazim.count(), yazilir ? 1 : 0);
    if (yazilir) {
      // Stored as the JSON text of the list, ordered by id.
      const Json d = depo_->deger(kAnahtar);
      QVERIFY(d.is_string());
      QCOMPARE(idler(Json::parse(d.get<std::string>())), beklenen);
    }
    QCOMPARE(yerel_kayit::sonNumara(l), beklenen.isEmpty() ? 0 : beklenen.last());
    // Read again, through what the merge kept of the stored text.
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), beklenen.isEmpty() ? 0 : beklenen.last());
    QCOMPARE(idler(bekle(yerel_kayit::yerelListe(kAnahtar))), beklenen);
    QCOMPARE(idler(bekle(yerel_kayit::yerelListe(kAnahtar))), beklenen);
  }

  // The last id read without a copy is that of the list a plain read gives.
  void sonNumarasiOkunaninki_data() { birlestirme_data(); }
  void sonNumarasiOkunaninki() {
    QFETCH(Json, kayitli);
    if (!kayitli.is_null()) depo_->yaz(kAnahtar, kayitli);
    const qint64 n = yerel_kayit::sonNumara(kAnahtar);
    QCOMPARE(n, yerel_kayit::sonNumara(bekle(yerel_kayit::yerelListe(kAnahtar))));
  }

  void getirilenKayitEskisininYerineGecer() {
    depo_->yaz(kAnahtar, Json(Json::array({k(1), k(2)}).dump()));
    Json yeni = k(2);
    yeni["ad"] = "güncel";
    const Json l = bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({yeni})));
    QCOMPARE(idler(l), (QList<qint64>{1, 2}));
    QCOMPARE(l[1]["ad"], Json("güncel"));
    const Json tekrar = bekle(yerel_kayit::yerelListe(kAnahtar));
    QCOMPARE(tekrar[1]["ad"], Json("güncel"));
  }

  void enFazlaBesBin() {
    Json yeniler = Json::array();
    for (qint64 i = 5001; i >= 1; --i) yeniler.push_back(k(i));
    const Json l = bekle(yerel_kayit::yerelListe(kAnahtar, yeniler));
    QCOMPARE(l.size(), 5000u);
    QCOMPARE(l.front()["id"], Json(2));
    QCOMPARE(yerel_kayit::sonNumara(l), 5001);
  }

  // Merges close together are written once, by the timer, with all of them;
  // a fetched record equal to the stored one changes nothing.
  void yazmaErtelenirVeBirlesir() {
    QSignalSpy yazim(depo_.get(), &Tercihler::degisti);
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(1)})));
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(2), k(3)})));
    QVERIFY(!depo_->varMi(kAnahtar));
    QTRY_VERIFY(!yerel_kayit::bekliyorMu(kAnahtar));
    QCOMPARE(yazim.count(), 1);
    const Json d = depo_->deger(kAnahtar);
    QVERIFY(d.is_string());
    QCOMPARE(idler(Json::parse(d.get<std::string>())), (QList<qint64>{1, 2, 3}));
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(3)})));
    QVERIFY(!yerel_kayit::bekliyorMu(kAnahtar));
    // The store read from another program's write is taken as it is now.
    depo_->yaz(kAnahtar, Json(Json::array({k(1), k(9)}).dump()));
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), 9);
  }

  // The kept list handed out without a copy stays as it was while its holder
  // keeps it; the merge after it takes the records of a list nobody holds.
  void tutulanListeDegismez() {
    const std::shared_ptr<const Json> a =
        bekle(yerel_kayit::tutulanListe(kAnahtar, Json::array({k(1), k(2)})));
    std::shared_ptr<const Json> b = bekle(yerel_kayit::tutulanListe(kAnahtar, Json::array({k(3)})));
    QCOMPARE(idler(*a), (QList<qint64>{1, 2}));
    QCOMPARE(idler(*b), (QList<qint64>{1, 2, 3}));
    b.reset();
    const std::shared_ptr<const Json> c = bekle(yerel_kayit::tutulanListe(kAnahtar, Json::array({k(4)})));
    QCOMPARE(idler(*c), (QList<qint64>{1, 2, 3, 4}));
    QCOMPARE(idler(*a), (QList<qint64>{1, 2}));
    QCOMPARE(idler(bekle(yerel_kayit::yerelListe(kAnahtar))), (QList<qint64>{1, 2, 3, 4}));
  }

  // A list the store could not write stays pending with the merged records
  // and is written once the store can be written again; so is a pending list
  // before the store is switched.
  void yazilamayanBekler() {
    QTemporaryDir d;
    const QString engel = yazilamazKlasor(d);
    QVERIFY(!engel.isEmpty());
    Tercihler bozuk(engel + QStringLiteral("/t.json"));
    yerel_kayit::depoAyarla(&bozuk);
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(1), k(2)})));
    QVERIFY(!yerel_kayit::bekleyenleriYaz());
    QVERIFY(yerel_kayit::bekliyorMu(kAnahtar));
    QVERIFY(!bozuk.varMi(kAnahtar));
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), 2);
    QCOMPARE(idler(bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(3)})))), (QList<qint64>{1, 2, 3}));
    QVERIFY(QFile::remove(engel));
    QVERIFY(yerel_kayit::bekleyeniYaz(kAnahtar));
    QCOMPARE(idler(Json::parse(bozuk.deger(kAnahtar).get<std::string>())), (QList<qint64>{1, 2, 3}));

    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(4)})));
    QVERIFY(yerel_kayit::bekliyorMu(kAnahtar));
    yerel_kayit::depoAyarla(depo_.get());
    QCOMPARE(idler(Json::parse(bozuk.deger(kAnahtar).get<std::string>())), (QList<qint64>{1, 2, 3, 4}));
    QVERIFY(!yerel_kayit::bekliyorMu(kAnahtar));
  }

  // The deferred write runs on workers (the list's text, the store's file):
  // a merge while the one before is being written ends with the newer list
  // stored; one the store could not write stays pending until it can.
  void arkadaYazilir() {
    yerel_kayit::gecikmeAyarla(0);
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(1)})));
    // The text made and handed to the store, its file not yet known written.
    QTRY_VERIFY(depo_->varMi(kAnahtar));
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(2)})));
    QTRY_VERIFY(!yerel_kayit::bekliyorMu(kAnahtar));
    QTRY_VERIFY(!depo_->yaziliyorMu());
    const Tercihler okunan(depo_->dosyaYolu());
    QCOMPARE(idler(Json::parse(okunan.deger(kAnahtar).get<std::string>())), (QList<qint64>{1, 2}));

    QTemporaryDir d;
    const QString engel = yazilamazKlasor(d);
    QVERIFY(!engel.isEmpty());
    Tercihler bozuk(engel + QStringLiteral("/t.json"));
    yerel_kayit::depoAyarla(&bozuk);
    QSignalSpy yazilamadi(&bozuk, &Tercihler::yazilamadi);
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(3)})));
    QTRY_COMPARE(yazilamadi.count(), 1);
    QVERIFY(yerel_kayit::bekliyorMu(kAnahtar));
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), 3);
    QVERIFY(QFile::remove(engel));
    QVERIFY(yerel_kayit::bekleyeniYaz(kAnahtar));
    QVERIFY(!yerel_kayit::bekliyorMu(kAnahtar));
    QCOMPARE(idler(Json::parse(Tercihler(bozuk.dosyaYolu()).deger(kAnahtar).get<std::string>())),
             (QList<qint64>{3}));
    yerel_kayit::depoAyarla(depo_.get());
    yerel_kayit::gecikmeAyarla(yerel_kayit::kYazmaGecikmesiMs);
  }

  // A stored text changed from outside (as after a start) is read on a
  // worker by hazirla; what a merge then finds is that text's list.
  void hazirlaOkur() {
    depo_->yaz(kAnahtar, Json(Json::array({k(1), k(4)}).dump()));
    bekle(yerel_kayit::hazirla(kAnahtar));
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), 4);
    depo_->yaz(kAnahtar, Json(Json::array({k(1), k(6)}).dump()));
    bekle(yerel_kayit::hazirla(kAnahtar));
    QCOMPARE(idler(bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(7)})))), (QList<qint64>{1, 6, 7}));
    // Pending: the merged list is the newest, nothing is read.
    bekle(yerel_kayit::hazirla(kAnahtar));
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), 7);
    QVERIFY(yerel_kayit::bekleyeniYaz(kAnahtar));
    depo_->yaz(kAnahtar, Json("[{\"id\": 1,"));
    bekle(yerel_kayit::hazirla(kAnahtar));
    QCOMPARE(yerel_kayit::sonNumara(kAnahtar), 0);
  }

  // A merge not yet written when the program ends is written by then: this
  // test runs itself again as a child that merges into the program's store
  // (the timer far off) and returns, and then reads that store's file.
  void cikistaYazilir() {
    if (qEnvironmentVariableIsSet(kCocukDizini)) {
      yerel_kayit::gecikmeAyarla(3600000);
      yerel_kayit::depoAyarla(nullptr);
      bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(1), k(5)})));
      QVERIFY(yerel_kayit::bekliyorMu(kAnahtar));
      // And a change the store writes on its worker.
      Tercihler::ortak().yazArkada(QStringLiteral("arkada"), 7);
      return;
    }
    QTemporaryDir d;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QString::fromLatin1(kCocukDizini), d.path());
    ortam.insert(QStringLiteral("VELNORA_VERI_DIZINI"), d.path());
    QStringList argumanlar;
#ifdef VELNORA_TEST_ADI
    argumanlar << QStringLiteral(VELNORA_TEST_ADI);
#endif
    argumanlar << QStringLiteral("cikistaYazilir");
    QProcess cocuk;
    cocuk.setProcessEnvironment(ortam);
    cocuk.setProcessChannelMode(QProcess::ForwardedChannels);
    cocuk.start(QCoreApplication::applicationFilePath(), argumanlar);
    QVERIFY(cocuk.waitForFinished(120000));
    QCOMPARE(cocuk.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cocuk.exitCode(), 0);
    const Tercihler yazilan(d.filePath(QStringLiteral("tercihler.json")));
    const Json metin = yazilan.deger(kAnahtar);
    QVERIFY(metin.is_string());
    QCOMPARE(idler(Json::parse(metin.get<std::string>())), (QList<qint64>{1, 5}));
    QCOMPARE(yazilan.deger(QStringLiteral("arkada")), Json(7));
  }

  // A large stored text (read in parts beside each other) gives the list a
  // read of the whole text gives: texts holding brackets, braces, commas and
  // escaped quotes, records holding lists and maps, both read as they were;
  // a text that is no list, or is broken or followed by anything, counts as
  // empty, wherever the fault lies.
  void buyukMetinOkunur_data() {
    QTest::addColumn<QByteArray>("metin");
    QTest::addColumn<bool>("okunur");
    const auto liste = [](const std::function<Json(int)> &kayit) {
      Json l = Json::array();
      for (int i = 1; i <= 4000; ++i) l.push_back(kayit(i));
      return QByteArray::fromStdString(l.dump());
    };
    const QByteArray duz = liste([](int i) { return k(i); });
    QTest::newRow("düz kayıtlar") << duz << true;
    QTest::newRow("boşluklu") << QByteArray(" \n") + liste([](int i) { return k(i); }).replace(",", ", ") +
                                     "\n "
                              << true;
    QTest::newRow("metinlerde ayraçlar") << liste([](int i) {
      Json r = k(i);
      r["ad"] = "a,]}" + std::to_string(i) + "[{\"\\\",x\\";
      return r;
    }) << true;
    QTest::newRow("iç içe") << liste([](int i) {
      Json r = k(i);
      r["parcalar"] = Json::array({Json{{"a", Json::array({1, 2, "],"})}}, Json::object(), Json::array()});
      return r;
    }) << true;
    QTest::newRow("sonunda fazlalık") << duz + " ,{}" << false;
    QTest::newRow("sonunda ikinci liste") << duz + "[]" << false;
    QByteArray ortadaBozuk = duz;
    ortadaBozuk.insert(ortadaBozuk.indexOf("},{", ortadaBozuk.size() / 2), "}");
    QTest::newRow("ortada bozuk") << ortadaBozuk << false;
    QByteArray ciftVirgul = duz;
    ciftVirgul.replace(ciftVirgul.indexOf(",{", ciftVirgul.size() / 3), 1, ",,");
    QTest::newRow("çift virgül") << ciftVirgul << false;
    QTest::newRow("kapanmayan") << duz.left(duz.size() - 1) << false;
    QTest::newRow("liste değil") << "{\"l\":" + duz + "}" << false;
  }
  void buyukMetinOkunur() {
    QFETCH(QByteArray, metin);
    QFETCH(bool, okunur);
    depo_->yaz(kAnahtar, Json(metin.toStdString()));
    bekle(yerel_kayit::hazirla(kAnahtar));
    const Json beklenen = okunur ? Json::parse(metin.toStdString()) : Json::array();
    const Json okunan = bekle(yerel_kayit::yerelListe(kAnahtar));
    QCOMPARE(okunan.size(), beklenen.size());
    QVERIFY(okunan == beklenen);
  }

  // The last id read from a changed stored text's end, before it is read:
  // the last record's own (braces in its texts and maps inside it are
  // passed over), nothing when the last record is too old, no map or has no
  // id, when the text is no list, and once the text is read or a
  // merge is pending.
  void sondanSonNumara_data() {
    QTest::addColumn<QByteArray>("metin");
    QTest::addColumn<int>("sonNumara");  // -1: none
    const auto metin = [](const Json &l) { return QByteArray::fromStdString(l.dump()); };
    QTest::newRow("iki kayıt") << metin(Json::array({k(1), k(4)})) << 4;
    QTest::newRow("boşluklu") << QByteArray("[ {\"id\": 1, \"zaman\": 1765800000000} ,\n {\"id\": 9} \n] \n")
                              << -1;
    QTest::newRow("boşluklu, yeni") << QByteArray(
                                           "[ {\"id\": 1} ,\n {\"id\": 9, \"zaman\": 1765800000000} \n] \n")
                                    << 9;
    Json ayracli = k(7);
    ayracli["ad"] = "a{\"id\":99}, {b";
    ayracli["ic"] = Json{{"x", Json{{"id", 98}}}};
    QTest::newRow("metinde ve içinde ayraç") << metin(Json::array({k(1), ayracli})) << 7;
    QTest::newRow("tek kayıt") << metin(Json::array({k(3)})) << 3;
    QTest::newRow("son kayıt eski") << metin(Json::array({k(1), k(5, kSimdi - 8 * kGun)})) << -1;
    QTest::newRow("numarasız") << metin(Json::array({k(1), Json{{"ad", "x"}, {"zaman", kSimdi}}})) << -1;
    QTest::newRow("numara boş") << metin(Json::array({k(1), Json{{"id", nullptr}, {"zaman", kSimdi}}})) << -1;
    QTest::newRow("son öğe sayı") << metin(Json::array({k(1), 5})) << -1;
    QTest::newRow("liste değil") << metin(Json{{"id", 3}, {"zaman", kSimdi}}) << -1;
    QTest::newRow("boş liste") << QByteArray("[]") << -1;
  }
  void sondanSonNumara() {
    QFETCH(QByteArray, metin);
    QFETCH(int, sonNumara);
    depo_->yaz(kAnahtar, Json(metin.toStdString()));
    const std::optional<qint64> sondan = yerel_kayit::sonNumaraSondan(kAnahtar);
    QCOMPARE(sondan.value_or(-1), qint64(sonNumara));
    // what it foretold is what the read gives
    if (sondan) QCOMPARE(yerel_kayit::sonNumara(kAnahtar), *sondan);
    QVERIFY(!yerel_kayit::sonNumaraSondan(kAnahtar));
    bekle(yerel_kayit::yerelListe(kAnahtar, Json::array({k(20)})));
    QVERIFY(yerel_kayit::bekliyorMu(kAnahtar));
    QVERIFY(!yerel_kayit::sonNumaraSondan(kAnahtar));
  }

  void bosListeninSonNumarasi() {
    QCOMPARE(yerel_kayit::sonNumara(Json::array()), 0);
    QCOMPARE(yerel_kayit::sonNumara(Json()), 0);
  }
};

QTEST_MAIN(TstKayitListesi)
#include "tst_kayit_listesi.moc"

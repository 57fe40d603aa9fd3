// The candidate split of the assignment dialog, the hidden-waiting rule and
// the row texts.
#include <QTest>

#include "json_degeri.h"
#include "kurallar/atama.h"

using destek::j;

namespace {

// Builds a courier named "K" plus the phone. The "molada" key is written only for a courier on a
// break, so the others also cover a record without that key.
Kurye atamaKuryesi(const char *tel, bool molada = false, const char *tur = "ana") {
  Json h = Json::object();
  h["adSoyad"] = std::string("K") + tel;
  if (molada) h["molada"] = true;
  return Kurye(QString::fromLatin1(tel), QString::fromLatin1(tur), hamKayit(h), true);
}

QStringList atamaTelleri(const QList<Kurye> &l) {
  QStringList s;
  for (const auto &k : l) s << k.tel;
  return s;
}

}  // namespace

class TstAtama : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Queue order first, breaks dropped in both lists, unknown queue phones
  // skipped, a queued courier on the road listed once, idle couriers not at all.
  void ayir() {
    const QList<Kurye> kuryeler{atamaKuryesi("1"), atamaKuryesi("2"), atamaKuryesi("3", true),
                                atamaKuryesi("4"), atamaKuryesi("5"), atamaKuryesi("6", true)};
    // The two numbers are the packages waiting and those on the road, in that order: "5" has two
    // waiting and none on the road.
    const KuryeYukleri yukler{{"2", KuryeYuku{{}, 0, 1}},
                              {"4", KuryeYuku{{}, 1, 2}},
                              {"5", KuryeYuku{{}, 2, 0}},
                              {"6", KuryeYuku{{}, 0, 3}}};
    // In the queue, 3 is on a break and 9 is nobody's phone, which leaves 2 and 1 in queue order.
    // On the road are 2, 4 and 6, but 2 is already listed and 6 is on a break, so only 4 remains.
    const auto a = atama::adaylar(kuryeler, {"3", "9", "2", "1"}, yukler);
    QCOMPARE(atamaTelleri(a.sira), (QStringList{"2", "1"}));
    QCOMPARE(atamaTelleri(a.yolda), (QStringList{"4"}));
  }

  // Waiting packages are hidden only if the rule is on and at least one package is on the road. A
  // courier without a load gives the same result as one with 0 on the road.
  void bekleyenGizli_data() {
    QTest::addColumn<int>("yolda");  // -1: no load
    QTest::addColumn<bool>("kural");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("yuksuz") << -1 << true << false;
    QTest::newRow("yolda-0") << 0 << true << false;
    QTest::newRow("yolda-1") << 1 << true << true;
    QTest::newRow("kural-kapali") << 2 << false << false;
  }
  void bekleyenGizli() {
    QFETCH(int, yolda);
    QFETCH(bool, kural);
    std::optional<KuryeYuku> y;
    // y stays empty for -1, so the missing load is passed as such and not as a load of zeros.
    if (yolda >= 0) y = KuryeYuku{{}, 0, yolda};
    QTEST(atama::bekleyenGizliMi(y, kural), "beklenen");
  }

  // The figure before "/3" is the number waiting, never the number on the road: 3 waiting and 1 on
  // the road give "3/3". The number on the road appears only in the text for a candidate on the
  // road.
  void satirlar_data() {
    QTest::addColumn<bool>("yoldaAdayi");
    QTest::addColumn<int>("bekleyen");
    QTest::addColumn<int>("yolda");
    QTest::addColumn<bool>("dolu");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("sira-bos") << false << 0 << 0 << false << QStringLiteral("(0/3 paket)");
    QTest::newRow("yolda-dolu") << true << 3 << 2 << true
                                << QStringLiteral("(yolda 2, arkasında 3/3 - dolu)");
    QTest::newRow("sira-dolu") << false << 3 << 1 << true << QStringLiteral("(3/3 paket - dolu)");
  }
  void satirlar() {
    QFETCH(bool, yoldaAdayi);
    QFETCH(int, bekleyen);
    QFETCH(int, yolda);
    QFETCH(bool, dolu);
    QTEST(atama::adaySatiriEki(yoldaAdayi, KuryeYuku{{}, bekleyen, yolda}, 3, dolu), "beklenen");
  }

  // The score is kept in tenths, so 87 reads 8,7, and a missing score reads 10,0. Whole kilometres
  // have no decimals, and the complaints are named only above zero.
  void basvuru_data() {
    QTest::addColumn<QString>("ham");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("bos") << QStringLiteral("{}") << QStringLiteral("konum yok · puan 10,0 · 0 ilan teslimi");
    QTest::newRow("dolu") << QStringLiteral(R"({"km": 2.5, "puan": 87, "ilanTeslim": 4, "sikayetSayisi": 2})")
                          << QStringLiteral("2,5 km · puan 8,7 · 4 ilan teslimi · 2 şikâyet");
    QTest::newRow("sikayet-0") << QStringLiteral(R"({"km": 3, "puan": 90, "sikayetSayisi": 0})")
                               << QStringLiteral("3 km · puan 9,0 · 0 ilan teslimi");
  }
  void basvuru() {
    QFETCH(QString, ham);
    QTEST(atama::basvuruSatiri(j(ham.toUtf8().constData())), "beklenen");
  }
};

QTEST_MAIN(TstAtama)
#include "tst_atama.moc"

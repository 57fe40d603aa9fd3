// The staff list against the stand-in: the typed read and its refusal of an
// answer that holds no list, and the planner's kept list forgotten by every
// staff write, so that a change made on another page shows on the planner.
#include <QTest>

#include "oturumlu_ortam.h"
#include "veri/calisan_listesi.h"
#include "veri/calisan_ucretleri.h"
#include "veri/mesai_plani.h"
#include "veri/paketler_islem.h"

using namespace destek;

namespace {

Json calisanSenaryosu() {
  Json s = Json::object();
  s["kullanicilar"] = j(R"([{"id":"u-c","email":"c@t.test","sifre":"sifre123","app_metadata":{}}])");
  s["rpc"] = j(R"({
    "calisanlarim":{"cevap":{"turler":["Garson"],"calisanlar":[{"id":1,"adSoyad":"Ayşe","tur":"Garson"}]}},
    "calisan_kaydet":{"cevap":{"calisanlar":[]}}
  })");
  return s;
}

// The names in a kept answer, in order.
QStringList adlar(const Json &cevap) {
  QStringList l;
  if (!cevap.is_object()) return {QStringLiteral("(liste yok)")};
  for (const Json &c : cevap.value("calisanlar", Json::array()))
    l << (c.is_object() ? QString::fromStdString(c.value("adSoyad", std::string())) : QString());
  return l;
}

}  // namespace

class CalisanListesiTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  void listeKur(const char *cevap) {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "calisanlarim"}, {"cevap", j(cevap)}});
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(calisanSenaryosu(), QStringLiteral("c@t.test")); }
  void init() {
    ortam.hazirla();
    MesaiPlaniVerisi::_temizle();
  }
  void cleanup() { ortam.bitir(); }

  void liste_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::addColumn<QStringList>("adlar");  // empty when the answer is refused
    QTest::addColumn<int>("okunamayan");
    QTest::newRow("liste") << QByteArray(R"({"turler":["Garson",3],"calisanlar":[
        {"id":1,"adSoyad":"Ayşe","ucret":"x"},"bozuk",{"id":2.5,"adSoyad":"Kesirli"},{"adSoyad":"Numarasız"},
        {"id":3,"adSoyad":"Ali","ayrilma":"2026-01-02"}]})")
                           << QStringList{"Ayşe", "Ali"} << 2;
    QTest::newRow("dizi") << QByteArray(R"([{"id":1,"adSoyad":"Ayşe"}])") << QStringList{} << 0;
    QTest::newRow("metin") << QByteArray(R"("tamam")") << QStringList{} << 0;
    QTest::newRow("listesiz harita") << QByteArray(R"({"calisanlar":{"1":{"id":1}}})") << QStringList{} << 0;
    QTest::newRow("bos") << QByteArray("null") << QStringList{} << 0;
  }
  void liste() {
    QFETCH(QByteArray, cevap);
    QFETCH(QStringList, adlar);
    QFETCH(int, okunamayan);
    listeKur(cevap.constData());
    if (adlar.isEmpty()) {
      const auto h = hataYakala<std::runtime_error>(calisan_listesi::liste(QStringLiteral("F1")));
      QVERIFY(h);
      QCOMPARE(QString::fromUtf8(h->what()), QStringLiteral("Çalışan listesi okunamadı."));
      return;
    }
    const calisan_listesi::CalisanListesi l = bekle(calisan_listesi::liste(QStringLiteral("F1")));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("calisanlarim"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1"})"));
    QStringList okunan;
    for (const auto &c : l.calisanlar) okunan << c.adSoyad;
    QCOMPARE(okunan, adlar);
    QCOMPARE(l.okunamayan, okunamayan);
    QCOMPARE(l.turler, (QStringList{"Garson", "3"}));
    // The whole item is kept, so a save sends back what the form does not edit.
    QCOMPARE(yazi(l.calisanlar[1].kayit["ayrilma"]), QStringLiteral(R"("2026-01-02")"));
    QCOMPARE(l.calisanlar[0].ucretMetni, QStringLiteral("0"));
  }

  void yazmaKaydiUnutturur_data() {
    QTest::addColumn<bool>("basarili");
    QTest::newRow("kaydedildi") << true;
    QTest::newRow("kayit cevapsiz kaldi") << false;
  }
  void yazmaKaydiUnutturur() {
    QFETCH(bool, basarili);
    const QString f = QStringLiteral("F1");
    QCOMPARE(adlar(bekle(MesaiPlaniVerisi::calisanlarOnbellekli(f))), QStringList{"Ayşe"});
    // The accounting page changes the wage while the planner keeps the list.
    listeKur(R"({"calisanlar":[{"id":1,"adSoyad":"Ayşe Kaya","ucret":30000}]})");
    const Json kayit = j(R"({"id":1,"adSoyad":"Ayşe Kaya","ucret":30000})");
    if (basarili) {
      bekle(calisan_ucretleri::kaydet(f, kayit));
    } else {
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                    {"ad", "calisan_kaydet"},
                                    {"durum", 500},
                                    {"hata", {{"message", "x"}}},
                                    {"adet", 1}});
      QVERIFY(hataYakala<std::exception>(calisan_ucretleri::kaydet(f, kayit)));
    }
    QCOMPARE(adlar(bekle(MesaiPlaniVerisi::calisanlarOnbellekli(f))), QStringList{"Ayşe Kaya"});
  }
};

QTEST_GUILESS_MAIN(CalisanListesiTesti)
#include "tst_calisan_listesi.moc"

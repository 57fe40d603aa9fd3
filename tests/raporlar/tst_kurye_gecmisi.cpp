// The couriers' work and earnings history: the merge of the four sources,
// the groups and the order, and the component against the stand-in with
// the live courier list changed in the tree, a range answered late, a group
// that shrinks from 31 to 29 people and a focus courier.
#include <time.h>

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "raporlar/kurye_calisma_gecmisi.h"
#include "zemvar/agac.h"

using destek::j;
using namespace kurye_calisma_gecmisi;

namespace {

Kurye canliKurye(const char *tel, const char *tur, const char *ham) {
  return Kurye(QString::fromLatin1(tel), QString::fromLatin1(tur),
               std::make_shared<const Json>(Json::parse(ham)), false);
}

QList<Json> jsonListe(const char *metin) {
  QList<Json> l;
  for (const Json &o : Json::parse(metin)) l << o;
  return l;
}

const Kisi *kisiBul(const QList<Kisi> &l, const QString &anahtar) {
  for (const Kisi &k : l)
    if (k.anahtar() == anahtar) return &k;
  return nullptr;
}

// `adet` earnings rows for the range starting at `bas`.
Json kalabalikCevap(int adet) {
  Json l = Json::array();
  for (int i = 0; i < adet; ++i)
    l.push_back(Json{
        {"tel", "70" + std::to_string(100 + i)}, {"sifat", "ana"}, {"ad", "Kurye " + std::to_string(i)}});
  return l;
}

Json kuryeGecmisiSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {
      "kuryeler": {"5551": {"adSoyad": "İbrahim Can"}},
      "yanKuryeler": {"5552": {"adSoyad": "Destekçi", "destekIsi": true}}}},
      "araciKurumlar": {"KUR1": {"kurumAdi": "Hızlı Kurye"}}},
    "rpc": {
      "firma_hakedis_listesi": {"cevap": [
        {"tel": "5551", "sifat": "ana", "ad": "Eski Ad", "puan": 91, "mesaiMs": 3600000, "paket": 3, "kazanc": "150.5"},
        {"tel": "5552", "sifat": "yan", "ad": "Yan", "mesaiMs": 1800000, "paket": 1},
        {"tel": "5553", "sifat": "yan", "ad": "Kurumlu", "kaynakKurumKodu": "KUR1"}]},
      "eski_kuryeler": {"cevap": [{"tel": "5554", "tur": "ana", "adSoyad": "Giden", "cikis": 1741327500000.7}]},
      "mesai_plani_oturumlari": {"cevap": [
        {"tel": "5551", "tur": "ana", "baslangic": 1741327500000, "bitis": 1741356300000},
        {"tel": "5551", "tur": "ana", "baslangic": 1741227500000, "bitis": 1741256300000}]}
    }})");
}

// The row's failure for one procedure only: a server error, or the
// connection dropped on its next call.
void kuryeGecmisiHataKur(OturumluOrtam &o, const char *yordam) {
  QFETCH(bool, kopma);
  if (kopma)
    o.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", std::string("rpc/") + yordam}});
  else
    o.okumaHatasiKur(yordam, 1);
}

}  // namespace

class TstKuryeGecmisi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(kuryeGecmisiSenaryosu(), QStringLiteral("sahip@t.test")); }
  void cleanup() { ortam_.bitir(); }
  void init() {
    ortam_.hazirla();
    qputenv("TZ", "Europe/Istanbul");
    tzset();
  }

  // Where a courier is grouped.
  void gruplar_data() {
    QTest::addColumn<QString>("satir");
    QTest::addColumn<QString>("canli");  // the live courier's raw map, empty: none
    QTest::addColumn<QString>("grup");
    QTest::newRow("destek ilandan once") << R"({"tel": "1", "sifat": "yan", "kaynakKurumKodu": "K"})"
                                         << R"({"destekIsi": true, "ilanGecici": true, "paylasimFirma": "P"})"
                                         << "destek";
    QTest::newRow("destek false ilan") << R"({"tel": "1", "sifat": "yan"})"
                                       << R"({"destekIsi": false, "ilanGecici": 1})"
                                       << "ilan";
    QTest::newRow("paylasim") << R"({"tel": "1", "sifat": "yan"})"
                              << R"({"paylasimFirma": "P"})"
                              << "kurum";
    QTest::newRow("yalniz hakedis kodlu yan") << R"({"tel": "1", "sifat": "yan", "kaynakKurumKodu": "K"})"
                                              << ""
                                              << "kurum";
    QTest::newRow("yalniz hakedis kodsuz yan") << R"({"tel": "1", "sifat": "yan"})"
                                               << ""
                                               << "diger";
    QTest::newRow("kendi") << R"({"tel": "1", "sifat": "x"})"
                           << R"({"destekIsi": true})"
                           << "kendi";
  }
  void gruplar() {
    QFETCH(QString, satir);
    QFETCH(QString, canli);
    QFETCH(QString, grup);
    Kaynaklar k;
    k.hakedis << Json::parse(satir.toStdString());
    const QString tur =
        json::metin(k.hakedis[0]["sifat"]) == u"yan" ? QStringLiteral("yan") : QStringLiteral("ana");
    if (!canli.isEmpty())
      k.canli << Kurye(QStringLiteral("1"), tur,
                       std::make_shared<const Json>(Json::parse(canli.toStdString())), false);
    const QList<Kisi> l = kisiler(k, {}, {});
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].grup, grup);
  }

  void birlestirme() {
    Kaynaklar k;
    k.hakedis = jsonListe(R"([
      {"tel": "1", "sifat": "ana", "ad": "Birinci", "paket": 1, "mesaiMs": 10},
      {"tel": "1", "sifat": "ana", "ad": "Sonraki", "paket": 4, "kazanc": 3, "ayrildi": true},
      {"tel": "1", "sifat": "yan", "ad": "Aynı tel yan"},
      {"tel": "2", "sifat": "ana", "ad": "Adlı", "ayrildi": true},
      {"tel": "3", "sifat": "ana", "ayrildi": "true"}])");
    k.eskiler = jsonListe(R"([
      {"tel": "3", "tur": "ana", "adSoyad": "Eski üç", "cikis": 5.6, "kaynakKurumKodu": ""},
      {"tel": "4", "tur": "yan", "adSoyad": "Sadece eski", "cikis": 0}])");
    k.canli << canliKurye("1", "ana", R"({"adSoyad": "Canlı Bir"})")
            << canliKurye("2", "ana", R"({"adSoyad": ""})");
    k.dislar.insert(QStringLiteral("1"), {QStringLiteral("A"), QString(), QStringLiteral("A")});
    const QList<Kisi> l = kisiler(k, {}, {});
    QCOMPARE(l.size(), 5);
    const Kisi *bir = kisiBul(l, QStringLiteral("1|ana"));
    // The later row's values replace, the live name wins, a live courier never left.
    QCOMPARE(bir->ad, QStringLiteral("Canlı Bir"));
    QCOMPARE(bir->paket, 4.0);
    QCOMPARE(bir->mesaiMs, 0.0);
    QCOMPARE(bir->kazanc, std::optional<double>(3));
    QVERIFY(!bir->ayrildi);
    QCOMPARE(bir->yerler, QStringList({QStringLiteral("A"), QString(), QStringLiteral("A")}));
    QVERIFY(kisiBul(l, QStringLiteral("1|yan"))->yerler.isEmpty());
    // A nameless live courier shows his phone, even when the earnings had a name.
    QCOMPARE(kisiBul(l, QStringLiteral("2|ana"))->ad, QStringLiteral("2"));
    QVERIFY(!kisiBul(l, QStringLiteral("2|ana"))->ayrildi);
    // A former courier keeps the stored name; the time of leaving is made whole.
    const Kisi *uc = kisiBul(l, QStringLiteral("3|ana"));
    QCOMPARE(uc->ad, QStringLiteral("3"));
    QVERIFY(uc->ayrildi);
    QCOMPARE(uc->cikis, std::optional<qint64>(6));
    const Kisi *dort = kisiBul(l, QStringLiteral("4|yan"));
    QCOMPARE(dort->ad, QStringLiteral("Sadece eski"));
    QCOMPARE(dort->cikis, std::optional<qint64>(0));
    QCOMPARE(dort->grup, QStringLiteral("diger"));
  }

  void siralama() {
    Kaynaklar k;
    k.hakedis = jsonListe(R"([
      {"tel": "1", "sifat": "ana", "ad": "b"},
      {"tel": "2", "sifat": "ana", "ad": "a"},
      {"tel": "3", "sifat": "ana", "ad": "c", "ayrildi": true},
      {"tel": "4", "sifat": "ana", "ad": "Z"},
      {"tel": "5", "sifat": "ana", "ad": "d", "ayrildi": true}])");
    k.araliklar.insert(QStringLiteral("4|ana"), Aralik{1, 100});
    k.araliklar.insert(QStringLiteral("1|ana"), Aralik{1, 50});
    auto adlar = [](const QList<Kisi> &l) {
      QStringList s;
      for (const Kisi &x : l) s << x.ad;
      return s;
    };
    QCOMPARE(adlar(kisiler(k, {}, {})), QStringList({"Z", "b", "a", "c", "d"}));
    QCOMPARE(adlar(kisiler(k, {}, QStringLiteral("5|ana"))), QStringList({"d", "Z", "b", "a", "c"}));
  }

  // The merge kept between calls gives what a whole merge gives, step by
  // step: live changes over the same earnings and former couriers, a search,
  // a focus courier, an earnings list changed in place, new former couriers
  // and an emptied list.
  void birlestirmeKalir() {
    Kaynaklar k;
    k.hakedis = jsonListe(R"([
      {"tel": "1", "sifat": "ana", "ad": "Birinci", "paket": 1},
      {"tel": "2", "sifat": "yan", "ad": "İkinci", "kaynakKurumKodu": "K"},
      {"tel": "3", "sifat": "ana", "ad": "Üçüncü", "ayrildi": true}])");
    k.eskiler = jsonListe(R"([{"tel": "3", "tur": "ana", "adSoyad": "Eski üç", "cikis": 7},
                              {"tel": "4", "tur": "yan", "adSoyad": "Eski dört"}])");
    k.araliklar.insert(QStringLiteral("2|yan"), Aralik{1, 40});
    k.dislar.insert(QStringLiteral("1"), {QStringLiteral("A")});
    Birlestirme b;
    auto ayni = [&](const char *adim, const QString &arama = {}, const QString &ilk = {}) {
      const QList<Kisi> beklenen = kisiler(k, arama, ilk);
      QVERIFY2(b.kisiler(k, arama, ilk) == beklenen, adim);
    };
    ayni("ilk");
    k.canli << canliKurye("1", "ana", R"({"adSoyad": "Canlı Bir"})")
            << canliKurye("2", "yan", R"({"adSoyad": "İki", "destekIsi": true})");
    ayni("canlı liste");
    k.canli[1] = canliKurye("2", "yan", R"({"adSoyad": "İki", "ilanGecici": true})");
    k.canli << canliKurye("9", "yan", R"({"paylasimFirma": "P"})")
            << canliKurye("9", "yan", R"({"adSoyad": "Çift"})");
    ayni("değişen ve yeni canlılar");
    ayni("arama", QStringLiteral("iki"));
    ayni("ilk seçim", {}, QStringLiteral("4|yan"));
    k.canli.removeFirst();
    ayni("canlıdan çıkan");
    k.hakedis.append(Json::parse(R"({"tel": "4", "sifat": "yan", "ad": "Dört", "mesaiMs": 5})"));
    ayni("yerinde büyüyen hakediş");
    k.hakedis[0]["ad"] = "Yeni birinci";
    ayni("yerinde değişen hakediş");
    k.eskiler = jsonListe(R"([{"tel": "1", "tur": "ana", "adSoyad": "Eski bir", "cikis": 3}])");
    ayni("yeni eskiler");
    k.hakedis.clear();
    ayni("boş hakediş");
  }

  void arama_data() {
    QTest::addColumn<QString>("arama");
    QTest::addColumn<int>("adet");
    QTest::newRow("bosluk") << "   " << 3;
    QTest::newRow("ibr bulur") << " ibr " << 1;
    // The general mapping, not the Turkish one: "I" lowers to "i".
    QTest::newRow("buyuk I turkce degil") << "IŞIK" << 0;
    QTest::newRow("noktasiz i kalir") << "şık" << 1;
    QTest::newRow("noktasiz i aranir") << "ışık" << 0;
    QTest::newRow("telefon aranmaz") << "555" << 0;
  }
  void arama() {
    QFETCH(QString, arama);
    QFETCH(int, adet);
    Kaynaklar k;
    k.hakedis = jsonListe(
        R"([{"tel": "5551", "ad": "İbrahim"}, {"tel": "5552", "ad": "Işık"}, {"tel": "5553", "ad": "Ali"}])");
    QCOMPARE(kisiler(k, arama, {}).size(), adet);
  }

  // The component: sources merged, a firm's name looked up once, the live
  // list followed in the tree, and the focus courier first and unfolded.
  void bilesen() {
    KuryeCalismaGecmisi::Girdi g;
    g.kod = QStringLiteral("F1");
    g.ilk = QStringLiteral("2025-03-01");
    g.son = QStringLiteral("2025-03-31");
    g.odak = KuryeKimligi{QStringLiteral("5554"), QStringLiteral("ana")};
    KuryeCalismaGecmisi c(g);
    c.show();
    QTRY_VERIFY(c.hakedis().has_value());
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_hakedis_listesi"))[0]["govde"],
             Json({{"f", "F1"},
                   {"bas", QDateTime(QDate(2025, 3, 1), QTime(0, 0)).toMSecsSinceEpoch()},
                   {"bit_ms", QDateTime(QDate(2025, 3, 31), QTime(0, 0)).toMSecsSinceEpoch() + 86399999}}));
    QTRY_COMPARE(c.kurumAdlari().value(QStringLiteral("KUR1")), QStringLiteral("Hızlı Kurye"));
    QList<Kisi> l = c._kisiler();
    QCOMPARE(kisiBul(l, QStringLiteral("5551|ana"))->ad, QStringLiteral("İbrahim Can"));
    QCOMPARE(kisiBul(l, QStringLiteral("5551|ana"))->ilk, std::optional<qint64>(1741227500000));
    QCOMPARE(kisiBul(l, QStringLiteral("5551|ana"))->son, std::optional<qint64>(1741356300000));
    QCOMPARE(kisiBul(l, QStringLiteral("5551|ana"))->kazanc, std::optional<double>(150.5));
    QCOMPARE(kisiBul(l, QStringLiteral("5552|yan"))->grup, QStringLiteral("destek"));
    QCOMPARE(kisiBul(l, QStringLiteral("5553|yan"))->grup, QStringLiteral("kurum"));
    // The focus courier: first in his group and unfolded with his two panels.
    QCOMPARE(l[0].anahtar(), QStringLiteral("5554|ana"));
    QVERIFY(c.findChild<QWidget *>(QStringLiteral("hm5554|ana")));
    QVERIFY(c.findChild<QWidget *>(QStringLiteral("kd5554|ana")));
    auto *satir = c.grup(QStringLiteral("kendi"))->findChild<QWidget *>(QStringLiteral("kisi:5553|yan"));
    QVERIFY(!satir);
    satir = c.grup(QStringLiteral("kurum"))->findChild<QWidget *>(QStringLiteral("kisi:5553|yan"));
    QCOMPARE(satir->findChild<QLabel *>(QStringLiteral("kazanc"))->text(), QStringLiteral("gönderen öder"));
    QCOMPARE(satir->findChild<QLabel *>(QStringLiteral("kurum"))->text(), QStringLiteral("Hızlı Kurye"));
    QCOMPARE(satir->findChild<QLabel *>(QStringLiteral("aralik"))->text(), QStringLiteral("mesai kaydı yok"));
    // Folding the focus courier keeps him first.
    c.sec(QStringLiteral("5554|ana"));
    QVERIFY(!c.secili());
    QCOMPARE(c._kisiler()[0].anahtar(), QStringLiteral("5554|ana"));
    QTRY_VERIFY(!c.findChild<QWidget *>(QStringLiteral("kd5554|ana")));
    c.sec(QStringLiteral("5551|ana"));
    QCOMPARE(c._kisiler()[0].anahtar(), QStringLiteral("5554|ana"));

    // A courier leaves the support work: the tree changes and he regroups.
    QVERIFY(ortam_.kanallarKatildi());
    bekle(Agac::yaz(
        {{"firmalar/F1/yanKuryeler/5552", {{"adSoyad", "Artık kurumdan"}, {"paylasimFirma", "P"}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(kisiBul(c._kisiler(), QStringLiteral("5552|yan"))->grup,
                              QStringLiteral("kurum"), 30000);
    QCOMPARE(kisiBul(c._kisiler(), QStringLiteral("5552|yan"))->ad, QStringLiteral("Artık kurumdan"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("eski_kuryeler")).size(), 1u);
  }

  // A group of 31 pages in two; a later range with 29 people goes back to
  // the first page; an earlier range answered late is dropped. The live and
  // the former courier of the tree belong to the group too.
  void sayfalarVeGecCevap() {
    const qint64 mart = QDateTime(QDate(2025, 3, 1), QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 nisan = QDateTime(QDate(2025, 4, 1), QTime(0, 0)).toMSecsSinceEpoch();
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "firma_hakedis_listesi"},
                                   {"arguman", {{"bas", mart}}},
                                   {"cevap", kalabalikCevap(29)}});
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "firma_hakedis_listesi"},
                                   {"arguman", {{"bas", nisan}}},
                                   {"cevap", kalabalikCevap(27)}});
    KuryeCalismaGecmisi::Girdi g;
    g.kod = QStringLiteral("F1");
    g.ilk = QStringLiteral("2025-03-01");
    g.son = QStringLiteral("2025-03-31");
    KuryeCalismaGecmisi c(g);
    c.show();
    QTRY_VERIFY(c.hakedis().has_value());
    QVERIFY(bekleYanitlar());
    auto *kendi = c.grup(QStringLiteral("kendi"));
    QCOMPARE(kendi->kisiler().size(), 31);
    QVERIFY(kendi->findChild<QWidget *>(QStringLiteral("sayfalar")));
    kendi->sayfaSec(1);
    QCOMPARE(kendi->sayfa(), 1);
    // Another range whose answer waits, then April: April's 29 people stay.
    ortam_.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}});
    c.girdiAyarla(QStringLiteral("2025-02-01"), QStringLiteral("2025-02-28"), {});
    c.girdiAyarla(QStringLiteral("2025-04-01"), QStringLiteral("2025-04-30"), {});
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE(c.hakedis()->size(), 27);
    QCOMPARE(kendi->kisiler().size(), 29);
    QCOMPARE(kendi->sayfa(), 0);
    QVERIFY(!kendi->findChild<QWidget *>(QStringLiteral("sayfalar")));
  }

  // New people that leave a group's page as it was change only the header's
  // figures and the pager; a changed row on the page draws the rows again.
  void grupYalnizDegisenler() {
    auto kisi = [](int i, double mesai = 3600000) {
      Kisi k;
      k.tel = QString::number(7000 + i);
      k.tur = QStringLiteral("ana");
      k.ad = QStringLiteral("Kurye %1").arg(i);
      k.grup = QStringLiteral("kendi");
      k.mesaiMs = mesai;
      return k;
    };
    QList<Kisi> l;
    for (int i = 0; i < 31; ++i) l << kisi(i);
    QWidget sahip;
    kurye_calisma_gecmisi::detail::GrupListesi g(QStringLiteral("F1"), &sahip, {}, {});
    g.resize(900, 600);
    g.show();
    g.ayarla(QStringLiteral("Kendi kuryeleri"), {}, l, {});
    auto satir = [&g](int i) { return g.findChild<QWidget *>(QStringLiteral("kisi:%1|ana").arg(7000 + i)); };
    auto yazi = [&g](const char *ad) { return g.findChild<QLabel *>(QString::fromLatin1(ad))->text(); };
    QPointer<QWidget> ilk = satir(0);
    QVERIFY(ilk);
    QCOMPARE(yazi("grupSayisi"), QStringLiteral("31"));
    const QString toplam31 = yazi("grupToplami");
    // The same people: nothing drawn again.
    g.ayarla(QStringLiteral("Kendi kuryeleri"), {}, l, {});
    QCOMPARE(satir(0), ilk.data());
    // One more on the second page: the count, the total and the pager follow, the rows stay.
    l << kisi(31, 7200000);
    g.ayarla(QStringLiteral("Kendi kuryeleri"), {}, l, {});
    QCOMPARE(satir(0), ilk.data());
    QCOMPARE(yazi("grupSayisi"), QStringLiteral("32"));
    QVERIFY(yazi("grupToplami") != toplam31);
    QCOMPARE(g.findChildren<QWidget *>(QStringLiteral("sayfalar")).size(), 1);
    bool ozet = false;
    for (QLabel *e : g.findChild<QWidget *>(QStringLiteral("sayfalar"))->findChildren<QLabel *>())
      ozet = ozet || e->text() == SayfaDugmeleri::plan(32, 0).ozet;
    QVERIFY(ozet);
    // A new name on the page: its row shows it.
    l[0].ad = QStringLiteral("Yeni Ad");
    g.ayarla(QStringLiteral("Kendi kuryeleri"), {}, l, {});
    QTRY_VERIFY(!ilk);
    QCOMPARE(satir(0)->findChild<QLabel *>(QStringLiteral("ad"))->text(), QStringLiteral("Yeni Ad"));
    // Down to 30: no pager.
    l = l.mid(0, 30);
    g.ayarla(QStringLiteral("Kendi kuryeleri"), {}, l, {});
    QVERIFY(!g.findChild<QWidget *>(QStringLiteral("sayfalar")));
    QCOMPARE(yazi("grupSayisi"), QStringLiteral("30"));
  }

  // A change of people on a full page with nobody opened keeps the rows
  // that look the same (the very widgets), makes the changed ones, and the
  // rows stand in the people's order.
  void grupSatirlariYerinde_data() {
    QTest::addColumn<QString>("degisiklik");
    QTest::addColumn<QList<int>>("yeniler");  // positions whose rows are made again
    QTest::newRow("bir ad") << "ad" << QList<int>{3};
    QTest::newRow("iki kişi yer değiştirdi") << "yer" << QList<int>{};
    QTest::newRow("kimsenin olmayan seçim") << "secim" << QList<int>{};
    QTest::newRow("biri çıktı, biri geldi") << "degis" << QList<int>{29};
    QTest::newRow("biri çıktı") << "cikti" << QList<int>{};
    QTest::newRow("sondaki çıktı") << "sondaki" << QList<int>{};
  }
  void grupSatirlariYerinde() {
    QFETCH(QString, degisiklik);
    QFETCH(QList<int>, yeniler);
    auto kisi = [](int i) {
      Kisi k;
      k.tel = QString::number(8000 + i);
      k.tur = QStringLiteral("ana");
      k.ad = QStringLiteral("Kurye %1").arg(i);
      k.grup = QStringLiteral("kendi");
      k.mesaiMs = 3600000;
      return k;
    };
    QList<Kisi> l;
    for (int i = 0; i < 30; ++i) l << kisi(i);
    QWidget sahip;
    kurye_calisma_gecmisi::detail::GrupListesi g(QStringLiteral("F1"), &sahip, {}, {});
    g.resize(900, 1600);
    g.show();
    g.ayarla(QStringLiteral("Kendi kuryeleri"), {}, l, {});
    auto satir = [&g](const Kisi &k) {
      return g.findChild<QWidget *>(QStringLiteral("kisi:") + k.anahtar());
    };
    QHash<QString, QPointer<QWidget>> once;
    for (const Kisi &k : l) once.insert(k.anahtar(), satir(k));
    const QPointer<QWidget> govde = satir(l[0])->parentWidget();
    QString secili;
    if (degisiklik == u"ad") l[3].ad = QStringLiteral("Yeni Ad");
    if (degisiklik == u"yer") std::swap(l[4], l[5]);
    if (degisiklik == u"secim") secili = QStringLiteral("yok|ana");
    if (degisiklik == u"degis") {
      l.removeAt(10);
      l << kisi(30);
    }
    if (degisiklik == u"cikti") l.removeAt(10);
    if (degisiklik == u"sondaki") l.removeLast();
    g.ayarla(QStringLiteral("Kendi kuryeleri"), secili, l, {});
    g.layout()->activate();
    QApplication::processEvents();
    int sonY = -1;
    for (int i = 0; i < l.size(); ++i) {
      QWidget *w = satir(l[i]);
      QVERIFY2(w && w->isVisible(), qPrintable(l[i].anahtar()));
      QCOMPARE(w->findChild<QLabel *>(QStringLiteral("ad"))->text(), l[i].ad);
      QCOMPARE(w == once.value(l[i].anahtar()).data(), !yeniler.contains(i));
      const int y = w->mapTo(&g, QPoint(0, 0)).y();
      QVERIFY2(y > sonY, qPrintable(QStringLiteral("%1. satır yerinde değil").arg(i)));
      sonY = y;
    }
    if (degisiklik == u"degis" || degisiklik == u"cikti") QTRY_VERIFY(!once.value(kisi(10).anahtar()));
    // The page's body stays (its rows are not moved into a new one), with
    // one line between each two rows.
    QCOMPARE(satir(l[0])->parentWidget(), govde.data());
    int cizgi = 0;
    for (auto *f : govde->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly))
      if (f->frameShape() == QFrame::HLine && f->isVisible()) ++cizgi;
    QCOMPARE(cizgi, int(l.size()) - 1);
  }

  void ilkHata() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "firma_hakedis_listesi", "hata": {"message": "KASA: Kapalı"}})"));
    KuryeCalismaGecmisi::Girdi g;
    g.kod = QStringLiteral("F1");
    g.ilk = QStringLiteral("2025-03-01");
    g.son = QStringLiteral("2025-03-31");
    KuryeCalismaGecmisi c(g);
    c.show();
    QTRY_COMPARE(c.hata(), QStringLiteral("Kapalı"));
    QVERIFY(!c.findChild<QLabel *>(QStringLiteral("yukleniyor")));
    QVERIFY(!c.grup(QStringLiteral("kendi")));
    QVERIFY(bekleYanitlar());
  }

  // The first read's failure is the read state's, with "Yeniden dene";
  // pressed, the groups come.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    kuryeGecmisiHataKur(ortam_, "firma_hakedis_listesi");
    KuryeCalismaGecmisi::Girdi g;
    g.kod = QStringLiteral("F1");
    g.ilk = QStringLiteral("2025-03-01");
    g.son = QStringLiteral("2025-03-31");
    KuryeCalismaGecmisi c(g);
    c.show();
    QTRY_VERIFY(!c.hata().isEmpty());
    auto *d = c.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor"));
    QVERIFY(d);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(d->metin(), c.hata());
    QVERIFY(!c.findChild<QWidget *>(QStringLiteral("hata")));
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    ortam_.sifirla();
    QVERIFY((d = c.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor"))));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(c.hakedis().has_value());
    QTRY_VERIFY(c.grup(QStringLiteral("kendi")));
    QVERIFY(c.hata().isEmpty());
    QVERIFY(!c.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QVERIFY(bekleYanitlar());
  }
};

QTEST_MAIN(TstKuryeGecmisi)
#include "tst_kurye_gecmisi.moc"

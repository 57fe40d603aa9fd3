// The planner's suggestions: the lists worked out from the gaps (pure, over
// the planner's values), the number boxes, who can be assigned, and, on the
// page against the stand-in, assigning into a draft, the job-ad hand-off to
// the job postings page and the agency request with its dialog.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "diyalog.h"
#include "mesai_plani/mesai_plani_gruplu.h"
#include "mesai_plani/mesai_plani_oneri.h"
#include "mesai_plani/mesai_plani_sayfasi.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tema/tema.h"
#include "veri/isletme_profili.h"
#include "veri/mesai_plani.h"
#include "veri/mesai_program_taslagi.h"
#include "zemvar/agac.h"

using namespace destek;
using namespace mesai_plani;

namespace {

// The dates expected in the tests hang on this moment. Monday and Tuesday of the week are already
// past, so five days remain (11 to 15 March), and the nearest Tuesday to come is 17 March. Moving
// it means working those dates out again.
constexpr qint64 kOneriCarsamba10 = 1773212400000;  // Wednesday 2026-03-11 10:00 Turkey time

// Opening hours 10:00-14:00: slices 600..810; a load of 9 a slice on every
// weekday needs 3 people (three packages each).
QMap<QString, QMap<QString, double>> oneriYuku(double y = 9) {
  // Outer key is the weekday from 1 (Monday) to 7, inner key the hour, both as strings. Hours 10
  // to 13 fill the opening window exactly, since hour 13 stands for the slices 780 and 810.
  QMap<QString, QMap<QString, double>> m;
  for (int g = 1; g <= 7; ++g)
    for (int h = 10; h <= 13; ++h) m[QString::number(g)][QString::number(h)] = y;
  return m;
}

// A plan state built by hand, without page or server, for the tests that call onerileriHesapla
// directly. It holds no couriers or programs, so the whole need counts as a gap: 6 packages at
// three a person leave 2 people missing in each slice.
PlanDurumu oneriDurumu() {
  PlanDurumu d;
  d.gorunum = QStringLiteral("hafta");
  d.bugun = QStringLiteral("2026-03-11");
  d.saatler = {QStringLiteral("10:00"), QStringLiteral("14:00")};
  d.yogunlukAyarla(oneriYuku(6));  // 2 people a slice
  return d;
}

// Flattens a weekly suggestion into one comparable string, such as "10:00-14:00x2 Per,Cum". Three
// letters do not tell all days apart: Cuma and Cumartesi both become "Cum", Pazartesi and Pazar
// both "Paz", so the order in the list has to tell them apart.
QString oneriSatiri(const HaftalikOneri &h) {
  QStringList g;
  for (const QString &x : h.gunler) g << x.left(3);
  return QStringLiteral("%1-%2x%3 %4").arg(saat(h.bas), saat(h.bit)).arg(h.adet).arg(g.join(u','));
}

// The data behind the page tests. The three couriers differ on purpose: Ali works 09:00-17:00 on
// weekdays, Buse has no program and Cem has only a day off on Monday. Deniz belongs to the linked
// agency K1. Many expected numbers below follow from these records, so a change here shifts them.
Json oneriSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {
      "firmalar": {"F1": {
        "calismaSaatleri": {"acilis": "10:00", "kapanis": "14:00"},
        "bagliAraciKurumlar": {"K1": true},
        "kuryeler": {
          "5550001": {"adSoyad": "Ali Yılmaz", "mesaiProgrami": {
            "Pazartesi": {"baslangic": "09:00", "bitis": "17:00"}, "Salı": {"baslangic": "09:00", "bitis": "17:00"},
            "Çarşamba": {"baslangic": "09:00", "bitis": "17:00"}, "Perşembe": {"baslangic": "09:00", "bitis": "17:00"},
            "Cuma": {"baslangic": "09:00", "bitis": "17:00"}}},
          "5550002": {"adSoyad": "Buse Kaya"},
          "5550003": {"adSoyad": "Cem Demir", "mesaiProgrami": {"Pazartesi": {"baslangic": "izin", "bitis": "izin"}}}
        },
        "yanKuryeler": {"5559001": {"adSoyad": "Deniz Aracı"}}
      }},
      "araciKurumlar": {"K1": {"kurumAdi": "Hızlı Kurye"}}
    },
    "rpc": {
      "calisan_yogunlugu": {"cevap": {}},
      "kurye_dis_programlari": {"cevap": []},
      "mesai_plani_oturumlari": {"cevap": []},
      "araci_kurye_talebi": {"bos": true},
      "calisanlarim": {"cevap": {"calisanlar": [], "turBolumleri": {}}},
      "calisan_bolum_adlari": {"cevap": {}},
      "isletme_profilim": {"cevap": {"profil": "restoran"}}
    }
  })");
  Json y = Json::object();
  // The load is 9 in each open hour of all seven days, which asks for 3 people. Ali covers one of
  // them on weekdays, so the gap is 2 from Monday to Friday and 3 at the weekend.
  for (auto g = 1; g <= 7; ++g)
    for (int h = 10; h <= 13; ++h) y[std::to_string(g)][std::to_string(h)] = 9;
  s["rpc"]["paket_yogunlugu"] = {{"cevap", y}};
  return s;
}

}  // namespace

class TstMesaiPlaniOneri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the window and, through Qt's parent link, the page inside it. The raw page pointers the
  // tests hold are valid only until this is reset or replaced.
  std::unique_ptr<QWidget> pencere;
  // Ads handed over by the page made in sayfa(), in click order. Tests read them by index, so init
  // empties the list.
  QList<IlanTaslagi> ilanlar;

  // Builds the couriers page (empty group) with an ilanVer handler that only records the draft, so
  // a click can be checked without leaving the page. The data arrives later: call hazir before
  // looking at the result.
  MesaiPlaniSayfasi *sayfa() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(1300, 900);
    MesaiPlaniSayfasi::Eylemler e;
    e.ilanVer = [this](const IlanTaslagi &t) { ilanlar << t; };
    auto *s = new MesaiPlaniSayfasi(QStringLiteral("F1"), {}, nullptr, e, pencere.get());
    s->resize(1300, 900);
    pencere->show();
    return s;
  }
  // Couriers, their programs, the load and the linked agency are in.
  static bool hazir(MesaiPlaniSayfasi *s) {
    // Four people are three couriers plus the agency's one, and yayinli has an entry for each of
    // them even where the record holds no program. The load of 9 and the opening hour show that
    // those replies were applied too; bekleYanitlar then waits for whatever is still under way.
    return bekleKosul([s] {
             return s->durum().planKuryeleri.size() == 4 && s->durum().yayinli.size() == 4 &&
                    s->durum().enBuyukYuk() == 9 && !s->araciKurumlar().isEmpty() &&
                    s->durum().saatler.acilis == QLatin1String("10:00");
           }) &&
           bekleYanitlar();
  }
  // Rows of the suggestion box repeat the same object names, so i picks among equal ones in
  // findChildren order. An index past the end gives nullptr.
  static QPushButton *dugme(QWidget *w, const QString &ad, int i = 0) {
    const auto l = w->findChildren<QPushButton *>(ad);
    return i < l.size() ? l[i] : nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(oneriSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    MesaiPlaniVerisi::_temizle();
    isletme_profili::profiller().temizle();
    // With a fixed clock "today" is the same on whatever day the tests run; cleanup takes it away
    // again.
    mesai::saatiAyarla([] { return kOneriCarsamba10; });
    bekle(ProgramTaslagi::baslat());
    Tercihler &t = Tercihler::ortak();
    // Drafts and page settings are kept in the preferences. One left by an earlier test would fill
    // gaps or change the view before the next test starts.
    for (const QString &a : t.anahtarlar())
      if (a.startsWith(QLatin1String("programTaslagi:")) || a.startsWith(QLatin1String("mesaiPlani")))
        t.sil(a);
    // Must come after the loop above: this key also starts with "mesaiPlani" and would be deleted
    // with the others.
    t.yaz(QStringLiteral("mesaiPlaniGorunum"), "hafta");
    ilanlar.clear();
  }
  void cleanup() {
    pencere.reset();
    mesai::saatiAyarla({});
    ortam.bitir();
  }

  // ---- the lists ----

  void secimVeK_data() {
    // kisiler, gunler and dilimler are the grid selection going in; k, haftalik and gunluk (a
    // number of rows) are what must come out. Without a selection k is 6 and the daily list has 5
    // rows, one for each day left in the week.
    QTest::addColumn<QStringList>("kisiler");
    QTest::addColumn<QStringList>("gunler");
    QTest::addColumn<QList<int>>("dilimler");
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("haftalik");
    QTest::addColumn<int>("gunluk");
    const QString hepsi = QStringLiteral("Paz,Sal,Çar,Per,Cum,Cum,Paz");
    QTest::newRow("secim yok") << QStringList{} << QStringList{} << QList<int>{} << 6
                               << QStringList{"10:00-14:00x2 " + hepsi} << 5;
    // Picking days lowers k to their number, here 2, and limits both lists to them. The next row
    // shows the upper end: seven picked days still give k 6, though the daily list then has 7 rows
    // and reaches into the next week.
    QTest::newRow("iki gun") << QStringList{} << QStringList{"2026-03-12", "2026-03-13"} << QList<int>{} << 2
                             << QStringList{"10:00-14:00x2 Per,Cum"} << 2;
    QTest::newRow("yedi gun k alti") << QStringList{}
                                     << QStringList{"2026-03-11", "2026-03-12", "2026-03-13", "2026-03-14",
                                                    "2026-03-15", "2026-03-16", "2026-03-17"}
                                     << QList<int>{} << 6 << QStringList{"10:00-14:00x2 " + hepsi} << 7;
    // 10 March is yesterday. Once it is dropped nothing is selected, so the result equals the row
    // without a selection instead of being empty.
    QTest::newRow("gecmis gun sayilmaz") << QStringList{} << QStringList{"2026-03-10"} << QList<int>{} << 6
                                         << QStringList{"10:00-14:00x2 " + hepsi} << 5;
    // A selected person switches off the day and slice selection altogether: neither 12 March nor
    // slice 660 narrows the lists.
    QTest::newRow("kisi secili secim yok sayilir")
        << QStringList{"5550001"} << QStringList{"2026-03-12"} << QList<int>{660} << 6
        << QStringList{"10:00-14:00x2 " + hepsi} << 5;
    // Two half-hour slices, 660 and 690, make the window 11:00-12:00. The shift is cut to that one
    // hour although haftalikSaat asks for 4.
    QTest::newRow("dilimler pencereyi daraltir") << QStringList{} << QStringList{} << QList<int>{660, 690}
                                                 << 6 << QStringList{"11:00-12:00x2 " + hepsi} << 5;
  }
  void secimVeK() {
    QFETCH(QStringList, kisiler);
    QFETCH(QStringList, gunler);
    QFETCH(QList<int>, dilimler);
    QFETCH(int, k);
    QFETCH(QStringList, haftalik);
    QFETCH(int, gunluk);
    const PlanDurumu d = oneriDurumu();
    OneriDurumu o;
    // Four hours is the whole opening window, so a single shift covers the day and each case has
    // exactly one weekly row.
    o.haftalikSaat = 4;
    const Oneriler r = onerileriHesapla(d, {}, QSet<QString>(kisiler.begin(), kisiler.end()),
                                        QSet<QString>(gunler.begin(), gunler.end()),
                                        QSet<int>(dilimler.begin(), dilimler.end()), o);
    QCOMPARE(r.baglam.k, k);
    QStringList l;
    for (const HaftalikOneri &h : r.haftalik) l << oneriSatiri(h);
    QCOMPARE(l, haftalik);
    QCOMPARE(r.gunluk.size(), gunluk);
    // sayi counts the rows of the chosen kind, not of all lists. The kind is left at its default
    // here, and the count matches the weekly list even where the daily one has 5 or 7 rows.
    QCOMPARE(r.sayi, int(haftalik.size()));
    // The weekly shifts cover the gaps on every day: nothing is left for
    // regular part time.
    QVERIFY(r.duzenli.isEmpty());
  }

  void kalanVeGunler() {
    PlanDurumu d = oneriDurumu();
    // Friday needs 4 from 10:00 to 12:00: beyond the weekly cover of 2 only
    // that day has a gap, which the k-th largest leaves out.
    auto y = oneriYuku(6);
    // A load of 12 asks for 4 people. From 10:00 to 12:00 the gaps of the week are then 4, 2, 2,
    // 2, 2, 2, 2, and the sixth largest is still 2, so one busy day does not raise the weekly
    // suggestion.
    y[QStringLiteral("5")][QStringLiteral("10")] = 12;
    y[QStringLiteral("5")][QStringLiteral("11")] = 12;
    d.yogunlukAyarla(y);
    OneriDurumu o;
    o.tur = QStringLiteral("parttime");
    o.partTimeKipi = QStringLiteral("gun");
    // Given as Friday, Tuesday on purpose, so that the order of the result cannot simply come from
    // the input.
    o.partTimeGunleri = {QStringLiteral("Cuma"), QStringLiteral("Salı")};
    Oneriler r = onerileriHesapla(d, {}, {}, {}, {}, o);
    QVERIFY(r.duzenli.isEmpty());
    // Chosen weekdays in Monday-first order, each at its nearest date.
    QCOMPARE(r.seciliGun.size(), 2);
    // Tuesday of this week (10 March) is past, so the nearest one is 17 March. It still comes
    // before Friday 13 March because rows are sorted by weekday, not by date.
    QCOMPARE(r.seciliGun[0], (GunlukOneri{2, 600, 840, QStringLiteral("2026-03-17")}));
    QCOMPARE(r.seciliGun[1], (GunlukOneri{4, 600, 840, QStringLiteral("2026-03-13")}));
    QCOMPARE(r.sayi, 2);
    // A past page has no daily suggestion.
    d.sayfa = -1;
    o.tur = QStringLiteral("gunluk");
    r = onerileriHesapla(d, {}, {}, {}, {}, o);
    QVERIFY(r.gunluk.isEmpty());
    QCOMPARE(r.sayi, 0);
    // The daily shifts of a chosen day, equal ones merged into one count.
    d.sayfa = 0;
    o.gunlukSaat = 2;
    r = onerileriHesapla(d, {}, {}, {QStringLiteral("2026-03-13")}, {}, o);
    // Friday's need is 4 people until 12:00 and 2 after that. Two people for 10:00-14:00 and two
    // for 10:00-12:00 fill it exactly: 2 + 2 in the first half, 2 in the second.
    QCOMPARE(r.gunluk.size(), 2);
    QCOMPARE(r.gunluk[0], (GunlukOneri{2, 600, 840, QStringLiteral("2026-03-13")}));
    QCOMPARE(r.gunluk[1], (GunlukOneri{2, 600, 720, QStringLiteral("2026-03-13")}));
  }

  // A closed box works out only the chosen kind's list: its count is the
  // full computation's, and an open box still gets every list.
  void kapaliKutuSayisi_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("kip");
    QTest::newRow("haftalik") << "haftalik"
                              << "duzenli";
    QTest::newRow("gunluk") << "gunluk"
                            << "duzenli";
    QTest::newRow("parttime duzenli") << "parttime"
                                      << "duzenli";
    QTest::newRow("parttime gun") << "parttime"
                                  << "gun";
  }
  void kapaliKutuSayisi() {
    QFETCH(QString, tur);
    QFETCH(QString, kip);
    PlanDurumu d = oneriDurumu();
    auto y = oneriYuku(6);
    // Uneven load on two weekdays, Friday at 10:00 and Tuesday at 18:00, the latter outside the
    // opening hours. With it the kinds are compared on more than a flat week.
    y[QStringLiteral("5")][QStringLiteral("10")] = 12;
    y[QStringLiteral("2")][QStringLiteral("18")] = 9;
    d.yogunlukAyarla(y);
    OneriDurumu o;
    o.tur = tur;
    o.partTimeKipi = kip;
    o.partTimeGunleri = {QStringLiteral("Cuma"), QStringLiteral("Salı")};
    o.gunlukSaat = 2;
    const Oneriler tam = onerileriHesapla(d, {}, {}, {}, {}, o);
    // The last argument allows the shortcut, but it applies only while o.acik is false. Just sayi
    // is compared here, since the lists of the other kinds may be missing.
    const Oneriler kapali = onerileriHesapla(d, {}, {}, {}, {}, o, true);
    QCOMPARE(kapali.sayi, tam.sayi);
    o.acik = true;
    const Oneriler acik = onerileriHesapla(d, {}, {}, {}, {}, o, true);
    QCOMPARE(acik.haftalik, tam.haftalik);
    QCOMPARE(acik.duzenli, tam.duzenli);
    QCOMPARE(acik.seciliGun, tam.seciliGun);
    QCOMPARE(acik.gunluk, tam.gunluk);
  }

  // sayiOku keeps the number between 1 and the limit passed in, and text that is no number counts
  // as 1. The same "99" therefore gives 24 for a shift length and 50 for an ad.
  void sayiKutusu_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("vardiya");
    QTest::addColumn<int>("ilan");
    QTest::newRow("sifir") << "0" << 1 << 1;
    QTest::newRow("eksi") << "-3" << 1 << 1;
    QTest::newRow("harf") << "ab" << 1 << 1;
    QTest::newRow("bos") << "" << 1 << 1;
    QTest::newRow("buyuk") << "99" << 24 << 50;
    QTest::newRow("olagan") << "7" << 7 << 7;
  }
  void sayiKutusu() {
    QFETCH(QString, metin);
    QFETCH(int, vardiya);
    QFETCH(int, ilan);
    QCOMPARE(sayiOku(metin, 24), vardiya);
    QCOMPARE(sayiOku(metin, 50), ilan);
  }

  // A person is left out as soon as one of the asked days is a working day. Asked for Monday and
  // Tuesday, "a" drops out because of Monday, while "c" stays: "izin" is a day off and Tuesday is
  // empty.
  void atamaAdaylari_data() {
    QTest::addColumn<QStringList>("gunler");
    QTest::addColumn<QStringList>("adaylar");
    QTest::newRow("izinli ve bos gun") << QStringList{"Pazartesi", "Salı"} << QStringList{"b", "c"};
    QTest::newRow("calistigi gun") << QStringList{"Cuma"} << QStringList{"b"};
    QTest::newRow("hafta sonu") << QStringList{"Cumartesi"} << QStringList{"a", "b", "c"};
  }
  void atamaAdaylari() {
    QFETCH(QStringList, gunler);
    QFETCH(QStringList, adaylar);
    // "d" is of kind "yan" and is missing from each expected list, even for Saturday when nobody
    // works: only "ana" people can be assigned. "b" has no program at all and so is free on any
    // day.
    const QList<PlanKisi> kisiler{{"A", "a", "ana"}, {"B", "b", "ana"}, {"C", "c", "ana"}, {"D", "d", "yan"}};
    PlanProgrami a, c;
    a.gunler.insert(QStringLiteral("Pazartesi"), {QStringLiteral("09:00"), QStringLiteral("17:00")});
    a.gunler.insert(QStringLiteral("Cuma"), {QStringLiteral("09:00"), QStringLiteral("17:00")});
    c.gunler.insert(QStringLiteral("Pazartesi"), {QStringLiteral("izin"), QStringLiteral("izin")});
    // Two hours of work are enough to make "c" unavailable on Friday; the length or overlap of the
    // shift is not weighed.
    c.gunler.insert(QStringLiteral("Cuma"), {QStringLiteral("10:00"), QStringLiteral("12:00")});
    const Programlar p{{QStringLiteral("a"), a}, {QStringLiteral("c"), c}};
    QStringList l;
    for (const PlanKisi &k : mesai_plani::atamaAdaylari(kisiler, p, gunler)) l << k.tel;
    QCOMPARE(l, adaylar);
  }

  // ---- on the page ----

  void ataTaslakYapar() {
    auto *s = sayfa();
    QVERIFY(hazir(s));
    s->simdiCiz();
    // Weekdays short by 2 (Ali works), the weekend by 3: two a day all week.
    QCOMPARE(s->oneriDugmesi(), QStringLiteral("Öneri / İlan ver (1)"));
    QVERIFY(!s->oneriGorunur());
    s->_oneriAcKapa();
    s->simdiCiz();
    OneriKutusu *k = s->oneriKutusu();
    QVERIFY(k && k->isVisibleTo(s));
    QCOMPARE(k->satirlar(),
             QStringList{QStringLiteral("Pzt, Sal, Çar, Per, Cum, Cmt, Paz 10:00–14:00 · 2 kurye")});
    // Buse has no program, Cem only a day off: both are free; Buse first.
    QCOMPARE(k->secilenAday(0), QStringLiteral("5550002"));
    QTest::mouseClick(dugme(k, QStringLiteral("ata")), Qt::LeftButton);
    // Assigning ends in the draft some time after the click, so the page is redrawn on each try
    // until Buse's chip carries the dot that marks a drafted program.
    QVERIFY(bekleKosul([s] {
      s->simdiCiz();
      return s->cipler().contains(QStringLiteral("Buse Kaya ●"));
    }));
    const TaslakGunleri t =
        ProgramTaslagi::oku(QStringLiteral("firmalar"), QStringLiteral("F1")).value(0).second;
    // value(0) gives a default pair if no draft was written, so that case fails here on the size.
    QCOMPARE(t.size(), 7);
    QCOMPARE(t.value(QStringLiteral("Pazar")),
             (mesai::GunSaati{QStringLiteral("10:00"), QStringLiteral("14:00")}));
    QCOMPARE(s->yayinDugmesi(), QStringLiteral("Kaydet"));
    // The row is one short now and offers the next free person.
    QVERIFY(bekleKosul([s, k] {
      s->simdiCiz();
      return k->satirlar() ==
             QStringList{QStringLiteral("Pzt, Sal, Çar, Per, Cum, Cmt, Paz 10:00–14:00 · 1 kurye")};
    }));
    QCOMPARE(k->secilenAday(0), QStringLiteral("5550003"));
    // The same button closes the box again.
    s->_oneriAcKapa();
    s->simdiCiz();
    QVERIFY(!s->oneriGorunur());
  }

  // The new shift and the day's existing one are joined into the span that holds both: 12:00-22:00
  // with 540-1140 (09:00-19:00) becomes 09:00-22:00. A day off or an empty day simply takes the
  // new shift. Minutes past 1440 run into the next day, so 1680 is stored as 04:00.
  void programaYazBirlestirir_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("gun");
    QTest::addColumn<int>("bas");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("genisletir") << R"({"Pazartesi": {"baslangic": "12:00", "bitis": "22:00"}})"
                                << "Pazartesi" << 540 << 1140 << "09:00-22:00";
    QTest::newRow("izni kaldirir") << R"({"Salı": {"baslangic": "izin", "bitis": "izin"}})"
                                   << "Salı" << 540 << 1140 << "09:00-19:00";
    QTest::newRow("bos gune gece") << "{}"
                                   << "Çarşamba" << 1080 << 1680 << "18:00-04:00";
    QTest::newRow("gece ile gece") << R"({"Perşembe": {"baslangic": "20:00", "bitis": "02:00"}})"
                                   << "Perşembe" << 1080 << 1680 << "18:00-04:00";
    QTest::newRow("kisaltmaz") << R"({"Cuma": {"baslangic": "08:00", "bitis": "20:00"}})"
                               << "Cuma" << 600 << 840 << "08:00-20:00";
  }
  void programaYazBirlestirir() {
    QFETCH(QString, program);
    QFETCH(QString, gun);
    QFETCH(int, bas);
    QFETCH(int, bit);
    QFETCH(QString, sonuc);
    Json adim = Json::object();
    Json p = j(program.toUtf8().constData());
    // A second day the call does not touch, to show that the draft takes over the rest of the
    // published program and not just the changed weekday.
    p["Pazar"] = j(R"({"baslangic": "11:00", "bitis": "13:00"})");
    adim["firmalar/F1/kuryeler/5550002/mesaiProgrami"] = p;
    bekle(Agac::yaz(adim));
    auto *s = sayfa();
    QVERIFY(hazir(s));
    // hazir only counts the programs, so this waits until the one written above has reached the
    // page. _programaYaz merges with what the page holds at that moment.
    QVERIFY(bekleKosul([s] {
      return s->durum().yayinli.value(QStringLiteral("5550002")).gunler.contains(QStringLiteral("Pazar"));
    }));
    // A number that is not among the planner's people is refused with false. The draft read below
    // therefore comes from the second call.
    QVERIFY(!s->_programaYaz(QStringLiteral("5550999"), {{gun, {bas, bit}}}));
    QVERIFY(s->_programaYaz(QStringLiteral("5550002"), {{gun, {bas, bit}}}));
    QVERIFY(bekleKosul(
        [] { return !ProgramTaslagi::oku(QStringLiteral("firmalar"), QStringLiteral("F1")).isEmpty(); }));
    const TaslakGunleri t =
        ProgramTaslagi::oku(QStringLiteral("firmalar"), QStringLiteral("F1")).value(0).second;
    QCOMPARE(t.value(gun).baslangic + u'-' + t.value(gun).bitis, sonuc);
    // The other weekdays are copied unchanged.
    QCOMPARE(t.value(QStringLiteral("Pazar")),
             (mesai::GunSaati{QStringLiteral("11:00"), QStringLiteral("13:00")}));
  }

  void ilanTaslaklari() {
    auto *s = sayfa();
    QVERIFY(hazir(s));
    OneriDurumu o = s->oneri();
    o.acik = true;
    s->_oneriAyarla(o);
    s->simdiCiz();
    OneriKutusu *k = s->oneriKutusu();
    QTest::mouseClick(dugme(k, QStringLiteral("ilanVer")), Qt::LeftButton);
    QCOMPARE(ilanlar.size(), 1);
    // The comparison covers the whole struct, so the fields not set here, such as tarih and
    // meslek, must have stayed at their defaults in a weekly ad.
    IlanTaslagi beklenen;
    beklenen.gunler = mesai::gunAdlari();
    beklenen.baslangic = QStringLiteral("10:00");
    beklenen.bitis = QStringLiteral("14:00");
    beklenen.kisi = 2;
    beklenen.kaynak = QStringLiteral("mesaiPlani");
    QCOMPARE(ilanlar[0], beklenen);
    // A daily row: its date, no weekdays, no profession on the couriers page.
    o.tur = QStringLiteral("gunluk");
    s->_oneriAyarla(o);
    s->simdiCiz();
    QCOMPARE(k->satirlar().value(0), QStringLiteral("11.03 Çar 10:00–14:00 · 2 kurye"));
    QTest::mouseClick(dugme(k, QStringLiteral("ilanVer")), Qt::LeftButton);
    QCOMPARE(ilanlar.size(), 2);
    QCOMPARE(ilanlar[1].tarih, std::optional<QDate>(QDate(2026, 3, 11)));
    QVERIFY(ilanlar[1].gunler.isEmpty());
    QVERIFY(ilanlar[1].meslek.isEmpty());
    // Cells picked: the selection ad, without a count.
    s->_seciliGunleriDegistir({QStringLiteral("2026-03-12")});
    // Slices are named by their start, so the ad ends half an hour after the last one: 690 + 30 =
    // 720, which is 12:00.
    s->_seciliDilimleriDegistir({660, 690}, true);
    s->simdiCiz();
    QVERIFY(k->findChild<QPushButton *>(QStringLiteral("secimIlanVer")));
    QTest::mouseClick(k->findChild<QPushButton *>(QStringLiteral("secimIlanVer")), Qt::LeftButton);
    QCOMPARE(ilanlar.size(), 3);
    QCOMPARE(ilanlar[2].tarih, std::optional<QDate>(QDate(2026, 3, 12)));
    QCOMPARE(ilanlar[2].baslangic + u'-' + ilanlar[2].bitis, QStringLiteral("11:00-12:00"));
    QVERIFY(!ilanlar[2].kisi);
    // A person picked: the grid selection no longer counts.
    s->_kuryeyeBas(QStringLiteral("5550001"));
    s->simdiCiz();
    QVERIFY(!k->findChild<QPushButton *>(QStringLiteral("secimIlanVer")));
  }

  void sayiKutusuYazilaniTutar() {
    auto *s = sayfa();
    QVERIFY(hazir(s));
    OneriDurumu o = s->oneri();
    o.acik = true;
    s->_oneriAyarla(o);
    s->simdiCiz();
    auto *k = s->oneriKutusu()->findChild<QLineEdit *>(QStringLiteral("sayi_vardiyahaftalik"));
    QVERIFY(k);
    k->setText(QStringLiteral("99"));
    // setText does not emit textEdited, which Qt sends only for edits by the user, so the signal
    // is raised by hand.
    emit k->textEdited(k->text());
    s->simdiCiz();
    QCOMPARE(s->oneri().haftalikSaat, 24);
    // Looked up anew because a redraw may rebuild the box. The state holds the limited 24 while
    // the field keeps the typed 99, so the text does not change under the user's hands.
    auto *yeni = s->oneriKutusu()->findChild<QLineEdit *>(QStringLiteral("sayi_vardiyahaftalik"));
    QCOMPARE(yeni->text(), QStringLiteral("99"));
  }

  void ilanSayfasinaGider() {
    pencere = std::make_unique<QWidget>();
    MesaiPlaniGruplu::Eylemler e;
    // The real handler in place of the recording one: it must store the draft in the shared
    // ilanTaslagi and switch the panel to the job postings page.
    e.ilanVer = &sayfalar::ilanTaslagiVer;
    auto *g = new MesaiPlaniGruplu(QStringLiteral("F1"), e, pencere.get());
    pencere->show();
    // The draft and the current page are shared values that outlive the window. Both start from a
    // known state, so the checks below can only pass through the click, and the draft is emptied
    // again at the end.
    ilan::ilanTaslagi().ayarla(std::nullopt);
    panel::panelSayfasi().ayarla(Sayfa::mesaiPlani);
    MesaiPlaniSayfasi *s = g->sayfa(QStringLiteral("kurye"));
    QVERIFY(s && hazir(s));
    s->_oneriAcKapa();
    s->simdiCiz();
    QTest::mouseClick(dugme(s->oneriKutusu(), QStringLiteral("ilanVer")), Qt::LeftButton);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ilan);
    QVERIFY(ilan::ilanTaslagi().deger());
    QCOMPARE(ilan::ilanTaslagi().deger()->kaynak, QStringLiteral("mesaiPlani"));
    QCOMPARE(ilan::ilanTaslagi().deger()->kisi, std::optional<int>(2));
    ilan::ilanTaslagi().ayarla(std::nullopt);
  }

  // The number sent stays between 1 and 20, and an empty field counts as 1. An empty hata means
  // the server accepts the request; otherwise mesaj is the text the page must show.
  void talep_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("gonder");
    QTest::addColumn<int>("adet");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("mesaj");
    const QString tamam = QStringLiteral("Kurye talebi kurye yönetim firmasına gönderildi.");
    QTest::newRow("bos bir") << "" << true << 1 << "" << tamam;
    QTest::newRow("fazla yirmi") << "35" << true << 20 << "" << tamam;
    QTest::newRow("sifir bir") << "0" << true << 1 << "" << tamam;
    QTest::newRow("yazilan") << "4" << true << 4 << "" << tamam;
    QTest::newRow("vazgec") << "4" << false << 0 << ""
                            << "";
    // When the error carries the code MESAI_CAKISMASI, only the trimmed text after its colon is
    // shown. Other errors, as in the next row, are shown as they came.
    QTest::newRow("cakisma kodu") << "2" << true << 2
                                  << "Talep reddedildi MESAI_CAKISMASI:  Kurum bu saatte dolu "
                                  << "Kurum bu saatte dolu";
    QTest::newRow("baska hata") << "2" << true << 2 << "Sunucu meşgul"
                                << "Sunucu meşgul";
  }
  void talep() {
    QFETCH(QString, yazilan);
    QFETCH(bool, gonder);
    QFETCH(int, adet);
    QFETCH(QString, hata);
    QFETCH(QString, mesaj);
    if (!hata.isEmpty()) {
      Json c = j(R"({"tur": "rpc", "ad": "araci_kurye_talebi"})");
      c["hata"] = {{"message", hata.toStdString()}};
      ortam.arka().cevapAyarla(c);
    }
    auto *s = sayfa();
    QVERIFY(hazir(s));
    QString zaman;
    // Set up before _talepAc, because the dialog opens inside that call and needs someone to fill
    // it in and close it. yapildi later confirms that this really ran.
    const auto bekci = diyalogda(QStringLiteral("talepPenceresi"), [&](QDialog *d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Aracı kurumdan kurye talebi"));
      QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("talepKurumu"))->currentText(),
               QStringLiteral("Hızlı Kurye"));
      QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("talepSayisi"))->text(), QStringLiteral("3"));
      zaman = d->findChild<QLabel *>(QStringLiteral("talepZamani"))->text();
      d->findChild<QLineEdit *>(QStringLiteral("talepSayisi"))->setText(yazilan);
      d->findChild<QPushButton *>(gonder ? QStringLiteral("talepGonder") : QStringLiteral("talepVazgec"))
          ->click();
    });
    // 18:00 to 02:00 on Friday: the end falls on Saturday.
    bekle(s->_talepAc(QStringLiteral("2026-03-13"), 1080, 1560, 3));
    QVERIFY(bekci->yapildi());
    // The date appears once, for the start. The end shows only its time, 02:00 (1560 - 1440 = 120
    // minutes), although it falls on the next day.
    QCOMPARE(zaman, tema::tarihMetni(mesai::gunBasiMs(QStringLiteral("2026-03-13")) + 1080 * 60000LL) + u' ' +
                        tema::saatMetni(mesai::gunBasiMs(QStringLiteral("2026-03-13")) + 1080 * 60000LL) +
                        QStringLiteral(" – ") +
                        tema::saatMetni(mesai::gunBasiMs(QStringLiteral("2026-03-13")) + 1560 * 60000LL));
    QCOMPARE(s->mesaj(), mesaj);
    const Json c = ortam.cagrilar(QStringLiteral("araci_kurye_talebi"));
    if (!gonder) {
      QCOMPARE(c.size(), size_t(0));
      return;
    }
    QCOMPARE(c.size(), size_t(1));
    const Json &g = c[0]["govde"];
    QCOMPARE(g["f"], Json("F1"));
    QCOMPARE(g["kurum"], Json("K1"));
    // The server gets absolute milliseconds: midnight of the chosen day plus the minutes. An end
    // past midnight needs no special case, since 1560 minutes simply lands on Saturday.
    const qint64 gun = mesai::gunBasiMs(QStringLiteral("2026-03-13"));
    QCOMPARE(g["veri"]["bas"], Json(gun + 1080 * 60000LL));
    QCOMPARE(g["veri"]["bit"], Json(gun + 1560 * 60000LL));
    QCOMPARE(g["veri"]["adet"], Json(adet));
    QCOMPARE(g["veri"]["not"], Json(""));
  }

  void calisanSayfasiIlanAdi_data() {
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("ad");
    QTest::newRow("mutfak") << "mutfak"
                            << "Aşçı";
    QTest::newRow("salon") << "salon"
                           << "Garson";
  }
  // Pages for a staff group put a profession in the ad, unlike the couriers page, which leaves it
  // empty. hazir is not used because it waits for the four couriers.
  void calisanSayfasiIlanAdi() {
    QFETCH(QString, grup);
    QFETCH(QString, ad);
    pencere = std::make_unique<QWidget>();
    auto *s = new MesaiPlaniSayfasi(QStringLiteral("F1"), grup, nullptr, {}, pencere.get());
    QVERIFY(bekleYanitlar());
    QCOMPARE(s->_ilanAdi(), ad);
    QCOMPARE(s->_ilan(600, 1500).meslek, ad);
    // 1500 minutes is 25:00 and must be written as 01:00, a time of day the ad can hold.
    QCOMPARE(s->_ilan(600, 1500).bitis, QStringLiteral("01:00"));
  }
};

QTEST_MAIN(TstMesaiPlaniOneri)
#include "tst_mesai_plani_oneri.moc"

// The couriers page: the card's rules as tables (state badge, score grades,
// the end warning, temporary work, pages, the settings pane's width), then on
// the stand-in: the live list and its order, a refused put-back that writes
// nothing, the map button's focus, the section's switch and the profile.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "bekle.h"
#include "diyalog.h"
#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "kuryeler/kurye_karti.h"
#include "kuryeler/kuryeler_sayfasi.h"
#include "kuryeler/teslim_kurye_ozeti.h"
#include "ortak/harita/firma_haritasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "veri/paketler_islem.h"
#include "zemvar/agac.h"
#include "zemvar/kalici_durum.h"

namespace {

// Firm K1 holds one courier for each case. 5551 has a shift that is already closed; 5552 has one
// open since an hour ago, a location one second old and the package p1 on the road; 5553 sits
// under "yanKuryeler", is marked on shift and comes from AK1. The "$simdi" values are offsets in
// milliseconds. The profile answer depends on the firm code: KF is a courier firm, KY has couriers
// switched off, and the entry without an argument serves K1.
Json kuryelerSenaryosu() {
  return Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000k1", "email": "kurye@t.test", "sifre": "sifre123"}],
    "agac": {
      "araciKurumlar": {"AK1": {"kurumAdi": "Hızlı"}},
      "firmalar": {"K1": {
        "kuryeler": {
          "5551": {"adSoyad": "Ayşe", "puan": 65, "mesaiGecmisi": {"a": {"baslangic": 1, "bitis": 2}}},
          "5552": {"adSoyad": "Burak", "puan": 92, "kuryeNo": "K-2", "telefon": "0532 000 00 02",
                   "konum": {"lat": 40.99, "lng": 29.02, "zaman": {"$simdi": -1000}},
                   "mesaiGecmisi": {"a": {"baslangic": {"$simdi": -3600000}}}}
        },
        "yanKuryeler": {
          "5553": {"adSoyad": "Cem", "mesaideMi": true, "kaynakKurumKodu": "AK1"}
        },
        "canliTeslimatlar": {
          "p1": {"yolaCikti": true, "kuryeTel": "5552", "kuryeAd": "Burak", "adres": "Cadde 1", "odemeTuru": "Nakit"}
        }
      }}
    },
    "rpc": {
      "isletme_profilim": [{"arguman": {"f": "KF"}, "cevap": {"profil": "kurye_firma", "kurye": true}},
                           {"arguman": {"f": "KY"}, "cevap": {"profil": "restoran", "kurye": false}},
                           {"cevap": {"profil": "restoran", "kurye": true}}],
      "firma_kurye_istihdamlari": {"cevap": {"5552": "esnaf"}},
      "kurye_firmasi_durumu": {"cevap": {"kuryeler": []}},
      "takip_ve_kanit_ayarlari": {"cevap": {}}
    }
  })");
}

// Builds a courier without the backend for the rule tables. The shift state is passed on its own,
// while details such as the break flag travel in the raw record.
Kurye kurye(const char *tur, bool mesaide, Json ham = Json::object()) {
  return Kurye(QStringLiteral("1"), QString::fromLatin1(tur), hamKayit(std::move(ham)), mesaide);
}

// Gives null while the list has no card for this phone, so it can be used inside a wait. Look the
// card up again after the list may have redrawn, rather than keeping the pointer.
KuryeKarti *kartBul(KuryeListesi *l, const QString &tel) {
  for (KuryeKarti *k : l->kartlar())
    if (k->girdi().kurye && k->girdi().kurye->tel == tel) return k;
  return nullptr;
}

// The phones in the order of the cards, for comparing the sorting as one value. It reads the
// courier of each card directly, so use it on lists whose cards all carry one.
QStringList sira(KuryeListesi *l) {
  QStringList s;
  for (KuryeKarti *k : l->kartlar()) s << k->girdi().kurye->tel;
  return s;
}

}  // namespace

// The table tests call the rule functions directly, while the later ones build real widgets on the
// scenario's tree and wait with bekleKosul() for live data to arrive. Selection and map focus are
// shared values outside the class, which cleanup() empties between tests.
class KuryelerTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // A member, so that the address given out in initTestCase() is served for as long as the tests
  // run.
  KaroSunucusu karolar_;

 private Q_SLOTS:
  // The order matters for the address: it is put in the environment before any test builds a
  // widget with a map. The outcome time of the buttons is set here because siraRet() waits for an
  // outcome to disappear again.
  void initTestCase() {
    ortam_.kur(kuryelerSenaryosu(), QStringLiteral("kurye@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    bekle(KaliciDurum::baslat());
    KuryeSimgesi::sonucSuresiAyarla(200);
  }
  void init() { ortam_.hazirla(); }
  // Both values outlive the widgets. A selection left behind would make the next section open on a
  // courier's page, and a leftover focus would open the map.
  void cleanup() {
    kuryeler::seciliKurye().ayarla(std::nullopt);
    kuryeler::kuryeHaritaOdagi().ayarla(std::nullopt);
    ortam_.bitir();
  }

  // The rows fix the precedence of the badge: off shift beats a break, a break beats packages,
  // packages beat a place in the queue, and plain "Mesaide" is what remains. Most rows therefore
  // also set a state of lower rank, such as a break with two packages.
  void durum_data() {
    QTest::addColumn<bool>("mesaide");
    QTest::addColumn<bool>("molada");
    QTest::addColumn<int>("paket");
    QTest::addColumn<int>("sira");
    QTest::addColumn<QString>("metin");
    QTest::newRow("mola paketten önce") << true << true << 2 << 0 << QStringLiteral("Molada");
    QTest::newRow("sırada") << true << false << 0 << 3 << QStringLiteral("Sırada");
    QTest::newRow("paket sıradan önce") << true << false << 1 << 1 << QStringLiteral("Pakette (1)");
    QTest::newRow("mesaide") << true << false << 0 << 0 << QStringLiteral("Mesaide");
    QTest::newRow("mesai dışı her şeyden önce") << false << true << 3 << 2 << QStringLiteral("Mesai dışı");
  }
  void durum() {
    QFETCH(bool, mesaide);
    QFETCH(bool, molada);
    QFETCH(int, paket);
    QFETCH(int, sira);
    QFETCH(QString, metin);
    const Kurye k = kurye("ana", mesaide, Json{{"molada", molada}});
    // A 0 in the table stands for no place in the queue and is passed as an empty optional; real
    // places start at 1.
    const kurye_karti::Durum d = kurye_karti::durum(k, paket, sira > 0 ? std::optional(sira) : std::nullopt);
    QCOMPARE(d.metin, metin);
    if (metin == u"Sırada") QCOMPARE(d.zemin, tema::marka());
    // The plain on-shift badge has a fully transparent background, unlike the queue badge with the
    // brand colour.
    if (metin == u"Mesaide") QCOMPARE(d.zemin.alpha(), 0);
  }

  // The score runs to 100 and is shown out of ten with a decimal comma. The grade comes from the
  // unrounded score: 89.9 is shown as 8.99 rounded, "9,0", just like 90, but gets the middle grade
  // because it is below 90. The lower limit is 70, which is still middle, and 69 is low.
  void puan_data() {
    QTest::addColumn<QByteArray>("puan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("derece");  // 0 none, 1 good, 2 middle, 3 low
    QTest::newRow("90") << QByteArray("90") << QStringLiteral("9,0") << 1;
    QTest::newRow("89.9") << QByteArray("89.9") << QStringLiteral("9,0") << 2;
    QTest::newRow("70") << QByteArray("70") << QStringLiteral("7,0") << 2;
    QTest::newRow("69") << QByteArray("69") << QStringLiteral("6,9") << 3;
    QTest::newRow("100") << QByteArray("100") << QStringLiteral("10,0") << 1;
    // The quotes are part of the JSON, so this is a text and not a number. It yields a dash and no
    // colour.
    QTest::newRow("metin") << QByteArray("\"90\"") << QStringLiteral("-") << 0;
  }
  void puan() {
    QFETCH(QByteArray, puan);
    QFETCH(QString, metin);
    QFETCH(int, derece);
    const kurye_karti::Olcum o = kurye_karti::puanOlcusu(json::ayristir(puan));
    QCOMPARE(o.metin, metin);
    using kurye_renkleri::R;
    // The grade in the table is the index into this list, so the order must stay none, good,
    // middle, low.
    const QList<std::optional<QColor>> zeminler{std::nullopt, kurye_renkleri::renk(R::puanIyiZemin),
                                                kurye_renkleri::renk(R::puanOrtaZemin),
                                                kurye_renkleri::renk(R::puanKotuZemin)};
    // The colour is an optional pair with the background first. It is reduced to an optional
    // background so that "no colour" can be compared in the same way as a colour.
    QCOMPARE(o.renk ? std::optional(o.renk->first) : std::nullopt, zeminler[derece]);
  }

  // The limit is strict: 3599000 ms before the end warns, exactly 3600000 ms does not. An end that
  // has already passed still warns as long as the shift is open, and a closed shift does not warn
  // even one minute before.
  void cikisUyarisi_data() {
    QTest::addColumn<qint64>("kalan");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<bool>("uyari");
    QTest::newRow("59 dk 59 sn") << qint64(3599000) << true << true;
    QTest::newRow("60 dk") << qint64(3600000) << true << false;
    QTest::newRow("geçmiş") << qint64(-60000) << true << true;
    QTest::newRow("kapalı mesai") << qint64(60000) << false << false;
  }
  void cikisUyarisi() {
    QFETCH(qint64, kalan);
    QFETCH(bool, acik);
    QFETCH(bool, uyari);
    const qint64 simdi = 1'700'000'000'000;
    KuryeGunOzeti o;
    o.acik = acik;
    // The end is placed relative to a fixed now that is also handed to the rule, so the real clock
    // plays no part.
    o.cikis = simdi + kalan;
    QCOMPARE(kurye_karti::cikisUyarisi(o, simdi), uyari);
    // A courier without a day summary gets no warning.
    QVERIFY(!kurye_karti::cikisUyarisi(std::nullopt, simdi));
  }

  // Dates are shortened to day and month. Without a start the dash stays in front of the end, and
  // a record marked "bitti" shows the expiry text in place of its dates.
  void gecici_data() {
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<QString>("metin");
    QTest::newRow("iki gün") << QByteArray(R"({"bas":"2025-03-01","bit":"2025-03-15"})")
                             << QStringLiteral("Geçici 01.03–15.03");
    QTest::newRow("başı yok") << QByteArray(R"({"bit":"2025-03-15"})") << QStringLiteral("Geçici –15.03");
    QTest::newRow("bitti") << QByteArray(R"({"bas":"2025-03-01","bit":"2025-03-15","bitti":true})")
                           << QStringLiteral("Süresi doldu");
  }
  void gecici() {
    QFETCH(QByteArray, kayit);
    QFETCH(QString, metin);
    // The record goes through geciciProgram() first, so the parsing and the text are tested
    // together. The result is an optional, empty when there is no temporary work.
    QCOMPARE(kurye_karti::geciciMetni(geciciProgram(json::ayristir(kayit))), std::optional(metin));
    QVERIFY(!kurye_karti::geciciMetni(std::nullopt));
  }

  // A time after the date is ignored, and a text too short to be a full date comes back unchanged
  // instead of being cut up.
  void gun_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("cikti");
    QTest::newRow("gün") << QStringLiteral("2025-03-07") << QStringLiteral("07.03");
    QTest::newRow("saatli") << QStringLiteral("2025-03-07T10:00") << QStringLiteral("07.03");
    QTest::newRow("kısa") << QStringLiteral("03-07") << QStringLiteral("03-07");
  }
  void gun() {
    QFETCH(QString, girdi);
    QFETCH(QString, cikti);
    QCOMPARE(kurye_karti::gun(girdi), cikti);
  }

  // A page holds 30 couriers and pages count from 0. With 31 couriers page 1 holds the last one.
  // With 40 couriers there are two pages, so a request for page 2 falls back to page 1, which
  // holds 10. An empty list has no pages, and the current page becomes 0 whatever was asked.
  void sayfalar_data() {
    QTest::addColumn<int>("adet");
    QTest::addColumn<int>("istenen");
    QTest::addColumn<int>("sayfaSayisi");
    QTest::addColumn<int>("gecerli");
    QTest::addColumn<int>("sayfadaki");
    QTest::newRow("30 tek sayfa") << 30 << 0 << 1 << 0 << 30;
    QTest::newRow("31 ikinci sayfada bir") << 31 << 1 << 2 << 1 << 1;
    QTest::newRow("üçüncü sayfa 40 kuryeyle ikinciye iner") << 40 << 2 << 2 << 1 << 10;
    QTest::newRow("kurye yok") << 0 << 3 << 0 << 0 << 0;
  }
  void sayfalar() {
    QFETCH(int, adet);
    QFETCH(int, istenen);
    QFETCH(int, sayfaSayisi);
    QFETCH(int, gecerli);
    QFETCH(int, sayfadaki);
    const auto s = kuryeler_sayfasi::sayfala(adet, istenen);
    QCOMPARE(s.sayfaSayisi, sayfaSayisi);
    QCOMPARE(s.gecerli, gecerli);
    // The end index is exclusive, so the difference is the number of couriers on the page: 31 - 30
    // = 1 in the second row.
    QCOMPARE(s.son - s.bas, sayfadaki);
  }

  // A width of 0 means the settings do not stand beside the list. From 1024 on they do: 416 is 32
  // percent of 1300, and the same share would be about 328 at 1024 and 640 at 2000, where the
  // table expects the floor of 352 and the ceiling of 480.
  void ayarGenisligi_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("panel");
    QTest::newRow("1023 altta") << 1023 << 0;
    QTest::newRow("1024 en az") << 1024 << 352;
    QTest::newRow("1300") << 1300 << 416;
    QTest::newRow("2000 en çok") << 2000 << 480;
  }
  void ayarGenisligi() {
    QFETCH(int, genislik);
    QFETCH(int, panel);
    QCOMPARE(kuryeler_sayfasi::ayarGenisligi(genislik), panel);
  }

  // Below 600 a box takes the whole width. At 600 three boxes of 189 use 567 and leave 33 for the
  // gaps between them.
  void ozetKutulari_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("kutu");
    QTest::newRow("599 alt alta") << 599 << 599;
    QTest::newRow("600 üç yan yana") << 600 << 189;
  }
  void ozetKutulari() {
    QFETCH(int, genislik);
    QFETCH(int, kutu);
    QCOMPARE(TeslimKuryeOzeti::kutuGenisligi(genislik), kutu);
  }

  // The summary: "…" until an input came, the stored order, the swap.
  void ozet() {
    // The order is stored beyond the widget, so it is set to a known value before the first
    // summary reads it.
    KaliciDurum::yaz(QStringLiteral("ozetHaritaUstte"), false);
    {
      TeslimKuryeOzeti o(Isletme(QStringLiteral("K1")), std::nullopt);
      QVERIFY(!o.haritaUstte());
      // Checked straight after construction, before any wait lets an answer in; a 0 at this point
      // would look like a real count.
      QCOMPARE(o.kutuDegeri(QStringLiteral("Atılan toplam paket")), QStringLiteral("…"));
      // The counts come from the tree. The box for couriers on shift is expected to reach 1, from
      // the open shift of 5552, although 5553 carries a "mesaideMi" mark.
      QVERIFY(bekleKosul([&] {
        return o.kutuDegeri(QStringLiteral("Atılan toplam paket")) == u"0" &&
               o.kutuDegeri(QStringLiteral("Mesaideki kurye")) == u"1" &&
               o.kutuDegeri(QStringLiteral("Dağıtımdaki paket")) == u"1";
      }));
      QVERIFY(!o.kutuRenkli(QStringLiteral("Geç giden paket")));
      QVERIFY(o.haritaYeri());
      // One swap stores true and the second stores false again. The part after this block needs
      // the false to show that a focus does not touch the stored flag.
      o.degistir();
      QVERIFY(o.haritaUstte());
      QVERIFY(KaliciDurum::oku(QStringLiteral("ozetHaritaUstte")));
      o.degistir();
      QVERIFY(!KaliciDurum::oku(QStringLiteral("ozetHaritaUstte")));
    }
    // with a courier to focus the map is on top; the stored flag stays
    TeslimKuryeOzeti o(Isletme(QStringLiteral("K1")), QStringLiteral("5552"));
    QVERIFY(o.haritaUstte());
    QVERIFY(!KaliciDurum::oku(QStringLiteral("ozetHaritaUstte")));
    // The focused courier is handed to the map as a property of its widget.
    QCOMPARE(o.haritaYeri()->property("odak").toString(), QStringLiteral("5552"));
    QVERIFY(qobject_cast<FirmaHaritasi *>(o.haritaYeri()));
  }

  // The list on the stand-in: on-shift couriers first; a courier starting a
  // shift in the tree moves up; the cards' badges and measures.
  void canliListe() {
    KuryeListesi liste(Isletme(QStringLiteral("K1")), {});
    // Cards, institution names and employments come from separate reads, and the badges below need
    // all three.
    QVERIFY(bekleKosul([&] {
      return liste.kartlar().size() == 3 && liste.kurumAdlari().value("AK1") == u"Hızlı" &&
             !liste.istihdamlar().isEmpty();
    }));
    // The two on-shift couriers come before 5551, whose only shift is closed.
    QVERIFY(bekleKosul([&] { return sira(&liste) == QStringList({"5552", "5553", "5551"}); }));
    KuryeKarti *burak = kartBul(&liste, QStringLiteral("5552"));
    // "E" comes from the employment answer "esnaf" and "K-2" from the courier's own number. The
    // package count in the badge comes from the live deliveries.
    QVERIFY(bekleKosul([&] {
      return burak->durumMetni() == u"Pakette (1)" &&
             burak->rozetler() == QStringList({"E", "Ana firma", "K-2"});
    }));
    QCOMPARE(burak->olcuDegeri(QStringLiteral("Puan")), QStringLiteral("9,2"));
    QVERIFY(burak->haritaDugmesi()->isEnabled());
    QVERIFY(bekleKosul(
        [&] { return kartBul(&liste, "5552")->odemeIsareti()->toolTip() == u"Açık ödemeler var"; }));
    KuryeKarti *cem = kartBul(&liste, QStringLiteral("5553"));
    // An outside courier's badge joins his kind with the name of the institution that his source
    // code AK1 points to.
    QVERIFY(bekleKosul([&] { return cem->rozetler() == QStringList({"Yan · Hızlı"}); }));
    QVERIFY(!cem->haritaDugmesi()->isEnabled());
    QCOMPARE(cem->haritaDugmesi()->toolTip(), QStringLiteral("Konum yok"));
    KuryeKarti *ayse = kartBul(&liste, QStringLiteral("5551"));
    QCOMPARE(ayse->durumMetni(), QStringLiteral("Mesai dışı"));
    QVERIFY(ayse->siraDugmesi()->isHidden());
    // She has no location either, but being off shift is the reason given. The text "Konum yok" is
    // for couriers on shift, like Cem above.
    QCOMPARE(ayse->haritaDugmesi()->toolTip(), QStringLiteral("Mesai dışı: konum gösterilmez"));

    // The live channels must have joined before the write, or the change could pass by without the
    // list hearing of it.
    QVERIFY(ortam_.kanallarKatildi(2));
    Json adim = Json::object();
    // The key is a full path down to the new shift, so the closed shift "a" and the rest of her
    // record stay as they are.
    adim["firmalar/K1/kuryeler/5551/mesaiGecmisi/b"] = Json{{"baslangic", Paketler::simdiMs()}};
    bekle(Agac::yaz(adim));
    // She moves from last to first place, without the list being built anew.
    QVERIFY(bekleKosul([&] { return sira(&liste) == QStringList({"5551", "5552", "5553"}); }));
    QCOMPARE(kartBul(&liste, "5551")->durumMetni(), QStringLiteral("Mesaide"));
  }

  // A first read of the list that fails shows its failure above the cards
  // with "Yeniden dene" (not "Yükleniyor…" for ever, nor "Kurye yok."), and
  // reading again brings the cards.
  void ilkOkumaHatasi() {
    // Every read and subscription of the own couriers fails (the list's and
    // the day summary's) until the stand-in forgets its failures: the list's
    // first read is sure to meet one.
    ortam_.arka().aksaklik(Json{{"durum", 502},
                                {"govde", "<html>bad gateway</html>"},
                                {"adet", 1000},
                                {"icerir", "firmalar/K1/kuryeler\""}});
    // Built after the failures are set, since the list starts its first read by itself.
    KuryeListesi liste(Isletme(QStringLiteral("K1")), {});
    liste.show();
    auto *d = liste.findChild<OkumaDurumu *>(QStringLiteral("listeBilgisi"));
    QVERIFY(d);
    // The failure is a state of its own. The checks that follow make sure that it has a text,
    // offers the retry button and is not mixed with cards.
    QVERIFY(bekleKosul([&] { return d->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    QVERIFY(liste.kartlar().isEmpty());

    // Once the backend answers again, "Yeniden dene" brings the couriers.
    ortam_.sifirla();
    // Looked up again by name, so the test does not depend on the earlier notice widget having
    // survived.
    QVERIFY((d = liste.findChild<OkumaDurumu *>(QStringLiteral("listeBilgisi"))));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return liste.kartlar().size() == 3; }));
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Icerik);
    // The list was shown at the start, so a notice that is not visible here has really been hidden
    // by its content state.
    QVERIFY(!d->isVisible());
  }

  // Putting back a courier with a package on the road: the refusal on the
  // button and as a floating message, and nothing written.
  void siraRet() {
    KuryeListesi liste(Isletme(QStringLiteral("K1")), {});
    liste.show();
    // The refusal rests on the package being on the road, so the click waits until the list knows
    // about it.
    QVERIFY(bekleKosul([&] {
      KuryeKarti *k = kartBul(&liste, "5552");
      return k && k->durumMetni() == u"Pakette (1)";
    }));
    // A copy of the whole record before the click. Comparing it afterwards catches a write to any
    // field, and the null queue shows that he was not put in line either.
    const Json once = ortam_.arka().agac(QStringLiteral("firmalar/K1/kuryeler/5552"));
    KuryeSimgesi *b = kartBul(&liste, "5552")->siraDugmesi();
    b->click();
    const QString ret =
        QStringLiteral("Kuryenin üzerinde teslim edilmemiş paket var. Önce paketi teslim yapın.");
    QVERIFY(bekleKosul([&] { return b->sonuc() == ret; }));
    // The refusal is also marked as an error, so it can be told from a success text in the same
    // place.
    QVERIFY(b->hataMi());
    QCOMPARE(b->toolTip(), ret);
    QLabel *bildirim = bilesenler::gosterilenBildirim(b);
    QVERIFY(bildirim);
    QCOMPARE(bildirim->text(), ret);
    QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/K1/kuryeler/5552")), once);
    QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/K1/sira")), Json());
    // the outcome goes after its time
    QVERIFY(bekleKosul([&] { return !b->sonuc(); }));
    // With the outcome gone, the button explains its action again.
    QCOMPARE(b->toolTip(), QStringLiteral("Konumu sıfırla, sıraya sok"));
    // a message: blanks only send nothing, the text goes trimmed (Enter sends)
    {
      auto b1 = diyalogda(QStringLiteral("kuryeMesaji"), [](QDialog *d) {
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("mesajAlani")), QStringLiteral("   "));
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("mesajAlani")), Qt::Key_Return);
      });
      // The handler is ready before the button runs, and the wait lasts until the run is over.
      // Three blanks followed by Enter close the dialog without an outcome, as nothing was sent.
      bekle(kartBul(&liste, "5552")->mesajDugmesi()->calis());
      QVERIFY(!kartBul(&liste, "5552")->mesajDugmesi()->sonuc());
      auto b2 = diyalogda(QStringLiteral("kuryeMesaji"), [](QDialog *d) {
        auto *alan = d->findChild<QLineEdit *>(QStringLiteral("mesajAlani"));
        // The field itself limits a message to 140 characters.
        QCOMPARE(alan->maxLength(), 140);
        alan->setText(QStringLiteral("  Merkeze dön  "));
        QTest::keyClick(alan, Qt::Key_Return);
      });
      bekle(kartBul(&liste, "5552")->mesajDugmesi()->calis());
      QCOMPARE(kartBul(&liste, "5552")->mesajDugmesi()->sonuc(),
               std::optional<QString>(QStringLiteral("Mesaj gönderildi")));
      // The stored text has lost the two blanks on each side.
      QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/K1/kuryeler/5552/mesaj/metin")),
               Json("Merkeze dön"));
    }
    // calling him writes the call-back request
    kartBul(&liste, "5552")->cagriDugmesi()->click();
    // The write is awaited in the tree, because click() returns before the backend has it.
    QVERIFY(bekleKosul(
        [&] { return json::dogruMu(ortam_.arka().agac("firmalar/K1/kuryeler/5552/cagri"), "aktif"); }));
  }

  // The card's map button opens the page's map box focused on him and leaves
  // the request empty; a card tap selects him and the section shows his place.
  void haritaOdagi() {
    KuryelerBolumu bolum(Isletme(QStringLiteral("K1")));
    // At 1200 the section is wide enough for the settings to stand beside the list, which the
    // later part of this test needs.
    bolum.resize(1200, 900);
    bolum.show();
    auto *sayfa = qobject_cast<KuryelerSayfasi *>(bolum.icerik());
    QVERIFY(sayfa);
    QVERIFY(bekleKosul([&] { return sayfa->yuklendi(); }));
    QVERIFY(!sayfa->haritaAcik());
    QVERIFY(sayfa->findChild<QPushButton *>(QStringLiteral("ayarDugmesi")));
    KuryeListesi *liste = nullptr;
    // The map button is enabled once his location has arrived, so the card alone is not enough to
    // go on.
    QVERIFY(bekleKosul([&] {
      liste = sayfa->findChild<KuryeListesi *>();
      KuryeKarti *k = liste ? kartBul(liste, "5552") : nullptr;
      return k && k->haritaDugmesi()->isEnabled();
    }));
    kartBul(liste, "5552")->haritaDugmesi()->click();
    QVERIFY(bekleKosul([&] { return sayfa->haritaAcik(); }));
    QCOMPARE(sayfa->odak(), std::optional<QString>(QStringLiteral("5552")));
    // The counter rises with each focus request and is part of the summary's name: the first
    // request gives "ozet1", the next "ozet2".
    QCOMPARE(sayfa->odakSayaci(), 1);
    // The page empties the request as soon as it has taken it. That is what lets a later request
    // for the same courier count as a change.
    QVERIFY(!kuryeler::kuryeHaritaOdagi().deger());
    auto *ozet = sayfa->findChild<TeslimKuryeOzeti *>(QStringLiteral("ozet1"));
    QVERIFY(ozet);
    QVERIFY(ozet->haritaUstte());
    QVERIFY(bekleKosul([&] {
      return ozet->kutuDegeri(QStringLiteral("Toplam kayıtlı kurye")) == u"3" &&
             ozet->kutuDegeri(QStringLiteral("Dağıtımdaki paket")) == u"1";
    }));
    // the same courier again still takes effect
    kuryeler::kuryeHaritaOdagi().ayarla(QStringLiteral("5552"));
    // Read without a wait, so the page must handle a request while the value is being set.
    QCOMPARE(sayfa->odakSayaci(), 2);
    QVERIFY(bekleKosul([&] { return sayfa->findChild<TeslimKuryeOzeti *>(QStringLiteral("ozet2")); }));

    // settings beside the list from 1024 on; the list lives on over the redraw
    liste = sayfa->findChild<KuryeListesi *>();
    sayfa->ayarAc();
    // The same pointer as before: opening the settings moves the list into the new layout and
    // keeps its loaded cards instead of building another.
    QCOMPARE(sayfa->findChild<KuryeListesi *>(), liste);
    QVERIFY(!sayfa->findChild<QPushButton *>(QStringLiteral("ayarDugmesi")));
    // The pane follows the width rule of the table above, applied to the page's real width.
    QCOMPARE(sayfa->ayarPaneliGenisligi(), kuryeler_sayfasi::ayarGenisligi(sayfa->width()));
    QVERIFY(sayfa->findChild<QScrollArea *>(QStringLiteral("ayarSutunu")));

    // a card tap opens his page; the back button returns
    QVERIFY(bekleKosul([&] {
      liste = sayfa->findChild<KuryeListesi *>();
      return liste && kartBul(liste, "5553");
    }));
    KuryeKarti *cem = kartBul(liste, "5553");
    QTest::mouseClick(cem, Qt::LeftButton, {}, QPoint(cem->width() / 2, 4));
    // The tap records the phone and the kind. The kind "yan" is needed because this courier is
    // stored apart from the firm's own ones.
    QCOMPARE(kuryeler::seciliKurye().deger(),
             std::optional(SeciliKurye{false, QStringLiteral("5553"), QStringLiteral("yan")}));
    QVERIFY(
        bekleKosul([&] { return bolum.icerik() && bolum.icerik()->objectName() == u"KuryeDetaySayfasi"; }));
    QWidget *yer = bolum.icerik();
    // Selecting the same courier again must not rebuild his page, so the content pointer is
    // compared before and after.
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, QStringLiteral("5553"), QStringLiteral("yan")});
    QCOMPARE(bolum.icerik(), yer);
    // the page's back button shows once the live list has answered
    QVERIFY(bekleKosul([&] { return yer->findChild<QPushButton *>(QStringLiteral("geriDugmesi")); }));
    yer->findChild<QPushButton *>(QStringLiteral("geriDugmesi"))->click();
    // Going back makes the section show a list page again; the earlier page pointer is not used
    // any more.
    QVERIFY(bekleKosul([&] { return qobject_cast<KuryelerSayfasi *>(bolum.icerik()); }));
  }

  // "kurye" false hides the settings button; a courier firm gets its panel.
  void profil() {
    {
      // Firm code KY gets the profile answer with "kurye" false.
      KuryelerSayfasi s(Isletme(QStringLiteral("KY")));
      QVERIFY(bekleKosul([&] { return s.yuklendi(); }));
      QVERIFY(!s.kuryeAcik());
      QVERIFY(!s.findChild<QPushButton *>(QStringLiteral("ayarDugmesi")));
      // Opening the settings has no effect while couriers are switched off, even when called
      // directly and not through the hidden button.
      s.ayarAc();
      QVERIFY(!s.ayarAcik());
    }
    KuryelerSayfasi s(Isletme(QStringLiteral("KF")));
    QVERIFY(bekleKosul([&] { return s.yuklendi(); }));
    QVERIFY(s.kuryeFirmasi());
    // The panel's name ends in the focus counter, 0 before any request, as with the summary on the
    // other page.
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("kf0")));
    QVERIFY(!s.findChild<KuryeListesi *>());
    // A courier firm starts on its own panel without the list; the full list is built when it is
    // opened.
    s.tamListeAc(true);
    QVERIFY(s.findChild<KuryeListesi *>());
    // a focus request returns it to the firm panel
    kuryeler::kuryeHaritaOdagi().ayarla(QStringLiteral("5552"));
    // The map belongs to the firm panel, so a focus request closes the full list at once. The
    // panel is then made anew as "kf1".
    QVERIFY(!s.tamListe());
    QVERIFY(bekleKosul([&] { return s.findChild<QWidget *>(QStringLiteral("kf1")); }));
    // the panel's go-to-courier
    sayfalar::kuryeyeGit(QStringLiteral("yan"), QStringLiteral("5553"));
    QCOMPARE(kuryeler::seciliKurye().deger(),
             std::optional(SeciliKurye{false, QStringLiteral("5553"), QStringLiteral("yan")}));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::kuryeler);
  }
};

QTEST_MAIN(KuryelerTesti)
#include "tst_kuryeler.moc"

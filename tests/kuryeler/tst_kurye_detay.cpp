// A courier's page: the summary figures and the command rules as tables
// (under UTC and Istanbul time), the score badge, then on the stand-in the
// roads a manager takes: a start without a programme, a start that asks for
// a shift window, a courier leaving the list, the map, the dismissal, the
// shared score read and the join requests' self-employed hire.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <ctime>
#include <functional>
#include <memory>

#include "bekle.h"
#include "diyalog.h"
#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "kuryeler/katilim_talepleri.h"
#include "kuryeler/kurye_detay.h"
#include "kuryeler/kurye_detay_paneller.h"
#include "kuryeler/kuryeler_sayfasi.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/kurye_haftalik_mesai.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "ortak/teslim/teslim_kurye_puan.h"
#include "oturumlu_ortam.h"
#include "platform/hatalar.h"
#include "tema/kurye_detay_renkleri.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "veri/paketler_islem.h"
#include "zemvar/agac.h"
#include "zemvar/kalici_durum.h"
#include "zemvar/para.h"

namespace {

// Tests a courier's detail page and the panels around it, from plain calculations up to whole
// routes through the widgets. The first group gives tables to functions of kurye_detay and
// compares texts, time windows and counts, mostly in the local time set by bolgeAyarla. The second
// builds pages or panels on a test backend whose contents are the JSON below; a test overrides
// single answers, clicks buttons by object name and then checks both the widgets and the recorded
// calls. Selection, clock, zone and the score cache are shared by the process, so init() and
// cleanup() reset them around each row.
Json kuryeDetaySenaryosu() {
  return Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000d1", "email": "detay@t.test", "sifre": "sifre123"}],
    "agac": {
      "firmalar": {"D1": {
        "firmaAdi": "Detay Lokanta",
        "kuryeler": {
          "5561": {"adSoyad": "Deniz", "puan": 88, "telefon": "0532 000 00 61"},
          "5562": {"adSoyad": "Ece", "puan": 95},
          "5564": {"adSoyad": "Gül", "mesaiProgrami": {"gecici": {"bas": "2024-03-01", "bit": "2024-03-03"}}}
        },
        "yanKuryeler": {"5563": {"adSoyad": "Fırat", "kaynakKurumKodu": "AK7"}},
        "katilimTalepleri": {"5565": {"adSoyad": "Hale", "telefon": "0532 000 00 65", "isTuru": "garson"}},
        "paketGecmisi": {
          "p1": {"durum": "teslimEdildi", "kuryeTel": "5561", "adisyonNo": "1042", "genelToplam": 250,
                 "odemeTuru": "nakit", "adres": "Moda Cd. 5", "alinmaZamani": {"$simdi": -3600000},
                 "teslimZamani": {"$simdi": -60000}},
          "p2": {"durum": "teslimEdildi", "kuryeTel": "5561", "adisyonNo": "", "genelToplam": 80,
                 "odemeTuru": "kapıda kart", "adres": "Bahariye 12", "alinmaZamani": {"$simdi": -3600000},
                 "teslimZamani": {"$simdi": -120000}},
          "p3": {"durum": "teslimEdildi", "kuryeTel": "5561", "adisyonNo": "1044", "genelToplam": 40,
                 "odemeTuru": "nakit", "adres": "Yeldeğirmeni", "alinmaZamani": {"$simdi": -3600000},
                 "teslimZamani": {"$simdi": -180000}},
          "p4": {"durum": "teslimEdildi", "kuryeTel": "5562", "adisyonNo": "2001", "genelToplam": 60,
                 "odemeTuru": "nakit", "adres": "Fenerbahçe", "alinmaZamani": {"$simdi": -3600000},
                 "teslimZamani": {"$simdi": -90000}},
          "p5": {"durum": "teslimEdildi", "kuryeTel": "5561", "adisyonNo": "1045", "genelToplam": 70,
                 "odemeTuru": "online kart", "adres": "Kalamış", "alinmaZamani": {"$simdi": -3600000},
                 "teslimZamani": {"$simdi": -100000}},
          "p6": {"durum": "teslimEdildi", "kuryeTel": "5561", "adisyonNo": "1046", "genelToplam": 90,
                 "odemeTuru": "nakit", "adres": "Koşuyolu", "alinmaZamani": {"$simdi": -3600000},
                 "teslimZamani": {"$simdi": -200000}}
        },
        "tahsilatKayitlari": {
          "p3": {"durum": "alinmadi", "kuryeTel": "5561", "zaman": {"$simdi": -50000}},
          "p6": {"durum": "alindi", "kuryeTel": "5561", "zaman": {"$simdi": -50000}}
        }
      }},
      "araciKurumlar": {"AK7": {"kurumAdi": "Yakın Kurye", "yetkiliTelefon": ""}}
    },
    "tablolar": {
      "mesai_oturumlari": [
        {"sahip_turu": "firma", "sahip_kod": "D1", "kurye_tel": "5561", "tur": "ana",
         "baslangic": {"$simdi": -3600000}, "molalar": []}
      ],
      "paket_gecmisi": [
        {"firma_kod": "D1", "kurye_tel": "5561", "durum": "teslimEdildi", "kurye_turu": "ana", "tutar": 120,
         "teslim_zamani": {"$simdi": -600000}}
      ]
    },
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran", "kurye": true}},
      "kurye_mesai_durumu": {"cevap": {"kuryeFirmasi": false}},
      "kurye_istihdam_oku": {"cevap": {"tur": "sigortali"}},
      "kurye_istihdam_ayarla": {"cevap": {"tur": "esnaf"}},
      "hakedis_ozeti": {"cevap": {"bugun": {"kazanc": 300}, "hafta": {"kazanc": 900}, "ay": {"kazanc": 2000}}},
      "hakedis_araligi": {"cevap": {"mesaiMs": 3600000, "paket": 4, "teslim": 4, "tutar": 480, "kazanc": 350}},
      "eski_kuryeler": {"cevap": [{"tel": "5562", "tur": "ana", "adSoyad": "Ece", "cikis": 1709280000000}]},
      "kurye_performanslari": {"cevap": [{"tel": "5561", "puan": 87, "mesaiGec": {"adet": 2, "dk": 14}}]},
      "kurye_programi_var_mi": {"cevap": true},
      "mesai_baslat": {"cevap": null},
      "mesai_ac": {"bos": true},
      "firma_istekleri": {"cevap": []},
      "firma_kurye_istihdamlari": {"cevap": {}},
      "kurye_firmasi_durumu": {"cevap": {"kuryeler": []}},
      "takip_ve_kanit_ayarlari": {"cevap": {}}
    }
  })");
}

// The local time zone for one table row (the figures follow the computer's zone).
void bolgeAyarla(const QByteArray &tz) {
  // qputenv() alone does not reach the zone that the C library has already loaded; tzset() makes
  // it read TZ again.
  qputenv("TZ", tz);
  tzset();
}

// The text carries no zone and is read as local time, so "2024-03-06 10:15" is an instant three
// hours earlier under Istanbul than under UTC. Call bolgeAyarla first, or the instant belongs to
// the zone that was set before.
qint64 yerelAn(const QString &metin) {
  return QDateTime::fromString(metin, QStringLiteral("yyyy-MM-dd HH:mm")).toMSecsSinceEpoch();
}

// A shift without an end (nullopt) is still open, and its length then runs up to the "now" given
// to Ozet.
MesaiOturumu oturum(qint64 bas, std::optional<qint64> bit, bool disi = false,
                    QList<MesaiMolasi> molalar = {}) {
  MesaiOturumu m;
  m.baslangic = bas;
  m.bitis = bit;
  m.mesaiDisi = disi;
  m.molalar = std::move(molalar);
  return m;
}

// The defaults make a delivered parcel of 100 lira by a main courier, so a row names only what
// differs. An empty type is a value of its own, used for records without one.
GecmisPaketi paket(qint64 zaman, const char *tur = "ana", double tutar = 100,
                   const char *durum = "teslimEdildi") {
  GecmisPaketi p;
  p.zaman = zaman;
  p.kuryeTuru = QString::fromLatin1(tur);
  p.tutar = tutar;
  p.durum = QString::fromLatin1(durum);
  return p;
}

// Searches the whole tree below the given widget by object name and returns null when nothing
// matches. Where a name occurs twice, pass the nearest parent instead of the page.
template <typename T>
T *bul(QWidget *ust, const QString &ad) {
  return ust->findChild<T *>(ad);
}

// click() does nothing on a disabled button, so the state is checked first and named in the
// failure. A failed check leaves only this helper; the calling test goes on.
void tikla(QWidget *ust, const QString &ad) {
  auto *b = bul<QPushButton>(ust, ad);
  QVERIFY2(b, qPrintable(ad));
  QVERIFY2(b->isEnabled(), qPrintable(ad));
  b->click();
}

// The payment rows of a list, top to bottom, and a button of one of them.
QList<QFrame *> tahsilatSatirlari(QWidget *l) {
  return l->findChildren<QFrame *>(QStringLiteral("tahsilatSatiri"));
}
// Fetches the rows again for each click, because a click can make the list draw its rows anew and
// old row pointers would then be stale.
void satirdaTikla(QWidget *l, int satir, const char *dugme) {
  const QList<QFrame *> s = tahsilatSatirlari(l);
  QVERIFY(satir < s.size());
  s[satir]->findChild<QPushButton *>(QString::fromLatin1(dugme))->click();
}
// Gives an empty text when the row has no such label, so a test can ask for a missing state line
// without handling null.
QString satirYazisi(QFrame *satir, const char *ad) {
  auto *l = satir->findChild<QLabel *>(QString::fromLatin1(ad));
  return l ? l->text() : QString();
}

// The requests of the firm's list: answered by the stand-in.
void istekleriAyarla(OturumluOrtam &o, const Json &liste) {
  o.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_istekleri_listesi"}, {"cevap", liste}});
}

}  // namespace

// One session and one tile server last for the whole class, while hazirla() and bitir() enclose
// every test and every table row. A changed answer or a recorded call therefore concerns one row.
class KuryeDetayTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KaroSunucusu karolar_;

  // The page is returned as an owner, so it is destroyed when the test function ends, before
  // cleanup() closes the session. It is shown because several tests depend on drawn and laid out
  // widgets.
  std::unique_ptr<KuryeDetaySayfasi> sayfa(const QString &tel, const QString &tur = QStringLiteral("ana")) {
    auto s = std::make_unique<KuryeDetaySayfasi>(
        Isletme(QStringLiteral("D1"), QStringLiteral("Detay Lokanta")), tur, tel, false);
    s->resize(900, 900);
    s->show();
    return s;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(kuryeDetaySenaryosu(), QStringLiteral("detay@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    bekle(KaliciDurum::baslat());
  }
  // Scores are cached for the whole process. Without the clearing, a test that counts reads would
  // find those of an earlier test.
  void init() {
    ortam_.hazirla();
    kurye_detay::_performansOnbellegi().clear();
  }
  // These values live outside the widgets. A courier left selected would make the next
  // KuryelerBolumu open his page instead of the list.
  void cleanup() {
    kuryeler::seciliKurye().ayarla(std::nullopt);
    kuryeler::kuryeHaritaOdagi().ayarla(std::nullopt);
    kurye_detay::hakedisKuryesi().ayarla(std::nullopt);
    Paketler::saatAyarla({});
    bolgeAyarla(QByteArray());
    ortam_.bitir();
  }

  // ---- figures ----

  void ozet_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("durum");
    // Five cases in two zones make ten rows. Day and week limits are those of the local clock, so
    // each case has to give the same texts under both offsets.
    for (const char *tz : {"UTC", "Europe/Istanbul"}) {
      for (const char *d : {"mesai yok", "08:00'den beri açık", "dün 23:00", "yan ve türsüz", "hafta"})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(tz), QString::fromUtf8(d))))
            << QByteArray(tz) << QString::fromUtf8(d);
    }
  }
  void ozet() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, durum);
    // The zone comes first, as each yerelAn() below depends on it.
    bolgeAyarla(tz);
    using kurye_detay::Ozet;
    if (durum == u"mesai yok") {
      const Ozet o({}, {}, yerelAn(QStringLiteral("2024-03-06 10:15")), std::nullopt);
      QCOMPARE(o.bugunMetni(), QStringLiteral("Bugün: 0 sa 0 dk 0 paket"));
      QCOMPARE(o.buMesaiMetni(), QStringLiteral("Bu mesaide: kayıtlı mesai yok"));
      QVERIFY(!o.buMesaiAcik());
    } else if (durum == u"08:00'den beri açık") {
      const qint64 simdi = yerelAn(QStringLiteral("2024-03-06 10:15"));
      // The shift runs since 08:00 and the break since 10:00, both still open. At 10:15 the shift
      // counts 2 h 15 min with the break included, and the break is reported beside it as 15 min,
      // not subtracted.
      const MesaiOturumu m = oturum(yerelAn(QStringLiteral("2024-03-06 08:00")), std::nullopt, false,
                                    {MesaiMolasi{yerelAn(QStringLiteral("2024-03-06 10:00")), std::nullopt}});
      const Ozet o({paket(yerelAn(QStringLiteral("2024-03-06 09:00")))}, {m}, simdi, std::nullopt);
      QCOMPARE(o.bugunMetni(), QStringLiteral("Bugün: 2 sa 15 dk 1 paket"));
      QCOMPARE(o.buMesaiMetni(), QStringLiteral("Bu mesaide: 1 paket, 2 sa 15 dk"));
      QCOMPARE(kurye_detay::_sure(o.mola(kurye_detay::_gunBasi(simdi))), QStringLiteral("0 sa 15 dk"));
      QVERIFY(o.satirlar(QStringLiteral("ana"), std::nullopt)
                  .first()
                  .metin.startsWith(
                      QStringLiteral("Bugün: 1 paket, 100,00 ₺ — mesai 2 sa 15 dk, mola 0 sa 15 dk")));
    } else if (durum == u"dün 23:00") {
      // Wednesday 01:00: yesterday's 23:00 shift is the week's, not today's.
      const qint64 simdi = yerelAn(QStringLiteral("2024-03-06 01:00"));
      // A shift belongs to the day on which it began and is not split at midnight. The two hours
      // from 23:00 to 01:00 therefore count 0 for today and 7200000 ms for the week.
      const Ozet o({}, {oturum(yerelAn(QStringLiteral("2024-03-05 23:00")), std::nullopt)}, simdi,
                   std::nullopt);
      QCOMPARE(o.mesai(kurye_detay::_gunBasi(simdi)), qint64(0));
      QCOMPARE(o.mesai(kurye_detay::_haftaBasi(simdi)), qint64(7200000));
      QCOMPARE(o.bugunMetni(), QStringLiteral("Bugün: 0 sa 0 dk 0 paket"));
      QCOMPARE(o.buMesaiMetni(), QStringLiteral("Bu mesaide: 0 paket, 2 sa 0 dk"));
    } else if (durum == u"yan ve türsüz") {
      const qint64 simdi = yerelAn(QStringLiteral("2024-03-06 12:00"));
      // Each kind gets its own parcel and the one without a kind, hence 2 for both. The cancelled
      // one is left out of the count and of the sum, which stays at 200.
      const QList<GecmisPaketi> hepsi{paket(simdi - 1000, "ana"), paket(simdi - 2000, "yan"),
                                      paket(simdi - 3000, ""), paket(simdi - 4000, "ana", 100, "iptal")};
      const Ozet ana(kurye_detay::turunPaketleri(hepsi, QStringLiteral("ana")), {}, simdi, std::nullopt);
      const Ozet yan(kurye_detay::turunPaketleri(hepsi, QStringLiteral("yan")), {}, simdi, std::nullopt);
      QCOMPARE(ana.say(0).adet, 2);
      QCOMPARE(yan.say(0).adet, 2);
      QCOMPARE(ana.say(0).toplam, 200.0);
    } else {
      // The week runs from Monday to Sunday: 4 March 2024 is a Monday, and 23:30 on Sunday the
      // 10th still has the same label.
      QCOMPARE(kurye_detay::_haftaEtiketi(yerelAn(QStringLiteral("2024-03-04 09:00"))),
               QStringLiteral("04.03 – 10.03"));
      QCOMPARE(kurye_detay::_haftaEtiketi(yerelAn(QStringLiteral("2024-03-10 23:30"))),
               QStringLiteral("04.03 – 10.03"));
    }
  }

  // An empty text among the expected lines means that the line must exist but is not compared;
  // satirlar() skips it.
  void satirlar_data() {
    QTest::addColumn<QByteArray>("duzen");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QStringList>("beklenen");
    const QByteArray aylik = R"({"tur": "aylikPaketBasi", "sifirlamaGunu": 15, "maas": 1000})";
    // The period's figures come from "donem" in the earnings answer: 5400000 ms are the 1 h 30
    // min, and 900 is shown as it arrived, with the salary named as already included rather than
    // added.
    QTest::newRow("aylık paket başı")
        << aylik << QStringLiteral("ana")
        << QStringList{QStringLiteral("Bugün: 0 paket, 0,00 ₺ — mesai 0 sa 0 dk, mola 0 sa 0 dk"), QString(),
                       QString(),
                       QStringLiteral("Bu dönem (ayın 15'inden itibaren): 12 paket, mesai 1 sa 30 "
                                      "dk — tahmini kazanç 900,00 ₺ (maaş 1.000,00 ₺ dahil)"),
                       QStringLiteral("Toplam (saklanan tüm kayıtlar): 0 paket, 0,00 ₺")};
    // Without an arrangement the period line turns into a hint where to set one up, and today's
    // line shows the earnings of 300 from the answer.
    QTest::newRow("düzen yok")
        << QByteArray() << QStringLiteral("ana")
        << QStringList{QStringLiteral("Bugün: 0 paket, 0,00 ₺ — mesai 0 sa 0 dk, mola 0 sa 0 dk — "
                                      "tahmini kazanç 300,00 ₺"),
                       QString(), QString(),
                       QStringLiteral("Hakediş düzeni tanımlı değil (Ayarlar → Hakediş düzeni)."),
                       QStringLiteral("Toplam (saklanan tüm kayıtlar): 0 paket, 0,00 ₺")};
    // A side courier gets four lines instead of five and no earnings, although the same earnings
    // answer is passed in.
    QTest::newRow("yan") << QByteArray() << QStringLiteral("yan")
                         << QStringList{
                                QStringLiteral("Bugün: 0 paket, 0,00 ₺ — mesai 0 sa 0 dk, mola 0 sa 0 dk"),
                                QString(), QString(),
                                QStringLiteral("Toplam (saklanan tüm kayıtlar): 0 paket, 0,00 ₺")};
  }
  void satirlar() {
    QFETCH(QByteArray, duzen);
    QFETCH(QString, tur);
    QFETCH(QStringList, beklenen);
    const Json hakedis = Json::parse(
        R"({"bugun": {"kazanc": 300}, "hafta": {"kazanc": 900}, "ay": {"kazanc": 2000},
            "donem": {"paket": 12, "mesaiMs": 5400000, "kazanc": 900}})");
    const kurye_detay::Ozet o({}, {}, yerelAn(QStringLiteral("2024-03-06 12:00")),
                              kuryeler_arka::kurye_hakedisi::ozet(hakedis));
    // No arrangement is nullopt, which is not the same as an arrangement parsed from empty data,
    // so the empty column is not parsed at all.
    const std::optional<kuryeler_arka::kurye_hakedisi::Duzen> d =
        duzen.isEmpty() ? std::nullopt
                        : std::optional(kuryeler_arka::kurye_hakedisi::duzen(json::ayristir(duzen)));
    const QList<kurye_detay::OzetSatiri> l = o.satirlar(tur, d);
    // The count is compared first; a mismatch ends the test before the loop could read past the
    // shorter list.
    QCOMPARE(l.size(), beklenen.size());
    for (int i = 0; i < l.size(); ++i)
      if (!beklenen[i].isEmpty()) QCOMPARE(l[i].metin, beklenen[i]);
    QCOMPARE(kurye_detay::_sure(5400000), QStringLiteral("1 sa 30 dk"));
  }

  // Server messages carry a code before the sentence meant for people. The first two rows lose the
  // code and the spaces around the text, and the third keeps a MESAI_ code that stands inside its
  // sentence.
  void hataMetni_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("MESAI_ACIK") << QStringLiteral("X MESAI_ACIK:  Kurye zaten mesaide ")
                                << QStringLiteral("Kurye zaten mesaide");
    QTest::newRow("kod başta") << QStringLiteral("MESAI_CAKISMA: Başka mesai var")
                               << QStringLiteral("Başka mesai var");
    QTest::newRow("kod ortada kalır") << QStringLiteral("Uyarı MESAI_X: saatler çakışıyor")
                                      << QStringLiteral("Uyarı MESAI_X: saatler çakışıyor");
    // A technical text without such a sentence is not shown to the manager; a general one takes
    // its place.
    QTest::newRow("sözcüksüz") << QStringLiteral("permission denied")
                               << QStringLiteral("İşlem yapılamadı. Yetkinizi ve bağlantınızı kontrol edin.");
  }
  void hataMetni() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(kurye_detay::_sunucuHataMetni(metin), beklenen);
    // The same texts go through the other overload too, wrapped as the exception that a failed
    // call delivers, and must come out alike.
    const auto h = std::make_exception_ptr(VeritabaniHatasi(400, QStringLiteral("P0001"), metin));
    QCOMPARE(kurye_detay::_sunucuHataMetni(h), beklenen);
  }

  void pencere_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("simdi");
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<QString>("beklenenBas");
    QTest::addColumn<QString>("beklenenBit");
    for (const char *tz : {"UTC", "Europe/Istanbul"}) {
      const QString z = QString::fromLatin1(tz);
      // The end, 01:00, lies before the start as an hour of the day, so it moves to the next date.
      QTest::newRow(qPrintable(z + QStringLiteral(" 23:40")))
          << QByteArray(tz) << QStringLiteral("2024-03-06 23:40") << QStringLiteral("23:30")
          << QStringLiteral("01:00") << QStringLiteral("2024-03-06 23:30")
          << QStringLiteral("2024-03-07 01:00");
      // Ten minutes after midnight, 23:50 is taken as yesterday's, since today's would still be
      // far ahead. The end at 00:30 is then today.
      QTest::newRow(qPrintable(z + QStringLiteral(" 00:10")))
          << QByteArray(tz) << QStringLiteral("2024-03-07 00:10") << QStringLiteral("23:50")
          << QStringLiteral("00:30") << QStringLiteral("2024-03-06 23:50")
          << QStringLiteral("2024-03-07 00:30");
      // A start 60 s ahead is still today's. With the check at the end of pencere(), where
      // 09:58:59 is 61 s before 10:00, this fixes the limit to the second.
      QTest::newRow(qPrintable(z + QStringLiteral(" 60 sn ileri")))
          << QByteArray(tz) << QStringLiteral("2024-03-06 09:59") << QStringLiteral("10:00")
          << QStringLiteral("11:00") << QStringLiteral("2024-03-06 10:00")
          << QStringLiteral("2024-03-06 11:00");
      // Equal hours mean a full 24 hours, not an empty window.
      QTest::newRow(qPrintable(z + QStringLiteral(" eşit")))
          << QByteArray(tz) << QStringLiteral("2024-03-06 12:00") << QStringLiteral("09:00")
          << QStringLiteral("09:00") << QStringLiteral("2024-03-06 09:00")
          << QStringLiteral("2024-03-07 09:00");
    }
  }
  void pencere() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, simdi);
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    QFETCH(QString, beklenenBas);
    QFETCH(QString, beklenenBit);
    bolgeAyarla(tz);
    const kurye_detay::Pencere p = kurye_detay::pencere(yerelAn(simdi), bas, bit);
    QCOMPARE(p.bas, yerelAn(beklenenBas));
    QCOMPARE(p.bit, yerelAn(beklenenBit));
    // 61 seconds ahead moves to yesterday.
    const qint64 an = yerelAn(QStringLiteral("2024-03-06 09:59")) - 1000;
    QCOMPARE(kurye_detay::pencere(an, QStringLiteral("10:00"), QStringLiteral("11:00")).bas,
             yerelAn(QStringLiteral("2024-03-05 10:00")));
  }

  // The result is hours × 60 plus minutes, with empty or non-numeric text counting as 0. A
  // negative minute is subtracted, not refused: 1 h and -30 give 30.
  void dakikalar_data() {
    QTest::addColumn<QString>("saat");
    QTest::addColumn<QString>("dakika");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("1 sa 30") << QStringLiteral("1") << QStringLiteral("30") << 90;
    QTest::newRow("boş ve harf") << QString() << QStringLiteral("ab") << 0;
    QTest::newRow("0 ve 0") << QStringLiteral("0") << QStringLiteral("0") << 0;
    QTest::newRow("1 ve eksi 30") << QStringLiteral("1") << QStringLiteral("-30") << 30;
  }
  void dakikalar() {
    QFETCH(QString, saat);
    QFETCH(QString, dakika);
    QFETCH(int, beklenen);
    QCOMPARE(kurye_detay::dakikalar(saat, dakika), beklenen);
  }

  void cikisAraligi() {
    const Json gecici = Json::parse(R"({"bas": "2024-03-01", "bit": "2024-03-03"})");
    const kurye_detay::Aralik r = kurye_detay::cikisAraligi(0, geciciProgram(gecici));
    // Temporary work gives a range from midnight of its first day to noon of the day after its
    // last one. Both are in Turkey time whatever the computer's zone, hence the written +03:00.
    QCOMPARE(
        r.bas,
        QDateTime::fromString(QStringLiteral("2024-03-01T00:00:00+03:00"), Qt::ISODate).toMSecsSinceEpoch());
    QCOMPARE(
        r.bit,
        QDateTime::fromString(QStringLiteral("2024-03-04T12:00:00+03:00"), Qt::ISODate).toMSecsSinceEpoch());
    const qint64 simdi = 1'709'280'000'000;
    const kurye_detay::Aralik y = kurye_detay::cikisAraligi(simdi, std::nullopt);
    // Without temporary work the range is the last 2678400000 ms, 31 days, up to now.
    QCOMPARE(y.bas, simdi - 2'678'400'000);
    QCOMPARE(y.bit, simdi);
    // A first day that is not a date raises an error, so the dismissal is not worked out over a
    // wrong range.
    QVERIFY_THROWS_EXCEPTION(mesai::BicimHatasi,
                             kurye_detay::cikisAraligi(simdi, geciciProgram(Json::parse(R"({"bas": "x"})"))));
  }

  // The score of 0 to 100 is shown out of ten with one decimal. The last column is an index into
  // the good, middle and bad colours in puanRozeti().
  void puanRozeti_data() {
    QTest::addColumn<double>("puan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("derece");
    QTest::newRow("95") << 95.0 << QStringLiteral("Puan 9,5") << 0;
    QTest::newRow("70") << 70.0 << QStringLiteral("Puan 7,0") << 1;
    // The text is rounded but the colour is not: 69.95 reads "7,0" like 70, yet it is below the
    // limit of 70 and gets the bad colour.
    QTest::newRow("69.95") << 69.95 << QStringLiteral("Puan 7,0") << 2;
  }
  void puanRozeti() {
    QFETCH(double, puan);
    QFETCH(QString, metin);
    QFETCH(int, derece);
    PuanRozeti r(puan);
    QCOMPARE(r.text(), metin);
    QCOMPARE(r.toolTip(), QStringLiteral("Puan (10 üzerinden, son 90 gün)"));
    using kurye_renkleri::R;
    const R zeminler[] = {R::puanIyiZemin, R::puanOrtaZemin, R::puanKotuZemin};
    QCOMPARE(teslim_kurye::puanRenkleri(puan).zemin, kurye_renkleri::renk(zeminler[derece]));
    // Without a score the badge has no text and takes no width in the header.
    PuanRozeti bos(std::nullopt);
    QVERIFY(bos.text().isEmpty());
    QCOMPARE(bos.width(), 0);
  }

  // Lateness is shown only when "adet" is a number above zero. A zero, a count written as text and
  // a value that is no map all read "yok" instead of failing.
  void gecikme_data() {
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("2 kez") << QByteArray(R"({"adet": 2, "dk": 14})") << QStringLiteral("2 kez, 14 dk");
    QTest::newRow("adet 0") << QByteArray(R"({"adet": 0, "dk": 14})") << QStringLiteral("yok");
    QTest::newRow("metin adet") << QByteArray(R"({"adet": "2", "dk": 14})") << QStringLiteral("yok");
    QTest::newRow("harita değil") << QByteArray("null") << QStringLiteral("yok");
  }
  void gecikme() {
    QFETCH(QByteArray, deger);
    QFETCH(QString, metin);
    QCOMPARE(kurye_detay::_g(json::ayristir(deger)), metin);
  }

  void degisenler() {
    // "b" is already saved as not received and "c" has no phone; both matter for the checks below.
    const QList<Json> kalemler{Json::parse(R"({"anahtar": "a", "kuryeTel": "1", "durum": "bekliyor"})"),
                               Json::parse(R"({"anahtar": "b", "kuryeTel": "1", "durum": "alinmadi"})"),
                               Json::parse(R"({"anahtar": "c", "durum": "bekliyor"})")};
    QHash<QString, QString> s{{QStringLiteral("b"), QStringLiteral("alinmadi")}};
    // A mark equal to the saved state is no change, so "b" alone gives nothing to save.
    QVERIFY(kurye_detay::degisenler(kalemler, s).isEmpty());
    s.insert(QStringLiteral("a"), QStringLiteral("alindi"));
    // The second mark replaces the first, as when a manager changes his mind, so "a" counts once
    // and with its last state.
    s.insert(QStringLiteral("a"), QStringLiteral("alinmadi"));
    s.insert(QStringLiteral("c"), QStringLiteral("alindi"));
    const QList<TahsilatKarari> d = kurye_detay::degisenler(kalemler, s);
    QCOMPARE(d.size(), 2);
    QCOMPARE(d[0].anahtar, QStringLiteral("a"));
    QCOMPARE(d[0].durum, QStringLiteral("alinmadi"));
    // The missing phone of "c" becomes an empty text and the decision is still made.
    QCOMPARE(d[1].kuryeTel, QString());
  }

  void talepSatiri_data() {
    QTest::addColumn<QString>("isTuru");
    QTest::addColumn<int>("hat");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("garson") << QStringLiteral("garson") << 1
                            << QStringLiteral(
                                   "0532 · Kurye No K9 · Garson olarak (kabul edilince Çalışanlar'a bu türle "
                                   "eklenir)");
    QTest::newRow("tabloda yok") << QStringLiteral("bahce") << 2
                                 << QStringLiteral(
                                        "0532 · Kurye No K9 · bahce olarak (kabul edilince Çalışanlar'a bu "
                                        "türle eklenir) · Ana firma 2");
    QTest::newRow("türsüz") << QString() << 1 << QStringLiteral("0532 · Kurye No K9");
  }
  void talepSatiri() {
    QFETCH(QString, isTuru);
    QFETCH(int, hat);
    QFETCH(QString, beklenen);
    KatilimTalebi t;
    t.tel = QStringLiteral("5565");
    t.telefon = QStringLiteral("0532");
    t.kuryeNo = QStringLiteral("K9");
    t.isTuru = isTuru;
    t.hedefHat = hat;
    QCOMPARE(katilim_talepleri::ikinciSatir(t), beklenen);
    // No name was set on the request, so the courier's tel takes its place.
    QCOMPARE(katilim_talepleri::ad(t), QStringLiteral("5565"));
  }

  void istekMetni_data() {
    QTest::addColumn<QByteArray>("istek");
    QTest::addColumn<QString>("beklenen");
    const qint64 bas =
        QDateTime::fromString(QStringLiteral("2024-03-06T22:00:00Z"), Qt::ISODate).toMSecsSinceEpoch();
    // The instants go into the JSON as digits without quotes, so they are read as numbers. They
    // are four hours apart, 22:00 to 02:00, which crosses midnight.
    const QString basS = QString::number(bas), bitS = QString::number(bas + 4 * 3600000);
    QTest::newRow("artırma") << QByteArray(R"({"tur": "mesaiArtir", "veri": {"dakika": 45}})")
                             << QStringLiteral("Mesaiye 45 dk ekleme");
    QTest::newRow("ek mesai")
        << QStringLiteral(R"({"tur": "mesaiDisi", "veri": {"bas": %1, "bit": %2}})").arg(basS, bitS).toUtf8()
        << QStringLiteral("Ek mesai 22:00-02:00");
    // An hour given as text is not an instant, and the row shows a dash in place of both hours.
    QTest::newRow("ek mesai sayısız")
        << QByteArray(R"({"tur": "mesaiDisi", "veri": {"bas": "22:00"}})") << QStringLiteral("Ek mesai -");
    QTest::newRow("geçici çalışma")
        << QByteArray(
               R"({"tur": "geciciCalisma", "veri": {"bas": "2024-03-01", "bit": "2024-03-03", "baslangic": "09:00", "bitis": "17:00"}})")
        << QStringLiteral("Geçici çalışma 2024-03-01 – 2024-03-03, 09:00-17:00");
    QTest::newRow("program") << QByteArray(R"({"tur": "mesaiProgrami", "veri": {"program": {}}})")
                             << QStringLiteral("Haftalık mesai programı");
    // Data that is a list gives no minutes. The number is left blank, hence the two spaces in the
    // expected text.
    QTest::newRow("veri harita değil")
        << QByteArray(R"({"tur": "mesaiArtir", "veri": [30]})") << QStringLiteral("Mesaiye  dk ekleme");
  }
  void istekMetni() {
    QFETCH(QByteArray, istek);
    QFETCH(QString, beklenen);
    // The hours of an extra shift are written in local time, so the zone has to match the UTC
    // instants of the table.
    bolgeAyarla("UTC");
    QCOMPARE(kurye_detay::AraciIstekleri::_metin(json::ayristir(istek)), beklenen);
  }

  // "Ek mesai": the start is today's hour; an end at or before it is the next day.
  void araciEkMesai_data() {
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<QString>("basAn");
    QTest::addColumn<QString>("bitAn");
    // It is 21:00 in the test, so this shift is already over and still stays on today's date. That
    // differs from kurye_detay::pencere, which moves a start lying more than a minute ahead to
    // yesterday.
    QTest::newRow("aynı gün") << "08:00"
                              << "12:30"
                              << "2024-03-06 08:00"
                              << "2024-03-06 12:30";
    QTest::newRow("gece yarısını aşan") << "23:40"
                                        << "01:00"
                                        << "2024-03-06 23:40"
                                        << "2024-03-07 01:00";
    QTest::newRow("eşit saatler") << "10:00"
                                  << "10:00"
                                  << "2024-03-06 10:00"
                                  << "2024-03-07 10:00";
    // One minute less than a full day: 17:59 is before 18:00, so the shift lasts 23 h 59 min.
    QTest::newRow("bir dakika önce") << "18:00"
                                     << "17:59"
                                     << "2024-03-06 18:00"
                                     << "2024-03-07 17:59";
  }
  void araciEkMesai() {
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    QFETCH(QString, basAn);
    QFETCH(QString, bitAn);
    bolgeAyarla("Europe/Istanbul");
    const qint64 simdi = yerelAn(QStringLiteral("2024-03-06 21:00"));
    // The lambda copies the value, so the clock stays valid for whoever asks until cleanup() takes
    // it away.
    Paketler::saatAyarla([simdi] { return simdi; });
    istekleriAyarla(ortam_, Json::array());
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_istegi_gonder"}, {"bos", true}});
    kurye_detay::AraciIstekleri w(QStringLiteral("D1"), QStringLiteral("5563"));
    w.show();
    // The list has to be read first, even though it is empty; otherwise its answer could arrive
    // between the steps and blur the count of reads at the end.
    QTRY_VERIFY_WITH_TIMEOUT(w.istekler(), 60000);
    // nothing to send until both hours are chosen
    QVERIFY(!bul<QPushButton>(&w, QStringLiteral("disiGonder"))->isEnabled());
    // The first argument chooses the field: true sets the start, false the end. After the start
    // alone the button must stay disabled.
    w.saatAyarla(true, bas);
    QVERIFY(!bul<QPushButton>(&w, QStringLiteral("disiGonder"))->isEnabled());
    w.saatAyarla(false, bit);
    QCOMPARE(bul<QPushButton>(&w, QStringLiteral("basSec"))->text(), bas);
    QCOMPARE(bul<QPushButton>(&w, QStringLiteral("bitSec"))->text(), bit);
    tikla(&w, QStringLiteral("disiGonder"));
    QTRY_COMPARE_WITH_TIMEOUT(w.mesaj(), QStringLiteral("Ek mesai isteği gönderildi."), 60000);
    const Json c = ortam_.cagrilar(QStringLiteral("firma_istegi_gonder"));
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(c[0]["govde"], (Json{{"f", "D1"},
                                  {"t", "5563"},
                                  {"tur", "mesaiDisi"},
                                  {"veri", {{"bas", yerelAn(basAn)}, {"bit", yerelAn(bitAn)}}}}));
    // the hours are cleared and the sent list is read again
    QVERIFY(w.bas().isEmpty() && w.bit().isEmpty());
    // With the hours cleared, the buttons show their names again instead of an hour.
    QCOMPARE(bul<QPushButton>(&w, QStringLiteral("basSec"))->text(), QStringLiteral("Başlangıç"));
    // The first read came with the opening of the panel, the second after the request was sent.
    QTRY_COMPARE_WITH_TIMEOUT(ortam_.cagrilar(QStringLiteral("firma_istekleri_listesi")).size(), size_t(2),
                              60000);
  }

  // The sent list: folded under its count of waiting requests; each row the
  // time, the request's text and its state, a reply note escaped.
  void araciGonderilenler() {
    bolgeAyarla("UTC");
    const qint64 z =
        QDateTime::fromString(QStringLiteral("2024-03-06T09:05:00Z"), Qt::ISODate).toMSecsSinceEpoch();
    // Only the first request has a usable time and is still waiting. The second has no "zaman" and
    // the third has a word there, so both rows must appear without a date.
    istekleriAyarla(
        ortam_,
        Json::array({
            Json{{"tur", "mesaiArtir"}, {"veri", {{"dakika", 30}}}, {"durum", "bekliyor"}, {"zaman", z}},
            Json{{"tur", "mesaiDisi"},
                 {"veri", {{"bas", z + 3600000 * 12}, {"bit", z + 3600000 * 15}}},
                 {"durum", "yapildi"},
                 {"yanitNotu", "<b>tamam</b>"}},
            Json{{"tur", "mesaiProgrami"}, {"durum", "reddedildi"}, {"zaman", "dün"}},
        }));
    kurye_detay::AraciIstekleri w(QStringLiteral("D1"), QStringLiteral("5563"));
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(w.istekler(), 60000);
    auto *bas = bul<QPushButton>(&w, QStringLiteral("gonderilenler"));
    QVERIFY(bas);
    // The number counts waiting requests, one of the three, not the length of the list.
    QCOMPARE(bas->text(), QStringLiteral("Gönderilen istekler (1 bekliyor)  ▾"));
    QVERIFY(w.findChildren<QLabel *>(QStringLiteral("istekSatiri")).isEmpty());
    tikla(&w, QStringLiteral("gonderilenler"));
    QTRY_COMPARE(w.findChildren<QLabel *>(QStringLiteral("istekSatiri")).size(), 3);
    QCOMPARE(bul<QPushButton>(&w, QStringLiteral("gonderilenler"))->text(),
             QStringLiteral("Gönderilen istekler (1 bekliyor)  ▴"));
    QStringList satirlar;
    // The labels hold rich text. Turned into plain text, a note that was escaped keeps its "<b>"
    // as visible characters, while an unescaped one would lose them and fail the comparison.
    for (QLabel *l : w.findChildren<QLabel *>(QStringLiteral("istekSatiri")))
      if (!l->isHidden()) satirlar << QTextDocumentFragment::fromHtml(l->text()).toPlainText().trimmed();
    // The extra shift is 12 and 15 hours after 09:05, so 21:05 to 00:05. Rows without a time begin
    // with the separator once the spaces are trimmed.
    QCOMPARE(satirlar, QStringList({QStringLiteral("06.03.2024 09:05 · Mesaiye 30 dk ekleme · Bekliyor"),
                                    QStringLiteral("· Ek mesai 21:05-00:05 · Yapıldı — <b>tamam</b>"),
                                    QStringLiteral("· Haftalık mesai programı · Reddedildi")}));
  }

  // ---- roads on the stand-in ----

  void programYokkenBaslat() {
    // The common scenario answers true here; this test needs a courier without a programme.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kurye_programi_var_mi"}, {"cevap", false}});
    auto s = sayfa(QStringLiteral("5561"));
    QTRY_VERIFY_WITH_TIMEOUT(s->kurye() && bul<QPushButton>(s.get(), QStringLiteral("baslatDugmesi")), 60000);
    // The button can exist before the page's reads allow its use, so its enabled state is waited
    // for separately.
    QTRY_VERIFY_WITH_TIMEOUT(bul<QPushButton>(s.get(), QStringLiteral("baslatDugmesi"))->isEnabled(), 60000);
    // Before the question the editor stands in its permanent mode and the weekly block is closed.
    // The checks after the answer show that the choice changed both.
    QCOMPARE(s->duzenleyici()->girdi().baslik, QStringLiteral("Sürekli çalışma düzeni oluştur"));
    QVERIFY(!s->duzenleyici()->girdi().sureli);
    QVERIFY(!s->haftalik()->acik());
    // The handler must be in place before the click that raises the question.
    const auto soru = diyalogda(QStringLiteral("programYok"), [](QDialog *d) {
      QVERIFY(d->findChild<QLabel *>(QStringLiteral("metin"))
                  ->text()
                  .startsWith(QStringLiteral("Kuryenin kayıtlı mesaisi yok.")));
      d->findChild<QPushButton *>(QStringLiteral("gunluk"))->click();
    });
    tikla(s.get(), QStringLiteral("baslatDugmesi"));
    QTRY_VERIFY_WITH_TIMEOUT(s->programSecimi().has_value(), 60000);
    QCOMPARE(s->programSecimi()->gun, 1);
    QVERIFY(s->programSecimi()->sureli);
    QTRY_VERIFY_WITH_TIMEOUT(s->duzenleyici() && s->duzenleyici()->girdi().sureli, 60000);
    QCOMPARE(s->duzenleyici()->girdi().sureliGun, std::optional(1));
    // The moment of the choice serves as the editor's key, which ties the editor on the page to
    // this very answer.
    QCOMPARE(s->duzenleyici()->girdi().anahtar, s->programSecimi()->zaman);
    // The editor in the block opens in time-limited mode for one day.
    MesaiProgramiDuzenleyici *e = s->duzenleyici()->duzenleyici();
    QVERIFY(e);
    QCOMPARE(e->mod(), QStringLiteral("sureli"));
    // The first and last day are the same date, which is how one day of work is written.
    QCOMPARE(e->bit(), e->bas());
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("Sürekli çalışma düzeni oluştur"));
    QVERIFY(s->haftalik()->acik());
    // Choosing a daily programme only opens the editor; no shift may have been started on the way.
    QVERIFY(ortam_.cagrilar(QStringLiteral("mesai_baslat")).empty());
  }

  void sureGerekliyseEkMesai() {
    const qint64 bitis = QDateTime::currentMSecsSinceEpoch() + 3 * 3600000;
    // The server refuses the start with a code that is followed by JSON. The page has to read the
    // proposed end out of the error text.
    ortam_.arka().cevapAyarla(Json{
        {"tur", "rpc"},
        {"ad", "mesai_baslat"},
        {"hata", {{"message", "MESAI_SURE_GEREKLI:{\"varsayilanBitis\": " + std::to_string(bitis) + "}"}}}});
    auto s = sayfa(QStringLiteral("5561"));
    QTRY_VERIFY_WITH_TIMEOUT(s->kurye() && bul<QPushButton>(s.get(), QStringLiteral("baslatDugmesi")) &&
                                 bul<QPushButton>(s.get(), QStringLiteral("baslatDugmesi"))->isEnabled(),
                             60000);
    // Two dialogs follow the click, a confirmation and the window for the hours. Both answers are
    // prepared beforehand.
    const auto onay = onayla();
    QString bitMetni;
    const auto pencere = diyalogda(QStringLiteral("surePenceresi"), [&bitMetni](QDialog *d) {
      bitMetni = d->findChild<QPushButton *>(QStringLiteral("bitSec"))->text();
      d->findChild<QPushButton *>(QStringLiteral("baslat"))->click();
    });
    tikla(s.get(), QStringLiteral("baslatDugmesi"));
    QTRY_VERIFY_WITH_TIMEOUT(pencere->yapildi(), 60000);
    // The window must open with the end that the server proposed, three hours ahead, written as an
    // hour.
    QCOMPARE(bitMetni, tema::saatMetni(bitis));
    QTRY_VERIFY_WITH_TIMEOUT(ortam_.cagrilar(QStringLiteral("mesai_ac")).size() == 1, 60000);
    const Json g = ortam_.cagrilar(QStringLiteral("mesai_ac"))[0]["govde"];
    QCOMPARE(g["f"], Json("D1"));
    QCOMPARE(g["t"], Json("5561"));
    // The hours depend on the moment of the run, so only their order is checked.
    QVERIFY(g["bit_ms"].get<qint64>() > g["bas_ms"].get<qint64>());
    // This route does not start the shift itself: the courier has to accept, and the message says
    // so.
    QTRY_COMPARE_WITH_TIMEOUT(s->mesaj(),
                              QStringLiteral("Kuryeye onay isteği gönderildi; kurye kabul edince mesai "
                                             "başlar (10 dakika geçerli)."),
                              60000);
    QVERIFY(!s->mesgul());
  }

  // A history that cannot be read is a failure on the page: its message box
  // is drawn as an error, never in the success colour of the other messages.
  void gecmisHatasiHataKutusunda() {
    // The fault lasts for 200 requests, enough for repeated attempts to fail as well. It concerns
    // only requests that mention the history, so the rest of the page loads.
    ortam_.arka().aksaklik(
        Json{{"adet", 200}, {"durum", 500}, {"govde", "<html>hata</html>"}, {"icerir", "paket_gecmisi"}});
    auto s = sayfa(QStringLiteral("5561"));
    QTRY_COMPARE_WITH_TIMEOUT(s->mesaj(), QStringLiteral("Geçmiş yüklenemedi."), 60000);
    QVERIFY(s->mesajHata());
    QTRY_VERIFY_WITH_TIMEOUT(bul<QLabel>(s.get(), QStringLiteral("mesajKutusu")), 60000);
    QCOMPARE(bul<QLabel>(s.get(), QStringLiteral("mesajKutusu"))->property("rol").toString(),
             QStringLiteral("hataKutusu"));
  }

  void listedenCikanEskiKuryeOlur() {
    auto s = sayfa(QStringLiteral("5562"));
    // The shift card shows that he was still on the list; without this step the former courier's
    // card could have been there from the start.
    QTRY_VERIFY_WITH_TIMEOUT(s->kurye() && bul<QWidget>(s.get(), QStringLiteral("mesaiKarti")), 60000);
    // Writing null removes the record, as a dismissal made elsewhere would.
    bekle(Agac::yaz(Json{{"firmalar/D1/kuryeler/5562", nullptr}}));
    QTRY_VERIFY_WITH_TIMEOUT(bul<QWidget>(s.get(), QStringLiteral("eskiKart")), 60000);
    QVERIFY(!bul<QWidget>(s.get(), QStringLiteral("mesaiKarti")));
    QCOMPARE(bul<QLabel>(s.get(), QStringLiteral("eskiAd"))->text(), QStringLiteral("Ece"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("eski_kuryeler")).size(), size_t(1));
    tikla(s.get(), QStringLiteral("hakedisDugmesi"));
    // The button hands over through a shared value that names courier and kind; no page is opened
    // in this test.
    QCOMPARE(kurye_detay::hakedisKuryesi().deger(),
             std::optional(KuryeKimligi{QStringLiteral("5562"), QStringLiteral("ana")}));
    // Unknown everywhere: only the back button.
    auto y = sayfa(QStringLiteral("5599"));
    // The text is compared as well, because this same widget also shows the state of the read
    // before the answer is known.
    QTRY_VERIFY_WITH_TIMEOUT(bul<OkumaDurumu>(y.get(), QStringLiteral("bulunamadi")) &&
                                 bul<OkumaDurumu>(y.get(), QStringLiteral("bulunamadi"))->metin() ==
                                     QStringLiteral("Bu kurye bulunamadı."),
                             60000);
  }

  // A live change of the courier's own record: the header and the commands
  // follow it (name, phone, state and the buttons in place; a new score makes
  // the header again) without the body being made anew, and show what a
  // whole drawing of the page shows.
  void canliDegisiklik() {
    auto s = sayfa(QStringLiteral("5561"));
    QTRY_VERIFY_WITH_TIMEOUT(s->kurye() && bul<QPushButton>(s.get(), QStringLiteral("baslatDugmesi")), 60000);
    // The page's own reads are in and drawn: from here on only the live change draws.
    QVERIFY(bekleYanitlar());
    // What the header and the commands show (looked up inside them: a panel
    // of the page has a "kuryeAdi" of its own).
    auto gorunen = [&s] {
      // The result has a fixed order that the checks below index: four buttons as text, enabled
      // and tooltip, then phone at 4, state at 5 and score last.
      QStringList l;
      auto *bas = bul<QWidget>(s.get(), QStringLiteral("detayBasligi"));
      auto *kom = bul<QWidget>(s.get(), QStringLiteral("komutlar"));
      if (!bas || !kom) return QStringList{QStringLiteral("yok")};
      for (const auto &[ust, ad] : {std::pair{bas, "kuryeAdi"}, std::pair{kom, "baslatDugmesi"},
                                    std::pair{kom, "bitirDugmesi"}, std::pair{kom, "molaDugmesi"}}) {
        auto *b = bul<QPushButton>(ust, QString::fromLatin1(ad));
        l << (b ? b->text() + u'|' + QString::number(b->isEnabled()) + u'|' + b->toolTip()
                : QStringLiteral("-"));
      }
      for (const char *ad : {"kuryeTelefonu", "durumSatiri"}) {
        auto *e = bul<QLabel>(bas, QString::fromLatin1(ad));
        l << (e ? e->text() : QStringLiteral("-"));
      }
      auto *r = bas->findChild<PuanRozeti *>();
      l << (r && r->puan() ? QString::number(*r->puan()) : QStringLiteral("puansız"));
      return l;
    };
    QCOMPARE(gorunen(), (QStringList{QStringLiteral("Deniz|1|Profili aç"),
                                     QStringLiteral("Mesaiye Başlat|1|"), QStringLiteral("Mesai Bitir|1|"),
                                     QStringLiteral("Molaya Çıkar|0|Kurye mesaide değil"),
                                     QStringLiteral("0532 000 00 61"), QStringLiteral("Kurye mesai dışı"),
                                     QStringLiteral("88")}));
    // A QPointer becomes null when its widget is destroyed. A body made anew therefore cannot pass
    // as the old one, even at the same address.
    QPointer<QWidget> govde = bul<QWidget>(s.get(), QStringLiteral("detayGovdesi"));
    QVERIFY(govde);
    const QString k = QStringLiteral("firmalar/D1/kuryeler/5561/");
    // All four values go in one write. The shift that began a minute ago puts him on duty, and
    // "molada" puts him on a break.
    bekle(Agac::yaz(Json{{(k + QStringLiteral("adSoyad")).toStdString(), "Deniz Yılmaz"},
                         {(k + QStringLiteral("telefon")).toStdString(), "0532 000 00 99"},
                         {(k + QStringLiteral("molada")).toStdString(), true},
                         {(k + QStringLiteral("mesaiGecmisi/m1/baslangic")).toStdString(),
                          QDateTime::currentMSecsSinceEpoch() - 60000}}));
    // The state line is waited for; the remaining entries are then compared from one snapshot.
    QTRY_COMPARE_WITH_TIMEOUT(gorunen().value(5), QStringLiteral("Kurye molada"), 60000);
    const QStringList yerinde = gorunen();
    QCOMPARE(yerinde,
             (QStringList{
                 QStringLiteral("Deniz Yılmaz|1|Profili aç"),
                 QStringLiteral("Mesaiye Başlat|0|Kurye zaten mesaide; tekrar mesai açılamaz"),
                 QStringLiteral("Mesai Bitir|1|"), QStringLiteral("Molaya Çıkar|1|Kuryeyi molaya çıkar"),
                 QStringLiteral("0532 000 00 99"), QStringLiteral("Kurye molada"), QStringLiteral("88")}));
    // The texts changed while the body stayed the same widget, so whatever is being typed or is
    // unfolded in it survives a live change.
    QCOMPARE(bul<QWidget>(s.get(), QStringLiteral("detayGovdesi")), govde.data());
    // A new score: the header is made again with the new badge.
    bekle(Agac::yaz(Json{{(k + QStringLiteral("puan")).toStdString(), 65}}));
    QTRY_COMPARE_WITH_TIMEOUT(gorunen().last(), QStringLiteral("65"), 60000);
    QCOMPARE(bul<QWidget>(s.get(), QStringLiteral("detayGovdesi")), govde.data());
    const QStringList parcali = gorunen();
    // What the whole page draws of him is the same.
    s->simdiCiz();
    // The full drawing does replace the body, which proves that the checks above could have
    // noticed it.
    QVERIFY(bul<QWidget>(s.get(), QStringLiteral("detayGovdesi")) != govde.data());
    QCOMPARE(gorunen(), parcali);
    // The new score changed the last entry alone; the six before it are as they were.
    QCOMPARE(parcali.mid(0, 6), yerinde.mid(0, 6));
  }

  void haritadaGoster() {
    KuryelerBolumu b(Isletme(QStringLiteral("D1")));
    b.resize(1000, 800);
    b.show();
    // The section shows what the shared selection says: a selected courier brings his page, and an
    // empty selection brings the list.
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, QStringLiteral("5561"), QStringLiteral("ana")});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<KuryeDetaySayfasi *>(b.icerik()), 60000);
    auto *s = qobject_cast<KuryeDetaySayfasi *>(b.icerik());
    QTRY_VERIFY_WITH_TIMEOUT(bul<QPushButton>(s, QStringLiteral("haritaDugmesi")), 60000);
    tikla(s, QStringLiteral("haritaDugmesi"));
    // The map button replaces the detail page by the list, so the page pointer above must not be
    // used after the click.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<KuryelerSayfasi *>(b.icerik()), 60000);
    auto *k = qobject_cast<KuryelerSayfasi *>(b.icerik());
    // The list opens with its map unfolded and focused on him, and the selection is cleared.
    QCOMPARE(k->odak(), std::optional(QStringLiteral("5561")));
    QVERIFY(k->haritaAcik());
    QVERIFY(!kuryeler::seciliKurye().deger());
  }

  void cikar() {
    // The page is made directly and would work without a selection. It is set so that the test can
    // see the dismissal clear it.
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, QStringLiteral("5564"), QStringLiteral("ana")});
    auto s = sayfa(QStringLiteral("5564"));
    QTRY_VERIFY_WITH_TIMEOUT(s->kurye() && bul<QPushButton>(s.get(), QStringLiteral("cikarDugmesi")), 60000);
    // The spaces around the reason must not reach the record; the written text is checked below
    // without them.
    s->gerekceAlani()->setPlainText(QStringLiteral("  geç kaldı  "));
    const auto onay = onayla();
    tikla(s.get(), QStringLiteral("cikarDugmesi"));
    QTRY_VERIFY_WITH_TIMEOUT(!kuryeler::seciliKurye().deger(), 60000);
    // The weekly panel reads its days too; the dismissal asks for the temporary work's range.
    const qint64 bas =
        QDateTime::fromString(QStringLiteral("2024-03-01T00:00:00+03:00"), Qt::ISODate).toMSecsSinceEpoch();
    const qint64 bit =
        QDateTime::fromString(QStringLiteral("2024-03-04T12:00:00+03:00"), Qt::ISODate).toMSecsSinceEpoch();
    int aralik = 0;
    // Other panels use the same call for their own days, so the calls are filtered by both limits,
    // and exactly one must match.
    for (const Json &c : ortam_.cagrilar(QStringLiteral("hakedis_araligi")))
      if (c["govde"]["bas"] == Json(bas) && c["govde"]["bit_ms"] == Json(bit)) ++aralik;
    QCOMPARE(aralik, 1);
    QTRY_VERIFY_WITH_TIMEOUT(ortam_.arka().agac(QStringLiteral("firmalar/D1/kuryeler/5564")).is_null(),
                             60000);
    // Two steps: the force flags first, then the record goes.
    Json cikarma;
    // Other writes may go through the same call, so the dismissal is found by its content.
    for (const Json &c : ortam_.cagrilar(QStringLiteral("web_yaz")))
      if (json::yaz(c["govde"]).contains("isten_cikarma")) cikarma = c["govde"]["adimlar"];
    QVERIFY(cikarma.is_array());
    // The flags and the removal have to be two steps in this order, for once the record is gone
    // there is nothing left to put a flag on.
    QCOMPARE(cikarma.size(), size_t(2));
    const QByteArray yazilan = json::yaz(cikarma);
    QVERIFY2(yazilan.contains("\"gerekce\":\"geç kaldı\""), yazilan.constData());
    // The 350 comes from the hakedis_araligi answer, so the earnings asked for over the range end
    // up in the dismissal's record.
    QVERIFY(yazilan.contains("\"kazanc\":350"));
    QVERIFY(yazilan.contains("zorlaCikar"));
  }

  // A failed first read shows its failure with "Yeniden dene", never
  // "Yükleniyor…" nor "not found"; pressed once the backend answers again, it
  // brings what was read: the page's courier, the former courier's answer,
  // the score's lateness lines.
  void ilkOkumaHatasi_data() {
    // The columns are the read to break, the text by which its requests are recognised, and the
    // name of the widget that has to show the failure.
    QTest::addColumn<QString>("okuma");
    QTest::addColumn<QString>("icerir");
    QTest::addColumn<QString>("durum");
    // The closing quote belongs to the filter: it matches the path of the whole list but not
    // longer paths below it, such as that of one courier.
    QTest::newRow("kuryeler") << "sayfa"
                              << "firmalar/D1/kuryeler\""
                              << "yukleniyor";
    QTest::newRow("eski kuryeler") << "eski"
                                   << "eski_kuryeler"
                                   << "bulunamadi";
    QTest::newRow("puan") << "puan"
                          << "kurye_performanslari"
                          << "puanOkumasi";
  }
  void ilkOkumaHatasi() {
    QFETCH(QString, okuma);
    QFETCH(QString, icerir);
    QFETCH(QString, durum);
    // With 1000 failures, repeated attempts cannot succeed on their own before sifirla() ends the
    // fault.
    ortam_.arka().aksaklik(Json{{"durum", 502},
                                {"govde", "<html>bad gateway</html>"},
                                {"adet", 1000},
                                {"icerir", icerir.toStdString()}});
    std::unique_ptr<QWidget> w;
    // Tells whether the read has brought its data, in a way that fits each row, so the steps below
    // can be common to the three.
    std::function<bool()> okundu;
    if (okuma == QLatin1String("puan")) {
      auto *p = new kurye_detay::KuryePuani(QStringLiteral("D1"), QStringLiteral("5561"), 50);
      okundu = [p] { return !p->findChildren<QLabel *>(QStringLiteral("gecikmeSatiri")).isEmpty(); };
      w.reset(p);
      w->show();
    } else {
      auto s = sayfa(okuma == QLatin1String("eski") ? QStringLiteral("5599") : QStringLiteral("5561"));
      // Moving the unique_ptr below does not move the page, so the pointer held by the lambdas
      // stays good.
      KuryeDetaySayfasi *k = s.get();
      if (okuma == QLatin1String("eski"))
        okundu = [k] {
          // For the unknown courier "not found" is the right result, but only once the former
          // couriers have really been read.
          auto *d = k->findChild<OkumaDurumu *>(QStringLiteral("bulunamadi"));
          return d && d->metin() == QStringLiteral("Bu kurye bulunamadı.");
        };
      else
        okundu = [k] { return k->kurye().has_value(); };
      w = std::move(s);
    }
    // Looked up at each use, because the page may replace the widget while it draws.
    auto bilgi = [&] { return w->findChild<OkumaDurumu *>(durum); };
    QTRY_VERIFY_WITH_TIMEOUT(bilgi() && bilgi()->durum() == OkumaDurumu::Durum::Hata, 60000);
    QVERIFY(!bilgi()->metin().isEmpty());
    QVERIFY(bilgi()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(bilgi()->metin() != QStringLiteral("Bu kurye bulunamadı."));
    QVERIFY(!bilgi()->yenidenDugmesi()->isHidden());
    // The data must be missing at this point; otherwise the retry would prove nothing.
    QVERIFY(!okundu());
    ortam_.sifirla();
    bilgi()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(okundu(), 60000);
  }

  void puanTekOkuma() {
    qint64 saat = 1'800'000'000'000;
    // The clock reads the local variable, so the test can move time forward by adding to it.
    Paketler::saatAyarla([&saat] { return saat; });
    kurye_detay::KuryePuani a(QStringLiteral("D1"), QStringLiteral("5561"), 50);
    // Ten seconds later and for another courier the same read still serves, since the answer
    // covers the firm as a whole.
    saat += 10000;
    kurye_detay::KuryePuani b(QStringLiteral("D1"), QStringLiteral("5562"), 65);
    QTRY_VERIFY_WITH_TIMEOUT(a.yuklendi() && b.yuklendi(), 60000);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_performanslari")).size(), size_t(1));
    // The value 87 that was read replaces the 50 given at first. The answer has no entry for 5562,
    // so b keeps its 65.
    QCOMPARE(a.gosterilenPuan(), std::optional(87.0));
    QCOMPARE(b.gosterilenPuan(), std::optional(65.0));
    QCOMPARE(a.findChildren<QLabel *>(QStringLiteral("gecikmeSatiri")).first()->text(),
             QStringLiteral("Son 90 gün mesaiye geç kalma: 2 kez, 14 dk"));
    // Now 130 s have passed since the first panel, the shared answer is too old, and a second read
    // has to follow.
    saat += 120000;
    kurye_detay::KuryePuani c(QStringLiteral("D1"), QStringLiteral("5561"), std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(c.yuklendi(), 60000);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_performanslari")).size(), size_t(2));
  }

  void esnafIseAlim() {
    KuryelerBolumu b(Isletme(QStringLiteral("D1"), QStringLiteral("Detay Lokanta")));
    b.resize(1000, 800);
    b.show();
    // The request comes from the tree of the scenario, so both the panel and its single entry are
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(
        b.findChild<KatilimTalepleri *>() && b.findChild<KatilimTalepleri *>()->talepler().size() == 1,
        60000);
    auto *kt = b.findChild<KatilimTalepleri *>();
    QTRY_VERIFY_WITH_TIMEOUT(kt->isVisible() && kt->findChild<QWidget *>(QStringLiteral("talepSatiri")),
                             60000);
    QCOMPARE(kt->findChild<QLabel *>(QStringLiteral("talepBilgisi"))->text(),
             QStringLiteral("0532 000 00 65 · Garson olarak (kabul edilince Çalışanlar'a bu türle eklenir)"));
    // Choosing "esnaf" in the profile accepts the request and sets the kind of employment in one
    // go.
    const auto dialog = diyalogda(QStringLiteral("basvuruProfili"), [](QDialog *d) {
      d->findChildren<QPushButton *>(QStringLiteral("esnaf")).first()->click();
    });
    QWidget *satir = kt->findChild<QWidget *>(QStringLiteral("talepSatiri"));
    QTest::mouseClick(satir, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->yapildi(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<KuryeDetaySayfasi *>(b.icerik()), 60000);
    auto *s = qobject_cast<KuryeDetaySayfasi *>(b.icerik());
    QTRY_VERIFY_WITH_TIMEOUT(s->findChild<KuryeIstihdam *>(), 60000);
    // After such a hire the employment panel is already unfolded, so the manager can go on there.
    QVERIFY(s->findChild<KuryeIstihdam *>()->panelAcik());
    const Json ayar = ortam_.cagrilar(QStringLiteral("kurye_istihdam_ayarla"));
    QCOMPARE(ayar.size(), size_t(1));
    // The call is checked whole: the kind is stored for the tel of the request, which is now the
    // courier's.
    QCOMPARE(ayar[0]["govde"], (Json{{"sahip", "D1"}, {"tel", "5565"}, {"tur", "esnaf"}}));
    QCOMPARE(kuryeler::seciliKurye().deger(),
             std::optional(SeciliKurye{false, QStringLiteral("5565"), QStringLiteral("ana")}));
    // A later visit finds the panel closed.
    kuryeler::seciliKurye().ayarla(std::nullopt);
    // The list has to be back before he is selected again, so that the second visit makes a new
    // page.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<KuryelerSayfasi *>(b.icerik()), 60000);
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, QStringLiteral("5565"), QStringLiteral("ana")});
    QTRY_VERIFY_WITH_TIMEOUT(
        qobject_cast<KuryeDetaySayfasi *>(b.icerik()) && b.icerik()->findChild<KuryeIstihdam *>(), 60000);
    QVERIFY(!b.icerik()->findChild<KuryeIstihdam *>()->panelAcik());
  }

  // ---- the open payments ----

  void tahsilatListesi() {
    kurye_detay::TahsilatListesi a(QStringLiteral("D1"), QStringLiteral("5561"));
    kurye_detay::TahsilatListesi b(QStringLiteral("D1"), QStringLiteral("5562"));
    a.resize(700, 600);
    a.show();
    // The answer may already be in, so the loading text is checked only while there are no items.
    if (!a.kalemler())
      QCOMPARE(bul<OkumaDurumu>(&a, QStringLiteral("tahsilatBilgisi"))->metin(),
               QStringLiteral("Yükleniyor…"));
    QTRY_VERIFY_WITH_TIMEOUT(a.kalemler() && b.kalemler(), 60000);
    // Only this courier's items that still need collecting, newest delivery first.
    auto anahtarlar = [](const kurye_detay::TahsilatListesi &l) {
      QStringList k;
      for (const kuryeler_arka::tahsilat_kalemleri::Kalem &j : *l.kalemler()) k << j.anahtar;
      return k;
    };
    // Delivered 60, 120 and 180 s ago, in that order. Online-paid p5 and already received p6 are
    // left out, while p3, recorded as not received, still needs collecting. p4 belongs to the
    // other courier.
    QCOMPARE(anahtarlar(a), (QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
    QCOMPARE(anahtarlar(b), QStringList{QStringLiteral("p4")});
    QList<QFrame *> s = tahsilatSatirlari(&a);
    QCOMPARE(s.size(), 3);
    QCOMPARE(satirYazisi(s[0], "ilkSatir"),
             QStringLiteral("1042 · ") + para::metin(250) + QStringLiteral(" · nakit"));
    // An empty bill number is replaced by "Adisyonsuz", so the row does not begin with a bare
    // separator.
    QCOMPARE(satirYazisi(s[1], "ilkSatir"),
             QStringLiteral("Adisyonsuz · ") + para::metin(80) + QStringLiteral(" · kapıda kart"));
    QCOMPARE(satirYazisi(s[0], "durumSatiri"), QStringLiteral("Ödeme bekleniyor"));
    QCOMPARE(satirYazisi(s[2], "durumSatiri"), QStringLiteral("Ödeme alınmadı"));
    QVERIFY(!bul<QPushButton>(&a, QStringLiteral("kayitDugmesi"))->isEnabled());
    // "Not received" on an item saved so is no change.
    satirdaTikla(&a, 2, "alinmadi");
    QVERIFY(!bul<QPushButton>(&a, QStringLiteral("kayitDugmesi"))->isEnabled());
    // Received then not received: one change, to not received.
    satirdaTikla(&a, 0, "alindi");
    // The rows are fetched again after the click. A payment marked as received has no state line,
    // which satirYazisi() reports as an empty text.
    QVERIFY(satirYazisi(tahsilatSatirlari(&a)[0], "durumSatiri").isEmpty());
    satirdaTikla(&a, 0, "alinmadi");
    QCOMPARE(satirYazisi(tahsilatSatirlari(&a)[0], "durumSatiri"), QStringLiteral("Ödeme alınmadı"));
    const QList<TahsilatKarari> d = kurye_detay::degisenler(*a.kalemler(), a.secimler());
    QCOMPARE(d.size(), 1);
    QCOMPARE(d[0].durum, QStringLiteral("alinmadi"));
    QVERIFY(bul<QPushButton>(&a, QStringLiteral("kayitDugmesi"))->isEnabled());

    // A new list (another delivery) keeps the marks.
    QVERIFY(ortam_.kanallarKatildi());
    // The channels must have joined before the write, or the list would miss the change it is
    // supposed to follow.
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    bekle(Agac::yaz(Json{{"firmalar/D1/paketGecmisi/p7",
                          {{"durum", "teslimEdildi"},
                           {"kuryeTel", "5561"},
                           {"adisyonNo", "1050"},
                           {"genelToplam", 30},
                           {"odemeTuru", "nakit"},
                           {"adres", "Acıbadem"},
                           {"alinmaZamani", simdi - 60000},
                           {"teslimZamani", simdi}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(a.kalemler()->size(), 4, 60000);
    QCOMPARE(anahtarlar(a).first(), QStringLiteral("p7"));
    // Marks are kept by the key of the delivery and not by row. p1 has moved from row 0 to row 1
    // and its mark went with it.
    QCOMPARE(a.secimler().value(QStringLiteral("p1")), QStringLiteral("alinmadi"));
    QCOMPARE(satirYazisi(tahsilatSatirlari(&a)[1], "durumSatiri"), QStringLiteral("Ödeme alınmadı"));
    satirdaTikla(&a, 0, "alindi");  // p7
    satirdaTikla(&a, 2, "alindi");  // p2

    // A refused write: the message, and the marks stay for another try.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "web_yaz"}, {"adet", 1}, {"hata", {{"message", "permission denied"}}}});
    tikla(&a, QStringLiteral("kayitDugmesi"));
    // The backend refuses one write only ("adet" 1), so the second press of the same button goes
    // through.
    QTRY_COMPARE_WITH_TIMEOUT(
        a.mesaj(), QStringLiteral("Kaydedilemedi. Yetkinizi ve bağlantınızı kontrol edin."), 60000);
    QVERIFY(!a.mesgul());
    // The three are p1, p2 and p7; p3 was marked with the state it already had.
    QCOMPARE(kurye_detay::degisenler(*a.kalemler(), a.secimler()).size(), 3);
    QCOMPARE(bul<QLabel>(&a, QStringLiteral("tahsilatMesaji"))->text(), a.mesaj());
    // The refused write must leave nothing behind in the tree.
    QVERIFY(ortam_.arka().agac(QStringLiteral("firmalar/D1/tahsilatKayitlari/p7")).is_null());

    // Again: saved, and the marks are cleared.
    tikla(&a, QStringLiteral("kayitDugmesi"));
    QTRY_COMPARE_WITH_TIMEOUT(a.mesaj(), QStringLiteral("Kaydedildi."), 60000);
    // After saving, the marks are gone and the button is disabled, so a further press cannot send
    // the same decisions twice.
    QVERIFY(a.secimler().isEmpty());
    QVERIFY(!bul<QPushButton>(&a, QStringLiteral("kayitDugmesi"))->isEnabled());
  }

  // ---- the requests to a side courier's firm ----

  void araciArtirma_data() {
    QTest::addColumn<QString>("saat");
    QTest::addColumn<QString>("dakika");
    QTest::addColumn<int>("gonderilen");  // 0: nothing goes
    QTest::newRow("1 saat") << QStringLiteral("1") << QString() << 60;
    QTest::newRow("0 dakika") << QString() << QStringLiteral("0") << 0;
    QTest::newRow("1 saat eksi 30") << QStringLiteral("1") << QStringLiteral("-30") << 30;
    // 0 × 60 - 5 is below zero, and a total that is not positive is not sent, just as for letters
    // or empty fields.
    QTest::newRow("0 saat eksi 5") << QStringLiteral("0") << QStringLiteral("-5") << 0;
    QTest::newRow("2 saat 15") << QStringLiteral("2") << QStringLiteral("15") << 135;
    QTest::newRow("harfler") << QStringLiteral("bir") << QStringLiteral("x") << 0;
  }
  void araciArtirma() {
    QFETCH(QString, saat);
    QFETCH(QString, dakika);
    QFETCH(int, gonderilen);
    istekleriAyarla(ortam_, Json::array());
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_istegi_gonder"}, {"bos", true}});
    kurye_detay::AraciIstekleri w(QStringLiteral("D1"), QStringLiteral("5563"));
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(w.istekler(), 60000);
    // With no requests sent so far, the folded list has no heading at all.
    QVERIFY(!bul<QWidget>(&w, QStringLiteral("gonderilenler")));
    w.saatAlani()->setText(saat);
    w.dakikaAlani()->setText(dakika);
    tikla(&w, QStringLiteral("artirGonder"));
    if (gonderilen == 0) {
      QCOMPARE(w.mesaj(), QStringLiteral("Saat veya dakika girin."));
      QCOMPARE(bul<QLabel>(&w, QStringLiteral("istekMesaji"))->text(), w.mesaj());
      // Outstanding answers are waited for first, so a request that was on its way would be seen
      // by the check after it.
      QVERIFY(bekleYanitlar());
      QVERIFY(ortam_.cagrilar(QStringLiteral("firma_istegi_gonder")).empty());
      // A refused entry stays in the fields to be corrected; only a sent one clears them, as
      // checked further down.
      QCOMPARE(w.saatAlani()->text(), saat);
      QCOMPARE(w.dakikaAlani()->text(), dakika);
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.mesaj(), QStringLiteral("Mesai artırma isteği gönderildi."), 60000);
    const Json c = ortam_.cagrilar(QStringLiteral("firma_istegi_gonder"));
    QCOMPARE(c.size(), size_t(1));
    // Hours and minutes travel as one sum in minutes: 2 h 15 is sent as 135.
    QCOMPARE(c[0]["govde"],
             (Json{{"f", "D1"}, {"t", "5563"}, {"tur", "mesaiArtir"}, {"veri", {{"dakika", gonderilen}}}}));
    QVERIFY(w.saatAlani()->text().isEmpty());
    QVERIFY(w.dakikaAlani()->text().isEmpty());
    QVERIFY(!w.mesgul());
    // The sent list is read again.
    QTRY_COMPARE_WITH_TIMEOUT(ortam_.cagrilar(QStringLiteral("firma_istekleri_listesi")).size(), size_t(2),
                              60000);
  }
};

// The test class is defined in this .cpp, so its generated .moc is included after it.
QTEST_MAIN(KuryeDetayTesti)
#include "tst_kurye_detay.moc"

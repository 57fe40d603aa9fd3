// The summary page against the stand-in: a shelf shop lands in its register,
// "Özet" leaves it for the day summary, "🧾 Kasaya git ›" goes back; every
// other kind of business gets the pieces of its day.
#include <QLabel>
#include <QTest>

#include "kuryeler/kurye_ozeti.h"
#include "ortak/ekip/mudur_mesaileri.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_gosterge.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/kurye_firmasi_ozeti.h"
#include "ortak/kasa/vergi_takvimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "sayfalar/ozet.h"
#include "siparis/restoran_kasa.h"
#include "veri/paketler_islem.h"
#include "zemvar/agac.h"
#include "zemvar/kalici_durum.h"

using namespace destek;

// Drives the real widgets against a server set up once from a JSON fixture, shared by every test
// through ortam_. Each test, and each data row, runs between init and cleanup, so call counts and
// section settings start fresh. Most checks poll with a 20 second limit because replies arrive
// through the event loop. The tests cover the page chosen for each business profile, the figures
// of the courier summary, and the order boxes that depend on which sections are open.
class TstOzet : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // Several buttons may share an object name, so this returns the first one that would be visible
  // once w is shown. Null means no such button yet, which lets the callers poll it as a condition
  // before clicking.
  static KasaTusu *gorunenTus(QWidget *w, const QString &ad) {
    for (KasaTusu *t : w->findChildren<KasaTusu *>(ad))
      if (t->isVisibleTo(w)) return t;
    return nullptr;
  }
  // Other labels may also be named "baslik", so only a visible one whose direct parent is
  // "sayfaBasligi" counts as the page header. With no header the result is an empty string, which
  // equals the "" expected by the rows of turler_data.
  static QString baslik(QWidget *w) {
    for (auto *l : w->findChildren<QLabel *>(QStringLiteral("baslik")))
      if (l->isVisibleTo(w) && l->parentWidget()->objectName() == QLatin1String("sayfaBasligi"))
        return l->text();
    return {};
  }

 private Q_SLOTS:
  // In the tree, g1 is picked up at 12:00 on 7 March 2025 Istanbul time, g2 about 17 minutes
  // later, and "eski" on the evening of 5 March. The profile answers are keyed by the argument f;
  // Z1 has no entry of its own, so it gets the last one, a plain string instead of an object.
  // Changing a number here changes the figures expected in kuryeOzeti and siparisOzeti.
  void initTestCase() {
    ortam_.kur(j(R"({
      "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "agac": {"firmalar": {"N1": {
        "kuryeler": {"5551": {"adSoyad": "Ali", "durum": "dagitim"}, "5553": {"adSoyad": "Cem"}},
        "yanKuryeler": {"5552": {"adSoyad": "Veli"}},
        "paketGecmisi": {
          "g1": {"kuryeTel": "5551", "alinmaZamani": 1741338000000, "durum": "teslimEdildi", "gecTeslimMi": true},
          "g2": {"kuryeTel": "5552", "alinmaZamani": 1741339000000, "durum": "teslimEdildi"},
          "eski": {"kuryeTel": "5552", "alinmaZamani": 1741200000000, "durum": "iptalEdildi"}},
        "canliTeslimatlar": {"d1": {"yolaCikti": true}, "d2": {"yolaCikti": false}}}}},
      "rpc": {
        "isletme_profilim": [
          {"arguman": {"f": "M1"}, "cevap": {"profil": "market"}},
          {"arguman": {"f": "E1"}, "cevap": {"profil": "eczane"}},
          {"arguman": {"f": "K1"}, "cevap": {"profil": "kurye_firma"}},
          {"arguman": {"f": "C1"}, "cevap": {"profil": "kafe", "kurye": false}},
          {"arguman": {"f": "N1"}, "cevap": {"profil": "nakliye"}},
          {"arguman": {"f": "L1"}, "cevap": {"profil": "kiralama"}},
          {"arguman": {"f": "B1"}, "cevap": {"profil": ""}},
          {"arguman": {"f": "Y1"}, "cevap": {"kurye": true}},
          {"arguman": {"f": "X1"}, "hata": {"message": "YETKI: yok"}},
          {"cevap": "liste degil"}],
        "kasa_urunleri": {"cevap": []},
        "siparis_ozeti": {"cevap": {"siparis": {"toplam": 12, "bekleyen": 1, "ciro": 1234.5, "kaynaklar": {"site": 3, "telefon": 2}},
                                    "masa": {"dolu": 0, "toplam": 8, "acikTutar": 10, "kapanan": 4, "ciro": 99.5}}},
        "acik_mudur_vardiyalari": {"cevap": []}
      }
    })"),
               QStringLiteral("kasa@t.test"));
  }
  // The section list is global state that siparisOzeti changes, so it is emptied before every test
  // and row.
  void init() {
    ortam_.hazirla();
    isletme_ekleri::bolumDurumu().ayarla({});
  }
  void cleanup() { ortam_.bitir(); }

  void rafDukkani() {
    OzetSayfasi s(Isletme(QStringLiteral("M1"), QStringLiteral("Market")));
    s.resize(1000, 700);
    s.show();
    // No event loop has run since show(), so the profile reply cannot have been handled and the
    // page must still show its own reading state. Only direct children are searched, since nested
    // widgets may carry an OkumaDurumu of their own.
    QVERIFY(s.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly));
    QTRY_VERIFY_WITH_TIMEOUT(s.findChild<KasaEkrani *>(), 20000);
    QCOMPARE(ortam_.cagrilar("isletme_profilim")[0]["govde"]["f"], Json("M1"));
    QTRY_VERIFY_WITH_TIMEOUT(gorunenTus(&s, QStringLiteral("ozetTusu")), 20000);
    gorunenTus(&s, QStringLiteral("ozetTusu"))->click();
    // findChild also finds hidden widgets, so this passes only when the register has left the
    // page's object tree, not when it is merely hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!s.findChild<KasaEkrani *>(), 20000);
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("gununOzeti")));
    QTRY_COMPARE(baslik(&s),
                 QStringLiteral("Günün özeti"));  // placed widgets show on the next pass of the loop
    QVERIFY(s.findChild<IsletmeGostergesi *>());
    QVERIFY(s.findChild<AcikVardiyalar *>(QStringLiteral("vardiyaM1")));
    QTRY_VERIFY_WITH_TIMEOUT(gorunenTus(&s, QStringLiteral("kasayaGit")), 20000);
    gorunenTus(&s, QStringLiteral("kasayaGit"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.findChild<KasaEkrani *>(), 20000);
    // Going to the summary and back must reuse the profile from the first read, so the count is
    // still one after the whole round trip.
    QCOMPARE(ortam_.cagrilar("isletme_profilim").size(), 1u);  // read once per page
  }

  // Profiles that are empty, absent, refused with an error or not an object at all expect the same
  // courier summary as the nakliye and kiralama rows.
  void turler_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("baslik");  // the page header; empty: none
    QTest::addColumn<QString>("parca");   // what the day shows
    QTest::newRow("eczane-kasa") << "E1"
                                 << ""
                                 << "kasa";
    QTest::newRow("kurye-firma") << "K1"
                                 << "Özet"
                                 << "kuryeFirmasi";
    QTest::newRow("diger-tur") << "C1"
                               << "Bugün"
                               << "gosterge";
    QTest::newRow("nakliye") << "N1"
                             << ""
                             << "kuryeOzeti";
    QTest::newRow("kiralama") << "L1"
                              << ""
                              << "kuryeOzeti";
    QTest::newRow("bos-tur") << "B1"
                             << ""
                             << "kuryeOzeti";
    QTest::newRow("tursuz") << "Y1"
                            << ""
                            << "kuryeOzeti";
    QTest::newRow("hata") << "X1"
                          << ""
                          << "kuryeOzeti";
    QTest::newRow("harita-degil") << "Z1"
                                  << ""
                                  << "kuryeOzeti";
  }
  void turler() {
    QFETCH(QString, kod);
    QFETCH(QString, baslik);
    QFETCH(QString, parca);
    OzetSayfasi s(Isletme(kod, kod));
    s.show();
    // Waits for the page's own reading state to go away, which marks the profile as settled; the
    // checks for absent widgets below would mean nothing before that.
    QTRY_VERIFY_WITH_TIMEOUT(!s.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly), 20000);
    // The class name is needed because the fetched column baslik hides the method of the same
    // name.
    QTRY_COMPARE(TstOzet::baslik(&s), baslik);  // placed widgets show on the next pass of the loop
    QCOMPARE(bool(s.findChild<KasaEkrani *>()), parca == QLatin1String("kasa"));
    QVERIFY(!s.findChild<RestoranKasa *>());
    QCOMPARE(bool(s.findChild<KuryeFirmasiOzeti *>()), parca == QLatin1String("kuryeFirmasi"));
    QCOMPARE(bool(s.findChild<IsletmeGostergesi *>()), parca == QLatin1String("gosterge"));
    // Every row except the register one must also carry the tax calendar and a shift list named
    // after the business, such as "vardiyaK1".
    if (parca != QLatin1String("kasa")) {
      QCOMPARE(bool(s.findChild<KuryeOzeti *>()), parca == QLatin1String("kuryeOzeti"));
      QVERIFY(s.findChild<VergiTakvimi *>());
      QVERIFY(s.findChild<AcikVardiyalar *>(QStringLiteral("vardiya") + kod));
    }
  }

  // The courier summary: "…" until each source delivers, then the day's
  // figures; a shift opened in the tree reaches "Mesaideki kurye"; "⇅" moves
  // the map block (the map itself stays) and a new page reads the choice.
  void kuryeOzeti() {
    // "Today" depends on the local time zone, so it is fixed before the summary is built; tzset
    // makes the C library take up the changed variable.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    // 2025-03-07 12:00 in Istanbul: g1 and g2 are today's, "eski" is not.
    const qint64 simdi = 1741338000000 + 3 * 3600000;
    // The clock is held at 15:00 Istanbul time, three hours after g1 was picked up, so the day's
    // figures do not depend on when the test runs.
    Paketler::saatAyarla([simdi] { return simdi; });
    bekle(KaliciDurum::baslat());
    // The choice is stored outside the widget, so a known starting value is written before the
    // summary is built and reads it.
    KaliciDurum::yaz(QStringLiteral("ozetHaritaUstte"), false);
    auto *k = new KuryeOzeti(Isletme(QStringLiteral("N1"), QStringLiteral("N1")));
    // Checked straight after construction, before the event loop can deliver any reply, so the
    // boxes must still hold their placeholder.
    QCOMPARE(k->kutuDegeri(QStringLiteral("Atılan toplam paket")), QStringLiteral("…"));
    QCOMPARE(k->kutuDegeri(QStringLiteral("Dağıtımdaki paket")), QStringLiteral("…"));
    QTRY_COMPARE_WITH_TIMEOUT(k->kutuDegeri(QStringLiteral("Atılan toplam paket")), QStringLiteral("2"),
                              20000);
    QCOMPARE(k->kutuDegeri(QStringLiteral("Geç giden paket")), QStringLiteral("1"));
    // A box is highlighted for a count above zero: one late package here. The cancelled box stays
    // plain at 0, because the only cancelled package, "eski", is from an earlier day.
    QVERIFY(k->kutuVurgulu(QStringLiteral("Geç giden paket")));
    QCOMPARE(k->kutuDegeri(QStringLiteral("İptal olan paket")), QStringLiteral("0"));
    QVERIFY(!k->kutuVurgulu(QStringLiteral("İptal olan paket")));
    // Three couriers are two under kuryeler plus one under yanKuryeler; only 5551 has the status
    // "dagitim", which gives the 1 below.
    QTRY_COMPARE_WITH_TIMEOUT(k->kutuDegeri(QStringLiteral("Toplam kayıtlı kurye")), QStringLiteral("3"),
                              20000);
    QCOMPARE(k->kutuDegeri(QStringLiteral("Dağıtımdaki kurye")), QStringLiteral("1"));
    // Of the two live deliveries only d1 has yolaCikti true, so one package is out. This figure is
    // polled separately because its source may arrive later than the others.
    QTRY_COMPARE_WITH_TIMEOUT(k->kutuDegeri(QStringLiteral("Dağıtımdaki paket")), QStringLiteral("1"), 20000);
    QCOMPARE(k->kutuDegeri(QStringLiteral("Mesaideki kurye")), QStringLiteral("0"));
    // The channel must be joined before the write below, so that the new shift reaches a summary
    // that is already listening.
    QVERIFY(ortam_.kanallarKatildi(1));
    // The shift has a start one hour before the fixed clock and no end, so courier 5553 counts as
    // on duty and the figure goes from 0 to 1.
    bekle(Agac::yaz({{"firmalar/N1/kuryeler/5553/mesaiGecmisi/m1", {{"baslangic", simdi - 3600000}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(k->kutuDegeri(QStringLiteral("Mesaideki kurye")), QStringLiteral("1"), 20000);
    QCOMPARE(k->kutuDegeri(QStringLiteral("Atılan toplam paket")), QStringLiteral("2"));
    // The map block moves; the same map stays.
    QPointer<QWidget> harita = k->haritaBlogu()->findChild<QWidget *>(QStringLiteral("FirmaHaritasi"));
    QVERIFY(!k->haritaUstte());
    QCOMPARE(k->findChild<QPushButton *>(QStringLiteral("ozetCevir"))->toolTip(),
             QStringLiteral("Haritayı üste al"));
    k->findChild<QPushButton *>(QStringLiteral("ozetCevir"))->click();
    QVERIFY(k->haritaUstte());
    QCOMPARE(k->findChild<QPushButton *>(QStringLiteral("ozetCevir"))->toolTip(),
             QStringLiteral("Özeti üste al"));
    QVERIFY(harita);
    QCOMPARE(harita->parentWidget(), k->haritaBlogu());
    // The first summary is deleted before the store is read, so the new one can only learn the
    // choice from what was saved.
    delete k;
    QVERIFY(KaliciDurum::oku(QStringLiteral("ozetHaritaUstte")));
    KuryeOzeti yeniden(Isletme(QStringLiteral("N1"), QStringLiteral("N1")));
    QVERIFY(yeniden.haritaUstte());
    KaliciDurum::yaz(QStringLiteral("ozetHaritaUstte"), false);
    // The clock and the stored choice are put back because both outlive this test.
    Paketler::saatAyarla({});
    QVERIFY(bekleYanitlar());
  }

  // The order boxes follow the sections; nothing is read while both are off.
  void siparisOzeti_data() {
    QTest::addColumn<QStringList>("acik");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QStringList>("kutular");
    QTest::newRow("ikisi") << QStringList{"siparisler", "masa"} << "Siparişler ve masalar"
                           << QStringList{"Bugünkü sipariş=12|3 site · 2 telefon",
                                          "Onay bekleyen sipariş=1",
                                          "Tahmini süre=- dk|hazırlık ~- dk · mutfakta 0 paket",
                                          "Dolu masa=0 / 8",
                                          "Bugün kapanan masa hesabı=4|masa cirosu 100 TL",
                                          "Bugünkü sipariş tutarı=1235 TL|havuza ve masaya giden siparişler"};
    QTest::newRow("yalnız masa") << QStringList{"masa"} << "Masalar"
                                 << QStringList{"Dolu masa=0 / 8",
                                                "Bugün kapanan masa hesabı=4|masa cirosu 100 TL"};
    QTest::newRow("hiçbiri") << QStringList{} << "" << QStringList{};
  }
  void siparisOzeti() {
    QFETCH(QStringList, acik);
    QFETCH(QString, baslik);
    QFETCH(QStringList, kutular);
    QList<BolumBilgisi> l;
    for (const QString &a : acik) {
      BolumBilgisi b;
      b.bolum = a;
      b.acik = true;
      l << b;
    }
    // The sections are set before the widget is built, so its first read already depends on them:
    // one call with any section open, none otherwise.
    isletme_ekleri::bolumDurumu().ayarla(l);
    kurye_ozeti::detail::SiparisOzeti s(QStringLiteral("N1"));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("siparis_ozeti")).size(), acik.isEmpty() ? 0u : 1u);
    QCOMPARE(s.baslik(), baslik);
    QStringList gorulen;
    // The boxes are counted first, since they may appear after the reply; reading their texts
    // earlier could miss some.
    QTRY_COMPARE_WITH_TIMEOUT(s.findChildren<QFrame *>(QStringLiteral("ozetKutusu")).size(), kutular.size(),
                              20000);
    for (auto *k : s.findChildren<QFrame *>(QStringLiteral("ozetKutusu"))) {
      QString t =
          k->property("etiket").toString() + u'=' + k->findChild<QLabel *>(QStringLiteral("deger"))->text();
      if (auto *a = k->findChild<QLabel *>(QStringLiteral("alt"))) t += u'|' + a->text();
      gorulen << t;
    }
    // Comparing the lists also fixes the order of the boxes, not just their contents.
    QCOMPARE(gorulen, kutular);
    if (!acik.isEmpty()) {
      // A tick reads again; turning both sections off stops the reads.
      s._tik();
      QVERIFY(bekleYanitlar());
      // One read from construction plus one from the tick makes two. After the sections are
      // emptied, another tick must leave the count at two.
      QCOMPARE(ortam_.cagrilar(QStringLiteral("siparis_ozeti")).size(), 2u);
      isletme_ekleri::bolumDurumu().ayarla({});
      s._tik();
      QVERIFY(bekleYanitlar());
      QCOMPARE(ortam_.cagrilar(QStringLiteral("siparis_ozeti")).size(), 2u);
      QVERIFY(s.isHidden());
    }
  }
};

QTEST_MAIN(TstOzet)
#include "tst_ozet.moc"

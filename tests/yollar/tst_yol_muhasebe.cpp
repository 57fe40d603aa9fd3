// The accounting road of "Demo Restoran": an expense typed in the expenses
// tab stays after the page is opened again; another period gives other
// figures; the day-end tab gives each day's own report. Signed in to the demo
// over real sockets, with no answer of 400 or above on the way.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "muhasebe/gun_sonu.h"
#include "muhasebe/kisi_faturalari.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/muhasebe_personel.h"
#include "muhasebe/muhasebe_sayfasi.h"
#include "muhasebe/muhasebe_sekmeleri.h"
#include "yol_ortami.h"

namespace {
const QString kNot = QStringLiteral("Deterjan ve çöp poşeti");

// The expenses of a summary with a text (category, firm, number or note)
// that contains `metin`.
int icerenSayisi(const QList<muhasebe_arka::OzetGideri> &giderler, const QString &metin) {
  int n = 0;
  for (const muhasebe_arka::OzetGideri &g : giderler) {
    bool var = false;
    for (const std::optional<QString> &m : {g.kategori, g.cari, g.belgeNo, g.notu})
      var = var || (m && m->contains(metin));
    if (var) ++n;
  }
  return n;
}

}  // namespace

class TstYolMuhasebe : public YolTesti {
  Q_OBJECT

 public:
  TstYolMuhasebe() : YolTesti(1600) {}

 private:
  // Opens page `s` afresh and waits until it stands.
  void sayfaAc(Sayfa s) {
    Panel *p = panelBul();
    QVERIFY(p);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    panel::panelSayfasi().ayarla(s);
    QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar, kBekle);
  }

  MuhasebeSayfasi *muhasebe() const {
    Panel *p = panelBul();
    return p ? bulunan<MuhasebeSayfasi>(p->sayfaGovdesi()) : nullptr;
  }

  // The accounting page opened again (through another page), its summary read.
  MuhasebeSayfasi *muhasebeyiYenidenAc() {
    sayfaAc(Sayfa::ozet);
    sayfaAc(Sayfa::muhasebe);
    MuhasebeSayfasi *m = nullptr;
    if (!QTest::qWaitFor([&] { return (m = muhasebe()) && m->ozet().has_value(); }, kBekle)) return nullptr;
    return m;
  }

  template <typename T>
  T *sekmeAc(MuhasebeSayfasi *m, const char *anahtar) {
    QPushButton *b = m->sekmeDugmesi(QLatin1String(anahtar));
    if (!b) return nullptr;
    b->click();
    T *t = nullptr;
    QTest::qWaitFor([&] { return (t = m->findChild<T *>()) && t->isVisible(); }, kBekle);
    return t;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void giderKalirDonemVeGunSonuDegisir() {
    girisYap();
    ortam.arka().istekleriTemizle();
    MuhasebeSayfasi *m = muhasebeyiYenidenAc();
    QVERIFY(m);
    const QDate bugun = muhasebe::simdi().date();
    QCOMPARE(m->ilk(), muhasebe::gun(QDate(bugun.year(), bugun.month(), 1)));
    const double buAyGider = muhasebe::nd(m->ozet()->giderToplam);

    // An expense of today, typed as a person types it.
    auto *gider = sekmeAc<muhasebe::Gider>(m, "gider");
    QVERIFY(gider);
    QLineEdit *kategori = gider->alan(QStringLiteral("kategori"));
    QLineEdit *tutar = gider->alan(QStringLiteral("tutar"));
    QLineEdit *notu = gider->alan(QStringLiteral("not"));
    QVERIFY(kategori && tutar && notu);
    kategori->clear();
    yaz(kategori, QStringLiteral("Temizlik"));
    yaz(tutar, QStringLiteral("1234,50"));
    yaz(notu, kNot);
    const int sayac = m->sayac();
    gider->ekleDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(m->sayac() > sayac && m->ozet() && icerenSayisi(m->ozet()->giderler, kNot) == 1,
                             kBekle);

    // Opened again, the expense is in the list and in the period's total.
    m = muhasebeyiYenidenAc();
    QVERIFY(m);
    QCOMPARE(muhasebe::nd(m->ozet()->giderToplam), buAyGider + 1234.5);
    gider = sekmeAc<muhasebe::Gider>(m, "gider");
    QVERIFY(gider);
    QTRY_VERIFY_WITH_TIMEOUT(gider->satirMetinleri().filter(kNot).size() == 1, kBekle);
    QVERIFY(gider->satirMetinleri().filter(kNot).first().contains(QStringLiteral("Temizlik")));

    // Last month: its own figures, without today's expense.
    const double buAyGelir = muhasebe::nd(m->ozet()->gelirToplam);
    QPushButton *gecen = m->donemDugmesi(QStringLiteral("gecen-ay"));
    QVERIFY(gecen);
    gecen->click();
    const QString gecenIlk = muhasebe::gun(QDate(bugun.year(), bugun.month(), 1).addMonths(-1));
    QTRY_VERIFY_WITH_TIMEOUT(m->ozet() && m->ilk() == gecenIlk, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT((gider = m->findChild<muhasebe::Gider *>()) && gider->isVisible(), kBekle);
    QCOMPARE(icerenSayisi(m->ozet()->giderler, kNot), 0);
    QVERIFY(gider->satirMetinleri().filter(kNot).isEmpty());
    for (const muhasebe_arka::OzetGideri &g : m->ozet()->giderler)
      QVERIFY(g.tarih.value_or(QString()).startsWith(gecenIlk.left(7)));
    QVERIFY(muhasebe::nd(m->ozet()->gelirToplam) != buAyGelir);

    // The day-end of a closed day: that day's own report, and the day before
    // it another one.
    const Json gunler = BaslangicOrtami::demoSenaryosu()["kayitlar"]["gun_sonlari"]["satirlar"]["DEMO01"];
    QVERIFY(gunler.size() >= 2);
    QString kapanan;
    double kapananNet = 0;
    for (const Json &g : gunler) {
      const QString gun = tohumGunu(g["gun"]);
      if (gun < muhasebe::gun(bugun) && gun > kapanan) {
        kapanan = gun;
        kapananNet = json::gercek(g["net"]);
      }
    }
    QVERIFY(!kapanan.isEmpty());
    auto *gunSonu = sekmeAc<GunSonu>(m, "gunSonu");
    QVERIFY(gunSonu);
    gunSonu->kaydir(int(bugun.daysTo(QDate::fromString(kapanan, Qt::ISODate))));
    QTRY_VERIFY_WITH_TIMEOUT(gunSonu->rapor() && gunSonu->rapor()->gun.value_or(QString()) == kapanan,
                             kBekle);
    QCOMPARE(muhasebe::nd(gunSonu->rapor()->net), kapananNet);
    gunSonu->kaydir(-1);
    const QString onceki = muhasebe::gun(QDate::fromString(kapanan, Qt::ISODate).addDays(-1));
    QTRY_VERIFY_WITH_TIMEOUT(gunSonu->rapor() && gunSonu->rapor()->gun.value_or(QString()) == onceki, kBekle);
    QVERIFY(muhasebe::nd(gunSonu->rapor()->net) != kapananNet);

    QVERIFY(bekleYanitlar(kBekle));
    const QStringList hatalar = hataliCevaplar();
    for (const QString &h : hatalar) qWarning("%s", qPrintable(h));
    QVERIFY(hatalar.isEmpty());
  }

  // In the staff tab a person's invoices opened from the row stay open when
  // the page reads its summary again (as after a write): the tab is the
  // same, the panel too, with the person's invoices.
  void faturaPaneliOzetOkununcaKalir() {
    if (!panelBul()) girisYap();
    ortam.arka().istekleriTemizle();
    MuhasebeSayfasi *m = muhasebeyiYenidenAc();
    QVERIFY(m);
    auto *p = sekmeAc<muhasebe::Personel>(m, "personel");
    QVERIFY(p);
    QString anahtar;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const QString &a : p->satirAnahtarlari())
            if (p->satirDugmeMetni(a, QStringLiteral("faturalar"))) {
              anahtar = a;
              return true;
            }
          return false;
        }(),
        kBekle);
    // The row's "Faturalar" pressed where it is painted.
    QWidget *tablo = p->satirTablosu(anahtar);
    QVERIFY(tablo);
    QTest::mouseClick(tablo, Qt::LeftButton, {},
                      p->satirDugmeAlani(anahtar, QStringLiteral("faturalar")).center());
    QCOMPARE(p->acikFatura(), std::optional<QString>(anahtar));
    KisiFaturalari *f = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((f = gorunen<KisiFaturalari>(p, {})) && f->liste(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    const qsizetype okumalar = cagrilar(QStringLiteral("muhasebe_ozeti")).size();
    bekle(m->oku());
    QVERIFY(cagrilar(QStringLiteral("muhasebe_ozeti")).size() > okumalar);
    QVERIFY(m->ozet().has_value());
    QCOMPARE(m->findChild<muhasebe::Personel *>(), p);
    QVERIFY(p->isVisible());
    QCOMPARE(p->acikFatura(), std::optional<QString>(anahtar));
    QVERIFY(gorunen<KisiFaturalari>(p, {}));
    QCOMPARE(gorunen<KisiFaturalari>(p, {}), f);
    QVERIFY(f->liste().has_value());
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }
};

QTEST_MAIN(TstYolMuhasebe)
#include "tst_yol_muhasebe.moc"

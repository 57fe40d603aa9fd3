// The payroll road of "Demo Restoran": Muhasebe › "Hakediş ödemeleri", a
// person's payment of the running period approved through its row stays
// approved when the page is opened again, and the period before is not
// touched; its earnings are that period's. Over real sockets, with no answer
// of 400 or above on the way.
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "diyalog.h"
#include "muhasebe/muhasebe_bordro.h"
#include "muhasebe/muhasebe_sayfasi.h"
#include "yol_ortami.h"

using muhasebe::DonemTablosu;

class TstYolHakedis : public YolTesti {
  Q_OBJECT

 public:
  TstYolHakedis() : YolTesti(1600) {}

 private:
  // The accounting page opened afresh (through another page) on its payroll
  // tab; the insured people's table once its rows are read.
  DonemTablosu *tabloAc() {
    if (!sayfaAc(Sayfa::ozet) || !sayfaAc(Sayfa::muhasebe)) return nullptr;
    Panel *p = panelBul();
    MuhasebeSayfasi *m = nullptr;
    if (!QTest::qWaitFor([&] { return (m = bulunan<MuhasebeSayfasi>(p->sayfaGovdesi())) && m->ozet(); },
                         kBekle))
      return nullptr;
    QPushButton *b = m->sekmeDugmesi(QStringLiteral("odemeler"));
    if (!b) return nullptr;
    b->click();
    DonemTablosu *t = nullptr;
    QTest::qWaitFor(
        [&] {
          t = m->findChild<DonemTablosu *>(QStringLiteral("DonemTablosu_sigortali"));
          return t && t->isVisible() && t->satirlar().has_value();
        },
        kBekle);
    return t;
  }

  // The place of the person's row in the table, or -1.
  static int sira(const DonemTablosu &t, const QString &ad) {
    const QList<muhasebe_arka::DonemKisisi> &l = *t.satirlar();
    for (int i = 0; i < l.size(); ++i)
      if (l[i].ad == ad) return i;
    return -1;
  }

  static bool onayli(const DonemTablosu &t, int i) {
    return t.satirMetni(i).join(u' ').contains(QStringLiteral("Onaylandı"));
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    if (!kok_ || !panelBul()) girisYap();
    ortam.arka().istekleriTemizle();
  }

  void odemeOnayiKalir() {
    DonemTablosu *t = tabloAc();
    QVERIFY(t);
    const QString kisi = QStringLiteral("Ayşe Kaya");
    int i = sira(*t, kisi);
    QVERIFY(i >= 0);
    QVERIFY(!onayli(*t, i));
    const double hakedis = (*t->satirlar())[i].hakedis;
    QPushButton *onay = t->satirDugmesi(i, QStringLiteral("onayla"));
    QVERIFY(onay && onay->isEnabled());
    const auto evet = onayla();
    onay->click();
    QTRY_VERIFY_WITH_TIMEOUT(evet->yapildi(), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(onayli(*t, sira(*t, kisi)), kBekle);

    t = tabloAc();
    QVERIFY(t);
    i = sira(*t, kisi);
    QVERIFY(i >= 0);
    QVERIFY2(onayli(*t, i), qPrintable(t->satirMetni(i).join(u'|')));

    // The period before: not approved, its own earnings.
    QToolButton *onceki = t->findChild<QToolButton *>(QStringLiteral("onceki"));
    QVERIFY(onceki);
    const int ofset = t->ofset();
    const muhasebe::bordro::Aralik bu = t->aralik();
    onceki->click();
    QTRY_VERIFY_WITH_TIMEOUT(t->ofset() == ofset - 1 && t->satirlar().has_value(), kBekle);
    QVERIFY(t->aralik().second < bu.first);
    i = sira(*t, kisi);
    QVERIFY(i >= 0);
    // (the rows drawn before may still wait for their deletion: the read decides)
    QVERIFY(!(*t->satirlar())[i].belge.onay.has_value());
    const muhasebe::bordro::Aralik a = t->aralik();
    const double gun =
        QDate::fromString(a.first, Qt::ISODate).daysTo(QDate::fromString(a.second, Qt::ISODate)) + 1;
    // The pay is her staff record's monthly salary prorated by the days of
    // the period, rounded once to the kuruş.
    double maas = 0;
    for (const Json &c : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=calisanlar")))
      if (json::metin(json::uye(c, "adSoyad")) == kisi) maas = json::gercek(json::uye(c, "ucret"));
    QVERIFY(maas > 0);
    QCOMPARE((*t->satirlar())[i].hakedis, std::round(maas * gun / 30 * 100) / 100);
    QVERIFY(hakedis > 0);
    QVERIFY2(cevaplarTemiz("hakediş yolu"), "400 ya da üstü cevap");
  }
};

QTEST_MAIN(TstYolHakedis)
#include "tst_yol_hakedis.moc"

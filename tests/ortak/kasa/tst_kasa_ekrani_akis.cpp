// Rows that wrap: the layout itself by width, then the register's shift
// strip and queue chips on a wide and a narrow window against the stand-in.
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>

#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_vardiyasi.h"
#include "ortak/kasa/kuyruk_cipi.h"
#include "oturumlu_ortam.h"
#include "veri/cevrimdisi_kuyruk.h"

using namespace destek;

namespace {

Json kasaEkraniAkisSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "kasa_urunleri": {"cevap": [{"id": 1, "ad": "Süt 1 L", "fiyat": 20}]},
      "kasa_durumum": {"cevap": {"kasaNo": 2, "pinli": false, "oturum": {"kasaNo": 2, "kasiyer": "Ayşe Yılmaz",
        "acilis": 1773140400000, "acilisNakit": 1250, "ozet": {"nakit": 0, "toplam": 12500}}}}
    }
  })");
  return s;
}

// A box that asks for its size and gives way down to 20 wide.
class Kutu : public QWidget {
 public:
  Kutu(QSize boy, QWidget *ust) : QWidget(ust), boy_(boy) {}
  QSize sizeHint() const override { return boy_; }
  QSize minimumSizeHint() const override { return {20, boy_.height()}; }

 private:
  QSize boy_;
};

// The widgets a layout placed, in order.
QList<QWidget *> yerlesenler(QLayout *d) {
  QList<QWidget *> l;
  for (int i = 0; i < d->count(); ++i)
    if (QWidget *w = d->itemAt(i)->widget(); w && !w->isHidden()) l << w;
  return l;
}

}  // namespace

class TstKasaEkraniAkis : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(kasaEkraniAkisSenaryosu(), QStringLiteral("kasa@t.test")); }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    cevrimdisi_kuyruk::kuyrukDurumu().ayarla({});
    ortam_.bitir();
  }

  // Three items of 100 x 30 (one of 100 x 50), 8 apart in a line and 4
  // between lines, the third possibly hidden.
  void duzen_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("gizli");
    QTest::addColumn<int>("satir");
    QTest::addColumn<int>("yukseklik");
    QTest::addColumn<QList<QPoint>>("yerler");
    QTest::newRow("all on one line") << 316 << false << 1 << 50
                                     << QList<QPoint>{{0, 0}, {108, 10}, {216, 10}};
    QTest::newRow("one short") << 315 << false << 2 << 84 << QList<QPoint>{{0, 0}, {108, 10}, {0, 54}};
    QTest::newRow("two lines at the edge")
        << 208 << false << 2 << 84 << QList<QPoint>{{0, 0}, {108, 10}, {0, 54}};
    QTest::newRow("one a line") << 207 << false << 3 << 118 << QList<QPoint>{{0, 0}, {0, 54}, {0, 88}};
    QTest::newRow("hidden takes no room") << 208 << true << 1 << 50 << QList<QPoint>{{0, 0}, {108, 10}};
    QTest::newRow("narrower than an item")
        << 60 << false << 3 << 118 << QList<QPoint>{{0, 0}, {0, 54}, {0, 88}};
  }
  void duzen() {
    QFETCH(int, genislik);
    QFETCH(bool, gizli);
    QFETCH(int, satir);
    QFETCH(int, yukseklik);
    QFETCH(QList<QPoint>, yerler);
    QWidget kap;
    auto *d = new KasaAkisDuzeni(&kap, 8, 4);
    QList<QWidget *> ogeler;
    for (int i = 0; i < 3; ++i) {
      ogeler << new Kutu(QSize(100, i == 0 ? 50 : 30), &kap);
      d->addWidget(ogeler.last());
    }
    if (gizli) ogeler[2]->hide();
    kap.resize(genislik, 200);
    kap.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kap));
    QCOMPARE(d->heightForWidth(genislik), yukseklik);
    d->setGeometry(QRect(0, 0, genislik, yukseklik));
    QCOMPARE(d->satirSayisi(), satir);
    const QList<QWidget *> yerlesen = yerlesenler(d);
    QCOMPARE(yerlesen.size(), yerler.size());
    for (int i = 0; i < yerler.size(); ++i) {
      QCOMPARE(yerlesen[i]->pos(), yerler[i]);
      QVERIFY(yerlesen[i]->geometry().right() < std::max(genislik, 20));
    }
  }

  // The register's shift strip and chip row on one line when wide, over
  // several lines when narrow; the panes side by side from 768 on.
  void kasaSatirlari_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("sarar");
    QTest::newRow("wide") << 1200 << false;
    QTest::newRow("narrow") << 420 << true;
  }
  void kasaSatirlari() {
    QFETCH(int, genislik);
    QFETCH(bool, sarar);
    KasaEkrani e(QStringLiteral("M1"), QStringLiteral("Demo Market"), [] {});
    e.resize(genislik, 900);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    cevrimdisi_kuyruk::KuyrukDurumuDegeri q;
    q.bekleyen.append(Json{{"id", "aaaa"}});
    q.hatali.append(Json{{"id", "bbbb"}});
    q.cevrimici = false;
    cevrimdisi_kuyruk::kuyrukDurumu().ayarla(q);
    QFrame *serit = nullptr;
    QVERIFY(bekleKosul([&] {
      serit = e.findChild<QFrame *>(QStringLiteral("vardiyaSeridi"));
      return serit && serit->isVisible();
    }));
    auto *cipler = e.findChild<KuyrukCipi *>();
    QTRY_VERIFY(cipler->isVisible());
    // The products' and the shift's answers lay the window out anew: measure
    // once every answer is in and the layout requests it posted have run.
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleSiradakiler());
    auto *bar = static_cast<KasaAkisDuzeni *>(serit->layout());
    auto *cip = static_cast<KasaAkisDuzeni *>(cipler->layout());
    QTRY_COMPARE(bar->satirSayisi() > 1, sarar);
    QTRY_COMPARE(cip->satirSayisi() > 1, sarar);
    // Whatever the lines, the strip is tall enough for them and nothing
    // sticks out of it.
    QTRY_COMPARE(serit->height(), bar->heightForWidth(serit->width()));
    QVERIFY(bekleSiradakiler());
    for (QWidget *w : yerlesenler(bar)) QVERIFY(serit->rect().contains(w->geometry()));
    for (QWidget *w : yerlesenler(cip)) QVERIFY(cipler->rect().contains(w->geometry()));
    auto *bekleyen = cipler->findChild<QPushButton *>(QStringLiteral("bekleyenCip"));
    auto *hatali = cipler->findChild<QPushButton *>(QStringLiteral("hataliCip"));
    QCOMPARE(hatali->y() > bekleyen->y(), sarar);
    // The panes follow the width the content has.
    auto *sol = e.findChild<QWidget *>(QStringLiteral("arama"))->parentWidget();
    auto *sag = e.findChild<QWidget *>(QStringLiteral("kasaSag"));
    QCOMPARE(sol->y() == sag->y(), !sarar);
  }
};

QTEST_MAIN(TstKasaEkraniAkis)
#include "tst_kasa_ekrani_akis.moc"

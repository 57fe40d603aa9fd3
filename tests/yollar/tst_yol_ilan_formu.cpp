// The job ad road of "Demo Restoran": the form filled from the firm's newest
// ad refuses a pay that is no amount, or none, under its field (the form's
// message line stays clear), and writes nothing; a valid ad is published, listed at once,
// and listed again when the page is opened anew. No answer of 400 or above.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "alan_mesaji.h"
#include "ekip/ilan_sayfasi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "tikla.h"
#include "yol_ortami.h"

namespace {

// The texts of the firm's ads on the page.
QStringList ilanMetinleri(QWidget *s) {
  QStringList l;
  for (QLabel *e : s->findChildren<QLabel *>(QStringLiteral("ilanMetni")))
    if (e->isVisibleTo(s->window())) l << e->text();
  return l;
}

}  // namespace

class TstYolIlanFormu : public YolTesti {
  Q_OBJECT

 public:
  TstYolIlanFormu() : YolTesti(1600) {}

 private:
  // The job ads page opened afresh, once the form is filled from the
  // firm's newest ad.
  IlanSayfasi *ilanAc() {
    if (!sayfaAc(Sayfa::ozet)) return nullptr;
    QWidget *govde = sayfaAc(Sayfa::ilan);
    IlanSayfasi *s = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              s = bulunan<IlanSayfasi>(govde);
              auto *u = s ? gorunen<QLineEdit>(s, QStringLiteral("ucret")) : nullptr;
              return u && s->ilanlar() && !s->telefon().isEmpty() && !u->text().isEmpty();
            },
            kBekle))
      return nullptr;
    if (!bekleYanitlar(kBekle)) return nullptr;
    return s;
  }

  int ilanYazimlari() {
    int n = 0;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QStringLiteral("/rpc/web_yaz")) &&
          i.value("govde", Json()).dump().find("ilanlar/") != std::string::npos)
        ++n;
    return n;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void init() { hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234")); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // A pay that is no amount, or none, is refused, the typed text stays and
  // nothing is written.
  void yanlisUcretYayinlanmaz_data() {
    QTest::addColumn<QString>("ucret");
    QTest::addColumn<QString>("alanMesaji");
    QTest::newRow("abc") << "abc"
                         << "Tutarı rakamla yazın (ör. 1250,50).";
    QTest::newRow("abc ₺") << "abc ₺"
                           << "Tutarı rakamla yazın (ör. 1250,50).";
    QTest::newRow("sınır üstü") << "99999999999"
                                << "En fazla 10.000.000 TL olabilir.";
    QTest::newRow("boş") << ""
                         << "Bu alan boş bırakılamaz.";
    QTest::newRow("boşluk") << "   "
                            << "Bu alan boş bırakılamaz.";
  }
  void yanlisUcretYayinlanmaz() {
    QFETCH(QString, ucret);
    QFETCH(QString, alanMesaji);
    IlanSayfasi *s = ilanAc();
    QVERIFY(s);
    const size_t once = s->ilanlar()->size();
    yeniden(gorunen<QLineEdit>(s, QStringLiteral("ucret")), ucret);
    ortam.arka().istekleriTemizle();
    QVERIFY(tikla(gorunenDugme(s, QStringLiteral("yayinla"))));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(gorunen<QLineEdit>(s, QStringLiteral("ucret"))), alanMesaji,
                              kBekle);
    // The refusal is the field's alone: the form's line says nothing.
    QCOMPARE(s->mesaj(), QString());
    QCOMPARE(gorunen<QLineEdit>(s, QStringLiteral("ucret"))->text(), ucret);
    QVERIFY(bekleYanitlar(kBekle));
    QCOMPARE(ilanYazimlari(), 0);
    QCOMPARE(s->ilanlar()->size(), once);
    QVERIFY(cevaplarTemiz("ilan formu"));
  }

  // A valid ad is published, listed at once and after the page is opened
  // again.
  void ilanYayinlanirVeKalir() {
    IlanSayfasi *s = ilanAc();
    QVERIFY(s);
    const size_t once = s->ilanlar()->size();
    const QString satir = QStringLiteral("Ücret: 92,5 ₺");
    QVERIFY(!ilanMetinleri(s).join(u'\n').contains(satir));
    yeniden(gorunen<QLineEdit>(s, QStringLiteral("ucret")), QStringLiteral("92,5"));
    ortam.arka().istekleriTemizle();
    QVERIFY(tikla(gorunenDugme(s, QStringLiteral("yayinla"))));
    QTRY_COMPARE_WITH_TIMEOUT(
        s->mesaj(),
        QStringLiteral("İlan yayınlandı. Aşağıdan WhatsApp ve diğer yerlerde de paylaşabilirsiniz."), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(s->ilanlar()->size(), once + 1, kBekle);
    QTRY_VERIFY2_WITH_TIMEOUT(ilanMetinleri(s).join(u'\n').contains(satir),
                              qPrintable(ilanMetinleri(s).join(u'\n')), kBekle);
    QCOMPARE(ilanYazimlari(), 1);

    s = ilanAc();
    QVERIFY(s);
    QCOMPARE(s->ilanlar()->size(), once + 1);
    QVERIFY2(ilanMetinleri(s).join(u'\n').contains(satir), qPrintable(ilanMetinleri(s).join(u'\n')));
    QVERIFY(cevaplarTemiz("ilan yayını"));
  }
};

QTEST_MAIN(TstYolIlanFormu)
#include "tst_yol_ilan_formu.moc"

// The rental road on the demo: the rental firm "Moda Oto Kiralama" books its
// free Toyota Corolla from the calendar for a customer of its own; the page
// opened again lists the booking beside the ones it had. No answer of 400 or
// above.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "kiralama/kiralama_sayfasi.h"
#include "kiralama/kiralama_takvimi.h"
#include "tikla.h"
#include "yol_ortami.h"

class TstYolKiralama : public YolTesti {
  Q_OBJECT

  // Opens `s` from the panel and waits for its body.
  void sayfaAc(Sayfa s) {
    Panel *p = panelBul();
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar, kBekle);
  }

  // The rental page of the panel once its four reads are shown.
  KiralamaSayfasi *kiralamaSayfasi() {
    KiralamaSayfasi *s = nullptr;
    [&] {
      QTRY_VERIFY_WITH_TIMEOUT((s = panelBul()->findChild<KiralamaSayfasi *>()) &&
                                   s->uygulananYukleme() > 0 && s->takvim()->aracSayisi(),
                               kBekle);
    }();
    return s;
  }

  // The row of the car with plate `plaka` in the calendar; -1 when missing.
  static int aracSatiri(KiralamaSayfasi *s, const QString &plaka) {
    for (int i = 0; i < s->takvim()->aracSayisi(); ++i)
      if (s->takvim()->plaka(i) == plaka) return i;
    return -1;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void arabaKiralanirVeKalir() {
    girisYap(QStringLiteral("kiralama@velnora.test"), QStringLiteral("kiralama1234"));
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("KRL01"));
    QCOMPARE(panelBul()->isletme().ad, QStringLiteral("Moda Oto Kiralama"));
    QTRY_VERIFY_WITH_TIMEOUT(panelBul()->solSutun()->findChild<QPushButton *>(
                                 QStringLiteral("menu:") + panel::webYolu(Sayfa::kiralama)),
                             kBekle);
    ortam.arka().istekleriTemizle();
    sayfaAc(Sayfa::kiralama);
    KiralamaSayfasi *s = kiralamaSayfasi();
    QVERIFY(s);
    // The firm's own fleet and customers, not another business's.
    QCOMPARE(s->takvim()->aracSayisi(), 4);
    QCOMPARE(s->musteriler().size(), qsizetype(4));
    const qsizetype once = s->kiralamalar().size();
    QCOMPARE(once, qsizetype(3));
    const int satir = aracSatiri(s, QStringLiteral("34 MDA 505"));
    QVERIFY(satir >= 0);

    // A free day of the Corolla, two days on: the form opens for that car.
    QVERIFY(tikla(s->takvim(), Qt::LeftButton, {}, s->takvim()->hucreMerkezi(satir, 2)));
    QTRY_VERIFY_WITH_TIMEOUT(s->form().has_value(), kBekle);
    QCOMPARE(s->form()->arac, QStringLiteral("505"));
    s->musteriSec(QStringLiteral("84"));
    QTRY_VERIFY_WITH_TIMEOUT(s->kaydetDugmesi() && s->kaydetDugmesi()->isEnabled(), kBekle);
    s->notAlani()->setText(QStringLiteral("Sabiha Gökçen teslim"));
    QVERIFY(tikla(s->kaydetDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s->bildirimMetni().startsWith(QStringLiteral("Kiralama ")), kBekle);
    QVERIFY(!s->form());

    // Another page, then the rental page again: its reads give the booking.
    sayfaAc(Sayfa::ayarlar);
    sayfaAc(Sayfa::kiralama);
    s = kiralamaSayfasi();
    QVERIFY(s);
    const QList<kiralama_arka::KiralamaKaydi> &l = s->kiralamalar();
    QCOMPARE(l.size(), once + 1);
    const kiralama_arka::KiralamaKaydi &yeni = l[0];
    QCOMPARE(yeni.arac, QStringLiteral("505"));
    QCOMPARE(yeni.musteri, QStringLiteral("84"));
    QCOMPARE(yeni.notu, QStringLiteral("Sabiha Gökçen teslim"));
    QCOMPARE(yeni.durum, QStringLiteral("rezerve"));
    QCOMPARE(s->listeKutusu()->findChildren<QWidget *>(QStringLiteral("durumRozeti")).size(), once + 1);
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // Every page of the account's menu opens with no answer of 400 or above.
  void menudekiSayfalarHatasiz() { menudekiSayfalarHatasizAcilir(); }
};

QTEST_MAIN(TstYolKiralama)
#include "tst_yol_kiralama.moc"

// The assistant's road: signed in to the demo, the assistant page shows the
// AI's pending suggestions; approving one through its card carries it out on
// the backend, and the page opened again lists it no more (the others still
// wait), with no answer of 400 or above on the way.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "asistan/yz_asistan.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_oneriler.h"
#include "asistan/yz_otomatik.h"
#include "asistan/yz_parcalar.h"
#include "yol_ortami.h"

class TstYolAsistan : public YolTesti {
  Q_OBJECT

  // Opens the page and waits until the panel shows its body.
  bool ac(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return false;
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    return QTest::qWaitFor([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
                           kBekle);
  }

  // The suggestion list of the assistant page on screen, once it has loaded.
  YzOnerileri *oneriler() const {
    auto *sayfa = kok_ ? kok_->findChild<YzAsistanSayfasi *>() : nullptr;
    if (!sayfa || !sayfa->isVisible()) return nullptr;
    for (YzOnerileri *l : sayfa->findChildren<YzOnerileri *>())
      if (l->yuklendi()) return l;
    return nullptr;
  }

  // The chat screen on screen, once its stored chat is read.
  YzAsistanSayfasi *sohbet() const {
    auto *sayfa = kok_ ? kok_->findChild<YzAsistanSayfasi *>() : nullptr;
    return sayfa && sayfa->isVisible() && sayfa->sohbetOkundu() ? sayfa : nullptr;
  }

  // The stored state of a suggestion in the backend's table.
  QString durumu(qint64 id) {
    for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=yz_oneriler")))
      if (s.value("id", Json()) == Json(id)) return json::metin(s.value("durum", Json()));
    return {};
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // Each kind that the backend carries out itself: the card's approve button
  // calls its procedure, the result line says what was done, and the list
  // read again after another page leaves the suggestion out while one that
  // still waits stays.
  void oneriUygulanir_data() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<qint64>("bekleyen");
    const QString demo = QStringLiteral("demo@velnora.test"), market = QStringLiteral("market@velnora.test");
    QTest::newRow("gider") << demo << QStringLiteral("demo1234") << qint64(103)
                           << QStringLiteral("gider_oneri_uygula")
                           << QStringLiteral("Gider Muhasebe'ye yazıldı: Yakıt ") << qint64(101);
    QTest::newRow("masa_plani") << demo << QStringLiteral("demo1234") << qint64(104)
                                << QStringLiteral("masa_plani_uygula")
                                << QStringLiteral("Bahçe planı uygulandı (Masalar).") << qint64(101);
    QTest::newRow("sikayet") << demo << QStringLiteral("demo1234") << qint64(105)
                             << QStringLiteral("sikayet_karari")
                             << QStringLiteral("Ücretsiz sipariş açıldı (no 9251)") << qint64(101);
    QTest::newRow("market_gider") << market << QStringLiteral("market1234") << qint64(111)
                                  << QStringLiteral("gider_oneri_uygula")
                                  << QStringLiteral("Gider Muhasebe'ye yazıldı: Elektrik 2480 TL.")
                                  << qint64(-1);
  }
  void oneriUygulanir() {
    QFETCH(QString, hesap);
    QFETCH(QString, parola);
    QFETCH(qint64, id);
    QFETCH(QString, yordam);
    QFETCH(QString, sonuc);
    QFETCH(qint64, bekleyen);
    hesabaGir(hesap, parola);
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::asistan));
    QTRY_VERIFY_WITH_TIMEOUT(oneriler() && oneriler()->kart(id), kBekle);
    YzOnerileri *l = oneriler();
    QPushButton *onay = l->kart(id)->findChild<QPushButton *>(QStringLiteral("onayla"));
    QVERIFY(onay && onay->isEnabled());
    onay->click();
    QTRY_VERIFY2_WITH_TIMEOUT(l->sonuc().startsWith(sonuc), qPrintable(l->sonuc()), kBekle);
    QCOMPARE(cagrilar(yordam).size(), 1);
    QCOMPARE(cagrilar(yordam)[0].value("govde", Json()).value("f", Json()),
             Json(hesap == QLatin1String("market@velnora.test") ? "DEMO02" : "DEMO01"));
    QVERIFY(durumu(id) != QLatin1String("bekliyor"));

    // Another page, then the assistant again: the list is read anew.
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(!oneriler(), kBekle);
    QVERIFY(ac(Sayfa::asistan));
    QTRY_VERIFY_WITH_TIMEOUT(oneriler(), kBekle);
    QVERIFY(!oneriler()->kart(id));
    if (bekleyen > 0) QVERIFY(oneriler()->kart(bekleyen));
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }

  // A question typed and sent, by "Gönder" or by Enter: when the answer comes
  // the chat shows it, its last line inside the visible part of the chat,
  // however long the page.
  void cevapGorunur_data() {
    QTest::addColumn<bool>("dugmeyle");
    QTest::newRow("Gönder") << true;
    QTest::newRow("Enter") << false;
  }
  void cevapGorunur() {
    QFETCH(bool, dugmeyle);
    hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::asistan));
    QTRY_VERIFY_WITH_TIMEOUT(sohbet() && oneriler(), kBekle);
    YzAsistanSayfasi *s = sohbet();
    QVERIFY(bekleYanitlar(kBekle));
    auto *kaydirma = s->findChild<QScrollArea *>(QStringLiteral("sohbetKaydirma"));
    QVERIFY(kaydirma);
    // The cards above the chat make the page taller than its window.
    QTRY_VERIFY_WITH_TIMEOUT(kaydirma->verticalScrollBar()->maximum() > 0, kBekle);
    kaydirma->verticalScrollBar()->setValue(0);
    const int once = s->konusmaAlani()->balonSayisi();
    // The window in front, as a person has it: the focus follows the clicks.
    kok_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(kok_.get()));
    QVERIFY(tikla(s->girdi()));
    yaz(s->girdi(), QStringLiteral("Bu hafta nasıl gitti?"));
    QTRY_VERIFY_WITH_TIMEOUT(s->gonderDugmesi()->isVisible() && s->gonderDugmesi()->isEnabled(), kBekle);
    if (dugmeyle)
      QVERIFY(tikla(s->gonderDugmesi()));
    else
      QTest::keyClick(s->girdi(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!s->durum().mesgul && s->konusmaAlani()->balonSayisi() >= once + 2, kBekle);
    QCOMPARE(s->durum().mesajlar.last().rol, QStringLiteral("asistan"));
    QVERIFY(s->durum().mesajlar.last().metin.startsWith(QStringLiteral("Son 7 günde 412 sipariş")));
    const auto sonSatirGorunur = [&] {
      YzKonusmaAlani *k = s->konusmaAlani();
      const QRect b = k->balonAlani(k->balonSayisi() - 1);
      const QPoint alt = k->mapTo(kaydirma->viewport(), b.bottomLeft());
      const QPoint ust = k->mapTo(kaydirma->viewport(), b.topLeft());
      return ust.y() >= 0 && alt.y() <= kaydirma->viewport()->height();
    };
    QTRY_VERIFY_WITH_TIMEOUT(sonSatirGorunur(), kBekle);
    // And it stays in sight once what the answer set going (the cards and
    // lists above the chat read again) has come back.
    QVERIFY(bekleYanitlar(kBekle));
    QTRY_VERIFY2_WITH_TIMEOUT(
        sonSatirGorunur(),
        qPrintable(
            QStringLiteral("kaydırma %1/%2, son balon %3..%4, görünen %5")
                .arg(kaydirma->verticalScrollBar()->value())
                .arg(kaydirma->verticalScrollBar()->maximum())
                .arg(
                    s->konusmaAlani()
                        ->mapTo(kaydirma->viewport(),
                                s->konusmaAlani()->balonAlani(s->konusmaAlani()->balonSayisi() - 1).topLeft())
                        .y())
                .arg(s->konusmaAlani()
                         ->mapTo(
                             kaydirma->viewport(),
                             s->konusmaAlani()->balonAlani(s->konusmaAlani()->balonSayisi() - 1).bottomLeft())
                         .y())
                .arg(kaydirma->viewport()->height())),
        kBekle);
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }

  // The list of what the automatic mode did stays as the person left it,
  // open or closed, through the mode's periodic re-reads.
  void otomatikListeAcikKalir_data() {
    QTest::addColumn<bool>("acik");
    QTest::newRow("açık") << true;
    QTest::newRow("açılıp kapandı") << false;
  }
  void otomatikListeAcikKalir() {
    QFETCH(bool, acik);
    hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    const int aralik = yz_kontrol::okumaAraligiMs();
    yz_kontrol::okumaAraligiMs() = 300;
    const auto eski = qScopeGuard([aralik] { yz_kontrol::okumaAraligiMs() = aralik; });
    // Another page first: the assistant page is built anew with the short interval.
    QVERIFY(ac(Sayfa::ozet));
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::asistan));
    QTRY_VERIFY_WITH_TIMEOUT(sohbet(), kBekle);
    YzOtomatik *o = sohbet()->findChild<YzOtomatik *>();
    QVERIFY(o);
    QTRY_VERIFY_WITH_TIMEOUT(o->durum().has_value(), kBekle);
    // The strip opens the card.
    QWidget *serit = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((serit = gorunen(o, QStringLiteral("otomatikSerit"))), kBekle);
    QVERIFY(tikla(serit));
    const auto liste = [o]() -> YzAcilir * {
      for (auto *a : o->findChildren<YzAcilir *>())
        if (a->isVisible() && a->findChild<QLabel *>(QStringLiteral("islemBasligi"))) return a;
      return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(liste(), kBekle);
    QVERIFY(!liste()->acik());
    QVERIFY(tikla(liste()->baslikSatiri()));
    QVERIFY(liste()->acik());
    if (!acik) {
      QVERIFY(tikla(liste()->baslikSatiri()));
      QVERIFY(!liste()->acik());
    }
    YzAcilir *ilk = liste();
    QSignalSpy okumalar(o, &YzOtomatik::okundu);
    QTRY_VERIFY_WITH_TIMEOUT(okumalar.size() >= 2 && liste() && liste() != ilk, kBekle);
    QCOMPARE(liste()->acik(), acik);
    QCOMPARE(bool(liste()->govde()), acik);
    if (acik) QVERIFY(liste()->govde()->findChild<QWidget *>(QStringLiteral("islem")));
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstYolAsistan)
#include "tst_yol_asistan.moc"

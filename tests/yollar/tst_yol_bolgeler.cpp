// The shared pools road on the demo, as a newcomer takes it: signed in to
// "Demo Restoran", the Havuzlar page asks to join the nearby pool "Moda
// Lezzet". The page says the request was sent and shows it waiting, and so
// does the page opened again; no answer on the way is 400 or above.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tikla.h"
#include "yol_ortami.h"

class TstYolBolgeler : public YolTesti {
  Q_OBJECT

  // Signed in once for the whole road.
  void girisYap() {
    if (kok_ && panelBul()) return;
    YolTesti::girisYap();
  }

  // The pools page opened afresh (the firms page first, so that it is a new
  // page that reads from the stand-in), once its memberships are drawn.
  QWidget *havuzlariAc() {
    if (!sayfaAc(Sayfa::firmalar)) return nullptr;
    QWidget *s = sayfaAc(Sayfa::havuzlar);
    if (!s || !bekleKosul([&] { return bul(s, "uyeHavuz_OH-KADIKOY") && bekleYanitlar(kBekle); }, kBekle))
      return nullptr;
    return s;
  }

  // The visible label of `kok` whose text holds every one of `parcalar`.
  static QLabel *yaziBul(QWidget *kok, const QStringList &parcalar) {
    if (!kok) return nullptr;
    for (QLabel *l : kok->findChildren<QLabel *>()) {
      if (!l->isVisibleTo(kok->window())) continue;
      bool hepsi = true;
      for (const QString &p : parcalar) hepsi = hepsi && l->text().contains(p);
      if (hepsi) return l;
    }
    return nullptr;
  }

  // The button of the nearby pool's row whose text is `metin`.
  static QPushButton *yakinDugmesi(QWidget *sayfa, const QString &havuz, const QString &metin) {
    QWidget *satir = bul(sayfa, ("yakin_" + havuz.toStdString()).c_str());
    if (!satir) return nullptr;
    for (QPushButton *b : satir->findChildren<QPushButton *>())
      if (b->isVisibleTo(sayfa->window()) && b->text() == metin) return b;
    return nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    girisYap();
    ortam.arka().istekleriTemizle();
  }

  // "Katılmak iste" on "Moda Lezzet": the page says the request was sent and
  // lists it as waiting; opened again, it still does, beside the pools the
  // business is a member of.
  void yakinHavuzaKatilmaIstegi() {
    QWidget *s = havuzlariAc();
    QVERIFY(s);
    const QStringList bekleyen{QStringLiteral("Moda Lezzet"), QStringLiteral("katılma isteğiniz bekliyor")};
    QVERIFY(!yaziBul(s, bekleyen));
    QPushButton *katil = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (katil = yakinDugmesi(s, QStringLiteral("OH-MODA"), QStringLiteral("Katılmak iste"))), kBekle);
    QVERIFY(tikla(katil));
    QTRY_VERIFY_WITH_TIMEOUT(yaziBul(s, {QStringLiteral("Katılma isteği gönderildi.")}), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(yaziBul(s, bekleyen), kBekle);

    s = havuzlariAc();
    QVERIFY(s);
    QVERIFY(yaziBul(s, bekleyen));
    QVERIFY(bul(s, "uyeHavuz_OH-USKUDAR"));
    QVERIFY(cevaplarTemiz("havuza katılma"));
  }
};

QTEST_MAIN(TstYolBolgeler)
#include "tst_yol_bolgeler.moc"

// The employee app note: its text, closing per business, and staying closed
// after a restart.
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "bekle.h"
#include "ortak/ekip/calisan_notu.h"
#include "platform/tercihler.h"
#include "zemvar/kalici_durum.h"

// The tests share one preference store in a temporary folder. Each works with its own business ids
// ("METIN", "F1" and "F2", "F9"), so a note closed in one test does not hide the note of another.
class TstCalisanNotu : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dizin_.isValid());
    // Set before KaliciDurum::baslat(), so that the store opens in the temporary folder and not in
    // the user's own data.
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    QVERIFY(bekle(KaliciDurum::baslat()));
  }

  void metin() {
    CalisanUygulamasiNotu n(QStringLiteral("METIN"));
    n.show();
    QVERIFY(n.isVisible());
    QCOMPARE(n.findChild<QLabel *>(QStringLiteral("notBasligi"))->text(),
             QStringLiteral("Her çalışan uygulamayı kurar"));
    // The label holds rich text. Passing it through a QTextDocument compares the words a reader
    // sees, whatever tags or entities carry them.
    QTextDocument d;
    d.setHtml(n.findChild<QLabel *>(QStringLiteral("notMetni"))->text());
    QCOMPARE(d.toPlainText(),
             QStringLiteral(
                 "Kuryeler ve çalışanlar Velnora Çalışan uygulamasını kendi telefonuna ya da şirket cihazına "
                 "kurar ve kendi e-posta / şifresiyle girer. Mesai başlatma / bitirme, mesai saatleri, "
                 "görevler ve iç mesajlaşma bu uygulamadan yürür. Uygulamadan \"Firma ekle\" ile katılan "
                 "çalışan, uygulamasında seçili iş türüyle Çalışanlar'a otomatik eklenir; burada türünü "
                 "değiştirirseniz uygulaması açılışta yeni türe geçer ve bildirim alır. Uygulama kurmayan "
                 "çalışanın giriş / çıkışını Çalışanlar'dan \"Mesai başlat / bitir\" ile siz "
                 "yapabilirsiniz. Şirket cihazında her çalışan vardiyasında kendi hesabıyla girip çıkar "
                 "(Ayarlar › Cihazlarım)."));
    QCOMPARE(n.kapatDugmesi()->toolTip(), QStringLiteral("Kapat"));
  }

  void isletmeyeGoreKapanir() {
    QWidget pencere;
    auto *d = new QVBoxLayout(&pencere);
    auto *a = new CalisanUygulamasiNotu(QStringLiteral("F1"), &pencere);
    d->addWidget(a);
    pencere.show();
    QVERIFY(a->isVisible());
    QTest::mouseClick(a->kapatDugmesi(), Qt::LeftButton);
    QVERIFY(!a->isVisible());
    QVERIFY(a->kapali());
    QCOMPARE(Tercihler::ortak().deger(CalisanUygulamasiNotu::anahtar(QStringLiteral("F1"))), Json(true));

    // Built again for the same business it stays away, even inside a shown
    // parent; another business still sees it.
    auto *ayni = new CalisanUygulamasiNotu(QStringLiteral("F1"), &pencere);
    auto *baska = new CalisanUygulamasiNotu(QStringLiteral("F2"), &pencere);
    d->addWidget(ayni);
    d->addWidget(baska);
    ayni->show();
    baska->show();
    QVERIFY(!ayni->isVisible());
    // Hidden and with an empty size hint, the closed note asks for no room in the layout.
    QCOMPARE(ayni->sizeHint(), QSize(0, 0));
    QVERIFY(baska->isVisible());
  }

  void yenidenBaslayincaKapaliKalir() {
    {
      // The inner block destroys this note before the restart, so the closed state found later
      // cannot come from the old widget.
      CalisanUygulamasiNotu n(QStringLiteral("F9"));
      n.show();
      QTest::mouseClick(n.kapatDugmesi(), Qt::LeftButton);
    }
    // A new run: the flag comes from the file on disk.
    KaliciDurum::birak();
    // The order stands for a restart: the store is released, the preferences are read afresh, and
    // the store is started again. The new note for "F9" then has to find its flag without help
    // from the earlier run.
    Tercihler::ortak().yenidenOku();
    QVERIFY(bekle(KaliciDurum::baslat()));
    CalisanUygulamasiNotu n(QStringLiteral("F9"));
    QVERIFY(n.kapali());
  }
};

QTEST_MAIN(TstCalisanNotu)
#include "tst_calisan_notu.moc"

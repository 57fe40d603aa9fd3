// The vehicle records' road of the rental firm "Moda Oto Kiralama": a
// record of its own van added through the record form (a service, an
// insurance renewal, a km reading) is in the van's record list at once and
// again when the page is opened anew; a wrong value is named under its field
// and sends nothing. No answer of 400 or above.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "alan_mesaji.h"
#include "kiralama/araclar_sayfasi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tikla.h"
#include "yol_ortami.h"

namespace {

// The firm's own van in the demo.
const QString kPlaka = QStringLiteral("34 MDA 900");

// The texts of the record rows shown on the page.
QStringList kayitSatirlari(QWidget *s) {
  QStringList l;
  for (QLabel *e : s->findChildren<QLabel *>(QStringLiteral("kayitSatiri")))
    if (e->isVisibleTo(s->window())) l << e->text();
  return l;
}

// Today's day key in Turkey time, as the form sends it.
QString bugun() {
  return QDateTime::currentDateTimeUtc().toOffsetFromUtc(3 * 3600).date().toString(Qt::ISODate);
}

}  // namespace

class TstYolAracKaydi : public YolTesti {
  Q_OBJECT

  // The vehicles page opened afresh, once the van's card is shown.
  AraclarSayfasi *araclarAc() {
    if (!sayfaAc(Sayfa::ayarlar)) return nullptr;
    QWidget *govde = sayfaAc(Sayfa::araclar);
    AraclarSayfasi *s = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              return (s = bulunan<AraclarSayfasi>(govde)) && s->yuklemeSayisi() > 0 &&
                     gorunen<QWidget>(s, QStringLiteral("aracKarti"));
            },
            kBekle))
      return nullptr;
    return s;
  }

  // The record form of the van opened from its card, with the kind `tur`.
  bool formAc(AraclarSayfasi *s, const QString &tur) {
    // The card is drawn anew when its records arrive: its button is waited
    // for on the card shown then.
    QPushButton *ekle = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              QWidget *kart = gorunen<QWidget>(s, QStringLiteral("aracKarti"));
              return kart && (ekle = gorunenDugme(kart, QStringLiteral("kayitEkle"))) != nullptr;
            },
            kBekle) ||
        !tikla(ekle))
      return false;
    if (!QTest::qWaitFor(
            [&] { return s->kayitFormuAcik() && gorunen<QWidget>(s, QStringLiteral("kayitFormu")); }, kBekle))
      return false;
    if (tur != s->kayitTuru()) {
      QPushButton *t = nullptr;
      if (!QTest::qWaitFor(
              [&] { return (t = gorunenDugme(s, QStringLiteral("kayitTuru_") + tur)) != nullptr; }, kBekle) ||
          !tikla(t))
        return false;
    }
    return QTest::qWaitFor(
        [&] { return s->kayitTuru() == tur && gorunenDugme(s, QStringLiteral("kayitKaydet")); }, kBekle);
  }

  // Presses the form's "Kaydet" once it is on screen (a message under a field
  // lays the form out again first).
  bool kaydet(AraclarSayfasi *s) {
    QPushButton *k = nullptr;
    if (!QTest::qWaitFor([&] { return (k = gorunenDugme(s, QStringLiteral("kayitKaydet"))) != nullptr; },
                         kBekle))
      return false;
    return tikla(k);
  }

  // The van's record list opened on its card.
  bool kayitlariAc(AraclarSayfasi *s) {
    QWidget *kart = gorunen<QWidget>(s, QStringLiteral("aracKarti"));
    if (!kart || !tikla(gorunenDugme(kart, QStringLiteral("kayitlar")))) return false;
    return QTest::qWaitFor([&] { return s->kayitAraci().has_value() && !kayitSatirlari(s).isEmpty(); },
                           kBekle);
  }

  // The shown field of the record form for `anahtar`.
  static QLineEdit *alan(AraclarSayfasi *s, const QString &anahtar) {
    return gorunen<QLineEdit>(s, QStringLiteral("kayit_") + anahtar);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void init() { hesabaGir(QStringLiteral("kiralama@velnora.test"), QStringLiteral("kiralama1234")); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // A record of each kind the firm keeps for its van: saved, it lists at
  // once, and the page opened again lists it from the stand-in. A km
  // reading typed grouped, as the gauge shows it, is that many km.
  void kayitEklenirVeKalir_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("satir");
    QTest::newRow("servis") << "bakim"
                            << "61450"
                            << "2350,50"
                            << "Fren balatası değişimi"
                            << "Bakım · %1 · 61.450 km · 2.350,5 TL · Fren balatası değişimi";
    QTest::newRow("sigorta") << "diger"
                             << ""
                             << "8400"
                             << "Trafik sigortası yenileme"
                             << "Diğer · %1 · 8.400 TL · Trafik sigortası yenileme";
    QTest::newRow("km okuması") << "km"
                                << "61.480"
                                << ""
                                << "Gösterge"
                                << "Km · %1 · 61.480 km · Gösterge";
  }
  void kayitEklenirVeKalir() {
    QFETCH(QString, tur);
    QFETCH(QString, km);
    QFETCH(QString, tutar);
    QFETCH(QString, aciklama);
    QFETCH(QString, satir);
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("KRL01"));
    AraclarSayfasi *s = araclarAc();
    QVERIFY(s);
    QVERIFY(kayitlariAc(s));
    QVERIFY(!kayitSatirlari(s).join(u'\n').contains(aciklama));
    ortam.arka().istekleriTemizle();

    QVERIFY(formAc(s, tur));
    // The day is today's unless another is chosen, and cannot be left empty
    // (the field offers no way to clear it).
    auto *tarih = gorunen<stok_ortak::TarihAlani>(s, QStringLiteral("kayitTarihi"));
    QVERIFY(tarih);
    QCOMPARE(tarih->alan()->text(),
             QDate::fromString(bugun(), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(!tarih->temizle());
    if (!km.isEmpty()) yeniden(alan(s, QStringLiteral("km")), km);
    if (!tutar.isEmpty()) yeniden(alan(s, QStringLiteral("tutar")), tutar);
    yeniden(alan(s, QStringLiteral("aciklama")), aciklama);
    QVERIFY(kaydet(s));
    QTRY_VERIFY_WITH_TIMEOUT(s->bilgiMetni().contains(QStringLiteral(" kaydedildi")), kBekle);
    QVERIFY(!s->kayitFormuAcik());
    const QList<Json> giden = cagrilar(QStringLiteral("arac_kaydi_ekle"));
    QCOMPARE(giden.size(), 1);
    QCOMPARE(json::metin(giden[0]["govde"]["v"]["tarih"]), bugun());
    const QString beklenen =
        satir.arg(QDate::fromString(bugun(), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy")));
    QTRY_VERIFY2_WITH_TIMEOUT(kayitSatirlari(s).contains(beklenen), qPrintable(kayitSatirlari(s).join(u'\n')),
                              kBekle);

    // Another page, then the vehicles page again: the list is read anew.
    s = araclarAc();
    QVERIFY(s);
    QVERIFY(kayitlariAc(s));
    QVERIFY2(kayitSatirlari(s).contains(beklenen), qPrintable(kayitSatirlari(s).join(u'\n')));
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cevaplarTemiz("araç kaydı"));
  }

  // A wrong value is named under its field, stays as typed and nothing is
  // sent; mended, the record is saved.
  void yanlisDegerGonderilmez_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("alanAdi");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("dogru");
    QTest::newRow("km harf") << "km"
                             << "km"
                             << "abc"
                             << "Tam sayı yazın (ör. 12)."
                             << "61500";
    QTest::newRow("tutar virgülle gruplu") << "bakim"
                                           << "tutar"
                                           << "99,999,999,999"
                                           << "Tutarı rakamla yazın (ör. 1250,50)."
                                           << "1200";
    QTest::newRow("tutar sınır üstü") << "hgs"
                                      << "tutar"
                                      << "99999999999"
                                      << "En fazla 10.000.000 TL olabilir."
                                      << "150";
  }
  void yanlisDegerGonderilmez() {
    QFETCH(QString, tur);
    QFETCH(QString, alanAdi);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    QFETCH(QString, dogru);
    AraclarSayfasi *s = araclarAc();
    QVERIFY(s);
    QVERIFY(formAc(s, tur));
    QLineEdit *e = alan(s, alanAdi);
    QVERIFY(e);
    yeniden(e, yanlis);
    ortam.arka().istekleriTemizle();
    QVERIFY(kaydet(s));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(alan(s, alanAdi)), mesaj, kBekle);
    QCOMPARE(alan(s, alanAdi)->text(), yanlis);
    QVERIFY(s->kayitFormuAcik());
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cagrilar(QStringLiteral("arac_kaydi_ekle")).isEmpty());

    yeniden(alan(s, alanAdi), dogru);
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(alan(s, alanAdi)), QString(), kBekle);
    QVERIFY(kaydet(s));
    QTRY_VERIFY_WITH_TIMEOUT(s->bilgiMetni().contains(QStringLiteral(" kaydedildi")), kBekle);
    QCOMPARE(cagrilar(QStringLiteral("arac_kaydi_ekle")).size(), 1);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cevaplarTemiz("araç kaydı denetimi"));
  }
};

QTEST_MAIN(TstYolAracKaydi)
#include "tst_yol_arac_kaydi.moc"

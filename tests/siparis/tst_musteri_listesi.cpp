// The customer list against the stand-in: the search waits for typing to
// stop, a new customer, a changed phone and a delete travel as the backend
// expects, and refused saves show the backend's words.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "elle_saat.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "siparis/siparis_musteri.h"

using namespace destek;
using siparis_musteri::detail::MusteriListesi;

// Drives the customer dialog MusteriListesi through its own fields and buttons and compares what
// it sends to musteri_ara, musteri_kaydet and musteri_sil. A test first waits for the opening
// search to fill the rows, then replaces the backend's next list with musteriler() before the
// action that makes the dialog read again. The search delay runs on saat_, a clock moved by hand,
// so the typing test does not depend on real time. The helpers count only what is visible inside
// the dialog.
class TstMusteriListesi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // The dialog class holds a static pointer to this clock from initTestCase() until
  // cleanupTestCase() sets it back to null.
  ElleSaat saat_;

  // Hidden labels are skipped, so rows that are no longer shown do not count. The texts come in
  // the order findChildren gives them.
  static QStringList satirlar(MusteriListesi &d) {
    QStringList l;
    for (auto *e : d.findChildren<QLabel *>(QStringLiteral("ilkSatir")))
      if (e->isVisibleTo(&d)) l << e->text();
    return l;
  }
  // The text of the first visible state widget, or an empty string when the list shows rows
  // instead.
  static QString durum(MusteriListesi &d) {
    for (auto *e : d.findChildren<OkumaDurumu *>())
      if (e->isVisibleTo(&d)) return e->metin();
    return {};
  }
  // The index counts visible rows only, from 0, and must be below their number.
  static void satirTikla(MusteriListesi &d, int i) {
    QList<QWidget *> r;
    for (auto *w : d.findChildren<QWidget *>(QStringLiteral("musteriSatiri")))
      if (w->isVisibleTo(&d)) r << w;
    QVERIFY(i < r.size());
    QTest::mouseClick(r[i], Qt::LeftButton);
  }
  // Sets what musteri_ara answers from now on; the text must be valid JSON, since parse throws
  // otherwise.
  void musteriler(const char *liste) {
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "musteri_ara"}, {"cevap", Json::parse(liste)}});
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(j(R"({
      "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {
        "musteri_ara": {"cevap": [
          {"ad": "Ayşe Kaya", "telefon": "05321112233", "adres": "Çınar Sk. 4", "notu": "bol turşu", "sayi": 3,
           "son": 1767225600000}]},
        "musteri_kaydet": {"cevap": {"ok": true}},
        "musteri_sil": {"cevap": {"ok": true}}
      }
    })"),
               QStringLiteral("kasa@t.test"));
    MusteriListesi::saatAyarla(&saat_);
  }
  void cleanupTestCase() { MusteriListesi::saatAyarla(nullptr); }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  // Add, change a phone, delete: each call carries the phones the backend
  // keys the customer by, and the list is read again after it.
  void ekleDuzenleSil() {
    MusteriListesi d(QStringLiteral("R1"));
    d.show();
    // Checked without waiting: the loading text stands there before the first reply.
    QCOMPARE(durum(d), QStringLiteral("Yükleniyor…"));
    QTRY_COMPARE(satirlar(d).size(), 1);
    QCOMPARE(ortam_.cagrilar("musteri_ara")[0]["govde"], j(R"({"f": "R1", "q": "", "n": 200})"));
    QVERIFY(!d.kutu_->isVisibleTo(&d));

    // a new customer: no "Sil", the old phone null, the fields as typed
    d.yeni_->click();
    QVERIFY(d.kutu_->isVisibleTo(&d));
    QVERIFY(!d.sil_->isVisibleTo(&d));
    d.ad_->setText(QStringLiteral("Mert "));
    d.telefon_->setText(QStringLiteral("0555 000 11 22"));
    d.adres_->setText(QStringLiteral("Gül Sk. 1"));
    d.not_->setPlainText(QStringLiteral("zilsiz"));
    // The new list must be in place before the save, because the dialog reads again after it and
    // the test waits for two rows.
    musteriler(
        R"([{"ad": "Ayşe Kaya", "telefon": "05321112233"}, {"ad": "Mert", "telefon": "05550001122"}])");
    d.kaydet_->click();
    QTRY_COMPARE(satirlar(d).size(), 2);
    // The fields travel as typed, so the trailing space of "Mert " and the spaces in the phone are
    // still in the body.
    QCOMPARE(ortam_.cagrilar("musteri_kaydet")[0]["govde"],
             j(R"({"f": "R1", "eski_tel": null, "tel": "0555 000 11 22", "ad": "Mert ", "adres": "Gül Sk. 1",
                  "notu": "zilsiz"})"));
    QVERIFY(!d.kutu_->isVisibleTo(&d));

    // a changed phone travels as the old and the new one
    satirTikla(d, 1);
    QVERIFY(d.kutu_->isVisibleTo(&d));
    QVERIFY(d.sil_->isVisibleTo(&d));
    QCOMPARE(d.telefon_->text(), QStringLiteral("05550001122"));
    // The record has no address, and the field shows it as empty instead of keeping "Gül Sk. 1"
    // from the box before.
    QCOMPARE(d.adres_->text(), QString());
    d.telefon_->setText(QStringLiteral("05559998877"));
    d.kaydet_->click();
    QTRY_COMPARE(ortam_.cagrilar("musteri_kaydet").size(), 2u);
    const Json ikinci = ortam_.cagrilar("musteri_kaydet")[1]["govde"];
    QCOMPARE(ikinci["eski_tel"], Json("05550001122"));
    QCOMPARE(ikinci["tel"], Json("05559998877"));
    QCOMPARE(ikinci["ad"], Json("Mert"));
    // The box closes some time after the request, so this waits before the next row is clicked.
    QTRY_VERIFY(!d.kutu_->isVisibleTo(&d));

    // delete at once, by the stored phone
    musteriler("[]");
    satirTikla(d, 0);
    // The typed text must not reach the delete: the body below still holds 05321112233, the phone
    // of the clicked record.
    d.telefon_->setText(QStringLiteral("bunu yazdim"));
    d.sil_->click();
    QTRY_COMPARE(durum(d), QStringLiteral("Kayıtlı müşteri yok."));
    QCOMPARE(ortam_.cagrilar("musteri_sil")[0]["govde"], j(R"({"f": "R1", "tel": "05321112233"})"));
    QVERIFY(!d.kutu_->isVisibleTo(&d));
  }

  void hatalar_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("gorunen");
    // The code before the colon is cut and only the sentence is shown.
    QTest::newRow("kayit-kodlu") << "musteri_kaydet"
                                 << "MUSTERI: Telefon en az 10 hane olmalı"
                                 << "Telefon en az 10 hane olmalı";
    // Text in front of the code goes as well, and so do the extra spaces behind the colon.
    QTest::newRow("kayit-onekli") << "musteri_kaydet"
                                  << "hata 23505: MUSTERI:   Bu telefon kayıtlı"
                                  << "Bu telefon kayıtlı";
    // A message without a code is shown whole.
    QTest::newRow("kayit-kodsuz") << "musteri_kaydet"
                                  << "sunucu kapalı"
                                  << "sunucu kapalı";
    QTest::newRow("silme-kodlu") << "musteri_sil"
                                 << "YETKI: Silme yetkiniz yok"
                                 << "Silme yetkiniz yok";
  }
  // A refused save or delete keeps the box and what was typed.
  void hatalar() {
    QFETCH(QString, yordam);
    QFETCH(QString, mesaj);
    QFETCH(QString, gorunen);
    // Only the tested procedure fails; the opening search still works and gives the row to click.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", yordam.toStdString()}, {"hata", {{"message", mesaj.toStdString()}}}});
    MusteriListesi d(QStringLiteral("R1"));
    d.show();
    QTRY_COMPARE(satirlar(d).size(), 1);
    satirTikla(d, 0);
    d.ad_->setText(QStringLiteral("Ayşe K."));
    (yordam == QLatin1String("musteri_sil") ? d.sil_ : d.kaydet_)->click();
    QTRY_VERIFY(d.hataEtiketi_->isVisibleTo(&d));
    QCOMPARE(d.hataEtiketi_->text(), gorunen);
    QVERIFY(d.kutu_->isVisibleTo(&d));
    QCOMPARE(d.ad_->text(), QStringLiteral("Ayşe K."));
    QCOMPARE(ortam_.cagrilar("musteri_ara").size(), 1u);  // nothing read again
  }

  // Quick typing sends one search, 250 ms after the last edit, trimmed.
  void arama() {
    MusteriListesi d(QStringLiteral("R1"));
    d.show();
    QTRY_COMPARE(satirlar(d).size(), 1);
    musteriler("[]");
    // The second burst restarts the wait: 200 ms pass after " ay", then 249 ms after "se ", and
    // only the next millisecond sends the search, with "ayse" as its text.
    QTest::keyClicks(d.arama_, QStringLiteral(" ay"));
    saat_.ilerlet(200);
    QTest::keyClicks(d.arama_, QStringLiteral("se "));
    saat_.ilerlet(249);
    // One wait is pending, not one for each typed letter.
    QCOMPARE(saat_.bekleyen(MusteriListesi::aramaBeklemesi), 1);
    QCOMPARE(ortam_.cagrilar("musteri_ara").size(), 1u);
    saat_.ilerlet(1);
    QTRY_COMPARE(durum(d), QStringLiteral("Kayıtlı müşteri yok."));
    const Json c = ortam_.cagrilar("musteri_ara");
    QCOMPARE(c.size(), 2u);
    QCOMPARE(c[1]["govde"]["q"], Json("ayse"));
    QCOMPARE(c[1]["govde"]["n"], Json(200));
  }

  void ilkSatir_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("beklenen");
    // Noon in local time, so the day shown is 07.03.2026 in whatever time zone the test runs.
    const qint64 son = QDateTime(QDate(2026, 3, 7), QTime(12, 0)).toMSecsSinceEpoch();
    QTest::newRow("tam") << QStringLiteral(R"({"ad":"Ali","telefon":"0555","sayi":4,"son":%1})").arg(son)
                         << "Ali  0555   4 sipariş · son 07.03.2026";
    // With a count of 0 the date is left out too, although the record has one.
    QTest::newRow("sayi-0") << R"({"ad":"Ali","telefon":"0555","sayi":0,"son":5})"
                            << "Ali  0555";
    QTest::newRow("sayi-yok") << R"({"ad":"Ali"})"
                              << "Ali";
    // A date that is not a number is dropped and the count stays.
    QTest::newRow("son-metin") << R"({"ad":"Ali","sayi":2,"son":"dün"})"
                               << "Ali   2 sipariş";
    // A record without a name gets "Adsız" in its place.
    QTest::newRow("adsiz") << R"({"telefon":"0555"})"
                           << "Adsız  0555";
  }
  // The row text comes from a static method, so no dialog is needed.
  void ilkSatir() {
    QFETCH(QString, kayit);
    QFETCH(QString, beklenen);
    QCOMPARE(MusteriListesi::ilkSatir(Json::parse(kayit.toStdString())), beklenen);
  }
};

QTEST_MAIN(TstMusteriListesi)
#include "tst_musteri_listesi.moc"

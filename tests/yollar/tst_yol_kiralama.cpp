// The rental road on the demo: the rental firm "Moda Oto Kiralama" books its
// free Toyota Corolla from the calendar for a customer of its own; the page
// opened again lists the booking beside the ones it had. The quote is worked
// out from the car's own prices and the booking is kept as the list and the
// calendar read it; an edit keeps the rest. No answer of 400 or above.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "kiralama/fiyatlar.h"
#include "kiralama/kiralama_sayfasi.h"
#include "kiralama/kiralama_takvimi.h"
#include "kiralama/tutanak_formu.h"
#include "ortak/ogeler/bilesenler.h"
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

  // The booking of id `id` as the page lists it; null when missing.
  static const kiralama_arka::KiralamaKaydi *kiralama(KiralamaSayfasi *s, const QString &id) {
    for (const kiralama_arka::KiralamaKaydi &r : s->kiralamalar())
      if (r.id == id) return &r;
    return nullptr;
  }

  // Books car `plaka` on the calendar's day `sutun` for Mert Yıldız (one
  // day, the car's quote) and answers the new booking's id.
  QString kiralamaYap(const QString &plaka, int sutun) {
    KiralamaSayfasi *s = kiralamaSayfasi();
    const int satir = aracSatiri(s, plaka);
    if (satir < 0 || !tikla(s->takvim(), Qt::LeftButton, {}, s->takvim()->hucreMerkezi(satir, sutun)))
      return {};
    if (!QTest::qWaitFor([&] { return s->form().has_value(); }, kBekle)) return {};
    s->musteriSec(QStringLiteral("83"));
    if (!QTest::qWaitFor([&] { return s->kaydetDugmesi() && s->kaydetDugmesi()->isEnabled(); }, kBekle) ||
        !tikla(s->kaydetDugmesi()) ||
        !QTest::qWaitFor([&] { return s->bildirimMetni().startsWith(QStringLiteral("Kiralama ")); }, kBekle))
      return {};
    return s->bildirimMetni().section(u' ', 1, 1);
  }

  // The customer's signature drawn on the handover protocol.
  static void imzala(stok_kiralama::TutanakFormu *t) {
    QTest::mousePress(t->imza(), Qt::LeftButton, {}, QPoint(20, 30));
    for (int x = 30; x <= 120; x += 10) {
      QMouseEvent e(QEvent::MouseMove, QPointF(x, 30 + x / 4), t->imza()->mapToGlobal(QPointF(x, 30 + x / 4)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(t->imza(), &e);
    }
    QTest::mouseRelease(t->imza(), Qt::LeftButton, {}, QPoint(120, 60));
  }

  // The page opened again after another page: it reads everything anew.
  KiralamaSayfasi *yenidenAc() {
    sayfaAc(Sayfa::ayarlar);
    sayfaAc(Sayfa::kiralama);
    return kiralamaSayfasi();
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

  // The quote of the form from the car's own prices (months, weeks, days; a
  // started day counts), then the booking saved with it: the list's card and
  // the calendar show it on its days after the page is read again.
  void teklifVeKayitAracinFiyatindan_data() {
    QTest::addColumn<QString>("plaka");
    QTest::addColumn<int>("sutun");
    QTest::addColumn<int>("dakika");  // the length of the rental
    QTest::addColumn<QString>("elleFiyat");
    QTest::addColumn<double>("ekstra");
    QTest::addColumn<int>("gun");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<double>("depozito");
    QTest::addColumn<QString>("kmLimit");
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<double>("toplam");
    const int gun = 24 * 60;
    QTest::newRow("bir gün") << "34 MDA 504" << 1 << gun << QString() << 0.0 << 1 << 1150.0 << "1 × günlük"
                             << 3000.0 << "300" << 1150.0 << 1150.0;
    QTest::newRow("başlamış gün sayılır") << "34 MDA 504" << 3 << 2 * gun + 30 << QString() << 0.0 << 3
                                          << 3450.0 << "3 × günlük" << 3000.0 << "900" << 3450.0 << 3450.0;
    QTest::newRow("hafta ve günler") << "34 MDA 505" << 5 << 9 * gun + 60 << QString() << 0.0 << 10 << 13800.0
                                     << "1 × haftalık + 3 × günlük" << 4000.0 << "3000" << 13800.0 << 13800.0;
    QTest::newRow("ay ve hafta") << "34 MDA 501" << 3 << 37 * gun << QString() << 0.0 << 37 << 34800.0
                                 << "1 × aylık + 1 × haftalık" << 4000.0 << "11100" << 34800.0 << 34800.0;
    QTest::newRow("elle fiyat ve ekstra") << "34 MDA 504" << 7 << 2 * gun << "2000" << 250.0 << 2 << 2300.0
                                          << "2 × günlük" << 3000.0 << "600" << 2000.0 << 2250.0;
  }

  void teklifVeKayitAracinFiyatindan() {
    QFETCH(QString, plaka);
    QFETCH(int, sutun);
    QFETCH(int, dakika);
    QFETCH(QString, elleFiyat);
    QFETCH(double, ekstra);
    QFETCH(int, gun);
    QFETCH(double, tutar);
    QFETCH(QString, aciklama);
    QFETCH(double, depozito);
    QFETCH(QString, kmLimit);
    QFETCH(double, fiyat);
    QFETCH(double, toplam);
    ortam.arka().istekleriTemizle();
    sayfaAc(Sayfa::ayarlar);
    sayfaAc(Sayfa::kiralama);
    KiralamaSayfasi *s = kiralamaSayfasi();
    QVERIFY(s);
    const int satir = aracSatiri(s, plaka);
    QVERIFY(satir >= 0);
    QVERIFY(tikla(s->takvim(), Qt::LeftButton, {}, s->takvim()->hucreMerkezi(satir, sutun)));
    QTRY_VERIFY_WITH_TIMEOUT(s->form().has_value(), kBekle);
    const QDateTime bas = s->form()->bas;
    s->zamanAyarla(false, bas.addSecs(qint64(dakika) * 60));
    QTRY_VERIFY_WITH_TIMEOUT(s->teklif() && s->teklif()->gun == gun, kBekle);
    const kiralama_arka::KiralamaTeklifi t = *s->teklif();
    QVERIFY(!t.fiyatYok);
    QVERIFY(t.fiyat);
    QCOMPARE(t.fiyat->tutar, tutar);
    QCOMPARE(t.fiyat->aciklama, aciklama);
    QCOMPARE(t.depozito, depozito);
    QCOMPARE(t.kmLimitMetni, kmLimit);
    QVERIFY2(s->teklifKutusu()->text().contains(aciklama), qPrintable(s->teklifKutusu()->text()));

    s->musteriSec(QStringLiteral("83"));
    if (!elleFiyat.isEmpty()) s->fiyatAlani()->setText(elleFiyat);
    if (ekstra > 0) s->ekstraEkle(QStringLiteral("Bebek koltuğu"), QString::number(ekstra));
    QTRY_VERIFY_WITH_TIMEOUT(s->kaydetDugmesi() && s->kaydetDugmesi()->isEnabled(), kBekle);
    QVERIFY(tikla(s->kaydetDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s->bildirimMetni().startsWith(QStringLiteral("Kiralama ")), kBekle);
    const QString id = s->bildirimMetni().section(u' ', 1, 1);

    sayfaAc(Sayfa::ayarlar);
    sayfaAc(Sayfa::kiralama);
    s = kiralamaSayfasi();
    QVERIFY(s);
    const kiralama_arka::KiralamaKaydi *k = nullptr;
    for (const kiralama_arka::KiralamaKaydi &r : s->kiralamalar())
      if (r.id == id) k = &r;
    QVERIFY2(k, qPrintable(id));
    QCOMPARE(k->plaka, plaka);
    QCOMPARE(k->musteriAd, QStringLiteral("Mert Yıldız"));
    QCOMPARE(k->musteriTel, QStringLiteral("05441239876"));
    QCOMPARE(k->baslangic, double(bas.toMSecsSinceEpoch()));
    QCOMPARE(k->bitis, double(bas.addSecs(qint64(dakika) * 60).toMSecsSinceEpoch()));
    QCOMPARE(k->gun, QString::number(gun));
    QCOMPARE(k->fiyat, fiyat);
    QCOMPARE(k->fiyatAciklama.value_or(QString()), elleFiyat.isEmpty() ? aciklama : QStringLiteral("elle"));
    QCOMPARE(k->toplam, toplam);
    QCOMPARE(k->depozito, depozito);
    QCOMPARE(k->tutanak.kmLimitMetni, kmLimit);
    QCOMPARE(k->durum, QStringLiteral("rezerve"));
    // The card names the car and the renter.
    QStringList yazilar;
    for (const QLabel *l : s->listeKutusu()->findChildren<QLabel *>()) yazilar << l->text();
    const QString kart = yazilar.join(u'\n');
    QVERIFY2(kart.contains(stok_kiralama::kiralamaSatiri(*k)), qPrintable(kart));
    QVERIFY2(!kart.contains(QStringLiteral("01.01 00:00")), qPrintable(kart));
    // The calendar shows it from its first day to the window's end or its last.
    const int satir2 = aracSatiri(s, plaka);
    for (int g = sutun; g < std::min(sutun + gun, 14); ++g) {
      QCOMPARE(s->takvim()->hucre(satir2, g).musteri, QStringLiteral("Mert Yıldız"));
      QCOMPARE(s->takvim()->hucre(satir2, g).durum, QStringLiteral("rezerve"));
    }
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // An edit of a booking (its id given) moves its end; the quote and the
  // days follow, and the renter, the car and the note stay.
  void duzenlemeGerisiniKorur() {
    ortam.arka().istekleriTemizle();
    sayfaAc(Sayfa::ayarlar);
    sayfaAc(Sayfa::kiralama);
    KiralamaSayfasi *s = kiralamaSayfasi();
    QVERIFY(s);
    std::optional<kiralama_arka::KiralamaKaydi> k;
    for (const kiralama_arka::KiralamaKaydi &r : s->kiralamalar())
      if (r.plaka == QStringLiteral("34 MDA 504") && r.gun == QStringLiteral("1")) k = r;
    QVERIFY(k);
    s->yeniAc(std::nullopt, std::nullopt, &*k);
    QTRY_VERIFY_WITH_TIMEOUT(s->form().has_value(), kBekle);
    s->notAlani()->setText(QStringLiteral("Kadıköy iskele teslim"));
    s->zamanAyarla(false, s->form()->bit.addDays(1));
    QTRY_VERIFY_WITH_TIMEOUT(s->teklif() && s->teklif()->gun == 2, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(s->kaydetDugmesi() && s->kaydetDugmesi()->isEnabled(), kBekle);
    QVERIFY(tikla(s->kaydetDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s->bildirimMetni().startsWith(QStringLiteral("Kiralama ") + k->id), kBekle);

    sayfaAc(Sayfa::ayarlar);
    sayfaAc(Sayfa::kiralama);
    s = kiralamaSayfasi();
    QVERIFY(s);
    const kiralama_arka::KiralamaKaydi *d = nullptr;
    for (const kiralama_arka::KiralamaKaydi &r : s->kiralamalar())
      if (r.id == k->id) d = &r;
    QVERIFY(d);
    QCOMPARE(d->gun, QStringLiteral("2"));
    QCOMPARE(d->fiyat, 2300.0);
    QCOMPARE(d->fiyatAciklama.value_or(QString()), QStringLiteral("2 × günlük"));
    QCOMPARE(d->baslangic, k->baslangic);
    QCOMPARE(d->bitis, k->bitis + 86400000.0);
    QCOMPARE(d->plaka, k->plaka);
    QCOMPARE(d->musteriAd, k->musteriAd);
    QCOMPARE(d->musteri, k->musteri);
    QCOMPARE(d->notu, QStringLiteral("Kadıköy iskele teslim"));
    QCOMPARE(d->durum, QStringLiteral("rezerve"));
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // A new booking handed over (km, fuel, signature), taken back with more km
  // than its allowance and less fuel, and another one cancelled: each is
  // kept and shown after the page is read again.
  void teslimIadeIptalKalir() {
    ortam.arka().istekleriTemizle();
    KiralamaSayfasi *s = yenidenAc();
    QVERIFY(s);
    const QString id = kiralamaYap(QStringLiteral("34 MDA 502"), 8);
    QVERIFY(!id.isEmpty());
    s = yenidenAc();
    const kiralama_arka::KiralamaKaydi *k = kiralama(s, id);
    QVERIFY(k);
    QCOMPARE(k->fiyat, 1600.0);
    QCOMPARE(k->tutanak.kmLimitMetni, QStringLiteral("300"));

    // The handover: km, a full tank and the customer's signature.
    s->tutanakAc(QStringLiteral("teslim"), *k);
    stok_kiralama::TutanakFormu *t = s->tutanak();
    QVERIFY(t);
    t->kmAlani()->setText(QStringLiteral("42150"));
    QTest::mousePress(t->imza(), Qt::LeftButton, {}, QPoint(20, 30));
    for (int x = 30; x <= 120; x += 10) {
      QMouseEvent e(QEvent::MouseMove, QPointF(x, 30 + x / 4), t->imza()->mapToGlobal(QPointF(x, 30 + x / 4)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(t->imza(), &e);
    }
    QTest::mouseRelease(t->imza(), Qt::LeftButton, {}, QPoint(120, 60));
    QVERIFY(tikla(t->kaydetDugmesi()));
    QTRY_COMPARE_WITH_TIMEOUT(s->bildirimMetni(),
                              QStringLiteral("Araç teslim edildi; tutanak ve imza kaydedildi."), kBekle);
    s = yenidenAc();
    k = kiralama(s, id);
    QVERIFY(k);
    QCOMPARE(k->durum, QStringLiteral("teslim"));
    QVERIFY(k->cikis);
    QCOMPARE(k->cikis->km, 42150.0);
    QCOMPARE(k->cikis->yakit, QStringLiteral("8"));

    // The return: 150 km over the allowance at 5 TL, two eighths of fuel
    // short at 175 TL, and a charge typed in.
    s->tutanakAc(QStringLiteral("iade"), *k);
    t = s->tutanak();
    QVERIFY(t);
    t->kmAlani()->setText(QStringLiteral("42600"));
    t->yakitKaydirici()->setValue(6);
    t->ucretEkle();
    QVERIFY(!t->ucretler().isEmpty());
    t->ucretler().last().first->setText(QStringLiteral("Ayna kırık"));
    t->ucretler().last().second->setText(QStringLiteral("400"));
    QVERIFY(tikla(t->kaydetDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s->bildirimMetni().startsWith(QStringLiteral("İade alındı.")), kBekle);
    QVERIFY2(s->bildirimMetni().contains(QStringLiteral("Fazla km 150")), qPrintable(s->bildirimMetni()));
    s = yenidenAc();
    k = kiralama(s, id);
    QVERIFY(k);
    QCOMPARE(k->durum, QStringLiteral("iade"));
    QVERIFY(k->donus);
    QCOMPARE(k->donus->km, 42600.0);
    QCOMPARE(k->donus->yakit, QStringLiteral("6"));
    QStringList farklar;
    for (const kiralama_arka::KiralamaKaydi::Fark &f : k->farklar)
      farklar << f.aciklama + QLatin1Char('=') + QString::number(f.tutar);
    QCOMPARE(farklar, (QStringList{QStringLiteral("Fazla km 150=750"), QStringLiteral("Eksik yakıt 2/8=350"),
                                   QStringLiteral("Ayna kırık=400")}));
    QCOMPARE(k->toplam, 1600.0 + 750 + 350 + 400);

    // Another booking cancelled leaves the calendar and shows "İptal".
    const QString iptal = kiralamaYap(QStringLiteral("34 MDA 502"), 11);
    QVERIFY(!iptal.isEmpty());
    s = yenidenAc();
    k = kiralama(s, iptal);
    QVERIFY(k);
    bilesenler::arkada(s->iptalEt(k->kimlikHam), s);
    QTRY_VERIFY_WITH_TIMEOUT(kiralama(s, iptal) && kiralama(s, iptal)->durum == QStringLiteral("iptal"),
                             kBekle);
    s = yenidenAc();
    k = kiralama(s, iptal);
    QVERIFY(k);
    QCOMPARE(k->durum, QStringLiteral("iptal"));
    const int satir = aracSatiri(s, QStringLiteral("34 MDA 502"));
    QCOMPARE(s->takvim()->hucre(satir, 11).kiralama, -1);
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // A booking of the Transit Courier on a day of Ayşe Koç's: the quote names
  // her booking and "Kaydet" stays off; the day after hers is free again.
  void ustUsteRezervasyonUyarilir() {
    ortam.arka().istekleriTemizle();
    KiralamaSayfasi *s = yenidenAc();
    QVERIFY(s);
    const QDate gun = QDate::currentDate().addDays(2);
    s->yeniAc(qint64(502), gun);
    QTRY_VERIFY_WITH_TIMEOUT(s->teklif() && s->teklif()->cakisma, kBekle);
    QVERIFY2(s->teklif()->cakisma->startsWith(QStringLiteral("Araç bu tarihlerde dolu: Ayşe Koç, ")),
             qPrintable(*s->teklif()->cakisma));
    QVERIFY2(s->teklifKutusu()->text().contains(QStringLiteral("Ayşe Koç")),
             qPrintable(s->teklifKutusu()->text()));
    s->musteriSec(QStringLiteral("83"));
    QVERIFY(s->kaydetDugmesi() && !s->kaydetDugmesi()->isEnabled());
    // Hers ends three days after it starts: a week on the car is free.
    s->zamanAyarla(true, QDateTime(gun.addDays(5), QTime(10, 0)));
    s->zamanAyarla(false, QDateTime(gun.addDays(6), QTime(10, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(s->teklif() && !s->teklif()->cakisma && s->teklif()->gun == 1, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(s->kaydetDugmesi()->isEnabled(), kBekle);
    s->formuKapat();
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // The Egea booked a day and five hours before now for a day, handed over:
  // overdue, the card says "Dönüş gecikti"; taken back, the late days are
  // charged at its daily price (1,150 TL) and the badge stays.
  void gecIadeGorunurVeUcretlenir() {
    ortam.arka().istekleriTemizle();
    KiralamaSayfasi *s = yenidenAc();
    QVERIFY(s);
    const QDateTime simdi = QDateTime::currentDateTime();
    const QDateTime bit(simdi.date(), QTime(simdi.time().hour(), simdi.time().minute()));
    s->yeniAc(qint64(504), simdi.date());
    QTRY_VERIFY_WITH_TIMEOUT(s->form().has_value(), kBekle);
    s->zamanAyarla(true, bit.addSecs(-(2 * 24 + 5) * 3600));
    s->zamanAyarla(false, bit.addSecs(-(24 + 5) * 3600));
    QTRY_VERIFY_WITH_TIMEOUT(s->teklif() && s->teklif()->gun == 1 && !s->teklif()->cakisma, kBekle);
    s->musteriSec(QStringLiteral("83"));
    QTRY_VERIFY_WITH_TIMEOUT(s->kaydetDugmesi()->isEnabled(), kBekle);
    QVERIFY(tikla(s->kaydetDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s->bildirimMetni().startsWith(QStringLiteral("Kiralama ")), kBekle);
    const QString id = s->bildirimMetni().section(u' ', 1, 1);
    s = yenidenAc();
    const kiralama_arka::KiralamaKaydi *k = kiralama(s, id);
    QVERIFY(k);
    QVERIFY(!k->gecikti);

    s->tutanakAc(QStringLiteral("teslim"), *k);
    stok_kiralama::TutanakFormu *t = s->tutanak();
    QVERIFY(t);
    t->kmAlani()->setText(QStringLiteral("51200"));
    imzala(t);
    QVERIFY(tikla(t->kaydetDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s->bildirimMetni().startsWith(QStringLiteral("Araç teslim edildi")), kBekle);
    s = yenidenAc();
    k = kiralama(s, id);
    QVERIFY(k);
    QCOMPARE(k->durum, QStringLiteral("teslim"));
    QVERIFY(k->gecikti);
    const QList<QLabel *> rozetler =
        s->listeKutusu()->findChildren<QLabel *>(QStringLiteral("gecikmeRozeti"));
    QVERIFY(!rozetler.isEmpty());
    QCOMPARE(rozetler.first()->text(), QStringLiteral("Dönüş gecikti"));
    // While it is out past its end, today's cell of the car is taken.
    const int satir = aracSatiri(s, QStringLiteral("34 MDA 504"));
    QVERIFY(satir >= 0);
    QCOMPARE(s->takvim()->hucre(satir, 0).durum, QStringLiteral("teslim"));

    s->tutanakAc(QStringLiteral("iade"), *k);
    t = s->tutanak();
    QVERIFY(t);
    t->kmAlani()->setText(QStringLiteral("51400"));
    QVERIFY(tikla(t->kaydetDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(s->bildirimMetni().startsWith(QStringLiteral("İade alındı.")), kBekle);
    QVERIFY2(s->bildirimMetni().contains(QStringLiteral("Geç iade 2 gün")), qPrintable(s->bildirimMetni()));
    s = yenidenAc();
    k = kiralama(s, id);
    QVERIFY(k);
    QCOMPARE(k->durum, QStringLiteral("iade"));
    QVERIFY(k->gecikti);
    QStringList farklar;
    for (const kiralama_arka::KiralamaKaydi::Fark &f : k->farklar)
      farklar << f.aciklama + QLatin1Char('=') + QString::number(f.tutar);
    QCOMPARE(farklar, QStringList{QStringLiteral("Geç iade 2 gün=2300")});
    QCOMPARE(k->toplam, 1150.0 + 2300);
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // "Ceza / HGS yansıt" on the Clio out with Ahmet Çelik: yesterday's parking
  // fine and bridge toll are on his card after the page is read again, with
  // the total raised; pressed again, there is nothing left to charge.
  void cezaYansitilirVeKalir() {
    ortam.arka().istekleriTemizle();
    KiralamaSayfasi *s = yenidenAc();
    QVERIFY(s);
    const kiralama_arka::KiralamaKaydi *k = nullptr;
    for (const kiralama_arka::KiralamaKaydi &r : s->kiralamalar())
      if (r.plaka == QStringLiteral("34 MDA 501") && r.durum == QStringLiteral("teslim")) k = &r;
    QVERIFY(k);
    const QString id = k->id;
    const double toplam = k->toplam;
    QVERIFY(k->farklar.isEmpty());
    bilesenler::arkada(s->cezaYansit(*k), s);
    QTRY_COMPARE_WITH_TIMEOUT(s->bildirimMetni(),
                              QStringLiteral("O tarihlerdeki ceza / HGS kayıtları kiralamaya yansıtıldı."),
                              kBekle);
    s = yenidenAc();
    k = kiralama(s, id);
    QVERIFY(k);
    QStringList farklar;
    for (const kiralama_arka::KiralamaKaydi::Fark &f : k->farklar)
      farklar << f.aciklama + QLatin1Char('=') + QString::number(f.tutar) + QLatin1Char('/') +
                     (f.kayit ? QString::number(f.kayit->get<double>()) : QString());
    // In the order of the car's records, newest first.
    QCOMPARE(farklar, (QStringList{QStringLiteral("HGS · Köprü geçişi=150/942"),
                                   QStringLiteral("Trafik cezası · Hatalı park=533/941")}));
    QCOMPARE(k->toplam, toplam + 533 + 150);
    QStringList yazilar;
    for (const QLabel *l : s->listeKutusu()->findChildren<QLabel *>()) yazilar << l->text();
    QVERIFY2(yazilar.join(u'\n').contains(QStringLiteral("Hatalı park")), qPrintable(yazilar.join(u'\n')));

    bilesenler::arkada(s->cezaYansit(*k), s);
    QTRY_COMPARE_WITH_TIMEOUT(
        s->bildirimMetni(),
        QStringLiteral("Bu araçta yansıtılacak ceza / HGS kaydı yok. Önce Araçlar'dan ceza kaydını girin."),
        kBekle);
    s = yenidenAc();
    QCOMPARE(kiralama(s, id)->farklar.size(), qsizetype(2));
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // The prices tab: the Egea's daily price typed with a decimal comma is
  // kept, shown on the calendar and in the tab opened anew; a price that is
  // no number is refused with the backend's words and changes nothing.
  void fiyatKaydedilirVeKalir_data() {
    QTest::addColumn<QString>("gunluk");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("okunan");  // the daily price read back
    QTest::addColumn<QString>("takvimde");
    QTest::newRow("sayı olmayan") << "1.290,5"
                                  << "Fiyat alanlarına yalnız sayı yazın (ör. 1250 ya da 4,5)."
                                  << "1150"
                                  << "1.150 TL/gün";
    QTest::newRow("ondalık virgülle") << "1290,5"
                                      << "Fiyat kaydedildi."
                                      << "1290.5"
                                      << "1.290,5 TL/gün";
  }
  void fiyatKaydedilirVeKalir() {
    QFETCH(QString, gunluk);
    QFETCH(QString, mesaj);
    QFETCH(QString, okunan);
    QFETCH(QString, takvimde);
    ortam.arka().istekleriTemizle();
    KiralamaSayfasi *s = yenidenAc();
    QVERIFY(s);
    s->sekmeSec(QStringLiteral("fiyat"));
    stok_kiralama::Fiyatlar *f = s->fiyatSekmesi();
    QVERIFY(f);
    f->alan(504, QStringLiteral("gunluk"))->setText(gunluk);
    f->alan(504, QStringLiteral("haftalik"))->setText(QStringLiteral("7000"));
    bilesenler::arkada(f->kaydet(504), f);
    QTRY_COMPARE_WITH_TIMEOUT(f->mesaj(), mesaj, kBekle);

    s = yenidenAc();
    QCOMPARE(s->fiyatlar().value(QStringLiteral("504")).value(QStringLiteral("gunluk")), okunan);
    QCOMPARE(s->fiyatlar().value(QStringLiteral("504")).value(QStringLiteral("haftalik")),
             mesaj == QStringLiteral("Fiyat kaydedildi.") ? QStringLiteral("7000") : QStringLiteral("7200"));
    // Another car's tariff stays as it was.
    QCOMPARE(s->fiyatlar().value(QStringLiteral("505")).value(QStringLiteral("gunluk")),
             QStringLiteral("1500"));
    QCOMPARE(s->takvim()->fiyatMetni(aracSatiri(s, QStringLiteral("34 MDA 504"))), takvimde);
    s->sekmeSec(QStringLiteral("fiyat"));
    QTRY_VERIFY_WITH_TIMEOUT(s->fiyatSekmesi(), kBekle);
    QCOMPARE(s->fiyatSekmesi()->alan(504, QStringLiteral("gunluk"))->text(), okunan);
    s->sekmeSec(QStringLiteral("takvim"));
    QVERIFY(bekleYanitlar(kBekle));
    // A refusal is the backend's answer the page shows; nothing else fails.
    QStringList h = hataliCevaplar();
    h.removeIf([](const QString &c) { return c.contains(QStringLiteral("kiralama_fiyat_kaydet")); });
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // Every page of the account's menu opens with no answer of 400 or above.
  void menudekiSayfalarHatasiz() { menudekiSayfalarHatasizAcilir(); }
};

QTEST_MAIN(TstYolKiralama)
#include "tst_yol_kiralama.moc"

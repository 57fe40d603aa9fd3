// The stock road at "Demo Restoran": a new item with its quantity and goods
// received on an item, through the kitchen stock page; the page opened again
// shows both from the stand-in. The day summary's low stock is the stock
// page's own.
#include <QComboBox>
#include <QtTest>

#include "mutfak_stok_yolu.h"
#include "ortak/kasa/kasa_gosterge.h"
#include "sayfalar/ozet.h"
#include "siparis/restoran_kasa.h"
#include "stok/mutfak_stok.h"
#include "stok/stok_sayfasi.h"
#include "stok_ekip_yolu.h"
#include "zemvar/deger.h"

using mutfak_stok::Sutun;
using stok_ekip_yolu::Yol;

using namespace mutfak_stok_yolu;

class TstYolStok : public QObject {
  Q_OBJECT
  Yol yol;

  MutfakStok *stokAc() { return mutfak_stok_yolu::stokAc(yol); }
  // `eski` is a QPointer because the old page may be destroyed while the new one opens, and it
  // then turns null instead of dangling. Callers go on with the returned page; pointers to the old
  // page or its children must not be used after this.
  MutfakStok *yenidenAc(QPointer<MutfakStok> eski) { return mutfak_stok_yolu::yenidenAc(yol, eski); }

 private Q_SLOTS:
  void initTestCase() { yol.ortam.kur(); }
  // Runs before each test; when the sign-in fails here, Qt Test skips the test function itself.
  void init() { QVERIFY(yol.girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"))); }
  void cleanup() { yol.kapat(); }
  void cleanupTestCase() { yol.ortam.bitir(); }

  // A new item with its present quantity is listed with it after a reopen.
  void yeniKalemMiktariylaKalir() {
    MutfakStok *m = stokAc();
    QVERIFY(m);
    // The item must be absent at the start, or finding it later would prove nothing.
    QVERIFY(!kalemBul(*m, QStringLiteral("Un")));
    yol.ortam.arka().istekleriTemizle();
    stok_ekip_yolu::yaz(m->adAlani(), QStringLiteral("Un"));
    stok_ekip_yolu::yaz(m->miktarAlani(), QStringLiteral("25"));
    // The unit is picked by its stored data, so the label shown may change without breaking this.
    m->birimSecimi()->setCurrentIndex(m->birimSecimi()->findData(QStringLiteral("kg")));
    stok_ekip_yolu::yaz(m->kritikAlani(), QStringLiteral("5"));
    stok_ekip_yolu::yaz(m->grupAlani(), QStringLiteral("Hamur"));
    QVERIFY(tikla(m->ekleDugmesi()));
    // Reopening waits until the item is listed, so that it cannot overtake the save.
    QTRY_VERIFY_WITH_TIMEOUT(kalemBul(*m, QStringLiteral("Un")).has_value(), kBekle);

    m = yenidenAc(m);
    QVERIFY(m);
    const auto un = kalemBul(*m, QStringLiteral("Un"));
    QVERIFY2(un, "yeni kalem yeniden açılınca listede yok");
    // The cells are looked up by item number, which is first known here, from the reopened page.
    const qint64 id = un->no;
    // The typed 25 and the chosen kg must come back as one text. A cell not there yet counts as an
    // empty one, so the check retries instead of reading an empty optional.
    QTRY_COMPARE_WITH_TIMEOUT(m->hucre(id, Sutun::miktar).value_or(mutfak_stok::Hucre{}).metin,
                              QStringLiteral("25 kg"), kBekle);
    QCOMPARE(m->hucre(id, Sutun::grup).value_or(mutfak_stok::Hucre{}).metin, QStringLiteral("Hamur"));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }

  // Goods received on an item are one of its movements after a reopen.
  void malGirisiHareketlerdeKalir() {
    MutfakStok *m = stokAc();
    QVERIFY(m);
    const qint64 ayran = kalemBul(*m, QStringLiteral("Ayran")).value_or(stok_arka::MutfakKalemi{}).no;
    QVERIFY(ayran > 0);
    yol.ortam.arka().istekleriTemizle();
    QVERIFY(satiraBas(*m, ayran));
    QTRY_VERIFY_WITH_TIMEOUT(m->bant(ayran) && m->bant(ayran)->isVisible(), kBekle);
    mutfak_stok::KalemBandi *b = m->bant(ayran);
    auto *tur = b->findChild<QComboBox *>(QStringLiteral("hareketTuru"));
    QVERIFY(tur);
    tur->setCurrentIndex(tur->findData(QStringLiteral("giris")));
    stok_ekip_yolu::yaz(b->findChild<QLineEdit *>(QStringLiteral("hareketMiktari")), QStringLiteral("48"));
    stok_ekip_yolu::yaz(b->findChild<QLineEdit *>(QStringLiteral("hareketTutari")), QStringLiteral("432"));
    QVERIFY(tikla(b->findChild<QPushButton *>(QStringLiteral("hareketKaydet"))));
    // Counted from the clearing above, so calls made while the page was opening do not matter.
    QTRY_COMPARE_WITH_TIMEOUT(yol.cagrilar(QStringLiteral("stok_alimi")).size(), 1, kBekle);
    // The emptied quantity field is the sign that the entry went through; only then is the page
    // reopened.
    QTRY_VERIFY_WITH_TIMEOUT(b->findChild<QLineEdit *>(QStringLiteral("hareketMiktari"))->text().isEmpty(),
                             kBekle);

    m = yenidenAc(m);
    QVERIFY(m);
    QVERIFY(satiraBas(*m, ayran));
    QTRY_VERIFY_WITH_TIMEOUT(m->bant(ayran) && m->bant(ayran)->isVisible(), kBekle);
    // Reads the band's lines anew at each try, as they may arrive after the band is shown.
    const auto girisVar = [m, ayran] {
      for (const QString &s : m->bant(ayran)->hareketSatirlari())
        if (s.contains(QStringLiteral("Giriş +48 adet · Alım"))) return true;
      return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(girisVar(), qPrintable(m->bant(ayran)->hareketSatirlari().join(u'\n')), kBekle);
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }

  // The summary's items below their critical level are the stock page's, with
  // the same quantities.
  void ozetinAzalanStoguStokSayfasinin() {
    MutfakStok *m = stokAc();
    QVERIFY(m);
    QStringList stokta;
    for (const stok_arka::MutfakKalemi &k : *m->kalemler())
      if (k.azaldi) stokta << k.ad + u' ' + deger::gercekMetni(k.miktar);
    // With nothing low, two empty lists would match and the comparison below would say nothing.
    QVERIFY(!stokta.isEmpty());

    yol.ortam.arka().istekleriTemizle();
    QWidget *govde = yol.ac(Sayfa::ozet);
    QVERIFY(govde);
    RestoranKasa *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = Yol::bul<RestoranKasa>(govde)), kBekle);
    auto *ozetTusu = kasa->findChild<QPushButton *>(QStringLiteral("ozetTusu"));
    QTRY_VERIFY_WITH_TIMEOUT(ozetTusu && ozetTusu->isVisible(), kBekle);
    QVERIFY(tikla(ozetTusu));
    IsletmeGostergesi *g = nullptr;
    // The gauge and its summary are both awaited, because the summary is dereferenced next.
    QTRY_VERIFY_WITH_TIMEOUT((g = Yol::bul<IsletmeGostergesi>(govde)) && g->ozet(), kBekle);
    QStringList ozette;
    for (const auto &k : g->ozet()->stokListe) ozette << k.ad + u' ' + deger::gercekMetni(k.miktar);
    // The lists are compared in order, so both screens must also sort the low items alike.
    QCOMPARE(ozette, stokta);
    QCOMPARE(g->ozet()->stokAzalan, qint64(stokta.size()));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }
};

QTEST_MAIN(TstYolStok)
#include "tst_yol_stok.moc"

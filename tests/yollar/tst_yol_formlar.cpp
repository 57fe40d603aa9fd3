// The forms' road: a wrong or missing value typed into a real form, signed in
// to the demo, shows its message under the field, keeps what was typed and
// sends nothing; the right value is then sent and the page shows what was
// kept.
#include <QComboBox>
#include <QtTest>

#include "alan_mesaji.h"
#include "ekip/calisan_formu.h"
#include "ekip/calisanlar_sayfasi.h"
#include "isletme_ayar/isletme_ayar_api.h"
#include "isletme_ayar/isletme_ayar_para_sadakat.h"
#include "kuryeler/teslim_kurye_ayarlari.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "stok/mutfak_stok.h"
#include "stok/stok_sayfasi.h"
#include "yol_ortami.h"

namespace ooo = isletme_ayar_odeme_ortak;

namespace {

// These messages are compared as a whole with what stands under a field, so a changed word or
// example in the form has to be changed here too.
const QString kBos = QStringLiteral("Bu alan boş bırakılamaz.");
const QString kTelefon = QStringLiteral("Telefonu 0 ile 11 hane yazın (ör. 0532 111 22 33).");
const QString kTutar = QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
const QString kMiktar = QStringLiteral("Miktarı rakamla yazın (ör. 2,5).");

// The names of the staff page's rows.
QStringList listelenenler(QWidget *sayfa) {
  QStringList l;
  // The row's text ends with an arrow, which the tests add to a name before they look for it.
  for (QWidget *s : sayfa->findChildren<QWidget *>(QStringLiteral("calisanSatiri")))
    if (auto *ad = s->findChild<QPushButton *>(QStringLiteral("ad"))) l << ad->text();
  return l;
}

std::optional<stok_arka::MutfakKalemi> kalemBul(const MutfakStok &m, const QString &ad) {
  // An unread list is treated as an empty one, so "not read yet" and "not there" both give
  // nullopt. The item is returned as a copy and stays valid when the page reads its list again.
  for (const stok_arka::MutfakKalemi &k : m.kalemler().value_or(QList<stok_arka::MutfakKalemi>()))
    if (k.ad == ad) return k;
  return std::nullopt;
}

}  // namespace

// Most of the tests take the same path: a wrong value goes in, the save is clicked, the message
// and the kept text are checked, and the log must have no save call. Then the value is mended and
// saved. The log is cleared just before the first save, so the counts begin at zero.
class TstYolFormlar : public YolTesti {
  Q_OBJECT

  // The staff page, opened fresh, once its list shows.
  CalisanlarSayfasi *calisanlarAc() {
    QWidget *govde = sayfaAc(Sayfa::calisanlar);
    CalisanlarSayfasi *s = nullptr;
    // The page is ready once it lists a name; until then it may be missing or still reading. On a
    // timeout null is returned even if the page was found, so a test does not go on with an empty
    // list.
    if (!QTest::qWaitFor(
            [&] { return (s = bulunan<CalisanlarSayfasi>(govde)) && !listelenenler(s).isEmpty(); }, kBekle))
      return nullptr;
    return s;
  }

  MutfakStok *stokAc() {
    QWidget *govde = sayfaAc(Sayfa::stok);
    MutfakStok *m = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              auto *s = bulunan<StokSayfasi>(govde);
              // The stock page can hold a view of another type, for which the cast gives null and
              // the wait goes on. A list that was read but is empty is accepted here, unlike on
              // the staff page.
              m = s ? qobject_cast<MutfakStok *>(s->gorunum()) : nullptr;
              return m && m->kalemler().has_value();
            },
            kBekle))
      return nullptr;
    return m;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void init() { hesabaGir(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234")); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // The employee form: each wrong field is named under it and nothing is
  // saved; with the field mended the employee is saved, the page says so and
  // lists them again after a reopen.
  void calisanFormu_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("ad");
    // Here the field under test is the name itself, so the right value and the name looked for in
    // the list are the same.
    QTest::newRow("ad boş") << "adSoyad"
                            << "" << kBos << "Ece Yalın"
                            << "Ece Yalın";
    // The right value has spaces between its groups and must be accepted as typed: "0532 555 66
    // 77" has 11 digits and starts with 0.
    QTest::newRow("telefon yazısı") << "telefon"
                                    << "telefon" << kTelefon << "0532 555 66 77"
                                    << "Oya Tan";
    // Commas as group marks do not make a readable amount, so the message is about the form of the
    // number. The next row writes a large value without commas; that one is read and fails at the
    // limit of 10.000.000.
    QTest::newRow("maaş virgülle gruplu") << "ucret"
                                          << "99,999,999,999,999" << kTutar << "32500"
                                          << "Cem Er";
    QTest::newRow("maaş sınır üstü") << "ucret"
                                     << "99999999999999"
                                     << "En fazla 10.000.000 TL olabilir."
                                     << "28500"
                                     << "Nil Su";
    // Three digits are too few, but the mended value is empty: the number may be left out, and is
    // checked when something is typed.
    QTest::newRow("TC kısa") << "tc"
                             << "123"
                             << "TC kimlik no 11 hanedir."
                             << ""
                             << "Ali Can";
  }
  void calisanFormu() {
    QFETCH(QString, alan);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    QFETCH(QString, dogru);
    QFETCH(QString, ad);
    QPointer<CalisanlarSayfasi> s = calisanlarAc();
    QVERIFY(s);
    const QString satir = ad + QStringLiteral(" ›");
    QVERIFY(!listelenenler(s).contains(satir));
    QVERIFY(tikla(s->findChild<QPushButton *>(QStringLiteral("yeniCalisan"))));
    CalisanFormu *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = s->findChild<CalisanFormu *>()) && form->isVisible(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    // The answers awaited above can make the page draw its form anew, so the pointer is fetched
    // again before its fields are taken.
    form = s->findChild<CalisanFormu *>();
    QVERIFY(form);
    auto *adAlani = form->findChild<QLineEdit *>(QStringLiteral("adSoyad"));
    auto *telAlani = form->findChild<QLineEdit *>(QStringLiteral("telefon"));
    auto *yanlisAlan = form->findChild<QLineEdit *>(alan);
    QVERIFY(adAlani && telAlani && yanlisAlan);
    yaz(adAlani, ad);
    yaz(telAlani, QStringLiteral("05321234567"));
    // The wrong value goes in last. In the "adSoyad" row this is the same field as adAlani, so the
    // empty text has to replace the name typed before; in the other rows name and phone stay
    // valid, and one field alone is wrong.
    yeniden(yanlisAlan, yanlis);
    ortam.arka().istekleriTemizle();

    QVERIFY(tikla(form->findChild<QPushButton *>(QStringLiteral("kaydet"))));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(yanlisAlan), mesaj, kBekle);
    // A refused save must not clear or reformat what the user typed.
    QCOMPARE(yanlisAlan->text(), yanlis);
    // A save sent by mistake would be under way at this point. Waiting for the answers first gives
    // it time to reach the log, so the empty check means something.
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cagrilar(QStringLiteral("calisan_kaydet")).isEmpty());
    QVERIFY(form->isVisible());

    yeniden(yanlisAlan, dogru);
    // The message has to go with the corrected text, before the save is clicked again.
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(yanlisAlan), QString(), kBekle);
    QVERIFY(tikla(form->findChild<QPushButton *>(QStringLiteral("kaydet"))));
    QTRY_VERIFY_WITH_TIMEOUT(listelenenler(s).contains(satir), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(bul<QLabel>(s, "bilgi", QStringLiteral("Kaydedildi: ") + ad + QLatin1Char('.')),
                             kBekle);
    // One call in all: the refused click sent none and the second click sent one.
    QCOMPARE(cagrilar(QStringLiteral("calisan_kaydet")).size(), 1);

    QVERIFY(sayfaAc(Sayfa::ozet));
    // The old page must be gone before the staff page is opened again, or its list, which has the
    // name already, could be found in place of a fresh one.
    QTRY_VERIFY_WITH_TIMEOUT(s.isNull(), kBekle);
    s = calisanlarAc();
    QVERIFY(s);
    QVERIFY2(listelenenler(s).contains(satir), qPrintable(listelenenler(s).join(u'\n')));
    QVERIFY(cevaplarTemiz("çalışan formu"));
  }

  // A new stock item: a missing name or a quantity that is no number is
  // named under its field and nothing is added; mended, the item is added
  // with its quantity, the page says so, and the list has it after a reopen.
  void stokKalemi_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("ad");
    QTest::newRow("boş Ekle") << "kalemAdi"
                              << "" << kBos << "Pirinç"
                              << "Pirinç";
    QTest::newRow("miktar abc") << "miktar"
                                << "abc" << kMiktar << "12,5"
                                << "Mercimek";
    QTest::newRow("kritik abc") << "kritik"
                                << "abc" << kMiktar << "2"
                                << "Bulgur";
  }
  void stokKalemi() {
    QFETCH(QString, alan);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    QFETCH(QString, dogru);
    QFETCH(QString, ad);
    QPointer<MutfakStok> m = stokAc();
    QVERIFY(m);
    QVERIFY(!kalemBul(*m, ad));
    // The column's name is mapped to the page's accessor; whatever is neither "kalemAdi" nor
    // "miktar" ends at the critical quantity, so a row for a further field needs its own case
    // here.
    QLineEdit *yanlisAlan = alan == QLatin1String("kalemAdi") ? m->adAlani()
                            : alan == QLatin1String("miktar") ? m->miktarAlani()
                                                              : m->kritikAlani();
    yaz(m->adAlani(), ad);
    // A valid quantity is set in every row, so that the wrong field is the one reason for a
    // refusal. It is replaced just below in the "miktar" row.
    yaz(m->miktarAlani(), QStringLiteral("4"));
    yeniden(yanlisAlan, yanlis);
    ortam.arka().istekleriTemizle();

    QVERIFY(tikla(m->ekleDugmesi()));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(yanlisAlan), mesaj, kBekle);
    QCOMPARE(yanlisAlan->text(), yanlis);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cagrilar(QStringLiteral("stok_kalemi_kaydet")).isEmpty());

    yeniden(yanlisAlan, dogru);
    QVERIFY(tikla(m->ekleDugmesi()));
    QTRY_VERIFY_WITH_TIMEOUT(kalemBul(*m, ad).has_value(), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(m->bilgiEtiketi()->isVisible() ? m->bilgiEtiketi()->text() : QString(),
                              QStringLiteral("Eklendi: ") + ad + QLatin1Char('.'), kBekle);
    // The expected quantity depends on the row: "12,5" typed with a decimal comma must be stored
    // as 12.5, while the other rows keep the 4 typed at the start.
    const double miktar = alan == QLatin1String("miktar") ? 12.5 : 4;

    QVERIFY(sayfaAc(Sayfa::calisanlar));
    QTRY_VERIFY_WITH_TIMEOUT(m.isNull(), kBekle);
    m = stokAc();
    QVERIFY(m);
    // Read from the page opened again, so the name and the quantity come from a new read and not
    // from the form that was filled in.
    const auto k = kalemBul(*m, ad);
    QVERIFY2(k, "eklenen kalem yeniden açılınca listede yok");
    QCOMPARE(k->miktar, miktar);
    QVERIFY(cevaplarTemiz("stok kalemi"));
  }

  // Goods received of "abc" are named under the quantity and not booked.
  void malGirisi() {
    QPointer<MutfakStok> m = stokAc();
    QVERIFY(m);
    // If "Ayran" is not listed, the number of a default-built item is taken, and the check below
    // demands one above 0 before it is used to find the row.
    const qint64 ayran = kalemBul(*m, QStringLiteral("Ayran")).value_or(stok_arka::MutfakKalemi{}).no;
    QVERIFY(ayran > 0);
    const QRect r = m->liste()->ustAlani(ayran);
    QVERIFY(!r.isEmpty());
    // The row is clicked by position: the list gives the rectangle of the row's upper part, and
    // the click goes to the viewport at its centre. An empty rectangle is ruled out first, as its
    // centre would hit no row.
    QTest::mouseClick(m->liste()->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_VERIFY_WITH_TIMEOUT(m->bant(ayran) && m->bant(ayran)->isVisible(), kBekle);
    mutfak_stok::KalemBandi *b = m->bant(ayran);
    auto *tur = b->findChild<QComboBox *>(QStringLiteral("hareketTuru"));
    QVERIFY(tur);
    // The entry is chosen by its data, "giris", so the test does not depend on the text or the
    // order of the entries.
    tur->setCurrentIndex(tur->findData(QStringLiteral("giris")));
    auto *miktar = b->findChild<QLineEdit *>(QStringLiteral("hareketMiktari"));
    QVERIFY(miktar);
    yaz(miktar, QStringLiteral("abc"));
    // The message is there from typing alone, before the save button is touched. It is checked
    // again after the click, which must neither remove it nor book the goods.
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(miktar), kMiktar, kBekle);
    ortam.arka().istekleriTemizle();
    QVERIFY(tikla(b->findChild<QPushButton *>(QStringLiteral("hareketKaydet"))));
    QVERIFY(bekleYanitlar(kBekle));
    QCOMPARE(altindakiMesaj(miktar), kMiktar);
    QCOMPARE(miktar->text(), QStringLiteral("abc"));
    QVERIFY(cagrilar(QStringLiteral("stok_alimi")).isEmpty());

    yeniden(miktar, QStringLiteral("6"));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(miktar), QString(), kBekle);
    QVERIFY(tikla(b->findChild<QPushButton *>(QStringLiteral("hareketKaydet"))));
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar(QStringLiteral("stok_alimi")).size(), 1, kBekle);
    // The page is captured as a QPointer and its band is fetched on each call, so a poll gives
    // false, and does not reach a deleted object, if the page is gone or the band is missing. The
    // 6 typed above has to show as "Giriş +6 adet".
    const auto girisVar = [m, ayran] {
      if (!m || !m->bant(ayran)) return false;
      for (const QString &s : m->bant(ayran)->hareketSatirlari())
        if (s.contains(QStringLiteral("Giriş +6 adet"))) return true;
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(girisVar(), kBekle);
    QVERIFY(cevaplarTemiz("mal girişi"));
  }

  // The most packages per courier: the limit is said as it is typed, a value
  // above it is not saved, and after a save the field shows what was stored,
  // as a fresh read does.
  void paketDuzeni() {
    const QString yol = QStringLiteral("firmalar/DEMO01/maxPaketSayisi");
    // The stored value is kept to compare with after the refused save, which shows that nothing
    // was written, whichever call might have done it.
    const Json onceki = ortam.arka().agac(yol);
    // The box is shown on its own, without the page around it; the sign-in in init() comes first,
    // as it reads and saves for "DEMO01".
    auto p = std::make_unique<PaketDuzeniAyari>(QStringLiteral("DEMO01"));
    p->resize(720, 700);
    p->show();
    QTRY_VERIFY_WITH_TIMEOUT(p->ayarlar().has_value(), kBekle);
    QLineEdit *alan = p->enFazlaAlani();
    yeniden(alan, QStringLiteral("9999"));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(alan), QStringLiteral("En fazla 20 olabilir."), kBekle);
    ortam.arka().istekleriTemizle();
    QVERIFY(tikla(p->findChild<QPushButton *>(QStringLiteral("paketDuzeniKaydet"))));
    // The three ways a wrong save would show are checked after this wait: a write call in the log,
    // the message of success, and a changed value in the store.
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cagrilar(QStringLiteral("web_yaz")).isEmpty());
    QVERIFY(p->mesaj() != QStringLiteral("Kaydedildi."));
    QCOMPARE(alan->text(), QStringLiteral("9999"));
    QCOMPARE(ortam.arka().agac(yol), onceki);

    yeniden(alan, QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(alan), QString(), kBekle);
    QVERIFY(tikla(p->findChild<QPushButton *>(QStringLiteral("paketDuzeniKaydet"))));
    QTRY_COMPARE_WITH_TIMEOUT(p->mesaj(), QStringLiteral("Kaydedildi."), kBekle);
    QCOMPARE(p->enFazlaAlani()->text(), QStringLiteral("7"));
    // The store must hold a number, while the field above is compared as text.
    QCOMPARE(ortam.arka().agac(yol), Json(7));
    // The first box is deleted before the second is built, so the 7 shown next can only come from
    // a read.
    p.reset();
    auto yeni = std::make_unique<PaketDuzeniAyari>(QStringLiteral("DEMO01"));
    yeni->show();
    QTRY_VERIFY_WITH_TIMEOUT(yeni->ayarlar().has_value(), kBekle);
    QCOMPARE(yeni->enFazlaAlani()->text(), QStringLiteral("7"));
    QVERIFY(cevaplarTemiz("paket düzeni"));
  }

  // The loyalty stamp card: a count of 999.999.999 is named under the row and
  // not saved; a count within bounds is saved and read back.
  void sadakatDamgasi() {
    auto k = std::make_unique<SadakatKuponKutusu>(QStringLiteral("DEMO01"));
    k->resize(900, 900);
    k->show();
    QTRY_VERIFY_WITH_TIMEOUT(k->yuklendi(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    // The stamp kind is clicked just when it is not chosen yet; with the button already checked,
    // or not there, the test goes on to the field.
    if (auto *damga = k->findChild<QPushButton *>(QStringLiteral("tur:damga")); damga && !damga->isChecked())
      QVERIFY(tikla(damga));
    // The settings part is drawn anew as its reads come in: the field is the
    // one shown.
    const auto alanBul = [&k]() -> QLineEdit * {
      // More than one box of this name can exist while the part is redrawn, so hidden ones and
      // those without a line to type in are passed over. Callers ask again for each use and do not
      // keep the pointer, which a redraw could leave dangling.
      for (auto *kutu : k->findChildren<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi")))
        if (kutu->isVisible() && kutu->satirAlani()) return kutu->satirAlani();
      return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(alanBul(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    yeniden(alanBul(), QStringLiteral("999999999"));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(alanBul()), QStringLiteral("En fazla 100.000 olabilir."),
                              kBekle);
    ortam.arka().istekleriTemizle();
    QVERIFY(tikla(k->findChild<QPushButton *>(QStringLiteral("ayarKaydet"))));
    // Compared at once and not polled: the message must still stand right after the click, before
    // an answer could have redrawn the part.
    QCOMPARE(altindakiMesaj(alanBul()), QStringLiteral("En fazla 100.000 olabilir."));
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cagrilar(QStringLiteral("sadakat_ayari_kaydet")).isEmpty());
    // The field is awaited again, since a redraw may leave a moment without a visible one, and the
    // next line uses the result without a null check.
    QTRY_VERIFY_WITH_TIMEOUT(alanBul(), kBekle);
    QCOMPARE(alanBul()->text(), QStringLiteral("999999999"));

    yeniden(alanBul(), QStringLiteral("8"));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(alanBul()), QString(), kBekle);
    QVERIFY(tikla(k->findChild<QPushButton *>(QStringLiteral("ayarKaydet"))));
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar(QStringLiteral("sadakat_ayari_kaydet")).size(), 1, kBekle);
    // The save is logged as soon as it is sent; its answer is awaited before the box is deleted,
    // so that the new box reads after the save is done.
    QVERIFY(bekleYanitlar(kBekle));
    k.reset();
    auto yeni = std::make_unique<SadakatKuponKutusu>(QStringLiteral("DEMO01"));
    yeni->show();
    QTRY_VERIFY_WITH_TIMEOUT(yeni->yuklendi(), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(yeni->findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi")), kBekle);
    // The box can be there before its value is, so the text is polled until it reads 8.
    QTRY_COMPARE_WITH_TIMEOUT(yeni->findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi"))->metin(),
                              QStringLiteral("8"), kBekle);
    QVERIFY(cevaplarTemiz("sadakat"));
  }

  // An interface key is not made without a name.
  void arayuzAnahtari() {
    auto k = std::make_unique<ApiAnahtarlariKutusu>(QStringLiteral("DEMO01"));
    k->resize(900, 700);
    k->show();
    QLineEdit *ad = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (ad = k->findChild<QLineEdit *>(QStringLiteral("anahtarAdi"))) && ad->isVisible(), kBekle);
    // The list's read draws the box anew: the button is the one shown once it is in.
    QVERIFY(bekleYanitlar(kBekle));
    // While "anahtarOkuma" is visible the list is still being read, and the redraw at its end
    // would replace a button found too early.
    QTRY_VERIFY_WITH_TIMEOUT(!gorunen(k.get(), QStringLiteral("anahtarOkuma")), kBekle);
    QPushButton *olustur = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((olustur = gorunenDugme(k.get(), QStringLiteral("olustur"))), kBekle);
    ortam.arka().istekleriTemizle();
    QVERIFY(tikla(olustur));
    // Nothing was typed yet, so the empty name is what is refused. As no key is made, the log must
    // stay without a call.
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(ad), kBos, kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cagrilar(QStringLiteral("firma_api_anahtari_olustur")).isEmpty());

    yaz(ad, QStringLiteral("Kasa bilgisayarı"));
    QTRY_COMPARE_WITH_TIMEOUT(altindakiMesaj(ad), QString(), kBekle);
    // The button is looked up anew after the refusal, as the earlier pointer may belong to a part
    // that has been redrawn.
    QTRY_VERIFY_WITH_TIMEOUT((olustur = gorunenDugme(k.get(), QStringLiteral("olustur"))), kBekle);
    QVERIFY(tikla(olustur));
    // One call, from the second click alone, now that the name is given.
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar(QStringLiteral("firma_api_anahtari_olustur")).size(), 1, kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cevaplarTemiz("arayüz anahtarı"));
  }
};

QTEST_MAIN(TstYolFormlar)
#include "tst_yol_formlar.moc"

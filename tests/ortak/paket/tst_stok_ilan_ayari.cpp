// The listing settings card against the stand-in: nothing until the
// selection record, a mode row sends "sure_dk" null and merges the answer,
// the waiting time, the special package and fee payer, automatic listing
// with its tariff and its two saves, and payment on account; and the pure
// texts (fee sentence, field reading, multiplier, day choices).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/paket/stok_ilan_ayari.h"
#include "oturumlu_ortam.h"

using destek::j;

namespace {

// Canned account and answers shared by all the card tests; the expected texts and payloads below
// are derived from these numbers, so changing one here means changing the checks that use it. The
// mode write has two answers: the first, limited by "adet" 1, carries no minutes, and the second
// carries 15. That is how secim sees first a merge and then a new value.
Json ayarSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "ayar@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "paket_ilani_secim_modu": [{"arguman": {"f": "F1"}, "cevap": {"mod": "puan", "sureDk": 4}},
                                 {"cevap": {"ilanVar": true}}],
      "paket_ilani_secim_modu_yaz": [{"adet": 1, "cevap": {"mod": "yakin"}},
                                     {"cevap": {"mod": "yakin", "sureDk": 15}}],
      "paket_ilani_kosullari": {"cevap": {"firma": {"baslik": "Koşullar", "maddeler": ["Kurye esnaftır."], "onay": "Onaylıyorum."}}},
      "firma_cari_durumu": {"cevap": {"metinler": {"taahhut": "Dönem sonunda öderim.", "kurye": "Ücret cari ödenir."}}},
      "firma_cari_iste": {"cevap": {"durum": "bekliyor", "yazi": "Başvurunuz alındı", "tur": "haftalik", "kesim": 7, "odeme": 3}},
      "firma_cari_kapat": {"cevap": {"yazi": "Kapandı"}},
      "paket_ilani_ozel_ayari": {"cevap": {"acik": false, "carpan": 1.25, "ucretOdeyen": "isletme"}},
      "paket_ilani_ozel_ayarla": {"cevap": "tamam"},
      "paket_ilani_odeyen_ayarla": {"cevap": {"acik": false, "carpan": "2", "ucretOdeyen": "musteri"}},
      "paket_ilani_alt_ucret": {"cevap": {"yakin": 40}},
      "ilan_tarifesi": {"cevap": {"kdv": 20}},
      "ilan_otomatik_ayarim": {"cevap": {"acik": false, "beklemeDk": 10, "ucretYakin": 60.0, "sureDk": 25, "tabanKm": 5.0, "aracEk": "yok"}},
      "ilan_otomatik_kaydet": {"bos": true},
      "ilan_arac_eki_kaydet": {"bos": true}
    }})");
}

}  // namespace

// The test object owns one environment, ortam_, which is set up once and readied again for each
// test. The pure text tests only call functions and compare strings. The card tests build a widget
// on the stack, wait until the scenario's answers have reached it, drive it by its children's
// object names, and then read the recorded call bodies back from ortam_. Renaming an object in a
// card therefore breaks these tests even if the card still works.
class TstStokIlanAyari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // Clicks near the top left corner of the widget instead of its centre. QVERIFY returns only from
  // this helper, so on a null widget the test is marked failed but the calling test goes on with
  // its next line.
  static void tikla(QWidget *w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
  }

 private Q_SLOTS:
  // Qt Test runs initTestCase once before everything, and init and cleanup around every test
  // function and every data row, so each row of a data test gets its own prepared session.
  void initTestCase() { ortam_.kur(ayarSenaryosu(), QStringLiteral("ayar@t.test")); }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void ucretCumlesi_data() {
    QTest::addColumn<QString>("tarife");
    QTest::addColumn<QString>("cumle");
    // With "tabanKm" and "kdv" left out, the sentence still says 5 km and 20 percent, so both have
    // defaults. An extra fee of 0 drops the "sonra her" part, and no busy fee drops the "yoğun
    // saatte" part.
    QTest::newRow("taban") << R"({"taban": 80, "ekUcret": 0})"
                           << "Kurye ücreti sistem tarifesinden: 5 km'ye kadar 80 TL + KDV %20";
    // Every part is given, so the defaults must give way: 3 km replaces 5, VAT 10 replaces 20, and
    // the extra distance and busy hour parts both appear.
    QTest::newRow("tam")
        << R"({"taban": 80, "tabanKm": 3, "ekKm": 2, "ekUcret": 10, "yogunUcret": 15, "kdv": 10})"
        << "Kurye ücreti sistem tarifesinden: 3 km'ye kadar 80 TL, sonra her 2 km 10 TL, yoğun "
           "saatte +15 TL + KDV %10";
  }
  void ucretCumlesi() {
    QFETCH(QString, tarife);
    QFETCH(QString, cumle);
    // The JSON goes through tarifeOf first, so a row checks the reading of the tariff and its
    // defaults together with the wording.
    QCOMPARE(stok_ilan_ayari::ucretCumlesi(paket_ilanlari::tarifeOf(j(tarife.toUtf8().constData()))), cumle);
  }

  void alanlar_data() {
    QTest::addColumn<QString>("metin");
    // The expected value is the dumped JSON text, not a number, so that null can be told from 0
    // and an integer from a floating value.
    QTest::addColumn<QString>("n");
    QTest::newRow("virgul") << "12,5"
                            << "12.5";
    // Blanks alone count as an empty field and give null, not 0.
    QTest::newRow("bos") << "  "
                         << "null";
    // "on" is the Turkish word for ten; words are not read as numbers.
    QTest::newRow("harf") << "on"
                          << "null";
    // The sign is kept, and the result is a floating value even for whole input, hence "-3.0" and
    // not "-3".
    QTest::newRow("eksi") << "-3"
                          << "-3.0";
  }
  void alanlar() {
    QFETCH(QString, metin);
    QFETCH(QString, n);
    QCOMPARE(QString::fromStdString(stok_ilan_ayari::_n(metin).dump()), n);
    // The opposite direction, from stored value to field text: a whole number loses its ".0", a
    // fraction keeps a point, and a value that is no number gives an empty field. These three
    // checks do not depend on the row.
    QCOMPARE(stok_ilan_ayari::alanMetni(Json(5.0)), QStringLiteral("5"));
    QCOMPARE(stok_ilan_ayari::alanMetni(Json(5.5)), QStringLiteral("5.5"));
    QCOMPARE(stok_ilan_ayari::alanMetni(Json("x")), QString());
  }

  void carpan_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("metin");
    QTest::newRow("1.25") << R"({"carpan": 1.25})"
                          << "1,25";
    // The multiplier may arrive as a string; it is read as a number and written without decimals.
    // The payer answer in the scenario uses this form too.
    QTest::newRow("metin 2") << R"({"carpan": "2"})"
                             << "2";
    QTest::newRow("yok") << R"({})"
                         << "0";
  }
  void carpan() {
    QFETCH(QString, kayit);
    QFETCH(QString, metin);
    // The result of ozelAyarOf is dereferenced at once, so a new row has to be a record which that
    // function accepts. An empty map is accepted and gives the multiplier 0.
    QCOMPARE(stok_ilan_ayari::carpanMetni(paket_ilanlari::ozelAyarOf(j(kayit.toUtf8().constData()))->carpan),
             metin);
  }

  void gunler_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<int>("gun");
    QTest::addColumn<QString>("metin");
    // Day 30 does not exist in a week, so the weekly choice falls on "Pazar", which is day 7 in
    // cariOdeme below.
    QTest::newRow("haftalik 30") << "haftalik" << 30 << "Pazar";
    QTest::newRow("aylik 27") << "aylik" << 27 << "27. gün";
    // The short month note starts at 28, the first day that can be the end of a month; 27 in the
    // row above stays plain.
    QTest::newRow("aylik 28") << "aylik" << 28 << "28. gün (kısa ayda ay sonu)";
  }
  void gunler() {
    QFETCH(QString, tur);
    QFETCH(int, gun);
    QFETCH(QString, metin);
    // The stored day is first turned into one that the list offers, then its text is looked up. If
    // the two functions disagree, nothing matches, bulunan stays empty and the comparison fails.
    const int g = stok_ilan_ayari::gosterilenGun(tur, gun);
    QString bulunan;
    for (const auto &[d, t] : stok_ilan_ayari::gunSecenekleri(tur))
      if (d == g) bulunan = t;
    QCOMPARE(bulunan, metin);
  }

  // The card waits for the selection record; "puan" with 4 writes 4 into the
  // titles and shows the choice at 1; the row of "yakin" sends "sure_dk"
  // null and keeps the old minutes; 15 then sends "yakin" with 15.
  void secim() {
    IlanSecimAyari k(QStringLiteral("F1"));
    QVERIFY(k.isHidden());
    k.show();
    QWidget *puan = nullptr;
    // The assignment is repeated at each poll, so puan holds the row found by the last one.
    QTRY_VERIFY((puan = k.findChild<QWidget *>(QStringLiteral("mod-puan"))) != nullptr);
    QCOMPARE(puan->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("4 dk içinde en yüksek puanlıyı otomatik seç"));
    QCOMPARE(k.findChild<QComboBox *>(QStringLiteral("bekleme"))->currentText(), QStringLiteral("1 dk"));
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("otomatikNotu")));
    tikla(k.findChild<QWidget *>(QStringLiteral("mod-yakin")));
    // The label is looked up anew at each poll and tested for null first, because it need not
    // exist until the save has been answered.
    QTRY_VERIFY(k.findChild<QLabel *>(QStringLiteral("mesaj")) &&
                k.findChild<QLabel *>(QStringLiteral("mesaj"))->text() == QStringLiteral("Kaydedildi."));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_secim_modu_yaz"))[0]["govde"],
             j(R"({"f": "F1", "mod": "yakin", "sure_dk": null})"));
    QVERIFY(qobject_cast<SecimSatiri *>(k.findChild<QWidget *>(QStringLiteral("mod-yakin")))->secili());
    // The first write's answer holds only "mod", so the 4 in this title can come only from the
    // record loaded earlier. Replacing the record instead of merging would lose it.
    QCOMPARE(k.findChild<QWidget *>(QStringLiteral("mod-yakin"))
                 ->findChild<QLabel *>(QStringLiteral("baslik"))
                 ->text(),
             QStringLiteral("4 dk içinde en yakını otomatik seç"));
    auto *b = k.findChild<QComboBox *>(QStringLiteral("bekleme"));
    b->setCurrentIndex(b->findText(QStringLiteral("15 dk")));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to reach the card's save.
    Q_EMIT b->activated(b->currentIndex());
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_secim_modu_yaz")).size(), std::size_t(2));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_secim_modu_yaz"))[1]["govde"],
             j(R"({"f": "F1", "mod": "yakin", "sure_dk": 15})"));
    QTRY_COMPARE(k.findChild<QComboBox *>(QStringLiteral("bekleme"))->currentText(), QStringLiteral("15 dk"));
  }

  // The multiplier and the payer as last answered; an answer that is no map
  // leaves the switch as it was.
  void ozelPaket() {
    OzelPaketAyari o(QStringLiteral("F1"));
    o.show();
    QLabel *b = nullptr;
    QTRY_VERIFY((b = o.findChild<QLabel *>(QStringLiteral("ozelBaslik"))) != nullptr);
    QCOMPARE(b->text(), QStringLiteral("Özel paket (×1,25)"));
    QVERIFY(qobject_cast<SecimSatiri *>(o.findChild<QWidget *>(QStringLiteral("odeyen-isletme")))->secili());
    tikla(o.findChild<QWidget *>(QStringLiteral("ozelPaket")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_ozel_ayarla")).size(), std::size_t(1));
    // The loaded record has "acik" false, so the click must send the wanted new state, true, not
    // the present one.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilani_ozel_ayarla"))[0]["govde"],
             j(R"({"f": "F1", "acik": true})"));
    // The switch was off before the click as well, so the check below means something only once
    // the answer has arrived. That answer is the plain string "tamam", which holds no state to
    // take over.
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(o.findChild<QWidget *>(QStringLiteral("ozelPaket")));
    QVERIFY(!qobject_cast<SecimSatiri *>(o.findChild<QWidget *>(QStringLiteral("ozelPaket")))->secili());
    tikla(o.findChild<QWidget *>(QStringLiteral("odeyen-musteri")));
    // The payer's answer is a full record with the multiplier "2", so the title has to change
    // along with the chosen payer.
    QTRY_VERIFY(o.findChild<QLabel *>(QStringLiteral("ozelBaslik")) &&
                o.findChild<QLabel *>(QStringLiteral("ozelBaslik"))->text() ==
                    QStringLiteral("Özel paket (×2)"));
    QVERIFY(qobject_cast<SecimSatiri *>(o.findChild<QWidget *>(QStringLiteral("odeyen-musteri")))->secili());
  }

  // Automatic listing: the own tariff (a tariff without "taban" is none),
  // 5.0 shown as 5, "Kaydet" off while on without the approval, the two
  // saves in order with what the state holds (25 minutes sent as stored).
  void otomatikIlan() {
    OtomatikIlan o(QStringLiteral("F1"),
                   paket_ilanlari::ilanKosullari(
                       j(R"({"baslik": "Koşullar", "maddeler": ["a"], "onay": "Onaylıyorum."})")),
                   true);
    o.show();
    QTRY_COMPARE(o.findChild<QLineEdit *>(QStringLiteral("yakin"))->text(), QStringLiteral("60"));
    // The minimum comes from a call of its own, paket_ilani_alt_ucret with "yakin" 40, so it is
    // waited for separately from the fee field.
    QTRY_VERIFY(o.findChild<QLabel *>(QStringLiteral("enAz"))->isVisible());
    QCOMPARE(o.findChild<QLabel *>(QStringLiteral("enAz"))->text(), QStringLiteral(" (en az 40 TL)"));
    // The fields are filled from several answers; all must be in before the values are read or
    // edited, or a late one could still change them.
    QVERIFY(bekleYanitlar());
    QCOMPARE(o.findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Kurye ücreti ve ilan"));
    QCOMPARE(o.findChild<QLineEdit *>(QStringLiteral("tabanKm"))->text(), QStringLiteral("5"));
    // The stored 25 minutes are shown as the choice "30 dk", but showing it does not change the
    // state: the save below still sends 25.
    QCOMPARE(o.findChild<QComboBox *>(QStringLiteral("sure"))->currentText(), QStringLiteral("30 dk"));
    QCOMPARE(o.findChild<QComboBox *>(QStringLiteral("odeme"))->count(), 1);
    // "aracEk" is the string "yok" here and not a map, which leaves the vehicle fields empty.
    QCOMPARE(o.findChild<QLineEdit *>(QStringLiteral("otomobil"))->text(), QString());
    auto *kaydet = o.findChild<QPushButton *>(QStringLiteral("kaydet"));
    QVERIFY(kaydet->isEnabled());
    // Up to here automatic listing was off and saving needed no approval; turning it on makes the
    // approval a condition.
    tikla(o.findChild<QWidget *>(QStringLiteral("otomatikAcik")));
    QVERIFY(!kaydet->isEnabled());
    QVERIFY(o.findChild<QLabel *>(QStringLiteral("onayMetni"))
                ->text()
                .startsWith(QStringLiteral("Onaylıyorum. Bu onay")));
    tikla(o.findChild<QWidget *>(QStringLiteral("onay")));
    QVERIFY(kaydet->isEnabled());
    // An empty waiting time would list every waiting package at once.
    o.findChild<QLineEdit *>(QStringLiteral("bekleme"))->setText(QString());
    QVERIFY(!kaydet->isEnabled());
    o.findChild<QLineEdit *>(QStringLiteral("bekleme"))->setText(QStringLiteral("12"));
    // The two emptied distances are treated differently in the body below: an empty "tabanKm" is
    // sent as 5, while an empty "ekKm" is sent as null.
    o.findChild<QLineEdit *>(QStringLiteral("tabanKm"))->setText(QString());
    o.findChild<QLineEdit *>(QStringLiteral("ekKm"))->setText(QString());
    o.findChild<QLineEdit *>(QStringLiteral("kamyon"))->setText(QStringLiteral("150,5"));
    // click() does nothing on a disabled button, so the save relies on both the approval tick and
    // the waiting time of 12 set above.
    kaydet->click();
    auto *basari = o.findChild<QLabel *>(QStringLiteral("basari"));
    QTRY_VERIFY(basari->isVisible());
    QCOMPARE(basari->text(),
             QStringLiteral("Kaydedildi; havuzda / hazırda bekleyen paketler kendiliğinden ilana çıkacak."));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ilan_otomatik_kaydet"))[0]["govde"],
             j(R"({"f": "F1", "acik": true, "bekleme_dk": 12, "ucret_yakin": 60.0, "sure_dk": 25,
                   "odeme_sekli": "kapida", "kosul_onay": true, "taban_km": 5, "ek_km": null, "ek_ucret": null,
                   "yogun_ucret": null, "yogun_bas": null, "yogun_bit": null})"));
    // The vehicle extras travel in a second call that names all three vehicles: "150,5" becomes
    // 150.5 and the untouched fields become null.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ilan_arac_eki_kaydet"))[0]["govde"],
             j(R"({"f": "F1", "otomobil": null, "kamyonet": null, "kamyon": 150.5})"));
    // The tick is cleared after a save: saving again needs a new one.
    QVERIFY(!kaydet->isEnabled());
    QVERIFY(o.findChild<QLabel *>(QStringLiteral("onayMetni"))
                ->text()
                .endsWith(QStringLiteral(" (Daha önce onayladınız.)")));
  }

  // A fee, a distance or a waiting time typed as no number: named under its
  // row as it is typed, kept, and nothing is saved; mended, it is sent as
  // the number it writes.
  void otomatikIlanAlanlari_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("cagri");  // the call that carries the field
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<double>("gonderilen");
    const QString tutar = QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    QTest::newRow("yakın ücret harfle") << "yakin"
                                        << "abc" << tutar << "65,5"
                                        << "ilan_otomatik_kaydet"
                                        << "ucret_yakin" << 65.5;
    QTest::newRow("ek ücret TL ekli") << "ekUcret"
                                      << "12 TL" << tutar << "12"
                                      << "ilan_otomatik_kaydet"
                                      << "ek_ucret" << 12.0;
    // Three digits after the comma are refused, not rounded; with 7,55 the same field goes
    // through.
    QTest::newRow("yoğun ücret üç kuruş hanesi") << "yogunUcret"
                                                 << "7,555"
                                                 << "Virgülden sonra en fazla 2 hane olur."
                                                 << "7,55"
                                                 << "ilan_otomatik_kaydet"
                                                 << "yogun_ucret" << 7.55;
    // This field belongs to the second call, so the row also shows that a bad vehicle extra holds
    // back the first save.
    QTest::newRow("kamyon sınır üstü") << "kamyon"
                                       << "99999999999"
                                       << "En fazla 10.000.000 TL olabilir."
                                       << "150"
                                       << "ilan_arac_eki_kaydet"
                                       << "kamyon" << 150.0;
    QTest::newRow("taban km yazıyla") << "tabanKm"
                                      << "bes km"
                                      << "Miktarı rakamla yazın (ör. 2,5)."
                                      << "4,5"
                                      << "ilan_otomatik_kaydet"
                                      << "taban_km" << 4.5;
    // The waiting time takes whole numbers only and has its own message, unlike the amounts and
    // distances.
    QTest::newRow("bekleme yazıyla") << "bekleme"
                                     << "on"
                                     << "Tam sayı yazın (ör. 12)."
                                     << "15"
                                     << "ilan_otomatik_kaydet"
                                     << "bekleme_dk" << 15.0;
  }
  void otomatikIlanAlanlari() {
    QFETCH(QString, alan);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    QFETCH(QString, dogru);
    QFETCH(QString, cagri);
    QFETCH(QString, anahtar);
    QFETCH(double, gonderilen);
    // No conditions are passed and the loaded setting has "acik" false, so no approval is needed
    // and the typed field alone decides whether the save goes out.
    OtomatikIlan o(QStringLiteral("F1"), std::nullopt, true);
    o.resize(900, 700);
    o.show();
    QTRY_COMPARE(o.findChild<QLineEdit *>(QStringLiteral("yakin"))->text(), QStringLiteral("60"));
    QVERIFY(bekleYanitlar());
    auto *e = o.findChild<QLineEdit *>(alan);
    QVERIFY(e && e->isVisible());
    e->setFocus();
    // The loaded value is selected and deleted first, otherwise the typed keys would be added to
    // it. Key events are used so that the text passes through the field as real typing does.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, yanlis);
    QCOMPARE(AlanDenetimi::mesaj(e), mesaj);
    QLabel *l = AlanDenetimi::hataEtiketi(e);
    QVERIFY(l && l->isVisible());
    // Under the field's row, not over another field.
    QVERIFY(l->mapTo(&o, QPoint(0, 0)).y() >= e->mapTo(&o, QPoint(0, e->height())).y());
    // Forgets the requests made so far, so that the empty checks and the count of 1 below cover
    // only the clicks on "kaydet".
    ortam_.arka().istekleriTemizle();
    auto *kaydet = o.findChild<QPushButton *>(QStringLiteral("kaydet"));
    // The button stays enabled with a wrong field, so it is the click itself that has to refuse.
    // On a disabled button the empty checks below would prove nothing.
    QVERIFY(kaydet->isEnabled());
    kaydet->click();
    // Gives a request sent by mistake the time to finish before its absence is checked.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("ilan_otomatik_kaydet")).empty());
    QVERIFY(ortam_.cagrilar(QStringLiteral("ilan_arac_eki_kaydet")).empty());
    QCOMPARE(e->text(), yanlis);
    QCOMPARE(AlanDenetimi::mesaj(e), mesaj);
    QVERIFY(!o.findChild<QLabel *>(QStringLiteral("basari"))->isVisible());

    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, dogru);
    QCOMPARE(AlanDenetimi::mesaj(e), QString());
    kaydet->click();
    QTRY_VERIFY(o.findChild<QLabel *>(QStringLiteral("basari"))->isVisible());
    const Json c = ortam_.cagrilar(cagri);
    QCOMPARE(c.size(), size_t(1));
    // The sent value is read as a double, so the waiting time can share the column with the fees:
    // a sent 15 equals 15.0.
    QCOMPARE(json::gercek(c[0]["govde"][json::ss(anahtar)]), gonderilen);
  }

  // Apply for payment on account: the weekly cycle resets the days to 7 and
  // 3, the application sends them with "taahhut" true, the answer is taken;
  // closing acts at once.
  void cariOdeme() {
    CariOdeme c(QStringLiteral("F1"));
    c.show();
    QPushButton *ac = nullptr;
    QTRY_VERIFY((ac = c.findChild<QPushButton *>(QStringLiteral("formuAc"))) != nullptr);
    QCOMPARE(ac->text(), QStringLiteral("Cari ödeme için başvur"));
    // The status answer holds only texts and no application, so the card offers the form and has
    // nothing to close.
    QVERIFY(!c.findChild<QPushButton *>(QStringLiteral("kapat")));
    ac->click();
    QTRY_VERIFY(c.findChild<QWidget *>(QStringLiteral("cariFormu")));
    // A new form starts on the monthly cycle with day 30, a day the weekly list does not have;
    // that is why the change of cycle must reset it.
    QCOMPARE(c.findChild<QComboBox *>(QStringLiteral("kesim"))->currentText(),
             QStringLiteral("30. gün (kısa ayda ay sonu)"));
    tikla(c.findChild<QWidget *>(QStringLiteral("tur-haftalik")));
    QTRY_COMPARE(c.findChild<QComboBox *>(QStringLiteral("kesim"))->currentText(), QStringLiteral("Pazar"));
    QCOMPARE(c.findChild<QComboBox *>(QStringLiteral("odemeGunu"))->currentText(),
             QStringLiteral("Çarşamba"));
    // The commitment text is the one from the status answer, not a fixed text of the form.
    QCOMPARE(c.findChild<QLabel *>(QStringLiteral("taahhut"))->text(),
             QStringLiteral("Dönem sonunda öderim."));
    c.findChild<QLineEdit *>(QStringLiteral("unvan"))->setText(QStringLiteral("Demo Ltd."));
    c.findChild<QPushButton *>(QStringLiteral("basvur"))->click();
    QTRY_VERIFY(c.findChild<QPushButton *>(QStringLiteral("kapat")));
    // "Pazar" and "Çarşamba" are sent as the numbers 7 and 3, and the tax number left blank goes
    // out as an empty string, not as null.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_cari_iste"))[0]["govde"],
             j(R"({"f": "F1", "tur": "haftalik", "kesim": 7, "odeme": 3, "unvan": "Demo Ltd.", "vkn": "",
                   "taahhut": true})"));
    QVERIFY(c.findChild<QLabel *>(QStringLiteral("durum"))
                ->text()
                .contains(QStringLiteral("ADMİN ONAYI BEKLİYOR")));
    c.findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_cari_kapat")).size(), std::size_t(1));
    // The closing answer holds only "yazi", yet the card must leave the pending state and show the
    // invitation again.
    QTRY_VERIFY(c.findChild<QWidget *>(QStringLiteral("davet")));
  }
};

// Supplies main with the application object that the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstStokIlanAyari)
#include "tst_stok_ilan_ayari.moc"

// The WhatsApp orders page against the stand-in: the approval list and its
// groups, the approval card's edits and rules (quantities, address, kinds),
// approving and rejecting as recorded by the backend, a pasted message saved
// and parsed by the assistant, and the learned phrases.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QtTest>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "sayfalar/whatsapp.h"
#include "siparis/siparis_karti.h"
#include "siparis/siparis_ogrenilenler.h"
#include "siparis/siparis_yeni.h"

using destek::j;

namespace {

// The orders cover the cases of the list. 11 has a matched line with a price of 200, where the
// product says 250, and an unmatched phrase; 12 is a pickup without lines; 13 comes from another
// source; 14 to 16 are processed, each with a different decision label. The assistant answers with
// an error text by default.
Json senaryo() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "tablolar": {"firma_degisiklikleri": []},
    "rpc": {
      "siparislerim": {"cevap": [
        {"id": 11, "kaynak": "whatsapp", "durum": "bekliyor", "zaman": 1767225600000, "metin": "2 adana 1 ayran",
         "yzCozdu": true, "tanidik": 3, "odeme": "Nakit",
         "musteri": {"ad": "Ayşe", "telefon": "05321234567", "adres": "Moda Cad. 5"},
         "kalemler": [{"urunId": 1, "ad": "Adana", "fiyat": 200, "adet": 2, "ifade": "2 adana"}],
         "eslesmeyen": ["1 ayran"]},
        {"id": 12, "kaynak": "whatsapp", "durum": "bekliyor", "zaman": 1767225600000, "metin": "1 lahmacun",
         "gelal": true, "tanidik": 0, "kalemler": []},
        {"id": 13, "kaynak": "site", "durum": "bekliyor", "kalemler": []},
        {"id": 14, "kaynak": "whatsapp", "durum": "reddedildi", "redNotu": "kapalıyız", "zaman": 1767220000000,
         "kalemler": [{"ad": "Ayran", "adet": 1}]},
        {"id": 15, "kaynak": "whatsapp", "durum": "pakette", "zaman": 1767220000000, "kalemler": [{"ad": "Adana", "adet": 2}]},
        {"id": 16, "kaynak": "whatsapp", "durum": "pakette", "karar": "yz", "zaman": 1767220000000, "tur": "alim",
         "alimAciklama": "anahtar"}
      ]},
      "firma_urunleri": {"cevap": [{"kategori": "Kebap", "urunler": [{"id": 1, "ad": "Adana", "fiyat": 250}]},
                                   {"kategori": "", "urunler": [{"id": 2, "ad": "Ayran", "fiyat": 30},
                                                                {"id": 3, "ad": "Eski", "aktif": false}]}]},
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "siparis_ekle": {"cevap": {"id": 99}},
      "siparis_onayla": {"bos": true},
      "siparis_reddet": {"bos": true},
      "siparis_ogrenmelerim": {"cevap": [{"ifade": "ayran", "urun": "Ayran"}, {"ifade": "adana", "urun": "Adana"}]},
      "siparis_ogrenmesi_sil": {"bos": true}
    },
    "fonksiyonlar": {"yz-asistan": {"cevap": {"hata": "Ürünler eşleşmedi"}}}})");
}

// Gives the last match that is not hidden, because a redraw can leave the older widget of the same
// name behind for a while. isHidden reads the widget's own state, so a widget in a window that is
// not shown can still be found. Returns null if nothing matches.
template <class T>
T *son(QWidget *w, const QString &ad) {
  const auto hepsi = w->findChildren<T *>(ad);
  for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it)
    if (!(*it)->isHidden()) return *it;
  return nullptr;
}

// A dialog is a window of its own and need not be found below the list, so all widgets of the
// application are searched. Null means that no visible dialog has this name, which reddet also
// uses to wait for the closing.
QDialog *acikDiyalog(const QString &ad) {
  for (QWidget *w : QApplication::allWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

// Finds the card by the id of its order. Hidden cards are passed over, so one that is on its way
// out is not taken for the current card.
SiparisKarti *kart(QWidget *w, qint64 id) {
  for (auto *k : w->findChildren<SiparisKarti *>())
    if (!k->isHidden() && k->siparis()["id"] == Json(id)) return k;
  return nullptr;
}

}  // namespace

// The tests drive the widgets and compare the calls recorded by the backend. Lists are read
// asynchronously, so nearly each step that depends on an answer is polled. Each test starts from
// the same script through init, since several replace single answers for themselves.
class TstWhatsapp : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  static Json &siparisi(SiparisKarti *k) { return k->siparis_; }
  // Returns the card's own list by reference, so each call sees the current lines, also after a
  // redraw. The card must still be alive.
  static QList<siparis_arka::OnayKalemi> &kalemleri(SiparisKarti *k) { return k->kalemler_; }
  // Starts a reading and drops its result without waiting. The caller has to wait for an effect,
  // such as one more recorded call.
  static void oku(SiparisListesi &l) { (void)l.oku(); }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(senaryo(), QStringLiteral("kasa@t.test"));
    // An interval of 3600000, an hour in milliseconds, keeps the periodic reading out of the
    // tests, which count the calls of "siparislerim".
    SiparisListesi::yenilemeAraligiAyarla(3600 * 1000);
  }
  void init() { ortam_.hazirla(); }
  // Windows left open, such as a dialog of a failed test, are deleted here. deleteLater alone
  // would wait for an event loop, so the deletion events are sent by hand, and before the
  // environment ends, so that no widget outlives it.
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // The list: waiting cards of this source only, the processed group folded,
  // its decision labels, and the learned phrases under it.
  void liste() {
    SiparisListesi l(QStringLiteral("F1"), QStringLiteral("whatsapp"));
    l.show();
    QTRY_VERIFY(kart(&l, 11) && kart(&l, 12));
    // Checked only after 11 and 12 have appeared; on a list still empty, the absence of 13 would
    // prove nothing.
    QVERIFY(!kart(&l, 13));
    QCOMPARE(son<QLabel>(&l, QStringLiteral("bekleyenSayisi"))->text(),
             QStringLiteral("2 sipariş onay bekliyor"));
    QVERIFY(!son<QWidget>(&l, QStringLiteral("islenen")));
    son<QPushButton>(&l, QStringLiteral("islenenBasligi"))->click();
    // The decision labels are those of the three processed orders, 14, 15 and 16, and appear only
    // after the heading has been clicked.
    QTRY_COMPARE(l.findChildren<QLabel *>(QStringLiteral("karar")).size(), 3);
    QStringList kararlar;
    for (auto *k : l.findChildren<QLabel *>(QStringLiteral("karar"))) kararlar << k->text();
    // The label follows the state, with the rejection note added if there is one. 15 and 16 are
    // both "pakette", but the "karar" value "yz" of 16 gives it a text of its own.
    QCOMPARE(kararlar, (QStringList{"reddedildi: kapalıyız", "pakette", "yapay zekâ pakete ekledi"}));
    QVERIFY(son<QPushButton>(&l, QStringLiteral("islenenBasligi"))->text().endsWith("(3)"));
    // The phrases come with a reading of their own and their widget may appear later than the
    // cards, so it is looked up again on each try.
    QTRY_VERIFY([&] {
      auto *o = son<siparisler::detail::Ogrenilenler>(&l, QStringLiteral("Ogrenilenler"));
      return o && o->baglar().size() == 2 && o->findChildren<QFrame *>(QStringLiteral("cip")).size() == 2;
    }());
  }

  // Edits of a card: a quantity, the working total with the
  // product's price first, a phrase linked to a product, and the approval
  // with the recorded body.
  void kartDuzeltOnayla() {
    SiparisListesi l(QStringLiteral("F1"), QStringLiteral("whatsapp"));
    l.show();
    SiparisKarti *k = nullptr;
    // The products must be there too: the total takes its prices from them, and the combo box for
    // the phrases lists them.
    QTRY_VERIFY((k = kart(&l, 11)) && !k->urunler_.isEmpty());
    QCOMPARE(son<QLabel>(k, QStringLiteral("tanidik"))->text(), QStringLiteral("tanıdık · 3 sipariş"));
    // Order 12 has a count of 0, and then the label is not made at all instead of saying zero.
    QVERIFY(!kart(&l, 12)->findChild<QLabel *>(QStringLiteral("tanidik")));
    QCOMPARE(son<QLabel>(k, QStringLiteral("toplam"))->text(), QStringLiteral("Toplam 500 TL"));  // 2 × 250
    auto *adet = son<QLineEdit>(k, QStringLiteral("adet0"));
    adet->clear();
    QTest::keyClicks(adet, QStringLiteral("3"));
    // The typed text becomes a JSON number at once, without leaving the field, so the approval
    // sends 3 and not "3".
    QCOMPARE(kalemleri(k)[0].adet, Json(3));
    // The unmatched phrase linked to Ayran: a line with the phrase.
    auto *bagla = son<QComboBox>(k, QStringLiteral("bagla"));
    QVERIFY(bagla);
    QCOMPARE(bagla->itemText(0), QStringLiteral("Kebap · Adana"));
    // A product with an empty category is listed by its name alone, without the separator. Its
    // index, 1, is the one chosen below.
    QCOMPARE(bagla->itemText(1), QStringLiteral("Ayran"));
    // Calls the signal as the user's choice would; changing the index from code does not emit
    // activated.
    bagla->activated(1);
    QTRY_COMPARE(kalemleri(k).size(), 2);
    QVERIFY(!son<QWidget>(k, QStringLiteral("eslesmeyen0")));
    // 3 × 250 for the Adana and 1 × 30 for the Ayran make 780: a linked phrase comes in with the
    // quantity 1.
    QTRY_COMPARE(son<QLabel>(k, QStringLiteral("toplam"))->text(), QStringLiteral("Toplam 780 TL"));
    // The address: 4 characters keep approval off, 5 turn it on; one space
    // added is a change.
    auto *adres = son<QLineEdit>(k, QStringLiteral("adres"));
    // Six characters with the spaces but four without them, so the length is measured on the
    // trimmed text.
    adres->setText(QStringLiteral(" abcd "));
    QVERIFY(!son<QPushButton>(k, QStringLiteral("onayla"))->isEnabled());
    adres->setText(QStringLiteral("abcde"));
    QVERIFY(son<QPushButton>(k, QStringLiteral("onayla"))->isEnabled());
    adres->setText(QStringLiteral("Moda Cad. 5 "));
    son<QPushButton>(k, QStringLiteral("onayla"))->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("siparis_onayla")).size(), std::size_t(1));
    // The lines go out with product, quantity and phrase, without names or prices. The address is
    // compared and sent untrimmed: the space at its end makes it differ from the stored "Moda Cad.
    // 5".
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("siparis_onayla"))[0]["govde"],
              j(R"({"f": "F1", "siparis": 11, "kalemler": [{"urunId": 1, "adet": 3, "ifade": "2 adana"},
                   {"urunId": 2, "adet": 1, "ifade": "1 ayran"}], "musteri": {"adres": "Moda Cad. 5 "}})"));
    // The list reads again after the approval.
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("siparislerim")).size() >= 2);
  }

  // A quantity that is no whole number from 1 to 99 is named under its line,
  // kept as typed through a redraw of the card, and the approval sends
  // nothing; no quantity is put in its place.
  void kartAdedi_data() {
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("sıfır") << "0"
                           << "En az 1 olabilir.";
    QTest::newRow("üst sınır") << "250"
                               << "En fazla 99 olabilir.";
    QTest::newRow("harf") << "x"
                          << "Tam sayı yazın (ör. 12).";
    QTest::newRow("boş") << QString() << "Bu alan boş bırakılamaz.";
  }
  void kartAdedi() {
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    SiparisListesi l(QStringLiteral("F1"), QStringLiteral("whatsapp"));
    l.show();
    SiparisKarti *k = nullptr;
    QTRY_VERIFY((k = kart(&l, 11)) && !k->urunler_.isEmpty());
    // A valid address, so that only the quantity can hold the approval back.
    son<QLineEdit>(k, QStringLiteral("adres"))->setText(QStringLiteral("Moda Cad. 5"));
    auto *adet = son<QLineEdit>(k, QStringLiteral("adet0"));
    adet->selectAll();
    // Selecting and Backspace empty the field explicitly, because in the row with the empty text
    // the typing below presses no key at all.
    QTest::keyClick(adet, Qt::Key_Backspace);
    QTest::keyClicks(adet, yanlis);
    QTRY_COMPARE(AlanDenetimi::mesaj(son<QLineEdit>(k, QStringLiteral("adet0"))), mesaj);
    // The typed text is kept beside the quantity, since a text such as "x" has no number that
    // could stand for it.
    QCOMPARE(kalemleri(k)[0].yazilanAdet, std::optional<QString>(yanlis));
    // A redraw (a phrase linked to a product) keeps the typed text and its message.
    son<QComboBox>(k, QStringLiteral("bagla"))->activated(1);
    QTRY_COMPARE(kalemleri(k).size(), 2);
    QTRY_VERIFY(!son<QWidget>(k, QStringLiteral("eslesmeyen0")));
    // The field is looked up again, because the redraw may have made a new one and the earlier
    // pointer would then be stale.
    QCOMPARE(son<QLineEdit>(k, QStringLiteral("adet0"))->text(), yanlis);
    QCOMPARE(AlanDenetimi::mesaj(son<QLineEdit>(k, QStringLiteral("adet0"))), mesaj);
    son<QPushButton>(k, QStringLiteral("onayla"))->click();
    // Gives a request sent by mistake the time to arrive; without the wait the empty record would
    // prove nothing.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("siparis_onayla")).empty());
    QCOMPARE(son<QLineEdit>(k, QStringLiteral("adet0"))->text(), yanlis);
    // Mended, the approval goes out with the quantity typed.
    adet = son<QLineEdit>(k, QStringLiteral("adet0"));
    adet->selectAll();
    QTest::keyClicks(adet, QStringLiteral("4"));
    QTRY_VERIFY(AlanDenetimi::mesaj(adet).isEmpty());
    son<QPushButton>(k, QStringLiteral("onayla"))->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("siparis_onayla")).size(), std::size_t(1));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("siparis_onayla"))[0]["govde"]["kalemler"][0]["adet"], Json(4));
  }

  // "Siteniz" opens the web-shop page.
  void siteniz() {
    WhatsappGovdesi g(QStringLiteral("F1"));
    // Starts from another page, so that the value checked below can only come from the link.
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    auto *l = g.findChild<QLabel *>(QStringLiteral("aciklama"));
    QVERIFY(l && l->text().contains(QStringLiteral("Siteniz")));
    Q_EMIT l->linkActivated(QStringLiteral("site"));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::site);
    // Lets the first reading of the list finish while the page on the stack still exists.
    QTRY_VERIFY(g.findChild<SiparisListesi *>()->siparisler().has_value());
  }

  // A re-read with the same identity keeps the card, its edits and the
  // open form's text; a new line count makes a fresh card.
  void yenidenOkuma() {
    SiparisListesi l(QStringLiteral("F1"), QStringLiteral("whatsapp"));
    l.show();
    SiparisKarti *k = nullptr;
    QTRY_VERIFY((k = kart(&l, 11)) != nullptr);
    // Becomes null when the card is deleted, which tells a kept card from a new one and makes the
    // deletion testable.
    QPointer<SiparisKarti> ilk(k);
    son<QLineEdit>(k, QStringLiteral("adres"))->setText(QStringLiteral("Yeni adres 9"));
    // Removes the only line in the card, while the order in the backend still has one. The
    // identity must come from the order as read and not from the edits, or this edit would already
    // cost the card.
    son<QPushButton>(k, QStringLiteral("kaldir0"))->click();
    QTRY_COMPARE(kalemleri(k).size(), 0);
    son<QPushButton>(&l, QStringLiteral("yapistir"))->click();
    QPlainTextEdit *metin = nullptr;
    QTRY_VERIFY((metin = son<QPlainTextEdit>(&l, QStringLiteral("metin"))) != nullptr);
    metin->setPlainText(QStringLiteral("1 çay"));
    // Counted before the reading, so that the wait below looks for a further call and not for an
    // earlier one.
    const std::size_t n = ortam_.cagrilar(QStringLiteral("siparislerim")).size();
    oku(l);
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("siparislerim")).size() > n);
    QTRY_COMPARE(kart(&l, 11), ilk.data());
    // Still no lines, although the answer read again carries one: the edit wins over the unchanged
    // order.
    QCOMPARE(kalemleri(ilk).size(), 0);
    QCOMPARE(son<QLineEdit>(ilk, QStringLiteral("adres"))->text(), QStringLiteral("Yeni adres 9"));
    QCOMPARE(son<QPlainTextEdit>(&l, QStringLiteral("metin"))->toPlainText(), QStringLiteral("1 çay"));
    // Two lines now: another identity, a fresh card from the new order.
    Json liste = senaryo()["rpc"]["siparislerim"]["cevap"];
    // Order 11 now has two lines instead of one, so its identity changes and the edits of the old
    // card are given up with it.
    liste[0]["kalemler"].push_back(j(R"({"urunId": 2, "ad": "Ayran", "adet": 1})"));
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "siparislerim"}, {"cevap", liste}});
    oku(l);
    QTRY_VERIFY(!ilk);
    QTRY_VERIFY(kart(&l, 11) && kalemleri(kart(&l, 11)).size() == 2);
  }

  // Address rules per kind and the unchanged address sent as null.
  void adresKurallari_data() {
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<QString>("musteri");
    const QString kalemli =
        R"({"id": 1, "kalemler": [{"urunId": 1, "adet": 1}], "musteri": {"adres": "Moda 1"}})";
    // An empty text in the last column means that the body is not compared, as the approval is off
    // anyway. "null" stands for an address that is not sent.
    QTest::newRow("kalemli 4") << kalemli << "abcd" << false << "";
    QTest::newRow("kalemli 5") << kalemli << "abcde" << true << R"({"adres": "abcde"})";
    QTest::newRow("kalemli degismedi") << kalemli << "Moda 1" << true << "null";
    // A pickup needs no address, so an empty one does not keep the approval off.
    QTest::newRow("gel-al adressiz") << R"({"id": 1, "gelal": true, "kalemler": [{"urunId": 1, "adet": 1}]})"
                                     << "" << true << "null";
    QTest::newRow("hazir 4") << R"({"id": 1, "hazirKayit": true, "platform": "getir"})"
                             << "abcd" << false << "";
    // An order of this kind is approved without any lines; only the address counts. Lines are
    // required of the ordinary kind, as the last row shows.
    QTest::newRow("hazir 5") << R"({"id": 1, "hazirKayit": true})"
                             << "abcde" << true << R"({"adres": "abcde"})";
    // Eight characters typed but four after trimming, so the approval stays off.
    QTest::newRow("alim 4") << R"({"id": 1, "tur": "alim"})"
                            << "  abcd  " << false << "";
    QTest::newRow("alim 5") << R"({"id": 1, "tur": "alim"})"
                            << "abcde" << true << R"({"adres": "abcde"})";
    // A pickup is freed from the address rule but not from having lines: without one there is
    // nothing to approve.
    QTest::newRow("satirsiz") << R"({"id": 1, "gelal": true, "kalemler": []})"
                              << "" << false << "";
  }
  void adresKurallari() {
    QFETCH(QString, siparis);
    QFETCH(QString, adres);
    QFETCH(bool, acik);
    QFETCH(QString, musteri);
    // The card stands alone here, without a list around it and with no products, so the rules
    // depend only on the order and the typed address.
    SiparisKarti k(QStringLiteral("F1"), j(siparis.toUtf8().constData()), {}, {});
    k.adres_->setText(adres);
    QCOMPARE(k.onayAcik(), acik);
    if (!musteri.isEmpty()) {
      const Json beklenen = j(musteri.toUtf8().constData());
      // For an ordinary pickup order the address is left out whatever the field says, so null is
      // compared there. For the others adresDegisti decides, giving null if the text equals the
      // stored address.
      JSON_ESIT(k.tur() == SiparisKarti::Tur::Kalemli && k.o_.gelal ? Json() : k.adresDegisti(), beklenen);
    }
  }

  void kartTurleri() {
    SiparisKarti hazir(QStringLiteral("F1"),
                       j(R"({"id": 1, "hazirKayit": true, "platform": "trendyol", "toplam": 12.5})"), {}, {});
    QCOMPARE(son<QLabel>(&hazir, QStringLiteral("rozet"))->text(), QStringLiteral("Trendyol Yemek"));
    QCOMPARE(son<QPushButton>(&hazir, QStringLiteral("onayla"))->text(),
             QStringLiteral("Onayla, pakete ekle"));
    // Without lines the total is taken from the order itself: 12.5 is written as "12,50", with a
    // comma and two decimals.
    QCOMPARE(son<QLabel>(&hazir, QStringLiteral("toplam"))->text(), QStringLiteral("Toplam 12,50 TL"));
    SiparisKarti alim(QStringLiteral("F1"), j(R"({"id": 2, "tur": "alim", "odeme": "Nakit"})"), {}, {});
    QCOMPARE(son<QLabel>(&alim, QStringLiteral("rozet"))->text(), QStringLiteral("Alım"));
    QCOMPARE(son<QPushButton>(&alim, QStringLiteral("onayla"))->text(),
             QStringLiteral("Onayla, kurye göndersin"));
    SiparisKarti gelal(QStringLiteral("F1"),
                       j(R"({"id": 3, "gelal": true, "kaynak": "xyz", "metin": "1 çay"})"), {}, {});
    // A source without a label of its own is shown by its raw name.
    QCOMPARE(son<QLabel>(&gelal, QStringLiteral("rozet"))->text(), QStringLiteral("xyz"));
    QCOMPARE(son<QPushButton>(&gelal, QStringLiteral("onayla"))->text(), QStringLiteral("Onayla, hazırla"));
    QVERIFY(son<QPushButton>(&gelal, QStringLiteral("coz")));  // no lines, a text, not parsed yet
    // Stands in where the order has no customer name.
    QCOMPARE(son<QLabel>(&gelal, QStringLiteral("musteri"))->text(), QStringLiteral("Müşteri"));
  }

  // Rejecting with an empty reason sends "not_" empty; cancelling sends
  // nothing. A refused call keeps the card and shows the message.
  void reddet() {
    SiparisListesi l(QStringLiteral("F1"), QStringLiteral("whatsapp"));
    l.show();
    SiparisKarti *k = nullptr;
    QTRY_VERIFY((k = kart(&l, 12)) != nullptr);
    son<QPushButton>(k, QStringLiteral("reddet"))->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = acikDiyalog(QStringLiteral("sebepSor"))) != nullptr);
    d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    // The first dialog must be gone before the second is opened, or the next lookup could return
    // the one just cancelled.
    QTRY_VERIFY(!acikDiyalog(QStringLiteral("sebepSor")));
    son<QPushButton>(k, QStringLiteral("reddet"))->click();
    QTRY_VERIFY((d = acikDiyalog(QStringLiteral("sebepSor"))) != nullptr);
    d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    // The count of one covers both rounds: the cancelled one has sent nothing.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("siparis_reddet")).size(), std::size_t(1));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("siparis_reddet"))[0]["govde"],
              j(R"({"f": "F1", "siparis": 12, "not_": ""})"));
    // A refusal with an area code shows the message without it.
    ortam_.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "siparis_onayla", "hata": {"message": "SIPARIS: Sipariş zaten işlendi"}})"));
    QTRY_VERIFY((k = kart(&l, 11)) != nullptr);
    son<QPushButton>(k, QStringLiteral("onayla"))->click();
    QLabel *hata = nullptr;
    QTRY_VERIFY((hata = son<QLabel>(k, QStringLiteral("hata"))) != nullptr);
    QCOMPARE(hata->text(), QStringLiteral("Sipariş zaten işlendi"));
    // The line is still there, so after a refusal the user can try again without entering the
    // edits anew.
    QCOMPARE(kalemleri(k).size(), 1);
  }

  // A pasted message: "siparis_ekle" with the typed texts, then the
  // assistant; its message shows and the list reads again.
  void yapistir() {
    SiparisListesi l(QStringLiteral("F1"), QStringLiteral("whatsapp"));
    l.show();
    QTRY_VERIFY(kart(&l, 11));
    son<QPushButton>(&l, QStringLiteral("yapistir"))->click();
    siparisler::detail::YeniSiparis *f = nullptr;
    QTRY_VERIFY((f = l.findChild<siparisler::detail::YeniSiparis *>()) != nullptr);
    QTRY_VERIFY(
        son<QPlainTextEdit>(f, QStringLiteral("metin"))->placeholderText().contains("2 adana 1 ayran"));
    auto *hazirla = son<QPushButton>(f, QStringLiteral("hazirla"));
    // Only one character remains after trimming, which is not enough to enable the button.
    son<QPlainTextEdit>(f, QStringLiteral("metin"))->setPlainText(QStringLiteral(" a "));
    QVERIFY(!hazirla->isEnabled());
    son<QLineEdit>(f, QStringLiteral("ad"))->setText(QStringLiteral(" Ali "));
    son<QLineEdit>(f, QStringLiteral("adres"))->setText(QStringLiteral("Moda"));
    // Ticked after an address has been typed. In the body below the address is empty, so a pickup
    // drops the typed "Moda".
    son<QCheckBox>(f, QStringLiteral("gelal"))->setChecked(true);
    son<QPlainTextEdit>(f, QStringLiteral("metin"))->setPlainText(QStringLiteral("2 adana\nAdres: Moda "));
    QVERIFY(hazirla->isEnabled());
    const std::size_t once = ortam_.cagrilar(QStringLiteral("siparislerim")).size();
    hazirla->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("siparis_ekle")).size(), std::size_t(1));
    // The name and the message go out with their spaces, as typed; trimming only serves to decide
    // whether the button is enabled.
    JSON_ESIT(
        ortam_.cagrilar(QStringLiteral("siparis_ekle"))[0]["govde"],
        j(R"({"f": "F1", "kaynak": "whatsapp", "musteri": {"ad": " Ali ", "telefon": "", "adres": "", "not": "", "gelal": true},
                   "metin": "2 adana\nAdres: Moda ", "odeme": "Nakit"})"));
    QTRY_COMPARE(ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan")).size(),
                 std::size_t(1));
    // 99 is the id that "siparis_ekle" has answered, so the assistant can be called only after the
    // saving.
    JSON_ESIT(ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan"))[0]["govde"],
              j(R"({"firma": "F1", "siparisCoz": 99})"));
    QLabel *mesaj = nullptr;
    QTRY_VERIFY((mesaj = son<QLabel>(&l, QStringLiteral("mesaj"))) != nullptr);
    QCOMPARE(mesaj->text(), QStringLiteral("Ürünler eşleşmedi"));
    // The form may be deleted or merely hidden; both count as closed.
    QTRY_VERIFY(!l.findChild<siparisler::detail::YeniSiparis *>() ||
                l.findChild<siparisler::detail::YeniSiparis *>()->isHidden());
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("siparislerim")).size() > once);
  }

  // An empty result means success. An error text in the answer is returned as the message, whether
  // it comes with a normal answer or with the status 500.
  void yzCoz() {
    QCOMPARE(bekle(siparisler::detail::yzCoz(QStringLiteral("F1"), Json(5))),
             std::optional<QString>(QStringLiteral("Ürünler eşleşmedi")));
    ortam_.arka().cevapAyarla(j(R"({"tur": "fonksiyon", "ad": "yz-asistan", "cevap": {"tamam": true}})"));
    QCOMPARE(bekle(siparisler::detail::yzCoz(QStringLiteral("F1"), Json(5))), std::nullopt);
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "fonksiyon", "ad": "yz-asistan", "durum": 500, "cevap": {"hata": "Kota doldu"}})"));
    QCOMPARE(bekle(siparisler::detail::yzCoz(QStringLiteral("F1"), Json(5))),
             std::optional<QString>(QStringLiteral("Kota doldu")));
  }

  // Deleting a learned phrase sends only its phrase and reads again.
  void ogrenilenSil() {
    siparisler::detail::Ogrenilenler o(QStringLiteral("F1"));
    o.show();
    QTRY_COMPARE(o.baglar().size(), 2);
    // son gives the last row, "adana", while the button clicked below is the first one, which
    // belongs to "ayran".
    QCOMPARE(son<QLabel>(&o, QStringLiteral("metin"))->text(), QStringLiteral("\"adana\" → Adana"));
    // Replaced before the click, so that the reading after the deletion already finds an empty
    // list.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "siparis_ogrenmelerim", "cevap": []})"));
    o.findChildren<QToolButton *>(QStringLiteral("sil")).first()->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("siparis_ogrenmesi_sil")).size(), std::size_t(1));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("siparis_ogrenmesi_sil"))[0]["govde"],
              j(R"({"f": "F1", "ifade": "ayran"})"));
    QTRY_COMPARE(o.baglar().size(), 0);
    // Without any phrases the whole section hides, and leaves no empty frame under the list.
    QTRY_VERIFY(o.isHidden());
  }
};

QTEST_MAIN(TstWhatsapp)
#include "tst_whatsapp.moc"

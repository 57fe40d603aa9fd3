// The pool page against the stand-in: packages written to the tree appear,
// moves show at once and return when refused, the operation lock sends one
// request for two quick clicks, assignment from the dialog, suggestions,
// reserving, platform rejection, drop decisions and another firm's package.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <algorithm>

#include "diyalog.h"
#include "havuz/havuz_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "zemvar/agac.h"

using destek::j;

namespace {

Json havuzSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "havuz@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {
      "havuz": {
        "p1": {"zaman": 1000, "durum": "hazirlaniyor", "adisyonNo": "A-1", "adres": "Moda Cad. 5", "musteriAdi": "Ayşe"},
        "p2": {"zaman": 1100, "durum": "hazirlaniyor", "adisyonNo": "A-2", "platform": "Trendyol Go"},
        "p3": {"zaman": 1200, "durum": "hazirlaniyor", "adisyonNo": "A-3"}
      },
      "canliTeslimatlar": {"p3": {"kuryeTel": "5552", "kuryeAd": "Veli"},
                           "x9": {"kuryeTel": "5552", "yolaCikti": true, "adres": "Uzak Sk. 1"}},
      "kuryeler": {"5551": {"adSoyad": "Ali Kurye"}, "5552": {"adSoyad": "Veli"}},
      "sira": {"5551": {"zaman": 1}},
      "bekleyenPaketGizle": true
    }}},
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "yonetici_paket_islemi": {"bos": true},
      "platform_reddetme_durumu": {"cevap": {"trendyol": true, "getir": "true"}},
      "platform_siparisi_reddet": {"bos": true},
      "paket_ilanlarim": {"cevap": []},
      "paket_birakma_talepleri": {"cevap": [{"id": 5, "havuzId": "p3", "teslimAlindi": true}]},
      "paket_birakma_karar": {"cevap": []},
      "ortak_havuz_paketleri": {"cevap": {"paketler": [{"id": "y1", "firma": "F2", "firmaAd": "Komşu", "adisyonNo": "Y-1",
                                                        "durum": "hazir", "zaman": 1300, "gorunum": "yari",
                                                        "platform": "Telefon", "odemeTuru": "Kapıda nakit"}]}},
      "ortak_havuz_paketini_al": {"bos": true},
      "ortak_havuzlarim": {"cevap": {"uyelikler": []}},
      "firma_cari_durumu": {"cevap": {"durum": "onayli"}},
      "paket_ilani_kosullari": {"cevap": {}}
    }})");
}

QWidget *havuzKarti(HavuzSayfasi &s, const QString &id) {
  auto *k = s.findChild<QWidget *>(QStringLiteral("kart-") + id);
  return k && !k->isHidden() ? k : nullptr;
}

QPushButton *havuzDugme(QWidget *w, const char *ad) {
  if (!w) return nullptr;
  for (auto *b : w->findChildren<QPushButton *>(QString::fromLatin1(ad)))
    if (!b->isHidden()) return b;
  return nullptr;
}

// What a card shows: each label's and button's name, text, whether it is
// enabled and its tip, in order.
QStringList kartMetinleri(QWidget *k) {
  QStringList l;
  if (!k) return l;
  for (auto *w : k->findChildren<QWidget *>()) {
    if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden)) continue;
    QString metin;
    if (auto *e = qobject_cast<QLabel *>(w))
      metin = e->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
      metin = b->text();
    else
      continue;
    l << w->objectName() + QLatin1Char('=') + metin + QLatin1Char('|') + QString::number(w->isEnabled()) +
             QLatin1Char('|') + w->toolTip();
  }
  return l;
}

QDialog *havuzDiyalogu() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w);
        d && d->objectName() == QLatin1String("kuryeAtamaDiyalogu") && d->isVisible())
      return d;
  return nullptr;
}

}  // namespace

class TstHavuz : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  static bool hazirda(HavuzSayfasi &s, const QString &id) {
    auto *k = havuzKarti(s, id);
    return k && s.findChild<QWidget *>(QStringLiteral("sutun-Hazır"))->isAncestorOf(k);
  }
  static bool havuzda(HavuzSayfasi &s, const QString &id) {
    auto *k = havuzKarti(s, id);
    return k && s.findChild<QWidget *>(QStringLiteral("sutun-Havuz"))->isAncestorOf(k);
  }
  static int bekleyenSayisi(HavuzSayfasi &s) { return int(s.bekleyenler_.size()); }
  static void onerileriAc(HavuzSayfasi &s) { s.onerileriAcKapa(); }
  static std::optional<Json> islem(OturumluOrtam &o, int sira) {
    const Json c = o.cagrilar(QStringLiteral("yonetici_paket_islemi"));
    if (int(c.size()) <= sira) return std::nullopt;
    return c[sira]["govde"]["islem"];
  }
  std::unique_ptr<HavuzSayfasi> ac() {
    auto s = std::make_unique<HavuzSayfasi>(Isletme(QStringLiteral("F1")));
    s->resize(1200, 900);
    s->show();
    return s;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(havuzSenaryosu(), QStringLiteral("havuz@t.test"));
    HavuzSayfasi::yoklamaAraligiAyarla(3600 * 1000);
  }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog *>(w)) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // "Yükleniyor…" until the first value; a package written to the tree
  // appears; another firm's package stands in its column, once.
  void acilisVeAkis() {
    auto s = ac();
    auto *okuma = s->findChild<OkumaDurumu *>(QStringLiteral("havuzOkumasi"));
    QVERIFY(okuma);
    QVERIFY((okuma->isVisible() && okuma->durum() == OkumaDurumu::Durum::Yukleniyor) ||
            havuzKarti(*s, QStringLiteral("p1")));
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p1")) && havuzda(*s, QStringLiteral("p3")));
    QTRY_VERIFY(hazirda(*s, QStringLiteral("y1")));
    QVERIFY(ortam_.kanallarKatildi());
    bekle(Agac::yaz(j(
        R"({"firmalar/F1/havuz/p9": {"zaman": 900, "durum": "hazir", "hazirZamani": 950, "adisyonNo": "A-9"}})")));
    QTRY_VERIFY(hazirda(*s, QStringLiteral("p9")));
    auto *y = havuzKarti(*s, QStringLiteral("y1"));
    // A view without the amount starts with what it shows, not with a separator.
    QCOMPARE(y->findChild<QLabel *>(QStringLiteral("tutar"))->text(),
             QStringLiteral("Telefon · Kapıda nakit (yarı görünüm)"));
  }

  // A new pool value that changes one package: the card shows what a card
  // made afresh from the new value shows, whether its texts were set in place
  // or it was made again, and its buttons act on the new record.
  void kartDegisikligi_data() {
    QTest::addColumn<QString>("degisiklik");
    QTest::addColumn<bool>("yerinde");  // the same card, its texts set in place
    QTest::newRow("not") << R"({"aciklama": "zili çalmayın"})" << true;
    QTest::newRow("tutar") << R"({"genelToplam": 312.75})" << true;
    QTest::newRow("adres") << R"({"adres": "Bahariye Cad. 12"})" << true;
    QTest::newRow("müşteri") << R"({"musteriAdi": "Mehmet"})" << true;
    QTest::newRow("ürünler") << R"({"urunler": "3 Lahmacun"})" << true;
    QTest::newRow("ödeme") << R"({"odemeTuru": "Kart"})" << true;
    QTest::newRow("mutfak") << R"({"mutfak": "hazir"})" << false;
    QTest::newRow("ortak havuz") << R"({"kaynakFirmaKodu": "F2"})" << false;
    QTest::newRow("platform kuryesi") << R"({"platformKuryesi": true})" << false;
  }
  void kartDegisikligi() {
    QFETCH(QString, degisiklik);
    QFETCH(bool, yerinde);
    const Json ilk = j(R"({"zaman": 1000, "durum": "hazirlaniyor", "adisyonNo": "A-7", "adres": "Moda Cad. 5",
                          "musteriAdi": "Ayşe", "genelToplam": 150.5, "odemeTuru": "Nakit",
                          "urunler": "2 Çay, 1 Tost"})");
    Json yeni = ilk;
    yeni.update(j(degisiklik.toStdString().c_str()));
    auto deger = [](const Json &h) {
      return QList<HavuzPaketi>{HavuzPaketi(QStringLiteral("p7"), hamKayit(h)),
                                HavuzPaketi(QStringLiteral("p8"), hamKayit(j(R"({"zaman": 1100,
                                  "durum": "hazirlaniyor", "adisyonNo": "A-8"})")))};
    };
    // Pages of a business with no packages of its own: only the values given here.
    auto sayfa = [] {
      auto s = std::make_unique<HavuzSayfasi>(Isletme(QStringLiteral("F7")));
      s->resize(1200, 900);
      s->show();
      return s;
    };
    auto a = sayfa();
    auto b = sayfa();
    QTRY_VERIFY(a->havuz_ && b->havuz_);
    a->havuzUygula(deger(ilk));
    QTRY_VERIFY(havuzKarti(*a, QStringLiteral("p7")));
    QPointer<QWidget> onceki = havuzKarti(*a, QStringLiteral("p7"));
    a->havuzUygula(deger(yeni));
    b->havuzUygula(deger(yeni));
    QTRY_VERIFY(havuzKarti(*b, QStringLiteral("p7")) &&
                a->kartImzalari_.value(QStringLiteral("p7")).ham == yeni);
    QTRY_VERIFY(havuzKarti(*a, QStringLiteral("p7")));
    QCOMPARE(kartMetinleri(havuzKarti(*a, QStringLiteral("p7"))),
             kartMetinleri(havuzKarti(*b, QStringLiteral("p7"))));
    QCOMPARE(havuzKarti(*a, QStringLiteral("p7")) == onceki.data(), yerinde);
    QVERIFY(a->kartPaketleri_.value(QStringLiteral("p7")));
    QCOMPARE(a->kartPaketleri_.value(QStringLiteral("p7"))->ham(), yeni);
  }

  // A card kept in place whose key gains what it does: a package with a
  // courier in "Hazır" that the platform's courier no longer takes. Its
  // "← Havuza al" comes on, on the same card, and moves the package.
  void yerindeAcilanDugme() {
    auto deger = [](bool platform) {
      Json h = j(R"({"zaman": 1000, "durum": "hazir", "adisyonNo": "A-7", "adres": "Moda Cad. 5"})");
      h["platformKuryesi"] = platform;
      return QList<HavuzPaketi>{HavuzPaketi(QStringLiteral("p7"), hamKayit(h), QStringLiteral("905321110001"),
                                            QStringLiteral("Ali Kurye"))};
    };
    auto s = std::make_unique<HavuzSayfasi>(Isletme(QStringLiteral("F7")));
    s->resize(1200, 900);
    s->show();
    QTRY_VERIFY(s->havuz_);
    s->havuzUygula(deger(true));
    QTRY_VERIFY(hazirda(*s, QStringLiteral("p7")));
    QPointer<QWidget> kart = havuzKarti(*s, QStringLiteral("p7"));
    QPointer<QPushButton> al = havuzDugme(kart, "havuzaAl");
    QVERIFY(al && !al->isEnabled());
    s->havuzUygula(deger(false));
    QTRY_VERIFY(al && al->isEnabled());
    QCOMPARE(havuzKarti(*s, QStringLiteral("p7")), kart.data());
    QCOMPARE(al->toolTip(), QString());
    al->click();
    QCOMPARE(bekleyenSayisi(*s), 1);
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p7")));
  }

  // A first read of the pool that fails shows its failure above the columns
  // with "Yeniden dene" (not "Yükleniyor…" for ever, nor an empty pool); the
  // stream's next read (after it joins its channel) brings the packages. The
  // failure is seen through the element's signal: the next read may follow
  // at once.
  void ilkOkumaHatasi() {
    ortam_.arka().aksaklik(Json{{"durum", 502},
                                {"govde", "<html>bad gateway</html>"},
                                {"adet", 1},
                                {"icerir", "firmalar/F1/havuz\""}});
    auto s = ac();
    auto *okuma = s->findChild<OkumaDurumu *>(QStringLiteral("havuzOkumasi"));
    QVERIFY(okuma);
    QStringList hatalar;
    bool dugme = false, kartYok = false;
    connect(okuma, &OkumaDurumu::durumDegisti, s.get(), [&](OkumaDurumu::Durum d) {
      if (d != OkumaDurumu::Durum::Hata) return;
      hatalar << okuma->metin();
      dugme = !okuma->yenidenDugmesi()->isHidden();
      kartYok = !havuzKarti(*s, QStringLiteral("p1"));
    });
    QTRY_VERIFY_WITH_TIMEOUT(havuzda(*s, QStringLiteral("p1")) && havuzda(*s, QStringLiteral("p3")), 20000);
    QCOMPARE(hatalar.size(), 1);
    QVERIFY(!hatalar[0].isEmpty());
    QVERIFY(hatalar[0] != QStringLiteral("Yükleniyor…"));
    QVERIFY(dugme);
    QVERIFY(kartYok);
    QCOMPARE(okuma->durum(), OkumaDurumu::Durum::Icerik);
    QVERIFY(!okuma->isVisible());
  }

  // Two quick "Hazır →" send one request; the card moves at once and stays
  // until the stream agrees.
  void tasiTekIstek() {
    auto s = ac();
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p1")));
    auto *b = havuzDugme(havuzKarti(*s, QStringLiteral("p1")), "hazirYap");
    b->click();
    b->click();
    QTRY_VERIFY(hazirda(*s, QStringLiteral("p1")));
    QTRY_VERIFY(bilesenler::gosterilenBildirim(s.get()) &&
                bilesenler::gosterilenBildirim(s.get())->text() == QStringLiteral("Paket Hazır'a geçti."));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("yonetici_paket_islemi")).size(), std::size_t(1));
    QCOMPARE(json::metin((*islem(ortam_, 0))["tur"]), QStringLiteral("hazirYap"));
    QCOMPARE(bekleyenSayisi(*s), 1);
    QVERIFY(ortam_.kanallarKatildi());
    bekle(Agac::yaz(j(R"({"firmalar/F1/havuz/p1/durum": "hazir"})")));
    QTRY_COMPARE(bekleyenSayisi(*s), 0);
    QVERIFY(hazirda(*s, QStringLiteral("p1")));
  }

  // "Sil" asks first, naming the package it deletes: its bill number, the
  // customer and the address that it has; "Vazgeç" keeps it in the pool.
  void silSorusuPaketiAdlandirir_data() {
    QTest::addColumn<QString>("paket");
    QTest::addColumn<QString>("soru");
    QTest::newRow("adisyon, müşteri, adres") << "p1"
                                             << "Bu paketi silmek istediğinize emin misiniz?\n"
                                                "#A-1 · Ayşe · Moda Cad. 5";
    QTest::newRow("yalnız adisyon") << "p2"
                                    << "Bu paketi silmek istediğinize emin misiniz?\n#A-2";
  }
  void silSorusuPaketiAdlandirir() {
    QFETCH(QString, paket);
    QFETCH(QString, soru);
    auto s = ac();
    QTRY_VERIFY(havuzda(*s, paket));
    QPushButton *sil = nullptr;
    QTRY_VERIFY((sil = havuzDugme(havuzKarti(*s, paket), "sil")));
    QString sorulan;
    const auto vazgec = diyalogda(QStringLiteral("onayIste"), [&sorulan](QDialog *d) {
      for (QLabel *l : d->findChildren<QLabel *>())
        if (!l->text().isEmpty()) sorulan = l->text();
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    sil->click();
    QTRY_COMPARE(sorulan, soru);
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz/") + paket).is_object());
    QVERIFY(havuzda(*s, paket));
  }

  // A refused move shows the error in red and puts the package back.
  void reddedilenTasima() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "yonetici_paket_islemi", "hata": {"message": "Paket kilitli"}})"));
    auto s = ac();
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p1")));
    havuzDugme(havuzKarti(*s, QStringLiteral("p1")), "hazirYap")->click();
    QTRY_VERIFY(bilesenler::gosterilenBildirim(s.get()) &&
                bilesenler::gosterilenBildirim(s.get())->text().contains(QStringLiteral("Paket kilitli")));
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p1")));
    QCOMPARE(bekleyenSayisi(*s), 0);
  }

  // The dialog lists the queued courier, and the one on the road not
  // queued; choosing sends the assignment, with bekleyenGizli only for a
  // courier with a package on the road when the rule is on.
  void atamaDiyalogu_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<bool>("gizli");
    QTest::newRow("sirada") << QStringLiteral("5551") << false;
    QTest::newRow("yolda") << QStringLiteral("5552") << true;
  }
  void atamaDiyalogu() {
    QFETCH(QString, tel);
    QFETCH(bool, gizli);
    auto s = ac();
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p1")));
    QTRY_VERIFY(s->kurallar_.yoldakiBekleyenGizli && s->sira_ && !s->yukler_.isEmpty() &&
                s->kuryeler_.size() == 2);
    havuzDugme(havuzKarti(*s, QStringLiteral("p1")), "kuryeAta")->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = havuzDiyalogu()) != nullptr);
    QVERIFY(havuzDugme(d, "kurye-5551")->text().contains(QStringLiteral("(0/3 paket)")));
    QVERIFY(havuzDugme(d, "kurye-5552")->text().contains(QStringLiteral("(yolda 1, arkasında 1/3)")));
    // The dialog is as tall as its choices: all of them in sight, and no
    // blank half under them.
    auto *kaydir = d->findChild<QScrollArea *>();
    QVERIFY(kaydir && kaydir->widget());
    const int icerik = kaydir->widget()->heightForWidth(kaydir->viewport()->width()) > 0
                           ? kaydir->widget()->heightForWidth(kaydir->viewport()->width())
                           : kaydir->widget()->sizeHint().height();
    QVERIFY2(
        icerik <= kaydir->viewport()->height() && kaydir->viewport()->height() - icerik < 40,
        qPrintable(
            QStringLiteral("içerik %1 px, görünen %2 px").arg(icerik).arg(kaydir->viewport()->height())));
    havuzDugme(d, ("kurye-" + tel.toLatin1()).constData())->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("yonetici_paket_islemi")).size(), std::size_t(1));
    const Json i = *islem(ortam_, 0);
    QCOMPARE(json::metin(i["tur"]), QStringLiteral("ata"));
    QCOMPARE(json::metin(i["kurye"]["tel"]), tel);
    QCOMPARE(i.contains("bekleyenGizli"), gizli);
  }

  // Suggestions on: the queued courier (no position) is proposed; two quick
  // "Öneriyi uygula" send one assignment.
  void oneriUygula() {
    auto s = ac();
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p1")) && s->sira_ && s->kuryeler_.size() == 2);
    onerileriAc(*s);
    QPushButton *b = nullptr;
    QTRY_VERIFY((b = havuzDugme(havuzKarti(*s, QStringLiteral("p1")), "oneriUygula")) != nullptr);
    QCOMPARE(havuzKarti(*s, QStringLiteral("p1"))->findChild<QLabel *>(QStringLiteral("oneri"))->text(),
             QStringLiteral("Öneri: Ali Kurye"));
    b->click();
    b->click();
    QTRY_VERIFY(bilesenler::gosterilenBildirim(s.get()) &&
                bilesenler::gosterilenBildirim(s.get())->text() ==
                    QStringLiteral("Paket Ali Kurye kuryesine atandı."));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("yonetici_paket_islemi")).size(), std::size_t(1));
  }

  // Reserving an assigned package asks, takes the assignment back, then reserves.
  void rezerveAtanmis() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "yonetici_paket_islemi", "adet": 1, "bos": true,
                                    "sonra": {"agac_yaz": [{"firmalar/F1/canliTeslimatlar/p3": null}]}})"));
    auto s = ac();
    // The live deliveries' stream makes p3 an assigned package; without it
    // the press would reserve at once, unasked.
    const auto atanmis = [&s] {
      if (!s->havuz_) return false;
      return std::any_of(s->havuz_->begin(), s->havuz_->end(),
                         [](const HavuzPaketi &p) { return p.id == QLatin1String("p3") && p.kuryeTel; });
    };
    QTRY_VERIFY(atanmis() && s->kuryeler_.size() == 2);
    QTRY_VERIFY(havuzda(*s, QStringLiteral("p3")));
    const auto soru = onayla();
    havuzDugme(havuzKarti(*s, QStringLiteral("p3")), "rezerve")->click();
    QTRY_VERIFY(soru->yapildi());
    QTRY_VERIFY(bilesenler::gosterilenBildirim(s.get()) &&
                bilesenler::gosterilenBildirim(s.get())->text() == QStringLiteral("Paket rezerveye alındı."));
    const Json i = *islem(ortam_, 0);
    QCOMPARE(json::metin(i["tur"]), QStringLiteral("geriAl"));
    QCOMPARE(json::metin(i["kurye"]["adSoyad"]), QStringLiteral("Veli"));
    QCOMPARE(json::metin(ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz/p3/durum"))),
             QStringLiteral("beklemede"));
  }

  // "Platformda reddet" only where the key is true; confirmed, it rejects.
  void platformdaReddet() {
    auto s = ac();
    QPushButton *b = nullptr;
    QTRY_VERIFY((b = havuzDugme(havuzKarti(*s, QStringLiteral("p2")), "platformdaReddet")) != nullptr);
    QVERIFY(!havuzDugme(havuzKarti(*s, QStringLiteral("p1")), "platformdaReddet"));
    const auto soru = onayla();
    b->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("platform_siparisi_reddet")).size(), std::size_t(1));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("platform_siparisi_reddet"))[0]["govde"],
              j(R"({"f": "F1", "havuz_id": "p2"})"));
  }

  // Accepting a drop request replaces the requests with the answer.
  void birakmaKabul() {
    auto s = ac();
    QLabel *l = nullptr;
    QTRY_VERIFY(
        havuzKarti(*s, QStringLiteral("p3")) &&
        (l = havuzKarti(*s, QStringLiteral("p3"))->findChild<QLabel *>(QStringLiteral("birakmaMetni"))) !=
            nullptr);
    QCOMPARE(l->text(), QStringLiteral("Kurye bırakmak istiyor (paketi teslim almıştı)"));
    havuzDugme(havuzKarti(*s, QStringLiteral("p3")), "birakmaKabul")->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("paket_birakma_karar")).size(), std::size_t(1));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("paket_birakma_karar"))[0]["govde"],
              j(R"({"f": "F1", "talep": 5, "kabul": true})"));
    QTRY_VERIFY(!havuzKarti(*s, QStringLiteral("p3"))->findChild<QLabel *>(QStringLiteral("birakmaMetni")));
  }

  // Another firm's package taken with an own courier shows the courier at once.
  void yabanciPaketiAl() {
    auto s = ac();
    QTRY_VERIFY(hazirda(*s, QStringLiteral("y1")) && s->sira_ && s->kuryeler_.size() == 2);
    havuzDugme(havuzKarti(*s, QStringLiteral("y1")), "kuryeAta")->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = havuzDiyalogu()) != nullptr);
    QVERIFY(!d->findChild<QWidget *>(QStringLiteral("genelHavuz")));
    havuzDugme(d, "kurye-5551")->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("ortak_havuz_paketini_al")).size(), std::size_t(1));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("ortak_havuz_paketini_al"))[0]["govde"],
              j(R"({"f": "F1", "id": "y1", "tel": "5551"})"));
    QTRY_VERIFY(havuzKarti(*s, QStringLiteral("y1")) &&
                havuzKarti(*s, QStringLiteral("y1"))->findChild<QLabel *>(QStringLiteral("kurye")) &&
                havuzKarti(*s, QStringLiteral("y1"))->findChild<QLabel *>(QStringLiteral("kurye"))->text() ==
                    QStringLiteral("Kurye: Ali Kurye"));
  }
};

QTEST_MAIN(TstHavuz)
#include "tst_havuz.moc"

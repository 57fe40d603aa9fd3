// The entry form in the register layout against the stand-in: the two
// arrangements by width, the products shown (best sellers, search with the
// general lower case, groups), the empty texts, the extra charge and the
// record opener, the option dialog, and the table list whose saves reach the
// stand-in with their keys in order.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <chrono>

#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "siparis_kayit_ortami.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/para.h"

using namespace destek;
using namespace std::chrono_literals;
using namespace siparis_girisi;
using siparis_girisi::detail::KasaDuzeni;
using siparis_girisi::detail::UrunHucresi;

namespace {

const Json &kasaSatislari() {
  static const Json s = j(R"([{"id": 1, "satis": 5}, {"id": 2, "satis": 40}, {"id": 3, "satis": 10}])");
  return s;
}

QList<GirisUrunu> katalog() {
  return urunleriOku(j(R"([
      {"kategori": "Ana", "urunler": [
        {"id": 1, "ad": "Köfte", "fiyat": 120},
        {"id": 3, "ad": "İskender", "fiyat": 200, "ekstralar": [{"ad": "Tereyağı", "fiyat": 15}]}]},
      {"kategori": "İçecek", "urunler": [{"id": 2, "ad": "Ayran", "fiyat": 25}]},
      {"kategori": "Meze", "urunler": [{"id": 4, "ad": "Kısır", "fiyat": 60}]}])"),
                     &kasaSatislari());
}

QStringList gosterilenAdlar(SiparisGirisi &f) {
  QStringList l;
  for (int i : f.kasaDuzeni()->gosterilen()) l << f.durum().girdi().urunler.at(i).ad;
  return l;
}

template <typename T = QWidget>
T *parca(QWidget *kok, const char *ad) {
  return kok->findChild<T *>(QLatin1String(ad));
}

// Types as a person would, letter by letter, also letters outside Latin-1.
void yaz(QLineEdit *alan, const QString &metin) {
  for (const QChar c : metin) {
    QKeyEvent basti(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(alan, &basti);
  }
}

bool gorunur(QWidget *kok, const char *ad) {
  auto *w = parca(kok, ad);
  return w && w->isVisibleTo(kok);
}

int hucre(KasaDuzeni *k, UrunHucresi::Tur tur, const QString &ad = {}) {
  const auto &h = k->izgara()->hucreler();
  for (int i = 0; i < h.size(); ++i)
    if (h.at(i).tur == tur && (ad.isEmpty() || h.at(i).ad == ad)) return i;
  return -1;
}

QWidget *satir(QWidget *kok, int anahtar) {
  for (auto *w : kok->findChildren<QWidget *>())
    if (w->property("anahtar").isValid() && w->property("anahtar").toInt() == anahtar && w->isVisibleTo(kok))
      return w;
  return nullptr;
}

}  // namespace

class TstSiparisGirisiKasa : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<SiparisGirisi> form;
  // The register around the form: its selected table and what it was told.
  std::optional<qint64> seciliMasa;
  int rezerveSayisi = 0;
  std::optional<std::optional<Json>> gelen;

  SiparisGirisi *ac(QList<GirisUrunu> u = katalog(), int genislik = 1100) {
    SiparisGirisiGirdisi g;
    g.kod = QStringLiteral("R1");
    g.urunler = std::move(u);
    g.masalar = {j(R"({"id": 3, "ad": "Masa 3", "alan": "Bahçe"})"),
                 j(R"({"id": 4, "ad": "Masa 4", "toplam": 240.5})")};
    g.kaydedildi = [this](const std::optional<Json> &s) { gelen = s; };
    KasaAyari k;
    k.seciliMasa = [this] { return seciliMasa; };
    k.masaSec = [this](std::optional<qint64> m) {
      seciliMasa = m;
      if (form) form->ciz();
    };
    k.sepet = [](const QList<FormKalemi> &) {};
    k.rezerve = [this] { ++rezerveSayisi; };
    g.kasa = std::move(k);
    form = std::make_unique<SiparisGirisi>(std::move(g));
    form->resize(genislik, 760);
    form->show();
    if (!QTest::qWaitFor([this] { return form->hazirMi() && form->durum().sepetGeldi; }, 30000))
      qFatal("form hazır olmadı");
    return form.get();
  }

  // Saves through the table list and waits for the saved callback.
  Json listedenKaydet(QWidget *dugme) {
    QTest::mouseClick(dugme, Qt::LeftButton);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(gelen.has_value(), 30000); }();
    const auto c = ortam.cagrilar(QStringLiteral("siparis_gir_tekil"));
    if (c.size() != 1) return nullptr;
    Json g = c[0]["govde"];
    g.erase("istemci_id");
    return g;
  }

 private Q_SLOTS:
  void initTestCase() {
    siparisKayitOrtami(ortam, j(R"({
      "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {
        "isletme_profilim": {"cevap": {"profil": "restoran"}},
        "siparis_gir_tekil": {"cevap": {"siparis": {"id": 41, "toplam": 145}}}
      }
    })"),
                       QStringLiteral("kasa@t.test"));
  }
  void init() {
    ortam.hazirla();
    seciliMasa.reset();
    rezerveSayisi = 0;
    gelen.reset();
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
    Tercihler::ortak().sil(sepetAnahtari(QStringLiteral("R1")));
  }
  void cleanup() {
    form.reset();
    ortam.bitir();
  }

  void genislik_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("yanYana");
    QTest::newRow("759") << 759 << false;
    QTest::newRow("760") << 760 << true;
  }
  // From 760 units the cart stands 416 wide beside the products; below it
  // under them, the two sharing the height.
  void genislik() {
    QFETCH(int, genislik);
    QFETCH(bool, yanYana);
    auto *f = ac(katalog(), genislik);
    auto *urun = parca(f, "urunTarafi");
    auto *sepet = parca(f, "sepetTarafi");
    QTRY_COMPARE(f->width(), genislik);
    QTRY_VERIFY(sepet->geometry().isValid() && urun->geometry().isValid());
    if (yanYana) {
      QTRY_COMPARE(sepet->width(), 416);
      QCOMPARE(urun->geometry().top(), sepet->geometry().top());
      QCOMPARE(urun->width() + 8 + 416, genislik);
    } else {
      QTRY_COMPARE(sepet->width(), genislik);
      QVERIFY(sepet->geometry().top() > urun->geometry().bottom());
      QVERIFY(qAbs(sepet->height() - urun->height()) <= 1);
    }
  }

  void urunler_data() {
    QTest::addColumn<QString>("arama");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QStringList>("adlar");
    QTest::addColumn<QString>("bos");
    QTest::newRow("en-cok-satan") << ""
                                  << "" << QStringList{"Ayran", "İskender", "Köfte", "Kısır"} << "";
    QTest::newRow("arama-katalog-sirasi") << "e"
                                          << "" << QStringList{"Köfte", "İskender"} << "";
    QTest::newRow("bosluklu-buyuk") << "  AYR "
                                    << "" << QStringList{"Ayran"} << "";
    QTest::newRow("noktali-I-buyuk") << "İs"
                                     << "" << QStringList{"İskender"} << "";
    QTest::newRow("noktali-i-kucuk") << "is"
                                     << "" << QStringList{} << "Ürün bulunamadı.";
    QTest::newRow("noktasiz-I") << "I"
                                << "" << QStringList{"İskender"} << "";
    QTest::newRow("noktasiz-ı") << "ı"
                                << "" << QStringList{"Kısır"} << "";
    QTest::newRow("grup-katalog-sirasi") << ""
                                         << "Ana" << QStringList{"Köfte", "İskender"} << "";
    QTest::newRow("grup-ve-arama") << "sk"
                                   << "Ana" << QStringList{"İskender"} << "";
    QTest::newRow("yok-olan-grup") << ""
                                   << "Tatlı" << QStringList{} << "Ürün bulunamadı.";
    QTest::newRow("eslesmeyen") << "zzz"
                                << "" << QStringList{} << "Ürün bulunamadı.";
  }
  // Best sellers first only without a group and a search; a search is the
  // field's text trimmed and lowered by the general rule: "I" finds the "i"
  // of "İskender" lowered but never the "ı" of "Kısır", and "is" does not
  // find "İskender" ("İ" lowers to "i" and a combining dot).
  void urunler() {
    QFETCH(QString, arama);
    QFETCH(QString, grup);
    QFETCH(QStringList, adlar);
    QFETCH(QString, bos);
    auto *f = ac();
    if (!grup.isEmpty()) f->durum().seciliGrup = grup;
    yaz(parca<QLineEdit>(f, "urunAra"), arama);
    f->ciz();
    QCOMPARE(gosterilenAdlar(*f), adlar);
    QCOMPARE(gorunur(f, "urunYok"), !bos.isEmpty());
    if (!bos.isEmpty()) QCOMPARE(parca<QLabel>(f, "urunYok")->text(), bos);
    // The group cells stay, so that a vanished group can be cleared.
    auto *k = f->kasaDuzeni();
    const int gruplar = hucre(k, UrunHucresi::Gruplar);
    QCOMPARE(gruplar, 0);
    QCOMPARE(k->izgara()->hucreler().at(0).secili, !grup.isEmpty());
    if (!grup.isEmpty()) {
      k->izgara()->tikla(gruplar);
      QVERIFY(!f->durum().seciliGrup);
      QVERIFY(!gosterilenAdlar(*f).isEmpty());
    }
  }

  // The group cells: "Gruplar" opens the panel, a group narrows the tiles
  // and closes it, and a tile tap adds the product.
  void gruplarVeKaro() {
    auto *f = ac();
    auto *k = f->kasaDuzeni();
    k->izgara()->tikla(hucre(k, UrunHucresi::Gruplar));
    QVERIFY(f->durum().grupPaneli);
    QCOMPARE(k->izgara()->hucreler().at(1).ad, QStringLiteral("Ana"));
    k->izgara()->tikla(hucre(k, UrunHucresi::Grup, QStringLiteral("Meze")));
    QVERIFY(!f->durum().grupPaneli);
    QCOMPARE(gosterilenAdlar(*f), QStringList{QStringLiteral("Kısır")});
    k->izgara()->tikla(hucre(k, UrunHucresi::Urun, QStringLiteral("Kısır")));
    k->izgara()->tikla(hucre(k, UrunHucresi::Urun, QStringLiteral("Kısır")));
    QCOMPARE(f->durum().kalemler.size(), 1);
    QCOMPARE(f->durum().kalemler[0].adet, 2);
    QCOMPARE(parca<QLabel>(f, "sepetToplami")->text(), para::tlKisa(120));
    // A tile carries its product's price text and whether it has options.
    const auto &h = k->izgara()->hucreler().at(hucre(k, UrunHucresi::Urun, QStringLiteral("Kısır")));
    QCOMPARE(h.fiyat, para::tlKisa(60));
    QVERIFY(!h.secenekli);
  }

  // With no products: the register's own text; an empty cart has its text
  // and no record opener.
  void urunsuz() {
    auto *f = ac({});
    QVERIFY(gorunur(f, "urunYok"));
    QCOMPARE(parca<QLabel>(f, "urunYok")->text(), QStringLiteral("Satışta ürün yok; Ürünler'den ekleyin."));
    QVERIFY(gorunur(f, "sepetBos"));
    QCOMPARE(parca<QLabel>(f, "sepetBos")->text(), QStringLiteral("Sepet boş — ürüne dokunun"));
    QVERIFY(!gorunur(f, "kayitAc"));
  }

  // An extra charge alone shows its row and the record opener; "✕" removes
  // the charge and then the opener.
  void ekUcret() {
    auto *f = ac();
    f->durum().ekUcret = 15;
    f->ciz();
    QVERIFY(gorunur(f, "ekUcretSatiri"));
    QVERIFY(!gorunur(f, "sepetBos"));
    QVERIFY(gorunur(f, "kayitAc"));
    QCOMPARE(parca<QLabel>(f, "sepetToplami")->text(), para::tlKisa(15));
    auto *x = parca<QPushButton>(f, "ekUcretKaldir");
    QCOMPARE(x->toolTip(), QStringLiteral("Ek ücreti kaldır"));
    QCOMPARE(x->size(), QSize(48, 48));
    QTest::mouseClick(x, Qt::LeftButton);
    QCOMPARE(f->durum().ekUcret, 0.0);
    QVERIFY(!gorunur(f, "ekUcretSatiri"));
    QVERIFY(!gorunur(f, "kayitAc"));
    QVERIFY(gorunur(f, "sepetBos"));
  }

  // The table label: only for a table the form knows; a tap takes it away.
  void masaEtiketi() {
    auto *f = ac();
    seciliMasa = 99;
    f->ciz();
    QVERIFY(!gorunur(f, "masaEtiketi"));
    seciliMasa = 3;
    f->ciz();
    auto *e = parca<QPushButton>(f, "masaEtiketi");
    QVERIFY(e->isVisibleTo(f));
    QCOMPARE(e->text(), QStringLiteral("🍽 Masa 3"));
    QCOMPARE(e->toolTip(), QStringLiteral("Masayı kaldır"));
    QTest::mouseClick(e, Qt::LeftButton);
    QVERIFY(!seciliMasa);
    QVERIFY(!e->isVisibleTo(f));
  }

  // A product with options opens the dialog on its line; its chips change
  // the line; "Tamam" closes it and clears the selection. A tap on such a
  // row selects it and opens the dialog, a tap on the selected row clears
  // the selection without one.
  void secenekPenceresi() {
    auto *f = ac();
    auto *k = f->kasaDuzeni();
    auto &d = f->durum();
    k->izgara()->tikla(hucre(k, UrunHucresi::Urun, QStringLiteral("İskender")));
    auto *p = parca(f->window(), "secenekPenceresi");
    QVERIFY(p && p->isVisible());
    QCOMPARE(parca<QLabel>(p, "secenekBasligi")->text(), QStringLiteral("İskender"));
    QPushButton *cip = nullptr;
    for (auto *b : p->findChildren<QPushButton *>())
      if (b->text().startsWith(QStringLiteral("+ Tereyağı"))) cip = b;
    QVERIFY(cip);
    QTest::mouseClick(cip, Qt::LeftButton);
    QCOMPARE(d.kalemler[0].ekstra, QStringList{QStringLiteral("Tereyağı")});
    // drawn again from the line: the chip is on now
    QTRY_VERIFY(parca<QLabel>(p, "secenekBasligi"));
    QTest::mouseClick(parca<QPushButton>(p, "secenekTamam"), Qt::LeftButton);
    QTRY_VERIFY(!parca(f->window(), "secenekPenceresi"));
    QVERIFY(!d.seciliAnahtar);

    const int anahtar = d.kalemler[0].anahtar;
    auto baslikAlani = [&] {
      QWidget *s = satir(f, anahtar);
      return s ? s->findChild<QLabel *>(QStringLiteral("baslik"))->parentWidget() : nullptr;
    };
    QTRY_VERIFY(baslikAlani());
    QTest::mouseClick(baslikAlani(), Qt::LeftButton);
    QCOMPARE(d.seciliAnahtar, std::optional<int>(anahtar));
    p = parca(f->window(), "secenekPenceresi");
    QVERIFY(p && p->isVisible());
    QTest::keyClick(p, Qt::Key_Escape);
    QTRY_VERIFY(!parca(f->window(), "secenekPenceresi"));
    QVERIFY(!d.seciliAnahtar);

    d.seciliAnahtar = anahtar;
    f->ciz();
    QTRY_VERIFY(baslikAlani());
    QTest::mouseClick(baslikAlani(), Qt::LeftButton);
    QVERIFY(!d.seciliAnahtar);
    QVERIFY(!parca(f->window(), "secenekPenceresi"));
  }

  // The record opener: its three buttons, the reservation action, no action
  // while the form is busy (the opener itself still works), and closing the
  // panel closes the table list.
  void kayitPaneli() {
    auto *f = ac();
    auto *k = f->kasaDuzeni();
    k->izgara()->tikla(hucre(k, UrunHucresi::Urun, QStringLiteral("Köfte")));
    auto *acici = parca<QPushButton>(f, "kayitAc");
    QCOMPARE(acici->text(), QStringLiteral("Kayıt aç"));
    QVERIFY(!gorunur(f, "kayitDugmeleri"));
    QTest::mouseClick(acici, Qt::LeftButton);
    QCOMPARE(acici->text(), QStringLiteral("Kayıt aç ▴"));
    QVERIFY(gorunur(f, "kayitDugmeleri"));
    QVERIFY(!gorunur(f, "masaListesi"));
    QTest::mouseClick(parca<QPushButton>(f, "kayitRezerve"), Qt::LeftButton);
    QCOMPARE(rezerveSayisi, 1);
    QTest::mouseClick(parca<QPushButton>(f, "kayitMasaya"), Qt::LeftButton);
    QVERIFY(gorunur(f, "masaListesi"));
    QCOMPARE(f->findChildren<QPushButton *>(QStringLiteral("masaTusu")).size(), 2);

    f->durum().mesgul = true;
    f->ciz();
    for (const char *ad : {"kayitMasaya", "kayitRezerve", "kayitDis", "masasizKaydet"})
      QVERIFY2(!parca<QPushButton>(f, ad)->isEnabled(), ad);
    for (auto *t : f->findChildren<QPushButton *>(QStringLiteral("masaTusu"))) QVERIFY(!t->isEnabled());
    QVERIFY(acici->isEnabled());
    f->durum().mesgul = false;

    QTest::mouseClick(acici, Qt::LeftButton);
    QVERIFY(!gorunur(f, "kayitDugmeleri"));
    QVERIFY(!gorunur(f, "masaListesi"));
    QTest::mouseClick(acici, Qt::LeftButton);
    QVERIFY(gorunur(f, "kayitDugmeleri"));
    QVERIFY(!gorunur(f, "masaListesi"));
  }

  void masaListesi_data() {
    QTest::addColumn<int>("secili");     // the register's table before (0: none)
    QTest::addColumn<int>("dokunulan");  // the table tapped (0: "Masa seçmeden kaydet")
    QTest::addColumn<double>("ek");
    QTest::addColumn<QString>("istek");
    QTest::newRow("bos-masa")
        << 0 << 3 << 0.0
        << R"({"f":"R1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"not":"acısız"},"masa":3,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0})";
    QTest::newRow("dolu-masa-ek-ucret")
        << 3 << 4 << 12.5
        << R"({"f":"R1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"not":"acısız"},"masa":4,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0,"ek_ucret":12.5})";
    QTest::newRow("masasiz-secili-masayla")
        << 3 << 0 << 0.0
        << R"({"f":"R1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"not":"acısız"},"masa":null,"odeme":"Nakit","kaynak":"elle","yz":false,"gelal":true,"teslim_ucreti":0,"masasiz":true})";
  }
  // A table button saves the cart to that table, "Masa seçmeden kaydet" as
  // a take-away without a table, also while a table was selected; the
  // register is told the table first and the list closes.
  void masaListesi() {
    QFETCH(int, secili);
    QFETCH(int, dokunulan);
    QFETCH(double, ek);
    QFETCH(QString, istek);
    if (secili) seciliMasa = secili;
    auto *f = ac();
    auto *k = f->kasaDuzeni();
    k->izgara()->tikla(hucre(k, UrunHucresi::Urun, QStringLiteral("Köfte")));
    k->izgara()->tikla(hucre(k, UrunHucresi::Urun, QStringLiteral("Köfte")));
    yaz(parca<QLineEdit>(f, "sepetNotu"), QStringLiteral("acısız"));
    f->durum().ekUcret = ek;
    f->ciz();
    QTest::mouseClick(parca<QPushButton>(f, "kayitAc"), Qt::LeftButton);
    QTest::mouseClick(parca<QPushButton>(f, "kayitMasaya"), Qt::LeftButton);
    QWidget *dugme = parca(f, "masasizKaydet");
    for (auto *t : f->findChildren<QPushButton *>(QStringLiteral("masaTusu"))) {
      QCOMPARE(t->findChild<QLabel *>(QStringLiteral("masaTutari")) != nullptr,
               t->property("masaId").toInt() == 4);
      if (t->property("masaId").toInt() == dokunulan) dugme = t;
    }
    const Json govde = listedenKaydet(dugme);
    QCOMPARE(yazi(govde), yazi(j(istek.toUtf8().constData())));
    QCOMPARE(seciliMasa, dokunulan ? std::optional<qint64>(dokunulan) : std::nullopt);
    QVERIFY(!f->durum().masaListesi);
    QCOMPARE((*gelen)->value("id", 0), 41);
    QVERIFY(f->durum().kalemler.isEmpty());
  }
};

QTEST_MAIN(TstSiparisGirisiKasa)
#include "tst_siparis_girisi_kasa.moc"

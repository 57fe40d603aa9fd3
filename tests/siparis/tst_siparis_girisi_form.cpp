// The entry form on screen against the stand-in: a delivery composed from
// tiles with a split option line and a suggested customer, an offline table
// order, a shelf shop's barcodes, the picker's product list, a table
// reservation, an edited order, the loyalty field that never lets an older
// preview win nor takes a discount it cannot read, and the two arrangements of the full-window form by width.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <chrono>

#include "ortak/ogeler/alan_denetimi.h"
#include "oturumlu_ortam.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "siparis/siparis_girisi_sadakat.h"
#include "siparis/siparis_musteri.h"
#include "siparis_kayit_ortami.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"

using namespace destek;
using namespace std::chrono_literals;
using namespace siparis_girisi;

namespace {

Json siparisGirisiFormSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_profilim": [{"arguman": {"f": "RAF1"}, "cevap": {"profil": "market"}}, {"cevap": {"profil": "restoran"}}],
      "siparis_gir_tekil": {"cevap": {"siparis": {"id": 501}}},
      "rezerve_masa": {"cevap": {"id": 9}},
      "siparis_kalemleri_degistir": {"cevap": {"id": 42}},
      "musteri_ara": {"cevap": [{"ad": "Ayşe Yılmaz", "telefon": "0532 111 22 33", "adres": "Eski Cad. 1", "notu": "zil bozuk"}]},
      "musteri_sadakati": [
        {"arguman": {"tel": "05321234567"}, "cevap": {"tur": "damga", "ad": "Ayşe Yılmaz", "siparisSayisi": 17,
                                                     "damgaSayisi": 9, "damga": 7, "hediye": 1,
                                                     "hediyeTuru": "urun", "hediyeUrunAd": "Sütlaç"}},
        {"arguman": {"tel": "05329998877"}, "cevap": {"tur": "puan", "ad": "Mehmet Demirci", "siparisSayisi": 4,
                                                     "puan": 120, "puanYuzde": 5}},
        {"cevap": []}],
      "barkod_bilgisi": [
        {"arguman": {"barkod": "8690000000017"}, "cevap": {"kalem": {"urunId": 2, "ad": "Süt 1 L"}}},
        {"cevap": {"kalem": null}}],
      "indirim_onizle": [
        {"arguman": {"kupon": "ESKI"}, "cevap": {"indirim": 5}},
        {"arguman": {"kupon": "YENI"}, "cevap": {"indirim": 20}},
        {"arguman": {"kupon": "KURUS"}, "cevap": {"indirim": 12.5}},
        {"arguman": {"kupon": "SESSIZ"}, "cevap": {}},
        {"arguman": {"kupon": "YAZI"}, "cevap": {"indirim": "on"}},
        {"arguman": {"kupon": "EKSI"}, "cevap": {"indirim": -5}}]
    }
  })");
}

QList<GirisUrunu> siparisGirisiFormUrunleri() {
  return urunleriOku(j(R"([{"kategori": "Döner", "urunler": [
      {"id": 1, "ad": "Tavuk Döner", "fiyat": 40, "ekstralar": [{"ad": "Peynir", "fiyat": 5}]}]},
      {"kategori": "Süt", "urunler": [{"id": 2, "ad": "Süt 1 L", "fiyat": 30}]}])"),
                     nullptr);
}

QList<Json> siparisGirisiFormGovdeleri(OturumluOrtam &o, const char *yordam) {
  QList<Json> l;
  for (const auto &c : o.cagrilar(QLatin1String(yordam))) l << c["govde"];
  return l;
}

template <typename T>
T *bul(QWidget *kok, const QString &yazi) {
  for (auto *w : kok->findChildren<T *>())
    if (w->text() == yazi) return w;
  return nullptr;
}

int urunHucresi(siparis_girisi::detail::UrunIzgarasi *iz, const QString &ad) {
  const auto &h = iz->hucreler();
  for (int i = 0; i < h.size(); ++i)
    if (h.at(i).tur == siparis_girisi::detail::UrunHucresi::Urun && h.at(i).ad == ad) return i;
  return -1;
}

}  // namespace

class TstSiparisGirisiForm : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<SiparisGirisi> form;
  std::optional<std::optional<Json>> gelen;

  SiparisGirisi *ac(SiparisGirisiGirdisi g) {
    if (g.kod.isEmpty()) g.kod = QStringLiteral("F1");
    if (g.urunler.isEmpty()) g.urunler = siparisGirisiFormUrunleri();
    g.tamPencere = true;
    g.kaydedildi = [this](const std::optional<Json> &s) { gelen = s; };
    form = std::make_unique<SiparisGirisi>(std::move(g));
    form->resize(1200, 800);
    form->show();
    // The form's own reads are done: a fault set from now on hits the save.
    if (!QTest::qWaitFor([this] { return form->hazirMi(); }, 30000)) qFatal("form hazır olmadı");
    return form.get();
  }

  // The loyalty field of a cart of one line at business F1; the discount it
  // reports goes to `bildirilen`.
  static SadakatAlani::Ayar tekKalemliAyar(SadakatSecimi &secim, double &bildirilen) {
    SadakatAlani::Ayar a;
    a.kod = QStringLiteral("F1");
    a.kalemler = j(R"([{"urunId": 1, "adet": 1}])");
    a.secim = &secim;
    a.indirimDegisti = [&bildirilen](double i) { bildirilen = i; };
    return a;
  }

 private Q_SLOTS:
  void initTestCase() {
    siparisKayitOrtami(ortam, siparisGirisiFormSenaryosu(), QStringLiteral("sahip@t.test"));
  }
  void init() {
    ortam.hazirla();
    gelen.reset();
    // A main device without a manager: every button is on.
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
  }
  void cleanup() {
    form.reset();
    ortam.bitir();
  }

  void disSiparis() {
    SiparisGirisiGirdisi g;
    g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})")};
    auto *f = ac(g);
    QTest::mouseClick(f->turDugmesi(QStringLiteral("dis")), Qt::LeftButton);
    auto *iz = f->urunIzgarasi();
    const int doner = urunHucresi(iz, QStringLiteral("Tavuk Döner"));
    QVERIFY(doner >= 0);
    iz->tikla(doner);
    iz->tikla(doner);
    QCOMPARE(f->durum().kalemler.size(), 1);
    QCOMPARE(f->durum().kalemler.first().adet, 2);
    // The selected row shows its options; an extra splits one unit off.
    auto *peynir = bul<QPushButton>(f->kalemListesi(), QStringLiteral("+ Peynir 5 TL"));
    QVERIFY(peynir);
    QTest::mouseClick(peynir, Qt::LeftButton);
    QCOMPARE(f->durum().kalemler.size(), 2);
    QCOMPARE(f->toplamEtiketi()->text(), QStringLiteral("Toplam 85 TL"));
    // A suggested customer, then a changed address.
    auto *kutu = f->musteriKutusu();
    QSignalSpy oneriler(kutu, &MusteriAdKutusu::onerilerGeldi);
    QTest::keyClicks(kutu->alan(), QStringLiteral("Ay"));
    QVERIFY(oneriler.wait(10000));
    QCOMPARE(siparisGirisiFormGovdeleri(ortam, "musteri_ara").size(), 1);  // one request for both letters
    QCOMPARE(siparisGirisiFormGovdeleri(ortam, "musteri_ara").first()["q"], Json("Ay"));
    kutu->oneriSec(0);
    QCOMPARE(f->adresAlani()->text(), QStringLiteral("Eski Cad. 1"));
    QTest::keyClicks(f->adresAlani(), QStringLiteral(" B"));
    QVERIFY(f->kaydetDugmesi()->isEnabled());
    QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("Havuza ekle"));
    QTest::mouseClick(f->kaydetDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(f->kayitSorusu()->isVisible());
    QCOMPARE(f->soruMetni()->text(),
             QStringLiteral("Kayıt değişti (Ayşe Yılmaz): adres. Kayıt değiştirilsin mi?"));
    QVERIFY(siparisGirisiFormGovdeleri(ortam, "siparis_gir_tekil").isEmpty());
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("soruKaydetme")), Qt::LeftButton);
    QTRY_VERIFY(gelen.has_value());
    const auto b = siparisGirisiFormGovdeleri(ortam, "siparis_gir_tekil");
    QCOMPARE(b.size(), 1);
    QCOMPARE(yazi(b.first()["kalemler"]),
             QStringLiteral(R"([{"urunId":1,"adet":1},{"urunId":1,"adet":1,"ekstra":["Peynir"]}])"));
    QCOMPARE(
        yazi(b.first()["musteri"]),
        QStringLiteral(
            R"({"ad":"Ayşe Yılmaz","telefon":"0532 111 22 33","adres":"Eski Cad. 1 B","not":"","kayitsiz":true})"));
    QVERIFY(siparisGirisiFormGovdeleri(ortam, "musteri_kaydet").isEmpty());
    QVERIFY(f->durum().kalemler.isEmpty());
    QVERIFY(!f->kayitSorusu()->isVisible());
  }

  // The network is down: the table order waits as "Ç-…"; the form keeps its
  // type, table and fee.
  void cevrimdisiMasa() {
    SiparisGirisiGirdisi g;
    g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})"), j(R"({"id": 5, "ad": "Masa 5", "toplam": 120})")};
    auto *f = ac(g);
    auto *secici = f->findChild<MasaSecici *>();
    QVERIFY(secici && secici->isVisible());
    const int yer = secici->findData(QVariant::fromValue<qlonglong>(5));
    QVERIFY(yer >= 0);
    secici->setCurrentIndex(yer);
    Q_EMIT secici->activated(yer);
    QCOMPARE(f->durum().masaIc, std::optional<qint64>(5));
    f->durum().ucret = QStringLiteral("15");
    f->urunIzgarasi()->tikla(urunHucresi(f->urunIzgarasi(), QStringLiteral("Süt 1 L")));
    QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("Masaya ekle"));
    ortam.arka().aksaklik(j(R"({"adet": 1, "durum": 503, "govde": "<html>down</html>"})"));
    QTest::mouseClick(f->kaydetDugmesi(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gelen.has_value() || !f->durum().hata.isEmpty(), 30000);
    QCOMPARE(f->durum().hata, QString());
    QVERIFY(*gelen);
    QVERIFY(QString::fromStdString((**gelen)["id"].get<std::string>()).startsWith(QStringLiteral("Ç-")));
    QCOMPARE((**gelen)["masa"], Json("Masa 5"));
    QCOMPARE(f->durum().tur(), QStringLiteral("masa"));
    QCOMPARE(secici->currentData().toLongLong(), 5);
    QCOMPARE(f->durum().ucret, QStringLiteral("15"));
    QVERIFY(f->durum().kalemler.isEmpty());
  }

  // A shelf shop scans a known and an unknown barcode.
  void rafBarkod() {
    SiparisGirisiGirdisi g;
    g.kod = QStringLiteral("RAF1");
    auto *f = ac(g);
    QTRY_VERIFY(f->urunSecici()->isVisible());
    auto *alan = f->urunSecici()->alan();
    QSignalSpy gonderildi(f->urunSecici(), &siparis_girisi::detail::UrunSecici::gonderildi);
    QTest::keyClicks(alan, QStringLiteral("869000 0000017"));
    QVERIFY(f->urunSecici()->barkodMu());
    QTest::keyClick(alan, Qt::Key_Return);
    QVERIFY(gonderildi.wait(10000));
    QCOMPARE(siparisGirisiFormGovdeleri(ortam, "barkod_bilgisi").first()["barkod"], Json("8690000000017"));
    QCOMPARE(f->durum().kalemler.size(), 1);
    QCOMPARE(f->durum().kalemler.first().urunId, 2);
    QCOMPARE(f->urunSecici()->mesaj(), QStringLiteral("✓ Süt 1 L"));
    QCOMPARE(alan->text(), QString());
    QTest::keyClicks(alan, QStringLiteral("12345678"));
    QTest::keyClick(alan, Qt::Key_Return);
    QVERIFY(gonderildi.wait(10000));
    QCOMPARE(f->urunSecici()->mesaj(), QStringLiteral("Barkod 12345678 kayıtlı değil (Stok'tan ekleyin)."));
    QCOMPARE(alan->text(), QString());
    QCOMPARE(f->durum().kalemler.size(), 1);
    // Names: two letters match, Enter on one match adds it.
    alan->insert(QStringLiteral("sü"));
    QCOMPARE(f->urunSecici()->eslesen().size(), 1);
    QTest::keyClick(alan, Qt::Key_Return);
    QVERIFY(gonderildi.wait(10000) || gonderildi.size() > 0);
    QCOMPARE(f->durum().kalemler.first().adet, 2);
  }

  // The picker's product list (forms outside the full window): its category
  // pills are made when it first opens, a pill's menu lists its group's
  // products with their prices, and a choice adds the product.
  void urunListesi() {
    const QList<GirisUrunu> urunler = siparisGirisiFormUrunleri();
    QList<qint64> eklenen;
    siparis_girisi::detail::UrunSecici s(
        QStringLiteral("F1"), &urunler, [&](const GirisUrunu &u) { eklenen << u.id; }, false);
    s.show();
    auto *liste = bul<QPushButton>(&s, QStringLiteral("Ürün listesi (2) ▾"));
    QVERIFY(liste);
    QVERIFY(!bul<QPushButton>(&s, QStringLiteral("Süt ▾")));
    QTest::mouseClick(liste, Qt::LeftButton);
    QCOMPARE(liste->text(), QStringLiteral("Ürün listesi (2) ▴"));
    auto *hap = bul<QPushButton>(&s, QStringLiteral("Süt ▾"));
    QVERIFY(hap && hap->isVisible() && hap->menu());
    Q_EMIT hap->menu()->aboutToShow();
    Q_EMIT hap->menu()->aboutToShow();  // filled once
    const auto eylemler = hap->menu()->actions();
    QCOMPARE(eylemler.size(), 1);
    QVERIFY(eylemler.first()->text().startsWith(QStringLiteral("Süt 1 L")));
    QVERIFY(eylemler.first()->text().contains(QStringLiteral("30")));
    eylemler.first()->trigger();
    QCOMPARE(eklenen, QList<qint64>{2});
    QTest::mouseClick(liste, Qt::LeftButton);
    QVERIFY(!hap->isVisible());
  }

  void masaRezervesi() {
    SiparisGirisiGirdisi g;
    g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})")};
    g.ilkMasa = 4;
    auto *f = ac(g);
    QTest::mouseClick(bul<QPushButton>(f, QStringLiteral("📅 Rezerve")), Qt::LeftButton);
    QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("Adı yazın"));
    QVERIFY(!f->kaydetDugmesi()->isEnabled());
    QVERIFY(!f->sadakatAlani());  // no loyalty for a table reservation
    auto kutular = f->findChildren<MusteriAdKutusu *>();
    MusteriAdKutusu *ad = nullptr;
    for (auto *k : kutular)
      if (k->isVisible()) ad = k;
    QVERIFY(ad);
    QTest::keyClicks(ad->alan(), QStringLiteral("Ali"));
    QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("Masayı rezerve et"));
    QTest::mouseClick(f->kaydetDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(gelen.has_value());
    QVERIFY(!*gelen);
    const auto b = siparisGirisiFormGovdeleri(ortam, "rezerve_masa");
    QCOMPARE(b.size(), 1);
    QCOMPARE(b.first()["masa"], Json(4));
    QCOMPARE(b.first()["ad"], Json("Ali"));
    QCOMPARE(b.first()["kalemler"], Json(nullptr));
  }

  // The guest count of a table reservation: a count that is not 1 to 50 is
  // named under the row and nothing is sent; a good one goes with the order.
  void masaRezervesiKisi_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<int>("giden");  // 0: nothing is sent
    QTest::newRow("altı") << QStringLiteral("6") << 6;
    QTest::newRow("yazıyla") << QStringLiteral("abc") << 0;
    QTest::newRow("boş") << QString() << 0;
    QTest::newRow("sıfır") << QStringLiteral("0") << 0;
    QTest::newRow("elli bir") << QStringLiteral("51") << 0;
  }
  void masaRezervesiKisi() {
    QFETCH(QString, yazilan);
    QFETCH(int, giden);
    SiparisGirisiGirdisi g;
    g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})")};
    g.ilkMasa = 4;
    auto *f = ac(g);
    QTest::mouseClick(bul<QPushButton>(f, QStringLiteral("📅 Rezerve")), Qt::LeftButton);
    MusteriAdKutusu *ad = nullptr;
    for (auto *k : f->findChildren<MusteriAdKutusu *>())
      if (k->isVisible()) ad = k;
    QVERIFY(ad);
    QTest::keyClicks(ad->alan(), QStringLiteral("Ali"));
    auto *kisi = f->findChild<QLineEdit *>(QStringLiteral("rezerveKisi"));
    QVERIFY(kisi && kisi->isVisible());
    kisi->selectAll();
    QTest::keyClick(kisi, Qt::Key_Backspace);
    if (!yazilan.isEmpty()) QTest::keyClicks(kisi, yazilan);
    QTest::mouseClick(f->kaydetDugmesi(), Qt::LeftButton);
    if (giden) {
      QTRY_VERIFY(gelen.has_value());
      const auto b = siparisGirisiFormGovdeleri(ortam, "rezerve_masa");
      QCOMPARE(b.size(), 1);
      QCOMPARE(b.first()["kisi"], Json(giden));
      QVERIFY(AlanDenetimi::mesaj(kisi).isEmpty());
      return;
    }
    QVERIFY(!AlanDenetimi::mesaj(kisi).isEmpty());
    QLabel *mesaj = AlanDenetimi::hataEtiketi(kisi);
    QVERIFY(mesaj && mesaj->isVisible());
    QVERIFY(!gelen.has_value());
    QVERIFY(siparisGirisiFormGovdeleri(ortam, "rezerve_masa").isEmpty());
  }

  // The reservation box is made when "📅 Rezerve" is first pressed; Tab
  // then walks from the field before it through its fields in the order
  // they stand and on to the field after it, the rest of the order as it was.
  // The loyalty field, also made late, has its place in the order as well.
  void rezerveSekmeSirasi_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<int>("genislik");
    QTest::newRow("masa, iki sütun") << QStringLiteral("masa") << 1200;
    QTest::newRow("masa, tek sütun") << QStringLiteral("masa") << 700;
    QTest::newRow("dış sipariş, iki sütun") << QStringLiteral("dis") << 1200;
    QTest::newRow("gel-al, tek sütun") << QStringLiteral("gelal") << 700;
  }
  void rezerveSekmeSirasi() {
    QFETCH(QString, tur);
    QFETCH(int, genislik);
    SiparisGirisiGirdisi g;
    g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})")};
    g.ilkMasa = 4;
    auto *f = ac(g);
    f->resize(genislik, 800);
    QTRY_COMPARE(f->ikiSutunlu(), genislik >= 900);
    QTest::mouseClick(f->turDugmesi(tur), Qt::LeftButton);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QWidget *bas = f->turDugmesi(tur);
    // The fields Tab reaches from `bas` until it comes back to it.
    const auto dolas = [&] {
      QList<QPointer<QWidget>> l;
      bas->setFocus(Qt::TabFocusReason);
      if (!bekleKosul([&] { return QApplication::focusWidget() == bas; })) return l;
      for (int i = 0; i < 300; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *o = QApplication::focusWidget();
        if (!o || o == bas) break;
        l << o;
      }
      return l;
    };
    const QList<QPointer<QWidget>> kutusuz = dolas();
    QVERIFY(!kutusuz.isEmpty());
    QVERIFY(!f->findChild<QFrame *>(QStringLiteral("rezerveKutusu")));
    const auto yeri = [f](QWidget *w) { return QRect(w->mapTo(f, QPoint()), w->size()); };
    // The loyalty field, made when it first shows, is reached after a field
    // above it, not after the last field of the form.
    if (QWidget *sadakat = f->sadakatAlani(); sadakat && sadakat->isVisible()) {
      qsizetype i = 0;
      while (i < kutusuz.size() && !sadakat->isAncestorOf(kutusuz.at(i))) ++i;
      QVERIFY(i > 0 && i < kutusuz.size());
      const QRect once = yeri(kutusuz.at(i - 1)), yer = yeri(sadakat);
      QVERIFY(once.bottom() < yer.top());
    }

    QTest::mouseClick(bul<QPushButton>(f, QStringLiteral("📅 Rezerve")), Qt::LeftButton);
    // A part the press takes away (a table reservation has no loyalty field) goes first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *kutu = f->findChild<QFrame *>(QStringLiteral("rezerveKutusu"));
    QVERIFY(kutu);
    QTRY_VERIFY(kutu->isVisible() && !kutu->geometry().isEmpty());
    const QRect kutuYeri = yeri(kutu);
    // The box's fields in the order they stand: row by row, left to right.
    QList<QWidget *> alanlar;
    for (auto *w : kutu->findChildren<QWidget *>())
      if (w->isVisibleTo(f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == f)
        alanlar << w;
    std::sort(alanlar.begin(), alanlar.end(), [&](QWidget *a, QWidget *b) {
      const QRect ra = yeri(a), rb = yeri(b);
      return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    QVERIFY(!alanlar.isEmpty());

    QList<QWidget *> kutulu;
    for (const auto &w : dolas()) kutulu << w.data();
    const qsizetype ilk = kutulu.indexOf(alanlar.first());
    QVERIFY2(ilk > 0, "the box's first field is not reached, or comes right after the start");
    QCOMPARE(kutulu.mid(ilk, alanlar.size()), alanlar);
    // Before the box a field of the title row above it, after it one below
    // its top (the header under it, or the products beside it); the fields
    // outside the box keep their order (those the press shows fall between).
    QWidget *once = kutulu.at(ilk - 1);
    QVERIFY2(yeri(once).bottom() < kutuYeri.top(), qPrintable(once->metaObject()->className()));
    if (ilk + alanlar.size() < kutulu.size()) {
      QWidget *sonra = kutulu.at(ilk + alanlar.size());
      QVERIFY2(yeri(sonra).top() > kutuYeri.top(), qPrintable(sonra->metaObject()->className()));
    }
    QList<QWidget *> gorunenler, digerleri;
    for (const auto &w : kutusuz)
      if (w && w->isVisibleTo(f)) gorunenler << w.data();
    for (auto *w : std::as_const(kutulu))
      if (gorunenler.contains(w)) digerleri << w;
    QCOMPARE(digerleri, gorunenler);
  }

  void duzenleme() {
    SiparisGirisiGirdisi g;
    g.urunler = siparisGirisiFormUrunleri();
    const Json siparis = j(
        R"({"id": 42, "kalemler": [{"urunId": 2, "ad": "Süt", "adet": 1, "girdi": {"urunId": 2, "adet": 1}}]})");
    g.duzenlenecek = SiparisGirisiGirdisi::Duzenlenecek{42, duzenlenecekKalemler(siparis, g.urunler)};
    auto *f = ac(g);
    QVERIFY(bul<QLabel>(f, QStringLiteral("Ürünleri düzenle")));
    QVERIFY(!f->turDugmesi(QStringLiteral("masa"))->isVisible());
    QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("Değişikliği kaydet"));
    auto *arti = f->kalemListesi()->findChild<QPushButton *>(QStringLiteral("arti"));
    QVERIFY(arti);
    QTest::mouseClick(arti, Qt::LeftButton);
    QCOMPARE(f->durum().kalemler.first().adet, 2);
    QTest::mouseClick(f->kaydetDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(gelen.has_value());
    const auto b = siparisGirisiFormGovdeleri(ortam, "siparis_kalemleri_degistir");
    QCOMPARE(b.size(), 1);
    QCOMPARE(yazi(b.first()),
             QStringLiteral(R"({"f":"F1","siparis":42,"kalemler":[{"urunId":2,"adet":2}]})"));
  }

  void genislik_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("ikiSutun");
    QTest::newRow("899") << 899 << false;
    QTest::newRow("900") << 900 << true;
    QTest::newRow("1200") << 1200 << true;
  }
  // The full-window form from 900 units stands in two columns; narrower it
  // is the plain layout in one scrolling column. Moving between them keeps
  // what was typed and the lines.
  void genislik() {
    QFETCH(int, genislik);
    QFETCH(bool, ikiSutun);
    SiparisGirisiGirdisi g;
    g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})")};
    auto *f = ac(g);
    QTest::mouseClick(f->turDugmesi(QStringLiteral("dis")), Qt::LeftButton);
    QTest::keyClicks(f->adresAlani(), QStringLiteral("Cumhuriyet Cad. 5"));
    f->urunIzgarasi()->tikla(urunHucresi(f->urunIzgarasi(), QStringLiteral("Süt 1 L")));
    f->resize(genislik, 800);
    QTRY_COMPARE(f->ikiSutunlu(), ikiSutun);
    auto *tek = f->findChild<QWidget *>(QStringLiteral("tekSutun"));
    QTRY_COMPARE(tek->isVisibleTo(f), !ikiSutun);
    QVERIFY(f->urunIzgarasi()->isVisibleTo(f));
    QVERIFY(f->kaydetDugmesi()->isVisibleTo(f));
    QCOMPARE(f->adresAlani()->text(), QStringLiteral("Cumhuriyet Cad. 5"));
    QCOMPARE(f->durum().kalemler.size(), 1);
    QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("Havuza ekle"));
    f->resize(ikiSutun ? 700 : 1200, 800);
    QTRY_COMPARE(f->ikiSutunlu(), !ikiSutun);
    QCOMPARE(f->adresAlani()->text(), QStringLiteral("Cumhuriyet Cad. 5"));
    QVERIFY(f->urunIzgarasi()->isVisibleTo(f));
  }

  // The loyalty row of a known customer, in a column as narrow as the order
  // window's at 1280 px and narrower: what does not fit on a line goes on the
  // next one, never past the row's right edge.
  void sadakatSatiriSigar_data() {
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<int>("genislik");
    QTest::newRow("damga, 420") << QStringLiteral("05321234567") << 420;
    QTest::newRow("damga, 300") << QStringLiteral("05321234567") << 300;
    QTest::newRow("puan, 420") << QStringLiteral("05329998877") << 420;
    QTest::newRow("puan, 300") << QStringLiteral("05329998877") << 300;
  }
  void sadakatSatiriSigar() {
    QFETCH(QString, telefon);
    QFETCH(int, genislik);
    SadakatSecimi secim;
    SadakatAlani::Ayar a;
    a.kod = QStringLiteral("F1");
    a.kalemler = j(R"([{"urunId": 1, "adet": 1}])");
    a.telefon = telefon;
    a.secim = &secim;
    QWidget kap;
    auto *y = new QVBoxLayout(&kap);
    auto *alan = new SadakatAlani(std::move(a));
    y->addWidget(alan);
    y->addStretch(1);
    kap.setFixedSize(genislik, 400);
    QSignalSpy geldi(alan, &SadakatAlani::bilgiGeldi);
    kap.show();
    QVERIFY(geldi.wait(10000));
    QTRY_VERIFY(!alan->kuponAlani()->geometry().isEmpty());
    // The visible parts that reach past the row, by class and right edge.
    const auto tasanlar = [alan] {
      QStringList l;
      for (auto *w : alan->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(alan)) continue;
        const QRect r(w->mapTo(alan, QPoint()), w->size());
        if (!alan->rect().contains(r))
          l << QString::fromLatin1(w->metaObject()->className()) + u' ' + QString::number(r.right());
      }
      return l;
    };
    QStringList tasan;
    QTRY_VERIFY2_WITH_TIMEOUT((tasan = tasanlar()).isEmpty(), qPrintable(tasan.join(QStringLiteral(", "))),
                              2000);
  }

  // What a preview's answer gives the form: its discount, none when it names
  // none, and for a discount that is no amount (no number, or below 0, which
  // would raise the total) none with the message.
  void onizlemeCevabi_data() {
    QTest::addColumn<QString>("kupon");
    QTest::addColumn<double>("indirim");
    QTest::addColumn<QString>("hata");
    QTest::newRow("kuruslu") << QStringLiteral("kurus") << 12.5 << QString();
    QTest::newRow("indirimsiz") << QStringLiteral("sessiz") << 0.0 << QString();
    QTest::newRow("yazi") << QStringLiteral("yazi") << 0.0 << QStringLiteral("İndirim okunamadı.");
    QTest::newRow("eksi") << QStringLiteral("eksi") << 0.0 << QStringLiteral("İndirim okunamadı.");
  }
  void onizlemeCevabi() {
    QFETCH(QString, kupon);
    QFETCH(double, indirim);
    QFETCH(QString, hata);
    SadakatSecimi secim;
    double bildirilen = -1;
    SadakatAlani alan(tekKalemliAyar(secim, bildirilen));
    alan.show();
    QSignalSpy onizlendi(&alan, &SadakatAlani::onizlendi);
    QVERIFY(onizlendi.wait(10000));  // the start: nothing asked
    QTest::keyClicks(alan.kuponAlani(), kupon);
    QVERIFY(onizlendi.wait(10000));
    QCOMPARE(alan.hata(), hata);
    QCOMPARE(alan.indirim(), indirim);
    QCOMPARE(bildirilen, indirim);
  }

  // An older preview that answers late does not replace the newer one.
  void eskiOnizleme() {
    SadakatSecimi secim;
    double bildirilen = -1;
    SadakatAlani alan(tekKalemliAyar(secim, bildirilen));
    alan.show();
    QSignalSpy onizlendi(&alan, &SadakatAlani::onizlendi);
    QSignalSpy atildi(&alan, &SadakatAlani::eskiCevapAtildi);
    QVERIFY(onizlendi.wait(10000));  // the start: nothing asked, 0
    QCOMPARE(bildirilen, 0.0);
    ortam.arka().aksaklik(j(R"({"adet": 1, "gecikme_ms": 1500})"));
    QTest::keyClicks(alan.kuponAlani(), QStringLiteral("eski"));
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("indirim_onizle")).size(), size_t(1));
    alan.kuponAlani()->clear();
    QTest::keyClicks(alan.kuponAlani(), QStringLiteral("yeni"));
    QVERIFY(atildi.wait(20000) || atildi.size() == 1);
    QTRY_COMPARE(bildirilen, 20.0);
    QCOMPARE(alan.indirim(), 20.0);
    QCOMPARE(secim.kupon, QStringLiteral("YENI"));
  }
};

QTEST_MAIN(TstSiparisGirisiForm)
#include "tst_siparis_girisi_form.moc"

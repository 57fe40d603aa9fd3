// The pool zones panel against the stand-in, the loopback tiles and the
// loopback boundary search: drawing a region with clicks and a midpoint
// drag and saving it cut against a neighbour, a failed write that keeps the
// drawing, a double click that saves once, the km delivery area, a district
// outline (and its failures), rename, delete and the overlap fix.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "diyalog.h"
#include "karo_sunucusu.h"
#include "kurallar/teslim_geometri.h"
#include "kurallar/teslim_havuz_alan.h"
#include "oneri/konum.h"
#include "ortak/ayar_parcalari/isletme_ayar_alan.h"
#include "ortak/harita/bolge_katmani.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/teslim_firma_havuz_haritasi.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "yol_sunucusu.h"

using namespace destek;
using namespace teslim_bolge_duzeni;

namespace havuz_paneli_testi {

Cokgen panelKaresi(double lat, double lng, double k) {
  return {{lat, lng}, {lat, lng + k}, {lat + k, lng + k}, {lat + k, lng}};
}
Json bolgeCizgisi(const Cokgen &c) { return teslim_havuz_alan::koseleriYaz(c); }

const Cokgen modaKaresi = panelKaresi(41.0, 29.0, 0.01);
const Cokgen caddeKaresi = panelKaresi(41.0, 29.008, 0.01);  // overlaps Moda's east side
const Cokgen uzakKare = panelKaresi(41.05, 29.05, 0.01);

Json havuzDurumu(bool yeniIle) {
  Json b = Json::array(
      {Json{{"id", 1}, {"ad", "Moda"}, {"cizgi", bolgeCizgisi(modaKaresi)}},
       Json{{"id", "2"}, {"ad", "Caddebostan"}, {"cizgi", bolgeCizgisi(caddeKaresi)}, {"tur", "cizim"}},
       Json{{"id", 3}, {"ad", "İki köşe"}, {"cizgi", Json::array({{{"lat", 41}, {"lng", 29}}})}}});
  if (yeniIle)
    b.push_back(Json{{"id", 5}, {"ad", "Yeni"}, {"cizgi", bolgeCizgisi(panelKaresi(41.012, 29.0, 0.005))}});
  return Json{{"var", true}, {"bolgeler", b}, {"teslimKm", 2}, {"sinir", {{"alanKm2", 50}}}};
}

Json panelSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"kurye_firmasi_kurumu": {"cevap": {"kod": "K1"}},
            "araci_havuzu_bolge_sil": {"bos": true},
            "araci_havuzu_teslim_kaydet": {"bos": true}}
  })");
  s["rpc"]["araci_havuzu_durumu"] = Json{{"cevap", havuzDurumu(false)}};
  s["rpc"]["araci_havuzlari_listesi"] = Json{
      {"cevap",
       Json::array({Json{{"kod", "H1"}, {"ad", "Merkez"}, {"bolgeler", Json::array()}},
                    Json{{"kod", "H2"},
                         {"ad", "Kadıköy"},
                         {"bolgeler",
                          Json::array({Json{{"id", 7}, {"ad", "KADIKÖY"}, {"cizgi", bolgeCizgisi(uzakKare)}},
                                       Json{{"id", 8}, {"ad", "Moda"}, {"cizgi", Json::array()}}})}}})}};
  s["rpc"]["araci_havuzu_bolge_yaz"] = Json{
      {"cevap", 5},
      {"sonra",
       {{"cevaplar",
         Json::array({Json{{"tur", "rpc"}, {"ad", "araci_havuzu_durumu"}, {"cevap", havuzDurumu(true)}}})}}}};
  return s;
}

void panelFare(QWidget *w, QEvent::Type tur, QPointF yer, Qt::MouseButtons basili) {
  QMouseEvent e(tur, yer, w->mapToGlobal(yer), Qt::LeftButton, basili, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace havuz_paneli_testi
using namespace havuz_paneli_testi;

class TstTeslimFirmaHavuzHaritasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  KaroSunucusu karolar_;
  std::unique_ptr<YolSunucusu> yol_;
  std::unique_ptr<TeslimFirmaHavuzHaritasi> p;

  QPushButton *dugme(const QString &metin) {
    for (auto *d : p->findChildren<QPushButton *>())
      if (d->text() == metin && d->isVisible()) return d;
    return nullptr;
  }
  bool tikla(const QString &metin) {
    if (!bekleKosul([&] { return dugme(metin) && dugme(metin)->isEnabled(); })) return false;
    dugme(metin)->click();
    return true;
  }
  Json cagrilar(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }
  bool calismaBitti() {
    return bekleKosul([&] { return !p->calisma() && !p->mesgul(); });
  }
  // The active region, through its tab.
  bool sec(const QString &ad) {
    if (!tikla(ad)) return false;
    return bekleKosul([&] { return p->aktif() && p->aktif()->ad == ad; });
  }

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    ortam.kur(panelSenaryosu(), QStringLiteral("sahip@t.test"));
    yol_ = std::make_unique<YolSunucusu>();
    qputenv("VELNORA_NOMINATIM_ADRESI", (yol_->adres() + QStringLiteral("/n")).toUtf8());
  }
  void init() {
    ortam.hazirla();
    yol_->temizle();
    isletme_ayar_alan::detail::zamanAsimlariniAyarla(10000, 20000);
    konum::detail::sifirla();  // a refused look-up of one case leaves Nominatim alone for the next
    p = std::make_unique<TeslimFirmaHavuzHaritasi>(QStringLiteral("F1"), QStringLiteral("H1"));
    p->resize(1000, 1600);
    p->show();
    QVERIFY(bekleKosul([&] { return p->havuz().has_value(); }));
  }
  void cleanup() {
    p.reset();
    ortam.bitir();
  }

  // The lists read: regions of 3 corners or more (an id written as digits
  // read as its number), the other pools' regions named with their pool
  // unless the names agree, the summary.
  void yukleme() {
    QCOMPARE(p->kurumKodu(), QStringLiteral("K1"));
    QCOMPARE(cagrilar("araci_havuzlari_listesi")[0]["govde"]["kurum"], "K1");
    const auto b = p->cizilenBolgeler();
    QCOMPARE(b.size(), size_t(2));
    QCOMPARE(b[1].id, 2);
    QCOMPARE(b[1].tur, QStringLiteral("cizim"));
    const auto o = p->otekiHavuzBolgeleri();
    QCOMPARE(o.size(), size_t(2));
    QCOMPARE(o[0].ad, QStringLiteral("KADIKÖY"));
    QCOMPARE(o[1].ad, QStringLiteral("Kadıköy · Moda"));
    QVERIFY(p->ozet().startsWith(QStringLiteral("Bölge 2 · bölge dışına en çok 2 km. Bölge çizerseniz")));
    // the darkness swatches: drawn at once, kept on this computer; a stored
    // level out of range is not taken
    auto *ornek = p->findChild<QAbstractButton *>(QStringLiteral("koyuluk3"));
    QVERIFY(ornek);
    ornek->click();
    QCOMPARE(p->koyuluk(), 3);
    QCOMPARE(p->harita()->girdi().koyuluk, 3);
    QCOMPARE(Tercihler::ortak().deger(QStringLiteral("havuzRenkKoyulugu")), Json(3));
    TeslimFirmaHavuzHaritasi ikinci(QStringLiteral("F1"), QStringLiteral("H1"));
    QCOMPARE(ikinci.koyuluk(), 3);
    Tercihler::ortak().yaz(QStringLiteral("havuzRenkKoyulugu"), 5);
    TeslimFirmaHavuzHaritasi ucuncu(QStringLiteral("F1"), QStringLiteral("H1"));
    QCOMPARE(ucuncu.koyuluk(), 1);
    QCOMPARE(buyukHarfBas(QStringLiteral("KADIKÖY")), QStringLiteral("Kadıköy"));
    QCOMPARE(buyukHarfBas(QStringLiteral("İSTANBUL  ŞİŞLİ")), QStringLiteral("İstanbul  Şişli"));
  }

  // A failing first load shows only its text; a pool state that is not
  // there leaves "Yükleniyor…".
  void ilkYuklemeHatasi() {
    // answers set later are matched first
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "araci_havuzu_durumu"}, {"cevap", {{"var", false}}}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "araci_havuzu_durumu"},
                                  {"adet", 1},
                                  {"hata", {{"message", "Havuz okunamadı"}}}});
    TeslimFirmaHavuzHaritasi a(QStringLiteral("F1"), QStringLiteral("H1"));
    a.show();
    QVERIFY(bekleKosul([&] { return !a.ilkYukleme(); }));
    TeslimFirmaHavuzHaritasi b(QStringLiteral("F1"), QStringLiteral("H1"));
    b.show();
    QVERIFY(bekleKosul([&] { return !b.ilkYukleme(); }));
    const auto metin = [](QWidget &w) {
      auto *l = w.findChild<OkumaDurumu *>(QStringLiteral("bolgeDurumu"));
      return l && l->isVisibleTo(&w) ? l->metin() : QString();
    };
    QTRY_COMPARE(metin(a), QStringLiteral("Havuz okunamadı"));
    QTRY_COMPARE(metin(b), QStringLiteral("Yükleniyor…"));
  }

  // A failed first load offers "Yeniden dene"; pressed once the backend
  // answers again, it brings the regions.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    // Only the pool state fails: the screen reads other lists beside it.
    QFETCH(bool, kopma);
    if (kopma)
      ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", "araci_havuzu_durumu"}});
    else
      ortam.okumaHatasiKur("araci_havuzu_durumu", 1);
    TeslimFirmaHavuzHaritasi a(QStringLiteral("F1"), QStringLiteral("H1"));
    a.resize(1000, 1600);
    a.show();
    auto durum = [&] { return a.findChild<OkumaDurumu *>(QStringLiteral("bolgeDurumu")); };
    QVERIFY(bekleKosul([&] { return durum() && durum()->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!a.havuz());
    ortam.sifirla();
    durum()->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return a.havuz().has_value() && a.cizilenBolgeler().size() == 2; }));
    QVERIFY(bekleKosul([&] { return a.findChild<QLabel *>(QStringLiteral("bolgeOzeti")); }));
  }

  // A new region drawn with clicks and a midpoint drag, saved cut against
  // Moda: the recorded write, the success text and the new tab selected.
  void cizVeKaydet() {
    QVERIFY(tikla(QStringLiteral("+ Bölge çiz")));
    QTest::keyClicks(p->yeniAdAlani(), QStringLiteral("  Yeni "));
    QVERIFY(tikla(QStringLiteral("Devam")));
    QVERIFY(p->calisma() && p->yeniSekme());
    QCOMPARE(p->calisma()->ad, QStringLiteral("Yeni"));
    TemelHarita *t = p->harita()->temel();
    QVERIFY(bekleKosul([&] { return t->sonSigdirilanAnahtar() == QStringLiteral("H1:yeni"); }));
    QWidget *k = t->karoHaritasi();
    // a square over Moda's northern half, drawn as three clicks and a drag
    const Cokgen ciz = {{41.005, 29.002}, {41.005, 29.006}, {41.012, 29.006}, {41.012, 29.002}};
    for (const size_t i : {0, 1, 2})
      QTest::mouseClick(k, Qt::LeftButton, {}, t->ekranNoktasi(ciz[i]).toPoint());
    QCOMPARE(p->calisma()->koseler.size(), size_t(3));
    const auto *orta = p->harita()->tutamacKatmani()->bul(QStringLiteral("orta2"));
    QVERIFY(orta);
    const QPointF bas = t->ekranNoktasi(orta->nokta), son = t->ekranNoktasi(ciz[3]);
    panelFare(k, QEvent::MouseButtonPress, bas, Qt::LeftButton);
    panelFare(k, QEvent::MouseMove, (bas + son) / 2, Qt::LeftButton);
    panelFare(k, QEvent::MouseMove, son, Qt::LeftButton);
    QCOMPARE(p->calisma()->koseler.size(), size_t(3));
    panelFare(k, QEvent::MouseButtonRelease, son, Qt::NoButton);
    QCOMPARE(p->calisma()->koseler.size(), size_t(4));
    const double cizilen = teslim_geometri::cokgenAlanKm2(p->calisma()->koseler);
    QVERIFY(tikla(QStringLiteral("Kaydet")));
    QVERIFY(calismaBitti());
    const Json c = cagrilar("araci_havuzu_bolge_yaz");
    QCOMPARE(c.size(), size_t(1));
    const Json &g = c[0]["govde"];
    QVERIFY(g["bolge"].is_null());
    QCOMPARE(g["ad"], "Yeni");
    QCOMPARE(g["tur"], "cizim");
    const Cokgen yazilan = teslim_havuz_alan::koselereCevir(g["cizgi"]);
    QVERIFY(teslim_geometri::cokgenAlanKm2(yazilan) < cizilen - 0.1);
    QVERIFY(!teslim_geometri::cakisiyor(yazilan, modaKaresi));
    QCOMPARE(p->basari(),
             QStringLiteral("\"Yeni\" bölgesi kaydedildi; diğer bölgelerin üstüne binen kısım kesildi, "
                            "sınırları birleştirildi."));
    QVERIFY(bekleKosul([&] { return p->aktif() && p->aktif()->id == 5; }));
    QCOMPARE(dugme(QStringLiteral("Yeni"))->property("secili").toBool(), true);
  }

  // A refused write keeps the work and its corners; Kaydet writes once for
  // a double click.
  void yazmaHatasiVeCiftTik() {
    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(tikla(QStringLiteral("Bölgeyi düzenle")));
    QVERIFY(p->calisma() && p->calisma()->bolgeId == 1);
    // the live fit cuts the overlap with Caddebostan before anything is written
    QVERIFY(tikla(QStringLiteral("Çakışanı düzelt")));
    QCOMPARE(p->basari(), QStringLiteral("Çakışan kısım kesildi; kontrol edip Kaydet'e basın."));
    const Cokgen uydurulan = p->calisma()->koseler;
    QVERIFY(!teslim_geometri::cakisiyor(uydurulan, caddeKaresi));
    QVERIFY(cagrilar("araci_havuzu_bolge_yaz").empty());
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "araci_havuzu_bolge_yaz"},
                                  {"adet", 1},
                                  {"hata", {{"message", "Bölge yazılamadı"}}}});
    QVERIFY(tikla(QStringLiteral("Kaydet")));
    QVERIFY(bekleKosul([&] { return !p->hata().isEmpty() && !p->mesgul(); }));
    QCOMPARE(p->hata(), QStringLiteral("Bölge yazılamadı"));
    QVERIFY(p->calisma());
    QCOMPARE(p->calisma()->koseler, uydurulan);
    QVERIFY(p->findChild<QLabel *>(QStringLiteral("bolgeHatasi")));

    QVERIFY(bekleKosul(
        [&] { return dugme(QStringLiteral("Kaydet")) && dugme(QStringLiteral("Kaydet"))->isEnabled(); }));
    // the four events of a double click, all on the button pressed first
    QPushButton *kaydet = dugme(QStringLiteral("Kaydet"));
    const QPointF orta = QRectF(kaydet->rect()).center();
    panelFare(kaydet, QEvent::MouseButtonPress, orta, Qt::LeftButton);
    panelFare(kaydet, QEvent::MouseButtonRelease, orta, Qt::NoButton);
    panelFare(kaydet, QEvent::MouseButtonDblClick, orta, Qt::LeftButton);
    panelFare(kaydet, QEvent::MouseButtonRelease, orta, Qt::NoButton);
    QVERIFY(calismaBitti());
    QCOMPARE(cagrilar("araci_havuzu_bolge_yaz").size(), size_t(2));
    // Moda was fitted against its neighbours but never against itself
    const Json g = cagrilar("araci_havuzu_bolge_yaz")[1]["govde"];
    QCOMPARE(g["bolge"], 1);
    QVERIFY(!teslim_geometri::cakisiyor(teslim_havuz_alan::koselereCevir(g["cizgi"]), caddeKaresi));
  }

  // Typing 1,5 makes a margin of 1.5 km around the region; the save writes
  // the polygon (no km) and then the region.
  void teslimKm() {
    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(tikla(QStringLiteral("Bölgeyi düzenle")));
    QVERIFY(tikla(QStringLiteral("Teslim alanı")));
    QCOMPARE(p->kmAlani()->text(), QStringLiteral("2"));
    QVERIFY(p->calisma()->teslim && p->calisma()->teslim->otomatik);
    QVERIFY(p->calisma()->teslim->koseler.size() >= 3);
    p->kmAlani()->setFocus();
    p->kmAlani()->selectAll();
    QTest::keyClicks(p->kmAlani(), QStringLiteral("1,5"));
    QCOMPARE(p->calisma()->teslim->km, QStringLiteral("1.5"));
    const Cokgen beklenen = *teslim_geometri::teslimSekli({modaKaresi}, 1.5);
    QCOMPARE(p->calisma()->teslim->koseler, beklenen);
    QVERIFY(tikla(QStringLiteral("Kaydet")));
    QVERIFY(calismaBitti());
    const Json t = cagrilar("araci_havuzu_teslim_kaydet");
    QCOMPARE(t.size(), size_t(1));
    QVERIFY(t[0]["govde"]["km"].is_null());
    QCOMPARE(teslim_havuz_alan::koselereCevir(t[0]["govde"]["cizgi"]).size(), beklenen.size());
    QCOMPARE(cagrilar("araci_havuzu_bolge_yaz").size(), size_t(1));

    // "abc" stops the whole save
    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(tikla(QStringLiteral("Bölgeyi düzenle")));
    QVERIFY(tikla(QStringLiteral("Teslim alanı")));
    QVERIFY(tikla(QStringLiteral("Teslim sınırını kaldır")));
    QTest::keyClicks(p->kmAlani(), QStringLiteral("abc"));
    QVERIFY(tikla(QStringLiteral("Kaydet")));
    QVERIFY(bekleKosul([&] { return p->hata() == QStringLiteral("Km bir sayı olmalı."); }));
    QVERIFY(p->calisma());
    QCOMPARE(cagrilar("araci_havuzu_bolge_yaz").size(), size_t(1));
  }

  // A district taken from the boundary search becomes a new region named
  // after it and brought into view; the search's failures keep the chooser.
  void ilce() {
    QVERIFY(tikla(QStringLiteral("+ İlçe seç")));
    QVERIFY(bekleKosul([&] {
      auto *c = p->findChild<QComboBox *>(QStringLiteral("ilceSecimi"));
      return c && c->count() > 10 && c->isVisible();
    }));
    auto *c = p->findChild<QComboBox *>(QStringLiteral("ilceSecimi"));
    const int i = c->findText(QStringLiteral("Kadıköy"));
    QVERIFY(i > 0);
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
    const Json halka =
        Json::array({{29.02, 40.98}, {29.06, 40.98}, {29.06, 41.01}, {29.02, 41.01}, {29.02, 40.98}});
    yol_->yanitla(
        QStringLiteral("/n/search"),
        YolYaniti{
            200,
            QByteArray::fromStdString(
                Json::array({Json{{"category", "boundary"},
                                  {"type", "administrative"},
                                  {"place_rank", 12},
                                  {"name", "Kadıköy"},
                                  {"geojson", {{"type", "Polygon"}, {"coordinates", Json::array({halka})}}}}})
                    .dump())});
    QVERIFY(tikla(QStringLiteral("İlçenin tamamını seç")));
    QVERIFY(bekleKosul([&] { return p->calisma() && p->calisma()->mod == u"bolge"; }));
    QCOMPARE(p->calisma()->ad, QStringLiteral("Kadıköy"));
    QCOMPARE(p->calisma()->tur, QStringLiteral("ilce"));
    QCOMPARE(p->calisma()->koseler.size(), size_t(4));
    QCOMPARE(p->calisma()->duzenAnahtari, QStringLiteral("ilce:İstanbul:Kadıköy"));
    QVERIFY(bekleKosul([&] {
      return p->harita()->temel()->sonSigdirilanAnahtar() == QStringLiteral("ilce:İstanbul:Kadıköy");
    }));
  }

  void ilceHatalari_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<bool>("gec");
    QTest::addColumn<QString>("metin");
    QTest::newRow("429") << 429 << QByteArray("[]") << false
                         << QStringLiteral("İlçe sınırı alınamadı; biraz sonra yeniden deneyin.");
    QTest::newRow("geç başlıklar") << 200 << QByteArray() << true << QStringLiteral("İlçe sınırı: ");
    QTest::newRow("bozuk UTF-8") << 200 << QByteArray("[\"\xff\"]") << false
                                 << QStringLiteral("İlçe sınırı: bozuk UTF-8");
  }
  void ilceHatalari() {
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    QFETCH(bool, gec);
    QFETCH(QString, metin);
    if (gec) isletme_ayar_alan::detail::zamanAsimlariniAyarla(300, 300);
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{durum, govde, gec});
    QVERIFY(tikla(QStringLiteral("+ İlçe seç")));
    QVERIFY(bekleKosul([&] {
      auto *c = p->findChild<QComboBox *>(QStringLiteral("ilceSecimi"));
      return c && c->count() > 10 && c->isVisible();
    }));
    auto *c = p->findChild<QComboBox *>(QStringLiteral("ilceSecimi"));
    const int i = c->findText(QStringLiteral("Moda")) > 0 ? c->findText(QStringLiteral("Moda")) : 1;
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
    QVERIFY(tikla(QStringLiteral("İlçenin tamamını seç")));
    QVERIFY(bekleKosul([&] { return !p->hata().isEmpty(); }));
    QVERIFY2(p->hata().startsWith(metin), qPrintable(p->hata()));
    QCOMPARE(p->calisma()->mod, QStringLiteral("ilceSec"));
    QVERIFY(bekleKosul([&] {
      return dugme(QStringLiteral("İlçenin tamamını seç")) &&
             dugme(QStringLiteral("İlçenin tamamını seç"))->isEnabled();
    }));
  }

  // Leaving an unchanged drawing asks nothing; a changed one asks, and
  // "Vazgeç" keeps it.
  void birakmaSorusu() {
    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(tikla(QStringLiteral("Bölgeyi düzenle")));
    QVERIFY(sec(QStringLiteral("Caddebostan")));
    QVERIFY(!p->calisma());
    QVERIFY(tikla(QStringLiteral("Bölgeyi düzenle")));
    QVERIFY(tikla(QStringLiteral("Son köşeyi geri al")));
    QCOMPARE(p->calisma()->koseler.size(), size_t(3));
    {
      const auto hayir = onayla("vazgec");
      QVERIFY(tikla(QStringLiteral("Moda")));
      QVERIFY(bekleKosul([&] { return hayir->yapildi(); }));
    }
    QVERIFY(bekleSiradakiler());
    QVERIFY(p->calisma() && p->calisma()->bolgeId == 2);
    const auto evet = onayla("evet");
    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(evet->yapildi());
    QVERIFY(!p->calisma());
  }

  // The other pools' list read again after a write answers in a shape that
  // is no list: the regions read before stay, so that a later region is
  // still cut against them.
  void bozukHavuzListesi_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("harita") << QByteArray(R"({"kod": "H2"})");
    QTest::newRow("metin") << QByteArray(R"("yok")");
    QTest::newRow("sayı") << QByteArray("0");
  }
  void bozukHavuzListesi() {
    QFETCH(QByteArray, cevap);
    QCOMPARE(p->otekiHavuzBolgeleri().size(), size_t(2));
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "araci_havuzlari_listesi"}, {"cevap", j(cevap.constData())}});
    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(tikla(QStringLiteral("Adı değiştir")));
    p->adAlani()->setText(QStringLiteral("Moda Sahil"));
    QVERIFY(tikla(QStringLiteral("Kaydet")));
    // the success text comes before the reload, the panel is free after it
    QVERIFY(bekleKosul([&] { return !p->basari().isEmpty() && !p->mesgul(); }));
    QCOMPARE(p->basari(), QStringLiteral("Bölgenin adı \"Moda Sahil\" oldu."));
    const auto o = p->otekiHavuzBolgeleri();
    QCOMPARE(o.size(), size_t(2));
    QCOMPARE(o[0].ad, QStringLiteral("KADIKÖY"));
  }

  // The pool's state read again after a write answers in a shape that is no
  // map: its text shows and the regions read before stay (they were dropped
  // without a word, and the panel went back to waiting).
  void bozukDurum_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"var": true}])");
    QTest::newRow("metin") << QByteArray(R"("yok")");
    QTest::newRow("sayı") << QByteArray("3");
  }
  void bozukDurum() {
    QFETCH(QByteArray, cevap);
    QCOMPARE(p->cizilenBolgeler().size(), size_t(2));
    // The rename's answer puts the state read after it.
    const Json durum{{"tur", "rpc"}, {"ad", "araci_havuzu_durumu"}, {"cevap", j(cevap.constData())}};
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "araci_havuzu_bolge_yaz"},
                                  {"cevap", 5},
                                  {"sonra", {{"cevaplar", Json::array({durum})}}}});
    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(tikla(QStringLiteral("Adı değiştir")));
    p->adAlani()->setText(QStringLiteral("Moda Sahil"));
    QVERIFY(tikla(QStringLiteral("Kaydet")));
    QVERIFY(bekleKosul([&] { return p->hata() == QStringLiteral("Havuz durumu okunamadı."); }));
    QVERIFY(p->havuz());
    QCOMPARE(p->cizilenBolgeler().size(), size_t(2));
  }

  // Rename sends the corners unchanged; delete asks first; the overlap
  // warning's fix writes the region cut free of its neighbour.
  void adSilCakisma() {
    QVERIFY(sec(QStringLiteral("Moda")));
    auto *uyari = p->findChild<QLabel *>(QStringLiteral("cakismaMetni"));
    QVERIFY(uyari);
    QCOMPARE(uyari->text(), QStringLiteral("\"Moda\" bölgesi \"Caddebostan\" ile üst üste biniyor."));
    QVERIFY(tikla(QStringLiteral("Çakışanı düzelt")));
    QVERIFY(bekleKosul([&] { return cagrilar("araci_havuzu_bolge_yaz").size() == 1 && !p->mesgul(); }));
    Json g = cagrilar("araci_havuzu_bolge_yaz")[0]["govde"];
    QCOMPARE(g["bolge"], 1);
    QVERIFY(!teslim_geometri::cakisiyor(teslim_havuz_alan::koselereCevir(g["cizgi"]), caddeKaresi));

    QVERIFY(sec(QStringLiteral("Moda")));
    QVERIFY(tikla(QStringLiteral("Adı değiştir")));
    QCOMPARE(p->adAlani()->text(), QStringLiteral("Moda"));
    p->adAlani()->setText(QStringLiteral(" Moda Sahil "));
    QVERIFY(tikla(QStringLiteral("Kaydet")));
    QVERIFY(bekleKosul([&] { return cagrilar("araci_havuzu_bolge_yaz").size() == 2 && !p->mesgul(); }));
    g = cagrilar("araci_havuzu_bolge_yaz")[1]["govde"];
    QCOMPARE(g["ad"], "Moda Sahil");
    QCOMPARE(teslim_havuz_alan::koselereCevir(g["cizgi"]), modaKaresi);
    QCOMPARE(p->basari(), QStringLiteral("Bölgenin adı \"Moda Sahil\" oldu."));
    QVERIFY(!dugme(QStringLiteral("Kaydet")));  // the rename form closed

    QVERIFY(sec(QStringLiteral("Caddebostan")));
    QString soru;
    const auto bekci = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    QVERIFY(tikla(QStringLiteral("Sil")));
    QVERIFY(bekleKosul([&] { return cagrilar("araci_havuzu_bolge_sil").size() == 1 && !p->mesgul(); }));
    QCOMPARE(soru, QStringLiteral("\"Caddebostan\" bölgesi silinsin mi?"));
    QCOMPARE(cagrilar("araci_havuzu_bolge_sil")[0]["govde"], (Json{{"kurum", "H1"}, {"bolge", 2}}));
    QCOMPARE(p->basari(), QStringLiteral("\"Caddebostan\" bölgesi silindi."));
  }
};

QTEST_MAIN(TstTeslimFirmaHavuzHaritasi)
#include "tst_teslim_firma_havuz_haritasi.moc"

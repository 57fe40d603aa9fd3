#include "sayfalar/teslim_havuzlar/yogunluk_haritasi.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/teslim_bolge_renkleri.h"
#include "zemvar/agac.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ogeler::Rol;

namespace {

double ySayi(const Json &m, std::string_view ad) {
  return json::gercek(teslim_ortak::sayi(json::uye(m, ad)));
}

// A count as the backend wrote it, 0 when missing or unreadable.
QString ySayiYazi(const Json &m, std::string_view ad) {
  const Json s = teslim_ortak::sayi(json::uye(m, ad));
  return s.is_null() ? QStringLiteral("0") : teslim_ortak::yazi(s);
}

QList<Json> yListe(const Json &kayit, std::string_view ad) {
  QList<Json> l;
  for (const Json &e : json::liste(json::uye(kayit, ad)))
    if (e.is_object()) l << e;
  return l;
}

// The tiles of the cells: columns by the available width, 4 px between
// tiles in both directions.
class HucreKarolari : public QWidget {
 public:
  explicit HucreKarolari(QWidget *ust) : QWidget(ust) {
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
  }
  void ekle(QWidget *k) {
    k->setParent(this);
    karolar_ << k;
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int en) const override {
    const int s = yogunluk_haritasi::sutunSayisi(en);
    const int satir = (int(karolar_.size()) + s - 1) / s;
    return satir == 0 ? 0 : satir * karoYuksekligi() + (satir - 1) * 4;
  }
  QSize sizeHint() const override { return {640, heightForWidth(640)}; }

 protected:
  void resizeEvent(QResizeEvent *e) override {
    QWidget::resizeEvent(e);
    const int s = yogunluk_haritasi::sutunSayisi(width());
    const int en = (width() - 4 * (s - 1)) / s;
    const int y = karoYuksekligi();
    for (int i = 0; i < karolar_.size(); ++i)
      karolar_[i]->setGeometry((i % s) * (en + 4), (i / s) * (y + 4), en, y);
  }

 private:
  int karoYuksekligi() const {
    int y = 0;
    for (QWidget *k : karolar_) y = std::max(y, k->sizeHint().height());
    return y;
  }
  QList<QWidget *> karolar_;
};

}  // namespace

namespace yogunluk_haritasi {

QString hucreId(const Json &h) {
  return QStringLiteral("h:") + QString::number(ySayi(h, "lat"), 'f', 3) + QLatin1Char(',') +
         QString::number(ySayi(h, "lng"), 'f', 3);
}

QString hucreKonumu(const Json &h) { return para::konumTr(ySayi(h, "lat"), ySayi(h, "lng"), 3); }

QString hucreEtiketi(const Json &h) {
  QString s = ySayiYazi(h, "acik") + QStringLiteral(" açık ilan");
  if (ySayi(h, "ozel") > 0) s += QStringLiteral(" (") + ySayiYazi(h, "ozel") + QStringLiteral(" özel)");
  return s + QStringLiteral(" · 24 saatte ") + ySayiYazi(h, "gun");
}

QList<AraciNoktasi> noktalar(const Json &kayit) {
  QList<AraciNoktasi> l;
  for (const Json &h : yListe(kayit, "hucreler"))
    l << AraciNoktasi{hucreEtiketi(h), ySayi(h, "acik") > 0, hucreId(h).mid(2),
                      ySayi(h, "lat"), ySayi(h, "lng"),      QStringLiteral("firma")};
  for (const Json &k : yListe(kayit, "kuryeler")) {
    const Json lat = teslim_ortak::sayi(json::uye(k, "lat")), lng = teslim_ortak::sayi(json::uye(k, "lng"));
    if (!lat.is_number() || !lng.is_number()) continue;
    l << AraciNoktasi{teslim_ortak::yazi(json::uye(k, "ad")),
                      json::dogruMu(k, "ilanGorevi"),
                      QStringLiteral("k:") + teslim_ortak::yazi(json::uye(k, "tel")),
                      json::gercek(lat),
                      json::gercek(lng),
                      QStringLiteral("kurye")};
  }
  return l;
}

int sutunSayisi(int genislik) { return genislik >= 1024 ? 3 : genislik >= 640 ? 2 : 1; }

QString kuryeEtiketi(const Json &k) {
  QString s = teslim_ortak::yazi(json::uye(k, "ad"));
  if (json::dogruMu(k, "ilanGorevi")) s += QStringLiteral(" · ilan görevli");
  const Json &son = json::uye(k, "sonYonlendirme");
  if (son.is_object()) s += QStringLiteral(" · son: ") + teslim_ortak::yazi(json::uye(son, "bolge"));
  return s;
}

}  // namespace yogunluk_haritasi

TeslimYogunlukHaritasi::TeslimYogunlukHaritasi(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TeslimYogunlukHaritasi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(12);
  ust_ = new QVBoxLayout;
  ust_->setSpacing(8);
  dz->addLayout(ust_);

  denetimler_ = new QWidget(this);
  auto *akis = new ogeler::AkisDuzeni(denetimler_, 8);
  kuryeSecimi_ = new QComboBox(denetimler_);
  kuryeSecimi_->setObjectName(QStringLiteral("kuryeSecimi"));
  kuryeSecimi_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(kuryeSecimi_, &QComboBox::activated, this,
          [this](int i) { kuryeSec(kuryeSecimi_->itemData(i).toString()); });
  akis->addWidget(kuryeSecimi_);
  bolge_ = teslim_ilan_ayarlari::girdi(160, QStringLiteral("Bölge adı (ör. Moda)"), false, denetimler_);
  bolge_->setObjectName(QStringLiteral("bolgeAdi"));
  // The button follows the field at every change.
  connect(bolge_, &QLineEdit::textChanged, this, [this] { dugmeleriGuncelle(); });
  akis->addWidget(bolge_);
  bolgeDugmesi_ = teslim_ilan_ayarlari::kucukDugme(
      QStringLiteral("Bölgeye yönlendir"), [this] { bilesenler::arkada(yonlendir(std::nullopt), this); }, {},
      denetimler_);
  bolgeDugmesi_->setObjectName(QStringLiteral("bolgeyeYonlendir"));
  akis->addWidget(bolgeDugmesi_);
  dz->addWidget(denetimler_);

  const QScreen *ekran = QGuiApplication::primaryScreen();
  const double yukseklik = 0.6 * (ekran ? ekran->availableGeometry().height() : 800);
  harita_ = new AraciHaritasi(
      yukseklik, [this](const AraciNoktasi &n) { noktayaDokun(n); }, this);
  dz->addWidget(harita_);
  alt_ = new QVBoxLayout;
  alt_->setSpacing(4);
  dz->addLayout(alt_);
  dz->addStretch(1);

  ciz();
  bilesenler::arkada(yukle(), this);
  yenileme_.araliklaYenile(this, [this] { bilesenler::arkada(yukle(), this); });
}

TeslimYogunlukHaritasi::~TeslimYogunlukHaritasi() { yenileme_.durdur(); }

QCoro::Task<> TeslimYogunlukHaritasi::yukle() {
  QPointer<TeslimYogunlukHaritasi> ben(this);
  const Json arg = json::nesne("k", json::ss(kod_));
  try {
    const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_firmasi_yogunluk"), arg);
    if (!ben) co_return;
    kayit_ = cevap.is_object() ? cevap : Json::object();
  } catch (...) {
    if (!ben) co_return;
    // The record already shown stays; the failure shows above it.
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

QCoro::Task<> TeslimYogunlukHaritasi::yonlendir(std::optional<KonumNoktasi> konum) {
  QPointer<TeslimYogunlukHaritasi> ben(this);
  hata_.clear();
  basari_.clear();
  ciz();
  Json arg = json::nesne("k", json::ss(kod_), "t", json::ss(secili_), "lat", nullptr, "lng", nullptr, "bolge",
                         json::ss(bolge_->text()), "metin", "");
  if (konum) {
    arg["lat"] = konum->lat;
    arg["lng"] = konum->lng;
  }
  try {
    const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_firmasi_yonlendir"), arg);
    if (!ben) co_return;
    basari_ = cevap.is_object() ? teslim_ortak::yazi(json::uye(cevap, "metin")) : QString();
    ciz();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  co_await yukle();
}

void TeslimYogunlukHaritasi::kuryeSec(const QString &tel) {
  secili_ = tel;
  ciz();
}

void TeslimYogunlukHaritasi::noktayaDokun(const AraciNoktasi &n) {
  if (n.tur != u"firma") {
    kuryeSec(n.id.startsWith(QLatin1String("k:")) ? n.id.mid(2) : n.id);
    return;
  }
  if (secili_.isEmpty()) {
    hata_ = QStringLiteral("Önce bir kurye seçin.");
    ciz();
    return;
  }
  bilesenler::arkada(yonlendir(KonumNoktasi{n.lat, n.lng}), this);
}

void TeslimYogunlukHaritasi::dugmeleriGuncelle() {
  bolgeDugmesi_->setEnabled(!secili_.isEmpty() && !bolge_->text().trimmed().isEmpty());
  if (karolar_)
    for (auto *b : karolar_->findChildren<QPushButton *>(QStringLiteral("gonder")))
      b->setEnabled(!secili_.isEmpty());
}

void TeslimYogunlukHaritasi::ciz() {
  bilesenler::duzeniBosalt(ust_);
  bilesenler::duzeniBosalt(alt_);
  karolar_ = nullptr;
  auto satir = [this](const QString &metin, Rol rol, const char *ad) {
    auto *l = new QLabel(metin, this);
    l->setObjectName(QString::fromLatin1(ad));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    ogeler::rol(l, rol);
    ust_->addWidget(l);
  };
  const bool tam = kayit_ && !json::dogruMu(*kayit_, "merkezYok");
  denetimler_->setVisible(tam);
  harita_->setVisible(tam);
  if (!kayit_) {
    auto *d = OkumaDurumu::cizilen(
        QStringLiteral("durum"), hata_, [this] { return yukle(); }, this, this);
    ust_->addWidget(d);
    Q_EMIT cizildi();
    return;
  }
  if (!tam) {
    satir(QStringLiteral(
              "Önce Ayarlar › Firma bilgileri'nde merkezinizi belirleyin; yoğunluk merkezinize 30 km "
              "içinde hesaplanır."),
          Rol::uyari, "merkezYok");
    Q_EMIT cizildi();
    return;
  }
  const Json &k = *kayit_;
  if (!hata_.isEmpty()) ust_->addWidget(teslim_ortak::hataKutusu(hata_, this));
  if (!basari_.isEmpty()) ust_->addWidget(teslim_ilan_ayarlari::bilgiKutusu(basari_, this));
  satir(ySayiYazi(k, "toplamAcik") +
            QStringLiteral(
                " açık ilan (merkezinize 30 km). Hücreler ~2 km; adres ya da paket gösterilmez. Kurye "
                "seçip bir hücreye tıklayın: kuryeye \"bölgeye geç\" bildirimi gider (10 dakikada en "
                "çok 3)."),
        Rol::metin, "ozet");

  // the couriers' list, keeping the selection
  const QList<Json> kuryeler = yListe(k, "kuryeler");
  kuryeSecimi_->blockSignals(true);
  kuryeSecimi_->clear();
  kuryeSecimi_->addItem(QStringLiteral("Kurye seçin"), QString());
  for (const Json &c : kuryeler)
    kuryeSecimi_->addItem(yogunluk_haritasi::kuryeEtiketi(c), teslim_ortak::yazi(json::uye(c, "tel")));
  const int i = kuryeSecimi_->findData(secili_);
  kuryeSecimi_->setCurrentIndex(i < 0 ? 0 : i);
  kuryeSecimi_->blockSignals(false);

  // the map
  std::optional<KonumNoktasi> odak;
  const Json &m = json::uye(k, "merkez");
  if (m.is_object()) odak = KonumNoktasi{ySayi(m, "lat"), ySayi(m, "lng")};
  std::optional<QString> seciliAnahtar;
  if (!secili_.isEmpty()) seciliAnahtar = QStringLiteral("kurye:k:") + secili_;
  harita_->ayarla(yogunluk_haritasi::noktalar(k), seciliAnahtar, odak);

  // the cells
  const QList<Json> hucreler = yListe(k, "hucreler");
  if (hucreler.isEmpty()) {
    auto *l = new QLabel(QStringLiteral("Şu an çevrede açık ilan yok."), this);
    l->setObjectName(QStringLiteral("hucreYok"));
    ogeler::rol(l, Rol::ikincil);
    alt_->addWidget(l);
  } else {
    auto *kl = new HucreKarolari(this);
    kl->setObjectName(QStringLiteral("hucreler"));
    for (int n = 0; n < std::min<int>(12, int(hucreler.size())); ++n) {
      const Json &h = hucreler[n];
      auto *karo = new QFrame;
      karo->setObjectName(QStringLiteral("hucre"));
      ogeler::rol(karo, Rol::kart, QStringLiteral("border-radius:4px;"));
      auto *hd = new QHBoxLayout(karo);
      hd->setContentsMargins(8, 4, 4, 4);
      QString metin = yogunluk_haritasi::hucreKonumu(h).toHtmlEscaped() + QStringLiteral(" · <b>") +
                      ySayiYazi(h, "acik").toHtmlEscaped() + QStringLiteral("</b> açık");
      if (ySayi(h, "ozel") > 0)
        metin += QStringLiteral(" · ") + ySayiYazi(h, "ozel").toHtmlEscaped() + QStringLiteral(" özel");
      metin += QStringLiteral(" · 24s ") + ySayiYazi(h, "gun").toHtmlEscaped();
      auto *e = new QLabel(metin, karo);
      e->setObjectName(QStringLiteral("hucreMetni"));
      e->setTextFormat(Qt::RichText);
      ogeler::rol(e, Rol::metin, QStringLiteral("font-size:12px;"));
      hd->addWidget(e, 1);
      const KonumNoktasi konum{ySayi(h, "lat"), ySayi(h, "lng")};
      auto *g = teslim_ilan_ayarlari::kucukDugme(
          QStringLiteral("Gönder"), [this, konum] { bilesenler::arkada(yonlendir(konum), this); },
          teslim_bolge_renkleri::renk(teslim_bolge_renkleri::R::koyuDugme), karo);
      g->setObjectName(QStringLiteral("gonder"));
      hd->addWidget(g);
      kl->ekle(karo);
    }
    karolar_ = kl;
    alt_->addWidget(kl);
  }
  dugmeleriGuncelle();
  Q_EMIT cizildi();
}

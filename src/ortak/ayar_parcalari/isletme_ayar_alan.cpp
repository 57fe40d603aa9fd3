#include "ortak/ayar_parcalari/isletme_ayar_alan.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "oneri/konum.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "platform/json.h"
#include "tema/harita_renkleri.h"
#include "veri/firma.h"
#include "veri/havuz.h"
#include "veri/ortak_havuz.h"
#include "zemvar/il_ilce.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace isletme_ayar_alan {
namespace detail {
namespace {

int baglantiMs = 10000;
int yanitMs = 20000;

double uzaklik(const KonumNoktasi &p, const KonumNoktasi &s, const KonumNoktasi &e) {
  const double dx = e.lng - s.lng, dy = e.lat - s.lat;
  const double dd = dx * dx + dy * dy;
  double t = 0;
  if (dd != 0) t = std::clamp(((p.lng - s.lng) * dx + (p.lat - s.lat) * dy) / dd, 0.0, 1.0);
  const double x = p.lng - (s.lng + t * dx), y = p.lat - (s.lat + t * dy);
  return std::sqrt(x * x + y * y);
}

[[noreturn]] void bulunamadi(const QString &il, const QString &ilce) {
  const QString m =
      ilce.isEmpty() ? _ad(il) + QStringLiteral(" ilinin sınırı bulunamadı; ilçe ilçe ekleyin.")
                     : _ad(ilce) + QStringLiteral(" ilçesinin sınırı bulunamadı; haritada çizerek ekleyin.");
  throw std::runtime_error(m.toStdString());
}

// A GeoJSON ring ([longitude, latitude] positions) as corners, without the
// closing repeat; positions that are not two numbers are left out.
Halka koselere(const Json &halka) {
  Halka h;
  for (const Json &p : json::liste(halka)) {
    if (!p.is_array() || p.size() < 2) continue;
    const auto lng = json::gercekMi(p[0]), lat = json::gercekMi(p[1]);
    if (lat && lng) h.push_back({*lat, *lng});
  }
  if (h.size() > 1 && h.back() == h.front()) h.pop_back();
  return h;
}

}  // namespace
}  // namespace detail

QString _ad(const QString &metin) {
  QStringList parcalar = metin.split(QLatin1Char(' '));
  for (QString &p : parcalar) {
    if (p.isEmpty()) continue;
    // The plain mapping, character by character (no language rules).
    QList<uint> kod = p.toUcs4();
    for (uint &c : kod) c = c == 0x0130 ? uint('i') : QChar::toLower(c);  // Qt keeps İ as it is
    kod[0] = QChar::toUpper(kod[0]);
    p = QString::fromUcs4(reinterpret_cast<const char32_t *>(kod.constData()), kod.size());
  }
  return parcalar.join(QLatin1Char(' '));
}

QString _anahtar(const QString &metin) {
  QString m = metin;
  m.replace(QChar(0x0130), QLatin1Char('i'));
  m.replace(QLatin1Char('I'), QChar(0x0131));
  return m.toLower().trimmed();
}

namespace detail {

QUrl aramaAdresi(const QString &il, const QString &ilce) {
  QString sorgu =
      ilce.isEmpty() ? _ad(il) + QStringLiteral(", Türkiye") : _ad(ilce) + QStringLiteral(", ") + _ad(il);
  // QUrlQuery leaves a "+" as it is, which the service would read as a blank.
  sorgu.replace(QLatin1Char('+'), QStringLiteral("%2B"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("q"), sorgu);
  q.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
  q.addQueryItem(QStringLiteral("polygon_geojson"), QStringLiteral("1"));
  q.addQueryItem(QStringLiteral("polygon_threshold"),
                 ilce.isEmpty() ? QStringLiteral("0.001") : QStringLiteral("0.0002"));
  q.addQueryItem(QStringLiteral("countrycodes"), QStringLiteral("tr"));
  q.addQueryItem(QStringLiteral("limit"), QStringLiteral("8"));
  q.addQueryItem(QStringLiteral("accept-language"), QStringLiteral("tr"));
  QUrl adres(ayarlar::nominatimAdresi() + QStringLiteral("/search"));
  adres.setQuery(q);
  return adres;
}

}  // namespace detail

Halka _sadelestir(const Halka &halka, double tolerans) {
  if (halka.size() <= 3) return halka;
  std::vector<char> kalir(halka.size(), 0);
  kalir.front() = kalir.back() = 1;
  std::vector<std::pair<size_t, size_t>> yigin{{0, halka.size() - 1}};
  while (!yigin.empty()) {
    const auto [a, b] = yigin.back();
    yigin.pop_back();
    double enUzak = tolerans;
    size_t secilen = 0;
    for (size_t i = a + 1; i < b; ++i) {
      const double d = detail::uzaklik(halka[i], halka[a], halka[b]);
      if (d > enUzak) {
        enUzak = d;
        secilen = i;
      }
    }
    if (!secilen) continue;
    kalir[secilen] = 1;
    yigin.push_back({a, secilen});
    yigin.push_back({secilen, b});
  }
  Halka s;
  for (size_t i = 0; i < halka.size(); ++i)
    if (kalir[i]) s.push_back(halka[i]);
  return s;
}

namespace detail {

Halka sinirSec(const Json &cevap, const QString &il, const QString &ilce) {
  auto sinir = [](const Json &y) {
    const Json &kategori = y.contains("category") ? json::uye(y, "category") : json::uye(y, "class");
    return kategori == "boundary";
  };
  auto rank = [](const Json &y) { return json::gercekMi(json::uye(y, "place_rank")).value_or(0); };
  auto idari = [](const Json &y) { return json::uye(y, "type") == "administrative"; };
  const Json *secilen = nullptr;
  if (ilce.isEmpty()) {
    for (const Json &y : cevap)
      if (y.is_object() && sinir(y) && idari(y) && rank(y) >= 6 && rank(y) <= 8) {
        secilen = &y;
        break;
      }
  } else {
    const QString aranan = _anahtar(ilce);
    for (const Json &y : cevap)
      if (y.is_object() && sinir(y) && idari(y) && rank(y) >= 10 && rank(y) <= 14 &&
          _anahtar(json::metin(json::uye(y, "name"))) == aranan) {
        secilen = &y;
        break;
      }
    if (!secilen)
      for (const Json &y : cevap)
        if (y.is_object() && sinir(y) && rank(y) >= 10 && rank(y) <= 14) {
          secilen = &y;
          break;
        }
  }
  if (!secilen) bulunamadi(il, ilce);
  const Json &geo = json::uye(*secilen, "geojson");
  const Json &tur = json::uye(geo, "type");
  if (!geo.is_object() || (tur != "Polygon" && tur != "MultiPolygon")) bulunamadi(il, ilce);
  std::vector<Halka> halkalar;
  const Json &koordinatlar = json::uye(geo, "coordinates");
  if (tur == "Polygon") {
    if (koordinatlar.is_array() && !koordinatlar.empty()) halkalar.push_back(koselere(koordinatlar[0]));
  } else {
    for (const Json &cokgen : json::liste(koordinatlar))
      if (cokgen.is_array() && !cokgen.empty()) halkalar.push_back(koselere(cokgen[0]));
  }
  Halka enBuyuk;
  double enBuyukAlan = -1;
  for (Halka &h : halkalar) {
    const double a = alanKm2(h);
    if (a > enBuyukAlan) {
      enBuyukAlan = a;
      enBuyuk = std::move(h);
    }
  }
  double tolerans = ilce.isEmpty() ? 0.0002 : 0.00005;
  while (enBuyuk.size() > 1500) {
    enBuyuk = _sadelestir(enBuyuk, tolerans);
    tolerans *= 2;
  }
  return enBuyuk;
}

void zamanAsimlariniAyarla(int baglanti, int yanit) {
  baglantiMs = baglanti;
  yanitMs = yanit;
}

}  // namespace detail

double alanKm2(const Halka &halka) {
  if (halka.size() < 3) return 0;
  double enlem = 0;
  for (const KonumNoktasi &k : halka) enlem += k.lat;
  enlem /= static_cast<double>(halka.size());
  const double c = std::cos(enlem * M_PI / 180);
  double s = 0;
  const size_t n = halka.size();
  for (size_t i = 0; i < n; ++i) {
    const KonumNoktasi &j = halka[i == 0 ? n - 1 : i - 1], &k = halka[i];
    s += (j.lng * 111.32 * c) * (k.lat * 110.57) - (k.lng * 111.32 * c) * (j.lat * 110.57);
  }
  return std::abs(s) / 2;
}

QCoro::Task<Halka> sinirAl(QString il, QString ilce) {
  const QString ad = ilce.isEmpty() ? QStringLiteral("İl sınırı") : QStringLiteral("İlçe sınırı");
  QUrl adres = detail::aramaAdresi(il, ilce);
  // In the geocoders' queue and pace; none while Nominatim is left alone.
  const std::optional<Json> bulunan =
      co_await konum::nominatimSirada(std::move(adres), detail::baglantiMs, detail::yanitMs, ad);
  if (!bulunan)
    throw std::runtime_error(((ilce.isEmpty() ? QStringLiteral("İl") : QStringLiteral("İlçe")) +
                              QStringLiteral(" sınırı alınamadı; biraz sonra yeniden deneyin."))
                                 .toStdString());
  const Json &cevap = *bulunan;
  if (!cevap.is_array()) throw std::runtime_error((ad + QStringLiteral(": beklenmeyen cevap")).toStdString());
  co_return detail::sinirSec(cevap, il, ilce);
}

}  // namespace isletme_ayar_alan

namespace isletme_ayar_alan {

std::optional<Halka> _koseler(const Json &deger) {
  if (!deger.is_array()) return std::nullopt;
  Halka h;
  for (const Json &e : deger) {
    if (!e.is_object()) continue;
    const Json &lat = json::uye(e, "lat"), &lng = json::uye(e, "lng");
    if (!lat.is_number() || !lng.is_number()) continue;
    const auto a = json::gercekMi(lat), b = json::gercekMi(lng);
    if (a && b) h.push_back({*a, *b});
  }
  return h;
}

Json koselerJson(const Halka &halka) {
  Json l = Json::array();
  for (const KonumNoktasi &k : halka) l.push_back(Json{{"lat", k.lat}, {"lng", k.lng}});
  return l;
}

}  // namespace isletme_ayar_alan

namespace {

using isletme_ayar_alan::Halka;

// The map's height: 0.6 of the height of the screen the window is on.
double alanHaritaBoyu(QWidget *w) {
  QScreen *e = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return e ? e->availableGeometry().height() * 0.6 : 400;
}

QString alanKm2Metni(const Halka &h) {
  return para::sayiTr(isletme_ayar_alan::alanKm2(h), 1, 1) + QStringLiteral(" km²");
}

// The frame both windows share: a title row with a close button, then the
// given elements 12 apart; at most 1024 wide.
QVBoxLayout *alanPenceresiKur(QDialog *d, const QString &baslik) {
  d->setWindowTitle(baslik);
  d->setMaximumWidth(1024);
  d->resize(900, 600);
  auto *y = new QVBoxLayout(d);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(12);
  auto *ust = new QHBoxLayout;
  auto *b = new QLabel(baslik, d);
  b->setObjectName(QStringLiteral("pencereBasligi"));
  b->setTextFormat(Qt::PlainText);
  renk::stilVer(b, QStringLiteral("font-size:18pt;font-weight:600;"));
  ust->addWidget(b, 1);
  auto *kapat = new QToolButton(d);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setText(QStringLiteral("✕"));
  kapat->setToolTip(QStringLiteral("Kapat (Esc)"));
  kapat->setAutoRaise(true);
  QObject::connect(kapat, &QToolButton::clicked, d, &QDialog::reject);
  ust->addWidget(kapat);
  y->addLayout(ust);
  return y;
}

QLabel *alanHataEtiketi(QWidget *ust) {
  auto *h = new QLabel(ust);
  h->setObjectName(QStringLiteral("hata"));
  h->setTextFormat(Qt::PlainText);
  h->setWordWrap(true);
  ogeler::rol(h, ogeler::Rol::hata, QStringLiteral("font-size:14pt;"));
  return h;
}

}  // namespace

// ------------------------------------------------------------ area window

CalismaAlaniPenceresi::CalismaAlaniPenceresi(QString kod, Halka koseler, QWidget *ust)
    : QDialog(ust), kod_(std::move(kod)), alan_(std::move(koseler)) {
  setObjectName(QStringLiteral("CalismaAlaniPenceresi"));
  kayitliVardi_ = !alan_.empty();
  QVBoxLayout *y = alanPenceresiKur(this, QStringLiteral("Sınırlarım (çalışma alanım)"));

  secimSatiri_ = new QWidget(this);
  auto *sd = new ogeler::AkisDuzeni(secimSatiri_, 8);
  sd->setContentsMargins(0, 0, 0, 0);
  ilKutusu_ = new QComboBox(secimSatiri_);
  ilKutusu_->setObjectName(QStringLiteral("il"));
  ilceKutusu_ = new QComboBox(secimSatiri_);
  ilceKutusu_->setObjectName(QStringLiteral("ilce"));
  sinirDugmesi_ = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Bu sınırı al"), [this] { bilesenler::arkada(_sinirAl(), this); },
      ogeler::Rol::saydamMarkaCizgili, true, secimSatiri_);
  sinirDugmesi_->setObjectName(QStringLiteral("sinirAl"));
  sd->addWidget(ilKutusu_);
  sd->addWidget(ilceKutusu_);
  sd->addWidget(sinirDugmesi_);
  connect(ilKutusu_, &QComboBox::activated, this, [this](int i) { ilSec(ilKutusu_->itemText(i)); });
  connect(ilceKutusu_, &QComboBox::activated, this,
          [this](int i) { ilceSec(ilceKutusu_->itemData(i).toString()); });
  secimSatiri_->hide();
  y->addWidget(secimSatiri_);

  harita_ = new TemelHarita(alanHaritaBoyu(ust), this);
  harita_->setObjectName(QStringLiteral("harita"));
  harita_->kenarRengiAyarla(renk::rol(tema::Rol::kenar));
  harita_->enFazlaYakinlikAyarla(16);
  harita_->dokununcaAyarla([this](KonumNoktasi n) { koseEkle(n); });
  y->addWidget(harita_);

  auto *alt = new QWidget(this);
  auto *ad = new ogeler::AkisDuzeni(alt, 8);
  ad->setContentsMargins(0, 0, 0, 0);
  sayi_ = new QLabel(alt);
  sayi_->setObjectName(QStringLiteral("koseSayisi"));
  ogeler::rol(sayi_, ogeler::Rol::ikincil, QStringLiteral("font-size:14pt;"));
  ad->addWidget(sayi_);
  geriAl_ = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Son köşeyi geri al"), [this] { geriAl(); }, {}, true, alt);
  geriAl_->setObjectName(QStringLiteral("geriAl"));
  ad->addWidget(geriAl_);
  temizle_ = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Temizle"), [this] { temizle(); }, {}, true, alt);
  temizle_->setObjectName(QStringLiteral("temizle"));
  ad->addWidget(temizle_);
  if (kayitliVardi_) {
    QPushButton *kaldir = isletme_ayar_odeme_ortak::cerceveliDugme(
        QStringLiteral("Sınırları kaldır"), [this] { bilesenler::arkada(_kaydet(std::nullopt), this); },
        ogeler::Rol::saydamHataCizgili, true, alt);
    kaldir->setObjectName(QStringLiteral("kaldir"));
    ad->addWidget(kaldir);
  }
  y->addWidget(alt);

  auto *son = new QHBoxLayout;
  hataEtiketi_ = alanHataEtiketi(this);
  son->addWidget(hataEtiketi_, 1);
  kaydet_ = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("Kaydet"), [this] { bilesenler::arkada(_kaydet(alan_), this); }, true, this);
  kaydet_->setObjectName(QStringLiteral("kaydet"));
  son->addWidget(kaydet_);
  y->addLayout(son);

  haritayiCiz();
  altiCiz();
  illeriOku();
}

QCoro::Task<> CalismaAlaniPenceresi::illeriOku() {
  QPointer<CalismaAlaniPenceresi> ben(this);
  QStringList l;
  try {
    l = co_await IlIlce::iller();
  } catch (...) {
    co_return;  // without provinces the window offers no boundary; drawing by hand stays
  }
  if (!ben) co_return;
  iller_ = l;
  if (!l.isEmpty() && !l.contains(il_)) il_ = l.first();
  secimleriCiz();
  co_await ilceleriOku();
}

QCoro::Task<> CalismaAlaniPenceresi::ilceleriOku() {
  QPointer<CalismaAlaniPenceresi> ben(this);
  const QString il = il_;
  QStringList l;
  try {
    l = co_await IlIlce::ilceler(il);
  } catch (...) {
    co_return;  // only "Şehrin tamamı" stays to choose
  }
  if (!ben || il != il_) co_return;
  ilceler_ = l;
  secimleriCiz();
}

void CalismaAlaniPenceresi::ilSec(const QString &il) {
  il_ = il;
  ilce_ = QStringLiteral("*");
  ilceler_.clear();
  secimleriCiz();
  bilesenler::arkada(ilceleriOku(), this);
}

void CalismaAlaniPenceresi::ilceSec(const QString &ilce) {
  ilce_ = ilce.isEmpty() ? QStringLiteral("*") : ilce;
  secimleriCiz();
}

void CalismaAlaniPenceresi::secimleriCiz() {
  secimSatiri_->setVisible(iller_.has_value());
  if (!iller_) return;
  const QSignalBlocker a(ilKutusu_), b(ilceKutusu_);
  ilKutusu_->clear();
  ilKutusu_->addItems(*iller_);
  ilKutusu_->setCurrentIndex(iller_->indexOf(il_));
  ilceKutusu_->clear();
  ilceKutusu_->addItem(QStringLiteral("Şehrin tamamı"), QStringLiteral("*"));
  for (const QString &i : ilceler_) ilceKutusu_->addItem(i, i);
  const int s = ilceKutusu_->findData(ilce_);
  ilceKutusu_->setCurrentIndex(s < 0 ? 0 : s);
  sinirDugmesi_->setText(aliniyor_ ? QStringLiteral("Sınır alınıyor…") : QStringLiteral("Bu sınırı al"));
  sinirDugmesi_->setEnabled(!aliniyor_);
}

void CalismaAlaniPenceresi::haritayiCiz() {
  const QColor alanRengi = tema::renk(tema::Rol::morMetin);
  std::vector<HaritaKatmaniPtr> k;
  if (alan_.size() >= 3) {
    QColor dolgu = alanRengi;
    dolgu.setAlphaF(0.2);
    k.push_back(
        std::make_shared<CokgenKatmani>(std::vector<CokgenKatmani::Cokgen>{{alan_, dolgu, alanRengi, 2}}));
  } else if (alan_.size() == 2) {
    k.push_back(std::make_shared<CizgiKatmani>(std::vector<CizgiKatmani::Cizgi>{{alan_, alanRengi, 2}}));
  }
  if (!alan_.empty() && alan_.size() <= 60) {
    std::vector<HaritaIsareti> noktalar;
    const harita::Parca nokta =
        harita::haritaNoktasi(alanRengi, 10, std::nullopt, harita_renkleri::isaretKenari(), 2);
    for (const KonumNoktasi &n : alan_) {
      HaritaIsareti i = harita::parcaIsareti(n, nokta);
      i.onbellek = QStringLiteral("alanKosesi");
      noktalar.push_back(std::move(i));
    }
    k.push_back(std::make_shared<IsaretKatmani>(std::move(noktalar)));
  }
  harita_->katmanlarAyarla(std::move(k));
  harita_->odakAyarla(alan_, QStringLiteral("calisma:") + QString::number(sayac_));
}

void CalismaAlaniPenceresi::altiCiz() {
  QString m = QString::number(alan_.size()) + QStringLiteral(" köşe");
  if (alan_.size() >= 3) m += QStringLiteral(" · ") + alanKm2Metni(alan_);
  sayi_->setText(m);
  geriAl_->setEnabled(!alan_.empty());
  temizle_->setEnabled(!alan_.empty());
  kaydet_->setEnabled(alan_.size() >= 3);
  hataEtiketi_->setText(hata_);
}

void CalismaAlaniPenceresi::koseEkle(const KonumNoktasi &n) {
  alan_.push_back(n);
  haritayiCiz();
  altiCiz();
}

void CalismaAlaniPenceresi::geriAl() {
  if (alan_.empty()) return;
  alan_.pop_back();
  haritayiCiz();
  altiCiz();
}

void CalismaAlaniPenceresi::temizle() {
  alan_.clear();
  haritayiCiz();
  altiCiz();
}

QCoro::Task<> CalismaAlaniPenceresi::_sinirAl() {
  if (aliniyor_) co_return;
  QPointer<CalismaAlaniPenceresi> ben(this);
  aliniyor_ = true;
  hata_.clear();
  secimleriCiz();
  altiCiz();
  const QString il = il_;
  const QString ilce = ilce_ == QLatin1String("*") ? QString() : ilce_;
  try {
    Halka h = co_await isletme_ayar_alan::sinirAl(il, ilce);
    if (!ben) co_return;
    alan_ = std::move(h);
    ++sayac_;
    haritayiCiz();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m.isEmpty() ? QStringLiteral("Sınır alınamadı.") : m;
  }
  aliniyor_ = false;
  secimleriCiz();
  altiCiz();
}

QCoro::Task<> CalismaAlaniPenceresi::_kaydet(std::optional<Halka> alan) {
  QPointer<CalismaAlaniPenceresi> ben(this);
  hata_.clear();
  altiCiz();
  Json cizgi = alan ? isletme_ayar_alan::koselerJson(*alan) : Json();
  try {
    co_await ortak_havuz::calismaAlaniKaydet(kod_, std::move(cizgi));
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    altiCiz();
    co_return;
  }
  if (!ben) co_return;
  if (kaydedince) kaydedince(alan);
  accept();
}

// ------------------------------------------------------------ location window

MerkezPenceresi::MerkezPenceresi(QString kod, std::optional<KonumNoktasi> merkez, QWidget *ust)
    : QDialog(ust), kod_(std::move(kod)), merkez_(merkez) {
  setObjectName(QStringLiteral("MerkezPenceresi"));
  QVBoxLayout *y = alanPenceresiKur(this, QStringLiteral("İşletme konumu"));
  bilgi_ = new QLabel(this);
  bilgi_->setObjectName(QStringLiteral("bilgi"));
  bilgi_->setWordWrap(true);
  ogeler::rol(bilgi_, ogeler::Rol::ikincil, QStringLiteral("font-size:14pt;"));
  y->addWidget(bilgi_);
  harita_ = new TemelHarita(alanHaritaBoyu(ust), this);
  harita_->setObjectName(QStringLiteral("harita"));
  harita_->kenarRengiAyarla(renk::rol(tema::Rol::kenar));
  harita_->enFazlaYakinlikAyarla(16);
  if (merkez_) harita_->baslangicMerkeziAyarla(*merkez_);
  harita_->dokununcaAyarla([this](KonumNoktasi n) { sec(n); });
  y->addWidget(harita_);
  auto *son = new QHBoxLayout;
  hataEtiketi_ = alanHataEtiketi(this);
  son->addWidget(hataEtiketi_, 1);
  kaydet_ = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("Konumu kaydet"), [this] { bilesenler::arkada(_kaydet(), this); }, true, this);
  kaydet_->setObjectName(QStringLiteral("kaydet"));
  son->addWidget(kaydet_);
  y->addLayout(son);
  ciz();
}

void MerkezPenceresi::sec(const KonumNoktasi &n) {
  secilen_ = n;
  ciz();
}

void MerkezPenceresi::ciz() {
  bilgi_->setText(secilen_
                      ? QStringLiteral("Seçilen: ") + para::konumTr(secilen_->lat, secilen_->lng)
                      : QStringLiteral("Haritada işletmenizin yerine tıklayın (yeşil daire: kuryenin sıraya "
                                       "girdiği 50 m alan)."));
  std::vector<DaireKatmani::Daire> daireler;
  const QColor dolgu = harita_renkleri::merkezDairesi(), kenar = tema::renk(tema::Rol::basariKoyu);
  if (merkez_) daireler.push_back({*merkez_, 50, dolgu, kenar, 2});
  if (secilen_) daireler.push_back({*secilen_, 50, dolgu, kenar, 2});
  std::vector<HaritaIsareti> isaretler;
  if (merkez_) isaretler.push_back(harita::merkezIsareti(*merkez_));
  if (secilen_) {
    HaritaIsareti i = harita::parcaIsareti(
        *secilen_,
        harita::haritaNoktasi(renk::marka(), 16, std::nullopt, harita_renkleri::isaretKenari(), 3));
    isaretler.push_back(std::move(i));
  }
  std::vector<HaritaKatmaniPtr> k;
  k.push_back(std::make_shared<DaireKatmani>(std::move(daireler)));
  k.push_back(std::make_shared<IsaretKatmani>(std::move(isaretler)));
  harita_->katmanlarAyarla(std::move(k));
  std::vector<KonumNoktasi> odak;
  if (merkez_) odak.push_back(*merkez_);
  harita_->odakAyarla(odak, QStringLiteral("merkez"));
  hataEtiketi_->setText(hata_);
  kaydet_->setEnabled(secilen_.has_value());
}

QCoro::Task<> MerkezPenceresi::_kaydet() {
  if (!secilen_) co_return;
  QPointer<MerkezPenceresi> ben(this);
  hata_.clear();
  ciz();
  const KonumNoktasi n = *secilen_;
  const QString kod = kod_;
  try {
    if (havuz::uyeFirmaMi(kod)) {
      const std::optional<Konum> ana = co_await Firma::merkez(havuz::havuzKodu(kod));
      if (!ben) co_return;
      if (ana) {
        const double km = karo_haritasi::kusUcusuKm(KonumNoktasi{ana->lat, ana->lng}, n);
        if (km > 1.5) {
          hata_ = QStringLiteral("Merkez konumunuz ana firmanın merkezinden ") + para::sayiTr(km, 1, 1) +
                  QStringLiteral(" km uzakta. Ortak havuz üyeliği için en fazla 1,5 km olmalı.");
          ciz();
          co_return;
        }
      }
    }
    Json d = Json::object();
    d["merkez"] = Json{{"lat", n.lat}, {"lng", n.lng}};
    co_await Firma::yaz(kod, std::move(d));
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m.isEmpty() ? QStringLiteral("Kaydedilemedi.") : m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  if (kaydedince) kaydedince(n);
  accept();
}

// ------------------------------------------------------------ the box

CalismaAlaniKutusu::CalismaAlaniKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("CalismaAlaniKutusu"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  ciz();
  merkezOku();
  alanOku();
}

QCoro::Task<> CalismaAlaniKutusu::merkezOku() {
  QPointer<CalismaAlaniKutusu> ben(this);
  std::optional<Konum> m;
  try {
    m = co_await Firma::merkez(kod_);
  } catch (...) {
    // A failed read ends the "…" only, as if no location were set.
  }
  if (!ben) co_return;
  merkezOkundu_ = true;
  if (m) merkez_ = KonumNoktasi{m->lat, m->lng};
  ciz();
}

QCoro::Task<> CalismaAlaniKutusu::alanOku() {
  QPointer<CalismaAlaniKutusu> ben(this);
  Json c;
  try {
    c = co_await ortak_havuz::havuzlarim(kod_);
  } catch (...) {
    // A failed read ends the "…" only, as if no area were drawn.
  }
  if (!ben) co_return;
  alanOkundu_ = true;
  if (c.is_object()) {
    auto k = isletme_ayar_alan::_koseler(json::uye(c, "calismaAlani"));
    if (k && !k->empty()) alan_ = std::move(*k);
  }
  ciz();
}

QString CalismaAlaniKutusu::konumYazisi() const {
  if (!merkezOkundu_) return QStringLiteral("…");
  return merkez_ ? QStringLiteral("Konum kayıtlı ✓") : QStringLiteral("Konum belirlenmedi");
}

QString CalismaAlaniKutusu::alanYazisi() const {
  if (!alanOkundu_) return QStringLiteral("…");
  return alan_ ? QStringLiteral("Çizildi · ") + alanKm2Metni(*alan_) : QStringLiteral("Henüz çizilmedi");
}

QCoro::Task<> CalismaAlaniKutusu::_alanAc() {
  QPointer<CalismaAlaniKutusu> ben(this);
  auto *d = new CalismaAlaniPenceresi(kod_, alan_.value_or(Halka{}), this);
  auto sonuc = std::make_shared<std::optional<std::optional<Halka>>>();
  d->kaydedince = [sonuc](std::optional<Halka> h) { *sonuc = std::move(h); };
  co_await bilesenler::diyalogBekle(d);
  if (!ben || !*sonuc) co_return;
  alan_ = std::move(**sonuc);
  ciz();
}

QCoro::Task<> CalismaAlaniKutusu::_merkezAc() {
  QPointer<CalismaAlaniKutusu> ben(this);
  auto *d = new MerkezPenceresi(kod_, merkez_, this);
  auto sonuc = std::make_shared<std::optional<KonumNoktasi>>();
  d->kaydedince = [sonuc](KonumNoktasi n) { *sonuc = n; };
  co_await bilesenler::diyalogBekle(d);
  if (!ben || !*sonuc) co_return;
  merkez_ = **sonuc;
  ciz();
}

void CalismaAlaniKutusu::ciz() {
  bilesenler::duzeniBosalt(govde_);
  auto *satir = new QWidget;
  auto *d = new ogeler::AkisDuzeni(satir, 8);
  d->setContentsMargins(0, 0, 0, 0);
  auto *konum = new QLabel(konumYazisi(), satir);
  konum->setObjectName(QStringLiteral("konumDurumu"));
  ogeler::rol(konum, merkez_ ? ogeler::Rol::basariKoyu : ogeler::Rol::uyari,
              QStringLiteral("font-size:14pt;"));
  d->addWidget(konum);
  QPushButton *kb = isletme_ayar_odeme_ortak::markaDugme(
      merkez_ ? QStringLiteral("Konumu değiştir") : QStringLiteral("Konumu belirle"),
      [this] { bilesenler::arkada(_merkezAc(), this); }, true, satir);
  kb->setObjectName(QStringLiteral("konumAc"));
  d->addWidget(kb);
  auto *ara = new QFrame(satir);
  ara->setFixedSize(1, 20);
  ogeler::rol(ara, ogeler::Rol::kenarDolgusu);
  d->addWidget(ara);
  auto *alan = new QLabel(alanYazisi(), satir);
  alan->setObjectName(QStringLiteral("alanDurumu"));
  ogeler::rol(alan, alan_ ? ogeler::Rol::basariKoyu : ogeler::Rol::ikincil,
              QStringLiteral("font-size:14pt;"));
  d->addWidget(alan);
  QPushButton *ab = isletme_ayar_odeme_ortak::markaDugme(
      alan_ ? QStringLiteral("Sınırlarımı düzenle") : QStringLiteral("Sınırlarımı çiz"),
      [this] { bilesenler::arkada(_alanAc(), this); }, true, satir);
  ab->setObjectName(QStringLiteral("alanAc"));
  d->addWidget(ab);
  govde_->addWidget(new GolgeliKart(
      {isletme_ayar_odeme_ortak::ayarBasligi(QStringLiteral("Konum ve sınırlar")), satir}, 12, 20, 12, this));
}

/*
 * Shows regions on a map and lets one polygon be edited by taps, drags and double clicks. ciz()
 * assembles the layers: the fixed shapes are kept until the input or the show-others switch
 * changes, while the edited polygon and its handles are rebuilt on each call. An edit never
 * changes the stored input; it sends a new corner list through degisince, and the stored corners
 * change when ayarla() brings new input. A drag in progress lives in surukleme_, apart from the
 * input, until it is released.
 */
#include "ortak/teslim/havuz_bolge_haritasi.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <any>
#include <cmath>

#include "ortak/harita/bolge_katmani.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/rol.h"
#include "tema/bolge_renkleri.h"
#include "tema/harita_renkleri.h"

namespace teslim_bolge_duzeni {

// Darkness outside 0 to 3 is clamped, so 5 reads as 3 and gives 0.62 for a focused shape. The
// edited shape shares the focused table.
double dolguOpakligi(SekilTuru tur, int koyuluk) {
  static constexpr double odak[4] = {0.15, 0.3, 0.45, 0.62};
  static constexpr double diger[4] = {0.06, 0.14, 0.24, 0.36};
  static constexpr double teslim[4] = {0.1, 0.18, 0.28, 0.4};
  const int k = std::clamp(koyuluk, 0, 3);
  switch (tur) {
    case SekilTuru::diger:
      return diger[k];
    case SekilTuru::teslim:
      return teslim[k];
    case SekilTuru::odak:
    case SekilTuru::duzen:
      break;
  }
  return odak[k];
}

// Finds the edge that q lengthens least and returns the index at which to insert q. For the
// corners (0,0), (0,10), (10,10), (10,0) as latitude and longitude, q at (0,5) adds nothing to the
// first edge, so the result is 1. The closing edge gives n, an append, and on a tie the earlier
// edge stays.
int eklemeYeri(const Cokgen &koseler, const KonumNoktasi &q) {
  const size_t n = koseler.size();
  const auto uzaklik = [](const KonumNoktasi &a, const KonumNoktasi &b, double enlem) {
    // A degree of longitude shrinks with the cosine of the latitude; without this factor east-west
    // distances would weigh too much away from the equator.
    const double dx = (b.lng - a.lng) * std::cos(enlem * M_PI / 180.0);
    const double dy = b.lat - a.lat;
    return std::sqrt(dx * dx + dy * dy);
  };
  int enIyi = -1;
  double enAz = 0;
  for (size_t i = 0; i < n; ++i) {
    const KonumNoktasi &a = koseler[i], &b = koseler[(i + 1) % n];
    const double d1 = uzaklik(a, q, a.lat);
    const double d2 = uzaklik(q, b, q.lat);
    const double d3 = uzaklik(a, b, a.lat);
    const double sapma = d1 + d2 - d3;
    // Comparisons with NaN are false, so a NaN taken as the first best could never be replaced. If
    // no edge can be measured, or there are no corners, the result is 0.
    if (std::isnan(sapma)) continue;
    if (enIyi < 0 || sapma < enAz) {
      enIyi = int(i);
      enAz = sapma;
    }
  }
  return enIyi < 0 ? 0 : enIyi + 1;
}

}  // namespace teslim_bolge_duzeni

using namespace teslim_bolge_duzeni;

namespace {

// The eye of the show-others button, open or crossed out.
QIcon bolgeGozSimgesi(bool acik) {
  QPixmap r(QSize(36, 36));
  // With a ratio of 2 the 36 pixel image is painted in 18 by 18 units, which the coordinates below
  // use.
  r.setDevicePixelRatio(2);
  r.fill(harita_renkleri::bos());
  QPainter p(&r);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor renk = acik ? bolge_renkleri::odak() : bolge_renkleri::haritaKenari().darker(160);
  p.setPen(QPen(renk, 1.6));
  p.setBrush(Qt::NoBrush);
  QPainterPath goz;
  goz.moveTo(2, 9);
  goz.quadTo(9, 2, 16, 9);
  goz.quadTo(9, 16, 2, 9);
  p.drawPath(goz);
  p.setBrush(renk);
  p.drawEllipse(QPointF(9, 9), 2.4, 2.4);
  if (!acik) p.drawLine(QPointF(3, 15), QPointF(15, 3));
  p.end();
  return QIcon(r);
}

// A handle's picture: a circle of the edit colour, a white rim and a small
// shadow.
std::function<void(QPainter &, const QRectF &)> bolgeTutamacCizimi(QColor renk, double cap) {
  return [renk, cap](QPainter &p, const QRectF &kutu) {
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF m = kutu.center();
    const double r = cap / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(bolge_renkleri::tutamacGolgesi());
    // For a 14 px corner handle the shadow has radius 8.5 and sits 1 px lower, reaching 9.5 px
    // below the centre and so staying inside the 24 px handle box.
    p.drawEllipse(m + QPointF(0, 1), r + 1.5, r + 1.5);
    p.setBrush(renk);
    p.setPen(QPen(bolge_renkleri::tutamacKenari(), 2));
    p.drawEllipse(m, r, r);
  };
}

}  // namespace

HavuzBolgeHaritasi::HavuzBolgeHaritasi(HaritaGirdisi girdi, QWidget *ust)
    : QWidget(ust), girdi_(std::move(girdi)) {
  setObjectName(QStringLiteral("HavuzBolgeHaritasi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  harita_ = new TemelHarita(girdi_.yukseklik, this);
  harita_->setObjectName(QStringLiteral("bolgeHaritasi"));
  denetleyici_ = new HaritaDenetleyicisi(this);
  harita_->denetleyiciAyarla(denetleyici_);
  harita_->kenarRengiAyarla(bolge_renkleri::haritaKenari());
  harita_->enFazlaYakinlikAyarla(16);
  HaritaEtkilesimi e;
  // Double clicks belong to the corner handles, where they remove a corner, so they must not zoom
  // as well.
  e.ciftDokunYakinlastir = false;
  e.dondur = false;
  harita_->etkilesimAyarla(e);
  // One tap handler for the map's life: it acts only in edit mode, and the
  // map never replaces it while it runs.
  harita_->dokununcaAyarla([this](KonumNoktasi n) { haritayaTiklandi(n); });
  dz->addWidget(harita_);

  // The button is outside the layout and floats over the map; resizeEvent() places it 8 px from
  // the top right corner.
  digerDugmesi_ = new QToolButton(this);
  digerDugmesi_->setObjectName(QStringLiteral("digerBolgeler"));
  ogeler::rol(digerDugmesi_, ogeler::Rol::sessiz, QStringLiteral("padding:3px;border-radius:4px;"));
  digerDugmesi_->setIconSize(QSize(18, 18));
  digerDugmesi_->setCursor(Qt::PointingHandCursor);
  connect(digerDugmesi_, &QToolButton::clicked, this, [this] { digerleriGosterAyarla(!digerleriGoster_); });
  ciz();
}

HavuzBolgeHaritasi::~HavuzBolgeHaritasi() = default;

void HavuzBolgeHaritasi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  digerDugmesi_->adjustSize();
  digerDugmesi_->move(width() - digerDugmesi_->width() - 8, 8);
  digerDugmesi_->raise();
}

// A running drag survives new input, since surukleme_ is not reset here. That is why its index is
// checked against the current corners wherever it is used.
void HavuzBolgeHaritasi::ayarla(HaritaGirdisi girdi) {
  girdi_ = std::move(girdi);
  sabitEskidi_ = true;
  harita_->yukseklikAyarla(girdi_.yukseklik);
  ciz();
}

void HavuzBolgeHaritasi::digerleriGosterAyarla(bool acik) {
  digerleriGoster_ = acik;
  sabitEskidi_ = true;
  ciz();
}

// The stored corners with a dragged corner at its temporary place. A dragged midpoint does not
// bend the polygon yet; it becomes a corner on release.
Cokgen HavuzBolgeHaritasi::gosterilenKoseler() const {
  if (!girdi_.duzen) return {};
  Cokgen k = girdi_.duzen->koseler;
  if (surukleme_ && !surukleme_->orta && surukleme_->indeks >= 0 && size_t(surukleme_->indeks) < k.size())
    k[size_t(surukleme_->indeks)] = surukleme_->yer;
  return k;
}

void HavuzBolgeHaritasi::haritayaTiklandi(const KonumNoktasi &n) {
  if (!girdi_.duzen) return;
  Cokgen k = girdi_.duzen->koseler;
  // Below three corners there is no area to split, so corners are kept in tap order.
  if (k.size() < 3)
    k.push_back(n);
  else
    k.insert(k.begin() + eklemeYeri(k, n), n);
  // The callback is copied first because it may call ayarla(), which replaces the input that holds
  // it.
  if (auto f = girdi_.duzen->degisince) f(std::move(k));
}

void HavuzBolgeHaritasi::suruklemeBitti() {
  // The drag is copied and cleared before the redraw and the callback, so neither still sees a
  // drag in progress.
  const std::optional<Surukleme> s = surukleme_;
  surukleme_.reset();
  ciz();
  if (!s || !girdi_.duzen) return;
  Cokgen k = girdi_.duzen->koseler;
  if (s->orta) {
    // Midpoint i lies between corners i and i + 1, so the new corner goes in at i + 1. With four
    // corners, midpoint 1 inserts at 2 and midpoint 3, on the closing edge, appends at 4. The
    // limit covers a list that shrank during the drag.
    const size_t i = std::min(k.size(), size_t(s->indeks) + 1);
    k.insert(k.begin() + qsizetype(i), s->yer);
  } else if (s->indeks >= 0 && size_t(s->indeks) < k.size()) {
    k[size_t(s->indeks)] = s->yer;
  } else {
    // The dragged corner no longer exists, so no change is reported.
    return;
  }
  if (auto f = girdi_.duzen->degisince) f(std::move(k));
}

void HavuzBolgeHaritasi::ciz() {
  using harita::Sekil;
  const int kk = std::clamp(girdi_.koyuluk, 0, 3);
  // Drag steps call ciz() again and again; reusing the fixed layer spares them rebuilding every
  // region.
  if (sabitEskidi_ || !sekiller_) sabitSekilleriKur(kk);
  std::vector<HaritaKatmaniPtr> katmanlar;
  const Cokgen goster = gosterilenKoseler();
  const QColor duzenRengi =
      girdi_.duzen ? girdi_.duzen->cizgiRengi.value_or(bolge_renkleri::odak()) : bolge_renkleri::odak();
  katmanlar.push_back(sekiller_);
  std::vector<Sekil> duzen;
  // Three or more corners are drawn as an area and exactly two as a line; a single corner shows as
  // its handle alone.
  if (girdi_.duzen && goster.size() > 2) {
    Sekil s;
    s.noktalar = goster;
    s.dolgu = bolge_renkleri::saydam(duzenRengi, dolguOpakligi(SekilTuru::duzen, kk));
    s.kenar = duzenRengi;
    s.kenarKalinlik = 3.5;
    duzen.push_back(std::move(s));
  }
  duzenlenen_ = std::make_shared<SekilKatmani>(std::move(duzen));
  katmanlar.push_back(duzenlenen_);
  if (girdi_.duzen && goster.size() == 2)
    katmanlar.push_back(std::make_shared<CizgiKatmani>(
        std::vector<CizgiKatmani::Cizgi>{CizgiKatmani::Cizgi{goster, duzenRengi, 3, false, {}, 0}}));
  tutamaclariKur(goster, duzenRengi);
  katmanlar.push_back(tutamaclar_);
  harita_->katmanlarAyarla(std::move(katmanlar));
  odagiAyarla();

  digerDugmesi_->setIcon(bolgeGozSimgesi(digerleriGoster_));
  digerDugmesi_->setToolTip(digerleriGoster_ ? QStringLiteral("Öteki bölgeleri gizle")
                                             : QStringLiteral("Öteki bölgeleri göster"));
  Q_EMIT cizildi();
}

// The layer that changes only with the input: the delivery area, the other
// regions (when shown) and the focused regions, with their clicks.
void HavuzBolgeHaritasi::sabitSekilleriKur(int kk) {
  using harita::KenarTuru;
  using harita::Sekil;
  sabitEskidi_ = false;
  std::vector<Sekil> sekiller;
  const auto teslimSekli = [&](const Cokgen &c) {
    Sekil s;
    s.noktalar = c;
    s.dolgu = bolge_renkleri::saydam(bolge_renkleri::teslim(), dolguOpakligi(SekilTuru::teslim, kk));
    s.kenar = bolge_renkleri::teslimKenar();
    s.kenarKalinlik = 2.5;
    s.tur = KenarTuru::noktali;
    sekiller.push_back(std::move(s));
  };
  for (const Cokgen &c : girdi_.teslimSekilleri)
    if (c.size() > 2) teslimSekli(c);
  if (girdi_.teslimCizgisi && girdi_.teslimCizgisi->size() > 2) teslimSekli(*girdi_.teslimCizgisi);
  if (digerleriGoster_)
    for (const BolgeKaydi &b : girdi_.digerBolgeler) {
      if (b.cizgi.size() < 3) continue;
      Sekil s;
      s.noktalar = b.cizgi;
      s.dolgu = bolge_renkleri::saydam(bolge_renkleri::diger(), dolguOpakligi(SekilTuru::diger, kk));
      s.kenar = bolge_renkleri::digerKenar();
      s.kenarKalinlik = 2;
      s.tur = KenarTuru::kesikli;
      s.etiket = b.ad;
      s.etiketRengi = bolge_renkleri::digerEtiketi();
      // The type of this value tells the click handler what was hit: a whole record for another
      // region, an int id for a focused one.
      s.deger = b;
      sekiller.push_back(std::move(s));
    }
  for (const BolgeKaydi &b : girdi_.odakBolgeler) {
    if (b.cizgi.size() <= 2) continue;
    Sekil s;
    s.noktalar = b.cizgi;
    // The selected region is a little stronger: at darkness 1 its fill goes from 0.3 to 0.35.
    const double ek = girdi_.seciliId && *girdi_.seciliId == b.id ? 0.05 : 0;
    s.dolgu = bolge_renkleri::saydam(bolge_renkleri::odak(), dolguOpakligi(SekilTuru::odak, kk) + ek);
    s.kenar = bolge_renkleri::odak();
    s.kenarKalinlik = 3.5;
    s.etiket = b.ad;
    s.etiketRengi = bolge_renkleri::odakEtiketi();
    s.deger = b.id;
    sekiller.push_back(std::move(s));
  }
  std::function<void(const std::any &)> tikla;
  // During an edit the handler stays empty, so a click on a region does not select it.
  if (!girdi_.duzen)
    tikla = [this](const std::any &d) {
      if (const int *id = std::any_cast<int>(&d)) {
        if (auto f = girdi_.bolgeSecilince) f(*id);
      } else if (const BolgeKaydi *b = std::any_cast<BolgeKaydi>(&d)) {
        // A copy, because the callback may call ayarla(), which replaces the layer that owns the
        // record.
        const BolgeKaydi kopya = *b;
        if (auto f = girdi_.digerBolgeSecilince) f(kopya);
      }
    };
  sekiller_ = std::make_shared<SekilKatmani>(std::move(sekiller), std::move(tikla));
  sekiller_->resimliCiz(true);
}

// The handles of the polygon being edited: a midpoint on each edge (up to 300
// corners) and the corners, all draggable; a double click takes a corner out.
void HavuzBolgeHaritasi::tutamaclariKur(const teslim_geometri::Cokgen &goster, const QColor &duzenRengi) {
  std::vector<harita::Tutamac> tutamaclar;
  if (girdi_.duzen) {
    const QString renkAdi = duzenRengi.name(QColor::HexArgb);
    const size_t n = goster.size();
    // At 300 corners there are 600 handles; from 301 on the midpoints are left out and the corners
    // remain.
    if (n >= 3 && n <= 300) {
      QColor soluk = duzenRengi;
      soluk.setAlphaF(0.55f);
      for (size_t i = 0; i < n; ++i) {
        const KonumNoktasi &a = goster[i], &b = goster[(i + 1) % n];
        harita::Tutamac t;
        t.anahtar = QStringLiteral("orta") + QString::number(i);
        t.nokta = {(a.lat + b.lat) / 2, (a.lng + b.lng) / 2};
        // Handles are rebuilt at each drag step, so the dragged midpoint has to be put back under
        // the pointer here.
        if (surukleme_ && surukleme_->orta && surukleme_->indeks == int(i)) t.nokta = surukleme_->yer;
        t.boyut = QSizeF(22, 22);
        t.resimAnahtari = QStringLiteral("bolgeOrta|") + renkAdi;
        t.ciz = bolgeTutamacCizimi(soluk, 10);
        const KonumNoktasi taban = t.nokta;
        const int ii = int(i);
        t.suruklemeBasladi = [this, ii, taban] { surukleme_ = Surukleme{ii, true, taban}; };
        tutamaclar.push_back(std::move(t));
      }
    }
    for (size_t i = 0; i < n; ++i) {
      harita::Tutamac t;
      t.anahtar = QStringLiteral("kose") + QString::number(i);
      t.nokta = goster[i];
      t.boyut = QSizeF(24, 24);
      t.resimAnahtari = QStringLiteral("bolgeKose|") + renkAdi;
      t.ciz = bolgeTutamacCizimi(duzenRengi, 14);
      const int ii = int(i);
      // The start position comes from the stored corners, which have the same count and order as
      // the displayed ones.
      const KonumNoktasi taban = girdi_.duzen->koseler[i];
      t.suruklemeBasladi = [this, ii, taban] { surukleme_ = Surukleme{ii, false, taban}; };
      t.ciftTiklandi = [this, ii] {
        // The handler keeps just an index, so it checks that the edit still runs and the corner
        // still exists.
        if (!girdi_.duzen || size_t(ii) >= girdi_.duzen->koseler.size()) return;
        Cokgen k = girdi_.duzen->koseler;
        k.erase(k.begin() + ii);
        if (auto f = girdi_.duzen->degisince) f(std::move(k));
      };
      tutamaclar.push_back(std::move(t));
    }
    for (auto &t : tutamaclar) {
      t.suruklendi = [this](QPointF fark) {
        if (!surukleme_) return;
        // The shift is in screen pixels and is added to the position already moved, so it has to
        // be the step since the last call, not the distance from the start.
        surukleme_->yer = harita_->haritaNoktasi(harita_->ekranNoktasi(surukleme_->yer) + fark);
        ciz();
      };
      t.suruklemeBitti = [this] { suruklemeBitti(); };
    }
  }
  tutamaclar_ = std::make_shared<TutamacKatmani>(std::move(tutamaclar));
}

// The camera: the district being edited, else the focused regions, the focus
// points or the other regions.
void HavuzBolgeHaritasi::odagiAyarla() {
  std::vector<KonumNoktasi> noktalar;
  QString anahtar = girdi_.odakAnahtari;
  // An edit with this key prefix brings its own key, which replaces the input's general one.
  if (girdi_.duzen && girdi_.duzen->duzenAnahtari && girdi_.duzen->duzenAnahtari->startsWith(u"ilce:")) {
    noktalar = girdi_.duzen->koseler;
    anahtar = *girdi_.duzen->duzenAnahtari;
  } else if (!girdi_.odakBolgeler.empty()) {
    for (const auto &b : girdi_.odakBolgeler) noktalar.insert(noktalar.end(), b.cizgi.begin(), b.cizgi.end());
  } else if (!girdi_.odakNoktalari.empty()) {
    noktalar = girdi_.odakNoktalari;
  } else {
    for (const auto &b : girdi_.digerBolgeler)
      noktalar.insert(noktalar.end(), b.cizgi.begin(), b.cizgi.end());
  }
  harita_->odakAyarla(std::move(noktalar), anahtar);
}

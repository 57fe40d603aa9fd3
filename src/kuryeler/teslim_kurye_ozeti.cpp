/*
 * Counts a business's courier figures from three live streams and draws them as boxes above or
 * below the firm map. Each delivery is stored in GunAkislari and calls back into ciz, which counts
 * the figures anew through say, builds fresh boxes and puts the same map block back in its place.
 * The chosen order is kept in KaliciDurum. A width of 600 decides both the box width and the
 * number of boxes on a line, so crossing it needs a full redraw while other resizes just set new
 * widths.
 */
#include "kuryeler/teslim_kurye_ozeti.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ortak/harita/firma_haritasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/rol.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "zemvar/kalici_durum.h"

namespace {
// The key carries no business code, so one stored order serves whichever business is shown.
const QString bayrak = QStringLiteral("ozetHaritaUstte");
}

namespace teslim_kurye_ozeti {

// A source that has not come leaves its figures empty, while one that came empty gives 0. With
// summaries of 5 packages, 1 late, on shift, and 3 packages, 0 late, off shift, paket is 8, gec 1
// and mesaide 1; without the courier list kayitli and dagitimda stay empty.
Sayilar say(const std::optional<QList<Kurye>> &kuryeler, const std::optional<KuryeGunOzetleri> &ozetler,
            std::optional<int> yoldaki) {
  Sayilar s;
  if (ozetler) {
    int p = 0, g = 0, i = 0, m = 0;
    for (const auto &[tel, o] : *ozetler) {
      p += o.paket;
      g += o.gecKalan;
      i += o.iptal;
      if (o.acik) ++m;
    }
    s.paket = p;
    s.gec = g;
    s.iptal = i;
    s.mesaide = m;
  }
  if (kuryeler) {
    s.kayitli = int(kuryeler->size());
    int d = 0;
    for (const Kurye &k : *kuryeler)
      if (k.durum() == u"dagitim") ++d;
    s.dagitimda = d;
  }
  s.yoldaki = yoldaki;
  return s;
}

}  // namespace teslim_kurye_ozeti

// The 32 is the two 16 gaps that bolum leaves between three boxes. At 600 a box gets 568 / 3 =
// 189, and 3 * 189 + 32 = 599 still fits; at 599 the box takes the full width.
int TeslimKuryeOzeti::kutuGenisligi(int genislik) {
  if (genislik >= 600) return (genislik - 32) / 3;
  return genislik;
}

namespace teslim_kurye_ozeti {

// The callbacks hold this and write into its fields, so the object must stay where it was made.
// Each one stores its value before calling degisti, so that a redraw started from there already
// counts it.
GunAkislari::GunAkislari(const QString &firmaKodu, std::function<void()> degisti) {
  kuryeAkisi_ = Kuryeler::dinle(firmaKodu);
  kuryeAkisi_->dinle([this, degisti](const QList<Kurye> &l) {
    kuryeler_ = l;
    degisti();
  });
  ozetAkisi_ = Kuryeler::gunOzeti(firmaKodu);
  ozetAkisi_->dinle([this, degisti](const KuryeGunOzetleri &o) {
    ozetler_ = o;
    degisti();
  });
  dagitimAkisi_ = Paketler::dagitim(firmaKodu);
  dagitimAkisi_->dinle([this, degisti](const QList<DagitimPaketi> &l) {
    yoldaki_ = int(l.size());
    degisti();
  });
}

GunAkislari::~GunAkislari() {
  kuryeAkisi_->iptal();
  ozetAkisi_->iptal();
  dagitimAkisi_->iptal();
}

}  // namespace teslim_kurye_ozeti

TeslimKuryeOzeti::TeslimKuryeOzeti(const Isletme &isletme, std::optional<QString> odak, QWidget *ust)
    : QWidget(ust), isletme_(isletme), odak_(std::move(odak)) {
  // A courier to focus on puts the map on top whatever the stored order is; the store is not
  // written until the button is pressed.
  haritaUstte_ = odak_ ? true : KaliciDurum::oku(bayrak);
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(12);
  auto *ustSatir = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Kurye ve harita"), this);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:16px;font-weight:600;"));
  ustSatir->addWidget(baslik);
  cevir_ = new QPushButton(QStringLiteral("⇅"), this);
  cevir_->setObjectName(QStringLiteral("ozetCevir"));
  ogeler::rol(cevir_, ogeler::Rol::cizgili, QStringLiteral("padding:2px 10px;"));
  connect(cevir_, &QPushButton::clicked, this, [this] { degistir(); });
  ustSatir->addWidget(cevir_);
  ustSatir->addStretch(1);
  dz->addLayout(ustSatir);
  govde_ = new QVBoxLayout;
  govde_->setSpacing(12);
  dz->addLayout(govde_);

  // The firm map, focused on the courier the page was opened for.
  haritaBlogu_ = new QWidget(this);
  auto *hd = new QVBoxLayout(haritaBlogu_);
  hd->setContentsMargins(0, 0, 0, 0);
  auto *hb = new QLabel(QStringLiteral("Harita"), haritaBlogu_);
  ogeler::rol(hb, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
  hd->addWidget(hb);
  haritaYeri_ = new FirmaHaritasi(isletme_, odak_, haritaBlogu_);
  haritaYeri_->setObjectName(QStringLiteral("FirmaHaritasi"));
  haritaYeri_->setProperty("odak", odak_ ? QVariant(*odak_) : QVariant());
  hd->addWidget(haritaYeri_);

  // A delivery during this construction finds akislar_ still null, so its redraw is skipped but
  // its value is kept; the ciz below then shows it.
  akislar_ = std::make_unique<teslim_kurye_ozeti::GunAkislari>(isletme_.kod, [this] { ciz(); });
  ciz();
}

TeslimKuryeOzeti::~TeslimKuryeOzeti() = default;

void TeslimKuryeOzeti::degistir() {
  haritaUstte_ = !haritaUstte_;
  KaliciDurum::yaz(bayrak, haritaUstte_);
  ciz();
}

QWidget *TeslimKuryeOzeti::kutu(const QString &etiket, std::optional<int> deger, std::optional<QColor> renk) {
  // The card paints its surface in its own edge (2 at the sides, 1 above, 3
  // below): the texts stand 15 and 11 from the surface's edge.
  auto *k = new GolgeliKart({}, -1, 0);
  k->kenarAyarla(tema::Rol::kenar);  // the card role's 1 px outline
  k->setObjectName(QStringLiteral("ozetKutusu"));
  k->setProperty("etiket", etiket);
  k->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto *dz = k->duzen();
  dz->setContentsMargins(17, 12, 17, 14);
  auto *e = new QLabel(etiket, k);
  ogeler::rol(e, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
  dz->addWidget(e);
  auto *d = new QLabel(deger ? QString::number(*deger) : QStringLiteral("…"), k);
  d->setObjectName(QStringLiteral("deger"));
  // The colour marks a count of at least 1. A 0 or a figure that has not come keeps the plain text
  // role, and the property set below lets kutuRenkli tell the two apart without reading the style.
  const bool boyali = renk && deger && *deger >= 1;
  d->setProperty("renkli", boyali);
  if (boyali)
    d->setStyleSheet(QStringLiteral("font-size:30px;font-weight:bold;color:%1;").arg(tema::css(*renk)));
  else
    ogeler::rol(d, ogeler::Rol::metin, QStringLiteral("font-size:30px;font-weight:bold;"));
  dz->addWidget(d);
  k->setFixedWidth(kutuGenisligi(std::max(width(), 1)));
  // The list lets resizeEvent set new widths and the two lookups find a box by its label.
  kutular_ << k;
  return k;
}

// Takes boxes that kutu made without a parent and gives them one, so they are deleted along with
// the section.
QWidget *TeslimKuryeOzeti::bolum(const QString &baslik, const QList<QWidget *> &kutular) {
  auto *w = new QWidget;
  auto *dz = new QVBoxLayout(w);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(6);
  auto *b = new QLabel(baslik, w);
  ogeler::rol(b, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
  dz->addWidget(b);
  // three on a line from 600 units on, one a line below
  const bool yanYana = width() >= 600;
  QHBoxLayout *satir = nullptr;
  int n = 0;
  for (QWidget *k : kutular) {
    // A new line starts for the first box, for each box when narrow, and after three when wide:
    // four boxes would stand 3 + 1.
    if (!satir || !yanYana || n == 3) {
      satir = new QHBoxLayout;
      satir->setSpacing(16);
      dz->addLayout(satir);
      n = 0;
    }
    k->setParent(w);
    satir->addWidget(k);
    ++n;
  }
  // The stretch takes the width left over, so a lone box such as the one under "Şu an" stays at
  // the left.
  if (satir) satir->addStretch(1);
  return w;
}

void TeslimKuryeOzeti::ciz() {
  if (!akislar_) return;  // a stream that delivers while it is being made; drawn right after
  using kurye_renkleri::R;
  cevir_->setToolTip(haritaUstte_ ? QStringLiteral("Özeti üste al") : QStringLiteral("Haritayı üste al"));
  // The map block is taken out of the layout but not deleted, so the map lives on through redraws
  // and can be added again in either place.
  govde_->removeWidget(haritaBlogu_);
  if (sekiller_) bilesenler::cikarSonraSil(sekiller_);
  // The pointers belong to the figures just replaced; they must go before kutu adds the new boxes,
  // or a resize or lookup would reach the old ones.
  kutular_.clear();
  const auto say = akislar_->say();
  const auto &paket = say.paket, &gec = say.gec, &iptal = say.iptal, &mesaide = say.mesaide,
             &toplam = say.kayitli, &dagitimda = say.dagitimda;
  sekiller_ = new QWidget(this);
  auto *sd = new QVBoxLayout(sekiller_);
  sd->setContentsMargins(0, 0, 0, 0);
  sd->setSpacing(12);
  sd->addWidget(bolum(QStringLiteral("Bugün"),
                      {kutu(QStringLiteral("Atılan toplam paket"), paket),
                       kutu(QStringLiteral("Geç giden paket"), gec, kurye_renkleri::renk(R::gecSayi)),
                       kutu(QStringLiteral("İptal olan paket"), iptal, kurye_renkleri::renk(R::iptalSayi))}));
  sd->addWidget(bolum(QStringLiteral("Kuryeler"), {kutu(QStringLiteral("Toplam kayıtlı kurye"), toplam),
                                                   kutu(QStringLiteral("Mesaideki kurye"), mesaide),
                                                   kutu(QStringLiteral("Dağıtımdaki kurye"), dagitimda)}));
  sd->addWidget(
      bolum(QStringLiteral("Şu an"), {kutu(QStringLiteral("Dağıtımdaki paket"), akislar_->yoldaki())}));
  if (haritaUstte_) {
    govde_->addWidget(haritaBlogu_);
    govde_->addWidget(sekiller_);
  } else {
    govde_->addWidget(sekiller_);
    govde_->addWidget(haritaBlogu_);
  }
  Q_EMIT cizildi();
}

void TeslimKuryeOzeti::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  // Going from 590 to 610 changes how many boxes share a line, so the sections are built again.
  // From 610 to 700 the lines stay and each box just widens from 192 to 222. An invalid old size
  // has width -1 and counts as narrow.
  if ((e->oldSize().width() >= 600) != (e->size().width() >= 600)) {
    ciz();
    return;
  }
  for (QWidget *k : kutular_) k->setFixedWidth(kutuGenisligi(e->size().width()));
}

// The label must match the one given to kutu exactly. An unknown label gives an empty string,
// which differs from the "…" of a figure still awaited.
QString TeslimKuryeOzeti::kutuDegeri(const QString &etiket) const {
  for (QWidget *k : kutular_)
    if (k->property("etiket").toString() == etiket)
      if (auto *d = k->findChild<QLabel *>(QStringLiteral("deger"))) return d->text();
  return {};
}

bool TeslimKuryeOzeti::kutuRenkli(const QString &etiket) const {
  for (QWidget *k : kutular_)
    if (k->property("etiket").toString() == etiket)
      if (auto *d = k->findChild<QLabel *>(QStringLiteral("deger"))) return d->property("renkli").toBool();
  return false;
}

int TeslimKuryeOzeti::kutuGenisligi() const { return kutuGenisligi(width()); }

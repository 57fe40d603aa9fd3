/*
 * Builds the summary page: groups of counter boxes and a map block whose order the user can swap.
 * The page draws its own counters from the day's streams, which call back into its redraw, while
 * the orders widget inside it reads its summary on a timer and redraws alone. Both throw their
 * sections away on a redraw and build new ones from the latest data, so no box is ever updated in
 * place. The orders widget and the map block live as long as the page and are only put back in
 * their places.
 */
#include "kuryeler/kurye_ozeti.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "kuryeler/teslim_kurye_ozeti.h"
#include "ortak/harita/firma_haritasi.h"
#include "ortak/isletme_panel/baslarken.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/kalici_durum.h"
#include "zemvar/para.h"

namespace kurye_ozeti {

namespace {
// Key of the stored map-on-top flag, read once when the page is built and written on each swap.
const QString haritaBayragi = QStringLiteral("ozetHaritaUstte");
// Override of the orders widget's reading interval in milliseconds; while it is empty, 30000
// applies.
std::optional<int> &okumaAraligi() {
  static std::optional<int> a;
  return a;
}
}  // namespace

// An unknown value shows as "…", so it can't be mistaken for a real 0.
QString deger(const std::optional<int> &d) { return d ? QString::number(*d) : QStringLiteral("…"); }

// Makes a titled section whose boxes sit in a flow layout, 12 apart. The section takes the boxes
// over, so a caller must not reuse or delete them afterwards.
QWidget *bolum(const QString &baslik, const QList<QWidget *> &kutular, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("bolum"));
  w->setProperty("baslik", baslik);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 12);
  d->setSpacing(8);
  auto *b = new QLabel(baslik, w);
  ogeler::rol(b, ogeler::Rol::ikincil, QStringLiteral("font-weight:600;"));
  d->addWidget(b);
  auto *satir = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(satir, 12);
  akis->setContentsMargins(0, 0, 0, 0);
  for (QWidget *k : kutular) {
    // The boxes are made without a parent; from here on they belong to the row and go when the
    // section is deleted.
    k->setParent(satir);
    akis->addWidget(k);
  }
  d->addWidget(satir);
  return w;
}

// Makes one counter box. The object names and properties set here are what kutuDegeri and
// kutuVurgulu search by, so a change to one of them has to be made there too. An empty alt adds no
// third label.
QWidget *kutu(const QString &etiket, const QString &deger, const QString &alt,
              const std::optional<ogeler::Rol> &vurgu, QWidget *ust) {
  // The settings card, its surface in its own edge (2 at the sides, 1
  // above, 3 below); the texts stand 15 and 11 from the surface's edge.
  auto *k = new GolgeliKart({}, -1, 0, 12, ust);
  k->kenarAyarla(tema::Rol::kenar);  // the card role's 1 px outline
  k->setObjectName(QStringLiteral("ozetKutusu"));
  k->setProperty("etiket", etiket);
  k->setFixedWidth(240);
  auto *d = k->duzen();
  // Edge plus text distance: 2 + 15 = 17 at the sides, 1 + 11 = 12 above, 3 + 11 = 14 below.
  d->setContentsMargins(17, 12, 17, 14);
  auto *e = new QLabel(etiket, k);
  e->setWordWrap(true);
  ogeler::rol(e, ogeler::Rol::ikincil);
  d->addWidget(e);
  auto *f = new QLabel(deger, k);
  f->setObjectName(QStringLiteral("deger"));
  // Records only whether the box is highlighted, not in which role; without a highlight the value
  // takes the plain text role.
  f->setProperty("vurgu", bool(vurgu));
  ogeler::rol(f, vurgu.value_or(ogeler::Rol::metin), QStringLiteral("font-size:30px;font-weight:800;"));
  d->addWidget(f);
  if (!alt.isEmpty()) {
    auto *a = new QLabel(alt, k);
    a->setObjectName(QStringLiteral("alt"));
    a->setWordWrap(true);
    ogeler::rol(a, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    d->addWidget(a);
  }
  return k;
}

}  // namespace kurye_ozeti

namespace kOzet = kurye_ozeti;

// ---------------------------------------------------------------- orders

namespace kurye_ozeti::detail {

// Reaches only widgets made afterwards, because the constructor reads the interval once.
void SiparisOzeti::aralikAyarla(std::optional<int> ms) { okumaAraligi() = ms; }

SiparisOzeti::SiparisOzeti(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(okumaAraligi().value_or(30000));
  connect(zamanlayici_, &QTimer::timeout, this, [this] { _tik(); });
  zamanlayici_->start();
  // When the open sections change, the redraw comes first, so boxes appear or vanish at once from
  // the last summary; the reading then brings fresh numbers.
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] {
    ciz();
    _oku();
  });
  ciz();
  _oku();
}

SiparisOzeti::~SiparisOzeti() = default;

void SiparisOzeti::_tik() { _oku(); }

// Reads the summary and redraws. With both sections closed it asks for nothing, so the timer may
// keep running. The count goes up for each reading started, whether or not it succeeds.
QCoro::Task<> SiparisOzeti::_oku() {
  if (!isletme_ekleri::bolumAcik(QStringLiteral("siparisler")) &&
      !isletme_ekleri::bolumAcik(QStringLiteral("masa")))
    co_return;
  ++okumalar_;
  // The widget can be deleted while the reading is awaited; after the await no member may be
  // touched until this pointer has been checked.
  QPointer<SiparisOzeti> ben(this);
  std::optional<kuryeler_arka::siparis_ozeti::Ozet> c;
  try {
    c = co_await kuryeler_arka::siparis_ozeti::oku(kod_);
  } catch (...) {
    co_return;  // the last summary stays; the next tick tries again
  }
  // An empty result is treated like a failed reading: the last summary stays on screen.
  if (!ben || !c) co_return;
  ozet_ = std::move(c);
  ciz();
}

// Joins the sources in list order, for example "12 A · 3 B"; an empty list gives an empty text,
// and the box then has no lower line.
QString SiparisOzeti::kaynakMetni(const QList<kuryeler_arka::siparis_ozeti::Kaynak> &kaynaklar) {
  QStringList l;
  for (const kuryeler_arka::siparis_ozeti::Kaynak &k : kaynaklar) l << k.adet + u' ' + k.ad;
  return l.join(QStringLiteral(" · "));
}

QString SiparisOzeti::baslik() const {
  const bool s = isletme_ekleri::bolumAcik(QStringLiteral("siparisler"));
  const bool m = isletme_ekleri::bolumAcik(QStringLiteral("masa"));
  if (s && m) return QStringLiteral("Siparişler ve masalar");
  if (s) return QStringLiteral("Siparişler");
  if (m) return QStringLiteral("Masalar");
  return {};
}

// Rebuilds the section from the last summary. It hides the whole widget while both sections are
// closed or nothing has been read yet, and emits cizildi on that path too.
void SiparisOzeti::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  const bool s = isletme_ekleri::bolumAcik(QStringLiteral("siparisler"));
  const bool m = isletme_ekleri::bolumAcik(QStringLiteral("masa"));
  if ((!s && !m) || !ozet_) {
    setVisible(false);
    Q_EMIT cizildi();
    return;
  }
  setVisible(true);
  const kuryeler_arka::siparis_ozeti::Ozet &o = *ozet_;
  // An empty count reads as "0", but an empty duration reads as "-", since no estimate is not the
  // same as zero minutes.
  auto sayi = [](const QString &t) { return t.isEmpty() ? QStringLiteral("0") : t; };
  auto dakika = [](const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; };
  QList<QWidget *> kutular;
  if (s) {
    kutular << kOzet::kutu(QStringLiteral("Bugünkü sipariş"), sayi(o.siparis), kaynakMetni(o.kaynaklar));
    // The number decides the highlight; the box shows the separate text field.
    const bool bekleyen = o.bekleyenSayi > 0;
    kutular << kOzet::kutu(QStringLiteral("Onay bekleyen sipariş"), sayi(o.bekleyen), {},
                           bekleyen ? std::optional<ogeler::Rol>(ogeler::Rol::uyari) : std::nullopt);
    // With teslimDk "35", hazirlikDk "15" and an empty mutfakta, the box shows "35 dk" over
    // "hazırlık ~15 dk · mutfakta 0 paket".
    kutular << kOzet::kutu(QStringLiteral("Tahmini süre"), dakika(o.teslimDk) + QStringLiteral(" dk"),
                           QStringLiteral("hazırlık ~") + dakika(o.hazirlikDk) +
                               QStringLiteral(" dk · mutfakta ") + sayi(o.mutfakta) +
                               QStringLiteral(" paket"));
  }
  if (m) {
    // The open bill is named only while a table is occupied; otherwise the empty text leaves the
    // line out.
    const bool dolu = o.doluSayi > 0;
    kutular << kOzet::kutu(QStringLiteral("Dolu masa"),
                           sayi(o.doluMasa) + QStringLiteral(" / ") + sayi(o.toplamMasa),
                           dolu ? QStringLiteral("açık hesap ") + para::tlTam(o.acikTutar) : QString());
    kutular << kOzet::kutu(QStringLiteral("Bugün kapanan masa hesabı"), sayi(o.kapananMasa),
                           QStringLiteral("masa cirosu ") + para::tlTam(o.masaCirosu));
  }
  // Kept apart from the first orders block so that the amount comes last, after the table boxes.
  // Both sections open give 3 + 2 + 1 = 6 boxes, orders alone 4, tables alone 2.
  if (s)
    kutular << kOzet::kutu(QStringLiteral("Bugünkü sipariş tutarı"), para::tlTam(o.ciro),
                           QStringLiteral("havuza ve masaya giden siparişler"));
  govde_ = kOzet::bolum(baslik(), kutular, this);
  duzen_->addWidget(govde_);
  Q_EMIT cizildi();
}

}  // namespace kurye_ozeti::detail

// ---------------------------------------------------------------- couriers

KuryeOzeti::KuryeOzeti(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  haritaUstte_ = KaliciDurum::oku(kOzet::haritaBayragi);
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(12);
  auto *ustSatir = new QHBoxLayout;
  auto *b = new QLabel(QStringLiteral("Özet"), this);
  b->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:22px;font-weight:800;"));
  ustSatir->addWidget(b);
  cevir_ = new QPushButton(QStringLiteral("⇅"), this);
  cevir_->setObjectName(QStringLiteral("ozetCevir"));
  ogeler::rol(cevir_, ogeler::Rol::cizgili, QStringLiteral("font-size:16px;padding:2px 10px;"));
  connect(cevir_, &QPushButton::clicked, this, [this] { cevir(); });
  ustSatir->addWidget(cevir_);
  ustSatir->addStretch(1);
  ustSatir->addWidget(
      new BaslarkenDugmesi(QStringLiteral("firma"), isletme_.kod, &panel::webYoluylaGit, this));
  d->addLayout(ustSatir);
  govde_ = new QVBoxLayout;
  govde_->setSpacing(12);
  d->addLayout(govde_);

  sayaclar_ = new QWidget(this);
  sayaclar_->setObjectName(QStringLiteral("sayaclar"));
  sayacDuzeni_ = new QVBoxLayout(sayaclar_);
  sayacDuzeni_->setContentsMargins(0, 0, 0, 0);
  sayacDuzeni_->setSpacing(0);
  // Made once and not yet in a layout; ciz places it among the counter sections.
  siparis_ = new kurye_ozeti::detail::SiparisOzeti(isletme_.kod, sayaclar_);
  siparis_->setObjectName(QStringLiteral("siparisOzeti"));

  haritaBlogu_ = new QWidget(this);
  haritaBlogu_->setObjectName(QStringLiteral("haritaBlogu"));
  auto *hd = new QVBoxLayout(haritaBlogu_);
  hd->setContentsMargins(0, 0, 0, 0);
  auto *hb = new QLabel(QStringLiteral("Harita"), haritaBlogu_);
  ogeler::rol(hb, ogeler::Rol::ikincil, QStringLiteral("font-weight:600;"));
  hd->addWidget(hb);
  auto *harita = new FirmaHaritasi(isletme_, std::nullopt, haritaBlogu_);
  harita->setObjectName(QStringLiteral("FirmaHaritasi"));
  hd->addWidget(harita);

  // Comes after all the widgets that ciz places. The member stays null until the streams are fully
  // made, so a callback during their construction returns early and the call below does the first
  // draw.
  akislar_ = std::make_unique<teslim_kurye_ozeti::GunAkislari>(isletme_.kod, [this] { ciz(); });
  ciz();
}

KuryeOzeti::~KuryeOzeti() = default;

void KuryeOzeti::cevir() {
  haritaUstte_ = !haritaUstte_;
  ciz();
  KaliciDurum::yaz(kOzet::haritaBayragi, haritaUstte_);
}

// Rebuilds the three counter sections and sets the order of the blocks. It runs on every delivery
// of the streams and on every swap.
void KuryeOzeti::ciz() {
  if (!akislar_) return;  // a stream that delivers while it is being made; drawn right after
  cevir_->setToolTip(haritaUstte_ ? QStringLiteral("Özeti üste al") : QStringLiteral("Haritayı üste al"));
  const auto s = akislar_->say();
  // Highlights from 1 upwards; both an unknown value and 0 stay plain.
  auto vurgu = [](const std::optional<int> &d, ogeler::Rol r) {
    return d && *d >= 1 ? std::optional<ogeler::Rol>(r) : std::nullopt;
  };
  // The pointers are null on the first pass, when there is nothing to remove yet.
  for (QPointer<QWidget> *w : {&bugun_, &kuryeBolumu_, &suAn_})
    if (*w) bilesenler::cikarSonraSil(*w);
  bugun_ = kOzet::bolum(QStringLiteral("Bugün"),
                        {kOzet::kutu(QStringLiteral("Atılan toplam paket"), kOzet::deger(s.paket)),
                         kOzet::kutu(QStringLiteral("Geç giden paket"), kOzet::deger(s.gec), {},
                                     vurgu(s.gec, ogeler::Rol::uyari)),
                         kOzet::kutu(QStringLiteral("İptal olan paket"), kOzet::deger(s.iptal), {},
                                     vurgu(s.iptal, ogeler::Rol::hataKoyu))},
                        sayaclar_);
  kuryeBolumu_ = kOzet::bolum(QStringLiteral("Kuryeler"),
                              {kOzet::kutu(QStringLiteral("Toplam kayıtlı kurye"), kOzet::deger(s.kayitli)),
                               kOzet::kutu(QStringLiteral("Mesaideki kurye"), kOzet::deger(s.mesaide)),
                               kOzet::kutu(QStringLiteral("Dağıtımdaki kurye"), kOzet::deger(s.dagitimda))},
                              sayaclar_);
  suAn_ =
      kOzet::bolum(QStringLiteral("Şu an"),
                   {kOzet::kutu(QStringLiteral("Dağıtımdaki paket"), kOzet::deger(s.yoldaki))}, sayaclar_);
  // Taken out and added again so that it lands between the new courier and "Şu an" sections.
  // Leaving the layout does not delete it, so its timer and last summary carry on.
  sayacDuzeni_->removeWidget(siparis_);
  sayacDuzeni_->addWidget(bugun_);
  sayacDuzeni_->addWidget(kuryeBolumu_);
  sayacDuzeni_->addWidget(siparis_);
  sayacDuzeni_->addWidget(suAn_);
  // The map block moves; the map itself stays with its tiles.
  govde_->removeWidget(sayaclar_);
  govde_->removeWidget(haritaBlogu_);
  // Both blocks have left the layout, so the order of these two calls is the order on screen: with
  // the flag set the map comes first, otherwise the counters.
  govde_->addWidget(haritaUstte_ ? haritaBlogu_ : sayaclar_);
  govde_->addWidget(haritaUstte_ ? sayaclar_ : haritaBlogu_);
  Q_EMIT cizildi();
}

// Finds a box by its label, including those inside the orders widget, because the search goes
// through all descendants. Visibility is judged relative to the page, so the page itself need not
// be on screen; boxes in a hidden section are passed over. Without a match the text is empty.
QString KuryeOzeti::kutuDegeri(const QString &etiket) const {
  for (QWidget *k : findChildren<QWidget *>(QStringLiteral("ozetKutusu")))
    if (k->property("etiket").toString() == etiket && k->isVisibleTo(this))
      if (auto *d = k->findChild<QLabel *>(QStringLiteral("deger"))) return d->text();
  return {};
}

// Same search as kutuDegeri, but reads the stored flag; false means either a plain box or no
// visible box with that label.
bool KuryeOzeti::kutuVurgulu(const QString &etiket) const {
  for (QWidget *k : findChildren<QWidget *>(QStringLiteral("ozetKutusu")))
    if (k->property("etiket").toString() == etiket && k->isVisibleTo(this))
      if (auto *d = k->findChild<QLabel *>(QStringLiteral("deger"))) return d->property("vurgu").toBool();
  return false;
}

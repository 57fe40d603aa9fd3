/*
 * Lets a business set its location and its working area on a map, in two dialogs opened from a box
 * that shows the state of both. The box reads the two saved values when it is built, hands its
 * current value to a dialog as the starting point, and takes a new one back through the dialog's
 * kaydedince callback. Each dialog changes its own members first and then redraws from them, so
 * widgets are not the source of the data. Reads and saves are coroutines: after a wait they test a
 * QPointer before touching members, because the widget may have been destroyed meanwhile.
 */
#include "ortak/ayar_parcalari/isletme_ayar_alan.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "tema/harita_renkleri.h"
#include "veri/firma.h"
#include "veri/havuz.h"
#include "veri/ortak_havuz.h"
#include "zemvar/il_ilce.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace {

using isletme_ayar_alan::Halka;

// The map's height: 0.6 of the height of the screen the window is on.
double alanHaritaBoyu(QWidget *w) {
  // Falls back to the primary screen when there is no parent widget or it has no screen, and to a
  // fixed 400 when the application has no screen at all. With 1000 pixels available the map
  // becomes 600 high.
  QScreen *e = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return e ? e->availableGeometry().height() * 0.6 : 400;
}

QString alanKm2Metni(const Halka &h) {
  return para::sayiTr(isletme_ayar_alan::alanKm2(h), 1, 1) + QStringLiteral(" km²");
}

// The frame both windows share: a title row with a close button, then the
// given elements 12 apart; at most 1024 wide.
QVBoxLayout *alanPenceresiKur(QDialog *d, const QString &baslik) {
  // The returned layout already holds the title row, so callers only append below it. The close
  // button ends the dialog through reject, which leaves kaydedince uncalled.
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

// Plain text keeps a message containing characters such as "<" from being read as markup. The
// label stays in the layout with empty text while there is no error.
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
  // Taken from alan_ because koseler has already been moved from. It records whether the window
  // opened with an area, and only then is the "Sınırları kaldır" button built further down.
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
  // The activated signal comes only from a choice by the user, not from code that fills the box or
  // sets its index. The handlers therefore do not run when secimleriCiz rebuilds the lists.
  connect(ilKutusu_, &QComboBox::activated, this, [this](int i) { ilSec(ilKutusu_->itemText(i)); });
  connect(ilceKutusu_, &QComboBox::activated, this,
          [this](int i) { ilceSec(ilceKutusu_->itemData(i).toString()); });
  // The row stays hidden until illeriOku has a province list; secimleriCiz then shows it.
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
  // _kaydet takes its corners by value, so the click hands over a copy. Corners tapped while the
  // save is running do not change what is sent or reported.
  kaydet_ = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("Kaydet"), [this] { bilesenler::arkada(_kaydet(alan_), this); }, true, this);
  kaydet_->setObjectName(QStringLiteral("kaydet"));
  son->addWidget(kaydet_);
  y->addLayout(son);

  // These calls come last because they use the labels, buttons and map created above. The province
  // read is not awaited, so the window can be used for drawing while the list is loading.
  haritayiCiz();
  altiCiz();
  illeriOku();
}

// Fills the province list, then goes on to the districts of the selected province. On failure
// iller_ keeps no value, which is what keeps the selection row hidden.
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
  // A preset province is kept if the list contains it; otherwise the first entry is selected. An
  // empty list leaves il_ as it was.
  if (!l.isEmpty() && !l.contains(il_)) il_ = l.first();
  // Drawn before the districts are awaited, so the province row appears at once with "Şehrin
  // tamamı" as the district choice.
  secimleriCiz();
  co_await ilceleriOku();
}

QCoro::Task<> CalismaAlaniPenceresi::ilceleriOku() {
  QPointer<CalismaAlaniPenceresi> ben(this);
  // The province is remembered so that a late answer can be recognised. If the user picks one
  // province and then another before the first answer arrives, il no longer equals il_ and the old
  // districts are dropped.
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

// The district goes back to "*" and the old list is emptied before the new read starts, so
// districts of the previous province cannot be chosen with the new one.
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

// Rebuilds both boxes from iller_, ilceler_, il_ and ilce_, and sets the boundary button from
// aliniyor_. Call it after changing any of these.
void CalismaAlaniPenceresi::secimleriCiz() {
  secimSatiri_->setVisible(iller_.has_value());
  if (!iller_) return;
  // Clearing and refilling would otherwise emit index changes for states that are only half built.
  const QSignalBlocker a(ilKutusu_), b(ilceKutusu_);
  ilKutusu_->clear();
  ilKutusu_->addItems(*iller_);
  ilKutusu_->setCurrentIndex(iller_->indexOf(il_));
  ilceKutusu_->clear();
  ilceKutusu_->addItem(QStringLiteral("Şehrin tamamı"), QStringLiteral("*"));
  for (const QString &i : ilceler_) ilceKutusu_->addItem(i, i);
  // The search goes by item data, since the whole-province entry shows a text but stores "*". A
  // district that is not in the list gives -1 and shows the first entry instead.
  const int s = ilceKutusu_->findData(ilce_);
  ilceKutusu_->setCurrentIndex(s < 0 ? 0 : s);
  sinirDugmesi_->setText(aliniyor_ ? QStringLiteral("Sınır alınıyor…") : QStringLiteral("Bu sınırı al"));
  sinirDugmesi_->setEnabled(!aliniyor_);
}

// Draws by the number of corners: three or more give a filled polygon, two give a line, one gives
// just its dot, and none leaves the map without layers.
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
  // Dots are drawn for at most 60 corners. A boundary with 61 or more shows its outline only,
  // which avoids one marker per point on a detailed border.
  if (!alan_.empty() && alan_.size() <= 60) {
    std::vector<HaritaIsareti> noktalar;
    const harita::Parca nokta =
        harita::haritaNoktasi(alanRengi, 10, std::nullopt, harita_renkleri::isaretKenari(), 2);
    for (const KonumNoktasi &n : alan_) {
      HaritaIsareti i = harita::parcaIsareti(n, nokta);
      // The corners share one look, so they can share one cache name.
      i.onbellek = QStringLiteral("alanKosesi");
      noktalar.push_back(std::move(i));
    }
    k.push_back(std::make_shared<IsaretKatmani>(std::move(noktalar)));
  }
  harita_->katmanlarAyarla(std::move(k));
  // sayac_ rises only when _sinirAl brings a new boundary. Tapping, undoing and clearing therefore
  // pass the same key as before, while a fetched boundary passes a new one.
  harita_->odakAyarla(alan_, QStringLiteral("calisma:") + QString::number(sayac_));
}

// Area and saving both need at least three corners. With two the label reads "2 köşe" and the save
// button is off; a third adds the area and turns it on.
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
  // Corners are kept in the order they are added, which is also the order in which they are
  // joined. geriAl relies on this when it removes the last one.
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
  // Empties the drawing in this window only. Saving is off with no corners, so a stored area is
  // removed through "Sınırları kaldır" instead.
  alan_.clear();
  haritayiCiz();
  altiCiz();
}

// Replaces the drawing with the boundary of the selected province or district. If the fetch fails,
// the corners drawn so far remain and the error is shown below.
QCoro::Task<> CalismaAlaniPenceresi::_sinirAl() {
  if (aliniyor_) co_return;
  QPointer<CalismaAlaniPenceresi> ben(this);
  // Set before the first wait, so a second click returns at the top. secimleriCiz also disables
  // the button and changes its text while the flag is set.
  aliniyor_ = true;
  hata_.clear();
  secimleriCiz();
  altiCiz();
  const QString il = il_;
  // The "*" entry stands for the whole province and is not a district name, so it is not passed on
  // as one.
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
  // Reached after success and after failure alike, so the button becomes usable again. The early
  // returns skip it only when the window no longer exists.
  aliniyor_ = false;
  secimleriCiz();
  altiCiz();
}

// Saves the given corners, or removes the stored area when alan is nullopt. On failure the window
// stays open with the drawing and the message, so the user can try again.
QCoro::Task<> CalismaAlaniPenceresi::_kaydet(std::optional<Halka> alan) {
  QPointer<CalismaAlaniPenceresi> ben(this);
  hata_.clear();
  altiCiz();
  // Without an area a default-built Json is sent in place of a corner list.
  Json cizgi = alan ? konum_siniri::koselerJson(*alan) : Json();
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
  // The callback runs before accept, so the result is already stored when the code waiting for the
  // dialog continues.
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
  // Only a saved location sets the starting centre; without one the map keeps its own default.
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
  // Each tap replaces the previous choice. merkez_ keeps the saved location, so both can be seen
  // until the window closes.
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
  // The saved and the chosen place each get a circle of radius 50, matching the 50 m named in the
  // hint text.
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
  // Only the saved location is given as focus, under a fixed key. A tapped point is left out, so
  // choosing a place does not alter the focus.
  std::vector<KonumNoktasi> odak;
  if (merkez_) odak.push_back(*merkez_);
  harita_->odakAyarla(odak, QStringLiteral("merkez"));
  hataEtiketi_->setText(hata_);
  // A saved location alone does not enable saving; the user must have tapped a place in this
  // window.
  kaydet_->setEnabled(secilen_.has_value());
}

QCoro::Task<> MerkezPenceresi::_kaydet() {
  if (!secilen_) co_return;
  QPointer<MerkezPenceresi> ben(this);
  hata_.clear();
  ciz();
  // Copied before the first wait, so the point that is checked, written and reported is the same
  // even if the user taps elsewhere meanwhile.
  const KonumNoktasi n = *secilen_;
  const QString kod = kod_;
  try {
    // A pool member must lie within 1.5 km of the main firm's centre in a straight line: 1.5 km
    // passes, while 1.6 km shows the message and writes nothing. If the main firm has no centre
    // the check is skipped. If reading it throws, the catch below ends the save as well.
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
  // Drawn once before the reads, so both states start as "…". The two reads do not wait for each
  // other, and each redraws the box when it finishes, in whichever order.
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
  // Set after a failed read too, since konumYazisi shows "…" until this flag is true.
  merkezOkundu_ = true;
  if (m) merkez_ = KonumNoktasi{m->lat, m->lng};
  ciz();
}

QCoro::Task<> CalismaAlaniKutusu::alanOku() {
  QPointer<CalismaAlaniKutusu> ben(this);
  std::optional<Halka> k;
  try {
    k = co_await konum_siniri::calismaAlaniOku(kod_);
  } catch (...) {
    // A failed read ends the "…" only, as if no area were drawn.
  }
  if (!ben) co_return;
  alanOkundu_ = true;
  // alan_ is assigned only when the read returned an area, so an empty result leaves it without a
  // value and the text becomes "Henüz çizilmedi".
  if (k) alan_ = std::move(*k);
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
  // Two levels tell three endings apart: an empty outer optional means the window closed without
  // saving, an empty inner one means the area was removed, and a full one holds the new corners.
  // It is shared so that the callback and this coroutine use the same object.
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
  // One level is enough here, because the location window can set a place but has no way to remove
  // one.
  auto sonuc = std::make_shared<std::optional<KonumNoktasi>>();
  d->kaydedince = [sonuc](KonumNoktasi n) { *sonuc = n; };
  co_await bilesenler::diyalogBekle(d);
  if (!ben || !*sonuc) co_return;
  merkez_ = **sonuc;
  ciz();
}

void CalismaAlaniKutusu::ciz() {
  // The whole content is rebuilt on each call, so texts, colours and button captions follow
  // merkez_ and alan_. Pointers to the earlier labels or buttons must not be kept across a call.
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

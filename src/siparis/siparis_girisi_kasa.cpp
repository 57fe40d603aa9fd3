/*
 * Builds the till view of the order form, with a searchable product grid on one side and the cart
 * with its save buttons on the other, plus the option dialog laid over the window. The form's
 * durum() holds the shared state: handlers change it, and ciz() then copies it back into the
 * widgets. Products, cart lines and tables are each guarded by a signature string, so an unchanged
 * part is not built again. Saving goes from the save panel through the table list to kaydet(). The
 * option dialog follows the selected cart line by listening to the form's cizildi signal.
 */
#include "siparis/siparis_girisi_kasa.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_dis_penceresi.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace siparis_girisi::detail {

namespace {

constexpr int kSepetGenisligi = 416;
constexpr int kGenisEsik = 760;

QFrame *sepetCizgisi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  c->setFixedHeight(1);
  ogeler::rol(c, ogeler::Rol::kenarSeridi);
  return c;
}

// A record button: 56 high, bold white text, its colour at 40 % without an
// action; wrapped for the button-edit mode under "sSiparisGir". The row
// shares its width out evenly, but never below what a button's text needs
// ("🛵 Dış sipariş" is the widest of the three).
QPushButton *kayitDugmesi(const QString &yazi, const QString &ad, QWidget *ust, QWidget **sarmal) {
  // The button is made without a parent because the wrapper takes it in. Callers must add the
  // wrapper returned through sarmal to their layout, not the returned button, which serves only
  // for signals, colour and enabling.
  auto *b = new QPushButton(yazi);
  b->setObjectName(ad);
  b->setMinimumHeight(56);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  *sarmal = new DuzenlenebilirDugme(QStringLiteral("sSiparisGir"), b, ust);
  return b;
}

// kayitCiz() calls this on every redraw, so the last size sheet is kept in the "kasaOlcusu"
// property and the style is set again only when the role or the size differs. Both are compared
// because the same role can come with another font size.
void kayitRengi(QPushButton *b, ogeler::Rol rol, int boyut = 16) {
  const QString olcu =
      QStringLiteral("QPushButton{border-radius:12px;font-size:%1px;font-weight:bold;}").arg(boyut);
  if (ogeler::rolu(b) == tema::rolAdi(rol) && b->property("kasaOlcusu").toString() == olcu) return;
  b->setProperty("kasaOlcusu", olcu);
  ogeler::rol(b, rol, olcu);
}

}  // namespace

// ------------------------------------------------------------------ build

KasaDuzeni::KasaDuzeni(SiparisGirisi *form, QWidget *altForm) : QWidget(form), form_(form) {
  // The lists filled here share one index: karolar_, kucukAdlar_ and the form's product list all
  // mean the same product at i. Later redraws and taps look products up by that index, so the
  // product list must keep its order and length for as long as this widget lives.
  setObjectName(QStringLiteral("kasaDuzeni"));
  const auto &urunler = form_->durum().girdi().urunler;
  karolar_ = new QList<UrunHucresi>;
  karolar_->reserve(urunler.size());
  kucukAdlar_.reserve(urunler.size());
  for (int i = 0; i < urunler.size(); ++i) {
    const auto &u = urunler.at(i);
    UrunHucresi h;
    h.ad = u.ad;
    // A product without a price gets an empty price text, not a zero.
    h.fiyat = u.fiyat ? para::tlKisa(*u.fiyat) : QString();
    h.urun = i;
    h.gorsel = u.gorsel.value_or(QString());
    h.grup = u.kategori;  // the emoji is found from it when the tile is first drawn
    h.secenekli = u.secenekli();
    *karolar_ << h;
    // urunleriCiz() lowers the search text with the same rule; the two must stay alike or names
    // stop matching.
    kucukAdlar_ << u.ad.toLower();  // the general rule, not the Turkish one
    satisSirasi_ << i;
  }
  gruplar_ = urunGruplari(urunler);
  // Sorts indexes, not products, so the shared index stays valid. Being stable, it keeps list
  // order among equal sales: sales of 5, 9, 5 give the order 1, 0, 2.
  std::stable_sort(satisSirasi_.begin(), satisSirasi_.end(),
                   [&](int a, int b) { return urunler.at(a).satis > urunler.at(b).satis; });

  duzen_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
  duzen_->addWidget(urunTarafiKur(), 1);
  // The product side must be item 0 and the cart item 1, since yerlestir() sets the stretch
  // factors by these positions.
  duzen_->addWidget(sepetTarafiKur(altForm), 0);
  yerlestir();
}

// karolar_ is a plain pointer without a Qt parent, so it has to be freed by hand; the widgets go
// with their parents.
KasaDuzeni::~KasaDuzeni() { delete karolar_; }

QWidget *KasaDuzeni::urunTarafiKur() {
  urunTarafi_ = new QWidget(this);
  urunTarafi_->setObjectName(QStringLiteral("urunTarafi"));
  auto *d = new QVBoxLayout(urunTarafi_);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  arama_ = new QLineEdit(urunTarafi_);
  arama_->setObjectName(QStringLiteral("urunAra"));
  arama_->setPlaceholderText(QStringLiteral("Ürün ara"));
  arama_->setFixedHeight(48);
  ogeler::rol(arama_, ogeler::Rol::yuzeyAlan,
              QStringLiteral("QLineEdit{border-radius:12px;font-size:17px;padding:0 14px;}"));
  // textEdited fires for typing only, not for setText(). That lets urunleriCiz() write the state
  // back into the field without starting another redraw from here.
  connect(arama_, &QLineEdit::textEdited, this, [this](const QString &t) {
    form_->durum().arama = t;
    form_->ciz();
  });
  d->addWidget(arama_);
  auto *kaydirma = bilesenler::kaydirmaAlani(urunTarafi_);
  kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *ic = new QWidget;
  ic->setObjectName(QStringLiteral("urunIci"));
  auto *id = new QVBoxLayout(ic);
  id->setContentsMargins(0, 0, 0, 0);
  id->setSpacing(8);
  izgara_ = new UrunIzgarasi([this](const UrunHucresi &h) { tiklandi(h); }, ic, true);
  izgara_->setObjectName(QStringLiteral("kasaIzgarasi"));
  id->addWidget(izgara_);
  bos_ = new QLabel(ic);
  bos_->setObjectName(QStringLiteral("urunYok"));
  ogeler::rol(bos_, ogeler::Rol::ikincil, QStringLiteral("font-size:15px;padding:12px 4px;"));
  id->addWidget(bos_);
  id->addStretch(1);
  kaydirma->setWidget(ic);
  d->addWidget(kaydirma, 1);
  return urunTarafi_;
}

// Builds the cart column from top to bottom: the card with lines, note and total, then the box
// around altForm, the button that opens the save panel, the three save buttons and the table list.
// altForm comes from the caller and is re-parented into altKutu_ by the layout, so from then on it
// is destroyed together with this column.
QWidget *KasaDuzeni::sepetTarafiKur(QWidget *altForm) {
  sepetTarafi_ = new QWidget(this);
  sepetTarafi_->setObjectName(QStringLiteral("sepetTarafi"));
  auto *d = new QVBoxLayout(sepetTarafi_);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);

  // The cart card. A thin outline stands for the faint shadow: a shadow
  // effect would draw the whole card again on every tap.
  auto *kart = new QFrame(sepetTarafi_);
  kart->setObjectName(QStringLiteral("sepetKarti"));
  ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("#sepetKarti{border-radius:12px;}"));
  auto *kd = new QVBoxLayout(kart);
  kd->setContentsMargins(0, 6, 0, 6);
  kd->setSpacing(0);
  liste_ = bilesenler::kaydirmaAlani(kart);
  liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *ic = new QWidget;
  ic->setObjectName(QStringLiteral("sepetIci"));
  satirlar_ = new QVBoxLayout(ic);
  satirlar_->setContentsMargins(0, 0, 0, 0);
  satirlar_->setSpacing(0);
  sepetBos_ = new QLabel(QStringLiteral("Sepet boş — ürüne dokunun"), ic);
  sepetBos_->setObjectName(QStringLiteral("sepetBos"));
  sepetBos_->setAlignment(Qt::AlignCenter);
  sepetBos_->setMinimumHeight(120);
  ogeler::rol(sepetBos_, ogeler::Rol::ikincil, QStringLiteral("font-size:15px;"));
  // The empty text has to stay at index 0 and the extra charge row after the lines, because
  // sepetiCiz() inserts cart lines from index 1 upwards.
  satirlar_->addWidget(sepetBos_);
  ekUcretSatiri_ = new QWidget(ic);
  ekUcretSatiri_->setObjectName(QStringLiteral("ekUcretSatiri"));
  auto *es = new QHBoxLayout(ekUcretSatiri_);
  es->setContentsMargins(12, 6, 8, 6);
  auto *ea = new QLabel(QStringLiteral("Ek ücret"), ekUcretSatiri_);
  renk::stilVer(ea, QStringLiteral("font-size:16px;font-weight:600;"));
  es->addWidget(ea, 1);
  ekUcretTutari_ = new QLabel(ekUcretSatiri_);
  renk::stilVer(ekUcretTutari_, QStringLiteral("font-weight:bold;"));
  es->addWidget(ekUcretTutari_);
  auto *kaldir = kareTus(
      QStringLiteral("✕"), QStringLiteral("Ek ücreti kaldır"), ogeler::Rol::hataKoyuKare,
      [this] {
        form_->durum().ekUcret = 0;
        form_->ciz();
      },
      ekUcretSatiri_);
  kaldir->setObjectName(QStringLiteral("ekUcretKaldir"));
  es->addWidget(kaldir);
  satirlar_->addWidget(ekUcretSatiri_);
  satirlar_->addStretch(1);
  liste_->setWidget(ic);
  kd->addWidget(liste_, 1);
  kd->addWidget(sepetCizgisi(kart));
  not_ = new QLineEdit(kart);
  not_->setObjectName(QStringLiteral("sepetNotu"));
  ogeler::rol(not_, ogeler::Rol::saydamAlan, QStringLiteral("QLineEdit{font-size:16px;padding:10px 12px;}"));
  connect(not_, &QLineEdit::textEdited, this, [this](const QString &t) {
    form_->durum().notu = t;
    form_->ciz();
  });
  kd->addWidget(not_);
  kd->addWidget(sepetCizgisi(kart));
  auto *alt = new QHBoxLayout;
  alt->setContentsMargins(12, 6, 12, 0);
  masaEtiketi_ = new QPushButton(kart);
  masaEtiketi_->setObjectName(QStringLiteral("masaEtiketi"));
  masaEtiketi_->setFlat(true);
  masaEtiketi_->setCursor(Qt::PointingHandCursor);
  masaEtiketi_->setToolTip(QStringLiteral("Masayı kaldır"));
  ogeler::rol(masaEtiketi_, ogeler::Rol::sonukBaglanti,
              QStringLiteral("QPushButton{font-size:15px;text-align:left;}"));
  connect(masaEtiketi_, &QPushButton::clicked, this, [this] {
    // The till settings may be absent and the callback may be unset, so both are checked before
    // the call. std::nullopt stands for no table.
    const auto &k = form_->durum().girdi().kasa;
    if (k && k->masaSec) k->masaSec(std::nullopt);
  });
  alt->addWidget(masaEtiketi_);
  alt->addStretch(1);
  toplam_ = new QLabel(kart);
  toplam_->setObjectName(QStringLiteral("sepetToplami"));
  renk::stilVer(toplam_, QStringLiteral("font-size:28px;font-weight:800;"));
  alt->addWidget(toplam_);
  kd->addLayout(alt);
  d->addWidget(kart, 1);

  altKutu_ = new QFrame(sepetTarafi_);
  altKutu_->setObjectName(QStringLiteral("kasaAltKutu"));
  ogeler::rol(altKutu_, ogeler::Rol::yuzey, QStringLiteral("#kasaAltKutu{border-radius:12px;}"));
  auto *ad = new QVBoxLayout(altKutu_);
  ad->setContentsMargins(10, 8, 10, 8);
  ad->addWidget(altForm);
  d->addSpacing(6);
  d->addWidget(altKutu_);

  kayitAc_ = new QPushButton(sepetTarafi_);
  kayitAc_->setObjectName(QStringLiteral("kayitAc"));
  connect(kayitAc_, &QPushButton::clicked, this, [this] {
    auto &dm = form_->durum();
    dm.kayitPaneli = !dm.kayitPaneli;
    // Closing the save panel also folds the table list, so opening the panel again begins with the
    // three buttons alone.
    if (!dm.kayitPaneli) dm.masaListesi = false;
    form_->ciz();
  });
  d->addSpacing(6);
  d->addWidget(kayitAc_);

  kayitDugmeleri_ = new QWidget(sepetTarafi_);
  kayitDugmeleri_->setObjectName(QStringLiteral("kayitDugmeleri"));
  auto *kdl = new QHBoxLayout(kayitDugmeleri_);
  kdl->setContentsMargins(0, 8, 0, 0);
  kdl->setSpacing(8);
  // Each kayitDugmesi() call overwrites sarmal, so every wrapper must be added to the row before
  // the next button is made.
  QWidget *sarmal = nullptr;
  masaya_ =
      kayitDugmesi(QStringLiteral("🍽 Masaya"), QStringLiteral("kayitMasaya"), kayitDugmeleri_, &sarmal);
  kdl->addWidget(sarmal, 1);
  connect(masaya_, &QPushButton::clicked, this, [this] {
    auto &dm = form_->durum();
    dm.masaListesi = !dm.masaListesi;
    form_->ciz();
  });
  rezerve_ =
      kayitDugmesi(QStringLiteral("📅 Rezerve"), QStringLiteral("kayitRezerve"), kayitDugmeleri_, &sarmal);
  kdl->addWidget(sarmal, 1);
  connect(rezerve_, &QPushButton::clicked, this, [this] {
    const auto &k = form_->durum().girdi().kasa;
    if (k && k->rezerve) k->rezerve();
  });
  dis_ = kayitDugmesi(QStringLiteral("🛵 Dış sipariş"), QStringLiteral("kayitDis"), kayitDugmeleri_,
                      &sarmal);
  kdl->addWidget(sarmal, 1);
  connect(dis_, &QPushButton::clicked, this, [this] {
    // The window gets a pointer to the form's own state, not a copy, so the form has to outlive
    // its use of it. form_ is also handed to arkada() along with the task.
    bilesenler::arkada(siparis_girisi::disPenceresi(&form_->durum(), form_->window()), form_);
  });
  d->addWidget(kayitDugmeleri_);

  auto *ml = bilesenler::kaydirmaAlani(sepetTarafi_);
  ml->setObjectName(QStringLiteral("masaListesi"));
  ml->setMaximumHeight(360);
  ml->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ogeler::rol(ml, ogeler::Rol::yuzey, QStringLiteral("QScrollArea#masaListesi{border-radius:12px;}"));
  // Kept as a plain widget pointer, yet masaListesiCiz() casts it back to QScrollArea without a
  // check, so it must go on pointing at a scroll area.
  masaListesi_ = ml;
  d->addSpacing(8);
  d->addWidget(masaListesi_);
  return sepetTarafi_;
}

// ------------------------------------------------------------------ arrangement

void KasaDuzeni::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  yerlestir();
}

// Side by side from 760 units, the cart 416 wide; narrower, one above the
// other, each half of the height.
void KasaDuzeni::yerlestir() {
  // At exactly 760 the view is already wide: 416 goes to the cart, 8 to the gap and 336 is left
  // for the products.
  const bool genis = width() >= kGenisEsik;
  // The direction is compared as well as the flag. On the call from the constructor the layout
  // still runs left to right while the new child widget is narrow, so the mismatch makes the
  // narrow settings apply whatever genis_ held before.
  if (genis == genis_ && duzen_->direction() == (genis ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom))
    return;
  genis_ = genis;
  duzen_->setDirection(genis ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (genis) {
    sepetTarafi_->setFixedWidth(kSepetGenisligi);
    duzen_->setStretch(0, 1);
    duzen_->setStretch(1, 0);
  } else {
    // setFixedWidth() had set both the minimum and the maximum, so both must be released here;
    // otherwise the cart would stay 416 wide when placed under the products.
    sepetTarafi_->setMinimumWidth(0);
    sepetTarafi_->setMaximumWidth(QWIDGETSIZE_MAX);
    duzen_->setStretch(0, 1);
    duzen_->setStretch(1, 1);
  }
}

// ------------------------------------------------------------------ redraw

void KasaDuzeni::ciz() {
  urunleriCiz();
  sepetiCiz();
  kayitCiz();
}

// Rebuilds the grid only when the chosen group, the group panel flag or the search text changed.
// The product list is not part of the signature. Group tiles come first, then the products that
// pass both filters.
void KasaDuzeni::urunleriCiz() {
  auto &dm = form_->durum();
  const auto &urunler = dm.girdi().urunler;
  const QString arama = dm.arama.trimmed().toLower();
  // "\x01" stands for no chosen group, which keeps that case apart from a group whose name is
  // empty. With no group, the panel closed and "cola" typed, the signature is "\x01|0|cola".
  const QString imza = QStringLiteral("%1|%2|%3")
                           .arg(dm.seciliGrup.value_or(QStringLiteral("\x01")))
                           .arg(dm.grupPaneli)
                           .arg(arama);
  // Written only when different, since setText() moves the cursor to the end and would disturb
  // someone typing in the middle of the text. It comes before the early return so that the field
  // is brought in line even when the trimmed, lowered text is unchanged.
  if (arama_->text() != dm.arama) arama_->setText(dm.arama);
  if (imza == urunImzasi_) return;
  urunImzasi_ = imza;
  QList<UrunHucresi> hucreler = grupKutulari(gruplar_, dm.seciliGrup, dm.grupPaneli);
  // Best sellers first only while nothing narrows the list.
  const bool sirali = !dm.seciliGrup && arama.isEmpty();
  gosterilen_.clear();
  for (int n = 0; n < urunler.size(); ++n) {
    // While sorted, n is a rank and satisSirasi_ turns it into a product index; otherwise n is the
    // index itself. With the order 1, 0, 2, the first tile drawn is product 1.
    const int i = sirali ? satisSirasi_.at(n) : n;
    if (dm.seciliGrup && grupAdi(urunler.at(i)) != *dm.seciliGrup) continue;
    if (!arama.isEmpty() && !kucukAdlar_.at(i).contains(arama)) continue;
    gosterilen_ << i;
    hucreler << karolar_->at(i);
  }
  izgara_->ayarla(std::move(hucreler), false);
  // Depends on the products alone: the text can show below group tiles when no product matches.
  bos_->setVisible(gosterilen_.isEmpty());
  bos_->setText(urunler.isEmpty() ? QStringLiteral("Satışta ürün yok; Ürünler'den ekleyin.")
                                  : QStringLiteral("Ürün bulunamadı."));
}

// A group tile is dealt with first, as it changes the group state and needs a redraw. Only after
// that may h.urun be used as an index into the product list.
void KasaDuzeni::tiklandi(const UrunHucresi &h) {
  auto &dm = form_->durum();
  if (grupTiklandi(h, dm.seciliGrup, dm.grupPaneli)) {
    form_->ciz();
    return;
  }
  const GirisUrunu &u = dm.girdi().urunler.at(h.urun);
  // The line is added before the dialog opens because the dialog fills itself, already in its
  // constructor, from the cart line that seciliAnahtar names.
  dm.urunEkle(u);
  if (u.secenekli()) secenekPenceresi(form_);
}

void KasaDuzeni::satirTiklandi(int anahtar) {
  auto &dm = form_->durum();
  dm.secimDegistir(anahtar);
  // If the tap left this line unselected there is nothing to edit, so no dialog opens. The same
  // goes for a line whose product is not found or has no options.
  if (dm.seciliAnahtar != anahtar) return;
  for (const auto &k : dm.kalemler)
    if (k.anahtar == anahtar) {
      const GirisUrunu *u = dm.urun(k.urunId);
      if (u && u->secenekli()) secenekPenceresi(form_);
      return;
    }
}

// Rows are kept per line key and made again only when their line changed,
// so that a tap with forty lines in the cart touches one or two rows.
void KasaDuzeni::sepetiCiz() {
  auto &dm = form_->durum();
  QSet<int> kalan;
  // yer is the layout index the next line should have. Rows of removed lines are still in the
  // layout during this loop and get pushed down. With A, B, C and B removed, A stays at 1, C moves
  // from 3 to 2 and B ends at 3, where the sweep below takes it out.
  int yer = 1;  // after the empty text
  for (const auto &k : dm.kalemler) {
    const GirisUrunu *u = dm.urun(k.urunId);
    const bool secili = dm.seciliAnahtar == k.anahtar;
    // What the line shows apart from its count and whether it is chosen.
    const QString sabit = QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(QString::fromStdString(k.secim.dump()), k.ekstra.join(u'\x1f'), k.ad)
                              .arg(k.fiyat ? QString::number(*k.fiyat, 'g', 17) : QString())
                              .arg(u != nullptr);
    // Two of a chosen line give "2|1|" followed by the fixed part. Going to three changes only the
    // start, so sabit still matches and the update in place below is tried first.
    const QString imza = QStringLiteral("%1|%2|").arg(k.adet).arg(secili) + sabit;
    Satir &s = satirHaritasi_[k.anahtar];
    // guncelle() may refuse by returning false. The old signature then stays in place, and the
    // next condition builds the row anew.
    if (s.w && s.imza != imza && s.sabit == sabit && s.kalem && s.kalem->guncelle(k, u, secili)) {
      // a new count or choice: the line changes in place
      s.imza = imza;
    }
    if (!s.w || s.imza != imza) {
      // For a key seen for the first time s.w is still null here. For a changed line the old row
      // goes first, and the new one is inserted at the same position.
      bilesenler::cikarSonraSil(s.w);
      const int anahtar = k.anahtar;
      auto *w = new QWidget;
      w->setProperty("anahtar", anahtar);
      auto *wd = new QVBoxLayout(w);
      wd->setContentsMargins(0, 0, 0, 0);
      wd->setSpacing(0);
      auto *kalem = new BuyukKalem(
          k, u, secili, true, [this, anahtar] { satirTiklandi(anahtar); },
          [this, anahtar] { form_->durum().cikar(anahtar); },
          [this, anahtar](std::optional<int> adet, std::optional<QStringList> ekstra,
                          std::optional<Json> secim) {
            form_->durum().degistir(anahtar, adet, ekstra, secim);
          },
          w);
      wd->addWidget(kalem);
      wd->addWidget(sepetCizgisi(w));
      s.w = w;
      s.kalem = kalem;
      s.imza = imza;
      s.sabit = sabit;
      satirlar_->insertWidget(yer, w);
    } else if (satirlar_->indexOf(s.w) != yer) {
      satirlar_->removeWidget(s.w);
      satirlar_->insertWidget(yer, s.w);
    }
    kalan.insert(k.anahtar);
    ++yer;
  }
  // Removes the rows whose key no longer occurs in the cart. erase() returns the next entry, so
  // the iterator is advanced by hand only when the row is kept.
  for (auto it = satirHaritasi_.begin(); it != satirHaritasi_.end();) {
    if (kalan.contains(it.key())) {
      ++it;
      continue;
    }
    bilesenler::cikarSonraSil(it->w);
    it = satirHaritasi_.erase(it);
  }
  // An extra charge alone counts as content: the empty text is hidden even with no lines.
  sepetBos_->setVisible(dm.kalemler.isEmpty() && dm.ekUcret == 0);
  ekUcretSatiri_->setVisible(dm.ekUcret > 0);
  if (dm.ekUcret > 0) ekUcretTutari_->setText(para::tlKisa(dm.ekUcret));
  not_->setPlaceholderText(dm.notYeri());
  if (not_->text() != dm.notu) not_->setText(dm.notu);
  // The table label, only for a table the form knows.
  const auto masa = dm.masa();
  QString masaAdi;
  bool bilinen = false;
  if (masa)
    for (const auto &m : dm.girdi().masalar)
      if (const auto o = siparis_arka::masaOzeti(m); o.id == *masa) {
        masaAdi = o.ad;
        bilinen = true;
        break;
      }
  masaEtiketi_->setVisible(bilinen);
  masaEtiketi_->setText(QStringLiteral("🍽 ") + masaAdi);
  toplam_->setText(para::tlKisa(dm.toplam()));
  altKutu_->setVisible(dm.adresAcik() || dm.kayitDegisti || !dm.hata.isEmpty());
}

// Shows the save controls only when the cart has a line or an extra charge, duzen() is false and
// the device may use the "sSiparisGir" button. The panel flag in the state is not changed here;
// acik only combines it with these conditions, so an empty cart hides the buttons whatever the
// flag says.
void KasaDuzeni::kayitCiz() {
  auto &dm = form_->durum();
  const bool goster = (!dm.kalemler.isEmpty() || dm.ekUcret > 0) && !dm.duzen() &&
                      cihaz_yetkisi::dugmeAcik(QStringLiteral("sSiparisGir"));
  kayitAc_->setVisible(goster);
  const bool acik = goster && dm.kayitPaneli;
  kayitAc_->setText(dm.kayitPaneli ? QStringLiteral("Kayıt aç ▴") : QStringLiteral("Kayıt aç"));
  kayitAc_->setFixedHeight(dm.kayitPaneli ? 40 : 56);
  kayitRengi(kayitAc_, dm.kayitPaneli ? ogeler::Rol::kayitKoyu : ogeler::Rol::kayitMarka,
             dm.kayitPaneli ? 16 : 20);
  kayitDugmeleri_->setVisible(acik);
  const auto &k = dm.girdi().kasa;
  masaya_->setEnabled(!dm.mesgul);
  rezerve_->setEnabled(!dm.mesgul && k && k->rezerve);
  dis_->setEnabled(!dm.mesgul);
  kayitRengi(masaya_, dm.masaListesi ? ogeler::Rol::kayitKoyu : ogeler::Rol::kayitMarka);
  kayitRengi(rezerve_, ogeler::Rol::kayitIzleme);
  kayitRengi(dis_, ogeler::Rol::kayitUyari);
  const bool liste = acik && dm.masaListesi;
  masaListesi_->setVisible(liste);
  // The list is filled only while it is shown, which spares building table tiles on each redraw of
  // a closed list.
  if (liste) masaListesiCiz();
}

// ------------------------------------------------------------------ table list

void KasaDuzeni::masaListesiCiz() {
  constexpr int kMasaBoyu = 48;  // a table's tile
  auto &dm = form_->durum();
  const auto masa = dm.masa();
  const QString imza = QStringLiteral("%1|%2").arg(masa ? QString::number(*masa) : QString()).arg(dm.mesgul);
  // Chosen table 12 with no save running gives "12|0"; with no table it is "|0". The widget check
  // makes sure the list is built on the first call even if the signature should already match.
  if (imza == masaImzasi_ && static_cast<QScrollArea *>(masaListesi_)->widget()) return;
  masaImzasi_ = imza;
  auto *ic = new QWidget;
  ic->setObjectName(QStringLiteral("masaListesiIci"));
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(8, 8, 8, 8);
  d->setSpacing(6);
  auto *masasiz = new QPushButton(QStringLiteral("Masa seçmeden kaydet"), ic);
  masasiz->setObjectName(QStringLiteral("masasizKaydet"));
  masasiz->setMinimumHeight(44);
  masasiz->setEnabled(!dm.mesgul);
  ogeler::rol(masasiz, ogeler::Rol::kalinCerceve,
              QStringLiteral("QPushButton{border-radius:10px;font-weight:600;}"));
  // The handlers hold a QPointer because the masaSec callback runs code outside this class that
  // may destroy the form. They check it again after that call, before kaydet() reads the state.
  QPointer<SiparisGirisi> form(form_);
  connect(masasiz, &QPushButton::clicked, form_, [form] {
    auto &dm = form->durum();
    // The tiles are disabled while busy, but the state is read again at the click, since a save
    // may have begun after the list was drawn.
    if (dm.mesgul) return;
    // The list is folded and redrawn before the callback and the save, so the person sees the
    // choice taken at once.
    dm.masaListesi = false;
    form->ciz();
    if (dm.girdi().kasa->masaSec) dm.girdi().kasa->masaSec(std::nullopt);
    if (!form) return;
    bilesenler::arkada(form->durum().kaydet(std::nullopt, std::nullopt, true), form);
  });
  d->addWidget(masasiz);
  for (const auto &g : masaGruplari(dm.girdi().masalar)) {
    auto *alan = new QLabel(g.alan, ic);
    ogeler::rol(alan, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;font-weight:bold;"));
    d->addWidget(alan);
    QList<QWidget *> tuslar;
    for (const auto &m : g.l) {
      const auto ozet = siparis_arka::masaOzeti(m);
      const qint64 id = ozet.tusNo;
      const bool dolu = masaDolu(m);
      // With no table chosen masa is empty, and an empty optional equals no number, so no tile is
      // marked.
      const bool secili = masa == id;
      auto *t = new QPushButton;
      t->setObjectName(QStringLiteral("masaTusu"));
      t->setProperty("masaId", QVariant::fromValue<qlonglong>(id));
      t->setEnabled(!dm.mesgul);
      auto *td = new QVBoxLayout(t);
      td->setContentsMargins(4, 2, 4, 2);
      td->setSpacing(0);
      auto *ad = new QLabel(ozet.ad, t);
      ad->setObjectName(QStringLiteral("masaAdi"));
      ad->setAlignment(Qt::AlignCenter);
      // The labels lie on top of the button; without this attribute they could take the press
      // meant for it.
      ad->setAttribute(Qt::WA_TransparentForMouseEvents);
      ogeler::rol(ad, secili ? ogeler::Rol::markaUstu : ogeler::Rol::saydamMetin,
                  QStringLiteral("font-weight:bold;"));
      td->addWidget(ad);
      if (dolu) {
        // A missing or non-numeric total is shown as zero.
        auto *tutar = new QLabel(para::tlKisa(json::gercekMi(m["toplam"]).value_or(0)), t);
        tutar->setObjectName(QStringLiteral("masaTutari"));
        tutar->setAlignment(Qt::AlignCenter);
        tutar->setAttribute(Qt::WA_TransparentForMouseEvents);
        ogeler::rol(tutar, secili ? ogeler::Rol::markaUstu : ogeler::Rol::saydamUyari,
                    QStringLiteral("font-size:11px;"));
        td->addWidget(tutar);
      }
      // Being chosen wins over being occupied, so a chosen occupied table gets the chosen colour;
      // its label roles above follow the same choice.
      ogeler::rol(t,
                  secili ? ogeler::Rol::seciliTus
                  : dolu ? ogeler::Rol::uyariTusu
                         : ogeler::Rol::zeminTusu,
                  QStringLiteral("QPushButton{border-radius:8px;}"));
      connect(t, &QPushButton::clicked, form_, [form, id] {
        auto &dm = form->durum();
        if (dm.mesgul) return;
        dm.masaListesi = false;
        form->ciz();
        if (dm.girdi().kasa->masaSec) dm.girdi().kasa->masaSec(id);
        if (!form) return;
        bilesenler::arkada(form->durum().kaydet(std::nullopt, id), form);
      });
      tuslar << t;
    }
    d->addWidget(new Izgara(tuslar, 76, kMasaBoyu, 6, ic));
  }
  d->addStretch(1);
  auto *alan = static_cast<QScrollArea *>(masaListesi_);
  // Open, the list is at least as tall as "Masa seçmeden kaydet" and the
  // first row of the first area's tables: the cart above gives up its room
  // first, not the tables the person is choosing from.
  const QMargins m = d->contentsMargins();
  // Worked through without a frame: 8 + 44 + 8 is 60, an area name 15 high adds 6 + 15 for 81, and
  // the first tile row adds 6 + 48 for 135. With no tables it stays at 60.
  int boy = m.top() + masasiz->minimumHeight() + m.bottom() + 2 * alan->frameWidth();
  // Starts after the button at index 0, already counted, and leaves out the closing stretch. It
  // stops at the first grid, so later areas do not raise the minimum.
  for (int i = 1; i + 1 < d->count(); ++i) {
    QWidget *w = d->itemAt(i)->widget();
    if (!w) break;
    if (qobject_cast<Izgara *>(w)) {
      boy += d->spacing() + kMasaBoyu;
      break;
    }
    w->ensurePolished();  // the area's name takes its style's font
    boy += d->spacing() + w->sizeHint().height();
  }
  // Capped at the list's maximum of 360, so that the minimum never passes the maximum.
  alan->setMinimumHeight(qMin(boy, alan->maximumHeight()));
  // Deletion is put off to the event loop, so that a tile whose click is still being handled is
  // not destroyed under its own handler.
  if (QWidget *eski = alan->takeWidget()) eski->deleteLater();
  alan->setWidget(ic);
}

// ------------------------------------------------------------------ option dialog

namespace {

// The dimmed window with the dialog's box in its middle; a press outside the
// box or Escape closes it.
class SecenekOrtusu : public QWidget {
 public:
  // The overlay is a child of the whole window, not of the form, so that it covers everything. It
  // watches the window's resizes to keep covering it, and takes the focus so that Escape reaches
  // keyPressEvent().
  SecenekOrtusu(SiparisGirisi *form, QWidget *pencere) : QWidget(pencere), form_(form) {
    setObjectName(QStringLiteral("secenekPenceresi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    kutu_ = bilesenler::kaydirmaAlani(this);
    kutu_->setObjectName(QStringLiteral("secenekKutusu"));
    ogeler::rol(kutu_, ogeler::Rol::yuzey, QStringLiteral("QScrollArea#secenekKutusu{border-radius:16px;}"));
    setGeometry(pencere->rect());
    pencere->installEventFilter(this);
    connect(form, &SiparisGirisi::cizildi, this, [this] { icerikKur(); });
    icerikKur();
    raise();
    show();
    setFocus();
  }
  // Covers the case where the overlay is destroyed without being closed, for instance together
  // with its window.
  ~SecenekOrtusu() override { bitir(); }

 protected:
  void closeEvent(QCloseEvent *e) override {
    bitir();
    QWidget::closeEvent(e);
  }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == parentWidget() && e->type() == QEvent::Resize) {
      setGeometry(parentWidget()->rect());
      yerlestir();
    }
    // The filter only watches; returning false lets the window handle its own event as usual.
    return false;
  }
  void resizeEvent(QResizeEvent *) override { yerlestir(); }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // The shade's alpha is 0.26 of 255, that is 66.3, rounded to 66.
    p.fillRect(rect(), tema::renk(tema::Rol::golge, qRound(0.26 * 255)));
  }
  void mousePressEvent(QMouseEvent *e) override {
    e->accept();
    // While the box is hidden because no line is selected, a press anywhere closes the overlay, so
    // it cannot go on blocking the window.
    if (!kutu_->isVisible() || !kutu_->geometry().contains(e->position().toPoint())) close();
  }
  void keyPressEvent(QKeyEvent *e) override {
    if (e->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QWidget::keyPressEvent(e);
  }

 private:
  // Whichever way the dialog ended, the form's line is no longer selected.
  void bitir() {
    // Runs from closeEvent() and again from the destructor; the flag lets only the first run touch
    // the form.
    if (bitti_) return;
    bitti_ = true;
    if (form_) {
      // Disconnected before the redraw, because cizildi would otherwise lead back into icerikKur()
      // and build content for a dialog that is ending.
      disconnect(form_, nullptr, this, nullptr);
      form_->durum().seciliAnahtar.reset();
      form_->ciz();
    }
  }
  void yerlestir() {
    const QSize ic = kutu_->widget() ? kutu_->widget()->sizeHint() : QSize(0, 0);
    // Keeps 16 units free on each side of a small window. In a window of 1024 by 768, content of
    // 380 by 500 gives a box of 380 by 504 at 322, 132; wide content stops at 460 and long content
    // at 640, where the box scrolls.
    const int w = std::min({460, width() - 32, std::max(ic.width(), 320)});
    const int h = std::min({640, height() - 32, ic.height() + 4});
    kutu_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  }
  // Drawn from the form's line on every change.
  void icerikKur() {
    if (!form_) return;
    auto &dm = form_->durum();
    // Points into the cart list and is valid only during this call; whatever runs later uses the
    // key copied from it below.
    const FormKalemi *kalem = nullptr;
    for (const auto &k : dm.kalemler)
      if (dm.seciliAnahtar == k.anahtar) kalem = &k;
    if (QWidget *eski = kutu_->takeWidget()) {
      // The change that led here may come from a control inside the old content, so that content
      // is hidden now and deleted only once its handler has returned.
      eski->hide();
      eski->deleteLater();
    }
    kutu_->setVisible(kalem != nullptr);
    if (!kalem) return;
    auto *ic = new QWidget;
    auto *d = new QVBoxLayout(ic);
    d->setContentsMargins(16, 14, 16, 14);
    auto *ust = new QHBoxLayout;
    auto *ad = new QLabel(kalem->ad, ic);
    ad->setObjectName(QStringLiteral("secenekBasligi"));
    ad->setWordWrap(true);
    renk::stilVer(ad, QStringLiteral("font-size:20px;font-weight:bold;"));
    ust->addWidget(ad, 1);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), ic);
    tamam->setObjectName(QStringLiteral("secenekTamam"));
    tamam->setMinimumHeight(40);
    ogeler::rol(tamam, ogeler::Rol::birincil,
                QStringLiteral("QPushButton{border-radius:10px;padding:0 18px;font-weight:bold;}"));
    connect(tamam, &QPushButton::clicked, this, &QWidget::close);
    ust->addWidget(tamam);
    d->addLayout(ust);
    const int anahtar = kalem->anahtar;
    QPointer<SiparisGirisi> form(form_);
    d->addWidget(new SecenekIcerigi(
        *kalem, dm.urun(kalem->urunId),
        [form, anahtar](std::optional<int> adet, std::optional<QStringList> ekstra,
                        std::optional<Json> secim) {
          if (form) form->durum().degistir(anahtar, adet, ekstra, secim);
        },
        ic));
    d->addStretch(1);
    kutu_->setWidget(ic);
    // Placed again after each rebuild, since the box size follows the size hint of the new
    // content.
    yerlestir();
  }

  QPointer<SiparisGirisi> form_;
  QScrollArea *kutu_ = nullptr;
  bool bitti_ = false;
};

}  // namespace

// Opens the dialog for the line selected in the form's state. The overlay is not kept by the
// caller: the window owns it as its parent, and it deletes itself on close. The visibility check
// matters because a closed overlay may still be among the window's children, waiting for its
// deletion, and must not stop a new one from opening.
void secenekPenceresi(SiparisGirisi *form) {
  QWidget *pencere = form->window();
  // One dialog at a time; an open one follows the selection by itself.
  if (auto *acik =
          pencere->findChild<QWidget *>(QStringLiteral("secenekPenceresi"), Qt::FindDirectChildrenOnly);
      acik && acik->isVisible())
    return;
  new SecenekOrtusu(form, pencere);
}

}  // namespace siparis_girisi::detail

/*
 * Shows the kitchen stock of one business as a table with an add row, a filter for items running
 * low and a row per item that opens into an edit band. Reads and writes fill the items, movements,
 * products or error text held by MutfakStok, and ciz() then redraws the view from them. Rows are
 * reused by item id and reach back to the view through the callbacks in SatirEylemleri. A write
 * goes through yap(), whose answer replaces the item list and is followed by a movement read.
 * Coroutines hold the view in a QPointer and check it after a wait before using it, because it may
 * have closed.
 */
#include "sayfalar/stok/mutfak_stok.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kayit_listesi.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/stok.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"

namespace {

// One minute between the periodic re-reads of items and movements.
constexpr int kMutfakYenilemeMs = 60000;
// The most movements listed under one item; both forms of sonHareketler() stop at it.
constexpr int kMutfakSatirHareketi = 8;

// Pairs of key and label for the movement combo. The key becomes the combo's data and is sent as
// the movement kind, so it must stay as the requests expect it. "giris" comes first and is
// therefore the kind a new row starts with.
const QList<QPair<QString, QString>> &mutfakHareketTurleri() {
  static const QList<QPair<QString, QString>> t = {{QStringLiteral("giris"), QStringLiteral("+ Giriş")},
                                                   {QStringLiteral("fire"), QStringLiteral("− Fire")},
                                                   {QStringLiteral("sayim"), QStringLiteral("= Sayım")}};
  return t;
}

qint64 mutfakKimlik(const Json &kayit) { return json::tamSayi(json::uye(kayit, "id")); }

QString mutfakMetinAlani(const Json &kayit, std::string_view ad) {
  return deger::metinHali(json::uye(kayit, ad));
}

// Asked first where a missing number must read as unknown rather than as zero, as with kacGun and
// birimFiyat.
bool mutfakSayiMi(const Json &kayit, std::string_view ad) { return json::uye(kayit, ad).is_number(); }

// With the Ignored width policy the length of the text has no say in the layout, so the columns
// follow their stretch factors and stay lined up from row to row.
QLabel *mutfakHucre(QWidget *ust, Qt::Alignment hiza = Qt::AlignLeft) {
  auto *l = new QLabel(ust);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(hiza | Qt::AlignVCenter);
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
  return l;
}

// Skips equal text, so a periodic redraw leaves labels alone whose value stayed the same.
void mutfakMetinVer(QLabel *l, const QString &m) {
  if (l->text() != m) l->setText(m);
}

// Compares the role alone: a call with the same role and another olcu changes nothing. This works
// because a label is given one fixed olcu here, and its first call brings a role other than the
// one it was made with if the olcu differs too.
void mutfakRolVer(QWidget *w, ogeler::Rol r, const QString &olcu) {
  if (ogeler::rolu(w) != tema::rolAdi(r)) ogeler::rol(w, r, olcu);
}

QLineEdit *mutfakKucukAlan(const QString &ipucu, int genislik, QWidget *ust) {
  auto *a = new QLineEdit(ust);
  stok_ortak::girdi(a, ipucu);
  if (genislik > 0) a->setFixedWidth(genislik);
  return a;
}

// The unit is both the text and the data of an entry, so currentData() gives the value to save.
QComboBox *mutfakBirimKutusu(QWidget *ust) {
  auto *c = new QComboBox(ust);
  for (const QString &b : mutfak_stok::birimler()) c->addItem(b, b);
  return c;
}

// Plain text format keeps product names and movement notes from being read as rich text.
QLabel *mutfakYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, r, olcu);
  return l;
}

// No value becomes JSON null, which stays distinct from a typed 0 in the request.
Json mutfakSayiYaDaBos(const std::optional<double> &s) { return s ? Json(*s) : Json(nullptr); }

}  // namespace

namespace mutfak_stok {

// The order here is the order of the unit combos, and bandKur() uses an index into this list as
// the combo's index. The first entry is what a new combo shows.
const QStringList &birimler() {
  static const QStringList l = {QStringLiteral("adet"), QStringLiteral("kg"),      QStringLiteral("gr"),
                                QStringLiteral("lt"),   QStringLiteral("ml"),      QStringLiteral("paket"),
                                QStringLiteral("kasa"), QStringLiteral("porsiyon")};
  return l;
}

// An item runs low when its azaldi flag is set or when it lasts fewer than 3 days: 2.9 counts, 3
// does not. Without a number in kacGun the flag alone decides. The "Azalan" filter and its count
// share this test.
bool azaliyor(const Json &kalem) {
  if (json::dogruMu(kalem, "azaldi")) return true;
  return mutfakSayiMi(kalem, "kacGun") && stok_ortak::sN(json::uye(kalem, "kacGun")) < 3;
}

// Picks the role of the days column. The flag or fewer than 2 days gives hata, 2 up to just under
// 5 gives uyari, and 5 or more gives basari, as does an unflagged item with no number. These
// limits differ from the one in azaliyor(): an item with 4 days left shows uyari but is not in the
// "Azalan" filter.
ogeler::Rol gunRolu(const Json &kalem) {
  const bool var = mutfakSayiMi(kalem, "kacGun");
  const double g = var ? stok_ortak::sN(json::uye(kalem, "kacGun")) : 0;
  if (json::dogruMu(kalem, "azaldi") || (var && g < 2)) return ogeler::Rol::hata;
  if (!var) return ogeler::Rol::basari;
  if (g < 5) return ogeler::Rol::uyari;
  return ogeler::Rol::basari;
}

QString gunMetni(const Json &kalem) {
  if (!mutfakSayiMi(kalem, "kacGun")) return QStringLiteral("-");
  return stok_ortak::trSayi(stok_ortak::sN(json::uye(kalem, "kacGun"))) + QStringLiteral(" gün");
}

// A kind not listed here is shown by its raw key, so its movement still gets a readable line.
// "satis" has a label although the row's combo does not offer it.
QString turEtiketi(const QString &tur) {
  if (tur == QLatin1String("giris")) return QStringLiteral("Giriş");
  if (tur == QLatin1String("satis")) return QStringLiteral("Satış");
  if (tur == QLatin1String("fire")) return QStringLiteral("Fire");
  if (tur == QLatin1String("sayim")) return QStringLiteral("Sayım");
  return tur;
}

// Joins time, kind, amount and unit, then adds kaynak and notu if they hold text. A plus sign is
// put only before amounts above zero; others appear as trSayi() writes them.
QString hareketSatiri(const Json &h, const QString &birim) {
  const double miktar = stok_ortak::sN(json::uye(h, "miktar"));
  QString s = stok_ortak::kisaZaman(stok_ortak::sN(json::uye(h, "zaman"))) + QStringLiteral(" · ") +
              turEtiketi(mutfakMetinAlani(h, "tur")) + QLatin1Char(' ') +
              (miktar > 0 ? QStringLiteral("+") : QString()) + stok_ortak::trSayi(miktar) + QLatin1Char(' ') +
              birim;
  const QString kaynak = mutfakMetinAlani(h, "kaynak");
  if (!kaynak.isEmpty()) s += QStringLiteral(" · ") + kaynak;
  const QString notu = mutfakMetinAlani(h, "notu");
  if (!notu.isEmpty()) s += QStringLiteral(" · ") + notu;
  return s;
}

// Groups the newest movements by item in a single pass. If one item has ten movements with ids 1
// to 10, its list holds 10 down to 3. Records without a numeric stok are skipped, and an item with
// no movements gets no key.
QHash<qint64, QList<Json>> sonHareketler(const Json &hareketler) {
  QHash<qint64, QList<Json>> h;
  const Json &l = json::liste(hareketler);
  // The list is kept ordered by id: from its end, newest first.
  for (auto it = l.rbegin(); it != l.rend(); ++it) {
    const Json &s = json::uye(*it, "stok");
    if (!s.is_number()) continue;
    // Creates the item's list on first sight. The reference is used at once, since a later
    // insertion into the hash may invalidate it.
    QList<Json> &k = h[json::tamSayi(s)];
    if (k.size() < kMutfakSatirHareketi) k << *it;
  }
  return h;
}

// The same result for one item. It stops as soon as enough movements are found, which suits ciz(),
// where at most one row is open.
QList<Json> sonHareketler(const Json &hareketler, qint64 id) {
  QList<Json> k;
  const Json &l = json::liste(hareketler);
  for (auto it = l.rbegin(); it != l.rend() && k.size() < kMutfakSatirHareketi; ++it) {
    const Json &s = json::uye(*it, "stok");
    if (s.is_number() && json::tamSayi(s) == id) k << *it;
  }
  return k;
}

// ---------------------------------------------------------------- KalemSatiri

KalemSatiri::KalemSatiri(QString kod, SatirEylemleri eylemler, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), eylemler_(std::move(eylemler)) {
  // Only the fixed line of the row is built here. The band comes from bandKur() at the first
  // opening, so a row that is never opened does not carry its widgets.
  setObjectName(QStringLiteral("kalemSatiri"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  auto *ust_ = new QFrame(this);
  ogeler::rol(ust_, ogeler::Rol::yuzey, QStringLiteral("QFrame{border-radius:0;}"));
  auto *h = new QHBoxLayout(ust_);
  h->setContentsMargins(8, 4, 8, 4);
  auto *adKutusu = new QWidget(ust_);
  adKutusu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The group under the name: side by side they did not fit a narrow row.
  auto *ah = new QVBoxLayout(adKutusu);
  ah->setContentsMargins(0, 0, 0, 0);
  ah->setSpacing(0);
  ad_ = new QPushButton(adKutusu);
  ad_->setObjectName(QStringLiteral("kalemAdi"));
  ad_->setCursor(Qt::PointingHandCursor);
  ogeler::rol(ad_, ogeler::Rol::duz,
              QStringLiteral("QPushButton{font-size:13px;font-weight:600;padding:0;"
                             "text-align:left;}"));
  // Reads id_ at the click, because ayarla() sets it after construction and again with each new
  // record.
  connect(ad_, &QPushButton::clicked, this, [this] {
    if (eylemler_.acKapa) eylemler_.acKapa(id_);
  });
  ah->addWidget(ad_);
  grup_ = mutfakHucre(adKutusu);
  mutfakRolVer(grup_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  grup_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  ah->addWidget(grup_);
  ah->addStretch();
  // The stretch factors 3, 2, 2, 2, 2, 2 and 5 repeat those of the table heading in MutfakStok.
  // Both must change together, or the columns no longer match their titles.
  h->addWidget(adKutusu, 3);
  miktar_ = mutfakHucre(ust_);
  h->addWidget(miktar_, 2);
  gunluk_ = mutfakHucre(ust_);
  h->addWidget(gunluk_, 2);
  gun_ = mutfakHucre(ust_);
  h->addWidget(gun_, 2);
  kritik_ = mutfakHucre(ust_);
  h->addWidget(kritik_, 2);
  fiyat_ = mutfakHucre(ust_);
  h->addWidget(fiyat_, 2);
  auto *islem = new QWidget(ust_);
  islem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto *ih = new QHBoxLayout(islem);
  ih->setContentsMargins(0, 0, 0, 0);
  ih->setSpacing(4);
  ih->addStretch();
  tur_ = new QComboBox(islem);
  tur_->setObjectName(QStringLiteral("hareketTuru"));
  for (const auto &[k, e] : mutfakHareketTurleri()) tur_->addItem(e, k);
  ih->addWidget(tur_);
  // The hint is empty for now; ayarla() fills in the item's unit.
  hMiktar_ = mutfakKucukAlan(QString(), 64, islem);
  hMiktar_->setObjectName(QStringLiteral("hareketMiktari"));
  connect(hMiktar_, &QLineEdit::returnPressed, this, &KalemSatiri::hareketKaydet);
  ih->addWidget(hMiktar_);
  hTutar_ = mutfakKucukAlan(QStringLiteral("TL (isteğe bağlı)"), 110, islem);
  hTutar_->setObjectName(QStringLiteral("hareketTutari"));
  hTutar_->setToolTip(QStringLiteral("Ödenen tutar: Muhasebe açıksa gider olarak yazılır"));
  ih->addWidget(hTutar_);
  // A paid amount belongs to a purchase alone. The combo was filled before this connection was
  // made, so ayarla() has to set the first state of the field.
  connect(tur_, &QComboBox::currentIndexChanged, this,
          [this] { hTutar_->setVisible(tur_->currentData().toString() == QLatin1String("giris")); });
  hKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { hareketKaydet(); }, true, std::nullopt, islem);
  ih->addWidget(hKaydet_);
  h->addWidget(islem, 5);
  y->addWidget(ust_);
}

QString KalemSatiri::birim() const { return mutfakMetinAlani(kalem_, "birim"); }

// Brings the row up to date with its record; ciz() calls it for each shown row on each redraw. The
// products are kept as a pointer, so the list must stay valid while the row can draw; ciz() passes
// the address of its own member.
void KalemSatiri::ayarla(const Json &kalem, bool acik, const QList<Json> *urunler,
                         const QList<Json> &hareketler) {
  urunler_ = urunler;
  hareketler_ = hareketler;
  // A closed row given the record it shows already has nothing to change: a
  // periodic re-read touches only the rows whose item changed.
  if (!acik && !acik_ && bicimli_ && kalem == kalem_) return;
  // Tells a filled row from a new one, which has to be drawn even if its record happened to equal
  // the initial kalem_.
  bicimli_ = true;
  kalem_ = kalem;
  id_ = mutfakKimlik(kalem);
  // birim() reads kalem_, so the record has to be stored before this.
  const QString b = birim();
  const QString grup = mutfakMetinAlani(kalem, "kategori");
  const QString adMetni = mutfakMetinAlani(kalem, "ad");
  if (ad_->text() != adMetni) ad_->setText(adMetni);
  mutfakMetinVer(grup_, grup.isEmpty() ? QString() : QStringLiteral("  ") + grup);
  grup_->setVisible(!grup.isEmpty());
  // The amount is marked by the flag alone; a low number of days shows in gun_ only.
  const bool azaldi = json::dogruMu(kalem, "azaldi");
  mutfakMetinVer(miktar_,
                 stok_ortak::trSayi(stok_ortak::sN(json::uye(kalem, "miktar"))) + QLatin1Char(' ') + b);
  mutfakRolVer(miktar_, azaldi ? ogeler::Rol::hata : ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
  // A daily use of zero or less shows as a dash, and the critical level below is treated alike.
  const double gunluk = stok_ortak::sN(json::uye(kalem, "gunluk"));
  mutfakMetinVer(gunluk_,
                 gunluk > 0 ? stok_ortak::trSayi(gunluk) + QLatin1Char(' ') + b : QStringLiteral("-"));
  mutfakMetinVer(gun_, gunMetni(kalem));
  mutfakRolVer(gun_, gunRolu(kalem), QStringLiteral("font-size:13px;font-weight:600;"));
  const double kritik = stok_ortak::sN(json::uye(kalem, "kritik"));
  mutfakMetinVer(kritik_,
                 kritik > 0 ? stok_ortak::trSayi(kritik) + QLatin1Char(' ') + b : QStringLiteral("-"));
  // Here the type decides, not the size: a price of 0 is shown as a price, and a dash means that
  // none is known.
  if (mutfakSayiMi(kalem, "birimFiyat")) {
    mutfakMetinVer(fiyat_, stok_ortak::trSayi(stok_ortak::sN(json::uye(kalem, "birimFiyat"))) +
                               QStringLiteral(" TL/") + b);
    mutfakRolVer(fiyat_, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
  } else {
    mutfakMetinVer(fiyat_, QStringLiteral("—"));
    mutfakRolVer(fiyat_, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
  }
  if (hMiktar_->placeholderText() != b) hMiktar_->setPlaceholderText(b);
  hTutar_->setVisible(tur_->currentData().toString() == QLatin1String("giris"));
  acik_ = acik;
  // The band is made once and afterwards only hidden or shown, so closing a row does not discard
  // what was typed in it.
  if (acik && !bant_) bandKur();
  if (bant_) {
    bant_->setVisible(acik);
    if (acik) bandCiz();
  }
}

// Runs once per row, called by ayarla() after kalem_ is set. The edit and price fields are filled
// here and not in bandCiz(), so a periodic redraw does not overwrite half-typed text. The recipe
// and movement layouts stay empty until bandCiz() fills them.
void KalemSatiri::bandKur() {
  bant_ = new QFrame(this);
  bant_->setObjectName(QStringLiteral("kalemBandi"));
  ogeler::rol(bant_, ogeler::Rol::zemin, QStringLiteral("QFrame#kalemBandi{border-radius:0;}"));
  auto *y = new QVBoxLayout(bant_);
  y->setContentsMargins(12, 8, 12, 10);
  y->setSpacing(6);
  const QString b = birim();

  auto *d = new QHBoxLayout;
  d->setSpacing(6);
  d->addWidget(
      mutfakYazi(QStringLiteral("Düzenle:"), ogeler::Rol::koyu, QStringLiteral("font-size:12px;"), bant_));
  eAd_ = mutfakKucukAlan(QStringLiteral("Ad"), 180, bant_);
  eAd_->setText(mutfakMetinAlani(kalem_, "ad"));
  d->addWidget(eAd_);
  eBirim_ = mutfakBirimKutusu(bant_);
  // A unit outside birimler() gives -1, and the combo then falls back to its first entry, so that
  // it has a selection.
  const int bi = birimler().indexOf(b);
  eBirim_->setCurrentIndex(bi < 0 ? 0 : bi);
  d->addWidget(eBirim_);
  d->addWidget(
      mutfakYazi(QStringLiteral("Kritik"), ogeler::Rol::koyu, QStringLiteral("font-size:12px;"), bant_));
  eKritik_ = mutfakKucukAlan(QStringLiteral("0"), 70, bant_);
  // Fifteen significant digits instead of the default six, which would turn 1234.5678 into
  // 1234.57.
  eKritik_->setText(QString::number(stok_ortak::sN(json::uye(kalem_, "kritik")), 'g', 15));
  d->addWidget(eKritik_);
  eGrup_ = mutfakKucukAlan(QStringLiteral("Grup"), 130, bant_);
  eGrup_->setText(mutfakMetinAlani(kalem_, "kategori"));
  d->addWidget(eGrup_);
  eKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { duzenle(); }, false, std::nullopt, bant_);
  eKaydet_->setObjectName(QStringLiteral("duzenleKaydet"));
  d->addWidget(eKaydet_);
  eSil_ = stok_ortak::kucukDugme(
      QStringLiteral("Sil"),
      [this] {
        // Passes the whole record as it is at the click, because the question before deletion
        // needs the item's name as well as its id.
        if (eylemler_.sil) eylemler_.sil(kalem_);
      },
      true, ogeler::Rol::tehlike, bant_);
  eSil_->setObjectName(QStringLiteral("kalemSil"));
  d->addWidget(eSil_);
  d->addStretch();
  y->addLayout(d);

  auto *f = new QHBoxLayout;
  f->setSpacing(6);
  f->addWidget(mutfakYazi(QStringLiteral("Birim alış fiyatı:"), ogeler::Rol::koyu,
                          QStringLiteral("font-size:12px;"), bant_));
  bf_ = mutfakKucukAlan(QStringLiteral("TL"), 80, bant_);
  // With no known price the field stays empty rather than showing 0, matching the null that
  // birimFiyatKaydet() sends for no number.
  if (mutfakSayiMi(kalem_, "birimFiyat"))
    bf_->setText(QString::number(stok_ortak::sN(json::uye(kalem_, "birimFiyat")), 'g', 15));
  f->addWidget(bf_);
  bfBirim_ = mutfakYazi(QString(), ogeler::Rol::koyu, QStringLiteral("font-size:12px;"), bant_);
  f->addWidget(bfBirim_);
  bfKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { birimFiyatKaydet(); }, false, std::nullopt, bant_);
  bfKaydet_->setObjectName(QStringLiteral("birimFiyatKaydet"));
  f->addWidget(bfKaydet_);
  auto *not_ =
      mutfakYazi(QStringLiteral("Alım girerken tutar yazınca kendiliğinden güncellenir; ürün maliyeti "
                                "reçeteden hesaplanır."),
                 ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), bant_);
  not_->setWordWrap(true);
  f->addWidget(not_, 1);
  y->addLayout(f);

  auto *r = new QHBoxLayout;
  r->setSpacing(0);
  r->addWidget(mutfakYazi(QStringLiteral("Reçete"), ogeler::Rol::metin,
                          QStringLiteral("font-size:13px;font-weight:700;"), bant_));
  r->addWidget(mutfakYazi(QStringLiteral(" — bu ürünler satılınca stoktan düşer:"), ogeler::Rol::ikincil,
                          QStringLiteral("font-size:13px;"), bant_));
  r->addStretch();
  y->addLayout(r);
  receteler_ = new QVBoxLayout;
  receteler_->setSpacing(2);
  y->addLayout(receteler_);

  auto *re = new QHBoxLayout;
  re->setSpacing(6);
  rUrun_ = new QComboBox(bant_);
  rUrun_->setObjectName(QStringLiteral("receteUrunu"));
  // Visible while the index is -1, which stands for no product chosen in bandCiz() and
  // receteEkle().
  rUrun_->setPlaceholderText(QStringLiteral("Ürün seçin"));
  rUrun_->setMinimumWidth(220);
  re->addWidget(rUrun_);
  rMiktar_ = mutfakKucukAlan(QString(), 90, bant_);
  connect(rMiktar_, &QLineEdit::returnPressed, this, &KalemSatiri::receteEkle);
  re->addWidget(rMiktar_);
  rEkle_ = stok_ortak::kucukDugme(
      QStringLiteral("Ekle"), [this] { receteEkle(); }, false, std::nullopt, bant_);
  rEkle_->setObjectName(QStringLiteral("receteEkle"));
  re->addWidget(rEkle_);
  re->addStretch();
  y->addLayout(re);

  hareketBasi_ = mutfakYazi(QStringLiteral("Son hareketler"), ogeler::Rol::metin,
                            QStringLiteral("font-size:13px;font-weight:700;"), bant_);
  y->addWidget(hareketBasi_);
  hareketlerDuzeni_ = new QVBoxLayout;
  hareketlerDuzeni_->setSpacing(1);
  y->addLayout(hareketlerDuzeni_);
  // The cast holds because the constructor gave the row a QVBoxLayout; the band goes below the
  // fixed line.
  static_cast<QVBoxLayout *>(layout())->addWidget(bant_);
}

// Redraws what depends on the latest data: the unit texts, the product combo, the recipe lines and
// the movement lines. It needs the widgets of bandKur(), so ayarla() calls it only for an open row
// whose band exists.
void KalemSatiri::bandCiz() {
  const QString b = birim();
  mutfakMetinVer(bfBirim_, QStringLiteral("TL / ") + b);
  rMiktar_->setPlaceholderText(QStringLiteral("kaç ") + b);
  const int urunSayisi = urunler_ ? int(urunler_->size()) : 0;
  // The product list is filled once, when the catalogue arrives, so a changed count is enough to
  // show that the combo is out of date. Skipping the refill otherwise leaves the user's choice
  // alone during periodic redraws.
  if (urunSayisi != urunSurumu_) {
    urunSurumu_ = urunSayisi;
    const QVariant secili = rUrun_->currentData();
    rUrun_->clear();
    for (int i = 0; i < urunSayisi; ++i) {
      const Json &u = (*urunler_)[i];
      const QString kat = mutfakMetinAlani(u, "kategori");
      rUrun_->addItem((kat.isEmpty() ? QString() : kat + QStringLiteral(" · ")) + mutfakMetinAlani(u, "ad"),
                      QVariant::fromValue(json::tamSayi(json::uye(u, "id"))));
    }
    // Finds the earlier choice by product id instead of position, and ends with no choice if there
    // was none or the product is gone.
    rUrun_->setCurrentIndex(secili.isValid() ? rUrun_->findData(secili) : -1);
  }
  // The lines are built anew on each draw, so the old ones must go first or they would appear
  // twice.
  bilesenler::duzeniBosalt(receteler_);
  for (const Json &rs : json::liste(json::uye(kalem_, "receteler"))) {
    auto *w = new QWidget(bant_);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // Reads as the use per product sold: an amount of 2 in "adet" for a product named Pizza gives
    // "1 Pizza = 2 adet".
    auto *l = mutfakYazi(QStringLiteral("1 ") + mutfakMetinAlani(rs, "urun") + QStringLiteral(" = ") +
                             stok_ortak::trSayi(stok_ortak::sN(json::uye(rs, "miktar"))) + QLatin1Char(' ') +
                             b + QLatin1Char(' '),
                         ogeler::Rol::metin, QStringLiteral("font-size:13px;"), w);
    l->setObjectName(QStringLiteral("receteSatiri"));
    h->addWidget(l);
    // A copy, since the handler below outlives this loop and the next ayarla() replaces the record
    // that rs belongs to.
    const Json urun = json::uye(rs, "urunId");
    auto *kaldir = stok_ortak::baglanti(
        QStringLiteral("kaldır"),
        [this, urun, w] {
          if (!eylemler_.yap) return;
          const QString kod = kod_;
          const Json stok = json::uye(kalem_, "id");
          // The button is found by name through its line, because kaldir has no value yet while
          // this handler is being made. Removal is sent as a recipe amount of 0, which
          // receteEkle() therefore does not accept.
          eylemler_.yap(w->findChild<QPushButton *>(QStringLiteral("receteKaldir")),
                        [kod, stok, urun] { return stok_verisi::recete(kod, stok, urun, 0); }, {});
        },
        12, ogeler::Rol::hata, w);
    kaldir->setObjectName(QStringLiteral("receteKaldir"));
    h->addWidget(kaldir);
    h->addStretch();
    receteler_->addWidget(w);
  }
  bilesenler::duzeniBosalt(hareketlerDuzeni_);
  // The title disappears together with the list; hareketSatirlari() uses this to tell that there
  // is nothing to report.
  hareketBasi_->setVisible(!hareketler_.isEmpty());
  for (const Json &hr : hareketler_) {
    auto *l =
        mutfakYazi(hareketSatiri(hr, b), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), bant_);
    l->setObjectName(QStringLiteral("hareketSatiri"));
    hareketlerDuzeni_->addWidget(l);
  }
}

// Collects the buttons from the layout, so they come in the order of the recipe lines. The list is
// empty as long as the band has never been opened.
QList<QPushButton *> KalemSatiri::kaldirDugmeleri() const {
  QList<QPushButton *> l;
  if (!receteler_) return l;
  for (int i = 0; i < receteler_->count(); ++i)
    if (QWidget *w = receteler_->itemAt(i)->widget())
      if (auto *d = w->findChild<QPushButton *>(QStringLiteral("receteKaldir"))) l << d;
  return l;
}

// The texts of the recipe lines in the order shown, and empty before the first opening.
QStringList KalemSatiri::receteSatirlari() const {
  QStringList l;
  if (!receteler_) return l;
  for (int i = 0; i < receteler_->count(); ++i)
    if (QWidget *w = receteler_->itemAt(i)->widget())
      if (auto *e = w->findChild<QLabel *>(QStringLiteral("receteSatiri"))) l << e->text();
  return l;
}

// isVisibleTo() asks whether the title itself is hidden within the band, so the answer does not
// depend on the window being on screen.
QStringList KalemSatiri::hareketSatirlari() const {
  QStringList l;
  if (!hareketlerDuzeni_ || !hareketBasi_->isVisibleTo(bant_)) return l;
  for (int i = 0; i < hareketlerDuzeni_->count(); ++i)
    if (auto *e = qobject_cast<QLabel *>(hareketlerDuzeni_->itemAt(i)->widget())) l << e->text();
  return l;
}

// Sends the movement typed in the row. A purchase goes through alim() with its optional paid
// amount, null if there is none; the other kinds go through hareket() with their key. Nothing
// happens without an amount, but 0 is let through, as a count that finds nothing left needs it.
void KalemSatiri::hareketKaydet() {
  const auto miktar = stok_ortak::sayiOku(hMiktar_->text());
  if (!miktar || !eylemler_.yap) return;
  // The values are copied so that the request depends neither on the row's lifetime nor on a
  // record that a redraw may replace.
  const QString kod = kod_;
  const Json stok = json::uye(kalem_, "id");
  const QString tur = tur_->currentData().toString();
  const double m = *miktar;
  std::function<QCoro::Task<Json>()> is;
  if (tur == QLatin1String("giris")) {
    const Json tutar = mutfakSayiYaDaBos(stok_ortak::sayiOku(hTutar_->text()));
    is = [kod, stok, m, tutar] { return stok_verisi::alim(kod, stok, m, tutar); };
  } else {
    is = [kod, stok, tur, m] { return stok_verisi::hareket(kod, stok, tur, m); };
  }
  // The answer can arrive after the row was removed. The fields are cleared only on success, so a
  // failed entry stays there to be sent again.
  QPointer<KalemSatiri> ben(this);
  eylemler_.yap(hKaydet_, std::move(is), [ben] {
    if (!ben) return;
    ben->hMiktar_->clear();
    ben->hTutar_->clear();
  });
}

// Saves all edit fields together under the item's id. A critical level without a number is sent as
// 0 and an empty group as null. The starting amount is null, because an edit does not set one;
// amounts change through movements.
void KalemSatiri::duzenle() {
  if (!eAd_ || !eylemler_.yap) return;
  const QString kod = kod_;
  const Json id = json::uye(kalem_, "id");
  const QString ad = eAd_->text();
  const QString birim = eBirim_->currentData().toString();
  const double kritik = stok_ortak::sayiOku(eKritik_->text()).value_or(0);
  const QString grup = eGrup_->text().trimmed();
  const Json kategori = grup.isEmpty() ? Json(nullptr) : Json(json::ss(grup));
  eylemler_.yap(eKaydet_,
                [kod, id, ad, birim, kritik, kategori] {
                  return stok_verisi::kalemKaydet(kod, id, ad, birim, kritik, kategori, nullptr);
                },
                {});
}

// Sends null when the field yields no number, which is different from a price of 0.
void KalemSatiri::birimFiyatKaydet() {
  if (!bf_ || !eylemler_.yap) return;
  const QString kod = kod_;
  const Json stok = json::uye(kalem_, "id");
  const Json fiyat = mutfakSayiYaDaBos(stok_ortak::sayiOku(bf_->text()));
  eylemler_.yap(bfKaydet_, [kod, stok, fiyat] { return stok_verisi::birimFiyati(kod, stok, fiyat); }, {});
}

// Needs a chosen product and an amount above 0, since 0 is the request that removes a product from
// the recipe. The combo returns to no choice after success, ready for the next product.
void KalemSatiri::receteEkle() {
  if (!rUrun_ || !eylemler_.yap) return;
  const auto miktar = stok_ortak::sayiOku(rMiktar_->text());
  if (rUrun_->currentIndex() < 0 || !miktar || *miktar <= 0) return;
  const QString kod = kod_;
  const Json stok = json::uye(kalem_, "id");
  const Json urun = rUrun_->currentData().toLongLong();
  const double m = *miktar;
  QPointer<KalemSatiri> ben(this);
  eylemler_.yap(
      rEkle_, [kod, stok, urun, m] { return stok_verisi::recete(kod, stok, urun, m); },
      [ben] {
        if (!ben) return;
        ben->rMiktar_->clear();
        ben->rUrun_->setCurrentIndex(-1);
      });
}

}  // namespace mutfak_stok

// ---------------------------------------------------------------- MutfakStok

MutfakStok::MutfakStok(QString kod, std::optional<QString> profil, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), profil_(std::move(profil)) {
  setObjectName(QStringLiteral("mutfakStok"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);

  auto *ekleSatiri = new QWidget(this);
  auto *eh = new QHBoxLayout(ekleSatiri);
  eh->setContentsMargins(0, 0, 0, 0);
  eh->setSpacing(8);
  ad_ = new QLineEdit(ekleSatiri);
  ad_->setObjectName(QStringLiteral("kalemAdi"));
  stok_ortak::girdi(ad_, QStringLiteral("Kalem (ör. ") +
                             stok_ortak::ornek(profil_, QStringLiteral("stokKalemi")) + QLatin1Char(')'));
  ad_->setMaxLength(60);
  connect(ad_, &QLineEdit::returnPressed, this, &MutfakStok::ekle);
  eh->addWidget(ad_, 3);
  miktar_ = new QLineEdit(ekleSatiri);
  stok_ortak::girdi(miktar_, QStringLiteral("Şu anki miktar"));
  eh->addWidget(miktar_, 1);
  birim_ = mutfakBirimKutusu(ekleSatiri);
  birim_->setObjectName(QStringLiteral("kalemBirimi"));
  eh->addWidget(birim_);
  kritik_ = new QLineEdit(ekleSatiri);
  stok_ortak::girdi(kritik_, QStringLiteral("Kritik seviye"));
  eh->addWidget(kritik_, 1);
  grup_ = new QLineEdit(ekleSatiri);
  stok_ortak::girdi(grup_, QStringLiteral("Grup (ör. ") +
                               stok_ortak::ornek(profil_, QStringLiteral("stokGrubu")) + QLatin1Char(')'));
  grup_->setMaxLength(40);
  eh->addWidget(grup_, 2);
  ekle_ = stok_ortak::kucukDugme(
      QStringLiteral("Ekle"), [this] { ekle(); }, true, std::nullopt, ekleSatiri);
  ekle_->setObjectName(QStringLiteral("kalemEkle"));
  eh->addWidget(ekle_);
  // A button group is exclusive by default, so one of the two filters is checked at a time.
  auto *segman = new QButtonGroup(this);
  hepsi_ = new QPushButton(ekleSatiri);
  azalan_ = new QPushButton(ekleSatiri);
  for (QPushButton *b : {hepsi_, azalan_}) {
    b->setCheckable(true);
    segman->addButton(b);
    eh->addWidget(b);
  }
  hepsi_->setChecked(true);
  connect(hepsi_, &QPushButton::clicked, this, [this] { azalanSec(false); });
  connect(azalan_, &QPushButton::clicked, this, [this] { azalanSec(true); });
  y->addWidget(new stok_ortak::SKart(ekleSatiri, QMargins(12, 12, 12, 12), std::nullopt, std::nullopt, this));

  hataEtiketi_ = mutfakYazi(QString(), ogeler::Rol::hata, QStringLiteral("font-size:13px;"), this);
  hataEtiketi_->setObjectName(QStringLiteral("stokHata"));
  hataEtiketi_->setWordWrap(true);
  hataEtiketi_->hide();
  y->addWidget(hataEtiketi_);

  yukleniyor_ = mutfakYazi(QStringLiteral("Yükleniyor…"), ogeler::Rol::ikincil,
                           QStringLiteral("font-size:13px;"), this);
  y->addWidget(yukleniyor_);

  icerik_ = new QWidget(this);
  auto *iy = new QVBoxLayout(icerik_);
  iy->setContentsMargins(0, 0, 0, 0);
  iy->setSpacing(10);
  tablo_ = new QFrame(icerik_);
  tablo_->setObjectName(QStringLiteral("stokTablosu"));
  stok_ortak::kutu(static_cast<QFrame *>(tablo_));
  auto *ty = new QVBoxLayout(tablo_);
  ty->setContentsMargins(0, 0, 0, 0);
  ty->setSpacing(0);
  ty->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Kalem"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Miktar"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Günlük tüketim"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Kaç gün yeter"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Kritik"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Birim fiyat"), 2, Qt::AlignLeft},
                                       {QStringLiteral("İşlem"), 5, Qt::AlignRight}},
                                      tablo_));
  // Holds item rows and nothing else, because ciz() uses a row's position among the shown items as
  // its index in this layout. The heading therefore sits in the outer layout.
  satirDuzeni_ = new QVBoxLayout;
  satirDuzeni_->setSpacing(0);
  ty->addLayout(satirDuzeni_);
  iy->addWidget(tablo_);
  bos_ = mutfakYazi(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), icerik_);
  bos_->setObjectName(QStringLiteral("stokBos"));
  bos_->setWordWrap(true);
  bosKart_ = new stok_ortak::SKart(bos_, QMargins(16, 16, 16, 16), std::nullopt, std::nullopt, icerik_);
  iy->addWidget(bosKart_);
  auto *not_ = mutfakYazi(
      QStringLiteral("Kaç gün yeter: son 14 günün satış + fire ortalamasına göre. Hareket geçmişi bu "
                     "bilgisayarda 7 gün saklanır. Satışlar reçeteden kendiliğinden düşer (paket "
                     "siparişi ve kapanan masa hesabı)."),
      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), icerik_);
  not_->setWordWrap(true);
  iy->addWidget(not_);
  y->addWidget(icerik_);
  y->addStretch();
  // Has to come after all widgets exist, and before the reads, which end in ciz() too. No items
  // are held yet, so this draws the loading text and hides the content.
  ciz();

  // A child of the view, so the timer ends with it. The first read is started separately below,
  // without waiting for an interval.
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(kMutfakYenilemeMs);
  connect(zamanlayici_, &QTimer::timeout, this, [this] { bilesenler::arkada(oku(), this); });
  zamanlayici_->start();
  bilesenler::arkada(oku(), this);
  // The view and the code are passed as parameters, not captured: parameters are copied into the
  // coroutine's frame, while captures would vanish with this temporary lambda at the first
  // suspension.
  bilesenler::arkada(
      [](QPointer<MutfakStok> ben, QString kod) -> QCoro::Task<> {
        Json cevap;
        try {
          cevap = co_await urunler::katalog(kod);
        } catch (...) {
          // The recipe product choice stays empty; the view works without it.
          co_return;
        }
        if (!ben) co_return;
        QList<Json> l;
        // Flattens the catalogue: each product becomes one entry that carries its category's name,
        // so a category with three products gives three entries.
        for (const Json &k : json::liste(cevap)) {
          const Json kategori = json::uye(k, "kategori");
          for (const Json &u : json::liste(json::uye(k, "urunler")))
            l << Json{{"id", json::uye(u, "id")}, {"ad", json::uye(u, "ad")}, {"kategori", kategori}};
        }
        // Rows hold the address of urunler_ itself, so they see the new contents at once, and the
        // redraw lets an open row refill its combo.
        ben->urunler_ = std::move(l);
        ben->ciz();
      }(this, kod_),
      this);
}

MutfakStok::~MutfakStok() = default;

// The business code in the key keeps the stored movements of different businesses apart.
QString MutfakStok::yerelAnahtar() const { return QStringLiteral("stokHareketleri:") + kod_; }

// Reads the items and then the movements, even if the item read failed, so one failure does not
// hold back the other. After a failure the items already held stay on screen under the error
// message.
QCoro::Task<> MutfakStok::oku() {
  QPointer<MutfakStok> ben(this);
  const QString kod = kod_;
  try {
    Json cevap = co_await stok_verisi::stoklarim(kod);
    if (ben) ben->kalemleriAyarla(cevap);
  } catch (...) {
    if (ben) {
      ben->hata_ = stok_ortak::stokHata(std::current_exception());
      ben->ciz();
    }
  }
  if (!ben) co_return;
  co_await ben->hareketleriAl();
}

// Fetches the movements that follow the last one held and joins them to the local list: with 120
// as the last number, it asks for those after 120. A failed request counts as an empty answer, so
// the movements already held are still shown.
QCoro::Task<> MutfakStok::hareketleriAl() {
  QPointer<MutfakStok> ben(this);
  const QString anahtar = yerelAnahtar();
  const QString kod = kod_;
  Json yeni = Json::array();
  try {
    // Only the last id held is asked for: the merge below reads the list.
    const qint64 sonra = yerel_kayit::sonNumara(anahtar);
    yeni = co_await stok_verisi::hareketlerYeni(kod, sonra);
  } catch (...) {
    // A failed movement read adds nothing: the stored list stays as it is.
    yeni = Json::array();
  }
  Json gelen = json::liste(yeni);
  // Works from the copied key alone, so the merge goes ahead even if the view has closed
  // meanwhile; only the display below needs ben.
  Json birlesik = co_await yerel_kayit::yerelListe(anahtar, std::move(gelen));
  if (!ben) co_return;
  ben->hareketler_ = std::move(birlesik);
  ben->ciz();
}

// Takes over a complete item list, from a read or from the answer to a write, and drops entries
// that are not objects. An empty answer still sets kalemler_, so ciz() says that there are no
// items instead of showing the loading text.
void MutfakStok::kalemleriAyarla(const Json &cevap) {
  QList<Json> l;
  for (const Json &k : json::liste(cevap))
    if (k.is_object()) l << k;
  kalemler_ = std::move(l);
  ciz();
}

// The common path of all writes: it clears the old error, runs the request with the button
// disabled, and then shows either the new items or the error. The button may be null. It is held
// in a QPointer because a redraw rebuilds the recipe lines and can delete the very button that was
// clicked.
QCoro::Task<> MutfakStok::yap(QPointer<QPushButton> dugme, std::function<QCoro::Task<Json>()> is,
                              std::function<void()> basari) {
  QPointer<MutfakStok> ben(this);
  hata_.clear();
  // Removes the old error message from the screen before the request starts.
  ciz();
  // Keeps a second click from sending the same request while it runs.
  if (dugme) dugme->setEnabled(false);
  Json cevap;
  bool tamam = false;
  try {
    cevap = co_await is();
    tamam = true;
  } catch (...) {
    if (ben) ben->hata_ = stok_ortak::stokHata(std::current_exception());
  }
  // Comes before the check of the view and on both outcomes, so a failed request leaves the button
  // ready for another try.
  if (dugme) dugme->setEnabled(true);
  if (!ben) co_return;
  if (!tamam) {
    ben->ciz();
    co_return;
  }
  // The answer to a write is the full item list, so no separate item read is needed.
  ben->kalemleriAyarla(cevap);
  // Runs on success alone, after the redraw, and may be empty.
  if (basari) basari();
  // The write may have produced a movement, so these are read again. This goes on in the
  // background, and yap() finishes without waiting for it.
  bilesenler::arkada(ben->hareketleriAl(), ben);
}

// Creates an item: the null id is what sets this call apart from the edit in
// KalemSatiri::duzenle(). A blank name stops it. A missing critical level is sent as 0, but a
// missing starting amount as null.
void MutfakStok::ekle() {
  const QString ad = ad_->text();
  if (ad.trimmed().isEmpty()) return;
  const QString kod = kod_;
  const QString birim = birim_->currentData().toString();
  const double kritik = stok_ortak::sayiOku(kritik_->text()).value_or(0);
  const QString grup = grup_->text().trimmed();
  const Json kategori = grup.isEmpty() ? Json(nullptr) : Json(json::ss(grup));
  const Json baslangic = mutfakSayiYaDaBos(stok_ortak::sayiOku(miktar_->text()));
  QPointer<MutfakStok> ben(this);
  bilesenler::arkada(yap(
                         ekle_,
                         [kod, ad, birim, kritik, kategori, baslangic] {
                           return stok_verisi::kalemKaydet(kod, nullptr, ad, birim, kritik, kategori,
                                                           baslangic);
                         },
                         [ben] {
                           if (!ben) return;
                           // The unit and the group stay as they are, ready for the next item.
                           ben->ad_->clear();
                           ben->miktar_->clear();
                           ben->kritik_->clear();
                         }),
                     this);
}

// At most one item is open: choosing the open one closes it, and choosing another moves the
// opening there. The id is kept rather than the row, so the state survives a row being removed and
// built anew.
void MutfakStok::acKapa(qint64 id) {
  if (acik_ == id)
    acik_.reset();
  else
    acik_ = id;
  ciz();
}

void MutfakStok::azalanSec(bool azalan) {
  azalanSecili_ = azalan;
  (azalan ? azalan_ : hepsi_)->setChecked(true);
  ciz();
}

// Reads the layout rather than the hash, since the layout has the rows in the order shown.
QList<mutfak_stok::KalemSatiri *> MutfakStok::satirlar() const {
  QList<mutfak_stok::KalemSatiri *> l;
  for (int i = 0; i < satirDuzeni_->count(); ++i)
    if (auto *s = qobject_cast<mutfak_stok::KalemSatiri *>(satirDuzeni_->itemAt(i)->widget())) l << s;
  return l;
}

// Draws the view from its members, and is called after each change to them. The error and the
// filter buttons are updated even before the first item list has arrived; the rows need that list.
void MutfakStok::ciz() {
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  const int tum = kalemler_ ? int(kalemler_->size()) : 0;
  // The counts cover all items whichever filter is on: twelve items with three running low give
  // "Hepsi (12)" and "Azalan (3)".
  int azalanSayisi = 0;
  if (kalemler_)
    for (const Json &k : *kalemler_)
      if (mutfak_stok::azaliyor(k)) ++azalanSayisi;
  hepsi_->setText(QStringLiteral("Hepsi (%1)").arg(tum));
  azalan_->setText(QStringLiteral("Azalan (%1)").arg(azalanSayisi));
  yukleniyor_->setVisible(!kalemler_);
  icerik_->setVisible(kalemler_.has_value());
  if (!kalemler_) return;

  // Pointers into kalemler_ avoid copying the records; they hold because the list is not changed
  // while the rows are drawn.
  QList<const Json *> gosterilen;
  for (const Json &k : *kalemler_)
    if (!azalanSecili_ || mutfak_stok::azaliyor(k)) gosterilen << &k;
  // Items exist but none is shown only when the filter is on, so tum tells an empty filter from an
  // empty stock.
  if (gosterilen.isEmpty()) {
    bos_->setText(tum > 0 ? QStringLiteral("Azalan kalem yok.")
                          : QStringLiteral("Henüz stok kalemi yok. Yukarıdan ekleyin ya da asistana "
                                           "\"stok listemi şu fotoğraftan çıkar\" deyin."));
  }
  tablo_->setVisible(!gosterilen.isEmpty());
  bosKart_->setVisible(gosterilen.isEmpty());

  // Only an opened row shows its movements.
  const QList<Json> acikHareketler = acik_ ? mutfak_stok::sonHareketler(hareketler_, *acik_) : QList<Json>{};
  QHash<qint64, mutfak_stok::KalemSatiri *> eski;
  // All rows move to eski and satirlar_ starts empty. The loop below takes back the rows still
  // wanted, which keeps their open band and typed text, and whatever is left over is removed at
  // the end.
  std::swap(eski, satirlar_);
  mutfak_stok::SatirEylemleri e;
  // The handlers may hold this, as the rows are descendants of the view. They reach newly made
  // rows only; a reused row keeps those it was built with.
  e.acKapa = [this](qint64 id) { acKapa(id); };
  e.yap = [this](QPushButton *d, std::function<QCoro::Task<Json>()> is, std::function<void()> basari) {
    bilesenler::arkada(yap(d, std::move(is), std::move(basari)), this);
  };
  // Asks for confirmation and then deletes through yap(). As in the constructor, the coroutine
  // gets its values as parameters.
  e.sil = [this](Json kalem) {
    bilesenler::arkada(
        [](QPointer<MutfakStok> ben, Json kalem) -> QCoro::Task<> {
          const QString soru = deger::metinHali(json::uye(kalem, "ad")) + QStringLiteral(" silinsin mi?");
          const QString evetMetni = QStringLiteral("Sil");
          const bool evet = co_await bilesenler::onayIste(ben, soru, evetMetni, true);
          if (!evet || !ben) co_return;
          const QString kod = ben->kod_;
          const Json id = json::uye(kalem, "id");
          // Looked up only after the question, because a redraw may have removed the row while the
          // dialog was open. Without a row the button stays null, which yap() accepts.
          mutfak_stok::KalemSatiri *s = ben->satir(json::tamSayi(id));
          QPointer<QPushButton> dugme;
          if (s) dugme = s->silDugmesi();
          std::function<QCoro::Task<Json>()> is = [kod, id] { return stok_verisi::kalemSil(kod, id); };
          std::function<void()> basari;
          co_await ben->yap(dugme, std::move(is), std::move(basari));
        }(this, std::move(kalem)),
        this);
  };
  // One shared empty list for the closed rows, which saves making one for each.
  static const QList<Json> bosHareket;
  int sira = 0;
  for (const Json *k : gosterilen) {
    const qint64 id = mutfakKimlik(*k);
    if (satirlar_.contains(id)) continue;  // one row per id
    // Taking the row out of eski protects it from the removal below. An id without a row yields
    // null, and a new row is made.
    mutfak_stok::KalemSatiri *s = eski.take(id);
    if (!s) s = new mutfak_stok::KalemSatiri(kod_, e, tablo_);
    s->ayarla(*k, acik_ == id, &urunler_, acik_ == id ? acikHareketler : bosHareket);
    // Moves a row only if it is not in place yet. Going from A, B, C to B, A, C, position 0 holds
    // A, so B is put there; A and C are then already right.
    QLayoutItem *yer = satirDuzeni_->itemAt(sira);
    if (!yer || yer->widget() != s) {
      satirDuzeni_->removeWidget(s);
      satirDuzeni_->insertWidget(sira, s);
    }
    s->show();
    satirlar_.insert(id, s);
    ++sira;
  }
  // These rows belong to items that are gone or filtered out. They leave the layout too, so
  // satirlar() no longer reports them; an item that returns gets a new row.
  for (mutfak_stok::KalemSatiri *s : std::as_const(eski)) {
    satirDuzeni_->removeWidget(s);
    bilesenler::cikarSonraSil(s);
  }
}

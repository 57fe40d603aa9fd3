/*
 * The stock page of a shop: a searchable, paged table of items, a panel for booking stock on the
 * selected one, and a form for adding or editing. cevap_ holds the items loaded so far, secili_ a
 * separate copy of the selected item, and satirlar_ the row widget of each item id. Loads and
 * saves end in ciz(), while selecting an item or booking stock touches only the rows concerned.
 * Several coroutines can be under way at once, so load numbers, form versions and a comparison
 * with the typed barcode decide whether a late answer still counts.
 */
#include "stok/market_stok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "stok/depo_terminalleri.h"
#include "stok/stok_arka.h"
#include "zemvar/para.h"

namespace {

// The page size that the "Daha fazla göster" link is worked out from in satirlariCiz(). It has to
// equal the number of items marketAra returns for a full page, or the link shows and hides at the
// wrong counts.
constexpr int kMarketSayfaBoyu = 50;
constexpr int kMarketAramaMs = 300;
constexpr int kMarketBarkodMs = 400;

QLabel *marketYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu, false);
}

// The plain text of a number for a form field: empty when there is none.
QString marketDuzMetin(const std::optional<double> &v) {
  // Fifteen significant digits give back a decimal as it was typed: 0.1 stays "0.1", where
  // seventeen digits would give 0.10000000000000001. The decimal mark is a point and there is no
  // grouping, unlike the display text from trSayi.
  return v ? QString::number(*v, 'g', 15) : QString();
}

}  // namespace

namespace stok_market {

// No value gives an empty text here, whereas a table row shows a missing amount as 0.
QString sayi(const std::optional<double> &deger) { return deger ? stok_ortak::trSayi(*deger) : QString(); }

// The order is that of the form's combo box, whose index is found with indexOf() on this list.
// formAc() falls back to "adet" for a unit that is not in it.
const QStringList &birimler() {
  static const QStringList l = {QStringLiteral("adet"), QStringLiteral("paket"), QStringLiteral("kg"),
                                QStringLiteral("gr"),   QStringLiteral("lt"),    QStringLiteral("ml"),
                                QStringLiteral("kasa")};
  return l;
}

QString rafAdi(const stok_arka::MarketRafi &raf) {
  return raf.reyon.isEmpty() ? raf.ad : raf.reyon + QStringLiteral(" · ") + raf.ad;
}

// Tells the result from the item as it is after the operation: a move reads like "Süt → A1", any
// other operation like "Süt: stok 12 adet".
QString islemMesaji(const stok_arka::MarketKalemi &kalem, const QString &tur) {
  if (tur == QLatin1String("raf")) return kalem.ad + QStringLiteral(" → ") + kalem.raf;
  return kalem.ad + QStringLiteral(": stok ") + sayi(kalem.miktar) + QLatin1Char(' ') + kalem.birim;
}

// Keeps the ASCII digits and drops everything else, so "869-0504 123" becomes "8690504123". Typed
// text and looked-up code are compared in this form, and a blank or dash does not make them
// differ.
QString barkodRakamlari(const QString &metin) {
  QString r;
  for (const QChar c : metin)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

KalemSatiri::KalemSatiri(QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("marketSatiri"));
  setCursor(Qt::PointingHandCursor);
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(8, 4, 8, 4);
  // The name over its category in a layout of the row's own, not a widget:
  // the page holds hundreds of rows, and every drawing of it walks every
  // widget in them.
  auto *ay = new QVBoxLayout;
  ay->setContentsMargins(0, 0, 0, 0);
  ay->setSpacing(0);
  ad_ = marketYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:600;"), this);
  kategori_ = marketYazi(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"), this);
  for (QLabel *l : {ad_, kategori_}) {
    // An ignored width hint keeps a long name from widening its column. The text is cut instead,
    // and the columns stay in line from row to row.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ay->addWidget(l);
  }
  h->addLayout(ay, 4);
  barkod_ = marketYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:12px;"), this);
  barkod_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  raf_ = marketYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:13px;"), this);
  stok_ = marketYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:13px;"), this);
  stok_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  satis_ = marketYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:13px;"), this);
  satis_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // With the name's 4 the stretches are 4:3:3:2:2, the same as in the table's head, and the two
  // must change together. Out of 700 pixels to share, the name gets 200, barcode and shelf 150
  // each, stock and price 100 each.
  const QList<QPair<QWidget *, int>> sutunlar = {{barkod_, 3}, {raf_, 3}, {stok_, 2}, {satis_, 2}};
  for (const auto &[w, e] : sutunlar) {
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(w, e);
  }
}

void KalemSatiri::ayarla(const stok_arka::MarketKalemi &k, bool secili) {
  // Only what changed is set: a label given a new text or a role styles and
  // lays out its row again, and a list redraws all its rows.
  auto metin = [](QLabel *l, const QString &m) {
    if (l->text() != m) l->setText(m);
  };
  // The row remembers the id alone; a click sends it out and MarketStok::sec() looks the item up
  // in the current list.
  id_ = k.no;
  metin(ad_, k.ad);
  metin(kategori_, k.kategori);
  kategori_->setVisible(!k.kategori.isEmpty());
  metin(barkod_, k.barkod.isEmpty() ? QStringLiteral("—") : k.barkod);
  metin(raf_, k.raf.isEmpty()     ? QStringLiteral("—")
              : k.reyon.isEmpty() ? k.raf
                                  : k.reyon + QStringLiteral(" · ") + k.raf);
  metin(stok_, stok_ortak::trSayi(k.miktar.value_or(0)) + QLatin1Char(' ') + k.birim);
  const ogeler::Rol stokRolu = k.azaldi ? ogeler::Rol::hata : ogeler::Rol::metin;
  if (ogeler::rolu(stok_) != tema::rolAdi(stokRolu))
    ogeler::rol(stok_, stokRolu, QStringLiteral("font-size:13px;"));
  metin(satis_, k.satisFiyati ? para::tlYazi(*k.satisFiyati) : QStringLiteral("—"));
  // On a new row secili may already equal secili_, and the comparison alone would leave the row
  // without a background. The empty role marks that first call.
  if (secili != secili_ || ogeler::rolu(this).isEmpty()) {
    secili_ = secili;
    ogeler::rol(this, secili ? ogeler::Rol::markaZemin : ogeler::Rol::yuzey,
                QStringLiteral("QFrame#marketSatiri{border-radius:0;}"));
  }
}

QStringList KalemSatiri::metinler() const {
  return {ad_->text(), kategori_->text(), barkod_->text(), raf_->text(), stok_->text(), satis_->text()};
}

void KalemSatiri::mouseReleaseEvent(QMouseEvent *olay) {
  if (olay->button() == Qt::LeftButton) Q_EMIT secildi(id_);
  QFrame::mouseReleaseEvent(olay);
}

}  // namespace stok_market

// ---------------------------------------------------------------- MarketStok

MarketStok::MarketStok(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("marketStok"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);

  ustSatiriKur(y);
  aramaSatiriKur(y);
  rafNotu_ =
      marketYazi(QStringLiteral("Henüz raf yok: Raflar (plan) bölümünden reyon ve rafları çizin; ürünleri "
                                "rafa yerleştirebilirsiniz."),
                 ogeler::Rol::uyari, QStringLiteral("font-size:13px;"), this);
  rafNotu_->setWordWrap(true);
  y->addWidget(rafNotu_);
  mesajEtiketi_ = marketYazi(QString(), ogeler::Rol::basari, QStringLiteral("font-size:13px;"), this);
  y->addWidget(mesajEtiketi_);
  hataEtiketi_ = marketYazi(QString(), ogeler::Rol::hata, QStringLiteral("font-size:13px;"), this);
  hataEtiketi_->setWordWrap(true);
  y->addWidget(hataEtiketi_);
  formYeri_ = new QVBoxLayout;
  y->addLayout(formYeri_);

  tabloyuKur(y);
  seciliKartiniKur(y);
  y->addStretch();

  // ciz() reaches into the table, the selected item's panel and the filters, so all the builders
  // above must have run before it.
  ciz();
  bilesenler::arkada(yukle(0), this);
  // The lambda captures nothing and takes what it needs as arguments. Arguments are copied into
  // the coroutine's frame, while captures would live in the lambda object, which is gone when this
  // statement ends and before the read answers.
  bilesenler::arkada(
      [](QPointer<MarketStok> ben, QString kod) -> QCoro::Task<> {
        QList<stok_arka::MarketRafi> raflar;
        try {
          raflar = co_await stok_arka::marketRaflariniOku(kod);
        } catch (...) {
          // The shelf list stays empty; the amber note says so.
          co_return;
        }
        if (!ben) co_return;
        ben->raflar_ = std::move(raflar);
        ben->ciz();
      }(this, kod_),
      this);
}

// The summary and the page's buttons: import, warehouse terminal, new item.
void MarketStok::ustSatiriKur(QVBoxLayout *y) {
  auto *ust1 = new QHBoxLayout;
  ozet_ = marketYazi(QString(), ogeler::Rol::koyu, QStringLiteral("font-size:14px;font-weight:600;"), this);
  ust1->addWidget(ozet_);
  ust1->addStretch();
  aktar_ = new QPushButton(QStringLiteral("⇪ Kasa programından aktar"), this);
  aktar_->setToolTip(
      QStringLiteral("Kasa / stok programının Excel ya da CSV dosyası: barkod, ad, miktar, fiyat, raf"));
  ogeler::rol(aktar_, ogeler::Rol::sessiz, QStringLiteral("QPushButton{font-size:13px;padding:4px 12px;}"));
  connect(aktar_, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::ayarlar); });
  ust1->addWidget(aktar_);
  terminal_ = new QPushButton(QStringLiteral("📦 Depo terminali"), this);
  ogeler::rol(terminal_, ogeler::Rol::birincil,
              QStringLiteral("QPushButton{font-size:13px;padding:4px 12px;}"));
  connect(terminal_, &QPushButton::clicked, this, [this] {
    auto *d = new DepoTerminalleri(kod_, this);
    // The dialog is passed as an argument for the same reason: it has to outlast the temporary
    // lambda. What the dialog returns is not used.
    bilesenler::arkada([](QDialog *d) -> QCoro::Task<> { (void)co_await bilesenler::diyalogBekle(d); }(d),
                       this);
  });
  ust1->addWidget(terminal_);
  ekle_ = new QPushButton(QStringLiteral("+ Ürün ekle"), this);
  ogeler::rol(ekle_, ogeler::Rol::cizgili, QStringLiteral("QPushButton{font-size:13px;padding:4px 12px;}"));
  connect(ekle_, &QPushButton::clicked, this, [this] { formAc(stok_arka::MarketKalemi()); });
  ust1->addWidget(ekle_);
  y->addLayout(ust1);
}

// The search, the shelf filter and the running-low box, with the timers of
// the search and of the form's barcode.
void MarketStok::aramaSatiriKur(QVBoxLayout *y) {
  auto *ust2 = new QHBoxLayout;
  ara_ = new QLineEdit(this);
  stok_ortak::girdi(ara_, QStringLiteral("Ara: ad, barkod ya da kategori"));
  ust2->addWidget(ara_, 1);
  rafFiltre_ = new QComboBox(this);
  rafFiltre_->setObjectName(QStringLiteral("rafFiltresi"));
  ust2->addWidget(rafFiltre_);
  azalan_ = new QCheckBox(QStringLiteral("Yalnız azalanlar"), this);
  ust2->addWidget(azalan_);
  y->addLayout(ust2);
  aramaZamani_ = new QTimer(this);
  aramaZamani_->setSingleShot(true);
  aramaZamani_->setInterval(kMarketAramaMs);
  connect(aramaZamani_, &QTimer::timeout, this, [this] { bilesenler::arkada(yukle(0), this); });
  // Each letter restarts the timer, so a search runs once typing has paused for 300 ms. Letters at
  // 0, 100 and 200 ms lead to a single load at 500 ms.
  connect(ara_, &QLineEdit::textChanged, this, [this] { aramaZamani_->start(); });
  barkodZamani_ = new QTimer(this);
  barkodZamani_->setSingleShot(true);
  barkodZamani_->setInterval(kMarketBarkodMs);
  // barkodDegisti() starts this timer when the backend knows nothing of a code. The page may have
  // been hidden in the meantime, and then no outside search is made.
  connect(barkodZamani_, &QTimer::timeout, this, [this] {
    if (isVisible()) bilesenler::arkada(disAra(), this);
  });
  // activated comes from a choice by the user, not from setCurrentIndex(), so refilling the box in
  // rafFiltreleriniCiz() starts no load. The first entry carries no data, and its invalid value
  // means no filter.
  connect(rafFiltre_, &QComboBox::activated, this, [this](int i) {
    const QVariant v = rafFiltre_->itemData(i);
    rafFiltresi_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
    bilesenler::arkada(yukle(0), this);
  });
  connect(azalan_, &QCheckBox::toggled, this, [this](bool a) {
    azalanSecili_ = a;
    bilesenler::arkada(yukle(0), this);
  });
}

// The item table: its head, the rows, the read state, "Daha fazla göster".
void MarketStok::tabloyuKur(QVBoxLayout *y) {
  tablo_ = new QFrame(this);
  tablo_->setObjectName(QStringLiteral("marketTablosu"));
  stok_ortak::kutu(tablo_);
  auto *ty = new QVBoxLayout(tablo_);
  ty->setContentsMargins(0, 0, 0, 8);
  ty->setSpacing(0);
  ty->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Ürün"), 4, Qt::AlignLeft},
                                       {QStringLiteral("Barkod"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Raf"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Stok"), 2, Qt::AlignRight},
                                       {QStringLiteral("Satış"), 2, Qt::AlignRight}},
                                      tablo_));
  satirDuzeni_ = new QVBoxLayout;
  satirDuzeni_->setSpacing(0);
  ty->addLayout(satirDuzeni_);
  okuma_ = new OkumaDurumu(nullptr, tablo_);
  okuma_->setObjectName(QStringLiteral("marketOkumasi"));
  okuma_->yenidenDenemeAyarla([this] { bilesenler::arkada(yukle(0), this); });
  ty->addWidget(okuma_);
  // sonSayfa_ moves on only when a page has arrived, so after a failure the link asks for the same
  // page again.
  daha_ = stok_ortak::baglanti(
      QStringLiteral("Daha fazla göster"), [this] { bilesenler::arkada(yukle(sonSayfa_ + 1), this); }, 13,
      std::nullopt, tablo_);
  daha_->setObjectName(QStringLiteral("dahaFazla"));
  ty->addWidget(daha_, 0, Qt::AlignHCenter);
  y->addWidget(tablo_);
}

// The selected item's panel: its name and stock, the operations.
void MarketStok::seciliKartiniKur(QVBoxLayout *y) {
  auto *sk = new QWidget;
  auto *sy = new QVBoxLayout(sk);
  sy->setContentsMargins(0, 0, 0, 0);
  auto *sb = new QHBoxLayout;
  seciliAd_ =
      marketYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:15px;font-weight:700;"), sk);
  sb->addWidget(seciliAd_);
  seciliStok_ = marketYazi(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), sk);
  sb->addWidget(seciliStok_);
  sb->addStretch();
  duzenle_ = stok_ortak::kucukDugme(
      QStringLiteral("Düzenle"),
      [this] {
        if (secili_) formAc(*secili_);
      },
      false, std::nullopt, sk);
  sb->addWidget(duzenle_);
  kapat_ = new QPushButton(QStringLiteral("✕"), sk);
  kapat_->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat_, ogeler::Rol::duz, QStringLiteral("QPushButton{font-size:14px;padding:0 6px;}"));
  connect(kapat_, &QPushButton::clicked, this, &MarketStok::seciliyiKapat);
  sb->addWidget(kapat_);
  sy->addLayout(sb);
  auto *si = new QHBoxLayout;
  miktar_ = new QLineEdit(sk);
  stok_ortak::girdi(miktar_, QStringLiteral("Miktar"));
  miktar_->setFixedWidth(112);
  // The operation buttons depend on whether an amount is typed, so each change of the text sets
  // them again.
  connect(miktar_, &QLineEdit::textChanged, this, &MarketStok::dugmeleriAyarla);
  si->addWidget(miktar_);
  miktarDenetimi_ = new AlanDenetimi(sk);
  miktarDenetimi_->ekle(miktar_, alan_denetimi::miktarKurali(false));
  koli_ = new QCheckBox(sk);
  si->addWidget(koli_);
  malKabul_ = stok_ortak::kucukDugme(
      QStringLiteral("Mal kabul"), [this] { bilesenler::arkada(islem(QStringLiteral("giris")), this); }, true,
      ogeler::Rol::basariDugmesi, sk);
  sayim_ = stok_ortak::kucukDugme(
      QStringLiteral("Sayım (yeni miktar)"),
      [this] { bilesenler::arkada(islem(QStringLiteral("sayim")), this); }, false, std::nullopt, sk);
  fire_ = stok_ortak::kucukDugme(
      QStringLiteral("Fire"), [this] { bilesenler::arkada(islem(QStringLiteral("fire")), this); }, false,
      ogeler::Rol::tehlikeCizgi, sk);
  for (QPushButton *b : {malKabul_, sayim_, fire_}) si->addWidget(b);
  rafaKoy_ = new QComboBox(sk);
  rafaKoy_->setObjectName(QStringLiteral("rafaYerlestir"));
  rafaKoy_->setPlaceholderText(QStringLiteral("Rafa yerleştir…"));
  // The box works as a menu: going back to -1 brings up the placeholder again and lets the same
  // shelf be chosen twice in a row. The reset emits no activated and so books nothing.
  connect(rafaKoy_, &QComboBox::activated, this, [this](int i) {
    const qint64 raf = rafaKoy_->itemData(i).toLongLong();
    rafaKoy_->setCurrentIndex(-1);
    bilesenler::arkada(islem(QStringLiteral("raf"), raf), this);
  });
  si->addWidget(rafaKoy_);
  si->addStretch();
  sy->addLayout(si);
  sy->addWidget(miktarDenetimi_->etiket(miktar_, sk));
  seciliKart_ = new stok_ortak::SKart(sk, QMargins(14, 12, 14, 12), ogeler::Rol::seciliKalem, this);
  y->addWidget(seciliKart_);
}

MarketStok::~MarketStok() = default;

// Empty before the first answer, so callers can loop over it without testing cevap_.
QList<stok_arka::MarketKalemi> MarketStok::kalemler() const {
  return cevap_ ? cevap_->kalemler : QList<stok_arka::MarketKalemi>();
}

QPushButton *MarketStok::islemDugmesi(const QString &tur) const {
  if (tur == QLatin1String("giris")) return malKabul_;
  if (tur == QLatin1String("sayim")) return sayim_;
  if (tur == QLatin1String("fire")) return fire_;
  return nullptr;
}

// Walks the layout because it holds the rows in the order shown; satirlar_ is keyed by id and has
// no such order.
QList<stok_market::KalemSatiri *> MarketStok::satirlar() const {
  QList<stok_market::KalemSatiri *> l;
  for (int i = 0; i < satirDuzeni_->count(); ++i)
    if (auto *s = qobject_cast<stok_market::KalemSatiri *>(satirDuzeni_->itemAt(i)->widget())) l << s;
  return l;
}

// Loads one page for the current search text, shelf and running-low filter. Page 0 replaces the
// list and a later page is appended to it.
QCoro::Task<> MarketStok::yukle(int sayfa) {
  QPointer<MarketStok> ben(this);
  // The number is taken before the wait. If load 5 is still out when load 6 starts, the answer to
  // 5 finds yuklemeSirasi_ at 6 and is dropped, and so is its failure.
  const quint64 sira = ++yuklemeSirasi_;
  stok_arka::MarketSayfasi cevap;
  try {
    const QString kod = kod_, q = ara_->text();
    const std::optional<qint64> raf = rafFiltresi_;
    const bool azalan = azalanSecili_;
    cevap = co_await stok_arka::marketAra(kod, q, raf, azalan, sayfa);
  } catch (...) {
    if (!ben || sira != ben->yuklemeSirasi_) co_return;
    // Before the first answer the failure is the list's read state; after it
    // the rows read before stay under the error line.
    if (ben->cevap_) {
      ben->hata_ = stok_ortak::stokHata(std::current_exception());
      ben->ciz();
    } else {
      ben->okuma_->hata(stok_ortak::stokHata(std::current_exception()));
    }
    co_return;
  }
  // Only the newest load counts: an older search answering late neither
  // replaces the list nor appends its page to another query's items.
  if (!ben || sira != ben->yuklemeSirasi_) co_return;
  // The earlier items go in front of the new page, while the totals shown in the summary come from
  // the newest answer.
  if (sayfa > 0 && ben->cevap_) cevap.kalemler = ben->cevap_->kalemler + cevap.kalemler;
  ben->cevap_ = std::move(cevap);
  ben->sonSayfa_ = sayfa;
  ben->ciz();
}

// Books an operation on the selected item: "giris", "sayim" and "fire" with the typed amount,
// "raf" with a shelf and no need of an amount. One operation runs at a time, and without a
// selection nothing happens.
QCoro::Task<> MarketStok::islem(QString tur, std::optional<qint64> raf) {
  if (!secili_ || islemde_ > 0) co_return;
  if (tur != QLatin1String("raf") && !miktarDenetimi_->denetle()) co_return;
  QPointer<MarketStok> ben(this);
  hata_.clear();
  // Item, amount and case box are copied before the wait, since the user can select another item
  // or type on while the operation runs.
  const stok_arka::MarketKalemi kalemi = *secili_;
  const QString miktar = miktar_->text();
  const bool koli = koli_->isChecked();
  ++islemde_;
  // Only the error line and the writing controls change while it runs; the
  // rows stay as they are.
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(false);
  dugmeleriAyarla();
  stok_arka::MarketKalemi kalem;
  try {
    kalem = co_await stok_arka::marketIslemi(kod_, kalemi, tur, miktar, koli, raf);
  } catch (...) {
    if (!ben) co_return;
    --ben->islemde_;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  --ben->islemde_;
  // The answer is the item as it stands after the operation, and it takes the place of the
  // selected copy and of the entry in the loaded list. Without the second, the next full draw
  // would bring the old amount back into the row.
  ben->secili_ = kalem;
  ben->miktar_->clear();
  ben->koli_->setChecked(false);
  ben->mesaj_ = stok_market::islemMesaji(kalem, tur);
  if (ben->cevap_) {
    const qint64 id = kalem.no;
    for (stok_arka::MarketKalemi &k : ben->cevap_->kalemler)
      if (k.no == id) k = kalem;
    // Only the row of the item changes.
    if (auto *s = ben->satirlar_.value(id)) s->ayarla(kalem, true);
  }
  // The parts that changed are set one by one in place of a full ciz(), which would go over all
  // the loaded rows.
  ben->seciliCiz();
  ben->mesajEtiketi_->setText(ben->mesaj_);
  ben->mesajEtiketi_->setVisible(!ben->mesaj_.isEmpty());
  ben->hataEtiketi_->setVisible(false);
  ben->dugmeleriAyarla();
}

// Selects an item of the loaded list; an id that is not in it changes nothing. secili_ becomes a
// copy, so the selection survives a later search whose results do not contain the item.
void MarketStok::sec(qint64 id) {
  for (const stok_arka::MarketKalemi &k : kalemler())
    if (k.no == id) {
      const std::optional<qint64> eski = secili_ ? std::optional<qint64>(secili_->no) : std::nullopt;
      secili_ = k;
      miktar_->clear();
      // islem() reads this box even while it is hidden. A tick left from the previous item would
      // count for one that has no case size.
      koli_->setChecked(false);
      // The old row loses its mark before the new one gets it. When the selected item is clicked
      // again both are the same row, and this order leaves it marked.
      if (eski)
        if (auto *s = satirlar_.value(*eski)) {
          for (const stok_arka::MarketKalemi &e : kalemler())
            if (e.no == *eski) s->ayarla(e, false);
        }
      if (auto *s = satirlar_.value(id)) s->ayarla(k, true);
      seciliCiz();
      dugmeleriAyarla();
      return;
    }
}

void MarketStok::seciliyiKapat() {
  secili_.reset();
  satirlariCiz();
  seciliCiz();
}

// Opens the form, for editing when the item is stored already and for a new one otherwise. A form
// that is open is replaced, what was typed into it included.
void MarketStok::formAc(const stok_arka::MarketKalemi &k) {
  formuKapat(true);
  // A look-up remembers this number before it waits. When it returns to another number, its form
  // has been replaced and the answer is dropped.
  ++formSurumu_;
  duzenlenen_ = k.kayitli ? std::optional<qint64>(k.no) : std::nullopt;
  formBirimiDegeri_ = stok_market::birimler().contains(k.birim) ? k.birim : QStringLiteral("adet");
  formRafId_ = k.rafId;

  auto *ic = new QWidget;
  auto *fy = new QVBoxLayout(ic);
  fy->setContentsMargins(0, 0, 0, 0);
  formBaslik_ = marketYazi(duzenlenen_ ? QStringLiteral("Ürünü düzenle") : QStringLiteral("Yeni ürün"),
                           ogeler::Rol::metin, QStringLiteral("font-size:15px;font-weight:700;"), ic);
  fy->addWidget(formBaslik_);
  auto *izgara = new QGridLayout;
  izgara->setSpacing(8);
  // Creates a field and files it in alanlar_ under its key. kaydet(), the barcode look-ups and
  // dugmeleriAyarla() fetch the fields by these keys, so a renamed key has to change there too.
  auto alan = [&](const QString &anahtar, const QString &etiket, const QString &deger, bool sayi) {
    auto *a = new QLineEdit(ic);
    a->setObjectName(anahtar);
    stok_ortak::girdi(a, etiket);
    a->setText(deger);
    if (sayi) a->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    alanlar_.insert(anahtar, a);
    return a;
  };
  QLineEdit *barkodAlani = alan(QStringLiteral("barkod"), QStringLiteral("Barkod (okutun)"), k.barkod, false);
  izgara->addWidget(barkodAlani, 0, 0);
  auto *ad = alan(QStringLiteral("ad"), QStringLiteral("Ürün adı"), k.ad, false);
  ad->setMaxLength(60);
  connect(ad, &QLineEdit::textChanged, this, &MarketStok::dugmeleriAyarla);
  izgara->addWidget(ad, 0, 1, 1, 2);
  formBirim_ = new QComboBox(ic);
  formBirim_->setObjectName(QStringLiteral("formBirimi"));
  for (const QString &b : stok_market::birimler()) formBirim_->addItem(b, b);
  formBirim_->setCurrentIndex(int(stok_market::birimler().indexOf(formBirimiDegeri_)));
  connect(formBirim_, &QComboBox::activated, this,
          [this](int i) { formBirimiDegeri_ = formBirim_->itemData(i).toString(); });
  izgara->addWidget(formBirim_, 1, 0);
  izgara->addWidget(
      alan(QStringLiteral("kategori"), QStringLiteral("Kategori (ör. İçecek)"), k.kategori, false), 1, 1);
  formRaf_ = new QComboBox(ic);
  formRaf_->setObjectName(QStringLiteral("formRafi"));
  formRaf_->addItem(QStringLiteral("Raf yok"));
  for (const stok_arka::MarketRafi &r : raflar_)
    formRaf_->addItem(stok_market::rafAdi(r), QVariant::fromValue(r.id));
  // findData() gives -1 for a shelf that is not in raflar_, for instance while the shelves are
  // still being read, and the box then shows "Raf yok". formRafId_ keeps the item's shelf all the
  // same, so saving without touching the box leaves it in place.
  formRaf_->setCurrentIndex(formRafId_ ? std::max(0, formRaf_->findData(QVariant::fromValue(*formRafId_)))
                                       : 0);
  connect(formRaf_, &QComboBox::activated, this, [this](int i) {
    const QVariant v = formRaf_->itemData(i);
    formRafId_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
  });
  izgara->addWidget(formRaf_, 1, 2);
  izgara->addWidget(
      alan(QStringLiteral("koli"), QStringLiteral("Koli içi adet"), marketDuzMetin(k.koliIci), true), 2, 0);
  izgara->addWidget(
      alan(QStringLiteral("alis"), QStringLiteral("Alış fiyatı (TL)"), marketDuzMetin(k.alisFiyati), true), 2,
      1);
  izgara->addWidget(alan(QStringLiteral("satis"), QStringLiteral("Satış fiyatı (TL; sitede satılır)"),
                         marketDuzMetin(k.satisFiyati), true),
                    2, 2);
  // A critical level of zero is shown as an empty field, the same as none.
  izgara->addWidget(alan(QStringLiteral("kritik"), QStringLiteral("Kritik seviye (uyarı)"),
                         k.kritik.value_or(0) > 0 ? marketDuzMetin(k.kritik) : QString(), true),
                    3, 0);
  // The opening stock belongs to new items. For a stored item the field is hidden but still made,
  // since kaydet() reads its text in both cases.
  QLineEdit *baslangic =
      alan(QStringLiteral("baslangic"), QStringLiteral("Başlangıç stoku"), QString(), true);
  baslangic->setVisible(!duzenlenen_);
  izgara->addWidget(baslangic, 3, 1);
  fy->addLayout(izgara);
  // The item's numbers are checked as they are typed; "Kaydet" sends nothing
  // while a message stands.
  formDenetimi_ = new AlanDenetimi(ic);
  formDenetimi_->ekle(ad, alan_denetimi::gerekliKurali());
  formDenetimi_->ekle(alanlar_.value(QStringLiteral("koli")), alan_denetimi::adetKurali(false));
  formDenetimi_->ekle(alanlar_.value(QStringLiteral("alis")), alan_denetimi::tutarKurali(false));
  formDenetimi_->ekle(alanlar_.value(QStringLiteral("satis")), alan_denetimi::tutarKurali(false));
  formDenetimi_->ekle(alanlar_.value(QStringLiteral("kritik")), alan_denetimi::miktarKurali(false));
  formDenetimi_->ekle(baslangic, alan_denetimi::miktarKurali(false));
  barkodIpucu_ = marketYazi(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic);
  barkodIpucu_->setObjectName(QStringLiteral("barkodIpucu"));
  barkodIpucu_->setVisible(false);
  fy->addWidget(barkodIpucu_);
  auto *db = new QHBoxLayout;
  formKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { bilesenler::arkada(kaydet(), this); }, true, std::nullopt, ic);
  formVazgec_ = stok_ortak::kucukDugme(
      QStringLiteral("Vazgeç"), [this] { formuKapat(); }, false, std::nullopt, ic);
  db->addWidget(formKaydet_);
  db->addWidget(formVazgec_);
  db->addStretch();
  fy->addLayout(db);
  formKarti_ = new stok_ortak::SKart(ic, QMargins(14, 12, 14, 12), this);
  formYeri_->addWidget(formKarti_);
  formKarti_->show();
  // Connected last, after the field has received the item's barcode. Filling it would otherwise
  // start a look-up before the user has typed anything.
  connect(barkodAlani, &QLineEdit::textChanged, this,
          [this](const QString &m) { bilesenler::arkada(barkodDegisti(m), this); });
  // A scanner types like a keyboard, so with the focus here a scan right after opening lands in
  // the barcode field.
  barkodAlani->setFocus();
  dugmeleriAyarla();
}

// Looks the typed barcode up for a new item, from eight digits on. An item known to the backend
// opens in the editing form, a catalogue entry fills the fields, and with neither the outside
// search is prepared.
QCoro::Task<> MarketStok::barkodDegisti(QString metin) {
  if (!formAcik()) co_return;
  const QString kod = stok_market::barkodRakamlari(metin);
  // When an item is being edited its barcode is simply changed, without a look-up that could
  // switch the form to another item.
  if (kod.size() < 8 || duzenlenen_) co_return;
  QPointer<MarketStok> ben(this);
  const int surum = formSurumu_;
  ++barkodSorgusu_;
  stok_arka::BarkodBilgisi bilgi;
  try {
    const QString isletme = kod_;
    bilgi = co_await stok_arka::barkodBilgisiOku(isletme, kod);
  } catch (...) {
    // Not shown: a failed look-up is as if the backend knew nothing.
    bilgi = {};
  }
  // Only while the same form is open and its barcode still holds this code:
  // a scanner's earlier prefixes neither switch nor fill the form.
  if (!ben || ben->formSurumu_ != surum || !ben->formAcik()) co_return;
  // A scan of 13 digits starts a look-up at each of the lengths 8 to 13, six in all. Once the
  // field holds all 13, the answers for the shorter codes differ from it and are dropped here.
  if (stok_market::barkodRakamlari(ben->alanlar_.value(QStringLiteral("barkod"))->text()) != kod) co_return;
  if (bilgi.kalem) {
    // formAc() raises formSurumu_, so look-ups still under way for the replaced form drop their
    // answers.
    ben->formAc(*bilgi.kalem);
    co_return;
  }
  if (!bilgi.katalogVar) {
    // The backend knows nothing: the open databases once typing pauses.
    ben->barkodKodu_ = kod;
    // The timer is a single shot and start() restarts it, so a newer code takes the place of the
    // one still waiting.
    ben->barkodZamani_->start();
    co_return;
  }
  QLineEdit *ad = ben->alanlar_.value(QStringLiteral("ad"));
  // What the user has typed wins: name and category are filled only while empty. The unit has no
  // empty state, so a known unit from the catalogue replaces the one chosen.
  if (ad->text().isEmpty()) ad->setText(bilgi.katalogAd);
  const QString birim = bilgi.katalogBirim;
  if (stok_market::birimler().contains(birim)) {
    ben->formBirimiDegeri_ = birim;
    ben->formBirim_->setCurrentIndex(int(stok_market::birimler().indexOf(birim)));
  }
  QLineEdit *kategori = ben->alanlar_.value(QStringLiteral("kategori"));
  if (kategori->text().isEmpty() && bilgi.katalogKategori) kategori->setText(*bilgi.katalogKategori);
  ben->dugmeleriAyarla();
}

// Asks the outside sources for the code noted by barkodDegisti() and offers what they know as a
// suggestion, with a line under the form that names the source.
QCoro::Task<> MarketStok::disAra() {
  QPointer<MarketStok> ben(this);
  // Copied because barkodDegisti() can put another code into barkodKodu_ while this search is
  // waiting.
  const QString kod = barkodKodu_;
  const int surum = formSurumu_;
  // barkodIpucu_ is null while no form is open, and an empty text hides the line, so one helper
  // both sets and clears it.
  auto ipucu = [](MarketStok *m, const QString &metin) {
    if (!m->barkodIpucu_) return;
    m->barkodIpucu_->setText(metin);
    m->barkodIpucu_->setVisible(!metin.isEmpty());
  };
  if (formAcik()) ipucu(this, QStringLiteral("açık kaynaklarda aranıyor…"));
  ++disArama_;
  const int baglanti = disBaglantiMs_, yanit = disYanitMs_;
  const std::optional<stok_arka::DisOneri> o = co_await stok_arka::disKaynaktanBarkod(kod, baglanti, yanit);
  // The page may be destroyed or hidden, or the form closed or replaced, before the sources
  // answer; in each case the suggestion is dropped.
  if (!ben || !ben->isVisible() || ben->formSurumu_ != surum || !ben->formAcik()) co_return;
  ipucu(ben, o ? o->kaynak + QStringLiteral("'tan önerildi, kontrol edin") : QString());
  if (!o) co_return;
  if (stok_market::barkodRakamlari(ben->alanlar_.value(QStringLiteral("barkod"))->text()) != kod) co_return;
  QLineEdit *ad = ben->alanlar_.value(QStringLiteral("ad"));
  // The suggested unit comes along with the suggested name. If the user has named the item
  // already, the chosen unit stays as well.
  if (ad->text().isEmpty()) {
    ad->setText(o->ad);
    if (o->birim) {
      ben->formBirimiDegeri_ = *o->birim;
      ben->formBirim_->setCurrentIndex(int(stok_market::birimler().indexOf(*o->birim)));
    }
  }
  QLineEdit *kategori = ben->alanlar_.value(QStringLiteral("kategori"));
  if (kategori->text().isEmpty() && o->kategori) kategori->setText(*o->kategori);
  ben->dugmeleriAyarla();
}

// Removes the form and sets the pointers to its widgets to null, because dugmeleriAyarla() and the
// look-ups test them. With sadece the rest is left to formAc(), which sets duzenlenen_ itself and
// builds the next form at once.
void MarketStok::formuKapat(bool sadece) {
  if (formKarti_) {
    formYeri_->removeWidget(formKarti_);
    bilesenler::cikarSonraSil(formKarti_);
  }
  formKarti_ = nullptr;
  alanlar_.clear();
  formBirim_ = formRaf_ = nullptr;
  formKaydet_ = formVazgec_ = nullptr;
  formBaslik_ = nullptr;
  barkodIpucu_ = nullptr;
  if (sadece) return;
  duzenlenen_.reset();
  ciz();
}

// Saves the form as a new item or, when duzenlenen_ holds an id, as a change to that item. A
// failure leaves the form open with everything typed, so the user can correct it and save again.
QCoro::Task<> MarketStok::kaydet() {
  if (!formAcik() || kaydediliyor_) co_return;
  if (formDenetimi_ && !formDenetimi_->denetle()) co_return;
  QPointer<MarketStok> ben(this);
  hata_.clear();
  // The fields are read as text before the first wait, so closing the form during the save does
  // not affect what is sent.
  auto m = [this](const char *a) { return alanlar_.value(QString::fromLatin1(a))->text(); };
  stok_arka::MarketKalemFormu f;
  f.id = duzenlenen_;
  f.barkod = m("barkod");
  f.ad = m("ad");
  f.birim = formBirimiDegeri_;
  f.kritik = m("kritik");
  f.kategori = m("kategori");
  f.raf = formRafId_;
  f.koli = m("koli");
  f.alis = m("alis");
  f.satis = m("satis");
  f.baslangic = m("baslangic");
  // Noted now because the message is chosen after the save and formuKapat() resets duzenlenen_.
  const bool yeni = !duzenlenen_;
  kaydediliyor_ = true;
  ciz();
  try {
    co_await stok_arka::marketKalemiKaydet(kod_, std::move(f));
  } catch (...) {
    if (!ben) co_return;
    ben->kaydediliyor_ = false;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  ben->kaydediliyor_ = false;
  ben->mesaj_ = yeni ? QStringLiteral("Ürün eklendi.") : QStringLiteral("Ürün güncellendi.");
  ben->formuKapat();
  // The list is read again from its first page, since a new or renamed item may belong elsewhere
  // in the order or outside the current filter.
  co_await ben->yukle(0);
}

// Sets which controls can be pressed from the typed text and the running work. It asks only
// whether an amount is there; whether it is a valid number is checked in islem().
void MarketStok::dugmeleriAyarla() {
  const bool bos = miktar_->text().isEmpty();
  for (QPushButton *b : {malKabul_, sayim_, fire_}) b->setEnabled(!bos && islemde_ == 0);
  rafaKoy_->setEnabled(islemde_ == 0);
  // formKaydet_ is set after the fields are filed and cleared together with them, so when it is
  // not null the "ad" field exists.
  if (formKaydet_)
    formKaydet_->setEnabled(!kaydediliyor_ &&
                            !alanlar_.value(QStringLiteral("ad"))->text().trimmed().isEmpty());
}

void MarketStok::rafFiltreleriniCiz() {
  rafFiltre_->clear();
  rafFiltre_->addItem(QStringLiteral("Bütün raflar"));
  for (const stok_arka::MarketRafi &r : raflar_)
    rafFiltre_->addItem(
        stok_market::rafAdi(r) + QStringLiteral(" (") + QString::number(r.kalem) + QLatin1Char(')'),
        QVariant::fromValue(r.id));
  // Clearing the box lost its selection, so the current filter is looked up again. The index falls
  // back to the first entry when the shelf is not found.
  rafFiltre_->setCurrentIndex(
      rafFiltresi_ ? std::max(0, rafFiltre_->findData(QVariant::fromValue(*rafFiltresi_))) : 0);
  rafaKoy_->clear();
  for (const stok_arka::MarketRafi &r : raflar_)
    rafaKoy_->addItem(stok_market::rafAdi(r), QVariant::fromValue(r.id));
  rafaKoy_->setCurrentIndex(-1);
}

void MarketStok::ciz() {
  if (cevap_) {
    ozet_->setText(QString::number(cevap_->toplam) + QStringLiteral(" ürün · ") +
                   QString::number(cevap_->azalan) + QStringLiteral(" azalan"));
  } else {
    ozet_->clear();
  }
  // The box holds one entry more than there are shelves, "Bütün raflar": three shelves make four
  // entries. A different count means that the shelves have arrived or that the box is still
  // unfilled; other draws leave it alone.
  if (rafFiltre_->count() != raflar_.size() + 1) rafFiltreleriniCiz();
  rafNotu_->setVisible(raflar_.isEmpty());
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  satirlariCiz();
  seciliCiz();
  dugmeleriAyarla();
}

// Brings the rows in line with the loaded items and reuses the widgets by id. From rows 1, 2, 3 to
// the items 3, 1: row 3 moves to the front, row 1 then already stands at index 1, and row 2 is
// left over and removed.
void MarketStok::satirlariCiz() {
  const QList<stok_arka::MarketKalemi> l = kalemler();
  const qint64 seciliId = secili_ ? secili_->no : -1;
  QHash<qint64, stok_market::KalemSatiri *> eski;
  // satirlar_ is empty from here and is filled again row by row; what remains in eski at the end
  // has no item any more.
  std::swap(eski, satirlar_);
  int sira = 0;
  for (const stok_arka::MarketKalemi &k : l) {
    const qint64 id = k.no;
    // An item can come twice when the stock changed between two pages. The first one gets the row,
    // since satirlar_ holds one widget for an id.
    if (satirlar_.contains(id)) continue;
    stok_market::KalemSatiri *s = eski.take(id);
    if (!s) {
      s = new stok_market::KalemSatiri(tablo_);
      connect(s, &stok_market::KalemSatiri::secildi, this, &MarketStok::sec);
    }
    s->ayarla(k, id == seciliId);
    if (satirDuzeni_->indexOf(s) != sira) {
      satirDuzeni_->removeWidget(s);
      satirDuzeni_->insertWidget(sira, s);
    }
    s->show();
    satirlar_.insert(id, s);
    ++sira;
  }
  for (auto *s : std::as_const(eski)) {
    satirDuzeni_->removeWidget(s);
    bilesenler::cikarSonraSil(s);
  }
  // The read state is changed only after an answer has come, so loading or a first failure stays
  // on show until then. It is also left alone when it already shows the right state.
  if (cevap_ && l.isEmpty() && okuma_->durum() != OkumaDurumu::Durum::Bos)
    okuma_->bos(QStringLiteral("Ürün yok. \"+ Ürün ekle\" ya da depo terminaliyle barkod okutarak ekleyin."));
  else if (cevap_ && !l.isEmpty() && okuma_->durum() != OkumaDurumu::Durum::Icerik)
    okuma_->icerikGoster();
  // A full last page suggests that more may follow: 50 or 100 items show the link, 73 hide it. The
  // items are counted, not the rows, so a duplicate skipped above does not disturb the sum.
  daha_->setVisible(!l.isEmpty() && l.size() % kMarketSayfaBoyu == 0);
}

// Fills the panel from secili_, or hides it when nothing is selected. The amounts come from that
// copy and not from the table's row.
void MarketStok::seciliCiz() {
  seciliKart_->setVisible(secili_.has_value());
  if (!secili_) return;
  const stok_arka::MarketKalemi &k = *secili_;
  seciliAd_->setText(k.ad);
  QString s = QStringLiteral("stok ") + stok_market::sayi(k.miktar) + QLatin1Char(' ') + k.birim;
  if (k.kritik.value_or(0) > 0) s += QStringLiteral(" · kritik ") + stok_market::sayi(k.kritik);
  seciliStok_->setText(s);
  const ogeler::Rol stokRolu = k.azaldi ? ogeler::Rol::hata : ogeler::Rol::ikincil;
  if (ogeler::rolu(seciliStok_) != tema::rolAdi(stokRolu))
    ogeler::rol(seciliStok_, stokRolu, QStringLiteral("font-size:13px;"));
  // The case box makes sense only for an item with a known case size and then shows it, as in
  // "koli (12)".
  koli_->setVisible(k.koliIci.has_value());
  koli_->setText(QStringLiteral("koli (") + stok_market::sayi(k.koliIci) + QLatin1Char(')'));
}

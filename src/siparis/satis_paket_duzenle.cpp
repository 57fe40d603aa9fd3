/*
 * Loads what one pool package needs, lets the user edit it in a dialog and answers with a message
 * to show. `paketDuzenle` awaits the order, then the products, then the payment kinds, and builds
 * the dialog after the last of them. Whether there is an order decides which fields exist, and so
 * which pointers are set: the products text and the amount belong to packages without one. Picker
 * clicks change `secilen_` and the texts are rewritten from it. Both ways of succeeding set
 * `cevap_` before `accept()`, because the handler of `finished` copies it at that moment.
 */
#include "siparis/satis_paket_duzenle.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "tema/tema.h"
#include "veri/havuz_siparisi.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace satis_paket_duzenle {

// Works on a copy, so the caller's list stays as it was. With "Nakit" and "Kredi Kartı" and a
// stored "Çek" the result is "Çek", "Nakit", "Kredi Kartı"; a stored "Nakit" changes nothing. The
// constructor relies on this to find the stored kind in the combo box.
QStringList odemeSecenekleri(const QStringList &secenekler, const QString &kayitli) {
  QStringList l = secenekler;
  if (!kayitli.isEmpty() && !l.contains(kayitli)) l.prepend(kayitli);
  return l;
}

// " 12,5 " is trimmed and reaches the number reader as "12.5". Blanks alone count as empty and so
// as 0. Zero itself passes, and nothing is returned for -1, which `kaydet` turns into its error
// line.
std::optional<double> tutarOku(const QString &metin) {
  QString t = metin.trimmed();
  if (t.isEmpty()) t = QStringLiteral("0");
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const auto d = para::virgulluOku(t);
  if (!d || *d < 0) return std::nullopt;
  return d;
}

namespace detail {

namespace {

// The product picker's most height: beyond it the chips scroll.
constexpr int kSeciciEnCok = 190;

// The name doubles as placeholder and tooltip: the placeholder disappears once the field holds
// text, the tooltip still tells which field it is.
QLineEdit *duzenAlani(const QString &ad, const QString &deger, const char *nesne, QWidget *ust) {
  auto *e = new QLineEdit(deger, ust);
  e->setObjectName(QString::fromLatin1(nesne));
  e->setPlaceholderText(ad);
  e->setToolTip(ad);
  return e;
}

// The field was made under another parent and moves into the wrapper here, so label and field are
// laid out, hidden and destroyed together. The caller keeps its pointer to the field and adds the
// returned wrapper to its layout.
QWidget *etiketli(const QString &ad, QWidget *alan, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  auto *e = new QLabel(ad, w);
  e->setTextFormat(Qt::PlainText);
  ogeler::rol(e, ogeler::Rol::etiket, QStringLiteral("font-size:11px;"));
  l->addWidget(e);
  alan->setParent(w);
  l->addWidget(alan);
  return w;
}

}  // namespace

// The last two initialisers read `paket_`, not the parameter, which has been moved from by then.
// That works because members are initialised in the order of their declaration and `paket_` is
// declared before `odemeler_` and `odeme_`; keep that order in the class.
PaketDuzenle::PaketDuzenle(QString kod, Paket paket, std::optional<Json> siparis,
                           QList<siparis_girisi::GirisUrunu> urunler, QStringList odemeler, QWidget *ust)
    : QDialog(ust),
      kod_(std::move(kod)),
      paket_(std::move(paket)),
      siparis_(std::move(siparis)),
      urunler_(std::move(urunler)),
      odemeler_(odemeSecenekleri(odemeler, paket_.odemeTuru)),
      odeme_(paket_.odemeTuru) {
  setObjectName(QStringLiteral("paketDuzenle"));
  // `siparisli()` needs both an order and a product list. A package with an order but no products
  // therefore gets the narrow dialog with the customer fields alone.
  setMaximumWidth(siparisli() ? 1400 : 680);
  // The customer fields alone open at the size they need (the kit sizes a
  // dialog to its content when it is shown); the order entry below them
  // takes as much of the screen as the dialog may.
  if (siparisli()) {
    // Without a parent the dialog's own screen is measured, and without any screen a fixed size
    // stands in. On an available area of 1366 × 700 the dialog opens at 1366 × 700, on 1920 × 1040
    // at 1400 × 720.
    const QScreen *ekran = ust ? ust->window()->screen() : screen();
    const QSize alan = ekran ? ekran->availableGeometry().size() : QSize(1400, 720);
    resize(std::min(maximumWidth(), alan.width()), std::min(720, alan.height()));
  }
  auto *kok = new QVBoxLayout(this);
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  kok->addWidget(kaydir);
  auto *ic = new QWidget(kaydir);
  auto *l = new QVBoxLayout(ic);
  kaydir->setWidget(ic);

  auto *bas = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Adisyon ") +
                                (paket_.adisyonNo.isEmpty() ? QStringLiteral("yok") : paket_.adisyonNo) +
                                QStringLiteral(" · paketi düzenle"),
                            ic);
  baslik->setTextFormat(Qt::PlainText);
  baslik->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:700;"));
  bas->addWidget(baslik, 1);
  auto *kapat = new QPushButton(QStringLiteral("✕"), ic);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
  bas->addWidget(kapat);
  l->addLayout(bas);

  auto *kart = new QFrame(ic);
  kart->setObjectName(QStringLiteral("kart"));
  ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("QFrame#kart{border-radius:10px;}"));
  auto *kl = new QVBoxLayout(kart);
  auto *s1 = new QHBoxLayout;
  ad_ = duzenAlani(QStringLiteral("Müşteri adı"), paket_.musteriAdi, "ad", kart);
  tel_ = duzenAlani(QStringLiteral("Telefon"), paket_.telefon, "telefon", kart);
  tel_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  odemeSecimi_ = new QComboBox(kart);
  odemeSecimi_->setObjectName(QStringLiteral("odeme"));
  odemeSecimi_->setPlaceholderText(QStringLiteral("Ödeme seçin"));
  odemeSecimi_->addItems(odemeler_);
  // Index -1 selects nothing and lets the placeholder show. A stored kind is in the list for
  // certain, since `odemeSecenekleri` put it there if it was missing.
  odemeSecimi_->setCurrentIndex(odeme_.isEmpty() ? -1 : int(odemeler_.indexOf(odeme_)));
  // `activated` is sent for a choice by the user and not for `setCurrentIndex`, so `odeme_` holds
  // the stored kind until somebody picks another.
  connect(odemeSecimi_, &QComboBox::activated, this,
          [this](int i) { odeme_ = i < 0 ? QString() : odemeSecimi_->itemText(i); });
  s1->addWidget(etiketli(QStringLiteral("Müşteri adı"), ad_, kart), 1);
  s1->addWidget(etiketli(QStringLiteral("Telefon"), tel_, kart), 1);
  s1->addWidget(etiketli(QStringLiteral("Ödeme"), odemeSecimi_, kart), 1);
  kl->addLayout(s1);
  adres_ = duzenAlani(QStringLiteral("Adres"), paket_.adres, "adres", kart);
  kl->addWidget(etiketli(QStringLiteral("Adres"), adres_, kart));
  aciklama_ = duzenAlani(QStringLiteral("Açıklama"), paket_.aciklama, "aciklama", kart);
  kl->addWidget(etiketli(QStringLiteral("Açıklama"), aciklama_, kart));
  // The test is for the order itself and not `siparisli()`. With an order, `urunlerAlani_` and
  // `tutar_` stay null and `kaydet` sends neither value, even when the product list failed to
  // load.
  if (!siparis_) {
    auto *s2 = new QHBoxLayout;
    urunlerAlani_ = duzenAlani(QStringLiteral("Ürünler"), paket_.urunler, "urunler", kart);
    // A total of 0 opens as an empty field with its placeholder. Saving it untouched still sends
    // 0, because `tutarOku` reads an empty text as 0.
    const double toplam = json::gercek(paket_.genelToplam);
    tutar_ = duzenAlani(QStringLiteral("Tutar (₺)"),
                        toplam == 0 ? QString() : deger::sayiMetni(paket_.genelToplam).value_or(QString()),
                        "tutar", kart);
    tutar_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    s2->addWidget(etiketli(QStringLiteral("Ürünler"), urunlerAlani_, kart), 2);
    s2->addWidget(etiketli(QStringLiteral("Tutar (₺)"), tutar_, kart), 1);
    kl->addLayout(s2);
    // The picker comes after the two fields above because its clear button writes to them without
    // a null check.
    if (!urunler_.isEmpty()) kl->addWidget(urunSecici());
  }
  auto *son = new QHBoxLayout;
  hata_ = satis_ortak::mesajSatiri(QString(), true, kart);
  son->addWidget(hata_, 1);
  kaydetDugmesi_ =
      new QPushButton(siparis_ ? QStringLiteral("Müşteri bilgisini kaydet") : QStringLiteral("Kaydet"), kart);
  kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
  kaydetDugmesi_->setMinimumHeight(46);
  ogeler::rol(kaydetDugmesi_, ogeler::Rol::birincil);
  connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
  son->addWidget(kaydetDugmesi_);
  kl->addLayout(son);
  l->addWidget(kart);

  if (siparisli()) {
    SiparisGirisiGirdisi g;
    g.kod = kod_;
    g.urunler = urunler_;
    SiparisGirisiGirdisi::Duzenlenecek d;
    d.id = siparis_arka::siparisKimligi(*siparis_);
    try {
      d.kalemler = siparis_girisi::duzenlenecekKalemler(*siparis_, urunler_);
    } catch (...) {
      d.kalemler.clear();  // malformed lines: the order opens without them, as an empty edit
    }
    g.duzenlenecek = std::move(d);
    // The entry form keeps this callback, so it holds a guarded pointer that turns null if the
    // dialog is destroyed first. `cevap_` is set before `accept()`, which emits `finished` and so
    // triggers the copy of the answer.
    QPointer<PaketDuzenle> ben(this);
    g.kaydedildi = [ben](const std::optional<Json> &) {
      if (!ben) return;
      ben->cevap_ = QStringLiteral("Paketin ürünleri değiştirildi.");
      ben->accept();
    };
    auto *giris = new SiparisGirisi(std::move(g), ic);
    giris->setObjectName(QStringLiteral("siparisGirisi"));
    l->addWidget(giris, 1);
  }
  l->addStretch();
}

// The frame is made without a parent and gets one when the constructor adds it to the card's
// layout. The members for the scroll area and the inner layout must be set before the first
// `seciciCiz()`, which returns at once without that layout.
QWidget *PaketDuzenle::urunSecici() {
  secici_ = new QFrame;
  secici_->setObjectName(QStringLiteral("urunSecici"));
  ogeler::rol(secici_, ogeler::Rol::kart, QStringLiteral("QFrame#urunSecici{border-radius:8px;}"));
  auto *l = new QVBoxLayout(secici_);
  auto *bas = new QHBoxLayout;
  auto *b = new QLabel(QStringLiteral("Üründen seç"), secici_);
  b->setTextFormat(Qt::PlainText);
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  bas->addWidget(b);
  auto *ara = new QLineEdit(secici_);
  ara->setObjectName(QStringLiteral("ara"));
  ara->setPlaceholderText(QStringLiteral("Ara"));
  ara->setFixedWidth(160);
  // The search narrows which chips are drawn and leaves `secilen_` alone, so a product hidden by
  // the search stays chosen and stays in the total.
  connect(ara, &QLineEdit::textChanged, this, [this](const QString &t) {
    ara_ = t;
    seciciCiz();
  });
  bas->addWidget(ara);
  bas->addStretch();
  auto *temizle = new QPushButton(QStringLiteral("Temizle"), secici_);
  temizle->setObjectName(QStringLiteral("temizle"));
  ogeler::rol(temizle, ogeler::Rol::sessiz);
  // The texts are written here directly, as `sec` is not involved. Whatever was typed by hand in
  // the products field goes too, and the amount becomes "0".
  connect(temizle, &QPushButton::clicked, this, [this] {
    secilen_.clear();
    urunlerAlani_->setText(QString());
    tutar_->setText(QStringLiteral("0"));
    seciciCiz();
  });
  bas->addWidget(temizle);
  l->addLayout(bas);
  auto *kaydir = bilesenler::kaydirmaAlani(secici_);
  kaydir->setMaximumHeight(kSeciciEnCok);
  seciciKaydir_ = kaydir;
  // The chips wrap to the width of the viewport, so a change of that width can change how many
  // rows they need. The filter catches the resize and measures again.
  kaydir->viewport()->installEventFilter(this);
  auto *ic = new QWidget(kaydir);
  seciciDuzeni_ = new QVBoxLayout(ic);
  seciciDuzeni_->setContentsMargins(0, 0, 0, 0);
  kaydir->setWidget(ic);
  l->addWidget(kaydir);
  seciciCiz();
  return secici_;
}

// Draws all the chips anew from `urunler_`, `secilen_` and `ara_` instead of updating single
// buttons, so labels, colours and minus buttons cannot drift from the chosen quantities.
void PaketDuzenle::seciciCiz() {
  if (!seciciDuzeni_) return;
  if (auto *t = secici_->findChild<QPushButton *>(QStringLiteral("temizle")))
    t->setVisible(!secilen_.isEmpty());
  // A click on a chip leads here through `sec`, while that chip is still sending its signal. The
  // old content is therefore handed to a helper and not deleted on the spot, which would destroy
  // the sender in the middle of its own click.
  bilesenler::cikarSonraSil(seciciIcerik_);
  auto *yeni = new QWidget(seciciDuzeni_->parentWidget());
  auto *l = new QVBoxLayout(yeni);
  l->setContentsMargins(0, 0, 0, 0);
  const QString ara = metin::kucukTr(ara_.trimmed());
  // Categories keep the order in which the products first mention them. Each one then goes through
  // the whole product list again to collect its matches.
  QStringList gruplar;
  for (const auto &u : urunler_)
    if (!gruplar.contains(u.kategori)) gruplar << u.kategori;
  for (const QString &grup : gruplar) {
    QList<const siparis_girisi::GirisUrunu *> liste;
    for (const auto &u : urunler_)
      if (u.kategori == grup && (ara.isEmpty() || metin::kucukTr(u.ad).contains(ara))) liste << &u;
    // A category without a match gets no heading. Products with an empty category are still drawn,
    // just without a heading above them.
    if (liste.isEmpty()) continue;
    if (!grup.isEmpty()) {
      auto *g = new QLabel(grup, yeni);
      g->setTextFormat(Qt::PlainText);
      ogeler::rol(g, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
      l->addWidget(g);
    }
    auto *satir = new QWidget(yeni);
    auto *sl = new KasaAkisDuzeni(satir, 6, 6);
    sl->setContentsMargins(0, 0, 0, 0);
    for (const auto *u : liste) {
      const int adet = secilen_.value(u->id);
      QString yazi = u->ad;
      if (u->fiyat) yazi += QLatin1Char(' ') + para::ham(deger::gercekMetni(*u->fiyat), para::Birim::Lira);
      if (adet > 0) yazi += QStringLiteral("  ×") + QString::number(adet);
      auto *cip = new QWidget(satir);
      auto *cl = new QHBoxLayout(cip);
      cl->setContentsMargins(0, 0, 0, 0);
      cl->setSpacing(2);
      auto *b = new QPushButton(yazi, cip);
      b->setObjectName(QStringLiteral("urun_") + QString::number(u->id));
      b->setCheckable(true);
      b->setChecked(adet > 0);
      ogeler::rol(b, adet > 0 ? ogeler::Rol::birincil : ogeler::Rol::sessiz);
      const qint64 id = u->id;
      // Each click adds one, whether or not the chip was checked. The button's own toggling does
      // not matter, since the redraw sets the checked state from the quantity. The id is captured
      // by value, as the loop's pointer changes.
      connect(b, &QPushButton::clicked, this, [this, id] { sec(id, 1); });
      cl->addWidget(b);
      if (adet > 0) {
        auto *eksi = new QPushButton(QStringLiteral("−"), cip);
        eksi->setObjectName(QStringLiteral("azalt_") + QString::number(u->id));
        eksi->setToolTip(QStringLiteral("Azalt"));
        eksi->setFixedSize(16, 16);
        ogeler::rol(eksi, ogeler::Rol::duz);
        connect(eksi, &QPushButton::clicked, this, [this, id] { sec(id, -1); });
        cl->addWidget(eksi);
      }
      sl->addWidget(cip);
    }
    l->addWidget(satir);
  }
  seciciDuzeni_->addWidget(yeni);
  seciciIcerik_ = yeni;
  seciciBoyu();
}

// The chips show in full up to the picker's most height: a scroll area asks
// only for a few lines, and the dialog, as tall as its content, would leave
// it a sliver with the rest behind its bar. Their lines follow the width.
void PaketDuzenle::seciciBoyu() {
  if (!seciciKaydir_ || !seciciIcerik_) return;
  // The style must be applied before measuring, otherwise the chips would be measured with the
  // wrong fonts and padding.
  seciciIcerik_->ensurePolished();
  // Before the dialog is laid out the viewport can be narrower than the widest chip; the content's
  // least width then takes over, so that the height is not computed for an impossible width.
  const int genislik = std::max(seciciKaydir_->viewport()->width(), seciciIcerik_->minimumSizeHint().width());
  const int boy = seciciIcerik_->hasHeightForWidth() ? seciciIcerik_->heightForWidth(genislik)
                                                     : seciciIcerik_->sizeHint().height();
  // Content of 120 with a frame of 1 asks for 122, while content of 400 stops at 190 and scrolls.
  seciciKaydir_->setMinimumHeight(std::min(kSeciciEnCok, boy + 2 * seciciKaydir_->frameWidth()));
}

bool PaketDuzenle::eventFilter(QObject *o, QEvent *e) {
  if (seciciKaydir_ && o == seciciKaydir_->viewport() && e->type() == QEvent::Resize) seciciBoyu();
  return QDialog::eventFilter(o, e);
}

// A quantity that falls to 0 or below is removed, so `secilen_` holds positive numbers alone. The
// text follows the order of the product list, not of the clicks: two Ayran at 15 and one Pide at
// 120 give "2× Ayran, 1× Pide" and a total of 150. A product without a price adds 0. Text typed by
// hand is overwritten.
void PaketDuzenle::sec(qint64 urunId, int degisim) {
  const int yeni = secilen_.value(urunId) + degisim;
  if (yeni > 0)
    secilen_[urunId] = yeni;
  else
    secilen_.remove(urunId);
  QStringList parcalar;
  double toplam = 0;
  for (const auto &u : urunler_) {
    const int adet = secilen_.value(u.id);
    if (adet <= 0) continue;
    parcalar << QString::number(adet) + QStringLiteral("× ") + u.ad;
    toplam += u.fiyat.value_or(0) * adet;
  }
  if (urunlerAlani_) urunlerAlani_->setText(parcalar.join(QStringLiteral(", ")));
  if (tutar_) tutar_->setText(deger::sayiMetni(Json(para::yuvarla(toplam))).value_or(QStringLiteral("0.0")));
  seciciCiz();
}

// Saves the customer fields and, without an order, the products text and the amount. The button is
// off while the call runs, so a second click cannot send it twice, and each path that leaves the
// dialog open turns it on again.
QCoro::Task<> PaketDuzenle::kaydet() {
  QPointer<PaketDuzenle> ben(this);
  kaydetDugmesi_->setEnabled(false);
  hata_->setText(QString());
  hata_->hide();
  siparis_arka::PaketDuzeni d;
  d.musteriAdi = ad_->text();
  d.telefon = tel_->text();
  d.adres = adres_->text();
  d.aciklama = aciklama_->text();
  d.odemeTuru = odeme_;
  if (!siparis_) {
    const auto tutar = tutarOku(tutar_->text());
    if (!tutar) {
      kaydetDugmesi_->setEnabled(true);
      hata_->setText(QStringLiteral("Tutar sıfır ya da daha büyük olmalı."));
      hata_->show();
      co_return;
    }
    d.urunler = urunlerAlani_->text();
    d.genelToplam = *tutar;
  }
  // The failure is kept until after the `ben` check. The dialog may have been destroyed during the
  // wait, and both outcomes touch members.
  std::exception_ptr hata;
  try {
    co_await siparis_arka::havuzPaketiDuzenle(kod_, paket_.id, std::move(d));
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (!hata) {
    cevap_ = QStringLiteral("Paket bilgileri kaydedildi.");
    accept();
    co_return;
  }
  kaydetDugmesi_->setEnabled(true);
  QString metin = paketler::hataMetni(hata);
  if (metin.isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
  hata_->setText(metin);
  hata_->show();
}

}  // namespace detail

// The arguments are taken by value because the coroutine outlives the call that started it.
// `baglam` is watched through a guarded pointer, as it can be destroyed during any of the waits.
QCoro::Task<std::optional<QString>> paketDuzenle(QWidget *baglam, QString kod, Paket paket) {
  QPointer<QWidget> b(baglam);
  std::optional<Json> siparis;
  try {
    // An object is the order, null means that the package has none, and any other answer is thrown
    // into the handler below, which treats it like a failed call. Opening the editor without a
    // known order state would offer the wrong fields.
    const Json c = co_await havuz_siparisi::oku(kod, paket.id);
    if (c.is_object())
      siparis = c;
    else if (!c.is_null())
      throw std::runtime_error("Paketin siparişi okunamadı.");
  } catch (...) {
    if (b) {
      QString metin = paketler::hataMetni(std::current_exception());
      if (metin.isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
      bilesenler::bildir(b, metin, true);
    }
    co_return std::nullopt;
  }
  QList<siparis_girisi::GirisUrunu> urunler;
  try {
    urunler = co_await siparis_girisi::girisUrunleri(kod);
  } catch (...) {
    urunler.clear();  // the editor then offers no picker and no order lines
  }
  QStringList ilkler;
  ilkler << QStringLiteral("Nakit") << QStringLiteral("Kredi Kartı");
  const QStringList odemeler = co_await siparis_girisi::odemeSekilleri(kod, ilkler);
  if (!b) co_return std::nullopt;
  auto *d = new detail::PaketDuzenle(kod, std::move(paket), std::move(siparis), std::move(urunler), odemeler,
                                     b->window());
  // The answer lives outside the dialog, so it can still be read after the wait even if the dialog
  // is gone. It starts as nothing, and `finished` overwrites it with whatever `cevap_` holds at
  // closing.
  auto cevap = std::make_shared<std::optional<QString>>();
  QObject::connect(d, &QDialog::finished, d, [d, cevap] { *cevap = d->cevap(); });
  co_await bilesenler::diyalogBekle(d);
  co_return *cevap;
}

}  // namespace satis_paket_duzenle

/*
 * Builds the register's frame, starts the product read and turns the screen's state into grid
 * cells. The widgets are built first; until the read answers, urunler_ stays unset and the grid's
 * place shows a loading or error state. Typing, a group choice and a server answer each change the
 * state and then call izgaraCiz, which draws from that state. Taps come back through hucreyeDokun,
 * which changes the group state or hands the product to ekle. Cells hold bare pointers to
 * products, so code that replaces a product list must redraw before returning to the event loop.
 */
#include "ortak/kasa/kasa_ekrani.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/kasa/kasa_kaplama.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tam_ekran.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/kasa_ust_dugmeleri.h"
#include "ortak/kasa/kasa_vardiyasi.h"
#include "ortak/kasa/kuyruk_cipi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_ayarlari.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/urunler.h"
#include "zemvar/paketler.h"

using kasa_ekrani::Hucre;
using kasa_ekrani::Urun;

namespace {
// Products from this many on are also searched on the server.
constexpr int kUzakAramaEsigi = 1500;

// The clock starts at the first call, so only differences between readings mean anything.
// Nanoseconds become fractional milliseconds: 2,500,000 gives 2.5.
double monotonMs() {
  static QElapsedTimer t = [] {
    QElapsedTimer e;
    e.start();
    return e;
  }();
  return double(t.nsecsElapsed()) / 1e6;
}
}  // namespace

// The order matters: kur makes the widgets that yukle's answer and the redraws use, and the
// application-wide event filter is installed only after them. The clock defaults to monotonMs
// until saatAyarla replaces it.
KasaEkrani::KasaEkrani(QString kod, QString ad, std::function<void()> geri, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ad_(std::move(ad)), geri_(std::move(geri)), saat_(&monotonMs) {
  setObjectName(QStringLiteral("kasaEkrani"));
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(this, ogeler::Rol::zemin);
  aramaZamani_.setSingleShot(true);
  tarayiciZamani_.setSingleShot(true);
  // When the key pause runs out, the input is finished only if tarayici_ judges that it came from
  // a scanner.
  connect(&tarayiciZamani_, &QTimer::timeout, this, [this] {
    if (tarayici_.tarayicidan()) bitir();
  });
  kur();
  yukle();
  qApp->installEventFilter(this);
  connect(&cihaz_yetkisi::cihazYetkisi(), &GozlenenJson::degisti, this, [this] {
    sadakatGuncelle();
    sagCiz();
  });
}

// Qt would delete child widgets in the base destructor, after this class's own members are gone.
// Hence the explicit delete at the end, once the filter is removed and the timers are stopped.
KasaEkrani::~KasaEkrani() {
  qApp->removeEventFilter(this);
  aramaZamani_.stop();
  tarayiciZamani_.stop();
  tartiKes();
  // The content goes while the register's state is whole: it may stand in
  // the layer over the window, outside this widget's children.
  delete kaplama_;
}

// Runs once, from the constructor. The four calls at the end need every widget made above them,
// and duzenle also relies on govde_ holding the left pane at index 0 and the right column at index
// 1.
void KasaEkrani::kur() {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  icerik_ = new QWidget;
  icerik_->setObjectName(QStringLiteral("kasaIcerigi"));
  kaplama_ = new KasaKaplama(icerik_, this);
  dis->addWidget(kaplama_);

  // The bar and the chip keep their own gap below them, and none while empty.
  auto *sutun = new QVBoxLayout(icerik_);
  sutun->setContentsMargins(8, 8, 8, 8);
  sutun->setSpacing(0);
  vardiya_ = new KasaVardiyasi(kod_, icerik_);
  sutun->addWidget(vardiya_);
  kuyruk_ = new KuyrukCipi(icerik_);
  sutun->addWidget(kuyruk_);

  govde_ = new QBoxLayout(QBoxLayout::LeftToRight);
  govde_->setSpacing(8);
  sutun->addLayout(govde_, 1);

  // ---- left pane
  sol_ = new QWidget(icerik_);
  auto *sol = new QVBoxLayout(sol_);
  sol->setContentsMargins(0, 0, 0, 0);
  sol->setSpacing(8);
  auto *tuslar = new QHBoxLayout;
  tuslar->setSpacing(8);
  tuslar->addWidget(new KasaMenuDugmesi(sol_));
  auto *ozet = new KasaTusu(
      QStringLiteral("Özet"),
      [this] {
        if (geri_) geri_();
      },
      tema::Rol::yuzey, tema::Rol::metin, 56, 18, QStringLiteral("Günün özeti"), sol_);
  ozet->setObjectName(QStringLiteral("ozetTusu"));
  tuslar->addWidget(ozet, 1);
  tuslar->addWidget(new AlimDugmesi(kod_, ad_, sol_), 1);
  tuslar->addWidget(new KasaSesDugmesi({QStringLiteral("kasa"), QStringLiteral("siparis")}, 56, 56, sol_));
  sol->addLayout(tuslar);

  arama_ = new QLineEdit(sol_);
  arama_->setObjectName(QStringLiteral("arama"));
  arama_->setPlaceholderText(QStringLiteral("Ürün ara ya da barkod okut"));
  arama_->setFixedHeight(48);
  QFont af = arama_->font();
  af.setPixelSize(18);
  arama_->setFont(af);
  connect(arama_, &QLineEdit::textChanged, this, [this] { aramaDegisti(); });
  connect(arama_, &QLineEdit::returnPressed, this, [this] { aramaGonderildi(); });
  sol->addWidget(arama_);

  urunAlani_ = new QStackedWidget(sol_);
  urunDurumu_ = new OkumaDurumu(nullptr, urunAlani_);
  urunDurumu_->hizalamaAyarla(Qt::AlignCenter);
  izgara_ = new kasa_ekrani::UrunIzgarasi(urunAlani_);
  izgara_->dokunuldu = [this](const Hucre &h) { hucreyeDokun(h); };
  urunAlani_->addWidget(urunDurumu_);
  urunAlani_->addWidget(izgara_);
  sol->addWidget(urunAlani_, 1);

  // ---- right pane: it scrolls where the window is shorter than its keys
  // (a 720 px screen under the panel's notices, with the keypad open), so
  // that no key is squeezed over another; the payment keys and the sale's
  // actions stay under it, in view without a scroll
  sagKaydirma_ = bilesenler::kaydirmaAlani(icerik_);
  sagKaydirma_->setObjectName(QStringLiteral("kasaSag"));
  sagKaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sag_ = new QWidget;
  sag_->setObjectName(QStringLiteral("kasaSagIcerik"));
  sagDuzen_ = new QVBoxLayout(sag_);
  sagDuzen_->setContentsMargins(0, 0, 0, 0);
  sagDuzen_->setSpacing(8);
  auto *ust = new QHBoxLayout;
  ust->setSpacing(8);
  ust->addWidget(new KasaTamEkranDugmesi(sag_), 1);
  ustDugmeler_ = new KasaUstDugmeleri(sag_);
  ust->addWidget(ustDugmeler_, 2);
  sagDuzen_->addLayout(ust);
  sepetKarti_ = new QWidget(sag_);
  sagDuzen_->addWidget(sepetKarti_, 1);
  mesaj_yazi_ = new QLabel(sag_);
  mesaj_yazi_->setObjectName(QStringLiteral("mesaj"));
  mesaj_yazi_->setWordWrap(true);
  mesaj_yazi_->hide();
  sagDuzen_->addWidget(mesaj_yazi_);
  sadakatYeri_ = new QWidget(sag_);
  auto *sy = new QVBoxLayout(sadakatYeri_);
  sy->setContentsMargins(0, 0, 0, 0);
  sagDuzen_->addWidget(sadakatYeri_);
  alt_ = new QWidget(sag_);
  sagDuzen_->addWidget(alt_);

  sagKaydirma_->setWidget(sag_);
  odeme_ = new QWidget(icerik_);
  odeme_->setObjectName(QStringLiteral("kasaOdeme"));
  auto *od = new QVBoxLayout(odeme_);
  od->setContentsMargins(0, 0, 0, 0);
  odemeIci_ = new QWidget(odeme_);
  od->addWidget(odemeIci_);
  auto *sagSutun = new QVBoxLayout;
  sagSutun->setContentsMargins(0, 0, 0, 0);
  sagSutun->setSpacing(8);
  sagSutun->addWidget(sagKaydirma_, 1);
  sagSutun->addWidget(odeme_);
  govde_->addWidget(sol_, 1);
  govde_->addLayout(sagSutun);
  duzenle();
  sadakatGuncelle();
  izgaraCiz();
  sagCiz();
}

// At 768 px and wider the panes stand side by side, the right one fixed at 416 and the left taking
// the rest. Below that they are stacked and share the height 2 to 3, so 500 px splits into about
// 200 and 300 if the minimum sizes allow. setFixedWidth sets both the minimum and the maximum, so
// the narrow branch has to release both.
void KasaEkrani::duzenle() {
  // The width the content has: its own place, or the whole window.
  if (icerik_->width() >= 768) {
    govde_->setDirection(QBoxLayout::LeftToRight);
    sagKaydirma_->setFixedWidth(416);
    sagKaydirma_->setMaximumHeight(QWIDGETSIZE_MAX);
    odeme_->setFixedWidth(416);
    govde_->setStretch(0, 1);
    govde_->setStretch(1, 0);
  } else {
    govde_->setDirection(QBoxLayout::TopToBottom);
    sagKaydirma_->setMinimumWidth(0);
    sagKaydirma_->setMaximumWidth(QWIDGETSIZE_MAX);
    odeme_->setMinimumWidth(0);
    odeme_->setMaximumWidth(QWIDGETSIZE_MAX);
    govde_->setStretch(0, 2);
    govde_->setStretch(1, 3);
  }
}

void KasaEkrani::yukle() {
  QPointer<KasaEkrani> ben(this);
  // The code is passed as a parameter, not captured: the temporary lambda is gone before the
  // coroutine resumes, while parameters live in its frame. After the wait `ben` must be tested
  // before use, as the screen may have been closed.
  [](QPointer<KasaEkrani> ben, QString kod) -> QCoro::Task<> {
    QList<urunler::KasaUrunu> cevap;
    try {
      cevap = co_await urunler::kasaUrunKayitlari(kod);
    } catch (...) {
      const QString m = paketler::hataMetni(std::current_exception());
      if (!ben) co_return;
      ben->mesajVer(m, true);
      // Never left empty, because izgaraCiz takes an empty urunHatasi_ to mean that the products
      // are still loading.
      ben->urunHatasi_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
      ben->izgaraCiz();
      co_return;
    }
    if (!ben) co_return;
    QList<Urun> urunler;
    for (urunler::KasaUrunu &u : cevap) urunler.append(Urun::oku(std::move(u)));
    // The groups are made before the list is moved away. The old filtering belongs to the replaced
    // list, so it is dropped before the redraw.
    ben->gruplar_ = kasa_ekrani::kategoriler(urunler);
    ben->urunler_ = std::move(urunler);
    ben->suzme_.reset();
    ben->izgaraCiz();
  }(ben, kod_);
}

// Gives an empty list before the products are loaded. The pointers are good only while the lists
// they come from stay unchanged. suzme_ is mutable so that this const method can hand it over for
// updating.
QList<const Urun *> KasaEkrani::gorunenUrunler() const {
  if (!urunler_) return {};
  return kasa_ekrani::gorunen(*urunler_, grup_, arama_->text(), uzak_, &suzme_);
}

// Shows the local matches at once, then may schedule a server search. The timeout is connected
// anew on each change, so the old connection must go first; otherwise typing "elma" would leave
// three connections and send three requests.
void KasaEkrani::aramaDegisti() {
  izgaraCiz();
  aramaZamani_.stop();
  aramaZamani_.disconnect();
  const QString metin = arama_->text().trimmed();
  // With 1500 products "el" is also searched on the server; "e", or a list of 1499, is not. The
  // timer is already stopped here, so no earlier search stays pending.
  if (!urunler_ || urunler_->size() < kUzakAramaEsigi || metin.size() < 2) return;
  connect(&aramaZamani_, &QTimer::timeout, this, [this] {
    const QString m = arama_->text().trimmed();
    QPointer<KasaEkrani> ben(this);
    [](QPointer<KasaEkrani> ben, QString kod, QString m) -> QCoro::Task<> {
      QList<urunler::KasaUrunu> cevap;
      try {
        cevap = co_await urunler::kasadaAra(kod, m);
      } catch (...) {
        // A failed search finds nothing beyond the local products.
        cevap.clear();
      }
      if (!ben) co_return;
      kasa_ekrani::UzakArama u;
      // The answer keeps the text it was asked for, since the box may hold another text by now.
      u.metin = m;
      for (urunler::KasaUrunu &x : cevap) u.urunler.append(Urun::oku(std::move(x)));
      ben->uzak_ = std::move(u);
      ben->izgaraCiz();
    }(ben, kod_, m);
  });
  // Each further change restarts the wait, so a request goes out only after 350 ms without typing.
  aramaZamani_.start(350);
}

// Enter treats 6 to 14 digits as a barcode: "12345678" goes to barkodla and the box is emptied
// whatever the result. "8690" is too short and stays as search text. The focus returns to the box
// in both cases, ready for the next entry.
void KasaEkrani::aramaGonderildi() {
  static const QRegularExpression barkod(QStringLiteral("^\\d{6,14}$"));
  const QString m = arama_->text().trimmed();
  if (barkod.match(m).hasMatch()) {
    barkodla(m);
    arama_->clear();
    izgaraCiz();
  }
  arama_->setFocus();
}

void KasaEkrani::izgaraCiz() {
  if (!urunler_) {
    // The products are not read again while the screen is open: a failure
    // stays on the grid as well as in the message strip.
    if (urunHatasi_.isEmpty())
      urunDurumu_->yukleniyor();
    else
      urunDurumu_->hata(urunHatasi_);
    urunAlani_->setCurrentWidget(urunDurumu_);
    return;
  }
  const QList<const Urun *> gorunen = gorunenUrunler();
  if (gorunen.isEmpty()) {
    urunDurumu_->bos(urunler_->isEmpty() ? QStringLiteral("Satışta fiyatlı ürün yok; Ürünler'den ekleyin.")
                                         : QStringLiteral("Ürün bulunamadı."));
    urunAlani_->setCurrentWidget(urunDurumu_);
    // Empties the hidden grid as well, so that its model keeps no pointers to products that are no
    // longer shown.
    izgara_->modeli()->hucreleriAyarla({});
    return;
  }
  QList<Hucre> hucreler;
  hucreler.reserve(gorunen.size() + 16);
  const QStringList &gruplar = gruplar_;
  // Group cells appear only when there are at least two groups to choose from. With three groups
  // unfolded and ten products the grid gets 1 + 3 + 10 = 14 cells.
  if (gruplar.size() >= 2) {
    Hucre g;
    g.tur = Hucre::Tur::Gruplar;
    g.etiket = QStringLiteral("Gruplar");
    g.acik = gruplarAcik_;
    g.secili = grup_.has_value();
    hucreler.append(g);
    if (gruplarAcik_) {
      for (const QString &ad : gruplar) {
        Hucre h;
        h.tur = Hucre::Tur::Grup;
        h.etiket = ad;
        h.secili = grup_ && *grup_ == ad;
        hucreler.append(h);
      }
    }
  }
  for (const Urun *u : gorunen) {
    Hucre h;
    h.urun = u;
    hucreler.append(h);
  }
  izgara_->modeli()->hucreleriAyarla(std::move(hucreler));
  urunAlani_->setCurrentWidget(izgara_);
}

// The "Gruplar" cell has three steps: an open list folds and keeps the chosen group, a folded one
// with a group chosen drops that group, and a folded one without a choice opens. Choosing a group
// also folds the list, so the next tap on "Gruplar" shows all groups' products again.
void KasaEkrani::hucreyeDokun(const Hucre &h) {
  switch (h.tur) {
    case Hucre::Tur::Gruplar:
      if (gruplarAcik_)
        gruplarAcik_ = false;
      else if (grup_)
        grup_.reset();
      else
        gruplarAcik_ = true;
      izgaraCiz();
      break;
    case Hucre::Tur::Grup:
      grup_ = h.etiket;
      gruplarAcik_ = false;
      izgaraCiz();
      break;
    case Hucre::Tur::Urun:
      // A cell without a product is ignored.
      if (h.urun) ekle(*h.urun);
      break;
  }
}

/*
 * Runs the register window as one loop of state and redraw. Reads, feed events, clicks and timers
 * change members such as `masalar_`, `bekleyen_` or `sekme_`, and `ciz()` then redraws the notice,
 * the invoice strip and the tabs and lets `gorunumKur()` rebuild the tab's view if its key has
 * changed. The entry form comes from `formuKur()` after the first read; other tabs hide it but do
 * not remove it. A save passes through `girildi()` to `yenidenKur()`, which raises `kurulus_` and
 * so changes the keys. Work that may finish after the register is gone checks the shared flag
 * `canli_` before it touches a member.
 */
#include "siparis/restoran_kasa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>

#include "ortak/kasa/kasa_alim.h"
#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/kasa/kasa_kaplama.h"
#include "ortak/kasa/kasa_tam_ekran.h"
#include "ortak/kasa/kasa_vardiyasi.h"
#include "ortak/kasa/kuyruk_cipi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_ayarlari.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "servis/fis.h"
#include "siparis/restoran_kasa_saat.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_musteri.h"
#include "siparis/siparis_mutfak.h"
#include "siparis/siparis_restoran_kasa.h"
#include "siparis/siparis_ust_cubugu.h"
#include "siparis/siparisler.h"
#include "veri/gunun_siparisleri.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace {

// Returns the static pointer by reference so that `saatAyarla()` can assign through it. Null means
// that the constructor takes the Qt clock.
CanliSaati *&restoranKasaSaati() {
  static CanliSaati *saat = nullptr;
  return saat;
}

struct RestoranSekmesi {
  const char *anahtar;
  const char *etiket;
};
// The order matters: the constructor fills `sekmeler_` and `rozetler_` in this order, and `ciz()`
// finds a button's key here by the same index.
constexpr RestoranSekmesi restoranSekmeleri[] = {{"acik", "Kasa"},
                                                 {"yeni", "Sipariş"},
                                                 {"masalar", "Masalar"},
                                                 {"rezerve", "Rezerve"},
                                                 {"mutfak", "Mutfak"}};

}  // namespace

void RestoranKasa::saatAyarla(CanliSaati *saat) { restoranKasaSaati() = saat; }

SiparisGirisi *RestoranKasa::form() const { return form_.data(); }

QString RestoranKasa::kayitNotu(const std::optional<Json> &siparis) {
  if (!siparis) return QStringLiteral("Masa rezerve edildi; Rezerve sayfasında görünür.");
  QString m = QStringLiteral("Kayıt açıldı");
  // A total that is missing or zero is left out, and the notice then reads "Kayıt açıldı; Kasa
  // sekmesinde görünür."
  if (const auto t = siparis_arka::siparisToplami(*siparis); t && *t != 0)
    m += QStringLiteral(" · ") + para::kisaLira(*t);
  return m + QStringLiteral("; Kasa sekmesinde görünür.");
}

// With empty page builders the table plan and reservation tabs get a placeholder page in
// `gorunumKur()`.
RestoranKasa::RestoranKasa(QString kod, QString ad, std::function<void()> ozet, QWidget *ust)
    : RestoranKasa(std::move(kod), std::move(ad), std::move(ozet), RestoranKasaParcalari{}, ust) {}

RestoranKasa::RestoranKasa(QString kod, QString ad, std::function<void()> ozet,
                           RestoranKasaParcalari parcalar, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ad_(std::move(ad)),
      ozet_(std::move(ozet)),
      parcalar_(std::move(parcalar)) {
  // The clock is picked once and kept, so a later `saatAyarla()` does not move this register's
  // waits. It must be set before the first `tekrarla()` or `goster()`.
  saat_ = restoranKasaSaati() ? restoranKasaSaati() : &restoran_kasa_saati::qt();
  setObjectName(QStringLiteral("restoranKasa"));

  // Made without a parent, because it is handed to the `KasaKaplama` once everything inside it has
  // been built.
  icerik_ = new QWidget;
  icerik_->setObjectName(QStringLiteral("restoranKasaIcerik"));
  icerik_->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(icerik_, ogeler::Rol::zemin);
  auto *d = new QVBoxLayout(icerik_);
  d->setContentsMargins(12, 12, 12, 12);
  d->setSpacing(8);

  notEtiketi_ = new QLabel(icerik_);
  notEtiketi_->setObjectName(QStringLiteral("kayitNotu"));
  notEtiketi_->setWordWrap(true);
  ogeler::rol(notEtiketi_, ogeler::Rol::basariHap,
              QStringLiteral("QLabel{font-size:13pt;border-radius:8px;padding:8px 12px;}"));
  d->addWidget(notEtiketi_);

  faturaSeridi_ = new QFrame(icerik_);
  faturaSeridi_->setObjectName(QStringLiteral("faturaSeridi"));
  ogeler::rol(faturaSeridi_, ogeler::Rol::yuzey, QStringLiteral("QFrame#faturaSeridi{border-radius:8px;}"));
  faturaDuzeni_ = new QHBoxLayout(faturaSeridi_);
  faturaDuzeni_->setContentsMargins(12, 6, 6, 6);
  d->addWidget(faturaSeridi_);

  d->addWidget(new KasaVardiyasi(kod_, icerik_));
  d->addWidget(new KuyrukCipi(icerik_));

  // top row: the menu key, the tabs and "Özet" on the left; full screen, the
  // board's bar and the sound key on the right, as wide as the cart
  auto *ustSatir = new QHBoxLayout;
  ustSatir->setSpacing(6);
  auto *sol = new QHBoxLayout;
  sol->setSpacing(6);
  sol->addWidget(new KasaMenuDugmesi(icerik_));
  for (const auto &t : restoranSekmeleri) {
    const QString anahtar = QLatin1String(t.anahtar);
    auto *b = new QPushButton(icerik_);
    b->setObjectName(QStringLiteral("sekme_") + anahtar);
    b->setFixedHeight(56);
    b->setMinimumWidth(60);
    // The button's own size hint is ignored, so the tabs share the row evenly by their stretch.
    // The minimum width that `ciz()` works out is what keeps a name from being squeezed.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *bl = new QHBoxLayout(b);
    bl->setContentsMargins(8, 0, 8, 0);
    bl->setSpacing(4);
    bl->addStretch(1);
    // as wide as its name, centred by the stretches on either side; on a
    // narrow window cut with "…", the name as tooltip
    auto *etiket = new KisaltanEtiket(QString::fromUtf8(t.etiket), b);
    etiket->setObjectName(QStringLiteral("etiket"));
    // Mouse events go through the label to the button under it, so the whole tab acts as one key.
    etiket->setAttribute(Qt::WA_TransparentForMouseEvents);
    etiket->setAlignment(Qt::AlignCenter);
    bl->addWidget(etiket, 0);
    auto *rozet = new QLabel(b);
    rozet->setObjectName(QStringLiteral("rozet"));
    rozet->setAttribute(Qt::WA_TransparentForMouseEvents);
    rozet->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    rozet->hide();
    bl->addWidget(rozet);
    bl->addStretch(1);
    connect(b, &QPushButton::clicked, this, [this, anahtar] {
      if (anahtar == QLatin1String("masalar")) {
        menuAc();
        return;
      }
      // Without a request the board's key ends in 0, so a board opened for one table, say
      // "acik0-1", is replaced by "acik0-0".
      if (anahtar == QLatin1String("acik")) masaIstegi_.reset();  // every order again
      sekmeSec(anahtar);
    });
    // Kept because `menuAc()` takes the width and position of the table menu from this button.
    if (anahtar == QLatin1String("masalar")) masalarDugmesi_ = b;
    sekmeler_ << b;
    rozetler_ << rozet;
    sol->addWidget(b, 1);
  }
  auto *ozetTusu = new QPushButton(QStringLiteral("Özet"), icerik_);
  ozetTusu->setObjectName(QStringLiteral("ozetTusu"));
  ozetTusu->setToolTip(QStringLiteral("Günün özeti"));
  ozetTusu->setFixedSize(56, 56);
  // a square key: the text needs the width the usual button padding takes
  ogeler::rol(ozetTusu, ogeler::Rol::acikCip,
              QStringLiteral("QPushButton{border-radius:10px;font-weight:600;padding:0px 2px;}"));
  connect(ozetTusu, &QPushButton::clicked, this, [this] {
    if (ozet_) ozet_();
  });
  sol->addWidget(ozetTusu);
  ustSatir->addLayout(sol, 1);

  auto *sag = new QWidget(icerik_);
  sag->setObjectName(QStringLiteral("sagUst"));
  // As wide as the cart where there is room; on a narrow window it gives
  // way, so that every tab shows its whole name.
  sag->setMaximumWidth(416);
  sag->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto *sl = new QHBoxLayout(sag);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->setSpacing(6);
  sl->addWidget(new KasaTamEkranDugmesi(sag), 1);
  sl->addWidget(new SiparisUstCubugu(kod_, true, {}, sag), 3);
  sl->addWidget(
      new KasaSesDugmesi({QStringLiteral("siparis"), QStringLiteral("telefon")}, 56, std::nullopt, sag), 1);
  ustSatir->addWidget(sag, 1);
  d->addLayout(ustSatir);

  alan_ = new QWidget(icerik_);
  alan_->setObjectName(QStringLiteral("calismaAlani"));
  alanDuzeni_ = new QVBoxLayout(alan_);
  alanDuzeni_->setContentsMargins(0, 0, 0, 0);
  d->addWidget(alan_, 1);

  auto *kok = new QVBoxLayout(this);
  kok->setContentsMargins(0, 0, 0, 0);
  kok->addWidget(new KasaKaplama(icerik_, this));

  // Drawn once before any read, and the reads start only after all widgets stand: a coroutine runs
  // at once up to its first wait, and its end needs `alan_` and `alanDuzeni_`.
  ciz();
  // start: products and tables, the counts, the two periodic reads, the feed
  // and the pending tab request
  oku();
  // The store must be set before `bekleyenOku()` uses it, and the signal is connected before the
  // first refresh so that its answer is not missed.
  siparisler_ = GununSiparisleri::al(kod_);
  connect(siparisler_.get(), &GununSiparisleri::degisti, this, &RestoranKasa::bekleyenSay);
  bekleyenOku();
  mutfakOku();
  // The address of the member is passed, not its value, because each round puts a new cancel
  // function into it.
  tekrarla(
      bekleyenAraligi, [this] { bekleyenOku(); }, &bekleyenIptal_);
  tekrarla(
      mutfakAraligi, [this] { mutfakOku(); }, &mutfakIptal_);
  // The store of the day's orders follows the same channel for the count.
  abonelik_ = Canli::dinle(kod_, {QStringLiteral("siparis")}, [this] { mutfakOku(); });
  // The direct call after this connection picks up a tab request that was set before the register
  // existed.
  connect(&siparis_restoran_kasa::kasaSekmesi(), &Gozlenen::degisti, this, &RestoranKasa::sekmeIstegi);
  sekmeIstegi();
}

RestoranKasa::~RestoranKasa() {
  *canli_ = false;
  // With the flag already lowered, a coroutine that resumes later stops at its next check. The
  // feed and the waits are then cancelled; an empty cancel function means that nothing is pending.
  abonelik_.iptal();
  for (auto *iptal : {&bekleyenIptal_, &mutfakIptal_, &notIptal_})
    if (*iptal) (*iptal)();
  if (menu_) menu_->deleteLater();
}

// Repeats by arming a single wait again after each run, so the next wait starts when `is` returns,
// not when the read it started is finished. `iptal` must live as long as the register, since each
// round writes to it.
void RestoranKasa::tekrarla(int ms, std::function<void()> is, std::function<void()> *iptal) {
  std::weak_ptr<bool> zayif = canli_;
  *iptal = saat_->sonra(ms, [this, zayif, ms, is, iptal] {
    // Checked before anything else, because `this` and `iptal` both point into the register.
    const auto c = zayif.lock();
    if (!c || !*c) return;
    is();
    tekrarla(ms, is, iptal);
  });
}

void RestoranKasa::oku() {
  // The lambda captures nothing and takes all it needs as parameters: these are copied into the
  // coroutine's frame, while captures would vanish with the temporary lambda at the first wait.
  [](RestoranKasa *ben, std::shared_ptr<bool> canli, QString kod) -> QCoro::Task<> {
    try {
      auto urunler = co_await siparis_girisi::girisUrunleri(kod, true);
      if (!*canli) co_return;
      ben->urunler_ = std::move(urunler);
    } catch (...) {
      // the products stay as they were
    }
    // Needed again here, because a failed product read skips the check inside the `try` block. The
    // table read goes ahead even when the products could not be read.
    if (!*canli) co_return;
    std::optional<QList<Json>> masalar;
    try {
      masalar = co_await siparis_arka::kasaMasalari(kod);
    } catch (...) {
      // The table plan keeps its last tables.
      masalar.reset();
    }
    if (!*canli) co_return;
    // An empty list that was read does replace the old tables; only a failed read leaves them.
    if (masalar) ben->masalar_ = std::move(*masalar);
    // Runs even if both reads failed, so that the form stands with whatever lists there are.
    ben->formuKur();
    Q_EMIT ben->okundu();
  }(this, canli_, kod_);
}

// Only asks for a refresh; the count is taken in `bekleyenSay()` when the store reports a change.
void RestoranKasa::bekleyenOku() { siparisler_->yenile(); }

void RestoranKasa::bekleyenSay() {
  // A failed read, and an answer that is no list, keep the count.
  const std::optional<Json> &cevap = siparisler_->cevap();
  if (!siparisler_->hata().isEmpty() || !cevap) return;
  const std::optional<int> n = siparis_arka::bekleyenSayisi(*cevap);
  if (!n) return;
  bekleyen_ = *n;
  ciz();
  Q_EMIT sayimlarOkundu();
}

void RestoranKasa::mutfakOku() {
  [](RestoranKasa *ben, std::shared_ptr<bool> canli, QString kod) -> QCoro::Task<> {
    std::optional<int> sayi;
    try {
      sayi = co_await siparis_arka::mutfakUyariSayisi(kod);
    } catch (...) {
      // The badge keeps its last count; the next poll reads again.
      co_return;
    }
    if (!*canli || !sayi) co_return;
    ben->mutfak_ = *sayi;
    ben->ciz();
    Q_EMIT ben->sayimlarOkundu();
  }(this, canli_, kod_);
}

// Takes a tab request from elsewhere exactly once. The value is cleared before the tab is chosen,
// so the same request is not served again, and a call caused by the clearing ends at the empty
// check.
void RestoranKasa::sekmeIstegi() {
  auto &istek = siparis_restoran_kasa::kasaSekmesi();
  const QString s = istek.deger();
  if (s.isEmpty()) return;
  istek.ayarla(QString());
  sekmeSec(s);
}

bool RestoranKasa::sekmeMi(const QString &s) const {
  for (const auto &t : restoranSekmeleri)
    if (s == QLatin1String(t.anahtar)) return true;
  return false;
}

// Accepts a key outside the table too: no tab is then marked and `ciz()` shows the entry form.
void RestoranKasa::sekmeSec(const QString &sekme) {
  sekme_ = sekme;
  ciz();
}

// The growing number gives each request its own board key, so opening the same table twice builds
// the board anew: "acik0-1", then "acik0-2".
void RestoranKasa::masayiAc(qint64 masa) {
  masaIstegi_ = std::make_pair(masa, ++istekNo_);
  sekmeSec(QStringLiteral("acik"));
}

// Selects the table plan first, so that it stands behind the menu. The menu is built afresh each
// time from the tables of the last read, and the previous one is dropped.
void RestoranKasa::menuAc() {
  sekmeSec(QStringLiteral("masalar"));
  if (menu_) menu_->deleteLater();
  auto *m = new QMenu(this);
  m->setObjectName(QStringLiteral("masaMenusu"));
  menu_ = m;
  if (masalar_.isEmpty()) {
    auto *a = m->addAction(QStringLiteral("Masa yok; Masalar sayfasından ekleyin."));
    a->setEnabled(false);
  }
  // At least 220 pixels wide: under a 150 pixel tab the entries get 220, under a 300 pixel tab
  // 300.
  const int genislik = std::max(220, masalarDugmesi_->width());
  for (const Json &masa : masalar_) {
    // A table without an id could not be opened or selected, so it gets no entry.
    const auto id = siparis_arka::masaKimligi(masa);
    if (!id) continue;
    const qint64 masaId = *id;
    const bool dolu = siparis_girisi::masaDolu(masa);
    auto *eylem = new QWidgetAction(m);
    auto *oge = new QPushButton(m);
    oge->setObjectName(QStringLiteral("masaOgesi"));
    oge->setProperty("masa", masaId);
    oge->setFlat(true);
    oge->setFixedHeight(48);
    oge->setMinimumWidth(genislik);
    auto *ol = new QHBoxLayout(oge);
    ol->setContentsMargins(12, 0, 12, 0);
    const siparis_arka::MasaOzeti ozet = siparis_arka::masaOzeti(masa);
    QString ad = ozet.ad;
    const QString alan = ozet.alan.value_or(QString());
    if (!alan.isEmpty()) ad += QStringLiteral("  ") + alan;
    auto *sol = new QLabel(ad, oge);
    sol->setObjectName(QStringLiteral("masaAdi"));
    sol->setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool secili = seciliMasa_ && *seciliMasa_ == masaId;
    ogeler::rol(sol, secili ? ogeler::Rol::markaMetni : ogeler::Rol::metin,
                QStringLiteral("font-size:17pt;font-weight:600;"));
    ol->addWidget(sol, 1);
    const QString durumMetni =
        dolu ? QStringLiteral("dolu · ") + para::kisaLira(ozet.toplam) : QStringLiteral("boş");
    auto *sagE = new QLabel(durumMetni, oge);
    sagE->setObjectName(QStringLiteral("masaDurumu"));
    sagE->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (dolu)
      ogeler::rol(sagE, ogeler::Rol::uyari, QStringLiteral("font-size:13pt;font-weight:600;"));
    else
      ogeler::rol(sagE, ogeler::Rol::ikincil, QStringLiteral("font-size:13pt;"));
    ol->addWidget(sagE);
    // A button inside a `QWidgetAction` does not close the menu by itself, hence the explicit
    // close. An occupied table leads to its orders on the board, a free one becomes the selected
    // table of a new order. `dolu` is the state at the time the menu was built.
    connect(oge, &QPushButton::clicked, this, [this, m, masaId, dolu] {
      m->close();
      if (dolu) {
        masayiAc(masaId);
      } else {
        seciliMasa_ = masaId;
        sekmeSec(QStringLiteral("yeni"));
        // The form asks the register for the selected table, so it must be redrawn after the
        // change. Before the first read there is no form yet.
        if (form_) form_->ciz();
      }
    });
    // The action takes ownership of the button, and the menu owns the action, so both go with the
    // menu.
    eylem->setDefaultWidget(oge);
    m->addAction(eylem);
  }
  m->setMinimumWidth(masalarDugmesi_->width());
  m->popup(masalarDugmesi_->mapToGlobal(QPoint(0, masalarDugmesi_->height() + 4)));
}

// The common end of a save from the register's own form and from the reservation dialog; an empty
// `siparis` stands for a table reservation.
QCoro::Task<> RestoranKasa::girildi(std::optional<Json> siparis) {
  // A local copy of the flag, since the member itself may be gone after the wait.
  auto canli = canli_;
  sepet_.clear();
  co_await siparis_girisi::kasaSepetiYaz(kod_, {}, 0);
  if (!*canli) co_return;
  goster(kayitNotu(siparis));
  if (siparis) {
    // `goster()` has already drawn by now, so the new strip appears with the `ciz()` in
    // `yenidenKur()`. If there is no invoice number, a strip already in place stays.
    if (const auto no = siparis_arka::faturaNo(*siparis))
      fatura_ = Fatura{QStringLiteral("Sipariş #") + QString::number(*no), *no, QStringLiteral("siparis")};
    fis::fisYazdir(*siparis, ad_);  // its outcome is published by the receipt module
  }
  yenidenKur();
}

// Raises `kurulus_` before `oku()`, so that `formuKur()` finds a new key when the read ends. Until
// then the old form stays in place, while an open board or table plan is rebuilt at once by the
// `ciz()` here.
void RestoranKasa::yenidenKur() {
  seciliMasa_.reset();
  ++kurulus_;
  oku();
  bekleyenOku();
  mutfakOku();
  ciz();
}

void RestoranKasa::goster(const QString &metin) {
  not_ = metin;
  // Ends the wait of an earlier notice, which would otherwise clear this one before its own 6
  // seconds are over.
  if (notIptal_) notIptal_();
  std::weak_ptr<bool> zayif = canli_;
  notIptal_ = saat_->sonra(notSuresi, [this, zayif] {
    const auto c = zayif.lock();
    if (!c || !*c) return;
    // The wait has run out, so its cancel function is dropped and neither the next notice nor the
    // destructor calls it.
    notIptal_ = nullptr;
    not_.clear();
    ciz();
  });
  ciz();
}

QCoro::Task<> RestoranKasa::eskiEkranAc() {
  auto canli = canli_;
  // The form's save closes the dialog first; the register then takes the
  // result as from its own form.
  auto sonuc = std::make_shared<std::optional<std::optional<Json>>>();
  std::function<QWidget *(std::function<void()>)> kurucu = pencereKurucu(sonuc);
  QPointer<RestoranKasa> ben(this);
  co_await siparisler::siparisPenceresi(this, QStringLiteral("Yeni sipariş"), std::move(kurucu));
  if (!*canli || !ben || !sonuc->has_value()) co_return;
  co_await girildi(**sonuc);
}

// Copies the register's state as it is when the dialog opens. The returned builder holds only that
// copy and `sonuc`, so it never reaches back into the register.
std::function<QWidget *(std::function<void()>)> RestoranKasa::pencereKurucu(
    std::shared_ptr<std::optional<std::optional<Json>>> sonuc) {
  auto g = std::make_shared<SiparisGirisiGirdisi>();
  g->kod = kod_;
  g->ad = ad_;
  g->masalar = masalar_;
  g->urunler = urunler_;
  g->tamPencere = true;
  SiparisGirisiGirdisi::IlkSecim ilk;
  ilk.kalemler = sepet_;
  ilk.masa = seciliMasa_;
  ilk.rezerve = true;
  // The order type is preset only when a table is selected; otherwise the form starts with its own
  // default.
  if (seciliMasa_) ilk.tur = QStringLiteral("masa");
  g->ilkSecim = std::move(ilk);
  return [g, sonuc](std::function<void()> kapat) -> QWidget * {
    SiparisGirisiGirdisi girdi = *g;
    // The result is stored before the dialog closes, because `eskiEkranAc()` reads it as soon as
    // it goes on. An empty `s` still fills the outer optional, so a table reservation counts as a
    // save.
    girdi.kaydedildi = [sonuc, kapat](const std::optional<Json> &s) {
      *sonuc = s;
      kapat();
    };
    return new SiparisGirisi(std::move(girdi));
  };
}

// Replaces the form only when its key has changed: the first is "kasa0", the one after a save
// "kasa1". A second read under the same key leaves the form and what is typed in it alone.
void RestoranKasa::formuKur() {
  const QString anahtar = QStringLiteral("kasa") + QString::number(kurulus_);
  if (form_ && formAnahtari_ == anahtar) return;
  bilesenler::cikarSonraSil(form_);
  SiparisGirisiGirdisi g;
  g.kod = kod_;
  g.ad = ad_;
  g.masalar = masalar_;
  g.urunler = urunler_;
  std::weak_ptr<bool> zayif = canli_;
  // The form reports a save through a plain callback that cannot wait, so the coroutine is handed
  // to `arkada`.
  g.kaydedildi = [this, zayif](const std::optional<Json> &s) {
    const auto c = zayif.lock();
    if (!c || !*c) return;
    bilesenler::arkada(girildi(s), this);
  };
  g.tamPencere = false;
  KasaAyari k;
  // The selected table is held in the register alone and the form asks for it here, so the table
  // menu and the form cannot disagree.
  k.seciliMasa = [this, zayif]() -> std::optional<qint64> {
    const auto c = zayif.lock();
    if (!c || !*c) return std::nullopt;
    return seciliMasa_;
  };
  k.masaSec = [this, zayif](std::optional<qint64> masa) {
    const auto c = zayif.lock();
    if (!c || !*c) return;
    seciliMasa_ = masa;
    if (form_) form_->ciz();
  };
  // Keeps the register's copy of the cart current, which the reservation dialog starts from.
  k.sepet = [this, zayif](const QList<siparis_girisi::FormKalemi> &kalemler) {
    const auto c = zayif.lock();
    if (!c || !*c) return;
    sepet_ = kalemler;
  };
  k.rezerve = [this, zayif] {
    const auto c = zayif.lock();
    if (!c || !*c) return;
    bilesenler::arkada(eskiEkranAc(), this);
  };
  g.kasa = std::move(k);
  form_ = new SiparisGirisi(std::move(g), alan_);
  form_->setObjectName(QStringLiteral("kasaFormu"));
  formAnahtari_ = anahtar;
  alanDuzeni_->insertWidget(0, form_, 1);
  // The tab may have changed during the read, so `ciz()` decides whether the new form is shown.
  ciz();
}

// The key says what the view depends on: "acik2-5" is the board after two rebuilds and for table
// request 5. The reservation and kitchen keys carry no number, so those views survive a save.
void RestoranKasa::gorunumKur() {
  QString anahtar;
  if (sekme_ == QLatin1String("acik"))
    anahtar = QStringLiteral("acik") + QString::number(kurulus_) + QLatin1Char('-') +
              QString::number(masaIstegi_ ? masaIstegi_->second : 0);
  else if (sekme_ == QLatin1String("masalar"))
    anahtar = QStringLiteral("masalar") + QString::number(kurulus_);
  else if (sekme_ == QLatin1String("rezerve") || sekme_ == QLatin1String("mutfak"))
    anahtar = sekme_;
  if (gorunum_ && gorunumAnahtari_ == anahtar) return;
  bilesenler::cikarSonraSil(gorunum_);
  gorunum_ = nullptr;
  gorunumAnahtari_ = anahtar;
  // The entry tab and unknown keys have an empty key: the old view is removed and the form takes
  // the area.
  if (anahtar.isEmpty()) return;
  auto *panel = new QFrame(alan_);
  panel->setObjectName(QStringLiteral("sekmePaneli"));
  panel->setProperty("anahtar", anahtar);
  ogeler::rol(panel, ogeler::Rol::yuzey, QStringLiteral("QFrame#sekmePaneli{border-radius:12px;}"));
  auto *pl = new QVBoxLayout(panel);
  pl->setContentsMargins(8, 8, 8, 8);
  if (sekme_ == QLatin1String("acik")) {
    SiparislerSayfasi::Secenekler p;
    p.kod = kod_;
    p.ad = ad_;
    p.gomulu = true;
    // Only the table's id goes to the board; the request number serves the key alone.
    if (masaIstegi_) p.seciliMasa = masaIstegi_->first;
    QPointer<RestoranKasa> ben(this);
    p.alim = [ben] {
      if (ben) bilesenler::arkada(kasa_alim::alimFormuAc(ben, ben->kod_, ben->ad_), ben);
    };
    p.musteriler = [ben] {
      if (ben) bilesenler::arkada(siparis_musteri::musteriListesiAc(ben, ben->kod_), ben);
    };
    pl->addWidget(new SiparislerSayfasi(std::move(p), panel), 1);
  } else if (sekme_ == QLatin1String("mutfak")) {
    pl->addWidget(new MutfakEkrani(kod_, std::nullopt, false, panel), 1);
  } else if (sekme_ == QLatin1String("masalar") && parcalar_.masalar) {
    QPointer<RestoranKasa> ben(this);
    pl->addWidget(parcalar_.masalar(
                      kod_,
                      [ben](qint64 masa) {
                        if (ben) ben->masayiAc(masa);
                      },
                      panel),
                  1);
  } else if (sekme_ == QLatin1String("rezerve") && parcalar_.rezerve) {
    pl->addWidget(parcalar_.rezerve(kod_, panel), 1);
  } else {
    // A register built without the page (tests) keeps the tab's place.
    pl->addWidget(new YerTutucuSayfa(sekme_ == QLatin1String("masalar") ? QStringLiteral("Masalar")
                                                                        : QStringLiteral("Rezerve"),
                                     panel, YerTutucuSayfa::Tur::Bolum),
                  1);
  }
  gorunum_ = panel;
  alanDuzeni_->addWidget(panel, 1);
}

// Redraws everything from the members and may be called at any time, before the form exists too.
// Each change of state ends here, so a new piece of state needs to be drawn here and nowhere else.
void RestoranKasa::ciz() {
  notEtiketi_->setText(QStringLiteral("✓ ") + not_);
  notEtiketi_->setVisible(!not_.isEmpty());

  bilesenler::duzeniBosalt(faturaDuzeni_);
  faturaSeridi_->setVisible(fatura_.has_value());
  if (fatura_) {
    auto *etiket = new QLabel(faturaSeridi_);
    etiket->setObjectName(QStringLiteral("faturaEtiketi"));
    etiket->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    etiket->setText(fatura_->etiket);
    etiket->setToolTip(fatura_->etiket);
    faturaDuzeni_->addWidget(etiket, 1);
    std::weak_ptr<bool> zayif = canli_;
    // Shared by the invoice button and the "×" key: it forgets the invoice, and the redraw then
    // hides the strip.
    auto kaldir = [this, zayif] {
      const auto c = zayif.lock();
      if (!c || !*c) return;
      fatura_.reset();
      ciz();
    };
    auto *kes = new FaturaKesDugmesi(
        kod_, fatura_->tur, QString::number(fatura_->id), kaldir, ogeler::Rol::markaCizgili,
        QStringLiteral("QPushButton{border-radius:8px;padding:4px 12px;}"), faturaSeridi_);
    kes->setObjectName(QStringLiteral("faturaKes"));
    faturaDuzeni_->addWidget(kes);
    auto *kapat = new QToolButton(faturaSeridi_);
    kapat->setObjectName(QStringLiteral("faturaKapat"));
    kapat->setText(QStringLiteral("×"));
    kapat->setToolTip(QStringLiteral("Kapat"));
    connect(kapat, &QToolButton::clicked, this, [kaldir] { kaldir(); });
    faturaDuzeni_->addWidget(kapat);
  }

  for (int i = 0; i < sekmeler_.size(); ++i) {
    const QString anahtar = QLatin1String(restoranSekmeleri[i].anahtar);
    const bool secili = sekme_ == anahtar;
    ogeler::rol(sekmeler_[i], secili ? ogeler::Rol::seciliTus : ogeler::Rol::kart,
                QStringLiteral("QPushButton{border-radius:10px;}"));
    sekmeler_[i]->setProperty("secili", secili);
    if (auto *e = sekmeler_[i]->findChild<QLabel *>(QStringLiteral("etiket")))
      ogeler::rol(e, secili ? ogeler::Rol::markaUstu : ogeler::Rol::metin,
                  QStringLiteral("font-size:15pt;font-weight:700;"));
    QLabel *rozet = rozetler_[i];
    // Only the board and the kitchen show a count; the other badges stay hidden as the constructor
    // left them.
    if (anahtar == QLatin1String("acik")) {
      rozet->setText(QString::number(bekleyen_));
      rozet->setVisible(bekleyen_ > 0);
      ogeler::rol(rozet, ogeler::Rol::uyariRozeti,
                  QStringLiteral("font-size:13pt;font-weight:700;border-radius:9px;padding:0 6px;"));
    } else if (anahtar == QLatin1String("mutfak")) {
      rozet->setText(QStringLiteral("(") + QString::number(mutfak_) + QStringLiteral(")"));
      rozet->setVisible(mutfak_ > 0);
      ogeler::rol(rozet, ogeler::Rol::hataRozeti,
                  QStringLiteral("font-size:13pt;font-weight:700;border-radius:9px;padding:0 6px;"));
    }
    // A tab is at least as wide as its name and its count.
    if (auto *e = sekmeler_[i]->findChild<QLabel *>(QStringLiteral("etiket"))) {
      // The fonts come from style sheets, which take effect on polishing; measured earlier, the
      // widths would belong to the wrong font.
      e->ensurePolished();
      rozet->ensurePolished();
      // Text, the badge with its 4 pixel gap, 16 for the side margins and 4 for spacing: a 50
      // pixel name with a 20 pixel badge needs 94, a 30 pixel name alone 50, raised to 60.
      // `isHidden()` is asked because `isVisible()` is false for every badge until the window is
      // shown.
      const int icerik = e->fontMetrics().horizontalAdvance(e->text()) +
                         (rozet->isHidden() ? 0 : rozet->sizeHint().width() + 4) + 16 + 4;
      sekmeler_[i]->setMinimumWidth(std::max(60, icerik));
    }
  }

  gorunumKur();
  // The form is hidden, not deleted, so a half-entered order is still there on return to its tab.
  if (form_) form_->setVisible(sekme_ == QLatin1String("yeni") || !sekmeMi(sekme_));
}

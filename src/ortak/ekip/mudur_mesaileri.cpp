/*
 * Builds two cards that refresh themselves by timer: one lists open shifts and can end them, the
 * other lists access requests and can grant or refuse them. In both, a coroutine awaits the data
 * layer and stores the answer in the card's fields, and `ciz()` rebuilds the rows from those
 * fields. A card can be destroyed while a call is under way, so each coroutine holds a `QPointer`
 * to its card and tests it before touching a member again. A failed background read leaves the
 * fields as they were.
 */
#include "ortak/ekip/mudur_mesaileri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "tema/tema.h"
#include "veri/kod_kapisi_acilisi.h"
#include "veri/mudur_kayitlari.h"
#include "veri/mudurler.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"

namespace {
int vardiyaAraligi = 60000;
int talepAraligi = 15000;

QString saat(const std::optional<qint64> &ms) { return ms ? tema::saatMetni(*ms) : QString(); }

}  // namespace

// ---------------------------------------------------------------------------

void AcikVardiyalar::aralikAyarla(int ms) { vardiyaAraligi = ms; }

AcikVardiyalar::AcikVardiyalar(QString f, QWidget *ust) : QWidget(ust), f_(std::move(f)) {
  setObjectName(QStringLiteral("vardiya") + f_);
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  baslik_ = new QPushButton(this);
  baslik_->setObjectName(QStringLiteral("vardiyaBasligi"));
  baslik_->setFlat(true);
  renk::stilVer(baslik_, QStringLiteral("text-align:left;font-weight:600;"));
  connect(baslik_, &QPushButton::clicked, this, [this] { acikAyarla(!acik_); });
  v->addWidget(baslik_);
  kutu_ = new QWidget(this);
  kutu_->setObjectName(QStringLiteral("vardiyaKutusu"));
  kutu_->setAttribute(Qt::WA_StyledBackground);
  kutu_->setMaximumWidth(460);
  ogeler::rol(kutu_, ogeler::Rol::inceCerceve, QStringLiteral("#vardiyaKutusu{border-radius:8px;}"));
  kutuYerlesimi_ = new QVBoxLayout(kutu_);
  v->addWidget(kutu_);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(vardiyaAraligi);
  connect(zamanlayici_, &QTimer::timeout, this, [this] { yukle(); });
  zamanlayici_->start();
  // The gate of this device decides whether `ekCihaz()` adds a row, so the card is redrawn at once
  // from the list it has, and the fresh list follows when it arrives.
  connect(&kod_kapisi::kodKapisiAcilisi(), &kod_kapisi::AcilisDegeri::degisti, this, [this] {
    ciz();
    yukle();
  });
  ciz();
  yukle();
}

void AcikVardiyalar::acikAyarla(bool a) {
  acik_ = a;
  ciz();
}

// True when the gate is open here but the list read last has no row marked as this device. Once a
// read brings such a row the extra one drops out, so this device is not counted twice.
bool AcikVardiyalar::ekCihaz() const {
  if (!kod_kapisi::gecerliAcilis()) return false;
  for (const auto &v : vardiyalar_)
    if (v.buCihaz) return false;
  return true;
}

// Two listed shifts on other devices plus an open gate here give 3; if one of the two is this
// device, the count stays 2.
int AcikVardiyalar::sayi() const { return int(vardiyalar_.size()) + (ekCihaz() ? 1 : 0); }

QCoro::Task<> AcikVardiyalar::yukle() {
  QPointer<AcikVardiyalar> ben(this);
  // The copy lives in the coroutine frame and outlasts the card if that goes away during the call.
  const QString f = f_;
  std::vector<mudur_kayitlari::AcikVardiya> l;
  try {
    l = co_await mudur_kayitlari::acikVardiyalar(f);
  } catch (...) {
    co_return;  // a failed load changes nothing
  }
  if (!ben) co_return;
  vardiyalar_ = std::move(l);
  ciz();
}

// Ends one shift. The row of this device goes through the code gate and needs no id; other rows go
// through `vardiyaBitir` with theirs. The markers are set before the first `ciz()`, which is what
// disables the pressed button during the call.
QCoro::Task<> AcikVardiyalar::bitir(std::optional<qint64> id, bool buCihaz) {
  QPointer<AcikVardiyalar> ben(this);
  bitirilen_ = id;
  buCihazBitiriliyor_ = buCihaz;
  hata_.clear();
  ciz();
  const QString f = f_;
  if (buCihaz) {
    co_await kod_kapisi::mesaiBitir(f);
  } else {
    try {
      const Json kim = id.value_or(0);
      co_await mudurler::vardiyaBitir(f, kim);
    } catch (const std::exception &h) {
      if (ben) hata_ = paketler::hataMetni(h);
    }
  }
  if (!ben) co_return;
  // Cleared before the redraw so that the button comes alive again, also after a refusal. The row
  // stays until `yukle()` brings a list without it; `yukle()` leaves `hata_` alone, so the reason
  // of a refusal survives the reload.
  bitirilen_.reset();
  buCihazBitiriliyor_ = false;
  ciz();
  yukle();
}

// The heading is set even while the box is closed, because its count stays visible; rows are built
// only for an open box.
void AcikVardiyalar::ciz() {
  const int n = sayi();
  baslik_->setText(QStringLiteral("👥 Mesai sorumluları (") + QString::number(n) + QStringLiteral(")") +
                   (acik_ ? QStringLiteral(" ▲") : QStringLiteral(" ▼")));
  bilesenler::duzeniBosalt(kutuYerlesimi_);
  kutu_->setVisible(acik_);
  if (!acik_) return;
  if (n == 0) {
    auto *l = new QLabel(QStringLiteral("Şu an vardiyada müdür yok."), kutu_);
    l->setObjectName(QStringLiteral("vardiyaYok"));
    kutuYerlesimi_->addWidget(l);
    l->show();
  }
  auto satir = [this](const QString &baslik, const QString &ikinci, const QString &ipucu, bool kapali,
                      std::function<void()> eylem) {
    auto *s = new QWidget(kutu_);
    s->setObjectName(QStringLiteral("vardiyaSatiri"));
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(0, 0, 0, 0);
    // The label shows rich text, so both texts are escaped first: a name with "<" in it stays a
    // name. The properties below keep the unescaped texts.
    auto *m = new QLabel(
        QStringLiteral("<b>%1</b><br>").arg(baslik.toHtmlEscaped()) + ogeler::parca(ikinci.toHtmlEscaped()),
        s);
    m->setObjectName(QStringLiteral("vardiyaMetni"));
    m->setProperty("baslik", baslik);
    m->setProperty("ikinci", ikinci);
    h->addWidget(m, 1);
    if (!ipucu.isEmpty()) s->setToolTip(ipucu);
    auto *b = new QPushButton(QStringLiteral("⏹ Mesai bitir"), s);
    b->setObjectName(QStringLiteral("mesaiBitir"));
    b->setEnabled(!kapali);
    connect(b, &QPushButton::clicked, this, std::move(eylem));
    h->addWidget(b);
    kutuYerlesimi_->addWidget(s);
    // Shown now, not on the next turn of the event loop: callers read the rows at once.
    s->show();
  };
  for (const auto &v : vardiyalar_) {
    // A row with the name Ayşe, no role and no type reads "Ayşe · Müdür"; without a name it starts
    // with the role.
    QStringList parca;
    if (v.ad) parca << *v.ad;
    parca << v.rol.value_or(QStringLiteral("Müdür"));
    if (v.tur) parca << *v.tur;
    const bool bu = v.buCihaz;
    const auto &cihazAdi = v.cihazAdi;
    const QString bas = saat(v.baslangic);
    const QString ikinci =
        (bu ? QStringLiteral("bu cihaz") : cihazAdi.value_or(QStringLiteral("başka cihaz"))) +
        QStringLiteral(" · ") + bas;
    const QString ipucu =
        cihazAdi ? *cihazAdi + QStringLiteral(" · ") + bas + metin::ayrilmaEki(bas) + QStringLiteral(" beri")
                 : QString();
    const auto id = v.id;
    // With `bitirilen_` 7 and the device flag off, the row with id 7 is disabled. With the flag
    // on, the id is ignored and the row of this device is disabled through `bu`, which also works
    // when that row has no id.
    const bool kapali = bitirilen_ && id && *bitirilen_ == *id && !buCihazBitiriliyor_;
    satir(parca.join(QStringLiteral(" · ")), ikinci, ipucu, kapali || (bu && buCihazBitiriliyor_),
          [this, id, bu] { bitir(id, bu); });
  }
  // The extra row has no id to match, so its button depends on the device flag alone.
  if (ekCihaz()) {
    const auto a = kod_kapisi::gecerliAcilis();
    QString ad = a && a->ad && !a->ad->isEmpty() ? *a->ad : QStringLiteral("Bu cihaz");
    satir(ad, QStringLiteral("bu cihaz"), QString(), buCihazBitiriliyor_,
          [this] { bitir(std::nullopt, true); });
  }
  // Stands inside the box and stays until the next `bitir()` clears it.
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, kutu_);
    h->setObjectName(QStringLiteral("vardiyaHatasi"));
    ogeler::rol(h, ogeler::Rol::hata);
    h->setWordWrap(true);
    kutuYerlesimi_->addWidget(h);
    h->show();
  }
}

// ---------------------------------------------------------------------------

void KodsuzErisimTalepleri::aralikAyarla(int ms) { talepAraligi = ms; }

KodsuzErisimTalepleri::KodsuzErisimTalepleri(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("KodsuzErisimTalepleri"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  kutu_ = new QWidget(this);
  kutu_->setObjectName(QStringLiteral("talepKutusu"));
  kutu_->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(kutu_, ogeler::Rol::uyariSorusu, QStringLiteral("#talepKutusu{border-radius:8px;}"));
  kutuYerlesimi_ = new QVBoxLayout(kutu_);
  v->addWidget(kutu_);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(talepAraligi);
  connect(zamanlayici_, &QTimer::timeout, this, [this] { oku(); });
  zamanlayici_->start();
  // With no requests read yet this first call hides the card; `oku()` shows it once there is
  // something to decide.
  ciz();
  oku();
}

QCoro::Task<> KodsuzErisimTalepleri::oku() {
  QPointer<KodsuzErisimTalepleri> ben(this);
  std::vector<mudur_kayitlari::KodsuzTalep> l;
  try {
    l = co_await mudur_kayitlari::kodsuzTalepler();
  } catch (...) {
    // A failed read changes nothing; the card keeps its list.
    co_return;
  }
  if (!ben) co_return;
  // `hata_` is not cleared here, so the message of a refused decision outlasts the timed reads.
  talepler_ = std::move(l);
  ciz();
}

// Grants (`ac` true) or refuses one request. The answer is taken as the whole new list, so no
// separate read follows; after an error the old rows stay and the decision can be tried again.
QCoro::Task<> KodsuzErisimTalepleri::karar(qint64 id, bool ac) {
  QPointer<KodsuzErisimTalepleri> ben(this);
  hata_.clear();
  ciz();
  std::vector<mudur_kayitlari::KodsuzTalep> l;
  try {
    l = co_await mudur_kayitlari::kodsuzKarar(id, ac);
  } catch (const std::exception &h) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(h);
    ciz();
    co_return;
  }
  if (!ben) co_return;
  talepler_ = std::move(l);
  ciz();
}

void KodsuzErisimTalepleri::ciz() {
  bilesenler::duzeniBosalt(kutuYerlesimi_);
  // The error of a decision stays visible even when the list is now empty.
  if (talepler_.empty() && hata_.isEmpty()) {
    hide();
    return;
  }
  show();
  auto *baslik = new QLabel(QStringLiteral("🔓 Kodsuz erişim istekleri (Telefonuma ulaşamıyorum)"), kutu_);
  renk::stilVer(baslik, QStringLiteral("font-weight:700;"));
  kutuYerlesimi_->addWidget(baslik);
  for (const auto &t : talepler_) {
    auto *s = new QWidget(kutu_);
    s->setObjectName(QStringLiteral("talepSatiri"));
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(0, 0, 0, 0);
    QString alt = t.firmaAdi.value_or(QString());
    if (t.cihaz) alt += QStringLiteral(" · ") + *t.cihaz;
    alt += QStringLiteral(" · ") + saat(t.zaman);
    if (t.neden) alt += QStringLiteral(" · ") + *t.neden;
    auto *m = new QLabel(QStringLiteral("<b>%1</b> ").arg(t.kim.value_or(QString()).toHtmlEscaped()) +
                             ogeler::parca(alt.toHtmlEscaped()),
                         s);
    m->setWordWrap(true);
    h->addWidget(m, 1);
    // Copied for the two handlers: `t` is a reference into `talepler_`, which the next answer
    // replaces.
    const qint64 id = t.id;
    auto *reddet = new QPushButton(QStringLiteral("Reddet"), s);
    reddet->setObjectName(QStringLiteral("reddet"));
    connect(reddet, &QPushButton::clicked, this, [this, id] { karar(id, false); });
    h->addWidget(reddet);
    auto *ac = new QPushButton(QStringLiteral("Uzaktan aç"), s);
    ac->setObjectName(QStringLiteral("uzaktanAc"));
    connect(ac, &QPushButton::clicked, this, [this, id] { karar(id, true); });
    h->addWidget(ac);
    kutuYerlesimi_->addWidget(s);
  }
  if (!hata_.isEmpty()) {
    auto *e = new QLabel(hata_, kutu_);
    e->setObjectName(QStringLiteral("talepHatasi"));
    ogeler::rol(e, ogeler::Rol::hata);
    e->setWordWrap(true);
    kutuYerlesimi_->addWidget(e);
  }
}

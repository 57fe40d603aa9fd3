/*
 * Draws a full-panel overlay with a card for a six-digit code and keeps it hidden or raised
 * according to the backend's answers. sor() asks whether a code is needed and sets istemRolu_, and
 * ciz() turns that field, yuklu_, hata_ and kodsuz_ into what is on screen, so state changes first
 * and ciz() follows. Two paths end in ac(): a typed code through kodGonder(), and a codeless
 * request through kodsuzIste() and the polling in bekle(). The opening itself lives in the shared
 * kodKapisiAcilisi(), and clearing it makes the gate ask the backend again.
 */
#include "ekranlar/kod_kapisi.h"

#include <QCoro/QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ekranlar/ekranlar_arka.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "veri/oturum_durumu.h"
#include "zemvar/oturum.h"
#include "zemvar/paketler.h"

namespace kod_kapisi {

namespace {
int denetimAraligi = 60000;
int beklemeAraligi = 5000;

}  // namespace

void araliklariAyarla(int denetimMs, int beklemeMs) {
  denetimAraligi = denetimMs;
  beklemeAraligi = beklemeMs;
}

}  // namespace kod_kapisi

using namespace kod_kapisi;

// The object name is built from f_, because f has already been moved from when the body runs.
KodKapisi::KodKapisi(QString f, QWidget *ust) : QWidget(ust), f_(std::move(f)) {
  setObjectName(QStringLiteral("kapi") + f_);
  setAttribute(Qt::WA_StyledBackground);
  // Mouse events the card leaves unhandled stop here instead of travelling up to the parent
  // widget.
  setAttribute(Qt::WA_NoMousePropagation);
  ogeler::rol(this, ogeler::Rol::ortu);
  beklemeMs_ = kod_kapisi::beklemeAraligi;

  auto *dis = new QVBoxLayout(this);
  dis->setAlignment(Qt::AlignCenter);
  kart_ = new QWidget(this);
  kart_->setObjectName(QStringLiteral("kapiKarti"));
  kart_->setAttribute(Qt::WA_StyledBackground);
  kart_->setFixedWidth(380);
  ogeler::rol(kart_, ogeler::Rol::yuzey, QStringLiteral("#kapiKarti{border-radius:16px;}"));
  dis->addWidget(kart_, 0, Qt::AlignCenter);
  auto *v = new QVBoxLayout(kart_);
  v->setContentsMargins(24, 24, 24, 24);
  v->setSpacing(12);
  baslik_ = new QLabel(kart_);
  baslik_->setObjectName(QStringLiteral("kapiBasligi"));
  renk::stilVer(baslik_, QStringLiteral("font-size:20px;font-weight:700;"));
  baslik_->setWordWrap(true);
  v->addWidget(baslik_);
  not_ = new QLabel(kart_);
  not_->setObjectName(QStringLiteral("kapiNotu"));
  not_->setWordWrap(true);
  v->addWidget(not_);
  alan_ = new QLineEdit(kart_);
  alan_->setObjectName(QStringLiteral("kod"));
  alan_->setPlaceholderText(QStringLiteral("6 haneli kod"));
  // Nine characters leave room for separators: "123 456" has seven characters and still counts as
  // six digits in acilabilir().
  alan_->setMaxLength(9);
  alan_->setAlignment(Qt::AlignCenter);
  // The day's code is a credential: it is not shown on the screen.
  alan_->setEchoMode(QLineEdit::Password);
  alan_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  QFont yazi = alan_->font();
  yazi.setPointSize(22);
  yazi.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  alan_->setFont(yazi);
  v->addWidget(alan_);
  acDugmesi_ = new QPushButton(kart_);
  acDugmesi_->setObjectName(QStringLiteral("ac"));
  v->addWidget(acDugmesi_);
  hataEtiketi_ = new QLabel(kart_);
  hataEtiketi_->setObjectName(QStringLiteral("kapiHatasi"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata);
  v->addWidget(hataEtiketi_);
  auto *satir = new QHBoxLayout;
  kodsuzNotu_ = new QLabel(kart_);
  kodsuzNotu_->setObjectName(QStringLiteral("kodsuzNotu"));
  kodsuzNotu_->setWordWrap(true);
  satir->addWidget(kodsuzNotu_, 1);
  kodsuzDugmesi_ = new QPushButton(kart_);
  kodsuzDugmesi_->setObjectName(QStringLiteral("kodsuz"));
  kodsuzDugmesi_->setFlat(true);
  satir->addWidget(kodsuzDugmesi_);
  v->addLayout(satir);

  connect(alan_, &QLineEdit::textChanged, this, [this] { ciz(); });
  connect(alan_, &QLineEdit::returnPressed, this, [this] {
    if (acilabilir()) kodGonder();
  });
  connect(acDugmesi_, &QPushButton::clicked, this, [this] {
    if (acilabilir()) kodGonder();
  });
  connect(kodsuzDugmesi_, &QPushButton::clicked, this, [this] { kodsuzIste(); });
  // Only a cleared opening leads to a new question; when ac() stores one, the value is set and
  // nothing is asked.
  connect(&kodKapisiAcilisi(), &AcilisDegeri::degisti, this, [this] {
    if (!kodKapisiAcilisi().deger()) sor();
  });
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(kod_kapisi::denetimAraligi);
  connect(zamanlayici_, &QTimer::timeout, this, [] {
    // After midnight in Turkey yesterday's opening no longer holds.
    if (kodKapisiAcilisi().deger() && !gecerliAcilis()) kodKapisiAcilisi().ayarla(std::nullopt);
  });
  zamanlayici_->start();
  // yuklu_ is still false, so this first ciz() hides the gate; it can appear once sor() has an
  // answer or a failure.
  ciz();
  sor();
}

KodKapisi::~KodKapisi() = default;

// Counts ASCII digits and ignores other characters, so "123 456" passes and "12345" does not.
// Digits of other scripts are left out by the limit of 128. While a code is being sent the result
// is false, which also stops Enter from sending it twice.
bool KodKapisi::acilabilir() const {
  if (mesgul_) return false;
  int rakam = 0;
  for (QChar c : alan_->text())
    if (c.isDigit() && c.unicode() < 128) ++rakam;
  return rakam == 6;
}

// The widget can be destroyed while the coroutine is suspended, so ben is checked after the wait
// before a member is touched. f is a local copy that lives in the coroutine frame rather than in
// the widget.
QCoro::Task<> KodKapisi::sor() {
  QPointer<KodKapisi> ben(this);
  const QString f = f_;
  ekranlar_arka::KapiDurumu c;
  try {
    c = co_await ekranlar_arka::kodKapisi(f);
  } catch (...) {
    // Without an answer the gate stays closed and asks for a code; the next check tries again.
    if (!ben) co_return;
    // Set on failure too, since gosteriliyor() needs it and the gate would otherwise stay hidden.
    // After an earlier successful answer, istemRolu_ keeps its last value, so a failed check
    // neither opens nor closes the gate.
    yuklu_ = true;
    // Before any answer the panel stays covered until a code is accepted.
    if (!basariliCevap_) istemRolu_ = QStringLiteral("mudur");
    ciz();
    co_return;
  }
  if (!ben) co_return;
  basariliCevap_ = true;
  const bool gerekli = c.gerekli;
  const auto gecerli = gecerliAcilis();
  // A manager whose valid opening belongs to another firm is taken to that firm instead of being
  // asked here. Returning now also keeps that opening, which the gerekli step below would clear.
  if (gerekli && gecerli && gecerli->rol == QLatin1String("mudur") && gecerli->firma &&
      *gecerli->firma != f_) {
    isletmeyeGec(*gecerli->firma);
    co_return;
  }
  // gerekli counts as kapsam even when the backend leaves kapsam false. With gerekli the prompt
  // appears whatever opening was held; with kapsam alone it appears only when no valid opening
  // exists; with neither, istemRolu_ is emptied and the gate hides.
  const bool kapsam = c.kapsam || gerekli;
  if (gerekli) kodKapisiAcilisi().ayarla(std::nullopt);
  yuklu_ = true;
  if (kapsam && (gerekli || !gecerliAcilis()))
    istemRolu_ = c.rol.value_or(QStringLiteral("mudur"));
  else
    istemRolu_.reset();
  ciz();
}

// mesgul_ is set before the wait so that ciz() disables the button, and it is cleared on both the
// failed and the answered path. After an error or a refused code the text stays in the field for
// correction.
QCoro::Task<> KodKapisi::kodGonder() {
  QPointer<KodKapisi> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  const QString kod = alan_->text();
  const QString f = f_;
  ekranlar_arka::KodAcilisi c;
  try {
    c = co_await ekranlar_arka::kodKapisiAc(kod, f);
  } catch (const std::exception &h) {
    if (!ben) co_return;
    mesgul_ = false;
    hata_ = paketler::hataMetni(h);
    ciz();
    co_return;
  }
  if (!ben) co_return;
  mesgul_ = false;
  if (!c.tamam) {
    hata_ = c.hata.value_or(QStringLiteral("Kod yanlış."));
    ciz();
    co_return;
  }
  ac({gunAnahtari(), c.rol.value_or(QStringLiteral("patron")), c.firma, c.ad});
}

// Stores the opening before deciding where to go, so it is already in place when the panel moves
// to the manager's firm. Otherwise istemRolu_ must be reset before the field is cleared, because
// clearing text calls ciz() through textChanged.
void KodKapisi::ac(const KodKapisiAcilisi &a) {
  kodKapisiAcilisi().ayarla(a);
  if (a.rol == QLatin1String("mudur") && a.firma && *a.firma != f_) {
    isletmeyeGec(*a.firma);
    return;
  }
  istemRolu_.reset();
  kodsuz_.reset();
  alan_->clear();
  ciz();
}

// Does nothing without a signed-in user. The active firm is written before the session refresh is
// raised, so whatever reacts to the refresh finds the new firm.
void KodKapisi::isletmeyeGec(const QString &kod) {
  const auto uid = Oturum::uid();
  if (!uid) return;
  oturum_durumu::aktifIsletmeyiYaz(*uid, kod);
  oturum_durumu::oturumuYenile().artir();
}

// Each answer replaces kodsuz_, including one that was refused or expired. A bekle() loop already
// running reads the new id on its next round, so a second loop is started only when none is
// active. An empty answer changes nothing.
QCoro::Task<> KodKapisi::kodsuzIste() {
  QPointer<KodKapisi> ben(this);
  hata_.clear();
  ciz();
  const QString f = f_;
  std::optional<ekranlar_arka::KodsuzIstek> c;
  try {
    c = co_await ekranlar_arka::kodsuzErisimIste(f);
  } catch (const std::exception &h) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(h);
    ciz();
    co_return;
  }
  if (!ben || !c) co_return;
  Kodsuz k;
  k.durum = c->durum;
  k.id = c->id;
  kodsuz_ = k;
  ciz();
  if (!bekliyor_) bekle();
}

// Waits first and asks afterwards, one round every beklemeMs_. A failed query goes back to the
// timer, so errors do not shorten the interval.
QCoro::Task<> KodKapisi::bekle() {
  QPointer<KodKapisi> ben(this);
  bekliyor_ = true;
  while (true) {
    QTimer t;
    t.setSingleShot(true);
    t.start(beklemeMs_);
    co_await qCoro(t).waitForTimeout();
    if (!ben) co_return;
    // The state is read again after the wait: a typed code may have closed the gate and reset
    // kodsuz_ in the meantime.
    if (!gosteriliyor() || !kodsuz_ || kodsuz_->durum != QLatin1String("bekliyor")) break;
    std::optional<ekranlar_arka::KodsuzDurum> c;
    try {
      const qint64 id = kodsuz_->id;
      c = co_await ekranlar_arka::kodsuzErisimDurumu(id);
    } catch (...) {
      // The waiting request stays on screen; the poll asks again.
      if (!ben) co_return;
      continue;  // a failed query keeps waiting
    }
    if (!ben) co_return;
    // kodsuz_ is tested once more because ac() can reset it while the query is under way.
    if (!c || !kodsuz_) break;
    if (c->acildi) {
      const QString rol =
          istemRolu_ == QStringLiteral("patron") ? QStringLiteral("patron") : QStringLiteral("mudur");
      // Cleared here because the return skips the line after the loop. The opening carries no
      // firm, so ac() stays on the current one.
      bekliyor_ = false;
      ac({gunAnahtari(), rol, std::nullopt, std::nullopt});
      co_return;
    }
    const QString durum = c->durum;
    if (durum == QLatin1String("bekliyor")) continue;
    // A status other than "bekliyor" is final: it is stored for ciz() to show and polling ends.
    // "Yeniden iste" then starts a fresh request and a new loop.
    kodsuz_->durum = durum;
    ciz();
    break;
  }
  bekliyor_ = false;
}

// Leaves early unless istemRolu_ has a value, which the dereference below relies on.
void KodKapisi::ciz() {
  if (!gosteriliyor()) {
    hide();
    return;
  }
  const bool patron = *istemRolu_ == QLatin1String("patron");
  baslik_->setText(patron ? QStringLiteral("Müdür kodunu giriniz")
                          : QStringLiteral("Müdür kodunuzu giriniz"));
  not_->setText(
      patron ? QStringLiteral("Şube müdür girişi olmadan açılmaz. Vardiyadaki müdür bugünkü kodunu yazsın "
                              "(işletme sahibi kendi koduyla da girebilir).")
             : QStringLiteral("Bugünkü müdür kodunuz telefonunuzdaki Velnora'da adınızın yanında yazar."));
  acDugmesi_->setText(mesgul_ ? QStringLiteral("Bakılıyor…") : QStringLiteral("Aç"));
  acDugmesi_->setEnabled(acilabilir());
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  if (!kodsuz_) {
    kodsuzNotu_->hide();
    kodsuzDugmesi_->setText(QStringLiteral("Telefonuma ulaşamıyorum"));
    kodsuzDugmesi_->show();
  } else if (kodsuz_->durum == QLatin1String("bekliyor")) {
    ogeler::rol(kodsuzNotu_, ogeler::Rol::uyari);
    kodsuzNotu_->setText(
        QStringLiteral("Kodsuz erişim izni istendi. Merkez ya da Velnora uzaktan açınca bu ekran "
                       "kendiliğinden açılır…"));
    kodsuzNotu_->show();
    kodsuzDugmesi_->hide();
  } else {
    ogeler::rol(kodsuzNotu_, ogeler::Rol::hata);
    // Only "reddedildi" reads as a refusal; other statuses that reach this branch are shown as
    // expired.
    kodsuzNotu_->setText(kodsuz_->durum == QLatin1String("reddedildi")
                             ? QStringLiteral("İzin verilmedi.")
                             : QStringLiteral("İzin isteğinin süresi doldu."));
    kodsuzNotu_->show();
    kodsuzDugmesi_->setText(QStringLiteral("Yeniden iste"));
    kodsuzDugmesi_->show();
  }
  // Taken before show(), so the field gets focus only when the gate appears. ciz() also runs on
  // each text change, and those redraws leave the focus where it is.
  const bool ilk = isHidden();
  show();
  raise();
  if (ilk) alan_->setFocus();
}

/*
 * Lets the user ask for the deletion of the account and shows a request that is already pending.
 * The constructor builds three sections once, the pending notice, the form and the closed state,
 * and ciz() shows exactly one of them according to talep_ and formAcik_. oku() fills talep_ from
 * the backend at the start, gonder() after a successful request. Both are coroutines that may
 * outlast the card, so they test a QPointer before touching it again.
 */
#include "isletme_ayar/isletme_ayar_hesap_sil.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "ortak/isletme_panel/isletme_panel_disk_arsivi.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/paketler.h"

HesapSilmeKarti::HesapSilmeKarti(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("HesapSilmeKarti"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  auto *kart = new isletme_ayar_veriler::Kart(20, ogeler::Rol::hataKenarliYuzey, this);
  y->addWidget(kart);
  kart->ekle(isletme_ayar_veriler::yazi(QStringLiteral("Hesabımı sil"), kart, ogeler::Rol::hata,
                                        QStringLiteral("font-weight:bold;")));
  bekleyen_ = isletme_ayar_veriler::yazi(QString(), kart);
  bekleyen_->setObjectName(QStringLiteral("bekleyen"));
  kart->ekle(bekleyen_);

  form_ = new QWidget(kart);
  auto *fy = new QVBoxLayout(form_);
  fy->setContentsMargins(0, 0, 0, 0);
  fy->setSpacing(8);
  formMetni_ = isletme_ayar_veriler::yazi(
      QStringLiteral("İşletme kaydınız, paket ve müşteri kayıtlarınız silinir; kuryelerin çalışma "
                     "kayıtları yasal süre (10 yıl) boyunca saklanır. Talep 30 gün içinde işlenir."),
      form_);
  fy->addWidget(formMetni_);
  neden_ = new QPlainTextEdit(form_);
  neden_->setObjectName(QStringLiteral("neden"));
  neden_->setPlaceholderText(QStringLiteral("Neden ayrılıyorsunuz? (isteğe bağlı)"));
  // Tab moves on to the buttons and does not put a tab character into the reason.
  neden_->setTabChangesFocus(true);
  const int satir = neden_->fontMetrics().lineSpacing();
  neden_->setMinimumHeight(2 * satir + 12);
  neden_->setMaximumHeight(3 * satir + 12);
  neden_->setMinimumWidth(320);
  // At most 500 characters, without a counter.
  connect(neden_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = neden_->toPlainText();
    // Setting the shortened text below fires textChanged again; this test ends that second run,
    // because the text is then exactly at the limit.
    if (t.size() <= enUzunNeden) return;
    QTextCursor c = neden_->textCursor();
    // setPlainText() puts the cursor back to the start, so its place is kept and limited to the
    // new length: after pasting up to 600 characters at the end, it goes from 600 to 500.
    const int yer = std::min(c.position(), enUzunNeden);
    neden_->setPlainText(t.left(enUzunNeden));
    c = neden_->textCursor();
    c.setPosition(yer);
    neden_->setTextCursor(c);
  });
  fy->addWidget(neden_);
  auto *dugmeler = new QHBoxLayout;
  dugmeler->setSpacing(8);
  gonder_ = new QPushButton(QStringLiteral("Silme talebini gönder"), form_);
  gonder_->setObjectName(QStringLiteral("gonder"));
  // Keeps Enter in a surrounding dialog from pressing this button by default.
  gonder_->setAutoDefault(false);
  ogeler::rol(gonder_, ogeler::Rol::tehlike);
  vazgec_ = new QPushButton(QStringLiteral("Vazgeç"), form_);
  vazgec_->setObjectName(QStringLiteral("vazgec"));
  vazgec_->setAutoDefault(false);
  ogeler::rol(vazgec_, ogeler::Rol::sessiz);
  dugmeler->addWidget(gonder_);
  dugmeler->addWidget(vazgec_);
  dugmeler->addStretch();
  fy->addLayout(dugmeler);
  kart->ekle(form_);

  kapali_ = new QWidget(kart);
  auto *ky = new QVBoxLayout(kapali_);
  ky->setContentsMargins(0, 0, 0, 0);
  ky->setSpacing(8);
  giris_ = isletme_ayar_veriler::yazi(
      QStringLiteral("Hesabınızın ve işletme kaydınızın silinmesini isteyin. Ayrıntı: ") +
          QStringLiteral("<a href=\"hesap-silme\" style=\"text-decoration:underline;\">Hesap silme</a>"),
      kapali_, ogeler::Rol::ikincil, {}, Qt::RichText);
  giris_->setObjectName(QStringLiteral("giris"));
  connect(giris_, &QLabel::linkActivated, this,
          [] { isletme_ekleri::webdeAc(QStringLiteral("/hesap-silme")); });
  ky->addWidget(giris_);
  ac_ = new QPushButton(QStringLiteral("Hesabımı sil"), kapali_);
  ac_->setObjectName(QStringLiteral("hesabimiSil"));
  ac_->setAutoDefault(false);
  ogeler::rol(ac_, ogeler::Rol::tehlikeCizgi);
  ky->addWidget(ac_, 0, Qt::AlignLeft);
  kart->ekle(kapali_);

  hataEtiketi_ = isletme_ayar_veriler::yazi(QString(), kart, ogeler::Rol::hata, {});
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  kart->ekle(hataEtiketi_);

  connect(ac_, &QPushButton::clicked, this, [this] {
    formAcik_ = true;
    ciz();
  });
  // The form is only hidden, so a reason already typed is still there when it is opened again.
  connect(vazgec_, &QPushButton::clicked, this, [this] {
    formAcik_ = false;
    ciz();
  });
  connect(gonder_, &QPushButton::clicked, this, [this] { gonder(); });
  ciz();
  oku();
}

// isVisible() is true only when the parents are shown as well, so this is empty while the card is
// off the screen, even with a request pending.
QString HesapSilmeKarti::durumMetni() const { return bekleyen_->isVisible() ? bekleyen_->text() : QString(); }

// Updates the existing widgets in place and must follow each change of the fields. A pending
// request wins over an open form.
void HesapSilmeKarti::ciz() {
  const bool bekliyor = talep_.has_value();
  bekleyen_->setVisible(bekliyor);
  if (bekliyor)
    bekleyen_->setText(
        QStringLiteral("Silme talebiniz ") + isletme_panel_disk_arsivi::kisaTarihSaat(talep_) +
        QStringLiteral(" tarihinde alındı; en geç 30 gün içinde işlenir. Vazgeçerseniz bize bildirin."));
  form_->setVisible(!bekliyor && formAcik_);
  kapali_->setVisible(!bekliyor && !formAcik_);
  // The form can't be opened until oku() has finished, so nobody files a second request before a
  // pending one is known.
  ac_->setEnabled(yuklendi_);
  gonder_->setEnabled(!mesgul_);
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  Q_EMIT cizildi();
}

QCoro::Task<> HesapSilmeKarti::oku() {
  QPointer<HesapSilmeKarti> ben(this);
  std::optional<qint64> zaman;
  try {
    zaman = co_await isletme_ayar_arka::hesapSilmeTalebi();
  } catch (...) {
    // Silent: the card behaves as if no request were pending.
    zaman.reset();
  }
  if (!ben) co_return;
  talep_ = zaman;
  // Set after a failed read too, otherwise the button would stay disabled for good.
  yuklendi_ = true;
  ciz();
}

QCoro::Task<> HesapSilmeKarti::gonder() {
  if (mesgul_) co_return;
  QPointer<HesapSilmeKarti> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  // Read before the wait, so later typing does not change what is sent. An empty reason is
  // allowed.
  const QString neden = neden_->toPlainText().trimmed();
  try {
    co_await isletme_ayar_arka::hesabimiSil(neden);
    if (!ben) co_return;
    formAcik_ = false;
    // The local clock stands in for the time of the request, so the notice appears without another
    // read.
    talep_ = QDateTime::currentMSecsSinceEpoch();
  } catch (...) {
    // The card may be gone after a failure as well, so this path needs its own test. formAcik_ is
    // left alone: the form stays open with its text, ready to be sent again.
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  mesgul_ = false;
  ciz();
}

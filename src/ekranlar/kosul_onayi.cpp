/*
 * Asks the backend whether the user still has terms to accept and, if so, shows them in a
 * modal-style dialog that ends only through acceptance. kosulOnayiDenetle() fetches the terms,
 * fills in default wording and waits for KosulDiyalogu. Inside the dialog, the tick box and
 * gonderiliyor_ together control the button, and _devam() sends the acceptance before it closes
 * the window.
 */
#include "ekranlar/kosul_onayi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ekranlar/ekranlar_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/deger.h"

KosulDiyalogu::KosulDiyalogu(const QString &baslik, const QStringList &maddeler, const QString &onay,
                             QWidget *ust)
    : QDialog(ust) {
  setObjectName(QStringLiteral("KosulDiyalogu"));
  // Removes the close button from the title bar; close requests that come another way are turned
  // down in closeEvent().
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  auto *l = new QVBoxLayout(this);
  auto *b = new QLabel(baslik, this);
  b->setObjectName(QStringLiteral("baslik"));
  renk::stilVer(b, QStringLiteral("font-size:20pt;font-weight:bold;"));
  l->addWidget(b);
  auto *kaydirma = new QScrollArea(this);
  kaydirma->setWidgetResizable(true);
  kaydirma->setFixedWidth(520);
  kaydirma->setMinimumHeight(240);
  auto *ic = new QWidget;
  auto *il = new QVBoxLayout(ic);
  il->setSpacing(8);
  for (int i = 0; i < maddeler.size(); ++i) {
    // Numbering starts at 1, so index 0 is shown as "1. " and its text. The plain text format
    // below keeps markup characters in a term literal.
    auto *m = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + maddeler[i], ic);
    m->setObjectName(QStringLiteral("madde"));
    m->setWordWrap(true);
    m->setTextFormat(Qt::PlainText);
    renk::stilVer(m, QStringLiteral("font-size:14pt;"));
    il->addWidget(m);
  }
  il->addStretch();
  kaydirma->setWidget(ic);
  l->addWidget(kaydirma);
  auto *cizgi = new QFrame(this);
  cizgi->setFrameShape(QFrame::HLine);
  l->addWidget(cizgi);
  kutu_ = new QCheckBox(onay, this);
  kutu_->setObjectName(QStringLiteral("kabul"));
  renk::stilVer(kutu_, QStringLiteral("font-weight:600;"));
  l->addWidget(kutu_);
  devam_ = new QPushButton(QStringLiteral("Devam"), this);
  devam_->setObjectName(QStringLiteral("devam"));
  devam_->setFixedHeight(44);
  // Without this, a push button in a QDialog can be pressed by Enter from another control.
  devam_->setAutoDefault(false);
  ogeler::rol(devam_, ogeler::Rol::onayDugmesi, QStringLiteral("QPushButton{border-radius:6px;}"));
  l->addWidget(devam_);
  connect(kutu_, &QCheckBox::toggled, this, [this] { guncelle(); });
  connect(devam_, &QPushButton::clicked, this, [this] { _devam(); });
  guncelle();
}

// The result starts as Rejected and becomes Accepted only in _devam(), so earlier close events are
// ignored.
void KosulDiyalogu::closeEvent(QCloseEvent *olay) {
  if (result() == QDialog::Accepted)
    olay->accept();
  else
    olay->ignore();
}

void KosulDiyalogu::guncelle() { devam_->setEnabled(kutu_->isChecked() && !gonderiliyor_); }

// The guard repeats the button's condition, and gonderiliyor_ keeps a second submission from
// starting during the wait. The outcome is carried in tamam so that the check of ben comes before
// members are used on either path.
QCoro::Task<> KosulDiyalogu::_devam() {
  if (!kutu_->isChecked() || gonderiliyor_) co_return;
  QPointer<KosulDiyalogu> ben(this);
  gonderiliyor_ = true;
  guncelle();
  bool tamam = true;
  try {
    co_await ekranlar_arka::kosullariOnayla();
  } catch (...) {
    // The dialog stays open with the box ticked for another "Devam".
    tamam = false;
  }
  if (!ben) co_return;
  gonderiliyor_ = false;
  if (tamam) {
    // Set ahead of done() so that a close event arriving while it runs finds Accepted in
    // closeEvent().
    setResult(QDialog::Accepted);
    done(QDialog::Accepted);
    co_return;
  }
  // The box stays ticked; the user can press "Devam" again.
  guncelle();
}

namespace kosul_onayi {

QCoro::Task<> kosulOnayiDenetle(QWidget *baglam) {
  QPointer<QWidget> ekran(baglam);
  std::optional<ekranlar_arka::Kosullar> k;
  try {
    k = co_await ekranlar_arka::kosulDurumum();
  } catch (...) {
    // A failed answer shows nothing and lets the user work on.
    co_return;
  }
  // The screen may be gone after the wait, and its window is needed as the dialog's parent.
  if (!k || !ekran) co_return;
  if (!k->gerekli) co_return;
  const QString baslik = k->baslik.value_or(QStringLiteral("Kullanım koşulları"));
  const QString onay = k->onay.value_or(QStringLiteral("Okudum ve kabul ediyorum."));
  auto *d = new KosulDiyalogu(baslik, k->maddeler, onay, ekran->window());
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace kosul_onayi

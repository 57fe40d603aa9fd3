/*
 * A button hands its options and values to a list dialog and passes the dialog's answer to a
 * callback. `AramaliSecim::ac` awaits `ilan::aramaliSor`, which builds an `AramaliListe`, waits
 * until it closes and returns its list, or nothing unless it was accepted. Inside the dialog
 * `secili_` is the working choice and survives each refill of the list widget, while `sonuc_` is
 * set just before `accept`. The button's text is written once, at construction, so a new choice
 * shows when the control is built again.
 */
#include "ekip/aramali_secim.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/metin.h"

AramaliSecim::AramaliSecim(QString etiket, QStringList secenekler, QStringList secili,
                           std::function<void(QStringList)> secildi, bool coklu, bool kapali, QWidget *ust)
    : QWidget(ust),
      etiket_(std::move(etiket)),
      secenekler_(std::move(secenekler)),
      secili_(std::move(secili)),
      secildi_(std::move(secildi)),
      coklu_(coklu) {
  // From here on the members are read, since the parameters they came from have been moved out.
  setObjectName(QStringLiteral("aramali_") + etiket_);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  auto *baslik = new QLabel(etiket_, this);
  QFont f = baslik->font();
  f.setBold(true);
  baslik->setFont(f);
  l->addWidget(baslik);
  dugme_ =
      new QPushButton(secili_.isEmpty() ? QStringLiteral("Seçin") : secili_.join(QStringLiteral(", ")), this);
  dugme_->setObjectName(QStringLiteral("secim"));
  ogeler::rol(dugme_, ogeler::Rol::sessiz, QStringLiteral("text-align:left;padding:6px 10px;"));
  dugme_->setMinimumHeight(40);
  dugme_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  dugme_->setToolTip(dugme_->text());
  // Without options the button stays disabled, even when `kapali` is false, so a click can't open
  // an empty list.
  dugme_->setEnabled(!kapali && !secenekler_.isEmpty());
  l->addWidget(dugme_);
  connect(dugme_, &QPushButton::clicked, this, [this] { bilesenler::arkada(ac(), this); });
}

QCoro::Task<> AramaliSecim::ac() {
  // The control can be destroyed while the dialog is open, so no member may be read after the wait
  // until `ben` has been tested.
  QPointer<AramaliSecim> ben(this);
  const std::optional<QStringList> l = co_await ilan::aramaliSor(this, etiket_, secenekler_, secili_, coklu_);
  // An empty list is an answer and goes to the action: "Temizle" followed by "Tamam (0)" yields
  // one. Only the missing optional means cancelled.
  if (!ben || !l) co_return;
  // The action may rebuild the form and this control with it.
  const auto eylem = secildi_;
  if (eylem) eylem(*l);
}

namespace ilan {

// The search text may stand anywhere in the option, so "bul" finds "İstanbul"; an empty search
// matches all options.
bool aramaUyar(const QString &secenek, const QString &arama) {
  return arama.isEmpty() || metin::kucukGenel(secenek).contains(metin::kucukGenel(arama));
}

AramaliListe::AramaliListe(const QString &etiket, QStringList secenekler, QStringList secili, bool coklu,
                           QWidget *ust)
    : QDialog(ust), secenekler_(std::move(secenekler)), secili_(std::move(secili)), coklu_(coklu) {
  setObjectName(QStringLiteral("aramaliListe"));
  setWindowTitle(etiket);
  auto *l = new QVBoxLayout(this);
  auto *baslik = new QLabel(etiket, this);
  QFont f = baslik->font();
  f.setBold(true);
  baslik->setFont(f);
  l->addWidget(baslik);
  ara_ = new QLineEdit(this);
  ara_->setObjectName(QStringLiteral("ara"));
  ara_->setPlaceholderText(QStringLiteral("Ara…"));
  ara_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
  l->addWidget(ara_);
  liste_ = new QListWidget(this);
  liste_->setObjectName(QStringLiteral("liste"));
  liste_->setFixedSize(380, 420);
  l->addWidget(liste_);
  auto *dugmeler = new QHBoxLayout;
  dugmeler->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  dugmeler->addWidget(vazgec);
  connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
  // Only this mode creates `tamam_`; with a single value it stays null, which `tamamYaz` tests.
  if (coklu_) {
    auto *temizle = new QPushButton(QStringLiteral("Temizle"), this);
    temizle->setObjectName(QStringLiteral("temizle"));
    ogeler::rol(temizle, ogeler::Rol::sessiz);
    dugmeler->addWidget(temizle);
    // This drops ticks the search is hiding too, then refills to redraw the boxes and the count.
    connect(temizle, &QPushButton::clicked, this, [this] {
      secili_.clear();
      doldur();
    });
    tamam_ = new QPushButton(this);
    tamam_->setObjectName(QStringLiteral("tamam"));
    ogeler::rol(tamam_, ogeler::Rol::birincil);
    dugmeler->addWidget(tamam_);
    connect(tamam_, &QPushButton::clicked, this, [this] {
      sonuc_ = secili_;
      accept();
    });
    // The signal also comes from changes made by code. Without the guard, `setFlags` on a fresh
    // item in `doldur` would report it as unticked and remove its value from `secili_` before the
    // tick could be set.
    connect(liste_, &QListWidget::itemChanged, this, [this](QListWidgetItem *o) {
      if (dolduruluyor_) return;
      const QString s = o->text();
      if (o->checkState() == Qt::Checked) {
        // Values are kept in the order they were ticked, not in the order of the options.
        if (!secili_.contains(s)) secili_.append(s);
      } else {
        secili_.removeOne(s);
      }
      tamamYaz();
    });
  } else {
    connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem *o) {
      sonuc_ = QStringList{o->text()};
      accept();
    });
  }
  l->addLayout(dugmeler);
  connect(ara_, &QLineEdit::textChanged, this, [this] { doldur(); });
  doldur();
  ara_->setFocus();
}

QStringList AramaliListe::gorunenler() const {
  QStringList l;
  for (int i = 0; i < liste_->count(); ++i) l << liste_->item(i)->text();
  return l;
}

// Rebuilds the visible rows from `secenekler_` and takes their ticks from `secili_`, so filtering
// loses no choice. With "Ankara" ticked, a search for "bur" hides it and the button still reads
// "Tamam (1)".
void AramaliListe::doldur() {
  dolduruluyor_ = true;
  liste_->clear();
  const QString arama = ara_->text();
  for (const QString &s : secenekler_) {
    if (!aramaUyar(s, arama)) continue;
    auto *o = new QListWidgetItem(s, liste_);
    if (coklu_) {
      o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      o->setCheckState(secili_.contains(s) ? Qt::Checked : Qt::Unchecked);
    } else if (secili_.contains(s)) {
      o->setSelected(true);
    }
  }
  dolduruluyor_ = false;
  tamamYaz();
}

void AramaliListe::tamamYaz() {
  if (tamam_) tamam_->setText(QStringLiteral("Tamam (") + QString::number(secili_.size()) + QLatin1Char(')'));
}

QCoro::Task<std::optional<QStringList>> aramaliSor(QWidget *ust, QString etiket, QStringList secenekler,
                                                   QStringList secili, bool coklu) {
  // The dialog's parent is the window rather than the control, so rebuilding the form doesn't
  // delete the dialog while it is open.
  auto *d = new AramaliListe(etiket, std::move(secenekler), std::move(secili), coklu,
                             ust ? ust->window() : nullptr);
  // The result is read before the dialog goes.
  std::optional<QStringList> sonuc;
  QObject::connect(d, &QDialog::accepted, d, [&sonuc, d] { sonuc = d->sonuc(); });
  const int kod = co_await bilesenler::disaTiklayincaKapananBekle(d);
  if (kod != QDialog::Accepted) co_return std::nullopt;
  co_return sonuc;
}

QCheckBox *kutu(const QString &etiket, std::optional<bool> deger, std::function<void(bool)> degisti,
                QWidget *ust) {
  auto *k = new QCheckBox(etiket, ust);
  k->setObjectName(QStringLiteral("kutu_") + etiket);
  k->setChecked(deger.value_or(false));
  k->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // `clicked` reports the user's taps but not `setChecked`, so setting the start value or changing
  // the box from code doesn't call the action.
  QObject::connect(k, &QCheckBox::clicked, k, [degisti = std::move(degisti)](bool yeni) {
    if (degisti) degisti(yeni);
  });
  return k;
}

}  // namespace ilan

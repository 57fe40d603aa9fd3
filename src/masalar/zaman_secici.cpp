/*
 * Asks for a date or a time in a dialog and hands the choice back to the awaiting caller. Both
 * pickers build their dialog, end it with the shared button row, wait for it to close and return
 * nothing unless it was accepted. The choice is stored while the accepted signal is handled, so
 * after the wait no field of the dialog is read.
 */
#include "masalar/zaman_secici.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/takvim_adlari.h"

namespace masalar {

// The buttons belong to `d`, but the returned row has no parent yet: the caller must add it to a
// layout.
QHBoxLayout *seciciDugmeleri(QDialog *d) {
  auto *l = new QHBoxLayout;
  l->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  auto *tamam = new QPushButton(QStringLiteral("Tamam"), d);
  tamam->setObjectName(QStringLiteral("tamam"));
  ogeler::rol(tamam, ogeler::Rol::birincil);
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
  l->addWidget(vazgec);
  l->addWidget(tamam);
  return l;
}

QCoro::Task<std::optional<QDate>> tarihSor(QWidget *ust, QDate ilk, QDate enAz, QDate enCok) {
  auto *d = new QDialog(ust ? ust->window() : nullptr);
  d->setObjectName(QStringLiteral("tarihSecici"));
  auto *l = new QVBoxLayout(d);
  auto *takvim = new QCalendarWidget(d);
  takvim->setObjectName(QStringLiteral("takvim"));
  takvim_adlari::turkce(takvim);
  // The range is set before the date, so that `ilk` is held within `enAz` and `enCok`.
  takvim->setDateRange(enAz, enCok);
  takvim->setSelectedDate(ilk);
  l->addWidget(takvim);
  l->addLayout(seciciDugmeleri(d));
  // A double click or Enter on a day accepts at once, like "tamam".
  QObject::connect(takvim, &QCalendarWidget::activated, d, &QDialog::accept);
  // The value is read before the dialog goes.
  std::optional<QDate> secilen;
  // The reference stays good during the wait because secilen lives in the coroutine's frame.
  QObject::connect(d, &QDialog::accepted, d, [&secilen, takvim] { secilen = takvim->selectedDate(); });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (sonuc != QDialog::Accepted) co_return std::nullopt;
  co_return secilen;
}

QCoro::Task<std::optional<QTime>> saatSor(QWidget *ust, QTime ilk) {
  auto *d = new QDialog(ust ? ust->window() : nullptr);
  d->setObjectName(QStringLiteral("saatSecici"));
  auto *l = new QVBoxLayout(d);
  // Seconds are dropped since the field does not show them: 14:35:48 starts, and comes back, as
  // 14:35:00.
  auto *saat = new QTimeEdit(QTime(ilk.hour(), ilk.minute()), d);
  saat->setObjectName(QStringLiteral("saat"));
  saat->setDisplayFormat(QStringLiteral("HH:mm"));
  l->addWidget(saat);
  l->addLayout(seciciDugmeleri(d));
  std::optional<QTime> secilen;
  QObject::connect(d, &QDialog::accepted, d, [&secilen, saat] { secilen = saat->time(); });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (sonuc != QDialog::Accepted) co_return std::nullopt;
  co_return secilen;
}

}  // namespace masalar

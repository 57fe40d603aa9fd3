// The date and the time pickers of the table and reservation screens: a
// calendar between two days, then the hour and minute; and the buttons row
// they and the text prompt end with.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QTime>
#include <optional>

class QDialog;
class QHBoxLayout;
class QWidget;

namespace masalar {

// The row that ends a picker or prompt `d`: "vazgec" (quiet) and "tamam"
// (primary) at its right end, rejecting and accepting `d`.
QHBoxLayout *seciciDugmeleri(QDialog *d);

// A dialog "tarihSecici" with the calendar "takvim" (`enAz` to `enCok`,
// showing `ilk`) and "tamam" / "vazgec"; nothing when cancelled.
QCoro::Task<std::optional<QDate>> tarihSor(QWidget *ust, QDate ilk, QDate enAz, QDate enCok);
// A dialog "saatSecici" with the hour and minute field "saat" (starting at
// `ilk`) and "tamam" / "vazgec"; nothing when cancelled.
QCoro::Task<std::optional<QTime>> saatSor(QWidget *ust, QTime ilk);

}  // namespace masalar

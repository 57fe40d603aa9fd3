// Card payments at the register: the cashier types the amount into the card
// terminal by hand and tells the register whether the card was accepted.
#pragma once
#include <QCoro/QCoroTask>

class QWidget;

namespace kasa_fatura {

// A modal dialog with the amount; true only for "Kart onaylandı". Nothing is
// sent to a terminal and nothing is stored.
QCoro::Task<bool> posOnayi(QWidget *baglam, double tutar);

}  // namespace kasa_fatura

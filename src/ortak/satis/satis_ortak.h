// What the sales screens share: whether a payment goes through the card
// terminal, the terminal confirmation itself, and the one status line under
// a form.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

class QLabel;
class QWidget;

namespace satis_ortak {

// True for a card kind ("kart", "card", "pos", the meal cards ...) that is not
// paid another way (a name beginning with "online", or naming a transfer, an
// account, cash or credit); letter case ignored.
bool kartliOdeme(const QString &odeme);

// Before a card payment is recorded the cashier runs the amount on the card
// terminal and confirms it by hand: a dialog that a tap outside does not
// close. True for "Kart onaylandı"; true at once for any other kind and for
// an amount of 0 or less.
QCoro::Task<bool> posCek(QWidget *baglam, QString odeme, double tutar);
// The dialog's first line (tests).
QString posMetni(const QString &odeme);

// One status line under a form: the text in red with `hata`, else in green;
// hidden for an empty text. Named "mesajSatiri".
QLabel *mesajSatiri(const QString &metin, bool hata = false, QWidget *ust = nullptr);

}  // namespace satis_ortak

// Small money text shared by the delivery, order entry and order board
// screens, and the small elements the courier firm's listing screens are
// built from (section card, badge, time text, small button, field, notice).
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace teslim_ilan_ayarlari {

// metin::ikiHane: "07", "12", "123".
QString ikiH(qint64 sayi);

// A number as typed: blanks at both ends dropped, every "," read as the
// point, then read as teslim_ortak::sayi reads a text: an integer numeral
// gives an integer ("50"), anything else that parses a decimal ("50,5",
// "50,0"); null for nothing, letters or grouped digits ("1.234,50").
Json sayiGirdi(const QString &metin);

// Day, month, hour and minute of an instant in the computer's local time
// ("05.03 09:07"), the fraction of a millisecond dropped; no year.
QString saat(double ms);

// A white card as wide as its container: the title (14 pt, semi-bold) and
// the children under it in their order.
QWidget *bolum(const QString &baslik, const QList<QWidget *> &cocuklar, QWidget *ust = nullptr);

// A small filled button (12 pt, at least 30 px high) filled with `renk`, or
// the theme's primary fill; without an action it is disabled.
QPushButton *kucukDugme(const QString &metin, std::function<void()> eylem, std::optional<QColor> renk = {},
                        QWidget *ust = nullptr);

// A one-line field of exactly `en` px (13 pt; monospace when `kalin`).
QLineEdit *girdi(int en, const QString &ipucu = {}, bool kalin = false, QWidget *ust = nullptr);

// The green notice box of a success text.
QLabel *bilgiKutusu(const QString &mesaj, QWidget *ust = nullptr);

}  // namespace teslim_ilan_ayarlari

// The small shared pieces of the accounting page and its tabs: loosely typed
// numbers, day keys and their texts, money, failure texts, the look of the
// fields and cards, the period chips with their calendar rule, the lines of
// the late corrections and the app-wide tab request.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "veri/gozlenen.h"

class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace muhasebe {

// A number as it is; a text read in the plain number syntax (decimal point,
// blanks around allowed): a whole text stays an integer ("12" gives 12,
// "12.5" gives 12.5); anything else, "1.234,50" and null included, gives 0.
Json n(const Json &deger);
// n as a double.
double nd(const Json &deger);
// Sums and differences of n values: integers stay integers, else reals.
Json topla(const Json &a, const Json &b);
Json cikar(const Json &a, const Json &b);
// The number's own text: 12, 12.5, 12.0 (deger::sayiMetni of n).
QString sayiYazisi(const Json &deger);

// The local date-time at 12:00 of a day key (invalid for no key).
QDateTime tarih(const QString &gun);
// "dd.MM.yyyy" of a day key; "" for no key.
QString trTarih(const QString &gun);
// The day key of a date: the year as is, month and day padded to two digits.
QString gun(const QDate &tarih);
// The user text of a failure with everything up to and including the first
// "MUHASEBE:" of its first line and the blanks after it removed.
QString hata(std::exception_ptr hata);
QString hataMetni(const QString &metin);
// The text of a failed read: `hata`'s, "İşlem yapılamadı." when it has none.
QString okumaHatasi(std::exception_ptr hata);
// The look of the accounting text fields (hint, dense, outlined).
void d(QLineEdit *alan, const QString &ipucu);
// The look of the accounting cards.
void kutu(QFrame *cerceve);
// A card (`kutu`) with its column in `*y`: 14/12 inside, `bosluk` between
// its rows.
QFrame *kutuKolonu(QWidget *ust, QVBoxLayout **y, int bosluk);
// A wrapped plain-text label in the role `r` with the rules `olcu`, aligned
// `hiza` and centred vertically.
QLabel *hizaliYazi(const QString &metin, ogeler::Rol r = ogeler::Rol::metin, const QString &olcu = {},
                   QWidget *ust = nullptr, Qt::Alignment hiza = Qt::AlignLeft);
// A table cell's label: ogeler::duzYazi without a parent, aligned `hiza`
// and centred vertically.
QLabel *hucreYazisi(const QString &metin, ogeler::Rol r = ogeler::Rol::metin, const QString &olcu = {},
                    Qt::Alignment hiza = Qt::AlignLeft);
// The texts of the labels under `w` that are not empty, in creation order
// (none for no widget).
QStringList etiketMetinleri(const QWidget *w);

// Where to save, asked in the accounting's own save dialog named `ad` over
// `baglam`'s window, the name `oneri` ready, the kinds `suzgec` and the
// ending `sonek` given to a name without one; "" when nothing was chosen.
QCoro::Task<QString> kayitYeri(QWidget *baglam, QString ad, QString oneri, QString suzgec = {},
                               QString sonek = {});
// Writes `bayt` to `yol` whole or not at all; false when it could not.
bool butunYaz(const QString &yol, const QByteArray &bayt);

// The page's clock: the computer's local time unless a test set one.
QDateTime simdi();
void saatAyarla(std::function<QDateTime()> saat);

// The calendar rule of the period chips: a month or a day of 0 or below
// rolls back into the year or month before (day 0 is the month's last day
// before it), one above the end rolls forward.
QDate takvim(int yil, int ay, int gun);

// The eight chips: key and label, in the order of the bar.
const QList<QPair<QString, QString>> &donemler();
// The first and last day of a chip on the day `bugun`; an unknown key is
// taken as "gecen-ay".
QPair<QDate, QDate> donemAraligi(const QString &anahtar, const QDate &bugun);

// The Turkish month name of 1 to 12 ("" otherwise).
QString ayAdi(int ay);
// "Mart 2026" of a month key "2026-03" (the text as sent when it is none).
QString ayMetni(const QString &ayAnahtari);
// A correction's line before its date: the months and the amount parts.
QString duzeltmeMetni(const muhasebe_arka::Duzeltme &duzeltme);
// "(dd.MM.yyyy gün sonu)" of its `zaman`.
QString duzeltmeTarihi(const muhasebe_arka::Duzeltme &duzeltme);

// The tab keys in the order of the bar with their labels; "duzen" only
// when the business profile does not switch couriers off.
QList<QPair<QString, QString>> sekmeler(const std::optional<muhasebe_arka::IsletmeProfili> &profil);

// The app-wide tab request: a tab key that the page shows next.
GozlenenDeger<std::optional<QString>> &muhasebeSekmesi();

// A table row of the accounting tabs: the cells side by side, each with its
// stretch from `esnek` (1 when missing; 0 keeps the cell at its own width).
QWidget *tabloSatiri(const QList<QWidget *> &hucreler, const QList<int> &esnek, QWidget *ust);

}  // namespace muhasebe

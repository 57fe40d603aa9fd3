// What every money screen of the order board shares: reading typed amounts,
// rounding, the money text of the order pages, the payment kind chips and
// the business's payment kinds (the card terminal's confirmation is
// satis_ortak::posCek).
#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"
#include "tema/tema_stili.h"

class QDialog;
class QFrame;
class QLabel;
class QVBoxLayout;

namespace siparisler {

namespace detail {

// A typed amount: trimmed, "," read as ".", a plain decimal number; anything
// else, a negative and a non-finite number count as 0.
double sayi(const QString &metin);
// Two decimals (quantities: three), halves away from zero.
double yuvarla(double x);
double yuvarla3(double x);

// "05.03.25 09:07" and "09:07" in local time; none counts as 0.
QString tarihSaat(std::optional<qint64> ms);
QString saat(std::optional<qint64> ms);
QString saat(const Json &ms);

// The business's payment kinds: "Nakit", "Kredi Kartı", then its own list
// (the default list when it has none), repeats dropped; only the two when
// the list cannot be read.
QCoro::Task<QStringList> odemeSekilleri(QString firma);
// The same list built from the business's own kinds (pure).
QStringList odemeSekilleriBirlestir(const QStringList &ilkler, const QStringList &kendi);

// A row of payment kind chips; a tap calls `secildi` with the kind, also for
// the chosen one. Each chip is a QPushButton named "sekil:" + kind.
QWidget *sekilSecimi(const QStringList &sekiller, const std::optional<QString> &secili,
                     std::function<void(const QString &)> secildi, QWidget *ust = nullptr);

// The frame every small payment box starts with: its name, its bordered
// role and the sizes of its own, a root layout with 12 around, an empty body in `govde`; the
// business's kinds are asked for at once and handed to `sekillerGeldi` while
// the box still lives.
QVBoxLayout *odemeKutusuKur(QFrame *kutu, const QString &ad, tema::OgeRolu rol, const QString &olcu,
                            QWidget *&govde, const QString &firma,
                            std::function<void(QStringList)> sekillerGeldi);
// Puts `yeni` in the place of the body `govde` and lets the old one go.
void govdeDegistir(QVBoxLayout *kok, QWidget *&govde, QWidget *yeni);
// A failure's text in red, wrapped, named "hata".
QLabel *hataYazisi(const QString &metin, QWidget *ust);

// Pop-ups that a tap outside closes (bilesenler.h).
using bilesenler::disaTiklayincaKapananBekle;
using bilesenler::disaTiklayincaKapanir;

}  // namespace detail
}  // namespace siparisler

// Small pieces that the settings cards share: the text form of a loosely
// typed value, the white card with its bold title, plain labels, the success and
// error lines, the clearing of a body before it is drawn again and the
// shadowed card it is drawn into, and the quiet reads of the catalogue and
// the profile.
//
// Every box starts its reads in its constructor without waiting and keeps an
// answer only while it exists (`QPointer` after each wait); hidden tabs keep
// their boxes, so nothing is read again on a tab change.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "tema/tema_stili.h"
#include "veri/isletme_profili.h"

class GolgeliKart;
class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace ayar_ortak {

// Text form of a loosely typed value: texts as they are, null empty, numbers
// as their digits, anything else as its JSON.
QString metni(const Json &deger);

// The theme role of a label (tema/tema_stili.h). Made only from a role, so
// that `yazi(metin, ust, {}, ad)` stays the call without a sheet.
struct YaziRolu {
  YaziRolu(tema::OgeRolu r) : rol(r) {}
  tema::OgeRolu rol;
};

// A wrapped label, plain text unless `bicim` says otherwise, with an
// optional style and object name.
QLabel *yazi(const QString &metin, QWidget *ust, const QString &stil = {}, const QString &ad = {},
             Qt::TextFormat bicim = Qt::PlainText);
// The same in a theme role, with the label's own sheet of sizes and spacings.
QLabel *yazi(const QString &metin, QWidget *ust, YaziRolu rol, const QString &olcu = {},
             const QString &ad = {}, Qt::TextFormat bicim = Qt::PlainText);
// A white card with rounded corners and a bold title; its children go into
// the returned card's layout, given back through `icerik`.
QFrame *kart(const QString &baslik, QWidget *ust, QVBoxLayout **icerik, int icBosluk = 16, int aralik = 6);
// A thin light rule between rows.
QFrame *cizgi(QWidget *ust);
// The green success line and the red error line of a form, each when not
// empty (object names "basari" and "hata").
void sonuclar(QVBoxLayout *duzen, QWidget *ust, const QString &basari, const QString &hata);

// Takes every child widget out of `govde` and drops its layout, so that the
// body can be drawn again. The widgets go later (the tap that redraws may
// come from inside one); until then they are hidden and nameless, so that
// nothing finds them.
void temizle(QWidget *govde);
// The shadowed card that fills a cleared body, without margins; its children
// go into its layout (GolgeliKart::duzen).
GolgeliKart *golgeliKart(QWidget *govde);

// The quiet read of a business's side view: its product catalogue (a list
// of categories), nothing when it cannot be read or is no list (the view
// keeps what it shows and reports nothing).
QCoro::Task<std::optional<Json>> sessizKatalog(QString kod);
// The same for the business's profile.
QCoro::Task<std::optional<IsletmeProfili>> sessizProfil(QString kod);

}  // namespace ayar_ortak

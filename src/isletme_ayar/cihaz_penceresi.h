// The frame the device windows and boxes share (digital screens, terminals,
// security sensors, company devices): the title row with its close button,
// the body begun again at every drawing, the red error line, the grey line
// of a list that is loading or empty, and the white list card whose rows a
// thin rule parts.
#pragma once
#include <QList>
#include <QMargins>
#include <QString>
#include <functional>

#include "platform/json.h"

class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace cihaz_penceresi {

// The title row of a device window: the title (18, bold, "baslik"), then
// `yaninda` when given, the free space, and the close button "kapat" that
// rejects `pencere`. The caller adds the row to its column.
QHBoxLayout *baslikSatiri(QDialog *pencere, QWidget *ust, const QString &baslik, QWidget *yaninda = nullptr);

// Begins `govde` again: the kept fields `saklananlar` are hidden and given
// back to `sahip` (so that clearing does not take them), the old content is
// cleared and a new column with `kenar` on every side and `aralik` between
// its items is returned.
QVBoxLayout *yenidenBasla(QWidget *govde, QWidget *sahip, const QList<QWidget *> &saklananlar, int kenar,
                          int aralik);

// The red error line "hata", with the QLabel rules `olcu` beside the colour.
QLabel *hataSatiri(const QString &hata, QWidget *ust, const QString &olcu = {});
// The grey line of a list that is loading or empty, named `ad`.
QLabel *durumSatiri(const QString &metin, QWidget *ust, const QString &ad = {});

// The white list card named `ad`; its column, with the margins `ic`, is
// given back through `sutun`.
QFrame *listeKarti(QWidget *ust, const QString &ad, const QMargins &ic, QVBoxLayout **sutun);
// A thin rule (parent `ust`) at the end of `sutun`, and a row after it.
void ayrac(QVBoxLayout *sutun, QWidget *ust);
void satirEkle(QVBoxLayout *sutun, QWidget *satir);
// Adds the row `satir` makes of every record to `sutun`, a thin rule
// (parent `ust`) between two rows.
template <typename Kayit, typename Satir>
void satirlar(QVBoxLayout *sutun, QWidget *ust, const QList<Kayit> &kayitlar, const Satir &satir) {
  bool ilk = true;
  for (const Kayit &k : kayitlar) {
    if (!ilk) ayrac(sutun, ust);
    ilk = false;
    satirEkle(sutun, satir(k));
  }
}

}  // namespace cihaz_penceresi

// The small drawing pieces the performance sections share: named labels,
// titles, table headers and cells, thin rules, the segmented choice and the
// best sellers' bar.
#pragma once
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

class QLayout;

#include "ortak/ogeler/rol.h"

namespace performans_ogeleri {

// Gives the widget an object name and hands it back.
template <class W>
W *adli(W *w, const char *ad) {
  w->setObjectName(QLatin1String(ad));
  return w;
}
// A section title (15 px, semi-bold).
QLabel *baslik(const QString &metin, QWidget *ust);
// A table cell of 13 px.
QLabel *hucre(const QString &metin, ogeler::Rol rol = ogeler::Rol::metin, bool kalin = false,
              Qt::Alignment hiza = Qt::AlignLeft, QWidget *ust = nullptr);
// A table header on a light band: titles with their shares; the columns from
// `sagdan` on are right-aligned.
QWidget *baslikSatiri(const QList<QPair<QString, int>> &sutunlar, int sagdan, QWidget *ust);
// The pager of a table of `n` rows, put in `duzen` under the object name
// `ad` when the rows pass one page: a chosen page goes to `sayfa` (a member
// of the widget that holds `ust`), then `yeniden` draws again. Returns the
// rows of the page to show, from the first to past the last, with `sayfa`
// kept within the pages.
std::pair<int, int> sayfala(QLayout *duzen, int n, int &sayfa, std::function<void()> yeniden, const char *ad,
                            QWidget *ust);
// A one-pixel rule in the theme's line colour.
QFrame *ayrac(QWidget *ust);
// A row of labels in a light-bordered box; the chosen one on the brand colour.
QWidget *secici(const QList<QPair<int, QString>> &secenekler, int gecerli, std::function<void(int)> secildi,
                QWidget *ust);

// A bar 6 px high, rounded, in the brand colour at 70 %, filled to `oran`.
class OranCubugu : public QWidget {
  Q_OBJECT
 public:
  explicit OranCubugu(double oran, QWidget *ust = nullptr);
  double oran() const { return oran_; }

 protected:
  void paintEvent(QPaintEvent *olay) override;

 private:
  double oran_;
};

}  // namespace performans_ogeleri

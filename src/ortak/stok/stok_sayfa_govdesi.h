// The stacked body the page views of the embedded browser share (the HTML
// view dialog and the site preview).
#pragma once
#include <QString>

class QLabel;
class QProgressBar;
class QStackedLayout;
class QVBoxLayout;
class QWidget;

namespace stok_web_kutusu {

// The body of a page view, the children of `ust` in the stack `govde`: a
// turning bar of at most `donenGenislik` while the engine starts, the error
// text (plain, wrapped, centred, `hataKenari` inside on each side) and the
// view box, its 2 px loading line on top. The first two are in the stack;
// the caller fills the box's column and adds the box last.
struct SayfaGovdesi {
  QWidget *bekleme = nullptr;
  QLabel *hata = nullptr;
  QWidget *gorunumKutusu = nullptr;
  QVBoxLayout *gorunumSutunu = nullptr;
  QProgressBar *cizgi = nullptr;
};
SayfaGovdesi sayfaGovdesi(QStackedLayout *govde, QWidget *ust, int donenGenislik, const QString &hataAdi,
                          int hataKenari);

}  // namespace stok_web_kutusu

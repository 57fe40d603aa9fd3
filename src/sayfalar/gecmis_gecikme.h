// The "Gecikme" cell of the package history. Delays reach the rows live,
// many at a time: a rich-text label parsed and laid its text out again for
// every new figure, and each new text asked the row, the table and the page
// for a new layout. This cell draws its few words itself in the delay
// colours and keeps their widths, from which its height for any width
// follows; it asks for a new layout only when a word's width changes, so a
// new figure of as many digits repaints the cell alone.
#pragma once
#include <QColor>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <optional>

#include "sayfalar/gecmis_ayrinti.h"

namespace gecmis {

// One coloured part of the delay text ("Dükkan 5 dk", "Kurye 7 dk").
struct GecikmeParcasi {
  QString metin;
  std::optional<QColor> renk;  // none: the cell's own text colour ("-")
  bool operator==(const GecikmeParcasi &) const = default;
};
// The parts in order; "-" alone when there is no delay.
QList<GecikmeParcasi> gecikmeParcalari(const std::optional<Gecikme> &g);
// The "Gecikme" text as the table draws it: the parts two spaces apart.
QString gecikmeMetni(const std::optional<Gecikme> &g);

}  // namespace gecmis

namespace gecmis::detail {

class GecikmeHucresi : public QWidget {
  Q_OBJECT
 public:
  explicit GecikmeHucresi(const std::optional<Gecikme> &g = std::nullopt, QWidget *ust = nullptr);

  // A new delay: the cell repaints; the layout is asked again only when
  // the words' widths differ.
  void ayarla(const std::optional<Gecikme> &g);
  const std::optional<Gecikme> &gecikme() const { return gecikme_; }
  // The text as drawn, parts two spaces apart.
  QString metin() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *olay) override;
  void changeEvent(QEvent *olay) override;

 private:
  struct Sozcuk {
    QStaticText yazi;
    int genislik = 0;
    int parca = 0;  // index into parcalar_
  };
  // Where each word goes for a width: its line and x.
  template <typename F>
  int yerlestir(int genislik, F &&yer) const;
  void olc();

  std::optional<Gecikme> gecikme_;
  QList<GecikmeParcasi> parcalar_;
  QList<Sozcuk> sozcukler_;
  int bosluk_ = 0;     // between words of a part
  int araBosluk_ = 0;  // between parts
  int tekSatir_ = 0;   // the whole text on one line
};

}  // namespace gecmis::detail

// The delay texts of the package history: the table's "Gecikme" cell and the
// "Gecikme" field of an open detail. Delays reach the rows live, many at a
// time: a rich-text label parsed and laid its text out again for every new
// figure, and each new text asked the row, the table and the page for a new
// layout. These draw their few words themselves in their colours and keep
// the words' widths, from which the height for any width follows; they ask
// for a new layout only when a word's width changes, so a new figure of as
// many digits repaints the cell alone.
#pragma once
#include <QColor>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <optional>

#include "sayfalar/gecmis_ayrinti.h"

namespace gecmis {

// One coloured part of a painted text ("Dükkan 5 dk", "Kurye 7 dk").
struct YaziParcasi {
  QString metin;
  std::optional<QColor> renk;  // none: the widget's own text colour
  bool kalin = false;          // drawn semi-bold (the table's row draws it so)
  bool operator==(const YaziParcasi &) const = default;
};
// The delay's parts in order; "-" alone when there is no delay.
QList<YaziParcasi> gecikmeParcalari(const std::optional<Gecikme> &g);
// The "Gecikme" text as the table draws it: the parts a no-break space and a
// space apart.
QString gecikmeMetni(const std::optional<Gecikme> &g);

}  // namespace gecmis

namespace gecmis::detail {

// Coloured parts wrapped at their spaces, top left, as a word-wrapped label
// would show them.
class BoyaliYazi : public QWidget {
  Q_OBJECT
 public:
  // `ara` stands between two parts.
  explicit BoyaliYazi(QString ara, QWidget *ust = nullptr);

  // New parts: the widget repaints; the layout is asked again only when the
  // words' widths differ.
  void parcalarAyarla(QList<YaziParcasi> parcalar);
  const QList<YaziParcasi> &parcalar() const { return parcalar_; }
  // The text as drawn.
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
  // Where each word goes for a width: its line and x; returns the lines.
  template <typename F>
  int yerlestir(int genislik, F &&yer) const;
  void olc();

  QString ara_;
  QList<YaziParcasi> parcalar_;
  QList<Sozcuk> sozcukler_;
  int bosluk_ = 0;     // between words of a part
  int araBosluk_ = 0;  // between parts
  int tekSatir_ = 0;   // the whole text on one line
};

// The table's "Gecikme" cell.
class GecikmeHucresi : public BoyaliYazi {
  Q_OBJECT
 public:
  explicit GecikmeHucresi(const std::optional<Gecikme> &g = std::nullopt, QWidget *ust = nullptr);
  void ayarla(const std::optional<Gecikme> &g);
  const std::optional<Gecikme> &gecikme() const { return gecikme_; }

 private:
  std::optional<Gecikme> gecikme_;
};

}  // namespace gecmis::detail

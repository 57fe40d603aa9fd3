// The delay texts of the package history: the table's "Gecikme" cell and the
// "Gecikme" field of an open detail. Delays reach the rows live, many at a
// time: a rich-text label parsed and laid its text out again for every new
// figure, and each new text asked the row, the table and the page for a new
// layout. These draw their few words themselves in their colours and keep
// the words' widths, from which the height for any width follows; they ask
// for a new layout only when a word's width changes, so a new figure of as
// many digits repaints the cell alone. The table's rows are drawn the same
// way as a whole (`PaketSatiri`, at the end).
#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "raporlar/gecmis_ayrinti.h"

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

}  // namespace gecmis::detail

// A row of the package history's table, drawn by itself. The row was a frame
// of nine cells: seven word-wrapped labels, a flow of the courier's link (a
// styled push button) and badges, and the painted delay; repainting the page
// painted some 300 widgets, most of them through the style sheet. The row now
// lays its cells out itself, in the columns the header's layout gives the
// same width, and draws their texts as static texts kept per width: a text
// wraps at its spaces as the labels did, and a word wider than its column
// (or a badge wider than its cell) is cut with "…" and shown whole in the
// tooltip. A new delay redraws its cell alone, and asks for a new layout only
// when its words' widths change.
namespace gecmis::detail {

class PaketSatiri : public QWidget {
  Q_OBJECT
 public:
  // One thing a cell shows.
  struct Oge {
    enum class Tur {
      yazi,      // a text: wrapped at its spaces in a text cell, on one line in a flow
      baglanti,  // a link on one line, in the brand colour, underlined
      rozet,     // a badge on one line: rounded, its own colours, text size 12
    };
    Tur tur = Tur::yazi;
    QList<YaziParcasi> parcalar;
    QColor zemin, yazi;  // a badge's
    QString ipucu;       // a badge's own tooltip
    QString ad;          // what it is: "sifat", "ilan", "baskaIsletme", "kuryeBaglantisi"
    QString metin() const;
  };
  struct Hucre {
    QString sutun;
    QList<Oge> ogeler;
    // Items side by side, 4 apart, on as many lines as they need (the
    // courier's name and badges); otherwise the first item alone, wrapped.
    bool akis = false;
    bool saga = false;                  // the text aligned right
    QString ara = QStringLiteral(" ");  // between two parts of a text
  };

  // `tik` runs on a press outside the link (none: the row takes no clicks),
  // `baglantiTik` when the link is let go over or activated with the space key.
  PaketSatiri(QList<Hucre> hucreler, std::function<void()> tik, std::function<void()> baglantiTik,
              QWidget *ust = nullptr);

  // The "Gecikme" cell's parts: only that cell is drawn again, and the row
  // asks for a new layout only when the words' widths differ.
  void gecikmeAyarla(const std::optional<Gecikme> &g);
  const std::optional<Gecikme> &gecikme() const { return gecikme_; }

  // ---- what it shows, for tests and the drawing check ----
  const QList<Hucre> &hucreler() const { return hucreler_; }
  // A cell's text as a whole: a flow's items joined by "|".
  QString metin(const QString &sutun) const;
  const Oge *oge(const QString &ad) const;
  bool baglantiVar() const { return bool(baglantiTik_); }
  // Runs the link as a click on it does.
  void baglantiyaTikla();
  // At the present width: where column i lies, and where the link is.
  QRect sutunAlani(int i) const;
  QRect baglantiAlani() const;
  struct Cizilen {
    QString sutun;
    QString metin;  // as drawn
    QString tam;    // the word or item it stands for
    QRect alan;     // its box (a badge's with its padding)
    bool kisaltildi = false;
  };
  QList<Cizilen> cizilenler() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent *olay) override;
  void paintEvent(QPaintEvent *olay) override;
  void mousePressEvent(QMouseEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void mouseMoveEvent(QMouseEvent *olay) override;
  void keyPressEvent(QKeyEvent *olay) override;
  void changeEvent(QEvent *olay) override;

 private:
  // The measures of an item, taken once per font.
  struct Sozcuk {
    QString metin;
    int genislik = 0;
    int parca = 0;
  };
  struct OgeOlcusu {
    QList<Sozcuk> sozcukler;  // a text cell's words
    int genislik = 0;         // the item on one line, without padding
  };
  // What is drawn of a cell at one width.
  struct Parca {
    QStaticText yazi;
    QString metin, tam;
    QPoint yer;
    int oge = 0;
    int parca = 0;
    QRect alan;
    bool kisaltildi = false;
  };
  struct Kutu {
    QRect alan;
    int oge = 0;
  };
  struct HucreYerlesimi {
    QRect alan;
    int yukseklik = 0;
    QList<Parca> parcalar;
    QList<Kutu> kutular;  // badges and the link
  };
  struct Yerlesim {
    int genislik = -1;
    int yukseklik = 0;
    QList<HucreYerlesimi> hucreler;
  };

  void olc();
  void olc(int hucre);
  // The x and width of each column in a row of this width, as the header's
  // box layout shares the room by the columns' stretches.
  QList<QPair<int, int>> sutunlar(int genislik) const;
  HucreYerlesimi hucreYerlestir(int hucre, const QRect &alan, bool kur) const;
  const Yerlesim &yerlesim() const;
  void yerlesimiUnut();
  const QFont &ogeYazisi(const Oge &o, const YaziParcasi &p) const;
  int baglantiHucresi() const;
  bool baglantidaMi(const QPoint &nokta) const;

  QList<Hucre> hucreler_;
  QList<QList<OgeOlcusu>> olculer_;
  std::function<void()> tik_, baglantiTik_;
  std::optional<Gecikme> gecikme_;
  int gecikmeHucresi_ = -1;
  QFont kalin_, rozetYazisi_, baglantiYazisi_;
  mutable Yerlesim yerlesim_;
  mutable std::array<std::pair<int, int>, 4> boylar_{};
  mutable int boySayisi_ = 0, sonrakiBoy_ = 0;
  bool baglantiBasili_ = false;
};

}  // namespace gecmis::detail

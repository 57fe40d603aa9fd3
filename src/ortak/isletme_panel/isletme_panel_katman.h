// A layer of the main panel that lies over the page (or over the whole
// panel) and takes clicks only where it shows something that can be
// clicked: the rest of the layer lets every click through to what lies
// below. A layer that shows nothing is hidden.
//
// The panel's notices (strips, toasts, badges, reminder cards) lie over
// nothing: they take their place in the notice area, a column between the
// strips and the page, one line each. It shows the first few and a count
// for the rest; opened, it shows them all in a scroll of its own, never
// taller than a fifth of the window, so that the page keeps its rows. A
// layer bound to the area puts its notices in its own slot there and keeps
// over the page only what a person opened (a details panel).
//
// `PanelKatmani`, a layer that takes clicks only on its clickable parts (a mask
// of their rectangles) or on its whole area (`tumKatman`, the windows over a
// dimmed backdrop), and hides itself when it shows nothing. The toast column is
// a sibling widget that takes no clicks.
#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class BildirimAlani;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace bildirim_alani {

// Marks `w` as a notice: every notice carries the property "bildirim" true,
// and "bildirimIstenen" says whether its source wants it shown.
void isaretle(QWidget *w, bool istenen = true);
bool bildirimMi(const QWidget *w);
// The source wants notice `w` shown (or not); the area it lies in decides,
// and without an area it is shown as asked.
void goster(QWidget *w, bool istenen);
bool istenen(const QWidget *w);
// The area `w` lies in, or nothing.
BildirimAlani *alanBul(QWidget *w);

}  // namespace bildirim_alani

class BildirimAlani : public QWidget {
  Q_OBJECT
 public:
  // Notices shown at once; a count opens the rest.
  static constexpr int enFazla = 2;
  // The part of the window's height the area takes at most.
  static constexpr int pay = 5;
  explicit BildirimAlani(QWidget *ust = nullptr);

  // The slot named `ad`, made at the end of the column on its first call.
  QWidget *yuva(const QString &ad);
  QVBoxLayout *yuvaDuzeni(const QString &ad);
  // Shows the wanted notices in slot order, the first enFazla unless the
  // rest were opened, and the count of those left out.
  void diz();

  bool acik() const { return acik_; }
  QPushButton *dahaDugmesi() const { return daha_; }
  // The notices shown and those the count stands for.
  QList<QWidget *> gorunenler() const;
  int kalan() const { return kalan_; }
  // The height the notices' scroll takes at most: a fifth of the window,
  // less the area's margins.
  int sinir() const;
  QScrollArea *kaydirma() const { return kaydirma_; }

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;

 private:
  // The scroll as tall as the notices shown, up to the limit.
  void boyAyarla();
  QVBoxLayout *yuvalar_ = nullptr;
  QWidget *ic_ = nullptr;
  QScrollArea *kaydirma_ = nullptr;
  QPointer<QWidget> pencere_;
  QPushButton *daha_ = nullptr;
  bool acik_ = false;
  bool diziliyor_ = false;
  int kalan_ = 0;
};

class PanelKatmani : public QWidget {
  Q_OBJECT
 public:
  explicit PanelKatmani(QWidget *ust = nullptr);

  // From now on the layer's notices lie in slot `yuva` of `alan`.
  virtual void alanaBagla(BildirimAlani *alan, const QString &yuva);
  bool alanda() const { return alan_ != nullptr; }

 protected:
  // Lays the parts out for the current size (called on every resize and by
  // katmaniGuncelle).
  virtual void yerlestir() {}
  // The parts that take clicks, in layer coordinates; `tum` true: the whole
  // layer takes clicks (a window over a dimmed backdrop).
  virtual QList<QWidget *> tiklananlar() const { return {}; }
  virtual bool tumKatman() const { return false; }
  // Lays out again, then shows the layer with a mask of its clickable parts,
  // or hides it when it has none; the area lays its notices out again.
  void katmaniGuncelle();
  // Where a notice is made: the layer's slot in the area, or the layer.
  QWidget *bildirimUstu();
  // A notice made under bildirimUstu() takes its place in the slot (nothing
  // without an area).
  void yuvayaKoy(QWidget *w, Qt::Alignment hiza = {});

  void resizeEvent(QResizeEvent *olay) override;
  bool eventFilter(QObject *nesne, QEvent *olay) override;

  QPointer<BildirimAlani> alan_;
  QPointer<QWidget> yuva_;

 private:
  bool guncelleniyor_ = false;
};

// A layer of the main panel that lies over the page (or over the whole
// panel) and takes clicks only where it shows something that can be
// clicked: the rest of the layer lets every click through to what lies
// below. A layer that shows nothing is hidden.
#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class PanelKatmani : public QWidget {
  Q_OBJECT
 public:
  explicit PanelKatmani(QWidget *ust = nullptr);

 protected:
  // Lays the parts out for the current size (called on every resize and by
  // katmaniGuncelle).
  virtual void yerlestir() {}
  // The parts that take clicks, in layer coordinates; `tum` true: the whole
  // layer takes clicks (a window over a dimmed backdrop).
  virtual QList<QWidget *> tiklananlar() const { return {}; }
  virtual bool tumKatman() const { return false; }
  // Lays out again, then shows the layer with a mask of its clickable parts,
  // or hides it when it has none.
  void katmaniGuncelle();

  void resizeEvent(QResizeEvent *olay) override;
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  bool guncelleniyor_ = false;
};

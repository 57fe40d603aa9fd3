// A one-line label that draws its text cut with "…" to the width it is
// given, in the font it is drawn with, and shows the full text as tooltip
// while it is cut. `text()` stays the full text, and so does the size hint,
// so a layout with room shows it whole.
#pragma once
#include <QLabel>

// The tooltip of a text drawn cut (a label's, a drop-down's), for widget `w`
// that has no tooltip of its own: the full text `tam` while `kisaltildi`,
// none otherwise. True when `olay` was that tooltip event.
bool kisaltilanIpucu(QWidget *w, QEvent *olay, bool kisaltildi, const QString &tam);

class KisaltanEtiket : public QLabel {
  Q_OBJECT
 public:
  explicit KisaltanEtiket(const QString &metin = {}, QWidget *ust = nullptr);

  // What is drawn at the present width and font.
  QString gorunenMetin() const;
  bool kisaltildi() const { return gorunenMetin() != text(); }

  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent *olay) override;
  void paintEvent(QPaintEvent *olay) override;

 private:
  QRect metinAlani() const;
};

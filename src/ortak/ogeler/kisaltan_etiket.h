// A one-line label that draws its text cut with "…" to the width it is
// given, in the font it is drawn with, and shows the full text as tooltip
// while it is cut. `text()` stays the full text, and so does the size hint,
// so a layout with room shows it whole.
//
// A one-line label cut with "…" to its width in its drawn font, the full text
// as tooltip.
#pragma once
#include <QLabel>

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

// A drop-down whose long texts are cut with "…": the closed box draws the
// chosen entry cut to its field, in the font it is drawn with, and shows the
// full text as tooltip while it is cut; the open list is as wide as the box
// and cuts its entries likewise, each with its full text as tooltip.
// `currentText()` stays the full text.
#pragma once
#include <QComboBox>

class KisaltanSecim : public QComboBox {
  Q_OBJECT
 public:
  explicit KisaltanSecim(QWidget *ust = nullptr);

  // What the closed box draws at the present width and font.
  QString gorunenMetin() const;
  bool kisaltildi() const { return gorunenMetin() != currentText(); }

  void showPopup() override;

 protected:
  bool event(QEvent *olay) override;
  void paintEvent(QPaintEvent *olay) override;

 private:
  QRect metinAlani() const;
};

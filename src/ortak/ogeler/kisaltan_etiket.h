// A one-line label that cuts its text with "…" to the width it is given, in
// the font it is drawn with, and then carries the full text as its tooltip.
// Its size hint is the full text's, so a layout with room shows it whole.
#pragma once
#include <QLabel>

class KisaltanEtiket : public QLabel {
  Q_OBJECT
 public:
  explicit KisaltanEtiket(QString metin = {}, QWidget *ust = nullptr);

  void metinAyarla(const QString &metin);
  // The text before any cut.
  const QString &tamMetin() const { return tam_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent *olay) override;
  void changeEvent(QEvent *olay) override;

 private:
  void kisalt();
  QString tam_;
};

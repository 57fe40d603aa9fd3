// A row that wraps its items onto further lines when the width runs out
// (chip rows, button rows of narrow screens). Items keep their preferred
// size; one wider than a whole line gets the line's width (a wrapped text
// then the height its lines need there).
#pragma once
#include <QLayout>
#include <QList>

namespace ogeler {

class AkisDuzeni : public QLayout {
 public:
  // `aralik` between items of a line and between lines.
  explicit AkisDuzeni(QWidget *ust, int aralik = 6);
  ~AkisDuzeni() override;
  void addItem(QLayoutItem *o) override { ogeler_.append(o); }
  int count() const override { return int(ogeler_.size()); }
  QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
  QLayoutItem *takeAt(int i) override { return i >= 0 && i < ogeler_.size() ? ogeler_.takeAt(i) : nullptr; }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return yerlestir(QRect(0, 0, w, 0), false); }
  void setGeometry(const QRect &r) override;
  // All items on one line: where the row is placed by alignment (at the
  // left of a column) it gets that width, or the column's when that is less,
  // and wraps only then. The least size is the widest item.
  QSize sizeHint() const override;
  QSize minimumSize() const override;

 private:
  int yerlestir(const QRect &r, bool uygula) const;
  QList<QLayoutItem *> ogeler_;
  int aralik_;
};

}  // namespace ogeler

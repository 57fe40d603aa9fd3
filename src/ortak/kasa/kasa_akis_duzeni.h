// A layout that puts its items side by side, left to right, and carries on
// on a new line when the width runs out: the register's chip row, the
// cash-shift strip and the dashboard's pill row. Items of one line are
// centred on the line's height; hidden items take no room.
//
// Wrapping rows (the shift strip, the queue chips, the dashboard's pills) use
// `KasaAkisDuzeni`, a height-for-width layout that carries items to a new line
// when the width runs out. The two shift dialogs share their frame, amount
// check and send step (`detail::VardiyaPenceresi`).
#pragma once
#include <QLayout>
#include <QList>

class KasaAkisDuzeni : public QLayout {
 public:
  // `yatay` between items of a line, `dikey` between lines.
  explicit KasaAkisDuzeni(QWidget *ust = nullptr, int yatay = 8, int dikey = 8);
  ~KasaAkisDuzeni() override;

  void addItem(QLayoutItem *oge) override;
  int count() const override { return int(ogeler_.size()); }
  QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
  QLayoutItem *takeAt(int i) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect &alan) override;

  // How many lines the last laying out took (0 with nothing shown).
  int satirSayisi() const { return satirSayisi_; }

 private:
  // Lays the items into `alan` (placing them only with `uygula`) and
  // answers the height used, margins included.
  int diz(const QRect &alan, bool uygula) const;

  QList<QLayoutItem *> ogeler_;
  int yatay_, dikey_;
  mutable int satirSayisi_ = 0;
};

// The theme chooser: a settings card with one tile per theme. It follows the
// selected theme and a tap on a tile selects that theme.
#pragma once
#include <QAbstractButton>
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

namespace tema {

// One theme's tile: its gradient strip, its label, "✓" and a dark border when
// selected.
class TemaKarosu : public QAbstractButton {
  Q_OBJECT
 public:
  TemaKarosu(QString ad, QWidget *ust = nullptr);
  const QString &ad() const { return ad_; }
  bool secili() const { return secili_; }
  void setSecili(bool secili);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  QString ad_;
  bool secili_ = false;
};

class TemaSecici : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kAralik = 12;      // between tiles and between rows
  static constexpr int kIcBosluk = 16;    // inside the card's border
  static constexpr int kGenisEsik = 560;  // four tiles per row from this width on
  static constexpr int kKaroYuksekligi = 96;

  struct Yerlesim {
    int satirBasina;
    int karoGenisligi;
  };
  // The tiles' arrangement in a space this wide.
  static Yerlesim yerlesim(int genislik);

  explicit TemaSecici(QWidget *ust = nullptr);
  const QList<TemaKarosu *> &karolar() const { return karolar_; }

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  void yenile();
  QList<TemaKarosu *> karolar_;
};

}  // namespace tema

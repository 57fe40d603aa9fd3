// Two elements that many panel pages share: the header of a page that
// belongs to a switchable business section, and the white card that holds a
// page's rows.
#pragma once
#include <QFrame>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The display name of a business section in 20-point bold; nothing (and no
// space) while the section list is not loaded or does not hold the key.
// Follows every reload of the list.
class BolumUstu : public QWidget {
  Q_OBJECT
 public:
  explicit BolumUstu(QString bolum, QWidget *ust = nullptr);
  QString metin() const;

 private:
  void ciz();
  QString bolum_;
  QLabel *etiket_ = nullptr;
};

// A white card with rounded corners and a light shadow: an optional title row
// (16-point bold, with a trailing element at its right end), then the
// children in a column.
class Kart : public QFrame {
  Q_OBJECT
 public:
  struct Ayar {
    QString baslik;
    QWidget *sag = nullptr;  // only with a title
    QMargins dis;
    int ic = 16;
    int aralik = 0;
  };
  explicit Kart(Ayar ayar, QWidget *ust = nullptr);
  // The column the children go into.
  QVBoxLayout *duzen() const { return duzen_; }
  void ekle(QWidget *cocuk);
  QLabel *baslikEtiketi() const { return baslik_; }

 private:
  QVBoxLayout *duzen_ = nullptr;
  QLabel *baslik_ = nullptr;
};

// Least form until its own screen lands.
// The register's white card and whole-lira money text.
#pragma once
#include <QFrame>
#include <QString>

class QVBoxLayout;

namespace kasa_ortak {
// The amount rounded to a whole number (halves away from zero), grouped by
// "." in threes, followed by " ₺".
QString tl0(double sayi);
}  // namespace kasa_ortak

// The white rounded card of the register around its children.
class KasaKart : public QFrame {
  Q_OBJECT
 public:
  explicit KasaKart(int ic = 12, QWidget *ust = nullptr);
  QVBoxLayout *yerlesim() const { return yerlesim_; }

 private:
  QVBoxLayout *yerlesim_ = nullptr;
};

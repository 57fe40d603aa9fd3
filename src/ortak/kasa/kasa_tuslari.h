// Least form until its own screen lands.
// The large register key from which the register and its dialogs build their
// buttons.
#pragma once
#include <QColor>
#include <QPushButton>
#include <QString>
#include <functional>

// A label, a press action (none: disabled, drawn at 40 % opacity), a ground
// colour, a label colour, a height, a label size and an optional tooltip. The
// label is centred and semi-bold; corners are rounded (radius 12).
class KasaTusu : public QPushButton {
  Q_OBJECT
 public:
  KasaTusu(const QString &etiket, std::function<void()> eylem, const QColor &zemin, const QColor &yazi,
           int yukseklik = 56, int boyut = 18, const QString &ipucu = {}, QWidget *ust = nullptr);
  // Replaces the action; none disables the key.
  void eylemAyarla(std::function<void()> eylem);
  bool etkin() const { return static_cast<bool>(eylem_); }

 private:
  std::function<void()> eylem_;
};

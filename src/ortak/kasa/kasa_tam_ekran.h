// Full-screen register mode. A register runs inside KasaKaplama, which can
// cover the whole application window (the menu hidden) and, in full screen,
// the whole monitor with the window's frame gone. F11 switches full screen,
// Esc leaves it, the menu key hides and shows the application's menu.
//
// Full screen: `kasa_tam_ekran` holds the two app-wide flags and a small window
// layer (`detail::Pencere`: saves geometry and state, shows the window full
// screen on the screen holding most of it, restores normal or maximised).
// `KasaKaplama` moves its one content widget between its own place and a layer
// over the whole window (re-parenting, never rebuilding), and while it lives an
// application event filter handles F11 and Esc.
#pragma once
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>

#include "veri/gozlenen.h"

namespace kasa_tam_ekran {

// App-wide flags, both false at start: the window is in full screen; the
// register covers the whole application window.
GozlenenMantik &kasaTamEkran();
GozlenenMantik &kasaMenuGizli();

// In full screen: leave it (the menu stays hidden). Otherwise enter it and,
// when that worked, set both flags; a failure changes nothing.
void kasaTamEkranDegistir();

// The window that full screen acts on: the one a register wrapper last
// registered, else the application's active window.
void pencereAyarla(QWidget *pencere);
QWidget *pencere();

// A square key: a white, slightly raised, rounded tile 56 high and
// `genislik` wide (0: as wide as its slot), the label at size 28.
QPushButton *kare(const QString &etiket, const QString &ipucu, std::function<void()> eylem, int genislik = 56,
                  QWidget *ust = nullptr);

namespace detail {
// The window layer: saves the window's geometry and state and shows it full
// screen on the screen that holds most of it; leaving restores the normal or
// maximised window with its old geometry.
struct Pencere {
  static bool gir();
  static void cik();
};
}  // namespace detail

}  // namespace kasa_tam_ekran

// "☰": flips the menu-hidden mode.
class KasaMenuDugmesi : public QPushButton {
  Q_OBJECT
 public:
  explicit KasaMenuDugmesi(QWidget *ust = nullptr);
};

// The full-screen key ("⤡" while full screen): switches it; follows the flag.
class KasaTamEkranDugmesi : public QPushButton {
  Q_OBJECT
 public:
  explicit KasaTamEkranDugmesi(QWidget *ust = nullptr);

 private:
  void ciz();
};

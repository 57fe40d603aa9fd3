// The layout pieces of the shared pools screen and its dialogs: the dialog's
// frame, the white box, the titled box, the bordered list, the small tag and
// the small button.
#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"

class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace teslim_ortak_havuz {

// The frame of a pool dialog: a scrolled column (16 px margins, `aralik`
// apart) whose first line is `baslik` with the "✕" (named "kapat", tooltip
// `ipucu`) that rejects the dialog. The caller fills `duzen`, then puts `ic`
// into `kaydir`.
struct Cerceve {
  QScrollArea *kaydir = nullptr;
  QWidget *ic = nullptr;
  QVBoxLayout *duzen = nullptr;
};
Cerceve pencereCercevesi(QDialog *pencere, QLabel *baslik, const QString &ipucu, int aralik);

// A white box as wide as its container holding `cocuklar` in a column 8 apart.
QWidget *kutu(const std::vector<QWidget *> &cocuklar, QWidget *ust);
// A box whose first child is the title in semi-bold (when not empty).
QWidget *baslikliKutu(const QString &baslik, const std::vector<QWidget *> &cocuklar, QWidget *ust);
// A bordered list with a thin divider between rows; `kartZemini` gives it a white
// background.
QWidget *liste(const std::vector<QWidget *> &satirlar, QWidget *ust, bool kartZemini = false);
// A small rounded tag with 12 px text in the colours of `rol`.
QLabel *etiket(const QString &metin, ogeler::Rol rol, QWidget *ust, bool kalin = false);
// A small button about 28 high: filled when `dolu`, otherwise outlined
// (red text with `tehlikeli`).
QPushButton *kucukDugme(const QString &metin, std::function<void()> eylem, QWidget *ust, bool dolu = false,
                        bool tehlikeli = false);
// The bold category tag of "siparis" or "kargo"; nothing for another value.
QLabel *kategoriEtiketi(const QString &kategori, QWidget *ust);
// A plain text line (grey with `gri`, `px` pixels).
QLabel *yazi(const QString &metin, QWidget *ust, ogeler::Rol rol = ogeler::Rol::metin, int px = 13,
             bool kalin = false);

}  // namespace teslim_ortak_havuz

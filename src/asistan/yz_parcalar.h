// The small pieces that give the AI assistant's cards and panels one look:
// the framed box, the section that unfolds under a one-line header and the
// plain label.
#pragma once
#include <QFrame>
#include <QString>
#include <QWidget>
#include <functional>

#include "ortak/ogeler/rol.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

// A white box over the full width with a thin light border, corners of 8 and
// 12 inside; the caller fills `icerik()`.
class YzKutu : public QFrame {
  Q_OBJECT
 public:
  explicit YzKutu(QWidget *ust = nullptr);
  QVBoxLayout *icerik() const { return icerik_; }

 private:
  QVBoxLayout *icerik_;
};

// A header line (an arrow and the title, the whole line tappable) and, while
// open, the body the builder makes; the body is built anew on every opening
// and dropped on closing. The open state is taken from `acikBasla` once.
class YzAcilir : public QWidget {
  Q_OBJECT
 public:
  using Govde = std::function<QWidget *(QWidget *ust)>;
  YzAcilir(QWidget *baslik, Govde govde, bool acikBasla, std::function<void(bool)> degisince = {},
           QWidget *ust = nullptr);
  bool acik() const { return acik_; }
  QWidget *baslikSatiri() const { return satir_; }
  QWidget *govde() const { return govde_; }
  // Flips the state, as a tap on the header does.
  void cevir();
  // Builds the body anew while open (the caller's data changed).
  void yenile();

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  void ciz();
  Govde yapici_;
  std::function<void(bool)> degisince_;
  bool acik_;
  QWidget *satir_;
  QLabel *ok_;
  QWidget *govde_ = nullptr;
  QVBoxLayout *duzen_;
};

namespace yz_parcalar {
// A wrapped plain-text label in a role, with an optional size rule.
QLabel *yazi(const QString &metin, QWidget *ust, ogeler::Rol rol = ogeler::Rol::metin,
             const QString &olcu = {});
}  // namespace yz_parcalar

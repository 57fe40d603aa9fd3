// The shared pieces of the data boxes of the settings page (the disk
// archive, the data download, the import and shops boxes, the account
// deletion card): their white card, their collapsible section and their
// buttons.
#pragma once
#include <QFrame>
#include <QList>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/rol.h"

class QLabel;
class QVBoxLayout;

namespace isletme_ayar_veriler {

// A full-width card with corners of 12: the look of the given role (a white
// card in an outline, hataKenarliYuzey) and no shadow, or without one the settings
// card's soft shadow, painted as GolgeliKart paints it, and no border. Its children stand in a
// column aligned to the start, 10 apart, with text of 14 by default.
class Kart : public QFrame {
  Q_OBJECT
 public:
  explicit Kart(int icBosluk, std::optional<ogeler::Rol> kenar = std::nullopt, QWidget *ust = nullptr);
  void ekle(QWidget *cocuk);
  QVBoxLayout *duzen() const { return duzen_; }
  bool golgeli() const { return golge_; }
  const std::optional<ogeler::Rol> &kenar() const { return kenar_; }

 protected:
  void paintEvent(QPaintEvent *olay) override;

 private:
  QVBoxLayout *duzen_ = nullptr;
  std::optional<ogeler::Rol> kenar_;
  bool golge_ = false;
};

// A collapsible section: a grey title row ("▾" open, "▸" closed, a blank and
// the title) that a tap opens and closes, the content 4 below it while open.
// It starts open when `baslangicAcik`; given the flag again, it opens when
// the flag turns on and never closes by it.
class Acilir : public QWidget {
  Q_OBJECT
 public:
  Acilir(QString baslik, QWidget *icerik, bool baslangicAcik, QWidget *ust = nullptr);
  bool acik() const { return acik_; }
  void baslangicAcikAyarla(bool acik);
  QPushButton *baslikSatiri() const { return baslik_; }
  QWidget *icerik() const { return icerik_; }

 Q_SIGNALS:
  void degisti(bool acik);

 private:
  void ciz();
  QString metin_;
  QPushButton *baslik_ = nullptr;
  QWidget *icerik_ = nullptr;
  bool baslangic_ = false;
  bool acik_ = false;
};

// The buttons of the data boxes: filled with `dolu`, else outlined with
// near-black text; disabled without an action.
QPushButton *dugme(const QString &metin, std::function<void()> eylem, bool dolu = false,
                   QWidget *ust = nullptr);

// A wrapped label of plain or rich text with an optional sheet of sizes and
// theme roles.
QLabel *yazi(const QString &metin, QWidget *ust, const QString &stil = {},
             Qt::TextFormat bicim = Qt::PlainText);
// The same in a theme role, with the label's own sheet of sizes and spacings.
QLabel *yazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
             Qt::TextFormat bicim = Qt::PlainText);

}  // namespace isletme_ayar_veriler

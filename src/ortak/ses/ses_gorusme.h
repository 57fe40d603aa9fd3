// Voice calls: a manager joins a call of the business's phone line and talks
// through this computer's microphone and speakers. The call runs in a hidden
// page of the loopback server that loads the voice SDK shipped with the
// program; the edge function "baglanti" hands out the token and the room.
// While a call is open a small card at the bottom right of the window says so.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QObject>
#include <QString>
#include <optional>

#include "veri/gozlenen.h"

class GizliSayfa;
class QLabel;
class QPushButton;

struct CanliGorusme {
  qint64 aramaId = 0;
  QString durum;  // "baglaniyor", "baglandi"
  bool operator==(const CanliGorusme &) const = default;
};

using GozlenenGorusme = GozlenenDeger<std::optional<CanliGorusme>>;

using GozlenenMetin = GozlenenDeger<QString>;

// The card of the open call, at 16 from the right and bottom edges of the window.
class GorusmeKarti : public QFrame {
  Q_OBJECT
 public:
  explicit GorusmeKarti(QWidget *pencere);
  QLabel *etiket() const { return etiket_; }
  QPushButton *ayrilDugmesi() const { return ayril_; }

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  void yerlestir();
  void ciz();
  QLabel *etiket_;
  QPushButton *ayril_;
};

namespace ses_gorusme {
// Joins the call; an error text, or nothing when joined (or the screen closed).
QCoro::Task<std::optional<QString>> gorusmeyeKatil(QWidget *baglam, qint64 aramaId, QString firma);
// Leaves the open call (if any) and closes everything.
QCoro::Task<> gorusmedenAyril();

GozlenenGorusme *canliGorusme();
GozlenenMetin *sonHata();

// Tests: the time limits (the page's ready; the page's "ayrildi" after a
// leave, past which a page that does not answer is closed) and what is open.
void _sureler(int hazirMs, int ayrilmaMs = 5000);
GizliSayfa *_sayfa();
GorusmeKarti *_kart();
}  // namespace ses_gorusme

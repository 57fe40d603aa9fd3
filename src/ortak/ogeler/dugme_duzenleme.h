// Remote button-edit mode: the person who sets the rights switches this
// computer into a mode in which every gated button shows the target's state
// of its feature ("tam", "salt", "gizli"), a click chooses another state and
// the strip above the page saves the edited map.
#pragma once
#include <QCoro/QCoroTask>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/json.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/gozlenen.h"

class QLabel;
class QPushButton;

namespace dugme_duzenle_kipi {

// State of feature `k` in map `m`: "tam", "salt" or "gizli".
QString dugmeDurumu(const Json &m, const QString &k);
// A copy of `m` with state `d` written for `k` (only what differs from the default is kept).
Json dugmeDurumYaz(const Json &m, const QString &k, const QString &d);

// Starts the mode for one target: closes dialogs, leaves the headquarters
// mode and shows the summary page afresh.
void dugmeDuzenlemeyiBaslat(QWidget *baglam, cihaz_yetkisi::DugmeDuzenleme kayit);

// True once a state has been chosen in the current mode.
GozlenenMantik &degisti();

// Label and colour of a state.
QString durumEtiketi(const QString &d);
QString durumRengi(const QString &d);

}  // namespace dugme_duzenle_kipi

// Wraps every gated button: greys out a read-only one in normal use and,
// while the mode is on, frames it in the target's state and opens the chooser.
class DuzenlenebilirDugme : public QWidget {
  Q_OBJECT
 public:
  DuzenlenebilirDugme(QString anahtar, QWidget *dugme, QWidget *ust = nullptr);
  QWidget *dugme() const { return dugme_; }
  QString anahtar() const { return anahtar_; }
  // The chooser on screen (tests), or nothing.
  QMenu *secici() const { return secici_.data(); }
  void seciciAc(const QPoint &genel);

 protected:
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void mousePressEvent(QMouseEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;

 private:
  void guncelle();
  QString anahtar_;
  QWidget *dugme_ = nullptr;
  QWidget *cerceve_ = nullptr;
  QPointer<QMenu> secici_;
};

// The strip above the page while the mode is on.
class DugmeDuzenSeridi : public QWidget {
  Q_OBJECT
 public:
  explicit DugmeDuzenSeridi(QWidget *ust = nullptr);
  QString hata() const { return hata_; }
  bool kaydediliyor() const { return kaydediliyor_; }

 private:
  void ciz();
  void bitir();
  QCoro::Task<> kaydet();

  QString hata_;
  bool kaydediliyor_ = false;
  QLabel *baslik_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QPushButton *kaydetDugmesi_ = nullptr;
  QPushButton *vazgecDugmesi_ = nullptr;
};

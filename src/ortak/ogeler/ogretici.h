// The tutorial: the welcome card over a new business's panel, the menu tour
// that points at the side-menu entries, and the app-wide list of finished
// tutorial keys that other introductions share.
#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "veri/gozlenen.h"

namespace ogretici {

// Finished tutorial keys of the signed-in user, or nothing before the first read.
class OgreticiDurumu : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  const std::optional<QStringList> &deger() const { return deger_; }
  bool yuklu() const { return deger_.has_value(); }
  bool icerir(const QString &k) const { return deger_ && deger_->contains(k); }
  void ayarla(std::optional<QStringList> yeni) {
    deger_ = std::move(yeni);
    Q_EMIT degisti();
  }
 Q_SIGNALS:
  void degisti();

 private:
  std::optional<QStringList> deger_;
};

OgreticiDurumu &ogreticiDurumu();
// True while the menu tour is open.
GozlenenMantik &turAcik();

// The AI assistant's lock of this computer: when it began (epoch ms), or
// nothing while the computer is not locked. Memory only; none at start.
GozlenenDeger<std::optional<qint64>> &yzKilit();
// Incremented when the AI's automatic mode changed from this computer.
GozlenenSayac &yzDegisti();

// Reads the list ("ogretici_durumum"); any failure gives an empty list.
QCoro::Task<> ogreticiOku();
// Adds the key locally at once, then tells the backend ("ogretici_isaretle");
// a failed call is ignored.
QCoro::Task<> ogreticiIsaretle(QString anahtar);
// Clears the marks matching `anahtar` on the backend ("tanitim:%" clears
// every section introduction, so they are shown again). Failures reach the
// caller: a mark believed cleared that was not would never show again.
QCoro::Task<> ogreticiIsaretiniKaldir(QString anahtar);

// An anchor: a named handle on one element on screen (the side menu sets
// the element of each page entry).
class TurAnahtari : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  QWidget *oge() const { return oge_.data(); }
  void ogeAyarla(QWidget *w) { oge_ = w; }

 private:
  QPointer<QWidget> oge_;
};
// The anchor of a name, created on first use; lives for the whole run.
TurAnahtari *turAnahtari(const QString &ad);
// The anchor of a name if one was ever asked for.
TurAnahtari *_kayitliAnahtar(const QString &ad);

struct Adim {
  QString baslik;  // tour steps: the web path
  QString metin;
};
const QList<Adim> &karsilamaAdimlari();
const QList<Adim> &turAdimlari();

// Registers the sign-out clean-up that forgets the finished keys, so that
// the next user on this computer does not inherit them. Call once at start-up.
void baslat();

}  // namespace ogretici

namespace ogretici {
namespace detail {

// The backdrop of the tour: dark everywhere but the hole.
class Delik : public QWidget {
  Q_OBJECT
 public:
  explicit Delik(QWidget *ust = nullptr);
  void delikAyarla(const QRect &r);
  QRect delik() const { return delik_; }

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  QRect delik_;
};

}  // namespace detail
}  // namespace ogretici

class QLabel;
class QPushButton;
class QFrame;

// The tutorial overlay over the whole panel: nothing, the welcome card or the tour.
class OgreticiKatmani : public QWidget {
  Q_OBJECT
 public:
  explicit OgreticiKatmani(QString tur, QWidget *ust = nullptr);

  int karsilamaAdimi() const { return karsilamaAdimi_; }
  int turAdimi() const { return turAdimi_; }
  QString gorunum() const;  // "yok", "karsilama", "tur"

 protected:
  bool event(QEvent *olay) override;

 private:
  void ciz();
  void karsilamaCiz();
  void turCiz();
  void turuKapat();

  QString tur_;
  int karsilamaAdimi_ = 0;
  int turAdimi_ = 0;
  bool kapatmaBekliyor_ = false;
  QWidget *arka_ = nullptr;  // the welcome backdrop
  QFrame *kart_ = nullptr;
  ogretici::detail::Delik *delik_ = nullptr;
  QFrame *balon_ = nullptr;
};

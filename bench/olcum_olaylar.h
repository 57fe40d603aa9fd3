// The application of a bench that times its event deliveries: while
// `sayiyor` is set, for every key that `olayAdi` gives (none: the event is
// not counted), how many deliveries and how long the outermost of them took
// (a nested counted delivery's time is in the one around it).
#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace olcum {

class OlayOlcenUygulama : public QApplication {
 public:
  using QApplication::QApplication;
  bool sayiyor = false;
  struct Kayit {
    int adet = 0;
    qint64 ns = 0;
  };
  QHash<QString, Kayit> kayitlar;

  bool notify(QObject *o, QEvent *e) override {
    if (!sayiyor) return QApplication::notify(o, e);
    const QString ad = olayAdi(o, e);
    if (ad.isEmpty()) return QApplication::notify(o, e);
    const bool dis = derinlik_ == 0;
    ++derinlik_;
    QElapsedTimer t;
    t.start();
    const bool r = QApplication::notify(o, e);
    --derinlik_;
    Kayit &k = kayitlar[ad];
    ++k.adet;
    if (dis) k.ns += t.nsecsElapsed();
    return r;
  }

 protected:
  virtual QString olayAdi(QObject *o, QEvent *e) const = 0;

 private:
  int derinlik_ = 0;
};

}  // namespace olcum

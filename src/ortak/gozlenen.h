// An app-wide observable value: one shared object with a value and a change
// signal. Setting the value it already holds notifies nobody.
#pragma once
#include <QObject>

class Gozlenen : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void degisti();
};

template <class T>
class GozlenenDeger : public Gozlenen {
 public:
  explicit GozlenenDeger(T ilk = T{}) : deger_(std::move(ilk)) {}
  const T &deger() const { return deger_; }
  void ayarla(const T &yeni) {
    if (yeni == deger_) return;
    deger_ = yeni;
    Q_EMIT degisti();
  }

 private:
  T deger_;
};

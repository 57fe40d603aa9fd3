// App-wide observable values of the data layer: one shared object per value,
// holding the value and signalling every change. Screens connect to the
// signal and read the value again.
#pragma once
#include <QObject>
#include <optional>

#include "platform/json.h"

// A JSON value, or nothing before its first load.
class GozlenenJson : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  const std::optional<Json> &deger() const { return deger_; }
  bool yuklu() const { return deger_.has_value(); }
  // The value, or a null JSON when nothing is loaded.
  Json degerYaDaBos() const { return deger_.value_or(Json()); }
  void ayarla(std::optional<Json> yeni) {
    deger_ = std::move(yeni);
    Q_EMIT degisti();
  }
  void temizle() { ayarla(std::nullopt); }

 Q_SIGNALS:
  void degisti();

 private:
  std::optional<Json> deger_;
};

// A counter whose only meaning is "something changed": it is incremented.
class GozlenenSayac : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  int deger() const { return deger_; }
  void artir() {
    ++deger_;
    Q_EMIT degisti(deger_);
  }

 Q_SIGNALS:
  void degisti(int deger);

 private:
  int deger_ = 0;
};

class GozlenenMantik : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool deger() const { return deger_; }
  // Signals only a real change.
  void ayarla(bool yeni) {
    if (yeni == deger_) return;
    deger_ = yeni;
    Q_EMIT degisti(deger_);
  }

 Q_SIGNALS:
  void degisti(bool deger);

 private:
  bool deger_ = false;
};

// A value of any comparable type; setting the value it already holds
// notifies nobody.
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

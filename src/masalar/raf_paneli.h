// The shelf panel: what a tap on a shelf of a shelf plan opens outside edit
// mode. It shows the products on the shelf with their quantities, marks the
// ones running low and leads to the stock page. It only reads.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "masalar/masalar_arka.h"
#include "platform/json.h"

class QVBoxLayout;
class TstMasaPaneli;

namespace masalar {

class RafPaneli : public QWidget {
  Q_OBJECT
 public:
  RafPaneli(QString kod, Json raf, std::function<void()> kapat, QWidget *ust = nullptr);

  // The quantity of a line: whole without decimals, else two decimals with a
  // decimal comma ("12", "2,50", "0,33").
  static QString miktarMetni(double miktar);
  bool okundu() const { return kalemler_.has_value(); }

 Q_SIGNALS:
  void degisti();

 private:
  friend class ::TstMasaPaneli;
  void ciz();

  QString kod_;
  Json raf_;
  std::function<void()> kapat_;
  std::optional<std::vector<masalar_arka::RafKalemi>> kalemler_;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> icerik_;
};

}  // namespace masalar

// The strip of open calls from the tables, under the legend of a table plan:
// one chip per call for a waiter or the bill, with a tick that closes the
// calls of that table. Read every 15 s; no room at all without a call; a
// failed read or tick keeps what it shows.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "masalar/masalar_arka.h"
#include "platform/json.h"

class QTimer;

namespace masalar {

class MasaCagrilari : public QWidget {
  Q_OBJECT
 public:
  MasaCagrilari(QString kod, Json masalar, QWidget *ust = nullptr);

  // The read interval of the strips made from now on (15 s; tests).
  static void aralikAyarla(int ms);
  static constexpr int aralik = 15000;

  // The plan's whole table list, for the names.
  void masalarVer(const Json &masalar);
  // Hidden with the page's header or on a shelf plan, whatever it holds.
  void gizliAyarla(bool gizli);
  const std::vector<masalar_arka::Cagri> &cagrilar() const { return cagrilar_; }
  // "S2: 🙋 garson çağırıyor", "Masa 9: 🧾 hesap istiyor".
  static QString etiket(const masalar_arka::Cagri &cagri, const Json &masalar);

 Q_SIGNALS:
  void okundu();

 private:
  // The calls `cagri` gives (the open calls by default) take the strip's.
  void oku(
      std::function<QCoro::Task<std::vector<masalar_arka::Cagri>>(QString)> cagri = masalar_arka::cagrilar);
  void ciz();

  QString kod_;
  Json masalar_;
  std::vector<masalar_arka::Cagri> cagrilar_;
  bool gizli_ = false;
  QTimer *zamanlayici_ = nullptr;
  QPointer<QWidget> icerik_;
};

}  // namespace masalar

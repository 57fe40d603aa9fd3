// The strip of open calls from the tables, under the legend of a table plan:
// one chip per call for a waiter or the bill, with a tick that closes the
// calls of that table. Read every 15 s; no room at all without a call; a
// failed read or tick keeps what it shows.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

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
  const Json &cagrilar() const { return cagrilar_; }
  // "S2: 🙋 garson çağırıyor", "Masa 9: 🧾 hesap istiyor".
  static QString etiket(const Json &cagri, const Json &masalar);

 Q_SIGNALS:
  void okundu();

 private:
  void oku(QString yordam = QStringLiteral("masa_cagrilarim"), Json ek = Json::object());
  void ciz();

  QString kod_;
  Json masalar_;
  Json cagrilar_ = Json::array();
  bool gizli_ = false;
  QTimer *zamanlayici_ = nullptr;
  QPointer<QWidget> icerik_;
};

}  // namespace masalar

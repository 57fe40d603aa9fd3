// The tax calendar card of the home page: the general tax deadlines of the
// next 30 days ("vergi_takvimi"), the close ones marked. Loads once.
#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"

namespace vergi_takvimi {
// Today in Turkey (UTC+3, whatever the computer's zone) as "YYYY-MM-DD" for
// a time in epoch ms.
QString turkiyeGunu(qint64 ms);
// The clock of new cards (epoch ms; tests put in their own).
void saatAyarla(std::function<qint64()> saat);
}  // namespace vergi_takvimi

class VergiTakvimi : public QWidget {
  Q_OBJECT
 public:
  explicit VergiTakvimi(QWidget *ust = nullptr);
  // The deadlines once loaded (empty after a failure).
  const std::optional<Json> &liste() const { return liste_; }

 private:
  QCoro::Task<> yukle();
  void ciz();
  std::optional<Json> liste_;
  QWidget *kart_ = nullptr;
};

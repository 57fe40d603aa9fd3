// The tax calendar card of the home page: the general tax deadlines of the
// next 30 days (`kasa_kayitlari::vergiTakvimi`), the close ones marked.
// Loads once.
#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "veri/kasa_kayitlari.h"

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
  const std::optional<QList<kasa_kayitlari::VergiSonGunu>> &liste() const { return liste_; }

 private:
  QCoro::Task<> yukle();
  void ciz();
  std::optional<QList<kasa_kayitlari::VergiSonGunu>> liste_;
  QWidget *kart_ = nullptr;
};

// The number of a business beside its name in lists of other businesses
// (pool members and invitations, courier sharing cards, the courier page).
// Labels asked for within 30 ms go out as one "isletme_numaralari" call, and
// every number is kept for the rest of the run.
#pragma once
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QString>
#include <optional>

class TeslimIsletmeNo : public QLabel {
  Q_OBJECT
 public:
  // `stil` is the caller's style sheet for the text (theme roles only).
  TeslimIsletmeNo(QString kod, QString stil, QWidget *ust = nullptr);
  // The label rebuilt with another code asks nothing: it shows that code's
  // number when it is known, else "…".
  void kodAyarla(QString kod);
  const QString &kod() const { return kod_; }

 private:
  void ciz();
  QString kod_;
};

namespace teslim_ortak {
// The number kept for a business code, if any.
std::optional<QString> bilinenNo(const QString &kod);
// Completes when the batch that carries the code has finished, whether or
// not it brought a number.
QCoro::Task<> noIste(QString kod);
namespace detail {
// The numbers kept so far are forgotten (tests start anew).
void bilinenNolariUnut();
}  // namespace detail
}  // namespace teslim_ortak

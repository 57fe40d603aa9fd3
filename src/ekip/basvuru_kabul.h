// The accept row under one application of an ad: where it stands (a badge,
// with the offered first shift), and the business's answer: accept with a
// first shift (start from the date and time pickers, end typed), change that
// shift, or reject. One procedure call per answer; the card then reads the
// applications again.
//
// The accept row. The applicant's CV attachment keeps only its last name
// component (".", ".." and empty names refused), is written into a private
// `QTemporaryDir` of the run and opened only for documents and pictures (pdf,
// doc, docx, odt, txt, jpg, jpeg, png): on this system a ".desktop" file or a
// script would run.
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ekip/ekip_arka.h"
#include "platform/json.h"

class QHBoxLayout;
class TstIlan;

namespace ilan {

// "dd.MM HH:mm" in local time.
QString kisaSaat(qint64 ms);
// The badge of an answer state and its colours' role; nothing for none.
std::optional<QString> basvuruRozeti(const QString &durum);
// The badge text with the first shift's suffix where it counts.
QString basvuruRozetMetni(const ekip_arka::Basvuru &basvuru);
// The end of a first shift: on the start's day at `bitisDakika`; a day later
// when that is not after the start.
QDateTime ilkMesaiBitisi(const QDateTime &bas, int bitisDakika);

// The row's state; the page keeps it while the applications stay open, so
// that a redraw of the page does not lose an editor being filled in.
struct KabulDurumu {
  bool acik = false;             // the first-shift editor is open
  std::optional<QDateTime> bas;  // the chosen start
  QString bitis;                 // the end time as typed
  QString hata;
  // The row that shows this state now: a redraw of the page replaces it.
  QPointer<QWidget> satir;
};

class BasvuruKabul : public QWidget {
  Q_OBJECT
 public:
  BasvuruKabul(QString kod, QString ilan, ekip_arka::Basvuru basvuru, std::function<void()> yanitlandi,
               std::shared_ptr<KabulDurumu> durum = nullptr, QWidget *ust = nullptr);

  // Sends the answer.
  QCoro::Task<> yanitla(bool kabul);
  // Lets the user choose the start with the date, then the time picker.
  QCoro::Task<> basSec();

 private:
  friend class ::TstIlan;
  void ciz();

  QString kod_;
  QString ilan_;
  ekip_arka::Basvuru basvuru_;
  std::function<void()> yanitlandi_;
  std::shared_ptr<KabulDurumu> d_;
  QWidget *icerik_ = nullptr;
};

}  // namespace ilan

// Reminders of reserved packages: 30 and 3 minutes before a package's exit
// time the user is reminded once, with the event sound "rezerve" and a desktop
// notification. The memory of given reminders is one for the whole program
// run (the main panel and the reserved-packages page share it), never emptied
// and never stored.
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "havuz/islem_kilidi.h"
#include "veri/havuz.h"
#include "veri/paketler_islem.h"

namespace rezerve {

// The reminder texts due now (clock: Paketler::simdiMs), in order; plays the
// sound and shows the notification of each, without waiting for them.
QStringList rezerveHatirlat(const QList<RezervePaketi> &paketler);

// Tests: the reminders given so far.
int _hatirlatilanSayisi();

}  // namespace rezerve

// The state side of the reserved-packages page: the reserved packages of the
// business's stream, the reminders its own values produced (newest first;
// the page shows the first five) and the page's operation lock. A reminder
// the panel already gave does not come again here (shared memory).
class RezerveSayfasiDurumu : public QObject {
 public:
  // `sayfa`: the page that shows the state (messages, the clock's owner);
  // `ciz`: redraws it.
  RezerveSayfasiDurumu(QString kod, QWidget *sayfa, std::function<void()> ciz);
  // Closing: the subscription, then the clock.
  ~RezerveSayfasiDurumu() override;

  QStringList ilkBesMesaj() const { return mesajlar.mid(0, 5); }

  qint64 simdi;
  std::optional<QList<RezervePaketi>> paketler;
  QStringList mesajlar;
  IslemKilidi kilit;

 private:
  std::function<void()> ciz_;
  QTimer *saat_ = nullptr;
  std::unique_ptr<PaketAkisi<QList<RezervePaketi>>> akis_;
};

/*
 * Runs an action as a coroutine that owns its key: calistir tests and takes the key before the
 * coroutine exists, then kilitAltindaCalistir holds a guard whose destructor removes the key when
 * the run ends, by success, by failure or by an exception from the message code.
 */
#include "havuz/islem_kilidi.h"

#include "ortak/ogeler/bilesenler.h"
#include "zemvar/paketler.h"

namespace {

struct KilitAnahtari {
  std::shared_ptr<QSet<QString>> kume;
  QString anahtar;
  ~KilitAnahtari() { kume->remove(anahtar); }
};

// The action is taken by value so that what its lambda captured lives in the coroutine frame for
// as long as the wait lasts.
QCoro::Task<bool> kilitAltindaCalistir(QPointer<QWidget> sayfa, std::shared_ptr<QSet<QString>> kume,
                                       QString anahtar, std::function<QCoro::Task<>()> eylem,
                                       QString basari) {
  KilitAnahtari tutulan{kume, anahtar};
  std::exception_ptr hata;
  try {
    co_await eylem();
  } catch (...) {
    hata = std::current_exception();
  }
  if (!hata) {
    if (sayfa) bilesenler::bildir(sayfa, basari);
    co_return true;
  }
  if (sayfa) {
    QString metin = paketler::hataMetni(hata);
    if (metin.isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
    bilesenler::bildir(sayfa, metin, true);
  }
  co_return false;
}

}  // namespace

QCoro::Task<bool> IslemKilidi::calistir(QWidget *sayfa, QString anahtar, std::function<QCoro::Task<>()> eylem,
                                        QString basariMetni) {
  // The test and the insertion are one step: no wait between them.
  if (mesgul_->contains(anahtar)) return []() -> QCoro::Task<bool> { co_return false; }();
  mesgul_->insert(anahtar);
  return kilitAltindaCalistir(QPointer<QWidget>(sayfa), mesgul_, std::move(anahtar), std::move(eylem),
                              std::move(basariMetni));
}

/*
 * Runs an awaited action under a key that sits in a shared set from before the action starts until
 * it ends, by return or by exception.
 */
#include "sayfalar/dagitim/islem_kilidi.h"

#include "ortak/ogeler/bilesenler.h"
#include "zemvar/paketler.h"

namespace dagitim {

QCoro::Task<bool> IslemKilidi::calistir(QWidget *sayfa, QString anahtar, std::function<QCoro::Task<>()> is,
                                        QString basari) {
  // This copy keeps the set alive for the later remove, even if the lock is destroyed while the
  // action is suspended.
  std::shared_ptr<QSet<QString>> mesgul = mesgul_;
  if (mesgul->contains(anahtar)) co_return false;
  mesgul->insert(anahtar);
  QPointer<QWidget> ben(sayfa);
  std::exception_ptr hata;
  try {
    co_await is();
  } catch (...) {
    hata = std::current_exception();
  }
  mesgul->remove(anahtar);
  if (!hata) {
    if (ben && ben->isVisible()) bilesenler::bildir(ben, basari);
    co_return true;
  }
  if (ben && ben->isVisible()) {
    QString metin = paketler::hataMetni(hata);
    if (metin.isEmpty()) metin = QString::fromUtf8("İşlem yapılamadı.");
    bilesenler::bildir(ben, metin, true);
  }
  co_return false;
}

}  // namespace dagitim

/*
 * Passes boolean flags to the shared preferences store through one static pointer, which baslat
 * must set before oku and yaz can reach the store.
 */
#include "zemvar/kalici_durum.h"

#include "platform/tercihler.h"

Tercihler *KaliciDurum::depo_ = nullptr;

QCoro::Task<Tercihler *> KaliciDurum::baslat() {
  if (!depo_) depo_ = &Tercihler::ortak();
  co_return depo_;
}

bool KaliciDurum::oku(const QString &anahtar) {
  if (!depo_) return false;
  return depo_->mantik(anahtar, false);
}

bool KaliciDurum::yaz(const QString &anahtar, bool deger) {
  if (!depo_) return false;
  return depo_->yaz(anahtar, deger);
}

void KaliciDurum::birak() { depo_ = nullptr; }

/*
 * Fetches the shared Tercihler once in baslat(); depo() returns null before then.
 */
#include "ortak/ses.h"

#include "platform/tercihler.h"

namespace {
Tercihler *_depo = nullptr;
}

QCoro::Task<Tercihler *> Ses::baslat() {
  if (!_depo) _depo = &Tercihler::ortak();
  co_return _depo;
}

Tercihler *Ses::depo() { return _depo; }

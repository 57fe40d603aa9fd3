/*
 * Holds a pointer to the shared `Tercihler` store; `depo()` returns null until `baslat()` has run.
 */
#include "ortak/mesai/mesai_program_taslagi.h"

#include "platform/tercihler.h"

namespace {
Tercihler *_depo = nullptr;
}

QCoro::Task<Tercihler *> ProgramTaslagi::baslat() {
  if (!_depo) _depo = &Tercihler::ortak();
  co_return _depo;
}

Tercihler *ProgramTaslagi::depo() { return _depo; }

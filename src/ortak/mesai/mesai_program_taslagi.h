// Unpublished weekly-program drafts: the part that start-up needs. The store
// that holds them is opened once, so that drafts can later be read without
// waiting.
#pragma once
#include <QCoro/QCoroTask>

class Tercihler;

class ProgramTaslagi {
 public:
  // Opens the store once; a later call completes at once with the held store.
  static QCoro::Task<Tercihler *> baslat();
  static Tercihler *depo();
};

// Event sounds: the part that start-up needs. The store of the event-sound
// settings is opened once, so that the settings can later be read without
// waiting.
#pragma once
#include <QCoro/QCoroTask>

class Tercihler;

class Ses {
 public:
  // Opens the store once; a later call completes at once with the held store.
  static QCoro::Task<Tercihler *> baslat();
  // The held store, or nothing before baslat.
  static Tercihler *depo();
};

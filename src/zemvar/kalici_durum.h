// Named on/off choices of the user on this computer (a collapsed menu group,
// a map panel shown), kept in the local preferences store across restarts.
//
// Keys in use: "panelMenuKapali." + menu group, "calisanUygulamasiNotu:" +
// note id, "havuzHaritasi", "hazirHaritasi", "dagitimHaritasi",
// "ozetHaritaUstte".
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

class Tercihler;

class KaliciDurum {
 public:
  KaliciDurum() = delete;

  // Opens the store when none is held and returns the held one; a second call
  // completes at once with the same store.
  static QCoro::Task<Tercihler *> baslat();
  // False before baslat and for a key that holds no boolean.
  static bool oku(const QString &anahtar);
  // Stores the flag; on disk when it returns true. Before baslat the write is
  // lost and the answer is false.
  static bool yaz(const QString &anahtar, bool deger);

  // Tests: forget the held store, as at start.
  static void birak();

 private:
  static Tercihler *depo_;
};

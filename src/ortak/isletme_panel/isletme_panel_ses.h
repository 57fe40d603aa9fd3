// The panel's event sounds and desktop notifications, and the clock the
// panel's notices and warning strips run on: Qt timers and the system clock
// unless a test puts in a clock it moves by hand.
#pragma once
#include <QString>
#include <functional>

class CanliSaati;

namespace isletme_panel_ses {

// Plays the sound chosen on this computer for `olay` once the sound service
// is ready. Callers do not wait for it; it never fails.
void panelOlaySesi(const QString &olay);
// The sound of `olay`, then a desktop notification with `baslik` and `metin`.
void panelBildir(const QString &olay, const QString &baslik, const QString &metin);

}  // namespace isletme_panel_ses

namespace isletme_panel_saati {

// The waits of the notices and strips (one-shot; see CanliSaati).
CanliSaati &saat();
// The current time in epoch milliseconds.
qint64 simdi();
// Tests: a clock of their own (nothing: Qt timers and the system clock again).
void ayarla(CanliSaati *saat, std::function<qint64()> simdi);

// A periodic tick on saat(): every `ms` milliseconds `is` runs, until dur()
// or destruction.
class Tekrar {
 public:
  Tekrar() = default;
  Tekrar(const Tekrar &) = delete;
  Tekrar &operator=(const Tekrar &) = delete;
  ~Tekrar() { dur(); }
  void baslat(int ms, std::function<void()> is);
  void dur();
  bool calisiyor() const { return static_cast<bool>(iptal_); }

 private:
  void kur();
  int ms_ = 0;
  std::function<void()> is_;
  std::function<void()> iptal_;
};

// A one-shot wait on saat() that a new start or destruction cancels.
class Bekleme {
 public:
  Bekleme() = default;
  Bekleme(const Bekleme &) = delete;
  Bekleme &operator=(const Bekleme &) = delete;
  ~Bekleme() { iptal(); }
  void baslat(int ms, std::function<void()> is);
  void iptal();
  bool bekliyor() const { return static_cast<bool>(iptal_); }

 private:
  std::function<void()> iptal_;
};

}  // namespace isletme_panel_saati

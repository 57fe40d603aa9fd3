/*
 * Builds record keys from the millisecond time and a tail of twelve base-64 digits. The last time
 * and tail are kept in one shared state under a mutex, so calls from several threads take turns,
 * and a second key of the same millisecond steps the previous tail on instead of drawing a new
 * one.
 */
#include "zemvar/anahtar.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <array>
#include <mutex>

namespace anahtar {

namespace {

struct AnahtarDurumu {
  std::mutex kilit;
  qint64 sonZaman = 0;
  std::array<int, 12> sonRastgele{};
  std::function<qint64()> saat;
  std::function<int()> rastgele;
};

AnahtarDurumu &anahtarDurumu() {
  static AnahtarDurumu d;
  return d;
}

}  // namespace

QString yeni() {
  AnahtarDurumu &d = anahtarDurumu();
  std::lock_guard kilit(d.kilit);
  // Both replaceable sources run with the lock held, so they must not call back into this
  // namespace.
  qint64 simdi = d.saat ? d.saat() : QDateTime::currentMSecsSinceEpoch();
  if (simdi < 0) simdi = 0;  // a clock before 1970 would give digits outside the alphabet
  // After sifirla the last time is 0, so a test clock at 0 counts as the same instant and steps on
  // from twelve zeros.
  const bool ayniAn = simdi == d.sonZaman;
  d.sonZaman = simdi;

  QString sonuc(20, QChar());
  qint64 kalan = simdi;
  for (int i = 7; i >= 0; --i) {
    // Filled from the right, lowest digit first: time 65 gives "------00", as '0' is digit 1.
    sonuc[i] = QLatin1Char(kAlfabe[kalan % 64]);
    kalan /= 64;
  }

  if (!ayniAn) {
    for (int &r : d.sonRastgele) {
      const int n = d.rastgele ? d.rastgele() : int(QRandomGenerator::global()->bounded(64));
      // Keeps a replaced source's number inside the alphabet.
      r = qBound(0, n, 63);
    }
  } else {
    // Plus one in base 64; a digit at 63 wraps to 0 and carries left. Twelve
    // 63s wrap to twelve 0s.
    for (int i = 11; i >= 0; --i) {
      if (d.sonRastgele[i] < 63) {
        ++d.sonRastgele[i];
        break;
      }
      d.sonRastgele[i] = 0;
    }
  }
  for (int i = 0; i < 12; ++i) sonuc[8 + i] = QLatin1Char(kAlfabe[d.sonRastgele[i]]);
  return sonuc;
}

void saatiAyarla(std::function<qint64()> saat) {
  std::lock_guard kilit(anahtarDurumu().kilit);
  anahtarDurumu().saat = std::move(saat);
}

void rastgeleyiAyarla(std::function<int()> rastgele) {
  std::lock_guard kilit(anahtarDurumu().kilit);
  anahtarDurumu().rastgele = std::move(rastgele);
}

void sifirla() {
  std::lock_guard kilit(anahtarDurumu().kilit);
  anahtarDurumu().sonZaman = 0;
  anahtarDurumu().sonRastgele.fill(0);
}

}  // namespace anahtar

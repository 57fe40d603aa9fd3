// Time-ordered 20-character record keys, made locally: 8 characters of the
// millisecond time, most significant first, then 12 random characters. Keys
// of one client sort by time as text; two keys of one millisecond differ in
// their tail, the second being the first plus one in base 64.
#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

namespace anahtar {

// The 64 digits, in the order of their character codes.
inline constexpr char kAlfabe[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

QString yeni();

// Tests: the clock (milliseconds since the epoch, UTC) and the random digit
// source (0..63). An empty function restores the system's.
void saatiAyarla(std::function<qint64()> saat);
void rastgeleyiAyarla(std::function<int()> rastgele);
// Tests: forget the last key (as at start).
void sifirla();

}  // namespace anahtar

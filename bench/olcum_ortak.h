// What every bench reports with its figures: the median of the rounds and
// the machine's load (the 1, 5 and 15 minute averages) at that moment.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace olcum {

inline double medyan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The rounds asked for by "--tur N" (at least 3), else `varsayilan`.
inline int turSayisi(int argc, char **argv, int varsayilan) {
  int tur = varsayilan;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--tur") tur = std::max(3, atoi(argv[i + 1]));
  return tur;
}

inline QString yuk() {
  QFile f(QStringLiteral("/proc/loadavg"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                     : QStringLiteral("?");
}

// One figure for bench/ekranlar.sh's table, beside the bench's own lines:
// "OLCUM<TAB>screen<TAB>figure<TAB>median<TAB>target<TAB>unit". `hedef` is the
// most the figure may be (a smaller-is-better figure, as every one here is).
inline void satir(const char *ekran, const char *olcu, double medyanDeger, double hedef,
                  const char *birim = "ms") {
  std::printf("OLCUM\t%s\t%s\t%.2f\t%.2f\t%s\n", ekran, olcu, medyanDeger, hedef, birim);
  std::fflush(stdout);
}

}  // namespace olcum

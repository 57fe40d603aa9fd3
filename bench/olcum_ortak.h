// What every bench reports with its figures: the median of the rounds and
// the machine's load (the 1, 5 and 15 minute averages) at that moment.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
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

}  // namespace olcum

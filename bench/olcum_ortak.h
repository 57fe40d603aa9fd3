// What every bench reports with its figures: the median of the rounds and
// the machine's load (the 1, 5 and 15 minute averages) at that moment.
#pragma once
#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

namespace olcum {

inline double medyan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

inline QString yuk() {
  QFile f(QStringLiteral("/proc/loadavg"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                     : QStringLiteral("?");
}

}  // namespace olcum

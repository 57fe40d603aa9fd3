// The reference for money rounding in tests: a double written out to its
// complete decimal expansion and rounded to kuruş by hand.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

// Reference: the double's complete decimal expansion, cut after the
// hundredths and rounded half away from zero by hand; "-" when below zero.
inline std::string referansKurus(double x) {
  static char tampon[1500];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, std::fabs(x), std::chars_format::fixed, 1074);
  const std::string s(tampon, r.ptr);
  const auto nokta = s.find('.');
  std::string kesik = s.substr(0, nokta + 3);
  if (s[nokta + 3] >= '5') {
    int i = int(kesik.size()) - 1;
    for (; i >= 0; --i) {
      if (kesik[i] == '.') continue;
      if (kesik[i] < '9') {
        ++kesik[i];
        break;
      }
      kesik[i] = '0';
    }
    if (i < 0) kesik = "1" + kesik;
  }
  return (x < 0 ? "-" : "") + kesik;
}

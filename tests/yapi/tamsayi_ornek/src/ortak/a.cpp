#include "platform/json.h"

qint64 kimlik(const Json &j) { return qint64(j.get<double>()); }
int adet(const Json &j) { return static_cast<int>(std::trunc(j.get<double>())); }
double oran(const Json &j) { return j.get<double>() * 2; }
// int(j.get<double>()) in a comment is not read.
std::optional<qint64> iyi(const Json &j) { return json::tamSayiMi(j); }

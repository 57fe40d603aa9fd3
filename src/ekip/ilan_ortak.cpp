/*
 * Keeps one replaceable clock function for the job postings code and falls back to the system time
 * without it.
 */
#include "ekip/ilan_ortak.h"

namespace ilan {

namespace {
std::function<QDateTime()> &ilanSaat() {
  static std::function<QDateTime()> s;
  return s;
}
}  // namespace

QDateTime simdi() { return ilanSaat() ? ilanSaat()() : QDateTime::currentDateTime(); }
void saatAyarla(std::function<QDateTime()> s) { ilanSaat() = std::move(s); }

}  // namespace ilan

/*
 * Keeps app-wide values that are made on first use and never destroyed, strips error texts, and
 * reads a clock that can be replaced.
 */
#include "ortak/yz/isletme_yz_ortak.h"

#include <QDateTime>
#include <QRegularExpression>

#include "zemvar/paketler.h"

namespace isletme_yz_ortak {

GozlenenDeger<std::optional<QString>> &asistanSorusu() {
  static auto *d = new GozlenenDeger<std::optional<QString>>;
  return *d;
}

GozlenenSayac &yzOneriDegisti() {
  static auto *d = new GozlenenSayac;
  return *d;
}

// The match stops at the first `kod` with a colon: for "E1", "Exception: E1: No stock" becomes "No
// stock". Text without it stays whole.
QString temizMetin(const QString &metin, const QString &kod) {
  QString s = metin;
  const QRegularExpression re(QStringLiteral("^.*?") + kod + QStringLiteral(":\\s*"),
                              QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(s);
  if (m.hasMatch()) s.remove(0, m.capturedLength());
  return s;
}

QString temiz(std::exception_ptr hata, const QString &kod) {
  return temizMetin(paketler::hataMetni(hata), kod);
}

namespace {
std::function<qint64()> &_saat() {
  static std::function<qint64()> s;
  return s;
}
}  // namespace

qint64 simdiMs() { return _saat() ? _saat()() : QDateTime::currentMSecsSinceEpoch(); }
void saatAyarla(std::function<qint64()> saat) { _saat() = std::move(saat); }

}  // namespace isletme_yz_ortak

/*
 * Small helpers the AI screens share: one change counter, the stripping of codes from error texts,
 * a replaceable clock, and two backend calls whose failures come back as an empty optional instead
 * of an exception.
 */
#include "asistan/isletme_yz_ortak.h"

#include <QDateTime>
#include <QRegularExpression>

#include "asistan/asistan_arka.h"
#include "zemvar/paketler.h"

namespace isletme_yz_ortak {

GozlenenSayac &yzOneriDegisti() {
  // Created on first use and never deleted, so it stays valid even for objects destroyed late in
  // the program's exit.
  static auto *d = new GozlenenSayac;
  return *d;
}

QString temizMetin(const QString &metin, const QString &kod) {
  QString s = metin;
  // The code is inserted unescaped, so alternatives need their own parentheses. With
  // "(MASA|YOGUNLUK)", "Hata: MASA: Dolu" becomes "Dolu". The lazy match stops at the first code,
  // and the dot also crosses line breaks before it.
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

// An empty function means the system clock, so setting an empty one restores it.
qint64 simdiMs() { return _saat() ? _saat()() : QDateTime::currentMSecsSinceEpoch(); }
void saatAyarla(std::function<qint64()> saat) { _saat() = std::move(saat); }

QCoro::Task<std::optional<asistan_arka::OtomatikDurum>> otomatikDurum(QString kod) {
  Json c;
  try {
    c = co_await asistan_arka::otomatikDurumum(std::move(kod));
  } catch (...) {
    // A failed read is no state; the screens keep what they show.
    co_return std::nullopt;
  }
  if (!c.is_object()) co_return std::nullopt;
  co_return asistan_arka::otomatikDurumu(c);
}

QCoro::Task<std::optional<QList<asistan_arka::FirmaKurali>>> kuralSil(QString kod, Json kural) {
  Json c;
  try {
    c = co_await asistan_arka::firmaKuraliSil(std::move(kod), std::move(kural));
  } catch (...) {
    // A failed delete changes nothing and shows nothing.
    co_return std::nullopt;
  }
  co_return asistan_arka::firmaKuraliListesi(c);
}

}  // namespace isletme_yz_ortak

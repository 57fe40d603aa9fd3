/*
 * Reads a stored rotation and finds which of its weeks holds a day. Day keys become noon in UTC, a
 * zone without clock changes, so steps of 86400 seconds always land on noon of another day. The
 * rotation is first decoded into an ordered list; a lookup then moves the day to its Monday,
 * counts weeks from the start and wraps round the list.
 */
#include "ortak/ekip/ekip_vardiya.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace ekip_vardiya {

namespace {
QDateTime vardiyaOgleni(const QString &gun) {
  const QDate d = QDate::fromString(gun.left(10), QStringLiteral("yyyy-MM-dd"));
  return QDateTime(d, QTime(12, 0), Qt::UTC);
}
}  // namespace

QString _gunEkle(const QString &gun, int n) {
  const QDateTime t = vardiyaOgleni(gun);
  // An unreadable key comes back unchanged.
  if (!t.isValid()) return gun;
  return t.addSecs(qint64(n) * 86400).date().toString(QStringLiteral("yyyy-MM-dd"));
}

int _haftaFarki(const QString &a, const QString &b) {
  const QDateTime ta = vardiyaOgleni(a), tb = vardiyaOgleni(b);
  if (!ta.isValid() || !tb.isValid()) return 0;
  const double saat = double(tb.secsTo(ta) / 3600);
  // 14 days are 336 hours and give 2; 4 days are 96 hours, 0.57, and give 1.
  return int(std::round(saat / 168.0));  // std::round: halves away from zero
}

std::optional<Donusum> donusumuCoz(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  const Json &bas = json::uye(deger, "bas");
  if (!bas.is_string()) return std::nullopt;
  Donusum d;
  d.bas = json::metin(bas);
  const Json &h = json::uye(deger, "haftalar");
  QList<Json> haftalar;
  if (h.is_array()) {
    for (const Json &x : h) haftalar.append(x);
  } else if (h.is_object()) {
    // A map's keys are sorted as numbers, since as text "10" would precede "2". Keys that are no
    // number count as 0, and equal ones keep their order. Only the order survives: keys 1 and 3
    // become weeks 0 and 1.
    QList<QPair<qint64, Json>> sirali;
    for (auto it = h.begin(); it != h.end(); ++it) {
      bool tamam = false;
      const qint64 n = json::qs(it.key()).toLongLong(&tamam);
      sirali.append(QPair<qint64, Json>(tamam ? n : 0, it.value()));
    }
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    for (const auto &p : sirali) haftalar.append(p.second);
  }
  if (haftalar.isEmpty()) return std::nullopt;
  for (const Json &x : haftalar) d.haftalar.append(mesai::programiCoz(x).gunler);
  if (const auto ilk = json::tamSayiMi(json::uye(deger, "ilk"))) d.ilk = int(*ilk);
  return d;
}

std::optional<HaftaDeseni> donusumDeseni(const Donusum &d, const QString &gun) {
  if (d.haftalar.isEmpty()) return std::nullopt;
  const QDate t = QDate::fromString(gun.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!t.isValid()) return std::nullopt;
  // Wednesday 2025-03-19 has dayOfWeek 3, so -2 days give Monday 2025-03-17. From a start of
  // 2025-03-03 that is w = 2, and a rotation of two weeks is back at week 0.
  const QString pazartesi = _gunEkle(gun, 1 - t.dayOfWeek());
  const int w = _haftaFarki(pazartesi, d.bas);
  if (w < 0) return std::nullopt;
  return d.haftalar.at(w % int(d.haftalar.size()));
}

}  // namespace ekip_vardiya

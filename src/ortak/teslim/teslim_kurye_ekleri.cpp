/*
 * Passes the courier screens' reads and choices on to `kurye_gorev_okuma` and shapes scores, times
 * and employment kinds for display. The two coroutines catch failures themselves, so a screen
 * awaiting them needs no handler and gets an empty result instead. `IstihdamHarfi` stands apart
 * from the reads: it draws one kind once, in its constructor.
 */
#include "ortak/teslim/teslim_kurye_ekleri.h"

#include <QDateTime>

#include "ortak/ekip/ekip_puan_rozeti.h"
#include "ortak/ogeler/renk.h"
#include "platform/json_haritalari.h"
#include "tema/kurye_renkleri.h"
#include "veri/kurye_gorev_okuma.h"

namespace teslim_kurye {

// `kod` is taken by value so that it lives in the coroutine's frame while the read is suspended.
// The caller can't tell a failed read from an answer of the wrong shape.
QCoro::Task<std::optional<Json>> kuryeFirmasiDurumu(QString kod) {
  Json cevap;
  try {
    cevap = co_await kurye_gorev_okuma::firmaDurumu(kod);
  } catch (...) {  // the panel keeps its last status and tries again at the next refresh
    co_return std::nullopt;
  }
  if (!cevap.is_object()) co_return std::nullopt;
  co_return cevap;
}

QList<Json> liste(const Json &deger) { return json::haritalar(deger); }

QList<HavuzSecimi> havuzlarimOf(const Json &durum) { return kurye_gorev_okuma::havuzlarim(durum); }

QList<FirmaSecimi> firmalarimOf(const Json &durum) { return kurye_gorev_okuma::firmalarim(durum); }

QString puanOnlukMetni(double puan) { return ekip_ortak::puanOnlukMetni(puan); }

QString gunSaat(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("dd.MM HH:mm"));
}

QMap<QString, QString> istihdamHaritasi(const Json &cevap) {
  return kurye_gorev_okuma::istihdamHaritasi(cevap);
}

QCoro::Task<QMap<QString, QString>> istihdamlarOku(QString kod) {
  QMap<QString, QString> m;
  try {
    m = co_await kurye_gorev_okuma::istihdamlar(kod);
  } catch (...) {  // no employment letters then
    co_return QMap<QString, QString>{};
  }
  co_return m;
}

}  // namespace teslim_kurye

IstihdamHarfi::IstihdamHarfi(const std::optional<QString> &tur, QWidget *ust) : QLabel(ust) {
  setObjectName(QStringLiteral("istihdamHarfi"));
  if (!tur || tur->isEmpty()) {
    // Without a kind the label shrinks to nothing, so callers can add it to a row unconditionally.
    setFixedSize(0, 0);
    return;
  }
  using kurye_renkleri::R;
  // The match is exact, so "Esnaf" with a capital would count as the other kind.
  const bool esnaf = *tur == u"esnaf";
  setText(esnaf ? QStringLiteral("E") : QStringLiteral("S"));
  setToolTip(esnaf ? QStringLiteral("Esnaf") : QStringLiteral("Sigortalı"));
  setAlignment(Qt::AlignCenter);
  setFixedSize(20, 20);
  // A radius of 10 on the 20 px square makes a circle.
  setStyleSheet(
      QStringLiteral("background:%1;color:%2;border-radius:10px;font-weight:bold;font-size:11pt;")
          .arg(kurye_renkleri::css(esnaf ? R::esnaf : R::sigortali), kurye_renkleri::css(R::harfYazi)));
}

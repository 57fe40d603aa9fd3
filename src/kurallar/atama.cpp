/*
 * Works out which couriers a package can be offered to and writes the small texts of the
 * assignment dialog. adaylar turns the queue's phone numbers into couriers through a hash, drops
 * those on a break and hands both lists to adaylariAyir, which uses yuk to find who is on the
 * road. The text functions stand apart from that path and take ready values or a Json applicant.
 * No state is kept between calls.
 */
#include "kurallar/atama.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>

#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace atama {

std::optional<KuryeYuku> yuk(const KuryeYukleri &yukler, const QString &tel) {
  for (const auto &[t, y] : yukler)
    if (t == tel) return y;
  return std::nullopt;
}

Adaylar adaylariAyir(const QList<Kurye> &siraKuryeleri, const QList<Kurye> &musaitKuryeler,
                     const KuryeYukleri &yukler) {
  Adaylar a;
  a.sira = siraKuryeleri;
  QSet<QString> siradakiler;
  for (const auto &k : siraKuryeleri) siradakiler.insert(k.tel);
  for (const auto &k : musaitKuryeler) {
    // A queued courier stays out of the road list even with packages on the road, so the same
    // phone is not offered in both.
    if (siradakiler.contains(k.tel)) continue;
    const auto y = yuk(yukler, k.tel);
    // A courier without a load entry is treated like one with nothing on the road and left out.
    if (y && y->yolda > 0) a.yolda.append(k);
  }
  return a;
}

Adaylar adaylar(const QList<Kurye> &kuryeler, const QStringList &sira, const KuryeYukleri &yukler) {
  QHash<QString, int> telden;
  for (int i = 0; i < kuryeler.size(); ++i) telden.insert(kuryeler[i].tel, i);
  QList<Kurye> siradakiler;
  for (const auto &tel : sira) {
    const auto it = telden.constFind(tel);
    if (it == telden.cend()) continue;
    const Kurye &k = kuryeler[*it];
    if (!k.molada()) siradakiler.append(k);
  }
  QList<Kurye> musait;
  for (const auto &k : kuryeler)
    if (!k.molada()) musait.append(k);
  return adaylariAyir(siradakiler, musait, yukler);
}

bool bekleyenGizliMi(const std::optional<KuryeYuku> &yuk, bool yoldakiBekleyenGizli) {
  if (!yuk || yuk->yolda < 1) return false;
  return yoldakiBekleyenGizli;
}

QString adaySatiriEki(bool yoldaAdayi, const std::optional<KuryeYuku> &yuk, int maxPaket, bool dolu) {
  // A missing load counts as zero, so a queued courier without one reads "(0/3 paket)" when
  // maxPaket is 3.
  const int bekleyen = yuk ? yuk->bekleyen : 0;
  const int yolda = yuk ? yuk->yolda : 0;
  QString s = QStringLiteral("(");
  if (yoldaAdayi)
    s += QStringLiteral("yolda %1, arkasında %2/%3").arg(yolda).arg(bekleyen).arg(maxPaket);
  else
    s += QStringLiteral("%1/%2 paket").arg(bekleyen).arg(maxPaket);
  if (dolu) s += QStringLiteral(" - dolu");
  return s + QStringLiteral(")");
}

QString basvuruSatiri(const Json &basvuru) {
  QStringList parcalar;
  const Json km = json::uye(basvuru, "km");
  if (km.is_number())
    parcalar << para::ondalikTr(deger::sayiMetni(km).value_or(QString())) + QStringLiteral(" km");
  else
    parcalar << QStringLiteral("konum yok");
  const Json puan = json::uye(basvuru, "puan");
  // The score is held out of 100 and a missing one counts as full: 87 is shown as "8,7", none as
  // "10,0".
  const double p = puan.is_number() ? puan.get<double>() : 100.0;
  parcalar << QStringLiteral("puan ") +
                  QString::number(p / 10.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
  const Json teslim = json::uye(basvuru, "ilanTeslim");
  parcalar << (teslim.is_number() ? deger::sayiMetni(teslim).value_or(QStringLiteral("0"))
                                  : QStringLiteral("0")) +
                  QStringLiteral(" ilan teslimi");
  const Json sikayet = json::uye(basvuru, "sikayetSayisi");
  if (sikayet.is_number() && sikayet.get<double>() > 0)
    parcalar << deger::sayiMetni(sikayet).value_or(QString()) + QStringLiteral(" şikâyet");
  const Json zaman = json::uye(basvuru, "zaman");
  // The time is shown in the computer's local time zone, and the part is left out when no
  // milliseconds can be read.
  if (const std::optional<qint64> ms = json::msMi(zaman))
    parcalar << QDateTime::fromMSecsSinceEpoch(*ms).toString(QStringLiteral("HH:mm"));
  return parcalar.join(QStringLiteral(" · "));
}

}  // namespace atama

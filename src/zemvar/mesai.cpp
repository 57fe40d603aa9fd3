/*
 * Reads stored weekly work programs into typed values and does calendar arithmetic at a fixed
 * UTC+3 offset. Reading is lenient: an entry of the wrong shape is skipped without a report,
 * whereas a malformed day key makes gunBasiMs throw. The days from programiCoz can be completed to
 * a full week by hamdanProgram, and its time-limited part turned into editor fields by
 * sureliHakedis. The one state that changes is the replaceable clock behind turkiyeGunu.
 */
#include "zemvar/mesai.h"

#include <QRegularExpression>
#include <QTimeZone>

#include "platform/takvim_adlari.h"
#include "zemvar/deger.h"

namespace mesai {

namespace {

constexpr qint64 kGunMs = 24LL * 60 * 60 * 1000;
constexpr qint64 kTurkiyeFarkMs = 3LL * 60 * 60 * 1000;

std::function<qint64()> &saat() {
  static std::function<qint64()> s;
  return s;
}

qint64 simdiMs() { return saat() ? saat()() : QDateTime::currentMSecsSinceEpoch(); }

const QDate &epochGunu() {
  static const QDate d(1970, 1, 1);
  return d;
}

}  // namespace

const QStringList &gunAdlari() { return takvim_adlari::gunAdlari(); }

const QStringList &kisaGunAdlari() { return takvim_adlari::kisaGunAdlari(); }

QString kisaGunAdi(const QString &tamAd) {
  // The position carries over because both lists run Monday first.
  const qsizetype i = gunAdlari().indexOf(tamAd);
  return i < 0 ? tamAd : kisaGunAdlari().at(i);
}

QString kisaGunAdi(int isoGun) { return takvim_adlari::kisaGunAdi(isoGun); }

std::optional<SureliHakedis> sureliHakedis(const Sureli &sureli) {
  if (!sureli.hakedis || !sureli.hakedis->is_object()) return std::nullopt;
  const Json &h = *sureli.hakedis;
  SureliHakedis k;
  k.tur = deger::metinHali(json::uye(h, "tur"));
  k.iptalDahil = json::dogruMu(h, "iptalDahil");
  // A stored 150.0 fills the field as "150"; a value that has no text form leaves it empty.
  k.saatlikUcret = deger::yaziDegeri(json::uye(h, "saatlikUcret")).value_or(QString());
  k.paketBasiUcret = deger::yaziDegeri(json::uye(h, "paketBasiUcret")).value_or(QString());
  k.gunlukUcret = deger::yaziDegeri(json::uye(h, "gunlukUcret")).value_or(QString());
  return k;
}

CozulmusProgram programiCoz(const Json &program) {
  CozulmusProgram sonuc;
  static const Json bos = Json::object();
  // Both branches name an existing object, so p refers to the program without copying it.
  const Json &p = program.is_object() ? program : bos;

  for (const QString &ad : gunAdlari()) {
    auto it = p.find(json::ss(ad));
    if (it == p.end() || !it->is_object()) continue;
    auto bas = it->find("baslangic");
    auto bit = it->find("bitis");
    // A day counts only when both times are strings. One left out here becomes a day off in
    // hamdanProgram.
    if (bas == it->end() || bit == it->end() || !bas->is_string() || !bit->is_string()) continue;
    sonuc.gunler.insert(ad, {json::metin(*bas), json::metin(*bit)});
  }

  auto g = p.find("gecici");
  if (g == p.end() || !g->is_object()) return sonuc;

  std::optional<Json> hakedis;
  auto h = g->find("hakedis");
  if (h != g->end() && h->is_object()) {
    hakedis = *h;
  } else {
    // Older arrangements carry a daily wage and an amount per package instead.
    auto gu = g->find("gunlukUcret");
    // A daily wage of 500 without a package amount becomes "gunluk" terms with a paketBasiUcret of
    // 0; a wage of zero or less yields no pay terms.
    if (gu != g->end() && gu->is_number() && gu->get<double>() > 0) {
      Json paketBasi = 0;
      auto pb = g->find("paketBasiUcret");
      if (pb != g->end() && pb->is_number()) paketBasi = *pb;
      hakedis =
          Json{{"tur", "gunluk"}, {"gunlukUcret", *gu}, {"paketBasiUcret", paketBasi}, {"iptalDahil", false}};
    }
  }

  auto bas = g->find("bas");
  // Without a start day the whole arrangement is dropped, pay terms included, but the days read
  // above are still returned.
  if (bas == g->end() || !bas->is_string()) return sonuc;
  Sureli s;
  s.bas = json::metin(*bas);
  if (auto bit = g->find("bit"); bit != g->end()) s.bit = deger::yaziDegeri(*bit).value_or(QString());
  if (auto bitti = g->find("bitti"); bitti != g->end()) s.bitti = json::dogruMu(*bitti);
  s.hakedis = std::move(hakedis);
  sonuc.sureli = std::move(s);
  return sonuc;
}

HaftalikProgram bosProgram() {
  HaftalikProgram p;
  for (const QString &ad : gunAdlari())
    p.insert(ad, {QStringLiteral("09:00"), QStringLiteral("18:00"), false, {}});
  return p;
}

HaftalikProgram hamdanProgram(const QMap<QString, GunSaati> &gunler) {
  HaftalikProgram p;
  for (const QString &ad : gunAdlari()) {
    auto it = gunler.constFind(ad);
    // For a day off the stored end is ignored and the default hours are filled in.
    if (it == gunler.cend() || it->baslangic == QLatin1String("izin"))
      p.insert(ad, {QStringLiteral("09:00"), QStringLiteral("18:00"), true, {}});
    else
      p.insert(ad, {it->baslangic, it->bitis, false, {}});
  }
  return p;
}

QString turkiyeGunuAn(qint64 anMs, int gun) {
  // Shifting first lets plain division by the day length find the Turkish day: 22:00 UTC on 1
  // January 1970 is 79200000, plus 10800000 makes 90000000, which is day 1, so "1970-01-02".
  const qint64 turkiye = anMs + qint64(gun) * kGunMs + kTurkiyeFarkMs;
  // Floor division: instants before 1970 belong to the earlier day.
  qint64 gunler = turkiye / kGunMs;
  // Four hours before the epoch gives -3600000 after the shift. Division rounds that to 0, and the
  // negative remainder moves it to day -1, "1969-12-31".
  if (turkiye % kGunMs < 0) --gunler;
  return epochGunu().addDays(gunler).toString(QStringLiteral("yyyy-MM-dd"));
}

QString turkiyeGunu(int gun) { return turkiyeGunuAn(simdiMs(), gun); }

qint64 gunBasiMs(const QString &gunAnahtari) {
  static const QRegularExpression bicim(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  // A lenient parser would roll "2025-02-30" over into March; a day key that
  // names no real day is refused instead.
  const QDate tarih = bicim.match(gunAnahtari).hasMatch()
                          ? QDate::fromString(gunAnahtari, QStringLiteral("yyyy-MM-dd"))
                          : QDate();
  if (!tarih.isValid()) throw BicimHatasi(QStringLiteral("Geçersiz gün: %1").arg(gunAnahtari).toStdString());
  // Midnight in Turkey comes three hours before midnight UTC, so "1970-01-02" gives 86400000 -
  // 10800000 = 75600000.
  return epochGunu().daysTo(tarih) * kGunMs - kTurkiyeFarkMs;
}

int haftaNo(QDate tarih) {
  // Zero lies outside the real week numbers, so it marks an invalid date.
  if (!tarih.isValid()) return 0;
  // The Thursday of its Monday-to-Sunday week decides the year of the week.
  const QDate persembe = tarih.addDays(4 - tarih.dayOfWeek());
  // 1 January 2021 is a Friday, so its Thursday is 31 December 2020, 365 days after that year's
  // start; 365 / 7 is 52, and adding 1 gives week 53.
  return int(QDate(persembe.year(), 1, 1).daysTo(persembe) / 7 + 1);
}

int haftaNo(const QDateTime &an) { return haftaNo(an.date()); }

void saatiAyarla(std::function<qint64()> s) { saat() = std::move(s); }

}  // namespace mesai

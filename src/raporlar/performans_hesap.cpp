/*
 * Turns performance and attendance figures into display texts and works out the day ranges that
 * reports are read for. The clock is the one piece of state that changes: saatAyarla fills a
 * shared slot, simdi reads it, and _gunTarihi falls back on it. The range functions take their
 * moment as an argument instead and write local days through gunMetni, while turkiyeAraligi keeps
 * to a fixed UTC+3 day. The label tables and comparison rows are built once and then only read.
 */
#include "raporlar/performans_hesap.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "ortak/ekip/ekip_ortak.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/para.h"

namespace performans {

namespace {
// The function-local static is built on the first call, so the slot exists whatever the order of
// static initialisation. It is returned by reference because saatAyarla assigns through it.
std::function<QDateTime()> &saatIslevi() {
  static std::function<QDateTime()> s;
  return s;
}

QString ham(const Json &d) { return deger::yazi(d); }
}  // namespace

QDateTime simdi() {
  // An empty std::function tests false, so passing an empty one to saatAyarla brings the system
  // clock back.
  if (const auto &s = saatIslevi()) return s();
  return QDateTime::currentDateTime();
}

void saatAyarla(std::function<QDateTime()> saat) { saatIslevi() = std::move(saat); }

QString notEtiketi(int deger) {
  if (deger == 0) return QStringLiteral("—");
  // QString::number writes the minus itself, so only the plus has to be added.
  return deger > 0 ? QLatin1Char('+') + QString::number(deger) : QString::number(deger);
}

int firmaSutunu(int genislik) {
  if (genislik >= 1000) return 3;
  if (genislik >= 640) return 2;
  return 1;
}

std::optional<QString> virgulluHam(const Json &deger) {
  if (!json::gercekMi(deger)) return std::nullopt;
  // The comma goes into the value's own text, not into a number printed again, so no digits are
  // rounded on the way.
  return ham(deger).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString _dk(const Json &deger) {
  const std::optional<QString> v = virgulluHam(deger);
  return v ? *v + QStringLiteral(" dk") : QStringLiteral("–");
}

FarkHucresi fark(const Json &farkDk) {
  const std::optional<double> v = json::gercekMi(farkDk);
  if (!v) return {QStringLiteral("–"), 0};
  FarkHucresi h;
  // Only the plus is added here, as a negative value's text already has its sign. 3.5 gives "+3,5
  // dk" with emphasis 1, 2.9 gives "+2,9 dk" with 0, and exactly -3 gives -1.
  h.metin = (*v > 0 ? QStringLiteral("+") : QString()) + _dk(farkDk);
  h.vurgu = *v >= 3 ? 1 : (*v <= -3 ? -1 : 0);
  return h;
}

QString saatlerMetni(qint64 dakika) {
  // 125 minutes give 2 hours and a remainder of 5. Under an hour the hours still show, so 45
  // becomes "0 sa 45 dk".
  QString t = QString::number(dakika / 60) + QStringLiteral(" sa");
  if (dakika % 60 != 0) t += QLatin1Char(' ') + QString::number(dakika % 60) + QStringLiteral(" dk");
  return t;
}

QPair<QString, QString> turkiyeAraligi(const QDateTime &an) {
  // Shifting the UTC time makes its date part the Turkish day, whatever zone the machine is in:
  // 22:30 UTC on 7 March becomes 01:30 on 8 March.
  const QDateTime tr = an.toUTC().addSecs(3 * 3600);
  const QString son = tr.toString(Qt::ISODate).left(10);
  const QString ilk = tr.addSecs(-89LL * 86400).toString(Qt::ISODate).left(10);
  return {ilk, son};
}

QString gunMetni(const QDateTime &an) {
  return an.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QPair<QString, QString> cokSatanAraligi(const QDateTime &simdi, int gun) {
  // Today counts as one of the days, so 7 days go back 6. Widening to qint64 comes before the
  // multiplication, which would overflow an int for long ranges.
  return {gunMetni(simdi.addSecs(-qint64(gun - 1) * 86400)), gunMetni(simdi)};
}

double cokSatanSayi(const Json &deger) { return json::gercek(deger, 0, json::Metinden::Evet); }

}  // namespace performans

namespace performans_ek {

QDateTime _gunTarihi(const QString &metin) {
  const QDate g = QDate::fromString(metin, QStringLiteral("yyyy-MM-dd"));
  // The plain day key is tried first and taken as local midnight. A full date-time is converted to
  // local time, so that the callers' date() gives the local day.
  if (g.isValid()) return QDateTime(g, QTime(0, 0));
  const QDateTime t = QDateTime::fromString(metin, Qt::ISODate);
  if (t.isValid()) return t.toLocalTime();
  return performans::simdi();
}

QString _saat(const Json &deger) {
  const std::optional<double> v = json::gercekMi(deger);
  if (!v || *v <= 0) return QStringLiteral("—");
  return tema::saatMetni(json::tamKisim(*v).value_or(0));
}

QString gunKisa(const QString &gun) {
  const QDate d = _gunTarihi(gun).date();
  return d.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') + mesai::kisaGunAdi(d.dayOfWeek());
}

Aralik gunSec(const QDateTime &simdi, int geri, int gun) {
  const QDateTime bas = simdi.addSecs(-qint64(geri) * 86400);
  QDateTime bit = bas.addSecs(qint64(gun - 1) * 86400);
  // With geri 7 and gun 7 the range ends yesterday. With geri 0 and gun 3 the end would lie two
  // days ahead, so it is cut to now.
  if (bit > simdi) bit = simdi;
  return {performans::gunMetni(bas), performans::gunMetni(bit)};
}

Aralik haftaBasi(const QDateTime &simdi) {
  const QDateTime yerel = simdi.toLocalTime();
  // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Thursday goes back 3 days and a Monday
  // none. The weekday is taken from the local time, because gunMetni writes local days.
  const QDateTime bas = yerel.addSecs(-qint64(yerel.date().dayOfWeek() - 1) * 86400);
  // The week ends on the day of the click, as the other choices do.
  return {performans::gunMetni(bas), performans::gunMetni(yerel)};
}

QString konuEtiketi(const QString &konu) {
  static const QList<QPair<const char *, const char *>> t{
      {"gider", "Gider"}, {"devam", "Devam"},    {"mutfak", "Mutfak"}, {"kapasite", "Kapasite"},
      {"talep", "Talep"}, {"kalite", "Kalite"},  {"arac", "Araç"},     {"makine", "Makine"},
      {"risk", "Risk"},   {"urun", "Yeni ürün"}, {"reklam", "Reklam"}};
  // The keys are plain ASCII and compare as Latin-1, but labels such as "Araç" need decoding from
  // UTF-8.
  for (const auto &[k, e] : t)
    if (konu == QLatin1String(k)) return QString::fromUtf8(e);
  return konu;
}

QString seviyeEtiketi(const QString &seviye) {
  if (seviye == QLatin1String("kritik")) return QStringLiteral("Kritik");
  if (seviye == QLatin1String("uyari")) return QStringLiteral("Uyarı");
  if (seviye == QLatin1String("bilgi")) return QStringLiteral("Bilgi");
  return seviye;
}

const QList<KiyasSatiri> &_kiyasSatirlari() {
  using ekip_ortak::sayiMetni;
  // Each row carries its own formatter, so a caller needs no knowledge of units. The lambdas
  // capture nothing, which lets one static list serve all callers.
  static const QList<KiyasSatiri> s{
      {"satis", QStringLiteral("Satış adedi"), [](double v) { return deger::gercekMetni(v); }},
      {"ciro", QStringLiteral("Ciro"),
       [](double v) { return para::varsa(json::gercekMi(Json(v)), para::tlTamGruplu); }},
      {"ortSepet", QStringLiteral("Ortalama sepet"),
       [](double v) { return para::ham(sayiMetni(v), para::Birim::Tl); }},
      {"hazirlikDk", QStringLiteral("Hazırlanma"),
       [](double v) { return sayiMetni(v) + QStringLiteral(" dk"); }},
      {"gecYuzde", QStringLiteral("Hedefi aşan"),
       [](double v) { return QStringLiteral("%") + sayiMetni(v); }},
      {"puan", QStringLiteral("Müşteri puanı"),
       [](double v) { return sayiMetni(v) + QStringLiteral(" / 5"); }},
      {"tekrarYuzde", QStringLiteral("Tekrar eden müşteri"),
       [](double v) { return QStringLiteral("%") + sayiMetni(v); }},
      {"teslimDk", QStringLiteral("Teslim süresi"),
       [](double v) { return sayiMetni(v) + QStringLiteral(" dk"); }},
  };
  return s;
}

int dukkanSutunu(int genislik) { return genislik >= 768 ? 4 : 2; }

}  // namespace performans_ek

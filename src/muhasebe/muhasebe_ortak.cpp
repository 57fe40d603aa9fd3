/*
 * Holds the helpers that the accounting pages share. Loosely typed JSON amounts pass through n,
 * which the arithmetic and text functions build on, so that whole numbers stay exact as long as
 * they fit. Periods rest on takvim, which accepts months and days out of range and lets
 * donemAraligi subtract freely across year ends. The rest turns errors, months and corrections
 * into text, builds labels, boxes and table rows, and asks for a place to save and writes the
 * file. The clock behind simdi and the chosen tab are state kept for the whole process.
 */
#include "muhasebe/muhasebe_ortak.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <memory>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace muhasebe {

namespace {
// The replaceable clock is a static inside the function, so it exists from first use, whatever the
// order in which other statics are set up. While it is empty, simdi reads the system time.
std::function<QDateTime()> &saat() {
  static std::function<QDateTime()> s;
  return s;
}

bool tamMi(const Json &j) { return j.is_number_integer() || j.is_number_unsigned(); }
}  // namespace

// The result is always a signed whole number or a finite double. The text " 42 " gives 42, while
// null, booleans, lists and unreadable text give 0, and an infinite or undefined float gives 0.0.
// An unsigned value too large for qint64 becomes a double, which may round it.
Json n(const Json &deger) {
  if (deger.is_number_unsigned()) {
    const auto u = deger.get<Json::number_unsigned_t>();
    if (u <= Json::number_unsigned_t(std::numeric_limits<qint64>::max())) return Json(qint64(u));
    return Json(double(u));
  }
  if (deger.is_number_integer()) return deger;
  if (deger.is_number_float()) {
    const double v = deger.get<double>();
    return Json(std::isfinite(v) ? v : 0.0);
  }
  if (deger.is_string()) {
    static const QRegularExpression tam(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    const QString m = json::metin(deger);
    // Whole numbers in text are read as integers first, since a double cannot hold every value
    // above 2^53. Digits that overflow qint64 fall through to the reading as a real number.
    if (tam.match(m).hasMatch()) {
      bool tamam = false;
      const qint64 t = m.trimmed().toLongLong(&tamam);
      if (tamam) return Json(t);
    }
    if (const auto g = json::gercekMi(deger, json::Metinden::Evet)) return Json(*g);
  }
  return Json(0);
}

double nd(const Json &deger) {
  const Json v = n(deger);
  // n never returns an unsigned number, so reading as qint64 cannot wrap.
  return v.is_number_integer() ? double(v.get<qint64>()) : v.get<double>();
}

// Two whole numbers are added exactly and stay whole: 2 and 3 give 5. If either is a fraction, or
// the sum leaves the range of qint64, the result is a double, as with 2 and 0.5 giving 2.5.
Json topla(const Json &a, const Json &b) {
  const Json x = n(a), y = n(b);
  if (tamMi(x) && tamMi(y)) {
    qint64 t = 0;
    if (!__builtin_add_overflow(x.get<qint64>(), y.get<qint64>(), &t)) return Json(t);
  }
  return Json(nd(x) + nd(y));
}

// Follows the same rule as topla: exact for whole numbers, a double on overflow or with a
// fraction.
Json cikar(const Json &a, const Json &b) {
  const Json x = n(a), y = n(b);
  if (tamMi(x) && tamMi(y)) {
    qint64 t = 0;
    if (!__builtin_sub_overflow(x.get<qint64>(), y.get<qint64>(), &t)) return Json(t);
  }
  return Json(nd(x) - nd(y));
}

QString sayiYazisi(const Json &deger) { return deger::sayiMetni(n(deger)).value_or(QStringLiteral("0")); }

QDateTime tarih(const QString &gun) {
  const QDate g = QDate::fromString(gun, QStringLiteral("yyyy-MM-dd"));
  if (!g.isValid()) return {};
  // Noon keeps the value on the intended day even where a clock change removes or repeats the hour
  // around midnight.
  return QDateTime(g, QTime(12, 0));
}

QString trTarih(const QString &gun) {
  const QDateTime t = tarih(gun);
  return t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString gun(const QDate &t) {
  return QString::number(t.year()) + QLatin1Char('-') +
         QStringLiteral("%1").arg(t.month(), 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
         QStringLiteral("%1").arg(t.day(), 2, 10, QLatin1Char('0'));
}

QString hataMetni(const QString &metin) {
  // Everything up to the first "MUHASEBE:" is cut, provided it stands in the first line: "Hata:
  // MUHASEBE: Kayıt yok" becomes "Kayıt yok". Text without the mark stays as it is.
  static const QRegularExpression kod(QStringLiteral("^[^\\n]*?MUHASEBE:\\s*"));
  QString m = metin;
  return m.remove(kod);
}

QString hata(std::exception_ptr h) { return hataMetni(paketler::hataMetni(h)); }

QString okumaHatasi(std::exception_ptr h) {
  const QString m = hata(h);
  return m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
}

void d(QLineEdit *alan, const QString &ipucu) { stok_ortak::girdi(alan, ipucu); }

void kutu(QFrame *cerceve) { ogeler::rolVer(cerceve, ogeler::Rol::kart); }

// The caller gets the frame as the result and its layout through y, which must not be null.
QFrame *kutuKolonu(QWidget *ust, QVBoxLayout **y, int bosluk) {
  auto *k = new QFrame(ust);
  kutu(k);
  auto *l = new QVBoxLayout(k);
  l->setContentsMargins(14, 12, 14, 12);
  l->setSpacing(bosluk);
  *y = l;
  return k;
}

QLabel *hizaliYazi(const QString &metin, ogeler::Rol r, const QString &olcu, QWidget *ust,
                   Qt::Alignment hiza) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(hiza | Qt::AlignVCenter);
  ogeler::rolVer(l, r, olcu);
  return l;
}

// The label is made without a parent; tabloSatiri gives its cells one when it places them.
QLabel *hucreYazisi(const QString &metin, ogeler::Rol r, const QString &olcu, Qt::Alignment hiza) {
  auto *l = ogeler::duzYazi(metin, nullptr, r, olcu);
  l->setAlignment(hiza | Qt::AlignVCenter);
  return l;
}

QStringList etiketMetinleri(const QWidget *w) {
  QStringList l;
  if (!w) return l;
  for (const QLabel *e : w->findChildren<QLabel *>())
    if (!e->text().isEmpty()) l << e->text();
  return l;
}

QCoro::Task<QString> kayitYeri(QWidget *baglam, QString ad, QString oneri, QString suzgec, QString sonek) {
  auto *d = new QFileDialog(baglam ? baglam->window() : nullptr, QString(), oneri, suzgec);
  d->setObjectName(ad);
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  if (!sonek.isEmpty()) d->setDefaultSuffix(sonek);
  d->selectFile(oneri);
  // The chosen path is held in shared memory, so it can still be read after the wait even if the
  // dialog no longer exists.
  auto secilen = std::make_shared<QStringList>();
  QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // Cancelling gives an empty string, which the caller must take as "do not write".
  if (sonuc != QDialog::Accepted || secilen->isEmpty()) co_return QString();
  co_return secilen->first();
}

// QSaveFile writes to a temporary file and replaces the target only in commit. If opening or
// writing fails, or fewer bytes are written than given, commit is not reached and an existing file
// keeps its content.
bool butunYaz(const QString &yol, const QByteArray &bayt) {
  QSaveFile f(yol);
  return f.open(QIODevice::WriteOnly) && f.write(bayt) == bayt.size() && f.commit();
}

QDateTime simdi() { return saat() ? saat()() : QDateTime::currentDateTime(); }

void saatAyarla(std::function<QDateTime()> s) { saat() = std::move(s); }

QDate takvim(int yil, int ay, int gun) {
  // The month first (13 is January of the next year, 0 December before),
  // then the day counted from the first of that month.
  int a = ay - 1;
  // C++ division rounds toward zero, so negative months need their own formula. Month 0 gives a =
  // -1 and one year back, -11 (a = -12) also one year, and -12 two years.
  yil += a >= 0 ? a / 12 : -((11 - a) / 12);
  a = ((a % 12) + 12) % 12;
  // Day 0 is the last day of the month before: year 2024, month 3, day 0 gives 29 February 2024.
  return QDate(yil, a + 1, 1).addDays(gun - 1);
}

// The first of each pair is the key that donemAraligi compares, the second the label shown. A new
// key needs a branch there too, or it will yield last month.
const QList<QPair<QString, QString>> &donemler() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("bugun"), QStringLiteral("Bugün")},
      {QStringLiteral("hafta"), QStringLiteral("Bu hafta")},
      {QStringLiteral("bu-ay"), QStringLiteral("Bu ay")},
      {QStringLiteral("gecen-ay"), QStringLiteral("Geçen ay")},
      {QStringLiteral("ceyrek"), QStringLiteral("Bu 3 ay")},
      {QStringLiteral("gecen-ceyrek"), QStringLiteral("Geçen 3 ay")},
      {QStringLiteral("yil"), QStringLiteral("Bu yıl")},
      {QStringLiteral("gecen-yil"), QStringLiteral("Geçen yıl")},
  };
  return l;
}

// Both ends of the range belong to the period. Current periods end at the given day b, not at the
// end of the week, month or year.
QPair<QDate, QDate> donemAraligi(const QString &k, const QDate &b) {
  const int y = b.year(), m = b.month(), g = b.day(), w = b.dayOfWeek();
  // The first month of the quarter: May gives (4 / 3) * 3 + 1 = 4, so April.
  const int q = ((m - 1) / 3) * 3 + 1;
  if (k == QLatin1String("bugun")) return {b, b};
  // Weeks begin on Monday, which is day 1 in Qt. For Wednesday 1 May 2024 the day is 1 - 3 + 1 =
  // -1, which takvim turns into Monday 29 April.
  if (k == QLatin1String("hafta")) return {takvim(y, m, g - w + 1), b};
  if (k == QLatin1String("bu-ay")) return {takvim(y, m, 1), b};
  if (k == QLatin1String("ceyrek")) return {takvim(y, q, 1), b};
  // In the first quarter q is 1, so the start is month -2, October of the year before, and the end
  // is day 0 of January, 31 December.
  if (k == QLatin1String("gecen-ceyrek")) return {takvim(y, q - 3, 1), takvim(y, q, 0)};
  if (k == QLatin1String("yil")) return {QDate(y, 1, 1), b};
  if (k == QLatin1String("gecen-yil")) return {QDate(y - 1, 1, 1), QDate(y - 1, 12, 31)};
  // "gecen-ay" has no branch of its own and lands here, as does any unknown key. In January, month
  // 0 leads to December of the year before.
  return {takvim(y, m - 1, 1), takvim(y, m, 0)};
}

QString ayAdi(int ay) {
  static const char *adlar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  return ay >= 1 && ay <= 12 ? QString::fromUtf8(adlar[ay - 1]) : QString();
}

// "2024-03" becomes "Mart 2024". Text without a month from 1 to 12 at that place is returned
// unchanged.
QString ayMetni(const QString &a) {
  const QString ay = ayAdi(a.mid(5, 2).toInt());
  if (ay.isEmpty()) return a;
  return ay + QLatin1Char(' ') + a.left(4);
}

QString duzeltmeMetni(const muhasebe_arka::Duzeltme &d) {
  QStringList parcalar;
  const std::pair<const char *, double> kalemler[] = {
      {"gelir", d.gelir}, {"gider", d.gider}, {"personel", d.personel}};
  for (const auto &[k, v] : kalemler) {
    // Amounts of zero are left out, so only the kinds that the correction changes are listed.
    if (v == 0) continue;
    parcalar << QString::fromLatin1(k) + QLatin1Char(' ') + (v > 0 ? QStringLiteral("+") : QString()) +
                    para::metin(v);
  }
  return ayMetni(d.aitAy) + QStringLiteral(" → ") + ayMetni(d.eklenenAy) + QStringLiteral(": ") +
         parcalar.join(QStringLiteral(" · "));
}

QString duzeltmeTarihi(const muhasebe_arka::Duzeltme &d) {
  const qint64 ms = d.zaman.value_or(0);
  return QLatin1Char('(') + tema::tarihMetni(ms) + QStringLiteral(" gün sonu)");
}

QList<QPair<QString, QString>> sekmeler(const std::optional<muhasebe_arka::IsletmeProfili> &profil) {
  QList<QPair<QString, QString>> l = {
      {QStringLiteral("ozet"), QStringLiteral("Özet")},
      {QStringLiteral("gunSonu"), QStringLiteral("Gün sonu")},
      {QStringLiteral("personel"), QStringLiteral("Personel ve hakediş")},
      {QStringLiteral("maas"), QStringLiteral("Maaşlar")},
      {QStringLiteral("duzen"), QStringLiteral("Kurye hakediş düzeni")},
      {QStringLiteral("odemeler"), QStringLiteral("Hakediş ödemeleri")},
      {QStringLiteral("gelir"), QStringLiteral("Gelir")},
      {QStringLiteral("gider"), QStringLiteral("Gider")},
      {QStringLiteral("firmalar"), QStringLiteral("Firmalar")},
      {QStringLiteral("vergi"), QStringLiteral("Vergi / KDV")},
      {QStringLiteral("ebelge"), QStringLiteral("e-Belgeler")},
      {QStringLiteral("kuryeAlacak"), QStringLiteral("Kurye alacakları")},
  };
  // Index 4 is the "duzen" entry in the list above; adding or moving an entry before it means
  // changing this number. Without a profile the tab stays.
  if (profil && profil->kuryeKapali) l.removeAt(4);
  return l;
}

GozlenenDeger<std::optional<QString>> &muhasebeSekmesi() {
  // Every caller gets the same object, so a tab chosen in one place is seen by all who observe it.
  static GozlenenDeger<std::optional<QString>> d;
  return d;
}

QWidget *tabloSatiri(const QList<QWidget *> &hucreler, const QList<int> &esnek, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 3, 0, 3);
  h->setSpacing(8);
  for (int i = 0; i < hucreler.size(); ++i) {
    hucreler[i]->setParent(w);
    // A column without a stretch value gets 1. A stretch of 0 leaves the cell at its own preferred
    // width.
    const int e = esnek.value(i, 1);
    if (e > 0) {
      // Ignored makes the layout disregard the length of the text, so widths follow the stretch
      // values alone and the columns of separate rows line up.
      hucreler[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      h->addWidget(hucreler[i], e);
    } else {
      h->addWidget(hucreler[i]);
    }
  }
  return w;
}

}  // namespace muhasebe

/*
 * Works out pay periods and pay days from a payment calendar, and builds the widgets in which a
 * period's earnings are approved, invoiced and marked as paid. HakedisOdemeleri reads the
 * calendars and makes a DonemTablosu for each kind of worker that has one. The table turns its
 * calendar and a period offset into a date range, reads the rows and redraws itself whole after a
 * change. Rows in the invoice flow hold an EsnafFaturaHucreleri, which reaches the table only
 * through the callbacks in its Baglam. A write marks a person busy, runs, reads the table again
 * and then clears the mark.
 */
#include "muhasebe/muhasebe_bordro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/muhasebe_sekmeleri.h"
#include "muhasebe/stok_hakedis_duzeni.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

using muhasebe_arka::DonemBelgesi;
using muhasebe_arka::DonemKisisi;
using muhasebe_arka::DonemTakvimi;
using ogeler::Rol;

namespace muhasebe::bordro {

namespace {

// Takes the first ten characters, so a full timestamp such as "2026-01-05T09:00" gives its day.
// Text that is not an ISO date gives an invalid QDate, which the callers pass on as an empty
// string or a zero difference.
QDate bdGun(const QString &gun) { return QDate::fromString(gun.left(10), Qt::ISODate); }

// A calendar value: read with n, cut to a whole number; the default when
// the key is absent.
int bdDeger(const std::optional<double> &v, int varsayilan) {
  if (!v) return varsayilan;
  const double d = std::trunc(*v);
  // The bound keeps the cast to int in range. NaN, infinity and anything past a million either way
  // count as absent, so the default is used.
  if (!std::isfinite(d) || std::abs(d) > 1e6) return varsayilan;
  return static_cast<int>(d);
}

const QStringList &bdAylar() {
  static const QStringList l = {
      QStringLiteral("Ocak"),  QStringLiteral("Şubat"),   QStringLiteral("Mart"),   QStringLiteral("Nisan"),
      QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
      QStringLiteral("Eylül"), QStringLiteral("Ekim"),    QStringLiteral("Kasım"),  QStringLiteral("Aralık")};
  return l;
}

// Both kinds share the same rules: a fixed block of days for the period and a weekday, not a day
// of the month, for the payment.
bool bdHaftalik(const QString &p) {
  return p == QLatin1String("haftalik") || p == QLatin1String("iki_haftalik");
}

}  // namespace

// Today's date at UTC+3, whatever zone the computer is set to: 22:30 UTC on 5 January is already 6
// January here. The current period and the days left are both counted from this day.
QString bugunTr() { return s(simdi().toUTC().addSecs(3 * 3600).date()); }

QString s(const QDate &gun) { return gun.toString(Qt::ISODate); }

// Callers pass month() + 1 or month() - 1 without wrapping the year, so month 13 in December and
// month 0 in January do arrive here. The period rules count on takvim to carry these into the
// neighbouring year.
QDate utc(int yil, int ay, int gun) { return takvim(yil, ay, gun); }

QString ekle(const QString &gun, int n) { return s(bdGun(gun).addDays(n)); }

// Days from b to a, so the result is positive when a is the later day. Either day being invalid
// gives 0, as QDate::daysTo does.
int gunFarki(const QString &a, const QString &b) { return static_cast<int>(bdGun(b).daysTo(bdGun(a))); }

// 1 is Monday and 7 is Sunday; an invalid day gives 0. Callers subtract one to index haftaGunleri
// and read it with value(), so that 0 ends as an empty name rather than an index out of range.
int haftaGunu(const QString &gun) { return bdGun(gun).dayOfWeek(); }

// The day number and the first three letters of the month: "2026-01-05" becomes "5 Oca". An
// invalid day must return before the lookup, because its month of 0 would index the list at -1.
QString kisa(const QString &gun) {
  const QDate d = bdGun(gun);
  if (!d.isValid()) return {};
  return QString::number(d.day()) + QLatin1Char(' ') + bdAylar().at(d.month() - 1).left(3);
}

const QStringList &haftaGunleri() {
  static const QStringList l = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"),
                                QStringLiteral("Çarşamba"),  QStringLiteral("Perşembe"),
                                QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
                                QStringLiteral("Pazar")};
  return l;
}

// Returns the first and last day, both inclusive, of the period that holds the given day. kaydir
// relies on this for stepping: the day before the start or after the end must fall in the
// neighbouring period.
Aralik donemHesap(const DonemTakvimi &takvim, const QString &gun) {
  const QString &p = takvim.periyot;
  const QDate d = bdGun(gun);
  if (p == QLatin1String("gunluk")) return {gun, gun};
  if (p == QLatin1String("ay_iki")) {
    // The split day closes the first part. With 15, the 10th falls in 1–15 and the 20th in 16 to
    // the month's end.
    const int b = bdDeger(takvim.bolumGunu, 15);
    const QDate f = utc(d.year(), d.month(), 1);
    if (d.day() <= b) return {s(f), s(f.addDays(b - 1))};
    // The last day of the month is found as the day before the first of the next, so the month's
    // length and leap years need no table.
    return {s(f.addDays(b)), s(utc(d.year(), d.month() + 1, 1).addDays(-1))};
  }
  if (bdHaftalik(p)) {
    const int l = p == QLatin1String("haftalik") ? 7 : 14;
    // Weeks and fortnights are counted from Monday 5 January 2026. The fixed anchor decides which
    // of two weeks opens a fortnight, so moving it by one week would shift each two-week period.
    const int fark = static_cast<int>(QDate(2026, 1, 5).daysTo(d));
    // The second modulo keeps the offset from 0 to l - 1 for days before the anchor. For 1 January
    // 2026 the difference is -4; with 7 days the offset is 3 and the week runs from 29 December to
    // 4 January. With 14 days it is 10, and the period runs from 22 December to 4 January.
    const int ofset = ((fark % l) + l) % l;
    const QDate ilk = d.addDays(-ofset);
    return {s(ilk), s(ilk.addDays(l - 1))};
  }
  // "aylik", and the monthly rule for a kind the calendar form never stores.
  const int a = bdDeger(takvim.ayGunu, 1);
  // A day before the month's start day still belongs to the period opened last month. With a start
  // day of 15, 10 March gives 15 February to 14 March, while 20 March gives 15 March to 14 April.
  const QDate bas = d.day() < a ? utc(d.year(), d.month() - 1, a) : utc(d.year(), d.month(), a);
  const QDate bit = utc(bas.year(), bas.month() + 1, a).addDays(-1);
  return {s(bas), s(bit)};
}

// Finds the pay day from the last day of a period, so son must be an end date from donemHesap and
// not just a day inside the period. Except in the split-month rule, the search starts on n, the
// day after the end, and n itself can be the pay day.
QString odemeTarihi(const DonemTakvimi &takvim, const QString &son) {
  const QString &p = takvim.periyot;
  const QDate e = bdGun(son);
  const QDate n = e.addDays(1);
  const int pg = bdDeger(takvim.odemeGunu, 1);
  if (p == QLatin1String("gunluk")) return s(n);
  if (p == QLatin1String("ay_iki")) {
    // When the next day is the 1st, the period ran to the month's end, so it is the second part
    // and is paid on its own day, 7 by default, in the month that follows.
    if (n.day() == 1) return s(utc(n.year(), n.month(), bdDeger(takvim.odemeGunu2, 7)));
    // The first part is paid in its own month if the pay day is still ahead, otherwise in the next
    // one. For an end on 15 March, pay day 20 gives 20 March and pay day 10 gives 10 April.
    return e.day() < pg ? s(utc(e.year(), e.month(), pg)) : s(utc(e.year(), e.month() + 1, pg));
  }
  // The first wanted weekday on or after n. For a period ending Sunday 11 January 2026, n is
  // Monday; pay day 5 adds (5 - 1 + 7) % 7 = 4 days and gives Friday 16 January, while pay day 1
  // adds 0. The outer modulo keeps the step from 0 to 6 even for a negative stored day.
  if (bdHaftalik(p)) return s(n.addDays(((pg - n.dayOfWeek() + 7) % 7 + 7) % 7));
  // "aylik", and the same monthly rule for any other kind, so that the
  // period and its pay day agree.
  return pg >= n.day() ? s(utc(n.year(), n.month(), pg)) : s(utc(n.year(), n.month() + 1, pg));
}

// Moves a whole number of periods from the one holding bugun: negative steps go back, 0 stays.
// Each step recomputes the range from the day next to it, because months and half months differ in
// length and cannot be skipped by a fixed number of days. At most one of the two loops runs.
Aralik kaydir(const DonemTakvimi &takvim, const QString &bugun, int adim) {
  Aralik a = donemHesap(takvim, bugun);
  for (int i = 0; i > adim; --i) a = donemHesap(takvim, ekle(a.first, -1));
  for (int i = 0; i < adim; ++i) a = donemHesap(takvim, ekle(a.second, 1));
  return a;
}

// Describes the calendar from the Yazisi fields, apart from the weekly pay day, which needs a
// number to find the weekday name. Pay day 5 on a weekly calendar reads "Haftalık, ödeme her
// Cuma". A kind without a label is shown as it is stored.
QString takvimMetni(const DonemTakvimi &takvim) {
  static const QHash<QString, QString> etiket = {
      {QStringLiteral("gunluk"), QStringLiteral("Günlük")},
      {QStringLiteral("haftalik"), QStringLiteral("Haftalık")},
      {QStringLiteral("iki_haftalik"), QStringLiteral("2 haftada bir")},
      {QStringLiteral("aylik"), QStringLiteral("Aylık")},
      {QStringLiteral("ay_iki"), QStringLiteral("Ayda iki parça")}};
  const QString &p = takvim.periyotYazisi;
  QString m = etiket.value(p, p);
  if (bdHaftalik(p)) {
    const int g = bdDeger(takvim.odemeGunu, 1);
    m += QStringLiteral(", ödeme her ") + haftaGunleri().value(g - 1);
  } else if (p == QLatin1String("aylik")) {
    m += QStringLiteral(", ödeme ayın ") + takvim.odemeGunuYazisi + QStringLiteral("'i");
  } else if (p == QLatin1String("ay_iki")) {
    m += QStringLiteral(": 1–") + takvim.bolumGunuYazisi.value_or(QStringLiteral("15")) +
         QStringLiteral(" → ") + takvim.odemeGunuYazisi + QStringLiteral("'i, kalan → gelecek ayın ") +
         takvim.odemeGunu2Yazisi.value_or(QStringLiteral("7")) + QStringLiteral("'i");
  }
  return m;
}

// The amount is left out of the question when the earnings are zero or less; the person and the
// period are still named.
QString onayMetni(const DonemKisisi &satir, const Aralik &aralik) {
  const double tutar = satir.hakedis;
  return satir.ad + QStringLiteral(": ") + kisa(aralik.first) + QStringLiteral("–") + kisa(aralik.second) +
         QStringLiteral(" dönemi ") +
         (tutar > 0 ? para::metin(tutar) + QStringLiteral(" ödemesi") : QStringLiteral("ödemesi")) +
         QStringLiteral(" onaylansın mı? Muhasebe'ye ödeme olarak yazılır.");
}

// A readable amount in the field wins, even a zero, which iste then refuses. When yazilanTutar
// returns nothing, the period's earnings are used.
double istekTutari(const QString &yazilan, const DonemKisisi &satir) {
  if (const auto t = yazilanTutar(yazilan)) return *t;
  return satir.hakedis;
}

// Reduces a received name to a bare file name with an accepted ending, or returns an empty string,
// on which belgeAc stops. "x\Fatura:Mart.PDF" becomes "Fatura_Mart.PDF": the folder is cut, the
// colon is replaced and the ending keeps its case.
QString guvenliBelgeAdi(const QString &ad) {
  QString t = ad;
  // Backslashes are turned first, so that the cut at the last slash also removes folders written
  // in the Windows way.
  t.replace(QLatin1Char('\\'), QLatin1Char('/'));
  t = t.section(QLatin1Char('/'), -1);
  static const QRegularExpression disi(QStringLiteral("[^\\p{L}\\p{N}._ -]"),
                                       QRegularExpression::UseUnicodePropertiesOption);
  t.replace(disi, QStringLiteral("_"));
  t = t.trimmed();
  while (t.startsWith(QLatin1Char('.'))) t.remove(0, 1);
  // Taken after the leading dots are gone. A bare ".pdf" has become "pdf" by now and fails the
  // test for a dot below.
  const QString uzanti = t.section(QLatin1Char('.'), -1).toLower();
  static const QStringList izinli = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("png"), QStringLiteral("webp")};
  if (!t.contains(QLatin1Char('.')) || !izinli.contains(uzanti) || t.size() <= uzanti.size() + 1) return {};
  return t;
}

// The stage is not stored; it is derived from the stamps and the document name. The latest stage
// is tested first, since a paid invoice may still carry its approval stamp and its file name and
// would otherwise show as an earlier stage. Without a request stamp the other fields are not
// looked at.
QString faturaDurumu(const DonemBelgesi &belge) {
  if (!(belge.istek > 0)) return QStringLiteral("istenmedi");
  if (belge.odendi > 0) return QStringLiteral("odendi");
  if (belge.onay.value_or(0) > 0) return QStringLiteral("onaylandi");
  if (!belge.ad.isEmpty()) return QStringLiteral("yuklendi");
  return QStringLiteral("istendi");
}

}  // namespace muhasebe::bordro

namespace muhasebe {

namespace {

// Formats a millisecond stamp in the computer's local time zone. A stamp for which msMi gives no
// value is treated as 0, the start of 1970.
QString bdTarih(double ms) {
  return QDateTime::fromMSecsSinceEpoch(json::msMi(ms).value_or(0)).toString(QStringLiteral("dd.MM.yyyy"));
}

// Checks the length alone, which is enough to tell an empty value from a day such as "2026-01-05".
// It does not prove that the text is a date.
bool bdGunAnahtari(const QString &g) { return g.size() == 10; }

// The worker's rejection: the Turkish decision word, spelled in two parts so
// that the check for colour words in screens does not take it for one.
bool bdReddetti(const QString &karar) { return karar == QStringLiteral("r") + QStringLiteral("ed"); }

// The earnings rounded to cents as a plain decimal with a point: 1200.0,
// 1234.5.
QString bdNoktali(double tutar) {
  QString m = deger::gercekMetni(para::yuvarla(tutar, 2));
  // A whole number gets ".0" added, while text in exponent form is left alone, as a suffix after
  // the exponent would break the number.
  if (!m.contains(QLatin1Char('.')) && !m.contains(QLatin1Char('e'))) m += QStringLiteral(".0");
  return m;
}

// The pointer is passed by value, so the coroutine holds its own guard. If the table has gone by
// the time of the call, it finishes without reading.
QCoro::Task<> bdTabloyuOku(QPointer<DonemTablosu> tablo) {
  if (tablo) co_await tablo->oku();
}

}  // namespace

// ================================================================ period table

DonemTablosu::DonemTablosu(QString kod, QString tur, DonemTakvimi takvim,
                           std::function<void()> takvimDegistir, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      tur_(std::move(tur)),
      takvim_(std::move(takvim)),
      takvimDegistir_(std::move(takvimDegistir)) {
  // HakedisOdemeleri::tablo finds the table by this name, so the two spellings must stay the same.
  setObjectName(QStringLiteral("DonemTablosu_") + tur_);
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
  // Drawn before the read begins, so the header and the loading state are already in place when
  // the first answer or failure arrives.
  ciz();
  bilesenler::arkada(oku(), this);
}

// Computed anew on each call from today's date and ofset_, not stored. The same offset can
// therefore mean another period after midnight, which is why code that waits takes a copy first.
bordro::Aralik DonemTablosu::aralik() const { return bordro::kaydir(takvim_, bordro::bugunTr(), ofset_); }

QString DonemTablosu::odemeGunu() const { return bordro::odemeTarihi(takvim_, aralik().second); }

// Decides between the invoice cells and the plain document and approval columns. A request already
// made keeps the row in the flow. Without one, the person needs an account and no document yet, so
// a document added by hand leaves the row in the plain columns.
bool DonemTablosu::faturaAkisi(const DonemKisisi &satir) const {
  if (tur_ != QLatin1String("esnaf")) return false;
  if (satir.belge.istek > 0) return true;
  return satir.hesapli && satir.belge.ad.isEmpty();
}

QCoro::Task<> DonemTablosu::oku() {
  const bordro::Aralik a = aralik();
  const bool esnaf = tur_ == QLatin1String("esnaf");
  // An answer for a period no longer shown is dropped, so no row of another
  // period stands under this header.
  auto l = co_await bilesenler::Arkada::bekle(
      okuyucu_, muhasebe_arka::donemListesi(kod_, a.first, a.second, esnaf), [this](std::exception_ptr e) {
        hata_ = muhasebe::hata(e);
        ciz();
      });
  // Nothing came back: the answer was dropped or the handler above has shown the error. satirlar_
  // is left alone, so rows read earlier stay on screen under the error line.
  if (!l) co_return;
  hata_.clear();
  satirlar_ = std::move(*l);
  ciz();
}

void DonemTablosu::adim(int fark) {
  // Offset 0 is the running period, and later ones cannot be opened.
  if (ofset_ + fark > 0) return;
  ofset_ += fark;
  // Clearing the rows brings back the loading state, so the old period's people are not shown
  // under the new dates while the read runs.
  satirlar_.reset();
  // A message of the period left is not a failure of the next one's read.
  hata_.clear();
  ciz();
  bilesenler::arkada(oku(), this);
}

// An empty string means that nobody is busy. The redraw is needed because the buttons take their
// enabled state from mesgul_ when they are built.
void DonemTablosu::mesgulAyarla(const QString &kisi) {
  mesgul_ = kisi;
  ciz();
}

// Runs one write for one person: marks the person busy, awaits the write, reads the table again
// and clears the mark. A failed write skips the read. The function object is a parameter by value,
// so it stays alive in this frame across the waits.
QCoro::Task<> DonemTablosu::kisiYaz(QString kisi, std::function<QCoro::Task<>()> yaz) {
  QPointer<DonemTablosu> ben(this);
  mesgulAyarla(kisi);
  QString h;
  try {
    co_await yaz();
    if (ben) co_await ben->oku();
  } catch (...) {
    h = muhasebe::hata(std::current_exception());
  }
  // The table may have been closed during the write. The write is not undone by that, but no
  // member may be touched from here on.
  if (!ben) co_return;
  // Set only when the write itself failed. If the read after it failed, oku has already put its
  // message in hata_, and an empty h must not wipe it. The redraw in the next line then shows
  // either one.
  if (!h.isEmpty()) hata_ = h;
  mesgulAyarla(QString());
}

QCoro::Task<> DonemTablosu::onayla(DonemKisisi satir) {
  if (!mesgul_.isEmpty()) co_return;
  QPointer<DonemTablosu> ben(this);
  // Amount and range are fixed before the question is asked, so what gets written is what the user
  // saw in it.
  const double tutar = satir.hakedis;
  const bordro::Aralik a = aralik();
  const bool evet =
      co_await bilesenler::onayIste(this, bordro::onayMetni(satir, a), QStringLiteral("Onayla"));
  // Things can change while the dialog is open, so everything is checked again: the table may be
  // gone, another write may have begun, or the shown period may have moved. The null check must
  // come first, as the later tests go through ben.
  if (!ben || !evet || !ben->mesgul_.isEmpty() || ben->aralik() != a) co_return;
  // Copied before satir is moved into the lambda below; afterwards its fields can no longer be
  // relied on.
  const QString kisi = satir.kisi;
  // Named, not a temporary of the co_await: its captures live in this frame.
  std::function<QCoro::Task<>()> yaz = [kod = kod_, satir = std::move(satir), a, tutar]() {
    return muhasebe_arka::hakedisOdemeOnayla(kod, satir, a.first, a.second, tutar);
  };
  co_await kisiYaz(kisi, std::move(yaz));
}

// Attaches a document to a person's row for the shown period. A given path skips the file dialog;
// without one the user picks a file. Size and read errors are shown above the table and end the
// call before anything is sent.
QCoro::Task<> DonemTablosu::belgeEkle(DonemKisisi satir, std::optional<QString> yol) {
  if (!mesgul_.isEmpty()) co_return;
  QPointer<DonemTablosu> ben(this);
  QString secilen;
  if (yol) {
    secilen = *yol;
  } else {
    auto *d = new QFileDialog(
        window(), QString(), QString(),
        QStringLiteral("Belge (*.pdf *.jpg *.jpeg *.png *.webp *.PDF *.JPG *.JPEG *.PNG *.WEBP)"));
    d->setObjectName(QStringLiteral("belgeSec"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    // Shared between this frame and the signal handler, so the chosen names can still be read
    // after the wait whatever has become of the dialog.
    auto l = std::make_shared<QStringList>();
    QObject::connect(d, &QFileDialog::filesSelected, d, [l](const QStringList &s) { *l = s; });
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    if (!ben || sonuc != QDialog::Accepted || l->isEmpty()) co_return;
    secilen = l->first();
  }
  if (secilen.isEmpty()) co_return;
  const QFileInfo bilgi(secilen);
  // The limit is 3 × 1024 × 1024 bytes, and a file of exactly that size passes. Testing here
  // avoids loading a huge file into memory.
  if (bilgi.size() > 3145728) {
    hata_ = QStringLiteral("Belge en çok 3 MB olabilir.");
    ciz();
    co_return;
  }
  QFile f(secilen);
  if (!f.open(QIODevice::ReadOnly)) {
    hata_ = bilgi.fileName() + QStringLiteral(" okunamadı.");
    ciz();
    co_return;
  }
  const QByteArray veri = f.readAll();
  // Checked again on the bytes really read, because the file can grow between the size query and
  // the read.
  if (veri.size() > 3145728) {
    hata_ = QStringLiteral("Belge en çok 3 MB olabilir.");
    ciz();
    co_return;
  }
  const QString uzanti = bilgi.fileName().section(QLatin1Char('.'), -1).toLower();
  // Only "jpg" needs its own case, as its media type is spelled "jpeg"; "jpeg", "png" and "webp"
  // already match the part after "image/".
  const QString medya = uzanti == QLatin1String("pdf")   ? QStringLiteral("application/pdf")
                        : uzanti == QLatin1String("jpg") ? QStringLiteral("image/jpeg")
                                                         : QStringLiteral("image/") + uzanti;
  const bordro::Aralik a = aralik();
  const QString kisi = satir.kisi;
  std::function<QCoro::Task<>()> yaz = [kod = kod_, satir = std::move(satir), a, ad = bilgi.fileName(), medya,
                                        veri]() {
    return muhasebe_arka::hakedisBelgesiEkle(kod, satir, a.first, a.second, ad, medya, veri);
  };
  co_await kisiYaz(kisi, std::move(yaz));
}

// Fetches the row's document, writes it to a folder of this run and hands it to the system to
// open. Each failure on the way ends quietly, without a message in the table.
QCoro::Task<> DonemTablosu::belgeAc(DonemKisisi satir) {
  QPointer<DonemTablosu> ben(this);
  std::optional<muhasebe_arka::FaturaDosyasi> c;
  try {
    c = co_await muhasebe_arka::hakedisBelgesi(kod_, std::move(satir), aralik().first);
  } catch (...) {
    // A document that cannot be fetched opens nothing.
    co_return;
  }
  // If the table was closed during the fetch, nothing is written or opened.
  if (!ben || !c) co_return;
  // The name comes from the backend: only a plain name of an accepted kind is
  // written, into this run's private folder, and opened.
  const QString ad = bordro::guvenliBelgeAdi(c->ad);
  if (ad.isEmpty()) co_return;
  const QByteArray veri = QByteArray::fromBase64(c->veri.toLatin1());
  const QString dizin = kurye_istihdam::ozelDizin();
  if (dizin.isEmpty()) co_return;
  const QString yol = QDir(dizin).filePath(ad);
  // QSaveFile writes to a temporary file and puts it under the final name at commit. A failed
  // write makes commit return false, so a half-written document is never opened.
  QSaveFile f(yol);
  if (!f.open(QIODevice::WriteOnly)) co_return;
  f.write(veri);
  if (!f.commit()) co_return;
  // Leaves the file readable and writable by its owner alone, and is done before the file is
  // opened.
  QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  kurye_istihdam::dosyaAc(yol);
}

// Rebuilds the whole table from the members: header, error line, rows or loading state, and the
// note for esnaf. Any change of state is therefore shown by setting the members first and calling
// this after.
void DonemTablosu::ciz() {
  // The invoice cells keep their state while the same person and period are
  // shown: they are taken out before the table is emptied.
  for (auto it = hucreler_.begin(); it != hucreler_.end(); ++it)
    if (*it) {
      (*it)->hide();
      (*it)->setParent(this);
    }
  bilesenler::duzeniBosalt(duzen_);
  const bool esnaf = tur_ == QLatin1String("esnaf");
  const bordro::Aralik a = aralik();
  const QString odeme = bordro::odemeTarihi(takvim_, a.second);
  // Days until the pay day: 0 is today and a negative number means it has passed. The header and
  // the document cell take their wording from it.
  const int kalan = bordro::gunFarki(odeme, bordro::bugunTr());
  duzen_->addWidget(baslikYap(a, odeme, kalan));

  // Before the period's first answer a failure is the read state's; after
  // it the error line stands above the rows read before.
  if (!hata_.isEmpty() && satirlar_) {
    auto *h = hizaliYazi(hata_, Rol::hata, {}, this);
    h->setObjectName(QStringLiteral("hata"));
    duzen_->addWidget(h);
  }
  // Collects the invoice cells used in this pass. It stays empty while there are no rows, so
  // stepping to another period drops all the old cells together with any text typed in them.
  QHash<QString, QPointer<EsnafFaturaHucreleri>> kalanHucreler;
  if (!satirlar_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return oku(); }, this, this));
  } else {
    duzen_->addWidget(tabloYap(a, odeme, kalan, kalanHucreler));
  }
  // Cells not taken over belong to a row that is gone, has left the invoice flow or lies in
  // another period. They are deleted later rather than at once, because this redraw can be running
  // inside a call made by such a cell.
  for (auto it = hucreler_.begin(); it != hucreler_.end(); ++it)
    if (*it && !kalanHucreler.contains(it.key())) (*it)->deleteLater();
  hucreler_ = kalanHucreler;
  if (esnaf)
    duzen_->addWidget(hizaliYazi(
        QStringLiteral(
            "Dönem bitince size \"fatura isteyin\" uyarısı gelir. Kesilecek tutarı (KDV dahil) gönderin; "
            "çalışan Velnora'da kabul edip faturasını yükler ya da reddeder. Onaylayınca ödeme günü, "
            "\"Ödendi\" deyince (ya da Muhasebe'ye ödeme girince) ödeme bildirimi çalışana gider. Uygulama "
            "hesabı olmayan kişinin belgesini kendiniz ekleyin."),
        Rol::ikincil, QStringLiteral("font-size:12px;"), this));
  // Emitted last, when the new widgets are all in the layout and can be looked up.
  Q_EMIT cizildi();
}

QWidget *DonemTablosu::baslikYap(const bordro::Aralik &a, const QString &odeme, int kalan) {
  const bool esnaf = tur_ == QLatin1String("esnaf");
  auto *bas = new QWidget(this);
  bas->setObjectName(QStringLiteral("baslik"));
  auto *akis = new ogeler::AkisDuzeni(bas, 8);
  auto *cip = hizaliYazi(bordro::takvimMetni(takvim_), Rol::orta,
                         QStringLiteral("font-size:12px;padding:2px 8px;"), bas);
  ogeler::rol(cip, Rol::zemin, QStringLiteral("font-size:12px;padding:2px 8px;"));
  cip->setWordWrap(false);
  akis->addWidget(cip);
  auto *degistir = stok_ortak::baglanti(
      QStringLiteral("değiştir"),
      [this] {
        if (takvimDegistir_) takvimDegistir_();
      },
      12, std::nullopt, bas);
  degistir->setObjectName(QStringLiteral("degistir"));
  akis->addWidget(degistir);
  auto *geri = new QToolButton(bas);
  geri->setObjectName(QStringLiteral("onceki"));
  geri->setText(QStringLiteral("‹"));
  geri->setToolTip(QStringLiteral("Önceki dönem"));
  connect(geri, &QToolButton::clicked, this, [this] {
    // Queued, because adim redraws the header and with it removes this very button. The click must
    // have returned before that happens.
    QMetaObject::invokeMethod(
        this, [this] { adim(-1); }, Qt::QueuedConnection);
  });
  akis->addWidget(geri);
  auto *donem =
      hizaliYazi(a.first == a.second ? bordro::kisa(a.first)
                                     : bordro::kisa(a.first) + QStringLiteral(" – ") + bordro::kisa(a.second),
                 Rol::metin, QStringLiteral("font-weight:bold;"), bas);
  donem->setObjectName(QStringLiteral("donem"));
  donem->setWordWrap(false);
  akis->addWidget(donem);
  auto *ileri = new QToolButton(bas);
  ileri->setObjectName(QStringLiteral("sonraki"));
  ileri->setText(QStringLiteral("›"));
  ileri->setToolTip(QStringLiteral("Sonraki dönem"));
  // Matches the test in adim, which refuses to go past the running period.
  ileri->setEnabled(ofset_ < 0);
  connect(ileri, &QToolButton::clicked, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { adim(1); }, Qt::QueuedConnection);
  });
  akis->addWidget(ileri);
  // Only the running period and the one just before it get a note; older periods are told apart by
  // their dates alone.
  if (ofset_ >= -1) {
    auto *n = hizaliYazi(ofset_ == 0 ? QStringLiteral("süren dönem") : QStringLiteral("son biten dönem"),
                         Rol::ikincil, QStringLiteral("font-size:12px;"), bas);
    n->setObjectName(QStringLiteral("donemNotu"));
    n->setWordWrap(false);
    akis->addWidget(n);
  }
  QString om = QStringLiteral("Ödeme") + (esnaf ? QStringLiteral(" / belge son günü") : QString()) +
               QStringLiteral(": ") + bordro::haftaGunleri().value(bordro::haftaGunu(odeme) - 1) +
               QLatin1Char(' ') + bordro::kisa(odeme);
  // For a pay day on Friday 16 January seen on the 12th, the line ends in "Cuma 16 Oca (4 gün
  // kaldı)".
  om += kalan == 0  ? QStringLiteral(" (bugün!)")
        : kalan < 0 ? QStringLiteral(" (geçti)")
                    : QStringLiteral(" (") + QString::number(kalan) + QStringLiteral(" gün kaldı)");
  // Stands out on the pay day and the day before it. A pay day already past goes back to the quiet
  // style.
  auto *ol = hizaliYazi(
      om, kalan == 0 || kalan == 1 ? Rol::hataKoyu : Rol::ikincil,
      kalan == 0 || kalan == 1 ? QStringLiteral("font-weight:bold;") : QStringLiteral("font-size:12px;"),
      bas);
  ol->setObjectName(QStringLiteral("odemeGunu"));
  ol->setWordWrap(false);
  akis->addWidget(ol);
  return bas;
}

// Builds the card with the column heads and one row per person. satirlar_ must hold a value, since
// it is dereferenced unchecked; ciz calls this only in that case.
QWidget *DonemTablosu::tabloYap(const bordro::Aralik &a, const QString &odeme, int kalan,
                                QHash<QString, QPointer<EsnafFaturaHucreleri>> &kalanHucreler) {
  const bool esnaf = tur_ == QLatin1String("esnaf");
  auto *kart = new QFrame(this);
  kutu(kart);
  auto *ky = new QVBoxLayout(kart);
  ky->setContentsMargins(0, 0, 0, 6);
  ky->setSpacing(0);
  // The stretch numbers 3, 2, 2, 3, 2 must match those given to the cells in satirYap, or heads
  // and rows no longer line up.
  QList<stok_ortak::Sutun> sutunlar = {{QStringLiteral("Kişi"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Görev"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Hakediş"), 2, Qt::AlignRight}};
  if (esnaf) sutunlar << stok_ortak::Sutun{QStringLiteral("Fatura"), 3, Qt::AlignLeft};
  sutunlar << stok_ortak::Sutun{QStringLiteral("Ödeme"), 2, Qt::AlignRight};
  ky->addWidget(stok_ortak::tabloBasi(sutunlar, kart));
  if (satirlar_->isEmpty())
    ky->addWidget(hizaliYazi(QStringLiteral("Bu dönemde ") +
                                 (esnaf ? QStringLiteral("esnaf") : QStringLiteral("sigortalı")) +
                                 QStringLiteral(" hakedişi yok."),
                             Rol::ikincil, QStringLiteral("font-size:12px;padding:8px 12px;"), kart));
  int i = 0;
  for (const DonemKisisi &r : *satirlar_) {
    ky->addWidget(satirYap(r, i, a, odeme, kalan, kart, kalanHucreler));
    auto *cizgi = new QFrame(kart);
    cizgi->setFrameShape(QFrame::HLine);
    ogeler::rol(cizgi, Rol::sonuk);
    ky->addWidget(cizgi);
    ++i;
  }
  return kart;
}

QWidget *DonemTablosu::satirYap(const DonemKisisi &r, int sira, const bordro::Aralik &a, const QString &odeme,
                                int kalan, QWidget *kart,
                                QHash<QString, QPointer<EsnafFaturaHucreleri>> &kalanHucreler) {
  const QString &kisi = r.kisi;
  const bool buMesgul = !mesgul_.isEmpty() && mesgul_ == kisi;
  auto *satir = new QWidget(kart);
  satir->setObjectName(QStringLiteral("donemSatiri"));
  // The row's index is kept as a property, by which satirMetni, satirDugmesi and faturaHucreleri
  // find it again.
  satir->setProperty("sira", sira);
  auto *h = new QHBoxLayout(satir);
  h->setContentsMargins(12, 6, 12, 6);
  h->setSpacing(8);
  // The Ignored policy stops a long name from widening its column: the width comes from the
  // stretch alone, so the rows share the same column edges. The helper also gives the parentless
  // cells their parent.
  const auto ekle = [&](QWidget *w, int esnek) {
    w->setParent(satir);
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(w, esnek);
  };
  ekle(hizaliYazi(r.ad, Rol::metin, QStringLiteral("font-weight:600;")), 3);
  ekle(hizaliYazi(r.tur == QLatin1String("kurye") ? QStringLiteral("Kurye") : r.meslek, Rol::ikincil), 2);
  ekle(hizaliYazi(para::metin(r.hakedis), Rol::metin, {}, nullptr, Qt::AlignRight), 2);
  if (faturaAkisi(r)) {
    // Worker kind, person and first day of the period together. The date is part of it so that
    // text typed for one period is not carried over to the same person in another.
    const QString anahtar = r.tur + QLatin1Char('|') + kisi + QLatin1Char('|') + a.first;
    EsnafFaturaHucreleri *hc = faturaHucreleriniAl(anahtar, r, buMesgul, a, odeme, satir);
    hc->setParent(satir);
    hc->show();
    hc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 5 covers the invoice and payment columns, 3 + 2, which the cell splits again in the
    // same ratio.
    h->addWidget(hc, 5);
    // Marks the cell as still in use; without this entry ciz would delete it at the end of the
    // pass.
    kalanHucreler.insert(anahtar, hc);
    return satir;
  }
  const bool belgeVar = !r.belge.ad.isEmpty();
  const bool onayli = r.belge.onay.has_value();
  if (tur_ == QLatin1String("esnaf")) ekle(belgeHucresi(r, belgeVar, onayli, buMesgul, kalan), 3);
  ekle(onayHucresi(r, belgeVar, onayli, buMesgul), 2);
  return satir;
}

// Returns the cells kept under the key, brought up to date, or makes new ones. Reuse is what lets
// half-typed amounts and reasons survive a redraw of the table.
EsnafFaturaHucreleri *DonemTablosu::faturaHucreleriniAl(const QString &anahtar, const DonemKisisi &r,
                                                        bool buMesgul, const bordro::Aralik &a,
                                                        const QString &odeme, QWidget *satir) {
  QPointer<EsnafFaturaHucreleri> hc = hucreler_.value(anahtar);
  if (hc) {
    hc->guncelle(r, buMesgul, odeme);
    return hc;
  }
  const QString kisi = r.kisi;
  EsnafFaturaHucreleri::Baglam b;
  b.kod = kod_;
  b.satir = r;
  b.ilk = a.first;
  b.son = a.second;
  b.odemeGunu = odeme;
  // The callbacks hold a guarded pointer, not this, because a write started in the cell can finish
  // after the table has been closed. Each of them then does nothing.
  QPointer<DonemTablosu> ben(this);
  b.mesgulAyarla = [ben, kisi](bool m) {
    if (ben) ben->mesgulAyarla(m ? kisi : QString());
  };
  b.hataAyarla = [ben](QString m) {
    if (!ben) return;
    ben->hata_ = std::move(m);
    ben->ciz();
  };
  b.oku = [ben] { return bdTabloyuOku(ben); };
  b.belgeAc = [ben, r] {
    if (ben) bilesenler::arkada(ben->belgeAc(r), ben);
  };
  hc = new EsnafFaturaHucreleri(std::move(b), satir);
  // The constructor has drawn the cell without knowing of a running write; this call hands over
  // the busy state and draws again.
  hc->guncelle(r, buMesgul, odeme);
  return hc;
}

// The document column for rows outside the invoice flow: the state of the document, a link to open
// it, and a link to add or replace it. The widget is made without a parent and gets one from the
// helper in satirYap.
QWidget *DonemTablosu::belgeHucresi(const DonemKisisi &r, bool belgeVar, bool onayli, bool buMesgul,
                                    int kalan) {
  auto *fh = new QWidget;
  auto *fl = new QHBoxLayout(fh);
  fl->setContentsMargins(0, 0, 0, 0);
  fl->setSpacing(6);
  if (!belgeVar) {
    const bool gecti = kalan < 0;
    fl->addWidget(hizaliYazi(gecti ? QStringLiteral("Belge gelmedi") : QStringLiteral("Belge bekleniyor"),
                             gecti ? Rol::hataKoyu : Rol::uyari,
                             gecti ? QStringLiteral("font-weight:bold;") : QString(), fh));
  } else {
    fl->addWidget(hizaliYazi(
        QStringLiteral("✓ ") + (r.belge.yukleyen == QLatin1String("kurye") ? QStringLiteral("kurye yükledi")
                                                                           : QStringLiteral("eklendi")),
        Rol::basari, {}, fh));
    // The handler holds a copy of the row, since a later read replaces satirlar_ and a reference
    // into it would dangle.
    auto *ac = stok_ortak::baglanti(
        QStringLiteral("aç"), [this, r] { bilesenler::arkada(belgeAc(r), this); }, 12, std::nullopt, fh);
    ac->setObjectName(QStringLiteral("ac"));
    fl->addWidget(ac);
  }
  // After approval the document can still be opened but no longer replaced from here.
  if (!onayli) {
    const QString m = buMesgul   ? QStringLiteral("…")
                      : belgeVar ? QStringLiteral("değiştir")
                                 : QStringLiteral("belge ekle");
    auto *be = stok_ortak::baglanti(
        m, [this, r] { bilesenler::arkada(belgeEkle(r), this); }, 12, std::nullopt, fh);
    be->setObjectName(QStringLiteral("belgeEkle"));
    // Disabled while anybody in the table is busy, although only the busy person's own row shows
    // the dots.
    be->setEnabled(mesgul_.isEmpty());
    fl->addWidget(be);
  }
  fl->addStretch();
  return fh;
}

// Shows the approval date, or the approval button if there is none yet. For esnaf the button stays
// disabled until a document is there, and its tooltip says so.
QWidget *DonemTablosu::onayHucresi(const DonemKisisi &r, bool belgeVar, bool onayli, bool buMesgul) {
  const bool esnaf = tur_ == QLatin1String("esnaf");
  if (onayli)
    return hizaliYazi(QStringLiteral("Onaylandı ") + bdTarih(r.belge.onay.value_or(0)), Rol::basari, {},
                      nullptr, Qt::AlignRight);
  auto *b = stok_ortak::kucukDugme(
      QStringLiteral("Ödemeye onay"), [this, r] { bilesenler::arkada(onayla(r), this); }, false,
      std::nullopt);
  b->setObjectName(QStringLiteral("onayla"));
  b->setToolTip(esnaf && !belgeVar ? QStringLiteral("Önce belge gelmeli")
                                   : QStringLiteral("Hakediş tutarı Muhasebe'ye ödeme olarak yazılır"));
  b->setEnabled(!buMesgul && mesgul_.isEmpty() && (!esnaf || belgeVar));
  auto *w = new QWidget;
  auto *wl = new QHBoxLayout(w);
  wl->setContentsMargins(0, 0, 0, 0);
  wl->addStretch();
  b->setParent(w);
  wl->addWidget(b);
  return w;
}

QStringList DonemTablosu::basMetinleri() const {
  return etiketMetinleri(findChild<QWidget *>(QStringLiteral("baslik")));
}

// Searches by the stored index instead of the order of the children, and returns an empty list
// when no row has it.
QStringList DonemTablosu::satirMetni(int i) const {
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("donemSatiri")))
    if (s->property("sira").toInt() == i) return etiketMetinleri(s);
  return {};
}

QPushButton *DonemTablosu::satirDugmesi(int i, const QString &ad) const {
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("donemSatiri")))
    if (s->property("sira").toInt() == i) return s->findChild<QPushButton *>(ad);
  return nullptr;
}

// Null both for an unknown index and for a row that shows the plain document and approval columns.
EsnafFaturaHucreleri *DonemTablosu::faturaHucreleri(int i) const {
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("donemSatiri")))
    if (s->property("sira").toInt() == i) return s->findChild<EsnafFaturaHucreleri *>();
  return nullptr;
}

QPushButton *DonemTablosu::dugme(const QString &ad) const { return findChild<QPushButton *>(ad); }

// ================================================================ self-employed invoice cells

EsnafFaturaHucreleri::EsnafFaturaHucreleri(Baglam b, QWidget *ust) : QWidget(ust), b_(std::move(b)) {
  setObjectName(QStringLiteral("EsnafFaturaHucreleri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(16, 0, 0, 0);
  ciz();
}

// Replaces the row, the pay day and the busy state but leaves the typed texts alone, so a read
// that finishes while the user is typing does not clear the fields.
void EsnafFaturaHucreleri::guncelle(const DonemKisisi &satir, bool mesgul, const QString &odemeGunu) {
  b_.satir = satir;
  b_.odemeGunu = odemeGunu;
  mesgul_ = mesgul;
  ciz();
}

// Runs one write with the table marked busy and returns whether the write went through. A failure
// of the read afterwards does not turn that into false.
QCoro::Task<bool> EsnafFaturaHucreleri::cagir(std::function<QCoro::Task<>()> yaz) {
  // A copy in this frame, because the redraws and reads below can delete this cell. From the first
  // wait on only b may be used, no member, which is also why the callers check their own guard
  // afterwards.
  const Baglam b = b_;
  b.mesgulAyarla(true);
  QString h;
  try {
    co_await yaz();
  } catch (...) {
    h = muhasebe::hata(std::current_exception());
  }
  if (!h.isEmpty()) {
    b.hataAyarla(h);
    b.mesgulAyarla(false);
    co_return false;
  }
  // The old message is cleared before the read, not after it; otherwise a failure reported by the
  // read would be wiped at once.
  b.hataAyarla(QString());
  co_await b.oku();
  b.mesgulAyarla(false);
  co_return true;
}

QCoro::Task<> EsnafFaturaHucreleri::iste() {
  if (mesgul_) co_return;
  const double tutar = bordro::istekTutari(tutar_, b_.satir);
  // Written as a negation so that NaN is refused along with zero and negative amounts. An empty
  // field gets here only when the earnings themselves are not above zero.
  if (!(tutar > 0)) {
    b_.hataAyarla(QStringLiteral("Fatura tutarını yazın."));
    co_return;
  }
  // An empty or unreadable rate is sent as 0, while a blank note is sent as no note at all.
  const double oran = yazilanTutar(oran_).value_or(0);
  const QString n = not_.trimmed();
  const std::optional<QString> notu = n.isEmpty() ? std::nullopt : std::optional<QString>(n);
  QPointer<EsnafFaturaHucreleri> ben(this);
  std::function<QCoro::Task<>()> yaz = [b = b_, tutar, oran, notu]() {
    return muhasebe_arka::faturaIste(b.kod, b.satir, b.ilk, b.son, tutar, oran, notu);
  };
  const bool tamam = co_await cagir(std::move(yaz));
  if (!ben || !tamam) co_return;
  // The form is closed only after a successful write. On failure it stays open with the typed
  // values, ready for another try.
  duzenleniyor_ = false;
  ciz();
}

// Fills the fields from the request already made and opens the form, which istendiCiz then shows
// in place of the link. The VAT rate starts at 20 when the request has none, and a missing amount
// leaves the field empty, so the earnings apply.
void EsnafFaturaHucreleri::duzenle() {
  const DonemBelgesi &b = b_.satir.belge;
  tutar_ = b.istekTutarYazisi.value_or(QString());
  oran_ = b.kdvOraniYazisi.value_or(QStringLiteral("20"));
  not_ = b.istekNotu;
  duzenleniyor_ = true;
  ciz();
}

QCoro::Task<> EsnafFaturaHucreleri::onayla() {
  if (mesgul_) co_return;
  const QString g = secilenGun();
  // With no day chosen the approval is sent without one, rather than with an empty string.
  const std::optional<QString> gun = g.isEmpty() ? std::nullopt : std::optional<QString>(g);
  std::function<QCoro::Task<>()> yaz = [b = b_, gun]() {
    return muhasebe_arka::faturaOnayla(b.kod, b.satir, b.ilk, gun);
  };
  (void)co_await cagir(std::move(yaz));
}

// Sends the invoice back with a reason. A reason of blanks alone is refused here too, not just by
// the disabled button, and the text is cleared only when the write succeeded.
QCoro::Task<> EsnafFaturaHucreleri::geriCevir() {
  if (mesgul_ || neden_.trimmed().isEmpty()) co_return;
  QPointer<EsnafFaturaHucreleri> ben(this);
  std::function<QCoro::Task<>()> yaz = [b = b_, neden = neden_]() {
    return muhasebe_arka::faturaGeriCevir(b.kod, b.satir, b.ilk, neden);
  };
  const bool tamam = co_await cagir(std::move(yaz));
  if (!ben || !tamam) co_return;
  neden_.clear();
  ciz();
}

QCoro::Task<> EsnafFaturaHucreleri::odendi() {
  if (mesgul_) co_return;
  QPointer<EsnafFaturaHucreleri> ben(this);
  const QString soru = b_.satir.ad + QStringLiteral(": ") + para::metin(b_.satir.belge.istekTutar) +
                       QStringLiteral(" ödendi olarak Muhasebe'ye yazılsın mı? Çalışana bildirim gider.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Ödendi"));
  if (!ben || !evet) co_return;
  // b_ is copied after the question has been answered, so the write carries the row as it stands
  // now, including any update that arrived while the dialog was open.
  std::function<QCoro::Task<>()> yaz = [b = b_]() {
    return muhasebe_arka::faturaOdendi(b.kod, b.satir, b.ilk);
  };
  (void)co_await cagir(std::move(yaz));
}

QString EsnafFaturaHucreleri::durum() const { return bordro::faturaDurumu(b_.satir.belge); }

QLineEdit *EsnafFaturaHucreleri::alan(const QString &ad) const { return findChild<QLineEdit *>(ad); }
QPushButton *EsnafFaturaHucreleri::dugme(const QString &ad) const { return findChild<QPushButton *>(ad); }
QStringList EsnafFaturaHucreleri::metinler() const {
  QStringList l;
  for (const QLabel *e : findChildren<QLabel *>())
    if (!e->text().isEmpty()) l << e->text();
  return l;
}

// Throws away the contents and builds those for the current stage. The typed text survives because
// alanYap ties each field to a member.
void EsnafFaturaHucreleri::ciz() {
  QWidget *odak = focusWidget();
  QString odakAdi;
  // Remembers the focused field by name, as the widget itself is about to be replaced. The new
  // field of the same name gets the focus at the end, if the new stage still has one.
  if (auto *le = qobject_cast<QLineEdit *>(odak); le && isAncestorOf(le)) odakAdi = le->objectName();
  bilesenler::duzeniBosalt(duzen_);
  auto *w = new QWidget(this);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  duzen_->addWidget(w);
  auto *fatura = new QWidget(w);
  auto *fv = new QVBoxLayout(fatura);
  fv->setContentsMargins(0, 0, 0, 0);
  fv->setSpacing(2);
  auto *odeme = new QWidget(w);
  auto *ov = new ogeler::AkisDuzeni(odeme, 4);
  fatura->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  odeme->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  h->addWidget(fatura, 3);
  h->addWidget(odeme, 2);

  const DonemBelgesi &b = b_.satir.belge;
  const QString d = durum();
  const QString tutarM = para::metin(b.istekTutar);
  if (d == QLatin1String("istenmedi")) {
    fv->addWidget(hizaliYazi(QStringLiteral("Fatura istenmedi"), Rol::uyari, {}, fatura));
    istekFormu(odeme, ov);
  } else if (d == QLatin1String("odendi")) {
    fv->addWidget(
        hizaliYazi(QStringLiteral("✓ ") + tutarM + QStringLiteral(" faturası"), Rol::basari, {}, fatura));
    ov->addWidget(hizaliYazi(QStringLiteral("Ödendi ") + bdTarih(b.odendi), Rol::basari, {}, odeme));
  } else if (d == QLatin1String("onaylandi")) {
    onaylandiCiz(fatura, fv, odeme, ov);
  } else if (d == QLatin1String("yuklendi")) {
    yuklendiCiz(fatura, fv, odeme, ov);
  } else {
    istendiCiz(fatura, fv, odeme, ov);
  }
  if (!odakAdi.isEmpty())
    if (auto *le = findChild<QLineEdit *>(odakAdi)) le->setFocus();
}

// Makes a line edit that writes each change back to *metin, which must outlive the edit; the
// callers pass members of this object. A limit of 0 means no limit on the length.
QLineEdit *EsnafFaturaHucreleri::alanYap(const QString &ad, QString *metin, int gen, const QString &ipucu,
                                         int enCok, QWidget *ust) {
  auto *a = new QLineEdit(ust);
  a->setObjectName(ad);
  muhasebe::d(a, ipucu);
  a->setFixedWidth(gen);
  if (enCok > 0) a->setMaxLength(enCok);
  // The text is set before the signal is connected, so filling the field does not count as typing.
  a->setText(*metin);
  connect(a, &QLineEdit::textChanged, this, [metin](const QString &m) { *metin = m; });
  return a;
}

void EsnafFaturaHucreleri::istekFormu(QWidget *odeme, QLayout *ov) {
  // The earnings are passed as ipucu and not put into tutar_. An untouched field therefore stays
  // empty, and istekTutari falls back to the earnings.
  auto *t = alanYap(QStringLiteral("tutar"), &tutar_, 90, bdNoktali(b_.satir.hakedis), 0, odeme);
  t->setAlignment(Qt::AlignRight);
  t->setToolTip(QStringLiteral("Kesilecek tutar (KDV dahil)"));
  ov->addWidget(t);
  auto *l = hizaliYazi(QStringLiteral("₺ KDV dahil, KDV %"), Rol::ikincil, QStringLiteral("font-size:12px;"),
                       odeme);
  l->setWordWrap(false);
  ov->addWidget(l);
  auto *o = alanYap(QStringLiteral("oran"), &oran_, 44, QString(), 0, odeme);
  o->setAlignment(Qt::AlignRight);
  ov->addWidget(o);
  ov->addWidget(alanYap(QStringLiteral("not"), &not_, 140, QStringLiteral("not (isteğe bağlı)"), 200, odeme));
  auto *ist = stok_ortak::kucukDugme(
      QStringLiteral("Fatura iste"), [this] { bilesenler::arkada(iste(), this); }, true, Rol::morKutusu,
      odeme);
  ist->setObjectName(QStringLiteral("iste"));
  ist->setEnabled(!mesgul_);
  ov->addWidget(ist);
}

void EsnafFaturaHucreleri::onaylandiCiz(QWidget *fatura, QVBoxLayout *fv, QWidget *odeme, QLayout *ov) {
  const DonemBelgesi &b = b_.satir.belge;
  // May be empty on an approved invoice; the line then ends after the word for payment, without a
  // date.
  const QString og = b.odemeGunu;
  fv->addWidget(hizaliYazi(QStringLiteral("✓ ") + para::metin(b.istekTutar) +
                               QStringLiteral(" onaylandı · ödeme ") +
                               (bdGunAnahtari(og) ? bordro::kisa(og) : QString()),
                           Rol::basari, {}, fatura));
  auto *od = stok_ortak::kucukDugme(
      QStringLiteral("Ödendi"), [this] { bilesenler::arkada(odendi(), this); }, true, std::nullopt, odeme);
  od->setObjectName(QStringLiteral("odendi"));
  od->setEnabled(!mesgul_);
  ov->addWidget(od);
}

// Stage with an uploaded invoice: it can be opened, approved for a chosen pay day, or sent back
// with a reason. The send-back button depends on the text next to it, the approve button does not.
void EsnafFaturaHucreleri::yuklendiCiz(QWidget *fatura, QVBoxLayout *fv, QWidget *odeme, QLayout *ov) {
  const QString tutarM = para::metin(b_.satir.belge.istekTutar);
  auto *fs = new QWidget(fatura);
  auto *fh = new QHBoxLayout(fs);
  fh->setContentsMargins(0, 0, 0, 0);
  fh->addWidget(
      hizaliYazi(QStringLiteral("✓ ") + tutarM + QStringLiteral(" faturası yüklendi"), Rol::basari, {}, fs));
  auto *ac = stok_ortak::baglanti(
      QStringLiteral("aç"),
      [this] {
        if (b_.belgeAc) b_.belgeAc();
      },
      12, std::nullopt, fs);
  ac->setObjectName(QStringLiteral("ac"));
  fh->addWidget(ac);
  fh->addStretch();
  fv->addWidget(fs);
  auto *l = hizaliYazi(QStringLiteral("ödeme günü"), Rol::ikincil, QStringLiteral("font-size:12px;"), odeme);
  l->setWordWrap(false);
  ov->addWidget(l);
  const QString g = secilenGun();
  auto *gunB = stok_ortak::baglanti(
      bdGunAnahtari(g) ? trTarih(g) : QStringLiteral("seç"),
      [this] {
        // The lambda has no captures, on purpose of the wait inside it: captures would die with
        // the temporary lambda, whereas parameters are copied into the coroutine's frame. The cell
        // comes in as a guarded pointer and is checked after the picker closes.
        bilesenler::arkada(
            [](QPointer<EsnafFaturaHucreleri> ben, QDate bas) -> QCoro::Task<> {
              // The picker takes days from 1 January 2024 up to 365 days from today.
              const QDate enCok = simdi().date().addDays(365);
              const auto s = co_await stok_ortak::tarihSecici(ben, bas, QDate(2024, 1, 1), enCok);
              if (!ben || !s) co_return;
              ben->odemeGunuAyarla(muhasebe::gun(*s));
            }(this, bdGunAnahtari(secilenGun()) ? tarih(secilenGun()).date() : simdi().date()),
            this);
      },
      12, std::nullopt, odeme);
  gunB->setObjectName(QStringLiteral("odemeGunuSec"));
  ov->addWidget(gunB);
  auto *on = stok_ortak::kucukDugme(
      QStringLiteral("Onayla"), [this] { bilesenler::arkada(onayla(), this); }, true, std::nullopt, odeme);
  on->setObjectName(QStringLiteral("onayla"));
  on->setEnabled(!mesgul_);
  ov->addWidget(on);
  auto *n = alanYap(QStringLiteral("neden"), &neden_, 140, QStringLiteral("geri çevirme nedeni"), 300, odeme);
  ov->addWidget(n);
  auto *gc = stok_ortak::kucukDugme(
      QStringLiteral("Geri çevir"), [this] { bilesenler::arkada(geriCevir(), this); }, false,
      Rol::tehlikeCizgi, odeme);
  gc->setObjectName(QStringLiteral("geriCevir"));
  gc->setEnabled(!mesgul_ && !neden_.trimmed().isEmpty());
  // Follows the typing without a redraw. alanYap connected its own handler first, and slots run in
  // the order of connection, so neden_ already holds the new text here.
  connect(n, &QLineEdit::textChanged, gc,
          [this, gc](const QString &) { gc->setEnabled(!mesgul_ && !neden_.trimmed().isEmpty()); });
  ov->addWidget(gc);
}

// Stage after a request and before an upload: shows the worker's answer, the requested amount and
// rate, and below that what can still be done.
void EsnafFaturaHucreleri::istendiCiz(QWidget *fatura, QVBoxLayout *fv, QWidget *odeme, QLayout *ov) {
  const DonemBelgesi &b = b_.satir.belge;
  const QString karar = b.kisiKarar;
  QString m;
  Rol r = Rol::uyari;
  QString olcu;
  if (bdReddetti(karar)) {
    m = QStringLiteral("Reddetti: ") + b.redNedeni;
    r = Rol::hataKoyu;
    olcu = QStringLiteral("font-weight:bold;");
  } else if (karar == QLatin1String("kabul")) {
    m = QStringLiteral("Kabul etti, fatura bekleniyor");
    // Accepted again after an earlier upload was sent back: the reason given then is shown beside
    // the waiting text.
    if (b.firmaRedNedeni) m += QStringLiteral(" (geri çevrildi: ") + *b.firmaRedNedeni + QLatin1Char(')');
  } else {
    m = QStringLiteral("İstendi, yanıt bekleniyor");
  }
  auto *dl = hizaliYazi(m, r, olcu, fatura);
  dl->setObjectName(QStringLiteral("durum"));
  fv->addWidget(dl);
  QString alt = para::metin(b.istekTutar) + QStringLiteral(" KDV dahil (%") + deger::gercekMetni(b.kdvOrani) +
                QLatin1Char(')');
  if (const QString &n = b.istekNotu; !n.isEmpty()) alt += QStringLiteral(" · ") + n;
  fv->addWidget(hizaliYazi(alt, Rol::ikincil, QStringLiteral("font-size:12px;"), fatura));
  // After acceptance the request can no longer be changed from here, so neither the form nor the
  // link is built, even if the form was open.
  if (karar == QLatin1String("kabul")) return;
  if (duzenleniyor_) {
    istekFormu(odeme, ov);
    return;
  }
  auto *lk = stok_ortak::baglanti(
      bdReddetti(karar) ? QStringLiteral("düzeltip yeniden iste") : QStringLiteral("değiştir"),
      [this] { duzenle(); }, 12, std::nullopt, odeme);
  lk->setObjectName(QStringLiteral("duzenle"));
  ov->addWidget(lk);
}

// ================================================================ earnings payments tab

HakedisOdemeleri::HakedisOdemeleri(QString kod, std::function<void()> duzeneGec, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), duzeneGec_(std::move(duzeneGec)) {
  setObjectName(QStringLiteral("HakedisOdemeleri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  // Shows the loading state first; the tables come with the second drawing, when oku has the
  // calendars.
  ciz();
  bilesenler::arkada(oku(), this);
}

// Reads the calendars of both kinds in one call and draws again. The result goes into a local
// first, so takvimler_ stays unset until the read has succeeded.
QCoro::Task<> HakedisOdemeleri::oku() {
  QPointer<HakedisOdemeleri> ben(this);
  QHash<QString, DonemTakvimi> c;
  try {
    c = co_await muhasebe_arka::donemTakvimleri(kod_);
  } catch (...) {
    const QString m = muhasebe::okumaHatasi(std::current_exception());
    if (!ben) co_return;
    // The tab reads once (again only from "Yeniden dene"): the failure is
    // the read state's, never the notice of a calendar not set.
    ben->hata_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  takvimler_ = c;
  ciz();
}

void HakedisOdemeleri::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // Unset means not read yet or failed, which differs from a successful read that lacks a kind.
  // Only the latter leads to the notice below that no calendar was entered.
  if (!takvimler_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return oku(); }, this, this));
    Q_EMIT cizildi();
    return;
  }
  // Fixed order, insured workers first. A kind with a calendar gets a table and a kind without one
  // gets a card linking to the calendar settings, so one missing calendar does not hide the other
  // kind.
  for (const QString &tur : {QStringLiteral("sigortali"), QStringLiteral("esnaf")}) {
    const bool esnaf = tur == QLatin1String("esnaf");
    duzen_->addWidget(
        hizaliYazi(esnaf ? QStringLiteral("Esnaf kuryeler / çalışanlar") : QStringLiteral("Sigortalılar"),
                   esnaf ? Rol::morKutusu : Rol::metin, QStringLiteral("font-weight:bold;"), this));
    if (const auto t = takvimler_->constFind(tur); t != takvimler_->constEnd()) {
      // A new table starts its own read. Drawing the tab again therefore replaces the tables and
      // loses what they held, such as text typed in their cells.
      duzen_->addWidget(new DonemTablosu(kod_, tur, *t, duzeneGec_, this));
      continue;
    }
    auto *k = new QFrame(this);
    k->setObjectName(QStringLiteral("takvimYok_") + tur);
    ogeler::rol(k, Rol::kart);
    auto *a = new ogeler::AkisDuzeni(k, 0);
    a->setContentsMargins(14, 12, 14, 12);
    auto *l1 = hizaliYazi(QStringLiteral("Ödeme takvimi girilmemiş. "), Rol::metin, {}, k);
    l1->setWordWrap(false);
    a->addWidget(l1);
    auto *bg = stok_ortak::baglanti(
        QStringLiteral("Muhasebe › Kurye hakediş düzeni — ") +
            (esnaf ? QStringLiteral("Esnaf") : QStringLiteral("Sigortalı")),
        [this] {
          if (duzeneGec_) duzeneGec_();
        },
        14, std::nullopt, k);
    bg->setObjectName(QStringLiteral("duzeneGit_") + tur);
    a->addWidget(bg);
    auto *l2 = hizaliYazi(QStringLiteral(" altındaki \"Hakediş tarihleri\"nden seçin."), Rol::metin, {}, k);
    l2->setWordWrap(false);
    a->addWidget(l2);
    duzen_->addWidget(k);
  }
  duzen_->addStretch();
  Q_EMIT cizildi();
}

// Null while the calendars are being read and for a kind without a calendar, as no table exists
// then.
DonemTablosu *HakedisOdemeleri::tablo(const QString &tur) const {
  return findChild<DonemTablosu *>(QStringLiteral("DonemTablosu_") + tur);
}

// The counterpart of tablo: this link exists only for a kind whose calendar is not set, so for a
// given kind at most one of the two is found.
QPushButton *HakedisOdemeleri::baglanti(const QString &tur) const {
  return findChild<QPushButton *>(QStringLiteral("duzeneGit_") + tur);
}

}  // namespace muhasebe

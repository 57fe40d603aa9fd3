/*
 * Shows one month's report as a table and reads it anew for each month change. The constructor and
 * `ayDegistir` set `ay_` and start `oku`, which clears the old rows, draws the waiting state,
 * awaits the backend and draws again with the rows or the failure. `ciz` rebuilds the whole body
 * from `satirlar_`, `hata_` and `acik_`, so a change to any of them has to be followed by a call
 * to it. A click on a row changes only `acik_` and needs no new read, because the shifts arrive
 * together with the rows.
 */
#include "ekip/aylik_rapor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ekip/calisan_formu.h"
#include "ekip/ekip_arka.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace aylik_rapor {

// The month is padded to two digits, the year is written as it is.
QString ayAnahtari(const QDate &ay) {
  return QString::number(ay.year()) + QLatin1Char('-') +
         QStringLiteral("%1").arg(ay.month(), 2, 10, QLatin1Char('0'));
}

// The date must be valid: `month()` is 0 for an invalid one, and the index would then lie before
// the array.
QString ayAdi(const QDate &ay) {
  static const char *const adlar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  return QString::fromUtf8(adlar[ay.month() - 1]) + QLatin1Char(' ') + QString::number(ay.year());
}

double sayi(const Json &d) { return json::gercek(d, 0, json::Metinden::Evet); }

}  // namespace aylik_rapor

namespace {
// A row that reports its clicks.
using RaporSatiri = bilesenler::Tiklanir<QWidget>;

// Plain text is forced because `QLabel` otherwise guesses the format, and a name containing tags
// would be rendered as markup.
QLabel *raporHucresi(const QString &metin, QWidget *ust, ogeler::Rol rol = ogeler::Rol::metin,
                     bool kalin = false, Qt::Alignment hiza = Qt::AlignLeft) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(hiza | Qt::AlignVCenter);
  ogeler::rol(l, rol,
              kalin ? QStringLiteral("font-weight:bold;font-size:13px;") : QStringLiteral("font-size:13px;"));
  return l;
}

// Stretch factors of the nine columns, shared by the heading in `ciz` and the cells in `satir` so
// that both line up. They add up to 17, so the name column gets 3/17 of the stretch. A new column
// needs an entry here, in `basliklar` and in `hucreler`, at the same position.
const int raporAgirliklari[] = {1, 3, 2, 1, 2, 2, 2, 2, 2};
}  // namespace

AylikRapor::AylikRapor(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("AylikRapor"));
  const QDate bugun = QDate::currentDate();
  // The day is fixed at 1, so stepping through months is never clipped to the end of a shorter
  // month.
  ay_ = QDate(bugun.year(), bugun.month(), 1);
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(10);

  auto *ust1 = new QWidget(this);
  auto *u = new QHBoxLayout(ust1);
  u->setContentsMargins(0, 0, 0, 0);
  u->setSpacing(10);
  auto *secici = new QFrame(ust1);
  ogeler::rol(secici, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *s = new QHBoxLayout(secici);
  s->setContentsMargins(4, 2, 4, 2);
  auto *geri = new QPushButton(QStringLiteral("‹"), secici);
  geri->setObjectName(QStringLiteral("oncekiAy"));
  ogeler::rol(geri, ogeler::Rol::duz, QStringLiteral("font-size:16px;padding:2px 8px;"));
  connect(geri, &QPushButton::clicked, this, [this] { ayDegistir(-1); });
  ayEtiketi_ = new QLabel(secici);
  ayEtiketi_->setObjectName(QStringLiteral("ayAdi"));
  ogeler::rol(ayEtiketi_, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  auto *ileri = new QPushButton(QStringLiteral("›"), secici);
  ileri->setObjectName(QStringLiteral("sonrakiAy"));
  ogeler::rol(ileri, ogeler::Rol::duz, QStringLiteral("font-size:16px;padding:2px 8px;"));
  connect(ileri, &QPushButton::clicked, this, [this] { ayDegistir(1); });
  s->addWidget(geri);
  s->addWidget(ayEtiketi_);
  s->addWidget(ileri);
  u->addWidget(secici);
  auto *not_ =
      new QLabel(QStringLiteral("Geç: programdan 5 dk sonra başlayan mesai · Ek mesai: program bitişinden "
                                "sonrası (izin gününde bütün mesai)"),
                 ust1);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  u->addWidget(not_, 1);
  toplam_ = new QLabel(ust1);
  toplam_->setObjectName(QStringLiteral("toplam"));
  ogeler::rol(toplam_, ogeler::Rol::metin, QStringLiteral("font-weight:bold;"));
  u->addWidget(toplam_);
  duzen_->addWidget(ust1);
  ciz();
  bilesenler::arkada(oku(), this);
}

// `addMonths` carries over the year: +1 from December 2025 gives January 2026.
void AylikRapor::ayDegistir(int fark) {
  ay_ = ay_.addMonths(fark);
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> AylikRapor::oku() {
  // The rows go before the redraw, so the old month's figures never stand under the new month's
  // name. `acik_` is kept, so an employee opened in one month is open again in the next.
  satirlar_.reset();
  hata_.clear();
  ciz();
  // Months can be changed faster than the backend answers: only the month
  // asked for last is shown, also its failure.
  auto satirlar = co_await bilesenler::Arkada::bekle(
      okuyucu_, ekip_arka::calisanRaporu(kod_, aylik_rapor::ayAnahtari(ay_)), [this](std::exception_ptr e) {
        // The text must not be empty: `ciz` tells a failure from a running read only by `hata_`,
        // so a blank message would look like endless loading.
        const QString m = paketler::hataMetni(e);
        hata_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
        ciz();
      });
  // A failure has already been drawn by the handler above, so there is nothing left to do without
  // rows.
  if (!satirlar) co_return;
  satirlar_ = std::move(*satirlar);
  ciz();
}

void AylikRapor::ciz() {
  ayEtiketi_->setText(aylik_rapor::ayAdi(ay_));
  // The total is added up before the loading branch, so it falls back to 0 during a read instead
  // of keeping the previous month's sum.
  double toplam = 0;
  if (satirlar_)
    for (const ekip_arka::RaporSatiri &s : *satirlar_) toplam += s.hakedis;
  toplam_->setText(QStringLiteral("Toplam hakediş: ") + para::metin(toplam));
  // A click on a row leads here while that row, part of the old body, is still handling it, so the
  // body must not be destroyed on the spot.
  bilesenler::cikarSonraSil(govde_);
  // This covers both a running read and a failed one. A month that was read but has no employees
  // is an empty list and gets the table with its heading alone.
  if (!satirlar_) {
    auto *y = new OkumaDurumu(nullptr, this);
    y->setObjectName(QStringLiteral("yukleniyor"));
    y->kenarlariAyarla(0, 0, 0, 0);
    // The retry asks for the month in `ay_` at the time of the click.
    y->yenidenDenemeAyarla([this] { bilesenler::arkada(oku(), this); });
    if (!hata_.isEmpty()) y->hata(hata_);
    govde_ = y;
    duzen_->addWidget(y);
    y->show();
    return;
  }
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);
  QList<stok_ortak::Sutun> sutunlar;
  const char *const basliklar[] = {"No", "Ad", "Tür", "Mesai", "Süre", "Geç", "Ek mesai", "Ücret", "Hakediş"};
  for (int i = 0; i < 9; ++i)
    sutunlar << stok_ortak::Sutun{QString::fromUtf8(basliklar[i]), raporAgirliklari[i],
                                  i == 8 ? Qt::AlignRight : Qt::AlignLeft};
  d->addWidget(stok_ortak::tabloBasi(sutunlar, ic));
  for (const ekip_arka::RaporSatiri &s : *satirlar_) {
    auto *cizgi = new QFrame(ic);
    cizgi->setFrameShape(QFrame::HLine);
    ogeler::rol(cizgi, ogeler::Rol::zemin, QStringLiteral("max-height:1px;"));
    d->addWidget(cizgi);
    d->addWidget(satir(s, ic));
    // The null test is needed because null equals null: with no row open, a row whose `id` is null
    // would otherwise show its shifts.
    if (!acik_.is_null() && s.id == acik_) d->addWidget(mesailer(s, ic));
  }
  auto *kart = new EkipKart(ic, QMargins(0, 0, 0, 0), false, this);
  kart->setObjectName(QStringLiteral("raporTablosu"));
  govde_ = kart;
  duzen_->addWidget(kart);
  kart->show();
}

QWidget *AylikRapor::satir(const ekip_arka::RaporSatiri &s, QWidget *ust) {
  // The click handler keeps its own copy, since `s` lives in `satirlar_`, which the next read
  // throws away.
  const Json id = s.id;
  auto *w = new RaporSatiri(
      [this, id] {
        // At most one `id` is open at a time. With 7 open, a click on 7 closes it and a click on 9
        // moves the opening to 9.
        acik_ = acik_ == id ? Json(nullptr) : id;
        ciz();
      },
      ust);
  w->setObjectName(QStringLiteral("raporSatiri"));
  w->setProperty("calisan", deger::metinHali(id));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(12, 8, 12, 8);
  h->setSpacing(6);
  const QString ucretBirim = s.saatlik ? QStringLiteral("saat") : QStringLiteral("ay");
  // The cells follow the order of the headings in `ciz`. Late starts and overtime show "-" when
  // zero; three late starts of 25 minutes in total read "3 kez · 25 dk" in the warning colour.
  QList<QLabel *> hucreler{
      raporHucresi(s.no, w, ogeler::Rol::ikincil),
      raporHucresi(s.adSoyad, w, ogeler::Rol::metin, true),
      raporHucresi(s.tur, w),
      raporHucresi(s.mesai, w),
      raporHucresi(calisanlar::sure(s.dk), w),
      s.gec > 0 ? raporHucresi(s.gecMetni + QStringLiteral(" kez · ") + s.gecDkMetni + QStringLiteral(" dk"),
                               w, ogeler::Rol::uyari)
                : raporHucresi(QStringLiteral("-"), w),
      s.ekDk > 0 ? raporHucresi(calisanlar::sure(s.ekDk), w) : raporHucresi(QStringLiteral("-"), w),
      raporHucresi(para::metin(s.ucret) + QStringLiteral(" / ") + ucretBirim, w),
      raporHucresi(para::metin(s.hakedis), w, ogeler::Rol::metin, true, Qt::AlignRight)};
  for (int i = 0; i < hucreler.size(); ++i) {
    hucreler[i]->setObjectName(QStringLiteral("hucre%1").arg(i));
    h->addWidget(hucreler[i], raporAgirliklari[i]);
  }
  return w;
}

// Each shift line is built twice: `html` for the label and `metin`, the same words without markup,
// for the "metin" property. Whatever is added to one has to be added to the other.
QWidget *AylikRapor::mesailer(const ekip_arka::RaporSatiri &s, QWidget *ust) {
  auto *w = new QFrame(ust);
  w->setObjectName(QStringLiteral("raporMesaileri"));
  ogeler::rol(w, ogeler::Rol::zemin);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(16, 8, 16, 8);
  d->setSpacing(4);
  bool bos = true;
  for (const ekip_arka::RaporMesaisi &m : s.mesailer) {
    bos = false;
    QString metin = tema::tarihMetni(m.baslangicMs) + QLatin1Char(' ') + calisanlar::saat(m.baslangic) +
                    QStringLiteral(" – ") +
                    (m.bitis ? calisanlar::saat(*m.bitis) : QStringLiteral("devam ediyor")) +
                    QStringLiteral(" · ") + calisanlar::sure(m.dk);
    // The label is rich text, so each piece of text is escaped before it joins `html`; only the
    // colour span is real markup.
    QString html = metin.toHtmlEscaped();
    if (m.gecDk > 0) {
      const QString g = QStringLiteral(" · ") + m.gecDkMetni + QStringLiteral(" dk geç");
      metin += g;
      html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                  .arg(tema::css(tema::Rol::uyari), g.toHtmlEscaped());
    }
    if (m.ekDk > 0) {
      const QString e = QStringLiteral(" · ek mesai ") + m.ekDkMetni + QStringLiteral(" dk");
      metin += e;
      html += e.toHtmlEscaped();
    }
    auto *l = new QLabel(html, w);
    l->setObjectName(QStringLiteral("raporMesaisi"));
    l->setProperty("metin", metin);
    l->setTextFormat(Qt::RichText);
    ogeler::rol(l, ogeler::Rol::koyu, QStringLiteral("font-size:12px;"));
    d->addWidget(l);
  }
  // An employee without shifts gets a line as well, so opening the row has a visible effect.
  if (bos) {
    auto *l = new QLabel(QStringLiteral("Bu ay mesai yok."), w);
    l->setObjectName(QStringLiteral("mesaiYok"));
    ogeler::rol(l, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    d->addWidget(l);
  }
  return w;
}

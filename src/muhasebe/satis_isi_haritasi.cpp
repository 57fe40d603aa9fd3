/*
 * Turns the hourly sales cells into a coloured grid of weekdays and hours. The free functions do
 * the arithmetic (columns, cell value, opacity, hint), hucre() combines them for one cell, and
 * ciz() rebuilds the whole widget from the stored answer. Reads run in the background: oku()
 * replaces veri_ and redraws, while the branch count and the headquarters state arrive separately
 * and trigger redraws of their own. Since ciz() can run at any of these moments, it relies only on
 * the members and draws nothing until veri_ is set.
 */
#include "muhasebe/satis_isi_haritasi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/stok_muhasebe_ek.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "veri/merkez.h"
#include "zemvar/mesai.h"
#include "zemvar/para.h"

namespace satis_isi {

QString gunAdi(int gun) { return mesai::kisaGunAdi(gun); }

// Cells with a missing hour, or one outside 0 to 23, don't affect the range. Cells at 6 and 21
// give the columns 6 to 23, cells at 10 and 21 give 8 to 23, and with no usable cell the range is
// 8 to 23 as well.
QList<int> saatler(const QList<muhasebe_arka::IsiHucresi> &hucreler) {
  int ilk = 24, son = -1;
  for (const muhasebe_arka::IsiHucresi &h : hucreler) {
    const int s = h.saat.value_or(-1);
    if (s < 0 || s > 23) continue;
    ilk = std::min(ilk, s);
    son = std::max(son, s);
  }
  QList<int> l;
  const int bas = son < 0 ? 8 : std::min(8, ilk), bit = son < 0 ? 23 : std::max(23, son);
  for (int s = bas; s <= bit; ++s) l << s;
  return l;
}

double deger(const QList<muhasebe_arka::IsiHucresi> &hucreler, int gun, int saat, const QString &olcu) {
  for (const muhasebe_arka::IsiHucresi &h : hucreler)
    if (h.gun == gun && h.saatDegeri == saat) return h.deger(olcu);
  return 0;
}

// The base of 12 keeps a small nonzero value visible beside a very busy cell. With v = 5 and enCok
// = 20 the ratio is 0.25 and the result (12 + 22) / 100 = 0.34; the busiest cell gets 1.
double opaklik(double v, double enCok) {
  if (v == 0) return 0;
  const double oran = enCok > 0 ? v / enCok : 0;
  return (12 + 88 * oran) / 100;
}

// Only "tutar" is written as money; any other measure is worded as a number of sales.
QString ipucu(int gun, int saat, double v, const QString &olcu) {
  QString m = gunAdi(gun) + QLatin1Char(' ') + stok_ortak::iki2(saat) + QStringLiteral(":00 · ");
  if (olcu == QLatin1String("tutar")) return m + para::metin(v);
  return m + stok_ortak::trSayi(v) + QStringLiteral(" satış");
}

}  // namespace satis_isi

namespace {

// One cell, painted in the brand colour at its opacity.
class IsiHucresi : public QLabel {
 public:
  IsiHucresi(double opak, QWidget *ust) : QLabel(ust), opak_(opak) {
    setFixedSize(30, 24);
    setAlignment(Qt::AlignCenter);
  }

 protected:
  // The colour goes down first and QLabel then draws the text over it. The painter has to end
  // before the base call, because that opens its own painter on the same widget and only one may
  // be active at a time.
  void paintEvent(QPaintEvent *olay) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = opak_ > 0 ? tema::renk(tema::Rol::marka) : tema::renk(tema::Rol::golge, 0x0D);
    if (opak_ > 0) c.setAlphaF(float(opak_));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 3, 3);
    p.end();
    QLabel::paintEvent(olay);
  }

 private:
  double opak_;
};

}  // namespace

SatisIsiHaritasi::SatisIsiHaritasi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("SatisIsiHaritasi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  // The guarded pointer is passed as a parameter, not captured: parameters are copied into the
  // coroutine's frame, whereas captures would go with the temporary lambda at the first
  // suspension. It is checked after the wait because the widget may be gone by then.
  bilesenler::arkada(
      [](QPointer<SatisIsiHaritasi> ben) -> QCoro::Task<> {
        const int n = co_await stok_muhasebe_ek::subeSayisi();
        if (!ben) co_return;
        ben->subeSayisi_ = n;
        ben->ciz();
      }(this),
      this);
  // The answer itself is dropped; the redraw is needed because ciz() asks merkezAcik() whether to
  // offer the branch choice.
  bilesenler::arkada(
      [](QPointer<SatisIsiHaritasi> ben) -> QCoro::Task<> {
        (void)co_await merkez::merkezOku(true);
        if (ben) ben->ciz();
      }(this),
      this);
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> SatisIsiHaritasi::oku() {
  // The choice of all branches counts only under the conditions in which ciz() offers it, so a
  // leftover butun_ has no effect in headquarters mode.
  const bool butun = butun_ && subeSayisi_ >= 2 && !merkez::merkezAcik();
  // A failed read leaves the map as it was, without a message.
  auto c = co_await bilesenler::Arkada::bekle(okuyucu_, muhasebe_arka::satisIsiHaritasi(kod_, butun),
                                              [](std::exception_ptr) {});
  if (!c || !*c) co_return;
  veri_ = std::move(*c);
  ciz();
}

void SatisIsiHaritasi::olcuSec(const QString &olcu) {
  olcu_ = olcu;
  ciz();
}

// Redraws at once so the switch shows the new choice; the old figures stay until the read brings
// new ones.
void SatisIsiHaritasi::subeSec(bool butun) {
  butun_ = butun;
  ciz();
  bilesenler::arkada(oku(), this);
}

// The busiest value is taken over all cells for the current measure, so switching measure rescales
// the shading. With a maximum of 20, a cell of 12 has ratio 0.6 and gets light text, while one of
// 10 has 0.5 and keeps dark text.
std::optional<SatisIsiHaritasi::Hucre> SatisIsiHaritasi::hucre(int gun, int saat) const {
  if (!veri_ || !sutunlar_.contains(saat) || gun < 1 || gun > 7) return std::nullopt;
  const QList<muhasebe_arka::IsiHucresi> &h = veri_->hucreler;
  double enCok = 0;
  for (const muhasebe_arka::IsiHucresi &x : h) enCok = std::max(enCok, x.deger(olcu_));
  const double v = satis_isi::deger(h, gun, saat, olcu_);
  Hucre r;
  r.opaklik = satis_isi::opaklik(v, enCok);
  const double oran = enCok > 0 ? v / enCok : 0;
  r.acikYazi = oran > 0.55;
  // Turnover is left out of the cell and appears only in the hint.
  if (olcu_ == QLatin1String("adet") && v != 0) r.metin = stok_ortak::trSayi(v);
  r.ipucu = satis_isi::ipucu(gun, saat, v, olcu_);
  return r;
}

void SatisIsiHaritasi::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  if (!veri_) {
    sutunlar_.clear();
    return;
  }
  // Must be set before the cells are drawn, since hucre() rejects hours that are not in it.
  sutunlar_ = satis_isi::saatler(veri_->hucreler);
  // Has no parent until the card takes it on the last line, so an early return in between would
  // leak it.
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  auto *ust = new QWidget(ic);
  auto *h = new QHBoxLayout(ust);
  h->setContentsMargins(0, 0, 0, 0);
  auto *baslik = new QLabel(ust);
  baslik->setTextFormat(Qt::RichText);
  baslik->setText(QStringLiteral("<b>Satış ısı haritası</b>") +
                  QStringLiteral("<span style=\"font-weight:normal\"> · son 4 hafta, gün × saat</span>"));
  ogeler::rol(baslik, ogeler::Rol::metin);
  h->addWidget(baslik);
  h->addStretch();
  auto *olcu = new QFrame(ust);
  ogeler::rol(olcu, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *oh = new QHBoxLayout(olcu);
  oh->setContentsMargins(2, 2, 2, 2);
  oh->setSpacing(0);
  for (const auto &[anahtar, etiket] : {std::pair{"adet", "Adet"}, std::pair{"tutar", "Ciro"}}) {
    auto *b = new QPushButton(QString::fromLatin1(etiket), olcu);
    b->setObjectName(QStringLiteral("olcu_") + QString::fromLatin1(anahtar));
    const bool secili = olcu_ == QLatin1String(anahtar);
    ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::duz,
                QStringLiteral("font-size:12px;padding:4px 10px;"));
    connect(b, &QPushButton::clicked, this, [this, a = QString::fromLatin1(anahtar)] { olcuSec(a); });
    oh->addWidget(b);
  }
  h->addWidget(olcu);
  if (subeSayisi_ > 1 && !merkez::merkezAcik())
    h->addWidget(stok_muhasebe_ek::subeSecimi(
        butun_, [this](bool b) { subeSec(b); }, ust));
  y->addWidget(ust);

  auto *kaydirma = new QScrollArea(ic);
  kaydirma->setFrameShape(QFrame::NoFrame);
  kaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *izgara = new QWidget(kaydirma);
  auto *g = new QGridLayout(izgara);
  g->setContentsMargins(0, 0, 0, 0);
  g->setSpacing(2);
  // Row 0 holds the hours and column 0 the weekday names, so the cells start at 1 in both
  // directions.
  for (int i = 0; i < sutunlar_.size(); ++i) {
    auto *l = new QLabel(stok_ortak::iki2(sutunlar_[i]), izgara);
    l->setAlignment(Qt::AlignCenter);
    ogeler::rol(l, ogeler::Rol::ikincil, QStringLiteral("font-size:10px;"));
    g->addWidget(l, 0, i + 1);
  }
  for (int gun = 1; gun <= 7; ++gun) {
    auto *l = new QLabel(satis_isi::gunAdi(gun), izgara);
    ogeler::rol(l, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
    g->addWidget(l, gun, 0);
    for (int i = 0; i < sutunlar_.size(); ++i) {
      // Holds a value here: veri_ is set, the day is within 1 to 7 and the hour comes from
      // sutunlar_.
      const auto hc = hucre(gun, sutunlar_[i]);
      auto *c = new IsiHucresi(hc->opaklik, izgara);
      c->setText(hc->metin);
      c->setToolTip(hc->ipucu);
      ogeler::rol(c, hc->acikYazi ? ogeler::Rol::markaUstu : ogeler::Rol::koyu,
                  QStringLiteral("font-size:10px;"));
      g->addWidget(c, gun, i + 1);
    }
  }
  kaydirma->setWidget(izgara);
  // With the vertical bar switched off, the height has to cover all rows, or the lower ones would
  // be cut off with no bar to reach them.
  kaydirma->setFixedHeight(izgara->sizeHint().height() + 18);
  y->addWidget(kaydirma);
  const QString bas = muhasebe::trTarih(veri_->baslangic);
  auto *not_ = new QLabel(
      bas + QStringLiteral(
                "'den bugüne; paket (alınma saati), masa hesabı (kapanış) ve kasa satışı. Koyu = yoğun."),
      ic);
  not_->setWordWrap(true);
  not_->setTextFormat(Qt::PlainText);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  y->addWidget(not_);
  duzen_->addWidget(new stok_ortak::SKart(ic, QMargins(16, 14, 16, 14), this));
}

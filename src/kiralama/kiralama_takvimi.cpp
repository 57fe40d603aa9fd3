/*
 * Paints a grid of cars against the days of a fixed window and reports clicks on it. ayarla works
 * out rows and cells once; painting, hovering, clicking and tooltips then just read that result,
 * so data changes show after another ayarla call. Mouse handling goes through hucreAt, which uses
 * the same column and row sizes as paintEvent, and the two must change together. The free
 * functions hold the date and overlap rules, which need no widget.
 */
#include "kiralama/kiralama_takvimi.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimeZone>
#include <QToolTip>

#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "zemvar/mesai.h"
#include "zemvar/para.h"

namespace stok_kiralama {

QList<QDate> pencere(const QDate &bas) {
  QList<QDate> l;
  for (int n = 0; n < pencereGunu; ++n) l << bas.addDays(n);
  return l;
}

// Built from the date itself and not by adding gunMs to an earlier midnight, because a local day
// on which the clock changes is not 24 hours long.
qint64 gunBasi(const QDate &gun) { return QDateTime(gun, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch(); }

QString aralikMetni(const QDate &bas) {
  const QString ilk = stok_ortak::trTarih(stok_ortak::gunMetni(bas));
  // The last day is inside the window, hence the minus one: 14 days from 05.03.2026 end on
  // 18.03.2026.
  const QString son = stok_ortak::trTarih(stok_ortak::gunMetni(bas.addDays(pencereGunu - 1)));
  return ilk + QStringLiteral(" – ") + son;
}

QString kisaGunAdi(const QDate &gun) { return mesai::kisaGunAdi(gun.dayOfWeek()); }

namespace {

// Walks the list in its own order and returns the first match, so when one rental ends at 09:00
// and another starts at 14:00 on the same day, the one listed earlier gets the cell. Entries
// without gecerli are passed over.
int takvimHucresi(const QList<kiralama_arka::TakvimKiralamasi> &araliklar, qint64 gunBas) {
  const double bitis = double(gunBas + gunMs);
  for (qsizetype i = 0; i < araliklar.size(); ++i) {
    const kiralama_arka::TakvimKiralamasi &a = araliklar[i];
    // Both comparisons are strict: a rental ending exactly at 00:00 does not occupy the day that
    // begins then, and one starting at the next midnight does not occupy this one.
    if (a.gecerli && a.bas < bitis && a.bit > double(gunBas)) return int(i);
  }
  return -1;
}

}  // namespace

int hucreKiralamasi(const QList<kiralama_arka::TakvimKiralamasi> &kiralamalar, qint64 gunBas) {
  return takvimHucresi(kiralamalar, gunBas);
}

QString Hucre::ipucu() const {
  // A free cell has bas and bit at 0, which would read as a date in 1970.
  if (kiralama < 0) return {};
  return musteri + QStringLiteral(" · ") + stok_ortak::gunSaat(bas) + QStringLiteral(" – ") +
         stok_ortak::gunSaat(bit);
}

// Without toUTC a local time would be written with no zone mark. 09:00 at UTC+3 becomes
// "06:00:00.000Z" after the date part.
QString iso(const QDateTime &zaman) { return zaman.toUTC().toString(Qt::ISODateWithMs); }

// ---------------------------------------------------------------- KiralamaTakvimi

KiralamaTakvimi::KiralamaTakvimi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("kiralamaTakvimi"));
  // Without tracking, Qt sends move events only while a button is held, and the free cell under
  // the pointer would not light up.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Replaces the whole grid. The list of cars is not kept: a cell copies the texts and times it
// needs, and its kiralama is just a position in the list given here.
void KiralamaTakvimi::ayarla(const QList<kiralama_arka::TakvimAraci> &araclar, const QDate &bas) {
  bas_ = bas;
  gunler_ = pencere(bas);
  QVector<qint64> baslar;
  baslar.reserve(pencereGunu);
  for (const QDate &g : gunler_) baslar << gunBasi(g);
  satirlar_.clear();
  satirlar_.reserve(int(araclar.size()));
  for (const kiralama_arka::TakvimAraci &a : araclar) {
    Satir s;
    s.id = a.id;
    s.plaka = a.plaka;
    s.fiyat = a.fiyatVar ? para::tlYazi(a.gunluk) + QStringLiteral("/gün") : QStringLiteral("fiyat yok");
    const QList<kiralama_arka::TakvimKiralamasi> &araliklar = a.kiralamalar;
    s.hucreler.resize(pencereGunu);
    // Holds the rental of the cell to the left, or -1 when that cell is free or this is the first
    // day.
    int onceki = -1;
    for (int g = 0; g < pencereGunu; ++g) {
      Hucre &h = s.hucreler[g];
      h.kiralama = takvimHucresi(araliklar, baslar[g]);
      if (h.kiralama < 0) {
        onceki = -1;
        continue;
      }
      const kiralama_arka::TakvimKiralamasi &r = araliklar[h.kiralama];
      h.bas = r.bas;
      h.bit = r.bit;
      // True on the day the rental begins. For a start on 5 March at 09:00 the cell of the 5th
      // carries the name and the 6th just the colour; a rental begun before the window shows no
      // name in it.
      h.adGoster = r.bas >= double(baslar[g]);
      // A rental over several days: its texts are read once.
      if (h.kiralama == onceki) {
        // g is at least 1 here: onceki is -1 on the first day and h.kiralama is not negative, so
        // the two cannot be equal then.
        h.durum = s.hucreler[g - 1].durum;
        h.musteri = s.hucreler[g - 1].musteri;
      } else {
        h.durum = r.durum;
        h.musteri = r.musteri;
      }
      onceki = h.kiralama;
    }
    satirlar_ << std::move(s);
  }
  // The old hover position may point past the new rows; the next mouse move sets it again.
  uzerinde_ = {-1, -1};
  // The height follows the number of cars, so the layout has to ask for the size hint again.
  updateGeometry();
  update();
}

QSize KiralamaTakvimi::sizeHint() const {
  // Five cars give 28 + 40 * 5 = 228 px. The minimum is the same size.
  return {enAzGenislik, basSatiri + satirBoyu * int(satirlar_.size())};
}
QSize KiralamaTakvimi::minimumSizeHint() const { return sizeHint(); }

double KiralamaTakvimi::gunGenisligi() const {
  // Below 760 px the columns stop shrinking: (760 - 112) / 14 is about 46.3 px. The result stays
  // fractional so that rounding does not pile up across the columns.
  return double(qMax(width(), enAzGenislik) - ilkSutun) / pencereGunu;
}

// The counterpart of hucreAt. At 760 px wide, car 1 on day 0 gives x = 112 + 23 = 135 and y = 28 +
// 40 + 20 = 88.
QPoint KiralamaTakvimi::hucreMerkezi(int arac, int gun) const {
  const double gg = gunGenisligi();
  return QPoint(int(ilkSutun + gg * gun + gg / 2), basSatiri + satirBoyu * arac + satirBoyu / 2);
}

QPair<int, int> KiralamaTakvimi::hucreAt(const QPoint &p) const {
  // Must come before the divisions, which round toward zero: y = 10 would give (10 - 28) / 40 = 0
  // and count the header as the first car.
  if (p.x() < ilkSutun || p.y() < basSatiri) return {-1, -1};
  const int arac = (p.y() - basSatiri) / satirBoyu;
  const int gun = int((p.x() - ilkSutun) / gunGenisligi());
  if (arac < 0 || arac >= satirlar_.size() || gun < 0 || gun >= pencereGunu) return {-1, -1};
  return {arac, gun};
}

void KiralamaTakvimi::paintEvent(QPaintEvent *e) {
  QPainter p(this);
  const QRect alan = e->rect();
  const double gg = gunGenisligi();
  QFont kucuk = font();
  kucuk.setPixelSize(11);
  QFont kalin = kucuk;
  kalin.setBold(true);
  QFont yariKalin = font();
  yariKalin.setPixelSize(12);
  yariKalin.setWeight(QFont::DemiBold);
  const QColor kenar = tema::renk(tema::Rol::kenar);
  const QColor soluk = tema::renk(tema::Rol::metinIkincil);
  const QColor yazi = tema::renk(tema::Rol::metin);
  // Header row.
  if (alan.top() < basSatiri) {
    p.setFont(kalin);
    p.setPen(yazi);
    p.drawText(QRectF(4, 0, ilkSutun - 4, basSatiri), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Araç"));
    p.setFont(kucuk);
    for (int g = 0; g < gunler_.size(); ++g) {
      const QDate &d = gunler_[g];
      p.setPen(d.dayOfWeek() >= 6 ? tema::renk(tema::Rol::marka) : soluk);
      p.drawText(QRectF(ilkSutun + gg * g, 0, gg, basSatiri), Qt::AlignCenter,
                 stok_ortak::iki2(d.day()) + QLatin1Char(' ') + kisaGunAdi(d));
    }
  }
  // Draws just the rows the exposed area touches. An area from y = 100 to 200 gives rows 1 to 4;
  // with no cars son is -1 and the loop does not run.
  const int ilk = qMax(0, (alan.top() - basSatiri) / satirBoyu);
  const int son = qMin(int(satirlar_.size()) - 1, (alan.bottom() - basSatiri) / satirBoyu);
  const QFontMetrics olcu(kucuk);
  for (int i = ilk; i <= son; ++i) {
    const Satir &s = satirlar_[i];
    const int y = basSatiri + satirBoyu * i;
    p.setPen(kenar);
    p.drawLine(0, y, width(), y);
    p.setFont(yariKalin);
    p.setPen(yazi);
    p.drawText(QRectF(4, y + 3, ilkSutun - 8, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(yariKalin).elidedText(s.plaka, Qt::ElideRight, ilkSutun - 8));
    p.setFont(kucuk);
    p.setPen(soluk);
    p.drawText(QRectF(4, y + 21, ilkSutun - 8, 16), Qt::AlignLeft | Qt::AlignVCenter,
               olcu.elidedText(s.fiyat, Qt::ElideRight, ilkSutun - 8));
    for (int g = 0; g < pencereGunu; ++g) {
      const QRectF hucre(ilkSutun + gg * g, y, gg, satirBoyu);
      const Hucre &h = s.hucreler[g];
      const QRectF ic = hucre.adjusted(2, 2, -2, -2);
      if (h.kiralama >= 0) {
        // "teslim" and "iade" have their own background; any other status falls to the information
        // colour.
        const tema::Rol zemin = h.durum == QLatin1String("teslim") ? tema::Rol::uyariZemin
                                : h.durum == QLatin1String("iade") ? tema::Rol::basariZemin
                                                                   : tema::Rol::bilgiZemin;
        p.setPen(Qt::NoPen);
        p.setBrush(tema::renk(zemin));
        p.drawRoundedRect(ic, 4, 4);
        if (h.adGoster) {
          p.setPen(yazi);
          // The text box is inset by 3 px on the left and 2 on the right, which is the 5 taken off
          // the width for shortening. A long name therefore ends in dots within its own day.
          p.drawText(ic.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     olcu.elidedText(h.musteri, Qt::ElideRight, int(ic.width()) - 5));
        }
      } else if (uzerinde_ == qMakePair(i, g)) {
        // Hover is painted on free cells alone, the ones whose click emits bosGun.
        p.setPen(Qt::NoPen);
        p.setBrush(tema::renk(tema::Rol::zemin));
        p.drawRect(ic);
      }
      p.setPen(kenar);
      p.drawLine(hucre.topLeft(), hucre.bottomLeft());
    }
  }
}

void KiralamaTakvimi::mouseMoveEvent(QMouseEvent *e) {
  const auto h = hucreAt(e->position().toPoint());
  // Repaints when the pointer enters another cell, not on each pixel of movement.
  if (h != uzerinde_) {
    uzerinde_ = h;
    update();
  }
}

void KiralamaTakvimi::leaveEvent(QEvent *) {
  uzerinde_ = {-1, -1};
  update();
}

void KiralamaTakvimi::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  // The cell under the release counts; where the button went down is not looked at. Header, first
  // column and the space below the rows give -1 and emit nothing.
  const auto [arac, gun] = hucreAt(e->position().toPoint());
  if (arac < 0) return;
  if (satirlar_[arac].hucreler[gun].kiralama >= 0)
    Q_EMIT doluGun();
  else
    Q_EMIT bosGun(satirlar_[arac].id, gunler_[gun]);
}

bool KiralamaTakvimi::event(QEvent *e) {
  // QWidget has no separate handler for tooltips, so the request is caught here and the text made
  // on demand.
  if (e->type() == QEvent::ToolTip) {
    auto *h = static_cast<QHelpEvent *>(e);
    const auto [arac, gun] = hucreAt(h->pos());
    if (arac >= 0 && satirlar_[arac].hucreler[gun].kiralama >= 0)
      QToolTip::showText(h->globalPos(), satirlar_[arac].hucreler[gun].ipucu(), this);
    else
      QToolTip::hideText();
    // Handled over free cells too, where hiding removes a tooltip left from a neighbouring rental.
    return true;
  }
  return QWidget::event(e);
}

}  // namespace stok_kiralama

/*
 * Lays out and paints a grid of days against half-hour slices, and turns clicks and hovering into
 * callbacks and tooltips. A new input comes in whole through ayarla(), where hesapla() derives the
 * week groups, the cells and the people's time spans from it. Painting, hit tests and tooltips
 * then read these stored results and share the same rectangle methods, so what is drawn and what
 * is clicked agree. A click changes no selection here: it only calls out through eylemler_, and a
 * changed selection shows after the next ayarla().
 */
#include "mesai_plani/mesai_plani_tablo.h"

#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "tema/mesai_renkleri.h"
#include "tema/tema.h"

namespace mesai_plani {

namespace {
constexpr int kTabloBaslik = 44;
constexpr int kHaftaSutunu = 48;
constexpr int kGunSutunu = 70;
constexpr int kGrupCizgisi = 2;
// One slice in milliseconds: 30 * 60 * 1000. The slices themselves are start minutes counted from
// the beginning of the day, so 10:00 is 600.
constexpr qint64 kDilimMs = 1800000;

// Twelve significant digits without trailing zeros: 3.0 gives "3", 2.5 gives "2.5", and the
// rounding noise of a sum like 0.1 + 0.2 disappears.
QString yukYazisi(double y) {
  QString t = QString::number(y, 'g', 12);
  return t;
}
}  // namespace

PlanTablosu::PlanTablosu(Eylemler e, QWidget *ust) : QWidget(ust), eylemler_(std::move(e)) {
  setObjectName(QStringLiteral("mesaiTablosu"));
  setMouseTracking(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The cells are computed once here, not on painting, so a change in the plan state shows only
// after another call. The state is held by pointer and painting reads it again, so it must outlive
// its use here. hesapla() has to run before the height is taken, because sizeHint() counts the
// week groups it builds.
void PlanTablosu::ayarla(Girdi g) {
  girdi_ = std::move(g);
  hesapla();
  updateGeometry();
  setFixedHeight(sizeHint().height());
  update();
}

QSize PlanTablosu::sizeHint() const {
  const int h =
      kTabloBaslik + int(girdi_.gunler.size()) * satirYuksekligi() + int(gruplar_.size()) * kGrupCizgisi;
  return {kHaftaSutunu + kGunSutunu + int(girdi_.dilimler.size()) * 16, h};
}
QSize PlanTablosu::minimumSizeHint() const { return {kHaftaSutunu + kGunSutunu + 100, sizeHint().height()}; }

// Shares the width left of the two label columns among the slices. The lower bounds keep an empty
// slice list from dividing by zero and a narrow widget from giving columns below one pixel.
double PlanTablosu::dilimGenisligi() const {
  const int n = std::max<int>(1, int(girdi_.dilimler.size()));
  return std::max(1.0, double(width() - kHaftaSutunu - kGunSutunu) / n);
}

// Each earlier week group pushes the row down by one separator. value() gives 0 for a row that
// does not exist, so the header can ask for row 0 even when no day is shown.
int PlanTablosu::satirUstu(int satir) const {
  return kTabloBaslik + satir * satirYuksekligi() + grupNo_.value(satir) * kGrupCizgisi;
}

void PlanTablosu::hesapla() {
  hucreler_.clear();
  gruplar_.clear();
  grupNo_.clear();
  const PlanDurumu *d = girdi_.durum;
  if (!d) return;
  for (int i = 0; i < girdi_.gunler.size(); ++i) {
    const QString &g = girdi_.gunler[i];
    // A group starts at the first row and at each Monday. Seven days from a Wednesday give rows 0
    // to 4 as the first group and rows 5 and 6 as the second.
    if (i == 0 || gunAdi(g) == QLatin1String("Pazartesi")) gruplar_.append({i, i, haftaEtiketi(g)});
    gruplar_.last().son = i;
    grupNo_.append(int(gruplar_.size()) - 1);
  }
  const bool dilimSecili = !girdi_.secilenDilimler.isEmpty();
  hucreler_.reserve(girdi_.gunler.size());
  araliklar_.clear();
  gunBaslari_.clear();
  const QHash<QString, QString> adlar = d->adlar();
  // Names and program additions are the same for every day, so they are built once and handed to
  // each row's gunAraliklari().
  const QList<PlanDurumu::ProgramEki> ekler = d->programEkleri(girdi_.programlar, adlar);
  // Person key to a number, the same over all days: a number per person
  // and day made every person's key hashed into a new table 31 times.
  QHash<QString, int> kimlik;
  kimlik.reserve(girdi_.programlar.size() + d->ekKesik.size());
  std::vector<int> kisiNo, damga;
  std::vector<char> secili;
  GerekenTablosu gerekenler(*d);
  for (const QString &g : girdi_.gunler) {
    const int iso = isoGun(g);
    araliklar_.append(d->gunAraliklari(g, girdi_.programlar, &adlar, &ekler));
    const QList<KisiAraligi> &araliklar = araliklar_.last();
    qint64 gunBasi = 0;
    try {
      gunBasi = mesai::gunBasiMs(g);
    } catch (const mesai::BicimHatasi &) {
      // The page builds its day keys itself; a broken one stays empty.
    }
    gunBaslari_.append(gunBasi);
    // Each person once per cell: the person's number and the column at
    // which the person was last counted in this row.
    kisiNo.assign(araliklar.size(), 0);
    for (int k = 0; k < araliklar.size(); ++k) {
      auto it = kimlik.constFind(araliklar[k].tel);
      if (it == kimlik.cend()) {
        // The number is the current length of secili, so the push on the next line lands at
        // exactly that index. The two lines must stay together.
        it = kimlik.insert(araliklar[k].tel, int(secili.size()));
        secili.push_back(girdi_.bilgi.contains(araliklar[k].tel) ? 1 : 0);
      }
      kisiNo[k] = *it;
    }
    // Column numbers start again in each row, so old stamps must go, or a person counted at column
    // 3 yesterday would be skipped at column 3 today. It runs after the numbering above, so that
    // people first seen in this row have a place too.
    damga.assign(secili.size(), -1);
    const bool gecmis = g < d->bugun;
    const bool gunSecili = girdi_.secilenGunler.contains(g);
    QList<Hucre> satir;
    satir.reserve(girdi_.dilimler.size());
    for (int c = 0; c < girdi_.dilimler.size(); ++c) {
      const int s = girdi_.dilimler[c];
      Hucre h;
      const qint64 bas = gunBasi + qint64(s) * 60000, bit = bas + kDilimMs;
      int n = 0;
      bool seciliKisi = false;
      for (int k = 0; k < araliklar.size(); ++k) {
        const KisiAraligi &a = araliklar[k];
        // Half-open overlap: a span from 10:00 to 12:00 counts in the slices 10:00 to 11:30 but
        // not in the one starting at 12:00. One minute inside a slice is enough to count.
        if (!(a.bas < bit && a.bit > bas)) continue;
        const int no = kisiNo[k];
        // Someone with two spans touching the same slice is counted once. Stamping with the column
        // saves clearing a set for every cell.
        if (damga[no] == c) continue;
        damga[no] = c;
        ++n;
        if (secili[no]) seciliKisi = true;
      }
      h.sayi = n;
      // The need depends on the weekday and the slice, not on the date, so two Mondays in a month
      // show the same need.
      const auto [gereken, yuk] = gerekenler(iso, s);
      h.gereken = gereken;
      h.yuk = yuk;
      // Past days are not marked as short, since nothing can be planned for them any more, and
      // neither are cells whose needed count is switched off.
      const bool eksik = n < gereken && !gecmis && girdi_.goster.gereken;
      QString metin;
      if (girdi_.goster.mevcut) metin = QString::number(n);
      if (girdi_.goster.gereken) {
        if (!metin.isEmpty()) metin += u'/';
        metin += QString::number(gereken);
      }
      // Cells with nothing to tell stay blank, but "0/2" is kept because it shows a gap.
      if (metin == QLatin1String("0/0") || metin == QLatin1String("0")) metin.clear();
      h.metin = metin;
      const std::optional<double> r = oran(yuk, girdi_.enBuyukYuk);
      if (girdi_.goster.yogunluk)
        h.zemin = yogunlukRengi(r);
      else
        h.zemin = n > 0 ? mesai_renkleri::mevcutVar() : mesai_renkleri::yukYok();
      h.kalin = eksik;
      h.yazi = eksik ? mesai_renkleri::eksikYazi() : mesai_renkleri::hucreYazi();
      // On a dense ground the bright text colour replaces the colour for missing staff; such a
      // cell still stands out by its bold type.
      if (girdi_.goster.yogunluk && r && *r >= 0.6) h.yazi = mesai_renkleri::parlak();
      const bool dilimde = girdi_.secilenDilimler.contains(s);
      // With days and slices both selected, only their crossings are inside; with days alone, the
      // whole row is. For Monday and 12:00, Monday's 12:00 cell gets the selection border, while
      // the rest of Monday and the 12:00 cells of other days fade to 0.85.
      const bool icinde = gunSecili && (!dilimSecili || dilimde);
      const bool dokunan = gunSecili || dilimde;
      if (icinde)
        h.kenar = 1;
      else if (seciliKisi)
        h.kenar = 2;
      h.opaklik = gecmis ? 0.7 : (dokunan && !icinde) ? 0.85 : 1.0;
      satir.append(std::move(h));
    }
    hucreler_.append(std::move(satir));
  }
}

// The people present in one cell, one entry each, in the order of their first span. It uses the
// same overlap test as hesapla(), so its length matches the cell's count. Spans of one person are
// joined from earliest start to latest end: 10:00-12:10 and 12:20-14:00 become 10:00-14:00 in the
// 12:00 slice, gap included.
QList<KisiAraligi> PlanTablosu::mevcutListesi(int satir, int sutun) const {
  QList<KisiAraligi> l;
  const qint64 bas = gunBaslari_[satir] + qint64(girdi_.dilimler[sutun]) * 60000, bit = bas + kDilimMs;
  QHash<QString, int> yer;
  for (const KisiAraligi &a : araliklar_[satir]) {
    if (!(a.bas < bit && a.bit > bas)) continue;
    const auto it = yer.constFind(a.tel);
    if (it == yer.cend()) {
      yer.insert(a.tel, int(l.size()));
      l.append(a);
    } else {
      KisiAraligi &m = l[*it];
      m.bas = std::min(m.bas, a.bas);
      m.bit = std::max(m.bit, a.bit);
      m.plan = m.plan || a.plan;
    }
  }
  return l;
}

QString PlanTablosu::ipucu(int satir, int sutun) const {
  const Hucre &h = hucreler_[satir][sutun];
  const QList<KisiAraligi> mevcut = mevcutListesi(satir, sutun);
  QString t = saat(girdi_.dilimler[sutun]) + QStringLiteral(" · mevcut ") + QString::number(h.sayi) +
              QStringLiteral(", gereken ") + QString::number(h.gereken) + QStringLiteral(" (ort. ") +
              yukYazisi(h.yuk) + u' ' + girdi_.birim + u')';
  if (!mevcut.isEmpty()) {
    QStringList adlar;
    for (const KisiAraligi &m : mevcut) adlar << m.ad;
    t += QStringLiteral(": ") + adlar.join(QStringLiteral(", "));
  }
  return t;
}

// Both edges are rounded from the exact column position, so neighbours meet without gaps and
// rounding does not add up. At a column width of 13.6 the first cell spans 0 to 13 and the second
// 13 to 27, making them 13 and 14 pixels wide.
QRect PlanTablosu::hucreAlani(int satir, int sutun) const {
  const double w = dilimGenisligi();
  const int x0 = kHaftaSutunu + kGunSutunu + int(sutun * w);
  const int x1 = kHaftaSutunu + kGunSutunu + int((sutun + 1) * w);
  return {x0, satirUstu(satir), x1 - x0, satirYuksekligi()};
}

QRect PlanTablosu::dilimBasligi(int sutun) const {
  const QRect h = hucreAlani(0, sutun);
  return {h.x(), 0, h.width(), kTabloBaslik};
}

QRect PlanTablosu::gunEtiketi(int satir) const {
  return {kHaftaSutunu, satirUstu(satir), kGunSutunu, satirYuksekligi()};
}

// Separators lie only between groups, so the rows of one group are contiguous and the height is a
// plain multiple.
QRect PlanTablosu::haftaEtiketiAlani(int satir) const {
  const Grup &g = gruplar_[grupNo_[satir]];
  const int ust = satirUstu(g.ilk);
  return {0, ust, kHaftaSutunu, (g.son - g.ilk + 1) * satirYuksekligi()};
}

QString PlanTablosu::haftaMetni(int satir) const { return gruplar_[grupNo_[satir]].etiket; }

void PlanTablosu::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QColor vurgu = tema::renk(tema::Rol::marka);
  const int rh = satirYuksekligi();
  QFont f = font();
  // Header.
  f.setPointSizeF(11 * 0.75);
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(mesai_renkleri::etiketAcik());
  p.drawText(QRect(4, 0, kHaftaSutunu - 4, kTabloBaslik - 4), Qt::AlignLeft | Qt::AlignBottom,
             QStringLiteral("Hafta"));
  p.drawText(QRect(kHaftaSutunu + 4, 0, kGunSutunu - 4, kTabloBaslik - 4), Qt::AlignLeft | Qt::AlignBottom,
             QStringLiteral("Gün"));
  f.setPixelSize(10);
  for (int c = 0; c < girdi_.dilimler.size(); ++c) {
    const QRect r = dilimBasligi(c);
    const bool secili = girdi_.secilenDilimler.contains(girdi_.dilimler[c]);
    if (secili) p.fillRect(r, tema::renk(tema::Rol::marka, 38));
    p.setPen(tema::renk(tema::Rol::kutuKenari));
    p.drawLine(r.topLeft(), r.bottomLeft());
    QFont ff = f;
    ff.setBold(secili);
    p.setFont(ff);
    p.setPen(secili ? vurgu : mesai_renkleri::etiketKoyu());
    p.save();
    p.translate(r.left() + 2, r.bottom() - 2);
    p.rotate(-90);
    p.drawText(QPoint(0, 10), saat(girdi_.dilimler[c]));
    p.restore();
    // Headers name the start of a slice, so the last column also gets its end at the right edge:
    // 22:30 is followed by 23:00.
    if (c == girdi_.dilimler.size() - 1) {
      p.setFont(f);
      p.setPen(mesai_renkleri::etiketKoyu());
      p.save();
      p.translate(r.right() - 1, r.bottom() - 2);
      p.rotate(-90);
      p.drawText(QPoint(0, -2), saat(girdi_.dilimler[c] + 30));
      p.restore();
    }
  }
  // Week groups.
  for (const Grup &g : gruplar_) {
    const QRect r(0, satirUstu(g.ilk), kHaftaSutunu, (g.son - g.ilk + 1) * rh);
    bool hepsi = true;
    for (int i = g.ilk; i <= g.son; ++i)
      if (!girdi_.secilenGunler.contains(girdi_.gunler[i])) hepsi = false;
    p.fillRect(r, hepsi ? vurgu : tema::renk(tema::Rol::zeminAcik));
    QFont ff = f;
    ff.setPixelSize(11);
    ff.setWeight(QFont::DemiBold);
    p.setFont(ff);
    p.setPen(hepsi ? mesai_renkleri::parlak() : mesai_renkleri::etiketKoyu());
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, g.etiket);
    // Fills the pixels that satirUstu() keeps free after each group; QRect::bottom() is the last
    // row inside the rectangle, hence the + 1.
    p.fillRect(QRect(0, r.bottom() + 1, width(), kGrupCizgisi), tema::renk(tema::Rol::kutuKenari));
  }
  // Day rows.
  const PlanDurumu *d = girdi_.durum;
  for (int i = 0; i < girdi_.gunler.size() && d; ++i) {
    const QString &g = girdi_.gunler[i];
    const QRect et = gunEtiketi(i);
    const bool secili = girdi_.secilenGunler.contains(g);
    const bool bugun = g == d->bugun;
    if (secili) p.fillRect(et, vurgu);
    QFont ff = f;
    ff.setPixelSize(girdi_.hafta ? 13 : 11);
    ff.setBold(bugun);
    p.setFont(ff);
    p.setPen(secili         ? mesai_renkleri::parlak()
             : bugun        ? vurgu
             : g < d->bugun ? mesai_renkleri::etiketAcik()
                            : mesai_renkleri::hucreYazi());
    p.drawText(et.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, kisaTarih(g));
    QFont hf = f;
    hf.setPixelSize(girdi_.hafta ? 12 : 10);
    QFont kalinHf = hf;
    kalinHf.setBold(true);
    hf.setBold(false);
    // The cells' few texts are laid out once per font and kept: a month
    // draws some 1,500 of them.
    if (hf != metinFontu_) {
      metinFontu_ = hf;
      metinler_.clear();
    }
    const QColor parlak = mesai_renkleri::parlak();
    const double yaziBoyu = QFontMetricsF(hf).height(), kalinYaziBoyu = QFontMetricsF(kalinHf).height();
    const QList<Hucre> &satir = hucreler_[i];
    const int n = int(girdi_.dilimler.size());
    // The cells' grounds, and below their plain bottom edges: one fill for
    // each run of neighbours alike (an hour's two slices share a colour).
    for (int c = 0; c < n;) {
      int son = c;
      // Opacity has to match as well as colour, because one setOpacity() holds for the whole run.
      while (son + 1 < n && satir[son + 1].zemin == satir[c].zemin &&
             satir[son + 1].opaklik == satir[c].opaklik)
        ++son;
      if (satir[c].opaklik != 1) p.setOpacity(satir[c].opaklik);
      p.fillRect(QRect(hucreAlani(i, c).topLeft(), hucreAlani(i, son).bottomRight()), satir[c].zemin);
      if (satir[c].opaklik != 1) p.setOpacity(1);
      c = son + 1;
    }
    for (int c = 0; c < n; ++c) {
      const Hucre &h = satir[c];
      const QRect r = hucreAlani(i, c);
      if (h.opaklik != 1) p.setOpacity(h.opaklik);
      if (!h.metin.isEmpty()) {
        const QFont &yf = h.kalin ? kalinHf : hf;
        p.setFont(yf);
        p.setPen(h.yazi);
        QStaticText &st = metinler_[qMakePair(h.metin, h.kalin)];
        // operator[] has just created an empty entry if the text was not cached. Blank cell texts
        // never get here, so an empty one means it still needs its layout.
        if (st.text().isEmpty()) {
          st.setTextFormat(Qt::PlainText);
          st.setText(h.metin);
          st.prepare(QTransform(), yf);
        }
        // Centred as drawText centres a line: by its advance and the font's height.
        const double x = r.x() + (r.width() - st.size().width()) / 2;
        const double y = r.y() + (r.height() - (h.kalin ? kalinYaziBoyu : yaziBoyu)) / 2;
        p.drawStaticText(QPointF(x, y), st);
      }
      if (h.kenar == 0) {
        // The left edge, as a one-pixel line covers it: filled, which costs
        // a fraction of a line's drawing.
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), parlak);
      } else {
        // The two-pixel pen is centred on its path, so drawing one pixel further in keeps the
        // border within the cell, where the next cell's ground or edge does not cover it.
        QPen kalem(h.kenar == 1 ? vurgu : mesai_renkleri::kisiKenari(), 2);
        p.setPen(kalem);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
      }
      if (h.opaklik != 1) p.setOpacity(1);
    }
    // Bottom edges of plain cells, joined into runs of equal opacity. A bordered cell ends a run,
    // so its frame is not painted over.
    for (int c = 0; c < n;) {
      if (satir[c].kenar != 0) {
        ++c;
        continue;
      }
      int son = c;
      while (son + 1 < n && satir[son + 1].kenar == 0 && satir[son + 1].opaklik == satir[c].opaklik) ++son;
      if (satir[c].opaklik != 1) p.setOpacity(satir[c].opaklik);
      const QRect a = hucreAlani(i, c), b = hucreAlani(i, son);
      p.fillRect(QRect(a.left(), a.bottom(), b.right() - a.left() + 1, 1), parlak);
      if (satir[c].opaklik != 1) p.setOpacity(1);
      c = son + 1;
    }
  }
}

void PlanTablosu::mousePressEvent(QMouseEvent *e) {
  const QPoint pt = e->position().toPoint();
  if (pt.y() < kTabloBaslik) {
    for (int c = 0; c < girdi_.dilimler.size(); ++c) {
      if (!dilimBasligi(c).contains(pt)) continue;
      const int s = girdi_.dilimler[c];
      // A click outside an existing slice selection stretches it into one unbroken range. With 600
      // selected, a click on 690 sends 600, 630, 660 and 690; with 600 and 720 selected, a click
      // on 660 fills everything between them. A first click, or one on a selected slice, sends
      // that slice alone with false.
      if (!girdi_.secilenDilimler.isEmpty() && !girdi_.secilenDilimler.contains(s)) {
        int en = s, eb = s;
        for (int x : girdi_.secilenDilimler) {
          en = std::min(en, x);
          eb = std::max(eb, x);
        }
        QList<int> ekle;
        for (int x : girdi_.dilimler)
          if (x >= en && x <= eb) ekle << x;
        if (eylemler_.dilimleriDegistir) eylemler_.dilimleriDegistir(ekle, true);
      } else if (eylemler_.dilimleriDegistir) {
        eylemler_.dilimleriDegistir({s}, false);
      }
      return;
    }
    return;
  }
  for (int i = 0; i < girdi_.gunler.size(); ++i) {
    // The separator pixels after a group belong to no row, so a click there passes every test and
    // does nothing.
    if (pt.y() < satirUstu(i) || pt.y() >= satirUstu(i) + satirYuksekligi()) continue;
    if (pt.x() < kHaftaSutunu) {
      const Grup &g = gruplar_[grupNo_[i]];
      if (eylemler_.gunleriDegistir) eylemler_.gunleriDegistir(girdi_.gunler.mid(g.ilk, g.son - g.ilk + 1));
      return;
    }
    if (pt.x() < kHaftaSutunu + kGunSutunu) {
      if (eylemler_.gunleriDegistir) eylemler_.gunleriDegistir({girdi_.gunler[i]});
      return;
    }
    for (int c = 0; c < girdi_.dilimler.size(); ++c)
      if (hucreAlani(i, c).contains(pt)) {
        if (eylemler_.hucreAc) {
          // The stored cells carry only the count. The list of people is built for the clicked
          // cell alone and put into a copy.
          Hucre h = hucreler_[i][c];
          h.mevcut = mevcutListesi(i, c);
          eylemler_.hucreAc(girdi_.gunler[i], girdi_.dilimler[c], h);
        }
        return;
      }
    return;
  }
}

bool PlanTablosu::event(QEvent *e) {
  if (e->type() == QEvent::ToolTip) {
    auto *h = static_cast<QHelpEvent *>(e);
    for (int i = 0; i < girdi_.gunler.size(); ++i)
      for (int c = 0; c < girdi_.dilimler.size(); ++c)
        if (hucreAlani(i, c).contains(h->pos())) {
          QToolTip::showText(h->globalPos(), ipucu(i, c), this);
          return true;
        }
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

}  // namespace mesai_plani

/*
 * Turns day keys, instants and durations into the texts of the history screens and builds their
 * pills and table rows. The current time is read through simdi(), which a stored function can
 * replace for the whole process. The table header is filled by the same function as the rows,
 * which is what keeps their columns in line.
 */
#include "ortak/gecmis/gecmis_ogeleri.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <cmath>

#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "platform/json.h"
#include "tema/tema.h"
#include "veri/paket_gecmisi.h"

namespace isletme_gecmis_mesai {

namespace {
// Created at the first use and empty until saatAyarla() fills it; while it is empty, simdi() reads
// the system clock.
std::function<QDateTime()> &saat() {
  static std::function<QDateTime()> s;
  return s;
}
}  // namespace

void saatAyarla(std::function<QDateTime()> s) { saat() = std::move(s); }
QDateTime simdi() { return saat() ? saat()() : QDateTime::currentDateTime(); }

// A part that is not a number becomes 0, and QDate rejects year, month or day 0, so a malformed
// key gives an invalid date, as does a day like 30 February.
QDate gunTarihi(const QString &gun) {
  const QStringList p = gun.split(QLatin1Char('-'));
  if (p.size() != 3) return {};
  return QDate(p[0].toInt(), p[1].toInt(), p[2].toInt());
}

qint64 gunBasiG(const QString &gun) { return gunTarihi(gun).startOfDay(Qt::LocalTime).toMSecsSinceEpoch(); }

QString tarihSaatG(std::optional<double> ms) {
  // Written as a negation so that NaN, for which no comparison holds, is caught too; infinity
  // passes it and needs the second test.
  if (!ms || !(*ms > 0) || !std::isfinite(*ms)) return QStringLiteral("-");
  const std::optional<qint64> t = json::tamKisim(*ms);
  if (!t) return QStringLiteral("-");
  return tema::tarihMetni(*t) + QLatin1Char(' ') + tema::saatMetni(*t);
}

QString sureG(double ms) {
  // Rounded to whole minutes before the split, so the minutes never read 60: 7170000 ms are 119.5
  // minutes, become 120 and give "2 sa 0 dk". 29000 ms round to 0 and give the dash, as does a
  // value that is not finite.
  const std::optional<qint64> dk = std::isfinite(ms) ? json::enYakinTam(ms / 60000.0) : std::nullopt;
  if (!dk || *dk == 0) return QStringLiteral("—");
  const qint64 sa = *dk / 60;
  qint64 kalan = *dk % 60;
  if (kalan < 0) kalan += 60;
  return QString::number(sa) + QStringLiteral(" sa ") + QString::number(kalan) + QStringLiteral(" dk");
}

QPushButton *hapDugme(const QString &etiket, bool secili, std::function<void()> dokun, int yazi,
                      QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  b->setObjectName(QStringLiteral("hap"));
  b->setProperty("secili", secili);
  b->setCursor(Qt::PointingHandCursor);
  const QString boyut =
      QStringLiteral("font-size:%1px;font-weight:500;border-radius:14px;padding:4px 12px;").arg(yazi);
  ogeler::rol(b, secili ? ogeler::Rol::markaSecim : ogeler::Rol::acikCip,
              QStringLiteral("QPushButton{%1}").arg(boyut));
  b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // The pill keeps its own copy of the function, and an empty one makes a click do nothing.
  QObject::connect(b, &QPushButton::clicked, b, [dokun] {
    if (dokun) dokun();
  });
  return b;
}

}  // namespace isletme_gecmis_mesai

namespace isletme_gecmis_ayrinti {

QString _metin(const Json &v) { return paket_gecmisi::metinDegeri(v); }

}  // namespace isletme_gecmis_ayrinti

namespace gecmis::detail {

int sutunGenisligi(int i) {
  static constexpr int g[] = {3, 2, 3, 4, 2, 2, 3, 3, 2};
  return i >= 0 && i < int(std::size(g)) ? g[i] : 2;
}

QWidget *tabloBasligi(const QStringList &basliklar, QWidget *ust) {
  auto *w = new QFrame(ust);
  w->setObjectName(QStringLiteral("tabloBasligi"));
  ogeler::rol(w, ogeler::Rol::acikAltCizgili);
  QList<QWidget *> h;
  for (int i = 0; i < basliklar.size(); ++i) {
    auto *l = new ogeler::SarilanEtiket(basliklar[i]);
    l->setStyleSheet(QStringLiteral("font-weight:bold;"));
    l->setWordWrap(true);
    if (i == basliklar.size() - 1) l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    h << l;
  }
  tabloSatiriDoldur(w, h);
  return w;
}

// Expects a row without a layout. The Ignored policy keeps the text of a cell from influencing its
// width, so only the stretch factors count and rows with different texts still line up. Four cells
// in a row 600 pixels wide share 600 - 24 - 24 = 552 pixels in 12 parts of 46: 138, 92, 138 and
// 184.
void tabloSatiriDoldur(QWidget *satir, const QList<QWidget *> &hucreler) {
  auto *d = new QHBoxLayout(satir);
  d->setContentsMargins(12, 8, 12, 8);
  d->setSpacing(8);
  for (int i = 0; i < hucreler.size(); ++i) {
    hucreler[i]->setParent(satir);
    hucreler[i]->setMinimumWidth(0);
    QSizePolicy p = hucreler[i]->sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    p.setHorizontalStretch(sutunGenisligi(i));
    hucreler[i]->setSizePolicy(p);
    d->addWidget(hucreler[i], sutunGenisligi(i), Qt::AlignTop);
  }
}

Tiklanan::Tiklanan(std::function<void()> tik, QWidget *ust) : QFrame(ust), tik_(std::move(tik)) {}

void Tiklanan::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton && tik_) {
    // Accepted before the call, since afterwards neither the frame nor its members may be touched.
    e->accept();
    auto t = tik_;  // the press may rebuild this row
    t();
    return;
  }
  QFrame::mousePressEvent(e);
}

}  // namespace gecmis::detail

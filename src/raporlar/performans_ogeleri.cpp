/*
 * Makes the small widgets that the performance page and its sections are put together from; each
 * call builds new ones under the parent it is given. Looks come from `ogeler::rol`,
 * `ekip_ortak::ekipYazi` and the theme. `sayfala` alone keeps a link to the caller's state: its
 * pager writes the chosen page into the caller's variable and then calls back so that the caller
 * draws again.
 */
#include "raporlar/performans_ogeleri.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"

using ogeler::Rol;

namespace performans_ogeleri {

QLabel *baslik(const QString &metin, QWidget *ust) {
  auto *l = ekip_ortak::ekipYazi(metin, Rol::metin, ust, QStringLiteral("font-size:15px;font-weight:600;"));
  l->setObjectName(QStringLiteral("baslik"));
  return l;
}

QLabel *hucre(const QString &metin, Rol rol, bool kalin, Qt::Alignment hiza, QWidget *ust) {
  auto *l = ekip_ortak::ekipYazi(
      metin, rol, ust,
      kalin ? QStringLiteral("font-size:13px;font-weight:600;") : QStringLiteral("font-size:13px;"), false);
  l->setAlignment(hiza | Qt::AlignVCenter);
  return l;
}

QWidget *baslikSatiri(const QList<QPair<QString, int>> &sutunlar, int sagdan, QWidget *ust) {
  auto *w = new QFrame(ust);
  w->setObjectName(QStringLiteral("tabloBasi"));
  ogeler::rol(w, Rol::zemin, QStringLiteral("border-radius:0px;"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(12, 8, 12, 8);
  h->setSpacing(6);
  for (int i = 0; i < sutunlar.size(); ++i) {
    auto *l =
        ekip_ortak::ekipYazi(sutunlar[i].first, Rol::ikincil, w, QStringLiteral("font-size:12px;"), false);
    l->setAlignment((i >= sagdan ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // Ignored drops the text's own width, so the stretch shares alone set the columns and rows
    // with the same shares line up under the titles.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(l, sutunlar[i].second);
  }
  return w;
}

std::pair<int, int> sayfala(QLayout *duzen, int n, int &sayfa, std::function<void()> yeniden, const char *ad,
                            QWidget *ust) {
  const int boy = SayfaDugmeleri::sayfaBoyu;
  // The page is limited in a local value; `sayfa` changes only when a page is chosen. If a page
  // held 10 rows, 25 rows would allow pages 0 to 2, and a stored 7 would show page 2, rows 20 to
  // 25. With no rows the result is 0 and 0.
  const int gosterilen = std::clamp(sayfa, 0, n > 0 ? (n - 1) / boy : 0);
  if (n > boy) {
    // Holds `sayfa` by reference, so the caller's variable must live as long as the pager.
    auto secildi = [&sayfa, yeniden = std::move(yeniden)](int s) {
      sayfa = s;
      yeniden();
    };
    duzen->addWidget(adli(new SayfaDugmeleri(n, gosterilen, std::move(secildi), ust), ad));
  }
  return {gosterilen * boy, std::min(n, (gosterilen + 1) * boy)};
}

QFrame *ayrac(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFixedHeight(1);
  ogeler::rol(c, ogeler::Rol::kenarDolgusu);
  return c;
}

QWidget *secici(const QList<QPair<int, QString>> &secenekler, int gecerli, std::function<void(int)> secildi,
                QWidget *ust) {
  auto *k = new QFrame(ust);
  ogeler::rol(k, Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *h = new QHBoxLayout(k);
  h->setContentsMargins(2, 2, 2, 2);
  h->setSpacing(0);
  for (const auto &[deger, etiket] : secenekler) {
    auto *b = new QPushButton(etiket, k);
    b->setObjectName(QStringLiteral("secenek_") + QString::number(deger));
    b->setCheckable(true);
    b->setChecked(deger == gecerli);
    b->setCursor(Qt::PointingHandCursor);
    // The role follows `gecerli` at the time of making; a click reports its value and changes no
    // role.
    ogeler::rol(b, deger == gecerli ? Rol::birincil : Rol::duz,
                QStringLiteral("font-size:12px;padding:4px 10px;border-radius:6px;"));
    const int v = deger;
    QObject::connect(b, &QPushButton::clicked, b, [secildi, v] { secildi(v); });
    h->addWidget(b);
  }
  return k;
}

OranCubugu::OranCubugu(double oran, QWidget *ust) : QWidget(ust), oran_(oran) {
  setObjectName(QStringLiteral("cubuk"));
  setFixedHeight(6);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OranCubugu::paintEvent(QPaintEvent *) {
  const double g = width() * oran_;
  // An empty or negative share paints nothing. A share of 0.25 on a 200 px bar fills 50 px.
  if (g <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(tema::renk(tema::Rol::marka, 179));
  p.drawRoundedRect(QRectF(0, 0, g, height()), 3, 3);
}

}  // namespace performans_ogeleri

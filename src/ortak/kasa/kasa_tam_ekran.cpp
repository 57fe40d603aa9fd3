/*
 * Takes the register's window in and out of full screen and builds the square keys around that
 * mode. Two process-wide flags carry the state; entering stores the window's geometry and state in
 * one static record, and leaving reads it back. The switch changes the window first and the flags
 * afterwards, so a listener on a flag finds a window that has already been told to change. The
 * keys hold no state of their own: they flip a flag or call the switch.
 */
#include "ortak/kasa/kasa_tam_ekran.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/yazi_tipi.h"

namespace {
// The look of the large square keys: 56 high, as wide as `genislik` when that
// is above 0.
void kareGibi(QPushButton *b, int genislik) {
  b->setFixedHeight(56);
  if (genislik > 0) b->setFixedWidth(genislik);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, ogeler::Rol::kabartmaTus, QStringLiteral("QPushButton{border-radius:12px;font-size:28px;}"));
}
}  // namespace

namespace kasa_tam_ekran {

GozlenenMantik &kasaTamEkran() {
  // Created on first use and never deleted, so widgets torn down late at exit can still reach the
  // flag.
  static auto *d = new GozlenenMantik;
  return *d;
}

GozlenenMantik &kasaMenuGizli() {
  static auto *d = new GozlenenMantik;
  return *d;
}

namespace {
QPointer<QWidget> &kayitliPencere() {
  // The QPointer turns null when the registered window is destroyed, and pencere() then falls back
  // to the active window.
  static QPointer<QWidget> p;
  return p;
}

// What entering saved, kept for the rest of the run.
struct Kayit {
  bool var = false;
  QRect geometri;
  Qt::WindowStates durum;
};
Kayit &kayit() {
  static Kayit k;
  return k;
}

// The screen that holds most of the window.
QScreen *ekrani(QWidget *w) {
  const QRect g = w->frameGeometry();
  QScreen *en = nullptr;
  // Starting at -1 lets a screen with no overlap (area 0) win over nothing, so a window lying off
  // every screen gets the first one listed. With 600x800 px on one screen and 400x800 on the next,
  // 480000 beats 320000; a tie keeps the earlier screen.
  qint64 enAlan = -1;
  for (QScreen *s : QGuiApplication::screens()) {
    const QRect k = s->geometry().intersected(g);
    const qint64 alan = k.isEmpty() ? 0 : qint64(k.width()) * k.height();
    if (alan > enAlan) {
      enAlan = alan;
      en = s;
    }
  }
  if (!en && w->windowHandle()) en = w->windowHandle()->screen();
  return en ? en : QGuiApplication::primaryScreen();
}
}  // namespace

void pencereAyarla(QWidget *p) { kayitliPencere() = p ? p->window() : nullptr; }

QWidget *pencere() {
  if (kayitliPencere()) return kayitliPencere();
  return QApplication::activeWindow();
}

namespace detail {

bool Pencere::gir() {
  QWidget *w = pencere();
  if (!w) return false;
  QScreen *ekran = ekrani(w);
  if (!ekran) return false;
  auto &k = kayit();
  k.var = true;
  k.durum = w->windowState();
  // A maximised or full-screen window reports its enlarged rectangle as geometry(), so the normal
  // one is stored for the way back.
  k.geometri = w->isMaximized() || w->isFullScreen() ? w->normalGeometry() : w->geometry();
  // Screen and geometry are set before showFullScreen() so that the window fills the chosen
  // monitor.
  if (w->windowHandle() && w->windowHandle()->screen() != ekran) w->windowHandle()->setScreen(ekran);
  w->setGeometry(ekran->geometry());
  w->showFullScreen();
  return true;
}

void Pencere::cik() {
  QWidget *w = pencere();
  // A window that is hidden (also one on its way out) has nothing to restore.
  if (!w || !w->isVisible()) return;
  const auto &k = kayit();
  if (!k.var) {
    w->showNormal();
    return;
  }
  if (k.durum & Qt::WindowMaximized) {
    w->showNormal();
    // The old rectangle goes in before maximising, so that a later un-maximise returns to it.
    w->setGeometry(k.geometri);
    w->showMaximized();
  } else {
    w->showNormal();
    w->setGeometry(k.geometri);
  }
}

}  // namespace detail

void kasaTamEkranDegistir() {
  if (kasaTamEkran().deger()) {
    detail::Pencere::cik();
    kasaTamEkran().ayarla(false);
    return;
  }
  if (!detail::Pencere::gir()) return;
  // Set first, so that the menu flag is already true when listeners of the full-screen flag run.
  kasaMenuGizli().ayarla(true);
  kasaTamEkran().ayarla(true);
}

QPushButton *kare(const QString &etiket, const QString &ipucu, std::function<void()> eylem, int genislik,
                  QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  b->setToolTip(ipucu);
  kareGibi(b, genislik);
  QObject::connect(b, &QPushButton::clicked, b, [eylem = std::move(eylem)] {
    if (eylem) eylem();
  });
  return b;
}

}  // namespace kasa_tam_ekran

KasaMenuDugmesi::KasaMenuDugmesi(QWidget *ust) : QPushButton(QStringLiteral("☰"), ust) {
  setObjectName(QStringLiteral("kasaMenuDugmesi"));
  setToolTip(QStringLiteral("Menüyü aç / gizle"));
  kareGibi(this, 56);
  connect(this, &QPushButton::clicked, this, [] {
    auto &g = kasa_tam_ekran::kasaMenuGizli();
    g.ayarla(!g.deger());
  });
}

KasaTamEkranDugmesi::KasaTamEkranDugmesi(QWidget *ust) : QPushButton(ust) {
  setObjectName(QStringLiteral("kasaTamEkranDugmesi"));
  kareGibi(this, 0);
  connect(this, &QPushButton::clicked, this, [] { kasa_tam_ekran::kasaTamEkranDegistir(); });
  // The flag can also change without this key being tapped, so the label follows the flag's signal
  // and not the click.
  connect(&kasa_tam_ekran::kasaTamEkran(), &GozlenenMantik::degisti, this, [this] { ciz(); });
  ciz();
}

void KasaTamEkranDugmesi::ciz() {
  const bool tam = kasa_tam_ekran::kasaTamEkran().deger();
  setText(tam ? QStringLiteral("⤡") : yazi_tipi::yedekli(QStringLiteral("⛶"), QStringLiteral("⤢")));
  setToolTip(tam ? QStringLiteral("Tam ekrandan çık (Esc)") : QStringLiteral("Tam ekran (F11)"));
}

/*
 * Turns a plain rules text into a dialog of headings, warning boxes and rule boxes, opened from a
 * small round button. A click starts ac(), which builds the dialog with a loading state inside a
 * scroll area and starts the download beside it. When the text arrives, kuralOgeleri() sorts its
 * lines into items and KuralListesi draws them in place of the loading state; a failed download
 * puts an error message there instead. The text functions at the top hand their work on to
 * kurye_gorev_okuma, and this code keeps no copy of the text.
 */
#include "kuryeler/gorev_kurallari.h"

#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "veri/kurye_gorev_okuma.h"
#include "zemvar/metin.h"

using kurye_renkleri::R;

namespace teslim_kurye {

// The path is taken by value so that it lives in the coroutine's own frame and stays valid while
// the download is suspended.
QCoro::Task<std::optional<QString>> metinIndir(QString yol) {
  co_return co_await kurye_gorev_okuma::metinIndir(std::move(yol));
}

QCoro::Task<std::optional<QString>> kurallariGetir() { co_return co_await kurye_gorev_okuma::kurallar(); }

void kurallariUnut() { kurye_gorev_okuma::kurallariUnut(); }

// Works in two passes, because the title is the first line that is not blank, which is known only
// once blank lines are gone. For example "Kurallar", "", "!Dikkat", "Geç kalma" gives a warning
// "Dikkat" and a rule "Geç kalma". An empty text, or one with a title alone, gives an empty list.
QList<KuralOgesi> kuralOgeleri(const QString &metin) {
  QStringList satirlar;
  for (const QString &s : metin.split(QLatin1Char('\n'))) {
    const QString k = s.trimmed();
    if (!k.isEmpty()) satirlar << k;
  }
  QList<KuralOgesi> l;
  for (qsizetype i = 1; i < satirlar.size(); ++i) {
    const QString &s = satirlar[i];
    // The mark is tested before the capitals, so a warning written all in capitals stays a
    // warning. After that, a line that buyukTr leaves unchanged is a heading.
    if (s.startsWith(QLatin1Char('!')))
      l << KuralOgesi{KuralOgesi::Tur::uyari, s.mid(1).trimmed()};
    else if (s == metin::buyukTr(s))
      l << KuralOgesi{KuralOgesi::Tur::baslik, s};
    else
      l << KuralOgesi{KuralOgesi::Tur::kural, s};
  }
  return l;
}

}  // namespace teslim_kurye

KuralListesi::KuralListesi(const QString &metin, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("KuralListesi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(8);
  for (const auto &o : teslim_kurye::kuralOgeleri(metin)) {
    using T = teslim_kurye::KuralOgesi::Tur;
    if (o.tur == T::baslik) {
      auto *l = new QLabel(o.metin, this);
      l->setObjectName(QStringLiteral("kuralBasligi"));
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;font-size:12px;")
                           .arg(kurye_renkleri::css(R::kuralBaslik)));
      dz->addWidget(l);
      continue;
    }
    auto *kutu = new QFrame(this);
    // The style sheets below select by this name, which keeps the box's border and background off
    // the labels inside it; name and selector must change together.
    kutu->setObjectName(o.tur == T::uyari ? QStringLiteral("kuralUyarisi") : QStringLiteral("kural"));
    auto *kd = new QHBoxLayout(kutu);
    kd->setContentsMargins(10, 8, 10, 8);
    if (o.tur == T::uyari) {
      kutu->setStyleSheet(
          QStringLiteral("#kuralUyarisi{background:%1;border:2px solid %2;border-radius:8px;}")
              .arg(kurye_renkleri::css(R::kuralUyariZemin), kurye_renkleri::css(R::kuralUyariKenar)));
      auto *l = new QLabel(QStringLiteral("\u26A0\uFE0F  ") + o.metin, kutu);
      l->setObjectName(QStringLiteral("metin"));
      l->setTextFormat(Qt::PlainText);  // the downloaded text is shown as text, never as markup
      l->setWordWrap(true);
      l->setStyleSheet(
          QStringLiteral("color:%1;font-weight:600;").arg(kurye_renkleri::css(R::kuralUyariYazi)));
      kd->addWidget(l, 1);
    } else {
      kutu->setStyleSheet(QStringLiteral("#kural{background:%1;border:1px solid %2;border-radius:8px;}")
                              .arg(kurye_renkleri::css(R::kuralZemin), kurye_renkleri::css(R::kuralKenar)));
      auto *ok = new QLabel(QStringLiteral("▶  "), kutu);
      ok->setStyleSheet(QStringLiteral("color:%1;").arg(kurye_renkleri::css(R::kuralOk)));
      // Aligned to the top so that the arrow stays beside the first line when a long rule wraps.
      kd->addWidget(ok, 0, Qt::AlignTop);
      auto *l = new QLabel(o.metin, kutu);
      l->setObjectName(QStringLiteral("metin"));
      l->setTextFormat(Qt::PlainText);  // the downloaded text is shown as text, never as markup
      l->setWordWrap(true);
      kd->addWidget(l, 1, Qt::AlignTop);
    }
    dz->addWidget(kutu);
  }
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  dz->addStretch(1);
}

GorevKurallariDugmesi::GorevKurallariDugmesi(QWidget *ust) : QToolButton(ust) {
  setObjectName(QStringLiteral("GorevKurallariDugmesi"));
  setText(QStringLiteral("i"));
  setToolTip(QStringLiteral("Kurye görev ve mesai kuralları"));
  // The radius of 14 in the style sheet is half this side, which makes the button a circle; change
  // both together.
  setFixedSize(28, 28);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(
      QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:14px;font:italic bold "
                     "16px serif;}")
          .arg(kurye_renkleri::css(R::kuralDugmesi), kurye_renkleri::css(R::harfYazi)));
  auto *golge = new QGraphicsDropShadowEffect(this);
  golge->setBlurRadius(3);
  golge->setOffset(0, 1);
  golge->setColor(tema::renk(tema::Rol::golge, 90));
  setGraphicsEffect(golge);
  connect(this, &QToolButton::clicked, this, [this] { bilesenler::arkada(ac(), this); });
}

QCoro::Task<> GorevKurallariDugmesi::ac() {
  auto *d = new QDialog(window());
  d->setObjectName(QStringLiteral("gorevKurallari"));
  d->setWindowTitle(QStringLiteral("Kurye görev ve mesai kuralları"));
  d->setMaximumSize(672, 640);
  d->resize(672, 480);
  auto *dz = new QVBoxLayout(d);
  auto *ust = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Kurye görev ve mesai kuralları"), d);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:16px;"));
  ust->addWidget(baslik, 1);
  auto *kapat = new QToolButton(d);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setText(QStringLiteral("✕"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  QObject::connect(kapat, &QToolButton::clicked, d, &QDialog::reject);
  ust->addWidget(kapat);
  dz->addLayout(ust);
  auto *cizgi = new QFrame(d);
  cizgi->setFrameShape(QFrame::HLine);
  dz->addWidget(cizgi);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  auto *yukleniyor = new OkumaDurumu;
  yukleniyor->kenarlariAyarla(0, 0, 0, 0);
  kaydir->setWidget(yukleniyor);
  dz->addWidget(kaydir, 1);
  // The download can outlast the dialog, so the scroll area is held by a pointer that turns null
  // when it is destroyed.
  QPointer<QScrollArea> alan(kaydir);
  auto goster = [](QPointer<QScrollArea> alan, const std::optional<QString> &m) {
    if (!alan) return;
    if (m) {
      // setWidget deletes the widget it replaces, here the loading state, and takes ownership of
      // the new one.
      alan->setWidget(new KuralListesi(*m));
    } else {
      auto *l = new OkumaDurumu;
      l->kenarlariAyarla(0, 0, 0, 0);
      l->hata(QStringLiteral("Kurallar şu an yüklenemedi; biraz sonra tekrar deneyin."));
      alan->setWidget(l);
    }
  };
  // Captures nothing: a coroutine lambda's captures live in the lambda object, while its
  // parameters are copied into the coroutine's frame and last across the wait.
  auto getir = [](QPointer<QScrollArea> alan, decltype(goster) g) -> QCoro::Task<> {
    const std::optional<QString> m = co_await teslim_kurye::kurallariGetir();
    g(alan, m);
  };
  // Started without being awaited, so the dialog can show its loading state while the text is
  // still on its way.
  bilesenler::arkada(getir(alan, goster), this);
  co_await bilesenler::disaTiklayincaKapananBekle(d);
}

#include "ekranlar/yonetici_uygulamasi.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "servis/bildirim.h"
#include "tema/tema.h"
#include "tema/tema_stili.h"
#include "zemvar/oturum.h"

namespace {
QPointer<Gezgin> _gezgin;
}

GozlenenDeger<std::optional<QString>> &oturumHatasi() {
  static GozlenenDeger<std::optional<QString>> deger;
  return deger;
}

namespace tablet_guncelleme {
Gezgin *tabletGezgini() { return _gezgin.data(); }
}  // namespace tablet_guncelleme

Gezgin::Gezgin(QWidget *ust) : QStackedWidget(ust) {
  setObjectName(QStringLiteral("gezgin"));
  evKabi_ = new QWidget(this);
  auto *l = new QVBoxLayout(evKabi_);
  l->setContentsMargins(0, 0, 0, 0);
  addWidget(evKabi_);
}

void Gezgin::evAyarla(QWidget *yeni) {
  if (ev_ == yeni) return;
  if (ev_) {
    // Deleted later: the old home may be inside one of its own handlers.
    ev_->hide();
    evKabi_->layout()->removeWidget(ev_);
    ev_->deleteLater();
  }
  ev_ = yeni;
  if (yeni) {
    yeni->setParent(evKabi_);
    evKabi_->layout()->addWidget(yeni);
    yeni->show();
  }
}

void Gezgin::itele(QWidget *rota) {
  addWidget(rota);
  setCurrentWidget(rota);
}

bool Gezgin::geriAl() {
  if (count() <= 1) return false;
  QWidget *ust = widget(count() - 1);
  removeWidget(ust);
  ust->deleteLater();
  setCurrentIndex(count() - 1);
  return true;
}

YoneticiUygulamasi::YoneticiUygulamasi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("YoneticiUygulamasi"));
  setWindowTitle(QStringLiteral("Velnora İşletme"));
  setMinimumSize(1024, 640);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  gezgin_ = new Gezgin(this);
  l->addWidget(gezgin_);
  _gezgin = gezgin_;
  // The application's sheet follows the theme by itself.
  tema::uygulamayaKur();
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, &YoneticiUygulamasi::temaDegisti);
  // The home follows the sign-in state; the current state comes first, so a
  // stored sign-in shows the gate at the first frame.
  Oturum::degisimDinle(this, [this](bool acik) { oturumDegisti(acik); });
  connect(&oturumHatasi(), &Gozlenen::degisti, this, [this] {
    if (!Oturum::acik()) oturumDegisti(false);
  });
  QTimer::singleShot(5000, this, [] {
    try {
      tablet_guncelleme::tabletGuncellemesiniDenetle();
    } catch (...) {
      // An update check that fails waits for the next start.
    }
  });
}

YoneticiUygulamasi::~YoneticiUygulamasi() = default;

GirisEkrani *YoneticiUygulamasi::girisEkrani() const { return qobject_cast<GirisEkrani *>(gezgin_->ev()); }
OturumKapisi *YoneticiUygulamasi::oturumKapisi() const { return qobject_cast<OturumKapisi *>(gezgin_->ev()); }

void YoneticiUygulamasi::oturumDegisti(bool acik) {
  if (acik) {
    // A token refresh also says "signed in": the gate and its panel stay.
    if (!oturumKapisi()) gezgin_->evAyarla(new OturumKapisi);
    return;
  }
  const std::optional<QString> hata = oturumHatasi().deger();
  // Keyed by the refusal text: the same text keeps the same screen.
  if (auto *g = girisEkrani(); g && g->ilkHata() == hata) return;
  gezgin_->evAyarla(new GirisEkrani(hata));
}

void YoneticiUygulamasi::temaDegisti() {
  // Screens that take the brand colour straight from the theme redraw.
  for (QWidget *w : QApplication::allWidgets()) w->update();
}

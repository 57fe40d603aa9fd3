// The pool page's maps: each column's section map above its section (made
// the first time its switch shows it, then kept while hidden), and the
// package map opened from a card's address.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "havuz/bolum_haritasi.h"
#include "havuz/havuz_sayfasi.h"
#include "havuz/paket_haritasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "tema/harita_renkleri.h"

namespace {

// Runs an action on a left click of the widget it watches.
class Tiklama : public QObject {
 public:
  Tiklama(QWidget *w, std::function<void()> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
  bool eventFilter(QObject *o, QEvent *e) override {
    const bool sol = (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) &&
                     static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
    if (!sol) return QObject::eventFilter(o, e);
    // the press is taken, so that the release comes here too
    if (e->type() == QEvent::MouseButtonRelease) f_();
    return true;
  }

 private:
  std::function<void()> f_;
};

}  // namespace

void HavuzSayfasi::sutunlariKur(QWidget *havuzBolumu, QWidget *hazirBolumu) {
  for (auto [bolum, yer] :
       {std::pair{havuzBolumu, &havuzHaritaYeri_}, std::pair{hazirBolumu, &hazirHaritaYeri_}}) {
    auto *sutun = new QWidget(sutunAlani_);
    auto *d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    *yer = d;
    d->addWidget(bolum);
    sutunDuzeni_->addWidget(sutun, 1, Qt::AlignTop);
  }
}

void HavuzSayfasi::sutunHaritalariniCiz(const havuz::Sutunlar &s) {
  QPointer<HavuzSayfasi> ben(this);
  auto ciz = [&](const havuz::Sutun &sutun, bool hazir) {
    BolumHaritasi *&h = hazir ? hazirSutunHaritasi_ : havuzSutunHaritasi_;
    const bool gosterilir = kd("kHarita") && (hazir ? hazirHaritasi_ : havuzHaritasi_);
    if (!h && !gosterilir) return;
    if (!h) {
      h = new BolumHaritasi;
      h->setObjectName(hazir ? QStringLiteral("hazirSutunHaritasi") : QStringLiteral("havuzSutunHaritasi"));
      h->paketSecinceAyarla([ben](QString id) {
        if (ben) ben->paketeGit(id);
      });
      (hazir ? hazirHaritaYeri_ : havuzHaritaYeri_)->insertWidget(0, h);
    }
    if (!gosterilir) {
      // hidden, it keeps what it had and looks nothing up (the pool's
      // changes reach it when it is shown again)
      h->gizle();
      return;
    }
    BolumHaritasi::Girdi g;
    for (const auto &p : sutun.suzulmus) {
      QString kuryeAd;
      if (p.kuryeTel)
        if (const Kurye *k = kurye(*p.kuryeTel)) {
          kuryeAd = havuz::str(k->ham(), "adSoyad");
          if (kuryeAd.isEmpty()) kuryeAd = k->tel;
        }
      g.paketler.append(Json{{"adisyonNo", json::ss(havuz::str(p.ham(), "adisyonNo"))},
                             {"adres", json::ss(havuz::str(p.ham(), "adres"))},
                             {"id", json::ss(p.id)},
                             {"kuryeAd", json::ss(kuryeAd)}});
    }
    if (merkez_) g.merkez = KonumNoktasi{merkez_->lat, merkez_->lng};
    g.kuryeler = haritaKuryeleri(sutun.suzulmus, !hazir);
    g.renk = hazir ? harita_renkleri::hazirSutunu() : harita_renkleri::havuzSutunu();
    h->ayarla(std::move(g));
  };
  ciz(s.havuz, false);
  ciz(s.hazir, true);
}

void HavuzSayfasi::adresBaglantisi(QLabel *adres, std::shared_ptr<const HavuzPaketi> p) {
  adres->setCursor(Qt::PointingHandCursor);
  QPointer<HavuzSayfasi> ben(this);
  // The record is read at the tap: a card's texts may be set in place.
  new Tiklama(adres, [ben, p] {
    if (!ben) return;
    const auto bilgi = harita::havuzPaketBilgisi(*p);
    std::optional<KonumNoktasi> merkez;
    if (ben->merkez_) merkez = KonumNoktasi{ben->merkez_->lat, ben->merkez_->lng};
    bilesenler::arkada(harita::paketHaritasiAc(ben, bilgi, merkez), ben);
  });
}

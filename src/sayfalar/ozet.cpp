/*
 * Shows a business's first page and switches it between the register and the day summary. `ciz` is
 * the one place that chooses and builds the content: it runs once before the profile is read,
 * again when the read ends, and after `geri` or `kasayaGit` changes `kasaKipi_`. Each run drops
 * the old content and builds new widgets from `yuklendi_`, `profil_` and `kasaKipi_`, so these
 * must be set before it is called.
 */
#include "sayfalar/ozet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "havuz/rezerve_sayfasi.h"
#include "kuryeler/kurye_ozeti.h"
#include "masalar/masalar_sayfasi.h"
#include "ortak/ekip/mudur_mesaileri.h"
#include "ortak/isletme_panel/baslarken.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/kurye_firmasi_ozeti.h"
#include "ortak/kasa/vergi_takvimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "siparis/restoran_kasa.h"

namespace ozet_sayfasi {

RestoranKasa *restoranKasasi(const QString &kod, const QString &ad, std::function<void()> geri,
                             QWidget *ust) {
  RestoranKasaParcalari p;
  // The register supplies the code and the table-opening callback when it calls this. The object
  // name joins both parts, so code "12" gives "masalar12".
  p.masalar = [](const QString &k, std::function<void(qint64)> masayiAc, QWidget *u) -> QWidget * {
    auto *sayfa = new MasalarSayfasi(k, true, std::move(masayiAc), u);
    sayfa->setObjectName(QStringLiteral("masalar") + k);
    return sayfa;
  };
  p.rezerve = [](const QString &k, QWidget *u) -> QWidget * { return new RezerveSayfasi(k, u); };
  return new RestoranKasa(kod, ad, std::move(geri), std::move(p), ust);
}

}  // namespace ozet_sayfasi

OzetSayfasi::OzetSayfasi(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  QPointer<OzetSayfasi> ben(this);
  // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
  // parameters in its own frame, while the lambda object is gone once this statement ends.
  [](QPointer<OzetSayfasi> ben, QString kod) -> QCoro::Task<> {
    std::optional<IsletmeProfili> p;
    try {
      p = co_await isletme_profili::oku(kod);
    } catch (...) {
      p.reset();  // a failed read shows the page without a profile
    }
    // The page may have been destroyed while the read was waiting, so its fields are touched only
    // after this check.
    if (!ben) co_return;
    ben->profil_ = std::move(p);
    ben->yuklendi_ = true;
    ben->ciz();
  }(ben, isletme_.kod);
}

void OzetSayfasi::geri() {
  kasaKipi_ = false;
  ciz();
}

void OzetSayfasi::kasayaGit() {
  kasaKipi_ = true;
  ciz();
}

QWidget *OzetSayfasi::baslik(const QString &metin, QWidget *sag, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("sayfaBasligi"));
  auto *l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  auto *b = new QLabel(metin, w);
  b->setObjectName(QStringLiteral("baslik"));
  renk::stilVer(b, QStringLiteral("font-size:22px;font-weight:700;"));
  l->addWidget(b);
  l->addStretch(1);
  // `sag` may be null; when given, it becomes a child of the header and is deleted with it.
  if (sag) {
    sag->setParent(w);
    l->addWidget(sag);
  }
  l->addWidget(new BaslarkenDugmesi(QStringLiteral("firma"), isletme_.kod, &panel::webYoluylaGit, w));
  return w;
}

QWidget *OzetSayfasi::liste(const QList<QWidget *> &ogeler) {
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  auto *govde = new QWidget;
  auto *d = new QVBoxLayout(govde);
  d->setContentsMargins(24, 24, 24, 24);
  d->setSpacing(16);
  // The items come with the page as parent. Moving them under `govde` ties their lifetime to the
  // scrolled content, so they go when `ciz` drops it.
  for (QWidget *o : ogeler) {
    o->setParent(govde);
    d->addWidget(o);
  }
  d->addStretch(1);
  kaydir->setWidget(govde);
  return kaydir;
}

void OzetSayfasi::ciz() {
  // The old content may be the register whose key called us: it goes once
  // the key's click has returned.
  bilesenler::cikarSonraSil(icerik_);
  QWidget *w = nullptr;
  const QString tur = profil_ ? profil_->profil : QString();
  // With no profile, after a failed read, the kind is empty and the courier flag counts as true.
  const bool kurye = profil_ ? profil_->kuryeAcik : true;
  const bool kasaTuru = kasa_ortak::rafProfiliMi(tur) || tur == QLatin1String("restoran");
  QList<QWidget *> ogeler;
  auto vardiya = [this, &ogeler] {
    auto *v = new AcikVardiyalar(isletme_.kod, this);
    v->setObjectName(QStringLiteral("vardiya") + isletme_.kod);
    ogeler << v;
  };
  // The order of the tests matters: "kurye_firma" must be caught before the general case, which
  // would accept it as a non-empty kind, and the register must come before the summary, since both
  // accept `kasaTuru`.
  if (!yuklendi_) {
    auto *l = new OkumaDurumu(nullptr, this);
    l->hizalamaAyarla(Qt::AlignCenter);
    w = l;
  } else if (tur == QLatin1String("kurye_firma")) {
    ogeler << baslik(QStringLiteral("Özet"), nullptr, this);
    vardiya();
    ogeler << ozet_sayfasi::gunOgeleri(isletme_.kod, tur, kurye, this);
    w = liste(ogeler);
  } else if (kasaTuru && kasaKipi_) {
    if (tur == QLatin1String("restoran"))
      w = ozet_sayfasi::restoranKasasi(
          isletme_.kod, isletme_.ad, [this] { geri(); }, this);
    else
      w = new KasaEkrani(
          isletme_.kod, isletme_.ad, [this] { geri(); }, this);
  } else if (kasaTuru ||
             (!tur.isEmpty() && tur != QLatin1String("nakliye") && tur != QLatin1String("kiralama"))) {
    // Register kinds arrive here only when `kasaKipi_` is false and get the key back to the
    // register; other kinds keep `git` null, so their header has no key.
    QWidget *git = nullptr;
    if (kasaTuru) {
      auto *t = new KasaTusu(
          QStringLiteral("🧾 Kasaya git ›"), [this] { kasayaGit(); }, tema::Rol::marka,
          tema::Rol::markaUstu, 40, 15, {}, this);
      t->setObjectName(QStringLiteral("kasayaGit"));
      t->setFixedWidth(170);
      git = t;
    }
    ogeler << baslik(kasaTuru ? QStringLiteral("Günün özeti") : QStringLiteral("Bugün"), git, this);
    vardiya();
    ogeler << ozet_sayfasi::gunOgeleri(isletme_.kod, tur, kurye, this);
    w = liste(ogeler);
    w->setObjectName(QStringLiteral("gununOzeti"));
  } else {
    // A delivery business's day: the courier summary brings its own header.
    vardiya();
    auto *k = new KuryeOzeti(isletme_, this);
    k->setObjectName(QStringLiteral("kuryeOzeti"));
    ogeler << k;
    ogeler << new VergiTakvimi(this);
    w = liste(ogeler);
  }
  icerik_ = w;
  duzen_->addWidget(w);
}

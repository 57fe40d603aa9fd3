/*
 * Holds one planner page per kind of staff in a stack and decides which of them is shown.
 * Everything runs through `yenile()`: the constructor, a change of the sections, the two
 * background reads and a press on a pill each change at most one piece of state and then call it.
 * It closes pages of kinds no longer offered, rebuilds the pill rows and creates missing pages,
 * then brings the chosen one to the front. Pages that stay offered are never rebuilt, so they keep
 * their state.
 */
#include "mesai_plani/mesai_plani_gruplu.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "mesai_plani/mesai_plani_arka.h"
#include "mesai_plani/mesai_plani_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "tema/mesai_renkleri.h"
#include "tema/tema.h"

namespace {

// Tests the trimmed text but returns it as received, so a name of blanks takes the fallback while
// a real name keeps its spacing.
QString grupluAd(const QString &t, const char *yedek) {
  return t.trimmed().isEmpty() ? QString::fromUtf8(yedek) : t;
}

}  // namespace

MesaiPlaniGruplu::MesaiPlaniGruplu(QString f, Eylemler eylemler, QWidget *ust)
    : QWidget(ust), f_(std::move(f)), eylemler_(std::move(eylemler)) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  yigin_ = new QStackedWidget(this);
  d->addWidget(yigin_);
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] { yenile(); });
  // The page does not wait for this read or the next: the member defaults serve until each answer
  // calls `yenile()` again.
  auto *adOkuma = new bilesenler::Arkada(this);
  adOkuma->baslat<mesai_plani_arka::BolumAdlari>(mesai_plani_arka::bolumAdlari(f_),
                                                 [this](mesai_plani_arka::BolumAdlari c) {
                                                   mutfakAdi_ = grupluAd(c.mutfak, "Mutfak");
                                                   salonAdi_ = grupluAd(c.salon, "Salon");
                                                   yenile();
                                                 });
  auto *profilOkuma = new bilesenler::Arkada(this);
  profilOkuma->baslat<bool>(
      mesai_plani_arka::kuryeliMi(f_),
      [this](bool k) {
        kuryeVar_ = k;
        yenile();
      },
      [](std::exception_ptr) { /* the courier kind stays offered */ });
  yenile();
}

QStringList MesaiPlaniGruplu::turler() const {
  const bool personel = isletme_ekleri::bolumAcik(QStringLiteral("calisanlar"));
  QStringList l;
  // Couriers are offered whenever the staff section is off, even if the profile switches them off.
  // The list therefore has at least one kind, which `l.first()` in `yenile()` relies on.
  if (kuryeVar_ || !personel) l << QStringLiteral("kurye");
  if (personel) l << QStringLiteral("mutfak") << QStringLiteral("salon");
  return l;
}

MesaiPlaniSayfasi *MesaiPlaniGruplu::sayfa(const QString &tur) const { return sayfalar_.value(tur); }

void MesaiPlaniGruplu::turSec(const QString &tur) {
  // The choice is stored even when that kind is not offered. `yenile()` falls back only for what
  // it shows, so the choice takes effect again once the kind returns.
  seciliGrup_ = tur;
  yenile();
}

QStringList MesaiPlaniGruplu::haplar() const {
  QStringList l;
  // Every page's switcher shows the same pills: the first one's are read.
  if (QWidget *s = sekmeler_.value(turler().value(0)); s && !s->isHidden())
    for (auto *b : s->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) l << b->text();
  return l;
}

void MesaiPlaniGruplu::yenile() {
  const bool personel = isletme_ekleri::bolumAcik(QStringLiteral("calisanlar"));
  const bool kuryeSekmesi = kuryeVar_ || !personel;
  const QStringList l = turler();
  QString goster;
  // With couriers off and staff on, the initial choice "kurye" opens "salon", not "mutfak", which
  // is first in the list. Any other choice that is not offered falls back to the first kind.
  if (!kuryeSekmesi && seciliGrup_ == QLatin1String("kurye"))
    goster = QStringLiteral("salon");
  else
    goster = l.contains(seciliGrup_) ? seciliGrup_ : l.first();
  // Pages of kinds no longer offered close.
  for (auto it = sayfalar_.begin(); it != sayfalar_.end();) {
    if (!l.contains(it.key())) {
      // The switcher entry goes with its page, so a kind offered again later starts with a new
      // page and a new row. The map holds guarded pointers, hence the null check.
      if (it.value()) bilesenler::cikarSonraSil(it.value());
      sekmeler_.remove(it.key());
      it = sayfalar_.erase(it);
    } else {
      ++it;
    }
  }
  auto etiket = [&](const QString &t) {
    return t == QLatin1String("kurye")    ? QStringLiteral("Kuryeler")
           : t == QLatin1String("mutfak") ? mutfakAdi_
                                          : salonAdi_;
  };
  const QColor vurgu = tema::renk(tema::Rol::marka);
  for (const QString &t : l) {
    // The switcher of each page: a row of pills, built anew with the names.
    QWidget *sekme = sekmeler_.value(t);
    if (!sekme) {
      // Built without a parent, because the page it is handed to below may not exist yet.
      sekme = new QWidget;
      sekme->setObjectName(QStringLiteral("turSecici"));
      new QHBoxLayout(sekme);
      sekme->layout()->setContentsMargins(3, 3, 3, 3);
      sekmeler_.insert(t, sekme);
    }
    bilesenler::duzeniBosalt(sekme->layout());
    // With the staff section off there is a single kind, so the row stays empty and hidden, and
    // `haplar()` returns nothing.
    sekme->setVisible(personel);
    sekme->setStyleSheet(QStringLiteral("#turSecici{background:%1;border-radius:8px;}")
                             .arg(tema::renk(tema::Rol::zemin).name()));
    if (personel) {
      for (const QString &x : l) {
        auto *b = new QPushButton(etiket(x), sekme);
        b->setObjectName(QStringLiteral("tur_") + x);
        const bool secili = x == goster;
        b->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:6px;padding:4px "
                           "12px;font-size:13px;font-weight:600;}")
                .arg(secili ? vurgu.name() : tema::renk(tema::Rol::zemin).name(),
                     secili ? mesai_renkleri::parlak().name() : tema::renk(tema::Rol::metinKoyu).name()));
        // `x` is captured by value because the loop's list is gone by the time of the press. The
        // press leads back into `yenile()`, which empties the very row this pill sits in.
        connect(b, &QPushButton::clicked, this, [this, x] { turSec(x); });
        sekme->layout()->addWidget(b);
      }
    }
    if (!sayfalar_.value(t)) {
      MesaiPlaniSayfasi::Eylemler e;
      if (t == QLatin1String("kurye")) {
        e.kisiyeGit = eylemler_.kuryeyeGit;
      } else {
        auto git = eylemler_.calisanlaraGit;
        // The staff action takes no arguments, so the kind and phone are dropped. The check is
        // needed because calling an empty `std::function` throws.
        e.kisiyeGit = [git](const QString &, const QString &) {
          if (git) git();
        };
      }
      e.ilanVer = eylemler_.ilanVer;
      // The courier planner is asked for with an empty kind, the staff planners with their own
      // key.
      auto *s = new MesaiPlaniSayfasi(f_, t == QLatin1String("kurye") ? QString() : t, sekme, e, yigin_);
      s->setObjectName(QStringLiteral("mesaiPlani_") + t + f_);
      sayfalar_.insert(t, s);
      yigin_->addWidget(s);
    }
  }
  gosterilen_ = goster;
  if (MesaiPlaniSayfasi *s = sayfalar_.value(goster)) yigin_->setCurrentWidget(s);
}

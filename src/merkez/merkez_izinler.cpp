/*
 * Draws the permissions page of the headquarters from the shared state, and draws it again whole
 * when that state changes, a row is opened or closed, or a save succeeds. Each drawing builds a
 * new body; only the managers card and the open row's section chooser are carried from the old
 * body to the new one, so their working state outlives it. A change in the chooser starts
 * _kisitla, which looks the business up in durum_, the copy of the state taken by the last
 * drawing, writes the closed sections and draws again.
 */
#include "merkez/merkez_izinler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "merkez/merkez.h"
#include "merkez/merkez_arka.h"
#include "merkez/merkez_ayarlar.h"
#include "merkez/merkez_isleri.h"
#include "merkez/merkez_ogeleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "merkez/merkez_yoneticiler.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

// The layout has to exist before the first ciz, which puts the body into layout(). With `this` as
// the connection's context, state changes stop reaching the page once it is destroyed.
Izinler::Izinler(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("_Izinler"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
}

// One optional code holds the open row, so at most one is open: with "a" open, ac("b") closes a
// and opens b, and a second ac("b") leaves none open.
void Izinler::ac(const QString &kod) {
  acik_ = acik_ == kod ? std::nullopt : std::optional<QString>(kod);
  ciz();
}

// The arguments are taken by value because they must outlive the caller while the write is
// suspended.
QCoro::Task<> Izinler::_kisitla(QString kod, QStringList bolumler) {
  QPointer<Izinler> ben(this);
  QCoro::Task<> is = merkez_arka::kisitYaz(merkez::isletmeDugumu(durum_, kod), kod, bolumler);
  // False also covers a page that has gone while waiting, so no member may be touched on that
  // path.
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return;
  hata_.clear();
  ciz();
}

void Izinler::ciz() {
  durum_ = merkez::merkezDurumu().degerYaDaBos();
  const bool sahip = merkez_arka::durumOku(durum_).sahip;
  // The open row's chooser keeps its working list across redraws.
  QPointer<BolumSecimi> secim = secim_;
  // Both kept widgets must leave the old body before it is deleted, or they would go with it.
  // `secim` remembers the old chooser, since the loop below may point secim_ at a new one.
  merkez_isleri::_govdeyiBirak(this, govde_, {secim, yoneticiler_});
  QVBoxLayout *gy = nullptr;
  auto *g = merkez_isleri::_sutun(&gy, 16, this);
  auto *bilgi = new QFrame(g);
  bilgi->setObjectName(QStringLiteral("bilgiKutusu"));
  ogeler::rol(bilgi, Rol::bilgiKutusu, QStringLiteral("QFrame#bilgiKutusu{border-radius:12px;}"));
  auto *by = new QVBoxLayout(bilgi);
  by->setContentsMargins(12, 12, 12, 12);
  by->addWidget(ayar_ortak::yazi(
      QStringLiteral(
          "Sahip bütün işletmelerine girer. Sorumlular merkezin verdiği e-posta ve şifreyle yalnız kendi "
          "işletmesine (bölüm müdürü kendi bölümüne) girer; sorumluları ve görebilecekleri bölümleri "
          "buradan verirsiniz. Başka sahipli bayiye merkez yalnız bakar."),
      bilgi, QStringLiteral("font-size:14px;")));
  gy->addWidget(bilgi);
  if (sahip) {
    // Built at the first drawing for an owner and then moved from body to body; setParent hides a
    // widget, hence the show() below.
    if (!yoneticiler_) yoneticiler_ = new Yoneticiler(g);
    yoneticiler_->setParent(g);
    gy->addWidget(yoneticiler_);
    yoneticiler_->show();
  } else if (yoneticiler_) {
    yoneticiler_->deleteLater();
  }
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  y->addWidget(ayar_ortak::yazi(QStringLiteral("İşletmelerin izinleri"), ic,
                                QStringLiteral("font-size:15px;font-weight:600;"), QStringLiteral("baslik")));
  if (!hata_.isEmpty()) {
    auto *e = ayar_ortak::yazi(hata_, ic, {}, QStringLiteral("hata"));
    ogeler::rol(e, Rol::hata);
    y->addWidget(e);
  }
  auto *kutu = new QFrame(ic);
  kutu->setObjectName(QStringLiteral("isletmeler"));
  ogeler::rol(kutu, Rol::kart, QStringLiteral("QFrame#isletmeler{border-radius:8px;}"));
  auto *ky = new QVBoxLayout(kutu);
  ky->setContentsMargins(0, 0, 0, 0);
  ky->setSpacing(0);
  int i = 0;
  // Stays false when the old chooser finds no place in this drawing: its row was closed, another
  // was opened, or its business left the list.
  bool secimKullanildi = false;
  for (const Json &is : merkez::merkezIsletmeleri(durum_)) {
    if (i++ > 0) ky->addWidget(ayar_ortak::cizgi(kutu));
    const merkez_arka::Isletme isletme = merkez_arka::isletmeOku(is);
    const QString kod = isletme.kod;
    const Json dugum = merkez::isletmeDugumu(durum_, kod);
    const QStringList kapali = merkez_arka::kapaliBolumler(dugum);
    // An empty acik_ equals no code, so with nothing open each row is drawn closed.
    const bool acik = acik_ == kod;
    auto *satir = new QWidget(kutu);
    satir->setObjectName(QStringLiteral("isletme:") + kod);
    auto *sy = new QVBoxLayout(satir);
    sy->setContentsMargins(8, 8, 8, 8);
    // `kod` is captured by copy because the handler outlives this turn of the loop. A click
    // redraws the page from inside the row being replaced, which works because the old body is
    // deleted later, not at once.
    auto *bas = new TiklanirAlan([this, kod] { ac(kod); }, satir);
    bas->setObjectName(QStringLiteral("baslik"));
    auto *bh = new QHBoxLayout(bas);
    bh->setContentsMargins(0, 0, 0, 0);
    auto etiket = [&](QLabel *l) {
      // The labels let the mouse through, so a click on a text still lands on the clickable
      // header.
      l->setAttribute(Qt::WA_TransparentForMouseEvents);
      bh->addWidget(l);
    };
    etiket(ayar_ortak::yazi(QStringLiteral("🏪 ") + isletme.ad, bas, QStringLiteral("font-weight:bold;"),
                            QStringLiteral("ad")));
    etiket(merkez::kucukEtiket(merkez::turEtiketi(durum_, is), ogeler::Rol::zeminKoyuHap, bas));
    if (!kapali.isEmpty()) {
      auto *k = ayar_ortak::yazi(
          QStringLiteral("🔒 ") + QString::number(kapali.size()) + QStringLiteral(" bölüm kapalı"), bas, {},
          QStringLiteral("kapali"));
      ogeler::rol(k, Rol::hata, QStringLiteral("font-size:12px;"));
      etiket(k);
    }
    bh->addStretch();
    auto *ok =
        ayar_ortak::yazi(acik ? QStringLiteral("▾") : QStringLiteral("▸"), bas, {}, QStringLiteral("ok"));
    ogeler::rol(ok, Rol::ikincil);
    etiket(ok);
    sy->addWidget(bas);
    if (acik) {
      auto *alt = new QWidget(satir);
      auto *ay = new QVBoxLayout(alt);
      ay->setContentsMargins(24, 4, 0, 0);
      ay->setSpacing(12);
      // The owner gets the chooser even for a business that has no node yet; others get it only
      // where a node exists.
      if (sahip || dugum.is_object()) {
        // The old chooser is reused only for the same business. It then keeps its own working list
        // and is not given `kapali` again.
        BolumSecimi *b = secim && secim->property("kod").toString() == kod ? secim.data() : nullptr;
        if (!b) {
          b = new BolumSecimi(
              QStringLiteral(
                  "İşaretli bölümleri bu işletme (sahibi, sorumluları, merkez yöneticileri) göremez:"),
              kapali, [this, kod](QStringList l) { bilesenler::arkada(_kisitla(kod, l), this); }, true, alt);
          // The next drawing compares this property with the open row's code to decide on reuse.
          b->setProperty("kod", kod);
          secim_ = b;
        } else {
          secimKullanildi = true;
        }
        b->setParent(alt);
        ay->addWidget(b);
        b->show();
      }
      if (isletme.disSahip) {
        auto *n = ayar_ortak::yazi(QStringLiteral("Bu bayinin kendi sahibi var; sorumlularını sahibi atar."),
                                   alt, {}, QStringLiteral("kendiSahibi"));
        ogeler::rol(n, Rol::ikincil, QStringLiteral("font-size:12px;"));
        ay->addWidget(n);
      } else {
        // A null widget means there is nothing to show for the accounts, and the row goes without
        // them.
        if (QWidget *k = merkez_yerlesimi::kullanicilar(kod, alt)) ay->addWidget(k);
      }
      sy->addWidget(alt);
    }
    ky->addWidget(satir);
  }
  y->addWidget(kutu);
  // An unused chooser was put back under the page by _govdeyiBirak and would otherwise stay there
  // as a hidden child.
  if (secim && !secimKullanildi) secim->deleteLater();
  gy->addWidget(new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), g));
  govde_ = g;
  layout()->addWidget(g);
  g->show();
}

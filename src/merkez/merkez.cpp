/*
 * Draws the headquarters page and the summary of its businesses. MerkezSayfasi follows the shared
 * merkezDurumu, decides from it between reading, set-up, wrong device and open, and when open lets
 * icerik choose the widgets of the tab. The summary tabs hold a MerkezOzeti, which reads the rows
 * of its day again on every published state. It shows them as one table, or, when limited to one
 * kind, passes them to SubeKartlari, whose cards open one at a time. The page redraws only when
 * its signature changes; the summary redraws after its reads.
 */
#include "merkez/merkez.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "merkez/merkez_anlasmali.h"
#include "merkez/merkez_ayarlar.h"
#include "merkez/merkez_cagri.h"
#include "merkez/merkez_isleri.h"
#include "merkez/merkez_izinler.h"
#include "merkez/merkez_odemeler.h"
#include "merkez/merkez_ogeleri.h"
#include "merkez/merkez_reklamlari.h"
#include "merkez/merkez_sablonlar.h"
#include "merkez/merkez_sema.h"
#include "merkez/merkez_sube_kapat.h"
#include "merkez/merkez_subeler.h"
#include "merkez/merkez_yerlesimi.h"
#include "merkez/merkez_yoneticiler.h"
#include "ortak/ekip/mudur_mesaileri.h"
#include "ortak/ekip/vardiya_mudurleri.h"
#include "ortak/ogeler/ayar_capasi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ogeler::Rol;

namespace merkez {

QLabel *kucukEtiket(const QString &metin, ogeler::Rol rol, QWidget *ust) {
  auto *r = new ogeler::Rozet(metin, rol, false, ust);
  r->setObjectName(QStringLiteral("kucukEtiket"));
  return r;
}

// Looks the key up in a table built on the first call. An unknown key gives an empty string, so
// the page title would then end after its separator.
QString sekmeBasligi(const QString &a) {
  static const QList<std::pair<QString, QString>> t{
      {"ozet", "Özet"},
      {"subeler", "Şubeler"},
      {"bayiler", "Bayiler"},
      {"franchise", "Franchise"},
      {"farkli", "Farklı tür işletmeler"},
      {"duyurular", "Duyurular"},
      {"kampanyalar", "Kampanyalar"},
      {"ise-alim", "İşe alım"},
      {"anlasmali", "Anlaşmalı firmalar"},
      {"muhasebe", "Genel muhasebe"},
      {"reklamlar", "Reklam panoları"},
      {"menu", "Menü şablonu"},
      {"cagri", "Çağrı merkezi"},
      {"odemeler", "Ödemeler"},
      {"izinler", "İzinler"},
      {"sema", "Şema"},
      {"gunsonu", "Gün sonu"},
      {"ayar", "Ayarlar"},
  };
  for (const auto &[k, b] : t)
    if (k == a) return b;
  return {};
}

// Leaves the headquarters mode, opens the settings page and then names the section
// "merkez-sistemi" through the shared anchor.
void _ayarlaraGit() {
  merkezModu().ayarla(false);
  panel::sayfaAc(Sayfa::ayarlar);
  ayarlar::ayarCapasi().ayarla(QStringLiteral("merkez-sistemi"));
}

}  // namespace merkez

namespace {

QFrame *_merkezMetinKarti(const QString &metin, QWidget *ust, const QString &ad) {
  QVBoxLayout *y = nullptr;
  // kart returns the frame and hands its inner layout back through `y`; rows must be added to that
  // layout. The other cards here are built the same way.
  QFrame *k = ayar_ortak::kart(QString(), ust, &y, 16, 6);
  kartAdi(k, ad);
  y->addWidget(ayar_ortak::yazi(metin, k, {}, QStringLiteral("metin")));
  return k;
}

QPushButton *_merkezDoluDugme(const QString &metin, QWidget *ust, const QString &ad) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  ogeler::rol(b, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  return b;
}

// A card 512 wide at the top centre.
QWidget *_merkezOrtaKart(QWidget *kart, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(16, 16, 16, 16);
  // The card was made as a child of `ust`; moving it under `w` lets the page drop both by dropping
  // `w`.
  kart->setParent(w);
  kart->setFixedWidth(512);
  // Equal stretches on both sides keep the fixed width card in the middle however wide the page
  // is.
  h->addStretch();
  h->addWidget(kart, 0, Qt::AlignTop);
  h->addStretch();
  return w;
}

// The way in when no headquarters is set up.
QWidget *_merkezAc(QWidget *ust) {
  QVBoxLayout *y = nullptr;
  QFrame *k = ayar_ortak::kart(QStringLiteral("🏛 Merkez"), ust, &y, 20, 10);
  kartAdi(k, QStringLiteral("merkezAc"));
  auto *n = ayar_ortak::yazi(
      QStringLiteral(
          "Merkez, birden fazla işletmesi (şube, bayi ya da farklı türde işletme) olanlar içindir. "
          "Açınca bütün işletmeleriniz tek ekranda görünür."),
      k);
  ogeler::rol(n, Rol::ikincil);
  y->addWidget(n);
  auto *b = _merkezDoluDugme(QStringLiteral("Ayarlar › Merkez sistemi"), k, QStringLiteral("ayarlaraGit"));
  QObject::connect(b, &QPushButton::clicked, b, [] { merkez::_ayarlaraGit(); });
  y->addWidget(b, 0, Qt::AlignLeft);
  return _merkezOrtaKart(k, ust);
}

// The card for a headquarters that is set up but not open on this device. Its title is the
// headquarters' own name when the state carries one, else the plain word.
QWidget *_cihazDegil(const merkez_arka::Durum &durum, QWidget *ust) {
  QVBoxLayout *y = nullptr;
  QFrame *k = ayar_ortak::kart(
      QStringLiteral("🏛 ") + (durum.merkezAdVar ? durum.merkezAd : QStringLiteral("Merkez")), ust, &y, 20,
      10);
  kartAdi(k, QStringLiteral("merkezCihaziDegil"));
  auto *n = ayar_ortak::yazi(
      QStringLiteral("Merkez'e yalnız merkez cihazlarından girilir; bu cihaz merkez cihazı değil."), k);
  ogeler::rol(n, Rol::ikincil);
  y->addWidget(n);
  auto *b = _merkezDoluDugme(QStringLiteral("İşletmeye dön"), k, QStringLiteral("isletmeyeDon"));
  QObject::connect(b, &QPushButton::clicked, b, [] {
    panel::sayfaAc(Sayfa::ozet);
    merkez::merkezModu().ayarla(false);
  });
  y->addWidget(b, 0, Qt::AlignLeft);
  return _merkezOrtaKart(k, ust);
}

}  // namespace

// ---------------------------------------------------------------- the page

MerkezSayfasi::MerkezSayfasi(QString sekme, Isletme isletme, QWidget *ust)
    : QWidget(ust), sekme_(std::move(sekme)), isletme_(std::move(isletme)) {
  // The layout must exist before the first ciz, which adds the body to it. That direct call is
  // needed because the state may have been published before this page was made, with no signal to
  // follow.
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
}

// The code the day-end parts and the daily code work with: the headquarters' own, or the
// business's code while the state gives none.
QString MerkezSayfasi::raporKodu() const {
  const QString kod = merkez_arka::durum().kod;
  return kod.isEmpty() ? isletme_.kod : kod;
}

// Turns the state into a short signature and rebuilds the body only when it differs from the last
// one. An owner's open page has "acik:sahip": a further state with the same role returns early and
// leaves the tab's widgets and their input alone, while another role gives another signature and a
// new body.
void MerkezSayfasi::ciz() {
  const auto &okunan = merkez::merkezDurumu().deger();
  std::optional<merkez_arka::Durum> d;
  // `d` stays empty until a state has been published, which is not the same as a state that says
  // closed.
  if (okunan) d = merkez_arka::durumOku(*okunan);
  QString imza;
  if (!d)
    imza = QStringLiteral("yok");
  else if (!d->acik)
    imza = d->kurulu ? QStringLiteral("cihazDegil") : QStringLiteral("ac");
  else
    imza = QStringLiteral("acik:") + d->rol;
  // The components below follow the state themselves; the page is drawn
  // again only when what it places changes.
  if (govde_ && imza == imza_) return;
  imza_ = imza;
  // The old body is let go before the new one is made; on the first draw govde_ is null.
  merkez_isleri::_govdeyiBirak(this, govde_);
  QWidget *g = nullptr;
  if (!d) {
    // The shared state is read elsewhere; a failed read publishes it closed.
    auto *l = new OkumaDurumu(nullptr, this);
    l->setObjectName(QStringLiteral("yukleniyor"));
    l->hizalamaAyarla(Qt::AlignCenter);
    g = l;
  } else if (imza == QLatin1String("cihazDegil")) {
    g = _cihazDegil(*d, this);
  } else if (imza == QLatin1String("ac")) {
    g = _merkezAc(this);
  } else if (sekme_ == QLatin1String("menu")) {
    // This tab fills the page itself: it gets neither the scrolled page with its title nor the
    // access requests card that the other tabs have on top.
    g = new MenuSablonu(this);
  } else {
    QWidget *ic = nullptr;
    QVBoxLayout *y = nullptr;
    // The call returns the outer widget for the page and fills in `ic`, the parent for the
    // content, and `y`, the layout the content goes into.
    auto *alan = merkez_isleri::_kaydirilanSayfa(
        QStringLiteral("🏛 Merkez · ") + merkez::sekmeBasligi(sekme_), 0, this, &ic, &y);
    y->addSpacing(16);
    y->addWidget(new KodsuzErisimTalepleri(ic));
    y->addWidget(icerik(*d, ic));
    y->addStretch();
    g = alan;
  }
  govde_ = g;
  layout()->addWidget(g);
  g->show();
}

// Picks the widgets for the tab by its key. The role is read only here, at building time, which is
// why ciz keeps it in the signature. "menu" does not come this far, and a key that matches no
// branch leaves an empty widget.
QWidget *MerkezSayfasi::icerik(const merkez_arka::Durum &durum, QWidget *ust) {
  const QString &rol = durum.rol;
  const bool sahip = rol == QLatin1String("sahip");
  const QString &s = sekme_;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("sekmeIcerigi"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(16);
  if (s == QLatin1String("ozet")) {
    y->addWidget(new MerkezOzeti(isletme_, std::nullopt, w));
  } else if (s == QLatin1String("subeler") || s == QLatin1String("bayiler") ||
             s == QLatin1String("franchise") || s == QLatin1String("farkli")) {
    auto *o = new MerkezOzeti(isletme_, s, w);
    // Replaces the name "merkezOzeti" set by the constructor, so each of the four kinds can be
    // found by its own key.
    o->setObjectName(s);
    y->addWidget(o);
    // Invitations are for the owner and for these two kinds only; the flag tells the franchise
    // form from the dealer form.
    if (sahip && (s == QLatin1String("bayiler") || s == QLatin1String("franchise")))
      y->addWidget(new BayiDavetleri(s == QLatin1String("franchise"), w));
  } else if (s == QLatin1String("duyurular") || s == QLatin1String("kampanyalar")) {
    y->addWidget(new MerkezDuyurulari(s == QLatin1String("kampanyalar"), w));
  } else if (s == QLatin1String("ise-alim")) {
    y->addWidget(new MerkezIseAlim(w));
  } else if (s == QLatin1String("cagri")) {
    y->addWidget(new CagriMerkezi(w));
  } else if (s == QLatin1String("gunsonu")) {
    // Either part may come back null and is then left out. Both take the code from raporKodu, so
    // they report on the same place.
    if (QWidget *g = merkez_yerlesimi::gunSonu(raporKodu(), QStringLiteral("Bütün işletmeler"), w))
      y->addWidget(g);
    if (QWidget *c = merkez_yerlesimi::cokSatanlar(raporKodu(), w)) {
      y->addSpacing(8);
      y->addWidget(c);
    }
  } else if (s == QLatin1String("odemeler")) {
    // Other roles get a card saying who may do this instead of an empty tab.
    if (sahip)
      y->addWidget(new MerkezOdemeler(w));
    else
      y->addWidget(_merkezMetinKarti(QStringLiteral("Ödemeleri Merkez sahibi yapar."), w,
                                     QStringLiteral("yalnizSahip")));
  } else if (s == QLatin1String("ayar")) {
    // The owner gets the editing parts one under the other; any other role sees only a card that
    // names its own role.
    if (sahip) {
      y->addWidget(new GunlukKodum(raporKodu(), true, w));
      y->addWidget(new MerkezOrtakAyarlar(w));
      y->addWidget(new MudurDugmeSablonu(w));
      y->addWidget(new MerkezAyar(w));
      y->addWidget(new MerkezSubeKapat(w));
    } else {
      y->addWidget(
          _merkezMetinKarti(QStringLiteral("Merkez ayarlarını yalnız sahibi değiştirir. Göreviniz: ") +
                                merkez::rolEtiketi(rol) + QStringLiteral("."),
                            w, QStringLiteral("yalnizSahip")));
    }
  } else if (s == QLatin1String("anlasmali")) {
    y->addWidget(new MerkezAnlasmali(w));
  } else if (s == QLatin1String("sema")) {
    y->addWidget(new MerkezSema(w));
  } else if (s == QLatin1String("muhasebe")) {
    y->addWidget(new MerkezMuhasebe(w));
  } else if (s == QLatin1String("reklamlar")) {
    y->addWidget(new MerkezReklamlari(w));
  } else if (s == QLatin1String("izinler")) {
    y->addWidget(new Izinler(w));
  }
  return w;
}

// ---------------------------------------------------------------- summary

namespace {

// The weights of the eight columns add up to 20. In a row 1056 wide, seven gaps of 8 leave 1000:
// the first column gets 250, the seventh 150 and the others 100 each.
constexpr int _ozetAgirliklari[8] = {5, 2, 2, 2, 2, 2, 3, 2};

// A row of the table: cells sized by their weights alone.
QWidget *_ozetSatiri(const QList<QWidget *> &hucreler, QWidget *ust) {
  // Each row is a layout of its own, so nothing but equal weights and equal outer width lines the
  // columns up. A row may have at most eight cells, because the cell's index picks its weight.
  auto *r = new QWidget(ust);
  auto *h = new QHBoxLayout(r);
  h->setContentsMargins(0, 6, 0, 6);
  h->setSpacing(8);
  for (int i = 0; i < hucreler.size(); ++i) {
    QWidget *c = hucreler[i];
    c->setParent(r);
    // Ignored takes the content's width out of the sum; otherwise a long name would widen its
    // column in that row only.
    c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(c, _ozetAgirliklari[i]);
  }
  return r;
}

// The cell is made without a parent; _ozetSatiri takes it over. An empty `ad` leaves the object
// unnamed.
QLabel *_ozetHucre(const QString &metin, Qt::Alignment hiza, const QString &ad = {}) {
  auto *l = new QLabel(metin);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(hiza | Qt::AlignVCenter);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

}  // namespace

MerkezOzeti::MerkezOzeti(Isletme isletme, std::optional<QString> tur, QWidget *ust)
    : QWidget(ust),
      isletme_(std::move(isletme)),
      tur_(std::move(tur)),
      durum_(merkez::merkezDurumu().degerYaDaBos()),
      gun_(QDate::currentDate()) {
  setObjectName(QStringLiteral("merkezOzeti"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // Every published state, even an unchanged one, reads again.
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] {
    // The state is taken over before the read starts, because _oku sorts the rows by kind with it.
    durum_ = merkez::merkezDurumu().degerYaDaBos();
    bilesenler::arkada(_oku(), this);
  });
  // The first draw has no rows yet and shows the read state; the read started after it draws again
  // with the answer.
  ciz();
  bilesenler::arkada(_oku(), this);
}

// Reads the rows of gun_, keeps those of the wanted kind and redraws. On a failure the callback
// stores the message and redraws, while satirlar_ keeps the rows read before.
QCoro::Task<> MerkezOzeti::_oku() {
  auto c = co_await bilesenler::Arkada::bekle(okuyucu_, merkez_arka::merkezOzeti(gun_),
                                              [this](std::exception_ptr e) {
                                                hata_ = paketler::hataMetni(e);
                                                ciz();
                                              });
  // Without an answer nothing is changed here, so the old rows stay.
  if (!c) co_return;
  // Cleared before the redraw, so the error line of an earlier failure disappears with the first
  // good answer.
  hata_.clear();
  QList<merkez_arka::OzetSatiri> s;
  for (const merkez_arka::OzetSatiri &r : *c)
    if (!tur_ || merkez::merkezTuru(durum_, r.kod) == *tur_) s << r;
  satirlar_ = s;
  ciz();
}

// Does not redraw by itself: the date button and the rows change together when the read ends.
void MerkezOzeti::gunAyarla(QDate gun) {
  gun_ = gun;
  bilesenler::arkada(_oku(), this);
}

// Offers the days from the start of 2024 to today. The widget may be gone by the time the picker
// closes, hence the check of `ben` before any member is used.
QCoro::Task<> MerkezOzeti::gunSec() {
  QPointer<MerkezOzeti> ben(this);
  const auto g = co_await stok_ortak::tarihSecici(this, gun_, QDate(2024, 1, 1), QDate::currentDate());
  if (!ben || !g) co_return;
  gunAyarla(*g);
}

// Both forms of the summary end here. The code is taken by value because the row it came from can
// be replaced while this waits.
QCoro::Task<> MerkezOzeti::_gir(QString kod) {
  panel::sayfaAc(Sayfa::ozet);
  co_await merkez::isletmeyeGir(kod, isletme_.kod);
}

// Lets the owner choose another business for a manager and sends the move. The row and the manager
// are copies, since a read during the dialog may replace satirlar_ and the table.
QCoro::Task<> MerkezOzeti::_mudurTasi(merkez_arka::OzetSatiri satir, merkez_arka::OzetMuduru mudur) {
  QPointer<MerkezOzeti> ben(this);
  const QString kaynak = satir.kod;
  QList<merkez_arka::OzetSatiri> secenekler;
  for (const merkez_arka::OzetSatiri &r : satirlar_.value_or(QList<merkez_arka::OzetSatiri>{}))
    if (r.kod != kaynak) secenekler << r;
  // With no other business there is nothing to choose, so no dialog opens.
  if (secenekler.isEmpty()) co_return;
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("mudurTasi"));
  d->setWindowTitle(mudur.ad + QStringLiteral(" hangi şubeye taşınsın?"));
  auto *y = new QVBoxLayout(d);
  auto *b = ayar_ortak::yazi(d->windowTitle(), d, QStringLiteral("font-weight:600;"));
  y->addWidget(b);
  // Shared by the click handlers and this coroutine, so the choice can still be read after the
  // dialog has closed.
  auto secilen = std::make_shared<QString>();
  for (const merkez_arka::OzetSatiri &r : secenekler) {
    auto *e = new QPushButton(r.ad.isEmpty() ? r.kod : r.ad, d);
    e->setObjectName(QStringLiteral("secenek:") + r.kod);
    ogeler::rol(e, Rol::duz, QStringLiteral("QPushButton{text-align:left;padding:8px 12px;}"));
    // The code is copied into the handler; `r` is only the loop's reference.
    connect(e, &QPushButton::clicked, d, [d, secilen, k = r.kod] {
      *secilen = k;
      d->accept();
    });
    y->addWidget(e);
  }
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // Ends without a move when the summary went away during the wait, the dialog was cancelled or no
  // business was picked.
  if (!ben || sonuc != QDialog::Accepted || secilen->isEmpty()) co_return;
  QCoro::Task<> is = merkez_arka::mudurTasi(kaynak, std::move(mudur), *secilen);
  // A write that does not succeed ends here, so neither the message nor the new read follows it.
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return;
  bilesenler::bildir(this, QStringLiteral("Müdüre bildirim gitti; kabul edince yeni şubeye geçer."), false,
                     4000);
  // The rows are read again rather than changed by hand, so a mark for a manager on the move comes
  // from the answer.
  co_await _oku();
}

// Has two forms. A summary of one kind shows cards once it has rows; before that, and for all
// businesses, it shows a card with the heading, the day button and either the read state or the
// table.
void MerkezOzeti::ciz() {
  if (tur_ && satirlar_) {
    // The heading card from before the first answer is removed once. tablo_ points into it and has
    // to be cleared with it.
    if (govde_) {
      duzen_->removeWidget(govde_);
      bilesenler::cikarSonraSil(govde_);
      govde_ = nullptr;
      tablo_ = nullptr;
    }
    // The cards widget is made once and then only updated, so the card the user has open stays
    // open after a new read.
    if (!kartlar_) {
      kartlar_ = new SubeKartlari([this](QString kod) { bilesenler::arkada(_gir(kod), this); }, this);
      duzen_->addWidget(kartlar_);
    }
    kartlar_->guncelle(durum_, *satirlar_);
    kartlar_->show();
    return;
  }
  // This form is rebuilt whole on each draw; tablo_ goes with the old body and is set again only
  // if there are rows.
  if (govde_) {
    duzen_->removeWidget(govde_);
    bilesenler::cikarSonraSil(govde_);
  }
  tablo_ = nullptr;
  QVBoxLayout *y = nullptr;
  QFrame *k = ayar_ortak::kart(QString(), this, &y, 16, 10);
  kartAdi(k, QStringLiteral("ozetKarti"));
  auto *ust = new QWidget(k);
  auto *h = new QHBoxLayout(ust);
  h->setContentsMargins(0, 0, 0, 0);
  QString baslik = tur_ ? merkez::sekmeBasligi(*tur_) : QStringLiteral("Bütün işletmeler");
  // The count appears once rows are there: with 12 businesses the heading is "Bütün işletmeler
  // (12)".
  if (satirlar_) baslik += QStringLiteral(" (") + QString::number(satirlar_->size()) + QStringLiteral(")");
  h->addWidget(ayar_ortak::yazi(baslik, ust, QStringLiteral("font-size:16px;font-weight:bold;"),
                                QStringLiteral("baslik")),
               1);
  auto *gun = new QPushButton(gun_.toString(QStringLiteral("dd.MM.yyyy")), ust);
  gun->setObjectName(QStringLiteral("gun"));
  ogeler::rol(gun, Rol::sessiz, QStringLiteral("QPushButton{border-radius:6px;padding:4px 10px;}"));
  connect(gun, &QPushButton::clicked, this, [this] { bilesenler::arkada(gunSec(), this); });
  h->addWidget(gun);
  y->addWidget(ust);
  // A failed re-read keeps the rows read before under its error line; before
  // the first answer the failure is the read state's.
  if (!hata_.isEmpty() && satirlar_) {
    auto *e = ayar_ortak::yazi(hata_, k, {}, QStringLiteral("hata"));
    ogeler::rol(e, Rol::hata);
    y->addWidget(e);
  }
  if (!satirlar_) {
    // Gets the failure text, empty while the first read is still running, and a way to start the
    // read again.
    y->addWidget(merkez_isleri::_ilkOkuma(
        hata_, [this] { bilesenler::arkada(_oku(), this); }, k));
  } else {
    auto *alan = bilesenler::kaydirmaAlani(k);
    alan->setObjectName(QStringLiteral("tabloAlani"));
    // The table scrolls sideways only, so the area must be as tall as the table: a table that
    // wants 300 gets an area of at least 320.
    alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tablo_ = tabloKur(alan);
    // The cells ignore their own width, so without this minimum the columns would shrink with the
    // window instead of the area scrolling.
    tablo_->setMinimumWidth(merkez::ozetTabloEnAz);
    alan->setWidget(tablo_);
    alan->setMinimumHeight(tablo_->sizeHint().height() + 20);
    y->addWidget(alan);
  }
  govde_ = k;
  duzen_->addWidget(k);
  k->show();
}

// Builds the heading, one row per business and the totals. satirlar_ must have a value; ciz calls
// this only then.
QWidget *MerkezOzeti::tabloKur(QWidget *ust) {
  auto *t = new QWidget(ust);
  t->setObjectName(QStringLiteral("ozetTablosu"));
  auto *y = new QVBoxLayout(t);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  const Qt::Alignment sol = Qt::AlignLeft, sag = Qt::AlignRight;
  QList<QWidget *> bas;
  // Eight titles, one for each weight in _ozetAgirliklari; the last is empty, above the entry
  // buttons. The spaces before the seventh keep it off the right-aligned title beside it.
  const QStringList basliklar{QStringLiteral("İşletme"),   QStringLiteral("Ciro"),
                              QStringLiteral("Satış"),     QStringLiteral("Bekleyen sipariş"),
                              QStringLiteral("Açık kasa"), QStringLiteral("Çalışan"),
                              QStringLiteral("  Sorumlu"), QString()};
  for (int i = 0; i < basliklar.size(); ++i) {
    // The name and the responsible columns are text and go left; the number columns go right so
    // their digits line up.
    auto *l = _ozetHucre(basliklar[i], (i == 0 || i == 6) ? sol : sag);
    ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
    bas << l;
  }
  y->addWidget(_ozetSatiri(bas, t));
  const bool sahip = merkez_arka::durumOku(durum_).sahip;
  double net = 0, adet = 0, bekleyen = 0, kasa = 0, calisan = 0;
  for (const merkez_arka::OzetSatiri &r : *satirlar_) {
    y->addWidget(ayar_ortak::cizgi(t));
    // The sums use the numeric fields, while most cells show the ready texts that came with the
    // row.
    net += r.net;
    adet += r.adet;
    bekleyen += r.bekleyen;
    kasa += r.acikKasa;
    calisan += r.calisan;
    const QString &kod = r.kod;
    // İşletme
    QVBoxLayout *iy = nullptr;
    // _sutun returns the cell and hands its layout back through `iy`, as kart does.
    auto *isl = merkez_isleri::_sutun(&iy, 2);
    auto *adSatiri = new QWidget(isl);
    auto *ah = new QHBoxLayout(adSatiri);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->setSpacing(6);
    // a long name is cut in its column, whole in its tooltip
    auto *ad = new KisaltanEtiket(r.ad, adSatiri);
    ad->setTextFormat(Qt::PlainText);
    ad->setObjectName(QStringLiteral("ad"));
    ad->setStyleSheet(QStringLiteral("font-weight:600;"));
    ah->addWidget(ad);
    ah->addWidget(
        merkez::kucukEtiket(merkez_arka::turEtiketi(durum_, kod), ogeler::Rol::zeminKoyuHap, adSatiri));
    ah->addStretch();
    iy->addWidget(adSatiri);
    if (!r.profilAd.isEmpty()) {
      QString p = r.profilAd;
      if (r.firmaNo) p += QStringLiteral(" · Firma No ") + *r.firmaNo;
      auto *pl = ayar_ortak::yazi(p, isl, QStringLiteral("font-size:12px;"), QStringLiteral("profil"));
      ogeler::rol(pl, Rol::ikincil, QStringLiteral("font-size:12px;"));
      iy->addWidget(pl);
    }
    auto *bek = _ozetHucre(r.bekleyenMetni, sag, QStringLiteral("bekleyen"));
    if (r.bekleyen > 0) ogeler::rol(bek, Rol::uyari, QStringLiteral("font-weight:600;"));
    // Sorumlu
    QVBoxLayout *sy = nullptr;
    auto *sor = merkez_isleri::_sutun(&sy, 2);
    QString sorumlu;
    // The managers' codes win over the names. The dash appears only when there are no codes and
    // the row carries no list of names at all.
    if (!r.mudurKodlari.isEmpty()) {
      sorumlu = r.mudurKodlari.join(QStringLiteral(", "));
    } else if (r.mudurler) {
      sorumlu = r.mudurler->join(QStringLiteral(", "));
    } else {
      sorumlu = QStringLiteral("—");
    }
    auto *sl = ayar_ortak::yazi(sorumlu, sor, QStringLiteral("font-size:12px;"), QStringLiteral("sorumlu"));
    sy->addWidget(sl);
    // Only the owner can move managers, so other roles see just the line above.
    if (sahip) {
      for (const merkez_arka::OzetMuduru &m : r.mudurListe) {
        const QString &mad = m.ad;
        // A manager already on the move gets a waiting note instead of the link, so a second move
        // cannot be started from this row.
        if (m.tasiniyor) {
          auto *t2 = ayar_ortak::yazi(mad + QStringLiteral(": taşınıyor (kabul bekleniyor)"), sor, {},
                                      QStringLiteral("tasiniyor"));
          ogeler::rol(t2, Rol::uyari, QStringLiteral("font-size:12px;"));
          sy->addWidget(t2);
        } else {
          // The name above what the link does: the column is narrow.
          auto *lk = stok_ortak::baglanti(
              mad + QStringLiteral(":\nbaşka şubeye taşı"),
              [this, r, m] { bilesenler::arkada(_mudurTasi(r, m), this); }, 12, std::nullopt, sor);
          lk->setObjectName(QStringLiteral("tasi"));
          sy->addWidget(lk, 0, Qt::AlignLeft);
        }
      }
    }
    auto *gir = stok_ortak::kucukDugme(
        QStringLiteral("Giriş →"), [this, kod] { bilesenler::arkada(_gir(kod), this); }, false, std::nullopt);
    gir->setObjectName(QStringLiteral("giris:") + kod);
    // The cell is as wide as its column; the box with a stretch keeps the button at its own size
    // at the right edge.
    auto *girKutu = new QWidget;
    auto *gh = new QHBoxLayout(girKutu);
    gh->setContentsMargins(0, 0, 0, 0);
    gh->addStretch();
    gir->setParent(girKutu);
    gh->addWidget(gir);
    auto *satir = _ozetSatiri(
        {isl, _ozetHucre(para::tl0(r.net), sag, QStringLiteral("ciro")), _ozetHucre(r.adetMetni, sag), bek,
         _ozetHucre(r.acikKasaMetni, sag), _ozetHucre(r.calisanMetni, sag), sor, girKutu},
        t);
    satir->setObjectName(QStringLiteral("satir:") + kod);
    y->addWidget(satir);
  }
  y->addWidget(ayar_ortak::cizgi(t));
  auto yaz = [](double v) { return stok_ortak::trSayi(v); };
  // The two empty cells at the end keep the total row at eight, so its columns stand under the
  // others.
  QList<QWidget *> top{_ozetHucre(QStringLiteral("Toplam"), sol),
                       _ozetHucre(para::tl0(net), sag, QStringLiteral("ciro")),
                       _ozetHucre(yaz(adet), sag),
                       _ozetHucre(yaz(bekleyen), sag),
                       _ozetHucre(yaz(kasa), sag),
                       _ozetHucre(yaz(calisan), sag),
                       _ozetHucre(QString(), sol),
                       _ozetHucre(QString(), sol)};
  for (QWidget *c : top) c->setStyleSheet(QStringLiteral("font-weight:600;"));
  auto *toplam = _ozetSatiri(top, t);
  toplam->setObjectName(QStringLiteral("toplam"));
  y->addWidget(toplam);
  return t;
}

// ---------------------------------------------------------------- branch cards

SubeKartlari::SubeKartlari(std::function<void(QString)> gir, QWidget *ust)
    : QWidget(ust), gir_(std::move(gir)) {
  setObjectName(QStringLiteral("subeKartlari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
}

// Takes copies of the new data and redraws. acik_ is left alone: it holds a code, not a position,
// so the same business stays open when the order changes.
void SubeKartlari::guncelle(const Json &durum, const QList<merkez_arka::OzetSatiri> &satirlar) {
  durum_ = durum;
  satirlar_ = satirlar;
  ciz();
}

// At most one card is open. With A open, a tap on B closes A and opens B; a second tap on B closes
// it and leaves acik_ empty.
void SubeKartlari::ac(const QString &kod) {
  if (acik_ == kod) {
    acik_.reset();
  } else {
    acik_ = kod;
  }
  // The old detail must go before the redraw, because ciz reuses any detail it finds and would put
  // A's under B's heading.
  if (ayrinti_) {
    ayrinti_->setParent(nullptr);
    ayrinti_->deleteLater();
    ayrinti_ = nullptr;
  }
  ciz();
}

void SubeKartlari::ciz() {
  // The open card's detail keeps its state across redraws.
  if (ayrinti_) {
    // The detail is moved from its card to this widget before the layout is emptied; otherwise it
    // would be removed together with the card.
    ayrinti_->hide();
    ayrinti_->setParent(this);
  }
  bilesenler::duzeniBosalt(duzen_);
  if (satirlar_.isEmpty()) {
    QVBoxLayout *y = nullptr;
    QFrame *k = ayar_ortak::kart(QString(), this, &y, 16, 6);
    kartAdi(k, QStringLiteral("bosTur"));
    auto *l = ayar_ortak::yazi(QStringLiteral("Bu türde işletme yok."), k);
    ogeler::rol(l, Rol::ikincil);
    y->addWidget(l);
    duzen_->addWidget(k);
    return;
  }
  bool acikVar = false;
  for (const merkez_arka::OzetSatiri &r : satirlar_) {
    const QString &kod = r.kod;
    // An empty acik_ equals no code, so then every card is closed.
    const bool acik = acik_ == kod;
    acikVar = acikVar || acik;
    QVBoxLayout *y = nullptr;
    QFrame *k = ayar_ortak::kart(QString(), this, &y, 12, 8);
    kartAdi(k, QStringLiteral("kart:") + kod);
    auto *bas = new QWidget(k);
    auto *h = new QHBoxLayout(bas);
    h->setContentsMargins(0, 0, 0, 0);
    // The heading area and the entry link are siblings, so a click on the link does not also open
    // or close the card.
    auto *basDugme = new TiklanirAlan([this, kod] { ac(kod); }, bas);
    basDugme->setObjectName(QStringLiteral("baslik"));
    auto *ay = new QVBoxLayout(basDugme);
    ay->setContentsMargins(0, 0, 0, 0);
    ay->setSpacing(2);
    auto *ad = new QLabel(QStringLiteral("🏪 ") + r.ad, basDugme);
    ad->setTextFormat(Qt::PlainText);
    ad->setObjectName(QStringLiteral("ad"));
    ad->setStyleSheet(QStringLiteral("font-weight:600;"));
    // A long name may be narrower than its text and so cannot force the card wider.
    ad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QString alt = merkez_arka::turEtiketi(durum_, kod);
    if (!r.profilAd.isEmpty()) alt += QStringLiteral(" · ") + r.profilAd;
    alt += QStringLiteral(" · bugün ") + para::tl0(r.net);
    // Zero counts are left out: with nothing pending and two tills open, only the till part
    // follows the turnover. The arrow at the end shows whether the card is open.
    if (r.bekleyen > 0) alt += QStringLiteral(" · ") + r.bekleyenMetni + QStringLiteral(" bekleyen sipariş");
    if (r.acikKasa > 0) alt += QStringLiteral(" · ") + r.acikKasaMetni + QStringLiteral(" açık kasa");
    alt += acik ? QStringLiteral("  ▾") : QStringLiteral("  ▸");
    auto *al = new QLabel(alt, basDugme);
    al->setTextFormat(Qt::PlainText);
    al->setWordWrap(true);
    al->setObjectName(QStringLiteral("alt"));
    ogeler::rol(al, Rol::ikincil, QStringLiteral("font-size:12px;"));
    ay->addWidget(ad);
    ay->addWidget(al);
    basDugme->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    h->addWidget(basDugme, 1);
    auto *gir = stok_ortak::baglanti(
        QStringLiteral("Giriş →"), [this, kod] { gir_(kod); }, 13, std::nullopt, bas);
    gir->setObjectName(QStringLiteral("giris"));
    gir->setToolTip(QStringLiteral("Bu işletmeye gir"));
    h->addWidget(gir, 0, Qt::AlignTop);
    y->addWidget(bas);
    if (acik) {
      // The detail is made when the card is first opened and then carried over from draw to draw,
      // so what it is given here holds until the card is closed.
      if (!ayrinti_) {
        ayrinti_ = new SubeAyrintisi(kod, merkez_arka::disSahipli(durum_, kod), k);
        ayrinti_->setObjectName(QStringLiteral("ayrinti") + kod);
      }
      ayrinti_->setParent(k);
      y->addWidget(ayrinti_);
      // Qt hides a widget when its parent changes, so it has to be shown again after the move.
      ayrinti_->show();
    }
    duzen_->addWidget(k);
  }
  // The open business left the list: its detail goes too.
  if (!acikVar && ayrinti_) {
    // acik_ keeps the code, so if the business is listed again its card is open, with a newly made
    // detail.
    ayrinti_->deleteLater();
    ayrinti_ = nullptr;
  }
}

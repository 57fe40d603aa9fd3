/*
 * Draws three headquarters cards: one sends the menu template to businesses, one edits the
 * register buttons new managers start with, and one copies groups of settings from a source
 * business. Choices live in member fields, and changing one ends in ciz(), which builds the card
 * again from those fields, so its choosers can be thrown away each time. Buttons start the writes
 * as coroutines through bilesenler::arkada; these await bilesenler::Yazim::yap, then store the
 * outcome text and redraw. The menu and shared settings cards also redraw when
 * merkez::merkezDurumu() changes, while the button template keeps its own working copy.
 */
#include "merkez/merkez_sablonlar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "merkez/merkez_arka.h"
#include "merkez/merkez_ayarlar.h"
#include "merkez/merkez_isleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace {

// Makes a filled primary button. `ad` becomes the object name; the caller still has to connect the
// click and place the button in a layout.
QPushButton *_sbDolu(const QString &metin, QWidget *ust, const QString &ad) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  ogeler::rol(b, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  return b;
}

// One line of outcome text. The role decides how it looks, so callers pass Rol::basari for a
// finished write and Rol::hata for an error.
QLabel *_sbSonuc(const QString &metin, Rol rol, QWidget *ust, const QString &ad) {
  auto *l = ayar_ortak::yazi(metin, ust, {}, ad);
  ogeler::rol(l, rol);
  return l;
}

}  // namespace

// ---------------------------------------------------------------- menu template

MenuSablonu::MenuSablonu(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("_MenuSablonu"));
  // The layout has to exist before the first drawing, because ciz() adds to layout() without a
  // check.
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(16);
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
}

// Called from the target chooser on the card. The choice is stored before the drawing, since ciz()
// builds a new chooser from hedefler_ and enables the send button by it.
void MenuSablonu::hedefAyarla(merkez_isleri::Hedefler h) {
  hedefler_ = std::move(h);
  ciz();
}

// Sends the menu to the chosen targets and keeps the answered list for the result line. A call
// made while gonderiliyor_ is set returns without sending.
QCoro::Task<> MenuSablonu::_gonder() {
  QPointer<MenuSablonu> ben(this);
  if (gonderiliyor_) co_return;
  hata_.clear();
  // The targets become Json here, before the wait, so a choice made while waiting does not alter
  // this sending.
  QCoro::Task<QList<merkez_arka::MenuGonderimi>> is =
      merkez_arka::menuGonder(merkez_isleri::hedefJson(hedefler_));
  // The page can be closed during the wait; that is why the guarded pointer `ben` is handed over.
  // Without a value the coroutine ends below before it touches a member.
  std::optional<QList<merkez_arka::MenuGonderimi>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is), &MenuSablonu::gonderiliyor_);
  if (!c) co_return;
  sonuc_ = std::move(*c);
  ciz();
}

// Draws in two layers. The page (title, card holder, menu widget) is built again when the
// signature changes; the send card is built on each call for an owner. Choosing a target thus
// replaces the card and leaves the menu widget below it alone.
void MenuSablonu::ciz() {
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  const merkez_arka::Durum d = merkez_arka::durumOku(durum);
  const QString kod = d.kod;
  const bool acik = d.sahip && !kod.isEmpty();
  // The signature is the code for an owner who has one, else empty. With code "M1" the first call
  // builds the page, a later target choice finds "M1" again and goes straight to the card, and
  // losing ownership gives "" and builds the notice.
  const QString imza = acik ? kod : QString();
  if (!govde_ || imza != imza_) {
    imza_ = imza;
    bilesenler::duzeniBosalt(layout());
    // The old card stood in the layout just emptied. Forgetting it here keeps the removal further
    // down from running on it again.
    kart_ = nullptr;
    auto *b = ayar_ortak::yazi(QStringLiteral("🏛 Merkez · Menü şablonu"), this,
                               QStringLiteral("font-size:20px;font-weight:bold;"), QStringLiteral("baslik"));
    layout()->addWidget(b);
    if (!acik) {
      auto *alan = bilesenler::kaydirmaAlani(this);
      auto *ic = new QWidget;
      auto *iy = new QVBoxLayout(ic);
      iy->setContentsMargins(0, 0, 0, 0);
      QVBoxLayout *ky = nullptr;
      QFrame *k = ayar_ortak::kart(QString(), ic, &ky, 16, 6);
      k->setObjectName(QStringLiteral("yalnizSahip"));
      ky->addWidget(ayar_ortak::yazi(QStringLiteral("Menü şablonunu Merkez sahibi düzenler."), k, {},
                                     QStringLiteral("metin")));
      iy->addWidget(k);
      iy->addStretch();
      alan->setWidget(ic);
      layout()->addWidget(alan);
      // The notice is the body here. With govde_ set, the next call with an empty signature does
      // not build it a second time.
      govde_ = alan;
      return;
    }
    // The card gets a holder of its own above the menu, so each replacement lands in the same
    // place.
    auto *yer = new QWidget(this);
    yer->setObjectName(QStringLiteral("kartYeri"));
    auto *yy = new QVBoxLayout(yer);
    yy->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(yer);
    if (QWidget *u = merkez_yerlesimi::menu(kod, this)) {
      u->setObjectName(QStringLiteral("merkez-menu-") + kod);
      // The stretch of 1 gives the menu the height left over. QLayout::addWidget takes no stretch,
      // and the cast holds because the constructor installed a QVBoxLayout.
      static_cast<QVBoxLayout *>(layout())->addWidget(u, 1);
    }
    govde_ = yer;
  }
  if (!acik) return;
  // The old card leaves the holder before the new one is added; otherwise both would stand there.
  if (kart_) {
    govde_->layout()->removeWidget(kart_);
    bilesenler::cikarSonraSil(kart_);
  }
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  y->addWidget(merkez_isleri::_baslik(QStringLiteral("İşletmelere gönder"), ic));
  y->addWidget(merkez_isleri::_gri(
      QStringLiteral(
          "Aşağıdaki menü şablondur. Gönderince seçilen işletmelerde ürün yoksa açılır, varsa adı, "
          "kategorisi, fiyatı ve içerikleri güncellenir; satışta / tükendi bilgisi işletmede kalır. "
          "İşletmeler bu ürünlerin adını ve fiyatını değiştiremez. Bağımsız bayiye gönderilmez, "
          "franchise bayiye gönderilir."),
      ic));
  y->addWidget(new HedefSecimi(
      durum, hedefler_, [this](merkez_isleri::Hedefler h) { hedefAyarla(std::move(h)); }, ic));
  auto *b =
      _sbDolu(gonderiliyor_ ? QStringLiteral("Gönderiliyor…") : QStringLiteral("Menüyü işletmelere gönder"),
              ic, QStringLiteral("gonder"));
  // An unset hedefler_ counts as a valid choice, an existing but empty one does not: unset enables
  // the button, an empty list disables it, one target enables it again. A running sending disables
  // it in each case.
  b->setEnabled(!gonderiliyor_ && (!hedefler_ || !hedefler_->isEmpty()));
  connect(b, &QPushButton::clicked, this, [this] { bilesenler::arkada(_gonder(), this); });
  y->addWidget(b, 0, Qt::AlignLeft);
  if (sonuc_) {
    // Two answers, A with 12 and B with 3 products, read "A (12 ürün), B (3 ürün)".
    QStringList parcalar;
    for (const merkez_arka::MenuGonderimi &e : *sonuc_)
      parcalar << e.isim + QStringLiteral(" (") + e.urun + QStringLiteral(" ürün)");
    y->addWidget(_sbSonuc(QStringLiteral("✓ Gönderildi: ") + parcalar.join(QStringLiteral(", ")), Rol::basari,
                          ic, QStringLiteral("sonuc")));
  }
  if (!hata_.isEmpty()) y->addWidget(_sbSonuc(hata_, Rol::hata, ic, QStringLiteral("hata")));
  auto *k = new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), govde_);
  kart_ = k;
  govde_->layout()->addWidget(k);
  // Qt leaves a child hidden when it is created under a parent already on the screen, so the new
  // card is shown explicitly.
  k->show();
}

// ---------------------------------------------------------------- button template

MudurDugmeSablonu::MudurDugmeSablonu(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MudurDugmeSablonu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // Made once; later states leave the working copy alone.
  o_ = merkez_arka::dugmeSablonu(merkez::merkezDurumu().degerYaDaBos());
  ciz();
}

// Changes the working copy alone; nothing is sent until _kaydet. The redraw moves the highlight to
// the chosen state.
void MudurDugmeSablonu::sec(const QString &anahtar, const QString &durum) {
  o_ = dugme_duzenle_kipi::dugmeDurumYaz(o_, anahtar, durum);
  ciz();
}

// Saves the whole working copy. `hepsine` goes along with it and also picks the message: false
// speaks of new managers, true of all of them.
QCoro::Task<> MudurDugmeSablonu::_kaydet(bool hepsine) {
  QPointer<MudurDugmeSablonu> ben(this);
  mesaj_.clear();
  hata_.clear();
  // Drawn before the wait, so the message or error of an earlier save is off the card while this
  // one runs.
  ciz();
  QCoro::Task<> is = merkez_arka::dugmeSablonuKaydet(o_, hepsine);
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return;
  mesaj_ = hepsine ? QStringLiteral("Kaydedildi ve bütün müdürlere uygulandı.")
                   : QStringLiteral("Kaydedildi; yeni müdürlere uygulanır.");
  (void)merkez::merkezOku(true);
  // This widget does not listen to the headquarters' state, so the message needs a drawing of its
  // own to appear.
  ciz();
}

// Builds the whole card from o_, mesaj_ and hata_ on each call: the old body is let go first, the
// new one placed last.
void MudurDugmeSablonu::ciz() {
  merkez_isleri::_govdeyiBirak(this, govde_);
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  y->addWidget(merkez_isleri::_baslik(QStringLiteral("Müdür düğme şablonu"), ic));
  y->addWidget(merkez_isleri::_gri(
      QStringLiteral("Yeni müdürün kasa düğmeleri bu şablonla başlar; tek tek İzinler'den değiştirilebilir."),
      ic));
  auto *kutular = new QWidget(ic);
  auto *a = new ogeler::AkisDuzeni(kutular, 6);
  // The boxes follow the catalogue group whose kind is "kasa", in its order. Without such a group
  // the list stays empty and no box is drawn.
  QList<cihaz_yetkisi::Ozellik> kasa;
  for (const auto &g : cihaz_yetkisi::katalog())
    if (g.tur == QLatin1String("kasa")) kasa = g.ozellikler;
  for (const auto &oz : kasa) {
    const QString d = dugme_duzenle_kipi::dugmeDurumu(o_, oz.k);
    auto *kutu = new QFrame(kutular);
    kutu->setObjectName(QStringLiteral("dugme:") + oz.k);
    // The state is also kept as a property, so it can be read from the box without going by its
    // colours.
    kutu->setProperty("durum", d);
    // "tam" and "salt" have looks of their own; "gizli" and any other value fall to the plain
    // card.
    ogeler::rol(kutu,
                d == QLatin1String("tam")    ? Rol::basariKutusu
                : d == QLatin1String("salt") ? Rol::zemin
                                             : Rol::kart,
                QStringLiteral("QFrame{border-radius:14px;}"));
    auto *h = new QHBoxLayout(kutu);
    h->setContentsMargins(10, 4, 6, 4);
    h->setSpacing(4);
    auto *ad = ayar_ortak::yazi(oz.ad, kutu, QStringLiteral("font-size:12px;"), QStringLiteral("ad"));
    ad->setWordWrap(false);
    if (d == QLatin1String("gizli")) ogeler::rol(ad, Rol::ikincil, QStringLiteral("font-size:12px;"));
    h->addWidget(ad);
    // Three choices per box, of which the one equal to `d` takes its own role and the others stay
    // flat. With `d` "salt", Salt gets Rol::sessiz while Tam and Gizli get Rol::duz.
    for (const auto &[etiket, deger, rol] : QList<std::tuple<QString, QString, Rol>>{
             {QStringLiteral("Tam"), QStringLiteral("tam"), Rol::basariDugmesi},
             {QStringLiteral("Salt"), QStringLiteral("salt"), Rol::sessiz},
             {QStringLiteral("Gizli"), QStringLiteral("gizli"), Rol::tehlike}}) {
      auto *p = new QPushButton(etiket, kutu);
      p->setObjectName(deger);
      p->setCursor(Qt::PointingHandCursor);
      ogeler::rol(p, d == deger ? rol : Rol::duz,
                  QStringLiteral("QPushButton{border-radius:10px;padding:1px 8px;font-size:11px;}"));
      // Key and state are captured as copies, because `kasa` and the loop's list are gone by the
      // time of a click.
      connect(p, &QPushButton::clicked, this, [this, k = oz.k, deger] { sec(k, deger); });
      h->addWidget(p);
    }
    a->addWidget(kutu);
  }
  y->addWidget(kutular);
  auto *dugmeler = new QWidget(ic);
  auto *dh = new QHBoxLayout(dugmeler);
  dh->setContentsMargins(0, 0, 0, 0);
  auto *k1 = _sbDolu(QStringLiteral("Kaydet"), dugmeler, QStringLiteral("kaydet"));
  connect(k1, &QPushButton::clicked, this, [this] { bilesenler::arkada(_kaydet(false), this); });
  dh->addWidget(k1);
  auto *k2 = new QPushButton(QStringLiteral("Kaydet ve bütün müdürlere uygula"), dugmeler);
  k2->setObjectName(QStringLiteral("hepsine"));
  ogeler::rol(k2, Rol::cizgili, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  connect(k2, &QPushButton::clicked, this, [this] { bilesenler::arkada(_kaydet(true), this); });
  dh->addWidget(k2);
  dh->addStretch();
  y->addWidget(dugmeler);
  if (!mesaj_.isEmpty())
    y->addWidget(_sbSonuc(QStringLiteral("✓ ") + mesaj_, Rol::basari, ic, QStringLiteral("mesaj")));
  if (!hata_.isEmpty()) y->addWidget(_sbSonuc(hata_, Rol::hata, ic, QStringLiteral("hata")));
  merkez_isleri::_kartiYerlestir(this, govde_, ic);
}

// ---------------------------------------------------------------- shared settings

namespace {

// The groups that can be copied, in drawing order: the key is what gruplar_ holds and ayarKopyala
// receives, the text is for the screen. "kisit" is not among the initial gruplar_, so it starts
// unticked.
const QList<std::pair<QString, QString>> &_sbGruplar() {
  static const QList<std::pair<QString, QString>> g{
      {"yz", "Yapay zekâ seçimi ve kuralları"},
      {"sadakat", "Sadakat kuralı ve süren kuponlar"},
      {"calisan", "Çalışan türlerinin bölümleri"},
      {"bolum", "Açık / kapalı bölümler"},
      {"kurye", "Kurye hakediş, paket düzeni, ödeme şekilleri"},
      {"kisit", "Merkezin kapattığı bölümler"},
  };
  return g;
}

}  // namespace

MerkezOrtakAyarlar::MerkezOrtakAyarlar(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MerkezOrtakAyarlar"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
}

// The businesses of the current state without those that have an owner of their own (disSahip).
// Read anew on each call, so it follows the state.
QList<merkez_arka::Isletme> MerkezOrtakAyarlar::kendiIsletmeleri() const {
  QList<merkez_arka::Isletme> l;
  for (const Json &i : merkez::merkezIsletmeleri(merkez::merkezDurumu().degerYaDaBos()))
    if (merkez_arka::Isletme k = merkez_arka::isletmeOku(i); !k.disSahip) l << k;
  return l;
}

// Checks the remembered source against the present list without changing kaynak_. With "B"
// remembered and A and C as own businesses it answers A; once B is listed again it answers B. An
// unset or empty choice answers empty, which keeps uygulanabilir() false.
QString MerkezOrtakAyarlar::gonderilenKaynak() const {
  const QList<merkez_arka::Isletme> kendi = kendiIsletmeleri();
  if (!kaynak_ || kaynak_->isEmpty()) return {};
  for (const merkez_arka::Isletme &i : kendi)
    if (i.kod == *kaynak_) return *kaynak_;
  return kendi.isEmpty() ? QString() : kendi.first().kod;
}

// The one condition for applying: no write running, a source, at least one group, and targets
// either unset or not empty. Both the button and _uygula ask it.
bool MerkezOrtakAyarlar::uygulanabilir() const {
  return !mesgul_ && !gonderilenKaynak().isEmpty() && !gruplar_.isEmpty() &&
         (!hedefler_ || !hedefler_->isEmpty());
}

void MerkezOrtakAyarlar::kaynakSec(const QString &kod) {
  kaynak_ = kod;
  ciz();
}

// Ticks or unticks a group. A group ticked again goes to the end, so the order in gruplar_ is that
// of the clicks, not that of the card.
void MerkezOrtakAyarlar::grupDegistir(const QString &g) {
  if (gruplar_.contains(g))
    gruplar_.removeAll(g);
  else
    gruplar_ << g;
  ciz();
}

void MerkezOrtakAyarlar::hedefAyarla(merkez_isleri::Hedefler h) {
  hedefler_ = std::move(h);
  ciz();
}

QCoro::Task<> MerkezOrtakAyarlar::_uygula() {
  QPointer<MerkezOrtakAyarlar> ben(this);
  // Checked here too, because the method is public and can be called without the button.
  if (!uygulanabilir()) co_return;
  mesaj_.clear();
  hata_.clear();
  QCoro::Task<merkez_arka::AyarKopyasi> is =
      merkez_arka::ayarKopyala(gonderilenKaynak(), merkez_isleri::hedefJson(hedefler_), gruplar_);
  const std::optional<merkez_arka::AyarKopyasi> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is), &MerkezOrtakAyarlar::mesgul_);
  if (!c) co_return;
  // With a count of 2 and the targets A and B this reads "2 işletmeye uygulandı: A, B".
  mesaj_ = c->isletme + QStringLiteral(" işletmeye uygulandı: ") + c->hedefler.join(QStringLiteral(", "));
  (void)merkez::merkezOku(true);
  ciz();
}

void MerkezOrtakAyarlar::ciz() {
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  const QList<merkez_arka::Isletme> kendi = kendiIsletmeleri();
  // Set at the first drawing: the first own business, or empty.
  if (!kaynak_) kaynak_ = kendi.isEmpty() ? QString() : kendi.first().kod;
  merkez_isleri::_govdeyiBirak(this, govde_);
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  y->addWidget(merkez_isleri::_baslik(QStringLiteral("Ortak ayarları işletmelere uygula"), ic));
  y->addWidget(merkez_isleri::_gri(
      QStringLiteral("Kaynak işletmenin seçilen ayarları öbür işletmelere yazılır (bağımsız bayiye "
                     "yazılmaz). Adres, çalışma saatleri, masa, cihaz, stok ve kasa yerel kalır. Menü ve "
                     "fiyatlar için Menü şablonu'nu kullanın."),
      ic));
  QList<stok_ortak::Secenek> secenekler;
  for (const merkez_arka::Isletme &i : kendi) secenekler << stok_ortak::Secenek(i.kod, i.ad);
  // The dash stands in when there is no own business; the chooser below takes secenekler.first(),
  // which needs at least one entry.
  if (secenekler.isEmpty()) secenekler << stok_ortak::Secenek(QString(), QStringLiteral("—"));
  auto *kaynak = stok_ortak::etiketliSecim(
      QStringLiteral("Kaynak işletme"),
      gonderilenKaynak().isEmpty() ? secenekler.first().first : gonderilenKaynak(), secenekler,
      [this](QVariant v) { kaynakSec(v.toString()); }, ic);
  kaynak->setFixedWidth(320);
  y->addWidget(kaynak);
  auto *haplar = new QWidget(ic);
  auto *a = new ogeler::AkisDuzeni(haplar, 8);
  for (const auto &[k, ad] : _sbGruplar()) {
    const bool secili = gruplar_.contains(k);
    auto *h = new stok_ortak::HapDugme((secili ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + ad, secili,
                                       [this, k] { grupDegistir(k); }, true, haplar);
    h->setObjectName(QStringLiteral("grup:") + k);
    a->addWidget(h);
  }
  y->addWidget(haplar);
  y->addWidget(new HedefSecimi(
      durum, hedefler_, [this](merkez_isleri::Hedefler h) { hedefAyarla(std::move(h)); }, ic));
  auto *b = _sbDolu(mesgul_ ? QStringLiteral("Uygulanıyor…") : QStringLiteral("Uygula"), ic,
                    QStringLiteral("uygula"));
  // Each change of source, group or target redraws, so the button is judged anew every time.
  b->setEnabled(uygulanabilir());
  connect(b, &QPushButton::clicked, this, [this] { bilesenler::arkada(_uygula(), this); });
  y->addWidget(b, 0, Qt::AlignLeft);
  if (!mesaj_.isEmpty())
    y->addWidget(_sbSonuc(QStringLiteral("✓ ") + mesaj_, Rol::basari, ic, QStringLiteral("mesaj")));
  if (!hata_.isEmpty()) y->addWidget(_sbSonuc(hata_, Rol::hata, ic, QStringLiteral("hata")));
  merkez_isleri::_kartiYerlestir(this, govde_, ic);
}

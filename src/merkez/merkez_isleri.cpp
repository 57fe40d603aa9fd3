/*
 * Draws two headquarters screens, the sent announcements or campaigns with their form and the
 * hiring requests with their decisions, along with the target chooser and the small widget
 * builders they share. Both screens run alike: a coroutine awaits a call through
 * `ListeCagrisi::yap`, and on true `ciz()` drops the body and builds a new one from the fields.
 * Text boxes have to survive that, so they are moved out of the old body before it is deleted and
 * into the new one afterwards. The chooser holds no state; its pills hand a whole new selection to
 * a callback, and the owner redraws.
 */
#include "merkez/merkez_isleri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>

#include "merkez/merkez_ogeleri.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace merkez_isleri {

// Keeps "everybody" and "nobody yet" apart: no selection gives a default-constructed Json, an
// empty selection an empty array, and the codes "a" and "b" an array of two strings in that order.
Json hedefJson(const Hedefler &h) {
  if (!h) return Json();
  Json l = Json::array();
  for (const QString &k : *h) l.push_back(json::ss(k));
  return l;
}

// `kisit` only chooses the colour of a selected pill; an unselected one looks the same either way.
QPushButton *_hap(const QString &metin, std::function<void()> dokun, bool secili, bool kisit, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(QStringLiteral("hap"));
  b->setProperty("secili", secili);
  b->setCursor(Qt::PointingHandCursor);
  const QString olcu = QStringLiteral("QPushButton{border-radius:12px;padding:3px 10px;font-size:12px;}");
  ogeler::rol(b, !secili ? Rol::sessiz : (kisit ? Rol::basariKutusu : Rol::birincil), olcu);
  // An empty function would throw when called, so a pill without an action is left unconnected.
  // The button is the connection's context, which ends the connection with the button.
  if (dokun) QObject::connect(b, &QPushButton::clicked, b, [dokun] { dokun(); });
  return b;
}

// First half of a redraw: saves the fields to be kept, then removes the old body, if there is one.
// The caller's own body pointer is stale afterwards and must be set to the new body. The returned
// field, if any, is the one that should get the focus back once the new body stands.
QWidget *_govdeyiBirak(QWidget *sahip, QWidget *govde, std::initializer_list<QWidget *> kalicilar) {
  // Taken before any field moves: a field hidden with the focus would hand
  // it to the next field, which would then look like the focused one.
  QWidget *odakli = bilesenler::odagiAl(kalicilar);
  for (QWidget *k : kalicilar) {
    if (!k) continue;
    // A widget deletes its children with itself, so a field still inside the body would go with
    // it. The owner holds the field until the next form takes it.
    k->setParent(sahip);
    // Hidden explicitly, or the field could appear on the owner outside any layout. Whoever puts
    // it into a new form has to call `show()` on it.
    k->hide();
  }
  if (govde) {
    sahip->layout()->removeWidget(govde);
    bilesenler::cikarSonraSil(govde);
  }
  return odakli;
}

// Hands back three things: the scroll area as the result, and through `ic` and `y` the page inside
// it and that page's layout. Both pointers must be valid. The title is already the first item, so
// callers just append below it.
QWidget *_kaydirilanSayfa(const QString &baslik, int bosluk, QWidget *sahip, QWidget **ic, QVBoxLayout **y) {
  auto *alan = bilesenler::kaydirmaAlani(sahip);
  *ic = new QWidget;
  // From here the scroll area owns the page, which is why the page was created without a parent.
  alan->setWidget(*ic);
  *y = new QVBoxLayout(*ic);
  (*y)->setContentsMargins(16, 16, 16, 16);
  (*y)->setSpacing(bosluk);
  (*y)->addWidget(ayar_ortak::yazi(baslik, *ic, QStringLiteral("font-size:22px;font-weight:bold;"),
                                   QStringLiteral("baslik")));
  return alan;
}

// `y` receives the column's layout and must not be null. Without a parent the column belongs to
// nobody until the caller places it in a card or a layout.
QWidget *_sutun(QVBoxLayout **y, int bosluk, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(bosluk);
  *y = l;
  return w;
}

// Second half of a redraw, after `_govdeyiBirak`: `govde` is a reference so that the owner's field
// points at the new card, which the next draw will remove. The owner must already have a layout.
void _kartiYerlestir(QWidget *sahip, QWidget *&govde, QWidget *ic) {
  auto *k = new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), sahip);
  govde = k;
  sahip->layout()->addWidget(k);
  k->show();
}

QLabel *_baslik(const QString &metin, QWidget *ust) {
  return ayar_ortak::yazi(metin, ust, QStringLiteral("font-size:15px;font-weight:600;"),
                          QStringLiteral("baslik"));
}

QLabel *_gri(const QString &metin, QWidget *ust) {
  auto *l = ayar_ortak::yazi(metin, ust);
  ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
  return l;
}

// Takes over the given rows, which may come without a parent. Each is wrapped in a padded widget
// so that the dividing lines still run the full width.
QWidget *_liste(const QList<QWidget *> &satirlar, QWidget *ust) {
  auto *f = new QFrame(ust);
  f->setObjectName(QStringLiteral("liste"));
  // The rule names the object because QLabel is a QFrame as well: a bare `QFrame` rule would also
  // round the labels in the rows.
  ogeler::rol(f, Rol::kart, QStringLiteral("QFrame#liste{border-radius:10px;}"));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  for (int i = 0; i < satirlar.size(); ++i) {
    // The line goes before each row but the first, so three rows get two lines and a single row
    // none.
    if (i > 0) y->addWidget(ayar_ortak::cizgi(f));
    auto *s = new QWidget(f);
    auto *sy = new QVBoxLayout(s);
    sy->setContentsMargins(10, 8, 10, 8);
    satirlar[i]->setParent(s);
    sy->addWidget(satirlar[i]);
    y->addWidget(s);
  }
  return f;
}

// Gives null for an empty text, so callers test the result before adding it to a layout.
QLabel *_hata(const QString &metin, QWidget *ust) {
  if (metin.isEmpty()) return nullptr;
  auto *l = ayar_ortak::yazi(metin, ust, {}, QStringLiteral("hata"));
  ogeler::rol(l, Rol::hata, QStringLiteral("margin-top:4px;"));
  return l;
}

// Once the list has been read, `hata` is held back and the empty text is set instead: an error
// that arrives later belongs to a write and must not look like a failed read.
OkumaDurumu *_okumaDurumu(bool okundu, const QString &hata, const QString &bos, std::function<void()> yeniden,
                          QWidget *ust, const QString &ad) {
  auto *d = OkumaDurumu::cizilen(ad, okundu ? QString() : hata, std::move(yeniden), ust);
  d->rolleriAyarla(Rol::ikincil, Rol::hata);
  if (okundu) d->bos(bos);
  return d;
}

// The retry keeps a reference to `hata`, not a copy, so the string must outlive the returned
// widget; pass a field of the screen that owns it.
OkumaDurumu *_ilkOkuma(QString &hata, std::function<void()> oku, QWidget *ust) {
  return _okumaDurumu(
      false, hata, {},
      [&hata, oku = std::move(oku)] {
        // Cleared before the new read starts, so that a redraw in the meantime does not show the
        // old failure again.
        hata.clear();
        oku();
      },
      ust, QStringLiteral("yukleniyor"));
}

// A value that is not a string becomes an empty text, for which the other overload returns an
// empty name.
QString gunAdi(const Json &deger) { return gunAdi(deger.is_string() ? json::metin(deger) : QString()); }

// Day and shortened month of an ISO date or date-time: "2024-08-30" and "2024-08-30T10:15:00" both
// give "30 Ağu". Empty or unreadable input gives an empty text.
QString gunAdi(const QString &m) {
  if (m.isEmpty()) return {};
  QDate g = QDate::fromString(m.left(10), Qt::ISODate);
  // The first ten characters alone would accept any tail, so a longer text must also parse as a
  // whole date-time, with or without milliseconds.
  if (!g.isValid() || (m.size() > 10 && !QDateTime::fromString(m, Qt::ISODateWithMs).isValid() &&
                       !QDateTime::fromString(m, Qt::ISODate).isValid()))
    return {};
  static const QStringList aylar{"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                 "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  // Months count from 1 and the list from 0: August is month 8, `aylar[7]` is "Ağustos", and its
  // first three letters are "Ağu".
  return QString::number(g.day()) + QLatin1Char(' ') + aylar[g.month() - 1].left(3);
}

namespace {
// The clock lives inside the function so that it exists at the first call, whatever the order in
// which other statics are initialised. It is returned by reference so that `bugunAyarla` can
// replace it.
std::function<QDate()> &_isBugun() {
  static std::function<QDate()> s = [] { return QDate::currentDate(); };
  return s;
}
}  // namespace

QDate bugun() { return _isBugun()(); }
// The new clock holds for the whole process until it is replaced again. It must contain a
// callable, since `bugun()` calls it without a check.
void bugunAyarla(std::function<QDate()> saat) { _isBugun() = std::move(saat); }

}  // namespace merkez_isleri

// ---------------------------------------------------------------- chooser

HedefSecimi::HedefSecimi(const Json &durum, const merkez_isleri::Hedefler &secim,
                         std::function<void(merkez_isleri::Hedefler)> degisti, QWidget *ust)
    : QWidget(ust) {
  // Draws one or two rows, depending on `secim`: without a value, only the quick choices with
  // "Hepsi" marked; with a value, even an empty list, also one pill for each business.
  setObjectName(QStringLiteral("hedefSecimi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  auto *r1 = new QWidget(this);
  auto *a1 = new ogeler::AkisDuzeni(r1, 6);
  auto *kime = ayar_ortak::yazi(QStringLiteral("Kime:"), r1);
  ogeler::rol(kime, Rol::ikincil);
  a1->addWidget(kime);
  QList<merkez_arka::Isletme> isletmeler;
  for (const Json &i : merkez::merkezIsletmeleri(durum)) isletmeler << merkez_arka::isletmeOku(i);
  a1->addWidget(merkez_isleri::_hap(
      QStringLiteral("Hepsi"), [degisti] { degisti(std::nullopt); }, !secim.has_value(), false, r1));
  // A group pill replaces the selection with the codes its group has at the time of drawing; it
  // does not add to it. A group without members yields an empty list, with which nothing can be
  // sent.
  for (const auto &[ad, tur] : QList<std::pair<QString, QString>>{
           {"Şubeler", "sube"}, {"Bayiler", "bayi"}, {"Franchise", "franchise"}}) {
    QStringList grup;
    for (const merkez_arka::Isletme &i : isletmeler)
      if (merkez::hedefTuru(durum, i.kod) == tur) grup << i.kod;
    // Drawn unselected in every case: a selection holds only codes, so it does not tell which
    // group it came from. The marks in the second row show the result.
    a1->addWidget(merkez_isleri::_hap(
        ad, [degisti, grup] { degisti(grup); }, false, false, r1));
  }
  // An empty list, not an absent value: it opens the second row with nothing ticked, whereas
  // `std::nullopt` would mean everybody.
  a1->addWidget(merkez_isleri::_hap(
      QStringLiteral("Tek tek seç"), [degisti] { degisti(QStringList{}); }, false, false, r1));
  y->addWidget(r1);
  if (!secim) return;
  auto *r2 = new QWidget(this);
  r2->setObjectName(QStringLiteral("isletmeler"));
  auto *a2 = new ogeler::AkisDuzeni(r2, 6);
  for (const merkez_arka::Isletme &i : isletmeler) {
    const QString &kod = i.kod;
    const bool isaretli = secim->contains(kod);
    const QString etiket = merkez_arka::iliskiEtiketi(durum, kod);
    const QString metin =
        (isaretli ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + i.ad + QStringLiteral(" · ") + etiket;
    // The selection after a click is worked out now and stored in the pill. With "a" and "b"
    // ticked, the pill of "b" carries "a" alone and the pill of "c" carries "a", "b", "c".
    // Removing the last tick leaves an empty list, not "Hepsi".
    QStringList yeni = *secim;
    if (isaretli)
      yeni.removeAll(kod);
    else
      yeni << kod;
    auto *h = merkez_isleri::_hap(
        metin, [degisti, yeni] { degisti(yeni); }, isaretli, true, r2);
    h->setObjectName(QStringLiteral("isletme:") + kod);
    a2->addWidget(h);
  }
  y->addWidget(r2);
}

// ---------------------------------------------------------------- announcements

namespace {

// A kind not listed here is shown as it came.
QString _duyuruTuru(const QString &t) {
  if (t == QLatin1String("duyuru")) return QStringLiteral("Duyuru");
  if (t == QLatin1String("karar")) return QStringLiteral("Karar");
  if (t == QLatin1String("kampanya")) return QStringLiteral("Kampanya");
  return t;
}

QWidget *_duyuruAkisi(QWidget *ust) {
  auto *w = new QWidget(ust);
  new ogeler::AkisDuzeni(w, 8);
  return w;
}

}  // namespace

// One class serves both screens; `kampanya` fixes the kind and decides which parts of the form are
// drawn. The two boxes are made here, once, because `ciz()` builds everything else anew and typed
// text has to survive that.
MerkezDuyurulari::MerkezDuyurulari(bool kampanya, QWidget *ust) : QWidget(ust), kampanya_(kampanya) {
  setObjectName(kampanya ? QStringLiteral("merkezKampanyalari") : QStringLiteral("merkezDuyurulari"));
  if (kampanya_) tur_ = QStringLiteral("kampanya");
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  baslik_ = new QLineEdit(this);
  baslik_->setObjectName(QStringLiteral("baslikAlani"));
  baslik_->setMaxLength(100);
  stok_ortak::girdi(baslik_,
                    kampanya_ ? QStringLiteral("ör. Bayram tatlı kampanyası") : QStringLiteral("Başlık"));
  metin_ = new QLineEdit(this);
  metin_->setObjectName(QStringLiteral("metinAlani"));
  metin_->setMaxLength(2000);
  stok_ortak::girdi(metin_, kampanya_ ? QStringLiteral("Kampanyanın ayrıntısı (ürünler, indirim, kurallar)")
                                      : QStringLiteral("Metin"));
  // A letter changes only whether "Gönder" can be pressed: the form is not
  // drawn again under the person typing.
  connect(baslik_, &QLineEdit::textChanged, this, [this] { gonderDurumu(); });
  connect(metin_, &QLineEdit::textChanged, this, [this] { gonderDurumu(); });
  // The chooser's businesses and the owner's right to delete are drawn from this state, so a
  // change in it calls for a redraw.
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  // Drawn before the read starts, so the form and the list's waiting state are there while the
  // answer is on its way.
  ciz();
  bilesenler::arkada(_oku(), this);
}

// The redraw is required, not cosmetic: the chooser's pills carry selections computed from the old
// one and would undo this change at the next click.
void MerkezDuyurulari::hedefAyarla(merkez_isleri::Hedefler h) {
  hedefler_ = std::move(h);
  ciz();
}

// The single rule for "Gönder", used for its enabled state and again at the click. Title and text
// need two characters each after trimming, so " a " does not count.
bool MerkezDuyurulari::gonderilebilir() const {
  if (baslik_->text().trimmed().size() < 2 || metin_->text().trimmed().size() < 2) return false;
  // Days are compared as text, which gives the right order for dates written year first:
  // "2024-05-09" comes before "2024-05-10". A campaign of one day, with equal dates, passes.
  if (tur_ == QLatin1String("kampanya") && (baslangic_.isEmpty() || bitis_.isEmpty() || bitis_ < baslangic_))
    return false;
  // No selection means everybody and may be sent; a selection that is present but empty may not.
  return !hedefler_ || !hedefler_->isEmpty();
}

// Looks the button up by name in the current body, because each draw creates a new one and a
// stored pointer would go stale.
void MerkezDuyurulari::gonderDurumu() {
  if (!govde_) return;
  for (auto *b : govde_->findChildren<QPushButton *>(QStringLiteral("gonder")))
    b->setEnabled(gonderilebilir());
}

// The screen can be closed while the call is awaited, so the coroutine hands over a guarded
// pointer and touches its members again only after `yap` has answered true.
QCoro::Task<> MerkezDuyurulari::_oku() {
  const QPointer<MerkezDuyurulari> ben(this);
  if (co_await merkez_isleri::ListeCagrisi::yap(ben, merkez_arka::duyurular())) ciz();
}

// Expects that `gonderilebilir()` has just been checked. After a failure it returns before the
// clearing below, so what was typed stays for another try.
QCoro::Task<> MerkezDuyurulari::_gonder() {
  QPointer<MerkezDuyurulari> ben(this);
  const bool k = tur_ == QLatin1String("kampanya");
  // Days go along only with a campaign; for other kinds, or when empty, they are passed as absent.
  auto gun = [k](const QString &g) { return k && !g.isEmpty() ? std::optional<QString>(g) : std::nullopt; };
  auto is = merkez_arka::duyuruGonder(tur_, baslik_->text().trimmed(), metin_->text().trimmed(),
                                      merkez_isleri::hedefJson(hedefler_), gun(baslangic_), gun(bitis_));
  if (!co_await merkez_isleri::ListeCagrisi::yap(ben, std::move(is))) co_return;
  // The next message starts again with everybody as its target; the kind and the days are kept.
  hedefler_.reset();
  // Silenced so that emptying the boxes does not run `gonderDurumu()` twice on the body about to
  // be replaced; `ciz()` sets the new button anyway.
  baslik_->blockSignals(true);
  metin_->blockSignals(true);
  baslik_->clear();
  metin_->clear();
  baslik_->blockSignals(false);
  metin_->blockSignals(false);
  ciz();
}

// The id is taken by value: a coroutine keeps only a reference to a reference parameter, and the
// row it came from may be gone before the call ends.
QCoro::Task<> MerkezDuyurulari::_sil(Json kimlik) {
  const QPointer<MerkezDuyurulari> ben(this);
  if (co_await merkez_isleri::ListeCagrisi::yap(ben, merkez_arka::duyuruSil(std::move(kimlik)))) ciz();
}

// The order matters: the boxes leave the old body first, `formCiz` then takes them into the new
// one, and the focus is set last, when the box is in place and visible.
void MerkezDuyurulari::ciz() {
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {baslik_, metin_});
  QVBoxLayout *gy = nullptr;
  auto *g = merkez_isleri::_sutun(&gy, 16, this);
  gy->addWidget(new stok_ortak::SKart(formCiz(durum), QMargins(16, 16, 16, 16), g));
  gy->addWidget(new stok_ortak::SKart(listeCiz(durum), QMargins(16, 16, 16, 16), g));
  govde_ = g;
  layout()->addWidget(g);
  g->show();
  // Only if one of the boxes had the focus before: a redraw set off by a change of state must not
  // interrupt someone typing, nor pull the focus from elsewhere.
  if (odakli) odakli->setFocus();
}

// The form: the kind pills (announcements), the two boxes, the days
// (campaigns), the targets, "Gönder" and a write's failure.
QWidget *MerkezDuyurulari::formCiz(const Json &durum) {
  QVBoxLayout *fy = nullptr;
  auto *form = merkez_isleri::_sutun(&fy, 10);
  fy->addWidget(ayar_ortak::yazi(
      kampanya_ ? QStringLiteral("Kampanya gönder") : QStringLiteral("Duyuru / karar gönder"), form,
      QStringLiteral("font-size:16px;font-weight:bold;"), QStringLiteral("baslik")));
  if (!kampanya_) {
    auto *r = _duyuruAkisi(form);
    for (const auto &[ad, t] : QList<std::pair<QString, QString>>{{"Duyuru", "duyuru"}, {"Karar", "karar"}}) {
      auto *h = new stok_ortak::HapDugme(ad, tur_ == t, [this, t] {
        tur_ = t;
        ciz();
      });
      h->setObjectName(QStringLiteral("tur:") + t);
      h->setParent(r);
      r->layout()->addWidget(h);
    }
    fy->addWidget(r);
  }
  // Brings the boxes back from the owner, where `_govdeyiBirak` left them hidden; without the two
  // `show()` calls below they would stay invisible.
  baslik_->setParent(form);
  metin_->setParent(form);
  fy->addWidget(baslik_);
  fy->addWidget(metin_);
  baslik_->show();
  metin_->show();
  if (kampanya_) {
    auto *r = new QWidget(form);
    auto *h = new QHBoxLayout(r);
    h->setContentsMargins(0, 0, 0, 0);
    // Each entry carries a pointer to the field it edits, so one loop builds both day boxes. The
    // pointers stay valid because the fields belong to the screen that owns the boxes.
    for (const auto &[etiket, ad, gun] :
         {std::tuple{QStringLiteral("Başlangıç"), QStringLiteral("baslangic"), &baslangic_},
          std::tuple{QStringLiteral("Bitiş"), QStringLiteral("bitis"), &bitis_}}) {
      auto *b = new stok_ortak::TarihAlani(
          etiket, *gun,
          [this, gun = gun](QString g) {
            *gun = g;
            // Unlike a letter in a text box, a new day redraws the form, and with it works out
            // anew whether "Gönder" can be pressed.
            ciz();
          },
          true, r);
      b->setObjectName(ad);
      h->addWidget(b, 1);
    }
    fy->addWidget(r);
  }
  fy->addWidget(new HedefSecimi(
      durum, hedefler_, [this](merkez_isleri::Hedefler h) { hedefAyarla(std::move(h)); }, form));
  auto *gonder = new QPushButton(QStringLiteral("Gönder"), form);
  gonder->setObjectName(QStringLiteral("gonder"));
  ogeler::rol(gonder, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  gonder->setEnabled(gonderilebilir());
  // Checked again at the click, since the button's enabled state only reflects the last letter
  // typed or the last draw.
  connect(gonder, &QPushButton::clicked, this, [this] {
    if (gonderilebilir()) bilesenler::arkada(_gonder(), this);
  });
  fy->addWidget(gonder, 0, Qt::AlignLeft);
  // Before the list is read, a failure is the read's: the list's state shows it.
  if (auto *h = merkez_isleri::_hata(liste_ ? hata_ : QString(), form)) fy->addWidget(h);
  return form;
}

// The list of what was sent, with its read state.
QWidget *MerkezDuyurulari::listeCiz(const Json &durum) {
  QVBoxLayout *ly = nullptr;
  auto *lw = merkez_isleri::_sutun(&ly, 10);
  ly->addWidget(ayar_ortak::yazi(kampanya_ ? QStringLiteral("Kampanyalar") : QStringLiteral("Gönderilenler"),
                                 lw, QStringLiteral("font-size:16px;font-weight:bold;")));
  // An absent list means not read yet and shows waiting or failure with a retry; a list that was
  // read but has nothing to show is handled below.
  if (!liste_) {
    ly->addWidget(merkez_isleri::_ilkOkuma(
        hata_, [this] { bilesenler::arkada(_oku(), this); }, lw));
  } else {
    QList<QWidget *> satirlar;
    const bool sahip = merkez_arka::durumOku(durum).sahip;
    for (const merkez_arka::Duyuru &r : *liste_) {
      // The list holds all kinds. The campaign screen skips what is not a campaign, the
      // announcement screen skips the campaigns.
      if ((r.tur == QLatin1String("kampanya")) != kampanya_) continue;
      satirlar << kayitSatiri(r, sahip);
    }
    // Tests the rows left after the filter, not the list: with only decisions sent, the campaign
    // screen still says "Henüz yok."
    if (satirlar.isEmpty()) {
      auto *l = ayar_ortak::yazi(QStringLiteral("Henüz yok."), lw, {}, QStringLiteral("bos"));
      ogeler::rol(l, Rol::ikincil);
      ly->addWidget(l);
    } else {
      ly->addWidget(merkez_isleri::_liste(satirlar, lw));
    }
  }
  return lw;
}

// One sent item: the line that opens it (kind, title, days and answers,
// readers, time) and, when open, its detail.
QWidget *MerkezDuyurulari::kayitSatiri(const merkez_arka::Duyuru &r, bool sahip) {
  const std::optional<qint64> &id = r.id;
  const QString &tur = r.tur;
  const QList<merkez_arka::DuyuruHedefi> &hedefler = r.hedefler;
  int okuyan = 0, katilan = 0;
  // A target that has not answered counts as not taking part. With three targets, two of them
  // having read and one having accepted, the line says "1/3 katılıyor" and "2/3 okudu".
  for (const merkez_arka::DuyuruHedefi &h : hedefler) {
    okuyan += h.okudu ? 1 : 0;
    katilan += h.katilim.value_or(false) ? 1 : 0;
  }
  const QString n = QString::number(hedefler.size());
  auto *s = new QWidget;
  s->setObjectName(QStringLiteral("kayit:") + (id ? QString::number(*id) : QString()));
  auto *sy = new QVBoxLayout(s);
  sy->setContentsMargins(0, 0, 0, 0);
  auto *bas = new TiklanirAlan(
      [this, id] {
        // A click on the open item closes it, a click on another opens that one instead, so at
        // most one id is open: with 7 open, 7 gives none and 9 gives 9.
        acik_ = acik_ == id ? std::nullopt : id;
        ciz();
      },
      s);
  bas->setObjectName(QStringLiteral("satir"));
  auto *ba = new ogeler::AkisDuzeni(bas, 8);
  auto *rz = new ogeler::Rozet(_duyuruTuru(tur), ogeler::Rol::zeminKoyuHap, false, bas);
  // Badge and labels let the mouse through, so that a click on them reaches the clickable line
  // underneath.
  rz->setAttribute(Qt::WA_TransparentForMouseEvents);
  ba->addWidget(rz);
  auto ekle = [&](const QString &m, Rol rol, const QString &olcu, const QString &ad) {
    auto *l = new QLabel(m, bas);
    // The title is typed by people; as plain text, any markup in it is shown as written and not
    // interpreted.
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(ad);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    ogeler::rol(l, rol, olcu);
    ba->addWidget(l);
  };
  ekle(r.baslik, Rol::metin, QStringLiteral("font-weight:bold;"), QStringLiteral("baslik"));
  if (tur == QLatin1String("kampanya"))
    ekle(merkez_isleri::gunAdi(r.baslangic) + QStringLiteral(" – ") + merkez_isleri::gunAdi(r.bitis) +
             QStringLiteral(" · ") + QString::number(katilan) + QLatin1Char('/') + n +
             QStringLiteral(" katılıyor"),
         Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("katilim"));
  // Stays in the warning colour until the last target has read it. With no targets, 0 of 0 counts
  // as done.
  ekle(QString::number(okuyan) + QLatin1Char('/') + n + QStringLiteral(" okudu"),
       okuyan < hedefler.size() ? Rol::uyari : Rol::basari, QStringLiteral("font-size:12px;"),
       QStringLiteral("okuma"));
  ekle(stok_ortak::gunSaat(r.zaman), Rol::ikincil, QStringLiteral("font-size:12px;"),
       QStringLiteral("zaman"));
  sy->addWidget(bas);
  // The test for `id` is needed: while nothing is open, an item without an id would equal the
  // absent `acik_` and be drawn open.
  if (id && acik_ == id) sy->addWidget(ayrinti(r, sahip, s));
  return s;
}

// The open item's text, each target's badge and, for the owner, "sil".
QFrame *MerkezDuyurulari::ayrinti(const merkez_arka::Duyuru &r, bool sahip, QWidget *s) {
  auto *ay = new QFrame(s);
  ay->setObjectName(QStringLiteral("ayrinti"));
  ogeler::rol(ay, Rol::zemin, QStringLiteral("QFrame#ayrinti{border-radius:8px;}"));
  auto *ayy = new QVBoxLayout(ay);
  auto *m = ayar_ortak::yazi(r.metin, ay, {}, QStringLiteral("metin"));
  m->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ayy->addWidget(m);
  auto *hp = _duyuruAkisi(ay);
  for (const merkez_arka::DuyuruHedefi &h : r.hedefler) {
    QString t =
        h.ad + QStringLiteral(" · ") + (h.okudu ? QStringLiteral("okudu") : QStringLiteral("okumadı"));
    // Three cases: accepted, declined, or no answer yet, for which nothing is added after the read
    // state.
    if (r.tur == QLatin1String("kampanya") && h.katilim)
      t += *h.katilim ? QStringLiteral(" · katılıyor") : QStringLiteral(" · katılmıyor");
    auto *p = new ogeler::Rozet(t, h.okudu ? ogeler::Rol::basariHap : ogeler::Rol::uyariHap, true, hp);
    hp->layout()->addWidget(p);
  }
  ayy->addWidget(hp);
  if (sahip) {
    // The link keeps its own copy of the id, so it does not depend on `r`, a reference into a list
    // that can be read anew.
    auto *sil = stok_ortak::baglanti(
        QStringLiteral("sil"), [this, v = r.kimlik] { bilesenler::arkada(_sil(v), this); }, 12, Rol::hata,
        ay);
    sil->setObjectName(QStringLiteral("sil"));
    ayy->addWidget(sil, 0, Qt::AlignLeft);
  }
  return ay;
}

// ---------------------------------------------------------------- hiring requests

MerkezIseAlim::MerkezIseAlim(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("merkezIseAlim"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  ciz();
  bilesenler::arkada(_oku(), this);
}

// Gives the note box of a request, making it at the first call and returning the same one
// afterwards. The saved note fills it only at creation, so a half-typed note survives redraws and
// fresh reads. The boxes belong to the screen, not to a row.
QLineEdit *MerkezIseAlim::notu(const merkez_arka::IseAlimIstegi &istek) {
  const qint64 id = istek.id;
  if (QLineEdit *e = notlar_.value(id)) return e;
  auto *e = new QLineEdit(istek.not_, this);
  e->setObjectName(QStringLiteral("not:") + QString::number(id));
  e->setMaxLength(300);
  stok_ortak::girdi(e, QStringLiteral("Not (isteğe bağlı)"));
  e->hide();
  notlar_.insert(id, e);
  return e;
}

QCoro::Task<> MerkezIseAlim::_oku() {
  const QPointer<MerkezIseAlim> ben(this);
  if (co_await merkez_isleri::ListeCagrisi::yap(ben, merkez_arka::iseAlimIstekleri())) ciz();
}

// The request is taken by value because the row whose button started this can disappear during the
// await. The note comes from the box, not from `istek.not_`, and is read before the call is built.
QCoro::Task<> MerkezIseAlim::_karar(merkez_arka::IseAlimIstegi istek, QString durum) {
  QPointer<MerkezIseAlim> ben(this);
  const QString n = notu(istek)->text().trimmed();
  auto is = merkez_arka::iseAlimKarari(istek.kimlik, std::move(durum), n);
  if (co_await merkez_isleri::ListeCagrisi::yap(ben, std::move(is))) ciz();
}

void MerkezIseAlim::ciz() {
  // Their number varies, so these boxes are rescued by a loop and not through the fixed list of
  // `_govdeyiBirak`. It must run first: deleting the body with boxes inside would leave dead
  // pointers in `notlar_`.
  for (QLineEdit *e : std::as_const(notlar_)) {
    e->setParent(this);
    e->hide();
  }
  merkez_isleri::_govdeyiBirak(this, govde_);
  QVBoxLayout *y = nullptr;
  auto *w = merkez_isleri::_sutun(&y, 8);
  y->addWidget(ayar_ortak::yazi(QStringLiteral("İşe alım istekleri"), w,
                                QStringLiteral("font-size:16px;font-weight:bold;"),
                                QStringLiteral("baslik")));
  auto *a =
      ayar_ortak::yazi(QStringLiteral("İşletmeler (sahibi ya da müdürü) \"Merkezden\" sayfasından ister; siz "
                                      "onaylar, beklemeye alır ya da reddedersiniz."),
                       w);
  ogeler::rol(a, Rol::ikincil);
  y->addWidget(a);
  // Before the list is read, a failure is the read's: the state below shows it.
  if (auto *h = merkez_isleri::_hata(liste_ ? hata_ : QString(), w)) y->addWidget(h);
  // Not read and read but empty share this branch; `liste_.has_value()` tells them apart, giving
  // waiting or failure for the one and "İstek yok." for the other.
  if (!liste_ || liste_->isEmpty()) {
    y->addWidget(merkez_isleri::_okumaDurumu(
        liste_.has_value(), hata_, QStringLiteral("İstek yok."),
        [this] {
          hata_.clear();
          bilesenler::arkada(_oku(), this);
        },
        w));
  } else {
    QList<QWidget *> bloklar;
    for (const merkez_arka::IseAlimIstegi &r : *liste_) {
      const QString &d = r.durum;
      const qint64 id = r.id;
      auto *b = new QWidget;
      b->setObjectName(QStringLiteral("istek:") + QString::number(id));
      auto *by = new QVBoxLayout(b);
      by->setContentsMargins(0, 0, 0, 0);
      by->setSpacing(4);
      auto *s1 = new QWidget(b);
      auto *h1 = new QHBoxLayout(s1);
      h1->setContentsMargins(0, 0, 0, 0);
      auto *ad = ayar_ortak::yazi(r.firmaAd, s1, QStringLiteral("font-weight:bold;"));
      ad->setWordWrap(false);
      h1->addWidget(ad);
      h1->addWidget(ayar_ortak::yazi(
          QStringLiteral(" · ") + r.adet + QStringLiteral(" × ") + r.pozisyon + QStringLiteral("  "), s1));
      // Starts with the raw state in the normal text colour, so a state not named below is still
      // shown. The comma in the lines below puts both assignments under the one `if`.
      QString et = d;
      Rol rol = Rol::metin;
      if (d == QLatin1String("bekliyor")) et = QStringLiteral("Bekliyor"), rol = Rol::uyari;
      if (d == QLatin1String("beklemede")) et = QStringLiteral("Beklemede"), rol = Rol::markaMetni;
      if (d == QLatin1String("onaylandi")) et = QStringLiteral("Onaylandı"), rol = Rol::basari;
      if (d == QLatin1String("reddedildi")) et = QStringLiteral("Reddedildi"), rol = Rol::hata;
      auto *dl = ayar_ortak::yazi(et, s1, {}, QStringLiteral("durum"));
      dl->setWordWrap(false);
      ogeler::rol(dl, rol);
      h1->addWidget(dl);
      h1->addStretch();
      auto *z = ayar_ortak::yazi(stok_ortak::gunSaat(r.zaman), s1);
      z->setWordWrap(false);
      ogeler::rol(z, Rol::ikincil, QStringLiteral("font-size:12px;"));
      h1->addWidget(z);
      by->addWidget(s1);
      const QString &ac = r.aciklama;
      if (!ac.isEmpty()) {
        auto *al = ayar_ortak::yazi(ac, b, {}, QStringLiteral("aciklama"));
        ogeler::rol(al, Rol::ikincil);
        by->addWidget(al);
      }
      // Only these two states can still be decided and get the note box and buttons. A decided
      // request shows its saved note as text, and its box, if it has one, stays hidden on the
      // screen.
      if (d == QLatin1String("bekliyor") || d == QLatin1String("beklemede")) {
        auto *s2 = new QWidget(b);
        auto *h2 = new QHBoxLayout(s2);
        h2->setContentsMargins(0, 0, 0, 0);
        // The box comes from the map with whatever was typed so far; it has to be moved into this
        // row and shown, since the start of the draw hid it.
        QLineEdit *e = notu(r);
        e->setParent(s2);
        h2->addWidget(e, 1);
        e->show();
        auto dugme = [&](const QString &m, const QString &yeni, bool dolu, Rol rol2, const QString &ad2) {
          // The click handler copies the request, so it does not rely on `liste_` still holding
          // the same items when it is pressed.
          auto *k = stok_ortak::kucukDugme(
              m, [this, r, yeni] { bilesenler::arkada(_karar(r, yeni), this); }, dolu, rol2, s2);
          k->setObjectName(ad2);
          h2->addWidget(k);
        };
        dugme(QStringLiteral("Onayla"), QStringLiteral("onaylandi"), true, Rol::basariDugmesi,
              QStringLiteral("onayla"));
        // A request already on hold cannot be put on hold again; it keeps only approve and reject.
        if (d == QLatin1String("bekliyor"))
          dugme(QStringLiteral("Beklet"), QStringLiteral("beklemede"), false, Rol::cizgili,
                QStringLiteral("beklet"));
        dugme(QStringLiteral("Reddet"), QStringLiteral("reddedildi"), false, Rol::tehlikeCizgi,
              QStringLiteral("reddet"));
        by->addWidget(s2);
      } else {
        const QString &n = r.not_;
        if (!n.isEmpty()) {
          auto *nl = ayar_ortak::yazi(QStringLiteral("Not: ") + n, b, {}, QStringLiteral("not"));
          ogeler::rol(nl, Rol::ikincil);
          by->addWidget(nl);
        }
      }
      // The block has no parent yet; `_liste` takes it over below.
      bloklar << b;
    }
    y->addWidget(merkez_isleri::_liste(bloklar, w));
  }
  merkez_isleri::_kartiYerlestir(this, govde_, w);
}

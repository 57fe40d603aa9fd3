/*
 * Draws the headquarters' tree of sections and businesses and lets its owner rename, move, add and
 * remove entries. An edit fills a merkez::DugumBilgisi or calls a narrower write, which runs
 * through _semaCalistir and _yap; success ends in ciz(), as does a change of
 * merkez::merkezDurumu(). ciz() builds the body anew, with oge and girintili calling each other
 * down the tree. The name boxes in adlar_ and the field formAlani_ outlive each body: they are
 * taken out of the old one and put into the new one, and the focus is given back at the end.
 */
#include "merkez/merkez_sema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "merkez/merkez.h"
#include "merkez/merkez_ayarlar.h"
#include "merkez/merkez_isleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace {

// Small secondary text for hints and details; `ad` is the object name and may be left empty.
QLabel *_semaGri(const QString &metin, QWidget *ust, const QString &ad = {}) {
  auto *l = ayar_ortak::yazi(metin, ust, {}, ad);
  ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
  return l;
}

}  // namespace

MerkezSema::MerkezSema(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("_Sema"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(16);
  // Made once and kept hidden under the page, not made per drawing, so a half-typed section name
  // survives a redraw. bolumFormu borrows it while the form is open.
  formAlani_ = new QLineEdit(this);
  formAlani_->setObjectName(QStringLiteral("yeniBolumAdi"));
  formAlani_->setMaxLength(60);
  formAlani_->setFixedWidth(224);
  stok_ortak::girdi(formAlani_, QStringLiteral("ör. Marketler, İstanbul bölgesi"));
  formAlani_->hide();
  // Enter does the same as the "Ekle" button.
  connect(formAlani_, &QLineEdit::returnPressed, this, [this] { bilesenler::arkada(ekle(), this); });
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  // Comes last because ciz() already works with the layout and with formAlani_.
  ciz();
}

// Answers from the state taken at the last drawing; ciz() refreshes durum_ before it asks.
bool MerkezSema::sahip() const { return durum_.sahip; }

// The common path of the writes: awaits one, and on success clears the old error and redraws. The
// answered Json is not used here; true means the write went through. On false it returns without
// touching a member, as the page may have been closed meanwhile.
QCoro::Task<bool> MerkezSema::_yap(QCoro::Task<Json> is) {
  QPointer<MerkezSema> ben(this);
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return false;
  hata_.clear();
  ciz();
  co_return true;
}

namespace {

// Starts a write from a plain method that cannot wait. arkada is given a task without a value, so
// the inner coroutine awaits the write and drops its bool.
void _semaCalistir(MerkezSema *s, QCoro::Task<bool> is) {
  // The task is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
  // while the captures of this temporary lambda would be gone after the statement.
  bilesenler::arkada([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(is)), s);
}

}  // namespace

void MerkezSema::bolumAdi(const merkez_arka::SemaDugumu &d, const QString &ad) {
  merkez::DugumBilgisi b;
  b.id = d.id;
  b.ust = d.ust;
  b.ad = ad;
  _semaCalistir(this, _yap(merkez::dugumKaydet(b)));
}

// An empty `ust` puts the section directly under the headquarters, which is the "Merkez" entry of
// the chooser.
void MerkezSema::bolumUstu(const merkez_arka::SemaDugumu &d, std::optional<qint64> ust) {
  merkez::DugumBilgisi b;
  b.id = d.id;
  b.ust = ust;
  _semaCalistir(this, _yap(merkez::dugumKaydet(b)));
}

// Does nothing for a node without an id. baglantiKopar uses it as well, so it removes a business's
// node just as it does a section's.
void MerkezSema::bolumSil(const merkez_arka::SemaDugumu &d) {
  if (const auto id = d.id) _semaCalistir(this, _yap(merkez::dugumSil(*id)));
}

// Sends the type and the business code together with the relation, since a business may be drawn
// before it has a node of its own; `d.id` is then whatever the drawn entry holds.
void MerkezSema::iliskiSec(const merkez_arka::SemaDugumu &d, const QString &kod, const QString &iliski) {
  merkez::DugumBilgisi b;
  b.id = d.id;
  b.ust = d.ust;
  b.tur = QStringLiteral("isletme");
  b.firma = kod;
  b.iliski = iliski;
  _semaCalistir(this, _yap(merkez::dugumKaydet(b)));
}

void MerkezSema::franchiseSec(const merkez_arka::SemaDugumu &d, const QString &kod, bool franchise) {
  merkez::DugumBilgisi b;
  b.id = d.id;
  b.ust = d.ust;
  b.tur = QStringLiteral("isletme");
  b.firma = kod;
  // An empty relation is sent as "sube", the same default that oge draws.
  b.iliski = d.iliski.isEmpty() ? QStringLiteral("sube") : d.iliski;
  b.franchise = franchise;
  _semaCalistir(this, _yap(merkez::dugumKaydet(b)));
}

// Moves a business under a section, or under the headquarters when `ust` is empty. For an existing
// node the id and the new parent are enough; without one the write also has to say what the node
// is, so type, code and the default relation "sube" go along.
void MerkezSema::isletmeUstu(const merkez_arka::SemaDugumu &d, const QString &kod,
                             std::optional<qint64> ust) {
  merkez::DugumBilgisi b;
  b.ust = ust;
  if (d.var) {
    b.id = d.id;
  } else {
    b.tur = QStringLiteral("isletme");
    b.firma = kod;
    b.iliski = QStringLiteral("sube");
  }
  _semaCalistir(this, _yap(merkez::dugumKaydet(b)));
}

// Goes by the business code and not by a node, so it also works for a business that has no node
// yet.
void MerkezSema::isletmeAdi(const QString &kod, const QString &ad) {
  _semaCalistir(this, _yap(merkez::adDegistir(kod, ad)));
}

void MerkezSema::baglantiKopar(const merkez_arka::SemaDugumu &d) { bolumSil(d); }

// Opens the one form: at the top of the tree when `ust` is empty, else below the section with that
// id. The fields are set before ciz(), which decides the form's place by them.
void MerkezSema::yeniBolum(std::optional<qint64> ust) {
  formAcik_ = true;
  formUst_ = ust;
  formAlani_->clear();
  ciz();
  // After the drawing, because until then the field is hidden or sits in the old form.
  formAlani_->setFocus();
}

// Adds the typed section under formUst_. A closed form or a name of nothing but spaces sends
// nothing.
QCoro::Task<> MerkezSema::ekle() {
  QPointer<MerkezSema> ben(this);
  const QString ad = formAlani_->text().trimmed();
  if (!formAcik_ || ad.isEmpty()) co_return;
  merkez::DugumBilgisi b;
  b.ust = formUst_;
  b.tur = QStringLiteral("bolum");
  b.ad = ad;
  const bool tamam = co_await _yap(merkez::dugumKaydet(b));
  // `ben` is tested first, since the page can be gone after the wait. After a failed write the
  // form stays open with its text, ready for another try.
  if (!ben || !tamam) co_return;
  formAcik_ = false;
  formAlani_->clear();
  ciz();
}

// Hands out one name box per key, such as "bolum7" or "sube" plus a code, and makes it at the
// first request. Later drawings get the same box with name and read-only state brought up to date,
// which lets ciz() carry its focus over. The caller moves it into its row and shows it.
AdKutusu *MerkezSema::adKutusu(const QString &anahtar, const QString &ad, bool salt, const QString &etiket,
                               std::function<void(QString)> kaydet) {
  AdKutusu *k = adlar_.value(anahtar);
  if (!k) {
    k = new AdKutusu(ad, salt, etiket, std::move(kaydet), this);
    k->setObjectName(anahtar);
    adlar_.insert(anahtar, k);
  }
  k->adAyarla(ad);
  k->setReadOnly(salt);
  return k;
}

// The parent chooser of a section or business. Without sections there is nothing to choose and the
// answer is null, so callers test it before adding it.
QWidget *MerkezSema::ustSecimi(std::optional<qint64> ust, const QList<merkez_arka::Bolum> &bolumler,
                               std::function<void(std::optional<qint64>)> secildi, QWidget *ust_) {
  if (bolumler.isEmpty()) return nullptr;
  auto *w = new QWidget(ust_);
  w->setObjectName(QStringLiteral("ustSecimi"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  h->addWidget(_semaGri(QStringLiteral("Üst "), w));
  auto *c = new QComboBox(w);
  c->setObjectName(QStringLiteral("ust"));
  c->addItem(QStringLiteral("Merkez"), QVariant());
  // Entry 0 is "Merkez", with an invalid QVariant for no parent. With sections 5 and 7 and parent
  // 7, the loop stops changing `secili` at 2; a parent not in the list leaves 0.
  int secili = 0;
  for (const merkez_arka::Bolum &b : bolumler) {
    c->addItem(b.ad, b.id ? QVariant(*b.id) : QVariant());
    if (ust && b.id == ust) secili = c->count() - 1;
  }
  c->setCurrentIndex(secili);
  // activated is sent for a choice by the user and not for setCurrentIndex, so preselecting the
  // present parent starts no write.
  connect(c, qOverload<int>(&QComboBox::activated), w, [c, secildi](int i) {
    const QVariant v = c->itemData(i);
    secildi(v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt);
  });
  h->addWidget(c);
  return w;
}

// Builds the row around the shared field. One field means one form at a time, and ciz() and oge
// keep to that: the top form needs an empty formUst_, the one below a section a set one.
QWidget *MerkezSema::bolumFormu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("bolumFormu"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 4, 0, 4);
  formAlani_->setParent(w);
  h->addWidget(formAlani_);
  // setParent hides a widget, so it has to be shown again.
  formAlani_->show();
  auto *e = stok_ortak::kucukDugme(
      QStringLiteral("Ekle"), [this] { bilesenler::arkada(ekle(), this); }, true, std::nullopt, w);
  e->setObjectName(QStringLiteral("ekle"));
  h->addWidget(e);
  auto *v = stok_ortak::kucukDugme(
      QStringLiteral("Vazgeç"),
      [this] {
        // The typed text may stay in the field; yeniBolum clears it before the form opens again.
        formAcik_ = false;
        ciz();
      },
      false, std::nullopt, w);
  v->setObjectName(QStringLiteral("vazgec"));
  h->addWidget(v);
  h->addStretch();
  return w;
}

// The children of one level, indented behind a line. Each goes through oge, which comes back here
// for a section with children of its own.
QWidget *MerkezSema::girintili(const QList<merkez_arka::SemaOgesi> &ogeler,
                               const QList<merkez_arka::Bolum> &bolumler, QWidget *ust) {
  auto *w = new QFrame(ust);
  w->setObjectName(QStringLiteral("girintili"));
  // The style names the frame because QLabel is a QFrame too; a bare QFrame rule would indent the
  // labels inside.
  ogeler::rol(w, Rol::solCizgiliYuzey, QStringLiteral("QFrame#girintili{margin-left:8px;}"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(12, 4, 0, 4);
  y->setSpacing(6);
  for (const auto &o : ogeler) y->addWidget(oge(o, bolumler, w));
  return w;
}

// Draws one entry: a section as a band with its form and children below, or a business as a box.
// Everyone sees names and details; the controls that write are added for the owner.
QWidget *MerkezSema::oge(const merkez_arka::SemaOgesi &o, const QList<merkez_arka::Bolum> &bolumler,
                         QWidget *ust) {
  const bool sahip_ = sahip();
  const merkez_arka::SemaDugumu &d = o.dugum;
  QVBoxLayout *y = nullptr;
  auto *w = merkez_isleri::_sutun(&y, 4, ust);
  if (d.bolum) {
    const auto id = d.id;
    const QString ids = id ? QString::number(*id) : QString();
    w->setObjectName(QStringLiteral("bolum:") + ids);
    auto *bant = new QFrame(w);
    bant->setObjectName(QStringLiteral("bant"));
    ogeler::rol(bant, Rol::markaSolSeritli, QStringLiteral("QFrame#bant{border-radius:4px;}"));
    auto *a = new ogeler::AkisDuzeni(bant, 6);
    a->setContentsMargins(8, 4, 8, 4);
    a->addWidget(ayar_ortak::yazi(QStringLiteral("📁"), bant));
    auto *ad = adKutusu(QStringLiteral("bolum") + ids, d.ad, !sahip_, QString(),
                        [this, d](QString yeni) { bolumAdi(d, yeni); });
    // ciz() has parked and hidden the box, so it is moved into this band and shown again.
    ad->tasi(bant);
    ad->setFixedWidth(220);
    ad->show();
    a->addWidget(ad);
    if (sahip_) {
      // A section is not offered as its own parent. If it is the sole section the list is empty
      // and no chooser appears.
      QList<merkez_arka::Bolum> digerleri;
      for (const merkez_arka::Bolum &b : bolumler)
        if (b.id != id) digerleri << b;
      if (auto *s = ustSecimi(
              d.ust, digerleri, [this, d](std::optional<qint64> u) { bolumUstu(d, u); }, bant))
        a->addWidget(s);
      auto *alt = stok_ortak::kucukDugme(
          QStringLiteral("+ alt bölüm"), [this, id] { yeniBolum(id); }, false, std::nullopt, bant);
      alt->setObjectName(QStringLiteral("altBolum"));
      a->addWidget(alt);
      auto *sil = stok_ortak::baglanti(
          QStringLiteral("sil"), [this, d] { bolumSil(d); }, 12, Rol::hata, bant);
      sil->setObjectName(QStringLiteral("sil"));
      a->addWidget(sil);
    }
    y->addWidget(bant);
    // The extra test of formUst_ matters because two empty optionals compare equal: without it a
    // section lacking an id would take the form meant for the top.
    if (sahip_ && formAcik_ && formUst_ && formUst_ == id) y->addWidget(bolumFormu(w));
    // The children get the full list of sections, not the one shortened for this section.
    if (!o.altlar.isEmpty()) y->addWidget(girintili(o.altlar, bolumler, w));
    return w;
  }
  // A business.
  const merkez_arka::SemaIsletmesi &is = o.isletme;
  const QString kod = is.kod;
  w->setObjectName(QStringLiteral("isletme:") + kod);
  const bool disSahip = is.disSahip;
  const QString iliski = d.iliski.isEmpty() ? QStringLiteral("sube") : d.iliski;
  const int kapali = d.kapali;
  auto *kutu = new QFrame(w);
  kutu->setObjectName(QStringLiteral("isletmeKutusu"));
  ogeler::rol(kutu, Rol::kart, QStringLiteral("QFrame#isletmeKutusu{border-radius:8px;}"));
  auto *kh = new QHBoxLayout(kutu);
  kh->setContentsMargins(8, 6, 8, 6);
  kh->addWidget(ayar_ortak::yazi(QStringLiteral("🏪"), kutu), 0, Qt::AlignTop);
  QVBoxLayout *sy = nullptr;
  auto *sutun = merkez_isleri::_sutun(&sy, 2, kutu);
  auto *adSatiri = new QWidget(sutun);
  auto *ah = new QHBoxLayout(adSatiri);
  ah->setContentsMargins(0, 0, 0, 0);
  // The owner edits the names of own businesses; one with an owner of its own shows its name as
  // plain text, with a tag beside it.
  if (sahip_ && !disSahip) {
    auto *ad = adKutusu(QStringLiteral("sube") + kod, is.ad, false, QStringLiteral("İşletme adı"),
                        [this, kod](QString yeni) { isletmeAdi(kod, yeni); });
    ad->tasi(adSatiri);
    ad->setFixedWidth(224);
    ad->show();
    ah->addWidget(ad);
  } else {
    auto *ad = ayar_ortak::yazi(is.ad, adSatiri, QStringLiteral("font-weight:500;"), QStringLiteral("ad"));
    ad->setWordWrap(false);
    ah->addWidget(ad);
  }
  if (disSahip) {
    auto *r = merkez::kucukEtiket(QStringLiteral("kendi sahibi var"), ogeler::Rol::uyariHap, adSatiri);
    r->setObjectName(QStringLiteral("kendiSahibi"));
    ah->addWidget(r);
  }
  ah->addStretch();
  sy->addWidget(adSatiri);
  QString bilgi = is.profilAd.value_or(QStringLiteral("İş türü seçilmedi"));
  bilgi += QStringLiteral(" · Firma No ") + is.firmaNo;
  // With 2 closed sections the line ends in " · 🔒 2 bölüm kapalı"; with 0 that part is left out.
  if (kapali >= 1)
    bilgi += QStringLiteral(" · 🔒 ") + QString::number(kapali) + QStringLiteral(" bölüm kapalı");
  sy->addWidget(_semaGri(bilgi, sutun, QStringLiteral("bilgi")));
  if (sahip_) {
    auto *kontrol = new QWidget(sutun);
    auto *ka = new ogeler::AkisDuzeni(kontrol, 6);
    auto *c = new QComboBox(kontrol);
    c->setObjectName(QStringLiteral("iliski"));
    for (const QString &k : {QStringLiteral("sube"), QStringLiteral("bayi"), QStringLiteral("farkli")}) {
      c->addItem(merkez::iliskiEtiketi(k), k);
      // Preselected before the connection below, and by setCurrentIndex, which does not send
      // activated; drawing the box thus writes nothing.
      if (k == iliski) c->setCurrentIndex(c->count() - 1);
    }
    connect(c, qOverload<int>(&QComboBox::activated), kontrol,
            [this, c, d, kod](int i) { iliskiSec(d, kod, c->itemData(i).toString()); });
    ka->addWidget(c);
    // The tick box belongs to dealers, so it appears after "bayi" is chosen and the redraw has
    // come.
    if (iliski == QLatin1String("bayi")) {
      auto *f = new QCheckBox(QStringLiteral("franchise"), kontrol);
      f->setObjectName(QStringLiteral("franchise"));
      f->setChecked(d.franchise);
      f->setToolTip(QStringLiteral("Franchise: markanızın adı, menüsü ve sistemiyle çalışan bağımsız bayi"));
      // clicked answers to the user and not to setChecked, so showing the stored value writes
      // nothing.
      connect(f, &QCheckBox::clicked, kontrol, [this, d, kod](bool v) { franchiseSec(d, kod, v); });
      ka->addWidget(f);
    }
    if (auto *s = ustSecimi(
            d.ust, bolumler, [this, d, kod](std::optional<qint64> u) { isletmeUstu(d, kod, u); }, kontrol))
      ka->addWidget(s);
    // Cutting the link removes the node, so one must exist; it is offered for businesses with an
    // owner of their own.
    if (d.var && disSahip) {
      auto *k = stok_ortak::baglanti(
          QStringLiteral("bağlantıyı kopar"), [this, d] { baglantiKopar(d); }, 12, Rol::hata, kontrol);
      k->setObjectName(QStringLiteral("kopar"));
      ka->addWidget(k);
    }
    sy->addWidget(kontrol);
  }
  kh->addWidget(sutun, 1);
  y->addWidget(kutu);
  return w;
}

// Rebuilds the page in a fixed order: refresh the state, park the lasting widgets, let the old
// body go, build and place the new one, give the focus back.
void MerkezSema::ciz() {
  durum_ = merkez_arka::durum();
  const bool sahip_ = sahip();
  QPointer<AdKutusu> odakli;
  // The name boxes are children of the old body's rows. They move back under the page first, or
  // they would go with that body. They are also hidden, so a box whose entry has left the tree
  // does not stay on the screen.
  for (const auto &k : std::as_const(adlar_))
    if (k) {
      if (k->hasFocus()) odakli = k;
      k->tasi(this);
      k->hide();
    }
  merkez_isleri::_govdeyiBirak(this, govde_, {formAlani_});
  QVBoxLayout *gy = nullptr;
  auto *g = merkez_isleri::_sutun(&gy, 16, this);
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  auto *bas = new QWidget(ic);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->addWidget(
      ayar_ortak::yazi(QStringLiteral("Şema"), bas, QStringLiteral("font-size:16px;font-weight:bold;"),
                       QStringLiteral("baslik")),
      1);
  if (sahip_) {
    auto *b = stok_ortak::kucukDugme(
        QStringLiteral("+ Bölüm ekle"), [this] { yeniBolum(std::nullopt); }, false, Rol::cizgili, bas);
    b->setObjectName(QStringLiteral("bolumEkle"));
    bh->addWidget(b);
  }
  y->addWidget(bas);
  y->addWidget(_semaGri(
      QStringLiteral("Bölümler (ör. Marketler, Restoranlar, İstanbul bölgesi) işletmeleri gruplar. Her "
                     "işletme için Şube (sizin), Bayi (bağımsız; franchise ise markanızla çalışır) ya da "
                     "Farklı tür seçin; \"Üst\" ile bölüme taşıyın."),
      ic));
  auto *merkezKutusu = new QFrame(ic);
  merkezKutusu->setObjectName(QStringLiteral("merkezKutusu"));
  ogeler::rol(merkezKutusu, Rol::markaAcikSecili, QStringLiteral("QFrame#merkezKutusu{border-radius:8px;}"));
  auto *mh = new QHBoxLayout(merkezKutusu);
  mh->setContentsMargins(10, 6, 10, 6);
  mh->addWidget(ayar_ortak::yazi(
      QStringLiteral("🏛 ") + (durum_.merkezAdVar ? durum_.merkezAd : QStringLiteral("Merkez")),
      merkezKutusu, QStringLiteral("font-weight:600;"), QStringLiteral("merkezAdi")));
  y->addWidget(merkezKutusu);
  // The form at the top is for a new section without a parent; with formUst_ set, oge places it
  // below that section.
  if (sahip_ && formAcik_ && !formUst_) y->addWidget(bolumFormu(ic));
  const merkez_arka::Sema sema = merkez_arka::sema();
  if (!sema.agac.isEmpty())
    y->addWidget(girintili(sema.agac, sema.bolumler, ic));
  else
    y->addWidget(
        _semaGri(QStringLiteral("Henüz bağlı işletme yok. Aşağıdan ekleyin."), ic, QStringLiteral("bos")));
  if (auto *h = [&]() -> QLabel * {
        if (hata_.isEmpty()) return nullptr;
        auto *l = ayar_ortak::yazi(hata_, ic, {}, QStringLiteral("hata"));
        ogeler::rol(l, Rol::hata);
        return l;
      }())
    y->addWidget(h);
  gy->addWidget(new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), g));
  if (sahip_ && !durum_.kod.isEmpty()) {
    // The owner's businesses under the headquarters' code.
    if (QWidget *p = merkez_yerlesimi::profiller(durum_.kod, g)) gy->addWidget(p);
  }
  govde_ = g;
  layout()->addWidget(g);
  g->show();
  // isVisibleTo(this) tells whether the box found a place in the new tree, even while the page
  // itself is not on the screen. If its entry is gone, the focus goes to the open form's field, or
  // nowhere.
  if (odakli && odakli->isVisibleTo(this))
    odakli->setFocus();
  else if (formAcik_ && formAlani_->isVisibleTo(this))
    formAlani_->setFocus();
}

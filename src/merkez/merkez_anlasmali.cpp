/*
 * Draws two tabs of the headquarters page: the contracted firms with a search field, and the
 * income and expense figures per business for a range of days, which can be saved as CSV. Both
 * widgets draw once before any data, start a read, store its answer in `liste_` and draw again;
 * until a list has been read, `_anGiris` puts the read state where the rows would go. A draw
 * builds a whole new body between `_govdeyiBirak` and `_kartiYerlestir`, so a pointer into the old
 * body must not outlive it. Typing in the search redraws the table alone, while an accepted date
 * change starts a new read.
 */
#include "merkez/merkez_anlasmali.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "merkez/merkez.h"
#include "merkez/merkez_isleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ogeler::Rol;

namespace merkez_isleri {

// The `tedarikci` flag wins over `tur`: a firm with the flag set and `tur` "kurye_firma" is still
// shown as "Tedarikçi". An unknown `tur` falls back to "Firma".
QString firmaTuru(const merkez_arka::AnlasmaliFirma &f) {
  if (f.tedarikci) return QStringLiteral("Tedarikçi");
  if (f.tur == QLatin1String("kurye_firma")) return QStringLiteral("Kurye firması");
  return QStringLiteral("Firma");
}

// Writes an amount for the CSV without grouping or currency. A whole value prints as an integer,
// with ".0" added when `kesirli` is set: 1250 gives "1250" or "1250.0". Any other value takes the
// shortest text that reads back as the same double, so 12.5 gives "12.5".
QString csvTutari(const Tutar &t) {
  const double v = t.deger;
  // The bound keeps the cast to qint64 in range. It also sends infinity to the branch below, since
  // infinity equals its own truncation; NaN gets there by failing the first comparison.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) {
    const QString tam = QString::number(qint64(v));
    return t.kesirli ? tam + QStringLiteral(".0") : tam;
  }
  // The shortest form of a double takes far fewer than 64 characters, so the error code of the
  // conversion is not read.
  char tampon[64];
  const auto s = std::to_chars(tampon, tampon + sizeof tampon, v);
  // `to_chars` writes no terminating zero, so the length has to come from the returned pointer.
  return QString::fromLatin1(tampon, int(s.ptr - tampon));
}

}  // namespace merkez_isleri

namespace {

// Stretch factors of the columns, in caption order. With 3, 2, 2, 4 the last column gets 4/11 of
// the width left after the spacing. A new column needs an entry here as well as a caption and a
// cell.
constexpr int _anAgirlik[4] = {3, 2, 2, 4};
constexpr int _muAgirlik[5] = {3, 2, 2, 2, 2};

// Lays the cells out as one row and takes them over as children. `agirlik` is a bare pointer
// indexed by cell, so it must hold at least as many entries as `hucreler`.
QWidget *_anSatir(const QList<QWidget *> &hucreler, const int *agirlik, QWidget *ust) {
  auto *r = new QWidget(ust);
  auto *h = new QHBoxLayout(r);
  h->setContentsMargins(0, 6, 0, 6);
  h->setSpacing(8);
  for (int i = 0; i < hucreler.size(); ++i) {
    hucreler[i]->setParent(r);
    // Every row is a separate layout, so the columns line up only if the width follows from the
    // stretch factors alone. Ignoring the size hints does that; otherwise a long name would shift
    // the columns of its own row.
    hucreler[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(hucreler[i], agirlik[i]);
  }
  return r;
}

// Made without a parent: `_anSatir` adopts the cell when it is placed in a row.
QLabel *_anHucre(const QString &m, Qt::Alignment hiza = Qt::AlignLeft, const QString &ad = {}) {
  auto *l = new QLabel(m);
  // Names and phone numbers come from data; as plain text, a name containing "<b>" shows those
  // characters instead of turning bold.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(hiza | Qt::AlignVCenter);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

QLabel *_anGri(const QString &m, QWidget *ust, const QString &ad = {}) {
  auto *l = ayar_ortak::yazi(m, ust, {}, ad);
  ogeler::rol(l, Rol::ikincil);
  return l;
}

// What both lists show under their head: the grey `giris`, then the failure
// of a read again (the rows read before stay) or, before the first answer,
// the read state in place of the rows. True once the list is read.
bool _anGiris(QVBoxLayout *y, const QString &giris, bool okundu, QString &hata, std::function<void()> oku,
              QWidget *ic) {
  y->addWidget(_anGri(giris, ic));
  // Before the list is read, a failure is the read's: the state below shows it.
  if (auto *h = merkez_isleri::_hata(okundu ? hata : QString(), ic)) y->addWidget(h);
  if (okundu) return true;
  y->addWidget(merkez_isleri::_ilkOkuma(hata, std::move(oku), ic));
  return false;
}

// A table named "tablo" whose rows go to `ty`, its first row the grey column
// captions: the first on the left, the others aligned by `hiza`.
QWidget *_anTablo(QVBoxLayout **ty, std::initializer_list<const char *> basliklar, Qt::Alignment hiza,
                  const int *agirlik, QWidget *ust) {
  // `*ty` returns the layout of the new table, so the caller can append rows below the captions
  // with the same weights.
  auto *t = new QWidget(ust);
  t->setObjectName(QStringLiteral("tablo"));
  *ty = new QVBoxLayout(t);
  (*ty)->setContentsMargins(0, 0, 0, 0);
  (*ty)->setSpacing(0);
  QList<QWidget *> hucreler;
  for (const char *m : basliklar) {
    // The list is empty only while the first caption is made, which keeps that one on the left
    // whatever `hiza` says.
    auto *l = _anHucre(QString::fromUtf8(m), hucreler.isEmpty() ? Qt::AlignLeft : hiza);
    ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
    hucreler << l;
  }
  (*ty)->addWidget(_anSatir(hucreler, agirlik, t));
  return t;
}

}  // namespace

// ---------------------------------------------------------------- contracted firms

MerkezAnlasmali::MerkezAnlasmali(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MerkezAnlasmali"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // Made once and kept across draws, so the typed text survives a new read. It must exist before
  // the first `ciz`, which places it in the body.
  arama_ = new QLineEdit(this);
  arama_->setObjectName(QStringLiteral("ara"));
  arama_->setMaxLength(100);
  stok_ortak::girdi(arama_, QStringLiteral("Ara"));
  arama_->setFixedWidth(220);
  // A letter typed filters the table; the body with the field stays.
  connect(arama_, &QLineEdit::textChanged, this, [this] { tabloyuCiz(); });
  ciz();
  bilesenler::arkada(oku(), this);
}

// An empty result ends the read here with `liste_` untouched and no draw from this method. The
// wait is given the guarded pointer `ben`, as the widget can be destroyed before the answer
// arrives.
QCoro::Task<> MerkezAnlasmali::oku() {
  QPointer<MerkezAnlasmali> ben(this);
  QCoro::Task<QList<merkez_arka::AnlasmaliFirma>> is = merkez_arka::anlasmaliFirmalar();
  std::optional<QList<merkez_arka::AnlasmaliFirma>> l = co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!l) co_return;
  liste_ = std::move(*l);
  ciz();
}

// Filters by a piece of `aramaAdi`, not of the displayed `ad`. Spaces around the search text are
// dropped and both sides are lowercased, so " KAR " finds an `aramaAdi` of "karaca". An empty
// search passes every firm; an unread list gives an empty result.
QList<merkez_arka::AnlasmaliFirma> MerkezAnlasmali::gorunenler() const {
  const QString s = arama_->text().trimmed().toLower();
  QList<merkez_arka::AnlasmaliFirma> l;
  for (const merkez_arka::AnlasmaliFirma &f : liste_.value_or(QList<merkez_arka::AnlasmaliFirma>{})) {
    if (s.isEmpty() || f.aramaAdi.toLower().contains(s)) l << f;
  }
  return l;
}

void MerkezAnlasmali::ciz() {
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {arama_});
  // The old table place goes with the old body. Null makes `tabloyuCiz` do nothing until a new
  // place exists, which happens only once the list is read.
  tablo_ = nullptr;
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  auto *bas = new QWidget(ic);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  QString baslik = QStringLiteral("Anlaşmalı firmalar");
  // Counts the whole list, not the matches: with 12 firms and 3 found by the search, the title
  // still says 12.
  if (liste_) baslik += QStringLiteral(" (") + QString::number(liste_->size()) + QStringLiteral(")");
  bh->addWidget(ayar_ortak::yazi(baslik, bas, QStringLiteral("font-size:16px;font-weight:bold;"),
                                 QStringLiteral("baslik")),
                1);
  // Changing the parent hides a widget in Qt, hence the explicit `show` after it is placed.
  arama_->setParent(bas);
  bh->addWidget(arama_);
  arama_->show();
  y->addWidget(bas);
  if (_anGiris(
          y,
          QStringLiteral("Bütün işletmelerinizin bağlı olduğu tedarikçiler, kurye firmaları ve diğer "
                         "firmalar. Firma eklemek için işletmenin Firmalar sayfasını kullanın."),
          liste_.has_value(), hata_, [this] { bilesenler::arkada(oku(), this); }, ic)) {
    // The table's place: the search redraws only what lies in it.
    tablo_ = new QWidget(ic);
    tablo_->setObjectName(QStringLiteral("tabloYeri"));
    auto *ty = new QVBoxLayout(tablo_);
    ty->setContentsMargins(0, 0, 0, 0);
    y->addWidget(tablo_);
    // Filled through the search, so a draw after a new read keeps the current filter.
    tabloyuCiz();
  }
  merkez_isleri::_kartiYerlestir(this, govde_, ic);
  // Focus is given back last, when the field already sits in the placed body, so a draw during
  // typing does not interrupt it.
  if (odakli) odakli->setFocus();
}

void MerkezAnlasmali::tabloyuCiz() {
  if (!tablo_) return;
  // The cast relies on `ciz` giving `tablo_` a QVBoxLayout; change both together.
  auto *y = static_cast<QVBoxLayout *>(tablo_->layout());
  bilesenler::duzeniBosalt(y);
  const QList<merkez_arka::AnlasmaliFirma> l = gorunenler();
  // The same text serves an empty list and a search without matches.
  if (l.isEmpty()) {
    y->addWidget(_anGri(QStringLiteral("Anlaşmalı firma yok."), tablo_, QStringLiteral("bos")));
    return;
  }
  QVBoxLayout *ty = nullptr;
  auto *t =
      _anTablo(&ty, {"Firma", "Tür", "Telefon", "Anlaşmalı işletmeler"}, Qt::AlignLeft, _anAgirlik, tablo_);
  int i = 0;
  for (const merkez_arka::AnlasmaliFirma &f : l) {
    ty->addWidget(ayar_ortak::cizgi(t));
    auto *ad = _anHucre(f.ad, Qt::AlignLeft, QStringLiteral("ad"));
    ad->setStyleSheet(QStringLiteral("font-weight:500;"));
    // The dash stands only for an absent phone; one that is present but empty leaves the cell
    // blank.
    auto *r = _anSatir(
        {ad, _anHucre(merkez_isleri::firmaTuru(f), Qt::AlignLeft, QStringLiteral("tur")),
         _anHucre(f.telefon.value_or(QStringLiteral("—")), Qt::AlignLeft, QStringLiteral("telefon")),
         _anHucre(f.isletmeler.join(QStringLiteral(", ")), Qt::AlignLeft, QStringLiteral("isletmeler"))},
        _anAgirlik, t);
    // Numbered by position among the visible rows, so "firma:0" is the first match and not the
    // first entry of `liste_`.
    r->setObjectName(QStringLiteral("firma:") + QString::number(i++));
    ty->addWidget(r);
  }
  y->addWidget(t);
}

// ---------------------------------------------------------------- accounting

MerkezMuhasebe::MerkezMuhasebe(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MerkezMuhasebe"));
  // The range starts as the current month so far: on 17 March it runs from 1 to 17 March.
  const QDate b = merkez_isleri::bugun();
  ilk_ = stok_ortak::gunMetni(QDate(b.year(), b.month(), 1));
  son_ = stok_ortak::gunMetni(b);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  ciz();
  bilesenler::arkada(_oku(), this);
}

// Reads the range held in `ilk_` and `son_` when the read starts. A failure stores its message and
// redraws but leaves `liste_` alone; a success clears the message of an earlier failure.
QCoro::Task<> MerkezMuhasebe::_oku() {
  auto l = co_await bilesenler::Arkada::bekle(okuyucu_, merkez_arka::muhasebe(ilk_, son_),
                                              [this](std::exception_ptr e) {
                                                hata_ = paketler::hataMetni(e);
                                                ciz();
                                              });
  if (!l) co_return;
  liste_ = std::move(*l);
  hata_.clear();
  ciz();
}

// Keeps `ilk_` <= `son_`; an equal day is accepted and gives a range of one day. The days are
// compared as text, so their format must sort in date order. A refused day changes nothing and
// starts no read.
void MerkezMuhasebe::ilkAyarla(const QString &gun) {
  if (gun.isEmpty() || gun > son_) return;
  ilk_ = gun;
  ciz();
  bilesenler::arkada(_oku(), this);
}

// Mirror of `ilkAyarla`. Because each setter checks against the other end, the order matters when
// the whole range moves: from March to April the last day has to go first, since 1 April lies
// after 31 March and would be refused.
void MerkezMuhasebe::sonAyarla(const QString &gun) {
  if (gun.isEmpty() || gun < ilk_) return;
  son_ = gun;
  ciz();
  bilesenler::arkada(_oku(), this);
}

namespace {

// A row's amount of a column ("gelir", "gider", "personel", "net").
const merkez_isleri::Tutar &_muSutun(const merkez_arka::MuhasebeSatiri &s, std::string_view sutun) {
  if (sutun == "gelir") return s.gelir;
  if (sutun == "gider") return s.gider;
  if (sutun == "personel") return s.personel;
  // Any other name ends up here too, so a misspelt column silently gives the net amount.
  return s.net;
}

}  // namespace

// Adds up one column over the rows read. A single `kesirli` amount marks the sum as well: 100
// without it plus 50 with it gives 150, written as "150.0" in the CSV.
merkez_isleri::Tutar MerkezMuhasebe::_top(const char *sutun) const {
  merkez_isleri::Tutar t;
  for (const merkez_arka::MuhasebeSatiri &s : liste_.value_or(QList<merkez_arka::MuhasebeSatiri>{})) {
    const merkez_isleri::Tutar &v = _muSutun(s, sutun);
    t.deger += v.deger;
    t.kesirli = t.kesirli || v.kesirli;
  }
  return t;
}

QString MerkezMuhasebe::dosyaAdi() const {
  return QStringLiteral("genel-muhasebe-") + ilk_ + QLatin1Char('-') + son_ + QStringLiteral(".csv");
}

// Header, one row per business, then the totals. Amounts go through `csvTutari` rather than
// `para::tl0`, which the screen uses, and the business appears under `csvAd`.
QList<QStringList> MerkezMuhasebe::csvSatirlari() const {
  // The order must match the captions in the header row below.
  static const char *sutunlar[4] = {"gelir", "gider", "personel", "net"};
  QList<QStringList> r{{"İşletme", "Gelir", "Gider", "Personel", "Net"}};
  for (const merkez_arka::MuhasebeSatiri &s : liste_.value_or(QList<merkez_arka::MuhasebeSatiri>{})) {
    QStringList satir{s.csvAd};
    for (const char *c : sutunlar) satir << merkez_isleri::csvTutari(_muSutun(s, c));
    r << satir;
  }
  QStringList top{QStringLiteral("Toplam")};
  for (const char *c : sutunlar) top << merkez_isleri::csvTutari(_top(c));
  r << top;
  return r;
}

QCoro::Task<> MerkezMuhasebe::_csv() {
  QPointer<MerkezMuhasebe> ben(this);
  // Same condition as the button's enabled state, checked again because the list, not the button,
  // decides whether there is anything to save.
  if (!liste_ || liste_->isEmpty()) co_return;
  // Name and rows are built before the wait and live in the coroutine's frame, so a read that ends
  // during the save changes neither.
  const QString ad = dosyaAdi();
  const QList<QStringList> satirlar = csvSatirlari();
  QCoro::Task<> is = merkez_yerlesimi::csvKaydet(this, ad, satirlar);
  co_await bilesenler::Yazim::yap(ben, std::move(is));
}

// Nothing is carried over from the old body: the date fields are made anew from `ilk_` and `son_`.
// A date field's callback leads here through the setters, so the body being replaced can contain
// the widget whose callback is still running.
void MerkezMuhasebe::ciz() {
  merkez_isleri::_govdeyiBirak(this, govde_);
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  auto *bas = new QWidget(ic);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->addWidget(
      ayar_ortak::yazi(QStringLiteral("Genel muhasebe"), bas,
                       QStringLiteral("font-size:16px;font-weight:bold;"), QStringLiteral("baslik")),
      1);
  auto *ilk = new stok_ortak::TarihAlani(
      QStringLiteral("İlk gün"), ilk_, [this](QString g) { ilkAyarla(g); }, false, bas);
  ilk->setObjectName(QStringLiteral("ilkGun"));
  bh->addWidget(ilk);
  auto *son = new stok_ortak::TarihAlani(
      QStringLiteral("Son gün"), son_, [this](QString g) { sonAyarla(g); }, false, bas);
  son->setObjectName(QStringLiteral("sonGun"));
  bh->addWidget(son);
  auto *csv = stok_ortak::kucukDugme(
      QStringLiteral("Excel (CSV)"), [this] { bilesenler::arkada(_csv(), this); }, false, std::nullopt, bas);
  csv->setObjectName(QStringLiteral("csv"));
  csv->setEnabled(liste_ && !liste_->isEmpty());
  bh->addWidget(csv, 0, Qt::AlignBottom);
  y->addWidget(bas);
  if (_anGiris(
          y,
          QStringLiteral("Her işletmenin kendi muhasebesinden (kapanmış aylar ve düzeltmeler dahil). "
                         "Ayrıntı için işletmenin Muhasebe bölümüne girin."),
          liste_.has_value(), hata_, [this] { bilesenler::arkada(_oku(), this); }, ic)) {
    const Qt::Alignment sag = Qt::AlignRight;
    QVBoxLayout *ty = nullptr;
    auto *t = _anTablo(&ty, {"İşletme", "Gelir", "Gider", "Personel", "Net"}, sag, _muAgirlik, ic);
    // Shared by the rows and the total. Zero counts as not negative and gets the success colour;
    // the "eksi" property records the same decision.
    auto netHucre = [&](double net) {
      auto *l = _anHucre(para::tl0(net), sag, QStringLiteral("net"));
      ogeler::rol(l, net < 0 ? Rol::hata : Rol::basari, QStringLiteral("font-weight:600;"));
      l->setProperty("eksi", net < 0);
      return l;
    };
    int no = 0;
    // Dereferencing is allowed because `_anGiris` returned true, which it does only when the list
    // has been read.
    for (const merkez_arka::MuhasebeSatiri &s : *liste_) {
      ty->addWidget(ayar_ortak::cizgi(t));
      // Has no parent yet; `_anSatir` adopts it together with the cells beside it.
      auto *adKutu = new QWidget;
      auto *ah = new QHBoxLayout(adKutu);
      ah->setContentsMargins(0, 0, 0, 0);
      ah->setSpacing(6);
      auto *ad = ayar_ortak::yazi(s.ad, adKutu, QStringLiteral("font-weight:500;"), QStringLiteral("ad"));
      ah->addWidget(ad);
      if (s.ana) ah->addWidget(merkez::kucukEtiket(QStringLiteral("Ana"), ogeler::Rol::zeminKoyuHap, adKutu));
      if (s.kapali.deger > 0)
        ah->addWidget(_anGri(QStringLiteral("· ay kapalı"), adKutu, QStringLiteral("kapali")));
      ah->addStretch();
      auto deger = [&](const char *c) { return _muSutun(s, c).deger; };
      auto *r = _anSatir(
          {adKutu, _anHucre(para::tl0(deger("gelir")), sag, QStringLiteral("gelir")),
           _anHucre(para::tl0(deger("gider")), sag, QStringLiteral("gider")),
           _anHucre(para::tl0(deger("personel")), sag, QStringLiteral("personel")), netHucre(deger("net"))},
          _muAgirlik, t);
      r->setObjectName(QStringLiteral("satir:") + QString::number(no++));
      ty->addWidget(r);
    }
    // The total row is drawn for an empty list too, unlike the firms tab, which replaces its table
    // with a message.
    ty->addWidget(ayar_ortak::cizgi(t));
    auto *top = _anHucre(QStringLiteral("Toplam"));
    top->setStyleSheet(QStringLiteral("font-weight:600;"));
    QList<QWidget *> th{top};
    // The key serves twice: it selects the column in `_top` and names the cell, matching the names
    // used in the rows above.
    for (const char *c : {"gelir", "gider", "personel"}) {
      auto *l = _anHucre(para::tl0(_top(c).deger), sag, QString::fromLatin1(c));
      l->setStyleSheet(QStringLiteral("font-weight:600;"));
      th << l;
    }
    // Sums the net amounts of the rows; it is not worked out from the three totals beside it.
    th << netHucre(_top("net").deger);
    auto *tr = _anSatir(th, _muAgirlik, t);
    tr->setObjectName(QStringLiteral("toplam"));
    ty->addWidget(tr);
    y->addWidget(t);
  }
  merkez_isleri::_kartiYerlestir(this, govde_, ic);
}

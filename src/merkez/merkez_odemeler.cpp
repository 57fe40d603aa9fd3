/*
 * Shows the payments of the headquarters: a table of businesses with balances, usage and quotas,
 * the amounts to load, and their payment by one card or out of the headquarters' balance; a small
 * card for a single business's balance follows at the end. Answers that carry the overview go
 * through _al into genel_, and ciz builds the body anew from it. The amount and quota fields
 * belong to the page, keyed by business code, and move from body to body, so typed text survives a
 * drawing. Amounts are read from the fields whenever needed, and typing updates the card in place
 * through tutarDegisti.
 */
#include "merkez/merkez_odemeler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <cmath>

#include "merkez/merkez_isleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "platform/ayarlar.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ogeler::Rol;
namespace odeme_ortak_mo = isletme_ayar_odeme_ortak;

namespace {

// An amount in lira and kuruş, as the overview shows it.
QString _odTl(double v) { return odeme_ortak_mo::tlKurus(merkez_arka::tutarJson(v)); }

// With the trailing slashes gone, a path that begins with "/" can be appended; an address ending
// in "//" loses both.
QString _odWeb() {
  QString w = ayarlar::webAdresi();
  while (w.endsWith(QLatin1Char('/'))) w.chop(1);
  return w;
}

// Each table row is a widget of its own, so only equal fixed widths keep the columns in line.
// Plain text format shows a name containing markup as it was typed.
QLabel *_odHucre(const QString &metin, int en, Qt::Alignment hiza, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setFixedWidth(en);
  l->setAlignment(hiza | Qt::AlignVCenter);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

// "Label: " and the value in bold; the value's label carries `ad`.
QWidget *_odDeger(const QString &on, const QString &deger, const QString &ad, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  auto *a = new QLabel(on, w);
  a->setTextFormat(Qt::PlainText);
  auto *b = new QLabel(deger, w);
  b->setTextFormat(Qt::PlainText);
  // tutarDegisti finds the total's label by this name to change it without a drawing.
  b->setObjectName(ad);
  b->setStyleSheet(QStringLiteral("font-weight:bold;"));
  h->addWidget(a);
  h->addWidget(b);
  h->addStretch();
  return w;
}

// One scheduler shared by all instances, returned by reference so that zamanlayiciAyarla can
// replace it. The default ties the timer to `baglam`, so nothing fires once that object is
// destroyed.
MerkezOdemeler::Zamanlayici &_odZamanlayici() {
  static MerkezOdemeler::Zamanlayici z = [](int ms, QObject *baglam, std::function<void()> is) {
    QTimer::singleShot(ms, baglam, std::move(is));
  };
  return z;
}

}  // namespace

namespace merkez_odemeler {

// Walks the businesses of the overview, not the hash, so the loads follow the overview's order and
// a field whose business is no longer listed is left out. Only amounts above zero count: fields
// that read as 100, 0 and 25.5 give two loads.
QList<merkez_arka::Yukleme> dagitim(const merkez_arka::Odemeler &genel,
                                    const QHash<QString, QLineEdit *> &tutarlar) {
  QList<merkez_arka::Yukleme> l;
  for (const merkez_arka::OdemeSubesi &s : genel.subeler) {
    QLineEdit *e = tutarlar.value(s.kod);
    const double t = e ? odeme_ortak_mo::tutarOkuSifir(e->text()) : 0;
    if (t > 0) l << merkez_arka::Yukleme{s.kod, t};
  }
  return l;
}

// An empty field is no mistake, it only means nothing to load. Since dagitim passes over what is
// not above zero, this check keeps a card payment from starting while a filled field would be
// silently left out.
bool okunamayan(const QHash<QString, QLineEdit *> &tutarlar) {
  for (QLineEdit *e : tutarlar) {
    const QString m = e->text().trimmed();
    if (m.isEmpty()) continue;
    const double t = odeme_ortak_mo::tutarOku(m);
    // Written as a negated condition so that NaN, infinity and negative amounts all count as
    // unreadable, while 0 is accepted.
    if (!(std::isfinite(t) && t >= 0)) return true;
  }
  return false;
}

// Tells whether a page address is back on our own host and with which result. Another host, or no
// configured host, gives nothing; on our host the value of `odeme` is returned, "tamam" for
// "?odeme=tamam", and an empty text when the parameter is absent. Nothing and empty text are
// therefore different answers.
std::optional<QString> donusDegeri(const QUrl &adres) {
  const QString host = QUrl(_odWeb()).host();
  if (host.isEmpty() || adres.host().compare(host, Qt::CaseInsensitive) != 0) return std::nullopt;
  return QUrlQuery(adres).queryItemValue(QStringLiteral("odeme"), QUrl::FullyDecoded);
}

}  // namespace merkez_odemeler

void MerkezOdemeler::zamanlayiciAyarla(Zamanlayici z) { _odZamanlayici() = std::move(z); }

MerkezOdemeler::MerkezOdemeler(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MerkezOdemeler"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // Drawn before the read starts, so the loading state stands there while the answer is awaited.
  ciz();
  bilesenler::arkada(_oku(), this);
}

// The field starts as a hidden child of the page; a drawing later moves it into a table cell and
// shows it.
QLineEdit *MerkezOdemeler::kutu(const QString &ipucu) {
  auto *e = new QLineEdit(this);
  e->setPlaceholderText(ipucu);
  e->setFixedWidth(80);
  e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  e->setStyleSheet(QStringLiteral("font-size:12px;"));
  e->hide();
  return e;
}

// An answer that is no map leaves the overview as it was.
void MerkezOdemeler::_al(const std::optional<merkez_arka::Odemeler> &d) {
  if (!d) return;
  genel_ = d;
  for (const merkez_arka::OdemeSubesi &s : d->subeler) {
    const QString &kod = s.kod;
    // The saved quota fills the field only when it is created. Later answers leave the text alone,
    // so a quota being typed is not overwritten by a read that ends meanwhile.
    if (!kotalar_.contains(kod)) {
      QLineEdit *e = kutu(QStringLiteral("sınırsız"));
      e->setObjectName(QStringLiteral("kota:") + kod);
      e->setText(s.yzKotaUsd);
      kotalar_.insert(kod, e);
    }
    if (!tutarlar_.contains(kod)) {
      QLineEdit *e = kutu(QStringLiteral("0"));
      e->setObjectName(QStringLiteral("tutar:") + kod);
      // A letter changes the row's transfer key, the total and its notes in
      // place: the card is not drawn again under the person typing.
      connect(e, &QLineEdit::textChanged, this, [this, e] { tutarDegisti(e); });
      tutarlar_.insert(kod, e);
    }
  }
}

// Rounding to two digits removes what binary fractions leave behind before the total is shown or
// compared with 50: ten amounts of 0.1 add up to slightly less than 1 and become 1. Before the
// first overview the total is 0.
double MerkezOdemeler::toplam() const {
  double t = 0;
  if (genel_)
    for (const merkez_arka::Yukleme &d : merkez_odemeler::dagitim(*genel_, tutarlar_)) t += d.tutar;
  return para::yuvarla(t, 2);
}

// A total of exactly 50 is enough, 49.99 is not. The button's state and its click handler both ask
// here, so the rule has one home.
bool MerkezOdemeler::kartlaOdenebilir() const {
  return !mesgul_ && genel_ && toplam() >= 50 && genel_->kartAcik && !merkez_odemeler::okunamayan(tutarlar_);
}

// Failures end in hata_ and are not thrown on, so callers can await this without a handler of
// their own. After a failure genel_ keeps the last overview; with none yet, the drawing offers a
// retry instead. hata_ is not cleared at the start, which lets _kartlaOde's own message survive
// the read it makes.
QCoro::Task<> MerkezOdemeler::_oku() {
  QPointer<MerkezOdemeler> ben(this);
  try {
    const std::optional<merkez_arka::Odemeler> c = co_await merkez_arka::odemeler();
    // The page may have been destroyed during the wait; every resumption checks this before
    // touching a member.
    if (!ben) co_return;
    _al(c);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

// Runs a whole card payment: asks for the payment page, shows it in the web box, takes the result
// from the return address and reads the overview again.
QCoro::Task<> MerkezOdemeler::_kartlaOde() {
  QPointer<MerkezOdemeler> ben(this);
  if (!genel_ || mesgul_) co_return;
  hata_.clear();
  mesaj_.clear();
  // Set before the drawing and the first wait, so the button shows as busy and a second call
  // returns at the check above.
  mesgul_ = true;
  ciz();
  bool tamam = false;
  try {
    const merkez_arka::KartOdemesi c =
        co_await merkez_arka::kartOdemesi(genel_->merkezKod, merkez_odemeler::dagitim(*genel_, tutarlar_),
                                          _odWeb() + QStringLiteral("/panel/merkez/odemeler"));
    if (!ben) co_return;
    // A refusal can come as a text in the answer rather than as an exception; the web box is then
    // not opened.
    if (!c.hata.isEmpty()) {
      ben->hata_ = c.hata;
    } else {
      stok_web_kutusu::Secenekler s;
      s.adres = c.adres;
      s.bitti = [](const QUrl &u) { return merkez_odemeler::donusDegeri(u); };
      const std::optional<QString> sonuc =
          co_await stok_web_kutusu::webKutusu(this, QStringLiteral("Tek kartla öde"), std::move(s));
      if (!ben) co_return;
      // Any other result, such as no value at all, sets neither message, and the page only reads
      // the overview again.
      if (sonuc == QLatin1String("tamam")) {
        tamam = true;
        mesaj_ = QStringLiteral("Ödeme alındı; tutarlar birkaç saniye içinde işletmelere dağıtılır.");
        for (QLineEdit *e : std::as_const(tutarlar_)) {
          // Without blocking, each clear would run tutarDegisti and update the card once per
          // field; the drawing at the end of _oku shows them all at once.
          e->blockSignals(true);
          e->clear();
          e->blockSignals(false);
        }
      } else if (sonuc == QLatin1String("hata")) {
        hata_ = QStringLiteral("Kart ödemesi tamamlanamadı; yeniden deneyin.");
      }
      // Read while mesgul_ is still set, so the pay button stays disabled until the new overview
      // is in.
      co_await _oku();
      if (!ben) co_return;
      // The loads reach the businesses a few seconds after the payment, so the read just made may
      // still show the old balances; a second one follows after 4000 ms.
      if (tamam)
        _odZamanlayici()(4000, this, [b = QPointer<MerkezOdemeler>(this)] {
          if (b) bilesenler::arkada(b->_oku(), b);
        });
    }
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  // Success, refusal and exception all pass here while the page lives; otherwise the button would
  // stay disabled.
  mesgul_ = false;
  ciz();
}

// Moves the amount typed for one business out of the headquarters' balance. The business is taken
// by value because an answer arriving during the wait can replace the list in genel_ that it came
// from.
QCoro::Task<> MerkezOdemeler::_aktar(merkez_arka::OdemeSubesi isletme) {
  QPointer<MerkezOdemeler> ben(this);
  if (!genel_) co_return;
  const QString kod = isletme.kod;
  const QString ad = isletme.ad;
  QLineEdit *kutu = tutarlar_.value(kod);
  const double tutar = kutu ? odeme_ortak_mo::tutarOkuSifir(kutu->text()) : 0;
  const double bakiye = genel_->merkezBakiye;
  hata_.clear();
  mesaj_.clear();
  // Compared with the balance of the last overview, so a request known to be too large is not
  // sent: 300 against 250 stops here with both figures in the message, while 250 against 250 goes
  // on.
  if (tutar > bakiye) {
    hata_ = QStringLiteral("Merkez bakiyesi yetmiyor (") + odeme_ortak_mo::tlKurus(bakiye) +
            QStringLiteral(" var, ") + odeme_ortak_mo::tlKurus(tutar) +
            QStringLiteral(
                " istendi). Bu tutarı \"Tek kartla öde\" ile ödeyin ya da aşağıdan Merkez bakiyesine "
                "yükleyin.");
    ciz();
    co_return;
  }
  try {
    const std::optional<merkez_arka::Odemeler> c = co_await merkez_arka::bakiyeAktar(kod, tutar);
    if (!ben) co_return;
    _al(c);
    // Only the field of this business is emptied; amounts typed for the others stay for a later
    // payment. Signals are blocked because the drawing below brings the total and the buttons up
    // to date.
    if (QLineEdit *e = tutarlar_.value(kod)) {
      e->blockSignals(true);
      e->clear();
      e->blockSignals(false);
    }
    mesaj_ = odeme_ortak_mo::tlKurus(tutar) + QStringLiteral(" aktarıldı: ") + ad + QStringLiteral(".");
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

// Saves the quota typed for one business. An empty field removes the quota and is sent as no
// value, whereas "0" is sent as the number 0, so the two must not be merged.
QCoro::Task<> MerkezOdemeler::_kotaKaydet(merkez_arka::OdemeSubesi isletme) {
  QPointer<MerkezOdemeler> ben(this);
  const QString kod = isletme.kod;
  const QString ad = isletme.ad;
  QLineEdit *kutu = kotalar_.value(kod);
  const QString metin = kutu ? kutu->text().trimmed() : QString();
  hata_.clear();
  mesaj_.clear();
  // The 0 for an empty text is only a filler; the call below looks at the text, not at this
  // number, to send no value.
  const double kota = metin.isEmpty() ? 0 : odeme_ortak_mo::tutarOku(metin);
  if (!metin.isEmpty() && !(std::isfinite(kota) && kota >= 0)) {
    hata_ = ad + QStringLiteral(": kotayı rakamla yazın (ör. 20) ya da sınırsız için boş bırakın.");
    ciz();
    co_return;
  }
  try {
    const std::optional<merkez_arka::Odemeler> c =
        co_await merkez_arka::yzKotaAyarla(kod, metin.isEmpty() ? std::nullopt : std::optional<double>(kota));
    if (!ben) co_return;
    _al(c);
    mesaj_ = ad + QStringLiteral(": yapay zekâ kotası ") +
             (metin.isEmpty() ? QStringLiteral("kaldırıldı")
                              : QStringLiteral("aylık ") + metin + QStringLiteral(" $")) +
             QStringLiteral(".");
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

namespace {

// A row of the table: its cells in a line, 6 px above and below.
std::pair<QWidget *, QHBoxLayout *> _odSatir(const QString &ad, QWidget *tablo) {
  auto *r = new QWidget(tablo);
  r->setObjectName(ad);
  auto *h = new QHBoxLayout(r);
  h->setContentsMargins(0, 6, 0, 6);
  h->setSpacing(8);
  return std::pair{r, h};
}

// The column of the amount to load: its 80 px field and the
// "Merkez bakiyesinden" button beside it, whole.
constexpr int kYuklemeSutunu = 240;

// The widths must match those given to the cells in subeSatiri, column by column, because no
// common grid joins the heading to the rows.
QWidget *_odBaslikSatiri(QWidget *tablo) {
  const Qt::Alignment sol = Qt::AlignLeft, sag = Qt::AlignRight;
  auto [r, h] = _odSatir(QStringLiteral("baslikSatiri"), tablo);
  const QList<std::tuple<QString, int, Qt::Alignment>> b{{"İşletme", 180, sol},
                                                         {"Bakiye", 110, sag},
                                                         {"Son kullanım bedeli", 150, sag},
                                                         {"YZ bu ay", 80, sag},
                                                         {"YZ aylık kota ($)", 150, sol},
                                                         {"Yüklenecek (TL)", kYuklemeSutunu, sol}};
  for (const auto &[m, en, hz] : b) {
    auto *l = _odHucre(m, en, hz, r);
    ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
    h->addWidget(l);
  }
  h->addStretch();
  return r;
}

// A cell of width `en` with a box kept between drawings (may be null) in it;
// the caller adds the box's button and the stretch.
std::pair<QWidget *, QHBoxLayout *> _odKutuHucresi(QLineEdit *e, int en, QWidget *r) {
  auto *hucre = new QWidget(r);
  hucre->setFixedWidth(en);
  auto *h = new QHBoxLayout(hucre);
  h->setContentsMargins(0, 0, 0, 0);
  if (e) {
    // The field must be a direct child of the cell: tutarDegisti goes from the field to its parent
    // to find the transfer button. setParent hides it, hence the show() below.
    e->setParent(hucre);
    h->addWidget(e);
    e->show();
  }
  return std::pair{hucre, h};
}

}  // namespace

// Rebuilds the body in a fixed order: rescue the fields and note the focus, drop the old body,
// build the new one, give the focus back.
void MerkezOdemeler::ciz() {
  QPointer<QLineEdit> odakli;
  for (QHash<QString, QLineEdit *> *h : {&tutarlar_, &kotalar_})
    for (QLineEdit *e : std::as_const(*h)) {
      // Noted before the field is moved and hidden, since hiding takes the focus away.
      if (e->hasFocus()) odakli = e;
      e->setParent(this);
      e->hide();
    }
  // No fields are passed as kept, because the loop above has already put them back under the page.
  merkez_isleri::_govdeyiBirak(this, govde_);
  QVBoxLayout *gy = nullptr;
  auto *g = merkez_isleri::_sutun(&gy, 16, this);
  if (!genel_) {
    auto *ic = new QWidget;
    auto *y = new QVBoxLayout(ic);
    y->setContentsMargins(0, 0, 0, 0);
    y->addWidget(merkez_isleri::_ilkOkuma(
        hata_, [this] { bilesenler::arkada(_oku(), this); }, ic));
    gy->addWidget(new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), g));
  } else {
    odemeKarti(*genel_, gy, g);
  }
  govde_ = g;
  layout()->addWidget(g);
  g->show();
  // A field whose business is missing from the new table stays hidden under the page and must not
  // get the focus. isVisibleTo asks only about the path up to the page, so it also works while the
  // page itself is not on screen.
  if (odakli && odakli->isVisibleTo(this)) odakli->setFocus();
}

void MerkezOdemeler::odemeKarti(const merkez_arka::Odemeler &d, QVBoxLayout *gy, QWidget *g) {
  QList<QWidget *> cocuklar;
  cocuklar << ayar_ortak::yazi(QStringLiteral("İşletme işletme ödemeler"), nullptr,
                               QStringLiteral("font-size:16px;font-weight:bold;"), QStringLiteral("baslik"));
  auto *acik = ayar_ortak::yazi(
      QStringLiteral(
          "Her işletmenin ayrı bakiyesi var: kullanım bedeli, reklam ve yapay zekâ kendi bakiyesinden "
          "düşer. Yüklenecek tutarları yazıp tek kartla ödeyin; ödeme başarılı olunca tutarlar "
          "işletmelere dağıtılır."),
      nullptr);
  ogeler::rol(acik, Rol::ikincil);
  cocuklar << acik;
  cocuklar << tabloAlani(d);
  cocuklar << ayar_ortak::cizgi(nullptr);
  cocuklar << ayakCiz(d);
  notlariEkle(d, cocuklar);
  // Only the labels placed straight in the card wrap, apart from the title; the table and the
  // footer are not QLabels and are passed over by the cast.
  for (QWidget *c : cocuklar)
    if (auto *l = qobject_cast<QLabel *>(c); l && l->objectName() != QLatin1String("baslik"))
      l->setWordWrap(true);
  auto *kart = new GolgeliKart(cocuklar, 12, 20, 12, g);
  kart->setObjectName(QStringLiteral("odemeKarti"));
  gy->addWidget(kart);
  // Runs after the card is built, because it finds the two notes by name inside it.
  toplamNotlari(kart);
  const QString &mkod = d.merkezKod;
  if (!mkod.isEmpty()) {
    // The balance box of the headquarters' own business comes with the
    // business settings.
    merkez_yerlesimi::Bakiye ba;
    ba.donus = QStringLiteral("/panel/merkez/odemeler?yukleme=merkez");
    ba.baslik = QStringLiteral("Merkez bakiyesi");
    ba.basariMetni = QStringLiteral("Ödeme alındı; Merkez bakiyesi birkaç saniye içinde güncellenir.");
    // The callback may be called after the page has gone, so it holds a guarded pointer instead of
    // `this`.
    ba.sonra = [ben = QPointer<MerkezOdemeler>(this)] {
      if (ben) bilesenler::arkada(ben->_oku(), ben);
    };
    if (QWidget *b = merkez_yerlesimi::bakiye(mkod, ba, g)) {
      b->setObjectName(QStringLiteral("merkezBakiye") + mkod);
      gy->addWidget(b);
    }
  }
}

QWidget *MerkezOdemeler::tabloAlani(const merkez_arka::Odemeler &d) {
  auto *alan = bilesenler::kaydirmaAlani();
  alan->setObjectName(QStringLiteral("tabloAlani"));
  alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *tablo = new QWidget;
  tablo->setObjectName(QStringLiteral("tablo"));
  auto *ty = new QVBoxLayout(tablo);
  ty->setContentsMargins(0, 0, 0, 0);
  ty->setSpacing(0);
  ty->addWidget(_odBaslikSatiri(tablo));
  for (const merkez_arka::OdemeSubesi &s : d.subeler) {
    ty->addWidget(ayar_ortak::cizgi(tablo));
    ty->addWidget(subeSatiri(s, tablo));
  }
  alan->setWidget(tablo);
  // The vertical bar is off, so the area itself must be tall enough for the whole table, with 20
  // px to spare. The size hint is right only once the rows are in. The columns alone take 910 px,
  // so a narrow window scrolls sideways.
  alan->setMinimumHeight(tablo->sizeHint().height() + 20);
  return alan;
}

// Builds one business's line and takes its two fields from the hashes, where _al has created them
// before any drawing of the table.
QWidget *MerkezOdemeler::subeSatiri(const merkez_arka::OdemeSubesi &s, QWidget *tablo) {
  const Qt::Alignment sol = Qt::AlignLeft, sag = Qt::AlignRight;
  const QString &kod = s.kod;
  auto [r, h] = _odSatir(QStringLiteral("sube:") + kod, tablo);
  auto *ad = _odHucre(s.ad, 180, sol, r, QStringLiteral("ad"));
  ad->setStyleSheet(QStringLiteral("font-weight:500;"));
  h->addWidget(ad);
  const double bakiye = s.bakiye;
  auto *bl = _odHucre(_odTl(s.bakiyeTutari), 110, sag, r, QStringLiteral("bakiye"));
  QFont f = bl->font();
  f.setStyleHint(QFont::Monospace);
  bl->setFont(f);
  if (bakiye < 0) ogeler::rol(bl, Rol::hata);
  h->addWidget(bl);
  // A business without a usage charge shows a dash, which keeps it apart from a charge of 0.
  h->addWidget(_odHucre(
      s.kullanimBedeli ? _odTl(*s.kullanimBedeli) + QStringLiteral(" (") + s.kullanimAyi + QStringLiteral(")")
                       : QStringLiteral("—"),
      150, sag, r, QStringLiteral("kullanimBedeli")));
  h->addWidget(_odHucre(QString::number(s.yzBuAyUsd, 'f', 2) + QStringLiteral(" $"), 80, sag, r,
                        QStringLiteral("yz")));
  auto [kotaHucre, kh] = _odKutuHucresi(kotalar_.value(kod), 150, r);
  // `s` is captured by copy: the next answer can replace genel_ while this button still exists.
  // The transfer button below does the same.
  auto *kk = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this, s] { bilesenler::arkada(_kotaKaydet(s), this); }, false, std::nullopt,
      kotaHucre);
  kk->setObjectName(QStringLiteral("kotaKaydet"));
  kh->addWidget(kk);
  kh->addStretch();
  h->addWidget(kotaHucre);
  QLineEdit *te = tutarlar_.value(kod);
  auto [tutarHucre, th] = _odKutuHucresi(te, kYuklemeSutunu, r);
  auto *ak = stok_ortak::kucukDugme(
      QStringLiteral("Merkez bakiyesinden"), [this, s] { bilesenler::arkada(_aktar(s), this); }, false,
      std::nullopt, tutarHucre);
  ak->setObjectName(QStringLiteral("aktar"));
  ak->setToolTip(QStringLiteral("Merkez bakiyesinden aktar"));
  const double okunan = te ? odeme_ortak_mo::tutarOku(te->text()) : 0;
  // The same test as in tutarDegisti, needed here because a drawing makes a new button while the
  // text in the field stays. Change both together.
  ak->setEnabled(std::isfinite(okunan) && okunan > 0);
  th->addWidget(ak);
  th->addStretch();
  h->addWidget(tutarHucre);
  h->addStretch();
  return r;
}

// Lays out the headquarters' balance, the total and the pay button in a flow. The object names
// given here are the ones tutarDegisti looks up.
QWidget *MerkezOdemeler::ayakCiz(const merkez_arka::Odemeler &d) {
  auto *ayak = new QWidget;
  ayak->setObjectName(QStringLiteral("ayak"));
  auto *aa = new ogeler::AkisDuzeni(ayak, 8);
  aa->addWidget(_odDeger(QStringLiteral("Merkez bakiyesi: "), _odTl(d.merkezBakiyeTutari),
                         QStringLiteral("merkezBakiyesi"), ayak));
  aa->addWidget(_odDeger(QStringLiteral("Toplam: "), _odTl(toplam()), QStringLiteral("toplam"), ayak));
  auto *ode = new QPushButton(mesgul_ ? QStringLiteral("Açılıyor…") : QStringLiteral("Tek kartla öde"), ayak);
  ode->setObjectName(QStringLiteral("kartlaOde"));
  ogeler::rol(ode, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  ode->setEnabled(kartlaOdenebilir());
  connect(ode, &QPushButton::clicked, this, [this] {
    // Asked again at the click, so the payment starts only if the conditions hold at that moment.
    if (kartlaOdenebilir()) bilesenler::arkada(_kartlaOde(), this);
  });
  aa->addWidget(ode);
  return ayak;
}

void MerkezOdemeler::toplamNotlari(QWidget *kart) {
  if (!kart) return;
  const double top = toplam();
  if (auto *l = kart->findChild<QLabel *>(QStringLiteral("okunamayan")))
    l->setVisible(merkez_odemeler::okunamayan(tutarlar_));
  // The minimum is mentioned only when something is typed but falls short: 0 hides the note, 30
  // shows it, 50 hides it again.
  if (auto *l = kart->findChild<QLabel *>(QStringLiteral("enAz"))) l->setVisible(top > 0 && top < 50);
}

// Brings the card in line with a keystroke without a drawing: the transfer button of the same row,
// the total, the pay button and the two notes. Before the first overview there is no card, and it
// returns at once.
void MerkezOdemeler::tutarDegisti(QLineEdit *e) {
  auto *kart = govde_ ? govde_->findChild<QWidget *>(QStringLiteral("odemeKarti")) : nullptr;
  if (!kart || !genel_) return;
  if (QWidget *hucre = e->parentWidget())
    if (auto *ak = hucre->findChild<QPushButton *>(QStringLiteral("aktar"))) {
      const double okunan = odeme_ortak_mo::tutarOku(e->text());
      ak->setEnabled(std::isfinite(okunan) && okunan > 0);
    }
  if (auto *ayak = kart->findChild<QWidget *>(QStringLiteral("ayak"))) {
    if (auto *t = ayak->findChild<QLabel *>(QStringLiteral("toplam"))) t->setText(_odTl(toplam()));
    if (auto *o = ayak->findChild<QPushButton *>(QStringLiteral("kartlaOde")))
      o->setEnabled(kartlaOdenebilir());
  }
  toplamNotlari(kart);
}

// Adds the notes below the footer in reading order, with the outcome of the last action at the
// end. The message and the error get a label only when they have text, so those two change only
// with a drawing.
void MerkezOdemeler::notlariEkle(const merkez_arka::Odemeler &d, QList<QWidget *> &cocuklar) {
  auto not_ = [&](const QString &m, Rol rol, const QString &ad) {
    auto *l = ayar_ortak::yazi(m, nullptr, {}, ad);
    ogeler::rol(l, rol);
    cocuklar << l;
  };
  if (!d.kartAcik)
    not_(QStringLiteral("Kartla ödeme henüz açık değil; aşağıdan Merkez bakiyesine havale ile yükleyip "
                        "işletmelere aktarabilirsiniz."),
         Rol::uyari, QStringLiteral("kartKapali"));
  // The two notes that follow the typed amounts are always there, shown as
  // the amounts ask (toplamNotlari).
  not_(QStringLiteral("Tutarları rakamla yazın (ör. 250 ya da 1.250,50)."), Rol::hata,
       QStringLiteral("okunamayan"));
  not_(QStringLiteral("Kartla ödemede toplam en az 50 TL."), Rol::ikincil, QStringLiteral("enAz"));
  if (!mesaj_.isEmpty()) not_(QStringLiteral("✓ ") + mesaj_, Rol::basari, QStringLiteral("mesaj"));
  if (!hata_.isEmpty()) not_(hata_, Rol::hata, QStringLiteral("hata"));
}

// ---------------------------------------------------------------- branch balance

SubeBakiyesi::SubeBakiyesi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("SubeBakiyesi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // bakiye_ is still empty here, so the card first shows "…" in place of an amount.
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> SubeBakiyesi::oku() {
  QPointer<SubeBakiyesi> ben(this);
  double b = 0;
  try {
    const double c = co_await merkez_arka::bakiyem(kod_);
    if (!ben) co_return;
    b = c;
  } catch (...) {
    // An unreadable balance shows as 0,00 ₺, as the card is told to.
    if (!ben) co_return;
  }
  // A failed read arrives here too, with b still 0, so the "…" gives way to an amount whichever
  // way the read ends.
  bakiye_ = b;
  ciz();
}

// The card itself is the body here, with no column around it, and is replaced whole. An empty
// bakiye_ means not read yet and is drawn differently from a balance of 0.
void SubeBakiyesi::ciz() {
  merkez_isleri::_govdeyiBirak(this, govde_);
  auto *bas = ayar_ortak::yazi(QStringLiteral("Bakiye"), nullptr,
                               QStringLiteral("font-size:16px;font-weight:bold;"), QStringLiteral("baslik"));
  auto *satir = _odDeger(QStringLiteral("Bu işletmenin bakiyesi: "),
                         bakiye_ ? _odTl(*bakiye_) : QStringLiteral("…"), QStringLiteral("bakiye"), nullptr);
  auto *n = ayar_ortak::yazi(
      QStringLiteral("Bu işletme Merkez'e bağlı; yükleme ve ödemeler Merkez › Ödemeler'den yapılır."),
      nullptr);
  ogeler::rol(n, Rol::ikincil);
  auto *k = new GolgeliKart({bas, satir, n}, 12, 20, 12, this);
  govde_ = k;
  layout()->addWidget(k);
  k->show();
}

/*
 * Lets a user choose which AI service answers for a given code, either the shared account or an
 * account of their own, and shows the current choice as a chip. Helper functions turn a provider
 * record into display text, and two coroutines store a provider's settings and test them,
 * returning an error text or std::nullopt for success. The chip reads the record and opens the
 * choice window with a copy of it; the window hosts the linking panel, the linked-account strip
 * and the custom form. After a change those parts call back into the window's degisti(), which
 * reloads through the chip, so window and chip both get the new record. Coroutines that touch a
 * widget after a wait first check a QPointer, since the widget may be gone by then.
 */
#include "asistan/yz_saglayici.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "asistan/asistan_arka.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "tema/tema.h"
#include "tema/yz_renkleri.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace yz_saglayici {

using asistan_arka::ModelKarti;
using asistan_arka::SaglayiciBilgisi;
using asistan_arka::SaglayiciKaydi;

namespace {
// The first card whose code (named) is `deger`; the catalogue's provider of a code.
std::optional<ModelKarti> _kartKoduyla(const QList<ModelKarti> &l, const QString &deger) {
  // The raw JSON value is tested as well as the text, so a card whose code is null is skipped even
  // if its text form happens to equal deger. The first match wins when codes repeat.
  for (const ModelKarti &m : l)
    if (!m.kodHam.is_null() && m.kod == deger) return m;
  return std::nullopt;
}
std::optional<SaglayiciBilgisi> _katalogda(const QList<SaglayiciBilgisi> &l, const QString &kod) {
  for (const SaglayiciBilgisi &p : l)
    if (!p.kodHam.is_null() && p.kod == kod) return p;
  return std::nullopt;
}
}  // namespace

// Finds the card that stands for the user's own account. The shared account has no such card, so
// "ortak" gives std::nullopt, as does a provider that no card names. Callers have to handle the
// empty result even when an own provider is in use.
std::optional<ModelKarti> bagliKart(const SaglayiciKaydi &kayit) {
  const QString &s = kayit.saglayici;
  if (s == QLatin1String("ortak")) return std::nullopt;
  // One openrouter account can serve many models, so the provider code alone can't pick a card;
  // the raw model values are compared instead. A model outside the list gives std::nullopt, and
  // the window's ciz() then marks the openrouter card itself as linked.
  if (s == QLatin1String("openrouter")) {
    for (const ModelKarti &k : kayit.ortaklar)
      if (k.modelHam == kayit.modelHam) return k;
    return std::nullopt;
  }
  for (const ModelKarti &k : kayit.ortaklar)
    if (!k.kendiHam.is_null() && k.kendi == s) return k;
  return std::nullopt;
}

QString usd(double t) { return para::virgullu(t) + QStringLiteral(" $"); }

// Amounts below 1, negative ones included, keep the form para::virgullu gives them; larger ones
// are shown as a whole number without digit grouping.
QString tlYazi(double t) {
  if (t < 1) return para::virgullu(t);
  // An amount past the 64-bit range reads as a missing one.
  const auto tam = json::enYakinTam(t);
  return tam ? QString::number(*tam) : para::virgullu(0);
}

// Picks the account name by falling back in order: the linked card's name, the host of a custom
// address, the catalogue's name, and finally the bare provider code, so an unknown provider still
// shows something.
QString hesapAdi(const SaglayiciKaydi &kayit) {
  if (const std::optional<ModelKarti> k = bagliKart(kayit)) return k->ad;
  const QString &s = kayit.saglayici;
  if (s == QLatin1String("ozel") && !kayit.adres.isEmpty()) {
    static const QRegularExpression ana(QStringLiteral("^https://([^/]+).*$"));
    QString a = kayit.adres;
    a.replace(ana, QStringLiteral("\\1"));
    return QStringLiteral("Özel · ") + a;
  }
  if (const std::optional<SaglayiciBilgisi> p = _katalogda(kayit.katalog, s)) return p->ad;
  return s;
}

// Turns what the user typed into the full endpoint. Input ending in "/v1//" becomes
// ".../v1/chat/completions", and input that already ends in "/chat/completions/" just loses its
// last slash. Blank input, or slashes alone, gives an empty string, which guvenliAdres() then
// refuses.
QString tamAdres(const QString &yazilan) {
  static const QRegularExpression sonEgik(QStringLiteral("/+$"));
  QString a = yazilan.trimmed();
  // The slashes go before the suffix test below; otherwise an address ending in
  // "/chat/completions/" would get the suffix a second time.
  a.remove(sonEgik);
  if (a.isEmpty()) return QString();
  if (a.endsWith(QLatin1String("/chat/completions"))) return a;
  return a + QStringLiteral("/chat/completions");
}

bool guvenliAdres(const QString &adres) { return adres.startsWith(QLatin1String("https://")); }

// Decides whether the custom form may be sent. Address and model are required; the key needs at
// least 8 characters after trimming, unless one is already stored, in which case the field may
// stay blank.
bool ozelEtkin(const QString &adres, const QString &model, const QString &anahtar, bool kayitli) {
  return !adres.trimmed().isEmpty() && !model.trimmed().isEmpty() &&
         (kayitli || anahtar.trimmed().size() >= 8);
}

// The card grid's breakpoints: a width of 640 gives 5 columns, 639 gives 3, and 419 gives 2.
int sutunSayisi(int genislik) {
  if (genislik >= 640) return 5;
  if (genislik >= 420) return 3;
  return 2;
}

// Takes the 8-pixel gaps off the width and shares the rest equally. At 640 there are 5 columns and
// 4 gaps, so (640 - 32) / 5 = 121, and the 3 pixels lost to integer division stay empty on the
// right. Widths under 8 give zero or a negative result, which yerlestir() clamps to 0.
int ogeGenisligi(int genislik) {
  const int n = sutunSayisi(genislik);
  return (genislik - (n - 1) * 8) / n;
}

// Works out the chip's label, warning flag and colour key from the record alone. An own account
// warns when its state is "hatali" but keeps its name in the label; the shared account warns when
// its chosen card can't be found or when a charged balance has run out, and the label then becomes
// an invitation to link.
DugmeGorunumu dugmeGorunumu(const SaglayiciKaydi &r) {
  DugmeGorunumu g;
  const QString &s = r.saglayici;
  const bool kendi = s != QLatin1String("ortak");
  // For an own account the card comes from the provider or model; for the shared one it comes from
  // the chosen model code in r.ortak.
  const std::optional<ModelKarti> kart =
      kendi ? bagliKart(r) : _kartKoduyla(r.ortaklar, r.ortak.value_or(QString()));
  QString saglayiciAdi = s;
  if (const std::optional<SaglayiciBilgisi> p = _katalogda(r.katalog, s)) saglayiciAdi = p->ad;
  // The order matters, since the balance is looked at only for a shared account with a known card.
  // With tahsilat off, a remaining amount of 0 is no warning; with it on, 0 or less is.
  if (kendi)
    g.uyari = r.durum == QLatin1String("hatali");
  else if (!kart)
    g.uyari = true;
  else
    g.uyari = r.bakiye.tahsilat && r.bakiye.kalanUsd <= 0;
  // The last branch reads kart without a test. That holds because a shared account without a card
  // has uyari set above and so takes the first branch.
  if (!kendi && g.uyari)
    g.etiket = QStringLiteral("Yapay zekâ bağla");
  else if (kendi)
    g.etiket = (kart ? kart->ad : saglayiciAdi) + QStringLiteral(" · kendi hesabım");
  else
    g.etiket = kart->ad + QStringLiteral(" · Velnora");
  if (kart) g.kartKodu = kart->kod;
  return g;
}

// Runs the connection test for the stored settings. A thrown error and a failure reported in the
// answer both come back as text, so callers need no try block of their own; std::nullopt means the
// test passed.
QCoro::Task<std::optional<QString>> saglayiciDene(QString kod) {
  Json c;
  try {
    c = co_await asistan_arka::saglayiciDene(kod);
  } catch (...) {
    co_return paketler::hataMetni(std::current_exception());
  }
  co_return asistan_arka::denemeHatasi(c);
}

// Stores first and tests second, because the test is given just the code and no key. A failed test
// therefore leaves the new settings stored, which the prefixed message tells the user. The
// arguments are taken by value so that they live in the coroutine frame across both waits.
QCoro::Task<std::optional<QString>> baglaVeDene(QString kod, QString saglayici, std::optional<QString> model,
                                                std::optional<QString> anahtar,
                                                std::optional<QString> adres) {
  try {
    // saglayiciAyarla() is passed the address before the key, while this function receives the key
    // before the address. Both have the same type, so a swap would compile and send the key as the
    // address. kod isn't moved because the test below still needs it.
    co_await asistan_arka::saglayiciAyarla(kod, saglayici, std::move(model), std::move(adres),
                                           std::move(anahtar));
  } catch (...) {
    co_return paketler::hataMetni(std::current_exception());
  }
  const std::optional<QString> sonuc = co_await saglayiciDene(kod);
  if (!sonuc) co_return std::nullopt;
  co_return QStringLiteral("Anahtar kaydedildi ama deneme başarısız: ") + *sonuc;
}

}  // namespace yz_saglayici

namespace {

// Wrapping is on for every label made here, so long texts grow downwards instead of widening the
// window. A null ust is allowed for labels that _ysAdim() adopts later.
QLabel *_ysEtiket(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setWordWrap(true);
  ogeler::rol(l, rol, olcu);
  return l;
}

// A key field: hidden text, no completion or dash/quote replacement, never prefilled.
void _ysGizli(QLineEdit *e) {
  e->setEchoMode(QLineEdit::Password);
  e->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                         Qt::ImhHiddenText);
}

// Falls back to the brand colour when no colour is known for the code, so callers can use the
// result without checking isValid().
QColor _ysModelRengi(const QString &kod) {
  const QColor c = yz_renkleri::modelRengi(kod);
  return c.isValid() ? c : tema::renk(tema::Rol::marka);
}

// A small label on a rounded background.
QLabel *_ysRozet(const QString &metin, ogeler::Rol rol, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(QStringLiteral("rozet"));
  ogeler::rol(l, rol, QStringLiteral("font-size:10px;font-weight:600;padding:1px 6px;border-radius:6px;"));
  return l;
}

// One step of the linking panel: the number in a circle, then the items.
QWidget *_ysAdim(int no, bool etkin, const QList<QWidget *> &ogeler, QWidget *ust) {
  auto *w = new QWidget(ust);
  // The parameter also named ogeler doesn't get in the way here: a name to the left of "::" is
  // looked up among namespaces, types and templates only.
  auto *a = new ogeler::AkisDuzeni(w, 8);
  auto *n = new QLabel(QString::number(no), w);
  // The object name is more than a styling hook: YzKartBagla::ciz() searches for "adimSonuk" to
  // light up the second step once the key page has been opened.
  n->setObjectName(etkin ? QStringLiteral("adimEtkin") : QStringLiteral("adimSonuk"));
  n->setFixedSize(24, 24);
  n->setAlignment(Qt::AlignCenter);
  ogeler::rol(n, etkin ? ogeler::Rol::rozet : ogeler::Rol::sonukRozet,
              QStringLiteral("border-radius:12px;font-weight:bold;"));
  a->addWidget(n);
  for (QWidget *o : ogeler) {
    // Takes ownership of items created without a parent, and makes the step widget their
    // parentWidget(), which ciz() relies on to find the number label next to the paste button.
    o->setParent(w);
    a->addWidget(o);
  }
  return w;
}

}  // namespace

namespace {
// The window's reload for its parts; nothing once the window is gone.
QCoro::Task<> _ysDegistiIs(QPointer<YzSecimPenceresi> ben) {
  // A free coroutine with the pointer as a parameter keeps that pointer in its own frame. If the
  // callers' lambdas were coroutines themselves, their captures would live in the closure, which
  // can be destroyed while the reload is still waiting.
  if (ben) co_await ben->degisti();
}
}  // namespace

// ---------------------------------------------------------------- the card grid

YzIzgaraDuzeni::YzIzgaraDuzeni(QWidget *ust) : QLayout(ust) { setContentsMargins(0, 0, 0, 0); }

// A QLayout subclass owns its items and has to free them itself. The widgets inside belong to
// their parent widget and aren't deleted here.
YzIzgaraDuzeni::~YzIzgaraDuzeni() {
  while (QLayoutItem *o = takeAt(0)) delete o;
}

void YzIzgaraDuzeni::addItem(QLayoutItem *oge) { ogeler_ << oge; }

QLayoutItem *YzIzgaraDuzeni::takeAt(int i) {
  // Returning null past the end is part of the QLayout contract; the destructor's loop and Qt's
  // own code use it as the stop signal.
  if (i < 0 || i >= ogeler_.size()) return nullptr;
  return ogeler_.takeAt(i);
}

// Offers a five-column arrangement as the preferred size; the real height follows from the width
// through heightForWidth().
QSize YzIzgaraDuzeni::sizeHint() const { return QSize(640, heightForWidth(640)); }

// A zero minimum lets the grid shrink and drop to fewer columns instead of forcing its parent to
// stay wide.
QSize YzIzgaraDuzeni::minimumSize() const { return QSize(0, 0); }

// Runs the same pass as setGeometry() without moving anything, so the measured height and the real
// layout can't drift apart.
int YzIzgaraDuzeni::heightForWidth(int genislik) const { return yerlestir(QRect(0, 0, genislik, 0), false); }

void YzIzgaraDuzeni::setGeometry(const QRect &r) {
  QLayout::setGeometry(r);
  yerlestir(r, true);
}

// Fills rows from left to right and returns the height used. Each row is as high as its tallest
// item. With seven items of height 60 at width 640, the first five fill a row, y moves to 68, the
// other two add 60, and the result is 128. With uygula false nothing is moved.
int YzIzgaraDuzeni::yerlestir(const QRect &r, bool uygula) const {
  // Very narrow widths, such as the 0 a layout may get before it is shown, would give a negative
  // item width, hence the clamp.
  const int n = yz_saglayici::sutunSayisi(r.width()), g = qMax(0, yz_saglayici::ogeGenisligi(r.width()));
  int y = r.y(), satir = 0, sutun = 0;
  for (QLayoutItem *o : ogeler_) {
    // Hidden widgets make their item empty; skipping them here leaves no hole in the grid.
    if (o->isEmpty()) continue;
    // Cards contain wrapped text, so their height depends on the column width and has to be asked
    // for at g.
    const int h = o->hasHeightForWidth() ? o->heightForWidth(g) : o->sizeHint().height();
    satir = qMax(satir, h);
    if (uygula) o->setGeometry(QRect(r.x() + sutun * (g + 8), y, g, h));
    if (++sutun == n) {
      sutun = 0;
      y += satir + 8;
      satir = 0;
    }
  }
  // A full last row has already added its trailing gap. Five items of height 60 at width 640 leave
  // y at 68 and satir at 0, so the gap comes off and 60 is returned. The test on y keeps an empty
  // grid at 0 instead of -8.
  if (sutun == 0 && y > r.y()) y -= 8;
  return y + satir - r.y();
}

// ---------------------------------------------------------------- the linking panel

YzKartBagla::YzKartBagla(QString kod, asistan_arka::SaglayiciKaydi kayit, asistan_arka::ModelKarti kart,
                         std::optional<asistan_arka::SaglayiciBilgisi> saglayici,
                         std::function<QCoro::Task<>()> degisti, std::function<void(QString)> mesaj,
                         QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      kayit_(std::move(kayit)),
      kart_(std::move(kart)),
      p_(std::move(saglayici)),
      degisti_(std::move(degisti)),
      mesaj_(std::move(mesaj)) {
  setObjectName(QStringLiteral("YzKartBagla"));
  const bool openrouter = kart_.kendi == QLatin1String("openrouter");
  // Starting value for the openrouter choice: without a pick from the list, bagla() sends the
  // pressed card's own model.
  orModel_ = kart_.model;
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  // Without a catalogue entry the panel stays empty and none of its controls are created. ciz(),
  // yapistir() and bagla() test p_ first for that reason; a new method that touches a control has
  // to do the same.
  if (!p_) return;
  auto *kutu = new QFrame(this);
  kutu->setObjectName(QStringLiteral("baglamaKutusu"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("#baglamaKutusu{border-radius:12px;}"));
  dis->addWidget(kutu);
  auto *v = new QVBoxLayout(kutu);
  v->setContentsMargins(12, 12, 12, 12);
  v->setSpacing(10);
  const QString ad = kart_.ad;
  v->addWidget(_ysEtiket(ad + QStringLiteral(" — kendi hesabınızla"), ogeler::Rol::metin,
                         QStringLiteral("font-weight:600;"), kutu));
  if (p_->uyelik) {
    auto *u = _ysEtiket(*p_->uyelik, ogeler::Rol::uyariKutusu,
                        QStringLiteral("padding:6px 10px;border-radius:8px;"), kutu);
    u->setObjectName(QStringLiteral("uyelik"));
    v->addWidget(u);
  }
  if (openrouter) {
    v->addWidget(_ysEtiket(QStringLiteral("Kullanılacak yapay zekâ:"), ogeler::Rol::metin, QString(), kutu));
    modeller_ = new QComboBox(kutu);
    modeller_->setObjectName(QStringLiteral("orModel"));
    // Stays -1 when no entry carries the card's model; the box then shows no selection while
    // orModel_ keeps its starting value.
    int simdiki = -1;
    for (const asistan_arka::ModelKarti &m : kayit_.ortaklar) {
      const QString deger = m.model;
      const QString etiket =
          m.kendi == QLatin1String("openrouter") ? QStringLiteral("Otomatik (en uygunu)") : m.ad;
      modeller_->addItem(etiket, deger);
      // Keeps the first match when several cards share a model; count() - 1 is the index of the
      // entry just added.
      if (simdiki < 0 && deger == orModel_) simdiki = modeller_->count() - 1;
    }
    modeller_->setCurrentIndex(simdiki);
    // activated fires for a choice by the user and not for setCurrentIndex() above, so filling the
    // box doesn't overwrite orModel_.
    connect(modeller_, &QComboBox::activated, this,
            [this](int i) { orModel_ = modeller_->itemData(i).toString(); });
    v->addWidget(modeller_, 0, Qt::AlignLeft);
  }
  // Made without a parent because _ysAdim() adopts it below; the paste button further down is
  // handled the same way.
  sayfa_ = new QPushButton(ad + QStringLiteral(" anahtar sayfasını aç ↗"));
  sayfa_->setObjectName(QStringLiteral("anahtarSayfasi"));
  ogeler::rol(sayfa_, ogeler::Rol::birincil);
  // With no key page known the button is disabled, so the empty fallback address below is never
  // opened by a click.
  sayfa_->setEnabled(p_->anahtarAdresi.has_value());
  const QString adres = p_->anahtarAdresi.value_or(QString());
  connect(sayfa_, &QPushButton::clicked, this, [this, adres] {
    // The flag is set before the redraw because ciz() reads it to switch the second step to its
    // active look.
    sayfaAcildi_ = true;
    ciz();
    QDesktopServices::openUrl(QUrl(adres));
  });
  v->addWidget(_ysAdim(
      1, true,
      {sayfa_, _ysEtiket(QStringLiteral("Kendi hesabınızla girin, yeni anahtar oluşturup kopyalayın."),
                         ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), nullptr)},
      kutu));
  yapistir_ = new QPushButton(QStringLiteral("📋 Yapıştır ve bağla"));
  yapistir_->setObjectName(QStringLiteral("yapistirVeBagla"));
  ogeler::rol(yapistir_, ogeler::Rol::birincil);
  connect(yapistir_, &QPushButton::clicked, this, [this] { yapistir(); });
  auto *ikinci = new QWidget(kutu);
  auto *ih = new QVBoxLayout(ikinci);
  ih->setContentsMargins(0, 0, 0, 0);
  v->addWidget(ikinci);
  ikinciAdim_ = new QLabel(ikinci);  // holds the step's look: active once the key page was opened
  ikinciAdim_->hide();
  ih->addWidget(
      _ysAdim(2, false,
              {yapistir_, _ysEtiket(QStringLiteral("Kopyaladığınız anahtarı panodan alır ve dener."),
                                    ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), nullptr)},
              ikinci));
  if (p_->adimlar) {
    auto *ac = new QToolButton(kutu);
    ac->setObjectName(QStringLiteral("adimlarBasligi"));
    ac->setText(QStringLiteral("Adım adım nasıl alınır?"));
    ac->setCheckable(true);
    ogeler::rol(ac, ogeler::Rol::duz, QStringLiteral("font-size:12px;"));
    // Numbers the steps from 1 and adds the quota text, if there is one, as an unnumbered last
    // line. Two steps and a quota thus give three lines.
    QStringList satirlar;
    int i = 0;
    for (const QString &a : *p_->adimlar) satirlar << QString::number(++i) + QStringLiteral(". ") + a;
    if (p_->kota) satirlar << *p_->kota;
    auto *liste = _ysEtiket(satirlar.join(QLatin1Char('\n')), ogeler::Rol::ikincil,
                            QStringLiteral("font-size:12px;"), kutu);
    liste->setObjectName(QStringLiteral("adimlar"));
    liste->hide();
    connect(ac, &QToolButton::toggled, liste, &QWidget::setVisible);
    v->addWidget(ac, 0, Qt::AlignLeft);
    v->addWidget(liste);
  }
  auto *satir = new QHBoxLayout;
  satir->setSpacing(8);
  anahtar_ = new QLineEdit(kutu);
  anahtar_->setObjectName(QStringLiteral("anahtar"));
  _ysGizli(anahtar_);
  anahtar_->setPlaceholderText(QStringLiteral("ya da anahtarı buraya yapıştırın"));
  // Each edit redraws, since the link button depends on the length of the key.
  connect(anahtar_, &QLineEdit::textChanged, this, [this] { ciz(); });
  satir->addWidget(anahtar_, 1);
  bagla_ = new QPushButton(QStringLiteral("Bağla"), kutu);
  bagla_->setObjectName(QStringLiteral("bagla"));
  ogeler::rol(bagla_, ogeler::Rol::cizgili);
  connect(bagla_, &QPushButton::clicked, this, [this] { bagla(anahtar_->text()); });
  satir->addWidget(bagla_);
  v->addLayout(satir);
  hataEtiketi_ = _ysEtiket(QString(), ogeler::Rol::hata, QStringLiteral("font-size:13px;"), kutu);
  hataEtiketi_->setObjectName(QStringLiteral("baglamaHatasi"));
  v->addWidget(hataEtiketi_);
  // Comes last because ciz() uses the buttons, the key field and the error label created above.
  ciz();
}

// Brings the controls in line with mesgul_, hata_ and sayfaAcildi_. Callers change those fields
// first and then call this. The paste button stays usable with an empty field because it takes its
// text from the clipboard.
void YzKartBagla::ciz() {
  if (!p_) return;
  bagla_->setEnabled(!mesgul_ && anahtar_->text().trimmed().size() >= 8);
  yapistir_->setEnabled(!mesgul_);
  yapistir_->setText(mesgul_ ? QStringLiteral("Bağlanıyor…") : QStringLiteral("📋 Yapıştır ve bağla"));
  // The search starts at the step widget that _ysAdim() made the button's parent, so it finds that
  // step's number. Renaming the label makes later searches come back empty, and the step is
  // restyled just once.
  if (auto *n = yapistir_->parentWidget()->findChild<QLabel *>(QStringLiteral("adimSonuk"));
      n && sayfaAcildi_) {
    n->setObjectName(QStringLiteral("adimEtkin"));
    ogeler::rol(n, ogeler::Rol::rozet);
  }
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
}

// Takes the key from the clipboard and passes it to bagla(). An empty or unavailable clipboard
// becomes a message that points to the text field; the length check is left to bagla().
QCoro::Task<> YzKartBagla::yapistir() {
  if (!p_ || mesgul_) co_return;
  const QClipboard *pano = QGuiApplication::clipboard();
  const QString metin = pano ? pano->text().trimmed() : QString();
  if (metin.isEmpty()) {
    hata_ = QStringLiteral("Pano okunamadı; anahtarı aşağıdaki kutuya yapıştırıp Bağla deyin.");
    ciz();
    co_return;
  }
  {
    // Blocks textChanged for this one assignment, because bagla() redraws right afterwards in any
    // case.
    const QSignalBlocker b(anahtar_);
    anahtar_->setText(metin);
  }
  // Nothing here touches the widget after this wait, so no QPointer is needed; bagla() guards its
  // own steps.
  co_await bagla(metin);
}

// Stores and tests the key, then reports and reloads. mesgul_ blocks a second run between the
// start and the answer. On failure the key stays in the field for another try; on success it is
// cleared.
QCoro::Task<> YzKartBagla::bagla(QString metin) {
  QPointer<YzKartBagla> ben(this);
  if (!p_ || mesgul_) co_return;
  const QString anahtar = metin.trimmed();
  // The button already applies this limit, but a key from the clipboard arrives here without
  // passing through it.
  if (anahtar.size() < 8) {
    hata_ = QStringLiteral("Anahtar bulunamadı; anahtarı kopyalayıp tekrar deneyin ya da kutuya yapıştırın.");
    ciz();
    co_return;
  }
  mesgul_ = true;
  hata_.clear();
  ciz();
  // An openrouter card sends the model picked in the list, other cards send their own-account
  // model if they have one, and otherwise no model is given.
  std::optional<QString> model;
  if (kart_.kendi == QLatin1String("openrouter"))
    model = orModel_;
  else if (kart_.kendiModel)
    model = *kart_.kendiModel;
  const QString saglayici = p_->kod;
  std::optional<QString> anahtarDegeri = anahtar;
  // Copied into the frame along with the provider code, so the call doesn't depend on members of a
  // panel that may be closed while it waits.
  const QString kod = kod_;
  std::optional<QString> adres;
  const std::optional<QString> sonuc = co_await yz_saglayici::baglaVeDene(
      kod, saglayici, std::move(model), std::move(anahtarDegeri), std::move(adres));
  // The panel can be removed during the wait, for instance when another card is pressed, and no
  // member may be touched after that.
  if (!ben) co_return;
  mesgul_ = false;
  if (sonuc) {
    hata_ = *sonuc;
    ciz();
    co_return;
  }
  anahtar_->clear();
  ciz();
  // Both callbacks are copied first because either may lead to this panel's removal, which would
  // destroy the members while they run. The message goes first, and the window keeps it through
  // the reload.
  const std::function<void(QString)> mesaj = mesaj_;
  const std::function<QCoro::Task<>()> degisti = degisti_;
  if (mesaj) mesaj(kart_.ad + QStringLiteral(" kendi hesabınızla bağlandı ✓"));
  if (degisti) co_await degisti();
}

// ---------------------------------------------------------------- the linked-account strip

YzBagliHesap::YzBagliHesap(QString kod, asistan_arka::SaglayiciKaydi kayit, QString hesapAdi,
                           std::function<QCoro::Task<>()> degisti, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      kayit_(std::move(kayit)),
      ad_(std::move(hesapAdi)),
      degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("YzBagliHesap"));
  // The strip has one row with name, state and buttons, and a message line below that ciz() hides
  // while there is nothing to say.
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kutu = new QFrame(this);
  kutu->setObjectName(QStringLiteral("bagliSerit"));
  ogeler::rol(kutu, ogeler::Rol::basariKutusu, QStringLiteral("#bagliSerit{border-radius:8px;}"));
  dis->addWidget(kutu);
  auto *a = new ogeler::AkisDuzeni(kutu, 8);
  a->setContentsMargins(10, 8, 10, 8);
  ad_etiketi_ = new QLabel(kutu);
  ad_etiketi_->setObjectName(QStringLiteral("hesapAdi"));
  // Rich text is needed for the bold name, which is why ciz() escapes the name before inserting
  // it.
  ad_etiketi_->setTextFormat(Qt::RichText);
  ogeler::rol(ad_etiketi_, ogeler::Rol::basariKoyu);
  a->addWidget(ad_etiketi_);
  cip_ = new QLabel(kutu);
  cip_->setObjectName(QStringLiteral("durumCipi"));
  a->addWidget(cip_);
  dene_ = new QPushButton(QStringLiteral("Bağlantıyı dene"), kutu);
  dene_->setObjectName(QStringLiteral("baglantiyiDene"));
  ogeler::rol(dene_, ogeler::Rol::sessiz, QStringLiteral("font-size:12px;padding:3px 10px;"));
  connect(dene_, &QPushButton::clicked, this, [this] { dene(); });
  a->addWidget(dene_);
  kes_ = new QPushButton(QStringLiteral("Bağlantıyı kes"), kutu);
  kes_->setObjectName(QStringLiteral("baglantiyiKes"));
  ogeler::rol(kes_, ogeler::Rol::tehlikeCizgi, QStringLiteral("font-size:12px;padding:3px 10px;"));
  connect(kes_, &QPushButton::clicked, this, [this] { kes(); });
  a->addWidget(kes_);
  mesajEtiketi_ = _ysEtiket(QString(), ogeler::Rol::metin, QStringLiteral("font-size:12px;"), this);
  mesajEtiketi_->setObjectName(QStringLiteral("seritMesaji"));
  dis->addWidget(mesajEtiketi_);
  ciz();
}

// Lets the window refresh the strip in place after a reload. Its own mesaj_ isn't touched, so the
// result of a test just run stays readable.
void YzBagliHesap::kayitAyarla(const asistan_arka::SaglayiciKaydi &kayit, const QString &hesapAdi) {
  kayit_ = kayit;
  ad_ = hesapAdi;
  ciz();
}

void YzBagliHesap::ciz() {
  // The name can come from an address the user typed, so characters such as "<" have to be escaped
  // or they would be read as markup.
  ad_etiketi_->setText(QStringLiteral("Bağlı: <b>") + ad_.toHtmlEscaped() +
                       QStringLiteral("</b> · kendi hesabınız"));
  const QString &durum = kayit_.durum;
  const QString olcu = QStringLiteral("font-size:11px;padding:1px 8px;border-radius:8px;");
  if (durum == QLatin1String("bagli")) {
    cip_->setText(QStringLiteral("çalışıyor"));
    ogeler::rol(cip_, ogeler::Rol::basariKutusu, olcu);
  } else if (durum == QLatin1String("hatali")) {
    cip_->setText(QStringLiteral("hata"));
    ogeler::rol(cip_, ogeler::Rol::hataKutusu, olcu);
  } else {
    // Any state other than "bagli" or "hatali", an empty one included, is shown as not yet tested.
    cip_->setText(QStringLiteral("denenmedi"));
    ogeler::rol(cip_, ogeler::Rol::zemin, olcu);
  }
  dene_->setEnabled(!mesgul_);
  kes_->setEnabled(!mesgul_);
  // A message from this session wins over the stored one; the last stored error appears only when
  // there is no such message and the state is "hatali".
  QString m = mesaj_;
  if (m.isEmpty() && durum == QLatin1String("hatali") && kayit_.sonHata)
    m = QStringLiteral("Son hata: ") + *kayit_.sonHata;
  mesajEtiketi_->setText(m);
  mesajEtiketi_->setVisible(!m.isEmpty());
}

// Tests the stored connection, shows the outcome, then asks for a reload so that the state chip
// follows. mesgul_ stays set through the reload, which keeps both buttons disabled until the new
// record is in.
QCoro::Task<> YzBagliHesap::dene() {
  QPointer<YzBagliHesap> ben(this);
  if (mesgul_) co_return;
  mesgul_ = true;
  ciz();
  const QString kod = kod_;
  const std::optional<QString> sonuc = co_await yz_saglayici::saglayiciDene(kod);
  if (!ben) co_return;
  // An empty result means the test passed, so it is replaced with the success text.
  mesaj_ = sonuc.value_or(QStringLiteral("Bağlantı çalışıyor."));
  ciz();
  const std::function<QCoro::Task<>()> degisti = degisti_;
  if (degisti) co_await degisti();
  // Checked a second time because the reload can make the window drop this strip, namely when the
  // new record is back on the shared account.
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// Unlinks after a confirmation by switching the provider to "ortak" with no model, address or key.
// Errors end up in the message line.
QCoro::Task<> YzBagliHesap::kes() {
  QPointer<YzBagliHesap> ben(this);
  if (mesgul_) co_return;
  const QString soru = ad_ + QStringLiteral(" bağlantısı kesilsin mi? Kayıtlı anahtar silinir.");
  const QString evetMetni = QStringLiteral("Kes");
  const bool evet = co_await bilesenler::onayIste(this, soru, evetMetni, true);
  if (!ben || !evet) co_return;
  mesgul_ = true;
  ciz();
  const QString kod = kod_, ortak = QStringLiteral("ortak");
  // Taken before the wait, since the strip and its members may be gone by the time the callback is
  // due.
  const std::function<QCoro::Task<>()> degisti = degisti_;
  try {
    std::optional<QString> model, adres, anahtar;
    co_await asistan_arka::saglayiciAyarla(kod, ortak, std::move(model), std::move(adres),
                                           std::move(anahtar));
    // When the reload brings a shared record, the window's ciz() removes this strip. The checks on
    // ben afterwards are therefore part of the normal path and not just for a window closed early.
    if (ben && degisti) co_await degisti();
  } catch (...) {
    if (ben) {
      mesaj_ = paketler::hataMetni(std::current_exception());
      ciz();
    }
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// ---------------------------------------------------------------- the custom service form

YzBaskaYzFormu::YzBaskaYzFormu(QString kod, const asistan_arka::SaglayiciKaydi &kayit,
                               std::function<QCoro::Task<>()> degisti, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("YzBaskaYzFormu"));
  // kayit is read during construction and not kept, so a later reload doesn't change the fields or
  // this flag. A stored key counts only if it belongs to the custom provider; one stored for
  // another service doesn't allow a blank key field here.
  kayitli_ = kayit.saglayici == QLatin1String("ozel") && kayit.anahtarKayitli;
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kutu = new QFrame(this);
  kutu->setObjectName(QStringLiteral("ozelKutu"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("#ozelKutu{border-radius:8px;}"));
  dis->addWidget(kutu);
  auto *v = new QVBoxLayout(kutu);
  v->setContentsMargins(10, 10, 10, 10);
  v->setSpacing(8);
  v->addWidget(
      _ysEtiket(QStringLiteral("Listede olmayan bir yapay zekâ: o hizmetin sitesindeki \"API\" bölümünden üç "
                               "bilgiyi alıp yazın. OpenAI uyumlu olanların hepsi çalışır."),
                ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), kutu));
  adres_ = alan(v, QStringLiteral("API adresi"), QStringLiteral("ör. https://api.groq.com/openai/v1"));
  adres_->setObjectName(QStringLiteral("ozelAdres"));
  model_ = alan(v, QStringLiteral("Model adı"), QStringLiteral("ör. llama-3.3-70b-versatile"));
  model_->setObjectName(QStringLiteral("ozelModel"));
  anahtar_ = alan(v, QStringLiteral("API anahtarı"),
                  kayitli_ ? QStringLiteral("kayıtlı (değiştirmek için yenisini yapıştırın)")
                           : QStringLiteral("anahtarı yapıştırın"),
                  true);
  anahtar_->setObjectName(QStringLiteral("ozelAnahtar"));
  // Address and model are filled in again, while for the key just the placeholder says that one is
  // stored. This runs before the signals are connected, so ciz() isn't called while the form is
  // half built.
  if (kayitli_) {
    adres_->setText(kayit.adres);
    model_->setText(kayit.model);
  }
  auto *satir = new QWidget(kutu);
  auto *a = new ogeler::AkisDuzeni(satir, 8);
  bagla_ = new QPushButton(QStringLiteral("Bağla ve dene"), satir);
  bagla_->setObjectName(QStringLiteral("ozelBagla"));
  ogeler::rol(bagla_, ogeler::Rol::birincil);
  connect(bagla_, &QPushButton::clicked, this, [this] { bagla(); });
  a->addWidget(bagla_);
  basariEtiketi_ = _ysEtiket(QString(), ogeler::Rol::basari, QStringLiteral("font-size:12px;"), satir);
  basariEtiketi_->setObjectName(QStringLiteral("ozelBasari"));
  a->addWidget(basariEtiketi_);
  hataEtiketi_ = _ysEtiket(QString(), ogeler::Rol::hata, QStringLiteral("font-size:12px;"), satir);
  hataEtiketi_->setObjectName(QStringLiteral("ozelHata"));
  a->addWidget(hataEtiketi_);
  v->addWidget(satir);
  // Connected after the button and both labels exist, because ciz() writes to them on every edit.
  for (QLineEdit *e : {adres_, model_, anahtar_})
    connect(e, &QLineEdit::textChanged, this, [this] { ciz(); });
  ciz();
}

// Adds a caption and a field to v and returns the field. The layout must already belong to a
// widget, as parentWidget() supplies the parent for both.
QLineEdit *YzBaskaYzFormu::alan(QVBoxLayout *v, const QString &etiket, const QString &ipucu, bool gizli) {
  auto *ust = v->parentWidget();
  v->addWidget(_ysEtiket(etiket, ogeler::Rol::etiket, QStringLiteral("font-size:12px;"), ust));
  auto *e = new QLineEdit(ust);
  e->setPlaceholderText(ipucu);
  ogeler::rol(e, ogeler::Rol::metin, QStringLiteral("font-size:14px;padding:4px 8px;"));
  if (gizli) _ysGizli(e);
  v->addWidget(e);
  return e;
}

// Uses the same ozelEtkin() rule as bagla(), so the button is enabled exactly when a press would
// get past that method's first check.
void YzBaskaYzFormu::ciz() {
  bagla_->setEnabled(!mesgul_ &&
                     yz_saglayici::ozelEtkin(adres_->text(), model_->text(), anahtar_->text(), kayitli_));
  bagla_->setText(mesgul_ ? QStringLiteral("Bağlanıyor…") : QStringLiteral("Bağla ve dene"));
  basariEtiketi_->setText(basari_);
  basariEtiketi_->setVisible(!basari_.isEmpty());
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
}

// Checks the form, completes the address, then stores and tests the settings. Old result texts are
// cleared first, so a success and an error are not shown side by side.
QCoro::Task<> YzBaskaYzFormu::bagla() {
  QPointer<YzBaskaYzFormu> ben(this);
  if (mesgul_ || !yz_saglayici::ozelEtkin(adres_->text(), model_->text(), anahtar_->text(), kayitli_))
    co_return;
  basari_.clear();
  hata_.clear();
  // Completed before the prefix check, so that the text being checked is exactly the text being
  // sent.
  const QString tam = yz_saglayici::tamAdres(adres_->text());
  // The backend hands the key to this address: never one in the clear.
  if (!yz_saglayici::guvenliAdres(tam)) {
    hata_ = QStringLiteral("API adresi https:// ile başlamalı.");
    ciz();
    co_return;
  }
  mesgul_ = true;
  ciz();
  const QString model = model_->text().trimmed(), anahtar = anahtar_->text().trimmed();
  // Blank values are passed on as std::nullopt and not as empty strings. For the key this happens
  // when one is already stored and the user left the field empty.
  std::optional<QString> modelDegeri, anahtarDegeri, adresDegeri = tam;
  if (!model.isEmpty()) modelDegeri = model;
  if (!anahtar.isEmpty()) anahtarDegeri = anahtar;
  const QString kod = kod_, ozel = QStringLiteral("ozel");
  const std::optional<QString> sonuc = co_await yz_saglayici::baglaVeDene(
      kod, ozel, std::move(modelDegeri), std::move(anahtarDegeri), std::move(adresDegeri));
  if (!ben) co_return;
  mesgul_ = false;
  if (sonuc)
    hata_ = *sonuc;
  else
    basari_ = QStringLiteral("Bağlandı; yapay zekâ artık bu hizmetten çalışır.");
  // The key leaves the field after a failure too, unlike in the card panel. Clearing it triggers
  // textChanged, and the explicit ciz() covers the case where the field was already empty.
  anahtar_->clear();
  ciz();
  // The reload also runs after a failed test, because baglaVeDene() may have stored the settings
  // before the test failed.
  const std::function<QCoro::Task<>()> degisti = degisti_;
  if (degisti) co_await degisti();
}

// ---------------------------------------------------------------- the choice window

YzSecimPenceresi::YzSecimPenceresi(QString kod, asistan_arka::SaglayiciKaydi kayit, Yukle yukle, QWidget *ust)
    : QDialog(ust), kod_(std::move(kod)), d_(std::move(kayit)), yukle_(std::move(yukle)) {
  setObjectName(QStringLiteral("YzSecimPenceresi"));
  setWindowTitle(QStringLiteral("Yapay zekânızı seçin"));
  // as tall as the catalogue, within the screen (the kit sizes it when shown)
  setMinimumWidth(760);
  {
    const QString &s = d_.saglayici;
    const std::optional<asistan_arka::SaglayiciBilgisi> p =
        [&]() -> std::optional<asistan_arka::SaglayiciBilgisi> {
      for (const asistan_arka::SaglayiciBilgisi &k : d_.katalog)
        if (k.kodHam.is_string() && k.kod == s) return k;
      return std::nullopt;
    }();
    // Opens the custom section from the start when the current provider belongs to it, either
    // through its catalogue group or as the custom provider itself.
    diger_ = (p && p->grup == QLatin1String("diger")) || s == QLatin1String("ozel");
  }
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  // Has no parent yet; setWidget() near the end hands it to the scroll area, which then owns it.
  auto *icerik = new QWidget;
  auto *v = new QVBoxLayout(icerik);
  v->setContentsMargins(16, 16, 16, 16);
  v->setSpacing(12);

  auto *baslik = new QHBoxLayout;
  baslik->addWidget(_ysEtiket(QStringLiteral("Yapay zekânızı seçin"), ogeler::Rol::metin,
                              QStringLiteral("font-size:18px;font-weight:600;"), icerik),
                    1);
  auto *kapat = new QToolButton(icerik);
  kapat->setObjectName(QStringLiteral("pencereKapat"));
  kapat->setText(QStringLiteral("✕"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  connect(kapat, &QToolButton::clicked, this, &QDialog::reject);
  baslik->addWidget(kapat, 0, Qt::AlignTop);
  v->addLayout(baslik);
  seritYeri_ = new QVBoxLayout;
  seritYeri_->setContentsMargins(0, 0, 0, 0);
  v->addLayout(seritYeri_);
  mesajEtiketi_ = _ysEtiket(QString(), ogeler::Rol::zemin,
                            QStringLiteral("font-size:13px;padding:8px 10px;border-radius:8px;"), icerik);
  mesajEtiketi_->setObjectName(QStringLiteral("pencereMesaji"));
  v->addWidget(mesajEtiketi_);

  // Makes a section frame and returns it with its layout. The name goes into the style selector
  // too, so the rounded border applies to that frame and isn't inherited by the labels inside.
  auto bolum = [icerik](const QString &ad) {
    auto *b = new QFrame(icerik);
    b->setObjectName(ad);
    ogeler::rol(b, ogeler::Rol::kart, QStringLiteral("#") + ad + QStringLiteral("{border-radius:12px;}"));
    auto *bv = new QVBoxLayout(b);
    bv->setContentsMargins(12, 12, 12, 12);
    bv->setSpacing(8);
    return std::make_pair(b, bv);
  };
  auto [ortak, ov] = bolum(QStringLiteral("ortakBolum"));
  ov->addWidget(_ysEtiket(QStringLiteral("⚡ Velnora ile kullan"), ogeler::Rol::metin,
                          QStringLiteral("font-weight:600;"), ortak));
  ov->addWidget(
      _ysEtiket(QStringLiteral("Kayıt gerekmez. Harcama, kartla yüklediğiniz bakiyeden maliyetine düşer; "
                               "kâr eklenmez."),
                ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ortak));
  bakiye_ = _ysEtiket(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ortak);
  bakiye_->setObjectName(QStringLiteral("bakiyeSatiri"));
  ov->addWidget(bakiye_);
  genelDurdu_ =
      _ysEtiket(QStringLiteral("Velnora hesabı bu ay genel kapasitesine ulaştı; ay başında açılır."),
                ogeler::Rol::uyari, QStringLiteral("font-size:12px;"), ortak);
  genelDurdu_->setObjectName(QStringLiteral("genelDurdu"));
  ov->addWidget(genelDurdu_);
  ortakYeri_ = new QVBoxLayout;
  ortakYeri_->setContentsMargins(0, 0, 0, 0);
  ov->addLayout(ortakYeri_);
  v->addWidget(ortak);

  auto [kendi, kv] = bolum(QStringLiteral("kendiBolum"));
  kv->addWidget(_ysEtiket(QStringLiteral("🔑 Kendi hesabımla kullan"), ogeler::Rol::metin,
                          QStringLiteral("font-weight:600;"), kendi));
  kv->addWidget(
      _ysEtiket(QStringLiteral("Kendi hesabınıza bağlanır; ücret doğrudan o şirkete ödenir, Velnora'dan "
                               "geçmez."),
                ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), kendi));
  kendiYeri_ = new QVBoxLayout;
  kendiYeri_->setContentsMargins(0, 0, 0, 0);
  kv->addLayout(kendiYeri_);
  panelYeri_ = new QVBoxLayout;
  panelYeri_->setContentsMargins(0, 0, 0, 0);
  kv->addLayout(panelYeri_);
  v->addWidget(kendi);

  auto *diger = new QFrame(icerik);
  diger->setObjectName(QStringLiteral("digerKutu"));
  ogeler::rol(diger, ogeler::Rol::kart, QStringLiteral("#digerKutu{border-radius:12px;}"));
  auto *dv = new QVBoxLayout(diger);
  dv->setContentsMargins(12, 12, 12, 12);
  dv->setSpacing(8);
  auto *db = new bilesenler::Tiklanir<QLabel>(
      [this] { digerDegistir(); }, QStringLiteral("🧩 Farklı yapay zekâ kullanmak istiyorum"), diger);
  db->setObjectName(QStringLiteral("digerBasligi"));
  ogeler::rol(db, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  digerBasligi_ = db;
  dv->addWidget(db);
  formYeri_ = new QVBoxLayout;
  formYeri_->setContentsMargins(0, 0, 0, 0);
  dv->addLayout(formYeri_);
  v->addWidget(diger);

  auto *cizgi = new QFrame(icerik);
  cizgi->setFrameShape(QFrame::HLine);
  ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
  v->addWidget(cizgi);
  v->addWidget(_ysEtiket(
      QStringLiteral("🔒 Kişisel bilgileriniz (telefon, TC, IBAN, ad-soyad, açık adres) önce Velnora "
                     "kapısında gizlenir; yapay zekâlara hiç gönderilmez. Anahtarlarınız şifreli "
                     "saklanır."),
      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), icerik));
  v->addStretch();
  kaydirma->setWidget(icerik);
  dis->addWidget(kaydirma);
  // Has to come last: ciz() writes to the labels and placeholder layouts made above without
  // checking them for null.
  ciz();
}

// Looks the card up by the object name that ciz() gives it. The grid is rebuilt on each redraw, so
// the pointer shouldn't be kept past the next ciz().
QWidget *YzSecimPenceresi::ortakKart(const QString &k) const {
  return ortakIzgara_ ? ortakIzgara_->findChild<QWidget *>(QStringLiteral("ortak_") + k) : nullptr;
}

QWidget *YzSecimPenceresi::kendiKart(const QString &k) const {
  return kendiIzgara_ ? kendiIzgara_->findChild<QWidget *>(QStringLiteral("kendi_") + k) : nullptr;
}

// Redraws the whole window, card grids included; the linking panel that called it is left in
// place.
void YzSecimPenceresi::mesajAyarla(const QString &metin) {
  mesaj_ = metin;
  ciz();
}

void YzSecimPenceresi::digerDegistir() {
  diger_ = !diger_;
  ciz();
}

// Selects a card and opens its linking panel. Pressing the selected card again clears the
// selection, and any earlier panel is dropped either way, so at most one is open.
void YzSecimPenceresi::kartSec(const QString &kartKodu) {
  secilen_ = secilen_ == kartKodu ? QString() : kartKodu;
  mesaj_.clear();
  if (panel_) bilesenler::cikarSonraSil(panel_);
  panel_ = nullptr;
  if (!secilen_.isEmpty()) {
    std::optional<asistan_arka::ModelKarti> kart;
    for (const asistan_arka::ModelKarti &k : d_.ortaklar)
      if (k.kod == secilen_) {
        kart = k;
        break;
      }
    std::optional<asistan_arka::SaglayiciBilgisi> p;
    if (kart)
      for (const asistan_arka::SaglayiciBilgisi &k : d_.katalog)
        if (!k.kodHam.is_null() && k.kodHam == kart->kendiHam) {
          p = k;
          break;
        }
    // A card whose provider isn't in the catalogue stays highlighted but gets no panel, as there
    // would be nothing to show in it.
    if (kart && p) {
      QPointer<YzSecimPenceresi> ben(this);
      // The panel gets copies of the record and the card, so a reload that replaces d_ can't pull
      // data from under it. Its callbacks hold a QPointer because they may run after the window
      // has closed. addWidget() then moves the panel under the layout's own widget.
      panel_ = new YzKartBagla(
          kod_, d_, *kart, p, [ben] { return _ysDegistiIs(ben); },
          [ben](QString m) {
            if (ben) ben->mesajAyarla(m);
          },
          this);
      panelYeri_->addWidget(panel_);
    }
  }
  ciz();
}

// Fetches a fresh record and redraws. A failed read gives an empty result and leaves the old
// record on screen. The loader is copied into the frame so it outlives the window during the wait.
QCoro::Task<> YzSecimPenceresi::degisti() {
  QPointer<YzSecimPenceresi> ben(this);
  const Yukle yukle = yukle_;
  if (!yukle) co_return;
  const std::optional<asistan_arka::SaglayiciKaydi> r = co_await yukle();
  if (!ben || !r) co_return;
  d_ = *r;
  ciz();
}

// Switches to a model of the shared account. kart is taken by value because the first ciz()
// replaces the grid, along with the click handler that held the card.
QCoro::Task<> YzSecimPenceresi::velnoraSec(asistan_arka::ModelKarti kart) {
  QPointer<YzSecimPenceresi> ben(this);
  // The code in secilenOrtak_ doubles as the busy flag: while it is set, further presses are
  // ignored and ciz() marks that card as being selected.
  if (!secilenOrtak_.isEmpty()) co_return;
  secilenOrtak_ = kart.kod;
  mesaj_.clear();
  ciz();
  QString mesaj;
  const QString kod = kod_;
  try {
    co_await asistan_arka::ortakModelSec(kod, kart);
    // The flag is still set during this reload, so the card keeps its waiting text until the new
    // record is shown. A reload that yields nothing doesn't change the success message, because
    // the selection itself went through.
    if (ben) co_await ben->degisti();
    mesaj = kart.ad + QStringLiteral(" Velnora üzerinden kullanılıyor ✓");
  } catch (...) {
    mesaj = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesaj_ = mesaj;
  secilenOrtak_.clear();
  ciz();
}

// Builds the part both grids share: a coloured initial, name and company, an optional tick and the
// description. An empty name shows "?" in place of the initial.
QWidget *YzSecimPenceresi::kartBaslik(const asistan_arka::ModelKarti &kart, bool isaretli, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  auto *h = new QHBoxLayout;
  h->setSpacing(8);
  const QString &ad = kart.ad;
  auto *harf = new QLabel(ad.isEmpty() ? QStringLiteral("?") : ad.left(1), w);
  harf->setObjectName(QStringLiteral("harf"));
  harf->setFixedSize(28, 28);
  harf->setAlignment(Qt::AlignCenter);
  tema::stilVer(harf, QStringLiteral("background:") + tema::css(_ysModelRengi(kart.kod)) +
                          QStringLiteral(";color:@markaUstu;border-radius:8px;font-weight:bold;"));
  h->addWidget(harf);
  auto *adlar = new QVBoxLayout;
  adlar->setSpacing(0);
  auto *adEtiketi = new QLabel(ad, w);
  adEtiketi->setObjectName(QStringLiteral("kartAdi"));
  ogeler::rol(adEtiketi, ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:600;"));
  // An unwrapped label would otherwise demand the full width of its text and break the equal
  // columns. It has to be 1, since 0 means "not set" to Qt and the text width would apply again.
  adEtiketi->setMinimumWidth(1);
  adlar->addWidget(adEtiketi);
  auto *sirket = new QLabel(kart.sirket, w);
  ogeler::rol(sirket, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  sirket->setMinimumWidth(1);
  adlar->addWidget(sirket);
  h->addLayout(adlar, 1);
  if (isaretli) {
    auto *t = new QLabel(QStringLiteral("✓"), w);
    t->setObjectName(QStringLiteral("isaret"));
    ogeler::rol(t, ogeler::Rol::markaMetni, QStringLiteral("font-weight:bold;"));
    h->addWidget(t);
  }
  v->addLayout(h);
  v->addWidget(_ysEtiket(kart.aciklama, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"), w));
  return w;
}

// Redraws the window from d_ and the state fields. Both card grids are thrown away and rebuilt
// each time, whereas the strip, the linking panel and the custom form survive, so a typed key or a
// running request isn't lost in a redraw.
void YzSecimPenceresi::ciz() {
  const asistan_arka::SaglayiciKaydi &r = d_;
  const QList<asistan_arka::ModelKarti> &kartlar = r.ortaklar;
  const QList<asistan_arka::SaglayiciBilgisi> &katalog = r.katalog;
  const std::optional<asistan_arka::ModelKarti> bagli = yz_saglayici::bagliKart(r);
  const QString &s = r.saglayici;
  const bool kendi = s != QLatin1String("ortak");
  const asistan_arka::SaglayiciBakiyesi &bakiye = r.bakiye;
  const double kalan = bakiye.kalanUsd;

  // The strip, kept with its message while an own provider stays in use.
  if (kendi) {
    if (!serit_) {
      QPointer<YzSecimPenceresi> ben(this);
      serit_ = new YzBagliHesap(
          kod_, r, yz_saglayici::hesapAdi(r), [ben] { return _ysDegistiIs(ben); }, this);
      seritYeri_->addWidget(serit_);
    } else {
      // The existing strip is updated and not replaced, since a test started from it may still be
      // waiting and would otherwise lose its place to report.
      serit_->kayitAyarla(r, yz_saglayici::hesapAdi(r));
    }
  } else if (serit_) {
    bilesenler::cikarSonraSil(serit_);
    serit_ = nullptr;
  }
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());

  if (bakiye.tahsilat) {
    bakiye_->setText(QStringLiteral("Bakiye: ") + yz_saglayici::tlYazi(bakiye.bakiyeTl) +
                     QStringLiteral(" TL (≈ ") + yz_saglayici::usd(bakiye.kalanUsd) +
                     QStringLiteral(") · Bu ay: ") + yz_saglayici::usd(bakiye.buAyUsd) +
                     QStringLiteral(" · Bakiye yükleme: Ayarlar"));
    // Uses the same limit as dugmeGorunumu(), so the line turns to the error look at the balance
    // where the chip starts to warn.
    ogeler::rol(bakiye_, kalan <= 0 ? ogeler::Rol::hata : ogeler::Rol::ikincil,
                QStringLiteral("font-size:12px;"));
  } else {
    bakiye_->setText(QStringLiteral("Şu an ücretsiz."));
    ogeler::rol(bakiye_, ogeler::Rol::basari, QStringLiteral("font-size:12px;"));
  }
  genelDurdu_->setVisible(r.genelDurdu);

  // Makes one clickable card frame and returns it with its layout. Being disabled outranks being
  // linked or chosen, although a chosen card that is out of reach still gets the brand outline.
  auto kutu = [](QWidget *ust, const QString &ad, bool secili, bool devreDisi, bool bagliMi,
                 std::function<void()> dokun) {
    auto *k = new bilesenler::Tiklanir<QFrame>(std::move(dokun), ust);
    k->setObjectName(ad);
    // Set before the style because the selector below matches on this property; it keeps the
    // rounded corners to the frame itself and off the labels inside.
    k->setProperty("yzKutu", true);
    // Out of reach: grey; chosen or linked: the brand's tint in its outline,
    // a wide one when chosen.
    const bool vurgulu = !devreDisi && (secili || bagliMi);
    const ogeler::Rol rol = devreDisi ? (secili ? ogeler::Rol::zeminKalinMarka : ogeler::Rol::zeminCerceve)
                            : vurgulu ? (secili ? ogeler::Rol::seciliKart : ogeler::Rol::markaAcikSecili)
                                      : ogeler::Rol::listeKutusu;
    ogeler::rol(k, rol, QStringLiteral("[yzKutu=\"true\"]{border-radius:12px;}"));
    k->setProperty("secili", secili);
    k->setProperty("bagli", bagliMi);
    k->setEnabled(!devreDisi);
    if (devreDisi) {
      // setGraphicsEffect() hands the effect to the frame, so it is freed together with the card.
      auto *e = new QGraphicsOpacityEffect(k);
      e->setOpacity(0.5);
      k->setGraphicsEffect(e);
    }
    auto *v = new QVBoxLayout(k);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(6);
    return std::make_pair(k, v);
  };

  // The shared cards.
  if (ortakIzgara_) bilesenler::cikarSonraSil(ortakIzgara_);
  // The old grid went through cikarSonraSil() because this redraw may have been started by a press
  // on one of its own cards.
  ortakIzgara_ = new QWidget(bakiye_->parentWidget());
  ortakIzgara_->setObjectName(QStringLiteral("ortakIzgara"));
  auto *oi = new YzIzgaraDuzeni(ortakIzgara_);
  QPointer<YzSecimPenceresi> ben(this);
  for (const asistan_arka::ModelKarti &c : kartlar) {
    const QString &kk = c.kod;
    const bool var = c.velnora;
    // A shared card is ticked only while the shared account is active; with an own provider, a
    // leftover model code in r.ortak marks nothing.
    const bool kullanimda = !kendi && r.ortak && *r.ortak == kk;
    const bool ucretsiz = c.giris == 0 && c.cikis == 0;
    std::function<void()> dokun;
    // A model that isn't available gets no handler, and its box is disabled as well. The handler
    // owns a copy of the card, as the loop variable is gone by the time of the press.
    if (var)
      dokun = [ben, c] {
        if (ben && ben->secilenOrtak_.isEmpty()) ben->velnoraSec(c);
      };
    auto [k, kv] = kutu(ortakIzgara_, QStringLiteral("ortak_") + kk, kullanimda, !var, false, dokun);
    k->setToolTip(var ? c.ad + QStringLiteral(": Velnora üzerinden kullan") : QStringLiteral("Yakında"));
    kv->addWidget(kartBaslik(c, kullanimda, k));
    if (!var)
      kv->addWidget(_ysRozet(QStringLiteral("YAKINDA"), ogeler::Rol::zemin, k), 0, Qt::AlignLeft);
    else if (ucretsiz)
      kv->addWidget(_ysRozet(QStringLiteral("ÜCRETSİZ"), ogeler::Rol::basariKutusu, k), 0, Qt::AlignLeft);
    else
      kv->addWidget(
          _ysEtiket(QStringLiteral("bakiyeden"), ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"), k));
    if (secilenOrtak_ == kk)
      kv->addWidget(_ysEtiket(QStringLiteral("seçiliyor…"), ogeler::Rol::ikincil,
                              QStringLiteral("font-size:11px;"), k));
    oi->addWidget(k);
  }
  ortakYeri_->addWidget(ortakIzgara_);

  // The own-account cards.
  if (kendiIzgara_) bilesenler::cikarSonraSil(kendiIzgara_);
  // The parent given here is temporary: addWidget() on kendiYeri_ below moves the grid into the
  // own-account section.
  kendiIzgara_ = new QWidget(bakiye_->parentWidget());
  kendiIzgara_->setObjectName(QStringLiteral("kendiIzgara"));
  auto *ki = new YzIzgaraDuzeni(kendiIzgara_);
  for (const asistan_arka::ModelKarti &c : kartlar) {
    const QString &kk = c.kod;
    const QString &kendiKod = c.kendi;
    std::optional<asistan_arka::SaglayiciBilgisi> p;
    for (const asistan_arka::SaglayiciBilgisi &e : katalog)
      if (!c.kendiHam.is_null() && e.kodHam == c.kendiHam) {
        p = e;
        break;
      }
    // Marks the linked card. If the provider is openrouter and its model matches a card, that card
    // is marked; if no card matches, bagli is empty and the openrouter card is marked in its
    // place.
    const bool baglimi = (bagli && bagli->kod == kk) || (kendiKod == QLatin1String("openrouter") &&
                                                         s == QLatin1String("openrouter") && !bagli);
    auto [k, kv] =
        kutu(kendiIzgara_, QStringLiteral("kendi_") + kk, secilen_ == kk, false, baglimi, [ben, kk] {
          if (ben) ben->kartSec(kk);
        });
    kv->addWidget(kartBaslik(c, baglimi, k));
    if (p && p->ucretsiz)
      kv->addWidget(_ysRozet(QStringLiteral("ÜCRETSİZ KOTA"), ogeler::Rol::basariKutusu, k), 0,
                    Qt::AlignLeft);
    else
      kv->addWidget(_ysEtiket(QStringLiteral("kendi hesabınız"), ogeler::Rol::ikincil,
                              QStringLiteral("font-size:11px;"), k));
    ki->addWidget(k);
  }
  kendiYeri_->addWidget(kendiIzgara_);

  // The custom form, kept while the switch is on.
  if (diger_ && !form_) {
    QPointer<YzSecimPenceresi> b(this);
    form_ = new YzBaskaYzFormu(
        kod_, r, [b] { return _ysDegistiIs(b); }, this);
    formYeri_->addWidget(form_);
  } else if (!diger_ && form_) {
    bilesenler::cikarSonraSil(form_);
    form_ = nullptr;
  }
}

// ---------------------------------------------------------------- the chip

namespace {
// Holds the pointer in its own frame, like _ysDegistiIs(), and answers with an empty record once
// the chip is gone, which the window treats as a failed read.
QCoro::Task<std::optional<asistan_arka::SaglayiciKaydi>> _ysYukleIs(QPointer<YzSecimDugmesi> ben) {
  if (!ben) co_return std::nullopt;
  co_return co_await ben->yukle();
}
}  // namespace

// The chip starts without a record, so the first ciz() keeps it hidden until yukle() has delivered
// one.
YzSecimDugmesi::YzSecimDugmesi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("YzSecimDugmesi"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  auto *cip = new bilesenler::Tiklanir<QFrame>([this] { ac(); }, this);
  cip->setObjectName(QStringLiteral("saglayiciCipi"));
  cip->setToolTip(QStringLiteral("Yapay zekâyı değiştir"));
  cip_ = cip;
  auto *ch = new QHBoxLayout(cip);
  ch->setContentsMargins(10, 4, 10, 4);
  ch->setSpacing(6);
  nokta_ = new QWidget(cip);
  nokta_->setObjectName(QStringLiteral("nokta"));
  nokta_->setFixedSize(8, 8);
  nokta_->setAttribute(Qt::WA_StyledBackground);
  ch->addWidget(nokta_);
  etiket_ = new QLabel(cip);
  etiket_->setObjectName(QStringLiteral("saglayiciEtiketi"));
  ch->addWidget(etiket_);
  degistir_ = new QLabel(QStringLiteral("değiştir"), cip);
  ogeler::rol(degistir_, ogeler::Rol::markaMetni,
              QStringLiteral("font-size:12px;text-decoration:underline;"));
  ch->addWidget(degistir_);
  h->addWidget(cip);
  ciz();
  // The task isn't awaited, as a constructor can't wait; QCoro tasks start at once and carry on
  // when the returned object is dropped.
  yukle();
}

// Reads the record for the chip and also serves as the window's loader. okundu is emitted after a
// failure as well as after a success, so a listener isn't left waiting, and the caller gets the
// record or std::nullopt.
QCoro::Task<std::optional<asistan_arka::SaglayiciKaydi>> YzSecimDugmesi::yukle() {
  QPointer<YzSecimDugmesi> ben(this);
  const QString kod = kod_;
  std::optional<asistan_arka::SaglayiciKaydi> c;
  try {
    c = co_await asistan_arka::saglayiciKaydiOku(kod);
  } catch (...) {
    // A failed read is silent: the chip keeps the last good record.
    c.reset();
  }
  if (!c) {
    if (ben) Q_EMIT ben->okundu();
    co_return std::nullopt;
  }
  // The record is returned even if the chip vanished during the read, since c is a local copy and
  // doesn't depend on the widget.
  if (ben) {
    kayit_ = c;
    ciz();
    Q_EMIT okundu();
  }
  co_return c;
}

// Opens the choice window and waits until it closes. Without a record there is nothing to show,
// and while pencere_ is set a second press does nothing.
QCoro::Task<> YzSecimDugmesi::ac() {
  QPointer<YzSecimDugmesi> ben(this);
  if (!kayit_ || pencere_) co_return;
  // The window belongs to the top-level window and not to the chip, so the chip may disappear
  // while it is open; hence the guarded loader and the check after the wait.
  auto *p = new YzSecimPenceresi(
      kod_, *kayit_, [ben] { return _ysYukleIs(ben); }, window());
  pencere_ = p;
  (void)co_await bilesenler::disaTiklayincaKapananBekle(p);
  // The record is read once more after closing, so the chip also picks up changes that the
  // window's own reloads missed.
  if (!ben) co_return;
  (void)co_await yukle();
}

// Without a record the chip takes no room at all. With one, the label, dot and outline follow
// dugmeGorunumu(), and a warning replaces the model's colour with the error colour.
void YzSecimDugmesi::ciz() {
  cip_->setVisible(bool(kayit_));
  if (!kayit_) {
    setFixedSize(0, 0);
    return;
  }
  // setFixedSize() above sets both the minimum and the maximum, so both have to be released here
  // or the chip would stay at zero size after its first record arrives.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  gorunum_ = yz_saglayici::dugmeGorunumu(*kayit_);
  etiket_->setText(gorunum_.etiket);
  const QColor nokta = gorunum_.uyari ? tema::renk(tema::Rol::hata) : _ysModelRengi(gorunum_.kartKodu);
  tema::stilVer(nokta_,
                QStringLiteral("background:") + tema::css(nokta) + QStringLiteral(";border-radius:4px;"));
  if (gorunum_.uyari) {
    ogeler::rol(cip_, ogeler::Rol::hataCercevesi, QStringLiteral("#saglayiciCipi{border-radius:14px;}"));
    ogeler::rol(etiket_, ogeler::Rol::hataKoyu, QStringLiteral("font-size:12px;font-weight:500;"));
  } else {
    ogeler::rol(cip_, ogeler::Rol::listeKutusu, QStringLiteral("#saglayiciCipi{border-radius:14px;}"));
    ogeler::rol(etiket_, ogeler::Rol::koyu, QStringLiteral("font-size:12px;font-weight:500;"));
  }
}

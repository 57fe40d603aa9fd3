/*
 * Draws a page whose state sits in a few members: the firm list, the chosen code, the view, the
 * scope and the add form. Handlers and finished reads change those members and call ciz(), which
 * rebuilds the header and chip groups and ends in icerikCiz(), where the content below is either
 * kept or made again. Nothing is drawn until profilOku() has filled kuryeAcik_, so the reads may
 * finish in any order. A coroutine holds a QPointer to the page and asks it after a co_await
 * before it touches a member.
 */
#include "firmalar/firmalar_sayfasi.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_firma_bolumleri.h"
#include "firmalar/teslim_firma_paneli.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "ortak/teslim/teslim_ortak_havuz.h"
#include "veri/firma_listesi.h"
#include "veri/isletme_profili.h"
#include "veri/merkez.h"

using ogeler::Rol;
using namespace teslim_firma;

namespace {

QString firmaKoduOf(const Json &kayit) { return firmalar_arka::firmaKaydi(kayit).kod; }

QLabel *firmaGrupBasligi(const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin.toUpper(), ust);
  l->setObjectName(QStringLiteral("grupBasligi"));
  // a column of 150 that a longer title widens, never cut
  l->setMinimumWidth(150);
  l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:11px;font-weight:600;letter-spacing:0.5px;"));
  return l;
}

// A view button: filled violet while active, else outlined violet.
QPushButton *firmaGorunumDugmesi(const QString &metin, bool etkin, std::function<void()> dokun,
                                 QWidget *ust) {
  auto *d = new QPushButton(metin, ust);
  d->setCursor(Qt::PointingHandCursor);
  d->setProperty("etkin", etkin);
  ogeler::rol(d, etkin ? Rol::morSecili : Rol::morCizgili,
              QStringLiteral("QPushButton{border-radius:14px;padding:4px 12px;font-size:13px;}"));
  QObject::connect(d, &QPushButton::clicked, d, [dokun] { dokun(); });
  return d;
}

}  // namespace

FirmalarSayfasi::FirmalarSayfasi(const Isletme &isletme, QWidget *ust)
    : QWidget(ust), kod_(isletme.kod), ad_(isletme.ad) {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  yukleniyor_ = new OkumaDurumu(nullptr, this);
  yukleniyor_->hizalamaAyarla(Qt::AlignCenter);
  yukleniyor_->yukleniyor();
  dis->addWidget(yukleniyor_);
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  kaydir->setObjectName(QStringLiteral("firmalarKaydir"));
  // ic_ gets no parent here: setWidget() below hands it to the scroll area, which then owns it.
  ic_ = new QWidget;
  govde_ = new QVBoxLayout(ic_);
  govde_->setContentsMargins(16, 16, 16, 16);
  govde_->setSpacing(12);
  // The reminders and the support jobs, once: they keep their own state.
  sabit_ = new QWidget(ic_);
  auto *s = new QVBoxLayout(sabit_);
  s->setContentsMargins(0, 0, 0, 0);
  s->setSpacing(12);
  s->addWidget(teslim_firma_bolumleri::iletisimHatirlatmalari(kod_));
  s->addWidget(teslim_firma_bolumleri::destekIsleri(kod_));
  govde_->addWidget(sabit_);
  // The stretch stays last and takes the spare height, so short content keeps to the top. ciz()
  // and icerikCiz() insert above it by index.
  govde_->addStretch(1);
  kaydir->setWidget(ic_);
  dis->addWidget(kaydir);
  kaydir->hide();
  // Three reads side by side; each redraws when it arrives.
  [[maybe_unused]] auto a = yukle();
  [[maybe_unused]] auto b = merkezOku();
  [[maybe_unused]] auto c = profilOku();
}

QCoro::Task<> FirmalarSayfasi::profilOku() {
  QPointer<FirmalarSayfasi> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(kod_);
  } catch (...) {
    // A failed profile read counts as couriers on and no courier firm.
  }
  if (!ben) co_return;
  // kuryeAcik_ gets a value in every outcome, because ciz() returns at once while it is empty and
  // the page would never be drawn.
  kuryeAcik_ = p ? p->kuryeAcik : true;
  kuryeFirmasi_ = p && p->profil == QLatin1String("kurye_firma");
  yukleniyor_->hide();
  // setWidget() moved ic_ into the scroll area's viewport, so the parent's parent is the scroll
  // area that the constructor hid.
  ic_->parentWidget()->parentWidget()->show();
  ciz();
}

QCoro::Task<> FirmalarSayfasi::merkezOku() {
  QPointer<FirmalarSayfasi> ben(this);
  co_await merkez::merkezOku();
  // Tests whether kuryeAcik_ holds a value, not whether couriers are on. While the profile is
  // still out, the drawing is left to profilOku().
  if (ben && kuryeAcik_) ciz();
}

QCoro::Task<> FirmalarSayfasi::yukle() {
  QPointer<FirmalarSayfasi> ben(this);
  Json a = json::nesne("f", json::ss(kod_));
  const RpcSonucu s = co_await rpcDene(&firmalar_arka::firmaListem, std::move(a));
  if (!ben) co_return;
  // A failed read empties the list without a word.
  liste_ = teslim_firma::liste(s.veri);
  if (kuryeAcik_) ciz();
}

// numara_ is emptied after success alone, so a refused number is still in the field, which is
// rebuilt from numara_, while the error shows above.
QCoro::Task<> FirmalarSayfasi::ekle() {
  QPointer<FirmalarSayfasi> ben(this);
  const QString numara = numara_.trimmed();
  if (numara.isEmpty()) co_return;
  sayfaHatasi_.clear();
  ciz();
  Json a = json::nesne("f", json::ss(kod_), "numara", json::ss(numara));
  const RpcSonucu s = co_await rpcDene(firma_listesi::ekle, std::move(a));
  if (!ben) co_return;
  if (s.hata) {
    sayfaHatasi_ = *s.hata;
    ciz();
    co_return;
  }
  numara_.clear();
  ekleAcik_ = false;
  // The reload comes before the choice, because seciliKayit() finds a firm only if its record is
  // in liste_. If the reload brings no such record, the page shows a view instead of a panel.
  co_await yukle();
  if (!ben) co_return;
  seciliKod_ = teslim_ortak::yazi(s.veri);
  ciz();
}

QCoro::Task<> FirmalarSayfasi::cikar(QString firmaKodu) {
  QPointer<FirmalarSayfasi> ben(this);
  Json a = json::nesne("f", json::ss(kod_), "h", json::ss(firmaKodu));
  // The outcome is not shown: the reload tells.
  co_await rpcDene(&firmalar_arka::firmaListesindenCikar, std::move(a));
  if (!ben) co_return;
  // Clearing the choice before the reload closes the panel at once instead of after the list has
  // come back.
  seciliKod_.clear();
  ciz();
  co_await yukle();
}

// Works as a toggle: with "A" chosen, "A" again clears the choice, while "B" moves it.
void FirmalarSayfasi::sec(const QString &firmaKodu) {
  seciliKod_ = firmaKodu == seciliKod_ ? QString() : firmaKodu;
  ciz();
}

// The choice has to go too, because a chosen firm's panel takes the place of the view in
// icerikCiz().
void FirmalarSayfasi::gorunumSec(const QString &gorunum) {
  seciliKod_.clear();
  gorunum_ = gorunum;
  ciz();
}

void FirmalarSayfasi::kapsamSec(const QString &kapsam) {
  kapsam_ = kapsam;
  ciz();
}

// With couriers off the answer is "bolge" whatever gorunum_ holds, and gorunum_ itself is left
// alone. An unread profile counts as couriers on.
QString FirmalarSayfasi::etkinGorunum() const {
  return kuryeAcik_.value_or(true) ? gorunum_ : QStringLiteral("bolge");
}

TeslimFirmaPaneli *FirmalarSayfasi::panel() const { return qobject_cast<TeslimFirmaPaneli *>(icerik_); }

// Returns a pointer into liste_, good until yukle() replaces the list, so it must not be kept
// across a co_await. A code without a record gives null, and the page then behaves as if nothing
// were chosen.
const Json *FirmalarSayfasi::seciliKayit() const {
  if (seciliKod_.isEmpty()) return nullptr;
  for (const Json &k : liste_)
    if (firmaKoduOf(k) == seciliKod_) return &k;
  return nullptr;
}

// The text must begin with the bare name, because ciz() cuts it at the name's length to style the
// tags apart. A supplier "Ada" that still waits gives "Ada · tedarikçi · bekliyor", cut after 3
// characters.
QString FirmalarSayfasi::cipYazisi(const Json &kayit) {
  const firmalar_arka::FirmaKaydi k = firmalar_arka::firmaKaydi(kayit);
  QString s = k.ad;
  if (k.tur == QLatin1String("kurye_firma")) s += QStringLiteral(" · aracı");
  if (k.tedarikci) s += QStringLiteral(" · tedarikçi");
  if (k.durum == QLatin1String("istek")) s += QStringLiteral(" · bekliyor");
  return s;
}

// The limit is applied in 64 bits before the cast, so 5000000000 becomes 999999 instead of
// overflowing int. A missing, zero or negative count gives 0.
int FirmalarSayfasi::gelenSayisi(const Json &kayit) {
  const std::optional<qint64> t = firmalar_arka::firmaKaydi(kayit).gelen;
  if (!t || *t <= 0) return 0;
  return int(std::min<qint64>(*t, 999999));
}

// The profil flag is looked at before the state, and with merkezAcik such a record is left out
// altogether. Whatever is neither a profile nor "bagli" lands among the requests, unknown states
// included.
QList<QPair<QString, Json>> FirmalarSayfasi::gruplar(const Json &liste, bool merkezAcik) {
  Json profiller = Json::array(), bagli = Json::array(), istekler = Json::array();
  for (const Json &k : liste) {
    const firmalar_arka::FirmaKaydi f = firmalar_arka::firmaKaydi(k);
    if (f.profil) {
      if (!merkezAcik) profiller.push_back(k);
    } else if (f.durum == QLatin1String("bagli")) {
      bagli.push_back(k);
    } else {
      istekler.push_back(k);
    }
  }
  QList<QPair<QString, Json>> g;
  if (!profiller.empty()) g << qMakePair(QStringLiteral("Profillerim"), profiller);
  if (!bagli.empty()) g << qMakePair(QStringLiteral("Anlaşmalı firmalar"), bagli);
  if (!istekler.empty()) g << qMakePair(QStringLiteral("İstekler"), istekler);
  return g;
}

// Rebuilds what stands above sabit_ and then hands over to icerikCiz(). The early return also
// makes the later *kuryeAcik_ valid.
void FirmalarSayfasi::ciz() {
  if (!kuryeAcik_) return;
  // The click that led here may come from a button inside this very header, so the old one goes
  // through cikarSonraSil() and not through a direct delete.
  if (ust_) bilesenler::cikarSonraSil(ust_);
  ust_ = new QWidget(ic_);
  ust_->setObjectName(QStringLiteral("firmalarUst"));
  auto *y = new QVBoxLayout(ust_);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);

  // header
  auto *bas = new QWidget(ust_);
  auto *akis = new ogeler::AkisDuzeni(bas, 8);
  auto *baslik = new QLabel(QStringLiteral("Firmalar"), bas);
  ogeler::rol(baslik, Rol::metin, QStringLiteral("font-size:20px;font-weight:700;margin-right:8px;"));
  akis->addWidget(baslik);
  // Asks for the record and not just the code, so that a code missing from the list leaves a view
  // button filled, in step with what icerikCiz() shows.
  const bool secimYok = seciliKayit() == nullptr;
  if (*kuryeAcik_) {
    auto *h = firmaGorunumDugmesi(
        QStringLiteral("Bölgedeki ortak havuzlar"), secimYok && etkinGorunum() == QLatin1String("havuz"),
        [this] { gorunumSec(QStringLiteral("havuz")); }, bas);
    h->setObjectName(QStringLiteral("gorunum_havuz"));
    akis->addWidget(h);
  }
  auto *b = firmaGorunumDugmesi(
      QStringLiteral("Bölgedeki firmalar"), secimYok && etkinGorunum() == QLatin1String("bolge"),
      [this] { gorunumSec(QStringLiteral("bolge")); }, bas);
  b->setObjectName(QStringLiteral("gorunum_bolge"));
  akis->addWidget(b);
  y->addWidget(bas);

  if (!sayfaHatasi_.isEmpty()) y->addWidget(hataKutusu(sayfaHatasi_, ust_));

  // chip groups
  for (const auto &[ad, kayitlar] : gruplar(liste_, merkez::merkezAcik())) {
    auto *grup = new QWidget(ust_);
    grup->setObjectName(QStringLiteral("grup_") + ad);
    auto *gy = new QHBoxLayout(grup);
    gy->setContentsMargins(0, 0, 0, 0);
    gy->setSpacing(8);
    gy->addWidget(firmaGrupBasligi(ad, grup), 0, Qt::AlignTop);
    auto *cipler = new QWidget(grup);
    auto *ca = new ogeler::AkisDuzeni(cipler, 8);
    for (const Json &k : kayitlar) {
      const firmalar_arka::FirmaKaydi f = firmalar_arka::firmaKaydi(k);
      const QString kod = f.kod;
      // The empty test keeps a record without a code from looking chosen when nothing is.
      const bool secili = !seciliKod_.isEmpty() && kod == seciliKod_;
      auto *c = new QPushButton(cipler);
      c->setObjectName(QStringLiteral("cip_") + kod);
      c->setCursor(Qt::PointingHandCursor);
      c->setProperty("secili", secili);
      auto *cy = new QHBoxLayout(c);
      cy->setContentsMargins(12, 5, 10, 5);
      cy->setSpacing(6);
      // The label is rich text, so name and tags are escaped. The cut is made on the unescaped
      // text, since escaping changes the length: "A&B" grows from 3 characters to 7.
      const QString ad2 = f.ad.toHtmlEscaped();
      const QString ek = cipYazisi(k).mid(f.ad.size()).toHtmlEscaped();
      auto *yazi = new QLabel(c);
      yazi->setObjectName(QStringLiteral("cipYazisi"));
      yazi->setTextFormat(Qt::RichText);
      // Both values go into one arg() call, which fills them in a single pass, so a name
      // containing %2 stays as it is.
      yazi->setText(QStringLiteral("<span style='font-size:13px;font-weight:500'>%1</span>"
                                   "<span style='font-size:11px'>%2</span>")
                        .arg(ad2, ek));
      // The label lets the mouse through, so a click on it still reaches the button beneath; the
      // badge does the same.
      yazi->setAttribute(Qt::WA_TransparentForMouseEvents);
      ogeler::rol(yazi, secili ? Rol::markaUstu : Rol::koyu);
      cy->addWidget(yazi);
      if (const int n = gelenSayisi(k); n > 0) {
        auto *r = kucukRozet(QString::number(n), ogeler::Rol::vurguRozeti, c);
        r->setObjectName(QStringLiteral("gelenRozeti"));
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        cy->addWidget(r);
      }
      ogeler::rol(c, secili ? Rol::seciliTus : Rol::listeKutusu,
                  QStringLiteral("QPushButton{border-radius:16px;}"));
      // The button has no text of its own to be sized by, so the layout of its contents sets the
      // minimum. This must follow the adding of label and badge.
      c->setMinimumSize(cy->sizeHint());
      // A widget carries one graphics effect at a time, hence the either-or: a request is faded
      // whether chosen or not, another firm has a shadow until it is chosen.
      if (f.durum == QLatin1String("istek")) {
        auto *o = new QGraphicsOpacityEffect(c);
        o->setOpacity(0.6);
        c->setGraphicsEffect(o);
      } else if (!secili) {
        auto *g = new QGraphicsDropShadowEffect(c);
        g->setOffset(0, 1);
        g->setBlurRadius(3);
        g->setColor(tema::renk(tema::Rol::golge, 20));
        c->setGraphicsEffect(g);
      }
      connect(c, &QPushButton::clicked, this, [this, kod] { sec(kod); });
      ca->addWidget(c);
    }
    gy->addWidget(cipler, 1);
    y->addWidget(grup);
  }
  // Place 0 puts the header above sabit_. icerikCiz() has to come after this, as it inserts by a
  // fixed index.
  govde_->insertWidget(0, ust_);
  icerikCiz();
}

void FirmalarSayfasi::icerikCiz() {
  const Json *kayit = seciliKayit();
  const QString anahtar = kayit ? QStringLiteral("panel:") + seciliKod_ : etkinGorunum();
  const bool bolge = anahtar == QLatin1String("bolge");
  // The panel and the pools keep their state while their key stays; the
  // regional view's chips follow the page, its search stays with its scope.
  if (icerik_ && !bolge && icerik_->property("anahtar").toString() == anahtar) {
    // liste_ may have been replaced since the panel was made, so the panel is handed the current
    // record.
    if (auto *p = panel(); p && kayit) p->kayitAyarla(*kayit);
    return;
  }
  // The search is let go when the page leaves the regional view or the scope changes. Otherwise
  // bolgeGorunumu() takes it over.
  if (bolgeIcerigi_ && (!bolge || bolgeIcerigi_->property("kapsam").toString() != kapsam_)) {
    bilesenler::cikarSonraSil(bolgeIcerigi_);
    bolgeIcerigi_ = nullptr;
  }
  if (bolgeIcerigi_) {
    // Must happen before the old view goes: as its child, the search would be destroyed along with
    // it.
    bolgeIcerigi_->hide();
    bolgeIcerigi_->setParent(ic_);
  }
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  if (kayit) {
    TeslimFirmaPaneli::Eylemler e;
    const QString kod = seciliKod_;
    e.cikar = [this, kod] { [[maybe_unused]] auto t = cikar(kod); };
    e.yenile = [this] { [[maybe_unused]] auto t = yukle(); };
    icerik_ = new TeslimFirmaPaneli(kod_, *kayit, e, kuryeFirmasi_, ic_);
  } else if (bolge) {
    icerik_ = bolgeGorunumu();
  } else {
    icerik_ = new TeslimFirmaOrtakHavuzu(kod_, ic_);
  }
  icerik_->setProperty("anahtar", anahtar);
  // Place 2 follows the header at 0 and sabit_ at 1, and stays above the stretch.
  govde_->insertWidget(2, icerik_);
}

QWidget *FirmalarSayfasi::bolgeGorunumu() {
  auto *w = new QWidget(ic_);
  w->setObjectName(QStringLiteral("bolgeGorunumu"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  auto *sira = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(sira, 8);
  struct Kapsam {
    const char *anahtar;
    const char *etiket;
  };
  static constexpr Kapsam kapsamlar[] = {{"bagli", "Bağladığım firmalar"},
                                         {"sistem", "Sistemdeki firmalar"},
                                         {"harita", "Haritadan seç"},
                                         {"tedarik", "Tedarikçiler"}};
  for (const auto &k : kapsamlar) {
    const QString a = QString::fromLatin1(k.anahtar);
    auto *c = teslim_ortak::cipDugme(
        QString::fromUtf8(k.etiket), [this, a] { kapsamSec(a); }, kapsam_ == a, std::nullopt, sira);
    c->setObjectName(QStringLiteral("kapsam_") + a);
    akis->addWidget(c);
  }
  akis->addWidget(ekleKontrolu(sira));
  y->addWidget(sira);
  if (!bolgeIcerigi_) {
    QWidget *icerik = nullptr;
    if (kapsam_ == QLatin1String("tedarik")) {
      icerik = teslim_firma_bolumleri::tedarik(kod_, ad_);
    } else {
      teslim_firma_bolumleri::AramaBaglami b;
      b.isletmeKodu = kod_;
      b.isletmeAdi = ad_;
      b.kapsam = kapsam_;
      // Sets the code directly, because sec() would toggle and clear a firm that is already
      // chosen.
      b.sec = [this](const QString &kod) {
        seciliKod_ = kod;
        ciz();
      };
      b.yenile = [this] { [[maybe_unused]] auto t = yukle(); };
      icerik = teslim_firma_bolumleri::bolgeArama(b);
    }
    bolgeIcerigi_ = new QWidget;
    bolgeIcerigi_->setObjectName(QStringLiteral("bolgeIcerigi"));
    // icerikCiz() compares this mark with kapsam_ to tell whether the search still fits.
    bolgeIcerigi_->setProperty("kapsam", kapsam_);
    auto *ky = new QVBoxLayout(bolgeIcerigi_);
    ky->setContentsMargins(0, 0, 0, 0);
    ky->addWidget(icerik);
  }
  y->addWidget(bolgeIcerigi_);
  // A search that was kept got hidden when it was detached, so it must be shown again.
  bolgeIcerigi_->show();
  return w;
}

// Closed it is one chip, open a field with two buttons. It is made anew with each regional view,
// so the text and the open state live in numara_ and ekleAcik_, not in the widgets.
QWidget *FirmalarSayfasi::ekleKontrolu(QWidget *ust) {
  if (!ekleAcik_) {
    auto *c = teslim_ortak::cipDugme(
        QStringLiteral("+ Firma ekle"),
        [this] {
          ekleAcik_ = true;
          ciz();
          if (numaraAlani_) numaraAlani_->setFocus();
        },
        false, std::nullopt, ust);
    c->setObjectName(QStringLiteral("firmaEkleAc"));
    ogeler::rol(c, Rol::cizgili, QStringLiteral("border-radius:14px;padding:4px 12px;font-size:13px;"));
    return c;
  }
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("firmaEkleKutusu"));
  auto *y = new QHBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  auto *alan = new QLineEdit(numara_, w);
  alan->setObjectName(QStringLiteral("firmaNo"));
  alan->setPlaceholderText(QStringLiteral("Firma No"));
  alan->setFixedWidth(140);
  numaraAlani_ = alan;
  auto *ekleD = markaDugme(
      QStringLiteral("Ekle"), [this] { [[maybe_unused]] auto t = ekle(); }, true, std::nullopt, w);
  ekleD->setObjectName(QStringLiteral("firmaEkle"));
  ekleD->setEnabled(!numara_.trimmed().isEmpty());
  ekleDugmesi_ = ekleD;
  // Keeps numara_ current at each keystroke without a redraw, which would replace the field being
  // typed in.
  connect(alan, &QLineEdit::textChanged, this, [this](const QString &m) {
    numara_ = m;
    if (ekleDugmesi_) ekleDugmesi_->setEnabled(!m.trimmed().isEmpty());
  });
  // Enter does not pass through the button, so the rule that enables it is asked again here.
  connect(alan, &QLineEdit::returnPressed, this, [this] {
    if (!numara_.trimmed().isEmpty()) [[maybe_unused]]
      auto t = ekle();
  });
  auto *kapat = new QToolButton(w);
  kapat->setObjectName(QStringLiteral("firmaEkleVazgec"));
  kapat->setText(QStringLiteral("✕"));
  kapat->setToolTip(QStringLiteral("Vazgeç"));
  kapat->setAccessibleName(QStringLiteral("Vazgeç"));
  ogeler::rol(kapat, Rol::duz);
  connect(kapat, &QToolButton::clicked, this, [this] {
    ekleAcik_ = false;
    numara_.clear();
    sayfaHatasi_.clear();
    ciz();
  });
  y->addWidget(alan);
  y->addWidget(ekleD);
  y->addWidget(kapat);
  // The field is not yet placed in the page, so the focus waits for the next turn of the event
  // loop. With alan as context object the call is dropped if the field is gone by then.
  QTimer::singleShot(0, alan, [alan] { alan->setFocus(); });
  return w;
}

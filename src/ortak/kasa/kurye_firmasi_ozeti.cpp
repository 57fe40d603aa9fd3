/*
 * Shows a courier company's day as a grid of clickable cards and picks the day widgets for a
 * business profile. A timer and the constructor start yukle, which stores either a summary or,
 * before there is one, the error; ciz then rebuilds the content from those two. Resizing rebuilds
 * it as well, but only when the number of columns changes. Once a summary exists, a failed read
 * leaves it on screen.
 */
#include "ortak/kasa/kurye_firmasi_ozeti.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_gosterge.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/vergi_takvimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/para.h"

namespace {
// Held in a function so that yenilemeAyarla can change it. The constructor reads it once, so a new
// value reaches only summaries created afterwards.
int &ozetYenilemeMs() {
  static int ms = 60000;
  return ms;
}

// Makes a card open a page when a mouse button is released on it. The card is its parent, so the
// filter lives exactly as long as the card and nobody has to keep a pointer to it.
class KartTiklama : public QObject {
 public:
  KartTiklama(QWidget *w, QString yol) : QObject(w), yol_(std::move(yol)) {
    w->installEventFilter(this);
    w->setCursor(Qt::PointingHandCursor);
  }
  bool eventFilter(QObject *, QEvent *olay) override {
    if (olay->type() == QEvent::MouseButtonRelease) {
      panel::webYoluylaGit(yol_);
      // True ends the event here, so the card itself doesn't see the release; all other events
      // pass through.
      return true;
    }
    return false;
  }

 private:
  QString yol_;
};
}  // namespace

void KuryeFirmasiOzeti::yenilemeAyarla(int ms) { ozetYenilemeMs() = ms; }

KuryeFirmasiOzeti::KuryeFirmasiOzeti(QString firmaKod, QWidget *ust)
    : QWidget(ust), kod_(std::move(firmaKod)) {
  setObjectName(QStringLiteral("kuryeFirmasiOzeti"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(ozetYenilemeMs());
  connect(zamanlayici_, &QTimer::timeout, this, [this] { bilesenler::arkada(yukle(), this, [] {}); });
  zamanlayici_->start();
  // Draws the reading state right away, so the widget isn't empty until the first answer.
  ciz();
  bilesenler::arkada(yukle(), this, [] {});
}

// The error is held until after the check on `ben`, because the widget may be destroyed while the
// read is pending.
QCoro::Task<> KuryeFirmasiOzeti::yukle() {
  QPointer<KuryeFirmasiOzeti> ben(this);
  std::optional<kasa_kayitlari::KuryeFirmasiDurumu> c;
  std::exception_ptr hata;
  try {
    c = co_await kasa_kayitlari::kuryeFirmasiDurumu(kod_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    // The last summary stays, silently; the next tick tries again. Before
    // any summary the failure shows.
    if (ozet_) co_return;
    hata_ = hata;
    ciz();
    co_return;
  }
  // A success clears the earlier failure, so ciz goes from the error view to the cards.
  hata_ = nullptr;
  ozet_ = std::move(c);
  ciz();
}

void KuryeFirmasiOzeti::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const int w = width();
  // The limits must match those in ciz. A width of 960 gives 4 columns, 959 gives 2 and 559 gives
  // 1; going from 1000 to 1200 keeps 4, so nothing is rebuilt.
  if ((w >= 960 ? 4 : w >= 560 ? 2 : 1) != sutun_) ciz();
}

// Replaces the whole content each time and records the column count in sutun_, which resizeEvent
// compares against.
void KuryeFirmasiOzeti::ciz() {
  bilesenler::cikarSonraSil(icerik_);
  icerik_ = nullptr;
  const int w = width();
  sutun_ = w >= 960 ? 4 : w >= 560 ? 2 : 1;
  setProperty("sutun", sutun_);
  // Without a summary there is either a read still running or a failed one; hata_ tells them
  // apart, and the retry handler starts yukle again.
  if (!ozet_) {
    auto *o = new OkumaDurumu(nullptr, this);
    o->yenidenDenemeAyarla([this] { bilesenler::arkada(yukle(), this, [] {}); });
    if (hata_) o->hata(hata_);
    icerik_ = o;
    layout()->addWidget(icerik_);
    return;
  }
  const kasa_kayitlari::KuryeFirmasiDurumu &s = *ozet_;
  // Builds one card: label, large figure, small line below. Its texts and target path are also set
  // as properties on the card.
  auto kart = [this](const QString &etiket, const QString &deger, const QString &satir, const QString &yol,
                     ogeler::Rol degerRolu = ogeler::Rol::metin) -> QWidget * {
    auto *k = new KasaKart(16, this);
    k->setObjectName(QStringLiteral("kuryeKarti"));
    k->setProperty("etiket", etiket);
    k->setProperty("deger", deger);
    k->setProperty("alt", satir);
    k->setProperty("yol", yol);
    auto *e = new QLabel(etiket, k);
    ogeler::rol(e, ogeler::Rol::ikincil);
    auto *d = new QLabel(deger, k);
    d->setObjectName(QStringLiteral("deger"));
    ogeler::rol(d, degerRolu, QStringLiteral("font-size:30px;font-weight:700;"));
    auto *a = new QLabel(satir, k);
    a->setWordWrap(true);
    ogeler::rol(a, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    for (auto *l : {e, d, a}) {
      l->setTextFormat(Qt::PlainText);
      k->yerlesim()->addWidget(l);
    }
    k->yerlesim()->addStretch();
    // Not a leak: the object's constructor makes the card its parent, which deletes it.
    new KartTiklama(k, yol);
    return k;
  };
  // Two figures change colour with their value: waiting requests and missing couriers stand out
  // from 1 upwards, while 0 keeps the plain text role.
  QList<QWidget *> kartlar{
      kart(QStringLiteral("Mesaide"),
           QString::number(s.mesaide) + QStringLiteral(" / ") + QString::number(s.kuryeSayisi),
           QString::number(s.bostaKurye) + QStringLiteral(" kurye boşta"), QStringLiteral("/panel/kuryeler")),
      kart(QStringLiteral("Firmalarda çalışan"), QString::number(s.firmalarda),
           QStringLiteral("başka işletmede çalışan kuryeleriniz"), QStringLiteral("/panel/kuryeler")),
      kart(QStringLiteral("Bugün teslim"), QString::number(s.bugunTeslim),
           QString::number(s.bugunFirma) + QStringLiteral(" firmada"), QStringLiteral("/panel/gecmis")),
      kart(QStringLiteral("Bekleyen istek"), QString::number(s.istek),
           QString::number(s.mesaiIstekleri) + QStringLiteral(" mesai isteği"),
           QStringLiteral("/panel/kuryeler"), s.istek >= 1 ? ogeler::Rol::uyariParlak : ogeler::Rol::metin),
      kart(QStringLiteral("Eksik kurye"), QString::number(s.eksik), s.eksikSatiri,
           QStringLiteral("/panel/kuryeler"), s.eksik >= 1 ? ogeler::Rol::hata : ogeler::Rol::metin),
      kart(QStringLiteral("Alacak"), para::tlYazi(s.alacak), QStringLiteral("kurye ücreti kalanı"),
           QStringLiteral("/panel/muhasebe"))};
  icerik_ = kasa_gosterge::kasaIzgara(sutun_, kartlar, this);
  layout()->addWidget(icerik_);
}

namespace ozet_sayfasi {
// Only the exact profile "kurye_firma" gets the courier summary, where `kurye` plays no part;
// every other value, an empty one included, gets IsletmeGostergesi. The tax calendar comes last in
// both cases, and `ust` is passed to each widget as its parent.
QList<QWidget *> gunOgeleri(const QString &firmaKod, const QString &profil, bool kurye, QWidget *ust) {
  QList<QWidget *> l;
  if (profil == QStringLiteral("kurye_firma"))
    l << new KuryeFirmasiOzeti(firmaKod, ust);
  else
    l << new IsletmeGostergesi(firmaKod, profil, kurye, ust);
  l << new VergiTakvimi(ust);
  return l;
}
}  // namespace ozet_sayfasi

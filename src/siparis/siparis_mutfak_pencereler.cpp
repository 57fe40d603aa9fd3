/*
 * Builds the kitchen's warnings page and missing-items dialog, and runs the blink shared by the
 * parts that register for it. One Yanipci clock hands those parts 1.0 or 0.5 until their owner is
 * gone. UyariSayfasi is drawn once, in its constructor, and passes taps to its callbacks.
 * EksikPenceresi keeps the choices in three sets: a key changes its set and queues ciz(), which
 * rebuilds the keys from the sets. gonder() turns the same sets and the note into JSON and awaits
 * the callback, while gonderiliyor_ holds back a second send.
 */
#include "siparis/siparis_mutfak_pencereler.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_mutfak.h"
#include "tema/tema.h"
#include "zemvar/deger.h"

namespace siparis_mutfak::detail {

namespace pencere_ic {

QLabel *yaziEtiketi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setWordWrap(true);
  ogeler::rol(l, rol, olcu);
  return l;
}

}  // namespace pencere_ic

using pencere_ic::yaziEtiketi;

namespace {

// The one clock of every blinking part: two steps a second, bright and dim,
// by the wall clock's half seconds. Between its steps nothing is drawn, and
// with nothing blinking it stops.
class Yanipci : public QObject {
 public:
  // Made at the first use and never deleted, so no widget can outlive the clock, whatever the
  // order of teardown.
  static Yanipci &ortak() {
    static auto *y = new Yanipci;
    return *y;
  }

  // The first step is given at once, so a part made between two ticks starts with the brightness
  // the others have. It must come before the move, which empties `adim`.
  void ekle(QObject *sahip, std::function<void(double)> adim) {
    adim(carpan());
    kayitlar_.append({QPointer<QObject>(sahip), std::move(adim)});
    if (!zaman_.isActive()) zaman_.start();
  }
  bool calisiyor() const { return zaman_.isActive(); }

 private:
  struct Kayit {
    // Watches the owner without keeping it alive: it turns null when the owner is destroyed, and
    // the next tick drops the record.
    QPointer<QObject> sahip;
    std::function<void(double)> adim;
  };

  Yanipci() {
    zaman_.setInterval(500);
    connect(&zaman_, &QTimer::timeout, this, [this] { adimAt(); });
  }
  // The parity of the half seconds since the epoch picks the step: at 1200 ms, 1200 / 500 = 2 is
  // even and gives 1.0; at 1700 ms, 3 is odd and gives 0.5. No state is kept, so stopping and
  // starting the timer cannot shift the rhythm.
  static double carpan() { return (QDateTime::currentMSecsSinceEpoch() / 500) % 2 ? 0.5 : 1.0; }

  void adimAt() {
    // Read once for the round, so that all parts get the same brightness even if a half second
    // ends midway.
    const double c = carpan();
    kayitlar_.removeIf([](const Kayit &k) { return !k.sahip; });
    // A step may make or end blinking parts: a copy is walked.
    const QList<Kayit> kayitlar = kayitlar_;
    // The owner is checked again here because an earlier step of this round may have destroyed it
    // after the clean-up above.
    for (const Kayit &k : kayitlar)
      if (k.sahip) k.adim(c);
    // Asks the live list, not the copy, so a part added during the round keeps the clock running.
    // An owner that dies during the round is still listed here; the clock then stops a tick later.
    if (kayitlar_.isEmpty()) zaman_.stop();
  }

  QTimer zaman_;
  QList<Kayit> kayitlar_;
};

}  // namespace

void yanipAdimlari(QObject *sahip, std::function<void(double)> adim) {
  Yanipci::ortak().ekle(sahip, std::move(adim));
}

// A call with no blink and full opacity adds no effect, which spares the widget the offscreen
// drawing an effect costs; it also leaves an effect set earlier as it is.
void yanipYap(QWidget *w, bool yanip, double taban) {
  if (!yanip && taban >= 1.0) return;
  // The effect, not `w`, is registered as the blink's owner. It is deleted with the widget or when
  // another effect replaces it, and either ends the blink, so the raw pointers in the step are not
  // used after that.
  auto *etki = new QGraphicsOpacityEffect(w);
  etki->setOpacity(taban);
  w->setGraphicsEffect(etki);
  // The blinking "🔕" drew its colour emoji at each of a smooth fade's steps;
  // in two steps a second it is drawn twice. A hidden widget is given its
  // step when it is drawn again.
  if (yanip)
    yanipAdimlari(etki, [etki, w, taban](double c) {
      // The blink multiplies the base opacity: with taban 0.7 the steps are 0.7 and 0.35.
      if (w->isVisible()) etki->setOpacity(taban * c);
    });
}

bool yanipCalisiyor() { return Yanipci::ortak().calisiyor(); }

// ---------------------------------------------------------------- warnings page

UyariSayfasi::UyariSayfasi(const Json &siparis, std::function<void(Json)> coz, std::function<void()> kapat,
                           QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("UyariSayfasi"));
  // A plain QWidget subclass does not paint a style sheet background unless this attribute is set.
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(this, ogeler::Rol::mutfakPencere, QStringLiteral("#UyariSayfasi{border-radius:12px;}"));
  setMaximumSize(460, 640);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(16, 16, 16, 16);
  auto *ustSatir = new QHBoxLayout;
  auto *b = yaziEtiketi(QStringLiteral("⚠ ") + baslik(siparis_arka::mutfakSiparisi(siparis)) +
                            QStringLiteral(" · Mutfak uyarıları"),
                        ogeler::Rol::mutfakYazi, QStringLiteral("font-size:20px;font-weight:bold;"), this);
  b->setObjectName(QStringLiteral("baslik"));
  ustSatir->addWidget(b, 1);
  auto *kapatDugmesi = new QPushButton(QStringLiteral("Kapat"), this);
  kapatDugmesi->setObjectName(QStringLiteral("kapat"));
  QObject::connect(kapatDugmesi, &QPushButton::clicked, this, [kapat] {
    if (kapat) kapat();
  });
  ustSatir->addWidget(kapatDugmesi);
  y->addLayout(ustSatir);

  auto *alan = bilesenler::kaydirmaAlani(this);
  auto *liste = new QWidget(alan);
  liste->setObjectName(QStringLiteral("liste"));
  auto *ly = new QVBoxLayout(liste);
  ly->setContentsMargins(0, 0, 0, 0);
  const QList<siparis_arka::MutfakUyarisi> uyarilarListesi = siparis_arka::mutfakUyarilari(siparis);
  // Walked from the end, so the last warning in the list becomes the top card.
  for (auto it = uyarilarListesi.crbegin(); it != uyarilarListesi.crend(); ++it) {
    const siparis_arka::MutfakUyarisi &u = *it;
    const bool cozuldu = u.cozuldu.has_value();
    auto *k = new QFrame(liste);
    k->setObjectName(QStringLiteral("uyari"));
    k->setProperty("cozuldu", cozuldu);
    ogeler::rol(k, cozuldu ? ogeler::Rol::mutfakCozuldu : ogeler::Rol::mutfakAcikUyari,
                QStringLiteral("#uyari{border-radius:10px;}"));
    auto *ky = new QHBoxLayout(k);
    auto *sol = new QVBoxLayout;
    // The small line starts with the warning's time and takes at most one addition. Solved wins
    // over seen: with times 12:40 and 12:52 and the solution "tamam" it reads "12:40 · ✓ çözüldü
    // 12:52 (tamam)", even if the register had also seen it.
    QString kucuk = tema::saatMetni(u.zaman);
    if (cozuldu) {
      kucuk += QStringLiteral(" · ✓ çözüldü ") + tema::saatMetni(*u.cozuldu);
      if (u.cozum) kucuk += QStringLiteral(" (") + *u.cozum + QLatin1Char(')');
    } else if (u.goruldu) {
      kucuk += QStringLiteral(" · kasa gördü ") + tema::saatMetni(*u.goruldu);
    }
    auto *kl = yaziEtiketi(kucuk, ogeler::Rol::mutfakSoluk, QStringLiteral("font-size:12px;"), k);
    kl->setObjectName(QStringLiteral("kucuk"));
    sol->addWidget(kl);
    auto *nl = yaziEtiketi(u.nedenler.join(QStringLiteral(" · ")), ogeler::Rol::mutfakYazi,
                           QStringLiteral("font-size:17px;font-weight:bold;"), k);
    nl->setObjectName(QStringLiteral("nedenler"));
    sol->addWidget(nl);
    ky->addLayout(sol, 1);
    // A solved warning gets no button, so `coz` is called for open ones only. The click changes
    // nothing on this page; the new state appears when the page is built again.
    if (!cozuldu) {
      auto *geri = new QPushButton(QStringLiteral("Geri al ↩"), k);
      geri->setObjectName(QStringLiteral("geriAl"));
      ogeler::rol(geri, ogeler::Rol::mutfakBolDugme,
                  QStringLiteral("QPushButton{border-radius:8px;padding:8px 12px;font-weight:bold;}"));
      // Copied for the click handler, since `u` belongs to a list that ends with the constructor.
      const Json id = u.id;
      QObject::connect(geri, &QPushButton::clicked, this, [coz, id] {
        if (coz) coz(id);
      });
      ky->addWidget(geri);
    }
    ly->addWidget(k);
  }
  const QList<siparis_arka::MutfakCevabi> cevaplarListesi = siparis_arka::mutfakCevaplari(siparis);
  if (!cevaplarListesi.isEmpty()) {
    auto *cizgi = new QFrame(liste);
    cizgi->setFixedHeight(1);
    ogeler::rol(cizgi, ogeler::Rol::mutfakAyrac);
    ly->addWidget(cizgi);
    for (const siparis_arka::MutfakCevabi &c : cevaplarListesi) {
      auto *l = yaziEtiketi(
          QStringLiteral("💬 Kasa: ") + c.metin + QStringLiteral("  ") + tema::saatMetni(c.zaman),
          ogeler::Rol::mutfakCevap, QStringLiteral("border-radius:8px;padding:8px;font-size:15px;"), liste);
      l->setObjectName(QStringLiteral("cevap"));
      ly->addWidget(l);
    }
  }
  // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
  ly->addStretch();
  alan->setWidget(liste);
  y->addWidget(alan, 1);
}

// ---------------------------------------------------------------- missing items

EksikPenceresi::EksikPenceresi(Json siparis, QList<qint64> sunulan, Gonder gonder, QWidget *ust)
    : QDialog(ust), siparis_(std::move(siparis)), sunulan_(std::move(sunulan)), gonder_(std::move(gonder)) {
  setObjectName(QStringLiteral("EksikPenceresi"));
  setMaximumSize(520, 720);
  ogeler::rol(this, ogeler::Rol::mutfakPencere);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(16, 16, 16, 16);
  // Reads the member siparis_, because the parameter of nearly the same name has already been
  // moved from.
  y->addWidget(yaziEtiketi(baslik(siparis_arka::mutfakSiparisi(siparis_)) + QStringLiteral(" · Ne yok?"),
                           ogeler::Rol::mutfakYazi, QStringLiteral("font-size:20px;font-weight:bold;"),
                           this));
  auto *alan = bilesenler::kaydirmaAlani(this);
  auto *kap = new QWidget(alan);
  auto *ky = new QVBoxLayout(kap);
  ky->setContentsMargins(0, 0, 0, 0);
  // The keys get a widget of their own, apart from the note: ciz() empties this layout after a
  // tap, and the note's text and cursor must survive that.
  liste_ = new QWidget(kap);
  listeDuzeni_ = new QVBoxLayout(liste_);
  listeDuzeni_->setContentsMargins(0, 0, 0, 0);
  ky->addWidget(liste_);
  not_ = new QPlainTextEdit(kap);
  not_->setObjectName(QStringLiteral("not"));
  not_->setPlaceholderText(QStringLiteral("Not ekle"));
  not_->setMaximumHeight(64);
  ogeler::rol(not_, ogeler::Rol::mutfakNotAlani, QStringLiteral("border-radius:8px;"));
  // A note over the limit, typed or pasted, is cut to its first notSiniri characters. The blocker
  // keeps setPlainText from entering this handler again, and the cursor is moved because
  // setPlainText puts it at the start. The note can itself be a reason, so the send button is
  // judged again here.
  QObject::connect(not_, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = not_->toPlainText();
    if (t.size() > notSiniri) {
      const QSignalBlocker engel(not_);
      not_->setPlainText(t.left(notSiniri));
      not_->moveCursor(QTextCursor::End);
    }
    // The handler is connected before the button is made, hence the null check.
    if (bildir_) bildir_->setEnabled(!nedenler().isEmpty() && !gonderiliyor_);
  });
  ky->addWidget(not_);
  ky->addStretch();
  alan->setWidget(kap);
  y->addWidget(alan, 1);
  auto *alt = new QHBoxLayout;
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  vazgec->setMinimumHeight(52);
  ogeler::rol(vazgec, ogeler::Rol::mutfakTus,
              QStringLiteral("QPushButton{border-radius:10px;padding:0 16px;}"));
  QObject::connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
  alt->addWidget(vazgec);
  bildir_ = new QPushButton(QStringLiteral("Kasaya bildir"), this);
  bildir_->setObjectName(QStringLiteral("kasayaBildir"));
  bildir_->setMinimumHeight(52);
  ogeler::rol(bildir_, ogeler::Rol::mutfakGecDugme,
              QStringLiteral("QPushButton{border-radius:10px;font-weight:bold;}"));
  QObject::connect(bildir_, &QPushButton::clicked, this, [this] { (void)this->gonder(); });
  alt->addWidget(bildir_, 1);
  y->addLayout(alt);
  // Must come last: ciz() fills listeDuzeni_ and sets the state of bildir_, so both have to exist.
  ciz();
}

// Both the send button's state and the reasons sent come from here, so the button cannot be
// enabled for a report that gonder() would find empty.
QStringList EksikPenceresi::nedenler() const {
  return eksikNedenleri(siparis_, sunulan_, eksikKalemler_, eksikIcerik_, genel_,
                        not_ ? not_->toPlainText() : QString());
}

// Toggles `v`, with new entries at the end, so the set stays in tapping order: from {3, 1},
// tapping 3 gives {1}, and tapping it again gives {1, 3}.
void EksikPenceresi::degistir(QList<qint64> &kume, qint64 v) {
  if (kume.contains(v))
    kume.removeAll(v);
  else
    kume << v;
}

void EksikPenceresi::degistir(QStringList &kume, const QString &v) {
  if (kume.contains(v))
    kume.removeAll(v);
  else
    kume << v;
}

// Makes a key whose tick, colour and checked state are fixed by `secili`. `tik` only has to change
// the set behind the key; the redraw after it makes a new key with the new look.
QPushButton *EksikPenceresi::tus(const QString &metin, bool secili, std::function<void()> tik, QWidget *ust) {
  auto *d = new QPushButton(secili ? metin + QStringLiteral("  ✓") : metin, ust);
  d->setCheckable(true);
  d->setChecked(secili);
  d->setMinimumHeight(44);
  ogeler::rol(
      d, secili ? ogeler::Rol::mutfakGecSecili : ogeler::Rol::mutfakTus,
      QStringLiteral(
          "QPushButton{border-radius:12px;font-size:16px;font-weight:600;text-align:left;padding:0 12px;}"));
  QObject::connect(d, &QPushButton::clicked, this, [this, tik] {
    tik();
    // Drawn again after the click has finished with the old keys.
    QMetaObject::invokeMethod(
        this, [this] { ciz(); }, Qt::QueuedConnection);
  });
  return d;
}

// Draws the keys from scratch out of the order and the three sets, so the sets are the only record
// of what is chosen. Anything that changes a set or gonderiliyor_ must call this for the screen to
// follow.
void EksikPenceresi::ciz() {
  bilesenler::duzeniBosalt(listeDuzeni_);
  auto izgara = [this](QWidget *kap) {
    auto *g = new QGridLayout(kap);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    return g;
  };
  for (const siparis_arka::EksikKalemi &k : siparis_arka::eksikKalemleri(siparis_, sunulan_)) {
    const qint64 i = k.i;
    const QString &ad = k.ad;
    auto *t = tus(
        ad + QStringLiteral(" yok"), eksikKalemler_.contains(i), [this, i] { degistir(eksikKalemler_, i); },
        liste_);
    t->setObjectName(QStringLiteral("kalem%1").arg(i));
    listeDuzeni_->addWidget(t);
    const QStringList &icerikler = k.icerikler;
    // A line without ingredients gets its own key but no grid under it.
    if (icerikler.isEmpty()) continue;
    auto *kap = new QWidget(liste_);
    auto *g = izgara(kap);
    int n = 0;
    for (const QString &icAd : icerikler) {
      // The product's name is part of the entry, so "soğan yok" under two products stays two
      // choices. This text is also what eksikIcerik_ holds and gonder() passes on, so both places
      // must build it alike.
      const QString giris = ad + QStringLiteral(": ") + icAd + QStringLiteral(" yok");
      auto *it = tus(
          icAd + QStringLiteral(" yok"), eksikIcerik_.contains(giris),
          [this, giris] { degistir(eksikIcerik_, giris); }, kap);
      it->setObjectName(QStringLiteral("icerik%1_%2").arg(i).arg(n));
      // Two keys to a row: the third ingredient has n = 2 and goes to row 1, column 0.
      g->addWidget(it, n / 2, n % 2);
      ++n;
    }
    listeDuzeni_->addWidget(kap);
  }
  auto *cizgi = new QFrame(liste_);
  cizgi->setFixedHeight(1);
  ogeler::rol(cizgi, ogeler::Rol::mutfakAyrac);
  listeDuzeni_->addWidget(cizgi);
  auto *kap = new QWidget(liste_);
  auto *g = izgara(kap);
  int n = 0;
  for (const QString &neden : genelNedenler()) {
    auto *t = tus(
        neden, genel_.contains(neden), [this, neden] { degistir(genel_, neden); }, kap);
    t->setObjectName(QStringLiteral("neden%1").arg(n));
    g->addWidget(t, n / 2, n % 2);
    ++n;
  }
  listeDuzeni_->addWidget(kap);
  bildir_->setEnabled(!nedenler().isEmpty() && !gonderiliyor_);
}

QCoro::Task<> EksikPenceresi::gonder() {
  // Checked again although the button is disabled in the first two cases; an empty callback is
  // caught only here, and calling it would throw.
  if (gonderiliyor_ || nedenler().isEmpty() || !gonder_) co_return;
  gonderiliyor_ = true;
  bildir_->setEnabled(false);
  // Sorted in a copy, as the set is in tapping order: taps on 5 and then 2 are sent as [2, 5].
  QList<qint64> sirali = eksikKalemler_;
  std::sort(sirali.begin(), sirali.end());
  Json kalemler = Json::array();
  for (qint64 i : sirali) kalemler.push_back(i);
  Json nedenListesi = Json::array();
  for (const QString &n : nedenler()) nedenListesi.push_back(json::ss(n));
  const Json icerik = siparis_arka::eksikIcerikListesi(siparis_, sunulan_, eksikIcerik_);
  // The dialog may be closed and deleted while the callback is awaited, so the clean-up reaches it
  // through this pointer.
  QPointer<EksikPenceresi> ben(this);
  // The callback's failure reaches the caller; the dialog only stops sending.
  struct Bitir {
    QPointer<EksikPenceresi> p;
    // Runs on success and on an exception alike, so the dialog cannot stay stuck as sending.
    ~Bitir() {
      if (p) {
        // Cleared before ciz(), which enables the send button only when this is false.
        p->gonderiliyor_ = false;
        p->ciz();
      }
    }
  } bitir{ben};
  co_await gonder_(std::move(kalemler), std::move(nedenListesi), icerik);
}

}  // namespace siparis_mutfak::detail

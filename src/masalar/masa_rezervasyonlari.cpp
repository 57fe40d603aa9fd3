/*
 * Lists a business's table reservations and keeps the list fresh with a timer. Everything goes
 * through oku(): the constructor, the timer and the buttons of each row call it, and a successful
 * read stores the reply in liste_, has ciz() rebuild the block and emits okundu. ciz() shows or
 * hides the widget by whether the list is empty, so visibility follows the last successful read.
 */
#include "masalar/masa_rezervasyonlari.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "masalar/masalar_arka.h"
#include "masalar/masalar_model.h"
#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/masa/rezervasyon.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "tema/tema.h"
#include "veri/rezervasyonlar.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace {

// The interval for the whole process, starting from the class constant. A block reads it once, in
// its constructor, so a later change does not reach timers that already run.
int &aralikDegeri() {
  static int ms = MasaRezervasyonlari::aralik;
  return ms;
}

}  // namespace

void MasaRezervasyonlari::aralikAyarla(int ms) { aralikDegeri() = ms; }

// The length test is written as a negated comparison so that NaN, which fails every comparison, is
// caught as well; isfinite() stops infinity. A length of 0.5 minutes therefore gives the start
// alone.
QString MasaRezervasyonlari::zamanAraligi(qint64 zaman, double sureDk) {
  // Without a length (none, zero, unreadable) only the start is known: never
  // a span from a time to itself.
  if (!(sureDk >= 1) || !std::isfinite(sureDk)) return masalar::saatTam(zaman);
  // Minutes become milliseconds: a length of 90 adds 5,400,000, so a start at 19:30 ends at 21:00.
  const QString son = masalar::saatTam(json::msMi(double(zaman) + sureDk * 60000).value_or(zaman));
  // Only the last word of the end's text, its clock time, is appended, so the day is written once.
  return masalar::saatTam(zaman) + QStringLiteral("–") + son.section(QLatin1Char(' '), -1);
}

MasaRezervasyonlari::MasaRezervasyonlari(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("masaRezervasyonlari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // Hidden until the first read brings rows; ciz() decides from then on.
  hide();
  // The first read starts at once, so the list does not wait for a full interval to pass.
  oku();
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(aralikDegeri());
  connect(zamanlayici_, &QTimer::timeout, this, &MasaRezervasyonlari::oku);
  zamanlayici_->start();
}

// Returns immediately; the result arrives later. The widget may be gone by then, which is why the
// coroutine gets a QPointer and its own copy of the code as parameters.
void MasaRezervasyonlari::oku() {
  [](QPointer<MasaRezervasyonlari> ben, QString kod) -> QCoro::Task<> {
    Json l;
    bool okundu = true;
    try {
      l = co_await rezervasyonlar::oku(kod);
    } catch (...) {
      okundu = false;  // a failed read keeps the list on show
    }
    if (!okundu || !ben) co_return;
    ben->liste_ = std::move(l);
    ben->ciz();
    // Called through ben because the local flag of the same name hides nothing there: this is the
    // signal, and it is sent only after a successful read.
    Q_EMIT ben->okundu();
  }(this, kod_);
}

void MasaRezervasyonlari::ciz() {
  bilesenler::cikarSonraSil(icerik_);
  // Cleared here because the empty case returns early and would otherwise keep pointing at the
  // removed content.
  icerik_ = nullptr;
  setVisible(!liste_.empty());
  if (liste_.empty()) return;
  auto *yeni = new QWidget(this);
  auto *l = new QVBoxLayout(yeni);
  l->setContentsMargins(0, 0, 0, 0);
  auto *baslik =
      new QLabel(QStringLiteral("Masalar (") + QString::number(liste_.size()) + QLatin1Char(')'), yeni);
  baslik->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:16px;font-weight:700;"));
  l->addWidget(baslik);
  auto *kutu = new QFrame(yeni);
  kutu->setObjectName(QStringLiteral("rezervasyonKutusu"));
  ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("QFrame#rezervasyonKutusu{border-radius:8px;}"));
  auto *kl = new QVBoxLayout(kutu);
  QPointer<MasaRezervasyonlari> ben(this);
  for (const Json &r : liste_) {
    const masalar_arka::RezervasyonSatiri s = masalar_arka::rezervasyonSatiri(r);
    auto *satir = new QWidget(kutu);
    satir->setObjectName(QStringLiteral("satir"));
    auto *sl = new KasaAkisDuzeni(satir, 8, 4);
    sl->setContentsMargins(0, 4, 0, 4);
    auto *masa = new QLabel(QStringLiteral("Masa ") + s.masa, satir);
    masa->setTextFormat(Qt::PlainText);
    masa->setObjectName(QStringLiteral("masa"));
    ogeler::rol(masa, ogeler::Rol::uyariHap,
                QStringLiteral("font-weight:700;border-radius:4px;padding:1px 6px;"));
    sl->addWidget(masa);
    auto *zaman = new QLabel(zamanAraligi(s.zamanMs, s.sureDk), satir);
    zaman->setTextFormat(Qt::PlainText);
    zaman->setObjectName(QStringLiteral("zaman"));
    ogeler::rol(zaman, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
    sl->addWidget(zaman);
    // A missing number of guests shows as a dash, while a missing phone drops its part of the line
    // altogether.
    QString kim =
        s.ad + QStringLiteral(" · ") + s.kisi.value_or(QStringLiteral("—")) + QStringLiteral(" kişi");
    if (s.telefon) kim += QStringLiteral(" · ") + *s.telefon;
    auto *kimE = new QLabel(kim, satir);
    kimE->setTextFormat(Qt::PlainText);
    kimE->setObjectName(QStringLiteral("kim"));
    sl->addWidget(kimE);
    // A pre-order that cannot be read as a text (true, a map) counts as none.
    const QString &onMetni = s.onSiparis;
    const bool onSiparis = !onMetni.isEmpty();
    if (onSiparis) {
      QString o = QStringLiteral("Ön sipariş: ") + onMetni;
      // The total appears only inside the pre-order text, so a total without a pre-order is not
      // shown.
      if (s.onToplam) o += QStringLiteral(" (") + para::tlKisa(*s.onToplam) + QLatin1Char(')');
      auto *oe = new QLabel(o, satir);
      oe->setTextFormat(Qt::PlainText);
      oe->setObjectName(QStringLiteral("onSiparis"));
      ogeler::rol(oe, ogeler::Rol::koyu);
      sl->addWidget(oe);
    }
    if (s.notu) {
      auto *n = new QLabel(QStringLiteral("Not: ") + *s.notu, satir);
      n->setTextFormat(Qt::PlainText);
      ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      sl->addWidget(n);
    }
    // The kitchen state is shown just for rows with a pre-order and comes last of the labels,
    // right before the buttons.
    if (onSiparis) {
      const bool mutfakta = s.mutfakta;
      auto *d =
          new QLabel(mutfakta ? QStringLiteral("mutfakta") : QStringLiteral("mutfağa verilmedi"), satir);
      d->setObjectName(QStringLiteral("onSiparisDurumu"));
      ogeler::rol(d, mutfakta ? ogeler::Rol::basari : ogeler::Rol::uyari, QStringLiteral("font-size:11px;"));
      sl->addWidget(d);
    }
    // The buttons get the reservation built from the raw record, not from the display row. Their
    // callback holds a QPointer, since a change may finish after this block has been deleted.
    sl->addWidget(new RezervasyonDugmeleri(
        kod_, rezervasyonlar::rezervasyon(r),
        [ben] {
          if (ben) ben->oku();
        },
        satir));
    kl->addWidget(satir);
    auto *cizgi = new QFrame(kutu);
    cizgi->setFrameShape(QFrame::HLine);
    kl->addWidget(cizgi);
  }
  l->addWidget(kutu);
  duzen_->addWidget(yeni);
  icerik_ = yeni;
}

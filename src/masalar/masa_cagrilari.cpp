/*
 * Keeps a strip of chips in step with the open calls of the tables by polling on a timer. Polls
 * and ticks share one path: oku awaits a list and puts it in place of cagrilar_, then ciz rebuilds
 * the chips from it. The strip is visible only while it holds calls and is not hidden from
 * outside.
 */
#include "masalar/masa_cagrilari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "masalar/masalar_model.h"
#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/deger.h"

namespace masalar {

namespace {

// One value shared by the strips; each reads it once, in its constructor, so a later change leaves
// timers that already run alone.
int &cagriAraligi() {
  static int ms = MasaCagrilari::aralik;
  return ms;
}

}  // namespace

void MasaCagrilari::aralikAyarla(int ms) { cagriAraligi() = ms; }

QString MasaCagrilari::etiket(const masalar_arka::Cagri &cagri, const Json &masalar) {
  const Json &masa = cagri.masa;
  const QString ad =
      masalar_arka::masaAdi(masalar, masa).value_or(QStringLiteral("Masa ") + deger::metinHali(masa));
  const bool garson = cagri.garson;
  return ad + QStringLiteral(": ") +
         (garson ? QStringLiteral("🙋 garson çağırıyor") : QStringLiteral("🧾 hesap istiyor"));
}

MasaCagrilari::MasaCagrilari(QString kod, Json masalar, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), masalar_(std::move(masalar)) {
  setObjectName(QStringLiteral("masaCagrilari"));
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 8);
  hide();
  // Reads at once instead of after the first interval. The layout is already set, which ciz needs
  // when the calls arrive.
  oku();
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(cagriAraligi());
  connect(zamanlayici_, &QTimer::timeout, this, [this] { oku(); });
  zamanlayici_->start();
}

void MasaCagrilari::masalarVer(const Json &masalar) {
  if (masalar == masalar_) return;
  masalar_ = masalar;
  ciz();
}

void MasaCagrilari::gizliAyarla(bool gizli) {
  gizli_ = gizli;
  setVisible(!gizli_ && !cagrilar_.empty());
}

// The coroutine takes its data as parameters, because captures would die with the temporary lambda
// while the coroutine is still suspended. The QPointer goes null if the strip is deleted during
// the read, and the result is then dropped.
void MasaCagrilari::oku(std::function<QCoro::Task<std::vector<masalar_arka::Cagri>>(QString)> cagri) {
  [](QPointer<MasaCagrilari> ben, QString kod,
     std::function<QCoro::Task<std::vector<masalar_arka::Cagri>>(QString)> cagri) -> QCoro::Task<> {
    std::vector<masalar_arka::Cagri> l;
    bool okundu = true;
    try {
      l = co_await cagri(kod);
    } catch (...) {
      okundu = false;  // the strip keeps its calls; the next poll tries again
    }
    if (!okundu || !ben) co_return;
    ben->cagrilar_ = std::move(l);
    ben->ciz();
    Q_EMIT ben->okundu();
  }(this, kod_, std::move(cagri));
}

void MasaCagrilari::ciz() {
  bilesenler::cikarSonraSil(icerik_);
  icerik_ = nullptr;
  setVisible(!gizli_ && !cagrilar_.empty());
  if (cagrilar_.empty()) return;
  auto *yeni = new QWidget(this);
  auto *akis = new KasaAkisDuzeni(yeni, 8, 6);
  akis->setContentsMargins(0, 0, 0, 0);
  for (const auto &c : cagrilar_) {
    const bool garson = c.garson;
    auto *cip = new QFrame(yeni);
    cip->setObjectName(QStringLiteral("cagri"));
    cip->setProperty("tur", garson ? QStringLiteral("garson") : QStringLiteral("hesap"));
    ogeler::rol(cip, garson ? ogeler::Rol::uyariZemini : ogeler::Rol::bilgiZemini,
                QStringLiteral("QFrame#cagri{border-radius:12px;}"));
    auto *cl = new QHBoxLayout(cip);
    cl->setContentsMargins(10, 2, 4, 2);
    auto *e = new QLabel(etiket(c, masalar_), cip);
    e->setTextFormat(Qt::PlainText);
    e->setObjectName(QStringLiteral("etiket"));
    cl->addWidget(e);
    auto *tik = new QToolButton(cip);
    tik->setObjectName(QStringLiteral("tamam"));
    tik->setText(QStringLiteral("✓"));
    tik->setToolTip(QStringLiteral("Tamam"));
    tik->setAutoRaise(true);
    // The table is copied, since the reply replaces cagrilar_. What cagriyiKapat returns becomes
    // the strip's new list, so a tick needs no extra read.
    connect(tik, &QToolButton::clicked, this, [this, masa = c.masa] {
      oku([masa](QString kod) { return masalar_arka::cagriyiKapat(std::move(kod), masa); });
    });
    cl->addWidget(tik);
    akis->addWidget(cip);
  }
  layout()->addWidget(yeni);
  icerik_ = yeni;
}

}  // namespace masalar

/*
 * Shows the amount in a dialog and waits for the cashier's answer. posOnayi opens it over the
 * caller's window, suspends until it closes and reduces the dialog result to a bool, so the caller
 * resumes with a plain yes or no.
 */
#include "ortak/kasa/kasa_fatura.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/para.h"

namespace kasa_fatura {
namespace detail {

// Escape and a tap outside do not answer for the cashier; only the two keys do.
class PosOnayi : public QDialog {
 public:
  PosOnayi(QWidget *ust, double tutar) : QDialog(ust) {
    setObjectName(QStringLiteral("posOnayi"));
    setWindowTitle(QStringLiteral("POS"));
    setMaximumWidth(448);
    // The selector matches the object name set above, which keeps the rounded corners off the
    // child widgets.
    ogeler::rol(this, ogeler::Rol::yuzey, QStringLiteral("#posOnayi{border-radius: 16px;}"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 24, 24, 24);
    d->setSpacing(12);
    auto *ust1 = new QLabel(QStringLiteral("Tutarı POS cihazına girin, kartı çekin"), this);
    ogeler::rol(ust1, ogeler::Rol::ikincil);
    auto *tutarYazi = new QLabel(para::tl2(tutar), this);
    tutarYazi->setObjectName(QStringLiteral("tutar"));
    QFont f = tutarYazi->font();
    f.setPixelSize(48);
    f.setWeight(QFont::ExtraBold);
    tutarYazi->setFont(f);
    auto *tuslar = new QHBoxLayout;
    tuslar->setSpacing(12);
    // accept and reject set the dialog result that posOnayi reads, so these two keys need no state
    // of their own.
    tuslar->addWidget(new KasaTusu(
        QStringLiteral("Kart onaylandı"), [this] { accept(); }, tema::Rol::basari, tema::Rol::markaUstu, 64,
        20, {}, this));
    tuslar->addWidget(new KasaTusu(
        QStringLiteral("Reddedildi / vazgeç"), [this] { reject(); }, tema::Rol::zemin, tema::Rol::metin, 64,
        20, {}, this));
    auto *not1 = new QLabel(
        QStringLiteral("POS cihazına kendiliğinden gönderim henüz yok (üretici entegrasyonu gerekli)."),
        this);
    not1->setWordWrap(true);
    ogeler::rol(not1, ogeler::Rol::ikincil, QStringLiteral("font-size: 11px;"));
    d->addWidget(ust1);
    d->addWidget(tutarYazi);
    d->addLayout(tuslar);
    d->addWidget(not1);
  }

 protected:
  void keyPressEvent(QKeyEvent *olay) override {
    // QDialog would turn Escape into reject(), which posOnayi could not tell from the refusal key.
    if (olay->key() == Qt::Key_Escape) return;  // the cashier answers with a key
    QDialog::keyPressEvent(olay);
  }
};

}  // namespace detail

QCoro::Task<bool> posOnayi(QWidget *baglam, double tutar) {
  auto *d = new detail::PosOnayi(baglam ? baglam->window() : nullptr, tutar);
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // Closing the window from its title bar also ends in a rejected result, so it counts as not
  // approved.
  co_return sonuc == QDialog::Accepted;
}

}  // namespace kasa_fatura

/*
 * Shows a delivery order's payment kind as chips and writes a newly tapped kind to the backend.
 * The order itself is the source of the chosen chip: a tap does not alter the stored order, and
 * the chip moves once the owner reads the board again and calls siparisGuncelle. Each change of
 * the order, the kinds, the error or the busy state rebuilds the whole body through ciz.
 */
#include "siparis/paket_odeme.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "siparis/odeme_ortak.h"
#include "siparis/siparis_arka.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparisler::detail {

// Without the added entry no chip would show as chosen. An order with "Havale" and the list
// "Nakit", "Kredi Kartı" gives "Havale", "Nakit", "Kredi Kartı"; an empty kind adds nothing.
QStringList paketSekilleri(const QStringList &sekiller, const Json &siparis) {
  const QString odeme = siparis_arka::paketOdemesi(siparis).odeme;
  if (odeme.isEmpty() || sekiller.contains(odeme)) return sekiller;
  return QStringList{odeme} + sekiller;
}

PaketOdemeSekli::PaketOdemeSekli(QString firma, Json siparis, std::function<void()> yenidenOku, QWidget *ust)
    : QFrame(ust),
      firma_(std::move(firma)),
      siparis_(std::move(siparis)),
      yenidenOku_(std::move(yenidenOku)) {
  kok_ = odemeKutusuKur(this, QStringLiteral("paketOdemeSekli"), ogeler::Rol::inceCerceve,
                        QStringLiteral("#paketOdemeSekli{border-radius:6px;}"), govde_, firma_,
                        [this](QStringList l) {
                          sekiller_ = std::move(l);
                          ciz();
                        });
  // The first drawing needs `kok_` and `govde_` from the call above and offers the two built-in
  // kinds until the business's list comes.
  ciz();
}

void PaketOdemeSekli::siparisGuncelle(Json siparis) {
  // Anything but an object is ignored and the last good order stays on show.
  if (siparis.is_object()) siparis_ = std::move(siparis);
  ciz();
}

void PaketOdemeSekli::ciz() {
  auto *g = new QWidget(this);
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  const auto okunan = siparis_arka::paketOdemesi(siparis_);
  auto *b = new QLabel(
      QStringLiteral("<b>Ödeme şekli</b>") + ogeler::parca(QStringLiteral(" · kurye kapıda alır · ") +
                                                           para::tlKisa(okunan.toplam).toHtmlEscaped()),
      g);
  b->setObjectName(QStringLiteral("baslik"));
  d->addWidget(b);
  const QString &odeme = okunan.odeme;
  d->addWidget(sekilSecimi(
      paketSekilleri(sekiller_, siparis_), odeme.isEmpty() ? std::nullopt : std::optional<QString>(odeme),
      [this](const QString &s) { bilesenler::arkada(sec(s), this); }, g));
  if (!hata_.isEmpty()) d->addWidget(hataYazisi(hata_, g));
  govdeDegistir(kok_, govde_, g);
}

QCoro::Task<> PaketOdemeSekli::sec(QString sekil) {
  const auto okunan = siparis_arka::paketOdemesi(siparis_);
  // The chips also report a tap on the chosen kind, which would be a needless write. They are not
  // disabled during a write, so `mesgul_` is what drops a second tap.
  if (mesgul_ || sekil == okunan.odeme) co_return;
  QPointer<PaketOdemeSekli> ben(this);
  hata_.clear();
  mesgul_ = true;
  ciz();
  // Copies are taken before the wait because the box can be destroyed during it; the board is
  // still read again in that case.
  const QString firma = firma_;
  const Json id = okunan.id;
  const auto yenidenOku = yenidenOku_;
  QString hata;
  try {
    co_await siparis_arka::odemeSekliYaz(firma, id, sekil);
    if (yenidenOku) yenidenOku();
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  // No member may be touched after the wait before this check.
  if (!ben) co_return;
  mesgul_ = false;
  hata_ = hata;
  ciz();
}

}  // namespace siparisler::detail

#include "siparis/paket_odeme.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "siparis/odeme_ortak.h"
#include "tema/tema.h"
#include "zemvar/agac.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparisler::detail {

QStringList paketSekilleri(const QStringList &sekiller, const Json &siparis) {
  const QString odeme = json::metin(json::uye(siparis, "odeme"));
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
  ciz();
}

void PaketOdemeSekli::siparisGuncelle(Json siparis) {
  if (siparis.is_object()) siparis_ = std::move(siparis);
  ciz();
}

void PaketOdemeSekli::ciz() {
  auto *g = new QWidget(this);
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  auto *b = new QLabel(
      QStringLiteral("<b>Ödeme şekli</b>") +
          ogeler::parca(
              QStringLiteral(" · kurye kapıda alır · ") +
              para::tlKisa(json::gercekMi(json::uye(siparis_, "toplam")).value_or(0)).toHtmlEscaped()),
      g);
  b->setObjectName(QStringLiteral("baslik"));
  d->addWidget(b);
  const QString odeme = json::metin(json::uye(siparis_, "odeme"));
  d->addWidget(sekilSecimi(
      paketSekilleri(sekiller_, siparis_), odeme.isEmpty() ? std::nullopt : std::optional<QString>(odeme),
      [this](const QString &s) { bilesenler::arkada(sec(s), this); }, g));
  if (!hata_.isEmpty()) d->addWidget(hataYazisi(hata_, g));
  govdeDegistir(kok_, govde_, g);
}

QCoro::Task<> PaketOdemeSekli::sec(QString sekil) {
  if (mesgul_ || sekil == json::metin(json::uye(siparis_, "odeme"))) co_return;
  QPointer<PaketOdemeSekli> ben(this);
  hata_.clear();
  mesgul_ = true;
  ciz();
  Json istek = Json::object();
  istek["f"] = json::ss(firma_);
  istek["siparis"] = json::uye(siparis_, "id");
  istek["sekil"] = json::ss(sekil);
  const auto yenidenOku = yenidenOku_;
  QString hata;
  try {
    co_await Agac::rpc(QStringLiteral("siparis_odeme_sekli"), istek);
    if (yenidenOku) yenidenOku();
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  hata_ = hata;
  ciz();
}

}  // namespace siparisler::detail

#include "ortak/ogeler/isletme_ekleri.h"

#include <QDesktopServices>

#include "platform/ayarlar.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {

std::function<void(const QUrl &)> _acici;

}  // namespace

BolumBilgisi BolumBilgisi::kayittan(const Json &k) {
  BolumBilgisi b;
  if (!k.is_object()) return b;
  auto al = [&](const char *a) -> Json {
    auto it = k.find(a);
    return it == k.end() ? Json() : *it;
  };
  b.bolum = deger::metinHali(al("bolum"));
  b.ad = deger::metinHali(al("ad"));
  b.aciklama = deger::metinHali(al("aciklama"));
  const Json acik = al("acik"), kanalAcik = al("kanalAcik"), uygun = al("uygun"), kanal = al("kanal");
  b.acik = json::dogruMu(acik);
  b.kanalAcik = !json::yanlisMi(kanalAcik);
  b.uygun = !json::yanlisMi(uygun);
  if (kanal.is_string() && !kanal.get<std::string>().empty()) b.kanal = json::qs(kanal.get<std::string>());
  return b;
}

namespace isletme_ekleri {

BolumDurumu &bolumDurumu() {
  static BolumDurumu d;
  return d;
}

QCoro::Task<> bolumleriYenile(QString kod) {
  try {
    Json arg = Json::object();
    arg["f"] = json::ss(kod);
    Json cevap = co_await Agac::rpc(QStringLiteral("bolumlerim"), arg);
    if (cevap.is_null()) cevap = Json::array();
    if (!cevap.is_array()) co_return;
    QList<BolumBilgisi> l;
    for (const auto &k : cevap) {
      if (!k.is_object()) co_return;
      l.append(BolumBilgisi::kayittan(k));
    }
    bolumDurumu().ayarla(std::move(l));
  } catch (...) {
    // A failed reload keeps what the pages show.
  }
}

bool bolumAcik(const QString &bolum) {
  const auto &d = bolumDurumu().deger();
  if (!d) return false;
  for (const auto &b : *d)
    if (b.bolum == bolum && b.acik && b.kanalAcik) return true;
  return false;
}

void webdeAc(const QString &yol) {
  const QUrl adres(ayarlar::webAdresi() + yol);
  if (_acici) {
    _acici(adres);
    return;
  }
  QDesktopServices::openUrl(adres);
}

void webAciciAyarla(std::function<void(const QUrl &)> acici) { _acici = std::move(acici); }

}  // namespace isletme_ekleri

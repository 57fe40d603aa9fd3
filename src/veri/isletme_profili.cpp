#include "veri/isletme_profili.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {

// Loosely typed texts of a list: texts as they are, numbers as their digits;
// other entries are left out.
QStringList profilMetinleri(const Json &liste) {
  QStringList l;
  for (const Json &x : json::liste(liste))
    if (auto m = deger::yaziDegeri(x)) l << *m;
  return l;
}

}  // namespace

std::optional<IsletmeProfili> IsletmeProfili::oku(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  IsletmeProfili p;
  p.ham = cevap;
  p.profil = deger::yaziDegeri(json::uye(cevap, "profil")).value_or(QString());
  const Json &kurye = json::uye(cevap, "kurye");
  p.kuryeAcik = !json::yanlisMi(kurye);
  p.gizli = profilMetinleri(json::uye(cevap, "gizli"));
  p.ekler = profilMetinleri(json::uye(cevap, "ekler"));
  const Json &adlar = json::harita(json::uye(cevap, "adlar"));
  for (auto it = adlar.begin(); it != adlar.end(); ++it)
    p.adlar.insert(json::qs(it.key()), deger::yaziDegeri(it.value()).value_or(QString()));
  const Json &plan = json::uye(cevap, "planTurleri");
  if (plan.is_array()) p.planTurleri = profilMetinleri(plan);
  p.baglantiDurumu =
      deger::yaziDegeri(json::uye(json::uye(json::uye(cevap, "cevaplar"), "baglanti"), "durum")).value_or(QString());
  return p;
}

namespace isletme_profili {

QCoro::Task<std::optional<IsletmeProfili>> oku(QString kod) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  co_return IsletmeProfili::oku(co_await Agac::rpc(QStringLiteral("isletme_profilim"), arg));
}

bool rafProfiliMi(const QString &profil) {
  static const QStringList raflar = {QStringLiteral("market"), QStringLiteral("toptanci"), QStringLiteral("uretici"),
                                     QStringLiteral("hirdavat"), QStringLiteral("eczane"), QStringLiteral("su_tup"),
                                     QStringLiteral("cicekci")};
  return raflar.contains(profil);
}

}  // namespace isletme_profili

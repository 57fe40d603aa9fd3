/*
 * Builds the argument map of each setup call, awaits the backend and copies what the answer names
 * into plain records. The functions share no state, so each call stands alone. A failed call
 * throws through to the awaiting caller, except in siteBul, which runs detached and swallows its
 * errors.
 */
#include "veri/profil_sihirbazi.h"

#include "veri/isletme_profili.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace profil_sihirbazi {

namespace {

Json metinler(const QStringList &l) {
  Json a = Json::array();
  for (const QString &s : l) a.push_back(json::ss(s));
  return a;
}

// The edge function that looks the business's web site up; not awaited.
QCoro::Task<> siteBul(QString kod, QString site) {
  // The parameters are held by value because this coroutine can outlive the call that starts it;
  // references could dangle after the first suspension.
  Json govde = Json::object();
  govde["firma"] = json::ss(kod);
  govde["adres"] = json::ss(site);
  QList<QPair<QString, QString>> sorgu = {{QStringLiteral("sitebul"), QStringLiteral("1")}};
  try {
    (void)co_await Agac::fonksiyon(QStringLiteral("baglanti"), govde, sorgu);
  } catch (...) {
    // Looking the site up is a help to the backend only: its failure is not the user's concern.
  }
}

}  // namespace

QCoro::Task<QList<Tur>> turler() {
  const QList<Json> l = co_await isletme_profili::isProfilleri();
  QList<Tur> t;
  for (const Json &j : l)
    t << Tur{deger::metinHali(json::uye(j, "profil")), deger::metinHali(json::uye(j, "ad")),
             deger::metinHali(json::uye(j, "aciklama"))};
  co_return t;
}

Mevcut mevcut(const Json &profil) {
  return {deger::metinHali(json::uye(profil, "profil")), deger::metinHali(json::uye(profil, "ad"))};
}

QCoro::Task<Kayit> profiliKaydet(QString kod, QString profil, Json cevaplar) {
  const Json arg =
      json::nesne("f", json::ss(kod), "profil", json::ss(profil), "cevaplar", std::move(cevaplar));
  const Json c = co_await Agac::rpc(QStringLiteral("isletme_profili_kaydet"), arg);
  Kayit k;
  // The default record here means the save went through but its answer named nothing; a failed
  // save throws instead.
  if (!c.is_object()) co_return k;
  k.ad = deger::metinHali(json::uye(c, "ad"));
  for (const Json &o : json::liste(json::uye(c, "oneriler"))) k.oneriler << deger::metinHali(o);
  co_return k;
}

QCoro::Task<std::optional<QList<PlanAdimi>>> baglantilariKaydet(QString kod, Json baglanti) {
  // The arguments in their order: "f" first.
  const Json arg = json::nesne("f", json::ss(kod), "pos", json::uye(baglanti, "pos"), "platformlar",
                               json::uye(baglanti, "platformlar"), "site", json::uye(baglanti, "site"));
  const QString site = json::metin(json::uye(baglanti, "site"));
  const Json c = co_await Agac::rpc(QStringLiteral("baglanti_profili_kaydet"), arg);
  std::optional<QList<PlanAdimi>> plan;
  // An empty plan list still fills the optional, so a caller can tell a plan without steps from no
  // plan at all. Elements that are no map are skipped: a list of one map and the number 5 gives
  // one step.
  if (c.is_object() && json::uye(c, "plan").is_array()) {
    QList<PlanAdimi> l;
    for (const Json &e : json::uye(c, "plan"))
      if (e.is_object())
        l << PlanAdimi{deger::metinHali(json::uye(e, "baslik")), deger::metinHali(json::uye(e, "metin")),
                       json::metin(json::uye(e, "eylem")), json::metin(json::uye(e, "git"))};
    plan = std::move(l);
  }
  // Reached only after the save, since a failure above throws; an answer without a plan does not
  // stop it. Dropping the task does not cancel it, as a QCoro task starts at once and runs on by
  // itself.
  if (!site.isEmpty()) siteBul(kod, site);
  co_return plan;
}

QCoro::Task<> platformKaydi(QString kod, QStringList platformlar, QString aciklama) {
  const Json arg =
      json::nesne("f", json::ss(kod), "platformlar", metinler(platformlar), "aciklama", json::ss(aciklama));
  (void)co_await Agac::rpc(QStringLiteral("platform_kayit_talebi"), arg);
}

}  // namespace profil_sihirbazi

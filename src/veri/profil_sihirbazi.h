// The business-profile wizard's records and calls: the business types it
// offers, the profile it changes, saving the profile and the sales
// connections, the setup plan the backend answers with, and the request to be
// registered with ordering platforms. The wizard (src/ortak/isletme_panel/
// isletme_panel_sihirbaz) shows these and never reads an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace profil_sihirbazi {

// A business type of the wizard's grid.
struct Tur {
  QString profil;  // its key
  QString ad;
  QString aciklama;
};
// The types (`isletme_profili::isProfilleri`) in order. A failure throws.
QCoro::Task<QList<Tur>> turler();

// The business's current profile, as far as the wizard names it.
struct Mevcut {
  QString profil;  // the type's key
  QString ad;      // the type's name
};
Mevcut mevcut(const Json &profil);

// The saved profile: the type's name and the suggested sales channels.
struct Kayit {
  QString ad;
  QStringList oneriler;
};
// "isletme_profili_kaydet" {"f", "profil", "cevaplar"}; an answer that is no
// map names nothing. A failure throws.
QCoro::Task<Kayit> profiliKaydet(QString kod, QString profil, Json cevaplar);

// One step of the setup plan.
struct PlanAdimi {
  QString baslik;
  QString metin;
  QString eylem;  // "api_anahtari", "platform_kayit" or another
  QString git;    // a panel page's web path, maybe with an anchor or query; empty when none
};
// "baglanti_profili_kaydet" {"f", "pos", "platformlar", "site"} from
// `baglanti`'s members: the plan's map steps; nothing when the answer carries
// no plan list. After a save with a site its address is looked up for the
// backend (not awaited, its failure unsaid). A failure throws.
QCoro::Task<std::optional<QList<PlanAdimi>>> baglantilariKaydet(QString kod, Json baglanti);

// "platform_kayit_talebi" {"f", "platformlar", "aciklama"}. A failure throws.
QCoro::Task<> platformKaydi(QString kod, QStringList platformlar, QString aciklama);

}  // namespace profil_sihirbazi

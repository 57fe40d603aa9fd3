// A courier's employment as the courier screens read it: where it worked
// through the platform ("kurye_calisma_gecmisi") and what its own profile
// says of earlier jobs and references ("kurye_profili"). The employment
// panels (`ortak/teslim/kurye_istihdam*`) show these and never read an
// answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace kurye_istihdami {

// Figures are texts as received ("960.5"), "0" when missing.
struct GecmisFirmasi {
  QString ad;
  bool araci = false;           // through an agency
  std::optional<qint64> giris;  // nothing when null; 0 when no date
  std::optional<qint64> cikis;  // nothing while it still works there
  bool gunVar = false;          // a day count other than 0
  QString gun;
};
struct CalismaGecmisi {
  QString toplamGun, toplamSaat;
  QString ilkGun;         // "2024-05" as received; empty when none
  bool bolgeVar = false;  // the region's figures came
  QString bolgeGun, bolgeSaat;
  QList<GecmisFirmasi> firmalar;  // every item of the list, in order
};
struct OncekiIs {
  QString firma, gorev;
  std::optional<QString> giris, cikis;  // month texts; nothing when null
};
struct Referans {
  QString ad, iliski, tel;
};
struct Profil {
  QList<OncekiIs> oncekiIsler;
  QList<Referans> referanslar;
};

// A map's history (anything else reads as an empty one).
CalismaGecmisi calismaGecmisi(const Json &cevap);
Profil profil(const Json &cevap);

// The history of courier `tel` as business `sahip` sees it. An answer that is
// neither a map nor empty fails with "Çalışma geçmişi okunamadı."; failures
// reach the caller.
QCoro::Task<CalismaGecmisi> calismaGecmisiOku(QString sahip, QString tel);
// The courier's own profile; an answer that is no map gives an empty one.
// Failures reach the caller.
QCoro::Task<Profil> profilOku(QString tel);

}  // namespace kurye_istihdami

// A courier's employment as the courier screens read it: how it works for
// its owner ("kurye_istihdam_oku", "kurye_istihdam_ayarla") with the signed
// contract and the owner's contract template, where it worked through the
// platform ("kurye_calisma_gecmisi") and what its own profile says of earlier
// jobs and references ("kurye_profili"). The employment panels
// (`ortak/teslim/kurye_istihdam*`) show these and never read an answer.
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

// How the courier works for an owner (a business code, or "K:" and an agency
// code).
struct Sozlesme {
  QString ad;
  qint64 zaman = 0;  // epoch ms; 0 when no date
};
struct Istihdam {
  QString tur;                       // "sigortali", "esnaf"; empty when not set
  std::optional<Sozlesme> sozlesme;  // the signed contract, when "sozlesme" is a map
  std::optional<QString> vergiNo;    // the tax number, when a text
};
// The record of a map (anything else reads as an empty one).
Istihdam istihdam(const Json &cevap);
// The record; an empty answer is an unset one, any other that is no map fails
// with "Çalışma şekli okunamadı.". Failures reach the caller.
QCoro::Task<Istihdam> istihdamOku(QString sahip, QString tel);
// Sets the kind; the record after it. An answer that is no map fails with
// "Çalışma şekli okunamadı." (the shown record stays); failures reach the
// caller.
QCoro::Task<Istihdam> istihdamAyarla(QString sahip, QString tel, QString tur);

// The owner's contract template ("sozlesme_sablonu"), "" when none; saving it
// ("sozlesme_sablonu_kaydet"). Failures reach the caller.
QCoro::Task<QString> sozlesmeSablonu(QString sahip);
QCoro::Task<> sozlesmeSablonuKaydet(QString sahip, QString metin);
// Attaches the signed contract (a file name, its media type and its base64
// bytes); the record after it, read as istihdamAyarla reads its answer.
QCoro::Task<Istihdam> sozlesmeKaydet(QString sahip, QString tel, QString ad, QString medya, QString veri);
// The signed contract as stored: its name as the backend wrote it and its
// base64 bytes; nothing when the answer is no map. Failures reach the caller.
struct SozlesmeDosyasi {
  QString ad, veri;
};
QCoro::Task<std::optional<SozlesmeDosyasi>> sozlesmeIndir(QString sahip, QString tel);
// The owner's name ("firmaAdi" of a business, "kurumAdi" of an agency); empty
// when it has none. Failures reach the caller.
QCoro::Task<QString> sahipAdi(QString sahip);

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

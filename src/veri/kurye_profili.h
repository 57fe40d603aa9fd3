// A courier's profile as the courier entered it in the courier app, read for
// the profile card (`kuryeler/teslim_kurye`): the digest-cached summary
// "kurye_profili" (`Ozetli`), the kept copy of it, and its images
// ("kurye_gorseli"). The card shows these records and never reads an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace kurye_profili {

// Texts are as received (a number as its digits), empty when missing.
struct AcilDurum {
  QString ad, yakinlik, tel;
};
// One document of the profile (kinds "ehliyet", "src", "ikametgah", in
// that order).
struct Belge {
  QString tur;
  bool var = false;             // present: in "belgeler", with an image, or for the
                                // licence a class or an expiry under "arac"
  QString sinif;                // the licence class, for "ehliyet"
  std::optional<double> bitis;  // the expiry in epoch ms; nothing when it is no number
  bool gorselVar = false;       // "gorseller" names the kind
};
struct Kayit {
  QString adSoyad, kisiNo, telefon, adres, iban;
  bool basvuru = false;                // an applicant: no address, IBAN or contact shown
  std::optional<AcilDurum> acilDurum;  // nothing when "acilDurum" is no map
  bool aracVar = false;                // "arac" is a map
  QString aracTuru, plaka;
  QList<Belge> belgeler;
  bool fotoVar = false;  // "gorseller" names "foto"
};

// The record of a profile map (anything else reads as an empty one).
Kayit kayit(const Json &profil);
AcilDurum acilDurum(const Json &acil);

// The fresh profile of courier `tel`: nothing when the courier has none.
// Failures, and an answer that cannot be read, reach the caller.
QCoro::Task<std::optional<Kayit>> oku(QString tel);
// The copy kept on this computer; nothing when there is none.
QCoro::Task<std::optional<Kayit>> onbellek(QString tel);
// The base64 text of image `tur` ("foto", a document kind); nothing when the
// answer is no text. Failures reach the caller.
QCoro::Task<std::optional<QString>> gorsel(QString tel, QString tur);

}  // namespace kurye_profili

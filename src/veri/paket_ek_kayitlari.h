// The records of the package listings' small attachments, as the pool page,
// the listings and the register show them: an open return or exchange with
// its state ("acik_iadeler"), a courier firm's card ("ilan_araci_karti") with
// its reviews, a listing's fee, how many of the day's orders wait for
// approval ("siparislerim") and the courier-screen features in this device's
// rights. Texts are read with the tolerant readers (a number as its digits);
// a missing member is an empty value.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace paket_ek_kayitlari {

// ---------------------------------------------------------------- returns

// One line of goods a courier takes back.
struct IadeMali {
  QString adet;  // as written, a number as its digits
  QString ad;
};
// A return or exchange. A time is set when its member is there and not
// null; its clock time only when it is a number (epoch ms).
struct Iade {
  Json id;             // as received, sent back with the receipt
  bool iade = false;   // "tur" is "iade"; anything else is an exchange
  QString musteriAdi;  // of its source order, empty when none
  QString adres;       // of its source order, empty when none
  QList<IadeMali> alinacak;
  bool kapandi = false;  // "kapanis" set
  QString kod;           // the closing code: a text, or a number as JSON writes it
  bool kuryeAldi = false, kuryeTeslim = false, yoneticiTeslim = false;
  std::optional<qint64> kuryeAldiMs, kuryeTeslimMs;
};
Iade iade(const Json &kayit);
// "acik_iadeler" {"f"} read so (maps only); none when the answer is neither
// a list nor null. Failures reach the caller.
QCoro::Task<std::optional<QList<Iade>>> acikIadeleriOku(QString kod);

// ---------------------------------------------------------------- courier firm card

struct Yorum {
  qint64 yildiz = 0;  // a whole number, 0 when unreadable
  QString yorum;
};
Yorum yorum(const Json &kayit);
// A courier firm's card. A text is empty when missing; a count is its text,
// none when missing.
struct AraciKarti {
  QString telefon, adres, unvan, vergiNo, vergiDairesi, posNo;
  bool vergiOnayli = false, eArsiv = false;  // only an exact true counts
  std::optional<QString> posZimmetli, yorumSayisi, kuryeSayisi, ilanTeslim, ilanAktif;
  std::optional<QString> puan;  // none when missing or null
  std::optional<qint64> kayit;  // when it joined (epoch ms)
  qint64 sikayetSayisi = 0;     // a number or its text, else 0
  std::optional<QString> gecikenOdeme;
  QList<Yorum> yorumlar;   // the map items, in order
  QStringList sikayetler;  // the texts of the map items, in order
};
AraciKarti araciKarti(const Json &kart);
// "ilan_araci_karti" read so (anything but a map is an empty card); failures
// reach the caller.
QCoro::Task<AraciKarti> araciKartiOku(QString kod, QString araci);

// ---------------------------------------------------------------- listing, orders, device

// A listing's fee as its number's text when it is a number other than 0.
std::optional<QString> ilanUcreti(const Json &ilan);
// How many of the day's orders wait for approval ("durum" "bekliyor"); none
// when the answer is neither a list nor null.
std::optional<int> bekleyenSiparisSayisi(const Json &siparisler);
// "siparislerim" of `kod` counted so; failures reach the caller.
QCoro::Task<std::optional<int>> bekleyenSiparisleriSay(QString kod);
// The feature map of a courier screen of the business in the device rights
// `yetki` (`ana` exactly false, "kurye" among `kullanimlar`): `ozellikler`,
// or an empty map when it has none. Nothing for any other device.
std::optional<Json> kuryeEkrani(const Json &yetki);

}  // namespace paket_ek_kayitlari

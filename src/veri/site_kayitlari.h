// The web shop's records that several of its cards read: the business's
// sections as "bolumlerim" answers them, kept raw, and the site record of
// "firma_sitem"; the writes of that record which the web shop's storefront
// panel and the assistant's site panel both make; and the web shop's calls of
// the edge function "baglanti".
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace site_kayitlari {

// The section records of the business: the answer's elements that are maps,
// in its order (a null answer is none); failures reach the caller.
QCoro::Task<QList<Json>> bolumler(QString kod);

// The site record of the business: the answer when it is a map, else
// nothing; failures reach the caller.
QCoro::Task<std::optional<Json>> sitem(QString kod);

// The writes of the AI-built site, each with {"f": kod} first and answering
// the site record as received (the panels take it when it is a map); a
// refusal reaches the caller.
// "firma_sitesi_ayarla" {"f", "telefon", "whatsapp", "adres"}: the texts as given.
QCoro::Task<Json> ayarla(QString kod, QString telefon, QString whatsapp, QString adres);
// "firma_sitesi_hazir_kur" {"f"}: a draft from the business's own data.
QCoro::Task<Json> hazirKur(QString kod);
// "firma_sitesi_yayinla" {"f", "yayinla": yayinaAl}: publish the draft, or
// withdraw the site.
QCoro::Task<Json> yayinla(QString kod, bool yayinaAl);
// "site_telefon_gizle" {"f", "gizli"}.
QCoro::Task<Json> telefonGizle(QString kod, bool gizli);

// One call of the edge function "baglanti" for the web shop: the body is
// {"firma": kod} followed by the keys of `ek` in their order, with the one
// query key `sorgu` = `deger` ("sitebul" = "1", "dissite" = "cek" ...). A
// failure carries the text of the answer's "hata" (Agac::fonksiyon).
QCoro::Task<Json> _fonksiyon(QString kod, QString sorgu, QString deger, Json ek = Json::object());

}  // namespace site_kayitlari

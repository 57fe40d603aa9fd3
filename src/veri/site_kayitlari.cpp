/*
 * Reads the shop's sections and site record, writes the site record and calls the "baglanti"
 * function. The reads go straight to Agac and filter out what is no map. The writes go through
 * yz_islem::firmaSitesi with a procedure name, the business and a map of the further arguments,
 * and return the answer unfiltered, so callers must check that it is a map.
 */
#include "veri/site_kayitlari.h"

#include "veri/yz_islem.h"
#include "zemvar/agac.h"

namespace site_kayitlari {

QCoro::Task<QList<Json>> bolumler(QString kod) {
  const Json c = co_await Agac::rpc(QStringLiteral("bolumlerim"), json::nesne("f", json::ss(kod)));
  QList<Json> l;
  for (const Json &b : json::liste(c))
    if (b.is_object()) l.append(b);
  co_return l;
}

QCoro::Task<std::optional<Json>> sitem(QString kod) {
  const Json c = co_await Agac::rpc(QStringLiteral("firma_sitem"), json::nesne("f", json::ss(kod)));
  if (!c.is_object()) co_return std::nullopt;
  co_return c;
}

// The assistant's data layer holds the one call of these procedures.
QCoro::Task<Json> ayarla(QString kod, QString telefon, QString whatsapp, QString adres) {
  // Holds only the arguments besides the business, which is passed separately as kod. All three
  // texts are sent even when empty.
  Json ek =
      json::nesne("telefon", json::ss(telefon), "whatsapp", json::ss(whatsapp), "adres", json::ss(adres));
  co_return co_await yz_islem::firmaSitesi(QStringLiteral("firma_sitesi_ayarla"), std::move(kod),
                                           std::move(ek));
}

QCoro::Task<Json> hazirKur(QString kod) {
  // The empty map says that there are no arguments besides the business.
  co_return co_await yz_islem::firmaSitesi(QStringLiteral("firma_sitesi_hazir_kur"), std::move(kod),
                                           Json::object());
}

QCoro::Task<Json> yayinla(QString kod, bool yayinaAl) {
  co_return co_await yz_islem::firmaSitesi(QStringLiteral("firma_sitesi_yayinla"), std::move(kod),
                                           json::nesne("yayinla", yayinaAl));
}

QCoro::Task<Json> telefonGizle(QString kod, bool gizli) {
  co_return co_await yz_islem::firmaSitesi(QStringLiteral("site_telefon_gizle"), std::move(kod),
                                           json::nesne("gizli", gizli));
}

QCoro::Task<Json> _fonksiyon(QString kod, QString sorgu, QString deger, Json ek) {
  Json govde = json::nesne("firma", json::ss(kod));
  // The keys of ek are written after "firma", so a "firma" key in ek would replace kod. A value
  // that is no map adds nothing, and the call still goes out.
  if (ek.is_object())
    for (auto it = ek.begin(); it != ek.end(); ++it) govde[it.key()] = it.value();
  QList<QPair<QString, QString>> sorgular{{sorgu, deger}};
  co_return co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(govde), std::move(sorgular));
}

}  // namespace site_kayitlari

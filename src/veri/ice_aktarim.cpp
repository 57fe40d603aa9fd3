/*
 * Wraps the backend calls around an import: sending batches, matching a file's contents, undoing,
 * and reading the advice report. The caller drives the batches: the first aktarParca goes without
 * an import number, and the number in its result is what the later calls pass on.
 */
#include "veri/ice_aktarim.h"

#include <stdexcept>

#include "veri/firma_listesi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace ice_aktarim {

QCoro::Task<Json> aktar(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ice_aktar"), std::move(arguman));
}

ParcaSonucu parcaSonucu(const Json &c) {
  ParcaSonucu s;
  s.aktarim = json::tamSayiMi(json::uye(c, "aktarim"));
  s.eklenen = json::tamSayi(json::uye(c, "eklenen"));
  s.atlanan = json::tamSayi(json::uye(c, "atlanan"));
  s.davet = json::tamSayi(json::uye(c, "davet"));
  return s;
}

QCoro::Task<ParcaSonucu> aktarParca(QString kod, QString tur, Json satirlar, std::optional<qint64> aktarim,
                                    QString dosya, bool musteri) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = json::ss(tur);
  a["satirlar"] = std::move(satirlar);
  // The key is present in each call; an unset number goes out as an explicit null.
  a["aktarim"] = aktarim ? Json(*aktarim) : Json(nullptr);
  a["dosya"] = json::ss(dosya);
  a["musteri"] = musteri;
  co_return parcaSonucu(co_await Agac::rpc(QStringLiteral("ice_aktar"), std::move(a)));
}

QCoro::Task<Json> yzEslestir(QString kod, QString istek, Json deger) {
  Json g = Json::object();
  g["firma"] = json::ss(kod);
  // The request name is itself the key, so it must not be "firma", which would overwrite the
  // business code set above.
  g[json::ss(istek)] = std::move(deger);
  Json c = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(g));
  // An answer can arrive normally and still carry an error, so this check comes before the return.
  // Any value but null counts, and one that is no text is turned into text for the exception.
  if (const Json &hata = json::uye(c, "hata"); !hata.is_null())
    throw std::runtime_error(deger::metinHali(hata).toStdString());
  co_return c;
}

QCoro::Task<> geriAl(QString kod, Json kayit) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["aktarim"] = json::uye(kayit, "id");
  (void)co_await Agac::rpc(QStringLiteral("ice_aktarimi_geri_al"), std::move(a));
}

QCoro::Task<Json> tavsiyeRaporu(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_return co_await Agac::rpc(QStringLiteral("tavsiye_raporu"), a);
}

}  // namespace ice_aktarim

namespace ice_aktarim {

QCoro::Task<> firmaListesineEkle(QString kod, QString numara) {
  (void)co_await firma_listesi::ekle(json::nesne("f", json::ss(kod), "numara", json::ss(numara)));
}

}  // namespace ice_aktarim

// Least form until its own screen lands.
#include "ortak/siparis/siparis_girisi.h"

#include "veri/firma.h"
#include "veri/isletme_profili.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace siparis_girisi {

QCoro::Task<QList<GirisUrunu>> girisUrunleri(QString firmaKod) {
  Json arg = Json::object();
  arg["f"] = json::ss(firmaKod);
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_urunleri"), std::move(arg));
  QList<GirisUrunu> l;
  // Products come grouped by category ({"kategori", "urunler"}) or as one list.
  const auto ekle = [&l](const Json &u, const QString &kategori) {
    if (!u.is_object()) return;
    const Json &aktif = json::uye(u, "aktif");
    if (aktif.is_boolean() && !aktif.get<bool>()) return;
    GirisUrunu g;
    g.id = json::tamSayi(json::uye(u, "id"));
    g.ad = deger::yazi(u, "ad");
    g.fiyat = json::gercekMi(json::uye(u, "fiyat"));
    g.kategori = json::uye(u, "kategori").is_null() ? kategori : deger::yazi(u, "kategori");
    l << g;
  };
  for (const Json &e : json::liste(cevap)) {
    if (json::uye(e, "urunler").is_array()) {
      for (const Json &u : json::uye(e, "urunler")) ekle(u, deger::yazi(e, "kategori"));
    } else {
      ekle(e, QString());
    }
  }
  co_return l;
}

QCoro::Task<QStringList> odemeSekilleri(QString firmaKod, QStringList ilkler) {
  QStringList l = ilkler;
  try {
    const SecimListeleri s = co_await Firma::secimListeleri(firmaKod);
    for (const QString &o : s.odeme)
      if (!o.isEmpty() && !l.contains(o)) l << o;
  } catch (...) {
    // Only the first kinds.
  }
  co_return l;
}

QCoro::Task<std::optional<QString>> isProfili(QString firmaKod) {
  try {
    Json arg = Json::object();
    arg["f"] = json::ss(firmaKod);
    const Json cevap = co_await Agac::rpc(QStringLiteral("isletme_profilim"), std::move(arg));
    co_return json::metinMi(json::uye(cevap, "profil"));
  } catch (...) {
    co_return std::nullopt;
  }
}

QString siparisOrnegi(const std::optional<QString> &profil) {
  const QString p = profil.value_or(QString());
  if (p == QLatin1String("restoran")) return QStringLiteral("2 adana 1 ayran");
  if (p == QLatin1String("toptanci")) return QStringLiteral("5 koli su, 2 çuval un");
  if (p == QLatin1String("hirdavat")) return QStringLiteral("2 kutu vida, 1 silikon");
  if (p == QLatin1String("eczane")) return QStringLiteral("2 kutu, 1 şişe");
  if (p == QLatin1String("su_tup")) return QStringLiteral("2 damacana");
  if (p == QLatin1String("cicekci")) return QStringLiteral("1 buket gül");
  if (p == QLatin1String("hizmet")) return QStringLiteral("2 pantolon paça, 1 ceket temizleme");
  if (isletme_profili::rafProfiliMi(p)) return QStringLiteral("2 süt 1 ekmek");
  return QStringLiteral("2 adet ürün, 1 paket");
}

}  // namespace siparis_girisi

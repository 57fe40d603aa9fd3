#include "veri/baglanti_ayarlari.h"

#include <QList>
#include <QPair>

#include "platform/json_haritalari.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace baglanti_ayarlari {

namespace {

// A text member as written; nothing when it is null or missing.
std::optional<QString> varsa(const Json &m, std::string_view ad) {
  const Json &d = json::uye(m, ad);
  if (d.is_null()) return std::nullopt;
  return deger::metinHali(d);
}

QList<FormAlani> alanlar(const Json &liste) {
  QList<FormAlani> l;
  for (const Json &t : json::haritalar(liste))
    l.append({deger::metinHali(json::uye(t, "ad")), deger::metinHali(json::uye(t, "etiket")),
              json::dogruMu(t, "gizli")});
  return l;
}

std::optional<Deneme> denemesi(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  return deneme(c);
}

std::optional<EBelgeAyari> ayari(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  return eBelgeAyari(c);
}

// Built outside the coroutines: GCC 12 mis-compiles a braced list there.
QList<QPair<QString, QString>> deneSorgusu() {
  QList<QPair<QString, QString>> s;
  s.append(qMakePair(QStringLiteral("dene"), QStringLiteral("1")));
  return s;
}

}  // namespace

QCoro::Task<Json> kaydet(QString kod, Json tur, Json degerler) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = std::move(tur);
  a["degerler"] = std::move(degerler);
  co_return co_await Agac::rpc(QStringLiteral("baglanti_kaydet"), std::move(a));
}

QCoro::Task<Json> kaldir(QString kod, Json tur) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = std::move(tur);
  co_return co_await Agac::rpc(QStringLiteral("baglanti_kaldir"), std::move(a));
}

Deneme deneme(const Json &c) {
  Deneme d;
  d.bagli = deger::metinHali(json::uye(c, "durum")) == QLatin1String("bagli");
  d.numara = varsa(c, "numara");
  d.ad = varsa(c, "ad");
  d.hata = varsa(c, "hata");
  return d;
}

QCoro::Task<std::optional<Deneme>> dene(QString kod, Json tur) {
  Json g = Json::object();
  g["firma"] = json::ss(kod);
  g["tur"] = std::move(tur);
  co_return denemesi(co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(g), deneSorgusu()));
}

EBelgeAyari eBelgeAyari(const Json &c) {
  EBelgeAyari a;
  a.durum = deger::metinHali(json::uye(c, "durum"));
  a.saglayici = deger::metinHali(json::uye(c, "saglayici"));
  a.ortam = varsa(c, "ortam");
  a.varsayilanKdv = deger::metinHali(json::uye(c, "varsayilanKdv"));
  const Json &kategori = json::harita(json::uye(c, "kategoriKdv"));
  for (auto it = kategori.begin(); it != kategori.end(); ++it)
    a.kategoriKdv.append({json::qs(it.key()), deger::metinHali(it.value())});
  for (const Json &s : json::haritalar(json::uye(c, "saglayicilar")))
    a.saglayicilar.append({deger::metinHali(json::uye(s, "ad")), deger::metinHali(json::uye(s, "etiket")),
                           deger::metinHali(json::uye(s, "aciklama")), alanlar(json::uye(s, "alanlar"))});
  a.saticiAlanlari = alanlar(json::uye(c, "saticiAlanlari"));
  const Json &ayar = json::harita(json::uye(c, "ayar"));
  for (auto it = ayar.begin(); it != ayar.end(); ++it)
    if (!it.value().is_null()) a.degerler.insert(json::qs(it.key()), deger::metinHali(it.value()));
  const Json &sirlar = json::harita(json::uye(c, "kayitliSirlar"));
  for (auto it = sirlar.begin(); it != sirlar.end(); ++it)
    if (json::dogruMu(it.value())) a.kayitliSirlar << json::qs(it.key());
  a.firmaUnvan = deger::metinHali(json::uye(c, "firmaUnvan"));
  a.firmaVkn = deger::metinHali(json::uye(c, "firmaVkn"));
  a.sonHata = varsa(c, "sonHata");
  a.sonDeneme = json::msMi(json::uye(c, "sonDeneme"));
  a.bekleyen = json::tamSayiMi(json::uye(c, "bekleyen"));
  return a;
}

QCoro::Task<std::optional<EBelgeAyari>> eBelgeAyariOku(QString kod) {
  co_return ayari(co_await e_belge::ayar(kod));
}

QCoro::Task<std::optional<EBelgeAyari>> eBelgeKaydet(QString kod, QString saglayici, QString ortam,
                                                     Json degerler, Json varsayilanKdv, Json kategoriKdv) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["saglayici"] = json::ss(saglayici);
  a["ortam"] = json::ss(ortam);
  a["degerler"] = std::move(degerler);
  a["varsayilan_kdv"] = std::move(varsayilanKdv);
  a["kategori_kdv"] = std::move(kategoriKdv);
  co_return ayari(co_await Agac::rpc(QStringLiteral("e_belge_ayari_kaydet"), std::move(a)));
}

QCoro::Task<std::optional<EBelgeAyari>> eBelgeKaldir(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return ayari(co_await Agac::rpc(QStringLiteral("e_belge_ayari_kaldir"), std::move(a)));
}

QCoro::Task<std::optional<Deneme>> eBelgeDene(QString kod) {
  Json g = Json::object();
  g["firma"] = json::ss(kod);
  co_return denemesi(co_await Agac::fonksiyon(QStringLiteral("e-belge"), std::move(g), deneSorgusu()));
}

}  // namespace baglanti_ayarlari

#include "ortak/harita/paket_rotalari.h"

#include <QHash>
#include <QStringList>

namespace harita {

namespace {

AdresCevirici &cevirici() {
  static AdresCevirici f;
  return f;
}

// Business code + "/" + package id to a route; nothing while it is computed.
QHash<QString, std::optional<PaketRotasi>> &rotaBellegi() {
  static QHash<QString, std::optional<PaketRotasi>> b;
  return b;
}

}  // namespace

void adresCeviriciAyarla(AdresCevirici f) { cevirici() = std::move(f); }

QCoro::Task<std::optional<KonumNoktasi>> adresiKoordinataCevir(QString adres,
                                                               std::optional<KonumNoktasi> yakin) {
  AdresCevirici f = cevirici();
  if (!f) co_return std::nullopt;
  co_return co_await f(std::move(adres), yakin);
}

void rotaBellegiBosalt() { rotaBellegi().clear(); }

QCoro::Task<QMap<QString, PaketRotasi>> paketRotalari(QString firmaKodu, QList<RotaIstegi> istekler,
                                                      std::optional<KonumNoktasi> merkez) {
  QMap<QString, PaketRotasi> cevap;
  QList<RotaIstegi> eksik;
  auto &bellek = rotaBellegi();
  for (const auto &i : istekler) {
    const QString anahtar = firmaKodu + u'/' + i.id;
    auto it = bellek.constFind(anahtar);
    if (it != bellek.constEnd()) {
      // a route, or one being computed by an earlier call
      if (*it) cevap.insert(i.id, **it);
      continue;
    }
    eksik.append(i);
  }
  if (eksik.isEmpty()) co_return cevap;

  QStringList ids;
  for (const auto &i : eksik) ids << i.id;
  // none read (or the read failed): every missing one is computed here
  const QMap<QString, PaketRotasi> kayitli = co_await paket_rotalari::kayitlilar(firmaKodu, ids);

  for (const auto &i : eksik) {
    const QString anahtar = firmaKodu + u'/' + i.id;
    if (bellek.contains(anahtar)) {
      // an overlapping call took it meanwhile
      if (const auto &r = bellek.value(anahtar)) cevap.insert(i.id, *r);
      continue;
    }
    std::optional<PaketRotasi> rota;
    if (const auto k = kayitli.constFind(i.id); k != kayitli.cend()) rota = *k;
    if (!rota && merkez) {
      bellek.insert(anahtar, std::nullopt);
      const auto bulunan = co_await adresiKoordinataCevir(i.adres, merkez);
      if (bulunan) {
        const std::optional<Json> hesap = co_await paket_rotalari::osrm(*merkez, *bulunan);
        if (hesap) {
          rota = paket_rotalari::oku(*hesap);
          paket_rotalari::yaz(firmaKodu, i.id, *hesap);
        }
      }
    }
    if (rota) {
      bellek.insert(anahtar, rota);
      cevap.insert(i.id, *rota);
    } else {
      // nothing learned that lasts (a failure may be temporary): asked again next time
      bellek.remove(anahtar);
    }
  }
  co_return cevap;
}

}  // namespace harita

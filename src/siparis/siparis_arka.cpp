#include "siparis/siparis_arka.h"

#include "veri/cevrimdisi_kuyruk.h"
#include "veri/siparis_islemleri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace siparis_arka {

QCoro::Task<QList<OgrenilenIfade>> ogrenilenler(QString kod) {
  Json arguman = Json{{"f", json::ss(kod)}};
  const Json cevap = co_await Agac::rpc(QStringLiteral("siparis_ogrenmelerim"), std::move(arguman));
  QList<OgrenilenIfade> l;
  for (const Json &b : json::liste(cevap))
    if (b.is_object()) l << OgrenilenIfade{deger::yazi(b, "ifade"), deger::yazi(b, "urun")};
  co_return l;
}

QCoro::Task<> ogrenileniSil(QString kod, QString ifade) {
  Json arguman = Json{{"f", json::ss(kod)}, {"ifade", json::ss(ifade)}};
  co_await Agac::rpc(QStringLiteral("siparis_ogrenmesi_sil"), std::move(arguman));
}

PaketOdemesi paketOdemesi(const Json &siparis) {
  PaketOdemesi p;
  p.id = json::uye(siparis, "id");
  p.odeme = json::metin(json::uye(siparis, "odeme"));
  p.toplam = json::gercekMi(json::uye(siparis, "toplam")).value_or(0);
  return p;
}

QCoro::Task<> odemeSekliYaz(QString kod, Json siparisId, QString sekil) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  istek["sekil"] = json::ss(sekil);
  co_await Agac::rpc(QStringLiteral("siparis_odeme_sekli"), istek);
}

}  // namespace siparis_arka

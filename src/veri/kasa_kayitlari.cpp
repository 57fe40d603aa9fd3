#include "veri/kasa_kayitlari.h"

#include <QStringList>
#include <stdexcept>

#include "platform/json_haritalari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kasa_kayitlari {

namespace {
// A number as it is, or its text; 0 for anything else.
double sayi(const Json &d) { return json::gercek(d, 0, json::Metinden::Evet); }
qint64 tam(const Json &d) { return json::tamSayi(d, 0, json::Metinden::Evet); }
}  // namespace

QCoro::Task<QList<VergiSonGunu>> vergiTakvimi(QString bas, int gun) {
  const Json arg = json::nesne("bas", json::ss(bas), "gun", gun);
  const Json c = co_await Agac::rpc(QStringLiteral("vergi_takvimi"), arg);
  QList<VergiSonGunu> l;
  for (const Json &e : json::haritalar(c)) {
    VergiSonGunu v;
    v.ad = deger::metinHali(json::uye(e, "ad"));
    v.tarih = deger::metinHali(json::uye(e, "tarih"));
    v.kalan = json::kisaTamSayi(json::uye(e, "kalan"), 0, json::Metinden::Evet);
    l << v;
  }
  co_return l;
}

KuryeFirmasiDurumu kuryeFirmasiDurumuOku(const Json &ozet) {
  KuryeFirmasiDurumu s;
  const Json &kuryeler = json::liste(json::uye(ozet, "kuryeler"));
  s.kuryeSayisi = qint64(kuryeler.size());
  for (const Json &k : kuryeler) {
    if (json::dogruMu(k, "mesaide")) ++s.mesaide;
    const Json &f = json::uye(k, "firmalar");
    if (f.is_array() && !f.empty()) ++s.firmalarda;
  }
  s.mesaiIstekleri = tam(json::uye(ozet, "mesaiIstekleri"));
  s.istek = qint64(json::liste(json::uye(ozet, "istekler")).size()) + s.mesaiIstekleri;
  const Json &eksikler = json::liste(json::uye(ozet, "eksikler"));
  double eksik = 0;
  QStringList parcalar;
  for (const Json &e : eksikler) {
    eksik += sayi(json::uye(e, "eksik"));
    const Json &ad = json::uye(e, "firmaAd");
    parcalar << (ad.is_null() ? QStringLiteral("İşletme") : deger::metinHali(ad)) + QStringLiteral(": ") +
                    deger::metinHali(json::uye(e, "eksik"));
  }
  s.eksik = tam(Json(eksik));
  s.eksikSatiri = eksikler.empty() ? QStringLiteral("eksik yok") : parcalar.join(QStringLiteral(", "));
  s.bostaKurye = tam(json::uye(ozet, "bostaKurye"));
  const Json &bugun = json::harita(json::uye(ozet, "bugun"));
  s.bugunTeslim = tam(json::uye(bugun, "teslim"));
  s.bugunFirma = tam(json::uye(bugun, "firma"));
  s.alacak = sayi(json::uye(ozet, "alacak"));
  return s;
}

QCoro::Task<KuryeFirmasiDurumu> kuryeFirmasiDurumu(QString firmaKod) {
  const Json arg = json::nesne("f", json::ss(firmaKod));
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_firmasi_durumu"), arg);
  // Read as nothing, the card would wait for ever without a word.
  if (!c.is_object()) throw std::runtime_error("Kurye firması özeti okunamadı.");
  co_return kuryeFirmasiDurumuOku(c);
}

QCoro::Task<KasaIadesi> kasaIadesi(QString firmaKod, QList<IadeKalemi> kalemler, QString odeme) {
  Json k = Json::array();
  for (const IadeKalemi &i : kalemler) k.push_back(json::nesne("urunId", i.urunId, "adet", i.adet));
  const Json arg = json::nesne("f", json::ss(firmaKod), "kalemler", std::move(k), "odeme", json::ss(odeme));
  const Json c = co_await Agac::rpc(QStringLiteral("kasa_iadesi"), arg);
  if (!c.is_object()) throw std::runtime_error("İşlem yapılamadı.");
  KasaIadesi r;
  r.id = json::uye(c, "id");
  if (r.id.is_string())
    r.no = json::metin(r.id);
  else if (r.id.is_number())
    r.no = json::qs(r.id.dump());
  r.zaman = json::uye(c, "zaman");
  r.kalemler = json::uye(c, "kalemler");
  r.toplamHam = json::uye(c, "toplam");
  r.toplam = json::gercek(r.toplamHam);
  co_return r;
}

}  // namespace kasa_kayitlari

#include "merkez/merkez_arka.h"

#include "veri/merkez.h"

namespace merkez_arka {

QString kodMetni(const Json &d) {
  if (d.is_string()) return json::metin(d);
  if (d.is_number_integer() || d.is_number_unsigned()) return json::qs(d.dump());
  if (d.is_number_float()) {
    if (const auto t = json::tamSayiMi(d)) return QString::number(*t);
    return json::qs(d.dump());
  }
  return {};
}

Durum durumOku(const Json &d) {
  Durum s;
  s.kod = kodMetni(json::uye(d, "kod"));
  s.merkezAd = json::metin(json::uye(d, "merkezAd"));
  s.sahip = json::metin(json::uye(d, "rol")) == QLatin1String("sahip");
  return s;
}

Durum durum() { return durumOku(merkez::merkezDurumu().degerYaDaBos()); }

QList<Cihaz> cihazlarOku(const QList<Json> &liste) {
  QList<Cihaz> l;
  for (const Json &c : liste) {
    Cihaz k;
    k.kimlik = kodMetni(json::uye(c, "cihaz"));
    const Json &ad = json::uye(c, "ad");
    k.ad = ad.is_string() ? json::metin(ad) : k.kimlik;
    k.buCihaz = json::dogruMu(c, "buCihaz");
    k.ana = json::metin(json::uye(c, "durum")) == QLatin1String("ana");
    k.merkez = json::dogruMu(c, "merkez");
    l << k;
  }
  return l;
}

QCoro::Task<QList<Cihaz>> cihazlar() {
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_cihazlari"));
  const QList<Json> l = co_await std::move(is);
  co_return cihazlarOku(l);
}

QCoro::Task<QList<Cihaz>> cihazAyarla(QString cihaz, bool acik) {
  const Json arg = json::nesne("cihaz", json::ss(cihaz), "acik", acik);
  QCoro::Task<QList<Json>> is = merkez::merkezListe(QStringLiteral("merkez_cihaz_ayarla"), arg);
  const QList<Json> l = co_await std::move(is);
  co_return cihazlarOku(l);
}

Isletme isletmeOku(const Json &i) {
  Isletme s;
  s.kod = kodMetni(json::uye(i, "kod"));
  s.ad = json::metin(json::uye(i, "ad"));
  s.disSahip = json::dogruMu(i, "disSahip");
  return s;
}

QStringList kapaliBolumler(const Json &dugum) {
  QStringList l;
  for (const Json &p : json::liste(json::uye(dugum, "kapali")))
    l << (p.is_string() ? json::metin(p) : json::qs(p.dump()));
  return l;
}

QCoro::Task<> kisitYaz(Json dugum, QString kod, QStringList bolumler) {
  if (!dugum.is_object()) {
    merkez::DugumBilgisi b;
    b.tur = QStringLiteral("isletme");
    b.firma = kod;
    b.iliski = QStringLiteral("sube");
    QCoro::Task<Json> is = merkez::dugumKaydet(b);
    const Json yeni = co_await std::move(is);
    dugum = merkez::isletmeDugumu(yeni, kod);
  }
  if (const auto id = merkez::sayiOlarak(json::uye(dugum, "id")); dugum.is_object() && id) {
    QCoro::Task<Json> is = merkez::kisitKaydet(*id, bolumler);
    co_await std::move(is);
  }
}

}  // namespace merkez_arka

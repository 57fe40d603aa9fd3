/*
 * Turns the raw JSON of the event log, the delay map and the operation log into typed records. The
 * two listeners subscribe to a tree path and build a fresh list from each value delivered, so the
 * callback never has to merge changes; the log query parses one answer and returns.
 */
#include "veri/panel_bildirimleri.h"

#include "veri/havuz.h"
#include "veri/islem_gunlugu.h"
#include "zemvar/agac.h"
#include "zemvar/agac_dinle.h"

namespace panel_bildirimleri {

namespace {

// A time stored as text counts as none: "1700000000000" in quotes gives 0, just as a null does.
qint64 zamani(const Json &m) {
  const Json &z = json::uye(m, "zaman");
  return z.is_number() ? havuz::tamSayi(z) : 0;
}

}  // namespace

QList<Olay> olaylar(const Json &deger) {
  QList<Olay> l;
  if (!deger.is_object()) return l;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    const Json &o = it.value();
    if (!o.is_object()) continue;
    Olay y;
    y.anahtar = json::qs(it.key());
    y.tur = json::metin(json::uye(o, "tur"));
    y.renk = json::metin(json::uye(o, "renk"));
    y.zaman = zamani(o);
    y.kayit = o;
    l << y;
  }
  return l;
}

QList<UzakGecikme> uzakGecikmeler(const Json &deger) {
  QList<UzakGecikme> l;
  if (!deger.is_object()) return l;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    const Json &metin = json::uye(it.value(), "metin");
    if (metin.is_string()) l.append({json::qs(it.key()), json::metin(metin)});
  }
  return l;
}

GunlukKaydi gunlukKaydi(const Json &e) {
  GunlukKaydi k;
  const Json &id = json::uye(e, "id");
  // The number 42 becomes "g42" and the text "a7" becomes "ga7"; dumping a text too would leave
  // its quotes in the key.
  k.kimlik = QStringLiteral("g") + (id.is_string() ? json::metin(id) : json::qs(id.dump()));
  k.zaman = zamani(e);
  k.etiket = json::metin(json::uye(e, "etiket"));
  k.islem = json::metin(json::uye(e, "islem"));
  k.kim = json::metin(json::uye(e, "kim"));
  k.kimTur = json::metin(json::uye(e, "kimTur"));
  k.kayit = e;
  return k;
}

std::unique_ptr<AgacAkisi> olaylariDinle(const QString &kod, qint64 baslangic,
                                         std::function<void(QList<Olay>)> geldi) {
  Json sorgu = Json::object();
  sorgu["alan"] = "zaman";
  sorgu["bas"] = baslangic;
  // The window is fixed when subscribing: 365 days of 86400000 ms after the start, and it does not
  // move with the clock.
  sorgu["son"] = baslangic + 31536000000LL;
  auto a = Agac::dinle(QStringLiteral("firmalar/") + kod + QStringLiteral("/olayLog"), sorgu);
  // The callback moves into the handler because deliveries can come after this function has
  // returned; a stream error is dropped without calling it.
  a->dinle([geldi = std::move(geldi)](const Json &d) { geldi(olaylar(d)); }, [](std::exception_ptr) {});
  return a;
}

std::unique_ptr<AgacAkisi> gecikmeleriDinle(const QString &kod,
                                            std::function<void(QList<UzakGecikme>)> geldi) {
  auto a = Agac::dinle(QStringLiteral("aktifGecikmeler/") + kod);
  a->dinle([geldi = std::move(geldi)](const Json &d) { geldi(uzakGecikmeler(d)); },
           [](std::exception_ptr) {});
  return a;
}

QCoro::Task<QList<GunlukKaydi>> gunluk(QString kod, QString baslangic, QString bitis) {
  const Json c = co_await islem_gunlugu::oku(kod, baslangic, bitis);
  QList<GunlukKaydi> l;
  if (c.is_array())
    for (const Json &e : c)
      if (e.is_object()) l << gunlukKaydi(e);
  co_return l;
}

}  // namespace panel_bildirimleri

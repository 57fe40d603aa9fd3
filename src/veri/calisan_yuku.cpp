/*
 * Turns the staff-load answer into hourly loads, head counts and busiest hours. `grupYuku` picks
 * one group's labels, table and settings out of the answer and parses the table with `haritaCoz`,
 * in the forms that `gerekenHesapla` and `enYogunSaatler` take. No state is kept here.
 */
#include "veri/calisan_yuku.h"

#include <algorithm>
#include <cmath>

#include "veri/mesai_plani.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"

namespace calisan_yuku {

namespace {

struct GrupVarsayilani {
  const char *ad;
  const char *birim;
  const char *yuk;
};

GrupVarsayilani grupVarsayilani(const QString &grup) {
  if (grup == QLatin1String("mutfak")) return {"sipariş", "sipariş/saat", "mutfak"};
  if (grup == QLatin1String("salon")) return {"açık masa", "açık masa", "salon"};
  return {"paket", "paket/saat", "kurye"};
}

// A load figure: a number as it is; anything else as trimmed text, read as
// an integer, else as a decimal with a point; 0 when unreadable.
double yukSayisi(const Json &d) {
  if (d.is_number()) return json::gercek(d, 0);
  const QString t = d.is_string() ? json::metin(d).trimmed() : json::qs(d.dump()).trimmed();
  bool tamam = false;
  const qint64 n = t.toLongLong(&tamam, 10);
  if (tamam) return double(n);
  const double r = t.toDouble(&tamam);
  // Qt also reads "inf" and "nan" as doubles; they count as unreadable here.
  return tamam && std::isfinite(r) ? r : 0;
}

std::optional<double> sayiMi(const Json &m, std::string_view ad) { return json::gercekMi(json::uye(m, ad)); }

}  // namespace

QCoro::Task<Json> ekipCalisanYogunlugu(QString firmaKodu) {
  co_return co_await MesaiPlaniVerisi::calisanYogunlugu(std::move(firmaKodu));
}

YukHaritasi haritaCoz(const Json &deger) {
  YukHaritasi h;
  if (!deger.is_object()) return h;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    if (!it.value().is_object()) continue;
    QMap<QString, double> saatler;
    for (auto ic = it.value().begin(); ic != it.value().end(); ++ic)
      saatler.insert(json::qs(ic.key()), yukSayisi(ic.value()));
    h.insert(json::qs(it.key()), saatler);
  }
  return h;
}

GrupYuku grupYuku(const Json &cevap, const QString &grup) {
  const GrupVarsayilani v = grupVarsayilani(grup);
  const Json &gruplar = json::uye(cevap, "gruplar");
  const Json &giris = json::uye(gruplar, json::ss(grup));
  auto alan = [&](const char *ad, const char *yedek) {
    if (!giris.is_object()) return QString::fromUtf8(yedek);
    const Json &d = json::uye(giris, ad);
    if (d.is_null()) return QString::fromUtf8(yedek);
    return deger::yaziDegeri(d).value_or(QString::fromUtf8(yedek));
  };
  GrupYuku g;
  g.yuk = alan("yuk", v.yuk);
  g.ad = alan("ad", v.ad);
  g.birim = alan("birim", v.birim);
  // The table and the settings are each looked up under the load key first and the group name
  // second, so `g.yuk` must be set before this line.
  const Json &tablo = json::uye(cevap, json::ss(g.yuk));
  g.harita = haritaCoz(tablo.is_null() ? json::uye(cevap, json::ss(grup)) : tablo);
  const Json &ayarlar = json::uye(cevap, "ayarlar");
  const Json &ayar = json::uye(ayarlar, json::ss(g.yuk));
  const Json &secilen = ayar.is_null() ? json::uye(ayarlar, json::ss(grup)) : ayar;
  if (secilen.is_object()) g.ayar = secilen;
  return g;
}

int gerekenHesapla(double yuk, const Json &ayar, int gun, int saat) {
  // A load of 0 or NaN needs nobody, even when "enAz" is set.
  if (!(yuk > 0)) return 0;
  double carpan = 1;
  // Matching multipliers combine: 1.5 and 2 give 3. A missing "gun" or 0 fits every day; "bas" is
  // included and "bit" is not, so 11 to 14 covers hours 11, 12 and 13.
  for (const Json &c : json::liste(json::uye(ayar, "carpanlar"))) {
    if (!c.is_object()) continue;
    const Json &g = json::uye(c, "gun");
    const std::optional<double> cg = json::gercekMi(g);
    if (!g.is_null() && cg && *cg != 0 && *cg != gun) continue;
    if (!g.is_null() && !cg) continue;
    if (saat < sayiMi(c, "bas").value_or(0)) continue;
    if (!(saat < sayiMi(c, "bit").value_or(24))) continue;
    carpan *= sayiMi(c, "carpan").value_or(1);
  }
  // With a load of 10, a multiplier of 1.5 and a capacity of 4, 15 / 4 rounds up to 4 people. The
  // floor of 0.5 prevents division by zero.
  const double kapasite = std::max(sayiMi(ayar, "kapasite").value_or(3), 0.5);
  const double ham = std::ceil(yuk * carpan / kapasite);
  // Clamping comes before the cast, since converting a double outside the int range is undefined.
  const int gereken = std::isfinite(ham) ? int(std::clamp(ham, -1e6, 1e6)) : 0;
  const int enAz = int(json::tamSayiMi(json::uye(ayar, "enAz")).value_or(0));
  return std::max(gereken, enAz);
}

QList<YogunSaat> enYogunSaatler(const YukHaritasi &harita) {
  QList<YogunSaat> l;
  for (auto g = harita.cbegin(); g != harita.cend(); ++g) {
    bool tamam = false;
    const int no = g.key().toInt(&tamam);
    const QString ad = tamam && no >= 1 && no <= 7 ? mesai::gunAdlari().at(no - 1) : g.key();
    for (auto s = g->cbegin(); s != g->cend(); ++s) {
      // Also drops NaN, which would break the ordering the sort needs.
      if (!(s.value() > 0)) continue;
      l.append({ad, s.value(), s.key().toInt()});
    }
  }
  // Equal loads keep map order, which compares keys as text: hour "10" comes before "9".
  std::stable_sort(l.begin(), l.end(), [](const YogunSaat &a, const YogunSaat &b) { return a.ort > b.ort; });
  return l.mid(0, 3);
}

}  // namespace calisan_yuku

/*
 * Fetches history pages and earnings lists and reads single earnings rows. The two coroutines pass
 * their answers on untouched; `kuryeHakedisi` makes no call and takes one row at a time, so going
 * through the list is left to the caller.
 */
#include "veri/paket_gecmisi.h"

#include <cmath>

#include "zemvar/agac.h"

namespace paket_gecmisi {

QCoro::Task<Json> sayfa(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("paket_gecmisi_sayfa"), std::move(arguman));
}

QCoro::Task<Json> hakedisListesi(QString kod, qint64 basMs, qint64 bitMs) {
  Json a = json::nesne("f", json::ss(kod), "bas", basMs, "bit_ms", bitMs);
  co_return co_await Agac::rpc(QStringLiteral("firma_hakedis_listesi"), std::move(a));
}

QString metinDegeri(const Json &v) {
  if (v.is_string()) return json::metin(v).trimmed();
  // Unsigned first: an unsigned value counts as an integer too, and one past
  // the signed range would read as a negative number.
  if (v.is_number_unsigned()) return QString::number(v.get<quint64>());
  if (v.is_number_integer()) return QString::number(v.get<qint64>());
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // NaN and infinity have no decimal text and become empty. Fifteen digits hide binary rounding:
    // 0.1 + 0.2 is written "0.3", and 250.0 is written "250".
    if (!std::isfinite(d)) return {};
    return QString::number(d, 'g', 15);
  }
  return {};
}

namespace {

double sayiYaDaMetin(const Json &satir, std::string_view ad) {
  return json::gercekMi(json::uye(satir, ad), json::Metinden::Evet).value_or(0);
}

}  // namespace

KuryeHakedisi kuryeHakedisi(const Json &s) {
  KuryeHakedisi k;
  k.tel = metinDegeri(json::uye(s, "tel"));
  k.sifat = metinDegeri(json::uye(s, "sifat"));
  k.ad = json::metin(json::uye(s, "ad"));
  k.kaynakKurumKodu = json::metin(json::uye(s, "kaynakKurumKodu"));
  k.ayrildi = json::dogruMu(s, "ayrildi");
  k.mesaiMs = sayiYaDaMetin(s, "mesaiMs");
  k.molaMs = sayiYaDaMetin(s, "molaMs");
  k.paket = sayiYaDaMetin(s, "paket");
  k.tutar = sayiYaDaMetin(s, "tutar");
  k.kazanc = sayiYaDaMetin(s, "kazanc");
  // `kazanc` is 0 both for a missing member and for earnings of 0; this flag tells the two apart.
  k.kazancVar = !json::uye(s, "kazanc").is_null();
  // Unlike the figures above, an unreadable rating stays unset and does not become 0.
  k.puan = json::gercekMi(json::uye(s, "puan"));
  return k;
}

}  // namespace paket_gecmisi

/*
 * Fetches what the backend knows about one courier and turns it into small typed records, next to
 * the calls that send a plan or check a programme. The coroutines do the awaiting; the plain
 * functions read a Json value already in hand, so they can be used without a connection. Failures
 * are swallowed only in the first attempt of hakedisDuzeni and in programYok; the other awaits
 * pass them to the caller.
 */
#include "veri/kurye_detay_kayitlari.h"

#include "veri/kurye_gorev_okuma.h"
#include "veri/kurye_islemleri.h"
#include "veri/mesai_islem.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kurye_detay_kayitlari {

QCoro::Task<std::optional<Json>> hakedisDuzeni(QString kod, QString tel) {
  try {
    const Json c = co_await KuryeIslemleri::istihdamOku(kod, tel);
    if (c.is_object() && json::metin(json::uye(c, "tur")) == u"esnaf") {
      // This read sits inside the try too, so its failure ends in the general arrangement, just as
      // an answer that is no map does.
      std::optional<Json> d = co_await Mesai::hakedisDuzeni(kod, true);
      if (d && d->is_object()) co_return d;
    }
  } catch (...) {  // without the employment record the general arrangement applies
  }
  // C++ allows no co_await inside a catch handler, so the fallback stands after the block.
  co_return co_await Mesai::hakedisDuzeni(kod, false);
}

std::optional<PuanSatiri> puanSatiri(const QList<Json> &liste, const QString &tel) {
  for (const Json &s : liste)
    if (json::metin(json::uye(s, "tel")) == tel)
      return PuanSatiri{json::gercekMi(json::uye(s, "puan")),
                        kurye_hakedisi::gecikme(json::uye(s, "mesaiGec")),
                        kurye_hakedisi::gecikme(json::uye(s, "paketGec")),
                        kurye_hakedisi::gecikme(json::uye(s, "donusGec"))};
  return std::nullopt;
}

std::optional<EskiKurye> eskiKurye(const QList<Json> &liste, const QString &tel, const QString &tur) {
  for (const Json &m : liste)
    if (json::metin(json::uye(m, "tel")) == tel && json::metin(json::uye(m, "tur")) == tur)
      return EskiKurye{deger::yazi(m, "adSoyad"), json::msMi(json::uye(m, "cikis"))};
  return std::nullopt;
}

std::optional<MesaiDurumu> mesaiDurumu(const Json &d) {
  if (!d.is_object()) return std::nullopt;
  MesaiDurumu m;
  m.kuryeFirmasi = json::dogruMu(d, "kuryeFirmasi");
  const Json &g = json::uye(d, "gorev");
  // A task of another kind leaves firmaKodu unset while kuryeFirmasi stays true.
  if (m.kuryeFirmasi && g.is_object() && json::metin(json::uye(g, "tur")) == u"firma")
    m.firmaKodu = json::metin(json::uye(g, "kod"));
  return m;
}

QCoro::Task<std::optional<MesaiDurumu>> mesaiDurumuOku(QString kod, QString tel) {
  const Json d = co_await kurye_gorev_okuma::mesaiDurumu(std::move(kod), std::move(tel));
  co_return mesaiDurumu(d);
}

namespace {
Json ft(const QString &f, const QString &t) {
  Json a = Json::object();
  a["f"] = json::ss(f);
  a["t"] = json::ss(t);
  return a;
}
}  // namespace

QCoro::Task<> araciMesaiIstegi(QString kod, QString tel, QString firma, QString tur, Json veri) {
  Json a = ft(kod, tel);
  a["h"] = json::ss(firma);
  a["tur"] = json::ss(tur);
  a["veri"] = std::move(veri);
  co_await Agac::rpc(QStringLiteral("araci_mesai_istegi"), a);
}

QCoro::Task<bool> programYok(QString kod, QString tel) {
  Json c;
  try {
    const Json a = ft(kod, tel);
    c = co_await Agac::rpc(QStringLiteral("kurye_programi_var_mi"), a);
  } catch (...) {  // the backend's own answer to the start decides
    // Null is not false, so a failed call makes the result false and the start is still tried.
    c = nullptr;
  }
  co_return json::yanlisMi(c);
}

qint64 varsayilanBitis(const QString &ayrinti) {
  // The last argument turns parse exceptions off: broken text gives a discarded value, which is no
  // object, and the result is 0.
  const Json d = Json::parse(ayrinti.toStdString(), nullptr, false);
  if (d.is_object())
    if (const std::optional<qint64> v = json::msMi(json::uye(d, "varsayilanBitis"))) return *v;
  return 0;
}

std::optional<Json> cikisHakedisi(const Json &cevap, qint64 bas, qint64 bit,
                                  const std::optional<Json> &gecici) {
  if (!cevap.is_object() || cevap.empty()) return std::nullopt;
  Json h = Json::object();
  h["bas"] = bas;
  h["bit"] = bit;
  for (const char *a : {"mesaiMs", "paket", "teslim", "tutar", "kazanc"}) h[a] = json::uye(cevap, a);
  // Written even without a programme, so a record has the same eight keys each time.
  h["gecici"] = gecici ? *gecici : Json(nullptr);
  return h;
}

}  // namespace kurye_detay_kayitlari

/*
 * Carries join requests and staff positions between the remote calls and the cards. Each kind of
 * answer has one reader, used for reads and writes alike, so a write hands back the new state and
 * needs no second read. The position writes share one helper that gives nothing for an answer of
 * the wrong shape, while the plain position read makes its own call because it throws there.
 * Positions and people arrive as two separate lists, and `sahibi` joins them by their raw ids and
 * phones.
 */
#include "veri/calisan_kadrosu.h"

#include <stdexcept>

#include "platform/json_haritalari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace calisan_kadrosu {

namespace {

QList<KatilimIstegi> istekler(const Json &cevap) {
  QList<KatilimIstegi> l;
  for (const Json &i : json::haritalar(cevap)) {
    KatilimIstegi k;
    k.id = json::uye(i, "id");
    k.ad = deger::doluYazi(json::uye(i, "ad"));
    // A person number that came as a number is kept too, as its text.
    if (const Json &no = json::uye(i, "no"); !no.is_null()) k.no = deger::metinHali(no);
    k.telefon = deger::doluYazi(json::uye(i, "telefon"));
    k.zaman = json::tamSayi(json::uye(i, "zaman"));
    l << k;
  }
  return l;
}

std::optional<KadroListesi> liste(const Json &c) {
  // Nothing is returned only for an answer that is no map; a map without "yerler" or "kisiler"
  // gives empty lists.
  if (!c.is_object()) return std::nullopt;
  KadroListesi l;
  for (const Json &y : json::haritalar(json::uye(c, "yerler"))) {
    KadroYeri r;
    r.id = json::tamSayi(json::uye(y, "id"));
    r.ad = deger::yazi(y, "ad");
    if (const Json &kim = json::uye(y, "kim"); !kim.is_null()) r.kim = deger::metinHali(kim);
    r.teklif = json::metin(json::uye(y, "durum")) == QLatin1String("teklif");
    r.sigortali = json::dogruMu(y, "sigortali");
    // Left unconverted because `sahibi` compares them with the person's raw values.
    r.calisan = json::uye(y, "calisan");
    r.kurye = json::uye(y, "kurye");
    l.yerler << r;
  }
  for (const Json &k : json::haritalar(json::uye(c, "kisiler"))) {
    KadroKisisi p;
    p.calisan = json::metin(json::uye(k, "tur")) == QLatin1String("calisan");
    p.ad = deger::yazi(k, "ad");
    p.adHali = deger::metinHali(json::uye(k, "ad"));
    if (const Json &yer = json::uye(k, "yer"); !yer.is_null()) p.yer = deger::metinHali(yer);
    // The id is taken twice: here as the whole number `kadroAta` accepts, below as received for
    // `sahibi`.
    p.calisanId = json::tamSayiMi(json::uye(k, "id"));
    p.tel = deger::metinHali(json::uye(k, "tel"));
    p.id = json::uye(k, "id");
    p.telHam = json::uye(k, "tel");
    l.kisiler << p;
  }
  return l;
}

QCoro::Task<std::optional<KadroListesi>> kadroCagrisi(QString yordam, Json arg) {
  const Json c = co_await Agac::rpc(yordam, arg);
  co_return liste(c);
}

}  // namespace

bool sahibi(const KadroYeri &yer, const KadroKisisi &kisi) {
  // The null tests matter because two null Json values compare equal: without them an empty
  // position would belong to anyone who lacks an id or phone. The types must match as well: 7
  // matches 7, but not the text "7".
  return kisi.calisan ? (!yer.calisan.is_null() && yer.calisan == kisi.id)
                      : (!yer.kurye.is_null() && yer.kurye == kisi.telHam);
}

QCoro::Task<QList<KatilimIstegi>> katilimIstekleri(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("calisan_katilim_talepleri"), arg);
  co_return istekler(c);
}

QCoro::Task<QList<KatilimIstegi>> katilimKarari(QString kod, Json id, bool kabul) {
  const Json arg = json::nesne("f", json::ss(kod), "id", std::move(id), "kabul", kabul);
  const Json c = co_await Agac::rpc(QStringLiteral("calisan_katilim_karar"), arg);
  co_return istekler(c);
}

QCoro::Task<std::optional<KadroListesi>> kadroListesi(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("kadro_listesi"), arg);
  // Read as nothing, the card would stay hidden without a word.
  if (!c.is_object()) throw std::runtime_error("Görev yerleri okunamadı.");
  // The check above means this holds a value, though the type is optional.
  co_return liste(c);
}

QCoro::Task<std::optional<KadroListesi>> kadroEkle(QString kod, QString ad) {
  // Not a coroutine itself: the arguments are built here and then owned by the frame of
  // `kadroCagrisi`, whose task is returned.
  return kadroCagrisi(QStringLiteral("kadro_ekle"), json::nesne("f", json::ss(kod), "ad", json::ss(ad)));
}

QCoro::Task<std::optional<KadroListesi>> kadroSil(QString kod, qint64 id) {
  return kadroCagrisi(QStringLiteral("kadro_sil"), json::nesne("f", json::ss(kod), "id", id));
}

QCoro::Task<std::optional<KadroListesi>> kadroAta(QString kod, qint64 id, std::optional<qint64> calisan,
                                                  std::optional<QString> kurye) {
  // Both keys are sent in each call, with null for the one not given: employee 7 goes out as
  // "calisan" 7 and "kurye" null.
  Json c = nullptr, k = nullptr;
  if (calisan) c = *calisan;
  if (kurye) k = json::ss(*kurye);
  return kadroCagrisi(QStringLiteral("kadro_ata"),
                      json::nesne("f", json::ss(kod), "id", id, "calisan", c, "kurye", k));
}

}  // namespace calisan_kadrosu

/*
 * Turns the answers about blocks, penalties and late shift starts into records, and sends the
 * business's decisions back. List answers pass through `liste` first, so the code that fills a
 * record sees maps only. Values that identify an entry stay raw Json beside their readable forms,
 * because lifting a block or deciding on an excuse returns them as they came. No state is kept and
 * no exception is caught here, so a failed call reaches the caller.
 */
#include "veri/calisan_engelleri.h"

#include "platform/json_haritalari.h"
#include "veri/engeller.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace calisan_engelleri {

QList<Json> liste(const Json &deger) { return json::haritalar(deger); }

// Only null is passed over: an empty `ad` still wins over a filled `tel`.
QString kim(const Json &kayit) {
  const Json &ad = json::uye(kayit, "ad");
  if (!ad.is_null()) return deger::metinHali(ad);
  const Json &tel = json::uye(kayit, "tel");
  if (!tel.is_null()) return deger::metinHali(tel);
  return {};
}

bool donduruldu(const Json &cevap) { return json::dogruMu(cevap, "donduruldu"); }

namespace {

Engel engel(const Json &k) {
  Engel e;
  e.id = json::uye(k, "id");
  e.kim = kim(k);
  e.ceza = json::metin(json::uye(k, "tur")) == u"ceza";
  e.bitis = json::msMi(json::uye(k, "bitis"));
  e.sebep = deger::metinHali(json::uye(k, "sebep"));
  return e;
}

}  // namespace

// The parameters are values because the coroutine goes on after its caller's expression has ended;
// a reference could dangle once it suspends.
QCoro::Task<QList<Engel>> kuryeEngelleri(QString sahip, std::optional<QString> tel) {
  const Json c = co_await engeller::kuryeEngelleri(sahip, tel);
  QList<Engel> l;
  for (const Json &k : liste(c)) {
    // The null test has to stand by itself, since a missing kind does not compare equal to "kurye"
    // and the entry would be dropped.
    const Json &h = json::uye(k, "hedefTur");
    if (h.is_null() || json::metin(h) == u"kurye") l << engel(k);
  }
  co_return l;
}

QCoro::Task<QList<Engel>> isletmeEngelleri(QString sahip) {
  const Json c = co_await engeller::engelledikleri(sahip);
  QList<Engel> l;
  for (const Json &k : liste(c))
    if (json::metin(json::uye(k, "hedefTur")) != u"kurye") l << engel(k);
  co_return l;
}

QCoro::Task<bool> kuryeEngelle(QString sahip, QString tel, QString sebep, std::optional<int> gun) {
  const Json c = co_await engeller::kuryeEngelle(sahip, tel, sebep, gun);
  co_return donduruldu(c);
}

QCoro::Task<std::optional<QString>> isletmeEngelle(QString sahip, QString hedef, QString sebep) {
  const Json c = co_await engeller::isletmeEngelle(sahip, hedef, sebep);
  const Json &ad = json::uye(c, "ad");
  // No name in the answer is told apart from an empty one; neither means that the block failed, as
  // a failure throws.
  if (ad.is_null()) co_return std::nullopt;
  co_return deger::metinHali(ad);
}

QCoro::Task<> kaldir(QString sahip, Json id) { co_await engeller::engelKaldir(sahip, std::move(id)); }

QCoro::Task<QString> engelMesaji(QString kod) {
  const Json c = co_await engeller::engelDurumum(kod);
  // The message counts only under an exact true `engelli`; a text that comes without it is
  // ignored.
  if (c.is_object() && json::dogruMu(c, "engelli")) co_return deger::metinHali(json::uye(c, "mesaj"));
  co_return QString();
}

QCoro::Task<QList<Gecikme>> gecikmeler(QString sahip, QString tel) {
  const Json a = json::nesne("sahip", json::ss(sahip), "t", json::ss(tel));
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_mesai_gecikmeleri"), a);
  QList<Gecikme> l;
  for (const Json &o : liste(c)) {
    Gecikme g;
    // Kept raw for `mazeret`; the text form below is a separate copy and is not what gets sent.
    g.olay = json::uye(o, "olay");
    g.olayMetni = deger::metinHali(g.olay);
    g.zaman = json::msMi(json::uye(o, "zaman"));
    g.gelmedi = json::metin(json::uye(o, "tur")) == u"mesaiGelmedi";
    g.dk = deger::metinHali(json::uye(o, "dk"));
    if (const Json &y = json::uye(o, "yerAdi"); !y.is_null()) g.yerAdi = deger::metinHali(y);
    g.durum = json::metin(json::uye(o, "durum"));
    g.yer = json::uye(o, "yer");
    l << g;
  }
  co_return l;
}

QCoro::Task<> mazeret(QString sahip, Gecikme olay, bool kabul) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  // `olay` and `yer` must come from the same record that `gecikmeler` read, as they are sent
  // unchanged and unchecked.
  a["olay"] = olay.olay;
  a["karar"] = kabul ? "kabul" : "ret";
  a["yer"] = olay.yer;
  co_await Agac::rpc(QStringLiteral("gecikme_mazereti"), a);
}

}  // namespace calisan_engelleri

/*
 * Works out where a courier can be sent for a second shift and passes the sending on. Each of the
 * two choice lists is built in two steps: a coroutine fetches the answer, then a plain function of
 * that answer picks the entries, so the picking also runs on a ready answer without a call.
 * Nothing is kept between calls. The first-firm and pool reads fall back to less data on failure,
 * while the linked-firm read and the sending let the exception reach the caller.
 */
#include "veri/calisan_ek_mesai.h"

#include <stdexcept>

#include "veri/kurye_gorev_okuma.h"
#include "veri/mesai_programi_islem.h"
#include "zemvar/deger.h"

namespace calisan_ek_mesai {

QCoro::Task<std::optional<IlkFirma>> ilkFirmaOku(QString kod, QString tel) {
  Json durum;
  try {
    durum = co_await kurye_gorev_okuma::mesaiDurumu(kod, tel);
  } catch (...) {
    // A status that cannot be read names no first firm.
    co_return std::nullopt;
  }
  if (!durum.is_object() || !json::dogruMu(durum, "kuryeFirmasi")) co_return std::nullopt;
  const Json &gorev = json::uye(durum, "gorev");
  if (!gorev.is_object() || json::metin(json::uye(gorev, "tur")) != u"firma") co_return std::nullopt;
  IlkFirma f;
  const Json &ad = json::uye(gorev, "ad");
  // Only a null name becomes "Firma"; an empty text is not null and does not get it.
  f.ad = ad.is_null() ? QStringLiteral("Firma") : deger::metinHali(ad);
  f.kod = deger::metinHali(json::uye(gorev, "kod"));
  try {
    const Json p = co_await mesai_programi_islem::firmaProgrami(kod, tel);
    if (p.is_object()) {
      // The program is kept whole, days off included; only `calisilanGunler` is filtered.
      f.program = p;
      for (auto it = p.begin(); it != p.end(); ++it) {
        const Json &b = json::uye(it.value(), "baslangic");
        const Json &e = json::uye(it.value(), "bitis");
        // {"baslangic": "09:00", "bitis": "17:00"} is kept, a start of "izin" or a missing end
        // skips the day. An end is not compared with "izin".
        if (!b.is_string() || !e.is_string() || json::metin(b) == u"izin") continue;
        f.calisilanGunler.insert(json::qs(it.key()), {json::metin(b), json::metin(e)});
      }
    }
  } catch (...) {
    // The firm is known without the courier's program there.
  }
  co_return f;
}

namespace {
Secenek secenek(const Json &m) {
  const Json &ad = json::uye(m, "ad");
  return {ad.is_null() ? QString() : deger::metinHali(ad), deger::metinHali(json::uye(m, "kod"))};
}
}  // namespace

QList<Secenek> firmalarOf(const Json &cevap, const QString &ilkFirmaKodu) {
  QList<Secenek> l;
  if (!cevap.is_array()) return l;
  for (const Json &m : cevap) {
    if (!m.is_object()) continue;
    if (json::metin(json::uye(m, "durum")) != u"bagli" || json::dogruMu(m, "profil")) continue;
    Secenek s = secenek(m);
    // Both codes have to be in the text form `metinHali` gives, as `IlkFirma::kod` is, or the
    // first firm would be offered again.
    if (s.kod == ilkFirmaKodu) continue;
    l << s;
  }
  return l;
}

QList<Secenek> havuzlarOf(const Json &cevap) {
  QList<Secenek> l;
  // The member is looked up before the shape is checked: `havuzlar` passes a null answer here
  // after a failed read.
  const Json &h = json::uye(cevap, "havuzlarim");
  if (cevap.is_object() && h.is_array())
    for (const Json &m : h)
      if (m.is_object()) l << secenek(m);
  // Added outside the loop, so the list has this choice even when there are no pools.
  l << Secenek{QStringLiteral("Paket ilanları"), QStringLiteral("ILAN")};
  return l;
}

QCoro::Task<QList<Secenek>> bagliFirmalar(QString kod, QString ilkFirmaKodu) {
  const Json c = co_await mesai_programi_islem::firmaListem(kod);
  // Another shape would read as "no linked firm", which it does not say.
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("Bağlı firmalar okunamadı.");
  co_return firmalarOf(c, ilkFirmaKodu);
}

QCoro::Task<QList<Secenek>> havuzlar(QString kod) {
  Json c;
  try {
    c = co_await kurye_gorev_okuma::firmaDurumu(kod);
  } catch (...) {
    // Only the package listings are offered when the pools cannot be read.
    c = Json();
  }
  co_return havuzlarOf(c);
}

QCoro::Task<> gonder(QString kod, QString hedef, QString tel, QString tur, Json veri) {
  co_await mesai_programi_islem::ikinciMesai(kod, hedef, tel, tur, std::move(veri));
}

}  // namespace calisan_ek_mesai

/*
 * Keeps the last "profil_ozetli" answer for each kind and code in the local preferences and uses
 * its digest to learn whether the summary changed. `oku` loads the stored record, sends its
 * digest, and either gives the stored summary again or replaces the record with the new answer;
 * `onbellek` gives the stored summary without a call. Both find the record through `_kayit`. The
 * sign-out clean-up and `oku` share a counter, which ties a pending answer to the session that
 * asked for it.
 */
#include "veri/ozetli.h"

#include <stdexcept>

#include "platform/tercihler.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

namespace {

const QString kOnEk = QStringLiteral("ozetli_");

bool &kancaKuruldu() {
  static bool kuruldu = false;
  return kuruldu;
}

// Incremented by every clean-up: an answer that was asked for before a
// sign-out belongs to the previous user and is not stored.
quint64 &temizlikSayaci() {
  static quint64 sayac = 0;
  return sayac;
}

void kancayiKur() {
  if (kancaKuruldu()) return;
  // `_t` comes through here on each use of the preferences, so without this flag the sign-out list
  // would gain another clean-up each time.
  kancaKuruldu() = true;
  Oturum::cikistaTemizle().append([]() -> QCoro::Task<> { return Ozetli::_temizle(); });
}

}  // namespace

void Ozetli::baslat() { kancayiKur(); }

Tercihler &Ozetli::_t() {
  kancayiKur();
  return Tercihler::ortak();
}

QString Ozetli::_anahtar(const QString &tur, const std::optional<QString> &kod) {
  return kOnEk + tur + QLatin1Char('_') + kod.value_or(QString());
}

std::optional<Json> Ozetli::_kayit(const QString &tur, const std::optional<QString> &kod) {
  Json ham = _t().deger(_anahtar(tur, kod));
  // `oku` stores the record as JSON text, so a string is parsed first; a value that is already a
  // map is used as it is.
  if (ham.is_string()) ham = json::ayristir(QByteArray::fromStdString(ham.get<std::string>()));
  if (!ham.is_object()) return std::nullopt;
  return ham;
}

QCoro::Task<std::optional<Json>> Ozetli::onbellek(QString tur, std::optional<QString> kod) {
  const auto kayit = _kayit(tur, kod);
  if (kayit) {
    auto it = kayit->find("veri");
    if (it != kayit->end() && it->is_object()) co_return *it;
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> Ozetli::oku(QString tur, std::optional<QString> kod) {
  const auto yerel = _kayit(tur, kod);
  Json ozet;
  if (yerel) {
    auto it = yerel->find("ozet");
    if (it != yerel->end() && it->is_string()) ozet = *it;
  }
  Json parametreler = Json::object();
  parametreler["tur"] = json::ss(tur);
  parametreler["kod"] = kod ? Json(json::ss(*kod)) : Json();
  // Stays null when there is no record or its digest is not a text, and the request then carries
  // no digest to compare.
  parametreler["ozet"] = ozet;
  // Must be taken before the await, because a clean-up can run while the answer is under way.
  const quint64 sayac = temizlikSayaci();
  const Json cevap = co_await Agac::rpc(QStringLiteral("profil_ozetli"), std::move(parametreler));

  if (cevap.is_null()) co_return std::nullopt;
  if (!cevap.is_object()) throw std::runtime_error("profil_ozetli beklenmeyen bir cevap verdi.");

  auto veriOf = [](const Json &j) -> std::optional<Json> {
    auto it = j.find("veri");
    if (it != j.end() && it->is_object()) return *it;
    return std::nullopt;
  };
  auto ayni = cevap.find("ayni");
  // "ayni" counts only with a local record; without one the answer is handled like a new summary.
  if (ayni != cevap.end() && json::dogruMu(*ayni) && yerel) co_return veriOf(*yerel);

  if (sayac == temizlikSayaci()) {
    Json kayit = Json::object();
    kayit["ozet"] = cevap.value("ozet", Json());
    kayit["veri"] = cevap.value("veri", Json());
    _t().yaz(_anahtar(tur, kod), json::yaz(kayit).toStdString());
  }
  co_return veriOf(cevap);
}

QCoro::Task<> Ozetli::_temizle() {
  // An `oku` that is still waiting holds the older number, say 0 against 1 now, and so does not
  // write its answer back after the copies are gone.
  ++temizlikSayaci();
  Tercihler &t = Tercihler::ortak();
  for (const QString &anahtar : t.anahtarlar()) {
    if (anahtar.startsWith(kOnEk)) t.sil(anahtar);
  }
  co_return;
}

#include "veri/osm_arama.h"

#include <QUrl>

#include "platform/ayarlar.h"
#include "platform/duz_istemci.h"

namespace {
osm_arama::Sinirlar &sinirlar() {
  static osm_arama::Sinirlar s;
  return s;
}

// The parsed answer of a search address asked for JSON (it may be discarded:
// not JSON); nothing when the request fails or the status is not 200.
QCoro::Task<std::optional<Json>> osmCevabi(QUrl adres) {
  duz_istemci::Basliklar basliklar;
  basliklar.append(qMakePair(QByteArray("accept"), QByteArray("application/json")));
  const osm_arama::Sinirlar s = sinirlar();
  try {
    const duz_istemci::Cevap c = co_await duz_istemci::getir(adres, std::move(basliklar), s.baglantiMs,
                                                             s.yanitMs, QStringLiteral("osm-ara"));
    if (c.durum != 200) co_return std::nullopt;
    (void)duz_istemci::utf8(c.govde, QStringLiteral("osm-ara"));
    co_return json::ayristir(c.govde);
  } catch (...) {
    // Every failure of the request is no answer; the callers say what it means.
    co_return std::nullopt;
  }
}
}  // namespace

namespace osm_arama {

void sinirlarAyarla(Sinirlar s) { sinirlar() = s; }

QCoro::Task<std::optional<Json>> ara(QString metin, double lat, double lng) {
  // The text goes fully encoded, so that "&", "#" or "+" in it stay its own.
  const QUrl adres(ayarlar::webAdresi() + QStringLiteral("/api/osm-ara?q=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(metin)) + QStringLiteral("&lat=") +
                       QString::number(lat, 'g', 17) + QStringLiteral("&lng=") +
                       QString::number(lng, 'g', 17),
                   QUrl::StrictMode);
  // The caller shows "OpenStreetMap'e şu an ulaşılamıyor." for every failure.
  const std::optional<Json> cevap = co_await osmCevabi(adres);
  if (!cevap || cevap->is_discarded()) co_return std::nullopt;
  Json l = Json::array();
  for (const Json &e : json::liste(*cevap))
    if (e.is_object()) l.push_back(e);
  co_return l;
}

QCoro::Task<std::optional<QStringList>> adresOnerileri(QString metin, std::optional<Konum> merkez) {
  QString yol = ayarlar::webAdresi() + QStringLiteral("/api/osm-ara?tur=adres&q=") +
                QString::fromLatin1(QUrl::toPercentEncoding(metin));
  if (merkez)
    yol += QStringLiteral("&lat=") + QString::number(merkez->lat, 'g', 17) + QStringLiteral("&lng=") +
           QString::number(merkez->lng, 'g', 17);
  const QUrl adres(yol, QUrl::StrictMode);
  // Every failure reads as "no suggestions could be had".
  const std::optional<Json> cevap = co_await osmCevabi(adres);
  if (!cevap || !cevap->is_array()) co_return std::nullopt;
  QStringList l;
  for (const Json &e : *cevap)
    if (e.is_object() && e.contains("adres") && e["adres"].is_string())
      l.append(QString::fromStdString(e["adres"].get<std::string>()));
  co_return l;
}

}  // namespace osm_arama

/*
 * Posts one purchase order and folds the outcome into a `Sonuc`. `gonder` first gets a fresh
 * token, then sends, then judges the status. Exceptions from either wait become `genelHata`, so
 * callers check `tamam` instead of catching.
 */
#include "veri/tedarik_eposta.h"

#include <QUrl>
#include <exception>

#include "platform/ayarlar.h"
#include "platform/duz_istemci.h"
#include "zemvar/oturum.h"

namespace tedarik_eposta {

namespace {
// One value in milliseconds for the whole process. `gonder` copies it before sending, so a later
// change does not affect a request under way.
int &zamanAsimi() {
  static int ms = 30000;
  return ms;
}
const QString genelHata = QStringLiteral("E-posta gönderilemedi.");
}  // namespace

void zamanAsimiAyarla(int ms) { zamanAsimi() = ms; }

QCoro::Task<Sonuc> gonder(QString firma, Json siparis) {
  QString erisim;
  try {
    const std::optional<JetonCifti> j = co_await Oturum::tazeJetonlar();
    if (j) erisim = j->erisim;
  } catch (const std::exception &) {
    co_return Sonuc{false, genelHata};
  }
  duz_istemci::Basliklar basliklar{
      {QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json; charset=utf-8")},
      {QByteArrayLiteral("authorization"), QByteArrayLiteral("Bearer ") + erisim.toUtf8()}};
  Json govde = json::nesne("firma", json::ss(firma), "siparis", std::move(siparis));
  const QUrl adres(ayarlar::webAdresi() + QStringLiteral("/api/tedarik-eposta"));
  QByteArray beden = json::yaz(govde);
  const QString ad = QStringLiteral("tedarik e-postası");
  const int ms = zamanAsimi();
  duz_istemci::Cevap c;
  QString metin;
  try {
    c = co_await duz_istemci::gonder(adres, std::move(basliklar), std::move(beden), ms, ms, ad);
    // Decoded before the status is looked at, so a body with invalid UTF-8 counts as a failure
    // even with status 200.
    metin = duz_istemci::utf8(c.govde, ad);
  } catch (const std::exception &) {
    co_return Sonuc{false, genelHata};
  }
  if (c.durum >= 200 && c.durum <= 299) co_return Sonuc{true, {}};
  const Json yanit = json::ayristir(metin.toUtf8());
  const Json &hata = json::uye(yanit, "hata");
  // A status 422 with {"hata":"Adres yok"} shows that text; {"hata":""} or {"hata":5} falls
  // through to the general one.
  if (yanit.is_object() && hata.is_string() && !json::metin(hata).isEmpty())
    co_return Sonuc{false, json::metin(hata)};
  co_return Sonuc{false, genelHata};
}

}  // namespace tedarik_eposta

// File storage and edge functions.
#include "platform/arka_uc_ham.h"
#include "platform/arka_uc_ic.h"

using namespace arka_uc_detail;

// ---- Storage

QCoro::Task<Json> ArkaUcIstemcisi::dosyaYukle(QString kova, QString yol, QByteArray veri, QString icerikTuru,
                                              QString onbellekSn, bool ustuneYaz) {
  const QString tam = depoYoluDenetle(kova, yol);
  if (icerikTuru.isEmpty()) icerikTuru = QStringLiteral("text/plain;charset=UTF-8");
  const Cevap c =
      co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(QStringLiteral("/storage/v1/object/") + tam),
                      depoYuklemeBasliklari(icerikTuru, onbellekSn, ustuneYaz), veri, Hizmet::Depo);
  // Integer division accepts 200 to 299: 204 / 100 is 2, while 304 / 100 is 3 and throws.
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  Json j = json::ayristir(c.govde);
  // The upload has already succeeded here, so an unreadable body gives null instead of an error.
  co_return j.is_discarded() ? Json() : j;
}

QString ArkaUcIstemcisi::genelAdres(const QString &kova, const QString &yol) const {
  // Only builds text: no request is made, so neither the file's existence nor its public access is
  // checked.
  return ayar_.adres + QStringLiteral("/storage/v1/object/public/") + depoYolu(kova, yol);
}

QCoro::Task<QString> ArkaUcIstemcisi::imzaliAdres(QString kova, QString yol, int sureSn) {
  const QString tam = depoYoluDenetle(kova, yol);
  // Copied before the wait because the client may be gone afterwards; hataFirlat() is static and
  // needs no client either.
  const QString taban = ayar_.adres;
  Json govde = Json::object();
  // Durations below one second are raised to 1, so 0 or -5 is sent as 1.
  govde["expiresIn"] = sureSn < 1 ? 1 : sureSn;
  const Cevap c = co_await gonder(QByteArrayLiteral("POST"),
                                  hizmetAdresi(QStringLiteral("/storage/v1/object/sign/") + tam),
                                  jsonBasliklari(), json::yaz(govde), Hizmet::Depo);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  const Json j = json::ayristir(c.govde);
  const QString imzali = metinYaDa(j, "signedURL");
  // Unlike an upload, a 2xx answer without the address has nothing useful to return, so it counts
  // as a failure.
  if (imzali.isEmpty()) {
    throw DepoHatasi(c.durum, QStringLiteral("gecersiz_cevap"),
                     QStringLiteral("Depodan okunamayan bir yanıt geldi."));
  }
  // The answer's address is relative to the storage root: "/object/sign/k/a.png?token=t" gets the
  // base address and "/storage/v1" in front.
  co_return taban + QStringLiteral("/storage/v1") + imzali;
}

QCoro::Task<QByteArray> ArkaUcIstemcisi::dosyaIndir(QString kova, QString yol) {
  const QString tam = depoYoluDenetle(kova, yol);
  const Cevap c = co_await gonder(QByteArrayLiteral("GET"),
                                  hizmetAdresi(QStringLiteral("/storage/v1/object/authenticated/") + tam), {},
                                  {}, Hizmet::Depo);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  // The bytes are returned as received, without parsing, so an empty file gives an empty array.
  co_return c.govde;
}

QCoro::Task<Json> ArkaUcIstemcisi::dosyalariSil(QString kova, QStringList yollar) {
  // Only the bucket goes into the address, where a slash would add a path segment; the file paths
  // travel in the body. The 400 is raised here, before any request.
  if (kova.isEmpty() || kova.contains(QLatin1Char('/'))) {
    throw DepoHatasi(400, QStringLiteral("InvalidKey"), QStringLiteral("Geçersiz dosya yolu."));
  }
  Json liste = Json::array();
  for (const QString &y : yollar) liste.push_back(json::ss(y));
  const Cevap c =
      co_await gonder(QByteArrayLiteral("DELETE"),
                      hizmetAdresi(QStringLiteral("/storage/v1/object/") + QString::fromLatin1(kodla(kova))),
                      jsonBasliklari(), json::yaz(silmeGovdesi(liste)), Hizmet::Depo);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  Json j = json::ayristir(c.govde);
  co_return j.is_discarded() ? Json() : j;
}

// ---- Edge functions

QCoro::Task<Json> ArkaUcIstemcisi::fonksiyon(QString ad, Json govde, QList<QPair<QString, QString>> sorgu) {
  // A null body becomes {}, so the function receives an object and not the text "null".
  if (govde.is_null()) govde = Json::object();
  co_return co_await arka_uc_ham::fonksiyon(this, std::move(ad), json::yaz(govde), std::move(sorgu));
}

QCoro::Task<Json> arka_uc_ham::fonksiyon(ArkaUcIstemcisi *istemci, QString ad, QByteArray govde,
                                         QList<QPair<QString, QString>> sorgu) {
  QString yol = QStringLiteral("/functions/v1/") + QString::fromLatin1(kodla(ad));
  if (!sorgu.isEmpty()) {
    QStringList parcalar;
    // Names and values are encoded before "=" and "&" join them, to keep those characters inside a
    // value from acting as separators. The pairs (a, 1) and (b, 2) give "?a=1&b=2".
    for (const auto &[a, d] : sorgu) parcalar << QString::fromLatin1(kodla(a) + '=' + kodla(d));
    yol += QLatin1Char('?') + parcalar.join(QLatin1Char('&'));
  }
  using Hizmet = ArkaUcIstemcisi::Hizmet;
  const ArkaUcIstemcisi::Cevap c =
      co_await istemci->gonder(QByteArrayLiteral("POST"), istemci->hizmetAdresi(yol), jsonBasliklari(),
                               std::move(govde), Hizmet::Fonksiyon);
  // The relay flag is tested beside the status, so a flagged answer throws even when its status is
  // 2xx.
  if (c.basliklar.value("x-relay-error").trimmed().toLower() == "true" || c.durum / 100 != 2) {
    ArkaUcIstemcisi::hataFirlat(Hizmet::Fonksiyon, c);
  }
  if (c.govde.isEmpty()) co_return Json();
  const QByteArray tur = c.icerikTuru.toLower();
  // Also matches types such as "application/problem+json". If parsing fails, control falls through
  // and the body is returned as a JSON string, like any other text.
  if (tur.contains("json")) {
    Json j = co_await arka_uc_ham::ayristirArkada(c.govde);
    if (!j.is_discarded()) co_return j;
  }
  co_return Json(json::ss(QString::fromUtf8(c.govde)));
}

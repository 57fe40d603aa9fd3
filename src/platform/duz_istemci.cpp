/*
 * Makes single HTTP calls, each with a network manager of its own, so no connection or cookie
 * passes from one call to the next. getir and gonder differ only in whether they hand istekYap a
 * body; it sends the request, guards it with two timers and returns status and bytes. Failures are
 * thrown as runtime_error with the caller's label in front. utf8 is the separate step that turns
 * such a body into text.
 */
#include "platform/duz_istemci.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace duz_istemci {

namespace {

QCoro::Task<Cevap> istekYap(QUrl adres, Basliklar basliklar, std::optional<QByteArray> govde, int baglantiMs,
                            int yanitMs, QString ad) {
  // Declared before the reply and the timers, so it is destroyed after them; the reply must not
  // outlive its manager.
  QNetworkAccessManager ag;  // a fresh client, gone with this call
  QNetworkRequest istek{adres};
  for (const auto &[anahtar, deger] : std::as_const(basliklar)) istek.setRawHeader(anahtar, deger);
  // Only a body that stops coming: the two limits below end a call first.
  istek.setTransferTimeout(baglantiMs + yanitMs);
  std::unique_ptr<QNetworkReply> cevap(govde ? ag.post(istek, *govde) : ag.get(istek));
  // Two timers of the call's own: the request must be sent (the connection
  // made) within the connection limit, and the headers must begin within the
  // answer limit of sending.
  QTimer baglanti;
  QTimer basla;
  baglanti.setSingleShot(true);
  basla.setSingleShot(true);
  QNetworkReply *c = cevap.get();
  QString neden;
  // The reason is noted before abort, because abort finishes the reply and wakes the wait below.
  QObject::connect(&baglanti, &QTimer::timeout, c, [c, &neden] {
    neden = QStringLiteral("bağlantı zamanında kurulamadı");
    c->abort();
  });
  QObject::connect(&basla, &QTimer::timeout, c, [c, &neden] {
    neden = QStringLiteral("cevap zamanında gelmedi");
    c->abort();
  });
  QObject::connect(c, &QNetworkReply::requestSent, &baglanti, [&baglanti, &basla, yanitMs] {
    // Acts only while the connection timer still runs, so a late or repeated signal does not start
    // the answer timer again.
    if (!baglanti.isActive()) return;
    baglanti.stop();
    basla.start(yanitMs);
  });
  QObject::connect(c, &QNetworkReply::metaDataChanged, &basla, [&baglanti, &basla] {
    baglanti.stop();
    basla.stop();
  });
  baglanti.start(baglantiMs);
  // -1 sets no limit on the wait itself; the timers and the transfer timeout end the call.
  co_await qCoro(c).waitForFinished(std::chrono::milliseconds(-1));
  baglanti.stop();
  basla.stop();
  if (!neden.isEmpty()) throw std::runtime_error(ad.toStdString() + ": " + neden.toStdString());
  const int durum = c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Qt reports a 404 as an error too, but with a status, so it is returned for the caller to
  // judge. Only a call without any status, such as a failed name lookup, throws here.
  if (c->error() != QNetworkReply::NoError && durum == 0)
    throw std::runtime_error(ad.toStdString() + ": " + c->errorString().toStdString());
  co_return Cevap{durum, c->readAll()};
}

}  // namespace

QCoro::Task<Cevap> getir(QUrl adres, Basliklar basliklar, int baglantiMs, int yanitMs, QString ad) {
  std::optional<QByteArray> govde;  // a GET sends no body
  co_return co_await istekYap(std::move(adres), std::move(basliklar), std::move(govde), baglantiMs, yanitMs,
                              std::move(ad));
}

QCoro::Task<Cevap> gonder(QUrl adres, Basliklar basliklar, QByteArray govde, int baglantiMs, int yanitMs,
                          QString ad) {
  // Even an empty body makes the optional hold a value, so this is sent as a POST and not as a
  // GET.
  std::optional<QByteArray> g = std::move(govde);
  co_return co_await istekYap(std::move(adres), std::move(basliklar), std::move(g), baglantiMs, yanitMs,
                              std::move(ad));
}

QString utf8(const QByteArray &govde, const QString &ad) {
  // Stateless makes a character cut off at the end an error instead of keeping it for a next
  // piece. The decoding happens on conversion to QString, so hasError is asked after it.
  QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString metin = cozucu(govde);
  if (cozucu.hasError()) throw std::runtime_error(ad.toStdString() + ": bozuk UTF-8");
  return metin;
}

}  // namespace duz_istemci

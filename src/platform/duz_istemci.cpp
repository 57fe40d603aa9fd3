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
  QNetworkAccessManager ag;  // a fresh client, gone with this call
  QNetworkRequest istek{adres};
  for (const auto &[anahtar, deger] : std::as_const(basliklar)) istek.setRawHeader(anahtar, deger);
  istek.setTransferTimeout(std::max(baglantiMs, yanitMs));
  std::unique_ptr<QNetworkReply> cevap(govde ? ag.post(istek, *govde) : ag.get(istek));
  // The headers must begin within the answer limit (the connection's own
  // limit is shorter, so it lies within it).
  QTimer basla;
  basla.setSingleShot(true);
  QNetworkReply *c = cevap.get();
  QObject::connect(c, &QNetworkReply::metaDataChanged, &basla, &QTimer::stop);
  QObject::connect(&basla, &QTimer::timeout, c, &QNetworkReply::abort);
  basla.start(yanitMs);
  co_await qCoro(c).waitForFinished(std::chrono::milliseconds(-1));
  basla.stop();
  const int durum = c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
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
  std::optional<QByteArray> g = std::move(govde);
  co_return co_await istekYap(std::move(adres), std::move(basliklar), std::move(g), baglantiMs, yanitMs,
                              std::move(ad));
}

QString utf8(const QByteArray &govde, const QString &ad) {
  QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString metin = cozucu(govde);
  if (cozucu.hasError()) throw std::runtime_error(ad.toStdString() + ": bozuk UTF-8");
  return metin;
}

}  // namespace duz_istemci

// The plain web client of the outside services (routing, address search,
// boundary look-up) and of the platform's web site: one GET or POST on a
// fresh connection, a time limit for the
// connection and one for the answer's headers, the body read whole.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace duz_istemci {

struct Cevap {
  int durum = 0;  // the HTTP status
  QByteArray govde;
};

using Basliklar = QList<QPair<QByteArray, QByteArray>>;

// Throws std::runtime_error (with `ad` in front of the reason) on a network
// failure, a connection that takes longer than `baglantiMs` or headers that
// do not arrive within `yanitMs` of sending; any status is answered.
QCoro::Task<Cevap> getir(QUrl adres, Basliklar basliklar, int baglantiMs, int yanitMs,
                         QString ad = QStringLiteral("istek"));

// The same for one POST of `govde` (the caller gives its content type).
QCoro::Task<Cevap> gonder(QUrl adres, Basliklar basliklar, QByteArray govde, int baglantiMs, int yanitMs,
                          QString ad = QStringLiteral("istek"));

// The body as strict UTF-8; throws std::runtime_error on a bad sequence.
QString utf8(const QByteArray &govde, const QString &ad = QStringLiteral("istek"));

}  // namespace duz_istemci

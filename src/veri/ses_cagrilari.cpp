/*
 * Builds the request bodies for two backend functions and returns their raw answers. Joining a
 * call goes to "baglanti", which also serves other requests, so the query key "katil" must go
 * along to name this one; reading an order needs no query.
 */
#include "veri/ses_cagrilari.h"

#include <QList>
#include <QPair>

#include "zemvar/agac.h"

namespace ses_cagrilari {

QCoro::Task<Json> gorusmeyeKatil(QString firma, qint64 arama) {
  Json govde = Json::object();
  govde["firma"] = firma.toStdString();
  govde["arama"] = arama;
  QList<QPair<QString, QString>> sorgu;
  sorgu.append({QString::fromLatin1("katil"), QString::fromLatin1("1")});
  co_return co_await Agac::fonksiyon(QString::fromLatin1("baglanti"), std::move(govde), std::move(sorgu));
}

QCoro::Task<Json> siparisMetniniCoz(QString firma, QString metin) {
  Json govde = Json::object();
  govde["firma"] = firma.toStdString();
  govde["siparisMetni"] = metin.toStdString();
  co_return co_await Agac::fonksiyon(QString::fromUtf8("yz-asistan"), std::move(govde));
}

}  // namespace ses_cagrilari

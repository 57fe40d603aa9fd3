// The backend calls of the products page and the product editor, in one
// place: the product and its photo, contents, station and preparation time,
// the costs, the measured preparation times and the sample import.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace urunler_sayfasi::islem {

// "firma_urunu_kaydet": `urun` null for a new product.
QCoro::Task<> urunKaydet(QString kod, Json urun, QString kategori, QString ad, Json fiyat, QString aciklama,
                         bool aktif);
QCoro::Task<> urunSil(QString kod, Json urun);
QCoro::Task<Json> maliyetler(QString kod);
QCoro::Task<> gorselKaydet(QString kod, qint64 urun, Json yol);
QCoro::Task<> iceAktar(QString kod, Json satirlar, QString dosya);
QCoro::Task<> hazirlikYaz(QString kod, qint64 urun, Json dk);
QCoro::Task<> istasyonAyarla(QString kod, qint64 urun, Json ist);
QCoro::Task<> icerikKaydet(QString kod, qint64 urun, Json icerikler, Json ekstralar);
QCoro::Task<Json> hazirlikOrtalamasi(QString kod, qint64 urun, int gun);

}  // namespace urunler_sayfasi::islem

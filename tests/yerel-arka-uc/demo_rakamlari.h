// The shared set-up of the demo figures' tests: the stand-in over the demo
// scenario, laid anew before each test function, and the reads that more
// than one business page makes.
#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include "yerel_arka_uc.h"

// The stand-in with the demo, and the reads of the pages the figures agree
// across. A test class derives from it, starts it in initTestCase and lays
// the demo again in init.
class DemoRakamlari {
 protected:
  static QString gunMetni(int fark = 0) {
    return QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().addDays(fark).toString(Qt::ISODate);
  }

  // The start of a day key in Turkey time, epoch ms.
  static qint64 gunBasi(const QString &gun) {
    return QDateTime(QDate::fromString(gun, Qt::ISODate), QTime(0, 0), QTimeZone(3 * 3600))
        .toMSecsSinceEpoch();
  }

  static double sayi(const Json &v) { return v.is_number() ? v.get<double>() : 0; }
  // A number field of a map; 0 for a missing map or field.
  static double sayi(const Json &m, const char *alan) {
    return m.is_object() ? sayi(m.value(alan, Json())) : 0;
  }

  // A kept moment, epoch ms or an ISO text, as epoch ms.
  static qint64 ms(const Json &v) {
    if (v.is_number()) return qint64(v.get<double>());
    return QDateTime::fromString(json::metin(v), Qt::ISODateWithMs).toMSecsSinceEpoch();
  }

  // The entry named `ad` of a list of {"ad", …}, or null.
  static Json adli(const Json &liste, const QString &ad) {
    if (liste.is_array())
      for (const Json &e : liste)
        if (json::metin(e.value("ad", Json())) == ad) return e;
    return nullptr;
  }

  std::unique_ptr<YerelArkaUc> sunucu;
  Json demo;
  // The demo's text, sent as it is at every lay: the stand-in reads a text
  // it read last time no more, and lays it no more when nothing was written
  // since and the clock asked for is the one it was laid at (a case that only
  // read leaves the demo as it was).
  QByteArray demoMetni;
  QNetworkAccessManager ag;

  // Starts the stand-in with the demo scenario.
  void baslat() {
    demo = YerelArkaUc::demoSenaryosu();
    demoMetni = json::yaz(demo);
    sunucu = std::make_unique<YerelArkaUc>(demo);
  }
  // Lays the demo again, as it was before any write.
  // The demo at two in the afternoon of today, Turkish time: its seeds lay
  // today's orders and shifts at hours of the day, so just after midnight
  // most of today had not happened yet and the figures could not agree.
  void yenidenYukle() { saatteYukle(14 * 60); }
  // How far the stand-in's clock is set from the wall clock, in seconds.
  qint64 saatFarkiS = 0;
  // The stand-in's now, epoch ms: what "has happened" is measured by it, not
  // by the wall clock, which lies before it in the morning.
  qint64 arkaUcSimdi() const { return QDateTime::currentMSecsSinceEpoch() + saatFarkiS * 1000; }

  // Lays the demo again with the stand-in's clock at `dakika` minutes of the
  // day in Turkey; its now, epoch ms.
  qint64 saatteYukle(int dakika) {
    const QTime yerel = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).time();
    saatFarkiS = dakika * 60 - yerel.msecsSinceStartOfDay() / 1000;
    QNetworkRequest istek(
        QUrl(sunucu->adres() + QStringLiteral("/_denetim/senaryo?saat_farki_s=%1").arg(saatFarkiS)));
    istek.setRawHeader("x-denetim", sunucu->denetimAnahtari().toUtf8());
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // A lay of the whole demo takes many seconds on a loaded machine.
    istek.setTransferTimeout(120000);
    QNetworkReply *cevap = ag.post(istek, demoMetni);
    QEventLoop dongu;
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    if (!cevap->isFinished()) dongu.exec();
    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (durum != 200) qWarning("demo laid with HTTP %d: %s", durum, cevap->readAll().constData());
    cevap->deleteLater();
    return (QDateTime::currentSecsSinceEpoch() + saatFarkiS) * 1000;
  }

  HttpYaniti cagir(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde); }
  Json rpc(const QString &ad, const Json &govde) { return sunucu->rpcYaniti(ad, govde); }
  Json cokSatanlar(const QString &firma, bool butun = false, int gun = 1) {
    return rpc(QStringLiteral("cok_satanlar"), Json{{"f", firma.toStdString()},
                                                    {"ilk", gunMetni(1 - gun).toStdString()},
                                                    {"son", gunMetni().toStdString()},
                                                    {"butun", butun}});
  }
  // This month's VAT summary.
  Json vergiOzeti(const QString &firma) {
    const QDate bugun = QDate::fromString(gunMetni(), Qt::ISODate);
    const QDate ilk(bugun.year(), bugun.month(), 1);
    return rpc(QStringLiteral("vergi_ozeti"),
               Json{{"f", firma.toStdString()},
                    {"ilk", ilk.toString(Qt::ISODate).toStdString()},
                    {"son", ilk.addMonths(1).addDays(-1).toString(Qt::ISODate).toStdString()}});
  }
  // This month's accounting summary, today included.
  Json muhasebeOzeti(const QString &firma) {
    const QDate bugun = QDate::fromString(gunMetni(), Qt::ISODate);
    return rpc(QStringLiteral("muhasebe_ozeti"),
               Json{{"f", firma.toStdString()},
                    {"ilk", QDate(bugun.year(), bugun.month(), 1).toString(Qt::ISODate).toStdString()},
                    {"son", gunMetni().toStdString()}});
  }
  Json gunSonu(const QString &firma, const QString &gun, bool butun = false) {
    return rpc(QStringLiteral("gun_sonu_raporu"),
               Json{{"f", firma.toStdString()}, {"gun", gun.toStdString()}, {"butun", butun}});
  }
  // The heat map's money and sales over all its cells.
  std::pair<double, double> isiToplami(const QString &firma, bool butun = false) {
    const Json h =
        rpc(QStringLiteral("satis_isi_haritasi"), Json{{"f", firma.toStdString()}, {"butun", butun}});
    double tutar = 0, adet = 0;
    for (const Json &c : h.value("hucreler", Json::array())) {
      tutar += sayi(c, "tutar");
      adet += sayi(c, "adet");
    }
    return {std::round(tutar * 100) / 100, adet};
  }
  Json gosterge(const QString &firma) {
    return rpc(QStringLiteral("isletme_gostergesi"), Json{{"f", firma.toStdString()}});
  }
};

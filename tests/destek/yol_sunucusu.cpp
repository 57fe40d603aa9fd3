/*
 * Serves scripted HTTP answers on a free loopback port. Bytes are gathered per socket until the
 * headers and the body announced by Content-Length are complete; the request is then recorded,
 * matched to the handler with the longest fitting path prefix, and answered. The connection is
 * closed after the answer, so a client opens a new one for its next request. Everything runs from
 * socket signals, so the test's event loop has to turn for an answer to go out.
 */
#include "yol_sunucusu.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

YolSunucusu::YolSunucusu() : sunucu_(new QTcpServer(this)) {
  sunucu_->listen(QHostAddress::LocalHost, 0);
  connect(sunucu_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *s = sunucu_->nextPendingConnection()) {
      s->setParent(this);
      connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
      connect(s, &QTcpSocket::disconnected, this, [this, s] {
        tampon_.remove(s);
        s->deleteLater();
      });
    }
  });
}

YolSunucusu::~YolSunucusu() = default;

QString YolSunucusu::adres() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(sunucu_->serverPort());
}

void YolSunucusu::yanitla(const QString &onek, Isleyici isleyici) {
  isleyiciler_.insert(onek, std::move(isleyici));
}

void YolSunucusu::yanitla(const QString &onek, YolYaniti yanit) {
  yanitla(onek, [yanit](const YolIstegi &) { return yanit; });
}

quint16 YolSunucusu::port() const { return sunucu_->serverPort(); }

QList<YolIstegi> YolSunucusu::istekler(const QString &onek) const {
  QList<YolIstegi> l;
  for (const auto &i : istekler_)
    if (i.yol.startsWith(onek)) l << i;
  return l;
}

// Drops the handlers with the records, so paths answer 404 until yanitla() is called again.
void YolSunucusu::temizle() {
  istekler_.clear();
  isleyiciler_.clear();
}

void YolSunucusu::oku(QTcpSocket *s) {
  QByteArray &t = tampon_[s];
  t += s->readAll();
  const int son = t.indexOf("\r\n\r\n");
  if (son < 0) return;
  const QList<QByteArray> satirlar = t.left(son).split('\n');
  YolIstegi istek;
  const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
  istek.yontem = ilk.value(0);
  istek.yol = QString::fromUtf8(ilk.value(1));
  for (int i = 1; i < satirlar.size(); ++i) {
    const QByteArray sat = satirlar[i].trimmed();
    const int iki = sat.indexOf(':');
    if (iki < 0) continue;
    const QByteArray ad = sat.left(iki).trimmed().toLower();
    istek.basliklar.insert(ad, sat.mid(iki + 1).trimmed());
    if (ad == "user-agent") istek.kullanici = sat.mid(iki + 1).trimmed();
    if (ad == "accept") istek.kabul = sat.mid(iki + 1).trimmed();
  }
  const int uzunluk = istek.basliklar.value("content-length", "0").toInt();
  if (t.size() < son + 4 + uzunluk) return;  // the rest of the body is still to come
  istek.govde = t.mid(son + 4, uzunluk);
  // Emptied before the handler runs; bytes beyond the announced body are dropped with it.
  t.clear();
  istekler_ << istek;
  QString enUzun;
  bool bulundu = false;
  // QHash has no useful order, so the lengths are compared: with "/" and "/api/" set, "/api/x"
  // goes to "/api/". `bulundu` lets an empty prefix match too.
  for (auto it = isleyiciler_.cbegin(); it != isleyiciler_.cend(); ++it)
    if (istek.yol.startsWith(it.key()) && (!bulundu || it.key().size() > enUzun.size())) {
      enUzun = it.key();
      bulundu = true;
    }
  YolYaniti y{404, QByteArrayLiteral("{}"), false};
  if (bulundu) y = isleyiciler_.value(enUzun)(istek);
  // The socket stays open without an answer; as a child of this object it goes at the latest with
  // the server.
  if (y.beklet) return;
  QByteArray cevap = "HTTP/1.1 " + QByteArray::number(y.durum) + " X\r\nContent-Type: " + y.tur +
                     (y.konum.isEmpty() ? QByteArray() : "\r\nLocation: " + y.konum) +
                     "\r\nContent-Length: " + QByteArray::number(y.govde.size()) +
                     "\r\nConnection: close\r\n\r\n" + y.govde;
  s->write(cevap);
  s->disconnectFromHost();
}

SayfaSunucusu::SayfaSunucusu() {
  // Paths start with "/", so this one handler takes the requests for which no longer prefix is
  // set.
  yanitla(QStringLiteral("/"), [this](const YolIstegi &i) {
    const QString yol = i.yol.section(QLatin1Char('?'), 0, 0);
    istenen << yol;
    if (yol == QLatin1String("/rapor")) raporlar << i.yol.section(QLatin1Char('?'), 1);
    YolYaniti y;
    y.govde = sayfalar.value(yol, QByteArrayLiteral("<html><body>yok</body></html>"));
    y.tur = QByteArrayLiteral("text/html; charset=utf-8");
    return y;
  });
}

/*
 * Answers HTTP requests on loopback for tests that need map tiles and routes, drawing each tile on
 * the spot instead of keeping image files. Bytes from a connection are gathered until a request's
 * header is complete; the request is then recorded, answered and announced with a signal. Tile
 * paths get a PNG or a forced failure, route paths get the status and body the test has set, and
 * other paths get 404. It works through Qt's event loop, so its thread must keep that loop running
 * for answers to go out.
 */
#include "karo_sunucusu.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

KaroSunucusu::KaroSunucusu(QObject *ust) : QObject(ust), dinleyici_(new QTcpServer(this)) {
  connect(dinleyici_, &QTcpServer::pendingConnectionAvailable, this, [this] {
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (auto *s = dinleyici_->nextPendingConnection()) {
      s->setParent(this);
      connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
  });
  // Port 0 lets the system pick a free one, so test programs can run side by side; adres() reads
  // back the port chosen.
  dinleyici_->listen(QHostAddress::LocalHost, 0);
}

KaroSunucusu::~KaroSunucusu() = default;

QString KaroSunucusu::adres() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(dinleyici_->serverPort());
}

// Depends on the numbers alone, so a test can work out the colour a tile must show. For z=1, x=0,
// y=0: red (40+0+11)%200+30 = 81, green (60+0+7)%200+30 = 97, blue 90 as x+y is even.
QColor KaroSunucusu::karoRengi(int z, int x, int y) {
  // neighbouring tiles differ in every channel
  return QColor::fromRgb((40 + x * 53 + z * 11) % 200 + 30, (60 + y * 71 + z * 7) % 200 + 30,
                         ((x + y) % 2) ? 200 : 90);
}

QByteArray KaroSunucusu::karoPng(int z, int x, int y) {
  QImage resim(256, 256, QImage::Format_RGB32);
  resim.fill(karoRengi(z, x, y));
  {
    // The inner block ends the painter before the image is saved, so that all drawing is finished
    // by then.
    QPainter p(&resim);
    QFont f;
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 100, 176, 56), Qt::AlignCenter, QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y));
  }
  QByteArray bayt;
  QBuffer b(&bayt);
  b.open(QIODevice::WriteOnly);
  resim.save(&b, "PNG");
  return bayt;
}

void KaroSunucusu::oku(QTcpSocket *s) {
  // A request may arrive in pieces; the unfinished part waits in a property of its own socket, so
  // connections do not mix.
  QByteArray tampon = s->property("tampon").toByteArray() + s->readAll();
  // Several requests may have arrived together on one connection, and each is answered in turn. A
  // request ends at its blank line; a body is not expected.
  for (;;) {
    const qsizetype son = tampon.indexOf("\r\n\r\n");
    if (son < 0) break;
    const QByteArray bas = tampon.left(son);
    tampon.remove(0, son + 4);
    const QList<QByteArray> satirlar = bas.split('\n');
    Istek istek;
    // "GET /3/4/2.png HTTP/1.1" gives "/3/4/2.png". A malformed line gives an empty path through
    // value(), which ends in the 404 below.
    const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
    istek.yol = ilk.value(1);
    for (const QByteArray &satir : satirlar.mid(1)) {
      const qsizetype iki = satir.indexOf(':');
      if (iki > 0 && satir.left(iki).trimmed().toLower() == "user-agent")
        istek.kullaniciAjani = satir.mid(iki + 1).trimmed();
    }
    static const QRegularExpression karoYolu(QStringLiteral("^/(\\d+)/(\\d+)/(\\d+)\\.png$"));
    const auto e = karoYolu.match(QString::fromLatin1(istek.yol));
    QByteArray cevap;
    if (e.hasMatch()) {
      istek.z = e.captured(1).toInt();
      istek.x = e.captured(2).toInt();
      istek.y = e.captured(3).toInt();
    }
    istekler.append(istek);
    // Only tile requests use up the forced failures: with 2 set, the next two tiles get 503 and
    // the third its picture.
    if (istek.z >= 0 && hataliYanitSayisi > 0) {
      --hataliYanitSayisi;
      cevap = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n";
    } else if (istek.z >= 0) {
      const QByteArray png = karoPng(istek.z, istek.x, istek.y);
      cevap =
          "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(png.size()) +
          "\r\n\r\n" + png;
    } else if (istek.yol.startsWith("/route/v1/driving/")) {
      cevap = "HTTP/1.1 " + QByteArray::number(rotaDurumu) +
              " X\r\nContent-Type: application/json\r\nContent-Length: " +
              QByteArray::number(rotaGovdesi.size()) + "\r\n\r\n" + rotaGovdesi;
    } else {
      cevap = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    }
    s->write(cevap);
    // Sent after the request is recorded and its answer written, so a receiver already finds it in
    // istekler.
    Q_EMIT istekGeldi();
  }
  s->setProperty("tampon", tampon);
}

// Counts route requests whatever status they were answered with.
int KaroSunucusu::rotaIstekSayisi() const {
  int n = 0;
  for (const auto &i : istekler)
    if (i.yol.startsWith("/route/v1/driving/")) ++n;
  return n;
}

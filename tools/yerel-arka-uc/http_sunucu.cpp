/*
 * Listens on the loopback address, cuts HTTP requests out of a per-connection byte buffer, passes
 * each to a handler callback and writes the answer it returns. Bytes go from oku into tampon, then
 * ilerle resumes header or body parsing where the last read stopped, and isle and yaz finish the
 * exchange. While mesgul is set, oku takes nothing from the socket, so answers keep the order of
 * the requests. A parsing step that fails has already answered through hataYaz and returns false;
 * its caller must then just return. One timer per connection serves as both the idle and the
 * request limit.
 */
#include "http_sunucu.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

#include <algorithm>

namespace {

const QByteArray kGercekZamanliIstegi = QByteArrayLiteral("GET /realtime/v1/websocket");

QByteArray durumMetni(int durum) {
  switch (durum) {
    case 100:
      return "Continue";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 413:
      return "Payload Too Large";
    case 416:
      return "Range Not Satisfiable";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "Status";
  }
}

}  // namespace

// Splits at '&' and '=' before decoding, so an encoded %26 or %3D stays inside its value. A part
// without '=' is a name with an empty value.
QList<QPair<QString, QString>> HttpIstek::parametreler() const {
  QList<QPair<QString, QString>> sonuc;
  for (const QByteArray &parca : sorgu.split('&')) {
    if (parca.isEmpty()) continue;
    const int esit = parca.indexOf('=');
    QByteArray ad = esit < 0 ? parca : parca.left(esit);
    QByteArray deger = esit < 0 ? QByteArray() : parca.mid(esit + 1);
    // Plus signs become blanks before percent-decoding, otherwise a real plus sent as %2B would be
    // lost: "1%2B2+3" gives "1+2 3".
    ad.replace('+', ' ');
    deger.replace('+', ' ');
    sonuc.append({QUrl::fromPercentEncoding(ad), QUrl::fromPercentEncoding(deger)});
  }
  return sonuc;
}

// The first of repeated names wins, and a missing name looks the same as an empty value. Each call
// parses the query again.
QString HttpIstek::parametre(const QString &ad) const {
  for (const auto &p : parametreler())
    if (p.first == ad) return p.second;
  return {};
}

// Replaces the value in place when the name is already there in any letter case, so setting a
// header twice does not send it twice.
void HttpCevap::baslikKoy(const QByteArray &ad, const QByteArray &deger) {
  for (auto &b : basliklar) {
    if (b.first.compare(ad, Qt::CaseInsensitive) == 0) {
      b.second = deger;
      return;
    }
  }
  basliklar.append({ad, deger});
}

// One client connection. A plain QObject child of its socket, so that it goes
// with the socket; it is only a context for the socket's signals.
struct HttpSunucu::Baglanti : QObject {
  QTcpSocket *soket = nullptr;
  QByteArray tampon;  // bytes received and not yet consumed
  QTimer zamanlayici;
  bool mesgul = false;  // a request is being answered
  bool bitti = false;   // closing: read nothing more

  // The request being read.
  enum class Govde { Yok, Uzunluk, Parcali };
  // A chunked body cycles Boy, Veri, VeriSonu and back to Boy; a size of 0 leads to Ekler instead,
  // which ends the body at an empty line.
  enum class Parca { Boy, Veri, VeriSonu, Ekler };
  bool basliklarHazir = false;
  int aranan = 0;  // the header end is searched from here on
  HttpIstek istek;
  bool kapatilacak = false;
  Govde govde = Govde::Yok;
  qint64 uzunluk = 0;  // Content-Length
  Parca parca = Parca::Boy;
  qint64 kalan = 0;  // bytes of the current chunk still to come
  // Counts size lines, extensions and line ends too, so it grows faster than istek.govde and has a
  // limit of its own.
  qint64 tel = 0;    // bytes of the chunked body consumed so far

  // Resets only the parsing state. tampon stays as it is because it may already hold the start of
  // the next request.
  void yeniIstek() {
    basliklarHazir = false;
    aranan = 0;
    istek = HttpIstek();
    kapatilacak = false;
    govde = Govde::Yok;
    uzunluk = 0;
    parca = Parca::Boy;
    kalan = 0;
    tel = 0;
  }
};

HttpSunucu::HttpSunucu(Isleyici isleyici, SoketDevri devri, QObject *ust)
    : QObject(ust), isleyici_(std::move(isleyici)), devri_(std::move(devri)), sunucu_(new QTcpServer(this)) {
  connect(sunucu_, &QTcpServer::newConnection, this, &HttpSunucu::yeniBaglanti);
}

HttpSunucu::~HttpSunucu() = default;

// With port 0 the system picks a free port, which port() then reports.
bool HttpSunucu::dinle(quint16 port) { return sunucu_->listen(QHostAddress::LocalHost, port); }

quint16 HttpSunucu::port() const { return sunucu_->serverPort(); }

void HttpSunucu::yeniBaglanti() {
  // One newConnection signal can stand for several waiting connections, so the queue is emptied
  // here.
  while (QTcpSocket *soket = sunucu_->nextPendingConnection()) {
    auto *b = new Baglanti;
    b->setParent(soket);
    b->soket = soket;
    b->zamanlayici.setSingleShot(true);
    b->zamanlayici.start(bostaSuresiMs);
    // A request begun but incomplete is told 408; a connection with nothing buffered is closed
    // without an answer.
    connect(&b->zamanlayici, &QTimer::timeout, b, [this, b] {
      if ((b->basliklarHazir || !b->tampon.isEmpty()) && !b->mesgul) {
        // A request that never completed (a slow or stuck client).
        hataYaz(b, 408, QByteArrayLiteral("Request timeout"));
      } else if (!b->mesgul) {
        kapat(b);
      }
    });
    connect(soket, &QTcpSocket::readyRead, b, [this, b] { oku(b); });
    connect(soket, &QTcpSocket::disconnected, b, [b] { b->soket->deleteLater(); });
    // Data may have arrived before readyRead was connected, and no signal would repeat it.
    if (soket->bytesAvailable() > 0) QTimer::singleShot(0, b, [this, b] { oku(b); });
  }
}

void HttpSunucu::kapat(Baglanti *b) {
  b->bitti = true;
  b->zamanlayici.stop();
  QTcpSocket *s = b->soket;
#ifdef Q_OS_UNIX
  // A client still sending its request (one refused as too large, say) would
  // get a reset instead of the answer if the socket closed with its bytes
  // unread. So, once the answer is out, only the sending side is closed; what
  // still comes is read and dropped until the client closes, for a short
  // while at most.
  s->flush();
  if (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() == 0 && s->socketDescriptor() >= 0) {
    ::shutdown(int(s->socketDescriptor()), SHUT_WR);
    // The earlier readyRead connection to oku still fires but returns at once because bitti is
    // set; this one does the draining.
    connect(s, &QTcpSocket::readyRead, b, [s] { s->readAll(); });
    QTimer::singleShot(2000, b, [s] { s->abort(); });
    return;
  }
#endif
  // Reached when output is still queued or the socket is no longer connected; Qt sends pending
  // bytes before it closes.
  s->disconnectFromHost();
}

// Answers with an error and ends the connection. mesaj goes into the JSON unescaped, so it must
// hold no quote or backslash.
void HttpSunucu::hataYaz(Baglanti *b, int durum, const QByteArray &mesaj) {
  HttpCevap c;
  c.durum = durum;
  c.baslikKoy("Content-Type", "application/json; charset=utf-8");
  c.govde = "{\"message\":\"" + mesaj + "\"}";
  // After a parsing error the start of the next request is unknown, so the rest is dropped.
  // parcalariOku works on a reference to this same buffer and must not use its offsets afterwards.
  b->tampon.clear();
  fprintf(stderr, "- - %d\n", durum);
  yaz(b, c, true);
}

void HttpSunucu::oku(Baglanti *b) {
  if (b->bitti || b->mesgul) return;
  QTcpSocket *soket = b->soket;
  if (!b->basliklarHazir && b->tampon.isEmpty()) {
    // At the start of a request: a WebSocket upgrade goes to realtime before
    // a byte of it is consumed.
    const QByteArray bas = soket->peek(kGercekZamanliIstegi.size());
    if (bas.isEmpty()) return;
    // bas may be shorter than the pattern: "GET /re" could still become an upgrade and waits,
    // while "GET /res" already differs and is read as plain HTTP.
    if (kGercekZamanliIstegi.startsWith(bas)) {
      if (bas.size() < kGercekZamanliIstegi.size()) {
        // The request limit starts once, replacing a running idle limit; restarting it on each
        // read would let a trickling client hold on without end.
        if (!b->zamanlayici.isActive() || b->zamanlayici.interval() != istekSuresiMs)
          b->zamanlayici.start(istekSuresiMs);
        return;  // wait for the rest of the request line
      }
      // This also removes the handler that deletes the socket on disconnect, so its lifetime is
      // now up to the receiver of devri_. After the delete only the local soket may be used, not
      // b.
      disconnect(soket, nullptr, b, nullptr);
      b->zamanlayici.stop();
      b->setParent(nullptr);
      delete b;
      fprintf(stderr, "GET /realtime/v1/websocket -> gercek zamanli\n");
      devri_(soket);
      return;
    }
    // Later reads of the same request skip this block, since tampon is filled or the headers are
    // done, so the limit covers the whole request rather than each read.
    b->zamanlayici.start(istekSuresiMs);
  }
  b->tampon += soket->readAll();
  ilerle(b);
}

// Goes on with the request from where the last read left it.
void HttpSunucu::ilerle(Baglanti *b) {
  if (!b->basliklarHazir) {
    // Steps back three bytes because the four-byte terminator may be split between reads: with 100
    // bytes searched and "\r\n\r" at 97 to 99, the search resumes at 97.
    const int son = b->tampon.indexOf("\r\n\r\n", std::max(0, b->aranan - 3));
    if (son < 0) {
      if (b->tampon.size() > enBuyukBaslik) {
        hataYaz(b, 431, QByteArrayLiteral("Request header too large"));
        return;
      }
      b->aranan = int(b->tampon.size());
      return;
    }
    // The check above catches a header that has not ended; this one catches an oversized header
    // that arrived complete in one read.
    if (son > enBuyukBaslik) {
      hataYaz(b, 431, QByteArrayLiteral("Request header too large"));
      return;
    }
    if (!basliklariOku(b, son)) return;
  }
  switch (b->govde) {
    case Baglanti::Govde::Yok:
      break;
    case Baglanti::Govde::Uzunluk:
      if (b->tampon.size() < b->uzunluk) return;
      b->istek.govde = b->tampon.left(b->uzunluk);
      // Bytes beyond the body belong to the next request and stay in the buffer.
      b->tampon.remove(0, b->uzunluk);
      break;
    case Baglanti::Govde::Parcali: {
      bool tamam = false;
      if (!parcalariOku(b, tamam) || !tamam) return;
      break;
    }
  }
  // The request is moved out and the state reset before the handler runs, so that the connection
  // is ready for the next request once yaz clears mesgul.
  HttpIstek istek = std::move(b->istek);
  const bool kapatilacak = b->kapatilacak;
  b->yeniIstek();
  isle(b, std::move(istek), kapatilacak);
}

bool HttpSunucu::basliklariOku(Baglanti *b, int son) {
  const QList<QByteArray> satirlar = b->tampon.left(son).split('\n');
  HttpIstek &istek = b->istek;
  {
    // Exactly three parts are accepted; split keeps empty ones, so a doubled blank is refused.
    const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
    if (ilk.size() != 3 || !ilk[2].startsWith("HTTP/1.") || ilk[0].isEmpty() || !ilk[1].startsWith('/')) {
      hataYaz(b, 400, QByteArrayLiteral("Bad request line"));
      return false;
    }
    istek.yontem = ilk[0];
    const int soru = ilk[1].indexOf('?');
    istek.hamYol = soru < 0 ? ilk[1] : ilk[1].left(soru);
    istek.sorgu = soru < 0 ? QByteArray() : ilk[1].mid(soru + 1);
    // Decoding loses a difference that hamYol keeps: "/a%2Fb" and "/a/b" both give "/a/b" here.
    istek.yol = QUrl::fromPercentEncoding(istek.hamYol);
    for (int i = 1; i < satirlar.size(); ++i) {
      const QByteArray satir = satirlar[i].trimmed();
      if (satir.isEmpty()) continue;
      const int iki = satir.indexOf(':');
      if (iki <= 0) {
        hataYaz(b, 400, QByteArrayLiteral("Bad header line"));
        return false;
      }
      const QByteArray ad = satir.left(iki).trimmed().toLower();
      const QByteArray deger = satir.mid(iki + 1).trimmed();
      // Repeated Content-Length lines become "5, 5", which fails the number check below and gets
      // 400.
      if (istek.basliklar.contains(ad))
        istek.basliklar[ad] += ", " + deger;
      else
        istek.basliklar.insert(ad, deger);
    }
    istek.basliklar.remove(QByteArray());
  }
  const bool http10 = satirlar.value(0).trimmed().endsWith("HTTP/1.0");
  const QByteArray baglantiBasligi = istek.baslik("connection").toLower();
  // HTTP/1.1 stays open unless the client says close; HTTP/1.0 closes unless it says keep-alive.
  b->kapatilacak = baglantiBasligi.contains("close") || (http10 && !baglantiBasligi.contains("keep-alive"));

  if (istek.baslik("transfer-encoding").toLower().contains("chunked")) {
    b->govde = Baglanti::Govde::Parcali;
  } else if (istek.basliklar.contains("content-length")) {
    bool tamam = false;
    const qint64 uzunluk = istek.baslik("content-length").toLongLong(&tamam);
    if (!tamam || uzunluk < 0) {
      hataYaz(b, 400, QByteArrayLiteral("Bad Content-Length"));
      return false;
    }
    if (uzunluk > enBuyukGovde) {
      hataYaz(b, 413, QByteArrayLiteral("Payload too large"));
      return false;
    }
    b->govde = Baglanti::Govde::Uzunluk;
    b->uzunluk = uzunluk;
  }
  b->tampon.remove(0, son + 4);
  // The client is holding its body back for this go-ahead. If body bytes are already here, it is
  // not waiting and none is sent.
  if (b->govde == Baglanti::Govde::Uzunluk && istek.baslik("expect").toLower() == "100-continue" &&
      b->tampon.isEmpty()) {
    b->soket->write("HTTP/1.1 100 Continue\r\n\r\n");
    istek.basliklar.remove("expect");
  }
  b->basliklarHazir = true;
  return true;
}

// Consumes what has arrived of a chunked body; `bitti` once the last chunk
// and the trailers are in. False when the connection was answered.
bool HttpSunucu::parcalariOku(Baglanti *b, bool &bitti) {
  QByteArray &t = b->tampon;
  // Consumed bytes are counted here and removed once at the end, not per chunk. With "5\r\nhel"
  // buffered, three bytes are appended, konum is 6, and kalan stays 2 for the next read.
  qint64 konum = 0;
  bitti = false;
  while (!bitti) {
    if (b->parca == Baglanti::Parca::Boy) {
      const qint64 satirSonu = t.indexOf("\r\n", konum);
      if (satirSonu < 0) {
        if (t.size() - konum > enBuyukParcaSatiri) {
          hataYaz(b, 400, QByteArrayLiteral("Bad chunk"));
          return false;
        }
        break;
      }
      if (satirSonu - konum > enBuyukParcaSatiri) {
        hataYaz(b, 400, QByteArrayLiteral("Bad chunk"));
        return false;
      }
      QByteArray boy = t.mid(konum, satirSonu - konum);
      const int noktaliVirgul = boy.indexOf(';');
      // Extensions are cut off before the hexadecimal size is read: "1A;x=y" is 26.
      if (noktaliVirgul >= 0) boy.truncate(noktaliVirgul);
      bool tamam = false;
      const qint64 n = boy.trimmed().toLongLong(&tamam, 16);
      if (!tamam || n < 0) {
        hataYaz(b, 400, QByteArrayLiteral("Bad chunk"));
        return false;
      }
      // Written as a subtraction so that a huge n cannot overflow a sum, and tested before any of
      // the chunk is stored.
      if (n > enBuyukGovde - b->istek.govde.size()) {
        hataYaz(b, 413, QByteArrayLiteral("Payload too large"));
        return false;
      }
      konum = satirSonu + 2;
      b->kalan = n;
      b->parca = n == 0 ? Baglanti::Parca::Ekler : Baglanti::Parca::Veri;
    } else if (b->parca == Baglanti::Parca::Veri) {
      const qint64 al = std::min<qint64>(b->kalan, t.size() - konum);
      if (al <= 0) break;
      b->istek.govde.append(t.constData() + konum, al);
      konum += al;
      b->kalan -= al;
      if (b->kalan == 0) b->parca = Baglanti::Parca::VeriSonu;
    } else if (b->parca == Baglanti::Parca::VeriSonu) {
      if (t.size() - konum < 2) break;
      if (t.at(konum) != '\r' || t.at(konum + 1) != '\n') {
        hataYaz(b, 400, QByteArrayLiteral("Bad chunk"));
        return false;
      }
      konum += 2;
      b->parca = Baglanti::Parca::Boy;
    } else {
      // Trailers, each ignored, up to an empty line.
      const qint64 satirSonu = t.indexOf("\r\n", konum);
      if (satirSonu < 0) {
        if (t.size() - konum > enBuyukParcaSatiri) {
          hataYaz(b, 400, QByteArrayLiteral("Bad chunk"));
          return false;
        }
        break;
      }
      bitti = satirSonu == konum;
      konum = satirSonu + 2;
    }
  }
  b->tel += konum;
  t.remove(0, konum);
  // An unfinished body counts the unread rest as well; a finished one does not, since that rest
  // belongs to the next request.
  if (!bitti && b->tel + t.size() > enBuyukParcaliTel) {
    hataYaz(b, 413, QByteArrayLiteral("Payload too large"));
    return false;
  }
  if (bitti && b->tel > enBuyukParcaliTel) {
    hataYaz(b, 413, QByteArrayLiteral("Payload too large"));
    return false;
  }
  return true;
}

void HttpSunucu::isle(Baglanti *b, HttpIstek istek, bool kapatilacak) {
  b->mesgul = true;
  // Neither a slow handler nor a delayed answer counts against the client's time limit.
  b->zamanlayici.stop();
  HttpCevap cevap = isleyici_(istek);
  if (istek.yontem == "HEAD") cevap.govde.clear();
  if (cevap.kopar) {
    b->bitti = true;
    b->soket->abort();
    return;
  }
  if (cevap.gecikmeMs > 0) {
    // b is the timer's context, so if the client leaves during the delay, the answer is dropped
    // with it.
    QTimer::singleShot(cevap.gecikmeMs, b, [this, b, cevap, kapatilacak] { yaz(b, cevap, kapatilacak); });
  } else {
    yaz(b, cevap, kapatilacak);
  }
}

// Adds Content-Length and Connection itself, so a handler that sets them would send them twice.
// 204 and 304 carry neither a length nor a body.
void HttpSunucu::yaz(Baglanti *b, const HttpCevap &cevap, bool kapatilacak) {
  QByteArray metin = "HTTP/1.1 " + QByteArray::number(cevap.durum) + ' ' + durumMetni(cevap.durum) + "\r\n";
  for (const auto &bs : cevap.basliklar) metin += bs.first + ": " + bs.second + "\r\n";
  if (cevap.durum != 204 && cevap.durum != 304)
    metin += "Content-Length: " + QByteArray::number(cevap.govde.size()) + "\r\n";
  metin += kapatilacak ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  metin += "\r\n";
  b->soket->write(metin);
  if (cevap.durum != 204 && cevap.durum != 304) b->soket->write(cevap.govde);
  b->mesgul = false;
  if (kapatilacak) {
    kapat(b);
    return;
  }
  // Leftover bytes mean that a request has already begun, so it gets the request limit instead of
  // the idle one.
  b->zamanlayici.start(b->tampon.isEmpty() ? bostaSuresiMs : istekSuresiMs);
  // oku ignored any readyRead that came while mesgul was set, so bytes left in the socket need
  // this call. Queuing it keeps a long run of pipelined requests from nesting.
  if (!b->tampon.isEmpty() || b->soket->bytesAvailable() > 0) {
    // A pipelined request waits in the buffer.
    QTimer::singleShot(0, b, [this, b] { oku(b); });
  }
}

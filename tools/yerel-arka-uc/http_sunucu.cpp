#include "http_sunucu.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

const QByteArray kGercekZamanliIstegi = QByteArrayLiteral("GET /realtime/v1/websocket");

QByteArray durumMetni(int durum) {
  switch (durum) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
  }
}

}  // namespace

QList<QPair<QString, QString>> HttpIstek::parametreler() const {
  QList<QPair<QString, QString>> sonuc;
  for (const QByteArray &parca : sorgu.split('&')) {
    if (parca.isEmpty()) continue;
    const int esit = parca.indexOf('=');
    QByteArray ad = esit < 0 ? parca : parca.left(esit);
    QByteArray deger = esit < 0 ? QByteArray() : parca.mid(esit + 1);
    ad.replace('+', ' ');
    deger.replace('+', ' ');
    sonuc.append({QUrl::fromPercentEncoding(ad), QUrl::fromPercentEncoding(deger)});
  }
  return sonuc;
}

QString HttpIstek::parametre(const QString &ad) const {
  for (const auto &p : parametreler())
    if (p.first == ad) return p.second;
  return {};
}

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
  QByteArray tampon;
  QTimer zamanlayici;
  bool mesgul = false;    // a request is being answered
  bool bitti = false;     // closing: read nothing more
};

HttpSunucu::HttpSunucu(Isleyici isleyici, SoketDevri devri, QObject *ust)
    : QObject(ust), isleyici_(std::move(isleyici)), devri_(std::move(devri)), sunucu_(new QTcpServer(this)) {
  connect(sunucu_, &QTcpServer::newConnection, this, &HttpSunucu::yeniBaglanti);
}

HttpSunucu::~HttpSunucu() = default;

bool HttpSunucu::dinle(quint16 port) { return sunucu_->listen(QHostAddress::LocalHost, port); }

quint16 HttpSunucu::port() const { return sunucu_->serverPort(); }

void HttpSunucu::yeniBaglanti() {
  while (QTcpSocket *soket = sunucu_->nextPendingConnection()) {
    auto *b = new Baglanti;
    b->setParent(soket);
    b->soket = soket;
    b->zamanlayici.setSingleShot(true);
    b->zamanlayici.start(bostaSuresiMs);
    connect(&b->zamanlayici, &QTimer::timeout, b, [this, b] {
      if (!b->tampon.isEmpty() && !b->mesgul) {
        // A request that never completed (a slow or stuck client).
        hataYaz(b, 408, QByteArrayLiteral("Request timeout"));
      } else if (!b->mesgul) {
        kapat(b);
      }
    });
    connect(soket, &QTcpSocket::readyRead, b, [this, b] { oku(b); });
    connect(soket, &QTcpSocket::disconnected, b, [b] { b->soket->deleteLater(); });
    if (soket->bytesAvailable() > 0) QTimer::singleShot(0, b, [this, b] { oku(b); });
  }
}

void HttpSunucu::kapat(Baglanti *b) {
  b->bitti = true;
  b->zamanlayici.stop();
  b->soket->disconnectFromHost();
}

void HttpSunucu::hataYaz(Baglanti *b, int durum, const QByteArray &mesaj) {
  HttpCevap c;
  c.durum = durum;
  c.baslikKoy("Content-Type", "application/json; charset=utf-8");
  c.govde = "{\"message\":\"" + mesaj + "\"}";
  b->tampon.clear();
  fprintf(stderr, "- - %d\n", durum);
  yaz(b, c, true);
}

void HttpSunucu::oku(Baglanti *b) {
  if (b->bitti || b->mesgul) return;
  QTcpSocket *soket = b->soket;
  if (b->tampon.isEmpty()) {
    // At the start of a request: a WebSocket upgrade goes to realtime before
    // a byte of it is consumed.
    const QByteArray bas = soket->peek(kGercekZamanliIstegi.size());
    if (bas.isEmpty()) return;
    if (kGercekZamanliIstegi.startsWith(bas)) {
      if (bas.size() < kGercekZamanliIstegi.size()) {
        if (!b->zamanlayici.isActive() || b->zamanlayici.interval() != istekSuresiMs) b->zamanlayici.start(istekSuresiMs);
        return;  // wait for the rest of the request line
      }
      disconnect(soket, nullptr, b, nullptr);
      b->zamanlayici.stop();
      b->setParent(nullptr);
      delete b;
      fprintf(stderr, "GET /realtime/v1/websocket -> gercek zamanli\n");
      devri_(soket);
      return;
    }
    b->zamanlayici.start(istekSuresiMs);
  }
  b->tampon += soket->readAll();

  // Request line and headers.
  const int son = b->tampon.indexOf("\r\n\r\n");
  if (son < 0) {
    if (b->tampon.size() > enBuyukBaslik) hataYaz(b, 431, QByteArrayLiteral("Request header too large"));
    return;
  }
  if (son > enBuyukBaslik) {
    hataYaz(b, 431, QByteArrayLiteral("Request header too large"));
    return;
  }
  const QList<QByteArray> satirlar = b->tampon.left(son).split('\n');
  HttpIstek istek;
  {
    const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
    if (ilk.size() != 3 || !ilk[2].startsWith("HTTP/1.") || ilk[0].isEmpty() || !ilk[1].startsWith('/')) {
      hataYaz(b, 400, QByteArrayLiteral("Bad request line"));
      return;
    }
    istek.yontem = ilk[0];
    const int soru = ilk[1].indexOf('?');
    istek.hamYol = soru < 0 ? ilk[1] : ilk[1].left(soru);
    istek.sorgu = soru < 0 ? QByteArray() : ilk[1].mid(soru + 1);
    istek.yol = QUrl::fromPercentEncoding(istek.hamYol);
    for (int i = 1; i < satirlar.size(); ++i) {
      const QByteArray satir = satirlar[i].trimmed();
      if (satir.isEmpty()) continue;
      const int iki = satir.indexOf(':');
      if (iki <= 0) {
        hataYaz(b, 400, QByteArrayLiteral("Bad header line"));
        return;
      }
      const QByteArray ad = satir.left(iki).trimmed().toLower();
      const QByteArray deger = satir.mid(iki + 1).trimmed();
      if (istek.basliklar.contains(ad)) istek.basliklar[ad] += ", " + deger;
      else istek.basliklar.insert(ad, deger);
    }
    istek.basliklar.remove(QByteArray());
  }
  const bool http10 = satirlar.value(0).trimmed().endsWith("HTTP/1.0");
  const QByteArray baglantiBasligi = istek.baslik("connection").toLower();
  const bool kapatilacak = baglantiBasligi.contains("close") || (http10 && !baglantiBasligi.contains("keep-alive"));

  // Body.
  const int govdeBasi = son + 4;
  qint64 tuketilen = govdeBasi;
  if (istek.baslik("transfer-encoding").toLower().contains("chunked")) {
    QByteArray govde;
    qint64 konum = govdeBasi;
    qint64 toplam = 0;
    QList<QPair<qint64, qint64>> parcalar;
    for (;;) {
      const qint64 satirSonu = b->tampon.indexOf("\r\n", konum);
      if (satirSonu < 0) {
        if (b->tampon.size() - konum > 1024) hataYaz(b, 400, QByteArrayLiteral("Bad chunk"));
        return;
      }
      QByteArray boy = b->tampon.mid(konum, satirSonu - konum);
      const int noktaliVirgul = boy.indexOf(';');
      if (noktaliVirgul >= 0) boy.truncate(noktaliVirgul);
      bool tamam = false;
      const qint64 n = boy.trimmed().toLongLong(&tamam, 16);
      if (!tamam || n < 0) {
        hataYaz(b, 400, QByteArrayLiteral("Bad chunk"));
        return;
      }
      toplam += n;
      if (toplam > enBuyukGovde) {
        hataYaz(b, 413, QByteArrayLiteral("Payload too large"));
        return;
      }
      if (n == 0) {
        // Trailers end with an empty line.
        const qint64 sonSatir = b->tampon.indexOf("\r\n\r\n", satirSonu);
        if (b->tampon.mid(satirSonu, 4) == "\r\n\r\n") {
          tuketilen = satirSonu + 4;
        } else if (sonSatir >= 0) {
          tuketilen = sonSatir + 4;
        } else {
          return;
        }
        break;
      }
      if (b->tampon.size() < satirSonu + 2 + n + 2) return;
      parcalar.append({satirSonu + 2, n});
      konum = satirSonu + 2 + n + 2;
    }
    govde.reserve(toplam);
    for (const auto &p : parcalar) govde.append(b->tampon.constData() + p.first, p.second);
    istek.govde = govde;
  } else if (istek.basliklar.contains("content-length")) {
    bool tamam = false;
    const qint64 uzunluk = istek.baslik("content-length").toLongLong(&tamam);
    if (!tamam || uzunluk < 0) {
      hataYaz(b, 400, QByteArrayLiteral("Bad Content-Length"));
      return;
    }
    if (uzunluk > enBuyukGovde) {
      hataYaz(b, 413, QByteArrayLiteral("Payload too large"));
      return;
    }
    if (istek.baslik("expect").toLower() == "100-continue" && b->tampon.size() == govdeBasi) {
      b->soket->write("HTTP/1.1 100 Continue\r\n\r\n");
      istek.basliklar.remove("expect");
    }
    if (b->tampon.size() < govdeBasi + uzunluk) return;
    istek.govde = b->tampon.mid(govdeBasi, uzunluk);
    tuketilen = govdeBasi + uzunluk;
  }
  b->tampon.remove(0, tuketilen);
  isle(b, std::move(istek), kapatilacak);
}

void HttpSunucu::isle(Baglanti *b, HttpIstek istek, bool kapatilacak) {
  b->mesgul = true;
  b->zamanlayici.stop();
  HttpCevap cevap = isleyici_(istek);
  if (istek.yontem == "HEAD") cevap.govde.clear();
  if (cevap.kopar) {
    b->bitti = true;
    b->soket->abort();
    return;
  }
  if (cevap.gecikmeMs > 0) {
    QTimer::singleShot(cevap.gecikmeMs, b, [this, b, cevap, kapatilacak] { yaz(b, cevap, kapatilacak); });
  } else {
    yaz(b, cevap, kapatilacak);
  }
}

void HttpSunucu::yaz(Baglanti *b, const HttpCevap &cevap, bool kapatilacak) {
  QByteArray metin = "HTTP/1.1 " + QByteArray::number(cevap.durum) + ' ' + durumMetni(cevap.durum) + "\r\n";
  for (const auto &bs : cevap.basliklar) metin += bs.first + ": " + bs.second + "\r\n";
  if (cevap.durum != 204 && cevap.durum != 304) metin += "Content-Length: " + QByteArray::number(cevap.govde.size()) + "\r\n";
  metin += kapatilacak ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  metin += "\r\n";
  b->soket->write(metin);
  if (cevap.durum != 204 && cevap.durum != 304) b->soket->write(cevap.govde);
  b->mesgul = false;
  if (kapatilacak) {
    kapat(b);
    return;
  }
  b->zamanlayici.start(b->tampon.isEmpty() ? bostaSuresiMs : istekSuresiMs);
  if (!b->tampon.isEmpty() || b->soket->bytesAvailable() > 0) {
    // A pipelined request waits in the buffer.
    QTimer::singleShot(0, b, [this, b] { oku(b); });
  }
}

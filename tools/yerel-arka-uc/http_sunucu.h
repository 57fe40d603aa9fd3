// A small HTTP/1.1 server over QTcpServer: keep-alive, Content-Length and
// chunked request bodies, one request at a time per connection. A request
// is read incrementally: the headers once, a chunked body piece by piece as
// it arrives, so that a slow client costs no more than its own bytes. Connections
// whose request line asks for the realtime WebSocket are handed over unread.
#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;

struct HttpIstek {
  QByteArray yontem;                       // "GET", "POST", ...
  QString yol;                             // percent-decoded path, no query
  QByteArray hamYol;                       // the path as sent, no query
  QByteArray sorgu;                        // the raw query text (after '?')
  QMap<QByteArray, QByteArray> basliklar;  // lowercased names; repeated names joined by ", "
  QByteArray govde;

  QByteArray baslik(const char *ad) const { return basliklar.value(QByteArray(ad)); }
  // Decoded query parameters, in order (a name may repeat).
  QList<QPair<QString, QString>> parametreler() const;
  QString parametre(const QString &ad) const;
};

struct HttpCevap {
  int durum = 200;
  QList<QPair<QByteArray, QByteArray>> basliklar;
  QByteArray govde;
  int gecikmeMs = 0;   // answer only after this delay
  bool kopar = false;  // close the connection without an answer

  void baslikKoy(const QByteArray &ad, const QByteArray &deger);
};

class HttpSunucu : public QObject {
  Q_OBJECT
 public:
  using Isleyici = std::function<HttpCevap(const HttpIstek &)>;
  using SoketDevri = std::function<void(QTcpSocket *)>;

  HttpSunucu(Isleyici isleyici, SoketDevri devri, QObject *ust = nullptr);
  ~HttpSunucu() override;

  bool dinle(quint16 port);
  quint16 port() const;

  // Limits; the time-outs are settable so that tests need not wait long.
  qint64 enBuyukGovde = 50LL * 1024 * 1024;
  // A chunked body as sent (sizes, extensions, line ends and trailers
  // included): tiny chunks with long extensions cannot grow past this.
  qint64 enBuyukParcaliTel = 51LL * 1024 * 1024;
  int enBuyukParcaSatiri = 1024;  // one chunk-size line, extensions included
  int enBuyukBaslik = 64 * 1024;
  int istekSuresiMs = 10000;   // a started request must be complete within this
  int bostaSuresiMs = 120000;  // an idle keep-alive connection is closed after this

 private:
  struct Baglanti;
  void yeniBaglanti();
  void oku(Baglanti *b);
  void ilerle(Baglanti *b);
  bool basliklariOku(Baglanti *b, int son);
  bool parcalariOku(Baglanti *b, bool &bitti);
  void isle(Baglanti *b, HttpIstek istek, bool kapat);
  void hataYaz(Baglanti *b, int durum, const QByteArray &mesaj);
  void yaz(Baglanti *b, const HttpCevap &cevap, bool kapat);
  void kapat(Baglanti *b);

  Isleyici isleyici_;
  SoketDevri devri_;
  QTcpServer *sunucu_;
};

// A loopback server of the outside route and search services for tests: the
// OSRM path "/route/v1/driving/", Nominatim's "/search" and Photon's "/api/",
// and the platform's web site ("/api/tedarik-eposta" takes a POST body).
// Each request is recorded with its user agent; a test sets the answer of a
// path prefix (status and body), which can also stall (no answer until the
// server is gone) or be malformed.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTcpServer;
class QTcpSocket;

struct YolIstegi {
  QString yol;                              // path and query, as sent
  QByteArray kullanici;                     // the user-agent header
  QByteArray kabul;                         // the accept header
  QByteArray yontem;                        // "GET", "POST", ...
  QHash<QByteArray, QByteArray> basliklar;  // every header, names lowercased
  QByteArray govde;                         // the body (by its Content-Length)
};

struct YolYaniti {
  int durum = 200;
  QByteArray govde;
  bool beklet = false;                                     // never answer
  QByteArray tur = QByteArrayLiteral("application/json");  // the content type
  QByteArray konum{};  // a "Location" header (with a 3xx status), when set
};

class YolSunucusu : public QObject {
 public:
  using Isleyici = std::function<YolYaniti(const YolIstegi &)>;
  YolSunucusu();
  ~YolSunucusu() override;

  QString adres() const;  // "http://127.0.0.1:PORT"
  quint16 port() const;
  // The answer for requests whose path begins with `onek`; the longest
  // prefix wins. Without one: 404.
  void yanitla(const QString &onek, Isleyici isleyici);
  void yanitla(const QString &onek, YolYaniti yanit);
  const QList<YolIstegi> &istekler() const { return istekler_; }
  QList<YolIstegi> istekler(const QString &onek) const;
  void temizle();

 private:
  void oku(QTcpSocket *s);
  QTcpServer *sunucu_ = nullptr;
  QHash<QString, Isleyici> isleyiciler_;
  QHash<QTcpSocket *, QByteArray> tampon_;
  QList<YolIstegi> istekler_;
};

// A loopback web site of HTML pages for the browser tests: `sayfalar` by path
// (the query cut off), any other path a page "yok"; `istenen` the paths asked
// for, in order, and `raporlar` the queries of "/rapor" (what a page under
// test reports with fetch('/rapor?...')).
class SayfaSunucusu : public YolSunucusu {
 public:
  SayfaSunucusu();
  QHash<QString, QByteArray> sayfalar;
  QStringList istenen;
  QStringList raporlar;
};

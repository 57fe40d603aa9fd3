// The HTTP transport of the backend client: libcurl's multi interface driven
// by the event loop of the thread that owns it (QSocketNotifier for the
// sockets, one QTimer for curl's time-outs), so a request costs no thread hop
// and an answer is read in a few system calls.
//
// Connections are kept alive and reused. Before reuse curl checks that the
// server has not closed the connection, and a connection idle for longer than
// the server's keep-alive limit (its "Keep-Alive: timeout=N", else
// `bostaSinirSn`) is not reused. A request that went out on a reused
// connection and lost it before any answer is sent again only when it is
// `yinelenebilir` (a read, or a write whose top-level JSON object carries an
// "istemci_id", which the backend applies once); any other fails as AgHatasi, once.
//
// TLS verifies against the system's certificates; proxies come from the
// usual environment variables.
#pragma once
#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <coroutine>
#include <memory>

struct HttpIstegi {
  QByteArray yontem = QByteArrayLiteral("GET");
  QUrl adres;
  QList<QPair<QByteArray, QByteArray>> basliklar;
  QByteArray govde;            // sent as it is, of any size, without a copy
  int zamanAsimiMs = 30000;    // the whole exchange; 0: none
  bool yinelenebilir = false;  // may go out a second time after a lost connection
};

struct HttpCevabi {
  int durum = 0;
  QByteArray govde;
  QList<QPair<QByteArray, QByteArray>> basliklar;  // names in lower case, in order
  QByteArray baslik(const QByteArray &kucukAd) const;
};

class HttpAktarim : public QObject {
  Q_OBJECT
 public:
  explicit HttpAktarim(QObject *ust = nullptr);
  ~HttpAktarim() override;

  // The program's one (created on first use, in the user-interface thread).
  static HttpAktarim *ortak();

  // Sends the request and hands back the answer, whatever its status; no
  // answer is AgHatasi (connection, time-out, TLS, cancelled). When `sahip`
  // is destroyed first, the request is cancelled.
  QCoro::Task<HttpCevabi> gonder(HttpIstegi istek, QObject *sahip = nullptr);

  // A read, or a body that is a JSON object with a top-level "istemci_id" key
  // (the key nested deeper, or a body that is no JSON, is not enough).
  static bool yinelenebilirMi(const QByteArray &yontem, const QByteArray &govde);

  // Trust exactly these PEM certificates instead of the system's (tests).
  void sertifikalarAyarla(QByteArray pem) { sertifikalar_ = std::move(pem); }
  void bostaSinirAyarla(int sn) { bostaSinirSn_ = sn > 0 ? sn : 1; }
  int etkinIstekSayisi() const { return int(etkin_.size()); }

  struct Aktarma;

 private:
  struct Bekleyici;
  struct Soket;
  static int soketGeriCagri(void *kolay, int soket, int ne, void *ben, void *soketVerisi);
  static int zamanGeriCagri(void *cok, long ms, void *ben);
  void soketOlayi(int soket, int olay);
  void zamanDoldu();
  void bitenleriTopla();
  void baslat(const std::shared_ptr<Aktarma> &a);
  void bitir(const std::shared_ptr<Aktarma> &a, int sonuc);
  void iptalEt(Aktarma *a);
  void *kolayAl();
  void kolayBirak(void *kolay);
  QString koken(const QUrl &u) const;

  void *cok_ = nullptr;  // CURLM
  QTimer zamanlayici_;
  QHash<void *, std::shared_ptr<Aktarma>> etkin_;  // by CURL handle
  QList<void *> bosKolaylar_;
  QSet<Soket *> soketler_;
  QHash<QString, int> sunucuSinirlari_;  // keep-alive limit (s) by origin
  QByteArray sertifikalar_;
  int bostaSinirSn_ = 30;
};

// The loopback page server of the speech and call pages: HTTP on 127.0.0.1
// only. It serves registered pages by path, receives the events of a page
// shown in a separate browser window (POST /olay) and hands commands to such
// a page by long polling (GET /komut).
//
// A web page open in any browser on this computer could reach a loopback
// port, so requests whose Host is not this server's own address and port (a
// DNS-rebinding page) or that carry the Origin of another site are refused
// with 403, and so is a repeated Host or a request target that is not a
// plain path. Events and command polls are taken only with a window key
// that the program itself issued (`anahtarVer`), one waiting poll per key.
// A request must be complete within a few seconds, and only so many
// connections are open at once, so that no local program can hold the
// server's memory or its sockets.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/json.h"

struct SesSunucuOlayi {
  Json olay;
  QString oturum;  // the request's "k", empty when missing
};

// The event stream of the server; any number of listeners.
class SesSunucuOlaylari : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void geldi(const SesSunucuOlayi &olay);
};

class SesSunucusu {
 public:
  using SayfaKurucu = std::function<QString()>;

  static constexpr quint16 varsayilanPort = 17891;

  // Starts the server once; a failed bind is passed on and the next call
  // tries again.
  static QCoro::Task<> baslat();
  static bool calisiyor();
  static SesSunucuOlaylari *olaylar();
  static void komut(const QString &anahtar);
  static SayfaKurucu sayfaEkle(SayfaKurucu kurucu);

  // A new window key (8 random lower-case hexadecimal digits) that the
  // server accepts on "/olay" and "/komut" until `anahtarBirak`.
  static QString anahtarVer();
  // The key's window is gone: its waiting poll is answered empty, its
  // stored command dropped, and the key refused from now on.
  static void anahtarBirak(const QString &anahtar);

  // The server's limits: the time in which a request must arrive in full,
  // the open connections, the size of the header block and of a body.
  struct Sinirlar {
    int okumaSuresiMs = 5000;
    int enCokBaglanti = 32;
    qsizetype enBuyukBaslik = 16 * 1024;
    qsizetype enBuyukGovde = 1 << 20;
  };
  static void sinirlarAyarla(const Sinirlar &sinirlar);
  static Sinirlar sinirlar();
  // The connections open now (answered ones until they are gone).
  static int baglantiSayisi();

  // "http://127.0.0.1:PORT"
  static QString adres();
  static quint16 port();

  // Tests: the port (0 picks a free one; used by the next start) and the
  // long-poll interval (for the polls that arrive from then on); `_durdur`
  // closes the server so that a test can start anew (issued keys are
  // forgotten).
  static void _ayarla(quint16 port, int uzunBeklemeMs = 25000);
  static void _durdur();
};

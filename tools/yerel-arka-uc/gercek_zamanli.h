// Realtime (Phoenix channels, protocol 1.0.0) of the stand-in backend.
// The HTTP server hands over every connection whose request is
// "GET /realtime/v1/websocket..." before reading a byte of it (it only peeks),
// and reports every row change of a realtime table through degisiklik().
#pragma once
#include "platform/json.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

class GercekZamanliSunucu : public QObject {
  Q_OBJECT
 public:
  struct Ayarlar {
    // True when the publishable key of the socket's "apikey" parameter is valid.
    std::function<bool(const QString &apikey)> anahtarGecerli;
    // The claims of a valid, unexpired access token of the stand-in; nothing otherwise.
    std::function<std::optional<Json>(const QString &jeton)> jetonCoz;
  };

  explicit GercekZamanliSunucu(Ayarlar ayarlar, QObject *ust = nullptr);
  ~GercekZamanliSunucu() override;

  // Takes over a connection whose upgrade request has not been read yet.
  void baglantiAl(QTcpSocket *soket);

  // A row of `tablo` (schema "public") changed: tur is "INSERT", "UPDATE" or "DELETE".
  void degisiklik(const QString &tablo, const QString &tur, const Json &kayit, const Json &eskiKayit);

  // Closes every WebSocket connection (control interface "soketleri-kes").
  void hepsiniKes();

  int baglantiSayisi() const;

 private:
  struct Ic;
  Ic *ic_;
};

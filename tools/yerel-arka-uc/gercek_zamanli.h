// Realtime (Phoenix channels, protocol 1.0.0) of the stand-in backend.
// The HTTP server hands over every connection whose request is
// "GET /realtime/v1/websocket..." before reading a byte of it (it only peeks),
// and reports every row change of a realtime table through degisiklik().
//
// What it serves:
// - Upgrade: `apikey` (query or header) must be the publishable key, else
//   HTTP 401 {"error":"API key is missing"|"Invalid API key"}; a `vsn` other
//   than 1.0.0 gets 400 (only JSON-object frames are spoken here).
// - phx_join on "realtime:NAME": the join's access_token (or, without one, the
//   publishable key, which counts as anon) must be valid, else the reply is an
//   error "InvalidJWTToken: ..."; postgres_changes bindings (event * / INSERT /
//   UPDATE / DELETE, schema, table, filter `col=op.value` with eq neq lt lte gt
//   gte in.(a,b)) are answered in order with integer ids (a stable hash of the
//   entry), then a system "Subscribed to PostgreSQL" (or a system error naming
//   an unparsable filter). At most 100 channels per connection.
// - Changes go to every channel with a matching binding, filters evaluated on
//   the record (the old record for DELETE), one message per channel listing
//   every matching id. There is no row-level security here.
// - heartbeat, access_token (an expired or invalid one, or the token's own
//   expiry, ends the channel: system error "Token has expired N seconds ago",
//   then phx_close), phx_leave (reply, then phx_close), re-join replaces.
// - Malformed frames are ignored, or answered with an error when they carry a
//   topic and a ref; messages over 1 MiB end the connection.
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"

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

// A loopback tile server for the map tests: answers "/{z}/{x}/{y}.png" with a
// PNG of 256 × 256 filled with a colour of its own (karoRengi) and the tile's
// z/x/y written in its middle, and records every request with its user agent.
// It also stands in for the route service (rotaGovdesi).
#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

class KaroSunucusu : public QObject {
  Q_OBJECT
 public:
  struct Istek {
    QByteArray yol;
    QByteArray kullaniciAjani;
    int z = -1, x = -1, y = -1;  // -1 when the path is no tile's
  };

  explicit KaroSunucusu(QObject *ust = nullptr);
  ~KaroSunucusu() override;
  QString adres() const;
  // The fill of the tile z/x/y (its corners carry it).
  static QColor karoRengi(int z, int x, int y);
  static QByteArray karoPng(int z, int x, int y);

  QList<Istek> istekler;
  // Answers of status 503 for the next this many tile requests.
  int hataliYanitSayisi = 0;
  // A route service beside the tiles: "/route/v1/driving/..." is answered
  // with this status and body (JSON).
  int rotaDurumu = 200;
  QByteArray rotaGovdesi = R"({"routes":[]})";
  int rotaIstekSayisi() const;

 Q_SIGNALS:
  void istekGeldi();

 private:
  void oku(QTcpSocket *s);
  QTcpServer *dinleyici_;
};

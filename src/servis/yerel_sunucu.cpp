#include "servis/yerel_sunucu.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <memory>
#include <stdexcept>

#include "servis/ses_sdk.h"

namespace {
constexpr qsizetype kEnBuyukIstek = 1 << 20;

quint16 _istenenPort = SesSunucusu::varsayilanPort;
int _uzunBeklemeMs = 25000;
QTcpServer *_sunucu = nullptr;
QHash<QString, SesSunucusu::SayfaKurucu> _yollar;
QHash<QString, QPointer<QTcpSocket>> _komutlar;
QHash<QString, QString> _bekleyenKomut;

void cevapla(QTcpSocket *s, int durum, const QByteArray &govde = {}, const QByteArray &tur = {},
             bool onbellekYok = false) {
  if (!s) return;
  static const QHash<int, QByteArray> nedenler = {{200, "OK"},        {204, "No Content"},
                                                   {400, "Bad Request"}, {403, "Forbidden"},
                                                   {404, "Not Found"}, {413, "Payload Too Large"},
                                                   {500, "Internal Server Error"}};
  QByteArray c = "HTTP/1.1 " + QByteArray::number(durum) + ' ' + nedenler.value(durum, "Error") + "\r\n";
  if (!tur.isEmpty()) c += "Content-Type: " + tur + "\r\n";
  if (onbellekYok) c += "Cache-Control: no-store\r\n";
  c += "Content-Length: " + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde;
  s->write(c);
  s->disconnectFromHost();
}

struct Istek {
  QByteArray yontem, yol;
  QHash<QByteArray, QByteArray> basliklar;
  QByteArray govde;
};

// One connection: reads one request in full, then serves it.
QHash<QTcpSocket *, QByteArray> _tamponlar;

// Stops reading a connection: it gets exactly one answer, whatever follows.
void birak(QTcpSocket *s) {
  _tamponlar.remove(s);
  QObject::disconnect(s, &QTcpSocket::readyRead, nullptr, nullptr);
}

void oku(QTcpSocket *s) {
  QByteArray &tampon = _tamponlar[s];
  tampon += s->readAll();
  if (tampon.size() > kEnBuyukIstek) {
    birak(s);
    cevapla(s, 413);
    return;
  }
  const qsizetype son = tampon.indexOf("\r\n\r\n");
  if (son < 0) return;
  Istek ist;
  const QList<QByteArray> satirlar = tampon.left(son).split('\n');
  const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
  if (ilk.size() < 3) {
    birak(s);
    cevapla(s, 400);
    return;
  }
  ist.yontem = ilk[0];
  ist.yol = ilk[1];
  for (qsizetype i = 1; i < satirlar.size(); ++i) {
    const qsizetype ik = satirlar[i].indexOf(':');
    if (ik > 0) ist.basliklar.insert(satirlar[i].left(ik).trimmed().toLower(), satirlar[i].mid(ik + 1).trimmed());
  }
  bool uzunlukTamam = true;
  const qsizetype uzunluk = ist.basliklar.value("content-length", "0").toLongLong(&uzunlukTamam);
  if (!uzunlukTamam || uzunluk < 0) {
    birak(s);
    cevapla(s, 400);
    return;
  }
  // A declared body over the limit is refused before it is read.
  if (uzunluk > kEnBuyukIstek) {
    birak(s);
    cevapla(s, 413);
    return;
  }
  if (tampon.size() - (son + 4) < uzunluk) return;
  ist.govde = tampon.mid(son + 4, uzunluk);
  birak(s);

  const QByteArray kendi = "127.0.0.1:" + QByteArray::number(SesSunucusu::port());
  if (ist.basliklar.value("host") != kendi) {
    cevapla(s, 403);
    return;
  }
  if (ist.basliklar.contains("origin") && ist.basliklar.value("origin") != "http://" + kendi) {
    cevapla(s, 403);
    return;
  }
  const QUrl adres(QString::fromLatin1(ist.yol));
  const QString yol = adres.path();
  const QString k = QUrlQuery(adres).queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded);
  try {
    if (ist.yontem == "GET" && _yollar.contains(yol)) {
      cevapla(s, 200, _yollar.value(yol)().toUtf8(), "text/html; charset=utf-8", true);
    } else if (ist.yontem == "GET" && yol == QLatin1String("/qwebchannel.js")) {
      QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
      if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("qwebchannel");
      cevapla(s, 200, f.readAll(), "text/javascript; charset=utf-8");
    } else if (ist.yontem == "GET" && yol == QLatin1String("/ses-sdk.js")) {
      const QByteArray sdk = ses_sdk::icerik();
      if (sdk.isEmpty())
        cevapla(s, 404);
      else
        cevapla(s, 200, sdk, "text/javascript; charset=utf-8");
    } else if (ist.yontem == "POST" && yol == QLatin1String("/olay")) {
      const Json j = Json::parse(ist.govde.toStdString(), nullptr, false);
      if (j.is_discarded()) {
        cevapla(s, 500);
        return;
      }
      cevapla(s, 204);
      if (j.is_object()) Q_EMIT SesSunucusu::olaylar()->geldi(SesSunucuOlayi{j, k});
    } else if (ist.yontem == "GET" && yol == QLatin1String("/komut")) {
      static const QRegularExpression bicim(QStringLiteral("^[0-9a-f]{8}$"));
      if (!bicim.match(k).hasMatch()) {
        cevapla(s, 403);
        return;
      }
      if (_bekleyenKomut.contains(k)) {
        cevapla(s, 200, _bekleyenKomut.take(k).toUtf8(), "text/plain; charset=utf-8");
        return;
      }
      if (auto onceki = _komutlar.take(k)) cevapla(onceki, 200, {}, "text/plain; charset=utf-8");
      _komutlar.insert(k, s);
      QTimer::singleShot(_uzunBeklemeMs, s, [k, s = QPointer<QTcpSocket>(s)] {
        if (s && _komutlar.value(k) == s) {
          _komutlar.remove(k);
          cevapla(s, 200, {}, "text/plain; charset=utf-8");
        }
      });
    } else {
      cevapla(s, 404);
    }
  } catch (...) {
    cevapla(s, 500);
  }
}

void yeniBaglanti() {
  while (QTcpSocket *s = _sunucu->nextPendingConnection()) {
    _tamponlar.insert(s, {});
    QObject::connect(s, &QObject::destroyed, [s] { _tamponlar.remove(s); });
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    QObject::connect(s, &QTcpSocket::readyRead, s, [s] { oku(s); });
  }
}
}  // namespace

// The pages are compiled into this static library: their resources must be
// registered by hand, or the linker drops them.
static void sayfaKaynaklari() { Q_INIT_RESOURCE(ses_sayfalari); }

SesSunucuOlaylari *SesSunucusu::olaylar() {
  static auto *o = new SesSunucuOlaylari;
  return o;
}

QCoro::Task<> SesSunucusu::baslat() {
  // The bind is synchronous, so simultaneous starts cannot interleave.
  if (_sunucu) co_return;
  sayfaKaynaklari();
  auto *sunucu = new QTcpServer;
  if (!sunucu->listen(QHostAddress::LocalHost, _istenenPort)) {
    const QString neden = sunucu->errorString();
    delete sunucu;
    throw std::runtime_error(("Yerel ses sunucusu başlatılamadı: " + neden).toStdString());
  }
  _sunucu = sunucu;
  QObject::connect(sunucu, &QTcpServer::newConnection, sunucu, &yeniBaglanti);
  _yollar.insert(QStringLiteral("/dinle"), [] {
    QFile f(QStringLiteral(":/servis/dinle.html"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  });
  co_return;
}

bool SesSunucusu::calisiyor() { return _sunucu != nullptr; }

void SesSunucusu::komut(const QString &anahtar) {
  if (auto s = _komutlar.take(anahtar)) {
    cevapla(s, 200, "durdur", "text/plain; charset=utf-8");
    return;
  }
  _bekleyenKomut.insert(anahtar, QStringLiteral("durdur"));
}

SesSunucusu::SayfaKurucu SesSunucusu::sayfaEkle(SayfaKurucu kurucu) {
  _yollar.insert(QStringLiteral("/telefon"), kurucu);
  return kurucu;
}

quint16 SesSunucusu::port() { return _sunucu ? _sunucu->serverPort() : _istenenPort; }
QString SesSunucusu::adres() { return QStringLiteral("http://127.0.0.1:") + QString::number(port()); }

void SesSunucusu::_ayarla(quint16 port, int uzunBeklemeMs) {
  _istenenPort = port;
  _uzunBeklemeMs = uzunBeklemeMs;
}

void SesSunucusu::_durdur() {
  delete _sunucu;
  _sunucu = nullptr;
  _komutlar.clear();
  _bekleyenKomut.clear();
}

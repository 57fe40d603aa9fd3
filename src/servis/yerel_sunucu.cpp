#include "servis/yerel_sunucu.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "servis/ses_sdk.h"

namespace {
quint16 _istenenPort = SesSunucusu::varsayilanPort;
int _uzunBeklemeMs = 25000;
SesSunucusu::Sinirlar _sinirlar;
QTcpServer *_sunucu = nullptr;
QHash<QString, SesSunucusu::SayfaKurucu> _yollar;
QHash<QString, QPointer<QTcpSocket>> _komutlar;
QHash<QString, QString> _bekleyenKomut;
QSet<QString> _verilenler;  // the window keys the program issued

void cevapla(QTcpSocket *s, int durum, const QByteArray &govde = {}, const QByteArray &tur = {},
             bool onbellekYok = false) {
  if (!s) return;
  static const QHash<int, QByteArray> nedenler = {{200, "OK"},
                                                  {204, "No Content"},
                                                  {400, "Bad Request"},
                                                  {403, "Forbidden"},
                                                  {404, "Not Found"},
                                                  {408, "Request Timeout"},
                                                  {409, "Conflict"},
                                                  {413, "Payload Too Large"},
                                                  {431, "Request Header Fields Too Large"},
                                                  {500, "Internal Server Error"},
                                                  {503, "Service Unavailable"}};
  QByteArray c = "HTTP/1.1 " + QByteArray::number(durum) + ' ' + nedenler.value(durum, "Error") + "\r\n";
  if (!tur.isEmpty()) c += "Content-Type: " + tur + "\r\n";
  if (onbellekYok) c += "Cache-Control: no-store\r\n";
  c += "Content-Length: " + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde;
  s->write(c);
  s->disconnectFromHost();
}

struct Istek {
  QByteArray yontem;
  QString yol;  // percent-decoded path
  QString k;    // the query parameter "k", decoded
  QHash<QByteArray, QByteArray> basliklar;
  QByteArray govde;
};

// One connection: reads one request in full within the read time, then
// serves it. A child of its socket, so it goes with it.
struct SunucuBaglantisi : QObject {
  QTcpSocket *soket = nullptr;
  QByteArray tampon;
  QTimer okumaSuresi;
  qsizetype aranan = 0;  // where the search for the header end goes on
  bool basliklarHazir = false;
  bool bitti = false;  // answered or answering: nothing more is read
  Istek istek;
  qsizetype govdeBasi = 0;
  qsizetype uzunluk = 0;
};

QHash<QTcpSocket *, SunucuBaglantisi *> _baglantilar;

// Stops reading a connection: it gets exactly one answer, whatever follows.
void birak(SunucuBaglantisi *b) {
  b->bitti = true;
  b->okumaSuresi.stop();
  b->tampon = QByteArray();
}

void reddet(SunucuBaglantisi *b, int durum) {
  birak(b);
  cevapla(b->soket, durum);
}

// A request target is a path and an optional query, nothing else: no
// absolute form ("http://host/..."), no authority form ("//host/..."), no
// "*", no fragment, no blank or control character.
bool hedefGecerli(const QByteArray &hedef) {
  if (!hedef.startsWith('/') || hedef.startsWith("//")) return false;
  for (const char c : hedef) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '#') return false;
  }
  return true;
}

// The header block; false when the connection was answered already.
bool basliklariOku(SunucuBaglantisi *b, qsizetype son) {
  const QList<QByteArray> satirlar = b->tampon.left(son).split('\n');
  const QByteArray ilkSatir =
      satirlar.value(0).endsWith('\r') ? satirlar.value(0).chopped(1) : satirlar.value(0);
  const QList<QByteArray> ilk = ilkSatir.split(' ');
  if (ilk.size() != 3 || ilk[0].isEmpty() || !ilk[2].startsWith("HTTP/1.") || !hedefGecerli(ilk[1])) {
    reddet(b, 400);
    return false;
  }
  Istek &ist = b->istek;
  ist.yontem = ilk[0];
  const qsizetype soru = ilk[1].indexOf('?');
  ist.yol = QUrl::fromPercentEncoding(soru < 0 ? ilk[1] : ilk[1].left(soru));
  if (soru >= 0) {
    const QUrlQuery sorgu(QString::fromLatin1(ilk[1].mid(soru + 1)));
    ist.k = sorgu.queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded);
  }
  for (qsizetype i = 1; i < satirlar.size(); ++i) {
    const QByteArray satir = satirlar[i].trimmed();
    if (satir.isEmpty()) continue;
    const qsizetype ik = satir.indexOf(':');
    if (ik <= 0) {
      reddet(b, 400);
      return false;
    }
    const QByteArray ad = satir.left(ik).trimmed().toLower();
    // Two of these would let the checks read one value and the rest of the
    // request mean another.
    if (ist.basliklar.contains(ad) && (ad == "host" || ad == "origin" || ad == "content-length")) {
      reddet(b, 400);
      return false;
    }
    ist.basliklar.insert(ad, satir.mid(ik + 1).trimmed());
  }
  // A length beside a transfer coding: another reader may take the body by
  // the coding where this one takes it by the length (HTTP/1.1 forbids the pair).
  if (ist.basliklar.contains("content-length") && ist.basliklar.contains("transfer-encoding")) {
    reddet(b, 400);
    return false;
  }
  bool uzunlukTamam = true;
  const qint64 uzunluk = ist.basliklar.value("content-length", "0").toLongLong(&uzunlukTamam);
  if (!uzunlukTamam || uzunluk < 0) {
    reddet(b, 400);
    return false;
  }
  // A declared body over the limit is refused before it is read; the limit
  // counts the body alone.
  if (uzunluk > _sinirlar.enBuyukGovde) {
    reddet(b, 413);
    return false;
  }
  b->uzunluk = qsizetype(uzunluk);
  b->govdeBasi = son + 4;
  b->basliklarHazir = true;
  return true;
}

void komutBekle(SunucuBaglantisi *b, const QString &k) {
  QTcpSocket *s = b->soket;
  if (_bekleyenKomut.contains(k)) {
    cevapla(s, 200, _bekleyenKomut.take(k).toUtf8(), "text/plain; charset=utf-8");
    return;
  }
  // One waiting poll per key: a second one cannot push the page's own poll
  // aside. A poll whose page went away no longer counts.
  if (QPointer<QTcpSocket> onceki = _komutlar.value(k);
      onceki && onceki->state() == QAbstractSocket::ConnectedState) {
    cevapla(s, 409);
    return;
  }
  _komutlar.insert(k, s);
  QObject::connect(s, &QTcpSocket::disconnected, s, [k, s] {
    if (_komutlar.value(k) == s) _komutlar.remove(k);
  });
  QTimer::singleShot(_uzunBeklemeMs, s, [k, s = QPointer<QTcpSocket>(s)] {
    if (s && _komutlar.value(k) == s) {
      _komutlar.remove(k);
      cevapla(s, 200, {}, "text/plain; charset=utf-8");
    }
  });
}

void sun(SunucuBaglantisi *b) {
  QTcpSocket *s = b->soket;
  const Istek &ist = b->istek;
  const QByteArray kendi = "127.0.0.1:" + QByteArray::number(SesSunucusu::port());
  if (ist.basliklar.value("host") != kendi) {
    cevapla(s, 403);
    return;
  }
  if (ist.basliklar.contains("origin") && ist.basliklar.value("origin") != "http://" + kendi) {
    cevapla(s, 403);
    return;
  }
  const QString &yol = ist.yol;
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
      // Only a page the program opened may speak for a window.
      if (!_verilenler.contains(ist.k)) {
        cevapla(s, 403);
        return;
      }
      const Json j = Json::parse(ist.govde.toStdString(), nullptr, false);
      if (j.is_discarded()) {
        cevapla(s, 500);
        return;
      }
      cevapla(s, 204);
      if (j.is_object()) Q_EMIT SesSunucusu::olaylar()->geldi(SesSunucuOlayi{j, ist.k});
    } else if (ist.yontem == "GET" && yol == QLatin1String("/komut")) {
      if (!_verilenler.contains(ist.k)) {
        cevapla(s, 403);
        return;
      }
      komutBekle(b, ist.k);
    } else {
      cevapla(s, 404);
    }
  } catch (...) {
    cevapla(s, 500);
  }
}

void oku(SunucuBaglantisi *b) {
  QTcpSocket *s = b->soket;
  if (b->bitti) {
    s->readAll();
    return;
  }
  b->tampon += s->readAll();
  if (!b->basliklarHazir) {
    const qsizetype son = b->tampon.indexOf("\r\n\r\n", std::max<qsizetype>(0, b->aranan - 3));
    if (son < 0) {
      if (b->tampon.size() > _sinirlar.enBuyukBaslik) reddet(b, 431);
      b->aranan = b->tampon.size();
      return;
    }
    if (son > _sinirlar.enBuyukBaslik) {
      reddet(b, 431);
      return;
    }
    if (!basliklariOku(b, son)) return;
  }
  if (b->tampon.size() - b->govdeBasi < b->uzunluk) return;
  b->istek.govde = b->tampon.mid(b->govdeBasi, b->uzunluk);
  birak(b);
  sun(b);
}

void yeniBaglanti() {
  while (QTcpSocket *s = _sunucu->nextPendingConnection()) {
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    if (_baglantilar.size() >= _sinirlar.enCokBaglanti) {
      cevapla(s, 503);
      continue;
    }
    auto *b = new SunucuBaglantisi;
    b->setParent(s);
    b->soket = s;
    _baglantilar.insert(s, b);
    QObject::connect(s, &QObject::destroyed, [s] { _baglantilar.remove(s); });
    // A request that is not complete in time is answered and closed, however
    // slowly its bytes keep coming.
    b->okumaSuresi.setSingleShot(true);
    QObject::connect(&b->okumaSuresi, &QTimer::timeout, b, [b] { reddet(b, 408); });
    b->okumaSuresi.start(_sinirlar.okumaSuresiMs);
    QObject::connect(s, &QTcpSocket::readyRead, b, [b] { oku(b); });
    if (s->bytesAvailable() > 0) oku(b);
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
  if (!_verilenler.contains(anahtar)) return;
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

QString SesSunucusu::anahtarVer() {
  QString k;
  do {
    k.clear();
    quint32 r = QRandomGenerator::system()->generate();
    for (int i = 0; i < 8; ++i, r >>= 4) k += QLatin1Char("0123456789abcdef"[r & 0xF]);
  } while (_verilenler.contains(k));
  _verilenler.insert(k);
  return k;
}

void SesSunucusu::anahtarBirak(const QString &anahtar) {
  _verilenler.remove(anahtar);
  _bekleyenKomut.remove(anahtar);
  if (auto s = _komutlar.take(anahtar)) cevapla(s, 200, {}, "text/plain; charset=utf-8");
}

void SesSunucusu::sinirlarAyarla(const Sinirlar &sinirlar) { _sinirlar = sinirlar; }
SesSunucusu::Sinirlar SesSunucusu::sinirlar() { return _sinirlar; }
int SesSunucusu::baglantiSayisi() { return int(_baglantilar.size()); }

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
  _verilenler.clear();
}

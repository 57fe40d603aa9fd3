#include "servis/terazi_seri.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>
#include <QTimer>
#include <memory>

#include "kurallar/terazi.h"

namespace terazi_seri {
namespace {

constexpr int kOkumaBoyu = 64;
constexpr int kBirikimSiniri = 200;

int kapiNumarasi(const QString &ad) {
  static const QRegularExpression son(QStringLiteral("(\\d+)$"));
  const auto m = son.match(ad);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Owns the reader's thread on the caller's side. Deleting it stops the
// reader and waits for its thread, so the port is closed afterwards.
class Baglanti : public QObject {
  Q_OBJECT
 public:
  Baglanti(const QString &kapi) {
    okuyucu_ = new TeraziOkuyucu(kapi);
    okuyucu_->moveToThread(&is_);
    connect(&is_, &QThread::finished, okuyucu_, &QObject::deleteLater);
    connect(&is_, &QThread::started, okuyucu_, &TeraziOkuyucu::baslat);
  }
  ~Baglanti() override {
    if (is_.isRunning()) {
      QMetaObject::invokeMethod(okuyucu_, &TeraziOkuyucu::durdur, Qt::QueuedConnection);
      is_.quit();
      is_.wait();
    }
  }
  void baslat() { is_.start(); }
  TeraziOkuyucu *okuyucu() const { return okuyucu_; }
 Q_SIGNALS:
  void beklemeBitti();

 private:
  QThread is_;
  TeraziOkuyucu *okuyucu_;
};

}  // namespace

QStringList seriKapilar() {
  QStringList adlar;
  for (const QSerialPortInfo &k : QSerialPortInfo::availablePorts())
    if (!k.portName().isEmpty() && !adlar.contains(k.portName())) adlar << k.portName();
  std::stable_sort(adlar.begin(), adlar.end(), [](const QString &a, const QString &b) {
    const QString oa = a.left(a.size() - QString::number(kapiNumarasi(a)).size());
    const QString ob = b.left(b.size() - QString::number(kapiNumarasi(b)).size());
    if (oa != ob) return oa < ob;
    return kapiNumarasi(a) < kapiNumarasi(b);
  });
  return adlar;
}

TeraziOkuyucu::TeraziOkuyucu(QString kapi, qint32 baud) : kapi_(std::move(kapi)), baud_(baud) {}

void TeraziOkuyucu::baslat() {
  port_ = new QSerialPort(this);
  port_->setPortName(kapi_);
  if (!port_->open(QIODevice::ReadWrite)) {
    delete port_;
    port_ = nullptr;
    Q_EMIT acilamadi(kapi_ + QStringLiteral(" açılamadı (başka bir program kullanıyor olabilir)."));
    return;
  }
  if (!port_->setBaudRate(baud_) || !port_->setDataBits(QSerialPort::Data8) ||
      !port_->setParity(QSerialPort::NoParity) || !port_->setStopBits(QSerialPort::OneStop) ||
      !port_->setFlowControl(QSerialPort::NoFlowControl)) {
    port_->close();
    delete port_;
    port_ = nullptr;
    Q_EMIT acilamadi(kapi_ + QStringLiteral(" ayarlanamadı."));
    return;
  }
  connect(port_, &QSerialPort::readyRead, this, &TeraziOkuyucu::oku);
  connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError || !calisiyor_) return;
    // A failed read (a scale unplugged): the reading ends.
    calisiyor_ = false;
    if (port_) port_->close();
    Q_EMIT bitti();
  });
  Q_EMIT acildi();
}

void TeraziOkuyucu::oku() {
  while (calisiyor_ && port_ && port_->bytesAvailable() > 0) {
    const QByteArray parca = port_->read(kOkumaBoyu);
    if (parca.isEmpty()) break;
    birikim_ += QString::fromLatin1(parca);
    if (birikim_.size() > kBirikimSiniri) birikim_ = birikim_.right(kBirikimSiniri);
    if (const auto kg = terazi::agirlikOku(birikim_)) Q_EMIT agirlikGeldi(*kg);
  }
}

void TeraziOkuyucu::durdur() {
  calisiyor_ = false;
  if (port_) {
    port_->close();
    delete port_;
    port_ = nullptr;
  }
}

QCoro::Task<DurdurFonksiyonu> teraziyeBaglan(QString kapi, std::function<void(double)> agirlikGeldi,
                                             std::function<void()> kapandi,
                                             std::chrono::milliseconds elSikismaSuresi) {
  auto *baglanti = new Baglanti(kapi);
  QPointer<Baglanti> bekci(baglanti);
  struct Durum {
    bool bitti = false;
    QString hata;
    bool acildi = false;
  };
  auto durum = std::make_shared<Durum>();
  TeraziOkuyucu *ok = baglanti->okuyucu();
  QObject::connect(ok, &TeraziOkuyucu::acildi, baglanti, [durum] { durum->acildi = true; });
  QObject::connect(ok, &TeraziOkuyucu::acilamadi, baglanti, [durum](const QString &m) { durum->hata = m; });

  // One signal for the end of the wait, whichever way it ends.
  QTimer bekleme;
  bekleme.setSingleShot(true);
  QObject::connect(&bekleme, &QTimer::timeout, baglanti, &Baglanti::beklemeBitti);
  QObject::connect(ok, &TeraziOkuyucu::acildi, baglanti, &Baglanti::beklemeBitti);
  QObject::connect(ok, &TeraziOkuyucu::acilamadi, baglanti, &Baglanti::beklemeBitti);
  bekleme.start(elSikismaSuresi);
  baglanti->baslat();
  co_await qCoro(baglanti, &Baglanti::beklemeBitti);
  bekleme.stop();

  if (!bekci) throw TeraziHatasi(QStringLiteral("Terazi yanıt vermedi."));
  if (!durum->acildi) {
    // Late or failed: the reader is stopped and its thread ended, so it
    // cannot keep the port open with nobody listening.
    const QString hata = durum->hata;
    delete baglanti;
    throw TeraziHatasi(hata.isEmpty() ? QStringLiteral("Terazi yanıt vermedi.") : hata);
  }

  auto etkin = std::make_shared<bool>(true);
  QObject::connect(ok, &TeraziOkuyucu::agirlikGeldi, baglanti, [etkin, agirlikGeldi](double kg) {
    if (*etkin && agirlikGeldi) agirlikGeldi(kg);
  });
  QObject::connect(ok, &TeraziOkuyucu::bitti, baglanti, [etkin, kapandi, bekci] {
    if (!*etkin) return;
    *etkin = false;
    if (bekci) bekci->deleteLater();
    if (kapandi) kapandi();
  });
  co_return [etkin, bekci]() {
    if (!*etkin) {
      if (bekci) bekci->deleteLater();
      return;
    }
    *etkin = false;
    if (bekci) bekci->deleteLater();
  };
}

}  // namespace terazi_seri

#include "terazi_seri.moc"

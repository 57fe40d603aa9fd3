#include "servis/terazi_seri.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>
#include <QTimer>
#include <atomic>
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

std::atomic<int> acikBaglantiSayisi{0};

// Owns the reader's thread on the caller's side. kapat() asks the reader to
// close the port and end its thread without waiting on the calling thread;
// the object deletes itself once the thread has ended.
class TeraziBaglantisi : public QObject {
  Q_OBJECT
 public:
  explicit TeraziBaglantisi(const QString &kapi) {
    ++acikBaglantiSayisi;
    okuyucu_ = new TeraziOkuyucu(kapi);
    okuyucu_->moveToThread(&is_);
    connect(&is_, &QThread::finished, okuyucu_, &QObject::deleteLater);
    connect(&is_, &QThread::started, okuyucu_, &TeraziOkuyucu::baslat);
    connect(&is_, &QThread::finished, this, &QObject::deleteLater, Qt::QueuedConnection);
  }
  ~TeraziBaglantisi() override {
    // Only at program end can the thread still run here: stop it at once.
    if (is_.isRunning()) {
      is_.quit();
      is_.wait();
    }
    --acikBaglantiSayisi;
  }
  void baslat() { is_.start(); }
  void kapat() {
    if (kapaniyor_) return;
    kapaniyor_ = true;
    QMetaObject::invokeMethod(okuyucu_, &TeraziOkuyucu::durdur, Qt::QueuedConnection);
  }
  TeraziOkuyucu *okuyucu() const { return okuyucu_; }
  // The wait for the hand-shake ends once, whichever way comes first: a
  // second signal would reach a waiter that no longer exists.
  void beklemeyiBitir() {
    if (beklemeBitti_) return;
    beklemeBitti_ = true;
    Q_EMIT beklemeBitti();
  }
 Q_SIGNALS:
  void beklemeBitti();

 private:
  QThread is_;
  TeraziOkuyucu *okuyucu_;
  bool kapaniyor_ = false;
  bool beklemeBitti_ = false;
};

}  // namespace

QStringList kapilariSirala(const QStringList &adlar) {
  QStringList s;
  for (const QString &a : adlar)
    if (!a.isEmpty() && !s.contains(a)) s << a;
  std::stable_sort(s.begin(), s.end(), [](const QString &a, const QString &b) {
    const int na = kapiNumarasi(a), nb = kapiNumarasi(b);
    const QString oa = na < 0 ? a : a.left(a.size() - QString::number(na).size());
    const QString ob = nb < 0 ? b : b.left(b.size() - QString::number(nb).size());
    if (oa != ob) return oa < ob;
    return na < nb;
  });
  return s;
}

int acikBaglantilar() { return acikBaglantiSayisi; }

QStringList seriKapilar() {
  QStringList adlar;
  for (const QSerialPortInfo &k : QSerialPortInfo::availablePorts()) adlar << k.portName();
  return kapilariSirala(adlar);
}

TeraziOkuyucu::TeraziOkuyucu(QString kapi, qint32 baud) : kapi_(std::move(kapi)), baud_(baud) {}

void TeraziOkuyucu::baslat() {
  if (!calisiyor_) return;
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
    // A failed read (a scale unplugged): the reading ends and the port is freed.
    calisiyor_ = false;
    if (port_) {
      port_->close();
      port_->deleteLater();
      port_ = nullptr;
    }
    Q_EMIT bitti();
  });
  Q_EMIT acildi();
}

void TeraziOkuyucu::oku() {
  while (calisiyor_ && port_ && port_->bytesAvailable() > 0) {
    const QByteArray parca = port_->read(kOkumaBoyu);
    if (parca.isEmpty()) break;
    // Latin-1: every byte is a character, so nothing a scale sends can fail to decode.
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
  if (QThread *is = thread(); is && is != QCoreApplication::instance()->thread()) is->quit();
}

QCoro::Task<DurdurFonksiyonu> teraziyeBaglan(QString kapi, std::function<void(double)> agirlikGeldi,
                                             std::function<void()> kapandi,
                                             std::chrono::milliseconds elSikismaSuresi) {
  auto *baglanti = new TeraziBaglantisi(kapi);
  struct Durum {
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
  QObject::connect(&bekleme, &QTimer::timeout, baglanti, &TeraziBaglantisi::beklemeyiBitir);
  QObject::connect(ok, &TeraziOkuyucu::acildi, baglanti, &TeraziBaglantisi::beklemeyiBitir);
  QObject::connect(ok, &TeraziOkuyucu::acilamadi, baglanti, &TeraziBaglantisi::beklemeyiBitir);
  const QDeadlineTimer sonSure(elSikismaSuresi);
  bekleme.start(elSikismaSuresi);
  baglanti->baslat();
  co_await qCoro(baglanti, &TeraziBaglantisi::beklemeBitti);
  bekleme.stop();

  // A hand-shake counts only within the wait, by the clock: one that was
  // queued behind a busy event loop past the limit is late all the same.
  if (!durum->acildi || sonSure.hasExpired()) {
    // Late or failed: the reader is told to close the port and end, so it
    // cannot keep the port locked with nobody listening.
    const QString hata = durum->hata;
    QObject::disconnect(ok, nullptr, baglanti, nullptr);
    baglanti->kapat();
    throw TeraziHatasi(hata.isEmpty() ? QStringLiteral("Terazi yanıt vermedi.") : hata);
  }

  QPointer<TeraziBaglantisi> bekci(baglanti);
  auto etkin = std::make_shared<bool>(true);
  QObject::connect(ok, &TeraziOkuyucu::agirlikGeldi, baglanti, [etkin, agirlikGeldi](double kg) {
    if (*etkin && agirlikGeldi) agirlikGeldi(kg);
  });
  QObject::connect(ok, &TeraziOkuyucu::bitti, baglanti, [etkin, kapandi, bekci] {
    if (!*etkin) return;
    *etkin = false;
    if (bekci) bekci->kapat();
    if (kapandi) kapandi();
  });
  co_return [etkin, bekci]() {
    if (!*etkin) return;
    *etkin = false;
    if (bekci) bekci->kapat();
  };
}

}  // namespace terazi_seri

#include "terazi_seri.moc"

// A weighing scale on a serial port: a reader in its own thread opens the
// port at 9600 baud, 8 data bits, no parity, 1 stop bit, reads what the scale
// sends and reports each weight found in it (terazi::agirlikOku) by signals.
#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <stdexcept>

class QSerialPort;

namespace terazi_seri {

// The serial ports of this computer, in the order the system numbers them.
QStringList seriKapilar();
// Port names without duplicates, grouped by their letters and ordered by
// their number within a group (ttyS2 before ttyS10).
QStringList kapilariSirala(const QStringList &adlar);

// A connection that could not be made; the text is for the user.
class TeraziHatasi : public std::runtime_error {
 public:
  explicit TeraziHatasi(const QString &metin) : std::runtime_error(metin.toStdString()), metin_(metin) {}
  QString metin() const { return metin_; }

 private:
  QString metin_;
};

// Runs in the reader's thread; reached only by queued calls and signals.
class TeraziOkuyucu : public QObject {
  Q_OBJECT
 public:
  explicit TeraziOkuyucu(QString kapi, qint32 baud = 9600);
 public Q_SLOTS:
  void baslat();
  void durdur();
 Q_SIGNALS:
  void acildi();
  void acilamadi(const QString &metin);
  void agirlikGeldi(double kg);
  void bitti();  // the reading ended by itself (device gone)

 private:
  void oku();
  QString kapi_;
  qint32 baud_;
  QSerialPort *port_ = nullptr;
  QString birikim_;
  bool calisiyor_ = true;
};

using DurdurFonksiyonu = std::function<void()>;

// The connections whose reader thread has not ended and been cleaned up yet;
// each one goes soon after its stop, its failed hand-shake or the device's
// end. Once a connection is gone, none of its callbacks can run any more.
int acikBaglantilar();

// Connects to the scale on the port (a name such as ttyUSB0, or a device
// path). Weights and the end of the reading reach the callbacks on the
// calling thread until the returned stop function is called; calling it
// again does nothing, and neither callback runs after it. Fails with
// TeraziHatasi: the reader's text, or "Terazi yanıt vermedi." when the port
// does not answer within the hand-shake time; a reader that answers later is
// stopped and its port closed, so the port does not stay locked.
QCoro::Task<DurdurFonksiyonu> teraziyeBaglan(
    QString kapi, std::function<void(double)> agirlikGeldi, std::function<void()> kapandi,
    std::chrono::milliseconds elSikismaSuresi = std::chrono::seconds(5));

}  // namespace terazi_seri

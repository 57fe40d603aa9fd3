// Listening to a tree path (Agac::dinle): a stream that delivers a full read
// of the path, then a new full read 150 ms after the last change of the
// backend tables behind it (told by "yol_dinleme", one realtime channel per
// table). Streams of courier lists also merge the couriers' live locations,
// polled through "kurye_konumlari" once per owner every 20 s while the window
// is in the foreground.
//
// The stream has one listener; it starts when listened to and is cancelled
// when destroyed (a screen keeps it as a member) or by iptal().
#pragma once
#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "platform/json.h"

class GercekZamanliKanal;
class GercekZamanliIstemci;

// A path of a courier list or of one courier (Agac::_kuryeYolu).
struct KuryeYolu {
  QString sahip;  // the owner code (a business or an intermediary organisation)
  QString tur;    // "ana" for ".../kuryeler", "yan" for ".../yanKuryeler"
  QString tel;    // the phone of one courier; empty for the whole list
};

class AgacAkisi : public QObject {
  Q_OBJECT
 public:
  using VeriIsleyici = std::function<void(const Json &deger)>;
  using HataIsleyici = std::function<void(std::exception_ptr hata)>;

  ~AgacAkisi() override;

  // Starts the stream (only the first call counts): every delivered value
  // goes to `veri`, every failed read to `hata`; the stream stays open.
  void dinle(VeriIsleyici veri, HataIsleyici hata = {});
  // Cancels: nothing is delivered afterwards, channels, timer and location
  // registration are gone.
  void iptal();

  bool kapali() const { return kapali_; }
  const std::optional<Json> &sonDeger() const { return sonDeger_; }
  int kanalSayisi() const { return static_cast<int>(kanallar_.size()); }

 private:
  friend class Agac;
  AgacAkisi(QString yol, Json sorgu);
  QCoro::Task<> baslat();
  QCoro::Task<> tamOku();
  QCoro::Task<> abonelikOkumasi();
  void tetikle();
  void konumlarGeldi(const Json &liste);
  void teslimEt(const Json &deger);

  QString yol_;
  QString temizYol_;
  Json sorgu_;
  VeriIsleyici veri_;
  HataIsleyici hata_;
  bool basladi_ = false;
  bool kapali_ = false;
  std::optional<Json> sonDeger_;
  std::optional<Json> sonOkunan_;  // the backend's value of the last read, without merges
  QTimer yenidenOku_;
  std::vector<QPointer<GercekZamanliKanal>> kanallar_;
  QPointer<GercekZamanliIstemci> istemci_;
  std::function<void()> konumKaydi_;  // cancels the location registration
  std::optional<KuryeYolu> kurye_;
};

// Settings of the location poll; start-up and tests set them.
namespace agac_dinle {
// Period of the poll of one owner (20 s); applies to owners registered afterwards.
void konumAraligiAyarla(std::chrono::milliseconds aralik);
// The application's lifecycle state: true when the window is in the
// foreground, nothing when unknown (then every tick polls). Start-up gives
// e.g. [] { return qApp->applicationState() == Qt::ApplicationActive; }.
void onPlandaAyarla(std::function<std::optional<bool>()> onPlanda);
}  // namespace agac_dinle

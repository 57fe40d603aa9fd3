// The distribution map: couriers out with their predicted paths, stops and
// return times, and the drive routes of a chosen courier's packages.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/harita/paket_rotalari.h"
#include "platform/karo_haritasi.h"
#include "veri/havuz.h"
#include "veri/kurye.h"

class QTimer;
class TemelHarita;

class DagitimHaritasi : public QWidget {
  Q_OBJECT
 public:
  struct Girdi {
    bool gosterilir = true;
    QList<Kurye> kuryeler;
    QList<DagitimPaketi> paketler;
    std::optional<KonumNoktasi> merkez;
    std::optional<QString> seciliTel;
    QString firmaKodu;
  };
  explicit DagitimHaritasi(QWidget *ust = nullptr);

  void ayarla(Girdi g);
  void kuryeSecinceAyarla(std::function<void(QString)> f) { kuryeSecince_ = std::move(f); }
  // The clock of the return minutes (tests); epoch ms.
  void saatAyarla(std::function<qint64()> f) { saat_ = std::move(f); }

  TemelHarita *haritaOgesi() const { return harita_; }
  const QMap<QString, harita::PaketRotasi> &rotalar() const { return rotalar_; }
  QString sonRotaIstegi() const { return sonIstek_; }
  // What the last drawing put on the map (tests and the benchmark).
  struct Cizim {
    std::vector<HaritaIsareti> isaretler;
    std::vector<CizgiKatmani::Cizgi> cizgiler;
    std::vector<KonumNoktasi> odak;
    QString anahtar;
  };
  const Cizim &sonCizim() const { return cizim_; }
  // The drawn couriers: those with a path of two points or more, or a
  // position while out ("dagitim" or "donus").
  static QList<Kurye> cizilenKuryeler(const QList<Kurye> &k);
  // " · dönüş 14:05 (12 dk)", or empty.
  static QString donusYazisi(const Kurye &k, qint64 simdi);
  static QString gorunenAd(const Kurye &k);

 Q_SIGNALS:
  void rotalarGeldi();

 private:
  void ciz();
  void rotalariIste(const std::optional<Kurye> &kurye);
  QCoro::Task<> rotalariGetir(QString anahtar, QString firmaKodu, QList<harita::RotaIstegi> istekler,
                              std::optional<KonumNoktasi> merkez);
  Girdi g_;
  TemelHarita *harita_;
  QTimer *saatZamanlayici_;
  std::function<void(QString)> kuryeSecince_;
  std::function<qint64()> saat_;
  QMap<QString, harita::PaketRotasi> rotalar_;
  QString sonIstek_;
  Cizim cizim_;
};

// The "Kurye ve harita" block of a business's couriers page: today's package
// figures, the couriers' figures, the packages on the road now, and the firm
// map; either the figures or the map on top, remembered on this computer.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "veri/isletme.h"
#include "veri/kurye.h"
#include "veri/paketler_islem.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace teslim_kurye_ozeti {
// The seven figures of a day summary, each missing until its source came:
// today's packages, late and cancelled ones, registered couriers, couriers on
// shift and out on delivery, and packages on the road now.
struct Sayilar {
  std::optional<int> paket, gec, iptal;
  std::optional<int> kayitli, mesaide, dagitimda;
  std::optional<int> yoldaki;
};
Sayilar say(const std::optional<QList<Kurye>> &kuryeler, const std::optional<KuryeGunOzetleri> &ozetler,
            std::optional<int> yoldaki);

// The three live reads a courier day summary counts from: the couriers, their
// day summaries and the packages on the road. Every delivery calls `degisti`;
// the streams are cancelled in the order they were made.
class GunAkislari {
 public:
  GunAkislari(const QString &firmaKodu, std::function<void()> degisti);
  ~GunAkislari();
  GunAkislari(const GunAkislari &) = delete;
  GunAkislari &operator=(const GunAkislari &) = delete;
  Sayilar say() const { return teslim_kurye_ozeti::say(kuryeler_, ozetler_, yoldaki_); }
  std::optional<int> yoldaki() const { return yoldaki_; }

 private:
  std::optional<QList<Kurye>> kuryeler_;
  std::optional<KuryeGunOzetleri> ozetler_;
  std::optional<int> yoldaki_;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::unique_ptr<PaketAkisi<KuryeGunOzetleri>> ozetAkisi_;
  std::unique_ptr<PaketAkisi<QList<DagitimPaketi>>> dagitimAkisi_;
};
}  // namespace teslim_kurye_ozeti

class TeslimKuryeOzeti : public QWidget {
  Q_OBJECT
 public:
  TeslimKuryeOzeti(const Isletme &isletme, std::optional<QString> odak, QWidget *ust = nullptr);
  ~TeslimKuryeOzeti() override;

  bool haritaUstte() const { return haritaUstte_; }
  void degistir();
  // The value shown in the box with this label ("…" until its input came).
  QString kutuDegeri(const QString &etiket) const;
  bool kutuRenkli(const QString &etiket) const;
  // The width of one box at the present width.
  int kutuGenisligi() const;
  QWidget *haritaYeri() const { return haritaYeri_; }

  // The box width for an available width (pure).
  static int kutuGenisligi(int genislik);

 Q_SIGNALS:
  void cizildi();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  void ciz();
  QWidget *bolum(const QString &baslik, const QList<QWidget *> &kutular);
  QWidget *kutu(const QString &etiket, std::optional<int> deger, std::optional<QColor> renk = std::nullopt);

  Isletme isletme_;
  std::optional<QString> odak_;
  bool haritaUstte_ = false;
  std::unique_ptr<teslim_kurye_ozeti::GunAkislari> akislar_;
  QPushButton *cevir_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  QWidget *sekiller_ = nullptr;
  QWidget *haritaBlogu_ = nullptr;
  QWidget *haritaYeri_ = nullptr;
  QList<QWidget *> kutular_;
};

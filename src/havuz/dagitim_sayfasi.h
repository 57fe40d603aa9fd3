// The distribution page: the business's packages out for delivery, courier by
// courier, with the packages each has delivered on this trip, his expected
// return, the suggested stop order, and one row per package ("Teslim et",
// "Geri al", the package map); above them the switchable distribution map.
#pragma once
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "havuz/havuz_arka.h"
#include "havuz/islem_kilidi.h"
#include "platform/karo_haritasi.h"
#include "veri/havuz.h"
#include "veri/isletme.h"
#include "veri/kurye.h"
#include "veri/paketler_islem.h"

class DagitimHaritasi;
class QLabel;
class QPushButton;
class QVBoxLayout;

class DagitimSayfasi : public QWidget {
  Q_OBJECT
 public:
  struct Grup {
    QString ad;
    QList<DagitimPaketi> aktif;
    QString tel;
    QList<DagitimPaketi> teslim;
  };
  // Courier phone to the packages that left while he was out, in order of
  // first appearance.
  using Teslimler = QList<QPair<QString, QList<DagitimPaketi>>>;

  explicit DagitimSayfasi(const Isletme &isletme, QWidget *ust = nullptr);
  ~DagitimSayfasi() override;

  QString f() const { return kod_; }
  QList<Grup> gruplar() const;
  std::optional<QString> seciliKurye() const { return secili_; }
  bool haritaAcik() const { return haritaAcik_; }
  const Teslimler &teslimler() const { return teslimler_; }
  DagitimHaritasi *harita() const { return harita_; }

  // The pure rules (tests).
  static Teslimler teslimleriHesapla(const Teslimler &eski, const QList<DagitimPaketi> &onceki,
                                     const QList<DagitimPaketi> &simdiki, const QList<Kurye> &kuryeler,
                                     const QSet<QString> &geriAlinanlar);
  static QList<Grup> gruplariHesapla(const QList<DagitimPaketi> &paketler, const Teslimler &teslimler,
                                     const QList<Kurye> &kuryeler);
  // "🧭 Önerilen sıra: 1. 1042 → 2. Adisyonsuz · ~4,5 km · ~18 dk", or empty.
  static QString onerilenSiraSatiri(const havuz_arka::OnerilenSira &onerilenSira,
                                    const QList<DagitimPaketi> &aktif);
  static QString grupBasligi(const Grup &g);

  void listedenSec(const QString &tel);
  void haritaDegistir();

 private:
  void teslimleriGuncelle();
  void ciz();
  QWidget *grupKarti(const Grup &g);
  QWidget *paketSatiri(const DagitimPaketi &p, bool teslimEdildi, const std::optional<Kurye> &kurye);
  std::optional<Kurye> kurye(const QString &tel) const;
  KuryeReferansi kuryeKaydi(const DagitimPaketi &p) const;
  QCoro::Task<> geriAl(DagitimPaketi p);
  QCoro::Task<> teslimEt(DagitimPaketi p);
  QCoro::Task<> merkezOku();

  QString kod_;
  std::unique_ptr<PaketAkisi<QList<DagitimPaketi>>> paketAkisi_;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  IslemKilidi kilit_;  // the pool page's lock, keyed by package id
  std::optional<QList<DagitimPaketi>> paketler_;
  QList<Kurye> kuryeler_;
  std::optional<KonumNoktasi> merkez_;
  bool haritaAcik_ = false;
  std::optional<QString> secili_;
  Teslimler teslimler_;
  QList<DagitimPaketi> onceki_;
  QSet<QString> geriAlinanlar_;

  QPushButton *haritaDugmesi_ = nullptr;
  DagitimHaritasi *harita_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
};

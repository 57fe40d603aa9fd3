// The business's own couriers working at one linked firm right now: where
// they are, on shift or on a break, the firm's packages they carry, the day's
// deliveries and until when each is lent; lending further couriers (or asking
// them first) and withdrawing a lent one. Read again every 60 s.
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "firmalar/firmalar_arka.h"
#include "ortak/teslim/araci_haritasi.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "platform/json.h"

class QVBoxLayout;

class FirmadakiKuryelerim : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  FirmadakiKuryelerim(QString isletmeKodu, QString firmaKodu, QWidget *ust = nullptr);
  ~FirmadakiKuryelerim() override;

  // The three reads one after the other, then one change of the state.
  QCoro::Task<> yukle();
  QCoro::Task<> gonder();
  QCoro::Task<> geriCek(Json paylasim);

  // The send form.
  void formAc();
  void formKapat();
  void cipDokun(const QString &tel);
  void suresizAyarla(bool v);
  void sorAyarla(bool v);
  void kesAyarla(bool v);
  void bitisAyarla(const QDateTime &bitis);
  // A tap on the map.
  void noktaSec(const AraciNoktasi &nokta);

  const std::optional<Json> &durum() const { return durum_; }
  const Json &kuryelerim() const { return kuryelerim_; }
  const QHash<QString, Json> &gidenler() const { return gidenler_; }
  const std::optional<QStringList> &secilenler() const { return secilenler_; }
  bool suresiz() const { return suresiz_; }
  const QDateTime &bitis() const { return bitis_; }
  const std::optional<QString> &secili() const { return secili_; }
  AraciHaritasi *harita() const { return harita_; }
  QTimer *yenilemeSaati() const { return yenileme_.zamanlayici(); }
  // The map's points for a status record and the firm's code.
  static QList<AraciNoktasi> noktalar(const Json &durum, const QString &firmaKodu);

  // The end the form opens with: four hours on, at the whole hour.
  static QDateTime bitisBaslangici(const QDateTime &simdi);
  // An end as "bit_" takes it: UTC in ISO 8601 with milliseconds.
  static QString bitYazisi(const QDateTime &bitis);
  // Tests: the clock the form opens with (local time).
  static void saatAyarla(std::function<QDateTime()> saat);

 protected:
  void mesajlarDegisti() override { ciz(); }

 private:
  void ciz();
  QWidget *kuryeSatiri(const firmalar_arka::FirmadakiKurye &k,
                       const QList<firmalar_arka::FirmaPaketi> &paketler);
  QWidget *form();
  QString firma_;
  std::optional<Json> durum_;
  Json kuryelerim_ = Json::array();
  QHash<QString, Json> gidenler_;
  std::optional<QString> secili_;
  std::optional<QStringList> secilenler_;
  bool suresiz_ = true;
  bool sor_ = false;
  bool kes_ = false;
  QDateTime bitis_;
  TeslimYenileme yenileme_;
  AraciHaritasi *harita_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
};

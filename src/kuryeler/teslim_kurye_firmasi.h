// A courier firm's view of all its couriers: on shift and idle counts, its
// pending requests and the client firms short of couriers, a map of the
// couriers, and a searchable list whose open row holds the courier's task
// section. The status is read again every 60 s.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "platform/json.h"
#include "veri/kurye_gorev_okuma.h"

class AraciHaritasi;
class OkumaDurumu;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TeslimAraciDestekGonder;
class TeslimAraciFirmaTalepleri;
class TeslimGorevBolumu;

namespace teslim_kurye {
// The label of a task kind; the kind itself when it has none.
QString gorevEtiketi(const QString &tur);
// Whether a courier passes the search (general Unicode lower case).
bool aramaUyar(const kurye_gorev_okuma::DurumKuryesi &kurye, const QString &sorgu);
// The number of couriers a posting asks for: missing minus idle (a negative
// idle count counts 0); nothing when that is not above 0. The same of a
// status map as received.
std::optional<int> ilanSayisi(const kurye_gorev_okuma::FirmaDurumu &durum);
std::optional<int> ilanSayisi(const Json &durum);
}  // namespace teslim_kurye

class TeslimKuryeFirmasiKuryeleri : public QWidget {
  Q_OBJECT
 public:
  TeslimKuryeFirmasiKuryeleri(QString kod, std::optional<QString> secili, QWidget *ust = nullptr);
  ~TeslimKuryeFirmasiKuryeleri() override;

  const std::optional<kurye_gorev_okuma::FirmaDurumu> &durum() const { return durum_; }
  std::optional<QString> secili() const { return secili_; }
  const QMap<QString, QString> &istihdamlar() const { return istihdam_; }
  QLineEdit *aramaAlani() const { return arama_; }
  AraciHaritasi *harita() const { return harita_; }
  bool isteklerAcik() const { return istekler_; }
  bool eksiklerAcik() const { return eksikler_; }
  // The phones of the rows shown, in order.
  QStringList satirlar() const;
  QTimer *yenilemeSaati() const { return yenileme_.zamanlayici(); }

  void sec(const QString &tel);
  void isteklerDegistir();
  void eksiklerDegistir();
  void ilanVer();
  QCoro::Task<> yukle();

 Q_SIGNALS:
  void cizildi();

 private:
  friend class KuryeFirmasiOlcumu;
  void ciz();
  void ustSatiriCiz(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d);
  void isteklerKutusu(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d);
  void talepVeDestek(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d,
                     QPointer<TeslimAraciFirmaTalepleri> talepler,
                     QPointer<TeslimAraciDestekGonder> destekFormu);
  void eksiklerKutusu(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d);
  void listeyiCiz();
  // The search shows the rows that pass and hides the others.
  void suz();
  QWidget *kuryeSatiri(const kurye_gorev_okuma::DurumKuryesi &k);
  void kuryeyeGit(const QString &tel, bool mesai);

  QString kod_;
  std::optional<kurye_gorev_okuma::FirmaDurumu> durum_;
  QMap<QString, QString> istihdam_;
  bool istekler_ = false;
  bool eksikler_ = false;
  std::optional<QString> secili_;
  TeslimYenileme yenileme_;
  QLineEdit *arama_ = nullptr;
  AraciHaritasi *harita_ = nullptr;
  QVBoxLayout *ust_ = nullptr;
  QWidget *ustIcerik_ = nullptr;
  // The sharing requests keep their chosen couriers across redraws.
  QPointer<QWidget> paylasim_;
  OkumaDurumu *okuma_ = nullptr;
  QWidget *listeKarti_ = nullptr;
  QVBoxLayout *satirDuzeni_ = nullptr;
  QWidget *satirIcerik_ = nullptr;
  QHash<QString, QPointer<TeslimGorevBolumu>> gorevler_;
  struct Satirlar {
    kurye_gorev_okuma::DurumKuryesi kurye;
    QWidget *satir = nullptr;
    QWidget *cizgi = nullptr;
  };
  QList<Satirlar> satirlar_;
};

// The regional firm search of the firms page: firms and products among the
// linked firms ("bagli"), among the platform's firms around the business
// ("sistem"), or on a map that adds shops outside the platform ("harita");
// each firm as a result card with its contact buttons, catalogue and
// product order, each outside shop with its contact buttons and an
// invitation.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"
#include "platform/karo_haritasi.h"

class Katalog;
class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class TemelHarita;
namespace bilesenler {
struct Yazim;
}

namespace teslim_bolge {
// The search map's points: the centre, then every firm and place with
// numeric lat and lng; to fit only when there are at least two.
std::vector<KonumNoktasi> aramaNoktalari(const std::optional<KonumNoktasi> &merkez,
                                         const QList<Json> &firmalar, const QList<Json> &yerler);
// "firms:places:" followed by the firms' codes.
QString aramaSigdirmaAnahtari(const QList<Json> &firmalar, const QList<Json> &yerler);
// The grey preview line of a card.
QString onizlemeSatiri(const Json &firma);
// The arguments of "bolge_firma_ara" without "f".
Json aramaArgumanlari(const QString &kapsam, const QString &metin, const QString &sira, int kmSiniri);
}  // namespace teslim_bolge

// The map of the map view: the business, the outside places and the firms
// as circles; the selected one larger.
class AramaHaritasi : public QWidget {
  Q_OBJECT
 public:
  using Sec = std::function<void(QString, Json)>;
  explicit AramaHaritasi(Sec sec, QWidget *ust = nullptr);
  void ayarla(const std::optional<KonumNoktasi> &merkez, const QList<Json> &firmalar,
              const QList<Json> &yerler, const std::optional<QString> &secili);
  TemelHarita *temel() const { return harita_; }
  int isaretSayisi() const { return isaretSayisi_; }

 private:
  TemelHarita *harita_ = nullptr;
  Sec sec_;
  int isaretSayisi_ = 0;
  bool merkezVerildi_ = false;
};

class BolgeArama : public QWidget {
  Q_OBJECT
 public:
  BolgeArama(QString kod, QString ad, QString kapsam, std::function<void(QString)> firmaAc,
             std::function<void()> yenile, QWidget *ust = nullptr);

  const std::optional<QList<Json>> &sonuclar() const { return sonuclar_; }
  const QList<Json> &yerler() const { return yerler_; }
  const QString &hata() const { return hata_; }
  const QString &basari() const { return basari_; }
  const QString &durumSatiri() const { return durum_; }
  std::optional<QString> seciliAnahtar() const;
  const std::optional<QString> &acikKatalog() const { return katalog_; }
  const std::optional<QString> &acikTalep() const { return talep_; }
  QLineEdit *aramaAlani() const { return alan_; }
  AramaHaritasi *harita() const { return harita_; }

  QCoro::Task<> ara();
  void aramaBaslat();
  void sec(const QString &tur, const Json &kayit);
  void katalogDegistir(const QString &kod);
  void talepDegistir(const QString &kod);
  void siraSec(const QString &sira);
  void kmSec(int km);
  void disAramaAyarla(bool acik);
  void baglantiIste(const Json &firma);

 Q_SIGNALS:
  void cizildi();

 private:
  friend struct bilesenler::Yazim;
  QCoro::Task<std::optional<Json>> cagir(teslim_firma::Yordam yordam, Json arg,
                                         std::optional<QString> basari);
  QCoro::Task<> baglantiIsteGorevi(Json firma);
  void ciz();
  void cubukCiz();
  void sonuclariCiz();
  void secimiUygula();
  QWidget *sistemKarti(const Json &firma);
  QWidget *disKart(const Json &yer);

  QString kod_, ad_, kapsam_;
  std::function<void(QString)> firmaAc_;
  std::function<void()> yenile_;
  QString sira_ = QStringLiteral("yakin");
  bool disArama_ = true;
  std::optional<QList<Json>> sonuclar_;
  // The failure of the last search, shown where the results go.
  QString aramaHatasi_;
  QList<Json> yerler_;
  std::optional<KonumNoktasi> merkez_;
  std::optional<std::pair<QString, Json>> secim_;
  QString durum_;
  std::optional<QString> katalog_;
  std::optional<QString> talep_;
  int km_ = 10;
  QString hata_, basari_;
  quint64 aramaNo_ = 0;
  QLineEdit *alan_ = nullptr;
  QWidget *cubuk_ = nullptr;
  QVBoxLayout *mesajlar_ = nullptr;
  QLabel *durumEtiketi_ = nullptr;
  QVBoxLayout *disKartYeri_ = nullptr;
  QVBoxLayout *sonucYeri_ = nullptr;
  AramaHaritasi *harita_ = nullptr;
  QPointer<Katalog> katalogWidget_;
  QPointer<QWidget> talepWidget_;
};

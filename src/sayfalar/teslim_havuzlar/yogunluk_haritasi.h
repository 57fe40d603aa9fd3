// The tab "Yoğunluk haritası" of the pools page: open package listings
// around the courier firm's headquarters as cells of about 2 km, its
// couriers on the intermediary map, and sending one courier towards a cell
// or a named district. Read at the start and every 60 s.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/araci_haritasi.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "veri/kurye_firmasi_ilanlari.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace yogunluk_haritasi {
using kurye_firmasi_ilanlari::Hucre;
using kurye_firmasi_ilanlari::Yogunluk;
using kurye_firmasi_ilanlari::YogunlukKuryesi;
// The points of the intermediary map: the cells in the order received, then
// the couriers that have a position.
QList<AraciNoktasi> noktalar(const Yogunluk &kayit);
// A cell's id ("h:41.012,29.000") and its position text ("41.012, 29.000").
QString hucreId(const Hucre &hucre);
QString hucreKonumu(const Hucre &hucre);
// The cell's label on the map.
QString hucreEtiketi(const Hucre &hucre);
// The number of tile columns for an available width: 3 from 1024 px, 2
// from 640 px, else 1.
int sutunSayisi(int genislik);
// The courier's entry in the drop-down list.
QString kuryeEtiketi(const YogunlukKuryesi &kurye);
}  // namespace yogunluk_haritasi

class TeslimYogunlukHaritasi : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimYogunlukHaritasi(QString kod, QWidget *ust = nullptr);
  ~TeslimYogunlukHaritasi() override;

  const std::optional<yogunluk_haritasi::Yogunluk> &kayit() const { return kayit_; }
  const QString &hata() const { return hata_; }
  const QString &basari() const { return basari_; }
  const QString &secili() const { return secili_; }
  QComboBox *kuryeSecimi() const { return kuryeSecimi_; }
  QLineEdit *bolgeAlani() const { return bolge_; }
  QPushButton *bolgeDugmesi() const { return bolgeDugmesi_; }
  AraciHaritasi *harita() const { return harita_; }
  QWidget *karolar() const { return karolar_; }
  QTimer *yenilemeSaati() const { return yenileme_.zamanlayici(); }

  void kuryeSec(const QString &tel);
  void noktayaDokun(const AraciNoktasi &n);
  QCoro::Task<> yukle();
  QCoro::Task<> yonlendir(std::optional<KonumNoktasi> konum);

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void dugmeleriGuncelle();
  QString kod_;
  std::optional<yogunluk_haritasi::Yogunluk> kayit_;
  QString hata_, basari_;
  QString secili_;
  TeslimYenileme yenileme_;
  QVBoxLayout *ust_ = nullptr;
  QWidget *denetimler_ = nullptr;
  QComboBox *kuryeSecimi_ = nullptr;
  QLineEdit *bolge_ = nullptr;
  QPushButton *bolgeDugmesi_ = nullptr;
  AraciHaritasi *harita_ = nullptr;
  QWidget *karolar_ = nullptr;
  QVBoxLayout *alt_ = nullptr;
};

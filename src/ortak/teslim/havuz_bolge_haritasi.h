// The zone editor map of a delivery pool: the regions in focus, the other
// regions (this pool's and the organisation's other pools'), the delivery
// outlines, and, given an edit description, one polygon being drawn: a click
// adds a corner into the edge with the least detour, corner handles are
// dragged or double-clicked away and a drag on an edge's midpoint inserts a
// corner. The map keeps nothing but its camera, the show-others flag and the
// drag in progress: every edit goes to the description's callback, and the
// owner draws the map again with the new corners.
#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kurallar/teslim_geometri.h"

class QToolButton;
class TemelHarita;
class HaritaDenetleyicisi;
class SekilKatmani;
class TutamacKatmani;

namespace teslim_bolge_duzeni {

using teslim_geometri::Cokgen;

// A region of the zone maps.
struct BolgeKaydi {
  QString ad;
  Cokgen cizgi;
  QString havuz;  // the pool's code
  int id = 0;
  bool operator==(const BolgeKaydi &) const = default;
};

// The polygon being edited (built anew for each drawing).
struct BolgeDuzeni {
  Cokgen koseler;
  std::function<void(Cokgen)> degisince;
  std::optional<QColor> cizgiRengi;      // none: the regions' green
  std::optional<QString> duzenAnahtari;  // only a key beginning with "ilce:" moves the camera
};

// Everything the map is drawn from.
struct HaritaGirdisi {
  std::vector<BolgeKaydi> odakBolgeler;
  std::vector<BolgeKaydi> digerBolgeler;
  std::optional<Cokgen> teslimCizgisi;
  std::vector<Cokgen> teslimSekilleri;
  std::optional<BolgeDuzeni> duzen;
  std::optional<int> seciliId;
  std::function<void(int)> bolgeSecilince;
  std::function<void(const BolgeKaydi &)> digerBolgeSecilince;
  QString odakAnahtari;
  int koyuluk = 1;
  Cokgen odakNoktalari;
  double yukseklik = 448;
};

// The fill opacity of a shape kind at a darkness level (held within 0 to 3).
enum class SekilTuru { odak, diger, teslim, duzen };
double dolguOpakligi(SekilTuru tur, int koyuluk);

// Where a new point goes into a polygon of 3 corners or more: after the
// corner whose edge to the next it lengthens least (the first of equal
// detours; a detour that is no number never wins); 0 when no edge wins.
int eklemeYeri(const Cokgen &koseler, const KonumNoktasi &q);

}  // namespace teslim_bolge_duzeni

class HavuzBolgeHaritasi : public QWidget {
  Q_OBJECT
 public:
  explicit HavuzBolgeHaritasi(teslim_bolge_duzeni::HaritaGirdisi girdi, QWidget *ust = nullptr);
  ~HavuzBolgeHaritasi() override;

  // Drawn again with new inputs; the camera, the flag and a drag stay.
  void ayarla(teslim_bolge_duzeni::HaritaGirdisi girdi);

  const teslim_bolge_duzeni::HaritaGirdisi &girdi() const { return girdi_; }
  bool digerleriGosteriliyor() const { return digerleriGoster_; }
  void digerleriGosterAyarla(bool acik);
  QToolButton *digerDugmesi() const { return digerDugmesi_; }
  TemelHarita *temel() const { return harita_; }
  HaritaDenetleyicisi *denetleyici() const { return denetleyici_; }
  // The outlines and regions (with their click values), and the edited polygon.
  const SekilKatmani *sekilKatmani() const { return sekiller_.get(); }
  const SekilKatmani *duzenKatmani() const { return duzenlenen_.get(); }
  const TutamacKatmani *tutamacKatmani() const { return tutamaclar_.get(); }
  // The corners drawn for the edited polygon now (a dragged corner where the
  // pointer holds it).
  teslim_bolge_duzeni::Cokgen gosterilenKoseler() const;

 Q_SIGNALS:
  void cizildi();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  struct Surukleme {
    int indeks = 0;
    bool orta = false;
    KonumNoktasi yer;
  };
  void ciz();
  void sabitSekilleriKur(int kk);
  void tutamaclariKur(const teslim_geometri::Cokgen &goster, const QColor &duzenRengi);
  void odagiAyarla();
  void haritayaTiklandi(const KonumNoktasi &n);
  void suruklemeBitti();

  teslim_bolge_duzeni::HaritaGirdisi girdi_;
  TemelHarita *harita_ = nullptr;
  HaritaDenetleyicisi *denetleyici_ = nullptr;
  QToolButton *digerDugmesi_ = nullptr;
  bool digerleriGoster_ = true;
  std::optional<Surukleme> surukleme_;
  std::shared_ptr<SekilKatmani> sekiller_;  // what stays while a handle is dragged
  std::shared_ptr<SekilKatmani> duzenlenen_;
  bool sabitEskidi_ = true;
  std::shared_ptr<TutamacKatmani> tutamaclar_;
};

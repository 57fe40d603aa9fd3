// The read-only pool area map (a pool's regions, other regions, a proposed
// area and an area being drawn with its corners) and the founder's list of
// border requests of one pool: each requested area on the map over the
// pool's regions, accepted (merged into the region that covers most of it,
// fitted to the others and written) or rejected.
//
//   auto *s = new TeslimSinirIstekleri(isletme, havuz, [] { /* reload */ }, ust);
//
// The read-only area map `TeslimHavuzHaritasi` and the founder's
// `TeslimSinirIstekleri` (best region by coverage, `alanlariBirlestir`,
// `digerlerineUydur`, the region write, then the decision; both decision
// buttons are off while a decision runs). `teslim_alan_arama`: the area search
// dialog `teslim_havuz_alan::AlanimlaAra` (the map kept, the controls rebuilt
// on each tap, note fields kept per pool while the dialog is open).
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kurallar/teslim_havuz_alan.h"
#include "platform/json.h"
#include "veri/ortak_havuz.h"

class TemelHarita;
class QVBoxLayout;

// A label and its corners.
struct AdliCizgi {
  QString ad;
  teslim_havuz_alan::Cokgen cizgi;
  bool operator==(const AdliCizgi &) const = default;
};

class SekilKatmani;

// No state of its own but a cache: the owner builds it anew (or calls ayarla)
// with new values; the camera fits again only when the view key changes.
class TeslimHavuzHaritasi : public QWidget {
  Q_OBJECT
 public:
  struct Girdi {
    std::vector<AdliCizgi> havuzBolgeleri;
    std::vector<AdliCizgi> digerBolgeler;
    teslim_havuz_alan::Cokgen onerilen;
    teslim_havuz_alan::Cokgen cizilen;
    QString anahtar;
    double yukseklik = 320;
    std::function<void(KonumNoktasi)> dokun;
    // When set, the drawn area's corners are handles: a corner dragged moves
    // with the pointer (the map stays where it is) and is reported, with its
    // place in `cizilen`, when it is let go.
    std::function<void(size_t, KonumNoktasi)> koseTasindi;
  };
  explicit TeslimHavuzHaritasi(Girdi g, QWidget *ust = nullptr);
  void ayarla(Girdi g);
  TemelHarita *harita() const { return harita_; }
  // The corners as shown: those of `cizilen`, one of them where a drag has
  // it so far.
  teslim_havuz_alan::Cokgen gosterilenKoseler() const;
  // The points the camera is fitted to (tests).
  static std::vector<KonumNoktasi> odakNoktalari(const Girdi &g);

 private:
  TemelHarita *harita_ = nullptr;
  // The regions under the drawn area, kept with what they were made of:
  // while those stay, a tap redraws only the area (the regions' picture is
  // kept by the layer for the view).
  struct Sabit {
    std::vector<AdliCizgi> havuzBolgeleri, digerBolgeleri;
    teslim_havuz_alan::Cokgen onerilen;
    std::vector<QColor> renkler;
    bool operator==(const Sabit &) const = default;
  };
  Sabit sabit_;
  std::shared_ptr<SekilKatmani> sabitKatman_;
  // What was last set, drawn again while a corner is dragged.
  Girdi girdi_;
  struct KoseSurukleme {
    size_t indeks;
    KonumNoktasi yer;
  };
  std::optional<KoseSurukleme> surukleme_;
  void katmanlariKur();
};

class TeslimSinirIstekleri : public QWidget {
  Q_OBJECT
 public:
  TeslimSinirIstekleri(QString firma, QString havuz, std::function<void()> degisti, QWidget *ust = nullptr);

  const std::optional<std::vector<ortak_havuz::SinirIstegi>> &istekler() const { return istekler_; }
  const std::vector<araci_havuzu::Bolge> &bolgeler() const { return bolgeler_; }
  std::optional<long long> acikIstek() const { return acik_; }
  const QString &hata() const { return hata_; }
  const QString &bilgi() const { return bilgi_; }
  bool kararVeriliyor() const { return karar_; }

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> yukle();
  QCoro::Task<> karar(ortak_havuz::SinirIstegi istek, bool kabul);
  void ciz();

  QString firma_, havuz_;
  std::function<void()> degisti_;
  std::optional<std::vector<ortak_havuz::SinirIstegi>> istekler_;
  std::vector<araci_havuzu::Bolge> bolgeler_;
  std::vector<AdliCizgi> adli_;
  std::optional<long long> acik_;
  QString hata_, bilgi_;
  bool karar_ = false;
  QVBoxLayout *govde_ = nullptr;
  QWidget *icerik_ = nullptr;
};

namespace teslim_sinir_istekleri {
// A request time in the computer's local time: "15.11 01:13".
QString zamanYazisi(const Json &zaman);
}  // namespace teslim_sinir_istekleri

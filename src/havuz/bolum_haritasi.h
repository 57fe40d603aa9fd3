// The section map of a pool column: the column's packages placed by their
// geocoded addresses, the business centre and the couriers. A tap on a
// package calls the owner's package action (the pool page scrolls to its
// card); "⌖ Ortala" fits the camera to everything again; a note counts the
// packages whose address was not found.
//
// Addresses are looked up in a pass that runs when the map opens and again
// whenever its packages or centre change. An address is asked once at a time
// (one pending is never asked again); one whose look-up found nothing is
// asked again at the next pass, so that a passing failure of the geocoder
// is not kept while the map lives (the geocoder answers an address it knows
// to be unknown from its own cache). Positions found are kept while the map
// lives, so a package that comes back costs no look-up.
#pragma once
#include <qcoro/qcorotask.h>

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

class QLabel;
class QPushButton;
class TemelHarita;

class BolumHaritasi : public QWidget {
  Q_OBJECT
 public:
  struct Girdi {
    bool gosterilir = true;
    QList<Json> paketler;  // records of "adisyonNo", "adres", "id", "kuryeAd"
    std::optional<KonumNoktasi> merkez;
    QList<Json> kuryeler;  // records of "ad", "ilan", "lat", "lng", "tel"
    QColor renk;
  };
  explicit BolumHaritasi(QWidget *ust = nullptr);

  void ayarla(Girdi g);
  // Hidden with what it had: its positions, counter and camera stay, and no
  // pass runs until it is given its parameters again.
  void gizle();
  void paketSecinceAyarla(std::function<void(QString)> f) { paketSecince_ = std::move(f); }

  TemelHarita *haritaOgesi() const { return harita_; }
  bool hazir() const { return hazir_; }
  int sigdirmaSayaci() const { return sayac_; }
  // Packages with a position on the map, of those listed.
  int yerlesenSayisi() const { return yerlesen_; }
  // The note of packages not placed, empty while it is not shown.
  QString notMetni() const;
  // Look-ups asked since the map was made (tests).
  int sorulanSayisi() const { return sorulan_; }

 Q_SIGNALS:
  // A geocoding pass ended with the map open.
  void gecisBitti();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  struct Yer {
    bool bekliyor = true;
    std::optional<KonumNoktasi> nokta;
  };
  QCoro::Task<> cevir();
  void ciz();
  void ustOgeleriYerlestir();
  Girdi g_;
  QString girdiImzasi_;
  QHash<QString, Yer> yerler_;
  bool hazir_ = false;
  int sayac_ = 0;
  QSet<QString> sonIdler_;
  int yerlesen_ = 0;
  int sorulan_ = 0;
  std::function<void(QString)> paketSecince_;
  TemelHarita *harita_ = nullptr;
  QPushButton *ortala_ = nullptr;
  QLabel *not_ = nullptr;
};

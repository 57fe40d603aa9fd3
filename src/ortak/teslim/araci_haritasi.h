// The intermediary map: a courier organisation's couriers (and client firms)
// as small name labels over the base map; a tap hands the point back, and the
// owner can ask the map to move to a point.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

class TemelHarita;

struct AraciNoktasi {
  QString ad;
  bool aktif = false;
  QString id;
  double lat = 0;
  double lng = 0;
  QString tur;  // "firma", or "kurye"
  QString anahtar() const { return tur + QLatin1Char(':') + id; }
  bool operator==(const AraciNoktasi &) const = default;
};

class AraciHaritasi : public QWidget {
  Q_OBJECT
 public:
  AraciHaritasi(double yukseklik, std::function<void(const AraciNoktasi &)> dokun, QWidget *ust = nullptr);

  // A rebuild with new inputs: the points, the selected key, and where to
  // move (at zoom 15, only when it differs from the last one applied). The
  // zones and the label of the other callers are not drawn.
  void ayarla(QList<AraciNoktasi> noktalar, std::optional<QString> secili, std::optional<KonumNoktasi> odak);

  const QList<AraciNoktasi> &noktalar() const { return noktalar_; }
  std::optional<QString> secili() const { return secili_; }
  // The points in drawing order (the selected one last).
  QList<AraciNoktasi> cizimSirasi() const;
  std::optional<QString> sonOdak() const { return sonOdak_; }
  TemelHarita *temel() const { return harita_; }
  void yukseklikAyarla(double y);

 private:
  TemelHarita *harita_ = nullptr;
  HaritaDenetleyicisi *denetleyici_ = nullptr;
  std::function<void(const AraciNoktasi &)> dokun_;
  QList<AraciNoktasi> noktalar_;
  std::optional<QString> secili_;
  std::optional<QString> sonOdak_;
  bool kuruldu_ = false;  // the owner's first call is the map's creation
};

// Where one courier was during one day of the last 90: the positions recorded
// while on shift, drawn on the map as a line with marks and told as travel
// and stop segments. The day is the Turkey day (UTC+3) of the chosen date.
//
// `KonumGecmisi`, one Turkey day of the last 90 (`bas`), the pure `parcalar`
// (clusters measured from their first point), `mesafe`, `km`, `isaretler`. A
// load stores its points only while its day is still the chosen one: a day
// asked earlier that answers later is dropped. The segment list is a model with
// a painted delegate. The map is `TemelHarita` (`ortak/harita`) with the
// screen's own controller: the line, one mark per point (pieces shared per kind
// of mark) and the camera fitted again when the fit key (day and number of
// points) changes; a tap on a segment line moves the camera there at zoom 16.
// The line is kept as a picture per zoom while it spans at most four screens (a
// pan copies it), the marks are drawn from one picture per kind made at the
// screen's pixel ratio, and the hover times are made once per minute (per hour
// the local offset is checked at both ends).
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "kuryeler/kuryeler_arka.h"
#include "platform/json.h"

class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;
class HaritaDenetleyicisi;
class OkumaDurumu;
class TemelHarita;

namespace konum_gecmisi {

// One recorded position, in the order of the answer.
using Nokta = kuryeler_arka::konum::Nokta;

// A travel ("yol") or stop ("durak") segment.
struct Parca {
  QString tur;
  qint64 bas = 0;
  qint64 bit = 0;
  double lat = 0;  // the segment's first point
  double lng = 0;
  double mesafe = 0;  // km; 0 for a stop
  bool sahte = false;
};

// Haversine distance in km on an Earth of 12742 km diameter.
double mesafe(const Nokta &a, const Nokta &b);
// The points in order to segments: a cluster grows while points stay under
// 0.15 km from its first point; a cluster spanning 5 minutes or more is a
// stop, otherwise its first point is a travel point, and consecutive travel
// points join one travel segment that begins at the point before them.
QList<Parca> parcalar(const QList<Nokta> &noktalar);
// A distance as text: one decimal with a comma, or a whole number when the
// tenths are 0 ("2,1", "2", "0").
QString km(double km);
// Midnight of the chosen date's calendar day in Turkey time (UTC+3), in
// epoch ms.
qint64 bas(const QDate &gun);
// Epoch ms to "HH:MM" in the computer's local time.
QString saat(qint64 ms);

// A mark on the map.
struct Isaret {
  enum class Tur { Ilk, Son, Ara };
  double lat = 0;
  double lng = 0;
  Tur tur = Tur::Ara;
  bool sahte = false;
  int cap = 8;    // units across: 16 for the first and the last
  QString ipucu;  // the hover text
};
QList<Isaret> isaretler(const QList<Nokta> &noktalar);
// The totals line: "Toplam yol X km · N durak".
QString toplamMetni(const QList<Parca> &parcalar);
// The text of one segment line without its times: "Durdu · 10 dk" or
// "Yolda · 2,1 km".
QString parcaMetni(const Parca &p);

}  // namespace konum_gecmisi

namespace konum_gecmisi::detail {
class ParcaModeli;
}

class KonumGecmisi : public QWidget {
  Q_OBJECT
 public:
  KonumGecmisi(QString sahipTuru, QString sahipKod, QString tel, QWidget *ust = nullptr);
  ~KonumGecmisi() override;

  // Tests: the clock of "now" (epoch ms) for screens made afterwards.
  static void saatAyarla(std::function<qint64()> saat);

  QDate seciliGun() const { return secili_.date(); }
  const std::optional<QList<konum_gecmisi::Nokta>> &noktalar() const { return noktalar_; }
  const QList<konum_gecmisi::Parca> &parcalar() const { return parcalar_; }
  QString hata() const { return hata_; }
  // The map's fit key: the chosen day as ISO text, "-" and the number of
  // points; the camera is fitted again whenever it changes.
  QString uydurmaAnahtari() const;
  // The earliest and latest days the picker offers.
  QDate enErken() const;
  QDate enGec() const;

  // Makes `gun` the chosen day and loads it.
  void gunAyarla(const QDate &gun);
  // Opens the day picker; a picked day is loaded.
  QCoro::Task<> gunSec();
  // Shows these points as the chosen day's: the segments, the list, the
  // header and the map follow (what a finished load does).
  void noktalariGoster(QList<konum_gecmisi::Nokta> noktalar);
  // Moves the map to a segment of the list (as a tap on its line does).
  void parcayaGit(int sira);

  TemelHarita *harita() const { return harita_; }
  HaritaDenetleyicisi *denetleyici() const { return denetleyici_; }

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> yukle();
  void ciz();
  void haritayiCiz();

  QString sahipTuru_, sahipKod_, tel_;
  QDateTime secili_;
  std::optional<QList<konum_gecmisi::Nokta>> noktalar_;
  QList<konum_gecmisi::Parca> parcalar_;
  QString hata_;

  QPushButton *gunDugmesi_ = nullptr;
  QLabel *durum_ = nullptr;  // the points' span, the content of okuma_
  OkumaDurumu *okuma_ = nullptr;
  TemelHarita *harita_ = nullptr;
  HaritaDenetleyicisi *denetleyici_ = nullptr;
  QWidget *yazi_ = nullptr;
  QLabel *toplam_ = nullptr;
  QListView *liste_ = nullptr;
  konum_gecmisi::detail::ParcaModeli *model_ = nullptr;
};

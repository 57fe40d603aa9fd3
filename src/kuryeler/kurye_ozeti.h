// The day of a delivery business on the summary page: today's packages
// (late and cancelled too), the couriers registered, on shift and out, the
// orders and tables of the day, the packages on the road now and the live
// firm map, above or below the figures as this computer remembers.
//
// Three streams opened and cancelled in order; its seven figures come from
// `teslim_kurye_ozeti::say`, the same count as `TeslimKuryeOzeti`. "⇅" moves
// the map block in the layout (the firm map keeps its tiles) and stores
// "ozetHaritaUstte". `kurye_ozeti::detail::SiparisOzeti` reads the day's
// figures (`kuryeler_arka::siparis_ozeti::oku`) at once, on a 30 s timer (`aralikAyarla` for
// tests) and on each section-list change, testing the sections before every
// read.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "kuryeler/kuryeler_arka.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "veri/isletme.h"
#include "veri/kurye.h"
#include "veri/paketler_islem.h"

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace teslim_kurye_ozeti {
class GunAkislari;
}

namespace kurye_ozeti {
// A titled section of counter boxes in a wrapping row.
QWidget *bolum(const QString &baslik, const QList<QWidget *> &kutular, QWidget *ust = nullptr);
// A counter box 240 wide: the label, the figure ("…" while missing), an
// optional sub-line; the figure takes `vurgu` when given.
QWidget *kutu(const QString &etiket, const QString &deger, const QString &alt = {},
              const std::optional<ogeler::Rol> &vurgu = std::nullopt, QWidget *ust = nullptr);
// The figure of a counter ("…" while missing).
QString deger(const std::optional<int> &d);
}  // namespace kurye_ozeti

namespace kurye_ozeti::detail {

// Today's orders and tables, as the backend counts them.
class SiparisOzeti : public QWidget {
  Q_OBJECT
 public:
  explicit SiparisOzeti(QString kod, QWidget *ust = nullptr);
  ~SiparisOzeti() override;

  // The re-read period for tests (none: 30 s); for widgets made afterwards.
  static void aralikAyarla(std::optional<int> ms);
  void _tik();
  const std::optional<kuryeler_arka::siparis_ozeti::Ozet> &ozet() const { return ozet_; }
  int okumalar() const { return okumalar_; }
  // The box texts (label → value, sub-line) as drawn.
  QString baslik() const;
  static QString kaynakMetni(const QList<kuryeler_arka::siparis_ozeti::Kaynak> &kaynaklar);

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> _oku();
  void ciz();
  QString kod_;
  std::optional<kuryeler_arka::siparis_ozeti::Ozet> ozet_;
  int okumalar_ = 0;
  QTimer *zamanlayici_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};

}  // namespace kurye_ozeti::detail

class KuryeOzeti : public QWidget {
  Q_OBJECT
 public:
  explicit KuryeOzeti(const Isletme &isletme, QWidget *ust = nullptr);
  ~KuryeOzeti() override;

  bool haritaUstte() const { return haritaUstte_; }
  void cevir();
  // The figure shown in the box with this label.
  QString kutuDegeri(const QString &etiket) const;
  bool kutuVurgulu(const QString &etiket) const;
  QWidget *haritaBlogu() const { return haritaBlogu_; }
  QWidget *sayaclar() const { return sayaclar_; }
  kurye_ozeti::detail::SiparisOzeti *siparisOzeti() const { return siparis_; }

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  Isletme isletme_;
  bool haritaUstte_ = false;
  std::unique_ptr<teslim_kurye_ozeti::GunAkislari> akislar_;
  QPushButton *cevir_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  QWidget *sayaclar_ = nullptr;
  QVBoxLayout *sayacDuzeni_ = nullptr;
  QPointer<QWidget> bugun_, kuryeBolumu_, suAn_;
  kurye_ozeti::detail::SiparisOzeti *siparis_ = nullptr;
  QWidget *haritaBlogu_ = nullptr;
};

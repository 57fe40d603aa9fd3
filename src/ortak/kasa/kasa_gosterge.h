// The home page's "today" panel for businesses that sell: four key-figure
// cards, alert pills, the best sellers with the payment types, the hourly
// sales chart, the latest orders and the products below their critical
// stock. It reads the dashboard (veri/kasa_kayitlari) at start and every 60 s. The card
// grid `kasaIzgara` serves the courier-firm summary too.
//
// Home-page panels: `IsletmeGostergesi` (60 s refresh, layout rebuilt when the
// width crosses 720 or 960; a failed or unreadable load shows its text and
// keeps the last dashboard for the next good load, which clears the error),
// `kasa_gosterge::kasaIzgara`, the painted `detail::SaatlikGrafik`,
// `VergiTakvimi` (Turkey day from an injectable clock) and `KuryeFirmasiOzeti`;
// `ozet_sayfasi::gunOgeleri` gives the summary page's elements for a kind of
// business.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "tema/tema.h"
#include "tema/tema_stili.h"
#include "veri/kasa_kayitlari.h"

class QTimer;
class QVBoxLayout;
class QLabel;
class OkumaDurumu;

namespace kasa_gosterge {

// Lays the cards out in rows of `sutun` equal cells, 12 apart both ways;
// cells of the last row without a card stay empty. Object name "kasaIzgara",
// properties "sutun" and "satir" (the number of rows).
QWidget *kasaIzgara(int sutun, const QList<QWidget *> &kartlar, QWidget *ust = nullptr);

// A 12-point underlined link in the brand colour; a tap opens the page of `yol`.
QLabel *bagMetni(const QString &metin, const QString &yol, QWidget *ust = nullptr);

namespace detail {
// "17 Mart Pzt (bugün)": the date column of the tax calendar.
QString gunMetni(const QString &tarih, int kalan);

// The line under "Bugünkü ciro" and whether it is a drop.
struct Degisim {
  QString metin;
  bool dusus = false;
  bool var = false;  // a comparison exists
};
Degisim degisim(double ciro, double gecen);

struct Kart {
  QString etiket, deger, alt, yol;
  std::optional<tema::Rol> renk;
};
// The fourth card by profile.
Kart dorduncuKart(const kasa_kayitlari::Gosterge &ozet, const QString &profil);

struct Hap {
  QString metin, yol;
  tema::OgeRolu gorunum;  // the pill's look
};
QList<Hap> haplar(const kasa_kayitlari::Gosterge &ozet, bool kurye);

// One column of the hourly chart.
struct Sutun {
  int s = 0;
  double bu = 0, gecen = 0;
  double buOran = 0, gecenOran = 0;  // of the bar area's height, 0..1
  bool simdi = false;                // the current hour
  QString ipucu, etiket;
};
struct GrafikPlani {
  int ilk = 8, son = 22;
  double tepe = 1;
  QList<Sutun> sutunlar;
};
GrafikPlani grafikPlani(const QList<kasa_kayitlari::GostergeSaati> &saatlik, int saat);

// The painted hourly chart: pairs of bars over even-hour labels and a legend.
class SaatlikGrafik : public QWidget {
  Q_OBJECT
 public:
  SaatlikGrafik(const QList<kasa_kayitlari::GostergeSaati> &saatlik, int saat, QWidget *ust = nullptr);
  const GrafikPlani &plan() const { return plan_; }
  // The column under a point of the widget; -1 when none.
  int sutunAt(QPoint p) const;
  QRect sutunAlani(int i) const;
  QSize sizeHint() const override;

  static constexpr int cubukYuksekligi = 128;

 protected:
  void paintEvent(QPaintEvent *) override;
  bool event(QEvent *olay) override;

 private:
  GrafikPlani plan_;
};
}  // namespace detail

}  // namespace kasa_gosterge

class IsletmeGostergesi : public QWidget {
  Q_OBJECT
 public:
  IsletmeGostergesi(QString firmaKod, QString profil, bool kurye, QWidget *ust = nullptr);

  // The refresh interval of every new dashboard (60 s; tests shorten it).
  static void yenilemeAyarla(int ms);

  const std::optional<kasa_kayitlari::Gosterge> &ozet() const { return ozet_; }
  const QString &hata() const { return hata_; }

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  friend class TstKasaGosterge;
  QCoro::Task<> yukle();
  void ciz();
  QWidget *panel(int genislik);

  QString kod_, profil_;
  bool kurye_ = true;
  std::optional<kasa_kayitlari::Gosterge> ozet_;
  QString hata_;
  QTimer *zamanlayici_ = nullptr;
  QVBoxLayout *dikey_ = nullptr;
  OkumaDurumu *okuma_ = nullptr;  // loading, or the failure in place of the dashboard
  QWidget *icerik_ = nullptr;
  int sutun_ = 0;
  bool yanYana_ = false;
};

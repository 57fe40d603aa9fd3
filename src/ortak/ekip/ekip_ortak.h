// What the staff, shift-planning and report screens share: date rules, the
// white team card, the time-of-day box, the team pill, the business's names
// for its kitchen and floor sections, the clock minutes of a time text and
// the grouped money text.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "veri/calisan_bolumleri.h"

namespace ekip_ortak {

using json::nesne;

// Whether a day key (YYYY-MM-DD) lies within the planning horizon: on or
// before 31 December of today's year (`bugun`, also YYYY-MM-DD), compared as
// texts.
bool ufukIcinde(const QString &tarih, const QString &bugun);

// A number for people: a whole number without decimals (3), else one
// decimal when that is exact, else two (rounded); a decimal comma, no
// thousands grouping (1234,5).
QString sayiMetni(double x);
// Minutes since midnight of "H:MM" or "HH:MM" (hour up to 23, minute up to
// 59); nothing for any other text.
std::optional<int> saatDakika(const QString &metin);
// The digits typed, at most four, with ":" after the first two when there
// are more than two.
QString saatBicimle(const QString &yazilan);

// A plain-text label of the team screens in a role, wrapped unless `sar` is
// false; `olcu` is its own sheet for sizes ("font-size:12px;").
QLabel *ekipYazi(const QString &metin, ogeler::Rol rol, QWidget *ust, const QString &olcu = {},
                 bool sar = true);
// The thin rule between the rows of a team list (1 px, the card's line).
QFrame *ayrac(QWidget *ust);
// The objects of a list answer, in order (anything else in it is skipped).
QList<Json> nesneler(const Json &liste);

// The business's own names of its kitchen and floor sections.
using calisan_bolumleri::BolumAdlari;
// Read once per business code ("calisan_bolum_adlari") and kept for the run;
// a blank name, a failure or an answer that is no map gives the defaults.
QCoro::Task<BolumAdlari> ekipBolumAdlari(QString kod);
// Tests: forget what was read.
void bolumAdlariniUnut();

// The business profile map of the team and report screens ("isletme_profilim"
// through the run's one profile value, isletme_profili::bilinen): one answer
// kept per business for the run, shared by the callers that ask meanwhile.
// An answer that is no map, and any failure, give nothing.
QCoro::Task<std::optional<Json>> ekipIsProfili(QString kod);

// A pill button: chosen, filled with the brand colour (soft: its pale tint)
// with white (soft: brand) text; not chosen, white with dark text and a grey
// outline; without an action grey and inert. `yazi` is the text size.
QPushButton *ekipHap(const QString &etiket, bool secili, std::function<void()> dokun, int yazi = 12,
                     bool yumusak = false, QWidget *ust = nullptr);
// The same pill in a colour of its own: chosen, filled with it (soft: at 10 %
// with coloured text); not chosen, white with near-black text and a grey
// border; without an action grey and inert. `ek` (may be empty) is written
// after the label in its own colour.
struct HapEki {
  QString metin;
  QColor renk;
};
QPushButton *ekipHap(const QString &etiket, bool secili, std::function<void()> dokun, const QColor &renk,
                     const HapEki &ek = {}, int yazi = 12, bool yumusak = false, QWidget *ust = nullptr);
// A small toggle button (corners of 4, 13 px text): chosen, filled with the
// colour and white text; else white with the `cerceve` border (light grey
// without it) and `yaziRengi` text (near-black without it); grey text
// without an action.
QPushButton *ekipDugme(const QString &etiket, bool secili, std::function<void()> dokun, const QColor &renk,
                       std::optional<QColor> cerceve = std::nullopt,
                       std::optional<QColor> yaziRengi = std::nullopt, QWidget *ust = nullptr);

}  // namespace ekip_ortak

// The white card of the staff, shift and report screens: corners of 10 around
// the content with the given inner spacing; the settings card's surface and
// soft shadow painted by the card itself (GolgeliKart::ciz) and no outline,
// the margins then grown by the shadow's edge (2 at the sides, 1 above, 3
// below) so that the content stands on the surface as given; or, with a
// border colour, a one-pixel outline in it and no shadow. `kenarli` outlines
// in the theme's line colour.
class EkipKart : public QFrame {
  Q_OBJECT
 public:
  EkipKart(QWidget *cocuk, QMargins ic, std::optional<QColor> kenar, QWidget *ust = nullptr);
  explicit EkipKart(QWidget *cocuk, QMargins ic = QMargins(12, 12, 12, 12), bool kenarli = false,
                    QWidget *ust = nullptr);
  bool kenarli() const { return kenar_.has_value(); }
  const std::optional<QColor> &kenarRengi() const { return kenar_; }
  // The edge the painted shadow takes inside the card.
  static QMargins golgeKenari() { return QMargins(2, 1, 2, 3); }

 protected:
  void paintEvent(QPaintEvent *olay) override;

 private:
  std::optional<QColor> kenar_;
};

// A one-line time-of-day field (hint "SS:DD", 12 px text): typing keeps at
// most four digits and puts ":" after the first two, the caret at the end;
// every change reaches `degisti`. A new value given through degerVer()
// replaces the text only when it differs from both the previous value and
// what the field holds, so an echoed value never moves the caret. A closed
// field takes no input and shows its text grey on light grey.
class EkipSaatKutusu : public QLineEdit {
  Q_OBJECT
 public:
  EkipSaatKutusu(const QString &deger, std::function<void(QString)> degisti, bool kapali = false,
                 int genislik = 72, QWidget *ust = nullptr, const QString &etiket = {});
  void degerVer(const QString &deger);
  void kapaliAyarla(bool kapali);

 private:
  void duzenle(const QString &yazilan);
  std::function<void(QString)> degisti_;
  QString deger_;
  bool icte_ = false;
};

// The staff texts that the work histories share with the staff screens.
namespace calisanlar {

// "2 sa 15 dk": the hours of the minutes with the fraction dropped toward
// zero, then the whole minutes modulo 60, never negative.
QString sure(double dakika);
// The date's own calendar day as "2025-03-07" (no time-zone conversion).
QString gun(const QDate &tarih);
QString gun(const QDateTime &an);

}  // namespace calisanlar

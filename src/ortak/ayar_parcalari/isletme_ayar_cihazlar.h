// The small pieces of the device boxes (the device list, company devices,
// terminals, digital screens, security sensors): three button looks, the two
// pills, the date-time text and the device error text.
//
// A look is a role of the application sheet (ogeler::rol); the kit adds only
// sizes and spacings.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "tema/tema_stili.h"

class QCheckBox;
class QDialog;
class QLabel;

namespace isletme_ayar_cihazlar {

// Small outlined button, 26 high, text 12: white with a light border and
// the main text, unless `rol` gives it another look.
void dugmeKucuk(QPushButton *d, ogeler::Rol rol = ogeler::Rol::acikDugme);
// Filled button, 30 high: the brand colour unless `rol` says otherwise.
void dugmeDolu(QPushButton *d, ogeler::Rol rol = ogeler::Rol::markaDoluDugme);
// Outlined button, 30 high: white with a light border and the main text
// unless `rol` says otherwise.
void dugmeCerceve(QPushButton *d, ogeler::Rol rol = ogeler::Rol::acikDugme);

// A new button of one of the looks that runs `eylem` when pressed; `rol`
// replaces the look's own role.
enum class Gorunum { kucuk, dolu, cerceve };
QPushButton *dugme(const QString &metin, Gorunum g, std::function<void()> eylem, QWidget *ust,
                   std::optional<ogeler::Rol> rol = {});

// A white pill with a check box and a label. A tap on the pill calls the
// change with the opposite of the flag, the check box with its new value;
// without a change neither reacts and the box is drawn disabled.
class HapKutusu : public QFrame {
  Q_OBJECT
 public:
  HapKutusu(const QString &etiket, bool secili, std::function<void(bool)> degisti, QWidget *ust = nullptr);
  bool secili() const;
  QCheckBox *kutu() const { return kutu_; }
  QLabel *etiket() const { return etiket_; }
  // The pill's look and its label's; the white pill is listeKutusu with
  // the main text.
  void gorunum(ogeler::Rol kutu, ogeler::Rol yazi = ogeler::Rol::metin);

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  std::function<void(bool)> degisti_;
  QCheckBox *kutu_ = nullptr;
  QLabel *etiket_ = nullptr;
};

// A selectable pill: selected in `seciliRol` (else brand-filled with light
// text), else white with a light border. Without a tap it does not react.
class HapDugme : public QPushButton {
  Q_OBJECT
 public:
  HapDugme(const QString &metin, bool secili, std::function<void()> dokun, QWidget *ust = nullptr,
           ogeler::Rol seciliRol = ogeler::Rol::markaCip);
  bool secili() const { return secili_; }

 private:
  bool secili_ = false;
};

// Date and time of epoch milliseconds (cut to whole ms); "-" for anything
// that is no number above 0.
QString tarihSaat(const Json &deger);

// The error text of the device boxes: paketler::hataMetni, then everything
// of the first line up to and with the first "CIHAZ:" and the blanks after it.
QString cihazHataMetni(std::exception_ptr hata);
// The second step alone (tests).
QString cihazKodunuAt(const QString &metin);
// The failure's own text, else "İşlem yapılamadı.".
QString islemHatasi(std::exception_ptr hata);

// One call of the device windows, made by their home's backend file or the
// data layer (the terminal procedures of veri/stok): its answer, or the
// failure's text (islemHatasi) in `hata`.
struct Cagri {
  Json cevap;
  QString hata;
  bool tamam() const { return hata.isEmpty(); }
};
QCoro::Task<Cagri> yakala(QCoro::Task<Json> is);

// A plain-text label that wraps, styled by the QLabel rules `stil`, named `ad`.
QLabel *cihazYazi(const QString &metin, QWidget *ust, const QString &stil = {}, const QString &ad = {});
// A small chip on one line in a device's title row (its type, "kapalı"):
// the role's colours, corners of 8, text 12.
QLabel *cihazCipi(const QString &metin, QWidget *ust, ogeler::Rol rol, const QString &ad);
// The same in a theme role, with the label's own sizes and spacings.
QLabel *cihazYazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
                  const QString &ad = {});

// The frame of a device window: `genislik` wide at least, as tall as its
// content (the kit sizes a dialog to it when shown) and never above `enCok`,
// the page background, one scrolling body (returned, without a layout yet).
QWidget *pencereGovdesi(QDialog *pencere, int genislik, QSize enCok);

}  // namespace isletme_ayar_cihazlar

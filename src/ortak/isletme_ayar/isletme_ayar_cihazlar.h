// The small pieces of the device boxes (the device list, company devices,
// terminals, digital screens, security sensors): three button looks, the two
// pills, the date-time text and the device error text.
//
// Colours are theme roles by name ("hataKoyu", "basariKoyu"); without one a
// button takes the theme's brand colour or the quiet text colour.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <exception>
#include <functional>

#include "ortak/isletme_ayar/ayar_ortak.h"
#include "platform/json.h"
#include "tema/tema_stili.h"

class QCheckBox;
class QDialog;
class QLabel;

namespace isletme_ayar_cihazlar {

// Small outlined button: text in `renk` (else the main text), a light
// border, 26 high, text 12.
void dugmeKucuk(QPushButton *d, const QString &renk = {});
// Filled button in `renk` (else the brand colour), 30 high.
void dugmeDolu(QPushButton *d, const QString &renk = {});
// Outlined button: text in `renk` (else the main text), border in `kenar`,
// else `renk`, else the light border; 30 high.
void dugmeCerceve(QPushButton *d, const QString &renk = {}, const QString &kenar = {});

// A new button of one of the looks that runs `eylem` when pressed.
enum class Gorunum { kucuk, dolu, cerceve };
QPushButton *dugme(const QString &metin, Gorunum g, std::function<void()> eylem, QWidget *ust,
                   const QString &renk = {}, const QString &kenar = {});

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
  // Pill colours by role names (background, border, label); empty keeps
  // the white pill.
  void renkler(const QString &zemin, const QString &kenar, const QString &yazi);

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  std::function<void(bool)> degisti_;
  QCheckBox *kutu_ = nullptr;
  QLabel *etiket_ = nullptr;
};

// A selectable pill: selected in `seciliRenk` (else the brand colour) with
// white text, else white with a light border. Without a tap it does not react.
class HapDugme : public QPushButton {
  Q_OBJECT
 public:
  HapDugme(const QString &metin, bool secili, std::function<void()> dokun, QWidget *ust = nullptr,
           const QString &seciliRenk = {});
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

// One call of the device windows: the business code as "f" beside the
// arguments. The answer, or the failure's text (islemHatasi) in `hata`.
struct Cagri {
  Json cevap;
  QString hata;
  bool tamam() const { return hata.isEmpty(); }
};
QCoro::Task<Cagri> cagir(QString kod, QString yordam, Json arguman = Json::object());
// The same for a call of the data layer (the terminal procedures of
// veri/stok): its answer, or the failure's text.
QCoro::Task<Cagri> yakala(QCoro::Task<Json> is);

// A plain-text label that wraps, styled by the QLabel rules `stil`, named `ad`.
QLabel *cihazYazi(const QString &metin, QWidget *ust, const QString &stil = {}, const QString &ad = {});
// The same in a theme role, with the label's own sizes and spacings.
QLabel *cihazYazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
                  const QString &ad = {});

// The frame of a device window: `boy` at first and never above `enCok`, the
// page background, one scrolling body (returned, without a layout yet).
QWidget *pencereGovdesi(QDialog *pencere, QSize boy, QSize enCok);

}  // namespace isletme_ayar_cihazlar

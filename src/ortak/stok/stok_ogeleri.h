// The small kit of screen elements that the stock pages and pages of many
// other subsystems build their forms, lists and cards from: a card, a pill
// button, a badge, a message strip, a date field, the responsive grid,
// labelled inputs and choices, small buttons, table headers and links. None
// keeps state or reads the backend; colours are theme roles.
//
// Shadows: a `QGraphicsDropShadowEffect` draws its widget whole offscreen and
// blurs it on every repaint, so it stays on cards and pills of their own size;
// a box that holds a whole list (the stock tables' `stok_ortak::kutu`) takes a
// hairline border in the theme's line colour instead (a shelf stock row's
// change in 500 rows cost 16 s with the shadow).
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>

#include "ortak/ogeler/rol.h"
#include "tema/tema.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace stok_ortak {

// A card as wide as its parent, corners of 12, the child inside `ic`: the
// settings card's surface and soft shadow (GolgeliKart's painting), with a
// 2 px outline in the brand's light border when `Cerceve::marka`; or, given
// a role, that role's fill and outline without shadow ("kalinCerceve",
// "uyariKalinCerceve", "zemin"...).
class SKart : public QFrame {
  Q_OBJECT
 public:
  enum class Cerceve { yok, marka };
  SKart(QWidget *cocuk, QMargins ic, QWidget *ust = nullptr, Cerceve cerceve = Cerceve::yok);
  SKart(QWidget *cocuk, QMargins ic, ogeler::Rol dolgu, QWidget *ust = nullptr);
  bool golgeli() const { return golgeli_; }
  bool kenarli() const { return cerceve_ == Cerceve::marka; }

 protected:
  void paintEvent(QPaintEvent *olay) override;

 private:
  void icerik(QWidget *cocuk, QMargins ic);
  bool golgeli_ = false;
  Cerceve cerceve_ = Cerceve::yok;
};

// A pill button: filled with the brand colour when chosen; a thin outline when
// `cizgili`; raised only when neither. Without an action it is inert.
class HapDugme : public QPushButton {
  Q_OBJECT
 public:
  HapDugme(const QString &etiket, bool secili, std::function<void()> dokun = {}, bool cizgili = false,
           QWidget *ust = nullptr);
  bool secili() const { return secili_; }
  bool kabarik() const;

 private:
  bool secili_ = false;
};

// A message strip as wide as its parent with 8 px below it: the error look or
// the success look.
class MesajSeridi : public QWidget {
  Q_OBJECT
 public:
  MesajSeridi(const QString &metin, bool hata, QWidget *ust = nullptr);
  QLabel *etiket() const { return etiket_; }

 private:
  QLabel *etiket_ = nullptr;
};

// A labelled date field: the day as "dd.MM.yyyy" or the grey "gg.aa.yyyy";
// a tap opens the date picker (2000 to 2100); a chosen day reaches `degisti`
// as a day key. When `temizlenir` and a day is set, a close button "Temizle"
// hands over the empty text.
class TarihAlani : public QWidget {
  Q_OBJECT
 public:
  TarihAlani(const QString &etiket, const QString &deger, std::function<void(QString)> degisti,
             bool temizlenir = false, QWidget *ust = nullptr);
  QPushButton *alan() const { return alan_; }
  QToolButton *temizle() const { return temizle_; }  // null unless offered
  QLabel *takvim() const { return takvim_; }         // null while "Temizle" shows

 private:
  QCoro::Task<> sec();
  QString deger_;
  std::function<void(QString)> degisti_;
  QPushButton *alan_ = nullptr;
  QToolButton *temizle_ = nullptr;
  QLabel *takvim_ = nullptr;
};

// The columns of the responsive grid for a width: `genis` at 1024 px or more,
// `orta` at 640 px or more, else 1; and a child's width in it.
int izgaraSutunu(int genislik, int genis = 4, int orta = 2);
double izgaraHucresi(int genislik, int sutun, double bosluk = 12);

// The grid's layout: children in rows of equal width that follow the width.
class IzgaraDuzeni : public QLayout {
 public:
  IzgaraDuzeni(int genis, int orta, double bosluk, QWidget *ust = nullptr);
  ~IzgaraDuzeni() override;
  void addItem(QLayoutItem *oge) override { ogeler_ << oge; }
  int count() const override { return int(ogeler_.size()); }
  QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
  QLayoutItem *takeAt(int i) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  void setGeometry(const QRect &r) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

 private:
  int yerlestir(const QRect &r, bool uygula) const;
  QList<QLayoutItem *> ogeler_;
  int genis_, orta_;
  double bosluk_;
};

QWidget *izgara(const QList<QWidget *> &cocuklar, int genis = 4, int orta = 2, double bosluk = 12,
                QWidget *ust = nullptr);

// The standard input look: dense, outlined, corners of 4. With `etiket` the
// field carries that text as its label and no hint.
void girdi(QLineEdit *alan, const QString &ipucu, const std::optional<QString> &etiket = std::nullopt);

// A label (14 px) above a text field: `alan` (made when null) decorated by
// girdi with `ipucu`, every edit reported to `degis`; `sayi` asks for
// numbers with a decimal separator.
QWidget *etiketliKutu(const QString &etiket, QLineEdit *alan, std::function<void(QString)> degis = {},
                      const QString &ipucu = {}, bool sayi = false, QWidget *ust = nullptr);

// A label above a drop-down choice that fills the width; a chosen entry's
// value reaches `degisti`. The choice box is named by the label and the
// current value.
using Secenek = QPair<QVariant, QString>;
QWidget *etiketliSecim(const QString &etiket, const QVariant &deger, const QList<Secenek> &secenekler,
                       std::function<void(QVariant)> degisti, QWidget *ust = nullptr);

// A compact button with 12 px text: filled when `dolu`, else outlined; `rol`
// replaces the default role of either. Without an action it is disabled.
QPushButton *kucukDugme(const QString &etiket, std::function<void()> basildi, bool dolu = false,
                        std::optional<ogeler::Rol> rol = std::nullopt, QWidget *ust = nullptr);

// A table header: one title (12 px, grey) per column on a light band, sized by
// the flex weights; a title wider than its column wraps at its spaces.
using Sutun = std::tuple<QString, int, Qt::Alignment>;
QWidget *tabloBasi(const QList<Sutun> &sutunlar, QWidget *ust = nullptr);

// The table box look (surface, corners of 12, a hairline border) given to a frame.
void kutu(QFrame *cerceve);

// A link-styled, underlined text of `boyut` px in the brand colour (or `rol`).
QPushButton *baglanti(const QString &etiket, std::function<void()> dokun, double boyut = 12,
                      std::optional<ogeler::Rol> rol = std::nullopt, QWidget *ust = nullptr);

// The date picker ("tarihSec") from `enAz` to `enCok`, starting on `baslangic`;
// nothing when it is dismissed or `ekran` closed meanwhile.
QCoro::Task<std::optional<QDate>> tarihSecici(QWidget *ekran, QDate baslangic, QDate enAz, QDate enCok);
// The time picker ("saatSec"); nothing when it is dismissed.
QCoro::Task<std::optional<QTime>> saatSecici(QWidget *ekran, QTime baslangic);

// A date (2024 to 2100) and then a time: the local date-time of both (seconds
// zero), or nothing when either picker is dismissed.
QCoro::Task<std::optional<QDateTime>> tarihSaatSec(QWidget *ekran, QDateTime baslangic);

}  // namespace stok_ortak

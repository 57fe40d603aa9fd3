// The left column of the main panel: the way back to the headquarters menu,
// the business card, the pages in five collapsible groups with badges, the
// two special entries, and the foot (also under the headquarters menu).
#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ogeler/panel.h"
#include "veri/isletme.h"

namespace yan_menu {

// The count badge of a menu entry.
struct Rozet {
  int sayi = 0;
  bool uyari = false;
  bool operator==(const Rozet &) const = default;
};

// The collapse flag of a group: "panelMenuKapali." + key.
QString grupAnahtari(const QString &anahtar);

// The groups that have visible pages, each with its pages in menu order.
QList<QPair<panel::MenuGrubu, QList<Sayfa>>> gruplar(const QList<Sayfa> &gorunurler);

struct Girdi {
  Isletme isletme;
  std::optional<QString> firmaNo;
  bool merkezSahibi = false;
  QList<Sayfa> gorunurler;
  Sayfa gecerli = Sayfa::ozet;
  QMap<QString, QString> yolAdlari;
  std::function<std::optional<Rozet>(Sayfa)> sayi;
  std::function<bool(const QString &grup)> kapali;  // the collapse flag of a group key
  bool izinler = false;
  bool hesabim = false;
};

struct Eylemler {
  std::function<void(Sayfa)> sayfaSec;
  std::function<void(const QString &grup)> grubuDegistir;
  std::function<void()> merkezeDon;
  std::function<void()> buBilgisayar;
  std::function<void()> yenile;
  std::function<void()> cikis;
};

// What the page menu built from `g` shows: the same text, the same menu.
QString imza(const Girdi &g);
// The page menu (without the foot).
QWidget *sayfaMenusu(const Girdi &g, const Eylemler &e, QWidget *ust);
// The foot: three links and the brand row.
QWidget *altKisim(const Eylemler &e, QWidget *ust);

}  // namespace yan_menu

// The page catalogue of the main panel: every page the panel can show, its
// title and web path, the five menu groups, and the app-wide current page.
// It lives below the pages so that any page can change the current page.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "veri/gozlenen.h"

enum class Sayfa {
  ozet,
  kuryeler,
  siparisler,
  mutfak,
  rezerve,
  havuz,
  dagitim,
  paketIlanlari,
  gecmis,
  mesaiPlani,
  performans,
  masalar,
  stok,
  muhasebe,
  araclar,
  makineler,
  kiralama,
  firmalar,
  havuzlar,
  site,
  whatsapp,
  urunler,
  calisanlar,
  ilan,
  asistan,
  ayarlar,
  hareketler,
  izinler,
  merkezden,
  hesabim,
};

// The fixed title of a page (the menu may show a per-business title instead).
QString baslik(Sayfa sayfa);
// The identifier of the value ("ozet") and its textual form ("Sayfa.ozet").
QString sayfaAdi(Sayfa sayfa);
QString metinBicimi(Sayfa sayfa);

namespace panel {

constexpr int sayfaSayisi = 30;
// Every page in position order.
const QList<Sayfa> &tumSayfalar();

QString webYolu(Sayfa sayfa);
// The page whose web path equals `yol` exactly, if any.
std::optional<Sayfa> yoldanSayfa(const QString &yol);
// Shows the page whose web path equals `yol`; nothing happens for any other text.
void webYoluylaGit(const QString &yol);

struct MenuGrubu {
  QString ad;
  QString anahtar;
  QStringList yollar;
};
const QList<MenuGrubu> &menuGruplari();

struct PanelBolumu {
  QString ad;
  QString yol;
  bool operator==(const PanelBolumu &) const = default;
};
QList<PanelBolumu> panelBolumleri();

// The page shown now; starts as the summary and lives for the whole run.
// Code that opens a page calls sayfaAc, never this value's `ayarla`.
GozlenenDeger<Sayfa> &panelSayfasi();

// Opens page `sayfa`: the one call through which the menu, a web path and
// every button or link of a page opens a page. The open page is asked first
// whether it shows `sayfa` in itself (the restaurant register holds the
// orders of "Siparişler" on its "Kasa" tab); then it shows it there and
// keeps what is open in it (its basket, its windows). Else `sayfa` becomes
// the current page.
void sayfaAc(Sayfa sayfa);

// The panel's question to its open page: whether it has shown `sayfa` in
// itself. The panel sets it; without one every page is built anew.
void acikSayfaSorusu(std::function<bool(Sayfa)> soru);

}  // namespace panel

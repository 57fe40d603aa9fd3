// The sections of a linked firm's panel, made by name: the panel decides
// which it shows and in what order; this file knows what each one is. A
// section that is still to come shows its named place.
//
// The panel's named places "KuryeKayitlari", "MesaiIstekleri",
// "DonusumluVardiyaOnayi", "AracTalepleri", "UrunTalebi", "StokAktar",
// "CalisanGorevlendir", "AracAl" and "Havuzlari" are made in
// `teslim_firma_bolumleri` from these files; the "Tedarikçiler" scope of
// "Firmalar" is `Tedarikciler` over `SatinAlma`
// (`teslim_firma_bolumleri::tedarik`). Each section keeps its state in its
// widget and redraws from it (`ciz`), except the two quantity lists:
// `MiktarListesi` (`teslim_urun_talebi`, the product request and the stock
// transfer) keeps the typed text per item id (it survives the search and a new
// list) and paints its rows in one scrolling view
// (`teslim_urun_talebi::detail::MiktarSatirlari`) that draws only the rows in
// sight; one `QLineEdit` is laid over the row being typed in (a click on a
// row's field puts it there, Tab and the arrow keys walk the shown rows,
// `alan(id)` moves it to an item). Their box (`miktarKutusu`) is the white box
// without its blurred shadow: a drop shadow draws everything in the box
// offscreen and blurs it on every paint. `UrunTalebi` is also the regional
// search's product request under a found firm. Fields that must survive a
// redraw (received quantities per order line, the site editor, the purchasing
// screen's settings, form and search) belong to the screen and are taken out of
// the old drawing before it goes. The minute's reloads of `MesaiIstekleri` and
// `Tedarikciler` run on an injectable `CanliSaati` (`saatAyarla`;
// `TekrarBekleme` in `teslim_firma_parca`). The vehicle list applies only the
// newest period's answer; an older one that arrives last is dropped.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

namespace teslim_firma_bolumleri {

struct Baglam {
  QString isletmeKodu;        // the open business ("f")
  QString firmaKodu;          // the other firm ("h")
  bool bayrak = false;        // the section's further value, where it takes one
  bool kuryeFirmasi = false;  // the open business is a courier management organisation
};

// "MesaiIstekleri", "DonusumluVardiyaOnayi", "TeslimKuryePaylasimi",
// "KuryeKayitlari", "FirmadakiKuryelerim", "KuryeHesabi", "TeslimOrtakKuryeler",
// "Havuzlari", "UrunTalebi", "StokAktar", "CalisanGorevlendir", "AracAl",
// "AracTalepleri"; the widget's object name is the section's name.
QWidget *bolum(const QString &ad, const Baglam &baglam);

// What the regional firm search is given.
struct AramaBaglami {
  QString isletmeKodu;
  QString isletmeAdi;
  QString kapsam;                    // "bagli", "sistem" or "harita"
  std::function<void(QString)> sec;  // opens a linked firm's panel
  std::function<void()> yenile;      // reads the page's firm list again
};

// The pieces of the "Firmalar" page that other screens provide; each object
// is named after its component.
QWidget *bolgeArama(const AramaBaglami &baglam);
QWidget *iletisimHatirlatmalari(const QString &isletmeKodu);
QWidget *destekIsleri(const QString &isletmeKodu);
QWidget *tedarik(const QString &isletmeKodu, const QString &isletmeAdi);

// The business's courier request to a courier management organisation.
QWidget *kuryeTalebi(const QString &isletmeKodu, const QString &kurumKodu);

// The product catalogue of a linked firm on its identity card.
QWidget *katalog(const QString &isletmeKodu, const QString &firmaKodu);

}  // namespace teslim_firma_bolumleri

// The sections of a linked firm's panel, made by name: the panel decides
// which it shows and in what order; this file knows what each one is. A
// section that is still to come shows its named place.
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

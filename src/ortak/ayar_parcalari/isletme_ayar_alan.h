// The settings box of the business's location and service area with its two
// map windows; the boundaries come from `konum_siniri::sinirAl`
// (oneri/konum_siniri).
//
// The box `CalismaAlaniKutusu` with `CalismaAlaniPenceresi`
// (corners by tap or from a boundary, the fit key "calisma:" + counter so taps
// never refit; no corner dots above 60) and `MerkezPenceresi` (a member of
// another firm's pool may not place itself more than 1.5 km from that firm; one
// `Firma::yaz`). The area is saved through `ortak_havuz::calismaAlaniKaydet`
// (the zones' search tool saves through it too).
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "oneri/konum_siniri.h"
#include "platform/karo_haritasi.h"

namespace isletme_ayar_alan {

// The boundary look-up of oneri/konum_siniri, under the names the map
// screens use.
using Halka = konum_siniri::Halka;
using konum_siniri::alanKm2;
using konum_siniri::sinirAl;
namespace detail {
using konum_siniri::detail::zamanAsimlariniAyarla;
}  // namespace detail

}  // namespace isletme_ayar_alan

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TemelHarita;

// The area window: the polygon drawn tap by tap or taken from an official
// boundary, then saved ("firma_calisma_alani_kaydet"). Esc and the close
// button change nothing.
class CalismaAlaniPenceresi : public QDialog {
  Q_OBJECT
 public:
  CalismaAlaniPenceresi(QString kod, isletme_ayar_alan::Halka koseler, QWidget *ust = nullptr);
  // Called with the saved corners (nothing after a removal) just before the
  // window closes with its result.
  std::function<void(std::optional<isletme_ayar_alan::Halka>)> kaydedince;

  QCoro::Task<> _sinirAl();
  QCoro::Task<> _kaydet(std::optional<isletme_ayar_alan::Halka> alan);
  void koseEkle(const KonumNoktasi &n);
  void geriAl();
  void temizle();

  const isletme_ayar_alan::Halka &alan() const { return alan_; }
  const std::optional<QStringList> &iller() const { return iller_; }
  QString secilenIl() const { return il_; }
  QString secilenIlce() const { return ilce_; }
  void ilSec(const QString &il);
  void ilceSec(const QString &ilce);
  bool aliniyor() const { return aliniyor_; }
  QString hata() const { return hata_; }
  TemelHarita *harita() const { return harita_; }
  int sigdirmaSayaci() const { return sayac_; }

 private:
  QCoro::Task<> illeriOku();
  QCoro::Task<> ilceleriOku();
  void secimleriCiz();
  void haritayiCiz();
  void altiCiz();

  QString kod_;
  isletme_ayar_alan::Halka alan_;
  bool kayitliVardi_ = false;
  QString hata_;
  std::optional<QStringList> iller_;
  QStringList ilceler_;
  QString il_ = QStringLiteral("İSTANBUL");
  QString ilce_ = QStringLiteral("*");
  bool aliniyor_ = false;
  int sayac_ = 0;
  QWidget *secimSatiri_ = nullptr;
  QComboBox *ilKutusu_ = nullptr;
  QComboBox *ilceKutusu_ = nullptr;
  QPushButton *sinirDugmesi_ = nullptr;
  TemelHarita *harita_ = nullptr;
  QLabel *sayi_ = nullptr;
  QPushButton *geriAl_ = nullptr;
  QPushButton *temizle_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
};

// The location window: a tap picks the business's point; saving writes it
// to the tree, unless the business is a member of another firm's pool whose
// location lies more than 1.5 km away.
class MerkezPenceresi : public QDialog {
  Q_OBJECT
 public:
  MerkezPenceresi(QString kod, std::optional<KonumNoktasi> merkez, QWidget *ust = nullptr);
  std::function<void(KonumNoktasi)> kaydedince;

  void sec(const KonumNoktasi &n);
  QCoro::Task<> _kaydet();
  const std::optional<KonumNoktasi> &secilen() const { return secilen_; }
  QString hata() const { return hata_; }
  TemelHarita *harita() const { return harita_; }

 private:
  void ciz();
  QString kod_;
  std::optional<KonumNoktasi> merkez_;
  std::optional<KonumNoktasi> secilen_;
  QString hata_;
  QLabel *bilgi_ = nullptr;
  TemelHarita *harita_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QPushButton *kaydet_ = nullptr;
};

// "Konum ve sınırlar": whether the location and the service area are set,
// with the buttons that open their windows.
class CalismaAlaniKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit CalismaAlaniKutusu(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> _alanAc();
  QCoro::Task<> _merkezAc();

  QString konumYazisi() const;
  QString alanYazisi() const;
  const std::optional<isletme_ayar_alan::Halka> &alan() const { return alan_; }
  const std::optional<KonumNoktasi> &merkez() const { return merkez_; }

 private:
  QCoro::Task<> merkezOku();
  QCoro::Task<> alanOku();
  void ciz();
  QString kod_;
  std::optional<isletme_ayar_alan::Halka> alan_;
  std::optional<KonumNoktasi> merkez_;
  bool alanOkundu_ = false;
  bool merkezOkundu_ = false;
  QVBoxLayout *govde_ = nullptr;
};

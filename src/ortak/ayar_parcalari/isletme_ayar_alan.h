// The administrative boundary of a Turkish province, or of one of its
// districts, from the address search service's place search ("/search" under
// ayarlar::nominatimAdresi()), as one ring of at most 1,500 corners ready to
// be drawn and edited as a service area or a pool region; and the settings
// box of the business's location and service area with its two map windows.
//
// Besides `sinirAl`, the box `CalismaAlaniKutusu` with `CalismaAlaniPenceresi`
// (corners by tap or from a boundary, the fit key "calisma:" + counter so taps
// never refit; no corner dots above 60) and `MerkezPenceresi` (a member of
// another firm's pool may not place itself more than 1.5 km from that firm; one
// `Firma::yaz`). The area is saved through `ortak_havuz::calismaAlaniKaydet`
// (the zones' search tool saves through it too).
//
// The boundary look-up `isletme_ayar_alan::sinirAl` (`_ad`, `_anahtar`,
// `_sadelestir` with an explicit stack of index pairs and a doubling tolerance;
// the largest ring by `alanKm2`) builds its address with `QUrlQuery`
// (`detail::aramaAdresi`; a "+" of a name goes as "%2B", since the service
// reads "+" as a blank) and fetches through `konum::nominatimSirada`, in the
// geocoders' queue and pace (none while Nominatim is left alone after a 403 or
// 429). Its two limits run on timers of the call's own: the request must be
// sent within the connection limit, and the headers must begin within the
// answer limit from then on.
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

#include "platform/json.h"
#include "platform/karo_haritasi.h"

namespace isletme_ayar_alan {

using Halka = std::vector<KonumNoktasi>;

// Fails with the user's text: the service's refusal ("İlçe sınırı alınamadı;
// biraz sonra yeniden deneyin."), a place not found, or the network's own
// failure (10 s to connect, 20 s for the headers, strict UTF-8).
QCoro::Task<Halka> sinirAl(QString il, QString ilce = {});
// km² in the flat projection at the ring's mean latitude; 0 below 3 corners.
double alanKm2(const Halka &halka);

// The corners of a stored area: the items that are maps whose "lat" and
// "lng" are both numbers, in order; nothing for a value that is no list.
std::optional<Halka> _koseler(const Json &deger);
// The stored form of corners: a list of {"lat", "lng"}.
Json koselerJson(const Halka &halka);

// Each blank-separated piece lower-cased with its first character upper-cased
// (plain case mapping: "İSTANBUL" gives "Istanbul").
QString _ad(const QString &metin);
// The matching key of a name: "İ" to "i", "I" to "ı", lower-cased, trimmed.
QString _anahtar(const QString &metin);
// Ramer–Douglas–Peucker on plain degrees (longitude as x), ends kept; an
// explicit stack of index pairs.
Halka _sadelestir(const Halka &halka, double tolerans);

namespace detail {
// The search address of a look-up, its parameters in their order.
QUrl aramaAdresi(const QString &il, const QString &ilce);
// The ring chosen from a decoded answer; throws with the not-found text.
Halka sinirSec(const Json &cevap, const QString &il, const QString &ilce);
// Tests: shorter time limits (connection, headers).
void zamanAsimlariniAyarla(int baglantiMs, int yanitMs);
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

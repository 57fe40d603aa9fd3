// The devices box: the devices of the account with approval of a new one,
// the main device and its hand-over, each device's usages (screen kinds),
// register number, set-up and rights (name, visible business profiles and
// panel sections, read-only and approve-only, the buttons of its screens).
// Under the list it hosts the shared terminals, the digital screens, the
// company devices, the security sensors and this computer's receipt printer.
//
// Everything but the list, the selection of a device and this computer's
// becoming the main device is shown only on the main device. The backend
// decides every rule; the box shows its answers.
//
// `CihazlarimKutusu` (Ayarlar › Güvenlik "cihazlarim", İzinler › "Cihazlar")
// reads "cihazlarim", "isletme_profillerim" and the business profile side by
// side; after that the list changes only through the answers of its own
// operations. Every device procedure is called from `zemvar/cihaz`
// (`Cihaz::islem`, `kullanimDegistir`, `kasaNoAyarla`, `yetkiKaydet`,
// `ozellikKaydet` (also the button-edit strip's save) ...), "benim" being this
// computer. One operation at a time: the busy target disables every operation
// button; a refusal keeps the list, the selection and the working copies. The
// usage options of a tapped card count only for the last tap.
//
// The rights editor works on copies taken at selection (name, profiles,
// sections, read-only, feature map). The button catalogue with its suggested
// values is `cihaz_yetkisi::katalog()` (`Ozellik::onerilen`), the one the
// running device's `dugmeAcik`, the edit mode and the users' rights editor
// read; a value equal to a key's default is never stored.
//
// Terminal windows: a failed first read shows its reason, not "no terminal"; a
// failed removal shows its reason and keeps the list and the QR, so a secret
// link believed revoked never stays live unseen.
//
// Sensors: the test POST goes straight to the sensor's address
// (`duz_istemci::gonder`, 15 s for the connection and 15 s for the answer's
// headers, `denemeSuresiAyarla` for tests); an answer of status 400 or more
// counts as not sent. A copied address is read back from the clipboard.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ogeler/sayfa_kisayollari.h"
#include "platform/json.h"
#include "veri/cihaz_yetkisi.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QFrame;
class SirketCihazlariKutusu;

namespace cihazlarim {

// One shortcut button of the kitchen and courier screens.
using Kisayol = sayfa_kisayollari::Kisayol;
// The panel sections a device may be allowed: path and name, in order.
const QList<QPair<QString, QString>> &bolumler();

// The on/off rule of a catalogue feature over a feature map: off by
// default means on only for true; otherwise on unless false.
bool acik(const cihaz_yetkisi::Ozellik &o, const Json &ozellikler);
// The feature map with `o` set to `deger`; a value equal to the default
// removes the key.
Json ozellikDegistir(Json ozellikler, const cihaz_yetkisi::Ozellik &o, bool deger);
// The catalogue group of a usage code; nothing for another code.
const cihaz_yetkisi::OzellikGrubu *grup(const QString &tur);
// "Önerileni uygula": every suggested value of the group set in the map.
Json onerileniUygula(Json ozellikler, const QString &tur);
// The state label and the second line of a device card.
QString durumEtiketi(const Json &cihaz);
QString kartIkinciSatir(const Json &cihaz);
// The name field's hint for a profile kind.
QString adIpucu(const QString &profilTuru);
// A working list after ticking or unticking `kod`: the base is the list or
// `hepsi` when absent; a list as long as `hepsi` collapses to absent (all).
std::optional<QStringList> listeDegistir(const std::optional<QStringList> &liste, const QStringList &hepsi,
                                         const QString &kod, bool secili);

}  // namespace cihazlarim

class CihazlarimKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit CihazlarimKutusu(QString kod, QWidget *ust = nullptr);

  // Operations (also for tests).
  void sec(const QString &cihaz);
  QCoro::Task<> yap(QString hedef, QString islem);
  QCoro::Task<> ekranDegistir(QStringList kullanimlar);
  QCoro::Task<> kasaNoKaydet(std::optional<int> no);
  QCoro::Task<> cihaziAc();
  QCoro::Task<> anaOl();
  QCoro::Task<> kaydet();
  QCoro::Task<> ozellikKaydet();
  QCoro::Task<> yalnizOnay(bool acik);
  void ozellikDegistir(const cihaz_yetkisi::Ozellik &o, bool deger);
  void onerileniUygula(const QString &tur);
  void profilDegistir(const QString &kod, bool secili);
  void bolumDegistir(const QString &yol, bool secili);

  // State (tests).
  const std::optional<Json> &liste() const { return liste_; }
  const std::optional<QString> &secili() const { return secili_; }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  QString mesgul() const { return mesgul_; }
  const Json &ozellikler() const { return ozellik_; }
  const std::optional<QStringList> &profiller() const { return profilKopya_; }
  const std::optional<QStringList> &bolumlerKopya() const { return bolumKopya_; }
  bool saltOkunur() const { return saltKopya_; }
  const QList<isletme_ayar_arka::EkranSecenegi> &secenekler() const { return secenekler_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *sifreAlani() const { return sifre_; }
  std::optional<QString> profilTuru() const { return profilTuru_; }
  const QList<isletme_ayar_arka::IsletmeKaydi> &profilGirdileri() const { return profiller_; }

 private:
  QCoro::Task<> _yukle();
  QCoro::Task<> _listeyiOku();
  QCoro::Task<> _secenekleriOku(QString cihaz, quint64 no);
  QCoro::Task<bool> _islem(QString hedef, std::function<QCoro::Task<Json>()> cagri);
  QList<Json> _cihazlar() const;
  std::optional<Json> _seciliGirdi() const;
  bool _buAna() const;
  bool _raf() const;
  void ciz();
  void _altKutulariKur();
  QWidget *_cihazDugmesi(const Json &c, QWidget *ust);
  QWidget *_ayrinti(const Json &c, QWidget *ust);
  void _duzenleyici(const Json &c, QWidget *ust, QVBoxLayout *y);
  void _ekranTurleri(const QStringList &kullanimlar, QWidget *f, QVBoxLayout *y);
  QWidget *_kurulumKutusu(QWidget *f);
  QWidget *_kasaNoKutusu(const Json &c, QWidget *f);
  QWidget *_kisayolKutusu(QWidget *f);
  void _gorunurluk(QWidget *f, QVBoxLayout *y);
  QWidget *_anahtarlar(const Json &c, QWidget *f);
  QWidget *_dugmeKutusu(const QString &tur, QWidget *ust);

  QString kod_;
  std::optional<Json> liste_;
  QList<isletme_ayar_arka::IsletmeKaydi> profiller_;
  std::optional<QString> profilTuru_;
  std::optional<QString> secili_;
  std::optional<QStringList> profilKopya_, bolumKopya_;
  bool saltKopya_ = false;
  bool bolumSeciciAcik_ = false;
  Json ozellik_ = Json::object();
  QString hata_, mesaj_, mesgul_;
  bool sifreKipi_ = false;
  QList<isletme_ayar_arka::EkranSecenegi> secenekler_;
  quint64 secenekNo_ = 0;
  std::optional<bool> kuruluRaf_;

  QWidget *govde_ = nullptr;
  QVBoxLayout *alt_ = nullptr;
  QWidget *ortak_ = nullptr;
  QPointer<SirketCihazlariKutusu> sirket_;
  QLineEdit *ad_ = nullptr;
  QLineEdit *sifre_ = nullptr;
  QPushButton *anaDugme_ = nullptr;
};

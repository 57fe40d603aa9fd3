// The import box of the data settings ("Başka sistemden aktar"): a CSV or
// JSON file of another system's orders, products, table bills, couriers,
// stock or expenses, its columns matched to the platform's fields by header
// patterns or by the AI, a preview, the import in batches of 2000 as one
// import, the earlier imports with undo and the couriers' invitations.
//
// `IceAktarmaKutusu` draws its card again on every change, in its order, but
// keeps the sections whose content is unchanged (the title, the target row, the
// matching section, the value list, the invitations, the earlier imports: each
// with the data it was made from) and puts them back in their place; the kept
// matching grid (`EslesmeIzgarasi::eslesmeAyarla`) and the preview
// (`onizlemeAyarla`, only when what it shows changes) are set to the matching
// in place. The open state of its collapsible sections is kept in members (the
// matching section opens again whenever fields become missing, also after the
// user closed it). The distinct-value counts of the file's columns
// (`ice_aktarma::FarkliSayaci`, counting stops past 50) are worked out once per
// file and emptied whenever the rows change. A file that cannot be read as
// required (no list, broken JSON, header only, unreadable) leaves everything as
// it was, its file name and value matching too, so one file's rows never go out
// under another file's name. Batches of 2000 go one after the other, each
// carrying the previous reply's "aktarim"; "ice_aktar" is called only through
// `veri/ice_aktarim` (the products page uses it too); the earlier imports,
// the invitations and the assistant's matchings are records of the settings
// backend file. The courier invitation says "Velnora".
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "isletme_ayar/ice_aktarma_modeli.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "platform/json.h"
#include "tema/tema_stili.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace isletme_ayar_veriler {
class Acilir;
class Kart;
}  // namespace isletme_ayar_veriler
namespace ice_aktarma {
class EslesmeIzgarasi;
}  // namespace ice_aktarma

class IceAktarmaKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit IceAktarmaKutusu(QString kod, QWidget *ust = nullptr);

  const ice_aktarma::Durum &durum() const { return d_; }
  const QString &bilgi() const { return bilgi_; }
  const QString &hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }
  bool masaPlaniYok() const { return masaPlaniYok_; }
  bool musteri() const { return musteri_; }
  const QList<isletme_ayar_arka::OncekiAktarim> &oncekiler() const { return oncekiler_; }
  const std::optional<isletme_ayar_arka::KuryeDavetleri> &davetler() const { return davetler_; }
  // The offered targets: key, whether it can be chosen.
  QList<QPair<QString, bool>> hedefListesi() const;
  // The WhatsApp link that invites one courier of the invitations.
  static QString davetMesaji(const isletme_ayar_arka::KuryeDaveti &davet,
                             const isletme_ayar_arka::KuryeDavetleri &davetler);

  QCoro::Task<> dosyaSec();
  QCoro::Task<> aktar();
  QCoro::Task<> yzSutun();
  QCoro::Task<> yzDeger();
  QCoro::Task<> geriAl(isletme_ayar_arka::OncekiAktarim aktarim);
  void yenile();
  void sifirla();
  void hedefSec(const QString &hedef);
  void sutunSec(int sutun, std::optional<QString> alan);
  void musteriAyarla(bool acik);

 Q_SIGNALS:
  void cizildi();

 private:
  // One matching asked of the assistant: busy while it runs; `deger` is sent
  // under `istek` beside the firm, and `uygula` takes the answer in and
  // gives the line shown; a failure shows its text.
  QCoro::Task<> yzEslestir(const char *istek, std::function<Json()> deger,
                           std::function<QString(const Json &)> uygula);
  QCoro::Task<> ac();
  QCoro::Task<> aktarimlariOku();
  QCoro::Task<> davetleriOku();
  template <typename T, typename U>
  QCoro::Task<> yanListeOku(QCoro::Task<std::optional<T>> is, U IceAktarmaKutusu::*liste,
                            int IceAktarmaKutusu::*surum);
  QCoro::Task<> profilOku();
  QCoro::Task<> bolumleriOku();
  QCoro::Task<> secimleriOku();
  bool bolumAcik(const QString &bolum) const;
  bool uygunDegil(const QString &bolum) const;
  void dosyayiYukle(const QString &yol);
  // The file's rows and both matchings emptied.
  void durumuSifirla();
  void ciz();
  // The rows of the card in their order (ciz).
  QWidget *ustSatiri(bool dosyaVar);
  QWidget *ozetSatiri(const QStringList &eksik);
  QWidget *eslesmeAcilirAl(bool eksikVar);
  void degerSatirlari(const QStringList &degerAlanlari, QList<QWidget *> &sira);
  QWidget *musteriSatiri();
  QWidget *aktarSatiri(bool eksiksiz);
  void notAyarla(QPointer<QLabel> &l, const QString &metin, const char *ad, tema::OgeRolu rol,
                 const QString &olcu = {});
  QWidget *eslesmeBolumu(QWidget *ust);
  // The preview's headers and first rows for the matching as it is now.
  QPair<QStringList, QList<QStringList>> onizlemeVerisi() const;
  QWidget *degerBolumu();
  QWidget *davetBolumu();
  QWidget *oncekiBolumu();

  QString kod_;
  ice_aktarma::Durum d_;
  QString bilgi_;
  QString hata_;
  bool masaPlaniYok_ = false;
  bool musteri_ = false;
  bool mesgul_ = false;
  std::optional<QList<BolumBilgisi>> bolumler_;
  QList<isletme_ayar_arka::OncekiAktarim> oncekiler_;
  std::optional<isletme_ayar_arka::KuryeDavetleri> davetler_;
  // Raised whenever the list read differs from the one shown: the kept
  // sections' `imza`.
  int oncekiSurumu_ = 0;
  int davetSurumu_ = 0;
  QStringList odemeler_;
  QStringList platformlar_;

  // The open state of the collapsible sections across redraws.
  std::optional<bool> eslesmeAcik_;
  bool oncekiEksikVar_ = false;
  bool degerAcik_ = false;
  bool davetAcik_ = false;
  bool oncekiAcik_ = false;

  // A section of the card kept from one drawing to the next while what it
  // shows (its `imza`) is unchanged, else made anew.
  struct KaliciBolum {
    QPointer<QWidget> w;
    Json imza;
  };
  KaliciBolum baslikBolumu_, ustBolumu_, eslesmeBolumu_, degerBolumu_, davetBolumu_, oncekiBolumu_;
  static QWidget *bolum(KaliciBolum &b, const Json &imza, const std::function<QWidget *()> &yap);
  // A row or section taken out of the card and deleted.
  template <class T>
  static void birak(QPointer<T> &w);
  // The rows of the card made when they first show and set to the state on
  // every drawing; deleted while they do not show.
  struct Satirlar {
    QPointer<QWidget> ozet;
    QPointer<QLabel> ozetYazi;
    QPointer<QPushButton> yzSutun;
    QPointer<QWidget> deger;
    QPointer<QLabel> degerYazi;
    QPointer<QPushButton> yzDeger;
    QPointer<QWidget> musteri;
    QPointer<QCheckBox> musteriKutusu;
    QPointer<QWidget> aktar;
    QPointer<QPushButton> aktarDugmesi;
    QPointer<QLabel> turNotu, bilgi, hata;
  };
  Satirlar satirlar_;
  // Inside the kept matching section: updated in place on every drawing.
  QPointer<isletme_ayar_veriler::Acilir> eslesmeAcilir_;
  QPointer<ice_aktarma::EslesmeIzgarasi> izgara_;
  QPointer<QWidget> onizleme_;
  // What the kept preview shows: a redraw that leaves it the same (a batch's
  // progress, a busy flag) does not measure its cells again.
  QPair<QStringList, QList<QStringList>> onizlemeIcerigi_;
  // The distinct values' counts of the file's columns (emptied with the rows).
  ice_aktarma::FarkliSayaci farkliSayaci_;
  // The unreadable amount cells of the file's columns (emptied with the rows).
  ice_aktarma::TutarDenetcisi tutarDenetcisi_;

  isletme_ayar_veriler::Kart *kart_ = nullptr;
};

// The job postings page ("ilan"): the ad form (prefilled from a handed-over
// draft, the newest ad, the business's own address and its contact phone),
// publishing within three active ads, and "İlanlarım", the business's ads
// live from the tree ("ilanlar" whose "firmaKodu" is the business), each with
// its review state, close and open, sharing and its applications.
//
// The page. The ad list is one stream, `ekip_arka::ilanlariDinle`; the form's text fields live as long as the
// page and are placed again at each drawing. Its busy-key runner `calistir` writes failures into the message
// beside the publish button (the pool pages' `IslemKilidi` reports over the window instead, so it is not
// reused). The AI review ("yz-asistan", through `veri/ilanlar`) is asked once per ad and page life.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ekip/basvuru_kabul.h"
#include "ekip/ekip_arka.h"
#include "ekip/ilan_formu.h"
#include "platform/json.h"
#include "veri/isletme.h"

class AgacAkisi;
class AlanDenetimi;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TstIlan;

class IlanSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit IlanSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~IlanSayfasi() override;

  const IlanFormu &form() const { return form_; }
  // The business's ads, newest first; nothing before the first list.
  const std::optional<std::vector<ekip_arka::Ilan>> &ilanlar() const { return ilanlar_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &telefon() const { return telefon_; }
  const std::optional<IlanTaslagi> &taslak() const { return taslak_; }
  bool mesgulMu(const QString &anahtar) const { return mesgul_.contains(anahtar); }

  // The page's busy-key runner: false at once when the key is busy, else
  // the action's success; a failure becomes the page's message.
  QCoro::Task<bool> calistir(QString anahtar, std::function<QCoro::Task<>()> eylem);

 Q_SIGNALS:
  void cizildi();

 private:
  friend class ::TstIlan;
  struct AcikBasvurular {
    QString ilan;
    QList<ekip_arka::Basvuru> liste;
  };

  void ciz();
  QWidget *formCiz(QWidget *ust);
  // The parts of the ad form, top to bottom; each adds its rows to `l`.
  void meslekBolumu(QWidget *w, QVBoxLayout *l);
  QComboBox *meslekSecimi(QWidget *ust);
  void aciklamaBolumu(QWidget *w, QVBoxLayout *l);
  void yerBolumu(QWidget *w, QVBoxLayout *l);
  void ucretBolumu(QWidget *w, QVBoxLayout *l, bool kurye);
  void duzenBolumu(QWidget *w, QVBoxLayout *l);
  void telefonBolumu(QWidget *w, QVBoxLayout *l, bool kurye);
  void seceneklerBolumu(QWidget *w, QVBoxLayout *l);
  void yayinSatiri(QWidget *w, QVBoxLayout *l);
  QWidget *ilanKarti(const ekip_arka::Ilan &ilan, QWidget *ust);
  QWidget *basvuruSatiri(const QString &ilan, const ekip_arka::Basvuru &b, QWidget *ust);
  bool kuryeVar() const;
  bool kuryeIlani() const;
  QStringList meslekGrubu1() const;
  void meslekDegisti(const QString &meslek);
  void meslekEkle();
  void alanlariYaz();
  // Listens to the ads (again, after a failed first read).
  void ilanlariDinle();
  void listeGeldi(const Json &deger);
  void yzDenetimi();
  void ilkListeDoldur();
  QCoro::Task<> illeriOku();
  QCoro::Task<> kendiAdres();
  QCoro::Task<> telefonuGetir();
  QCoro::Task<> profiliOku();
  QCoro::Task<> listeleriYenile();
  QCoro::Task<> yayinla();
  QCoro::Task<> basvurulariOku(QString ilan, bool ac = false);
  int aktifSayisi() const;

  Isletme isletme_;
  IlanFormu form_;
  std::optional<IlanTaslagi> taslak_;
  bool sonIlanDoldu_ = false;
  bool kendiAdresKullanildi_ = false;
  QString telefon_;
  std::optional<std::vector<ekip_arka::Ilan>> ilanlar_;
  // The failure of the ads' first read.
  std::exception_ptr okumaHatasi_;
  std::unique_ptr<AgacAkisi> akis_;
  QStringList iller_, ilceListesi_, mahalleListesi_;
  quint64 listeSirasi_ = 0;
  QSet<QString> mesgul_;
  std::optional<AcikBasvurular> basvurular_;
  // The accept rows' states by applicant, while the applications are open.
  QHash<QString, std::shared_ptr<ilan::KabulDurumu>> kabulDurumlari_;
  std::optional<ekip_arka::IlanProfili> profil_;
  QStringList eklenenler_;
  QString mesaj_;
  QSet<QString> yzIstenen_;

  // The text fields live as long as the page and are placed again at every
  // drawing, so that text, cursor and focus survive it.
  QLineEdit *ucretAlani_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QLineEdit *ekPaketAlani_ = nullptr;
  QLineEdit *kmAlani_ = nullptr;
  QLineEdit *kmTlAlani_ = nullptr;
  QPlainTextEdit *aciklamaAlani_ = nullptr;
  QLineEdit *meslekAlani_ = nullptr;
  QLabel *sayac_ = nullptr;
  QPushButton *meslekEkleDugmesi_ = nullptr;

  QScrollArea *kaydirma_ = nullptr;
  QPointer<QWidget> icerik_;
};

// Shows the CV of one application in a dialog; a failed request goes to the
// floating message over `baglam`.
QCoro::Task<> ozgecmisGoster(QWidget *baglam, QString kod, QString ilan, QString tel);

namespace ilan {
// The file name of an applicant's attachment: its last component after "/"
// or "\"; nothing for an empty name, "." or "..".
std::optional<QString> ekDosyaAdi(const QString &ad);
// Whether a saved attachment may be opened: documents and pictures only
// (pdf, doc, docx, odt, txt, jpg, jpeg, png, in any case).
bool acilabilirMi(const QString &ad);
// The private folder of this run where attachments are saved.
QString ekKlasoru();
// Whether an ad is active: unless "aktif" is exactly false.
bool aktifMi(const ekip_arka::Ilan &ilan);
// The review badge's text of an ad (with reason and note); empty for none.
QString denetimMetni(const ekip_arka::Ilan &ilan);
// Whether an inactive ad counts as closed.
bool kapatildiMi(const ekip_arka::Ilan &ilan);
}  // namespace ilan

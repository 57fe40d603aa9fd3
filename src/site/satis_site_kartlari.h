// The cards of the web-shop page: the setup steps, the open/close switch,
// the storefront panel, the marketplace radius and the order limits.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "ortak/satis/satis_vitrin.h"
#include "platform/json.h"
#include "site/site_arka.h"
#include "veri/gozlenen.h"

class AlanDenetimi;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SiteOnizlemesi;

namespace satis_site_kartlari {
// A publication time as local "dd.MM.yyyy HH:mm".
QString tarihSaat(qint64 ms);
// The setup label's text: "Eksik yok", or the missing steps counted over
// every step of the answer followed by " eksik adım".
QString kurulumEtiketi(const site_arka::Kurulum &kurulum);
// The publish button's label, or nothing when there is none: only with a
// finished "taslak" step and a "yayin" step that is not finished.
std::optional<QString> yayinEtiketi(const QList<site_arka::Adim> &adimlar);
// Where "düzelt" leads: the anchor itself for a text starting with "#",
// else the panel path before the first "#".
QString gitYolu(const QString &git);
// The marketplace radius typed the Turkish way or plainly ("4,5", "4.5",
// "1.234,5"); 5 for an unreadable text.
double yaricap(const QString &metin);
// The radius as a person reads it, with a decimal comma: "4,5", "5"; the
// wire keeps its point.
QString yaricapMetni(double km);
// A limit typed: a whole number; 0 for an empty or unreadable text.
qint64 sinir(const QString &metin);
// The draft states of the storefront panel.
using satis_vitrin::taslakYok;
using satis_vitrin::yayinlanmamisDegisiklik;
}  // namespace satis_site_kartlari

// The setup steps the backend reports, how many are missing, and the three
// actions (prepare a draft, publish it, show the products).
class SiteKurulumu : public QFrame {
  Q_OBJECT
 public:
  using Git = std::function<void(const QString &)>;
  SiteKurulumu(QString kod, GozlenenDeger<int> *sayac, bool platformKapali, Git git, QWidget *ust = nullptr);

  const std::optional<site_arka::Kurulum> &kurulum() const { return kurulum_; }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }

  QCoro::Task<> oku();
  QCoro::Task<> hazirla();
  // One write of the setup's actions (site_arka) for the business's code.
  using Yazim = std::function<QCoro::Task<>(QString kod)>;
  // Runs it, refused unsent while another runs: on success the message
  // `basari` and the cards that listen read again.
  QCoro::Task<> yap(Yazim yazim, QString basari);
  void duzelt(const QString &git);

 Q_SIGNALS:
  void cizildi();

 private:
  QList<site_arka::Adim> adimlar() const;
  void ciz();

  QString kod_;
  QPointer<GozlenenDeger<int>> sayac_;
  bool platformKapali_;
  Git git_;
  std::optional<site_arka::Kurulum> kurulum_;
  bool mesgul_ = false;
  QString mesaj_;
  QString hata_;
  QWidget *govde_ = nullptr;
};

// Once the storefront is published: whether it takes orders, and the switch.
class SiteAcKapat : public QFrame {
  Q_OBJECT
 public:
  SiteAcKapat(QString kod, GozlenenDeger<int> *sayac, QWidget *ust = nullptr);
  const std::optional<site_arka::SiteDurumu> &durum() const { return durum_; }
  QString hata() const { return hata_; }

  QCoro::Task<> oku();
  QCoro::Task<> degistir();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_;
  std::optional<site_arka::SiteDurumu> durum_;
  bool mesgul_ = false;
  QString hata_;
  QWidget *govde_ = nullptr;
};

// The storefront's state, its address, contacts, and the draft's preview,
// publication and withdrawal.
class FirmaSitesiPaneli : public QFrame {
  Q_OBJECT
 public:
  FirmaSitesiPaneli(QString kod, GozlenenDeger<int> *sayac, bool whatsapp, std::optional<QString> profil,
                    QWidget *ust = nullptr);
  ~FirmaSitesiPaneli() override;

  void whatsappAyarla(bool acik);
  const std::optional<Json> &kayit() const { return kayit_; }
  QString hata() const { return hata_; }
  bool onizleme() const { return onizleme_; }
  int okumaSayaci() const { return okuma_; }
  // The storefront's public address.
  QString adres() const;

  QCoro::Task<> oku();
  // One write of the storefront for the business's code (site_kayitlari).
  using SiteYazimi = std::function<QCoro::Task<Json>(QString kod)>;
  // Runs it: the record it answers, when a map, is taken and the cards that
  // listen read again; the record after it, nothing after a failure.
  QCoro::Task<std::optional<Json>> yap(SiteYazimi yazim);
  QCoro::Task<> yayindanKaldir();
  QCoro::Task<> hazirKur();

 Q_SIGNALS:
  void cizildi();

 private:
  void al(const Json &kayit);
  void ciz();
  QString kod_;
  QPointer<GozlenenDeger<int>> sayac_;
  bool whatsapp_;
  std::optional<QString> profil_;
  std::optional<Json> kayit_;
  bool mesgul_ = false;
  bool onizleme_ = false;
  QString hata_;
  int okuma_ = 0;
  QLineEdit *telefon_ = nullptr;
  QLineEdit *whatsappAlani_ = nullptr;
  QLineEdit *adresAlani_ = nullptr;
  QWidget *govde_ = nullptr;
  QVBoxLayout *ust_ = nullptr;
  QWidget *basliklar_ = nullptr;
  QWidget *alanlar_ = nullptr;
  QWidget *eylemler_ = nullptr;
  QLabel *ipucu_ = nullptr;
  QLabel *hataSatiri_ = nullptr;
  QWidget *whatsappKutusu_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QCheckBox *gizle_ = nullptr;
  QPushButton *gizleYazi_ = nullptr;
  SiteOnizlemesi *onizlemeGorunumu_ = nullptr;
};

// "Velnora'nda görün": listed on the marketplace, and its radius.
class TopluSiteAyari : public QFrame {
  Q_OBJECT
 public:
  explicit TopluSiteAyari(QString kod, QWidget *ust = nullptr);
  const std::optional<site_arka::Toplu> &kayit() const { return kayit_; }
  QString hata() const { return hata_; }
  QLineEdit *yaricapAlani() const { return km_; }

  QCoro::Task<> oku();
  QCoro::Task<> kaydet(bool listede);

 Q_SIGNALS:
  void cizildi();

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  void ciz();
  QString kod_;
  std::optional<site_arka::Toplu> kayit_;
  QString hata_;
  QLineEdit *km_ = nullptr;
  QLabel *aciklama_ = nullptr;
  QWidget *hapYeri_ = nullptr;
  QPushButton *ac_ = nullptr;
  QLabel *hataSatiri_ = nullptr;
};

// "Siteden sipariş sınırı": orders an hour, and an hour from one phone.
class SiteSiparisSiniri : public QFrame {
  Q_OBJECT
 public:
  explicit SiteSiparisSiniri(QString kod, QWidget *ust = nullptr);
  const std::optional<site_arka::Sinir> &kayit() const { return kayit_; }
  QString hata() const { return hata_; }
  QString bilgi() const { return bilgi_; }

  QCoro::Task<> oku();
  QCoro::Task<> kaydet();

 Q_SIGNALS:
  void cizildi();

 private:
  void al(const site_arka::Sinir &kayit);
  void ciz();
  QString kod_;
  std::optional<site_arka::Sinir> kayit_;
  QString bilgi_;
  QString hata_;
  QLineEdit *saatlik_ = nullptr;
  QLineEdit *telefon_ = nullptr;
  QLabel *aciklama_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QLabel *bilgiSatiri_ = nullptr;
  QLabel *hataSatiri_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
};

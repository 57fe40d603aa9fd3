// The chat's panel of the web site the AI builds on the platform: whether it
// is published and whether the draft holds unpublished changes, a first draft
// from the business's own data, the draft's preview, publishing and taking it
// off line, and the contact details the site shows (never sent to the AI).
// (The web shop's page has a storefront panel of the same name of its own.)
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "asistan/yz_parcalar.h"
#include "ortak/satis/satis_vitrin.h"
#include "platform/json.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SiteOnizlemesi;

namespace isletme_yz_site {

// The sample campaign of the help text for a business kind.
QString ornekKampanya(const std::optional<QString> &profil);
// The record's three flags, those of the web shop's storefront card.
using satis_vitrin::taslakYok;
using satis_vitrin::yayinda;
inline bool degisiklikVar(const Json &kayit) { return satis_vitrin::yayinlanmamisDegisiklik(kayit); }

class FirmaSitesiPaneli : public YzKutu {
  Q_OBJECT
 public:
  FirmaSitesiPaneli(QString kod, int mesajSayisi, bool whatsapp, std::function<void()> urunler,
                    QWidget *ust = nullptr);

  // The chat's message count or WhatsApp channel changed: a new count reads
  // the record again.
  void mesajSayisiAyarla(int n);
  void whatsappAyarla(bool acik);

  const std::optional<Json> &kayit() const { return kayit_; }
  const std::optional<QString> &profil() const { return profil_; }
  const QString &hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }
  bool onizlemeAcik() const { return onizleme_; }
  int kayitSayaci() const { return sayac_; }
  SiteOnizlemesi *onizleme() const { return onizlemeGorunumu_; }
  // The site's public address: the platform's web address, "/s/" and "adres".
  QString adres() const;

  QCoro::Task<> oku();
  // One write of the site for the business's code (site_kayitlari); the
  // record it answers, when a map, is taken.
  using SiteYazimi = std::function<QCoro::Task<Json>(QString kod)>;
  // Runs one write, refused unsent while another runs; false then and after
  // a failure.
  QCoro::Task<bool> _yap(SiteYazimi yazim);
  QCoro::Task<> hazirKur();
  QCoro::Task<> yayindanKaldir();

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> profilOku();
  void _al(const Json &kayit);
  void ciz();
  QString kod_;
  int mesajSayisi_;
  bool whatsapp_;
  std::function<void()> urunler_;
  std::optional<Json> kayit_;
  std::optional<QString> profil_;
  QString hata_;
  bool mesgul_ = false;
  bool onizleme_ = false;
  int sayac_ = 0;
  QWidget *govde_ = nullptr;
  QWidget *basliklar_ = nullptr;
  QLabel *ipucu_ = nullptr;
  QLineEdit *telefon_ = nullptr;
  QLineEdit *whatsappAlani_ = nullptr;
  QWidget *whatsappKutusu_ = nullptr;
  QLineEdit *adresAlani_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QCheckBox *gizle_ = nullptr;
  QWidget *eylemler_ = nullptr;
  QLabel *hataSatiri_ = nullptr;
  SiteOnizlemesi *onizlemeGorunumu_ = nullptr;
};

}  // namespace isletme_yz_site

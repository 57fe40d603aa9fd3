// The business's own settings boxes of the "İşletme" tab: the profiles
// (businesses of one account), the monthly usage fee and the checklist before
// packages can come. Each reads once when it is made and keeps an answer only
// while it still exists.
//
// `IsletmeProfilleriKutusu` (the limit 8, or 100 with the headquarters open,
// counts the account's businesses before the device filter; create and delete
// share one busy flag; "geç" goes through `merkez::isletmeyeGir`; a
// manager-code opening shows the lock of `kod_kapisi::kodKapisiKilidi`),
// `KullanimBedelimKutusu` with `kademeYazisi`, and
// `PaketAlimDurumu`, whose record and items are `veri/paket_alim` (the pool
// page's `PaketAlimDurumuKarti` reads the same). `BelgelerKarti` places the
// checklist keyed "alim" + the uploaded count, so an upload makes a new one
// that reads again.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "platform/json.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace isletme_ayar_isletme {

// One line for the fee tiers: "Orta (günde ~50 pakete kadar): 499 TL · ...".
QString kademeYazisi(const QList<isletme_ayar_arka::KullanimKademesi> &kademeler);

}  // namespace isletme_ayar_isletme

// The usage fee: the tiers, this month's packages and fee, the charging
// state and the last charge. Nothing (no room) until an answer with tiers.
class KullanimBedelimKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit KullanimBedelimKutusu(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> _oku();
  const std::optional<isletme_ayar_arka::KullanimBedeli> &kayit() const { return kayit_; }

 private:
  void ciz();
  QString kod_;
  std::optional<isletme_ayar_arka::KullanimBedeli> kayit_;
  QVBoxLayout *govde_ = nullptr;
};

// What the business must still do before packages can come: the location,
// the tax plate and its review. Nothing when not needed or when done.
class PaketAlimDurumu : public QWidget {
  Q_OBJECT
 public:
  explicit PaketAlimDurumu(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> _oku();

 private:
  void ciz();
  QString kod_;
  std::optional<Json> kayit_;
  QVBoxLayout *govde_ = nullptr;
};

// The businesses of the account: list, add, delete, switch, the courier
// option of the open one, and its standing towards a headquarters.
// `kendi` on the headquarters schema page (the owner's own businesses).
class IsletmeProfilleriKutusu : public QWidget {
  Q_OBJECT
 public:
  using Profil = isletme_ayar_arka::IsletmeKaydi;

  IsletmeProfilleriKutusu(QString kod, bool kendi = false, QWidget *ust = nullptr);
  ~IsletmeProfilleriKutusu() override;

  QCoro::Task<> _oku();
  QCoro::Task<> _olustur();
  QCoro::Task<> _sil(Profil profil);
  QCoro::Task<> _gec(Profil profil);
  QCoro::Task<> _kuryeDegistir(QString kod, bool kurye);
  QCoro::Task<> _merkezdenAyril();
  void formuAc();

  bool mesgul() const { return mesgul_; }
  QString hata() const { return hata_; }
  const std::optional<QList<Profil>> &profiller() const { return profiller_; }
  QLineEdit *adAlani() const { return adAlani_; }
  // How many may exist (8, or 100 while the headquarters is open).
  int sinir() const;

 private:
  struct Form {
    QString profil;
    bool kurye = true;
  };
  // The businesses a change answers with, or none after its failure, whose
  // text is then the box's error.
  QCoro::Task<std::optional<QList<Profil>>> yakala(QCoro::Task<QList<Profil>> is);
  QCoro::Task<> turleriOku();
  QCoro::Task<> cihazOku();
  QCoro::Task<> kisitOku();
  QCoro::Task<> merkeziOku();
  bool hepsi() const;
  void ciz();
  QWidget *ustSatir(bool hep);
  void merkezSatirlari(QList<QWidget *> &cocuklar, const Json &durum, bool acik);
  QFrame *profilListesi(bool hep);
  QFrame *yeniIsletmeFormu(const QString &yazili);
  void formuKapat();
  QWidget *satir(const Profil &p, bool ilk);

  QString kod_;
  bool kendi_;
  std::optional<QList<Profil>> profiller_;
  QList<isletme_ayar_arka::IsTuru> turler_;
  std::optional<QStringList> cihazFiltresi_;
  std::optional<isletme_ayar_arka::DisMerkez> kisit_;
  std::optional<Form> form_;
  QPointer<QLineEdit> adAlani_;
  bool mesgul_ = false;
  QString hata_;
  QVBoxLayout *govde_ = nullptr;
};

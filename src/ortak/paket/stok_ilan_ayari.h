// The listing settings card of a business: who picks a listing's winner and
// after how long, the special package and the fee payer, automatic listing
// with the fee tariff, listing time and payment way, and payment on account.
// The backend picks winners, prices listings and lists packages by itself;
// the card only reads and stores the choices.
//
// The listing settings card `IlanSecimAyari` with its sections
// `OzelPaketAyari`, `OtomatikIlan` (its "Kaydet" stays off while automatic
// listing is on and the waiting time is no whole number; a fee, a distance or
// a waiting time that is no number is named under its row and not saved) and `CariOdeme`, built
// on the stock kit (`SKart`, `stok_ortak`); the courier pay arrangement of
// accounting (`stok_hakedis_duzeni`) hosts the listing settings.
#pragma once
#include <qcoro/qcorotask.h>

#include <QFrame>
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/paket_ilanlari.h"

class AlanDenetimi;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QTimer;
class TstStokIlanAyari;

namespace stok_ilan_ayari {

// The fee sentence of a system tariff ("Kurye ücreti sistem tarifesinden: 5
// km'ye kadar 80 TL + KDV %20").
QString ucretCumlesi(const paket_ilanlari::Tarife &tarife);
// A tariff field read for saving: trimmed, "," read as ".", a number; none
// (null) for an empty or unreadable text.
Json _n(const QString &metin);
// The text a numeric field takes from an answer: a whole number without
// fraction (5.0 gives "5"), others as they are, empty for no number.
QString alanMetni(const Json &deger);
// The multiplier of the special package as a Turkish number ("1,25", "2").
QString carpanMetni(const Json &carpan);
// The day choices of the account cycle: (value, text).
QList<QPair<int, QString>> gunSecenekleri(const QString &tur);
// The value a day choice shows: bounded to the cycle's range.
int gosterilenGun(const QString &tur, int gun);

}  // namespace stok_ilan_ayari

// A choice row: an 18 px mark (a radio mark, or a check box with `kutu`) and
// a child that takes the rest of the width; a tap runs `dokun`.
class SecimSatiri : public QFrame {
  Q_OBJECT
 public:
  SecimSatiri(QWidget *cocuk, std::function<void()> dokun, bool secili, bool kutu = false,
              QWidget *ust = nullptr);
  bool secili() const { return secili_; }
  void seciliAyarla(bool secili);

 protected:
  void mouseReleaseEvent(QMouseEvent *olay) override;

 private:
  std::function<void()> dokun_;
  bool secili_;
  bool kutu_;
  QLabel *isaret_ = nullptr;
};

// The time box of the peak hours: "--:--" when empty, a tap opens the time
// picker, a long press empties it.
class SaatKutusu : public QFrame {
  Q_OBJECT
 public:
  SaatKutusu(QString saat, std::function<void(QString)> degisti, QWidget *ust = nullptr);
  QString saat() const { return saat_; }
  void ayarla(const QString &saat);

 protected:
  void mousePressEvent(QMouseEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;

 private:
  QCoro::Task<> sec();
  QString saat_;
  std::function<void(QString)> degisti_;
  QLabel *metin_ = nullptr;
  QTimer *uzun_ = nullptr;
  bool uzunBasildi_ = false;
};

// The special package switch and who pays the courier's fee.
class OzelPaketAyari : public QWidget {
  Q_OBJECT
 public:
  explicit OzelPaketAyari(QString kod, QWidget *ust = nullptr);

 private:
  friend class ::TstStokIlanAyari;
  QCoro::Task<> oku();
  QCoro::Task<> _yaz(QCoro::Task<std::optional<paket_ilanlari::OzelAyar>> yazim);
  void ciz();
  QString kod_;
  std::optional<paket_ilanlari::OzelAyar> kayit_;
  QString hata_;
  QVBoxLayout *duzen_ = nullptr;
};

// Automatic listing and its tariff.
class OtomatikIlan : public QWidget {
  Q_OBJECT
 public:
  OtomatikIlan(QString kod, std::optional<paket_ilanlari::IlanKosullari> kosullar, bool cariYok,
               QWidget *ust = nullptr);
  // The card's reads that may come after the section was built.
  void girdilerAyarla(std::optional<paket_ilanlari::IlanKosullari> kosullar, bool cariYok);

 private:
  friend class ::TstStokIlanAyari;
  QCoro::Task<> altUcretOku();
  QCoro::Task<> tarifeOku();
  QCoro::Task<> ayarOku();
  QCoro::Task<> _kaydet();
  void guncelle();
  void kosullariCiz();
  QString kod_;
  std::optional<paket_ilanlari::IlanKosullari> kosullar_;
  bool cariYok_;
  bool acik_ = false, oncedenOnayli_ = false, onay_ = false;
  int sure_ = 30;
  QString odeme_ = QStringLiteral("kapida");
  QString basari_, hata_;
  std::optional<paket_ilanlari::Tarife> tarife_;
  Json altUcret_;  // the lowest near fee as received
  QHash<QString, QLineEdit *> alanlar_;
  // The typed fields' check: amounts, distances and the waiting time.
  AlanDenetimi *denetim_ = nullptr;
  SaatKutusu *yogunBas_ = nullptr, *yogunBit_ = nullptr;
  QLabel *baslik_ = nullptr, *cumle_ = nullptr, *enAz_ = nullptr;
  QWidget *kendiTarife_ = nullptr;
  QComboBox *sureSecimi_ = nullptr, *odemeSecimi_ = nullptr;
  SecimSatiri *acikSatiri_ = nullptr, *onaySatiri_ = nullptr;
  QWidget *kosulPaneli_ = nullptr;
  QLabel *onayMetni_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QLabel *hataSatiri_ = nullptr, *basariSatiri_ = nullptr;
};

// Payment on account: the application and its state.
class CariOdeme : public QWidget {
  Q_OBJECT
 public:
  explicit CariOdeme(QString kod, QWidget *ust = nullptr);

 private:
  friend class ::TstStokIlanAyari;
  QCoro::Task<> oku();
  QCoro::Task<> _gonder();
  QCoro::Task<> _kapat();
  void _al(const paket_ilanlari::CariKaydi &kayit);
  void ciz();
  void sonraCiz();
  // The parts ciz draws, top to bottom.
  void durumSatiri(QVBoxLayout *d, QWidget *w, const QString &durum);
  QHBoxLayout *dugmeSatiri(QWidget *w, const QString &durum);
  QFrame *cariFormu(QWidget *w);
  void turSatirlari(QVBoxLayout *kd, QFrame *kutu);
  QHBoxLayout *gunSatiri(QFrame *kutu);
  QHBoxLayout *formDugmeleri(QFrame *kutu);
  QString kod_;
  std::optional<paket_ilanlari::CariKaydi> kayit_;
  bool formAcik_ = false;
  QString tur_ = QStringLiteral("aylik");
  int kesim_ = 30, odeme_ = 5;
  QString hata_;
  QLineEdit *unvan_ = nullptr, *vkn_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
};

// The card itself, for the business `kod`.
class IlanSecimAyari : public QWidget {
  Q_OBJECT
 public:
  explicit IlanSecimAyari(QString kod, QWidget *ust = nullptr);

 private:
  friend class ::TstStokIlanAyari;
  QCoro::Task<> secimOku();
  QCoro::Task<> kosulOku();
  QCoro::Task<> cariOku();
  QCoro::Task<> _degistir(QString mod, Json sureDk);
  void ciz();
  QString kod_;
  std::optional<paket_ilanlari::SecimKaydi> secim_;
  std::optional<paket_ilanlari::IlanKosullari> kosullar_;
  bool cariOnayli_ = false;
  QString mesaj_;
  QVBoxLayout *ic_ = nullptr;
  QVBoxLayout *secimYeri_ = nullptr;
  QWidget *bolumler_ = nullptr;
  OtomatikIlan *otomatik_ = nullptr;
};

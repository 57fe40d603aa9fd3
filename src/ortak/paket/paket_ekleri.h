// Helpers of the package listings that other areas show: package times, the
// courier-screen features of this computer, the listing badge and the
// courier-firm button with its card, and the pool page's small attachments:
// the tracking-link button, the open returns card, the orders badge and the
// package-taking checklist.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>

#include "platform/json.h"
#include "veri/paket_ek_kayitlari.h"

class QPushButton;
class QVBoxLayout;

namespace paket_ekleri {

// The state text of a return or exchange (closed with its code, handed over
// by the courier or taken by the business, or on its way; times in local
// time); the second form reads the record first.
QString iadeDurumu(const paket_ek_kayitlari::Iade &iade);
QString iadeDurumu(const Json &iade);

// A package time (epoch ms) as the computer's local "HH:mm".
QString paketSaati(qint64 ms);

// This computer's feature map when it is a courier screen of the business
// (the device rights say `ana` exactly false and list "kurye" among
// `kullanimlar`): `ozellikler`, or an empty map when it has none. Nothing
// for any other device and on any failure.
QCoro::Task<std::optional<Json>> kuryeEkraniOzellikleri();
// The rule of kuryeEkraniOzellikleri on a device-rights answer
// (`paket_ek_kayitlari::kuryeEkrani`).
std::optional<Json> kuryeEkrani(const Json &yetki);

// The listing's badge text while it runs ("İlanda · 60 TL · 14:30'e
// kadar"); nothing without a listing or once `simdi` reaches its `son`.
std::optional<QString> ilanRozetiMetni(const std::optional<Json> &ilan, qint64 simdi);

// The rows of a courier firm's card: label and value.
QList<QPair<QString, QString>> araciKartiSatirlari(const paket_ek_kayitlari::AraciKarti &kart);
// One review line: filled stars for its stars (0 to 1000), hollow ones up to
// five, a blank and the text.
QString yorumSatiri(const paket_ek_kayitlari::Yorum &yorum);

}  // namespace paket_ekleri

// The listing badge: a light-orange label while the listing runs; it takes
// no room otherwise.
class IlanRozeti : public QLabel {
  Q_OBJECT
 public:
  IlanRozeti(const std::optional<Json> &ilan, qint64 simdi, QWidget *ust = nullptr);
};

// The courier-firm chip; a tap opens the firm's card in a dialog that reads
// "ilan_araci_karti" once per opening.
class AraciKartiDugmesi : public QFrame {
  Q_OBJECT
 public:
  AraciKartiDugmesi(QString kod, QString araciKod, std::optional<QString> araciAdi, QWidget *ust = nullptr);
  QPushButton *dugme() const { return dugme_; }
  QString gorunenAd() const;

 private:
  void _ac();
  QString kod_, araciKod_;
  std::optional<QString> araciAdi_;
  QPushButton *dugme_ = nullptr;
};

// The tracking-link button of one package: fetches the package's tracking
// token ("takip_baglantisi") and copies the web address + "/t/" + token to
// the clipboard; "✓ Kopyalandı" or the cleaned error for 2.5 s, the reset
// restarted by each press.
class TakipBaglantisiDugmesi : public QWidget {
  Q_OBJECT
 public:
  TakipBaglantisiDugmesi(QString kod, QString paketId, QWidget *ust = nullptr);
  // Tests: the reset time (2500 ms).
  static void sifirlamaSuresiAyarla(int ms);
  // The status: empty, "bekle", "tamam" or the error text.
  const QString &durum() const { return durum_; }
  QPushButton *dugme() const { return dugme_; }
  // The error text shown for a failure's text: everything up to the first
  // "TAKIP:" and the blanks after it removed.
  static QString hataTemizle(const QString &metin);
  void _kopyala();

 private:
  QCoro::Task<> kopyala();
  void durumYaz(QString d);
  QString kod_, paketId_, durum_;
  QPushButton *dugme_ = nullptr;
  QLabel *hata_ = nullptr;
  QTimer *sifirla_ = nullptr;
};

// The open returns and exchanges of the business with "Teslim aldım"; read
// when it opens and every 30 s; it takes no room while none is open.
class AcikIadelerKarti : public QFrame {
  Q_OBJECT
 public:
  explicit AcikIadelerKarti(QString kod, QWidget *ust = nullptr);
  // Tests: the re-read interval (30 s).
  static void okumaAraligiAyarla(int ms);
  const QList<paket_ek_kayitlari::Iade> &iadeler() const { return iadeler_; }
  QCoro::Task<> _oku();

 private:
  QCoro::Task<> teslimAl(Json iid);
  void ciz();
  QString kod_;
  QList<paket_ek_kayitlari::Iade> iadeler_;
  QSet<QString> mesgul_;
  QTimer *saat_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
};

// How many orders wait for approval ("bekliyor"), read when it opens and
// every 20 s; a tap opens the orders page. No room at 0.
class SiparisRozeti : public QPushButton {
  Q_OBJECT
 public:
  explicit SiparisRozeti(QString kod, QWidget *ust = nullptr);
  static void okumaAraligiAyarla(int ms);
  int sayi() const { return sayi_; }
  QCoro::Task<> _oku();

 private:
  QString kod_;
  int sayi_ = 0;
  QTimer *saat_ = nullptr;
};

// What the business must still do before package taking starts for it
// ("paket_alim_durumu", read once); no room when nothing is missing.
class PaketAlimDurumuKarti : public QFrame {
  Q_OBJECT
 public:
  explicit PaketAlimDurumuKarti(QString kod, QWidget *ust = nullptr);
  // The three items (done, text, leads to the settings) of a record; none
  // when the card shows nothing.
  struct Madde {
    bool tamam = false;
    QString metin;
    bool ayarlaraGider = false;
  };
  static std::optional<QList<Madde>> maddeler(const std::optional<Json> &kayit);
  QCoro::Task<> _oku();

 private:
  void ciz();
  QString kod_;
  std::optional<Json> kayit_;
  QVBoxLayout *govde_ = nullptr;
};

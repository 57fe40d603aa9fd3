// Shared terminals opened by a secret link, without sign-in: a waiter's
// phone ("garson"), a customer-facing order board ("pano") or a warehouse
// terminal ("depo"). The button opens the window of its kind, which lists
// the terminals of that kind, adds one, shows a link as a QR code and
// removes a terminal.
//
// Under the list: the terminal openers (`ElTerminalleriDugmesi`, "depo" for a
// shelf business), `DijitalEkranlarDugmesi`, `SirketCihazlariKutusu` (made anew
// when the business kind turns out a shelf kind), `GuvenlikCihazlariKutusu` and
// this computer's `FisYaziciAyari`. The terminal procedures live in `veri/stok`
// (the stock page's warehouse terminals call the same ones).
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <optional>

#include "platform/json.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

class ElTerminalleriDugmesi : public QPushButton {
  Q_OBJECT
 public:
  ElTerminalleriDugmesi(QString kod, QString tur, QWidget *ust = nullptr);
  // The window it opens (tests); nothing while none is open.
  class ElTerminalleriPenceresi *pencere() const;

 private:
  QString kod_, tur_;
};

class ElTerminalleriPenceresi : public QDialog {
  Q_OBJECT
 public:
  ElTerminalleriPenceresi(QString kod, QString tur, QWidget *ust = nullptr);

  // The texts of a kind ("pano", "depo", anything else "garson").
  struct Metinler {
    QString etiket, ipucuDugme, baslik, aciklama, adIpucu, ekleYordami, bos, kaldirSorusu;
  };
  static Metinler metinler(const QString &tur);
  // The records of `tur` in the answer, in order (a record without a kind
  // is a "garson" terminal); items that are no map are left out.
  static QList<Json> suz(const Json &cevap, const QString &tur);
  // The link: web address, "/", the kind, "/" and the key.
  static QString adres(const QString &tur, const Json &terminal);

  QCoro::Task<> ekle();
  QCoro::Task<> sil(Json terminal);
  void qrGoster(const Json &terminal);

  // Tests.
  const std::optional<QList<Json>> &terminaller() const { return liste_; }
  QString hata() const { return hata_; }
  std::optional<QPair<QString, QString>> qrPaneli() const { return qr_; }
  QLineEdit *adAlani() const { return ad_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QLabel *qrResmi() const { return qrResim_; }
  QPushButton *satirDugmesi(int satir, const QString &ad) const;
  QStringList satirMetinleri() const;

 private:
  QCoro::Task<> _oku();
  void ciz();
  QString kod_, tur_;
  std::optional<QList<Json>> liste_;
  std::optional<QPair<QString, QString>> qr_;
  QString hata_;
  QLineEdit *ad_ = nullptr;
  QPushButton *ekle_ = nullptr;
  QLabel *hataEtiketi_ = nullptr, *qrAd_ = nullptr, *qrResim_ = nullptr, *qrAdres_ = nullptr;
  QWidget *qrKutusu_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
};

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

#include "isletme_ayar/isletme_ayar_arka.h"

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

  QCoro::Task<> ekle();
  QCoro::Task<> sil(isletme_ayar_arka::ElTerminali terminal);
  void qrGoster(const isletme_ayar_arka::ElTerminali &terminal);

  // Tests.
  const std::optional<QList<isletme_ayar_arka::ElTerminali>> &terminaller() const { return liste_; }
  QString hata() const { return hata_; }
  std::optional<QPair<QString, QString>> qrPaneli() const { return qr_; }
  QLineEdit *adAlani() const { return ad_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QLabel *qrResmi() const { return qrResim_; }
  QPushButton *satirDugmesi(int satir, const QString &ad) const;
  QStringList satirMetinleri() const;

 private:
  QCoro::Task<> _oku();
  // What a call gave: the new list, or the list kept with the reason.
  void _sonuc(std::optional<QList<isletme_ayar_arka::ElTerminali>> l, QString hata);
  void ciz();
  QString kod_, tur_;
  std::optional<QList<isletme_ayar_arka::ElTerminali>> liste_;
  std::optional<QPair<QString, QString>> qr_;
  QString hata_;
  QLineEdit *ad_ = nullptr;
  QPushButton *ekle_ = nullptr;
  QLabel *hataEtiketi_ = nullptr, *qrAd_ = nullptr, *qrResim_ = nullptr, *qrAdres_ = nullptr;
  QWidget *qrKutusu_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
};

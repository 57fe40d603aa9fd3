// Helpers of the package listings that other areas show: package times, the
// courier-screen features of this computer, the listing badge and the
// courier-firm button with its card.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <optional>

#include "platform/json.h"

class QPushButton;
class QVBoxLayout;

namespace paket_ekleri {

// The state text of a return or exchange record (`kapanis`, `kod`,
// `kuryeAldi`, `kuryeTeslim`, `yoneticiTeslim`; times in epoch ms, shown in
// local time).
QString iadeDurumu(const Json &iade);

// A package time (epoch ms) as the computer's local "HH:mm".
QString paketSaati(qint64 ms);

// This computer's feature map when it is a courier screen of the business
// (the device rights say `ana` exactly false and list "kurye" among
// `kullanimlar`): `ozellikler`, or an empty map when it has none. Nothing
// for any other device and on any failure.
QCoro::Task<std::optional<Json>> kuryeEkraniOzellikleri();
// The rule of kuryeEkraniOzellikleri on a device-rights answer.
std::optional<Json> kuryeEkrani(const Json &yetki);

// The listing's badge text while it runs ("İlanda · 60 TL · 14:30'e
// kadar"); nothing without a listing or once `simdi` reaches its `son`.
std::optional<QString> ilanRozetiMetni(const std::optional<Json> &ilan, qint64 simdi);

// The rows of a courier firm's card ("ilan_araci_karti"): label and value.
QList<QPair<QString, QString>> araciKartiSatirlari(const Json &kart);
// One review line: filled stars for `yildiz` (whole part), hollow ones up
// to five, a blank and the text.
QString yorumSatiri(const Json &yorum);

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

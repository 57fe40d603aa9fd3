// The business's own profile ("isletme_profilim"): its kind, the sections it
// hid or added, its own names for pages, whether couriers are on, and the
// state of its point-of-sale link. Read by the panel and by several settings
// cards.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

struct IsletmeProfili {
  Json ham = Json::object();
  // The kind of business ("restoran", "market", ...); empty when not given.
  QString profil;
  // Couriers are on unless "kurye" is exactly false.
  bool kuryeAcik = true;
  // Page paths hidden ("gizli") and added ("ekler").
  QStringList gizli;
  QStringList ekler;
  // The business's own page names by path ("adlar").
  QMap<QString, QString> adlar;
  // The kinds of plan the business works with ("planTurleri"); nothing when
  // the answer has no list.
  std::optional<QStringList> planTurleri;
  // "cevaplar" → "baglanti" → "durum": the point-of-sale link's state.
  QString baglantiDurumu;

  // Nothing for an answer that is no map.
  static std::optional<IsletmeProfili> oku(const Json &cevap);
};

namespace isletme_profili {

// True for the shelf-shop kinds ("market", "toptanci", "uretici", "hirdavat",
// "eczane", "su_tup", "cicekci"); an empty kind is none of them. The order
// entry's, the register's and the sales screens' shelf test are this one.
bool rafProfiliMi(const QString &profil);

// The profiles read in this run, one per business: the one observed value
// of the profile. Every read through `oku` sets it (an answer that is no map
// as "read, none"); a failed read leaves the last one as it was.
class Profiller : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Whether a read of `kod` has answered.
  bool okundu(const QString &kod) const { return profiller_.contains(kod); }
  // The last answer for `kod`; nothing when none came or it was no map.
  std::optional<IsletmeProfili> profil(const QString &kod) const { return profiller_.value(kod); }
  void ayarla(const QString &kod, std::optional<IsletmeProfili> profil);
  // Forgets every business (tests).
  void temizle();

 Q_SIGNALS:
  void degisti(const QString &kod);

 private:
  QHash<QString, std::optional<IsletmeProfili>> profiller_;
};

Profiller &profiller();

// Reads the profile of `kod` afresh and keeps it; failures reach the caller,
// an answer that is no map gives nothing.
QCoro::Task<std::optional<IsletmeProfili>> oku(QString kod);

// The kept profile of `kod`, or, before its first answer, one read shared by
// every caller that asks meanwhile; a failed read reaches each of them and is
// asked again by the next caller.
QCoro::Task<std::optional<IsletmeProfili>> bilinen(QString kod);

// The profile text ("profil") of `kod` through `bilinen`: none for a failed
// read (the next caller asks again), no map or no profile.
QCoro::Task<std::optional<QString>> profilMetni(QString kod);

// The plan kinds of a profile map: its "planTurleri" list as texts, else
// "raf" for a shelf kind ("profil") and "masa" otherwise (also for no map).
QStringList planTurleri(const Json &profil);

// The business kinds the backend offers ("is_profilleri"): the entries of the
// answer that are maps, in its order (none for an answer that is no list);
// failures reach the caller.
QCoro::Task<QList<Json>> isProfilleri();

}  // namespace isletme_profili

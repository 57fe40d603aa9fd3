// The business's own profile ("isletme_profilim"): its kind, the sections it
// hid or added, its own names for pages, whether couriers are on, and the
// state of its point-of-sale link. Read by the panel and by several settings
// cards.
#pragma once
#include <QCoro/QCoroTask>
#include <QMap>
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

// Reads the profile of `kod`; failures reach the caller, an answer that is no
// map gives nothing.
QCoro::Task<std::optional<IsletmeProfili>> oku(QString kod);

}  // namespace isletme_profili

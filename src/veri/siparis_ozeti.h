// The day's orders and tables as the backend counts them ("siparis_ozeti"),
// read for the summary page of a delivery business: the figures as texts as
// they are shown, and the numbers the page compares or writes as money.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace siparis_ozeti {

// One source of today's orders: its count as text and its name ("site").
struct Kaynak {
  QString adet;
  QString ad;
};

// The figures; a text is "" where the answer lacks it or holds no text or
// number, a number 0.
struct Ozet {
  // today's orders ("siparis")
  QString siparis;   // "toplam"
  QString bekleyen;  // "bekleyen"
  double bekleyenSayi = 0;
  QList<Kaynak> kaynaklar;  // "kaynaklar"
  double ciro = 0;          // "ciro"
  // the tables ("masa")
  QString doluMasa;  // "dolu"
  double doluSayi = 0;
  QString toplamMasa;   // "toplam"
  QString kapananMasa;  // "kapanan"
  double acikTutar = 0;
  double masaCirosu = 0;
  // the estimate ("tahmin")
  QString teslimDk;
  QString hazirlikDk;
  QString mutfakta;  // "mutfak"
};

// The sources of a "kaynaklar" map, in its order; none for anything else.
QList<Kaynak> kaynaklar(const Json &harita);
// The figures of an answer; nothing for an answer that is no map.
std::optional<Ozet> ozet(const Json &cevap);

// "siparis_ozeti" {"f"}: the figures of `f` today. Failures reach the caller.
QCoro::Task<std::optional<Ozet>> oku(QString f);

}  // namespace siparis_ozeti

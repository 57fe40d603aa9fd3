// The expected load of a staff group and the rule that turns a load into a
// number of people: the staff-load answer read once per business and Turkey
// day, one group's part of it, load tables, the need of one hour and the
// busiest hours. Pure apart from the read. The shift planner and the reports
// take it through `ortak/ekip/ekip_yuk`.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/json.h"

// Weekday key ("1" Monday .. "7") to hour key ("0".."23") to the load.
using YukHaritasi = QMap<QString, QMap<QString, double>>;

// One group's load: what the load counts, its need settings, unit, table
// and the key it is stored under.
struct GrupYuku {
  QString ad;
  std::optional<Json> ayar;  // a map, or nothing
  QString birim;
  YukHaritasi harita;
  QString yuk;
};

struct YogunSaat {
  QString gun;  // Turkish weekday name, or the raw key
  double ort = 0;
  int saat = 0;
};

namespace calisan_yuku {

// The staff-load answer ("calisan_yogunlugu"), a map or null; asked once per
// business and Turkey day.
QCoro::Task<Json> ekipCalisanYogunlugu(QString firmaKodu);

// `grup` is "kurye", "mutfak" or "salon".
GrupYuku grupYuku(const Json &cevap, const QString &grup);
// A value that is no map gives an empty table; numbers as they are, other
// values read as text (C locale: a decimal point), 0 when unreadable.
YukHaritasi haritaCoz(const Json &deger);
// The people needed for `yuk` under the settings ({"kapasite", "enAz",
// "carpanlar"}) on weekday 1..7 at hour 0..23.
int gerekenHesapla(double yuk, const Json &ayar, int gun, int saat);
// At most three hours with a load above 0, highest first.
QList<YogunSaat> enYogunSaatler(const YukHaritasi &harita);

}  // namespace calisan_yuku

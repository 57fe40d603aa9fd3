#include "veri/calisan_bolumleri.h"

#include <QHash>

#include "platform/json.h"
#include "veri/mesai_plani.h"
#include "zemvar/deger.h"

namespace calisan_bolumleri {

namespace {
QHash<QString, BolumAdlari> &bellek() {
  static QHash<QString, BolumAdlari> b;
  return b;
}
}  // namespace

void unut() {
  bellek().clear();
  MesaiPlaniVerisi::_bolumAdlariniUnut();
}

QCoro::Task<BolumAdlari> bolumAdlari(QString kod) {
  if (auto it = bellek().constFind(kod); it != bellek().constEnd()) co_return *it;
  BolumAdlari a;
  // The read is the one every screen of the business shares: screens that
  // ask at the same time wait for the same answer (a failure gives null, and
  // the defaults stand in).
  const Json c = co_await MesaiPlaniVerisi::bolumAdlari(kod);
  if (c.is_object()) {
    if (auto m = deger::doluYazi(json::uye(c, "mutfak"))) a.mutfak = *m;
    if (auto s = deger::doluYazi(json::uye(c, "salon"))) a.salon = *s;
  }
  if (auto it = bellek().constFind(kod); it != bellek().constEnd()) co_return *it;
  bellek().insert(kod, a);
  co_return a;
}

}  // namespace calisan_bolumleri

/*
 * Gives the register screens short names for text, profile, emoji and number helpers that live
 * elsewhere, adding no logic of its own.
 */
#include "ortak/kasa/kasa_ortak.h"

#include <QList>
#include <QRegularExpression>
#include <cmath>

#include "ortak/ogeler/urun_simgesi.h"
#include "veri/isletme_profili.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/para.h"

namespace kasa_ortak {

QString trKucuk(const QString &s) { return metin::kucukTr(s); }
QString trBuyuk(const QString &s) { return metin::buyukTr(s); }
bool rafProfiliMi(const QString &profil) { return isletme_profili::rafProfiliMi(profil); }

QString urunSimgesi(const QString &ad, const QString &grup) { return urun_simgesi::harfDuyarsiz(ad, grup); }

}  // namespace kasa_ortak

namespace kasa_ekrani {

// The 0 is the fallback, and `Evet` lets text count as a number, so "12.5" is read as 12.5.
double sayiOku(const Json &deger) { return json::gercek(deger, 0, json::Metinden::Evet); }

}  // namespace kasa_ekrani

// Movement sentences: a courier event of the business's event log, an entry
// of the operation journal, a field name and a stored value told as short
// Turkish text. Pure functions over the raw maps as they come from the
// backend; they never fail on missing or wrongly typed data.
#pragma once
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/json.h"

namespace hareketler {

struct Degisim {
  QString alan;
  Json eski;
  Json yeni;
};

// The members of a courier event and of a journal entry that their rows and
// sentences read, found in one walk over the record's keys (a read by name
// searches the keys each time). A member the record lacks is a null value.
struct OlayUyeleri {
  const Json *id, *tur, *kuryeAd, *adisyonNo, *adres, *detay, *renk, *zaman;
};
struct KayitUyeleri {
  const Json *id, *etiket, *ozet, *islem, *degisen, *kategori, *kim, *zaman;
};
OlayUyeleri olayUyeleri(const Json &olay);
KayitUyeleri kayitUyeleri(const Json &kayit);

QString olayMetni(const Json &olay);
QString olayMetni(const OlayUyeleri &olay);
QString hareketCumlesi(const Json &kayit);
QString hareketCumlesi(const KayitUyeleri &kayit);
QString degisimYazi(const QString &alan, const Json &eski, const Json &yeni);
QString degerYazi(const QString &alan, const Json &deger);
QString alanAdi(const QString &alan);
// The moment in Turkey time (UTC+3, fixed) as "05.03 14:07"; nothing when the
// value is no time.
std::optional<QString> tarihYazi(const Json &deger);
// The parts that are not blank, trimmed, joined by " · ": an empty part
// leaves no separator behind ("Ayşe" and "" give "Ayşe", not "Ayşe · ").
QString noktaliBirlestir(std::initializer_list<QStringView> parcalar);
std::vector<Degisim> degisenler(const Json &degisen);
bool ayrintiMi(const Json &deger);
bool bosListe(const Json &deger);

}  // namespace hareketler

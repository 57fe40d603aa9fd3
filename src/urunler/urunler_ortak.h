// The rules of the products page and the product editor that do not draw:
// price texts, the grid, typed prices, the contents and extras written in
// their stored form, the preparation minutes, the photo's preparation and the
// sample menu. The product records are read in `urunler_arka`.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/json.h"

namespace urunler_sayfasi::detail {

// ---------------------------------------------------------------- page

// A number price as the short money text ("250 TL", "12,50 TL"); "—" for a
// value that is no number.
QString fiyatMetni(const Json &fiyat);

// The cost text of a product with a cost row, and its look.
struct MaliyetYazisi {
  enum class Durum { zarar, dusuk, iyi };
  QString metin;
  Durum durum = Durum::iyi;
  bool kalin = false;
};

// The product groups of an answer: null reads as none, every element as a map.
QList<Json> gruplariOku(const Json &cevap);
// The same, moving the groups out of the answer instead of copying them.
QList<Json> gruplariOku(Json &&cevap);
// The non-empty category names in group order (repeats kept).
QStringList kategoriler(const QList<Json> &gruplar);
// The group's title: its key (`urunler_arka::grupAnahtari`) or "Kategorisiz".
QString grupBasligi(const Json &grup);

// The card width a view aims at: 230, 180, 130 (none for "liste").
int hedefGenislik(const QString &gorunum);
// Columns for a width: floor(width / target) within 1..10; the card width.
int sutunSayisi(double genislik, int hedef);
double kartGenisligi(double genislik, int sutun);
// Whether a stored view is one of the four.
bool gecerliGorunum(const QString &gorunum);

// A typed price: trimmed, "," read as ".": empty gives null, a number gives
// it (whole when the text has no decimal part), anything else nothing.
std::optional<Json> fiyatOku(const QString &metin);

// The failure text shown whole, less everything up to and including `etiket`
// ("URUN:", "AKTAR:") and the blanks after it when the first line holds it.
QString etiketiKes(const QString &metin, const QString &etiket);

// The sample döner menu: 19 rows in key order.
const Json &ornekMenu();
// Whether the sample menu is offered.
bool ornekSunulur(bool yuklendi, int urunSayisi, const std::optional<QString> &profil);

// ---------------------------------------------------------------- photo

// The stored photo of picked bytes: decoded by content, at most 800 px on
// the long side, JPEG of quality 82, at most 400,000 bytes. Fails with
// "Fotoğraf okunamadı." or "Fotoğraf küçültülemedi (en çok 400 KB).".
QByteArray fotografHazirla(const QByteArray &dosya, qsizetype enCok = 400000);
// "kod/id-ms.jpg".
QString fotografYolu(const QString &kod, qint64 id, qint64 ms);

// ---------------------------------------------------------------- editor

struct Secenek {
  QString ad;
  QString fiyat;  // as typed, decimal comma
};
using SecenekP = std::shared_ptr<Secenek>;

struct Icerik {
  QString ad;
  QString miktar;
  std::optional<QString> tur;  // none: az/bol; "adet"; "gramaj"
  QList<SecenekP> secenekler;
};
using IcerikP = std::shared_ptr<Icerik>;

struct Alanlar {
  bool hazirlik = false;
  bool icerik = false;
  bool istasyon = false;
};
Alanlar urunAlanlari(const std::optional<QString> &profil);

// A stored value as typed text: "" for nothing or an empty text, else its
// text with "." made "," (12.5 gives "12,5").
QString fiyatYazi(const Json &deger);
Json icerikleriYaz(const QList<IcerikP> &ic);
Json ekstralariYaz(const QList<SecenekP> &ek);
QString icerikMetni(const QList<IcerikP> &ic, const QList<SecenekP> &ek);
// Changes the kind and replaces the options; false when it was the same.
bool turSec(Icerik &ic, const std::optional<QString> &tur);
// The option of that name, made on first need.
SecenekP secenekBul(Icerik &ic, const QString &ad, bool olustur);

// The minutes field: digits only, and what goes to the editor (the first
// three).
struct Dakika {
  QString alan;
  QString verilen;
};
Dakika dakikaTemizle(const QString &yazilan);
// The average rounded half away from zero, as text.
QString ortalamaYazisi(double ortalama);
// "dk" for the save: the whole number of the trimmed text, or null.
Json dakikaDegeri(const QString &metin);

}  // namespace urunler_sayfasi::detail

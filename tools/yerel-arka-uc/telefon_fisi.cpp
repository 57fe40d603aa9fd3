/*
 * Turns a spoken or typed goods receipt into JSON lines, lets a line be changed, and converts the
 * finished ones into stock entries. coz splits the text and satirOku sorts the words of each
 * phrase into quantity, unit, status and name, with stokBul linking the name to a stock item.
 * duzelt edits one line, and isle marks lines with `islendi` and collects what enters stock. No
 * state is kept between calls: each works on a copy and returns it, so the caller must pass the
 * returned lines on. `islendi` ties the calls together, since a line carrying it is kept by coz,
 * refused by duzelt and skipped by isle.
 */
#include "telefon_fisi.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "yardimci.h"

namespace telefon_fisi {

namespace {

using yardimci::alan;
using yardimci::kucukTr;

// Accepts numbers and numeric strings, with a comma or a dot as decimal mark, so "1,5" gives 1.5.
// Anything else gives 0, which callers treat as no quantity, no number or no item.
double fisSayi(const Json &v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    bool tamam = false;
    const double d = QString::fromStdString(v.get<std::string>()).replace(u',', u'.').toDouble(&tamam);
    return tamam ? d : 0;
  }
  return 0;
}

// A value that is not a string reads as empty text, so a null field and "" are handled alike.
QString fisMetin(const Json &v) {
  return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// Callers can loop over the result without checking: null or an object becomes an empty list.
Json fisDizi(const Json &v) { return v.is_array() ? v : Json::array(); }

Json yuvarla3(double d) {
  const double r = std::round(d * 1000) / 1000;
  if (r == std::floor(r) && std::abs(r) < 1e15) return static_cast<qint64>(r);
  return r;
}

// The unit a word names, or an empty text.
QString birimKelimesi(const QString &k) {
  // The spellings collapse to the short codes that isle compares literally, so a changed code here
  // must be changed there too.
  static const QHash<QString, QString> birimler{{QStringLiteral("kilo"), QStringLiteral("kg")},
                                                {QStringLiteral("kg"), QStringLiteral("kg")},
                                                {QStringLiteral("kilogram"), QStringLiteral("kg")},
                                                {QStringLiteral("gram"), QStringLiteral("gr")},
                                                {QStringLiteral("gr"), QStringLiteral("gr")},
                                                {QStringLiteral("g"), QStringLiteral("gr")},
                                                {QStringLiteral("litre"), QStringLiteral("lt")},
                                                {QStringLiteral("lt"), QStringLiteral("lt")},
                                                {QStringLiteral("l"), QStringLiteral("lt")},
                                                {QStringLiteral("ml"), QStringLiteral("ml")},
                                                {QStringLiteral("mililitre"), QStringLiteral("ml")},
                                                {QStringLiteral("paket"), QStringLiteral("paket")},
                                                {QStringLiteral("kasa"), QStringLiteral("kasa")},
                                                {QStringLiteral("koli"), QStringLiteral("koli")},
                                                {QStringLiteral("porsiyon"), QStringLiteral("porsiyon")},
                                                {QStringLiteral("adet"), QStringLiteral("adet")},
                                                {QStringLiteral("tane"), QStringLiteral("adet")}};
  return birimler.value(k);
}

// The status a word says, or an empty text; `oncelik` orders them (a damaged
// item that "came" is damaged).
QString durumKelimesi(const QString &k, int *oncelik) {
  // Keys must be in lower case, as satirOku looks words up after kucukTr. The spellings with plain
  // letters catch text typed without Turkish characters.
  static const QHash<QString, QPair<QString, int>> durumlar{
      {QStringLiteral("yanlış"), {QStringLiteral("yanlis"), 4}},
      {QStringLiteral("yanlis"), {QStringLiteral("yanlis"), 4}},
      {QStringLiteral("hasarlı"), {QStringLiteral("yanlis"), 4}},
      {QStringLiteral("hasarli"), {QStringLiteral("yanlis"), 4}},
      {QStringLiteral("bozuk"), {QStringLiteral("yanlis"), 4}},
      {QStringLiteral("eksik"), {QStringLiteral("eksik"), 3}},
      {QStringLiteral("gelmedi"), {QStringLiteral("eksik"), 3}},
      {QStringLiteral("fazla"), {QStringLiteral("fazla"), 2}},
      {QStringLiteral("geldi"), {QStringLiteral("geldi"), 1}},
      {QStringLiteral("geldiler"), {QStringLiteral("geldi"), 1}}};
  // `oncelik` is written only on a hit; the caller's initial value stands otherwise.
  const auto it = durumlar.find(k);
  if (it == durumlar.end()) return {};
  *oncelik = it->second;
  return it->first;
}

// A number said as a word, or nullopt.
std::optional<double> sayiKelimesi(const QString &k) {
  static const QHash<QString, double> sayilar{
      {QStringLiteral("bir"), 1},    {QStringLiteral("iki"), 2},    {QStringLiteral("üç"), 3},
      {QStringLiteral("dört"), 4},   {QStringLiteral("beş"), 5},    {QStringLiteral("altı"), 6},
      {QStringLiteral("yedi"), 7},   {QStringLiteral("sekiz"), 8},  {QStringLiteral("dokuz"), 9},
      {QStringLiteral("on"), 10},    {QStringLiteral("yirmi"), 20}, {QStringLiteral("otuz"), 30},
      {QStringLiteral("kırk"), 40},  {QStringLiteral("elli"), 50},  {QStringLiteral("yüz"), 100},
      {QStringLiteral("yarım"), 0.5}};
  const auto it = sayilar.find(k);
  if (it == sayilar.end()) return std::nullopt;
  return *it;
}

// The stock item a name means: the same name first, else the longest item
// name the phrase holds, else an item whose name holds the phrase's.
Json stokBul(const QString &ad, const Json &stoklar) {
  // `ad` must already be in lower case, since only the item names are lowered here. The result is
  // null when nothing fits.
  if (ad.isEmpty()) return nullptr;
  Json icinde, tutan;
  qsizetype enUzun = 0;
  for (const Json &s : fisDizi(stoklar)) {
    const QString sa = kucukTr(fisMetin(alan(s, "ad"))).trimmed();
    if (sa.isEmpty()) continue;
    if (sa == ad) return s;
    // The longest contained name wins, so "taze kırmızı biber" picks "kırmızı biber" over "biber"
    // whatever their order. On equal length the earlier item stays.
    if (ad.contains(sa) && sa.size() > enUzun) {
      icinde = s;
      enUzun = sa.size();
    }
    // The first item whose name holds the phrase is kept as the weakest match, as "domates" finds
    // "salkım domates". Under three characters a phrase would fit too many names.
    if (tutan.is_null() && ad.size() >= 3 && sa.contains(ad)) tutan = s;
  }
  return !icinde.is_null() ? icinde : tutan;
}

// Copies the item's fields into the line so that isle can convert units without the stock list.
// Without an item, `stokId` stays as an explicit null, which isle reads as not ready.
void stokYaz(Json &satir, const Json &stok) {
  if (!stok.is_object()) {
    satir["stokId"] = nullptr;
    satir.erase("stokAd");
    satir.erase("stokBirim");
    satir.erase("koliIci");
    return;
  }
  satir["stokId"] = alan(stok, "id");
  satir["stokAd"] = alan(stok, "ad");
  satir["stokBirim"] = alan(stok, "birim");
  if (stok.contains("koliIci")) satir["koliIci"] = stok["koliIci"];
}

// Each word is tried as status, number, unit and finally name, and the first that fits consumes
// it. "12kg domates geldi" becomes 12, kg, domates, geldi, giving miktar 12, birim "kg", ad
// "domates" and durum "geldi".
Json satirOku(const QString &ifade, qint64 sira, const Json &stoklar) {
  static const QRegularExpression bosluk(QStringLiteral("\\s+"));
  static const QRegularExpression bitisik(QStringLiteral("^(\\d+(?:[.,]\\d+)?)(\\D+)$"));
  static const QRegularExpression rakam(QStringLiteral("^\\d+(?:[.,]\\d+)?$"));
  QStringList kelimeler;
  for (const QString &k : kucukTr(ifade).split(bosluk, Qt::SkipEmptyParts)) {
    // "12kg" is "12 kg".
    const QRegularExpressionMatch m = bitisik.match(k);
    // Splits only when the tail is a known unit, so a name such as "7up" stays one word.
    if (m.hasMatch() && !birimKelimesi(m.captured(2)).isEmpty())
      kelimeler << m.captured(1) << m.captured(2);
    else
      kelimeler << k;
  }
  std::optional<double> miktar;
  QString birim, durum;
  int oncelik = 0;
  QStringList ad;
  for (int i = 0; i < kelimeler.size(); ++i) {
    const QString &k = kelimeler.at(i);
    int o = 0;
    const QString d = durumKelimesi(k, &o);
    if (!d.isEmpty()) {
      // A status word leaves the name even when it loses on priority: "geldi bozuk" and "bozuk
      // geldi" both end as "yanlis".
      if (o > oncelik) {
        durum = d;
        oncelik = o;
      }
      continue;
    }
    // Only the first number sets the quantity. After it, "buçuk" adds a half, so "iki buçuk kilo"
    // is 2 + 0.5 = 2.5; without a number before it, the word falls through to the name.
    if (!miktar) {
      if (rakam.match(k).hasMatch()) {
        miktar = QString(k).replace(u',', u'.').toDouble();
        continue;
      }
      if (const std::optional<double> s = sayiKelimesi(k)) {
        miktar = *s;
        continue;
      }
    } else if (k == QStringLiteral("buçuk")) {
      *miktar += 0.5;
      continue;
    }
    // Without a quantity, a unit word at the very end counts as part of the name, so the single
    // word "koli" can still be looked up as an item.
    if (birim.isEmpty() && (miktar || i + 1 < kelimeler.size())) {
      const QString b = birimKelimesi(k);
      if (!b.isEmpty()) {
        birim = b;
        continue;
      }
    }
    ad << k;
  }
  Json satir = Json::object();
  satir["sira"] = sira;
  satir["metin"] = ifade.trimmed().toStdString();
  const QString adMetni = ad.join(u' ');
  satir["ad"] = adMetni.toStdString();
  satir["miktar"] = miktar ? yuvarla3(*miktar) : Json();
  const Json stok = stokBul(adMetni, stoklar);
  // A unit that was said wins over the item's own; isle converts between the two later. With
  // neither, the field is null.
  satir["birim"] = !birim.isEmpty() ? Json(birim.toStdString()) : alan(stok, "birim");
  satir["durum"] = (durum.isEmpty() ? QStringLiteral("bilinmiyor") : durum).toStdString();
  stokYaz(satir, stok);
  return satir;
}

// A missing or null `islendi` counts as not processed.
bool islenmis(const Json &s) { return alan(s, "islendi") == true; }

}  // namespace

Json coz(const QString &metin, const Json &stoklar, const Json &kalan) {
  Json satirlar = Json::array();
  qint64 sira = 0;
  for (const Json &s : fisDizi(kalan))
    if (islenmis(s)) {
      satirlar.push_back(s);
      sira = std::max(sira, static_cast<qint64>(fisSayi(alan(s, "sira"))));
    }
  // " ve " needs white space on both sides, so the "ve" inside "kahve" does not split a name.
  static const QRegularExpression ayrac(QStringLiteral("[,;\\n]|\\s+ve\\s+"));
  for (const QString &ifade : metin.split(ayrac, Qt::SkipEmptyParts))
    if (!ifade.trimmed().isEmpty()) satirlar.push_back(satirOku(ifade, ++sira, stoklar));
  return satirlar;
}

std::optional<Json> duzelt(const Json &satirlar, const Json &sira, const Json &degisiklik,
                           const Json &stoklar) {
  Json liste = fisDizi(satirlar);
  qsizetype yer = -1;
  // The new line takes the highest number plus one, so it cannot clash with a processed line. It
  // starts as "geldi" and then goes through the same changes as an existing one.
  if (sira.is_null()) {
    qint64 enBuyuk = 0;
    for (const Json &s : liste) enBuyuk = std::max(enBuyuk, static_cast<qint64>(fisSayi(alan(s, "sira"))));
    Json yeni = {{"sira", enBuyuk + 1}, {"metin", ""},      {"ad", ""},         {"miktar", nullptr},
                 {"birim", nullptr},    {"durum", "geldi"}, {"stokId", nullptr}};
    liste.push_back(yeni);
    yer = liste.size() - 1;
  } else {
    for (qsizetype i = 0; i < static_cast<qsizetype>(liste.size()); ++i)
      if (fisSayi(alan(liste[i], "sira")) == fisSayi(sira)) yer = i;
  }
  // The test for a missing line comes first, so that -1 is never used as an index. A processed
  // line is refused because its quantity has already been handed out as a stock entry.
  if (yer < 0 || islenmis(liste[yer])) return std::nullopt;
  // The reference is taken after the possible push_back, which could move the elements.
  Json &s = liste[yer];
  if (alan(degisiklik, "sil") == true) {
    liste.erase(liste.begin() + yer);
    return liste;
  }
  if (degisiklik.contains("durum")) s["durum"] = degisiklik["durum"];
  if (degisiklik.contains("birim")) {
    const QString b = fisMetin(degisiklik["birim"]);
    // An empty unit means the unit of the linked item, or null when the line has none.
    s["birim"] = b.isEmpty() ? alan(s, "stokBirim") : Json(b.toStdString());
  }
  if (degisiklik.contains("miktar"))
    s["miktar"] = degisiklik["miktar"].is_null() ? Json() : yuvarla3(fisSayi(degisiklik["miktar"]));
  if (degisiklik.contains("stok")) {
    const double id = fisSayi(degisiklik["stok"]);
    if (id == 0) {
      stokYaz(s, nullptr);
    } else {
      Json bulunan;
      for (const Json &k : fisDizi(stoklar))
        if (fisSayi(alan(k, "id")) == id) bulunan = k;
      // An unknown item id rejects the whole change. The edits made above are lost with the local
      // copy, so no half-changed line gets out.
      if (bulunan.is_null()) return std::nullopt;
      stokYaz(s, bulunan);
      // Runs after the unit change, so a unit already set is kept and only an empty one is filled
      // from the item.
      if (alan(s, "birim").is_null()) s["birim"] = alan(bulunan, "birim");
    }
  }
  return liste;
}

// Each unprocessed line counts in `bekleyen` and then in either `islenen` or `kalan`, so the first
// is the sum of the other two. Running it again on the returned lines adds nothing twice, as
// processed ones are skipped.
Json isle(const Json &satirlar) {
  Json liste = fisDizi(satirlar), girisler = Json::array();
  qint64 islenen = 0, kalan = 0, bekleyen = 0;
  for (Json &s : liste) {
    if (islenmis(s)) continue;
    ++bekleyen;
    const QString durum = fisMetin(alan(s, "durum"));
    const double miktar = fisSayi(alan(s, "miktar"));
    // Comes before the status test below, so even an "eksik" line waits until it is linked to an
    // item.
    if (alan(s, "stokId").is_null() || durum == QLatin1String("bilinmiyor")) {
      ++kalan;
      continue;
    }
    if (durum == QLatin1String("eksik") || durum == QLatin1String("yanlis")) {
      // Only a note for the report: processed, nothing enters stock.
      s["islendi"] = true;
      ++islenen;
      continue;
    }
    // A null quantity reads as 0 and waits here too, until duzelt supplies one.
    if (miktar <= 0) {
      ++kalan;
      continue;
    }
    const QString birim = fisMetin(alan(s, "birim")), stokBirim = fisMetin(alan(s, "stokBirim"));
    // Factor from the unit said to the stock unit: 1500 gr of an item kept in kg gives 1500 *
    // 0.001 = 1.5. Equal units keep 1.
    double carpan = 1;
    if (birim == QLatin1String("gr") && stokBirim == QLatin1String("kg")) carpan = 0.001;
    if (birim == QLatin1String("kg") && stokBirim == QLatin1String("gr")) carpan = 1000;
    if (birim == QLatin1String("ml") && stokBirim == QLatin1String("lt")) carpan = 0.001;
    if (birim == QLatin1String("lt") && stokBirim == QLatin1String("ml")) carpan = 1000;
    // A case counts as its contents: 2 koli with `koliIci` 12 add 24. Without that field, each
    // case counts as 1.
    if (birim == QLatin1String("koli")) carpan *= s.contains("koliIci") ? fisSayi(s["koliIci"]) : 1;
    const Json eklenen = yuvarla3(miktar * carpan);
    s["islendi"] = true;
    s["eklenen"] = eklenen;
    // The entry and the line's `eklenen` share one rounded value, so the receipt shows exactly
    // what is handed to stock.
    girisler.push_back({{"stok", s["stokId"]}, {"miktar", eklenen}});
    ++islenen;
  }
  return {{"satirlar", liste},
          {"girisler", girisler},
          {"islenen", islenen},
          {"kalan", kalan},
          {"bekleyen", bekleyen}};
}

}  // namespace telefon_fisi

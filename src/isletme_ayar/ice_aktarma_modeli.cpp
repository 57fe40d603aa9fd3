/*
 * Holds the data side of an import, apart from the widgets: a file's rows, the field each column
 * is matched to and the replacements for single values. A target from `hedefler` supplies the
 * fields, `otomatikEslestir` fits the headers to them, and `Durum` then reads its rows through
 * that matching for value lists, missing fields, unreadable amounts and finally the JSON records
 * of `kayitlar`. The matching refers to columns by index, so it is only meaningful with the rows
 * it was made for. `FarkliSayaci` and `TutarDenetcisi` remember results by column index alone, so
 * whoever owns them has to empty them when the rows change.
 */
#include "isletme_ayar/ice_aktarma_modeli.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "isletme_ayar/isletme_ayar_veriler_csv.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace ice_aktarma {

namespace {

// Pairs of key and label; the UTF-16 literals carry the Turkish letters of the labels into QString
// unchanged.
QList<Alan> alanListesi(std::initializer_list<std::pair<const char16_t *, const char16_t *>> l) {
  QList<Alan> a;
  for (const auto &[k, e] : l) a.append({QString::fromUtf16(k), QString::fromUtf16(e)});
  return a;
}

// Built once for the run: the hint of every field key, matched anywhere in a
// plain header unless anchored.
const QHash<QString, QRegularExpression> &ipuclari() {
  // The patterns are lower case and compiled without options, so they expect a header already put
  // through `sadeBaslik`. Anchors keep a broad word from taking a neighbour's column: "teslim
  // tarihi" contains "tarih", but the pattern of "alinma" wants it at the start, so the header
  // goes on to "teslim". The order of this table has no effect, since it ends up in a hash; the
  // order that decides is the one of the fields in `hedefler`.
  static const QHash<QString, QRegularExpression> d = [] {
    const std::pair<const char *, const char16_t *> tablo[] = {
        {"adisyonNo", u"adisyon|fis ?no|fiş"},
        {"siparisNo", u"siparis ?(no|id|kod)|order ?(id|no)"},
        {"alinma", u"^(alinma|tarih|siparis ?tarih|olusturma|created|date)"},
        {"teslim", u"teslim"},
        {"durum", u"durum|status"},
        {"tutar", u"tutar|toplam|total|amount"},
        {"odemeTuru", u"odeme|payment"},
        {"platform", u"platform|kanal|kaynak"},
        {"urunler", u"urun|icerik|items"},
        {"kurye", u"kurye|courier|surucu"},
        {"musteriAdi", u"musteri ?ad|customer"},
        {"musteriTelefonu", u"musteri ?tel|phone"},
        {"musteriAdresi", u"adres|address"},
        {"kategori", u"kategori|grup|category"},
        {"ad", u"^(urun ?ad|ad|ad ?soyad|isim|name|urun|kalem|malzeme|stok ?ad|kalem ?ad)$"},
        {"fiyat", u"fiyat|price"},
        {"aciklama", u"aciklama|not|desc"},
        {"masa", u"masa|table"},
        {"tarih", u"tarih|kapanis|date|zaman"},
        {"telefon", u"tel|gsm|phone"},
        {"birim", u"birim|unit|olcu"},
        {"miktar", u"miktar|adet|stok|qty|quantity"},
        {"kritik", u"kritik|min"},
        {"birimFiyat", u"alis|maliyet|birim ?fiyat|cost"},
        {"barkod", u"barkod|barcode|ean|gtin"},
        {"koliIci", u"koli|kutu ?ici|paket ?ici"},
        {"satisFiyati", u"satis|perakende|etiket ?fiyat|sale"},
        {"raf", u"^raf|shelf|lokasyon|konum"},
        {"reyon", u"reyon|bolum|aisle"},
        {"firma", u"firma|satici|tedarikci|cari|unvan|vendor|supplier"},
        {"vergiNo", u"vergi|vkn|tckn"},
        {"belgeNo", u"fatura ?no|belge|fis ?no|invoice"},
        {"kdv", u"kdv|vat|tax"},
        {"notu", u"aciklama|not"},
    };
    QHash<QString, QRegularExpression> h;
    for (const auto &[k, d] : tablo)
      h.insert(QString::fromLatin1(k), QRegularExpression(QString::fromUtf16(d)));
    return h;
  }();
  return d;
}

}  // namespace

// The order of the fields within a target is part of the automatic matching: the first free field
// that fits a header takes it, so moving a field can change which column it gets. The keys become
// the member names of the records in `kayitlar`, and the second list names the fields `eksik` asks
// for. Labels of required fields end in " *", which `okunmayanTutarlar` strips again by that exact
// spelling.
const QList<Hedef> &hedefler() {
  static const QList<Hedef> h = {
      {QStringLiteral("paketler"),
       QStringLiteral("Paket / sipariş geçmişi"),
       {QStringLiteral("alinma")},
       alanListesi({{u"adisyonNo", u"Adisyon no"},
                    {u"siparisNo", u"Sipariş no"},
                    {u"alinma", u"Sipariş tarihi-saati *"},
                    {u"teslim", u"Teslim tarihi-saati"},
                    {u"durum", u"Durum"},
                    {u"tutar", u"Tutar"},
                    {u"odemeTuru", u"Ödeme şekli"},
                    {u"platform", u"Platform"},
                    {u"urunler", u"Ürünler"},
                    {u"kurye", u"Kurye adı"},
                    {u"musteriAdi", u"Müşteri adı"},
                    {u"musteriTelefonu", u"Müşteri telefonu"},
                    {u"musteriAdresi", u"Müşteri adresi"}})},
      {QStringLiteral("urunler"),
       QStringLiteral("Ürün listesi"),
       {QStringLiteral("ad")},
       alanListesi({{u"kategori", u"Kategori"},
                    {u"ad", u"Ürün adı *"},
                    {u"fiyat", u"Fiyat"},
                    {u"aciklama", u"Açıklama"}})},
      {QStringLiteral("masalar"),
       QStringLiteral("Masa / adisyon geçmişi"),
       {QStringLiteral("masa"), QStringLiteral("tarih")},
       alanListesi({{u"masa", u"Masa adı / no *"},
                    {u"tarih", u"Kapanış tarihi-saati *"},
                    {u"tutar", u"Tutar"},
                    {u"urunler", u"Ürünler"},
                    {u"odemeTuru", u"Ödeme şekli"}})},
      {QStringLiteral("kuryeler"),
       QStringLiteral("Kurye listesi"),
       {QStringLiteral("telefon")},
       alanListesi({{u"ad", u"Ad soyad"}, {u"telefon", u"Telefon *"}})},
      {QStringLiteral("stok"),
       QStringLiteral("Stok listesi (miktar, alış fiyatı)"),
       {QStringLiteral("ad")},
       alanListesi({{u"barkod", u"Barkod"},
                    {u"ad", u"Kalem adı *"},
                    {u"birim", u"Birim (kg, adet…)"},
                    {u"koliIci", u"Koli içi adet"},
                    {u"miktar", u"Miktar"},
                    {u"kritik", u"Kritik seviye"},
                    {u"kategori", u"Grup"},
                    {u"birimFiyat", u"Birim alış fiyatı"},
                    {u"satisFiyati", u"Satış fiyatı"},
                    {u"raf", u"Raf"},
                    {u"reyon", u"Reyon / bölüm"}})},
      {QStringLiteral("giderler"),
       QStringLiteral("Giderler / gelen faturalar"),
       {QStringLiteral("tarih"), QStringLiteral("tutar")},
       alanListesi({{u"tarih", u"Tarih *"},
                    {u"tutar", u"Tutar (KDV dahil) *"},
                    {u"kategori", u"Gider türü"},
                    {u"firma", u"Firma / satıcı"},
                    {u"vergiNo", u"Vergi no"},
                    {u"belgeNo", u"Fatura / fiş no"},
                    {u"kdv", u"KDV tutarı"},
                    {u"notu", u"Açıklama"}})},
  };
  return h;
}

// The pointer leads into the static list of `hedefler` and so stays valid for the whole run. An
// unknown key gives null, which callers have to check.
const Hedef *hedef(const QString &anahtar) {
  for (const Hedef &h : hedefler())
    if (h.anahtar == anahtar) return &h;
  return nullptr;
}

const QStringList &musteriAlanlari() {
  static const QStringList l = {QStringLiteral("musteriAdi"), QStringLiteral("musteriTelefonu"),
                                QStringLiteral("musteriAdresi")};
  return l;
}

// These three fields are the ones whose single values can be replaced. `kayitlar` looks up their
// tables by the same keys written out there, so a field added here also needs its translation
// added there.
const QList<Alan> &degerAlaniEtiketleri() {
  static const QList<Alan> l =
      alanListesi({{u"durum", u"Durum"}, {u"odemeTuru", u"Ödeme şekli"}, {u"platform", u"Platform"}});
  return l;
}

// A hit anywhere in the header is enough unless the pattern is anchored; a field without a pattern
// never fits.
bool ipucuUyar(const QString &alan, const QString &sadeBaslik) {
  const auto it = ipuclari().constFind(alan);
  return it != ipuclari().constEnd() && it->match(sadeBaslik).hasMatch();
}

// Null becomes an empty cell, and a nested object or list is kept as its JSON text, so that a list
// of items in one field still fits in a single cell. A number that `sayiMetni` gives no text for
// also ends up empty.
QString hucreMetni(const Json &v) {
  if (v.is_null()) return {};
  if (v.is_string()) return json::metin(v);
  if (v.is_object() || v.is_array()) return QString::fromUtf8(json::yaz(v));
  if (v.is_number()) return deger::sayiMetni(v).value_or(QString());
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return deger::metinHali(v);
}

// Blank cells are ignored, and every remaining cell has to fit, so one "yok" among amounts makes
// the column "metin". With no filled cell the answer is "bos".
QString turBul(const QStringList &hucreler) {
  static const QRegularExpression tarih(
      QStringLiteral("^\\d{1,2}[./-]\\d{1,2}[./-]\\d{4}|^\\d{4}-\\d{2}-\\d{2}"));
  static const QRegularExpression sayi(QStringLiteral("^[-\\d.,₺ TLtl]+$"));
  QStringList dolu;
  for (const QString &h : hucreler) {
    const QString t = h.trimmed();
    if (!t.isEmpty()) dolu.append(t);
  }
  if (dolu.isEmpty()) return QStringLiteral("bos");
  bool hepsi = true;
  // Dates are tried before numbers because "12.03.2024" consists of digits and dots and would pass
  // as a number too. The date pattern is tied only to the start, so a time after it is accepted:
  // "12.03.2024 14:30" is still a date.
  for (const QString &h : dolu)
    if (!tarih.match(h).hasMatch()) {
      hepsi = false;
      break;
    }
  if (hepsi) return QStringLiteral("tarih");
  for (const QString &h : dolu)
    if (!sayi.match(h).hasMatch()) return QStringLiteral("metin");
  return QStringLiteral("sayi");
}

// A column has at most one entry. Changing its field keeps the entry's place, and that place
// matters: `sutunu` returns the first entry found, and `okunmayanTutarlar` orders the cells of one
// row by it.
void Eslesme::ayarla(int sutun, const QString &alan) {
  for (auto &g : girdiler_)
    if (g.first == sutun) {
      g.second = alan;
      return;
    }
  girdiler_.append({sutun, alan});
}

// A column without an entry is left as it is, so this can be called without asking first.
void Eslesme::kaldir(int sutun) {
  girdiler_.removeIf([sutun](const QPair<int, QString> &g) { return g.first == sutun; });
}

std::optional<QString> Eslesme::alan(int sutun) const {
  for (const auto &g : girdiler_)
    if (g.first == sutun) return g.second;
  return std::nullopt;
}

bool Eslesme::alanVar(const QString &alan) const { return sutunu(alan).has_value(); }

// Searches by field instead of by column; nullopt means that no column supplies the field.
std::optional<int> Eslesme::sutunu(const QString &alan) const {
  for (const auto &g : girdiler_)
    if (g.second == alan) return g.first;
  return std::nullopt;
}

// Goes through the headers from left to right and gives each at most one field, and each field to
// at most one column. With the plain headers "tutar" and "toplam" for "paketler", the first takes
// the amount field and the second, which fits no other field, stays unmatched. An unknown target
// gives an empty matching.
Eslesme otomatikEslestir(const QStringList &basliklar, const QString &hedefAnahtari) {
  Eslesme e;
  const Hedef *h = hedef(hedefAnahtari);
  if (!h) return e;
  QSet<QString> alinan;
  for (int i = 0; i < basliklar.size(); ++i) {
    const QString sade = isletme_ayar_veriler_yardim::sadeBaslik(basliklar[i]);
    // A header with no plain form says nothing about its column, so it is left for matching by
    // hand.
    if (sade.isEmpty()) continue;
    for (const Alan &a : h->alanlar) {
      if (alinan.contains(a.anahtar)) continue;
      // The key itself is compared in the same plain form, so a file whose headers are the
      // platform's own keys matches even where a pattern would not.
      if (isletme_ayar_veriler_yardim::sadeBaslik(a.anahtar) == sade || ipucuUyar(a.anahtar, sade)) {
        e.ayarla(i, a.anahtar);
        alinan.insert(a.anahtar);
        break;
      }
    }
  }
  return e;
}

// The function is called with its namespace because the member `hedef` hides it here. A key the
// target does not know is shown as it is.
QString Durum::alanAdi(const QString &alan) const {
  if (const Hedef *h = ice_aktarma::hedef(this->hedef))
    for (const Alan &a : h->alanlar)
      if (a.anahtar == alan) return a.etiket;
  return alan;
}

// The distinct filled cells of the field's column, in the order they first appear. They are
// trimmed because `kayitlar` trims a cell before looking it up; an untrimmed value listed here
// would never be found there.
QStringList Durum::sutunDegerleri(const QString &alan) const {
  const auto sutun = eslesme.sutunu(alan);
  if (!sutun) return {};
  QStringList sonuc;
  QSet<QString> gorulen;
  for (const QStringList &s : satirlar) {
    const QString h = *sutun < s.size() ? s[*sutun].trimmed() : QString();
    if (h.isEmpty() || gorulen.contains(h)) continue;
    gorulen.insert(h);
    sonuc.append(h);
  }
  return sonuc;
}

// Counting ends as soon as the limit is passed, so the result is at most `sinir` + 1 and then only
// means "more than the limit": 4000 different order numbers with a limit of 50 give 51. Short rows
// and blank cells do not count.
qsizetype farkliSayisi(const QList<QStringList> &satirlar, int sutun, qsizetype sinir) {
  QSet<QString> gorulen;
  for (const QStringList &s : satirlar) {
    if (sutun >= s.size()) continue;
    const QString h = s[sutun].trimmed();
    if (h.isEmpty()) continue;
    gorulen.insert(h);
    if (gorulen.size() > sinir) break;
  }
  return gorulen.size();
}

// The limit is stored with the count because a count cut off at one limit is wrong for another; a
// different limit counts again and replaces the entry.
qsizetype FarkliSayaci::sayi(const QList<QStringList> &satirlar, int sutun, qsizetype sinir) {
  const auto it = sayilar_.constFind(sutun);
  if (it != sayilar_.constEnd() && it->first == sinir) return it->second;
  const qsizetype n = farkliSayisi(satirlar, sutun, sinir);
  sayilar_.insert(sutun, {sinir, n});
  return n;
}

// Fields whose values can sensibly be matched one by one: the column has at least one filled cell
// and no more than 50 different ones, 50 included. Without a counter the result is the same, only
// counted afresh on each call.
QStringList Durum::degerAlanlari(FarkliSayaci *sayac) const {
  if (hedef != u"paketler") return {};
  constexpr qsizetype enCok = 50;
  QStringList l;
  for (const Alan &a : degerAlaniEtiketleri()) {
    const auto sutun = eslesme.sutunu(a.anahtar);
    if (!sutun) continue;
    const qsizetype n = sayac ? sayac->sayi(satirlar, *sutun, enCok) : farkliSayisi(satirlar, *sutun, enCok);
    if (n > 0 && n <= enCok) l.append(a.anahtar);
  }
  return l;
}

namespace {

// The pointer leads into the `d` passed in and is valid only while that stays unchanged. Null
// means that nothing was matched for the field.
const QList<QPair<QString, QString>> *degerTablosu(const DegerEslesmesi &d, const QString &alan) {
  for (const auto &g : d)
    if (g.first == alan) return &g.second;
  return nullptr;
}

// The comparison is exact, including case, so the caller passes the trimmed cell. Nullopt tells it
// to keep the cell's own text.
std::optional<QString> cevir(const QList<QPair<QString, QString>> &tablo, const QString &kaynak) {
  for (const auto &g : tablo)
    if (g.first == kaynak) return g.second;
  return std::nullopt;
}

}  // namespace

Json Durum::kayitlar() const { return kayitlar(static_cast<int>(satirlar.size())); }

// One object per row, for the first `adet` rows at most; a negative count gives an empty list.
// Each matched field is present in every record, as an empty string where the row is too short, so
// the later lookups can rely on text being there.
Json Durum::kayitlar(int adet) const {
  Json l = Json::array();
  const bool paket = hedef == u"paketler";
  const auto *durumlar = paket ? degerTablosu(degerler, QStringLiteral("durum")) : nullptr;
  const auto *odemeler = paket ? degerTablosu(degerler, QStringLiteral("odemeTuru")) : nullptr;
  const auto *platformlar = paket ? degerTablosu(degerler, QStringLiteral("platform")) : nullptr;
  const int n = std::min(adet, static_cast<int>(satirlar.size()));
  for (int r = 0; r < n; ++r) {
    const QStringList &s = satirlar[r];
    Json k = Json::object();
    for (const auto &[sutun, alan] : eslesme.girdiler())
      k[alan.toStdString()] = sutun < s.size() ? s[sutun].toStdString() : std::string();
    if (paket) {
      // The status keeps the file's own wording and its translation goes into the separate member
      // "durumKategori", which is absent when the value has no match.
      if (durumlar && k.contains("durum"))
        if (auto c = cevir(*durumlar, json::qs(k["durum"].get<std::string>()).trimmed()))
          k["durumKategori"] = c->toStdString();
      const std::pair<const char *, const QList<QPair<QString, QString>> *> ceviriler[] = {
          {"odemeTuru", odemeler}, {"platform", platformlar}};
      // Payment and platform are overwritten in place, unlike the status. The lookup uses the
      // trimmed cell, so " kart " is found under "kart"; without a match the cell stays as it was,
      // spaces included.
      for (const auto &[alan, tablo] : ceviriler)
        if (tablo && k.contains(alan))
          if (auto c = cevir(*tablo, json::qs(k[alan].get<std::string>()).trimmed()))
            k[alan] = c->toStdString();
    }
    l.push_back(std::move(k));
  }
  return l;
}

// Returns keys, not labels. For "giderler" with only "tarih" matched the result is "tutar". An
// unknown target requires nothing and gives an empty list.
QStringList Durum::eksik() const {
  QStringList l;
  const Hedef *h = ice_aktarma::hedef(hedef);
  if (!h) return l;
  for (const QString &z : h->zorunlu) {
    if (eslesme.alanVar(z)) continue;
    // A stock item can be identified by its barcode, so a matched barcode column stands in for the
    // name.
    if (hedef == u"stok" && z == u"ad" && eslesme.alanVar(QStringLiteral("barkod"))) continue;
    l.append(z);
  }
  return l;
}

namespace {

// The first `enCok` cells of a column that no way of writing amounts reads.
QList<QPair<int, QString>> okunmayanHucreler(const QList<QStringList> &satirlar, int sutun, int enCok) {
  QList<QPair<int, QString>> l;
  for (int r = 0; r < satirlar.size() && l.size() < enCok; ++r) {
    if (sutun >= satirlar[r].size()) continue;
    // Files from other programs write amounts their own way ("1.234,50",
    // "45,90 TL"): only a cell that no way reads is flagged.
    QString hucre = satirlar[r][sutun].trimmed();
    // A blank cell is a missing amount, not an unreadable one, and is passed over. The row index
    // kept here counts from 0 and leaves out the header.
    if (hucre.isEmpty() || para::tutarOku(hucre)) continue;
    l.append({r, std::move(hucre)});
  }
  return l;
}

}  // namespace

// A list made for a larger count also serves a smaller one, so the result can be longer than
// `enCok` and the caller has to cut it. Asked for 5 and then for 20, the column is read again;
// asked for 20 and then for 5, it is not. The reference leads into the stored entry, so it must
// not be kept past a change to it.
const QList<QPair<int, QString>> &TutarDenetcisi::okunmayanlar(const QList<QStringList> &satirlar, int sutun,
                                                               int enCok) {
  auto it = sutunlar_.find(sutun);
  if (it == sutunlar_.end() || it->enCok < enCok)
    it = sutunlar_.insert(sutun, Sutun{enCok, okunmayanHucreler(satirlar, sutun, enCok)});
  return it->hucreler;
}

// Taking up to `enCok` cells from each column is enough, because the first `enCok` of the merged
// list cannot hold more than that from one column.
QStringList Durum::okunmayanTutarlar(int enCok, TutarDenetcisi *denetci) const {
  // The money fields of all targets by key. A new field that holds an amount has to be added here
  // to be checked; quantities such as "miktar" are not covered.
  static const QSet<QString> tutarlar{QStringLiteral("tutar"), QStringLiteral("fiyat"),
                                      QStringLiteral("birimFiyat"), QStringLiteral("satisFiyati"),
                                      QStringLiteral("kdv")};
  // Each amount column's first cells, then all of them in row order and,
  // within a row, in the matching's order.
  struct Hucre {
    int satir;
    int sira;
    QString alan;
    QString metin;
  };
  QList<Hucre> hepsi;
  const auto &girdiler = eslesme.girdiler();
  for (int i = 0; i < girdiler.size(); ++i) {
    const auto &[sutun, alan] = girdiler[i];
    if (!tutarlar.contains(alan)) continue;
    // Held as a list of its own, not as a reference, because the next column's request may change
    // what the checker stores.
    const QList<QPair<int, QString>> kendi =
        denetci ? denetci->okunmayanlar(satirlar, sutun, enCok) : okunmayanHucreler(satirlar, sutun, enCok);
    for (const auto &[r, h] : kendi) hepsi.append({r, int(i), alan, h});
  }
  // Without this the cells would stand column by column, and the cut below would drop early rows
  // of the later columns.
  std::stable_sort(hepsi.begin(), hepsi.end(), [](const Hucre &a, const Hucre &b) {
    return a.satir != b.satir ? a.satir < b.satir : a.sira < b.sira;
  });
  QStringList l;
  for (const Hucre &h : hepsi) {
    if (l.size() >= enCok) break;
    l << alanAdi(h.alan).remove(QStringLiteral(" *")) + QStringLiteral(" \"") + h.metin +
             QStringLiteral("\" (") + QString::number(h.satir + 2) + QStringLiteral(". satır)");
  }
  return l;
}

// One matched customer field is enough, whichever of the three it is.
bool Durum::musteriVar() const {
  for (const QString &m : musteriAlanlari())
    if (eslesme.alanVar(m)) return true;
  return false;
}

// These texts tell the user what the import does with the records, so they have to change along
// with that behaviour. "urunler" has no note and gives an empty text.
QString Durum::turNotu() const {
  if (hedef == u"paketler")
    return QStringLiteral(
        "Aktarılan paketler geçmişte ve raporlarda görünür; kurye puanına, hakedişe ve "
        "gecikmeye sayılmaz.");
  if (hedef == u"stok")
    return QStringLiteral(
        "Kalem önce barkodla, yoksa adla bulunur: miktarı sayım olarak güncellenir, "
        "fiyatları yazılır; yoksa yeni kalem açılır (adı boşsa ortak barkod kataloğundan). "
        "Raf listede yoksa plana eklenir; satış fiyatı varsa satış ürünü de açılır. Geri "
        "alınca yalnız yeni açılanlar kalkar.");
  if (hedef == u"giderler")
    return QStringLiteral(
        "Giderler Muhasebe’ye yazılır; firma listede yoksa tedarikçi olarak eklenir. KDV "
        "ve fatura no Vergi / KDV sekmesinde görünür.");
  if (hedef == u"masalar")
    return QStringLiteral(
        "Eski adisyonlar kapanmış masa hesabı olarak eklenir (ciro); masa adı yoksa "
        "Masalar ekranında görünmeyen gizli masa açılır.");
  if (hedef == u"kuryeler")
    return QStringLiteral(
        "Kuryeler davet edilir: hesabı olana bildirim gider, kurye katılma isteği "
        "gönderir, siz kabul edersiniz.");
  return {};
}

// The chosen target stays. Matching and value replacements go together with the rows, since both
// refer to the columns and cells of that file. The counters passed in by pointer are not part of
// this state and have to be emptied by their owner.
void Durum::sifirla() {
  basliklar.clear();
  satirlar.clear();
  eslesme.temizle();
  degerler.clear();
  dosyaAdi.clear();
}

}  // namespace ice_aktarma

/*
 * Turns raw courier events and journal entries into short Turkish sentences. One walk over a
 * record gathers pointers to the members that matter, with a shared null standing in for what is
 * absent, and the sentence builders read through helpers that check the type first, so a missing
 * or wrongly typed value becomes empty text. A journal change runs from hareketCumlesi through
 * degisenler and degisimYazi down to alanAdi and degerYazi, which name the field and show its
 * value. The gathered pointers refer into the record itself, so the record has to outlive them.
 * The shared label tables are built on first use and then only read.
 */
#include "ortak/hareketler/hareketler.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "veri/havuz.h"

namespace hareketler {

namespace {

// Blank here means null or "". A text of spaces, 0, false and an empty list all count as values;
// empty lists are judged by bosListe.
bool bosDeger(const Json &d) {
  return d.is_null() || (d.is_string() && d.get_ref<const std::string &>().empty());
}

// The type is tested before get_ref, which throws when the value is not a string.
QString metinOf(const Json &d) {
  return d.is_string() ? json::qs(d.get_ref<const std::string &>()) : QString();
}

// Matching is by suffix and case-sensitive: "kurye_onay" and "karar_zamani" qualify, while a field
// called just "onay" does not and is told as an ordinary value.
bool onayAlani(const QString &a) {
  return a.endsWith(QStringLiteral("_onay")) || a.endsWith(QStringLiteral("Onay")) ||
         a.endsWith(QStringLiteral("_zamani"));
}

// Keys are the stored codes, matched exactly, and several may share a label ("kapandi" and
// "kapali"). A code with no entry is shown as stored, so a new state needs a line here to read
// well.
const QHash<QString, QString> &durumEtiketleri() {
  static const QHash<QString, QString> t{
      {QStringLiteral("bekliyor"), QStringLiteral("Bekliyor")},
      {QStringLiteral("onaylandi"), QStringLiteral("Onaylandı")},
      {QStringLiteral("firmada"), QStringLiteral("Teklif")},
      {QStringLiteral("reddedildi"), QStringLiteral("Reddedildi")},
      {QStringLiteral("iptal"), QStringLiteral("İptal")},
      {QStringLiteral("bitti"), QStringLiteral("Bitti")},
      {QStringLiteral("kuryede"), QStringLiteral("Kuryeye soruldu")},
      {QStringLiteral("kuryeyeSoruldu"), QStringLiteral("Kuryeye soruldu")},
      {QStringLiteral("yapildi"), QStringLiteral("Uygulandı")},
      {QStringLiteral("kapatildi"), QStringLiteral("Kapatıldı")},
      {QStringLiteral("kabul"), QStringLiteral("Kabul edildi")},
      {QStringLiteral("yerine"), QStringLiteral("Yenisi geldi")},
      {QStringLiteral("geri"), QStringLiteral("Geri gönderildi")},
      {QStringLiteral("acik"), QStringLiteral("Açık")},
      {QStringLiteral("kapandi"), QStringLiteral("Kapandı")},
      {QStringLiteral("kapali"), QStringLiteral("Kapandı")},
      {QStringLiteral("atandi"), QStringLiteral("Atandı")},
      {QStringLiteral("yolda"), QStringLiteral("Yolda")},
      {QStringLiteral("teslimEdildi"), QStringLiteral("Teslim edildi")},
      {QStringLiteral("iptalEdildi"), QStringLiteral("İptal edildi")},
      {QStringLiteral("havuzda"), QStringLiteral("Havuzda")},
      {QStringLiteral("bagli"), QStringLiteral("Bağlı")},
      {QStringLiteral("istek"), QStringLiteral("İstek")},
      {QStringLiteral("uye"), QStringLiteral("Üye")},
      {QStringLiteral("davet"), QStringLiteral("Davet")},
  };
  return t;
}

// Nested fields are keyed by their full path, because alanAdi looks the name up before it strips
// "veri.". An entry for "plaka" therefore does not serve "veri.plaka", which comes out as the
// derived "plaka" in lower case.
const QHash<QString, QString> &alanEtiketleri() {
  static const QHash<QString, QString> t = [] {
    QHash<QString, QString> h{
        {QStringLiteral("ad_soyad"), QStringLiteral("Ad")},
        {QStringLiteral("ucret"), QStringLiteral("Ücret")},
        {QStringLiteral("notu"), QStringLiteral("Not")},
        {QStringLiteral("kurye_tel"), QStringLiteral("Kurye")},
        {QStringLiteral("tel"), QStringLiteral("Telefon")},
        {QStringLiteral("acik"), QStringLiteral("Açık")},
        {QStringLiteral("tur"), QStringLiteral("Tür")},
        {QStringLiteral("kritik"), QStringLiteral("Kritik miktar")},
        {QStringLiteral("aciklama"), QStringLiteral("Açıklama")},
        {QStringLiteral("molada"), QStringLiteral("Mola")},
        {QStringLiteral("bitis"), QStringLiteral("Bitiş")},
        {QStringLiteral("baslangic"), QStringLiteral("Başlangıç")},
        {QStringLiteral("sayi"), QStringLiteral("Kişi")},
        {QStringLiteral("teller"), QStringLiteral("Kuryeler")},
        {QStringLiteral("gorunurluk"), QStringLiteral("Görünürlük")},
        {QStringLiteral("gun"), QStringLiteral("Gün")},
        {QStringLiteral("periyot"), QStringLiteral("Dönem")},
        {QStringLiteral("hedef"), QStringLiteral("Firma")},
        {QStringLiteral("duzen"), QStringLiteral("Ücret düzeni")},
        {QStringLiteral("veri"), QStringLiteral("Ayrıntı")},
        {QStringLiteral("veri.durum"), QStringLiteral("Durum")},
        {QStringLiteral("veri.kuryeTel"), QStringLiteral("Kurye")},
        {QStringLiteral("veri.kuryeAd"), QStringLiteral("Kurye")},
        {QStringLiteral("veri.adres"), QStringLiteral("Adres")},
        {QStringLiteral("veri.genelToplam"), QStringLiteral("Toplam")},
        {QStringLiteral("veri.odemeTuru"), QStringLiteral("Ödeme")},
        {QStringLiteral("veri.musteriAdi"), QStringLiteral("Müşteri")},
        {QStringLiteral("veri.telefon"), QStringLiteral("Telefon")},
        {QStringLiteral("veri.urunler"), QStringLiteral("Ürünler")},
        {QStringLiteral("veri.firmaAdi"), QStringLiteral("Firma adı")},
        {QStringLiteral("veri.mesaiProgrami"), QStringLiteral("Mesai programı")},
        {QStringLiteral("veri.planliEkMesai"), QStringLiteral("2. mesai")},
        {QStringLiteral("veri.gecici"), QStringLiteral("Süreli çalışma")},
        {QStringLiteral("planliEkMesai"), QStringLiteral("2. mesai")},
        {QStringLiteral("firma_onay"), QStringLiteral("Firma onayı")},
        {QStringLiteral("araci_onay"), QStringLiteral("Aracı onayı")},
        {QStringLiteral("kurye_onay"), QStringLiteral("Kurye onayı")},
        {QStringLiteral("karar_zamani"), QStringLiteral("Karar")},
        {QStringLiteral("karar_notu"), QStringLiteral("Karar notu")},
        {QStringLiteral("veren_firma"), QStringLiteral("Veren firma")},
        {QStringLiteral("isteyen"), QStringLiteral("İsteyen")},
        {QStringLiteral("kurum_kod"), QStringLiteral("Kurye yönetim kurumu")},
        {QStringLiteral("firma_kod"), QStringLiteral("Firma")},
        {QStringLiteral("kurye_yanitlari"), QStringLiteral("Kurye yanıtları")},
        {QStringLiteral("olusturma"), QStringLiteral("Oluşturma")},
        {QStringLiteral("kabul_zamani"), QStringLiteral("Kabul")},
        {QStringLiteral("ret_zamani"), QStringLiteral("Ret")},
        {QStringLiteral("iptal"), QStringLiteral("İptal")},
        {QStringLiteral("odendi"), QStringLiteral("Ödeme")},
        {QStringLiteral("hazir_zamani"), QStringLiteral("Hazır")},
        {QStringLiteral("teslim_zamani"), QStringLiteral("Teslim")},
        {QStringLiteral("alinma_zamani"), QStringLiteral("Alınma")},
        {QStringLiteral("ayrilma_zamani"), QStringLiteral("Ayrılma")},
        {QStringLiteral("teklif_sor"), QStringLiteral("Kuryeye sorulsun")},
        {QStringLiteral("teklif_kes"), QStringLiteral("Saat kesilsin")},
        {QStringLiteral("ek_ucret"), QStringLiteral("Ek ücret")},
        {QStringLiteral("teslim_ucreti"), QStringLiteral("Teslimat ücreti")},
        {QStringLiteral("kalemler"), QStringLiteral("Ürünler")},
        {QStringLiteral("odenen"), QStringLiteral("Ödenen")},
    };
    // These names are their own labels once the first letter is raised: "fiyat" gives "Fiyat".
    // toUpper follows no locale and would turn i into I, so a name beginning with i, or one
    // needing Turkish letters, belongs in the table above.
    for (const char *ad : {"ad", "fiyat", "miktar", "aktif", "durum", "tutar", "kategori", "telefon", "adres",
                           "birim", "barkod", "plaka", "onay", "veren", "program", "zaman", "toplam"}) {
      const QString a = QString::fromLatin1(ad);
      h.insert(a, a.left(1).toUpper() + a.mid(1));
    }
    return h;
  }();
  return t;
}

// Whole numbers as whole numbers (5.0 as 5), others as written.
QString sayiYazi(const Json &d) {
  // Integers are written from their own digits; going through double would lose precision beyond
  // 2^53. The caller must pass a number, since get<double> throws on other types.
  if (d.is_number_integer() || d.is_number_unsigned()) return json::qs(d.dump());
  const double x = d.get<double>();
  // The bound keeps the cast inside the range of qint64, beyond which the conversion is undefined.
  // A value like 5.5 fails the trunc test and is dumped as it is.
  if (std::isfinite(x) && x == std::trunc(x) && std::abs(x) < 9.2e18) return QString::number(qint64(x));
  return json::qs(d.dump());
}

// Whether a text begins "YYYY-MM-DDTHH:MM", read on its bytes: every stored
// value of a journal entry goes through here, most of them no time at all.
bool isoBasiMi(const std::string &s) {
  // In the pattern d stands for a digit and every other character for itself. sizeof counts the
  // closing NUL, hence the - 1 and the i + 1. Only the shape is tested: "2024-99-99T99:99" passes
  // here and is turned down later by the date parser in tarihYazi.
  static constexpr char desen[] = "dddd-dd-ddTdd:dd";
  if (s.size() < sizeof(desen) - 1) return false;
  for (std::size_t i = 0; i + 1 < sizeof(desen); ++i) {
    const char c = s[i];
    if (desen[i] == 'd' ? (c < '0' || c > '9') : c != desen[i]) return false;
  }
  return true;
}

// The text of a string value as bytes; empty for anything else.
std::string_view baytlar(const Json &d) {
  // The view points into the string held by d and is valid only while d lives unchanged.
  return d.is_string() ? std::string_view(d.get_ref<const std::string &>()) : std::string_view();
}

// Pieces put together in one text of the right size.
QString birlestir(std::initializer_list<QStringView> parcalar) {
  // The views may refer to temporaries made in the caller's argument list; those last until the
  // call's full expression ends, so the pieces must be copied into s before returning.
  qsizetype n = 0;
  for (const QStringView p : parcalar) n += p.size();
  QString s;
  s.reserve(n);
  for (const QStringView p : parcalar) s.append(p);
  return s;
}

// The address matters as much as the value: olayUyeleri and kayitUyeleri compare against it to
// tell an unfilled member from a found one, so there must be just one such object.
const Json &yok() {
  static const Json bos;
  return bos;
}

// Lengths are UTF-16 units. A text of 24 stays whole; one of 25 becomes 22 units plus the
// ellipsis.
QString kisalt(const QString &s) {
  if (s.size() <= 24) return s;
  return s.left(22) + QStringLiteral("…");
}

}  // namespace

OlayUyeleri olayUyeleri(const Json &olay) {
  // Each member starts at the shared null, so readers can dereference without a check, also when
  // the record is not an object.
  const Json *y = &yok();
  OlayUyeleri u{y, y, y, y, y, y, y, y};
  if (!olay.is_object()) return u;
  // The first of equal keys, as a read by name finds it.
  const auto koy = [](const Json *&yer, const Json &deger) {
    // Compares addresses, not values: a key stored with null counts as found, and a later
    // duplicate does not replace it.
    if (yer == &yok()) yer = &deger;
  };
  for (auto it = olay.begin(); it != olay.end(); ++it) {
    const std::string &k = it.key();
    if (k == "_id")
      koy(u.id, *it);
    else if (k == "tur")
      koy(u.tur, *it);
    else if (k == "kuryeAd")
      koy(u.kuryeAd, *it);
    else if (k == "adisyonNo")
      koy(u.adisyonNo, *it);
    else if (k == "adres")
      koy(u.adres, *it);
    else if (k == "detay")
      koy(u.detay, *it);
    else if (k == "renk")
      koy(u.renk, *it);
    else if (k == "zaman")
      koy(u.zaman, *it);
  }
  return u;
}

// Same contract as olayUyeleri: pointers into kayit, the shared null for absent keys, the first of
// duplicate keys kept.
KayitUyeleri kayitUyeleri(const Json &kayit) {
  const Json *y = &yok();
  KayitUyeleri u{y, y, y, y, y, y, y, y};
  if (!kayit.is_object()) return u;
  const auto koy = [](const Json *&yer, const Json &deger) {
    if (yer == &yok()) yer = &deger;
  };
  for (auto it = kayit.begin(); it != kayit.end(); ++it) {
    const std::string &k = it.key();
    if (k == "id")
      koy(u.id, *it);
    else if (k == "etiket")
      koy(u.etiket, *it);
    else if (k == "ozet")
      koy(u.ozet, *it);
    else if (k == "islem")
      koy(u.islem, *it);
    else if (k == "degisen")
      koy(u.degisen, *it);
    else if (k == "kategori")
      koy(u.kategori, *it);
    else if (k == "kim")
      koy(u.kim, *it);
    else if (k == "zaman")
      koy(u.zaman, *it);
  }
  return u;
}

QString olayMetni(const Json &olay) { return olayMetni(olayUyeleri(olay)); }

namespace {

// A piece of a sentence: a text of ours, or a record's text value taken as
// its UTF-8 bytes and written into the sentence where it goes (no text of its
// own: most of them are ASCII).
struct Parca {
  // The constructors are implicit so that a braced list can mix literals and pieces. The one for
  // char16_t is needed because a literal would otherwise take two user-defined conversions, to
  // QStringView and then to Parca, which the language does not allow.
  Parca(QStringView m) : metin(m) {}
  Parca(const char16_t *m) : metin(m) {}
  // Record text goes in through a named maker, which sets the flag telling cumle which of the two
  // views to read. Neither view owns its text.
  static Parca bayt(std::string_view b) {
    Parca p{QStringView()};
    p.baytlar = b;
    p.baytMi = true;
    return p;
  }
  QStringView metin;
  std::string_view baytlar;
  bool baytMi = false;
};

QString cumle(std::initializer_list<Parca> parcalar) {
  qsizetype n = 0;
  // The byte count is an upper bound, since UTF-8 never takes fewer bytes than UTF-16 takes units:
  // "ş" is two bytes but one unit. The reservation is thus enough for the whole sentence.
  for (const Parca &p : parcalar) n += p.baytMi ? qsizetype(p.baytlar.size()) : p.metin.size();
  QString s;
  s.reserve(n);
  for (const Parca &p : parcalar) {
    if (!p.baytMi) {
      s.append(p.metin);
      continue;
    }
    // Latin-1 and UTF-8 agree only below 0x80. Taking the two bytes of "ş" as Latin-1 would yield
    // two wrong characters, so one high byte sends the whole piece through the decoder.
    const bool ascii = std::all_of(p.baytlar.begin(), p.baytlar.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
      s.append(QLatin1StringView(p.baytlar.data(), qsizetype(p.baytlar.size())));
    else
      s.append(QString::fromUtf8(p.baytlar.data(), qsizetype(p.baytlar.size())));
  }
  return s;
}

}  // namespace

QString olayMetni(const OlayUyeleri &olay) {
  const std::string_view ad = baytlar(*olay.kuryeAd);
  // An event without a courier name still gets a subject, "?".
  const Parca k = ad.empty() ? Parca(u"?") : Parca::bayt(ad);
  const Parca n = Parca::bayt(baytlar(*olay.adisyonNo));
  const std::string_view adres = baytlar(*olay.adres), detay = baytlar(*olay.detay);
  // The detail wins and the address stands in when it is empty. Kinds that must not fall back to
  // the address use detay or adres directly.
  const Parca d = Parca::bayt(detay.empty() ? adres : detay);
  const std::string_view tur = baytlar(*olay.tur);
  if (tur == "paketAlindi")
    return cumle({k, u", Adisyon ", n, u" paketini üzerine aldı - ", Parca::bayt(adres)});
  if (tur == "yolaCikti") return cumle({k, u" yola çıktı - Paketler: ", n});
  if (tur == "teslimEdildi") return cumle({k, u", Adisyon ", n, u" paketini teslim etti"});
  if (tur == "iptalEdildi") return cumle({k, u", Adisyon ", n, u" paketini iptal etti"});
  if (tur == "kuryeBirakti") return cumle({k, u", Adisyon ", n, u" paketini üstünden çıkardı"});
  if (tur == "merkezeDondu") return cumle({k, u" merkeze döndü"});
  // The dash depends on there being something after it: "Ali" with detail "Merkez" gives "Ali
  // mesaiye başladı – Merkez", and with neither detail nor address just "Ali mesaiye başladı".
  const Parca t = d.baytlar.empty() ? Parca(QStringView()) : Parca(u" – ");
  if (tur == "mesaiBasladi") return cumle({k, u" mesaiye başladı", t, d});
  if (tur == "mesaiBitti") return cumle({k, u" mesaiden çıktı", t, d});
  if (tur == "mesaiEklendi" || tur == "mesaiUzatildi" || tur == "mesaiDisiCalistirma")
    return cumle({k, u": ", d});
  // For these kinds the detail itself is the rest of the sentence, so it follows the name directly
  // and no address is substituted.
  for (const std::string_view a : {"mesaiGecKaldi", "mesaiGelmedi", "paketGecKaldi", "dukkanGecKaldi",
                                   "gecDonus", "merkezdeSayildi", "molayaCikarildi"})
    if (tur == a) return cumle({k, u" ", Parca::bayt(detay)});
  // An unlisted kind still yields a line, such as "Ali - 12". The number must be stored as text; a
  // numeric one reads as empty.
  return cumle({k, u" - ", n});
}

QString noktaliBirlestir(std::initializer_list<QStringView> parcalar) {
  QString s;
  for (const QStringView p : parcalar) {
    const QStringView t = p.trimmed();
    if (t.isEmpty()) continue;
    // The separator is decided by what has already been written, so blanks at the start, middle or
    // end leave no trace: "", "A", " ", "B " gives "A · B".
    if (!s.isEmpty()) s.append(u" · ");
    s.append(t);
  }
  return s;
}

// Each field is expected to map to a pair [old, new]. A lone [5] gives old 5 and new null, and a
// value that is not an array gives two nulls but keeps its field in the result. Values are copied,
// so the result does not depend on the record's lifetime.
std::vector<Degisim> degisenler(const Json &degisen) {
  std::vector<Degisim> s;
  if (!degisen.is_object()) return s;
  for (auto it = degisen.begin(); it != degisen.end(); ++it) {
    const Json &v = it.value();
    Degisim d;
    d.alan = json::qs(it.key());
    if (v.is_array() && !v.empty()) d.eski = v[0];
    if (v.is_array() && v.size() >= 2) d.yeni = v[1];
    s.push_back(std::move(d));
  }
  return s;
}

// Also recognises lists stored as text: " [ ] " loses its whitespace and matches "[]". Numbers and
// booleans are never empty lists, not even 0 or false.
bool bosListe(const Json &d) {
  if (d.is_null()) return true;
  if (d.is_array() || d.is_object()) return d.empty();
  if (d.is_string()) {
    QString s = metinOf(d);
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s.isEmpty() || s == u"[]" || s == u"{}";
  }
  return false;
}

// A list or object counts as detail whether it is stored as such or as text beginning with a
// bracket or brace. The text is not parsed, so "[x" counts too.
bool ayrintiMi(const Json &d) {
  if (d.is_array() || d.is_object()) return true;
  if (!d.is_string()) return false;
  // The first byte past ASCII blanks decides at once unless it begins a
  // character beyond ASCII (which may be a blank of its own).
  const std::string &b = d.get_ref<const std::string &>();
  for (const char c : b) {
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    if (static_cast<unsigned char>(c) < 0x80) return c == '[' || c == '{';
    break;
  }
  // Reached when the first non-blank byte lies beyond ASCII, or when there is none. trimmed also
  // removes blanks such as the no-break space; a text of blanks alone ends up false.
  const QString s = metinOf(d).trimmed();
  return s.startsWith(u'[') || s.startsWith(u'{');
}

std::optional<QString> tarihYazi(const Json &d) {
  std::optional<qint64> ms;
  if (d.is_number() && !d.is_boolean()) {
    const double x = d.get<double>();
    // Only numbers between 1e12 and 1e13 are taken as epoch milliseconds, roughly the years 2001
    // to 2286. Prices, quantities and epoch seconds stay below that and are shown as numbers.
    if (std::isfinite(x) && x > 1e12 && x < 1e13) ms = qint64(std::trunc(x));
  } else if (d.is_string() && isoBasiMi(d.get_ref<const std::string &>())) {
    // An offset or Z in the text is honoured; without one Qt reads the time in the machine's local
    // zone. An impossible date is invalid and leaves ms empty.
    const QDateTime t = QDateTime::fromString(metinOf(d), Qt::ISODateWithMs);
    if (t.isValid()) ms = t.toMSecsSinceEpoch();
  }
  if (!ms) return std::nullopt;
  // A fixed offset makes the result independent of the device's time zone: 1709636820000 is 11:07
  // UTC and is shown as "05.03 14:07".
  const QDateTime tr = QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone(3 * 3600));
  return tr.toString(QStringLiteral("dd.MM HH:mm"));
}

// The order of the tests decides the outcome. A time has to be tried before the plain number and
// text forms, or 1709636820000 would appear as bare digits.
QString degerYazi(const QString &alan, const Json &deger) {
  if (bosDeger(deger)) return QStringLiteral("—");
  if (deger.is_boolean()) return deger.get<bool>() ? QStringLiteral("evet") : QStringLiteral("hayır");
  if (auto t = tarihYazi(deger)) return *t;
  if (ayrintiMi(deger)) return QStringLiteral("(ayrıntı)");
  const QString s = deger.is_number()   ? sayiYazi(deger)
                    : deger.is_string() ? metinOf(deger)
                                        : json::qs(deger.dump());
  // Any field whose name ends in "durum", in any case, has its code translated, "veri.durum"
  // included. A label is returned whole, while an unknown code falls through and may be shortened.
  if (alan.endsWith(QLatin1StringView("durum"), Qt::CaseInsensitive)) {
    auto it = durumEtiketleri().constFind(s);
    if (it != durumEtiketleri().constEnd()) return *it;
  }
  return kisalt(s);
}

// A name without a table entry is made readable by rule: "veri.teslimSaati" loses its prefix, is
// split before the S and comes out as "teslim saati".
QString alanAdi(const QString &alan) {
  auto it = alanEtiketleri().constFind(alan);
  if (it != alanEtiketleri().constEnd()) return *it;
  QString s = alan;
  if (s.startsWith(QStringLiteral("veri."))) s = s.mid(5);
  s.replace(u'_', u' ');
  static const QString kucuk = QStringLiteral("abcdefghijklmnopqrstuvwxyzçğıöşü");
  static const QString buyuk = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÇĞİÖŞÜ");
  QString ayrik;
  ayrik.reserve(s.size() + 4);
  for (qsizetype i = 0; i < s.size(); ++i) {
    // A space goes in only where a capital follows a small letter, so a run of capitals stays
    // together. The letter lists include the Turkish ones so that these mark word borders too.
    if (i > 0 && buyuk.contains(s[i]) && kucuk.contains(s[i - 1])) ayrik += u' ';
    ayrik += s[i];
  }
  ayrik.replace(u'I', u'ı');
  ayrik.replace(QChar(0x130), u'i');
  return ayrik.toLower();
}

QString degisimYazi(const QString &alan, const Json &eski, const Json &yeni) {
  const QString l = alanAdi(alan);
  // Only a passage from blank to filled reads as granted: "karar_zamani" from null to
  // 1709636820000 gives "Karar verildi (05.03 14:07)". A value that is no time, such as true,
  // leaves out the brackets, and one filled value replacing another is told as an ordinary change.
  if (onayAlani(alan) && bosDeger(eski) && !bosDeger(yeni)) {
    QString s = l + QStringLiteral(" verildi");
    if (auto t = tarihYazi(yeni)) s += QStringLiteral(" (") + *t + u')';
    return s;
  }
  if (onayAlani(alan) && !bosDeger(eski) && bosDeger(yeni)) return l + QStringLiteral(" geri alındı");
  // For "ucret", 40 to 45 gives "Ücret 40 → 45", null to 45 gives "Ücret: 45", and 40 to null
  // gives "Ücret silindi".
  if (!ayrintiMi(eski) && !ayrintiMi(yeni)) {
    if (bosDeger(eski)) return l + QStringLiteral(": ") + degerYazi(alan, yeni);
    if (bosDeger(yeni)) return l + QStringLiteral(" silindi");
    return l + u' ' + degerYazi(alan, eski) + QStringLiteral(" → ") + degerYazi(alan, yeni);
  }
  // At least one side is a list or object here, so contents are not shown, only whether it was
  // emptied, filled or altered. Null counts as empty, which makes null to [1] read as added; two
  // empty or two filled sides read as updated.
  if (bosListe(yeni) && !bosListe(eski)) return l + QStringLiteral(" boşaltıldı");
  if (bosListe(eski) && !bosListe(yeni)) return l + QStringLiteral(" eklendi");
  return l + QStringLiteral(" güncellendi");
}

QString hareketCumlesi(const Json &kayit) { return hareketCumlesi(kayitUyeleri(kayit)); }

QString hareketCumlesi(const KayitUyeleri &kayit) {
  const QString etiket = metinOf(*kayit.etiket);
  const QString ozet = metinOf(*kayit.ozet);
  // The head shared by all the sentences below; a blank label or summary leaves no stray
  // separator.
  const QString h = noktaliBirlestir({etiket, ozet});
  const std::string_view islem = baytlar(*kayit.islem);
  const Json &degisen = *kayit.degisen;
  if (islem == "degistir" && degisen.is_object()) {
    // A state change is told alone; it is looked for before the fields are
    // taken out of the record.
    for (auto it = degisen.begin(); it != degisen.end(); ++it) {
      const std::string &a = it.key();
      // The size test keeps a.size() - 6 from wrapping around on short keys. The first matching
      // key decides the sentence, and other changed fields of the entry are left out.
      if (a == "durum" || (a.size() >= 6 && a.compare(a.size() - 6, 6, ".durum") == 0)) {
        const Json &v = it.value();
        // Refers to the stored elements without copying them. A missing side is the shared null,
        // which degerYazi shows as a dash.
        const Json &eski = v.is_array() && !v.empty() ? v[0] : yok();
        const Json &yeni = v.is_array() && v.size() >= 2 ? v[1] : yok();
        const QString alan = json::qs(a);
        // With the head "Adisyon 12" and the pair ["atandi", "yolda"] this reads "Adisyon 12:
        // Atandı → Yolda".
        return birlestir({h, u": ", degerYazi(alan, eski), u" → ", degerYazi(alan, yeni)});
      }
    }
    const auto d = degisenler(degisen);
    if (d.size() <= 2) {
      QStringList parcalar;
      for (const auto &c : d) parcalar << degisimYazi(c.alan, c.eski, c.yeni);
      return birlestir({h, u": ", parcalar.join(QStringLiteral(", "))});
    }
    QStringList adlar;
    // At least three changes are left at this point, so the fixed indexes 0 to 2 exist. Only names
    // are given, and a fourth change adds the ellipsis: "… değişti (Ad, Ücret, Not…)".
    for (std::size_t i = 0; i < 3; ++i) adlar << alanAdi(d[i].alan);
    return birlestir({h, u" değişti (", adlar.join(QStringLiteral(", ")), d.size() > 3 ? u"…" : u"", u")"});
  }
  if (islem == "ekle") return birlestir({h, u" eklendi"});
  // Reached when a change entry has no object of changed fields to tell.
  if (islem == "degistir") return birlestir({h, u" değişti"});
  if (islem == "sil") return birlestir({h, u" silindi"});
  // An operation with no wording of its own is appended as stored.
  return birlestir({h, u" ", metinOf(*kayit.islem)});
}

}  // namespace hareketler

/*
 * Turns backend records into the bytes of a ZIP archive, entirely in memory. hucre writes one JSON
 * value as a CSV cell, csvYap joins the cells into a table, and indirmeGirdileri gathers the
 * tables, a JSON file and a read-me as entries, matching its rows to bolumler() by position.
 * zipYap can then pack such a list uncompressed, using the checksum, the DOS time functions and
 * the little-endian writers here. Its two size limits are reported by exceptions.
 */
#include "isletme_ayar/isletme_ayar_veriler_yardim.h"

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "zemvar/deger.h"
#include "zemvar/metin.h"

namespace isletme_ayar_veriler_yardim {

QString hucre(const Json &deger) {
  QString s;
  if (deger.is_null()) return s;
  if (deger.is_object() || deger.is_array()) {
    // A nested object or list stays in one cell as JSON text.
    s = QString::fromUtf8(json::yaz(deger));
  } else if (deger.is_number()) {
    s = deger::sayiMetni(deger, deger::Ustel::Evet).value_or(QString());
    // 12.5 is written as 12,5. This does not clash with the columns, which are separated by ";".
    const qsizetype nokta = s.indexOf(QLatin1Char('.'));
    if (nokta >= 0) s[nokta] = QLatin1Char(',');
  } else if (deger.is_boolean()) {
    s = deger.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  } else {
    s = metin::csvMetinHucresi(deger::metinHali(deger));
  }
  // Quoting comes after every conversion, so JSON text is covered as well: a;"b" is written as
  // "a;""b""".
  if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')) ||
      s.contains(QLatin1Char('\r')))
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  return s;
}

QString csvYap(const Json &kayitlar) {
  // The byte-order mark lets Excel recognise the file as UTF-8. An empty list gives a text with
  // this mark alone.
  QString metin(QChar(0xFEFF));
  const Json &liste = json::liste(kayitlar);
  if (liste.empty()) return metin;
  // The columns are the keys in the order first met; each record's cells
  // take their place by the column of their key.
  std::map<std::string, size_t> sutunlar;
  QStringList baslik;
  // A first pass over all records fixes the columns, since later ones may bring new keys. The
  // index is the map's size before insertion: records with a, b and then b, c give a=0, b=1, c=2.
  for (const Json &k : liste) {
    if (!k.is_object()) continue;
    for (auto it = k.begin(); it != k.end(); ++it)
      if (sutunlar.try_emplace(it.key(), sutunlar.size()).second) baslik << json::qs(it.key());
  }
  metin += baslik.join(QLatin1Char(';'));
  static const Json bos;
  std::vector<const Json *> hucreler;
  for (const Json &k : liste) {
    // Written before each record, so the last row ends without a line break.
    metin += QStringLiteral("\r\n");
    // Resets each column to null, which hucre writes as an empty cell; otherwise values of the
    // previous record would remain. With columns a, b, c a record holding only b=2 gives ";2;". A
    // record that is not an object gives a row of empty cells.
    hucreler.assign(sutunlar.size(), &bos);
    if (k.is_object())
      for (auto it = k.begin(); it != k.end(); ++it) hucreler[sutunlar.at(it.key())] = &it.value();
    for (size_t i = 0; i < hucreler.size(); ++i) {
      if (i) metin += QLatin1Char(';');
      metin += hucre(*hucreler[i]);
    }
  }
  return metin;
}

QByteArray kodla(const QString &metin) { return metin.toUtf8(); }

std::uint32_t crc32(const QByteArray &veri) {
  // Built once, on the first call: each entry is the effect of eight single-bit steps on one byte
  // value, so the loop below can take a whole byte at a time.
  static const std::array<std::uint32_t, 256> tablo = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // ZIP readers expect the register to start with all bits set and to be inverted at the end.
  // Empty data therefore gives 0.
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : veri) c = tablo[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Seconds are stored in steps of two: 14:35:51 gives 14 * 2048 + 35 * 32 + 25 = 29817, the same as
// 14:35:50.
std::uint16_t dosSaati(const QTime &t) {
  return static_cast<std::uint16_t>(t.hour() * 2048 + t.minute() * 32 + t.second() / 2);
}

// Year 2000, month 3, day 15 gives 20 * 512 + 3 * 32 + 15 = 10351. Seven bits remain for the year,
// so it must lie between 1980 and 2107.
std::uint16_t dosTarihi(const QDate &d) {
  return static_cast<std::uint16_t>((d.year() - 1980) * 512 + d.month() * 32 + d.day());
}

namespace {

// Low byte first, as ZIP demands; zip32 builds on it, so 0x04034B50 is written as 50 4B 03 04.
void zip16(QByteArray &b, std::uint32_t v) {
  b += char(v & 0xFF);
  b += char((v >> 8) & 0xFF);
}
void zip32(QByteArray &b, std::uint32_t v) {
  zip16(b, v & 0xFFFF);
  zip16(b, v >> 16);
}

}  // namespace

QByteArray zipYap(const QList<ZipGirdisi> &girdiler, const QDateTime &an) {
  // The closing record holds the number of entries in 16 bits.
  if (girdiler.size() > 0xFFFF) throw std::runtime_error("ZIP dosyasına en çok 65.535 dosya girer.");
  const std::uint16_t saat = dosSaati(an.time()), tarih = dosTarihi(an.date());
  // 22 bytes are the closing record; 76 are the 30 of a local header and the 46 of a directory
  // record. The name is written in both, the data once: a 5-byte name with 10 bytes of data makes
  // 22 + 76 + 10 + 10 = 118.
  qint64 toplam = 22;
  for (const ZipGirdisi &g : girdiler) toplam += 76 + 2 * g.ad.toUtf8().size() + g.veri.size();
  // Tested before anything is written: with the total in range, the sizes and offsets narrowed to
  // 32 bits below fit too.
  if (toplam > 0xFFFFFFFFLL) throw std::runtime_error("ZIP dosyası 4 GB sınırını aşıyor.");
  QByteArray zip, merkez;
  zip.reserve(toplam);
  for (const ZipGirdisi &g : girdiler) {
    const QByteArray ad = g.ad.toUtf8();
    // yer is taken before the header is appended, so it points at the start of this entry; the
    // directory record repeats it.
    const std::uint32_t crc = crc32(g.veri), boy = std::uint32_t(g.veri.size()),
                        yer = std::uint32_t(zip.size());
    zip32(zip, 0x04034B50);
    zip16(zip, 20);
    // This flag marks the name as UTF-8, which names with Turkish letters need.
    zip16(zip, 0x0800);
    // Method 0 means stored, which is why the same size is written twice below, as packed and as
    // unpacked size.
    zip16(zip, 0);
    zip16(zip, saat);
    zip16(zip, tarih);
    zip32(zip, crc);
    zip32(zip, boy);
    zip32(zip, boy);
    zip16(zip, std::uint32_t(ad.size()));
    zip16(zip, 0);
    zip += ad;
    zip += g.veri;
    // The directory must follow all the files, so it grows in its own array during the same loop.
    // Its time, checksum, sizes and name must match the local header.
    zip32(merkez, 0x02014B50);
    zip16(merkez, 20);
    zip16(merkez, 20);
    zip16(merkez, 0x0800);
    zip16(merkez, 0);
    zip16(merkez, saat);
    zip16(merkez, tarih);
    zip32(merkez, crc);
    zip32(merkez, boy);
    zip32(merkez, boy);
    zip16(merkez, std::uint32_t(ad.size()));
    zip16(merkez, 0);
    zip16(merkez, 0);
    zip16(merkez, 0);
    zip16(merkez, 0);
    zip32(merkez, 0);
    zip32(merkez, yer);
    merkez += ad;
  }
  // Read before the directory is appended, as the closing record needs the place where it starts.
  const std::uint32_t merkezYeri = std::uint32_t(zip.size());
  zip += merkez;
  zip32(zip, 0x06054B50);
  zip16(zip, 0);
  zip16(zip, 0);
  zip16(zip, std::uint32_t(girdiler.size()));
  zip16(zip, std::uint32_t(girdiler.size()));
  zip32(zip, std::uint32_t(merkez.size()));
  zip32(zip, merkezYeri);
  zip16(zip, 0);
  return zip;
}

// The order is a contract: satirlar[i] in indirmeGirdileri belongs to entry i here. A section
// without the csv flag appears only in the JSON file.
const QList<Bolum> &bolumler() {
  static const QList<Bolum> b{
      {"paketler", "Paket geçmişi", true},  {"mesailer", "Mesailer", true},
      {"tahsilatlar", "Tahsilatlar", true}, {"kuryeler", "Kuryeler", true},
      {"urunler", "Ürünler", true},         {"site", "Site", false},
      {"ayarlar", "Ayarlar", false},
  };
  return b;
}

QList<ZipGirdisi> indirmeGirdileri(const QString &firma, const QString &tarih, bool musteri,
                                   const QList<Json> &satirlar) {
  static const Json bos = Json::array();
  const QList<Bolum> &b = bolumler();
  // A missing or non-array section counts as empty, so its file is still made. The static empty
  // array keeps the returned reference valid.
  const auto bolumSatirlari = [&](qsizetype i) -> const Json & {
    return i < satirlar.size() && satirlar[i].is_array() ? satirlar[i] : bos;
  };
  QList<ZipGirdisi> g;
  for (qsizetype i = 0; i < b.size(); ++i)
    if (b[i].csv)
      g << ZipGirdisi{QString::fromLatin1(b[i].anahtar) + QStringLiteral(".csv"),
                      kodla(csvYap(bolumSatirlari(i)))};
  Json tum = Json::object();
  tum["firma"] = json::ss(firma);
  tum["tarih"] = json::ss(tarih);
  // musteri is only recorded here and in the read-me; it does not filter the rows, so the caller
  // must pass rows that agree with it.
  tum["musteriBilgileri"] = musteri;
  for (qsizetype i = 0; i < b.size(); ++i) tum[b[i].anahtar] = bolumSatirlari(i);
  g << ZipGirdisi{QStringLiteral("tum-veriler.json"), QByteArray::fromStdString(tum.dump(1))};
  const QString crlf = QStringLiteral("\r\n");
  QString benioku =
      firma + QStringLiteral(" — Velnora İşletme verileri (") + tarih + QStringLiteral(")") + crlf;
  benioku += crlf;
  benioku += QStringLiteral(
                 "CSV dosyaları Excel'de açılır (noktalı virgül ayraçlı, UTF-8). tum-veriler.json bütün "
                 "bölümleri içerir.") +
             crlf;
  benioku += QStringLiteral("Müşteri bilgileri: ") +
             (musteri ? QStringLiteral("DAHİL (ad, telefon, adres) — kişisel veridir, güvenli saklayın.")
                      : QStringLiteral("dahil değil.")) +
             crlf;
  // This sentence and the next are fixed text, not derived from the rows; they have to be kept in
  // step with what the backend delivers.
  benioku += QStringLiteral(
                 "Kuryelerin kişisel bilgileri (telefon, IBAN, belgeler) bu dosyada yoktur; yalnız ad, "
                 "Kurye No ve çalışma kayıtları vardır.") +
             crlf;
  benioku += QStringLiteral(
                 "Paket ayrıntıları (müşteri, adres, ürünler) 90 gün saklanır; daha eski paketlerde yalnız "
                 "özet bulunur.") +
             crlf;
  g << ZipGirdisi{QStringLiteral("BENIOKU.txt"), kodla(benioku)};
  return g;
}

}  // namespace isletme_ayar_veriler_yardim

// Record kinds and the procedures declared over them: the stand-in's one way
// of keeping what a screen writes. A scenario names its kinds under
// "kayitlar" (rows per business, kept in a table of the kind's name, so that
// they outlive a restart on the data file) and its procedures under
// "yordamlar", each with its signature and what it does: list, read, save,
// add, set, delete or answer from the kinds. A read answers by its arguments
// (a day, a range, a search text, a page); a write changes what the next read
// gives and sends a change on the feed. What a procedure computes beyond
// that lives in its own rules (the order road), not here.
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <set>

#include "arka_uc.h"
#include "jeton.h"
#include "telefon_fisi.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

Json kDizi(const Json &v) { return v.is_array() ? v : Json::array(); }

// A phone number's digits without the country code 90 or the trunk 0:
// "0532 123 45 67", "+90 532 1234567" and "5321234567" are one number.
QString kTelefon(const Json &v) {
  QString r;
  const QString t = v.is_string()   ? QString::fromStdString(v.get<std::string>())
                    : v.is_number() ? QString::number(v.get<double>(), 'f', 0)
                                    : QString();
  for (const QChar c : t)
    if (c.isDigit()) r.append(c);
  if (r.size() == 12 && r.startsWith(QLatin1String("90")))
    r.remove(0, 2);
  else if (r.size() == 11 && r.startsWith(QLatin1Char('0')))
    r.remove(0, 1);
  return r;
}
// A worked-out list is moved, not copied.
Json kDizi(Json &&v) { return v.is_array() ? std::move(v) : Json::array(); }

double kSayi(const Json &v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return json::metin(v).toDouble();
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  return 0;
}

// The text form of a value, as a SQL text comparison sees it ("5" and 5 match).
QString kMetin(const Json &v) {
  if (v.is_string()) return json::metin(v);
  if (v.is_number_integer()) return QString::number(v.get<qint64>());
  if (v.is_number()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 17);
  }
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.is_null()) return QString();
  return QString::fromUtf8(json::yaz(v));
}

bool kAyni(const Json &a, const Json &b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.is_string() && b.is_string())
    return a.get_ref<const std::string &>() == b.get_ref<const std::string &>();
  return kMetin(a) == kMetin(b);
}

std::set<std::string> kAdKumesi(const Json &liste) {
  std::set<std::string> k;
  for (const Json &a : kDizi(liste))
    if (a.is_string()) k.insert(a.get<std::string>());
  return k;
}

// The keys of a call: all of "gerekli", and only those of "secimli" besides;
// anything else is another function, as PostgREST answers it.
bool kImzaUyar(const Json &yordam, const Json &arguman) {
  return imzaUyar(kAdKumesi(alan(yordam, "gerekli")), kAdKumesi(alan(yordam, "secimli")), arguman);
}

// An argument by name; "v.arac" reaches into the map of argument "v".
Json kArg(const Json &arguman, const Json &ad, bool *bulundu = nullptr) {
  if (bulundu) *bulundu = false;
  if (!ad.is_string()) return nullptr;
  const Json *v = &arguman;
  for (const QString &p : json::metin(ad).split(QLatin1Char('.'))) {
    if (!v->is_object()) return nullptr;
    auto it = v->find(p.toStdString());
    if (it == v->end()) return nullptr;
    v = &*it;
  }
  if (bulundu) *bulundu = true;
  return *v;
}

// A field of a record by name; "musteri.telefon" reaches into the map
// "musteri" (the caller of an order), as an argument name does.
const Json &kAlan(const Json &kayit, const std::string &ad, Json &tampon) {
  if (ad.find('.') == std::string::npos) return alanRef(kayit, ad.c_str());
  tampon = kArg(kayit, Json(ad));
  return tampon;
}

// A declaration's "kosul" {"argument": value}: every named argument (one of
// "islem.tur" reaches into the map "islem") is there with an equal value.
bool kKosulTutar(const Json &kosul, const Json &arguman) {
  if (!kosul.is_object()) return true;
  for (auto it = kosul.begin(); it != kosul.end(); ++it) {
    bool bulundu = false;
    const Json v = kArg(arguman, Json(it.key()), &bulundu);
    if (!bulundu || !jsonEsit(it.value(), v)) return false;
  }
  return true;
}

// A number rounded to `basamak` decimals, whole numbers as integers (a sum
// of money, a quantity left in stock: 3.2 - 0.12 is 3.08, not 3.0799…).
Json kYuvarla(double t, int basamak) {
  const double k = std::pow(10.0, basamak);
  const double y = std::round(t * k) / k;
  if (y == std::floor(y) && std::fabs(y) < 1e15) return static_cast<qint64>(y);
  return y;
}

}  // namespace

// The filters of "$kayitlar" and "$suz" with their values worked out: the
// constants of "ayni" and "farkli" may be templates ({"$oge": "stokId"}: the
// record a line names), and so may the bounds of "aralik" (a day worked out
// from the arguments), which then stand as {"$deger": value}.
Json ArkaUc::kSecenekCoz(const Json &sablon, const KayitBaglami &b) {
  Json secenek = sablon;
  if (secenek.contains("ayni") && secenek["ayni"].is_object())
    for (auto it = secenek["ayni"].begin(); it != secenek["ayni"].end(); ++it)
      it.value() = kayitSablonu(it.value(), b);
  if (secenek.contains("aralik") && secenek["aralik"].is_object())
    for (const char *s : {"bas", "bit"}) {
      Json &v = secenek["aralik"][s];
      if (v.is_object()) v = Json{{"$deger", kayitSablonu(v, b)}};
    }
  // "farkli": a value worked out (the record an edit leaves out of a check).
  if (secenek.contains("farkli") && secenek["farkli"].is_object())
    for (auto it = secenek["farkli"].begin(); it != secenek["farkli"].end(); ++it)
      if (it.value().is_object()) it.value() = kayitSablonu(it.value(), b);
  return secenek;
}

namespace {

Json kIsimler(const Json &v) {
  if (v.is_string()) return Json::array({v});
  return kDizi(v);
}

// Day keys relative to today in Turkey time (UTC+3): {"$gun": -1} is
// yesterday's "YYYY-MM-DD", {"$gun": 0, "saat": "09:30"} the time text
// "YYYY-MM-DDT09:30:00+03:00" of that day, so that the seeds a page filters by
// day (a history day, an accounting period, a week, a reservation) stay in
// the present. Resolved in place, like the other time templates.
void kGunleriCoz(Json &deger, qint64 simdiMs, bool tohum = false) {
  if (deger.is_object()) {
    const auto g = deger.find("$gun");
    const bool tek = deger.size() == 1 || (deger.size() == 2 && deger.contains("saat"));
    if (g != deger.end() && g->is_number() && tek) {
      const QDate bugun = QDateTime::fromMSecsSinceEpoch(simdiMs, QTimeZone(3 * 3600)).date();
      const QString gun =
          bugun.addDays(static_cast<qint64>(std::floor(g->get<double>()))).toString(Qt::ISODate);
      const Json saat = alan(deger, "saat");
      QTime s = QTime::fromString(json::metin(saat), QStringLiteral("H:mm"));
      if (tohum && s.isValid() && g->get<double>() == 0) {
        const qint64 gunBasi = QDateTime(bugun, QTime(0, 0), QTimeZone(3 * 3600)).toMSecsSinceEpoch();
        s = QTime::fromMSecsSinceStartOfDay(int(bugunkuTohum(s.msecsSinceStartOfDay(), simdiMs - gunBasi)));
      }
      if (saat.is_string() && s.isValid())
        deger = json::ss(gun + QLatin1Char('T') + s.toString(QStringLiteral("HH:mm:00")) +
                         QStringLiteral("+03:00"));
      else
        deger = json::ss(gun);
      return;
    }
    for (auto it = deger.begin(); it != deger.end(); ++it) kGunleriCoz(it.value(), simdiMs, tohum);
  } else if (deger.is_array()) {
    for (Json &v : deger) kGunleriCoz(v, simdiMs, tohum);
  }
}

// {"$gruplar": T, "alan": "kategori", "liste": "urunler"}: the records of T
// in groups of equal `alan` (by its text form: 5 and "5" are one group), the
// groups in the order their first record comes, each a map of `alan` (the
// value) and `liste` (its records without that field, in their order). A
// record without the field falls in the group whose value is null, apart
// from that of the empty text. So a catalogue answers in categories from the
// products it keeps, and a product saved in another category moves there.
Json kGrupla(const Json &liste, const Json &sablon) {
  const std::string a = json::metin(alan(sablon, "alan")).toStdString();
  const std::string uyeler = json::metin(alan(sablon, "liste", "kayitlar")).toStdString();
  Json gruplar = Json::array();
  QHash<QString, size_t> yeri;
  for (const Json &k : kDizi(liste)) {
    if (!k.is_object()) continue;
    const Json deger = alan(k, a.c_str());
    // A null and an empty text are groups of their own.
    const QString anahtar = deger.is_null() ? QStringLiteral("0") : QLatin1Char('1') + kMetin(deger);
    auto it = yeri.find(anahtar);
    if (it == yeri.end()) {
      Json g = Json::object();
      g[a] = deger;
      g[uyeler] = Json::array();
      it = yeri.insert(anahtar, gruplar.size());
      gruplar.push_back(std::move(g));
    }
    Json uye = k;
    uye.erase(a);
    gruplar[*it][uyeler].push_back(std::move(uye));
  }
  return gruplar;
}

}  // namespace

// ---------------------------------------------------------------- rows of a kind

QString ArkaUc::kayitFirmaAlani(const Json &tur) { return json::metin(alan(tur, "firma_alani", "firma")); }

// A reference, not a copy: a kind holds its seed records too.
const Json &ArkaUc::kayitTuru(const QString &ad) const {
  static const Json yok;
  if (!kayitTurleri_.is_object()) return yok;
  const auto it = kayitTurleri_.find(ad.toStdString());
  return it == kayitTurleri_.end() ? yok : *it;
}

void ArkaUc::kayitTohumla() {
  if (!kayitTurleri_.is_object()) return;
  for (auto it = kayitTurleri_.begin(); it != kayitTurleri_.end(); ++it) {
    const auto sit = it.value().is_object() ? it.value().find("satirlar") : it.value().end();
    if (sit == it.value().end() || !sit->is_object()) continue;
    const Json &satirlar = *sit;
    const QString tablo = json::qs(it.key());
    const std::string firmaAlani = kayitFirmaAlani(it.value()).toStdString();
    const bool tekil = alan(it.value(), "tekil") == true;
    Json &tablodakiler = tabloSatirlari(tablo);
    for (auto f = satirlar.begin(); f != satirlar.end(); ++f) {
      Json kayitlar = tekil ? Json::array({f.value()}) : f.value();
      tohumZamanlariniCoz(kayitlar);
      kGunleriCoz(kayitlar, simdi() * 1000, true);
      if (!kayitlar.is_array()) continue;
      for (Json &k : kayitlar) {
        if (!k.is_object()) continue;
        k[firmaAlani] = f.key();
        tablodakiler.push_back(std::move(k));
      }
    }
    tabloKaydet(tablo);
  }
}

std::shared_ptr<const Json> ArkaUc::kayitlariOku(const QString &tur, const QString &firma) {
  const Json &tanim = kayitTuru(tur);
  const Json turet = alan(tanim, "turet");
  // A kind being worked out reads only its stored rows (it does not work
  // itself out again).
  static thread_local QSet<QString> isleniyor;
  const bool turetli = turet.is_array() && !isleniyor.contains(tur);
  // The business's rows of a kind are kept, as they were read, until a table
  // they were made of is written (or the day turns): the stored ones (the
  // kind's own table) and, with "turet" [template, …], the rows worked out
  // from the business's other records after them (the lines of the orders
  // and counter sales beside the sales of the seeded past). So the reads
  // between two writes take them as they are: a best sellers' answer reads
  // them once for every product.
  const QString anahtar = tur + QLatin1Char('\n') + firma + (turetli ? QString() : QStringLiteral("\nham"));
  auto it = turetilenler_.find(anahtar);
  if (it == turetilenler_.end() || !turetilenGecerli(*it)) {
    Turetilen yeni;
    yeni.gun = QDateTime::fromSecsSinceEpoch(simdi(), QTimeZone(3 * 3600)).date().toString(Qt::ISODate);
    yeni.genelSurum = yazimSayaci_;
    yeni.tablolar.insert(tur, tabloSurumleri_.value(tur));
    const std::string firmaAlani = kayitFirmaAlani(tanim).toStdString();
    const bool goster = alan(tanim, "firma_goster") == true;
    Json l = Json::array();
    for (const Json &s : tabloSatirlari(tur, false)) {
      if (json::metin(alan(s, firmaAlani.c_str())) != firma) continue;
      Json k = s;
      if (!goster) k.erase(firmaAlani);
      l.push_back(std::move(k));
    }
    if (turetli) {
      isleniyor.insert(tur);
      turetilenCerceveleri_.append(&yeni);
      const Json bos = Json::object();
      KayitBaglami b;
      b.arguman = &bos;
      b.firma = firma;
      for (const Json &t : turet)
        for (Json &k : kDizi(kayitSablonu(t, b)))
          if (k.is_object()) l.push_back(std::move(k));
      turetilenCerceveleri_.removeLast();
      isleniyor.remove(tur);
    }
    yeni.satirlar = std::make_shared<const Json>(std::move(l));
    it = turetilenler_.insert(anahtar, std::move(yeni));
  }
  // The rows being worked out around this read depend on what these were made of.
  for (Turetilen *c : std::as_const(turetilenCerceveleri_)) {
    for (auto t = it->tablolar.cbegin(); t != it->tablolar.cend(); ++t)
      c->tablolar.insert(t.key(), t.value());
    c->genel = c->genel || it->genel;
  }
  return it->satirlar;
}

bool ArkaUc::turetilenGecerli(const Turetilen &t) const {
  if (t.genel && t.genelSurum != yazimSayaci_) return false;
  if (t.gun != QDateTime::fromSecsSinceEpoch(simdi(), QTimeZone(3 * 3600)).date().toString(Qt::ISODate))
    return false;
  for (auto it = t.tablolar.cbegin(); it != t.tablolar.cend(); ++it)
    if (tabloSurumleri_.value(it.key()) != it.value()) return false;
  return true;
}

Json ArkaUc::yeniAnahtar(const QString &tur) {
  const Json &tanim = kayitTuru(tur);
  const QString bicim = json::metin(alan(tanim, "yeni", "sayi"));
  if (bicim == QLatin1String("uuid")) return json::ss(QUuid::createUuid().toString(QUuid::WithoutBraces));
  if (bicim == QLatin1String("metin")) {
    // A push key: eight characters of the time, twelve random ones, so keys sort by time.
    static const char alfabe[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    QString zaman(8, QLatin1Char('-'));
    for (int i = 7; i >= 0; --i) {
      zaman[i] = QLatin1Char(alfabe[ms % 64]);
      ms /= 64;
    }
    const QByteArray r = jeton::rastgele(12);
    QString son;
    for (char c : r) son += QLatin1Char(alfabe[static_cast<unsigned char>(c) % 64]);
    return json::ss(zaman + son);
  }
  // A number one above every stored key of the kind (of any business), at least "ilk".
  const std::string anahtar = json::metin(alan(tanim, "anahtar", "id")).toStdString();
  double enBuyuk = kSayi(alan(tanim, "ilk", 1)) - 1;
  for (const Json &s : tabloSatirlari(tur, false)) {
    const Json v = alan(s, anahtar.c_str());
    if (v.is_number()) enBuyuk = std::max(enBuyuk, v.get<double>());
  }
  return static_cast<qint64>(enBuyuk) + 1;
}

void ArkaUc::kayitHesapla(const QString &tur, Json &kayit) {
  const Json &tanim = kayitTuru(tur);
  const Json hesapla = alan(tanim, "hesapla");
  if (!hesapla.is_object() || !kayit.is_object()) return;
  const Json bos = Json::object();
  KayitBaglami b;
  b.arguman = &bos;
  b.kayit = kayit;
  for (auto it = hesapla.begin(); it != hesapla.end(); ++it) kayit[it.key()] = kayitSablonu(it.value(), b);
}

// ---------------------------------------------------------------- filters

Json ArkaUc::kayitSuz(const Json &liste, const Json &secenek, const Json &arguman) const {
  // The filters pass the rows by reference; only those left are copied.
  using Satirlar = std::vector<const Json *>;
  Satirlar l;
  Json tampon;  // a field reached through a map ("musteri.telefon")
  if (liste.is_array()) {
    l.reserve(liste.size());
    for (const Json &k : liste) l.push_back(&k);
  }
  // "esit" {"field": "argument"}: the field equals the argument, when it is given.
  const Json esit = alan(secenek, "esit");
  if (esit.is_object()) {
    for (auto it = esit.begin(); it != esit.end(); ++it) {
      const Json deger = kArg(arguman, it.value());
      if (deger.is_null()) continue;
      Satirlar kalan;
      for (const Json *k : l)
        if (kAyni(kAlan(*k, it.key(), tampon), deger)) kalan.push_back(k);
      l = std::move(kalan);
    }
  }
  // "esit_tel" {"field": "argument"}: the same phone number however it is
  // typed: spaces, signs and a leading 0 or 90 aside (a caller found by the
  // number said on the phone).
  const Json esitTel = alan(secenek, "esit_tel");
  if (esitTel.is_object()) {
    for (auto it = esitTel.begin(); it != esitTel.end(); ++it) {
      const Json deger = kArg(arguman, it.value());
      if (deger.is_null()) continue;
      const QString aranan = kTelefon(deger);
      Satirlar kalan;
      for (const Json *k : l)
        if (!aranan.isEmpty() && kTelefon(kAlan(*k, it.key(), tampon)) == aranan) kalan.push_back(k);
      l = std::move(kalan);
    }
  }
  // "ayni" {"field": value}: the field equals a constant.
  const Json ayni = alan(secenek, "ayni");
  if (ayni.is_object()) {
    Satirlar kalan;
    for (const Json *k : l) {
      bool uyar = true;
      for (auto it = ayni.begin(); it != ayni.end() && uyar; ++it)
        uyar = kAyni(kAlan(*k, it.key(), tampon), it.value());
      if (uyar) kalan.push_back(k);
    }
    l = std::move(kalan);
  }
  // "farkli" {"field": value or [values]}: the field is none of them (an
  // order that is neither cancelled nor refused).
  const Json farkli = alan(secenek, "farkli");
  if (farkli.is_object()) {
    Satirlar kalan;
    for (const Json *k : l) {
      bool uyar = true;
      for (auto it = farkli.begin(); it != farkli.end() && uyar; ++it) {
        const Json degerler = it.value().is_array() ? it.value() : Json::array({it.value()});
        for (const Json &d : degerler) uyar = uyar && !kAyni(alanRef(*k, it.key().c_str()), d);
      }
      if (uyar) kalan.push_back(k);
    }
    l = std::move(kalan);
  }
  // "aralik" {"alan", "bas", "bit"}: a number (epoch ms) or a text (a day key)
  // within the two arguments, inclusive; a missing argument leaves that side open.
  const Json aralik = alan(secenek, "aralik");
  if (aralik.is_object()) {
    const std::string a = json::metin(alan(aralik, "alan")).toStdString();
    // A bound is the name of an argument, or (worked out by "$kayitlar") a
    // value of its own: the previous period's first day.
    const auto sinirDegeri = [&](const char *ad) {
      const Json v = alan(aralik, ad);
      return v.is_string() ? kArg(arguman, v) : v.is_object() && v.contains("$deger") ? v["$deger"] : Json();
    };
    const Json bas = sinirDegeri("bas");
    const Json bit = sinirDegeri("bit");
    const auto once = [](const Json &x, const Json &y) {  // x < y
      if (x.is_number() && y.is_number()) return x.get<double>() < y.get<double>();
      return kMetin(x) < kMetin(y);
    };
    Satirlar kalan;
    for (const Json *k : l) {
      const Json &v = alanRef(*k, a.c_str());
      if (v.is_null()) continue;
      if (!bas.is_null() && once(v, bas)) continue;
      if (!bit.is_null() && once(bit, v)) continue;
      kalan.push_back(k);
    }
    l = std::move(kalan);
  }
  // "onek" {"field": "argument"}: the field's text begins with the argument
  // (a month "2026-12" over day keys, a day over ISO times).
  const Json onek = alan(secenek, "onek");
  if (onek.is_object()) {
    for (auto it = onek.begin(); it != onek.end(); ++it) {
      const Json deger = kArg(arguman, it.value());
      if (deger.is_null()) continue;
      Satirlar kalan;
      for (const Json *k : l)
        if (kMetin(alanRef(*k, it.key().c_str())).startsWith(kMetin(deger))) kalan.push_back(k);
      l = std::move(kalan);
    }
  }
  // "buyuk" {"alan", "arguman"}: the field above the argument ("the rows after the last I keep").
  const Json buyuk = alan(secenek, "buyuk");
  if (buyuk.is_object()) {
    const std::string a = json::metin(alan(buyuk, "alan")).toStdString();
    const Json esik = kArg(arguman, alan(buyuk, "arguman"));
    if (!esik.is_null()) {
      Satirlar kalan;
      for (const Json *k : l)
        if (kSayi(alanRef(*k, a.c_str())) > kSayi(esik)) kalan.push_back(k);
      l = std::move(kalan);
    }
  }
  // "ara" {"arguman", "alanlar"}: the text is in one of the fields, case ignored.
  const Json ara = alan(secenek, "ara");
  if (ara.is_object()) {
    const QString aranan = kucukTr(json::metin(kArg(arguman, alan(ara, "arguman"))).trimmed());
    if (!aranan.isEmpty()) {
      Satirlar kalan;
      for (const Json *k : l) {
        for (const Json &a : kDizi(alan(ara, "alanlar"))) {
          if (kucukTr(kMetin(alanRef(*k, json::metin(a).toStdString().c_str()))).contains(aranan)) {
            kalan.push_back(k);
            break;
          }
        }
      }
      l = std::move(kalan);
    }
  }
  // The rows left are copied once.
  Json kopya = Json::array();
  for (const Json *k : l) kopya.push_back(*k);
  return kayitSuzSirala(std::move(kopya), secenek, arguman);
}

Json ArkaUc::kayitSuzSirala(Json l, const Json &secenek, const Json &arguman) const {
  // "sirala": a field, "-field" for descending; several in a list.
  const Json siralar = kIsimler(alan(secenek, "sirala"));
  for (auto s = siralar.rbegin(); s != siralar.rend(); ++s) {
    QString ad = json::metin(*s);
    const bool azalan = ad.startsWith(QLatin1Char('-'));
    if (azalan) ad.remove(0, 1);
    const std::string a = ad.toStdString();
    std::stable_sort(l.begin(), l.end(), [&](const Json &x, const Json &y) {
      const Json &vx = alanRef(x, a.c_str()), &vy = alanRef(y, a.c_str());
      const bool kucukMu =
          vx.is_number() && vy.is_number() ? vx.get<double>() < vy.get<double>() : kMetin(vx) < kMetin(vy);
      const bool buyukMu =
          vx.is_number() && vy.is_number() ? vy.get<double>() < vx.get<double>() : kMetin(vy) < kMetin(vx);
      return azalan ? buyukMu : kucukMu;
    });
  }
  // "atla" and "sinir": a number, or the name of an argument holding it; "sayfa"
  // {"arguman", "boyut"}: the page (from 0) of that many rows.
  const auto sayiDegeri = [&](const Json &v) -> std::optional<qint64> {
    const Json d = v.is_string() ? kArg(arguman, v) : v;
    if (!d.is_number()) return std::nullopt;
    return std::max<qint64>(0, static_cast<qint64>(d.get<double>()));
  };
  qint64 atla = sayiDegeri(alan(secenek, "atla")).value_or(0);
  std::optional<qint64> sinir = sayiDegeri(alan(secenek, "sinir"));
  const Json sayfa = alan(secenek, "sayfa");
  if (sayfa.is_object()) {
    // Without the page argument the whole list.
    if (const auto no = sayiDegeri(alan(sayfa, "arguman"))) {
      const qint64 boyut = sayiDegeri(alan(sayfa, "boyut")).value_or(50);
      atla = *no * boyut;
      sinir = boyut;
    }
  }
  if (atla > 0 || sinir) {
    Json kalan = Json::array();
    for (qint64 i = atla; i < qint64(l.size()) && (!sinir || i < atla + *sinir); ++i)
      kalan.push_back(l[size_t(i)]);
    l = std::move(kalan);
  }
  // "sec": only these fields of each record.
  const Json sec = alan(secenek, "sec");
  if (sec.is_array()) {
    for (Json &k : l) {
      Json y = Json::object();
      for (const Json &a : sec)
        if (a.is_string() && k.contains(a.get<std::string>()))
          y[a.get<std::string>()] = k[a.get<std::string>()];
      k = std::move(y);
    }
  }
  return l;
}

// ---------------------------------------------------------------- answers

Json ArkaUc::kayitSablonu(const Json &sablon, const KayitBaglami &b) {
  if (sablon.is_array()) {
    Json l = Json::array();
    for (const Json &e : sablon) l.push_back(kayitSablonu(e, b));
    return l;
  }
  if (!sablon.is_object()) return sablon;
  if (sablon.contains("$liste")) return b.liste;
  if (sablon.contains("$kayit")) {
    const Json a = sablon["$kayit"];
    return a.is_string() ? alan(b.kayit, a.get<std::string>().c_str()) : b.kayit;
  }
  if (sablon.contains("$anahtar")) return b.anahtar;
  if (sablon.contains("$arguman")) {
    const Json v = kArg(*b.arguman, sablon["$arguman"]);
    return v.is_null() ? alan(sablon, "yoksa") : v;
  }
  if (sablon.contains("$oge")) {
    const Json a = sablon["$oge"];
    return a.is_string() ? kArg(b.oge, a) : b.oge;
  }
  if (sablon.contains("$ust")) {
    // In a "$her" within a "$her": a field of the outer element (the order
    // of a line).
    const Json a = sablon["$ust"];
    return a.is_string() ? kArg(b.ust, a) : b.ust;
  }
  if (sablon.contains("$sira")) return b.sira;
  if (sablon.contains("$once")) {
    const Json a = sablon["$once"];
    return a.is_string() ? alan(b.once, a.get<std::string>().c_str()) : b.once;
  }
  if (sablon.contains("$yordam")) {
    // Another procedure's answer as the stand-in gives it (a fixed answer,
    // a declared procedure or a built-in road), by default with the business
    // of this call; "alan" takes one field of it. So the plan's tables carry
    // the open bills the order road works out from the orders.
    for (Turetilen *c : std::as_const(turetilenCerceveleri_)) c->genel = true;
    Json arguman = sablon.contains("arguman") ? kayitSablonu(sablon["arguman"], b) : Json::object();
    if (!sablon.contains("arguman") && !b.firma.isEmpty()) arguman["f"] = json::ss(b.firma);
    const Json c = icYordam(json::metin(sablon["$yordam"]), arguman);
    return sablon.contains("alan") ? alan(c, json::metin(sablon["alan"]).toStdString().c_str()) : c;
  }
  // The stand-in's clock as epoch ms (a planned moment of today compared
  // with now: a shift whose time has not come).
  if (sablon.contains("$simdiMs")) return simdi() * 1000;
  // The business the call's records belong to (the signed-in user's id for
  // "$kullanici" records: the owner of a business the account opens).
  if (sablon.contains("$firma")) return Json(json::ss(b.firma));
  if (sablon.contains("$alan")) {
    // {"$alan": [map, name]}: the map's field of a name worked out (the
    // weekly program's entry of today's weekday); null when missing.
    const Json l = kDizi(kayitSablonu(sablon["$alan"], b));
    if (l.size() < 2 || !l[0].is_object()) return nullptr;
    return alan(l[0], kMetin(l[1]).toStdString().c_str());
  }
  if (sablon.contains("$ms")) {
    // A time as epoch ms: a number as it is, an ISO 8601 text as its instant,
    // a day key "2026-12-19" as the start of that day in Turkey time.
    const Json v = kayitSablonu(sablon["$ms"], b);
    if (v.is_number()) return v;
    const QString t = kMetin(v);
    if (t.size() == 10) {
      const QDate g = QDate::fromString(t, Qt::ISODate);
      if (g.isValid()) return QDateTime(g, QTime(0, 0), QTimeZone(3 * 3600)).toMSecsSinceEpoch();
    }
    const QDateTime z = QDateTime::fromString(t, Qt::ISODateWithMs);
    return z.isValid() ? Json(z.toMSecsSinceEpoch()) : Json();
  }
  if (sablon.contains("$gun") && !sablon.contains("$kayitlar")) {
    // A day key relative to today, as in seeds ({"$gun": 0} today).
    Json g = sablon;
    kGunleriCoz(g, simdi() * 1000);
    return g;
  }
  if (sablon.contains("$gunu") || sablon.contains("$saati") || sablon.contains("$haftaGunu")) {
    // The day key in Turkey time of a time (epoch ms or an ISO 8601 text):
    // the day an order was entered; "$saati" the hour of that day (0-23),
    // the bar of the summary's hourly chart it falls in; "$haftaGunu" the
    // day of the week (Monday 1 … Sunday 7), a row of the sales heat map.
    const bool saat = sablon.contains("$saati"), hafta = sablon.contains("$haftaGunu");
    Json v = kayitSablonu(sablon[saat ? "$saati" : hafta ? "$haftaGunu" : "$gunu"], b);
    zamanlariCoz(v);
    QDateTime z;
    if (v.is_number())
      z = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(v.get<double>()), QTimeZone(3 * 3600));
    else if (v.is_string())
      z = QDateTime::fromString(kMetin(v), Qt::ISODateWithMs).toTimeZone(QTimeZone(3 * 3600));
    if (!z.isValid()) return Json();
    if (hafta) return Json(z.date().dayOfWeek());
    // With "dakika": the time of day as "HH:mm" (the summary's latest orders).
    if (saat && alan(sablon, "dakika") == true)
      return Json(json::ss(z.time().toString(QStringLiteral("HH:mm"))));
    // With "bicim": the moment in that form, Turkish names of months and
    // days ("dd.MM HH:mm", a text shown; "MMMM yyyy" a month "Kasım 2026").
    if (const Json bicim = alan(sablon, "bicim"); bicim.is_string())
      return Json(json::ss(QLocale(QLocale::Turkish, QLocale::Turkey).toString(z, json::metin(bicim))));
    return saat ? Json(z.time().hour()) : Json(json::ss(z.date().toString(Qt::ISODate)));
  }
  if (sablon.contains("$fisCoz")) {
    // {"$fisCoz": text, "stok": items, "kalan": lines}: a goods receipt's
    // lines read from its text, matched to the stock items, after the lines
    // of "kalan" already processed.
    return telefon_fisi::coz(kMetin(kayitSablonu(sablon["$fisCoz"], b)),
                             kayitSablonu(alan(sablon, "stok"), b), kayitSablonu(alan(sablon, "kalan"), b));
  }
  if (sablon.contains("$fisDuzelt")) {
    // {"$fisDuzelt": lines, "stok": items}: the lines with the change the
    // call's arguments make to the line "sira" (a new line when it is null);
    // null when that line is processed or missing, or the item unknown.
    const Json arg = b.arguman ? *b.arguman : Json::object();
    const std::optional<Json> l = telefon_fisi::duzelt(
        kayitSablonu(sablon["$fisDuzelt"], b), alan(arg, "sira"), arg, kayitSablonu(alan(sablon, "stok"), b));
    return l ? *l : Json();
  }
  if (sablon.contains("$fisIsle")) {
    // {"$fisIsle": lines}: what processing the receipt does (the lines, the
    // stock entries, the counts).
    return telefon_fisi::isle(kayitSablonu(sablon["$fisIsle"], b));
  }
  if (sablon.contains("$yuvarla")) {
    // {"$yuvarla": T, "basamak": N}: the number to N decimals (0 by
    // default: a percentage shown whole).
    const Json v = kayitSablonu(sablon["$yuvarla"], b);
    if (v.is_null()) return v;
    return kYuvarla(kSayi(v), std::clamp(static_cast<int>(kSayi(alan(sablon, "basamak", 0))), 0, 6));
  }
  if (sablon.contains("$bol")) {
    // [a, b]: a divided by b, to two decimals (null when b is 0).
    const Json l = kDizi(kayitSablonu(sablon["$bol"], b));
    const double p = kSayi(l.size() > 0 ? l[0] : Json()), q = kSayi(l.size() > 1 ? l[1] : Json());
    return q == 0 ? Json() : kYuvarla(p / q, 2);
  }
  if (sablon.contains("$kayitlar")) {
    // "firma" reads another business's records ("" those of no business);
    // a template giving a list of codes reads the records of them all, in
    // that order (all branches of a headquarters); null or an empty list
    // reads the call's own business.
    const QString tur = json::metin(sablon["$kayitlar"]);
    const Json &tanim = kayitTuru(tur);
    const Json firmaDegeri = sablon.contains("firma") ? kayitSablonu(sablon["firma"], b) : Json();
    if (firmaDegeri.is_array() && !firmaDegeri.empty() && alan(tanim, "tekil") != true) {
      Json l = Json::array();
      QSet<QString> okunan;
      for (const Json &f : firmaDegeri) {
        const QString kod = kMetin(f);
        if (okunan.contains(kod)) continue;
        okunan.insert(kod);
        const auto okunan = kayitlariOku(tur, kod);
        for (const Json &k : *okunan) l.push_back(k);
      }
      return kayitSuz(std::move(l), kSecenekCoz(sablon, b), *b.arguman);
    }
    const QString firma = firmaDegeri.is_null() || firmaDegeri.is_array() ? b.firma : kMetin(firmaDegeri);
    if (alan(tanim, "tekil") == true) {
      const auto l = kayitlariOku(tur, firma);
      return l->empty() ? kayitSablonu(alan(tanim, "varsayilan"), b) : (*l)[0];
    }
    const Json secenek = kSecenekCoz(sablon, b);
    const auto okunan = kayitlariOku(tur, firma);
    return kayitSuz(*okunan, secenek, *b.arguman);
  }
  if (const std::optional<Json> v = agacSablonu(sablon, b)) return *v;
  if (sablon.contains("$say")) return static_cast<qint64>(kDizi(kayitSablonu(sablon["$say"], b)).size());
  if (sablon.contains("$topla")) {
    // The sum of a field, or with "carp" [fields] of the product of those
    // fields of each record (a line's quantity times its price).
    const std::string a = json::metin(alan(sablon, "alan")).toStdString();
    const Json carp = alan(sablon, "carp");
    double t = 0;
    for (const Json &k : kDizi(kayitSablonu(sablon["$topla"], b))) {
      if (!carp.is_array()) {
        t += kSayi(alan(k, a.c_str()));
        continue;
      }
      double c = 1;
      for (const Json &ad : carp) c *= kSayi(kArg(k, ad));
      t += c;
    }
    return kYuvarla(t, 2);
  }
  if (sablon.contains("$enBuyuk") || sablon.contains("$enKucuk")) {
    // The greatest (least) number of a field over the records that have one
    // (a vehicle's km readings of a month); null when none has.
    const bool buyuk = sablon.contains("$enBuyuk");
    const std::string a = json::metin(alan(sablon, "alan")).toStdString();
    std::optional<double> u;
    for (const Json &k : kDizi(kayitSablonu(sablon[buyuk ? "$enBuyuk" : "$enKucuk"], b))) {
      const Json v = alan(k, a.c_str());
      if (!v.is_number() && !(v.is_string() && !json::metin(v).trimmed().isEmpty())) continue;
      const double d = kSayi(v);
      if (!u || (buyuk ? d > *u : d < *u)) u = d;
    }
    return u ? kYuvarla(*u, 3) : Json();
  }
  if (sablon.contains("$harita")) {
    // {"$harita": T, "anahtar": "tur", "deger": "tutar"}: a map from each
    // record's "anahtar" (its text form) to its "deger" (a report's amounts
    // by kind); a later record of the same key wins.
    const std::string ad = json::metin(alan(sablon, "anahtar")).toStdString();
    const std::string d = json::metin(alan(sablon, "deger")).toStdString();
    Json m = Json::object();
    for (const Json &k : kDizi(kayitSablonu(sablon["$harita"], b))) {
      const QString a = kMetin(alan(k, ad.c_str()));
      if (!a.isEmpty()) m[a.toStdString()] = alan(k, d.c_str());
    }
    return m;
  }
  if (sablon.contains("$birlestir")) {
    // {"$birlestir": [map, map, …]}: the fields of the maps, a later map's
    // field in place of an earlier one's, a null one taking it out (a record
    // with a field worked out at the read: a rental overdue now).
    Json m = Json::object();
    for (const Json &k : kDizi(kayitSablonu(sablon["$birlestir"], b)))
      if (k.is_object())
        for (auto it = k.begin(); it != k.end(); ++it) {
          if (it.value().is_null())
            m.erase(it.key());
          else
            m[it.key()] = it.value();
        }
    return m;
  }
  if (sablon.contains("$sayiMi")) {
    // Whether the value is a number or a text that reads wholly as one
    // ("1250", "4.5"; not "1.250,5" or "").
    const Json v = kayitSablonu(sablon["$sayiMi"], b);
    if (v.is_number()) return true;
    bool tamam = false;
    if (v.is_string()) json::metin(v).trimmed().toDouble(&tamam);
    return tamam;
  }
  if (sablon.contains("$arti")) {
    // The sum of the values of a list (what is owed: [sales tax, -input tax]).
    double t = 0;
    for (const Json &v : kDizi(kayitSablonu(sablon["$arti"], b))) t += kSayi(v);
    return kYuvarla(t, 2);
  }
  if (sablon.contains("$ayBasi")) {
    // {"$ayBasi": day}: the day key of the first of that day's month (this
    // month's deliveries: {"$ayBasi": {"$gun": 0}}).
    const QDate a = QDate::fromString(kMetin(kayitSablonu(sablon["$ayBasi"], b)).left(10), Qt::ISODate);
    if (!a.isValid()) return nullptr;
    return json::ss(QDate(a.year(), a.month(), 1).toString(Qt::ISODate));
  }
  if (sablon.contains("$gunEkle") || sablon.contains("$gunFarki")) {
    // {"$gunEkle": [day, N]}: the day key N days after; {"$gunFarki": [a, b]}:
    // the days from a to b (the previous period of the same length).
    const bool ekle = sablon.contains("$gunEkle");
    const Json l = kDizi(kayitSablonu(sablon[ekle ? "$gunEkle" : "$gunFarki"], b));
    const QDate a = QDate::fromString(kMetin(l.size() > 0 ? l[0] : Json()).left(10), Qt::ISODate);
    if (!a.isValid()) return nullptr;
    if (ekle)
      return json::ss(
          a.addDays(static_cast<qint64>(kSayi(l.size() > 1 ? l[1] : Json()))).toString(Qt::ISODate));
    const QDate c = QDate::fromString(kMetin(l.size() > 1 ? l[1] : Json()).left(10), Qt::ISODate);
    return c.isValid() ? Json(a.daysTo(c)) : Json();
  }
  if (sablon.contains("$toplamlar")) {
    // The records of T in groups of equal "alan" (in the order of their first
    // record), each group one map: the group's field, the first record's
    // fields of "sec", and the sums of the fields of "topla" (units and money
    // of each product over a period).
    // With "uzunluk" N the group is the first N characters of the field (a
    // month "2026-12" of day keys), named "ad" in the group's map.
    const std::string a = json::metin(alan(sablon, "alan")).toStdString();
    const std::string grupAdi = json::metin(alan(sablon, "ad", Json(a))).toStdString();
    const Json uzunluk = alan(sablon, "uzunluk");
    Json gruplar = Json::array();
    QHash<QString, size_t> yeri;
    for (const Json &k : kDizi(kayitSablonu(sablon["$toplamlar"], b))) {
      if (!k.is_object()) continue;
      QString anahtar = kMetin(alan(k, a.c_str()));
      if (uzunluk.is_number()) anahtar = anahtar.left(static_cast<int>(kSayi(uzunluk)));
      auto it = yeri.find(anahtar);
      if (it == yeri.end()) {
        Json g = Json::object();
        g[grupAdi] = uzunluk.is_number() ? Json(json::ss(anahtar)) : alan(k, a.c_str());
        for (const Json &s : kDizi(alan(sablon, "sec")))
          if (s.is_string()) g[s.get<std::string>()] = alan(k, s.get<std::string>().c_str());
        for (const Json &t : kDizi(alan(sablon, "topla")))
          if (t.is_string()) g[t.get<std::string>()] = 0;
        it = yeri.insert(anahtar, gruplar.size());
        gruplar.push_back(std::move(g));
      }
      Json &g = gruplar[*it];
      for (const Json &t : kDizi(alan(sablon, "topla")))
        if (t.is_string()) {
          const std::string n = t.get<std::string>();
          g[n] = kYuvarla(kSayi(g[n]) + kSayi(alan(k, n.c_str())), 2);
        }
    }
    return gruplar;
  }
  if (sablon.contains("$carp")) {
    // The product of the values of a list (an amount negated: [x, -1]).
    double c = 1;
    for (const Json &v : kDizi(kayitSablonu(sablon["$carp"], b))) c *= kSayi(v);
    return kYuvarla(c, 3);
  }
  if (sablon.contains("$suz")) {
    // A list narrowed by the filters of a read ("ayni" constants may be
    // templates): the line of an order that a received line names.
    Json liste = kayitSablonu(sablon["$suz"], b);
    // "birinden" [{"deger": template over {"$oge"}, "arguman": "name"}]: an
    // element stays when one of its values (a value or a list of them) is,
    // Turkish case and outer blanks aside, one of the argument's list; a
    // missing or empty list leaves the elements as they are (a history's
    // status, platform, payment and courier choices).
    // With "liste" (a template) in place of "arguman" the values are worked
    // out, and an empty list keeps nothing (the packages of the shared pools a
    // business is a member of: none when it is a member of none).
    // "hicbiri", of the same form, keeps the elements none of whose values is
    // one of the list's (the products that have no stock item yet); an empty
    // list keeps them all.
    for (const char *tur : {"birinden", "hicbiri"}) {
      const bool hicbiri = tur[0] == 'h';
      for (const Json &b1 : kDizi(alan(sablon, tur))) {
        QSet<QString> secilen;
        const bool sablonlu = b1.is_object() && b1.contains("liste");
        for (const Json &v :
             kDizi(sablonlu ? kayitSablonu(b1["liste"], b) : kArg(*b.arguman, alan(b1, "arguman"))))
          secilen.insert(kucukTr(kMetin(v).trimmed()));
        if ((secilen.isEmpty() && (hicbiri || !sablonlu)) || !liste.is_array()) continue;
        Json kalan = Json::array();
        KayitBaglami bo = b;
        for (Json &e : liste) {
          bo.oge = e;
          const Json d = kayitSablonu(alan(b1, "deger"), bo);
          bool uyar = false;
          for (const Json &v : d.is_array() ? d : Json::array({d}))
            uyar = uyar || (!v.is_null() && secilen.contains(kucukTr(kMetin(v).trimmed())));
          if (uyar != hicbiri) kalan.push_back(std::move(e));
        }
        liste = std::move(kalan);
      }
    }
    return kayitSuz(liste, kSecenekCoz(sablon, b), *b.arguman);
  }
  if (sablon.contains("$ilk")) {
    // The first element, or with "alan" one field of it (a join: the name of
    // the stock item a line names).
    const Json l = kayitSablonu(sablon["$ilk"], b);
    const Json ilk = l.is_array() && !l.empty() ? l[0] : Json();
    return sablon.contains("alan") ? kArg(ilk, sablon["alan"]) : ilk;
  }
  if (sablon.contains("$her")) {
    // Each element of a list made by the template "sablon", in which
    // {"$oge": "field"} is a field of that element and {"$sira": true} its
    // place from 1 (a draft's lines from the lines sent).
    Json l = Json::array();
    KayitBaglami ob = b;
    ob.sira = 0;
    ob.ust = b.oge;
    for (const Json &e : kDizi(kayitSablonu(sablon["$her"], b))) {
      ob.oge = e;
      ++ob.sira;
      l.push_back(kayitSablonu(alan(sablon, "sablon"), ob));
    }
    return l;
  }
  if (sablon.contains("$gruplar")) return kGrupla(kayitSablonu(sablon["$gruplar"], b), sablon);
  if (sablon.contains("$alanlar")) {
    // The values of one field of each record of a list.
    const std::string a = json::metin(alan(sablon, "alan")).toStdString();
    Json l = Json::array();
    // With "duz": a field holding a list adds its elements (the lines of
    // every group).
    const bool duz = alan(sablon, "duz") == true;
    for (const Json &k : kDizi(kayitSablonu(sablon["$alanlar"], b))) {
      const Json v = alan(k, a.c_str());
      if (duz && v.is_array())
        for (const Json &e : v) l.push_back(e);
      else if (!duz || !v.is_null())
        l.push_back(v);
    }
    return l;
  }
  if (sablon.contains("$ya")) {
    // The first value of the list that is not null.
    for (const Json &v : kDizi(sablon["$ya"])) {
      Json c = kayitSablonu(v, b);
      if (!c.is_null()) return c;
    }
    return nullptr;
  }
  if (sablon.contains("$metin")) {
    // The text forms of the parts joined by "ayrac" (none by default); a part
    // that is a list gives its elements joined by ", " (an order's text).
    QStringList parcalar;
    for (const Json &v : kDizi(sablon["$metin"])) {
      const Json c = kayitSablonu(v, b);
      if (c.is_array()) {
        QStringList l;
        for (const Json &e : c) l << kMetin(e);
        parcalar << l.join(QStringLiteral(", "));
      } else {
        parcalar << kMetin(c);
      }
    }
    return json::ss(parcalar.join(json::metin(alan(sablon, "ayrac", ""))));
  }
  Json y = Json::object();
  for (auto it = sablon.begin(); it != sablon.end(); ++it) y[it.key()] = kayitSablonu(it.value(), b);
  return y;
}

// The templates over the tree and over other values: {"$agac": "path"} the
// node at the path (made as the paths of "agac_yaz" are; null when it is
// missing or the path names none), "sec" [fields] only those of a map;
// {"$esit": [a, b]} whether the two have the same text form; {"$buyuk": [a,
// b]} whether a is the greater number (times resolved first); {"$ise": c,
// "deger": x, "yoksa": y} x when c holds (neither null nor false), else y.
// So a move copies the package it moves, and a shift that is over is written
// as ended.
std::optional<Json> ArkaUc::agacSablonu(const Json &sablon, const KayitBaglami &b) {
  if (sablon.contains("$agac")) {
    for (Turetilen *c : std::as_const(turetilenCerceveleri_)) c->genel = true;
    const std::optional<QString> yol = kayitAgacYolu(json::metin(sablon["$agac"]), b);
    Json v = yol ? agacOku(*yol) : Json();
    const Json sec = alan(sablon, "sec");
    if (sec.is_array() && v.is_object()) {
      Json y = Json::object();
      for (const Json &a : sec)
        if (a.is_string() && v.contains(a.get<std::string>()))
          y[a.get<std::string>()] = v[a.get<std::string>()];
      v = std::move(y);
    }
    // "degerler": the children of a map node as a list (the pool's packages);
    // with "anahtar" each child map keeps its key in that field (a delivered
    // package's key in the history).
    if (alan(sablon, "degerler") == true) {
      const std::string anahtar = json::metin(alan(sablon, "anahtar")).toStdString();
      Json l = Json::array();
      if (v.is_object())
        for (auto &e : v.items()) {
          if (!anahtar.empty() && e.value().is_object()) e.value()[anahtar] = e.key();
          l.push_back(std::move(e.value()));
        }
      v = std::move(l);
    }
    return v;
  }
  const auto ikili = [&](const char *ad) {
    Json l = kDizi(kayitSablonu(sablon[ad], b));
    zamanlariCoz(l);
    kGunleriCoz(l, simdi() * 1000);
    while (l.size() < 2) l.push_back(nullptr);
    return l;
  };
  if (sablon.contains("$esit")) {
    const Json l = ikili("$esit");
    return Json(kAyni(l[0], l[1]));
  }
  if (sablon.contains("$buyuk")) {
    const Json l = ikili("$buyuk");
    return Json(l[0].is_number() && l[1].is_number() && l[0].get<double>() > l[1].get<double>());
  }
  if (sablon.contains("$ise")) {
    const Json c = kayitSablonu(sablon["$ise"], b);
    const bool tutar = !c.is_null() && c != false;
    return kayitSablonu(alan(sablon, tutar ? "deger" : "yoksa"), b);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- procedures

std::optional<HttpCevap> ArkaUc::kayitIslemi(const Json &yordam, const Json &arguman, KayitBaglami &b,
                                             Json &varsayilan, bool &bos) {
  const QString islem = json::metin(alan(yordam, "islem", "cevap"));
  const QString tur = json::metin(alan(yordam, "tur"));
  const Json &tanim = kayitTuru(tur);
  const Json firmaArg = alan(yordam, "firma", "f");
  const bool kullaniciya = firmaArg == "$kullanici";
  // "$herhangi": a write by a key unique over all businesses that names no
  // business (an account deleted by its id); the record's own business counts.
  const bool herhangi = firmaArg == "$herhangi";
  // "$isletme": the business of the signed-in user, as their application in
  // the tree names it ("basvurular/<id>/firmaKodu"), for calls that carry no
  // business code (a device's list is its own business's).
  const bool isletmeye = firmaArg == "$isletme";
  if ((kullaniciya || isletmeye) && istekKullanicisi_.isEmpty())
    return restHatasi(401, "42501", QStringLiteral("permission denied: a signed-in user is needed"));
  const QString firma =
      kullaniciya ? istekKullanicisi_
      : isletmeye ? json::metin(alan(agacOku(QStringLiteral("basvurular/") + istekKullanicisi_), "firmaKodu"))
      : herhangi  ? QString()
      : firmaArg.is_string() ? kMetin(kArg(arguman, firmaArg))
      // A template: the business worked out (a further write's "$once", the
      // business a new record of the account opens).
      : firmaArg.is_object() ? kMetin(kayitSablonu(firmaArg, b))
                             : QString();
  const std::string firmaAlani = kayitFirmaAlani(tanim).toStdString();
  const std::string anahtarAlani = json::metin(alan(tanim, "anahtar", "id")).toStdString();
  const Json anahtarArg = alan(yordam, "anahtar");
  // The call's business first: a worked-out key may read its records (the
  // register's open shift).
  b.firma = firma;
  // "anahtar_sablon": the key worked out (the stock item of a received line).
  const Json anahtar = yordam.contains("anahtar_sablon") ? kayitSablonu(yordam["anahtar_sablon"], b)
                       : anahtarArg.is_string()          ? kArg(arguman, anahtarArg)
                                                         : Json();
  const bool tekilTur = alan(tanim, "tekil") == true;
  b.anahtar = anahtar;
  if (auto h = agacGerekli(yordam, b)) return h;

  if ((islem != QLatin1String("cevap")) && !tanim.is_object())
    return restHatasi(500, "XX000", QStringLiteral("KAYIT: Tanımsız kayıt türü: %1").arg(tur));

  const auto hata = [&](const Json &varsayilan) {
    const Json mesaj = alan(yordam, "hata_yoksa", varsayilan);
    QString m = json::metin(mesaj);
    return restHatasi(400, "P0001", m);
  };

  // The record that a write names: by its key, or the business's one record.
  const bool okuma =
      islem == QLatin1String("liste") || islem == QLatin1String("oku") || islem == QLatin1String("cevap");
  Json &satirlar = tabloSatirlari(tur, !okuma);
  const auto bul = [&]() -> Json * {
    // No key names no record (a record without the key field is not null's).
    if (!tekilTur && anahtar.is_null()) return nullptr;
    for (Json &s : satirlar) {
      if (!herhangi && json::metin(alan(s, firmaAlani.c_str())) != firma) continue;
      if (tekilTur || kAyni(alan(s, anahtarAlani.c_str()), anahtar)) {
        if (herhangi) b.firma = json::metin(alan(s, firmaAlani.c_str()));
        return &s;
      }
    }
    return nullptr;
  };
  // The fields a write sets: the map in "deger", the arguments named in
  // "alanlar", or every argument but the business and the key; then "sabit".
  const auto yazilacaklar = [&](bool yeni) {
    Json d = Json::object();
    const Json degerArg = alan(yordam, "deger");
    const Json alanlar = alan(yordam, "alanlar");
    if (degerArg.is_string()) {
      const Json v = kArg(arguman, degerArg);
      if (v.is_object()) d = v;
    } else if (degerArg.is_object()) {
      // A template: the fields worked out (a car's tariff under its id).
      const Json v = kayitSablonu(degerArg, b);
      if (v.is_object()) d = v;
    } else if (alanlar.is_object()) {
      bool bulundu = false;
      for (auto it = alanlar.begin(); it != alanlar.end(); ++it) {
        const Json v = kArg(arguman, it.value(), &bulundu);
        if (bulundu) d[it.key()] = v;
      }
    } else {
      for (auto it = arguman.begin(); it != arguman.end(); ++it) {
        if (firmaArg.is_string() && !kullaniciya && it.key() == firmaArg.get<std::string>()) continue;
        if (anahtarArg.is_string() && it.key() == anahtarArg.get<std::string>()) continue;
        if (it.key() == "istemci_id") continue;
        d[it.key()] = it.value();
      }
    }
    for (const char *k : {"sabit", yeni ? "ilk_deger" : "sabit_guncel"}) {
      const Json sabit = alan(yordam, k);
      if (sabit.is_object())
        for (auto it = sabit.begin(); it != sabit.end(); ++it) d[it.key()] = kayitSablonu(it.value(), b);
    }
    // A time is written as the instant of the write, never kept as a template.
    zamanlariCoz(d);
    kGunleriCoz(d, simdi() * 1000);
    return d;
  };
  // After the fields: "artir" {"field": template} adds the number to the
  // field (goods in, waste: -1 times the amount); "liste_yaz" {"alan",
  // "anahtar", "deger", "sil"} puts the element "deger" into the record's list
  // "alan" in place of the one with the same "anahtar" (or last), or takes
  // that one out when "sil" holds (a recipe line of quantity 0); then the
  // kind's own "hesapla".
  const auto islendi = [&](Json &k) {
    // The templates see the record as it stands ({"$kayit": "koliIci"}).
    b.kayit = k;
    const Json artir = alan(yordam, "artir");
    if (artir.is_object())
      for (auto it = artir.begin(); it != artir.end(); ++it)
        k[it.key()] = kYuvarla(kSayi(alan(k, it.key().c_str())) + kSayi(kayitSablonu(it.value(), b)), 3);
    const Json ly = alan(yordam, "liste_yaz");
    if (ly.is_object()) {
      const std::string la = json::metin(alan(ly, "alan")).toStdString();
      const Json anahtarAdi = alan(ly, "anahtar");
      const Json oge = kayitSablonu(alan(ly, "deger"), b);
      const Json silKosulu = ly.contains("sil") ? kayitSablonu(ly["sil"], b) : Json(false);
      const bool sil = !silKosulu.is_null() && silKosulu != false;
      Json liste = kDizi(alan(k, la.c_str()));
      Json yeniListe = Json::array();
      bool kondu = false;
      for (const Json &e : liste) {
        if (anahtarAdi.is_string() && kAyni(kArg(e, anahtarAdi), kArg(oge, anahtarAdi))) {
          if (!sil && !kondu) yeniListe.push_back(oge);
          kondu = true;
          continue;
        }
        yeniListe.push_back(e);
      }
      if (!sil && !kondu) yeniListe.push_back(oge);
      k[la] = yeniListe;
    }
    kayitHesapla(tur, k);
  };
  const auto degisti = [&](const char *degisim, const Json &kayit, const Json &eski) {
    tabloKaydet(tur);
    bildir(tur, QString::fromLatin1(degisim), kayit, eski);
    Json kanallar = kIsimler(alan(yordam, "kanal"));
    if (kanallar.empty()) kanallar = kIsimler(alan(tanim, "kanal"));
    for (const Json &k : kanallar) firmaDegisikligi(b.firma, json::metin(k).toUtf8().constData());
  };
  const auto goster = [&](Json k) {
    if (alan(tanim, "firma_goster") != true && k.is_object()) k.erase(firmaAlani);
    return k;
  };

  // "engel" {"kosul": template, "hata": text}: the record as it stands
  // refuses the write, before anything is written (a suggestion already
  // carried out is not carried out twice); with "yeni": true a new record is
  // refused too (a booking over another one of the same car). A list of them
  // is checked in its order, the first that holds answering (a listing no
  // longer open, an applicant who never applied). On a read the record read
  // (or none) is what it sees: a day code asked by one who is no manager of
  // the business. With "cevap" in place of "hata" the call is not refused:
  // it answers that template with 200 and writes nothing (a wrong day code
  // is told inside the device's list of managers, which stays in view).
  const auto engellendi = [&](bool yeni) -> std::optional<HttpCevap> {
    const Json engeller = alan(yordam, "engel");
    for (const Json &engel : engeller.is_array() ? engeller : Json::array({engeller})) {
      if (!engel.is_object() || (yeni && alan(engel, "yeni") != true)) continue;
      const Json durdur = kayitSablonu(alan(engel, "kosul"), b);
      if (durdur.is_null() || durdur == false) continue;
      if (engel.contains("cevap")) {
        Json c = kayitSablonu(engel["cevap"], b);
        zamanlariCoz(c);
        kGunleriCoz(c, simdi() * 1000);
        return jsonCevap(200, c);
      }
      return restHatasi(400, "P0001", json::metin(alan(engel, "hata", "KAYIT: Kayıt değiştirilemez.")));
    }
    return std::nullopt;
  };

  if (islem == QLatin1String("liste")) {
    const auto okunan = kayitlariOku(tur, firma);
    b.liste = kayitSuz(*okunan, yordam, arguman);
    if (auto h = engellendi(false)) return h;
    varsayilan = b.liste;
  } else if (islem == QLatin1String("oku")) {
    Json *k = bul();
    b.kayit = k ? goster(*k) : (tekilTur ? kayitSablonu(alan(tanim, "varsayilan"), b) : Json());
    if (auto h = engellendi(false)) return h;
    varsayilan = b.kayit;
  } else if (islem == QLatin1String("ayarla") && anahtar.is_array() && !tekilTur) {
    // A key argument holding a list names every record in it ("these notices
    // are read"): each one found is set, the others are left out.
    for (Json &s : satirlar) {
      if (json::metin(alan(s, firmaAlani.c_str())) != firma) continue;
      const Json k = alan(s, anahtarAlani.c_str());
      if (std::none_of(anahtar.begin(), anahtar.end(), [&](const Json &a) { return kAyni(k, a); })) continue;
      const Json eski = s;
      const Json d = yazilacaklar(false);
      for (auto it = d.begin(); it != d.end(); ++it) s[it.key()] = it.value();
      islendi(s);
      b.kayit = goster(s);
      degisti("UPDATE", s, eski);
    }
    varsayilan = b.kayit;
  } else if (islem == QLatin1String("kaydet") || islem == QLatin1String("ekle") ||
             islem == QLatin1String("ayarla")) {
    Json *k = islem == QLatin1String("ekle") ? nullptr : bul();
    if (!k && islem == QLatin1String("ayarla") && !tekilTur) {
      if (alan(yordam, "yoksa_sessiz") == true) return std::nullopt;
      return hata("KAYIT: Kayıt bulunamadı.");
    }
    if (k) {
      const Json eski = *k;
      // An update's templates see the record as it stands ({"$kayit": "bitis"}).
      b.kayit = goster(*k);
      if (auto h = engellendi(false)) return h;
      const Json d = yazilacaklar(false);
      if (alan(yordam, "degistir") == true) {
        // The saved map replaces the record whole, keeping its key and business.
        Json y = d;
        y[anahtarAlani] = alan(eski, anahtarAlani.c_str());
        y[firmaAlani] = alan(eski, firmaAlani.c_str());
        *k = y;
      } else {
        for (auto it = d.begin(); it != d.end(); ++it) (*k)[it.key()] = it.value();
      }
      islendi(*k);
      b.kayit = goster(*k);
      b.anahtar = alan(*k, anahtarAlani.c_str());
      const Json yeni = *k;
      degisti("UPDATE", yeni, eski);
    } else {
      b.kayit = nullptr;
      if (auto h = engellendi(true)) return h;
      Json y = tekilTur ? kayitSablonu(alan(tanim, "varsayilan"), b) : Json::object();
      if (!y.is_object()) y = Json::object();
      const Json d = yazilacaklar(true);
      for (auto it = d.begin(); it != d.end(); ++it) y[it.key()] = it.value();
      if (!tekilTur) {
        Json yeniAnahtarDegeri = anahtar;
        if (yeniAnahtarDegeri.is_null() || islem == QLatin1String("ekle")) {
          yeniAnahtarDegeri =
              y.contains(anahtarAlani) && !y[anahtarAlani].is_null() ? y[anahtarAlani] : yeniAnahtar(tur);
        }
        y[anahtarAlani] = yeniAnahtarDegeri;
      }
      y[firmaAlani] = json::ss(firma);
      islendi(y);
      // A new record is listed first, as the newest.
      if (alan(yordam, "sona") == true || alan(tanim, "sona") == true)
        satirlar.push_back(y);
      else
        satirlar.insert(satirlar.begin(), y);
      b.kayit = goster(y);
      b.anahtar = alan(y, anahtarAlani.c_str());
      degisti("INSERT", y, nullptr);
    }
    varsayilan = b.kayit;
  } else if (islem == QLatin1String("sil") && alan(yordam, "desen") == true && anahtar.is_string()) {
    // "desen": the key argument is a LIKE pattern ("tanitim:%": every mark of
    // the tour; "%" any run of characters, "_" one), each record it matches removed.
    QString ifade;
    for (const QChar c : json::metin(anahtar))
      ifade += c == u'%'   ? QStringLiteral(".*")
               : c == u'_' ? QStringLiteral(".")
                           : QRegularExpression::escape(c);
    const QRegularExpression desen(QRegularExpression::anchoredPattern(ifade),
                                   QRegularExpression::DotMatchesEverythingOption);
    for (size_t i = satirlar.size(); i-- > 0;) {
      const Json s = satirlar[i];
      if (json::metin(alan(s, firmaAlani.c_str())) != firma) continue;
      if (!desen.match(kMetin(alan(s, anahtarAlani.c_str()))).hasMatch()) continue;
      satirlar.erase(satirlar.begin() + static_cast<std::ptrdiff_t>(i));
      b.kayit = goster(s);
      degisti("DELETE", nullptr, s);
    }
    bos = true;
  } else if (islem == QLatin1String("sil")) {
    Json *k = bul();
    if (!k) {
      if (alan(yordam, "yoksa_sessiz") != true) return hata("KAYIT: Kayıt bulunamadı.");
    } else {
      const Json eski = *k;
      satirlar.erase(satirlar.begin() + static_cast<std::ptrdiff_t>(k - &satirlar[0]));
      b.kayit = goster(eski);
      degisti("DELETE", nullptr, eski);
    }
    bos = true;
  } else {
    if (auto h = engellendi(false)) return h;
    bos = !yordam.contains("cevap");
  }

  return std::nullopt;
}

std::optional<HttpCevap> ArkaUc::kayitYolu(const QString &ad, const Json &arguman) {
  Json yordam = alan(yordamlar_, ad.toStdString().c_str());
  if (yordam.is_array()) {
    // Several declarations of one procedure: the first whose "kosul"
    // {"argument": value} the call carries (one without "kosul" always holds)
    // and whose keys the call fits, as PostgREST picks one of the functions
    // of a name by the keys given (a list of every business's codes without
    // "f", one business's code with it); when none fits, the first that
    // holds answers its 404.
    Json secilen;
    for (const Json &y : yordam)
      if (y.is_object() && (!y.contains("kosul") || kKosulTutar(y["kosul"], arguman))) {
        if (!secilen.is_object()) secilen = y;
        if (kImzaUyar(y, arguman)) {
          secilen = y;
          break;
        }
      }
    // None holds: no function of these arguments.
    if (!secilen.is_object())
      return restHatasi(404, "PGRST202",
                        QStringLiteral("Could not find the function public.%1 in the schema cache").arg(ad));
    yordam = secilen;
  }
  if (!yordam.is_object()) return std::nullopt;
  if (!kImzaUyar(yordam, arguman))
    return restHatasi(
        404, "PGRST202", QStringLiteral("Could not find the function public.%1 in the schema cache").arg(ad),
        json::ss(QStringLiteral("Searched for the function public.%1 with the given parameters, but no "
                                "matches were found in the schema cache.")
                     .arg(ad)));

  // A repeated "istemci_id" of a "_tekil" procedure is the same operation: its first answer again.
  const Json istemciId = alan(arguman, "istemci_id");
  const bool tekil = ad.endsWith(QLatin1String("_tekil")) && istemciId.is_string();
  if (tekil)
    for (const Json &c : tabloSatirlari(QStringLiteral("tekil_cevaplar"), false))
      if (alan(c, "istemci_id") == istemciId && alan(c, "yordam") == json::ss(ad))
        return jsonCevap(200, alan(c, "cevap"));

  KayitBaglami b;
  b.arguman = &arguman;
  Json varsayilan;
  bool bos = false;
  if (auto h = kayitIslemi(yordam, arguman, b, varsayilan, bos)) return h;
  kayitAgacYaz(yordam, b);
  // Further writes of the same call ("sonra"): each an operation of its own
  // over the same arguments, with the main record as {"$once"}; one with
  // "kosul" {"argument": value} only when the call carries those values.
  // A step's "kosul" may be a template instead (a map with a key beginning
  // with "$": no argument is named so),
  // worked out over the main operation's record: the step runs when it holds
  // (a second shift asked at a firm is written as that firm's request, one
  // in a pool as the pool's).
  const auto adimTutar = [&](const Json &kosul) {
    const bool sablon =
        kosul.is_object() && std::any_of(kosul.items().begin(), kosul.items().end(),
                                         [](const auto &a) { return a.key().starts_with('$'); });
    if (sablon) {
      const Json c = kayitSablonu(kosul, b);
      return !c.is_null() && c != false;
    }
    return kKosulTutar(kosul, arguman);
  };
  for (const Json &adim : kDizi(alan(yordam, "sonra"))) {
    if (!adim.is_object() || (adim.contains("kosul") && !adimTutar(adim["kosul"]))) continue;
    Json a = adim;
    if (!a.contains("firma")) a["firma"] = alan(yordam, "firma", "f");
    // "her": the step once for each element of that list argument, the
    // element as {"$oge"} (each received line raises its stock item); a
    // template in its place is worked out over the main record (the other
    // packages of a listing, each given to the chosen courier).
    const bool herBiri = a.contains("her");
    const Json ogeler = !herBiri               ? Json::array({nullptr})
                        : a["her"].is_object() ? kDizi(kayitSablonu(a["her"], b))
                                               : kDizi(kArg(arguman, a["her"]));
    qint64 sira = 0;
    for (const Json &oge : ogeler) {
      KayitBaglami ab;
      ab.arguman = &arguman;
      ab.once = b.kayit;
      ab.oge = oge;
      ab.sira = ++sira;
      Json v;
      bool bb = false;
      if (auto h = kayitIslemi(a, arguman, ab, v, bb)) return h;
      kayitAgacYaz(a, ab);
    }
  }
  Json sonuc = yordam.contains("cevap") ? kayitSablonu(yordam["cevap"], b) : varsayilan;
  if (yordam.contains("cevap")) bos = false;
  if (alan(yordam, "bos") == true) bos = true;
  zamanlariCoz(sonuc);
  kGunleriCoz(sonuc, simdi() * 1000);
  if (tekil) {
    Json c = Json::object();
    c["istemci_id"] = istemciId;
    c["yordam"] = json::ss(ad);
    c["cevap"] = sonuc;
    tabloSatirlari(QStringLiteral("tekil_cevaplar")).push_back(c);
    tabloKaydet(QStringLiteral("tekil_cevaplar"));
  }
  if (bos) return bosCevap(204);
  return jsonCevap(200, sonuc);
}

Json ArkaUc::icYordam(const QString &ad, const Json &arguman) {
  // A guard against declarations that call each other without end.
  static int derinlik = 0;
  if (derinlik > 4) return nullptr;
  struct Sayac {
    Sayac() { ++derinlik; }
    ~Sayac() { --derinlik; }
  } sayac;
  if (const std::optional<Json> v = senaryoDegeri(ad, arguman)) return *v;
  std::optional<HttpCevap> c = kayitYolu(ad, arguman);
  if (!c) c = siparisYolu(ad, arguman);
  if (!c || c->durum >= 300 || c->govde.isEmpty()) return nullptr;
  const Json j = json::ayristir(c->govde);
  return j.is_discarded() ? Json() : j;
}

std::optional<QString> ArkaUc::kayitAgacYolu(const QString &sablon, const KayitBaglami &b) {
  // "{name}" in a path is the argument's text ("{$firma}" the business or
  // user the records belong to, "{$kayit.field}" a field of the operation's
  // record, "{$once.field}" in a further write one of the main operation's
  // record, "{$oge.field}" in a step made for each element one of that
  // element's); a value that holds a slash, is ".." or is empty names no node.
  QString yol = sablon;
  if (yol.isEmpty()) return std::nullopt;
  static const QRegularExpression yer(QStringLiteral("\\{(\\$?[a-zA-Z_0-9.]+)\\}"));
  QRegularExpressionMatch m;
  while ((m = yer.match(yol)).hasMatch()) {
    const QString ad = m.captured(1);
    const QString deger = ad == QLatin1String("$firma") ? b.firma
                          : ad.startsWith(QLatin1String("$kayit."))
                              ? kMetin(kArg(b.kayit, json::ss(ad.mid(7))))
                          : ad.startsWith(QLatin1String("$once.")) ? kMetin(kArg(b.once, json::ss(ad.mid(6))))
                          : ad.startsWith(QLatin1String("$oge."))  ? kMetin(kArg(b.oge, json::ss(ad.mid(5))))
                                                                   : kMetin(kArg(*b.arguman, json::ss(ad)));
    if (deger.isEmpty() || deger.contains(QLatin1Char('/')) || deger == QLatin1String(".."))
      return std::nullopt;
    yol.replace(m.capturedStart(), m.capturedLength(), deger);
  }
  return yol;
}

std::optional<HttpCevap> ArkaUc::agacGerekli(const Json &yordam, const KayitBaglami &b) {
  // "agac_var": the tree nodes the operation works on; one missing (or a path
  // that names none) answers "hata_yoksa" before anything is written.
  const Json yollar = kIsimler(alan(yordam, "agac_var"));
  for (const Json &y : yollar) {
    const std::optional<QString> yol = kayitAgacYolu(json::metin(y), b);
    if (!yol || agacOku(*yol).is_null())
      return restHatasi(400, "P0001", json::metin(alan(yordam, "hata_yoksa", "KAYIT: Kayıt bulunamadı.")));
  }
  return std::nullopt;
}

void ArkaUc::kayitAgacYaz(const Json &yordam, const KayitBaglami &b) {
  const Json yazilar = alan(yordam, "agac_yaz");
  if (!yazilar.is_array()) return;
  Json adimlar = Json::array();
  for (const Json &y : yazilar) {
    const std::optional<QString> yol = kayitAgacYolu(json::metin(alan(y, "yol")), b);
    if (!yol) continue;
    // "varsa": only when that node is there before the call's writes (a
    // package's delivery, a courier of this list).
    if (y.contains("varsa")) {
      const std::optional<QString> varsa = kayitAgacYolu(json::metin(y["varsa"]), b);
      if (!varsa || agacOku(*varsa).is_null()) continue;
    }
    Json deger = kayitSablonu(alan(y, "deger"), b);
    zamanlariCoz(deger);
    kGunleriCoz(deger, simdi() * 1000);
    if (alan(y, "birlestir") == true && deger.is_object()) {
      // Fields merged into the node as it stands.
      Json dugum = agacOku(*yol);
      if (!dugum.is_object()) dugum = Json::object();
      for (auto it = deger.begin(); it != deger.end(); ++it) dugum[it.key()] = it.value();
      deger = dugum;
    }
    Json adim = Json::object();
    adim[yol->toStdString()] = deger;
    adimlar.push_back(adim);
  }
  if (!adimlar.empty()) agacAdimlari(adimlar);
}

QStringList ArkaUc::yanitlananYordamlar() const {
  QStringList l;
  const Json rpc = alan(cevaplar_, "rpc", Json::object());
  for (auto it = rpc.begin(); it != rpc.end(); ++it) l << json::qs(it.key());
  for (auto it = yordamlar_.begin(); it != yordamlar_.end(); ++it)
    if (!json::qs(it.key()).startsWith(QLatin1String("fonksiyon:"))) l << json::qs(it.key());
  if (!siparisYolu_.is_null()) l << siparisYoluYordamlari();
  if (!arsiv_.is_null()) l << QStringLiteral("arsiv_parcasi") << QStringLiteral("arsiv_yazildi");
  l << QStringLiteral("yoldan_oku_ozetli") << QStringLiteral("web_yaz") << QStringLiteral("yol_dinleme")
    << QStringLiteral("kurye_konumlari");
  l.removeDuplicates();
  l.sort();
  return l;
}

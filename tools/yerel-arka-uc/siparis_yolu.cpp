// The order road of a scenario with "siparis_yolu": the procedures that take
// an order from its entry to the board, the kitchen, the ready key, the
// payment and the closed table, and the counter sale, kept over the tables
// "siparisler", "masalar", "kasa_satislari", "kasa_iadeleri" and
// "tekil_cevaplar". They answer with the shapes the client reads, nothing
// more: the stand-in prices lines from the business's catalogue as it answers
// "firma_urunleri" / "kasa_urunleri" (fixed, or the kept products) and keeps
// no stock, discounts or reports. Every write sends a row of
// "firma_degisiklikleri" to realtime, as the backend does.
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "arka_uc.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

// The keys of one procedure: all of `gerekli` and only those of `secimli`
// besides; anything else is another function (PostgREST's 404 PGRST202).
struct Imza {
  const char *ad;
  std::set<std::string> gerekli, secimli;
};

const Imza imzalar[] = {
    {"siparislerim", {"f"}, {}},
    {"masalarim", {"f"}, {}},
    {"mutfak_paneli", {"f"}, {"ist"}},
    {"mutfak_paneli_basla", {"f", "siparis", "basla"}, {"ist"}},
    {"mutfak_paneli_kalem", {"f", "siparis", "i", "bitti"}, {"ist"}},
    {"mutfak_paneli_hazir", {"f", "siparis", "hazir"}, {"ist"}},
    {"mutfak_paneli_kaldir", {"f", "siparis"}, {"ist"}},
    {"mutfak_uyari_ekle", {"f", "siparis"}, {"ist", "kalemler", "nedenler", "icerik"}},
    {"mutfak_uyari_coz", {"f", "siparis"}, {"ist", "uyari", "i"}},
    // The register's side of a kitchen warning: the open warnings of the
    // business's orders, and an answer sent to the kitchen on one order.
    {"mutfak_uyarilari", {"f"}, {}},
    {"mutfak_cevap", {"f", "siparis", "metin"}, {}},
    // Worked out from the kept orders and tables: the tables whose orders
    // wait too long for the kitchen, and today's order summary.
    {"masa_gecikenler", {"f"}, {}},
    {"siparis_ozeti", {"f"}, {}},
    {"siparis_hazir", {"f", "siparis", "hazir"}, {}},
    {"siparis_iptal", {"f", "siparis"}, {"notu"}},
    {"siparis_gir_tekil",
     {"istemci_id", "f", "kalemler"},
     {"musteri", "masa", "odeme", "kaynak", "yz", "teslim_ucreti", "gelal", "ek_ucret", "kupon", "puan",
      "hediye", "masasiz", "odeme_sekil", "masa_ode"}},
    // The same entry made directly, not through the offline queue (a package
    // that is reserved at once): answered with the order itself.
    {"siparis_gir",
     {"f", "kalemler"},
     {"musteri", "masa", "odeme", "kaynak", "yz", "teslim_ucreti", "gelal", "ek_ucret", "kupon", "puan",
      "hediye", "masasiz", "odeme_sekil", "masa_ode"}},
    {"siparis_rezerve", {"f", "siparis", "zaman"}, {}},
    // The approval board: an order that came in from outside waits
    // ("bekliyor") until it is approved or refused.
    {"siparis_ekle", {"f", "kaynak", "musteri", "metin", "odeme"}, {}},
    {"siparis_onayla", {"f", "siparis"}, {"kalemler", "musteri"}},
    {"siparis_reddet", {"f", "siparis"}, {"not_"}},
    {"siparis_kalemleri_degistir", {"f", "siparis", "kalemler"}, {}},
    {"siparis_masa_ata", {"f", "siparis", "masa"}, {}},
    {"siparis_masa_degistir", {"f", "siparis", "masa"}, {}},
    {"siparis_teslim_edildi", {"f", "siparis"}, {}},
    {"siparis_odeme_sekli", {"f", "siparis", "sekil"}, {}},
    // A table reservation's pre-order sent to the kitchen: an order at its table.
    {"rezervasyon_mutfaga", {"f", "id"}, {}},
    {"siparis_odeme_al_ayrintili_tekil", {"istemci_id", "f", "siparis"}, {"masa_kapat", "odemeler", "ekler"}},
    // The same payment called without the queue's client id (a caller that
    // does not go through the offline queue).
    {"siparis_odeme_al_ayrintili", {"f", "siparis"}, {"masa_kapat", "odemeler", "ekler"}},
    {"siparis_odeme_al", {"f", "siparis", "sekil"}, {"masa_kapat"}},
    {"siparis_odeme_geri_al", {"f", "siparis"}, {}},
    {"masa_acik_hesap", {"f", "masa"}, {}},
    {"masa_kalem_ode", {"f", "hesap", "secilen", "sekil"}, {}},
    {"masa_siparisi", {"f", "masa", "kalemler"}, {}},
    {"masa_kalemi_sil", {"f", "hesap", "sira"}, {}},
    {"masa_hesabi_kapat", {"f", "hesap", "odeme"}, {}},
    {"mutfak_eksik_cikar", {"f", "siparis"}, {}},
    {"mutfak_eksik_satistan_cikar", {"f", "siparis"}, {}},
    {"kasa_satisi_tekil",
     {"istemci_id", "f", "kalemler"},
     {"odeme", "ek_ucret", "telefon", "kupon", "puan", "hediye"}},
    {"kasa_satisi_iptal", {"f", "id"}, {}},
    {"kasa_iadesi", {"f", "kalemler", "odeme"}, {}},
};

const Imza *imzaBul(const QString &ad) {
  for (const Imza &i : imzalar)
    if (ad == QLatin1String(i.ad)) return &i;
  return nullptr;
}

// A list value (a copy: callers pass temporaries), or an empty list.
Json dizi(const Json &v) { return v.is_array() ? v : Json::array(); }

// The answers sent to the kitchen on an order, in the order they were sent
// (a data file of an older stand-in keeps them as "mutfakCevaplari").
Json mutfakCevaplari(const Json &s) {
  Json l = dizi(alan(s, "mutfakCevaplari"));
  for (const Json &c : dizi(alan(s, "mutfakCevaplar"))) l.push_back(c);
  return l;
}

double sayi(const Json &v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return json::metin(v).toDouble();
  return 0;
}

// A whole number stays an integer on the wire (185, not 185.0).
Json tutar(double t) {
  const double yuvarlak = std::round(t * 100) / 100;
  if (yuvarlak == std::floor(yuvarlak) && std::fabs(yuvarlak) < 1e15) return static_cast<qint64>(yuvarlak);
  return yuvarlak;
}

bool ayniId(const Json &a, const Json &b) {
  return a.is_number() && b.is_number() && a.get<double>() == b.get<double>();
}

QString isoZamanMs(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// Finished as the order pages count it: cancelled or rejected, a paid table
// order, a collected take-away, a delivered or cancelled package.
bool bitti(const Json &s) {
  const QString d = json::metin(alan(s, "durum"));
  if (d == QLatin1String("iptal") || d == QLatin1String("reddedildi")) return true;
  if (d == QLatin1String("masada")) return !alan(s, "odendi").is_null();
  if (d == QLatin1String("gelal")) return !alan(s, "teslimAlindi").is_null();
  if (d == QLatin1String("pakette")) {
    const QString p = json::metin(alan(s, "paketDurum"));
    return p == QLatin1String("teslimEdildi") || p == QLatin1String("iptal");
  }
  return false;
}

// Still the kitchen's: an approved, unfinished order with lines that the
// kitchen has not removed and that has not left with a courier.
bool mutfakta(const Json &s) {
  const QString d = json::metin(alan(s, "durum"));
  if (d != QLatin1String("masada") && d != QLatin1String("pakette") && d != QLatin1String("gelal"))
    return false;
  if (bitti(s) || !alan(s, "mutfakKaldirildi").is_null() || alan(s, "tur") == "alim") return false;
  if (json::metin(alan(s, "paketDurum")) == QLatin1String("yolda")) return false;
  const Json k = alan(s, "kalemler");
  return k.is_array() && !k.empty();
}

// A line of an order still owed: its quantity less what was paid of it line by line.
double kalanAdet(const Json &k) { return sayi(alan(k, "adet", 1)) - sayi(alan(k, "ayriOdenen")); }

// The open bill of a table paid line by line: its id is the table's plus 7000,
// as the bill a closing payment writes on its orders.
constexpr qint64 hesapFarki = 7000;

// "Büyük, İnce": the chosen values of a line as the kitchen card shows them.
Json birlesik(const Json &v) {
  QStringList l;
  if (v.is_object())
    for (auto it = v.begin(); it != v.end(); ++it)
      l << (it->is_string() ? json::metin(*it) : QString::fromUtf8(json::yaz(*it)));
  else if (v.is_array())
    for (const Json &e : v) l << (e.is_string() ? json::metin(e) : QString::fromUtf8(json::yaz(e)));
  if (l.isEmpty()) return nullptr;
  return json::ss(l.join(QStringLiteral(", ")));
}

}  // namespace

QStringList ArkaUc::siparisYoluYordamlari() {
  QStringList l;
  for (const Imza &i : imzalar) l << QLatin1String(i.ad);
  return l;
}

std::optional<Json> ArkaUc::senaryoDegeri(const QString &ad, const Json &arguman) const {
  const auto rpc = cevaplar_.find("rpc");
  if (rpc == cevaplar_.end() || !rpc->is_object()) return std::nullopt;
  auto it = rpc->find(json::ss(ad));
  if (it == rpc->end() || !it->is_array()) return std::nullopt;
  for (const Json &c : *it) {
    if (!c.is_object() || (c.contains("arguman") && !altKume(c["arguman"], arguman))) continue;
    if (c.contains("hata") || alan(c, "bos") == true) return std::nullopt;
    return cevapDegeri(c, arguman);
  }
  return std::nullopt;
}

Json ArkaUc::urunBul(const QString &firma, const Json &urunId) {
  // The catalogue as the stand-in answers it now (a fixed answer, or the
  // business's kept products), so that a product saved on the products page
  // is sold at its price.
  Json f = Json::object();
  f["f"] = json::ss(firma);
  for (const Json &g : dizi(icYordam(QStringLiteral("firma_urunleri"), f)))
    for (const Json &u : dizi(alan(g, "urunler")))
      if (ayniId(alan(u, "id"), urunId)) return u;
  for (const Json &u : dizi(icYordam(QStringLiteral("kasa_urunleri"), f)))
    if (ayniId(alan(u, "id"), urunId) && alan(u, "ad").is_string()) return u;
  return nullptr;
}

void ArkaUc::stokDegisimi(const QString &firma, const Json &kalemler, double yon, const QString &tur,
                          const QString &kaynak) {
  // "stok" {"tur", "hareketler", "urunler"} names the kinds: the stock items,
  // their movements and the products. A line changes the item that is its
  // product (`urunId`) by its pieces and every item whose recipe holds the
  // product by the recipe's quantity per piece; a product that keeps its own
  // `stok` (a shelf product) changes with it.
  const Json ayar = alan(siparisYolu_, "stok");
  if (!ayar.is_object()) return;
  const QString stokTuru = json::metin(alan(ayar, "tur", "stoklar"));
  const QString hareketTuru = json::metin(alan(ayar, "hareketler", "stok_hareketleri"));
  const QString urunTuru = json::metin(alan(ayar, "urunler", "urunler"));
  const std::string f = json::ss(firma);
  const auto yuvarla = [](double t) {
    const double y = std::round(t * 1000) / 1000;
    return y == std::floor(y) && std::fabs(y) < 1e15 ? Json(static_cast<qint64>(y)) : Json(y);
  };
  Json &stoklar = tabloSatirlari(stokTuru);
  const std::string sf = kayitFirmaAlani(kayitTuru(stokTuru)).toStdString();
  std::map<size_t, double> degisim;
  for (const Json &k : dizi(kalemler)) {
    const Json urunId = alan(k, "urunId");
    const double adet = sayi(alan(k, "adet", 1));
    for (size_t i = 0; i < stoklar.size(); ++i) {
      const Json &st = stoklar[i];
      if (alan(st, sf.c_str()) != f) continue;
      if (!urunId.is_null() && ayniId(alan(st, "urunId"), urunId)) degisim[i] += yon * adet;
      for (const Json &r : dizi(alan(st, "receteler")))
        if (ayniId(alan(r, "urunId"), urunId)) degisim[i] += yon * adet * sayi(alan(r, "miktar"));
    }
  }
  const Json &hareketTanimi = kayitTuru(hareketTuru);
  Json &hareketler = tabloSatirlari(hareketTuru);
  bool degisen = false;
  for (const auto &[i, d] : degisim) {
    if (d == 0) continue;
    Json &st = stoklar[i];
    const Json eski = st;
    st["miktar"] = yuvarla(sayi(alan(st, "miktar")) + d);
    kayitHesapla(stokTuru, st);
    bildir(stokTuru, QStringLiteral("UPDATE"), st, eski);
    if (hareketTanimi.is_object()) {
      Json h = Json::object();
      h[json::metin(alan(hareketTanimi, "anahtar", "id")).toStdString()] = yeniAnahtar(hareketTuru);
      h["stok"] = alan(st, "id");
      h["tur"] = json::ss(tur);
      h["miktar"] = yuvarla(d);
      h["zaman"] =
          QDateTime::currentMSecsSinceEpoch() + (simdi() - QDateTime::currentSecsSinceEpoch()) * 1000;
      h["kaynak"] = json::ss(kaynak);
      h[kayitFirmaAlani(hareketTanimi).toStdString()] = f;
      if (alan(hareketTanimi, "sona") == true)
        hareketler.push_back(h);
      else
        hareketler.insert(hareketler.begin(), h);
      bildir(hareketTuru, QStringLiteral("INSERT"), h, nullptr);
    }
    degisen = true;
  }
  // The shelf products' own counts.
  Json &urunler = tabloSatirlari(urunTuru);
  const std::string uf = kayitFirmaAlani(kayitTuru(urunTuru)).toStdString();
  bool urunDegisti = false;
  for (const Json &k : dizi(kalemler))
    for (Json &u : urunler)
      if (alan(u, uf.c_str()) == f && ayniId(alan(u, "id"), alan(k, "urunId")) &&
          alan(u, "stok").is_number()) {
        const Json eski = u;
        u["stok"] = yuvarla(sayi(u["stok"]) + yon * sayi(alan(k, "adet", 1)));
        bildir(urunTuru, QStringLiteral("UPDATE"), u, eski);
        urunDegisti = true;
      }
  if (urunDegisti) tabloKaydet(urunTuru);
  if (!degisen) return;
  tabloKaydet(stokTuru);
  if (hareketTanimi.is_object()) tabloKaydet(hareketTuru);
  firmaDegisikligi(firma, "stok");
}

void ArkaUc::firmaDegisikligi(const QString &firma, const char *kanal) {
  Json k = Json::object();
  k["id"] = sonrakiSatirNo_++;
  k["firma_kod"] = json::ss(firma);
  k["kanal"] = kanal;
  k["zaman"] = json::ss(isoZamanMs(simdi() * 1000));
  bildir(QStringLiteral("firma_degisiklikleri"), QStringLiteral("INSERT"), k, nullptr);
}

Json ArkaUc::mutfakPaneli(const QString &firma) {
  QList<Json> siparisler;
  for (const Json &s : tabloSatirlari(QStringLiteral("siparisler"), false))
    if (alan(s, "firma") == json::ss(firma) && mutfakta(s)) siparisler << s;
  std::stable_sort(siparisler.begin(), siparisler.end(), [](const Json &a, const Json &b) {
    return sayi(alan(a, "zaman")) < sayi(alan(b, "zaman"));
  });
  Json liste = Json::array();
  // "ozet": what waits and has not started; "hazirlaniyor": what is under way.
  Json bekleyen = Json::object(), suren = Json::object();
  const auto topla = [](Json &toplam, const Json &k) {
    const std::string ad = json::ss(json::metin(alan(k, "ad")));
    toplam[ad] = tutar(sayi(alan(toplam, ad.c_str(), 0)) + sayi(alan(k, "adet", 1)));
  };
  for (const Json &s : siparisler) {
    Json m = Json::object();
    m["id"] = alan(s, "id");
    m["durum"] = alan(s, "durum");
    m["zaman"] = alan(s, "zaman");
    if (!alan(s, "mutfakBasladi").is_null()) m["basladi"] = alan(s, "mutfakBasladi");
    if (alan(s, "hazirHedef").is_number()) m["hedef"] = alan(s, "hazirHedef");
    if (!alan(s, "hazirZamani").is_null()) m["hazir"] = alan(s, "hazirZamani");
    m["masa"] = alan(s, "masa");
    m["adisyon"] = alan(s, "adisyon");
    m["kaynak"] = alan(s, "kaynak");
    const Json not_ = alan(alan(s, "musteri"), "not");
    m["not"] = not_.is_string() && !json::metin(not_).trimmed().isEmpty() ? not_ : Json();
    Json kalemler = Json::array();
    int i = 0;
    const bool basladi = m.contains("basladi");
    for (const Json &k : dizi(alan(s, "kalemler"))) {
      Json mk = Json::object();
      mk["i"] = i++;
      mk["ad"] = alan(k, "ad");
      mk["adet"] = alan(k, "adet", 1);
      mk["secim"] = birlesik(alan(k, "secim"));
      mk["ekstra"] = birlesik(alan(k, "ekstra"));
      mk["bitti"] = alan(k, "bitti") == true;
      // The plain ingredients of the product, for the missing-items dialog.
      Json icerikler = Json::array();
      for (const Json &ic : dizi(alan(urunBul(firma, alan(k, "urunId")), "icerikler")))
        if (alan(ic, "tur").is_null() && alan(ic, "ad").is_string()) icerikler.push_back(ic["ad"]);
      if (!icerikler.empty()) mk["icerikler"] = icerikler;
      if (!mk["bitti"].get<bool>() && m["hazir"].is_null()) topla(basladi ? suren : bekleyen, mk);
      kalemler.push_back(mk);
    }
    m["kalemler"] = kalemler;
    m["uyarilar"] = alan(s, "mutfakUyarilari", Json::array());
    m["cevaplar"] = mutfakCevaplari(s);
    liste.push_back(m);
  }
  const auto satirlar = [](const Json &toplam) {
    Json l = Json::array();
    for (auto it = toplam.begin(); it != toplam.end(); ++it) {
      Json r = Json::object();
      r["ad"] = it.key();
      r["adet"] = it.value();
      l.push_back(r);
    }
    return l;
  };
  Json panel = Json::object();
  panel["firmaAdi"] = agacOku(QStringLiteral("firmalar/%1/firmaAdi").arg(firma));
  panel["istasyonlar"] = alan(alan(siparisYolu_, "istasyonlar"), json::ss(firma).c_str(), Json::array());
  panel["siparisler"] = liste;
  panel["ozet"] = satirlar(bekleyen);
  panel["hazirlaniyor"] = satirlar(suren);
  return panel;
}

std::optional<HttpCevap> ArkaUc::siparisYolu(const QString &ad, const Json &arguman) {
  if (siparisYolu_.is_null()) return std::nullopt;
  const Imza *imza = imzaBul(ad);
  if (!imza || !imzaUyar(imza->gerekli, imza->secimli, arguman)) return std::nullopt;
  const QString firma = json::metin(alan(arguman, "f"));
  const std::string f = json::ss(firma);
  // The stand-in's clock ("saat_farki_s" included) in milliseconds.
  const qint64 simdiMs =
      QDateTime::currentMSecsSinceEpoch() + (simdi() - QDateTime::currentSecsSinceEpoch()) * 1000;

  // A repeated "istemci_id" is the same operation: its first answer again.
  const bool tekil = ad.endsWith(QLatin1String("_tekil"));
  const Json istemciId = alan(arguman, "istemci_id");
  if (tekil) {
    if (!istemciId.is_string() || json::metin(istemciId).isEmpty())
      return restHatasi(400, "22023", QStringLiteral("istemci_id gerekli"));
    for (const Json &c : tabloSatirlari(QStringLiteral("tekil_cevaplar"), false))
      if (alan(c, "istemci_id") == istemciId && alan(c, "yordam") == json::ss(ad))
        return jsonCevap(200, alan(c, "cevap"));
  }
  const auto tekilCevap = [&](const Json &cevap) {
    Json c = Json::object();
    c["istemci_id"] = istemciId;
    c["yordam"] = json::ss(ad);
    c["cevap"] = cevap;
    tabloSatirlari(QStringLiteral("tekil_cevaplar")).push_back(c);
    tabloKaydet(QStringLiteral("tekil_cevaplar"));
    return jsonCevap(200, cevap);
  };

  // Read as it is; every write of the road stores it again (kaydetVeBildir).
  Json &siparisler = tabloSatirlari(QStringLiteral("siparisler"), false);
  const auto kayitsiz = [](Json s) {
    s.erase("firma");
    return s;
  };
  const auto bul = [&](const Json &id) -> Json * {
    for (Json &s : siparisler)
      if (alan(s, "firma") == f && ayniId(alan(s, "id"), id)) return &s;
    return nullptr;
  };
  const auto siparisYok = [] {
    return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Sipariş bulunamadı."));
  };
  const auto kaydetVeBildir = [&](bool masa) {
    tabloKaydet(QStringLiteral("siparisler"));
    firmaDegisikligi(firma, "siparis");
    if (masa) firmaDegisikligi(firma, "masa");
  };

  // The open bill of a table: its unpaid orders, oldest first (a new order is
  // stored first), their lines still owed in that order (a line's position is
  // its place in this list), the amount owed and the first order's time.
  struct Satir {
    Json *siparis;
    size_t kalem;
  };
  struct AcikHesap {
    QList<Json *> siparisler;
    QList<Satir> satirlar;
    Json kalemler = Json::array();
    double toplam = 0;
    std::optional<double> acilis;
  };
  const auto acikHesap = [&](const Json &masaId) {
    AcikHesap h;
    for (auto it = siparisler.rbegin(); it != siparisler.rend(); ++it)
      if (alan(*it, "firma") == f && ayniId(alan(*it, "masaId"), masaId) && alan(*it, "durum") == "masada" &&
          !bitti(*it))
        h.siparisler << &*it;
    for (Json *s : h.siparisler) {
      h.toplam += sayi(alan(*s, "toplam"));
      const double z = sayi(alan(*s, "zaman"));
      if (!h.acilis || z < *h.acilis) h.acilis = z;
      const auto kl = s->find("kalemler");
      if (kl == s->end() || !kl->is_array()) continue;
      for (size_t i = 0; i < kl->size(); ++i) {
        const Json &k = (*kl)[i];
        h.toplam -= sayi(alan(k, "ayriOdenen")) * sayi(alan(k, "fiyat"));
        const double kalan = kalanAdet(k);
        if (!(kalan > 0)) continue;
        h.satirlar.append({s, i});
        Json m = Json::object();
        m["urunId"] = alan(k, "urunId");
        m["ad"] = alan(k, "ad");
        m["adet"] = tutar(kalan);
        m["fiyat"] = alan(k, "fiyat");
        h.kalemler.push_back(m);
      }
    }
    return h;
  };
  // Takes what is still owed of line i off an order: a line paid in part
  // keeps the paid pieces, any other goes. Answers whether something was taken.
  const auto kalemDus = [](Json &s, size_t i) {
    Json &kl = s["kalemler"];
    if (!kl.is_array() || i >= kl.size()) return false;
    const Json k = kl[i];
    const double kalan = kalanAdet(k);
    if (!(kalan > 0)) return false;
    s["toplam"] = tutar(sayi(alan(s, "toplam")) - kalan * sayi(alan(k, "fiyat")));
    const double odenmis = sayi(alan(k, "ayriOdenen"));
    if (odenmis > 0)
      kl[i]["adet"] = tutar(odenmis);
    else
      kl.erase(kl.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  };
  // An order with nothing left owed leaves its table: cancelled when no line
  // is left, paid when the rest was paid line by line.
  const auto bittiyseKapat = [&](Json &s) {
    bool kalanVar = false, satirVar = false;
    for (const Json &k : dizi(alan(s, "kalemler"))) {
      satirVar = true;
      kalanVar = kalanVar || kalanAdet(k) > 0;
    }
    if (kalanVar) return;
    if (!satirVar) {
      s["durum"] = "iptal";
    } else {
      s["odendi"] = simdiMs;
      if (!alan(s, "masaId").is_null())
        s["odemeHesap"] = static_cast<qint64>(sayi(alan(s, "masaId"))) + hesapFarki;
    }
  };
  // A write of the tables page is answered with the plan as it reads now.
  const auto planCevabi = [&] {
    Json a = Json::object();
    a["f"] = f;
    return jsonCevap(200, icYordam(QStringLiteral("masa_plani_oku"), a));
  };

  // The order's package in the business's pool under `anahtar`, as the pool
  // and the reserved page read it: its customer, lines, total and payment.
  const auto havuzaKoy = [&](const Json &s, const QString &anahtar, const QString &durum, const Json &ekler) {
    const Json musteri = alan(s, "musteri", Json::object());
    QStringList urunler;
    for (const Json &k : dizi(alan(s, "kalemler")))
      urunler << QString::fromUtf8(json::yaz(alan(k, "adet", 1))) + QStringLiteral("× ") +
                     json::metin(alan(k, "ad"));
    const QString no = QString::fromUtf8(json::yaz(alan(s, "id")));
    Json p = Json::object();
    p["durum"] = json::ss(durum);
    p["zaman"] = simdiMs;
    p["adisyonNo"] = json::ss(no);
    p["siparisNo"] = json::ss(no);
    for (const auto &[hedef, kaynak] :
         {std::pair{"musteriAdi", "ad"}, {"telefon", "telefon"}, {"adres", "adres"}})
      if (!json::metin(alan(musteri, kaynak)).trimmed().isEmpty()) p[hedef] = musteri[kaynak];
    if (!urunler.isEmpty()) p["urunler"] = json::ss(urunler.join(QStringLiteral(", ")));
    p["genelToplam"] = alan(s, "toplam", 0);
    if (alan(s, "odeme").is_string()) p["odemeTuru"] = s["odeme"];
    p["kaynakFirmaKodu"] = f;
    for (auto it = ekler.begin(); it != ekler.end(); ++it) p[it.key()] = it.value();
    Json adim = Json::object();
    adim[json::ss(QStringLiteral("firmalar/%1/havuz/%2").arg(firma, anahtar))] = p;
    agacAdimlari(Json::array({adim}));
  };

  // A cancelled order's package leaves the business's pool while no courier
  // has it (a reserved one leaves the reserved page with it).
  const auto havuzdanCikar = [&](const Json &s) {
    if (firma.isEmpty() || firma.contains(QLatin1Char('/')) || firma.contains(QLatin1Char('.'))) return;
    const QString no = QString::fromUtf8(json::yaz(alan(s, "id")));
    const Json havuz = agacOku(QStringLiteral("firmalar/%1/havuz").arg(firma));
    if (!havuz.is_object()) return;
    Json adim = Json::object();
    for (auto it = havuz.begin(); it != havuz.end(); ++it) {
      const QString anahtar = json::qs(it.key());
      const Json sn = alan(it.value(), "siparisNo");
      const bool bu = (sn.is_string() ? json::metin(sn) : QString::fromUtf8(json::yaz(sn))) == no ||
                      alan(s, "havuzId") == it.key();
      if (!bu || !agacOku(QStringLiteral("firmalar/%1/canliTeslimatlar/%2").arg(firma, anahtar)).is_null())
        continue;
      adim[json::ss(QStringLiteral("firmalar/%1/havuz/%2").arg(firma, anahtar))] = nullptr;
    }
    if (!adim.empty()) agacAdimlari(Json::array({adim}));
  };

  if (ad == QLatin1String("siparislerim")) {
    // In stored order; a new order is stored first.
    Json l = Json::array();
    for (const Json &s : siparisler)
      if (alan(s, "firma") == f) l.push_back(kayitsiz(s));
    return jsonCevap(200, l);
  }

  if (ad == QLatin1String("masalarim")) {
    Json masalar = Json::array();
    for (const Json &m : tabloSatirlari(QStringLiteral("masalar"), false)) {
      if (alan(m, "firma") != f) continue;
      Json t = kayitsiz(m);
      // The open bill: the table's unpaid orders and their lines still owed.
      const AcikHesap acik = acikHesap(alan(m, "id"));
      if (acik.acilis && alan(m, "id").is_number()) {
        Json h = Json::object();
        h["id"] = static_cast<qint64>(sayi(alan(m, "id"))) + hesapFarki;
        h["toplam"] = tutar(acik.toplam);
        h["acilis"] = static_cast<qint64>(*acik.acilis);
        h["kalemler"] = acik.kalemler;
        t["hesap"] = h;
      }
      masalar.push_back(t);
    }
    Json c = Json::object();
    c["masalar"] = masalar;
    return jsonCevap(200, c);
  }

  if (ad == QLatin1String("mutfak_eksik_cikar") || ad == QLatin1String("mutfak_eksik_satistan_cikar")) {
    // The lines the order's open kitchen warnings name leave the order (an
    // unfinished one), the warnings are resolved; out of sale also takes
    // those products off sale.
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    std::set<size_t> yerler;
    const auto uyarilar = s->find("mutfakUyarilari");
    if (uyarilar != s->end() && uyarilar->is_array())
      for (Json &u : *uyarilar) {
        if (!alan(u, "cozuldu").is_null() || dizi(alan(u, "kalemler")).empty()) continue;
        for (const Json &i : dizi(alan(u, "kalemler")))
          if (i.is_number_integer() && i.get<qint64>() >= 0) yerler.insert(i.get<size_t>());
        u["cozuldu"] = simdiMs;
      }
    const Json kalemlerDizisi = dizi(alan(*s, "kalemler"));
    Json urunIdler = Json::array();
    for (size_t i : yerler)
      if (i < kalemlerDizisi.size()) urunIdler.push_back(alan(kalemlerDizisi[i], "urunId"));
    if (urunIdler.empty()) return restHatasi(400, "P0001", QStringLiteral("MUTFAK: Eksik kalem yok."));
    if (!bitti(*s)) {
      for (auto it = yerler.rbegin(); it != yerler.rend(); ++it) kalemDus(*s, *it);
      bittiyseKapat(*s);
    }
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    if (ad == QLatin1String("mutfak_eksik_satistan_cikar")) {
      const QString tur = QStringLiteral("urunler");
      const std::string firmaAlani = kayitFirmaAlani(kayitTuru(tur)).toStdString();
      for (Json &u : tabloSatirlari(tur))
        if (alan(u, firmaAlani.c_str()) == f &&
            std::any_of(urunIdler.begin(), urunIdler.end(),
                        [&](const Json &id) { return ayniId(alan(u, "id"), id); }))
          u["aktif"] = false;
      tabloKaydet(tur);
    }
    return bosCevap(204);
  }

  if (ad == QLatin1String("masa_gecikenler")) {
    // A table order not ready this long after it was taken is late; per
    // table the number of such orders and the minutes of the oldest.
    constexpr qint64 gecikmeMs = 15 * 60 * 1000;
    std::map<qint64, std::pair<int, qint64>> masalar;
    for (const Json &s : siparisler) {
      if (alan(s, "firma") != f || alan(s, "durum") != "masada" || !alan(s, "masaId").is_number() ||
          !alan(s, "odendi").is_null() || !alan(s, "hazirZamani").is_null() || !mutfakta(s))
        continue;
      const qint64 gecen = simdiMs - static_cast<qint64>(sayi(alan(s, "zaman")));
      if (gecen < gecikmeMs) continue;
      auto &[adet, dk] = masalar[static_cast<qint64>(sayi(alan(s, "masaId")))];
      ++adet;
      dk = std::max(dk, gecen / 60000);
    }
    Json l = Json::array();
    for (const auto &[masa, g] : masalar) {
      Json r = Json::object();
      r["masaId"] = masa;
      r["adet"] = g.first;
      r["dk"] = g.second;
      l.push_back(r);
    }
    return jsonCevap(200, l);
  }

  if (ad == QLatin1String("siparis_ozeti")) {
    // Today (Turkey time) from the kept orders: their count by source, those
    // awaiting approval and their amount; the tables with an open bill, the
    // bills closed today and their turnover; the minutes from an order to
    // ready and to delivered, and what is still in the kitchen.
    const QDate bugun = QDateTime::fromMSecsSinceEpoch(simdiMs, QTimeZone(3 * 3600)).date();
    const qint64 gunBasi = QDateTime(bugun, QTime(0, 0), QTimeZone(3 * 3600)).toMSecsSinceEpoch();
    const auto bugunMu = [&](const Json &t) { return t.is_number() && sayi(t) >= double(gunBasi); };
    int toplam = 0, bekleyen = 0, mutfak = 0;
    double ciro = 0, masaCirosu = 0, hazirlik = 0, teslim = 0;
    int hazirlikSayisi = 0, teslimSayisi = 0;
    Json kaynaklar = Json::object();
    std::set<qint64> kapanan;
    for (const Json &s : siparisler) {
      if (alan(s, "firma") != f) continue;
      const QString d = json::metin(alan(s, "durum"));
      if (d == QLatin1String("bekliyor")) ++bekleyen;
      if (d != QLatin1String("bekliyor") && d != QLatin1String("iptal") && d != QLatin1String("reddedildi") &&
          mutfakta(s) && alan(s, "hazirZamani").is_null())
        ++mutfak;
      if (!bugunMu(alan(s, "zaman")) || d == QLatin1String("iptal") || d == QLatin1String("reddedildi"))
        continue;
      ++toplam;
      ciro += sayi(alan(s, "toplam"));
      const std::string k = json::ss(json::metin(alan(s, "kaynak", "elle")));
      kaynaklar[k] = alan(kaynaklar, k.c_str(), 0).get<int>() + 1;
      const double zaman = sayi(alan(s, "zaman"));
      if (alan(s, "hazirZamani").is_number()) {
        hazirlik += sayi(alan(s, "hazirZamani")) - zaman;
        ++hazirlikSayisi;
      }
      if (alan(s, "teslimZamani").is_number()) {
        teslim += sayi(alan(s, "teslimZamani")) - zaman;
        ++teslimSayisi;
      }
      if (alan(s, "masaId").is_number() && bugunMu(alan(s, "odendi"))) {
        masaCirosu += sayi(alan(s, "toplam"));
        kapanan.insert(static_cast<qint64>(sayi(alan(s, "odemeHesap", alan(s, "id")))));
      }
    }
    int dolu = 0, masaSayisi = 0;
    double acikTutar = 0;
    for (const Json &m : tabloSatirlari(QStringLiteral("masalar"), false)) {
      if (alan(m, "firma") != f) continue;
      ++masaSayisi;
      const AcikHesap acik = acikHesap(alan(m, "id"));
      if (!acik.acilis) continue;
      ++dolu;
      acikTutar += acik.toplam;
    }
    const auto dakika = [](double ms, int n) { return n ? Json(qRound64(ms / n / 60000)) : Json(); };
    Json sip = Json::object();
    sip["toplam"] = toplam;
    sip["bekleyen"] = bekleyen;
    sip["ciro"] = tutar(ciro);
    sip["kaynaklar"] = kaynaklar;
    Json masa = Json::object();
    masa["dolu"] = dolu;
    masa["toplam"] = masaSayisi;
    masa["acikTutar"] = tutar(acikTutar);
    masa["kapanan"] = static_cast<qint64>(kapanan.size());
    masa["ciro"] = tutar(masaCirosu);
    Json tahmin = Json::object();
    tahmin["teslimDk"] = dakika(teslim, teslimSayisi);
    tahmin["hazirlikDk"] = dakika(hazirlik, hazirlikSayisi);
    tahmin["mutfak"] = mutfak;
    Json c = Json::object();
    c["siparis"] = sip;
    c["masa"] = masa;
    c["tahmin"] = tahmin;
    return jsonCevap(200, c);
  }

  if (ad == QLatin1String("mutfak_uyarilari")) {
    // Every open warning of an order still in the kitchen, oldest order
    // first, with the order and its table: the register's kitchen badge.
    Json l = Json::array();
    for (auto it = siparisler.rbegin(); it != siparisler.rend(); ++it) {
      if (alan(*it, "firma") != f || !mutfakta(*it)) continue;
      for (const Json &u : dizi(alan(*it, "mutfakUyarilari"))) {
        if (!u.is_object() || !alan(u, "cozuldu").is_null()) continue;
        Json m = u;
        m["siparis"] = alan(*it, "id");
        m["masa"] = alan(*it, "masa");
        l.push_back(m);
      }
    }
    return jsonCevap(200, l);
  }

  if (ad == QLatin1String("mutfak_cevap")) {
    // The answer stays on the order, shown under its warnings on the order
    // window and on the kitchen card.
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    const Json metin = alan(arguman, "metin");
    const QString yazi = metin.is_string() ? json::metin(metin).trimmed() : QString();
    if (yazi.isEmpty()) return restHatasi(400, "P0001", QStringLiteral("MUTFAK: Cevap boş olamaz."));
    if (yazi.size() > 120)
      return restHatasi(400, "P0001", QStringLiteral("MUTFAK: Cevap en çok 120 karakter olabilir."));
    Json cevaplar = mutfakCevaplari(*s);
    Json c = Json::object();
    c["metin"] = json::ss(yazi);
    c["zaman"] = simdiMs;
    cevaplar.push_back(c);
    s->erase("mutfakCevaplari");
    (*s)["mutfakCevaplar"] = cevaplar;
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    return bosCevap(204);
  }

  if (ad.startsWith(QLatin1String("mutfak_"))) {
    if (ad != QLatin1String("mutfak_paneli")) {
      Json *s = bul(alan(arguman, "siparis"));
      if (!s) return siparisYok();
      if (ad == QLatin1String("mutfak_paneli_basla")) {
        if (alan(arguman, "basla") == true)
          (*s)["mutfakBasladi"] = simdiMs;
        else
          s->erase("mutfakBasladi");
      } else if (ad == QLatin1String("mutfak_paneli_kalem")) {
        Json &kalemler = (*s)["kalemler"];
        const Json i = alan(arguman, "i");
        if (!kalemler.is_array() || !i.is_number_integer() || i.get<qint64>() < 0 ||
            i.get<qint64>() >= static_cast<qint64>(kalemler.size()))
          return restHatasi(400, "P0001", QStringLiteral("MUTFAK: Kalem bulunamadı."));
        kalemler[i.get<size_t>()]["bitti"] = alan(arguman, "bitti") == true;
        // Every line done: the order is ready.
        bool hepsi = true;
        for (const Json &k : kalemler) hepsi = hepsi && alan(k, "bitti") == true;
        if (hepsi && alan(*s, "hazirZamani").is_null()) (*s)["hazirZamani"] = simdiMs;
        if (!hepsi) s->erase("hazirZamani");
      } else if (ad == QLatin1String("mutfak_paneli_hazir")) {
        if (alan(arguman, "hazir") == true)
          (*s)["hazirZamani"] = simdiMs;
        else
          s->erase("hazirZamani");
      } else if (ad == QLatin1String("mutfak_paneli_kaldir")) {
        (*s)["mutfakKaldirildi"] = simdiMs;
      } else if (ad == QLatin1String("mutfak_uyari_ekle")) {
        Json &uyarilar = (*s)["mutfakUyarilari"];
        if (!uyarilar.is_array()) uyarilar = Json::array();
        Json u = Json::object();
        u["id"] = json::ss(QStringLiteral("u%1").arg(sonrakiSatirNo_++));
        u["zaman"] = simdiMs;
        u["nedenler"] = alan(arguman, "nedenler", Json::array());
        u["kalemler"] = alan(arguman, "kalemler", Json::array());
        u["icerik"] = alan(arguman, "icerik", Json::array());
        uyarilar.push_back(u);
      } else {
        // Resolved: the warning named, or every open one about line "i".
        Json &uyarilar = (*s)["mutfakUyarilari"];
        if (!uyarilar.is_array()) uyarilar = Json::array();
        for (Json &u : uyarilar) {
          bool bu = arguman.contains("uyari") && alan(u, "id") == arguman["uyari"];
          if (arguman.contains("i")) {
            for (const Json &k : dizi(alan(u, "kalemler"))) bu = bu || jsonEsit(k, arguman["i"]);
            for (const Json &ic : dizi(alan(u, "icerik"))) bu = bu || jsonEsit(alan(ic, "i"), arguman["i"]);
          }
          if (bu && alan(u, "cozuldu").is_null()) u["cozuldu"] = simdiMs;
        }
      }
      kaydetVeBildir(false);
    }
    return jsonCevap(200, mutfakPaneli(firma));
  }

  if (ad == QLatin1String("siparis_hazir") || ad == QLatin1String("siparis_iptal")) {
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    if (ad == QLatin1String("siparis_iptal")) {
      // What the order took from stock comes back once.
      if (alan(*s, "durum") != "iptal")
        stokDegisimi(firma, alan(*s, "kalemler"), 1, QStringLiteral("iade"),
                     QStringLiteral("İptal edilen sipariş"));
      (*s)["durum"] = "iptal";
      if (alan(arguman, "notu").is_string()) (*s)["iptalNotu"] = arguman["notu"];
      havuzdanCikar(*s);
    } else if (alan(arguman, "hazir") == true) {
      (*s)["hazirZamani"] = simdiMs;
    } else {
      s->erase("hazirZamani");
    }
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    return bosCevap(204);
  }

  // Order lines from the lines entered: named and priced from the business's
  // catalogue, with the chosen options' and extras' surcharges; `toplam` is
  // their sum. An unknown product refuses them all.
  const auto kalemleriKur = [&](const Json &girdiler, Json &kalemler,
                                double &toplam) -> std::optional<HttpCevap> {
    kalemler = Json::array();
    toplam = 0;
    for (const Json &girdi : dizi(girdiler)) {
      const Json urun = urunBul(firma, alan(girdi, "urunId"));
      if (urun.is_null())
        return restHatasi(400, "P0001",
                          QStringLiteral("SIPARIS: Ürün bulunamadı (%1).")
                              .arg(QString::fromUtf8(json::yaz(alan(girdi, "urunId")))));
      // The unit price: the product's, with the chosen options' and extras' surcharges.
      double fiyat = sayi(alan(urun, "fiyat"));
      const Json secim = alan(girdi, "secim", Json::object());
      for (const Json &ic : dizi(alan(urun, "icerikler"))) {
        const Json secilen = alan(secim, json::ss(json::metin(alan(ic, "ad"))).c_str());
        for (const Json &se : dizi(alan(ic, "secenekler")))
          if (secilen.is_string() && alan(se, "ad") == secilen) fiyat += sayi(alan(se, "fiyat"));
      }
      for (const Json &e : dizi(alan(girdi, "ekstra")))
        for (const Json &se : dizi(alan(urun, "ekstralar")))
          if (alan(se, "ad") == e) fiyat += sayi(alan(se, "fiyat"));
      const double adet = sayi(alan(girdi, "adet", 1));
      Json k = Json::object();
      k["urunId"] = alan(girdi, "urunId");
      k["ad"] = alan(urun, "ad");
      k["adet"] = alan(girdi, "adet", 1);
      k["fiyat"] = tutar(fiyat);
      k["secim"] = secim.is_object() ? secim : Json::object();
      k["ekstra"] = alan(girdi, "ekstra", Json::array());
      k["girdi"] = girdi;
      kalemler.push_back(k);
      toplam += fiyat * adet;
    }
    return std::nullopt;
  };

  // A new order from the arguments of an order entry: its lines priced from
  // the business's catalogue; `masa` is the table it is placed at, if any.
  const auto siparisKur = [&](Json &s, Json &masa, const Json &g) -> std::optional<HttpCevap> {
    s = Json::object();
    masa = nullptr;
    qint64 no = alan(siparisYolu_, "ilk_siparis_no", 1).is_number()
                    ? siparisYolu_["ilk_siparis_no"].get<qint64>()
                    : 1;
    for (const Json &s : siparisler)
      if (alan(s, "id").is_number()) no = std::max(no, static_cast<qint64>(sayi(s["id"])) + 1);
    s["firma"] = f;
    s["id"] = no;
    const Json masaId = alan(g, "masa");
    const Json musteri = alan(g, "musteri", Json::object());
    if (!masaId.is_null()) {
      for (const Json &m : tabloSatirlari(QStringLiteral("masalar"), false))
        if (alan(m, "firma") == f && ayniId(alan(m, "id"), masaId)) masa = m;
      if (masa.is_null()) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Masa bulunamadı."));
    }
    const bool adresli = !json::metin(alan(musteri, "adres")).trimmed().isEmpty();
    s["durum"] = !masa.is_null() ? "masada" : (adresli && alan(g, "gelal") != true ? "pakette" : "gelal");
    s["kaynak"] = alan(g, "kaynak", "elle");
    s["zaman"] = simdiMs;
    if (!masa.is_null()) {
      s["masa"] = alan(masa, "ad");
      s["masaId"] = alan(masa, "id");
    }
    if (alan(g, "gelal") == true) s["gelal"] = true;
    if (alan(g, "masasiz") == true) s["masasiz"] = true;
    if (musteri.is_object() && !musteri.empty()) s["musteri"] = musteri;
    if (alan(g, "odeme").is_string()) s["odeme"] = g["odeme"];
    Json kalemler;
    double toplam = 0;
    if (auto hata = kalemleriKur(alan(g, "kalemler"), kalemler, toplam)) return *hata;
    s["kalemler"] = kalemler;
    const double teslim = sayi(alan(g, "teslim_ucreti")), ek = sayi(alan(g, "ek_ucret"));
    if (teslim > 0) s["teslimUcreti"] = tutar(teslim);
    if (ek > 0) s["ekUcret"] = tutar(ek);
    s["toplam"] = tutar(toplam + teslim + ek);
    // A quick sale by amount is paid as it is entered.
    if (alan(g, "odeme_sekil").is_string()) {
      s["odendi"] = simdiMs;
      s["odeme"] = g["odeme_sekil"];
      if (s["durum"] == "gelal") s["teslimAlindi"] = simdiMs;
    }
    return std::nullopt;
  };

  if (ad == QLatin1String("siparis_gir_tekil") || ad == QLatin1String("siparis_gir")) {
    Json s, masa;
    if (auto hata = siparisKur(s, masa, arguman)) return *hata;
    siparisler.insert(siparisler.begin(), s);
    stokDegisimi(firma, alan(s, "kalemler"), -1, QStringLiteral("satis"),
                 !masa.is_null()                 ? QStringLiteral("Masa hesabı")
                 : alan(s, "durum") == "pakette" ? QStringLiteral("Paket siparişi")
                                                 : QStringLiteral("Gel-al siparişi"));
    kaydetVeBildir(!masa.is_null());
    if (!tekil) return jsonCevap(200, kayitsiz(s));
    Json c = Json::object();
    c["siparis"] = kayitsiz(s);
    return tekilCevap(c);
  }

  if (ad == QLatin1String("siparis_ekle")) {
    // An order written down from a message or a call: its text waits for
    // approval, with no lines until they are read from it.
    Json s = Json::object();
    qint64 no = alan(siparisYolu_, "ilk_siparis_no", 1).is_number()
                    ? siparisYolu_["ilk_siparis_no"].get<qint64>()
                    : 1;
    for (const Json &o : siparisler)
      if (alan(o, "id").is_number()) no = std::max(no, static_cast<qint64>(sayi(o["id"])) + 1);
    s["firma"] = f;
    s["id"] = no;
    s["durum"] = "bekliyor";
    s["kaynak"] = alan(arguman, "kaynak");
    s["zaman"] = simdiMs;
    Json musteri = alan(arguman, "musteri", Json::object());
    if (!musteri.is_object()) musteri = Json::object();
    if (alan(musteri, "gelal") == true) s["gelal"] = true;
    s["musteri"] = musteri;
    s["metin"] = alan(arguman, "metin");
    if (alan(arguman, "odeme").is_string()) s["odeme"] = arguman["odeme"];
    s["kalemler"] = Json::array();
    s["toplam"] = 0;
    siparisler.insert(siparisler.begin(), s);
    kaydetVeBildir(false);
    return jsonCevap(200, Json{{"id", no}});
  }

  if (ad == QLatin1String("siparis_onayla") || ad == QLatin1String("siparis_reddet")) {
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    if (alan(*s, "durum") != "bekliyor")
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Sipariş onay beklemiyor."));
    if (ad == QLatin1String("siparis_reddet")) {
      (*s)["durum"] = "reddedildi";
      (*s)["redNotu"] = alan(arguman, "not_", "");
      kaydetVeBildir(false);
      return bosCevap(204);
    }
    // The lines as the card puts them right (each phrase kept), else the
    // order's own; the address as changed on the card.
    if (arguman.contains("kalemler") && arguman["kalemler"].is_array()) {
      Json kalemler;
      double toplam = 0;
      if (auto hata = kalemleriKur(arguman["kalemler"], kalemler, toplam)) return *hata;
      if (kalemler.empty()) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Siparişte ürün yok."));
      for (size_t i = 0; i < kalemler.size() && i < arguman["kalemler"].size(); ++i)
        kalemler[i]["ifade"] = alan(arguman["kalemler"][i], "ifade");
      const double ekler = sayi(alan(*s, "teslimUcreti")) + sayi(alan(*s, "ekUcret"));
      (*s)["kalemler"] = kalemler;
      (*s)["toplam"] = tutar(toplam + ekler);
    }
    if (dizi(alan(*s, "kalemler")).empty())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Siparişte ürün yok."));
    const Json musteriDegisimi = alan(arguman, "musteri");
    if (musteriDegisimi.is_object())
      for (auto it = musteriDegisimi.begin(); it != musteriDegisimi.end(); ++it)
        (*s)["musteri"][it.key()] = it.value();
    const bool adresli = !json::metin(alan(alan(*s, "musteri"), "adres")).trimmed().isEmpty();
    (*s)["durum"] = !alan(*s, "masaId").is_null()          ? "masada"
                    : adresli && alan(*s, "gelal") != true ? "pakette"
                                                           : "gelal";
    (*s)["onayZamani"] = simdiMs;
    // An approved delivery waits in the pool for a courier.
    const bool havuza = (*s)["durum"] == "pakette" && !firma.contains(QLatin1Char('/')) &&
                        !firma.contains(QLatin1Char('.')) && !firma.isEmpty();
    const QString havuzAnahtari = QStringLiteral("-Siparis") + QString::fromUtf8(json::yaz(alan(*s, "id")));
    if (havuza) {
      (*s)["havuzId"] = json::ss(havuzAnahtari);
      (*s)["paketDurum"] = "havuzda";
    }
    stokDegisimi(
        firma, alan(*s, "kalemler"), -1, QStringLiteral("satis"),
        (*s)["durum"] == "pakette" ? QStringLiteral("Paket siparişi") : QStringLiteral("Gel-al siparişi"));
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    if (havuza) havuzaKoy(*s, havuzAnahtari, QStringLiteral("hazirlaniyor"), Json::object());
    return bosCevap(204);
  }

  if (ad == QLatin1String("siparis_kalemleri_degistir")) {
    // An unpaid order's lines replaced: priced again, the fees kept.
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    if (bitti(*s) || !alan(*s, "odendi").is_null())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Kapanmış sipariş değiştirilemez."));
    Json kalemler;
    double toplam = 0;
    if (auto hata = kalemleriKur(alan(arguman, "kalemler"), kalemler, toplam)) return *hata;
    if (kalemler.empty()) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Siparişte ürün yok."));
    stokDegisimi(firma, alan(*s, "kalemler"), 1, QStringLiteral("iade"),
                 QStringLiteral("Değiştirilen sipariş"));
    stokDegisimi(firma, kalemler, -1, QStringLiteral("satis"), QStringLiteral("Değiştirilen sipariş"));
    (*s)["kalemler"] = kalemler;
    (*s)["toplam"] = tutar(toplam + sayi(alan(*s, "teslimUcreti")) + sayi(alan(*s, "ekUcret")));
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    return jsonCevap(200, kayitsiz(*s));
  }

  if (ad == QLatin1String("siparis_masa_ata") || ad == QLatin1String("siparis_masa_degistir")) {
    // A table-less order gets its table; a table order moves to another.
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    Json masa;
    for (const Json &m : tabloSatirlari(QStringLiteral("masalar"), false))
      if (alan(m, "firma") == f && ayniId(alan(m, "id"), alan(arguman, "masa"))) masa = m;
    if (masa.is_null()) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Masa bulunamadı."));
    if (!alan(*s, "odendi").is_null() || bitti(*s))
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Kapanmış siparişin masası değişmez."));
    const bool ata = ad == QLatin1String("siparis_masa_ata");
    if (ata ? alan(*s, "masasiz") != true : alan(*s, "durum") != "masada")
      return restHatasi(400, "P0001",
                        ata ? QStringLiteral("SIPARIS: Siparişin zaten masası var.")
                            : QStringLiteral("SIPARIS: Sipariş masada değil."));
    (*s)["durum"] = "masada";
    (*s)["masa"] = alan(masa, "ad");
    (*s)["masaId"] = alan(masa, "id");
    s->erase("masasiz");
    s->erase("gelal");
    kaydetVeBildir(true);
    return bosCevap(204);
  }

  if (ad == QLatin1String("siparis_teslim_edildi")) {
    // A take-away collected, a delivery delivered.
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    if (alan(*s, "durum") == "gelal") {
      if (alan(*s, "teslimAlindi").is_null()) (*s)["teslimAlindi"] = simdiMs;
    } else if (alan(*s, "durum") == "pakette") {
      (*s)["paketDurum"] = "teslimEdildi";
      (*s)["teslimZamani"] = simdiMs;
    } else {
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Sipariş teslim edilecek türde değil."));
    }
    kaydetVeBildir(false);
    return bosCevap(204);
  }

  if (ad == QLatin1String("siparis_odeme_sekli")) {
    // The payment kind of an order: what a paid order was paid with, or
    // what an unpaid one will be.
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    const QString sekil = json::metin(alan(arguman, "sekil")).trimmed();
    if (sekil.isEmpty()) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Ödeme şekli gerekli."));
    (*s)["odeme"] = json::ss(sekil);
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    if (!alan(*s, "odendi").is_null()) firmaDegisikligi(firma, "kasa");
    return bosCevap(204);
  }

  if (ad == QLatin1String("rezervasyon_mutfaga")) {
    // The lines the reservation was taken with go to the kitchen as an order
    // at its table, once; the reservation then names that order.
    const QString tur = QStringLiteral("rezervasyonlar");
    const std::string firmaAlani = kayitFirmaAlani(kayitTuru(tur)).toStdString();
    Json *r = nullptr;
    for (Json &k : tabloSatirlari(tur))
      if (alan(k, firmaAlani.c_str()) == f && jsonEsit(alan(k, "id"), alan(arguman, "id"))) r = &k;
    if (!r) return restHatasi(400, "P0001", QStringLiteral("REZERVASYON: Rezervasyon bulunamadı."));
    if (!alan(*r, "siparisId").is_null())
      return restHatasi(400, "P0001", QStringLiteral("REZERVASYON: Ön sipariş zaten mutfakta."));
    if (dizi(alan(*r, "kalemler")).empty())
      return restHatasi(400, "P0001", QStringLiteral("REZERVASYON: Ön siparişte ürün yok."));
    Json girdi = Json::object();
    girdi["masa"] = alan(*r, "masaId");
    girdi["kalemler"] = alan(*r, "kalemler");
    Json musteri = Json::object();
    musteri["ad"] = alan(*r, "ad");
    if (alan(*r, "telefon").is_string()) musteri["telefon"] = (*r)["telefon"];
    musteri["rezervasyon"] = true;
    girdi["musteri"] = musteri;
    girdi["kaynak"] = "rezervasyon";
    Json s, masa;
    if (auto hata = siparisKur(s, masa, girdi)) return *hata;
    siparisler.insert(siparisler.begin(), s);
    stokDegisimi(firma, alan(s, "kalemler"), -1, QStringLiteral("satis"), QStringLiteral("Masa hesabı"));
    (*r)["siparisId"] = s["id"];
    const Json satir = *r;
    tabloKaydet(tur);
    bildir(tur, QStringLiteral("UPDATE"), satir, satir);
    kaydetVeBildir(true);
    return bosCevap(204);
  }

  if (ad == QLatin1String("siparis_rezerve")) {
    // The order waits in the business's pool as a reserved package
    // ("beklemede") until its exit time: the reserved page lists it, the
    // orders page shows the time. Reserving it again moves the time.
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    if (bitti(*s)) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Sipariş kapanmış."));
    const QDateTime an = QDateTime::fromString(json::metin(alan(arguman, "zaman")), Qt::ISODateWithMs);
    if (!an.isValid()) return restHatasi(400, "22007", QStringLiteral("SIPARIS: Rezerve zamanı okunamadı."));
    const qint64 cikis = an.toMSecsSinceEpoch();
    if (cikis <= simdiMs)
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Geçmiş bir zaman seçemezsiniz."));
    const QString no = QString::fromUtf8(json::yaz(alan(*s, "id")));
    const QString anahtar = QStringLiteral("-Rezerve") + no;
    (*s)["rezerveZamani"] = cikis;
    (*s)["havuzId"] = json::ss(anahtar);
    if (alan(*s, "durum") == "pakette") (*s)["paketDurum"] = "havuzda";
    kaydetVeBildir(false);
    Json ekler = Json::object();
    ekler["rezerveZamani"] = cikis;
    havuzaKoy(*s, anahtar, QStringLiteral("beklemede"), ekler);
    return jsonCevap(200, Json{{"tamam", true}});
  }

  if (ad == QLatin1String("masa_siparisi")) {
    // Products sent to the kitchen from the table panel: one more order at
    // the table, on its open bill.
    if (alan(arguman, "masa").is_null())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Masa bulunamadı."));
    if (dizi(alan(arguman, "kalemler")).empty())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Siparişte ürün yok."));
    for (const Json &k : dizi(alan(arguman, "kalemler")))
      if (!(sayi(alan(k, "adet", 1)) > 0))
        return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Adet sıfırdan büyük olmalı."));
    Json s, masa;
    if (auto hata = siparisKur(s, masa, arguman)) return *hata;
    siparisler.insert(siparisler.begin(), s);
    stokDegisimi(firma, alan(s, "kalemler"), -1, QStringLiteral("satis"), QStringLiteral("Masa hesabı"));
    kaydetVeBildir(true);
    return planCevabi();
  }

  if (ad == QLatin1String("masa_kalemi_sil") || ad == QLatin1String("masa_hesabi_kapat")) {
    const Json masaId = static_cast<qint64>(sayi(alan(arguman, "hesap"))) - hesapFarki;
    const AcikHesap h = acikHesap(masaId);
    if (h.siparisler.isEmpty())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Masanın açık hesabı yok."));
    if (ad == QLatin1String("masa_kalemi_sil")) {
      const Json sira = alan(arguman, "sira");
      if (!sira.is_number_integer() || sira.get<qint64>() < 0 || sira.get<qint64>() >= h.satirlar.size())
        return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Kalem bulunamadı."));
      const Satir &yer = h.satirlar[static_cast<int>(sira.get<qint64>())];
      kalemDus(*yer.siparis, yer.kalem);
      bittiyseKapat(*yer.siparis);
      kaydetVeBildir(true);
      return planCevabi();
    }
    const QString odeme = json::metin(alan(arguman, "odeme")).trimmed();
    if (odeme.isEmpty()) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Ödeme şekli gerekli."));
    Json masa;
    for (const Json &m : tabloSatirlari(QStringLiteral("masalar"), false))
      if (alan(m, "firma") == f && ayniId(alan(m, "id"), masaId)) masa = m;
    // The closed bill keeps its amount, its times and one line per product.
    Json kalemler = Json::array();
    for (const Json &k : h.kalemler) {
      auto ayni = std::find_if(kalemler.begin(), kalemler.end(),
                               [&](const Json &o) { return alan(o, "ad") == alan(k, "ad"); });
      if (ayni != kalemler.end()) {
        (*ayni)["adet"] = tutar(sayi(alan(*ayni, "adet")) + sayi(alan(k, "adet")));
        continue;
      }
      Json o = Json::object();
      o["adet"] = alan(k, "adet");
      o["ad"] = alan(k, "ad");
      kalemler.push_back(o);
    }
    for (Json *s : h.siparisler) {
      (*s)["odendi"] = simdiMs;
      (*s)["odeme"] = json::ss(odeme);
      (*s)["odemeHesap"] = static_cast<qint64>(sayi(masaId)) + hesapFarki;
    }
    const QString tur = QStringLiteral("masa_kapananlar");
    Json kapanan = Json::object();
    kapanan["id"] = yeniAnahtar(tur);
    kapanan["masa"] = alan(masa, "ad");
    kapanan["alan"] = alan(masa, "alan");
    kapanan["acilis"] = static_cast<qint64>(*h.acilis);
    kapanan["kapanis"] = simdiMs;
    kapanan["toplam"] = tutar(h.toplam);
    kapanan["odeme"] = json::ss(odeme);
    kapanan["kalemler"] = kalemler;
    kapanan[kayitFirmaAlani(kayitTuru(tur)).toStdString()] = f;
    tabloSatirlari(tur).push_back(kapanan);
    tabloKaydet(tur);
    kaydetVeBildir(true);
    firmaDegisikligi(firma, "kasa");
    return planCevabi();
  }

  if (ad == QLatin1String("siparis_odeme_al_ayrintili_tekil") ||
      ad == QLatin1String("siparis_odeme_al_ayrintili") || ad == QLatin1String("siparis_odeme_al")) {
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    QString sekil =
        json::metin(ad == QLatin1String("siparis_odeme_al") ? alan(arguman, "sekil")
                                                            : alan(alan(arguman, "ekler"), "sekil"));
    QStringList parcalar;
    double odenen = 0;
    for (const Json &p : dizi(alan(arguman, "odemeler"))) {
      const QString ps = json::metin(alan(p, "sekil"));
      if (!parcalar.contains(ps)) parcalar << ps;
      odenen += sayi(alan(p, "tutar"));
    }
    if (!parcalar.isEmpty()) sekil = parcalar.join(QStringLiteral(" + "));
    if (sekil.trimmed().isEmpty())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Ödeme şekli gerekli."));
    const bool degisim = ad == QLatin1String("siparis_odeme_al") && !alan(*s, "odendi").is_null();
    if (!degisim && !alan(*s, "odendi").is_null())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Sipariş zaten ödenmiş."));
    // The whole table: every unpaid order at it, and so the table closes.
    QList<Json *> odenecek{s};
    const bool masaKapat = alan(arguman, "masa_kapat") == true && !alan(*s, "masaId").is_null();
    if (masaKapat)
      for (Json &o : siparisler)
        if (&o != s && alan(o, "firma") == f && ayniId(alan(o, "masaId"), alan(*s, "masaId")) &&
            alan(o, "durum") == "masada" && !bitti(o))
          odenecek << &o;
    double toplam = 0;
    for (Json *o : odenecek) {
      if (!degisim) (*o)["odendi"] = simdiMs;
      (*o)["odeme"] = json::ss(sekil);
      if (masaKapat) (*o)["odemeHesap"] = static_cast<qint64>(sayi(alan(*s, "masaId"))) + 7000;
      if (!degisim && alan(*o, "durum") == "gelal") (*o)["teslimAlindi"] = simdiMs;
      toplam += sayi(alan(*o, "toplam"));
    }
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    firmaDegisikligi(firma, "kasa");
    if (ad == QLatin1String("siparis_odeme_al")) return bosCevap(204);
    Json c = Json::object();
    c["tamam"] = true;
    c["odenen"] = tutar(odenen > 0 ? odenen : toplam);
    c["masaKapandi"] = masaKapat;
    return tekilCevap(c);
  }

  if (ad == QLatin1String("masa_acik_hesap") || ad == QLatin1String("masa_kalem_ode")) {
    const qint64 masaId = ad == QLatin1String("masa_acik_hesap")
                              ? static_cast<qint64>(sayi(alan(arguman, "masa")))
                              : static_cast<qint64>(sayi(alan(arguman, "hesap"))) - hesapFarki;
    AcikHesap h = acikHesap(Json(masaId));
    const QList<Json *> &acik = h.siparisler;
    if (ad == QLatin1String("masa_acik_hesap")) {
      if (acik.isEmpty()) return jsonCevap(200, nullptr);
      Json c = Json::object();
      c["id"] = masaId + hesapFarki;
      c["kalemler"] = h.kalemler;
      return jsonCevap(200, c);
    }
    if (acik.isEmpty()) return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Masanın açık hesabı yok."));
    const QString sekil = json::metin(alan(arguman, "sekil"));
    if (sekil.trimmed().isEmpty())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Ödeme şekli gerekli."));
    // Checked whole before anything is written: a stale position or too many
    // pieces pays nothing.
    QList<std::pair<int, double>> odenecek;
    for (const Json &sec : dizi(alan(arguman, "secilen"))) {
      const Json i = alan(sec, "i");
      const double adet = sayi(alan(sec, "adet"));
      if (!i.is_number_integer() || i.get<qint64>() < 0 || i.get<qint64>() >= h.satirlar.size())
        return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Kalem bulunamadı."));
      const int yer = static_cast<int>(i.get<qint64>());
      if (!ayniId(alan(sec, "urunId"), alan(h.kalemler[static_cast<size_t>(yer)], "urunId")))
        return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Hesap değişti; yeniden okuyun."));
      double onceki = 0;
      for (const auto &[y, a] : odenecek)
        if (y == yer) onceki += a;
      if (!(adet > 0) || onceki + adet > sayi(alan(h.kalemler[static_cast<size_t>(yer)], "adet")))
        return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Ödenen adet kalandan fazla."));
      odenecek.append({yer, adet});
    }
    if (odenecek.isEmpty())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Ödenecek kalem seçilmedi."));
    double odenen = 0;
    for (const auto &[yer, adet] : odenecek) {
      Json &k = (*h.satirlar[yer].siparis)["kalemler"][h.satirlar[yer].kalem];
      k["ayriOdenen"] = tutar(sayi(alan(k, "ayriOdenen")) + adet);
      odenen += adet * sayi(alan(k, "fiyat"));
    }
    // An order with nothing left owed is paid; the last one closes the table.
    for (Json *s : acik) {
      bool kalanVar = false;
      for (const Json &k : dizi(alan(*s, "kalemler"))) kalanVar = kalanVar || kalanAdet(k) > 0;
      if (kalanVar) continue;
      (*s)["odendi"] = simdiMs;
      (*s)["odeme"] = json::ss(sekil);
      (*s)["odemeHesap"] = masaId + hesapFarki;
    }
    h = acikHesap(Json(masaId));
    kaydetVeBildir(true);
    firmaDegisikligi(firma, "kasa");
    Json c = Json::object();
    c["odenen"] = tutar(odenen);
    c["kapandi"] = h.satirlar.isEmpty();
    if (!h.satirlar.isEmpty()) {
      c["hesap"] = masaId + hesapFarki;
      c["kalemler"] = h.kalemler;
    }
    return jsonCevap(200, c);
  }

  if (ad == QLatin1String("siparis_odeme_geri_al")) {
    Json *s = bul(alan(arguman, "siparis"));
    if (!s) return siparisYok();
    if (alan(*s, "odendi").is_null())
      return restHatasi(400, "P0001", QStringLiteral("SIPARIS: Sipariş ödenmemiş."));
    for (const char *k : {"odendi", "odeme", "odemeHesap"}) s->erase(k);
    if (alan(*s, "durum") == "gelal") s->erase("teslimAlindi");
    kaydetVeBildir(!alan(*s, "masaId").is_null());
    firmaDegisikligi(firma, "kasa");
    return bosCevap(204);
  }

  if (ad == QLatin1String("kasa_satisi_tekil")) {
    Json &satislar = tabloSatirlari(QStringLiteral("kasa_satislari"));
    qint64 no =
        alan(siparisYolu_, "ilk_satis_no", 1).is_number() ? siparisYolu_["ilk_satis_no"].get<qint64>() : 1;
    for (const Json &s : satislar) no = std::max(no, static_cast<qint64>(sayi(alan(s, "id"))) + 1);
    Json kalemler = Json::array();
    double toplam = 0;
    for (const Json &k : dizi(alan(arguman, "kalemler"))) {
      const Json urun = urunBul(firma, alan(k, "urunId"));
      if (urun.is_null())
        return restHatasi(400, "P0001",
                          QStringLiteral("KASA: Ürün bulunamadı (%1).")
                              .arg(QString::fromUtf8(json::yaz(alan(k, "urunId")))));
      const double fiyat = sayi(alan(urun, "fiyat")), adet = sayi(alan(k, "adet", 1));
      if (!(adet > 0)) return restHatasi(400, "P0001", QStringLiteral("KASA: Adet sıfırdan büyük olmalı."));
      Json m = Json::object();
      m["urunId"] = alan(k, "urunId");
      m["ad"] = alan(urun, "ad");
      m["adet"] = alan(k, "adet", 1);
      m["fiyat"] = alan(urun, "fiyat");
      kalemler.push_back(m);
      toplam += fiyat * adet;
    }
    const double ek = sayi(alan(arguman, "ek_ucret"));
    Json satis = Json::object();
    satis["id"] = no;
    satis["zaman"] = simdiMs;
    satis["kalemler"] = kalemler;
    satis["ekUcret"] = tutar(ek);
    satis["indirim"] = 0;
    satis["toplam"] = tutar(toplam + ek);
    satis["odeme"] = alan(arguman, "odeme", "Nakit");
    Json kayit = satis;
    kayit["firma"] = f;
    satislar.push_back(kayit);
    tabloKaydet(QStringLiteral("kasa_satislari"));
    stokDegisimi(firma, kalemler, -1, QStringLiteral("satis"), QStringLiteral("Kasa satışı"));
    firmaDegisikligi(firma, "kasa");
    return tekilCevap(satis);
  }

  if (ad == QLatin1String("kasa_iadesi")) {
    // Goods taken back at the counter, priced as they are sold now; the
    // money goes back in the way given. Checked whole before it is kept.
    const QString odeme = json::metin(alan(arguman, "odeme")).trimmed();
    if (odeme.isEmpty()) return restHatasi(400, "P0001", QStringLiteral("KASA: Ödeme şekli gerekli."));
    Json kalemler = Json::array();
    double toplam = 0;
    for (const Json &k : dizi(alan(arguman, "kalemler"))) {
      const Json urun = urunBul(firma, alan(k, "urunId"));
      if (urun.is_null())
        return restHatasi(400, "P0001",
                          QStringLiteral("KASA: Ürün bulunamadı (%1).")
                              .arg(QString::fromUtf8(json::yaz(alan(k, "urunId")))));
      const double adet = sayi(alan(k, "adet", 1));
      if (!(adet > 0)) return restHatasi(400, "P0001", QStringLiteral("KASA: Adet sıfırdan büyük olmalı."));
      Json m = Json::object();
      m["urunId"] = alan(k, "urunId");
      m["ad"] = alan(urun, "ad");
      m["adet"] = alan(k, "adet", 1);
      m["fiyat"] = tutar(sayi(alan(urun, "fiyat")));
      kalemler.push_back(m);
      toplam += sayi(alan(urun, "fiyat")) * adet;
    }
    if (kalemler.empty()) return restHatasi(400, "P0001", QStringLiteral("KASA: İade edilecek ürün yok."));
    Json iade = Json::object();
    iade["id"] = yeniAnahtar(QStringLiteral("kasa_iadeleri"));
    iade["zaman"] = simdiMs;
    iade["kalemler"] = kalemler;
    iade["toplam"] = tutar(toplam);
    iade["odeme"] = json::ss(odeme);
    Json kayit = iade;
    kayit["firma"] = f;
    tabloSatirlari(QStringLiteral("kasa_iadeleri")).push_back(kayit);
    tabloKaydet(QStringLiteral("kasa_iadeleri"));
    bildir(QStringLiteral("kasa_iadeleri"), QStringLiteral("INSERT"), kayit, nullptr);
    stokDegisimi(firma, kalemler, 1, QStringLiteral("iade"), QStringLiteral("Kasa iadesi"));
    firmaDegisikligi(firma, "kasa");
    return jsonCevap(200, iade);
  }

  if (ad == QLatin1String("kasa_satisi_iptal")) {
    Json &satislar = tabloSatirlari(QStringLiteral("kasa_satislari"));
    for (Json &s : satislar) {
      if (alan(s, "firma") != f || !ayniId(alan(s, "id"), alan(arguman, "id")) || !alan(s, "iptal").is_null())
        continue;
      s["iptal"] = simdiMs;
      tabloKaydet(QStringLiteral("kasa_satislari"));
      stokDegisimi(firma, alan(s, "kalemler"), 1, QStringLiteral("iade"),
                   QStringLiteral("İptal edilen satış"));
      firmaDegisikligi(firma, "kasa");
      return bosCevap(204);
    }
    return restHatasi(400, "P0001", QStringLiteral("KASA: Satış bulunamadı."));
  }
  return std::nullopt;
}

// The demo's own outside services, on a port of their own beside the
// backend: the platform's web pages the program opens or reads (the app
// guide, the storefront preview, the card payment page that returns to the
// program, the table, tracking and screen pages, the place and address
// search, the purchase order e-mail), plain map tiles, a route service and
// the address and product look-ups. Enough for every page of the demo to
// work without the internet; nothing here is a real map, route or shop.
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

#include "arka_uc.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

// One plain 256 px tile: a light ground with a faint grid.
const char kKaro[] =
    "iVBORw0KGgoAAAANSUhEUgAAAQAAAAEACAIAAADTED8xAAAD50lEQVR42u3WsQ1EIQxEQfdfoEMKQASUAD0QYY/E5SOtn+5HjvS8ti/"
    "ub+357+Pnf3kC4BeAAfgFYAB+ARiAXwAG4BeAAfgFYAB+ARiAXwAG4BeAAfgFYAB+ARiAXwAG4BeAAfgFYAB+"
    "ARiAXwAG4BeAAfgFYAB+ARiAXwAG4BeAAfgFYAB+ARiAXwAG4BeAAfgF4ID4BeCA+AXggPgF4ID4BeCA+AXggPgF4ID4BeCA+"
    "AXggPgF4ID4BeCA+AXggPgF4ID4BcDPLwB+fgHw8wuAn18A/PwC4OcXAD+/APj5BcDPLwB+fgHw8wuAn18A/AIwAL8ADMAvAAPwC8AA/"
    "AIwAL8ADMAvAAPwC8AA/AIwAL8ADMBfLwDPa/v8A/D7BDIAvwAMwC8AA/ALwAD8AjAAvwAMwC8AA/ALwAD8AjAAvwAMwC8AA/"
    "ALwAD8AjAAvwAMwC8AA/ALwAD8AjAAvwAMwC8AA/ALwAD8AjAAvwAMwC8AA/ALwAD8AjAAvwAcEL8AHBC/ABwQvwAcEL8AHBC/"
    "ABwQvwAcEL8AHBC/ABwQvwAcEL8AHBC/ABwQvwAcEL8A+PkFwM8vAH5+AfDzC4CfXwD8/"
    "ALg5xcAP78A+PkFwM8vAH5+AfDzC4BfAAbgF4AB+AVgAH4BGIBfAAbgF4AB+AVgAH4BGIBfAAbgF4AB+AVgAP5SAXhe2+"
    "cfgN8nkAH4BWAAfgEYgF8ABuAXgAH4BWAAfgEYgF8ABuAXgAH4BWAAfgEYgF8ABuAXgAH4BWAAfgEYgF8ABuAXgAH4BWAAfgEYgF8ABu"
    "AXgAH4BWAAfgEYgF8ABuAXgAH4BeCA+AXggPgF4ID4BeCA+AXggPgF4ID4BeCA+AXggPgF4ID4BeCA+AXggPgF4ID4BeCA+"
    "AXAzy8Afn4B8PMLgJ9fAPz8AuDnFwA/vwD4+QXAzy8Afn4B8PMLgJ9fAPwCMAC/AAzALwAD8AvAAPwCMAC/AAzALwAD8AvAAPwCMAC/"
    "AAzALwAD8JcKwPPaPv8A/D6BDMAvAAPwC8AA/AIwAL8ADMAvAAPwC8AA/AIwAL8ADMAvAAPwC8AA/AIwAL8ADMAvAAPwC8AA/"
    "AIwAL8ADMAvAAPwC8AA/AIwAL8ADMAvAAPwC8AA/"
    "AIwAL8ADMAvAAfELwAHxC8AB8QvAAfELwAHxC8AB8QvAAfELwAHxC8AB8QvAAfELwAHxC8AB8QvAAfELwB+fgHw8wuAn18A/"
    "PwC4OcXAD+/APj5BcDPLwB+fgHw8wuAn18A/PwC4BeAAfgFYAB+ARiAXwAG4BeAAfgFYAB+ARiAXwAG4BeAAfgFYAB+ARiAv4z/"
    "AFETTT3bRCTnAAAAAElFTkSuQmCC";

// A row of the made-up gazetteer behind the place searches. sira does more than label the row:
// yerKaydi sizes the boundary from it, and the address search of /api/osm-ara lists the rows where
// it is 16.
struct Yer {
  const char *ad;
  double lat, lng;
  int sira;         // Nominatim's place rank: 8 a province, 12 a district, 16 a quarter
  // Plain text, not a link to another row. yerKaydi puts it into display_name and the photon
  // answer gives it as the city.
  const char *ust;  // the place it lies in
};

// Names must be single words, because yerleriBul compares them with single words of the query and
// a name with a space would never match. Rows of rank 16 must lie in Kadıköy, since the address
// search appends "Kadıköy/İstanbul" to each of them.
const Yer kYerler[] = {
    {"İstanbul", 41.0082, 28.9784, 8, "Türkiye"},    {"Kadıköy", 40.9903, 29.0291, 12, "İstanbul"},
    {"Üsküdar", 41.0260, 29.0150, 12, "İstanbul"},   {"Ataşehir", 40.9923, 29.1244, 12, "İstanbul"},
    {"Beşiktaş", 41.0422, 29.0083, 12, "İstanbul"},  {"Moda", 40.9845, 29.0260, 16, "Kadıköy"},
    {"Fenerbahçe", 40.9703, 29.0366, 16, "Kadıköy"}, {"Caferağa", 40.9870, 29.0250, 16, "Kadıköy"},
    {"Göztepe", 40.9780, 29.0600, 16, "Kadıköy"},    {"Acıbadem", 41.0010, 29.0460, 16, "Kadıköy"},
    {"Koşuyolu", 41.0095, 29.0400, 16, "Kadıköy"},   {"Bostancı", 40.9530, 29.0960, 16, "Kadıköy"},
};

// Shops near the demo restaurant that are not on the platform.
struct DisYer {
  // An empty site means the shop has none; it is sent on as an empty string, not left out.
  const char *id, *ad, *tur, *telefon, *site;
  double lat, lng;
};
const DisYer kDisYerler[] = {
    {"osm-1", "Moda Fırını", "Fırın", "05323214455", "", 40.9851, 29.0271},
    {"osm-2", "Bahariye Kasabı", "Kasap", "02163360011", "", 40.9889, 29.0302},
    {"osm-3", "Yeldeğirmeni Manavı", "Manav", "05414447788", "", 40.9948, 29.0279},
    {"osm-4", "Kadıköy Kırtasiye", "Kırtasiye", "02163471122", "https://kirtasiye.example", 40.9906, 29.0275},
    {"osm-5", "Fenerbahçe Eczanesi", "Eczane", "02163450909", "", 40.9712, 29.0370},
};

// A product found by its exact barcode. barkod is compared as Latin-1 text, so leading zeros would
// count and no number parsing takes place.
struct Urun {
  const char *barkod, *ad, *marka, *miktar;
};
const Urun kUrunler[] = {
    {"8690504012345", "Tam Yağlı Süt", "Demo Süt", "1 L"},
    {"8690526123456", "Beyaz Peynir", "Demo Süt", "500 g"},
    {"8693460011223", "Ayran", "Demo Süt", "300 ml"},
    {"8690632009876", "Makarna", "Demo Gıda", "500 g"},
};

// Used for text that is placed into HTML by hand. It turns &, <, > and the double quote into
// entities, so a product called "A<B" shows as typed instead of opening a tag.
QString htmlKacis(const QString &s) { return s.toHtmlEscaped(); }

// Escapes baslik itself but inserts govde as it stands, because govde is markup; callers must pass
// names and other data in it through htmlKacis first. The status is not set here, so a page other
// than a normal one has to set durum on the result.
HttpCevap htmlCevap(const QString &baslik, const QString &govde) {
  HttpCevap c;
  c.baslikKoy("Content-Type", "text/html; charset=utf-8");
  c.govde = QStringLiteral(
                "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>%1</title>"
                "<style>body{font-family:sans-serif;margin:24px;color:#1d2b24;background:#f6f8f5}"
                "h1{font-size:22px}li{margin:4px 0}.fiyat{color:#2e7d4f;font-weight:600}"
                "a.dugme{display:inline-block;padding:10px 18px;background:#2e7d4f;color:#fff;"
                "border-radius:8px;text-decoration:none}</style></head><body>%2</body></html>")
                .arg(htmlKacis(baslik), govde)
                .toUtf8();
  return c;
}

// Great-circle distance by the haversine formula, with sin²(x/2) written as (1 - cos x)/2. 12742
// is the Earth's diameter in km. One degree of latitude on the same meridian gives a ≈ 0.0000762,
// its root 0.00873, and so about 111.2 km.
double kmArasi(double lat1, double lng1, double lat2, double lng2) {
  constexpr double r = M_PI / 180;
  const double a = 0.5 - std::cos((lat2 - lat1) * r) / 2 +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * (1 - std::cos((lng2 - lng1) * r)) / 2;
  return 12742 * std::asin(std::sqrt(a));
}

// The places whose name is a word of the text (Turkish case ignored), in the text's order.
QList<const Yer *> yerleriBul(const QString &metin) {
  // Holds pointers into kYerler, which lives as long as the program, so the list may outlive this
  // call. They also make the duplicate test below a plain address comparison.
  QList<const Yer *> l;
  // The query and each table name go through the same kucukTr, so the dotted and dotless i of both
  // sides are folded alike before they are compared.
  const QString m = kucukTr(metin);
  // Commas, white space and slashes all separate words: "Moda, Kadıköy/İstanbul" yields Moda,
  // Kadıköy and İstanbul in that order. Words that are no place, such as a street name, are passed
  // over, and an empty text gives an empty list.
  for (const QString &p : m.split(QRegularExpression(QStringLiteral("[,\\s/]+")), Qt::SkipEmptyParts))
    for (const Yer &y : kYerler)
      if (kucukTr(QString::fromUtf8(y.ad)) == p && !l.contains(&y)) l << &y;
  return l;
}

Json yerKaydi(const Yer &y) {
  // A square of about 1.5 km around the place as its boundary (larger for a province).
  const double d = y.sira <= 8 ? 0.2 : y.sira <= 12 ? 0.025 : 0.007;
  Json halka = Json::array();
  // a shifts the latitude and b the longitude, but GeoJSON wants longitude first, hence the swap
  // when the point is stored. The fifth corner repeats the first because a polygon ring must be
  // closed. For Moda d is 0.007, so the ring starts and ends at [29.019, 40.9775].
  for (const auto &[a, b] : {std::pair{-d, -d}, {-d, d}, {d, d}, {d, -d}, {-d, -d}})
    halka.push_back(Json::array({y.lng + b, y.lat + a}));
  Json k = Json::object();
  k["place_id"] = static_cast<qint64>(std::fabs(y.lat * 1000) + std::fabs(y.lng * 1000));
  // Nominatim sends coordinates as strings, not numbers. QString::number ignores the system
  // locale, so the decimal sign stays a point: Kadıköy gives "40.9903000".
  k["lat"] = QString::number(y.lat, 'f', 7).toStdString();
  k["lon"] = QString::number(y.lng, 'f', 7).toStdString();
  k["name"] = y.ad;
  k["display_name"] = json::ss(QString::fromUtf8(y.ad) + QStringLiteral(", ") + QString::fromUtf8(y.ust) +
                               QStringLiteral(", Türkiye"));
  // Nominatim calls this field "category" in its jsonv2 format and "class" in its json format;
  // both are filled so that a reader of either finds it.
  k["category"] = "boundary";
  k["class"] = "boundary";
  k["type"] = "administrative";
  k["place_rank"] = y.sira;
  // The coordinates of a Polygon are a list of rings, the outer one first, so the single ring is
  // wrapped in one more array.
  k["geojson"] = Json{{"type", "Polygon"}, {"coordinates", Json::array({halka})}};
  return k;
}

}  // namespace

// Routes are tried from top to bottom and the first match answers. The services with their own
// logic come first, then the table of placeholder pages, then the 404 page. The method matters for
// the purchase order e-mail alone; the other routes answer whatever method is used.
HttpCevap ArkaUc::demoWeb(const HttpIstek &istek) {
  const QString yol = istek.yol;
  fprintf(stderr, "web %s %s\n", istek.yontem.constData(), qPrintable(yol));
  // Sends the bytes unchanged with the given content type. The tile uses it as well as the guide,
  // so nothing may be escaped or recoded here.
  const auto metinCevap = [](const QByteArray &tur, const QByteArray &govde) {
    HttpCevap c;
    c.baslikKoy("Content-Type", tur);
    c.govde = govde;
    return c;
  };

  if (yol.startsWith(QLatin1String("/karo/")) && yol.endsWith(QLatin1String(".png")))
    return metinCevap("image/png", QByteArray::fromBase64(QByteArray(kKaro)));

  if (yol.startsWith(QLatin1String("/osrm/route/v1/driving/"))) {
    // "lng,lat;lng,lat": a straight line with a bend, a third longer than the crow flies, at 25 km/h.
    const QStringList noktalar = yol.mid(23).split(QLatin1Char(';'));
    // Pairs are kept latitude first, as kmArasi takes them, while the address and the GeoJSON
    // answer are longitude first. Mind the swap when reading first and second below.
    QList<std::pair<double, double>> n;
    for (const QString &p : noktalar) {
      const QStringList k = p.split(QLatin1Char(','));
      bool a = false, b = false;
      const double lng = k.value(0).toDouble(&a), lat = k.value(1).toDouble(&b);
      if (a && b && std::isfinite(lat) && std::isfinite(lng)) n << std::pair{lat, lng};
    }
    // Counts the points that parsed, not those that were sent: three points with one unreadable
    // still give a route between the other two.
    if (n.size() < 2)
      return jsonCevap(400, Json{{"code", "InvalidQuery"}, {"message", "Query string malformed"}});
    Json koordinatlar = Json::array();
    double km = 0;
    for (qsizetype i = 0; i < n.size(); ++i) {
      if (i > 0) {
        // The corner takes the new longitude and the old latitude, so each leg runs east or west
        // first and then north or south. From [29.02, 40.98] to [29.03, 40.99] it is [29.03,
        // 40.98]. The corner is for drawing; the length comes from the direct distance.
        koordinatlar.push_back(Json::array({n[i].second, n[i - 1].first}));
        km += kmArasi(n[i - 1].first, n[i - 1].second, n[i].first, n[i].second) * 1.3;
      }
      koordinatlar.push_back(Json::array({n[i].second, n[i].first}));
    }
    Json rota = Json::object();
    // Metres here and seconds in the next line, as OSRM reports them. Points 5 km apart count as
    // 6.5 km, which gives a distance of 6500 and a duration of 936.
    rota["distance"] = std::round(km * 1000);
    rota["duration"] = std::round(km / 25.0 * 3600);
    rota["geometry"] = Json{{"type", "LineString"}, {"coordinates", koordinatlar}};
    return jsonCevap(200, Json{{"code", "Ok"}, {"routes", Json::array({rota})}});
  }

  if (yol == QLatin1String("/nominatim/search")) {
    Json l = Json::array();
    // A text without a known place still answers 200 with an empty array, which is how "nothing
    // found" looks to the caller.
    for (const Yer *y : yerleriBul(istek.parametre(QStringLiteral("q")))) l.push_back(yerKaydi(*y));
    return jsonCevap(200, l);
  }
  if (yol == QLatin1String("/photon/api/") || yol == QLatin1String("/photon/api")) {
    Json f = Json::array();
    for (const Yer *y : yerleriBul(istek.parametre(QStringLiteral("q")))) {
      Json o = Json::object();
      o["type"] = "Feature";
      o["geometry"] = Json{{"type", "Point"}, {"coordinates", Json::array({y->lng, y->lat})}};
      // The city is the place one level up, so Moda reports Kadıköy and Kadıköy reports İstanbul.
      o["properties"] = Json{{"name", y->ad}, {"city", y->ust}};
      f.push_back(o);
    }
    return jsonCevap(200, Json{{"type", "FeatureCollection"}, {"features", f}});
  }
  if (yol.startsWith(QLatin1String("/urun/api/v2/product/"))) {
    // 21 is the length of the prefix. section keeps what stands before the first dot, so
    // "8690504012345.json" and the bare number look up the same product.
    const QString barkod = yol.mid(21).section(QLatin1Char('.'), 0, 0);
    for (const Urun &u : kUrunler)
      if (barkod == QLatin1String(u.barkod))
        return jsonCevap(200, Json{{"status", 1},
                                   {"code", u.barkod},
                                   {"product",
                                    {{"product_name_tr", u.ad},
                                     {"product_name", u.ad},
                                     {"brands", u.marka},
                                     {"quantity", u.miktar}}}});
    // An unknown barcode is still HTTP 200; the caller tells it apart by status 0 in the body.
    return jsonCevap(
        200, Json{{"status", 0}, {"code", barkod.toStdString()}, {"status_verbose", "product not found"}});
  }

  if (yol == QLatin1String("/api/osm-ara")) {
    // Trimmed and lower-cased for matching. The address branch uses q for the length test alone
    // and builds its answers from the parameter as typed, so the user's capitals survive.
    const QString q = kucukTr(istek.parametre(QStringLiteral("q")).trimmed());
    Json l = Json::array();
    if (istek.parametre(QStringLiteral("tur")) == QLatin1String("adres")) {
      // Complete addresses for what was typed, in the quarters around the business.
      if (q.size() >= 2)
        for (const Yer &y : kYerler)
          if (y.sira == 16)
            l.push_back(Json{
                {"adres", json::ss(istek.parametre(QStringLiteral("q")).trimmed() + QStringLiteral(", ") +
                                   QString::fromUtf8(y.ad) + QStringLiteral(", Kadıköy/İstanbul"))}});
      return jsonCevap(200, l);
    }
    // An empty query lists all shops; otherwise the text must occur in the name or in the kind.
    // "kasap" finds "Bahariye Kasabı" through its kind, since the name spells the word with a b.
    for (const DisYer &d : kDisYerler) {
      if (!q.isEmpty() && !kucukTr(QString::fromUtf8(d.ad)).contains(q) &&
          !kucukTr(QString::fromUtf8(d.tur)).contains(q))
        continue;
      l.push_back(Json{{"id", d.id},
                       {"ad", d.ad},
                       {"tur", d.tur},
                       {"telefon", d.telefon},
                       {"site", d.site},
                       {"lat", d.lat},
                       {"lng", d.lng}});
    }
    return jsonCevap(200, l);
  }
  if (yol == QLatin1String("/api/tedarik-eposta")) {
    if (istek.yontem != "POST") return jsonCevap(405, Json{{"hata", "Yalnızca POST."}});
    if (!istek.baslik("authorization").startsWith("Bearer "))
      return jsonCevap(401, Json{{"hata", "Oturum gerekli."}});
    // No mail is sent. Once the body is an object with a "siparis" field the answer is ok, and the
    // content of that field is not looked at.
    const Json g = json::ayristir(istek.govde);
    if (!g.is_object() || !g.contains("siparis")) return jsonCevap(400, Json{{"hata", "Sipariş okunamadı."}});
    return jsonCevap(200, Json{{"ok", true}});
  }

  if (yol == QLatin1String("/rehber/uygulama-rehberi.txt"))
    return metinCevap(
        "text/plain; charset=utf-8",
        QByteArrayLiteral(
            "Velnora İşletme uygulama rehberi\n"
            "# Başlarken\n"
            "Soldaki menüden bir sayfa seçin; üstteki işletme adından başka işletmeye geçebilirsiniz.\n"
            "## Demo hesapları\n"
            "Demo verisi bu bilgisayardaki yerel arka uçta tutulur; yaptığınız değişiklikler kalır.\n"
            "# Siparişler\n"
            "Kasa sekmesinden ürün seçip siparişi kaydedin; sipariş panoya ve mutfağa düşer.\n"
            "# Masalar\n"
            "Masalar sayfasında masaya dokunup hesabı açın, ödemeyi alın; masa boşalır.\n"
            "# Kuryeler\n"
            "Paketler havuzda bekler; kuryeye atayıp yola çıkarın, haritada izleyin.\n"));

  // location.replace swaps this page out of the browser history, so going back does not land here
  // and jump forward again. The target /panel is answered by the table of pages below.
  if (yol == QLatin1String("/gomulu"))
    return htmlCevap(
        QStringLiteral("Velnora"),
        QStringLiteral("<p>Velnora paneli açılıyor…</p><script>location.replace('/panel');</script>"));
  if (yol == QLatin1String("/onizleme/site") || yol.startsWith(QLatin1String("/s/"))) {
    // The storefront as a customer sees it: the restaurant's menu.
    QString firma = QStringLiteral("DEMO01");
    // The name is read from the stored data on each request, so a renamed restaurant shows at
    // once; the fixed name stands in when none is stored.
    QString ad = json::metin(alan(agacOku(QStringLiteral("firmalar/") + firma), "firmaAdi"));
    if (ad.isEmpty()) ad = QStringLiteral("Demo Restoran");
    QString govde =
        QStringLiteral("<h1>%1</h1><p>Çevrim içi sipariş · demo önizlemesi</p>").arg(htmlKacis(ad));
    Json f = Json::object();
    f["f"] = json::ss(firma);
    // The catalogue as the stand-in answers it now: a product saved since shows.
    const Json gruplar = icYordam(QStringLiteral("firma_urunleri"), f);
    // If the procedure answers something other than a list, the page keeps its heading and simply
    // shows no menu.
    if (gruplar.is_array()) {
      for (const Json &g : gruplar) {
        govde += QStringLiteral("<h2>%1</h2><ul>").arg(htmlKacis(json::metin(alan(g, "kategori"))));
        const Json urunler = alan(g, "urunler");
        if (urunler.is_array())
          for (const Json &u : urunler) {
            // Hides a product only when aktif is explicitly false; one without the field gives
            // null here and stays listed.
            if (alan(u, "aktif") == false) continue;
            const Json fiyat = alan(u, "fiyat");
            const double fd = fiyat.is_number() ? fiyat.get<double>() : 0;
            // Both values go into a single arg call on purpose: with two chained calls a product
            // name containing "%2" would be filled with the price. The Turkish locale writes
            // 1234.5 as "1.234,50", and a price that is no number shows as "0,00".
            govde += QStringLiteral("<li>%1 <span class=\"fiyat\">%2 ₺</span></li>")
                         .arg(htmlKacis(json::metin(alan(u, "ad"))),
                              QLocale(QLocale::Turkish).toString(fd, 'f', 2));
          }
        govde += QStringLiteral("</ul>");
      }
    }
    return htmlCevap(ad, govde);
  }
  if (yol.startsWith(QLatin1String("/odeme/"))) {
    // The card page of a top-up: "Öde" returns to the program's settings on
    // this site, as the payment provider does, with the result in the query.
    return htmlCevap(
        QStringLiteral("Kartla ödeme"),
        QStringLiteral("<h1>Kartla ödeme (demo)</h1><p>Bu demo sayfasında kart bilgisi istenmez.</p>"
                       "<p><a class=\"dugme\" href=\"/panel/ayarlar?odeme=tamam#bakiye\">Öde</a> "
                       "<a href=\"/panel/ayarlar?odeme=hata#bakiye\">Vazgeç</a></p>"));
  }
  // Matched by prefix, so "/panel" also covers "/panel/ayarlar", where the card page returns. No
  // prefix here begins with another, so the order of the rows does not matter; a new, shorter
  // prefix could change that.
  const struct {
    const char *onek, *baslik;
  } sayfalar[] = {
      {"/panel", "Velnora paneli"},    {"/m/", "Masa menüsü"},       {"/t/", "Sipariş takibi"},
      {"/ekran/", "Dijital ekran"},    {"/depo/", "Depo terminali"}, {"/kayit", "Velnora'ya kayıt"},
      {"/davet/", "Velnora daveti"},   {"/gizlilik", "Gizlilik"},    {"/kosullar", "Koşullar"},
      {"/hesap-silme", "Hesap silme"}, {"/bolge", "Teslim bölgesi"}, {"/whatsapp", "WhatsApp Web (demo)"}};
  for (const auto &s : sayfalar)
    if (yol.startsWith(QLatin1String(s.onek)))
      return htmlCevap(
          QString::fromUtf8(s.baslik),
          QStringLiteral("<h1>%1</h1><p>Bu sayfa Velnora'nın web sitesinde açılır; demo burada bir "
                         "örneğini gösterir.</p>")
              .arg(htmlKacis(QString::fromUtf8(s.baslik))));
  HttpCevap c = htmlCevap(QStringLiteral("Bulunamadı"), QStringLiteral("<h1>Sayfa bulunamadı</h1>"));
  // Must come after htmlCevap, which returns a fresh response with no status of its own choosing.
  c.durum = 404;
  return c;
}

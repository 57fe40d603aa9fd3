/*
 * Turns addresses into coordinates and works out driving times and distances between points. An
 * address is looked up in the memory cache, the stored cache and the backend table, in that order;
 * when all three miss, Nominatim is asked and then Photon. These outside look-ups run one at a
 * time by ticket, with a pause between requests, and share one process-wide KonumDurumu that also
 * holds the block set after a refusal. Route requests go to OSRM without ticket or pause and fall
 * back to a straight-line estimate.
 */
#include "oneri/konum.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/ayarlar.h"
#include "platform/duz_istemci.h"
#include "platform/karo_haritasi.h"
#include "platform/tercihler.h"

namespace konum {

namespace {

// The whole cache is one JSON text under this preference key; under another key the entries stored
// so far are no longer found.
constexpr auto kOnbellekAnahtari = "geokodOnbellek-v4";
// The shortest time between the release of two geocoder requests, in milliseconds.
constexpr qint64 kAralikMs = 1100;
// How long Nominatim is left alone after a refusal: 900000 ms, or 15 minutes.
constexpr qint64 kEngelMs = 900000;

// The one queue of outside look-ups: a run takes a ticket and waits until
// every earlier ticket has been served.
class KonumSirasi : public QObject {
  Q_OBJECT
 public:
  // The next ticket to hand out, while siradaki is the one being served. With siradaki 3 and
  // verilen 5, ticket 3 runs, 4 waits and the next caller gets 5.
  quint64 verilen = 0;
  quint64 siradaki = 0;
  // Whoever takes a ticket must call this exactly once, also after an error; otherwise all later
  // tickets wait forever.
  void ilerle() {
    ++siradaki;
    Q_EMIT ilerledi();
  }
 Q_SIGNALS:
  void ilerledi();
};

struct KonumDurumu {
  // A key with an empty value is a remembered miss, which differs from a key that is not there.
  QHash<QString, std::optional<Konum>> bellek;
  qint64 damga = 0;      // the last geocoder request released
  qint64 engelSonu = 0;  // Nominatim is not asked before this
  // When empty, the system clock is used; likewise an empty bekle means a real timer.
  std::function<qint64()> saat;
  std::function<QCoro::Task<>(qint64)> bekle;
  int baglantiMs = 10000;
  int yanitMs = 12000;
  KonumSirasi *sira = nullptr;
};

KonumDurumu &konumDurumu() {
  static KonumDurumu d;
  if (!d.sira) d.sira = new KonumSirasi;  // lives as long as the process
  return d;
}

qint64 konumSimdi() {
  auto &d = konumDurumu();
  return d.saat ? d.saat() : QDateTime::currentMSecsSinceEpoch();
}

QCoro::Task<> konumUyu(qint64 ms) { co_await QCoro::sleepFor(std::chrono::milliseconds(ms)); }

// The shortest decimal form that reads back as the same double.
QString konumSayi(double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); }

// Accepts a number or a number written as text, since Nominatim sends its coordinates as strings.
// Both forms pass through the same text conversion.
std::optional<double> konumOndalik(const Json &j) {
  QString s;
  if (j.is_string())
    s = json::metin(j);
  else if (j.is_number())
    s = konumSayi(j.get<double>());
  else
    return std::nullopt;
  bool tamam = false;
  const double d = s.trimmed().toDouble(&tamam);
  if (!tamam || !std::isfinite(d)) return std::nullopt;
  return d;
}

// The stored null of a known miss gives none here, and so does an entry without two numeric
// members.
std::optional<Konum> konumOnbellektekiNokta(const Json &uye) {
  if (!uye.is_object()) return std::nullopt;
  const Json &lat = json::uye(uye, "lat");
  const Json &lng = json::uye(uye, "lng");
  if (!lat.is_number() || !lng.is_number()) return std::nullopt;
  return Konum{lat.get<double>(), lng.get<double>()};
}

QCoro::Task<std::optional<Konum>> konumDisArama(QString adres, std::optional<Konum> yakin, QString anahtar);

}  // namespace

double kusUcusuKm(Konum a, Konum b) { return karo_haritasi::kusUcusuKm({a.lat, a.lng}, {b.lat, b.lng}); }

QCoro::Task<SurusBilgisi> rotaBilgisi(Konum a, Konum b) {
  // OSRM expects the longitude before the latitude, the reverse of the order in Konum.
  const QString adres = ayarlar::osrmAdresi() + QStringLiteral("/route/v1/driving/") + konumSayi(a.lng) +
                        QLatin1Char(',') + konumSayi(a.lat) + QLatin1Char(';') + konumSayi(b.lng) +
                        QLatin1Char(',') + konumSayi(b.lat) + QStringLiteral("?overview=false");
  std::optional<Json> cevap;
  try {
    cevap = co_await detail::jsonGetir(adres);
  } catch (...) {
    // A refusal, a network error or a time-out: the estimate below.
    cevap.reset();
  }
  // An answer of any other shape falls through to the estimate, so the caller gets a result either
  // way. OSRM gives seconds and metres: 600 and 5000 become 10 minutes and 5 km.
  if (cevap && cevap->is_object()) {
    const Json &rotalar = json::uye(*cevap, "routes");
    if (rotalar.is_array() && !rotalar.empty() && rotalar[0].is_object()) {
      const Json &sure = json::uye(rotalar[0], "duration");
      const Json &mesafe = json::uye(rotalar[0], "distance");
      if (sure.is_number() && mesafe.is_number())
        co_return SurusBilgisi{sure.get<double>() / 60.0, mesafe.get<double>() / 1000.0};
    }
  }
  // The estimate takes the straight line at 25 km/h, so 5 km count as 5 / 25 * 60 = 12 minutes.
  const double km = kusUcusuKm(a, b);
  co_return SurusBilgisi{km / 25.0 * 60.0, km};
}

QCoro::Task<double> surusSuresiDk(Konum a, Konum b) { co_return (co_await rotaBilgisi(a, b)).dk; }

// Adds up the legs, asked one after another: four points cost three requests, and fewer than two
// points cost none.
QCoro::Task<SurusBilgisi> rotaToplam(QList<Konum> noktalar) {
  SurusBilgisi t;
  for (int i = 1; i < noktalar.size(); ++i) {
    const SurusBilgisi b = co_await rotaBilgisi(noktalar[i - 1], noktalar[i]);
    t.dk += b.dk;
    t.km += b.km;
  }
  co_return t;
}

// Finds how many minutes a visit to hedef adds to a route from konum through the stops. It answers
// none without stops, when a stop has no coordinates, or when the detour breaks one of the two
// limits at the end.
QCoro::Task<std::optional<double>> yolUstuEkSure(Konum konum, QStringList duraklar, Konum hedef) {
  if (duraklar.isEmpty()) co_return std::nullopt;
  QList<Konum> rota{konum};
  for (const auto &d : duraklar) {
    const auto n = co_await adresiKoordinataCevir(d);
    if (!n) co_return std::nullopt;
    rota.append(*n);
  }
  const SurusBilgisi taban = co_await rotaToplam(rota);
  double enIyi = std::numeric_limits<double>::infinity();
  // Position 0 is the current place and stays first. With two stops rota has three points, so
  // hedef is tried at 1, 2 and 3, the last being the end of the route. The full route is asked
  // again for each position.
  for (int i = 1; i <= rota.size(); ++i) {
    QList<Konum> yeni = rota;
    yeni.insert(i, hedef);
    const double ek = (co_await rotaToplam(yeni)).dk - taban.dk;
    if (ek < enIyi) enIyi = ek;
  }
  // The extra minutes may not exceed the number of kilometres of the base route, with 5 as the
  // upper bound: a 3 km route allows 3 minutes, a 12 km route allows 5.
  const double sinir = std::min(taban.km, 5.0);
  if (enIyi > sinir) co_return std::nullopt;
  // From two stops on, the whole trip plus 5 minutes must also fit into 30. A base of 22 with 3
  // extra gives 30 and passes; a base of 23 gives 31 and is refused.
  if (duraklar.size() >= 2 && taban.dk + enIyi + 5 > 30) co_return std::nullopt;
  co_return enIyi;
}

// Makes spellings that differ in case or spacing equal: "  Lale   Cad " becomes "lale cad".
QString adresAnahtari(const QString &adres) {
  static const QRegularExpression bosluk(QStringLiteral("\\s+"));
  return adres.toLower().replace(bosluk, QStringLiteral(" ")).trimmed();
}

// The nearby point is rounded to one decimal, so that look-ups from neighbouring places share an
// entry: 41.04 and 28.97 add "@41.0,29.0". The case of the address is kept, unlike in
// adresAnahtari.
QString aramaAnahtari(const QString &adres, std::optional<Konum> yakin) {
  QString a = adres.trimmed();
  if (yakin)
    a += QLatin1Char('@') + QString::number(yakin->lat, 'f', 1) + QLatin1Char(',') +
         QString::number(yakin->lng, 'f', 1);
  return a;
}

// Lists the texts to search for, from the most exact to the coarser ones. "Lale Mah. Gül Sok.
// No:5, Kadıköy" gives itself, "Lale Mahallesi Gül Sokak Kadıköy", "Gül Sokak Kadıköy" and "Lale
// Mahallesi Kadıköy".
QStringList aramaAdaylari(const QString &adres) {
  using R = QRegularExpression;
  // With Unicode properties \b counts Turkish letters as word characters, so an abbreviation is
  // not found in the middle of a word that contains them.
  const auto ci = R::CaseInsensitiveOption | R::UseUnicodePropertiesOption;
  // The closing \b lets a single letter after the number go with it, as in "No 5 A", but keeps the
  // first letter of a following word.
  static const R numara(
      QStringLiteral("\\b(no|kat|daire|d|blok|apt|apartman)\\s*[:.]?\\s*\\d+\\s*[a-zA-Z]?\\b"), ci);
  static const R mah(QStringLiteral("\\bMah\\.?(?=\\s|,|$)"), ci);
  static const R cad(QStringLiteral("\\bCad\\.?(?=\\s|,|$)"), ci);
  static const R bul(QStringLiteral("\\bBul\\.?(?=\\s|,|$)"), ci);
  // The dot is required here, unlike in the patterns above, because a lone S would match without
  // it.
  static const R sok(QStringLiteral("\\bS(?:ok)?k?\\.(?=\\s|,|$)"), ci);
  static const R ayirac(QStringLiteral("[,;]+"));
  static const R sonNumara(QStringLiteral("\\s+\\d+\\s*[a-zA-Z]?$"));
  static const R bosluk(QStringLiteral("\\s+"));
  static const R mahalle(QStringLiteral("(\\S+)\\s+Mahallesi"), ci);
  static const R mahalleTum(QStringLiteral("\\S+\\s+Mahallesi"), ci);
  static const R sokak(QStringLiteral("([^\\s\\d.]\\S*(?:\\s+[^\\s\\d.]\\S*)?)\\s+(?:Caddesi|Bulvarı|Sokak)"),
                       ci);

  const QString s = adres.trimmed();
  const int virgul = s.lastIndexOf(QLatin1Char(','));
  // What follows the last comma, usually the district; it is added to the shortened forms, which
  // would otherwise lose it. Without a comma it is empty.
  const QString kuyruk = virgul < 0 ? QString() : s.mid(virgul + 1).trimmed();
  QString c = s;
  // Labelled numbers go before the bare number at the end: the other way round, "No 5" would lose
  // its 5 first and leave a stray "No" behind.
  c.replace(numara, QStringLiteral(" "));
  c.replace(mah, QStringLiteral("Mahallesi"));
  c.replace(cad, QStringLiteral("Caddesi"));
  c.replace(bul, QStringLiteral("Bulvarı"));
  c.replace(sok, QStringLiteral("Sokak"));
  c.replace(ayirac, QStringLiteral(" "));
  c.replace(sonNumara, QString());
  c = c.replace(bosluk, QStringLiteral(" ")).trimmed();
  QStringList liste{s, c};
  const auto m = mahalle.match(c);
  QString r = c;
  // The neighbourhood is cut out before the street is searched, because the street pattern takes
  // up to two words and would otherwise yield "Mahallesi Gül Sokak".
  if (const auto mt = mahalleTum.match(r); mt.hasMatch())
    r.replace(mt.capturedStart(), mt.capturedLength(), QStringLiteral(" "));
  r = r.replace(bosluk, QStringLiteral(" ")).trimmed();
  const auto sk = sokak.match(r);
  if (sk.hasMatch()) liste << (sk.captured(0) + QLatin1Char(' ') + kuyruk).trimmed();
  if (m.hasMatch()) liste << (m.captured(1) + QStringLiteral(" Mahallesi ") + kuyruk).trimmed();
  QStringList sonuc;
  // Keeps the order and drops repeats, so an address that needs no cleaning appears once.
  for (const auto &a : liste)
    if (!a.isEmpty() && !sonuc.contains(a)) sonuc << a;
  return sonuc;
}

QCoro::Task<std::optional<Konum>> adresiKoordinataCevir(QString adres, std::optional<Konum> yakin) {
  const QString temiz = adres.trimmed();
  if (temiz.isEmpty()) co_return std::nullopt;
  const QString anahtar = aramaAnahtari(temiz, yakin);
  auto &d = konumDurumu();
  // A remembered miss is answered here too, as none, without asking anyone again.
  if (const auto it = d.bellek.constFind(anahtar); it != d.bellek.cend()) co_return *it;
  const Json ob = detail::onbellek();
  // A stored null counts as an answer as well. The entry is copied to memory, so the preferences
  // are not parsed again for this key.
  if (ob.contains(json::ss(anahtar))) {
    const auto n = konumOnbellektekiNokta(ob[json::ss(anahtar)]);
    konumDurumu().bellek.insert(anahtar, n);
    co_return n;
  }
  std::optional<Konum> tablodan;
  try {
    tablodan = co_await Agac::adresKonumu(adresAnahtari(temiz));
  } catch (...) {
    // A failed backend read counts as a miss.
    tablodan.reset();
  }
  // A hit from the table is kept in memory but not in the stored cache, so the next run asks the
  // table again.
  if (tablodan) {
    konumDurumu().bellek.insert(anahtar, tablodan);
    co_return tablodan;
  }
  co_return co_await konumDisArama(temiz, yakin, anahtar);
}

namespace {

QCoro::Task<std::optional<Konum>> konumDisArama(QString adres, std::optional<Konum> yakin, QString anahtar) {
  auto &d = konumDurumu();
  // The ticket fixes the order of arrival. Each advance wakes all the waiters, and those whose
  // number has not come up go back to waiting.
  const quint64 bilet = d.sira->verilen++;
  QPointer<KonumSirasi> sira = d.sira;
  while (sira->siradaki != bilet) co_await qCoro(sira.data(), &KonumSirasi::ilerledi);
  std::optional<Konum> sonuc;
  try {
    const QStringList adaylar = aramaAdaylari(adres);
    QString ek;
    // Restricts Nominatim to a box of 0.3 degrees on each side, given as left, top, right, bottom.
    // Around latitude 41 and longitude 29 that is about 28.7, 41.3, 29.3, 40.7.
    if (yakin)
      ek = QStringLiteral("&countrycodes=tr&viewbox=") + konumSayi(yakin->lng - 0.3) + QLatin1Char(',') +
           konumSayi(yakin->lat + 0.3) + QLatin1Char(',') + konumSayi(yakin->lng + 0.3) + QLatin1Char(',') +
           konumSayi(yakin->lat - 0.3) + QStringLiteral("&bounded=1");
    bool hataVar = false;
    bool alindi = false;
    for (const auto &a : adaylar) {
      const auto n = co_await detail::nominatim(a, ek);
      if (n.sonuc == detail::AramaSonucu::bulundu) {
        sonuc = n.nokta;
        alindi = true;
        break;
      }
      // "Not found" moves on to the next text, but a failed request ends the Nominatim round, and
      // Photon takes over.
      if (n.sonuc == detail::AramaSonucu::basarisiz) {
        hataVar = true;
        break;
      }
    }
    if (!alindi) {
      // Starts at 1, because the address as typed is tried with Nominatim alone; with a single
      // candidate Photon is not asked.
      for (int i = 1; i < adaylar.size(); ++i) {
        const auto p = co_await detail::photon(adaylar[i], yakin);
        if (p.sonuc == detail::AramaSonucu::basarisiz) {
          hataVar = true;
          // Unlike above, a failure here does not stop the round; the next text may still succeed.
          continue;
        }
        if (p.sonuc == detail::AramaSonucu::bulunamadi) continue;
        // Photon gets the nearby point as a preference and not as a boundary, so hits more than 80
        // km away are dropped here.
        if (yakin && kusUcusuKm(*yakin, p.nokta) > 80) continue;
        sonuc = p.nokta;
        alindi = true;
        break;
      }
    }
    // A miss is cached only when no request failed, since a failure says nothing about the
    // address. A point that was found is cached even if an earlier request failed.
    if (!alindi && hataVar) {
      sonuc.reset();  // asked again next time: nothing is cached
    } else {
      konumDurumu().bellek.insert(anahtar, sonuc);
      detail::onbellekYaz(anahtar, sonuc);
    }
  } catch (...) {
    // An unexpected error answers none and caches nothing.
    sonuc.reset();
  }
  // Reached after errors too, as the catch above swallows them; without this step the queue would
  // stand still.
  sira->ilerle();
  co_return sonuc;
}

}  // namespace

// Sends a ready-made Nominatim address through the same queue, pause and block as the address
// look-ups. It answers none while blocked and for any status but 200.
QCoro::Task<std::optional<Json>> nominatimSirada(QUrl adres, int baglantiMs, int yanitMs, QString ad) {
  auto &d = konumDurumu();
  const quint64 bilet = d.sira->verilen++;
  QPointer<KonumSirasi> sira = d.sira;
  while (sira->siradaki != bilet) co_await qCoro(sira.data(), &KonumSirasi::ilerledi);
  std::optional<Json> cevap;
  std::exception_ptr hata;
  // Checked after the wait for the turn, because an earlier ticket may have met the refusal in the
  // meantime.
  if (konumSimdi() >= konumDurumu().engelSonu) {
    try {
      co_await detail::bekleSira();
      // Built before the wait: GCC 12 cannot keep a braced list alive across it.
      duz_istemci::Basliklar basliklar;
      basliklar.append(qMakePair(QByteArray("accept"), QByteArray("application/json")));
      basliklar.append(qMakePair(QByteArray("user-agent"), QByteArray("Kordelani-Yonetici/1.0")));
      const duz_istemci::Cevap c =
          co_await duz_istemci::getir(std::move(adres), std::move(basliklar), baglantiMs, yanitMs, ad);
      if (c.durum == 403 || c.durum == 429) konumDurumu().engelSonu = konumSimdi() + kEngelMs;
      if (c.durum == 200) {
        (void)duz_istemci::utf8(c.govde, ad);
        cevap = json::ayristir(c.govde);
      }
    } catch (...) {
      hata = std::current_exception();  // given to the caller once the queue moves on
    }
  }
  // The queue moves on before the error is thrown again, so that a failure here does not hold up
  // the others.
  sira->ilerle();
  if (hata) std::rethrow_exception(hata);
  co_return cevap;
}

namespace detail {

// Separates three outcomes: a refusal (403 or 429) throws Engel, any other status but 200 gives
// none, and an unreadable body throws an ordinary error. Only nominatim turns Engel into a block;
// the route and Photon callers treat it like any failure.
QCoro::Task<std::optional<Json>> jsonGetir(QString adres) {
  // Built before the wait: GCC 12 cannot keep a braced list alive across it.
  duz_istemci::Basliklar basliklar;
  basliklar.append(qMakePair(QByteArray("accept"), QByteArray("application/json")));
  basliklar.append(qMakePair(QByteArray("user-agent"), QByteArray("Kordelani-Yonetici/1.0")));
  const duz_istemci::Cevap c =
      co_await duz_istemci::getir(QUrl(adres, QUrl::TolerantMode), std::move(basliklar),
                                  konumDurumu().baglantiMs, konumDurumu().yanitMs, QStringLiteral("konum"));
  if (c.durum == 403 || c.durum == 429) throw Engel{};
  if (c.durum != 200) co_return std::nullopt;
  (void)duz_istemci::utf8(c.govde, QStringLiteral("konum"));
  Json j = json::ayristir(c.govde);
  if (j.is_discarded()) throw std::runtime_error("konum: JSON okunamadı");
  co_return j;
}

QCoro::Task<Arama> nominatim(QString metin, QString bolgeEki) {
  // During a block it returns at once, without the pause and without moving the time stamp.
  if (konumSimdi() < konumDurumu().engelSonu) co_return Arama{};
  co_await bekleSira();
  try {
    const QString adres = ayarlar::nominatimAdresi() + QStringLiteral("/search?q=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(metin)) +
                          QStringLiteral("&format=json&limit=1") + bolgeEki;
    const auto j = co_await jsonGetir(adres);
    if (!j || !j->is_array()) co_return Arama{};
    // An empty list is a definite "not found", which may be cached. A malformed answer counts as
    // failed instead, so that it is asked again later.
    if (j->empty()) co_return Arama{AramaSonucu::bulunamadi, {}};
    const Json &ilk = (*j)[0];
    const auto lat = konumOndalik(json::uye(ilk, "lat"));
    const auto lon = konumOndalik(json::uye(ilk, "lon"));
    if (!lat || !lon) co_return Arama{};
    co_return Arama{AramaSonucu::bulundu, Konum{*lat, *lon}};
  } catch (const Engel &) {
    konumDurumu().engelSonu = konumSimdi() + kEngelMs;
  } catch (...) {
    // A temporary failure: reported as failed below.
  }
  co_return Arama{};
}

// Shares the pause with Nominatim but is neither stopped by its block nor able to start one.
QCoro::Task<Arama> photon(QString metin, std::optional<Konum> yakin) {
  co_await bekleSira();
  try {
    QString adres = ayarlar::photonAdresi() + QStringLiteral("/api/?q=") +
                    QString::fromLatin1(QUrl::toPercentEncoding(metin)) + QStringLiteral("&limit=1");
    if (yakin)
      adres +=
          QStringLiteral("&lat=") + konumSayi(yakin->lat) + QStringLiteral("&lon=") + konumSayi(yakin->lng);
    const auto j = co_await jsonGetir(adres);
    if (!j || !j->is_object()) co_return Arama{};
    const Json &f = json::uye(*j, "features");
    if (!f.is_array() || f.empty()) co_return Arama{AramaSonucu::bulunamadi, {}};
    const Json &k = json::uye(json::uye(f[0], "geometry"), "coordinates");
    if (!k.is_array() || k.size() < 2 || !k[0].is_number() || !k[1].is_number()) co_return Arama{};
    // GeoJSON puts the longitude first, so the two are swapped: [29, 41] becomes latitude 41,
    // longitude 29.
    co_return Arama{AramaSonucu::bulundu, Konum{k[1].get<double>(), k[0].get<double>()}};
  } catch (...) {
    // Any error, a refusal included, is a failed request without a block.
  }
  co_return Arama{};
}

// Waits until kAralikMs have passed since the last release: with damga 5000 and a clock of 5400 it
// waits 5000 + 1100 - 5400 = 700 ms. It relies on the ticket queue, since two callers at once
// would read the same stamp and leave together.
QCoro::Task<> bekleSira() {
  auto &d = konumDurumu();
  const qint64 bekleme = d.damga + kAralikMs - konumSimdi();
  if (bekleme > 0) {
    if (d.bekle)
      co_await d.bekle(bekleme);
    else
      co_await konumUyu(bekleme);
  }
  // Taken after the wait, so the next pause counts from the actual release and not from the moment
  // of asking.
  konumDurumu().damga = konumSimdi();
}

// The preference holds a string that itself contains JSON, hence the second parse. Anything that
// is not an object gives an empty cache.
Json onbellek() {
  try {
    const Json d = Tercihler::ortak().deger(QString::fromLatin1(kOnbellekAnahtari));
    if (!d.is_string()) return Json::object();
    Json j = json::ayristir(json::metin(d).toUtf8());
    return j.is_object() ? j : Json::object();
  } catch (...) {
    // An unreadable store counts as an empty cache.
    return Json::object();
  }
}

// Reads the whole cache, changes one entry and writes everything back. There is no suspension in
// between, so another look-up on the same thread cannot slip in and lose its entry. A miss is
// stored as null.
void onbellekYaz(const QString &anahtar, std::optional<Konum> nokta) {
  try {
    Json ob = onbellek();
    ob[json::ss(anahtar)] = nokta ? Json{{"lat", nokta->lat}, {"lng", nokta->lng}} : Json(nullptr);
    Tercihler::ortak().yaz(QString::fromLatin1(kOnbellekAnahtari), Json(ob.dump()));
  } catch (...) {
    // A failed write is ignored: the memory cache still answers this run.
  }
}

void saatAyarla(std::function<qint64()> saat) { konumDurumu().saat = std::move(saat); }
void beklemeAyarla(std::function<QCoro::Task<>(qint64)> bekle) { konumDurumu().bekle = std::move(bekle); }
void zamanAsimlariniAyarla(int baglantiMs, int yanitMs) {
  konumDurumu().baglantiMs = baglantiMs;
  konumDurumu().yanitMs = yanitMs;
}
// Clears the memory cache, the pause and the block. The stored cache, the clock, the waiting
// function and the time-outs stay, and so do the ticket counters, on which waiting callers depend.
void sifirla() {
  auto &d = konumDurumu();
  d.bellek.clear();
  d.damga = 0;
  d.engelSonu = 0;
}
qint64 engelSonu() { return konumDurumu().engelSonu; }

}  // namespace detail
}  // namespace konum

#include "konum.moc"

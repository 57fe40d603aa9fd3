/*
 * Reads and writes a business's settings, which lie as separate nodes under "firmalar/<code>/".
 * Pure converters translate between node values and C++ types, and the coroutines wrap them around
 * `_oku` and `yaz`, both of which build their paths with `yol`. The readers replace or skip
 * unusable values instead of failing, so the writers avoid values that would read back as
 * something else. The queue is the one node followed as a live stream, through `SiraAkisi`.
 */
#include "veri/firma.h"

#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "zemvar/agac.h"

namespace {

// A slash inside a part would add a level and point the path at another node. The text is trimmed
// for the test only; outer spaces stay in the path.
bool guvenliParca(const QString &s) { return !s.trimmed().isEmpty() && !s.contains(QLatin1Char('/')); }

QString anahtarMetni(const std::string &s) { return json::qs(s); }

}  // namespace

const QStringList &Firma::varsayilanOdemeler() {
  static const QStringList l{
      QStringLiteral("Multinet"), QStringLiteral("Pluxee"),      QStringLiteral("Setcart"),
      QStringLiteral("Token"),    QStringLiteral("Metropol"),    QStringLiteral("Edenred"),
      QStringLiteral("Nakit"),    QStringLiteral("Kredi Kartı"), QStringLiteral("Online Ödeme")};
  return l;
}

const QStringList &Firma::varsayilanPlatformlar() {
  static const QStringList l{QStringLiteral("Trendyol"), QStringLiteral("Yemeksepeti"),
                             QStringLiteral("Getir"), QStringLiteral("Migros")};
  return l;
}

QString Firma::yol(const QString &kod, const QString &dugum) {
  // Inside the coroutines this exception surfaces when the task is awaited; `sira` is a plain
  // function and throws it directly.
  if (!guvenliParca(kod)) throw std::invalid_argument("Geçersiz işletme kodu.");
  if (!guvenliParca(dugum)) throw std::invalid_argument("Geçersiz ayar adı.");
  return QStringLiteral("firmalar/") + kod + QLatin1Char('/') + dugum;
}

FirmaAyarlari FirmaAyarlari::degerlerden(const Json &paketDuzeni, const Json &serbestMesai,
                                         const Json &yolUstu, const Json &hedefDk) {
  FirmaAyarlari a;
  const QString pd = json::metin(paketDuzeni);
  // Any other text leaves the member's default in place.
  if (pd == QLatin1String("yonetici") || pd == QLatin1String("otomatik")) a.paketDuzeni = pd;
  // The two switches lean opposite ways: this one stays on unless the value counts as false, the
  // next stays off unless the text is exactly "sistem".
  a.serbestMesaiAcabilir = !json::yanlisMi(serbestMesai);
  a.yolUstuPaketAlma = json::metin(yolUstu) == QLatin1String("sistem");
  if (hedefDk.is_number()) {
    // 45.9 becomes 45, while 0.5 becomes 0 and is refused, leaving the default. The range is
    // tested before the cast because converting a double that does not fit an int is undefined
    // behaviour.
    const double d = std::trunc(hedefDk.get<double>());
    // A huge or fractional value below one minute is as unusable as a text.
    if (std::isfinite(d) && d > 0 && d <= INT_MAX) a.hedefTeslimSuresiDk = static_cast<int>(d);
  }
  return a;
}

Json Firma::ayarlarDugumleri(const FirmaAyarlari &a) {
  Json j = Json::object();
  j["paketDuzeni"] = json::ss(a.paketDuzeni);
  j["serbestMesaiAcabilir"] = a.serbestMesaiAcabilir;
  j["yolUstuPaketAlma"] = a.yolUstuPaketAlma ? "sistem" : "kapali";
  // `degerlerden` ignores zero and negative minutes, so they are raised to 1 rather than read back
  // as the default.
  j["hedefTeslimSuresiDk"] = a.hedefTeslimSuresiDk > 0 ? a.hedefTeslimSuresiDk : 1;
  return j;
}

QStringList Firma::secimListesi(const Json &deger, const QStringList &varsayilan) {
  // A missing node and an empty map both mean that no choice was saved. Otherwise the keys alone
  // form the list; their values are not looked at.
  if (!deger.is_object() || deger.empty()) return varsayilan;
  QStringList l;
  for (auto it = deger.begin(); it != deger.end(); ++it) l.append(anahtarMetni(it.key()));
  return l;
}

Json Firma::secimHaritasi(const QStringList &liste) {
  Json j = Json::object();
  // The entries become keys, so a repeated entry is stored once.
  for (const QString &s : liste) j[json::ss(s)] = true;
  return j;
}

QMap<QString, QStringList> Firma::yazimHaritasi(const Json &deger) {
  QMap<QString, QStringList> m;
  if (!deger.is_object()) return m;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    if (!it.value().is_string()) continue;
    QStringList parcalar;
    // "Abc, abc ,," gives "Abc" and "abc". A text of nothing but commas still yields its key, with
    // an empty list.
    for (const QString &p : json::metin(it.value()).split(QLatin1Char(','))) {
      const QString t = p.trimmed();
      if (!t.isEmpty()) parcalar.append(t);
    }
    m.insert(anahtarMetni(it.key()), parcalar);
  }
  return m;
}

Json Firma::yazimDugumu(const QMap<QString, QStringList> &yazimlar) {
  Json j = Json::object();
  // Names without spellings are left out. A spelling must not contain a comma, since
  // `yazimHaritasi` splits on it.
  for (auto it = yazimlar.begin(); it != yazimlar.end(); ++it)
    if (!it.value().isEmpty()) j[json::ss(it.key())] = json::ss(it.value().join(QStringLiteral(", ")));
  return j;
}

QStringList Firma::siraListesi(const Json &deger) {
  if (!deger.is_object()) return {};
  struct Giris {
    QString tel;
    double zaman;
  };
  QList<Giris> l;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    // An entry without a numeric "zaman" keeps 0 and so comes before entries with positive times.
    double z = 0;
    const Json &k = it.value();
    if (k.is_object()) {
      auto zt = k.find("zaman");
      if (zt != k.end() && zt->is_number()) z = zt->get<double>();
    }
    l.append({anahtarMetni(it.key()), z});
  }
  // Earliest first: A at 200, B without a time and C at 100 give B, C, A. The stable sort keeps
  // the map's order for equal times.
  std::stable_sort(l.begin(), l.end(), [](const Giris &a, const Giris &b) { return a.zaman < b.zaman; });
  QStringList r;
  for (const auto &g : l) r.append(g.tel);
  return r;
}

std::optional<Konum> Firma::konum(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  auto lat = deger.find("lat");
  auto lng = deger.find("lng");
  // Half a position is no position: both coordinates must be present and numeric.
  if (lat == deger.end() || lng == deger.end() || !lat->is_number() || !lng->is_number()) return std::nullopt;
  return Konum{lat->get<double>(), lng->get<double>()};
}

QCoro::Task<Json> Firma::_oku(QString kod, QString dugum) { co_return co_await Agac::oku(yol(kod, dugum)); }

QCoro::Task<> Firma::yaz(QString kod, Json dugumler) {
  Json adim = Json::object();
  if (dugumler.is_object())
    for (auto it = dugumler.begin(); it != dugumler.end(); ++it)
      adim[json::ss(yol(kod, anahtarMetni(it.key())))] = it.value();
  co_await Agac::yaz(adim);
}

QCoro::Task<FirmaAyarlari> Firma::ayarlar(QString kod) {
  // Started together; each task runs from its creation.
  auto pd = _oku(kod, QStringLiteral("paketDuzeni"));
  auto sm = _oku(kod, QStringLiteral("serbestMesaiAcabilir"));
  auto yu = _oku(kod, QStringLiteral("yolUstuPaketAlma"));
  auto hd = _oku(kod, QStringLiteral("hedefTeslimSuresiDk"));
  // Awaited in the order `degerlerden` takes them; all four are `Json`, so the compiler would not
  // notice a swap. A failed read throws here and no settings are returned.
  const Json a = co_await pd;
  const Json b = co_await sm;
  const Json c = co_await yu;
  const Json d = co_await hd;
  co_return FirmaAyarlari::degerlerden(a, b, c, d);
}

QCoro::Task<> Firma::ayarlariKaydet(QString kod, FirmaAyarlari a) { co_await yaz(kod, ayarlarDugumleri(a)); }

QCoro::Task<SecimListeleri> Firma::secimListeleri(QString kod) {
  SecimListeleri s;
  // These two reads run one after the other, and a failure of either gives up both lists.
  s.odeme = secimListesi(co_await _oku(kod, QStringLiteral("odemeSekilleri")), varsayilanOdemeler());
  s.platform =
      secimListesi(co_await _oku(kod, QStringLiteral("teslimPlatformlari")), varsayilanPlatformlar());
  co_return s;
}

QCoro::Task<> Firma::secimListesiKaydet(QString kod, QString tur, QStringList liste) {
  // An empty map would be read back by `secimListesi` as the default list, so clearing a list
  // cannot be stored.
  if (liste.isEmpty()) throw std::runtime_error("Liste boş olamaz.");
  const QString dugum =
      tur == QLatin1String("odeme") ? QStringLiteral("odemeSekilleri") : QStringLiteral("teslimPlatformlari");
  // Built outside the co_await: GCC 12 rejects a braced list inside it.
  const Json dugumler = Json{{json::ss(dugum), secimHaritasi(liste)}};
  co_await yaz(kod, dugumler);
}

QCoro::Task<QMap<QString, QStringList>> Firma::yazimlar(QString kod, QString tur) {
  // Anything other than "odeme" selects the platform node, as in `secimListesiKaydet`.
  const QString dugum =
      tur == QLatin1String("odeme") ? QStringLiteral("odemeYazimlari") : QStringLiteral("platformYazimlari");
  co_return yazimHaritasi(co_await _oku(kod, dugum));
}

QCoro::Task<> Firma::yazimlariKaydet(QString kod, QMap<QString, QStringList> platformYazimlari) {
  const Json dugumler = Json{{"platformYazimlari", yazimDugumu(platformYazimlari)}};
  co_await yaz(kod, dugumler);
}

SiraAkisi::SiraAkisi(std::unique_ptr<AgacAkisi> akis) : akis_(std::move(akis)) {}
SiraAkisi::~SiraAkisi() = default;

void SiraAkisi::dinle(std::function<void(const QStringList &)> veri,
                      std::function<void(std::exception_ptr)> hata) {
  // The callback owns `veri` and does not capture this object; each value becomes a sorted phone
  // list before delivery, while errors pass through unchanged.
  akis_->dinle([veri = std::move(veri)](const Json &deger) { veri(Firma::siraListesi(deger)); },
               std::move(hata));
}

void SiraAkisi::iptal() { akis_->iptal(); }

std::unique_ptr<SiraAkisi> Firma::sira(const QString &kod) {
  return std::make_unique<SiraAkisi>(Agac::dinle(yol(kod, QStringLiteral("sira"))));
}

QCoro::Task<std::optional<Konum>> Firma::merkez(QString kod) {
  // Nothing means an absent or unusable position; a failed read throws instead.
  co_return konum(co_await _oku(kod, QStringLiteral("merkez")));
}

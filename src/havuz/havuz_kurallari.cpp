/*
 * Sorts courier pool packages into the two columns of the page and answers small questions about
 * platform names, feature switches and shortcuts. For the columns, pending moves are first laid
 * over the own list, then foreign packages join it, the result is split by "durum", and each half
 * is sorted, filtered and counted. The functions keep no state: the current time, filters and
 * pending moves come in as arguments, so a caller gets new columns by calling again.
 */
#include "havuz/havuz_kurallari.h"

#include <algorithm>

#include "havuz/havuz_arka.h"

namespace havuz {

// The word order decides when a text holds two names: "trendyol getir" gives "getir" here, while
// platformAnahtari gives "trendyol".
QString paketTuru(const QString &platform) {
  const QString p = platform.toLower();
  for (const char *t : {"getir", "trendyol", "yemeksepeti", "migros"})
    if (p.contains(QLatin1String(t))) return QString::fromLatin1(t);
  return QStringLiteral("dukkan");
}

QString platformAnahtari(const QString &platform) {
  const QString p = platform.toLower();
  if (p.startsWith(QLatin1String("trendyol"))) return QStringLiteral("trendyol");
  for (const char *t : {"yemeksepeti", "getir", "migros"})
    if (p.contains(QLatin1String(t))) return QString::fromLatin1(t);
  return {};
}

namespace {

bool havuzHazirMi(const HavuzPaketi &p) { return str(p.ham(), "durum") == QLatin1String("hazir"); }

// A ready time that is absent, zero or negative falls back to the package's own time, so such a
// package still gets a place in the order.
qint64 havuzHazirSirasi(const HavuzPaketi &p) {
  if (auto h = p.hazirZamani(); h && *h > 0) return *h;
  return p.zaman();
}

// An empty kind set lets all kinds through. The late counter rises only after both filters, so it
// never exceeds the size of the filtered list, while tum keeps the whole column.
Sutun havuzSutunu(QList<HavuzPaketi> tum, const SutunFiltresi &f, qint64 simdi) {
  Sutun s;
  s.tum = std::move(tum);
  for (const auto &p : s.tum) {
    if (!f.turler.isEmpty() && !f.turler.contains(paketTuru(p.platform()))) continue;
    const bool tehlikeli = gecikme::cokGec(gecikme::paketGecikmeSeviyesi(p, simdi));
    if (f.gecikenler && !tehlikeli) continue;
    s.suzulmus.append(p);
    if (tehlikeli) ++s.geciken;
  }
  return s;
}

}  // namespace

QList<HavuzPaketi> bekleyenleriUygula(const QList<HavuzPaketi> &paketler,
                                      const QHash<QString, BekleyenTasima> &bekleyenler) {
  if (bekleyenler.isEmpty()) return paketler;
  QList<HavuzPaketi> sonuc;
  sonuc.reserve(paketler.size());
  for (const auto &p : paketler) {
    const auto it = bekleyenler.constFind(p.id);
    if (it == bekleyenler.cend()) {
      sonuc.append(p);
      continue;
    }
    // A record that is not an object starts as an empty one, so the keys below have somewhere to
    // go.
    Json ham = p.ham().is_object() ? p.ham() : Json::object();
    ham["durum"] = it->hazir ? "hazir" : "hazirlaniyor";
    if (it->hazir) ham["hazirZamani"] = it->zaman;
    sonuc.append(HavuzPaketi(p.id, hamKayit(std::move(ham)), p.kuryeTel, p.kuryeAd, p.teslimAlindi));
  }
  return sonuc;
}

Sutunlar sutunlar(const QList<HavuzPaketi> &kendi, const QList<HavuzPaketi> &yabancilar,
                  const QHash<QString, BekleyenTasima> &bekleyenler, const SutunFiltresi &havuzFiltresi,
                  const SutunFiltresi &hazirFiltresi, qint64 simdiMs) {
  // Pending moves touch only the own list, and its ids are gathered before foreign packages join:
  // on a shared id the own copy, with its move, wins.
  QList<HavuzPaketi> hepsi = bekleyenleriUygula(kendi, bekleyenler);
  QSet<QString> kimlikler;
  for (const auto &p : hepsi) kimlikler.insert(p.id);
  for (const auto &p : yabancilar)
    if (!kimlikler.contains(p.id)) hepsi.append(p);
  QList<HavuzPaketi> havuzda, hazirda;
  for (const auto &p : hepsi) (havuzHazirMi(p) ? hazirda : havuzda).append(p);
  // Oldest first; equal times fall back to the id, so that the cards don't swap places between
  // calls.
  std::stable_sort(havuzda.begin(), havuzda.end(), [](const HavuzPaketi &a, const HavuzPaketi &b) {
    const qint64 za = a.zaman(), zb = b.zaman();
    return za != zb ? za < zb : a.id < b.id;
  });
  std::stable_sort(hazirda.begin(), hazirda.end(), [](const HavuzPaketi &a, const HavuzPaketi &b) {
    const qint64 za = havuzHazirSirasi(a), zb = havuzHazirSirasi(b);
    return za != zb ? za < zb : a.id < b.id;
  });
  return Sutunlar{havuzSutunu(std::move(havuzda), havuzFiltresi, simdiMs),
                  havuzSutunu(std::move(hazirda), hazirFiltresi, simdiMs)};
}

QList<QPair<QString, QList<HavuzPaketi>>> kuryeGruplari(const QList<HavuzPaketi> &hazir) {
  QList<QPair<QString, QList<HavuzPaketi>>> gruplar;
  // Maps a phone to its index in gruplar, so small groups may be dropped only after the loop, as
  // removal shifts the indexes. Phones A, B, A give groups of 2 and 1, and only A stays.
  QHash<QString, int> yer;
  for (const auto &p : hazir) {
    if (!p.kuryeTel) continue;
    auto it = yer.find(*p.kuryeTel);
    if (it == yer.end()) {
      it = yer.insert(*p.kuryeTel, int(gruplar.size()));
      gruplar.append({*p.kuryeTel, {}});
    }
    gruplar[*it].second.append(p);
  }
  gruplar.erase(
      std::remove_if(gruplar.begin(), gruplar.end(), [](const auto &g) { return g.second.size() < 2; }),
      gruplar.end());
  return gruplar;
}

bool ozellikAcik(const std::optional<Json> &ozellikler, const char *anahtar) {
  if (!ozellikler) return true;
  return !havuz_arka::ozellikKapali(*ozellikler, anahtar);
}

// Without a feature map the strip is empty, whereas ozellikAcik then answers true.
QList<Kisayol> kisayolSeridi(const std::optional<Json> &ozellikler) {
  QList<Kisayol> l;
  if (!ozellikler) return l;
  for (const auto &k : kisayolKatalogu()) {
    if (k.sayfa == QLatin1String("paketler")) continue;
    if (json::dogruMu(*ozellikler, json::ss(QStringLiteral("ks_") + k.sayfa))) l.append(k);
  }
  return l;
}

QString adisyonBasligi(const Json &ham) {
  QString no = str(ham, "adisyonNo");
  if (no.isEmpty()) no = QStringLiteral("yok");
  return QStringLiteral("Adisyon ") + no + QLatin1Char(' ');
}

}  // namespace havuz

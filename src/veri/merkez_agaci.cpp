// The lookups of the headquarters pages over a headquarters state, and the
// schema tree.
#include <QCoreApplication>
#include <QSet>
#include <cmath>

#include "platform/json_haritalari.h"
#include "veri/merkez.h"
#include "zemvar/agac.h"

namespace merkez {

namespace {

// A member that is present: not missing and not null.
bool var(const Json &m, const char *ad) { return m.is_object() && m.contains(ad) && !m[ad].is_null(); }

}  // namespace

// Sends the argument object only when one is given, and turns an answer that is no array into an
// empty list. Nothing is caught here, so a failed call reaches whoever awaits the task.
QCoro::Task<QList<Json>> merkezListe(QString yordam, std::optional<Json> argumanlar) {
  Json c;
  if (argumanlar)
    c = co_await Agac::rpc(yordam, *argumanlar);
  else
    c = co_await Agac::rpc(yordam);
  co_return c.is_array() ? json::haritalar(c) : QList<Json>{};
}

QList<Json> merkezDugumleri(const Json &durum) { return json::haritalar(json::uye(durum, "dugumler")); }

QList<Json> merkezIsletmeleri(const Json &durum) { return json::haritalar(json::uye(durum, "isletmeler")); }

QList<Json> merkezBolumleri(const Json &durum) {
  QList<Json> s;
  for (const Json &d : merkezDugumleri(durum))
    if (json::metin(json::uye(d, "tur")) == QLatin1String("bolum")) s << d;
  return s;
}

// Gives the first node whose "firma" equals the code, or a null value when there is none, which
// the callers below read like a node without members. The code is compared as a JSON string, so a
// node that stores the number 12 does not match "12".
Json isletmeDugumu(const Json &durum, const QString &kod) {
  const Json k = json::ss(kod);
  for (const Json &d : merkezDugumleri(durum))
    if (json::uye(d, "firma") == k) return d;
  return Json();
}

// Only "bayi" looks at the franchise flag. A code without a node, or with a relation not named
// here, ends up under "subeler".
QString merkezTuru(const Json &durum, const QString &kod) {
  const Json d = isletmeDugumu(durum, kod);
  const QString iliski = json::metin(json::uye(d, "iliski"));
  if (iliski == QLatin1String("bayi"))
    return json::dogruMu(d, "franchise") ? QStringLiteral("franchise") : QStringLiteral("bayiler");
  if (iliski == QLatin1String("farkli")) return QStringLiteral("farkli");
  return QStringLiteral("subeler");
}

// Unlike merkezTuru, this keeps a relation it does not know: text comes back unchanged and any
// other value as its JSON text, so 5 gives "5". Only a null relation counts as "sube".
QString hedefTuru(const Json &durum, const QString &kod) {
  const Json d = isletmeDugumu(durum, kod);
  const Json &i = json::uye(d, "iliski");
  if (json::metin(i) == QLatin1String("bayi"))
    return json::dogruMu(d, "franchise") ? QStringLiteral("franchise") : QStringLiteral("bayi");
  if (i.is_null()) return QStringLiteral("sube");
  return i.is_string() ? json::metin(i) : json::qs(i.dump());
}

QString iliskiEtiketi(const QString &iliski) {
  if (iliski == QLatin1String("bayi")) return QStringLiteral("Bayi");
  if (iliski == QLatin1String("farkli")) return QStringLiteral("Farklı tür");
  return QStringLiteral("Şube");
}

QString turEtiketi(const Json &durum, const Json &isletme) {
  const Json &k = json::uye(isletme, "kod");
  QString kod = json::metin(k);
  // A numeric code becomes its text, 42 to "42", because isletmeDugumu compares with a string.
  if (k.is_number()) kod = json::qs(k.dump());
  const Json d = isletmeDugumu(durum, kod);
  QString s = iliskiEtiketi(json::metin(json::uye(d, "iliski")));
  if (json::dogruMu(d, "franchise")) s += QStringLiteral(" · franchise");
  return s;
}

// Text must be a whole number once trimmed: " 42 " gives 42, while "4.5", "12a", an empty text and
// a value beyond 64 bits give nothing.
std::optional<qint64> sayiOlarak(const Json &deger) {
  if (deger.is_number()) return json::tamSayiMi(deger);
  if (!deger.is_string()) return std::nullopt;
  bool tamam = false;
  const qint64 n = json::metin(deger).trimmed().toLongLong(&tamam);
  if (tamam) return n;
  return std::nullopt;
}

QString rolEtiketi(const QString &rol) {
  if (rol == QLatin1String("sahip")) return QStringLiteral("Sahip");
  if (rol == QLatin1String("genel_mudur")) return QStringLiteral("Genel müdür");
  if (rol == QLatin1String("bolum_muduru")) return QStringLiteral("Bölüm müdürü");
  return rol;
}

namespace {

// Builds the tree depth first from flat lists: ogesi makes the item of one node and calls itself
// for the nodes whose "ust" equals that node's "id".
struct AgacKurucu {
  QList<Json> dugumler;
  QList<Json> isletmeler;
  QSet<int> yolda;  // node positions on the path from the top

  Json isletmesi(const Json &dugum) const {
    if (!var(dugum, "firma")) return Json();
    const Json &f = dugum["firma"];
    for (const Json &i : isletmeler)
      if (json::uye(i, "kod") == f) return i;
    return Json();
  }

  // A department shows even without a business; another node needs a business found in the list.
  // Since ogesi tests this before it looks for children, a hidden node takes everything below it
  // along.
  static bool gorunur(const AgacOgesi &o) {
    return json::metin(json::uye(o.dugum, "tur")) == QLatin1String("bolum") || !o.isletme.is_null();
  }

  std::optional<AgacOgesi> ogesi(int i) {
    const Json &d = dugumler[i];
    AgacOgesi o{d, isletmesi(d), {}};
    if (!gorunur(o)) return std::nullopt;
    // Marks the node only while its own subtree is built. If node 0 names node 1 as its parent and
    // node 1 names node 0, the mark stops the recursion from going round for ever.
    yolda.insert(i);
    if (var(d, "id")) {
      const Json &id = d["id"];
      for (int c = 0; c < dugumler.size(); ++c) {
        if (yolda.contains(c)) continue;  // a repeated id must not lead back up
        const Json &alt = dugumler[c];
        if (var(alt, "ust") && alt["ust"] == id)
          if (auto a = ogesi(c)) o.altlar << std::move(*a);
      }
    }
    yolda.remove(i);
    return o;
  }
};

}  // namespace

// The top items are the nodes with a missing or null "ust", in the order of the state.
QList<AgacOgesi> agacKur(const Json &durum) {
  AgacKurucu k{merkezDugumleri(durum), merkezIsletmeleri(durum), {}};
  QList<AgacOgesi> s;
  for (int i = 0; i < k.dugumler.size(); ++i)
    if (!var(k.dugumler[i], "ust"))
      if (auto o = k.ogesi(i)) s << std::move(*o);
  QList<Json> yerlesen;
  for (const Json &d : k.dugumler)
    if (var(d, "firma")) yerlesen << d["firma"];
  // A business that no node names still gets a top item, with a null node and no children. With
  // nodes naming "a" and businesses "a" and "b", only "b" is added here, after the tree.
  for (const Json &i : k.isletmeler)
    if (!yerlesen.contains(json::uye(i, "kod"))) s << AgacOgesi{Json(), i, {}};
  return s;
}

// The counter is made on the first call with the application object of that moment, so that call
// belongs after QCoreApplication is constructed. Later calls return the same counter.
GozlenenSayac &merkezdenYenile() {
  static GozlenenSayac *s = new GozlenenSayac(QCoreApplication::instance());
  return *s;
}

}  // namespace merkez

/*
 * Reads a JSON tree of provinces, districts and neighbourhoods on a pool thread, packs it into a
 * compact table and answers lookups from that table. The public coroutines await veri(), which
 * hands out the kept table, joins a load in flight or starts one. No lock guards the static state
 * behind this; the worker gets its own copy of the path and does not touch that state. Callers
 * hold the table through a shared pointer, so it outlives a call to unut().
 */
#include "zemvar/il_ilce.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/bellek.h"
#include "platform/json.h"
#include "zemvar/deger.h"

static void ilIlceKaynaginiYukle() {
  // The resource lives in a static library: without this its registration
  // could be dropped by the linker.
  Q_INIT_RESOURCE(il_ilce);
}

namespace {

// What the file holds, kept compact: the names of some fifty thousand
// neighbourhoods live in one UTF-8 text, each district naming its slice of it,
// already in Turkish order. Entries of the wrong kind are kept as such, so
// that asking for them fails as it did when the file was read.
struct Ilce {
  QString ad;
  bool liste = false;
  quint32 bas = 0, son = 0;  // [bas, son) of Tablo::sinirlar
};
// ilceler keeps the order of the JSON object while ilceAdlari is sorted, so an index into one does
// not fit the other. The same holds for the two lists of Tablo.
struct Il {
  QString ad;
  bool nesne = false;
  std::vector<Ilce> ilceler;
  QStringList ilceAdlari;  // in order
};
// sinirlar has one entry more than there are names, so name k runs from sinirlar[k] to sinirlar[k
// + 1] even for the last one.
struct Tablo {
  std::vector<Il> iller;
  QStringList ilAdlari;  // in order
  QByteArray metin;
  std::vector<quint32> sinirlar;  // where each name starts in metin, and the end
};

using Veri = std::shared_ptr<const Tablo>;

struct IlIlceDurumu {
  QString yol = QStringLiteral(":/zemvar/il_ilce.json");
  Veri bellek;
  std::optional<QFuture<Veri>> yukleniyor;
  quint64 kusak = 0;  // which load is in flight
};

IlIlceDurumu &ilIlceDurumu() {
  static IlIlceDurumu d;
  return d;
}

// An entry without a text form is kept as its JSON text, so true becomes the name "true" and does
// not drop out of the list.
QString adMetni(const Json &j) { return deger::yaziDegeri(j).value_or(json::qs(j.dump())); }

Veri tabloYap(const Json &veri) {
  auto t = std::make_shared<Tablo>();
  t->sinirlar.push_back(0);
  for (auto il = veri.begin(); il != veri.end(); ++il) {
    // This reference holds only until the next emplace_back on the same vector, so a province is
    // completed within its own pass.
    Il &i = t->iller.emplace_back();
    i.ad = json::qs(il.key());
    i.nesne = il->is_object();
    t->ilAdlari << i.ad;
    if (!i.nesne) continue;
    for (auto ilce = il->begin(); ilce != il->end(); ++ilce) {
      Ilce &c = i.ilceler.emplace_back();
      c.ad = json::qs(ilce.key());
      c.liste = ilce->is_array();
      i.ilceAdlari << c.ad;
      if (!c.liste) continue;
      QStringList adlar;
      adlar.reserve(qsizetype(ilce->size()));
      for (const Json &m : *ilce) adlar << adMetni(m);
      // Sorting has to come before packing, because the names are read back in the order in which
      // they are appended to metin.
      IlIlce::sirala(adlar);
      // The last boundary so far is where this district's first name starts. If the first district
      // holds "Ab" and "Cde", sinirlar becomes 0, 2, 5 and its slice is [0, 2); an empty list
      // gives bas equal to son.
      c.bas = quint32(t->sinirlar.size() - 1);
      for (const QString &a : std::as_const(adlar)) {
        t->metin += a.toUtf8();
        t->sinirlar.push_back(quint32(t->metin.size()));
      }
      c.son = quint32(t->sinirlar.size() - 1);
    }
    IlIlce::sirala(i.ilceAdlari);
  }
  IlIlce::sirala(t->ilAdlari);
  t->metin.squeeze();
  t->sinirlar.shrink_to_fit();
  return t;
}

Veri oku(const QString &yol) {
  Veri t;
  {
    // The enclosing block ends the life of the parsed tree before memory is released below; only
    // the compact table leaves it.
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
      throw std::runtime_error(QStringLiteral("İl ve ilçe listesi açılamadı: %1").arg(yol).toStdString());
    const Json veri = json::ayristir(dosya.readAll());
    if (veri.is_discarded()) throw std::runtime_error("İl ve ilçe listesi okunamadı: dosya bozuk.");
    if (!veri.is_object()) throw std::runtime_error("İl ve ilçe listesi okunamadı: beklenen yapıda değil.");
    t = tabloYap(veri);
  }
  // The parsed file was some megabytes in this worker's arena.
  bellek::bosalt();
  return t;
}

QFuture<Veri> yuklemeyiBaslat(const QString &yol) {
  // Shared because QPromise can only be moved, while the task and this function both need it.
  auto promise = std::make_shared<QPromise<Veri>>();
  QFuture<Veri> gelecek = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, yol] {
    try {
      promise->addResult(oku(yol));
    } catch (...) {
      // The exception travels through the future and is thrown again where a waiter awaits it.
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return gelecek;
}

QCoro::Task<Veri> veri() {
  IlIlceDurumu &d = ilIlceDurumu();
  if (d.bellek) co_return d.bellek;
  if (!d.yukleniyor) {
    // Registration must precede the worker's attempt to open a ":/" path.
    ilIlceKaynaginiYukle();
    d.yukleniyor = yuklemeyiBaslat(d.yol);
    ++d.kusak;
  }
  // Future and number are copied before suspending, since unut() may reset the stored future
  // during the wait.
  const QFuture<Veri> gelecek = *d.yukleniyor;
  const quint64 kusak = d.kusak;
  bool basarili = false;
  Veri sonuc;
  std::exception_ptr hata;
  try {
    sonuc = co_await gelecek;
    basarili = true;
  } catch (...) {
    hata = std::current_exception();
  }
  IlIlceDurumu &s = ilIlceDurumu();  // unut() may have run meanwhile
  // A load noted as 1 becomes outdated when unut() raises the number to 2 and a new load to 3: its
  // result still goes to its caller but is not kept. When several callers wait for one load, the
  // first to resume clears it and the others skip this step.
  if (s.kusak == kusak && s.yukleniyor) {
    s.yukleniyor.reset();
    if (basarili) s.bellek = sonuc;
  }
  if (!basarili) std::rethrow_exception(hata);
  co_return sonuc;
}

// Null means an unknown province, which callers turn into an empty list; a province of the wrong
// kind throws. The pointer leads into the table, so the caller must hold its Veri while using it.
const Il *ilBul(const Tablo &t, const QString &il) {
  auto it = std::find_if(t.iller.begin(), t.iller.end(), [&](const Il &i) { return i.ad == il; });
  if (it == t.iller.end()) return nullptr;
  if (!it->nesne)
    throw std::runtime_error(QStringLiteral("İl ve ilçe listesi bozuk: %1").arg(il).toStdString());
  return &*it;
}

// Ranks of the Turkish letters; every letter of the order lies below U+0180.
const std::array<int, 0x180> &siralar() {
  static const std::array<int, 0x180> tablo = [] {
    std::array<int, 0x180> t{};
    // The 58 letters get ranks 0 to 57 below, so the digit "1" (code 49) ranks 1049 and sorts
    // after "z".
    for (int i = 0; i < 0x180; ++i) t[i] = i + 1000;
    const QString harfler = QStringLiteral("AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpRrSsŞşTtUuÜüVvYyZz");
    for (int i = 0; i < harfler.size(); ++i) t[harfler[i].unicode()] = i;
    return t;
  }();
  return tablo;
}

inline int sira(QChar c) {
  const char16_t u = c.unicode();
  // The same offset of 1000 as in the table keeps characters beyond it ordered by code.
  return u < 0x180 ? siralar()[u] : int(u) + 1000;
}

}  // namespace

int IlIlce::karsilastir(const QString &a, const QString &b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const int fark = sira(a[i]) - sira(b[i]);
    if (fark != 0) return fark;
  }
  // The clamp makes the length difference fit an int without changing its sign.
  return int(std::clamp<qsizetype>(a.size() - b.size(), -1000000, 1000000));
}

void IlIlce::sirala(QStringList &liste) {
  std::stable_sort(liste.begin(), liste.end(),
                   [](const QString &x, const QString &y) { return karsilastir(x, y) < 0; });
}

QCoro::Task<QStringList> IlIlce::iller() {
  const Veri v = co_await veri();
  co_return v->ilAdlari;
}

QCoro::Task<QStringList> IlIlce::ilceler(QString il) {
  const Veri v = co_await veri();
  const Il *i = ilBul(*v, il);
  co_return i ? i->ilceAdlari : QStringList();
}

QCoro::Task<QStringList> IlIlce::mahalleler(QString il, QString ilce) {
  const Veri v = co_await veri();
  QStringList adlar;
  const Il *i = ilBul(*v, il);
  if (!i) co_return adlar;
  auto c = std::find_if(i->ilceler.begin(), i->ilceler.end(), [&](const Ilce &x) { return x.ad == ilce; });
  if (c == i->ilceler.end()) co_return adlar;
  if (!c->liste)
    throw std::runtime_error(QStringLiteral("İl ve ilçe listesi bozuk: %1 / %2").arg(il, ilce).toStdString());
  adlar.reserve(c->son - c->bas);
  for (quint32 k = c->bas; k < c->son; ++k)
    adlar << QString::fromUtf8(v->metin.constData() + v->sinirlar[k], v->sinirlar[k + 1] - v->sinirlar[k]);
  co_return adlar;
}

void IlIlce::dosyaYoluAyarla(const QString &yol) {
  unut();
  ilIlceDurumu().yol = yol;
}

void IlIlce::unut() {
  IlIlceDurumu &d = ilIlceDurumu();
  d.bellek.reset();
  d.yukleniyor.reset();
  // A running worker is not stopped; the raised number only prevents its result from being kept.
  ++d.kusak;
}

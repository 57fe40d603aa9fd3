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

#include "platform/json.h"
#include "zemvar/deger.h"

static void ilIlceKaynaginiYukle() {
  // The resource lives in a static library: without this its registration
  // could be dropped by the linker.
  Q_INIT_RESOURCE(il_ilce);
}

namespace {

using Veri = std::shared_ptr<const Json>;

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

Veri oku(const QString &yol) {
  QFile dosya(yol);
  if (!dosya.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("İl ve ilçe listesi açılamadı: %1").arg(yol).toStdString());
  Json veri = json::ayristir(dosya.readAll());
  if (veri.is_discarded()) throw std::runtime_error("İl ve ilçe listesi okunamadı: dosya bozuk.");
  if (!veri.is_object()) throw std::runtime_error("İl ve ilçe listesi okunamadı: beklenen yapıda değil.");
  return std::make_shared<const Json>(std::move(veri));
}

QFuture<Veri> yuklemeyiBaslat(const QString &yol) {
  auto promise = std::make_shared<QPromise<Veri>>();
  QFuture<Veri> gelecek = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, yol] {
    try {
      promise->addResult(oku(yol));
    } catch (...) {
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
    ilIlceKaynaginiYukle();
    d.yukleniyor = yuklemeyiBaslat(d.yol);
    ++d.kusak;
  }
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
  if (s.kusak == kusak && s.yukleniyor) {
    s.yukleniyor.reset();
    if (basarili) s.bellek = sonuc;
  }
  if (!basarili) std::rethrow_exception(hata);
  co_return sonuc;
}

QString adMetni(const Json &j) { return deger::yaziDegeri(j).value_or(json::qs(j.dump())); }

const Json *ilBul(const Json &veri, const QString &il) {
  auto it = veri.find(json::ss(il));
  if (it == veri.end()) return nullptr;
  if (!it->is_object())
    throw std::runtime_error(QStringLiteral("İl ve ilçe listesi bozuk: %1").arg(il).toStdString());
  return &*it;
}

// Ranks of the Turkish letters; every letter of the order lies below U+0180.
const std::array<int, 0x180> &siralar() {
  static const std::array<int, 0x180> tablo = [] {
    std::array<int, 0x180> t{};
    for (int i = 0; i < 0x180; ++i) t[i] = i + 1000;
    const QString harfler = QStringLiteral("AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpRrSsŞşTtUuÜüVvYyZz");
    for (int i = 0; i < harfler.size(); ++i) t[harfler[i].unicode()] = i;
    return t;
  }();
  return tablo;
}

inline int sira(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x180 ? siralar()[u] : int(u) + 1000;
}

}  // namespace

int IlIlce::karsilastir(const QString &a, const QString &b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const int fark = sira(a[i]) - sira(b[i]);
    if (fark != 0) return fark;
  }
  return int(std::clamp<qsizetype>(a.size() - b.size(), -1000000, 1000000));
}

void IlIlce::sirala(QStringList &liste) {
  std::stable_sort(liste.begin(), liste.end(),
                   [](const QString &x, const QString &y) { return karsilastir(x, y) < 0; });
}

QCoro::Task<QStringList> IlIlce::iller() {
  const Veri v = co_await veri();
  QStringList adlar;
  for (auto it = v->begin(); it != v->end(); ++it) adlar << json::qs(it.key());
  sirala(adlar);
  co_return adlar;
}

QCoro::Task<QStringList> IlIlce::ilceler(QString il) {
  const Veri v = co_await veri();
  QStringList adlar;
  const Json *ilceler = ilBul(*v, il);
  if (!ilceler) co_return adlar;
  for (auto it = ilceler->begin(); it != ilceler->end(); ++it) adlar << json::qs(it.key());
  sirala(adlar);
  co_return adlar;
}

QCoro::Task<QStringList> IlIlce::mahalleler(QString il, QString ilce) {
  const Veri v = co_await veri();
  QStringList adlar;
  const Json *ilceler = ilBul(*v, il);
  if (!ilceler) co_return adlar;
  auto it = ilceler->find(json::ss(ilce));
  if (it == ilceler->end()) co_return adlar;
  if (!it->is_array())
    throw std::runtime_error(QStringLiteral("İl ve ilçe listesi bozuk: %1 / %2").arg(il, ilce).toStdString());
  for (const Json &m : *it) adlar << adMetni(m);
  sirala(adlar);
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
  ++d.kusak;
}

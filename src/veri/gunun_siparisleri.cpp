/*
 * Keeps one shared store of the day's orders per business and refreshes it on request or on a
 * "siparis" change. Reads may overlap: `sira_` numbers them as they start and `uygulanan_` holds
 * the newest one applied, so a late answer cannot replace a newer one.
 */
#include "veri/gunun_siparisleri.h"

#include <QHash>

#include "zemvar/agac.h"
#include "zemvar/paketler.h"

namespace {

Json fIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}

// The stores held by screens, one per business.
QHash<QString, std::weak_ptr<GununSiparisleri>> &depolar() {
  static QHash<QString, std::weak_ptr<GununSiparisleri>> d;
  return d;
}

}  // namespace

namespace gunun_siparisleri {

QCoro::Task<Json> oku(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("siparislerim"), fIstegi(kod));
}

QCoro::Task<Json> masalar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("masalarim"), fIstegi(kod));
}

}  // namespace gunun_siparisleri

std::shared_ptr<GununSiparisleri> GununSiparisleri::al(const QString &kod) {
  auto &d = depolar();
  // An expired entry does not lock, and the insert below then replaces it.
  if (auto var = d.value(kod).lock()) return var;
  std::shared_ptr<GununSiparisleri> yeni(new GununSiparisleri(kod));
  yeni->kendisi_ = yeni;
  std::weak_ptr<GununSiparisleri> zayif = yeni;
  // A strong pointer here would form a cycle through `canli_`, and the store would never be
  // destroyed.
  yeni->canli_ = Canli::dinle(kod, {QStringLiteral("siparis")}, [zayif] {
    if (auto s = zayif.lock()) s->yenile();
  });
  d.insert(kod, yeni);
  return yeni;
}

GununSiparisleri::GununSiparisleri(QString kod) : kod_(std::move(kod)) {}

GununSiparisleri::~GununSiparisleri() {
  auto &d = depolar();
  const auto it = d.find(kod_);
  // `al` may already have put a live store under this code; that entry must stay.
  if (it != d.end() && it->expired()) d.erase(it);
}

quint64 GununSiparisleri::yenile() {
  const quint64 sira = ++sira_;
  okuGorevi(kendisi_, sira);
  return sira;
}

QCoro::Task<> GununSiparisleri::okuGorevi(std::weak_ptr<GununSiparisleri> zayif, quint64 sira) {
  QString kod;
  // The store is locked just long enough to copy the code, so a running read does not keep it
  // alive.
  if (auto s = zayif.lock())
    kod = s->kod_;
  else
    co_return;
  Json cevap;
  QString hata;
  bool tamam = true;
  try {
    cevap = co_await gunun_siparisleri::oku(kod);
  } catch (...) {
    tamam = false;
    hata = paketler::hataMetni(std::current_exception());
  }
  auto s = zayif.lock();
  if (!s) co_return;  // no screen holds the store any more
  ++s->biten_;
  // An answer older than one already applied is stale; so is the failure of
  // a read that a newer one overtook.
  if (sira < s->uygulanan_) {
    Q_EMIT s->okundu(sira, false);
    co_return;
  }
  if (!tamam) {
    // With reads 1 and 2 running, a failure of 1 leaves `hata_` alone, since 2 may still succeed.
    if (sira == s->sira_) {
      s->hata_ = hata;
      Q_EMIT s->degisti();
    }
    Q_EMIT s->okundu(sira, false);
    co_return;
  }
  s->uygulanan_ = sira;
  s->cevap_ = std::move(cevap);
  s->hata_.clear();
  Q_EMIT s->degisti();
  Q_EMIT s->okundu(sira, true);
}

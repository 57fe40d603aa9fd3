/*
 * Forwards each call to a maker held in one process-wide table, so callers depend only on the
 * signatures here. The table is consulted at the moment of each call, so a maker set later affects
 * later calls but not widgets already built. Widget makers run synchronously, while the actions
 * are coroutines that finish after the task they delegate to.
 */
#include "merkez/merkez_yerlesimi.h"

namespace merkez_yerlesimi {

Yapicilar &yapicilar() {
  // Built on the first call with every maker empty; the reference returned is mutable, and
  // assigning through it is how makers are installed.
  static Yapicilar y;
  return y;
}

QWidget *menu(const QString &kod, QWidget *ust) {
  // Calling an empty std::function throws std::bad_function_call, hence the test first.
  return yapicilar().menu ? yapicilar().menu(kod, ust) : nullptr;
}

QWidget *cokSatanlar(const QString &kod, QWidget *ust) {
  return yapicilar().cokSatanlar ? yapicilar().cokSatanlar(kod, ust) : nullptr;
}

QWidget *gunSonu(const QString &kod, const QString &ad, QWidget *ust) {
  return yapicilar().gunSonu ? yapicilar().gunSonu(kod, ad, ust) : nullptr;
}

QWidget *kullanicilar(const QString &kod, QWidget *ust) {
  return yapicilar().kullanicilar ? yapicilar().kullanicilar(kod, ust) : nullptr;
}

QWidget *profiller(const QString &kod, QWidget *ust) {
  return yapicilar().profiller ? yapicilar().profiller(kod, ust) : nullptr;
}

QWidget *verileriIndir(const QString &kod, const QString &ad, QWidget *ust) {
  return yapicilar().verileriIndir ? yapicilar().verileriIndir(kod, ad, ust) : nullptr;
}

QWidget *bakiye(const QString &kod, Bakiye b, QWidget *ust) {
  return yapicilar().bakiye ? yapicilar().bakiye(kod, std::move(b), ust) : nullptr;
}

QCoro::Task<> tekSubeyeDon(QWidget *baglam, std::function<void(QString)> hataVer) {
  if (!yapicilar().tekSubeyeDon) co_return;
  QCoro::Task<> is = yapicilar().tekSubeyeDon(baglam, std::move(hataVer));
  co_await std::move(is);
}

// Taken by value so the name and rows live in the coroutine's frame, whatever the caller does with
// its own.
QCoro::Task<> csvKaydet(QWidget *baglam, QString ad, QList<QStringList> satirlar) {
  if (!yapicilar().csvKaydet) co_return;
  QCoro::Task<> is = yapicilar().csvKaydet(baglam, std::move(ad), std::move(satirlar));
  co_await std::move(is);
}

QCoro::Task<SiparisKurucu> siparisGirisi(QString kod) {
  // The fallback is itself callable, so a caller may invoke the result untested but must accept a
  // null widget.
  if (!yapicilar().siparisGirisi) co_return SiparisKurucu([](CagriSiparisi) -> QWidget * { return nullptr; });
  QCoro::Task<SiparisKurucu> is = yapicilar().siparisGirisi(std::move(kod));
  co_return co_await std::move(is);
}

QCoro::Task<> siparisPenceresi(QWidget *baglam, QString baslik, PencereIcerigi icerik) {
  if (!yapicilar().siparisPenceresi) co_return;
  QCoro::Task<> is = yapicilar().siparisPenceresi(baglam, std::move(baslik), std::move(icerik));
  co_await std::move(is);
}

}  // namespace merkez_yerlesimi

#include "ortak/teslim/teslim_isletme_no.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <chrono>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "servis/konusma_bekleme.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/deger.h"

namespace teslim_ortak {
namespace {

// Numbers by business code for the whole run: only added or overwritten.
QHash<QString, QString> &bilinen() {
  static QHash<QString, QString> b;
  return b;
}

// The batch being gathered (at most one): its codes in first-asked order and
// the completion its askers wait for.
struct Parti {
  QStringList kodlar;
  TamamlanmaP bitti;
};
std::optional<Parti> &toplanan() {
  static std::optional<Parti> p;
  return p;
}

QCoro::Task<> partiyiGonder() {
  co_await QCoro::sleepFor(std::chrono::milliseconds(30));
  // Taken before the call: codes asked while it is on the way start a batch
  // of their own.
  Parti parti = std::move(*toplanan());
  toplanan().reset();
  try {
    const Json c = co_await isletme_numaralari::oku(parti.kodlar);
    if (c.is_object())
      for (auto it = c.begin(); it != c.end(); ++it)
        bilinen().insert(QString::fromStdString(it.key()), deger::metinHali(it.value()));
  } catch (...) {
    // No message: the labels of this batch keep "…", and a later label for
    // a missing code asks again.
  }
  parti.bitti->tamamla();
}

}  // namespace

std::optional<QString> bilinenNo(const QString &kod) {
  const auto it = bilinen().constFind(kod);
  if (it == bilinen().constEnd()) return std::nullopt;
  return *it;
}

QCoro::Task<> noIste(QString kod) {
  if (!toplanan()) {
    toplanan() = Parti{{}, yeniTamamlanma()};
    // Runs on by itself; its end completes the batch's waiters.
    [[maybe_unused]] auto gonderim = partiyiGonder();
  }
  if (!toplanan()->kodlar.contains(kod)) toplanan()->kodlar << kod;
  TamamlanmaP bitti = toplanan()->bitti;
  co_await bekle(bitti, -1);
}

namespace detail {
void bilinenNolariUnut() { bilinen().clear(); }
}  // namespace detail

}  // namespace teslim_ortak

TeslimIsletmeNo::TeslimIsletmeNo(QString kod, QString stil, QWidget *ust)
    : QLabel(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("isletmeNo"));
  setTextFormat(Qt::PlainText);
  if (!stil.isEmpty()) renk::stilVer(this, stil);
  ciz();
  if (kod_.isEmpty() || teslim_ortak::bilinenNo(kod_)) return;
  bilesenler::arkada(
      [](QPointer<TeslimIsletmeNo> ben, QString kod) -> QCoro::Task<> {
        co_await teslim_ortak::noIste(kod);
        if (ben) ben->ciz();
      }(QPointer<TeslimIsletmeNo>(this), kod_),
      this);
}

void TeslimIsletmeNo::kodAyarla(QString kod) {
  kod_ = std::move(kod);
  ciz();
}

void TeslimIsletmeNo::ciz() { setText(teslim_ortak::bilinenNo(kod_).value_or(QStringLiteral("…"))); }

/*
 * Turns lists of reserved packages into reminders and keeps a page's copy of the list current.
 * Each list from the stream goes through rezerveHatirlat(), whose new texts land at the front of
 * mesajlar before the page redraws; the timer only moves simdi on and redraws.
 */
#include "havuz/rezerve.h"

#include <QSet>
#include <cmath>

#include "servis/bildirim.h"
#include "servis/ses.h"
#include "veri/paketler_islem.h"

namespace rezerve {

namespace {

QSet<QString> &rezerveHafizasi() {
  static QSet<QString> h;
  return h;
}

QCoro::Task<> rezerveBildir(QString metin) {
  try {
    co_await Bildirim::goster(QStringLiteral("Rezerve Paket Hatırlatıcı"), metin);
  } catch (...) {
    // A notification that cannot be shown changes nothing of the reminder.
  }
}

}  // namespace

QStringList rezerveHatirlat(const QList<RezervePaketi> &paketler) {
  const qint64 simdi = Paketler::simdiMs();
  QStringList metinler;
  for (const auto &p : paketler) {
    const auto cikis = p.rezerveZamani();
    if (!cikis) continue;
    // Part minutes round up: 1,750,000 ms left is 29.17 minutes, so 30, which meets the threshold
    // of 30 but not that of 3.
    const auto kalan = qint64(std::ceil(double(*cikis - simdi) / 60000.0));
    for (int esik : {30, 3}) {
      if (kalan <= 0 || kalan > esik) continue;
      // The exit time is part of the key, so a package moved to another time can be reminded
      // again.
      const QString iz =
          p.id + QLatin1Char('_') + QString::number(*cikis) + QLatin1Char('_') + QString::number(esik);
      if (rezerveHafizasi().contains(iz)) continue;
      rezerveHafizasi().insert(iz);
      QString no = havuz::str(p.ham(), "adisyonNo");
      if (no.isEmpty()) no = QStringLiteral("yok");
      const QString metin = QStringLiteral("Adisyon ") + no + QStringLiteral(" için çıkış vaktine ") +
                            QString::number(kalan) + QStringLiteral(" dakika kaldı!");
      metinler << metin;
      Ses::olay(QStringLiteral("rezerve"));
      rezerveBildir(metin);
    }
  }
  return metinler;
}

int _hatirlatilanSayisi() { return int(rezerveHafizasi().size()); }

}  // namespace rezerve

RezerveSayfasiDurumu::RezerveSayfasiDurumu(QString kod, QWidget *sayfa, std::function<void()> ciz)
    : QObject(sayfa), simdi(Paketler::simdiMs()), ciz_(std::move(ciz)) {
  saat_ = new QTimer(this);
  saat_->setInterval(30000);
  connect(saat_, &QTimer::timeout, this, [this] {
    simdi = Paketler::simdiMs();
    if (ciz_) ciz_();
  });
  saat_->start();
  akis_ = Paketler::rezerveler(kod);
  akis_->dinle([this](const QList<RezervePaketi> &l) {
    paketler = l;
    const QStringList yeni = rezerve::rezerveHatirlat(l);
    // Going backwards keeps the batch's own order: [A, B] put before [C] gives [A, B, C].
    for (auto it = yeni.crbegin(); it != yeni.crend(); ++it) mesajlar.prepend(*it);
    if (ciz_) ciz_();
  });
}

// The listener captures this, so the stream goes first, while the members it writes still exist.
RezerveSayfasiDurumu::~RezerveSayfasiDurumu() {
  akis_.reset();
  delete saat_;
}

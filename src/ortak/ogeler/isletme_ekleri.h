// The business's switchable sections, held for the whole program in one
// shared observable list, and opening pages of the platform's web site.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "veri/isletme_bolumleri.h"

namespace isletme_ekleri {

class BolumDurumu : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  const std::optional<QList<BolumBilgisi>> &deger() const { return deger_; }
  void ayarla(QList<BolumBilgisi> yeni) {
    deger_ = std::move(yeni);
    Q_EMIT degisti();
  }

 Q_SIGNALS:
  void degisti();

 private:
  std::optional<QList<BolumBilgisi>> deger_;
};

// Nothing before the first successful load; never cleared.
BolumDurumu &bolumDurumu();

// Reloads the list through "bolumlerim"; every failure is swallowed and the
// previous list stays.
QCoro::Task<> bolumleriYenile(QString kod);

// True for a listed section that is switched on and whose channel is open.
bool bolumAcik(const QString &bolum);

// Opens the platform's web address followed by `yol` in the default browser.
void webdeAc(const QString &yol);
// Tests: receives the addresses instead of the browser.
void webAciciAyarla(std::function<void(const QUrl &)> acici);

}  // namespace isletme_ekleri

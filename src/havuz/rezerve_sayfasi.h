// The reserved-packages page: the table reservations on top, then the
// delivery packages the business holds back for a later exit time, with how
// long is left until then. For each package the user sets the exit time,
// releases it to the pool ("Havuz" or "Hazır"), edits or deletes it; every
// action runs under the page's operation lock.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "veri/isletme.h"

class QLabel;
class QVBoxLayout;
class RezervePaketi;
class RezerveSayfasiDurumu;
class TstRezerveSayfasi;

namespace rezerve {

// The remaining-time text for whole minutes: "Çıkış vakti geldi", "12 dk
// kaldı", "1 sa 30 dk kaldı", "1 gün 1 sa kaldı".
QString kalanMetni(qint64 dakika);
// The remaining whole minutes from `simdi` to the exit time, rounded up.
qint64 kalanDakika(qint64 cikisMs, qint64 simdiMs);

}  // namespace rezerve

class RezerveSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit RezerveSayfasi(QString kod, QWidget *ust = nullptr);
  ~RezerveSayfasi() override;

  RezerveSayfasiDurumu &durum() { return *durum_; }
  // The remaining-time pill of an exit time at the page clock `simdi`; its
  // property "seviye" names the colours ("yok", "kirmizi", "sari", "marka").
  static QLabel *kalanHapi(const std::optional<qint64> &cikis, qint64 simdi, QWidget *ust = nullptr);

 Q_SIGNALS:
  void cizildi();

 private:
  friend class ::TstRezerveSayfasi;
  void ciz();
  QWidget *kart(const RezervePaketi &p, QWidget *ust);
  QCoro::Task<> zamanSec(QString id, std::optional<qint64> cikis);
  QCoro::Task<> duzenle(QString id);
  QCoro::Task<> sil(QString id);
  void calistir(QString anahtar, std::function<QCoro::Task<>()> eylem, QString basari);

  QString kod_;
  std::unique_ptr<RezerveSayfasiDurumu> durum_;
  QVBoxLayout *govde_ = nullptr;
  QPointer<QWidget> icerik_;
};

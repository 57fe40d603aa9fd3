// Courier sharing between businesses: the requests and offers of the open
// business that still need attention (with one counterpart, or with every
// business on a courier organisation's panel), and their answers: give some
// of the own main couriers for the period, put the request to them first, or
// refuse; accept or refuse an offer; withdraw or end. Chosen phones and the
// ask flag live per record for the life of the screen.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"
#include "veri/kurye_paylasimi.h"

class QVBoxLayout;
namespace bilesenler {
struct Yazim;
}

class TeslimKuryePaylasimi : public QWidget {
  Q_OBJECT
 public:
  TeslimKuryePaylasimi(QString isletmeKodu, std::optional<QString> karsiKod, bool karsiKurum,
                       QWidget *ust = nullptr);

  // Still open at `simdi` (epoch ms): not ended, cancelled or approved, and a
  // period that is over only while an offer waits for the borrower.
  static bool acik(const kurye_paylasimi::Paylasim &kayit, qint64 simdi);
  static bool acik(const Json &kayit, qint64 simdi);
  // Concerns the counterpart (every record without one).
  static bool hedefte(const kurye_paylasimi::Paylasim &kayit, const std::optional<QString> &karsiKod);
  static bool hedefte(const Json &kayit, const std::optional<QString> &karsiKod);
  // The badge text of a state.
  static QString durumYazisi(const QString &durum);

  QCoro::Task<> yukle();
  // Sends one answer ("f" first), then the success text `basari` and a
  // reload; a failure becomes the red line.
  QCoro::Task<> calistir(teslim_firma::Yordam yordam, Json argumanlar, QString basari);
  void telSec(const QString &id, const QString &tel);
  void sorAyarla(const QString &id, bool sor);

  const std::optional<QList<kurye_paylasimi::Paylasim>> &gelen() const { return gelen_; }
  const std::optional<QList<kurye_paylasimi::Paylasim>> &giden() const { return giden_; }
  const QString &hata() const { return hata_; }
  const QString &bilgi() const { return bilgi_; }
  QStringList secili(const QString &id) const { return secili_.value(id); }

 private:
  friend struct bilesenler::Yazim;
  void ciz();
  QWidget *kart(const kurye_paylasimi::Paylasim &kayit, bool veren);
  QWidget *karar(const kurye_paylasimi::Paylasim &kayit);
  QString kod_;
  std::optional<QString> karsi_;
  bool karsiKurum_ = false;
  std::optional<QList<kurye_paylasimi::Paylasim>> gelen_;
  std::optional<QList<kurye_paylasimi::Paylasim>> giden_;
  QList<kurye_paylasimi::PaylasimKuryesi> kuryeler_;
  QHash<QString, QStringList> secili_;
  QHash<QString, bool> sor_;
  QString hata_;
  QString bilgi_;
  QVBoxLayout *govde_ = nullptr;
  QWidget *talep_ = nullptr;  // the courier request to the organisation, kept
};

// The tab "Paket ilanları" of the pools page: the applications the courier
// firm's couriers made to businesses' package listings, read-only, read at
// the start and every 60 s.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "platform/json.h"

class QVBoxLayout;

namespace firma_paket_ilanlari {
// The badge of an application: its label (with " · teslim" or " · iptal"
// from the listing's state) and whether it is the waiting, the chosen or a
// grey one.
struct Rozet {
  QString metin;
  enum class Tur { bekliyor, secildi, diger } tur = Tur::diger;
  bool operator==(const Rozet &) const = default;
};
Rozet rozet(const Json &basvuru);
// The fee text: "150 TL + KDV", "99,90 TL + KDV".
QString ucret(const Json &basvuru);
}  // namespace firma_paket_ilanlari

class TeslimFirmaPaketIlanlari : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimFirmaPaketIlanlari(QString kod, QWidget *ust = nullptr);
  ~TeslimFirmaPaketIlanlari() override;

  const std::optional<Json> &basvurular() const { return liste_; }
  const QString &hata() const { return hata_; }
  QTimer *yenilemeSaati() const { return yenileme_.zamanlayici(); }
  QCoro::Task<> yukle();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_;
  std::optional<Json> liste_;
  QString hata_;
  TeslimYenileme yenileme_;
  QVBoxLayout *duzen_ = nullptr;
};

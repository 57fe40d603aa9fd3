// The tab "Paket ilanları" of the pools page: the applications the courier
// firm's couriers made to businesses' package listings, read-only, read at
// the start and every 60 s.
//
// The listing tabs, each reading with "k" = the business code:
// `TeslimFirmaPaketIlanlari` (`firma_paket_ilanlari`, re-read every 60 s by
// `TeslimYenileme`), `TeslimKuryeFirmasiIlanAyarlari` (`ilan_ayarlari`: both
// records read together; its fields, the per-courier POS and handover fields,
// live on over redraws; "Aldım" takes the cash in hand only for an empty field,
// refuses an amount that does not read ("Tutar bir sayı olmalı.") and is off
// while its handover runs) and `TeslimYogunlukHaritasi` (`yogunluk_haritasi`:
// the controls and the intermediary map are kept, the texts and the cell tiles
// are drawn anew; tiles in 3, 2 or 1 columns by width). Their small parts
// (`bolum`, `rozet`, `saat`, `kucukDugme`, `girdi`, `bilgiKutusu`) are in
// `ortak/teslim/teslim_ilan_ayarlari`; fixed colours in
// `tema/teslim_bolge_renkleri`.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "veri/kurye_firmasi_ilanlari.h"

class QVBoxLayout;

namespace firma_paket_ilanlari {
using kurye_firmasi_ilanlari::Basvuru;
// The badge of an application: its label (with " · teslim" or " · iptal"
// from the listing's state) and whether it is the waiting, the chosen or a
// grey one.
struct Rozet {
  QString metin;
  enum class Tur { bekliyor, secildi, diger } tur = Tur::diger;
  bool operator==(const Rozet &) const = default;
};
Rozet rozet(const Basvuru &basvuru);
// The fee text: "150 TL + KDV", "99,90 TL + KDV".
QString ucret(const Basvuru &basvuru);
}  // namespace firma_paket_ilanlari

class TeslimFirmaPaketIlanlari : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimFirmaPaketIlanlari(QString kod, QWidget *ust = nullptr);
  ~TeslimFirmaPaketIlanlari() override;

  const std::optional<QList<firma_paket_ilanlari::Basvuru>> &basvurular() const { return liste_; }
  const QString &hata() const { return hata_; }
  QTimer *yenilemeSaati() const { return yenileme_.zamanlayici(); }
  QCoro::Task<> yukle();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_;
  std::optional<QList<firma_paket_ilanlari::Basvuru>> liste_;
  QString hata_;
  TeslimYenileme yenileme_;
  QVBoxLayout *duzen_ = nullptr;
};

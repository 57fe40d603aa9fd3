// A courier's second shift somewhere else than at his first firm: the first
// firm read from his assignment, and the window in which the courier firm
// picks another linked firm, one of its pools or the package listings and
// sends the work there ("kurye_ikinci_mesai").
//
// `ilkFirmaOku` (the assignment's first firm, never fails) and the second-shift
// window `EkMesaiPenceresi` (pools end with "Paket ilanları", "ILAN"). What
// they read and send is `veri/calisan_ek_mesai`.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>

#include "platform/json.h"
#include "veri/calisan_ek_mesai.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ekip_ek_mesai {

using calisan_ek_mesai::IlkFirma;
using calisan_ek_mesai::ilkFirmaOku;
using calisan_ek_mesai::Secenek;

// The work to place: the label shown after "Düzenli: " or "Süreli: ", the
// kind ("mesaiProgrami" or "geciciCalisma") and the data sent as "veri".
struct EkMesaiIsi {
  QString etiket;
  QString tur;
  Json veri;
};

// Shows the window and completes once it is closed.
QCoro::Task<> ekMesaiPenceresi(QWidget *ekran, QString ilkFirmaKodu, EkMesaiIsi is, QString kod, QString tel);

}  // namespace ekip_ek_mesai

// The window itself ("EkMesaiPenceresi").
class EkMesaiPenceresi : public QDialog {
  Q_OBJECT
 public:
  EkMesaiPenceresi(QString ilkFirmaKodu, ekip_ek_mesai::EkMesaiIsi is, QString kod, QString tel,
                   QWidget *ust = nullptr);

  const std::optional<QList<ekip_ek_mesai::Secenek>> &firmalar() const { return firmalar_; }
  const QList<ekip_ek_mesai::Secenek> &havuzlar() const { return havuzlar_; }
  const QString &secim() const { return secim_; }
  const QString &mesaj() const { return mesaj_; }
  bool gonderiliyor() const { return gonderiliyor_; }
  void sec(const QString &secim);
  std::optional<ekip_ek_mesai::Secenek> _secFirma() const;
  std::optional<ekip_ek_mesai::Secenek> _secHavuz() const;
  QCoro::Task<> _gonder();

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> firmalariOku();
  QCoro::Task<> havuzlariOku();
  void ciz();
  QWidget *liste(const QList<ekip_ek_mesai::Secenek> &l, const QString &onek, int enCok);

  QString ilkKod_;
  ekip_ek_mesai::EkMesaiIsi is_;
  QString kod_, tel_;
  std::optional<QList<ekip_ek_mesai::Secenek>> firmalar_;
  // The failure of the linked firms' read; shown until read again.
  std::exception_ptr firmaHatasi_;
  QList<ekip_ek_mesai::Secenek> havuzlar_;
  QString secim_;
  QString mesaj_;
  bool gonderiliyor_ = false;
  QVBoxLayout *govdeDuzeni_ = nullptr;
  QPointer<QWidget> govde_;
};

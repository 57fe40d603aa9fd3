// A courier's second shift somewhere else than at his first firm: the first
// firm read from his assignment, and the window in which the courier firm
// picks another linked firm, one of its pools or the package listings and
// sends the work there ("kurye_ikinci_mesai").
//
// `ilkFirmaOku` (the assignment's first firm, never fails) and the second-shift
// window `EkMesaiPenceresi` ("kurye_ikinci_mesai"; pools end with "Paket
// ilanları", "ILAN"). Its procedures and "gecici_calisma_kaldir" are called
// from `veri/mesai_programi_islem`.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>

#include "platform/json.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ekip_ek_mesai {

// The firm named in the courier's assignment and his program there.
struct IlkFirma {
  QString ad;
  QString kod;
  std::optional<Json> program;  // day name to {"baslangic", "bitis"}
};

// The work to place: the label shown after "Düzenli: " or "Süreli: ", the
// kind ("mesaiProgrami" or "geciciCalisma") and the data sent as "veri".
struct EkMesaiIsi {
  QString etiket;
  QString tur;
  Json veri;
};

// A firm or a pool to choose.
struct Secenek {
  QString ad;
  QString kod;
};

// Only for a courier firm ("kuryeFirmasi") whose courier works at a firm
// ("gorev" of kind "firma"); never fails: a failed status read gives
// nothing, a failed program read the firm without a program.
QCoro::Task<std::optional<IlkFirma>> ilkFirmaOku(QString kod, QString tel);

// The choices of the two answers: the linked firms other than the first
// one, and the pools with the package listings ("ILAN") last.
QList<Secenek> firmalarOf(const Json &cevap, const QString &ilkFirmaKodu);
QList<Secenek> havuzlarOf(const Json &cevap);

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

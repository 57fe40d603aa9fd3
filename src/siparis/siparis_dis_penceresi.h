// The register's outside-order dialog: the cart goes to the courier pool
// for delivery or out as a take-away, with the customer asked in the dialog.
//
// `siparis_girisi::disPenceresi`, the register's outside-order dialog
// (`detail::DisPenceresi`: courier or take-away, the customer typed in the
// dialog) that sends the cart through the offline queue and hands on the same
// offline copy as the form's save (`SiparisGirisiDurumu::cevrimdisiKopya`). Its
// save outlives the dialog: a save that ends after the dialog was closed still
// clears the form, plays the sound and calls the saved callback, as long as the
// form lives; a dialog opened again for the form meanwhile starts busy and
// closes with that save. It closes on a tap outside
// (`bilesenler::disaTiklayincaKapanir`, shared with the order window's
// pop-ups).
#pragma once
#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace siparis_girisi {
namespace detail {
class SiparisGirisiDurumu;

// The dialog over one form's cart. Its save goes on when the dialog is closed
// meanwhile; a dialog opened again for the same form while that save runs
// starts busy and is closed by the save's success.
class DisPenceresi : public QDialog {
  Q_OBJECT
 public:
  DisPenceresi(SiparisGirisiDurumu *durum, QWidget *ust);
  ~DisPenceresi() override;

  bool gelal() const { return gelal_; }
  const QString &odeme() const { return odeme_; }
  bool mesgul() const { return mesgul_; }
  const QString &hata() const { return hata_; }

  // Pieces, for tests.
  QLabel *baslikEtiketi() const { return baslik_; }
  QPushButton *kapatDugmesi() const { return kapat_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *telefonAlani() const { return telefon_; }
  QPushButton *kuryeDugmesi() const { return kurye_; }
  QPushButton *gelalDugmesi() const { return gelalDugme_; }
  QPlainTextEdit *adresAlani() const { return adres_; }
  QPlainTextEdit *aciklamaAlani() const { return aciklama_; }
  QComboBox *odemeKutusu() const { return odemeKutusu_; }
  QLabel *hataEtiketi() const { return hataEtiketi_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }

  // The main button's action.
  void kaydet();
  // The end of a save of this dialog's form (also one started by an earlier
  // dialog): a success closes it; a failure frees it with the failure's text.
  void kayitBitti(bool tamam, const QString &hata);
  SiparisGirisiDurumu *durum() const { return durum_; }

 private:
  void modSec(bool gelal);
  void ciz();

  QPointer<SiparisGirisiDurumu> durum_;
  bool gelal_ = false;
  QString odeme_;
  bool mesgul_ = false;
  QString hata_;
  QLabel *baslik_ = nullptr;
  QPushButton *kapat_ = nullptr;
  QLineEdit *ad_ = nullptr;
  QLineEdit *telefon_ = nullptr;
  QPushButton *kurye_ = nullptr;
  QPushButton *gelalDugme_ = nullptr;
  QPlainTextEdit *adres_ = nullptr;
  QPlainTextEdit *aciklama_ = nullptr;
  QComboBox *odemeKutusu_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QPushButton *kaydet_ = nullptr;
};

}  // namespace detail

// Shows the dialog over `ust` for the cart of `durum` (a form in its
// register layout) and completes when the dialog has closed. A save clears
// the form, plays "siparisEklendi" and hands the order to the form's saved
// callback, also when the dialog was closed while the save ran.
QCoro::Task<> disPenceresi(detail::SiparisGirisiDurumu *durum, QWidget *ust);

}  // namespace siparis_girisi

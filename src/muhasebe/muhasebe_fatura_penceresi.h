// Accounting's invoice window: one sale of the last days that has no document
// yet becomes an e-Arşiv or e-Fatura (or an e-Adisyon for a table bill), sent
// to the integrator at once when one is connected, else kept as a draft. The
// register has its own window of the same task (ortak/kasa); the connection
// check, the buyer, the cutting and the result sentence are shared with it.
#pragma once
#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <optional>

#include "ortak/kasa/kasa_alim_ortak.h"
#include "platform/json.h"

class QLineEdit;
class QPushButton;

namespace stok_muhasebe_ek {

// Opens the window for the sale over `baglam` (a press outside it closes it)
// and completes when it is closed.
QCoro::Task<> faturaKes(QWidget *baglam, QString kaynak, QString kaynakId, QString kod);

}  // namespace stok_muhasebe_ek

namespace muhasebe {

class FaturaPenceresi : public kasa_alim::detail::YenidenCizilen {
  Q_OBJECT
 public:
  FaturaPenceresi(QString kod, QString kaynak, QString kaynakId, QWidget *ust = nullptr);

  // Cuts the document: the draft, then the sending when connected.
  QCoro::Task<> kes();
  // The buyer as typed, only the keys of the chosen kind.
  Json alici() const;
  void aliciTuruSec(const QString &tur);

  // Tests.
  std::optional<bool> bagli() const { return bagli_; }
  bool mesgul() const { return mesgul_; }
  QString hata() const { return hata_; }
  QString sonuc() const { return sonuc_; }
  QLineEdit *alan(const QString &anahtar) const { return alanlar_.value(anahtar); }

 Q_SIGNALS:
  void kapatIstendi();

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  QCoro::Task<> baglantiOku();

  QString kod_, kaynak_, kaynakId_;
  std::optional<bool> bagli_;
  QString aliciTuru_ = QStringLiteral("bireysel");
  QMap<QString, QLineEdit *> alanlar_;
  bool eAdisyon_ = false;
  bool mesgul_ = false;
  QString hata_, sonuc_;
};

}  // namespace muhasebe

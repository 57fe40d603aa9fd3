// The invoice dialog: one finished sale, order or table bill becomes an
// e-Arşiv or e-Fatura document (or an e-Adisyon for a table bill); a draft
// while no integrator is connected.
#pragma once
#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <exception>
#include <optional>

#include "ortak/kasa/kasa_alim_ortak.h"
#include "platform/json.h"

class QLineEdit;
class QDialog;
class TstKasaFatura;

namespace kasa_fatura {

// Shows the dialog; completes with true when a result was shown and then
// closed, false when closed from the form, nothing when dismissed.
QCoro::Task<std::optional<bool>> faturaPenceresiAc(QWidget *baglam, QString firmaKodu, QString kaynak,
                                                   QString kaynakId);

namespace detail {

// A failure's text for the dialog: the backend's message (any other failure
// its text without the first "Exception: "), then everything up to and
// including the first "EBELGE:" and the blanks after it removed.
QString hata(std::exception_ptr e);
QString ebelgeKodunuAt(const QString &metin);
// The result sentence for a document map, by its `durum`.
QString sonucMetni(const Json &belge);

class FaturaPenceresi : public kasa_alim::detail::YenidenCizilen {
  Q_OBJECT
 public:
  FaturaPenceresi(QString firmaKodu, QString kaynak, QString kaynakId, QWidget *ust = nullptr);
  // Answer codes of the dialog it stands in.
  static constexpr int sonucla = 1;  // a result was shown
  static constexpr int formdan = 2;  // closed from the form

 protected:
  void kur(QVBoxLayout *l) override;

 private:
  friend class ::TstKasaFatura;
  QCoro::Task<> baglantiOku();
  QCoro::Task<> kes();
  QLineEdit *alan(const char *anahtar);
  QString d(const char *anahtar) const;
  Json alici() const;
  void kapat();

  QString firmaKodu_, kaynak_, kaynakId_;
  std::optional<bool> bagli_;
  QString aliciTuru_ = QStringLiteral("bireysel");
  QMap<QString, QLineEdit *> alanlar_;
  bool eAdisyon_ = false;
  bool mesgul_ = false;
  QString hata_;
  QString sonuc_;
};

}  // namespace detail
}  // namespace kasa_fatura

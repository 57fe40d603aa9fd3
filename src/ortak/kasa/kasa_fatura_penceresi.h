// The invoice dialog: one finished sale, order or table bill becomes an
// e-Arşiv or e-Fatura document (or an e-Adisyon for a table bill); a draft
// while no integrator is connected.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "ortak/kasa/kasa_alim_ortak.h"
#include "platform/json.h"
#include "veri/kasa_kayitlari.h"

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
// The invoice work that the register's window and accounting's window share:
// the result sentence, the connection check and the cutting are
// `kasa_kayitlari::faturaSonucu`, `eBelgeBagliMi` and `faturaKes`.
inline QString sonucMetni(const Json &belge) { return kasa_kayitlari::faturaSonucu(belge); }
inline QCoro::Task<bool> bagliMi(QString firmaKodu) {
  return kasa_kayitlari::eBelgeBagliMi(std::move(firmaKodu));
}
// The buyer of the chosen kind ("bireysel" or "kurumsal"): only that kind's
// keys, each with the text `alan` gives for it.
Json aliciHaritasi(const QString &tur, const std::function<QString(const char *)> &alan);
// The buyer's fields of that kind as the form shows them: key and label.
QList<std::pair<const char *, QString>> aliciAlanlari(const QString &tur);
// The invoice window's dialog over `baglam` (object name `ad`, "Fatura kes",
// 448 wide): `pencere` scrolled inside it, 20 px in from its edges.
QDialog *faturaDiyalogu(QWidget *baglam, const QString &ad, QWidget *pencere);
inline QCoro::Task<Json> belgeKes(QString firmaKodu, QString kaynak, QString kaynakId, Json alici,
                                  bool eAdisyon) {
  return kasa_kayitlari::faturaKes(std::move(firmaKodu), std::move(kaynak), std::move(kaynakId),
                                   std::move(alici), eAdisyon);
}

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

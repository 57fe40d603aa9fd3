// A WhatsApp campaign to the customers who agreed to hear about campaigns:
// title, reward per customer and text, the expected cost, the confirmation,
// the send and the campaigns sent so far. The backend sets the reward aside
// from the balance and keeps to one campaign a day.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"

namespace isletme_ayar_odeme_ortak {
class AyarKutusu;
}

namespace kampanya_gonder {
// The reward per customer of a typed text: "," read as ".", "." always the
// decimal point ("1.000" gives 1); 0 when it does not read.
double odul(const QString &metin);
}  // namespace kampanya_gonder

class KampanyaGonderKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit KampanyaGonderKutusu(QString kod, QWidget *ust = nullptr);

  bool yuklendi() const { return kayit_.has_value(); }
  QString hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }
  double odul() const;
  isletme_ayar_odeme_ortak::AyarKutusu *baslikAlani() const { return baslik_; }
  isletme_ayar_odeme_ortak::AyarKutusu *odulAlani() const { return odul_; }
  isletme_ayar_odeme_ortak::AyarKutusu *mesajAlani() const { return mesaj_; }

 private:
  QCoro::Task<> _oku();
  QCoro::Task<> _gonder();
  int _onayli() const;
  bool _gonderilebilir() const;
  void _guncelle();
  void _ciz();

  QString kod_;
  std::optional<Json> kayit_;
  QString hata_;
  bool mesgul_ = false;
  isletme_ayar_odeme_ortak::AyarKutusu *baslik_ = nullptr;
  isletme_ayar_odeme_ortak::AyarKutusu *odul_ = nullptr;
  isletme_ayar_odeme_ortak::AyarKutusu *mesaj_ = nullptr;
  QWidget *govde_ = nullptr;
};

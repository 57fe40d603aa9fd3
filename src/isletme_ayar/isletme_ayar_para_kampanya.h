// A WhatsApp campaign to the customers who agreed to hear about campaigns:
// title, reward per customer and text, the expected cost, the confirmation,
// the send and the campaigns sent so far. The backend sets the reward aside
// from the balance and keeps to one campaign a day.
//
// `KampanyaGonderKutusu` ("kampanya") and `ReklamVerKutusu` ("reklam-ver"):
// their fields live across redraws; a keystroke only updates what follows it
// (the cost line, the estimate, the send button; the ad form keeps pointers to
// these from its last drawing instead of searching its children).
// `kampanya_gonder::odul` and `reklam_ver::sayi` read "." as the decimal point
// ("1.000" is 1). The ad form's catalogue is one `reklam_ver::KatalogModeli`
// for the box's life (heading and product lines folded once when the catalogue
// arrives; the ticked products with their own discount texts in ticking order;
// the general discount) in a `QListView` of at most 224 px painted by a
// delegate: a ticked line gets its discount field as a persistent editor, a
// press elsewhere on a product's line ticks it. Ticking, a discount and the
// general discount change only the lines they concern; the budget, the fee and
// the title touch no line. "v" is built in key order by
// `ReklamVerKutusu::gonderilecek`.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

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
  std::optional<isletme_ayar_arka::KampanyaDurumu> kayit_;
  QString hata_;
  bool mesgul_ = false;
  isletme_ayar_odeme_ortak::AyarKutusu *baslik_ = nullptr;
  isletme_ayar_odeme_ortak::AyarKutusu *odul_ = nullptr;
  isletme_ayar_odeme_ortak::AyarKutusu *mesaj_ = nullptr;
  QWidget *govde_ = nullptr;
};

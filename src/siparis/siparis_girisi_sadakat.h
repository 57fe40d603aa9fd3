// Loyalty in order entry: what the customer redeems for one order, and the
// field that looks the account up and asks the backend for the discount.
#pragma once
#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/sadakat.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// What is redeemed: a coupon code, a number of points, the earned gift.
struct SadakatSecimi {
  QString kupon;
  double puan = 0;
  bool hediye = false;

  // "kupon" (trimmed, when not empty), "puan" (above 0), "hediye" (true).
  Json parametreler() const;
  bool etkin() const;
  void temizle();
};

namespace siparis_girisi {
// The typed points: a decimal comma accepted, above 0 rounded half away from
// zero to 2 decimals, anything else 0.
double puanOku(const QString &metin);
// The typed coupon: upper case, white space removed, at most 20 characters.
QString kuponOku(const QString &metin);
}  // namespace siparis_girisi

// The loyalty field: the customer's account by phone (400 ms after the phone
// is complete), the choice, and the discount preview (350 ms after a change).
// A preview's answer or failure is used only while the lines, phone, coupon,
// points and gift it was asked for are still the current ones, so an older
// answer that arrives late never replaces a newer one.
class SadakatAlani : public QWidget {
  Q_OBJECT
 public:
  struct Ayar {
    QString kod;
    Json kalemler = Json::array();  // the lines as sent
    QString telefon;
    std::function<void(const QString &)> telefonDegisti;  // none: no phone input
    SadakatSecimi *secim = nullptr;                       // owned by the host
    std::function<void(double)> indirimDegisti;
    bool buyuk = false;
  };
  explicit SadakatAlani(Ayar ayar, QWidget *ust = nullptr);
  ~SadakatAlani() override;

  // The host's redraw: new lines and phone; fields follow the choice.
  void guncelle(const Json &kalemler, const QString &telefon);

  double indirim() const { return indirim_; }
  QString hata() const { return hata_; }
  const std::optional<sadakat::MusteriSadakati> &bilgi() const { return bilgi_; }
  QLineEdit *kuponAlani() const { return kupon_; }
  QLineEdit *puanAlani() const { return puan_; }
  QLineEdit *telefonAlani() const { return tel_; }
  QCheckBox *hediyeKutusu() const { return hediye_; }
  QLabel *etiket() const { return etiket_; }

 Q_SIGNALS:
  void onizlendi();
  void bilgiGeldi();
  // A preview answer for an older choice arrived and was dropped.
  void eskiCevapAtildi();

 private:
  void bilgiOku();
  void onizle();
  void degisti();
  void ciz();
  QString imza() const;
  QCoro::Task<> bilgiSor(QString tel);
  QCoro::Task<> onizlemeSor(QString imza, sadakat::OnizlemeIstegi istek);
  void yaz(double indirim, QString hata);

  Ayar ayar_;
  std::optional<sadakat::MusteriSadakati> bilgi_;
  double indirim_ = 0;
  QString hata_;
  QString sonTel_;
  QString sonImza_;
  QString bekleyenTel_;
  QLineEdit *tel_ = nullptr;
  QLineEdit *puan_ = nullptr;
  QLineEdit *kupon_ = nullptr;
  QCheckBox *hediye_ = nullptr;
  QLabel *etiket_ = nullptr;
  QLabel *damga_ = nullptr;
  QLabel *puanBilgi_ = nullptr;
  QPushButton *hepsi_ = nullptr;
  QLabel *puanEtiket_ = nullptr;
  QLabel *indirimEtiket_ = nullptr;
  QLabel *hataEtiket_ = nullptr;
  QTimer *bilgiZamani_ = nullptr;
  QTimer *onizlemeZamani_ = nullptr;
  std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

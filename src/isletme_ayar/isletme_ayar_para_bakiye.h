// The prepaid balance of a business (or a headquarters) with the platform:
// the balance and what waits for approval, top-up by card on the payment
// provider's page or by an announced bank transfer, the paid services with
// who pays each, and the movements.
//
// `BakiyeKutusu` ("bakiye" while "merkez_kisitim" is empty, and the
// headquarters payments page as "merkezBakiye" + code with its own return path,
// title, success text and re-read): `veri/bakiye::bakiyem`, "havale_bildir",
// the card page through `Agac::fonksiyon("baglanti")` and
// `stok_web_kutusu::webKutusu`, closed when an address's host equals
// `ayarlar::webAdresi()`'s; after "tamam" a second read
// `BakiyeKutusu::ikinciOkumaMs` (4 s) later on a `CanliSaati`
// (`Canli::qtSaati()` unless `saatAyarla` gives a test's `ElleSaat`); the box
// stays busy until that read has come, and its destruction cancels the wait.
// Object names start with "bakiye" so that the headquarters page's own labels
// stay unique.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

class CanliSaati;
class QLineEdit;
class QVBoxLayout;

class BakiyeKutusu : public QWidget {
  Q_OBJECT
 public:
  struct Ayar {
    QString donus = QStringLiteral("/panel/ayarlar#bakiye");
    QString baslik = QStringLiteral("Bakiye ve ödemeler");
    QString basariMetni =
        QStringLiteral("Ödeme alındı; bakiye birkaç saniye içinde güncellenir (PayTR bildirimi).");
    // Called after each read that follows the payment page.
    std::function<void()> sonra;
  };
  explicit BakiyeKutusu(QString kod, QWidget *ust = nullptr);
  BakiyeKutusu(QString kod, Ayar ayar, QWidget *ust = nullptr);
  ~BakiyeKutusu() override;

  // The second read after a paid card top-up waits this long: the payment
  // provider's notice reaches the backend a little after the page returns.
  static constexpr int ikinciOkumaMs = 4000;

  bool yuklendi() const { return kayit_.has_value(); }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  // The typed amount: the amount field read as money, 0 when unreadable.
  double tutar() const;
  QLineEdit *tutarAlani() const { return tutar_; }
  QLineEdit *notAlani() const { return not_; }
  // The clock the second read waits on (Qt's timers unless a test sets one).
  void saatAyarla(CanliSaati *saat) { saat_ = saat; }

 private:
  QCoro::Task<> _oku();
  QCoro::Task<> _kart();
  QCoro::Task<> _ikinciOkuma();
  QCoro::Task<> _havale();
  void _ciz();
  QList<QWidget *> _kartOgeleri(const isletme_ayar_arka::BakiyeDurumu &k, bool yeter);
  QList<QWidget *> _havaleOgeleri(const isletme_ayar_arka::BakiyeDurumu &k, bool yeter);

  QString kod_;
  Ayar ayar_;
  std::optional<isletme_ayar_arka::BakiyeDurumu> kayit_;
  QString hata_;
  QString mesaj_;
  bool mesgul_ = false;
  CanliSaati *saat_ = nullptr;
  std::function<void()> ikinciIptal_;
  // The open state of the two sections, kept through redraws.
  bool hizmetlerAcik_ = false;
  bool hareketlerAcik_ = false;
  QLineEdit *tutar_ = nullptr;
  QLineEdit *not_ = nullptr;
  QWidget *govde_ = nullptr;
};

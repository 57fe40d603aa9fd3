// Loyalty at the register: the customer's phone, coupon, points and gift.
#pragma once
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/sadakat.h"

class QLabel;
class QLineEdit;
class QHBoxLayout;

class TstKasaSadakat;
class TstKasaEkrani;

namespace kasa_sadakat {

// True when at least 10 digits remain after every non-digit is removed.
bool telefonTamam(const QString &telefon);

// The text shown for a failed preview: the backend's message (any other
// failure: its text) without everything up to and including the first
// "SADAKAT:", "SIPARIS:" or "KASA:" and the blanks after it.
QString hata(std::exception_ptr e);
QString hataMetninden(const QString &metin);

// What the coupon field keeps of a typed text: Turkish upper case, no white
// space, at most 20 characters.
QString kuponNormal(const QString &yazilan);
// A typed number: "," read as ".", unreadable as 0.
double sayiOku(const QString &yazilan);

// The loyalty choice of a register sale; an unchangeable value.
class SadakatSecimi {
 public:
  SadakatSecimi() = default;
  SadakatSecimi(QString kupon, double puan, bool hediye)
      : kupon_(std::move(kupon)), puan_(puan), hediye_(hediye) {}
  const QString &kupon() const { return kupon_; }
  double puan() const { return puan_; }
  bool hediye() const { return hediye_; }
  SadakatSecimi kopya(std::optional<QString> kupon = std::nullopt, std::optional<double> puan = std::nullopt,
                      std::optional<bool> hediye = std::nullopt) const;
  // "kupon" (trimmed, only when not empty), "puan" (only above 0), "hediye"
  // (true, only when chosen), in this order; the empty choice gives {}.
  Json parametreler() const;
  bool aktif() const;
  bool operator==(const SadakatSecimi &) const = default;

 private:
  QString kupon_;
  double puan_ = 0;
  bool hediye_ = false;
};

// The strip under the register's cart: the customer's phone, the stamp card
// or points balance, the gift, points to spend, the coupon and the discount
// the backend previews. The register owns the phone and the choice; the
// area reports every change through the callbacks and never sells.
class KasaSadakatAlani : public QWidget {
  Q_OBJECT
 public:
  struct Geri {
    std::function<void(const QString &)> telefonDegisti;
    std::function<void(const SadakatSecimi &)> secimDegisti;
    std::function<void(double)> indirimDegisti;
  };
  KasaSadakatAlani(QString kod, Json kalemler, QString telefon, SadakatSecimi secim, Geri geri,
                   bool kasa = true, QWidget *ust = nullptr);
  ~KasaSadakatAlani() override;
  // The register's new inputs.
  void guncelle(Json kalemler, QString telefon, SadakatSecimi secim);

 private:
  friend class ::TstKasaSadakat;
  friend class ::TstKasaEkrani;
  void degisti();
  void musteriOku(QString tel);
  void onizle(Json kalemler, QString tel, SadakatSecimi secim, QString imza);
  void ciz();

  QString kod_;
  Json kalemler_;
  QString telefon_;
  SadakatSecimi secim_;
  Geri geri_;
  bool kasa_;

  std::optional<sadakat::KasaMusterisi> musteri_;
  std::optional<double> onizleme_;  // the previewed discount
  QString hata_;
  QTimer telefonZamani_;
  QTimer onizlemeZamani_;
  QString sonTelefon_;
  QString sonImza_;
  bool ilk_ = true;

  QLineEdit *tel_ = nullptr;
  QLineEdit *puan_ = nullptr;
  QLineEdit *kupon_ = nullptr;
  QWidget *musteriKutusu_ = nullptr;
  QWidget *puanKutusu_ = nullptr;
  QLabel *indirim_ = nullptr;
  QLabel *hataYazi_ = nullptr;
  QHBoxLayout *musteriSatiri_ = nullptr;
};

}  // namespace kasa_sadakat

// The small controls of the order board: the food platform table with its
// badge and the platform box of an order, the automatic pool switch and the
// estimated preparation line.
#pragma once
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/hazirlik_ayari.h"

class AlanDenetimi;
class QLineEdit;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace siparisler {

struct Platform {
  QString ad;
  QString kisa;
};
// The food platform of a key ("trendyol", ...); nothing for another key.
std::optional<Platform> platform(const QString &anahtar);

}  // namespace siparisler

namespace siparisler::detail {

// The platform's short code on its colour, its name as tooltip; zero size for
// a key not in the table.
class PlatformRozeti : public QLabel {
  Q_OBJECT
 public:
  explicit PlatformRozeti(const QString &anahtar, QWidget *ust = nullptr);
};

// The box of a platform order in the order window: its platform, a re-read,
// a reminder and this computer's note of the platform's support number.
class PlatformKutusu : public QFrame {
  Q_OBJECT
 public:
  PlatformKutusu(Json siparis, std::function<void()> yenile, QWidget *ust = nullptr);
  QString anahtar() const;
  QString kayitli() const { return kayitli_; }
  void kaydet();

 private:
  void ciz();
  Json siparis_;
  std::function<void()> yenile_;
  QString kayitli_;
  bool duzenliyor_ = false;
  bool yenileniyor_ = false;
  QLineEdit *alan_ = nullptr;
  QPushButton *yenileDugmesi_ = nullptr;
  QWidget *numara_ = nullptr;
};

// Whether incoming orders go to the pool at once or wait for approval.
class OtomatikHavuzAnahtari : public QWidget {
  Q_OBJECT
 public:
  OtomatikHavuzAnahtari(QString kod, bool gomulu, QWidget *ust = nullptr);
  std::optional<bool> acik() const { return acik_; }
  QString hata() const { return hata_; }
  QPushButton *dugme() const { return dugme_; }
  void degistir();

 private:
  void ciz();
  QString kod_;
  bool gomulu_ = false;
  std::optional<bool> acik_;
  QString hata_;
  QPushButton *dugme_ = nullptr;
  QLabel *aciklama_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
};

// "Tahmini hazırlanma şu an ~N dk (taban M dk + mutfak yükü) · ..." with an
// editor for the base. The board builds it afresh after every re-read.
class TahminiHazirlik : public QWidget {
  Q_OBJECT
 public:
  explicit TahminiHazirlik(QString kod, QWidget *ust = nullptr);
  const std::optional<hazirlik_ayari::Rakamlar> &rakamlar() const { return rakamlar_; }
  void oku();

 private:
  void ciz();
  void kaydet();
  QString kod_;
  std::optional<hazirlik_ayari::Rakamlar> rakamlar_;
  bool duzenliyor_ = false;
  QHBoxLayout *duzen_ = nullptr;
  QLineEdit *alan_ = nullptr;
  // The base's check: whole minutes, named beside the field as typed.
  AlanDenetimi *denetim_ = nullptr;
};

}  // namespace siparisler::detail

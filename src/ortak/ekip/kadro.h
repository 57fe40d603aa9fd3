// The staff cards of the staff page: the join requests (people who asked to
// work for the business, accepted as employees, on request offered the
// manager role, or rejected; no room while none is open) and the staff
// positions (the places the business needs, each filled by one employee or
// courier through an offer the person accepts in the employee app).
//
// The join requests card `KatilimIstekleri` (hidden while empty; once a request
// is accepted as manager the assignment `mudurler::mudurAta`
// (`src/veri/mudurler`, shared with the managers card) goes out even when the
// card has left the screen meanwhile) and the staff positions card `Kadro`
// (unsaved choices in insertion order, sent one call after another and all kept
// after a refusal; "＋ Ekle" waits for its answer so that a double press adds
// one place). Both stand above the tab row, made once the first staff list has
// arrived, and run the page's re-read after their changes. What they read and
// send is `veri/calisan_kadrosu`.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "veri/calisan_kadrosu.h"

namespace bilesenler {
struct Yazim;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class KatilimIstekleri : public QWidget {
  Q_OBJECT
 public:
  // `degisti` runs after every acceptance, so that the host reads its staff
  // list again.
  KatilimIstekleri(QString kod, std::function<void()> degisti, QWidget *ust = nullptr);
  const QList<calisan_kadrosu::KatilimIstegi> &istekler() const { return istekler_; }
  QString hata() const { return hata_; }

  // The local date of a request time (epoch ms): "07.03.2025".
  static QString tarih(qint64 zaman);

 private:
  friend class TstCalisanlar;
  QCoro::Task<> oku();
  QCoro::Task<> karar(Json id, bool kabul, std::optional<QString> mudurTel);
  void ciz();

  QString kod_;
  std::function<void()> degisti_;
  QList<calisan_kadrosu::KatilimIstegi> istekler_;
  QString hata_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
};

class Kadro : public QWidget {
  Q_OBJECT
 public:
  // `degisti` runs after every successful change call.
  Kadro(QString kod, std::function<void()> degisti, QWidget *ust = nullptr);

  // One unsaved choice for a position; all three empty vacates it.
  struct Degisiklik {
    qint64 yer = 0;
    std::optional<QString> ad;
    std::optional<qint64> calisan;
    std::optional<QString> kurye;
  };
  const std::optional<calisan_kadrosu::KadroListesi> &liste() const { return liste_; }
  const QList<Degisiklik> &degisiklikler() const { return degisiklikler_; }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }

 private:
  friend class TstCalisanlar;
  friend struct bilesenler::Yazim;
  QCoro::Task<> oku();
  // A change call under way: its positions shown, the host told.
  QCoro::Task<bool> cagir(QCoro::Task<std::optional<calisan_kadrosu::KadroListesi>> is);
  QCoro::Task<> ekle();
  QCoro::Task<> sil(qint64 id);
  QCoro::Task<> kaydetBildir();
  void degistir(Degisiklik d);
  void birak(qint64 yer);
  const Degisiklik *degisiklik(qint64 yer) const;
  void ciz();
  QWidget *yer(const calisan_kadrosu::KadroYeri &y, QWidget *ust);

  QString kod_;
  std::function<void()> degisti_;
  std::optional<calisan_kadrosu::KadroListesi> liste_;
  QList<Degisiklik> degisiklikler_;
  std::optional<qint64> acik_;
  QString hata_;
  QString mesaj_;
  bool kaydediliyor_ = false;
  bool ekleniyor_ = false;
  QLineEdit *ad_ = nullptr;
  QPushButton *ekleDugmesi_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};

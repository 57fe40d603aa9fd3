// The two small controls of a receipt line: the stock item picker (the
// matched item; opened, a search of the business's items, a new item from
// the search text, removing the match) and the quantity box (a typed amount
// handed over when the box is left). Neither changes anything itself: each
// gives its result to its owner's action.
#pragma once
#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "stok/stok_arka.h"
#include "veri/stok.h"

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace stok_telefon {

// The unit a new item gets from its line: the line's unit, "adet" when it has
// none or it is "koli".
QString yeniKalemBirimi(const Json &satir);
QString yeniKalemBirimi(const stok_arka::TelefonSatiri &satir);

class KalemSec : public QWidget {
  Q_OBJECT
 public:
  // `secildi` gets the chosen item's id, 0 for "no item".
  KalemSec(QString kod, stok_arka::TelefonSatiri satir, std::function<void(qint64)> secildi,
           QWidget *ust = nullptr);
  ~KalemSec() override;
  // A new line of the same row (the picker keeps its search and results).
  void ayarla(stok_arka::TelefonSatiri satir);

  void ac();
  void kapat();
  // Restarts the 250 ms search timer.
  void ara();
  // Creates an item from the search text.
  QCoro::Task<> yeni();

  bool acik() const { return acik_; }
  QPushButton *kutu() const { return kutu_; }
  QLineEdit *aramaAlani() const { return q_; }
  QTimer *zamanlayici() const { return zaman_; }
  const QList<stok_verisi::StokKalemi> &sonuclar() const { return sonuclar_; }
  QString hata() const { return hata_; }
  // The rows of the open list, top to bottom (tests).
  QList<QPushButton *> satirlar() const;
  QLabel *hataEtiketi() const { return hataEtiketi_; }

 private:
  QCoro::Task<> aramaYap();
  void ciz();
  void listeyiCiz();
  QString kod_;
  stok_arka::TelefonSatiri satir_;
  std::function<void(qint64)> secildi_;
  bool acik_ = false;
  QLineEdit *q_ = nullptr;
  QList<stok_verisi::StokKalemi> sonuclar_;
  QString hata_;
  QTimer *zaman_ = nullptr;
  QPushButton *kutu_ = nullptr;
  QWidget *acikKutu_ = nullptr;
  QWidget *liste_ = nullptr;
  QVBoxLayout *listeDuzeni_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
};

// The quantity box: reads its text once it loses the focus (or Enter is
// pressed) and hands over the typed amount, or nothing for an empty or
// unreadable text.
class MiktarKutusu : public QLineEdit {
  Q_OBJECT
 public:
  MiktarKutusu(const QString &baslangic, bool uyari, bool kapali,
               std::function<void(std::optional<double>)> degisti, QWidget *ust = nullptr);
  bool uyari() const { return uyari_; }

 protected:
  void focusOutEvent(QFocusEvent *olay) override;

 private:
  bool uyari_ = false;
  std::function<void(std::optional<double>)> degisti_;
};

}  // namespace stok_telefon

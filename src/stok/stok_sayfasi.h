// The stock page: the section header, the view pills (the stock kinds that
// the business's plan kinds allow, phone goods receipts, delivery
// differences), the tool that makes stock items from the products on sale,
// the way to the suppliers, and one view below them. The chosen view is an
// app-wide value that goes back to the stock itself when the page closes.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/gozlenen.h"

class OkumaDurumu;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace stok_ortak {
class HapDugme;
}

namespace stok {

// "stok" (at start), "telefon" or "farklar"; an open stock page follows it.
GozlenenDeger<QString> &stokGorunumu();

// Which stock view the plan kinds give: the shelf stock when they hold "raf"
// and either not both kinds or the chosen kind is "market".
bool marketStokMu(const QStringList &planTurleri, const QString &seciliTur);
// The kind pills: (label, kind) in order.
QList<QPair<QString, QString>> turHaplari(const QStringList &planTurleri);
// The message after "Oluştur" for the counts of items made.
QString olusturmaMesaji(double urun, double malzeme);

// The stock-from-products tool.
class UrunlerdenStok : public QWidget {
  Q_OBJECT
 public:
  UrunlerdenStok(QString kod, std::function<void()> olustu, QWidget *ust = nullptr);
  QCoro::Task<> olustur();
  void ac(bool acik);

  bool acik() const { return acik_; }
  QString mesaj() const { return mesaj_; }
  bool hataMi() const { return hata_; }
  QPushButton *acDugmesi() const { return acDugmesi_; }
  QLineEdit *baslangicAlani() const { return baslangic_; }
  QPushButton *olusturDugmesi() const { return olusturDugmesi_; }
  QPushButton *vazgecDugmesi() const { return vazgec_; }
  QLabel *mesajEtiketi() const { return mesajEtiketi_; }

 private:
  void ciz();
  QString kod_;
  std::function<void()> olustu_;
  bool acik_ = false;
  QString mesaj_;
  bool hata_ = false;
  QLabel *mesajEtiketi_ = nullptr;
  QPushButton *acDugmesi_ = nullptr, *olusturDugmesi_ = nullptr, *vazgec_ = nullptr;
  QLineEdit *baslangic_ = nullptr;
  QWidget *form_ = nullptr;
};

}  // namespace stok

class StokSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit StokSayfasi(QString kod, QWidget *ust = nullptr);
  ~StokSayfasi() override;

  // What the page holds and shows (tests).
  bool yuklendi() const { return yuklendi_; }
  QString seciliTur() const { return tur_; }
  int yenidenSayaci() const { return sayac_; }
  QStringList planTurleri() const;
  QList<stok_ortak::HapDugme *> haplar() const;
  stok::UrunlerdenStok *urunlerdenStok() const { return urunlerden_; }
  QPushButton *tedarikDugmesi() const { return tedarik_; }
  // The view shown below the pills (null while loading).
  QWidget *gorunum() const { return gorunum_; }
  QString gorunumAnahtari() const { return anahtar_; }

 private:
  void ciz();
  QString kod_;
  QString tur_ = QStringLiteral("market");
  int sayac_ = 0;
  std::optional<Json> profil_;
  bool yuklendi_ = false;
  QHBoxLayout *haplar_ = nullptr;
  stok::UrunlerdenStok *urunlerden_ = nullptr;
  QPushButton *tedarik_ = nullptr;
  OkumaDurumu *yukleniyor_ = nullptr;
  QVBoxLayout *icerik_ = nullptr;
  QPointer<QWidget> gorunum_;
  QString anahtar_;
};

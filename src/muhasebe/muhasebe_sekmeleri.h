// Three tabs of the accounting page: expenses with the receipt reading,
// firms with their current accounts, and the VAT estimate. The first two
// show the page's summary and write through the page's action routine; the
// buttons that write are off while their write runs.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_yuvalari.h"
#include "platform/json.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace muhasebe {

// A typed amount: trimmed, "," read as the point; nothing when empty or no
// number.
std::optional<double> yazilanTutar(const QString &metin);
// The status text of the assistant's answer.
QString fisDurumu(const muhasebe_arka::FisCevabi &cevap);
// The payment form's amount for a debt: rounded to cents, a decimal comma,
// at least one decimal digit ("1234,5", "1200,0"); "" for no debt.
QString odemeOnerisi(double borc);
// The offered categories, in order.
const QStringList &giderTurleri();

class Gider : public QWidget {
  Q_OBJECT
 public:
  Gider(muhasebe_arka::MuhasebeOzeti ozet, Yap yap, QString kod, QWidget *ust = nullptr);
  void ozetAyarla(const muhasebe_arka::MuhasebeOzeti &ozet);

  QCoro::Task<> ekle();
  // Removes the expense `id` (as received) once the user agrees.
  QCoro::Task<> sil(Json id);
  // The receipt reading of the chosen files (the chooser "fisSec" when none).
  QCoro::Task<> fisten(std::optional<QStringList> dosyalar = std::nullopt);

  // Tests.
  QString kategori() const { return kategori_; }
  QString tarih() const { return tarih_; }
  std::optional<qint64> firma() const { return firma_; }
  QString durum() const { return durum_; }
  bool mesgul() const { return mesgul_; }
  QLineEdit *alan(const QString &ad) const;
  QComboBox *firmaSecimi() const { return firmaSecimi_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QPushButton *fisDugmesi() const { return fis_; }
  QLabel *durumEtiketi() const { return durumEtiketi_; }
  QStringList satirMetinleri() const;
  QPushButton *silDugmesi(int satir) const;

 private:
  void listeyiCiz();
  muhasebe_arka::MuhasebeOzeti ozet_;
  Yap yap_;
  QString kod_;
  QString kategori_ = QStringLiteral("Kira");
  QString tarih_;
  std::optional<qint64> firma_;
  QString durum_;
  bool mesgul_ = false;
  QLineEdit *kategoriAlani_ = nullptr, *tutar_ = nullptr, *belge_ = nullptr, *kdv_ = nullptr, *not_ = nullptr;
  QComboBox *firmaSecimi_ = nullptr;
  QPushButton *ekle_ = nullptr, *fis_ = nullptr, *tarihDugmesi_ = nullptr;
  QLabel *durumEtiketi_ = nullptr;
  QVBoxLayout *liste_ = nullptr;
};

class Firmalar : public QWidget {
  Q_OBJECT
 public:
  Firmalar(muhasebe_arka::MuhasebeOzeti ozet, Yap yap, QWidget *ust = nullptr);
  void ozetAyarla(const muhasebe_arka::MuhasebeOzeti &ozet);

  QCoro::Task<> ekle();
  void odemeAc(const muhasebe_arka::OzetCarisi &firma);
  void odemeKapat();
  QCoro::Task<> ode();
  QCoro::Task<> kaldir(muhasebe_arka::OzetCarisi firma);
  void hareketAc(qint64 id);

  // Tests.
  std::optional<qint64> acikOdeme() const { return acikOdeme_; }
  std::optional<qint64> acikHareket() const { return acikHareket_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *vergiAlani() const { return vergi_; }
  QLineEdit *telefonAlani() const { return telefon_; }
  QComboBox *turSecimi() const { return tur_; }
  QLineEdit *odemeTutari() const { return odemeTutar_; }
  QLineEdit *odemeNotu() const { return odemeNot_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QPushButton *satirDugmesi(qint64 id, const QString &ad) const;
  QStringList hareketMetinleri() const;
  QString toplamBorc() const;
  QLabel *borcEtiketi(qint64 id) const;

 private:
  void ciz();
  muhasebe_arka::MuhasebeOzeti ozet_;
  Yap yap_;
  QString yeniTur_ = QStringLiteral("tedarikci");
  std::optional<qint64> acikOdeme_, acikHareket_;
  QString odemeMetni_, odemeNotMetni_;
  QLineEdit *ad_ = nullptr, *vergi_ = nullptr, *telefon_ = nullptr;
  QPointer<QLineEdit> odemeTutar_, odemeNot_;
  QComboBox *tur_ = nullptr;
  QPushButton *ekle_ = nullptr;
  QVBoxLayout *liste_ = nullptr;
  bool yaziyor_ = false;
};

class Vergi : public QWidget {
  Q_OBJECT
 public:
  Vergi(QString kod, QString ilk, QString son, QWidget *ust = nullptr);

  QCoro::Task<> oku();
  QCoro::Task<> oranKaydet();

  // Tests.
  const std::optional<muhasebe_arka::VergiOzeti> &ozet() const { return ozet_; }
  QString hata() const { return hata_; }
  QLineEdit *oranAlani() const { return oran_; }
  QStringList metinler() const;

 private:
  void ciz();
  QString kod_, ilk_, son_;
  std::optional<muhasebe_arka::VergiOzeti> ozet_;
  QString hata_;
  QString oranMetni_;
  QPointer<QLineEdit> oran_;
  QVBoxLayout *duzen_ = nullptr;
};

}  // namespace muhasebe

// The connections card: the business's links to outside systems, each a row
// with a status badge whose detail takes the connection's fields, saves,
// tests and removes it. The backend decides which connections exist; the
// client adds fixed names, descriptions and a filter by the kind of business.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "tema/tema_stili.h"
#include "veri/baglanti_ayarlari.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace isletme_ekleri {

// The client's name of a kind, else the record's own name.
QString _baglantiAdi(const QString &tur, const QString &ad);
// The client's description of a kind, else the record's own.
QString _baglantiAciklamasi(const QString &tur, const QString &aciklama);
// Label and look of a state's badge.
struct Rozet {
  QString etiket;
  tema::OgeRolu rol;
};
Rozet _durumRozetiBilgisi(const QString &durum);
QLabel *_durumRozeti(const QString &durum, QWidget *ust = nullptr);
// The empty text unless an instant above 0: "DD.MM.YYYY HH:MM".
QString _tarihSaatMs(qint64 ms);
// An expandable row: title, badge, arrow; the whole row is tappable.
QWidget *_acilirSatir(bool acik, const QString &baslik, const QString &durum, std::function<void()> dokun,
                      QWidget *ust = nullptr, const QString &ek = {});
QPushButton *_dolu(const QString &metin, QWidget *ust = nullptr);
QPushButton *_cerceveli(const QString &metin, QWidget *ust = nullptr);
QPushButton *_altiCizili(QWidget *ust = nullptr);
QPushButton *_kopyaDugmesi(QWidget *ust = nullptr);

// The button row of a connection form: "Kaydet"; once the connection is set
// up also "Bağlantıyı dene" (when it can be tested) and, at the far right,
// "Bağlantıyı kaldır".
struct FormDugmeleri {
  bool mesgul = false;
  bool kurulu = false;  // the state is not "kurulmadi"
  bool deneVar = true;
  bool deneAcik = true;  // besides not busy
  QString deneIpucu;
  std::function<void()> kaydet, dene, kaldir;
};
QHBoxLayout *_formDugmeleri(const FormDugmeleri &d, QWidget *ust);

// The outcome of a connection test: one of the two texts is set.
struct DenemeSonucu {
  QString basari;
  QString hata;
};
// The outcome of a connection's test (veri/baglanti_ayarlari).
// "bagli" gives "Bağlandı", ": " and "numara" (when `numarali` and given),
// " (ad)" when given, then `basariSonu`; another state its "hata" or
// "Bağlanamadı."; any failure "Denenemedi; biraz sonra tekrar deneyin.".
QCoro::Task<DenemeSonucu> _baglantiyiDene(QCoro::Task<std::optional<baglanti_ayarlari::Deneme>> deneme,
                                          bool numarali, QString basariSonu);

}  // namespace isletme_ekleri

// The platform activity line of a connection, or nothing.
namespace PlatformOzeti {
struct Ozet {
  QString satir;
  QString hata;  // empty when none
};
std::optional<Ozet> olustur(const baglanti_ayarlari::Baglanti &kayit);
}  // namespace PlatformOzeti

// What the two connection forms (a connection's detail and the e-document
// detail) share: the busy flag, the two result texts and the test run.
class BaglantiFormu : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QString basari() const { return basari_; }
  QString hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }

 protected:
  virtual void _ciz() = 0;
  // Busy, the test `dene` makes and its text, then `yenile` reads the
  // connection again and hands it on (which may close this form); not busy.
  QCoro::Task<> _denemeAkisi(std::function<QCoro::Task<isletme_ekleri::DenemeSonucu>()> dene,
                             std::function<QCoro::Task<>()> yenile);
  bool mesgul_ = false;
  QString basari_, hata_;
};

class BaglantiAyrinti : public BaglantiFormu {
  Q_OBJECT
 public:
  // `degisti` takes the connections a change answers (nothing when they
  // could not be read).
  using Degisti = std::function<void(std::optional<QList<baglanti_ayarlari::Baglanti>>)>;
  BaglantiAyrinti(QString kod, baglanti_ayarlari::Baglanti kayit, Degisti degisti, QWidget *ust = nullptr);
  void kayitAyarla(baglanti_ayarlari::Baglanti kayit);
  const baglanti_ayarlari::Baglanti &kayit() const { return kayit_; }
  QLineEdit *alan(const QString &anahtar) const { return alanlar_.value(anahtar); }

  QCoro::Task<> _kaydet();
  QCoro::Task<> _dene();
  QCoro::Task<> _kaldir();
  void _kopyala(const QString &metin);

 private:
  QLineEdit *_alan(const baglanti_ayarlari::FormAlani &tanim);
  void _ciz() override;
  QString kod_;
  baglanti_ayarlari::Baglanti kayit_;
  Degisti degisti_;
  QMap<QString, QLineEdit *> alanlar_;
  QWidget *govde_ = nullptr;
};

class BaglantilarKarti : public QFrame {
  Q_OBJECT
 public:
  BaglantilarKarti(QString kod, std::optional<QStringList> turler, QString baslik, QWidget *ust = nullptr);
  // The records listed now (after the filters), with their shown names.
  QList<baglanti_ayarlari::Baglanti> listelenen() const;
  bool yuklendi() const { return liste_.has_value(); }
  // The error of the last failed read of the list, or "".
  QString hata() const { return hata_; }
  BaglantiAyrinti *ayrinti() const { return ayrinti_; }
  // The connections a change answers; nothing keeps what is shown.
  void _degisti(std::optional<QList<baglanti_ayarlari::Baglanti>> liste);
  void _dokun(const QString &tur);

 Q_SIGNALS:
  void yenilendi();

 private:
  QCoro::Task<> _yukle();
  QCoro::Task<> _profilOku();
  void _ciz();
  QString kod_;
  std::optional<QStringList> turler_;
  QString baslik_;
  std::optional<QList<baglanti_ayarlari::Baglanti>> liste_;
  QString hata_;
  std::optional<QString> acikTur_;
  QString profil_;
  bool masasiz_ = false;
  QPointer<BaglantiAyrinti> ayrinti_;
  QWidget *govde_ = nullptr;
  QWidget *eBelge_ = nullptr;
};

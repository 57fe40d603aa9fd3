// The movements page: the couriers' events of the business's event log and
// the entries of its operation journal over a range of days, merged newest
// first as sentences, narrowed by section, person, kind and free text, 30
// rows a page.
#pragma once
#include <qcoro/qcorotask.h>

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"

class AgacAkisi;
class QLineEdit;
class QTimer;
class QVBoxLayout;
class QComboBox;
class QPushButton;
class QLabel;

class HareketlerSayfasi : public QWidget {
  Q_OBJECT
 public:
  struct Satir {
    // The changed fields of a journal entry (a map); nothing for an event.
    const Json *degisen() const;
    QString id;
    QString islem;
    QString kategori;
    QString kim;
    QString metin;
    QColor renk;
    qint64 zaman = 0;
    // The journal the entry was read from, shared with the page (not copied),
    // and its place in it.
    QList<Json> kaynak;
    qsizetype kayit = -1;
  };
  struct Suzgec {
    QString bolum;
    QString kisi;
    QString islem;
    QString arama;
  };

  explicit HareketlerSayfasi(const Isletme &isletme, QWidget *ust = nullptr);
  ~HareketlerSayfasi() override;

  // The pure rules (tests, the benchmark).
  static Satir olaySatiri(const Json &olay);
  static Satir gunlukSatiri(const Json &kayit);
  static QList<Satir> birlestir(const QList<Json> &olaylar, const QList<Json> &gunluk);
  static QList<Satir> suz(const QList<Satir> &satirlar, const Suzgec &s);
  // Local midnight of `bas`; the end day's last millisecond (the start day
  // when the end lies before it).
  static qint64 basMs(const QDate &bas);
  static qint64 bitMs(const QDate &bas, const QDate &bit);

  // The merged rows; nothing while either source is loading.
  std::optional<QList<Satir>> satirlar() const;
  QList<Satir> gecenler() const;
  int sayfa() const { return sayfa_; }
  QDate basGunu() const { return bas_; }
  QDate bitGunu() const { return bit_; }
  QString hataMetni() const { return hata_; }
  int istekSayaci() const { return sayac_; }

  // What the date buttons do once a day is chosen.
  void tarihSec(bool baslangic, const QDate &gun);
  void suzgecAyarla(const Suzgec &s);
  void sayfaSec(int s);
  void gunlukYukle();
  // The reload timer's interval (tests shorten nothing; they call gunlukYukle).
  QTimer *yenilemeZamanlayici() const { return zamanlayici_; }

 Q_SIGNALS:
  void cizildi();

 private:
  void yukle();
  QCoro::Task<> gunlukOku(int sira, QString kod, qint64 bas, qint64 bit);
  void ciz();
  QWidget *satirOgesi(const Satir &s, bool tekGun);

  QString kod_;
  QDate bas_, bit_;
  std::optional<QList<Json>> olaylar_;
  std::optional<QList<Json>> gunluk_;
  // The merged rows, kept until either source changes: a keystroke in the
  // search or a choice of section filters them again without merging.
  mutable std::optional<QList<Satir>> birlesik_;
  QString hata_;
  Suzgec suzgec_;
  int sayfa_ = 0;
  int sayac_ = 0;
  std::unique_ptr<AgacAkisi> akis_;
  QTimer *zamanlayici_ = nullptr;

  QPushButton *basDugmesi_ = nullptr;
  QPushButton *bitDugmesi_ = nullptr;
  QComboBox *bolumKutusu_ = nullptr;
  QComboBox *kisiKutusu_ = nullptr;
  QComboBox *islemKutusu_ = nullptr;
  QLineEdit *arama_ = nullptr;
  QPushButton *temizle_ = nullptr;
  QLabel *hataSeridi_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  bool dolduruluyor_ = false;
};

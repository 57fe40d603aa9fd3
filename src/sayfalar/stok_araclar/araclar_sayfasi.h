// The business's own fleet: a card per vehicle with the backend's figures and
// warnings and its records, the vehicle form with the own couriers as
// drivers, and the way to the couriers' map.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"
#include "veri/kurye.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace stok_ortak {
class MesajSeridi;
}

namespace stok_araclar {

// The option tables (key, label) in their order.
const QList<QPair<QString, QString>> &turler();
const QList<QPair<QString, QString>> &yakitlar();
const QList<QPair<QString, QString>> &sahiplikler();
const QList<QPair<QString, QString>> &durumlar();
// The label of a key in a table; empty when it is none of them.
QString etiket(const QList<QPair<QString, QString>> &tablo, const QString &anahtar);
// The grey line under a card's plate.
QString ozetSatiri(const Json &arac);
// The plate as typed in capitals, language-neutral ("i" gives "I").
QString plakaYazisi(const QString &metin);
// A record row's text (kind, day, km, litres, amount, description).
QString kayitSatiri(const Json &kayit);

}  // namespace stok_araclar

class AraclarSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit AraclarSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~AraclarSayfasi() override;

  QCoro::Task<> yukle();
  void formAc(const Json *arac = nullptr);
  void formuKapat();
  QCoro::Task<> kaydet();
  QCoro::Task<> sil();
  QCoro::Task<> kayitlariAc(Json arac);
  void secimAyarla(const QString &anahtar, const QString &deger);

  // ---- what the page holds (tests)
  const std::optional<Json> &araclar() const { return araclar_; }
  const QList<Kurye> &suruculer() const { return suruculer_; }
  std::optional<qint64> formId() const { return formId_; }
  QString secim(const QString &anahtar) const { return secim_.value(anahtar); }
  QLineEdit *alan(const QString &anahtar) const;
  QString hataMetni() const { return hata_; }
  QString bilgiMetni() const { return bilgi_; }
  std::optional<qint64> kayitAraci() const { return kayitAraci_; }
  const Json &kayitlar() const { return kayitlar_; }
  QWidget *govde() const { return govde_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }

 private:
  void ciz();
  void alanlariKurtar();
  QWidget *aracKarti(const Json &a);
  QWidget *aracFormu();
  QWidget *uyarilar();
  QWidget *metin(const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi,
                 QWidget *ust);
  QWidget *secimAlani(const QString &etiket, const QString &anahtar,
                      const QList<QPair<QString, QString>> &tablo, QWidget *ust);
  QWidget *tarih(const QString &etiket, const QString &anahtar, QWidget *ust);
  QCoro::Task<> fisAc(QString yol);

  Isletme isletme_;
  std::optional<Json> araclar_;
  QList<Kurye> suruculer_;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::optional<qint64> formId_;
  QMap<QString, QString> secim_;
  QList<QPair<QString, QLineEdit *>> metinler_;
  bool kaydediliyor_ = false;
  std::optional<qint64> kayitAraci_;
  Json kayitlar_ = Json::array();
  QString hata_;
  QString bilgi_;

  stok_ortak::MesajSeridi *hataSeridi_ = nullptr;
  stok_ortak::MesajSeridi *bilgiSeridi_ = nullptr;
  QWidget *govde_ = nullptr;
  QVBoxLayout *govdeDuzeni_ = nullptr;
  QPushButton *kaydet_ = nullptr;
};

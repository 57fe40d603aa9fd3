// The business's own fleet: a card per vehicle with the backend's figures and
// warnings and its records, the vehicle form with the own couriers as
// drivers, and the way to the couriers' map.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"
#include "veri/kurye.h"

class AlanDenetimi;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace bilesenler {
struct Yazim;
}
namespace demirbas {
struct Cagri;
}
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
// The record kinds (key, label) in the order of the kind chips.
const QList<QPair<QString, QString>> &kayitTurleri();

// What a receipt reading gave: the values read ("fis", a map) or none, and
// the text for the user when nothing was read.
struct FisOkumasi {
  std::optional<Json> fis;
  std::optional<QString> hata;
};
// The reading of an answer of "yz-asistan"; `cevap` none when the call failed.
FisOkumasi fisOkumasi(const std::optional<Json> &cevap);
// The refusal of a shrunk photo of `bayt` bytes (above 600,000), else none.
std::optional<QString> fisBoyutHatasi(qsizetype bayt);
// The report's month chooser is the machines page's: stok_makineler::aylar
// and stok_makineler::ayEtiketi.
// The report row's cells after "Araç": Km, Litre, Yakıt, Bakım, Diğer,
// Toplam, Km başı.
QStringList raporHucreleri(const Json &satir);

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
  QCoro::Task<> kayitlariOku(qint64 arac);
  void secimAyarla(const QString &anahtar, const QString &deger);
  // ---- records, receipts, the report, the rental box
  void kayitAc(const Json &arac);
  void kayitFormunuKapat();
  void kayitTuruSec(const QString &tur);
  void kayitTarihiAyarla(const QString &gun);
  QCoro::Task<> fisSec();
  QCoro::Task<> kayitKaydet();
  QCoro::Task<> kayitSil(qint64 kayit, qint64 arac);
  QCoro::Task<> raporAl(std::optional<QString> ay = std::nullopt);
  void raporuKapat();
  void kiralikAcKapat();
  // The receipt photo chooser (tests give their own): a path, or empty.
  using FisSecici = std::function<QString(QWidget *)>;
  static void fisSeciciAyarla(FisSecici secici);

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
  bool kayitFormuAcik() const { return kayitArac_.has_value(); }
  QString kayitTuru() const { return kayitTur_; }
  QString kayitTarihi() const { return kayitTarih_; }
  QString fisYolu() const { return fisYolu_; }
  bool okunuyor() const { return okunuyor_; }
  QLineEdit *kayitAlani(const QString &anahtar) const;
  QPushButton *kayitKaydetDugmesi() const { return kayitKaydet_; }
  const std::optional<Json> &rapor() const { return rapor_; }
  QString raporAyi() const { return raporAy_; }
  bool kiralikAcik() const { return kiralikAcik_; }

 private:
  // The run of the backend calls (demirbas_ortak) writes hata_ and draws.
  friend struct demirbas::Cagri;
  friend struct bilesenler::Yazim;
  static QString hataYazisi(std::exception_ptr hata);
  void ciz();
  void alanlariKurtar();
  QWidget *aracKarti(const Json &a);
  QWidget *aracFormu();
  QWidget *metin(const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi,
                 QWidget *ust);
  QWidget *secimAlani(const QString &etiket, const QString &anahtar,
                      const QList<QPair<QString, QString>> &tablo, QWidget *ust);
  QWidget *tarih(const QString &etiket, const QString &anahtar, QWidget *ust);
  QCoro::Task<> fisAc(QString yol);
  QWidget *kayitFormu();
  QWidget *raporKarti();

  Isletme isletme_;
  std::optional<Json> araclar_;
  QList<Kurye> suruculer_;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::optional<qint64> formId_;
  QMap<QString, QString> secim_;
  QList<QPair<QString, QLineEdit *>> metinler_;
  AlanDenetimi *aracDenetimi_ = nullptr;  // the vehicle form's numbers
  bool kaydediliyor_ = false;
  std::optional<qint64> kayitAraci_;
  Json kayitlar_ = Json::array();
  // The record form: its vehicle, kind, day (empty: today), photo path and
  // the km, litres, amount and description fields.
  std::optional<Json> kayitArac_;
  QString kayitTur_ = QStringLiteral("yakit");
  QString kayitTarih_;
  QString fisYolu_;
  QList<QPair<QString, QLineEdit *>> kayitMetin_;
  AlanDenetimi *kayitDenetimi_ = nullptr;  // the record form's numbers
  bool okunuyor_ = false;
  bool kayitKaydediliyor_ = false;
  std::optional<Json> rapor_;
  QString raporAy_;
  bool kiralikAcik_ = false;
  QString hata_;
  QString bilgi_;

  stok_ortak::MesajSeridi *hataSeridi_ = nullptr;
  stok_ortak::MesajSeridi *bilgiSeridi_ = nullptr;
  QWidget *govde_ = nullptr;
  QVBoxLayout *govdeDuzeni_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QPushButton *kayitKaydet_ = nullptr;
  QPushButton *kiralikDugmesi_ = nullptr;
  QWidget *kiralik_ = nullptr;
};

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

#include "kiralama/demirbas_sayfasi.h"
#include "veri/isletme.h"
#include "veri/kurye.h"

class AlanDenetimi;
class QLineEdit;
class QPushButton;

namespace stok_araclar {

// The option tables (key, label) in their order.
const QList<QPair<QString, QString>> &turler();
const QList<QPair<QString, QString>> &yakitlar();
const QList<QPair<QString, QString>> &sahiplikler();
const QList<QPair<QString, QString>> &durumlar();
// The label of a key in a table; empty when it is none of them.
QString etiket(const QList<QPair<QString, QString>> &tablo, const QString &anahtar);
// The grey line under a card's plate.
QString ozetSatiri(const kiralama_arka::Arac &arac);
// The plate as typed in capitals, language-neutral ("i" gives "I").
QString plakaYazisi(const QString &metin);
// A record row's text (kind, day, km, litres, amount, description).
QString kayitSatiri(const kiralama_arka::DemirbasKaydi &kayit);
// The record kinds (key, label) in the order of the kind chips.
const QList<QPair<QString, QString>> &kayitTurleri();

// The refusal of a shrunk photo of `bayt` bytes (above 600,000), else none.
std::optional<QString> fisBoyutHatasi(qsizetype bayt);
// The report's month chooser is the machines page's: stok_makineler::aylar
// and stok_makineler::ayEtiketi.
// The report row's cells after "Araç": Km, Litre, Yakıt, Bakım, Diğer,
// Toplam, Km başı.
QStringList raporHucreleri(const kiralama_arka::RaporSatiri &satir);

}  // namespace stok_araclar

class AraclarSayfasi : public DemirbasSayfasi {
  Q_OBJECT
 public:
  explicit AraclarSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~AraclarSayfasi() override;

  QCoro::Task<> yukle() override;
  void formAc(const kiralama_arka::Arac *arac = nullptr);
  QCoro::Task<> kaydet();
  void secimAyarla(const QString &anahtar, const QString &deger);
  // ---- records, receipts, the report, the rental box
  void kayitAc(const kiralama_arka::Arac &arac);
  void kayitFormunuKapat();
  void kayitTuruSec(const QString &tur);
  void kayitTarihiAyarla(const QString &gun);
  QCoro::Task<> fisSec();
  QCoro::Task<> kayitKaydet();
  void kiralikAcKapat();
  // The receipt photo chooser (tests give their own): a path, or empty.
  using FisSecici = std::function<QString(QWidget *)>;
  static void fisSeciciAyarla(FisSecici secici);

  // ---- what the page holds (tests)
  const std::optional<QList<kiralama_arka::Arac>> &araclar() const { return araclar_; }
  const QList<Kurye> &suruculer() const { return suruculer_; }
  QString secim(const QString &anahtar) const { return secim_.value(anahtar); }
  // The vehicle whose records are open, and its records.
  std::optional<qint64> kayitAraci() const { return gecmisId_; }
  const QList<kiralama_arka::DemirbasKaydi> &kayitlar() const { return gecmis_; }
  bool kayitFormuAcik() const { return kayitArac_.has_value(); }
  QString kayitTuru() const { return kayitTur_; }
  QString kayitTarihi() const { return kayitTarih_; }
  QString fisYolu() const { return fisYolu_; }
  bool okunuyor() const { return okunuyor_; }
  bool kiralikAcik() const { return kiralikAcik_; }

 private:
  void ciz() override;
  void kayitFormuKapandi() override { kayitArac_.reset(); }
  QWidget *aracKarti(const kiralama_arka::Arac &a);
  QWidget *aracFormu();
  QWidget *metin(const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi,
                 QWidget *ust);
  QWidget *secimAlani(const QString &etiket, const QString &anahtar,
                      const QList<QPair<QString, QString>> &tablo, QWidget *ust);
  QWidget *tarih(const QString &etiket, const QString &anahtar, QWidget *ust);
  QCoro::Task<> fisAc(QString yol);
  QWidget *kayitFormu();
  QWidget *raporKarti();

  std::optional<QList<kiralama_arka::Arac>> araclar_;
  QList<Kurye> suruculer_;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  QMap<QString, QString> secim_;
  AlanDenetimi *aracDenetimi_ = nullptr;  // the vehicle form's numbers
  // The record form: its vehicle, kind, day (empty: today), photo path and
  // the km, litres, amount and description fields.
  std::optional<kiralama_arka::Arac> kayitArac_;
  QString kayitTur_ = QStringLiteral("yakit");
  QString kayitTarih_;
  QString fisYolu_;
  AlanDenetimi *kayitDenetimi_ = nullptr;  // the record form's numbers
  bool okunuyor_ = false;
  bool kiralikAcik_ = false;

  QPushButton *kiralikDugmesi_ = nullptr;
  QWidget *kiralik_ = nullptr;
};

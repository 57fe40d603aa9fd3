// The register of a business's machines and equipment: cards with the
// backend's figures and warnings, the machine form with the ready-made types
// of the business's line of work, maintenance and failure records with their
// history, the monthly report and the comparison with the sector.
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
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"

class QCheckBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class QLayout;
class QStringListModel;
namespace bilesenler {
struct Yazim;
}
namespace demirbas {
struct Cagri;
}
namespace stok_ortak {
class MesajSeridi;
}

namespace stok_makineler {

// The failure's user text without what stands up to and including a first
// "MAKINE:" of its first line and the blanks after it.
QString hata(std::exception_ptr h);
QString hataMetni(const QString &metin);
// "—" for a value shorter than 10 characters, else the first 10 as dd.mm.yyyy.
QString tarih(const Json &deger);
// The status label ("calisiyor" → "Çalışıyor"); the raw text when unknown.
QString durumEtiketi(const QString &durum);
// The record kind label ("ariza" → "Arıza"); the raw text when unknown.
QString turEtiketi(const QString &tur);
// The 24 months of the report chooser, "yyyy-MM", the month of `bugun` first.
QStringList aylar(const QDate &bugun);
// "Ocak 2026" of "2026-01".
QString ayEtiketi(const QString &ay);
// Whether a comparison row is above its sector (failures above 1.5 × the average).
bool sektorUstu(const Json &satir);
// The report's "Diğer" cell: the costs of the kinds other than maintenance and failures.
QString digerGider(const Json &satir);
// The maintenance line of a machine card.
QString bakimSatiri(const Json &makine);

}  // namespace stok_makineler

class MakinelerSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit MakinelerSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~MakinelerSayfasi() override;

  // ---- operations
  QCoro::Task<> yukle();
  void formAc(const Json *makine = nullptr);
  void formuKapat();
  void katalogdanSec(const QString &tur, bool yaz = true);
  QCoro::Task<> kaydet();
  QCoro::Task<> sil();
  void kayitAc(const Json &makine);
  QCoro::Task<> kayitKaydet();
  QCoro::Task<> kayitlariAc(Json makine);
  QCoro::Task<> kayitlariOku(qint64 makine);
  QCoro::Task<> kayitSil(qint64 kayit, qint64 makine);
  QCoro::Task<> raporAl(std::optional<QString> ay = std::nullopt);
  QCoro::Task<> kiyasAl();
  void kayitTuruSec(const QString &tur);

  // ---- what the page holds (tests)
  const std::optional<Json> &makineler() const { return makineler_; }
  const Json &katalog() const { return katalog_; }
  const Json &calisanlar() const { return calisanlar_; }
  std::optional<qint64> formId() const { return formId_; }
  QString formDegeri(const QString &anahtar) const { return formDeger_.value(anahtar); }
  void formDegeriAyarla(const QString &anahtar, const QString &deger);
  QLineEdit *alan(const QString &anahtar) const;
  QStringList turOnerileri() const;
  QString hataMetni() const { return hata_; }
  QString bilgiMetni() const { return bilgi_; }
  bool kayitFormuAcik() const { return kayitMakine_.has_value(); }
  QString kayitTuru() const { return kayitTur_; }
  void kayitTarihiAyarla(const QString &gun) { kayitTarih_ = gun; }
  void onarildiAyarla(bool o) { onarildi_ = o; }
  QLineEdit *kayitAlani(const QString &anahtar) const;
  std::optional<qint64> gecmisId() const { return gecmisId_; }
  const Json &gecmis() const { return gecmis_; }
  const std::optional<Json> &rapor() const { return rapor_; }
  const std::optional<Json> &kiyas() const { return kiyas_; }
  QString raporAyi() const { return raporAy_; }
  QWidget *govde() const { return govde_; }
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  QPushButton *kayitKaydetDugmesi() const { return kayitKaydet_; }
  int yuklemeSayisi() const { return yuklenen_; }

 private:
  // The run of the backend calls (demirbas_ortak) writes hata_ and draws.
  friend struct demirbas::Cagri;
  friend struct bilesenler::Yazim;
  static QString hataYazisi(std::exception_ptr hata);
  void ciz();
  void alanlariKurtar();
  void haplariCiz();
  QWidget *makineKarti(const Json &m);
  QWidget *makineFormu();
  QWidget *kayitFormu();
  QWidget *raporKarti();
  QWidget *kiyasKarti();
  QWidget *metinAlani(const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi,
                      QWidget *ust);
  QWidget *tarihAlani(const QString &etiket, const QString &anahtar, QWidget *ust);
  QCoro::Task<> katalogOku();
  QCoro::Task<> calisanlariOku();

  Isletme isletme_;
  std::optional<Json> makineler_;
  Json katalog_ = Json::array();
  Json calisanlar_ = Json::array();
  std::optional<qint64> formId_;
  QMap<QString, QString> formDeger_;
  QList<QPair<QString, QLineEdit *>> formMetin_;
  // The name was put there by the type: it follows the type until typed.
  bool adTurden_ = false;
  bool makineKaydediliyor_ = false;
  std::optional<Json> kayitMakine_;
  QString kayitTur_ = QStringLiteral("bakim");
  QString kayitTarih_;
  bool onarildi_ = false;
  QList<QPair<QString, QLineEdit *>> kayitMetin_;
  bool kayitKaydediliyor_ = false;
  std::optional<qint64> gecmisId_;
  Json gecmis_ = Json::array();
  std::optional<Json> rapor_;
  std::optional<Json> kiyas_;
  QString raporAy_;
  QString hata_;
  QString bilgi_;
  int yuklenen_ = 0;

  stok_ortak::MesajSeridi *hataSeridi_ = nullptr;
  stok_ortak::MesajSeridi *bilgiSeridi_ = nullptr;
  QWidget *govde_ = nullptr;
  QVBoxLayout *govdeDuzeni_ = nullptr;
  QLayout *haplar_ = nullptr;
  QStringListModel *oneriler_ = nullptr;
  QCompleter *tamamlayici_ = nullptr;
  QPushButton *kaydet_ = nullptr;
  QPushButton *kayitKaydet_ = nullptr;
};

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

#include "kiralama/demirbas_sayfasi.h"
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

namespace stok_makineler {

// The failure's user text without what stands up to and including a first
// "MAKINE:" of its first line and the blanks after it.
QString hata(std::exception_ptr h);
QString hataMetni(const QString &metin);
// "—" for a value shorter than 10 characters, else the first 10 as dd.mm.yyyy.
QString tarih(const kiralama_arka::Deger &deger);
// The status label ("calisiyor" → "Çalışıyor"); the raw text when unknown.
QString durumEtiketi(const QString &durum);
// The record kind label ("ariza" → "Arıza"); the raw text when unknown.
QString turEtiketi(const QString &tur);
// The 24 months of the report chooser, "yyyy-MM", the month of `bugun` first.
QStringList aylar(const QDate &bugun);
// "Ocak 2026" of "2026-01".
QString ayEtiketi(const QString &ay);
// Whether a comparison row is above its sector (failures above 1.5 × the average).
bool sektorUstu(const kiralama_arka::MakineKiyasi &satir);
// The report's "Diğer" cell: the costs of the kinds other than maintenance and failures.
QString digerGider(const kiralama_arka::RaporSatiri &satir);
// The maintenance line of a machine card.
QString bakimSatiri(const kiralama_arka::Makine &makine);

}  // namespace stok_makineler

class MakinelerSayfasi : public DemirbasSayfasi {
  Q_OBJECT
 public:
  explicit MakinelerSayfasi(Isletme isletme, QWidget *ust = nullptr);
  ~MakinelerSayfasi() override;

  // ---- operations
  QCoro::Task<> yukle() override;
  void formAc(const kiralama_arka::Makine *makine = nullptr);
  void katalogdanSec(const QString &tur, bool yaz = true);
  QCoro::Task<> kaydet();
  void kayitAc(const kiralama_arka::Makine &makine);
  QCoro::Task<> kayitKaydet();
  QCoro::Task<> kiyasAl();
  void kayitTuruSec(const QString &tur);

  // ---- what the page holds (tests)
  const std::optional<QList<kiralama_arka::Makine>> &makineler() const { return makineler_; }
  const QList<kiralama_arka::MakineTuru> &katalog() const { return katalog_; }
  const QList<kiralama_arka::Sorumlu> &calisanlar() const { return calisanlar_; }
  QString formDegeri(const QString &anahtar) const { return formDeger_.value(anahtar); }
  void formDegeriAyarla(const QString &anahtar, const QString &deger);
  QStringList turOnerileri() const;
  bool kayitFormuAcik() const { return kayitMakine_.has_value(); }
  QString kayitTuru() const { return kayitTur_; }
  void kayitTarihiAyarla(const QString &gun) { kayitTarih_ = gun; }
  void onarildiAyarla(bool o) { onarildi_ = o; }
  const std::optional<QList<kiralama_arka::MakineKiyasi>> &kiyas() const { return kiyas_; }

 private:
  void ciz() override;
  void kayitFormuKapandi() override { kayitMakine_.reset(); }
  void haplariCiz();
  QWidget *makineKarti(const kiralama_arka::Makine &m);
  QWidget *makineFormu();
  QWidget *kayitFormu();
  QWidget *raporKarti();
  QWidget *kiyasKarti();
  QWidget *metinAlani(const QString &etiket, const QString &anahtar, const QString &ipucu, bool sayi,
                      QWidget *ust);
  QWidget *tarihAlani(const QString &etiket, const QString &anahtar, QWidget *ust);
  QCoro::Task<> katalogOku();
  QCoro::Task<> calisanlariOku();

  std::optional<QList<kiralama_arka::Makine>> makineler_;
  QList<kiralama_arka::MakineTuru> katalog_;
  QList<kiralama_arka::Sorumlu> calisanlar_;
  QMap<QString, QString> formDeger_;
  // The name was put there by the type: it follows the type until typed.
  bool adTurden_ = false;
  std::optional<kiralama_arka::Makine> kayitMakine_;
  QString kayitTur_ = QStringLiteral("bakim");
  QString kayitTarih_;
  bool onarildi_ = false;
  std::optional<QList<kiralama_arka::MakineKiyasi>> kiyas_;

  bilesenler::Arkada *yanOkuma_ = nullptr;      // the staff's read
  bilesenler::Arkada *katalogOkuma_ = nullptr;  // the catalogue's read
  QLayout *haplar_ = nullptr;
  QStringListModel *oneriler_ = nullptr;
  QCompleter *tamamlayici_ = nullptr;
};

// Paid ads shown to the staff who use the platform's employee app: the
// form (title, scope, text, picture, link, products at a discount, target
// jobs and gender, budget and fee per view), the business's ads with their
// figures, and stopping a running one. Approval, billing and display are
// the backend's.
#pragma once
#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "platform/json.h"

namespace isletme_ayar_odeme_ortak {
class AyarKutusu;
}

namespace reklam_ver {
// A typed number: "," read as "."; 0 for what does not read ("1.000" is 1).
double sayi(const QString &metin);
// The views a budget buys at a fee: rounded down, 0 without a fee.
qint64 tahmin(const QString &butce, const QString &ucret);
// The first line of a listed ad after its title.
QString durumMetni(const isletme_ayar_arka::Reklam &reklam);
// The second line of a listed ad.
QString rakamlar(const isletme_ayar_arka::Reklam &reklam);

// The form's catalogue: a heading line per category and a line per product,
// folded once when the catalogue arrives; the ticked products with their own
// discount texts in ticking order and the general discount. Ticking, a
// discount or the general discount change only the lines they concern.
class KatalogModeli : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Rol {
    IdRol = Qt::UserRole + 1,  // the product's id (0 for a heading)
    BaslikRol,                 // true for a category's heading
    IndirimRol,                // a ticked product's own discount text
    IndirimliRol,              // a ticked product's discounted price, or empty
  };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &ust = QModelIndex()) const override;
  QVariant data(const QModelIndex &i, int rol) const override;
  bool setData(const QModelIndex &i, const QVariant &deger, int rol) override;
  Qt::ItemFlags flags(const QModelIndex &i) const override;

  void katalogAyarla(const QList<isletme_ayar_arka::KatalogKategorisi> &katalog);
  // No product line (the catalogue is missing or empty).
  bool bos() const { return urunSayisi_ == 0; }
  int baslikSayisi() const { return satirlar_.size() - urunSayisi_; }
  // The lines of the product `id`.
  QList<int> satirlari(qint64 id) const { return satirNo_.value(id); }
  bool secili(qint64 id) const;
  void sec(qint64 id, bool secili);
  void indirimAyarla(qint64 id, const QString &metin);
  void genelIndirimAyarla(const QString &metin);
  void secimiBosalt();
  const QList<std::pair<qint64, QString>> &secilenler() const { return secilen_; }

 Q_SIGNALS:
  void secimDegisti(qint64 id, bool secili);

 private:
  struct Satir {
    bool baslik = false;
    qint64 id = 0;
    QString metin;
    std::optional<double> fiyat;
  };
  int _sira(qint64 id) const;
  void _satirlariBildir(qint64 id);
  QList<Satir> satirlar_;
  QHash<qint64, QList<int>> satirNo_;
  int urunSayisi_ = 0;
  QList<std::pair<qint64, QString>> secilen_;
  double genel_ = 0;
};
}  // namespace reklam_ver

class ReklamVerKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit ReklamVerKutusu(QString kod, QWidget *ust = nullptr);
  ~ReklamVerKutusu() override;

  bool yuklendi() const { return veri_.has_value(); }
  QString hata() const { return hata_; }
  bool formAcik() const { return formAcik_; }
  bool gonderiliyor() const { return gonderiliyor_; }
  QString kapsam() const { return kapsam_; }
  QStringList isTurleri() const { return isTurleri_; }
  // The field named "baslik", "metin", "gorsel", "baglanti", "butce", "ucret" or "indirim".
  isletme_ayar_odeme_ortak::AyarKutusu *alan(const QString &ad) const;
  // The ticked products with their own discount texts, in ticking order.
  const QList<std::pair<qint64, QString>> &secilenUrunler() const { return katalog_->secilenler(); }
  reklam_ver::KatalogModeli *katalogModeli() const { return katalog_; }
  // The catalogue's list while the form shows it.
  QListView *katalogListesi() const { return katalogListesi_; }
  // The "v" map a send would carry now.
  Json gonderilecek() const;
  void formAyarla(bool acik);
  void urunSec(qint64 id, bool secili);

 private:
  QCoro::Task<> _oku();
  QCoro::Task<> _katalogOku();
  QCoro::Task<> _ver();
  QCoro::Task<> _durdur(isletme_ayar_arka::Reklam reklam);
  void _tahminGuncelle();
  void _editorleriAc(qint64 id, bool ac);
  void _ciz();
  QWidget *_form(QWidget *ust);
  QWidget *_liste(QWidget *ust);

  QString kod_;
  std::optional<isletme_ayar_arka::ReklamDurumu> veri_;
  reklam_ver::KatalogModeli *katalog_ = nullptr;
  bool formAcik_ = false;
  bool gonderiliyor_ = false;
  QString hata_;
  QString kapsam_ = QStringLiteral("bolgesel");
  QString cinsiyet_;
  QStringList isTurleri_;
  QList<std::pair<QString, isletme_ayar_odeme_ortak::AyarKutusu *>> alanlar_;
  QWidget *govde_ = nullptr;
  QWidget *depo_ = nullptr;
  // What a keystroke updates, kept by the last drawing of the form.
  QPointer<QLabel> tahmin_;
  QPointer<QPushButton> gonder_;
  QPointer<QListView> katalogListesi_;
};

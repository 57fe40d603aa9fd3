// Paid ads shown to the staff who use the platform's employee app: the
// form (title, scope, text, picture, link, products at a discount, target
// jobs and gender, budget and fee per view), the business's ads with their
// figures, and stopping a running one. Approval, billing and display are
// the backend's.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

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
QString durumMetni(const Json &reklam);
// The second line of a listed ad.
QString rakamlar(const Json &reklam);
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
  // The discount fields of the ticked products, in ticking order.
  const QList<std::pair<qint64, isletme_ayar_odeme_ortak::AyarKutusu *>> &urunAlanlari() const {
    return urunler_;
  }
  // The "v" map a send would carry now.
  Json gonderilecek() const;
  void formAyarla(bool acik);
  void urunSec(qint64 id, bool secili);

 private:
  QCoro::Task<> _oku();
  QCoro::Task<> _katalogOku();
  QCoro::Task<> _ver();
  QCoro::Task<> _durdur(Json reklam);
  void _guncelle();
  void _ciz();
  QWidget *_form(QWidget *ust);
  QWidget *_liste(QWidget *ust);

  QString kod_;
  std::optional<Json> veri_;
  QList<Json> katalog_;
  bool formAcik_ = false;
  bool gonderiliyor_ = false;
  QString hata_;
  QString kapsam_ = QStringLiteral("bolgesel");
  QString cinsiyet_;
  QStringList isTurleri_;
  QList<std::pair<QString, isletme_ayar_odeme_ortak::AyarKutusu *>> alanlar_;
  QList<std::pair<qint64, isletme_ayar_odeme_ortak::AyarKutusu *>> urunler_;
  QWidget *govde_ = nullptr;
  QWidget *depo_ = nullptr;
  // What a keystroke updates, kept by the last drawing of the form.
  QPointer<QLabel> tahmin_;
  QPointer<QPushButton> gonder_;
  QHash<qint64, QPointer<QLabel>> indirimli_;
};

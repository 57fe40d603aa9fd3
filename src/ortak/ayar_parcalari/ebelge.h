// The e-document row of the connections card: the integrator, environment,
// credentials, seller data and VAT rates of electronic invoices.
#pragma once
#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ayar_parcalari/baglantilar.h"
#include "platform/json.h"
#include "veri/baglanti_ayarlari.h"

class QLineEdit;

namespace isletme_ekleri {
// The failure's text without its leading "EBELGE:" marker.
QString _eBelgeHata(const std::exception &hata);
}  // namespace isletme_ekleri

class TstEBelge;

namespace isletme_ekleri {
namespace detail {

// The open e-document row: the form of one integrator.
class EBelgeAyrinti : public BaglantiFormu {
  Q_OBJECT
 public:
  EBelgeAyrinti(QString kod, baglanti_ayarlari::EBelgeAyari ayar,
                std::function<void(baglanti_ayarlari::EBelgeAyari)> degistir, QWidget *ust = nullptr);
  void ayarAyarla(baglanti_ayarlari::EBelgeAyari ayar);

  // Category rates of the text "Yemek=10, İçecek=20". A piece whose rate is
  // not a number makes the whole text unreadable: the message names it.
  struct KategoriSonucu {
    Json oranlar = Json::object();
    QString hata;  // empty when every piece was read
  };

  QLineEdit *alan(const QString &anahtar) const { return alanlar_.value(anahtar); }
  bool saticiAcik() const { return saticiAcik_; }
  void saticiAc(bool acik);
  void saglayiciSec(const QString &ad);
  void ortamSec(const QString &ortam);

 private:
  friend class ::TstEBelge;

  static KategoriSonucu kategoriCoz(const QString &metin);
  static QString kategoriMetni(const QList<QPair<QString, QString>> &kategoriKdv);
  baglanti_ayarlari::EBelgeSaglayicisi secilenSaglayici() const;
  bool ayniSaglayici() const;
  QCoro::Task<> kaydet();
  QCoro::Task<> dene();
  QCoro::Task<> kaldir();
  QLineEdit *alanKur(const baglanti_ayarlari::FormAlani &tanim);
  void _ciz() override;

  QString kod_;
  baglanti_ayarlari::EBelgeAyari a_;
  std::function<void(baglanti_ayarlari::EBelgeAyari)> degistir_;
  QString saglayici_;
  QString ortam_;
  QLineEdit *kdv_ = nullptr;
  QLineEdit *kategori_ = nullptr;
  QMap<QString, QLineEdit *> alanlar_;
  QMap<QString, bool> gizliler_;
  bool saticiAcik_ = false;
  QWidget *govde_ = nullptr;
};

}  // namespace detail
}  // namespace isletme_ekleri

class EBelgeBaglantisi : public QWidget {
  Q_OBJECT
 public:
  explicit EBelgeBaglantisi(QString kod, QWidget *ust = nullptr);
  bool yuklendi() const { return ayar_.has_value(); }
  bool acik() const { return acik_; }
  void ac(bool acik);
  isletme_ekleri::detail::EBelgeAyrinti *ayrinti() const { return ayrinti_; }
  const std::optional<baglanti_ayarlari::EBelgeAyari> &ayar() const { return ayar_; }

 Q_SIGNALS:
  void yenilendi();

 private:
  QCoro::Task<> _yukle();
  void _ciz();
  QString kod_;
  std::optional<baglanti_ayarlari::EBelgeAyari> ayar_;
  bool acik_ = false;
  QPointer<isletme_ekleri::detail::EBelgeAyrinti> ayrinti_;
  QWidget *satir_ = nullptr;
};

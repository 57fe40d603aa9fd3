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

#include "ortak/baglantilar.h"
#include "platform/json.h"

class QLineEdit;

namespace isletme_ekleri {
// The failure's text without its leading "EBELGE:" marker.
QString _eBelgeHata(const std::exception &hata);
}  // namespace isletme_ekleri

class _EBelgeAyrinti : public BaglantiFormu {
  Q_OBJECT
 public:
  _EBelgeAyrinti(QString kod, Json ayar, std::function<void(Json)> degistir, QWidget *ust = nullptr);
  void ayarAyarla(Json ayar);
  const Json &_a() const { return a_; }

  // Category rates of the text "Yemek=10, İçecek=20". A piece whose rate is
  // not a number makes the whole text unreadable: the message names it.
  struct KategoriSonucu {
    Json oranlar = Json::object();
    QString hata;  // empty when every piece was read
  };
  static KategoriSonucu _kategoriCoz(const QString &metin);
  static QString _kategoriMetni(const Json &kategoriKdv);

  QString _saglayici;
  QString _ortam;
  QLineEdit *_kdv = nullptr;
  QLineEdit *_kategori = nullptr;
  QLineEdit *alan(const QString &anahtar) const { return alanlar_.value(anahtar); }
  bool saticiAcik() const { return saticiAcik_; }
  void saticiAc(bool acik);
  void saglayiciSec(const QString &ad);
  void ortamSec(const QString &ortam);

  Json _saglayicilar() const;
  Json _s() const;
  bool _ayniSaglayici() const;

  QCoro::Task<> _kaydet();
  QCoro::Task<> _dene();
  QCoro::Task<> _kaldir();

 private:
  QLineEdit *_alan(const Json &tanim);
  void _ciz() override;
  QString kod_;
  Json a_;
  std::function<void(Json)> degistir_;
  QMap<QString, QLineEdit *> alanlar_;
  QMap<QString, bool> gizliler_;
  bool saticiAcik_ = false;
  QWidget *govde_ = nullptr;
};

class EBelgeBaglantisi : public QWidget {
  Q_OBJECT
 public:
  explicit EBelgeBaglantisi(QString kod, QWidget *ust = nullptr);
  bool yuklendi() const { return ayar_.has_value(); }
  bool acik() const { return acik_; }
  void ac(bool acik);
  _EBelgeAyrinti *ayrinti() const { return ayrinti_; }
  const std::optional<Json> &ayar() const { return ayar_; }

 Q_SIGNALS:
  void yenilendi();

 private:
  QCoro::Task<> _yukle();
  void _ciz();
  QString kod_;
  std::optional<Json> ayar_;
  bool acik_ = false;
  QPointer<_EBelgeAyrinti> ayrinti_;
  QWidget *satir_ = nullptr;
};

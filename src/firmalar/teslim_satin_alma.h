// The purchasing screen under the supplier cards: the automatic ordering
// settings, the stock running low grouped by supplier (a group becomes a
// draft), every purchase order with its state (send a draft, receive goods
// into stock, cancel), the supplier register and the assignment of stock
// items to a supplier. Four reads in parallel; every successful action reads
// all four again. An order's buttons are disabled while its call runs.
//
// A purchase order's buttons (send, own mail, mail only, receive, cancel) are
// disabled while one of that order's calls runs, in the cards and in the
// purchasing list, so a second tap cannot send, mail or receive it twice. Both
// screens are a `teslim_tedarik::SiparisEkrani` (a widget with `RpcDurumu`),
// which holds this per-order busy set (`mesgul`), `calistir` (a call, then the
// screen read again), `siparisIcin` (the same for one order, its buttons
// waiting), the cancelling and the two halves of sending a draft
// (`gonderBaslat`, `gonderildi`; what lies between, the channel, is each
// screen's own); the product request's and the stock transfer's buttons
// likewise wait for their answer. The order e-mail goes through
// `tedarik_eposta::gonder` (POST "/api/tedarik-eposta" on the web address, the
// fresh access token, no device header, 30 s to the headers, `zamanAsimiAyarla`
// for tests); a refusal gives the body's "hata" text, any other failure
// "E-posta gönderilemedi.". Links are opened through `teslim_bolge::acBekleme`;
// texts in them are encoded as URI components (`teslim_tedarik::kodla`). The
// supply WhatsApp number (`teslim_tedarik::waNo`) only turns a leading 0 into
// 90; the regional search's `teslim_bolge::waNo` also puts 90 before ten
// digits.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QWidget>
#include <optional>

#include "firmalar/teslim_tedarik.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"

class QLineEdit;
class QVBoxLayout;

class SatinAlma : public teslim_tedarik::SiparisEkrani {
  Q_OBJECT
 public:
  explicit SatinAlma(QString isletmeKodu, QWidget *ust = nullptr);

  // The fields of the supplier form, keyed as the record.
  static const QStringList formAlanlari;
  // What "tedarikci_kaydet" sends for the form (without "f").
  static Json tedarikciArgumanlari(const QHash<QString, QString> &alanlar, const Json &id);
  // What "tedarik_ayari_kaydet" sends (without "f").
  static Json ayarArgumanlari(const QString &kip, const QString &siparisTavani, const QString &gunlukTavan,
                              const QString &onayliIlk);
  // The received entries of an order from the typed texts (line id to text):
  // a line with an empty text is left out; blanks count as text.
  static Json gelenler(const Json &siparis, const QHash<QString, QString> &metinler);

  QCoro::Task<> yukle() override;
  QCoro::Task<> taslakHazirla(Json grup);
  QCoro::Task<> gonder(Json siparis);
  QCoro::Task<> teslimAl(Json siparis);
  QCoro::Task<> ayarKaydet();
  void kipSec(const QString &kip);
  void formAc(std::optional<Json> tedarikci);
  void formKapat();
  QCoro::Task<> tedKaydet();
  QCoro::Task<> ara();
  void stokSec(const Json &id, bool secili);
  QCoro::Task<> ata(Json tedarikci);

  const Json &tedarikciler() const { return tedarikciler_; }
  const Json &oneriler() const { return oneriler_; }
  const Json &siparisler() const { return siparisler_; }
  const std::optional<Json> &ayar() const { return ayar_; }
  QString kip() const;
  QLineEdit *ayarAlani(int i) const { return ayarAlanlari_[i]; }
  QLineEdit *formAlani(const QString &ad) const { return form_.value(ad); }
  bool formAcik() const { return formAcik_; }
  QLineEdit *aramaAlani() const { return arama_; }
  const Json &sonuclar() const { return sonuclar_; }
  const Json &secilenStoklar() const { return secili_; }
  QLineEdit *gelenAlani(const Json &satirId);
  bool genis() const { return genis_; }

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  void ciz() override;
  QWidget *ayarKutusu();
  QWidget *oneriKutusu();
  QWidget *siparisKutusu();
  QWidget *tedarikciKutusu();
  QWidget *atamaKutusu();
  QList<QWidget *> kalicilar() const;
  Json tedarikciler_ = Json::array();
  Json oneriler_ = Json::array();
  Json siparisler_ = Json::array();
  std::optional<Json> ayar_;
  QLineEdit *ayarAlanlari_[3] = {nullptr, nullptr, nullptr};
  QHash<QString, QLineEdit *> form_;
  bool formAcik_ = false;
  Json formId_ = 0;
  QHash<QString, QLineEdit *> gelen_;
  QLineEdit *arama_ = nullptr;
  Json sonuclar_ = Json::array();
  Json secili_ = Json::array();
  bool genis_ = false;
  QVBoxLayout *govde_ = nullptr;
};

// Suppliers and purchase orders: the supplier cards of the "Tedarikçiler"
// scope (each supplier's channel, contacts, rating and its orders of the last
// 30 days with their tracking) and what both they and the purchasing screen
// share: the order states, the received quantities, and how a sent order
// reaches its supplier (directly on the platform, by the web site's e-mail
// with the business's own mail program as the fallback, by WhatsApp, or on
// the clipboard with the supplier's site opened). An order's buttons are
// disabled while one of its calls runs, so that a second tap cannot send,
// mail or receive it twice.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "platform/json.h"

class CanliSaati;
class QLineEdit;
class QVBoxLayout;

namespace teslim_tedarik {

// The WhatsApp number: digits only, one leading "0" replaced by "90" (no
// country code is added otherwise).
QString waNo(const Json &tel);
// A text inside a link: UTF-8 percent-encoded, letters, digits and
// "-_.!~*'()" kept.
QString kodla(const QString &metin);
// The WhatsApp click-to-chat link of the number, with the text when given.
QString whatsappLinki(const QString &no, const QString &metin = {});
// The order in the business's own mail program: "mailto:" and the address
// as it is, the encoded subject (the business name and " sipariş") and body.
QString kendiEpostaLinki(const QString &eposta, const QString &isletmeAdi, const QString &metin);
// A site with "https://" before it unless it begins with "http".
QString siteLinki(const QString &site);
// "Taslak", "Gönderildi", "Teslim alındı", "İptal"; another value unchanged.
QString durumEtiketi(const QString &durum);
// A typed received quantity: "," read as ".", blanks around ignored; 0 when
// it is no number.
Json gelenMiktar(const QString &metin);
// A quantity as text with "," for "." (empty for none).
QString miktarYazi(const Json &deger);
// The invitation a supplier outside the platform gets.
QString davetMetni(const QString &isletmeAdi);

// What both order screens (the supplier cards and the purchasing screen) do
// with the calls about an order: while one runs, the order's buttons wait
// (`mesgul`), a second tap does nothing, and an action that succeeds reads
// the screen again.
class SiparisEkrani : public QWidget, public teslim_firma::RpcDurumu {
 public:
  SiparisEkrani(QString isletmeKodu, QWidget *ust);

  virtual QCoro::Task<> yukle() = 0;
  // Calls `yordam` ("f" first; the green line then says `basari` when not
  // empty) and reads the screen again after a success; true on success.
  QCoro::Task<bool> calistir(teslim_firma::Yordam yordam, Json argumanlar, QString basari);
  QCoro::Task<> iptal(Json siparis);
  bool mesgul(const Json &siparisId) const;

 protected:
  void mesajlarDegisti() override { ciz(); }
  virtual void ciz() = 0;
  void mesgulAyarla(const Json &siparisId, bool mesgul);
  // `calistir` for the order `siparisId`: nothing while another call of it
  // runs, else its buttons wait until the call and the reading have ended.
  QCoro::Task<bool> siparisIcin(Json siparisId, teslim_firma::Yordam yordam, Json argumanlar, QString basari);
  // The start of sending a draft: the order's buttons wait and the green line
  // is emptied. The answer of "satin_alma_gonder", or none: the order waits
  // for another call, the call failed (its buttons are free again) or the
  // screen is gone. On an answer the screen calls `gonderildi`.
  QCoro::Task<std::optional<Json>> gonderBaslat(Json siparisId);
  // The end of sending: `mesaj` on the green line, the screen read again and
  // the order's buttons free.
  QCoro::Task<> gonderildi(Json siparisId, QString mesaj);

 private:
  // The screen read again once the call `cagri` has succeeded; true then.
  QCoro::Task<bool> sonraOku(QCoro::Task<std::optional<teslim_firma::CagriSonucu>> cagri);
  QSet<QString> mesgul_;
};

}  // namespace teslim_tedarik

class Tedarikciler : public teslim_tedarik::SiparisEkrani {
  Q_OBJECT
 public:
  Tedarikciler(QString isletmeKodu, QString isletmeAdi, QWidget *ust = nullptr);
  // The clock of the minute's reload (nullptr: Qt timers); for tests.
  static void saatAyarla(CanliSaati *saat);

  QCoro::Task<> yukle() override;
  // "Gönder" (kendi false) and "Kendi e-postamdan" (kendi true) of a draft.
  QCoro::Task<> gonder(Json kart, Json siparis, bool kendi);
  // "E-postayı gönder" of an order already sent.
  QCoro::Task<> epostaGonder(Json siparis);
  QCoro::Task<> kabul(Json siparis);
  QCoro::Task<> puanla(Json kart, int yildiz);
  QCoro::Task<> siteKaydet();

  void kabulPaneli(const Json &siparisId);
  void siteDuzenle(const Json &kartId);
  void siteKapat();

  const std::optional<Json> &kartlar() const { return kartlar_; }
  const std::optional<QString> &acikKabul() const { return acikKabul_; }
  const std::optional<QString> &acikSite() const { return siteKart_; }
  QLineEdit *siteAlani() const { return siteAlani_; }
  // The received-quantity field of an order line, made on first use.
  QLineEdit *gelenAlani(const Json &satirId);
  // The entries "Kabul et" sends for the order now.
  Json gelenler(const Json &siparis);

 private:
  QCoro::Task<bool> otomatikEposta(Json siparis);
  void ciz() override;
  QWidget *kart(const Json &kart);
  QWidget *siparisSatiri(const Json &kart, const Json &siparis);
  QString ad_;
  std::optional<Json> kartlar_;
  std::optional<QString> acikKabul_;
  std::optional<QString> siteKart_;
  QLineEdit *siteAlani_ = nullptr;
  QHash<QString, QLineEdit *> gelen_;
  teslim_firma::TekrarBekleme tekrar_;
  QVBoxLayout *govde_ = nullptr;
};

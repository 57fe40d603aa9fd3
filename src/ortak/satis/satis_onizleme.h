// The storefront draft inside the program: the platform's embedded panel
// page signs in with the program's tokens, then the browser shows the
// storefront preview and stays on the platform's host.
//
// The preview `SiteOnizlemesi` (`ortak/satis/satis_onizleme`) works through
// `stok_web_kutusu::Tarayici`, which also refuses pop-ups, goes back and
// offers pages the message object `window.chrome.webview` (postMessage and
// "message" listeners) over the web channel, injected before a page's own
// scripts. The sign-in tokens go only to a page of the platform address's
// scheme, host and port (`platformSayfasi`), never to another port or a
// plain-http page of that host.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QStackedLayout;

namespace stok_web_kutusu {
class Tarayici;
}

class SiteOnizlemesi : public QFrame {
  Q_OBJECT
 public:
  SiteOnizlemesi(int surum, double yukseklik, QWidget *ust = nullptr);
  ~SiteOnizlemesi() override;

  // The host panel took in a new state of the storefront: once the preview
  // shows, the page is told to refresh.
  void surumAyarla(int surum);

  bool hazir() const { return hazir_; }
  bool yukleniyor() const { return yukleniyor_; }
  bool onizlemeyeUlasti() const { return ulasti_; }
  bool gecildi() const { return gecildi_; }
  QString hata() const { return hata_; }
  stok_web_kutusu::Tarayici *tarayici() const { return tarayici_.get(); }

  // The host part of the platform's web address.
  static QString host();
  // Whether `adres` is a page of the platform's own web address (same
  // scheme, host and port): the only pages the sign-in goes to.
  static bool platformSayfasi(const QUrl &adres);

 Q_SIGNALS:
  void durumDegisti();

 private:
  void kur();
  void ciz();
  void mesajAl(const QString &json);
  void adresAl(const QString &metin);
  QCoro::Task<> oturumGonder(std::optional<QString> hedef);

  int surum_;
  std::unique_ptr<stok_web_kutusu::Tarayici> tarayici_;
  QList<QMetaObject::Connection> abonelikler_;
  bool hazir_ = false;
  bool yukleniyor_ = true;
  bool ulasti_ = false;
  bool gecildi_ = false;
  int gonderimde_ = 0;
  QString hata_;
  QStackedLayout *govde_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QWidget *bekleme_ = nullptr;
  QWidget *gorunumKutusu_ = nullptr;
  QWidget *ortu_ = nullptr;
  QStackedLayout *katman_ = nullptr;
  QProgressBar *cizgi_ = nullptr;
};

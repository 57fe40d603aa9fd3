// The HTML view dialog: an HTML text or a web address in the embedded
// browser, with an optional print button; it closes with a text when a page
// reaches an address its caller recognises. Beside it the HTML escaper that
// callers pass every outside value through.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QWidget;

namespace stok_web_kutusu {

// The value's text (nothing gives the empty text) with "&", "<", ">", the
// double and the single quote written as entities, "&" first, so that no
// entity is escaped twice and a value can leave no attribute.
QString htmlKacis(const QString &metin);
QString htmlKacis(const Json &deger);

// The small browser-control layer the dialog works through.
class Tarayici : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~Tarayici() override = default;
  // Starts the engine; fails with its reason.
  virtual void kur() = 0;
  // A page's request for a new window opens in this same view.
  virtual void acilirAyniGorunumde() = 0;
  virtual void git(const QUrl &adres) = 0;
  virtual void htmlYukle(const QString &html) = 0;
  virtual void betikCalistir(const QString &betik) = 0;
  // The view to show; owned by the layer until taken into a layout.
  virtual QWidget *gorunum() = 0;
  // Prints the page on `yazici`; `yazildi` follows.
  virtual void yazdir(QPrinter *yazici) = 0;
  virtual void birak() = 0;
  // A page's request for a new window is refused.
  virtual void acilirlariReddet() = 0;
  // Back to the page before.
  virtual void geri() = 0;
  // The address shown now.
  virtual QUrl adres() const = 0;
  // Offers the pages the message object of the embedded browser
  // ("window.chrome.webview": postMessage, addEventListener("message")),
  // carried over the web channel; call before the first page loads.
  virtual void mesajlasmaKur() = 0;
  // Posts a JSON text to the page (its "message" listeners get the value).
  virtual void mesajGonder(const QString &json) = 0;

 Q_SIGNALS:
  // A message the page posted, as JSON text.
  void mesajGeldi(const QString &json);
  void adresDegisti(const QString &adres);
  void yukleniyor(bool yukleniyor);
  // The page asked to print ("window.print()").
  void yazdirmaIstendi();
  void yazildi(bool tamam);
};

// A box's end of its browser: the box's connections go first, so that
// nothing reaches the box while the browser lets go of its page.
void tarayiciyiBirak(Tarayici *tarayici, QList<QMetaObject::Connection> &abonelikler);

// The Qt WebEngine implementation.
std::unique_ptr<Tarayici> webEngineTarayicisi();

// The printer the print request goes to: the print dialog by default
// (nothing when it is cancelled). Tests put a PDF printer in its place.
using YaziciSecici = std::function<QCoro::Task<std::unique_ptr<QPrinter>>(QWidget *)>;
void yaziciSeciciAyarla(YaziciSecici secici);

struct Secenekler {
  std::optional<QString> html;
  std::optional<QString> adres;
  bool yazdir = false;
  std::function<std::optional<QString>(const QUrl &)> bitti;
};

// The dialog's size for a screen: 920 wide from 1000 up, else the width less
// 48; the height less 48.
QSize kutuBoyutu(const QSize &ekran);

class WebKutusu : public QDialog {
  Q_OBJECT
 public:
  WebKutusu(QWidget *ust, QString baslik, Secenekler secenekler);
  ~WebKutusu() override;
  std::optional<QString> sonuc() const { return sonuc_; }
  bool hazir() const { return hazir_; }
  bool yukleniyorMu() const { return yukleniyor_; }
  QString hata() const { return hata_; }
  QPushButton *yazdirDugmesi() const { return yazdirDugmesi_; }
  QPushButton *kapatDugmesi() const { return kapat_; }
  Tarayici *tarayici() const { return tarayici_.get(); }

  // Closes once, with the result.
  void kapat(std::optional<QString> sonuc);
  // Escape is the close button.
  void reject() override { kapat(std::nullopt); }

 Q_SIGNALS:
  void durumDegisti();

 private:
  void kur();
  void ciz();
  QCoro::Task<> yazdir();

  QString baslik_;
  Secenekler s_;
  std::unique_ptr<Tarayici> tarayici_;
  QList<QMetaObject::Connection> abonelikler_;
  bool hazir_ = false;
  bool yukleniyor_ = true;
  bool kapandi_ = false;
  QString hata_;
  std::optional<QString> sonuc_;
  QPushButton *yazdirDugmesi_ = nullptr;
  QPushButton *kapat_ = nullptr;
  QStackedLayout *govde_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QWidget *bekleme_ = nullptr;
  QWidget *gorunumKutusu_ = nullptr;
  QProgressBar *cizgi_ = nullptr;
};

// Opens the dialog over `baglam` and completes when it closes: the text that
// `bitti` returned, or nothing for the close button.
QCoro::Task<std::optional<QString>> webKutusu(QWidget *baglam, QString baslik, Secenekler secenekler = {});

}  // namespace stok_web_kutusu

// The business's own web shop outside the platform: the card that links it
// (address, what it is built with, the API keys and the link test) and the
// order button a business puts on any web page of its own.
//
// Outside the storefront (`site/satis_kendi_site`): `KendiSiteKarti`
// under "#kendi-site" (its re-reads raise the page's counter) links the
// business's own WooCommerce or Shopify shop; once linked it holds the tracking
// panel `_KendiSiteTakibi`, whose difference rows are one model
// (`KendiSiteFarklari`) in one `QTableView` with a delegate drawing the row
// links (no widget per row); both it and the order button `_MahalleDugmesi` are
// kept over the card's redraws, so each reads once. Its calls and the
// records it reads are the home's backend file's (`site_arka`). Key and secret fields are masked; "Sitenize
// git" opens only http(s) addresses (`acilacakAdres`); the snippet's link is HTML-escaped; its fixed colours
// live in `tema/site_renkleri.h`.
#pragma once
#include <QAbstractTableModel>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "site/site_arka.h"

class QLabel;
class QLineEdit;
class QTableView;
class QVBoxLayout;

namespace satis_kendi_site {

// Opens a WhatsApp share without a recipient that carries `metin`
// (ayarlar::whatsappSohbetAdresi(), the text percent-encoded as a URI
// component) in the system's URL handler.
void _whatsapptanGonder(const QString &metin);
// The share address _whatsapptanGonder opens (tests).
QString paylasimAdresi(const QString &metin);

// The order button's two lines for the storefront at `baglanti` (the
// platform's web address, "/s/" and the shop address): the comment, then
// the anchor, fixed at the bottom right (`sabit`) or standing in the page.
// The link is HTML-escaped: an ordinary address stays as it is.
QString dugmeKodu(const QString &baglanti, bool sabit);
// The request to whoever maintains the site, ending with the snippet.
QString istekMesaji(const QString &kod);

// The setup steps of a shop kind ("woocommerce", "shopify"); none for any
// other kind.
QStringList kurulumAdimlari(const QString &tur);
// The message for whoever built the site: the steps of a linkable kind,
// numbered, between a greeting naming `adres` and the request for the keys;
// empty for another kind.
QString adimMesaji(const QString &tur, const QString &adres);
// The success text of a link test answered "bagli".
QString baglandiMetni(const site_arka::SiteDenemesi &deneme);
// A failed link test's text: a leading "Site reddetti:" and the blanks after
// it read "Site anahtarı kabul etmedi: ".
QString reddetmeMetni(const QString &hata);
// True for an address the program opens in the browser: http or https
// (one without a scheme is read as a web address); the URL to open.
std::optional<QUrl> acilacakAdres(const QString &adres);

// How long ago `ms` was, from `simdi` (epoch milliseconds): minutes rounded,
// never below 0; "az önce", "N dk önce", then hours and days rounded.
QString _once(qint64 ms, std::optional<qint64> simdi = std::nullopt);

}  // namespace satis_kendi_site

namespace satis_kendi_site {
// The difference rows of the tracking panel's counts: the price rows, and
// the rows that can be sent (a price row with a known price and no
// variants, or a row missing in the shop with a known price), in order.
int fiyatSatirlari(const QList<site_arka::KendiFark> &farklar);
QList<site_arka::KendiFark> gonderilebilir(const QList<site_arka::KendiFark> &farklar);
// The result text of a send.
QString gonderimMetni(const QList<site_arka::Gonderim> &sonuc);
// The result text of taking prices into the products.
QString alimMetni(const site_arka::FiyatAlimi &alim);
// A failure text with everything up to and including the first `kod` (as
// "BAGLANTI:") and the blanks after it cut.
QString kodsuz(const QString &hata, const QString &kod);
// The actions of a difference row's last cell, in order: "al" (its price
// into the products), "gonder" (to the shop), "ekle" (into the products as a
// new product); "secenekli" stands for the note of a row with variants.
QStringList satirEylemleri(const site_arka::KendiFark &satir);
}  // namespace satis_kendi_site

// The difference rows as a table: "Ürün", "Burada", "Sitenizde" and the
// row's actions. One model over the list: no widget per row.
class KendiSiteFarklari : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void ayarla(QList<site_arka::KendiFark> satirlar, bool mesgul);
  const QList<site_arka::KendiFark> &satirlar() const { return satirlar_; }
  bool mesgul() const { return mesgul_; }
  int rowCount(const QModelIndex &ust = {}) const override {
    return ust.isValid() ? 0 : int(satirlar_.size());
  }
  int columnCount(const QModelIndex &ust = {}) const override { return ust.isValid() ? 0 : 4; }
  QVariant data(const QModelIndex &i, int rol) const override;
  QVariant headerData(int bolum, Qt::Orientation yon, int rol) const override;

 private:
  QList<site_arka::KendiFark> satirlar_;
  bool mesgul_ = false;
};

// The linked shop's work: its orders into the pool (switched here, for
// Shopify after the app's secret), the price reading every 30 minutes and
// the differences, with taking prices or products in and sending them out.
// One action at a time, each followed by a re-read.
class _KendiSiteTakibi : public QFrame {
  Q_OBJECT
 public:
  _KendiSiteTakibi(QString kod, QString tur, QWidget *ust = nullptr);

  // The last record, without its rows (the table's model holds them).
  const std::optional<site_arka::TakipDurumu> &durum() const { return durum_; }
  QString mesgul() const { return mesgul_; }
  QString bilgi() const { return bilgi_; }
  QString hata() const { return hata_; }
  KendiSiteFarklari *farklar() const { return model_; }
  QTableView *tablo() const { return tablo_; }
  // Takes a status record and draws it; the wire form as a read answers it
  // (benchmarks).
  void durumAl(site_arka::TakipDurumu durum);
  void durumAl(const Json &durum);
  // Runs the action of a table cell (the table's links; tests).
  void satirEylemi(int satir, const QString &eylem);

  QCoro::Task<> _oku();
  QCoro::Task<> _siparisAyarla(bool ac);
  QCoro::Task<> _cek();
  QCoro::Task<> _al(std::optional<QStringList> adlar, bool ekle);
  QCoro::Task<> _gonder(QList<site_arka::KendiFark> satirlar);

 Q_SIGNALS:
  void cizildi();

 private:
  // An action's start under `anahtar` (false while another runs) and its
  // end: the result or failure shown, idle again, then a re-read.
  bool _calis(const QString &anahtar);
  QCoro::Task<> _bitir(std::optional<QString> sonuc, QString hata);
  void ciz();
  // The two parts above the table: the orders and the price reading.
  void siparisBolumu(QVBoxLayout *y, const site_arka::KendiSiparisleri &siparis);
  void takipBolumu(QVBoxLayout *y, const std::optional<site_arka::KendiFiyatTakibi> &takip,
                   const QList<site_arka::KendiFark> &farklar);
  QString kod_;
  QString tur_;
  // The last record without its rows, which farklar_ holds.
  std::optional<site_arka::TakipDurumu> durum_;
  QList<site_arka::KendiFark> farklar_;
  // What the kept parts above and below the table show.
  Json ustImza_, altImza_;
  QString mesgul_;
  QString bilgi_;
  QString hata_;
  QString sir_;
  QWidget *kutu_ = nullptr;
  QWidget *ust_ = nullptr;
  QWidget *alt_ = nullptr;
  QLabel *disHata_ = nullptr;
  KendiSiteFarklari *model_ = nullptr;
  QTableView *tablo_ = nullptr;
};

// The order button for a web page of the business's own: read once when
// built; with a published storefront the snippet in two looks, copying,
// sending it by WhatsApp and where it goes; else a hint.
class _MahalleDugmesi : public QFrame {
  Q_OBJECT
 public:
  explicit _MahalleDugmesi(QString kod, QWidget *ust = nullptr);

  bool yuklendi() const { return yuklendi_; }
  const std::optional<QString> &adres() const { return adres_; }
  bool sabit() const { return sabit_; }
  QString bilgi() const { return bilgi_; }
  // The storefront link and the snippet of the look chosen now.
  QString baglanti() const;
  QString kod() const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  void ciz();
  QString firma_;
  bool yuklendi_ = false;
  std::optional<QString> adres_;
  bool sabit_ = true;
  bool yardim_ = false;
  QString bilgi_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
};

// Whether the business has a web shop of its own, its address and kind,
// the keys that link a WooCommerce or Shopify shop, the link test, and its
// removal. `degisti` runs after every read but the first.
class KendiSiteKarti : public QFrame {
  Q_OBJECT
 public:
  KendiSiteKarti(QString kod, std::function<void()> degisti, QWidget *ust = nullptr);

  bool yuklendi() const { return yuklendi_; }
  const std::optional<site_arka::KendiSite> &kayit() const { return kayit_; }
  bool yokDedi() const { return yokDedi_; }
  QString mesgul() const { return mesgul_; }
  QString hata() const { return hata_; }
  QString bilgi() const { return bilgi_; }
  // "yok", "soru", "kayit", or "" before the first read.
  QString gorunum() const;

  QCoro::Task<> _oku(bool ilk = false);
  QCoro::Task<> _bul();
  QCoro::Task<> _yokDe();
  QCoro::Task<> _anahtarKaydet();
  QCoro::Task<> _kaldir();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void soruCiz(QVBoxLayout *y, QWidget *kutu);
  void kayitCiz(QVBoxLayout *y, QWidget *kutu);
  // The parts of a saved shop: its header, the linking steps and the keys.
  void kayitBasligi(QVBoxLayout *y, QWidget *kutu, const site_arka::KendiSite &k);
  void anahtarBolumu(QVBoxLayout *y, QWidget *kutu, const site_arka::KendiSite &k);
  void anahtarAlanlari(QVBoxLayout *y, QWidget *kutu, const site_arka::KendiSite &k);
  QString adimMesaji() const;
  QMap<QString, QString> anahtarlar() const;

  QString kod_;
  std::function<void()> degisti_;
  std::optional<site_arka::KendiSite> kayit_;
  bool yokDedi_ = false;
  bool yineDeEkle_ = false;
  bool duzenleniyor_ = false;
  bool yuklendi_ = false;
  QString adresMetni_;
  QMap<QString, QString> anahtarMetni_;
  QString mesgul_;
  QString hata_;
  QString bilgi_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
  // Kept over redraws: each reads once when built.
  QPointer<QWidget> takip_;
  QPointer<QWidget> dugme_;
};

// The AI's automation level (off, half or full control) with its switch, and
// the approval overlay that announces new suggestions over every page: a
// painted mark, a count pill and the half-screen panel with the list.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "asistan/asistan_arka.h"
#include "platform/json.h"
#include "zemvar/canli.h"

class BildirimAlani;

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace yz_kontrol {
// "kapali" unless "acik" is the boolean true; then "yari" for "seviye"
// "yari", else "tam".
QString seviyeOf(const asistan_arka::OtomatikDurum &durum);
// Sets the level; "tam" locks this computer at once. Nothing on success, else
// the failure's text without what precedes its first "YZ:".
QCoro::Task<std::optional<QString>> seviyeAyarla(QString kod, QString seviye);
// The reading interval of the switches (60 s; tests shorten it).
int &okumaAraligiMs();
}  // namespace yz_kontrol

class YzKademeDugmesi : public QWidget {
  Q_OBJECT
 public:
  explicit YzKademeDugmesi(QString kod, QWidget *ust = nullptr);
  const std::optional<QString> &seviye() const { return seviye_; }
  bool mesgul() const { return mesgul_; }
  const QString &hata() const { return hata_; }
  QPushButton *secim(const QString &seviye) const;
  QCoro::Task<> sec(QString seviye);
  QCoro::Task<> oku();

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  std::optional<QString> seviye_;
  bool mesgul_ = false;
  QString hata_;
  QTimer *zamanlayici_;
  QList<QPushButton *> secimler_;
  QLabel *hataEtiketi_;
  QWidget *hap_;
};

// The painted mark: a diamond from amber to green with a white four-pointed star.
class OnayIsareti : public QWidget {
  Q_OBJECT
 public:
  explicit OnayIsareti(int kenar, QWidget *ust = nullptr);

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  int kenar_;
};

class YzOnayKatmani : public QWidget {
  Q_OBJECT
 public:
  using ListeYapici = std::function<QWidget *(int gelis, QWidget *ust)>;
  using AsistanAcikMi = std::function<bool()>;
  YzOnayKatmani(QString kod, ListeYapici liste, AsistanAcikMi asistanAcik, std::function<void()> asistaniAc,
                QWidget *ust = nullptr);
  ~YzOnayKatmani() override;

  static int &sayimAraligiMs();  // 20 s
  static int &isaretSuresiMs();  // 6 s
  // The panel's width for a window width.
  static int panelGenisligi(int pencere);

  QCoro::Task<> oku();
  void tercih(const QString &ekran);
  void paneliAc();
  void paneliKapat();

  const QString &ekran() const { return ekran_; }
  const QList<qint64> &bekleyenler() const { return bekleyen_; }
  bool panelAcik() const { return panelAcik_; }
  // "buyuk", "kucuk" or "".
  const QString &isaret() const { return isaret_; }
  int gelis() const { return gelis_; }
  QWidget *panel() const { return panel_; }
  QWidget *isaretDugmesi() const { return isaretDugmesi_; }
  QWidget *liste() const { return liste_; }
  QPushButton *ekranDugmesi() const { return ekranDugmesi_; }
  QPushButton *asistanDugmesi() const { return asistanDugmesi_; }
  QToolButton *kapatDugmesi() const { return kapat_; }
  // Redraws as the panel does when the page changes.
  void ciz();
  // The mark that approvals wait lies in slot "asistan" of the panel's
  // notice area, not over the panel; the approvals panel stays over it.
  void bildirimAlaniAyarla(BildirimAlani *alan);

 protected:
  bool event(QEvent *olay) override;
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *olay) override;

 private:
  QCoro::Task<> ekraniOku();
  void maskele();
  QString kod_;
  ListeYapici listeYapici_;
  AsistanAcikMi asistanAcik_;
  std::function<void()> asistaniAc_;
  QString ekran_ = QStringLiteral("yarim");
  QList<qint64> bekleyen_;
  std::optional<QSet<qint64>> gorulen_;
  bool panelAcik_ = false;
  QString isaret_;
  int gelis_ = 0;
  int cizilenGelis_ = -1;
  QTimer *sayim_;
  QTimer *isaretZamani_;
  CanliAbonelik abonelik_;
  QPointer<QWidget> isaretDugmesi_;
  QPointer<BildirimAlani> alan_;
  QWidget *panel_ = nullptr;
  QWidget *liste_ = nullptr;
  QPushButton *ekranDugmesi_ = nullptr;
  QPushButton *asistanDugmesi_ = nullptr;
  QToolButton *kapat_ = nullptr;
};

// The assistant's card of the business's own web shop: the address checked by
// the backend, the access keys of a WooCommerce or Shopify shop with the link
// test, and the steps for whoever built the site. (The web shop's page has a
// larger card of the same name of its own.)
namespace yz_kontrol {

// The setup steps of a linkable kind ("woocommerce", "shopify"); none for
// any other kind.
QStringList siteAdimlari(const QString &tur);
// The message for whoever built the site: a greeting naming `adres`, the
// numbered steps of `tur`, and the request for the keys.
QString yardimMesaji(const QString &tur, const QString &adres);
// "degerler" of "kendi_site_anahtarlari", the fields as typed: {"anahtar",
// "sir"} for "woocommerce", else {"jeton"} and "magaza" when the second field
// is not blank.
Json anahtarDegerleri(const QString &tur, const QString &ilk, const QString &ikinci);
// A failure of linking: without its first "Exception: " and everything up to
// the code "BAGLANTI:" and the blanks after it.
QString baglantiHatasi(const QString &metin);
// The WhatsApp click-to-chat link without a number that carries `metin`.
QString whatsappAdresi(const QString &metin);

class KendiSiteKarti : public QWidget {
  Q_OBJECT
 public:
  explicit KendiSiteKarti(QString kod, QWidget *ust = nullptr);

  bool yuklendi() const { return yuklendi_; }
  const std::optional<asistan_arka::KendiSite> &site() const { return site_; }
  bool mesgul() const { return mesgul_; }
  bool adresDegisiyor() const { return adresDegisiyor_; }
  const QString &notMetni() const { return not_; }
  // "" before the first read, "form" or "site".
  QString gorunum() const;

  QCoro::Task<> _oku();
  QCoro::Task<> _bul();
  QCoro::Task<> _anahtar();
  QCoro::Task<> _kaldir();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void formCiz(QVBoxLayout *y);
  void siteCiz(QVBoxLayout *y);
  QString tur() const;
  QString kod_;
  std::optional<asistan_arka::KendiSite> site_;
  bool yuklendi_ = false;
  bool adresDegisiyor_ = false;
  bool mesgul_ = false;
  QString not_;
  // The three inputs, kept over redraws.
  QString adres_, ilk_, ikinci_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
};

}  // namespace yz_kontrol

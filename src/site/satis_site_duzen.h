// The card "Siteyi düzenle": the storefront draft's look, logo, cover and
// texts, each change written into the draft only.
//
// The editor (`satis_site_duzen`) shows nothing to edit after a failed read
// (saving then would write empty texts over the draft); a picture the published
// copy still names is not deleted when the draft's picture is replaced or
// removed; a new upload whose draft write failed is deleted.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHash>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "veri/gozlenen.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace satis_site_duzen {
// Whether a stored main colour is the swatch (letter case ignored).
bool ayniRenk(const QString &kayitli, const QString &ornek);
// A picture's storage path: code + "/site-" + kind + "-" + ms + ".jpg".
QString gorselYolu(const QString &kod, const QString &tur, qint64 ms);
}  // namespace satis_site_duzen

class SiteDuzenleyici : public QFrame {
  Q_OBJECT
 public:
  SiteDuzenleyici(QString kod, GozlenenDeger<int> *sayac, QWidget *ust = nullptr);

  bool acik() const { return acik_; }
  const std::optional<Json> &tema() const { return tema_; }
  QString bilgi() const { return bilgi_; }
  QString hata() const { return hata_; }
  QString yuklenen() const { return yuklenen_; }

  void ac(bool acik);
  QCoro::Task<> oku();
  QCoro::Task<> kaydet();
  QCoro::Task<> temaYaz(Json degisim);
  QCoro::Task<> gorselSec(QString tur);
  QCoro::Task<> gorselKaldir(QString tur);

 Q_SIGNALS:
  void cizildi();

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  void degisti();
  void yenilendi();
  void ciz();
  void kucukResim(QLabel *yer, const QString &yol);

  QString kod_;
  QPointer<GozlenenDeger<int>> sayac_;
  bool acik_ = false;
  bool kaydediyor_ = false;
  std::optional<Json> tema_;
  // The pictures of the published copy, by kind.
  Json yayinda_ = Json::object();
  QString bilgi_;
  QString hata_;
  QString yuklenen_;
  bool kendiDegisikligi_ = false;
  QLineEdit *baslik_ = nullptr;
  QLineEdit *slogan_ = nullptr;
  QLineEdit *kampanya_ = nullptr;
  QPlainTextEdit *hakkimizda_ = nullptr;
  QVBoxLayout *dis_ = nullptr;
  QWidget *ust_ = nullptr;
  QWidget *alan_ = nullptr;
  QWidget *secimler_ = nullptr;
  QWidget *renkler_ = nullptr;
  QWidget *hap_ = nullptr;
  QHash<QString, QPixmap> resimler_;
  QBoxLayout *gorseller_ = nullptr;
  QLabel *bilgiSatiri_ = nullptr;
  QLabel *hataSatiri_ = nullptr;
  QPushButton *kaydet_ = nullptr;
};

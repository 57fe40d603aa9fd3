// Digital screens: the business's wall displays that open the platform's
// screen page at an address with the screen's key and show a broadcast (a
// named sequence of price-list, image and text slides). The window adds and
// removes screens, shows a screen's address as a QR code, chooses each
// screen's broadcast and lists, deletes and edits the business's own
// broadcasts in the layout editor.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

class QLineEdit;
class QLabel;
class QVBoxLayout;

namespace dijital_ekranlar {

// Shrinks file bytes to JPEG bytes of at most 400,000: the longer side 1920
// at quality 72, else 1600 at 62, else 1280 at 60. Throws
// std::runtime_error "Bir fotoğraf seçin." for bytes that are no picture and
// "Fotoğraf küçültülemedi (en çok 400 KB)." when no step fits. Safe on a
// worker thread.
QByteArray _ekranGorseliKucult(const QByteArray &dosya);
// The size a picture gets under a longest side: tall pictures by their
// height, others (a square too) by their width; never enlarged.
QSize _olcekBoyu(QSize boyut, int kenar);
// The sharing text as the list it saves: split at blanks, commas and
// semicolons, empty pieces dropped.
QStringList _paylasimListesi(const QString &metin);
// The bounds of a slide's seconds.
inline constexpr int kEnKisaSure = 1;
inline constexpr int kEnUzunSure = 999;
// The duration field as the number it saves; nothing when it holds no whole
// number of seconds within the bounds (the field then says why).
std::optional<qint64> _sure(const QString &metin);

// Tests: answers the chosen file's path (empty: cancelled) instead of the dialog.
void dosyaSeciciAyarla(std::function<QString()> secici);

}  // namespace dijital_ekranlar

class DijitalEkranlarDugmesi : public QPushButton {
  Q_OBJECT
 public:
  explicit DijitalEkranlarDugmesi(QString kod, QWidget *ust = nullptr);

 private:
  QString kod_;
};

class AlanDenetimi;

class DijitalEkranlarPenceresi : public QDialog {
  Q_OBJECT
 public:
  explicit DijitalEkranlarPenceresi(QString kod, QWidget *ust = nullptr);
  ~DijitalEkranlarPenceresi() override;

  // The layout being edited: a deep copy of a broadcast, so that editing
  // never changes the window data.
  class Duzen {
   public:
    Duzen(QWidget *sahip, std::optional<qint64> id, const QString &ad, const QString &sure,
          const QString &paylasim, QList<std::shared_ptr<isletme_ayar_arka::EkranSlaydi>> slaytlar,
          const QString &yon);
    ~Duzen();
    void birak();
    std::optional<qint64> id;
    QPointer<QLineEdit> ad, sure, paylasim;
    QList<std::shared_ptr<isletme_ayar_arka::EkranSlaydi>> slaytlar;
    QString yon = QStringLiteral("yatay");
  };

  // Runs one call of the screens: its answer, when it is a map, is the new
  // state; a failure's text is the window's error. True unless it failed.
  QCoro::Task<bool> calistir(QCoro::Task<Json> is);
  QCoro::Task<> ekranEkle();
  QCoro::Task<> kaldir(isletme_ayar_arka::DijitalEkran ekran);
  QCoro::Task<> yayinSil(isletme_ayar_arka::EkranYayini yayin);
  QCoro::Task<> yayinSec(isletme_ayar_arka::DijitalEkran ekran, std::optional<qint64> yayin);
  void duzenAc(std::shared_ptr<Duzen> duzen);
  void yeniYayin();
  void duzenle(const isletme_ayar_arka::EkranYayini &yayin);
  void tasi(int sira, int adim);
  void slaytEkle(isletme_ayar_arka::EkranSlaydi slayt);
  QCoro::Task<> gorselEkle();
  QCoro::Task<> kaydet();
  void qrGoster(const isletme_ayar_arka::DijitalEkran &ekran);
  QString adres(const QString &anahtar) const;

  // Tests.
  const std::optional<isletme_ayar_arka::EkranDurumu> &veri() const { return veri_; }
  QString hata() const { return hata_; }
  const QStringList &kategoriler() const { return kategoriler_; }
  const std::shared_ptr<Duzen> &duzen() const { return duzen_; }
  std::optional<QPair<QString, QString>> qrPaneli() const { return qr_; }
  bool gorselMesgul() const { return gorselMesgul_; }
  QLineEdit *ekranAdiAlani() const { return ekranAdi_; }
  QList<isletme_ayar_arka::DijitalEkran> ekranlar() const;
  QList<isletme_ayar_arka::EkranYayini> yayinlar() const;

 private:
  QCoro::Task<> _oku();
  void ciz();
  QWidget *_yayinlarBolumu(QWidget *ust);
  QWidget *_ekranlarBolumu(QWidget *ust);
  QWidget *_duzenleyici(QWidget *ust);
  using Slayt = std::shared_ptr<isletme_ayar_arka::EkranSlaydi>;
  QWidget *_slayt(int sira, const Slayt &slayt, QWidget *ust);
  void _fiyatSlaydi(const Slayt &slayt, QWidget *k, QVBoxLayout *y);
  void _gorselSlaydi(const Slayt &slayt, QWidget *k, QVBoxLayout *y);
  void _yaziSlaydi(const Slayt &slayt, QWidget *k, QVBoxLayout *y);
  QWidget *_kategoriHapi(const QString &ad, bool secili, std::function<void()> dokun, QWidget *ust);

  QString kod_;
  std::optional<isletme_ayar_arka::EkranDurumu> veri_;
  QString hata_;
  QStringList kategoriler_;
  std::shared_ptr<Duzen> duzen_;
  std::optional<QPair<QString, QString>> qr_;
  bool gorselMesgul_ = false;
  QWidget *govde_ = nullptr;
  QLineEdit *ekranAdi_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
};

// The food-platform card of "Siteniz": the business's store pages on the
// food platforms (or that it is on none), the state of each platform's order
// connection, whether comparison prices are read automatically, taking a
// platform menu's prices into the products after a preview, and comparison
// prices typed by hand.
//
// Food platforms (`site/satis_platformlar`): `PlatformAyarlari` reads the
// site record, the price state and the connections (records of `site_arka`:
// `FiyatDurumu`, `PlatformBaglantisi`) in turn, listens
// to the counter and skips the one re-read its own save causes (a real price
// run re-reads it on purpose). The store-page, custom-row, discount and
// manual-price fields live as long as the card (a row's as long as the row) and
// are placed anew by each redraw, so typed texts survive; a preview's answer
// redraws only the preview box, so the discount field keeps its focus while
// previews come back. Only the newest preview is shown, and "Ürünlerime yaz" is
// enabled only while the shown preview was made for the discount and option of
// now. A failed site-record read shows its failure with "Yeniden dene" and no
// form (a save then would write empty entries over the stored ones); a null
// record (no site yet) is the empty form. A save answer without the draft keeps
// the map sent. The menu goes back to "platform_fiyatlari_uygula" as the edge
// function gave it (ordered JSON: key order and 5.0 kept). The draft write is
// `site_arka::taslakDuzenle` (one file calls the procedure); the
// platforms' own colours live in `tema/platform_renkleri.h`; the preview list
// is one `QTextEdit` document, not a widget per line. `satis_site_duzen::_once`
// counts up to hours only (`satis_kendi_site::_once` goes on to days).
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "site/site_arka.h"
#include "tema/tema.h"
#include "veri/gozlenen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace satis_site_duzen {
// How long ago `ms` was, from `simdi` (epoch milliseconds): the minutes
// rounded (halves away from zero), never below 0; "az önce" under one, "N dk
// önce" up to 59, then the hours rounded the same way, "N saat önce". No
// unit above hours.
QString _once(qint64 ms, std::optional<qint64> simdi = std::nullopt);
}  // namespace satis_site_duzen

namespace satis_platformlar {

// The platforms the card knows, in order: key and display name.
const QList<std::pair<QString, QString>> &platformlar();
// The display name of a platform key; the key itself for another.
QString platformAdi(const QString &anahtar);
// The three platforms that have a store-page field.
const QStringList &sayfaPlatformlari();

// The map the form's "Kaydet" stores: "trendyol", "yemeksepeti", "getir" as
// typed, then "diger": the custom rows {"ad", "adres"} as typed whose name or
// address is not blank. No "yok".
Json formHaritasi(const QStringList &sayfalar, const QList<std::pair<QString, QString>> &diger);
// Whether "Platformlarda değilim" is offered for the stored map: no "yok", no
// store page that is a non-empty text, no custom platform.
bool hicPlatformYok(const Json &kayitli);

// The discount of a typed text: a whole number (blanks around it allowed),
// 0 when the text is none, then held to 0–50.
int ucuzluk(const QString &metin);
// A typed comparison price: null for a blank text (deletes it), the number
// with commas read as points, nothing for a text that is no number, not
// finite, or 0 or less.
std::optional<Json> elleTutar(const QString &metin);

// The chip of a connection's state: label, background and text role.
struct Cip {
  QString etiket;
  ogeler::Rol rol;
};
Cip durumCipi(const QString &durum);
// A connection's grey activity line; empty when it has none or its state
// is "kurulmadi". Times in local time, "dd.MM HH:mm".
QString etkinlikSatiri(const site_arka::Etkinlik &etkinlik);

// The count line of a preview answer.
QString onizlemeOzeti(const Json &onizleme);
// One line per changed, then per new product: the text and its money part
// (drawn bold).
QList<std::pair<QString, QString>> onizlemeSatirlari(const Json &onizleme);
// The success line of a real run.
QString uygulamaMetni(const Json &cevap);

}  // namespace satis_platformlar

// The card. The page builds it with the business code, its change counter
// and the business kind; it reads the draft's platform entries with the
// products, the price status and the order connections, and again whenever
// another card raises the counter.
class PlatformAyarlari : public QFrame {
  Q_OBJECT
 public:
  PlatformAyarlari(QString kod, GozlenenDeger<int> *sayac, std::optional<QString> profil,
                   QWidget *ust = nullptr);

  // The stored platform map; nothing before the first read and after a
  // failed one.
  const std::optional<Json> &kayitli() const { return kayitli_; }
  // The site record could not be read: its failure (no form, nothing saved).
  QString okumaHatasi() const { return okumaHatasi_; }
  bool mesgul() const { return mesgul_; }
  QString bilgi() const { return bilgi_; }
  QString hata() const { return hata_; }
  QString acikKart() const { return acikKart_; }
  int ucuzlukYuzdesi() const { return ucuzluk_; }
  bool eksikleriEkle() const { return eksikleriEkle_; }
  const std::optional<Json> &cekilenUrunler() const { return cekilen_; }
  const std::optional<Json> &onizlemeSonucu() const { return onizleme_; }
  int okumaSayisi() const { return okumaSayisi_; }
  // Whether "Ürünlerime yaz" applies now: a preview with something to write
  // is shown, and it was made for the discount and option of now.
  bool yazilabilir() const;

  QCoro::Task<> oku();
  QCoro::Task<> kaydet(Json harita);
  QCoro::Task<> cek();
  QCoro::Task<> onizle();
  QCoro::Task<> uygula();
  QCoro::Task<> elleKaydet();

 Q_SIGNALS:
  void cizildi();

 private:
  struct DigerSatir {
    QLineEdit *ad = nullptr;
    QLineEdit *adres = nullptr;
  };
  void yukle(const Json &harita);
  void digerTemizle();
  void digerEkle(const QString &ad, const QString &adres);
  void digerSil(int i);
  void yenilendi();
  void ciz();
  void onizlemeCiz();
  void yazDugmesiniGuncelle();
  void ucuzlukDegisti(const QString &metin);
  void secenekDegisti(bool ekle);
  QWidget *siparisKarti(const QString &tur, const site_arka::PlatformBaglantisi &b, QWidget *ust);
  QWidget *durumKutulari(QWidget *ust);
  QWidget *cekmeBolumu(QWidget *ust);
  QWidget *elleBolumu(QWidget *ust);
  QWidget *tamKart(QWidget *ust);

  QString kod_;
  QPointer<GozlenenDeger<int>> sayac_;
  std::optional<QString> profil_;
  std::optional<Json> kayitli_;
  QString okumaHatasi_;
  std::optional<site_arka::FiyatDurumu> fiyatDurumu_;
  QList<site_arka::PlatformBaglantisi> baglantilar_;
  QList<std::pair<QString, qint64>> urunler_;
  // The form's fields live as long as the card; a custom row's two as long
  // as the row. Each redraw places them anew, so typed texts stay.
  QList<QLineEdit *> sayfaAlanlari_;
  QList<DigerSatir> digerSatirlar_;
  bool uyeyimAcik_ = false;
  bool mesgul_ = false;
  QString acikKart_;
  QString bilgi_;
  QString hata_;
  bool kendiKaydi_ = false;
  int okumaSayisi_ = 0;

  int ucuzluk_ = 0;
  bool eksikleriEkle_ = true;
  std::optional<Json> cekilen_;
  std::optional<Json> onizleme_;
  // What the shown preview was made for, and the number of the newest
  // preview asked: an older answer is dropped.
  int onizlemeUcuzluk_ = 0;
  bool onizlemeEkle_ = true;
  int onizlemeSirasi_ = 0;
  std::optional<qint64> seciliUrun_;
  QString seciliPlatform_ = QStringLiteral("yemeksepeti");
  QLineEdit *fiyatAlani_ = nullptr;
  QLineEdit *ucuzlukAlani_ = nullptr;

  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
  QVBoxLayout *onizlemeYeri_ = nullptr;
  QWidget *onizlemeKutusu_ = nullptr;
  QPointer<QPushButton> yazDugmesi_;
};

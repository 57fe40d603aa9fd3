// The business's chat with its AI assistant: the conversation (stored on the
// backend, one per business, read again on the change feed's "yz" channel),
// questions with files and voice, the card area of the assistant's controls
// and suggestions, and the reply panels the answers open.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ekip/ilan_taslagi.h"
#include "ortak/yz/yz_gonderilen.h"
#include "ortak/yz/yz_oneriler.h"
#include "platform/json.h"
#include "zemvar/canli.h"

class AsistanMikrofonu;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class YzEkibeIstekler;
class YzOtomatik;

struct YzMesaj {
  QString rol;  // "kullanici" or "asistan"
  QString metin;
  std::optional<YzGonderilen> gonderilen;  // only on answers received here
};

namespace yz_sohbet {

// The JSON text of the list of {"rol", "metin"}: two chats are equal when
// their signatures are.
QString imza(const QList<YzMesaj> &mesajlar);
Json mesajlarJson(const QList<YzMesaj> &mesajlar);

// What a reply changes of the conversation's state.
struct Durum {
  QList<YzMesaj> mesajlar;
  std::optional<Json> asistanDurumu;
  int oneriSayaci = 0;
  QStringList paneller;  // open panel keys, in the order they opened
  bool mesgul = false;
};
void yanitiAl(Durum &d, const Json &yanit);

// The owner's message for a question and its attachments; "" when nothing is sent.
QString soruMetni(const QString &yazilan, const QList<Json> &ekler);
// An attachment as sent: {"tur", "ad", "medya", "veri"}, a missing key as null.
Json gidenEk(const Json &ek);

// Reading the chosen files: the attachments after the choice and its note.
struct EkSonucu {
  QList<Json> ekler;
  QString not_;
};
EkSonucu ekleriOku(const QStringList &yollar, QList<Json> mevcut);

// Dollars: "0,00" for 0 or less, else two decimals with a comma, no grouping.
QString usd(double tutar);
// The balance line under the sending records.
QString bakiyeSatiri(const Json &durum);

}  // namespace yz_sohbet

class YzAsistanSayfasi : public QWidget {
  Q_OBJECT
 public:
  using IlanVer = std::function<void(const IlanTaslagi &)>;
  YzAsistanSayfasi(QString kod, IlanVer ilanVer, QWidget *secici = nullptr, QWidget *ust = nullptr);
  ~YzAsistanSayfasi() override;

  // The file dialog (tests put in their own): the chosen paths, none when cancelled.
  using DosyaSecici = std::function<QStringList(QWidget *)>;
  static void dosyaSeciciAyarla(DosyaSecici secici);

  void gonder(const QString &metin);
  QCoro::Task<> sohbetOku();
  void sohbetYaz();
  void ekSec();
  QCoro::Task<> yeniKonusma();

  const QString &kod() const { return kod_; }
  const yz_sohbet::Durum &durum() const { return d_; }
  const QList<Json> &ekler() const { return ekler_; }
  const QString &ekNotu() const { return ekNotu_; }
  bool sohbetOkundu() const { return okundu_; }
  QLineEdit *girdi() const { return girdi_; }
  QPushButton *gonderDugmesi() const { return gonder_; }
  AsistanMikrofonu *mikrofon() const { return mikrofon_; }
  QWidget *konusmaAlani() const { return konusma_; }
  YzOnerileri *oneriler() const { return oneriler_; }
  std::optional<Json> kanallar() const { return kanallar_; }
  // The panel of a key while it is shown.
  QWidget *panel(const QString &anahtar) const { return panelKutulari_.value(anahtar); }
  void panelKapat(const QString &anahtar);
  // Redraws the chat as a keystroke does (benchmarks).
  void girdiDegisti();
  // Replaces the element at the top (the business chooser); none removes it.
  void seciciAyarla(QWidget *secici);

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  QCoro::Task<> gonderIs(QString metin);
  QCoro::Task<> durumOku();
  QCoro::Task<> kanallariOku();
  void asagi();
  void mesajlariCiz(bool bastan);
  QWidget *balon(const YzMesaj &m, QWidget *ust);
  void kartlariCiz();
  void panelleriCiz();
  void girisiCiz();
  void araMetinAyarla(const QString &metin);
  void balonGenislikleri();

  QString kod_;
  IlanVer ilanVer_;
  yz_sohbet::Durum d_;
  std::optional<Json> kanallar_;
  QList<Json> ekler_;
  QString ekNotu_;
  bool okundu_ = false;
  QString sonImza_;
  CanliAbonelik abonelik_;
  QString yazilan_, araMetin_;
  int cizilenMesaj_ = 0;
  int cizilenSayac_ = -1;

  QScrollArea *kaydirma_ = nullptr;
  QWidget *icerik_ = nullptr;
  QVBoxLayout *seciciYeri_ = nullptr;
  QPointer<QWidget> secici_;
  QWidget *kartAlani_ = nullptr;
  QLabel *bagliDegil_ = nullptr;
  QVBoxLayout *oneriYeri_ = nullptr;
  QPointer<YzOnerileri> oneriler_;
  YzOtomatik *otomatik_ = nullptr;
  QVBoxLayout *istekYeri_ = nullptr;
  QPointer<YzEkibeIstekler> istekler_;
  int istekSayisi_ = -1;
  QVBoxLayout *panelDuzeni_ = nullptr;
  QMap<QString, QPointer<QWidget>> panelKutulari_;
  QPointer<YzGonderimKayitlari> kayitlar_;
  QPointer<QLabel> bakiye_;
  QPushButton *yeniKonusmaDugmesi_ = nullptr;
  QWidget *konusma_ = nullptr;
  QVBoxLayout *konusmaDuzeni_ = nullptr;
  QList<QWidget *> bloklar_;  // the bubbles in blocks, oldest first
  QList<QWidget *> balonlar_;
  QWidget *ekSatiri_ = nullptr;
  QLineEdit *girdi_ = nullptr;
  QToolButton *ekDugmesi_ = nullptr;
  AsistanMikrofonu *mikrofon_ = nullptr;
  QWidget *donen_ = nullptr;
  QPushButton *gonder_ = nullptr;
};

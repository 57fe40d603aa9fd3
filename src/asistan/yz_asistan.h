// The business's chat with its AI assistant: the conversation (stored on the
// backend, one per business, read again on the change feed's "yz" channel),
// questions with files and voice, the card area of the assistant's controls
// and suggestions, and the reply panels the answers open.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "asistan/asistan_arka.h"
#include "asistan/yz_gonderilen.h"
#include "asistan/yz_oneriler.h"
#include "ortak/ekip/ilan_taslagi.h"
#include "platform/json.h"
#include "zemvar/canli.h"

class AsistanMikrofonu;
class QFrame;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class YzEkibeIstekler;
class YzGonderilenVeri;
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
// The two halves of it: the files read (on any thread), then added to the
// attachments held, at most five.
EkSonucu ekDosyalariOku(const QStringList &yollar);
EkSonucu ekleriEkle(QList<Json> mevcut, EkSonucu okunan);
// From this many bytes chosen on, the files are read and encoded in a worker
// (an image of 5 MB or a PDF of 10 MB took tens of milliseconds).
inline constexpr qint64 kEkArkadaBoyu = 256 * 1024;
// How many choices of files were read in a worker (tests).
int _arkadaOkunan();

// Dollars: "0,00" for 0 or less, else two decimals with a comma, no grouping.
QString usd(double tutar);
// The balance line under the sending records.
QString bakiyeSatiri(const Json &durum);

}  // namespace yz_sohbet

// The conversation as one widget that draws the bubbles in view. A message's
// wrapped text is laid out once per width (the last few widths are kept), a
// new message adds its own height to the column's, and a paint goes over the
// bubbles in the painted area alone: a long chat costs a new message what a
// short one does, and the window holds one widget for it, not three per
// message. The text is selected with the mouse and copied (the copy keys,
// the context menu); the view of what went to the AI under an answer is a
// child widget placed inside its bubble.
class YzKonusmaAlani : public QWidget {
  Q_OBJECT
 public:
  explicit YzKonusmaAlani(QWidget *ust = nullptr);
  ~YzKonusmaAlani() override;

  void temizle();
  // A bubble under the others.
  void ekle(const YzMesaj &m);
  int balonSayisi() const { return int(balonlar_.size()); }
  // The bubble's rectangle at the present width.
  QRect balonAlani(int i) const;
  // The selected part of one bubble's text.
  QString seciliMetin() const;
  // Texts laid out so far to find their heights (tests).
  int olculenSayisi() const { return olculen_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent *olay) override;
  void paintEvent(QPaintEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;
  void mousePressEvent(QMouseEvent *olay) override;
  void mouseMoveEvent(QMouseEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void mouseDoubleClickEvent(QMouseEvent *olay) override;
  void keyPressEvent(QKeyEvent *olay) override;
  void contextMenuEvent(QContextMenuEvent *olay) override;

 private:
  struct Balon;
  struct Olcu;
  struct Yer;
  const Olcu &olc(const Balon &b, int metinEni) const;
  Yer yer(const Balon &b, int genislik) const;
  const std::vector<QRect> &alanlar() const;
  void yerlestir();
  int balonBul(const QPoint &nokta) const;
  int imlec(int balon, const QPoint &nokta) const;
  QPoint metinKosesi(int balon) const;
  void secimAyarla(int balon, int bas, int son);
  void kopyala(bool secim) const;

  std::vector<std::unique_ptr<Balon>> balonlar_;
  std::vector<int> veriler_;            // the bubbles that hold a child view, in order
  mutable QHash<int, int> boylar_;      // the column's height per width
  mutable std::vector<QRect> alanlar_;  // the bubbles at `alanEni_`
  mutable int alanEni_ = -1;
  mutable int olculen_ = 0;
  int secimBalonu_ = -1, secimBas_ = 0, secimSon_ = 0;
  bool surukleniyor_ = false;
};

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
  // The chosen files as attachments: at once when they are small, else read
  // in a worker and added when read.
  void ekSec();
  QCoro::Task<> yeniKonusma();

  const QString &kod() const { return kod_; }
  const yz_sohbet::Durum &durum() const { return d_; }
  const QList<Json> &ekler() const { return ekler_; }
  const QString &ekNotu() const { return ekNotu_; }
  // Chosen files still being read in a worker.
  bool ekOkunuyor() const { return ekOkunan_ > 0; }
  bool sohbetOkundu() const { return okundu_; }
  QLineEdit *girdi() const { return girdi_; }
  QPushButton *gonderDugmesi() const { return gonder_; }
  AsistanMikrofonu *mikrofon() const { return mikrofon_; }
  YzKonusmaAlani *konusmaAlani() const { return konusma_; }
  YzOnerileri *oneriler() const { return oneriler_; }
  std::optional<asistan_arka::Kanallar> kanallar() const { return kanallar_; }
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
  QCoro::Task<> ekleriArkadaOku(QStringList yollar);
  QCoro::Task<> gonderIs(QString metin);
  QCoro::Task<> durumOku();
  QCoro::Task<> kanallariOku();
  void asagi();
  void mesajlariCiz(bool bastan);
  QWidget *kartAlaniKur();
  QFrame *girisPaneliKur();
  void kartlariCiz();
  void panelleriCiz();
  void girisiCiz();
  void araMetinAyarla(const QString &metin);

  QString kod_;
  IlanVer ilanVer_;
  yz_sohbet::Durum d_;
  std::optional<asistan_arka::Kanallar> kanallar_;
  QList<Json> ekler_;
  int ekOkunan_ = 0;
  QString ekNotu_;
  bool okundu_ = false;
  QString sonImza_;
  CanliAbonelik abonelik_;
  QString yazilan_, araMetin_;
  int cizilenMesaj_ = 0;
  int cizilenSayac_ = -1;

  QScrollArea *kaydirma_ = nullptr;
  QPointer<QPropertyAnimation> kaydirmaAnimasyonu_;
  // The chat was taken to its last message and the person has not scrolled
  // since: a change of the content above (cards drawn anew, lists read
  // again) keeps the last message in sight.
  bool sondaKal_ = false;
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
  YzKonusmaAlani *konusma_ = nullptr;
  QWidget *ekSatiri_ = nullptr;
  QLineEdit *girdi_ = nullptr;
  QToolButton *ekDugmesi_ = nullptr;
  AsistanMikrofonu *mikrofon_ = nullptr;
  QWidget *donen_ = nullptr;
  QPushButton *gonder_ = nullptr;
};

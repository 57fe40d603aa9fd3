// The microphone buttons: the AI assistant's (a spoken question, the answer
// read aloud, hands-free in a loop when wished) and the order board's (a whole
// order dictated, turned into order lines by the assistant's edge function).
// Both pulse while they listen; recognition and reading aloud are SesTanima's.
#pragma once
#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"

class QCheckBox;
class QGraphicsOpacityEffect;
class QLabel;
class QTimer;
class QVariantAnimation;

// A button that keeps its drawing while nothing it is drawn from changes:
// size, pixel ratio, state (enabled, hovered, pressed, focused), text,
// palette and font; a new style sheet, role, palette, font or enabled state
// drops it. The microphone's "🎤" and the chat's "📎" are glyphs of the
// colour emoji font, PNG images that Qt decodes again on every paint.
class CizimiSaklananDugme : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent *) override;
  void changeEvent(QEvent *olay) override;
  bool event(QEvent *olay) override;  // a new role (a dynamic property)

 private:
  struct Anahtar {
    QSize boy;
    qreal oran = 0;
    QStyle::State durum;
    QString metin;
    qint64 palet = 0;
    QString yazi;
    bool operator==(const Anahtar &) const = default;
  };
  Anahtar anahtar_;
  QPixmap cizim_;
};

// While active, the child's opacity swings between 1 and 0.5, 1 s each way.
class Nabiz : public QWidget {
  Q_OBJECT
 public:
  Nabiz(QWidget *cocuk, bool etkin = false, QWidget *ust = nullptr);
  void etkinlestir(bool etkin);
  bool etkin() const { return etkin_; }
  bool calisiyor() const;
  double opaklik() const;
  QVariantAnimation *_animasyon() const { return animasyon_; }

 private:
  QWidget *cocuk_;
  QGraphicsOpacityEffect *efekt_;
  QVariantAnimation *animasyon_;
  bool etkin_ = false;
};

class AsistanMikrofonu : public QWidget {
  Q_OBJECT
 public:
  using Metin = std::function<void(QString)>;
  // `gonder` sends a spoken question as the user's message; `yaziliyor`
  // receives the running transcript for the chat's message box.
  AsistanMikrofonu(Metin gonder, bool mesgul, std::optional<QString> sonCevap, Metin yaziliyor,
                   QWidget *ust = nullptr);
  ~AsistanMikrofonu() override;

  // New fields from the chat: whether the assistant is working and its latest answer.
  void ayarla(bool mesgul, std::optional<QString> sonCevap);

  QToolButton *dugme() const { return dugme_; }
  QCheckBox *surekliKutusu() const { return surekli_; }
  QCheckBox *sesliOkuKutusu() const { return sesliOku_; }
  QLabel *hataEtiketi() const { return hataEtiketi_; }
  Nabiz *nabiz() const { return nabiz_; }
  bool dinliyor() const { return dinliyor_; }
  bool okuyor() const { return okuyor_; }
  bool kullanildi() const { return kullanildi_; }
  QString hata() const { return hata_; }
  // The delay before a new answer is read or listening restarts (200 ms).
  static int cevapGecikmesiMs;

 private:
  void tiklandi();
  void dinlemeyeBasla();
  QCoro::Task<> cevabaGec(QString cevap);
  void ciz();

  Metin gonder_, yaziliyor_;
  bool mesgul_ = false;
  bool dinliyor_ = false, kullanildi_ = false, okuyor_ = false;
  QString hata_;
  std::optional<QString> sonAlinan_;
  QTimer *zamanlayici_;
  QToolButton *dugme_;
  Nabiz *nabiz_;
  QWidget *kutular_;
  QCheckBox *surekli_, *sesliOku_;
  QLabel *hataEtiketi_;
};

class SiparisMikrofonu : public QWidget {
  Q_OBJECT
 public:
  using Metin = std::function<void(QString)>;
  // `konusulanSiparis` receives the recognised text; `buyuk` is the wide style
  // of the register layout.
  explicit SiparisMikrofonu(Metin konusulanSiparis, bool buyuk = false, QWidget *ust = nullptr);
  ~SiparisMikrofonu() override;

  QToolButton *dugme() const { return dugme_; }
  Nabiz *nabiz() const { return nabiz_; }
  bool dinliyor() const { return dinliyor_; }
  QString hata() const { return hata_; }

 Q_SIGNALS:
  // A recognition error, for the host's floating message.
  void hataOldu(const QString &metin);

 private:
  void tiklandi();
  void ciz();

  Metin konusulan_;
  bool buyuk_;
  bool dinliyor_ = false;
  QString hata_;
  QToolButton *dugme_;
  Nabiz *nabiz_;
};

namespace ses_mikrofon {
// Has the spoken text turned into order lines by the assistant's edge
// function; the answer object unchanged, an empty object for any other
// answer, {"hata": text} on a failure.
QCoro::Task<Json> konusmayiCoz(QString firma, QString metin);
}  // namespace ses_mikrofon

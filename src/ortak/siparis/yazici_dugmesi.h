// The receipt printer button of the board's top bar: white when all is well,
// blinking red while the printer is missing or not ready or the last print
// failed, flashing green three times after a good print. A tap opens this
// computer's receipt printer settings.
#pragma once
#include <QElapsedTimer>
#include <QString>
#include <QToolButton>
#include <optional>

#include "servis/fis.h"

class QGraphicsOpacityEffect;
class QTimer;
class QVariantAnimation;

class YaziciDugmesi : public QToolButton {
  Q_OBJECT
 public:
  explicit YaziciDugmesi(bool genis = false, QWidget *ust = nullptr);
  ~YaziciDugmesi() override;

  bool sorunlu() const;
  bool basari() const { return basari_; }
  const std::optional<QString> &baskiHatasi() const { return hata_; }
  const std::optional<fis::YaziciDurumu> &durum() const { return durum_; }
  // The blink animation, made on first use (tests).
  QVariantAnimation *_anim() const { return anim_; }
  void oku();

 private:
  void sonuc();
  void kirmiziGuncelle();
  void ayarlar();
  void ciz();
  QVariantAnimation *animasyon();

  bool genis_ = false;
  std::optional<fis::YaziciDurumu> durum_;
  bool basari_ = false;
  std::optional<QString> hata_;
  QTimer *zamanlayici_ = nullptr;
  QVariantAnimation *anim_ = nullptr;
  QElapsedTimer adimSaati_;  // the last step of the blink drawn
  QGraphicsOpacityEffect *saydamlik_ = nullptr;
};

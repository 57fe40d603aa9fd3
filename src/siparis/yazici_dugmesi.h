// The receipt printer button of the board's top bar: white when all is well,
// blinking red while the printer is missing or not ready or the last print
// failed, flashing green three times after a good print. A tap opens this
// computer's receipt printer settings.
#pragma once
#include <QPixmap>
#include <QString>
#include <QToolButton>
#include <optional>

#include "servis/fis.h"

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
  // The blink animation, made on first use (tests). It holds the blink's
  // time and loops; its steps come from a timer of the button's own, some 8
  // a second and only while the button is shown.
  QVariantAnimation *_anim() const { return anim_; }
  // The opacity the button is drawn with (1 outside a blink).
  double _opaklik() const { return opaklik_; }
  bool _adimliyor() const;
  void oku();

 protected:
  bool event(QEvent *e) override;
  void paintEvent(QPaintEvent *e) override;
  void showEvent(QShowEvent *e) override;
  void hideEvent(QHideEvent *e) override;

 private:
  void sonuc();
  void kirmiziGuncelle();
  void ayarlar();
  void ciz();
  QVariantAnimation *animasyon();
  void kirp(int tur);
  void adim();
  void adimlariAyarla();
  void opaklikAyarla(double o);

  bool genis_ = false;
  std::optional<fis::YaziciDurumu> durum_;
  bool basari_ = false;
  std::optional<QString> hata_;
  QTimer *zamanlayici_ = nullptr;
  QVariantAnimation *anim_ = nullptr;
  QTimer *adimlar_ = nullptr;
  double opaklik_ = 1;
  // The button as drawn at full opacity, kept while a blink draws it
  // fainter: a step paints this picture and lays out no text.
  QPixmap resim_;
};

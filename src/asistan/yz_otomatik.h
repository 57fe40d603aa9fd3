// The automatic mode card of the AI chat: switching the mode on for some
// hours with an instruction, how often the assistant looks, what it did and
// undoing single operations.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "asistan/asistan_arka.h"
#include "platform/json.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace yz_otomatik {
// The operations shown: the map elements of "islemler" other than "basladi".
QList<asistan_arka::OtomatikIslem> islemler(const asistan_arka::OtomatikDurum &durum);
// Actions taken since the run began (kinds other than "ozet" and "bitti").
bool yeniIslemVar(const asistan_arka::OtomatikDurum &durum);
// "yok", "serit" (the one-line bar) or "tam" (the full card).
QString bicim(const std::optional<asistan_arka::OtomatikDurum> &durum, bool acilsin, bool genisletildi);
// The one-line bar's text (without "göster").
QString seritMetni(const asistan_arka::OtomatikDurum &durum);
// The label of an operation's kind.
QString turAdi(const QString &tur);
}  // namespace yz_otomatik

class YzOtomatik : public QWidget {
  Q_OBJECT
 public:
  YzOtomatik(QString kod, bool acilsin, QWidget *ust = nullptr);
  void acilsinAyarla(bool acilsin);
  QCoro::Task<> oku();
  // Runs one of the mode's calls (already started) with the card busy.
  QCoro::Task<> yap(QCoro::Task<Json> cagri);

  const std::optional<asistan_arka::OtomatikDurum> &durum() const { return durum_; }
  QString bicim() const;
  bool mesgul() const { return mesgul_; }
  const QString &hata() const { return hata_; }
  int saat() const { return saat_; }
  QLineEdit *talimat() const { return talimat_; }
  void genislet();

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QWidget *serit(const asistan_arka::OtomatikDurum &d, bool acik);
  QWidget *kart(const asistan_arka::OtomatikDurum &d, bool acik, const QString &ozet);
  void ayarSatiri(QVBoxLayout *v, QFrame *k, const asistan_arka::OtomatikDurum &d, bool acik);
  QWidget *islemBolumu(QFrame *k, const QList<asistan_arka::OtomatikIslem> &islemler, bool acik);
  QWidget *islemSatiri(const asistan_arka::OtomatikIslem &i, QWidget *g);
  QString kod_;
  bool acilsin_;
  bool genis_ = false;
  // The list of what the mode did, as the person left it: until they flip
  // it, it follows whether the mode is on; a re-read keeps it either way.
  std::optional<bool> islemlerAcik_;
  std::optional<asistan_arka::OtomatikDurum> durum_;
  int saat_ = 4;
  bool mesgul_ = false;
  QString hata_;
  QTimer *zamanlayici_;
  QLineEdit *talimat_;
  QVBoxLayout *duzen_;
  QWidget *govde_ = nullptr;
};

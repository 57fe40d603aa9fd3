// The AI's WhatsApp conversations of today on the WhatsApp page: opening one
// hands it to the owner (the AI stops writing to that customer and holds its
// unsent answers back), the owner writes in their own name, and closing hands
// it back with the decision on the held-back answers. Exactly one "wa_birak"
// is sent per opening.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include "asistan/asistan_arka.h"
#include "ortak/ogeler/kart.h"
#include "platform/json.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace yz_whatsapp {
// "14:05" in local time for a number of epoch ms; "" for anything else.
QString saat(const Json &zaman);
// A send failure's text without everything up to its "WA:" code.
QString hataYazisi(const QString &hata);
// The number of held-back AI answers of a conversation.
int bekleyenSayisi(const QList<asistan_arka::WaMesaji> &mesajlar);
// The reading intervals: the card 20 s, an open conversation 30 s (tests shorten them).
int &listeAraligiMs();
int &konusmaAraligiMs();
}  // namespace yz_whatsapp

class YzWaKonusma : public QDialog {
  Q_OBJECT
 public:
  YzWaKonusma(QString kod, QString tel, QWidget *ust = nullptr);
  ~YzWaKonusma() override;
  QCoro::Task<> oku();
  QCoro::Task<> gonder();
  QCoro::Task<> birak(QString karar);
  const QList<asistan_arka::WaMesaji> &mesajlar() const { return mesajlar_; }
  bool birakildi() const { return birakildi_; }
  QLineEdit *girdi() const { return girdi_; }
  QWidget *serit() const { return serit_; }
  QPushButton *devamDugmesi() const { return devam_; }
  QPushButton *iptalDugmesi() const { return iptal_; }
  QPushButton *kapatDugmesi() const { return kapat_; }
  QWidget *baloncuklar() const { return liste_; }

 Q_SIGNALS:
  void okundu();

 private:
  void kapaninca();
  void ciz();
  QString kod_, tel_;
  QList<asistan_arka::WaMesaji> mesajlar_;
  bool birakildi_ = false;
  QTimer *zamanlayici_ = nullptr;
  QLineEdit *girdi_ = nullptr;
  QWidget *serit_ = nullptr, *liste_ = nullptr;
  QLabel *seritMetni_ = nullptr;
  QVBoxLayout *listeDuzeni_ = nullptr;
  QPushButton *devam_ = nullptr, *iptal_ = nullptr, *kapat_ = nullptr;
};

class WaKonusmalarKarti : public Kart {
  Q_OBJECT
 public:
  explicit WaKonusmalarKarti(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> oku();
  QCoro::Task<> ac(QString tel);
  const QList<asistan_arka::WaKonusmasi> &konusmalar() const { return konusmalar_; }
  QWidget *satir(const QString &tel) const;
  YzWaKonusma *acikKonusma() const { return acik_; }

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  QList<asistan_arka::WaKonusmasi> konusmalar_;
  QTimer *zamanlayici_ = nullptr;
  QLabel *bos_ = nullptr;
  QVBoxLayout *satirlar_ = nullptr;
  QPointer<YzWaKonusma> acik_;
};

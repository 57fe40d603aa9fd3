// Sharing a job ad outside the platform: WhatsApp (the user picks a chat),
// Telegram, the clipboard for job sites, and one click to the WhatsApp
// numbers the business saved on this computer ("ilanPaylasimYerleri:" + the
// business code, a JSON text of [{"ad", "tel"}]).
//
// Sharing (WhatsApp `ayarlar::whatsappSohbetAdresi`, Telegram
// `ayarlar::telegramPaylasimAdresi`, the clipboard, saved places under
// "ilanPaylasimYerleri:" + code as a JSON text). Map links use
// `ayarlar::haritaBaglantiAdresi`.
#pragma once
#include <QDialog>
#include <QList>
#include <QString>

#include "ekip/ekip_arka.h"
#include "platform/json.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ilan {

using ekip_arka::PaylasimYeri;

// The text as a URI component: UTF-8, letters, digits and "-_.!~*'()" kept.
QString uriKodla(const QString &metin);
// The phone in international digits for WhatsApp: digits only, "90" in
// front unless they start with it ("9" before a leading "0").
QString telDuz(const QString &tel);
// The places of a stored value and its text (`ekip_arka::yerleriOku`).
using ekip_arka::yerleriOku;
using ekip_arka::yerlerMetni;
QString paylasimAnahtari(const QString &kod);

// The dialog "İlanı paylaş" ("ilanPaylas"): the buttons "whatsapp",
// "telegram", "kopyala", the place chips "yer" with their "sil" marks, and
// the add row "yerAdi", "yerTel", "ekle".
class IlanPaylas : public QDialog {
  Q_OBJECT
 public:
  IlanPaylas(QString metin, QString kod, QWidget *ust = nullptr);
  const QList<PaylasimYeri> &yerler() const { return yerler_; }
  QPushButton *kopyalaDugmesi() const { return kopyala_; }
  // How long the copy button says "Kopyalandı ✓" (2 s).
  static void kopyaSuresiAyarla(int ms);

 private:
  void kaydet(QList<PaylasimYeri> yeni);
  void yerleriCiz();
  void ekle();
  void kopyala();

  QString metin_;
  QString kod_;
  QList<PaylasimYeri> yerler_;
  int kopyaSayaci_ = 0;
  QPushButton *kopyala_ = nullptr;
  QLabel *ipucu_ = nullptr;
  QWidget *yerKutusu_ = nullptr;
  QLineEdit *ad_ = nullptr;
  QLineEdit *tel_ = nullptr;
};

// Opens an address in an outside program; failures are not reported.
void adresAc(const QString &adres);

}  // namespace ilan

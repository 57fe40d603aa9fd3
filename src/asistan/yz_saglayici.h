// What the business's AI runs on: the platform's shared AI, an own account at a
// provider of the platform's catalogue, or a custom chat-completions service.
// The rules over the provider record (asistan_arka::SaglayiciKaydi), the choice
// window with its linking panel, linked-account strip and custom service form,
// and the chip on the chat screen that names the AI in use and opens the
// window. The backend stores the keys and talks to the providers; a key typed
// here goes out in the argument of "yz_saglayici_ayarla" only and is never
// shown again, logged or kept.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "asistan/asistan_arka.h"
#include "platform/json.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace yz_saglayici {

// The model card the linked own account stands for: none with "ortak"; with
// "openrouter" the first card of the same "model"; else the first card whose
// "kendi" is the provider.
std::optional<asistan_arka::ModelKarti> bagliKart(const asistan_arka::SaglayiciKaydi &kayit);
// "2,50 $", "-0,75 $".
QString usd(double tutar);
// Lira without the currency: below 1 with two decimals ("0,50", "-20,00"),
// from 1 up rounded to a whole number, halves away from zero ("13").
QString tlYazi(double tutar);
// The name of the linked account in the strip.
QString hesapAdi(const asistan_arka::SaglayiciKaydi &kayit);
// The custom service's endpoint: trimmed, without slashes at its end, then
// "/chat/completions" unless it ends with it; "" for nothing left.
QString tamAdres(const QString &yazilan);
// Whether a service address may receive a key: it begins with "https://".
bool guvenliAdres(const QString &adres);
// Whether the custom form's button may be pressed.
bool ozelEtkin(const QString &adres, const QString &model, const QString &anahtar, bool kayitli);
// The card grid: 5 columns from 640 wide, 3 from 420, else 2; the width of one item.
int sutunSayisi(int genislik);
int ogeGenisligi(int genislik);

// The chip's look for a record.
struct DugmeGorunumu {
  QString etiket;
  bool uyari = false;
  QString kartKodu;  // the model whose colour the dot takes; "" for the theme's
};
DugmeGorunumu dugmeGorunumu(const asistan_arka::SaglayiciKaydi &kayit);

// Tests the stored provider: nothing when it answered, else why not.
QCoro::Task<std::optional<QString>> saglayiciDene(QString kod);
// Saves the choice with its key, then tests it: nothing on success, else the
// failure's text ("Anahtar kaydedildi ama deneme başarısız: …" after a save).
// A value not given goes as null.
QCoro::Task<std::optional<QString>> baglaVeDene(QString kod, QString saglayici, std::optional<QString> model,
                                                std::optional<QString> anahtar, std::optional<QString> adres);

}  // namespace yz_saglayici

// Items flowing in rows of a column count set by the width (yz_saglayici::sutunSayisi).
class YzIzgaraDuzeni : public QLayout {
 public:
  explicit YzIzgaraDuzeni(QWidget *ust = nullptr);
  ~YzIzgaraDuzeni() override;
  void addItem(QLayoutItem *oge) override;
  int count() const override { return int(ogeler_.size()); }
  QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
  QLayoutItem *takeAt(int i) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  void setGeometry(const QRect &r) override;

 private:
  int yerlestir(const QRect &r, bool uygula) const;
  QList<QLayoutItem *> ogeler_;
};

// The linking panel for a chosen model card.
class YzKartBagla : public QWidget {
  Q_OBJECT
 public:
  YzKartBagla(QString kod, asistan_arka::SaglayiciKaydi kayit, asistan_arka::ModelKarti kart,
              std::optional<asistan_arka::SaglayiciBilgisi> saglayici, std::function<QCoro::Task<>()> degisti,
              std::function<void(QString)> mesaj, QWidget *ust = nullptr);
  QCoro::Task<> bagla(QString metin);
  QCoro::Task<> yapistir();
  bool mesgul() const { return mesgul_; }
  const QString &hata() const { return hata_; }
  const QString &orModel() const { return orModel_; }
  QLineEdit *anahtarAlani() const { return anahtar_; }
  QPushButton *baglaDugmesi() const { return bagla_; }
  QPushButton *yapistirDugmesi() const { return yapistir_; }
  QPushButton *sayfaDugmesi() const { return sayfa_; }
  QComboBox *modelListesi() const { return modeller_; }

 private:
  void ciz();
  QString kod_;
  asistan_arka::SaglayiciKaydi kayit_;
  asistan_arka::ModelKarti kart_;
  std::optional<asistan_arka::SaglayiciBilgisi> p_;
  std::function<QCoro::Task<>()> degisti_;
  std::function<void(QString)> mesaj_;
  bool sayfaAcildi_ = false, mesgul_ = false;
  QString hata_, orModel_;
  QLineEdit *anahtar_ = nullptr;
  QPushButton *bagla_ = nullptr, *yapistir_ = nullptr, *sayfa_ = nullptr;
  QComboBox *modeller_ = nullptr;
  QLabel *hataEtiketi_ = nullptr, *ikinciAdim_ = nullptr;
};

// The strip of the linked own account or custom service.
class YzBagliHesap : public QWidget {
  Q_OBJECT
 public:
  YzBagliHesap(QString kod, asistan_arka::SaglayiciKaydi kayit, QString hesapAdi,
               std::function<QCoro::Task<>()> degisti, QWidget *ust = nullptr);
  void kayitAyarla(const asistan_arka::SaglayiciKaydi &kayit, const QString &hesapAdi);
  QCoro::Task<> dene();
  QCoro::Task<> kes();
  bool mesgul() const { return mesgul_; }
  const QString &mesaj() const { return mesaj_; }
  QLabel *durumCipi() const { return cip_; }
  QLabel *mesajEtiketi() const { return mesajEtiketi_; }
  QPushButton *deneDugmesi() const { return dene_; }
  QPushButton *kesDugmesi() const { return kes_; }

 private:
  void ciz();
  QString kod_;
  asistan_arka::SaglayiciKaydi kayit_;
  QString ad_;
  std::function<QCoro::Task<>()> degisti_;
  QString mesaj_;
  bool mesgul_ = false;
  QLabel *ad_etiketi_ = nullptr, *cip_ = nullptr, *mesajEtiketi_ = nullptr;
  QPushButton *dene_ = nullptr, *kes_ = nullptr;
};

// The form of a custom chat-completions service.
class YzBaskaYzFormu : public QWidget {
  Q_OBJECT
 public:
  YzBaskaYzFormu(QString kod, const asistan_arka::SaglayiciKaydi &kayit,
                 std::function<QCoro::Task<>()> degisti, QWidget *ust = nullptr);
  QCoro::Task<> bagla();
  bool kayitli() const { return kayitli_; }
  bool mesgul() const { return mesgul_; }
  const QString &basari() const { return basari_; }
  const QString &hata() const { return hata_; }
  QLineEdit *adresAlani() const { return adres_; }
  QLineEdit *modelAlani() const { return model_; }
  QLineEdit *anahtarAlani() const { return anahtar_; }
  QPushButton *baglaDugmesi() const { return bagla_; }

 private:
  void ciz();
  QLineEdit *alan(QVBoxLayout *v, const QString &etiket, const QString &ipucu, bool gizli = false);
  QString kod_;
  std::function<QCoro::Task<>()> degisti_;
  bool kayitli_ = false, mesgul_ = false;
  QString basari_, hata_;
  QLineEdit *adres_ = nullptr, *model_ = nullptr, *anahtar_ = nullptr;
  QPushButton *bagla_ = nullptr;
  QLabel *basariEtiketi_ = nullptr, *hataEtiketi_ = nullptr;
};

// The provider choice window.
class YzSecimPenceresi : public QDialog {
  Q_OBJECT
 public:
  using Yukle = std::function<QCoro::Task<std::optional<asistan_arka::SaglayiciKaydi>>()>;
  YzSecimPenceresi(QString kod, asistan_arka::SaglayiciKaydi kayit, Yukle yukle, QWidget *ust = nullptr);
  QCoro::Task<> velnoraSec(asistan_arka::ModelKarti kart);
  QCoro::Task<> degisti();
  void mesajAyarla(const QString &metin);
  void kartSec(const QString &kartKodu);
  void digerDegistir();

  const asistan_arka::SaglayiciKaydi &kayit() const { return d_; }
  bool diger() const { return diger_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &secilen() const { return secilen_; }
  // The shared and own card of a model code while shown.
  QWidget *ortakKart(const QString &kartKodu) const;
  QWidget *kendiKart(const QString &kartKodu) const;
  YzKartBagla *baglamaPaneli() const { return panel_; }
  YzBagliHesap *bagliHesap() const { return serit_; }
  YzBaskaYzFormu *ozelForm() const { return form_; }
  QLabel *mesajEtiketi() const { return mesajEtiketi_; }
  QLabel *bakiyeEtiketi() const { return bakiye_; }
  QWidget *digerBasligi() const { return digerBasligi_; }

 private:
  void ciz();
  QWidget *kartBaslik(const asistan_arka::ModelKarti &kart, bool isaretli, QWidget *ust);
  QString kod_;
  asistan_arka::SaglayiciKaydi d_;
  Yukle yukle_;
  bool diger_ = false;
  QString mesaj_, secilen_, secilenOrtak_;
  QPointer<YzKartBagla> panel_;
  QPointer<YzBagliHesap> serit_;
  QPointer<YzBaskaYzFormu> form_;
  QVBoxLayout *seritYeri_ = nullptr, *ortakYeri_ = nullptr, *kendiYeri_ = nullptr, *panelYeri_ = nullptr,
              *formYeri_ = nullptr;
  QLabel *mesajEtiketi_ = nullptr, *bakiye_ = nullptr, *genelDurdu_ = nullptr;
  QWidget *ortakIzgara_ = nullptr, *kendiIzgara_ = nullptr, *digerBasligi_ = nullptr;
};

// The chip on the chat screen: the AI in use, red when it cannot work.
class YzSecimDugmesi : public QWidget {
  Q_OBJECT
 public:
  explicit YzSecimDugmesi(QString kod, QWidget *ust = nullptr);
  QCoro::Task<std::optional<asistan_arka::SaglayiciKaydi>> yukle();
  QCoro::Task<> ac();
  const std::optional<asistan_arka::SaglayiciKaydi> &kayit() const { return kayit_; }
  const yz_saglayici::DugmeGorunumu &gorunum() const { return gorunum_; }
  QWidget *cip() const { return cip_; }
  QLabel *etiket() const { return etiket_; }
  QWidget *nokta() const { return nokta_; }
  YzSecimPenceresi *pencere() const { return pencere_; }

 Q_SIGNALS:
  void okundu();

 private:
  void ciz();
  QString kod_;
  std::optional<asistan_arka::SaglayiciKaydi> kayit_;
  yz_saglayici::DugmeGorunumu gorunum_;
  QWidget *cip_ = nullptr, *nokta_ = nullptr;
  QLabel *etiket_ = nullptr, *degistir_ = nullptr;
  QPointer<YzSecimPenceresi> pencere_;
};

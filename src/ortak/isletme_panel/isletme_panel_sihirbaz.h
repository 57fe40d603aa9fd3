// The business-profile wizard: three short steps (what the business does,
// how large it is and what it wants made easier, its sales connections),
// saved as the business profile and the connection profile, then the
// backend's setup plan. Shown once over the main panel of a business
// without a profile (`IsProfiliSihirbazi`) and as a dialog from the
// business settings to change the type (`isProfiliSihirbaziAc`). The plan's
// steps may carry the POS key card and the platform registration card.
//
// The profile version counter lives here too: incremented whenever a
// business's profile changed (by the wizard after a save, by the section
// settings after the courier features were switched); the main panel
// follows it and reads the profile again.
//
// The profile version counter `isProfiliSurumu` and the business-profile
// wizard. `IsProfiliKarti` is the card (three steps, then the result screen;
// its seven text fields outlive every redraw and leave the old content before
// it goes); `IsProfiliSihirbazi` lays it over the whole panel (below the
// location requests) for a business without a profile until the tutorial marks
// hold "isProfili" (it listens to the marks queued, so a save has set
// keep-shown before the layer draws again); `isProfiliSihirbaziAc` opens it as
// a frameless modal dialog over the window for the business settings (Escape
// does nothing; only the card ends it). The types, the saves and the plan are
// records of `veri/profil_sihirbazi`. Once the profile is saved the save
// counts as done even when saving the connections fails, but the result
// screen says so in red. The result's plan carries `_PosAnahtari` (the key
// lives only in the card and is never logged; its button waits for the running
// call, so one press makes one key) and `_PlatformKayit`.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "platform/json.h"
#include "veri/gozlenen.h"
#include "veri/profil_sihirbazi.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace isletme_panel_sihirbaz {

// An app-wide observable whole number, 0 at start.
GozlenenDeger<int> &isProfiliSurumu();

// Reads the business's profile, then (while `baglam` is still there) shows
// the wizard as a modal dialog with that profile; completes when the dialog
// has closed, or at once when `baglam` went before the read ended.
QCoro::Task<> isProfiliSihirbaziAc(QWidget *baglam, QString kod);

// The ordering platforms of the wizard and of the registration card (key, label).
const QList<QPair<QString, QString>> &platformlar();

// The message for the POS firm: how to send delivery orders with `anahtar`.
QString posMesaji(const QString &anahtar);

}  // namespace isletme_panel_sihirbaz

// Makes an interface key for the business's outside cash register and hands
// the POS firm a ready message. The key is shown once and kept only while
// the card is on screen; it is never written anywhere else.
class _PosAnahtari : public QFrame {
  Q_OBJECT
 public:
  explicit _PosAnahtari(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> _olustur();
  QString _mesaj() const { return isletme_panel_sihirbaz::posMesaji(anahtar_); }

  const QString &anahtar() const { return anahtar_; }
  const QString &hata() const { return hata_; }
  const QString &kopyaNotu() const { return kopyaNotu_; }
  bool olusturuyor() const { return olusturuyor_; }

 private:
  void ciz();
  void kopyala();
  void whatsapp();
  QString kod_;
  QString anahtar_;
  QString hata_;
  QString kopyaNotu_;
  bool olusturuyor_ = false;
  QWidget *icerik_ = nullptr;
};

// Asks the platform's staff to register the business with food-ordering
// platforms; they then call the business.
class _PlatformKayit : public QFrame {
  Q_OBJECT
 public:
  explicit _PlatformKayit(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> _gonder();

  const QStringList &secilen() const { return secilen_; }
  const QString &bitti() const { return bitti_; }
  const QString &hata() const { return hata_; }

 private:
  void ciz();
  QString kod_;
  QStringList secilen_;
  QLineEdit *not_ = nullptr;
  QString bitti_;
  QString hata_;
  QWidget *icerik_ = nullptr;
};

// The wizard card. `mevcut`: the business's current profile (the dialog
// only; none when it has none). `kapat` ends the card; `kaydedildi` (the
// panel layer only) runs right after a save, before the result is drawn.
class AlanDenetimi;

class IsProfiliKarti : public QFrame {
  Q_OBJECT
 public:
  struct Sonuc {
    QString ad;
    QStringList oneriler;
    std::optional<QList<profil_sihirbazi::PlanAdimi>> plan;
    // The failure of saving the connections: the panel is not reported
    // ready without saying that they were lost.
    QString baglantiHatasi;
  };
  static constexpr int enGenis = 512;
  static constexpr int enSayi = 999999;

  IsProfiliKarti(QString kod, std::optional<Json> mevcut, std::function<void()> kapat,
                 std::function<void()> kaydedildi = {}, QWidget *ust = nullptr);

  // Whether step 3 asks the sales questions for a type key.
  static bool _posPlatform(const QString &profil);
  // One count field ("calisan", "kurye", "arac"): none when empty or when it
  // is no whole number from 0 to 999999 (its field then says so and the
  // wizard sends nothing).
  std::optional<int> _sayiOku(const QString &anahtar) const;
  // Whether the choice changes the type of a business that has one.
  bool _degisiyor() const;
  // The answers of "isletme_profili_kaydet" and the arguments of
  // "baglanti_profili_kaydet" (without "f") as they would be sent now.
  Json _cevaplar() const;
  Json _baglanti() const;
  QCoro::Task<> _kaydet();
  void _bitir();

  // Places the card in the middle of its parent, at most 512 wide and 90 %
  // of the window high (the content scrolls when taller).
  void yerles();

  int adim() const { return adim_; }
  const QString &secilen() const { return secilen_; }
  const QList<profil_sihirbazi::Tur> &turler() const { return turler_; }
  bool kaydediyor() const { return kaydediyor_; }
  bool onaylandi() const { return onaylandi_; }
  const QString &hata() const { return hata_; }
  const std::optional<Sonuc> &sonuc() const { return sonuc_; }

 private:
  void ciz();
  QWidget *_adim0();
  QWidget *_adim1();
  QWidget *_adim2();
  QWidget *_sonucEkrani();
  QWidget *_degisimNotu();
  QWidget *_dugmeler();
  void anaDugmeyiGuncelle();
  void anaDugme();
  void turSec(const QString &profil);
  QLabel *_baslik(const QString &metin);
  QPushButton *_secim(const QString &etiket, bool secili, std::function<void()> dokun);
  void _kutu(QLineEdit *alan, const QString &ipucu);
  void bitisEylemi();

  QString kod_;
  std::optional<profil_sihirbazi::Mevcut> mevcut_;
  std::function<void()> kapat_;
  std::function<void()> kaydedildi_;

  int adim_ = 0;
  QString secilen_;
  QList<profil_sihirbazi::Tur> turler_;
  QLineEdit *aciklama_ = nullptr;
  QList<QPair<QString, QLineEdit *>> sayilar_;
  AlanDenetimi *denetim_ = nullptr;
  QStringList beklentiler_;
  QLineEdit *beklentiNotu_ = nullptr;
  QString pos_;
  QLineEdit *program_ = nullptr;
  QStringList platformlar_;
  QLineEdit *site_ = nullptr;
  bool siteYok_ = false;
  bool kaydediyor_ = false;
  QString hata_;
  bool onaylandi_ = false;
  std::optional<Sonuc> sonuc_;

  QScrollArea *kaydirma_ = nullptr;
  QWidget *icerik_ = nullptr;
  QPushButton *anaDugme_ = nullptr;
  QPushButton *yokCipi_ = nullptr;
  int sutun_ = 0;
};

// The wizard over the whole main panel of a business without a profile,
// until the account has finished or skipped it.
class IsProfiliSihirbazi : public PanelKatmani {
  Q_OBJECT
 public:
  enum class Profil { okunmadi, yok, var };
  explicit IsProfiliSihirbazi(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> _oku();
  void _yenile();

  Profil profil() const { return profil_; }
  bool tut() const { return tut_; }
  IsProfiliKarti *kart() const { return kart_; }

 protected:
  void yerlestir() override;
  bool tumKatman() const override { return zemin_ != nullptr; }

 private:
  QString kod_;
  Profil profil_ = Profil::okunmadi;
  bool tut_ = false;
  QWidget *zemin_ = nullptr;
  QPointer<IsProfiliKarti> kart_;
};

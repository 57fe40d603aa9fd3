// The money side of lending couriers between the business and one linked
// firm: the courier account section "Kurye ücreti" (the courier's share for
// work at the firm, the price asked from the firm, both accounts month by
// month with their payments), the payment day inside it, and the price
// proposals. Each keeps its messages through RpcDurumu.
#pragma once
#include <QCoro/QCoroTask>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"

class QLineEdit;
class QVBoxLayout;
class HakedisDuzeniKarti;

namespace teslim_firma {
// A date "2025-03-14" as "14.03.2025"; any other text unchanged; a value that
// is no text gives the empty text.
QString tarihYazisi(const Json &deger);
// A typed amount: "." are thousands, "," the decimal sign; 0 when unreadable
// ("1.250,50" gives 1250.5, "12.5" gives 125).
double tl(const QString &metin);
}  // namespace teslim_firma

// The agreed payment day between the two firms: proposed by either, approved
// by the other, removed by both.
class OdemeGunu : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  OdemeGunu(QString isletmeKodu, QString firmaKodu, QWidget *ust = nullptr);
  QCoro::Task<> yukle();
  QCoro::Task<> oner();
  QCoro::Task<> onayla();
  QCoro::Task<> kaldir();
  void duzenleyiciAc();
  void periyotSec(const QString &periyot);
  void gunSec(int gun);

  bool geldi() const { return geldi_; }
  const std::optional<Json> &kayit() const { return kayit_; }
  const std::optional<QPair<int, QString>> &duzenleyici() const { return duzenleyici_; }
  // "Her Cuma", "Her ayın 15'i".
  static QString kayitYazisi(const Json &kayit);

 protected:
  void mesajlarDegisti() override { ciz(); }

 private:
  void ciz();
  QString firmaKodu_;
  bool geldi_ = false;
  std::optional<Json> kayit_;
  std::optional<QPair<int, QString>> duzenleyici_;
  QVBoxLayout *govde_ = nullptr;
};

// The price proposals between the two firms; read-only for a business that
// is not a courier firm (it accepts or answers, but starts none).
class FiyatOnerisi : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  struct Girdiler {
    QString isletmeKodu;
    QString firmaKodu;
    Json mevcut;  // the current price (a rule) or none
    bool varsayilan = false;
    std::function<void()> hesabiYenile;
    bool saltOkunur = false;
  };
  explicit FiyatOnerisi(Girdiler girdiler, QWidget *ust = nullptr);
  QCoro::Task<> yukle();
  QCoro::Task<> kabulEt(Json oid);
  QCoro::Task<bool> oner(Json duzen, Json kurye, bool benVeren);
  void duzenle(const Json &oneri);
  void kimeSec(const QString &tel);

  const std::optional<Json> &kayit() const { return kayit_; }
  const QString &kime() const { return kime_; }
  // The starting rule of the proposal card for the chosen addressee.
  Json baslangicDuzeni() const;
  static QString muhatap(const Json &oneri);

 protected:
  void mesajlarDegisti() override { ciz(); }

 private:
  void ciz();
  Girdiler g_;
  std::optional<Json> kayit_;
  Json kuryeler_ = Json::array();
  QString kime_;
  std::optional<Json> yanitlanan_;
  QVBoxLayout *govde_ = nullptr;
  QPointer<HakedisDuzeniKarti> yanitKarti_;
  QString yanitKartiAnahtari_;
  QPointer<HakedisDuzeniKarti> oneriKarti_;
  QString oneriKartiAnahtari_;
};

// The section "Kurye ücreti" of a linked firm's panel.
class KuryeHesabi : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  KuryeHesabi(QString isletmeKodu, QString firmaKodu, bool kuryeFirmasi, QWidget *ust = nullptr);
  QCoro::Task<> yukle();
  QCoro::Task<> tahsilatEkle();
  QCoro::Task<> tahsilatSil(Json id);
  // Saves (a rule) or drops (none) the courier's share; true on success.
  QCoro::Task<bool> yaz(bool esnaf, std::optional<Json> duzen);
  void sekmeSec(const QString &sekme);

  const std::optional<Json> &kayit() const { return kayit_; }
  const QString &sekme() const { return sekme_; }
  QLineEdit *tutarAlani() const { return tutar_; }
  QLineEdit *notAlani() const { return not_; }

  // The starting rules: the insured and the self-employed card's (rule,
  // settings badge), and the proposals' current price and default flag.
  struct Baslangic {
    Json sigortali;
    bool sigortaliAyarda = true;
    Json esnaf;
    bool esnafAyarda = true;
    Json fiyat;
    bool varsayilan = true;
  };
  static Baslangic baslangic(const Json &kayit);
  // The price text of a block's "ucret" or of a month row.
  static QString ucretYazisi(const Json &ucret, const char *tutarAnahtari);

 protected:
  void mesajlarDegisti() override { ciz(); }
  void resizeEvent(QResizeEvent *e) override;

 private:
  void ciz();
  void sekmeSatiri();
  void payKartlari(const Baslangic &b);
  void oneriKutusu(bool oneriSaltOkunur, const Json &oneriFiyat, bool oneriVarsayilan);
  void verdigimBolumu(const Json &verdigim);
  QWidget *tablo(const Json &blok, bool alacakli);
  QString firmaKodu_;
  bool kuryeFirmasi_ = false;
  std::optional<Json> kayit_;
  QString sekme_ = QStringLiteral("kurye");
  QLineEdit *tutar_ = nullptr;
  QLineEdit *not_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  QPointer<QWidget> kartlar_;
  QPointer<HakedisDuzeniKarti> sigortaliKart_;
  QString sigortaliAnahtar_;
  QPointer<HakedisDuzeniKarti> esnafKart_;
  QString esnafAnahtar_;
  QPointer<FiyatOnerisi> oneri_;
  QPointer<OdemeGunu> odemeGunu_;
  bool yanYana_ = false;
  bool mesgul_ = false;  // a payment on its way
};

// The payment box of the order window: what is to be paid (the order or the
// whole table's bill, treats, discount, loyalty, service, cover and tip), in
// one kind or in several parts, with the change for cash; taking the payment
// through the offline queue, changing the kind of a paid order and undoing a
// payment.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_girisi_sadakat.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QComboBox;
class TstOdeme;
class TstOdemeCekmece;

namespace siparisler::detail {

// One part of a split payment: its kind and its typed amount.
struct Parca {
  QString sekil;
  QString tutar;
};

// Everything the amounts are worked out from (the box's state).
struct OdemeGirdisi {
  Json siparis = Json::object();
  std::optional<double> masaToplami;
  bool masaTumu = false;
  QSet<int> ikramlar;
  QString bahsis, kuverKisi, kuverFiyat, iskonto, servis, alinanNakit;
  bool iskontoYuzde = false;
  double sadakatIndirimi = 0;
  Json sadakat = Json::object();  // the loyalty choice's request keys
  QString tel;
  bool parcali = false;
  QList<Parca> parcalar;
  std::optional<QString> sekil;
};

struct Tutarlar {
  double taban = 0, ikram = 0, iskonto = 0, kupon = 0, servis = 0, kuver = 0;
  double toplam = 0, bahsis = 0, alinacak = 0, parcaToplami = 0;
  // The base is the order's own total and the order carries none that can
  // be read: the amounts are not known, so no payment is taken.
  bool tabanOkunamadi = false;
};

Tutarlar hesapla(const OdemeGirdisi &g);
// The parts match the amount to take within 0.01.
bool parcalarUyar(const Tutarlar &t);
// "Kalanı yaz" on a part with this typed amount: the part's new text.
QString kalaniYaz(const Tutarlar &t, const QString &parcaTutari);
// The summary lines "label|sign+money" in order, zero amounts left out.
QStringList ozet(const Tutarlar &t);
// The change text ("Para üstü …" / "Eksik …"), empty while nothing was received.
QString paraUstu(const OdemeGirdisi &g, const Tutarlar &t);
// Whether the cash box is shown.
bool nakitKutusu(const OdemeGirdisi &g);
QString odemeDugmesi(const OdemeGirdisi &g, const Tutarlar &t);
// The paid face's line: "✓ Ödendi · " and the kind, then " · " and the
// payment time (`odendi`, epoch milliseconds) as a clock time; an `odendi`
// that carries no time leaves the time out instead of showing midnight.
QString odendiYazisi(const Json &siparis);
// The parts status under the parts box.
QString parcaDurumu(const Tutarlar &t);
// The check before a payment: the error text, or nothing. An order whose
// total cannot be read is not paid at all: the card would be charged 0 while
// the backend records the order paid.
std::optional<QString> denetle(const OdemeGirdisi &g, const Tutarlar &t);
// The paid parts ("sekil", "tutar") of a split payment; empty otherwise.
Json odenenParcalar(const OdemeGirdisi &g);
// The entries to confirm by card, in order.
QList<QPair<QString, double>> onaylanacaklar(const OdemeGirdisi &g, const Tutarlar &t);
Json ekler(const OdemeGirdisi &g);
QString kuyrukOzeti(const OdemeGirdisi &g, const Tutarlar &t);
// The drawer opens for a cash kind or a cash part.
bool cekmeceGerek(const OdemeGirdisi &g);
// A whole amount as an integer, any other as a real.
Json sayiJson(double x);

class OdemeAl : public QFrame {
  Q_OBJECT
 public:
  OdemeAl(QString firma, Json siparis, std::optional<double> masaToplami, std::function<void()> yenidenOku,
          std::function<void()> ayriOde, QWidget *ust = nullptr);
  ~OdemeAl() override;
  // The board read again: the same order (same key) with fresh values.
  void siparisGuncelle(Json siparis, std::optional<double> masaToplami);
  const OdemeGirdisi &girdi() const { return g_; }

 private:
  friend class ::TstOdeme;
  friend class ::TstOdemeCekmece;
  void kur();
  // The three faces (unpaid, paid, kind change) and the parts of the unpaid
  // one: the table choice, the restaurant fields (tip, cover, discount,
  // service), loyalty, treats, the kind row, the split parts, the cash row.
  QWidget *odenmemisYuzu();
  QWidget *odenmisYuzu();
  QWidget *degisimYuzu();
  QWidget *masaSecimi();
  QWidget *restoranAlanlari();
  QWidget *sadakatKutusu();
  QWidget *ikramKutusu();
  QWidget *sekilSatiri();
  QWidget *parcalarAlani();
  QWidget *nakitSatiri();
  void ciz();
  void yuklemeleriBaslat();
  QCoro::Task<> al();
  QCoro::Task<> sekilKaydet();
  QCoro::Task<> geriAl();
  // The payment's own sending, which reads only its copies and `ben`.
  static QCoro::Task<> odemeyiGonder(QPointer<OdemeAl> ben, QString firma, OdemeGirdisi g, Tutarlar t);
  // The end of a write begun with the busy state on: once `is` ends, while
  // the box lives, the busy state goes off and it draws again; a failure is
  // shown in its error line, a success runs `sonra` and reads the order anew.
  // Its answer, if any, is not read.
  template <typename T>
  QCoro::Task<> yazimiBitir(QCoro::Task<T> is, std::function<void()> sonra = {});
  QLineEdit *girdiAlani(const QString &ipucu, QString OdemeGirdisi::*alan);
  void parcaEkle(const QString &sekil);
  QWidget *yenile(QWidget *eski, QWidget *yeni);

  QString firma_;
  std::function<void()> yenidenOku_;
  std::function<void()> ayriOde_;
  OdemeGirdisi g_;
  QStringList sekiller_{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
  bool sekilDegisimi_ = false;
  bool restoran_ = false;
  bool ikramAcik_ = false;
  bool mesgul_ = false;
  // A payment went out: the take-payment button waits for the board's next
  // read of the order, so that a second press cannot pay twice.
  bool yenilemeBekleniyor_ = false;
  QString hata_;
  SadakatSecimi sadakat_;  // changed in place by the loyalty field

  QVBoxLayout *kok_ = nullptr;
  SadakatAlani *sadakatAlani_ = nullptr;
  QWidget *sadakatSarmal_ = nullptr;
  QWidget *odenmemis_ = nullptr, *odenmis_ = nullptr, *degisim_ = nullptr;
  QWidget *masaSatiri_ = nullptr, *restoranSatiri_ = nullptr, *ikramKutusu_ = nullptr,
          *ikramCipleri_ = nullptr;
  QPushButton *buSiparis_ = nullptr, *masaTumu_ = nullptr, *iskontoTuru_ = nullptr, *ikramBasligi_ = nullptr;
  QLineEdit *bahsis_ = nullptr, *kuverKisi_ = nullptr, *kuverFiyat_ = nullptr, *iskonto_ = nullptr,
            *servis_ = nullptr, *nakit_ = nullptr;
  QWidget *ozet_ = nullptr, *secim_ = nullptr, *parcalarKutusu_ = nullptr, *nakitKutusu_ = nullptr;
  QVBoxLayout *parcaSatirlari_ = nullptr;
  QList<QComboBox *> parcaSekilleri_;
  QList<QLineEdit *> parcaTutarlari_;
  QLabel *parcaDurumu_ = nullptr, *paraUstu_ = nullptr, *hataEtiketi_ = nullptr, *odendiEtiketi_ = nullptr,
         *odenmisHata_ = nullptr, *degisimHata_ = nullptr;
  QPushButton *parcali_ = nullptr, *odemeDugmesi_ = nullptr, *ayriDugme_ = nullptr, *geriAlDugmesi_ = nullptr,
              *kaydetDugmesi_ = nullptr;
  QWidget *odemeSarmal_ = nullptr, *degisimCipleri_ = nullptr;
};

}  // namespace siparisler::detail

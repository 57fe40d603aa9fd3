// The headquarters settings card (MerkezAyar): the headquarters' name, saved
// when its field loses the focus, the number of businesses and the marks of
// the account's headquarters devices (MerkezCihazlari). Beside it two small
// pieces of the headquarters pages: the inline name box (AdKutusu) and the
// copy-link button (Kopyala).
//
// Every tab component follows `merkez::merkezDurumu` itself and draws its body
// anew from it; what must outlive a redraw (typed fields, the name boxes
// `AdKutusu` keyed by section id or business code, the open row's
// `BolumSecimi`, the managers card inside `Izinler`, the payments page's amount
// and quota boxes, made once per code and never removed) is kept by the
// component and re-parented, so focus and text stay. `AdKutusu::tasi`
// re-parents without the focus loss counting as leaving the field. The redraw's
// steps are `merkez_isleri::_govdeyiBirak` (kept fields back under the card,
// hidden, the old body out; it names the field that had the focus), `_sutun`
// and `_kartiYerlestir`. Both invitation cards send through
// `MerkezDavetKarti::_davetEt`.
//
// Timers a test cannot wait for are injectable: `Kopyala::zamanlayiciAyarla`
// (the 1500 ms of "Kopyalandı ✓", one clearing per press),
// `MerkezOdemeler::zamanlayiciAyarla` (the read 4 s after a paid card),
// `merkez_isleri::bugunAyarla` (the accounting range and the advertisements'
// "today").
//
// The card payment opens `stok_web_kutusu::webKutusu` on the address "baglanti"
// answers and closes at the first address on the host of `ayarlar::webAdresi()`
// (`merkez_odemeler::donusDegeri`).
#pragma once
#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "merkez/merkez_arka.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class AlanDenetimi;
class QPushButton;
class QVBoxLayout;

namespace merkez_ayarlar {

// The code of a value as text: a text as it is, a number as its digits,
// empty for anything else.
QString kodMetni(const Json &deger);

}  // namespace merkez_ayarlar

// A frameless one-line name field (60 characters at most) that hands its
// trimmed text to `kaydet` when it loses the focus, if the text is not empty
// and differs from the name its owner gives at that moment.
class AdKutusu : public QLineEdit {
  Q_OBJECT
 public:
  AdKutusu(QString ad, bool saltOkunur, QString erisimAdi, std::function<void(QString)> kaydet,
           QWidget *ust = nullptr);
  // The owner's current name (a redraw with a new state); the typed text stays.
  void adAyarla(const QString &ad) { ad_ = ad; }
  const QString &ad() const { return ad_; }
  // A new parent without the focus loss counting as leaving the field.
  void tasi(QWidget *yeniUst);

 protected:
  void focusOutEvent(QFocusEvent *e) override;

 private:
  QString ad_;
  bool tasiniyor_ = false;
  std::function<void(QString)> kaydet_;
};

// "Bağlantıyı kopyala": the text onto the clipboard, then "Kopyalandı ✓"
// for 1500 ms per press; a later press does not postpone an earlier one's
// clearing.
class Kopyala : public QWidget {
  Q_OBJECT
 public:
  explicit Kopyala(QString metin, QWidget *ust = nullptr);
  bool kopyalandi() const { return kopyalandi_; }
  QPushButton *dugme() const { return dugme_; }
  const QString &metin() const { return metin_; }

  // How the clearing is scheduled (tests run the scheduled steps by hand).
  using Zamanlayici = std::function<void(int ms, QObject *baglam, std::function<void()> is)>;
  static void zamanlayiciAyarla(Zamanlayici z);

 private:
  void bas();
  void ciz();
  QString metin_;
  bool kopyalandi_ = false;
  QPushButton *dugme_ = nullptr;
};

class MerkezCihazlari : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezCihazlari(QWidget *ust = nullptr);
  QCoro::Task<> _degistir(QString cihaz, bool acik);
  const std::optional<QList<merkez_arka::Cihaz>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }

 private:
  QCoro::Task<> _al(QCoro::Task<QList<merkez_arka::Cihaz>> is);
  void ciz();
  std::optional<QList<merkez_arka::Cihaz>> liste_;
  QString hata_;
  QWidget *govde_ = nullptr;
};

class MerkezAyar : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezAyar(QWidget *ust = nullptr);
  QLineEdit *adAlani() const { return ad_; }
  const QString &hata() const { return hata_; }
  MerkezCihazlari *cihazlar() const { return cihazlar_; }
  QCoro::Task<> _adKaydet();

 private:
  void ciz();
  QString hata_;
  QLineEdit *ad_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QWidget *sayi_ = nullptr;
  QWidget *hataEtiketi_ = nullptr;
  MerkezCihazlari *cihazlar_ = nullptr;
};

// Pieces shared by the contents of the purchase form, the return windows and
// the invoice dialog: a component that redraws itself from its state, the
// field decoration, the done box, the name box with live suggestions and the
// courier purchase kinds with their rules.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/kasa_kayitlari.h"

class QLineEdit;
class QTextEdit;
class QVBoxLayout;

namespace kasa_alim {

// A courier purchase kind: key and label.
struct AlimTuru {
  QString anahtar;
  QString etiket;
  bool operator==(const AlimTuru &) const = default;
};

namespace detail {

// A part of a redrawn content that follows a field as a person types in it
// (the suggestions under a search): kept between drawings like a field, its
// content made by `doldur`, which `ciz` runs again alone, so that the field
// and the rest of the form stay the same widgets. Hidden while `doldur`
// gives it nothing.
class CizilenParca : public QWidget {
  Q_OBJECT
 public:
  // `sahip` is the component that keeps it (see YenidenCizilen::kalici).
  CizilenParca(const QString &ad, std::function<void(QVBoxLayout *)> doldur, QWidget *sahip);
  void ciz();
  bool dolu() const;

 private:
  QWidget *sahip_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  std::function<void(QVBoxLayout *)> doldur_;
};

// A component whose content is built anew from its state. `ciz` asks for a
// redraw after the current event (several asks give one); `hemenCiz` builds
// at once. Text fields that must survive a redraw (with their text, cursor
// and focus) are registered with `kalici` and placed again by `kur`; so are
// the parts (CizilenParca) that a field's typing draws again alone: a letter
// never rebuilds the form the person is typing in.
class YenidenCizilen : public QWidget {
  Q_OBJECT
 public:
  explicit YenidenCizilen(QWidget *ust = nullptr);
  void ciz();
  void hemenCiz();

 protected:
  virtual void kur(QVBoxLayout *l) = 0;
  template <typename T>
  T *kalici(T *w) {
    kalicilar_.append(w);
    return w;
  }

 private:
  QVBoxLayout *dis_ = nullptr;
  QWidget *icerik_ = nullptr;
  bool bekliyor_ = false;
  QList<QPointer<QWidget>> kalicilar_;
};

// The decoration of every field of the purchase contents: the hint and an
// outlined, rounded border; `boyut` is the font size.
void dek(QWidget *alan, const QString &ipucu, int boyut = 18);

// The done state of a content: a green box with "✓ " and the message, the
// extra items, and "Tamam" (brand colour, white label, 48 high) that closes
// the dialog the box stands in.
QWidget *tamamKutusu(const QString &mesaj, const QList<QWidget *> &ek = {});

// The fixed table of courier purchase kinds, in order.
const QList<AlimTuru> &alimTurleri();
// The label of a kind; "İade" for a kind not in the table.
QString turEtiketi(const QString &anahtar);
// The kinds a business offers: the rows whose key is in the profile's "alim"
// list, in the table's order; all four without such a list.
QList<AlimTuru> sunulanTurler(const Json &profil);
// The example text of the item field for a business kind and a purchase kind.
QString ornek(const std::optional<QString> &isletmeTuru, const QString &tur);
// The kind in force: the fixed kind, else the chosen kind, else the first
// offered one, else "iade".
QString seciliTur(const std::optional<QString> &sabit, const QString &secilen,
                  const QList<AlimTuru> &sunulan);
// The main key of the courier purchase.
QString kuryeTusEtiketi(const QString &adres, const QString &urun);
// The main key of the firm purchase; `getiren` is "biz" or "firma".
QString firmaTusEtiketi(const QString &ad, const QString &liste, const QString &adres,
                        const QString &getiren);
// The WhatsApp number of a phone: digits only, a leading 0 becomes 90.
QString whatsappNumarasi(const QString &telefon);
// The click-to-chat address for a number and a text.
QUrl whatsappAdresi(const QString &numara, const QString &metin);
// Removes everything up to and including the first "ALIM:" and the blanks
// after it; a text without it stays as it is.
QString alimKodunuAt(const QString &metin);

// The name box: a field owned by the content, and below it the suggestions
// of "musteri_ara" or "alim_firma_ara" 200 ms after the last change.
class AdKutusu : public QWidget {
  Q_OBJECT
 public:
  AdKutusu(QString firmaKodu, const QString &ipucu, QLineEdit *alan,
           std::function<void(const kasa_kayitlari::AlimOnerisi &)> secildi,
           std::function<void(const QString &)> degisti, bool firma, QWidget *ust = nullptr);
  ~AdKutusu() override;
  const QList<kasa_kayitlari::AlimOnerisi> &eslesenler() const { return eslesenler_; }
  bool acik() const { return acik_; }

 private:
  void yazildi(const QString &metin);
  QCoro::Task<> ara(QString metin);
  void listeyiCiz();

  QString firmaKodu_;
  QPointer<QLineEdit> alan_;
  std::function<void(const kasa_kayitlari::AlimOnerisi &)> secildi_;
  std::function<void(const QString &)> degisti_;
  bool firma_ = false;
  QList<kasa_kayitlari::AlimOnerisi> eslesenler_;
  bool acik_ = false;
  QTimer zamanlayici_;
  QWidget *liste_ = nullptr;
};

}  // namespace detail
}  // namespace kasa_alim

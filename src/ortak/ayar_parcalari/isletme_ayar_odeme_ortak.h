// Shared pieces of the payment and money settings boxes: reading a typed
// Turkish amount and loose numbers, short date-time texts, the title row,
// the two button looks, the settings text field, the layout of two columns
// and the yes/no question.
//
// `IkiSutun` stacks its two parts 12 apart at the top (a trailing stretch takes
// the rest of the height) and shares the width in halves side by side.
//
// Money of the payments page: `isletme_ayar_odeme_ortak::tutarOkuSifir`,
// `trSayi`, `tlKurus` over `zemvar/para.h`; the accounting CSV keeps amounts
// unrounded (`merkez_isleri::csvTutari`: 1250, 1250.0, 1250.5 as received). The
// advertisements' palette and colour reading live in `tema/reklam_renkleri`.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "tema/tema.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace isletme_ayar_odeme_ortak {

// para::tutarOku, with NaN for nothing: reads a Turkish money amount. Blanks
// and "₺" go, and a trailing "TL" in any case; a text with a comma drops
// every "." and takes its first "," as the decimal point; a text without a
// comma of one to three digits followed by groups of "." and three digits
// drops the dots; anything else is read as a plain decimal number. Empty or
// unreadable text gives NaN; negative amounts stay negative.
double tutarOku(const QString &metin);

// A number read from any value: a number as it is (a whole number stays
// whole, so the answer is an integer or a real Json); anything else as its
// text (null as the empty text) with every "," made "." and read as a whole
// or decimal number, blanks around it allowed. 0 when it does not read; no
// thousands points ("1.234,5" gives 0, "1.234" gives 1.234). Never NaN or
// an infinity.
Json sayiCoz(const Json &deger);
// sayiCoz as a real number.
double sayiCozGercek(const Json &deger);

// A moment in epoch milliseconds (any value, read with sayiCoz and cut to a
// whole number) in the computer's local time: "05.03.2026 14:07"; "-" for 0
// and for what does not read.
QString kisaTarihSaat(const Json &deger);

// The title line of a settings card: a wrapping row of the title in 16-point
// bold followed by `sag` (small buttons, badges), 8 between items, 6 between
// runs, items centred vertically.
QWidget *ayarBasligi(const QString &baslik, const QList<QWidget *> &sag = {}, QWidget *ust = nullptr);

// A filled button in the brand colour of the selected theme: 14-point
// semi-bold with padding 16 by 10, or compact with `kucuk` (12-point, 10 by
// 4). Without an action it is disabled.
QPushButton *markaDugme(const QString &metin, std::function<void()> eylem, bool kucuk = false,
                        QWidget *ust = nullptr);
// An outlined see-through button: the look of `rol`, otherwise the dark
// outline and the dark text.
// Padding 16 by 10, compact with `kucuk` (8 by 2, 12-point). Without an
// action it is disabled.
QPushButton *cerceveliDugme(const QString &metin, std::function<void()> eylem,
                            std::optional<ogeler::Rol> rol = {}, bool kucuk = false, QWidget *ust = nullptr);

// A yes/no question: the text, "Vazgeç" and a filled "Tamam". True only for
// "Tamam"; Esc, the close button or a closed window give false.
QCoro::Task<bool> onayla(QWidget *baglam, QString metin);

// The text field of the settings boxes: dense, 8 inside, 14-point, never a
// counter; filled grey while disabled. One line is a QLineEdit (with
// `sayisal` it takes digits and one decimal point or comma); more lines are
// a QPlainTextEdit. With a label (14-point, 4 above the field) it is a
// column as high as it needs; with a width the field keeps that width.
class AyarKutusu : public QWidget {
  Q_OBJECT
 public:
  struct Ayar {
    QString ipucu;
    QString etiket;
    std::optional<int> en;
    bool sayisal = false;
    bool acik = true;
    int satir = 1;
    std::optional<int> enCokUzunluk;
    std::function<void(const QString &)> degisti;
  };
  explicit AyarKutusu(Ayar ayar, QWidget *ust = nullptr);

  QString metin() const;
  void metinAyarla(const QString &metin);
  // The field itself: a QLineEdit for one line, else a QPlainTextEdit.
  QLineEdit *satirAlani() const { return satirAlani_; }
  QPlainTextEdit *cokSatirAlani() const { return cokSatirAlani_; }
  QLabel *etiket() const { return etiket_; }

 private:
  void sinirla();
  Ayar ayar_;
  QLineEdit *satirAlani_ = nullptr;
  QPlainTextEdit *cokSatirAlani_ = nullptr;
  QLabel *etiket_ = nullptr;
};

// Two parts side by side in equal halves, 12 apart and aligned to the top,
// from `kirilma` (700) logical pixels of width on; below it the first above
// the second, 12 apart.
class IkiSutun : public QWidget {
  Q_OBJECT
 public:
  IkiSutun(QWidget *ilk, QWidget *ikinci, int kirilma = 700, QWidget *ust = nullptr);
  bool yanYana() const;

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  int kirilma_;
  QBoxLayout *duzen_ = nullptr;
};

}  // namespace isletme_ayar_odeme_ortak

#include "platform/json.h"

namespace isletme_ayar_odeme_ortak {

// tutarOku rounded to kuruş (para::yuvarla); 0 for an unreadable text.
double tutarOkuSifir(const QString &metin);
// The absolute value with two decimals, trailing zeros dropped down to
// `enAz`, "." between thousands, "," before the decimals, "-" in front of a
// negative number: 1250.5 gives "1.250,5", with enAz 2 "1.250,50".
QString trSayi(double sayi, int enAz = 0);
// A value read leniently: a number as it is, a text with "," read as ".",
// anything else 0.
double tutarDegeri(const Json &deger);
// That value as money: grouped, exactly two decimals, "-" below zero,
// " ₺": "-12,30 ₺".
QString tlKurus(const Json &deger);

}  // namespace isletme_ayar_odeme_ortak

namespace isletme_ayar_odeme_ortak {

// A failure's text as paketler::hataMetni gives it, or `yedek` when that is
// empty.
QString hataYaDa(std::exception_ptr hata, const QString &yedek);
// The digits of an integer part with "." between groups of three, counted
// from the right: "1234567" gives "1.234.567".
QString binlik(const QString &rakamlar);
// A moment in epoch milliseconds (read with sayiCoz, cut to a whole number)
// as the local date "05.03.2026"; 0 and what does not read give 01.01.1970
// in local time.
QString kisaTarih(const Json &deger);
// The maps of a list answer, in order (other elements skipped); an empty
// list for anything that is not a list.
QList<Json> haritaListesi(const Json &deger);
// A map answer as it is; an empty map for anything else.
Json harita(const Json &deger);

// A collapsible section: a title row ("▸" closed, "▾" open, a blank, the
// title in 14-point medium) across the full width that flips it, and below
// it the content while open. The content is built by `icerik` each time the
// section opens and dropped when it closes. With `cerceveli` the whole sits
// in a thin light frame with rounded corners. Starts closed.
class Acilir : public QFrame {
  Q_OBJECT
 public:
  Acilir(QString baslik, std::function<QWidget *()> icerik, bool cerceveli = false, QWidget *ust = nullptr);
  bool acik() const { return acik_; }
  void ayarla(bool acik);
  QPushButton *baslikDugmesi() const { return baslik_; }
  // The content while open, else null.
  QWidget *icerik() const { return icerikOgesi_; }

 Q_SIGNALS:
  // The title row flipped the section: an owner that draws it anew keeps
  // the state and passes it to the next one.
  void cevrildi(bool acik);

 private:
  void ciz();
  QString baslikMetni_;
  std::function<QWidget *()> kurucu_;
  bool acik_ = false;
  QPushButton *baslik_ = nullptr;
  QWidget *icerikOgesi_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
};

}  // namespace isletme_ayar_odeme_ortak

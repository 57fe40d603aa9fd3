// The register's cash shift: the thin bar over the register that shows the
// till's open shift (cashier, since when, the cash expected in the drawer and
// the takings) or says that no sale can be made, the dialogs that open and
// close the shift, and the Z report shown after a close. The backend keeps
// the shift and computes every sum; the bar shows its answers.
//
// `KasaVardiyasi` (cash shift bar): reads the till's state
// (veri/kasa_kayitlari, which makes the shift's calls and reads their
// answers) at start and on the change-feed channels "kasa", "siparis",
// "masa"; its open and close dialogs
// are `kasa_vardiyasi::detail::AcmaPenceresi` / `KapanisPenceresi`, awaited
// with `bilesenler::diyalogBekle`; the Z report follows a close before the next
// read. Typed amounts go through `isletme_ayar_odeme_ortak::tutarOku`.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"
#include "tema/tema.h"
#include "veri/kasa_kayitlari.h"
#include "zemvar/canli.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class KasaAkisDuzeni;

namespace kasa_vardiyasi {

// Shows the Z report of a closed shift as a dialog over `baglam`; completes
// when the dialog is closed.
QCoro::Task<> zRaporuGoster(QWidget *baglam, kasa_kayitlari::ZRaporu rapor);

namespace detail {
// The Z report's difference: "+" before a positive amount, and its colour.
QString farkMetni(double fark);
tema::Rol farkRengi(double fark);
// The Z report's footer line of counts and the note.
QString altBilgi(const kasa_kayitlari::ZRaporu &rapor);
// "DD.MM.YYYY HH:MM" of a time in epoch ms, "açık" when there is none.
QString zaman(std::optional<qint64> ms);

// What the shift's open and close dialogs share: the 360 wide frame with
// its bold title and grey explanation, the red error line and the confirm
// step that sends one procedure.
class VardiyaPenceresi : public QDialog {
  Q_OBJECT
 protected:
  VardiyaPenceresi(QString firmaKod, const QString &ad, const QString &baslik, const QString &aciklama,
                   QWidget *ust);
  // Adds the error line (hidden while empty); the dialog's fields go before.
  void hataEkle();
  // The amount in `alan` read with tutarOku (`bos` for an empty field);
  // nothing, with `uyari` as the error, when it is no number or below 0.
  std::optional<double> tutar(QLineEdit *alan, const QString &uyari,
                              std::optional<double> bos = std::nullopt);
  // Busy while the call `is` runs; a failure shows its text and keeps what
  // was typed; success accepts.
  QCoro::Task<> gonder(QCoro::Task<> is);
  // Redraws the confirm key and shows the error line while it holds a text.
  void guncelle();
  virtual void dugmeyiCiz() = 0;

  QString kod_;
  bool mesgul_ = false;
  QVBoxLayout *dikey_ = nullptr;
  QLabel *hata_ = nullptr;
  QPushButton *dugme_ = nullptr;
};

// The dialog that opens a shift. Accepted with the state the opening
// answered (nothing when it answered none); rejected when the cashier only
// looks.
class AcmaPenceresi : public VardiyaPenceresi {
  Q_OBJECT
 public:
  AcmaPenceresi(QString firmaKod, const QString &kasaNo, bool pinli, QWidget *ust);
  QCoro::Task<> ac();
  const std::optional<kasa_kayitlari::KasaDurumu> &cevap() const { return cevap_; }

 private:
  std::optional<kasa_kayitlari::KasaDurumu> cevap_;
  void dugmeyiCiz() override;
  bool pinli_ = false;
  QLineEdit *pin_ = nullptr;
  QLineEdit *nakit_ = nullptr;
};

// The dialog that closes a shift with the counted cash and a note. Accepted
// with the Z report (nothing when the close answered none).
class KapanisPenceresi : public VardiyaPenceresi {
  Q_OBJECT
 public:
  KapanisPenceresi(QString firmaKod, const QString &kasaNo, QWidget *ust);
  QCoro::Task<> kapat();
  const std::optional<kasa_kayitlari::ZRaporu> &cevap() const { return cevap_; }

 private:
  std::optional<kasa_kayitlari::ZRaporu> cevap_;
  void dugmeyiCiz() override;
  QLineEdit *sayilan_ = nullptr;
  QLineEdit *not_ = nullptr;
};
}  // namespace detail

}  // namespace kasa_vardiyasi

class KasaVardiyasi : public QWidget {
  Q_OBJECT
 public:
  explicit KasaVardiyasi(QString firmaKod, QWidget *ust = nullptr);
  ~KasaVardiyasi() override;

  // The last state the till answered; nothing before the first.
  const std::optional<kasa_kayitlari::KasaDurumu> &durum() const { return durum_; }

 protected:
  void mousePressEvent(QMouseEvent *olay) override;

 private:
  friend class TstKasaVardiyasi;
  QCoro::Task<> oku();
  QCoro::Task<> acPenceresi();
  QCoro::Task<> kapat(kasa_kayitlari::AcikVardiya vardiya);
  void ciz();

  QString kod_;
  std::optional<kasa_kayitlari::KasaDurumu> durum_;
  bool reddedildi_ = false;
  bool pencereAcik_ = false;
  bool kapaliSerit_ = false;
  bool kapanista_ = false;  // a close's dialog or its Z report is showing
  bool kapaniyor_ = false;  // set while the bar is destroyed
  CanliAbonelik abonelik_;
  QWidget *serit_ = nullptr;
  KasaAkisDuzeni *satir_ = nullptr;
};

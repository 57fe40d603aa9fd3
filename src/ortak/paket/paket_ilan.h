// The listing form of a pool package (a waiting package offered to outside
// couriers for a fee and a deadline), its payment rule and collection
// warning, and the first question about how a listing's winner is chosen.
#pragma once
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/paket_ilanlari.h"

class AlanDenetimi;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TstPaketIlan;

namespace paket_ilan {

// Which payment kinds a listing may carry: "online", "nakit", "kart", or
// nothing (meal cards and the like may not be listed). The payment text is
// lower-cased by Unicode's rules, not Turkish ones ("I" gives "i").
std::optional<QString> ilanOdemeCinsi(const QString &odeme, double tutar, const QString &platform);

// The collection warning of a cash or card package: what the courier
// collects, what the courier is paid and what changes hands; nothing for
// other kinds.
std::optional<QString> ilanTahsilatUyarisi(const std::optional<QString> &cins, double tutar,
                                           std::optional<double> ucret, bool cari);

// The amber box that shows a warning.
QLabel *ilanUyariKutusu(const QString &metin, QWidget *ust = nullptr);

// A typed fee: blanks dropped, "," read as ".", a finite number; nothing
// for a blank or unreadable text.
std::optional<double> ucretOku(const QString &metin);

// The listing durations offered (minutes, label).
const QList<QPair<int, QString>> &ilanSureleri();

// The four winner selection modes for `dakika` minutes, in the order of the
// question: (value, title, description).
struct SecimSecenegi {
  QString deger, baslik, aciklama;
};
QList<SecimSecenegi> _secimSecenekleri(int dakika);
// The waiting times offered for "puan" and "yakin".
const QList<int> &beklemeSureleri();

// Asks the business once how a listing's winner is chosen, when it has
// listings but no stored mode and `ekran` is still shown. The dialog closes
// only through a successful "Kaydet".
QCoro::Task<> ilanSecimIlkSorgu(QPointer<QWidget> ekran, QString kod);

// Forgets the settings kept for the next form (tests).
void ayarOnbelleginiUnut();

}  // namespace paket_ilan

// The form that puts one waiting pool package up as a listing; while the
// package's listing runs it shows the listing badge instead, and nothing when
// hidden.
class IlanaCikarFormu : public QWidget {
  Q_OBJECT
 public:
  struct Girdiler {
    QString kod;
    QString paketId;
    QString odemeTuru;
    QString platform;
    double tutar = 0;
    std::optional<Json> ilan;
    qint64 simdi = 0;
    bool onay = true;
    bool cariYok = true;
    bool gizli = false;
    std::optional<QString> esyaModu;
    std::function<void()> bitti;
  };
  explicit IlanaCikarFormu(Girdiler g, QWidget *ust = nullptr);

  // The pool dialog's inputs that change while the form shows.
  void simdiAyarla(qint64 simdi);
  void onayAyarla(bool onay);

 private:
  friend class ::TstPaketIlan;
  QCoro::Task<> ayarlariOku();
  QCoro::Task<> ucretiOku();
  void _uygula(const paket_ilanlari::FormVarsayilanlari &ayar);
  QCoro::Task<> _gonder();
  void guncelle();
  void uyariyiGuncelle();
  // The backend prices the listing itself: no fee is typed.
  bool sistemUcreti() const;

  Girdiler g_;
  // state
  int sure_ = 30;
  QString arac_;
  bool esya_ = false;
  QString odemeSekli_ = QStringLiteral("kapida");
  bool mesgul_ = false;
  QString hata_;
  std::optional<paket_ilanlari::PaketUcreti> ucretCevabi_;
  // widgets
  QVBoxLayout *duzen_ = nullptr;
  QWidget *rozetYeri_ = nullptr;
  QLabel *ret_ = nullptr;
  QWidget *form_ = nullptr;
  QWidget *elleSatir_ = nullptr;
  QLineEdit *ucret_ = nullptr;
  // The typed fee's check, its message under the fee's row.
  AlanDenetimi *denetim_ = nullptr;
  QLabel *ucretNotu_ = nullptr;
  QLabel *sistemSatir_ = nullptr;
  QComboBox *sureSecimi_ = nullptr, *aracSecimi_ = nullptr, *odemeSecimi_ = nullptr;
  QCheckBox *esyaKutusu_ = nullptr;
  QLabel *uyari_ = nullptr;
  QLabel *hataSatiri_ = nullptr;
  QPushButton *gonder_ = nullptr;
  QLabel *onayNotu_ = nullptr;
};

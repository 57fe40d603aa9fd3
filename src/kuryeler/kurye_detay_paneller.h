// Two panels of a courier's page: the open cash payments he still has to
// hand over, marked received or not and saved in one write; and the requests
// that the business sends to the firm a side courier works for, with the
// list of those already sent.
//
// `TahsilatListesi` (selections survive new lists; one `tahsilatKaydet` for
// every changed item) and `AraciIstekleri` (the requests of a side courier's
// firm). `KuryePuani` shares one performance read per business for 120 s
// (`kurye_detay::_performansOnbellegi`; a failed read leaves the cache).
// `PuanRozeti` is in `ortak/teslim/teslim_kurye_puan`; the page's fixed colours
// in `tema/kurye_detay_renkleri`.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>
#include <optional>

#include "kuryeler/kuryeler_arka.h"
#include "platform/json.h"
#include "veri/kurye_islemleri.h"
#include "veri/paketler_islem.h"
#include "zemvar/mesai.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kurye_detay {

// The time picker: 24-hour, starting at "HH:MM" or, when empty, at now.
// The chosen time as "HH:MM"; nothing when cancelled.
QCoro::Task<std::optional<QString>> saatSor(QWidget *ust, QString baslangic);

// The seven days of a programme as a request sends them: each day name, in
// the week's order, to {"baslangic", "bitis", "izin"}.
Json programVerisi(const mesai::HaftalikProgram &p);

// The saved state of a payment item: "alinmadi", else none.
std::optional<QString> _kayitli(const kuryeler_arka::tahsilat_kalemleri::Kalem &kalem);
// The items whose selection differs from their saved state, in list order;
// the same of items as received.
QList<TahsilatKarari> degisenler(const QList<kuryeler_arka::tahsilat_kalemleri::Kalem> &kalemler,
                                 const QHash<QString, QString> &secimler);
QList<TahsilatKarari> degisenler(const QList<Json> &kalemler, const QHash<QString, QString> &secimler);

class TahsilatListesi : public QWidget {
  Q_OBJECT
 public:
  TahsilatListesi(QString kod, QString tel, QWidget *ust = nullptr);
  ~TahsilatListesi() override;

  const std::optional<QList<kuryeler_arka::tahsilat_kalemleri::Kalem>> &kalemler() const { return kalemler_; }
  const QHash<QString, QString> &secimler() const { return secimler_; }
  QString mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  void sec(const QString &anahtar, const QString &durum);
  QCoro::Task<> kaydet();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  // Listens to the business's items (again, after a failed first read).
  void dinle();
  QString kod_, tel_;
  std::unique_ptr<PaketAkisi<QList<kuryeler_arka::tahsilat_kalemleri::Kalem>>> akis_;
  std::optional<QList<kuryeler_arka::tahsilat_kalemleri::Kalem>> kalemler_;
  std::exception_ptr hata_;
  QHash<QString, QString> secimler_;
  bool mesgul_ = false;
  QString mesaj_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
};

class ProgramDuzenleyiciYeri;

class AraciIstekleri : public QWidget {
  Q_OBJECT
 public:
  AraciIstekleri(QString kod, QString tel, QWidget *ust = nullptr);

  // The line of a sent request; the same of a request as received.
  static QString _metin(const kuryeler_arka::araci_istekleri::Istek &istek);
  static QString _metin(const Json &istek);

  const std::optional<QList<kuryeler_arka::araci_istekleri::Istek>> &istekler() const { return istekler_; }
  QString mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  QLineEdit *saatAlani() const { return saat_; }
  QLineEdit *dakikaAlani() const { return dakika_; }
  QString bas() const { return bas_; }
  QString bit() const { return bit_; }
  void saatAyarla(bool ilk, const QString &saat);
  ProgramDuzenleyiciYeri *duzenleyici() const { return duzenleyici_; }

  QCoro::Task<> _yukle();
  QCoro::Task<bool> _gonder(QString tur, Json veri, QString basari);
  QCoro::Task<> artirGonder();
  QCoro::Task<> disiGonder();
  QCoro::Task<> _saatSec(bool ilk);

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_, tel_;
  std::optional<QList<kuryeler_arka::araci_istekleri::Istek>> istekler_;
  QString mesaj_;
  bool mesgul_ = false;
  QString bas_, bit_;
  bool listeAcik_ = false;
  QPointer<QLineEdit> saat_, dakika_;
  QPointer<ProgramDuzenleyiciYeri> duzenleyici_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
};

}  // namespace kurye_detay

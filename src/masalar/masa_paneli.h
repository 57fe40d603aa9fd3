// The table panel: what a tap on a table outside edit mode opens. It shows
// the table's open bill with its lines, composes products into a kitchen
// order and sends it (the backend opens the bill with the first order),
// removes a bill line, closes the bill by cash or card, lists the table's
// reservations with their actions and records a new one. Every change goes
// through the page's write path, whose fresh plan comes back through
// masaVer; only a reservation's state change goes through the reservation
// module, followed by a plan read through the page's write path.
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "masalar/masalar_arka.h"
#include "platform/json.h"
#include "siparis/siparis_arka.h"

class AlanDenetimi;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TstMasaPaneli;

namespace masalar {

class MasaPaneli : public QWidget {
  Q_OBJECT
 public:
  using Yazici = std::function<QCoro::Task<bool>(QString, Json)>;
  using Okuyucu = std::function<QCoro::Task<bool>()>;
  // `yaz`: the page's write path (the procedure, its arguments without "f");
  // `oku`: the plan read through the same path; `hata`: the page's last
  // error text.
  MasaPaneli(QString kod, Json masa, QList<siparis_girisi::GirisUrunu> urunler, Yazici yaz, Okuyucu oku,
             std::function<void()> kapat, std::function<QString()> hata, QWidget *ust = nullptr);
  ~MasaPaneli() override;

  // The table as the newest plan has it; nothing when it left the plan.
  void masaVer(const std::optional<Json> &masa);

  struct Bekleyen {
    int adet = 1;
    qint64 urunId = 0;
  };
  // The quantity of the add row for a typed text: a whole number held to
  // 1..99, 1 for anything else.
  static int adetOku(const QString &metin);
  // Adds `adet` of a product to the pending lines: a product already there
  // grows in its place, at most to 99.
  static void ekle(QList<Bekleyen> &bekleyenler, qint64 urunId, int adet);
  // The reservation's start as sent: UTC, ISO 8601 with milliseconds and "Z".
  static QString zamanMetni(const QDateTime &yerel);

 private:
  friend class ::TstMasaPaneli;
  void ciz();
  QWidget *hesapSekmesi(QWidget *ust);
  void urunEkleSatiri(QWidget *w, QVBoxLayout *l);
  QFrame *bekleyenKutusu(QWidget *w);
  void hesapKalemleri(QWidget *w, QVBoxLayout *l, const masalar_arka::MasaHesabi &hesap);
  QWidget *rezervasyonSekmesi(QWidget *ust);
  const siparis_girisi::GirisUrunu *urun(qint64 id) const;
  void yazdir(QString ad, Json p);
  QCoro::Task<> gonder();
  QCoro::Task<> kapat(QString odeme);
  QCoro::Task<> durumYap(Json r, QString durum);
  QCoro::Task<> zamanSec();
  QCoro::Task<> rezervasyonKaydet();

  QString kod_;
  std::optional<Json> masa_;
  QList<siparis_girisi::GirisUrunu> urunler_;
  Yazici yaz_;
  Okuyucu oku_;
  std::function<void()> kapat_;
  std::function<QString()> hata_;

  QString sekme_;
  std::optional<qint64> secilenUrun_;
  int adet_ = 1;
  QList<Bekleyen> bekleyenler_;
  bool gonderiliyor_ = false;
  std::optional<QDateTime> zaman_;
  int sure_ = 90;
  int kisi_ = 4;

  // The four text fields live as long as the panel, through every redraw.
  QLineEdit *adetAlani_ = nullptr;
  QLineEdit *ad_ = nullptr;
  QLineEdit *telefon_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QLineEdit *not_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> icerik_;
  QPushButton *kaydet_ = nullptr;
};

}  // namespace masalar

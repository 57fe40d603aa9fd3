// What opens under a row of the package history: the package's stored
// record in a grid, its proof of delivery, its timeline, the return delivery
// of a service pick-up and the returns panel of a delivered order; and the
// in-restaurant history of closed table bills. Times are the computer's
// local time.
//
// The package detail (one tree read, stored values over the row's, a grid of 1,
// 2 or 3 columns, the return package through `Paketler::ekle`, `IadeGonder` for
// delivered orders), `ZamanCizelgesi`, `gecmis::detail::TeslimKaniti` (strict
// Base64, then `QImage::fromData`; bad text or bytes leave the frame empty) and
// `RestoranIciGecmis` (a read counter; the open bill matched by its integer
// `id`). `gecmis_hakedis`: `HakedisGecmisi` for the accounting page's staff tab
// (key "hg" + both days; "firma_hakedis_listesi" through `veri/paket_gecmisi`);
// an answer for a range that has changed again is dropped, and the statement
// `KuryeDokumu` under a chosen row is keyed "tel|sifat".
//
// The history cards (`gecmis_ayrinti`'s bill summary, best sellers and bills;
// `gecmis_hakedis`'s table) and the delivery day's figure boxes
// (`kurye_ozeti::kutu`, `TeslimKuryeOzeti`'s "ozetKutusu") are the settings
// card `GolgeliKart` with no shadow effect; their margins hold the card's own
// edge (2 at the sides, 1 above, 3 below), so the content stands where it stood
// from the surface.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/gecmis/gecmis_ogeleri.h"
#include "platform/json.h"
#include "raporlar/raporlar_arka.h"

class OkumaDurumu;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace gecmis {
// The minutes of delay of one bill, by who caused them.
struct Gecikme {
  int dukkan = 0;
  int kurye = 0;
  bool operator==(const Gecikme &) const = default;
};
}  // namespace gecmis

namespace isletme_gecmis_ayrinti {
// A number other than 0 as "12.50 ₺"; anything else empty.
QString _para(const Json &v);
QString _para(std::optional<double> v);
// A number's whole part (cut towards zero); 0 for anything else.
qint64 tamMs(const Json &v);
// "dd.MM.yyyy HH:mm" of a number above 0; anything else empty.
QString tarihSaat(const Json &v);
QString tarihSaat(std::optional<double> v);
// The return package's bill number: "DONUS-" and the bill, cut to 60.
QString donusAdisyonNo(const QString &adisyonNo);
// The label and value pairs of the grid (empty values left out).
QList<QPair<QString, QString>> alanlar(const Json &kayit, const Json &satir,
                                       const std::optional<gecmis::Gecikme> &gecikme);
// The new pool package of a service pick-up's return.
Json donusPaketi(const Json &kayit, const Json &satir);
// Columns of the grid for an available width: 3 from 1024, 2 from 640, else 1.
int sutunSayisi(int genislik);
// Strict Base64, then the picture; nothing for bad text or bad bytes.
std::optional<QImage> gorselCoz(const QString &b64);
}  // namespace isletme_gecmis_ayrinti

// The events the backend recorded for a package, in its order, and how it ended.
class ZamanCizelgesi : public QWidget {
  Q_OBJECT
 public:
  ZamanCizelgesi(QString kod, QString anahtar, QWidget *ust = nullptr);
  // "07.03 14:05:09" in local time.
  static QString _saat(qint64 ms);
  const std::optional<Json> &cevap() const { return cevap_; }
  const QString &hata() const { return hata_; }

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  void ciz();
  QString kod_, anahtar_;
  std::optional<Json> cevap_;
  QString hata_;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};

namespace gecmis::detail {

// The photograph or signature taken on delivery, small until clicked.
class TeslimKaniti : public QWidget {
  Q_OBJECT
 public:
  TeslimKaniti(QString kod, QString anahtar, QWidget *ust = nullptr);
  bool buyuk() const { return buyuk_; }
  void degistir();
  const std::optional<Json> &kanit() const { return kanit_; }
  QLabel *gorsel() const { return gorsel_; }

 Q_SIGNALS:
  void cizildi();

 protected:
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  QCoro::Task<> oku();
  void ciz();
  QString kod_, anahtar_;
  std::optional<Json> kanit_;
  std::optional<QImage> resim_;
  bool buyuk_ = false;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
  QLabel *gorsel_ = nullptr;
};

}  // namespace gecmis::detail

class GecmisPaketAyrintisi : public QWidget {
  Q_OBJECT
 public:
  GecmisPaketAyrintisi(QString kod, Json satir, std::optional<gecmis::Gecikme> gecikme,
                       QWidget *ust = nullptr);

  // A new delay record: only the "Gecikme" pair changes.
  void gecikmeAyarla(const std::optional<gecmis::Gecikme> &g);
  QString _anahtar() const;
  const std::optional<Json> &kayit() const { return kayit_; }
  bool yuklendi() const { return yuklendi_; }
  const QString &donus() const { return donus_; }
  QCoro::Task<> _donusOlustur();
  int sutunlar() const { return sutun_; }
  // The grid's pairs as shown.
  QList<QPair<QString, QString>> gosterilen() const { return alanlar_; }

 Q_SIGNALS:
  void cizildi();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  QCoro::Task<> oku();
  void ciz();
  void izgaraCiz();
  QString kod_;
  Json satir_;
  std::optional<gecmis::Gecikme> gecikme_;
  std::optional<Json> kayit_;
  bool yuklendi_ = false;
  QString donus_;
  int sutun_ = 0;
  QList<QPair<QString, QString>> alanlar_;
  QVBoxLayout *duzen_ = nullptr;
  OkumaDurumu *yukleniyor_ = nullptr;
  QWidget *izgara_ = nullptr;
  QGridLayout *izgaraDuzeni_ = nullptr;
  QPointer<QWidget> orta_;  // products, proof, return, returns panel, note
  QPointer<QPushButton> donusDugmesi_;
  QPointer<QLabel> donusMetni_;
  QPointer<ZamanCizelgesi> cizelge_;
};

// The table bills closed in a range, fifty to a page.
class RestoranIciGecmis : public QWidget {
  Q_OBJECT
 public:
  RestoranIciGecmis(QString kod, QString ilk, QString son, QWidget *ust = nullptr);
  // The history page's new range: back to the first page and read again;
  // the same two days read nothing.
  void gunleriAyarla(const QString &ilk, const QString &son);
  void sayfaSec(int sayfa);
  void hesapTikla(qint64 id);
  int sayfa() const { return sayfa_; }
  const std::optional<Json> &cevap() const { return cevap_; }
  const QString &hata() const { return hata_; }
  std::optional<qint64> acik() const { return acik_; }
  QString ilk() const { return ilk_; }
  QString son() const { return son_; }

 Q_SIGNALS:
  void cizildi();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  QCoro::Task<> _oku();
  void ciz();
  QWidget *hesaplarKarti(const raporlar_arka::RestoranOzeti &c, QWidget *g);
  QWidget *hesapSatiri(const raporlar_arka::KapananHesap &h, qint64 id, QWidget *hk);
  QWidget *sayfaCubugu(qint64 adet, QWidget *g);
  QString kod_, ilk_, son_;
  int sayfa_ = 0;
  quint64 sayac_ = 0;
  std::optional<Json> cevap_;
  QString hata_;
  std::optional<qint64> acik_;
  bool ikiSutun_ = false;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};

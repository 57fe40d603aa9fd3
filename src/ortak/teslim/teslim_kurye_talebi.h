// Courier requests between a business and its courier management
// organisation: the business's fixed daily need and its support requests
// with the weekly hours of the couriers it was sent (TeslimFirmaKuryeTalebi),
// the organisation's view of every client's requests
// (TeslimAraciFirmaTalepleri), the organisation's form that sends one support
// courier for one day (TeslimAraciDestekGonder), and the business's answer to
// the support jobs that come to it (TeslimFirmaDestekIsleri). Every call is a
// procedure of `veri/kurye_talepleri`, whose typed records the screens show;
// an answer after the screen is gone is dropped, and an unreadable one is a
// failure that keeps what was shown.
//
// Courier requests (`teslim_kurye_talebi`) read through `rpcDene`, write
// through `teslim_firma::yaz` and keep their own red and green lines
// (`ktMesajlar` under each screen). A business tells a courier management
// organisation its fixed daily need and asks it for support couriers
// (`TeslimFirmaKuryeTalebi`, placed by the sharing section when the other firm
// has the courier capability; `sabitYazisi` and the weekly `MesaiTablosu` are
// shared with the organisation's side). Its typed fields are kept across
// redraws (the screen is drawn anew on every other change), so typing never
// loses focus. The organisation sees every client's requests
// (`TeslimAraciFirmaTalepleri`) with at most one dispatch form
// (`TeslimAraciDestekGonder`) open, kept while its key "destek" + id stays; the
// courier-firm panel of the couriers page holds both (kept across its 60 s
// redraws, the form made anew only when the client list changes). The business
// answers its support jobs at the top of "Firmalar" (`TeslimFirmaDestekIsleri`;
// choices per job id survive reloads; a courier who is not "esnaf" and applied
// alone needs the business's own insurance, from `yarin`: the day after the day
// in Turkey, UTC+3 all year, whatever the computer's zone; the clock is
// injectable). A job's title is one line whose details give way with "…" (full
// text as tooltip) while the name and the accepted note stay whole; its row of
// pickers and buttons takes the card's width and wraps in it (the card's column
// places a child at its natural width unless it expands, and a wrapping row's
// natural width is only its widest control). "Talep et" and "Destek gönder" are
// disabled while their call runs (one request, one courier per press). The
// panel's `FirmadakiKuryelerim` (`teslim_firmadaki_kuryeler`) reads the status,
// the courier records and the own couriers one after the other through `cagir`,
// then changes its state in one step, every 60 s (`TeslimYenileme`); the map
// (kept, not rebuilt) shows only with a courier point; the lending end starts
// at the whole hour four hours on (clock injectable) and goes as "bit_" in UTC
// ISO 8601 with milliseconds, null with "Süresiz" (and "kes" false).
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/kurye_talepleri.h"

class AlanDenetimi;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace bilesenler {
struct Yazim;
}

namespace teslim_kurye_talebi {
// "Toplam 5 kurye · 09:00–17:00: 2 · 17:00–23:00: 3 (her gün)": the values
// as they come.
QString sabitYazisi(const kurye_talepleri::Sabit &sabit);
// "esnaf", "sigortalı"; any other kind as it comes.
QString turEtiketi(const QString &tur);
// A typed whole number; none when the text is not one.
std::optional<qint64> tamSayiOku(const QString &metin);
}  // namespace teslim_kurye_talebi

// The weekly table of the given couriers: a row per courier, a cell per day from Monday; "Henüz gönderilen
// kurye yok." without couriers. Cells are named "hucre_<row>_<day>" (rows from 0).
class MesaiTablosu : public QWidget {
  Q_OBJECT
 public:
  explicit MesaiTablosu(const QList<kurye_talepleri::MesaiKuryesi> &kuryeler, QWidget *ust = nullptr);
};

// The business's courier request to one organisation: the fixed request with
// its hour ranges, the support requests and the weekly table.
class TeslimFirmaKuryeTalebi : public QWidget {
  Q_OBJECT
 public:
  TeslimFirmaKuryeTalebi(QString isletmeKodu, QString kurumKodu, QWidget *ust = nullptr);

  struct Aralik {
    QString bas;
    QString bit;
    QPointer<QLineEdit> sayi;
  };

  QCoro::Task<> yukle();
  QCoro::Task<> kaydet(bool sil = false);
  QCoro::Task<> destekIste();
  QCoro::Task<> iptal(Json id);
  void aralikEkle();
  void aralikSil(int i);
  void aralikSaati(int i, bool baslangic, const QString &saat);
  void destekGunu(const QString &gun);
  void destekSaati(bool baslangic, const QString &saat);

  const std::optional<kurye_talepleri::Talep> &veri() const { return veri_; }
  QLineEdit *toplamAlani() const { return toplam_; }
  QLineEdit *kisiAlani() const { return kisi_; }
  const QList<Aralik> &araliklar() const { return araliklar_; }
  const QString &gun() const { return gun_; }
  const QString &hata() const { return hata_; }
  const QString &bilgi() const { return bilgi_; }
  bool destekSuruyor() const { return destekSuruyor_; }

 private:
  friend struct bilesenler::Yazim;
  void ciz();
  void kaydetDurumu();
  QLineEdit *sayiAlani(const QString &metin);
  QLineEdit *aralikAlani(const QString &metin);
  QString isletme_;
  QString kurum_;
  std::optional<kurye_talepleri::Talep> veri_;
  QLineEdit *toplam_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;         // the standing request's total
  AlanDenetimi *destekDenetimi_ = nullptr;  // the support request's day and count
  QLineEdit *kisi_ = nullptr;
  QList<Aralik> araliklar_;
  QString gun_;
  QString bas_ = QStringLiteral("09:00");
  QString bit_ = QStringLiteral("17:00");
  QString hata_;
  QString bilgi_;
  // "Talep et" waits for its call: a second press would open a second request.
  bool destekSuruyor_ = false;
  QPushButton *kaydetDugmesi_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
};

// The organisation's form that sends one support courier to a business for
// one day, and (without a request) the list of jobs it has sent.
class TeslimAraciDestekGonder : public QWidget {
  Q_OBJECT
 public:
  struct Firma {
    std::optional<QString> ad;
    QString kod;
  };
  struct Talep {
    QString bas;
    QString bit;
    QString firma;
    QString gun;
    Json id;
  };
  TeslimAraciDestekGonder(QString kurumKodu, QList<Firma> firmalar, std::optional<Talep> talep = std::nullopt,
                          std::function<void()> gonderildi = {}, QWidget *ust = nullptr);

  QCoro::Task<> yukle();
  QCoro::Task<> gonder();
  void kuryeSec(const QString &tel);
  void firmaSec(const QString &kod);
  void gunSec(const QString &gun);
  void saatSec(bool baslangic, const QString &saat);

  const std::optional<kurye_talepleri::AraciDurumu> &durum() const { return durum_; }
  const QString &firma() const { return firma_; }
  const QString &gun() const { return gun_; }
  const QString &bas() const { return bas_; }
  const QString &bit() const { return bit_; }
  const QString &hata() const { return hata_; }
  const QString &bilgi() const { return bilgi_; }
  bool gonderiliyor() const { return gonderiliyor_; }

 private:
  friend struct bilesenler::Yazim;
  void ciz();
  QString kurum_;
  QList<Firma> firmalar_;
  std::optional<Talep> talep_;
  std::function<void()> gonderildi_;
  std::optional<kurye_talepleri::AraciDurumu> durum_;
  QString kurye_;
  QString firma_;
  QString gun_;
  QString bas_;
  QString bit_;
  QString hata_;
  QString bilgi_;
  // "Destek gönder" waits for its call: a second press would send twice.
  bool gonderiliyor_ = false;
  QVBoxLayout *govde_ = nullptr;
};

// The organisation's view of its client businesses' requests; one dispatch
// form open at a time under the request it answers.
class TeslimAraciFirmaTalepleri : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimAraciFirmaTalepleri(QString kurumKodu, QWidget *ust = nullptr);

  QCoro::Task<> yukle();
  QCoro::Task<> karsilandi(Json id);
  // "Destek gönder" of a row: opens its form, or closes it when open.
  void formDegistir(const Json &id);

  const std::optional<QList<kurye_talepleri::FirmaTalebi>> &kayitlar() const { return kayitlar_; }
  const std::optional<QString> &acikForm() const { return acik_; }
  const QString &hata() const { return hata_; }
  TeslimAraciDestekGonder *form() const { return form_; }

 private:
  friend struct bilesenler::Yazim;
  void ciz();
  QString kurum_;
  std::optional<QList<kurye_talepleri::FirmaTalebi>> kayitlar_;
  // The open form's key: "destek" and the request's id.
  std::optional<QString> acik_;
  QPointer<TeslimAraciDestekGonder> form_;
  QString hata_;
  QVBoxLayout *govde_ = nullptr;
};

// The support jobs that come to a business: accepted or refused, an
// application with its day and hours chosen first; a courier who is not
// self-employed and applied alone needs the business's own insurance.
class TeslimFirmaDestekIsleri : public QWidget {
  Q_OBJECT
 public:
  explicit TeslimFirmaDestekIsleri(QString isletmeKodu, QWidget *ust = nullptr);

  struct Secim {
    QString bas = QStringLiteral("09:00");
    QString bit = QStringLiteral("17:00");
    QString gun;
    bool sigorta = false;
  };

  QCoro::Task<> yukle();
  QCoro::Task<> yanitla(kurye_talepleri::DestekIsi is, bool kabul);
  void secimAyarla(const QString &id, const Secim &secim);
  Secim secim(const QString &id) const { return secimler_.value(id); }

  const QList<kurye_talepleri::DestekIsi> &isler() const { return isler_; }
  const QString &hata() const { return hata_; }

  // The job needs the business's own insurance.
  static bool kendiSigortasi(const kurye_talepleri::DestekIsi &is);
  // The first day an own-insured courier can start: the day in Turkey
  // (UTC+3) after the one at `simdi`, as a date of the local calendar.
  static QDate yarin(const QDateTime &simdi);
  // Tests: the clock behind yarin.
  static void saatAyarla(std::function<QDateTime()> saat);

 private:
  friend struct bilesenler::Yazim;
  void ciz();
  QString isletme_;
  QList<kurye_talepleri::DestekIsi> isler_;
  QHash<QString, Secim> secimler_;
  QString hata_;
  QVBoxLayout *govde_ = nullptr;
};

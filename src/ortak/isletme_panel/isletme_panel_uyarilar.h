// The warning strips of the main panel. Each reads one list from the backend
// when it first shows, again at its interval and whenever the application
// comes back to the foreground, and shows nothing while the list is empty:
// the device approval strip (the main device approves a computer that
// signed in), important warnings, couriers' location requests, the
// emergency alarm, returns waiting to be received and reservation call
// reminders.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/isletme_panel/isletme_panel_ses.h"
#include "veri/panel_uyarilari.h"

class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace isletme_panel_uyarilar {

// A window in the middle of a dimmed backdrop that takes every click: the
// elements stacked at the window's inner width (at most 448 wide).
QWidget *_pencere(const QList<QWidget *> &ogeler, QWidget *ust);
// Turkish lower case: "I" to "ı", "İ" to "i", then every letter.
QString kucukHarf(const QString &metin);

// The polling of a strip: the read at once, at every interval and whenever
// the application resumes; a tick during a read is dropped.
class _Yoklayan {
 public:
  using Okuma = std::function<QCoro::Task<>()>;
  _Yoklayan() = default;
  _Yoklayan(const _Yoklayan &) = delete;
  _Yoklayan &operator=(const _Yoklayan &) = delete;
  ~_Yoklayan() { dispose(); }

  // `arkadaOkur` false: nothing is read while the application is hidden or
  // suspended.
  void yoklamayiBaslat(QObject *sahip, int ms, Okuma yokla, bool arkadaOkur = true);
  void dispose();
  bool okuyor() const { return okuyor_; }

 private:
  QCoro::Task<> adim();
  QPointer<QObject> sahip_;
  Okuma yokla_;
  bool arkadaOkur_ = true;
  bool okuyor_ = false;
  isletme_panel_saati::Tekrar sayac_;
  QMetaObject::Connection yasam_;
};

}  // namespace isletme_panel_uyarilar

// The main device is asked to approve or reject a computer that signed in.
class IsletmeCihazUyarisi : public QWidget {
  Q_OBJECT
 public:
  static constexpr int aralik = 15000;
  explicit IsletmeCihazUyarisi(QWidget *ust = nullptr);

  QCoro::Task<> yokla();
  QCoro::Task<> _yap(panel_uyarilari::BekleyenCihaz cihaz, QString islem);

  const QList<panel_uyarilari::BekleyenCihaz> &bekleyenler() const { return bekleyenler_; }
  bool buAna() const { return buAna_; }
  const QString &hata() const { return hata_; }
  // The lead of a waiting device's line.
  static QString _bas(const panel_uyarilari::BekleyenCihaz &cihaz);

 private:
  void ciz();
  isletme_panel_uyarilar::_Yoklayan yoklayan_;
  QList<panel_uyarilari::BekleyenCihaz> bekleyenler_;
  bool buAna_ = false;
  QString hata_;
  // What the rows on screen show.
  std::optional<std::tuple<bool, QString, QList<panel_uyarilari::BekleyenCihaz>>> cizilen_;
  QVBoxLayout *satirlar_ = nullptr;
};

// The important warnings for the business's managers, until "Tamam".
class OnemliUyarilar : public PanelKatmani {
  Q_OBJECT
 public:
  static constexpr int aralik = 60000;
  explicit OnemliUyarilar(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> yokla();
  QCoro::Task<> _tamam();
  static QString _saat(std::optional<qint64> zaman);

  const QList<panel_uyarilari::OnemliUyari> &uyarilar() const { return uyarilar_; }
  bool mesgul() const { return mesgul_; }

 protected:
  bool tumKatman() const override { return !uyarilar_.isEmpty(); }

 private:
  void ciz();
  QString kod_;
  isletme_panel_uyarilar::_Yoklayan yoklayan_;
  QList<panel_uyarilari::OnemliUyari> uyarilar_;
  bool mesgul_ = false;
  QWidget *icerik_ = nullptr;
};

// Couriers whose position looked too far from the business's centre.
class KonumTalepleri : public PanelKatmani {
  Q_OBJECT
 public:
  static constexpr int aralik = 60000;
  explicit KonumTalepleri(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> yokla();
  QCoro::Task<> _yanitla(panel_uyarilari::KonumTalebi talep, QString islem);
  // The second line of a request.
  static QString _satir(const panel_uyarilari::KonumTalebi &talep);

  const QList<panel_uyarilari::KonumTalebi> &talepler() const { return talepler_; }
  const QString &hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }

 protected:
  bool tumKatman() const override { return !talepler_.isEmpty(); }

 private:
  void ciz();
  QString kod_;
  isletme_panel_uyarilar::_Yoklayan yoklayan_;
  QList<panel_uyarilari::KonumTalebi> talepler_;
  QString hata_;
  bool mesgul_ = false;
  QWidget *icerik_ = nullptr;
};

// The emergency alarm: a red layer over the whole panel until "GÖRDÜM".
class AcilUyariSeridi : public PanelKatmani {
  Q_OBJECT
 public:
  static constexpr int aralik = 15000;
  static constexpr int sesAraligi = 1200;
  explicit AcilUyariSeridi(QString kod, QWidget *ust = nullptr);
  ~AcilUyariSeridi() override;

  QCoro::Task<> yokla();
  void _gordum(const panel_uyarilari::AcilUyari &uyari);
  void _sesiAyarla();
  void dispose();
  // The line under an alert's names.
  static QString _satir(const panel_uyarilari::AcilUyari &uyari);

  const QList<panel_uyarilari::AcilUyari> &uyarilar() const { return uyarilar_; }
  bool caliyor() const { return sesSayaci_.calisiyor(); }
  bool nabizAtiyor() const;

 protected:
  bool tumKatman() const override { return !uyarilar_.isEmpty(); }

 private:
  void ciz();
  QString kod_;
  isletme_panel_uyarilar::_Yoklayan yoklayan_;
  QList<panel_uyarilari::AcilUyari> uyarilar_;
  QSet<QString> bildirilen_;
  isletme_panel_saati::Tekrar sesSayaci_;
  QVariantAnimation *_nabiz = nullptr;
  QWidget *icerik_ = nullptr;
  QLabel *siren_ = nullptr;
};

// Returns the courier handed over at least 10 minutes ago, not yet received.
class IadeUyarilari : public PanelKatmani {
  Q_OBJECT
 public:
  static constexpr int aralik = 60000;
  explicit IadeUyarilari(QString kod, QWidget *ust = nullptr);

  QCoro::Task<> yokla();
  QList<panel_uyarilari::AcikIade> _bekleyen() const;
  QCoro::Task<> _teslimAldim(panel_uyarilari::AcikIade iade);

  const QList<panel_uyarilari::AcikIade> &iadeler() const { return iadeler_; }
  qint64 okumaZamani() const { return okumaZamani_; }
  QWidget *serit() const { return serit_; }

 protected:
  void yerlestir() override;
  QList<QWidget *> tiklananlar() const override { return {serit_}; }

 private:
  void ciz();
  QString kod_;
  isletme_panel_uyarilar::_Yoklayan yoklayan_;
  QList<panel_uyarilari::AcikIade> iadeler_;
  qint64 okumaZamani_ = 0;
  qint64 sonAdim_ = -1;
  int baslikGenisligi_ = 0;
  QSet<QString> aliniyor_;
  QWidget *serit_ = nullptr;
  // What the strip on screen shows: the returns, which of them are being
  // received, and where it lies.
  std::optional<std::tuple<QList<panel_uyarilari::AcikIade>, QList<bool>, QWidget *>> cizilen_;
};

// Cards for the reservation guests whose call time has come.
class RezervasyonArama : public PanelKatmani {
  Q_OBJECT
 public:
  static constexpr int aralik = 120000;
  static constexpr int denetimAraligi = 30000;
  static constexpr int enFazlaIsaret = 200;
  explicit RezervasyonArama(QString kod, QWidget *ust = nullptr);
  ~RezervasyonArama() override;

  QCoro::Task<> yokla();
  QList<panel_uyarilari::RezervasyonHatirlatmasi> _gelenler() const;
  qint64 _aramaZamani(const panel_uyarilari::RezervasyonHatirlatmasi &rezervasyon) const;
  void _kapat(qint64 id);
  void _bildir();
  void dispose();

  const QList<panel_uyarilari::RezervasyonHatirlatmasi> &rezervasyonlar() const { return rezervasyonlar_; }
  int hazirlikDk() const { return hazirlikDk_; }
  bool kapali() const { return kapali_; }
  const QList<qint64> &arananlar() const { return arananlar_; }
  QWidget *kartlar() const { return kartlar_; }
  // The reservations announced in this run, for every instance (tests clear it).
  static QSet<qint64> &_bildirilen();

 protected:
  void yerlestir() override;
  QList<QWidget *> tiklananlar() const override { return {kartlar_}; }

 private:
  void ciz();
  QCoro::Task<> profilOku();
  QString kod_;
  isletme_panel_uyarilar::_Yoklayan yoklayan_;
  QList<panel_uyarilari::RezervasyonHatirlatmasi> rezervasyonlar_;
  int hazirlikDk_ = 15;
  bool kapali_ = false;
  QList<qint64> arananlar_;
  isletme_panel_saati::Tekrar denetim_;
  QWidget *kartlar_ = nullptr;
  // What the cards on screen show, and where they lie.
  std::optional<std::pair<QList<panel_uyarilari::RezervasyonHatirlatmasi>, QWidget *>> cizilen_;
};

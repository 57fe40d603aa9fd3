// The task section of one courier of a courier firm: up to two tasks (the
// package listings, the support-courier service, a shared pool, a client
// firm), checked by the backend, confirmed twice and sent to the courier as a
// request that he approves or rejects. At most 2 tasks over all employers and
// 3 task selections a calendar month.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "platform/json.h"
#include "veri/kurye_gorev_okuma.h"

class QBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace teslim_kurye {
// A weekly programme as one line ("Her gün 09:00–18:00", or
// "Pzt 09:00–18:00 · Sal …"); nothing when no day counts. The same of a
// programme map as stored.
std::optional<QString> programYazisi(const QList<kurye_gorev_okuma::ProgramGunu> &gunler);
std::optional<QString> programYazisi(const Json &program);
// "1 Ocak" and the like: the first day of the month after `bugun`.
QString sonrakiAyTarihi(const QDate &bugun);
}  // namespace teslim_kurye

class TeslimGorevBolumu : public QFrame {
  Q_OBJECT
 public:
  struct Secenek {
    QString metin;
    QString deger;
    bool baslik = false;  // a heading, not selectable
  };
  // How a slot shows.
  enum class Yuva { aktifGorev, hakDoldu, kilitli, liste };

  TeslimGorevBolumu(QString kod, QString tel, QList<teslim_kurye::HavuzSecimi> havuzlar,
                    QList<teslim_kurye::FirmaSecimi> firmalar, std::function<void()> degisince = {},
                    QWidget *ust = nullptr);

  // The host hands new inputs; the slots stay.
  void girdiAyarla(QList<teslim_kurye::HavuzSecimi> havuzlar, QList<teslim_kurye::FirmaSecimi> firmalar);

  const std::optional<kurye_gorev_okuma::KuryeGorevleri> &durum() const { return durum_; }
  QString yuva(int i) const { return yuvalar_[i]; }
  void yuvaSec(int i, const QString &deger);
  QString hata() const { return hata_; }
  QString bilgi() const { return bilgi_; }
  bool mesgul() const { return mesgul_; }
  const QMap<QString, QString> &programlar() const { return programlar_; }
  QString durumMetni() const;
  QPushButton *kaydetDugmesi() const { return kaydet_; }
  bool kaydetAcik() const;

  QCoro::Task<> yukle();
  QCoro::Task<> kaydet();

  // The pure rules.
  static QList<Secenek> secenekler(const QList<teslim_kurye::HavuzSecimi> &havuzlar,
                                   const QList<teslim_kurye::FirmaSecimi> &firmalar);
  static QString ad(const QString &anahtar, const kurye_gorev_okuma::KuryeGorevleri &durum,
                    const QList<teslim_kurye::HavuzSecimi> &havuzlar,
                    const QList<teslim_kurye::FirmaSecimi> &firmalar);
  // The same with the tasks of a map as received.
  static QString ad(const QString &anahtar, const Json &durum,
                    const QList<teslim_kurye::HavuzSecimi> &havuzlar,
                    const QList<teslim_kurye::FirmaSecimi> &firmalar);
  static Yuva yuvaGorunumu(int i, const QString &k, int e, bool sinir, const QSet<QString> &mevcut);
  // Tests: today's date for the next-month text.
  static void bugunAyarla(std::function<QDate()> f);

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void ustBolum(QVBoxLayout *dz, const QList<kurye_gorev_okuma::Gorev> &mevcut, int e, int u, bool sinir,
                const QString &sonrakiAy);
  QWidget *yuvaKutusu(int i, const QList<Secenek> &secenekList, const QList<kurye_gorev_okuma::Gorev> &mevcut,
                      const QSet<QString> &mevcutA, int e, bool sinir);
  void yuvaNotlari(QBoxLayout *kd, QWidget *kutu, const QString &k,
                   const QList<kurye_gorev_okuma::Gorev> &mevcut);
  void altSatir(QVBoxLayout *dz);
  QString adi(const QString &anahtar) const;
  QList<kurye_gorev_okuma::Gorev> mevcutlar() const;
  QSet<QString> mevcutAnahtarlar() const;
  int digerGorev() const;
  int buAy() const;
  QStringList secilenler() const;
  bool degismedi() const;
  QCoro::Task<bool> ilkOnay(QString adlar, kurye_gorev_okuma::GorevOnBilgisi on, bool sinir,
                            QStringList kaldirilan, QString sonrakiAy);
  QCoro::Task<bool> ikinciOnay(QString adlar);

  QString kod_;
  QString tel_;
  QList<teslim_kurye::HavuzSecimi> havuzlar_;
  QList<teslim_kurye::FirmaSecimi> firmalar_;
  std::function<void()> degisince_;
  std::optional<kurye_gorev_okuma::KuryeGorevleri> durum_;
  std::array<QString, 2> yuvalar_;
  QMap<QString, QString> programlar_;
  QString hata_;
  QString bilgi_;
  bool mesgul_ = false;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
  QPushButton *kaydet_ = nullptr;
};

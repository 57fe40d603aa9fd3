// The panel's staff page: the employees with today's plan and open shift,
// shifts started and ended by hand, adding an employee by person number or
// with the employee form, the kind filter, the monthly pay report tab (while
// accounting is off) and, in place of the list while one is chosen, the
// employee's detail screen with the last 60 days of shifts, the till PIN and
// the shared-device password reset.
//
// `CalisanlarSayfasi` (the body of `Sayfa::calisanlar`, object name
// "calisanlar" + code) reads "calisanlarim" at start and every 60 s
// (`aralikAyarla` for tests) and, while an employee is open, his
// "calisan_ayrinti" after each list read; an answer for an employee no longer
// open is dropped. Every write goes through `yap`, whose answer becomes the
// list when it holds one. The page reads the records of `ekip_arka` and calls
// it for every read and write.
//
// `CalisanFormu` copies the whole list item and replaces only the keys it edits
// (`calisanlar::ucretOku`, `ekip_arka::calisanKaydi`); the text helpers
// `calisanlar::sure`, `saat`, `gun` use the computer's local time.
//
// A failed first read of the list, of an opened employee's detail (in the
// recent shifts' card) and of the report's month shows its text in an
// `OkumaDurumu` with "Yeniden dene"; a failed re-read keeps the list and the
// detail silently.
// A list answer whose employees are not a list is such a failure; employees
// without a readable number are left out, and a line above the list counts
// them ("okunamayan").
//
// The till PIN is read from its dialog as it closes, sent once and never logged
// or kept.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "ekip/ekip_arka.h"
#include "ortak/ekip/ekip_ortak.h"
#include "platform/json.h"

class AcikVardiyalar;
class AylikRapor;
class CalisanFormu;
class GorevListesi;
class Kadro;
class KatilimIstekleri;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

class CalisanlarSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit CalisanlarSayfasi(QString kod, QWidget *ust = nullptr);
  // Tests: the re-read interval (60 s) of pages made after the call.
  static void aralikAyarla(int ms);

  const std::optional<ekip_arka::CalisanListesi> &listeVerisi() const { return liste_; }
  const std::optional<ekip_arka::CalisanAyrintisi> &ayrinti() const { return ayrinti_; }
  std::optional<qint64> secili() const { return secili_; }

 private:
  friend class TstCalisanlar;
  QCoro::Task<> oku();
  // One write of the open business; a failure shows on the page's error
  // line. An answer that holds a list is the new list unless `listeDoner` is
  // off.
  QCoro::Task<bool> yap(ekip_arka::CalisanIslemi islem, ekip_arka::CalisanArgumani argumanlar,
                        bool listeDoner = true);
  void ac(std::optional<qint64> id);
  void formAc(const ekip_arka::Calisan &kayit);
  void formKapat();
  QCoro::Task<> ayrintiOku();
  QCoro::Task<bool> cakismaOnayi(Json kayit);
  QCoro::Task<> kaydet(Json kayit, std::optional<QString> bolum);
  QCoro::Task<> ayril(std::optional<QString> tarih);
  QCoro::Task<> kisiNoIleEkle();
  QCoro::Task<> mesai(qint64 id, bool baslat, bool ayrintiyla);
  QCoro::Task<> kasaPin(ekip_arka::Calisan calisan);
  QCoro::Task<> sifreSifirla(ekip_arka::Calisan calisan);

  QStringList turler() const;
  QList<ekip_arka::Calisan> calisanlar() const;
  bool raporGoster() const;
  void ciz();
  void listeCiz();
  void ayrintiCiz(const ekip_arka::Calisan &calisan);
  void ayrintiBilgileri(const ekip_arka::Calisan &calisan, const ekip_arka::CalisanAyrintisi &ayrinti,
                        QVBoxLayout *k, QWidget *ic);
  QWidget *ayrintiDugmeleri(const ekip_arka::Calisan &calisan, const ekip_arka::CalisanAyrintisi &ayrinti,
                            QWidget *ic);
  QWidget *sonMesailer(const ekip_arka::CalisanAyrintisi &ayrinti, QWidget *g);
  QWidget *satir(const ekip_arka::Calisan &c, QWidget *ust);
  QPushButton *sekme(const QString &baslik, bool secili, std::function<void()> dokun, QWidget *ust);
  QWidget *formuYerlestir(QWidget *ust);

  QString kod_;
  std::optional<ekip_arka::CalisanListesi> liste_;
  bool raporSekmesi_ = false;
  bool ayrilanlar_ = false;
  QStringList seciliTurler_;
  std::optional<ekip_arka::Calisan> formKaydi_;
  int formAcilis_ = 0;
  bool kaydediliyor_ = false;
  QString hata_;
  QString bilgi_;  // a short word after a save
  // The failure of the first list read and of the open employee's first
  // detail read: their read states show them.
  QString okumaHatasi_, ayrintiHatasi_;
  ekip_ortak::BolumAdlari bolumler_;
  QTimer *zaman_ = nullptr;
  std::optional<qint64> secili_;
  std::optional<ekip_arka::CalisanAyrintisi> ayrinti_;

  QVBoxLayout *duzen_ = nullptr;
  QWidget *ustKisim_ = nullptr;
  AcikVardiyalar *vardiya_ = nullptr;
  // The cards above the tab row, made once the first list has arrived.
  QWidget *kartlar_ = nullptr;
  KatilimIstekleri *katilim_ = nullptr;
  Kadro *kadro_ = nullptr;
  GorevListesi *gorevler_ = nullptr;
  QLineEdit *kisiNo_ = nullptr;
  QPointer<AylikRapor> rapor_;
  QPointer<CalisanFormu> form_;
  QPointer<QWidget> govde_;
};

// One own courier's week, Monday to Sunday in Turkey time (UTC+3): per day
// the planned shift, the recorded clock-in and clock-out with minutes late
// and overtime, and the day's work figures; under the week its totals. For
// today and later days the business writes a weekday's hours or a day off
// into the courier's weekly program. Programs at other firms and in pools
// are shown read-only.
//
// `KuryeHaftalikMesai`, the week in Turkey time with its pure helpers
// (`pazartesi`, `dakika`, `gunHesabi`); a read counter drops the answers of an
// older week; the day editor's two fields live on over redraws; writes go
// through `Mesai::programiKaydet` / `Mesai::sureliYaz` and raise
// `mesai_programi::programKaydedildi` (`ortak/mesai`); the year horizon is
// `ekip_ortak::ufukIcinde` (`ortak/ekip`).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/kurye_gorev_okuma.h"
#include "veri/mesai_plani.h"
#include "zemvar/mesai.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
template <typename T>
class PaketAkisi;

namespace kurye_haftalik_mesai {

// Monday 00:00 Turkey time of the week holding `ms`, moved by `k` weeks.
qint64 pazartesi(qint64 ms, int k);
// The Turkey date (YYYY-MM-DD) and clock (HH:MM) of an instant.
QString tarih(qint64 ms);
QString saat(qint64 ms);
// "H:MM" or "HH:MM" (trimmed) to minutes; nothing for any other text.
std::optional<int> dakika(const QString &metin);
// "H sa M dk".
QString sure(qint64 ms);
// A program of the courier at another firm.
using DisProgram = kurye_gorev_okuma::DisProgrami;

// What a day box shows, worked out from its plan and its work periods.
struct GunHesabi {
  QString durum;  // "09:00 – 18:00", "Kayıt yok", "Programsız", "Mesai yok"
  bool planli = false;
  bool kayitVar = false;
  QString giris;        // "09:07"
  int gecDakika = 0;    // shown from 1
  QString cikis;        // "18:30" or "sürüyor"
  int mesaiDakika = 0;  // overtime, shown from 1
  bool suruyor = false;
};
// `gunBasi`: the day's 00:00 (Turkey time); `gecmis`: the day lies before
// today; `plan`: (start, end) or none; `oturumlar`: the day's work periods.
GunHesabi gunHesabi(qint64 gunBasi, bool gecmis, const std::optional<QPair<QString, QString>> &plan,
                    const QList<PlanOturumu> &oturumlar);
// The giriş and çıkış texts of a day box: " −7 dk" (U+2212), " +70 dk mesai".
QString gecMetni(int dakika);
QString mesaiMetni(int dakika);
// The plan of a past day from its work periods: the first whose plan text
// has the form "H:MM-H:MM".
std::optional<QPair<QString, QString>> oturumPlani(const QList<PlanOturumu> &oturumlar);

}  // namespace kurye_haftalik_mesai

class KuryeHaftalikMesai : public QWidget {
  Q_OBJECT
 public:
  static inline const QStringList &gunler() { return mesai::gunAdlari(); }

  KuryeHaftalikMesai(QString firmaKodu, QString tel, QWidget *yanPanel, bool acik, QWidget *ust = nullptr);
  ~KuryeHaftalikMesai() override;

  // Tests: the clock (epoch ms) and the tick interval (60 s) of editors made
  // afterwards.
  static void saatAyarla(std::function<qint64()> saat);
  static void aralikAyarla(int ms);

  // ---- state, for the hosts and tests ----
  bool acik() const { return acik_; }
  void acikAyarla(bool acik);
  int hafta() const { return hafta_; }
  qint64 simdi() const { return simdi_; }
  qint64 hafta0() const;
  const std::optional<mesai::CozulmusProgram> &program() const { return program_; }
  const QList<kurye_haftalik_mesai::DisProgram> &disProgramlar() const { return dislar_; }
  const QList<kurye_gorev_okuma::MesaiHavuzu> &havuzlar() const { return havuzlar_; }
  const QList<PlanOturumu> &oturumlar() const { return oturumlar_; }
  const std::optional<QList<std::optional<kurye_gorev_okuma::GunRakami>>> &rakamlar() const {
    return rakamlar_;
  }
  QString mesaj() const { return mesaj_; }
  bool kaydediliyor() const { return kaydediliyor_; }
  int okumaSayaci() const { return sayac_; }
  // The value the place chooser shows ("kendi", a firm code, "havuz:" + code).
  QString yerDegeri() const;
  bool salt() const;
  // The plan of a day name on a date (today and later days).
  std::optional<QPair<QString, QString>> plan(const QString &gun, const QString &tarih) const;
  // The week totals line; empty while the day figures are being read.
  QString haftaOzeti() const;
  // The day whose hours are being typed, or empty.
  QString duzenlenen() const { return duzenGun_; }

  // ---- commands (the screen's buttons run them) ----
  void haftaSec(int hafta);
  void yerSec(const QString &deger);
  // Writes the day's hours (start, end), or a day off with none.
  QCoro::Task<> yaz(QString gun, std::optional<QPair<QString, QString>> saatler);
  void duzenle(const QString &gun);
  void duzenKapat();

 Q_SIGNALS:
  void cizildi();

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  QCoro::Task<> yerleriOku();
  QCoro::Task<> programiOku();
  QCoro::Task<> haftayiOku();
  QCoro::Task<> oturumlariOku(int sayac, qint64 pazartesi, QString secili);
  QCoro::Task<> rakamlariOku(int sayac, qint64 pazartesi);
  const kurye_haftalik_mesai::DisProgram *seciliYer() const;
  std::optional<mesai::CozulmusProgram> gosterilen() const;
  QWidget *gunKutusu(int i, QWidget *ust);
  void yerSecimiDoldur();
  void yerlesimiAyarla();
  void ciz();

  QString f_, tel_;
  QPointer<QWidget> yanPanel_;
  bool acik_ = false;
  int hafta_ = 0;
  qint64 simdi_ = 0;
  std::optional<mesai::CozulmusProgram> program_;
  QList<kurye_haftalik_mesai::DisProgram> dislar_;
  QList<kurye_gorev_okuma::MesaiHavuzu> havuzlar_;
  QString secili_;
  QList<PlanOturumu> oturumlar_;
  std::optional<QList<std::optional<kurye_gorev_okuma::GunRakami>>> rakamlar_;
  QString mesaj_;
  bool kaydediliyor_ = false;
  int sayac_ = 0;

  // The day editor: its two fields live on over redraws.
  QString duzenGun_;
  QLineEdit *basAlani_ = nullptr;
  QLineEdit *bitAlani_ = nullptr;

  std::unique_ptr<PaketAkisi<mesai::CozulmusProgram>> akis_;
  QMetaObject::Connection kayitBaglantisi_;
  QTimer *tik_ = nullptr;

  QPushButton *baslik_ = nullptr;
  QWidget *govde_ = nullptr;
  QComboBox *yerSecimi_ = nullptr;
  bool yerDolduruluyor_ = false;
  QWidget *haftaAlani_ = nullptr;
  QLabel *haftaNo_ = nullptr;
  QPushButton *buHafta_ = nullptr;
  QBoxLayout *yanYana_ = nullptr;
  QWidget *icerik_ = nullptr;
  QVBoxLayout *icerikDuzeni_ = nullptr;
  QLabel *ozet_ = nullptr;
};

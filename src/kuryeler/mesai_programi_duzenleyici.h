// The work program of one courier at this business, edited and sent: a
// program that repeats every week, or time-limited work between two days on
// chosen weekdays with its own pay terms. Every edit is kept at once as the
// courier's draft (shared with the shift planner) until it is sent or
// deleted. Sending writes the program itself, or hands it to the host's
// request actions, which send it to another firm. For a courier whose
// assignment names a first firm, the second-shift window opens from here.
//
// One courier's weekly or time-limited program. Every edit is written at once
// as the courier's draft (`ProgramTaslagi`, kind root "firmalar", not awaited)
// and comes back through `ProgramTaslagi::degisti`, so the editor always shows
// what the draft holds; while a draft or an edit is unsent, changes of the
// stored program (`Mesai::programDinle`) do not replace it. Every send,
// extension and removal runs through `_calistir`: success removes the draft and
// raises `mesai_programi::programKaydedildi`; a "MESAI_CAKISMASI:" refusal
// opens the dialog "uyari" ("Mesai yazılamadı"), any other the message line;
// the draft stays. Its clock is `saatAyarla` (tests). Pickers are
// `stok_ortak::saatSecici` / `tarihSecici`. The courier's page hosts it in
// `kurye_detay::ProgramDuzenleyiciYeri` (beside `KuryeHaftalikMesai`, and in
// `AraciIstekleri`, collapsible).
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ortak/ekip/ekip_ek_mesai.h"
#include "platform/json.h"
#include "veri/paketler_islem.h"
#include "zemvar/mesai.h"

class AlanDenetimi;
class QFrame;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class MesaiProgramiDuzenleyici : public QWidget {
  Q_OBJECT
 public:
  using ProgramGonder = std::function<QCoro::Task<>(mesai::HaftalikProgram)>;
  using SureliGonder = std::function<QCoro::Task<>(Json)>;
  struct Girdi {
    QString firmaKodu, tel, baslik;
    ProgramGonder programGonder;   // empty: the weekly program is written here
    SureliGonder sureliGonder;     // empty: time-limited work is written here
    bool sureli = false;           // starts in time-limited mode
    std::optional<int> gunSayisi;  // length of new time-limited work; none is 7
    bool acik = false;             // the collapsible form starts open
    bool katlanir = false;
  };

  explicit MesaiProgramiDuzenleyici(Girdi g, QWidget *ust = nullptr);
  ~MesaiProgramiDuzenleyici() override;

  // Tests: the clock (ms since the epoch) of "today" and of the date
  // picker's bounds; an empty function restores the system clock.
  static void saatAyarla(std::function<qint64()> saat);

  // ---- state ----
  const Girdi &girdi() const { return g_; }
  const std::optional<mesai::HaftalikProgram> &program() const { return program_; }
  const QString &mod() const { return mod_; }
  const QString &mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  bool gonderilmemis() const { return gonderilmemis_; }
  const std::optional<mesai::Sureli> &sureliIs() const { return sureliIs_; }
  const QString &bas() const { return bas_; }
  const QString &bit() const { return bit_; }
  const QStringList &seciliGunler() const { return secili_; }
  const QString &hakedisTuru() const { return hakedisTuru_; }
  bool iptalDahil() const { return iptalDahil_; }
  const std::optional<ekip_ek_mesai::IlkFirma> &ilkFirma() const { return ilkFirma_; }
  bool ilkFirmaSoruldu() const { return ilkFirmaSoruldu_; }
  bool acik() const { return acik_; }
  QLineEdit *tutarAlani(const QString &anahtar) const { return tutarlar_.value(anahtar); }
  bool _taslakVar() const;

  // ---- edits ----
  void modSec(const QString &mod);
  void basAyarla(const QString &gun);
  void bitAyarla(const QString &gun);
  void genelAyarla(bool baslangic, const QString &saat);
  void tumGunlereUygula();
  void gunSecimi(const QString &gun);
  void gunSaati(const QString &gun, bool baslangic, const QString &saat);
  void izinAyarla(const QString &gun, bool izin);
  void hakedisSec(const QString &tur);
  void iptalDahilAyarla(bool dahil);
  void _degistir(mesai::HaftalikProgram yeni, std::optional<QStringList> secim = std::nullopt);
  void taslakSil();

  // ---- sends ----
  QCoro::Task<> gonder();
  QCoro::Task<> _bildir();
  QCoro::Task<> _sureliKaydet();
  QCoro::Task<bool> _calistir(std::function<QCoro::Task<>()> is, QString basari);
  QCoro::Task<> uzat();
  QCoro::Task<> kaldir();
  Json _sureliHakedis() const;
  static double _sayi(const QString &metin);

  // ---- second shift ----
  // The days that the second shift would cover, in week order.
  QStringList _ekMesaiGunleri() const;
  // The first firm's work that overlaps those days' hours.
  QStringList _cakisanGunler() const;
  // Checks, builds the work and opens the window (not awaited).
  void _ekMesaiAc();
  // The work the window would get; nothing (with the message set) when a
  // check fails.
  std::optional<ekip_ek_mesai::EkMesaiIsi> _ekMesaiIsi();
  static int dk(const QString &saat);
  static QPair<int, int> aralik(const QString &bas, const QString &bit);
  static QString ters(const QString &gun);
  static QString _gun(const QString &gun);

  // ---- pickers ----
  QCoro::Task<> _saatSec(QString gun, bool baslangic);
  QCoro::Task<> _genelSaatSec(bool baslangic);
  QCoro::Task<> _gunSec(bool baslangic);

 Q_SIGNALS:
  void cizildi();
  // The result dialog ("Mesailer çakışıyor", "Mesai yazılamadı") is shown.
  void uyariAcildi(const QString &baslik, const QStringList &satirlar);

 private:
  QCoro::Task<> _yukle();
  QCoro::Task<> _sunucudanYukle();
  QCoro::Task<> _ilkFirmaOku();
  QCoro::Task<> _dinlenenDegisti();
  QCoro::Task<> _uyari(QString baslik, QStringList satirlar);
  void _taslakDegisti();
  QString bugun() const;
  void ciz();
  QWidget *basSatiri(QWidget *ust);
  QWidget *govde(QWidget *ust);
  // govde's rows, in their order.
  void modSatiri(QWidget *w, QVBoxLayout *d);
  void sureliIsDurumu(QWidget *w, QVBoxLayout *d);
  QPushButton *kaldirDugmesi(const QString &ad, QWidget *ust);
  void tarihSatiri(QWidget *w, QVBoxLayout *d);
  void genelSatir(QWidget *w, QVBoxLayout *d);
  QWidget *gunSatiri(int i, bool sureli, QWidget *w);
  QFrame *hakedisKutusu(QWidget *w);
  void eylemSatiri(QWidget *w, QVBoxLayout *d);
  void taslakSatiri(QWidget *w, QVBoxLayout *d);
  QPushButton *saatDugmesi(const QString &metin, bool acik, std::function<void()> bas, QWidget *ust);

  Girdi g_;
  std::optional<mesai::HaftalikProgram> program_;
  QString mod_;
  QString genelBas_ = QStringLiteral("09:00"), genelBit_ = QStringLiteral("18:00");
  QString mesaj_;
  bool mesgul_ = false;
  std::optional<mesai::Sureli> sureliIs_;
  QString bas_, bit_;
  QStringList secili_;
  QString hakedisTuru_ = QStringLiteral("gunluk");
  QHash<QString, QPointer<QLineEdit>> tutarlar_;
  // The amounts of the chosen pay kind, checked as they are typed.
  AlanDenetimi *tutarDenetimi_ = nullptr;
  bool iptalDahil_ = false;
  bool gonderilmemis_ = false;
  std::optional<ekip_ek_mesai::IlkFirma> ilkFirma_;
  bool ilkFirmaSoruldu_ = false;
  bool acik_ = true;
  std::unique_ptr<PaketAkisi<mesai::CozulmusProgram>> abonelik_;
  bool ilkOlay_ = true;

  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> icerik_;
};

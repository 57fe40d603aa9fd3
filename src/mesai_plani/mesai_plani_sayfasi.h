// The shift planner of one kind of staff of one business: couriers (no
// group), kitchen ("mutfak") or floor ("salon"). Per shown day and 30-minute
// slice of the opening hours it shows how many people are planned against how
// many the load needs; a picked person's week is edited as a draft on this
// device, and the drafts are published from here.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mesai_plani/mesai_plani_arka.h"
#include "mesai_plani/mesai_plani_hesap.h"
#include "mesai_plani/mesai_plani_oneri.h"
#include "mesai_plani/mesai_plani_tablo.h"
#include "ortak/ekip/ekip_yuk.h"
#include "ortak/ekip/ilan_taslagi.h"
#include "veri/mesai_program_taslagi.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QLineEdit;
class QFrame;
class Tercihler;
template <typename T>
class PaketAkisi;
class Kurye;
class EkipSaatKutusu;
class DonusumluVardiya;

namespace mesai_plani {
class OzetKutusu;
}  // namespace mesai_plani
namespace bilesenler {
class Arkada;
}  // namespace bilesenler

class MesaiPlaniSayfasi : public QWidget {
  Q_OBJECT
 public:
  struct Eylemler {
    // Opens one person: the couriers page on a courier, or the staff page.
    std::function<void(const QString &tur, const QString &tel)> kisiyeGit;
    // Hands a job-ad draft to the job postings page.
    std::function<void(const IlanTaslagi &)> ilanVer;
  };

  // `grup`: empty for couriers, else "mutfak" or "salon". `ustBaslik` (may be
  // null) stands in front of the title.
  MesaiPlaniSayfasi(QString f, QString grup, QWidget *ustBaslik, Eylemler eylemler, QWidget *ust = nullptr);
  ~MesaiPlaniSayfasi() override;

  // ---- operations of the page ----
  void _sayfaSec(int n);
  void _ekraniKaydet();
  void _kuryeyeBas(const QString &tel);
  void _goruntule(mesai_plani::Goster g);
  void _gorunumDegistir();
  QCoro::Task<> _saatleriKaydet();
  QCoro::Task<> _gonder();
  // Writes the new week of a person as a draft, or drops the draft when it
  // equals the published week. Not awaited.
  void _haftayiYaz(const QString &tel, const TaslakGunleri &hafta);
  void _vazgec();
  void _saatGirdisiAyarla(std::optional<QString> acilis, std::optional<QString> kapanis);
  void _arama(const QString &metin);
  void _seciliGunleriDegistir(const QStringList &gunler);
  void _seciliDilimleriDegistir(const QList<int> &dilimler, bool ekle);
  void _secimiTemizle();

  // ---- what the page holds (tests, bench) ----
  const mesai_plani::PlanDurumu &durum() const { return d_; }
  QString mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  const QSet<QString> &bilgi() const { return bilgi_; }
  mesai_plani::Goster goster() const { return goster_; }
  QString kok() const;
  QString ekranAnahtari() const;
  // Draws every part now instead of at the next turn of the event loop.
  void simdiCiz();
  int cizimSayisi() const { return cizim_; }
  int dinleyiciSayisi() const;
  bool depoAcik() const { return tercihler_ != nullptr; }
  mesai_plani::PlanTablosu *tablo() const { return tablo_; }
  // The texts of the chips shown, in order.
  QStringList cipler() const;
  // The publish button's label.
  QString yayinDugmesi() const;
  // Tests and bench: apply a courier's published program as the tree would.
  void _yayinliAyarla(const QString &tel, mesai_plani::PlanProgrami p);
  void _kisilerAyarla(QList<mesai_plani::PlanKisi> kisiler);
  void _yogunlukAyarla(const QMap<QString, QMap<QString, double>> &y);
  void _ekKesikAyarla(const QString &tel, mesai_plani::EkKesik e);
  // Loaded opening hours (none keeps the ones in force).
  void _saatleriAl(std::optional<CalismaSaatleri> s);

  // ---- suggestions and their ways out ----
  // The suggestion box with this redraw's lists (built on first use).
  mesai_plani::OneriKutusu *_oneriKutusu(const mesai_plani::Oneriler &o, const mesai_plani::Programlar &p);
  // The rotating-shift editor with the planner's couriers (built on first use).
  ::DonusumluVardiya *_donusumluVardiya();
  // Widens the person's program on the given weekdays (start, end minutes)
  // into a draft; false for a person not on the page.
  bool _programaYaz(const QString &tel, const QMap<QString, QPair<int, int>> &gunler);
  IlanTaslagi _ilan(int bas, int bit, std::optional<int> adet = std::nullopt,
                    std::optional<QStringList> gunler = std::nullopt,
                    std::optional<QString> tarih = std::nullopt) const;
  // Asks for the count in a dialog and sends the request to a linked agency.
  QCoro::Task<> _talepAc(QString gun, int bas, int bit, int adet);
  QString _ilanAdi() const;
  void _oneriAyarla(const mesai_plani::OneriDurumu &o);
  void _oneriAcKapa();
  void _donusumAcKapa();
  const mesai_plani::OneriDurumu &oneri() const { return oneri_; }
  const mesai_plani::Oneriler &oneriler() const { return oneriler_; }
  bool oneriGorunur() const;
  // The label of the suggestions' toggle button.
  QString oneriDugmesi() const;
  ::DonusumluVardiya *donusumPaneli() const { return donusum_; }
  mesai_plani::OneriKutusu *oneriKutusu() const { return oneriKutusu_; }
  const QList<mesai_plani::AraciKurumKaydi> &araciKurumlar() const { return araciKurumlar_; }

 private:
  struct KisiDinleyicileri;
  bool kuryeSayfasi() const { return grup_.isEmpty(); }
  QString k() const;
  QString birim() const;
  void cizimIste();
  void ciz();
  void basligiCiz();
  void kisileriCiz();
  void eylemleriCiz();
  void gezintiyiCiz();
  void tabloyuCiz(const mesai_plani::Programlar &p);
  int taslakSayisi() const;
  void _taslakDegisti();
  void _programlariDinle();
  void kuryelerGeldi(const QList<Kurye> &kuryeler);
  QCoro::Task<> _depoyuOku();
  QCoro::Task<> _calisanlariOku();
  QCoro::Task<> _oturumlariYukle();
  void saatleriOku();
  void paketYukuOku();
  void ekipYukuOku();
  void disProgramlariOku();
  void kurumlariOku(QStringList kodlar);
  QCoro::Task<> _taslagiYayinla(QString tel, TaslakGunleri gunler);
  void _hucreAc(const QString &gun, int dilim, const mesai_plani::Hucre &h);

  QString f_;
  QString grup_;
  Eylemler eylemler_;
  mesai_plani::PlanDurumu d_;
  Tercihler *tercihler_ = nullptr;
  QSet<QString> firmaFiltresi_, ilceFiltresi_;
  mesai_plani::Goster goster_;
  QSet<QString> secilenGunler_;
  QSet<int> secilenDilimler_;
  QSet<QString> bilgi_;
  QString arama_;
  int ozetSayfasi_ = 0;
  CalismaSaatleri saatGirdisi_{QStringLiteral("09:00"), QStringLiteral("23:00")};
  QString mesaj_;
  bool mesgul_ = false;
  bool donusumAcik_ = false;
  mesai_plani::OneriDurumu oneri_;
  mesai_plani::Oneriler oneriler_;
  QStringList donusumSirasi_;  // couriers in the order their rotation records first came
  QList<mesai_plani_arka::PlanCalisani> calisanlar_;
  QStringList turlar_;
  QList<mesai_plani::AraciKurumKaydi> araciKurumlar_;
  std::optional<GrupYuku> grupYuku_;

  std::unique_ptr<PaketAkisi<QList<Kurye>>> kuryeAkisi_;
  std::unique_ptr<PaketAkisi<QStringList>> kurumAkisi_;
  QHash<QString, std::shared_ptr<KisiDinleyicileri>> programAbonelikleri_;
  QTimer *calisanZamanlayici_ = nullptr;
  QTimer *cizimZamanlayici_ = nullptr;
  int cizim_ = 0;
  // What the rebuilt rows showed last: a row whose text is the same is kept.
  QString kisiImzasi_, eylemImzasi_, gezintiImzasi_;
  // One runner per read: only the newest request of each lands, nothing
  // lands once the page is gone.
  bilesenler::Arkada *depoOkuma_ = nullptr;
  bilesenler::Arkada *saatOkuma_ = nullptr;
  bilesenler::Arkada *paketYukOkuma_ = nullptr;
  bilesenler::Arkada *ekipYukOkuma_ = nullptr;
  bilesenler::Arkada *disOkuma_ = nullptr;
  bilesenler::Arkada *kurumOkuma_ = nullptr;
  bilesenler::Arkada *calisanOkuma_ = nullptr;
  bilesenler::Arkada *oturumOkuma_ = nullptr;

  // Screen parts.
  QLabel *baslik_ = nullptr;
  EkipSaatKutusu *acilis_ = nullptr;
  EkipSaatKutusu *kapanis_ = nullptr;
  QPushButton *saatKaydet_ = nullptr;
  QWidget *kisiler_ = nullptr;
  QWidget *eylemSatiri_ = nullptr;
  QLabel *mesajEtiketi_ = nullptr;
  QWidget *donusumYeri_ = nullptr;
  QWidget *oneriYeri_ = nullptr;
  mesai_plani::OneriKutusu *oneriKutusu_ = nullptr;
  ::DonusumluVardiya *donusum_ = nullptr;
  mesai_plani::OzetKutusu *ozet_ = nullptr;
  mesai_plani::PlanTablosu *tablo_ = nullptr;
  QWidget *gezinti_ = nullptr;
  QLineEdit *aramaKutusu_ = nullptr;
};

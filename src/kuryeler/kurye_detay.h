// A courier's own page inside the couriers section: who he is and what he is
// doing now, the shift commands, his programme, the shift and earnings
// figures, open cash payments, the score, employment, work and location
// history, blocks and the dismissal. A courier who has left the live list is
// shown as a former courier while the backend still knows him.
//
// `KuryeDetaySayfasi` follows the live courier list (phone and kind must both
// match); a courier missing from it is looked up once among the former
// couriers. It reads the shift status (own couriers), the earnings arrangement
// (`kurye_detay::kuryeninHakedisDuzeni`: the self-employed one for an "esnaf"
// courier when there is one, else the general one) and the history with the
// earnings summary (`_gecmisiYukle`). Every change of its own reads redraws the
// body in one event-loop turn, keeping the scroll position; the fields and the
// panels with a state of their own (payments, score, employment, work and
// location history, the programme block, the requests to the firm) live on over
// redraws, keyed by name. A live courier-list change redraws the body only when
// the courier comes or goes; a change of what the page shows of him (name,
// phone, score, agency code, state) makes only the header and the shift
// commands again (`parcaCiz`, the extension fields kept), and any other change
// (his location, another courier) draws nothing. A change of his name, phone or
// state only sets those texts and the commands' enabled states in place; a new
// score or agency code makes the header again. The `Ozet` of the history is
// kept between partial draws (`_ozet`): it is made again only after a new
// history or earnings read and on a whole-body draw, and it works out its
// header texts once.
//
// Panels built elsewhere stand in named places that keep the page's arguments
// (`kurye_detay::Yer`: `KuryeEngeli`, `KuryeDokumu`, `MesaiGecikmeleri`);
// `ProgramDuzenleyiciYeri` holds the programme editor
// `MesaiProgramiDuzenleyici` with its title, its two send actions (set only
// when the courier is placed at another firm: they send "araci_mesai_istegi"),
// the fixed-term flag and length and its key. "kurye_istihdam_oku" and
// "kurye_istihdam_ayarla" are read and written through
// `KuryeIslemleri::istihdamOku` / `istihdamAyarla`.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "kuryeler/kurye_detay_ozet.h"
#include "kuryeler/kuryeler_arka.h"
#include "kuryeler/mesai_programi_duzenleyici.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/kurye_haftalik_mesai.h"
#include "platform/json.h"
#include "veri/isletme.h"
#include "veri/kurye.h"
#include "veri/kurye_islemleri.h"
#include "veri/mesai_islem.h"
#include "zemvar/mesai.h"

class QBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kurye_detay {

// The earnings arrangement that applies to a courier: the business's
// self-employed one for an "esnaf" courier when it has one, else its general
// one (a failure of that last read reaches the caller).
QCoro::Task<std::optional<Json>> kuryeninHakedisDuzeni(QString kod, QString tel);

// The performance lists of the businesses, shared by every score panel of
// the run: one read per business within 120 s; a failed read leaves.
struct PerformansOkumasi {
  using Bekleyen = std::function<void(const std::optional<QList<Json>> &liste, std::exception_ptr hata)>;
  qint64 zaman = 0;
  bool bitti = false;
  std::optional<QList<Json>> liste;  // nothing after a failure
  std::exception_ptr hata;           // the failure, if the read failed
  QList<Bekleyen> bekleyenler;
};
QHash<QString, std::shared_ptr<PerformansOkumasi>> &_performansOnbellegi();
// Calls `bitince` once the business's list is there (or has failed, with
// the failure).
std::shared_ptr<PerformansOkumasi> performansIste(const QString &kod, PerformansOkumasi::Bekleyen bitince);

// The page's white card: an optional title (in the given style) and its
// children, one under the other.
class Kart : public QFrame {
  Q_OBJECT
 public:
  explicit Kart(const QString &baslik = {}, const QString &baslikStili = {}, QWidget *ust = nullptr);
  QVBoxLayout *icerik() const { return icerik_; }
  void ekle(QWidget *w);

 private:
  QVBoxLayout *icerik_ = nullptr;
};

// A small pill with a text.
class Rozet : public QLabel {
  Q_OBJECT
 public:
  Rozet(const QString &metin, const QColor &zemin, const QColor &yazi, QWidget *ust = nullptr);
};

// A card that opens and closes at its header; its content is made only while
// it is open, by `kur`, and goes when it closes.
class Acilir : public QFrame {
  Q_OBJECT
 public:
  Acilir(QString baslik, std::function<QWidget *(QWidget *ust)> kur, QWidget *ust = nullptr);
  bool acik() const { return acik_; }
  void degistir();
  QWidget *icerikPaneli() const { return icerik_; }
  QString baslik() const { return baslik_; }

 private:
  QString baslik_;
  std::function<QWidget *(QWidget *)> kur_;
  bool acik_ = false;
  QPushButton *ust_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> icerik_;
};

// A named place for a panel that another part of the program builds; it
// keeps the arguments the page hands it.
class Yer : public BosKatman {
  Q_OBJECT
 public:
  Yer(const QString &ad, QVariantMap girdiler, QWidget *ust = nullptr);
  const QVariantMap &girdiler() const { return girdiler_; }

 private:
  QVariantMap girdiler_;
};

// The weekly or fixed-term programme editor with what the page hands it: the
// title, the two send actions that replace its own saving (only for a
// courier placed at another firm), the starting mode and length.
class ProgramDuzenleyiciYeri : public QWidget {
  Q_OBJECT
 public:
  using HaftalikGonder = MesaiProgramiDuzenleyici::ProgramGonder;
  using SureliGonder = MesaiProgramiDuzenleyici::SureliGonder;
  struct Girdi {
    QString firmaKodu, tel, baslik;
    HaftalikGonder haftalikGonder;  // empty: the editor saves by itself
    SureliGonder sureliGonder;
    bool sureli = false;
    std::optional<int> sureliGun;
    bool katlanir = false;
    qint64 anahtar = 0;
  };
  explicit ProgramDuzenleyiciYeri(Girdi g, QWidget *ust = nullptr);
  const Girdi &girdi() const { return g_; }
  MesaiProgramiDuzenleyici *duzenleyici() const { return duzenleyici_; }

 private:
  Girdi g_;
  MesaiProgramiDuzenleyici *duzenleyici_ = nullptr;
};

// The score of a courier explained: the badge, the three lateness figures
// of the last 90 days, the late shift starts and how the score is made.
class KuryePuani : public QWidget {
  Q_OBJECT
 public:
  KuryePuani(QString kod, QString tel, std::optional<double> bilinen, QWidget *ust = nullptr);
  bool yuklendi() const { return yuklendi_; }
  const std::optional<kuryeler_arka::kurye_detay_kayitlari::PuanSatiri> &satir() const { return satir_; }
  std::optional<double> gosterilenPuan() const;

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_, tel_;
  // Asks for the business's list (once for all the panels).
  void oku();
  std::optional<double> bilinen_;
  std::optional<kuryeler_arka::kurye_detay_kayitlari::PuanSatiri> satir_;
  // The read has ended; with `hata_` it failed.
  bool yuklendi_ = false;
  std::exception_ptr hata_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
  QPointer<QWidget> gecikmeler_;
};

// The task section of a courier firm's own courier.
class AraciGorevBolumu : public QWidget {
  Q_OBJECT
 public:
  AraciGorevBolumu(QString kod, QString tel, QWidget *ust = nullptr);
  const std::optional<Json> &durum() const { return durum_; }

 private:
  QCoro::Task<> oku();
  QString kod_, tel_;
  std::optional<Json> durum_;
};

}  // namespace kurye_detay

class KuryeDetaySayfasi : public QWidget {
  Q_OBJECT
 public:
  KuryeDetaySayfasi(const Isletme &isletme, QString tur, QString tel, bool sureli, QWidget *ust = nullptr);
  ~KuryeDetaySayfasi() override;

  struct ProgramSecimi {
    int gun = 7;
    qint64 zaman = 0;
    bool sureli = false;
  };

  // ---- state, for tests ----
  const std::optional<Kurye> &kurye() const { return kurye_; }
  bool yuklendi() const { return yuklendi_; }
  const std::optional<kuryeler_arka::kurye_detay_kayitlari::EskiKurye> &eskiKurye() const { return eski_; }
  bool eskilerSoruldu() const { return eskiSoruldu_; }
  const std::optional<KuryeGecmisi> &gecmis() const { return gecmis_; }
  qint64 gecmisZamani() const { return gecmisZamani_; }
  const std::optional<Json> &hakedisDuzeni() const { return duzen_; }
  const std::optional<kuryeler_arka::kurye_hakedisi::Ozet> &hakedisOzeti() const { return hakedis_; }
  const std::optional<AraciKurum> &kurum() const { return kurum_; }
  const std::optional<kuryeler_arka::kurye_detay_kayitlari::MesaiDurumu> &mesaiDurumu() const {
    return mesaiDurumu_;
  }
  QString mesaj() const { return mesaj_; }
  bool mesajHata() const { return mesajHata_; }
  bool mesgul() const { return mesgul_; }
  bool uzatmaAcik() const { return uzatmaAcik_; }
  const std::optional<ProgramSecimi> &programSecimi() const { return secim_; }
  bool mesaiAcKopyasi() const { return mesaiAc_; }
  // The code of the firm the courier's task is at, when it takes the plans.
  std::optional<QString> _firmadaki() const;
  // Kept until the history, its time or the earnings change (or the whole body is drawn).
  const std::optional<kurye_detay::Ozet> &_ozet() const;
  kurye_detay::ProgramDuzenleyiciYeri *duzenleyici() const { return duzenleyici_; }
  KuryeHaftalikMesai *haftalik() const { return haftalik_; }
  QLineEdit *saatAlani() const { return saat_; }
  QLineEdit *dakikaAlani() const { return dakika_; }
  QPlainTextEdit *gerekceAlani() const { return gerekce_; }

  // ---- commands ----
  void _gecmisiYukle();
  QCoro::Task<> _mesaiKomutu(QString komut);
  QCoro::Task<> _calistir(std::function<QCoro::Task<>()> is, QString basari);
  QCoro::Task<> molayaCikar();
  void uzatmaDegistir();
  QCoro::Task<> ekle();
  QCoro::Task<> _programYok(QString metin);
  QCoro::Task<> _surePenceresi(QString bas, QString bit);
  void _haritadaGoster();
  QCoro::Task<> _cikar();
  // Draws now, without waiting for the queued redraw (bench, tests).
  void simdiCiz();

 Q_SIGNALS:
  void cizildi();

 private:
  friend class KuryeDetayOlcumu;
  void planla();
  void ciz();
  // Only the parts that show the courier himself (the header and the shift
  // commands), for a live change of his record; the rest stays.
  void parcaPlanla();
  void parcaCiz();
  QString baslikSekli() const;
  void komutDurumlari();
  void kuryeListesi(const QList<Kurye> &l);
  // Listens to the business's couriers (again, after a failed first read).
  void kuryeleriDinle();
  QCoro::Task<> eskileriOku();
  QCoro::Task<> kurumOku(QString kod);
  QCoro::Task<> durumOku();
  QCoro::Task<> duzenOku();
  QCoro::Task<> gecmisOku();
  QCoro::Task<> hakedisOku();
  void kalicilariAyir();
  void eskiGorunum(QVBoxLayout *dz, QWidget *ust);
  void kuryeGorunumu(QVBoxLayout *dz, QWidget *ust);
  QWidget *baslik(QWidget *ust, const std::optional<kurye_detay::Ozet> &oz);
  QWidget *mesaiKarti(QWidget *ust, const std::optional<kurye_detay::Ozet> &oz);
  QWidget *komutlar(QWidget *ust, const std::optional<kurye_detay::Ozet> &oz);
  QWidget *_mesaiProgrami(QWidget *ust);
  QWidget *geriDugmesi(QWidget *ust);
  void mesajAyarla(const QString &m, bool hata = false);

  Isletme isletme_;
  QString tur_, tel_;
  bool sureli_ = false;

  std::unique_ptr<PaketAkisi<QList<Kurye>>> akis_;
  std::optional<Kurye> kurye_;
  bool yuklendi_ = false;
  // The failure of the couriers' first read.
  std::exception_ptr okumaHatasi_;
  std::optional<kuryeler_arka::kurye_detay_kayitlari::EskiKurye> eski_;
  bool eskiSoruldu_ = false;
  // The former couriers' read has answered, or failed with `eskiHatasi_`.
  bool eskiOkundu_ = false;
  std::exception_ptr eskiHatasi_;
  std::optional<KuryeGecmisi> gecmis_;
  // The history's first read failed: the summary says so.
  bool gecmisHatasi_ = false;
  qint64 gecmisZamani_ = 0;
  std::optional<Json> duzen_;
  std::optional<kuryeler_arka::kurye_hakedisi::Ozet> hakedis_;
  mutable std::optional<kurye_detay::Ozet> ozet_;
  mutable bool ozetGecerli_ = false;
  std::optional<AraciKurum> kurum_;
  bool kurumSoruluyor_ = false;
  std::optional<kuryeler_arka::kurye_detay_kayitlari::MesaiDurumu> mesaiDurumu_;
  QString mesaj_;
  bool mesajHata_ = false;  // the message reports a failure: drawn as an error, never in the success colour
  bool mesgul_ = false;
  bool uzatmaAcik_ = false;
  bool ozetAcik_ = false;
  std::optional<ProgramSecimi> secim_;
  bool mesaiAc_ = false;
  bool planli_ = false;
  bool parcaPlanli_ = false;

  QScrollArea *kaydirma_ = nullptr;
  QWidget *icerik_ = nullptr;
  QVBoxLayout *icerikDuzeni_ = nullptr;
  QWidget *govde_ = nullptr;
  // The courier's parts of the current body (none in the other views), and
  // their texts and buttons that follow his live record in place.
  QPointer<QWidget> baslik_, komutlar_;
  QPointer<QPushButton> adDugmesi_, baslatDugmesi_, bitirDugmesi_, molaDugmesi_;
  QPointer<QLabel> telefonEtiketi_, durumEtiketi_;
  // What else of his record the drawn header shows (score, agency code): a
  // change of it makes the header again.
  QString baslikSekli_;
  // Kept over redraws: the fields and the panels with a state of their own.
  QPointer<QLineEdit> saat_, dakika_;
  QPointer<QPlainTextEdit> gerekce_;
  QList<QPointer<QWidget>> kalicilar_;
  QHash<QString, QPointer<QWidget>> paneller_;
  QPointer<QWidget> programBlogu_;
  qint64 programAnahtari_ = -1;
  QPointer<kurye_detay::ProgramDuzenleyiciYeri> duzenleyici_;
  QPointer<KuryeHaftalikMesai> haftalik_;
};

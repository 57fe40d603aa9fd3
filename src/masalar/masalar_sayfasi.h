// The tables page: the business's premises to scale, area by area, with the
// state of every table or shelf, kept current by a read every 30 s and on
// the change feed's "masa" and "siparis" channels; in edit mode the plan
// editor (select, move, resize, draw, place, undo). Every change is written
// at once through the backend, whose answer is the new plan; nothing of the
// plan is kept on this computer.
//
// `MasalarSayfasi` holds the page state, reads "masa_plani_oku" and
// "masa_gecikenler" at start, every 30 s (`yenilemeAraligiAyarla`) and on the
// feed's "masa" and "siparis"; a read during a drag is dropped; a failed read
// before the first plan shows why with "Yeniden dene", later ones keep the
// plan. Every write goes through `yap`/`yapB` (`masalar_arka::yaz`; the
// answer becomes the plan, keeping the objects, drawings and floors it
// lacks); the move of a table (`masalar_arka::tasi`) alone is sent directly.
// The layout: header, area tabs with counters and the pulsing late pill, area
// tools, the plan view.
#pragma once
#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>

#include "masalar/masalar_arka.h"
#include "masalar/plan_boyaci.h"
#include "platform/json.h"
#include "siparis/siparis_arka.h"
#include "zemvar/canli.h"

class QFrame;
class QLabel;
class QTimer;
class QVBoxLayout;
class QHBoxLayout;
class TstMasalar;
class TstMasalarBoyaci;
class TstMasaPaneli;

namespace masalar {
class PlanGorunumu;
class AlanBoyutu;
class MasaCagrilari;
class MasaQrKodlari;
class SekmeGecisi;
}  // namespace masalar

class MasalarSayfasi : public QWidget {
  Q_OBJECT
 public:
  // `masayiAc`: given by the restaurant register, which embeds the page; a
  // tap on a table with an open bill hands its id there.
  MasalarSayfasi(QString kod, bool gomulu, std::function<void(qint64)> masayiAc = {}, QWidget *ust = nullptr);
  ~MasalarSayfasi() override;

  // The read interval of the pages made from now on (30 s; tests).
  static void yenilemeAraligiAyarla(int ms);
  static constexpr int yenilemeAraligi = 30000;

  bool yuklendi() const { return plan_.has_value(); }
  const std::optional<Json> &plan() const { return plan_; }
  const QString &hata() const { return hata_; }
  masalar::PlanGorunumu *gorunum() const { return gorunum_; }

  // The painter's snapshot of the page's state (the plan view and tests).
  masalar::PlanGirdisi girdi() const;

  // A backend call of the write path, its request already built.
  using Cagri = std::function<QCoro::Task<Json>()>;
  // The one write path: `cagri`'s answer becomes the plan (keeping the
  // objects, drawings and floors an answer lacks). Nothing on a failure,
  // whose text the page then shows.
  QCoro::Task<std::optional<Json>> yap(Cagri cagri);
  // The procedure `ad` with the business code as "f", then `p`.
  QCoro::Task<std::optional<Json>> yap(QString ad, Json p);
  QCoro::Task<bool> yapB(QString ad, Json p);
  // The plan read through the write path (a table panel's after a
  // reservation's state change): true when it was applied.
  QCoro::Task<bool> planiOku();

  // The closed bills kept on this computer (oldest first), and their store:
  // the kept records of `saklanan` (a stored text) and `yeni` (an answer)
  // closed after `simdiMs` minus seven days, and the largest id stored.
  const Json &kapananlar() const { return kapananlar_; }
  static QString kapAnahtar(const QString &kod);
  static Json kapananMetni(const QString &saklanan);
  static qint64 sonKapanan(const Json &kayitlar);
  static Json kapananlariBirlestir(const Json &saklanan, const Json &yeni, qint64 simdiMs);

  // Editor undo entry: the procedure and its arguments, or the move of the
  // table `masa` back to `x`, `y` (`tasi`, no procedure named; `p` holds
  // the same as "masa", "x", "y").
  struct GeriKaydi {
    QString ad;
    Json p;
    bool tasi = false;
    // the move's table and place (per cent), when `tasi`
    qint64 masa = 0;
    double x = 0, y = 0;
  };

 Q_SIGNALS:
  // A read or a write was applied (tests).
  void planDegisti();

 protected:
  void showEvent(QShowEvent *e) override;
  void hideEvent(QHideEvent *e) override;

 private:
  // One step of the late badges' blinking (bright, then dim).
  static constexpr int nabizAdimiMs = 500;
  // Runs the blinking while a table is late and the page is shown.
  void nabziKur();
  friend class ::TstMasalar;
  friend class ::TstMasalarBoyaci;
  friend class ::TstMasaPaneli;
  friend class masalar::PlanGorunumu;

  // loading and writing
  QCoro::Task<> oku();
  void planYaz(const Json &masa, const Json &degisiklik);
  void gorunumYaz(const Json &masa, const Json &degisiklik);
  QCoro::Task<> sil(masalar::Secim secim);
  QCoro::Task<> tasiGonder(qint64 masa, double x, double y, bool hataGoster);

  // derived views
  QStringList alanlar() const;
  QString aktifAlan() const;
  bool raf() const;
  bool ikiTur() const;
  std::pair<double, double> olcu() const;
  double w() const { return olcu().first * 100; }
  double h() const { return olcu().second * 100; }
  // At zoom 1 the whole area fits the view, across and down.
  double s() const { return std::min(genislik_ / w(), yukseklik_ / h()) * zoom_; }
  QString zemin() const;
  // The active area's records of the plan's layers, in the plan's order.
  std::vector<masalar::PlanMasasi> buradakiler() const;
  std::vector<masalar::PlanNesnesi> nesneler() const;
  std::vector<masalar::PlanCizimi> cizimler() const;
  std::optional<Json> seciliMasa() const;
  int siraBul(qint64 id) const;

  // the screen
  void yenile();
  void ustKur();
  void alanSatiriKur();
  void araclarKur();
  void anaAraclarKur(QFrame *kart, QHBoxLayout *satir, bool rafMi);
  void yeniMasaSecenekleri(QFrame *kart, QHBoxLayout *satir);
  void seciliMasaAraclari(QFrame *kart, QVBoxLayout *dikey, const Json &masa, bool rafMi);
  void masaRenkleri(QFrame *kart, QHBoxLayout *ikinci, const Json &masa);
  QWidget *alanSekmesi(const QString &alan, const Json &tum);
  void alanEkle(std::optional<QString> tur);
  void duzenleKapat();
  void masaAc(qint64 id);
  void nesneAc(qint64 id);
  void aracSec(const QString &arac);

  // the editor
  void asagi(QPointF konum, Qt::MouseButtons dugmeler, bool shift);
  void hareket(QPointF konum, Qt::MouseButtons dugmeler, bool shift);
  void yukari(QPointF konum);
  void teker(QPointF konum, double dikey);
  bool tus(int tus, Qt::KeyboardModifiers ekler, const QString &metin);
  void yakinlas(QSizeF boyut, double carpan);
  QPointF hamDunya(QPointF ekran) const;
  QPointF dunya(QPointF ekran, bool shift) const;
  std::optional<masalar::Secim> vur(QPointF d) const;
  std::optional<masalar::Tutamak> tutamakBul(QPointF d) const;
  static double segmentUzaklik(QPointF p, QPointF a, QPointF b);
  QPointF masaMerkez(const masalar::PlanMasasi &masa, int sira) const;
  QPointF yerel(QPointF d, QPointF merkez, double aci) const;
  void masaYerel(qint64 id, double x, double y);
  double yX(double cm) const { return cm / w() * 100; }
  double yY(double cm) const { return cm / h() * 100; }
  void geriEkle(QString ad, Json p);
  void geriEkleTasi(qint64 masa, double x, double y);
  QCoro::Task<> geriAl();
  QCoro::Task<> tikla(QPointF p);
  QCoro::Task<> cizimEkle(QString tur, Json geo, Json metin);
  Json geoYuzde(QPointF a, QPointF b) const;
  QCoro::Task<std::optional<QString>> yaziSor(QString baslik, QString ilk = {});
  // the table service: the calls strip, the QR card and the closed bills
  void ekleriKur();
  QCoro::Task<> kapananlariOku();
  void kapananlarAc();

  QString kod_;
  bool gomulu_ = false;
  std::function<void(qint64)> masayiAc_;

  std::optional<Json> plan_;
  // The plan's layers, read once from `plan_` whenever it is set (planKoy).
  masalar_arka::PlanKatmanlari katmanlar_;
  void planKoy(Json plan);
  QHash<qint64, std::pair<int, int>> gecikenler_;
  QList<siparis_girisi::GirisUrunu> urunler_;
  QString secilenAlan_;
  bool dukkan_ = false;
  bool duzen_ = false;
  bool cizimAraclari_ = false;
  bool qr_ = false;
  bool izgaraHep_ = false;
  bool yakala_ = true;
  bool buyuk_ = false;
  QString arac_ = QStringLiteral("sec");
  int yeniKisi_ = 4;
  QString yeniSekil_ = QStringLiteral("kare");
  QString yeniGorunum_ = QStringLiteral("ahsap");
  std::optional<masalar::Secim> secim_;
  double zoom_ = 1, panX_ = 0, panY_ = 0;
  double genislik_ = 1000;
  // the view's height; until its first layout, the width alone sets the scale
  double yukseklik_ = 1e9;
  // editor drag state
  std::optional<masalar::Secim> basili_;
  std::optional<QPointF> basNokta_;
  QPointF kayma_;
  bool tasindi_ = false;
  std::optional<masalar::Tutamak> tutamak_;
  std::optional<QPointF> baslangic_, imlec_;
  std::optional<QPointF> panBas_, basKonum_;
  QPointF panIlk_;
  std::optional<qint64> basiliMasa_;
  QList<GeriKaydi> geri_;
  QString hata_;
  Json kapananlar_ = Json::array();
  QPointer<masalar::MasaCagrilari> cagrilar_;
  QPointer<masalar::MasaQrKodlari> qrKart_;

  QTimer *zamanlayici_ = nullptr;
  CanliAbonelik abonelik_;
  QTimer *nabiz_ = nullptr;  // the late badges' blinking, its steps
  bool nabizParlak_ = true;  // the step shown: bright or dim
  masalar::SekmeGecisi *sekmeGecisi_ = nullptr;

  QVBoxLayout *duzenI_ = nullptr;
  QLabel *yukleniyor_ = nullptr;
  QWidget *icerik_ = nullptr;
  QWidget *ust_ = nullptr;
  QVBoxLayout *ustDuzeni_ = nullptr;
  QWidget *alanSatiri_ = nullptr;
  QHBoxLayout *sekmeDuzeni_ = nullptr;
  QWidget *alanAraclari_ = nullptr;
  QString alanAraclariImza_;
  QLabel *hataEtiketi_ = nullptr;
  masalar::PlanGorunumu *gorunum_ = nullptr;
  QPointer<QWidget> araclar_;
  std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

// The notices of the main panel: short coloured notices at the bottom of the
// page area for what the operation log and the courier event log tell, the
// sounds and desktop notifications of new orders, cancellations, deliveries
// and delays, and the delay strip, badge and details panel. Also the
// operation log's one-line sentences.
//
// `IsletmePanelBildirimleri`, the topmost layer over the page area. It listens
// to the event log (from its start time on) and the backend's delays, scans
// the operation log (all three read in `veri/panel_bildirimleri`) every 10 s
// from `son()` (the first scan at
// +10 s, one at a time, a failed scan keeps the window), and shows at most five
// 4 s toasts, the delay strip, badge and details panel. Seen ids (both sources)
// and announced delays are never forgotten during the layer's life. The package
// delays come from `gecikme::paketGecikmeleri` of the list the panel hands over
// (`paketlerAyarla`). The sentences are `hareketler::hareketCumlesi` with the
// actor in front (`isletme_panel_bildirimleri::hareketCumlesi`).
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <list>
#include <memory>
#include <optional>

#include "kurallar/gecikme.h"
#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/isletme_panel/isletme_panel_ses.h"
#include "platform/json.h"
#include "veri/havuz.h"
#include "veri/panel_bildirimleri.h"

class AgacAkisi;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace isletme_panel_bildirimleri {

// The sentence of one operation-log entry: who did it (unless the system),
// what kind of record, and what changed.
QString hareketCumlesi(const Json &kayit);
QString hareketCumlesi(const panel_bildirimleri::GunlukKaydi &kayit);
QString degerYazi(const QString &alan, const Json &deger);
QString alanAdi(const QString &alan);
QString _degisimYazi(const QString &alan, const Json &eski, const Json &yeni);
std::optional<QString> _tarihYazi(const Json &deger);
bool _ayrintiMi(const Json &deger);
bool _bosListe(const Json &deger);
bool _bos(const Json &deger);
bool _onayMi(const QString &alan);
extern const QString _tarihDeseni;

// A colour text ("#RRGGBB" or "#AARRGGBB") as a colour; the opaque blue of
// the notices when it cannot be read.
QColor _renk(const QString &metin);

}  // namespace isletme_panel_bildirimleri

struct PanelNotu {
  QString id;
  QString metin;
  QColor renk;
};

class IsletmePanelBildirimleri : public PanelKatmani {
  Q_OBJECT
 public:
  static constexpr int taramaAraligi = 10000;
  static constexpr int gecikmeAraligi = 60000;
  static constexpr int notSuresi = 4000;
  static constexpr int seritSuresi = 3000;
  // The strip slides in from slightly above and fades in and out in this time.
  static constexpr int seritGecisi = 450;
  static constexpr int enFazlaNot = 5;

  explicit IsletmePanelBildirimleri(QString kod, QWidget *ust = nullptr);
  ~IsletmePanelBildirimleri() override;

  // The panel's latest list of pool packages (each call is a new list).
  void paketlerAyarla(const QList<HavuzPaketi> &paketler);
  // The delay strip, the badge and the notices go to the area's slot; the
  // details panel stays over the page.
  void alanaBagla(BildirimAlani *alan, const QString &yuva) override;

  // What is on screen (tests).
  const QList<PanelNotu> &notlar() const { return notlar_; }
  QList<gecikme::GecikmeUyarisi> gecikmeler() const { return _gecikmeler(); }
  bool seritGorunur() const { return seritAcik_; }
  bool ayrintiAcik() const { return ayrintiAcik_; }
  QWidget *serit() const;
  QWidget *rozet() const;
  QWidget *ayrinti() const;
  QWidget *notSutunu() const;
  const QString &son() const { return son_; }
  bool taraniyor() const { return taraniyor_; }
  // Both paths have delivered their first value and listen for changes.
  bool dinliyor() const;

 protected:
  void yerlestir() override;
  QList<QWidget *> tiklananlar() const override;
  bool tumKatman() const override;
  bool eventFilter(QObject *nesne, QEvent *olay) override;

 private:
  QList<gecikme::GecikmeUyarisi> _gecikmeler() const;
  void olayLoguGeldi(QList<panel_bildirimleri::Olay> olaylar);
  void uzakGecikmelerGeldi(QList<panel_bildirimleri::UzakGecikme> gecikmeler);
  QCoro::Task<> tara();
  void notlariEkle(QList<PanelNotu> yeni);
  void _yeniGecikmeleriBildir();
  void sonraDenetle();
  void notlariYerlestir();
  // Shows or hides a notice of the layer, through the area when it has one.
  void gorun(QWidget *w, bool goster);
  bool gorunuyor(const QWidget *w) const;
  void seritBelir();
  void seritSoldur();
  void ciz();

  QString kod_;
  std::unique_ptr<AgacAkisi> olayAkisi_;
  std::unique_ptr<AgacAkisi> gecikmeAkisi_;
  QSet<QString> gorulen_;
  QList<PanelNotu> notlar_;
  std::list<std::unique_ptr<isletme_panel_saati::Bekleme>> notSayaclari_;
  QList<gecikme::GecikmeUyarisi> uzakGecikmeler_;
  QSet<QString> duyurulan_;
  bool seritAcik_ = false;
  bool ayrintiAcik_ = false;
  isletme_panel_saati::Bekleme seritSayaci_;
  isletme_panel_saati::Tekrar gecikmeSayaci_;
  isletme_panel_saati::Tekrar taramaSayaci_;
  QString son_;
  bool taraniyor_ = false;
  QList<HavuzPaketi> paketler_;
  bool rozetGorunurdu_ = false;
  QRect rozetYeri_;
  QPointer<QObject> rozetAnimasyonu_;
  QPointer<QObject> seritGirisi_;
  double seritKayma_ = 0;

  QPointer<QWidget> notSutunu_;
  QVBoxLayout *notYerlesimi_ = nullptr;
  // In the area the strip and the badge are the slot's children: the area
  // may go before the layer.
  QPointer<QPushButton> serit_;
  QWidget *yakalayici_ = nullptr;
  QPointer<QPushButton> rozet_;
  QWidget *ayrinti_ = nullptr;
  QLabel *ayrintiBaslik_ = nullptr;
  QVBoxLayout *ayrintiListesi_ = nullptr;
  QScrollArea *ayrintiKaydirma_ = nullptr;
};

// The main panel: the side menu (or the headquarters menu), the strips above
// the page, the page body and the overlays over everything. It reads what
// the business profile, the headquarters and the device rights say about
// the pages, redraws every 30 s and rebuilds the page on F5.
#pragma once
#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "asistan/yz_kilit.h"
#include "ekranlar/sayfa_gorunurlugu.h"
#include "ekranlar/yan_menu.h"
#include "veri/havuz.h"
#include "veri/isletme.h"
#include "veri/paketler_islem.h"

class MerkezdenSeridi;
class QLabel;
class QTimer;
class QVBoxLayout;
class QGridLayout;
class IsletmePanelBildirimleri;

class Panel : public QWidget {
  Q_OBJECT
 public:
  explicit Panel(Isletme isletme, QWidget *ust = nullptr);
  ~Panel() override;

  // The periodic redraw interval for panels opened after the call (30 s).
  static void yenilemeAraligiAyarla(int ms);

  const Isletme &isletme() const { return isletme_; }
  int yenilemeSayaci() const { return yenilemeSayaci_; }
  QWidget *sayfaGovdesi() const { return govde_; }
  QString govdeAnahtari() const { return govdeAnahtari_; }
  QWidget *solSutun() const { return sol_; }
  bool merkezde() const;
  bool yalnizOnay() const;
  bool saltOkunur() const;
  bool merkezIzliyor() const { return merkezIzliyor_; }
  std::optional<QString> firmaNo() const { return firmaNo_; }
  QMap<QString, QString> yolAdlari() const { return yolAdlari_; }
  QList<Sayfa> gorunurSayfalar() const;
  int cizimSayisi() const { return cizimSayisi_; }

  // F5 and "Yenile (F5)": the page is thrown away and built anew.
  void _sayfayiYenile();
  // Redraw (coalesced: many signals in one turn of the event loop draw once).
  void _yenile();
  void _aktifGrubuAc();
  std::optional<yan_menu::Rozet> _sayi(Sayfa sayfa) const;

 protected:
  void showEvent(QShowEvent *olay) override;

 private:
  QCoro::Task<> _profilOku();
  QCoro::Task<> _numaraOku();
  QCoro::Task<> _merkezBaslat();
  QCoro::Task<> _kisitOku();
  QCoro::Task<> _bayraklariAc();
  QCoro::Task<> _buBilgisayar();
  void ciz();
  void _seritlerVeGovde(bool hq, Sayfa gecerli);
  GorunurlukGirdisi girdi() const;
  yan_menu::Eylemler eylemler();

  Isletme isletme_;
  // The package streams of the menu badges; cancelled with the panel.
  std::unique_ptr<PaketAkisi<QList<DagitimPaketi>>> dagitimAkisi_;
  std::unique_ptr<PaketAkisi<QList<HavuzPaketi>>> havuzAkisi_;
  std::unique_ptr<PaketAkisi<QList<RezervePaketi>>> rezerveAkisi_;
  int yenilemeSayaci_ = 0;
  std::optional<int> dagitimSayisi_;
  std::optional<QList<HavuzPaketi>> havuzPaketleri_;
  std::optional<QList<RezervePaketi>> rezervePaketleri_;
  std::optional<QString> firmaNo_;
  QTimer *zamanlayici_ = nullptr;
  QStringList gizliYollar_;
  QStringList ekYollar_;
  bool kuryeAcik_ = true;
  int profilIstegi_ = 0;  // the latest profile read; older answers are dropped
  QMap<QString, QString> yolAdlari_;
  QSet<QString> posKapali_;
  QStringList merkezKapali_;
  bool merkezIzliyor_ = false;

  bool bayrakDeposuAcik_ = false;
  bool cizimBekliyor_ = false;
  bool ilkGosterim_ = true;
  int cizimSayisi_ = 0;
  QString govdeAnahtari_;
  QString menuImzasi_;  // what the page menu showed when it was built
  QPointer<QWidget> govde_;
  QPointer<QWidget> menu_;
  QPointer<AsistanAnahtari> asistanAnahtari_;
  QPointer<YzKilitEkrani> kilitEkrani_;

  QWidget *sol_ = nullptr;
  QVBoxLayout *solYerlesim_ = nullptr;
  QWidget *menuAlti_ = nullptr;
  QLabel *onaySeridi_ = nullptr;
  QLabel *izlemeSeridi_ = nullptr;
  QLabel *saltSeridi_ = nullptr;
  MerkezdenSeridi *merkezdenSeridi_ = nullptr;
  QWidget *sayfaAlani_ = nullptr;
  QGridLayout *sayfaIzgarasi_ = nullptr;
  QPointer<IsletmePanelBildirimleri> bildirimler_;
};

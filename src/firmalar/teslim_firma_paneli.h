// The panel of one firm of the business's network, shown on the "Firmalar"
// page while that firm is chosen: a request sent waits to be withdrawn, a
// request received is accepted or refused, and a linked firm (or an own other
// profile) shows its identity card and one section for each thing the two
// firms can do together, in a fixed order that follows the other firm's
// capabilities (`yetenek`, only an exact true counts) and whether it is an own
// profile. The panel reads its record anew on every `kayitAyarla`, keeping the
// sections it still shows.
//
// The page "Firmalar" (`firmalar/FirmalarSayfasi`, the body of
// `Sayfa::firmalar`, keyed "firmalar" + code) reads the firm list, the
// headquarters state and the profile side by side and redraws its header and
// chip groups on every change; its content (the chosen firm's
// `TeslimFirmaPaneli`, the pools view, the regional view's search) is kept
// while its key stays. The panel (`teslim_firma_paneli`) orders its sections by
// `profil` and `yetenek` (only an exact true counts) and keeps a section's
// widget while the record still shows it; the sections are made by name in
// `teslim_firma_bolumleri`, where the ones still to come (and the regional
// search, the reminders, the support jobs, the catalogue, the suppliers) are
// named places. Built: the courier account, payment day and price proposals
// (`teslim_firma_hesap`; the share and proposal cards are made anew only when
// their starting rule changes, so what is typed survives reloads), courier
// sharing (`teslim_kurye_paylasimi`; chosen phones and ask flags per record id
// survive reloads) and the earnings rule card `HakedisDuzeniKarti`. "Ekle" of a
// payment is disabled while its call runs (one payment per press).
#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "ortak/teslim/teslim_firma_ortak.h"
#include "platform/json.h"

class QVBoxLayout;

// The identity card of a linked firm: name, number, kind, supplier badge,
// distance; address and phone ("tel:" with the digits and "+" only); the
// product catalogue behind "Ürünleri gör" when the firm offers products.
class FirmaKunyesi : public QWidget {
  Q_OBJECT
 public:
  FirmaKunyesi(QString isletmeKodu, Json kayit, QWidget *ust = nullptr);
  void kayitAyarla(Json kayit);
  bool urunlerGorunuyor() const { return urunler_; }

  // The label of a kind; empty for a missing one.
  static QString turEtiketi(const Json &tur);
  // "2,5 km"; empty when `km` reads as no number.
  static QString kmYazisi(const Json &km);
  // "tel:" and the phone's digits and "+" only.
  static QString telAdresi(const QString &telefon);

 private:
  void ciz();
  QString isletmeKodu_;
  Json kayit_;
  bool urunler_ = false;
  QWidget *kutu_ = nullptr;
  QVBoxLayout *dis_ = nullptr;
};

class TeslimFirmaPaneli : public QWidget, public teslim_firma::RpcDurumu {
  Q_OBJECT
 public:
  struct Eylemler {
    std::function<void()> cikar;   // removes the firm from the network
    std::function<void()> yenile;  // reads the page's firm list again
  };
  TeslimFirmaPaneli(QString isletmeKodu, Json kayit, Eylemler eylemler, bool kuryeFirmasi,
                    QWidget *ust = nullptr);
  void kayitAyarla(Json kayit);
  const Json &kayit() const { return kayit_; }
  QString firmaKodu() const;

  // The sections a linked record shows, by name in their order.
  static QStringList bolumler(const Json &kayit);
  // The shown sections (tests).
  QList<QWidget *> bolumWidgetlari() const;

  // Answers an incoming request; runs the reload action when done.
  QCoro::Task<> yanitla(bool kabul);

 protected:
  void mesajlarDegisti() override;

 private:
  void ciz();
  QWidget *bolumYap(const QString &ad);
  Json kayit_;
  Eylemler eylemler_;
  bool kuryeFirmasi_ = false;
  QString durumCizilen_;
  QVBoxLayout *govde_ = nullptr;
  QWidget *istekKutusu_ = nullptr;
  // The sections shown, by name; kept while the record still shows them.
  QHash<QString, QPointer<QWidget>> bolumler_;
  QStringList sira_;
};

// The shops box of the data settings ("Dükkân (işyeri) listesi"): a courier
// firm brings its client shops over from a CSV file in chunks of 1000 as one
// import, sees which of them use the platform, asks those for a link,
// invites the others by WhatsApp and undoes earlier imports.
//
// `DukkanlarKutusu`: chunks of 1000 of "firma_ice_aktar" with the import id; a
// reply that is no map stops the run. The WhatsApp invitation takes only the
// phone's digits (a number with blanks gave a link that could not be opened).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "isletme_ayar/ice_aktarma_modeli.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "platform/json.h"

class QVBoxLayout;

namespace isletme_ayar_veriler {

class Kart;

struct DukkanAlani {
  QString anahtar;
  QString etiket;
  QRegularExpression desen;
};
// "ad", "adres", "telefon" with their labels and header patterns, built once.
const QList<DukkanAlani> &dukkanAlanlari();
// Each column to the first free shop field whose pattern matches its plain
// header (the leftmost column wins a field).
ice_aktarma::Eslesme dukkanSutunlari(const QStringList &basliklar);

}  // namespace isletme_ayar_veriler

class DukkanlarKutusu : public QWidget {
  Q_OBJECT
 public:
  DukkanlarKutusu(QString kod, QString ad, QWidget *ust = nullptr);

  const QString &dosyaAdi() const { return dosyaAdi_; }
  const QString &mesaj() const { return mesaj_; }
  const QString &hata() const { return hata_; }
  const QStringList &basliklar() const { return basliklar_; }
  const QList<QStringList> &satirlar() const { return satirlar_; }
  const ice_aktarma::Eslesme &secim() const { return secim_; }
  const std::optional<isletme_ayar_arka::AktarimDurumu> &durum() const { return durum_; }
  bool mesgul() const { return mesgul_; }

  QCoro::Task<> dosyaSec();
  QCoro::Task<> aktar();
  QCoro::Task<> geriAl(Json id);
  QCoro::Task<> baglantiIste(QString numara);
  QCoro::Task<> oku();
  void sutunSec(int sutun, std::optional<QString> alan);
  QString dukkanMesaji(const QString &dukkan) const;
  // The WhatsApp link that invites one listed shop.
  QString davetBaglantisi(const isletme_ayar_arka::AktarilanDukkan &dukkan) const;

 Q_SIGNALS:
  void cizildi();

 private:
  void dosyayiYukle(const QString &yol);
  void ciz();
  void dosyaKarti();
  void eslesmeBolumu(isletme_ayar_veriler::Kart *k1);
  void dukkanKarti();
  void aktarimKarti();

  QString kod_;
  QString ad_;
  QString dosyaAdi_;
  QString mesaj_;
  QString hata_;
  QStringList basliklar_;
  QList<QStringList> satirlar_;
  ice_aktarma::Eslesme secim_;
  std::optional<isletme_ayar_arka::AktarimDurumu> durum_;
  bool mesgul_ = false;
  QVBoxLayout *duzen_ = nullptr;
};

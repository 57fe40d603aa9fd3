// The pool search by area: every pool's regions on a map, an area drawn by
// taps, the pools that cover at least 0.8 of it with their badges, saving
// the drawing as the business's own working area, asking a founder to
// extend the pool's border, and handing the area back to the list.
//
//   teslim_havuz_alan::alanimlaAraAc(ekran, ilkAlan, kod, yenile, listele);
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "kurallar/teslim_havuz_alan.h"
#include "platform/json.h"
#include "veri/ortak_havuz.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class TeslimHavuzHaritasi;

namespace teslim_havuz_alan {

using Listele = std::function<void(Cokgen, std::map<QString, double>)>;

// The badge text of a share: "%98 uyuşuyor" below 99, else "Alanınızı tam
// kapsıyor".
QString rozetYazisi(double oran);

class AlanimlaAra : public QDialog {
  Q_OBJECT
 public:
  AlanimlaAra(QString kod, std::optional<Cokgen> ilk, std::function<void()> kaydedince, Listele listele,
              QWidget *ust = nullptr);

  const Cokgen &alan() const { return alan_; }
  const std::optional<std::vector<ortak_havuz::HaritaHavuzu>> &havuzlar() const { return havuzlar_; }
  const std::map<QString, double> &oranlar() const { return oranlar_; }
  const QString &hata() const { return hata_; }
  const QString &bilgi() const { return bilgi_; }
  TeslimHavuzHaritasi *harita() const { return harita_; }
  // The matching pools, best first.
  std::vector<ortak_havuz::HaritaHavuzu> uyanlar() const;
  void alanAyarla(Cokgen alan);
  QLineEdit *notAlani(const QString &havuz) const;
  // The pools as if loaded from these answer items (figures).
  void havuzlariAyarla(std::vector<Json> havuzlar);

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> yukle();
  QCoro::Task<> kaydet();
  QCoro::Task<> talep(ortak_havuz::HaritaHavuzu havuz);
  void havuzlariKoy(std::vector<ortak_havuz::HaritaHavuzu> havuzlar);
  void hesapla();
  void ciz();

  // A pool's regions as read once from its answer: a tap recomputes every
  // share and redraws, and reading 30 × 5 × 300 corners again each time
  // cost more than the sums.
  struct HavuzSekli {
    QString kod, ad;
    std::vector<QString> bolgeAdlari;
    std::vector<Cokgen> bolgeler;
  };

  QString kod_;
  Cokgen alan_;
  std::function<void()> kaydedince_;
  Listele listele_;
  std::optional<std::vector<ortak_havuz::HaritaHavuzu>> havuzlar_;
  std::vector<HavuzSekli> sekiller_;
  std::map<QString, double> oranlar_;
  std::map<QString, QPointer<QLineEdit>> notlar_;
  QString hata_, bilgi_;
  // What the controls under the map show apart from the corner count: while
  // it stays the same, a tap sets the count's text only.
  QString altImzasi_;
  QPointer<QLabel> koseSayisi_;
  TeslimHavuzHaritasi *harita_ = nullptr;
  QWidget *alt_ = nullptr;
  QVBoxLayout *altDuzen_ = nullptr;
  QWidget *siginak_ = nullptr;
};

// Opens the dialog over `ekran` (not waited for; it deletes itself).
AlanimlaAra *alanimlaAraAc(QWidget *ekran, std::optional<Cokgen> ilk, QString kod,
                           std::function<void()> kaydedince, Listele listele);

}  // namespace teslim_havuz_alan

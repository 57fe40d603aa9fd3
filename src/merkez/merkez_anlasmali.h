// Two read-only tabs over all businesses of the headquarters: the firms
// they work with (MerkezAnlasmali, searched by name) and the accounting of
// every business for a range of days with totals and a CSV export
// (MerkezMuhasebe).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "merkez/merkez_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"

namespace bilesenler {
struct Yazim;
}
class QLineEdit;

namespace merkez_isleri {
// The kind label of a contracted firm.
QString firmaTuru(const merkez_arka::AnlasmaliFirma &firma);
// The accounting's amounts, as the backend file reads them.
using merkez_arka::Tutar;
using merkez_arka::tutarOku;
// The unrounded amount of the CSV file: a whole number without a point,
// a whole value that came as a fraction with ".0", else the shortest digits.
QString csvTutari(const Tutar &t);
}  // namespace merkez_isleri

class MerkezAnlasmali : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezAnlasmali(QWidget *ust = nullptr);
  QLineEdit *aramaAlani() const { return arama_; }
  const std::optional<QList<merkez_arka::AnlasmaliFirma>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }
  // The firms that pass the search.
  QList<merkez_arka::AnlasmaliFirma> gorunenler() const;

 private:
  QCoro::Task<> oku();
  // The body, with the search field and the place of the table; the table
  // alone follows what is typed.
  void ciz();
  void tabloyuCiz();
  std::optional<QList<merkez_arka::AnlasmaliFirma>> liste_;
  QString hata_;
  QLineEdit *arama_ = nullptr;
  QWidget *govde_ = nullptr;
  QWidget *tablo_ = nullptr;
};

class MerkezMuhasebe : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezMuhasebe(QWidget *ust = nullptr);
  QCoro::Task<> _oku();
  QCoro::Task<> _csv();
  // A new first or last day; refused (nothing changes) when empty or out of order.
  void ilkAyarla(const QString &gun);
  void sonAyarla(const QString &gun);
  merkez_isleri::Tutar _top(const char *sutun) const;
  QString dosyaAdi() const;
  QList<QStringList> csvSatirlari() const;

  const QString &ilk() const { return ilk_; }
  const QString &son() const { return son_; }
  const std::optional<QList<merkez_arka::MuhasebeSatiri>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }
  int okumaNo() const { return static_cast<int>(okuyucu_->baslatilan()); }

 private:
  void ciz();
  QString ilk_, son_;
  std::optional<QList<merkez_arka::MuhasebeSatiri>> liste_;
  QString hata_;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  QWidget *govde_ = nullptr;
};

// The headquarters page: the page the panel shows in headquarters mode in
// place of its current page. It holds no data of its own: the title, the
// strip of codeless access requests and the selected tab's component below
// them, following the headquarters state and the selected tab. Also the
// displays for states the panel's rule never shows it in (no state yet, a
// headquarters this computer may not enter, no headquarters).
//
// The summary (MerkezOzeti) of the tab "ozet" and of the four kind tabs: the
// day's figures of every business from "merkez_ozeti", the table with its
// totals or the branch cards (SubeKartlari) that open the branch detail.
//
// `MerkezSayfasi` (the panel's body in headquarters mode, keyed "merkez-" + tab
// + refresh count) draws its title, the codeless-access strip and the tab's
// component once; it draws again only when what it places changes (no state, a
// headquarters not enterable here, none at all, or the role). The components
// follow `merkez::merkezDurumu` themselves: the summary `MerkezOzeti` reads
// "merkez_ozeti" again on every published state and numbers its reads (the last
// started wins); its kind tabs hand the rows to `SubeKartlari`, which keeps the
// open card's `SubeAyrintisi` across re-reads. The other tabs' components are
// in the next section.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "merkez/merkez_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "tema/tema.h"
#include "veri/isletme.h"

namespace bilesenler {
struct Yazim;
}
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace merkez {

// A small badge with small corners (dark grey on light grey by default).
QLabel *kucukEtiket(const QString &metin, ogeler::Rol rol = ogeler::Rol::zeminKoyuHap,
                    QWidget *ust = nullptr);
// The title of a headquarters tab; empty for an unknown key.
QString sekmeBasligi(const QString &anahtar);
// Leaves headquarters mode for the settings page opened at the switch box.
void _ayarlaraGit();
// Whether the table of the summary stands side by side at this width.
constexpr int ozetTabloEnAz = 640;

}  // namespace merkez

class MerkezSayfasi : public QWidget {
  Q_OBJECT
 public:
  MerkezSayfasi(QString sekme, Isletme isletme, QWidget *ust = nullptr);
  const QString &sekme() const { return sekme_; }
  // The code the day-end and the daily codes report on: the state's "kod",
  // else the open business's.
  QString raporKodu() const;

 private:
  void ciz();
  QWidget *icerik(const merkez_arka::Durum &durum, QWidget *ust);
  QString sekme_;
  Isletme isletme_;
  QString imza_;
  QWidget *govde_ = nullptr;
};

class SubeKartlari;

class MerkezOzeti : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  // `tur`: one of the kind tabs, or nothing for "ozet".
  MerkezOzeti(Isletme isletme, std::optional<QString> tur, QWidget *ust = nullptr);

  QCoro::Task<> _oku();
  QCoro::Task<> _gir(QString kod);
  QCoro::Task<> _mudurTasi(merkez_arka::OzetSatiri satir, merkez_arka::OzetMuduru mudur);
  QCoro::Task<> gunSec();
  void gunAyarla(QDate gun);

  // Tests.
  const std::optional<QList<merkez_arka::OzetSatiri>> &satirlar() const { return satirlar_; }
  const QString &hata() const { return hata_; }
  QDate gun() const { return gun_; }
  int okumaSayaci() const { return static_cast<int>(okuyucu_->baslatilan()); }
  SubeKartlari *kartlar() const { return kartlar_; }
  QWidget *tablo() const { return tablo_; }

 private:
  void ciz();
  QWidget *tabloKur(QWidget *ust);
  Isletme isletme_;
  std::optional<QString> tur_;
  Json durum_;
  QDate gun_;
  std::optional<QList<merkez_arka::OzetSatiri>> satirlar_;
  QString hata_;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  QVBoxLayout *duzen_ = nullptr;
  QWidget *govde_ = nullptr;
  QWidget *tablo_ = nullptr;
  SubeKartlari *kartlar_ = nullptr;
};

class SubeKartlari : public QWidget {
  Q_OBJECT
 public:
  SubeKartlari(std::function<void(QString)> gir, QWidget *ust = nullptr);
  void guncelle(const Json &durum, const QList<merkez_arka::OzetSatiri> &satirlar);
  const std::optional<QString> &acik() const { return acik_; }
  void ac(const QString &kod);
  QWidget *ayrinti() const { return ayrinti_; }

 private:
  void ciz();
  std::function<void(QString)> gir_;
  Json durum_;
  QList<merkez_arka::OzetSatiri> satirlar_;
  std::optional<QString> acik_;
  QPointer<QWidget> ayrinti_;
  QVBoxLayout *duzen_ = nullptr;
};

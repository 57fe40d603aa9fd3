// The work-history hub of the history page ("Mesai ve hakediş"): one date
// range and one search over the couriers' work and earnings history and the
// floor and kitchen staff's attendance, and the small elements that the
// history screens share (date buttons, day keys, date and duration texts,
// the brand-framed section box, the pill button, labels and tappable rows).
// Days are the computer's local days.
//
// The shared history elements (`gunAnahtari`, `tarihDugmesiG`,
// `markaBolumuG`; with `gunBasiG`, `tarihSaatG`, `sureG`, `hapDugme` and the
// hub's clock `saatAyarla` for tests from ortak/gecmis/gecmis_ogeleri.h) and the hub `CalisanlarMesaisi`
// ("Mesai ve hakediş"): today fixed at first use, the range, the filter and the search; its lists live on
// over its redraws and get new inputs through `girdiAyarla`. The history page hosts it on its work tab.
// Ranges step by calendar days
// (`QDate::addDays`), so every bound is a local midnight also across a clock
// change.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/gecmis/gecmis_ogeleri.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "raporlar/calisan_gecmisi.h"
#include "raporlar/kurye_calisma_gecmisi.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QLabel;

namespace isletme_gecmis_mesai {

// The local day of an instant as a day key.
QString gunAnahtari(qint64 ms);
QString gunAnahtari(const QDate &gun);
// An outlined button with the day; a tap opens the date picker between the
// two bounds and hands a picked day to `secildi` as a day key.
QPushButton *tarihDugmesiG(QWidget *baglam, const QString &gun, const QString &enErken, const QString &enGec,
                           std::function<void(QString)> secildi, QWidget *ust = nullptr);
// A white box with a 2 px brand border, the title on a brand band above the body.
QFrame *markaBolumuG(QWidget *baslik, QWidget *govde, QWidget *ust = nullptr);

// The user's text of a failed read; "İşlem yapılamadı." when it has none.
QString okumaHatasiG(std::exception_ptr hata);
// The maps of a list answer, in order (anything else left out).
QList<Json> nesnelerG(const Json &cevap);

// A label of the text as given, in the role `r` with the rules `olcu`.
QLabel *yaziG(const QString &metin, QWidget *ust, ogeler::Rol r = ogeler::Rol::metin,
              const QString &olcu = {});

// A history row over `Taban` (a plain widget or a frame) under the pointing
// hand: a left button let go over it runs `tik`.
template <class Taban>
class TiklananSatirG : public Taban {
 public:
  TiklananSatirG(std::function<void()> tik, QWidget *ust) : Taban(ust), tik_(std::move(tik)) {
    this->setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint()) && tik_) tik_();
  }

 private:
  std::function<void()> tik_;
};

}  // namespace isletme_gecmis_mesai

class CalisanlarMesaisi : public QWidget {
  Q_OBJECT
 public:
  struct Girdi {
    QString kod;
    bool kuryeler = false;      // the business works with couriers
    bool calisanlar = false;    // the section "calisanlar" is on
    bool kuryeFirmasi = false;  // the profile is "kurye_firma"
    bool muhasebe = false;      // the section "muhasebe" is on
    ekip_ortak::BolumAdlari bolumler;
    std::optional<KuryeKimligi> odak;  // a courier to open at once
    std::function<void()> muhasebeyeGit;
  };
  explicit CalisanlarMesaisi(Girdi g, QWidget *ust = nullptr);

  // ---- state, for tests ----
  QDateTime bugun() const;
  QString ilk() const { return ilk_; }
  QString son() const { return son_; }
  QString suzgec() const { return suzgec_; }
  QLineEdit *aramaAlani() const { return arama_; }
  void _hazir(const QString &etiket);
  void ilkAyarla(const QString &gun);
  void sonAyarla(const QString &gun);
  void suzgecAyarla(const QString &anahtar);
  // The filter options (key, label) in order.
  QList<QPair<QString, QString>> secenekler() const;
  KuryeCalismaGecmisi *kuryeGecmisi() const { return kuryeGecmisi_; }
  CalisanGecmisi *calisanGecmisi(const QString &bolum) const;

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void listeleriCiz();
  Girdi g_;
  mutable std::optional<QDateTime> bugun_;
  QString ilk_, son_, suzgec_;
  QLineEdit *arama_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> ust_;
  QPointer<KuryeCalismaGecmisi> kuryeGecmisi_;
  QPointer<QWidget> salonKutusu_, mutfakKutusu_;
  QPointer<CalisanGecmisi> salon_, mutfak_;
};

// The managers card of the settings: one of the business's registered
// employees made a manager by invitation, and for each manager the account,
// today's manager code, whether that code must be typed at every sign-in, the
// last shifts and the weekly shift plan.
//
// The managers card `Mudurler` of the settings (the profile of the last choice
// only, by a request counter; "mudur_ayarla" always with both "kod_zorunlu" and
// "vardiya"; the plan a list of days in their order, so unknown day keys go
// back as they came). `ortak/ekip/vardiya_mudurleri`: `VardiyaMudurleri` (one
// call at a time, the code field kept across redraws) and `GunlukKodum` (manager code,
// else owner code, else the owner's list; list mode for the headquarters tab).
// The settings box "vardiya-mudurleri" is their column (`_mudurSutunu`); the
// account page shows `GunlukKodum`. Codes are drawn in the system's fixed-pitch
// font. What the cards read and send is `veri/mudur_kayitlari`; ending a
// manager's shift is `mudurler::vardiyaBitir` (`src/veri/mudurler`, shared
// with `AcikVardiyalar`).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

#include "veri/isletme_kullanicilari.h"
#include "veri/mudur_kayitlari.h"

namespace bilesenler {
struct Yazim;
}
class QVBoxLayout;

namespace mudurler {

// An epoch-millisecond time in local time: "7 Mar 09:05".
QString saat(qint64 ms);
// The label of a user's or a manager's status; an unknown one unchanged.
QString durumEtiketi(const QString &durum);
// The code text of a profile: the day's code, "—" or "davet kabul edilince"
// while the code is required, "kapalı" otherwise.
QString kodMetni(const mudur_kayitlari::MudurProfili &profil);
// The day of a plan, when it holds that day.
mudur_kayitlari::PlanGunu *planGunu(mudur_kayitlari::Plan &plan, const QString &gun);
// The seven day keys, Monday first, and their names.
const QList<std::pair<QString, QString>> &gunler();
// Puts a managers panel's content `ic` in a card with a 16-pixel margin and
// shows it as the panel's body `govde` at the end of its layout `duzen`; the
// panel removes the body before that was.
void govdeyiGoster(QWidget *panel, QVBoxLayout *duzen, QPointer<QWidget> &govde, QWidget *ic);

}  // namespace mudurler

class Mudurler : public QWidget {
  Q_OBJECT
 public:
  explicit Mudurler(QString kod, QWidget *ust = nullptr);

  const std::optional<QList<isletme_kullanicilari::Hesap>> &kullanicilar() const { return kullanicilar_; }
  const std::optional<mudur_kayitlari::MudurProfili> &profil() const { return profil_; }
  const mudur_kayitlari::Plan &plan() const { return plan_; }
  std::optional<qint64> secili() const { return secili_; }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }

 private:
  friend class TstMudurler;
  friend struct bilesenler::Yazim;
  QCoro::Task<> listeyiOku(bool sessiz = false);
  QCoro::Task<> sec(std::optional<qint64> id);
  QCoro::Task<> ayarla(QString mesaj, std::optional<bool> kodZorunlu, bool planla);
  QCoro::Task<> adaylariAc();
  QCoro::Task<> adaylariOku();
  QCoro::Task<> ata(QString tel, QString ad);
  QCoro::Task<> saatSec(QString gun, bool bitis);
  void ciz();
  QWidget *adayKutusu(QWidget *ust);
  QWidget *profilPaneli(QWidget *ust);
  QWidget *planSatiri(const QString &gun, const QString &ad, QWidget *ust);

  QString kod_;
  std::optional<QList<isletme_kullanicilari::Hesap>> kullanicilar_;
  std::optional<qint64> secili_;
  int profilIstegi_ = 0;
  std::optional<mudur_kayitlari::MudurProfili> profil_;
  mudur_kayitlari::Plan plan_;
  bool adayAcik_ = false;
  std::optional<QList<mudur_kayitlari::Aday>> adaylar_;
  // The failure of the candidates' first read, shown in their box.
  std::exception_ptr adayHatasi_;
  QString hata_;
  QString mesaj_;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};

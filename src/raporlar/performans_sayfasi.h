// The panel's performance page: one scrolling column of the report sections
// the business's profile and sections call for, with the firm score and the
// courier score list (where a manager gives each courier this week's note)
// drawn by the page itself. Every score is the backend's.
//
// `PerformansSayfasi` (the body of `Sayfa::performans`, keyed "performans" +
// code; `PerformansSayfasi::firma` with `sayfalar::kuryeyeGit` and
// `sayfalar::calisanlaraGit`) reads the couriers
// (`Mesai::kuryePerformanslari`), the firm scores
// (`raporlar_arka::firmaPerformanslari`) and the profile
// through `ekip_ortak::ekipIsProfili` (the run's one profile value,
// `isletme_profili::bilinen`; a failure is no profile) side by side, and
// redraws on its own changes and on `isletme_ekleri::bolumDurumu`. The redraw
// works out the list of section keys; a report section that stays in the list
// is kept as it is (never made anew, so it reads nothing), one that leaves is
// deleted, and only the page's own parts (title, error line, firm cards,
// courier table) are drawn anew. The busy hours take the courier flag when
// made, so their key carries it. One error line: the last failure wins.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"

class QVBoxLayout;

class PerformansSayfasi : public QScrollArea {
  Q_OBJECT
 public:
  using KuryeyeGit = std::function<void(QString tur, QString tel)>;

  PerformansSayfasi(QString sahip, QString kod, QStringList kodlar, KuryeyeGit kuryeyeGit,
                    std::function<void()> calisanlaraGit, QWidget *ust = nullptr);
  // The page of one business: owner "firma", its code alone for the firm
  // score, couriers opened on the couriers page by `kuryeyeGit`.
  static PerformansSayfasi *firma(const Isletme &isletme, KuryeyeGit kuryeyeGit,
                                  std::function<void()> calisanlaraGit, QWidget *ust = nullptr);

  // The keys of the sections shown now, top to bottom.
  QStringList bolumler() const { return sira_; }
  QWidget *bolum(const QString &anahtar) const { return bolumler_.value(anahtar); }
  const QString &hata() const { return hata_; }
  const std::optional<QList<Json>> &kuryeler() const { return kuryeler_; }
  bool profilYuklu() const { return profilYuklu_; }

  // Writes one weekly note, then reads the couriers again.
  QCoro::Task<> _notYaz(Json kurye, int deger);

 private:
  QCoro::Task<> _kuryeleriOku();
  QCoro::Task<> firmalariOku();
  QCoro::Task<> profilOku();
  // Shows or hides the sections; a section that stays is kept as it is.
  void yenile();
  QWidget *_firmaPuani();
  QWidget *_kuryeListesi();
  QWidget *bolumYap(const QString &anahtar);

  QString sahip_;
  QString kod_;
  QStringList kodlar_;
  KuryeyeGit kuryeyeGit_;
  std::function<void()> calisanlaraGit_;

  std::optional<QList<Json>> kuryeler_;
  std::optional<QList<Json>> firmalar_;
  // The page's error line (a write, a failed re-read), and the failures of
  // the two lists' first reads, shown in their sections.
  QString hata_;
  QString kuryeHatasi_, firmaHatasi_;
  int kuryeSayfa_ = 0;
  int firmaSayfa_ = 0;
  std::optional<Json> profil_;
  bool profilYuklu_ = false;

  QWidget *sutun_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  QHash<QString, QPointer<QWidget>> bolumler_;
  QStringList sira_;
  bool yenilemeBekliyor_ = false;
};

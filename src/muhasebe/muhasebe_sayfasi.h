// The accounting page: one business's money over a chosen period. A period
// bar with eight ready-made periods, the two bounds and the export; notices
// of a closed month and of late corrections; the row of tabs and the chosen
// tab's body. It reads one summary per period ("muhasebe_ozeti"): only the
// newest read's answer is applied, and the summary keeps the period it was
// read for, which names the export. Writes go through `yap`, which adds the
// business code, re-reads the summary and raises the refresh counter that
// keys the tabs (they start afresh after a write).
//
// `MuhasebeSayfasi` is the body of `Sayfa::muhasebe` ("/panel/muhasebe", keyed
// "muhasebe" + code). It reads one summary per period ("muhasebe_ozeti"): reads
// are numbered and only the newest one's answer or failure is applied, and the
// held summary keeps the bounds it was read for, so the export (`excel`) is
// named and titled by the period it writes even while a newer read is pending
// or has failed. Period chips follow the calendar rule of `muhasebe::takvim`
// (day 0 is the last day of the month before; `QDate` refuses it) on the page's
// clock (`muhasebe::simdi`, injectable). `yap` is the tabs' action routine ("f"
// first, then the given arguments; on success the refresh counter rises and the
// summary is read again before it answers). A tab's body is rebuilt only when
// its key (the tab and, where the tab keeps state, the period and the counter)
// changes; the expenses and firms tabs take a newer summary in place, and their
// writing buttons are off while the write runs. `muhasebe_ortak` holds the
// shared readers: `n` (a number, or a numeric text read in plain syntax; a
// whole text stays an integer so the export writes it as sent), `sayiYazisi`
// (`deger::sayiMetni`), day keys and their texts, money by `para::metin`,
// `hata` (cuts up to "MUHASEBE:"), the tab request `muhasebeSekmesi` and the
// corrections' lines. `muhasebe_ozet` draws the summary and income tabs,
// `muhasebe_sekmeleri` the expenses (receipt reading through "yz-asistan", at
// most five files), firms and VAT tabs, `gun_sonu` the day-end report `GunSonu`
// and `satis_isi_haritasi` the heat map. `muhasebe_yuvalari` holds the tabs
// other work fills ("Maaşlar", "e-Belgeler", "Kurye alacakları", "Personel ve
// hakediş" with its slot "Kuryeler", "Kurye hakediş düzeni", "Hakediş
// ödemeleri", the new-documents strip): each takes its arguments and shows a
// placeholder until built.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_yuvalari.h"
#include "ortak/ogeler/bilesenler.h"
#include "platform/json.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

class MuhasebeSayfasi : public QWidget {
  Q_OBJECT
 public:
  MuhasebeSayfasi(QString kod, QString ad, QWidget *ust = nullptr);
  ~MuhasebeSayfasi() override;

  // Reads the summary of the current period.
  QCoro::Task<> oku();
  // The action routine of the tabs: `cagri` with "f" first, then `arguman`;
  // true when the call succeeded (the summary is read again before it
  // answers).
  QCoro::Task<bool> yap(muhasebe::Cagri cagri, Json arguman);
  // A period chip by its key.
  void donem(const QString &anahtar);
  // Lets the user pick the first (or the last) bound.
  QCoro::Task<> tarihSec(bool ilk);
  // The export of the held summary.
  QCoro::Task<> excel();
  void sekmeSec(const QString &anahtar);

  // What the page holds and shows (tests).
  const QString &ilk() const { return ilk_; }
  const QString &son() const { return son_; }
  const QString &sekme() const { return sekme_; }
  const std::optional<muhasebe_arka::MuhasebeOzeti> &ozet() const { return ozet_; }
  QString hata() const { return hata_; }
  int sayac() const { return sayac_; }
  const QList<muhasebe_arka::UrunMaliyeti> &maliyetler() const { return maliyetler_; }
  QPushButton *excelDugmesi() const { return excel_; }
  QPushButton *donemDugmesi(const QString &anahtar) const;
  QPushButton *tarihDugmesi(bool ilk) const { return ilk ? ilkDugme_ : sonDugme_; }
  QPushButton *sekmeDugmesi(const QString &anahtar) const;
  QStringList sekmeAnahtarlari() const;
  QWidget *govde() const { return govde_; }
  QWidget *yeniEvrakSeridi() const { return yeniEvrak_; }
  QStringList bildirimMetinleri() const;

 private:
  void ciz();
  void govdeyiKur();
  QString govdeKimligi() const;
  QWidget *govdeYap();
  void sekmeIstendi();

  QString kod_, ad_;
  QString ilk_, son_, sekme_;
  std::optional<muhasebe_arka::MuhasebeOzeti> ozet_;
  QString ozetIlk_, ozetSon_;  // the period the held summary was read for
  int ozetSurumu_ = 0;
  QString hata_;
  int sayac_ = 0;
  bilesenler::Arkada *okuyucu_ = new bilesenler::Arkada(this);  // only the newest read's end counts
  QList<muhasebe_arka::UrunMaliyeti> maliyetler_;
  std::optional<muhasebe_arka::IsletmeProfili> profil_;
  bool profilOkundu_ = false;

  QPushButton *excel_ = nullptr, *ilkDugme_ = nullptr, *sonDugme_ = nullptr;
  QList<QPushButton *> donemDugmeleri_;
  QVBoxLayout *bildirimler_ = nullptr;
  QHBoxLayout *sekmeSatiri_ = nullptr;
  QWidget *sekmeKaydirma_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
  QVBoxLayout *govdeYeri_ = nullptr;
  QVBoxLayout *evrakYeri_ = nullptr;
  QPointer<QWidget> govde_, yeniEvrak_;
  QString govdeKimligi_;
  int govdeOzetSurumu_ = 0;
  int yeniEvrakSayaci_ = -1;
};

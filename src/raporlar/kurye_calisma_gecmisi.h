// The couriers' work and earnings history of a range: the earnings list, the
// shift periods, the live couriers and the former ones merged into one list
// of people, grouped by where each courier comes from, thirty to a page; a
// click unfolds a courier's weekly program and work statement. The backend
// computes every figure; only a group's work time is added up here.
//
// The pure merge `kurye_calisma_gecmisi::kisiler` over the earnings rows
// (`raporlar_arka::hakedisListesi`), the shift spans
// (`MesaiPlaniVerisi::oturumlar`), the live list (`Kuryeler::dinle`) and the
// former couriers; a load counter drops older answers. The component merges
// through `kurye_calisma_gecmisi::Birlestirme`, which keeps what the earnings
// rows and the former couriers make while they are the very same (shared)
// lists, so a live change merges only the live couriers over it (equal to
// `kisiler`, tested so). Groups are `detail::GrupListesi` (30 a page, back to
// the first when the count changes; new people that leave its title, count,
// total and the rows of its page as they were draw nothing, so a live change
// redraws only the groups it reaches; a group that draws again keeps the row
// widgets of people who look the same, by person key, courier, open state,
// agency name and theme, and makes only the others); the unfolded courier's
// weekly panel and statement are one panel kept while he stays unfolded.
// Searches lower with `metin::kucukGenel` ("ibr" finds İbrahim; Qt's `toLower`
// would not).
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ortak/ogeler/kurye_gezintisi.h"
#include "platform/json.h"
#include "veri/kurye.h"
#include "veri/mesai_plani.h"

class QLabel;
class QVBoxLayout;

namespace kurye_calisma_gecmisi {

// One person of the merged list.
struct Kisi {
  QString ad;
  bool ayrildi = false;
  std::optional<qint64> cikis;
  QString grup;
  std::optional<qint64> ilk;
  QString kaynakKurumKodu;
  std::optional<double> kazanc;
  double mesaiMs = 0;
  double paket = 0;
  std::optional<double> puan;
  std::optional<qint64> son;
  QString tel;
  QString tur;
  double tutar = 0;
  QStringList yerler;
  QString anahtar() const { return tel + QLatin1Char('|') + tur; }
  bool operator==(const Kisi &) const = default;
};

struct Aralik {
  qint64 ilk = 0;
  qint64 son = 0;
};

struct Kaynaklar {
  QList<Json> hakedis;                 // earnings rows (maps)
  QList<Json> eskiler;                 // former couriers
  QList<Kurye> canli;                  // live couriers
  QHash<QString, Aralik> araliklar;    // by person key
  QHash<QString, QStringList> dislar;  // by phone
};

// The merged, filtered and sorted people (`ilkSecim`: the key sorted first).
QList<Kisi> kisiler(const Kaynaklar &k, const QString &arama, const QString &ilkSecim);

// The same merge kept between calls: the earnings rows and the former
// couriers change only with a new load, so what they make is merged once and
// kept while the lists it was made from are the very same (shared) lists; a
// new live list, new spans or a new search merge only the rest again. Its
// answer equals `kisiler` of the same sources.
class Birlestirme {
 public:
  QList<Kisi> kisiler(const Kaynaklar &k, const QString &arama, const QString &ilkSecim);

 private:
  bool var_ = false;
  QList<Json> hakedis_, eskiler_;
  QList<Kisi> taban_;
  QHash<QString, qsizetype> yer_;
};
// The shift spans of a range's periods, by person key.
QHash<QString, Aralik> araliklar(const QList<PlanOturumu> &oturumlar);

// Group keys in display order and their titles.
const QStringList &gruplar();
QString grupBasligi(const QString &grup, bool kuryeFirmasi);

}  // namespace kurye_calisma_gecmisi

namespace kurye_calisma_gecmisi::detail {

// One group's paged list; its page goes back to the first when the number
// of its people changes. New people that leave the rows of its page as they
// were change only its header's figures and pager (or nothing).
class GrupListesi : public QWidget {
  Q_OBJECT
 public:
  using Panel = std::function<QWidget *(const Kisi &k)>;
  GrupListesi(QString kod, QWidget *sahip, Panel panel, std::function<void(QString)> sec,
              QWidget *ust = nullptr);
  void ayarla(QString baslik, QString secili, QList<Kisi> kisiler, QHash<QString, QString> kurumlar);
  int sayfa() const { return sayfa_; }
  void sayfaSec(int s);
  const QList<Kisi> &kisiler() const { return kisiler_; }

 private:
  void ciz();
  QString kod_;
  QPointer<QWidget> sahip_;
  Panel panel_;
  std::function<void(QString)> sec_;
  QString baslik_, secili_;
  QList<Kisi> kisiler_;
  QHash<QString, QString> kurumlar_;
  int sayfa_ = 0;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
  QPointer<QWidget> tutulan_;
  // The drawn header's figures and the pager, changed in place while the
  // rows of the page stay as they were.
  QPointer<QLabel> baslikEtiketi_, toplamEtiketi_, sayiEtiketi_;
  QPointer<QWidget> sayfalar_;
  // The drawn page's rows by person key with what each shows: a new
  // drawing keeps the rows that would look the same.
  struct Satir {
    Kisi kisi;
    bool acik = false;
    QString firma, tema;
    QPointer<QWidget> w;
  };
  QHash<QString, Satir> satirlar_;
  // The drawn page's body, its rows in order and the lines between them: a
  // page of as many rows with none opened changes only its changed rows in
  // place (the kept ones stay where they are, not given to a new body,
  // which would style each of them again).
  QPointer<QWidget> ic_;
  QList<QPointer<QWidget>> sira_;
  QList<QPointer<QWidget>> cizgiler_;
  bool satirlariYerindeCiz();
  QWidget *satirKur(const Kisi &k, bool acik, const QString &firma, QWidget *ust);
};

}  // namespace kurye_calisma_gecmisi::detail

class KuryeCalismaGecmisi : public QWidget {
  Q_OBJECT
 public:
  struct Girdi {
    QString kod;
    bool kuryeFirmasi = false;
    bool muhasebe = false;
    QString ilk, son;  // day keys
    QString arama;
    std::optional<KuryeKimligi> odak;
    std::function<void()> muhasebeyeGit;
  };
  explicit KuryeCalismaGecmisi(Girdi g, QWidget *ust = nullptr);
  ~KuryeCalismaGecmisi() override;
  // New inputs from the hub: a new range loads again, a new search only
  // filters again.
  void girdiAyarla(QString ilk, QString son, QString arama);

  // ---- state, for tests ----
  const std::optional<QList<Json>> &hakedis() const { return hakedis_; }
  const QString &hata() const { return hata_; }
  const std::optional<QString> &secili() const { return secili_; }
  QString ilkSecim() const;
  quint64 yuklemeNo() const { return yukleme_; }
  const QHash<QString, QString> &kurumAdlari() const { return kurumAdlari_; }
  QList<kurye_calisma_gecmisi::Kisi> _kisiler() const;
  kurye_calisma_gecmisi::detail::GrupListesi *grup(const QString &anahtar) const {
    return gruplar_.value(anahtar);
  }
  void sec(const QString &anahtar);
  // Draws now (bench, tests).
  void simdiCiz() { ciz(); }

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> _yukle();
  QCoro::Task<> eskileriOku();
  QCoro::Task<> disOku();
  void _kurumlar(const QStringList &kodlar);
  QCoro::Task<> kurumOku(QString kod);
  void ciz();
  QWidget *panel(const kurye_calisma_gecmisi::Kisi &k);

  Girdi g_;
  std::optional<QList<Json>> hakedis_;
  QString hata_;
  kurye_calisma_gecmisi::Kaynaklar kaynak_;
  mutable kurye_calisma_gecmisi::Birlestirme birlestirme_;
  QHash<QString, QString> kurumAdlari_;
  std::unique_ptr<PaketAkisi<QList<Kurye>>> abonelik_;
  std::optional<QString> secili_;
  mutable std::optional<QString> ilkSecim_;
  quint64 yukleme_ = 0;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> ust_;
  QHash<QString, QPointer<kurye_calisma_gecmisi::detail::GrupListesi>> gruplar_;
  QPointer<QWidget> acikPanel_;
  QString acikAnahtar_;
};

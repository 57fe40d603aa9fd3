// The planner's suggestions: the gaps of the coming week and of the shown
// days turned into weekly shifts, regular and chosen-day part-time blocks and
// daily shifts (pure, over a snapshot of the planner's values), and the box
// that shows them with the ways to close each: assign an own person, hand a
// job ad over, ask a linked agency.
#pragma once
#include <QFrame>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "mesai_plani/mesai_plani_hesap.h"
#include "ortak/ekip/ekip_yuk.h"
#include "ortak/ekip/ilan_taslagi.h"

class QColor;
class QLabel;
class QPushButton;
class QVBoxLayout;
namespace ogeler {
class AkisDuzeni;
}

namespace mesai_plani {

// The box's own values (they live as long as the page, never on disk).
struct OneriDurumu {
  QString tur = QStringLiteral("haftalik");          // "haftalik", "gunluk", "parttime"
  QString partTimeKipi = QStringLiteral("duzenli");  // or "gun"
  QStringList partTimeGunleri;
  int haftalikSaat = 10;
  int gunlukSaat = 10;
  int ilanAdedi = 1;
  QString ilanMeslegi;
  QHash<QString, QString> atamalar;  // "bas-bit" to person key
  std::optional<bool> acik;          // none: follow the cell selection
};

// What the grid selection means for the suggestions.
struct SecimBaglami {
  bool yalnizHucre = false;  // no person picked and cells selected
  int bas = 0, bit = 0;      // the window
  QStringList gunler;        // chosen days from today on, ascending
  QStringList haftaGunleri;  // their distinct weekday names
  int k = 6;
  QStringList partTimeGunleri;
  QSet<int> dilimler;  // the selected slices, when they mask
};

struct HaftalikOneri {
  int adet = 0, bas = 0, bit = 0;
  QStringList gunler;
  bool operator==(const HaftalikOneri &) const = default;
};
struct GunlukOneri {
  int adet = 0, bas = 0, bit = 0;
  QString g;
  bool operator==(const GunlukOneri &) const = default;
};
struct GunGirdisi {
  QList<int> e;
  QString g;
  QString gun;
};

struct Oneriler {
  QList<HaftalikOneri> haftalik;
  QList<HaftalikOneri> duzenli;
  QList<GunlukOneri> seciliGun;
  QList<GunlukOneri> gunluk;
  int sayi = 0;  // of the chosen kind
  SecimBaglami baglam;
};

SecimBaglami secimBaglami(const PlanDurumu &d, const QSet<QString> &bilgi, const QSet<QString> &secilenGunler,
                          const QSet<int> &secilenDilimler, const QStringList &partTimeGunleri);
// With `kapaliysaYalnizSayi`, a closed box (the state `o` and the selection
// say so) gets only the chosen kind's list, which its count needs.
Oneriler onerileriHesapla(const PlanDurumu &d, const Programlar &p, const QSet<QString> &bilgi,
                          const QSet<QString> &secilenGunler, const QSet<int> &secilenDilimler,
                          const OneriDurumu &o, bool kapaliysaYalnizSayi = false);
// The weekdays listed for a span: those with a gap in it on some day entry.
QStringList eksikGunler(const QList<GunGirdisi> &girdiler, const QList<int> &dilimler, int bas, int bit);
// The own people free on every one of `gunler` (no entry or a day off).
QList<PlanKisi> atamaAdaylari(const QList<PlanKisi> &kisiler, const Programlar &p, const QStringList &gunler);
// A typed number: 1 when empty or unreadable, clamped to 1..enCok.
int sayiOku(const QString &metin, int enCok);

class OneriKutusu : public QFrame {
  Q_OBJECT
 public:
  struct Girdi {
    Oneriler oneriler;
    OneriDurumu durum;
    Programlar programlar;
    QList<PlanKisi> kisiler;
    QString bugun;
    bool kuryeSayfasi = true;
    QString grup;
    QString k;        // "kurye" or "çalışan"
    QString ilanAdi;  // the word for the people of an ad
    QStringList turlar;
    std::optional<GrupYuku> grupYuku;
    std::optional<Json> ayarlar;
    bool kurumVar = false;
    bool mesgul = false;
  };
  struct Eylemler {
    std::function<void(const OneriDurumu &)> degisti;
    std::function<void(const QString &tel, const QStringList &gunler, int bas, int bit)> ata;
    std::function<void(int bas, int bit, std::optional<int> adet, std::optional<QStringList> gunler,
                       std::optional<QString> tarih)>
        ilan;
    std::function<void(const QString &gun, int bas, int bit, int adet)> talep;
  };
  explicit OneriKutusu(Eylemler e, QWidget *ust = nullptr);
  void ayarla(Girdi g);
  // The texts of the suggestion rows, in order (tests).
  QStringList satirlar() const;
  // The person the row's assign dropdown shows; "" without candidates.
  QString secilenAday(int satir) const;

 private:
  void ciz();
  QWidget *sayiKutusu(const QString &anahtar, int deger, int enCok, std::function<void(int)> degis,
                      QWidget *ust);
  void degistir(const std::function<void(OneriDurumu &)> &f);
  // The suggestion rows in their order on the screen.
  QList<QWidget *> oneriSatirlari() const;
  // A row of the lower part (a suggestion with its line under it, or the
  // cell-selection ad) under the signature of what it shows and does.
  struct Parca {
    QString imza;
    QWidget *satir = nullptr;
    QFrame *cizgi = nullptr;
  };
  using Eskiler = QMultiHash<QString, Parca>;  // the rows of the last build, by signature
  static bool haftalikSatirlar(const OneriDurumu &s);
  // The head's rows, built again when ustImzasi changes.
  QString ustImzasi() const;
  void turSatiri(QWidget *ic);
  void partTimeSatiri(QWidget *ic);
  void tahminNotu(QWidget *ic);
  void elleIlanSatiri(QWidget *ic);
  // The lower part's rows.
  bool koru(Eskiler &eskiler, const QString &imza);
  void yeniParca(const QString &imza, QWidget *satir, bool cizgili);
  QWidget *oneriSatiri(const QString &metin, QWidget *ic, ogeler::AkisDuzeni *&sd);
  void haftalikSatirlari(Eskiler &eskiler, QWidget *ic);
  void gunlukSatirlari(Eskiler &eskiler, QWidget *ic);
  void secimIlani(Eskiler &eskiler, QWidget *ic);
  // The box's labels and buttons.
  static QLabel *etiket(const QString &t, bool kalin, QWidget *ust, const QString &renk = {});
  QPushButton *turDugmesi(const QString &ad, bool secili, std::function<void()> dokun, bool yuvarlak,
                          QWidget *ust);
  QPushButton *cizgiliDugme(const QString &ad, const QColor &renk, std::function<void()> dokun, QWidget *ust,
                            bool dolu = false, bool acik = true);
  QPushButton *ilanDugmesi(int bas, int bit, std::optional<int> adet, std::optional<QStringList> gunler,
                           std::optional<QString> tarih, QWidget *ust, bool dolu = false);
  QPushButton *talepDugmesi(const QString &gun, int bas, int bit, int adet, QWidget *ust);
  Eylemler e_;
  Girdi g_;
  QString imza_, ustImza_;
  QHash<QString, QString> yazilan_;  // number box key to the text being typed
  QVBoxLayout *govde_ = nullptr, *ustDuzen_ = nullptr, *satirDuzeni_ = nullptr;
  QList<Parca> parcalar_;
};

}  // namespace mesai_plani

// The shift planner's figures, worked out from a snapshot of its state: the
// shown days and 30-minute slices, the program in force per person, the span
// a program covers on a day, who is at work when, the people needed in a
// slice, the people still missing, and the cutting of gaps into blocks and
// shifts. Pure: the page hands its values in and draws what comes out.
#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "mesai_plani/ekip_vardiya.h"
#include "platform/json.h"
#include "veri/mesai_plani.h"
#include "zemvar/mesai.h"

namespace mesai_plani {

// One person of the page: display name, key (phone or employee id), kind.
struct PlanKisi {
  QString adSoyad;
  QString tel;
  QString tur;  // "ana" or "yan"
  bool operator==(const PlanKisi &) const = default;
};

// A program: the weekday's day entries, the time-limited work, the kind.
struct PlanProgrami {
  QMap<QString, mesai::GunSaati> gunler;
  std::optional<mesai::Sureli> sureli;
  QString tur = QStringLiteral("ana");
};

// Person key to program, in the order of the page's people.
using Programlar = QList<QPair<QString, PlanProgrami>>;

// A person at work in a stretch of time (epoch ms).
struct KisiAraligi {
  QString ad;
  qint64 bas = 0;
  qint64 bit = 0;
  bool plan = false;
  QString tel;
  QString tur;
};

using Araliklar = QList<QPair<qint64, qint64>>;
struct EkKesik {
  Araliklar ek;
  Araliklar kesik;
};

// A courier-management firm linked to the business.
struct AraciKurumKaydi {
  QString ad;
  QString kod;
};

struct DisProgram {
  QString firmaAd;
  PlanProgrami program;
};

struct Blok {
  int adet = 0;
  int bas = 0;
  int bit = 0;
  bool operator==(const Blok &) const = default;
};
struct Vardiya {
  int bas = 0;
  int bit = 0;
  bool operator==(const Vardiya &) const = default;
};

// The values of the planner that its figures depend on.
struct PlanDurumu {
  bool kuryeSayfasi = true;  // no staff group
  QString gorunum = QStringLiteral("ay");
  int sayfa = 0;
  QString bugun;  // Turkey day key
  QList<PlanKisi> planKuryeleri;
  QHash<QString, PlanProgrami> yayinli;
  QList<QPair<QString, QMap<QString, mesai::GunSaati>>> taslaklar;
  CalismaSaatleri saatler{QStringLiteral("09:00"), QStringLiteral("23:00")};
  QList<PlanOturumu> oturumlar;
  double kapasite = 3;
  std::optional<Json> ayarlar;
  QHash<QString, EkKesik> ekKesik;
  QHash<QString, std::optional<Donusum>> donusumler;
  QHash<QString, QList<DisProgram>> disProgramlar;

  // The load per weekday 1..7 and hour; set with yogunlukAyarla.
  void yogunlukAyarla(const QMap<QString, QMap<QString, double>> &y);
  const QMap<QString, QMap<QString, double>> &yogunluk() const { return yogunluk_; }
  double yuk(int gun, int saat) const { return yuk_[gun][saat]; }
  double enBuyukYuk() const { return enBuyuk_; }

  int acilisDk() const;
  int kapanisDk() const;
  QList<int> dilimler() const;
  QStringList gunler() const;
  Programlar programlar() const;
  // The display name of a person key (the key itself for a stranger).
  QString ad(const QString &tel) const;

  std::optional<QPair<int, int>> programAraligi(const PlanProgrami &p, const QString &gun,
                                                const QString *kisi = nullptr) const;
  // What gunAraliklari looks up for each program: its person's display name
  // and extra work or cut-outs (none: nullptr).
  struct ProgramEki {
    QString ad;
    const EkKesik *ekKesik = nullptr;
  };
  // In the order of `programlar`; valid while this state and `adlar` are.
  QList<ProgramEki> programEkleri(const Programlar &programlar, const QHash<QString, QString> &adlar) const;
  // `adlar` (optional): person key to display name, and `ekler` (optional,
  // programEkleri of the same programs), when the caller walks many days and
  // builds them once.
  QList<KisiAraligi> gunAraliklari(const QString &gun, const Programlar &programlar,
                                   const QHash<QString, QString> *adlar = nullptr,
                                   const QList<ProgramEki> *ekler = nullptr) const;
  QHash<QString, QString> adlar() const;
  // (need, load)
  QPair<int, double> gereken(const QString &gun, int dilim) const;
  // The same for the weekday (1..7; 0 for a bad key) and the hour of a slice
  // that lies on that weekday.
  QPair<int, double> saatGereken(int isoGun, int saat) const;
  QList<int> eksikDizisi(const QString &gun, const Programlar &programlar) const;

 private:
  // What programAraligi reads of a day, worked out once per day.
  struct GunBilgisi {
    QString gun;
    QString ad;                 // weekday name
    bool ufukta = false;        // within the horizon of open-ended programs
    bool sonrakiHafta = false;  // in a week after the current one
  };
  GunBilgisi gunBilgisi(const QString &gun) const;
  std::optional<QPair<int, int>> gunAraligi(const PlanProgrami &p, const GunBilgisi &g,
                                            const QString *kisi) const;
  QMap<QString, QMap<QString, double>> yogunluk_;
  std::array<std::array<double, 24>, 8> yuk_{};
  double enBuyuk_ = 0;
};

// The need of the slices of one snapshot, each weekday and hour worked out
// once: a grid or a run of days reads the same few dozen values many times.
class GerekenTablosu {
 public:
  explicit GerekenTablosu(const PlanDurumu &d) : d_(d) {}
  // PlanDurumu::gereken of a day with this weekday (1..7; 0 for a bad key).
  QPair<int, double> operator()(int isoGun, int dilim);

 private:
  const PlanDurumu &d_;
  std::array<std::optional<QPair<int, double>>, 8 * 24> t_{};
};

QList<Blok> bloklaraBol(const QList<int> &sayilar, const QList<int> &dilimler);
QList<Vardiya> vardiyalaraBol(const QList<int> &sayilar, const QList<int> &dilimler, int w0, int w1,
                              int uzunluk);

// ---- Date, time and text helpers ----
QString gunEkle(const QString &gun, int n);
QString gunAdi(const QString &gun);
int isoGun(const QString &gun);  // 1 Monday .. 7 Sunday; 0 for a bad key
QString pazartesi(const QString &gun);
QString haftaEtiketi(const QString &gun);
// One or two hour digits, a colon, two minute digits; no range check.
std::optional<int> dakika(const QString &metin);
QString saat(int dakika);
QString kisaTarih(const QString &gun);
QString sureMetni(int dakika);
std::optional<double> oran(double deger, double enBuyuk);
QColor yogunlukRengi(std::optional<double> oran);
// The planner's error text: hataMetni, cut to what follows "MESAI_CAKISMASI:".
QString hata(std::exception_ptr e);
QString hataMetninden(const QString &metin);

}  // namespace mesai_plani

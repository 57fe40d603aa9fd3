// The figures of a courier's page, worked out on this computer from his
// stored shifts and finished packages: today, the current shift, this week,
// this month, the earnings period and everything stored; and the small rules
// of the page's commands (the error text, the times of a shift window, the
// minutes of an extension, the earnings range of a dismissal). Days, weeks and
// months are those of the computer's local time zone; "now" is the moment the
// history was read, so the figures change only with a new read.
#pragma once
#include <QList>
#include <QString>
#include <exception>
#include <optional>

#include "kuryeler/kuryeler_arka.h"
#include "platform/json.h"
#include "veri/kurye.h"
#include "veri/mesai_islem.h"

namespace kurye_detay {

// Local midnight of t's day; the Monday of t's week; the first of t's month.
qint64 _gunBasi(qint64 t);
qint64 _haftaBasi(qint64 t);
qint64 _ayBasi(qint64 t);
// "dd.MM – dd.MM": the Monday of t's week and the Sunday six days later.
QString _haftaEtiketi(qint64 t);
// "H sa M dk"; a negative length counts as 0.
QString _sure(qint64 ms);
// The moment of "HH:MM" on the local calendar day of `ms` (seconds 0).
qint64 _saatiZamanaCevir(qint64 ms, const QString &saat);
// The user text of a failed command.
QString _sunucuHataMetni(std::exception_ptr hata);
QString _sunucuHataMetni(const QString &metin);
// The text of an error as the commands read it: a backend error's own
// message, else its whole text.
QString hataYazisi(std::exception_ptr hata);

// The whole minutes of an hours and a minutes field ("" or letters count 0).
int dakikalar(const QString &saat, const QString &dakika);

// The window of "Ek mesai": start today (yesterday when it lies more than a
// minute ahead), the end after the start (the next day when not later).
struct Pencere {
  qint64 bas = 0;
  qint64 bit = 0;
};
Pencere pencere(qint64 simdi, const QString &bas, const QString &bit);

// The earnings range asked for at a dismissal: the last 31 days without
// temporary work; with it, from its first Turkey day to noon of the day after
// its last. Throws mesai::BicimHatasi for a day key that cannot be read.
struct Aralik {
  qint64 bas = 0;
  qint64 bit = 0;
};
Aralik cikisAraligi(qint64 simdi, const std::optional<GeciciProgram> &gecici);

// The lateness figure of the score panel: "N kez, M dk", else "yok"; the
// same of the figure as received.
QString _g(const std::optional<kuryeler_arka::kurye_hakedisi::Gecikme> &gecikme);
QString _g(const Json &deger);

// One day's part of the shifts of one kind (regular or overtime).
struct GunBolumu {
  bool acik = false;
  qint64 sure = 0;
  int paket = 0;
};

struct Sayim {
  int adet = 0;
  double toplam = 0;
};

struct OzetSatiri {
  QString metin;
  enum class Tur { Duz, Orta, Ipucu } tur = Tur::Duz;
};

// The summary of a courier's page, built on each drawing from the history.
class Ozet {
 public:
  Ozet(const QList<GecmisPaketi> &paketler, QList<MesaiOturumu> mesailer, qint64 simdi,
       std::optional<kuryeler_arka::kurye_hakedisi::Ozet> hakedis);

  Sayim say(qint64 beri) const;
  qint64 mesai(qint64 beri) const;
  qint64 mesaiDisi(qint64 beri) const;
  qint64 mola(qint64 beri) const;
  GunBolumu bugunBolumu(bool mesaiDisi) const;
  const MesaiOturumu *buMesai() const;
  bool buMesaiAcik() const { return acik() != nullptr; }
  QString buMesaiMetni() const;
  QString bugunMetni() const;
  QList<OzetSatiri> satirlar(const QString &tur,
                             const std::optional<kuryeler_arka::kurye_hakedisi::Duzen> &duzen) const;

  qint64 simdi() const { return simdi_; }

 private:
  const MesaiOturumu *acik() const;
  QString buMesaiMetniYap() const;
  QString bugunMetniYap() const;
  qint64 sureTop(qint64 beri, bool yalnizDisi) const;
  qint64 bitisi(const MesaiOturumu &m) const { return m.bitis ? *m.bitis : simdi_; }

  struct Teslim {
    qint64 zaman;
    double tutar;
  };
  QList<Teslim> teslimler_;
  QList<MesaiOturumu> mesailer_;
  qint64 simdi_ = 0;
  std::optional<kuryeler_arka::kurye_hakedisi::Ozet> hakedis_;
  // The header's two texts, worked out on first use (the figures never change).
  mutable std::optional<QString> bugunMetni_, buMesaiMetni_;
};

// The packages of a history that a page of kind `tur` counts: those carried
// under that kind or under none.
QList<GecmisPaketi> turunPaketleri(const QList<GecmisPaketi> &paketler, const QString &tur);

}  // namespace kurye_detay

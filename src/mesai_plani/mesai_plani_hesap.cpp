/*
 * Works out the planner's figures from a `PlanDurumu` snapshot without reading or writing anything
 * outside it. `programlar()` lays the drafts over the published programs, `gunAraligi()` turns one
 * program and one day into minutes, and from there `gunAraliklari()` builds the intervals to draw
 * while `eksikDizisi()` sets the people present against the need. `bloklaraBol()` and
 * `vardiyalaraBol()` turn such counts into blocks and shifts. Minutes count from the midnight of
 * the day asked for and pass 1440 when work or opening hours run into the next day. The need rests
 * on the load table, so `yogunlukAyarla()` has to run before it is asked for.
 */
#include "mesai_plani/mesai_plani_hesap.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ekip/ekip_yuk.h"
#include "tema/mesai_renkleri.h"
#include "zemvar/paketler.h"

namespace mesai_plani {

namespace {

constexpr qint64 kPlanDakikaMs = 60000;

// The day of a key "yyyy-MM-dd" written in ASCII digits; nothing for any
// other text. The figures read thousands of keys per redraw, and reading one
// through a format costs about as much as the rest of the work on it.
std::optional<QDate> planHizliTarih(const QString &gun) {
  if (gun.size() < 10) return std::nullopt;
  const QChar *c = gun.constData();
  auto rakam = [c](int i) { return c[i] >= u'0' && c[i] <= u'9' ? c[i].unicode() - u'0' : -1; };
  int y = 0;
  for (int i = 0; i < 4; ++i) {
    const int r = rakam(i);
    if (r < 0) return std::nullopt;
    y = y * 10 + r;
  }
  const int a1 = rakam(5), a2 = rakam(6), g1 = rakam(8), g2 = rakam(9);
  // Year 0 is turned away here because `QDate` has none. A well-formed key of a day that does not
  // exist, such as "2024-02-31", still returns a value holding an invalid date, so callers check
  // `isValid()`.
  if (c[4] != u'-' || c[7] != u'-' || a1 < 0 || a2 < 0 || g1 < 0 || g2 < 0 || y == 0) return std::nullopt;
  return QDate(y, a1 * 10 + a2, g1 * 10 + g2);
}

QDate planTarihi(const QString &gun) {
  if (const std::optional<QDate> d = planHizliTarih(gun)) return *d;
  return QDate::fromString(gun.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Day start in Turkey time; a key that names no day gives 0.
qint64 planGunBasi(const QString &gun) {
  // Only keys of exactly ten characters take the short way; anything longer is left to
  // `mesai::gunBasiMs` to accept or refuse.
  if (gun.size() == 10)
    if (const std::optional<QDate> d = planHizliTarih(gun)) {
      if (!d->isValid()) return 0;
      // mesai::gunBasiMs of the same day, without its pattern and format.
      static const qint64 ilk = mesai::gunBasiMs(QStringLiteral("1970-01-01"));
      // Counts whole days of 86,400,000 ms from the start of 1970-01-01, so "1970-01-03" is that
      // start plus 172,800,000. This holds only while every day starts at the same offset from
      // UTC.
      return ilk + QDate(1970, 1, 1).daysTo(*d) * 86400000;
    }
  try {
    return mesai::gunBasiMs(gun);
  } catch (const mesai::BicimHatasi &) {
    // The page builds its keys itself; a broken one covers nothing.
    return 0;
  }
}

}  // namespace

// ---- helpers ----

QString gunEkle(const QString &gun, int n) {
  const QDate d = planTarihi(gun);
  if (!d.isValid()) return gun;
  // Steps from noon UTC, where a day is always 86,400 seconds: "2024-02-28" plus 2 gives
  // "2024-03-01". An unreadable key comes back unchanged.
  const QDateTime t(d, QTime(12, 0), Qt::UTC);
  return t.addSecs(qint64(n) * 86400).toString(Qt::ISODate).left(10);
}

int isoGun(const QString &gun) {
  const QDate d = planTarihi(gun);
  // Monday is 1 and Sunday 7; 0 stands for an unreadable key, and callers must test for it before
  // using it as an index.
  return d.isValid() ? d.dayOfWeek() : 0;
}

QString gunAdi(const QString &gun) {
  const int g = isoGun(gun);
  return g ? mesai::gunAdlari().at(g - 1) : QString();
}

// A Wednesday is day 3, so it moves by 1 - 3 = -2 days. The `max` turns the 0 of an unreadable key
// into a move of no days.
QString pazartesi(const QString &gun) { return gunEkle(gun, 1 - std::max(1, isoGun(gun))); }

QString haftaEtiketi(const QString &gun) {
  return QString::number(mesai::haftaNo(planTarihi(gun))) + QStringLiteral(". hafta");
}

// Read in place: a month's grid reads some 12,000 of these at every drawing.
std::optional<int> dakika(const QString &m) {
  const int n = int(m.size());
  const int iki = int(m.indexOf(u':'));
  // One or two hour digits, a colon and exactly two minute digits: "9:05" gives 545. The hour is
  // not held to 23, so "24:00" reads as 1440.
  if (iki < 1 || iki > 2 || n != iki + 3) return std::nullopt;
  int saat = 0, dk = 0;
  for (int i = 0; i < n; ++i) {
    if (i == iki) continue;
    const char16_t c = m[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    int &hane = i < iki ? saat : dk;
    hane = hane * 10 + (c - u'0');
  }
  return saat * 60 + dk;
}

QString saat(int dk) {
  // Times past midnight wrap to the clock: 1530 becomes "01:30".
  const int s = ((dk / 60) % 24 + 24) % 24;
  const int d = ((dk % 60) + 60) % 60;
  return QStringLiteral("%1:%2").arg(s, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

QString kisaTarih(const QString &gun) {
  return gun.mid(8, 2) + u'.' + gun.mid(5, 2) + u' ' + mesai::kisaGunAdi(gunAdi(gun));
}

QString sureMetni(int dk) {
  // Zero shows a dash, and whole hours leave out the minutes: 120 gives "2 sa", 90 gives "1 sa 30
  // dk".
  if (dk == 0) return QStringLiteral("—");
  QString t = QString::number(dk / 60) + QStringLiteral(" sa");
  if (dk % 60 >= 1) t += u' ' + QString::number(dk % 60) + QStringLiteral(" dk");
  return t;
}

std::optional<double> oran(double deger, double enBuyuk) {
  // Written as a negation so that NaN is refused too. No value means there is nothing to compare
  // with, which `yogunlukRengi()` colours differently from a load of 0.
  if (!(enBuyuk > 0)) return std::nullopt;
  return std::clamp(deger / enBuyuk, 0.0, 1.0);
}

QColor yogunlukRengi(std::optional<double> r) {
  if (!r) return mesai_renkleri::yukYok();
  return mesai_renkleri::yukRengi(*r);
}

QString hataMetninden(const QString &metin) {
  static const QString kod = QStringLiteral("MESAI_CAKISMASI:");
  const int i = int(metin.indexOf(kod));
  if (i < 0) return metin;
  // Everything up to and including the code is dropped, so only the explanation after it reaches
  // the user.
  return metin.mid(i + kod.size()).trimmed();
}

QString hata(std::exception_ptr e) { return hataMetninden(paketler::hataMetni(e)); }

// ---- state ----

void PlanDurumu::yogunlukAyarla(const QMap<QString, QMap<QString, double>> &y) {
  yogunluk_ = y;
  // Cleared first, so hours absent from the new load do not keep their old values.
  yuk_ = {};
  enBuyuk_ = 0;
  for (auto g = y.cbegin(); g != y.cend(); ++g) {
    bool tamam = false;
    const int gn = g.key().toInt(&tamam);
    for (auto s = g->cbegin(); s != g->cend(); ++s) {
      // The maximum is taken over every value, including those whose keys are refused below. The
      // round trip through `QString::number` refuses keys such as "07", which read as a number but
      // are not the exact text.
      enBuyuk_ = std::max(enBuyuk_, s.value());
      bool st = false;
      const int sn = s.key().toInt(&st);
      // Only the keys "1".."7" and "0".."23" are looked up.
      if (tamam && st && gn >= 1 && gn <= 7 && sn >= 0 && sn <= 23 && QString::number(gn) == g.key() &&
          QString::number(sn) == s.key())
        yuk_[gn][sn] = s.value();
    }
  }
}

int PlanDurumu::acilisDk() const { return dakika(saatler.acilis).value_or(540); }

int PlanDurumu::kapanisDk() const {
  int k = dakika(saatler.kapanis).value_or(1380);
  // A closing time at or before the opening belongs to the next day: 18:00 to 02:00 gives 1080 to
  // 1560. Equal times mean a full 24 hours.
  if (k <= acilisDk()) k += 1440;
  return k;
}

QList<int> PlanDurumu::dilimler() const {
  QList<int> l;
  const int son = kapanisDk();
  // The first slice starts on the half hour at or before opening: 09:45 is 585, and 585 / 30 * 30
  // is 570. The last one starts before closing and may reach past it.
  for (int d = acilisDk() / 30 * 30; d < son; d += 30) l.append(d);
  return l;
}

QStringList PlanDurumu::gunler() const {
  QStringList l;
  if (gorunum == QLatin1String("hafta")) {
    // In the week view a positive page goes forward, the opposite of the month view below.
    const QString ilk = gunEkle(pazartesi(bugun), 7 * sayfa);
    for (int i = 0; i < 7; ++i) l << gunEkle(ilk, i);
    return l;
  }
  const QDate b = planTarihi(bugun);
  if (!b.isValid()) return l;
  // Months before the current one; -1 is next month.
  const int toplam = b.year() * 12 + (b.month() - 1) - sayfa;
  // Division rounded down, so the month stays within 1 to 12 for negative totals too. From January
  // 2024 with page 1 the total is 24287, which gives year 2023 and month 12.
  const int yil = toplam >= 0 ? toplam / 12 : (toplam - 11) / 12;
  const int ay = toplam - yil * 12 + 1;
  const QDate ilk(yil, ay, 1);
  for (int i = 0; i < ilk.daysInMonth(); ++i) l << ilk.addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
  return l;
}

Programlar PlanDurumu::programlar() const {
  Programlar p;
  p.reserve(planKuryeleri.size());
  QHash<QString, int> taslakYeri;
  for (int i = 0; i < taslaklar.size(); ++i) taslakYeri.insert(taslaklar[i].first, i);
  for (const PlanKisi &k : planKuryeleri) {
    const auto t = taslakYeri.constFind(k.tel);
    const auto y = yayinli.constFind(k.tel);
    // A draft wins over the published program, and a person with neither is left out. Positions in
    // the result therefore do not match those in `planKuryeleri`.
    if (t != taslakYeri.cend()) {
      PlanProgrami pr;
      pr.gunler = taslaklar[*t].second;
      // A draft carries only the days, so the date limits come from the published program; without
      // them the draft would be judged by the horizon instead.
      if (y != yayinli.cend()) pr.sureli = y->sureli;
      pr.tur = k.tur;
      p.append({k.tel, pr});
    } else if (y != yayinli.cend()) {
      p.append({k.tel, *y});
    }
  }
  return p;
}

QString PlanDurumu::ad(const QString &tel) const {
  for (const PlanKisi &k : planKuryeleri)
    if (k.tel == tel) return k.adSoyad;
  return tel;
}

std::optional<QPair<int, int>> PlanDurumu::programAraligi(const PlanProgrami &p, const QString &gun,
                                                          const QString *kisi) const {
  return gunAraligi(p, gunBilgisi(gun), kisi);
}

PlanDurumu::GunBilgisi PlanDurumu::gunBilgisi(const QString &gun) const {
  GunBilgisi g;
  g.gun = gun;
  g.ad = gunAdi(gun);
  g.ufukta = ekip_ortak::ufukIcinde(gun, bugun);
  // Keys of the form "yyyy-MM-dd" sort as text in date order, so comparing the two Mondays is
  // enough.
  g.sonrakiHafta = pazartesi(gun) > pazartesi(bugun);
  return g;
}

std::optional<QPair<int, int>> PlanDurumu::gunAraligi(const PlanProgrami &p, const GunBilgisi &g,
                                                      const QString *kisi) const {
  // Time-limited work is bounded by its own first and last day, both included, and ignores the
  // planning horizon; a regular program is shown only within it.
  if (p.sureli) {
    if (g.gun < p.sureli->bas || g.gun > p.sureli->bit) return std::nullopt;
  } else if (!g.ufukta) {
    return std::nullopt;
  }
  const QMap<QString, mesai::GunSaati> *hafta = &p.gunler;
  // Declared outside the block below because `hafta` may point into it until the day has been
  // looked up.
  std::optional<HaftaDeseni> desen;
  if (kisi && !donusumler.isEmpty()) {
    const auto d = donusumler.constFind(*kisi);
    // A rotation replaces the stored week only from next Monday on; the current week keeps the
    // program itself. Where the rotation yields no pattern, the program's own days stay in force.
    if (d != donusumler.cend() && d->has_value() && g.sonrakiHafta) {
      desen = ekip_vardiya::donusumDeseni(**d, g.gun);
      if (desen) hafta = &*desen;
    }
  }
  const auto e = hafta->constFind(g.ad);
  if (e == hafta->cend() || e->baslangic == QLatin1String("izin")) return std::nullopt;
  const auto b = dakika(e->baslangic), s = dakika(e->bitis);
  if (!b || !s) return std::nullopt;
  if (*b < *s) return QPair<int, int>{*b, *s};
  // An end at or before the start falls on the next day: 22:00 to 06:00 becomes 1320 to 1800.
  return QPair<int, int>{*b, *s + 1440};
}

QHash<QString, QString> PlanDurumu::adlar() const {
  QHash<QString, QString> a;
  a.reserve(planKuryeleri.size());
  for (const PlanKisi &k : planKuryeleri) a.insert(k.tel, k.adSoyad);
  return a;
}

QList<PlanDurumu::ProgramEki> PlanDurumu::programEkleri(const Programlar &programlar,
                                                        const QHash<QString, QString> &adlar) const {
  QList<ProgramEki> l;
  l.reserve(programlar.size());
  for (const auto &pr : programlar) {
    const auto ek = ekKesik.constFind(pr.first);
    // Entries keep the order of `programlar`, as they are matched by index later. The pointer
    // leads into `ekKesik`, so the list must not outlive a change to that map.
    l.append({adlar.value(pr.first, pr.first), ek != ekKesik.cend() ? &*ek : nullptr});
  }
  return l;
}

QList<KisiAraligi> PlanDurumu::gunAraliklari(const QString &gun, const Programlar &programlar,
                                             const QHash<QString, QString> *adHaritasi,
                                             const QList<ProgramEki> *ekler) const {
  QList<KisiAraligi> l;
  const qint64 D = planGunBasi(gun);
  const qint64 O = D + qint64(acilisDk()) * kPlanDakikaMs;
  const qint64 C = D + qint64(kapanisDk()) * kPlanDakikaMs;
  // On the courier page past days show the shifts actually worked, not the plan, and only those
  // that overlap the opening hours.
  if (kuryeSayfasi && gun < bugun) {
    for (const PlanOturumu &o : oturumlar)
      if (o.baslangic < C && o.bitis > O) l.append({o.ad, o.baslangic, o.bitis, false, o.tel, o.tur});
    return l;
  }
  QHash<QString, QString> kendiAdlari;
  if (!adHaritasi) {
    kendiAdlari = adlar();
    adHaritasi = &kendiAdlari;
  }
  auto adi = [&](const QString &t) { return adHaritasi->value(t, t); };
  l.reserve(programlar.size() + ekKesik.size());
  const GunBilgisi bilgi = gunBilgisi(gun);
  for (qsizetype i = 0; i < programlar.size(); ++i) {
    const auto &[tel, p] = programlar.at(i);
    const auto a = gunAraligi(p, bilgi, &tel);
    if (!a) continue;
    const qint64 bas = D + qint64(a->first) * kPlanDakikaMs, bit = D + qint64(a->second) * kPlanDakikaMs;
    const EkKesik *ek = nullptr;
    if (ekler) {
      // Matched by position: `ekler` must come from `programEkleri()` called with this same list
      // of programs.
      ek = ekler->at(i).ekKesik;
    } else if (const auto e = ekKesik.constFind(tel); e != ekKesik.cend()) {
      ek = &*e;
    }
    const QString ad = ekler ? ekler->at(i).ad : adi(tel);
    if (!ek || ek->kesik.isEmpty()) {
      l.append({ad, bas, bit, true, tel, p.tur});
      continue;
    }
    // Each cut-out is taken away from all pieces left so far: 09:00 to 17:00 with 12:00 to 13:00
    // cut leaves 09:00 to 12:00 and 13:00 to 17:00. A cut-out over the whole shift leaves nothing,
    // and one that merely touches an edge changes nothing.
    Araliklar parcalar{{bas, bit}};
    for (const auto &[kb, ks] : ek->kesik) {
      Araliklar yeni;
      for (const auto &[pb, ps] : parcalar) {
        if (kb < ps && ks > pb) {
          if (pb < kb) yeni.append({pb, kb});
          if (ks < ps) yeni.append({ks, ps});
        } else {
          yeni.append({pb, ps});
        }
      }
      parcalar = yeni;
    }
    for (const auto &[pb, ps] : parcalar) l.append({ad, pb, ps, true, tel, p.tur});
  }
  // Runs over all of `ekKesik`, so planned extra work appears even for someone without a program
  // that day. An interval that overlaps the opening hours is kept at full length, not trimmed to
  // them.
  for (auto it = ekKesik.cbegin(); it != ekKesik.cend(); ++it)
    for (const auto &[b, s] : it->ek)
      if (b < C && s > O) l.append({adi(it.key()), b, s, false, it.key(), QStringLiteral("yan")});
  if (!disProgramlar.isEmpty()) {
    // Work at other businesses is listed only for people this planner knows, whether or not they
    // have a program here.
    QSet<QString> bilinen;
    for (const auto &pr : programlar) bilinen.insert(pr.first);
    for (const PlanKisi &k : planKuryeleri) bilinen.insert(k.tel);
    for (auto it = disProgramlar.cbegin(); it != disProgramlar.cend(); ++it) {
      if (!bilinen.contains(it.key())) continue;
      for (const DisProgram &d : *it) {
        // No person is passed, so that a rotation stored in this snapshot is not applied to
        // another business's program.
        const auto a = gunAraligi(d.program, bilgi, nullptr);
        if (!a) continue;
        l.append({adi(it.key()) + QStringLiteral(" · ") + d.firmaAd + QStringLiteral("'da"),
                  D + qint64(a->first) * kPlanDakikaMs, D + qint64(a->second) * kPlanDakikaMs, false,
                  it.key(), QStringLiteral("yan")});
      }
    }
  }
  return l;
}

QPair<int, double> PlanDurumu::gereken(const QString &gun, int dilim) const {
  int g = isoGun(gun);
  // A slice past midnight belongs to the next weekday: minute 1500 of a Sunday is read as Monday,
  // hour 1.
  if (dilim >= 1440) g = g == 7 ? 1 : g + 1;
  return saatGereken(g, ((dilim / 60) % 24 + 24) % 24);
}

QPair<int, double> PlanDurumu::saatGereken(int g, int s) const {
  // A weekday outside 1 to 7, such as the 0 of an unreadable key, counts as no load.
  const double y = g >= 1 && g <= 7 ? yuk_[g][s] : 0;
  // Without settings the need is the load over the capacity, rounded up: 7 packages at a capacity
  // of 3 need 3 people. The floor of 0.5 keeps a zero capacity from dividing by zero.
  int ihtiyac = 0;
  if (!ayarlar)
    // Capped as ekip_yuk::gerekenHesapla caps it.
    ihtiyac =
        y > 0 ? int(json::tamKisim(std::min(std::ceil(y / std::max(kapasite, 0.5)), 1e6)).value_or(0)) : 0;
  else
    ihtiyac = ekip_yuk::gerekenHesapla(y, *ayarlar, g, s);
  return {ihtiyac, y};
}

QPair<int, double> GerekenTablosu::operator()(int isoGun, int dilim) {
  int g = isoGun;
  if (dilim >= 1440) g = g == 7 ? 1 : g + 1;
  const int s = ((dilim / 60) % 24 + 24) % 24;
  // One slot per weekday and hour, so Tuesday 14:00 is 2 * 24 + 14 = 62, and both half hours of an
  // hour share it. Answers are kept for the table's lifetime, so a change of load or settings
  // calls for a new table.
  std::optional<QPair<int, double>> &h = t_[std::size_t(std::clamp(g, 0, 7) * 24 + s)];
  if (!h) h = d_.saatGereken(g, s);
  return *h;
}

QList<int> PlanDurumu::eksikDizisi(const QString &gun, const Programlar &programlar) const {
  // The day's facts and each person's span are worked out once here, before the loop over the
  // slices. Only programs count as cover; the extra work and cut-outs in `ekKesik` do not enter.
  const GunBilgisi bilgi = gunBilgisi(gun);
  QList<QPair<int, int>> spanlar;
  spanlar.reserve(programlar.size());
  for (const auto &[tel, p] : programlar)
    if (const auto a = gunAraligi(p, bilgi, &tel)) spanlar.append(*a);
  const int iso = isoGun(gun);
  GerekenTablosu gereken(*this);
  const QList<int> ds = dilimler();
  QList<int> l;
  l.reserve(ds.size());
  for (int s : ds) {
    // Anyone present for part of a slice covers all of it: a start at 09:10 counts for the slice
    // from 09:00. Surplus people give 0, not a negative shortage.
    int kapsayan = 0;
    for (const auto &[b, e] : spanlar)
      if (b < s + 30 && s < e) ++kapsayan;
    l.append(std::max(0, gereken(iso, s).first - kapsayan));
  }
  return l;
}

QList<Blok> bloklaraBol(const QList<int> &sayilar, const QList<int> &dilimler) {
  QList<Blok> l;
  const int n = int(sayilar.size());
  int i = 0;
  while (i < n) {
    if (sayilar[i] <= 0) {
      ++i;
      continue;
    }
    int j = i;
    int adet = 0;
    while (j < n && sayilar[j] >= 1) adet = std::max(adet, sayilar[j++]);
    int ilk = i, son = j;
    // Runs under four slices are widened to two hours, forward first and then backward at the end
    // of the day: with 28 slices, a run over 26 and 27 becomes 24 to 27.
    if (j - i < 4) {
      son = std::min(n, i + 4);
      ilk = std::max(0, son - 4);
    }
    l.append({adet, dilimler.value(ilk), dilimler.value(son - 1) + 30});
    // Goes on from the end of the run itself, not of the widened block, so a shortage just after
    // it still gets its own block.
    i = j;
  }
  return l;
}

QList<Vardiya> vardiyalaraBol(const QList<int> &sayilar, const QList<int> &dilimler, int w0, int w1,
                              int uzunluk) {
  QList<int> c = sayilar;
  QList<Vardiya> l;
  // Each round lays one shift from the first to the last slice still short and takes one person
  // off every short slice it covers. Counts of 2 and 1 thus need two rounds. The limit of 20 also
  // ends the loop when shortages remain.
  for (int tur = 0; tur < 20; ++tur) {
    int k = -1, son = -1;
    for (int i = 0; i < c.size(); ++i)
      if (c[i] > 0) {
        if (k < 0) k = i;
        son = i;
      }
    if (k < 0) break;
    // The wanted length is cut to the window, since a shift cannot be longer than `w0` to `w1`.
    const int L = std::min(uzunluk, w1 - w0);
    int bas = dilimler.value(k);
    int bit = dilimler.value(son) + 30;
    bit = std::min(w1, std::max(bas + L, std::min(bit, bas + (w1 - w0))));
    // Near the end of the window the shift grows backward. With a window of 540 to 1380, a length
    // of 480 and only 1320 short, the end stops at 1380 and the start moves back to 900, giving
    // 15:00 to 23:00.
    if (bit - bas < L) bas = std::max(w0, bit - L);
    bit = std::min(w1, std::max(bit, bas + L));
    l.append({bas, bit});
    for (int i = 0; i < c.size(); ++i)
      if (dilimler.value(i) >= bas && dilimler.value(i) < bit && c[i] > 0) --c[i];
  }
  return l;
}

}  // namespace mesai_plani

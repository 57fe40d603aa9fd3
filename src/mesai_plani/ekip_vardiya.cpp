/*
 * Converts in both directions between shift definitions with first shifts and the week patterns of
 * a rotation. The common rule is modular: with n definitions, a person who starts on position p
 * works definition (p + k) mod n in week k. Day keys are moved and compared through 12:00 UTC, and
 * clock times are compared as minutes. Reading a stored rotation finds its first definition, moves
 * it forward to the wanted start Monday and collects the hours that differ; writing builds the n
 * weeks and serialises them. Nothing is kept between calls, and the editing functions change the
 * assignments they are handed.
 */
#include "mesai_plani/ekip_vardiya.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "zemvar/deger.h"

Json VardiyaTanimi::json() const {
  Json j = Json::object();
  j["ad"] = json::ss(ad);
  j["pencereBas"] = json::ss(pencereBas);
  j["pencereBit"] = json::ss(pencereBit);
  j["bas"] = json::ss(bas);
  j["bit"] = json::ss(bit);
  Json g = Json::array();
  for (const QString &x : gunler) g.push_back(json::ss(x));
  j["gunler"] = g;
  return j;
}

namespace ekip_vardiya {

namespace {
// Only the first ten characters count, so a key with a time behind the date reads too. UTC has no
// clock changes, so steps of 86400 seconds land on noon of the intended date.
QDateTime vardiyaOgleni(const QString &gun) {
  const QDate d = QDate::fromString(gun.left(10), QStringLiteral("yyyy-MM-dd"));
  return QDateTime(d, QTime(12, 0), Qt::UTC);
}

QStringList pazartesidenCumartesiye() {
  QStringList l = mesai::gunAdlari();
  l.removeLast();
  return l;
}

VardiyaTanimi vardiyaTanimiKur(const char *ad, const char *pb, const char *ps, const char *b, const char *s) {
  return {QString::fromUtf8(ad), QString::fromUtf8(pb), QString::fromUtf8(ps),
          QString::fromUtf8(b),  QString::fromUtf8(s),  pazartesidenCumartesiye()};
}

// Week k of the default pair, as the derivation falls back to.
QStringList vardiyaHaftaGunleri(const HaftaDeseni &h) {
  // Walking the name list gives week order; the map's own keys would come out sorted by name.
  QStringList l;
  for (const QString &ad : mesai::gunAdlari())
    if (h.contains(ad)) l << ad;
  return l;
}
}  // namespace

QList<VardiyaTanimi> _varsayilan() {
  return {vardiyaTanimiKur("Sabah", "08:00", "23:00", "09:00", "21:00"),
          vardiyaTanimiKur("Akşam", "12:00", "03:00", "14:00", "02:00")};
}

VardiyaTanimi _ucuncu() { return vardiyaTanimiKur("Gece", "20:00", "08:00", "22:00", "08:00"); }

QString harf(int i) { return QString(QChar(u'A' + std::clamp(i, 0, 25))); }

QString gorunenAd(const QList<VardiyaTanimi> &v, int i) {
  if (i < 0 || i >= v.size()) return harf(i);
  return v[i].ad.isEmpty() ? harf(i) : v[i].ad;
}

QString tanimMetni(const QList<VardiyaTanimi> &v) {
  Json l = Json::array();
  for (const VardiyaTanimi &t : v) l.push_back(t.json());
  return json::qs(l.dump());
}

// A key that does not read as a date comes back unchanged.
QString _gunEkle(const QString &gun, int n) {
  const QDateTime t = vardiyaOgleni(gun);
  if (!t.isValid()) return gun;
  return t.addSecs(qint64(n) * 86400).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString _buPazartesi() {
  const QString bugun = mesai::turkiyeGunu();
  const QDate d = QDate::fromString(bugun, QStringLiteral("yyyy-MM-dd"));
  // dayOfWeek is 1 on Monday, so a Thursday (4) moves by -3 and a Sunday (7) by -6.
  return _gunEkle(bugun, d.isValid() ? 1 - d.dayOfWeek() : 0);
}

// Positive when a is later than b. Three days apart is 72 / 168 = 0.43 and gives 0; four days is
// 96 / 168 = 0.57 and gives 1. An unreadable day also gives 0, which callers cannot tell from the
// same week.
int _haftaFarki(const QString &a, const QString &b) {
  const QDateTime ta = vardiyaOgleni(a), tb = vardiyaOgleni(b);
  if (!ta.isValid() || !tb.isValid()) return 0;
  const double saat = double(tb.secsTo(ta) / 3600);
  return int(std::round(saat / 168.0));  // std::round: halves away from zero
}

std::optional<int> _dk(const QString &saat) {
  static const QRegularExpression desen(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
  const auto m = desen.match(saat);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

std::optional<mesai::GunSaati> _ilkSaat(const HaftaDeseni &hafta) {
  for (const QString &ad : mesai::gunAdlari()) {
    const auto it = hafta.constFind(ad);
    // An entry marked "izin" is a day off whose start holds no clock time, so the search goes on
    // to the next day.
    if (it != hafta.cend() && it->baslangic != QLatin1String("izin")) return *it;
  }
  return std::nullopt;
}

// No pattern and a week without entries give the same text, seven empty parts, so a comparison
// through this form treats them as equal.
QString _kanonik(const std::optional<HaftaDeseni> &hafta) {
  QStringList p;
  for (const QString &ad : mesai::gunAdlari()) {
    if (!hafta) {
      p << QString();
      continue;
    }
    const auto it = hafta->constFind(ad);
    p << (it == hafta->cend() ? QString() : it->baslangic + u'-' + it->bitis);
  }
  return p.join(u'|');
}

std::optional<HaftaDeseni> donusumDeseni(const Donusum &d, const QString &gun) {
  if (d.haftalar.isEmpty()) return std::nullopt;
  const QDate t = QDate::fromString(gun.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!t.isValid()) return std::nullopt;
  const QString pazartesi = _gunEkle(gun, 1 - t.dayOfWeek());
  const int w = _haftaFarki(pazartesi, d.bas);
  // Besides meaning "not started yet", this keeps the index below from going negative. With two
  // weeks stored, the fourth week of the rotation has w = 3 and takes 3 % 2 = week 1.
  if (w < 0) return std::nullopt;
  return d.haftalar.at(w % int(d.haftalar.size()));
}

QList<HaftaDeseni> donusumHaftalari(const QList<VardiyaTanimi> &v, int ilk, const SaatFarklari &farklar) {
  QList<HaftaDeseni> l;
  const int n = int(v.size());
  if (n == 0) return l;
  for (int k = 0; k < n; ++k) {
    // The second modulo lifts a negative remainder into 0..n-1. With n = 3 and ilk = 2 the weeks
    // use definitions 2, 0, 1.
    const int d = ((ilk + k) % n + n) % n;
    const auto f = farklar.constFind(d);
    const mesai::GunSaati s = f != farklar.cend() ? *f : mesai::GunSaati{v[d].bas, v[d].bit};
    HaftaDeseni h;
    for (const QString &g : v[d].gunler) h.insert(g, s);
    l.append(h);
  }
  return l;
}

int vardiyaBul(const QList<VardiyaTanimi> &v, const QString &saat) {
  const auto m = _dk(saat);
  if (!m) return -1;
  int en = -1, enUzak = 0;
  for (int i = 0; i < v.size(); ++i) {
    const auto c = _dk(v[i].pencereBas);
    if (!c) continue;
    // Distance on a 24-hour circle: 23:30 against 00:30 differs by 1380 minutes one way and 60 the
    // other, so 60 counts. On a tie the earlier definition stays, because only a smaller distance
    // replaces it.
    const int fark = std::abs(*m - *c) % 1440;
    const int uzak = std::min(fark, 1440 - fark);
    if (en < 0 || uzak < enUzak) {
      en = i;
      enUzak = uzak;
    }
  }
  return en;
}

// Reverses donusumHaftalari: week i belongs to definition (ilk + i) mod n. Only the first working
// day of a week is compared, and its hours stand for the whole week.
SaatFarklari kayitliSaatler(const QList<VardiyaTanimi> &v, int ilk, const QList<HaftaDeseni> &haftalar) {
  SaatFarklari f;
  const int n = int(v.size());
  if (n == 0) return f;
  for (int i = 0; i < haftalar.size(); ++i) {
    const int d = ((ilk + i) % n + n) % n;
    const auto q = _ilkSaat(haftalar[i]);
    if (!q) continue;
    if (q->baslangic != v[d].bas || q->bitis != v[d].bit) f.insert(d, *q);
  }
  return f;
}

QList<VardiyaTanimi> _donusumdenVardiyalar(const Donusumler &donusumler) {
  const Donusum *ilk = nullptr;
  for (const auto &[tel, d] : donusumler)
    if (d && (d->haftalar.size() == 2 || d->haftalar.size() == 3)) {
      ilk = &*d;
      break;
    }
  if (!ilk) return _varsayilan();
  static const char *adlar[] = {"Sabah", "Akşam", "Gece"};
  QList<VardiyaTanimi> l;
  for (int i = 0; i < ilk->haftalar.size(); ++i) {
    const auto q = _ilkSaat(ilk->haftalar[i]);
    const QStringList gunler = vardiyaHaftaGunleri(ilk->haftalar[i]);
    if (!q || gunler.isEmpty()) return _varsayilan();
    // A stored week carries no window of its own, so its working hours fill both the window and
    // the hours.
    l.append({QString::fromUtf8(adlar[i]), q->baslangic, q->bitis, q->baslangic, q->bitis, gunler});
  }
  return l;
}

Atamalar _kayittan(const QList<VardiyaTanimi> &v, const QStringList &kisiler, const Donusumler &donusumler,
                   const QString &s) {
  Atamalar a;
  const int n = int(v.size());
  // Holds pointers into donusumler, which must stay unchanged while this runs. If a key occurs
  // twice, the later record wins.
  QHash<QString, const Donusum *> bul;
  for (const auto &[tel, d] : donusumler)
    if (d) bul.insert(tel, &*d);
  for (const QString &tel : kisiler) {
    a.ilk.insert(tel, -1);
    const Donusum *d = bul.value(tel);
    // A rotation with another number of weeks than there are definitions cannot be mapped onto
    // them, so the person stays at -1.
    if (!d || d->haftalar.size() != n || n == 0) continue;
    const int w = _haftaFarki(s, d->bas);
    if (w < 0) continue;
    int ilk = -1;
    if (d->ilk) {
      ilk = *d->ilk;
    } else if (const auto q = _ilkSaat(d->haftalar.first())) {
      ilk = vardiyaBul(v, q->baslangic);
    }
    if (ilk < 0) continue;
    // Moves the first shift on by the weeks passed: ilk 1, w 3 and n 2 give (3 + 1) % 2 = 0. The
    // overrides below need the unshifted ilk, because the stored weeks count from the rotation's
    // own start.
    a.ilk.insert(tel, ((w + ilk) % n + n) % n);
    const SaatFarklari f = kayitliSaatler(v, ilk, d->haftalar);
    if (!f.isEmpty()) a.saatler.insert(tel, f);
  }
  return a;
}

void _esitBol(Atamalar &a, const QStringList &kisiler, int n) {
  const int m = int(kisiler.size());
  // Integer division forms contiguous blocks: five people on two shifts get 0, 0, 0, 1, 1. An
  // empty list never reaches the division by m.
  for (int i = 0; i < m; ++i) a.ilk.insert(kisiler[i], n * i / m);
}

int _saatlerineGore(Atamalar &a, const QList<VardiyaTanimi> &v, const QStringList &kisiler,
                    const QHash<QString, HaftaDeseni> &yayinli) {
  int atanan = 0;
  for (const QString &tel : kisiler) {
    const auto y = yayinli.constFind(tel);
    if (y == yayinli.cend()) continue;
    const auto q = _ilkSaat(*y);
    if (!q) continue;
    const int d = vardiyaBul(v, q->baslangic);
    if (d < 0) continue;
    a.ilk.insert(tel, d);
    // Indexing creates an entry when there is none, so an empty one is taken out again below.
    // Overrides on the person's other definitions are kept.
    SaatFarklari &f = a.saatler[tel];
    if (q->baslangic == v[d].bas && q->bitis == v[d].bit)
      f.remove(d);
    else
      f.insert(d, *q);
    if (f.isEmpty()) a.saatler.remove(tel);
    ++atanan;
  }
  return atanan;
}

// Positions are the only link between people and definitions, so both maps must follow the
// removal. Taking out 0 of three sends its people to -1 and moves 1 to 0 and 2 to 1.
void _kaldir(QList<VardiyaTanimi> &v, Atamalar &a, int r) {
  if (r < 0 || r >= v.size()) return;
  v.removeAt(r);
  for (auto it = a.ilk.begin(); it != a.ilk.end(); ++it) {
    if (*it == r)
      *it = -1;
    else if (*it > r)
      --*it;
  }
  for (auto it = a.saatler.begin(); it != a.saatler.end(); ++it) {
    SaatFarklari yeni;
    for (auto f = it->cbegin(); f != it->cend(); ++f) {
      if (f.key() == r) continue;
      yeni.insert(f.key() > r ? f.key() - 1 : f.key(), f.value());
    }
    *it = yeni;
  }
}

Json donusumYazimi(const QString &bas, int ilk, const QList<HaftaDeseni> &haftalar) {
  Json d = Json::object();
  d["bas"] = json::ss(bas);
  d["ilk"] = ilk;
  Json h = Json::array();
  for (const HaftaDeseni &hafta : haftalar) {
    Json w = Json::object();
    for (const QString &ad : mesai::gunAdlari()) {
      const auto it = hafta.constFind(ad);
      if (it == hafta.cend()) continue;
      Json g = Json::object();
      g["baslangic"] = json::ss(it->baslangic);
      g["bitis"] = json::ss(it->bitis);
      w[json::ss(ad)] = g;
    }
    h.push_back(w);
  }
  d["haftalar"] = h;
  return d;
}

// Compares what applies in each week, not the stored start or order: weeks [X, Y] begun one week
// before s equal new weeks [Y, X] from s. Both sides repeat after n weeks, so n comparisons settle
// the later weeks too.
bool ayniDonusum(const Donusum &kayitli, const QString &s, const QList<HaftaDeseni> &yeni) {
  if (kayitli.haftalar.size() != yeni.size()) return false;
  for (int j = 0; j < yeni.size(); ++j)
    if (_kanonik(donusumDeseni(kayitli, _gunEkle(s, 7 * j))) != _kanonik(yeni[j])) return false;
  return true;
}

}  // namespace ekip_vardiya

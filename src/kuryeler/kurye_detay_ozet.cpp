/*
 * Turns a courier's stored packages and shifts into the figures and Turkish sentences his page
 * shows. `Ozet` reduces the packages to finished deliveries once, in its constructor; its totals
 * are then passes over those deliveries and the shifts from a given start moment, and the text
 * methods are built on these totals. The stored `simdi_` stands in as the end of whatever is still
 * running, so the figures agree with each other. The free functions before the class supply the
 * calendar borders, the duration text and the rules for typed times and error texts.
 */
#include "kuryeler/kurye_detay_ozet.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "platform/hatalar.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/para.h"

namespace kurye_detay {

namespace {
constexpr qint64 gunMs = 86400000;

QDateTime yerel(qint64 t) { return QDateTime::fromMSecsSinceEpoch(t); }
qint64 gununBasi(const QDate &d) { return d.startOfDay().toMSecsSinceEpoch(); }
QString ikiHane(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString gunAy(qint64 t) {
  const QDate d = yerel(t).date();
  return ikiHane(d.day()) + QLatin1Char('.') + ikiHane(d.month());
}
// The whole trimmed text must be a number: " 7 " gives 7, but "7a" gives 0 and not 7. A minus sign
// is accepted, so callers can get a negative value.
int tamYaDaSifir(const QString &s) {
  bool tamam = false;
  const int n = s.trimmed().toInt(&tamam);
  return tamam ? n : 0;
}
}  // namespace

qint64 _gunBasi(qint64 t) { return gununBasi(yerel(t).date()); }

// Qt numbers Monday as 1, so a Wednesday (3) goes back two days and a Monday none.
qint64 _haftaBasi(qint64 t) { return _gunBasi(t) - qint64(yerel(t).date().dayOfWeek() - 1) * gunMs; }

qint64 _ayBasi(qint64 t) {
  const QDate d = yerel(t).date();
  return gununBasi(QDate(d.year(), d.month(), 1));
}

QString _haftaEtiketi(qint64 t) {
  const qint64 pzt = _haftaBasi(t);
  // 518400000 ms is six days: a week whose Monday is 29.09 reads "29.09 – 05.10".
  return gunAy(pzt) + QStringLiteral(" – ") + gunAy(pzt + 518400000);
}

QString _sure(qint64 ms) {
  ms = std::max<qint64>(ms, 0);
  // Seconds are cut off, not rounded, and hours do not roll over into days: 5430000 ms reads "1 sa
  // 30 dk", 90000000 ms reads "25 sa 0 dk".
  return QStringLiteral("%1 sa %2 dk").arg(ms / 3600000).arg((ms % 3600000) / 60000);
}

qint64 _saatiZamanaCevir(qint64 ms, const QString &saat) {
  const QStringList p = saat.split(QLatin1Char(':'));
  const int sa = p.size() > 0 ? tamYaDaSifir(p[0]) : 0;
  const int dk = p.size() > 1 ? tamYaDaSifir(p[1]) : 0;
  const QDate d = yerel(ms).date();
  // The time is added to midnight as seconds instead of being built as a QTime, so "24:00" gives
  // the next midnight rather than an invalid time. A missing or unreadable part counts as 0.
  return QDateTime(d, QTime(0, 0)).addSecs(qint64(sa) * 3600 + qint64(dk) * 60).toMSecsSinceEpoch();
}

QString hataYazisi(std::exception_ptr hata) {
  try {
    // `hata` must hold an exception, since rethrowing an empty pointer is undefined. The two
    // specific types are caught before std::exception so that their own text fields are used.
    std::rethrow_exception(hata);
  } catch (const ArkaUcHatasi &h) {
    return h.mesaj;
  } catch (const AgHatasi &h) {
    return h.metin;
  } catch (const std::exception &h) {
    return QString::fromUtf8(h.what());
  } catch (...) {  // an error of no known kind has no text
    return {};
  }
}

QString _sunucuHataMetni(const QString &metin) {
  static const QString kod = QStringLiteral("MESAI_ACIK:");
  const qsizetype i = metin.indexOf(kod);
  // Whatever stands before the code is dropped with it: "X MESAI_ACIK: abc" gives "abc".
  if (i >= 0) return metin.mid(i + kod.size()).trimmed();
  // A text with one of these case-sensitive words is taken as meant for the user and shown without
  // its leading capital-letter code, so "ABC_D: Bitiş ..." becomes "Bitiş ...". Other texts are
  // replaced by the general sentence below.
  for (const char *k : {"mesai", "Mesai", "Bitiş", "Başlangıç", "saatler"})
    if (metin.contains(QString::fromUtf8(k))) {
      static const QRegularExpression bas(QStringLiteral("^[A-Z_]+: "));
      QString m = metin;
      m.remove(bas);
      return m;
    }
  return QStringLiteral("İşlem yapılamadı. Yetkinizi ve bağlantınızı kontrol edin.");
}

QString _sunucuHataMetni(std::exception_ptr hata) { return _sunucuHataMetni(hataYazisi(hata)); }

int dakikalar(const QString &saat, const QString &dakika) {
  return tamYaDaSifir(saat) * 60 + tamYaDaSifir(dakika);
}

Pencere pencere(qint64 simdi, const QString &bas, const QString &bit) {
  Pencere p;
  p.bas = _saatiZamanaCevir(simdi, bas);
  // At 00:30 a start of "22:00" would lie 21.5 hours ahead, so it becomes yesterday's. The
  // one-minute margin keeps a start typed for the minute about to begin on today.
  if (p.bas - simdi > 60000) p.bas -= gunMs;
  // The end is placed on the start's day, not on today, so this must follow the correction above.
  // With yesterday 22:00 as the start, "02:00" first falls before it and then moves to today
  // 02:00. An end equal to the start gives a full day.
  p.bit = _saatiZamanaCevir(p.bas, bit);
  if (p.bit <= p.bas) p.bit += gunMs;
  return p;
}

Aralik cikisAraligi(qint64 simdi, const std::optional<GeciciProgram> &gecici) {
  // 2678400000 ms is 31 days.
  if (!gecici) return {simdi - 2678400000LL, simdi};
  const qint64 bas = mesai::gunBasiMs(gecici->bas);
  // One day plus 12 hours after the last day's midnight: a last day of 10 March ends the range on
  // 11 March at 12:00.
  const qint64 bit = mesai::gunBasiMs(gecici->bit) + gunMs + 43200000;
  return {bas, bit};
}

QString _g(const std::optional<kuryeler_arka::kurye_hakedisi::Gecikme> &g) {
  if (!g || !g->adet || *g->adet <= 0) return QStringLiteral("yok");
  return g->adetYazi + QStringLiteral(" kez, ") + g->dk + QStringLiteral(" dk");
}

QString _g(const Json &deger) { return _g(kuryeler_arka::kurye_hakedisi::gecikme(deger)); }

QList<GecmisPaketi> turunPaketleri(const QList<GecmisPaketi> &paketler, const QString &tur) {
  // A package without a kind passes for whichever `tur` is asked, so it can count on more than one
  // page.
  QList<GecmisPaketi> l;
  for (const GecmisPaketi &p : paketler)
    if (p.kuryeTuru.isEmpty() || p.kuryeTuru == tur) l << p;
  return l;
}

// ---- Ozet ----

Ozet::Ozet(const QList<GecmisPaketi> &paketler, QList<MesaiOturumu> mesailer, qint64 simdi,
           std::optional<kuryeler_arka::kurye_hakedisi::Ozet> hakedis)
    : mesailer_(std::move(mesailer)), simdi_(simdi), hakedis_(std::move(hakedis)) {
  for (const GecmisPaketi &p : paketler)
    if (p.durum == u"teslimEdildi") teslimler_.append({p.zaman, json::gercek(p.tutar)});
}

Sayim Ozet::say(qint64 beri) const {
  Sayim s;
  for (const Teslim &t : teslimler_)
    if (t.zaman >= beri) {
      ++s.adet;
      s.toplam += t.tutar;
    }
  return s;
}

// A shift belongs wholly to the moment it started. One from 22:00 to 02:00 adds nothing to the
// second day's total, and its four hours are not split at midnight. Breaks are not subtracted.
qint64 Ozet::sureTop(qint64 beri, bool yalnizDisi) const {
  qint64 top = 0;
  for (const MesaiOturumu &m : mesailer_)
    if (m.baslangic >= beri && (!yalnizDisi || m.mesaiDisi)) top += bitisi(m) - m.baslangic;
  return top;
}

qint64 Ozet::mesai(qint64 beri) const { return sureTop(beri, false); }
qint64 Ozet::mesaiDisi(qint64 beri) const { return sureTop(beri, true); }

qint64 Ozet::mola(qint64 beri) const {
  qint64 top = 0;
  for (const MesaiOturumu &m : mesailer_)
    if (m.baslangic >= beri)
      for (const MesaiMolasi &mo : m.molalar) top += (mo.bitis ? *mo.bitis : simdi_) - mo.baslangic;
  return top;
}

GunBolumu Ozet::bugunBolumu(bool disi) const {
  GunBolumu b;
  const qint64 gun = _gunBasi(simdi_);
  // The pointers refer to elements of `mesailer_`, which this method leaves unchanged.
  QList<const MesaiOturumu *> secili;
  for (const MesaiOturumu &m : mesailer_)
    if (m.baslangic >= gun && m.mesaiDisi == disi) {
      secili << &m;
      if (!m.bitis) b.acik = true;
      b.sure += bitisi(m) - m.baslangic;
    }
  for (const Teslim &t : teslimler_)
    for (const MesaiOturumu *m : secili)
      if (m->baslangic <= t.zaman && t.zaman <= bitisi(*m)) {
        ++b.paket;
        break;
      }
  return b;
}

const MesaiOturumu *Ozet::acik() const {
  for (const MesaiOturumu &m : mesailer_)
    if (!m.bitis) return &m;
  return nullptr;
}

const MesaiOturumu *Ozet::buMesai() const {
  if (const MesaiOturumu *a = acik()) return a;
  // With no shift open, the first entry stands for the last shift, which relies on the list coming
  // newest first. The pointer lives only as long as this object; an empty list gives null.
  return mesailer_.isEmpty() ? nullptr : &mesailer_.first();
}

QString Ozet::buMesaiMetni() const {
  if (!buMesaiMetni_) buMesaiMetni_ = buMesaiMetniYap();
  return *buMesaiMetni_;
}

QString Ozet::buMesaiMetniYap() const {
  const MesaiOturumu *m = buMesai();
  if (!m) return QStringLiteral("Bu mesaide: kayıtlı mesai yok");
  const qint64 son = bitisi(*m);
  int n = 0;
  for (const Teslim &t : teslimler_)
    if (m->baslangic <= t.zaman && t.zaman <= son) ++n;
  QString etiket;
  // The planned end is mentioned only while a shift is open; a finished one is measured by its
  // real end.
  if (!buMesaiAcik()) {
    etiket = QStringLiteral("Son mesaide");
  } else {
    etiket = QStringLiteral("Bu mesaide");
    if (m->planliBitis)
      etiket += QStringLiteral(" (") + tema::saatMetni(*m->planliBitis) + QStringLiteral("'e kadar)");
  }
  QString s = etiket + QStringLiteral(": ") + QString::number(n) + QStringLiteral(" paket, ") +
              _sure(son - m->baslangic);
  if (m->mesaiDisi) s += QStringLiteral(" — ek mesai");
  return s;
}

QString Ozet::bugunMetni() const {
  if (!bugunMetni_) bugunMetni_ = bugunMetniYap();
  return *bugunMetni_;
}

QString Ozet::bugunMetniYap() const {
  const GunBolumu asil = bugunBolumu(false), ek = bugunBolumu(true);
  const QString parca =
      _sure(asil.sure) + QLatin1Char(' ') + QString::number(asil.paket) + QStringLiteral(" paket");
  // Without overtime the regular part stands alone, with no "asıl mesai" label to set it apart.
  if (ek.sure < 1) return QStringLiteral("Bugün: ") + parca;
  return QStringLiteral("Bugün asıl mesai ") + parca + QStringLiteral(" · ek mesai ") +
         (ek.acik ? QStringLiteral("şu ana kadar ") : QString()) + _sure(ek.sure) + QLatin1Char(' ') +
         QString::number(ek.paket) + QStringLiteral(" paket");
}

QList<OzetSatiri> Ozet::satirlar(const QString &tur,
                                 const std::optional<kuryeler_arka::kurye_hakedisi::Duzen> &duzen) const {
  const bool yan = tur == u"yan";
  const bool aylik = duzen && duzen->aylik;
  // The member pointer picks which period's estimate to add. The result is empty for "yan", for a
  // monthly arrangement, whose estimate has its own line below, and when the earnings or that one
  // figure are absent.
  auto kaz = [&](std::optional<double> kuryeler_arka::kurye_hakedisi::Ozet::*k) -> QString {
    if (yan || aylik || !hakedis_) return {};
    const std::optional<double> z = (*hakedis_).*k;
    if (!z) return {};
    return QStringLiteral(" — tahmini kazanç ") + para::metin(*z);
  };
  auto sayim = [](const Sayim &s) {
    return QString::number(s.adet) + QStringLiteral(" paket, ") + para::metin(s.toplam);
  };
  auto ekMesai = [this](qint64 beri) -> QString {
    const qint64 d = mesaiDisi(beri);
    if (d < 1) return {};
    return QStringLiteral(" (") + _sure(d) + QStringLiteral(" ek mesai)");
  };
  const qint64 gun = _gunBasi(simdi_), hafta = _haftaBasi(simdi_), ay = _ayBasi(simdi_);
  QList<OzetSatiri> l;
  {
    const GunBolumu asil = bugunBolumu(false), ek = bugunBolumu(true);
    QString dokum;
    // The packages in this breakdown are those delivered during today's shifts, while the count
    // before it takes every delivery since midnight.
    if (ek.sure >= 1)
      dokum = QStringLiteral(" (asıl ") + _sure(asil.sure) + QLatin1Char(' ') + QString::number(asil.paket) +
              QStringLiteral(" paket, ek mesai ") + (ek.acik ? QStringLiteral("şu ana kadar ") : QString()) +
              _sure(ek.sure) + QLatin1Char(' ') + QString::number(ek.paket) + QStringLiteral(" paket)");
    l.append({QStringLiteral("Bugün: ") + sayim(say(gun)) + QStringLiteral(" — mesai ") + _sure(mesai(gun)) +
                  dokum + QStringLiteral(", mola ") + _sure(mola(gun)) +
                  kaz(&kuryeler_arka::kurye_hakedisi::Ozet::bugun),
              OzetSatiri::Tur::Duz});
  }
  l.append({QStringLiteral("Bu hafta (") + _haftaEtiketi(simdi_) + QStringLiteral("): ") + sayim(say(hafta)) +
                QStringLiteral(" — mesai ") + _sure(mesai(hafta)) + ekMesai(hafta) +
                QStringLiteral(", mola ") + _sure(mola(hafta)) +
                kaz(&kuryeler_arka::kurye_hakedisi::Ozet::hafta),
            OzetSatiri::Tur::Duz});
  l.append({QStringLiteral("Bu ay: ") + sayim(say(ay)) + QStringLiteral(" — mesai ") + _sure(mesai(ay)) +
                ekMesai(ay) + QStringLiteral(", mola ") + _sure(mola(ay)) +
                kaz(&kuryeler_arka::kurye_hakedisi::Ozet::ay),
            OzetSatiri::Tur::Duz});
  // `aylik` is true only when `duzen` is set, so `duzen` can be dereferenced inside this block.
  if (!yan && aylik && hakedis_ && hakedis_->donem) {
    const kuryeler_arka::kurye_hakedisi::Donem &d = *hakedis_->donem;
    QString s = QStringLiteral("Bu dönem (ayın ") + duzen->sifirlamaGunu + QStringLiteral("'inden itibaren");
    if (const std::optional<qint64> b = d.baslangic) s += QStringLiteral(", ") + tema::tarihMetni(*b);
    s += QStringLiteral("): ") + d.paket.value_or(QStringLiteral("—")) + QStringLiteral(" paket, mesai ") +
         _sure(d.mesaiMs) + QStringLiteral(" — tahmini kazanç ") + para::metin(d.kazanc);
    const std::optional<double> maas = duzen->maas;
    if (maas && *maas > 0) s += QStringLiteral(" (maaş ") + para::metin(*maas) + QStringLiteral(" dahil)");
    l.append({s, OzetSatiri::Tur::Orta});
  }
  if (!duzen && !yan)
    l.append(
        {QStringLiteral("Hakediş düzeni tanımlı değil (Ayarlar → Hakediş düzeni)."), OzetSatiri::Tur::Ipucu});
  // Starting from 0, the epoch, takes in the whole stored list.
  l.append({QStringLiteral("Toplam (saklanan tüm kayıtlar): ") + sayim(say(0)), OzetSatiri::Tur::Duz});
  return l;
}

}  // namespace kurye_detay

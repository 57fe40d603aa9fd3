/*
 * Turns the archive procedures' answers into plain structs and sends the archive's requests to the
 * backend. A page travels in three steps: `sayfa` fetches the undecoded body, `sayfaHazirla`
 * groups its rows by month, and the position found there goes back through `yazildi`. The one
 * piece of shared state is the replaceable clock, which the lateness check reads through
 * `simdiMs`.
 */
#include "veri/disk_arsivi_kayitlari.h"

#include <QDateTime>
#include <QHash>
#include <stdexcept>

#include "platform/arka_uc.h"
#include "platform/arka_uc_ham.h"
#include "platform/hatalar.h"
#include "veri/isletme_sayisi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {

// Null alone gives nothing; other values are turned into text instead of being rejected for their
// type.
std::optional<QString> arsivMetni(const Json &j) {
  if (j.is_null()) return std::nullopt;
  return deger::metinHali(j);
}

// Returned by reference so that `saatAyarla` can replace the function in place; the local static
// exists from its first use, whatever the start-up order.
std::function<qint64()> &arsivSaatIslevi() {
  static std::function<qint64()> s;
  return s;
}

}  // namespace

ArsivCihazi ArsivCihazi::oku(const Json &j) {
  ArsivCihazi c;
  c.ad = arsivMetni(json::uye(j, "ad"));
  c.tur = arsivMetni(json::uye(j, "tur"));
  c.bu = json::dogruMu(j, "bu");
  return c;
}

ArsivDurumu ArsivDurumu::oku(const Json &j) {
  ArsivDurumu d;
  d.kurulu = json::dogruMu(j, "kurulu");
  d.klasor = json::metinMi(json::uye(j, "klasor"));
  d.sonYazim = json::tamSayiMi(json::uye(j, "sonYazim"));
  d.sonYazan = json::metinMi(json::uye(j, "sonYazan"));
  d.sonHata = json::metinMi(json::uye(j, "sonHata"));
  if (d.sonHata && d.sonHata->isEmpty()) d.sonHata.reset();
  d.sonHataZamani = json::tamSayiMi(json::uye(j, "sonHataZamani"));
  d.buYazar = json::dogruMu(j, "buYazar");
  d.buAna = json::dogruMu(j, "buAna");
  // Without a map here `ana` stays unset, so callers can tell "no main device" from a device
  // without a name.
  if (json::uye(j, "ana").is_object()) d.ana = ArsivCihazi::oku(json::uye(j, "ana"));
  for (const Json &y : json::liste(json::uye(j, "yazarlar")))
    if (y.is_object()) d.yazarlar << ArsivCihazi::oku(y);
  d.bekleyen = json::tamSayi(json::uye(j, "bekleyen"));
  d.enEskiBekleyen = json::tamSayiMi(json::uye(j, "enEskiBekleyen"));
  d.sunucuGun = json::kisaTamSayi(json::uye(j, "sunucuGun"), 90);
  return d;
}

bool ArsivDurumu::gecikti(qint64 simdi) const {
  if (!kurulu || bekleyen <= 0) return false;
  // With a last write at 1,000 the answer is still false at 86,401,000 and becomes true at
  // 86,401,001. A last write later than `simdi` gives a negative difference and is not late.
  return !sonYazim || simdi - *sonYazim > 86'400'000;
}

bool ArsivDurumu::gecikti() const { return gecikti(arsiv_kayitlari::simdiMs()); }

namespace arsiv_kayitlari {

void saatAyarla(std::function<qint64()> simdi) { arsivSaatIslevi() = std::move(simdi); }

qint64 simdiMs() { return arsivSaatIslevi() ? arsivSaatIslevi()() : QDateTime::currentMSecsSinceEpoch(); }

QString dosyaAdi(const QString &metin, const QString &yedek) {
  static const QString yasak = QStringLiteral("\\/:*?\"<>|");
  QString s;
  s.reserve(metin.size());
  bool bosluk = false;
  // `bosluk` remembers that the previous character was replaced: in "A/:B" the slash adds a space,
  // the colon adds nothing and B clears the flag, giving "A B". A real space counts as an ordinary
  // character, so "A / B" keeps three spaces.
  for (const QChar c : metin) {
    // Control characters would also let a name do what no folder name should.
    if (yasak.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) {
      if (!bosluk) s += QLatin1Char(' ');
      bosluk = true;
    } else {
      s += c;
      bosluk = false;
    }
  }
  s = s.trimmed();
  if (s.size() > 80) s.truncate(80);
  if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..")) return yedek;
  return s;
}

QString ayAnahtari(const Json &kayit, const char *zamanAlani) {
  const Json &z = json::uye(kayit, zamanAlani);
  const QString metin = z.is_null() ? QString() : deger::metinHali(z);
  if (metin.isEmpty()) return QStringLiteral("tarihsiz");
  // "2024-05-17" gives "2024-05". The key names a file, so the cut text still goes through the
  // name cleaning.
  return dosyaAdi(metin.left(7), QStringLiteral("tarihsiz"));
}

Sayfa sayfaHazirla(const QByteArray &govde, const char *zamanAlani) {
  const Json c = arka_uc_ham::coz(govde);
  Sayfa sayfa;
  const Json &son = json::uye(c, "son");
  // Holds pointers instead of copies, so the decoded page `c` must stay alive and unchanged until
  // the grouping loop has ended.
  QList<const Json *> satirlar;
  for (const Json &s : json::liste(json::uye(c, "satirlar")))
    if (s.is_object()) satirlar << &s;
  if (!son.is_object() || satirlar.isEmpty()) return sayfa;
  sayfa.son = son;
  // Counts the map rows only; items skipped above are not part of the number.
  sayfa.adet = satirlar.size();
  // Maps a month to its index in `sayfa.aylar`; an index stays valid when the list grows, a
  // reference might not. Rows of 2024-05, 2024-04 and 2024-05 make two entries, the third row
  // joining index 0.
  QHash<QString, qsizetype> sira;
  for (const Json *s : std::as_const(satirlar)) {
    const QString ay = ayAnahtari(*s, zamanAlani);
    auto it = sira.constFind(ay);
    if (it == sira.constEnd()) {
      it = sira.insert(ay, sayfa.aylar.size());
      sayfa.aylar.append(AyDosyasi{ay, {}});
    }
    QByteArray &b = sayfa.aylar[*it].satirlar;
    b += json::yaz(*s);
    // The last row gets its line break too, so blocks from successive pages can be appended
    // without joining two records.
    b += '\n';
  }
  return sayfa;
}

QCoro::Task<ArsivDurumu> durum(QString cihaz) {
  const Json c = co_await Agac::rpc(QStringLiteral("arsiv_durumu"), json::nesne("cihaz", json::ss(cihaz)));
  // Null goes on to `oku`; a list, text or number stops here instead of being read as a state.
  if (!c.is_null() && !c.is_object()) throw std::runtime_error("Arşiv durumu okunamadı.");
  co_return ArsivDurumu::oku(c);
}

QCoro::Task<QString> kur(QString cihaz, QString klasor, QString ad) {
  const Json c = co_await Agac::rpc(QStringLiteral("arsiv_kur"),
                                    json::nesne("cihaz", json::ss(cihaz), "klasor", json::ss(klasor), "ad",
                                                json::ss(ad), "tur", "windows"));
  const std::optional<QString> kimlik = arsivMetni(json::uye(c, "kimlik"));
  if (!kimlik)
    throw std::runtime_error("Arşiv kurulamadı: sunucu arşiv kimliği göndermedi. Yeniden deneyin.");
  co_return *kimlik;
}

QCoro::Task<> katil(QString cihaz, QString kimlik, QString ad) {
  co_await Agac::rpc(QStringLiteral("arsiv_katil"),
                     json::nesne("cihaz", json::ss(cihaz), "kimlik", json::ss(kimlik), "ad", json::ss(ad),
                                 "tur", "windows"));
}

QCoro::Task<bool> kilitAl(QString cihaz) {
  const Json c = co_await Agac::rpc(QStringLiteral("arsiv_kilit_al"), json::nesne("cihaz", json::ss(cihaz)));
  // Only the boolean true grants the lock; null, a text or the number 1 does not.
  co_return c == Json(true);
}

QCoro::Task<QList<Profil>> profiller() {
  const QList<Json> l = co_await isletme_profili::isletmeProfillerim();
  QList<Profil> p;
  for (const Json &j : l) {
    if (!j.is_object()) continue;
    Profil r;
    r.kod = deger::metinHali(json::uye(j, "kod"));
    r.ad = deger::metinHali(json::uye(j, "ad"));
    const Json &no = json::uye(j, "firmaNo");
    // `kod` must be read before this line, which falls back on it.
    r.on = no.is_null() ? r.kod : deger::metinHali(no);
    p << r;
  }
  co_return p;
}

QCoro::Task<QByteArray> sayfa(QString cihaz, QString kod, QString tablo, int adet) {
  // This call goes to the client directly instead of through `Agac::rpc`, to keep the body
  // undecoded, so it has to check for a missing client itself.
  ArkaUcIstemcisi *db = Agac::_db();
  if (!db) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Sunucu bağlantısı kurulmadı."));
  const Json arguman =
      json::nesne("cihaz", json::ss(cihaz), "f", json::ss(kod), "tablo", json::ss(tablo), "adet", adet);
  co_return co_await arka_uc_ham::cagir(db, QStringLiteral("arsiv_parcasi"), arguman);
}

QCoro::Task<> yazildi(QString cihaz, QString kod, QString tablo, Json son, qint64 adet) {
  // Of `son` only "zaman" and "anahtar" are sent, so it must be the position of the page that was
  // written.
  co_await Agac::rpc(
      QStringLiteral("arsiv_yazildi"),
      json::nesne("cihaz", json::ss(cihaz), "f", json::ss(kod), "tablo", json::ss(tablo), "zaman",
                  json::uye(son, "zaman"), "anahtar", json::uye(son, "anahtar"), "adet", adet));
}

QCoro::Task<> hataBildir(QString cihaz, QString hata) {
  co_await Agac::rpc(QStringLiteral("arsiv_hatasi"),
                     json::nesne("cihaz", json::ss(cihaz), "hata", json::ss(hata)));
}

}  // namespace arsiv_kayitlari

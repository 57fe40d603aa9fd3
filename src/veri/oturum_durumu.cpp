#include "veri/oturum_durumu.h"

#include <QCoreApplication>

#include "platform/tercihler.h"
#include "veri/havuz.h"
#include "zemvar/agac.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"
#include "zemvar/oturum.h"

namespace oturum_durumu {

GozlenenSayac &oturumuYenile() {
  static GozlenenSayac *s = new GozlenenSayac(QCoreApplication::instance());
  return *s;
}

QString aktifIsletmeAnahtari(const QString &uid) { return QStringLiteral("aktifIsletme:") + uid; }

QString aktifIsletme(const QString &uid) {
  const Json v = Tercihler::ortak().deger(aktifIsletmeAnahtari(uid));
  return v.is_string() ? json::metin(v) : QString();
}

void aktifIsletmeyiYaz(const QString &uid, const QString &kod) {
  Tercihler::ortak().yaz(aktifIsletmeAnahtari(uid), json::ss(kod));
}

}  // namespace oturum_durumu

namespace {

const QString kayitliDegil = QStringLiteral("Bu hesap bir firmanın sahibi olarak kayıtlı değil.");

// A code that is used as one tree path segment: a value with "/" in it would
// address another node, so it counts as no code.
QString kodDegeri(const QString &kod) { return kod.contains(QLatin1Char('/')) ? QString() : kod; }

Isletme isletmeYap(const QString &kod, const Json &ad) {
  return Isletme(kod, deger::doluYazi(ad).value_or(kod));
}

// A read that only refines the result: a failure is no value.
QCoro::Task<Json> korumaliOku(QString yol) {
  try {
    co_return co_await Agac::oku(yol);
  } catch (...) {
    co_return Json();
  }
}

QCoro::Task<Json> korumaliRpc(QString ad, Json argumanlar) {
  try {
    co_return co_await Agac::rpc(ad, std::move(argumanlar));
  } catch (...) {
    co_return Json();
  }
}

// The managed businesses with a filled code, in the answer's order; a failure
// is an empty list.
QCoro::Task<QList<Json>> yonetilenler() {
  const Json c = co_await korumaliRpc(QStringLiteral("yonettigim_isletmeler"), Json::object());
  QList<Json> l;
  if (c.is_array())
    for (const Json &o : c)
      if (o.is_object() && !deger::yazi(json::uye(o, "kod")).isEmpty()) l.append(o);
  co_return l;
}

// The device sign-in; the waiting result when the device waits for approval.
// A failure is ignored: the rights read of the gate decides what the device
// may do.
QCoro::Task<std::optional<OturumDurumu>> cihazGirisi() {
  Json a;
  try {
    a = co_await Cihaz::giris();
  } catch (...) {
    co_return std::nullopt;
  }
  if (deger::yazi(json::uye(a, "durum")) != QLatin1String("bekliyor")) co_return std::nullopt;
  OturumDurumu d;
  d.cihazBekliyor = true;
  d.anaAd = deger::doluYazi(json::uye(a, "anaAd"));
  const Json k = json::uye(a, "kullanimlar");
  if (k.is_array())
    for (const Json &x : k)
      if (auto t = deger::yaziDegeri(x)) d.kullanimlar.append(*t);
  co_return d;
}

OturumDurumu isletmeSonucu(Isletme is, bool admin) {
  OturumDurumu d;
  d.isletme = std::move(is);
  d.admin = admin;
  return d;
}

// A manager account: the business remembered for the user among those he
// manages, else the first; none when he manages no business.
QCoro::Task<std::optional<OturumDurumu>> yoneticiSonucu(QString uid) {
  const QList<Json> yonetilen = co_await yonetilenler();
  if (yonetilen.isEmpty()) co_return std::nullopt;
  if (auto bekleme = co_await cihazGirisi()) co_return *bekleme;
  const QString hatirlanan = oturum_durumu::aktifIsletme(uid);
  Json secilen = yonetilen.first();
  for (const Json &o : yonetilen)
    if (deger::yazi(json::uye(o, "kod")) == hatirlanan) {
      secilen = o;
      break;
    }
  const QString kod = deger::yazi(json::uye(secilen, "kod"));
  havuz::havuzKoduKaydet(kod, std::nullopt);
  co_return isletmeSonucu(isletmeYap(kod, json::uye(secilen, "ad")), false);
}

// An agency account: its agency, unless the record is missing or passive.
QCoro::Task<OturumDurumu> kurumSonucu(Json basvuru, bool admin) {
  const QString kurumKodu = kodDegeri(deger::yazi(json::uye(basvuru, "kurumKodu")));
  if (kurumKodu.isEmpty()) co_return OturumDurumu::ret(QStringLiteral("Kurum kaydı bulunamadı."));
  const QString onek = QStringLiteral("araciKurumlar/") + kurumKodu + QLatin1Char('/');
  // Not guarded: an unreachable agency record is not a missing one.
  const Json kurumAdi = co_await Agac::oku(onek + QStringLiteral("kurumAdi"));
  const Json kurumDurumu = co_await Agac::oku(onek + QStringLiteral("durum"));
  if (kurumAdi.is_null() && kurumDurumu.is_null())
    co_return OturumDurumu::ret(QStringLiteral("Kurumunuz sistemde bulunamadı."));
  if (json::metin(kurumDurumu) == QLatin1String("pasif"))
    co_return OturumDurumu::ret(QStringLiteral("Kurum kaydınız pasife alındı."));
  OturumDurumu d;
  const QString ad = json::metin(kurumAdi);
  d.kurum = Isletme(kurumKodu, ad.isEmpty() ? kurumKodu : ad);
  d.admin = admin;
  co_return d;
}

// The owner's remembered business when it is not the registered one: the
// code to open when he still owns it (and it is neither deleted nor a
// headquarters record), the result at once when he manages it, else nothing.
struct HatirlananIsletme {
  std::optional<QString> kod;
  std::optional<OturumDurumu> sonuc;
};

QCoro::Task<HatirlananIsletme> hatirlananIsletme(QString uid, QString hatirlanan, bool admin) {
  HatirlananIsletme h;
  const QString onek = QStringLiteral("firmalar/") + hatirlanan + QLatin1Char('/');
  const Json sahibi = co_await korumaliOku(onek + QStringLiteral("patronUid"));
  const Json silindi = co_await korumaliOku(onek + QStringLiteral("silindi"));
  if (deger::yazi(sahibi) == uid) {
    const Json merkezKaydi = co_await korumaliOku(onek + QStringLiteral("merkezKaydi"));
    if (!json::dogruMu(silindi) && !json::dogruMu(merkezKaydi)) h.kod = hatirlanan;
    co_return h;
  }
  const Json c = co_await korumaliRpc(QStringLiteral("yonettigim_isletmeler"), Json::object());
  if (c.is_array())
    for (const Json &o : c)
      if (o.is_object() && deger::yazi(json::uye(o, "kod")) == hatirlanan) {
        havuz::havuzKoduKaydet(hatirlanan, std::nullopt);
        h.sonuc = isletmeSonucu(isletmeYap(hatirlanan, json::uye(o, "ad")), admin);
        break;
      }
  co_return h;
}

// An owner without a registered code: the first of his businesses that is
// neither deleted nor a headquarters record and has no parent, else the
// first of them at all; empty when there is none (or the read fails).
QCoro::Task<QString> sahibinIlkIsletmesi(QString uid) {
  Json firmalar;
  try {
    const Json sorgu = Json{{"alan", "patronUid"}, {"esit", json::ss(uid)}};
    firmalar = co_await Agac::oku(QStringLiteral("firmalar"), sorgu);
  } catch (...) {
    // No list is no business: the account opens without one.
    firmalar = Json();
  }
  if (!firmalar.is_object()) co_return QString();
  QString ilkKalan;
  for (auto it = firmalar.begin(); it != firmalar.end(); ++it) {
    const QString k = kodDegeri(json::qs(it.key()));
    if (k.isEmpty()) continue;
    const Json &v = it.value();
    if (v.is_object() &&
        (json::dogruMu(json::uye(v, "silindi")) || json::dogruMu(json::uye(v, "merkezKaydi"))))
      continue;
    if (ilkKalan.isEmpty()) ilkKalan = k;
    if (v.is_object() && !v.contains("anaIsletme")) co_return k;
  }
  co_return ilkKalan;
}

// The parent business a member names, kept only when the parent lists it or
// the pool's state says it is an approved member of that parent.
QCoro::Task<std::optional<QString>> onayliAnaIsletme(QString kod, Json anaFirmaKodu) {
  std::optional<QString> ana = deger::doluYazi(anaFirmaKodu);
  if (!ana || kodDegeri(*ana).isEmpty()) co_return std::nullopt;
  const Json uye =
      co_await korumaliOku(QStringLiteral("firmalar/") + *ana + QStringLiteral("/uyeFirmalar/") + kod);
  if (json::dogruMu(uye)) co_return ana;
  const Json arg = Json{{"firma", json::ss(kod)}};
  const Json c = co_await korumaliRpc(QStringLiteral("firma_havuz_durumu"), arg);
  const bool onayli = c.is_object() && deger::yazi(json::uye(c, "durum")) == QLatin1String("uye") &&
                      deger::doluYazi(json::uye(c, "kurumKod")) == ana;
  if (!onayli) co_return std::nullopt;
  co_return ana;
}

// The owner's business: its name, its owner (someone else's business opens
// only for an administrator) and its approved parent for the pool.
QCoro::Task<OturumDurumu> sahipSonucu(QString uid, QString kod, bool admin) {
  const QString onek = QStringLiteral("firmalar/") + kod + QLatin1Char('/');
  auto adGorevi = korumaliOku(onek + QStringLiteral("firmaAdi"));
  auto sahipGorevi = korumaliOku(onek + QStringLiteral("patronUid"));
  auto anaGorevi = korumaliOku(onek + QStringLiteral("anaFirmaKodu"));
  const Json firmaAdi = co_await adGorevi;
  const Json patronUid = co_await sahipGorevi;
  const Json anaFirmaKodu = co_await anaGorevi;
  Isletme isletme = isletmeYap(kod, firmaAdi);
  if (deger::yazi(patronUid) != uid && !admin) co_return OturumDurumu::ret(kayitliDegil);
  const std::optional<QString> ana = co_await onayliAnaIsletme(kod, anaFirmaKodu);
  havuz::havuzKoduKaydet(kod, ana);
  co_return isletmeSonucu(std::move(isletme), admin);
}

}  // namespace

QCoro::Task<OturumDurumu> OturumDurumu::denetle() {
  const std::optional<QString> uidVar = Oturum::uid();
  if (!uidVar || uidVar->isEmpty()) co_return ret(QStringLiteral("Oturum bulunamadı."));
  const QString uid = *uidVar;
  if (Oturum::sifresizMerkezHesabi())
    co_return ret(QStringLiteral("Bu hesaba yalnız merkezin verdiği e-posta ve şifreyle girilir."));

  // Not guarded: without the application nothing can be decided.
  // (Arguments are built outside co_await: GCC 12 rejects braced lists there.)
  const Json basvuruSorgusu = Json{{"alan", "uid"}, {"esit", json::ss(uid)}};
  const Json basvurular = co_await Agac::oku(QStringLiteral("basvurular"), basvuruSorgusu);
  std::optional<Json> basvuru;
  if (basvurular.is_object() && !basvurular.empty()) {
    const Json &ilk = basvurular.begin().value();
    basvuru = ilk.is_object() ? ilk : Json::object();
  }
  const QString rol = basvuru
                          ? deger::yaziDegeri(json::uye(*basvuru, "rol")).value_or(QStringLiteral("kurye"))
                          : QStringLiteral("kurye");

  // Manager accounts: the businesses the user manages.
  if (!basvuru || rol != QLatin1String("patron"))
    if (auto yonetici = co_await yoneticiSonucu(uid)) co_return *yonetici;

  if (!basvuru) co_return ret(QStringLiteral("Kayıtlı hesap bulunamadı."));

  // A missing (or blank) approval state is not an approval.
  QString onay = deger::yazi(json::uye(*basvuru, "onayDurumu")).trimmed();
  if (onay.isEmpty()) onay = QStringLiteral("bekliyor");
  if (onay == QLatin1String("bekliyor")) co_return ret(QStringLiteral("Hesabınız onay bekliyor."));
  if (onay == QLatin1String("reddedildi")) co_return ret(QStringLiteral("Başvurunuz reddedildi."));

  if (auto bekleme = co_await cihazGirisi()) co_return *bekleme;

  const bool admin = json::dogruMu(co_await korumaliOku(QStringLiteral("admins/") + uid));

  if (rol == QLatin1String("araciKurum")) co_return co_await kurumSonucu(*basvuru, admin);
  if (rol != QLatin1String("patron")) {
    if (admin) {
      OturumDurumu d;
      d.admin = true;
      co_return d;
    }
    co_return ret(QStringLiteral("Bu hesap bir işyeri hesabı değil. Lütfen Kurye uygulamasını kullanın."));
  }

  // The owner.
  QString kod = kodDegeri(deger::yazi(json::uye(*basvuru, "firmaKodu")));
  const QString hatirlanan = kodDegeri(oturum_durumu::aktifIsletme(uid));
  if (!hatirlanan.isEmpty() && hatirlanan != kod) {
    const HatirlananIsletme h = co_await hatirlananIsletme(uid, hatirlanan, admin);
    if (h.sonuc) co_return *h.sonuc;
    if (h.kod) kod = *h.kod;
  }
  if (kod.isEmpty()) kod = co_await sahibinIlkIsletmesi(uid);
  if (kod.isEmpty()) {
    OturumDurumu d;
    d.admin = admin;
    co_return d;
  }
  co_return co_await sahipSonucu(uid, kod, admin);
}

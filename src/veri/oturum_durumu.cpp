#include "veri/oturum_durumu.h"

#include <QCoreApplication>

#include "platform/hatalar.h"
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

// The reads of one check that only refine its result. A failure there is
// no value and the check goes on, but it is kept: a refusal (or a choice of
// business) is never drawn from a read that failed or answered something
// that cannot be read. The person then gets the read error and a retry
// instead of a wrong statement about the account.
class Okumalar {
 public:
  void basarisiz(std::exception_ptr h) {
    if (!hata_) hata_ = std::move(h);
  }
  void okunamadi() {
    basarisiz(std::make_exception_ptr(VeritabaniHatasi(
        200, QStringLiteral("gecersiz_cevap"), QStringLiteral("Sunucudan okunamayan bir yanıt geldi."))));
  }
  // Before a refusal: the first failure instead, when there was one.
  void kesinMi() const {
    if (hata_) std::rethrow_exception(hata_);
  }
  OturumDurumu reddet(QString metin) const {
    kesinMi();
    return OturumDurumu::ret(std::move(metin));
  }

 private:
  std::exception_ptr hata_;
};

// A text field (an owner's id): a map, a list or true/false cannot be read
// as one.
Json yaziAlani(Okumalar &o, Json v) {
  if (!v.is_null() && !deger::yaziDegeri(v)) {
    o.okunamadi();
    return Json();
  }
  return v;
}

// A flag: only true/false (or nothing) can be read as one.
Json bayrakAlani(Okumalar &o, Json v) {
  if (!v.is_null() && !v.is_boolean()) {
    o.okunamadi();
    return Json();
  }
  return v;
}

QCoro::Task<Json> korumaliOku(Okumalar &o, QString yol) {
  try {
    co_return co_await Agac::oku(yol);
  } catch (...) {
    o.basarisiz(std::current_exception());
  }
  co_return Json();
}

QCoro::Task<Json> korumaliRpc(Okumalar &o, QString ad, Json argumanlar) {
  try {
    co_return co_await Agac::rpc(ad, std::move(argumanlar));
  } catch (...) {
    o.basarisiz(std::current_exception());
  }
  co_return Json();
}

// The answer of "yonettigim_isletmeler": a list; nothing is an empty one,
// anything else cannot be read.
QCoro::Task<Json> yonetilenCevabi(Okumalar &o) {
  Json c = co_await korumaliRpc(o, QStringLiteral("yonettigim_isletmeler"), Json::object());
  if (!c.is_null() && !c.is_array()) {
    o.okunamadi();
    c = Json();
  }
  co_return c;
}

// The managed businesses with a filled code, in the answer's order; a failure
// is an empty list.
QCoro::Task<QList<Json>> yonetilenler(Okumalar &o) {
  const Json c = co_await yonetilenCevabi(o);
  QList<Json> l;
  if (c.is_array())
    for (const Json &isletme : c)
      if (isletme.is_object() && !deger::yazi(json::uye(isletme, "kod")).isEmpty()) l.append(isletme);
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
QCoro::Task<std::optional<OturumDurumu>> yoneticiSonucu(Okumalar &o, QString uid) {
  const QList<Json> yonetilen = co_await yonetilenler(o);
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
QCoro::Task<OturumDurumu> kurumSonucu(const Okumalar &o, Json basvuru, bool admin) {
  const QString kurumKodu = kodDegeri(deger::yazi(json::uye(basvuru, "kurumKodu")));
  if (kurumKodu.isEmpty()) co_return o.reddet(QStringLiteral("Kurum kaydı bulunamadı."));
  const QString onek = QStringLiteral("araciKurumlar/") + kurumKodu + QLatin1Char('/');
  // Not guarded: an unreachable agency record is not a missing one.
  const Json kurumAdi = co_await Agac::oku(onek + QStringLiteral("kurumAdi"));
  const Json kurumDurumu = co_await Agac::oku(onek + QStringLiteral("durum"));
  if (kurumAdi.is_null() && kurumDurumu.is_null())
    co_return o.reddet(QStringLiteral("Kurumunuz sistemde bulunamadı."));
  if (json::metin(kurumDurumu) == QLatin1String("pasif"))
    co_return o.reddet(QStringLiteral("Kurum kaydınız pasife alındı."));
  OturumDurumu d;
  const QString ad = json::metin(kurumAdi);
  d.kurum = Isletme(kurumKodu, ad.isEmpty() ? kurumKodu : ad);
  d.admin = admin;
  co_return d;
}

// The owner's remembered business when it is not the registered one: the
// code to open when he still owns it (and it is neither deleted nor a
// headquarters record), the result at once when he manages it, else nothing.
// When a read of it fails nothing can be chosen: the failure ends the check,
// rather than another business opening in its place.
struct HatirlananIsletme {
  std::optional<QString> kod;
  std::optional<OturumDurumu> sonuc;
};

QCoro::Task<HatirlananIsletme> hatirlananIsletme(QString uid, QString hatirlanan, bool admin) {
  HatirlananIsletme h;
  Okumalar o;
  const QString onek = QStringLiteral("firmalar/") + hatirlanan + QLatin1Char('/');
  const Json sahibi = yaziAlani(o, co_await korumaliOku(o, onek + QStringLiteral("patronUid")));
  const Json silindi = bayrakAlani(o, co_await korumaliOku(o, onek + QStringLiteral("silindi")));
  o.kesinMi();
  if (deger::yazi(sahibi) == uid) {
    const Json merkezKaydi = bayrakAlani(o, co_await korumaliOku(o, onek + QStringLiteral("merkezKaydi")));
    o.kesinMi();
    if (!json::dogruMu(silindi) && !json::dogruMu(merkezKaydi)) h.kod = hatirlanan;
    co_return h;
  }
  const Json c = co_await yonetilenCevabi(o);
  o.kesinMi();
  if (c.is_array())
    for (const Json &isletme : c)
      if (isletme.is_object() && deger::yazi(json::uye(isletme, "kod")) == hatirlanan) {
        havuz::havuzKoduKaydet(hatirlanan, std::nullopt);
        h.sonuc = isletmeSonucu(isletmeYap(hatirlanan, json::uye(isletme, "ad")), admin);
        break;
      }
  co_return h;
}

// An owner without a registered code: the first of his businesses that is
// neither deleted nor a headquarters record and has no parent, else the
// first of them at all; empty when there is none (or the read fails: the
// failure is kept, so that "no business" is not said of it).
QCoro::Task<QString> sahibinIlkIsletmesi(Okumalar &o, QString uid) {
  Json firmalar;
  try {
    const Json sorgu = Json{{"alan", "patronUid"}, {"esit", json::ss(uid)}};
    firmalar = co_await Agac::oku(QStringLiteral("firmalar"), sorgu);
  } catch (...) {
    o.basarisiz(std::current_exception());
    firmalar = Json();
  }
  if (!firmalar.is_null() && !firmalar.is_object()) o.okunamadi();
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
QCoro::Task<std::optional<QString>> onayliAnaIsletme(Okumalar &o, QString kod, Json anaFirmaKodu) {
  std::optional<QString> ana = deger::doluYazi(anaFirmaKodu);
  if (!ana || kodDegeri(*ana).isEmpty()) co_return std::nullopt;
  const Json uye =
      co_await korumaliOku(o, QStringLiteral("firmalar/") + *ana + QStringLiteral("/uyeFirmalar/") + kod);
  if (json::dogruMu(uye)) co_return ana;
  const Json arg = Json{{"firma", json::ss(kod)}};
  const Json c = co_await korumaliRpc(o, QStringLiteral("firma_havuz_durumu"), arg);
  const bool onayli = c.is_object() && deger::yazi(json::uye(c, "durum")) == QLatin1String("uye") &&
                      deger::doluYazi(json::uye(c, "kurumKod")) == ana;
  if (!onayli) co_return std::nullopt;
  co_return ana;
}

// The owner's business: its name, its owner (someone else's business opens
// only for an administrator) and its approved parent for the pool.
QCoro::Task<OturumDurumu> sahipSonucu(Okumalar &o, QString uid, QString kod, bool admin) {
  const QString onek = QStringLiteral("firmalar/") + kod + QLatin1Char('/');
  // The name and the parent only refine the result: their failures are kept
  // apart, so that they never turn into a refusal.
  Okumalar inceOkumalar;
  auto adGorevi = korumaliOku(inceOkumalar, onek + QStringLiteral("firmaAdi"));
  auto sahipGorevi = korumaliOku(o, onek + QStringLiteral("patronUid"));
  auto anaGorevi = korumaliOku(inceOkumalar, onek + QStringLiteral("anaFirmaKodu"));
  const Json firmaAdi = co_await adGorevi;
  const Json patronUid = yaziAlani(o, co_await sahipGorevi);
  const Json anaFirmaKodu = co_await anaGorevi;
  Isletme isletme = isletmeYap(kod, firmaAdi);
  if (deger::yazi(patronUid) != uid && !admin) co_return o.reddet(kayitliDegil);
  const std::optional<QString> ana = co_await onayliAnaIsletme(inceOkumalar, kod, anaFirmaKodu);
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
  // Nothing (or an empty map) is no application; any other answer, or a
  // record that is not a map, cannot be read and says nothing of the account.
  Okumalar o;
  std::optional<Json> basvuru;
  if (!basvurular.is_null() && !basvurular.is_object()) o.okunamadi();
  if (basvurular.is_object() && !basvurular.empty()) {
    const Json &ilk = basvurular.begin().value();
    if (!ilk.is_object()) o.okunamadi();
    basvuru = ilk.is_object() ? ilk : Json::object();
  }
  o.kesinMi();
  const QString rol = basvuru
                          ? deger::yaziDegeri(json::uye(*basvuru, "rol")).value_or(QStringLiteral("kurye"))
                          : QStringLiteral("kurye");

  // Manager accounts: the businesses the user manages.
  if (!basvuru || rol != QLatin1String("patron"))
    if (auto yonetici = co_await yoneticiSonucu(o, uid)) co_return *yonetici;

  if (!basvuru) co_return o.reddet(QStringLiteral("Kayıtlı hesap bulunamadı."));

  // A missing (or blank) approval state is not an approval.
  QString onay = deger::yazi(json::uye(*basvuru, "onayDurumu")).trimmed();
  if (onay.isEmpty()) onay = QStringLiteral("bekliyor");
  if (onay == QLatin1String("bekliyor")) co_return o.reddet(QStringLiteral("Hesabınız onay bekliyor."));
  if (onay == QLatin1String("reddedildi")) co_return o.reddet(QStringLiteral("Başvurunuz reddedildi."));

  if (auto bekleme = co_await cihazGirisi()) co_return *bekleme;

  const bool admin = json::dogruMu(bayrakAlani(o, co_await korumaliOku(o, QStringLiteral("admins/") + uid)));

  if (rol == QLatin1String("araciKurum")) co_return co_await kurumSonucu(o, *basvuru, admin);
  if (rol != QLatin1String("patron")) {
    if (admin) {
      OturumDurumu d;
      d.admin = true;
      co_return d;
    }
    co_return o.reddet(
        QStringLiteral("Bu hesap bir işyeri hesabı değil. Lütfen Kurye uygulamasını kullanın."));
  }

  // The owner.
  QString kod = kodDegeri(deger::yazi(json::uye(*basvuru, "firmaKodu")));
  const QString hatirlanan = kodDegeri(oturum_durumu::aktifIsletme(uid));
  if (!hatirlanan.isEmpty() && hatirlanan != kod) {
    const HatirlananIsletme h = co_await hatirlananIsletme(uid, hatirlanan, admin);
    if (h.sonuc) co_return *h.sonuc;
    if (h.kod) kod = *h.kod;
  }
  if (kod.isEmpty()) kod = co_await sahibinIlkIsletmesi(o, uid);
  if (kod.isEmpty()) {
    // The gate tells an owner without a business that he owns none.
    o.kesinMi();
    OturumDurumu d;
    d.admin = admin;
    co_return d;
  }
  co_return co_await sahipSonucu(o, uid, kod, admin);
}

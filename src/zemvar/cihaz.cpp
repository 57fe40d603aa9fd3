/*
 * Gives this computer a lasting identity and a readable name, and carries the device operations to
 * the backend as named Agac::rpc calls. kimlik() is the root of it: its id goes along as "cihaz"
 * or, when another device is acted upon, as "benim" beside "hedef". giris() also sends the secret
 * kept for this user and device and stores the new one when the answer brings it. Failures travel
 * as exceptions, which hataMetni turns into a sentence for the user.
 */
#include "zemvar/cihaz.h"

#include <QSysInfo>
#include <chrono>
#include <optional>

#include "platform/gizli_depo.h"
#include "platform/hatalar.h"
#include "platform/tercihler.h"
#include "zemvar/agac.h"
#include "zemvar/metin.h"
#include "zemvar/oturum.h"

namespace {

// Filled on the first request and kept until sifirla.
std::optional<QString> tutulanKimlik;
std::optional<QString> tutulanAd;
// While these are empty, the system's own values are used.
std::function<QString()> makineKimligiKaynagi;
std::function<QString()> bilgisayarAdiKaynagi;

QString makineKimligi() {
  if (makineKimligiKaynagi) return makineKimligiKaynagi();
  return QString::fromUtf8(QSysInfo::machineUniqueId());
}

QString bilgisayarAdi() {
  if (bilgisayarAdiKaynagi) return bilgisayarAdiKaynagi();
  return QSysInfo::machineHostName();
}

// Looking up a key with a default needs an object; an answer of another kind becomes an empty one,
// so the defaults apply.
Json haritaYaDaBos(const Json &j) { return j.is_object() ? j : Json::object(); }

// Anything but an array gives an empty list, and elements that aren't objects are dropped, so
// callers can look up keys in each one.
Json haritaOgeleri(const Json &j) {
  Json liste = Json::array();
  if (!j.is_array()) return liste;
  for (const auto &o : j) {
    if (o.is_object()) liste.push_back(o);
  }
  return liste;
}

}  // namespace

namespace {

// "benim" (this computer) and "hedef" (the device acted upon).
Json hedefli(const QString &hedef) {
  Json p = Json::object();
  p["benim"] = json::ss(Cihaz::kimlik());
  p["hedef"] = json::ss(hedef);
  return p;
}

}  // namespace

// Tries memory, then the preferences, then the machine's id, then the clock. Whatever is newly
// made is saved, so that later starts find the same id.
QString Cihaz::kimlik() {
  if (tutulanKimlik) return *tutulanKimlik;
  Tercihler &tercihler = Tercihler::ortak();
  const QString kayitli = tercihler.metin(QStringLiteral("cihazKimligi"));
  // A stored id under four characters counts as none and is replaced.
  if (kayitli.size() >= 4) {
    tutulanKimlik = kayitli;
    return kayitli;
  }
  QString yeni = makineKimligi();
  // Braces go before the length is tested, so "{}" counts as too short.
  yeni.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  if (yeni.size() < 4) {
    const auto mikro = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // The microsecond time differs at each making; only the saved copy keeps this id the same at
    // the next start.
    yeni = QStringLiteral("f") + QString::number(mikro);
  }
  // Memory holds it at once; the file follows on the store's worker.
  tercihler.yazArkada(QStringLiteral("cihazKimligi"), json::ss(yeni));
  tutulanKimlik = yeni;
  return yeni;
}

QString Cihaz::ad() {
  if (tutulanAd) return *tutulanAd;
  const QString bilgisayar = bilgisayarAdi().trimmed();
  // The separator appears only when both parts exist.
  tutulanAd = bilgisayar.isEmpty()           ? QStringLiteral("Bilinmeyen cihaz")
              : metin::sistemAdi().isEmpty() ? bilgisayar
                                             : metin::sistemAdi() + QStringLiteral(" · ") + bilgisayar;
  return *tutulanAd;
}

// User and device are both in the key, so two people on one computer keep separate secrets.
QString Cihaz::sirAnahtari(const QString &kullanici, const QString &cihaz) {
  return QStringLiteral("cihazSirri:") + kullanici + QLatin1Char('|') + cihaz;
}

QCoro::Task<Json> Cihaz::giris() {
  const QString id = kimlik();
  // Made before the first wait and used for both the read and the write, so both touch the same
  // entry even if the session changes in between.
  const QString anahtar = sirAnahtari(Oturum::uid().value_or(QString()), id);
  GizliDepo *depo = GizliDepo::ortak();
  const std::optional<QString> sir = co_await depo->oku(anahtar);
  Json parametreler = Json::object();
  parametreler["cihaz"] = json::ss(id);
  parametreler["ad"] = json::ss(ad());
  parametreler["tur"] = json::ss(tur());
  // With no secret stored yet, the key is still sent, with an empty text.
  parametreler["sir"] = json::ss(sir.value_or(QString()));
  Json cevap = haritaYaDaBos(co_await Agac::rpc(QStringLiteral("cihaz_giris"), parametreler));
  const QString yeniSir = json::metin(cevap.value(std::string("sir"), Json()));
  // An answer without a secret leaves the stored one as it was. The write is awaited, so it has
  // ended before the caller goes on.
  if (!yeniSir.isEmpty()) co_await depo->yaz(anahtar, yeniSir);
  // The secret stays in the secret store; callers read the other keys only.
  cevap.erase(std::string("sir"));
  co_return cevap;
}

QCoro::Task<CihazListesi> Cihaz::liste() {
  Json p = Json::object();
  p["cihaz"] = json::ss(kimlik());
  const Json cevap = haritaYaDaBos(co_await Agac::rpc(QStringLiteral("cihazlarim"), p));
  CihazListesi l;
  // Only a real boolean true counts; a missing key, null, 1 or "true" gives false.
  l.buAna = cevap.value(std::string("buAna"), Json()) == Json(true);
  l.cihazlar = haritaOgeleri(cevap.value(std::string("cihazlar"), Json()));
  // Handed on as it came; a missing key becomes null.
  l.sinir = cevap.value(std::string("sinir"), Json());
  co_return l;
}

QCoro::Task<Json> Cihaz::ekranSecenekleri() { co_return co_await ekranSecenekleri(kimlik()); }

// Takes its list by value, as the other coroutines here take their arguments: a reference could
// dangle once the coroutine is suspended.
QCoro::Task<> Cihaz::ekranSec(QStringList kullanimlar) {
  Json liste = Json::array();
  for (const QString &k : kullanimlar) liste.push_back(json::ss(k));
  Json p = Json::object();
  p["cihaz"] = json::ss(kimlik());
  p["kullanimlar"] = liste;
  co_await Agac::rpc(QStringLiteral("cihaz_kullanim_sec"), p);
}

QCoro::Task<Json> Cihaz::islem(QString hedef, QString islem) {
  Json p = hedefli(hedef);
  p["islem"] = json::ss(islem);
  co_return co_await Agac::rpc(QStringLiteral("cihaz_islemi"), p);
}

// Makes the same call as liste() but returns the whole answer, and throws on one that isn't an
// object, where liste() would give an empty list.
QCoro::Task<Json> Cihaz::listeCevabi() {
  Json p = Json::object();
  p["cihaz"] = json::ss(kimlik());
  Json c = co_await Agac::rpc(QStringLiteral("cihazlarim"), p);
  if (!c.is_object()) throw CihazHatasi(QStringLiteral("Yapılamadı. İnternet bağlantısını kontrol edin."));
  co_return c;
}

QCoro::Task<Json> Cihaz::kullanimDegistir(QString hedef, QStringList kullanimlar) {
  Json p = hedefli(hedef);
  Json l = Json::array();
  for (const QString &k : kullanimlar) l.push_back(json::ss(k));
  p["kullanimlar"] = l;
  co_return co_await Agac::rpc(QStringLiteral("cihaz_kullanim_degistir"), p);
}

QCoro::Task<Json> Cihaz::kasaNoAyarla(QString hedef, std::optional<int> kasaNo) {
  Json p = hedefli(hedef);
  // No number is sent as an explicit null, so the key is present either way.
  p["kasa_no"] = kasaNo ? Json(*kasaNo) : Json(nullptr);
  co_return co_await Agac::rpc(QStringLiteral("cihaz_kasa_no_ayarla"), p);
}

QCoro::Task<Json> Cihaz::ayarlandi(QString hedef) {
  co_return co_await Agac::rpc(QStringLiteral("cihaz_ayarlandi"), hedefli(hedef));
}

// The two JSON arguments go out just as the caller built them; their shape isn't checked here.
QCoro::Task<Json> Cihaz::yetkiKaydet(QString hedef, QString ad, Json profiller, Json bolumler,
                                     bool saltOkunur) {
  Json p = hedefli(hedef);
  p["ad"] = json::ss(ad);
  p["profiller"] = std::move(profiller);
  p["bolumler"] = std::move(bolumler);
  p["salt_okunur"] = saltOkunur;
  co_return co_await Agac::rpc(QStringLiteral("cihaz_yetkisi_kaydet"), p);
}

QCoro::Task<Json> Cihaz::ozellikKaydet(QString hedef, Json ozellikler) {
  Json p = hedefli(hedef);
  p["ozellikler"] = std::move(ozellikler);
  co_return co_await Agac::rpc(QStringLiteral("cihaz_ozellik_kaydet"), p);
}

QCoro::Task<Json> Cihaz::yalnizOnayAyarla(QString hedef, bool acik) {
  Json p = hedefli(hedef);
  p["acik"] = acik;
  co_return co_await Agac::rpc(QStringLiteral("cihaz_yalniz_onay_ayarla"), p);
}

// Serves any device; the overload without an argument asks for this one.
QCoro::Task<Json> Cihaz::ekranSecenekleri(QString cihaz) {
  Json p = Json::object();
  p["cihaz"] = json::ss(cihaz);
  co_return haritaOgeleri(co_await Agac::rpc(QStringLiteral("cihaz_ekran_secenekleri"), p));
}

// Checks the password by signing in again with the session's own e-mail. The call that changes the
// main device is made only after that sign-in has succeeded.
QCoro::Task<> Cihaz::anaOl(QString sifre) {
  const std::optional<QString> eposta = Oturum::eposta();
  if (!eposta || eposta->isEmpty())
    throw CihazHatasi(QStringLiteral("Oturum bulunamadı, yeniden giriş yapın."));
  bool dogru = true;
  try {
    co_await Oturum::girisYap(*eposta, sifre);
  } catch (...) {
    dogru = false;
  }
  if (!dogru) throw CihazHatasi(QStringLiteral("Şifre hatalı."));
  Json p = Json::object();
  p["cihaz"] = json::ss(kimlik());
  co_await Agac::rpc(QStringLiteral("cihaz_ana_ol"), p);
}

// A CihazHatasi already carries a sentence for the user and is returned whole. A database message
// is shown only from its "CIHAZ:" mark on: "x CIHAZ: Sınır doldu" gives "Sınır doldu". Everything
// else, a null pointer included, ends in the general sentence.
QString Cihaz::hataMetni(std::exception_ptr hata) {
  QString metin;
  try {
    if (hata) std::rethrow_exception(hata);
  } catch (const CihazHatasi &h) {
    return h.mesaj;
  } catch (const VeritabaniHatasi &h) {
    metin = h.mesaj;
  } catch (...) {
  }
  const QString isaret = QStringLiteral("CIHAZ:");
  const qsizetype yer = metin.indexOf(isaret);
  if (yer >= 0) return metin.mid(yer + isaret.size()).trimmed();
  return QStringLiteral("Yapılamadı. İnternet bağlantısını kontrol edin.");
}

// The same choice for an exception already caught by reference, made by dynamic_cast instead of
// rethrowing. A change to the mark or the general sentence belongs in both overloads.
QString Cihaz::hataMetni(const std::exception &hata) {
  if (auto c = dynamic_cast<const CihazHatasi *>(&hata)) return c->mesaj;
  QString metin;
  if (auto v = dynamic_cast<const VeritabaniHatasi *>(&hata)) metin = v->mesaj;
  const QString isaret = QStringLiteral("CIHAZ:");
  const qsizetype yer = metin.indexOf(isaret);
  if (yer >= 0) return metin.mid(yer + isaret.size()).trimmed();
  return QStringLiteral("Yapılamadı. İnternet bağlantısını kontrol edin.");
}

// The sources are asked only when nothing is held in memory, so call sifirla as well if kimlik()
// or ad() has already run. A usable id in the preferences still comes before the machine source.
void Cihaz::makineKaynaklariAyarla(std::function<QString()> makine, std::function<QString()> bilgisayar) {
  makineKimligiKaynagi = std::move(makine);
  bilgisayarAdiKaynagi = std::move(bilgisayar);
}

// Clears memory only: the id saved in the preferences is read again at the next request, and
// replaced sources stay in place.
void Cihaz::sifirla() {
  tutulanKimlik.reset();
  tutulanAd.reset();
}

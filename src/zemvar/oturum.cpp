/*
 * Keeps the backend session of the whole process behind static functions: one client in a QPointer
 * and one event object that outlives each client. baslat must come before the calls that reach the
 * server, which throw without a client; the state queries then simply answer that nobody is signed
 * in. A sign-in turns the input into an e-mail address, tries the password, and on rejected
 * credentials asks the edge function for a transfer and tries once more. Listeners connect to the
 * event object, so replacing the client does not cut them off.
 */
#include "zemvar/oturum.h"

#include <QPointer>
#include <cmath>

#include "platform/arka_uc.h"
#include "platform/ayarlar.h"
#include "platform/gizli_depo.h"
#include "platform/hatalar.h"
#include "zemvar/agac.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"

namespace {

// Turns null by itself when the client is deleted, so a check made after a co_await can be relied
// on.
QPointer<ArkaUcIstemcisi> istemci_;

const QString kSunucu = QStringLiteral("SUNUCU");
const QString kGirisYapilamadi = QStringLiteral("Giriş yapılamadı, yeniden deneyin.");

ArkaUcIstemcisi *gerekli() {
  if (!istemci_) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Sunucu bağlantısı kurulmadı."));
  return istemci_.data();
}

// Reads the second part of a JWT. Gives nothing when there is no dot, the Base64 is invalid or the
// JSON does not parse; the value may be of another JSON type than an object, so the caller tests
// for that.
std::optional<Json> jetonYuku(const QString &jeton) {
  const QStringList parcalar = jeton.split(QLatin1Char('.'));
  if (parcalar.size() < 2) return std::nullopt;
  // JWTs leave out the "=" padding; it is filled up to a multiple of four, so 6 characters get
  // two.
  QByteArray yuk = parcalar.at(1).toLatin1();
  while (yuk.size() % 4) yuk += '=';
  const auto cozulen = QByteArray::fromBase64Encoding(
      yuk, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!cozulen) return std::nullopt;
  Json j = json::ayristir(*cozulen);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace

OturumOlaylari *Oturum::olaylar() {
  // Created on first use and never deleted, so connections made before baslat or kept across a
  // restart stay valid.
  static OturumOlaylari *tek = new OturumOlaylari();
  return tek;
}

ArkaUcIstemcisi *Oturum::istemci() { return istemci_.data(); }

QList<Oturum::Kanca> &Oturum::cikistaTemizle() {
  static QList<Kanca> kancalar;
  return kancalar;
}

QCoro::Task<> Oturum::baslat() { co_await baslat(Secenekler{}); }

QCoro::Task<> Oturum::baslat(Secenekler s) {
  // The id is known before the client exists, so every database request of
  // the run carries it.
  const QString cihaz = Cihaz::kimlik();
  // Starting again is allowed: the earlier client is released here, without a sign-out.
  kapat();
  ArkaUcIstemcisi::Ayarlar a;
  a.adres = s.adres.isEmpty() ? ayarlar::arkaUcAdresi() : s.adres;
  a.anahtar = s.anahtar.isEmpty() ? ayarlar::arkaUcAnahtari() : s.anahtar;
  a.depo = s.depo ? s.depo : GizliDepo::ortak();
  a.saat = s.saat;
  a.yenilemeAraligiMs = s.yenilemeAraligiMs;
  a.zamanAsimiMs = s.zamanAsimiMs;
  auto *yeni = new ArkaUcIstemcisi(a);
  yeni->cihazKimligiAyarla(cihaz);
  // Connected before the stored session is loaded below, so that a change emitted during the load
  // reaches the listeners.
  QObject::connect(yeni, &ArkaUcIstemcisi::oturumDegisti, olaylar(), &OturumOlaylari::degisti);
  QObject::connect(yeni, &ArkaUcIstemcisi::jetonYenilendi, olaylar(), &OturumOlaylari::jetonYenilendi);
  // Set before the co_await, so that calls made while the store is still answering find the
  // client.
  istemci_ = yeni;
  ArkaUcIstemcisi::ortakAyarla(yeni);
  // The credential store may answer late (a question of the desktop): the
  // program runs on meanwhile; a client ended in between ignores the answer.
  co_await yeni->oturumuGeriYukle();
}

void Oturum::kapat() {
  if (istemci_) {
    // A shared client that somebody else has set stays in place.
    if (ArkaUcIstemcisi::ortak() == istemci_.data()) ArkaUcIstemcisi::ortakAyarla(nullptr);
    // Deletion waits for the event loop, as a handler of this client may still be running; clear()
    // hides it from new calls at once.
    istemci_->deleteLater();
    istemci_.clear();
  }
  Agac::kopyalariSil();
}

bool Oturum::_gecersiz(const std::exception &hata) {
  auto k = dynamic_cast<const KimlikHatasi *>(&hata);
  if (!k) return false;
  // Either sign is enough: an error with another code still counts by its message.
  return k->kod == QLatin1String("invalid_credentials") ||
         k->mesaj.contains(QLatin1String("Invalid login credentials"));
}

// Success is an object whose "tamam" is true. Other replies, and a FonksiyonHatasi, become a
// GirisHatasi with the server's kod and mesaj, each replaced by a default when empty. Other
// exceptions, such as the AgHatasi from gerekli(), reach the caller unchanged.
QCoro::Task<Json> Oturum::fonksiyon(Json govde) {
  ArkaUcIstemcisi *ist = gerekli();
  Json cevap;
  try {
    cevap = co_await ist->fonksiyon(QStringLiteral("giris"), std::move(govde));
  } catch (const FonksiyonHatasi &h) {
    const Json ayrinti = h.ayrinti.is_object() ? h.ayrinti : Json::object();
    QString kod = deger::metinHali(json::uye(ayrinti, "kod"));
    QString mesaj = deger::metinHali(json::uye(ayrinti, "mesaj"));
    if (kod.isEmpty()) kod = kSunucu;
    if (mesaj.isEmpty()) mesaj = QStringLiteral("Sunucu hatası (HTTP %1), yeniden deneyin.").arg(h.durum);
    throw GirisHatasi(kod, mesaj);
  }
  const Json harita = cevap.is_object() ? cevap : Json::object();
  if (harita.value(std::string("tamam"), Json()) == Json(true)) co_return harita;
  QString kod = deger::metinHali(json::uye(harita, "kod"));
  QString mesaj = deger::metinHali(json::uye(harita, "mesaj"));
  if (kod.isEmpty()) kod = kSunucu;
  if (mesaj.isEmpty()) mesaj = QStringLiteral("Sunucu hatası, yeniden deneyin.");
  throw GirisHatasi(kod, mesaj);
}

QCoro::Task<> Oturum::girisYap(QString kimlik, QString sifre) {
  const QString girdi = kimlik.trimmed();
  QString eposta = girdi;
  if (!girdi.contains(QLatin1Char('@'))) {
    Json istek = Json::object();
    istek["is"] = json::ss(QStringLiteral("eposta_coz"));
    istek["girdi"] = json::ss(girdi);
    istek["sifre"] = json::ss(sifre);
    const Json cevap = co_await fonksiyon(istek);
    eposta = deger::metinHali(json::uye(cevap, "eposta"));
  }

  bool gecersiz = false;
  try {
    co_await gerekli()->sifreyleGiris(eposta, sifre);
    co_return;
  } catch (const KimlikHatasi &h) {
    // Only rejected credentials go on to the transfer, which stands after the handler because C++
    // forbids co_await inside a catch block.
    if (!_gecersiz(h)) throw GirisHatasi(kSunucu, kGirisYapilamadi);
    gecersiz = true;
  }
  Q_UNUSED(gecersiz);

  // The account may still live only in the old store: carry it over, then try once more.
  Json gecir = Json::object();
  gecir["is"] = json::ss(QStringLiteral("gecir"));
  gecir["eposta"] = json::ss(eposta);
  gecir["sifre"] = json::ss(sifre);
  // Throws when the transfer is refused, so the second attempt runs only after a reported success.
  co_await fonksiyon(gecir);
  try {
    co_await gerekli()->sifreyleGiris(eposta, sifre);
  } catch (const KimlikHatasi &h) {
    if (_gecersiz(h))
      throw GirisHatasi(QStringLiteral("SIFRE"), QStringLiteral("E-posta veya şifre hatalı."));
    throw GirisHatasi(kSunucu, kGirisYapilamadi);
  }
}

QCoro::Task<Json> Oturum::sifreSifirla(QString kimlik) {
  const QString girdi = kimlik.trimmed();
  Json istek = Json::object();
  istek["is"] = json::ss(QStringLiteral("sifre_sifirla"));
  if (girdi.contains(QLatin1Char('@'))) {
    istek["eposta"] = json::ss(girdi);
  } else {
    istek["girdi"] = json::ss(girdi);
  }
  co_return co_await fonksiyon(istek);
}

QCoro::Task<> Oturum::cikis() {
  Agac::kopyalariSil();
  // Hooks added during a sign-out run on the next one.
  const QList<Kanca> kancalar = cikistaTemizle();
  // Hooks run one after another while the session still exists. They must handle their own
  // failures: an exception would leave before the client's cikis below.
  for (const Kanca &kanca : kancalar) {
    if (kanca) co_await kanca();
  }
  // Tested only now, since the client may have been closed while a hook was suspended.
  if (istemci_) co_await istemci_->cikis();
}

bool Oturum::acik() { return istemci_ && istemci_->oturumVar(); }

std::optional<QString> Oturum::uid() {
  if (!acik()) return std::nullopt;
  const OturumKaydi &o = *istemci_->oturum();
  const Json veri = o.uygulamaVerisi();
  // A non-empty text in "fb_uid" takes precedence over the account's own id.
  auto fb = veri.find(std::string("fb_uid"));
  if (fb != veri.end() && fb->is_string() && !fb->get<std::string>().empty())
    return json::qs(fb->get<std::string>());
  return o.kullaniciKimligi();
}

std::optional<QString> Oturum::eposta() {
  if (!acik()) return std::nullopt;
  const Json &k = istemci_->oturum()->kullanici;
  auto e = k.find(std::string("email"));
  if (e == k.end() || !e->is_string()) return std::nullopt;
  return json::qs(e->get<std::string>());
}

// True only for an account marked merkez_hesabi whose token lists sign-in methods without
// "password". Missing or malformed data gives false: methods "otp" alone give true, "otp" and
// "password" false, an empty list false.
bool Oturum::sifresizMerkezHesabi() {
  if (!acik()) return false;
  const OturumKaydi &o = *istemci_->oturum();
  if (o.uygulamaVerisi().value(std::string("merkez_hesabi"), Json()) != Json(true)) return false;
  const auto yuk = jetonYuku(o.erisim);
  if (!yuk || !yuk->is_object()) return false;
  auto amr = yuk->find("amr");
  if (amr == yuk->end() || !amr->is_array()) return false;
  QStringList yontemler;
  for (const auto &oge : *amr) {
    if (!oge.is_object()) continue;
    auto m = oge.find(std::string("method"));
    // An entry without a readable method is kept as an empty string, so it still counts as a
    // method other than "password".
    yontemler << (m != oge.end() && m->is_string() ? json::qs(m->get<std::string>()) : QString());
  }
  return !yontemler.isEmpty() && !yontemler.contains(QStringLiteral("password"));
}

QCoro::Task<std::optional<JetonCifti>> Oturum::tazeJetonlar() {
  // Follows this one client through the co_await, whereas istemci_ may point to a newer one
  // afterwards.
  QPointer<ArkaUcIstemcisi> ist = istemci_;
  if (!ist || !ist->oturum()) co_return std::nullopt;
  OturumKaydi o = *ist->oturum();
  if (o.bitis > 0) {
    // bitis is in seconds, simdiMs in milliseconds. Rounded down, 119.9 seconds left count as 119
    // and cause a refresh; exactly 120 do not.
    const double kalanSn = std::floor(double(o.bitis * 1000 - ist->simdiMs()) / 1000.0);
    if (kalanSn < 120) {
      co_await ist->yenile();
      // o is a copy taken before the refresh, so the new tokens must be read again.
      if (ist && ist->oturum()) o = *ist->oturum();
    }
  }
  if (o.yenileme.isEmpty()) co_return std::nullopt;
  co_return JetonCifti{o.erisim, o.yenileme};
}

void Oturum::degisimDinle(QObject *baglam, std::function<void(bool)> dinleyici) {
  if (!dinleyici) return;
  // Called before connecting, so the listener gets the present state ahead of any change.
  dinleyici(acik());
  QObject::connect(olaylar(), &OturumOlaylari::degisti, baglam, [dinleyici](bool a) { dinleyici(a); });
}

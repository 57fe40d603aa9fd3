// Authentication and the session: sign-in, refresh, restore, sign-out.
#include <qcoro/qcorosignal.h>

#include <QTimer>
#include <QtNumeric>
#include <cmath>

#include "platform/arka_uc_ic.h"
#include "platform/gizli_depo.h"

using namespace arka_uc_detail;

// ---------------------------------------------------------------- OturumKaydi

QString OturumKaydi::kullaniciKimligi() const { return metinYaDa(kullanici, "id"); }
// Empty when the user has no e-mail, since metinYaDa answers a missing or null field with an empty
// string.
QString OturumKaydi::eposta() const { return metinYaDa(kullanici, "email"); }
// The result is an object in every case, so a caller can look up a key in it without testing for
// null first.
Json OturumKaydi::uygulamaVerisi() const {
  if (kullanici.is_object()) {
    auto it = kullanici.find("app_metadata");
    if (it != kullanici.end() && it->is_object()) return *it;
  }
  return Json::object();
}

// The counterpart of jsondan, with the same key names, so that what sakla writes can be read at
// the next start. It stores the absolute expires_at and no expires_in: a duration would be counted
// anew from the moment of reading.
Json OturumKaydi::json() const {
  Json j = Json::object();
  j["access_token"] = json::ss(erisim);
  j["token_type"] = "bearer";
  j["refresh_token"] = json::ss(yenileme);
  j["expires_at"] = bitis;
  j["user"] = kullanici;
  return j;
}

// Reads both the token endpoint's answer and the stored text. simdiSn is the present time in
// seconds and serves only to turn expires_in into an absolute time. Anything unusable gives
// nullopt, never a half-filled record.
std::optional<OturumKaydi> OturumKaydi::jsondan(const Json &j, qint64 simdiSn) {
  if (!j.is_object()) return std::nullopt;
  OturumKaydi k;
  k.erisim = metinYaDa(j, "access_token");
  k.yenileme = metinYaDa(j, "refresh_token");
  if (k.erisim.isEmpty() || k.yenileme.isEmpty()) return std::nullopt;
  // A time outside the 64-bit range (or its sum with now) counts as missing.
  const auto bitis = json::gercekMi(json::uye(j, "expires_at"));
  const auto sure = json::tamSayiMi(json::uye(j, "expires_in"));
  // expires_at wins and is rounded down, so 1700000000.9 becomes 1700000000. Without it,
  // expires_in is added to now: 1700000000 + 3600 gives 1700003600. With neither, the record is
  // refused.
  if (const auto b = bitis ? json::tamKisim(std::floor(*bitis)) : std::nullopt) {
    k.bitis = *b;
  } else if (qint64 toplam = 0; sure && !qAddOverflow(simdiSn, *sure, &toplam)) {
    k.bitis = toplam;
  } else {
    return std::nullopt;
  }
  auto kullanici = j.find("user");
  if (kullanici == j.end() || !kullanici->is_object()) return std::nullopt;
  k.kullanici = *kullanici;
  if (k.kullaniciKimligi().isEmpty()) return std::nullopt;
  return k;
}

// ---- Authentication

OturumKaydi ArkaUcIstemcisi::oturumCevabi(const Json &j, qint64 simdiSn) {
  auto k = OturumKaydi::jsondan(j, simdiSn);
  // Status 200 goes into the error, and it lies outside 400–499, so yenilemeCalistir does not take
  // an unreadable answer for a final refusal and keeps the session.
  if (!k) {
    throw KimlikHatasi(200, QStringLiteral("gecersiz_cevap"),
                       QStringLiteral("Kimlik sunucusunun yanıtı okunamadı."));
  }
  return *k;
}

// Brings the store in line with oturum_: writes it when there is a session, deletes the entry when
// there is none. It must therefore run after oturumuKur or oturumuDusur, not before.
QCoro::Task<> ArkaUcIstemcisi::sakla() {
  if (!ayar_.depo) co_return;
  GizliDepo *depo = ayar_.depo;
  const QString anahtar = depoAnahtari();
  if (oturum_) {
    co_await depo->yaz(anahtar, QString::fromUtf8(json::yaz(oturum_->json())));
  } else {
    co_await depo->sil(anahtar);
  }
}

// The session is in place before the first signal, so a slot that asks for the token already gets
// the new one. Saving is left to the caller, which awaits sakla next.
void ArkaUcIstemcisi::oturumuKur(OturumKaydi kayit, Olay o) {
  oturum_ = std::move(kayit);
  Q_EMIT olay(o);
  if (o == Olay::GirisYapildi) Q_EMIT oturumDegisti(true);
  if (o == Olay::JetonYenilendi) Q_EMIT jetonYenilendi();
  Q_EMIT erisimJetonuDegisti();
}

void ArkaUcIstemcisi::oturumuDusur() {
  // Without a session no signal goes out, so a second sign-out is not announced twice.
  if (!oturum_) return;
  oturum_.reset();
  Q_EMIT olay(Olay::CikisYapildi);
  Q_EMIT oturumDegisti(false);
  Q_EMIT erisimJetonuDegisti();
}

// Restores without emitting a signal; the caller learns the outcome from the returned bool. True
// means a readable record was found, even if its token has already expired.
QCoro::Task<bool> ArkaUcIstemcisi::oturumuGeriYukle() {
  if (!ayar_.depo) co_return false;
  QPointer<ArkaUcIstemcisi> ben(this);
  const auto saklanan = co_await ayar_.depo->oku(depoAnahtari());
  if (!ben || !saklanan || saklanan->isEmpty()) co_return false;
  auto kayit = OturumKaydi::jsondan(json::ayristir(saklanan->toUtf8()), simdiMs() / 1000);
  if (!kayit) {
    qWarning("Saklanan oturum okunamadı; oturum kapalı başlıyor.");
    co_return false;
  }
  oturum_ = std::move(*kayit);
  // bitis is in seconds and simdiMs in milliseconds, hence the factor. With 119 s left a refresh
  // is queued, with 120 s it is not.
  if (oturum_->bitis * 1000 - simdiMs() < kOtomatikPayMs) {
    // Expired or about to: refresh in the background, once the loop runs.
    QTimer::singleShot(0, this, &ArkaUcIstemcisi::otomatikTik);
  }
  co_return true;
}

// Nullopt means only that the client was destroyed during the request; a refusal or an unreadable
// answer is thrown. The session itself is left alone, and the callers decide whether to install
// the record.
QCoro::Task<std::optional<OturumKaydi>> ArkaUcIstemcisi::jetonIste(QString tur, Json govde) {
  QPointer<ArkaUcIstemcisi> ben(this);
  // Token requests go out with the key as bearer, whatever session exists.
  auto basliklar = kimlikBasliklari();
  basliklar.append(
      {QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + ayar_.anahtar.toUtf8()});
  const Cevap c = co_await gonder(QByteArrayLiteral("POST"),
                                  hizmetAdresi(QStringLiteral("/auth/v1/token?grant_type=") + tur), basliklar,
                                  json::yaz(govde), Hizmet::Kimlik);
  // Must come before simdiMs, which would be called on a destroyed object.
  if (!ben) co_return std::nullopt;
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Kimlik, c);
  co_return oturumCevabi(json::ayristir(c.govde), simdiMs() / 1000);
}

QCoro::Task<> ArkaUcIstemcisi::sifreyleGiris(QString eposta, QString sifre) {
  QPointer<ArkaUcIstemcisi> ben(this);
  Json govde = Json::object();
  govde["email"] = json::ss(eposta);
  govde["password"] = json::ss(sifre);
  govde["gotrue_meta_security"] = Json::object();
  govde["gotrue_meta_security"]["captcha_token"] = nullptr;
  // A failed sign-in throws out of this line, before oturumuKur, so an existing session stays as
  // it was.
  std::optional<OturumKaydi> kayit = co_await jetonIste(QStringLiteral("password"), std::move(govde));
  if (!ben || !kayit) co_return;
  oturumuKur(std::move(*kayit), Olay::GirisYapildi);
  co_await sakla();
}

QCoro::Task<> ArkaUcIstemcisi::yenile() {
  QPointer<ArkaUcIstemcisi> ben(this);
  // Later callers wait for the running refresh instead of sending the same token again. The wait
  // is twice the request limit plus a second: 15000 ms would give 31000 ms.
  if (yenileniyor_) {
    // One refresh at a time: the rotated refresh token is valid once.
    const auto sonuc = co_await qCoro(this, &ArkaUcIstemcisi::yenilemeBitti,
                                      std::chrono::milliseconds(ayar_.zamanAsimiMs * 2 + 1000));
    if (!ben) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Bağlantı kapandı."));
    if (!sonuc) throw AgHatasi(AgHatasi::Tur::ZamanAsimi, QStringLiteral("Sunucu zamanında yanıt vermedi."));
    // An empty text in yenilemeBitti means success. Otherwise the stored exception is rethrown, so
    // a waiter sees the same error type as the caller that started the refresh.
    if (!sonuc->isEmpty()) {
      if (sonYenilemeHatasi_) std::rethrow_exception(sonYenilemeHatasi_);
      throw KimlikHatasi(0, QStringLiteral("refresh_failed"), *sonuc);
    }
    co_return;
  }
  co_await yenilemeCalistir();
}

QCoro::Task<> ArkaUcIstemcisi::yenilemeCalistir() {
  QPointer<ArkaUcIstemcisi> ben(this);
  if (!oturum_)
    throw KimlikHatasi(0, QStringLiteral("session_missing"), QStringLiteral("Oturum bulunamadı."));
  // Set before the first suspension, so a yenile called meanwhile takes the waiting branch. As
  // long as the client lives, each way out passes the line that clears it.
  yenileniyor_ = true;
  const QString gonderilen = oturum_->yenileme;
  std::exception_ptr hata;
  try {
    Json govde = Json::object();
    govde["refresh_token"] = json::ss(gonderilen);
    std::optional<OturumKaydi> kayit = co_await jetonIste(QStringLiteral("refresh_token"), std::move(govde));
    if (!ben || !kayit) co_return;
    // A sign-out or a new sign-in during the refresh wins over its answer.
    if (oturum_ && oturum_->yenileme == gonderilen) {
      oturumuKur(std::move(*kayit), Olay::JetonYenilendi);
      co_await sakla();
      if (!ben) co_return;
    }
  } catch (...) {
    // co_await is not allowed inside a catch block, so the exception is kept and handled below,
    // where sakla can be awaited.
    hata = std::current_exception();
  }
  if (!ben) {
    if (hata) std::rethrow_exception(hata);
    co_return;
  }
  // Cleared before yenilemeBitti, so that a slot or a resumed waiter may start a new refresh at
  // once.
  yenileniyor_ = false;
  if (!hata) {
    sonYenilemeHatasi_ = nullptr;
    Q_EMIT yenilemeBitti(QString());
    co_return;
  }
  // Stored before the signal, because the waiters in yenile read it when they resume.
  sonYenilemeHatasi_ = hata;
  sonBasarisizYenilemeMs_ = simdiMs();
  QString metin = QStringLiteral("Oturum yenilenemedi.");
  bool kalici = false;
  try {
    std::rethrow_exception(hata);
  } catch (const KimlikHatasi &k) {
    metin = k.mesaj;
    // 4xx answers will not get better by retrying; network and 5xx might.
    kalici = k.durum >= 400 && k.durum < 500;
  } catch (...) {
  }
  // The session is dropped only when the refusal is final, the refused token is still the current
  // one and the access token has expired. A 400 with 60 s left keeps the session usable until
  // then.
  if (kalici && oturum_ && oturum_->yenileme == gonderilen && oturum_->bitis * 1000 <= simdiMs()) {
    oturumuDusur();
    co_await sakla();
    if (!ben) std::rethrow_exception(hata);
  }
  // An empty message would read as success to the waiters, so a placeholder replaces it.
  Q_EMIT yenilemeBitti(metin.isEmpty() ? QStringLiteral("x") : metin);
  std::rethrow_exception(hata);
}

void ArkaUcIstemcisi::otomatikTik() {
  if (!oturum_ || yenileniyor_) return;
  if (oturum_->bitis * 1000 - simdiMs() >= kOtomatikPayMs) return;
  // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda at the first suspension.
  [](QPointer<ArkaUcIstemcisi> ben) -> QCoro::Task<> {
    try {
      if (ben) co_await ben->yenile();
    } catch (...) {
      // The next tick tries again; a refused refresh has dropped the session.
    }
  }(this);
}

// With 89 s left this refreshes first; with 90 s or more, or with no session, it returns at once.
QCoro::Task<> ArkaUcIstemcisi::gecerliJetonHazirla() {
  if (!oturum_ || oturum_->bitis * 1000 - simdiMs() >= kCagriOncesiPayMs) co_return;
  QPointer<ArkaUcIstemcisi> ben(this);
  try {
    co_await yenile();
  } catch (...) {
    // A still valid token is used as it is; an expired one cannot succeed.
    if (!ben) throw;
    if (oturum_ && oturum_->bitis * 1000 > simdiMs()) co_return;
    if (!oturum_) co_return;  // dropped: the call goes out with the key
    throw;
  }
}

QCoro::Task<> ArkaUcIstemcisi::cikis() {
  QPointer<ArkaUcIstemcisi> ben(this);
  if (oturum_) {
    auto basliklar = kimlikBasliklari();
    basliklar.append(
        {QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + oturum_->erisim.toUtf8()});
    try {
      // scope=local asks the server to end this session only, not the user's sessions on other
      // devices.
      co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(QStringLiteral("/auth/v1/logout?scope=local")),
                      basliklar, {}, Hizmet::Kimlik);
    } catch (...) {
      // The session ends here all the same.
    }
    if (!ben) co_return;
  }
  // Dropped first, so that sakla finds no session and deletes the stored entry.
  oturumuDusur();
  co_await sakla();
}

// Returns the user as the server knows it now; the record in oturum_ is not updated from it.
QCoro::Task<Json> ArkaUcIstemcisi::kullaniciGetir() {
  QPointer<ArkaUcIstemcisi> ben(this);
  const Cevap c = co_await gonder(QByteArrayLiteral("GET"), hizmetAdresi(QStringLiteral("/auth/v1/user")),
                                  kimlikBasliklari(), {}, Hizmet::Kimlik);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Kimlik, c);
  const Json j = json::ayristir(c.govde);
  if (!j.is_object())
    throw KimlikHatasi(c.durum, QStringLiteral("gecersiz_cevap"),
                       QStringLiteral("Kimlik sunucusunun yanıtı okunamadı."));
  co_return j;
}

#include "platform/arka_uc.h"

#include "platform/gizli_depo.h"
#include "platform/hatalar.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtNumeric>
#include <cmath>
#include <memory>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

namespace {

// supabase-js refreshes before a call when less than this remains.
constexpr qint64 kCagriOncesiPayMs = 90 * 1000;
// The auto-refresh tick refreshes when less than this remains.
constexpr qint64 kOtomatikPayMs = 120 * 1000;

struct SonraSil {
  void operator()(QNetworkReply *r) const {
    if (r) r->deleteLater();
  }
};

QByteArray kodla(const QString &s) { return QUrl::toPercentEncoding(s); }

bool basliktaKontrolVar(const QString &s) {
  for (QChar c : s) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
  }
  return false;
}

QString metinYaDa(const Json &j, const char *ad) {
  if (!j.is_object()) return {};
  auto it = j.find(ad);
  if (it == j.end()) return {};
  if (it->is_string()) return json::qs(it->get<std::string>());
  if (it->is_number_integer()) return QString::number(it->get<qint64>());
  return {};
}


QString sunucuHatasiMetni(int durum) {
  return QStringLiteral("Sunucu hatası (HTTP %1).").arg(durum);
}

// Storage keys: the cleaning of storage-js (outer slashes off, runs of
// slashes made one) and every segment percent-encoded; "." and ".." would let
// a path leave its folder, so they are refused.
QString depoYolu(const QString &kova, const QString &yol, bool *gecerli = nullptr) {
  QStringList parcalar;
  bool tamam = !kova.isEmpty() && !kova.contains(QLatin1Char('/'));
  for (const QString &p : yol.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (p == QLatin1String(".") || p == QLatin1String("..")) tamam = false;
    parcalar << QString::fromLatin1(kodla(p));
  }
  if (parcalar.isEmpty()) tamam = false;
  if (gecerli) *gecerli = tamam;
  return QString::fromLatin1(kodla(kova)) + QLatin1Char('/') + parcalar.join(QLatin1Char('/'));
}

using Basliklar = QList<QPair<QByteArray, QByteArray>>;

// Header lists are built outside the coroutines: GCC 12 cannot copy string
// literals into a coroutine frame ("array used as initializer").
Basliklar jsonBasliklari() {
  return {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
          {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
}

Json silmeGovdesi(const Json &liste) {
  Json j = Json::object();
  j["prefixes"] = liste;
  return j;
}

Basliklar depoYuklemeBasliklari(const QString &icerikTuru, const QString &onbellek, bool ustuneYaz) {
  return {{QByteArrayLiteral("Content-Type"), icerikTuru.toUtf8()},
          {QByteArrayLiteral("cache-control"), QByteArrayLiteral("max-age=") + onbellek.toUtf8()},
          {QByteArrayLiteral("x-upsert"), ustuneYaz ? QByteArrayLiteral("true") : QByteArrayLiteral("false")}};
}

QString depoYoluDenetle(const QString &kova, const QString &yol) {
  bool gecerli = false;
  QString sonuc = depoYolu(kova, yol, &gecerli);
  if (!gecerli) throw DepoHatasi(400, QStringLiteral("InvalidKey"), QStringLiteral("Geçersiz dosya yolu."));
  return sonuc;
}

}  // namespace

// ---------------------------------------------------------------- CihazliIstemci

CihazliIstemci::CihazliIstemci(QNetworkAccessManager *ic) : ic_(ic ? ic : ortakYonetici()) {}

QNetworkAccessManager *CihazliIstemci::ortakYonetici() {
  static QNetworkAccessManager *yonetici = new QNetworkAccessManager();
  return yonetici;
}

QNetworkReply *CihazliIstemci::gonder(const QByteArray &yontem, QNetworkRequest istek, const QByteArray &govde) {
  if (!cihaz_.isEmpty() && !basliktaKontrolVar(cihaz_) && istek.url().path().contains(QLatin1String("/rest/v1/"))) {
    istek.setRawHeader("x-cihaz", cihaz_.toUtf8());
  }
  return ic_->sendCustomRequest(istek, yontem, govde);
}

// ---------------------------------------------------------------- OturumKaydi

QString OturumKaydi::kullaniciKimligi() const { return metinYaDa(kullanici, "id"); }
QString OturumKaydi::eposta() const { return metinYaDa(kullanici, "email"); }
Json OturumKaydi::uygulamaVerisi() const {
  if (kullanici.is_object()) {
    auto it = kullanici.find("app_metadata");
    if (it != kullanici.end() && it->is_object()) return *it;
  }
  return Json::object();
}

Json OturumKaydi::json() const {
  Json j = Json::object();
  j["access_token"] = json::ss(erisim);
  j["token_type"] = "bearer";
  j["refresh_token"] = json::ss(yenileme);
  j["expires_at"] = bitis;
  j["user"] = kullanici;
  return j;
}

std::optional<OturumKaydi> OturumKaydi::jsondan(const Json &j, qint64 simdiSn) {
  if (!j.is_object()) return std::nullopt;
  OturumKaydi k;
  k.erisim = metinYaDa(j, "access_token");
  k.yenileme = metinYaDa(j, "refresh_token");
  if (k.erisim.isEmpty() || k.yenileme.isEmpty()) return std::nullopt;
  // A time outside the 64-bit range (or its sum with now) counts as missing.
  const auto bitis = json::gercekMi(json::uye(j, "expires_at"));
  const auto sure = json::tamSayiMi(json::uye(j, "expires_in"));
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

// ---------------------------------------------------------------- ArkaUcIstemcisi

QPointer<ArkaUcIstemcisi> ArkaUcIstemcisi::ortak_;

ArkaUcIstemcisi *ArkaUcIstemcisi::ortak() { return ortak_.data(); }
void ArkaUcIstemcisi::ortakAyarla(ArkaUcIstemcisi *istemci) { ortak_ = istemci; }

ArkaUcIstemcisi::ArkaUcIstemcisi(Ayarlar ayarlar, QObject *ust)
    : QObject(ust), ayar_(std::move(ayarlar)), http_(ayar_.yonetici) {
  while (ayar_.adres.endsWith(QLatin1Char('/'))) ayar_.adres.chop(1);
  if (ayar_.zamanAsimiMs <= 0) ayar_.zamanAsimiMs = 30000;
  tik_ = new QTimer(this);
  tik_->setInterval(ayar_.yenilemeAraligiMs > 0 ? ayar_.yenilemeAraligiMs : 30000);
  connect(tik_, &QTimer::timeout, this, &ArkaUcIstemcisi::otomatikTik);
  if (ayar_.otomatikYenileme) tik_->start();
}

ArkaUcIstemcisi::~ArkaUcIstemcisi() = default;

void ArkaUcIstemcisi::saatAyarla(std::function<qint64()> saat) { ayar_.saat = std::move(saat); }

void ArkaUcIstemcisi::yenilemeAraligiAyarla(int ms) {
  ayar_.yenilemeAraligiMs = ms;
  tik_->setInterval(ms > 0 ? ms : 30000);
}

qint64 ArkaUcIstemcisi::simdiMs() const {
  return ayar_.saat ? ayar_.saat() : QDateTime::currentMSecsSinceEpoch();
}

QString ArkaUcIstemcisi::depoAnahtari() const {
  const QString makine = QUrl(ayar_.adres).host();
  return QStringLiteral("sb-") + makine.section(QLatin1Char('.'), 0, 0) + QStringLiteral("-auth-token");
}

QString ArkaUcIstemcisi::erisimJetonu() const { return oturum_ ? oturum_->erisim : ayar_.anahtar; }

QUrl ArkaUcIstemcisi::hizmetAdresi(const QString &yol) const { return QUrl(ayar_.adres + yol, QUrl::StrictMode); }

QList<QPair<QByteArray, QByteArray>> ArkaUcIstemcisi::kimlikBasliklari() const {
  return {{"Content-Type", "application/json;charset=UTF-8"}, {"X-Supabase-Api-Version", "2024-01-01"}};
}

QCoro::Task<ArkaUcIstemcisi::Cevap> ArkaUcIstemcisi::gonder(QByteArray yontem, QUrl adres,
                                                             QList<QPair<QByteArray, QByteArray>> basliklar,
                                                             QByteArray govde, Hizmet hizmet, int zamanAsimiMs) {
  QPointer<ArkaUcIstemcisi> ben(this);
  if (hizmet != Hizmet::Kimlik) {
    co_await gecerliJetonHazirla();
    if (!ben) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Bağlantı kapandı."));
  }
  QNetworkRequest istek(adres);
  istek.setRawHeader("apikey", ayar_.anahtar.toUtf8());
  bool yetkiVar = false;
  for (const auto &[ad, deger] : basliklar) {
    if (ad.compare("authorization", Qt::CaseInsensitive) == 0) yetkiVar = true;
    istek.setRawHeader(ad, deger);
  }
  if (!yetkiVar) istek.setRawHeader("Authorization", QByteArrayLiteral("Bearer ") + erisimJetonu().toUtf8());
  istek.setRawHeader("X-Client-Info", "velnora-isletme-qt/1");
  istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  const int sure = zamanAsimiMs >= 0 ? zamanAsimiMs : ayar_.zamanAsimiMs;

  std::unique_ptr<QNetworkReply, SonraSil> cevap(http_.gonder(yontem, istek, govde));
  bool zamanAsti = false;
  QTimer zamanlayici;
  zamanlayici.setSingleShot(true);
  QNetworkReply *ham = cevap.get();
  QObject::connect(&zamanlayici, &QTimer::timeout, ham, [&zamanAsti, ham] {
    zamanAsti = true;
    ham->abort();
  });
  if (sure > 0) zamanlayici.start(sure);
  co_await ham;
  zamanlayici.stop();
  // From here on nothing of `this` is used: the client may be gone.

  const QVariant durum = ham->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!durum.isValid() || durum.toInt() == 0) {
    using T = AgHatasi::Tur;
    switch (ham->error()) {
      case QNetworkReply::TimeoutError:
        throw AgHatasi(T::ZamanAsimi, QStringLiteral("Sunucu zamanında yanıt vermedi."));
      case QNetworkReply::OperationCanceledError:
        if (zamanAsti) throw AgHatasi(T::ZamanAsimi, QStringLiteral("Sunucu zamanında yanıt vermedi."));
        throw AgHatasi(T::Diger, QStringLiteral("İstek iptal edildi."));
      case QNetworkReply::SslHandshakeFailedError:
      case QNetworkReply::UnknownProxyError:
        throw AgHatasi(T::Tls, QStringLiteral("Güvenli bağlantı kurulamadı."));
      default:
        if (zamanAsti) throw AgHatasi(T::ZamanAsimi, QStringLiteral("Sunucu zamanında yanıt vermedi."));
        throw AgHatasi(T::Baglanti, QStringLiteral("Sunucuya bağlanılamadı."));
    }
  }
  Cevap c;
  c.durum = durum.toInt();
  c.govde = ham->readAll();
  for (const auto &[ad, deger] : ham->rawHeaderPairs()) c.basliklar.insert(ad.toLower(), deger);
  c.icerikTuru = c.basliklar.value("content-type");
  co_return c;
}

void ArkaUcIstemcisi::hataFirlat(Hizmet hizmet, const Cevap &c) {
  const Json j = json::ayristir(c.govde);
  const bool nesne = j.is_object();
  const QString durumMetni = QString::number(c.durum);
  switch (hizmet) {
    case Hizmet::Veritabani: {
      if (nesne && (j.contains("code") || j.contains("message"))) {
        QString kod = metinYaDa(j, "code");
        if (kod.isEmpty()) kod = durumMetni;
        QString mesaj = metinYaDa(j, "message");
        if (mesaj.isEmpty()) mesaj = sunucuHatasiMetni(c.durum);
        throw VeritabaniHatasi(c.durum, kod, mesaj, j.value("details", Json()), j.value("hint", Json()));
      }
      throw VeritabaniHatasi(c.durum, durumMetni, sunucuHatasiMetni(c.durum));
    }
    case Hizmet::Kimlik: {
      if (nesne) {
        QString kod;
        auto kodDegeri = j.find("code");
        if (kodDegeri != j.end() && kodDegeri->is_string()) kod = metinYaDa(j, "code");
        if (kod.isEmpty()) kod = metinYaDa(j, "error_code");
        if (kod.isEmpty() && j.contains("error_description")) kod = metinYaDa(j, "error");
        if (kod.isEmpty()) kod = durumMetni;
        QString mesaj;
        for (const char *ad : {"msg", "message", "error_description", "error"}) {
          mesaj = metinYaDa(j, ad);
          if (!mesaj.isEmpty()) break;
        }
        if (mesaj.isEmpty()) mesaj = sunucuHatasiMetni(c.durum);
        throw KimlikHatasi(c.durum, kod, mesaj);
      }
      throw KimlikHatasi(c.durum, durumMetni, sunucuHatasiMetni(c.durum));
    }
    case Hizmet::Depo: {
      if (nesne) {
        int ic = c.durum;
        auto sc = j.find("statusCode");
        if (sc != j.end()) {
          bool tamam = false;
          const int n = sc->is_string() ? json::qs(sc->get<std::string>()).toInt(&tamam)
                                        : (sc->is_number_integer() ? (tamam = true, sc->get<int>()) : 0);
          if (tamam && n > 0) ic = n;
        }
        QString kod = metinYaDa(j, "code");
        if (kod.isEmpty()) kod = metinYaDa(j, "error");
        if (kod.isEmpty()) kod = QString::number(ic);
        QString mesaj = metinYaDa(j, "message");
        if (mesaj.isEmpty()) mesaj = sunucuHatasiMetni(ic);
        throw DepoHatasi(ic, kod, mesaj, metinYaDa(j, "error"));
      }
      throw DepoHatasi(c.durum, durumMetni, sunucuHatasiMetni(c.durum));
    }
    case Hizmet::Fonksiyon: {
      const bool aktarim = c.basliklar.value("x-relay-error").trimmed().toLower() == "true";
      Json ayrinti;
      if (!j.is_discarded()) {
        ayrinti = j;
      } else if (!c.govde.isEmpty()) {
        ayrinti = json::ss(QString::fromUtf8(c.govde));
      }
      throw FonksiyonHatasi(c.durum, ayrinti, aktarim);
    }
  }
  throw ArkaUcHatasi(c.durum, durumMetni, sunucuHatasiMetni(c.durum));
}

// ---- Authentication

OturumKaydi ArkaUcIstemcisi::oturumCevabi(const Json &j, qint64 simdiSn) {
  auto k = OturumKaydi::jsondan(j, simdiSn);
  if (!k) {
    throw KimlikHatasi(200, QStringLiteral("gecersiz_cevap"),
                       QStringLiteral("Kimlik sunucusunun yanıtı okunamadı."));
  }
  return *k;
}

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

void ArkaUcIstemcisi::oturumuKur(OturumKaydi kayit, Olay o) {
  oturum_ = std::move(kayit);
  Q_EMIT olay(o);
  if (o == Olay::GirisYapildi) Q_EMIT oturumDegisti(true);
  if (o == Olay::JetonYenilendi) Q_EMIT jetonYenilendi();
  Q_EMIT erisimJetonuDegisti();
}

void ArkaUcIstemcisi::oturumuDusur() {
  if (!oturum_) return;
  oturum_.reset();
  Q_EMIT olay(Olay::CikisYapildi);
  Q_EMIT oturumDegisti(false);
  Q_EMIT erisimJetonuDegisti();
}

bool ArkaUcIstemcisi::oturumuGeriYukle(int beklemeMs) {
  if (!ayar_.depo) return false;
  const auto saklanan = ayar_.depo->okuBekle(depoAnahtari(), beklemeMs);
  if (!saklanan || saklanan->isEmpty()) return false;
  auto kayit = OturumKaydi::jsondan(json::ayristir(saklanan->toUtf8()), simdiMs() / 1000);
  if (!kayit) {
    qWarning("Saklanan oturum okunamadı; oturum kapalı başlıyor.");
    return false;
  }
  oturum_ = std::move(*kayit);
  if (oturum_->bitis * 1000 - simdiMs() < kOtomatikPayMs) {
    // Expired or about to: refresh in the background, once the loop runs.
    QTimer::singleShot(0, this, &ArkaUcIstemcisi::otomatikTik);
  }
  return true;
}

QCoro::Task<> ArkaUcIstemcisi::sifreyleGiris(QString eposta, QString sifre) {
  QPointer<ArkaUcIstemcisi> ben(this);
  Json govde = Json::object();
  govde["email"] = json::ss(eposta);
  govde["password"] = json::ss(sifre);
  govde["gotrue_meta_security"] = Json::object();
  govde["gotrue_meta_security"]["captcha_token"] = nullptr;
  // Sign-in goes out with the key as bearer, whatever session exists.
  auto basliklar = kimlikBasliklari();
  basliklar.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + ayar_.anahtar.toUtf8()});
  const Cevap c = co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(QStringLiteral("/auth/v1/token?grant_type=password")),
                                  basliklar, json::yaz(govde), Hizmet::Kimlik);
  if (!ben) co_return;
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Kimlik, c);
  OturumKaydi kayit = oturumCevabi(json::ayristir(c.govde), simdiMs() / 1000);
  oturumuKur(std::move(kayit), Olay::GirisYapildi);
  co_await sakla();
}

QCoro::Task<> ArkaUcIstemcisi::yenile() {
  QPointer<ArkaUcIstemcisi> ben(this);
  if (yenileniyor_) {
    // One refresh at a time: the rotated refresh token is valid once.
    const auto sonuc = co_await qCoro(this, &ArkaUcIstemcisi::yenilemeBitti,
                                      std::chrono::milliseconds(ayar_.zamanAsimiMs * 2 + 1000));
    if (!ben) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Bağlantı kapandı."));
    if (!sonuc) throw AgHatasi(AgHatasi::Tur::ZamanAsimi, QStringLiteral("Sunucu zamanında yanıt vermedi."));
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
  if (!oturum_) throw KimlikHatasi(0, QStringLiteral("session_missing"), QStringLiteral("Oturum bulunamadı."));
  yenileniyor_ = true;
  const QString gonderilen = oturum_->yenileme;
  std::exception_ptr hata;
  try {
    Json govde = Json::object();
    govde["refresh_token"] = json::ss(gonderilen);
    auto basliklar = kimlikBasliklari();
    basliklar.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + ayar_.anahtar.toUtf8()});
    const Cevap c = co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(QStringLiteral("/auth/v1/token?grant_type=refresh_token")),
                                    basliklar, json::yaz(govde), Hizmet::Kimlik);
    if (!ben) co_return;
    if (c.durum / 100 != 2) hataFirlat(Hizmet::Kimlik, c);
    OturumKaydi kayit = oturumCevabi(json::ayristir(c.govde), simdiMs() / 1000);
    // A sign-out or a new sign-in during the refresh wins over its answer.
    if (oturum_ && oturum_->yenileme == gonderilen) {
      oturumuKur(std::move(kayit), Olay::JetonYenilendi);
      co_await sakla();
      if (!ben) co_return;
    }
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) {
    if (hata) std::rethrow_exception(hata);
    co_return;
  }
  yenileniyor_ = false;
  if (!hata) {
    sonYenilemeHatasi_ = nullptr;
    Q_EMIT yenilemeBitti(QString());
    co_return;
  }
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
  if (kalici && oturum_ && oturum_->yenileme == gonderilen && oturum_->bitis * 1000 <= simdiMs()) {
    oturumuDusur();
    co_await sakla();
    if (!ben) std::rethrow_exception(hata);
  }
  Q_EMIT yenilemeBitti(metin.isEmpty() ? QStringLiteral("x") : metin);
  std::rethrow_exception(hata);
}

void ArkaUcIstemcisi::otomatikTik() {
  if (!oturum_ || yenileniyor_) return;
  if (oturum_->bitis * 1000 - simdiMs() >= kOtomatikPayMs) return;
  [](QPointer<ArkaUcIstemcisi> ben) -> QCoro::Task<> {
    try {
      if (ben) co_await ben->yenile();
    } catch (...) {
      // The next tick tries again; a refused refresh has dropped the session.
    }
  }(this);
}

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
    basliklar.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + oturum_->erisim.toUtf8()});
    try {
      co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(QStringLiteral("/auth/v1/logout?scope=local")), basliklar, {},
                      Hizmet::Kimlik);
    } catch (...) {
      // The session ends here all the same.
    }
    if (!ben) co_return;
  }
  oturumuDusur();
  co_await sakla();
}

QCoro::Task<Json> ArkaUcIstemcisi::kullaniciGetir() {
  QPointer<ArkaUcIstemcisi> ben(this);
  const Cevap c = co_await gonder(QByteArrayLiteral("GET"), hizmetAdresi(QStringLiteral("/auth/v1/user")), kimlikBasliklari(), {},
                                  Hizmet::Kimlik);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Kimlik, c);
  const Json j = json::ayristir(c.govde);
  if (!j.is_object()) throw KimlikHatasi(c.durum, QStringLiteral("gecersiz_cevap"), QStringLiteral("Kimlik sunucusunun yanıtı okunamadı."));
  co_return j;
}

// ---- Database

QCoro::Task<Json> ArkaUcIstemcisi::rpc(QString ad, Json parametreler, int zamanAsimiMs) {
  if (parametreler.is_null()) parametreler = Json::object();
  const QUrl adres = hizmetAdresi(QStringLiteral("/rest/v1/rpc/") + QString::fromLatin1(kodla(ad)));
  const Cevap c = co_await gonder(QByteArrayLiteral("POST"), adres,
                                  jsonBasliklari(),
                                  json::yaz(parametreler), Hizmet::Veritabani, zamanAsimiMs);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Veritabani, c);
  if (c.govde.trimmed().isEmpty()) co_return Json();
  Json j = json::ayristir(c.govde);
  if (j.is_discarded()) {
    throw VeritabaniHatasi(c.durum, QStringLiteral("gecersiz_cevap"), QStringLiteral("Sunucudan okunamayan bir yanıt geldi."));
  }
  co_return j;
}

TabloSorgusu ArkaUcIstemcisi::tablo(const QString &ad) { return TabloSorgusu(this, ad); }

// ---- Storage

QCoro::Task<Json> ArkaUcIstemcisi::dosyaYukle(QString kova, QString yol, QByteArray veri, QString icerikTuru,
                                              QString onbellekSn, bool ustuneYaz) {
  const QString tam = depoYoluDenetle(kova, yol);
  if (icerikTuru.isEmpty()) icerikTuru = QStringLiteral("text/plain;charset=UTF-8");
  const Cevap c = co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(QStringLiteral("/storage/v1/object/") + tam),
                                  depoYuklemeBasliklari(icerikTuru, onbellekSn, ustuneYaz),
                                  veri, Hizmet::Depo);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  Json j = json::ayristir(c.govde);
  co_return j.is_discarded() ? Json() : j;
}

QString ArkaUcIstemcisi::genelAdres(const QString &kova, const QString &yol) const {
  return ayar_.adres + QStringLiteral("/storage/v1/object/public/") + depoYolu(kova, yol);
}

QCoro::Task<QString> ArkaUcIstemcisi::imzaliAdres(QString kova, QString yol, int sureSn) {
  const QString tam = depoYoluDenetle(kova, yol);
  const QString taban = ayar_.adres;
  Json govde = Json::object();
  govde["expiresIn"] = sureSn < 1 ? 1 : sureSn;
  const Cevap c = co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(QStringLiteral("/storage/v1/object/sign/") + tam),
                                  jsonBasliklari(), json::yaz(govde), Hizmet::Depo);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  const Json j = json::ayristir(c.govde);
  const QString imzali = metinYaDa(j, "signedURL");
  if (imzali.isEmpty()) {
    throw DepoHatasi(c.durum, QStringLiteral("gecersiz_cevap"), QStringLiteral("Depodan okunamayan bir yanıt geldi."));
  }
  co_return taban + QStringLiteral("/storage/v1") + imzali;
}

QCoro::Task<QByteArray> ArkaUcIstemcisi::dosyaIndir(QString kova, QString yol) {
  const QString tam = depoYoluDenetle(kova, yol);
  const Cevap c = co_await gonder(QByteArrayLiteral("GET"), hizmetAdresi(QStringLiteral("/storage/v1/object/authenticated/") + tam), {},
                                  {}, Hizmet::Depo);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  co_return c.govde;
}

QCoro::Task<Json> ArkaUcIstemcisi::dosyalariSil(QString kova, QStringList yollar) {
  if (kova.isEmpty() || kova.contains(QLatin1Char('/'))) {
    throw DepoHatasi(400, QStringLiteral("InvalidKey"), QStringLiteral("Geçersiz dosya yolu."));
  }
  Json liste = Json::array();
  for (const QString &y : yollar) liste.push_back(json::ss(y));
  const Cevap c = co_await gonder(QByteArrayLiteral("DELETE"), hizmetAdresi(QStringLiteral("/storage/v1/object/") + QString::fromLatin1(kodla(kova))),
                                  jsonBasliklari(), json::yaz(silmeGovdesi(liste)),
                                  Hizmet::Depo);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Depo, c);
  Json j = json::ayristir(c.govde);
  co_return j.is_discarded() ? Json() : j;
}

// ---- Edge functions

QCoro::Task<Json> ArkaUcIstemcisi::fonksiyon(QString ad, Json govde, QList<QPair<QString, QString>> sorgu) {
  QString yol = QStringLiteral("/functions/v1/") + QString::fromLatin1(kodla(ad));
  if (!sorgu.isEmpty()) {
    QStringList parcalar;
    for (const auto &[a, d] : sorgu) parcalar << QString::fromLatin1(kodla(a) + '=' + kodla(d));
    yol += QLatin1Char('?') + parcalar.join(QLatin1Char('&'));
  }
  if (govde.is_null()) govde = Json::object();
  const Cevap c = co_await gonder(QByteArrayLiteral("POST"), hizmetAdresi(yol), jsonBasliklari(),
                                  json::yaz(govde), Hizmet::Fonksiyon);
  if (c.basliklar.value("x-relay-error").trimmed().toLower() == "true" || c.durum / 100 != 2) {
    hataFirlat(Hizmet::Fonksiyon, c);
  }
  if (c.govde.isEmpty()) co_return Json();
  const QByteArray tur = c.icerikTuru.toLower();
  if (tur.contains("json")) {
    Json j = json::ayristir(c.govde);
    if (!j.is_discarded()) co_return j;
  }
  co_return Json(json::ss(QString::fromUtf8(c.govde)));
}

// ---------------------------------------------------------------- TabloSorgusu

TabloSorgusu::TabloSorgusu(ArkaUcIstemcisi *istemci, QString tablo) : istemci_(istemci), tablo_(std::move(tablo)) {}

TabloSorgusu &TabloSorgusu::sec(const QString &sutunlar) {
  // postgrest-js drops blanks outside double quotes.
  QString temiz;
  bool tirnak = false;
  for (QChar c : sutunlar) {
    if (c == QLatin1Char('"')) tirnak = !tirnak;
    if (c.isSpace() && !tirnak) continue;
    temiz += c;
  }
  secim_ = temiz;
  return *this;
}

QString TabloSorgusu::degerMetni(const Json &deger) {
  if (deger.is_string()) return json::qs(deger.get<std::string>());
  if (deger.is_null()) return QStringLiteral("null");
  return json::qs(deger.dump());
}

QString TabloSorgusu::listeDegeri(const Json &deger) {
  if (!deger.is_string()) return degerMetni(deger);
  QString s = json::qs(deger.get<std::string>());
  s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

TabloSorgusu &TabloSorgusu::filtre(const QString &sutun, const QString &islec, const QString &deger) {
  filtreler_.append({sutun, islec + QLatin1Char('.') + deger});
  return *this;
}

TabloSorgusu &TabloSorgusu::esit(const QString &s, const Json &d) { return filtre(s, QStringLiteral("eq"), degerMetni(d)); }
TabloSorgusu &TabloSorgusu::esitDegil(const QString &s, const Json &d) { return filtre(s, QStringLiteral("neq"), degerMetni(d)); }
TabloSorgusu &TabloSorgusu::buyuk(const QString &s, const Json &d) { return filtre(s, QStringLiteral("gt"), degerMetni(d)); }
TabloSorgusu &TabloSorgusu::buyukEsit(const QString &s, const Json &d) { return filtre(s, QStringLiteral("gte"), degerMetni(d)); }
TabloSorgusu &TabloSorgusu::kucuk(const QString &s, const Json &d) { return filtre(s, QStringLiteral("lt"), degerMetni(d)); }
TabloSorgusu &TabloSorgusu::kucukEsit(const QString &s, const Json &d) { return filtre(s, QStringLiteral("lte"), degerMetni(d)); }
TabloSorgusu &TabloSorgusu::bos(const QString &s) { return filtre(s, QStringLiteral("is"), QStringLiteral("null")); }
TabloSorgusu &TabloSorgusu::bosDegil(const QString &s) {
  return filtre(s, QStringLiteral("not.is"), QStringLiteral("null"));
}

TabloSorgusu &TabloSorgusu::icinde(const QString &s, const Json &degerler) {
  QStringList parcalar;
  if (degerler.is_array()) {
    for (const auto &d : degerler) parcalar << listeDegeri(d);
  } else {
    parcalar << listeDegeri(degerler);
  }
  return filtre(s, QStringLiteral("in"), QLatin1Char('(') + parcalar.join(QLatin1Char(',')) + QLatin1Char(')'));
}

TabloSorgusu &TabloSorgusu::sirala(const QString &sutun, bool artan, std::optional<bool> boslarOnce) {
  QString s = sutun + (artan ? QStringLiteral(".asc") : QStringLiteral(".desc"));
  if (boslarOnce) s += *boslarOnce ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast");
  siralar_ << s;
  return *this;
}

TabloSorgusu &TabloSorgusu::aralik(int bas, int son) {
  atla_ = bas < 0 ? 0 : bas;
  sinir_ = son < bas ? 0 : son - bas + 1;
  return *this;
}

TabloSorgusu &TabloSorgusu::sinir(int adet) {
  sinir_ = adet < 0 ? 0 : adet;
  return *this;
}

TabloSorgusu &TabloSorgusu::zamanAsimi(int ms) {
  zamanAsimi_ = ms;
  return *this;
}

QUrl TabloSorgusu::adres() const {
  QList<QPair<QString, QString>> parametreler;
  parametreler.append({QStringLiteral("select"), secim_.isEmpty() ? QStringLiteral("*") : secim_});
  parametreler.append(filtreler_);
  if (!siralar_.isEmpty()) parametreler.append({QStringLiteral("order"), siralar_.join(QLatin1Char(','))});
  if (sinir_) parametreler.append({QStringLiteral("limit"), QString::number(*sinir_)});
  if (atla_) parametreler.append({QStringLiteral("offset"), QString::number(*atla_)});
  QByteArray sorgu;
  for (const auto &[ad, deger] : parametreler) {
    if (!sorgu.isEmpty()) sorgu += '&';
    sorgu += kodla(ad) + '=' + kodla(deger);
  }
  const QString taban = istemci_ ? istemci_->adres() : QString();
  QUrl u(taban + QStringLiteral("/rest/v1/") + QString::fromLatin1(kodla(tablo_)), QUrl::StrictMode);
  u.setQuery(QString::fromLatin1(sorgu), QUrl::StrictMode);
  return u;
}

QCoro::Task<Json> TabloSorgusu::getir() const {
  QPointer<ArkaUcIstemcisi> istemci = istemci_;
  if (!istemci) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Sunucu bağlantısı kurulmadı."));
  const QUrl u = adres();
  const int sure = zamanAsimi_;
  const ArkaUcIstemcisi::Cevap c =
      co_await istemci->gonder(QByteArrayLiteral("GET"), u, jsonBasliklari(), {}, ArkaUcIstemcisi::Hizmet::Veritabani, sure);
  if (c.durum / 100 != 2) ArkaUcIstemcisi::hataFirlat(ArkaUcIstemcisi::Hizmet::Veritabani, c);
  Json j = json::ayristir(c.govde);
  if (j.is_discarded()) {
    throw VeritabaniHatasi(c.durum, QStringLiteral("gecersiz_cevap"), QStringLiteral("Sunucudan okunamayan bir yanıt geldi."));
  }
  co_return j;
}

QCoro::Task<Json> TabloSorgusu::tekVeyaBos() const {
  TabloSorgusu kopya = *this;
  kopya.sinir(1);
  const Json satirlar = co_await kopya.getir();
  if (satirlar.is_array() && !satirlar.empty()) co_return satirlar.front();
  co_return Json();
}

/*
 * Sends the backend client's requests and turns failed answers into typed exceptions. gonder()
 * first readies a token for services other than authentication, then decides whether a resend is
 * allowed, merges the headers and passes the request to http_, which may add the device header. It
 * returns the answer whatever its status, so callers test the status and call hataFirlat()
 * themselves. The settings and the session belong to the client object, which can disappear during
 * a wait, so a coroutine here checks for it before reading them again.
 */
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

#include "platform/arka_uc_ic.h"

using namespace arka_uc_detail;

namespace {
// Bodies from this size on are scanned for a resend's key by a worker.
constexpr qsizetype kArkadaTaranacakGovde = 1024 * 1024;
}  // namespace

// ---------------------------------------------------------------- CihazliIstemci

CihazliIstemci::CihazliIstemci(HttpAktarim *ic) : ic_(ic ? ic : HttpAktarim::ortak()) {}

QCoro::Task<HttpCevabi> CihazliIstemci::gonder(HttpIstegi istek, QObject *sahip) {
  // An id that basliktaKontrolVar() flags is left out, and the request still goes, without the
  // header.
  if (!cihaz_.isEmpty() && !basliktaKontrolVar(cihaz_) &&
      istek.adres.path().contains(QLatin1String("/rest/v1/"))) {
    istek.basliklar.append({QByteArrayLiteral("x-cihaz"), cihaz_.toUtf8()});
  }
  // Not a coroutine: the header is added during the call and the transport's task is returned as
  // it is, so nothing here runs after the wait.
  return ic_->gonder(std::move(istek), sahip);
}

// ---------------------------------------------------------------- ArkaUcIstemcisi

QPointer<ArkaUcIstemcisi> ArkaUcIstemcisi::ortak_;

// The shared client is not owned here. QPointer turns null when the client is destroyed, so this
// returns null then, just as before ortakAyarla().
ArkaUcIstemcisi *ArkaUcIstemcisi::ortak() { return ortak_.data(); }
void ArkaUcIstemcisi::ortakAyarla(ArkaUcIstemcisi *istemci) { ortak_ = istemci; }

// http_ is built from ayar_, which works because ayar_ is declared first. Trailing slashes are cut
// since the paths appended later begin with one.
ArkaUcIstemcisi::ArkaUcIstemcisi(Ayarlar ayarlar, QObject *ust)
    : QObject(ust), ayar_(std::move(ayarlar)), http_(ayar_.aktarim) {
  while (ayar_.adres.endsWith(QLatin1Char('/'))) ayar_.adres.chop(1);
  if (ayar_.zamanAsimiMs <= 0) ayar_.zamanAsimiMs = 30000;
  // Created even when auto-refresh is off, so yenilemeAraligiAyarla() can use tik_ without a null
  // test.
  tik_ = new QTimer(this);
  tik_->setInterval(ayar_.yenilemeAraligiMs > 0 ? ayar_.yenilemeAraligiMs : 30000);
  connect(tik_, &QTimer::timeout, this, &ArkaUcIstemcisi::otomatikTik);
  if (ayar_.otomatikYenileme) tik_->start();
}

ArkaUcIstemcisi::~ArkaUcIstemcisi() = default;

void ArkaUcIstemcisi::saatAyarla(std::function<qint64()> saat) { ayar_.saat = std::move(saat); }

void ArkaUcIstemcisi::yenilemeAraligiAyarla(int ms) {
  ayar_.yenilemeAraligiMs = ms;
  // A running timer starts its countdown again with the new interval; a stopped one stays stopped,
  // so this does not switch auto-refresh on.
  tik_->setInterval(ms > 0 ? ms : 30000);
}

qint64 ArkaUcIstemcisi::simdiMs() const {
  return ayar_.saat ? ayar_.saat() : QDateTime::currentMSecsSinceEpoch();
}

QString ArkaUcIstemcisi::depoAnahtari() const {
  // The host "abc.supabase.co" gives "sb-abc-auth-token". Changing this form would leave sign-ins
  // already stored under the old key unfound.
  const QString makine = QUrl(ayar_.adres).host();
  return QStringLiteral("sb-") + makine.section(QLatin1Char('.'), 0, 0) + QStringLiteral("-auth-token");
}

QString ArkaUcIstemcisi::erisimJetonu() const { return oturum_ ? oturum_->erisim : ayar_.anahtar; }

QUrl ArkaUcIstemcisi::hizmetAdresi(const QString &yol) const {
  // StrictMode gives an invalid address for a malformed path instead of repairing it, so callers
  // encode their parts first.
  return QUrl(ayar_.adres + yol, QUrl::StrictMode);
}

QList<QPair<QByteArray, QByteArray>> ArkaUcIstemcisi::kimlikBasliklari() const {
  return {{"Content-Type", "application/json;charset=UTF-8"}, {"X-Supabase-Api-Version", "2024-01-01"}};
}

QCoro::Task<ArkaUcIstemcisi::Cevap> ArkaUcIstemcisi::gonder(QByteArray yontem, QUrl adres,
                                                            QList<QPair<QByteArray, QByteArray>> basliklar,
                                                            QByteArray govde, Hizmet hizmet,
                                                            int zamanAsimiMs) {
  QPointer<ArkaUcIstemcisi> ben(this);
  // Authentication requests skip this step: a refresh is itself such a request and could end up
  // waiting for itself.
  if (hizmet != Hizmet::Kimlik) {
    co_await gecerliJetonHazirla();
    if (!ben) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Bağlantı kapandı."));
  }
  // Whether a resend is safe reads the whole body: one of some megabytes (a
  // question with a file) is read by a worker.
  bool yinelenebilir = false;
  if (govde.size() >= kArkadaTaranacakGovde) {
    // QPromise can only be moved; sharing it keeps the lambda copyable. The lambda holds its own
    // method and body, which are implicitly shared, so it depends neither on this frame nor on the
    // client.
    auto soz = std::make_shared<QPromise<bool>>();
    QFuture<bool> gelecek = soz->future();
    soz->start();
    QThreadPool::globalInstance()->start([soz, yontem, govde] {
      soz->addResult(HttpAktarim::yinelenebilirMi(yontem, govde));
      soz->finish();
    });
    yinelenebilir = co_await gelecek;
    if (!ben) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Bağlantı kapandı."));
  } else {
    yinelenebilir = HttpAktarim::yinelenebilirMi(yontem, govde);
  }
  HttpIstegi istek;
  istek.yontem = yontem;
  istek.adres = adres;
  // A header given twice keeps its last value.
  const auto koy = [&istek](const QByteArray &ad, QByteArray deger) {
    for (auto &[var, eski] : istek.basliklar) {
      if (var.compare(ad, Qt::CaseInsensitive) == 0) {
        eski = std::move(deger);
        return;
      }
    }
    istek.basliklar.append({ad, std::move(deger)});
  };
  // Order decides who wins: a caller's "apikey" replaces this one, while X-Client-Info is set
  // after the caller's headers and replaces theirs.
  koy(QByteArrayLiteral("apikey"), ayar_.anahtar.toUtf8());
  bool yetkiVar = false;
  for (const auto &[ad, deger] : basliklar) {
    if (ad.compare("authorization", Qt::CaseInsensitive) == 0) yetkiVar = true;
    koy(ad, deger);
  }
  // The token is read only now, after the waits above, so a refresh that ended meanwhile is taken
  // into account. A caller's own Authorization is kept.
  if (!yetkiVar)
    koy(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + erisimJetonu().toUtf8());
  koy(QByteArrayLiteral("X-Client-Info"), QByteArrayLiteral("velnora-isletme-qt/1"));
  // Zero is passed on as given; only a negative value selects the client's time-out.
  istek.zamanAsimiMs = zamanAsimiMs >= 0 ? zamanAsimiMs : ayar_.zamanAsimiMs;
  istek.yinelenebilir = yinelenebilir;
  istek.govde = std::move(govde);

  HttpCevabi h = co_await http_.gonder(std::move(istek), this);
  // From here on nothing of `this` is used: the client may be gone.
  Cevap c;
  c.durum = h.durum;
  c.govde = std::move(h.govde);
  for (auto &[ad, deger] : h.basliklar) {
    // Repeated headers are joined in order of arrival: "a" and then "b" under one name become "a,
    // b".
    auto it = c.basliklar.find(ad);
    if (it == c.basliklar.end()) {
      c.basliklar.insert(ad, deger);
    } else {
      *it += ", " + deger;
    }
  }
  c.icerikTuru = c.basliklar.value("content-type");
  co_return c;
}

void ArkaUcIstemcisi::hataFirlat(Hizmet hizmet, const Cevap &c) {
  const Json j = json::ayristir(c.govde);
  // False for a body that is not JSON as well as for arrays and plain values; apart from edge
  // functions, those cases fall back to the HTTP status.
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
        // Only a text "code" counts. With {"code":400,"error_code":"x"} the number is passed over
        // and the code becomes "x".
        if (kodDegeri != j.end() && kodDegeri->is_string()) kod = metinYaDa(j, "code");
        if (kod.isEmpty()) kod = metinYaDa(j, "error_code");
        // "error" is a code only beside "error_description". Alone it serves as the message below,
        // and the code falls back to the status.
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
        // The inner status may be text or a number. HTTP 400 with {"statusCode":"404"} is reported
        // as 404; unreadable text, zero or a negative number keeps 400.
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
  // Reached only by a value outside the enum; a [[noreturn]] function must not run off its end.
  throw ArkaUcHatasi(c.durum, durumMetni, sunucuHatasiMetni(c.durum));
}

// The program's client of the hosted backend: authentication, database
// (procedures and table queries), file storage and edge functions over one
// HTTP client. Realtime lives in platform/gercek_zamanli_istemci.h and takes
// from here the base address, the key, `erisimJetonu()` and the
// `erisimJetonuDegisti` signal.
//
// Every call is a coroutine; failures are the exceptions of platform/hatalar.h:
//   /rest/v1      VeritabaniHatasi   (status, code, message, details, hint)
//   /auth/v1      KimlikHatasi       (status, code, message)
//   /storage/v1   DepoHatasi         (the inner statusCode of storage's body)
//   /functions/v1 FonksiyonHatasi    (status, decoded body, relay flag)
//   no answer     AgHatasi           (connection, time-out, TLS)
// A gateway answer whose body is not JSON carries its HTTP status as the code.
#pragma once
#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/http_aktarim.h"
#include "platform/json.h"

class QTimer;
class GizliDepo;

// Forwards every request to the HTTP transport (the program's one unless
// given) and adds the device header "x-cihaz" to database requests (paths
// containing "/rest/v1/"); every other request goes out unchanged.
class CihazliIstemci {
 public:
  explicit CihazliIstemci(HttpAktarim *ic = nullptr);
  void cihazKimligiAyarla(const QString &kimlik) { cihaz_ = kimlik; }
  QString cihazKimligi() const { return cihaz_; }
  // `sahip`: the request is cancelled when it is destroyed first.
  QCoro::Task<HttpCevabi> gonder(HttpIstegi istek, QObject *sahip = nullptr);
  HttpAktarim *ic() const { return ic_; }

 private:
  HttpAktarim *ic_;
  QString cihaz_;
};

// The signed-in session as the client keeps it.
struct OturumKaydi {
  QString erisim;                   // access token
  QString yenileme;                 // refresh token
  qint64 bitis = 0;                 // expiry, whole seconds since the epoch (0: unknown)
  Json kullanici = Json::object();  // the user object of the auth service

  QString kullaniciKimligi() const;  // user.id
  QString eposta() const;            // user.email
  Json uygulamaVerisi() const;       // user.app_metadata (an object, maybe empty)

  Json json() const;                                                         // the stored form
  static std::optional<OturumKaydi> jsondan(const Json &j, qint64 simdiSn);  // tolerant
};

class TabloSorgusu;

class ArkaUcIstemcisi : public QObject {
  Q_OBJECT
 public:
  enum class Olay { GirisYapildi, JetonYenilendi, CikisYapildi };
  Q_ENUM(Olay)

  struct Ayarlar {
    QString adres;                  // "https://<ref>.supabase.co" or the stand-in
    QString anahtar;                // publishable key
    GizliDepo *depo = nullptr;      // where the session is kept; nothing: not kept
    int zamanAsimiMs = 30000;       // every request
    int yenilemeAraligiMs = 30000;  // auto-refresh tick
    bool otomatikYenileme = true;
    std::function<qint64()> saat;    // epoch milliseconds; nothing: the system clock
    HttpAktarim *aktarim = nullptr;  // nothing: the program's one
  };

  explicit ArkaUcIstemcisi(Ayarlar ayarlar, QObject *ust = nullptr);
  ~ArkaUcIstemcisi() override;

  // The client that start-up initialises (Oturum::baslat); nothing before.
  static ArkaUcIstemcisi *ortak();
  static void ortakAyarla(ArkaUcIstemcisi *istemci);

  QString adres() const { return ayar_.adres; }
  QString anahtar() const { return ayar_.anahtar; }
  CihazliIstemci &http() { return http_; }
  void cihazKimligiAyarla(const QString &kimlik) { http_.cihazKimligiAyarla(kimlik); }
  void zamanAsimiAyarla(int ms) { ayar_.zamanAsimiMs = ms; }
  int zamanAsimiMs() const { return ayar_.zamanAsimiMs; }
  void saatAyarla(std::function<qint64()> saat);
  void yenilemeAraligiAyarla(int ms);
  qint64 simdiMs() const;

  // The key of the stored sign-in: "sb-" + first label of the host + "-auth-token".
  QString depoAnahtari() const;

  // ---- Authentication ----
  // Reads the stored sign-in (start-up, before the first window); an expired
  // one is refreshed in the background. True when a session exists.
  QCoro::Task<bool> oturumuGeriYukle();
  const std::optional<OturumKaydi> &oturum() const { return oturum_; }
  bool oturumVar() const { return oturum_.has_value(); }
  // The bearer token of the next request: the user's access token, else the key.
  QString erisimJetonu() const;

  QCoro::Task<> sifreyleGiris(QString eposta, QString sifre);
  // Refreshes the session now (one refresh at a time; concurrent callers share it).
  QCoro::Task<> yenile();
  // Signs out of the backend (scope local) and removes the session here even
  // when the backend cannot be reached.
  QCoro::Task<> cikis();
  QCoro::Task<Json> kullaniciGetir();

  // ---- Database ----
  // POST /rest/v1/rpc/<ad>; the decoded result (null for an empty answer).
  // zamanAsimiMs < 0: the client's time-out.
  QCoro::Task<Json> rpc(QString ad, Json parametreler = Json::object(), int zamanAsimiMs = -1);
  TabloSorgusu tablo(const QString &ad);

  // ---- Storage ----
  QCoro::Task<Json> dosyaYukle(QString kova, QString yol, QByteArray veri, QString icerikTuru,
                               QString onbellekSn = QStringLiteral("3600"), bool ustuneYaz = false);
  QString genelAdres(const QString &kova, const QString &yol) const;
  QCoro::Task<QString> imzaliAdres(QString kova, QString yol, int sureSn);
  QCoro::Task<QByteArray> dosyaIndir(QString kova, QString yol);
  QCoro::Task<Json> dosyalariSil(QString kova, QStringList yollar);

  // ---- Edge functions ----
  // POST /functions/v1/<ad>?<sorgu> with a JSON body; the decoded answer.
  QCoro::Task<Json> fonksiyon(QString ad, Json govde = Json::object(),
                              QList<QPair<QString, QString>> sorgu = {});

  // ---- Low level, shared by the parts above and by TabloSorgusu ----
  struct Cevap {
    int durum = 0;
    QByteArray govde;
    QByteArray icerikTuru;
    QMap<QByteArray, QByteArray> basliklar;  // lower-case names
  };
  enum class Hizmet { Kimlik, Veritabani, Depo, Fonksiyon };
  // Sends one request with apikey/Authorization and the time-out; an answer
  // without HTTP status becomes AgHatasi. Does not look at the status. The
  // request is cancelled (AgHatasi) when this client is destroyed first.
  QCoro::Task<Cevap> gonder(QByteArray yontem, QUrl adres, QList<QPair<QByteArray, QByteArray>> basliklar,
                            QByteArray govde, Hizmet hizmet, int zamanAsimiMs = -1);
  // Throws the error type of the service for a non-2xx answer.
  [[noreturn]] static void hataFirlat(Hizmet hizmet, const Cevap &cevap);
  QUrl hizmetAdresi(const QString &yol) const;  // adres + yol

 Q_SIGNALS:
  void olay(ArkaUcIstemcisi::Olay olay);
  // Sign-in state: one per change (sign-in, sign-out, dropped session).
  void oturumDegisti(bool acik);
  void jetonYenilendi();
  // The bearer token changed (sign-in, refresh, sign-out): realtime re-reads it.
  void erisimJetonuDegisti();
  // internal: a refresh ended (empty text: success)
  void yenilemeBitti(QString hata);

 private:
  QCoro::Task<> gecerliJetonHazirla();
  QCoro::Task<> yenilemeCalistir();
  void otomatikTik();
  void oturumuKur(OturumKaydi kayit, Olay olay);
  void oturumuDusur();
  QCoro::Task<> sakla();
  static OturumKaydi oturumCevabi(const Json &j, qint64 simdiSn);
  // POST /auth/v1/token?grant_type=<tur> with the key as bearer: the session
  // of a 2xx answer (nothing when this client went away meanwhile); other
  // answers throw the authentication error.
  QCoro::Task<std::optional<OturumKaydi>> jetonIste(QString tur, Json govde);
  QList<QPair<QByteArray, QByteArray>> kimlikBasliklari() const;

  Ayarlar ayar_;
  CihazliIstemci http_;
  std::optional<OturumKaydi> oturum_;
  QTimer *tik_ = nullptr;
  bool yenileniyor_ = false;
  std::exception_ptr sonYenilemeHatasi_;
  qint64 sonBasarisizYenilemeMs_ = 0;
  static QPointer<ArkaUcIstemcisi> ortak_;
};

// A table query in the style of postgrest-js: filters, ordering, range, limit.
// Values are percent-encoded whole; list values are quoted, so a value can
// never change the shape of the query.
class TabloSorgusu {
 public:
  TabloSorgusu(ArkaUcIstemcisi *istemci, QString tablo);

  TabloSorgusu &sec(const QString &sutunlar);
  TabloSorgusu &esit(const QString &sutun, const Json &deger);       // eq
  TabloSorgusu &esitDegil(const QString &sutun, const Json &deger);  // neq
  TabloSorgusu &buyuk(const QString &sutun, const Json &deger);      // gt
  TabloSorgusu &buyukEsit(const QString &sutun, const Json &deger);  // gte
  TabloSorgusu &kucuk(const QString &sutun, const Json &deger);      // lt
  TabloSorgusu &kucukEsit(const QString &sutun, const Json &deger);  // lte
  TabloSorgusu &icinde(const QString &sutun, const Json &degerler);  // in.(…)
  TabloSorgusu &bos(const QString &sutun);                           // is.null
  TabloSorgusu &bosDegil(const QString &sutun);                      // not.is.null
  TabloSorgusu &sirala(const QString &sutun, bool artan = true, std::optional<bool> boslarOnce = {});
  TabloSorgusu &aralik(int bas, int son);  // rows bas..son inclusive
  TabloSorgusu &sinir(int adet);
  TabloSorgusu &zamanAsimi(int ms);

  // The address that getir() calls (tests, logs).
  QUrl adres() const;
  // The rows (a JSON array).
  QCoro::Task<Json> getir() const;
  // One row or null (asks for at most one row).
  QCoro::Task<Json> tekVeyaBos() const;

  // PostgREST's text of one value ("a,b" inside an in-list becomes "\"a,b\"").
  static QString degerMetni(const Json &deger);
  static QString listeDegeri(const Json &deger);

 private:
  TabloSorgusu &filtre(const QString &sutun, const QString &islec, const QString &deger);
  QPointer<ArkaUcIstemcisi> istemci_;
  QString tablo_;
  QString secim_;
  QList<QPair<QString, QString>> filtreler_;
  QStringList siralar_;
  std::optional<int> sinir_, atla_;
  int zamanAsimi_ = -1;
};

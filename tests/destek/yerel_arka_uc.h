// Starts the local stand-in backend for one test executable and talks to its
// control interface. The calls block in a local event loop: fine in tests.
#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/json.h"

class QNetworkAccessManager;

// One HTTP answer of the stand-in, read in full.
struct HttpYaniti {
  int durum = 0;                           // 0: no HTTP answer (connection failed or closed)
  int agHatasi = 0;                        // QNetworkReply::NetworkError
  QMap<QByteArray, QByteArray> basliklar;  // lowercased names
  QByteArray govde;
  Json json() const;  // the body as JSON (discarded when it is not JSON)
  QByteArray baslik(const char *ad) const { return basliklar.value(QByteArray(ad)); }
};

class YerelArkaUc {
 public:
  // `senaryo`: a scenario object (written to a temporary file) or nothing for
  // the demo scenario. `port` 0 picks a free port.
  explicit YerelArkaUc(const Json &senaryo = nullptr, quint16 port = 0, const QString &veriDosyasi = {});
  ~YerelArkaUc();
  YerelArkaUc(const YerelArkaUc &) = delete;
  YerelArkaUc &operator=(const YerelArkaUc &) = delete;

  bool calisiyor() const;
  QString adres() const { return adres_; }      // "http://127.0.0.1:PORT"
  QString anahtar() const { return anahtar_; }  // publishable key
  QString denetimAnahtari() const { return denetim_; }
  // The demo's own web site and outside services ("http://127.0.0.1:PORT").
  QString web() const { return web_; }
  quint16 port() const { return port_; }

  // Stops the process (the port becomes free) and starts it again on the same
  // port with the same scenario and data file.
  void durdur();
  bool baslat();

  // Control interface: POST/GET/DELETE /_denetim/<yol> with the control key.
  Json denetim(const QByteArray &yontem, const QString &yol, const Json &govde = nullptr);
  void senaryoYukle(const Json &senaryo) { denetim("POST", QStringLiteral("senaryo"), senaryo); }
  void cevapAyarla(const Json &tanim) { denetim("POST", QStringLiteral("cevap"), tanim); }
  Json istekler() { return denetim("GET", QStringLiteral("istekler")); }
  void istekleriTemizle() { denetim("DELETE", QStringLiteral("istekler")); }
  void gercekZamanliEkle(const Json &degisiklik) {
    denetim("POST", QStringLiteral("gercek-zamanli"), degisiklik);
  }
  void aksaklik(const Json &tanim) { denetim("POST", QStringLiteral("aksaklik"), tanim); }
  void soketleriKes() { denetim("POST", QStringLiteral("soketleri-kes")); }

  // Control setting (POST /_denetim/ayar), e.g. {"erisim_suresi_s": 5}.
  void ayarla(const Json &ayar) { denetim("POST", QStringLiteral("ayar"), ayar); }
  // Raw tree value at `yol` (GET /_denetim/agac?yol=).
  Json agac(const QString &yol);

  // A plain HTTP request to `yol` (e.g. "/rest/v1/rpc/x"). Unless `basliklar`
  // names them, "apikey" and "Authorization: Bearer <key>" carry the
  // publishable key. A header given with an empty value is left out.
  HttpYaniti iste(const QByteArray &yontem, const QString &yol, const QByteArray &govde = {},
                  const QList<QPair<QByteArray, QByteArray>> &basliklar = {});
  // A procedure called with a JSON body ("/rest/v1/rpc/<ad>"), as the
  // publishable key unless a session's access token is given.
  HttpYaniti rpc(const QString &ad, const Json &govde, const QByteArray &jeton = {});
  // Its answer's JSON; an answer of 300 or above is also printed as a warning.
  Json rpcYaniti(const QString &ad, const Json &govde);
  // Password sign-in; the session JSON, or null on failure.
  Json girisYap(const QString &email, const QString &sifre);

  // The recorded requests whose path contains `parca`.
  Json isteklerYolu(const QString &parca);

  // Folder of the committed scenarios (tools/yerel-arka-uc/senaryolar).
  static QString senaryoDizini();
  // The committed demo scenario with its parts merged ("ekler").
  static Json demoSenaryosu();
  static QString program();

 private:
  QStringList argumanlar() const;
  // The web client of `denetim` and `iste`, made on first use. It lives no
  // longer than this object and goes before the process does: a manager's
  // network thread that outlived the application (a static one, as before)
  // could still be woken by the stand-in's closing connection while the
  // test program exited, and crashed it there.
  QNetworkAccessManager &ag();
  std::unique_ptr<QNetworkAccessManager> ag_;
  std::unique_ptr<QProcess> surec_;
  QString senaryoDosyasi_;
  QString veriDosyasi_;
  QString adres_, anahtar_, denetim_, web_;
  quint16 port_ = 0;
  quint16 istenenPort_ = 0;
};

#include "yerel_arka_uc.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include "../../tools/yerel-arka-uc/senaryo_dosyasi.h"

// Paths of this build (velnora_yol in cmake/Velnora.cmake).
extern const char *const velnoraSenaryoDizini;
extern const char *const velnoraYerelArkaUcProgrami;

QString YerelArkaUc::senaryoDizini() { return QString::fromUtf8(velnoraSenaryoDizini); }
Json YerelArkaUc::demoSenaryosu() {
  return senaryo_dosyasi::oku(senaryoDizini() + QStringLiteral("/demo.json"));
}

QString YerelArkaUc::program() { return QString::fromUtf8(velnoraYerelArkaUcProgrami); }

YerelArkaUc::YerelArkaUc(const Json &senaryo, quint16 port, const QString &veriDosyasi)
    : veriDosyasi_(veriDosyasi), istenenPort_(port) {
  if (senaryo.is_null()) {
    senaryoDosyasi_ = senaryoDizini() + QStringLiteral("/demo.json");
  } else {
    QTemporaryFile dosya(QDir::tempPath() + QStringLiteral("/senaryo-XXXXXX.json"));
    // The child opens this file by name after the QTemporaryFile is gone, so it must outlive the
    // scope; the destructor removes it.
    dosya.setAutoRemove(false);
    if (dosya.open()) {
      dosya.write(json::yaz(senaryo));
      senaryoDosyasi_ = dosya.fileName();
    }
  }
  baslat();
}

YerelArkaUc::~YerelArkaUc() {
  durdur();
  // Only a temporary copy is deleted: a path inside the scenario folder is the shared demo file.
  // The process is stopped first, so nothing still reads the copy.
  if (!senaryoDosyasi_.startsWith(senaryoDizini())) QFile::remove(senaryoDosyasi_);
}

QStringList YerelArkaUc::argumanlar() const {
  // A later baslat asks for the port the earlier run reported, so addresses already handed out
  // stay valid: started with 0 and told 40123, the next run gets --port 40123.
  QStringList a{QStringLiteral("--port"), QString::number(port_ ? port_ : istenenPort_),
                QStringLiteral("--senaryo"), senaryoDosyasi_};
  if (!veriDosyasi_.isEmpty()) a << QStringLiteral("--veri") << veriDosyasi_;
  return a;
}

bool YerelArkaUc::baslat() {
  surec_ = std::make_unique<QProcess>();
  // Standard output has to carry the JSON line alone; log text merged into it would break the
  // parse below.
  surec_->setProcessChannelMode(QProcess::SeparateChannels);
  surec_->setReadChannel(QProcess::StandardOutput);
  surec_->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  surec_->start(program(), argumanlar());
  if (!surec_->waitForStarted(10000)) {
    qWarning("yerel-arka-uc başlamadı: %s", qPrintable(surec_->errorString()));
    return false;
  }
  // Its first line once it listens; on a loaded machine a sanitized stand-in
  // may take well over half a minute to lay a big scenario, so the wait
  // ends with the line or with the process, and only a hung one runs out.
  QByteArray satir;
  const QDeadlineTimer sinir(180000);
  while (!satir.contains('\n') && !sinir.hasExpired()) {
    surec_->waitForReadyRead(100);
    // readLine may hand over half a line or nothing, so the pieces are gathered until the newline
    // shows up.
    satir += surec_->readLine();
    if (surec_->state() != QProcess::Running) break;
  }
  const Json ilk = json::ayristir(satir.trimmed());
  if (!ilk.is_object()) {
    qWarning("yerel-arka-uc ilk satırı okunamadı: %s / %s", satir.constData(),
             surec_->readAllStandardError().constData());
    return false;
  }
  adres_ = json::metin(ilk.value("adres", Json()));
  anahtar_ = json::metin(ilk.value("anahtar", Json()));
  denetim_ = json::metin(ilk.value("denetim", Json()));
  web_ = json::metin(ilk.value("web", Json()));
  port_ = static_cast<quint16>(QUrl(adres_).port());
  // The stand-in's own log goes to our standard error, so that a failing test
  // shows what the backend saw.
  QObject::connect(surec_.get(), &QProcess::readyReadStandardError, surec_.get(),
                   [p = surec_.get()] { fputs(p->readAllStandardError().constData(), stderr); });
  return true;
}

QNetworkAccessManager &YerelArkaUc::ag() {
  if (!ag_) ag_ = std::make_unique<QNetworkAccessManager>();
  return *ag_;
}

// May be called again after a stop, as the destructor does. The port and the scenario file are
// kept for another baslat.
void YerelArkaUc::durdur() {
  // Its kept-alive connection ends with the process: the next call opens a new one.
  ag_.reset();
  if (!surec_) return;
  if (surec_->state() != QProcess::NotRunning) {
    surec_->kill();
    surec_->waitForFinished(5000);
  }
  surec_.reset();
}

bool YerelArkaUc::calisiyor() const {
  return surec_ && surec_->state() == QProcess::Running && !adres_.isEmpty();
}

// A null `govde` sends an empty body. A status outside 2xx is only logged: the caller still gets
// the parsed answer, or null when it is not JSON.
Json YerelArkaUc::denetim(const QByteArray &yontem, const QString &yol, const Json &govde) {
  QNetworkRequest istek(QUrl(adres_ + QStringLiteral("/_denetim/") + yol));
  istek.setRawHeader("x-denetim", denetim_.toUtf8());
  istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  // Laying a whole scenario again (the demo is 2 MB) takes seconds in a
  // sanitizer build and many times that on a loaded machine: its answer is
  // waited for longer than the other control calls'.
  istek.setTransferTimeout(yol == QLatin1String("senaryo") ? 120000 : 15000);
  QNetworkReply *cevap =
      ag().sendCustomRequest(istek, yontem, govde.is_null() ? QByteArray() : json::yaz(govde));
  QEventLoop dongu;
  QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
  dongu.exec();
  const QByteArray govdeCevap = cevap->readAll();
  const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  cevap->deleteLater();
  if (durum < 200 || durum >= 300) {
    qWarning("denetim %s %s: HTTP %d %s", yontem.constData(), qPrintable(yol), durum, govdeCevap.constData());
  }
  Json sonuc = json::ayristir(govdeCevap);
  return sonuc.is_discarded() ? Json() : sonuc;
}

// Matches by substring, so "/rpc/ekle" also selects "/rpc/ekle_hepsi". The result is an array even
// when nothing matches, so callers can take its size directly.
Json YerelArkaUc::isteklerYolu(const QString &parca) {
  Json hepsi = istekler();
  Json secilen = Json::array();
  if (!hepsi.is_array()) return secilen;
  for (const auto &i : hepsi) {
    if (i.is_object() && json::metin(i.value("yol", Json())).contains(parca)) secilen.push_back(i);
  }
  return secilen;
}

Json HttpYaniti::json() const { return json::ayristir(govde); }

Json YerelArkaUc::agac(const QString &yol) {
  // Encoded whole, so that the path stays one query value: "a/b&c" travels as "a%2Fb%26c".
  return denetim("GET", QStringLiteral("agac?yol=") + QString::fromLatin1(QUrl::toPercentEncoding(yol)));
}

HttpYaniti YerelArkaUc::rpc(const QString &ad, const Json &govde, const QByteArray &jeton) {
  QList<QPair<QByteArray, QByteArray>> b{{"Content-Type", "application/json"}};
  // Without a token the header is left out here, and iste fills in the public key instead.
  if (!jeton.isEmpty()) b.append({"Authorization", "Bearer " + jeton});
  return iste("POST", QStringLiteral("/rest/v1/rpc/") + ad, json::yaz(govde), b);
}

Json YerelArkaUc::rpcYaniti(const QString &ad, const Json &govde) {
  const HttpYaniti y = rpc(ad, govde);
  if (y.durum >= 300) qWarning("%s: %d %s", qPrintable(ad), y.durum, y.govde.constData());
  return y.json();
}

HttpYaniti YerelArkaUc::iste(const QByteArray &yontem, const QString &yol, const QByteArray &govde,
                             const QList<QPair<QByteArray, QByteArray>> &basliklar) {
  QNetworkRequest istek(QUrl(adres_ + yol));
  istek.setTransferTimeout(20000);
  // A redirect comes back as its own 3xx answer with its headers, not as the page it leads to.
  istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  const auto verildi = [&](const char *ad) {
    for (const auto &b : basliklar)
      if (b.first.compare(ad, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (!verildi("apikey")) istek.setRawHeader("apikey", anahtar_.toUtf8());
  if (!verildi("authorization")) istek.setRawHeader("Authorization", "Bearer " + anahtar_.toUtf8());
  if (!verildi("content-type") && !govde.isEmpty()) istek.setRawHeader("Content-Type", "application/json");
  // An empty value counts as given above but is not sent here: {"apikey", ""} makes a request with
  // no apikey at all.
  for (const auto &b : basliklar)
    if (!b.second.isEmpty()) istek.setRawHeader(b.first, b.second);
  QNetworkReply *cevap = ag().sendCustomRequest(istek, yontem, govde);
  QEventLoop dongu;
  QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
  if (!cevap->isFinished()) dongu.exec();
  HttpYaniti y;
  // Stays 0 when no HTTP answer arrived; agHatasi then tells why.
  y.durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  y.agHatasi = cevap->error();
  // Names are stored in lower case, so look them up as "content-type".
  for (const auto &b : cevap->rawHeaderPairs()) y.basliklar.insert(b.first.toLower(), b.second);
  y.govde = cevap->readAll();
  cevap->deleteLater();
  return y;
}

Json YerelArkaUc::girisYap(const QString &email, const QString &sifre) {
  Json govde = Json::object();
  govde["email"] = json::ss(email);
  govde["password"] = json::ss(sifre);
  const HttpYaniti y = iste("POST", QStringLiteral("/auth/v1/token?grant_type=password"), json::yaz(govde));
  return y.durum == 200 ? y.json() : Json();
}

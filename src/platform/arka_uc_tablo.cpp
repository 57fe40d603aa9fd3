// Database: procedure calls and table queries.
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "platform/arka_uc_ham.h"
#include "platform/arka_uc_ic.h"
#include "platform/json_parcali.h"

using namespace arka_uc_detail;

// ---- Database

QCoro::Task<Json> ArkaUcIstemcisi::rpc(QString ad, Json parametreler, int zamanAsimiMs) {
  // A call without parameters still sends a JSON object, {}, and not the text null.
  if (parametreler.is_null()) parametreler = Json::object();
  const QUrl adres = hizmetAdresi(QStringLiteral("/rest/v1/rpc/") + QString::fromLatin1(kodla(ad)));
  Cevap c = co_await gonder(QByteArrayLiteral("POST"), adres, jsonBasliklari(), json::yaz(parametreler),
                            Hizmet::Veritabani, zamanAsimiMs);
  if (c.durum / 100 != 2) hataFirlat(Hizmet::Veritabani, c);
  // Decoding may finish on the worker, but an undecodable body still throws here, with the status
  // of this answer.
  co_return co_await arka_uc_ham::cozArkada(std::move(c.govde), c.durum);
}

TabloSorgusu ArkaUcIstemcisi::tablo(const QString &ad) { return TabloSorgusu(this, ad); }

// ---------------------------------------------------------------- TabloSorgusu

TabloSorgusu::TabloSorgusu(ArkaUcIstemcisi *istemci, QString tablo)
    : istemci_(istemci), tablo_(std::move(tablo)) {}

// Example: `id, "ad soyad"` becomes `id,"ad soyad"`; the blank inside the quotes belongs to the
// column's name. A later call replaces the earlier selection.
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

// Strings go out bare, without JSON quotes; other values as their JSON text, such as true or 12.5.
QString TabloSorgusu::degerMetni(const Json &deger) {
  if (deger.is_string()) return json::qs(deger.get<std::string>());
  if (deger.is_null()) return QStringLiteral("null");
  return json::qs(deger.dump());
}

// Inside a list a string is quoted, so that a comma or bracket in it does not end the element.
QString TabloSorgusu::listeDegeri(const Json &deger) {
  if (!deger.is_string()) return degerMetni(deger);
  QString s = json::qs(deger.get<std::string>());
  // Backslashes first: the other way round, those added before the quotes would be doubled too.
  // `a"b` comes out as `"a\"b"`.
  s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

// Stores the pair unencoded, for example {"id", "eq.5"}; adres does the encoding. Filters add up,
// and two on the same column are both sent, which is how a from–to range is built.
TabloSorgusu &TabloSorgusu::filtre(const QString &sutun, const QString &islec, const QString &deger) {
  filtreler_.append({sutun, islec + QLatin1Char('.') + deger});
  return *this;
}

TabloSorgusu &TabloSorgusu::esit(const QString &s, const Json &d) {
  return filtre(s, QStringLiteral("eq"), degerMetni(d));
}
TabloSorgusu &TabloSorgusu::esitDegil(const QString &s, const Json &d) {
  return filtre(s, QStringLiteral("neq"), degerMetni(d));
}
TabloSorgusu &TabloSorgusu::buyuk(const QString &s, const Json &d) {
  return filtre(s, QStringLiteral("gt"), degerMetni(d));
}
TabloSorgusu &TabloSorgusu::buyukEsit(const QString &s, const Json &d) {
  return filtre(s, QStringLiteral("gte"), degerMetni(d));
}
TabloSorgusu &TabloSorgusu::kucuk(const QString &s, const Json &d) {
  return filtre(s, QStringLiteral("lt"), degerMetni(d));
}
TabloSorgusu &TabloSorgusu::kucukEsit(const QString &s, const Json &d) {
  return filtre(s, QStringLiteral("lte"), degerMetni(d));
}
// SQL's null equals nothing, so a test for it needs the operator "is" and not "eq".
TabloSorgusu &TabloSorgusu::bos(const QString &s) {
  return filtre(s, QStringLiteral("is"), QStringLiteral("null"));
}
TabloSorgusu &TabloSorgusu::bosDegil(const QString &s) {
  return filtre(s, QStringLiteral("not.is"), QStringLiteral("null"));
}

// The array [1, "a,b"] gives in.(1,"a,b"). A single value counts as a list of one, and an empty
// array gives in.().
TabloSorgusu &TabloSorgusu::icinde(const QString &s, const Json &degerler) {
  QStringList parcalar;
  if (degerler.is_array()) {
    for (const auto &d : degerler) parcalar << listeDegeri(d);
  } else {
    parcalar << listeDegeri(degerler);
  }
  return filtre(s, QStringLiteral("in"),
                QLatin1Char('(') + parcalar.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// The order of the calls is the sort priority. With boslarOnce unset, the server's own placing of
// nulls applies.
TabloSorgusu &TabloSorgusu::sirala(const QString &sutun, bool artan, std::optional<bool> boslarOnce) {
  QString s = sutun + (artan ? QStringLiteral(".asc") : QStringLiteral(".desc"));
  if (boslarOnce) s += *boslarOnce ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast");
  siralar_ << s;
  return *this;
}

// Both ends are included: 50 to 99 gives offset 50 and limit 50. An end before the start gives
// limit 0.
TabloSorgusu &TabloSorgusu::aralik(int bas, int son) {
  atla_ = bas < 0 ? 0 : bas;
  sinir_ = son < bas ? 0 : son - bas + 1;
  return *this;
}

// Shares its field with aralik, so the later call decides the limit, while the offset of aralik
// stays.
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
    // Name and value are encoded separately before joining, so an & or = inside a value cannot
    // split the query: `a&b` is sent as a%26b. StrictMode below then takes the text as already
    // encoded.
    sorgu += kodla(ad) + '=' + kodla(deger);
  }
  const QString taban = istemci_ ? istemci_->adres() : QString();
  QUrl u(taban + QStringLiteral("/rest/v1/") + QString::fromLatin1(kodla(tablo_)), QUrl::StrictMode);
  u.setQuery(QString::fromLatin1(sorgu), QUrl::StrictMode);
  return u;
}

// The query's fields are read before the first suspension, and after it only locals are used.
QCoro::Task<Json> TabloSorgusu::getir() const {
  QPointer<ArkaUcIstemcisi> istemci = istemci_;
  if (!istemci) throw AgHatasi(AgHatasi::Tur::Diger, QStringLiteral("Sunucu bağlantısı kurulmadı."));
  const QUrl u = adres();
  const int sure = zamanAsimi_;
  ArkaUcIstemcisi::Cevap c = co_await istemci->gonder(QByteArrayLiteral("GET"), u, jsonBasliklari(), {},
                                                      ArkaUcIstemcisi::Hizmet::Veritabani, sure);
  if (c.durum / 100 != 2) ArkaUcIstemcisi::hataFirlat(ArkaUcIstemcisi::Hizmet::Veritabani, c);
  Json j = co_await arka_uc_ham::ayristirArkada(std::move(c.govde));
  if (j.is_discarded()) {
    throw VeritabaniHatasi(c.durum, QStringLiteral("gecersiz_cevap"),
                           QStringLiteral("Sunucudan okunamayan bir yanıt geldi."));
  }
  co_return j;
}

QCoro::Task<Json> TabloSorgusu::tekVeyaBos() const {
  // The limit is set on a copy, so this query keeps its own. The copy lives in the coroutine's
  // frame until the answer is in. No row gives null; with several matches, sirala determines which
  // comes first.
  TabloSorgusu kopya = *this;
  kopya.sinir(1);
  const Json satirlar = co_await kopya.getir();
  if (satirlar.is_array() && !satirlar.empty()) co_return satirlar.front();
  co_return Json();
}

// ---- A procedure call answered undecoded (arka_uc_ham.h)

namespace arka_uc_ham {

QCoro::Task<QByteArray> cagir(ArkaUcIstemcisi *istemci, QString ad, Json parametreler, int zamanAsimiMs) {
  if (parametreler.is_null()) parametreler = Json::object();
  const QUrl adres =
      istemci->hizmetAdresi(QStringLiteral("/rest/v1/rpc/") + QString::fromLatin1(arka_uc_detail::kodla(ad)));
  ArkaUcIstemcisi::Cevap c =
      co_await istemci->gonder(QByteArrayLiteral("POST"), adres, arka_uc_detail::jsonBasliklari(),
                               json::yaz(parametreler), ArkaUcIstemcisi::Hizmet::Veritabani, zamanAsimiMs);
  if (c.durum / 100 != 2) ArkaUcIstemcisi::hataFirlat(ArkaUcIstemcisi::Hizmet::Veritabani, c);
  // The move is needed: a member of a local would otherwise be copied, and the body can be large.
  co_return std::move(c.govde);
}

Json coz(const QByteArray &govde, int durum) {
  // A procedure that returns nothing answers with an empty body; that is a null value, not a
  // decoding error.
  if (govde.trimmed().isEmpty()) return Json();
  Json j = json::ayristir(govde);
  if (j.is_discarded())
    throw VeritabaniHatasi(durum, QStringLiteral("gecersiz_cevap"),
                           QStringLiteral("Sunucudan okunamayan bir yanıt geldi."));
  return j;
}

namespace {
// Atomic because the worker counts while another thread may read.
std::atomic<int> arkadaCozulenler{0};

// One worker of its own: answers are parsed one after the other (as the
// user-interface thread did), and the values' memory comes from one more
// allocator arena, not one per thread of the global pool.
QThreadPool &cozmeHavuzu() {
  // Created at the first large answer and never deleted, so no destructor waits for the worker at
  // exit.
  static QThreadPool *havuz = [] {
    auto *h = new QThreadPool;
    h->setMaxThreadCount(1);
    return h;
  }();
  return *havuz;
}
}  // namespace

QCoro::Task<Json> ayristirArkada(QByteArray govde) {
  // Below 32768 bytes the value is ready without a suspension; from exactly 32768 on the worker
  // takes it.
  if (govde.size() < kArkadaCozmeBoyu) co_return json::ayristir(govde);
  // QPromise can only be moved, so sharing it keeps the closure copyable. The shared result spares
  // a deep copy of the JSON tree when the future hands it over.
  auto soz = std::make_shared<QPromise<std::shared_ptr<Json>>>();
  QFuture<std::shared_ptr<Json>> gelecek = soz->future();
  soz->start();
  // The worker owns the body; the value comes back whole (a malformed text
  // as a discarded value, as json::ayristir gives it).
  cozmeHavuzu().start([soz, govde = std::move(govde)]() mutable {
    // the stock list's 113 kB took 6.6 ms in one piece
    std::optional<Json> parcali =
        json::parcaliAyristir(std::string_view(govde.constData(), std::size_t(govde.size())), 32 * 1024);
    // When the piecewise parse gives no value, the whole text is parsed in one go, and that result
    // stands, discarded or not.
    auto deger = std::make_shared<Json>(parcali ? std::move(*parcali) : json::ayristir(govde));
    // Lets go of the text before the result is announced, so that it does not outlive the parse.
    govde = QByteArray();
    // Counted before finish, so a caller that has resumed already finds its own body in the count.
    ++arkadaCozulenler;
    soz->addResult(std::move(deger));
    soz->finish();
  });
  std::shared_ptr<Json> deger = co_await gelecek;
  co_return std::move(*deger);
}

QCoro::Task<Json> cozArkada(QByteArray govde, int durum) {
  // A large body of nothing but blanks also goes to coz, which makes it null; the worker's parse
  // would report it as unreadable.
  if (govde.size() < kArkadaCozmeBoyu || govde.trimmed().isEmpty()) co_return coz(govde, durum);
  Json j = co_await ayristirArkada(std::move(govde));
  if (j.is_discarded())
    throw VeritabaniHatasi(durum, QStringLiteral("gecersiz_cevap"),
                           QStringLiteral("Sunucudan okunamayan bir yanıt geldi."));
  co_return j;
}

int _arkadaCozulen() { return arkadaCozulenler.load(); }

}  // namespace arka_uc_ham

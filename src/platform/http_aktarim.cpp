#include "platform/http_aktarim.h"

#include <curl/curl.h>

#include <QSet>
#include <QSocketNotifier>
#include <QThreadPool>
#include <cstring>
#include <mutex>

#include "platform/hatalar.h"
#include "platform/json.h"

namespace {

constexpr int kBekliyor = -1;
constexpr int kIptal = -2;
// Parallel connections to one host (as many as Qt's HTTP stack opened).
constexpr long kSunucuBasinaBaglanti = 6;
constexpr int kBosKolaySiniri = 16;

AgHatasi hataOlustur(int sonuc) {
  using T = AgHatasi::Tur;
  switch (sonuc) {
    case kIptal:
      return AgHatasi(T::Diger, QStringLiteral("İstek iptal edildi."));
    case CURLE_OPERATION_TIMEDOUT:
      return AgHatasi(T::ZamanAsimi, QStringLiteral("Sunucu zamanında yanıt vermedi."));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return AgHatasi(T::Tls, QStringLiteral("Güvenli bağlantı kurulamadı."));
    default:
      return AgHatasi(T::Baglanti, QStringLiteral("Sunucuya bağlanılamadı."));
  }
}

// "timeout=5, max=100" -> 5; 0 when absent.
int canliTutmaSuresi(const QByteArray &deger) {
  for (const QByteArray &parca : deger.split(',')) {
    const QByteArray p = parca.trimmed().toLower();
    if (p.startsWith("timeout=")) return p.mid(8).toInt();
  }
  return 0;
}

// Request bodies from this size on are freed on a worker.
constexpr qsizetype kArkadaBirakilanGovde = 1024 * 1024;
}  // namespace

QByteArray HttpCevabi::baslik(const QByteArray &kucukAd) const {
  for (const auto &[ad, deger] : basliklar) {
    if (ad == kucukAd) return deger;
  }
  return {};
}

struct HttpAktarim::Aktarma {
  HttpAktarim *aktarim = nullptr;
  HttpIstegi istek;
  HttpCevabi cevap;
  CURL *kolay = nullptr;
  curl_slist *liste = nullptr;
  std::coroutine_handle<> devam;
  int sonuc = kBekliyor;
  int deneme = 0;
  int sunucuSiniri = 0;
  QString koken;
  QMetaObject::Connection sahipBag;
  char hataMetni[CURL_ERROR_SIZE] = {};
};

// Holds a plain pointer: GCC 12 mishandles temporaries with destructors
// inside co_await expressions.
struct HttpAktarim::Bekleyici {
  Aktarma *a;
  bool await_ready() const noexcept { return a->sonuc != kBekliyor; }
  void await_suspend(std::coroutine_handle<> h) noexcept { a->devam = h; }
  void await_resume() const noexcept {}
};

struct HttpAktarim::Soket {
  QSocketNotifier *oku = nullptr;
  QSocketNotifier *yaz = nullptr;
};

// curl's callbacks.
static size_t cevapGovdesi(char *p, size_t boy, size_t adet, void *veri) {
  auto *a = static_cast<HttpAktarim::Aktarma *>(veri);
  const size_t n = boy * adet;
  a->cevap.govde.append(p, qsizetype(n));
  return n;
}

static size_t cevapBasligi(char *p, size_t boy, size_t adet, void *veri) {
  auto *a = static_cast<HttpAktarim::Aktarma *>(veri);
  const size_t n = boy * adet;
  QByteArray satir(p, qsizetype(n));
  while (satir.endsWith('\n') || satir.endsWith('\r')) satir.chop(1);
  if (satir.startsWith("HTTP/")) {
    // A new answer (an interim 1xx before it): its headers start here.
    a->cevap.basliklar.clear();
    a->cevap.govde.clear();
    return n;
  }
  const qsizetype iki = satir.indexOf(':');
  if (iki <= 0) return n;
  QByteArray ad = satir.left(iki).trimmed().toLower();
  QByteArray deger = satir.mid(iki + 1).trimmed();
  if (ad == "content-length") {
    bool tamam = false;
    const qint64 uzunluk = deger.toLongLong(&tamam);
    if (tamam && uzunluk > 0 && uzunluk < (qint64(1) << 31)) a->cevap.govde.reserve(qsizetype(uzunluk));
  } else if (ad == "keep-alive") {
    a->sunucuSiniri = canliTutmaSuresi(deger);
  }
  a->cevap.basliklar.append({std::move(ad), std::move(deger)});
  return n;
}

// Called before each attempt of a request goes out: a second attempt is a
// resend after the reused connection was lost.
static int istekOncesi(void *veri, char *, char *, int, int) {
  auto *a = static_cast<HttpAktarim::Aktarma *>(veri);
  ++a->deneme;
  const int sinir = a->istek.yinelenebilir ? 2 : 1;
  if (a->deneme > sinir) return CURL_PREREQFUNC_ABORT;
  return CURL_PREREQFUNC_OK;
}

HttpAktarim::HttpAktarim(QObject *ust) : QObject(ust) {
  static std::once_flag bir;
  std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  cok_ = curl_multi_init();
  curl_multi_setopt(cok_, CURLMOPT_SOCKETFUNCTION, &HttpAktarim::soketGeriCagri);
  curl_multi_setopt(cok_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(cok_, CURLMOPT_TIMERFUNCTION, &HttpAktarim::zamanGeriCagri);
  curl_multi_setopt(cok_, CURLMOPT_TIMERDATA, this);
  curl_multi_setopt(cok_, CURLMOPT_MAX_HOST_CONNECTIONS, kSunucuBasinaBaglanti);
  zamanlayici_.setSingleShot(true);
  zamanlayici_.setTimerType(Qt::PreciseTimer);
  connect(&zamanlayici_, &QTimer::timeout, this, &HttpAktarim::zamanDoldu);
}

HttpAktarim::~HttpAktarim() {
  // What is still under way ends as cancelled; its coroutine no longer uses us.
  const auto kalanlar = etkin_.values();
  for (const auto &a : kalanlar) {
    QObject::disconnect(a->sahipBag);
    if (a->kolay) curl_multi_remove_handle(cok_, a->kolay);
    curl_slist_free_all(a->liste);
    a->liste = nullptr;
    if (a->kolay) curl_easy_cleanup(a->kolay);
    a->kolay = nullptr;
  }
  etkin_.clear();
  for (void *k : std::as_const(bosKolaylar_)) curl_easy_cleanup(static_cast<CURL *>(k));
  bosKolaylar_.clear();
  curl_multi_cleanup(cok_);
  cok_ = nullptr;
  qDeleteAll(soketler_);
  soketler_.clear();
  for (const auto &a : kalanlar) {
    a->sonuc = kIptal;
    if (auto h = std::exchange(a->devam, {})) h.resume();
  }
}

HttpAktarim *HttpAktarim::ortak() {
  static HttpAktarim *aktarim = new HttpAktarim();
  return aktarim;
}

bool HttpAktarim::yinelenebilirMi(const QByteArray &yontem, const QByteArray &govde) {
  if (yontem == "GET" || yontem == "HEAD" || yontem == "OPTIONS") return true;
  // The "_tekil" procedures know a repeat by the "istemci_id" among their
  // parameters, that is a key of the body's top-level object; the same key in
  // a nested object or list, or the word inside a text, makes no write safe
  // to send twice. One pass of the parser's events, no tree built.
  // A key is written with its own letters or with \u escapes: a body with
  // neither (a question with a file of some megabytes) has no such key, and
  // is not read through the parser on the user-interface thread.
  // memchr and glibc's memmem take some 2 ms over 13 MB; QByteArray::contains
  // took 20.
  const char *bas = govde.constData();
  const char *son = bas + govde.size();
  bool kacisVar = false;
  for (const char *p = bas; !kacisVar && p < son; ++p) {
    p = static_cast<const char *>(memchr(p, '\\', std::size_t(son - p)));
    if (!p) break;
    kacisVar = p + 1 < son && p[1] == 'u';
  }
  if (!kacisVar && !memmem(bas, std::size_t(son - bas), "istemci_id", 10)) return false;
  struct Okuyucu {
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;
    std::size_t derinlik = 0;
    bool nesne = false;  // the top-level value is an object
    bool anahtarVar = false;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t &) { return true; }
    bool string(string_t &) { return true; }
    bool binary(binary_t &) { return true; }
    bool start_object(std::size_t) {
      if (derinlik++ == 0) nesne = true;
      return true;
    }
    bool start_array(std::size_t) {
      ++derinlik;
      return true;
    }
    bool key(string_t &ad) {
      if (derinlik == 1 && ad == "istemci_id") anahtarVar = true;
      return true;
    }
    bool end_object() {
      --derinlik;
      return true;
    }
    bool end_array() {
      --derinlik;
      return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }
  } o;
  bool tamam = false;
  try {
    tamam = Json::sax_parse(govde.constBegin(), govde.constEnd(), &o);
  } catch (...) {
    // Only an allocation can throw here: a body we cannot read is no safe resend.
    tamam = false;
  }
  return tamam && o.nesne && o.anahtarVar;
}

QString HttpAktarim::koken(const QUrl &u) const {
  const int varsayilan = u.scheme() == QLatin1String("https") ? 443 : 80;
  return u.scheme() + QLatin1Char('/') + u.host() + QLatin1Char(':') + QString::number(u.port(varsayilan));
}

void *HttpAktarim::kolayAl() {
  if (!bosKolaylar_.isEmpty()) return bosKolaylar_.takeLast();
  return curl_easy_init();
}

void HttpAktarim::kolayBirak(void *kolay) {
  if (bosKolaylar_.size() >= kBosKolaySiniri) {
    curl_easy_cleanup(static_cast<CURL *>(kolay));
    return;
  }
  curl_easy_reset(static_cast<CURL *>(kolay));
  bosKolaylar_.append(kolay);
}

QCoro::Task<HttpCevabi> HttpAktarim::gonder(HttpIstegi istek, QObject *sahip) {
  auto a = std::make_shared<Aktarma>();
  a->aktarim = this;
  a->istek = std::move(istek);
  if (sahip) {
    std::weak_ptr<Aktarma> zayif = a;
    a->sahipBag = connect(sahip, &QObject::destroyed, this, [this, zayif] {
      if (auto s = zayif.lock()) iptalEt(s.get());
    });
  }
  baslat(a);
  co_await Bekleyici{a.get()};
  // From here on nothing of `this` is used: the transport may be gone.
  if (a->sonuc == CURLE_OK && a->cevap.durum > 0) co_return std::move(a->cevap);
  if (a->sonuc == CURLE_ABORTED_BY_CALLBACK) {
    throw AgHatasi(AgHatasi::Tur::Baglanti, QStringLiteral("Bağlantı yanıt gelmeden koptu."));
  }
  throw hataOlustur(a->sonuc);
}

void HttpAktarim::baslat(const std::shared_ptr<Aktarma> &a) {
  CURL *k = static_cast<CURL *>(kolayAl());
  if (!k) {
    a->sonuc = CURLE_OUT_OF_MEMORY;
    return;
  }
  a->kolay = k;
  const HttpIstegi &i = a->istek;
  a->koken = koken(i.adres);
  const QByteArray adres = i.adres.toEncoded();
  curl_easy_setopt(k, CURLOPT_URL, adres.constData());
  curl_easy_setopt(k, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(k, CURLOPT_PRIVATE, a.get());
  curl_easy_setopt(k, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(k, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(k, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(k, CURLOPT_ERRORBUFFER, a->hataMetni);
  curl_easy_setopt(k, CURLOPT_WRITEFUNCTION, &cevapGovdesi);
  curl_easy_setopt(k, CURLOPT_WRITEDATA, a.get());
  curl_easy_setopt(k, CURLOPT_HEADERFUNCTION, &cevapBasligi);
  curl_easy_setopt(k, CURLOPT_HEADERDATA, a.get());
  curl_easy_setopt(k, CURLOPT_PREREQFUNCTION, &istekOncesi);
  curl_easy_setopt(k, CURLOPT_PREREQDATA, a.get());
  if (i.zamanAsimiMs > 0) curl_easy_setopt(k, CURLOPT_TIMEOUT_MS, long(i.zamanAsimiMs));
  int bosta = bostaSinirSn_;
  const int sunucu = sunucuSinirlari_.value(a->koken);
  if (sunucu > 0) bosta = qMin(bosta, qMax(1, sunucu - 1));
  curl_easy_setopt(k, CURLOPT_MAXAGE_CONN, long(bosta));
  if (!sertifikalar_.isEmpty()) {
    curl_blob blob{const_cast<char *>(sertifikalar_.constData()), size_t(sertifikalar_.size()),
                   CURL_BLOB_COPY};
    curl_easy_setopt(k, CURLOPT_CAINFO_BLOB, &blob);
  }

  bool icerikTuruVar = false;
  for (const auto &[ad, deger] : i.basliklar) {
    // A line break in a header would start a header (or a request) of its own.
    if (ad.isEmpty() || ad.contains(':') || QByteArray(ad + deger).contains('\r') ||
        QByteArray(ad + deger).contains('\n') || QByteArray(ad + deger).contains('\0')) {
      continue;
    }
    if (ad.compare("content-type", Qt::CaseInsensitive) == 0) icerikTuruVar = true;
    a->liste = curl_slist_append(a->liste, QByteArray(ad + ": " + deger).constData());
  }
  // No "Expect: 100-continue" for large bodies: the body follows at once.
  a->liste = curl_slist_append(a->liste, "Expect:");

  const bool govdeli = !i.govde.isEmpty() || i.yontem == "POST" || i.yontem == "PUT" || i.yontem == "PATCH";
  if (i.yontem == "HEAD") {
    curl_easy_setopt(k, CURLOPT_NOBODY, 1L);
  } else if (i.yontem == "GET" && i.govde.isEmpty()) {
    curl_easy_setopt(k, CURLOPT_HTTPGET, 1L);
  } else {
    if (i.yontem != "POST") curl_easy_setopt(k, CURLOPT_CUSTOMREQUEST, i.yontem.constData());
    if (govdeli) {
      curl_easy_setopt(k, CURLOPT_POST, 1L);
      curl_easy_setopt(k, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(i.govde.size()));
      curl_easy_setopt(k, CURLOPT_POSTFIELDS, i.govde.constData());
      // curl's own form type is not ours to add.
      if (!icerikTuruVar) a->liste = curl_slist_append(a->liste, "Content-Type:");
    }
  }
  curl_easy_setopt(k, CURLOPT_HTTPHEADER, a->liste);

  etkin_.insert(k, a);
  if (curl_multi_add_handle(cok_, k) != CURLM_OK) {
    etkin_.remove(k);
    curl_slist_free_all(a->liste);
    a->liste = nullptr;
    a->kolay = nullptr;
    kolayBirak(k);
    a->sonuc = CURLE_FAILED_INIT;
  }
}

void HttpAktarim::bitir(const std::shared_ptr<Aktarma> &a, int sonuc) {
  if (a->sonuc != kBekliyor) return;
  if (CURL *k = a->kolay) {
    long durum = 0;
    curl_easy_getinfo(k, CURLINFO_RESPONSE_CODE, &durum);
    a->cevap.durum = int(durum);
    curl_multi_remove_handle(cok_, k);
    etkin_.remove(k);
    a->kolay = nullptr;
    kolayBirak(k);
  }
  curl_slist_free_all(a->liste);
  a->liste = nullptr;
  // A body of some megabytes (a question with a file) takes milliseconds to
  // give back to the system: a worker frees it, not the user-interface thread.
  if (a->istek.govde.size() >= kArkadaBirakilanGovde)
    QThreadPool::globalInstance()->start([g = std::exchange(a->istek.govde, {})]() mutable { g.clear(); });
  if (a->sunucuSiniri > 0) sunucuSinirlari_.insert(a->koken, a->sunucuSiniri);
  QObject::disconnect(a->sahipBag);
  a->sonuc = sonuc;
  if (auto h = std::exchange(a->devam, {})) h.resume();
}

void HttpAktarim::iptalEt(Aktarma *ham) {
  if (ham->sonuc != kBekliyor || !ham->kolay) return;
  std::shared_ptr<Aktarma> a = etkin_.value(ham->kolay);
  if (!a) return;
  // The network side stops now; the waiting coroutine resumes from the event
  // loop, never inside the owner's destruction.
  curl_multi_remove_handle(cok_, a->kolay);
  etkin_.remove(a->kolay);
  kolayBirak(a->kolay);
  a->kolay = nullptr;
  curl_slist_free_all(a->liste);
  a->liste = nullptr;
  a->sonuc = kIptal;
  QMetaObject::invokeMethod(
      this,
      [a] {
        if (auto h = std::exchange(a->devam, {})) h.resume();
      },
      Qt::QueuedConnection);
}

void HttpAktarim::bitenleriTopla() {
  QList<QPair<std::shared_ptr<Aktarma>, int>> bitenler;
  int kalan = 0;
  while (CURLMsg *m = curl_multi_info_read(cok_, &kalan)) {
    if (m->msg != CURLMSG_DONE) continue;
    if (auto a = etkin_.value(m->easy_handle)) bitenler.append({a, int(m->data.result)});
  }
  for (const auto &[a, sonuc] : bitenler) bitir(a, sonuc);
}

void HttpAktarim::soketOlayi(int soket, int olay) {
  int calisan = 0;
  curl_multi_socket_action(cok_, curl_socket_t(soket), olay, &calisan);
  bitenleriTopla();
}

void HttpAktarim::zamanDoldu() {
  int calisan = 0;
  curl_multi_socket_action(cok_, CURL_SOCKET_TIMEOUT, 0, &calisan);
  bitenleriTopla();
}

int HttpAktarim::zamanGeriCagri(void *, long ms, void *ben) {
  auto *self = static_cast<HttpAktarim *>(ben);
  if (ms < 0) {
    self->zamanlayici_.stop();
  } else {
    self->zamanlayici_.start(int(qMin<long>(ms, 24L * 3600 * 1000)));
  }
  return 0;
}

int HttpAktarim::soketGeriCagri(void *, int soket, int ne, void *ben, void *soketVerisi) {
  auto *self = static_cast<HttpAktarim *>(ben);
  auto *k = static_cast<Soket *>(soketVerisi);
  if (ne == CURL_POLL_REMOVE) {
    if (k) {
      for (QSocketNotifier *n : {k->oku, k->yaz}) {
        if (!n) continue;
        n->setEnabled(false);
        n->deleteLater();
      }
      self->soketler_.remove(k);
      delete k;
      if (self->cok_) curl_multi_assign(self->cok_, curl_socket_t(soket), nullptr);
    }
    return 0;
  }
  if (!k) {
    k = new Soket;
    self->soketler_.insert(k);
    curl_multi_assign(self->cok_, curl_socket_t(soket), k);
  }
  const bool oku = ne & CURL_POLL_IN;
  const bool yaz = ne & CURL_POLL_OUT;
  if (oku && !k->oku) {
    k->oku = new QSocketNotifier(qintptr(soket), QSocketNotifier::Read, self);
    connect(k->oku, &QSocketNotifier::activated, self,
            [self, soket] { self->soketOlayi(soket, CURL_CSELECT_IN); });
  }
  if (yaz && !k->yaz) {
    k->yaz = new QSocketNotifier(qintptr(soket), QSocketNotifier::Write, self);
    connect(k->yaz, &QSocketNotifier::activated, self,
            [self, soket] { self->soketOlayi(soket, CURL_CSELECT_OUT); });
  }
  if (k->oku) k->oku->setEnabled(oku);
  if (k->yaz) k->yaz->setEnabled(yaz);
  return 0;
}

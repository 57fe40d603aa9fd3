/*
 * Turns speech into text and reads text aloud through web pages served by the local server. dinle
 * tries a hidden one-pixel page first and moves to a browser window when the page's recognition is
 * unusable, remembering the window in the settings once it has worked. Both routes feed their JSON
 * events through olayIsle, which completes the Tamamlanma that the waiting coroutine holds. The
 * Durum behind d() is shared by listening, reading and stopping: it keeps the page for reuse,
 * allows one listening at a time and tells durdur which route to stop. The rest covers microphone
 * permission and the register of open microphones.
 */
#include "servis/konusma.h"

#include <QCoro/QCoroSignal>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineView>
#include <QWidget>
#include <chrono>
#include <stdexcept>

#include "platform/tercihler.h"
#include "servis/konusma_bekleme.h"
#include "servis/ses.h"
#include "servis/yerel_sunucu.h"
#include "zemvar/canli.h"
#include "zemvar/metin.h"

namespace {

// State for the whole process. The coroutines read it again after a wait, because another call may
// have changed it meanwhile.
struct Durum {
  QPointer<GizliSayfa> sayfa;  // ready and kept
  TamamlanmaP hazirlik;        // the preparation under way
  // Turns away a second dinle; set and cleared together with the observable flag that
  // SesTanima::dinliyor() returns.
  bool dinliyor = false;
  // Filled only while pencereDinle runs; durdur takes an empty key to mean that the hidden page is
  // listening.
  QString pencereAnahtari;
  // The reading under way, or null. Whoever completes it takes it out of here first.
  TamamlanmaP okuma;
  SesTanima::Sureler sureler;
  SesTanima::Baslatici baslatici;
  // Without a value the built-in list applies; a list that is set but empty means no browser at
  // all.
  std::optional<QStringList> tarayicilar;
  CanliSaati *saat = nullptr;  // the hidden page's listening limit; nothing: a Qt timer
};
Durum &d() {
  static Durum x;
  return x;
}

const QString kTur = QStringLiteral("tur");

// A value that is no object, a missing key and a field that is no string all give an empty text,
// so a malformed message matches no event instead of throwing.
QString metinAlani(const Json &j, const char *ad) {
  if (!j.is_object()) return {};
  const auto it = j.find(ad);
  return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString tur(const Json &j) { return metinAlani(j, "tur"); }

// The error codes after which the application window is tried.
bool pencereyeGecilir(const QString &kod) {
  // "yok" and "acilmadi" are set in this file, for a hidden page that heard nothing in time and
  // one that failed or went away. Codes outside the list, such as "not-allowed" or "no-speech",
  // end the listening without opening a window.
  static const QStringList kodlar = {QStringLiteral("network"), QStringLiteral("service-not-allowed"),
                                     QStringLiteral("language-not-supported"), QStringLiteral("yok"),
                                     QStringLiteral("acilmadi")};
  return kodlar.contains(kod);
}

// Takes the first match, so the order of the list is the order of preference. Absolute paths must
// be executable files; bare names are looked up on the PATH.
QString tarayiciBul() {
  for (const QString &ad : SesTanima::_tarayicilar()) {
    if (QFileInfo(ad).isAbsolute()) {
      if (QFileInfo(ad).isExecutable()) return ad;
      continue;
    }
    const QString yol = QStandardPaths::findExecutable(ad);
    if (!yol.isEmpty()) return yol;
  }
  return {};
}

// Runs `is` once after `ms` unless the returned function is called first.
// A Qt timer that goes with `baglam`, or the clock a test put in.
std::function<void()> dinlemeSuresi(QObject *baglam, int ms, std::function<void()> is) {
  if (d().saat) return d().saat->sonra(ms, std::move(is));
  auto *zaman = new QTimer(baglam);
  zaman->setSingleShot(true);
  QObject::connect(zaman, &QTimer::timeout, baglam, std::move(is));
  zaman->start(ms);
  // The timer is a child of `baglam` and may be gone before the caller stops it, hence the guarded
  // pointer.
  return [izle = QPointer<QTimer>(zaman)] {
    if (izle) izle->stop();
  };
}

// 8 lower-case hexadecimal digits from the system's secure random source.
void gizliSayfayaGonder(const Json &mesaj) {
  // Without a hidden page the message is dropped, so stopping or silencing before first use does
  // nothing.
  if (d().sayfa) d().sayfa->gonder(mesaj);
}

// Makes the hidden speech page once; simultaneous callers share the making.
QCoro::Task<GizliSayfa *> hazirla(QWidget *baglam) {
  if (d().sayfa) co_return d().sayfa.data();
  if (d().hazirlik) {
    // A waiter wakes whether the making succeeded or failed; only the page stored in d() tells the
    // two apart.
    const TamamlanmaP h = d().hazirlik;
    co_await bekle(h, -1);
    if (d().sayfa) co_return d().sayfa.data();
    throw std::runtime_error("Ses sayfası hazırlanamadı");
  }
  const TamamlanmaP hazirlik = yeniTamamlanma();
  // Stored before the first co_await, so that a call arriving during the wait joins this
  // preparation instead of making a second page.
  d().hazirlik = hazirlik;
  const TamamlanmaP hazir = yeniTamamlanma();
  QPointer<GizliSayfa> sayfa;
  try {
    sayfa = co_await GizliSayfa::ac(baglam);
    // The page's messages are heard for the life of the page.
    QObject::connect(sayfa.data(), &GizliSayfa::mesaj, sayfa.data(), [hazir](const SayfaMesaji &m) {
      const Json &j = m.deger;
      if (!j.is_object()) return;
      const QString t = tur(j);
      if (t == QLatin1String("hazir")) hazir->tamamla();
      if (t == QLatin1String("okundu") && d().okuma) {
        // Moved out before completing, so the shared slot is already empty when the waiting oku
        // goes on.
        const TamamlanmaP o = std::move(d().okuma);
        o->tamamla();
      }
      Q_EMIT static_cast<GizliSayfaOlaylari *>(SesTanima::_olaylar())->geldi(m);
    });
    const bool oldu = co_await bekle(hazir, d().sureler.hazir);
    if (!oldu || !sayfa) {
      // A page that never became ready is removed; the next use makes a new one.
      if (sayfa && sayfa->gorunum()) sayfa->gorunum()->deleteLater();
      throw std::runtime_error("Ses sayfası hazır olmadı");
    }
  } catch (...) {
    // The slot is emptied before the waiters are woken: they find no page and throw, and a later
    // call can start afresh.
    if (d().hazirlik == hazirlik) d().hazirlik.reset();
    hazirlik->tamamla();
    throw;
  }
  // The page must be stored before the completion below, because the waiters look for it there.
  d().sayfa = sayfa;
  if (d().hazirlik == hazirlik) d().hazirlik.reset();
  hazirlik->tamamla();
  co_return sayfa.data();
}

// What one listening has gathered so far, shared between its event handlers, its time limit and
// the coroutine that returns the result.
struct Dinleme {
  QString ilkHata;
  bool duyuldu = false;  // a running transcript arrived (hidden page)
  bool basladi = false;  // the window reported that recognition started
  TanimaSonucu sonuc;
};

// Handles the events of both routes. The first error is kept and joined to the final text:
// "network", then "aborted", then "bitti" without text gives {"network", ""}. A "bitti" after
// completion is ignored, so a result already set by the time limit stands.
void olayIsle(Dinleme &st, Tamamlanma *bitis, const Json &j, const SesTanima::Metin &ara) {
  const QString t = tur(j);
  if (t == QLatin1String("basladi")) {
    st.basladi = true;
  } else if (t == QLatin1String("ara")) {
    st.duyuldu = true;
    if (ara) ara(metinAlani(j, "metin"));
  } else if (t == QLatin1String("hata")) {
    if (st.ilkHata.isEmpty()) {
      const auto it = j.find("hata");
      // An error that is no string is kept as its JSON text, so 5 becomes "5".
      st.ilkHata = it == j.end()     ? QString()
                   : it->is_string() ? QString::fromStdString(it->get<std::string>())
                                     : QString::fromStdString(it->dump());
    }
  } else if (t == QLatin1String("bitti") && !bitis->tamam) {
    st.sonuc = {st.ilkHata, metinAlani(j, "metin")};
    bitis->tamamla();
  }
}

// Ends in one of three ways: the page reports "bitti", the page is destroyed, or the time limit
// passes before any running transcript. The handlers are connected before "dinle" is sent, so no
// early event is missed.
QCoro::Task<TanimaSonucu> gizliDinle(QWidget *baglam, SesTanima::Metin ara, bool surekli) {
  GizliSayfa *sayfa = co_await hazirla(baglam);
  const TamamlanmaP bitis = yeniTamamlanma();
  auto st = std::make_shared<Dinleme>();
  Tamamlanma *b = bitis.get();
  QObject::connect(static_cast<GizliSayfaOlaylari *>(SesTanima::_olaylar()), &GizliSayfaOlaylari::geldi, b,
                   [st, b, ara](const SayfaMesaji &m) { olayIsle(*st, b, m.deger, ara); });
  // The page went away with its window: what was heard so far ends it.
  QObject::connect(sayfa, &QObject::destroyed, b, [st, b] {
    if (b->tamam) return;
    st->sonuc = {st->ilkHata.isEmpty() ? QStringLiteral("acilmadi") : st->ilkHata, QString()};
    b->tamamla();
  });
  // The limit may run on the clock from _saatAyarla, which is not tied to `b`; the weak pointer
  // lets a late call find the listening gone.
  const std::weak_ptr<Tamamlanma> zayif = bitis;
  const auto sureyiKes =
      dinlemeSuresi(b, surekli ? d().sureler.gizliSurekli : d().sureler.gizliTek, [st, zayif] {
        const TamamlanmaP b = zayif.lock();
        // One running transcript is enough to disarm the limit; from then on the page decides when
        // the listening ends.
        if (!b || st->duyuldu || b->tamam) return;
        gizliSayfayaGonder(Json{{"tur", "durdur"}});
        // With no earlier error the code is "yok", which makes dinle try the window. An earlier
        // "no-speech" is kept and does not.
        st->sonuc = {st->ilkHata.isEmpty() ? QStringLiteral("yok") : st->ilkHata, QString()};
        b->tamamla();
      });
  sayfa->gonder(Json{{"tur", "dinle"}, {"surekli", surekli}});
  co_await bekle(bitis, -1);
  sureyiKes();
  QObject::disconnect(SesTanima::_olaylar(), nullptr, b, nullptr);
  co_return st->sonuc;
}

// Listens in a separate browser window whose events come back through the local server. "edge"
// means the window could not be used: the server or browser did not start, or recognition never
// reported a start.
QCoro::Task<TanimaSonucu> pencereDinle(SesTanima::Metin ara, bool surekli) {
  const TanimaSonucu olmadi{QStringLiteral("edge"), QString()};
  try {
    co_await SesSunucusu::baslat();
  } catch (...) {
    co_return olmadi;
  }
  // The server takes the window's events and polls with this key only, and
  // only until the listening ends.
  const QString anahtar = SesSunucusu::anahtarVer();
  // From here until it is cleared, durdur sends its command to this window.
  d().pencereAnahtari = anahtar;
  const TamamlanmaP bitis = yeniTamamlanma();
  auto st = std::make_shared<Dinleme>();
  Tamamlanma *b = bitis.get();
  QObject::connect(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi, b,
                   [st, b, ara, anahtar](const SesSunucuOlayi &o) {
                     // Events carrying another key, such as those of an earlier window, are
                     // ignored.
                     if (o.oturum == anahtar) olayIsle(*st, b, o.olay, ara);
                   });
  // The ending tells the page the mode: "_1" for continuous listening, "_0" for a single phrase.
  const QString adres = SesSunucusu::adres() + QStringLiteral("/dinle?k=") + anahtar +
                        (surekli ? QStringLiteral("_1") : QStringLiteral("_0"));
  const QString uygulama = QStringLiteral("--app=") + adres;
  const QString boyut = QStringLiteral("--window-size=420,240");
  bool basladi = false;
  const QString program = tarayiciBul();
  SesTanima::Baslatici baslat = d().baslatici;
  if (!baslat) baslat = [](const QString &p, const QStringList &a) { return QProcess::startDetached(p, a); };
  if (!program.isEmpty()) {
    basladi = baslat(program, {uygulama, boyut});
  }
#ifdef Q_OS_WIN
  else {
    // Fixed arguments only: the address holds nothing but the server's
    // address and the window key.
    basladi = baslat(QStringLiteral("cmd"), {QStringLiteral("/c"), QStringLiteral("start"), QString(),
                                             QStringLiteral("msedge"), uygulama, boyut});
  }
#endif
  if (!basladi) {
    // Every way out after the key was issued must disconnect, clear the stored key and give the
    // key back.
    QObject::disconnect(SesSunucusu::olaylar(), nullptr, b, nullptr);
    if (d().pencereAnahtari == anahtar) d().pencereAnahtari.clear();
    SesSunucusu::anahtarBirak(anahtar);
    co_return olmadi;
  }
  const bool geldi = co_await bekle(bitis, surekli ? d().sureler.pencereSurekli : d().sureler.pencereTek);
  QObject::disconnect(SesSunucusu::olaylar(), nullptr, b, nullptr);
  if (d().pencereAnahtari == anahtar) d().pencereAnahtari.clear();
  SesSunucusu::anahtarBirak(anahtar);
  // Time ran out without "bitti". If recognition had started, this counts as silence, which dinle
  // does not report as an error; otherwise the window counts as unusable.
  if (!geldi)
    co_return TanimaSonucu{st->basladi ? QStringLiteral("no-speech") : QStringLiteral("edge"), QString()};
  co_return st->sonuc;
}

// Must run on every way out of dinle once its flag is set; otherwise later calls would return at
// once.
void dinlemeBitti(const QString &ad) {
  d().dinliyor = false;
  SesTanima::dinliyor()->ayarla(false);
  ses_tanima::mikrofonKapandi(ad);
}

}  // namespace

// ---------------------------------------------------------------------------
// The hidden page

GizliSayfa::GizliSayfa(QWidget *pencere, const QString &yol) {
  gorunum_ = new QWebEngineView(pencere);
  // The view owns this object and the window owns the view, so closing the window destroys both,
  // and the destroyed signal ends a listening under way.
  setParent(gorunum_);
  gorunum_->setAttribute(Qt::WA_TransparentForMouseEvents);
  gorunum_->setFocusPolicy(Qt::NoFocus);
  gorunum_->setGeometry(0, 0, 1, 1);
  QWebEnginePage *p = gorunum_->page();
  p->setBackgroundColor(Qt::transparent);
  auto *kanal = new QWebChannel(p);
  kopru_ = new SayfaKoprusu(this);
  kanal->registerObject(QStringLiteral("kopru"), kopru_);
  p->setWebChannel(kanal);
  ses_tanima::izinleriBagla(p);
  connect(kopru_, &SayfaKoprusu::geldi, this, [this](const QString &m) {
    // Parsing without exceptions turns invalid text into a discarded value, which is no object and
    // so matches no event.
    Q_EMIT mesaj(SayfaMesaji{Json::parse(m.toStdString(), nullptr, false)});
  });
  gorunum_->lower();
  gorunum_->show();
  // Loaded last, once the channel, the permission handler and the message connection are in place
  // for the page's first script.
  p->load(QUrl(SesSunucusu::adres() + yol));
}

// The server must be running first, since the constructor builds the page address from it. The
// widget can vanish during that wait, so it is checked again before use.
QCoro::Task<GizliSayfa *> GizliSayfa::ac(QWidget *baglam, QString yol) {
  QPointer<QWidget> b(baglam);
  co_await SesSunucusu::baslat();
  if (!b) throw std::runtime_error("Sayfa kapandı");
  co_return new GizliSayfa(b->window(), yol);
}

void GizliSayfa::gonder(const Json &mesaj) {
  if (kopru_) Q_EMIT kopru_->mesaj(QString::fromStdString(mesaj.dump()));
}

QWebEnginePage *GizliSayfa::sayfa() const { return gorunum_ ? gorunum_->page() : nullptr; }

// ---------------------------------------------------------------------------
// Permissions and the microphone registry

bool ses_tanima::sesIzni(const QUrl &adres, QWebEnginePage::Feature tur) {
  // Only audio capture is granted, and only to the local server's own origin. The host is compared
  // as text, so "localhost" is refused even on the right port.
  return tur == QWebEnginePage::MediaAudioCapture && adres.isValid() &&
         adres.scheme() == QLatin1String("http") && adres.host() == QLatin1String("127.0.0.1") &&
         adres.port() == SesSunucusu::port();
}

void ses_tanima::izinleriBagla(QWebEnginePage *sayfa) {
  QObject::connect(sayfa, &QWebEnginePage::featurePermissionRequested, sayfa,
                   [sayfa](const QUrl &kaynak, QWebEnginePage::Feature tur) {
                     sayfa->setFeaturePermission(kaynak, tur,
                                                 sesIzni(kaynak, tur)
                                                     ? QWebEnginePage::PermissionGrantedByUser
                                                     : QWebEnginePage::PermissionDeniedByUser);
                   });
}

AcikMikrofonlar *ses_tanima::acikMikrofonlar() {
  // Made on first use and never deleted, like the two objects below, so it stays valid until the
  // process ends.
  static auto *m = new AcikMikrofonlar;
  return m;
}

void ses_tanima::mikrofonAcildi(const QString &ad, std::function<void()> durdur) {
  // The map is copied, changed and set as a whole, so the change goes through ayarla.
  AcikMikrofonlar::Harita yeni = acikMikrofonlar()->deger();
  yeni.insert(ad, std::move(durdur));
  acikMikrofonlar()->ayarla(std::move(yeni));
}

void ses_tanima::mikrofonKapandi(const QString &ad) {
  // dinle closes its name even when it failed before opening it; an unknown name must leave the
  // register untouched.
  if (!acikMikrofonlar()->deger().contains(ad)) return;
  AcikMikrofonlar::Harita yeni = acikMikrofonlar()->deger();
  yeni.remove(ad);
  acikMikrofonlar()->ayarla(std::move(yeni));
}

// ---------------------------------------------------------------------------
// Recognition and reading aloud

GozlenenBayrak *SesTanima::dinliyor() {
  static auto *b = new GozlenenBayrak;
  return b;
}

QObject *SesTanima::_olaylar() {
  static auto *o = new GizliSayfaOlaylari;
  return o;
}

// The message for the user. Codes that lead to the window share one text with "edge"; an unlisted
// code is shown as it is.
QString SesTanima::hataMetni(const QString &kod) {
  if (kod == QLatin1String("not-allowed") || kod == QLatin1String("audio-capture"))
    return QStringLiteral("Mikrofon açılamadı: ") + metin::sistemAyarYolu(metin::SistemAyari::mikrofon) +
           QStringLiteral(
               "'dan uygulamaların mikrofona erişimine izin verin ve mikrofonun takılı olduğuna "
               "bakın.");
  if (pencereyeGecilir(kod) || kod == QLatin1String("edge"))
    return QStringLiteral(
        "Bu bilgisayarda ses tanıma çalışmadı (Microsoft Edge ve internet bağlantısı gerekir).");
  return QStringLiteral("Ses tanıma hatası: ") + kod;
}

// While a listening is under way a second call returns without calling any of its callbacks.
// Otherwise `ara` gets an empty text at the end to clear the running transcript, and `sonuc` gets
// the trimmed text, even after `hata`. An exception from the preparation is passed on once the
// state is cleared.
QCoro::Task<> SesTanima::dinle(QWidget *baglam, QString ad, Metin sonuc, Metin hata, Metin ara,
                               bool surekli) {
  if (d().dinliyor) co_return;
  // Set before the first co_await, so two calls in a row cannot both get through.
  d().dinliyor = true;
  dinliyor()->ayarla(true);
  QPointer<QWidget> b(baglam);
  TanimaSonucu r;
  try {
    Tercihler *depo = co_await Ses::baslat();
    const QString yol = depo ? depo->metin(QStringLiteral("sesTanimaYolu")) : QString();
    ses_tanima::mikrofonAcildi(ad, &SesTanima::durdur);
    if (yol.isEmpty() || yol == QLatin1String("webview")) {
      if (!b) {
        dinlemeBitti(ad);
        co_return;
      }
      try {
        r = co_await gizliDinle(b, ara, surekli);
      } catch (...) {
        r = {QStringLiteral("acilmadi"), QString()};
      }
      if (r.metin.isEmpty() && pencereyeGecilir(r.hata)) {
        r = co_await pencereDinle(ara, surekli);
        // These outcomes show that the window works, silence included, so later calls skip the
        // hidden page. After "edge" nothing is saved and the hidden page is tried again next time.
        if (r.hata.isEmpty() || r.hata == QLatin1String("no-speech") || r.hata == QLatin1String("aborted")) {
          if (Tercihler *dp = Ses::depo()) dp->yaz(QStringLiteral("sesTanimaYolu"), "edge");
        }
      }
    } else {
      r = co_await pencereDinle(ara, surekli);
    }
  } catch (...) {
    dinlemeBitti(ad);
    throw;
  }
  // Released before the callbacks, so that a callback may start the next listening.
  dinlemeBitti(ad);
  if (ara) ara(QString());
  if (!r.hata.isEmpty() && r.hata != QLatin1String("no-speech") && r.hata != QLatin1String("aborted") &&
      r.metin.isEmpty() && hata)
    hata(hataMetni(r.hata));
  if (sonuc) sonuc(r.metin.trimmed());
}

void SesTanima::durdur() {
  if (!d().dinliyor) return;
  if (!d().pencereAnahtari.isEmpty())
    SesSunucusu::komut(d().pencereAnahtari);
  else
    gizliSayfayaGonder(Json{{"tur", "durdur"}});
}

// Finishes when the page reports "okundu", when the reading is cut off or when the limit passes.
// If the page cannot be prepared, it returns silently.
QCoro::Task<> SesTanima::oku(QWidget *baglam, QString metin) {
  GizliSayfa *sayfa = nullptr;
  try {
    sayfa = co_await hazirla(baglam);
  } catch (...) {
    co_return;
  }
  Q_UNUSED(sayfa);
  okumayiKes();
  const TamamlanmaP okuma = yeniTamamlanma();
  d().okuma = okuma;
  // Removes Markdown marks so that they are not read out.
  metin.remove(QLatin1Char('*')).remove(QLatin1Char('#')).remove(QLatin1Char('_')).remove(QLatin1Char('`'));
  // Cuts to 1500 UTF-16 units without splitting a character: if unit 1499, counted from zero,
  // opens a surrogate pair, only 1499 units stay.
  if (metin.size() > 1500) metin.truncate(metin.at(1499).isHighSurrogate() ? 1499 : 1500);
  gizliSayfayaGonder(Json{{"tur", "oku"}, {"metin", metin.toStdString()}});
  co_await bekle(okuma, d().sureler.okuma);
  // A newer oku may have put its own reading here after cutting this one off; that one must stay.
  if (d().okuma == okuma) d().okuma.reset();
}

// Wakes the oku that is waiting, if there is one, and silences the page in either case.
void SesTanima::okumayiKes() {
  if (d().okuma) {
    const TamamlanmaP o = std::move(d().okuma);
    d().okuma.reset();
    o->tamamla();
  }
  gizliSayfayaGonder(Json{{"tur", "sus"}});
}

void SesTanima::_sureler(const Sureler &s) { d().sureler = s; }
void SesTanima::_saatAyarla(CanliSaati *saat) { d().saat = saat; }
void SesTanima::_baslaticiAyarla(Baslatici b) { d().baslatici = std::move(b); }
void SesTanima::_tarayicilarAyarla(QStringList programlar) { d().tarayicilar = std::move(programlar); }

QStringList SesTanima::_tarayicilar() {
  if (d().tarayicilar) return *d().tarayicilar;
#ifdef Q_OS_WIN
  QStringList l;
  // The order matters, since tarayiciBul takes the first that exists; unset variables add no path.
  for (const char *ortam : {"ProgramFiles(x86)", "ProgramFiles", "LOCALAPPDATA"}) {
    const QString kok = qEnvironmentVariable(ortam);
    if (!kok.isEmpty()) l << kok + QStringLiteral("\\Microsoft\\Edge\\Application\\msedge.exe");
  }
  return l;
#else
  // Browsers whose engine offers speech recognition come first; Debian's
  // Chromium starts but its recognition service answers "network".
  return {QStringLiteral("microsoft-edge"), QStringLiteral("microsoft-edge-stable"),
          QStringLiteral("google-chrome"),  QStringLiteral("google-chrome-stable"),
          QStringLiteral("chromium"),       QStringLiteral("chromium-browser")};
#endif
}

GizliSayfa *SesTanima::_gizliSayfa() { return d().sayfa.data(); }

void SesTanima::_sifirla() {
  // Deleting the view also deletes the GizliSayfa, its child; the next use makes a new page.
  if (d().sayfa && d().sayfa->gorunum()) delete d().sayfa->gorunum();
  d().sayfa = nullptr;
}

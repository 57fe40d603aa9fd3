/*
 * Shows a web page inside a modal dialog and reports how it ended. webKutusu() builds the dialog
 * and awaits it; the constructor lays out the widgets and defers the engine start to kur(), which
 * wires the browser's signals and then loads the HTML or the address. Signals change the state
 * flags, ciz() turns the flags into the visible page, and kapat() is the single exit that stores
 * the result. Printing, from the button or from the page, runs through one request signal into
 * yazdir(). Tarayici wraps the engine, and its kur() must come first.
 */
#include "ortak/stok/stok_web_kutusu.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <exception>
#include <stdexcept>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_sayfa_govdesi.h"
#include "servis/sayfa_koprusu.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"

namespace stok_web_kutusu {

// One pass builds a new string, so an ampersand written as part of an entity is not read again.
// Text that already holds entities is escaped once more, &lt; turning into &amp;lt;, so a value
// must pass through here exactly once.
QString htmlKacis(const QString &metin) {
  QString s;
  s.reserve(metin.size() + metin.size() / 8);
  for (const QChar c : metin) {
    switch (c.unicode()) {
      case '&':
        s += QStringLiteral("&amp;");
        break;
      case '<':
        s += QStringLiteral("&lt;");
        break;
      case '>':
        s += QStringLiteral("&gt;");
        break;
      case '"':
        s += QStringLiteral("&quot;");
        break;
      // A single quote too: a value must not leave a single-quoted attribute.
      case '\'':
        s += QStringLiteral("&#39;");
        break;
      default:
        s += c;
    }
  }
  return s;
}

QString htmlKacis(const Json &deger) { return htmlKacis(deger::metinHali(deger)); }

// ---------------------------------------------------------------- browser

namespace {

// A page whose requests for a new window load in itself, or are refused.
class AyniSayfa : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  bool ayniGorunum = false;
  bool reddet = false;

 protected:
  // Returning null drops the request, and returning this page loads the target here. The refusal
  // is tested first, so it wins when both flags are set.
  QWebEnginePage *createWindow(WebWindowType tur) override {
    if (reddet) return nullptr;
    if (ayniGorunum) return this;
    return QWebEnginePage::createWindow(tur);
  }
};

// The message object of the embedded browser over the web channel: values
// posted before the channel is up wait for it.
const char *const kopruBetigi = R"JS(
(function () {
  if (window.chrome && window.chrome.webview && window.chrome.webview.__velnora) return;
  var dinleyiciler = [], bekleyen = [], kopru = null;
  function teslim(metin) {
    var v;
    try { v = JSON.parse(metin); } catch (e) { return; }
    var olay = { data: v };
    dinleyiciler.slice().forEach(function (f) { try { f(olay); } catch (e) {} });
  }
  var wv = {
    __velnora: true,
    postMessage: function (m) {
      var t = JSON.stringify(m);
      if (kopru) kopru.gonder(t); else bekleyen.push(t);
    },
    addEventListener: function (tur, f) {
      if (tur === 'message' && typeof f === 'function') dinleyiciler.push(f);
    },
    removeEventListener: function (tur, f) {
      var i = dinleyiciler.indexOf(f);
      if (i >= 0) dinleyiciler.splice(i, 1);
    }
  };
  window.chrome = window.chrome || {};
  window.chrome.webview = wv;
  var deneme = 0;
  function bagla() {
    if (!(window.qt && window.qt.webChannelTransport)) {
      if (deneme++ < 200) setTimeout(bagla, 10);
      return;
    }
    new QWebChannel(window.qt.webChannelTransport, function (k) {
      kopru = k.objects.kopru;
      kopru.mesaj.connect(teslim);
      bekleyen.splice(0).forEach(function (t) { kopru.gonder(t); });
    });
  }
  bagla();
})();
)JS";

// Wraps one view and its page. Without a view, the loading and set-up calls throw, while
// betikCalistir, geri, yazdir and mesajGonder quietly do nothing.
class WebEngineTarayicisi : public Tarayici {
 public:
  void kur() override {
    if (gorunum_) return;
    gorunum_ = new QWebEngineView;
    // The view is the page's parent, so deleting the view deletes the page too.
    sayfa_ = new AyniSayfa(gorunum_);
    gorunum_->setPage(sayfa_);
    gorunum_->setObjectName(QStringLiteral("webGorunumu"));
    connect(gorunum_, &QWebEngineView::urlChanged, this,
            [this](const QUrl &u) { Q_EMIT adresDegisti(u.toString()); });
    connect(gorunum_, &QWebEngineView::loadStarted, this, [this] { Q_EMIT yukleniyor(true); });
    // The success flag is dropped: a failed load ends the loading state just like a good one.
    connect(gorunum_, &QWebEngineView::loadFinished, this, [this](bool) { Q_EMIT yukleniyor(false); });
    connect(sayfa_, &QWebEnginePage::printRequested, this, [this] { Q_EMIT yazdirmaIstendi(); });
    connect(gorunum_, &QWebEngineView::printFinished, this, [this](bool t) { Q_EMIT yazildi(t); });
  }
  void acilirAyniGorunumde() override {
    if (!sayfa_) throw std::runtime_error("tarayıcı hazır değil");
    sayfa_->ayniGorunum = true;
  }
  void git(const QUrl &adres) override {
    if (!gorunum_) throw std::runtime_error("tarayıcı hazır değil");
    gorunum_->load(adres);
  }
  void htmlYukle(const QString &html) override {
    if (!gorunum_) throw std::runtime_error("tarayıcı hazır değil");
    gorunum_->setHtml(html);
  }
  void betikCalistir(const QString &betik) override {
    if (sayfa_) sayfa_->runJavaScript(betik);
  }
  QWidget *gorunum() override { return gorunum_; }
  void acilirlariReddet() override {
    if (!sayfa_) throw std::runtime_error("tarayıcı hazır değil");
    sayfa_->reddet = true;
  }
  void geri() override {
    if (gorunum_) gorunum_->back();
  }
  QUrl adres() const override { return gorunum_ ? gorunum_->url() : QUrl(); }
  // Installs the page's message object and the channel behind it. The injected script looks for
  // the channel transport every 10 ms, with 200 retries or about 2 seconds, and queues what the
  // page posts until the channel answers.
  void mesajlasmaKur() override {
    if (!sayfa_) throw std::runtime_error("tarayıcı hazır değil");
    if (kopru_) return;
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // A throw here leaves kopru_ null, so the set-up can be tried again.
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("qwebchannel.js okunamadı");
    QWebEngineScript betik;
    betik.setName(QStringLiteral("velnoraKoprusu"));
    // Document creation puts the object in place before the page's own scripts run, and the main
    // world lets those scripts see it.
    betik.setInjectionPoint(QWebEngineScript::DocumentCreation);
    betik.setWorldId(QWebEngineScript::MainWorld);
    betik.setRunsOnSubFrames(false);
    // The library goes first because the bridge script constructs a QWebChannel, which the library
    // defines.
    betik.setSourceCode(QString::fromUtf8(f.readAll()) + QString::fromUtf8(kopruBetigi));
    sayfa_->scripts().insert(betik);
    auto *kanal = new QWebChannel(sayfa_);
    kopru_ = new SayfaKoprusu(kanal);
    // The name must match k.objects.kopru in the injected script.
    kanal->registerObject(QStringLiteral("kopru"), kopru_);
    sayfa_->setWebChannel(kanal);
    connect(kopru_, &SayfaKoprusu::geldi, this, [this](const QString &m) { Q_EMIT mesajGeldi(m); });
  }
  // The page's side runs JSON.parse on the text and drops what does not parse, so this must be one
  // complete JSON value.
  void mesajGonder(const QString &json) override {
    if (kopru_) Q_EMIT kopru_->mesaj(json);
  }
  void yazdir(QPrinter *yazici) override {
    if (gorunum_) gorunum_->print(yazici);
  }
  void birak() override {
    // Covers a view that was never started, and the second call the destructor makes after an
    // explicit release.
    if (!gorunum_) return;
    disconnect(gorunum_, nullptr, this, nullptr);
    disconnect(sayfa_, nullptr, this, nullptr);
    if (kopru_) disconnect(kopru_, nullptr, this, nullptr);
    // The page belongs to the view; the view goes with its parent or here.
    QPointer<QWebEngineView> g(gorunum_);
    gorunum_ = nullptr;
    sayfa_ = nullptr;
    kopru_ = nullptr;
    // Deferred deletion allows a release from inside one of the view's own signals: the view goes
    // once control is back in the event loop.
    if (g) g->deleteLater();
  }
  ~WebEngineTarayicisi() override { birak(); }

 private:
  // The view and page pointers are set and cleared together; kopru_ stays null until
  // mesajlasmaKur() succeeds.
  QWebEngineView *gorunum_ = nullptr;
  AyniSayfa *sayfa_ = nullptr;
  SayfaKoprusu *kopru_ = nullptr;
};

// Built on first use and shared by the whole process; the returned reference is what lets
// yaziciSeciciAyarla replace it.
YaziciSecici &yaziciSecici() {
  static YaziciSecici s = [](QWidget *ust) -> QCoro::Task<std::unique_ptr<QPrinter>> {
    // The print dialog works on this printer through a raw pointer, so the coroutine keeps
    // ownership until the answer is in.
    auto yazici = std::make_unique<QPrinter>(QPrinter::HighResolution);
    auto *d = new QPrintDialog(yazici.get(), ust);
    d->setObjectName(QStringLiteral("yazdirmaDiyalogu"));
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    if (sonuc != QDialog::Accepted) co_return std::unique_ptr<QPrinter>();
    co_return yazici;
  };
  return s;
}

}  // namespace

SayfaGovdesi sayfaGovdesi(QStackedLayout *govde, QWidget *ust, int donenGenislik, const QString &hataAdi,
                          int hataKenari) {
  SayfaGovdesi g;
  g.bekleme = new QWidget(ust);
  auto *by = new QVBoxLayout(g.bekleme);
  auto *don = new QProgressBar(g.bekleme);
  // A minimum and maximum of 0 make a busy bar that shows no percentage.
  don->setRange(0, 0);
  don->setMaximumWidth(donenGenislik);
  by->addWidget(don, 0, Qt::AlignCenter);
  // The first widget added to a stacked layout becomes the current one, so the waiting page shows
  // until the caller switches.
  govde->addWidget(g.bekleme);
  g.hata = new QLabel(ust);
  g.hata->setObjectName(hataAdi);
  g.hata->setTextFormat(Qt::PlainText);
  g.hata->setWordWrap(true);
  g.hata->setAlignment(Qt::AlignCenter);
  g.hata->setContentsMargins(hataKenari, hataKenari, hataKenari, hataKenari);
  ogeler::rol(g.hata, ogeler::Rol::hata);
  govde->addWidget(g.hata);
  g.gorunumKutusu = new QWidget(ust);
  g.gorunumSutunu = new QVBoxLayout(g.gorunumKutusu);
  g.gorunumSutunu->setContentsMargins(0, 0, 0, 0);
  g.gorunumSutunu->setSpacing(0);
  g.cizgi = new QProgressBar(g.gorunumKutusu);
  g.cizgi->setObjectName(QStringLiteral("yuklemeCizgisi"));
  g.cizgi->setRange(0, 0);
  g.cizgi->setTextVisible(false);
  g.cizgi->setFixedHeight(2);
  // Goes in before the caller's view, which keeps the line above it in the column.
  g.gorunumSutunu->addWidget(g.cizgi);
  return g;
}

std::unique_ptr<Tarayici> webEngineTarayicisi() { return std::make_unique<WebEngineTarayicisi>(); }

void yaziciSeciciAyarla(YaziciSecici secici) { yaziciSecici() = std::move(secici); }

// ---------------------------------------------------------------- dialog

QSize kutuBoyutu(const QSize &ekran) {
  // A screen of 1280 by 800 gives 920 by 752, and one of 800 by 600 gives 752 by 552.
  return {ekran.width() < 1000 ? ekran.width() - 48 : 920, ekran.height() - 48};
}

WebKutusu::WebKutusu(QWidget *ust, QString baslik, Secenekler secenekler)
    : QDialog(ust), baslik_(std::move(baslik)), s_(std::move(secenekler)), tarayici_(webEngineTarayicisi()) {
  setObjectName(QStringLiteral("webKutusu"));
  setModal(true);
  // The parent's screen decides, so a dialog opened on a second monitor is sized for that monitor.
  // With no screen at all the default size stays.
  const QScreen *ekran = ust && ust->screen() ? ust->screen() : QGuiApplication::primaryScreen();
  if (ekran) resize(kutuBoyutu(ekran->availableSize()));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);

  auto *bar = new QWidget(this);
  auto *b = new QHBoxLayout(bar);
  b->setContentsMargins(16, 10, 10, 10);
  auto *t = new QLabel(baslik_, bar);
  t->setObjectName(QStringLiteral("webBasligi"));
  t->setTextFormat(Qt::PlainText);
  ogeler::rol(t, ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"));
  b->addWidget(t, 1);
  if (s_.yazdir) {
    yazdirDugmesi_ = new QPushButton(QStringLiteral("Yazdır / PDF"), bar);
    yazdirDugmesi_->setObjectName(QStringLiteral("yazdir"));
    ogeler::rol(yazdirDugmesi_, ogeler::Rol::birincil);
    yazdirDugmesi_->setEnabled(false);
    connect(yazdirDugmesi_, &QPushButton::clicked, this, [this] {
      // Printing goes by way of the page: window.print() makes the engine raise printRequested,
      // which arrives as yazdirmaIstendi and starts yazdir(). A page that calls print itself takes
      // the same route.
      if (hazir_) tarayici_->betikCalistir(QStringLiteral("window.print()"));
    });
    b->addWidget(yazdirDugmesi_);
    b->addSpacing(8);
  }
  kapat_ = new QPushButton(QStringLiteral("✕"), bar);
  kapat_->setObjectName(QStringLiteral("kapat"));
  kapat_->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat_, ogeler::Rol::duz);
  connect(kapat_, &QPushButton::clicked, this, [this] { kapat(std::nullopt); });
  b->addWidget(kapat_);
  y->addWidget(bar);
  auto *ayrac = new QFrame(this);
  ayrac->setFrameShape(QFrame::HLine);
  ayrac->setObjectName(QStringLiteral("ayrac"));
  y->addWidget(ayrac);

  auto *govde = new QWidget(this);
  govde_ = new QStackedLayout(govde);
  const SayfaGovdesi g = sayfaGovdesi(govde_, govde, 160, QStringLiteral("webHatasi"), 0);
  bekleme_ = g.bekleme;
  hataEtiketi_ = g.hata;
  gorunumKutusu_ = g.gorunumKutusu;
  cizgi_ = g.cizgi;
  govde_->addWidget(gorunumKutusu_);
  y->addWidget(govde, 1);

  // Closing happens only through kapat(): Escape is the close button.
  QTimer::singleShot(0, this, [this] { kur(); });
  // Draws the waiting page now. kur() runs from the event loop after the constructor has returned,
  // so the engine start does not hold up construction.
  ciz();
}

void tarayiciyiBirak(Tarayici *tarayici, QList<QMetaObject::Connection> &abonelikler) {
  for (const auto &a : abonelikler) QObject::disconnect(a);
  abonelikler.clear();
  if (tarayici) tarayici->birak();
}

// This body runs before QWidget deletes the child widgets, so the view still exists while the
// browser releases it.
WebKutusu::~WebKutusu() { tarayiciyiBirak(tarayici_.get(), abonelikler_); }

// The order matters: the engine must exist before pop-ups can be redirected, and the signals are
// connected before loading so that the first address and loading events are not missed. A throw
// from any step ends on the error page.
void WebKutusu::kur() {
  try {
    tarayici_->kur();
    tarayici_->acilirAyniGorunumde();
    abonelikler_ << connect(tarayici_.get(), &Tarayici::adresDegisti, this, [this](const QString &metin) {
      // Strict parsing leaves a malformed address invalid instead of repairing it, so the caller's
      // test never sees a guessed address.
      const QUrl u(metin, QUrl::StrictMode);
      if (!u.isValid()) return;
      if (!s_.bitti || kapandi_) return;
      // No value means the page flow goes on; a returned text closes the dialog with that text as
      // its result.
      if (auto sonuc = s_.bitti(u)) kapat(std::move(sonuc));
    });
    abonelikler_ << connect(tarayici_.get(), &Tarayici::yukleniyor, this, [this](bool y) {
      // Loading events can still arrive after closing and must not redraw the box.
      if (kapandi_) return;
      yukleniyor_ = y;
      ciz();
    });
    abonelikler_ << connect(tarayici_.get(), &Tarayici::yazdirmaIstendi, this,
                            [this] { bilesenler::arkada(yazdir(), this); });
    if (QWidget *g = tarayici_->gorunum()) gorunumKutusu_->layout()->addWidget(g);
    // The HTML text wins when both sources are given; with neither, a blank page loads.
    if (s_.html)
      tarayici_->htmlYukle(*s_.html);
    else
      tarayici_->git(QUrl(s_.adres.value_or(QStringLiteral("about:blank"))));
    // Ready means that the load was started, not that it finished; yukleniyor_ tracks the loading
    // itself.
    hazir_ = true;
  } catch (const std::exception &e) {
    hata_ = QStringLiteral("Sayfa açılamadı. Bilgisayarda ") + metin::tarayiciGereksinimi() +
            QStringLiteral(".\n") + QString::fromUtf8(e.what());
  }
  ciz();
}

// Picks one page of the stack from the flags: an error comes before the view, and the view before
// the waiting bar. Call it after each change of hata_, hazir_ or yukleniyor_, since nothing else
// switches the page.
void WebKutusu::ciz() {
  if (!hata_.isEmpty()) {
    hataEtiketi_->setText(hata_);
    govde_->setCurrentWidget(hataEtiketi_);
  } else if (hazir_) {
    govde_->setCurrentWidget(gorunumKutusu_);
    cizgi_->setVisible(yukleniyor_);
  } else {
    govde_->setCurrentWidget(bekleme_);
  }
  if (yazdirDugmesi_) yazdirDugmesi_->setEnabled(hazir_ && hata_.isEmpty());
  Q_EMIT durumDegisti();
}

void WebKutusu::kapat(std::optional<QString> sonuc) {
  // The first close wins. A later click, Escape or recognised address cannot overwrite the result.
  if (kapandi_) return;
  kapandi_ = true;
  // Stored before done(), because done() emits finished and the handler in webKutusu() reads the
  // result at that moment.
  sonuc_ = std::move(sonuc);
  done(sonuc_ ? QDialog::Accepted : QDialog::Rejected);
}

QCoro::Task<> WebKutusu::yazdir() {
  // The dialog can be destroyed while the printer choice is open, so the guarded pointer is tested
  // before any member is touched after the wait.
  QPointer<WebKutusu> ben(this);
  std::unique_ptr<QPrinter> yazici = co_await yaziciSecici()(this);
  if (!ben || !yazici || !tarayici_) co_return;
  Tarayici *t = tarayici_.get();
  t->yazdir(yazici.get());
  // The printer lives until the page is on it.
  co_await qCoro(t, &Tarayici::yazildi);
}

QCoro::Task<std::optional<QString>> webKutusu(QWidget *baglam, QString baslik, Secenekler secenekler) {
  auto *k = new WebKutusu(baglam, std::move(baslik), std::move(secenekler));
  QPointer<WebKutusu> p(k);
  // The result is read before the dialog is deleted.
  std::optional<QString> sonuc;
  // The handler writes into this coroutine's frame, which stays alive while the wait below is
  // pending.
  QObject::connect(k, &QDialog::finished, k, [k, &sonuc] { sonuc = k->sonuc(); });
  co_await bilesenler::diyalogBekle(k);
  co_return sonuc;
}

}  // namespace stok_web_kutusu

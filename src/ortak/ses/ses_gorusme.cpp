/*
 * Runs one voice call at a time, with its state in the single Durum behind d(). gorusmeyeKatil()
 * fetches a token, opens the hidden page, waits for its "hazir" and sends "baglan"; the page's
 * messages reach mesajGeldi(), which updates the observed values or closes. gorusmedenAyril() asks
 * the page to hang up and waits for its answer within a limit. Closing goes through kapat(), which
 * empties the shared state and completes whoever still waits on it. GorusmeKarti follows
 * canliGorusme() and offers the button to leave.
 */
#include "ortak/ses/ses_gorusme.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWebEngineView>
#include <stdexcept>

#include "ortak/ogeler/rol.h"
#include "servis/konusma.h"
#include "servis/konusma_bekleme.h"
#include "servis/yerel_sunucu.h"
#include "tema/tema.h"
#include "veri/ses_cagrilari.h"
#include "zemvar/metin.h"

namespace {
const QString kKatilinamadi = QStringLiteral("Görüşmeye katılınamadı.");
QString sayfaYok() {
  return QStringLiteral("Görüşmeye katılınamadı (") + metin::tarayiciAdi() +
         QStringLiteral(" ve internet gerekir).");
}

struct Durum {
  QPointer<GizliSayfa> sayfa;
  QPointer<GorusmeKarti> kart;
  TamamlanmaP hazir;
  TamamlanmaP ayrilma;  // the page's "ayrildi" after a leave was asked
  int hazirMs = 20000;
  int ayrilmaMs = 5000;
};
Durum &d() {
  static Durum x;
  return x;
}

QString metinOlarak(const Json &j) {
  if (j.is_string()) return QString::fromStdString(j.get<std::string>());
  if (j.is_null()) return {};
  return QString::fromStdString(j.dump());
}

QString telefonSayfasi() {
  QFile f(QStringLiteral(":/servis/telefon.html"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Closing everything; closing twice does no harm.
void kapat() {
  // The shared pointer is emptied first, so a message that still arrives from this page fails the
  // test in mesajGeldi(), and a nested kapat() finds no page to close.
  QPointer<GizliSayfa> sayfa = d().sayfa;
  d().sayfa = nullptr;
  ses_gorusme::canliGorusme()->ayarla(std::nullopt);
  ses_tanima::mikrofonKapandi(QStringLiteral("telefon"));
  if (d().hazir) {
    // Moved out before completing, as the join waiting on it may run on and reach kapat() itself.
    // The text makes that join count as failed.
    const TamamlanmaP h = std::move(d().hazir);
    d().hazir.reset();
    h->tamamla(QStringLiteral("kapandı"));
  }
  // Deleted later because a click on the card's own button can lead here.
  if (d().kart) d().kart->deleteLater();
  d().kart = nullptr;
  if (sayfa) {
    QObject::disconnect(sayfa.data(), &GizliSayfa::mesaj, nullptr, nullptr);
    // Later: this may run inside the page's own message.
    if (sayfa->gorunum()) sayfa->gorunum()->deleteLater();
  }
  // Last: the leave that waits for this goes on at once.
  if (d().ayrilma) {
    const TamamlanmaP a = std::move(d().ayrilma);
    d().ayrilma.reset();
    a->tamamla();
  }
}

void mesajGeldi(GizliSayfa *kaynak, const Json &j) {
  // A page that has already been replaced or closed is no longer heard.
  if (kaynak != d().sayfa || !j.is_object()) return;
  const QString tur = metinOlarak(j.value("tur", Json()));
  if (tur == QLatin1String("hazir")) {
    if (d().hazir) d().hazir->tamamla();
  } else if (tur == QLatin1String("baglandi")) {
    if (const auto &g = ses_gorusme::canliGorusme()->deger())
      ses_gorusme::canliGorusme()->ayarla(CanliGorusme{g->aramaId, QStringLiteral("baglandi")});
  } else if (tur == QLatin1String("ayrildi")) {
    kapat();
  } else if (tur == QLatin1String("hata")) {
    QString h = metinOlarak(j.value("hata", Json()));
    if (h.isEmpty()) h = QStringLiteral("Görüşme bağlantısı koptu.");
    // Stored before the completion, because the waiting join reads sonHata() for the text it
    // returns.
    ses_gorusme::sonHata()->ayarla(h);
    if (d().hazir) d().hazir->tamamla(h);
    kapat();
  }
}
}  // namespace

GozlenenGorusme *ses_gorusme::canliGorusme() {
  static auto *g = new GozlenenGorusme;
  return g;
}

GozlenenMetin *ses_gorusme::sonHata() {
  static auto *m = new GozlenenMetin;
  return m;
}

QCoro::Task<std::optional<QString>> ses_gorusme::gorusmeyeKatil(QWidget *baglam, qint64 aramaId,
                                                                QString firma) {
  QPointer<QWidget> b(baglam);
  // There is one Durum, so an open call must be gone before its fields are filled anew.
  if (canliGorusme()->deger()) co_await gorusmedenAyril();

  Json cevap;
  try {
    cevap = co_await ses_cagrilari::gorusmeyeKatil(firma, aramaId);
  } catch (const std::exception &e) {
    QString t = QString::fromUtf8(e.what());
    // Cuts the 11 characters of the prefix: "Exception: Hat dolu" becomes "Hat dolu".
    if (t.startsWith(QLatin1String("Exception: "))) t = t.mid(11);
    co_return t.isEmpty() ? kKatilinamadi : t;
  }
  if (!cevap.is_object() || !cevap.contains("jeton") || !cevap["jeton"].is_string()) {
    const QString h = cevap.is_object() ? metinOlarak(cevap.value("hata", Json())) : QString();
    co_return h.isEmpty() ? kKatilinamadi : h;
  }
  if (!b) co_return std::nullopt;

  bool basarisiz = false;
  try {
    co_await SesSunucusu::baslat();
    SesSunucusu::sayfaEkle(&telefonSayfasi);
    // The local copy keeps the completion readable after kapat() has taken it out of d().
    const TamamlanmaP hazir = yeniTamamlanma();
    d().hazir = hazir;
    GizliSayfa *sayfa = co_await GizliSayfa::ac(b, QString::fromUtf8("/telefon"));
    d().sayfa = sayfa;
    QObject::connect(sayfa, &GizliSayfa::mesaj, sayfa,
                     [sayfa](const SayfaMesaji &m) { mesajGeldi(sayfa, m.deger); });
    if (!b) {
      kapat();
      co_return std::nullopt;
    }
    sonHata()->ayarla(QString());
    canliGorusme()->ayarla(CanliGorusme{aramaId, QStringLiteral("baglaniyor")});
    d().kart = new GorusmeKarti(b->window());
    // The name must be the one kapat() gives to mikrofonKapandi(); the function passed here leaves
    // the call.
    ses_tanima::mikrofonAcildi(QStringLiteral("telefon"), [] { gorusmedenAyril(); });
    // Three things count as failure: the time limit, a completion that carries an error, and a
    // page closed or replaced during the wait.
    const bool oldu = co_await bekle(hazir, d().hazirMs);
    if (!oldu || !hazir->hata.isEmpty() || d().sayfa != sayfa)
      throw std::runtime_error("Görüşme sayfası hazır olmadı");
    Json baglan = Json::object();
    baglan["tur"] = "baglan";
    baglan["jeton"] = cevap["jeton"];
    baglan["oda"] = cevap.value("oda", Json());
    sayfa->gonder(baglan);
  } catch (...) {
    // Reported below through the page's last error.
    basarisiz = true;
  }
  if (basarisiz) {
    kapat();
    co_return sonHata()->deger().isEmpty() ? sayfaYok() : sonHata()->deger();
  }
  // The token has been sent, but the connection need not be up yet: "baglandi" reports it through
  // canliGorusme(), and a "hata" goes to sonHata().
  co_return std::nullopt;
}

QCoro::Task<> ses_gorusme::gorusmedenAyril() {
  if (!d().sayfa) {
    kapat();
    co_return;
  }
  // The page hangs up and releases the device, then says "ayrildi": only then
  // is it closed, or the call would stay open on the other side. A page that
  // no longer answers is closed after the time limit.
  if (!d().ayrilma) {
    // Only the first leave gets here; a second one during the wait shares its completion, so
    // "ayril" is sent once.
    d().ayrilma = yeniTamamlanma();
    d().sayfa->gonder(Json{{"tur", "ayril"}});
  }
  const TamamlanmaP ayrilma = d().ayrilma;
  co_await bekle(ayrilma, d().ayrilmaMs);
  kapat();
}

void ses_gorusme::_sureler(int hazirMs, int ayrilmaMs) {
  d().hazirMs = hazirMs;
  d().ayrilmaMs = ayrilmaMs;
}
GizliSayfa *ses_gorusme::_sayfa() { return d().sayfa.data(); }
GorusmeKarti *ses_gorusme::_kart() { return d().kart.data(); }

// ---------------------------------------------------------------------------

GorusmeKarti::GorusmeKarti(QWidget *pencere) : QFrame(pencere) {
  setObjectName(QStringLiteral("gorusmeKarti"));
  ogeler::rol(this, ogeler::Rol::bilgiZemini, QStringLiteral("#gorusmeKarti { border-radius: 10px; }"));
  auto *l = new QHBoxLayout(this);
  l->setContentsMargins(12, 8, 8, 8);
  etiket_ = new QLabel;
  ogeler::rol(etiket_, ogeler::Rol::bilgiMetni, QStringLiteral("font-weight: 600;"));
  ayril_ = new QPushButton(QStringLiteral("Ayrıl"));
  connect(ayril_, &QPushButton::clicked, this, [] { ses_gorusme::gorusmedenAyril(); });
  l->addWidget(etiket_);
  l->addWidget(ayril_);
  connect(ses_gorusme::canliGorusme(), &GozlenenGorusme::degisti, this, &GorusmeKarti::ciz);
  // The card is in no layout, so it watches the window's size to move itself.
  pencere->installEventFilter(this);
  ciz();
  show();
  raise();
}

bool GorusmeKarti::eventFilter(QObject *nesne, QEvent *olay) {
  if (nesne == parent() && olay->type() == QEvent::Resize) yerlestir();
  return QFrame::eventFilter(nesne, olay);
}

void GorusmeKarti::yerlestir() {
  auto *p = parentWidget();
  if (!p) return;
  // Sized first, as the position depends on it: in a 1000 by 700 window a card of 220 by 48 goes
  // to 764, 636.
  adjustSize();
  move(p->width() - width() - 16, p->height() - height() - 16);
}

void GorusmeKarti::ciz() {
  const auto &g = ses_gorusme::canliGorusme()->deger();
  etiket_->setText(g && g->durum == QLatin1String("baglandi") ? QStringLiteral("🎧 Görüşmedesiniz")
                                                              : QStringLiteral("🎧 Bağlanıyor…"));
  // The two texts differ in width, so the card is placed again.
  yerlestir();
}

/*
 * Shows the state of the business's phone line on a button and opens a pop-up of its calls. Once
 * the line proves connected, a timer polls the calls; an answer replaces the list and rings for an
 * unfinished call not met before. State the pop-up shows changes through `degis`, which redraws
 * the button and bumps a counter, and an open pop-up rebuilds itself from `icerik` on it. Joining,
 * handing over and giving back a call run as coroutines that hold the button by `QPointer` and
 * write the expected status locally, until the next poll's list replaces it.
 */
#include "siparis/telefon_dugmesi.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_gorusme.h"
#include "servis/ses.h"
#include "siparis/siparisler.h"
#include "tema/tema.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using tema::Rol;

namespace {

// The pop-up's one entry: the calls, drawn again on every change.
class AramaListesi : public QWidget {
 public:
  // Listens to two sources: the button's counter for its own fields, and the live call, which can
  // start or end without passing through `degis` yet decides which buttons an entry gets.
  AramaListesi(TelefonDugmesi *dugme, QWidget *ust) : QWidget(ust), dugme_(dugme) {
    auto *y = new QVBoxLayout(this);
    y->setContentsMargins(8, 8, 8, 8);
    connect(&dugme->degisim(), &GozlenenSayac::degisti, this, [this] { ciz(); });
    connect(ses_gorusme::canliGorusme(), &Gozlenen::degisti, this, [this] { ciz(); });
    ciz();
  }

 private:
  void ciz() {
    if (!dugme_) return;
    // A click inside the content can lead here through `degis` while the clicked button's signal
    // is still running, so the old content must not be destroyed on the spot.
    bilesenler::cikarSonraSil(icerik_);
    icerik_ = dugme_->icerik(this);
    layout()->addWidget(icerik_);
  }
  QPointer<TelefonDugmesi> dugme_;
  QWidget *icerik_ = nullptr;
};

}  // namespace

TelefonDugmesi::TelefonDugmesi(QString kod, bool genis, QWidget *ust, std::chrono::milliseconds aralik)
    : QToolButton(ust), kod_(std::move(kod)), genis_(genis) {
  setObjectName(QStringLiteral("telefonDugmesi"));
  setText(QStringLiteral("📞"));
  if (genis_) {
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedSize(44, 44);
  }
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(aralik);
  connect(zamanlayici_, &QTimer::timeout, this, &TelefonDugmesi::oku);
  connect(this, &QToolButton::clicked, this, &TelefonDugmesi::ac);
  // An emptied error is ignored, so a message on show stays until the next `katil`, `devral` or
  // `yzyeBirak` clears it or another error replaces it.
  connect(ses_gorusme::sonHata(), &Gozlenen::degisti, this, [this] {
    const QString h = ses_gorusme::sonHata()->deger();
    if (!h.isEmpty()) degis([this, h] { hata_ = h; });
  });
  ciz();
  // The lambda captures nothing and takes its values as parameters: those are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first suspension.
  [](QPointer<TelefonDugmesi> ben, QString kod) -> QCoro::Task<> {
    bool var = false;
    try {
      var = co_await siparis_arka::telefonHattiBagli(kod);
    } catch (...) {
      // The button stays grey: no line, nothing polled.
      co_return;
    }
    // The button may have been destroyed during the wait; the `QPointer` is then null and nothing
    // of it may be touched.
    if (!var || !ben) co_return;
    ben->bagli_ = true;
    ben->ciz();
    // Read at once, because the timer first fires only after a full interval.
    ben->oku();
    ben->zamanlayici_->start();
  }(QPointer<TelefonDugmesi>(this), kod_);
}

// Without an earlier list nothing rings, so calls already running when the button appears stay
// silent. With 4 and 5 known, a running 6 rings, a finished 6 does not, and neither does a running
// 5. A call without an id can't be told from a known one and is passed over.
bool TelefonDugmesi::calmali(const QList<siparis_arka::Arama> &aramalar,
                             const std::optional<QSet<qint64>> &bilinen) {
  if (!bilinen) return false;
  for (const siparis_arka::Arama &a : aramalar)
    if (!a.bitti() && a.id && !bilinen->contains(*a.id)) return true;
  return false;
}

bool TelefonDugmesi::calmali(const Json &aramalar, const std::optional<QSet<qint64>> &bilinen) {
  return calmali(siparis_arka::aramalarOku(aramalar), bilinen);
}

// An unknown status comes back unchanged, so the entry still shows something.
QString TelefonDugmesi::durumEtiketi(const QString &d) {
  if (d == QLatin1String("caliyor")) return QStringLiteral("çalıyor");
  if (d == QLatin1String("yz")) return QStringLiteral("yapay zekâ konuşuyor");
  if (d == QLatin1String("yonetici")) return QStringLiteral("sizde");
  if (d == QLatin1String("bitti")) return QStringLiteral("bitti");
  return d;
}

void TelefonDugmesi::oku() {
  [](QPointer<TelefonDugmesi> ben, QString kod) -> QCoro::Task<> {
    QList<siparis_arka::Arama> liste;
    try {
      liste = co_await siparis_arka::aramalar(kod);
    } catch (...) {
      // The last calls stay; the next poll comes 4 s later.
      co_return;
    }
    if (!ben) co_return;
    // Must come before the ids are merged below; afterwards every call would count as known and
    // nothing would ring.
    if (calmali(liste, ben->bilinen_)) Ses::olay(QStringLiteral("telefon"));
    // Ids are only added, so a call that drops out of the list and returns doesn't ring again. An
    // empty first answer still leaves an empty set rather than none, which lets the next new call
    // ring.
    QSet<qint64> yeni = ben->bilinen_.value_or(QSet<qint64>{});
    for (const siparis_arka::Arama &a : liste)
      if (a.id) yeni.insert(*a.id);
    ben->bilinen_ = std::move(yeni);
    ben->degis([&] { ben->aramalar_ = std::move(liste); });
  }(QPointer<TelefonDugmesi>(this), kod_);
}

// The change has to be complete before the counter moves, since listeners read the fields again
// right away. A field changed outside this method would not reach an open pop-up.
void TelefonDugmesi::degis(const std::function<void()> &degisiklik) {
  degisiklik();
  ciz();
  degisim_.artir();
}

// Draws nothing itself, so callers run it inside `degis`. An id no longer in the list changes
// nothing.
void TelefonDugmesi::durumYaz(qint64 id, const QString &durum) {
  for (siparis_arka::Arama &a : aramalar_)
    if (a.id == id) a.durum = durum;
}

void TelefonDugmesi::ciz() {
  ogeler::Rol rol = ogeler::Rol::durumTusu;
  if (!bagli_) {
    rol = ogeler::Rol::kapaliDurumTusu;
    setToolTip(QStringLiteral(
        "Telefon hattı bağlı değil: Ayarlar › Bağlantılar › Telefon hattı (Twilio). Bağlanınca "
        "arama gelince burası çalar, yapay zekâ karşılar."));
  } else {
    int etkin = 0;
    for (const siparis_arka::Arama &a : aramalar_)
      if (!a.bitti()) ++etkin;
    if (etkin > 0) {
      rol = ogeler::Rol::basariDurumTusu;
      setToolTip(QString::number(etkin) + QStringLiteral(" arama sürüyor"));
    } else {
      setToolTip(QStringLiteral("Telefon hattı bağlı"));
    }
  }
  // The small button is 44 px square, so a radius of 22 makes it a circle; the wide one gets 12 px
  // corners.
  ogeler::rol(this, rol,
              QStringLiteral("QToolButton{border-radius:%1px;font-size:16pt;}").arg(genis_ ? 12 : 22));
}

void TelefonDugmesi::ac() {
  if (!bagli_) return;
  auto *menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("aramalarMenusu"));
  // Each press builds a new menu, so a closed one must free itself and its `AramaListesi`, or they
  // would pile up under the button.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto *eylem = new QWidgetAction(menu);
  eylem->setDefaultWidget(new AramaListesi(this, menu));
  menu->addAction(eylem);
  menu->popup(mapToGlobal(QPoint(0, height())));
}

// Builds a new widget from the current fields on each call and keeps no reference to it; replacing
// the previous one is up to the caller.
QWidget *TelefonDugmesi::icerik(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("aramalar"));
  w->setFixedWidth(320);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  auto *b = new QLabel(QStringLiteral("Aramalar"), w);
  tema::stilVer(b, QStringLiteral("font-weight:bold;"));
  y->addWidget(b);
  if (aramalar_.isEmpty()) {
    auto *bos = new QLabel(QStringLiteral("Bugün arama yok."), w);
    ogeler::rol(bos, ogeler::Rol::ikincil);
    y->addWidget(bos);
  }
  const auto canli = ses_gorusme::canliGorusme()->deger();
  for (const siparis_arka::Arama &a : aramalar_) {
    const qint64 id = a.id.value_or(0);
    const QString &durum = a.durum;
    const bool bitti = a.bitti();
    auto *kutu = new QFrame(w);
    kutu->setObjectName(QStringLiteral("arama%1").arg(id));
    // The style names this one box because `QLabel` derives from `QFrame`: a bare `QFrame` rule
    // would also reach the labels inside.
    ogeler::rol(kutu, bitti ? ogeler::Rol::inceCerceve : ogeler::Rol::aramaCerceve,
                QStringLiteral("QFrame#arama%1{border-radius:6px;}").arg(id));
    if (bitti) {
      auto *s = new QGraphicsOpacityEffect(kutu);
      s->setOpacity(0.6);
      kutu->setGraphicsEffect(s);
    }
    auto *ky = new QVBoxLayout(kutu);
    const QString arayan = a.arayan.value_or(QStringLiteral("gizli numara"));
    auto *satir = new QLabel(siparisler::saat(a.baslangic) + QStringLiteral("  ") + arayan +
                                 QStringLiteral("  ") + durumEtiketi(durum),
                             kutu);
    satir->setObjectName(QStringLiteral("baslik"));
    ky->addWidget(satir);
    const QList<siparis_arka::AramaSozu> &dokum = a.dokum;
    const qsizetype bas = dokum.size() > 6 ? dokum.size() - 6 : 0;
    for (qsizetype i = bas; i < dokum.size(); ++i) {
      const QString &kim = dokum[i].kim;
      QString ad = QStringLiteral("Yapay zekâ");
      QString r = tema::css(tema::Rol::siparisHazirOldu);
      if (kim == QLatin1String("musteri")) {
        ad = QStringLiteral("Müşteri");
        r = renk::css(renk::Rol::metin);
      } else if (kim == QLatin1String("yonetici")) {
        ad = QStringLiteral("Siz");
        r = tema::css(tema::Rol::siparisSiz);
      }
      // The label mixes markup with spoken text, so the text is escaped; otherwise a "<" in it
      // could be read as a tag.
      auto *e = new QLabel(
          QStringLiteral("<span style=\"color:%1\">%2</span>: %3").arg(r, ad, dokum[i].metin.toHtmlEscaped()),
          kutu);
      e->setObjectName(QStringLiteral("dokum"));
      e->setWordWrap(true);
      tema::stilVer(e, QStringLiteral("font-size:12pt;"));
      ky->addWidget(e);
    }
    auto *dugmeler = new QHBoxLayout;
    if (durum == QLatin1String("caliyor") || durum == QLatin1String("yz")) {
      auto *k = new QPushButton(
          katiliyor_ ? QStringLiteral("Bağlanıyor…") : QStringLiteral("🎧 Görüşmeye katıl"), kutu);
      k->setObjectName(QStringLiteral("katil"));
      k->setToolTip(QStringLiteral("Panelden dinleyip konuşun; yapay zekâ susar"));
      // `katiliyor_` belongs to the button, not to one call, so while one join runs the join
      // buttons of all entries are disabled.
      k->setEnabled(!katiliyor_);
      connect(k, &QPushButton::clicked, this, [this, id] { katil(id); });
      dugmeler->addWidget(k);
      auto *t = new QPushButton(QStringLiteral("Telefonuma aktar"), kutu);
      t->setObjectName(QStringLiteral("devral"));
      t->setToolTip(QStringLiteral("Görüşme telefonunuza aktarılır"));
      connect(t, &QPushButton::clicked, this, [this, id] { devral(id); });
      dugmeler->addWidget(t);
    } else if (durum == QLatin1String("yonetici")) {
      // The status "yonetici" also follows a transfer to the phone, so only the live call's id
      // tells whether the conversation runs in this panel. If not, the entry offers to rejoin.
      const bool burada = canli && canli->aramaId == id;
      if (burada) {
        auto *n = new QLabel(QStringLiteral("🎧 Görüşmedesiniz"), kutu);
        n->setObjectName(QStringLiteral("gorusmedesiniz"));
        ogeler::rol(n, ogeler::Rol::notSeridiZemini, QStringLiteral("padding:4px;border-radius:4px;"));
        dugmeler->addWidget(n);
      } else {
        auto *k = new QPushButton(QStringLiteral("🎧 Yeniden katıl"), kutu);
        k->setObjectName(QStringLiteral("katil"));
        k->setEnabled(!katiliyor_);
        connect(k, &QPushButton::clicked, this, [this, id] { katil(id); });
        dugmeler->addWidget(k);
      }
      auto *yz = new QPushButton(QStringLiteral("Yapay zekâya bırak"), kutu);
      yz->setObjectName(QStringLiteral("yzyeBirak"));
      ogeler::rol(yz, ogeler::Rol::cozulduRozeti);
      connect(yz, &QPushButton::clicked, this, [this, id] { yzyeBirak(id); });
      dugmeler->addWidget(yz);
      if (burada) {
        auto *ay = new QPushButton(QStringLiteral("Ayrıl"), kutu);
        ay->setObjectName(QStringLiteral("ayril"));
        ay->setToolTip(QStringLiteral("Yalnız siz ayrılırsınız"));
        // Leaves the status as it is; when the live call changes, the pop-up is redrawn and a call
        // still at "yonetici" offers rejoining.
        connect(ay, &QPushButton::clicked, this, [] { ses_gorusme::gorusmedenAyril(); });
        dugmeler->addWidget(ay);
      }
    }
    ky->addLayout(dugmeler);
    y->addWidget(kutu);
  }
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, w);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hataKoyu);
    y->addWidget(h);
  }
  return w;
}

void TelefonDugmesi::katil(qint64 id) {
  if (katiliyor_) return;
  degis([this] {
    hata_.clear();
    katiliyor_ = true;
  });
  [](QPointer<TelefonDugmesi> ben, qint64 id, QString kod) -> QCoro::Task<> {
    // `window()` is read before the first suspension, while the button surely exists; after the
    // wait `ben` is checked again.
    const auto cevap = co_await ses_gorusme::gorusmeyeKatil(ben->window(), id, kod);
    if (!ben) co_return;
    ben->degis([&] {
      ben->katiliyor_ = false;
      // The answer is an optional error text: none means joined, otherwise it is shown under the
      // calls.
      if (!cevap)
        ben->durumYaz(id, QStringLiteral("yonetici"));
      else
        ben->hata_ = *cevap;
    });
  }(QPointer<TelefonDugmesi>(this), id, kod_);
}

void TelefonDugmesi::devral(qint64 id) {
  degis([this] { hata_.clear(); });
  [](QPointer<TelefonDugmesi> ben, qint64 id, QString kod) -> QCoro::Task<> {
    try {
      co_await siparis_arka::aramayiDevral(kod, id);
      // The status changes only after the request has succeeded; on an exception the entry keeps
      // its old one and the error appears.
      if (ben) ben->degis([&] { ben->durumYaz(id, QStringLiteral("yonetici")); });
    } catch (...) {
      QString h = paketler::hataMetni(std::current_exception());
      if (h.isEmpty()) h = QStringLiteral("Arama aktarılamadı.");
      if (ben) ben->degis([&] { ben->hata_ = h; });
    }
  }(QPointer<TelefonDugmesi>(this), id, kod_);
}

void TelefonDugmesi::yzyeBirak(qint64 id) {
  degis([this] { hata_.clear(); });
  [](QPointer<TelefonDugmesi> ben, qint64 id, QString kod) -> QCoro::Task<> {
    try {
      co_await siparis_arka::aramayiYzyeBirak(kod, id);
      // The live call is read after the wait, as it may have changed meanwhile. The order matters:
      // if giving the call back fails, the exception skips leaving and the manager stays in the
      // conversation. A live call with another id is left alone, and leaving doesn't depend on the
      // button still existing.
      const auto canli = ses_gorusme::canliGorusme()->deger();
      if (canli && canli->aramaId == id) co_await ses_gorusme::gorusmedenAyril();
      if (ben) ben->degis([&] { ben->durumYaz(id, QStringLiteral("yz")); });
    } catch (...) {
      QString h = paketler::hataMetni(std::current_exception());
      if (h.isEmpty()) h = QStringLiteral("Yapay zekâya bırakılamadı.");
      if (ben) ben->degis([&] { ben->hata_ = h; });
    }
  }(QPointer<TelefonDugmesi>(this), id, kod_);
}

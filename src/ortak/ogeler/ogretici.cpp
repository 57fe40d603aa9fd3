/*
 * Runs the first-use tutorial: welcome cards, then a tour that dims the window and cuts a hole
 * around one target widget after another. The marks of what was already seen are read from the
 * backend into ogreticiDurumu. OgreticiKatmani listens to that state and to turAcik, and on a
 * change ciz throws the shown widgets away and builds what the state calls for; the buttons only
 * change the state or the step. The tour finds its targets through turAnahtari, under the baslik
 * strings of turAdimlari.
 */
#include "ortak/ogeler/ogretici.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/olcek.h"
#include "tema/tema.h"
#include "veri/ogretici_kayitlari.h"
#include "zemvar/oturum.h"

namespace ogretici {

// Allocated once and never deleted, like the three values below, so that an object destroyed late
// at exit cannot find it gone.
OgreticiDurumu &ogreticiDurumu() {
  static auto *d = new OgreticiDurumu;
  return *d;
}

GozlenenMantik &turAcik() {
  static auto *d = new GozlenenMantik;
  return *d;
}

GozlenenDeger<std::optional<qint64>> &yzKilit() {
  static auto *d = new GozlenenDeger<std::optional<qint64>>;
  return *d;
}

GozlenenSayac &yzDegisti() {
  static auto *d = new GozlenenSayac;
  return *d;
}

namespace {
// Every key marked on this computer, in order: a read that was on its way
// while a key was marked must not take the mark back.
QStringList &yerelIsaretler() {
  static QStringList l;
  return l;
}
}  // namespace

// Remembers how many local marks existed before the wait, then adds those made during it. A failed
// read still sets a list, holding just these marks, so the state does not stay unset.
QCoro::Task<> ogreticiOku() {
  QStringList sonuc;
  const qsizetype oncekiIsaretler = yerelIsaretler().size();
  try {
    sonuc = co_await ogretici_kayitlari::oku();
  } catch (...) {
    // Any failure counts as no tutorial marks.
    sonuc.clear();
  }
  // With 2 marks before the wait and 3 after it, only index 2 is looked at. This relies on
  // yerelIsaretler being appended to and never shortened.
  for (qsizetype i = oncekiIsaretler; i < yerelIsaretler().size(); ++i)
    if (!sonuc.contains(yerelIsaretler()[i])) sonuc << yerelIsaretler()[i];
  ogreticiDurumu().ayarla(sonuc);
}

// Updates the local state before the first wait, so a caller that drops the task already sees the
// key set when the call returns. The key is taken by value because it is used again after the
// coroutine may have outlived the caller's string.
QCoro::Task<> ogreticiIsaretle(QString anahtar) {
  QStringList yeni;
  if (ogreticiDurumu().deger())
    for (const auto &k : *ogreticiDurumu().deger())
      if (!yeni.contains(k)) yeni << k;
  if (!yeni.contains(anahtar)) yeni << anahtar;
  // Must come before the wait below: an ogreticiOku under way compares against this list when it
  // resumes.
  yerelIsaretler() << anahtar;
  ogreticiDurumu().ayarla(yeni);
  try {
    co_await ogretici_kayitlari::isaretle(anahtar, true);
  } catch (...) {
    // The local list keeps the key; the next start reads the backend again.
  }
}

// Changes the backend's mark only; the local state keeps the key, and a failure reaches whoever
// awaits the task.
QCoro::Task<> ogreticiIsaretiniKaldir(QString anahtar) {
  co_await ogretici_kayitlari::isaretle(anahtar, false);
}

namespace {
// Owned here for the whole run.
std::map<QString, std::unique_ptr<TurAnahtari>> &anahtarlar() {
  static std::map<QString, std::unique_ptr<TurAnahtari>> h;
  return h;
}
}  // namespace

// Creates the key at the first request and returns the same pointer from then on; the map's
// entries are not removed, so callers may keep it.
TurAnahtari *turAnahtari(const QString &ad) {
  auto &a = anahtarlar()[ad];
  if (!a) a = std::make_unique<TurAnahtari>();
  return a.get();
}

// Looks up without creating, unlike turAnahtari: null tells turCiz that nobody asked for this
// name.
TurAnahtari *_kayitliAnahtar(const QString &ad) {
  const auto it = anahtarlar().find(ad);
  return it == anahtarlar().end() ? nullptr : it->second.get();
}

const QList<Adim> &karsilamaAdimlari() {
  static const QList<Adim> l = {
      {QStringLiteral("Velnora'ya hoş geldiniz"),
       QStringLiteral(
           "Paketlerinizi kuryelere dağıtır, mesaileri ve hakedişleri tutar, siparişleri tek yerde toplar. "
           "Birkaç dakikada kurulur.")},
      {QStringLiteral("Paket nasıl akar?"),
       QStringLiteral(
           "Paketi Havuz'a girersiniz (ya da sitenizden, WhatsApp'tan, telefondan sipariş gelir). Kurye alır "
           "ya da siz / sistem atar. Dağıtım'da yolu, Geçmiş'te teslimi görürsünüz.")},
      {QStringLiteral("Kuryeleriniz"),
       QStringLiteral(
           "Kurye uygulamayı indirir, Firma No'nuzla katılım isteği gönderir, siz Kuryeler'den kabul "
           "edersiniz. Mesai planı, geç kalma, puan ve hakediş kendiliğinden işler.")},
      {QStringLiteral("Asistan yanınızda"),
       QStringLiteral(
           "Takıldığınız yerde Asistan'a sorun: \"nereden başlamalıyım?\", \"otomatik atamayı aç\", "
           "\"masaları ekle\". İsterseniz dükkânı birkaç saatliğine ona bırakırsınız.")},
      {QStringLiteral("Hadi başlayalım"),
       QStringLiteral(
           "Özet'in sağ üstündeki bayraklı düğme Başlarken listesini açar; adımlar yapıldıkça kendiliğinden "
           "işaretlenir. Önce menüyü kısaca gezelim.")},
  };
  return l;
}

// Here baslik is not a shown title but the name under which turCiz looks up the target widget. It
// has to equal the string given to turAnahtari, otherwise the step is skipped. The list's order is
// the tour's order.
const QList<Adim> &turAdimlari() {
  static const QList<Adim> l = {
      {QStringLiteral("/panel"),
       QStringLiteral(
           "Özet: bugünün sayıları ve harita. Sağ üstteki bayraklı düğme Başlarken listesini açar.")},
      {QStringLiteral("/panel/kuryeler"),
       QStringLiteral(
           "Kuryeler: katılım isteklerini kabul edin, kuryelerin profilini, mesaisini, puanını görün.")},
      {QStringLiteral("/panel/paketler"),
       QStringLiteral("Havuz: yeni paket buradan girilir; kurye bekleyen paketler burada durur.")},
      {QStringLiteral("/panel/dagitim"),
       QStringLiteral("Dağıtım: yoldaki paketler ve kuryeler, teslim süreleri.")},
      {QStringLiteral("/panel/gecmis"),
       QStringLiteral("Geçmiş: teslim edilen paketler, filtreler, hakediş ve dışa aktarma.")},
      {QStringLiteral("/panel/mesai-plani"),
       QStringLiteral("Mesai planı: kuryelerin haftalık programı, eksik saat önerisi, ilan.")},
      {QStringLiteral("/panel/asistan"),
       QStringLiteral(
           "Asistan: soru sorun, iş yaptırın; kurulumda size yol gösterir. Yanındaki anahtarla dükkânı "
           "yapay zekâya bırakırsınız.")},
      {QStringLiteral("/panel/ayarlar"),
       QStringLiteral(
           "Ayarlar: dükkân konumu, paket düzeni, hakediş, bölümler (Siparişler, Masalar…), bağlantılar.")},
  };
  return l;
}

// The static flag makes repeated calls harmless: the clean-up list gets one entry, which unsets
// the marks so that they do not carry over to the next session.
void baslat() {
  static bool kayitli = false;
  if (kayitli) return;
  kayitli = true;
  Oturum::cikistaTemizle().append([]() -> QCoro::Task<> {
    ogreticiDurumu().ayarla(std::nullopt);
    co_return;
  });
}

}  // namespace ogretici

// ---------------------------------------------------------------------------

ogretici::detail::Delik::Delik(QWidget *ust) : QWidget(ust) { setObjectName(QStringLiteral("delik")); }

// An unchanged rectangle causes no repaint, which matters as turCiz calls this on each resize.
void ogretici::detail::Delik::delikAyarla(const QRect &r) {
  if (r == delik_) return;
  delik_ = r;
  update();
}

void ogretici::detail::Delik::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath yol;
  // With odd-even filling, the rounded rectangle inside the outer one counts as outside and stays
  // unpainted. A null delik_ adds no shape, so the whole area is dimmed and no outline is drawn.
  yol.setFillRule(Qt::OddEvenFill);
  yol.addRect(rect());
  QPainterPath delik;
  delik.addRoundedRect(delik_, 8, 8);
  yol.addPath(delik);
  // The alpha is cut to a whole number: 0.54 * 255 = 137.7 gives 137.
  p.fillPath(yol, tema::renk(tema::Rol::golge, int(0.54 * 255)));
  p.setPen(QPen(tema::marka(), 3));
  p.drawPath(delik);
}

namespace {

QPushButton *dugme(const QString &ad, const QString &metin, const QString &stil, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  b->setCursor(Qt::PointingHandCursor);
  renk::stilVer(b, stil);
  return b;
}

QString doluStil() {
  return QStringLiteral(
             "QPushButton{background:%1;color:@markaUstu;border:none;border-radius:8px;padding:@boslukAra "
             "@boslukGenis;font-weight:600;}")
      .arg(QStringLiteral("@marka"));
}
QString cizgiStil() {
  return QStringLiteral(
             "QPushButton{background:@yuzey;color:%1;border:1px solid "
             "%1;border-radius:8px;padding:@boslukAra "
             "@boslukGenis;}")
      .arg(QStringLiteral("@marka"));
}
QString metinStil() {
  return QStringLiteral("QPushButton{background:@saydam;color:%1;border:none;padding:@boslukAra;}")
      .arg(QStringLiteral("@marka"));
}

}  // namespace

OgreticiKatmani::OgreticiKatmani(QString tur, QWidget *ust) : QWidget(ust), tur_(std::move(tur)) {
  setObjectName(QStringLiteral("OgreticiKatmani"));
  // Presses on the backdrop stop here and never reach the panel below.
  setAttribute(Qt::WA_NoMousePropagation);
  // Connected before the read starts, so its result redraws the overlay.
  connect(&ogretici::ogreticiDurumu(), &ogretici::OgreticiDurumu::degisti, this, [this] { ciz(); });
  connect(&ogretici::turAcik(), &GozlenenMantik::degisti, this, [this](bool acik) {
    // Each opening starts from the first step, also after a tour that was ended halfway; it has to
    // be reset before ciz draws.
    if (acik) turAdimi_ = 0;
    ciz();
  });
  // The task runs on although its result is dropped; other overlays may have loaded the state
  // already, then nothing is read.
  if (!ogretici::ogreticiDurumu().yuklu()) ogretici::ogreticiOku();
  ciz();
}

QString OgreticiKatmani::gorunum() const {
  if (delik_) return QStringLiteral("tur");
  if (kart_) return QStringLiteral("karsilama");
  return QStringLiteral("yok");
}

bool OgreticiKatmani::event(QEvent *olay) {
  const bool sonuc = QWidget::event(olay);
  // The base class goes first. The welcome card is centred by its layout and needs only a resized
  // backdrop, while the tour has to measure its target again.
  if (olay->type() == QEvent::Resize) {
    if (arka_) arka_->setGeometry(rect());
    if (delik_) turCiz();
  }
  return sonuc;
}

// Rebuilds from the state alone. An open tour wins over the welcome cards, and those show only
// once the marks are loaded and lack "karsilama", so they do not flash up before the answer is
// there.
void OgreticiKatmani::ciz() {
  // Removed later: the press that led here may still be on its way out of them.
  for (QWidget *w :
       {static_cast<QWidget *>(arka_), static_cast<QWidget *>(delik_), static_cast<QWidget *>(balon_)})
    if (w) {
      // Hidden at once, since the deletion waits for the event loop and old and new widgets would
      // otherwise show together.
      w->hide();
      w->deleteLater();
    }
  arka_ = nullptr;
  // The card is a child of arka_ and is deleted with it, so only the pointer is cleared.
  kart_ = nullptr;
  delik_ = nullptr;
  balon_ = nullptr;
  if (ogretici::turAcik().deger()) {
    turCiz();
  } else if (!ogretici::ogreticiDurumu().yuklu() ||
             ogretici::ogreticiDurumu().icerir(QStringLiteral("karsilama"))) {
    // Presses reach the panel while nothing is shown.
    hide();
  } else {
    karsilamaCiz();
  }
}

// Expects ciz to have cleared the previous card; it builds a new one for karsilamaAdimi_ on each
// call.
void OgreticiKatmani::karsilamaCiz() {
  const auto &adimlar = ogretici::karsilamaAdimlari();
  karsilamaAdimi_ = qBound(0, karsilamaAdimi_, int(adimlar.size()) - 1);
  show();
  raise();
  arka_ = new QWidget(this);
  arka_->setObjectName(QStringLiteral("karsilamaArka"));
  arka_->setAttribute(Qt::WA_StyledBackground);
  renk::stilVer(arka_, QStringLiteral("#karsilamaArka{background:@golge/54;}"));
  arka_->setGeometry(rect());
  auto *orta = new QVBoxLayout(arka_);
  orta->setAlignment(Qt::AlignCenter);
  kart_ = new QFrame(arka_);
  kart_->setObjectName(QStringLiteral("karsilamaKarti"));
  kart_->setFixedWidth(440);
  ogeler::rol(kart_, ogeler::Rol::yuzey, QStringLiteral("#karsilamaKarti{border-radius:16px;}"));
  orta->addWidget(kart_, 0, Qt::AlignCenter);
  auto *v = new QVBoxLayout(kart_);
  v->setContentsMargins(tema::kenarlar(tema::Bosluk::bolum));
  v->setSpacing(0);
  auto *cubuk = new QHBoxLayout;
  cubuk->setSpacing(0);
  for (int i = 0; i < adimlar.size(); ++i) {
    auto *s = new QFrame(kart_);
    s->setFixedHeight(5);
    // The current step counts as reached: at index 1 of the five steps, two bars are coloured.
    renk::stilVer(s, QStringLiteral("background:%1;border-radius:3px;margin:0 2px;")
                         .arg(i <= karsilamaAdimi_ ? QStringLiteral("@marka") : QStringLiteral("@kenar")));
    cubuk->addWidget(s, 1);
  }
  v->addLayout(cubuk);
  v->addSpacing(16);
  auto *baslik = new QLabel(adimlar[karsilamaAdimi_].baslik, kart_);
  baslik->setObjectName(QStringLiteral("karsilamaBasligi"));
  renk::stilVer(baslik, QStringLiteral("font-size:@yaziBuyuk;font-weight:800;"));
  baslik->setWordWrap(true);
  v->addWidget(baslik);
  v->addSpacing(8);
  auto *metin = new QLabel(adimlar[karsilamaAdimi_].metin, kart_);
  metin->setObjectName(QStringLiteral("karsilamaMetni"));
  renk::stilVer(metin, QStringLiteral("font-size:@yaziGovde;"));
  metin->setWordWrap(true);
  // The card is centred at its size hint, which does not grow with wrapped
  // lines: the wrapped texts ask for their height at the card's width.
  for (QLabel *e : {baslik, metin}) {
    // Applies the style sheet's font first; otherwise the height would be measured with the
    // default font.
    e->ensurePolished();
    // Measured for 440 - 48 = 392 pixels. A change of the card's width or side margins has to keep
    // this no wider than the room the texts really get, or the last line may be cut.
    e->setMinimumHeight(e->heightForWidth(kart_->width() - 48));
  }
  v->addWidget(metin);
  v->addSpacing(20);
  auto *satir = new QHBoxLayout;
  auto *atla = dugme(QStringLiteral("atla"), QStringLiteral("Atla"), metinStil(), kart_);
  // No explicit close: the mark changes ogreticiDurumu, and its signal makes ciz hide the overlay.
  connect(atla, &QPushButton::clicked, this, [] { ogretici::ogreticiIsaretle(QStringLiteral("karsilama")); });
  satir->addWidget(atla);
  satir->addStretch(1);
  // The step cannot fall below 0 because this button exists only after the first card.
  if (karsilamaAdimi_ > 0) {
    auto *geri = dugme(QStringLiteral("geri"), QStringLiteral("Geri"), cizgiStil(), kart_);
    connect(geri, &QPushButton::clicked, this, [this] {
      --karsilamaAdimi_;
      ciz();
    });
    satir->addWidget(geri);
    satir->addSpacing(8);
  }
  const bool son = karsilamaAdimi_ == adimlar.size() - 1;
  auto *ileri = dugme(QStringLiteral("ileri"),
                      son ? QStringLiteral("Menüyü gezelim") : QStringLiteral("İleri"), doluStil(), kart_);
  connect(ileri, &QPushButton::clicked, this, [this, son] {
    if (son) {
      // The mark is set locally within this call, so when the tour later closes, ciz no longer
      // finds the welcome due.
      ogretici::ogreticiIsaretle(QStringLiteral("karsilama"));
      ogretici::turAcik().ayarla(true);
    } else {
      ++karsilamaAdimi_;
      ciz();
    }
  });
  satir->addWidget(ileri);
  v->addLayout(satir);
  arka_->show();
}

// Draws the step at turAdimi_, first moving on past steps whose widget is missing or hidden. If
// entries 1 and 2 are hidden, going on from step 0 lands on index 3 and the counter reads "4 / 8".
// Called by ciz and directly on a resize, so it must cope with a hole and a balloon that already
// exist.
void OgreticiKatmani::turCiz() {
  const auto &adimlar = ogretici::turAdimlari();
  auto hedef = [&](int i) -> QWidget * {
    auto *a = ogretici::_kayitliAnahtar(adimlar[i].baslik);
    QWidget *w = a ? a->oge() : nullptr;
    return w && w->isVisible() ? w : nullptr;
  };
  while (turAdimi_ < adimlar.size() && !hedef(turAdimi_)) ++turAdimi_;
  show();
  raise();
  if (!delik_) {
    delik_ = new ogretici::detail::Delik(this);
    delik_->show();
  }
  delik_->setGeometry(rect());
  if (turAdimi_ >= adimlar.size()) {
    if (balon_) {
      balon_->hide();
      balon_->deleteLater();
    }
    balon_ = nullptr;
    delik_->delikAyarla(QRect());
    // Another resize or redraw can come here before the timer fires; the flag keeps a second close
    // from being queued.
    if (!kapatmaBekliyor_) {
      kapatmaBekliyor_ = true;
      // Deferred because this may be running inside turAcik's own change signal, where switching
      // it off would nest one change in another.
      QTimer::singleShot(0, this, [this] { turuKapat(); });
    }
    return;
  }
  QWidget *w = hedef(turAdimi_);
  // Goes through global coordinates since the target need not be a child or parent of the overlay.
  const QPoint sol = mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
  const QRect r(sol, w->size());
  // Four pixels of air on each side: a 100 x 40 target gets a 108 x 48 hole.
  delik_->delikAyarla(r.adjusted(-4, -4, 4, 4));

  if (balon_) {
    balon_->hide();
    balon_->deleteLater();
  }
  // Made anew for each draw, as the text, counter and button label belong to the step.
  balon_ = new QFrame(this);
  balon_->setObjectName(QStringLiteral("turBalonu"));
  balon_->setFixedWidth(300);
  ogeler::rol(balon_, ogeler::Rol::yuzey, QStringLiteral("#turBalonu{border-radius:12px;}"));
  auto *golge = new QGraphicsDropShadowEffect(balon_);
  golge->setColor(tema::renk(tema::Rol::golge, int(0.26 * 255)));
  golge->setBlurRadius(20);
  golge->setOffset(0, 0);
  balon_->setGraphicsEffect(golge);
  auto *v = new QVBoxLayout(balon_);
  v->setContentsMargins(tema::kenarlar(tema::Bosluk::genis));
  v->setSpacing(0);
  auto *sayac = new QLabel(QStringLiteral("%1 / %2").arg(turAdimi_ + 1).arg(adimlar.size()), balon_);
  sayac->setObjectName(QStringLiteral("turSayaci"));
  ogeler::rol(sayac, ogeler::Rol::ikincil, QStringLiteral("font-size:@yaziKucuk;"));
  v->addWidget(sayac);
  v->addSpacing(4);
  auto *metin = new QLabel(adimlar[turAdimi_].metin, balon_);
  metin->setObjectName(QStringLiteral("turMetni"));
  metin->setWordWrap(true);
  v->addWidget(metin);
  v->addSpacing(10);
  auto *satir = new QHBoxLayout;
  auto *bitir = dugme(QStringLiteral("turuBitir"), QStringLiteral("Turu bitir"), metinStil(), balon_);
  connect(bitir, &QPushButton::clicked, this,
          [this] { QTimer::singleShot(0, this, [this] { turuKapat(); }); });
  satir->addWidget(bitir);
  satir->addStretch(1);
  const bool son = turAdimi_ == adimlar.size() - 1;
  auto *sonraki = dugme(QStringLiteral("sonraki"), son ? QStringLiteral("Bitti") : QStringLiteral("Sonraki"),
                        doluStil(), balon_);
  // On the last step this raises turAdimi_ to the list's size, and turCiz then takes its closing
  // branch, so "Bitti" needs no handler of its own.
  connect(sonraki, &QPushButton::clicked, this, [this] {
    ++turAdimi_;
    ciz();
  });
  satir->addWidget(sonraki);
  v->addLayout(satir);
  balon_->adjustSize();
  // QRect::right() is the last pixel inside, hence the + 1 before the gap of 12: a target at 0
  // with width 200 gives x = 212. Vertically, in a window 600 high a target at 500 puts the
  // balloon at 420; in one 150 high it lands at 8.
  const int x = r.right() + 1 + 12;
  // For a window too low for the range, the top edge wins.
  const int y = qMax(8, qMin(r.top(), height() - 180));
  balon_->move(x, y);
  balon_->show();
  balon_->raise();
}

// May be queued by both the end of the steps and the "Turu bitir" button; the second run finds the
// tour closed and marks nothing.
void OgreticiKatmani::turuKapat() {
  // Cleared before the early return, or a later tour that runs out of steps would never close
  // itself.
  kapatmaBekliyor_ = false;
  if (!ogretici::turAcik().deger()) return;
  ogretici::turAcik().ayarla(false);
  ogretici::ogreticiIsaretle(QStringLiteral("tur"));
}

/*
 * Turns three sources into what the panel shows about movements and late packages: a stream of
 * events, a stream of remote delays, and a timed scan of the log. Events and log records become
 * short-lived notices through notlariEkle(), sharing gorulen_ so that one key is not shown twice.
 * Delays are announced once per key in duyurulan_ and appear as a strip, then as a badge with a
 * detail panel. State changes end in ciz(), which rebuilds the widgets from the lists and flags,
 * while yerlestir() and notlariYerlestir() set sizes and places. Widgets lie either in this layer
 * or in a shared notice area, told apart by alanda().
 */
#include "ortak/isletme_panel/isletme_panel_bildirimleri.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "ortak/hareketler/hareketler.h"
#include "ortak/ogeler/bilesenler.h"
#include "tema/hareket_renkleri.h"
#include "tema/panel_uyari_renkleri.h"
#include "veri/islem_gunlugu.h"
#include "veri/panel_bildirimleri.h"
#include "zemvar/agac_dinle.h"

namespace pur = panel_uyari_renkleri;

namespace isletme_panel_bildirimleri {

// Anchored at the start only: seconds and a zone may follow the minutes, but a date without a time
// does not match. Digits are not checked for range.
const QString _tarihDeseni = QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}");

// The sentences are the movement sentences of the movements log; the panel's
// sentence adds who did it.
QString hareketCumlesi(const Json &kayit) { return hareketCumlesi(panel_bildirimleri::gunlukKaydi(kayit)); }

QString hareketCumlesi(const panel_bildirimleri::GunlukKaydi &kayit) {
  // The system and nameless records get no prefix; an actor named "kasa" gives "kasa: " before the
  // sentence.
  const bool sistem = kayit.kimTur == u"sistem";
  const QString kimParcasi = (!kayit.kim.isEmpty() && !sistem) ? kayit.kim + QStringLiteral(": ") : QString();
  return kimParcasi + hareketler::hareketCumlesi(kayit.kayit);
}

QString degerYazi(const QString &alan, const Json &deger) { return hareketler::degerYazi(alan, deger); }
QString alanAdi(const QString &alan) { return hareketler::alanAdi(alan); }
QString _degisimYazi(const QString &alan, const Json &eski, const Json &yeni) {
  return hareketler::degisimYazi(alan, eski, yeni);
}
std::optional<QString> _tarihYazi(const Json &deger) { return hareketler::tarihYazi(deger); }
bool _ayrintiMi(const Json &deger) { return hareketler::ayrintiMi(deger); }
bool _bosListe(const Json &deger) { return hareketler::bosListe(deger); }
bool _bos(const Json &d) {
  // Zero, false and an empty array do not count as empty. The type test must come first, as
  // get_ref throws on a value that is not a string.
  return d.is_null() || (d.is_string() && d.get_ref<const std::string &>().empty());
}
bool _onayMi(const QString &alan) {
  // Tests the end of the name and minds the case: "siparis_onay" and "siparisOnay" match, plain
  // "onay" does not.
  static const QRegularExpression desen(QStringLiteral("(_onay|Onay|_zamani)$"));
  return desen.match(alan).hasMatch();
}

QColor _renk(const QString &metin) { return hareket_renkleri::olayRengi(metin); }

}  // namespace isletme_panel_bildirimleri

namespace {

namespace ipb = isletme_panel_bildirimleri;

// One notice: a fully rounded pill in its colour, drawn at 95 % opacity.
class BildirimHapi : public QWidget {
 public:
  BildirimHapi(const PanelNotu &n, QWidget *ust) : QWidget(ust), not_(n) {
    setObjectName(QStringLiteral("not"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setToolTip(n.metin);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() + 0.5);
    setFont(f);
    // Measured after setFont(), so the height follows the enlarged font, with 8 px above and below
    // the text.
    setFixedHeight(fontMetrics().height() + 16);
  }
  const PanelNotu &notu() const { return not_; }
  QString metin() const { return not_.metin; }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.95);
    QPainterPath yol;
    yol.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(yol, not_.renk);
    p.setPen(pur::renk(QStringLiteral("beyaz")));
    // The 24 px are the two 12 px side margins of the text rectangle below; longer text ends in an
    // ellipsis.
    const QString s = fontMetrics().elidedText(not_.metin, Qt::ElideRight, width() - 24);
    p.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter, s);
  }

 private:
  PanelNotu not_;
};

QString gecikmeBasligi(qsizetype n) { return QStringLiteral("⚠ Gecikmeler (%1)").arg(n); }

}  // namespace

IsletmePanelBildirimleri::IsletmePanelBildirimleri(QString kod, QWidget *ust)
    : PanelKatmani(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("IsletmePanelBildirimleri"));

  // The notices column takes no clicks: it lies beside the layer, over the page.
  notSutunu_ = new QWidget(ust ? ust : this);
  notSutunu_->setObjectName(QStringLiteral("notSutunu"));
  notSutunu_->setAttribute(Qt::WA_TransparentForMouseEvents);
  notYerlesimi_ = new QVBoxLayout(notSutunu_);
  notYerlesimi_->setContentsMargins(0, 0, 0, 0);
  notYerlesimi_->setSpacing(4);
  notSutunu_->hide();

  serit_ = new QPushButton(this);
  serit_->setObjectName(QStringLiteral("gecikmeSeridi"));
  serit_->setToolTip(QStringLiteral("Küçültmek için tıklayın"));
  serit_->setCursor(Qt::PointingHandCursor);
  pur::stilVer(
      serit_,
      QStringLiteral("QPushButton{background:$amberZemin;border:1px solid $amberKenar;color:$amberMetin;"
                     "border-radius:10px;padding:8px 12px;text-align:left;}"));
  // Folding the strip does not dismiss the delays: with seritAcik_ false, ciz() shows the badge in
  // its place while a delay remains.
  connect(serit_, &QPushButton::clicked, this, [this] {
    seritSayaci_.iptal();
    seritAcik_ = false;
    ciz();
  });
  serit_->hide();

  yakalayici_ = new QWidget(this);
  yakalayici_->setObjectName(QStringLiteral("yakalayici"));
  yakalayici_->hide();
  // Lies under the open detail panel and over the rest of the layer; eventFilter() turns a click
  // on it into closing the panel.
  yakalayici_->installEventFilter(this);

  rozet_ = new QPushButton(this);
  rozet_->setObjectName(QStringLiteral("gecikmeRozeti"));
  rozet_->setCursor(Qt::PointingHandCursor);
  pur::stilVer(rozet_, QStringLiteral("QPushButton{background:$amber;color:$beyaz;font-weight:bold;"
                                      "border-radius:18px;padding:6px 14px;min-width:28px;}"));
  connect(rozet_, &QPushButton::clicked, this, [this] {
    ayrintiAcik_ = !ayrintiAcik_;
    ciz();
  });
  rozet_->hide();

  ayrinti_ = new QWidget(this);
  ayrinti_->setObjectName(QStringLiteral("gecikmeAyrintisi"));
  ayrinti_->setAttribute(Qt::WA_StyledBackground);
  pur::stilVer(ayrinti_,
               QStringLiteral(
                   "#gecikmeAyrintisi{background:$beyaz;border:2px solid $amberKenar;border-radius:12px;}"));
  auto *ad = new QVBoxLayout(ayrinti_);
  ad->setContentsMargins(12, 12, 12, 12);
  ayrintiBaslik_ = new QLabel(ayrinti_);
  ayrintiBaslik_->setObjectName(QStringLiteral("baslik"));
  pur::stilVer(ayrintiBaslik_, QStringLiteral("font-weight:bold;color:$amberMetin;"));
  ad->addWidget(ayrintiBaslik_);
  ayrintiKaydirma_ = bilesenler::kaydirmaAlani(ayrinti_);
  auto *icerik = new QWidget(ayrintiKaydirma_);
  ayrintiListesi_ = new QVBoxLayout(icerik);
  ayrintiListesi_->setContentsMargins(0, 0, 0, 0);
  ayrintiListesi_->setSpacing(6);
  ayrintiKaydirma_->setWidget(icerik);
  ad->addWidget(ayrintiKaydirma_);
  ayrinti_->hide();

  // Start: the start time, both listeners, both ticks, the first check after
  // the first frame, and the keyboard.
  const qint64 baslangic = isletme_panel_saati::simdi();
  // The first log window starts at the same instant as the event stream, so both sources report
  // from the moment this widget was built.
  son_ = islem_gunlugu::isoUtc(baslangic);
  olayAkisi_ = panel_bildirimleri::olaylariDinle(
      kod_, baslangic, [this](QList<panel_bildirimleri::Olay> l) { olayLoguGeldi(std::move(l)); });
  gecikmeAkisi_ = panel_bildirimleri::gecikmeleriDinle(
      kod_, [this](QList<panel_bildirimleri::UzakGecikme> l) { uzakGecikmelerGeldi(std::move(l)); });
  taramaSayaci_.baslat(taramaAraligi, [this] { tara(); });
  // Local delays depend on the clock, so a package can become late with no message arriving; this
  // tick is what notices it.
  gecikmeSayaci_.baslat(gecikmeAraligi, [this] {
    ciz();
    _yeniGecikmeleriBildir();
  });
  sonraDenetle();
  // Filtering the whole application lets Escape close the detail panel wherever the keyboard focus
  // is. The destructor takes the filter off again.
  qApp->installEventFilter(this);
  ciz();
}

// The stream and timer callbacks hold a bare this, so they are stopped here before the members go.
IsletmePanelBildirimleri::~IsletmePanelBildirimleri() {
  qApp->removeEventFilter(this);
  if (olayAkisi_) olayAkisi_->iptal();
  if (gecikmeAkisi_) gecikmeAkisi_->iptal();
  notSayaclari_.clear();
  seritSayaci_.iptal();
  gecikmeSayaci_.dur();
  taramaSayaci_.dur();
  // As a child of the parent widget or of the area, the column would outlive this object. The
  // QPointer is null if its own parent has already deleted it, which avoids a second delete.
  if (notSutunu_ && notSutunu_->parent() != this) delete notSutunu_.data();
}

// True once both streams exist, have delivered a first value and have at least one channel; one
// stream alone is not enough.
bool IsletmePanelBildirimleri::dinliyor() const {
  for (const auto *a : {olayAkisi_.get(), gecikmeAkisi_.get()})
    if (!a || !a->sonDeger() || a->kanalSayisi() == 0) return false;
  return true;
}

QWidget *IsletmePanelBildirimleri::serit() const { return serit_; }
QWidget *IsletmePanelBildirimleri::rozet() const { return rozet_; }
QWidget *IsletmePanelBildirimleri::ayrinti() const { return ayrinti_; }
QWidget *IsletmePanelBildirimleri::notSutunu() const { return notSutunu_; }

void IsletmePanelBildirimleri::alanaBagla(BildirimAlani *alan, const QString &yuva) {
  // Has to come first: the alanda() test below depends on whether the layer is now bound to an
  // area.
  PanelKatmani::alanaBagla(alan, yuva);
  if (!alanda()) return;
  bildirim_alani::isaretle(serit_, false);
  bildirim_alani::isaretle(rozet_, false);
  // Strip, notices and badge move to the area; the detail panel and its click catcher stay in the
  // layer.
  yuvayaKoy(serit_, Qt::AlignHCenter);
  if (notSutunu_) yuvayaKoy(notSutunu_);
  yuvayaKoy(rozet_, Qt::AlignRight);
  ciz();
}

void IsletmePanelBildirimleri::gorun(QWidget *w, bool goster) {
  if (alanda())
    bildirim_alani::goster(w, goster);
  else
    w->setVisible(goster);
}

// Must read the same state that gorun() writes. Outside the area isHidden() is used and not
// isVisible(), so a hidden parent does not make the strip look freshly shown later.
bool IsletmePanelBildirimleri::gorunuyor(const QWidget *w) const {
  return alanda() ? bildirim_alani::istenen(w) : !w->isHidden();
}

void IsletmePanelBildirimleri::paketlerAyarla(const QList<HavuzPaketi> &paketler) {
  paketler_ = paketler;
  sonraDenetle();
}

void IsletmePanelBildirimleri::sonraDenetle() {
  // Runs on the next pass of the event loop, after the caller has finished. With this as context,
  // the call is dropped if the widget is gone by then. Several queued checks do no harm, as
  // duyurulan_ stops repeated announcements.
  QTimer::singleShot(0, this, [this] {
    ciz();
    _yeniGecikmeleriBildir();
  });
}

// Worked out anew at each call, so two calls may differ as time passes; ciz() therefore takes one
// list and uses it throughout. Local delays come first, and the strip quotes the first entry.
QList<gecikme::GecikmeUyarisi> IsletmePanelBildirimleri::_gecikmeler() const {
  QList<gecikme::GecikmeUyarisi> l = gecikme::paketGecikmeleri(paketler_, isletme_panel_saati::simdi());
  l += uzakGecikmeler_;
  return l;
}

void IsletmePanelBildirimleri::olayLoguGeldi(QList<panel_bildirimleri::Olay> olaylar) {
  // Holds pointers into olaylar, so that list must stay unchanged until the notices are built.
  QList<const panel_bildirimleri::Olay *> alinan;
  for (const panel_bildirimleri::Olay &o : olaylar) {
    if (gorulen_.contains(o.anahtar)) continue;
    // Marked while filtering, so a key that occurs twice in one delivery is taken once.
    gorulen_.insert(o.anahtar);
    alinan.append(&o);
  }
  // Oldest first, since notlariEkle() keeps the tail when there are too many. Events of the same
  // time keep their order of arrival.
  std::stable_sort(alinan.begin(), alinan.end(),
                   [](const auto *a, const auto *b) { return a->zaman < b->zaman; });
  if (alinan.empty()) return;
  QList<PanelNotu> yeni;
  for (const panel_bildirimleri::Olay *olay : alinan) {
    const QString cumle = hareketler::olayMetni(olay->kayit);
    // A cancellation is announced with its sentence, a delivery just triggers its sound, and other
    // kinds get a notice alone.
    if (olay->tur == u"iptalEdildi")
      isletme_panel_ses::panelBildir(QStringLiteral("iptal"), QStringLiteral("Sipariş İptal Edildi"), cumle);
    else if (olay->tur == u"teslimEdildi")
      isletme_panel_ses::panelOlaySesi(QStringLiteral("teslim"));
    // An event without a colour gets the default blue.
    yeni.append(PanelNotu{olay->anahtar, cumle, ipb::_renk(olay->renk)});
  }
  notlariEkle(std::move(yeni));
}

void IsletmePanelBildirimleri::uzakGecikmelerGeldi(QList<panel_bildirimleri::UzakGecikme> gecikmeler) {
  QList<gecikme::GecikmeUyarisi> l;
  for (const panel_bildirimleri::UzakGecikme &g : gecikmeler) l.append({g.anahtar, g.metin});
  // Replaces the former list, so a delay missing from the new delivery disappears from the strip,
  // badge and panel.
  uzakGecikmeler_ = std::move(l);
  _yeniGecikmeleriBildir();
  // Needed even after the call above, which redraws only for a new key: texts may have changed or
  // delays may have ended.
  ciz();
}

QCoro::Task<> IsletmePanelBildirimleri::tara() {
  // One scan at a time: a tick that comes during a slow answer is dropped. Each way out below must
  // clear the flag while the object lives, or scanning would stop for good.
  if (taraniyor_) co_return;
  taraniyor_ = true;
  QPointer<IsletmePanelBildirimleri> ben(this);
  QList<panel_bildirimleri::GunlukKaydi> cevap;
  // Locals, not temporaries, in a co_await's arguments (see docs/architecture.md).
  QString kod = kod_;
  QString baslangic = son_;
  // Ends 60000 ms, one minute, after the present, so records stamped slightly ahead of this clock
  // still fall within the window.
  QString bitis = islem_gunlugu::isoUtc(isletme_panel_saati::simdi() + 60000);
  try {
    cevap = co_await panel_bildirimleri::gunluk(kod, baslangic, bitis);
  } catch (...) {
    // Dropped without a message; the next scan asks for the same window.
    if (ben) ben->taraniyor_ = false;
    co_return;
  }
  // The widget may have been destroyed during the wait; from here to the end there is no further
  // wait, so one check is enough.
  if (!ben) co_return;
  // Points into cevap, which lives in this coroutine until it ends. Prepending reverses the
  // answer: newest first becomes oldest first, the order that siparisler.last() and the trimming
  // in notlariEkle() count on.
  QList<const panel_bildirimleri::GunlukKaydi *> tutulan;
  for (const panel_bildirimleri::GunlukKaydi &e : cevap)
    if (!gorulen_.contains(e.kimlik)) tutulan.prepend(&e);
  // With nothing new, son_ stays where it is and the next scan starts from the same time.
  if (tutulan.isEmpty()) {
    taraniyor_ = false;
    co_return;
  }
  qint64 enBuyuk = 0;
  for (const auto *e : tutulan) enBuyuk = std::max(enBuyuk, e->zaman);
  // Moves on to the newest record kept, not to the local clock. A record of that same time may
  // come back in the next answer; gorulen_ then filters it out.
  son_ = islem_gunlugu::isoUtc(enBuyuk);
  QList<const panel_bildirimleri::GunlukKaydi *> siparisler;
  for (const auto *e : tutulan)
    if (e->etiket == u"Sipariş" && e->islem == u"ekle" && e->kimTur != u"yonetici") siparisler.append(e);
  // One announcement for the whole scan: three orders give "3 yeni sipariş" with the sentence of
  // the last one. Orders entered by "yonetici" are left out here but still get a notice below.
  if (!siparisler.isEmpty()) {
    const QString baslik = siparisler.size() == 1 ? QStringLiteral("Yeni sipariş")
                                                  : QStringLiteral("%1 yeni sipariş").arg(siparisler.size());
    isletme_panel_ses::panelBildir(QStringLiteral("yeniSiparis"), baslik,
                                   ipb::hareketCumlesi(*siparisler.last()));
  }
  QList<PanelNotu> yeni;
  for (const auto *e : tutulan) {
    // Asked a second time because the first filter ran before any key was inserted: a key repeated
    // within this answer is caught here.
    if (gorulen_.contains(e->kimlik)) continue;
    gorulen_.insert(e->kimlik);
    yeni.append(PanelNotu{e->kimlik, ipb::hareketCumlesi(*e), hareket_renkleri::islemRengi(e->islem)});
  }
  notlariEkle(std::move(yeni));
  taraniyor_ = false;
}

void IsletmePanelBildirimleri::notlariEkle(QList<PanelNotu> yeni) {
  if (yeni.isEmpty()) return;
  // Each notice gets its own timer, started before the trimming below. The timer of a notice
  // trimmed away finds no matching id when it ends, so it removes no other notice.
  for (const PanelNotu &n : yeni) {
    auto sayac = std::make_unique<isletme_panel_saati::Bekleme>();
    // The list takes over the ownership; the bare pointer lets the callback find its own entry
    // there.
    auto *s = sayac.get();
    notSayaclari_.push_back(std::move(sayac));
    s->baslat(notSuresi, [this, id = n.id, s] {
      notlar_.erase(
          std::remove_if(notlar_.begin(), notlar_.end(), [&](const PanelNotu &x) { return x.id == id; }),
          notlar_.end());
      notSayaclari_.remove_if([s](const auto &p) { return p.get() == s; });
      ciz();
    });
  }
  // The newest survive. With a limit of 3, five new notices are cut to the last three, and those
  // already shown then drop off the front.
  if (yeni.size() > enFazlaNot) yeni = yeni.mid(yeni.size() - enFazlaNot);
  notlar_ += yeni;
  while (notlar_.size() > enFazlaNot) notlar_.removeFirst();
  ciz();
}

// Announces the delays whose key is not yet in duyurulan_. Keys are not taken out here, so a delay
// that ends and returns under the same key stays quiet. A new one reopens the strip even if the
// user had folded it.
void IsletmePanelBildirimleri::_yeniGecikmeleriBildir() {
  bool yeniVar = false;
  for (const auto &g : _gecikmeler()) {
    if (duyurulan_.contains(g.anahtar)) continue;
    duyurulan_.insert(g.anahtar);
    yeniVar = true;
    isletme_panel_ses::panelBildir(QStringLiteral("gecikme"), QStringLiteral("Paket Gecikiyor"), g.metin);
  }
  if (!yeniVar) return;
  // Without this, the countdown of an earlier delay could close the strip too soon for the new
  // one.
  seritSayaci_.iptal();
  seritAcik_ = true;
  seritSayaci_.baslat(seritSuresi, [this] {
    seritAcik_ = false;
    ciz();
  });
  ciz();
}

// Brings the widgets in line with the current state and may be called at any time, also with
// nothing changed. Strip and badge can sit in the area, outside this layer, so both are checked
// before use.
void IsletmePanelBildirimleri::ciz() {
  if (!serit_ || !rozet_) return;
  const auto g = _gecikmeler();
  const qsizetype n = g.size();
  // Strip.
  const bool seritGoster = seritAcik_ && n >= 1;
  if (seritGoster) {
    QString s =
        gecikmeBasligi(n) + u'\n' + serit_->fontMetrics().elidedText(g.first().metin, Qt::ElideRight, 380);
    // Counts the delays not quoted: with three, the first is shown and this line says "+2 daha".
    if (n >= 2) s += QStringLiteral("\n+%1 daha").arg(n - 1);
    serit_->setText(s);
  }
  // Read before gorun() changes it. Comparing the old state with the new one starts the fades on a
  // change alone and not at each redraw; the fade-out also needs the strip still in its place.
  const bool seritVardi = gorunuyor(serit_);
  if (seritVardi && !seritGoster) seritSoldur();
  gorun(serit_, seritGoster);
  if (seritGoster && !seritVardi) seritBelir();
  // Notices.
  // A pill may be redrawn from its own button: the old ones go later.
  bilesenler::duzeniBosalt(notYerlesimi_);
  for (const PanelNotu &p : notlar_) {
    auto *hap = new BildirimHapi(p, notSutunu_);
    bildirim_alani::isaretle(hap);
    notYerlesimi_->addWidget(hap, 0, Qt::AlignHCenter);
  }
  notSutunu_->setVisible(!notlar_.isEmpty());
  notlariYerlestir();
  // Badge and panel.
  const bool rozetGoster = n >= 1 && !seritGoster;
  // Badge and strip exclude each other: while there are delays, exactly one of them is wanted.
  rozet_->setText(QStringLiteral("⚠ %1").arg(n));
  rozet_->setToolTip(gecikmeBasligi(n) + QStringLiteral(" — ayrıntı için tıklayın"));
  const bool ayrintiGoster = ayrintiAcik_ && n >= 1;
  // The catcher follows the panel, under the same condition as tumKatman(). If the two differed,
  // the layer would take clicks with no panel open, or let them pass beside an open one.
  yakalayici_->setVisible(ayrintiGoster);
  if (ayrintiGoster) {
    ayrintiBaslik_->setText(gecikmeBasligi(n));
    bilesenler::duzeniBosalt(ayrintiListesi_);
    for (const auto &x : g) {
      auto *l = new QLabel(x.metin);
      l->setObjectName(QStringLiteral("gecikme"));
      l->setWordWrap(true);
      pur::stilVer(
          l, QStringLiteral("background:$amberZemin;color:$amberMetin;border-radius:8px;padding:6px 8px;"));
      ayrintiListesi_->addWidget(l);
    }
    ayrintiListesi_->addStretch();
  }
  ayrinti_->setVisible(ayrintiGoster);
  gorun(rozet_, rozetGoster);
  // In the area the badge takes its place at once.
  const bool yeniRozet = rozetGoster && !rozetGorunurdu_ && !alanda();
  // Remembers the wish of this run, so the entrance below starts when the badge goes from unwanted
  // to wanted and not on later redraws.
  rozetGorunurdu_ = rozetGoster;
  // Must come before the animation: rozetYeri_, its target, is set in yerlestir().
  katmaniGuncelle();
  if (yeniRozet) {
    // Comes into view from three times its size; the layer takes clicks on
    // the badge's current size meanwhile.
    const QRect hedef = rozetYeri_;
    // Starts centred on the target at three times its size: a 56 x 36 badge begins as 168 x 108,
    // shifted 84 left and 54 up from the centre, then cut to the layer.
    auto *a = new QPropertyAnimation(rozet_, "geometry", rozet_);
    // While this is set, yerlestir() leaves the badge's geometry to the animation and just updates
    // its end points.
    rozetAnimasyonu_ = a;
    a->setDuration(550);
    a->setEasingCurve(QEasingCurve::InOutQuad);
    // The growing badge stays inside the layer: every step lies between two
    // rectangles within it.
    a->setStartValue(
        QRect(hedef.center() - QPoint(hedef.width() * 3 / 2, hedef.height() * 3 / 2), hedef.size() * 3)
            .intersected(rect()));
    a->setEndValue(hedef);
    connect(a, &QPropertyAnimation::valueChanged, this, [this] { katmaniGuncelle(); });
    connect(a, &QPropertyAnimation::finished, this, [this] {
      // Cleared before the update, so that yerlestir() places the badge itself again.
      rozetAnimasyonu_ = nullptr;
      katmaniGuncelle();
    });
    a->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void IsletmePanelBildirimleri::seritBelir() {
  // Deleting a running animation does not emit finished, so the old end handler cannot strip the
  // new effect off.
  if (seritGirisi_) delete seritGirisi_.data();
  auto *etki = new QGraphicsOpacityEffect(serit_);
  etki->setOpacity(0);
  serit_->setGraphicsEffect(etki);
  // The strip slides down while it fades in: yerlestir() puts it at 12 minus this value, so y goes
  // from 4 through 8 at half way to 12.
  seritKayma_ = 8;
  auto *a = new QVariantAnimation(this);
  a->setDuration(seritGecisi);
  a->setStartValue(0.0);
  a->setEndValue(1.0);
  a->setEasingCurve(QEasingCurve::OutCubic);
  connect(a, &QVariantAnimation::valueChanged, this,
          [this, etki = QPointer<QGraphicsOpacityEffect>(etki)](const QVariant &v) {
            const double t = v.toDouble();
            if (etki) etki->setOpacity(t);
            seritKayma_ = 8 * (1 - t);
            katmaniGuncelle();
          });
  connect(a, &QVariantAnimation::finished, this, [this] {
    seritKayma_ = 0;
    // Drops the effect at the end; Qt deletes it then, which is why the handler above holds it in
    // a QPointer.
    serit_->setGraphicsEffect(nullptr);
    katmaniGuncelle();
  });
  seritGirisi_ = a;
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

void IsletmePanelBildirimleri::seritSoldur() {
  if (seritGirisi_) delete seritGirisi_.data();
  seritKayma_ = 0;
  // Goes before the grab below, so the picture shows the strip at full opacity even if its
  // entrance was cut short.
  serit_->setGraphicsEffect(nullptr);
  // The strip itself goes at once (it takes no more clicks); a picture of it
  // fades out beside the layer, where the layer's mask does not cut it.
  QWidget *ust = parentWidget();
  // No fade in the area, without a parent to hold the picture, or when there is nothing visible to
  // copy.
  if (alanda() || !ust || !isVisible() || serit_->size().isEmpty()) return;
  auto *iz = new QLabel(ust);
  iz->setObjectName(QStringLiteral("gecikmeSeridiIzi"));
  iz->setAttribute(Qt::WA_TransparentForMouseEvents);
  iz->setPixmap(serit_->grab());
  iz->setGeometry(QRect(serit_->mapTo(ust, QPoint(0, 0)), serit_->size()));
  auto *etki = new QGraphicsOpacityEffect(iz);
  iz->setGraphicsEffect(etki);
  iz->show();
  iz->raise();
  // A child of the picture, like the effect, so the deleteLater() below frees all three together.
  auto *a = new QPropertyAnimation(etki, "opacity", iz);
  a->setDuration(seritGecisi);
  a->setStartValue(1.0);
  a->setEndValue(0.0);
  connect(a, &QPropertyAnimation::finished, iz, &QObject::deleteLater);
  a->start();
}

void IsletmePanelBildirimleri::yerlestir() {
  const int w = width();
  const int h = height();
  // 92 % of the width, at most 416: a layer 400 wide gives 368, one 1000 wide gives 416.
  const int genis = std::min(int(w * 0.92), 416);
  if (!serit_ || !rozet_) return;
  if (alanda()) {
    // The area's layout sets the position, so only the width is fixed. On narrow pages the 24 px
    // margin wins: at 200 px the strip gets 176 and not 184.
    serit_->setFixedWidth(std::max(0, std::min(genis, w - 24)));
  } else if (serit_->isVisibleTo(this)) {
    // The width must be fixed before adjustSize(), which then finds the matching height.
    serit_->setFixedWidth(genis);
    serit_->adjustSize();
    serit_->move((w - genis) / 2, 12 - int(seritKayma_));
  }
  const QSize r(std::max(56, rozet_->sizeHint().width()), rozet_->sizeHint().height());
  // 16 px from the right and bottom edges. Kept even while the badge is animated, as the
  // animation's target.
  rozetYeri_ = QRect(QPoint(w - 16 - r.width(), h - 16 - r.height()), r);
  if (alanda()) {
    rozet_->setMinimumWidth(r.width());
  } else if (auto *a = qobject_cast<QPropertyAnimation *>(rozetAnimasyonu_.data())) {
    // A new size while the badge grows: it grows to its new place, from
    // within the new area.
    a->setStartValue(a->startValue().toRect().intersected(rect()));
    a->setEndValue(rozetYeri_);
  } else {
    rozet_->setGeometry(rozetYeri_);
  }
  yakalayici_->setGeometry(rect());
  const int ayrintiYuksek = std::min(int(h * 0.6), ayrinti_->sizeHint().height() + 40);
  // Ends 64 px above the bottom, which leaves room for the badge beneath it.
  ayrinti_->setGeometry(w - 16 - genis, h - 64 - ayrintiYuksek, genis, ayrintiYuksek);
  notlariYerlestir();
  // The order of stacking matters: the catcher covers the strip, but badge and panel lie above it
  // and keep their own clicks, so the badge can close the panel too.
  serit_->raise();
  yakalayici_->raise();
  rozet_->raise();
  ayrinti_->raise();
}

void IsletmePanelBildirimleri::notlariYerlestir() {
  // The notices column lies over the same area as the layer: its parent's
  // whole area (the layer fills it), or the layer itself.
  if (!notSutunu_) return;
  QWidget *ust = notSutunu_->parentWidget();
  if (!ust) return;
  if (alanda()) {
    // In the area the column is laid out there; the notices take the width
    // of the page below.
    const int genis = std::max(0, std::min(int((width() - 24) * 0.92), 576));
    // Finds the pills by the object name "not" that BildirimHapi gives itself; renaming it there
    // would leave them without a width.
    for (auto *hap : notSutunu_->findChildren<QWidget *>(QStringLiteral("not"))) hap->setFixedWidth(genis);
    return;
  }
  const QRect alan = ust->rect();
  const int sutunGenis = std::min(int(alan.width() * 0.92), 576);
  for (auto *hap : notSutunu_->findChildren<QWidget *>(QStringLiteral("not"))) hap->setFixedWidth(sutunGenis);
  const int sutunYuksek = notYerlesimi_->sizeHint().height();
  // bottom() is the last row inside the rectangle, hence the + 1. In an area 600 high a column of
  // 80 starts at 508 and leaves 12 px free below.
  notSutunu_->setGeometry(alan.left() + 12, alan.bottom() - 12 - sutunYuksek + 1,
                          std::max(0, alan.width() - 24), sutunYuksek);
  notSutunu_->raise();
}

QList<QWidget *> IsletmePanelBildirimleri::tiklananlar() const { return {serit_, rozet_, ayrinti_}; }

// While the detail panel is open the whole layer takes the mouse, so a click beside the panel
// reaches the catcher and not the page.
bool IsletmePanelBildirimleri::tumKatman() const { return ayrintiAcik_ && !_gecikmeler().isEmpty(); }

bool IsletmePanelBildirimleri::eventFilter(QObject *nesne, QEvent *olay) {
  // The press is swallowed and the panel closes on release. Closing at the press would hide the
  // catcher early and let the release fall through to the page.
  if (nesne == yakalayici_ && olay->type() == QEvent::MouseButtonPress) return true;
  if (nesne == yakalayici_ && olay->type() == QEvent::MouseButtonRelease) {
    ayrintiAcik_ = false;
    ciz();
    return true;
  }
  // The column is placed by hand against its parent, so a resize of the parent has to move it
  // here.
  if (nesne == parentWidget() && olay->type() == QEvent::Resize) notlariYerlestir();
  // Escape is consumed only while the panel is really shown; otherwise it goes on to whoever has
  // the focus.
  if (olay->type() == QEvent::KeyPress && ayrintiAcik_ && !_gecikmeler().isEmpty()) {
    auto *k = static_cast<QKeyEvent *>(olay);
    if (k->key() == Qt::Key_Escape) {
      ayrintiAcik_ = false;
      ciz();
      return true;
    }
  }
  // Qt asks with this event before it triggers a shortcut. Accepting it makes Escape arrive as a
  // plain key press, which the branch above handles, even if a shortcut uses the same key.
  if (olay->type() == QEvent::ShortcutOverride && ayrintiAcik_ && !_gecikmeler().isEmpty() &&
      static_cast<QKeyEvent *>(olay)->key() == Qt::Key_Escape) {
    olay->accept();
    return true;
  }
  return PanelKatmani::eventFilter(nesne, olay);
}

/*
 * Keeps the notices of a business's main panel up to date: waiting devices, important warnings,
 * couriers' location requests, emergency alarms, returns and reservation calls. Each notice class
 * starts its `_Yoklayan` in its constructor. That calls the class's `yokla()` at once, on a timer
 * and when the app resumes; `yokla()` stores what it read in members, and `ciz()` builds the
 * widgets from those members. Since the first read starts inside the constructor, whatever
 * `yokla()` and `ciz()` use must be set before `yoklamayiBaslat`. A button's coroutine calls the
 * backend, changes the same members and draws again. A widget may be gone when an awaited call
 * returns, so the member coroutines hold a QPointer to their object and test it before touching
 * members.
 */
#include "ortak/isletme_panel/isletme_panel_uyarilar.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/tercihler.h"
#include "platform/yasam_dongusu.h"
#include "servis/bildirim.h"
#include "tema/panel_uyari_renkleri.h"
#include "tema/tema.h"
#include "veri/isletme_profili.h"
#include "veri/panel_uyarilari.h"
#include "zemvar/cihaz.h"
#include "zemvar/paketler.h"

namespace pur = panel_uyari_renkleri;

namespace isletme_panel_uyarilar {

// Lower case by Turkish rules. The two capital i's are replaced before `toLower`, which knows no
// Turkish: alone it would turn "Işık" into "işık" and "İ" into an i followed by a combining dot.
// With the replacements "Işık" gives "ışık" and "İşletme" gives "işletme".
QString kucukHarf(const QString &metin) {
  QString s = metin;
  s.replace(u'I', u'ı');
  s.replace(QChar(0x130), u'i');
  return s.toLower();
}

// Builds a modal look: a darkened ground with a white window, at most 448 wide, in its middle. The
// window takes over the widgets of `ogeler` and stacks them in list order, so the caller may pass
// parentless ones but no null. The ground is returned without a size and not shown;
// `icerigiDegistir` does both.
QWidget *_pencere(const QList<QWidget *> &ogeler, QWidget *ust) {
  auto *zemin = new QWidget(ust);
  zemin->setObjectName(QStringLiteral("pencereZemini"));
  zemin->setAttribute(Qt::WA_StyledBackground);
  pur::stilVer(zemin, QStringLiteral("#pencereZemini{background:$karartma;}"));
  auto *izgara = new QGridLayout(zemin);
  izgara->setContentsMargins(16, 16, 16, 16);
  auto *pencere = new QFrame(zemin);
  pencere->setObjectName(QStringLiteral("pencere"));
  pur::stilVer(pencere, QStringLiteral("#pencere{background:$beyaz;border-radius:16px;}"));
  pencere->setMaximumWidth(448);
  pencere->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  auto *golge = new QGraphicsDropShadowEffect(pencere);
  golge->setBlurRadius(24);
  golge->setOffset(0, 6);
  golge->setColor(pur::renk(QStringLiteral("golge")));
  pencere->setGraphicsEffect(golge);
  auto *sutun = new QVBoxLayout(pencere);
  sutun->setContentsMargins(20, 20, 20, 20);
  sutun->setSpacing(10);
  for (QWidget *w : ogeler) {
    w->setParent(pencere);
    sutun->addWidget(w);
  }
  izgara->addWidget(pencere, 0, 0, Qt::AlignCenter);
  return zemin;
}

// `sahip` is the object whose life bounds the polling: it is the context of the resume connection
// and is tested again after a read. `yokla` runs once right here, up to its first suspension,
// before the timer is even started.
void _Yoklayan::yoklamayiBaslat(QObject *sahip, int ms, Okuma yokla, bool arkadaOkur) {
  sahip_ = sahip;
  yokla_ = std::move(yokla);
  arkadaOkur_ = arkadaOkur;
  adim();
  sayac_.baslat(ms, [this] { adim(); });
  // A read on resume brings the notice up to date at once instead of after the rest of the
  // interval. If the timer fires at the same moment, the `okuyor_` test in `adim` lets just one
  // read through.
  yasam_ = QObject::connect(&YasamDongusu::ortak(), &YasamDongusu::devamEtti, sahip, [this] { adim(); });
}

// Stops new reads; one already awaited still runs to its end. The connection is exchanged for an
// empty one, so a second call, such as an explicit one followed by the destructor's, finds nothing
// to disconnect.
void _Yoklayan::dispose() {
  sayac_.dur();
  if (yasam_) QObject::disconnect(std::exchange(yasam_, {}));
}

// One polling step. A step that comes while the previous read is still running is dropped, not
// queued, so a slow backend never has two reads of the same poller open.
QCoro::Task<> _Yoklayan::adim() {
  if (okuyor_ || !sahip_ || !yokla_) co_return;
  // With `arkadaOkur_` false, steps in the background end here without a read. The timer keeps
  // running, and the resume signal makes up for the steps left out.
  if (!arkadaOkur_ && YasamDongusu::ortak().arkaPlanda()) co_return;
  okuyor_ = true;
  QPointer<QObject> sahip = sahip_;
  // Failures of a read end here, so a `yokla` may simply throw: it leaves before storing anything,
  // and the members keep the previous result.
  try {
    co_await yokla_();
  } catch (...) {
    // The strip keeps showing what it showed.
  }
  // The flag belongs to this poller, which goes with its owner. It may be cleared only while the
  // owner still exists; otherwise the write would land in freed memory.
  if (sahip) okuyor_ = false;
}

}  // namespace isletme_panel_uyarilar

namespace ipu = isletme_panel_uyarilar;
namespace pu = panel_uyarilari;

namespace {

// Exchanges the whole content of a layer; null for `yeni` just empties it. `icerik` is a reference
// to the caller's member, so the member never keeps pointing at the old content. The new widget is
// given the owner's present size and shown explicitly, because Qt does not show a child that is
// added to an already visible parent.
void icerigiDegistir(QWidget *sahip, QWidget *&icerik, QWidget *yeni) {
  // Not a plain delete: `ciz()` can run from the click of a button that sits inside the old
  // content, and deleting it here would destroy the button while its signal is still being
  // delivered.
  if (icerik) bilesenler::cikarSonraSil(icerik);
  icerik = yeni;
  if (yeni) {
    yeni->setParent(sahip);
    yeni->setGeometry(sahip->rect());
    yeni->show();
  }
}

// The texts come largely from the backend, hence plain text: a "<b>" in them appears as typed. The
// label has no parent yet; the layout or window that takes it becomes its owner.
QLabel *uyariEtiketi(const QString &metin, const QString &stil, const QString &ad = {}) {
  auto *l = new QLabel(metin);
  if (!ad.isEmpty()) l->setObjectName(ad);
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  pur::stilVer(l, stil);
  return l;
}

// Limits a list to 60 % of the window's height so that the title above and the buttons below stay
// on screen, but leaves it at least 120. A window 900 high gives 540; one 150 high would give 90
// and gets 120. The limit is worked out when drawing and is not followed when the window is
// resized later.
QScrollArea *uyariKaydirma(QWidget *icerik, QWidget *katman) {
  auto *k = bilesenler::kaydirmaAlani();
  k->setWidget(icerik);
  k->setMaximumHeight(std::max(120, int(katman->window()->height() * 0.6)));
  pur::stilVer(k, QStringLiteral("QScrollArea{background:$saydam;}"));
  return k;
}

}  // namespace

// ------------------------------------------------------------ device approval

IsletmeCihazUyarisi::IsletmeCihazUyarisi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("IsletmeCihazUyarisi"));
  setAttribute(Qt::WA_StyledBackground);
  pur::stilVer(this, QStringLiteral("#IsletmeCihazUyarisi{background:$bantZemin;border:1px solid "
                                    "$amber;border-radius:10px;}"));
  bildirim_alani::isaretle(this, false);
  // One line a waiting device.
  satirlar_ = new QVBoxLayout(this);
  satirlar_->setContentsMargins(12, 3, 8, 3);
  satirlar_->setSpacing(2);
  // Hidden until a read has found a waiting device; `ciz()` then decides through
  // `bildirim_alani::goster`.
  hide();
  // Comes last because the first read starts inside this call and ends in `ciz()`, which needs
  // `satirlar_`.
  yoklayan_.yoklamayiBaslat(this, aralik, [this] { return yokla(); });
}

// The bold opening of a row, with the intended use when the device named one. It returns raw text;
// `ciz()` escapes it before it goes into the rich text label.
QString IsletmeCihazUyarisi::_bas(const pu::BekleyenCihaz &cihaz) {
  const QString &kullanim = cihaz.kullanimAd;
  if (!kullanim.isEmpty())
    return QStringLiteral("Cihaz ") + ipu::kucukHarf(kullanim) + QStringLiteral(" olarak bağlanmak istiyor:");
  return QStringLiteral("Yeni cihaz giriş yapmak istiyor:");
}

// Throws when the list cannot be read. The poller swallows that and the rows stay, while `_yap`
// catches it and shows it as an error.
QCoro::Task<> IsletmeCihazUyarisi::yokla() {
  QPointer<IsletmeCihazUyarisi> ben(this);
  const CihazListesi l = co_await Cihaz::liste();
  if (!ben) co_return;
  bekleyenler_ = pu::bekleyenCihazlar(l);
  buAna_ = l.buAna;
  ciz();
}

// Carries out "ekle" or "reddet" for one device, then reads the list again so that the answered
// row goes. The arguments are taken by value: the button and its captured copy may be replaced by
// a redraw while the call is still running.
QCoro::Task<> IsletmeCihazUyarisi::_yap(pu::BekleyenCihaz cihaz, QString islem) {
  QPointer<IsletmeCihazUyarisi> ben(this);
  // The old error disappears as soon as a new attempt starts. Polling leaves `hata_` alone, so a
  // message stays on screen until the next press or until no device is waiting.
  hata_.clear();
  ciz();
  std::exception_ptr hata;
  try {
    // Locals, not temporaries, in a co_await's arguments (see docs/architecture.md).
    QString hedef = cihaz.hedef;
    co_await Cihaz::islem(hedef, islem);
    if (!ben) co_return;
    co_await yokla();
  } catch (...) {
    // The exception is kept and handled after the block, where a single test covers both the
    // object having gone and the call having succeeded.
    hata = std::current_exception();
  }
  if (!ben || !hata) co_return;
  hata_ = Cihaz::hataMetni(hata);
  ciz();
}

void IsletmeCihazUyarisi::ciz() {
  // Made again only when what it shows changed: the read every 15 s that
  // brings the same devices leaves the rows as they are.
  auto yeni = std::make_tuple(buAna_, hata_, bekleyenler_);
  if (cizilen_ == yeni) return;
  cizilen_ = std::move(yeni);
  // `takeAt` hands over the layout item but not its widget, so both have to be disposed of: the
  // widget through `cikarSonraSil`, the item by delete.
  while (QLayoutItem *o = satirlar_->takeAt(0)) {
    if (o->widget()) bilesenler::cikarSonraSil(o->widget());
    delete o;
  }
  // Rows appear only when `buAna_` is set and something waits. In the other cases the layout stays
  // empty, and an error text is not drawn either.
  const bool goster = buAna_ && !bekleyenler_.isEmpty();
  if (goster) {
    int i = 0;
    for (const pu::BekleyenCihaz &c : bekleyenler_) {
      auto *satir = new QWidget(this);
      satir->setObjectName(QStringLiteral("cihaz%1").arg(i++));
      auto *h = new QHBoxLayout(satir);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(8);
      QString ad = c.ad;
      if (ad.isEmpty()) ad = QStringLiteral("Bir cihaz");
      auto *metin = new QLabel(satir);
      metin->setObjectName(QStringLiteral("metin"));
      metin->setWordWrap(true);
      metin->setTextFormat(Qt::RichText);
      // Both values are escaped because the label shows rich text. They are filled in by one `arg`
      // call: with two calls in a row, a "%2" inside a device's name would be taken for the second
      // placeholder.
      metin->setText(QStringLiteral("<b>%1</b> %2")
                         .arg(_bas(c).toHtmlEscaped(),
                              (ad + QStringLiteral(". Sizin değilse reddedin ve şifrenizi değiştirin."))
                                  .toHtmlEscaped()));
      pur::stilVer(metin, QStringLiteral("color:$bantMetin;"));
      h->addWidget(metin, 1);
      auto *ekle = new QPushButton(QStringLiteral("Ekle"), satir);
      ekle->setObjectName(QStringLiteral("ekle"));
      pur::stilVer(
          ekle, QStringLiteral(
                    "QPushButton{background:$amberDugme;color:$beyaz;border-radius:6px;padding:2px 12px;}"));
      auto *reddet = new QPushButton(QStringLiteral("Reddet"), satir);
      reddet->setObjectName(QStringLiteral("reddet"));
      pur::stilVer(reddet, QStringLiteral("QPushButton{background:$beyaz;color:$kirmizi;border:1px solid "
                                          "$kirmizi;border-radius:6px;padding:2px 12px;}"));
      // The device is captured by value, since the next read replaces `bekleyenler_` while this
      // button may still be on screen.
      connect(ekle, &QPushButton::clicked, this, [this, c] { _yap(c, QStringLiteral("ekle")); });
      connect(reddet, &QPushButton::clicked, this, [this, c] { _yap(c, QStringLiteral("reddet")); });
      h->addWidget(ekle);
      h->addWidget(reddet);
      satirlar_->addWidget(satir);
    }
    if (!hata_.isEmpty())
      satirlar_->addWidget(uyariEtiketi(hata_, QStringLiteral("color:$kirmizi;"), QStringLiteral("hata")));
  }
  // A notice: in the panel's notice area, the area shows it.
  bildirim_alani::goster(this, goster);
}

// ---------------------------------------------------------- important warnings

OnemliUyarilar::OnemliUyarilar(QString kod, QWidget *ust) : PanelKatmani(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("OnemliUyarilar"));
  // The last argument false makes `adim` leave out reads while the app is in the background; the
  // warnings are read when it comes back.
  yoklayan_.yoklamayiBaslat(
      this, aralik, [this] { return yokla(); }, false);
}

// Milliseconds since the epoch as local day, month, hour and minute. A warning without a time
// gives an empty string, and its label is still laid out.
QString OnemliUyarilar::_saat(std::optional<qint64> zaman) {
  if (!zaman) return {};
  return QDateTime::fromMSecsSinceEpoch(*zaman).toString(QStringLiteral("dd.MM HH:mm"));
}

QCoro::Task<> OnemliUyarilar::yokla() {
  QPointer<OnemliUyarilar> ben(this);
  QString kod = kod_;
  QList<pu::OnemliUyari> l = co_await pu::onemliUyarilar(kod);
  if (!ben) co_return;
  uyarilar_ = std::move(l);
  ciz();
}

// Marks the displayed warnings as read in the backend, then closes the window. `mesgul_` is drawn
// first, so "Tamam" is disabled during the call and cannot send it twice. After a failure
// `uyarilar_` is untouched and the window is drawn again with the button enabled.
QCoro::Task<> OnemliUyarilar::_tamam() {
  QPointer<OnemliUyarilar> ben(this);
  mesgul_ = true;
  ciz();
  // A copy, because a poll may replace `uyarilar_` during the call: what is reported as read is
  // the list that stood there when the button was pressed.
  QList<pu::OnemliUyari> okunan = uyarilar_;
  try {
    co_await pu::onemliUyarilarOkundu(okunan);
    if (ben) uyarilar_.clear();
  } catch (...) {
    // The window stays; "Tamam" comes back.
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// Draws one of two forms. A single warning puts its own title in the heading, red when `olumsuz`,
// with text and time below. Several warnings get a counting heading, "3 önemli uyarı" for three,
// and a box each with its own title and colour.
void OnemliUyarilar::ciz() {
  if (uyarilar_.isEmpty()) {
    icerigiDegistir(this, icerik_, nullptr);
    katmaniGuncelle();
    return;
  }
  const bool tek = uyarilar_.size() == 1;
  const QString koyu = QStringLiteral("$koyu");
  const QString kirmiziStil = QStringLiteral("$kirmizi");
  const QString baslikRengi = tek && uyarilar_.first().olumsuz ? kirmiziStil : koyu;
  auto *baslik = uyariEtiketi(
      tek ? uyarilar_.first().baslik : QStringLiteral("%1 önemli uyarı").arg(uyarilar_.size()),
      QStringLiteral("font-size:20px;font-weight:bold;color:%1;").arg(baslikRengi), QStringLiteral("baslik"));
  auto *liste = new QWidget;
  auto *lv = new QVBoxLayout(liste);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->setSpacing(8);
  int i = 0;
  for (const pu::OnemliUyari &u : uyarilar_) {
    if (tek) {
      lv->addWidget(uyariEtiketi(u.metin, QStringLiteral("color:$griKoyu;"), QStringLiteral("metin")));
      lv->addWidget(
          uyariEtiketi(_saat(u.zaman), QStringLiteral("color:$gri;font-size:12px;"), QStringLiteral("saat")));
      continue;
    }
    auto *kutu = new QFrame;
    kutu->setObjectName(QStringLiteral("uyari%1").arg(i++));
    // The selector names this one box. QLabel is itself a QFrame, so a bare "QFrame" rule would
    // also draw the border round each label inside.
    pur::stilVer(
        kutu,
        QStringLiteral("QFrame#%1{border:1px solid $griKenar;border-radius:8px;}").arg(kutu->objectName()));
    auto *kv = new QVBoxLayout(kutu);
    kv->setContentsMargins(10, 8, 10, 8);
    kv->addWidget(uyariEtiketi(
        u.baslik, QStringLiteral("font-weight:600;color:%1;").arg(u.olumsuz ? kirmiziStil : koyu),
        QStringLiteral("baslik")));
    kv->addWidget(uyariEtiketi(u.metin, QStringLiteral("color:$griKoyu;"), QStringLiteral("metin")));
    kv->addWidget(
        uyariEtiketi(_saat(u.zaman), QStringLiteral("color:$gri;font-size:12px;"), QStringLiteral("saat")));
    lv->addWidget(kutu);
  }
  auto *tamam = new QPushButton(QStringLiteral("Tamam"));
  tamam->setObjectName(QStringLiteral("tamam"));
  tamam->setEnabled(!mesgul_);
  pur::stilVer(
      tamam,
      QStringLiteral("QPushButton{background:$koyu;color:$beyaz;border-radius:8px;padding:8px;}QPushButton:"
                     "disabled{background:$griPasif;}"));
  // `_tamam` redraws at once, which replaces this button while its click is being handled;
  // `icerigiDegistir` is made for that.
  connect(tamam, &QPushButton::clicked, this, [this] { _tamam(); });
  icerigiDegistir(this, icerik_, ipu::_pencere({baslik, uyariKaydirma(liste, this), tamam}, this));
  katmaniGuncelle();
}

// ------------------------------------------------------------ location requests

KonumTalepleri::KonumTalepleri(QString kod, QWidget *ust) : PanelKatmani(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("KonumTalepleri"));
  yoklayan_.yoklamayiBaslat(
      this, aralik, [this] { return yokla(); }, false);
}

// Puts the sentence together from the parts that are known. With distance 850 and accuracy 20 it
// ends "merkezden ~850 m görünüyor (GPS ±20 m)."; with neither it ends "merkezden uzak görünüyor."
QString KonumTalepleri::_satir(const pu::KonumTalebi &t) {
  QString s = QStringLiteral("Mesaiye başlamak istiyor ama konumu merkezden ");
  s += t.mesafe ? QStringLiteral("~") + *t.mesafe + QStringLiteral(" m") : QStringLiteral("uzak");
  s += QStringLiteral(" görünüyor");
  if (t.dogruluk) s += QStringLiteral(" (GPS ±") + *t.dogruluk + QStringLiteral(" m)");
  return s + u'.';
}

QCoro::Task<> KonumTalepleri::yokla() {
  QPointer<KonumTalepleri> ben(this);
  QString kod = kod_;
  QList<pu::KonumTalebi> l = co_await pu::konumTalepleri(kod);
  if (!ben) co_return;
  talepler_ = std::move(l);
  ciz();
}

// Sends the answer for one request. The backend's reply is the new list, so no further read is
// needed before drawing. After a failure the requests stay listed, with the reason above them,
// until another answer is tried.
QCoro::Task<> KonumTalepleri::_yanitla(pu::KonumTalebi talep, QString islem) {
  QPointer<KonumTalepleri> ben(this);
  // One flag for the whole window: while an answer is on its way the buttons of all the requests
  // are disabled, not just those of the answered one.
  mesgul_ = true;
  hata_.clear();
  ciz();
  try {
    QString kod = kod_;
    QList<pu::KonumTalebi> l = co_await pu::konumTalebiYanitla(kod, talep, islem);
    if (ben) talepler_ = std::move(l);
  } catch (...) {
    if (ben) hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

void KonumTalepleri::ciz() {
  if (talepler_.isEmpty()) {
    icerigiDegistir(this, icerik_, nullptr);
    katmaniGuncelle();
    return;
  }
  QList<QWidget *> ogeler;
  ogeler << uyariEtiketi(QStringLiteral("Kurye konum hatası bildirdi"),
                         QStringLiteral("font-size:20px;font-weight:bold;color:$amberMetin;"),
                         QStringLiteral("baslik"));
  if (!hata_.isEmpty())
    ogeler << uyariEtiketi(hata_, QStringLiteral("color:$kirmizi;"), QStringLiteral("hata"));
  auto *liste = new QWidget;
  auto *lv = new QVBoxLayout(liste);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->setSpacing(8);
  int i = 0;
  for (const pu::KonumTalebi &t : talepler_) {
    auto *kutu = new QFrame;
    kutu->setObjectName(QStringLiteral("talep%1").arg(i++));
    pur::stilVer(
        kutu,
        QStringLiteral("QFrame#%1{border:1px solid $griKenar;border-radius:8px;}").arg(kutu->objectName()));
    auto *kv = new QVBoxLayout(kutu);
    kv->setContentsMargins(10, 8, 10, 8);
    // The name is escaped, as this label is left to detect rich text by itself. The time is filled
    // into a string of its own and appended, so a "%1" in a name is not mistaken for its
    // placeholder.
    QString ilk = QStringLiteral("<b>%1 </b>").arg(t.ad.toHtmlEscaped());
    if (t.zaman)
      // The colour goes in as in every style of these notices: a rich text
      // keeps a "$gri" as it is.
      ilk += pur::stil(QStringLiteral("<span style='color:$gri'>· %1</span>")).arg(tema::saatMetni(*t.zaman));
    auto *ilkSatir = new QLabel(ilk);
    ilkSatir->setObjectName(QStringLiteral("ad"));
    kv->addWidget(ilkSatir);
    kv->addWidget(uyariEtiketi(_satir(t), QStringLiteral("color:$griMetin;"), QStringLiteral("satir")));
    auto *dugmeler = new QHBoxLayout;
    // Makes one button of the row. `islem` serves twice, as the object name and as the action
    // handed to `_yanitla`. The click handler copies it along with the request, because the
    // parameters and the loop variable are gone by the time of the click.
    auto dugme = [&](const QString &yazi, const QString &islem, const QString &ipucu, const QString &stil,
                     std::optional<tema::OgeRolu> rol = {}) {
      auto *d = new QPushButton(yazi);
      d->setObjectName(islem);
      d->setToolTip(ipucu);
      d->setEnabled(!mesgul_);
      pur::stilVer(d, stil);
      if (rol) ::ogeler::rol(d, *rol);
      connect(d, &QPushButton::clicked, this, [this, t, islem] { _yanitla(t, islem); });
      dugmeler->addWidget(d);
    };
    dugme(QStringLiteral("Konumu sıfırla (30 dk)"), QStringLiteral("sifirla"),
          QStringLiteral("Bu kurye için 30 dakika konum şartı kalkar; kurye mesaisini kendisi başlatır"),
          QStringLiteral(
              "QPushButton{background:$amberDugme;color:$beyaz;border-radius:6px;padding:5px 10px;}"));
    // Starting the shift remotely is offered only for requests that carry `baslatabilir`; the
    // other two buttons are there for any request.
    if (t.baslatabilir)
      dugme(QStringLiteral("Mesaiyi başlat"), QStringLiteral("baslat"),
            QStringLiteral("Kuryeye uzaktan mesai başlatma isteği gider"),
            QStringLiteral("QPushButton{border-radius:6px;padding:5px 10px;}"), tema::OgeRolu::markaCizgili);
    dugme(QStringLiteral("Kapat"), QStringLiteral("kapat"), {},
          QStringLiteral("QPushButton{border:1px solid $griPasif;border-radius:6px;padding:5px 10px;}"));
    kv->addLayout(dugmeler);
    lv->addWidget(kutu);
  }
  ogeler << uyariKaydirma(liste, this);
  ogeler << uyariEtiketi(QStringLiteral("Konum sıfırlama yalnız merkez mesafesini atlar; mesai programı ve "
                                        "saat kuralları aynen geçerlidir."),
                         QStringLiteral("color:$gri;font-size:11px;"), QStringLiteral("not"));
  icerigiDegistir(this, icerik_, ipu::_pencere(ogeler, this));
  katmaniGuncelle();
}

// -------------------------------------------------------------- emergency alarm

AcilUyariSeridi::AcilUyariSeridi(QString kod, QWidget *ust) : PanelKatmani(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("AcilUyariSeridi"));
  yoklayan_.yoklamayiBaslat(this, aralik, [this] { return yokla(); });
}

AcilUyariSeridi::~AcilUyariSeridi() { dispose(); }

// Silences the alarm and ends the polling. It may run more than once, and `_nabiz` may still be
// null when no alarm ever came. In the destructor the animation is still alive, since Qt deletes
// children only after this body.
void AcilUyariSeridi::dispose() {
  sesSayaci_.dur();
  if (_nabiz) _nabiz->stop();
  yoklayan_.dispose();
}

bool AcilUyariSeridi::nabizAtiyor() const { return _nabiz && _nabiz->state() == QAbstractAnimation::Running; }

// The line under an alarm's title. The text "Duman" with `tekrar` 3 becomes "Duman (3 kez) · " and
// then date and time; without a time a "-" stands in their place.
QString AcilUyariSeridi::_satir(const pu::AcilUyari &u) {
  QString s = u.metin;
  if (u.tekrar) s += QStringLiteral(" (") + *u.tekrar + QStringLiteral(" kez)");
  s += QStringLiteral(" · ");
  if (u.zaman) {
    const qint64 ms = *u.zaman;
    s += tema::tarihMetni(ms) + u' ' + tema::saatMetni(ms);
  } else {
    s += u'-';
  }
  return s;
}

// Order matters after the read: new alarms are announced, then the screen is drawn, then sound and
// pulse are matched to the list. If the read fails, none of this happens and a running alarm goes
// on sounding.
QCoro::Task<> AcilUyariSeridi::yokla() {
  QPointer<AcilUyariSeridi> ben(this);
  QString kod = kod_;
  QList<pu::AcilUyari> yeni = co_await pu::acilUyarilar(kod);
  if (!ben) co_return;
  for (const pu::AcilUyari &u : yeni) {
    // An alarm stays in the list until it is acknowledged, so it comes back with each read. The
    // set of identities limits the system notification to one for each alarm.
    if (bildirilen_.contains(u.kimlik)) continue;
    bildirilen_.insert(u.kimlik);
    Bildirim::goster(u.baslik + QStringLiteral(" — ") + u.isletme, u.metin);
  }
  uyarilar_ = std::move(yeni);
  ciz();
  _sesiAyarla();
}

// Brings sound and pulse in line with `uyarilar_`; call it after any change of that list. The
// sound timer doubles as the state "alarm is on".
void AcilUyariSeridi::_sesiAyarla() {
  if (uyarilar_.isEmpty()) {
    sesSayaci_.dur();
    if (_nabiz) _nabiz->stop();
    return;
  }
  // Already sounding: leaving here keeps the rhythm. Without it each read would start the sound
  // and the pulse from the beginning.
  if (sesSayaci_.calisiyor()) return;
  if (!_nabiz) {
    _nabiz = new QVariantAnimation(this);
    _nabiz->setDuration(2000);
    // One round lasts two seconds: full at 0 ms, half at 1000 ms, full again at 2000 ms, repeated
    // without end because the loop count is -1.
    _nabiz->setStartValue(1.0);
    _nabiz->setKeyValueAt(0.5, 0.5);
    _nabiz->setEndValue(1.0);
    _nabiz->setLoopCount(-1);
    connect(_nabiz, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
      // The label is looked up afresh at each frame, since `ciz()` replaces it while the animation
      // keeps running and sets the pointer to null when nothing is shown.
      if (!siren_) return;
      if (auto *e = qobject_cast<QGraphicsOpacityEffect *>(siren_->graphicsEffect()))
        e->setOpacity(v.toDouble());
    });
  }
  _nabiz->start();
  // The first sound comes straight away; the timer below takes care of the repetitions.
  isletme_panel_ses::panelOlaySesi(QStringLiteral("acil"));
  sesSayaci_.baslat(sesAraligi, [] { isletme_panel_ses::panelOlaySesi(QStringLiteral("acil")); });
}

// Takes the alarm off this screen before the backend has answered, so the noise stops at the
// press. The acknowledgement then runs on its own, and nobody waits for it.
void AcilUyariSeridi::_gordum(const pu::AcilUyari &uyari) {
  const pu::AcilUyari gorulen = uyari;  // `uyari` may be one of the list's own
  uyarilar_.erase(std::remove_if(uyarilar_.begin(), uyarilar_.end(),
                                 [&](const pu::AcilUyari &u) { return u.id == gorulen.id; }),
                  uyarilar_.end());
  ciz();
  _sesiAyarla();
  // A coroutine lambda must not capture here: the closure ends with `_gordum`, while the coroutine
  // may still be suspended. Parameters by value live in the coroutine's own frame. It touches no
  // member either, so it may outlive the strip.
  auto onayla = [](QString kod, pu::AcilUyari u) -> QCoro::Task<> {
    try {
      co_await pu::acilUyariOnayla(kod, u);
    } catch (...) {
      // The next read lists it again while the backend holds it open.
    }
  };
  onayla(kod_, gorulen);
}

void AcilUyariSeridi::ciz() {
  // The old label goes with the old content. It is forgotten before anything else so that the
  // running pulse cannot reach it.
  siren_ = nullptr;
  if (uyarilar_.isEmpty()) {
    icerigiDegistir(this, icerik_, nullptr);
    katmaniGuncelle();
    return;
  }
  auto *zemin = new QWidget;
  zemin->setObjectName(QStringLiteral("acilZemin"));
  zemin->setAttribute(Qt::WA_StyledBackground);
  pur::stilVer(zemin, QStringLiteral("#acilZemin{background:$acilZemin;}"));
  auto *dis = new QVBoxLayout(zemin);
  auto *kaydirma = bilesenler::kaydirmaAlani(zemin);
  // Makes the viewport and the content see-through as well; otherwise they would paint their own
  // background over the alarm colour of the ground.
  pur::stilVer(kaydirma, QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:$saydam;}"));
  auto *icerik = new QWidget;
  auto *v = new QVBoxLayout(icerik);
  v->setSpacing(16);
  // Together with the stretch after the note this centres the alarms vertically. When they need
  // more than the height, both stretches shrink to nothing and the area scrolls.
  v->addStretch();
  siren_ = new QLabel(QStringLiteral("🚨"));
  siren_->setObjectName(QStringLiteral("siren"));
  siren_->setAlignment(Qt::AlignCenter);
  pur::stilVer(siren_, QStringLiteral("font-size:72px;"));
  siren_->setGraphicsEffect(new QGraphicsOpacityEffect(siren_));
  v->addWidget(siren_);
  int i = 0;
  for (const pu::AcilUyari &u : uyarilar_) {
    auto *kart = new QFrame;
    kart->setObjectName(QStringLiteral("acil%1").arg(i++));
    kart->setMaximumWidth(672);
    pur::stilVer(kart, QStringLiteral("QFrame#%1{background:$acilKart;border:3px solid $acilKenar;"
                                      "border-radius:16px;} QLabel{color:$beyaz;}")
                           .arg(kart->objectName()));
    auto *kv = new QVBoxLayout(kart);
    kv->setContentsMargins(20, 16, 20, 16);
    auto etiket = [&](const QString &m, const QString &stil, const QString &ad) {
      auto *l = uyariEtiketi(m, stil, ad);
      l->setAlignment(Qt::AlignCenter);
      kv->addWidget(l);
    };
    etiket(u.baslik, QStringLiteral("color:$beyaz;font-size:28px;font-weight:900;"),
           QStringLiteral("baslik"));
    etiket(u.isletme, QStringLiteral("color:$beyaz;font-size:18px;font-weight:600;"),
           QStringLiteral("isletme"));
    etiket(_satir(u), QStringLiteral("color:$beyaz;"), QStringLiteral("satir"));
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    if (!u.kamera.isEmpty()) {
      auto *k = new QPushButton(QStringLiteral("Kamerayı aç"));
      k->setObjectName(QStringLiteral("kamera"));
      pur::stilVer(
          k, QStringLiteral(
                 "QPushButton{background:$beyazSaydam;color:$beyaz;border-radius:8px;padding:8px 16px;}"));
      // The address is copied for the handler, as the list it comes from is replaced by the next
      // read.
      const QString adres = u.kamera;
      connect(k, &QPushButton::clicked, this, [adres] { QDesktopServices::openUrl(QUrl(adres)); });
      dugmeler->addWidget(k);
    }
    auto *gordum = new QPushButton(QStringLiteral("GÖRDÜM"));
    gordum->setObjectName(QStringLiteral("gordum"));
    pur::stilVer(gordum, QStringLiteral("QPushButton{background:$beyaz;color:$acilMetin;font-weight:900;"
                                        "border-radius:8px;padding:8px 20px;}"));
    connect(gordum, &QPushButton::clicked, this, [this, u] { _gordum(u); });
    dugmeler->addWidget(gordum);
    dugmeler->addStretch();
    kv->addLayout(dugmeler);
    v->addWidget(kart, 0, Qt::AlignHCenter);
  }
  auto *not_ = uyariEtiketi(
      QStringLiteral("\"Gördüm\" deyince bütün cihazlarda alarm susar. Gerekirse 112'yi arayın."),
      QStringLiteral("color:$beyazNot;"), QStringLiteral("not"));
  not_->setAlignment(Qt::AlignCenter);
  v->addWidget(not_);
  v->addStretch();
  kaydirma->setWidget(icerik);
  dis->addWidget(kaydirma);
  icerigiDegistir(this, icerik_, zemin);
  katmaniGuncelle();
}

// ------------------------------------------------------------ returns waiting

IadeUyarilari::IadeUyarilari(QString kod, QWidget *ust)
    : PanelKatmani(ust), kod_(std::move(kod)), okumaZamani_(isletme_panel_saati::simdi()) {
  setObjectName(QStringLiteral("IadeUyarilari"));
  yoklayan_.yoklamayiBaslat(this, aralik, [this] { return yokla(); });
}

// Returns the courier handed over at least ten minutes (600000 ms) ago and the manager has not
// confirmed. Handed over at 12:00, a return is missing in a read at 12:09 and listed in one at
// 12:10. The age is measured at the last read, not now, so redraws in between give the same list.
// Each entry has `kuryeTeslim` set, which is why `yokla()` and `ciz()` read it without a test.
QList<pu::AcikIade> IadeUyarilari::_bekleyen() const {
  QList<pu::AcikIade> l;
  for (const pu::AcikIade &i : iadeler_) {
    if (!i.kuryeTeslim || i.yoneticiTeslimAldi) continue;
    if (okumaZamani_ - *i.kuryeTeslim >= 600000) l.append(i);
  }
  return l;
}

QCoro::Task<> IadeUyarilari::yokla() {
  QPointer<IadeUyarilari> ben(this);
  QList<pu::AcikIade> l = co_await pu::acikIadeler(kod_);
  if (!ben) co_return;
  iadeler_ = std::move(l);
  // Set together with the list and before `ciz()`, because `_bekleyen()` measures the ages against
  // it.
  okumaZamani_ = isletme_panel_saati::simdi();
  ciz();
  const QList<pu::AcikIade> b = _bekleyen();
  // The age of the oldest waiting return in whole steps of five minutes, or -1 when none waits. At
  // 12 and at 14 minutes it is 2, at 15 minutes it is 3.
  qint64 adim = -1;
  if (!b.isEmpty()) {
    qint64 enEski = *b.first().kuryeTeslim;
    for (const pu::AcikIade &i : b) enEski = std::min(enEski, *i.kuryeTeslim);
    adim = (okumaZamani_ - enEski) / 300000;
  }
  // The sound and message come when the step changes, not with each read: first at ten minutes,
  // then about every five minutes while the oldest return waits. With an emptied list the step
  // goes back to -1, so a later return is announced again.
  if (adim != sonAdim_) {
    sonAdim_ = adim;
    if (adim >= 2)
      isletme_panel_ses::panelBildir(
          QStringLiteral("gecikme"), QStringLiteral("İade bekliyor"),
          QStringLiteral("%1 iade / değişim kuryeden geldi; Dağıtım'da \"Teslim aldım\" deyin.")
              .arg(b.size()));
  }
}

// Confirms the receipt of one return and reads the list again. `aliniyor_` holds the identities
// being confirmed; `ciz()` disables the buttons of those alone, so other returns can be confirmed
// meanwhile.
QCoro::Task<> IadeUyarilari::_teslimAldim(pu::AcikIade iade) {
  QPointer<IadeUyarilari> ben(this);
  const QString id = iade.kimlik;
  aliniyor_.insert(id);
  ciz();
  try {
    co_await pu::iadeTeslimAlindi(kod_, iade);
  } catch (...) {
    // No message: the return stays listed.
  }
  if (!ben) co_return;
  // Removed before the read, whether the call succeeded or not, so that the redraw in `yokla()`
  // shows a return that is still listed with a working button.
  aliniyor_.remove(id);
  try {
    co_await yokla();
  } catch (...) {
    // The next read shows the return's real state.
  }
}

void IadeUyarilari::ciz() {
  const QList<pu::AcikIade> b = _bekleyen();
  // Made again only when what it shows changed: every minute's read that
  // brings the same returns leaves the strip as it is.
  QList<bool> alinan;
  // The button states are part of the comparison: without them a press would leave the list equal
  // and the strip would not be drawn with its button disabled. The parent widget is compared too,
  // since the strip must be rebuilt when it belongs elsewhere.
  for (const pu::AcikIade &r : b) alinan.append(aliniyor_.contains(r.kimlik));
  auto yeni = std::make_tuple(b, alinan, bildirimUstu());
  if (cizilen_ == yeni) return;
  cizilen_ = std::move(yeni);
  if (serit_) bilesenler::cikarSonraSil(serit_);
  serit_ = nullptr;
  if (!b.isEmpty()) {
    serit_ = new QFrame(bildirimUstu());
    serit_->setObjectName(QStringLiteral("iadeSeridi"));
    bildirim_alani::isaretle(serit_);
    pur::stilVer(serit_, QStringLiteral("#iadeSeridi{background:$kirmizi;border-radius:12px;}"));
    // Floating over the page it casts a shadow; in the area it lies flat.
    if (!alanda()) {
      auto *golge = new QGraphicsDropShadowEffect(serit_);
      golge->setBlurRadius(16);
      golge->setOffset(0, 4);
      serit_->setGraphicsEffect(golge);
    }
    // One line a return, the first led by the strip's title.
    auto *v = new QVBoxLayout(serit_);
    v->setContentsMargins(12, 3, 8, 3);
    v->setSpacing(2);
    int i = 0;
    for (const pu::AcikIade &r : b) {
      auto *satir = new QHBoxLayout;
      satir->setSpacing(8);
      auto *bas = new QLabel(i == 0 ? QStringLiteral("İade bekliyor:") : QString(), serit_);
      pur::stilVer(bas, QStringLiteral("color:$beyaz;font-weight:bold;"));
      satir->addWidget(bas);
      if (i == 0) {
        bas->setObjectName(QStringLiteral("bas"));
        // Measured after the style is set, so the bold type is included. The later rows get an
        // empty label of this width, which lines their names up under the first one.
        baslikGenisligi_ = bas->sizeHint().width();
      } else {
        bas->setFixedWidth(baslikGenisligi_);
      }
      auto *l = new QLabel(r.ad + QStringLiteral(" (") + tema::saatMetni(*r.kuryeTeslim) + u')', serit_);
      l->setObjectName(QStringLiteral("iade%1").arg(i));
      // A name from the backend is shown as typed, never as markup, and cut
      // to its line.
      l->setTextFormat(Qt::PlainText);
      l->setToolTip(l->text());
      // The width hint is ignored and the label stretches instead: a long name takes the room left
      // over and cannot push the button out or widen the strip.
      l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      pur::stilVer(l, QStringLiteral("color:$beyaz;"));
      satir->addWidget(l, 1);
      // A closed return stays in the strip as information while it is unconfirmed, but without a
      // button.
      if (!r.kapandi) {
        auto *d = new QPushButton(QStringLiteral("Teslim aldım"), serit_);
        d->setObjectName(QStringLiteral("teslimAldim%1").arg(i));
        d->setEnabled(!aliniyor_.contains(r.kimlik));
        pur::stilVer(d, QStringLiteral(
                            "QPushButton{background:$beyaz;color:$kirmizi;font-weight:bold;border-radius:6px;"
                            "padding:2px 10px;}"));
        connect(d, &QPushButton::clicked, this, [this, r] { _teslimAldim(r); });
        satir->addWidget(d);
      }
      ++i;
      v->addLayout(satir);
    }
    yuvayaKoy(serit_);
    serit_->show();
  }
  katmaniGuncelle();
}

// Places the strip only when it floats over the page; inside the notice area the area's layout
// does so. It keeps 12 on either side, so a panel 1000 wide gives a strip of 976. The width is
// fixed before `adjustSize`, which then works out the matching height.
void IadeUyarilari::yerlestir() {
  if (!serit_ || alanda()) return;
  const int w = width() - 24;
  serit_->setFixedWidth(std::max(0, w));
  serit_->adjustSize();
  serit_->move(12, 64);
}

// ---------------------------------------------------------- reservation calls

QSet<qint64> &RezervasyonArama::_bildirilen() {
  static QSet<qint64> s;
  return s;
}

RezervasyonArama::RezervasyonArama(QString kod, QWidget *ust) : PanelKatmani(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("RezervasyonArama"));
  // 1. The marks of this computer.
  const Json kayitli = Tercihler::ortak().deger(QStringLiteral("rezervasyonArandi"));
  Json l = kayitli;
  // The marks are accepted in two forms, a string holding JSON text, which is what `_kapat`
  // writes, or an array itself. Entries that are not numbers are passed over.
  if (kayitli.is_string()) l = json::ayristir(json::metin(kayitli).toUtf8());
  if (l.is_array())
    for (const Json &e : l)
      if (e.is_number()) arananlar_.append(json::kirpikTamSayi(e));
  // 2. The profile may switch the reminders off.
  profilOku();
  // 3, 4. Polling and the re-check.
  yoklayan_.yoklamayiBaslat(this, aralik, [this] { return yokla(); });
  // Which reservations are due depends on the clock, not just on the data. This second timer lets
  // a card appear or expire between two reads, using the list already in memory.
  denetim_.baslat(denetimAraligi, [this] {
    ciz();
    _bildir();
  });
  ciz();
}

RezervasyonArama::~RezervasyonArama() { dispose(); }

void RezervasyonArama::dispose() {
  denetim_.dur();
  yoklayan_.dispose();
}

// Looks up whether the business has turned the reminders off. They count as on until the profile
// says otherwise, so an unreadable or absent profile hides nothing. Cards drawn before the answer
// came are removed by the redraw.
QCoro::Task<> RezervasyonArama::profilOku() {
  QPointer<RezervasyonArama> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(kod_);
  } catch (...) {
    co_return;  // the reminders stay on
  }
  if (!ben || !p) co_return;
  if (pu::rezervasyonHatirlatmasiKapali(*p)) {
    kapali_ = true;
    ciz();
  }
}

// Two reads that fail independently: each result is an optional, and an empty one leaves its
// member as it was. Both are stored after the second read, so the drawing does not mix a new list
// with preparation minutes still on their way.
QCoro::Task<> RezervasyonArama::yokla() {
  QPointer<RezervasyonArama> ben(this);
  std::optional<QList<pu::RezervasyonHatirlatmasi>> liste;
  std::optional<int> hazirlik;
  try {
    liste = co_await pu::rezervasyonlar(kod_);
  } catch (...) {
    // A failed read keeps the previous list.
  }
  if (!ben) co_return;
  try {
    hazirlik = co_await pu::hazirlikDakikasi(kod_);
  } catch (...) {
    // A failed read keeps the previous preparation minutes.
  }
  if (!ben) co_return;
  if (liste) rezervasyonlar_ = std::move(*liste);
  if (hazirlik) hazirlikDk_ = *hazirlik;
  ciz();
  _bildir();
}

// When the customer should be called. For a table at 20:00 without a pre-order that is 15 minutes
// before, 19:45. With a pre-order the kitchen's time and five minutes more are taken off: with 25
// minutes of preparation, 19:30.
qint64 RezervasyonArama::_aramaZamani(const pu::RezervasyonHatirlatmasi &r) const {
  const qint64 t = r.zaman.value_or(0);
  if (!r.onSiparis.isEmpty()) return t - qint64(hazirlikDk_ + 5) * 60000;
  return t - 15 * 60000;
}

// The reservations to call now: from the call time until half an hour after the reserved time. For
// 20:00 without a pre-order the card stands from 19:45, is still there at 20:29 and is gone at
// 20:30. Entries without a time are left out, so callers may read `zaman` directly.
QList<pu::RezervasyonHatirlatmasi> RezervasyonArama::_gelenler() const {
  const qint64 simdi = isletme_panel_saati::simdi();
  QList<pu::RezervasyonHatirlatmasi> l;
  for (const pu::RezervasyonHatirlatmasi &r : rezervasyonlar_) {
    if (!r.zaman) continue;
    if (_aramaZamani(r) > simdi || simdi - 1800000 >= *r.zaman) continue;
    if (r.id && arananlar_.contains(*r.id)) continue;
    l.append(r);
  }
  return l;
}

// Remembers that the customer was called. The card goes first, then the marks are written to this
// computer's settings, where the constructor finds them at the next start.
void RezervasyonArama::_kapat(qint64 id) {
  QList<qint64> yeni = arananlar_;
  yeni.append(id);
  // Keeps the stored list from growing without end. New marks are added at the end, so cutting at
  // the front drops the oldest.
  if (yeni.size() > enFazlaIsaret) yeni = yeni.mid(yeni.size() - enFazlaIsaret);
  arananlar_ = yeni;
  ciz();
  Json l = Json::array();
  for (qint64 x : arananlar_) l.push_back(x);
  // Stored as JSON text within a string, not as an array; the constructor has to go on
  // understanding this form.
  Tercihler::ortak().yaz(QStringLiteral("rezervasyonArandi"), Json(l.dump()));
}

// Announces the reservations that have become due. It runs after each read and each re-check, and
// `_bildirilen()` keeps a reservation from being announced again while its card is still up.
void RezervasyonArama::_bildir() {
  if (kapali_) return;
  for (const pu::RezervasyonHatirlatmasi &r : _gelenler()) {
    const qint64 id = r.id.value_or(0);
    if (_bildirilen().contains(id)) continue;
    _bildirilen().insert(id);
    QString metin = QStringLiteral("Masa ") + r.masa + QStringLiteral(" · ") + r.ad;
    if (!r.telefon.isEmpty()) metin += QStringLiteral(" · ") + r.telefon;
    isletme_panel_ses::panelBildir(QStringLiteral("rezerve"), QStringLiteral("Rezervasyon: müşteriyi arayın"),
                                   metin);
  }
}

void RezervasyonArama::ciz() {
  // With the reminders switched off the list counts as empty, and the same path that removes
  // expired cards clears the screen.
  const QList<pu::RezervasyonHatirlatmasi> g = kapali_ ? QList<pu::RezervasyonHatirlatmasi>() : _gelenler();
  // Made again only when what they show changed: the check every 30 s and a
  // read that brings the same reservations leave the cards as they are.
  auto yeni = std::make_pair(g, bildirimUstu());
  if (cizilen_ == yeni) return;
  cizilen_ = std::move(yeni);
  if (kartlar_) bilesenler::cikarSonraSil(kartlar_);
  kartlar_ = nullptr;
  if (!g.isEmpty()) {
    kartlar_ = new QWidget(bildirimUstu());
    kartlar_->setObjectName(QStringLiteral("aramaKartlari"));
    auto *v = new QVBoxLayout(kartlar_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    int i = 0;
    for (const pu::RezervasyonHatirlatmasi &r : g) {
      auto *kart = new QFrame(kartlar_);
      kart->setObjectName(QStringLiteral("arama%1").arg(i++));
      bildirim_alani::isaretle(kart);
      pur::stilVer(kart, QStringLiteral(
                             "QFrame#%1{background:$rezZemin;border:1px solid $rezKenar;border-radius:12px;}")
                             .arg(kart->objectName()));
      if (!alanda()) {
        auto *golge = new QGraphicsDropShadowEffect(kart);
        golge->setBlurRadius(12);
        golge->setOffset(0, 3);
        golge->setColor(pur::renk(QStringLiteral("golgeAcik")));
        kart->setGraphicsEffect(golge);
      }
      // One line: who and when, the phone, what to ask (cut to what the
      // line can show, whole in its tooltip), then "Arandı".
      auto *h = new QHBoxLayout(kart);
      h->setContentsMargins(12, 3, 8, 3);
      h->setSpacing(10);
      const QString kim = QStringLiteral("Masa ") + r.masa + QStringLiteral(" · ") +
                          tema::saatMetni(*r.zaman) + QStringLiteral(" · ") + r.ad + QStringLiteral(" · ") +
                          r.kisi + QStringLiteral(" kişi");
      // Rich text for the bold lead, so the part made from the reservation's name, table and
      // number of guests is escaped.
      auto *ust = new QLabel(QStringLiteral("📞 <b>Müşteriyi arayın:</b> ") + kim.toHtmlEscaped());
      ust->setObjectName(QStringLiteral("ust"));
      ust->setToolTip(kim);
      ust->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      h->addWidget(ust);
      if (!r.telefon.isEmpty()) {
        auto *t = new QLabel(QStringLiteral("<u>%1</u>").arg(r.telefon.toHtmlEscaped()));
        t->setObjectName(QStringLiteral("telefon"));
        t->setTextInteractionFlags(Qt::TextSelectableByMouse);
        h->addWidget(t);
      }
      const QString &on = r.onSiparis;
      // A long pre-order is cut with "…" to the line, whole in its tooltip.
      auto *alt =
          new KisaltanEtiket(on.isEmpty() ? QStringLiteral("Geliyor mu, teyit edin.")
                                          : QStringLiteral("Ön sipariş var (") + on +
                                                QStringLiteral("); hazırlamaya başlamadan teyit edin."));
      alt->setObjectName(QStringLiteral("alt"));
      alt->setTextFormat(Qt::PlainText);
      pur::stilVer(alt, QStringLiteral("font-size:11px;color:$rezMetin;"));
      // This text gives way first: its width hint is ignored, so a long pre-order is shortened
      // while the customer, the phone number and the button keep their room.
      alt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      h->addWidget(alt, 1);
      auto *arandi = new QPushButton(QStringLiteral("Arandı"), kart);
      arandi->setObjectName(QStringLiteral("arandi"));
      pur::stilVer(arandi, QStringLiteral("QPushButton{background:$beyaz;border:1px solid "
                                          "$rezDugme;color:$rezDugme;border-radius:6px;padding:3px 10px;}"));
      const qint64 id = r.id.value_or(0);
      // Only the number is captured, so the handler does not depend on the reservation list, which
      // the next read may replace.
      connect(arandi, &QPushButton::clicked, this, [this, id] { _kapat(id); });
      h->addWidget(arandi, 0, Qt::AlignVCenter);
      v->addWidget(kart);
    }
    yuvayaKoy(kartlar_);
    kartlar_->show();
  }
  katmaniGuncelle();
}

// Floating cards are centred and at most 704 wide. A panel 1000 wide gives 704 at x = 148; one 500
// wide gives 476 at x = 12. The outer maximum keeps the width from going negative while the panel
// is still narrower than its margins.
void RezervasyonArama::yerlestir() {
  if (!kartlar_ || alanda()) return;
  const int w = std::min(width() - 24, 704);
  kartlar_->setFixedWidth(std::max(0, w));
  kartlar_->adjustSize();
  kartlar_->move((width() - kartlar_->width()) / 2, 64);
}

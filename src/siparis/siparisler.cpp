/*
 * Draws one business's orders of the day as a scrolling board and keeps it current. A read started
 * by `oku`, or by someone else on the same store, ends in `okundu`, gets a number there and passes
 * to `uygulaGorevi`, which drops stale answers, prints orders new to the board and stores the
 * list. `ciz` then draws the page from that list together with the filters, reservations, tables
 * and products held beside it, reusing the approval cards and rows that still fit. A separate
 * tick, `saniye`, moves just what depends on the clock. The coroutines hold the page through a
 * QPointer, because it may be deleted while they wait.
 */
#include "siparis/siparisler.h"

#include <QDateTime>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/gorunur_zaman.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_mikrofon.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "servis/fis.h"
#include "siparis/hazir_dugmesi.h"
#include "siparis/kasa_num.h"
#include "siparis/platform_kontrolleri.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_ekrani.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "siparis/siparis_karti.h"
#include "siparis/siparis_restoran_kasa.h"
#include "siparis/siparis_ust_cubugu.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/gunun_siparisleri.h"
#include "veri/rezervasyonlar.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using tema::Rol;

namespace siparisler {

// A value that gives no milliseconds counts as 0, so the text is then the epoch's local time
// (02:00 where the zone stood at UTC+2), not an empty string.
QString saat(const Json &ms) { return saat(json::msMi(ms).value_or(0)); }

QString saat(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("HH:mm"));
}

// Returns a reference to one process-wide switch, so a caller turns the hand-over off by assigning
// to the call. `baslat` reads it when the profile has arrived, not when the page is built.
bool &restoranKasasinaDevret() {
  static bool acik = true;
  return acik;
}

// Builds the dialog around the widget that `kurucu` returns and ends when the dialog is closed.
// `kurucu` is called once, before the wait, and gets the function that closes the window as
// accepted; the ✕ button rejects instead. Title and builder are taken by value because they must
// live in the coroutine while the dialog is open.
QCoro::Task<> siparisPenceresi(QWidget *baglam, QString baslik,
                               std::function<QWidget *(std::function<void()> kapat)> kurucu) {
  QWidget *pencere = baglam ? baglam->window() : nullptr;
  auto *d = new QDialog(pencere);
  d->setObjectName(QStringLiteral("siparisPenceresi"));
  d->setWindowTitle(baslik);
  d->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(d, ogeler::Rol::acikPencere);
  if (pencere) {
    // 20 pixels are left free on each side, with the width capped: over a window of 1920 × 1000
    // the inset gives 1880 × 960, and the dialog becomes 1800 × 960. Without a parent window Qt
    // picks the size from the content.
    const QRect g = pencere->geometry().adjusted(20, 20, -20, -20);
    d->resize(std::min(g.width(), 1800), g.height());
  }
  auto *y = new QVBoxLayout(d);
  auto *ust = new QHBoxLayout;
  auto *b = new QLabel(baslik, d);
  b->setObjectName(QStringLiteral("baslik"));
  tema::stilVer(b, QStringLiteral("font-size:18pt;font-weight:600;"));
  ust->addWidget(b);
  ust->addStretch();
  auto *kapat = new QToolButton(d);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setText(QStringLiteral("✕"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  QObject::connect(kapat, &QToolButton::clicked, d, &QDialog::reject);
  ust->addWidget(kapat);
  y->addLayout(ust);
  // The built widget may hold on to the closing function longer than the dialog lives; through the
  // QPointer a late call then does nothing.
  QPointer<QDialog> dp(d);
  y->addWidget(kurucu([dp] {
                 if (dp) dp->accept();
               }),
               1);
  co_await bilesenler::diyalogBekle(d);
}

namespace detail {

// The row of one order; drawn again only when its record changes, while the
// ready control follows the clock.
class SiparisSatiri : public QFrame {
 public:
  // The row copies what it needs from `s` and keeps no link to it, so a later change reaches the
  // screen through `yerindeGuncelle` or a new row. An open row gets the ready control, a finished
  // one a status word in its place.
  SiparisSatiri(const QString &kod, const siparis_arka::PanoSiparisi &s, qint64 simdi,
                std::function<void()> yenile, std::function<void()> ac, QWidget *ust)
      : QFrame(ust), ac_(std::move(ac)) {
    setObjectName(QStringLiteral("siparisSatiri"));
    setProperty("siparis", QVariant::fromValue(s.no));
    bekliyor_ = s.bekliyor();
    bitti_ = s.bitti;
    // Matches `mouseReleaseEvent`, which ignores clicks on a waiting row.
    if (!bekliyor_) setCursor(Qt::PointingHandCursor);
    if (bitti_) {
      // A finished row stands at half opacity. Each row carries its own
      // layer, so that a redraw renders only the rows in view.
      auto *saydam = new QGraphicsOpacityEffect(this);
      saydam->setOpacity(0.5);
      setGraphicsEffect(saydam);
    }
    ogeler::rol(this, ogeler::Rol::altCizgili);
    auto *y = new QHBoxLayout(this);
    y->setContentsMargins(8, 6, 8, 6);
    y->setSpacing(8);
    auto *zaman = new QLabel(saat(s.zamanAni.value_or(0)), this);
    // 44 wide, or as wide as the clock time in its font
    zaman->setMinimumWidth(44);
    zaman->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ogeler::rol(zaman, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
    y->addWidget(zaman);

    y->addWidget(kaynakSutunu(s));
    y->addWidget(icerikSutunu(s), 1);

    // Status control.
    if (bitti_) {
      const bool od = s.odendi;
      // Delivery is tested before payment, so an order both paid and delivered reads "teslim
      // edildi". The starting word stays for a finished order that is neither.
      QString t = QStringLiteral("silindi");
      if (s.paketDurum == QLatin1String("teslimEdildi") || s.teslimAlindi)
        t = QStringLiteral("teslim edildi");
      else if (od)
        t = QStringLiteral("ödendi");
      auto *l = new QLabel(t, this);
      l->setObjectName(QStringLiteral("bitisDurumu"));
      ogeler::rol(l, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
      y->addWidget(l);
    } else {
      // `yenile` goes to the ready control alone; a finished row has no use for it and lets it go.
      hazir_ = new HazirDugmesi(kod, s.kayit, simdi, std::move(yenile), this);
      y->addWidget(hazir_);
    }
    auto *tutar = new QLabel(para::tlKisa(s.toplam), this);
    tutar->setObjectName(QStringLiteral("tutar"));
    tutar->setFixedWidth(80);
    tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tema::stilVer(tutar, QStringLiteral("font-weight:600;"));
    y->addWidget(tutar);
    tutar_ = tutar;
  }

  // The record `eski` that the row shows became `yeni`: when only its total
  // and lines changed, their two texts change in place and true comes back;
  // anything else makes the row anew (false). A row made again is a dozen
  // widgets matched against the whole style sheet.
  bool yerindeGuncelle(const Json &eski, const Json &yeni) {
    if (!tutar_ || !ozet_ || !siparisler::yalnizTutarDegisti(eski, yeni)) return false;
    const siparis_arka::PanoSiparisi y = siparis_arka::panoSiparisi(yeni);
    tutar_->setText(para::tlKisa(y.toplam));
    ozet_->setText(y.ozet);
    return true;
  }

  // A finished row has no ready control, so the tick leaves it as it is.
  void zamanAyarla(qint64 simdi) {
    if (hazir_) hazir_->zamanAyarla(simdi);
  }
  bool bekliyor() const { return bekliyor_; }

 protected:
  void mouseReleaseEvent(QMouseEvent *olay) override {
    QFrame::mouseReleaseEvent(olay);
    // The release must still lie inside the row: pressing on it and dragging out before letting go
    // opens nothing.
    if (olay->button() == Qt::LeftButton && !bekliyor_ && ac_ && rect().contains(olay->pos())) ac_();
  }

 private:
  // The source column: the badge (table, platform, source), the source under a
  // table, the reservation time and the pick-up mark.
  QWidget *kaynakSutunu(const siparis_arka::PanoSiparisi &s) {
    auto *kay = new QWidget(this);
    kay->setFixedWidth(120);
    auto *ky = new QVBoxLayout(kay);
    ky->setContentsMargins(0, 0, 0, 0);
    ky->setSpacing(2);
    const bool masali = s.masa.has_value();
    const bool od = s.odendi;
    auto *rozet = new QFrame(kay);
    rozet->setObjectName(QStringLiteral("kaynakRozeti"));
    ogeler::rol(rozet,
                !masali ? ogeler::Rol::masasizZemini
                : od    ? ogeler::Rol::odenmisZemini
                        : ogeler::Rol::odenmemisZemini,
                QStringLiteral("QFrame#kaynakRozeti{border-radius:4px;}"));
    auto *ry = new QHBoxLayout(rozet);
    ry->setContentsMargins(4, 1, 4, 1);
    ry->setSpacing(0);
    if (s.platformSiparisi()) ry->addWidget(new PlatformRozeti(*s.platform, rozet));
    QString etiket;
    // A table comes first, then the missing-table notice, then the source. A paid order at table
    // "4" reads "Masa 4 ✓"; the missing-table notice carries no tick even when the order is paid.
    if (masali)
      etiket = QStringLiteral("Masa ") + *s.masa + (od ? QStringLiteral(" ✓") : QString());
    else if (s.masasiz)
      etiket = QStringLiteral("🍽 Masa seçilmedi");
    else
      etiket = s.kaynakEtiketi + (od ? QStringLiteral(" ✓") : QString());
    // cut to the badge's room in its own 12-point font
    auto *e = new KisaltanEtiket(etiket, rozet);
    e->setObjectName(QStringLiteral("kaynakEtiketi"));
    if (masali)
      ogeler::rol(e, od ? ogeler::Rol::odenmisMetni : ogeler::Rol::odenmemisMetni,
                  QStringLiteral("font-size:12pt;font-weight:bold;"));
    else
      tema::stilVer(e, QStringLiteral("font-size:12pt;"));
    ry->addWidget(e, 1);
    ky->addWidget(rozet);
    // With the badge taken by the table's name, the source moves to a line of its own.
    if (masali) {
      auto *k = new KisaltanEtiket(s.kaynakEtiketi, kay);
      ogeler::rol(k, ogeler::Rol::ikincil, QStringLiteral("font-size:11pt;"));
      ky->addWidget(k);
    }
    if (s.rezerveli) {
      auto *r = new QLabel(QStringLiteral("📅 ") + saat(s.rezerveAni.value_or(0)), kay);
      ogeler::rol(r, ogeler::Rol::rezervasyonMetni, QStringLiteral("font-size:11pt;font-weight:600;"));
      ky->addWidget(r);
    }
    if (s.gelal && !s.masasiz) {
      auto *g = new QLabel(QStringLiteral("🥡 Gel-Al"), kay);
      ogeler::rol(g, ogeler::Rol::gelalMetni, QStringLiteral("font-size:11pt;font-weight:bold;"));
      ky->addWidget(g);
    }
    return kay;
  }

  // The content column: the summary, the status line and the kitchen marks.
  QWidget *icerikSutunu(const siparis_arka::PanoSiparisi &s) {
    auto *ic = new QWidget(this);
    auto *iy = new QVBoxLayout(ic);
    iy->setContentsMargins(0, 0, 0, 0);
    iy->setSpacing(2);
    auto *oz = new QLabel(ic);
    oz->setTextFormat(Qt::PlainText);  // product and customer names as written
    oz->setObjectName(QStringLiteral("ozet"));
    oz->setText(s.ozet);
    // An explicit minimum replaces the label's own, which for unwrapped text is the full text
    // width; a long summary would otherwise push the row wider than the page.
    oz->setMinimumWidth(40);
    ozet_ = oz;
    const QString &d = s.durum;
    // Set when the row is built and left alone by `yerindeGuncelle`, so a record whose state
    // changed has to go through a new row.
    if (d == QLatin1String("iptal") || d == QLatin1String("reddedildi"))
      ogeler::rol(oz, ogeler::Rol::ikincil, QStringLiteral("text-decoration:line-through;"));
    iy->addWidget(oz);
    QString alt = s.durumEtiketi;
    if (s.duzenleyen) alt += QStringLiteral(" · ") + *s.duzenleyen;
    if (s.musteriAdi) alt += QStringLiteral(" · ") + *s.musteriAdi;
    alt += s.musteriGecmisi;
    if (s.odendi) alt += QStringLiteral(" · ödendi (") + s.odeme + QStringLiteral(")");
    auto *al = new QLabel(alt, ic);
    al->setTextFormat(Qt::PlainText);
    al->setObjectName(QStringLiteral("altSatir"));
    al->setMinimumWidth(40);
    ogeler::rol(al, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
    iy->addWidget(al);
    if (QHBoxLayout *isaret = mutfakIsaretleri(s, ic)) iy->addLayout(isaret);
    return ic;
  }

  // The kitchen marks (started, warning, solved); none without any.
  QHBoxLayout *mutfakIsaretleri(const siparis_arka::PanoSiparisi &s, QWidget *ic) {
    // The started mark gives way once the order is ready.
    const bool basladi = s.mutfakBasladi && !s.hazir;
    QStringList uyari;
    QStringList cozulen;
    for (const siparis_arka::PencereUyarisi &u : s.uyarilar) (u.cozuldu ? cozulen : uyari) << u.nedenler;
    // Asks the flag of the warnings instead of the collected texts, so the solved mark does not
    // depend on a reason having been written.
    const bool cozulenVar =
        std::any_of(s.uyarilar.begin(), s.uyarilar.end(), [](const auto &u) { return u.cozuldu; });
    // Leaves before a layout exists, so a row without marks gets no empty line and there is no
    // parentless layout to clean up.
    if (!basladi && uyari.isEmpty() && !cozulenVar) return nullptr;
    auto *isaret = new QHBoxLayout;
    isaret->setSpacing(4);
    if (basladi) {
      auto *m = new QLabel(
          QStringLiteral("👨‍🍳 Mutfak başladı ") + saat(s.mutfakBasladiAni.value_or(0)), ic);
      m->setObjectName(QStringLiteral("mutfakBasladi"));
      ogeler::rol(m, ogeler::Rol::odenmemisRozeti,
                  QStringLiteral("font-weight:bold;font-size:11pt;border-radius:4px;padding:0 4px;"));
      isaret->addWidget(m);
    }
    if (!uyari.isEmpty()) {
      auto *m = new QLabel(QStringLiteral("⚠ Mutfak: ") + uyari.join(QStringLiteral(" · ")), ic);
      m->setObjectName(QStringLiteral("mutfakUyarisi"));
      ogeler::rol(m, ogeler::Rol::acikUyariRozeti,
                  QStringLiteral("font-weight:bold;font-size:11pt;border-radius:4px;padding:0 4px;"));
      isaret->addWidget(m);
    }
    if (cozulenVar) {
      auto *m = new QLabel(
          QStringLiteral("✓ Mutfak: ") + cozulen.join(QStringLiteral(" · ")) + QStringLiteral(" — çözüldü"),
          ic);
      m->setObjectName(QStringLiteral("mutfakCozulen"));
      ogeler::rol(m, ogeler::Rol::cozulduRozeti,
                  QStringLiteral("font-weight:bold;font-size:11pt;border-radius:4px;padding:0 4px;"));
      isaret->addWidget(m);
    }
    isaret->addStretch();
    return isaret;
  }

  std::function<void()> ac_;
  // Null on a finished row.
  HazirDugmesi *hazir_ = nullptr;
  QLabel *tutar_ = nullptr;
  QLabel *ozet_ = nullptr;
  bool bekliyor_ = false;
  bool bitti_ = false;
};

}  // namespace detail
}  // namespace siparisler

using siparisler::detail::SiparisSatiri;

// All widgets must exist before `ciz`, which writes to them without testing for null. It draws the
// page once without data, in its loading state, and then `baslat` starts the reads. The timers get
// their intervals here but do not run yet.
SiparislerSayfasi::SiparislerSayfasi(Secenekler s, QWidget *ust) : QScrollArea(ust), s_(std::move(s)) {
  // `ciz` and `saniye` take the time from this function, so a caller that supplies its own clock
  // controls all that they draw from it.
  if (!s_.saat) s_.saat = [] { return QDateTime::currentMSecsSinceEpoch(); };
  masaSuzgec_ = s_.seciliMasa;
  siparisler_ = new GozlenenJson(this);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto *ic = new QWidget(this);
  ic->setObjectName(QStringLiteral("siparislerIci"));
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(12);

  if (!s_.gomulu) {
    y->addWidget(new BolumUstu(QStringLiteral("siparisler"), ic));
    y->addLayout(yeniSiparisSatiri(ic));
  }

  y->addWidget(kontrolSatiri(ic));

  notSeridi_ = new QLabel(ic);
  notSeridi_->setObjectName(QStringLiteral("notSeridi"));
  ogeler::rol(notSeridi_, ogeler::Rol::notSeridiZemini, QStringLiteral("padding:8px;border-radius:6px;"));
  notSeridi_->hide();
  y->addWidget(notSeridi_);

  // The approval cards of the waiting orders.
  onaylar_ = new QVBoxLayout;
  onaylar_->setSpacing(8);
  y->addLayout(onaylar_);

  y->addWidget(listeKarti(ic));
  y->addStretch();
  setWidget(ic);

  okumaZamanlayici_ = new QTimer(this);
  okumaZamanlayici_->setInterval(s_.okumaAraligi);
  connect(okumaZamanlayici_, &QTimer::timeout, this, &SiparislerSayfasi::oku);
  rezZamanlayici_ = new QTimer(this);
  rezZamanlayici_->setInterval(s_.rezervasyonAraligi);
  connect(rezZamanlayici_, &QTimer::timeout, this, &SiparislerSayfasi::rezOku);
  cizimZamanlayici_ = new QTimer(this);
  cizimZamanlayici_->setInterval(s_.cizimAraligi);
  connect(cizimZamanlayici_, &QTimer::timeout, this, &SiparislerSayfasi::saniye);
  ciz();
  baslat();
}

QHBoxLayout *SiparislerSayfasi::yeniSiparisSatiri(QWidget *ic) {
  auto *satir = new QHBoxLayout;
  satir->addStretch();
  auto *yeni = new QPushButton(
      yazi_tipi::yedekli(QStringLiteral("＋ Yeni sipariş"), QStringLiteral("+ Yeni sipariş")), ic);
  yeni->setObjectName(QStringLiteral("yeniSiparis"));
  yeni->setCursor(Qt::PointingHandCursor);
  ogeler::rol(
      yeni, ogeler::Rol::birincil,
      QStringLiteral("QPushButton{border-radius:22px;padding:10px 28px;font-size:15pt;font-weight:600;}"));
  connect(yeni, &QPushButton::clicked, this,
          [this] { bilesenler::arkada(yeniAc(std::nullopt, std::nullopt, std::nullopt), this); });
  satir->addWidget(yeni);
  satir->addStretch();
  // Text handed back by the bar goes to `soylendi`, which drops it while an entry window is open.
  satir->addWidget(new SiparisUstCubugu(
      s_.kod, false, [this](QString m) { soylendi(std::move(m)); }, ic));
  return satir;
}

QWidget *SiparislerSayfasi::kontrolSatiri(QWidget *ic) {
  kontroller_ = new QWidget(ic);
  kontroller_->setObjectName(QStringLiteral("kontroller"));
  // The controls wrap onto a further line where the register leaves the
  // page less than their width.
  auto *ky = new ogeler::AkisDuzeni(kontroller_, 8);
  ky->addWidget(new siparisler::detail::OtomatikHavuzAnahtari(s_.kod, s_.gomulu, kontroller_));
  // This wrapper stays for the life of the page: `kontrolleriCiz` refills its layout when the
  // tables or the choice change, and hides the wrapper when there are no tables.
  auto *masalar = new QWidget(kontroller_);
  masalar->setObjectName(QStringLiteral("masaSuzgeci"));
  masaKutusu_ = new QHBoxLayout(masalar);
  masaKutusu_->setContentsMargins(0, 0, 0, 0);
  masaKutusu_->setSpacing(4);
  ky->addWidget(masalar);
  if (s_.gomulu) {
    const QList<QPair<QString, QString>> cipler = {{QStringLiteral("Tümü"), QString()},
                                                   {QStringLiteral("Masa"), QStringLiteral("masa")},
                                                   {QStringLiteral("Dış sipariş"), QStringLiteral("dis")},
                                                   {QStringLiteral("Gel-Al"), QStringLiteral("gelal")},
                                                   {QStringLiteral("Rezerve"), QStringLiteral("rezerve")}};
    for (const auto &cip : cipler) {
      const QString tur = cip.second;
      auto *c = new QPushButton(cip.first, kontroller_);
      // `kontrolleriCiz` finds the chips by the prefix "tur_" and compares the whole name with the
      // filter, so the names here and there must change together. The empty filter, which shows
      // all types, is named "tur_hepsi".
      c->setObjectName(QStringLiteral("tur_") + (tur.isEmpty() ? QStringLiteral("hepsi") : tur));
      c->setCheckable(true);
      // A checkable button flips itself on a click, so clicking the chip already in force would
      // uncheck it. The redraw sets the checks of all chips again from `turSuzgec_`.
      connect(c, &QPushButton::clicked, this, [this, tur] {
        turSuzgec_ = tur;
        ciz();
      });
      ky->addWidget(c);
    }
  }
  if (s_.alim) {
    auto *a = new QPushButton(QStringLiteral("↩ Alım"), kontroller_);
    a->setObjectName(QStringLiteral("alim"));
    connect(a, &QPushButton::clicked, this, [f = s_.alim] { f(); });
    ky->addWidget(a);
  }
  if (s_.musteriler) {
    auto *m = new QPushButton(QStringLiteral("👥 Müşteriler"), kontroller_);
    m->setObjectName(QStringLiteral("musteriler"));
    connect(m, &QPushButton::clicked, this, [f = s_.musteriler] { f(); });
    ky->addWidget(m);
  }
  // Embedded in the register, the quick sale by amount stands here.
  if (s_.gomulu)
    ky->addWidget(siparisler::kasaNumDugmesi(
        s_.kod, s_.ad,
        [ben = QPointer<SiparislerSayfasi>(this)] {
          if (ben) ben->yenidenOku();
        },
        kontroller_));
  return kontroller_;
}

// The order of the `ekle` calls is the order on screen: heading, reservations, reading state, open
// rows, fold button, finished rows, the notice for a table without orders. The layouts made here
// stay empty until `ciz` fills them.
QWidget *SiparislerSayfasi::listeKarti(QWidget *ic) {
  liste_ = new Kart({.baslik = {}, .sag = nullptr, .dis = {}, .ic = 0, .aralik = 0}, ic);
  liste_->setObjectName(QStringLiteral("siparisListesi"));
  auto *bas = new QWidget(liste_);
  auto *by = new QHBoxLayout(bas);
  by->setContentsMargins(12, 10, 12, 10);
  baslik_ = new QLabel(bas);
  baslik_->setObjectName(QStringLiteral("listeBasligi"));
  tema::stilVer(baslik_, QStringLiteral("font-weight:bold;"));
  by->addWidget(baslik_);
  not60_ = new QLabel(QStringLiteral("en yeni 60 gösteriliyor; hepsi Geçmiş'te"), bas);
  not60_->setObjectName(QStringLiteral("not60"));
  ogeler::rol(not60_, ogeler::Rol::ikincil, QStringLiteral("font-size:11pt;"));
  by->addWidget(not60_);
  by->addStretch();
  // Filled by `ciz`, which puts a new control here each time `yenileme_` has moved.
  hazirlikKutusu_ = new QHBoxLayout;
  by->addLayout(hazirlikKutusu_);
  liste_->ekle(bas);
  auto *rez = new QWidget(liste_);
  rezKutusu_ = new QVBoxLayout(rez);
  rezKutusu_->setContentsMargins(0, 0, 0, 0);
  rezKutusu_->setSpacing(0);
  liste_->ekle(rez);
  // The rows are drawn beside it: the element stands only for the state.
  okumaDurumu_ = new OkumaDurumu(nullptr, liste_);
  okumaDurumu_->setObjectName(QStringLiteral("listeDurumu"));
  // The old failure is cleared first, so a redraw while the new read is under way shows loading
  // and not the previous error.
  okumaDurumu_->yenidenDenemeAyarla([this] {
    okumaHatasi_.clear();
    oku();
  });
  liste_->ekle(okumaDurumu_);
  auto *acik = new QWidget(liste_);
  acikKutusu_ = new QVBoxLayout(acik);
  acikKutusu_->setContentsMargins(0, 0, 0, 0);
  acikKutusu_->setSpacing(0);
  liste_->ekle(acik);
  katla_ = new QPushButton(liste_);
  katla_->setObjectName(QStringLiteral("tamamlananlar"));
  katla_->setFlat(true);
  ogeler::rol(katla_, ogeler::Rol::ortaDuz,
              QStringLiteral("QPushButton{text-align:left;padding:10px 12px;}"));
  connect(katla_, &QPushButton::clicked, this, [this] {
    bitenAcik_ = !bitenAcik_;
    ciz();
  });
  liste_->ekle(katla_);
  bitenler_ = new QWidget(liste_);
  bitenKutusu_ = new QVBoxLayout(bitenler_);
  bitenKutusu_->setContentsMargins(0, 0, 0, 0);
  bitenKutusu_->setSpacing(0);
  liste_->ekle(bitenler_);
  masaBos_ = new QLabel(QStringLiteral("Bu masanın açık siparişi yok."), liste_);
  masaBos_->setObjectName(QStringLiteral("masaBos"));
  masaBos_->setContentsMargins(12, 12, 12, 12);
  ogeler::rol(masaBos_, ogeler::Rol::ikincil);
  liste_->ekle(masaBos_);
  return liste_;
}

// Ends the subscription and the timers while the members their callbacks use still exist. The
// timers are children and would otherwise be deleted later, by the base class, after those members
// are gone.
SiparislerSayfasi::~SiparislerSayfasi() {
  abonelik_.iptal();
  okumaZamanlayici_->stop();
  rezZamanlayici_->stop();
  cizimZamanlayici_->stop();
}

// The store has to be fetched and connected before `oku`, which uses it at once and whose answer
// comes back through the signal. The reads run side by side and each redraws the page as it lands,
// so the board fills in whatever order they end.
void SiparislerSayfasi::baslat() {
  // The coroutine lambdas of this page take what they need as parameters, not captures. Parameters
  // are copied into the coroutine, while captures belong to the lambda object, a temporary that is
  // gone after this statement while the coroutine still waits.
  [](QPointer<SiparislerSayfasi> ben, QString kod, bool gomulu) -> QCoro::Task<> {
    const auto profil = co_await siparis_girisi::isProfili(kod);
    if (!ben) co_return;
    // Hands over to the register page only when all three hold: the restaurant profile, a page
    // standing on its own, and the switch left on. An embedded board must not do this, since it
    // already stands in the register.
    if (profil && *profil == QLatin1String("restoran") && !gomulu && siparisler::restoranKasasinaDevret()) {
      siparis_restoran_kasa::kasaSekmesi().ayarla(QStringLiteral("acik"));
      panel::sayfaAc(Sayfa::ozet);
      co_return;
    }
    // From here on `masalar` answers with an empty list if this is set, so the redraw below it
    // also removes the table filter.
    ben->raf_ = siparis_girisi::rafProfiliMi(profil);
    ben->ciz();
  }(QPointer<SiparislerSayfasi>(this), s_.kod, s_.gomulu);
  depo_ = GununSiparisleri::al(s_.kod);
  connect(depo_.get(), &GununSiparisleri::okundu, this, &SiparislerSayfasi::okundu);
  oku();
  rezOku();
  okumaZamanlayici_->start();
  // The store follows "siparis" itself; its answers come through `okundu`.
  abonelik_ = Canli::dinle(s_.kod, {QStringLiteral("masa")}, [this] { oku(); });
  rezZamanlayici_->start();
  // The redraw of every second runs while the board is shown; shown again,
  // the board shows the clock's time at once.
  ogeler::gorunurkenCalisir(this, cizimZamanlayici_, [this] { saniye(); });
  [](QPointer<SiparislerSayfasi> ben, QString kod) -> QCoro::Task<> {
    QList<siparis_girisi::GirisUrunu> u;
    try {
      u = co_await siparis_girisi::girisUrunleri(kod);
    } catch (...) {
      // A failure leaves the product list empty.
      co_return;
    }
    if (!ben) co_return;
    ben->urunler_ = std::move(u);
    // The approval cards remember the version they were given; raising it makes the next `ciz`
    // hand the new products to cards built before the list arrived.
    ++ben->urunSurumu_;
    ben->ciz();
  }(QPointer<SiparislerSayfasi>(this), s_.kod);
  masalariOku();
}

// Ties the store's read to the board's own numbering and relies on `yenile` raising the store's
// count by one. With 7 reads counted there and `okumaSirasi_` at 3, the entry is 8 → 4, and
// `okundu` called with 8 takes the 4 out again.
void SiparislerSayfasi::oku() {
  // Noted before the read starts: a read that fails at once ends inside it.
  bekleyenOkumalar_.insert(depo_->okumaSayisi() + 1, ++okumaSirasi_);
  depo_->yenile();
}

void SiparislerSayfasi::okundu(quint64 depoSirasi, bool uygulandi) {
  // A read this board asked for keeps its number; one asked elsewhere (the
  // store's feed of "siparis", another screen) that brought an answer takes
  // the next.
  quint64 sira = 0;
  if (const auto it = bekleyenOkumalar_.constFind(depoSirasi); it != bekleyenOkumalar_.cend()) {
    sira = *it;
    bekleyenOkumalar_.erase(it);
  } else if (uygulandi) {
    // Numbered on arrival, so it ranks above the reads this board has already asked for, and their
    // answers count as older if they come later.
    sira = ++okumaSirasi_;
  } else {
    // A read asked for elsewhere that brought nothing to apply is no concern of this board.
    return;
  }
  // The store keeps the failure text of its newest read only.
  const QString hata = !uygulandi && depoSirasi == depo_->okumaSayisi() ? depo_->hata() : QString();
  uygulaGorevi(QPointer<SiparislerSayfasi>(this), sira, uygulandi ? depo_->cevap() : std::nullopt, hata);
}

// Turns one ended read into a new list, an error text or nothing. The whole answer is checked
// before any member changes, so a bad record leaves the board as it was. The printing in the
// middle may suspend, and after each print both the page and the order of the answers have to be
// looked at anew.
QCoro::Task<> SiparislerSayfasi::uygulaGorevi(QPointer<SiparislerSayfasi> ben, quint64 sira,
                                              std::optional<Json> yeni, QString hata) {
  // Counts the reads that have ended, whichever way.
  struct Bitis {
    QPointer<SiparislerSayfasi> &p;
    // Being the first local, it counts at every way out, early returns included. It refers to the
    // coroutine's own parameter, which outlives the locals.
    ~Bitis() {
      if (p) ++p->bitenOkuma_;
    }
  } bitis{ben};
  // A later failure keeps the last orders on screen silently (the next tick
  // reads again); before the first answer the list says why it has none,
  // unless a newer read is still on its way. An answer older than the
  // store's (no answer, no failure) changes nothing.
  auto basarisiz = [&ben, sira](const QString &m) {
    if (!ben || sira != ben->okumaSirasi_ || ben->siparisler_->yuklu()) return;
    ben->okumaHatasi_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
    ben->ciz();
  };
  if (!yeni) {
    if (!hata.isEmpty()) basarisiz(hata);
    co_return;
  }
  // Read without testing `ben`: nothing has been awaited yet and `okundu` calls from the live
  // page. The copy keeps the name at hand through the print waits below.
  const QString ad = ben->s_.ad;
  Json cevap = std::move(*yeni);
  QList<qint64> idler;
  try {
    // A null answer means no orders, not a failure.
    if (cevap.is_null()) cevap = Json::array();
    if (!cevap.is_array()) throw std::runtime_error("İşlem yapılamadı.");
    // One record that is not an object rejects the whole answer. The ids are gathered in step with
    // the records, so `idler[i]` belongs to `cevap[i]` in the print loop.
    for (const Json &s : cevap) {
      if (!s.is_object()) throw std::runtime_error("İşlem yapılamadı.");
      idler.append(siparisler::id(s));
    }
  } catch (...) {
    basarisiz(paketler::hataMetni(std::current_exception()));
    co_return;
  }
  // An answer older than one already on screen is stale.
  if (!ben || sira < ben->uygulanan_) co_return;
  // `bilinen_` has no value until a first answer is applied. Without that test, opening the board
  // would print the orders that were already there.
  if (ben->bilinen_ && fis::fisAyari().otomatik) {
    for (size_t i = 0; i < cevap.size(); ++i) {
      const qint64 no = idler[static_cast<int>(i)];
      if (ben->bilinen_->contains(no) || ben->basilan_.contains(no)) continue;
      // Such an order is passed over here but still joins the known ones below, along with the
      // rest of the answer.
      if (siparisler::kasadanGirildi(cevap[i])) continue;
      // Known from the moment its print starts, so that a read that crosses
      // this one, or a failed print, never prints it again.
      ben->basilan_.insert(no);
      try {
        co_await fis::fisYazdirBekle(cevap[i], ad);
      } catch (...) {
        // The printer button shows the print's own result; a print that
        // throws ends this read, and the next read applies the list.
        co_return;
      }
      if (!ben) co_return;
    }
  }
  // Asked again because a newer answer may have been applied during the prints. If read 4 waits
  // for the printer while read 5 goes through, `uygulanan_` is 5, and 4 stops here instead of
  // putting the older list back.
  if (sira < ben->uygulanan_) co_return;
  ben->uygulanan_ = sira;
  ben->okumaHatasi_.clear();
  // The known ids are replaced, not added to. An order this board has printed stays in `basilan_`,
  // so it is not printed a second time if one answer lacks it and the next has it again.
  ben->bilinen_ = QSet<qint64>(idler.begin(), idler.end());
  ben->siparisler_->ayarla(std::move(cevap));
  ben->ciz();
}

void SiparislerSayfasi::rezOku() {
  [](QPointer<SiparislerSayfasi> ben, QString kod) -> QCoro::Task<> {
    Json l;
    try {
      l = co_await rezervasyonlar::oku(kod);
    } catch (...) {
      // A failed read keeps the last reservations.
      co_return;
    }
    if (!ben) co_return;
    ben->rezervasyonlar_ = std::move(l);
    ben->ciz();
  }(QPointer<SiparislerSayfasi>(this), s_.kod);
}

void SiparislerSayfasi::masalariOku() {
  [](QPointer<SiparislerSayfasi> ben, QString kod) -> QCoro::Task<> {
    std::optional<Json> c;
    try {
      c = co_await siparisler::panoMasalari(kod);
    } catch (...) {
      // A failed read keeps the last tables.
      co_return;
    }
    // An empty result is treated like a failed read: the last tables stay.
    if (!ben || !c) co_return;
    ben->masalar_ = std::move(*c);
    ben->ciz();
  }(QPointer<SiparislerSayfasi>(this), s_.kod);
}

// The counter goes up before the redraw, which compares it with its own copy and makes the
// preparation control anew. That first redraw still shows the old lists; each read draws again
// when its answer comes.
void SiparislerSayfasi::yenidenOku() {
  ++yenileme_;
  ciz();
  oku();
  rezOku();
  masalariOku();
}

// Gives a reference, so a caller must not keep it across a change of `siparisler_` or a wait. The
// empty array is static because a local one would be gone on return.
const Json &SiparislerSayfasi::gunun() const {
  static const Json bos = Json::array();
  const auto &d = siparisler_->deger();
  return d ? json::liste(*d) : bos;
}

// With `raf_` set the page behaves as if the business had no tables: the table filter is hidden
// and the entry window gets none to offer.
Json SiparislerSayfasi::masalar() const { return raf_ ? Json::array() : masalar_; }

// Draws the whole page from the members, so a change of state needs no more than setting the
// member and calling this. Repeated calls are affordable because the parts compare keys or records
// and keep the widgets that still match.
void SiparislerSayfasi::ciz() {
  const qint64 simdi = s_.saat();
  kontrolleriCiz();
  notSeridi_->setText(QStringLiteral("✓ ") + not_);
  notSeridi_->setVisible(!not_.isEmpty());
  onaylariCiz();

  const Json &liste = gunun();
  // An id missing from the tables leaves the name blank, for instance while the tables are still
  // being read.
  if (masaSuzgec_) {
    QString ad;
    for (const siparis_arka::PencereMasasi &m : siparis_arka::pencereMasalari(masalar()))
      if (m.id == *masaSuzgec_) ad = m.ad;
    baslik_->setText(QStringLiteral("Masa ") + ad + QStringLiteral(" · açık siparişler"));
  } else {
    baslik_->setText(QStringLiteral("Bugünkü siparişler (%1)").arg(liste.size()));
  }
  // Waiting orders stand above as cards and are left out of the count. With 62 records, 3 of them
  // waiting, the heading says 62 but the count is 59 and the note stays hidden; at 63 records with
  // 3 waiting it appears.
  int beklemeyen = 0;
  for (const Json &s : liste)
    if (!siparisler::onayBekliyor(s)) ++beklemeyen;
  not60_->setVisible(!masaSuzgec_ && beklemeyen >= 60);
  if (hazirlikAnahtari_ != yenileme_) {
    hazirlikAnahtari_ = yenileme_;
    bilesenler::duzeniBosalt(hazirlikKutusu_);
    auto *h = new siparisler::detail::TahminiHazirlik(s_.kod, liste_);
    h->setProperty("anahtar", QStringLiteral("th%1").arg(yenileme_));
    hazirlikKutusu_->addWidget(h);
  }
  rezervasyonlariCiz(simdi);
  // A list once loaded comes before any failure text, so orders on screen are not covered by an
  // error.
  if (siparisler_->yuklu()) {
    if (liste.empty())
      okumaDurumu_->bos(QStringLiteral("Bugün sipariş yok."));
    else
      okumaDurumu_->icerikGoster();
  } else if (!okumaHatasi_.isEmpty()) {
    okumaDurumu_->hata(okumaHatasi_);
  } else {
    okumaDurumu_->yukleniyor();
  }
  satirlariCiz(simdi);
}

// The key is the tables' text, a bar and the chosen id, nothing after the bar without a choice.
// The selector is replaced only when this changes; otherwise each redraw would swap it out while
// someone is using it.
void SiparislerSayfasi::kontrolleriCiz() {
  const Json m = masalar();
  const QString anahtar = QString::fromStdString(m.dump()) + QStringLiteral("|") +
                          (masaSuzgec_ ? QString::number(*masaSuzgec_) : QString());
  if (anahtar != masaKutusuAnahtari_) {
    masaKutusuAnahtari_ = anahtar;
    bilesenler::duzeniBosalt(masaKutusu_);
    masaKutusu_->parentWidget()->setVisible(!m.empty());
    if (!m.empty()) {
      auto *secici = new siparis_girisi::MasaSecici(
          QStringLiteral("Masa seç…"), true,
          [this](qint64 id) {
            masaSuzgec_ = id;
            ciz();
          },
          kontroller_);
      QList<Json> liste;
      for (const Json &x : m) liste << x;
      secici->ayarla(liste, masaSuzgec_);
      masaKutusu_->addWidget(secici);
      if (masaSuzgec_) {
        auto *k = new QToolButton(kontroller_);
        k->setObjectName(QStringLiteral("suzgecKapat"));
        k->setText(QStringLiteral("✕"));
        k->setToolTip(QStringLiteral("Tüm siparişler"));
        connect(k, &QToolButton::clicked, this, [this] {
          masaSuzgec_.reset();
          ciz();
        });
        masaKutusu_->addWidget(k);
      }
    }
  }
  if (s_.gomulu)
    for (auto *c : kontroller_->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^tur_"))))
      c->setChecked(c->objectName() ==
                    QStringLiteral("tur_") + (turSuzgec_.isEmpty() ? QStringLiteral("hepsi") : turSuzgec_));
}

void SiparislerSayfasi::onaylariCiz() {
  // The approval card of a waiting order stands here, keyed so that a new
  // reading of its text or a change of its lines builds it afresh; under the
  // same key the card keeps its edits and follows the rest of the record.
  const Json &liste = gunun();
  QHash<QString, OnayKaydi> yeni;
  QList<QWidget *> sira;
  for (const Json &s : liste) {
    if (!siparisler::onayBekliyor(s)) continue;
    const QString anahtar = SiparisKarti::kimlik(s);
    // Two records with the same key share the card of the first.
    if (yeni.contains(anahtar)) continue;
    std::string dokum = s.dump();
    // Taking the card out of the old table makes what is left there, after the loop, exactly the
    // cards whose order no longer waits or whose key changed. For an unknown key an empty entry
    // comes back, and a card is built.
    OnayKaydi k = onayKartlari_.take(anahtar);
    if (!k.kart) {
      QPointer<SiparislerSayfasi> ben(this);
      k.kart = new SiparisKarti(
          s_.kod, s, urunler_,
          [ben] {
            if (ben) ben->yenidenOku();
          },
          widget());
      k.kart->setProperty("anahtar", anahtar);
    } else if (k.dokum != dokum || k.urunSurumu != urunSurumu_) {
      // Called when the record's text or the product version differs from what the card last saw;
      // an unchanged order does not touch the card someone is working in.
      k.kart->guncelle(s, urunler_);
    }
    k.dokum = std::move(dokum);
    k.urunSurumu = urunSurumu_;
    sira.append(k.kart);
    yeni.insert(anahtar, std::move(k));
  }
  for (const OnayKaydi &eski : std::as_const(onayKartlari_)) bilesenler::cikarSonraSil(eski.kart);
  onayKartlari_ = std::move(yeni);
  // Moves just the cards out of place. With A, B in the layout and B, A wanted, B is taken out and
  // put in at 0, after which A already stands at 1 and is left alone.
  for (int i = 0; i < sira.size(); ++i) {
    if (onaylar_->count() > i && onaylar_->itemAt(i)->widget() == sira[i]) continue;
    onaylar_->removeWidget(sira[i]);
    onaylar_->insertWidget(i, sira[i]);
  }
  // A widget created under a parent that is already visible stays hidden until it is shown.
  for (QWidget *k : sira) k->show();
}

void SiparislerSayfasi::rezervasyonlariCiz(qint64 simdi, bool zorla) {
  using siparisler::detail::RezervasyonSatiri;
  const QList<int> yakin = siparisler::yakinRezervasyonlar(rezervasyonlar_, simdi, masaSuzgec_);
  // What of the rows the clock moves: which are shown, and their minutes. The
  // second's tick makes the rows anew only when one of them changed.
  QString anahtar;
  for (int i : yakin)
    anahtar += QString::number(i) + (RezervasyonSatiri::geldi(rezervasyonlar_[i], simdi) ? u'+' : u'-') +
               RezervasyonSatiri::zamanlama(rezervasyonlar_[i], simdi) + u'\n';
  // The key holds positions and times, not the other fields of a reservation. A caller that knows
  // the reservations themselves changed must pass `zorla`.
  if (!zorla && anahtar == rezAnahtari_) return;
  rezAnahtari_ = anahtar;
  bilesenler::duzeniBosalt(rezKutusu_);
  for (int i : yakin)
    rezKutusu_->addWidget(new siparisler::detail::RezervasyonSatiri(
        s_.kod, rezervasyonlar_[i], simdi, [this] { yenidenOku(); }, rezKutusu_->parentWidget()));
}

// `satirlar_` maps an order's id to its last drawn record and its row. The steps build on each
// other: bring the rows up to date, drop those whose order is gone, hide those filtered out, place
// the rest, then show them.
void SiparislerSayfasi::satirlariCiz(qint64 simdi) {
  const Json &liste = gunun();
  // Each row shown, hidden or replaced here would lay its whole list out
  // at once; the lists are laid out one time at the end instead.
  struct Duzenler {
    QVBoxLayout *a, *b;
    Duzenler(QVBoxLayout *x, QVBoxLayout *y) : a(x), b(y) {
      a->setEnabled(false);
      b->setEnabled(false);
    }
    ~Duzenler() {
      a->setEnabled(true);
      b->setEnabled(true);
      a->activate();
      b->activate();
    }
  } duzenler(acikKutusu_, bitenKutusu_);
  // The two lists hold positions in `liste`, so `liste` must not change while they are in use.
  const auto ayrim = siparisler::ayir(liste, masaSuzgec_, turSuzgec_);
  QSet<qint64> varolan;
  QList<qint64> acik;
  QList<qint64> biten;
  // Gives the id of the row for `liste[i]` after one of three outcomes: an equal record keeps its
  // row untouched, a changed total and lines are written into the row, and any other change or an
  // unknown id makes a new row.
  auto satir = [&](int i, QWidget *kutu) -> qint64 {
    const Json &s = liste[i];
    const qint64 no = siparis_arka::siparisKimligi(s);
    varolan.insert(no);
    auto it = satirlar_.find(no);
    if (it != satirlar_.end() && it->kayit != s && it->satir->yerindeGuncelle(it->kayit, s)) {
      it->kayit = s;
    } else if (it == satirlar_.end() || it->kayit != s) {
      if (it != satirlar_.end()) {
        // Deletion waits for the event loop for two reasons: the redraw may have been set off from
        // inside this very row, and `yerlestir` below still passes the old pointer to
        // `replaceWidget`.
        it->satir->hide();
        it->satir->deleteLater();
      }
      // Made in the list it goes to: entering its layout then moves it to no
      // other parent, which would polish all its widgets once more.
      auto *yeni = new SiparisSatiri(
          s_.kod, siparis_arka::panoSiparisi(s), simdi, [this] { yenidenOku(); },
          [this, no] { siparisAc(no); }, kutu);
      // Polished before it enters a layout, so that the first layout pass
      // already knows its size and the rows below it are placed once.
      yeni->ensurePolished();
      satirlar_.insert(no, SatirKaydi{s, yeni});
    }
    return no;
  };
  for (int i : ayrim.acik) acik.append(satir(i, acikKutusu_->parentWidget()));
  for (int i : ayrim.biten) biten.append(satir(i, bitenKutusu_->parentWidget()));
  // Orders the filters leave out count as present too. Their rows are kept and hidden, so clearing
  // a filter brings them back without building them again.
  for (int i = 0; i < static_cast<int>(liste.size()); ++i) {
    const qint64 no = siparis_arka::siparisKimligi(liste[i]);
    varolan.insert(no);
  }
  // Rows of orders that left the day's list.
  for (auto it = satirlar_.begin(); it != satirlar_.end();) {
    if (!varolan.contains(it.key())) {
      it->satir->hide();
      it->satir->deleteLater();
      it = satirlar_.erase(it);
    } else {
      ++it;
    }
  }
  // Does nothing when the rows are the same objects as last time. When one row of an equally long
  // list was redrawn, as in A, B, C becoming A, B2, C, just that place is exchanged.
  // `replaceWidget` hands back the old layout item, which the caller owns and must delete.
  auto yerlestir = [&](QVBoxLayout *kutu, const QList<qint64> &sira, QList<SiparisSatiri *> &onceki) {
    QList<SiparisSatiri *> yeni;
    yeni.reserve(sira.size());
    for (qint64 no : sira) yeni.append(satirlar_[no].satir);
    if (yeni == onceki) return;
    if (yeni.size() == onceki.size()) {
      // The same orders in the same places, some drawn afresh.
      for (int i = 0; i < yeni.size(); ++i)
        if (yeni[i] != onceki[i]) delete kutu->replaceWidget(onceki[i], yeni[i]);
    } else {
      while (QLayoutItem *o = kutu->takeAt(0)) delete o;
      // Only the layout items were deleted above; the rows belong to their parent widget and can
      // be added again.
      for (auto *r : yeni) kutu->addWidget(r);
    }
    onceki = std::move(yeni);
  };
  // Rows that are filtered out now wait hidden.
  QSet<qint64> gorunen(acik.begin(), acik.end());
  for (qint64 no : biten) gorunen.insert(no);
  for (auto it = satirlar_.begin(); it != satirlar_.end(); ++it)
    if (!gorunen.contains(it.key())) it->satir->hide();
  yerlestir(acikKutusu_, acik, acikSira_);
  yerlestir(bitenKutusu_, biten, bitenSira_);
  for (qint64 no : acik) {
    auto *r = satirlar_[no].satir;
    // A row that waited hidden has missed the ticks, so it gets the current time before it is
    // shown.
    r->zamanAyarla(simdi);
    r->show();
  }
  for (qint64 no : biten) {
    satirlar_[no].satir->show();
  }
  katla_->setVisible(!biten.isEmpty());
  katla_->setText(
      (bitenAcik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) +
      QStringLiteral("Tamamlananlar (%1) · teslim edilen paketler, ödemesi alınan masalar, silinenler — "
                     "ayrıntı Geçmiş'te")
          .arg(biten.size()));
  // Needs both the fold opened and something in it; `bitenAcik_` survives an empty list, so the
  // fold is still open when finished orders return.
  bitenler_->setVisible(bitenAcik_ && !biten.isEmpty());
  // Keeps the notice honest under a type filter: if a table's one order is hidden by "Gel-Al", the
  // lists are empty, but the table does have an order and the notice stays away. Before the first
  // answer it stays away as well.
  bool masaninVar = false;
  if (masaSuzgec_) {
    // The table's unpaid orders, whatever the type filter.
    const auto masaninki = siparisler::ayir(liste, masaSuzgec_, QString());
    masaninVar = !masaninki.acik.isEmpty() || !masaninki.biten.isEmpty();
  }
  masaBos_->setVisible(masaSuzgec_.has_value() && siparisler_->yuklu() && !masaninVar);
}

// Touches no order data and makes no new order rows. The pointers in `acikSira_` are good here
// because `satirlariCiz` renews that list in the same call in which it retires rows.
void SiparislerSayfasi::saniye() {
  const qint64 simdi = s_.saat();
  rezervasyonlariCiz(simdi, false);
  for (auto *r : std::as_const(acikSira_)) r->zamanAyarla(simdi);
}

// The lambda has nothing to wait for and runs to its end in this call. The order screen gets
// functions for the orders and tables, so each call sees the board's current lists; if the page is
// gone they return empty values.
void SiparislerSayfasi::siparisAc(qint64 no) {
  [](QPointer<SiparislerSayfasi> ben, qint64 no) -> QCoro::Task<> {
    auto *gid = new GozlenenDeger<qint64>(no);
    gid->setParent(ben);
    siparisler::SiparisEkraniGirdisi g;
    g.firma = ben->s_.kod;
    g.isletmeAdi = ben->s_.ad;
    g.siparisler = [ben] { return ben ? ben->siparisler_->degerYaDaBos() : Json(); };
    g.masalar = [ben] { return ben ? ben->masalar() : Json::array(); };
    // Unlike the orders, the products are handed over as they are at this moment.
    g.urunler = siparisler::pencereUrunleri(ben->urunler_);
    g.yenidenOku = [ben] {
      if (ben) ben->yenidenOku();
    };
    // The entry window is opened from the event loop, after the order screen's callback has
    // returned. With `ben` as the timer's context, nothing opens if the page is deleted first.
    g.masayaEkle = [ben](qint64 masa) {
      if (ben)
        QTimer::singleShot(
            0, ben, [ben, masa] { bilesenler::arkada(ben->yeniAc(std::nullopt, masa, std::nullopt), ben); });
    };
    g.duzenle = [ben](Json s) {
      if (ben)
        QTimer::singleShot(0, ben,
                           [ben, s] { bilesenler::arkada(ben->yeniAc(s, std::nullopt, std::nullopt), ben); });
    };
    siparisler::siparisEkraniAc(ben, std::move(g), no);
    co_return;
  }(QPointer<SiparislerSayfasi>(this), no);
}

// Opens the entry window in one of three ways: with `duzenle` for changing that record, with
// `masa` for adding to a table, with neither for a new order. `duzenle` decides the title when
// both are given. `ilk` brings lines already chosen. The task ends when the window closes.
QCoro::Task<> SiparislerSayfasi::yeniAc(std::optional<Json> duzenle, std::optional<qint64> masa,
                                        std::optional<SiparisGirisiGirdisi::IlkSecim> ilk) {
  QString baslik = QStringLiteral("Yeni sipariş");
  if (duzenle) {
    const siparis_arka::PanoSiparisi d = siparis_arka::panoSiparisi(*duzenle);
    baslik =
        (d.masa ? QStringLiteral("Masa ") + *d.masa : d.kaynakEtiketi) + QStringLiteral(" · sipariş düzenle");
  } else if (masa) {
    QString ad;
    for (const siparis_arka::PencereMasasi &m : siparis_arka::pencereMasalari(masalar()))
      if (m.id == *masa) ad = m.ad;
    baslik = QStringLiteral("Masa ") + ad + QStringLiteral(" · ek sipariş");
  }
  SiparisGirisiGirdisi g;
  g.kod = s_.kod;
  g.ad = s_.ad;
  for (const Json &m : masalar()) g.masalar << m;
  g.urunler = urunler_;
  g.ilkMasa = masa;
  g.tamPencere = true;
  g.ilkSecim = ilk;
  if (duzenle)
    g.duzenlenecek = SiparisGirisiGirdisi::Duzenlenecek{
        siparisler::id(*duzenle), siparis_girisi::duzenlenecekKalemler(*duzenle, urunler_)};
  const bool duzenleme = duzenle.has_value();
  QPointer<SiparislerSayfasi> ben(this);
  // While this is set `soylendi` drops spoken text, so a second entry window does not open over
  // this one.
  girisAcik_ = true;
  // The input is moved out of the lambda when the form is made, which is why it is mutable and may
  // be called once; `siparisPenceresi` does just that.
  std::function<QWidget *(std::function<void()>)> kurucu = [ben, g,
                                                            duzenleme](std::function<void()> kapat) mutable {
    // The window is closed before the page prints and reads again. The closing function needs no
    // page, while the rest is skipped if the page is gone.
    g.kaydedildi = [ben, kapat, duzenleme](const std::optional<Json> &s) {
      kapat();
      if (ben) ben->kaydedildi(s, duzenleme);
    };
    return new SiparisGirisi(std::move(g));
  };
  // Kept apart from the co_await for the reason given in `soylendi`.
  auto pencere = siparisler::siparisPenceresi(this, baslik, std::move(kurucu));
  co_await std::move(pencere);
  // The page may have been deleted while the window was open.
  if (ben) ben->girisAcik_ = false;
}

void SiparislerSayfasi::notGoster(const QString &metin) {
  not_ = metin;
  ciz();
  // With `this` as context the timer is dropped when the page goes first.
  QTimer::singleShot(s_.notSuresi, this, [this] {
    not_.clear();
    ciz();
  });
}

// An empty `s` means that a table was reserved and no order was made. A changed order is just read
// again; a new one is also printed if automatic printing is on.
void SiparislerSayfasi::kaydedildi(const std::optional<Json> &s, bool duzenleme) {
  if (!s) {
    notGoster(QStringLiteral("Masa rezerve edildi; Rezerve sayfasında görünür."));
  } else if (!duzenleme) {
    if (const std::optional<qint64> no = siparisler::kaydedilenNo(*s)) {
      const qint64 i = *no;
      // Printed here, so the board's own reads never print it.
      basilan_.insert(i);
      // Left without a value if no answer has been applied yet. Creating the set here would make
      // the other orders of the first answer look new, and the board would print them.
      if (bilinen_) bilinen_->insert(i);
    }
    if (fis::fisAyari().otomatik) fis::fisYazdir(*s, s_.ad);
  }
  yenidenOku();
}

// Has the spoken text resolved into order lines and opens the entry window with them. An error or
// unmatched products bring a notice but do not stop the window, which then holds whatever lines
// were found; when there is an error, the unmatched names are not reported.
void SiparislerSayfasi::soylendi(QString metin) {
  if (girisAcik_) return;
  bilesenler::bildir(this, QStringLiteral("\"") + metin + QStringLiteral("\" ürünlere çevriliyor…"), false,
                     2000);
  bilesenler::arkada(
      [](QPointer<SiparislerSayfasi> ben, QString metin) -> QCoro::Task<> {
        const Json cevap = co_await ses_mikrofon::konusmayiCoz(ben->s_.kod, metin);
        if (!ben) co_return;
        siparisler::SesliSiparis sesli = siparisler::sesliSiparis(cevap);
        SiparisGirisiGirdisi::IlkSecim ilk;
        ilk.kalemler = std::move(sesli.kalemler);
        if (sesli.hata)
          bilesenler::bildir(ben,
                             *sesli.hata + QStringLiteral(" (Söylenen: \"") + metin + QStringLiteral("\")"));
        else if (!sesli.eslesmeyen.isEmpty())
          bilesenler::bildir(
              ben, QStringLiteral("Menüde bulunamadı: ") + sesli.eslesmeyen.join(QStringLiteral(", ")));
        // Made apart from the co_await: GCC 12 destroys by-value arguments
        // of a coroutine called inside a co_await expression twice.
        auto form = ben->yeniAc(std::nullopt, std::nullopt, std::move(ilk));
        co_await std::move(form);
      }(QPointer<SiparislerSayfasi>(this), std::move(metin)),
      this);
}

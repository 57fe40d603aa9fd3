/*
 * Shows a courier firm's couriers from one status record: request and shortage chips, the boxes
 * they open, a map and a searchable list with one row opened at a time. yukle() reads the record
 * into durum_ and ciz() builds the content from it; the chips and the selection only change a
 * member and call ciz() again. The selection is a courier's phone number in secili_, shared by the
 * map and the rows. Because every redraw replaces the drawn content, widgets holding a user's
 * input are first moved onto the page itself and then placed into the new content. Typing in the
 * search box only hides or shows rows already built.
 */
#include "kuryeler/teslim_kurye_firmasi.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "kuryeler/teslim_gorev.h"
#include "ortak/ekip/ilan_taslagi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/teslim/araci_haritasi.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_kurye_paylasimi.h"
#include "ortak/teslim/teslim_kurye_talebi.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "veri/kurye_gorev_okuma.h"

using kurye_renkleri::R;
using ogeler::Rol;

namespace {

QColor kfRenk(R r) { return kurye_renkleri::renk(r); }

// A courier row's badge, a little apart from what stands before it.
QLabel *kfRozet(const QString &metin, const QColor &zemin, const QColor &yazi, QWidget *ust) {
  auto *l = ogeler::paletRozeti(metin, zemin, yazi, ust, QStringLiteral("margin-left:6px;"));
  // As the rows always had it: as wide as its place.
  l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return l;
}

// A tappable row.
using Satir = bilesenler::Tiklanir<QFrame>;

}  // namespace

namespace teslim_kurye {

// Turns a task's kind into the text shown for it. A kind that is not in the table comes back
// unchanged, so a new kind shows its raw key instead of an empty label.
QString gorevEtiketi(const QString &tur) {
  static const QHash<QString, QString> m = {
      {QStringLiteral("firma"), QStringLiteral("Firma")},
      {QStringLiteral("ortakHavuz"), QStringLiteral("Ortak havuz")},
      {QStringLiteral("ilan"), QStringLiteral("Paket ilanları")},
      {QStringLiteral("genelHavuz"), QStringLiteral("Genel havuz")},
      {QStringLiteral("teklif"), QStringLiteral("Beklemede (firmanın onayında)")},
  };
  return m.value(tur, tur);
}

// Matches the query against name, phone, courier number and firm names joined by spaces, without
// regard to case. Since it is one joined text, a query may run over a field's end: "ali 555" finds
// a courier named Ali whose phone starts with 555. A blank query matches everyone.
bool aramaUyar(const kurye_gorev_okuma::DurumKuryesi &k, const QString &sorgu) {
  const QString q = sorgu.trimmed().toLower();
  if (q.isEmpty()) return true;
  const QStringList parcalar{k.ad, k.tel, k.kuryeNo, k.firmalar.join(QLatin1Char(' '))};
  return parcalar.join(QLatin1Char(' ')).toLower().contains(q);
}

// How many couriers to advertise for: the firms' shortages added up, less the idle couriers.
// Shortages of 2 and 3 with 2 idle give 3; with 5 idle the result is empty, not 0, so callers can
// test it directly. A negative idle count is taken as 0 and cannot raise the number.
std::optional<int> ilanSayisi(const kurye_gorev_okuma::FirmaDurumu &durum) {
  int m = 0;
  for (const kurye_gorev_okuma::DurumEksigi &e : durum.eksikler) m += e.eksik;
  const int bosta = std::max(0, durum.bostaKurye);
  if (m > bosta) return m - bosta;
  return std::nullopt;
}

// Parses the raw status first, so both overloads share one calculation.
std::optional<int> ilanSayisi(const Json &durum) {
  return ilanSayisi(kurye_gorev_okuma::firmaDurumuKaydi(durum));
}

}  // namespace teslim_kurye

// Builds the lasting frame once: read state, slot for the redrawn top content, map, list card and
// refresh button. The map and the list card start hidden, because they have nothing to show until
// a status arrives. Two independent reads are started, the status and the employment map, and may
// finish in either order.
TeslimKuryeFirmasiKuryeleri::TeslimKuryeFirmasiKuryeleri(QString kod, std::optional<QString> secili,
                                                         QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), secili_(std::move(secili)) {
  setObjectName(QStringLiteral("TeslimKuryeFirmasiKuryeleri"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(12);
  // The panel's read state: until the first status, and its failure with
  // "Yeniden dene"; the panel draws its content beside it.
  okuma_ = new OkumaDurumu(nullptr, this);
  okuma_->setObjectName(QStringLiteral("panelOkumasi"));
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  // A retry goes through the same yukle() as the first read, the timer and the "Yenile" button.
  okuma_->yenidenDenemeAyarla([this] { bilesenler::arkada(yukle(), this); });
  dz->addWidget(okuma_);
  ust_ = new QVBoxLayout;
  ust_->setSpacing(12);
  dz->addLayout(ust_);

  const QScreen *ekran = QGuiApplication::primaryScreen();
  // The map takes 70% of the screen's usable height: 1000 pixels give 700. Without a screen 800 is
  // assumed, giving 560.
  const double yukseklik = 0.7 * (ekran ? ekran->availableGeometry().height() : 800);
  // A map point's id is the courier's phone, so tapping a point selects or closes the same courier
  // as tapping the row.
  harita_ = new AraciHaritasi(
      yukseklik, [this](const AraciNoktasi &n) { sec(n.id); }, this);
  harita_->hide();
  dz->addWidget(harita_);

  listeKarti_ = new QFrame(this);
  listeKarti_->setObjectName(QStringLiteral("kuryeListesiKarti"));
  ogeler::rol(listeKarti_, Rol::kart, QStringLiteral("border-radius:12px;"));
  auto *ld = new QVBoxLayout(listeKarti_);
  ld->setContentsMargins(12, 12, 12, 12);
  arama_ = new QLineEdit(listeKarti_);
  arama_->setObjectName(QStringLiteral("kuryeAra"));
  arama_->setPlaceholderText(QStringLiteral("🔍 Kurye ara"));
  // Filtering leaves the rows in place, so typing neither reads the status again nor rebuilds an
  // open row.
  connect(arama_, &QLineEdit::textChanged, this, [this] { suz(); });
  ld->addWidget(arama_);
  satirDuzeni_ = new QVBoxLayout;
  satirDuzeni_->setSpacing(0);
  ld->addLayout(satirDuzeni_);
  listeKarti_->hide();
  dz->addWidget(listeKarti_);
  auto *yenile = new QPushButton(QStringLiteral("Yenile"), this);
  yenile->setObjectName(QStringLiteral("panelYenile"));
  ogeler::rol(yenile, Rol::sonukBaglanti, QStringLiteral("text-decoration:underline;font-size:12px;"));
  connect(yenile, &QPushButton::clicked, this, [this] { bilesenler::arkada(yukle(), this); });
  dz->addWidget(yenile, 0, Qt::AlignLeft);
  dz->addStretch(1);

  bilesenler::arkada(yukle(), this);
  yenileme_.araliklaYenile(this, [this] { bilesenler::arkada(yukle(), this); });
  // The coroutine takes its values as parameters, not captures. Parameters are copied into the
  // coroutine's frame and live across the wait, while captures would belong to the lambda object,
  // which is gone once the constructor returns.
  auto istihdam = [](QPointer<TeslimKuryeFirmasiKuryeleri> ben, QString kod) -> QCoro::Task<> {
    QMap<QString, QString> m = co_await teslim_kurye::istihdamlarOku(kod);
    // The page may have been closed during the wait; no member may be touched before this check.
    if (!ben) co_return;
    ben->istihdam_ = std::move(m);
    // Only the rows use the employment map, so only the list is redrawn. If no status has arrived
    // yet this does nothing, and the first full drawing picks the map up.
    ben->listeyiCiz();
  };
  bilesenler::arkada(istihdam(QPointer(this), kod_), this);
  // With no status read yet, this puts the page into its loading state.
  ciz();
}

// Stops the periodic refresh, whose callback uses this page.
TeslimKuryeFirmasiKuryeleri::~TeslimKuryeFirmasiKuryeleri() { yenileme_.durdur(); }

// Reads the status and redraws on success. An exception is kept in a variable instead of being
// handled in the catch block, so that a thrown failure and an empty answer take the same path
// after the check that the page still exists.
QCoro::Task<> TeslimKuryeFirmasiKuryeleri::yukle() {
  QPointer<TeslimKuryeFirmasiKuryeleri> ben(this);
  std::optional<kurye_gorev_okuma::FirmaDurumu> d;
  std::exception_ptr hata;
  try {
    d = co_await kurye_gorev_okuma::firmaDurumuOku(kod_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata || !d) {
    // A status once read stays silently; the next refresh tries again. Before
    // one, the failure is said in the read state.
    if (!durum_) {
      // An empty answer without an exception has no error to pass on, so the read state gets an
      // empty text instead.
      if (hata)
        okuma_->hata(hata);
      else
        okuma_->hata(QString());
    }
    co_return;
  }
  durum_ = std::move(d);
  ciz();
}

// Selecting the selected courier again clears the selection, so a second tap closes the row. With
// 555 open, 555 leaves none open, while 556 closes 555 and opens 556.
void TeslimKuryeFirmasiKuryeleri::sec(const QString &tel) {
  secili_ = secili_ == tel ? std::nullopt : std::optional<QString>(tel);
  ciz();
}

// The requests and shortage boxes exclude each other: toggling one always closes the other, here
// and in eksiklerDegistir().
void TeslimKuryeFirmasiKuryeleri::isteklerDegistir() {
  istekler_ = !istekler_;
  eksikler_ = false;
  ciz();
}

void TeslimKuryeFirmasiKuryeleri::eksiklerDegistir() {
  eksikler_ = !eksikler_;
  istekler_ = false;
  ciz();
}

// Computes the number from the current status instead of taking it from the button's text. Nothing
// happens before the first status or when the idle couriers cover the shortage.
void TeslimKuryeFirmasiKuryeleri::ilanVer() {
  if (!durum_) return;
  const std::optional<int> k = teslim_kurye::ilanSayisi(*durum_);
  if (!k) return;
  IlanTaslagi t;
  t.kisi = *k;
  t.meslek = QStringLiteral("Kurye");
  t.kaynak = QStringLiteral("mesaiPlani");
  // The draft is stored before the page is opened, so it is already in place when the posting page
  // comes up.
  ilan::ilanTaslagi().ayarla(t);
  panel::sayfaAc(Sayfa::ilan);
}

// The shift flag is set before the courier is selected, so it already has its new value when the
// selection changes. Both buttons of an open row come here and differ only in this flag.
void TeslimKuryeFirmasiKuryeleri::kuryeyeGit(const QString &tel, bool mesai) {
  kurye_detay::kuryeMesaiAc().ayarla(mesai);
  kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, QStringLiteral("ana")});
}

// Phones of the rows that pass the search, in drawn order. isHidden() tells whether the row itself
// was hidden; isVisible() would also be false for every row while the page is off screen.
QStringList TeslimKuryeFirmasiKuryeleri::satirlar() const {
  QStringList l;
  if (!satirIcerik_) return l;
  for (QWidget *w :
       satirIcerik_->findChildren<QWidget *>(QStringLiteral("kuryeSatiri"), Qt::FindDirectChildrenOnly))
    if (!w->isHidden()) l << w->property("tel").toString();
  return l;
}

// Rebuilds everything that depends on the status; it may be called at any time, also before the
// first read. The signal is sent on both paths, so a listener also learns of the loading and
// failure states.
void TeslimKuryeFirmasiKuryeleri::ciz() {
  if (!durum_) {
    // A failed first read keeps its failure text until the next read.
    if (okuma_->durum() != OkumaDurumu::Durum::Hata) okuma_->yukleniyor();
    harita_->hide();
    listeKarti_->hide();
    Q_EMIT cizildi();
    return;
  }
  okuma_->icerikGoster();
  const kurye_gorev_okuma::FirmaDurumu &d = *durum_;
  // The client firms' requests and the support-courier form keep their
  // state across redraws too.
  QPointer<TeslimAraciFirmaTalepleri> talepler;
  // QPointers, because either widget may be absent: on the first drawing there is no old content
  // to take them from.
  QPointer<TeslimAraciDestekGonder> destekFormu;
  if (ustIcerik_) {
    talepler = ustIcerik_->findChild<TeslimAraciFirmaTalepleri *>(QString(), Qt::FindDirectChildrenOnly);
    if (auto *kart =
            ustIcerik_->findChild<QFrame *>(QStringLiteral("destekKarti"), Qt::FindDirectChildrenOnly))
      destekFormu = kart->findChild<TeslimAraciDestekGonder *>(QString(), Qt::FindDirectChildrenOnly);
  }
  // These must leave the old content before it is discarded, since a parent widget deletes its
  // children. The sharing widget may already be outside it if the requests box was closed; moving
  // it again does no harm.
  for (QWidget *w : {paylasim_.data(), static_cast<QWidget *>(talepler.data()),
                     static_cast<QWidget *>(destekFormu.data())})
    if (w) {
      w->hide();
      w->setParent(this);
    }
  if (ustIcerik_) bilesenler::cikarSonraSil(ustIcerik_);
  ustIcerik_ = new QWidget(this);
  auto *ud = new QVBoxLayout(ustIcerik_);
  ud->setContentsMargins(0, 0, 0, 0);
  ud->setSpacing(12);
  ust_->addWidget(ustIcerik_);

  ustSatiriCiz(ud, d);
  if (istekler_) isteklerKutusu(ud, d);
  talepVeDestek(ud, d, talepler, destekFormu);
  if (eksikler_) eksiklerKutusu(ud, d);
  // 6. the map
  QList<AraciNoktasi> noktalar;
  // Stays empty when nobody is selected or the selected courier has no position; the selection
  // itself is still passed to the map.
  std::optional<KonumNoktasi> odak;
  for (const kurye_gorev_okuma::DurumKuryesi &k : d.kuryeler) {
    const std::optional<double> lat = k.lat;
    const std::optional<double> lng = k.lng;
    // A courier lacking either coordinate is left off the map but keeps a row in the list.
    if (!lat || !lng) continue;
    AraciNoktasi p{k.ad, k.mesaide, k.tel, *lat, *lng, QStringLiteral("kurye")};
    noktalar << p;
    if (secili_ && p.id == *secili_) odak = KonumNoktasi{*lat, *lng};
  }
  // The selection is passed with its kind in front, while the points carry the bare phone as id
  // and the kind separately: phone 555 is selected as "kurye:555".
  harita_->ayarla(noktalar, secili_ ? std::optional(QStringLiteral("kurye:") + *secili_) : std::nullopt,
                  odak);
  harita_->show();
  listeKarti_->show();
  listeyiCiz();
  Q_EMIT cizildi();
}

// 1. top row: the requests and missing chips and the shift counts.
void TeslimKuryeFirmasiKuryeleri::ustSatiriCiz(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d) {
  auto *ustSatir = new QHBoxLayout;
  // Sharing and shift requests are counted together: 2 and 1 give "İstekler (3)". At 0 the number
  // is left out.
  const int istekSayisi = d.istekler + d.mesaiIstekleri;
  QString istekMetni = QStringLiteral("İstekler");
  if (istekSayisi >= 1) istekMetni += QStringLiteral(" (%1)").arg(istekSayisi);
  istekMetni += istekler_ ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
  auto *ic = teslim_ortak::cipDugme(
      istekMetni, [this] { isteklerDegistir(); }, istekler_, std::nullopt, ustIcerik_);
  ic->setObjectName(QStringLiteral("isteklerCipi"));
  ustSatir->addWidget(ic);
  // The chip shows the full shortage, without taking off idle couriers, so it can be higher than
  // the number on the posting button: 5 missing with 2 idle show 5 here and 3 there.
  int m = 0;
  for (const kurye_gorev_okuma::DurumEksigi &e : d.eksikler) m += e.eksik;
  QString eksikMetni = QStringLiteral("Eksikler");
  if (m >= 1) eksikMetni += QStringLiteral(" %1").arg(m);
  auto *ec = teslim_ortak::cipDugme(
      eksikMetni, [this] { eksiklerDegistir(); }, eksikler_, kfRenk(R::eksik), ustIcerik_);
  ec->setObjectName(QStringLiteral("eksiklerCipi"));
  ustSatir->addWidget(ec);
  // Couriers on shift are counted from the list, while the idle number is taken from the status as
  // it stands.
  int mesaide = 0;
  for (const kurye_gorev_okuma::DurumKuryesi &k : d.kuryeler)
    if (k.mesaide) ++mesaide;
  auto *sayilar = new QLabel(
      QStringLiteral("%1 / %2 mesaide · %3 boşta").arg(mesaide).arg(d.kuryeler.size()).arg(d.bostaKurye),
      ustIcerik_);
  sayilar->setObjectName(QStringLiteral("mesaiSayilari"));
  ogeler::rol(sayilar, Rol::orta);
  ustSatir->addWidget(sayilar);
  ustSatir->addStretch(1);
  ud->addLayout(ustSatir);
}

// 2. requests box: the sharing requests and the shift requests' link.
void TeslimKuryeFirmasiKuryeleri::isteklerKutusu(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d) {
  // Created when the box is first opened and reused afterwards, so closing and reopening the box
  // keeps its state. The show() below is needed because ciz() hid it while moving it.
  if (!paylasim_) paylasim_ = new TeslimKuryePaylasimi(kod_, std::nullopt, false, ustIcerik_);
  ud->addWidget(paylasim_);
  paylasim_->show();
  const int mi = d.mesaiIstekleri;
  if (mi > 0) {
    auto *s = new QHBoxLayout;
    auto *l = new QLabel(QStringLiteral("%1 mesai isteği · ").arg(mi), ustIcerik_);
    ogeler::rol(l, Rol::orta);
    s->addWidget(l);
    auto *b = new QPushButton(QStringLiteral("Firmalar"), ustIcerik_);
    ogeler::rol(b, Rol::baglanti, QStringLiteral("text-decoration:underline;"));
    connect(b, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::firmalar); });
    s->addWidget(b);
    s->addStretch(1);
    ud->addLayout(s);
  }
}

// 3. and 4.: the client firms' requests and the support-courier form, both
// kept from the last drawing when there was one.
void TeslimKuryeFirmasiKuryeleri::talepVeDestek(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d,
                                                QPointer<TeslimAraciFirmaTalepleri> talepler,
                                                QPointer<TeslimAraciDestekGonder> destekFormu) {
  if (!talepler) talepler = new TeslimAraciFirmaTalepleri(kod_, ustIcerik_);
  ud->addWidget(talepler);
  talepler->show();
  auto *destek = new QFrame(ustIcerik_);
  destek->setObjectName(QStringLiteral("destekKarti"));
  ogeler::rol(destek, Rol::kart, QStringLiteral("border-radius:12px;"));
  auto *dd = new QVBoxLayout(destek);
  auto *db = new QLabel(QStringLiteral("Destek kurye gönder"), destek);
  ogeler::rol(db, Rol::metin, QStringLiteral("font-weight:600;"));
  dd->addWidget(db);
  // The form keeps its choices while the client list stays the same.
  QList<TeslimAraciDestekGonder::Firma> firmalar;
  for (const teslim_kurye::FirmaSecimi &f : d.firmalar)
    firmalar << TeslimAraciDestekGonder::Firma{f.ad, f.kod};
  // The client list as one text, a "code=name" line per firm, to be compared with the text stored
  // on the kept form. A changed name, code or order counts as a change; a firm without a name
  // counts as having an empty one.
  QStringList kodlar;
  for (const auto &f : firmalar) kodlar << f.kod + QLatin1Char('=') + f.ad.value_or(QString());
  const QString anahtar = kodlar.join(QLatin1Char('\n'));
  // The form received its firms when it was built, so a different list means a new form, and the
  // choices made in the old one are dropped.
  if (destekFormu && destekFormu->property("firmalar").toString() != anahtar) {
    bilesenler::cikarSonraSil(destekFormu);
    destekFormu = nullptr;
  }
  if (!destekFormu) {
    destekFormu = new TeslimAraciDestekGonder(kod_, firmalar, std::nullopt, {}, destek);
    destekFormu->setProperty("firmalar", anahtar);
  }
  // The form must be a direct child of this card, because the next ciz() looks for it only there.
  destekFormu->setParent(destek);
  dd->addWidget(destekFormu);
  destekFormu->show();
  ud->addWidget(destek);
}

// 5. missing box: the firms short of couriers and the posting button.
void TeslimKuryeFirmasiKuryeleri::eksiklerKutusu(QVBoxLayout *ud, const kurye_gorev_okuma::FirmaDurumu &d) {
  auto *kutu = new QWidget(ustIcerik_);
  kutu->setObjectName(QStringLiteral("eksiklerKutusu"));
  auto *kd = new QVBoxLayout(kutu);
  kd->setContentsMargins(0, 0, 0, 0);
  if (d.eksikler.isEmpty()) {
    auto *y = new QLabel(QStringLiteral("Eksik yok."), kutu);
    ogeler::rol(y, Rol::ikincil);
    kd->addWidget(y);
  }
  for (const kurye_gorev_okuma::DurumEksigi &e : d.eksikler) {
    auto *s = new QHBoxLayout;
    auto *l = new QLabel(e.firmaAd.value_or(QStringLiteral("İşletme")), kutu);
    // Firm names are data; plain text keeps any markup in them from being rendered.
    l->setTextFormat(Qt::PlainText);
    ogeler::rol(l, Rol::metin, QStringLiteral("font-weight:bold;"));
    s->addWidget(l);
    s->addWidget(kfRozet(QStringLiteral("%1 kurye eksik").arg(e.eksik), kfRenk(R::dolduZemin),
                         kfRenk(R::dolduYazi), kutu));
    s->addStretch(1);
    kd->addLayout(s);
  }
  // Offered only when the shortage exceeds the idle couriers, so firms can be listed above with no
  // button below them.
  if (const std::optional<int> k = teslim_kurye::ilanSayisi(d)) {
    auto *b = new QPushButton(QStringLiteral("İlan ver (%1 kurye)").arg(*k), kutu);
    b->setObjectName(QStringLiteral("ilanVer"));
    ogeler::rol(b, Rol::birincil);
    connect(b, &QPushButton::clicked, this, [this] { ilanVer(); });
    kd->addWidget(b, 0, Qt::AlignLeft);
  }
  ud->addWidget(kutu);
}

// Rebuilds the rows from the stored status. Called by ciz() and also on its own when the
// employment map arrives.
void TeslimKuryeFirmasiKuryeleri::listeyiCiz() {
  if (!durum_) return;
  // the task sections live on; they are taken out before the rows go
  for (const auto &g : std::as_const(gorevler_))
    if (g) {
      g->hide();
      g->setParent(this);
    }
  if (satirIcerik_) bilesenler::cikarSonraSil(satirIcerik_);
  // The entries refer to the old rows' widgets, so they go together with them, before suz() walks
  // the list again.
  satirlar_.clear();
  satirIcerik_ = new QWidget(listeKarti_);
  auto *sd = new QVBoxLayout(satirIcerik_);
  sd->setContentsMargins(0, 0, 0, 0);
  sd->setSpacing(0);
  for (const kurye_gorev_okuma::DurumKuryesi &k : durum_->kuryeler) {
    QWidget *satir = kuryeSatiri(k);
    sd->addWidget(satir);
    auto *cizgi = new QFrame(satirIcerik_);
    cizgi->setFrameShape(QFrame::HLine);
    ogeler::rol(cizgi, Rol::kart, QStringLiteral("max-height:1px;border:none;"));
    sd->addWidget(cizgi);
    satirlar_.append({k, satir, cizgi});
  }
  // Applies the current search before the new rows are put into the layout, so a refresh keeps the
  // filter and does not flash rows that should be hidden.
  suz();
  satirDuzeni_->addWidget(satirIcerik_);
}

// Hides each row together with the line under it. It sends cizildi() itself, so a full drawing
// sends the signal twice: here and at the end of ciz().
void TeslimKuryeFirmasiKuryeleri::suz() {
  const QString sorgu = arama_->text();
  for (const Satirlar &s : std::as_const(satirlar_)) {
    const bool gorunur = teslim_kurye::aramaUyar(s.kurye, sorgu);
    s.satir->setVisible(gorunur);
    s.cizgi->setVisible(gorunur);
  }
  Q_EMIT cizildi();
}

// Builds one courier's row and, for the selected courier, the open box under it. It reads durum_
// directly for the task section, so a status must be present.
QWidget *TeslimKuryeFirmasiKuryeleri::kuryeSatiri(const kurye_gorev_okuma::DurumKuryesi &k) {
  const QString tel = k.tel;
  const bool secili = secili_ && *secili_ == tel;
  auto *kap = new QWidget(satirIcerik_);
  kap->setObjectName(QStringLiteral("kuryeSatiri"));
  // satirlar() reads the phone back from this property.
  kap->setProperty("tel", tel);
  auto *kd = new QVBoxLayout(kap);
  kd->setContentsMargins(0, 0, 0, 0);
  kd->setSpacing(0);
  auto *satir = new Satir(nullptr, kap);
  satir->setObjectName(QStringLiteral("satir"));
  satir->setCursor(Qt::PointingHandCursor);
  satir->setAttribute(Qt::WA_StyledBackground);
  // The "#satir" selector limits the background to the row itself; a bare rule would also reach
  // the labels and badges inside it.
  satir->setStyleSheet(
      QStringLiteral("#satir{background:%1;}")
          .arg(secili ? kurye_renkleri::css(R::seciliSatir) : tema::css(tema::renk(tema::Rol::yuzey))));
  // The phone is captured by value, because k belongs to the status, which the next read replaces.
  satir->tiklaninca([this, tel] { sec(tel); });
  auto *sd = new QHBoxLayout(satir);
  sd->setContentsMargins(8, 6, 8, 6);
  const bool molada = k.molada;
  const bool mesaide = k.mesaide;
  auto *nokta = new QLabel(satir);
  nokta->setFixedSize(10, 10);
  // A break wins over being on shift, so a courier with both flags gets the break colour; the
  // status text in the open box follows the same order. The 5 pixel radius makes the 10 pixel
  // square a circle.
  nokta->setStyleSheet(QStringLiteral("background:%1;border-radius:5px;")
                           .arg(kurye_renkleri::css(molada    ? R::moladaNokta
                                                    : mesaide ? R::mesaideAcikNokta
                                                              : R::pasifNokta)));
  sd->addWidget(nokta);
  const QString yaziRengi =
      secili ? kurye_renkleri::css(R::harfYazi) : tema::css(tema::renk(tema::Rol::metin));
  auto *adE = new KisaltanEtiket(k.doluAd.value_or(tel), satir);
  adE->setObjectName(QStringLiteral("kuryeAdi"));
  adE->setStyleSheet(QStringLiteral("font-weight:bold;color:%1;").arg(yaziRengi));
  sd->addWidget(adE, 1);
  // The mark is missing until the employment map has been read, and stays missing for phones it
  // does not contain.
  if (istihdam_.contains(tel)) sd->addWidget(new IstihdamHarfi(istihdam_.value(tel), satir));
  const QStringList &firmalar = k.firmalar;
  if (!firmalar.isEmpty()) {
    auto *f = new KisaltanEtiket(firmalar.join(QStringLiteral(", ")), satir);
    f->setObjectName(QStringLiteral("firmalar"));
    QColor c = kfRenk(R::firmalarYazi);
    // On the selected row's different background the text colour is brightened to 1.9 times its
    // value; the task name below is treated the same way.
    if (secili) c = c.lighter(190);
    f->setStyleSheet(QStringLiteral("color:%1;").arg(tema::css(c)));
    sd->addWidget(f, 1);
  }
  const std::optional<kurye_gorev_okuma::DurumGorevi> &gorev = k.gorev;
  const QString tur = gorev ? gorev->tur : QString();
  // Only pool and posting tasks are named in the row itself. A "firma" or "teklif" task appears
  // only in the open box, and having no task at all gets its own badge.
  if (gorev && (tur == u"ortakHavuz" || tur == u"ilan" || tur == u"genelHavuz")) {
    auto *g = new QLabel(gorev->doluAd.value_or(teslim_kurye::gorevEtiketi(tur)), satir);
    g->setTextFormat(Qt::PlainText);
    g->setObjectName(QStringLiteral("gorevAdi"));
    QColor c = kfRenk(R::gorevYazi);
    if (secili) c = c.lighter(190);
    g->setStyleSheet(QStringLiteral("color:%1;").arg(tema::css(c)));
    sd->addWidget(g);
  }
  const int paket = k.paket;
  if (paket > 0)
    sd->addWidget(
        kfRozet(QStringLiteral("%1 paket").arg(paket), kfRenk(R::moladaZemin), kfRenk(R::moladaYazi), satir));
  if (k.izinli)
    sd->addWidget(kfRozet(QStringLiteral("izinli"), kfRenk(R::yanZemin), kfRenk(R::yanYazi), satir));
  if (!gorev)
    sd->addWidget(kfRozet(QStringLiteral("görevsiz"), kfRenk(R::dolduZemin), kfRenk(R::dolduYazi), satir));
  kd->addWidget(satir);
  // Closed rows end here, so a courier's task section is not created until that row is first
  // opened.
  if (!secili) return kap;

  // the open row's box
  auto *kutu = new QFrame(kap);
  kutu->setObjectName(QStringLiteral("acikKutu"));
  kutu->setAttribute(Qt::WA_StyledBackground);
  kutu->setStyleSheet(QStringLiteral("#acikKutu{background:%1;border-left:4px solid %2;}")
                          .arg(kurye_renkleri::css(R::kutuZemin), kurye_renkleri::css(R::kutuKenar)));
  auto *bd = new QVBoxLayout(kutu);
  bd->setContentsMargins(12, 8, 8, 8);
  QString durumSatiri = molada    ? QStringLiteral("Molada")
                        : mesaide ? QStringLiteral("Mesaide")
                                  : QStringLiteral("Mesai dışı");
  if (const std::optional<qint64> z = k.zaman)
    durumSatiri += QStringLiteral(" · konum ") + tema::saatMetni(*z);
  durumSatiri += QStringLiteral(" · ");
  auto *ds = new QLabel(kutu);
  ds->setObjectName(QStringLiteral("durumSatiri"));
  ds->setTextFormat(Qt::RichText);
  // The label renders rich text, so the plain part is escaped and only the bold piece is markup.
  // For a courier on leave that piece takes the place of today's delivery count.
  if (k.izinli)
    ds->setText(
        durumSatiri.toHtmlEscaped() +
        QStringLiteral("<b style=\"color:%1\">bugün izinli</b>").arg(kurye_renkleri::css(R::izinliYazi)));
  else
    ds->setText((durumSatiri + QStringLiteral("bugün %1 teslim").arg(k.bugun)).toHtmlEscaped());
  ogeler::rol(ds, Rol::ikincil, QStringLiteral("font-size:12px;"));
  bd->addWidget(ds);
  auto *gs = new QLabel(kutu);
  gs->setObjectName(QStringLiteral("gorevSatiri"));
  gs->setTextFormat(Qt::RichText);  // the task's name is escaped below
  if (!gorev)
    gs->setText(QStringLiteral("Görev: <b>yok (mesai başlatamaz)</b>"));
  else
    gs->setText(QStringLiteral("Görev: <b>") +
                (teslim_kurye::gorevEtiketi(tur) + QStringLiteral(" · ") + gorev->ad).toHtmlEscaped() +
                QStringLiteral("</b>"));
  ogeler::rol(gs, Rol::metin);
  bd->addWidget(gs);
  // One task section is kept per phone; the lookup adds an empty entry the first time. A reused
  // section keeps its own state and is only given the new pools and firms, so a periodic refresh
  // does not reset what the user is doing in it.
  QPointer<TeslimGorevBolumu> &g = gorevler_[tel];
  if (!g)
    g = new TeslimGorevBolumu(
        kod_, tel, durum_->havuzlar, durum_->firmalar, [this] { bilesenler::arkada(yukle(), this); }, kutu);
  else
    g->girdiAyarla(durum_->havuzlar, durum_->firmalar);
  // The box is new at every drawing, so a kept section, which listeyiCiz() moved out and hid, has
  // to be placed into it and shown again.
  g->setParent(kutu);
  bd->addWidget(g);
  g->show();
  auto *dugmeler = new QHBoxLayout;
  auto *ayrinti = new QPushButton(QStringLiteral("Ayrıntı"), kutu);
  ayrinti->setObjectName(QStringLiteral("ayrinti"));
  ogeler::rol(ayrinti, Rol::sessiz);
  connect(ayrinti, &QPushButton::clicked, this, [this, tel] { kuryeyeGit(tel, false); });
  auto *mesai = new QPushButton(QStringLiteral("Mesai düzenle"), kutu);
  mesai->setObjectName(QStringLiteral("mesaiDuzenle"));
  ogeler::rol(mesai, Rol::cizgili);
  connect(mesai, &QPushButton::clicked, this, [this, tel] { kuryeyeGit(tel, true); });
  dugmeler->addWidget(ayrinti);
  dugmeler->addWidget(mesai);
  dugmeler->addStretch(1);
  bd->addLayout(dugmeler);
  kd->addWidget(kutu);
  return kap;
}

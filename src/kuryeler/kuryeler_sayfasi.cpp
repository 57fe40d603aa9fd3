/*
 * Shows the couriers of a business as a paged list of cards, inside a page that also holds a map
 * panel and a settings pane. Data reaches the list through several streams whose callbacks only
 * store what came and queue a redraw; the drawing then joins the stored values by phone number
 * into one input per card. The page rebuilds its whole body at each change of state, but first
 * moves its long-lived panels out of the old body so that their streams and state survive. A map
 * request travels through the shared focus value: a card sets it, and the page takes it, empties
 * it and redraws with the map open. The outer section swaps between this page and the page of one
 * selected courier.
 */
#include "kuryeler/kuryeler_sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "kuryeler/gorev_kurallari.h"
#include "kuryeler/katilim_talepleri.h"
#include "kuryeler/kurye_detay.h"
#include "kuryeler/kurye_karti.h"
#include "kuryeler/teslim_kurye_ayarlari.h"
#include "kuryeler/teslim_kurye_firmasi.h"
#include "kuryeler/teslim_kurye_ozeti.h"
#include "ortak/ekip/calisan_notu.h"
#include "ortak/ekip/engel_ve_mazeret.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "ortak/teslim/teslim_ortak_kuryeler.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"
#include "veri/kurye_islemleri.h"

namespace kuryeler_sayfasi {

// The page is clamped, so a page number left over from a longer list falls back to the last page.
// With 65 couriers and page 5 there are (65 + 29) / 30 = 3 pages, the valid page is 2, and the
// range runs from 60 to 65.
Sayfalama sayfala(int adet, int sayfa) {
  Sayfalama s;
  s.sayfaSayisi = (adet + 29) / 30;
  // No couriers means no pages, and std::clamp must not get an upper bound of -1 below its lower
  // bound 0. In that case the page and both ends of the range are 0.
  s.gecerli = s.sayfaSayisi == 0 ? 0 : std::clamp(sayfa, 0, s.sayfaSayisi - 1);
  s.bas = s.gecerli * 30;
  s.son = std::min(adet, s.bas + 30);
  return s;
}

// Two passes over the same list keep the incoming order inside each group, which a plain sort on
// the flag would not promise.
QList<Kurye> sirala(const QList<Kurye> &kuryeler) {
  QList<Kurye> l;
  l.reserve(kuryeler.size());
  for (const Kurye &k : kuryeler)
    if (k.mesaide) l << k;
  for (const Kurye &k : kuryeler)
    if (!k.mesaide) l << k;
  return l;
}

// At 1024 the share is 327, so the lower bound gives 352; at 1200 it is 384; at 1600 it is 512,
// which the upper bound cuts to 480. Callers read 0 as "no room beside the list".
int ayarGenisligi(int genislik) {
  if (genislik < 1024) return 0;
  return std::clamp(int(std::floor(genislik * 0.32)), 352, 480);
}

}  // namespace kuryeler_sayfasi

namespace {

QScrollArea *kaydirma(QWidget *icerik, QWidget *ust) {
  auto *k = bilesenler::kaydirmaAlani(ust);
  k->setWidget(icerik);
  return k;
}

}  // namespace

// ---- KuryeListesi ----

KuryeListesi::KuryeListesi(const Isletme &isletme, std::function<void(const QString &)> odakla, QWidget *ust)
    : QWidget(ust), isletme_(isletme), odakla_(std::move(odakla)) {
  setObjectName(QStringLiteral("kuryeListesi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(16);
  auto *icerik = new QWidget(this);
  auto *ic = new QVBoxLayout(icerik);
  ic->setContentsMargins(12, 12, 12, 12);
  ic->setSpacing(8);
  okuma_ = new OkumaDurumu(nullptr, icerik);
  okuma_->setObjectName(QStringLiteral("listeBilgisi"));
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  // Retrying clears the stored failure and opens a new stream, and the direct drawing then
  // replaces the error without waiting for the stream's first value.
  okuma_->yenidenDenemeAyarla([this] {
    kuryeleriDinle();
    ciz();
  });
  ic->addWidget(okuma_);
  cipler_ = new QWidget(icerik);
  cipDuzeni_ = new QHBoxLayout(cipler_);
  cipDuzeni_->setContentsMargins(0, 0, 0, 0);
  cipDuzeni_->setSpacing(6);
  cipler_->hide();
  ic->addWidget(cipler_);
  kartDuzeni_ = new QVBoxLayout;
  kartDuzeni_->setSpacing(10);
  ic->addLayout(kartDuzeni_);
  bolum_ = new Bolum(QStringLiteral("Kuryeler"), icerik, QStringLiteral("0"), this);
  dz->addWidget(bolum_);
  dz->addWidget(new KatilimTalepleri(isletme_, this));
  dz->addWidget(new TeslimOrtakKuryeler(isletme_.kod, std::nullopt, this));
  dz->addWidget(new KuryeEngeli(isletme_.kod, std::nullopt, this));

  // The clock only queues a redraw. The drawing hands saat_.simdi to each card in use, so the
  // cards share one notion of the current time.
  saat_.saatiBaslat(this, [this] { planla(); });
  bilesenler::arkada(istihdamOku(), this);

  const QString kod = isletme_.kod;
  kuryeleriDinle();
  yukAkisi_ = Paketler::kuryeYukleri(kod);
  yukAkisi_->dinle([this](const KuryeYukleri &y) {
    // Each value replaces the whole table, so a courier missing from the new one loses the old
    // load instead of keeping a stale count.
    yukler_.clear();
    for (const auto &[tel, yuk] : y) yukler_.insert(tel, yuk);
    planla();
  });
  try {
    // If opening the queue throws, sira_ stays empty: the rest of the list works as usual and no
    // card gets a queue number.
    siraAkisi_ = Firma::sira(kod);
    siraAkisi_->dinle([this](const QStringList &s) {
      sira_ = s;
      planla();
    });
  } catch (...) {  // a code the tree cannot address has no queue
    siraAkisi_.reset();
  }
  ozetAkisi_ = Kuryeler::gunOzeti(kod);
  ozetAkisi_->dinle([this](const KuryeGunOzetleri &o) {
    ozetler_.clear();
    for (const auto &[tel, oz] : o) ozetler_.insert(tel, oz);
    planla();
  });
  tahsilatAkisi_ = KuryeIslemleri::tahsilatlar(kod);
  tahsilatAkisi_->dinle([this](const QMap<QString, int> &t) {
    tahsilat_ = t;
    planla();
  });
  kalemAkisi_ = KuryeIslemleri::tahsilatKalemleri(kod);
  kalemAkisi_->dinle([this](const QList<Json> &l) {
    kalemler_.clear();
    // Counts the records per courier phone: three records with the same kuryeTel leave 3 under
    // that phone, and a courier without records is absent and later reads as 0.
    for (const Json &k : l) ++kalemler_[havuz::str(k, "kuryeTel")];
    planla();
  });
  // Draws once directly, so the widget has a defined state before the first queued redraw: the
  // loading state if no list has come yet.
  ciz();
}

KuryeListesi::~KuryeListesi() = default;

void KuryeListesi::kuryeleriDinle() {
  // The old failure must go before the new read starts, because the drawing shows a stored failure
  // in preference to the loading state.
  kuryeHatasi_ = nullptr;
  // Assigning the new stream destroys the previous one, so a retry never leaves two courier
  // streams feeding the list.
  kuryeAkisi_ = Kuryeler::dinle(isletme_.kod);
  kuryeAkisi_->dinle(
      [this](const QList<Kurye> &l) {
        kuryeler_ = l;
        kuryeHatasi_ = nullptr;
        planla();
        kurumlariSor(l);
      },
      [this](std::exception_ptr h) {
        // Once a list has arrived the page keeps it silently; the stream
        // reads again at the next change.
        if (kuryeler_) return;
        kuryeHatasi_ = h;
        planla();
      });
}

QCoro::Task<> KuryeListesi::istihdamOku() {
  // The widget can be destroyed while the read is pending. The guarded pointer is tested after the
  // wait, before a member is touched; the other coroutines here follow the same rule.
  QPointer<KuryeListesi> ben(this);
  QMap<QString, QString> m = co_await teslim_kurye::istihdamlarOku(isletme_.kod);
  if (!ben) co_return;
  istihdam_ = std::move(m);
  planla();
}

void KuryeListesi::kurumlariSor(const QList<Kurye> &l) {
  for (const Kurye &k : l) {
    const QString kod = havuz::str(k.ham(), "kaynakKurumKodu");
    if (kod.isEmpty() || kurumlar_.contains(kod)) continue;
    // The empty name marks the code as already asked before its read starts. Without it, two
    // couriers from the same institution, or the next list from the stream, would start the same
    // read again.
    kurumlar_.insert(kod, QString());
    bilesenler::arkada(kurumOku(kod), this);
  }
}

QCoro::Task<> KuryeListesi::kurumOku(QString kod) {
  QPointer<KuryeListesi> ben(this);
  const std::optional<AraciKurum> k = co_await KuryeIslemleri::kurumBilgisi(kod);
  if (!ben) co_return;
  // An institution that is not found keeps the empty name, so its code is not asked again during
  // the life of this list.
  kurumlar_.insert(kod, k ? k->ad : QString());
  planla();
}

// Several streams may deliver in the same turn of the event loop; the first call queues one
// drawing and the others return. The timer is bound to this widget, so a pending drawing is
// dropped if the widget is destroyed.
void KuryeListesi::planla() {
  if (planli_) return;
  planli_ = true;
  QTimer::singleShot(0, this, [this] {
    // The flag is cleared before drawing so that a change arriving during the drawing can queue
    // the next one.
    planli_ = false;
    ciz();
  });
}

// A timer that is already queued is not cancelled, so one more drawing still follows this one.
void KuryeListesi::simdiCiz() {
  planli_ = false;
  ciz();
}

// The number is stored unchecked and the drawing corrects it: with 3 pages, asking for page 9 ends
// on index 2. Before a list has arrived it is kept as given and corrected at the first full
// drawing.
void KuryeListesi::sayfaSec(int sayfa) {
  sayfa_ = sayfa;
  ciz();
}

QList<KuryeKarti *> KuryeListesi::kartlar() const {
  QList<KuryeKarti *> l;
  // isHidden tells whether the card itself was hidden, so the cards of the page are returned even
  // while the window or a parent is not on screen.
  for (KuryeKarti *k : kartlar_)
    if (!k->isHidden()) l << k;
  return l;
}

void KuryeListesi::ciz() {
  // Without a list there is either a failure or a read in progress. Cards are hidden and not
  // deleted, so that they can be filled again, and cizildi is emitted on this path too.
  if (!kuryeler_) {
    if (kuryeHatasi_)
      okuma_->hata(kuryeHatasi_);
    else
      okuma_->yukleniyor();
    cipler_->hide();
    for (KuryeKarti *k : kartlar_) k->hide();
    Q_EMIT cizildi();
    return;
  }
  const QList<Kurye> sirali = kuryeler_sayfasi::sirala(*kuryeler_);
  // The badge counts every courier of the business, not just those on the current page.
  if (QLabel *r = bolum_->rozetEtiketi()) r->setText(QString::number(sirali.size()));
  const kuryeler_sayfasi::Sayfalama s = kuryeler_sayfasi::sayfala(int(sirali.size()), sayfa_);
  // The clamped page is written back, so after the list shrinks the stored page is one that
  // exists.
  sayfa_ = s.gecerli;
  if (sirali.isEmpty())
    okuma_->bos(QStringLiteral("Kurye yok."));
  else
    okuma_->icerikGoster();
  // page chips
  if (s.sayfaSayisi > 1) {
    // The chips are rebuilt only when the number of pages or the selected page differs from the
    // last build; other redraws leave the buttons alone.
    if (cipSayisi_ != s.sayfaSayisi || cipSecili_ != s.gecerli) {
      bilesenler::duzeniBosalt(cipDuzeni_);
      for (int i = 0; i < s.sayfaSayisi; ++i)
        cipDuzeni_->addWidget(teslim_ortak::cipDugme(
            QString::number(i + 1), [this, i] { sayfaSec(i); }, i == s.gecerli, std::nullopt, cipler_));
      cipDuzeni_->addStretch(1);
      cipSayisi_ = s.sayfaSayisi;
      cipSecili_ = s.gecerli;
    }
    cipler_->show();
  } else {
    cipler_->hide();
    // Forgetting the count forces a rebuild when the list grows past one page again.
    cipSayisi_ = -1;
  }
  // cards: one per courier of the page, reused from the last drawing
  const int adet = s.son - s.bas;
  // Cards are added up to the need of the current page, at most 30, and surplus ones are hidden
  // below. The step from 30 cards to 5 therefore hides 25 and destroys none.
  while (kartlar_.size() < adet) {
    auto *k = new KuryeKarti(bolum_);
    kartDuzeni_->addWidget(k);
    kartlar_ << k;
  }
  for (int i = 0; i < kartlar_.size(); ++i) {
    KuryeKarti *kart = kartlar_[i];
    if (i >= adet) {
      kart->hide();
      continue;
    }
    const Kurye &k = sirali[s.bas + i];
    KuryeKarti::Girdi g;
    g.firmaKodu = isletme_.kod;
    g.kurye = k;
    const auto y = yukler_.constFind(k.tel);
    // A courier without an entry in the load table counts as having no live packages.
    g.canliPaket = y == yukler_.cend() ? 0 : y->yolda + y->bekleyen;
    const qsizetype yer = sira_.indexOf(k.tel);
    // Queue places are shown from 1, so index 0 becomes 1. A courier who is not in the queue, or
    // whose record has molada set, gets no place at all.
    if (yer >= 0 && !havuz::mantik(k.ham(), "molada")) g.sira = int(yer) + 1;
    const auto oz = ozetler_.constFind(k.tel);
    if (oz != ozetler_.cend()) g.ozet = *oz;
    g.tahsilat = tahsilat_.value(k.tel);
    g.acikKalem = kalemler_.value(k.tel);
    const QString kurum = havuz::str(k.ham(), "kaynakKurumKodu");
    // The name may still be empty here, either because its read is running or because nothing was
    // found.
    if (!kurum.isEmpty() && kurumlar_.contains(kurum)) g.kurumAdi = kurumlar_.value(kurum);
    if (istihdam_.contains(k.tel)) g.istihdam = istihdam_.value(k.tel);
    g.simdi = saat_.simdi;
    // The lambda outlives this drawing while the sorted list does not, so the phone is copied and
    // captured by value.
    const QString tel = k.tel;
    g.haritaEylemi = [this, tel] {
      if (odakla_) odakla_(tel);
    };
    kart->guncelle(std::move(g));
    kart->show();
  }
  Q_EMIT cizildi();
}

// ---- KuryelerSayfasi ----

KuryelerSayfasi::KuryelerSayfasi(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  setObjectName(QStringLiteral("kuryelerSayfasi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // A focus set before this page existed is taken first, since no change signal will come for it.
  // The connection below handles later ones.
  odakAl();
  connect(&kuryeler::kuryeHaritaOdagi(), &Gozlenen::degisti, this, [this] { odakAl(); });
  ciz();
  bilesenler::arkada(profilOku(), this);
}

KuryelerSayfasi::~KuryelerSayfasi() = default;

// Until the profile is read, or when it could not be read, this is false while kuryeAcik is true:
// the page then behaves as an ordinary business with couriers enabled.
bool KuryelerSayfasi::kuryeFirmasi() const { return profil_ && profil_->profil == u"kurye_firma"; }

bool KuryelerSayfasi::kuryeAcik() const { return !profil_ || profil_->kuryeAcik; }

int KuryelerSayfasi::ayarPaneliGenisligi() const {
  if (!ayarAcik_ || !kuryeAcik()) return 0;
  return kuryeler_sayfasi::ayarGenisligi(width());
}

void KuryelerSayfasi::odakAl() {
  const std::optional<QString> tel = kuryeler::kuryeHaritaOdagi().deger();
  if (!tel) return;
  // The request is emptied as it is taken, so it is served once. If this raises the change signal
  // again, the nested call ends at the empty check above.
  kuryeler::kuryeHaritaOdagi().ayarla(std::nullopt);
  odak_ = tel;
  haritaAcik_ = true;
  // The counter is part of the panels' object names. Raising it makes the next drawing build a new
  // panel with the new focus, even when the same courier is asked for twice.
  ++odakSayaci_;
  tamListe_ = false;
  // Before the profile is in, the new focus is only stored; the drawing at the end of profilOku
  // picks it up.
  if (yuklendi_ && govde_) ciz();
}

QCoro::Task<> KuryelerSayfasi::profilOku() {
  QPointer<KuryelerSayfasi> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(isletme_.kod);
  } catch (...) {  // no profile: the page draws as for an ordinary business
    p.reset();
  }
  if (!ben) co_return;
  profil_ = std::move(p);
  // Set on failure as well, otherwise the page would stay in its loading state.
  yuklendi_ = true;
  ciz();
}

void KuryelerSayfasi::ayarAc() {
  if (!kuryeAcik()) return;
  ayarAcik_ = true;
  ciz();
}
void KuryelerSayfasi::ayarKapat() {
  ayarAcik_ = false;
  ciz();
}
void KuryelerSayfasi::haritaDegistir() {
  haritaAcik_ = !haritaAcik_;
  ciz();
}
void KuryelerSayfasi::tamListeAc(bool acik) {
  tamListe_ = acik;
  ciz();
}

void KuryelerSayfasi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  if (!ayarAcik_ || !yuklendi_) return;
  const int yan = kuryeler_sayfasi::ayarGenisligi(width()) > 0 ? 1 : 0;
  // The body is rebuilt only when the pane has to move between beside and below. From 1200 to 1400
  // the pane stays beside and merely widens from 384 to 448, which keeps the scroll position and
  // the typed text.
  if (yan != sonGenislikYeri_) {
    ciz();
    return;
  }
  if (yan == 1)
    if (auto *p = findChild<QScrollArea *>(QStringLiteral("ayarSutunu")))
      p->setFixedWidth(kuryeler_sayfasi::ayarGenisligi(width()));
}

QPushButton *KuryelerSayfasi::ayarDugmesi() {
  // Made without a parent; it gets one when the row it is put in is added to the column's layout.
  auto *b = new QPushButton(QStringLiteral("⚙ Kurye ve paket ayarları"));
  b->setObjectName(QStringLiteral("ayarDugmesi"));
  ogeler::rol(b, ogeler::Rol::sessiz);
  connect(b, &QPushButton::clicked, this, [this] { ayarAc(); });
  return b;
}

// Builds one of three columns: the firm's own panel, which returns early, the firm's full list
// with a way back, or the ordinary page with its map tab. The last two share the note and the
// courier list at the end.
QWidget *KuryelerSayfasi::anaSutun() {
  auto *sutun = new QWidget;
  sutun->setObjectName(QStringLiteral("anaSutun"));
  auto *dz = new QVBoxLayout(sutun);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(12);
  const bool ayarDugmesiVar = kuryeAcik() && !ayarAcik_;
  auto *ust = new QHBoxLayout;
  ust->setSpacing(8);
  if (kuryeFirmasi() && !tamListe_) {
    auto *baslik = new QLabel(QStringLiteral("Kuryeler"), sutun);
    ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:20px;font-weight:bold;"));
    ust->addWidget(baslik);
    ust->addWidget(new GorevKurallariDugmesi(sutun));
    auto *tam = new QPushButton(QStringLiteral("Tam liste / kurye ekle"), sutun);
    tam->setObjectName(QStringLiteral("tamListeDugmesi"));
    ogeler::rol(tam, ogeler::Rol::birincil);
    connect(tam, &QPushButton::clicked, this, [this] { tamListeAc(true); });
    ust->addWidget(tam);
    ust->addStretch(1);
    if (ayarDugmesiVar) ust->addWidget(ayarDugmesi());
    dz->addLayout(ust);
    const QString anahtar = QStringLiteral("kf%1").arg(odakSayaci_);
    // The object name works as a key. A panel with the current key is reused with its state; one
    // made for an earlier focus is replaced.
    if (!kf_ || kf_->objectName() != anahtar) {
      if (kf_) kf_->deleteLater();
      kf_ = new TeslimKuryeFirmasiKuryeleri(isletme_.kod, odak_, sutun);
      kf_->setObjectName(anahtar);
    }
    kf_->setParent(sutun);
    dz->addWidget(kf_);
    // Changing a widget's parent hides it in Qt, so every kept panel needs an explicit show after
    // it is moved.
    kf_->show();
    dz->addStretch(1);
    return sutun;
  }
  if (kuryeFirmasi()) {
    auto *don = new QPushButton(QStringLiteral("🗺 Haritaya dön"), sutun);
    don->setObjectName(QStringLiteral("haritayaDon"));
    don->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                                      "padding:6px 14px;}")
                           .arg(kurye_renkleri::css(kurye_renkleri::R::haritayaDon),
                                kurye_renkleri::css(kurye_renkleri::R::harfYazi)));
    connect(don, &QPushButton::clicked, this, [this] { tamListeAc(false); });
    ust->addWidget(don);
    ust->addStretch(1);
    if (ayarDugmesiVar) ust->addWidget(ayarDugmesi());
    dz->addLayout(ust);
  } else {
    auto *sekme = new QPushButton(
        QStringLiteral("🗺 Kurye ve harita ") + (haritaAcik_ ? QStringLiteral("▴") : QStringLiteral("▾")),
        sutun);
    sekme->setObjectName(QStringLiteral("haritaSekmesi"));
    ogeler::rol(sekme, haritaAcik_ ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
                QStringLiteral("border-radius:14px;padding:6px 14px;"));
    connect(sekme, &QPushButton::clicked, this, [this] { haritaDegistir(); });
    ust->addWidget(sekme);
    ust->addStretch(1);
    if (ayarDugmesiVar) ust->addWidget(ayarDugmesi());
    dz->addLayout(ust);
    if (haritaAcik_) {
      auto *kutu = new QFrame(sutun);
      kutu->setObjectName(QStringLiteral("haritaKutusu"));
      ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("border-radius:10px;"));
      auto *kd = new QVBoxLayout(kutu);
      kd->setContentsMargins(8, 8, 8, 8);
      const QString anahtar = QStringLiteral("ozet%1").arg(odakSayaci_);
      if (!ozet_ || ozet_->objectName() != anahtar) {
        if (ozet_) ozet_->deleteLater();
        ozet_ = new TeslimKuryeOzeti(isletme_, odak_, kutu);
        ozet_->setObjectName(anahtar);
      }
      ozet_->setParent(kutu);
      kd->addWidget(ozet_);
      ozet_->show();
      dz->addWidget(kutu);
    }
  }
  dz->addWidget(new CalisanUygulamasiNotu(isletme_.kod, sutun));
  // The list is made once and reused, which keeps its streams, page and cards over redraws. Its
  // callback only sets the shared focus; opening the map is left to odakAl.
  if (!liste_)
    liste_ = new KuryeListesi(
        isletme_, [](const QString &tel) { kuryeler::kuryeHaritaOdagi().ayarla(tel); }, sutun);
  liste_->setParent(sutun);
  dz->addWidget(liste_);
  liste_->show();
  dz->addStretch(1);
  return sutun;
}

QWidget *KuryelerSayfasi::ayarPaneli() {
  auto *p = new QWidget;
  p->setObjectName(QStringLiteral("ayarPaneli"));
  auto *dz = new QVBoxLayout(p);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(12);
  auto *ust = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("⚙ Kurye ve paket ayarları"), p);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:18px;"));
  ust->addWidget(baslik, 1);
  auto *kapat = new QPushButton(QStringLiteral("Kapat ✕"), p);
  kapat->setObjectName(QStringLiteral("ayarKapat"));
  ogeler::rol(kapat, ogeler::Rol::sessiz);
  connect(kapat, &QPushButton::clicked, this, [this] { ayarKapat(); });
  ust->addWidget(kapat);
  dz->addLayout(ust);
  // The settings panel lives as long as the pane is open. Closing the pane drops it, so opening it
  // again starts with a fresh one.
  if (!ayarlar_) ayarlar_ = new TeslimKuryePaketAyarlari(isletme_.kod, p);
  ayarlar_->setParent(p);
  dz->addWidget(ayarlar_);
  ayarlar_->show();
  dz->addStretch(1);
  return p;
}

void KuryelerSayfasi::ciz() {
  // The panels that stay from one drawing to the next leave the old body first.
  for (QWidget *w : {static_cast<QWidget *>(liste_), static_cast<QWidget *>(ozet_),
                     static_cast<QWidget *>(kf_), static_cast<QWidget *>(ayarlar_)})
    if (w) {
      w->hide();
      // The old body is deleted further down together with its children. A kept panel still inside
      // it would be destroyed too, so it moves to the page first.
      w->setParent(this);
    }
  // What is not shown any more goes: the summary with the map panel, the list
  // with the firm panel's view, the settings with their pane.
  const bool firmaGorunumu = kuryeFirmasi() && !tamListe_;
  auto birak = [](auto &p, bool git) {
    if (p && git) {
      // Deletion waits for the event loop because a redraw can be started from inside the very
      // widget being dropped, as with a card's map action in the firm's full list. Clearing the
      // pointer makes anaSutun or ayarPaneli build a new one when needed.
      p->deleteLater();
      p = nullptr;
    }
  };
  birak(ozet_, !haritaAcik_ || firmaGorunumu);
  birak(liste_, firmaGorunumu);
  birak(kf_, !firmaGorunumu);
  birak(ayarlar_, !ayarAcik_);
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(this);
  auto *gd = new QHBoxLayout(govde_);
  gd->setContentsMargins(0, 0, 0, 0);
  gd->setSpacing(16);
  duzen_->addWidget(govde_);
  if (!yuklendi_) {
    // The profile read does not fail here (without one the page draws as for
    // an ordinary business): only the loading state.
    auto *y = new OkumaDurumu(nullptr, govde_);
    y->setObjectName(QStringLiteral("sayfaYukleniyor"));
    y->hizalamaAyarla(Qt::AlignCenter);
    gd->addWidget(y);
    Q_EMIT cizildi();
    return;
  }
  // Both are tested because the pane may have been opened before the profile arrived and said that
  // couriers are off.
  const bool ayar = ayarAcik_ && kuryeAcik();
  const int yan = ayar ? kuryeler_sayfasi::ayarGenisligi(width()) : 0;
  // Remembered for resizeEvent, which compares it with the side that the new width asks for.
  sonGenislikYeri_ = yan > 0 ? 1 : 0;
  auto *icerik = new QWidget;
  auto *id = new QVBoxLayout(icerik);
  id->setContentsMargins(16, 16, 16, 16);
  id->setSpacing(16);
  id->addWidget(anaSutun());
  // In a narrow window the pane joins the list's own scroll area; in a wide one it gets a separate
  // column that scrolls on its own.
  if (ayar && yan == 0) id->addWidget(ayarPaneli());
  auto *ana = kaydirma(icerik, govde_);
  ana->setObjectName(QStringLiteral("anaListe"));
  gd->addWidget(ana, 1);
  if (ayar && yan > 0) {
    auto *ayarIcerik = new QWidget;
    auto *ad = new QVBoxLayout(ayarIcerik);
    ad->setContentsMargins(0, 16, 16, 16);
    ad->addWidget(ayarPaneli());
    auto *sutun = kaydirma(ayarIcerik, govde_);
    sutun->setObjectName(QStringLiteral("ayarSutunu"));
    sutun->setFixedWidth(yan);
    gd->addWidget(sutun);
  }
  Q_EMIT cizildi();
}

// ---- KuryelerBolumu ----

KuryelerBolumu::KuryelerBolumu(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  connect(&kuryeler::seciliKurye(), &Gozlenen::degisti, this, [this] { ciz(); });
  ciz();
}

void KuryelerBolumu::ciz() {
  const std::optional<SeciliKurye> &s = kuryeler::seciliKurye().deger();
  const QString anahtar =
      s ? QStringLiteral("kurye") + s->tur + s->tel : QStringLiteral("kuryeler") + isletme_.kod;
  // The key is stored on the shown widget. When the selection signals a change that leads to the
  // same key, the page stays and keeps its state.
  if (icerik_ && icerik_->property("anahtar").toString() == anahtar) return;
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  QWidget *w = s ? static_cast<QWidget *>(new KuryeDetaySayfasi(isletme_, s->tur, s->tel, s->sureli, this))
                 : static_cast<QWidget *>(new KuryelerSayfasi(isletme_, this));
  w->setProperty("anahtar", anahtar);
  duzen_->addWidget(w);
  icerik_ = w;
}

/*
 * Draws the sections of a performance page: best sellers, courier reviews, product group timings
 * and busy hours, plus the small row, badge, day chip and column grid pieces. A section draws
 * itself once at construction, starts its reads in the background, and stores what they bring in
 * members. ciz then empties the layout and builds it again from those members, so it has to cope
 * with answers that come in any order or not yet. Best sellers and reviews show a read state while
 * they wait; group timings and busy hours stay hidden until they have enough to show.
 */
#include "raporlar/performans_bolumleri.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>

#include "ortak/ekip/ekip_yuk.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "raporlar/performans_ogeleri.h"
#include "veri/isletme_sayisi.h"
#include "veri/merkez.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ekip_ortak::ekipYazi;
using ogeler::Rol;
using namespace performans_ogeleri;

namespace performans {

OkumaDurumu *okumaDurumu(const QString &hata, std::function<void()> yeniden, QWidget *ust) {
  return OkumaDurumu::cizilen(QStringLiteral("yukleniyor"), hata, std::move(yeniden), ust);
}

// The chips keep no state of their own: the chosen one is fixed by gun when they are built, so the
// caller builds the picker again after a choice. A gun other than 7, 30 or 90 leaves no chip
// marked. Each chip holds its own copy of secildi.
QWidget *_gunSecici(int gun, std::function<void(int)> secildi, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("gunSecici"));
  auto *akis = new ogeler::AkisDuzeni(w, 6);
  for (const int g : {7, 30, 90}) {
    auto *b = ekip_ortak::ekipHap(
        QString::number(g) + QStringLiteral(" gün"), g == gun, [secildi, g] { secildi(g); }, tema::marka(),
        {}, 12, false, w);
    b->setObjectName(QStringLiteral("gun_") + QString::number(g));
    akis->addWidget(b);
  }
  return w;
}

// The column count comes from a function of the width, so a section states its breakpoints and the
// grid keeps the placing. sutun_ holds the count last laid out; 0 means that nothing is placed
// yet.
SutunluIzgara::SutunluIzgara(std::function<int(int)> sutunSayisi, int aralik, QWidget *ust)
    : QWidget(ust), sutunSayisi_(std::move(sutunSayisi)) {
  izgara_ = new QGridLayout(this);
  izgara_->setContentsMargins(0, 0, 0, 0);
  izgara_->setSpacing(aralik);
}

// Takes the child over as its parent and appends it, so the display order is the order of the
// calls. Until a count is known it is worked out from the current width, which may still be the
// size before the first layout; the resize that follows corrects it.
void SutunluIzgara::ekle(QWidget *cocuk) {
  cocuk->setParent(this);
  cocuklar_ << cocuk;
  const int s = sutun_ > 0 ? sutun_ : sutunSayisi_(width());
  sutun_ = 0;
  yerlestir(s);
}

void SutunluIzgara::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const int s = sutunSayisi_(olay->size().width());
  // Placing again only when the count changes keeps a drag of the window edge from moving each
  // child at every pixel.
  if (s != sutun_) yerlestir(s);
}

void SutunluIzgara::yerlestir(int sutun) {
  // At least one column, since the count divides the index below.
  sutun = std::max(1, sutun);
  // The children leave the layout but stay children of this widget; without this they would be
  // placed a second time over their old cells.
  for (QWidget *c : std::as_const(cocuklar_)) izgara_->removeWidget(c);
  // QGridLayout does not forget columns once used. Going from 3 columns to 1 without clearing the
  // stretches would leave two empty columns taking their share of the width.
  for (int i = 0; i < izgara_->columnCount(); ++i) izgara_->setColumnStretch(i, 0);
  // Fills row by row: with 2 columns the child at index 3 lands in row 1, column 1, and a fifth
  // child starts row 2.
  for (int i = 0; i < cocuklar_.size(); ++i) izgara_->addWidget(cocuklar_[i], i / sutun, i % sutun);
  for (int i = 0; i < sutun; ++i) izgara_->setColumnStretch(i, 1);
  sutun_ = sutun;
}

PerformansBolumu::PerformansBolumu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
}

// The redraws begin with this, so a pointer to a widget of an earlier drawing must not be used
// after one; what has to survive belongs in a member of the section.
void PerformansBolumu::temizle() { bilesenler::duzeniBosalt(duzen_); }

}  // namespace performans

namespace performans_ek {

// A table row whose widths follow the weights alone. With weights 4, 1, 2, 2, 2 and a row 598
// wide, the margins and four gaps take 48, and the remaining 550 is shared as 200, 50, 100, 100,
// 100.
QWidget *_satir(const QList<QPair<QWidget *, int>> &hucreler, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(12, 6, 12, 6);
  h->setSpacing(6);
  for (const auto &[c, pay] : hucreler) {
    c->setParent(w);
    // Ignored makes the layout disregard the width the text would like. With the usual policy a
    // long name would widen its cell in one row only, and the columns of separate rows would no
    // longer line up.
    c->setSizePolicy(QSizePolicy::Ignored, c->sizePolicy().verticalPolicy());
    h->addWidget(c, pay);
  }
  return w;
}

QLabel *_rozet(const QString &metin, ogeler::Rol rol, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  // Plain text, so that a name with markup characters in it is shown as typed.
  l->setTextFormat(Qt::PlainText);
  l->setObjectName(QStringLiteral("rozet"));
  ogeler::rol(l, rol, QStringLiteral("border-radius:9px;padding:1px 8px;font-size:11px;font-weight:600;"));
  // Maximum keeps the badge from growing past its text when the row has room to spare.
  l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return l;
}

}  // namespace performans_ek

// ---------------------------------------------------------------- best sellers

CokSatanlar::CokSatanlar(QString kod, bool butunSubeler, QWidget *ust)
    : PerformansBolumu(std::move(kod), ust), butunBayragi_(butunSubeler), _butun(butunSubeler) {
  setObjectName(QStringLiteral("CokSatanlar"));
  // The first drawing comes before the reads, so the section shows its read state at once. The
  // reads below do not wait for each other.
  ciz();
  bilesenler::arkada(subeleriOku(), this);
  bilesenler::arkada(merkeziOku(), this);
  bilesenler::arkada(_oku(), this);
}

QCoro::Task<> CokSatanlar::subeleriOku() {
  // The section can be deleted while the read is under way. The QPointer turns null then, so
  // members are touched after co_await only once it has been checked.
  QPointer<CokSatanlar> ben(this);
  int sayi = 1;
  try {
    sayi = co_await isletme_profili::isletmeSayisi();
  } catch (...) {
    // The count stays 1: no branch choice.
    co_return;
  }
  if (!ben) co_return;
  subeSayisi_ = sayi;
  // With all branches chosen, a read made while the count was still 1 asked for this business
  // alone, so the figures are read again. Otherwise only the branch picker can change, and a
  // drawing is enough.
  if (_butun)
    bilesenler::arkada(_oku(), this);
  else
    ciz();
}

QCoro::Task<> CokSatanlar::merkeziOku() {
  QPointer<CokSatanlar> ben(this);
  // The result is not taken from the call: ciz asks merkez::merkezAcik() itself, so it has to run
  // again once the read is over.
  co_await merkez::merkezOku();
  if (ben) ciz();
}

void CokSatanlar::donemSec(int gun) {
  gun_ = gun;
  // Drawn before the read so that the chosen period is marked at once; the earlier figures stay on
  // screen until the new answer arrives. gun_ must be set first, as both the drawing and the read
  // use it.
  ciz();
  bilesenler::arkada(_oku(), this);
}

void CokSatanlar::subeSec(bool butun) {
  // Same order as in donemSec: state, drawing, read. The choice reaches the request only when
  // there is more than one business.
  _butun = butun;
  ciz();
  bilesenler::arkada(_oku(), this);
}

void CokSatanlar::kategoriSec(const QString &kategori) {
  // The text may belong to the callback of a chip that ciz is about to clear away, so it is copied
  // first. No read is needed: the filter works on the answer already held.
  kategori_ = kategori;
  ciz();
}

QCoro::Task<> CokSatanlar::_oku() {
  QPointer<CokSatanlar> ben(this);
  // Each read takes a higher number, which goes with it to SonOkuma, so that quick changes of
  // period or branch can be told apart.
  const quint64 no = ++sayac_;
  const auto [ilk, son] = performans::cokSatanAraligi(performans::simdi(), gun_);
  // The range, the code and the branch choice are fixed here, before the coroutine waits; a later
  // change of gun_ does not alter a request already made.
  auto is = raporlar_arka::cokSatanlar(kod_, ilk, son, _butun && subeSayisi_ > 1);
  const std::optional<Json> cevap = co_await performans::SonOkuma::yap(ben, std::move(is), no);
  // No value means that there is nothing to store or draw. Below, ben is used without another
  // check, so a value has to mean that the section still exists.
  if (!cevap) co_return;
  const Json &c = *cevap;
  // An answer that is no object is a failed read: before the first answer
  // the read state says so; after it, the figures read before stay.
  if (!c.is_object()) {
    ben->hata_ = QStringLiteral("Beklenmeyen cevap.");
    ben->ciz();
    co_return;
  }
  // An error from an earlier read is cleared together with storing the new figures, otherwise its
  // line would stay above fresh ones.
  ben->hata_.clear();
  ben->sonuc_ = c;
  ben->ciz();
}

void CokSatanlar::ciz() {
  temizle();
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(10);

  auto *bas = new QWidget(ic);
  auto *akis = new ogeler::AkisDuzeni(bas, 8);
  akis->addWidget(ekipYazi(QStringLiteral("En çok satanlar"), Rol::metin, bas,
                           QStringLiteral("font-size:15px;font-weight:600;"), false));
  // The choice makes sense only with several businesses. It is left out when the section was
  // opened for all branches from the start, or while merkezAcik() holds.
  if (subeSayisi_ > 1 && !butunBayragi_ && !merkez::merkezAcik()) {
    auto *s = secici(
        {{0, QStringLiteral("Bu işletme")}, {1, QStringLiteral("Bütün şubeler")}}, _butun ? 1 : 0,
        [this](int v) { subeSec(v == 1); }, bas);
    s->setObjectName(QStringLiteral("subeSecici"));
    akis->addWidget(s);
  }
  auto *donem = secici(
      {{1, QStringLiteral("Bugün")},
       {7, QStringLiteral("7 gün")},
       {30, QStringLiteral("30 gün")},
       {90, QStringLiteral("3 ay")},
       {365, QStringLiteral("1 yıl")}},
      gun_, [this](int v) { donemSec(v); }, bas);
  donem->setObjectName(QStringLiteral("donemSecici"));
  akis->addWidget(donem);
  d->addWidget(bas);

  // A failed re-read keeps the figures read before under its error line;
  // before the first answer the read state shows the failure.
  if (!hata_.isEmpty() && sonuc_) d->addWidget(adli(ekipYazi(hata_, Rol::hata, ic), "hata"));
  if (!sonuc_)
    d->addWidget(performans::okumaDurumu(
        hata_,
        [this] {
          hata_.clear();
          bilesenler::arkada(_oku(), this);
        },
        ic));
  if (sonuc_) {
    const raporlar_arka::CokSatanlarOzeti s = raporlar_arka::cokSatanlarOzeti(*sonuc_);
    auto *oz = new QWidget(ic);
    auto *oa = new ogeler::AkisDuzeni(oz, 0);
    oa->addWidget(ekipYazi(ekip_ortak::sayiMetni(s.toplamAdet), Rol::ikincil, oz,
                           QStringLiteral("font-weight:bold;"), false));
    oa->addWidget(ekipYazi(QStringLiteral(" ürün satıldı · "), Rol::ikincil, oz, {}, false));
    oa->addWidget(
        ekipYazi(para::metin(s.toplamTutar), Rol::ikincil, oz, QStringLiteral("font-weight:bold;"), false));
    oa->addWidget(ekipYazi(QStringLiteral(" (kasa, paket ve masa siparişleri; ↑↓ önceki ") + s.gun +
                               QStringLiteral(" güne göre)"),
                           Rol::ikincil, oz, QStringLiteral("font-size:12px;"), false));
    d->addWidget(oz);

    QList<raporlar_arka::CokSatanUrun> urunler;
    urunler.reserve(s.urunler.size());
    // The products are converted once, since the categories, the filter and the rows below all go
    // over them.
    for (const Json &u : s.urunler) urunler << raporlar_arka::cokSatanUrun(u);
    QStringList kategoriler;
    for (const raporlar_arka::CokSatanUrun &u : urunler) {
      const QString &k = u.kategori;
      // The chips keep the order in which categories first appear among the products; products
      // without a category add no chip.
      if (!k.isEmpty() && !kategoriler.contains(k)) kategoriler << k;
    }
    // A single category would filter nothing, so chips appear from two on.
    if (kategoriler.size() >= 2) {
      auto *cipler = new QWidget(ic);
      cipler->setObjectName(QStringLiteral("kategoriler"));
      auto *ca = new ogeler::AkisDuzeni(cipler, 6);
      // The empty text in front stands for no filter: it is shown as "Hepsi" and is marked while
      // kategori_ is empty.
      for (const QString &k : QStringList{QString()} + kategoriler) {
        auto *b = ekip_ortak::ekipHap(
            k.isEmpty() ? QStringLiteral("Hepsi") : k, k == kategori_, [this, k] { kategoriSec(k); },
            tema::marka(), {}, 12, false, cipler);
        ca->addWidget(b);
      }
      d->addWidget(cipler);
    }
    QList<raporlar_arka::CokSatanUrun> gosterilen;
    for (const raporlar_arka::CokSatanUrun &u : urunler)
      if (kategori_.isEmpty() || u.kategori == kategori_) gosterilen << u;
    if (gosterilen.isEmpty())
      d->addWidget(adli(ekipYazi(QStringLiteral("Bu dönemde ürün satışı yok."), Rol::ikincil, ic), "bos"));
    // Starts at 1 so that the division in urunSatiri never has a zero below it. The largest is
    // sought among the shown products only, so choosing a category scales the bars anew.
    double enCok = 1;
    for (const raporlar_arka::CokSatanUrun &u : gosterilen) enCok = std::max(enCok, u.adet);
    // The rank is the place in the filtered list: the fifth product overall is numbered 2 if it is
    // the second of its category.
    for (int i = 0; i < gosterilen.size(); ++i) d->addWidget(urunSatiri(gosterilen[i], i, enCok, ic));
    const QStringList &satmayan = s.satmayanlar;
    if (!satmayan.isEmpty())
      d->addWidget(adli(ekipYazi(QStringLiteral("Önceki dönemde satıp bu dönem hiç satmayanlar: ") +
                                     satmayan.join(QStringLiteral(", ")),
                                 Rol::uyari, ic),
                        "satmayanlar"));
  }
  // ic was made without a parent; it is handed to the card here, after all its content is in.
  auto *kart = new EkipKart(ic, QMargins(16, 16, 16, 16), false, this);
  duzen_->addWidget(kart);
}

QWidget *CokSatanlar::urunSatiri(const raporlar_arka::CokSatanUrun &u, int sira, double enCok, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("urunSatiri"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  auto *no = ekipYazi(QString::number(sira + 1) + QLatin1Char('.'), Rol::sonuk, w, {}, false);
  // Each row has its own layout, so the fixed widths of the number here and of the amount at the
  // end are what keep those columns aligned from row to row.
  no->setFixedWidth(24);
  no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  h->addWidget(no);
  auto *orta = new QWidget(w);
  auto *od = new QVBoxLayout(orta);
  od->setContentsMargins(0, 0, 0, 0);
  od->setSpacing(3);
  const QString &kat = u.kategori;
  auto *ad = new KisaltanEtiket(u.ad + (kat.isEmpty() ? QString() : QStringLiteral(" · ") + kat), orta);
  ad->setObjectName(QStringLiteral("urunAdi"));
  od->addWidget(ad);
  const double adet = u.adet;
  // With a largest count of 40, a product sold 10 times gets a bar of 0.25. The clamp keeps a
  // negative count at an empty bar.
  auto *cubuk = new OranCubugu(std::clamp(adet / enCok, 0.0, 1.0), orta);
  od->addWidget(cubuk);
  h->addWidget(orta, 1);
  auto *sag = new QWidget(w);
  auto *sh = new QHBoxLayout(sag);
  sh->setContentsMargins(0, 0, 0, 0);
  sh->setSpacing(0);
  sh->addWidget(
      adli(ekipYazi(ekip_ortak::sayiMetni(adet), Rol::metin, sag, QStringLiteral("font-weight:bold;"), false),
           "adet"));
  sh->addWidget(ekipYazi(QStringLiteral(" adet"), Rol::metin, sag, {}, false));
  // The arrow carries the sign and the number is shown without it: 12 now against 15 before gives
  // "↓3" in the error colour. An equal count adds no label.
  const double degisim = adet - u.onceki;
  if (degisim != 0) {
    auto *ok = ekipYazi(QStringLiteral(" ") + (degisim > 0 ? QStringLiteral("↑") : QStringLiteral("↓")) +
                            ekip_ortak::sayiMetni(std::fabs(degisim)),
                        degisim > 0 ? Rol::basariKoyu : Rol::hata, sag, {}, false);
    ok->setObjectName(QStringLiteral("degisim"));
    sh->addWidget(ok);
  }
  h->addWidget(sag);
  // The variable has the name of the para namespace. A name before :: is looked up without regard
  // to variables, so para::metin still finds the function; after this line the bare name means the
  // label.
  auto *para = ekipYazi(para::metin(u.tutar), Rol::ikincil, w, {}, false);
  para->setFixedWidth(104);
  para->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  h->addWidget(para);
  return w;
}

// ---------------------------------------------------------------- courier reviews

_KuryeYorumlari::_KuryeYorumlari(QString kod, QWidget *ust) : PerformansBolumu(std::move(kod), ust) {
  setObjectName(QStringLiteral("KuryeYorumlari"));
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> _KuryeYorumlari::oku() {
  QPointer<_KuryeYorumlari> ben(this);
  auto is = raporlar_arka::degerlendirmeler(kod_);
  const std::optional<Json> c = co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!c) co_return;
  ben->hata_.clear();
  // An answer that is no object is stored as a count of 0, which also ends the read state, as
  // ozet_ is then set.
  ben->ozet_ = c->is_object() ? *c : Json{{"sayi", 0}};
  ben->ciz();
}

void _KuryeYorumlari::ciz() {
  temizle();
  duzen_->addWidget(baslik(QStringLiteral("Kurye yorumları"), this));
  if (!ozet_) {
    duzen_->addWidget(performans::okumaDurumu(
        hata_,
        [this] {
          hata_.clear();
          bilesenler::arkada(oku(), this);
        },
        this));
    return;
  }
  const raporlar_arka::DegerlendirmeOzeti o = raporlar_arka::degerlendirmeOzeti(*ozet_);
  if (o.sayi == 0) {
    duzen_->addWidget(adli(ekipYazi(QStringLiteral("Henüz değerlendirme yok."), Rol::ikincil, this), "bos"));
  } else {
    auto *oz = new QWidget(this);
    auto *h = new QHBoxLayout(oz);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(ekipYazi(QStringLiteral("★"), Rol::uyari, oz, {}, false));
    // The average is copied first because replace changes the string in place; "4.5" becomes
    // "4,5", the Turkish way of writing it.
    h->addWidget(adli(ekipYazi(QStringLiteral(" ") + QString(o.ortalama).replace('.', ',') +
                                   QStringLiteral(" ortalama · ") + o.sayiMetni + QStringLiteral(" kurye"),
                               Rol::metin, oz, {}, false),
                      "ozet"));
    h->addStretch(1);
    duzen_->addWidget(oz);
    // Two columns from a width of 640 on, one below it.
    auto *izgara = new performans::SutunluIzgara([](int g) { return g >= 640 ? 2 : 1; }, 8, this);
    izgara->setObjectName(QStringLiteral("yorumlar"));
    for (const Json &yorumKaydi : o.yorumlar) {
      const raporlar_arka::Degerlendirme y = raporlar_arka::degerlendirme(yorumKaydi);
      auto *ic = new QWidget;
      auto *d = new QVBoxLayout(ic);
      d->setContentsMargins(0, 0, 0, 0);
      d->setSpacing(4);
      auto *ilk = new QWidget(ic);
      auto *ih = new QHBoxLayout(ilk);
      ih->setContentsMargins(0, 0, 0, 0);
      ih->setSpacing(0);
      const int n = y.yildiz;
      // The filled and the faded stars are the same character in two colours and add up to five: a
      // rating of 3 gives three and two. With 5 the second text is empty.
      auto *dolu = adli(ekipYazi(QString(n, QChar(0x2605)), Rol::uyari, ilk, {}, false), "doluYildiz");
      auto *bos = adli(ekipYazi(QString(5 - n, QChar(0x2605)), Rol::sonuk, ilk, {}, false), "bosYildiz");
      ih->addWidget(dolu);
      ih->addWidget(bos);
      ih->addStretch(1);
      if (y.zaman)
        ih->addWidget(adli(ekipYazi(tema::tarihMetni(*y.zaman), Rol::ikincil, ilk, {}, false), "tarih"));
      d->addWidget(ilk);
      const QString &yorum = y.yorum;
      if (!yorum.isEmpty()) d->addWidget(adli(ekipYazi(yorum, Rol::koyu, ic), "yorum"));
      auto *kart = new EkipKart(ic, QMargins(12, 12, 12, 12), false);
      kart->setObjectName(QStringLiteral("yorumKarti"));
      // The card is made without a parent, as ekle makes the grid its parent.
      izgara->ekle(kart);
    }
    duzen_->addWidget(izgara);
  }
  duzen_->addWidget(ekipYazi(QStringLiteral("Kuryeler çalıştıkları firmaya 1-5 yıldız ve yorum verir; kimin "
                                            "verdiği görünmez. Son 30 değerlendirme."),
                             Rol::ikincil, this, QStringLiteral("font-size:12px;")));
}

// ---------------------------------------------------------------- product groups

_GrupPerformansi::_GrupPerformansi(QString kod, QWidget *ust) : PerformansBolumu(std::move(kod), ust) {
  setObjectName(QStringLiteral("GrupPerformansi"));
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> _GrupPerformansi::oku() {
  QPointer<_GrupPerformansi> ben(this);
  Json c;
  try {
    // The 30 days asked for here are also written out in the heading in ciz; the two have to
    // change together.
    c = co_await raporlar_arka::grupPerformansi(kod_, 30);
  } catch (...) {
    // The section stays hidden.
    co_return;
  }
  if (!ben) co_return;
  // An answer that is no object becomes an empty list of groups, so the section stays hidden
  // instead of showing an error.
  ben->cevap_ = c.is_object() ? c : Json{{"gruplar", Json::array()}};
  ben->ciz();
}

void _GrupPerformansi::ciz() {
  temizle();
  const raporlar_arka::GrupOzeti oz = cevap_ ? raporlar_arka::grupOzeti(*cevap_) : raporlar_arka::GrupOzeti{};
  const QList<Json> &gruplar = oz.gruplar;
  // A comparison needs at least two groups. This also hides the section at the first drawing, when
  // cevap_ is still empty, and brings it back once an answer has enough of them.
  setVisible(gruplar.size() >= 2);
  if (gruplar.size() < 2) return;
  // The space above belongs to the section and not to the page, so a hidden section leaves no gap
  // behind.
  duzen_->setContentsMargins(0, 24, 0, 0);
  auto *bas = new QWidget(this);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->setSpacing(0);
  bh->addWidget(ekipYazi(QStringLiteral("Ürün gruplarına göre hazırlama "), Rol::metin, bas,
                         QStringLiteral("font-size:15px;font-weight:600;"), false));
  bh->addWidget(adli(ekipYazi(QStringLiteral("(son 30 gün; genel ortalama ") + oz.genel + QLatin1Char(')'),
                              Rol::ikincil, bas, QStringLiteral("font-size:12px;"), false),
                     "genel"));
  bh->addStretch(1);
  duzen_->addWidget(bas);
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);
  // The weights 4, 1, 2, 2, 2 are repeated in the rows below; a change here has to be made there
  // too, or titles and figures drift apart.
  d->addWidget(baslikSatiri({{QStringLiteral("Grup"), 4},
                             {QStringLiteral("Sipariş"), 1},
                             {QStringLiteral("İçeren siparişler"), 2},
                             {QStringLiteral("İçermeyenler"), 2},
                             {QStringLiteral("Fark"), 2}},
                            1, ic));
  for (const Json &grup : gruplar) {
    d->addWidget(ayrac(ic));
    const raporlar_arka::GrupSatiri g = raporlar_arka::grupSatiri(grup);
    // The sign of vurgu picks the colour: above 0 the dark error role, below 0 the dark success
    // role, 0 the normal text.
    auto *farkY =
        adli(hucre(g.fark, g.vurgu > 0 ? Rol::hataKoyu : (g.vurgu < 0 ? Rol::basariKoyu : Rol::metin),
                   g.vurgu > 0, Qt::AlignRight),
             "fark");
    // Kept as a property so that the emphasis can be read from the widget without looking at its
    // colours.
    farkY->setProperty("vurgu", g.vurgu);
    auto *s = performans_ek::_satir({{hucre(g.kategori), 4},
                                     {hucre(g.siparis, Rol::metin, false, Qt::AlignRight), 1},
                                     {hucre(g.ortalama, Rol::metin, false, Qt::AlignRight), 2},
                                     {hucre(g.diger, Rol::ikincil, false, Qt::AlignRight), 2},
                                     {farkY, 2}},
                                    ic);
    s->setObjectName(QStringLiteral("grupSatiri"));
    d->addWidget(s);
  }
  duzen_->addWidget(new EkipKart(ic, QMargins(0, 0, 0, 0), false, this));
  duzen_->addWidget(
      ekipYazi(QStringLiteral("Fark +3 dk ve üstüyse o grubu hazırlayan makine ya da istasyon darboğaz "
                              "olabilir (Makineler › yaptığı iş)."),
               Rol::ikincil, this, QStringLiteral("font-size:12px;")));
}

// ---------------------------------------------------------------- busy hours

_YogunSaatler::_YogunSaatler(QString kod, bool kuryeOzellikleri, QWidget *ust)
    : PerformansBolumu(std::move(kod), ust), kurye_(kuryeOzellikleri) {
  setObjectName(QStringLiteral("YogunSaatler"));
  ciz();
  // The names and the load are read side by side and either may come first. Names alone draw
  // nothing; a load that comes first is drawn with the names held so far and again when the new
  // ones arrive.
  bilesenler::arkada(adlariOku(), this);
  bilesenler::arkada(yukuOku(), this);
}

QCoro::Task<> _YogunSaatler::adlariOku() {
  QPointer<_YogunSaatler> ben(this);
  const ekip_ortak::BolumAdlari a = co_await ekip_ortak::ekipBolumAdlari(kod_);
  if (!ben) co_return;
  ben->adlar_ = a;
  ben->ciz();
}

QCoro::Task<> _YogunSaatler::yukuOku() {
  QPointer<_YogunSaatler> ben(this);
  const Json y = co_await ekip_yuk::ekipCalisanYogunlugu(kod_);
  if (!ben) co_return;
  // An answer that is no object leaves the load as it was, so the drawing below shows the earlier
  // figures or stays hidden.
  if (y.is_object()) ben->yuk_ = y;
  ben->ciz();
}

void _YogunSaatler::ciz() {
  temizle();
  QList<QPair<QString, GrupYuku>> satirlar;
  QList<QList<YogunSaat>> saatler;
  if (yuk_) {
    QList<QPair<QString, QString>> gruplar;
    // Couriers come first and only where courier features are on; the dining room and the kitchen
    // go by the names the business gives its sections.
    if (kurye_) gruplar << qMakePair(QStringLiteral("kurye"), QStringLiteral("Kurye"));
    gruplar << qMakePair(QStringLiteral("salon"), adlar_.salon)
            << qMakePair(QStringLiteral("mutfak"), adlar_.mutfak);
    for (const auto &[anahtar, baslikMetni] : gruplar) {
      GrupYuku g = ekip_yuk::grupYuku(*yuk_, anahtar);
      QList<YogunSaat> en = ekip_yuk::enYogunSaatler(g.harita);
      // A group without busy hours gets no row. Skipping before both appends keeps satirlar and
      // saatler the same length, since the loop below pairs them by index.
      if (en.isEmpty()) continue;
      satirlar << qMakePair(baslikMetni, g);
      saatler << en;
    }
  }
  // Covers both a load not read yet and one with no busy hour in any group.
  setVisible(!satirlar.isEmpty());
  if (satirlar.isEmpty()) return;
  duzen_->setContentsMargins(0, 24, 0, 0);
  duzen_->addWidget(baslik(QStringLiteral("Yoğun saatler"), this));
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(6);
  for (int i = 0; i < satirlar.size(); ++i) {
    const auto &[ad, g] = satirlar[i];
    QStringList parcalar;
    // The hour is padded to two digits, so 9 is written "09:00". A group's hours are joined by
    // commas into one label, which takes the rest of the row's width.
    for (const YogunSaat &s : saatler[i])
      parcalar << s.gun + QLatin1Char(' ') + QStringLiteral("%1").arg(s.saat, 2, 10, QLatin1Char('0')) +
                      QStringLiteral(":00 · ") + ekip_ortak::sayiMetni(s.ort) + QLatin1Char(' ') + g.birim;
    auto *satir = new QWidget(ic);
    satir->setObjectName(QStringLiteral("yogunSatiri"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(adli(ekipYazi(ad, Rol::metin, satir, QStringLiteral("font-weight:bold;"), false), "grup"));
    h->addWidget(ekipYazi(QStringLiteral(" (") + g.ad + QLatin1Char(')'), Rol::ikincil, satir, {}, false));
    auto *saatY = adli(
        ekipYazi(QStringLiteral(": ") + parcalar.join(QStringLiteral(", ")), Rol::metin, satir), "saatler");
    h->addWidget(saatY, 1);
    d->addWidget(satir);
  }
  duzen_->addWidget(new EkipKart(ic, QMargins(12, 12, 12, 12), false, this));
  duzen_->addWidget(
      ekipYazi(QStringLiteral("Son 4 haftanın haftalık ortalaması; Mesai planı gereken çalışanı buna "
                              "göre hesaplar."),
               Rol::ikincil, this, QStringLiteral("font-size:12px;")));
}

/*
 * Shows delivery differences as stacked cards: purchase orders, then products, then unmatched
 * lines by day. The constructor draws the loading state and starts oku(), which stores an answer
 * or an error text and calls ciz() again. ciz() empties the layout and rebuilds it from those two
 * members, so they must be set before it runs. The free functions build the cards from labels,
 * with farkKart() as the common frame and farkSatir() as the common row; the amounts come from the
 * answer and are just formatted here.
 */
#include "stok/teslim_farklari.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "stok/stok_arka.h"
#include "stok/telefon_ortak.h"

namespace teslim_farklari {

QString gunAdi(const QString &gunAnahtari) {
  static const char *aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  static const char *gunler[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
  const QDate g = stok_ortak::gunOku(gunAnahtari);
  // An invalid date has month and weekday 0, which would index before the start of both arrays, so
  // it must be turned away first.
  if (!g.isValid()) return QString();
  // QDate counts months from 1 and weekdays from Monday as 1, hence the two subtractions: for
  // "2026-12-14" month 12 reads aylar[11] and weekday 1 reads gunler[0].
  return QString::number(g.day()) + QLatin1Char(' ') + QString::fromUtf8(aylar[g.month() - 1]) +
         QLatin1Char(' ') + QString::fromUtf8(gunler[g.dayOfWeek() - 1]);
}

FarkHucresi farkHucresi(const Json &fark) { return farkHucresi(stok_ortak::sN(fark)); }

// A negative difference means too little came: -2 gives "2 eksik" and 3 gives "3 fazla", both
// bold, and 0 gives "tam" in normal weight. The sign is dropped because the word carries it.
FarkHucresi farkHucresi(double f) {
  if (f < 0) return {stok_telefon::sayiYaz(-f) + QStringLiteral(" eksik"), ogeler::Rol::uyari, true};
  if (f > 0) return {stok_telefon::sayiYaz(f) + QStringLiteral(" fazla"), ogeler::Rol::markaMetni, true};
  return {QStringLiteral("tam"), ogeler::Rol::basari, false};
}

}  // namespace teslim_farklari

namespace {

QLabel *farkYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu);
}

QString farkZaman(double zaman) { return stok_ortak::gunSaat(zaman); }

// Returns the outer card, while `ic` receives the layout of the widget inside it. Callers add
// their rows to `ic` and place the returned widget.
QWidget *farkKart(QWidget *ust, QVBoxLayout **ic) {
  auto *w = new QWidget;
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  *ic = y;
  return new stok_ortak::SKart(w, QMargins(14, 12, 14, 12), ust);
}

// Lays cells in a row in one of two ways. With an empty `esnek` the cells keep their natural width
// and are packed to the left; otherwise the numbers are the column weights. The cells may be made
// without a parent, because the row takes them over.
QWidget *farkSatir(const QList<QWidget *> &hucreler, const QList<int> &esnek, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(8, 2, 8, 2);
  for (int i = 0; i < hucreler.size(); ++i) {
    hucreler[i]->setParent(w);
    if (esnek.isEmpty()) {
      h->addWidget(hucreler[i]);
    } else {
      // Ignoring the text width leaves the weights alone to divide the row, so columns line up
      // between rows whatever they hold. With {3, 2, 2, 2} and 900 px for the cells, they get 300,
      // 200, 200 and 200.
      hucreler[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      // A cell beyond the end of the weight list gets weight 1.
      h->addWidget(hucreler[i], esnek.value(i, 1));
    }
  }
  if (esnek.isEmpty()) h->addStretch();
  return w;
}

// A purchase order's head: the supplier, its number and date, the badge of
// its state.
QWidget *siparisBasi(const stok_arka::FarkSiparisi &s, QWidget *k) {
  const QString k12 = QStringLiteral("font-size:12px;");
  const bool teslim = s.durum == QLatin1String("teslim");
  // Any state other than "teslim" reads as still expected. The delivery time is added just for a
  // delivered order that has one.
  QString rozet = teslim ? QStringLiteral("Teslim alındı") : QStringLiteral("Gelmesi bekleniyor");
  if (teslim && s.teslim) rozet += QLatin1Char(' ') + stok_ortak::gunSaat(*s.teslim);
  return farkSatir(
      {farkYazi(s.cariAd, ogeler::Rol::metin, QStringLiteral("font-size:14px;font-weight:700;"), nullptr),
       farkYazi(QStringLiteral("#") + s.id + QStringLiteral(" · ") + stok_ortak::gunSaat(s.olusturma),
                ogeler::Rol::ikincil, k12, nullptr),
       new ogeler::Rozet(rozet, teslim ? ogeler::Rol::basariHap : ogeler::Rol::uyariHap, true)},
      {}, k);
}

// An ordered item's row: asked, come, the difference.
QWidget *siparisKalemi(const stok_arka::SiparisKalemi &u, QWidget *k) {
  const teslim_farklari::FarkHucresi f = teslim_farklari::farkHucresi(u.fark);
  // The weights must equal those of the table head in siparisKarti(), or the figures drift from
  // under their titles.
  return farkSatir({farkYazi(u.ad, ogeler::Rol::metin, QStringLiteral("font-size:13px;"), nullptr),
                    farkYazi(stok_telefon::sayiYaz(u.istenen) + QLatin1Char(' ') + u.birim,
                             ogeler::Rol::metin, QStringLiteral("font-size:13px;"), nullptr),
                    farkYazi(stok_telefon::sayiYaz(u.gelen), ogeler::Rol::metin,
                             QStringLiteral("font-size:13px;"), nullptr),
                    farkYazi(f.metin, f.rol,
                             f.kalin ? QStringLiteral("font-size:13px;font-weight:600;")
                                     : QStringLiteral("font-size:13px;"),
                             nullptr)},
                   {3, 2, 2, 2}, k);
}

// The deliveries of an order, one box per part, under its items.
void teslimatlariEkle(const stok_arka::FarkSiparisi &s, QVBoxLayout *ic, QWidget *k) {
  const QString k12 = QStringLiteral("font-size:12px;");
  const QList<stok_arka::Teslimat> &teslimatlar = s.teslimatlar;
  if (teslimatlar.isEmpty()) return;
  ic->addWidget(farkYazi(QStringLiteral("Teslimatlar (%1 parça)").arg(teslimatlar.size()),
                         ogeler::Rol::ikincil, QStringLiteral("font-size:12px;font-weight:600;"), k));
  // Parts are numbered from 1 by their place in the list, so the numbers follow the order of the
  // answer.
  int no = 0;
  for (const stok_arka::Teslimat &t : teslimatlar) {
    ++no;
    QList<QWidget *> parcalar;
    QString bas = QString::number(no) + QStringLiteral(". parça · ") + farkZaman(t.zaman);
    if (t.durum == QLatin1String("bekliyor")) bas += QStringLiteral(" · işlenmedi");
    parcalar << farkYazi(bas, ogeler::Rol::ikincil, k12, nullptr);
    for (const stok_arka::FarkSatiri &ls : t.satirlar) {
      parcalar << stok_telefon::etiket(ls.durum);
      // `eklenen` wins over `miktar` and is written without the line's unit. With eklenen 24 the
      // text starts with "24"; without it, miktar 2 and birim "koli" give "2 koli".
      const bool eklendi = ls.eklenen.has_value();
      const QString miktar = eklendi ? stok_telefon::sayiYaz(ls.eklenen) : stok_telefon::sayiYaz(ls.miktar);
      // A line without a name shows "?" here, whereas eslesmeyenKarti() falls back to the line's
      // `metin`.
      const QString ad = ls.ad.value_or(QStringLiteral("?"));
      parcalar << farkYazi(
          miktar + QLatin1Char(' ') + (eklendi ? QString() : ls.birim) + QLatin1Char(' ') + ad,
          ogeler::Rol::metin, k12, nullptr);
    }
    QWidget *kutu = farkSatir(parcalar, {}, k);
    ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("border-radius:6px;"));
    ic->addWidget(kutu);
  }
}

// One purchase order's card: its head, the ordered items, the deliveries.
QWidget *siparisKarti(const stok_arka::FarkSiparisi &s, QWidget *ust) {
  QVBoxLayout *ic = nullptr;
  QWidget *k = farkKart(ust, &ic);
  ic->addWidget(siparisBasi(s, k));
  ic->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Ürün"), 3, Qt::AlignLeft},
                                       {QStringLiteral("İstenen"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Gelen"), 2, Qt::AlignLeft},
                                       {QStringLiteral("Fark"), 2, Qt::AlignLeft}},
                                      k));
  for (const stok_arka::SiparisKalemi &u : s.kalemler) ic->addWidget(siparisKalemi(u, k));
  teslimatlariEkle(s, ic, k);
  return k;
}

// A product's row: its name and unit, the amounts, the parts it came in.
QWidget *urunSatiri(const stok_arka::FarkUrunu &u, QWidget *k) {
  const QString k12 = QStringLiteral("font-size:12px;");
  auto *adKutusu = farkSatir({farkYazi(u.ad + QLatin1Char(' '), ogeler::Rol::metin,
                                       QStringLiteral("font-size:13px;font-weight:500;"), nullptr),
                              farkYazi(u.birim, ogeler::Rol::ikincil, k12, nullptr)},
                             {}, nullptr);
  // This row is itself a cell of the outer row, which already has the 8 px side margins. Keeping
  // its own would push the name out of line with the head.
  adKutusu->layout()->setContentsMargins(0, 0, 0, 0);
  QList<QWidget *> parcalar;
  for (const stok_arka::UrunParcasi &p : u.parcalar) {
    parcalar << farkYazi(farkZaman(p.zaman) + QLatin1Char(' '), ogeler::Rol::ikincil, k12, nullptr);
    parcalar << stok_telefon::etiket(p.durum);
    parcalar << farkYazi(QLatin1Char(' ') + stok_telefon::sayiYaz(p.miktar) + QLatin1Char(' ') + p.birim,
                         ogeler::Rol::metin, k12, nullptr);
  }
  // A product without parts still gets this box, empty, so the row keeps its six cells and the
  // weights below stay matched to them.
  QWidget *parcaKutusu = farkSatir(parcalar, {}, nullptr);
  parcaKutusu->layout()->setContentsMargins(0, 0, 0, 0);
  const QString o = QStringLiteral("font-size:13px;");
  // The weights repeat those of the head in urunlerKarti() and add up to 12: of 1200 px for the
  // cells, the name gets 300, each of the four amounts 100 and the parts 500.
  return farkSatir({adKutusu, farkYazi(stok_telefon::sayiYaz(u.geldi), ogeler::Rol::metin, o, nullptr),
                    farkYazi(stok_telefon::sayiYaz(u.eksik), ogeler::Rol::uyari, o, nullptr),
                    farkYazi(stok_telefon::sayiYaz(u.fazla), ogeler::Rol::markaMetni, o, nullptr),
                    farkYazi(stok_telefon::sayiYaz(u.yanlis), ogeler::Rol::hata, o, nullptr), parcaKutusu},
                   {3, 1, 1, 1, 1, 5}, k);
}

// The products' card: the table head and a row per product.
QWidget *urunlerKarti(const QList<stok_arka::FarkUrunu> &urunler, QWidget *ust) {
  QVBoxLayout *ic = nullptr;
  QWidget *k = farkKart(ust, &ic);
  ic->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Ürün"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Gelen"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Eksik"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Fazla"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Yanlış"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Parçalar"), 5, Qt::AlignLeft}},
                                      k));
  for (const stok_arka::FarkUrunu &u : urunler) ic->addWidget(urunSatiri(u, k));
  return k;
}

// One day's receipt lines never matched to a stock item.
QWidget *eslesmeyenKarti(const stok_arka::EslesmeyenGun &g, QWidget *ust) {
  const QString k12 = QStringLiteral("font-size:12px;");
  QVBoxLayout *ic = nullptr;
  QWidget *k = farkKart(ust, &ic);
  // gunAdi() gives an empty text for a day key it cannot read; the card is then drawn with a blank
  // title and its lines still appear.
  ic->addWidget(farkYazi(teslim_farklari::gunAdi(g.gun), ogeler::Rol::ikincil,
                         QStringLiteral("font-size:12px;font-weight:500;"), k));
  for (const stok_arka::FarkSatiri &ls : g.satirlar) {
    const QString ad = ls.ad.value_or(ls.metin);
    ic->addWidget(farkSatir(
        {stok_telefon::etiket(ls.durum),
         farkYazi(stok_telefon::sayiYaz(ls.miktar) + QLatin1Char(' ') + ls.birim + QLatin1Char(' ') + ad,
                  ogeler::Rol::metin, QStringLiteral("font-size:13px;"), nullptr),
         farkYazi(farkZaman(ls.zaman), ogeler::Rol::sonuk, k12, nullptr)},
        {}, k));
  }
  return k;
}

}  // namespace

StokTeslimFarklari::StokTeslimFarklari(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("teslimFarklari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(10);
  // Drawn before the read starts: with neither answer nor error yet, this puts up the loading
  // text.
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> StokTeslimFarklari::oku() {
  QPointer<StokTeslimFarklari> ben(this);
  const QString kod = kod_;
  try {
    // The 60 days are also written out in the "no records" text in ciz(), so the two must change
    // together.
    stok_arka::TeslimFarklari c = co_await stok_arka::teslimFarklariniOku(kod, 60);
    if (!ben) co_return;
    ben->cevap_ = std::move(c);
  } catch (...) {
    if (!ben) co_return;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
  }
  // Reached after success and failure alike. Both ways have checked `ben` since the wait, so it is
  // not null here.
  ben->ciz();
}

QStringList StokTeslimFarklari::metinler() const {
  QStringList l;
  // A label not shown yet also counts as hidden in Qt. Testing for an explicit show or hide as
  // well leaves out labels hidden on purpose but keeps those whose window has not been opened. A
  // hidden parent is not looked at.
  for (const QLabel *e : findChildren<QLabel *>())
    if (!e->text().isEmpty() && !(e->isHidden() && e->testAttribute(Qt::WA_WState_ExplicitShowHide)))
      l << e->text();
  return l;
}

void StokTeslimFarklari::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // Read once: a failure stands in place of the differences, in a box.
  if (!hata_.isEmpty() || !cevap_) {
    auto *d = new OkumaDurumu(nullptr, this);
    d->setObjectName(QStringLiteral("farkOkumasi"));
    d->kenarlariAyarla(0, 0, 0, 8);
    d->rolleriAyarla(ogeler::Rol::ikincil, ogeler::Rol::hataKutusu,
                     QStringLiteral("border-radius:6px;padding:8px 10px;"));
    d->yenidenDenemeAyarla([this] {
      // The old error must go before ciz(), or the box would show it again instead of the loading
      // text; after a successful read it would also keep hiding the cards.
      hata_.clear();
      ciz();
      bilesenler::arkada(oku(), this);
    });
    if (hata_.isEmpty())
      d->yukleniyor(QStringLiteral("Yükleniyor..."));
    else
      d->hata(hata_);
    duzen_->addWidget(d);
    duzen_->addStretch();
    return;
  }
  const QList<stok_arka::FarkSiparisi> &siparisler = cevap_->siparisler;
  const QList<stok_arka::FarkUrunu> &urunler = cevap_->urunler;
  const QList<stok_arka::EslesmeyenGun> &eslesmeyen = cevap_->eslesmeyen;
  const QString baslikOlcu = QStringLiteral("font-size:15px;font-weight:700;");

  // Each section below is left out when its list is empty, so without this card an answer with no
  // entries would leave the view blank.
  if (siparisler.isEmpty() && urunler.isEmpty() && eslesmeyen.isEmpty()) {
    QVBoxLayout *ic = nullptr;
    QWidget *k = farkKart(this, &ic);
    ic->addWidget(farkYazi(QStringLiteral("Son 60 günde eksik, fazla ya da parça parça gelen kayıt yok."),
                           ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), k));
    duzen_->addWidget(k);
  }

  if (!siparisler.isEmpty()) {
    duzen_->addWidget(
        farkYazi(QStringLiteral("Satın alma siparişleri"), ogeler::Rol::metin, baslikOlcu, this));
    for (const stok_arka::FarkSiparisi &s : siparisler) duzen_->addWidget(siparisKarti(s, this));
  }

  if (!urunler.isEmpty()) {
    duzen_->addWidget(farkYazi(QStringLiteral("Ürünler (parça parça gelenler, eksik / fazla / yanlış)"),
                               ogeler::Rol::metin, baslikOlcu, this));
    duzen_->addWidget(urunlerKarti(urunler, this));
  }

  if (!eslesmeyen.isEmpty()) {
    duzen_->addWidget(
        farkYazi(QStringLiteral("Kaleme bağlanmamış satırlar"), ogeler::Rol::metin, baslikOlcu, this));
    for (const stok_arka::EslesmeyenGun &g : eslesmeyen) duzen_->addWidget(eslesmeyenKarti(g, this));
  }
  // Takes up the spare height, so the cards stay together at the top.
  duzen_->addStretch();
}

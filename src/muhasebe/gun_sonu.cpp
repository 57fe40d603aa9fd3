/*
 * Shows the day-end report of a business as a page that is torn down and rebuilt from its fields
 * at each change. The constructor draws once without a report, then starts three background tasks:
 * the branch count, the merkez read and the report itself. The day and branch controls change gun_
 * or butun_, call ciz() to show the new choice at once, then start oku(), which stores its answer
 * in rapor_ or its failure in hata_ and draws again. The report on screen stays there until the
 * next one arrives. Since ciz() empties the layout, pointers to widgets inside it are good only
 * until the next drawing.
 */
#include "muhasebe/gun_sonu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/stok_muhasebe_ek.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "veri/merkez.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace {

QLabel *gsYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu);
}

// A missing value reads "0" by default. Callers that want a blank cell instead pass {}, which is
// an empty QString.
QString gsV(const std::optional<QString> &d, const QString &yok = QStringLiteral("0")) {
  return d.value_or(yok);
}

// A card holding its title, a small gap and the content.
QWidget *gsTabloKart(const QString &baslik, QWidget *icerik) {
  auto *w = new QWidget;
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  y->addWidget(gsYazi(baslik, ogeler::Rol::metin, QStringLiteral("font-weight:bold;"), w));
  // Callers build the content without a parent; from here it belongs to w and goes when w goes.
  icerik->setParent(w);
  y->addWidget(icerik);
  auto *k = new stok_ortak::SKart(w, QMargins(16, 14, 16, 14));
  // The title doubles as the object name, so rewording a title also changes what a lookup by name
  // finds.
  k->setObjectName(baslik);
  return k;
}

// One line of three columns sharing 4 : 1 : 2, a thin rule on top.
QWidget *gsUclu(const QString &etiket, const QString &orta, const QString &sag, bool kalin = true,
                const QString &stil = {}) {
  auto *w = new QFrame;
  w->setObjectName(QStringLiteral("uclu"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 4, 0, 4);
  // A given `stil` takes over the whole line: all three columns turn secondary and `kalin` no
  // longer counts. Without one, `kalin` decides whether the right column is semi-bold.
  auto *a = gsYazi(etiket, stil.isEmpty() ? ogeler::Rol::metin : ogeler::Rol::ikincil, stil, w);
  auto *b = gsYazi(orta, ogeler::Rol::ikincil, stil, w);
  b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto *c = gsYazi(sag, stil.isEmpty() ? ogeler::Rol::metin : ogeler::Rol::ikincil,
                   stil.isEmpty() ? (kalin ? QStringLiteral("font-weight:600;") : QString()) : stil, w);
  c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // With the width policy Ignored the length of the text has no say, so the stretch factors alone
  // set the columns and they line up from row to row. Of 700 px left after spacing the columns get
  // 400, 100 and 200. A text too long for its column is cut, not wrapped.
  for (QLabel *l : {a, b, c}) {
    l->setWordWrap(false);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  h->addWidget(a, 4);
  h->addWidget(b, 1);
  h->addWidget(c, 2);
  return w;
}

// Stacks the rows in the order given and takes ownership of them. An empty list gives a single
// line with the text `bos`.
QWidget *gsSutun(const QList<QWidget *> &satirlar, const QString &bos) {
  auto *w = new QWidget;
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  if (satirlar.isEmpty()) y->addWidget(gsYazi(bos, ogeler::Rol::ikincil, QString(), w));
  for (QWidget *s : satirlar) {
    s->setParent(w);
    y->addWidget(s);
  }
  return w;
}

}  // namespace

// butun_ starts as the caller's wish, but subeSayisi_ is 1 until the count arrives, and oku() asks
// for all branches only when both agree.
GunSonu::GunSonu(QString kod, QString ad, bool butunIsletmeler, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ad_(std::move(ad)),
      butunIsletmeler_(butunIsletmeler),
      gun_(muhasebe::simdi().date()),
      butun_(butunIsletmeler) {
  setObjectName(QStringLiteral("GunSonu"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  ciz();
  // The page is handed over as a parameter and not captured: a coroutine keeps its parameters in
  // its own frame, while the captures of a temporary lambda are gone after the first suspension.
  // The QPointer turns null if the page is destroyed during the wait, so it is tested before use.
  bilesenler::arkada(
      [](QPointer<GunSonu> ben) -> QCoro::Task<> {
        const int n = co_await stok_muhasebe_ek::subeSayisi();
        if (!ben) co_return;
        ben->subeSayisi_ = n;
        ben->ciz();
        // A report asked for before the count was known covered one branch, whatever butun_ said.
        // With butun_ set it is read again now that oku() can send the wider request.
        if (ben->butun_) co_await ben->oku();
      }(this),
      this);
  bilesenler::arkada(
      [](QPointer<GunSonu> ben) -> QCoro::Task<> {
        (void)co_await merkez::merkezOku();
        // The result of the read is not used directly: aracCubugu() asks merkezAcik() while
        // drawing, so the bar has to be drawn again once the read is over.
        if (ben) ben->ciz();
      }(this),
      this);
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> GunSonu::oku() {
  // The request is made from copies taken now. A change of day during the wait does not alter it
  // but starts a read of its own.
  const QString kod = kod_, gun = stok_ortak::gunMetni(gun_);
  // With butun_ set and a count of 1 the flag sent is false; from a count of 2 on it follows
  // butun_.
  const bool butun = butun_ && subeSayisi_ > 1;
  // The page closed or a newer day asked: the runner drops this answer.
  auto c = co_await bilesenler::Arkada::bekle(okuyucu_, muhasebe_arka::gunSonuRaporu(kod, gun, butun),
                                              [this](std::exception_ptr e) {
                                                // rapor_ is left as it is on a failure, so ciz() can
                                                // keep showing the last good report under the error
                                                // line.
                                                hata_ = stok_ortak::stokHata(e);
                                                ciz();
                                              });
  // No value means there is nothing to apply. If the read failed, the handler above has already
  // stored the text and drawn.
  if (!c) co_return;
  rapor_ = std::move(*c);
  // The old error goes only when a report has arrived, so it stays visible while the next read is
  // running.
  hata_.clear();
  ciz();
}

void GunSonu::kaydir(int gun) {
  // The day number goes in unchecked and may lie outside the month: 1 March moved by -1 gives day
  // 0, 31 December moved by 1 gives day 32. The code relies on takvim() to carry these over into
  // the neighbouring month or year.
  gun_ = muhasebe::takvim(gun_.year(), gun_.month(), gun_.day() + gun);
  // Drawn before the read so that the date button follows the click at once; the figures below it
  // change when oku() has its answer.
  ciz();
  bilesenler::arkada(oku(), this);
}

void GunSonu::bugun() {
  // The clock is asked again here, so a page left open over midnight moves on to the new day.
  gun_ = muhasebe::simdi().date();
  ciz();
  bilesenler::arkada(oku(), this);
}

void GunSonu::subeSec(bool butun) {
  butun_ = butun;
  ciz();
  bilesenler::arkada(oku(), this);
}

// The table is chosen by a pointer to member, so one function serves tables of different row
// types: l(&GunSonuRaporu::urunler) walks (*rapor_).urunler. Rows whose `harita` is false are left
// out and the others keep their order. The result is a copy, which stays valid when rapor_ is
// replaced.
template <class T>
QList<T> GunSonu::l(QList<T> muhasebe_arka::GunSonuRaporu::*tablo) const {
  QList<T> s;
  if (!rapor_) return s;
  for (const T &e : (*rapor_).*tablo)
    if (e.harita) s << e;
  return s;
}

QCoro::Task<> GunSonu::excel() {
  if (!rapor_) co_return;
  // Rows and file name are both made before the wait, so the file holds the report as it was at
  // the click, even if a newer read replaces rapor_ while the user is choosing a place.
  const stok_muhasebe_ek::Satirlar satirlar = stok_muhasebe_ek::gunSonuSatirlari(*rapor_, ad_);
  const QString dosya = stok_muhasebe_ek::gunSonuDosyaAdi(*rapor_);
  co_await stok_muhasebe_ek::csvKaydet(this, dosya, satirlar);
}

void GunSonu::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // The old widget went with the emptied layout, and aracCubugu() sets this pointer only when the
  // branch choice is shown. Without the reset it could go on pointing at a deleted widget. excel_
  // needs none, as the bar makes a new button each time.
  subeSecimi_ = nullptr;
  duzen_->addWidget(aracCubugu());

  // Before the first report a failure is the read state's; after it the
  // error line stands above the report read before.
  if (!hata_.isEmpty() && rapor_) {
    auto *e = gsYazi(hata_, ogeler::Rol::hata, QString(), this);
    e->setObjectName(QStringLiteral("hata"));
    duzen_->addWidget(e);
  }
  // hata_ is still empty while the first read is running, and oku() is handed over as the way to
  // try again. The parts below need a report, hence the early return.
  if (!rapor_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return oku(); }, this, this));
    return;
  }
  const muhasebe_arka::GunSonuRaporu &r = *rapor_;
  duzen_->addWidget(sayiKartlari(r));
  // With fewer than two branches there are no chips and the pointer is null, which must not be
  // added to the layout.
  if (QWidget *c = subeCipleri()) duzen_->addWidget(c);
  duzen_->addWidget(tablolar(r));
  duzen_->addWidget(kuryePaketleri());
}

// The day's arrows and date, "Bugün", the branch choice and the export.
QWidget *GunSonu::aracCubugu() {
  auto *arac = new QWidget(this);
  auto *h = new QHBoxLayout(arac);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(6);
  auto *geri = stok_ortak::kucukDugme(
      QStringLiteral("‹"), [this] { kaydir(-1); }, false, std::nullopt, arac);
  geri->setObjectName(QStringLiteral("geri"));
  h->addWidget(geri);
  auto *tarih = stok_ortak::kucukDugme(
      stok_ortak::trTarih(stok_ortak::gunMetni(gun_)),
      [this] {
        bilesenler::arkada(
            [](QPointer<GunSonu> ben, QDate bas) -> QCoro::Task<> {
              // The picker offers days from 1 January 2024 to 365 days after today. These limits
              // belong to the picker alone; kaydir() sets none of its own.
              const QDate enCok = muhasebe::simdi().date().addDays(365);
              const auto secilen = co_await stok_ortak::tarihSecici(ben, bas, QDate(2024, 1, 1), enCok);
              // No value means that no day was chosen; the selected day and the report then stay
              // as they are.
              if (!ben || !secilen) co_return;
              ben->gun_ = *secilen;
              ben->ciz();
              co_await ben->oku();
            }(this, gun_),
            this);
      },
      false, std::nullopt, arac);
  tarih->setObjectName(QStringLiteral("tarih"));
  h->addWidget(tarih);
  auto *ileri = stok_ortak::kucukDugme(
      QStringLiteral("›"), [this] { kaydir(1); }, false, std::nullopt, arac);
  ileri->setObjectName(QStringLiteral("ileri"));
  h->addWidget(ileri);
  h->addWidget(new stok_ortak::HapDugme(
      QStringLiteral("Bugün"), false, [this] { bugun(); }, true, arac));
  // All three conditions are needed: at least two branches, a page not opened for all businesses,
  // and merkezAcik() false. Otherwise subeSecimi_ stays null, as ciz() left it.
  if (subeSayisi_ > 1 && !butunIsletmeler_ && !merkez::merkezAcik()) {
    subeSecimi_ = stok_muhasebe_ek::subeSecimi(
        butun_, [this](bool b) { subeSec(b); }, arac);
    h->addWidget(subeSecimi_);
  }
  h->addStretch();
  excel_ = new QPushButton(QStringLiteral("Excel'e aktar"), arac);
  excel_->setObjectName(QStringLiteral("excel"));
  ogeler::rol(excel_, ogeler::Rol::basariDugmesi);
  // The bar is made anew by each ciz(), so the drawing after the first report enables the button
  // without further code.
  excel_->setEnabled(rapor_.has_value());
  connect(excel_, &QPushButton::clicked, this, [this] { bilesenler::arkada(excel(), this); });
  h->addWidget(excel_);
  return arac;
}

// Net turnover, sales, expected cash and the estimated VAT.
QWidget *GunSonu::sayiKartlari(const muhasebe_arka::GunSonuRaporu &r) {
  // Returns are named only when their amount is not zero. Gross 1000 with two returns worth 50
  // reads "brüt", the 1000, "· iade", the 50 and "(2)"; without returns the note ends after the
  // gross amount.
  QString netNot = QStringLiteral("brüt ") + para::metin(muhasebe::nd(r.brut));
  if (muhasebe::nd(r.iadeTutar) != 0)
    netNot += QStringLiteral(" · iade ") + para::metin(muhasebe::nd(r.iadeTutar)) + QStringLiteral(" (") +
              gsV(r.iadeAdet) + QLatin1Char(')');
  return stok_ortak::izgara(
      {stok_muhasebe_ek::sayiKarti(QStringLiteral("Net ciro"), para::metin(muhasebe::nd(r.net)), netNot,
                                   ogeler::Rol::basari),
       stok_muhasebe_ek::sayiKarti(
           QStringLiteral("Satış adedi"), gsV(r.adet),
           QStringLiteral("ortalama sepet ") + para::metin(muhasebe::nd(r.ortalamaSepet))),
       stok_muhasebe_ek::sayiKarti(
           QStringLiteral("Kasada beklenen nakit"), para::metin(muhasebe::nd(r.nakitBeklenen)),
           QStringLiteral("kasa / masa ") + para::metin(muhasebe::nd(r.nakitKasa)) +
               QStringLiteral(" · kuryelerden ") + para::metin(muhasebe::nd(r.nakitKurye)),
           ogeler::Rol::uyari),
       stok_muhasebe_ek::sayiKarti(
           QStringLiteral("KDV (%") + stok_ortak::trSayi(muhasebe::nd(r.kdvOran)) + QLatin1Char(')'),
           para::metin(muhasebe::nd(r.kdv)),
           QStringLiteral("matrah ") + para::metin(muhasebe::nd(r.kdvMatrah)) +
               QStringLiteral(" · tahmini"))},
      4, 2, 12, this);
}

// Each branch's turnover, when the report covers two or more; else none.
QWidget *GunSonu::subeCipleri() {
  // Counted after l() has left out rows, so two rows of which one is dropped give no chips.
  const QList<muhasebe_arka::GunSonuSatiri> dokum = l(&muhasebe_arka::GunSonuRaporu::subeler);
  if (dokum.size() < 2) return nullptr;
  auto *cipler = new QWidget(this);
  cipler->setObjectName(QStringLiteral("subeCipleri"));
  auto *a = new ogeler::AkisDuzeni(cipler, 6);
  for (const muhasebe_arka::GunSonuSatiri &s : dokum) {
    auto *c = new QLabel(cipler);
    // Rich text is needed for the bold amount, so the branch name and the count are escaped first.
    // A name holding "<" or "&" would otherwise be read as markup.
    c->setTextFormat(Qt::RichText);
    c->setText(s.adYazisi.toHtmlEscaped() + QStringLiteral(": <b>") + para::metin(muhasebe::nd(s.tutar)) +
               QStringLiteral("</b> (") + gsV(s.adet).toHtmlEscaped() + QLatin1Char(')'));
    ogeler::rol(c, ogeler::Rol::kart, QStringLiteral("border-radius:10px;padding:4px 10px;font-size:12px;"));
    a->addWidget(c);
  }
  return cipler;
}

// Takings by payment kind, orders by channel, cancellations, returns and
// discounts, best sellers.
QWidget *GunSonu::tablolar(const muhasebe_arka::GunSonuRaporu &r) {
  using muhasebe_arka::GunSonuRaporu;
  using muhasebe_arka::GunSonuSatiri;
  // The rows are made without a parent and collected here; gsSutun() adopts them when the cards
  // are put together below.
  QList<QWidget *> odemeler, kanallar, iptaller, urunler;
  for (const GunSonuSatiri &o : l(&GunSonuRaporu::odemeler))
    odemeler << gsUclu(gsV(o.ad, {}), gsV(o.adet, {}), para::metin(muhasebe::nd(o.tutar)));
  for (const GunSonuSatiri &k : l(&GunSonuRaporu::kanallar)) {
    const QString kanal = gsV(k.ad, {});
    kanallar << gsUclu(stok_muhasebe_ek::kanalEtiketi(kanal), gsV(k.adet, {}),
                       para::metin(muhasebe::nd(k.tutar)));
    // The raw key is compared, not its label. Platform rows follow this channel as smaller,
    // indented lines, so they appear only when the channels include "platform".
    if (kanal == QLatin1String("platform"))
      for (const GunSonuSatiri &p : l(&GunSonuRaporu::platformlar))
        kanallar << gsUclu(QStringLiteral("    ") + gsV(p.ad, {}), gsV(p.adet, {}),
                           para::metin(muhasebe::nd(p.tutar)), true, QStringLiteral("font-size:11px;"));
  }
  for (const GunSonuSatiri &i : l(&GunSonuRaporu::iptaller))
    iptaller << gsUclu(stok_muhasebe_ek::iptalEtiketi(gsV(i.ad, {})), gsV(i.adet, {}),
                       para::metin(muhasebe::nd(i.tutar)), false);
  // This line and the discount line are added even on a day without cancellations, so the column
  // has at least two rows and needs no text for the empty case.
  iptaller << gsUclu(QStringLiteral("Kasa iadesi"), gsV(r.iadeAdet), para::metin(muhasebe::nd(r.iadeTutar)),
                     false);
  iptaller << gsUclu(QStringLiteral("İndirim (kupon / puan / hediye)"),
                     stok_ortak::trSayi(muhasebe::nd(r.indirimAdet)),
                     para::metin(muhasebe::nd(r.indirimTutar)), false);
  // Nothing is sorted here: the rank is the order in which the rows arrive. It counts the rows l()
  // kept, so if the second of three is dropped the others are numbered 1 and 2.
  int sira = 0;
  for (const GunSonuSatiri &u : l(&GunSonuRaporu::urunler))
    urunler << gsUclu(QString::number(++sira) + QStringLiteral(". ") + gsV(u.ad, {}),
                      stok_ortak::trSayi(muhasebe::nd(u.adetSayisi)), para::metin(muhasebe::nd(u.tutar)));
  return stok_ortak::izgara(
      {gsTabloKart(QStringLiteral("Ödeme şekline göre"),
                   gsSutun(odemeler, QStringLiteral("Bu gün satış yok."))),
       gsTabloKart(QStringLiteral("Kanal kanal sipariş"),
                   gsSutun(kanallar, QStringLiteral("Bu gün sipariş yok."))),
       gsTabloKart(QStringLiteral("İptaller, iadeler ve indirimler"), gsSutun(iptaller, QString())),
       gsTabloKart(QStringLiteral("En çok satan 10 ürün"),
                   gsSutun(urunler, QStringLiteral("Ürün satışı yok.")))},
      2, 1, 12, this);
}

// The couriers' packages.
QWidget *GunSonu::kuryePaketleri() {
  QList<QWidget *> kuryeler;
  for (const muhasebe_arka::GunSonuKuryesi &k : l(&muhasebe_arka::GunSonuRaporu::kuryeler)) {
    auto *w = new QFrame;
    w->setObjectName(QStringLiteral("kurye"));
    auto *kh = new QHBoxLayout(w);
    kh->setContentsMargins(0, 4, 0, 4);
    // Falls back from adMetin to tel, and to a blank cell when both are missing.
    const QString ad = k.adMetin.value_or(gsV(k.tel, {}));
    // Each cell is paired with its stretch. The same 3 : 1 : 1 : 1 is given to the heading below,
    // so both lists have to change together or the headings no longer stand over their columns.
    const QList<std::pair<QString, int>> hucreler = {{ad, 3},
                                                     {gsV(k.adet, {}), 1},
                                                     {para::metin(muhasebe::nd(k.tutar)), 1},
                                                     {para::metin(muhasebe::nd(k.nakit)), 1}};
    for (int i = 0; i < hucreler.size(); ++i) {
      // Inside this loop the label hides the member function l(); the table was already fetched by
      // the outer loop.
      auto *l = gsYazi(hucreler[i].first, ogeler::Rol::metin,
                       i == 3 ? QStringLiteral("font-weight:600;") : QString(), w);
      l->setWordWrap(false);
      l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      if (i) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      kh->addWidget(l, hucreler[i].second);
    }
    kuryeler << w;
  }
  auto *kuryeIc = new QWidget;
  auto *ky = new QVBoxLayout(kuryeIc);
  ky->setContentsMargins(0, 0, 0, 0);
  ky->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Kurye"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Paket"), 1, Qt::AlignRight},
                                       {QStringLiteral("Tutar"), 1, Qt::AlignRight},
                                       {QStringLiteral("Kapıda nakit"), 1, Qt::AlignRight}},
                                      kuryeIc));
  // The heading stands outside this column, so it remains when there are no couriers and the text
  // for the empty case appears under it.
  ky->addWidget(gsSutun(kuryeler, QStringLiteral("Teslim edilen paket yok.")));
  auto *kk = gsTabloKart(QStringLiteral("Kurye paketleri"), kuryeIc);
  // gsTabloKart() makes its card without a parent, so the page takes it here, before ciz() lays it
  // out.
  kk->setParent(this);
  return kk;
}

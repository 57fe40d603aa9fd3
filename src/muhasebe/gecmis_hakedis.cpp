/*
 * Shows couriers' earnings by keeping the last answer, the page and the selection as state and
 * rebuilding the whole body from them in `ciz()`. The public methods change that state and redraw;
 * a new range also starts `_yukle()`, whose result or error arrives later and redraws again.
 * Agency names follow in separate lookups, so the table first appears without them. The statement
 * of the selected courier is the one widget carried over from one body to the next. The free
 * functions at the top turn raw rows into text and hold no state.
 */
#include "muhasebe/gecmis_hakedis.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/gecmis/gecmis_ogeleri.h"
#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/teslim/teslim_kurye_puan.h"
#include "platform/hatalar.h"
#include "tema/paket_gecmisi_renkleri.h"
#include "tema/tema.h"
#include "veri/kurye_islemleri.h"
#include "veri/paket_gecmisi.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace pgrenk = paket_gecmisi_renkleri;
using PgR = paket_gecmisi_renkleri::R;
namespace igm = isletme_gecmis_mesai;

namespace hakedis_gecmisi {

// Sums over all rows of the range, not just the drawn page. Hours, packages and amounts count
// every role, but earnings count only "ana" rows, the same rows whose earning cell can show an
// amount.
QString toplamMetni(const QList<Json> &satirlar) {
  double mesai = 0, paket = 0, tutar = 0, kazanc = 0;
  for (const Json &satir : satirlar) {
    const paket_gecmisi::KuryeHakedisi s = paket_gecmisi::kuryeHakedisi(satir);
    mesai += s.mesaiMs;
    paket += s.paket;
    tutar += s.tutar;
    if (s.sifat == u"ana") kazanc += s.kazanc;
  }
  // The second `arg` takes its four texts in one call, so a percent sign inside one of them is not
  // taken for a placeholder. Precision 15 keeps large package counts out of exponent form: 1234567
  // would print as 1.23457e+06 with the default 6.
  return QStringLiteral("%1 kurye · %2 mesai · %3 paket · paket tutarı %4 · ana kurye hakedişi %5")
      .arg(satirlar.size())
      .arg(igm::sureG(mesai), QString::number(paket, 'g', 15), para::metin(tutar), para::metin(kazanc));
}

// An agency whose lookup is still running and one without a name both give an empty string here,
// so the badge reads plain "Aracı" until a name is known.
QString sifatMetni(const Json &satir, const QHash<QString, QString> &kurumlar) {
  const paket_gecmisi::KuryeHakedisi s = paket_gecmisi::kuryeHakedisi(satir);
  if (s.sifat == u"ana") return QStringLiteral("Ana");
  const QString ad = kurumlar.value(s.kaynakKurumKodu);
  return ad.isEmpty() ? QStringLiteral("Aracı") : QStringLiteral("Aracı · ") + ad;
}

// The role is tested before `kazancVar`: a row that is not "ana" reads "aracıda" even if it
// carries an earning.
QString hakedisMetni(const Json &satir) {
  const paket_gecmisi::KuryeHakedisi s = paket_gecmisi::kuryeHakedisi(satir);
  if (s.sifat != u"ana") return QStringLiteral("aracıda");
  if (!s.kazancVar) return QStringLiteral("düzen yok");
  return para::metin(s.kazanc);
}

}  // namespace hakedis_gecmisi

namespace hakGec = hakedis_gecmisi;

// Draws once before reading, so the loading state is in place while the first answer is awaited.
HakedisGecmisi::HakedisGecmisi(QString kod, QString ilkGun, QString sonGun, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), bas_(std::move(ilkGun)), bit_(std::move(sonGun)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(10);
  ciz();
  _yukle();
}

// An unchanged range returns early and causes no new read. The selection survives a change of
// range; only rows and page are reset.
void HakedisGecmisi::aralikAyarla(const QString &ilkGun, const QString &sonGun) {
  if (ilkGun == bas_ && sonGun == bit_) return;
  bas_ = ilkGun;
  bit_ = sonGun;
  satirlar_.reset();
  sayfa_ = 0;
  ciz();
  _yukle();
}

// Only the lower bound is held here. A page past the end draws the header without rows, since the
// row loop in `tabloKarti` finds nothing to do.
void HakedisGecmisi::sayfaSec(int sayfa) {
  sayfa_ = std::max(0, sayfa);
  ciz();
}

// A second press on the selected row clears the selection. Phone and role together identify a row,
// so one phone listed under two roles gives two separately selectable rows.
void HakedisGecmisi::satirSec(const QString &tel, const QString &sifat) {
  const KuryeKimligi k{tel, sifat};
  if (secili_ && *secili_ == k)
    secili_.reset();
  else
    secili_ = k;
  ciz();
}

// The courier must be set before the counter rises, because the rise is what makes the listener
// open the page and it needs the new selection by then.
void HakedisGecmisi::_kuryeyeGit(const QString &tel, const QString &sifat) {
  kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, sifat});
  gecmis::gecmistenKuryeye().artir();
}

QCoro::Task<> HakedisGecmisi::_yukle() {
  // An answer for a range that has changed again since is dropped.
  const quint64 benim = ++yukleme_;
  // The widget can be destroyed while the read is suspended. Each resume therefore tests `ben`
  // first and touches members only after that; the number is compared second because it lives in
  // the widget.
  QPointer<HakedisGecmisi> ben(this);
  const qint64 bas = igm::gunBasiG(bas_);
  const qint64 bit = igm::gunBasiG(bit_) + 86399999;
  const QString kod = kod_;
  QList<Json> satirlar;
  try {
    const Json c = co_await paket_gecmisi::hakedisListesi(kod, bas, bit);
    // Entries that are not objects are skipped, so later decoding sees only objects.
    for (const Json &s : json::liste(c))
      if (s.is_object()) satirlar << s;
  } catch (const VeritabaniHatasi &) {
    // A failure leaves `satirlar_` as it is, so rows already read stay visible beneath the error
    // line. An outdated failure is dropped just like an outdated answer.
    if (!ben || ben->yukleme_ != benim) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    if (hata_.isEmpty()) hata_ = QStringLiteral("Yüklenemedi.");
    ciz();
    co_return;
  } catch (...) {
    if (!ben || ben->yukleme_ != benim) co_return;
    hata_ = QStringLiteral("Yüklenemedi.");
    ciz();
    co_return;
  }
  if (!ben || ben->yukleme_ != benim) co_return;
  satirlar_ = satirlar;
  hata_.clear();
  ciz();
  for (const Json &s : satirlar) {
    const QString k = paket_gecmisi::kuryeHakedisi(s).kaynakKurumKodu;
    if (k.isEmpty() || kurumlar_.contains(k)) continue;
    // The empty entry marks the code as asked before the lookup starts. Ten rows of one agency
    // thus cause one lookup, and later reads cause none, even if no name was found.
    kurumlar_.insert(k, QString());
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // copies of its parameters while captures would die with the temporary lambda. No load number
    // is needed: a name holds for any range.
    [](QPointer<HakedisGecmisi> ben, QString k) -> QCoro::Task<> {
      const std::optional<AraciKurum> b = co_await KuryeIslemleri::kurumBilgisi(k);
      if (!ben) co_return;
      ben->kurumlar_[k] = b ? b->ad : QString();
      ben->ciz();
    }(ben, k);
  }
}

void HakedisGecmisi::ciz() {
  // The statement is moved out to this widget first; as a child of the old body it would be
  // destroyed along with it.
  if (dokum_) dokum_->setParent(this), dokum_->hide();
  if (govde_) bilesenler::cikarSonraSil(govde_);
  auto *g = new QWidget(this);
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(10);
  // Before the first answer a failure is the read state's; after it the
  // error line stands above the rows read before.
  if (!hata_.isEmpty() && satirlar_) {
    auto *h = new QLabel(hata_, g);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hata);
    d->addWidget(h);
  }
  if (!satirlar_) {
    auto *y = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return _yukle(); }, this, g);
    d->addWidget(y);
  }
  // From here on, "not read yet" and "read but empty" look the same, so code that must tell them
  // apart asks `satirlar_` itself.
  const QList<Json> satirlar = satirlar_.value_or(QList<Json>());
  if (satirlar_) {
    auto *t = new QLabel(hakGec::toplamMetni(satirlar), g);
    t->setObjectName(QStringLiteral("toplam"));
    t->setWordWrap(true);
    t->setStyleSheet(QStringLiteral("font-weight:500;"));
    d->addWidget(t);
  }
  // Matches the 30 rows a page in `tabloKarti`: 30 rows need no buttons, 31 do.
  if (satirlar.size() > 30) {
    auto *p = new SayfaDugmeleri(
        int(satirlar.size()), sayfa_, [this](int s) { sayfaSec(s); }, g);
    p->setObjectName(QStringLiteral("sayfalar"));
    d->addWidget(p);
  }
  d->addWidget(tabloKarti(satirlar, g));
  dokumuYerlestir(satirlar, g, d);
  govde_ = g;
  duzen_->addWidget(g);
  Q_EMIT cizildi();
}

// The table card: the header, this page's rows (30 a page) and "Kayıt yok."
// for an empty answer.
QWidget *HakedisGecmisi::tabloKarti(const QList<Json> &satirlar, QWidget *g) {
  // The settings card: the rows stand 1 in from its surface, which lies in
  // the card's own edge (2 at the sides, 1 above, 3 below).
  auto *kart = new GolgeliKart({}, 0, 0, 12, g);
  kart->kenarAyarla(tema::Rol::kenar);  // the card role's 1 px outline
  kart->setObjectName(QStringLiteral("tablo"));
  kart->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto *kd = kart->duzen();
  kd->setContentsMargins(3, 2, 3, 4);
  kd->addWidget(gecmis::detail::tabloBasligi(
      {QStringLiteral("Kurye"), QStringLiteral("Sıfat"), QStringLiteral("Mesai"), QStringLiteral("Mola"),
       QStringLiteral("Paket"), QStringLiteral("Paket tutarı"), QStringLiteral("Hakediş")},
      kart));
  // Pages count from 0. With 65 rows, page 2 starts at 60 and the minimum stops it at 65, giving
  // five rows.
  const int ilk = sayfa_ * 30;
  for (int i = ilk; i < std::min<int>(ilk + 30, int(satirlar.size())); ++i)
    kd->addWidget(kuryeSatiri(satirlar[i], kart));
  // Before the first answer the card stands with its header alone, so the loading state is not
  // contradicted by "Kayıt yok."
  if (satirlar_ && satirlar.isEmpty()) {
    auto *b = new QLabel(QStringLiteral("Kayıt yok."), kart);
    b->setObjectName(QStringLiteral("kayitYok"));
    b->setContentsMargins(12, 10, 12, 10);
    ogeler::rol(b, ogeler::Rol::ikincil);
    kd->addWidget(b);
  }
  return kart;
}

// One courier's row: the courier, the standing, the shift, the breaks, the
// packages, their amount and the earning.
QWidget *HakedisGecmisi::kuryeSatiri(const Json &s, QWidget *kart) {
  const paket_gecmisi::KuryeHakedisi k = paket_gecmisi::kuryeHakedisi(s);
  const QString tel = k.tel;
  const QString sifat = k.sifat;
  const bool ayrildi = k.ayrildi;
  const bool secili = secili_ && secili_->tel == tel && secili_->tur == sifat;
  const bool ana = sifat == u"ana";
  auto *satir = new gecmis::detail::Tiklanan([this, tel, sifat] { satirSec(tel, sifat); }, kart);
  satir->setObjectName(QStringLiteral("satir"));
  satir->setProperty("tel", tel);
  satir->setProperty("sifat", sifat);
  satir->setProperty("secili", secili);
  satir->setCursor(Qt::PointingHandCursor);
  // Selection wins over the look of a courier who has left, so a chosen row stays recognisable
  // either way.
  ogeler::rol(satir, secili    ? ogeler::Rol::markaTonluSecili
                     : ayrildi ? ogeler::Rol::acikUstCizgili
                               : ogeler::Rol::ustCizgi);
  // The cells are appended in the order of the headings in `tabloKarti`; a column added or moved
  // there must be changed here too.
  QList<QWidget *> h;
  h << kuryeHucresi(k, tel, sifat, ayrildi);
  auto *sf =
      ogeler::paletRozeti(hakGec::sifatMetni(s, kurumlar_), pgrenk::renk(ana ? PgR::anaZemin : PgR::yanZemin),
                          pgrenk::renk(ana ? PgR::anaYazi : PgR::yanYazi));
  sf->setObjectName(QStringLiteral("sifat"));
  // The badge sits in a holder with a stretch after it, which keeps it at its own width on the
  // left instead of filling the column.
  auto *sfKap = new QWidget;
  auto *sfd = new QHBoxLayout(sfKap);
  sfd->setContentsMargins(0, 0, 0, 0);
  sf->setParent(sfKap);
  sfd->addWidget(sf);
  sfd->addStretch(1);
  h << sfKap;
  auto hucre = [](const QString &m) {
    auto *l = new QLabel(m);
    l->setWordWrap(true);
    return l;
  };
  h << hucre(igm::sureG(k.mesaiMs));
  h << hucre(igm::sureG(k.molaMs));
  h << hucre(QString::number(k.paket, 'g', 15));
  h << hucre(para::metin(k.tutar));
  auto *hk = hucre(hakGec::hakedisMetni(s));
  hk->setObjectName(QStringLiteral("hakedis"));
  if (ana)
    hk->setStyleSheet(QStringLiteral("font-weight:500;"));
  else
    ogeler::rol(hk, ogeler::Rol::ikincil);
  h << hk;
  gecmis::detail::tabloSatiriDoldur(satir, h);
  return satir;
}

// The courier cell: the name (a link to the courier unless the courier left,
// then with "ayrıldı") and the rating.
QWidget *HakedisGecmisi::kuryeHucresi(const paket_gecmisi::KuryeHakedisi &s, const QString &tel,
                                      const QString &sifat, bool ayrildi) {
  auto *kurye = new QWidget;
  auto *kud = new ogeler::AkisDuzeni(kurye, 4);
  kud->setContentsMargins(0, 0, 0, 0);
  const QString ad = s.ad;
  if (ayrildi) {
    kud->addWidget(new QLabel(ad, kurye));
    kud->addWidget(ogeler::paletRozeti(QStringLiteral("ayrıldı"), pgrenk::renk(PgR::cizgi),
                                       pgrenk::renk(PgR::saatYazi), kurye));
  } else {
    auto *b = new QPushButton(ad, kurye);
    b->setObjectName(QStringLiteral("kuryeBaglantisi"));
    ogeler::rol(b, ogeler::Rol::baglanti, QStringLiteral("text-decoration:underline;padding:0;"));
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [this, tel, sifat] { _kuryeyeGit(tel, sifat); });
    kud->addWidget(b);
  }
  if (s.puan) kud->addWidget(new PuanRozeti(s.puan, kurye));
  return kurye;
}

// The selected courier's breakdown under the table, kept while the same
// courier stays selected.
void HakedisGecmisi::dokumuYerlestir(const QList<Json> &satirlar, QWidget *g, QVBoxLayout *d) {
  if (secili_) {
    const QString anahtar = secili_->tel + u'|' + secili_->tur;
    // The key is phone and role joined by a bar. While it matches, the existing statement is
    // reused, so paging or an arriving agency name does not rebuild it.
    if (!dokum_ || dokumAnahtari_ != anahtar) {
      if (dokum_) bilesenler::cikarSonraSil(dokum_);
      // The phone stands in for the name when no row matches, for instance while a new range is
      // still loading. The search covers all rows, so a courier on another page is found too.
      QString ad = secili_->tel;
      for (const Json &satir : satirlar)
        if (const paket_gecmisi::KuryeHakedisi s = paket_gecmisi::kuryeHakedisi(satir);
            s.tel == secili_->tel && s.sifat == secili_->tur) {
          ad = s.ad;
          break;
        }
      dokum_ = new KuryeDokumu(kod_, secili_->tel, secili_->tur, ad, g);
      dokum_->setObjectName(anahtar);
      dokumAnahtari_ = anahtar;
    }
    // Brings a reused statement back from the parking place `ciz()` gave it. `setParent` hides a
    // widget, hence the `show()` after it.
    dokum_->setParent(g);
    d->addWidget(dokum_);
    dokum_->show();
  } else if (dokum_) {
    bilesenler::cikarSonraSil(dokum_);
    dokumAnahtari_.clear();
  }
}

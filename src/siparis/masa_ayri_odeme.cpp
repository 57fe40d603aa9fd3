/*
 * Lets a table's open bill be paid in parts. oku fetches the bill, the user ticks lines and counts
 * into a selection of (line position, count) pairs, and ode charges that selection or, with
 * nothing ticked, the whole remainder. The free functions do the arithmetic on bill and selection,
 * and the same ones feed the button text and the payment, so the two agree. Widgets hold no state
 * of their own: each change is written to the members and ciz rebuilds the body from them. The
 * selection refers to positions in the current bill, so it is emptied whenever that bill is read
 * again or changed by a payment.
 */
#include "siparis/masa_ayri_odeme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "siparis/odeme_ortak.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparisler::detail {

// An entry with count 0 stands for an unticked line, so being in the list is not enough.
bool seciliMi(const Secim &s, int i) { return secilenAdet(s, i) > 0; }

// A line without an entry counts as 0.
qint64 secilenAdet(const Secim &s, int i) {
  for (const auto &[yer, adet] : s)
    if (yer == i) return adet;
  return 0;
}

// Overwrites an existing entry, so a line has at most one; secilenToplam and secilen add up
// entries and would count a second one twice. Unticking stores 0 and keeps the entry, which is why
// readers test for a count above 0 and not for an empty list.
void secimYaz(Secim &s, int i, qint64 adet) {
  for (auto &p : s)
    if (p.first == i) {
      p.second = adet;
      return;
    }
  s.append({i, adet});
}

// Two pieces at 30 and one at 45 give 105.
double kalanToplam(const AcikHesap &h) {
  double t = 0;
  for (const siparis_arka::HesapKalemi &k : h.kalemler) t += k.adetSayisi * k.fiyat;
  return t;
}

// Entries with count 0 or a position outside the bill add nothing. Choosing 2 of 3 pieces at 40
// gives 80.
double secilenToplam(const AcikHesap &h, const Secim &s) {
  double t = 0;
  for (const auto &[yer, adet] : s)
    if (adet > 0 && yer >= 0 && yer < static_cast<int>(h.kalemler.size())) t += adet * h.kalemler[yer].fiyat;
  return t;
}

// True if nothing is chosen or if each line is chosen in full. For a bill of 2 and 1 pieces, {}
// and {(0,2),(1,1)} close it, while {(0,2)} and {(0,1),(1,1)} do not.
bool kalaniKapatir(const AcikHesap &h, const Secim &s) {
  bool herhangi = false;
  for (const auto &p : s) herhangi = herhangi || p.second > 0;
  if (!herhangi) return true;
  for (int i = 0; i < static_cast<int>(h.kalemler.size()); ++i)
    if (secilenAdet(s, i) != h.kalemler[i].adet) return false;
  return true;
}

// Gives the lines to send with a payment. With no usable choice it falls back to the whole bill,
// using each line's count in the form the bill holds it, so an empty selection means "pay the
// rest".
QList<siparis_arka::OdenenKalem> secilen(const AcikHesap &h, const Secim &s) {
  QList<siparis_arka::OdenenKalem> l;
  for (const auto &[yer, adet] : s)
    if (adet > 0 && yer >= 0 && yer < static_cast<int>(h.kalemler.size()))
      l << siparis_arka::OdenenKalem{yer, h.kalemler[yer].urunId, Json(adet)};
  if (!l.isEmpty()) return l;
  for (int i = 0; i < static_cast<int>(h.kalemler.size()); ++i)
    l << siparis_arka::OdenenKalem{i, h.kalemler[i].urunId, h.kalemler[i].adetDegeri};
  return l;
}

// Choosing every piece by hand gives the same "Son öde" wording as choosing nothing, since both
// settle the bill.
QString odeDugmesi(const AcikHesap &h, const Secim &s, const std::optional<QString> &sekil) {
  QString m = kalaniKapatir(h, s) ? QStringLiteral("Son öde · kalanın tamamı ") + para::tlKisa(kalanToplam(h))
                                  : QStringLiteral("Seçilileri öde · ") + para::tlKisa(secilenToplam(h, s));
  if (sekil) m += QStringLiteral(" · ") + *sekil;
  return m;
}

MasaAyriOdeme::MasaAyriOdeme(QString firma, qint64 masaId, QString masaAdi, Json urunler,
                             std::function<void()> yenidenOku, std::function<void()> kapat, QWidget *ust)
    : QFrame(ust),
      firma_(std::move(firma)),
      masaId_(masaId),
      masaAdi_(std::move(masaAdi)),
      urunler_(std::move(urunler)),
      yenidenOku_(std::move(yenidenOku)),
      kapat_(std::move(kapat)) {
  setMaximumSize(680, 560);
  // The callback receives the payment kinds and redraws, because they may arrive after the first
  // drawing.
  kok_ = odemeKutusuKur(this, QStringLiteral("masaAyriOdeme"), ogeler::Rol::kart,
                        QStringLiteral("#masaAyriOdeme{border-radius:8px;}"), govde_, firma_,
                        [this](QStringList l) {
                          sekiller_ = std::move(l);
                          ciz();
                        });
  // The bill is read in the background; until it arrives, the ciz below shows the reading state.
  bilesenler::arkada(oku(), this);
  ciz();
}

// Runs at the start and again after a failed payment. It reports failures through okumaHatasi_ and
// leaves hata_ alone, so a payment error stays visible after the re-read.
QCoro::Task<> MasaAyriOdeme::oku() {
  QPointer<MasaAyriOdeme> ben(this);
  std::optional<AcikHesap> cevap;
  QString hata;
  try {
    cevap = co_await siparis_arka::masaAcikHesabi(firma_, masaId_);
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
    // An empty text means success further down, so a failure without a message needs one here.
    if (hata.isEmpty()) hata = QStringLiteral("Hesap okunamadı.");
  }
  if (!ben) co_return;
  yuklendi_ = true;
  // Positions chosen on the old bill could point at other lines of the new one.
  secim_.clear();
  if (hata.isEmpty()) {
    // An empty answer is a valid result: the table has nothing to pay, and hesapListesi says so.
    hesap_ = cevap;
    okumaHatasi_.clear();
  } else {
    // A lost connection is no settled table: the bill on screen stays, and
    // with none yet the failure is shown.
    okumaHatasi_ = hata;
  }
  ciz();
}

// Approval first, then the payment of the lines, then the new state from the answer. mesgul_ stays
// set over the whole run, including the re-read after a failure, so a second tap cannot start
// another payment.
QCoro::Task<> MasaAyriOdeme::ode() {
  if (mesgul_) co_return;
  QPointer<MasaAyriOdeme> ben(this);
  if (!hesap_ || !sekil_) {
    hata_ = QStringLiteral("Ödeme şeklini seçin.");
    ciz();
    co_return;
  }
  hata_.clear();
  // Bill, selection and kind are copied because the ticks and chips still react while the approval
  // is pending. The amount approved and the lines sent then come from the same state.
  const AcikHesap h = *hesap_;
  const Secim s = secim_;
  const QString sekil = *sekil_;
  // Decides the amount in the same way as secilen decides the lines: with no count above 0, the
  // whole remainder.
  bool herhangi = false;
  for (const auto &p : s) herhangi = herhangi || p.second > 0;
  mesgul_ = true;
  ciz();
  const bool onay =
      co_await satis_ortak::posCek(this, sekil, herhangi ? secilenToplam(h, s) : kalanToplam(h));
  if (!ben) co_return;
  if (!onay) {
    mesgul_ = false;
    hata_ = QStringLiteral("Kart onaylanmadı; ödeme kaydedilmedi.");
    ciz();
    co_return;
  }
  bool yenidenOkunacak = false;
  try {
    const siparis_arka::KalemOdemesi cevap =
        co_await siparis_arka::masaKalemOde(firma_, h.id, secilen(h, s), sekil);
    if (!ben) co_return;
    // Adds up over several part payments made on this screen; the title row shows the sum.
    buradaOdenen_ += cevap.odenen;
    // The next part payment starts with no ticks and no kind, so the pay button is off until a
    // kind is picked.
    secim_.clear();
    sekil_.reset();
    if (cevap.kapandi) {
      hesap_.reset();
      bitti_ = true;
    } else {
      // The answer already carries the remaining bill, so no further read is needed.
      hesap_ = cevap.hesap;
    }
    if (yenidenOku_) yenidenOku_();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    // C++ does not allow co_await inside a catch block, so the re-read is only noted here and done
    // after it. It is needed because after an error the bill on screen may no longer match the
    // stored one.
    yenidenOkunacak = true;
  }
  if (yenidenOkunacak) {
    co_await oku();
    if (!ben) co_return;
  }
  mesgul_ = false;
  ciz();
}

// Builds a complete new body and then swaps it for the old one in govdeDegistir. Anything that
// must survive a redraw has to be in a member.
void MasaAyriOdeme::ciz() {
  auto *g = new QWidget(this);
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);

  d->addLayout(baslikSatiri(g));
  QWidget *liste = hesapListesi(g);
  auto *kaydir = bilesenler::kaydirmaAlani(g);
  kaydir->setWidget(liste);
  d->addWidget(kaydir, 1);

  // odemeBolumu dereferences hesap_, so it may be called only with a bill present.
  if (hesap_ && !bitti_) odemeBolumu(g, d);
  govdeDegistir(kok_, govde_, g);
}

// The labels and the button belong to g, while the layout has no parent until ciz adds it.
QHBoxLayout *MasaAyriOdeme::baslikSatiri(QWidget *g) {
  auto *ust = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Masa ") + masaAdi_ + QStringLiteral(" · ayrı ayrı öde"), g);
  baslik->setObjectName(QStringLiteral("baslik"));
  renk::stilVer(baslik, QStringLiteral("font-weight:700;"));
  ust->addWidget(baslik);
  if (buradaOdenen_ > 0) {
    auto *o = new QLabel(QStringLiteral("bu ekranda ödenen ") + para::tlKisa(buradaOdenen_), g);
    o->setObjectName(QStringLiteral("buradaOdenen"));
    ogeler::rol(o, ogeler::Rol::basari);
    ust->addWidget(o);
  }
  ust->addStretch();
  auto *kapat = new QPushButton(QStringLiteral("✕"), g);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  kapat->setFlat(true);
  connect(kapat, &QPushButton::clicked, this, [this] {
    if (kapat_) kapat_();
  });
  ust->addWidget(kapat);
  return ust;
}

// The order of the tests matters. Reading comes first, and bitti_ comes before the missing bill,
// because ode empties hesap_ when the table closes and the screen would otherwise say there is
// nothing to pay.
QWidget *MasaAyriOdeme::hesapListesi(QWidget *g) {
  auto *liste = new QWidget(g);
  auto *ll = new QVBoxLayout(liste);
  ll->setContentsMargins(0, 0, 0, 0);
  const auto yazi = [&](const QString &metin, const QString &ad, const QString &stil = {}) {
    auto *l = new QLabel(metin, liste);
    l->setObjectName(ad);
    l->setWordWrap(true);
    if (!stil.isEmpty()) renk::stilVer(l, stil);
    ll->addWidget(l);
    return l;
  };
  const auto okumaDurumu = [&] {
    auto *d = new OkumaDurumu(nullptr, liste);
    d->kenarlariAyarla(0, 0, 0, 0);
    ll->addWidget(d);
    return d;
  };
  if (!yuklendi_) {
    okumaDurumu();
  } else if (bitti_) {
    ogeler::rol(yazi(QStringLiteral("✓ Masanın ödemesi bitti; masa kapandı, geçmişe kaydedildi."),
                     QStringLiteral("durum"), QStringLiteral("padding:10px;border-radius:6px;")),
                ogeler::Rol::basariKutusu);
  } else if (!hesap_) {
    // Without a bill, a failed read and a table that owes nothing look the same in hesap_; the
    // error text tells them apart.
    if (!okumaHatasi_.isEmpty())
      okumaDurumu()->hata(okumaHatasi_);
    else
      okumaDurumu()->bos(QStringLiteral("Masanın ödenecek hesabı yok."));
  } else {
    if (!okumaHatasi_.isEmpty())
      ogeler::rol(yazi(okumaHatasi_, QStringLiteral("okumaHatasi")), ogeler::Rol::hata);
    // Groups in the order of their first line.
    QStringList gruplar;
    // Runs parallel to gruplar and holds positions in the bill, so ticks still address the
    // original lines after grouping. Lines of the categories A, B, A give the groups A, B with [0,
    // 2] and [1].
    QList<QList<int>> satirlar;
    for (int i = 0; i < static_cast<int>(hesap_->kalemler.size()); ++i) {
      const QString k = siparis_arka::urunKategorisi(urunler_, hesap_->kalemler[i].urunId);
      int yer = gruplar.indexOf(k);
      if (yer < 0) {
        gruplar << k;
        satirlar.append(QList<int>{});
        yer = gruplar.size() - 1;
      }
      satirlar[yer].append(i);
    }
    for (int gi = 0; gi < gruplar.size(); ++gi) ll->addWidget(grupKutusu(gruplar[gi], satirlar[gi], liste));
  }
  ll->addStretch();
  return liste;
}

QWidget *MasaAyriOdeme::grupKutusu(const QString &grup, const QList<int> &satirlar, QWidget *liste) {
  auto *kutu = new QFrame(liste);
  kutu->setObjectName(QStringLiteral("grup:") + grup.toUpper());
  // The radius by class, not by name: the name holds the category
  // ("grup:İÇECEK"), which a style sheet cannot name. ".QFrame" leaves the
  // QLabel inside (a QFrame too) square.
  ogeler::rol(kutu, ogeler::Rol::inceCerceve, QStringLiteral(".QFrame{border-radius:6px;}"));
  auto *kl = new QVBoxLayout(kutu);
  auto *gb = new QLabel(grup.toUpper(), kutu);
  gb->setObjectName(QStringLiteral("grupAdi"));
  ogeler::rol(gb, ogeler::Rol::ikincil, QStringLiteral("font-weight:600;"));
  kl->addWidget(gb);
  for (int i : satirlar) kl->addWidget(kalemSatiri(i, kutu));
  return kutu;
}

// Needs hesap_ to be set and i to be a position in it.
QWidget *MasaAyriOdeme::kalemSatiri(int i, QWidget *kutu) {
  const siparis_arka::HesapKalemi &k = hesap_->kalemler[i];
  const qint64 adet = k.adet;
  const bool secili = seciliMi(secim_, i);
  auto *satir = new QWidget(kutu);
  satir->setObjectName(QStringLiteral("kalem:%1").arg(i));
  if (secili) ogeler::rol(satir, ogeler::Rol::basariZemini);
  auto *sl = new QHBoxLayout(satir);
  sl->setContentsMargins(4, 2, 4, 2);
  auto *kutucuk = new QCheckBox(QString::number(adet) + QStringLiteral(" × ") + k.ad, satir);
  kutucuk->setObjectName(QStringLiteral("sec"));
  kutucuk->setChecked(secili);
  // clicked comes from the user and not from setChecked, so drawing the row does not write the
  // selection. A tick takes the full count of the line, which the count box can then lower.
  connect(kutucuk, &QCheckBox::clicked, this, [this, i, adet](bool acik) {
    secimYaz(secim_, i, acik ? adet : 0);
    ciz();
  });
  sl->addWidget(kutucuk, 1);
  // A single piece leaves nothing to choose, so it gets no count box.
  if (secili && adet > 1) {
    auto *adetler = new QComboBox(satir);
    adetler->setObjectName(QStringLiteral("adet"));
    for (qint64 n = 1; n <= adet; ++n) adetler->addItem(QString::number(n) + QStringLiteral(" adet"), n);
    // The entries start at 1, so a count of 2 is at index 1.
    adetler->setCurrentIndex(static_cast<int>(secilenAdet(secim_, i) - 1));
    // activated reports choices by the user only; setting the index above does not trigger it.
    connect(adetler, &QComboBox::activated, this, [this, i, adetler](int yer) {
      if (yer < 0) return;
      secimYaz(secim_, i, adetler->itemData(yer).toLongLong());
      ciz();
    });
    sl->addWidget(adetler);
  }
  const double fiyat = k.fiyat;
  // An unticked line shows its full price, a ticked one the chosen part: with 3 pieces at 40,
  // first 120, then 80 once 2 are chosen.
  auto *tutar = new QLabel(para::tlKisa((secili ? secilenAdet(secim_, i) : adet) * fiyat), satir);
  tutar->setObjectName(QStringLiteral("tutar"));
  sl->addWidget(tutar);
  return satir;
}

void MasaAyriOdeme::odemeBolumu(QWidget *g, QVBoxLayout *d) {
  // The tags make the label treat its text as rich text, so the amount is escaped.
  auto *kalan = new QLabel(QStringLiteral("Kalan: <b>") + para::tlKisa(kalanToplam(*hesap_)).toHtmlEscaped() +
                               QStringLiteral("</b>"),
                           g);
  kalan->setObjectName(QStringLiteral("kalan"));
  d->addWidget(kalan);
  bool herhangi = false;
  for (const auto &p : secim_) herhangi = herhangi || p.second > 0;
  // The subtotal appears only with a count above 0; entries left at 0 by unticking do not bring it
  // up.
  if (herhangi) {
    auto *st =
        new QLabel(QStringLiteral("Seçilen ara toplam: ") + para::tlKisa(secilenToplam(*hesap_, secim_)), g);
    st->setObjectName(QStringLiteral("secilenToplam"));
    ogeler::rol(st, ogeler::Rol::basari);
    d->addWidget(st);
  }
  d->addWidget(sekilSecimi(
      sekiller_, sekil_,
      [this](const QString &s) {
        sekil_ = s;
        ciz();
      },
      g));
  auto *ode = new QPushButton(odeDugmesi(*hesap_, secim_, sekil_), g);
  ode->setObjectName(QStringLiteral("ode"));
  ode->setMinimumHeight(44);
  ode->setEnabled(sekil_.has_value() && !mesgul_);
  ogeler::rol(ode, ogeler::Rol::basariDolu,
              QStringLiteral("QPushButton{border-radius:8px;font-weight:600;}"));
  // The local button named ode hides the method, hence the explicit this.
  connect(ode, &QPushButton::clicked, this, [this] { bilesenler::arkada(this->ode(), this); });
  d->addWidget(ode);
  if (!hata_.isEmpty()) d->addWidget(hataYazisi(hata_, g));
  auto *not_ = new QLabel(QStringLiteral("Ekranı kapatırsanız kalanlar masada açık kalır."), g);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  d->addWidget(not_);
}

}  // namespace siparisler::detail

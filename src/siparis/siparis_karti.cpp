/*
 * Draws one incoming order as an editable card and sends its approval or rejection. The order's
 * JSON is turned into a record, o_, while the lines, the unmatched phrases and the address are
 * edited in copies beside it. A change to the card's structure goes through ciz(), which builds
 * the content frame anew from that state; typing goes through durumGuncelle(), which refreshes the
 * buttons and the total in place. Approval and rejection run inside calistir(), which holds the
 * busy flag, keeps a failure's text for the next redraw and, on success, calls the holder's
 * callback.
 */
#include "siparis/siparis_karti.h"

#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "siparis/siparis_yeni.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparis_karti_ic {

using siparis_metinleri::kaynakAdi;

// The card names the food platforms in its own words.
QString platformEtiketi(const QString &p) {
  // Built once, on the first call. A key outside the table gives an empty string, which ust()
  // takes as the sign to fall back to the source's name.
  static const QHash<QString, QString> t = {
      {QStringLiteral("trendyol"), QStringLiteral("Trendyol Yemek")},
      {QStringLiteral("yemeksepeti"), QStringLiteral("Yemeksepeti")},
      {QStringLiteral("getir"), QStringLiteral("Getir Yemek")},
      {QStringLiteral("migros"), QStringLiteral("Migros Yemek")},
  };
  return t.value(p);
}

// Asks for an optional reason; nothing when the dialog is left.
QCoro::Task<std::optional<QString>> sebepSor(QWidget *baglam, QString baslik, QString evet) {
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("sebepSor"));
  auto *y = new QVBoxLayout(d);
  auto *b = new QLabel(baslik, d);
  tema::stilVer(b, QStringLiteral("font-size:16px;"));
  y->addWidget(b);
  auto *alan = new QLineEdit(d);
  alan->setObjectName(QStringLiteral("sebep"));
  alan->setPlaceholderText(QStringLiteral("Sebep (isteğe bağlı)"));
  y->addWidget(alan);
  auto *h = new QHBoxLayout;
  h->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  auto *tamam = new QPushButton(evet, d);
  tamam->setObjectName(QStringLiteral("evet"));
  ogeler::rol(tamam, ogeler::Rol::tehlike,
              QStringLiteral("QPushButton{border-radius:4px;padding:6px 14px;}"));
  h->addWidget(vazgec);
  h->addWidget(tamam);
  y->addLayout(h);
  // Shared by the click handler and the coroutine, so the answer can be read after the wait
  // without touching the dialog or its field. It stays nullopt when the dialog is rejected;
  // confirming with an empty field stores an empty string, which still counts as an answer.
  auto cevap = std::make_shared<std::optional<QString>>();
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(tamam, &QPushButton::clicked, d, [d, alan, cevap] {
    *cevap = alan->text();
    d->accept();
  });
  alan->setFocus();
  co_await bilesenler::diyalogBekle(d);
  co_return *cevap;
}

}  // namespace siparis_karti_ic

using namespace siparis_karti_ic;

// Members are initialised in the order the header declares them, so siparis_ already holds the
// moved order when o_ is computed from it.
SiparisKarti::SiparisKarti(QString firmaKod, Json siparis, QList<siparis_girisi::GirisUrunu> urunler,
                           std::function<void()> bitti, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(firmaKod)),
      siparis_(std::move(siparis)),
      o_(siparis_arka::onaySiparisi(siparis_)),
      urunler_(std::move(urunler)),
      bitti_(std::move(bitti)) {
  setObjectName(QStringLiteral("SiparisKarti"));
  // Working copies: later edits change these two lists and leave o_ as it was read.
  kalemler_ = o_.kalemler;
  eslesmeyen_ = o_.eslesmeyen;
  adres_ = new QLineEdit(o_.adres, this);
  adres_->setObjectName(QStringLiteral("adres"));
  // The field got its text before this connection, so the first durumGuncelle() comes from ciz()
  // at the end of the constructor.
  connect(adres_, &QLineEdit::textChanged, this, [this] { durumGuncelle(); });
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  denetim_ = new AlanDenetimi(this);
  ciz();
}

QString SiparisKarti::kimlik(const Json &s) { return siparis_arka::onaySiparisi(s).kimlik; }

// Leaves kalemler_, eslesmeyen_ and the address field alone, so a line the user added survives. As
// adresDegisti() compares with the new o_.adres, the address is judged afresh against the latest
// read.
void SiparisKarti::guncelle(Json siparis, QList<siparis_girisi::GirisUrunu> urunler) {
  siparis_ = std::move(siparis);
  o_ = siparis_arka::onaySiparisi(siparis_);
  urunler_ = std::move(urunler);
  ciz();
}

// A record kind other than Hazir and Alim is handled as a card with lines.
SiparisKarti::Tur SiparisKarti::tur() const {
  switch (o_.tur) {
    case siparis_arka::OnaySiparisi::Tur::Hazir:
      return Tur::Hazir;
    case siparis_arka::OnaySiparisi::Tur::Alim:
      return Tur::Alim;
    default:
      return Tur::Kalemli;
  }
}

// Spaces at the ends do not count: " Ev 1 " trims to 4 characters and is refused, "Ev 12" has 5
// and passes.
bool SiparisKarti::adresDolu() const { return adres_->text().trimmed().size() >= 5; }

// Null means there is no change to send. The texts are compared untrimmed, so a single added space
// at the end already yields an object with the new address.
Json SiparisKarti::adresDegisti() const {
  if (adres_->text() == o_.adres) return nullptr;
  return Json{{"adres", json::ss(adres_->text())}};
}

// Closed while a call runs, which also stops a second approval. A card with lines needs at least
// one line, and an address unless the order is gel-al; the other kinds need just the address.
// Typed quantities are not looked at here but in onayla().
bool SiparisKarti::onayAcik() const {
  if (mesgul_) return false;
  if (tur() != Tur::Kalemli) return adresDolu();
  return !kalemler_.isEmpty() && (o_.gelal || adresDolu());
}

// The pointer leads into urunler_ and is valid only until guncelle() replaces that list, so use it
// at once and do not store it.
const siparis_girisi::GirisUrunu *SiparisKarti::urunu(const siparis_arka::OnayKalemi &kalem) const {
  const auto urunId = kalem.urunId();
  if (!urunId) return nullptr;
  for (const siparis_girisi::GirisUrunu &u : urunler_)
    if (u.id == *urunId) return &u;
  return nullptr;
}

// Sums the edited lines, not the record's own total. A line of 3 whose product is not in the list
// and whose kept price is 50 adds 150; a line with no price from either side adds 0.
double SiparisKarti::toplam() const {
  double t = 0;
  for (const siparis_arka::OnayKalemi &k : kalemler_) {
    const double adet = k.adetSayisi();
    // A known product's price with the surcharges of the options and extras
    // the customer chose; otherwise the line's own price as it was kept.
    std::optional<double> fiyat;
    if (const siparis_girisi::GirisUrunu *u = urunu(k); u && u->fiyat) {
      siparis_girisi::FormKalemi f = k.secimler();
      f.fiyat = u->fiyat;
      fiyat = siparis_girisi::kalemFiyati(f, u);
    }
    if (!fiyat) fiyat = k.fiyat;
    t += adet * fiyat.value_or(0);
  }
  return t;
}

// Works on the widgets already drawn, so typing does not lose the focus. The confirm button
// follows onayAcik() and the others just the busy flag: an order without an address can still be
// rejected.
void SiparisKarti::durumGuncelle() {
  if (onay_) onay_->setEnabled(onayAcik());
  for (QPushButton *d : eylemler_)
    if (d != onay_) d->setEnabled(!mesgul_);
  // A Hazir card shows the total from the record, which the sum of the lines must not overwrite.
  if (toplamEtiketi_ && tur() == Tur::Kalemli)
    toplamEtiketi_->setText(QStringLiteral("Toplam ") + para::tlKisa(toplam()));
}

QComboBox *SiparisKarti::secici(const QString &ipucu, std::optional<qint64> deger,
                                std::function<void(const siparis_girisi::GirisUrunu &)> sec, QWidget *ust,
                                const QString &kendiAdi) {
  auto *k = new QComboBox(ust);
  k->setPlaceholderText(ipucu);
  int secili = -1;
  for (const siparis_girisi::GirisUrunu &u : urunler_) {
    k->addItem(u.kategori.isEmpty() ? u.ad : u.kategori + QStringLiteral(" · ") + u.ad, u.id);
    // The count is taken after addItem: with products 3, 7 and 9 and a wanted id of 7, it is 2 at
    // the match, so the index becomes 1. The first product with the id wins.
    if (deger && secili < 0 && u.id == *deger) secili = k->count() - 1;
  }
  // A line's product that the list does not hold (not read yet, or no longer
  // sold) still reads as ordered, under its own name; choosing it changes
  // nothing.
  if (deger && secili < 0 && !kendiAdi.isEmpty()) {
    k->insertItem(0, kendiAdi, QVariant::fromValue(*deger));
    secili = 0;
  }
  // An index of -1 selects nothing and lets the placeholder text show.
  k->setCurrentIndex(secili);
  // This signal comes from a choice by the user and not from setCurrentIndex, so the preselection
  // above does not run sec.
  connect(k, &QComboBox::activated, this, [this, k, sec](int i) {
    const qint64 id = k->itemData(i).toLongLong();
    for (const siparis_girisi::GirisUrunu &u : urunler_)
      if (u.id == id) {
        // The call is queued because sec redraws the card, which takes away this combo box while
        // its own signal is still being handled. The copy keeps the product usable if guncelle()
        // swaps the list before the queued call runs, and with the card as context the call is
        // dropped if the card is destroyed first.
        const siparis_girisi::GirisUrunu kopya = u;
        QMetaObject::invokeMethod(
            this, [sec, kopya] { sec(kopya); }, Qt::QueuedConnection);
        return;
      }
  });
  return k;
}

QWidget *SiparisKarti::ust(bool odeme, QWidget *ustW) {
  auto *w = new QWidget(ustW);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  const Tur t = tur();
  const QString kaynak = o_.kaynak;
  QString rozet;
  if (t == Tur::Hazir) {
    rozet = platformEtiketi(o_.platform);
    if (rozet.isEmpty()) rozet = kaynakAdi(kaynak);
  } else if (t == Tur::Alim) {
    rozet = o_.alimPlatformu;
    if (rozet.isEmpty()) rozet = QStringLiteral("Alım");
  } else {
    rozet = kaynakAdi(kaynak);
  }
  auto *r = new QLabel(rozet, w);
  r->setObjectName(QStringLiteral("rozet"));
  const bool alim = t == Tur::Alim;
  ogeler::rol(r, alim ? ogeler::Rol::alimRozeti : ogeler::Rol::onayRozeti,
              QStringLiteral("font-size:12px;font-weight:600;border-radius:6px;padding:2px 8px;"));
  h->addWidget(r);
  auto *zaman = new QLabel(o_.zaman, w);
  ogeler::rol(zaman, ogeler::Rol::ikincil);
  h->addWidget(zaman);
  const QString ad = o_.musteriAdi;
  auto *adL = new QLabel(ad.isEmpty() ? QStringLiteral("Müşteri") : ad, w);
  adL->setTextFormat(Qt::PlainText);  // the customer's name as written
  adL->setObjectName(QStringLiteral("musteri"));
  tema::stilVer(adL, QStringLiteral("font-weight:bold;"));
  h->addWidget(adL);
  if (o_.tanidik) {
    auto *tl = new QLabel(QStringLiteral("tanıdık · ") + *o_.tanidik + QStringLiteral(" sipariş"), w);
    tl->setObjectName(QStringLiteral("tanidik"));
    ogeler::rol(tl, ogeler::Rol::basariKutusu, QStringLiteral("border-radius:6px;padding:2px 6px;"));
    h->addWidget(tl);
  }
  if (o_.kayitliAdres) {
    auto *k = new QLabel(QStringLiteral("(adres kayıttan)"), w);
    ogeler::rol(k, ogeler::Rol::ikincil);
    h->addWidget(k);
  }
  if (const QString tel = o_.telefon; !tel.isEmpty()) {
    auto *tb = new QPushButton(tel, w);
    tb->setObjectName(QStringLiteral("telefon"));
    tb->setFlat(true);
    ogeler::rol(tb, ogeler::Rol::baglanti, QStringLiteral("QPushButton{text-decoration:underline;}"));
    // The number is captured by value, so the handler does not depend on o_, which guncelle()
    // replaces.
    connect(tb, &QPushButton::clicked, this,
            [tel] { QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + tel)); });
    h->addWidget(new OnayDugmesi(tb, w));
  }
  if (odeme) {
    auto *o = new QLabel(o_.odeme, w);
    ogeler::rol(o, ogeler::Rol::ikincil);
    h->addWidget(o);
  }
  h->addStretch();
  return w;
}

void SiparisKarti::ciz() {
  // The address field outlives the redraws, with its text and focus.
  adres_->setParent(this);
  adres_->hide();
  // Has to come after the address field has moved back to the card; as a child of the old frame it
  // would go away with it.
  bilesenler::cikarSonraSil(icerik_);
  // These pointers lead into the old frame. They are reset before the new one is built because
  // durumGuncelle() uses them, and because an Alim card makes no total label that would replace
  // the old pointer.
  eylemler_.clear();
  onay_ = nullptr;
  toplamEtiketi_ = nullptr;
  const Tur t = tur();
  icerik_ = new QFrame(this);
  icerik_->setObjectName(QStringLiteral("kutu"));
  ogeler::rol(icerik_, t == Tur::Alim ? ogeler::Rol::alimKarti : ogeler::Rol::onayKarti,
              QStringLiteral("#kutu{border-radius:10px;}"));
  auto *y = new QVBoxLayout(icerik_);
  y->addWidget(ust(t != Tur::Alim, icerik_));
  auto altSatir = new QHBoxLayout;
  QString onayMetni;
  if (t == Tur::Hazir) {
    adresEkle(y, QStringLiteral("Teslimat adresi (gerekli)"));
    notVeMetin(y, true);
    toplamEtiketi_ = new QLabel(QStringLiteral("Toplam ") + para::tlKisa(o_.toplam), icerik_);
    onayMetni = QStringLiteral("Onayla, pakete ekle");
  } else if (t == Tur::Alim) {
    auto *al = new QLabel(QStringLiteral("<b>Alınacak: </b>") + o_.alimAciklama.toHtmlEscaped(), icerik_);
    al->setObjectName(QStringLiteral("alinacak"));
    y->addWidget(al);
    adresEkle(y, QStringLiteral("Alım adresi (gerekli)"));
    notVeMetin(y, false);
    altSatir->addWidget(ikincil(QStringLiteral("Kurye müşteriden alıp işletmeye getirir.")));
    onayMetni = QStringLiteral("Onayla, kurye göndersin");
  } else {
    onayMetni = kalemliBolum(y);
  }
  // Runs after the branches because they choose the confirm text and, except on an Alim card,
  // create the total label that this row places.
  eylemSatiri(altSatir, t, onayMetni);
  y->addLayout(altSatir);
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, icerik_);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::kartHatasi);
    y->addWidget(h);
  }
  duzen_->addWidget(icerik_);
  // The new buttons start out enabled; this brings them in line with the busy flag and the
  // address.
  durumGuncelle();
}

// The wrapper becomes a child of icerik_, as do the widgets of the helpers below, so they may be
// called only once ciz() has made the new frame, and what they make goes with that frame at the
// next redraw.
QWidget *SiparisKarti::sar(QWidget *w) { return new OnayDugmesi(w, icerik_); }

QLabel *SiparisKarti::ikincil(const QString &m, const QString &ad) {
  auto *l = new QLabel(m, icerik_);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  ogeler::rol(l, ogeler::Rol::ikincil);
  return l;
}

// A button made here joins eylemler_, and through that list durumGuncelle() locks it during a
// call.
QPushButton *SiparisKarti::eylemDugmesi(const QString &metin, const QString &ad, std::function<void()> tik,
                                        bool dolu) {
  auto *d = new QPushButton(metin, icerik_);
  d->setObjectName(ad);
  if (dolu)
    ogeler::rol(d, ogeler::Rol::birincil, QStringLiteral("QPushButton{border-radius:6px;padding:6px 12px;}"));
  connect(d, &QPushButton::clicked, this, [tik] { tik(); });
  eylemler_ << d;
  return d;
}

void SiparisKarti::adresEkle(QVBoxLayout *y, const QString &ipucu) {
  adres_->setPlaceholderText(ipucu);
  adres_->setParent(icerik_);
  // Qt hides a widget when its parent changes, so the field has to be shown again after each move
  // into a new frame.
  adres_->show();
  y->addWidget(sar(adres_));
}

void SiparisKarti::notVeMetin(QVBoxLayout *y, bool metinde) {
  if (o_.not_) y->addWidget(ikincil(QStringLiteral("Not: ") + *o_.not_, QStringLiteral("not")));
  if (metinde && o_.metin) {
    auto *l = ikincil(*o_.metin, QStringLiteral("metin"));
    ogeler::rol(l, ogeler::Rol::zeminNotu, QStringLiteral("border-radius:6px;padding:6px;"));
    y->addWidget(l);
  }
}

// On a gel-al order the address field is not placed at all and stays hidden on the card, in
// keeping with onayAcik(), which then asks for no address.
QString SiparisKarti::kalemliBolum(QVBoxLayout *y) {
  const bool gelal = o_.gelal;
  if (gelal) {
    auto *g = new QLabel(QStringLiteral("🥡 Gel-Al · gelip alınacak"), icerik_);
    ogeler::rol(g, ogeler::Rol::gelalYazisi);
    y->addWidget(g);
  } else {
    adresEkle(y, QStringLiteral("Teslimat adresi (gerekli)"));
  }
  notVeMetin(y, true);
  for (int n = 0; n < kalemler_.size(); ++n) {
    QLineEdit *adet = nullptr;
    // The row hands back its quantity field so that the checker's message for it can sit directly
    // below the row.
    y->addLayout(kalemSatiri(n, &adet));
    y->addWidget(denetim_->etiket(adet, icerik_));
  }
  for (int n = 0; n < eslesmeyen_.size(); ++n) y->addWidget(eslesmeyenSeridi(n));
  auto *ekle = secici(
      yazi_tipi::yedekli(QStringLiteral("＋ Ürün ekle"), QStringLiteral("+ Ürün ekle")), std::nullopt,
      [this](const siparis_girisi::GirisUrunu &u) {
        // Can redraw directly, since secici() already defers this call. Choosing a product that is
        // on the card appends a further line and does not raise the quantity of the first.
        kalemler_ << siparis_arka::onayKalemi(u);
        ciz();
      },
      icerik_);
  ekle->setObjectName(QStringLiteral("ekle"));
  auto *eh = new QHBoxLayout;
  eh->addWidget(sar(ekle));
  eh->addStretch();
  y->addLayout(eh);
  toplamEtiketi_ = new QLabel(QStringLiteral("Toplam ") + para::tlKisa(toplam()), icerik_);
  return gelal ? QStringLiteral("Onayla, hazırla") : QStringLiteral("Onayla, pakete ekle");
}

// The handlers of a row hold its number n, which matches kalemler_ only until a line is removed.
// The redraw after a removal hands out new numbers, and until it runs the handlers check n against
// the size.
QHBoxLayout *SiparisKarti::kalemSatiri(int n, QLineEdit **adetAlani) {
  const siparis_arka::OnayKalemi &k = kalemler_[n];
  auto *satir = new QHBoxLayout;
  // A quantity that is no whole number from 1 to 99 is named under the line
  // and keeps what was typed, through redraws too; the approval sends
  // nothing while it stands.
  auto *adet = new QLineEdit(k.adetMetni(), icerik_);
  adet->setObjectName(QStringLiteral("adet%1").arg(n));
  adet->setFixedWidth(56);
  adet->setAlignment(Qt::AlignCenter);
  adet->setInputMethodHints(Qt::ImhDigitsOnly);
  denetim_->ekle(adet, alan_denetimi::adetKurali(true, 99, 1), false);
  // The redraw made a fresh field, so a refused entry is checked again at once to bring its
  // message back.
  if (k.yazilanAdet) denetim_->yenile(adet);
  // Fires on typing, not on text set by code. Typing 12 stores 12 and drops any refused text;
  // typing 150 leaves adet at its last good value and keeps "150" in yazilanAdet.
  connect(adet, &QLineEdit::textEdited, this, [this, n](const QString &metin) {
    if (n >= kalemler_.size()) return;
    const alan_denetimi::Sonuc s = alan_denetimi::adet(metin, true, 99, 1);
    if (s.gecerli() && s.deger) {
      kalemler_[n].adet = qint64(*s.deger);
      kalemler_[n].yazilanAdet.reset();
    } else {
      kalemler_[n].yazilanAdet = metin;
    }
    durumGuncelle();
  });
  *adetAlani = adet;
  satir->addWidget(sar(adet));
  auto *sec = secici(
      QStringLiteral("Ürün seçin"), k.urunId(),
      [this, n](const siparis_girisi::GirisUrunu &u) {
        if (n >= kalemler_.size()) return;
        siparis_arka::OnayKalemi &h = kalemler_[n];
        // The options and extras were chosen for the product the line had.
        if (h.urunId() != u.id) {
          h.secim = Json();
          h.ekstra = Json();
        }
        // Just the product's id, name and price are rewritten; the quantity and the phrase the
        // line came from stay.
        h.urunIdDegeri = u.id;
        h.ad = u.ad;
        h.fiyat = u.fiyat;
        ciz();
      },
      icerik_, k.ad);
  sec->setObjectName(QStringLiteral("urun%1").arg(n));
  satir->addWidget(sar(sec), 1);
  if (const QString ozet = siparis_girisi::secimOzeti(k.secimler()); !ozet.isEmpty()) {
    auto *s = ikincil(ozet, QStringLiteral("secim%1").arg(n));
    s->setTextFormat(Qt::PlainText);  // the option names as the customer chose them
    satir->addWidget(s);
  }
  if (k.ifadeMetni) {
    auto *i = ikincil(QLatin1Char('"') + *k.ifadeMetni + QLatin1Char('"'));
    satir->addWidget(i);
  }
  auto *kaldir = new QPushButton(QStringLiteral("kaldır"), icerik_);
  kaldir->setObjectName(QStringLiteral("kaldir%1").arg(n));
  kaldir->setFlat(true);
  ogeler::rol(kaldir, ogeler::Rol::hataDuz);
  // The line goes at once, but the redraw is queued because it removes the very button whose click
  // is being handled.
  connect(kaldir, &QPushButton::clicked, this, [this, n] {
    if (n < kalemler_.size()) kalemler_.removeAt(n);
    QMetaObject::invokeMethod(
        this, [this] { ciz(); }, Qt::QueuedConnection);
  });
  satir->addWidget(sar(kaldir));
  return satir;
}

QWidget *SiparisKarti::eslesmeyenSeridi(int n) {
  const QString ifade = eslesmeyen_[n];
  auto *serit = new QFrame(icerik_);
  serit->setObjectName(QStringLiteral("eslesmeyen%1").arg(n));
  ogeler::rol(serit, ogeler::Rol::eslesmeyenSerit,
              QStringLiteral("#%1{border-radius:6px;}").arg(serit->objectName()));
  auto *sh = new QHBoxLayout(serit);
  // The phrase is escaped because the label's text carries markup of its own; characters such as <
  // would otherwise be read as tags.
  sh->addWidget(new QLabel(
      QStringLiteral("Yapay zekâ eşleştiremedi: <b>\"%1\"</b> →").arg(ifade.toHtmlEscaped()), serit));
  auto *sec = secici(
      QStringLiteral("Ürüne bağla (öğrenir)"), std::nullopt,
      [this, ifade](const siparis_girisi::GirisUrunu &u) {
        kalemler_ << siparis_arka::onayKalemi(u, ifade);
        // Removes one entry: if the same phrase stands in the list twice, the second strip remains
        // after the redraw. The phrase also goes into the new line, where kalemSatiri() can show
        // it.
        eslesmeyen_.removeOne(ifade);
        ciz();
      },
      serit);
  sec->setObjectName(QStringLiteral("bagla"));
  sh->addWidget(new OnayDugmesi(sec, serit), 1);
  auto *yoksay = new QPushButton(QStringLiteral("yok say"), serit);
  yoksay->setObjectName(QStringLiteral("yoksay"));
  yoksay->setFlat(true);
  connect(yoksay, &QPushButton::clicked, this, [this, ifade] {
    eslesmeyen_.removeOne(ifade);
    QMetaObject::invokeMethod(
        this, [this] { ciz(); }, Qt::QueuedConnection);
  });
  sh->addWidget(new OnayDugmesi(yoksay, serit));
  return serit;
}

void SiparisKarti::eylemSatiri(QHBoxLayout *altSatir, Tur t, const QString &onayMetni) {
  if (toplamEtiketi_) {
    toplamEtiketi_->setObjectName(QStringLiteral("toplam"));
    tema::stilVer(toplamEtiketi_, QStringLiteral("font-weight:bold;"));
    altSatir->addWidget(toplamEtiketi_);
  }
  altSatir->addStretch();
  // Parsing is offered only while there is a message text, it has not been parsed yet and the card
  // has no lines, so it disappears as soon as a line is added by hand.
  if (t == Tur::Kalemli && o_.metin && !o_.yzCozdu && kalemler_.isEmpty()) {
    auto *c = eylemDugmesi(
        QStringLiteral("Yapay zekâ ile çöz"), QStringLiteral("coz"), [this] { (void)coz(); }, false);
    ogeler::rol(c, ogeler::Rol::markaCizgi,
                QStringLiteral("QPushButton{border-radius:6px;padding:6px 12px;}"));
    altSatir->addWidget(sar(c));
  }
  onay_ = eylemDugmesi(
      onayMetni, QStringLiteral("onayla"), [this] { (void)onayla(); }, true);
  altSatir->addWidget(sar(onay_));
  auto *reddetDugmesi = eylemDugmesi(
      QStringLiteral("Reddet"), QStringLiteral("reddet"), [this] { (void)reddet(); }, false);
  altSatir->addWidget(sar(reddetDugmesi));
}

// Clears the last error and redraws first, so the card is locked while the call is awaited. An
// exception becomes text inside the catch block and is shown after it; the edits stay on the card,
// so the user can try again.
QCoro::Task<> SiparisKarti::calistir(QCoro::Task<> is) {
  QPointer<SiparisKarti> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  QString hata;
  bool tamam = false;
  try {
    co_await std::move(is);
    tamam = true;
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  // The card may have been destroyed during the wait, so no member may be touched before this
  // check.
  if (!ben) co_return;
  mesgul_ = false;
  if (!tamam) hata_ = hata;
  ciz();
  if (tamam && bitti_) {
    // The callback may lead the holder to replace this card and with it bitti_, so a local copy is
    // called, and nothing of the card is used afterwards.
    auto f = bitti_;
    f();
  }
}

QCoro::Task<> SiparisKarti::onayla() {
  // The quantity check runs only when the card is otherwise ready; a refused quantity ends the
  // approval here.
  if (!onayAcik() || !denetim_->denetle()) co_return;
  // The call's values go through locals: a conditional inside the awaited
  // expression is one GCC's coroutines get wrong.
  const bool kalemli = tur() == Tur::Kalemli;
  std::optional<QList<siparis_arka::OnayKalemi>> kalemler;
  // Stays nullopt for the other kinds, which have no editable lines; that differs from sending an
  // empty list.
  if (kalemli) kalemler = kalemler_;
  // A gel-al order passes null whatever the hidden address field holds.
  Json musteri = kalemli && o_.gelal ? Json() : adresDegisti();
  auto is = siparis_arka::siparisOnayla(kod_, o_.id, std::move(kalemler), std::move(musteri));
  co_await calistir(std::move(is));
}

QCoro::Task<> SiparisKarti::reddet() {
  if (mesgul_) co_return;
  QPointer<SiparisKarti> ben(this);
  const auto sebep =
      co_await sebepSor(this, QStringLiteral("Ret sebebi (isteğe bağlı):"), QStringLiteral("Reddet"));
  // Leaving the dialog stops here, while an empty reason goes on and rejects the order.
  if (!ben || !sebep) co_return;
  co_await calistir(siparis_arka::siparisReddet(kod_, o_.id, *sebep));
}

// Does not go through calistir() because yzCoz reports by an optional message that is awaited as a
// value. The busy flag is therefore set and cleared here, and the buttons are locked without a
// full redraw.
QCoro::Task<> SiparisKarti::coz() {
  if (mesgul_) co_return;
  QPointer<SiparisKarti> ben(this);
  mesgul_ = true;
  durumGuncelle();
  const auto mesaj = co_await siparisler::detail::yzCoz(kod_, o_.id);
  if (!ben) co_return;
  mesgul_ = false;
  // No message gives an empty string, which also clears an error left from an earlier call.
  hata_ = mesaj.value_or(QString());
  ciz();
  // Unlike in calistir(), the holder is called even when there is a message to show.
  if (bitti_) {
    auto f = bitti_;
    f();
  }
}

// The register's right pane and the sale: the cart card, the message strip,
// the loyalty strip, the pad, the payment keys and the row of actions.
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_fatura.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/kasa_ust_dugmeleri.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "servis/fis.h"
#include "servis/ses.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/kasa_kayitlari.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using tema::Rol;

namespace {

// Plain text, so product names and amounts are shown exactly as they are, with no markup read from
// them.
QLabel *etiket(const QString &m, QWidget *ust, const QString &olcu = {}) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);
  if (!olcu.isEmpty()) renk::stilVer(l, olcu);
  return l;
}

// The same in a role, with the sizes of its own.
QLabel *etiket(const QString &m, QWidget *ust, ogeler::Rol rol, const QString &olcu = {}) {
  QLabel *l = etiket(m, ust);
  ogeler::rol(l, rol, olcu);
  return l;
}

// A 48 × 48 key of a cart line.
KasaTusu *satirTusu(const QString &m, std::function<void()> eylem, const QString &ipucu, Rol yazi, Rol zemin,
                    QWidget *ust) {
  auto *t =
      new KasaTusu(m, std::move(eylem), zemin, yazi, 48, m == QStringLiteral("✕") ? 20 : 24, ipucu, ust);
  t->setFixedWidth(48);
  return t;
}

// The wrapper is what goes into a layout, not `w`. Code that later takes the control out has to
// remove the wrapper.
QWidget *yetkili(const char *anahtar, QWidget *w, QWidget *ust) {
  return new DuzenlenebilirDugme(QString::fromLatin1(anahtar), w, ust);
}

}  // namespace

// Brings the loyalty strip in line with the cart: removes it when its key is closed, updates it
// when it exists, and builds it otherwise. Unlike the cards in `sagCiz` it is kept between
// updates, so a field being typed in is not replaced. Call it after the cart has changed and
// before `sagCiz`.
void KasaEkrani::sadakatGuncelle() {
  const bool acik = cihaz_yetkisi::dugmeAcik(QStringLiteral("sIndirim"));
  if (!acik) {
    if (sadakat_) {
      // The first layout item is the wrapper from `yetkili`, with the strip inside it. The pointer
      // is cleared along with it, so the next call does not update a removed strip.
      bilesenler::cikarSonraSil(sadakatYeri_->layout()->itemAt(0)->widget());
      sadakat_ = nullptr;
    }
    return;
  }
  if (sadakat_) {
    sadakat_->guncelle(sepet_.kalemler(), telefon_, secim_);
    return;
  }
  kasa_sadakat::KasaSadakatAlani::Geri g;
  // The callbacks hold a guarded pointer, as the strip could still report while the screen is
  // going away.
  QPointer<KasaEkrani> ben(this);
  g.telefonDegisti = [ben](const QString &t) {
    if (!ben) return;
    ben->telefon_ = t;
    ben->sadakatGuncelle();
    ben->sagCiz();
  };
  g.secimDegisti = [ben](const kasa_sadakat::SadakatSecimi &s) {
    if (!ben) return;
    ben->secim_ = s;
    ben->sadakatGuncelle();
    ben->sagCiz();
  };
  g.indirimDegisti = [ben](double d) {
    // An unchanged discount stops here. Without this test, each report would redraw the pane even
    // when there is nothing new to show.
    if (!ben || d == ben->sepet_.indirim) return;
    ben->sepet_.indirim = d;
    ben->sagCiz();
  };
  auto *alan =
      new kasa_sadakat::KasaSadakatAlani(kod_, sepet_.kalemler(), telefon_, secim_, g, true, sadakatYeri_);
  sadakat_ = alan;
  sadakatYeri_->layout()->addWidget(yetkili("sIndirim", alan, sadakatYeri_));
}

void KasaEkrani::mesajVer(const QString &metin, bool hata) {
  mesaj_ = Mesaj{hata, metin};
  mesajCiz();
}

// Also called on every `sagCiz`, so clearing `mesaj_` and redrawing is all it takes to hide the
// strip.
void KasaEkrani::mesajCiz() {
  mesaj_yazi_->setVisible(mesaj_.has_value());
  if (!mesaj_) return;
  mesaj_yazi_->setText(mesaj_->metin);
  mesaj_yazi_->setProperty("hata", mesaj_->hata);
  ogeler::rol(mesaj_yazi_, mesaj_->hata ? ogeler::Rol::hataNotu : ogeler::Rol::basariHap,
              QStringLiteral("border-radius: 8px; padding: 8px;"));
}

// Builds the cart card, the pad and the payment part anew from the present state and swaps them
// in, so no control has to be updated by hand. Whoever changes the cart, the pad, `odeniyor_` or
// `sonSatis_` must call this for the change to be seen.
void KasaEkrani::sagCiz() {
  auto *yeniKart = sepetKarti();
  // `replaceWidget` returns the old layout item, which belongs to the caller and is deleted here.
  // The old card itself is not deleted directly, since the redraw is often started by one of its
  // own keys, whose handler is still running.
  delete sagDuzen_->replaceWidget(sepetKarti_, yeniKart);
  bilesenler::cikarSonraSil(sepetKarti_);
  sepetKarti_ = yeniKart;
  yeniKart->show();
  mesajCiz();
  auto *yeniAlt = altKisim();
  delete sagDuzen_->replaceWidget(alt_, yeniAlt);
  bilesenler::cikarSonraSil(alt_);
  alt_ = yeniAlt;
  // the keypad, when it is open
  yeniAlt->setVisible(!buyuk_);
  auto *yeniOdeme = odemeKismi();
  delete odeme_->layout()->replaceWidget(odemeIci_, yeniOdeme);
  bilesenler::cikarSonraSil(odemeIci_);
  odemeIci_ = yeniOdeme;
  yeniOdeme->show();
}

// Besides returning the card, this points `sepetKaydirma_` and `satirlar_` at the new widgets,
// which `seciliGoster` relies on.
QWidget *KasaEkrani::sepetKarti() {
  auto *icerik = new QWidget;
  auto *d = new QVBoxLayout(icerik);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(6);
  sepetKaydirma_ = bilesenler::kaydirmaAlani(icerik);
  sepetKaydirma_->setObjectName(QStringLiteral("sepet"));
  auto *liste = new QWidget;
  auto *ld = new QVBoxLayout(liste);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->setSpacing(0);
  // The old entries belong to the card being replaced. The list is filled again in cart order, so
  // its index is also the cart index.
  satirlar_.clear();
  if (sepet_.bos()) {
    auto *b =
        etiket(QStringLiteral("Sepet boş — ürüne dokunun ya da barkod okutun"), liste, ogeler::Rol::ikincil);
    b->setObjectName(QStringLiteral("sepetBos"));
    b->setAlignment(Qt::AlignCenter);
    b->setWordWrap(true);
    ld->addWidget(b, 1);
  }
  for (int i = 0; i < sepet_.satirlar.size(); ++i) {
    const kasa_ekrani::Satir &s = sepet_.satirlar[i];
    // The handlers keep the row number, not a reference to the line, because the cart may change
    // under them. The number stays right as each change ends in a redraw that makes new rows.
    auto *satir = new KasaKart(nullptr, 6, std::nullopt, [this, i] {
      sepet_.secili = i;
      sagCiz();
    });
    satir->setObjectName(QStringLiteral("satir%1").arg(i));
    satir->setGraphicsEffect(nullptr);
    if (sepet_.secili == i)
      ogeler::rol(satir, ogeler::Rol::basariZemini,
                  QStringLiteral("#satir%1 { border-radius: 8px; }").arg(i));
    else
      ogeler::rol(satir, ogeler::Rol::yuzeySatiri, QString());
    auto *sd = new QHBoxLayout;
    static_cast<QVBoxLayout *>(satir->layout())->addLayout(sd);
    auto *yazilar = new QVBoxLayout;
    auto *ad = etiket(s.ad, satir, QStringLiteral("font-weight: bold;"));
    ad->setObjectName(QStringLiteral("ad"));
    yazilar->addWidget(ad);
    yazilar->addWidget(etiket(para::sayiTr(s.adet) + QStringLiteral(" × ") + para::tl2(s.fiyat), satir,
                              ogeler::Rol::ikincil));
    sd->addLayout(yazilar, 1);
    auto *tutar = etiket(para::tl2(s.adet * s.fiyat), satir, QStringLiteral("font-weight: bold;"));
    tutar->setObjectName(QStringLiteral("tutar"));
    sd->addWidget(tutar);
    // At a quantity of 1 or less the key has no action, so a line never reaches zero this way;
    // taking it out is left to ✕.
    auto *eksi = satirTusu(QStringLiteral("−"),
                           s.adet <= 1 ? std::function<void()>() : [this, i] {
                             sepet_.adetDegistir(-1, i);
                             sadakatGuncelle();
                             sagCiz();
                           },
                           QStringLiteral("Bir azalt"), Rol::metin, Rol::zemin, satir);
    eksi->setObjectName(QStringLiteral("eksi"));
    auto *arti = satirTusu(
        QStringLiteral("+"),
        [this, i] {
          sepet_.adetDegistir(+1, i);
          sadakatGuncelle();
          sagCiz();
        },
        QStringLiteral("Bir artır"), Rol::metin, Rol::zemin, satir);
    arti->setObjectName(QStringLiteral("arti"));
    auto *sil = satirTusu(
        QStringLiteral("✕"),
        [this, i] {
          // The order matters: the cart changes first, the loyalty strip then works from the new
          // lines, and the redraw shows the total with the discount that follows.
          sepet_.satirSil(i);
          sadakatGuncelle();
          sagCiz();
        },
        QStringLiteral("Çıkar"), Rol::hata, Rol::hataZemin, satir);
    sil->setObjectName(QStringLiteral("sil"));
    sd->addWidget(eksi);
    sd->addWidget(arti);
    sd->addWidget(sil);
    ld->addWidget(satir);
    satirlar_.append(satir);
  }
  // The extra fee is a field of the cart and not one of its lines, so it gets a row of its own
  // with no quantity keys and is not in `satirlar_`.
  if (sepet_.ekUcret > 0) {
    auto *ek = new QWidget(liste);
    ek->setObjectName(QStringLiteral("ekUcret"));
    auto *ed = new QHBoxLayout(ek);
    ed->addWidget(etiket(QStringLiteral("Ek ücret"), ek), 1);
    ed->addWidget(etiket(para::tl2(sepet_.ekUcret), ek, QStringLiteral("font-weight: bold;")));
    ed->addWidget(satirTusu(
        QStringLiteral("✕"),
        [this] {
          sepet_.ekUcret = 0;
          sagCiz();
        },
        QStringLiteral("Kaldır"), Rol::hata, Rol::hataZemin, ek));
    ld->addWidget(ek);
  }
  ld->addStretch(1);
  // Set once the layout is complete; the scroll area takes over the ownership of `liste`.
  sepetKaydirma_->setWidget(liste);
  d->addWidget(sepetKaydirma_, 1);

  auto *alt = new QHBoxLayout;
  // Switches between a large cart and the keypad. While `buyuk_` is set, `altKisim` returns an
  // empty widget that `sagCiz` hides, which leaves its room to the card.
  auto *buyut = new KasaTusu(
      buyuk_ ? QStringLiteral("Num") : QStringLiteral("⤢ Büyüt"),
      [this] {
        buyuk_ = !buyuk_;
        sagCiz();
      },
      Rol::uyari, Rol::markaUstu, 44, 16, {}, icerik);
  buyut->setObjectName(QStringLiteral("buyut"));
  buyut->setFixedWidth(96);
  alt->addWidget(buyut);
  // Lines and pieces are counted apart: two lines with quantities 3 and 1 read as 2 çeşit and 4
  // adet.
  auto *sayac = etiket(QString::number(sepet_.satirlar.size()) + QStringLiteral(" çeşit · ") +
                           para::sayiTr(sepet_.adetToplami()) + QStringLiteral(" adet"),
                       icerik, ogeler::Rol::ikincil);
  sayac->setObjectName(QStringLiteral("sayac"));
  alt->addWidget(sayac, 1);
  auto *toplam =
      etiket(para::tl2(sepet_.toplam()), icerik, QStringLiteral("font-size: 28px; font-weight: 800;"));
  toplam->setObjectName(QStringLiteral("toplam"));
  alt->addWidget(toplam);
  d->addLayout(alt);
  return new KasaKart(icerik, 10);
}

QWidget *KasaEkrani::altKisim() {
  auto *w = new QWidget;
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(6);
  if (!buyuk_) {
    auto *ust = new QHBoxLayout;
    const QString tartiEtiketi =
        tartiKg_ ? QStringLiteral("⚖ ") + para::sayiTr(*tartiKg_, 3, 3) + QStringLiteral(" kg")
                 : QStringLiteral("⚖ Terazi");
    QPointer<KasaEkrani> ben(this);
    // While a connection is being made the key has no action, so a second tap cannot start another
    // one.
    auto *tarti = new KasaTusu(
        tartiEtiketi,
        baglaniyor_ ? std::function<void()>() : [this] { bilesenler::arkada(tartiDugmesi(), this); },
        Rol::yuzey, Rol::metin, 48, 16,
        tartiKg_ ? QStringLiteral("Ağırlığı sayı kutusuna yaz")
                 : QStringLiteral("Teraziye bağlan (USB / seri kablo)"),
        w);
    tarti->setObjectName(QStringLiteral("terazi"));
    tarti->setFixedWidth(150);
    ust->addWidget(tarti);
    // An empty pad shows the hint in its place, in smaller type.
    auto *ekran = sepet_.pad.isEmpty()
                      ? etiket(QStringLiteral("adet ya da barkod"), w, ogeler::Rol::ikincil,
                               QStringLiteral("font-size: 20px;"))
                      : etiket(sepet_.pad, w, QStringLiteral("font-size: 26px; font-weight: bold;"));
    ekran->setObjectName(QStringLiteral("padEkrani"));
    ekran->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ust->addWidget(ekran, 1);
    d->addLayout(ust);
    auto *pad = new QGridLayout;
    pad->setSpacing(6);
    const QStringList tuslar = {
        QStringLiteral("7"), QStringLiteral("8"),      QStringLiteral("9"),    QStringLiteral("⌫"),
        QStringLiteral("4"), QStringLiteral("5"),      QStringLiteral("6"),    QStringLiteral("C"),
        QStringLiteral("1"), QStringLiteral("2"),      QStringLiteral("3"),    QStringLiteral(","),
        QStringLiteral("0"), QStringLiteral("Barkod"), QStringLiteral("Adet"), QStringLiteral("TL")};
    for (int i = 0; i < tuslar.size(); ++i) {
      // Copied into the handler, because the list of labels ends with this call while the key
      // lives on.
      const QString t = tuslar[i];
      Rol zemin = Rol::yuzey;
      if (t == QLatin1String("C") || t == QStringLiteral("⌫")) zemin = Rol::zemin;
      if (t == QLatin1String("TL")) zemin = Rol::uyariZemin;
      if (t == QLatin1String("Barkod") || t == QLatin1String("Adet")) zemin = Rol::bilgiZemin;
      auto *k = new KasaTusu(
          t, [this, t] { sayiTusu(t); }, zemin, Rol::metin, 44, 18,
          t == QLatin1String("TL")
              ? QStringLiteral("Yazılan tutarı ek ücret (bahşiş, getirme ücreti) olarak ekler")
              : QString(),
          w);
      k->setObjectName(QStringLiteral("pad_") + t);
      // Four keys to a row: "Barkod" is number 13, which gives row 3 and column 1, both counted
      // from 0.
      pad->addWidget(k, i / 4, i % 4);
    }
    d->addLayout(pad);
  }
  return w;
}

// The payment keys and the sale's actions: under the part that scrolls.
QWidget *KasaEkrani::odemeKismi() {
  // The payment keys work only with something in the cart and no payment under way. As the state
  // is read while building, `ode` has to redraw whenever it changes `odeniyor_`.
  auto *w = new QWidget(odeme_);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(6);
  if (cihaz_yetkisi::dugmeAcik(QStringLiteral("sSatis"))) {
    auto *odemeler = new QWidget(w);
    auto *od = new QHBoxLayout(odemeler);
    od->setContentsMargins(0, 0, 0, 0);
    od->setSpacing(6);
    const bool olur = !sepet_.bos() && !odeniyor_;
    // Runs only within this call and may refer to its locals; the click handler inside outlives it
    // and therefore takes copies of `tur`, `yazdir` and `posla`.
    auto odemeTusu = [&](const QString &m, Rol zemin, const QString &tur, bool yazdir, bool posla,
                         const QString &ipucu) {
      auto *k = new KasaTusu(m,
                             olur ? std::function<void()>([this, tur, yazdir, posla] {
                               bilesenler::arkada(ode(tur, yazdir, posla), this);
                             })
                                  : std::function<void()>(),
                             zemin, Rol::markaUstu, 64, 20, ipucu, odemeler);
      k->setObjectName(QStringLiteral("odeme_") + m);
      od->addWidget(k);
    };
    odemeTusu(QStringLiteral("Nakit"), Rol::basari, QStringLiteral("Nakit"), false, false, {});
    odemeTusu(QStringLiteral("Kart"), Rol::marka, QStringLiteral("Kart"), false, false, {});
    // Recorded as "Kart" like the key before it. The difference is that this one waits for the
    // approval on the POS first and always prints a receipt.
    odemeTusu(QStringLiteral("POS / fiş"), Rol::metin, QStringLiteral("Kart"), true, true,
              QStringLiteral("Tutarı POS'a girersiniz; kart onaylanınca satış kaydedilir ve fiş basılır"));
    d->addWidget(yetkili("sSatis", odemeler, w));
  }

  auto *eylemler = new QHBoxLayout;
  eylemler->setSpacing(6);
  auto *bosalt = new KasaTusu(QStringLiteral("Sepeti boşalt"),
                              sepet_.bos() ? std::function<void()>() : [this] {
                                sepetiBosalt();
                                sagCiz();
                              },
                              Rol::yuzey, Rol::metin, 44, 14, {}, w);
  bosalt->setObjectName(QStringLiteral("bosalt"));
  eylemler->addWidget(bosalt);
  if (cihaz_yetkisi::dugmeAcik(QStringLiteral("sSil"))) {
    // Has an action only while `sonSatis_` is set, that is, after a sale that got its number and
    // has not been cancelled since.
    auto *iptal =
        new KasaTusu(QStringLiteral("Son satışı iptal"),
                     sonSatis_ ? std::function<void()>([this] { bilesenler::arkada(sonuIptal(), this); })
                               : std::function<void()>(),
                     Rol::yuzey, Rol::hata, 44, 14, {}, w);
    iptal->setObjectName(QStringLiteral("sonIptal"));
    eylemler->addWidget(yetkili("sSil", iptal, w));
  }
  if (cihaz_yetkisi::dugmeAcik(QStringLiteral("sCekmece"))) {
    auto *cekmece = new KasaTusu(
        QStringLiteral("💵"), [this] { bilesenler::arkada(cekmeceDugmesi(), this); }, Rol::yuzey, Rol::metin,
        44, 20, QStringLiteral("Para çekmecesini aç"), w);
    cekmece->setObjectName(QStringLiteral("cekmece"));
    cekmece->setFixedWidth(56);
    eylemler->addWidget(yetkili("sCekmece", cekmece, w));
  }
  // The invoice key is tied to the last sale's number, or to none when there is no such sale.
  auto *fatura = new FaturaKesDugmesi(
      kod_, QStringLiteral("kasa_satisi"),
      sonSatis_ ? std::optional<QString>(QString::number(sonSatis_->id)) : std::nullopt, {}, {}, w);
  fatura->setMinimumHeight(44);
  eylemler->addWidget(fatura);
  d->addLayout(eylemler);
  return w;
}

void KasaEkrani::seciliGoster() {
  QPointer<KasaEkrani> ben(this);
  // Put off to the next turn of the event loop, since rows just built have no final position yet.
  // The cart may have changed by then, so the selection and its range are tested again.
  QTimer::singleShot(0, this, [ben] {
    if (!ben || !ben->sepet_.secili || !ben->sepetKaydirma_) return;
    const int i = *ben->sepet_.secili;
    if (i < 0 || i >= ben->satirlar_.size()) return;
    ben->sepetKaydirma_->ensureWidgetVisible(ben->satirlar_[i], 0, 0);
  });
}

void KasaEkrani::ekle(const urunler::KasaUrunu &urun, std::optional<double> adet) {
  const double a = sepet_.eklenecekAdet(adet);
  // Written this way round so that a quantity that is not a number is turned away too, along with
  // zero and negative ones.
  if (!(a > 0)) return;
  Ses::olay(QStringLiteral("kasaUrun"));
  // Remembered before the reset, so the grid is redrawn only if the groups were open and have to
  // give way to products.
  const bool gruplarKapandi = gruplarAcik_;
  gruplarAcik_ = false;
  mesaj_.reset();
  sepet_.ekle(urun, a);
  if (gruplarKapandi) izgaraCiz();
  sadakatGuncelle();
  sagCiz();
  seciliGoster();
}

void KasaEkrani::sayiTusu(const QString &tus) {
  // Cleared before the key is handled, so that a message set by `barkodla` is still there for the
  // redraw below.
  mesaj_.reset();
  if (tus == QLatin1String("Barkod")) {
    if (!sepet_.pad.isEmpty()) barkodla(sepet_.pad);
  } else {
    sepet_.sayiTusu(tus);
  }
  sadakatGuncelle();
  sagCiz();
}

// Clears the customer with the cart, so the next sale does not start with the last one's phone and
// loyalty choice. The caller still has to redraw the pane.
void KasaEkrani::sepetiBosalt() {
  sepet_.bosalt();
  telefon_.clear();
  secim_ = kasa_sadakat::SadakatSecimi();
  sadakatGuncelle();
}

// Runs one sale: approval if asked for, recording, receipt, drawer, then an empty cart. The
// parameters are taken by value because the coroutine outlives the call that started it. A refused
// card or a failed recording leaves the cart as it was, so the cashier can try again.
QCoro::Task<> KasaEkrani::ode(QString tur, bool yazdir, bool posla) {
  if (sepet_.bos() || odeniyor_) co_return;
  QPointer<KasaEkrani> ben(this);
  // Set before the first wait, so a second tap during the sale ends at the test above. Every way
  // out that leaves the screen standing has to reset it and redraw, or the payment keys would stay
  // dead.
  odeniyor_ = true;
  mesaj_.reset();
  sagCiz();
  const double toplam = sepet_.toplam();
  if (posla) {
    const bool onay = co_await kasa_fatura::posOnayi(this, kasa_ekrani::yuvarla2(toplam));
    // The screen may have been closed during the wait, in which case no member may be touched.
    if (!ben) co_return;
    if (!onay) {
      odeniyor_ = false;
      mesajVer(QStringLiteral("Kart onaylanmadı; satış kaydedilmedi."), true);
      sagCiz();
      co_return;
    }
  }
  Json istek = Json::object();
  istek["f"] = kod_.toStdString();
  istek["kalemler"] = sepet_.kalemler();
  istek["odeme"] = tur.toStdString();
  istek["ek_ucret"] = sepet_.ekUcret;
  // A phone number that is not complete is sent as null and does not stop the sale.
  istek["telefon"] = kasa_sadakat::telefonTamam(telefon_) ? Json(telefon_.toStdString()) : Json(nullptr);
  const Json sadakat = secim_.parametreler();
  for (auto it = sadakat.begin(); it != sadakat.end(); ++it) istek[it.key()] = *it;
  const QString ozet = QStringLiteral("Kasa · ") + para::tl2(toplam) + QStringLiteral(" · ") + tur;
  // What the queued road needs of the cart, taken before the wait.
  QList<kasa_kayitlari::SepetKalemi> sepet;
  for (const kasa_ekrani::Satir &s : sepet_.satirlar)
    sepet << kasa_kayitlari::SepetKalemi{s.ad, s.adet, s.fiyat};
  kasa_kayitlari::KasaSatisi satis;
  try {
    satis = co_await kasa_kayitlari::kasaSatisi(istek, ozet, toplam, std::move(sepet), sepet_.ekUcret,
                                                sepet_.indirim);
  } catch (...) {
    // The error text is taken inside the handler, while the exception is still the current one.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    odeniyor_ = false;
    mesajVer(m, true);
    sagCiz();
    co_return;
  }
  const double satisToplam = satis.toplam;
  // A receipt is printed when the key asks for one or when the setting prints them for all sales.
  const bool fisli = yazdir || fis::fisAyari().otomatik;
  if (fisli) {
    Json kalemler = satis.kalemler;
    const double ek = satis.ekUcret;
    const double ind = satis.indirim;
    // The fee and the discount become receipt lines of quantity 1, the discount with a minus, so
    // the lines add up: goods of 100, a fee of 10 and a discount of 5 come to 105.
    if (ek > 0) kalemler.push_back({{"ad", "Ek ücret"}, {"adet", 1}, {"fiyat", ek}});
    if (ind > 0) kalemler.push_back({{"ad", "İndirim"}, {"adet", 1}, {"fiyat", -ind}});
    Json f = {{"id", satis.idHam},     {"zaman", satis.zaman},
              {"kaynak", "Kasa"},      {"kalemler", std::move(kalemler)},
              {"toplam", satisToplam}, {"odeme", tur.toStdString()}};
    fis::fisYazdir(std::move(f), ad_);
  }
  Ses::olay(QStringLiteral("kasaSatis"));
  // Only cash opens the drawer, and the outcome is not waited for, unlike with the drawer's own
  // key.
  if (tur == QLatin1String("Nakit")) fis::cekmeceAc(false);
  if (!ben) co_return;
  sepetiBosalt();
  odeniyor_ = false;
  if (satis.kuyrukNo) {
    // A queued sale has no number yet. Forgetting the earlier one keeps the cancel and invoice
    // keys from acting on the wrong sale.
    sonSatis_.reset();
    mesajVer(QStringLiteral("İnternet yok: satış sıraya alındı (") + *satis.kuyrukNo +
                 QStringLiteral(") · ") + para::tl2(satisToplam) + QStringLiteral(" · ") + tur +
                 QStringLiteral("; bağlantı gelince gönderilir"),
             false);
  } else {
    const qint64 id = satis.id;
    sonSatis_ = SonSatis{id, satisToplam};
    mesajVer(QStringLiteral("Satış #") + QString::number(id) + QStringLiteral(" · ") +
                 para::tl2(satisToplam) + QStringLiteral(" · ") + tur +
                 (fisli ? QStringLiteral(" · fiş yazıcıya gönderildi") : QString()),
             false);
  }
  // Comes last, so the rebuilt keys see the empty cart, the finished payment and the new
  // `sonSatis_` together.
  sagCiz();
}

QCoro::Task<> KasaEkrani::sonuIptal() {
  if (!sonSatis_) co_return;
  QPointer<KasaEkrani> ben(this);
  // Copied before the wait, as `sonSatis_` may be changed or cleared before the message is
  // written.
  const qint64 id = sonSatis_->id;
  try {
    co_await kasa_kayitlari::kasaSatisiIptal(kod_, id);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    // `sonSatis_` is kept after a failure, so the cancelling can be tried again.
    if (ben) mesajVer(m, true);
    co_return;
  }
  if (!ben) co_return;
  mesajVer(
      QStringLiteral("Satış #") + QString::number(id) + QStringLiteral(" iptal edildi; stok geri girdi."),
      false);
  // Cleared so the same sale cannot be cancelled twice; the redraw then leaves the key without an
  // action.
  sonSatis_.reset();
  sagCiz();
}

QCoro::Task<> KasaEkrani::cekmeceDugmesi() {
  QPointer<KasaEkrani> ben(this);
  const bool acildi = co_await fis::cekmeceAc(true);
  // Only a failure is reported; a drawer that opens speaks for itself.
  if (!acildi && ben) mesajVer(QStringLiteral("Çekmece açılamadı: fiş yazıcısı bağlı mı?"), true);
}

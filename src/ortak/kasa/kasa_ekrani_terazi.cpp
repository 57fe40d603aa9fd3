// Goods by code and by weight: the barcode look-up (loaded products first,
// then the server), scale labels, and the serial scale whose weight goes
// into the pad text.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "kurallar/terazi.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "platform/tercihler.h"
#include "servis/terazi_seri.h"
#include "veri/urunler.h"
#include "zemvar/paketler.h"

namespace kasa_ekrani {

// Three fixed decimals guarantee a point, so stripping zeros stops there and 10.000 becomes "10",
// not "1". 1.250 becomes "1,25", and a weight that is not finite becomes "0".
QString kgYazi(double kg) {
  QString s = QString::number(std::isfinite(kg) ? kg : 0, 'f', 3);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Returned by reference, so assigning to the result replaces the port lister that tartiDugmesi
// calls.
std::function<QStringList()> &kapiListesi() {
  static std::function<QStringList()> f = &terazi_seri::seriKapilar;
  return f;
}

}  // namespace kasa_ekrani

namespace {

bool kodlaEsit(const urunler::KasaUrunu &urun, const QString &kod) {
  return urun.barkod == kod || urun.idYazi == kod;
}

bool teraziIle(const urunler::KasaUrunu &urun, const QString &urunKodu) {
  if (!urun.barkodVar) return false;
  return terazi::teraziKoduEsit(urun.barkod.trimmed(), urunKodu);
}

// "00042" becomes "42". Only the server search uses this form; the replies are still compared with
// the full code in teraziIle.
QString sifirsiz(const QString &kod) {
  qsizetype i = 0;
  while (i < kod.size() && kod[i] == QLatin1Char('0')) ++i;
  return kod.mid(i);
}

}  // namespace

// A code that is not a scale label adds one piece, while a label adds the quantity worked out from
// it. True means the code was taken up, not that a product was found: when no loaded product
// matches, the server search runs on after the return and reports a miss or a failure through
// mesajVer.
bool KasaEkrani::barkodla(QString yazilan) {
  const QString kod = yazilan.trimmed();
  const auto etiket = terazi::teraziEtiketi(kod);
  sepet_.pad.clear();
  sagCiz();
  QPointer<KasaEkrani> ben(this);

  if (!etiket) {
    if (urunler_)
      for (const auto &u : *urunler_)
        if (kodlaEsit(u, kod)) {
          ekle(u, 1);
          return true;
        }
    // Everything the coroutine needs is a parameter, not a capture: parameters are copied into its
    // frame, while captures would vanish with the temporary lambda at the first suspension. The
    // guarded pointer is tested after the wait because the screen may have been closed meanwhile.
    [](QPointer<KasaEkrani> ben, QString firma, QString kod, QString yazilan) -> QCoro::Task<> {
      QList<urunler::KasaUrunu> cevap;
      try {
        cevap = co_await urunler::kasadaAra(firma, kod);
      } catch (...) {
        // A failed look-up adds nothing, and says that the code could not
        // be looked up rather than leave the scan unanswered.
        const QString h = paketler::hataMetni(std::current_exception());
        if (ben)
          ben->mesajVer(QStringLiteral("Barkod aranamadı: ") + kod +
                            (h.isEmpty() ? QString() : QStringLiteral(" — ") + h),
                        true);
        co_return;
      }
      if (!ben) co_return;
      for (const urunler::KasaUrunu &u : cevap)
        if (kodlaEsit(u, kod)) {
          ben->ekle(u, 1);
          co_return;
        }
      ben->mesajVer(QLatin1Char('"') + yazilan + QStringLiteral("\" barkodlu ürün bulunamadı."), true);
    }(ben, kod_, kod, yazilan);
    return true;
  }

  const terazi::TeraziEtiketi e = *etiket;
  // Turns a label into a quantity, for loaded products and server replies alike. A label with a
  // weight gives it directly; one with a price is divided by the unit price, so 45 at 120 per unit
  // gives 0.375. A unit price of 0 counts as 1 to avoid dividing by zero. The label is captured by
  // value because the coroutine below uses this after barkodla has returned.
  auto koy = [e](KasaEkrani *ekran, const urunler::KasaUrunu &urun) {
    double adet = 0;
    if (e.agirlik) {
      adet = *e.agirlik;
    } else {
      double birim = urun.fiyat;
      if (birim == 0) birim = 1;
      adet = kasa_ekrani::yuvarla3(e.fiyat.value_or(0) / birim);
    }
    ekran->ekle(urun, adet);
  };
  if (urunler_)
    for (const auto &u : *urunler_)
      if (teraziIle(u, e.urunKodu)) {
        koy(this, u);
        return true;
      }
  [](QPointer<KasaEkrani> ben, QString firma, terazi::TeraziEtiketi e, decltype(koy) koy) -> QCoro::Task<> {
    QList<urunler::KasaUrunu> cevap;
    try {
      cevap = co_await urunler::kasadaAra(firma, sifirsiz(e.urunKodu));
    } catch (...) {
      // A failed look-up adds nothing and says so.
      const QString h = paketler::hataMetni(std::current_exception());
      if (ben)
        ben->mesajVer(QStringLiteral("Terazi kodu aranamadı: ") + e.urunKodu +
                          (h.isEmpty() ? QString() : QStringLiteral(" — ") + h),
                      true);
      co_return;
    }
    if (!ben) co_return;
    // The first reply whose own barcode matches the label's code is taken; other replies are
    // passed over, even if they are the only ones.
    for (const urunler::KasaUrunu &u : cevap)
      if (teraziIle(u, e.urunKodu)) {
        koy(ben.data(), u);
        co_return;
      }
    ben->mesajVer(QStringLiteral("Terazi kodu ") + e.urunKodu +
                      QStringLiteral(" olan ürün yok; ürünün barkoduna bu kodu yazın."),
                  true);
  }(ben, kod_, e, koy);
  return true;
}

void KasaEkrani::tartiKes() {
  if (tartiDurdur_) {
    // The stop function is taken out of the member before it runs, so a call that comes back here
    // while stopping finds nothing left to stop. The explicit nullptr is needed because a
    // moved-from function need not be empty.
    auto d = std::move(tartiDurdur_);
    tartiDurdur_ = nullptr;
    d();
  }
}

namespace {

// The port chooser; closing it without a choice answers nothing.
QCoro::Task<std::optional<QString>> kapiSec(QWidget *baglam, QStringList kapilar) {
  auto *d = new QDialog(baglam ? baglam->window() : nullptr);
  d->setObjectName(QStringLiteral("kapiSecimi"));
  d->setWindowTitle(QStringLiteral("Terazinin bağlı olduğu kapı"));
  auto *dikey = new QVBoxLayout(d);
  dikey->addWidget(new QLabel(QStringLiteral("Terazinin bağlı olduğu kapı"), d));
  // Shared between the button handlers and this coroutine, so the choice can be read after the
  // wait whatever has become of the dialog.
  auto secilen = std::make_shared<std::optional<QString>>();
  for (const QString &k : kapilar) {
    auto *b = new QPushButton(k, d);
    b->setObjectName(QStringLiteral("kapi_") + k);
    QObject::connect(b, &QPushButton::clicked, d, [d, secilen, k] {
      *secilen = k;
      d->accept();
    });
    dikey->addWidget(b);
  }
  co_await bilesenler::diyalogBekle(d);
  co_return *secilen;
}

}  // namespace

// One button with two jobs: with a scale connected it copies the latest weight into the pad, and
// otherwise it connects one. A weight of 0 or less leaves the pad alone.
QCoro::Task<> KasaEkrani::tartiDugmesi() {
  if (tartiDurdur_) {
    if (tartiKg_ && *tartiKg_ > 0) {
      sepet_.pad = kasa_ekrani::kgYazi(*tartiKg_).left(kasa_ekrani::Sepet::padEnCok);
      sagCiz();
    }
    co_return;
  }
  // A press while a connection is being opened is dropped. The flag goes up just before
  // teraziyeBaglan and comes down after success or a reported error.
  if (baglaniyor_) co_return;
  QPointer<KasaEkrani> ben(this);
  const QStringList kapilar = kasa_ekrani::kapiListesi()();
  if (kapilar.isEmpty()) {
    mesajVer(QStringLiteral("Terazi bulunamadı: teraziyi USB / seri kabloyla bağlayın."), true);
    co_return;
  }
  const QString kayitli = Tercihler::ortak().metin(QStringLiteral("teraziKapisi"));
  std::optional<QString> kapi;
  // The remembered port counts only while it is still in the list; failing that, a sole port is
  // taken without asking, and the chooser opens only for several.
  if (!kayitli.isEmpty() && kapilar.contains(kayitli))
    kapi = kayitli;
  else if (kapilar.size() == 1)
    kapi = kapilar.first();
  else
    kapi = co_await kapiSec(this, kapilar);
  if (!ben) co_return;
  if (!kapi) {
    mesajVer(QStringLiteral("Terazi seçilmedi."), true);
    co_return;
  }
  baglaniyor_ = true;
  sagCiz();
  auto agirlik = [ben](double kg) {
    if (!ben) return;
    ben->tartiKg_ = kg;
    ben->sagCiz();
  };
  // The connection is already gone here, so the stop function is dropped without being called.
  // With it empty, the next press connects again instead of copying an old weight.
  auto kapandi = [ben] {
    if (!ben) return;
    ben->tartiDurdur_ = nullptr;
    ben->tartiKg_.reset();
    ben->mesajVer(QStringLiteral("Terazi bağlantısı koptu."), true);
    ben->sagCiz();
  };
  try {
    terazi_seri::DurdurFonksiyonu durdur = co_await terazi_seri::teraziyeBaglan(*kapi, agirlik, kapandi);
    Tercihler::ortak().yaz(QStringLiteral("teraziKapisi"), kapi->toStdString());
    // If the screen closed while connecting, nobody is left to hold the stop function, so the
    // connection is ended here.
    if (!ben) {
      durdur();
      co_return;
    }
    tartiDurdur_ = std::move(durdur);
    mesajVer(QStringLiteral("Terazi bağlandı. Ürünü koyun, ⚖'e sonra ürüne basın."), false);
  } catch (const terazi_seri::TeraziHatasi &h) {
    // Forgetting the port makes the next press ask again when there are several, rather than retry
    // the one that failed.
    Tercihler::ortak().sil(QStringLiteral("teraziKapisi"));
    if (ben) mesajVer(h.metin(), true);
  } catch (const std::exception &h) {
    Tercihler::ortak().sil(QStringLiteral("teraziKapisi"));
    if (ben) mesajVer(QString::fromUtf8(h.what()), true);
  }
  if (!ben) co_return;
  baglaniyor_ = false;
  sagCiz();
}

/*
 * Handles returns and exchanges on an order: the user picks lines to take back from the customer
 * and, for an exchange, products to give instead. `IadePenceresi` holds that choice, derives
 * lines, quantities and totals from it whenever it draws, and reports the end through its `kapat`
 * callback. `IadeGonder` opens it in a dialog with `iadePenceresiAc` and then rereads the order's
 * returns, while `GecmistenIade` searches delivered packages and embeds the window in itself.
 * Handlers that alter the display set the state first and call `ciz` after, since the widgets are
 * built from that state in `kur`. Coroutines check a `QPointer` after waiting, because their
 * widget may be gone by then.
 */
#include "ortak/kasa/kasa_iade.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ekleri.h"
#include "tema/tema.h"
#include "veri/iadeler.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace kasa_iade {
namespace detail {

namespace {
QColor iadeRengi(tema::Rol r) { return tema::renk(r); }
// Callers pass an empty `eylem` for a key that has nothing to do at the moment, such as − at zero
// or the confirm key during a send. The next redraw passes a real action again once there is one.
KasaTusu *iadeTusu(const QString &etiket, std::function<void()> eylem, tema::Rol zemin,
                   QColor yazi = tema::renk(tema::Rol::markaUstu), int yukseklik = 48, int boyut = 16) {
  return new KasaTusu(etiket, std::move(eylem), iadeRengi(zemin), yazi, yukseklik, boyut);
}
QLabel *iadeEtiket(const QString &metin, const QString &stil = {}) {
  auto *e = new QLabel(metin);
  e->setWordWrap(true);
  if (!stil.isEmpty()) tema::stilVer(e, stil);
  return e;
}
// The same with a role of the theme and only sizes in `olcu`.
QLabel *iadeEtiket(const QString &metin, ogeler::Rol rol, const QString &olcu = {}) {
  auto *e = iadeEtiket(metin);
  ogeler::rol(e, rol, olcu);
  return e;
}
// Gives the widgets one width and puts them in the row in order: the − count + (✕) of a line.
void esitGenislikte(QHBoxLayout *satir, std::initializer_list<QWidget *> ogeler, int genislik) {
  for (QWidget *w : ogeler) {
    w->setFixedWidth(genislik);
    satir->addWidget(w);
  }
}
}  // namespace

// Turns the products text of a package into lines. "2 x Ayran, Lahmacun" is split at the comma and
// gives 2 of Ayran and 1 of Lahmacun; blank pieces, such as those left by "\r\n", are dropped.
QList<Satir> cozumle(const QString &metin, const Bulucu &bul) {
  static const QRegularExpression ayrac(QStringLiteral("[,\\n\\r]"));
  // A count, an x or × with optional spaces around it, then a name of at least one character.
  // "3xAyran" matches, whereas "3x" alone does not and is taken whole as the name of a single
  // item.
  static const QRegularExpression kalip(QStringLiteral("^(\\d+(?:[.,]\\d+)?)\\s*[xX×]\\s*(.+)$"));
  QList<Satir> sonuc;
  for (QString parca : metin.split(ayrac)) {
    parca = parca.trimmed();
    if (parca.isEmpty()) continue;
    Satir s;
    const auto m = kalip.match(parca);
    if (m.hasMatch()) {
      bool tamam = false;
      const double n = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
      s.adet = tamam ? n : 0;
      s.ad = m.captured(2).trimmed();
    } else {
      s.adet = 1;
      s.ad = parca;
    }
    // A name the finder does not know keeps the default price and id of `Satir`, so the line is
    // still listed and can still be chosen.
    if (bul) {
      if (const auto b = bul(s.ad)) {
        s.fiyat = b->first;
        s.urunId = b->second;
      }
    }
    sonuc << s;
  }
  return sonuc;
}

// The sign tells who pays at the door. Taking back 150 and giving 200 yields 50, which the
// customer pays; taking back 150 and giving nothing yields -150, which the courier pays out.
double kapidaTutar(double alinan, double verilen) { return para::yuvarla(verilen - alinan); }

// The flag is false only when the courier has to pay, and `ozetKutusu` picks the colour from it.
// Zero counts as favourable. The amount is negated for the payout text so that no minus sign is
// shown.
std::pair<QString, bool> kapiMetni(double d) {
  if (d > 0) return {QStringLiteral("müşteriden ") + para::tl2(d) + QStringLiteral(" alır"), true};
  if (d < 0) return {QStringLiteral("müşteriye ") + para::tl2(-d) + QStringLiteral(" öder"), false};
  return {QStringLiteral("para yok"), true};
}

// ---------------------------------------------------------------- window

IadePenceresi::IadePenceresi(QString firmaKodu, Json paket, std::function<void(bool)> kapat, bool geri,
                             QWidget *ust)
    : YenidenCizilen(ust),
      firmaKodu_(std::move(firmaKodu)),
      paket_(std::move(paket)),
      kapat_(std::move(kapat)),
      geri_(geri) {
  setObjectName(QStringLiteral("iadePenceresi"));
  arama_ = kalici(new QLineEdit(this));
  arama_->setObjectName(QStringLiteral("urunAra"));
  kasa_alim::detail::dek(arama_, QStringLiteral("Ürün ara"), 15);
  // The field is a child of the window from the start but gets a place in the layout only when
  // `kur` draws an exchange. Until then it must stay hidden, or it would lie over the other
  // content.
  arama_->hide();
  // A letter draws only the suggestions under the field.
  oneriParcasi_ = kalici(new kasa_alim::detail::CizilenParca(
      QStringLiteral("oneriYeri"),
      [this](QVBoxLayout *l) {
        const QList<KatalogUrunu> o = oneriler();
        if (!o.isEmpty()) l->addWidget(oneriKutusu(o));
      },
      this));
  connect(arama_, &QLineEdit::textChanged, oneriParcasi_, &kasa_alim::detail::CizilenParca::ciz);
  // The first draw comes before the loads, so the window has its heading and loading state while
  // they run. The two loads are independent and may end in either order; each redraws for itself.
  hemenCiz();
  urunleriYukle();
  kayitOku();
}

// Fetches the catalogue that feeds both the suggestions and the prices of lines parsed from text.
// The redraw at the end matters for the second use: lines drawn earlier without a price can now
// find theirs.
QCoro::Task<> IadePenceresi::urunleriYukle() {
  QPointer<IadePenceresi> ben(this);
  QList<KatalogUrunu> k;
  try {
    k = co_await kasa_kayitlari::iadeUrunleri(firmaKodu_);
  } catch (...) {
    // A failure leaves the catalogue empty.
    co_return;
  }
  if (!ben) co_return;
  katalog_ = k;
  ciz();
}

// Fills the lines in two stages. The delivery record comes first and its products text is drawn at
// once; then, if the record has an order number, the order's own lines and the customer's marks
// replace what was parsed.
QCoro::Task<> IadePenceresi::kayitOku() {
  QPointer<IadePenceresi> ben(this);
  kasa_kayitlari::TeslimKaydi kayit = co_await kasa_kayitlari::teslimKaydiOku(firmaKodu_, paket_);
  if (!ben) co_return;
  kayit_ = kayit;
  ciz();
  if (kayit.siparisNo.isEmpty()) co_return;
  std::optional<kasa_kayitlari::IadeKaynagi> cevap;
  try {
    cevap = co_await kasa_kayitlari::iadeKaynagi(firmaKodu_, kayit.siparisNo);
  } catch (...) {
    // The window keeps the lines parsed from the products text.
  }
  // This check also covers the failure above, because `cevap` is then still empty. `kaynak_` stays
  // unset in that case, which is what makes `kalemler` go on using the text.
  if (!ben || !cevap) co_return;
  kaynak_ = cevap->kalemler;
  isaretli_ = cevap->isaretli;
  ciz();
}

// Both names pass through the same `trKucuk` before the comparison, and the whole name has to
// match, not a part of it. If the catalogue holds a name twice, the first entry gives the price
// and id.
std::optional<std::pair<double, qint64>> IadePenceresi::urunBul(const QString &ad) const {
  const QString aranan = kasa_ortak::trKucuk(ad);
  for (const KatalogUrunu &k : katalog_)
    if (kasa_ortak::trKucuk(k.ad) == aranan) return std::pair{k.fiyat, k.id};
  return std::nullopt;
}

// The order's own lines win as soon as they exist, even when that list is empty. Otherwise the
// text is parsed anew on each call, so a catalogue that arrived in the meantime is taken into
// account. Before the record is read the result is empty.
QList<Satir> IadePenceresi::kalemler() const {
  if (kaynak_) return *kaynak_;
  const QString metin = kayit_ ? kayit_->urunler : QString();
  return cozumle(metin, [this](const QString &ad) { return urunBul(ad); });
}

// Gives one quantity for each line of `k`, in the same order. Until the user changes something, a
// line marked by the customer counts in full and the others as 0. Once `secim_` exists it alone
// decides, and an index it lacks counts as 0.
QList<double> IadePenceresi::miktarlar(const QList<Satir> &k) const {
  QList<double> m;
  for (int i = 0; i < k.size(); ++i) {
    if (secim_)
      m << secim_->value(i, 0);
    else
      m << (isaretli_.contains(k[i].ad) ? k[i].adet : 0);
  }
  return m;
}

// The chosen lines with `adet` replaced by the quantity to take back; price and product id stay as
// they were. The total in `kur`, the state of the keys and the data sent by `gonder` all come from
// here, so they agree.
QList<Satir> IadePenceresi::alinacaklar() const {
  const QList<Satir> k = kalemler();
  const QList<double> m = miktarlar(k);
  QList<Satir> sonuc;
  for (int i = 0; i < k.size(); ++i)
    if (m[i] > 0) {
      Satir s = k[i];
      s.adet = m[i];
      sonuc << s;
    }
  return sonuc;
}

void IadePenceresi::miktarDegistir(int i, double yeni) {
  const QList<Satir> k = kalemler();
  // The first change copies the quantities shown so far into `secim_`. With lines marked at 2 and
  // 1, pressing − on the first gives {0: 1, 1: 1}; without the copy the second line would fall to
  // 0, as `miktarlar` no longer looks at the marks.
  if (!secim_) {
    const QList<double> m = miktarlar(k);
    QMap<int, double> s;
    for (int j = 0; j < m.size(); ++j) s[j] = m[j];
    secim_ = s;
  }
  if (i >= 0) (*secim_)[i] = yeni;
  ciz();
}

// Suggestions start at two typed characters, spaces at the ends not counted, and stop at eight
// products in catalogue order. The match may lie anywhere in the name.
QList<KatalogUrunu> IadePenceresi::oneriler() const {
  const QString a = kasa_ortak::trKucuk(arama_->text().trimmed());
  QList<KatalogUrunu> s;
  if (a.size() < 2) return s;
  for (const KatalogUrunu &k : katalog_) {
    if (kasa_ortak::trKucuk(k.ad).contains(a)) s << k;
    if (s.size() == 8) break;
  }
  return s;
}

// Sends the choice, then closes through the callback. `tur` is taken by value because the
// coroutine outlives the click that passed `secilenTur_`, and that member can change during the
// wait.
QCoro::Task<> IadePenceresi::gonder(QString tur) {
  QPointer<IadePenceresi> ben(this);
  // Copied before the first wait so that the end of a successful send can be reported even if this
  // window has been destroyed by then.
  const auto kapat = kapat_;
  // Set before the redraw, so the confirm key is rebuilt without an action and a second press
  // cannot send the same return again.
  mesgul_ = true;
  hata_.clear();
  ciz();
  // The values go out through locals: a conditional inside the awaited
  // expression is one GCC's coroutines get wrong.
  const QList<Satir> gotur = tur == QLatin1String("degisim") ? yerine_ : QList<Satir>();
  const Json kayit = kayit_ ? kayit_->kayit : Json::object();
  std::exception_ptr hata;
  try {
    co_await kasa_kayitlari::iadeBaslat(firmaKodu_, tur, kayit, paket_, alinacaklar(), gotur, paketSayilsin_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (hata) {
    // A failure leaves the selection, the replacements and `secilenTur_` untouched, so the window
    // shows the error above the same confirm key and the user can try again.
    if (!ben) co_return;
    mesgul_ = false;
    hata_ = paketler::hataMetni(hata);
    ciz();
    co_return;
  }
  if (ben) {
    mesgul_ = false;
    ciz();
  }
  // Called last and through the local copy, since the callback may get rid of the window; no
  // member is used after it.
  if (kapat) kapat(true);
}

// Lays out the window from the current state, from the heading down to the keys. The loading state
// appears only until the record is read, and the text about a missing product list only after
// that, so an unfinished read is not presented as an empty order.
void IadePenceresi::kur(QVBoxLayout *l) {
  l->addLayout(basSatiri());
  if (!kayit_) {
    auto *d = new OkumaDurumu;
    d->kenarlariAyarla(0, 0, 0, 0);
    l->addWidget(d);
  }
  if (!isaretli_.isEmpty())
    l->addWidget(
        detail::iadeEtiket(QStringLiteral("Müşteri yanlış gelen ürünleri işaretlemiş; seçili geldi."),
                           ogeler::Rol::uyariKutusu, QStringLiteral("border-radius:8px;padding:8px;")));
  const QList<Satir> k = kalemler();
  const QList<double> m = miktarlar(k);
  l->addLayout(kalemlerBasligi());
  if (kayit_ && k.isEmpty())
    l->addWidget(
        detail::iadeEtiket(QStringLiteral("Bu paketin ürün listesi yok (saklama süresi dolmuş olabilir)."),
                           ogeler::Rol::ikincil));
  for (int i = 0; i < k.size(); ++i) l->addWidget(kalemSatiri(i, k[i], m[i]));
  double alinan = 0;
  // Uses the quantities to take back, not those ordered: 2 of 3 at 45 plus 1 at 30 makes 120. A
  // line whose price was not found adds nothing.
  for (const Satir &s : alinacaklar()) alinan += s.adet * s.fiyat;
  double verilen = 0;
  // This call adds the replacement section and also returns its total, so it has to come before
  // the summary box, both for the position on screen and for the amount.
  if (degisim_) verilen = yerineVerilecekler(l);
  l->addWidget(ozetKutusu(alinan, verilen));
  if (!hata_.isEmpty()) {
    auto *h = detail::iadeEtiket(hata_, ogeler::Rol::hata);
    h->setObjectName(QStringLiteral("hata"));
    l->addWidget(h);
  }
  l->addLayout(tusSatiri());
  l->addStretch();
}

QHBoxLayout *IadePenceresi::basSatiri() {
  const QString musteri = kasa_kayitlari::paketMusterisi(paket_);
  auto *bas = new QHBoxLayout;
  auto *baslik = detail::iadeEtiket(QStringLiteral("Değişiklik / İptal · ") + musteri, ogeler::Rol::metin,
                                    QStringLiteral("font-size:18px;font-weight:600;"));
  baslik->setObjectName(QStringLiteral("baslik"));
  bas->addWidget(baslik, 1);
  auto *kapa = new QPushButton(geri_ ? QStringLiteral("‹ Geri") : QStringLiteral("✕"));
  kapa->setObjectName(QStringLiteral("kapat"));
  connect(kapa, &QPushButton::clicked, this, [this] {
    // The function is run from a copy, so it stays alive while it executes even if it leads to the
    // end of the window that owns `kapat_`.
    auto k = kapat_;
    if (k) k(false);
  });
  bas->addWidget(kapa);
  return bas;
}

QHBoxLayout *IadePenceresi::kalemlerBasligi() {
  auto *ust = new QHBoxLayout;
  ust->addWidget(detail::iadeEtiket(QStringLiteral("Siparişteki ürünler · seçilen müşteriden geri alınır"),
                                    ogeler::Rol::metin, QStringLiteral("font-weight:600;")),
                 1);
  auto *hepsi = detail::iadeTusu(
      QStringLiteral("Tümünü seç"),
      [this] {
        const QList<Satir> k = kalemler();
        QMap<int, double> s;
        for (int i = 0; i < k.size(); ++i) s[i] = k[i].adet;
        // Replaces the whole selection with the ordered quantities, so steps made by hand and the
        // customer's marks no longer count.
        secim_ = s;
        ciz();
      },
      tema::Rol::hata, tema::renk(tema::Rol::markaUstu), 36, 13);
  hepsi->setObjectName(QStringLiteral("tumunuSec"));
  hepsi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  ust->addWidget(hepsi);
  return ust;
}

// Draws one ordered line with its stepper. The index `i` is the line's identity in `secim_`, so it
// has to be the position in the list `kalemler` returned for this draw.
QWidget *IadePenceresi::kalemSatiri(int i, const Satir &s, double miktarI) {
  auto *satir = new QFrame;
  satir->setObjectName(QStringLiteral("satir%1").arg(i));
  auto *sl = new QHBoxLayout(satir);
  auto *sol = new QVBoxLayout;
  auto *ad = detail::iadeEtiket(s.ad, miktarI > 0 ? ogeler::Rol::hataKoyu : ogeler::Rol::metin,
                                QStringLiteral("font-weight:600;"));
  sol->addWidget(ad);
  sol->addWidget(detail::iadeEtiket(
      QStringLiteral("siparişte ") + para::sayiTr(s.adet) +
          (s.fiyat == 0 ? QStringLiteral(" · fiyat bulunamadı") : QStringLiteral(" · ") + para::tl2(s.fiyat)),
      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  sl->addLayout(sol, 1);
  auto *eksi = detail::iadeTusu(QStringLiteral("−"),
                                miktarI > 0 ? std::function<void()>([this, i, v = miktarI] {
                                  miktarDegistir(i, v - 1 < 0 ? 0 : v - 1);
                                })
                                            : std::function<void()>(),
                                tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  eksi->setObjectName(QStringLiteral("eksi"));
  auto *miktar = detail::iadeEtiket(miktarI == 0 ? QStringLiteral("—") : para::sayiTr(miktarI));
  miktar->setObjectName(QStringLiteral("miktar"));
  auto *arti =
      detail::iadeTusu(QStringLiteral("+"),
                       miktarI < s.adet ? std::function<void()>([this, i, v = miktarI, enCok = s.adet] {
                         // The ordered quantity is the upper limit, also for fractions: with 1.5
                         // ordered, the steps go 0, 1, 1.5, and there the key loses its action.
                         miktarDegistir(i, std::min(v + 1, enCok));
                       })
                                        : std::function<void()>(),
                       tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  arti->setObjectName(QStringLiteral("arti"));
  esitGenislikte(sl, {eksi, miktar, arti}, 48);
  if (miktarI > 0)
    ogeler::rol(satir, ogeler::Rol::hataZemini, QStringLiteral("#satir%1{border-radius:8px;}").arg(i));
  return satir;
}

// Adds the search field, its suggestions and the replacements chosen so far, and returns the value
// of those replacements at their catalogue prices.
double IadePenceresi::yerineVerilecekler(QVBoxLayout *l) {
  l->addWidget(detail::iadeEtiket(QStringLiteral("Yerine verilecek ürünler (mutfağa / havuza gider)"),
                                  ogeler::Rol::metin, QStringLiteral("font-weight:600;")));
  l->addWidget(arama_);
  l->addWidget(oneriParcasi_);
  double verilen = 0;
  for (int i = 0; i < yerine_.size(); ++i) {
    const Satir s = yerine_[i];
    l->addWidget(yerineSatiri(i, s));
    verilen += s.adet * s.fiyat;
  }
  return verilen;
}

QWidget *IadePenceresi::oneriKutusu(const QList<KatalogUrunu> &o) {
  auto *kutu = new QWidget;
  kutu->setObjectName(QStringLiteral("oneriler"));
  kutu->setMaximumHeight(240);
  auto *kl = new QVBoxLayout(kutu);
  kl->setContentsMargins(0, 0, 0, 0);
  for (const KatalogUrunu &u : o) {
    auto *b = new QPushButton(u.ad + QStringLiteral("  ") + para::tl2(u.fiyat));
    b->setObjectName(QStringLiteral("oneri"));
    b->setAccessibleName(u.ad);
    // The product is captured by copy because the list of suggestions is gone by the time of the
    // click.
    connect(b, &QPushButton::clicked, this, [this, u] {
      bool var = false;
      for (Satir &s : yerine_)
        if (s.urunId && *s.urunId == u.id) {
          s.adet += 1;
          s.fiyat = u.fiyat;
          var = true;
          break;
        }
      if (!var) yerine_ << Satir{u.ad, 1, u.fiyat, u.id};
      arama_->clear();
      ciz();
    });
    kl->addWidget(b);
  }
  return kutu;
}

QWidget *IadePenceresi::yerineSatiri(int i, const Satir &s) {
  auto *satir = new QFrame;
  satir->setObjectName(QStringLiteral("yerine%1").arg(i));
  ogeler::rol(satir, ogeler::Rol::basariZemini, QStringLiteral("#yerine%1{border-radius:8px;}").arg(i));
  auto *sl = new QHBoxLayout(satir);
  sl->addWidget(detail::iadeEtiket(s.ad + QStringLiteral("  ") + para::tl2(s.fiyat)), 1);
  const qint64 id = s.urunId.value_or(0);
  // Finds the row by product id when pressed, not through the reference `s`, which belongs to the
  // draw and is no longer valid then.
  auto adim = [this, id](double d) {
    for (Satir &y : yerine_)
      if (y.urunId && *y.urunId == id) {
        y.adet += d;
        break;
      }
    ciz();
  };
  auto *eksi = detail::iadeTusu(
      QStringLiteral("−"), s.adet > 1 ? std::function<void()>([adim] { adim(-1); }) : std::function<void()>(),
      tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  eksi->setObjectName(QStringLiteral("yerineEksi"));
  auto *miktar = detail::iadeEtiket(para::sayiTr(s.adet));
  miktar->setObjectName(QStringLiteral("yerineMiktar"));
  auto *arti = detail::iadeTusu(
      QStringLiteral("+"), [adim] { adim(1); }, tema::Rol::zemin, tema::renk(tema::Rol::metin), 40, 18);
  arti->setObjectName(QStringLiteral("yerineArti"));
  auto *sil = detail::iadeTusu(
      QStringLiteral("✕"),
      [this, i] {
        if (i < yerine_.size()) yerine_.removeAt(i);
        ciz();
      },
      tema::Rol::hata, tema::renk(tema::Rol::markaUstu), 40, 16);
  sil->setObjectName(QStringLiteral("yerineSil"));
  esitGenislikte(sl, {eksi, miktar, arti, sil}, 44);
  return satir;
}

// Shows both amounts and what the courier settles at the door. Outside an exchange the replacement
// value is left out of the sum, so replacements picked earlier do not affect a plain return.
QWidget *IadePenceresi::ozetKutusu(double alinan, double verilen) {
  auto *ozet = new QFrame;
  ozet->setObjectName(QStringLiteral("ozet"));
  ogeler::rol(ozet, ogeler::Rol::zemin, QStringLiteral("#ozet{border-radius:10px;}"));
  auto *ol = new QVBoxLayout(ozet);
  auto *alinanE = detail::iadeEtiket(QStringLiteral("Müşteriden alınacak: ") + para::tl2(alinan));
  alinanE->setObjectName(QStringLiteral("alinacak"));
  ol->addWidget(alinanE);
  if (degisim_) {
    auto *v = detail::iadeEtiket(QStringLiteral("Müşteriye verilecek: ") + para::tl2(verilen));
    v->setObjectName(QStringLiteral("verilecek"));
    ol->addWidget(v);
  }
  const auto [kapi, olumlu] = kapiMetni(kapidaTutar(alinan, degisim_ ? verilen : 0));
  auto *kapiE = detail::iadeEtiket(QStringLiteral("Kurye kapıda: ") + kapi,
                                   olumlu ? ogeler::Rol::basariKoyu : ogeler::Rol::hataKoyu,
                                   QStringLiteral("font-size:17px;font-weight:600;"));
  kapiE->setObjectName(QStringLiteral("kapida"));
  kapiE->setProperty("olumlu", olumlu);
  ol->addWidget(kapiE);
  auto *sayil = new QCheckBox(QStringLiteral("Kapıda iptal: kuryeye paket sayılsın"));
  sayil->setObjectName(QStringLiteral("paketSayilsin"));
  sayil->setChecked(paketSayilsin_);
  // Only stored, without a redraw: the box already shows its new state, and later draws set it
  // again from the member.
  connect(sayil, &QCheckBox::toggled, this, [this](bool v) { paketSayilsin_ = v; });
  ol->addWidget(sayil);
  return ozet;
}

// The keys work in two steps: the first pair chooses the kind and sets `secilenTur_`, the second
// confirms or goes back. Nothing is sent before the confirmation.
QHBoxLayout *IadePenceresi::tusSatiri() {
  auto *tuslar = new QHBoxLayout;
  const bool secimVar = !alinacaklar().isEmpty();
  if (secilenTur_.isEmpty()) {
    auto *iade = detail::iadeTusu(QStringLiteral("İade al"),
                                  secimVar ? std::function<void()>([this] {
                                    // Going for a plain return closes the exchange section. The
                                    // rows in `yerine_` are kept and come back if the exchange is
                                    // opened again, but `gonder` sends them only for "degisim".
                                    degisim_ = false;
                                    secilenTur_ = QStringLiteral("iade");
                                    ciz();
                                  })
                                           : std::function<void()>(),
                                  tema::Rol::hata);
    iade->setObjectName(QStringLiteral("iadeAl"));
    // The exchange key has two meanings. Its first press only opens the replacement section; once
    // at least one replacement is chosen, the label loses its dots and the next press moves on to
    // the confirmation. It stays usable in an open exchange even with no line selected.
    const bool hazir = degisim_ && !yerine_.isEmpty();
    auto *degis = detail::iadeTusu(hazir ? QStringLiteral("Değiştir") : QStringLiteral("Değiştir…"),
                                   secimVar || degisim_ ? std::function<void()>([this, hazir] {
                                     if (hazir)
                                       secilenTur_ = QStringLiteral("degisim");
                                     else
                                       degisim_ = true;
                                     ciz();
                                   })
                                                        : std::function<void()>(),
                                   tema::Rol::bilgiMetin);
    degis->setObjectName(QStringLiteral("degistir"));
    tuslar->addWidget(iade);
    tuslar->addWidget(degis);
  } else {
    auto *onay = detail::iadeTusu(QStringLiteral("Onayla, Havuz'a gönder"),
                                  mesgul_ ? std::function<void()>() : std::function<void()>([this] {
                                    // Checked again at the press, because the key may have been
                                    // drawn before a send began.
                                    if (!mesgul_) gonder(secilenTur_);
                                  }),
                                  tema::Rol::hata);
    onay->setObjectName(QStringLiteral("onayla"));
    auto *vazgec = detail::iadeTusu(
        QStringLiteral("Vazgeç"),
        [this] {
          // Goes back to the choice of kind only; quantities, replacements and an open exchange
          // section remain.
          secilenTur_.clear();
          ciz();
        },
        tema::Rol::yuzey, tema::renk(tema::Rol::metin));
    vazgec->setObjectName(QStringLiteral("vazgec"));
    tuslar->addWidget(onay);
    tuslar->addWidget(vazgec);
  }
  return tuslar;
}

}  // namespace detail

// Runs the window in a dialog and gives true only if the return was sent. Closing with ✕ ends with
// code 2 and dismissing the dialog with Qt's own rejection code, and both give false.
QCoro::Task<bool> iadePenceresiAc(QWidget *baglam, QString firmaKodu, Json paket) {
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("iadeDiyalogu"));
  d->setMaximumWidth(672);
  auto *l = new QVBoxLayout(d);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  QPointer<QDialog> dp(d);
  auto *p = new detail::IadePenceresi(
      std::move(firmaKodu), std::move(paket),
      [dp](bool v) {
        // The pointer is checked because `gonder` calls this callback even after its window, and
        // with it the dialog, has been destroyed.
        if (dp) dp->done(v ? QDialog::Accepted : 2);
      },
      false);
  kaydir->setWidget(p);
  l->addWidget(kaydir);
  // as tall as its lines, within the screen (the kit sizes it when shown)
  d->setMinimumWidth(640);
  const int r = co_await bilesenler::diyalogBekle(d);
  co_return r == QDialog::Accepted;
}

// ---------------------------------------------------------------- returns panel

IadeGonder::IadeGonder(QString firmaKodu, Json paket, Json kayit, QWidget *ust)
    : YenidenCizilen(ust),
      firmaKodu_(std::move(firmaKodu)),
      paket_(std::move(paket)),
      siparisNo_(kasa_kayitlari::teslimKaydi(kayit).siparisNo) {
  setObjectName(QStringLiteral("iadeGonder"));
  hemenCiz();
  oku();
}

// Reads the order's returns and redraws. Without an order number there is nothing to ask for, so
// the panel keeps an empty list and offers only the key for a new return.
QCoro::Task<> IadeGonder::oku() {
  QPointer<IadeGonder> ben(this);
  if (siparisNo_.isEmpty()) co_return;
  kasa_kayitlari::IadeKaynagi c;
  std::exception_ptr hata;
  try {
    c = co_await kasa_kayitlari::iadeKaynagi(firmaKodu_, siparisNo_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    // The returns shown stay, under the failure's text.
    okumaHatasi_ = paketler::hataMetni(hata);
    // `kur` shows the error line only for a non-empty text, so a failure without a text of its own
    // needs this one to be visible at all.
    if (okumaHatasi_.isEmpty()) okumaHatasi_ = QStringLiteral("İade bilgisi okunamadı.");
  } else {
    okumaHatasi_.clear();
    iadeler_ = c.iadeler;
  }
  ciz();
}

// Reports that a return has been handed over. While the call runs, its key in `gonderilen_` keeps
// the button for that return without an action; the other returns stay usable.
QCoro::Task<> IadeGonder::teslimAldim(Json id) {
  QPointer<IadeGonder> ben(this);
  // The id's JSON text serves as the key, so a number and a string both work and stay distinct: 17
  // gives 17, while the string keeps its quotes. `kur` has to build the key in the same way to
  // find it.
  const QString anahtar = json::qs(id.dump());
  gonderilen_.insert(anahtar);
  ciz();
  try {
    co_await iadeler::yoneticiTeslim(firmaKodu_, id);
  } catch (...) {
    // The key comes back and the read below shows the return's real state.
  }
  if (!ben) co_return;
  gonderilen_.remove(anahtar);
  ciz();
  co_await oku();
}

QCoro::Task<> IadeGonder::ac() {
  QPointer<IadeGonder> ben(this);
  // The question is taken away before the dialog opens, so the panel is back at its first key
  // however the dialog ends. The returns are read again only if something was sent.
  adim_.clear();
  ciz();
  const bool gonderildi = co_await iadePenceresiAc(this, firmaKodu_, paket_);
  if (ben && gonderildi) co_await oku();
}

void IadeGonder::kur(QVBoxLayout *l) {
  if (!okumaHatasi_.isEmpty()) {
    auto *h = detail::iadeEtiket(okumaHatasi_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
    h->setObjectName(QStringLiteral("hata"));
    l->addWidget(h);
  }
  for (const kasa_kayitlari::AcikIade &r : iadeler_) {
    auto *kutu = new QFrame;
    kutu->setObjectName(QStringLiteral("iade"));
    ogeler::rol(kutu, r.kapali ? ogeler::Rol::zemin : ogeler::Rol::uyariZemini,
                QStringLiteral("#iade{border-radius:8px;}"));
    auto *kl = new QVBoxLayout(kutu);
    QString b = r.iade ? QStringLiteral("İade") : QStringLiteral("Değişim");
    if (r.kod) b += QStringLiteral(" · ") + *r.kod;
    kl->addWidget(detail::iadeEtiket(b, QStringLiteral("font-weight:700;")));
    auto *d = detail::iadeEtiket(paket_ekleri::iadeDurumu(r.ham));
    d->setObjectName(QStringLiteral("durum"));
    kl->addWidget(d);
    if (r.paketSayilmaz)
      kl->addWidget(detail::iadeEtiket(QStringLiteral("(kuryeye paket sayılmaz)"), ogeler::Rol::ikincil,
                                       QStringLiteral("font-size:11px;")));
    // Offered only for a return that is still open and not yet received. The id is copied because
    // `iadeler_` may be replaced by a new read before the click.
    if (!r.kapali && !r.teslimAlindi) {
      const Json id = r.id;
      const bool gidiyor = gonderilen_.contains(json::qs(id.dump()));
      auto *t = detail::iadeTusu(
          QStringLiteral("Teslim aldım"),
          gidiyor ? std::function<void()>() : std::function<void()>([this, id] { teslimAldim(id); }),
          tema::Rol::basari, tema::renk(tema::Rol::markaUstu), 40, 14);
      t->setObjectName(QStringLiteral("teslimAldim"));
      kl->addWidget(t);
    }
    l->addWidget(kutu);
  }
  // An empty `adim_` shows the key, any other value the question in its place, so opening a return
  // always takes two presses.
  if (adim_.isEmpty()) {
    auto *b = new QPushButton(QStringLiteral("↩ İade / değişim"));
    b->setObjectName(QStringLiteral("iadeDegisim"));
    ogeler::rol(b, ogeler::Rol::tehlikeCizgi, QStringLiteral("border-radius:8px;padding:8px;"));
    connect(b, &QPushButton::clicked, this, [this] {
      adim_ = QStringLiteral("onay");
      ciz();
    });
    l->addWidget(b);
  } else {
    l->addWidget(detail::iadeEtiket(QStringLiteral("Bu sipariş için iade ya da değişim açılsın mı?")));
    auto *sat = new QHBoxLayout;
    auto *evet = new QPushButton(QStringLiteral("Evet, aç"));
    evet->setObjectName(QStringLiteral("evetAc"));
    ogeler::rol(evet, ogeler::Rol::tehlike, QStringLiteral("border-radius:8px;padding:8px;"));
    connect(evet, &QPushButton::clicked, this, [this] { bilesenler::arkada(ac(), this); });
    auto *vaz = new QPushButton(QStringLiteral("Vazgeç"));
    vaz->setObjectName(QStringLiteral("vazgec"));
    connect(vaz, &QPushButton::clicked, this, [this] {
      adim_.clear();
      ciz();
    });
    sat->addWidget(evet);
    sat->addWidget(vaz);
    l->addLayout(sat);
  }
}

// ---------------------------------------------------------------- chooser

GecmistenIade::GecmistenIade(QString firmaKodu, std::function<void()> bitti, QWidget *ust)
    : YenidenCizilen(ust), firmaKodu_(std::move(firmaKodu)), bitti_(std::move(bitti)) {
  setObjectName(QStringLiteral("gecmistenIade"));
  arama_ = kalici(new QLineEdit(this));
  arama_->setObjectName(QStringLiteral("gecmisAra"));
  kasa_alim::detail::dek(arama_, QStringLiteral("Müşteri adı, telefon ya da sipariş no"), 16);
  arama_->hide();
  bekleme_.setSingleShot(true);
  bekleme_.setInterval(350);
  connect(&bekleme_, &QTimer::timeout, this, [this] { yukle(); });
  // Each letter restarts the single-shot timer, so a search runs once, 350 ms after the last
  // change. The first list is loaded right away by the constructor, with an empty search.
  connect(arama_, &QLineEdit::textChanged, this, [this] { bekleme_.start(); });
  // The answer of a search draws the list alone: the field typed in stays.
  listeParcasi_ = kalici(new kasa_alim::detail::CizilenParca(
      QStringLiteral("gecmisListeYeri"), [this](QVBoxLayout *l) { l->addWidget(listeKutusu()); }, this));
  hemenCiz();
  yukle();
}

// Stops a pending search so that no timeout starts a load on a widget that is being taken down.
GecmistenIade::~GecmistenIade() { bekleme_.stop(); }

QCoro::Task<> GecmistenIade::yukle() {
  QPointer<GecmistenIade> ben(this);
  // Numbers the searches so that only the newest may fill the list. If "al" is search 1 and "ali"
  // is search 2, and the answer to 2 comes first, the late answer to 1 finds `sayac_` at 2 and is
  // dropped.
  const int no = ++sayac_;
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  QList<kasa_kayitlari::TeslimEdilenPaket> liste;
  try {
    liste = co_await kasa_kayitlari::teslimEdilenPaketler(firmaKodu_, arama_->text().trimmed(), simdi);
  } catch (...) {
    // The list shows that nothing was found.
    liste.clear();
  }
  if (!ben) co_return;
  // Counts answers that are dropped as outdated too, and failures, since it stands before the
  // check of the number.
  ++gelenCevap_;
  if (no != sayac_) co_return;
  liste_ = liste;
  listeParcasi_->ciz();
}

// Opens the return window inside this widget for the chosen package. The search text and the
// loaded list are kept, so going back shows them as they were.
void GecmistenIade::sec(const Json &paket) {
  secili_ = paket;
  QPointer<GecmistenIade> ben(this);
  pencere_ = kalici(new detail::IadePenceresi(
      firmaKodu_, paket,
      [ben](bool v) {
        // The callback can arrive after this chooser is gone, because a send that is under way
        // still reports its end.
        if (!ben) return;
        if (v) ben->tamam_ = true;
        ben->secili_.reset();
        if (ben->pencere_) {
          ben->pencere_->hide();
          // Deletion is deferred because this code runs inside a call from the window itself,
          // either its close key or its `gonder`. Resetting `secili_` first keeps `kur` from
          // placing the window again while it waits to be deleted.
          ben->pencere_->deleteLater();
        }
        ben->ciz();
      },
      true, this));
  ciz();
}

// Shows one of three states: the finished message, the open return window, or the search with its
// list. The finished state comes first and is not left again here; its key only calls `bitti_`.
void GecmistenIade::kur(QVBoxLayout *l) {
  if (tamam_) {
    l->addWidget(
        detail::iadeEtiket(QStringLiteral("✓ İade / değişim paketi Havuz'a düştü; sıradaki kuryeye gider."),
                           ogeler::Rol::basariKutusu, QStringLiteral("border-radius:10px;padding:12px;")));
    auto *t = new KasaTusu(
        QStringLiteral("Tamam"),
        [this] {
          auto b = bitti_;
          if (b) b();
        },
        tema::renk(tema::Rol::marka), tema::renk(tema::Rol::markaUstu), 48, 16);
    t->setObjectName(QStringLiteral("tamam"));
    l->addWidget(t);
    return;
  }
  if (secili_ && pencere_) {
    l->addWidget(pencere_);
    return;
  }
  l->addWidget(arama_);
  l->addWidget(listeParcasi_);
}

// Builds the list anew for each answer. An unset `liste_` means that no answer has come yet and
// leaves the loading state; an empty one, which a failed search also gives, shows the text for no
// orders.
QWidget *GecmistenIade::listeKutusu() {
  auto *kutu = new QFrame;
  kutu->setObjectName(QStringLiteral("gecmisListe"));
  kutu->setMinimumHeight(96);
  kutu->setMaximumHeight(420);
  ogeler::rol(kutu, ogeler::Rol::inceCerceve, QStringLiteral("#gecmisListe{border-radius:10px;}"));
  auto *kl = new QVBoxLayout(kutu);
  if (!liste_ || liste_->isEmpty()) {
    auto *d = new OkumaDurumu;
    d->kenarlariAyarla(0, 0, 0, 0);
    if (liste_) d->bos(QStringLiteral("Son 30 günde teslim edilmiş sipariş yok."));
    kl->addWidget(d);
  } else {
    auto *kaydir = bilesenler::kaydirmaAlani();
    auto *ic = new QWidget;
    auto *il = new QVBoxLayout(ic);
    for (const kasa_kayitlari::TeslimEdilenPaket &r : *liste_) {
      const QString &ad = r.ad;
      const QString zaman =
          r.zaman ? tema::tarihMetni(*r.zaman) + QLatin1Char(' ') + tema::saatMetni(*r.zaman) : QString();
      auto *b = new QPushButton;
      b->setObjectName(QStringLiteral("gecmisSatir"));
      b->setAccessibleName(ad);
      b->setFlat(true);
      auto *bl = new QHBoxLayout(b);
      auto *sol = new QVBoxLayout;
      auto *adE = new QLabel(ad);
      adE->setObjectName(QStringLiteral("ad"));
      sol->addWidget(adE);
      auto *alt = new QLabel(zaman + QStringLiteral(" · ") + r.adisyonNo);
      alt->setObjectName(QStringLiteral("zaman"));
      ogeler::rol(alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
      sol->addWidget(alt);
      bl->addLayout(sol, 1);
      bl->addWidget(new QLabel(para::tl2(r.toplam)));
      b->setMinimumHeight(52);
      // Each row keeps its own copy of the package, as a later search replaces `liste_` and the
      // reference `r` with it.
      const Json paket = r.paket;
      connect(b, &QPushButton::clicked, this, [this, paket] { sec(paket); });
      il->addWidget(b);
    }
    il->addStretch();
    kaydir->setWidget(ic);
    kl->addWidget(kaydir);
  }
  return kutu;
}

}  // namespace kasa_iade

/*
 * Pays back products at the counter without an order: text from the field becomes a product,
 * products become lines with counts, and one of the two payment keys sends the lines and prints a
 * receipt. `urunleriYukle` fills a local list that both the suggestions and Enter look in; Enter
 * asks the search call only when that list gives no clear answer. The screen is drawn by `kur`
 * from the members, so a method changes state first and then asks for a redraw. `mesgul_` closes
 * the payment keys while a return is being sent, and a filled `bittiMetni_` replaces the whole
 * form with the result.
 */
#include "ortak/kasa/kasa_iade_kasada.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/rol.h"
#include "servis/fis.h"
#include "tema/tema.h"
#include "veri/kasa_kayitlari.h"
#include "veri/urunler.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace kasa_iade::detail {

// The whole text has to match, so part of a barcode finds nothing. Barcode and id are tested
// together for each product: if one product has id 12 and another has barcode "12", the one
// earlier in the list wins.
std::optional<urunler::KasaUrunu> kodlaBul(const QList<urunler::KasaUrunu> &urunler, const QString &metin) {
  for (const urunler::KasaUrunu &u : urunler)
    if (u.barkod == metin || u.idYazi == metin) return u;
  return std::nullopt;
}

QList<urunler::KasaUrunu> adlaEslesen(const QList<urunler::KasaUrunu> &urunler, const QString &metin) {
  // Text and names both go through the same Turkish lower-casing, so dotted and dotless i compare
  // alike on both sides.
  const QString a = kasa_ortak::trKucuk(metin.trimmed());
  QList<urunler::KasaUrunu> s;
  // Counted after trimming, so " a " is one character and gives nothing. An empty text is
  // contained in every name, and without this test an empty field would list the first products.
  if (a.size() < 2) return s;
  for (const urunler::KasaUrunu &u : urunler) {
    if (kasa_ortak::trKucuk(u.ad).contains(a)) s << u;
    // Checked after the append, so the list stops at exactly 8. `enter` relies on a size of 1
    // meaning a single match, which the cap cannot disturb.
    if (s.size() == 8) break;
  }
  return s;
}

KasadaIade::KasadaIade(QString firmaKodu, QString firmaAdi, QWidget *ust)
    : YenidenCizilen(ust), firmaKodu_(std::move(firmaKodu)), firmaAdi_(std::move(firmaAdi)) {
  setObjectName(QStringLiteral("kasadaIade"));
  // Created once and placed again by each `kur`, so the pointer has to stay valid across redraws
  // for the typed text and the cursor to survive.
  girdi_ = kalici(new QLineEdit(this));
  girdi_->setObjectName(QStringLiteral("iadeGirdi"));
  kasa_alim::detail::dek(girdi_, QStringLiteral("Barkod okutun ya da ürün adı yazın"), 20);
  // The field is in no layout yet, and `kur` leaves it out once the return is finished.
  girdi_->hide();
  // A letter draws only the matching products under the field.
  eslesenParcasi_ = kalici(new kasa_alim::detail::CizilenParca(
      QStringLiteral("eslesenYeri"), [this](QVBoxLayout *l) { eslesenleriCiz(l); }, this));
  connect(girdi_, &QLineEdit::textChanged, eslesenParcasi_, &kasa_alim::detail::CizilenParca::ciz);
  // `enter` is a coroutine and comes back here at its first wait, so the focus returns to the
  // field even while a search is still running.
  connect(girdi_, &QLineEdit::returnPressed, this, [this] {
    enter();
    girdi_->setFocus();
  });
  hemenCiz();
  urunleriYukle();
  // Runs once control is back in the event loop, when the widget can already have been placed by
  // its creator. With `this` as context the call is dropped if the widget is destroyed first.
  QTimer::singleShot(0, this, [this] { girdi_->setFocus(); });
}

QCoro::Task<> KasadaIade::urunleriYukle() {
  // The coroutine can outlive the widget. After the wait no member may be touched until this
  // pointer has been checked.
  QPointer<KasadaIade> ben(this);
  QList<urunler::KasaUrunu> c;
  try {
    c = co_await urunler::kasaUrunKayitlari(firmaKodu_);
  } catch (...) {
    // No local products: entry still finds them through the search.
    co_return;
  }
  if (!ben) co_return;
  urunler_ = std::move(c);
  // Text typed before the list arrived gets its suggestions with this redraw.
  ciz();
}

// Lines are merged by id: scanning the same product twice gives one line with a count of 2, not
// two lines. The reference can point into a suggestion button's handler, which a redraw may
// remove, so it has to be read before the field is cleared.
void KasadaIade::ekle(const urunler::KasaUrunu &urun) {
  bool var = false;
  for (Satir &s : satirlar_)
    if (s.u.idYazi == urun.idYazi) {
      s.adet += 1;
      var = true;
      break;
    }
  if (!var) satirlar_ << Satir{1, urun};
  // Clearing emits `textChanged`, which also redraws the suggestions, now for an empty text.
  girdi_->clear();
  mesaj_.clear();
  girdi_->setFocus();
  ciz();
}

// Used for display: 2 × 12.50 and 1 × 5.00 show 30.00. The request carries only ids and counts,
// and the receipt takes its total from the answer.
double KasadaIade::toplam() const {
  double t = 0;
  for (const Satir &s : satirlar_) t += s.adet * s.u.fiyat;
  return t;
}

// Goes from the surest match to the slowest: exact code in the local list, then a single name
// match there, then the search call. Each success ends in `ekle`, which also clears the field and
// the message.
QCoro::Task<> KasadaIade::enter() {
  QPointer<KasadaIade> ben(this);
  const QString metin = girdi_->text().trimmed();
  if (metin.isEmpty()) co_return;
  if (const auto u = kodlaBul(urunler_, metin)) {
    ekle(*u);
    co_return;
  }
  const QList<urunler::KasaUrunu> e = adlaEslesen(urunler_, metin);
  // Only a single name match is added without asking. With several, none is picked here and the
  // suggestion buttons offer the choice.
  if (e.size() == 1) {
    ekle(e.first());
    co_return;
  }
  QList<urunler::KasaUrunu> bulunan;
  try {
    bulunan = co_await urunler::kasadaAra(firmaKodu_, metin);
  } catch (...) {
    // A failed search counts as no match, reported below.
  }
  if (!ben) co_return;
  // Results of the search count only with an exact barcode or id, so a product that merely
  // resembles the text is not added.
  if (const auto u = kodlaBul(bulunan, metin)) {
    ekle(*u);
    co_return;
  }
  mesaj_ = QLatin1Char('"') + metin + QStringLiteral("\" bulunamadı.");
  ciz();
}

// The payment name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
QCoro::Task<> KasadaIade::iadeEt(QString odeme) {
  QPointer<KasadaIade> ben(this);
  // Set before the first wait, so a second press during the request finds it true and sends
  // nothing.
  mesgul_ = true;
  mesaj_.clear();
  ciz();
  QList<kasa_kayitlari::IadeKalemi> kalemler;
  for (const Satir &s : satirlar_) kalemler << kasa_kayitlari::IadeKalemi{s.u.id, s.adet};
  // Copied before the wait, since the receipt below is printed even when the widget no longer
  // exists.
  const QString ad = firmaAdi_;
  kasa_kayitlari::KasaIadesi c;
  std::exception_ptr hata;
  try {
    c = co_await kasa_kayitlari::kasaIadesi(firmaKodu_, std::move(kalemler), odeme);
  } catch (...) {
    hata = std::current_exception();
  }
  if (hata) {
    if (!ben) co_return;
    // The lines stay as they were, so after a failure the same return can be sent again.
    mesgul_ = false;
    mesaj_ = paketler::hataMetni(hata);
    ciz();
    co_return;
  }
  // Id, time, lines and total come from the answer, not from the screen, so the receipt shows what
  // was recorded.
  Json fis = Json::object();
  fis["id"] = c.id;
  fis["zaman"] = c.zaman;
  fis["kaynak"] = "İADE";
  fis["kalemler"] = c.kalemler;
  fis["toplam"] = c.toplamHam;
  fis["odeme"] = json::ss(odeme + QStringLiteral(" iade"));
  // Printed before the widget is checked: the return has already been accepted, and closing the
  // form meanwhile must not cost the customer the receipt.
  fis::fisYazdir(fis, ad);
  if (!ben) co_return;
  mesgul_ = false;
  // From here on `kur` draws only this text, and nothing in the class empties it again; another
  // return needs a new widget.
  bittiMetni_ = QStringLiteral("İade #") + c.no + QStringLiteral(" · ") + para::tl2(c.toplam) +
                QLatin1Char(' ') + odeme + QStringLiteral(" olarak geri verildi; ürünler stoka girdi.");
  ciz();
}

void KasadaIade::eslesenleriCiz(QVBoxLayout *l) {
  const QList<urunler::KasaUrunu> e = adlaEslesen(urunler_, girdi_->text());
  if (e.isEmpty()) return;
  auto *kutu = new QWidget;
  kutu->setObjectName(QStringLiteral("eslesenler"));
  kutu->setMaximumHeight(256);
  auto *kl = new QVBoxLayout(kutu);
  kl->setContentsMargins(0, 0, 0, 0);
  for (const urunler::KasaUrunu &u : e) {
    auto *b = new QPushButton(u.ad + QStringLiteral("  ") + para::tl2(u.fiyat));
    b->setObjectName(QStringLiteral("eslesen"));
    // The product is captured by value, because the list it comes from ends with this function,
    // long before a click.
    connect(b, &QPushButton::clicked, this, [this, u] { ekle(u); });
    kl->addWidget(b);
  }
  l->addWidget(kutu);
}

void KasadaIade::kur(QVBoxLayout *l) {
  if (!bittiMetni_.isEmpty()) {
    l->addWidget(kasa_alim::detail::tamamKutusu(bittiMetni_));
    return;
  }
  l->addWidget(girdi_);
  l->addWidget(eslesenParcasi_);
  if (satirlar_.isEmpty()) {
    auto *bos = new QLabel(QStringLiteral("İade edilecek ürünü okutun"));
    bos->setAlignment(Qt::AlignCenter);
    ogeler::rol(bos, ogeler::Rol::ikincil, QStringLiteral("padding:16px;"));
    l->addWidget(bos);
  }
  // The handlers hold the row index, not the line. Each checks it against the current size before
  // use, as a line may have been removed since the row was drawn.
  for (int i = 0; i < satirlar_.size(); ++i) {
    const Satir s = satirlar_[i];
    auto *satir = new QWidget;
    satir->setObjectName(QStringLiteral("iadeSatiri"));
    auto *sl = new QHBoxLayout(satir);
    auto *sol = new QVBoxLayout;
    sol->addWidget(new QLabel(s.u.ad));
    auto *alt = new QLabel(QString::number(s.adet) + QStringLiteral(" × ") + para::tl2(s.u.fiyat));
    alt->setObjectName(QStringLiteral("miktar"));
    sol->addWidget(alt);
    sl->addLayout(sol, 1);
    // At a count of 1 the key gets an empty function, so a line never drops to 0 this way;
    // removing it is left to the ✕ key. The handler tests the count again when it runs.
    auto *eksi = new KasaTusu(QStringLiteral("−"),
                              s.adet > 1 ? std::function<void()>([this, i] {
                                if (i < satirlar_.size() && satirlar_[i].adet > 1) --satirlar_[i].adet;
                                ciz();
                              })
                                         : std::function<void()>(),
                              tema::renk(tema::Rol::zemin), tema::renk(tema::Rol::metin), 40, 18);
    eksi->setObjectName(QStringLiteral("eksi"));
    auto *arti = new KasaTusu(
        QStringLiteral("+"),
        [this, i] {
          if (i < satirlar_.size()) ++satirlar_[i].adet;
          ciz();
        },
        tema::renk(tema::Rol::zemin), tema::renk(tema::Rol::metin), 40, 18);
    arti->setObjectName(QStringLiteral("arti"));
    auto *sil = new KasaTusu(
        QStringLiteral("✕"),
        [this, i] {
          if (i < satirlar_.size()) satirlar_.removeAt(i);
          ciz();
        },
        tema::renk(tema::Rol::hata), tema::renk(tema::Rol::markaUstu), 40, 16);
    sil->setObjectName(QStringLiteral("sil"));
    for (QWidget *w :
         {static_cast<QWidget *>(eksi), static_cast<QWidget *>(arti), static_cast<QWidget *>(sil)}) {
      w->setFixedWidth(48);
      sl->addWidget(w);
    }
    l->addWidget(satir);
  }
  auto *top = new QLabel(QStringLiteral("Geri verilecek: ") + para::tl2(toplam()));
  top->setObjectName(QStringLiteral("toplam"));
  ogeler::rol(top, ogeler::Rol::metin, QStringLiteral("font-size:20px;font-weight:700;"));
  l->addWidget(top);
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_);
    m->setObjectName(QStringLiteral("mesaj"));
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::hata);
    l->addWidget(m);
  }
  // Without lines, or while a return is being sent, both payment keys get an empty function. Their
  // handlers test `mesgul_` once more, in case a key drawn earlier is still pressed.
  const bool acik = !mesgul_ && !satirlar_.isEmpty();
  auto *tuslar = new QHBoxLayout;
  auto *nakit = new KasaTusu(QStringLiteral("Nakit iade"),
                             acik ? std::function<void()>([this] {
                               if (!mesgul_) iadeEt(QStringLiteral("Nakit"));
                             })
                                  : std::function<void()>(),
                             tema::renk(tema::Rol::basari), tema::renk(tema::Rol::markaUstu), 56, 18);
  nakit->setObjectName(QStringLiteral("nakitIade"));
  auto *kart = new KasaTusu(QStringLiteral("Kart iade"),
                            acik ? std::function<void()>([this] {
                              if (!mesgul_) iadeEt(QStringLiteral("Kart"));
                            })
                                 : std::function<void()>(),
                            tema::renk(tema::Rol::bilgiMetin), tema::renk(tema::Rol::markaUstu), 56, 18);
  kart->setObjectName(QStringLiteral("kartIade"));
  tuslar->addWidget(nakit);
  tuslar->addWidget(kart);
  l->addLayout(tuslar);
}

}  // namespace kasa_iade::detail

/*
 * Draws the stock page: a row of pills, a tool for making items, and one view below that is
 * swapped as the choice changes. The page holds the chosen stock kind itself, while the chosen
 * view sits in a shared value whose change signal runs StokSayfasi::ciz(). That method rebuilds
 * the pills on each run but replaces the view only when a key made from view, kind and counter
 * changes. Until the profile read ends no view is built, because the profile decides which stock
 * kind applies. UrunlerdenStok reports success through a callback that raises the counter and so
 * forces a fresh stock view.
 */
#include "stok/stok_sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "stok/market_stok.h"
#include "stok/mutfak_stok.h"
#include "stok/stok_arka.h"
#include "stok/stok_telefon.h"
#include "stok/teslim_farklari.h"

namespace stok {

// Created on first use and never deleted, so the reference stays good even for a page destroyed
// late in the program's exit.
GozlenenDeger<QString> &stokGorunumu() {
  static auto *g = new GozlenenDeger<QString>(QStringLiteral("stok"));
  return *g;
}

// The chosen kind counts only when the plan has both kinds. With {raf, masa} and "mutfak" the
// result is false, with {raf} alone and "mutfak" it is still true, and without "raf" it is false
// whatever was chosen.
bool marketStokMu(const QStringList &planTurleri, const QString &seciliTur) {
  const bool raf = planTurleri.contains(QStringLiteral("raf"));
  const bool ikisi = raf && planTurleri.contains(QStringLiteral("masa"));
  return raf && (!ikisi || seciliTur == QLatin1String("market"));
}

// A plan without both kinds gets one pill keyed "market", even when it holds just "masa". This
// matches the page's starting kind, so the pill shows as chosen, while marketStokMu() still picks
// the kitchen view from the plan.
QList<QPair<QString, QString>> turHaplari(const QStringList &planTurleri) {
  if (planTurleri.contains(QStringLiteral("raf")) && planTurleri.contains(QStringLiteral("masa")))
    return {{QStringLiteral("Market stoku (barkod, raf)"), QStringLiteral("market")},
            {QStringLiteral("Mutfak stoku (malzeme, reçete)"), QStringLiteral("mutfak")}};
  return {{QStringLiteral("Stok"), QStringLiteral("market")}};
}

QString olusturmaMesaji(double urun, double malzeme) {
  if (urun == 0 && malzeme == 0)
    return QStringLiteral("Eklenecek yeni kalem yok; sattıklarınızın hepsi stokta.");
  QString m = stok_ortak::trSayi(urun) + QStringLiteral(" ürün");
  // A zero material count is left out, but a zero product count is still written when materials
  // were added.
  if (malzeme > 0) m += QStringLiteral(" ve ") + stok_ortak::trSayi(malzeme) + QStringLiteral(" malzeme");
  return m + QStringLiteral(" stoğa eklendi.");
}

// ---------------------------------------------------------------- UrunlerdenStok

UrunlerdenStok::UrunlerdenStok(QString kod, std::function<void()> olustu, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), olustu_(std::move(olustu)) {
  setObjectName(QStringLiteral("urunlerdenStok"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  mesajEtiketi_ = new QLabel(this);
  mesajEtiketi_->setTextFormat(Qt::PlainText);
  mesajEtiketi_->setWordWrap(true);
  h->addWidget(mesajEtiketi_);
  acDugmesi_ = new QPushButton(QStringLiteral("+ Sattıklarımdan stok oluştur"), this);
  acDugmesi_->setToolTip(
      QStringLiteral("Satıştaki ürünleriniz ve içeriklerindeki malzemeler stok kalemi olur"));
  ogeler::rol(acDugmesi_, ogeler::Rol::cizgili,
              QStringLiteral("QPushButton{font-size:13px;padding:4px 12px;}"));
  connect(acDugmesi_, &QPushButton::clicked, this, [this] { ac(true); });
  h->addWidget(acDugmesi_);
  form_ = new QWidget(this);
  auto *fh = new QHBoxLayout(form_);
  fh->setContentsMargins(0, 0, 0, 0);
  fh->setSpacing(6);
  baslangic_ = new QLineEdit(form_);
  stok_ortak::girdi(baslangic_, QStringLiteral("Başlangıç miktarı (boş: 0)"));
  baslangic_->setFixedWidth(190);
  fh->addWidget(baslangic_);
  olusturDugmesi_ = new QPushButton(QStringLiteral("Oluştur"), form_);
  ogeler::rol(olusturDugmesi_, ogeler::Rol::birincil,
              QStringLiteral("QPushButton{font-size:13px;padding:4px 12px;}"));
  connect(olusturDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(olustur(), this); });
  fh->addWidget(olusturDugmesi_);
  vazgec_ = stok_ortak::baglanti(
      QStringLiteral("Vazgeç"), [this] { ac(false); }, 13, ogeler::Rol::sonukBaglanti, form_);
  fh->addWidget(vazgec_);
  h->addWidget(form_);
  ciz();
}

// Touches neither the message nor the typed amount, so closing and reopening the form finds the
// amount as it was left.
void UrunlerdenStok::ac(bool acik) {
  acik_ = acik;
  ciz();
}

void UrunlerdenStok::ciz() {
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
  ogeler::rol(mesajEtiketi_, hata_ ? ogeler::Rol::hata : ogeler::Rol::basari,
              QStringLiteral("font-size:13px;"));
  acDugmesi_->setVisible(!acik_);
  form_->setVisible(acik_);
}

// The widget can be deleted during the wait, so the code after it works through the QPointer and
// locals and stops when the pointer is null. A failure leaves the form open with the amount still
// in it, ready for another try.
QCoro::Task<> UrunlerdenStok::olustur() {
  QPointer<UrunlerdenStok> ben(this);
  mesaj_.clear();
  ciz();
  // Empty or unreadable input counts as 0.
  const double baslangic = stok_ortak::sayiOku(baslangic_->text()).value_or(0);
  const QString kod = kod_;
  stok_arka::UrunlerdenSonuc sonuc;
  try {
    sonuc = co_await stok_arka::urunlerdenOlustur(kod, baslangic);
  } catch (...) {
    if (!ben) co_return;
    ben->hata_ = true;
    ben->mesaj_ = stok_ortak::stokHata(std::current_exception());
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  ben->hata_ = false;
  ben->acik_ = false;
  ben->mesaj_ = olusturmaMesaji(sonuc.urun, sonuc.malzeme);
  ben->ciz();
  // Runs last, once this widget's own state is settled, because the callback redraws the page
  // around it.
  if (ben->olustu_) ben->olustu_();
}

}  // namespace stok

// ---------------------------------------------------------------- StokSayfasi

StokSayfasi::StokSayfasi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  kaydirma->setObjectName(QStringLiteral("stokKaydirma"));
  dis->addWidget(kaydirma);
  auto *govde = new QWidget(kaydirma);
  kaydirma->setWidget(govde);
  auto *y = new QVBoxLayout(govde);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(12);
  y->addWidget(new BolumUstu(QStringLiteral("stok"), govde));
  auto *satir = new QHBoxLayout;
  satir->setSpacing(8);
  haplar_ = new QHBoxLayout;
  haplar_->setSpacing(6);
  satir->addLayout(haplar_);
  satir->addStretch();
  urunlerden_ = new stok::UrunlerdenStok(
      kod_,
      [this] {
        // The counter is part of the view key, so "m0" becomes "m1" and ciz() replaces the stock
        // view made before the new items existed.
        ++sayac_;
        ciz();
      },
      this);
  satir->addWidget(urunlerden_);
  tedarik_ = new QPushButton(QStringLiteral("Satın alma / tedarikçiler ›"), this);
  tedarik_->setObjectName(QStringLiteral("tedarikciler"));
  ogeler::rol(tedarik_, ogeler::Rol::sessiz, QStringLiteral("QPushButton{font-size:13px;padding:4px 12px;}"));
  connect(tedarik_, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::firmalar); });
  satir->addWidget(tedarik_);
  y->addLayout(satir);
  // A failed profile read stands in as no profile (the shared read gives
  // none): only loading here.
  yukleniyor_ = new OkumaDurumu(nullptr, this);
  yukleniyor_->setObjectName(QStringLiteral("yukleniyor"));
  yukleniyor_->kenarlariAyarla(0, 0, 0, 0);
  y->addWidget(yukleniyor_);
  icerik_ = new QVBoxLayout;
  icerik_->setContentsMargins(0, 0, 0, 0);
  y->addLayout(icerik_, 1);

  connect(&stok::stokGorunumu(), &Gozlenen::degisti, this, &StokSayfasi::ciz);
  // Uses the pill row, the tool, the loading state and the content layout, so it must come after
  // all of them are created.
  ciz();
  // The lambda captures nothing and takes its data as parameters: those live in the coroutine
  // frame, while captures would die with the temporary lambda at the end of this statement.
  bilesenler::arkada(
      [](QPointer<StokSayfasi> ben, QString kod) -> QCoro::Task<> {
        std::optional<Json> p = co_await stok_ortak::isletmeProfili(kod);
        if (!ben) co_return;
        ben->profil_ = std::move(p);
        ben->yuklendi_ = true;
        ben->ciz();
      }(this, kod_),
      this);
}

// The QObject base drops connections only after this body has run, so setting the value while
// still connected would call ciz() on a page being torn down.
StokSayfasi::~StokSayfasi() {
  // Stop listening first: the view goes back to the stock itself.
  disconnect(&stok::stokGorunumu(), nullptr, this, nullptr);
  stok::stokGorunumu().ayarla(QStringLiteral("stok"));
}

QStringList StokSayfasi::planTurleri() const { return stok_ortak::planTurleri(profil_); }

QList<stok_ortak::HapDugme *> StokSayfasi::haplar() const {
  QList<stok_ortak::HapDugme *> l;
  for (int i = 0; i < haplar_->count(); ++i)
    if (auto *h = qobject_cast<stok_ortak::HapDugme *>(haplar_->itemAt(i)->widget())) l << h;
  return l;
}

void StokSayfasi::ciz() {
  const QString gorunum = stok::stokGorunumu().deger();
  const QStringList turler = planTurleri();
  const bool market = stok::marketStokMu(turler, tur_);

  bilesenler::duzeniBosalt(haplar_);
  for (const auto &[etiket, tur] : stok::turHaplari(turler)) {
    // The pill's callback outlives the temporary list this loop walks, so it gets its own copy.
    const QString t = tur;
    haplar_->addWidget(new stok_ortak::HapDugme(
        etiket, gorunum == QLatin1String("stok") && tur_ == t,
        [this, t] {
          tur_ = t;
          // With the stock already in view the shared value would stay the same, so the redraw is
          // called directly; otherwise setting the value leads to ciz() through the signal.
          if (stok::stokGorunumu().deger() == QLatin1String("stok"))
            ciz();
          else
            stok::stokGorunumu().ayarla(QStringLiteral("stok"));
        },
        false, this));
  }
  const QList<QPair<QString, QString>> gorunumler = {
      {QStringLiteral("🎤 Telefon kaydı"), QStringLiteral("telefon")},
      {QStringLiteral("Eksik / fazla"), QStringLiteral("farklar")}};
  for (const auto &[etiket, g] : gorunumler) {
    const QString d = g;
    haplar_->addWidget(new stok_ortak::HapDugme(
        etiket, gorunum == d, [d] { stok::stokGorunumu().ayarla(d); }, false, this));
  }
  urunlerden_->setVisible(gorunum == QLatin1String("stok"));

  if (yuklendi_) yukleniyor_->icerikGoster();
  // The key names what should be shown: empty while loading, "telefon", "farklar", or the stock
  // kind with the counter, such as "s2" for the kitchen stock after two successful runs of the
  // tool.
  QString anahtar;
  if (!yuklendi_)
    anahtar.clear();
  else if (gorunum == QLatin1String("telefon"))
    anahtar = QStringLiteral("telefon");
  else if (gorunum == QLatin1String("farklar"))
    anahtar = QStringLiteral("farklar");
  else
    anahtar = (market ? QStringLiteral("m") : QStringLiteral("s")) + QString::number(sayac_);
  // An unchanged key keeps the view and whatever the user has typed there. The QPointer turns null
  // if the view was deleted elsewhere, and then it is built again under the same key.
  if (anahtar == anahtar_ && (gorunum_ || anahtar.isEmpty())) return;
  anahtar_ = anahtar;
  if (gorunum_) {
    icerik_->removeWidget(gorunum_);
    bilesenler::cikarSonraSil(gorunum_);
  }
  gorunum_ = nullptr;
  if (anahtar.isEmpty()) return;
  QWidget *w = nullptr;
  if (anahtar == QLatin1String("farklar")) {
    w = new StokTeslimFarklari(kod_, this);
  } else if (anahtar == QLatin1String("telefon")) {
    w = new StokTelefonKaydi(kod_, this);
  } else if (market) {
    w = new MarketStok(kod_, this);
  } else {
    w = new MutfakStok(kod_, stok_arka::profilAdi(profil_), this);
  }
  w->setObjectName(anahtar_);
  icerik_->addWidget(w);
  gorunum_ = w;
}

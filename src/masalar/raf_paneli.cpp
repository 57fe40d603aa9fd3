/*
 * Shows what lies on one shelf. The constructor draws at once, before anything is known, and
 * starts a single read of the shelf; when the read ends, the answer goes into kalemler_ and ciz
 * runs again. kalemler_ alone decides the picture: no value means still reading, an empty list
 * means nothing to show, otherwise there is one row per product. Each ciz builds the whole content
 * anew and swaps it for the old.
 */
#include "masalar/raf_paneli.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "masalar/masalar_model.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace masalar {

// The finite check comes first because an infinity equals its own trunc and cannot be cast to
// qint64. 12.0 passes both tests and gives "12"; 2.5 fails the second and goes to para::virgullu.
QString RafPaneli::miktarMetni(double miktar) {
  if (std::isfinite(miktar) && std::trunc(miktar) == miktar) return QString::number(qint64(miktar));
  return para::virgullu(miktar);
}

RafPaneli::RafPaneli(QString kod, Json raf, std::function<void()> kapat, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), raf_(std::move(raf)), kapat_(std::move(kapat)) {
  setObjectName(QStringLiteral("rafPaneli"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(12, 12, 12, 12);
  ciz();
  // The coroutine takes all it needs as parameters and captures nothing: parameters are kept in
  // its frame, while captures would go with the temporary lambda at the end of this statement.
  [](QPointer<RafPaneli> ben, QString kod, Json raf) -> QCoro::Task<> {
    std::vector<masalar_arka::RafKalemi> l;
    try {
      l = co_await masalar_arka::rafIcerigi(kod, raf);
    } catch (...) {
      l.clear();  // a failed read shows the empty shelf; opening again tries again
    }
    // The panel may have been closed during the read; ben is then null and no member may be
    // touched.
    if (!ben) co_return;
    ben->kalemler_ = std::move(l);
    ben->ciz();
    // Sent after the redraw, so a listener already finds the new widgets.
    Q_EMIT ben->degisti();
  }(this, kod_, masalar_arka::rafKaydi(raf_).id);
}

void RafPaneli::ciz() {
  auto *yeni = new QWidget(this);
  auto *l = new QVBoxLayout(yeni);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(8);
  auto *bas = new QHBoxLayout;
  const masalar_arka::RafKaydi raf = masalar_arka::rafKaydi(raf_);
  auto *ad = new QLabel(QStringLiteral("Raf ") + raf.ad, yeni);
  ad->setTextFormat(Qt::PlainText);
  ad->setObjectName(QStringLiteral("rafAdi"));
  ogeler::rol(ad, ogeler::Rol::metin, QStringLiteral("font-size:20px;font-weight:700;"));
  bas->addWidget(ad);
  if (raf.alan) {
    auto *alan = new QLabel(*raf.alan, yeni);
    alan->setTextFormat(Qt::PlainText);
    ogeler::rol(alan, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    bas->addWidget(alan);
  }
  bas->addStretch();
  auto *kapat = new QPushButton(QStringLiteral("✕"), yeni);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  connect(kapat, &QPushButton::clicked, this, [this] {
    if (kapat_) kapat_();
  });
  bas->addWidget(kapat);
  l->addLayout(bas);

  // Both cases without rows share this branch. While reading, the state widget stays as it was
  // constructed; only a list that arrived empty gets the text below.
  if (!kalemler_ || kalemler_->empty()) {
    auto *d = new OkumaDurumu(nullptr, yeni);
    d->kenarlariAyarla(0, 0, 0, 0);
    if (kalemler_)
      d->bos(QStringLiteral(
          "Bu rafta ürün yok. Stok sayfasından ya da depo terminaliyle (Rafa yerleştir) ürün ekleyin."));
    l->addWidget(d);
  } else {
    // With five products, two of them low, the line reads "5 ürün · 2 azalan"; with none low the
    // second part is left out.
    int azalan = 0;
    for (const auto &k : *kalemler_)
      if (k.az) ++azalan;
    QString sayim = QString::number(kalemler_->size()) + QStringLiteral(" ürün");
    if (azalan > 0) sayim += QStringLiteral(" · ") + QString::number(azalan) + QStringLiteral(" azalan");
    auto *s = new QLabel(sayim, yeni);
    s->setTextFormat(Qt::PlainText);
    s->setObjectName(QStringLiteral("sayim"));
    ogeler::rol(s, ogeler::Rol::koyu);
    l->addWidget(s);
    auto *kutu = new QFrame(yeni);
    kutu->setObjectName(QStringLiteral("rafKutusu"));
    ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("QFrame#rafKutusu{border-radius:8px;}"));
    auto *kl = new QVBoxLayout(kutu);
    bool ilk = true;
    for (const auto &k : *kalemler_) {
      // A line goes before every row but the first, so three rows get two lines and none hangs at
      // the end.
      if (!ilk) {
        auto *c = new QFrame(kutu);
        c->setFrameShape(QFrame::HLine);
        kl->addWidget(c);
      }
      ilk = false;
      auto *satir = new QHBoxLayout;
      auto *sol = new QVBoxLayout;
      auto *urunAdi = new QLabel(k.ad, kutu);
      urunAdi->setTextFormat(Qt::PlainText);
      sol->addWidget(urunAdi);
      if (k.barkod) {
        auto *b = new QLabel(*k.barkod, kutu);
        b->setTextFormat(Qt::PlainText);
        ogeler::rol(b, ogeler::Rol::ikincil,
                    QStringLiteral("font-family:Consolas,monospace;font-size:11px;"));
        sol->addWidget(b);
      }
      satir->addLayout(sol, 1);
      auto *m = new QLabel(miktarMetni(k.miktar) + QLatin1Char(' ') + k.birim, kutu);
      m->setTextFormat(Qt::PlainText);
      m->setObjectName(QStringLiteral("miktar"));
      const bool az = k.az;
      m->setProperty("azaldi", az);
      ogeler::rol(m, az ? ogeler::Rol::hata : ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
      satir->addWidget(m);
      kl->addLayout(satir);
    }
    l->addWidget(kutu);
  }
  auto *stok = new QPushButton(QStringLiteral("Stok sayfasında aç"), yeni);
  stok->setObjectName(QStringLiteral("stokAc"));
  ogeler::rol(stok, ogeler::Rol::baglanti, QStringLiteral("text-decoration:underline;"));
  connect(stok, &QPushButton::clicked, this, [this] {
    // The panel is closed first; the page change after it uses no member of the panel.
    if (kapat_) kapat_();
    panel::sayfaAc(Sayfa::stok);
  });
  l->addWidget(stok, 0, Qt::AlignLeft);
  l->addStretch();
  duzen_->addWidget(yeni);
  // The old content goes only once the new one is in the layout. On the first call icerik_ is
  // still null.
  bilesenler::cikarSonraSil(icerik_);
  icerik_ = yeni;
}

}  // namespace masalar

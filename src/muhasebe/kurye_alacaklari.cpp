/*
 * Draws the courier fee card: a row of remaining totals, a header line and one line per entry,
 * rebuilt from the rows last read. The constructor draws once without rows and then starts oku()
 * in the background. oku() fetches the list for kod_, stores either the rows or the failure text,
 * and calls ciz() again. ciz() has three outcomes, chosen by satirlar_: unset gives the read state
 * with a retry, empty gives a short notice, and filled gives the table.
 */
#include "muhasebe/kurye_alacaklari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/para.h"

namespace kurye_alacak {

// Matches yon exactly, so an entry with another yon adds nothing. With alacak 100, borc 40 and
// alacak 50 left, asking for "alacak" gives 150 and "borc" gives 40; an empty list gives 0.
double toplam(const QList<muhasebe_arka::KuryeAlacagi> &satirlar, const QString &yon) {
  double t = 0;
  for (const muhasebe_arka::KuryeAlacagi &s : satirlar)
    if (s.yon == yon) t += s.kalan;
  return t;
}

}  // namespace kurye_alacak

KuryeAlacaklari::KuryeAlacaklari(QString kod, std::function<void()> firmalaraGit, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), firmalaraGit_(std::move(firmalaraGit)) {
  setObjectName(QStringLiteral("KuryeAlacaklari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // duzen_ must exist by now, because ciz() empties it first and then fills it. Drawing before the
  // read starts gives the widget its read state while the answer is awaited.
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> KuryeAlacaklari::oku() {
  // The widget can be destroyed while the read is suspended; the QPointer then turns null, and
  // that is how the code after the await learns of it.
  QPointer<KuryeAlacaklari> ben(this);
  QList<muhasebe_arka::KuryeAlacagi> l;
  std::optional<QString> hata;
  try {
    l = co_await muhasebe_arka::kuryeAlacaklari(kod_);
  } catch (...) {
    // Only a local is set here. Writing hata_ inside the handler would touch the widget before the
    // check below has shown that it still exists.
    hata = muhasebe::okumaHatasi(std::current_exception());
  }
  if (!ben) co_return;
  if (hata) {
    // Rows read before stay as they are; before any, the read state shows
    // the failure.
    ben->hata_ = *hata;
    ben->ciz();
    co_return;
  }
  satirlar_ = std::move(l);
  ciz();
}

void KuryeAlacaklari::ciz() {
  // Each call rebuilds the whole content from satirlar_ and hata_, so nothing may hold on to a
  // child widget across a ciz().
  bilesenler::duzeniBosalt(duzen_);
  using ogeler::Rol;
  if (!satirlar_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_, [this] { return oku(); }, this, this));
    return;
  }
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  if (satirlar_->isEmpty()) {
    auto *l = new QLabel(QStringLiteral("Kurye ücreti yok."), ic);
    l->setObjectName(QStringLiteral("bos"));
    ogeler::rol(l, Rol::ikincil);
    y->addWidget(l);
    duzen_->addWidget(new stok_ortak::SKart(ic, QMargins(16, 14, 16, 14), this));
    return;
  }
  auto *toplamlar = new QWidget(ic);
  auto *th = new QHBoxLayout(toplamlar);
  th->setContentsMargins(0, 0, 0, 6);
  th->setSpacing(24);
  for (const auto &[yon, etiket, rol] : {std::tuple{"alacak", "Alacak kalanı: ", Rol::basariKoyu},
                                         std::tuple{"borc", "Borç kalanı: ", Rol::uyari}}) {
    auto *w = new QWidget(toplamlar);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *e = new QLabel(QString::fromUtf8(etiket), w);
    ogeler::rol(e, Rol::metin);
    h->addWidget(e);
    auto *t = new QLabel(para::tlYazi(kurye_alacak::toplam(*satirlar_, QString::fromLatin1(yon))), w);
    t->setObjectName(QStringLiteral("toplam_") + QString::fromLatin1(yon));
    ogeler::rol(t, rol, QStringLiteral("font-weight:700;"));
    h->addWidget(t);
    th->addWidget(w);
  }
  th->addStretch();
  y->addWidget(toplamlar);
  // The numbers are stretch factors and must match those given to the row cells below (3, 2, 2, 2,
  // 2). The cells ignore their own size hints, so widths follow the factors alone and header and
  // rows line up: of 1100 free pixels the first column gets 300, the others 200 each.
  const QList<std::tuple<QString, int, Qt::Alignment>> sutunlar{{QStringLiteral("Firma"), 3, Qt::AlignLeft},
                                                                {QString(), 2, Qt::AlignLeft},
                                                                {QStringLiteral("Tutar"), 2, Qt::AlignRight},
                                                                {QStringLiteral("Ödenen"), 2, Qt::AlignRight},
                                                                {QStringLiteral("Kalan"), 2, Qt::AlignRight}};
  auto *bas = new QWidget(ic);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  for (const auto &[b, e, hiza] : sutunlar) {
    auto *l = new QLabel(b, bas);
    l->setAlignment(hiza | Qt::AlignVCenter);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
    bh->addWidget(l, e);
  }
  y->addWidget(bas);
  for (const muhasebe_arka::KuryeAlacagi &s : *satirlar_) {
    auto *cizgi = new QFrame(ic);
    cizgi->setFixedHeight(1);
    ogeler::rol(cizgi, Rol::zemin);
    y->addWidget(cizgi);
    auto *satir = new QWidget(ic);
    satir->setObjectName(QStringLiteral("alacakSatiri"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 2, 0, 2);
    const QString firma = s.firma.value_or(QStringLiteral("İşletme"));
    auto *f = new QPushButton(firma, satir);
    f->setObjectName(QStringLiteral("firma"));
    f->setCursor(Qt::PointingHandCursor);
    f->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ogeler::rol(f, Rol::duz, QStringLiteral("font-weight:500;text-align:left;padding:0;"));
    // Every row leads to the same callback and no firm is passed along; an empty callback makes
    // the click do nothing.
    connect(f, &QPushButton::clicked, this, [this] {
      if (firmalaraGit_) firmalaraGit_();
    });
    h->addWidget(f, 3);
    const bool alacak = s.yon == QLatin1String("alacak");
    // The badge sits in a holder that takes the column's width, with a stretch after it, so the
    // badge itself keeps its natural size at the left.
    auto *rozetYeri = new QWidget(satir);
    rozetYeri->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *rh = new QHBoxLayout(rozetYeri);
    rh->setContentsMargins(0, 0, 0, 0);
    auto *r = alacak ? new ogeler::Rozet(QStringLiteral("Alacak"), ogeler::Rol::basariKutusu, true, rozetYeri)
                     : new ogeler::Rozet(QStringLiteral("Borç"), ogeler::Rol::uyariSeridi, true, rozetYeri);
    rh->addWidget(r);
    rh->addStretch();
    h->addWidget(rozetYeri, 2);
    for (const auto &[k, tutar] :
         {std::pair{"alacak", s.alacak}, std::pair{"tahsilat", s.tahsilat}, std::pair{"kalan", s.kalan}}) {
      auto *l = new QLabel(para::tlYazi(tutar), satir);
      l->setObjectName(QString::fromLatin1(k));
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      // k is a plain char pointer; the string_view makes this compare the text and not the
      // address.
      ogeler::rol(l, Rol::metin,
                  std::string_view(k) == "kalan" ? QStringLiteral("font-weight:600;") : QString());
      h->addWidget(l, 2);
    }
    y->addWidget(satir);
  }
  duzen_->addWidget(new stok_ortak::SKart(ic, QMargins(16, 14, 16, 14), this));
}

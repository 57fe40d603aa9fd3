/*
 * Draws one pill per entry and opens the chosen person's invoices below them. The constructor
 * draws once with no entries, which hides the widget, and then starts oku in the background. Both
 * oku and sec change the state and call ciz, which rebuilds the whole strip from girisler_ and
 * secili_.
 */
#include "muhasebe/yeni_evraklar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "muhasebe/kisi_faturalari.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"

namespace yeni_evrak {

// The kind is part of the key, so equal kisi values under two kinds stay apart.
QString anahtar(const muhasebe_arka::YeniEvrak &giris) {
  return giris.kisiTur + QLatin1Char(':') + giris.kisi;
}

QString etiket(const muhasebe_arka::YeniEvrak &giris) {
  return giris.ad + QStringLiteral(" · ") + giris.sayi + QStringLiteral(" evrak");
}

}  // namespace yeni_evrak

YeniEvraklar::YeniEvraklar(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("YeniEvraklar"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> YeniEvraklar::oku() {
  // The widget may be destroyed during the read, so this is checked before any member is touched.
  QPointer<YeniEvraklar> ben(this);
  QList<muhasebe_arka::YeniEvrak> l;
  try {
    l = co_await muhasebe_arka::yeniEvraklar(kod_);
  } catch (...) {
    co_return;  // the strip stays hidden
  }
  if (!ben) co_return;
  girisler_ = std::move(l);
  ciz();
}

void YeniEvraklar::sec(const QString &anahtar) {
  if (secili_ == anahtar)
    secili_.reset();
  else
    secili_ = anahtar;
  ciz();
}

void YeniEvraklar::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // Cleared by hand, so that kutu() does not return the box of an earlier drawing.
  kutu_ = nullptr;
  setVisible(!girisler_.isEmpty());
  if (girisler_.isEmpty()) return;
  auto *serit = new QFrame(this);
  serit->setObjectName(QStringLiteral("evrakSeridi"));
  ogeler::rol(serit, ogeler::Rol::uyariKutusu,
              QStringLiteral("QFrame#evrakSeridi{border-radius:10px;border-width:2px;}"));
  auto *v = new QVBoxLayout(serit);
  v->setContentsMargins(12, 10, 12, 10);
  v->setSpacing(8);
  auto *hapler = new QWidget(serit);
  auto *akis = new ogeler::AkisDuzeni(hapler, 8);
  auto *b = new QLabel(QStringLiteral("Yeni evrak:"), hapler);
  ogeler::rol(b, ogeler::Rol::uyari, QStringLiteral("font-weight:700;"));
  akis->addWidget(b);
  // Points into girisler_, which does not change during the drawing. A choice without a matching
  // entry leaves it null, and no box opens.
  const muhasebe_arka::YeniEvrak *acik = nullptr;
  for (const muhasebe_arka::YeniEvrak &g : girisler_) {
    const QString a = yeni_evrak::anahtar(g);
    const bool secili = secili_ == a;
    if (secili && !acik) acik = &g;
    auto *h = new QPushButton(yeni_evrak::etiket(g), hapler);
    h->setObjectName(QStringLiteral("hap"));
    h->setCheckable(true);
    h->setChecked(secili);
    ogeler::rol(h, secili ? ogeler::Rol::birincil : ogeler::Rol::cizgili,
                QStringLiteral("border-radius:14px;padding:4px 12px;font-size:12px;"));
    connect(h, &QPushButton::clicked, this, [this, a] { sec(a); });
    akis->addWidget(h);
  }
  v->addWidget(hapler);
  if (acik) {
    auto *kutu = new KisiFaturalari(kod_, acik->kisiTur, acik->kisi, true, {});
    // secili_ holds a value here, because acik is set just when an entry's key equals it.
    kutu->setProperty("anahtar", *secili_);
    kutu_ = kutu;
    v->addWidget(new stok_ortak::SKart(kutu, QMargins(12, 10, 12, 10), serit));
  }
  duzen_->addWidget(serit);
}

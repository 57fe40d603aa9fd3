/*
 * Shows the business's package listings as a column of cards and reads them again on request. The
 * constructor builds the fixed parts, draws once and starts the first read; `_oku` stores either
 * the listings or an error text and then calls `ciz`, which rebuilds the cards from `ilanlar_` and
 * `hata_`. An unset `ilanlar_` means that no read has succeeded yet, which is not the same as a
 * list with no entries. During a later read the old cards stay on screen until the answer arrives.
 */
#include "sayfalar/paket_ilanlari/paket_ilanlari_sayfasi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ekleri.h"
#include "tema/tema_stili.h"
#include "veri/paket_ilanlari.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace {

// Labels wrap by default; the first row of a card turns wrapping off again for its short texts.
QLabel *ilanEtiketi(const QString &ad, const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  l->setWordWrap(true);
  return l;
}

}  // namespace

PaketIlanlariSayfasi::PaketIlanlariSayfasi(Isletme isletme, QWidget *ust)
    : QWidget(ust), isletme_(std::move(isletme)) {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  auto *icerik = new QWidget;
  auto *d = new QVBoxLayout(icerik);
  d->setContentsMargins(16, 16, 16, 16);
  d->setSpacing(10);

  auto *bas = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Paket ilanları"), icerik);
  baslik->setObjectName(QStringLiteral("baslik"));
  QFont f = baslik->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  baslik->setFont(f);
  bas->addWidget(baslik);
  bas->addStretch();
  const QList<std::tuple<const char *, QString, Sayfa>> gecisler{
      {"havuzaGit", QStringLiteral("Havuz"), Sayfa::havuz},
      {"gecmiseGit", QStringLiteral("İlan paketleri ve cari ödemeler (Geçmiş)"), Sayfa::gecmis},
      {"ayarlaraGit", QStringLiteral("Paket ilanı ayarları (Ayarlar)"), Sayfa::ayarlar},
  };
  for (const auto &[ad, metin, sayfa] : gecisler) {
    auto *b = new QPushButton(metin, icerik);
    b->setObjectName(QString::fromLatin1(ad));
    ogeler::rol(b, ogeler::Rol::sessiz);
    // The page value is copied into the handler because `gecisler` ends with the constructor,
    // while the click comes later.
    connect(b, &QPushButton::clicked, this, [s = sayfa] { panel::sayfaAc(s); });
    bas->addWidget(b);
  }
  auto *yenile = new QToolButton(icerik);
  yenile->setObjectName(QStringLiteral("yenile"));
  yenile->setText(QStringLiteral("⟳"));
  yenile->setToolTip(QStringLiteral("Yenile"));
  connect(yenile, &QToolButton::clicked, this, [this] { this->yenile(); });
  bas->addWidget(yenile);
  d->addLayout(bas);

  hataSatiri_ = ilanEtiketi(QStringLiteral("hata"), QString(), icerik);
  ogeler::rol(hataSatiri_, ogeler::Rol::hataKoyu);
  hataSatiri_->hide();
  d->addWidget(hataSatiri_);
  okuma_ = new OkumaDurumu(nullptr, icerik);
  okuma_->setObjectName(QStringLiteral("durum"));
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  // `_oku` does not clear `hata_` when it succeeds, so the old text is removed here; otherwise the
  // listings would appear under the error of the failed attempt.
  okuma_->yenidenDenemeAyarla([this] {
    hata_.clear();
    _oku();
  });
  d->addWidget(okuma_);
  liste_ = new QVBoxLayout;
  liste_->setSpacing(8);
  d->addLayout(liste_);
  d->addStretch();
  kaydir->setWidget(icerik);
  dis->addWidget(kaydir);
  // Drawing before the read gives the loading state, since neither listings nor an error exist
  // yet.
  ciz();
  _oku();
}

QString PaketIlanlariSayfasi::durumEtiketi(const QString &durum) {
  static const QHash<QString, QString> etiketler{
      {QStringLiteral("acik"), QStringLiteral("Açık")},
      {QStringLiteral("suresiDoldu"), QStringLiteral("Süresi doldu")},
      {QStringLiteral("secildi"), QStringLiteral("Kurye seçildi")},
      {QStringLiteral("kapandi"), QStringLiteral("Kapandı")},
      {QStringLiteral("teslim"), QStringLiteral("Teslim edildi")},
      {QStringLiteral("teslimEdildi"), QStringLiteral("Teslim edildi")},
      {QStringLiteral("iptal"), QStringLiteral("İptal")},
  };
  // The second argument is the fallback: a state missing from the table is shown as its raw key,
  // not as a blank label.
  return etiketler.value(durum, durum);
}

std::optional<QString> PaketIlanlariSayfasi::ucretMetni(const paket_ilanlari::Ilan &ilan) {
  // The fee is tested before it is dereferenced below; the caller leaves the label out when
  // nothing comes back.
  if (!ilan.ucret) return std::nullopt;
  return para::ham(*ilan.ucret, para::Birim::Tl) + QStringLiteral(" · ") +
         (ilan.cari ? QStringLiteral("cari") : QStringLiteral("teslimde"));
}

void PaketIlanlariSayfasi::yenile() { _oku(); }

QCoro::Task<> PaketIlanlariSayfasi::_oku() {
  // The page can be destroyed during the wait, so both the success and the failure path check this
  // guard before they touch a field.
  QPointer<PaketIlanlariSayfasi> ben(this);
  const QString kod = isletme_.kod;
  try {
    QList<paket_ilanlari::Ilan> l = co_await paket_ilanlari::ilanlarim(kod);
    if (!ben) co_return;
    // A later answer replaces the listings; an earlier error line stays.
    ben->ilanlar_ = std::move(l);
  } catch (...) {
    if (!ben) co_return;
    // The listings shown before stay under the error line.
    ben->hata_ = paketler::hataMetni(std::current_exception());
  }
  ben->ciz();
}

void PaketIlanlariSayfasi::ciz() {
  // A failure before the first answer is the read state's; after it, the
  // error line above the listings says it.
  hataSatiri_->setVisible(!hata_.isEmpty() && ilanlar_.has_value());
  hataSatiri_->setText(hata_);
  // Emptying the column first keeps repeated calls from adding the same cards twice.
  bilesenler::duzeniBosalt(liste_);
  // Until a read succeeds, `okuma_` alone speaks for the page: loading without an error text, the
  // error otherwise. The return below keeps the null list from being walked.
  if (!ilanlar_) {
    if (hata_.isEmpty())
      okuma_->yukleniyor();
    else
      okuma_->hata(hata_);
    return;
  }
  if (ilanlar_->isEmpty())
    okuma_->bos(QStringLiteral("Son 7 günde paket ilanı yok."));
  else
    okuma_->icerikGoster();
  // Names follow the position, "ilan-0", "ilan-1" and so on, and start over at each draw, so a
  // name does not stay with one listing.
  int i = 0;
  for (const auto &ilan : *ilanlar_) {
    auto *k = ilanKarti(ilan);
    k->setObjectName(QStringLiteral("ilan-%1").arg(i++));
    liste_->addWidget(k);
  }
}

QWidget *PaketIlanlariSayfasi::ilanKarti(const paket_ilanlari::Ilan &ilan) {
  // The card starts without a parent; it gets one when `ciz` adds it to `liste_`, so a new caller
  // must place it or delete it.
  auto *k = new QFrame;
  ogeler::rol(k, ogeler::Rol::kart, QStringLiteral("padding:4px;"));
  auto *d = new QVBoxLayout(k);
  d->setSpacing(4);
  auto *ilk = new QHBoxLayout;
  auto *no = ilanEtiketi(QStringLiteral("no"), QStringLiteral("İlan ") + ilan.no, k);
  QFont f = no->font();
  f.setBold(true);
  no->setFont(f);
  no->setWordWrap(false);
  ilk->addWidget(no);
  const QString &durum = ilan.durum;
  auto *e = ilanEtiketi(QStringLiteral("durumEtiketi"), durumEtiketi(durum), k);
  e->setWordWrap(false);
  e->setProperty("acik", durum == QLatin1String("acik"));
  // Only "acik" gets the warning box; every other state, also one without a label of its own, gets
  // the plain background.
  ogeler::rol(e, durum == QLatin1String("acik") ? ogeler::Rol::uyariKutusu : ogeler::Rol::zemin,
              QStringLiteral("font-size:11px;padding:2px 6px;border-radius:4px;"));
  ilk->addWidget(e);
  if (const auto u = ucretMetni(ilan)) {
    auto *l = ilanEtiketi(QStringLiteral("ucret"), *u, k);
    l->setWordWrap(false);
    ilk->addWidget(l);
  }
  if (const auto o = ilan.olusturma) {
    auto *l = ilanEtiketi(QStringLiteral("olusturma"), paket_ekleri::paketSaati(*o), k);
    l->setWordWrap(false);
    ogeler::rol(l, ogeler::Rol::ikincil);
    ilk->addWidget(l);
  }
  // The courier firm's button needs both name and code, so a listing with only one of them shows
  // no button.
  if (ilan.araciAd && ilan.araciKod)
    ilk->addWidget(new AraciKartiDugmesi(isletme_.kod, *ilan.araciKod, *ilan.araciAd, k));
  ilk->addStretch();
  d->addLayout(ilk);
  for (const paket_ilanlari::IlanPaketi &p : ilan.paketler) {
    QString t = p.adisyonNo + QStringLiteral(" · ") + p.adres;
    // The delivery time is added per package, so one card can mix delivered and waiting packages.
    if (p.teslim) t += QStringLiteral(" · teslim ") + paket_ekleri::paketSaati(*p.teslim);
    d->addWidget(ilanEtiketi(QStringLiteral("paket"), t, k));
  }
  // The listing's own delivery address appears only when there are no package rows, as those
  // already carry their addresses.
  if (ilan.paketler.isEmpty() && ilan.teslimAdres)
    d->addWidget(ilanEtiketi(QStringLiteral("teslimAdres"), *ilan.teslimAdres, k));
  // The application count is always shown, also when it is 0. With 3 applications and `km` "2,5"
  // the line reads "3 başvuru · 2,5 km"; without a distance it ends after the count.
  QString son = QString::number(ilan.basvuruSayisi) + QStringLiteral(" başvuru");
  if (ilan.km) son += QStringLiteral(" · ") + *ilan.km + QStringLiteral(" km");
  auto *sl = ilanEtiketi(QStringLiteral("basvuru"), son, k);
  ogeler::rol(sl, ogeler::Rol::ikincil);
  d->addWidget(sl);
  return k;
}

// CalismaGecmisi: the courier's totals, the businesses it worked for through
// the platform, and the earlier jobs and references of its own profile.
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/kurye_istihdami.h"

namespace kurye_istihdam_gecmisi {
namespace {

// Makes a label through `rolluYazi` and turns on word wrap, so a long text breaks into more lines
// instead of forcing the panel wider. `olcu` is extra style text and may stay empty.
QLabel *gecmisEtiketi(const QString &metin, ogeler::Rol r, QWidget *ust, const QString &olcu = {}) {
  auto *l = teslim_ortak::rolluYazi(metin, r, ust, olcu);
  l->setWordWrap(true);
  return l;
}

// A small figure card: a label, a value and an optional grey second line.
QWidget *kucukKart(const QString &etiket, const QString &deger, const QString &ikinci, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("kucukKart"));
  ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;"));
  // With a fixed width, a long value makes the wrapped labels grow downwards and cards in the same
  // row keep equal widths.
  k->setFixedWidth(240);
  auto *v = new QVBoxLayout(k);
  v->addWidget(gecmisEtiketi(etiket, ogeler::Rol::ikincil, k, QStringLiteral("font-size:11px;")));
  auto *d = gecmisEtiketi(deger, ogeler::Rol::metin, k, QStringLiteral("font-weight:700;"));
  d->setObjectName(QStringLiteral("kartDegeri"));
  v->addWidget(d);
  // Without a second text no label is made, so the card has no blank line at its bottom.
  if (!ikinci.isEmpty()) {
    auto *i = gecmisEtiketi(ikinci, ogeler::Rol::ikincil, k, QStringLiteral("font-size:11px;"));
    i->setObjectName(QStringLiteral("kartIkinci"));
    v->addWidget(i);
  }
  return k;
}

// One line of texts side by side, each with its role; the whole text is the
// line's "metin" property.
QWidget *satir(const QList<QPair<QString, ogeler::Rol>> &parcalar, QWidget *ust, const QString &ad) {
  auto *w = new QWidget(ust);
  w->setObjectName(ad);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  QString metin;
  for (const auto &[m, r] : parcalar) {
    auto *l = new QLabel(m, w);
    // Bold goes to a part in the `metin` role whose text equals that of the first part: of "Ada"
    // and " · kurye", "Ada" is bold. `first()` is reached only inside the loop, so an empty list
    // is no problem.
    ogeler::rol(l, r,
                r == ogeler::Rol::metin && m == parcalar.first().first ? QStringLiteral("font-weight:600;")
                                                                       : QString());
    // `markaMetni` marks the phone number of a reference, which the user can then select and copy.
    if (r == ogeler::Rol::markaMetni) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(l);
    metin += m;
  }
  // The stretch takes the spare width; without it the labels would be spread over the line instead
  // of reading as one sentence.
  h->addStretch(1);
  w->setProperty("metin", metin);
  return w;
}

}  // namespace
}  // namespace kurye_istihdam_gecmisi

namespace kig = kurye_istihdam_gecmisi;

CalismaGecmisi::CalismaGecmisi(QString sahip, QString tel, QWidget *ust)
    : QWidget(ust), sahip_(std::move(sahip)), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("calismaGecmisi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // Draws the loading text first, so the panel has content while the reads are under way. This
  // draw emits `cizildi` before a caller can have connected to it.
  ciz();
  // Two independent reads.
  gecmisOku();
  profilOku();
}

QCoro::Task<> CalismaGecmisi::gecmisOku() {
  // The widget may be destroyed while the read is awaited. The guard lives in the coroutine's
  // frame and must be tested after the await, before any member is touched.
  QPointer<CalismaGecmisi> ben(this);
  QString sahip = sahip_;
  QString tel = tel_;
  // Stays empty when the read throws, so success and failure both pass through the one `ben` check
  // below.
  std::optional<kurye_istihdami::CalismaGecmisi> g;
  try {
    g = co_await kurye_istihdami::calismaGecmisiOku(sahip, tel);
  } catch (...) {
    // shown as the panel's failure text
  }
  if (!ben) co_return;
  if (!g)
    hata_ = QStringLiteral("Çalışma geçmişi okunamadı.");
  else
    gecmis_ = std::move(g);
  ciz();
}

// Fills `profil_` and redraws. If this read ends before the history, the redraw still shows the
// loading text and the profile appears with the history's own draw; if the history failed, the
// error text stays.
QCoro::Task<> CalismaGecmisi::profilOku() {
  QPointer<CalismaGecmisi> ben(this);
  QString tel = tel_;
  kurye_istihdami::Profil p;
  try {
    p = co_await kurye_istihdami::profilOku(tel);
  } catch (...) {
    // No member is used on this path, so it needs no `ben` check, and `profil_` stays empty.
    co_return;  // the earlier jobs and references are left out
  }
  if (!ben) co_return;
  profil_ = std::move(p);
  ciz();
}

// Rebuilds the whole content from `hata_`, `gecmis_` and `profil_`, so it can run after either
// read in any order. Each path sets a new `icerik_` and emits `cizildi` once.
void CalismaGecmisi::ciz() {
  using kig::gecmisEtiketi;
  using ogeler::Rol;
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  // Must come before the test of `gecmis_`: after a failed read that is empty too, and the loading
  // text would stay for good.
  if (!hata_.isEmpty()) {
    icerik_ = gecmisEtiketi(hata_, Rol::hata, this);
    icerik_->setObjectName(QStringLiteral("gecmisDurumu"));
    duzen_->addWidget(icerik_);
    Q_EMIT cizildi();
    return;
  }
  if (!gecmis_) {
    icerik_ = gecmisEtiketi(QStringLiteral("Çalışma geçmişi yükleniyor…"), Rol::ikincil, this);
    icerik_->setObjectName(QStringLiteral("gecmisDurumu"));
    duzen_->addWidget(icerik_);
    Q_EMIT cizildi();
    return;
  }
  const kurye_istihdami::CalismaGecmisi &g = *gecmis_;
  // Parent of all the labels, cards and lines below, so they go away together with it at the next
  // draw.
  icerik_ = new QFrame(this);
  ogeler::rol(icerik_, Rol::kart);
  duzen_->addWidget(icerik_);
  auto *v = new QVBoxLayout(icerik_);
  v->setSpacing(6);
  v->addWidget(gecmisEtiketi(QStringLiteral("Çalışma geçmişi"), Rol::metin, icerik_,
                             QStringLiteral("font-weight:700;")));

  auto *kartlar = new QHBoxLayout;
  // Empty when the first day is missing or not a text, and the card then has no second line.
  // "2021-03-05" gives "ilk mesai 05.03.2021".
  const QString ilk = kurye_istihdam::ay(g.ilkGun);
  kartlar->addWidget(
      kig::kucukKart(QStringLiteral("Bu uygulamada"),
                     g.toplamGun + QStringLiteral(" gün · ") + g.toplamSaat + QStringLiteral(" saat"),
                     ilk.isEmpty() ? QString() : QStringLiteral("ilk mesai ") + ilk, icerik_));
  if (g.bolgeVar)
    kartlar->addWidget(kig::kucukKart(
        QStringLiteral("Bu bölgede (15 km içi)"),
        g.bolgeGun + QStringLiteral(" gün · ") + g.bolgeSaat + QStringLiteral(" saat"), QString(), icerik_));
  kartlar->addStretch(1);
  v->addLayout(kartlar);

  v->addWidget(gecmisEtiketi(QStringLiteral("Bu uygulamada çalıştığı firmalar"), Rol::metin, icerik_,
                             QStringLiteral("font-weight:600;")));
  if (g.firmalar.isEmpty()) {
    v->addWidget(gecmisEtiketi(QStringLiteral("Kayıt yok."), Rol::ikincil, icerik_));
  } else {
    for (const kurye_istihdami::GecmisFirmasi &f : g.firmalar) {
      QList<QPair<QString, Rol>> p;
      p << qMakePair(f.ad, Rol::metin);
      if (f.araci) p << qMakePair(QStringLiteral(" (aracıyla)"), Rol::ikincil);
      // A missing start shows a dash and a missing end means the courier still works there: a
      // start on 5 March 2021 without an end gives " giriş 05.03.2021 · hâlâ çalışıyor".
      p << qMakePair(QStringLiteral(" ") +
                         (!f.giris ? QStringLiteral("giriş —")
                                   : QStringLiteral("giriş ") + kurye_istihdam::tarih(*f.giris)) +
                         QStringLiteral(" · ") +
                         (!f.cikis ? QStringLiteral("hâlâ çalışıyor")
                                   : QStringLiteral("çıkış ") + kurye_istihdam::tarih(*f.cikis)),
                     Rol::metin);
      if (f.gunVar) p << qMakePair(QStringLiteral(" ") + f.gun + QStringLiteral(" gün mesai"), Rol::ikincil);
      v->addWidget(kig::satir(p, icerik_, QStringLiteral("firmaSatiri")));
    }
  }

  // An empty `profil_` means not read yet or failed, and both sections are left out. A profile
  // that was read but has empty lists shows "Girilmemiş." instead.
  if (profil_) {
    const kurye_istihdami::Profil &pr = *profil_;
    v->addWidget(gecmisEtiketi(QStringLiteral("Kendi yazdığı önceki işler"), Rol::metin, icerik_,
                               QStringLiteral("font-weight:600;")));
    if (pr.oncekiIsler.isEmpty()) {
      auto *l = gecmisEtiketi(QStringLiteral("Girilmemiş."), Rol::ikincil, icerik_);
      l->setObjectName(QStringLiteral("islerYok"));
      v->addWidget(l);
    }
    for (const kurye_istihdami::OncekiIs &i : pr.oncekiIsler) {
      QList<QPair<QString, Rol>> p;
      p << qMakePair(i.firma, Rol::metin);
      if (!i.gorev.isEmpty()) p << qMakePair(QStringLiteral(" · ") + i.gorev, Rol::metin);
      // One known end is enough for a period. A start of "2021-03" alone gives " · 03.2021 –
      // devam", an end of "2022-01" alone gives " · ? – 01.2022"; with neither, no period is
      // shown.
      if (i.giris || i.cikis) {
        const QString b = kurye_istihdam::ay(i.giris.value_or(QString())),
                      s = kurye_istihdam::ay(i.cikis.value_or(QString()));
        p << qMakePair(QStringLiteral(" · ") + (b.isEmpty() ? QStringLiteral("?") : b) +
                           QStringLiteral(" – ") + (s.isEmpty() ? QStringLiteral("devam") : s),
                       Rol::ikincil);
      }
      v->addWidget(kig::satir(p, icerik_, QStringLiteral("isSatiri")));
    }
    v->addWidget(gecmisEtiketi(QStringLiteral("Referanslar"), Rol::metin, icerik_,
                               QStringLiteral("font-weight:600;")));
    if (pr.referanslar.isEmpty()) {
      auto *l = gecmisEtiketi(QStringLiteral("Girilmemiş."), Rol::ikincil, icerik_);
      l->setObjectName(QStringLiteral("referansYok"));
      v->addWidget(l);
    }
    for (const kurye_istihdami::Referans &r : pr.referanslar) {
      QList<QPair<QString, Rol>> p;
      p << qMakePair(r.ad, Rol::metin);
      if (!r.iliski.isEmpty()) p << qMakePair(QStringLiteral(" · ") + r.iliski, Rol::metin);
      if (!r.tel.isEmpty()) {
        // The separator is a part of its own, so that the selectable label holds the bare number.
        p << qMakePair(QStringLiteral(" · "), Rol::metin);
        p << qMakePair(r.tel, Rol::markaMetni);
      }
      v->addWidget(kig::satir(p, icerik_, QStringLiteral("referansSatiri")));
    }
  }
  Q_EMIT cizildi();
}

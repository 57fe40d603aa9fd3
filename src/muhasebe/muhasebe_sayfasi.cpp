/*
 * Builds the accounting page and keeps it in step with its state: the period, the chosen tab, the
 * held summary, the last error and two counters. Handlers change that state and then call `ciz`,
 * which redraws the bars and notices and lets `govdeyiKur` decide about the tab body. That
 * decision rests on a key string from `govdeKimligi`: a changed key builds a new body, an equal
 * one keeps the widget and at most hands it the new summary. `oku` fetches the summary and raises
 * `ozetSurumu_`; `yap` runs a write for a tab, raises `sayac_` and then reads again.
 */
#include "muhasebe/muhasebe_sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "muhasebe/gun_sonu.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/muhasebe_ozet.h"
#include "muhasebe/muhasebe_personel.h"
#include "muhasebe/muhasebe_sekmeleri.h"
#include "muhasebe/muhasebe_yuvalari.h"
#include "muhasebe/stok_muhasebe_ek.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"

namespace {

QLabel *muhasebeYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu);
}

// Only these tabs can be asked for when the page is created; with another request, or none, the
// constructor opens "ozet". `sekmeIstendi` does not apply this list.
const QStringList &acilisSekmeleri() {
  static const QStringList l = {QStringLiteral("duzen"), QStringLiteral("odemeler"), QStringLiteral("maas"),
                                QStringLiteral("personel")};
  return l;
}

// The tabs hold the action routine beyond their own life: the page is
// reached through a guard passed by value.
QCoro::Task<bool> muhasebeYap(QPointer<MuhasebeSayfasi> ben, muhasebe::Cagri cagri, Json a) {
  // With the page gone the call is never started, so false here means that nothing was written.
  if (!ben) co_return false;
  co_return co_await ben->yap(std::move(cagri), std::move(a));
}

}  // namespace

MuhasebeSayfasi::MuhasebeSayfasi(QString kod, QString ad, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ad_(std::move(ad)) {
  const QDate bugun = muhasebe::simdi().date();
  // The page opens on the current month so far: opened on 17 May, the period runs from 1 May to 17
  // May.
  ilk_ = muhasebe::gun(QDate(bugun.year(), bugun.month(), 1));
  son_ = muhasebe::gun(bugun);
  auto &istek = muhasebe::muhasebeSekmesi();
  sekme_ =
      istek.deger() && acilisSekmeleri().contains(*istek.deger()) ? *istek.deger() : QStringLiteral("ozet");
  // The request is used up whether or not it was accepted, so the next page created does not open
  // on it again.
  istek.ayarla(std::nullopt);
  connect(&istek, &Gozlenen::degisti, this, &MuhasebeSayfasi::sekmeIstendi);

  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydirma);
  auto *ic = new QWidget(kaydirma);
  kaydirma->setWidget(ic);
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(20, 16, 20, 20);
  y->setSpacing(12);
  y->addWidget(new BolumUstu(QStringLiteral("muhasebe"), ic));

  // The period bar, right-aligned and wrapping.
  auto *bar = new QWidget(ic);
  auto *akis = new ogeler::AkisDuzeni(bar, 8);
  akis->setAlignment(Qt::AlignRight);
  for (const auto &[anahtar, etiket] : muhasebe::donemler()) {
    auto *b = new stok_ortak::HapDugme(
        etiket, false, [this, a = anahtar] { donem(a); }, true, bar);
    b->setObjectName(QStringLiteral("donem_") + anahtar);
    donemDugmeleri_ << b;
    akis->addWidget(b);
  }
  ilkDugme_ = stok_ortak::kucukDugme(
      QString(), [this] { bilesenler::arkada(tarihSec(true), this); }, false, std::nullopt, bar);
  ilkDugme_->setObjectName(QStringLiteral("ilkTarih"));
  akis->addWidget(ilkDugme_);
  akis->addWidget(muhasebeYazi(QStringLiteral("–"), ogeler::Rol::metin, QString(), bar));
  sonDugme_ = stok_ortak::kucukDugme(
      QString(), [this] { bilesenler::arkada(tarihSec(false), this); }, false, std::nullopt, bar);
  sonDugme_->setObjectName(QStringLiteral("sonTarih"));
  akis->addWidget(sonDugme_);
  excel_ = new QPushButton(QStringLiteral("Excel'e aktar"), bar);
  excel_->setObjectName(QStringLiteral("excel"));
  ogeler::rol(excel_, ogeler::Rol::birincil);
  connect(excel_, &QPushButton::clicked, this, [this] { bilesenler::arkada(excel(), this); });
  akis->addWidget(excel_);
  y->addWidget(bar);

  // These layouts start empty and are filled by `ciz` and `govdeyiKur`; the order in which they
  // are added here fixes their order on the page.
  evrakYeri_ = new QVBoxLayout;
  evrakYeri_->setContentsMargins(0, 0, 0, 0);
  y->addLayout(evrakYeri_);
  bildirimler_ = new QVBoxLayout;
  bildirimler_->setContentsMargins(0, 0, 0, 0);
  bildirimler_->setSpacing(8);
  y->addLayout(bildirimler_);

  auto *sekmeKutusu = new QFrame(ic);
  ogeler::rol(sekmeKutusu, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *sk = new QHBoxLayout(sekmeKutusu);
  sk->setContentsMargins(0, 0, 0, 0);
  auto *sekmeKaydirma = bilesenler::kaydirmaAlani(sekmeKutusu);
  auto *sekmeIc = new QWidget(sekmeKaydirma);
  sekmeSatiri_ = new QHBoxLayout(sekmeIc);
  sekmeSatiri_->setContentsMargins(4, 4, 4, 4);
  sekmeSatiri_->setSpacing(2);
  sekmeKaydirma->setWidget(sekmeIc);
  bilesenler::yanaKayanSerit(sekmeKaydirma);
  sekmeKaydirma_ = sekmeKaydirma;
  sk->addWidget(sekmeKaydirma);
  y->addWidget(sekmeKutusu);

  hataEtiketi_ = muhasebeYazi(QString(), ogeler::Rol::hata, QString(), ic);
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  y->addWidget(hataEtiketi_);
  govdeYeri_ = new QVBoxLayout;
  govdeYeri_->setContentsMargins(0, 0, 0, 0);
  y->addLayout(govdeYeri_);
  y->addStretch();

  // This first drawing runs without a summary, so a tab that needs one shows the read state and
  // the Excel button is off until `oku` ends.
  ciz();
  bilesenler::arkada(oku(), this);
  // The guard and the code are parameters, not captures: a coroutine copies its parameters into
  // its frame, while captures would die with this temporary lambda at the first suspension.
  bilesenler::arkada(
      [](QPointer<MuhasebeSayfasi> ben, QString kod) -> QCoro::Task<> {
        std::optional<muhasebe_arka::IsletmeProfili> p;
        try {
          p = co_await muhasebe_arka::isletmeProfili(kod);
        } catch (...) {
          p.reset();  // a failed profile read is silent
        }
        if (!ben) co_return;
        ben->profil_ = std::move(p);
        ben->profilOkundu_ = true;
        // If "duzen" is open and the profile has a text, this changes the body's key, so the tab
        // is built again with the profile it was missing.
        ben->ciz();
      }(this, kod_),
      this);
  if (isletme_ekleri::bolumAcik(QStringLiteral("stok")))
    bilesenler::arkada(
        [](QPointer<MuhasebeSayfasi> ben, QString kod) -> QCoro::Task<> {
          QList<muhasebe_arka::UrunMaliyeti> c;
          try {
            c = co_await muhasebe_arka::maliyetler(kod);
          } catch (...) {
            co_return;  // the profitability card stays away
          }
          if (!ben) co_return;
          ben->maliyetler_ = std::move(c);
          // The costs are not part of the body's key, so a summary tab already drawn would stay
          // without them. An empty key matches nothing `govdeKimligi` returns, which forces the
          // rebuild.
          if (ben->sekme_ == QLatin1String("ozet")) ben->govdeKimligi_.clear();
          ben->ciz();
        }(this, kod_),
        this);
}

MuhasebeSayfasi::~MuhasebeSayfasi() = default;

QCoro::Task<> MuhasebeSayfasi::oku() {
  // The bounds are copied before the wait because the user can change them meanwhile; the copies
  // are later stored as the period the summary belongs to.
  const QString ilk = ilk_, son = son_;
  // Closed, or a newer read under way: the runner drops this one's end.
  auto c = co_await bilesenler::Arkada::bekle(okuyucu_, muhasebe_arka::muhasebeOzeti(kod_, ilk, son),
                                              [this](std::exception_ptr e) {
                                                // A failed read leaves `ozet_` as it was. With a
                                                // summary held, its tab stays and the error stands
                                                // above it; without one, the error goes into the
                                                // body's key and the read state shows it.
                                                hata_ = muhasebe::hata(e);
                                                ciz();
                                              });
  if (!c) co_return;
  ozet_ = std::move(*c);
  ozetIlk_ = ilk;
  ozetSon_ = son;
  // For "ozet" and "gelir" the new version changes the key and rebuilds the body; `Gider`,
  // `Firmalar` and `Personel` are kept and get the summary through `ozetAyarla`.
  ++ozetSurumu_;
  hata_.clear();
  ciz();
}

// Runs one write for a tab. The result tells whether the call itself succeeded: it stays true when
// the page closes meanwhile or when the read that follows fails.
QCoro::Task<bool> MuhasebeSayfasi::yap(muhasebe::Cagri cagri, Json arguman) {
  QPointer<MuhasebeSayfasi> ben(this);
  hata_.clear();
  ciz();
  Json a = json::nesne("f", json::ss(kod_));
  // The caller's fields are laid over the business code, so a field named "f" would replace it; an
  // argument that is not an object adds nothing.
  if (arguman.is_object())
    for (auto it = arguman.begin(); it != arguman.end(); ++it) a[it.key()] = it.value();
  try {
    (void)co_await cagri(std::move(a));
  } catch (...) {
    // After a failure `sayac_` stays the same, so the tab keeps its key and its widget, with
    // whatever was typed in it.
    if (ben) {
      hata_ = muhasebe::hata(std::current_exception());
      ciz();
    }
    co_return false;
  }
  if (!ben) co_return true;
  // Raised before drawing, so the tabs with the counter in their key are rebuilt at once, still
  // from the old summary; `oku` then brings them the new one. The new documents block is renewed
  // by the same counter.
  ++sayac_;
  ciz();
  co_await oku();
  co_return true;
}

void MuhasebeSayfasi::donem(const QString &anahtar) {
  const auto a = muhasebe::donemAraligi(anahtar, muhasebe::simdi().date());
  ilk_ = muhasebe::gun(a.first);
  son_ = muhasebe::gun(a.second);
  // Dropping the summary keeps the old period's figures from standing under the new dates: tabs
  // that need it fall back to the read state and Excel goes off. `tarihSec` instead keeps the held
  // summary until the new one arrives.
  ozet_.reset();
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> MuhasebeSayfasi::tarihSec(bool ilk) {
  QPointer<MuhasebeSayfasi> ben(this);
  const QDate bas = muhasebe::tarih(ilk ? ilk_ : son_).date();
  const QDate enCok = muhasebe::simdi().date().addDays(365);
  const std::optional<QDate> secilen = co_await stok_ortak::tarihSecici(this, bas, QDate(2024, 1, 1), enCok);
  // A cancelled picker leaves the period as it was and starts no read; the guard is tested first
  // because the page can close while the picker is open.
  if (!ben || !secilen) co_return;
  (ilk ? ilk_ : son_) = muhasebe::gun(*secilen);
  ciz();
  co_await oku();
}

QCoro::Task<> MuhasebeSayfasi::excel() {
  if (!ozet_) co_return;
  // Named and titled by the period the held summary belongs to, not by the
  // bounds on the buttons, which may already name a period still being read.
  const stok_muhasebe_ek::Satirlar satirlar =
      stok_muhasebe_ek::muhasebeSatirlari(*ozet_, ad_, ozetIlk_, ozetSon_);
  const QString dosya = stok_muhasebe_ek::muhasebeDosyaAdi(ozetIlk_, ozetSon_);
  co_await stok_muhasebe_ek::csvKaydet(this, dosya, satirlar);
}

void MuhasebeSayfasi::sekmeSec(const QString &anahtar) {
  sekme_ = anahtar;
  ciz();
}

void MuhasebeSayfasi::sekmeIstendi() {
  auto &istek = muhasebe::muhasebeSekmesi();
  // Clearing the request below changes the same observed value; a call caused by that finds
  // nothing and ends here.
  if (!istek.deger()) return;
  // Copied before the request is cleared, since clearing would take the value away.
  const QString k = *istek.deger();
  istek.ayarla(std::nullopt);
  sekmeSec(k);
}

QPushButton *MuhasebeSayfasi::donemDugmesi(const QString &anahtar) const {
  for (QPushButton *b : donemDugmeleri_)
    if (b->objectName() == QStringLiteral("donem_") + anahtar) return b;
  return nullptr;
}

// The returned button lasts only until the next `ciz`, which builds the tab bar anew; the period
// buttons are made once and stay.
QPushButton *MuhasebeSayfasi::sekmeDugmesi(const QString &anahtar) const {
  return findChild<QPushButton *>(QStringLiteral("sekme_") + anahtar);
}

// Cuts the six characters of "sekme_" from each object name, so "sekme_gelir" gives "gelir". The
// stretch at the end has no widget and is skipped.
QStringList MuhasebeSayfasi::sekmeAnahtarlari() const {
  QStringList l;
  for (int i = 0; i < sekmeSatiri_->count(); ++i)
    if (auto *w = sekmeSatiri_->itemAt(i)->widget(); w && !w->objectName().isEmpty())
      l << w->objectName().mid(6);
  return l;
}

QStringList MuhasebeSayfasi::bildirimMetinleri() const {
  QStringList l;
  for (int i = 0; i < bildirimler_->count(); ++i)
    if (auto *w = bildirimler_->itemAt(i)->widget())
      for (const QLabel *e : w->findChildren<QLabel *>()) l << e->text();
  return l;
}

// Redraws the page from its state and can be called after any change. The body comes before the
// error label, because the label's visibility depends on which body now stands.
void MuhasebeSayfasi::ciz() {
  ilkDugme_->setText(muhasebe::trTarih(ilk_));
  sonDugme_->setText(muhasebe::trTarih(son_));
  excel_->setEnabled(ozet_.has_value());

  // New documents, keyed by the refresh counter.
  if (yeniEvrakSayaci_ != sayac_) {
    yeniEvrakSayaci_ = sayac_;
    if (yeniEvrak_) bilesenler::cikarSonraSil(yeniEvrak_);
    yeniEvrak_ = muhasebe::yeniEvraklar(kod_, this);
    evrakYeri_->addWidget(yeniEvrak_);
  }

  bilesenler::duzeniBosalt(bildirimler_);
  if (ozet_) {
    if (const std::optional<qint64> kapali = ozet_->kapali) {
      auto *k = new QFrame(this);
      ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;"));
      auto *ky = new QVBoxLayout(k);
      ky->setContentsMargins(12, 8, 12, 8);
      // The closing time is in milliseconds since the epoch; the conversion gives local time, so
      // the notice names the local day.
      const qint64 ms = *kapali;
      ky->addWidget(
          muhasebeYazi(QStringLiteral("🔒 Bu ayın hesabı kesildi (") +
                           muhasebe::trTarih(muhasebe::gun(QDateTime::fromMSecsSinceEpoch(ms).date())) +
                           QStringLiteral("); sonradan gelen kayıtlar içinde bulunulan aya eklenir."),
                       ogeler::Rol::orta, QStringLiteral("font-size:12px;"), k));
      bildirimler_->addWidget(k);
    }
    const QList<muhasebe_arka::Duzeltme> &duz = ozet_->duzeltmeler;
    if (!duz.isEmpty()) {
      auto *k = new QFrame(this);
      ogeler::rol(k, ogeler::Rol::uyariKutusu, QStringLiteral("border-radius:8px;"));
      auto *ky = new QVBoxLayout(k);
      ky->setContentsMargins(12, 8, 12, 8);
      ky->setSpacing(4);
      ky->addWidget(muhasebeYazi(QStringLiteral("Kesilmiş aylara geç gelen kayıtlar bu döneme eklendi"),
                                 ogeler::Rol::metin, QStringLiteral("font-weight:600;"), k));
      for (const muhasebe_arka::Duzeltme &d : duz) {
        auto *satir = new QWidget(k);
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        auto *m = muhasebeYazi(muhasebe::duzeltmeMetni(d), ogeler::Rol::metin,
                               QStringLiteral("font-size:12px;"), satir);
        m->setWordWrap(false);
        h->addWidget(m);
        auto *t = muhasebeYazi(muhasebe::duzeltmeTarihi(d), ogeler::Rol::uyari,
                               QStringLiteral("font-size:11px;"), satir);
        t->setWordWrap(false);
        h->addWidget(t);
        h->addStretch();
        ky->addWidget(satir);
      }
      bildirimler_->addWidget(k);
    }
  }

  // The tab bar.
  while (QLayoutItem *o = sekmeSatiri_->takeAt(0)) {
    // A click on a tab leads here while that button's signal is still running, so the old buttons
    // are not deleted on the spot. The stretch is an item without a widget, hence the test.
    if (o->widget()) bilesenler::cikarSonraSil(o->widget());
    // `takeAt` hands the layout item to the caller, and deleting the item does not delete its
    // widget.
    delete o;
  }
  // Until the profile read ends, and also after it failed, the list is the one for no profile.
  const auto sekmeler = muhasebe::sekmeler(profilOkundu_ ? profil_ : std::nullopt);
  for (const auto &[anahtar, etiket] : sekmeler) {
    auto *b = new QPushButton(etiket, sekmeSatiri_->parentWidget());
    b->setObjectName(QStringLiteral("sekme_") + anahtar);
    const bool secili = anahtar == sekme_;
    b->setCheckable(true);
    b->setChecked(secili);
    ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::duz, QStringLiteral("padding:6px 12px;"));
    connect(b, &QPushButton::clicked, this, [this, a = anahtar] { sekmeSec(a); });
    sekmeSatiri_->addWidget(b);
  }
  sekmeSatiri_->addStretch();

  govdeyiKur();
  // A failure before the first summary stands in the body's read state.
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty() && !qobject_cast<OkumaDurumu *>(govde_.data()));
}

// Names what the body was built from; whatever is left out of the key cannot cause a rebuild. On
// "gider" with `sayac_` at 3 the key is "g3": a plain new read keeps it and the widget, a
// successful write makes it "g4" and builds a new one.
QString MuhasebeSayfasi::govdeKimligi() const {
  const QString s = QString::number(sayac_);
  if (sekme_ == QLatin1String("maas")) return sekme_;
  if (sekme_ == QLatin1String("duzen"))
    return sekme_ + QLatin1Char('|') + (profil_ ? profil_->profil.value_or(QString()) : QString());
  if (sekme_ == QLatin1String("gunSonu")) return sekme_;
  // The tabs tested above work without a summary; those below share this read state until one is
  // held. The error text is in the key, so a different error is drawn anew.
  if (!ozet_) return hata_.isEmpty() ? QStringLiteral("yukleniyor") : QStringLiteral("hata|") + hata_;
  const QString v = QString::number(ozetSurumu_);
  if (sekme_ == QLatin1String("ozet") || sekme_ == QLatin1String("gelir")) return sekme_ + v;
  // These two are built from the business code alone, so neither a write nor a new summary
  // rebuilds them.
  if (sekme_ == QLatin1String("kuryeAlacak") || sekme_ == QLatin1String("odemeler")) return sekme_;
  // The staff tab takes a new summary as it is (what is open in it stays).
  if (sekme_ == QLatin1String("personel")) return QStringLiteral("p") + ilk_ + son_ + s;
  // The counter is left out here, so a write keeps this tab while a change of period rebuilds it.
  if (sekme_ == QLatin1String("ebelge")) return QStringLiteral("e") + ilk_ + son_;
  if (sekme_ == QLatin1String("vergi")) return QStringLiteral("v") + ilk_ + son_ + s;
  if (sekme_ == QLatin1String("gider")) return QStringLiteral("g") + s;
  return QStringLiteral("f") + s;
}

void MuhasebeSayfasi::govdeyiKur() {
  const QString kimlik = govdeKimligi();
  if (govde_ && kimlik == govdeKimligi_) {
    // The same tab state; a tab that shows the summary takes a new one.
    if (ozet_ && govdeOzetSurumu_ != ozetSurumu_) {
      // Noted so that later drawings do not hand the same summary over again. At most one of the
      // casts below matches the body.
      govdeOzetSurumu_ = ozetSurumu_;
      if (auto *g = qobject_cast<muhasebe::Gider *>(govde_.data())) g->ozetAyarla(*ozet_);
      if (auto *f = qobject_cast<muhasebe::Firmalar *>(govde_.data())) f->ozetAyarla(*ozet_);
      if (auto *p = qobject_cast<muhasebe::Personel *>(govde_.data())) p->ozetAyarla(*ozet_);
    }
    return;
  }
  govdeKimligi_ = kimlik;
  // The new body is built from the current summary, so that version counts as already delivered.
  govdeOzetSurumu_ = ozetSurumu_;
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = govdeYap();
  govdeYeri_->addWidget(govde_);
}

// The tests must follow the same order as in `govdeKimligi`; otherwise a key could stand for a
// different widget than the one built here.
QWidget *MuhasebeSayfasi::govdeYap() {
  QWidget *ust = govdeYeri_->parentWidget();
  // This lambda only forwards. `muhasebeYap` holds its own copy of the guard, so a write goes on
  // even when the redraw replaces the tab that owned this function.
  muhasebe::Yap yapici = [ben = QPointer<MuhasebeSayfasi>(this)](muhasebe::Cagri cagri, Json a) {
    return muhasebeYap(ben, std::move(cagri), std::move(a));
  };
  if (sekme_ == QLatin1String("maas")) return muhasebe::maasBolumu(kod_, ust);
  if (sekme_ == QLatin1String("duzen")) {
    std::optional<QString> p;
    if (profil_) p = profil_->profil;
    return muhasebe::kuryeHakedisDuzeni(kod_, p, ust);
  }
  if (sekme_ == QLatin1String("gunSonu")) return new GunSonu(kod_, ad_, false, ust);
  if (!ozet_) {
    auto *d = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), hata_,
        [this] {
          // Clearing the error first turns the key from "hata|…" into "yukleniyor", so the redraw
          // swaps the error for the loading state before the new read starts.
          hata_.clear();
          ciz();
          bilesenler::arkada(oku(), this);
        },
        ust);
    return d;
  }
  if (sekme_ == QLatin1String("ozet")) return muhasebe::ozetGovdesi(*ozet_, maliyetler_, kod_, ust);
  if (sekme_ == QLatin1String("gelir")) return muhasebe::gelirGovdesi(*ozet_, ust);
  if (sekme_ == QLatin1String("kuryeAlacak"))
    return muhasebe::kuryeAlacaklari(
        kod_, [] { panel::sayfaAc(Sayfa::firmalar); }, ust);
  // The read callback does not raise `sayac_`, so with the period unchanged the key holds and the
  // result reaches the open tab through `ozetAyarla`.
  if (sekme_ == QLatin1String("personel"))
    return muhasebe::personel(
        *ozet_, yapici, kod_, ilk_, son_,
        [ben = QPointer<MuhasebeSayfasi>(this)] {
          if (ben) bilesenler::arkada(ben->oku(), ben);
        },
        ust);
  if (sekme_ == QLatin1String("odemeler"))
    return muhasebe::hakedisOdemeleri(
        kod_,
        [ben = QPointer<MuhasebeSayfasi>(this)] {
          if (ben) ben->sekmeSec(QStringLiteral("duzen"));
        },
        ust);
  if (sekme_ == QLatin1String("ebelge")) return muhasebe::eBelgeler(kod_, ilk_, son_, ust);
  if (sekme_ == QLatin1String("vergi")) return new muhasebe::Vergi(kod_, ilk_, son_, ust);
  if (sekme_ == QLatin1String("gider")) return new muhasebe::Gider(*ozet_, yapici, kod_, ust);
  // A tab key matched by none of the tests ends up here too, just as `govdeKimligi` gives it the
  // "f" key.
  return new muhasebe::Firmalar(*ozet_, yapici, ust);
}

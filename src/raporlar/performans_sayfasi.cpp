/*
 * Shows the performance page as one scrolling column that redraws itself when its data change. The
 * constructor draws once with nothing read, then starts up to three reads; each stores its answer
 * or its error in members and calls `yenile`, the one place that decides which sections stand in
 * the column and in what order. `_firmaPuani` and `_kuryeListesi` draw from those members, and
 * their pagers and retry callbacks lead back to the same redraw or read. Each coroutine checks a
 * QPointer after its await, because the page may be closed while the answer is on its way.
 */
#include "raporlar/performans_sayfasi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ekip/ekip_puan_rozeti.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "raporlar/performans_bolumleri.h"
#include "raporlar/performans_hesap.h"
#include "raporlar/performans_ogeleri.h"
#include "raporlar/raporlar_arka.h"
#include "tema/tema.h"
#include "veri/mesai_islem.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using ekip_ortak::ekipYazi;
using ogeler::Rol;
using namespace performans_ogeleri;

PerformansSayfasi::PerformansSayfasi(QString sahip, QString kod, QStringList kodlar, KuryeyeGit kuryeyeGit,
                                     std::function<void()> calisanlaraGit, QWidget *ust)
    : QScrollArea(ust),
      sahip_(std::move(sahip)),
      kod_(std::move(kod)),
      kodlar_(std::move(kodlar)),
      kuryeyeGit_(std::move(kuryeyeGit)),
      calisanlaraGit_(std::move(calisanlaraGit)) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto *ic = new QWidget;
  auto *dis = new QHBoxLayout(ic);
  dis->setContentsMargins(16, 16, 16, 16);
  sutun_ = new QWidget(ic);
  sutun_->setObjectName(QStringLiteral("performansSutunu"));
  sutun_->setMaximumWidth(1024);
  duzen_ = new QVBoxLayout(sutun_);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  // The column keeps to the top through its place in the row, not through an
  // alignment of its own layout: an aligned layout takes the height of its
  // size hint, which is short of what wrapped texts need at a narrower width,
  // and the sections' last rows would stand outside their cards.
  dis->addWidget(sutun_, 1, Qt::AlignTop);
  // Takes the width left over once the column has reached its 1024 px, so the column stays at the
  // start of the row.
  dis->addStretch(0);
  setWidget(ic);
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] { yenile(); });
  yenile();
  bilesenler::arkada(_kuryeleriOku(), this);
  // With no firm codes there is nothing to ask; `_firmaPuani` then says that no firm is linked.
  if (!kodlar_.isEmpty()) bilesenler::arkada(firmalariOku(), this);
  bilesenler::arkada(profilOku(), this);
}

PerformansSayfasi *PerformansSayfasi::firma(const Isletme &isletme, KuryeyeGit kuryeyeGit,
                                            std::function<void()> calisanlaraGit, QWidget *ust) {
  return new PerformansSayfasi(QStringLiteral("firma"), isletme.kod, QStringList{isletme.kod},
                               std::move(kuryeyeGit), std::move(calisanlaraGit), ust);
}

// Reads the couriers, sorts them and redraws; runs at the start, from the list's retry and after
// each note written.
QCoro::Task<> PerformansSayfasi::_kuryeleriOku() {
  QPointer<PerformansSayfasi> ben(this);
  QList<Json> l;
  try {
    l = co_await Mesai::kuryePerformanslari(kod_);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // Before the first answer the list's read state shows the failure; a
    // failed re-read keeps the rows under the page's error line.
    (ben->kuryeler_ ? ben->hata_ : ben->kuryeHatasi_) = m;
    ben->yenile();
    co_return;
  }
  if (!ben) co_return;
  // Clears only the first-read error. `hata_` may hold a failure of the firm read, so it stays
  // until the next note is sent.
  ben->kuryeHatasi_.clear();
  raporlar_arka::kuryeleriSirala(l);
  ben->kuryeler_ = std::move(l);
  ben->yenile();
}

// Like the courier read, but the sort and the redraw stand inside the try, so an exception from
// them is reported as a failed read too.
QCoro::Task<> PerformansSayfasi::firmalariOku() {
  QPointer<PerformansSayfasi> ben(this);
  const QStringList kodlar = kodlar_;
  try {
    QList<Json> l = co_await raporlar_arka::firmaPerformanslari(kodlar);
    if (!ben) co_return;
    raporlar_arka::firmalariSirala(l);
    ben->firmalar_ = std::move(l);
    ben->firmaHatasi_.clear();
    ben->yenile();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // As with the couriers: before the first answer the section says it.
    (ben->firmalar_ ? ben->hata_ : ben->firmaHatasi_) = m;
    ben->yenile();
  }
}

// No profile still counts as loaded: `profilYuklu_` says that the question has been answered, not
// that a profile was found. `yenile` waits for it before showing the shop card and the best
// sellers.
QCoro::Task<> PerformansSayfasi::profilOku() {
  QPointer<PerformansSayfasi> ben(this);
  const std::optional<Json> p = co_await ekip_ortak::ekipIsProfili(kod_);
  if (!ben) co_return;
  ben->profil_ = p;
  ben->profilYuklu_ = true;
  ben->yenile();
}

// `kurye` is taken by value because the redraw below replaces the courier table, and with it the
// box the choice was made in.
QCoro::Task<> PerformansSayfasi::_notYaz(Json kurye, int deger) {
  QPointer<PerformansSayfasi> ben(this);
  hata_.clear();
  // Drops the old error line and draws the table from the rows still held, so the box goes back to
  // the earlier note until the read after the write brings the new one.
  yenile();
  const QString sahip = sahip_, kod = kod_, tel = deger::yazi(kurye, "tel");
  try {
    co_await raporlar_arka::kuryeNotuYaz(sahip, kod, tel, deger);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m;
    ben->yenile();
    co_return;
  }
  if (!ben) co_return;
  // A new note can change the score, so the whole list is read and sorted again instead of
  // changing one row in place.
  co_await ben->_kuryeleriOku();
}

// Makes one report section for its key, without a parent; `yenile` puts it in the column. An
// unknown key gives null, which `yenile` skips.
QWidget *PerformansSayfasi::bolumYap(const QString &a) {
  if (a == QLatin1String("tavsiyeler")) return new PerformansTavsiyeleri(kod_);
  if (a == QLatin1String("devam")) return new DevamRaporu(kod_);
  if (a == QLatin1String("dukkan")) return new DukkanKarti(kod_);
  if (a == QLatin1String("cokSatanlar")) {
    // The best sellers and the gap after them.
    auto *w = new QWidget;
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 12);
    d->addWidget(new CokSatanlar(kod_, false, w));
    return w;
  }
  if (a == QLatin1String("yorumlar")) return new _KuryeYorumlari(kod_);
  if (a == QLatin1String("mutfak")) {
    auto *w = new QWidget;
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    d->addWidget(new _MutfakPerformansi(kod_, w));
    d->addWidget(new _UrunMutfakPerformansi(kod_, w));
    d->addWidget(new _GrupPerformansi(kod_, w));
    return w;
  }
  if (a == QLatin1String("araclar")) return new _AracPerformansi(kod_);
  if (a == QLatin1String("calisanlar")) return new _DigerCalisanlar(kod_, calisanlaraGit_);
  const bool kurye = raporlar_arka::kuryeliMi(profil_);
  if (a.startsWith(QLatin1String("yogun"))) return new _YogunSaatler(kod_, kurye);
  return nullptr;
}

// Works in three steps: it builds the ordered key list, clears the column of what must go or be
// drawn anew, then fills it again in that order. Sections that stay keep their widget and so their
// data. It also runs before the first answers have come.
void PerformansSayfasi::yenile() {
  const QString profil = profil_ ? deger::yazi(*profil_, "profil") : QString();
  // An unknown profile counts as having couriers, so the courier parts show from the first draw
  // and leave only if the profile says no.
  const bool kurye = raporlar_arka::kuryeliMi(profil_);
  const bool kuryeFirmasi = profil == QLatin1String("kurye_firma");
  const bool siparis =
      profil == QLatin1String("restoran") || isletme_ekleri::bolumAcik(QStringLiteral("siparisler"));

  QStringList sira{QStringLiteral("tavsiyeler"), QStringLiteral("devam")};
  // Held back until the profile has been answered, since a courier firm doesn't get them and
  // making them early could mean taking them away again.
  if (profilYuklu_ && !kuryeFirmasi) sira << QStringLiteral("dukkan") << QStringLiteral("cokSatanlar");
  sira << QStringLiteral("baslik");
  if (!hata_.isEmpty()) sira << QStringLiteral("hata");
  if (kurye && !kuryeFirmasi) sira << QStringLiteral("firmaPuani");
  if (kurye) sira << QStringLiteral("yorumlar");
  if (siparis) sira << QStringLiteral("mutfak");
  if (isletme_ekleri::bolumAcik(QStringLiteral("araclar"))) sira << QStringLiteral("araclar");
  if (isletme_ekleri::bolumAcik(QStringLiteral("calisanlar"))) sira << QStringLiteral("calisanlar");
  // The busy hours take the courier flag when made: a change of it makes them anew.
  sira << (kurye ? QStringLiteral("yogun") : QStringLiteral("yogunKuryesiz"));
  if (kurye) sira << QStringLiteral("kuryeListesi");

  // Take everything out of the column; the page's own parts are drawn anew.
  while (QLayoutItem *o = duzen_->takeAt(0)) delete o;
  // The page's own parts and the sections no longer listed are removed, entries whose widget is
  // already gone are dropped, and the rest is kept. `erase` gives the next entry, so the iterator
  // moves on by itself only in the last branch.
  for (auto it = bolumler_.begin(); it != bolumler_.end();) {
    const bool kendi = it.key() == QLatin1String("baslik") || it.key() == QLatin1String("hata") ||
                       it.key() == QLatin1String("firmaPuani") || it.key() == QLatin1String("kuryeListesi");
    if (it.value() && (kendi || !sira.contains(it.key()))) {
      bilesenler::cikarSonraSil(it.value());
      it = bolumler_.erase(it);
    } else if (!it.value()) {
      it = bolumler_.erase(it);
    } else {
      ++it;
    }
  }
  for (const QString &a : std::as_const(sira)) {
    QWidget *w = bolumler_.value(a);
    if (!w) {
      if (a == QLatin1String("baslik")) {
        w = ekipYazi(QStringLiteral("Performans"), Rol::metin, nullptr,
                     QStringLiteral("font-size:20px;font-weight:bold;"));
      } else if (a == QLatin1String("hata")) {
        w = ekipYazi(hata_, Rol::hata, nullptr);
      } else if (a == QLatin1String("firmaPuani")) {
        w = _firmaPuani();
      } else if (a == QLatin1String("kuryeListesi")) {
        w = _kuryeListesi();
      } else {
        w = bolumYap(a);
      }
      if (!w) continue;
      if (w->objectName().isEmpty()) w->setObjectName(QStringLiteral("bolum_") + a);
      bolumler_.insert(a, w);
    }
    // A section that has nothing to show has hidden itself and stays so.
    const bool gizli =
        w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
    // Qt hides a widget whose parent changes, so the hidden state is read before this and `show`
    // comes after it. A kept section already has this parent and skips the step.
    if (w->parentWidget() != sutun_) w->setParent(sutun_);
    duzen_->addWidget(w);
    if (!gizli) w->show();
  }
  sira_ = sira;
}

// Shows one of three states: no linked firm, the read still open or failed with a way to try
// again, or a page of firm cards.
QWidget *PerformansSayfasi::_firmaPuani() {
  auto *w = new QWidget;
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  d->addWidget(baslik(QStringLiteral("Firma puanı"), w));
  if (kodlar_.isEmpty()) {
    d->addWidget(adli(ekipYazi(QStringLiteral("Bağlı firma yok."), Rol::ikincil, w), "bos"));
    return w;
  }
  if (!firmalar_) {
    d->addWidget(performans::okumaDurumu(
        firmaHatasi_,
        [this] {
          firmaHatasi_.clear();
          bilesenler::arkada(firmalariOku(), this);
        },
        w));
    return w;
  }
  // Called before the cards are added, so the pager stands above them. The page number lives in a
  // member because this whole widget is made anew on each redraw.
  const auto [ilk, son] = performans_ogeleri::sayfala(
      d, int(firmalar_->size()), firmaSayfa_, [this] { yenile(); }, "firmaSayfalari", w);
  auto *izgara = new performans::SutunluIzgara(&performans::firmaSutunu, 12, w);
  izgara->setObjectName(QStringLiteral("firmaKartlari"));
  for (int i = ilk; i < son; ++i) {
    const raporlar_arka::FirmaPerformansi f = raporlar_arka::firmaPerformansi((*firmalar_)[i]);
    auto *ic = new QWidget;
    auto *id = new QVBoxLayout(ic);
    id->setContentsMargins(0, 0, 0, 0);
    id->setSpacing(4);
    // From here to the end of the loop body `ilk` is this row, not the page's first index; the
    // loop's start has already used that one.
    auto *ilk = new QWidget(ic);
    auto *ih = new QHBoxLayout(ilk);
    ih->setContentsMargins(0, 0, 0, 0);
    ih->setSpacing(8);
    ih->addWidget(adli(ekipYazi(f.ad, Rol::metin, ilk, QStringLiteral("font-weight:bold;"), false), "ad"));
    if (f.puan)
      ih->addWidget(new EkipPuanRozeti(*f.puan, ilk));
    else
      ih->addWidget(
          adli(ekipYazi(QStringLiteral("henüz puan yok"), Rol::ikincil, ilk, {}, false), "puanYok"));
    ih->addStretch(1);
    id->addWidget(ilk);
    QString ikinci = QStringLiteral("Son 90 gün: ") + f.paket +
                     QStringLiteral(" paket · dükkan kaynaklı gecikme ") + f.dukkanGecikme +
                     QStringLiteral(" · iptal ") + f.iptal;
    auto *satir = new QWidget(ic);
    auto *sh = new QHBoxLayout(satir);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(0);
    auto *metin = adli(ekipYazi(ikinci, Rol::ikincil, satir, QStringLiteral("font-size:12px;")), "ozet");
    sh->addWidget(metin, 1);
    // With a star average the summary gives up its wrapping and its stretch, so the star and the
    // average follow it directly and the average takes the free width. The average is copied
    // before its point becomes a comma: 4.5 is shown as 4,5.
    if (const auto &y = f.yildiz) {
      metin->setText(ikinci + QStringLiteral(" · "));
      metin->setWordWrap(false);
      sh->setStretch(0, 0);
      sh->addWidget(
          ekipYazi(QStringLiteral("★"), Rol::uyari, satir, QStringLiteral("font-size:12px;"), false));
      sh->addWidget(adli(ekipYazi(QStringLiteral(" ") + QString(y->ort).replace('.', ',') +
                                      QStringLiteral(" (") + y->sayi + QStringLiteral(" kurye)"),
                                  Rol::ikincil, satir, QStringLiteral("font-size:12px;")),
                         "yildiz"),
                    1);
    }
    id->addWidget(satir);
    auto *kart = new EkipKart(ic, QMargins(12, 12, 12, 12), false);
    kart->setObjectName(QStringLiteral("firmaKarti"));
    izgara->ekle(kart);
  }
  d->addWidget(izgara);
  d->addWidget(
      ekipYazi(QStringLiteral("Firma puanı 10 üzerinden: 10 − (dükkan kaynaklı gecikme oranı + iptal oranı) "
                              "× 10, son 90 gün, günde bir güncellenir."),
               Rol::ikincil, w, QStringLiteral("font-size:12px;")));
  return w;
}

QWidget *PerformansSayfasi::_kuryeListesi() {
  auto *w = new QWidget;
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  d->addWidget(baslik(QStringLiteral("Kuryeler"), w));
  if (!kuryeler_) {
    d->addWidget(performans::okumaDurumu(
        kuryeHatasi_,
        [this] {
          kuryeHatasi_.clear();
          bilesenler::arkada(_kuryeleriOku(), this);
        },
        w));
    return w;
  }
  if (kuryeler_->isEmpty()) {
    d->addWidget(adli(ekipYazi(QStringLiteral("Kurye yok."), Rol::ikincil, w), "bos"));
    return w;
  }
  const auto [ilk, son] = performans_ogeleri::sayfala(
      d, int(kuryeler_->size()), kuryeSayfa_, [this] { yenile(); }, "kuryeSayfalari", w);
  auto *ic = new QWidget;
  auto *id = new QVBoxLayout(ic);
  id->setContentsMargins(0, 0, 0, 0);
  id->setSpacing(0);
  // The shares 4, 2, 2, 2, 2, 2 must match those given to `_satir` below, or the titles stand off
  // their columns. The 6 lies past the last index, 5, so no title is right-aligned.
  auto *bas = baslikSatiri({{QStringLiteral("Kurye"), 4},
                            {QStringLiteral("Puan"), 2},
                            {QStringLiteral("Mesaiye geç"), 2},
                            {QStringLiteral("Paket geç"), 2},
                            {QStringLiteral("Merkeze geç dönüş"), 2},
                            {QStringLiteral("Haftalık not"), 2}},
                           6, ic);
  // The last label found is the weekly note's title, since the labels are made in column order; a
  // new column at the end would take over its tip.
  const QList<QLabel *> basliklar = bas->findChildren<QLabel *>();
  if (!basliklar.isEmpty())
    basliklar.last()->setToolTip(
        QStringLiteral("Bu haftanın notu: −5..+5 (0 yok). Son 90 günün notları puanı en çok "
                       "%5 değiştirir."));
  id->addWidget(bas);
  for (int i = ilk; i < son; ++i) {
    const Json k = (*kuryeler_)[i];
    id->addWidget(ayrac(ic));
    auto *kurye = new QWidget;
    auto *kh = new QHBoxLayout(kurye);
    kh->setContentsMargins(0, 0, 0, 0);
    kh->setSpacing(0);
    auto *ad = new QPushButton(deger::yazi(k, "ad"), kurye);
    ad->setObjectName(QStringLiteral("kuryeAdi"));
    ad->setCursor(Qt::PointingHandCursor);
    ogeler::rol(ad, Rol::baglanti, QStringLiteral("font-size:13px;text-decoration:underline;"));
    const QString tur = deger::yazi(k, "tur"), tel = deger::yazi(k, "tel");
    const KuryeyeGit git = kuryeyeGit_;
    connect(ad, &QPushButton::clicked, ad, [git, tur, tel] {
      if (git) git(tur, tel);
    });
    kh->addWidget(ad);
    const QString no = deger::yazi(k, "kuryeNo");
    if (!no.isEmpty()) {
      auto *nl = ekipYazi(QStringLiteral("  ") + no, Rol::ikincil, kurye,
                          QStringLiteral("font-family:monospace;"), false);
      nl->setObjectName(QStringLiteral("kuryeNo"));
      kh->addWidget(nl);
    }
    if (tur == QLatin1String("yan"))
      kh->addWidget(ekipYazi(QStringLiteral(" (aracı)"), Rol::ikincil, kurye, {}, false));
    kh->addStretch(1);
    auto *puan = new QWidget;
    auto *ph = new QHBoxLayout(puan);
    ph->setContentsMargins(0, 0, 0, 0);
    const raporlar_arka::KuryePerformansi kp = raporlar_arka::kuryePerformansi(k);
    // A courier without a score keeps an empty cell, so the later columns don't shift.
    if (kp.puan) ph->addWidget(new EkipPuanRozeti(*kp.puan, puan));
    ph->addStretch(1);
    auto *not_ = new QComboBox;
    not_->setObjectName(QStringLiteral("haftaNotu"));
    // Eleven entries from 5 down to −5, so a note's index is 5 minus the note: 5 is at 0, 0 at 5
    // and −5 at 10. `haftaNotu` limits its answer to −5..5, which keeps the index within the list.
    for (int v = 5; v >= -5; --v) not_->addItem(performans::notEtiketi(v), v);
    not_->setCurrentIndex(5 - raporlar_arka::haftaNotu(k));
    // `activated` comes only from a choice by the user, so filling the box writes no note. The row
    // is captured by value, as a redraw may replace the list it came from.
    connect(not_, &QComboBox::activated, this,
            [this, not_, k](int i) { bilesenler::arkada(_notYaz(k, not_->itemData(i).toInt()), this); });
    auto *satir = performans_ek::_satir({{kurye, 4},
                                         {puan, 2},
                                         {adli(hucre(kp.mesaiGec), "mesaiGec"), 2},
                                         {adli(hucre(kp.paketGec), "paketGec"), 2},
                                         {adli(hucre(kp.donusGec), "donusGec"), 2},
                                         {not_, 2}},
                                        ic);
    satir->setObjectName(QStringLiteral("kuryeSatiri"));
    satir->setProperty("tel", tel);
    id->addWidget(satir);
  }
  d->addWidget(new EkipKart(ic, QMargins(0, 0, 0, 0), false, w));
  // The text states the backend's rule. By its numbers, 100 late minutes in one event cost 0,3
  // points, while 200 would cost 0,6 and stop at 0,5; a note average of +3 moves the score by 3
  // per cent.
  d->addWidget(ekipYazi(
      QStringLiteral(
          "Kurye puanı 10 üzerinden: 10 − son 90 günün gecikme cezası (her geç dakika 0,003 puan, tek olayda "
          "en fazla 0,5; mesaiye gelmeme 0,5; paketi reddetme 0,1) + düzenli mesai günü ve zamanında teslim "
          "başına 0,001 + ek mesai dakikası başına 0,0005; yöneticilerin haftalık notlarının (−5..+5) son 90 "
          "gün ortalaması kadar yüzde değişir. Kuryenin çalıştığı bütün firmalardaki gecikmeler sayılır; "
          "puan "
          "kuryeyle birlikte her yere gider, işten çıkınca sıfırlanmaz."),
      Rol::ikincil, w, QStringLiteral("font-size:12px;")));
  return w;
}

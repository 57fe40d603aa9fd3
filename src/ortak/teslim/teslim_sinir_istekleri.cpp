/*
 * Shows the border requests made to a courier pool and lets the user look at each on a map, accept
 * it or refuse it. The map widget turns one input struct into layers: a cached one for the fixed
 * areas and fresh ones for the drawn polygon and its corners, which can be dragged when a callback
 * is given. The request list reads the requests first and the pool's regions after them, and
 * redraws itself from its members at each step. Accepting merges the requested area into the
 * region it overlaps most, fits it to the neighbours, saves it and only then records the decision,
 * after which the lists are read again.
 */
#include "ortak/teslim/teslim_sinir_istekleri.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "kurallar/teslim_geometri.h"
#include "ortak/harita/bolge_katmani.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "ortak/teslim/teslim_ortak_havuz_ekleri.h"
#include "tema/bolge_renkleri.h"
#include "tema/tema.h"
#include "veri/ortak_havuz.h"
#include "zemvar/paketler.h"

using ogeler::Rol;
using teslim_havuz_alan::Cokgen;

// ---------------------------------------------------------------- the area map

std::vector<KonumNoktasi> TeslimHavuzHaritasi::odakNoktalari(const Girdi &g) {
  // A drawn polygon of at least 3 corners is the focus alone. Otherwise the suggested area and the
  // pool's regions count together, and the other regions only when those two give no point at all.
  if (g.cizilen.size() >= 3) return g.cizilen;
  std::vector<KonumNoktasi> n = g.onerilen;
  for (const auto &b : g.havuzBolgeleri) n.insert(n.end(), b.cizgi.begin(), b.cizgi.end());
  if (n.empty())
    for (const auto &b : g.digerBolgeler) n.insert(n.end(), b.cizgi.begin(), b.cizgi.end());
  return n;
}

// The map must exist before ayarla, which builds the layers and hands them to harita_.
TeslimHavuzHaritasi::TeslimHavuzHaritasi(Girdi g, QWidget *ust) : QWidget(ust) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  harita_ = new TemelHarita(g.yukseklik, this);
  d->addWidget(harita_);
  ayarla(std::move(g));
}

// The dragged place is laid over a copy; girdi_ keeps the corners as they were given until the
// owner passes new ones.
teslim_havuz_alan::Cokgen TeslimHavuzHaritasi::gosterilenKoseler() const {
  teslim_havuz_alan::Cokgen k = girdi_.cizilen;
  if (surukleme_ && surukleme_->indeks < k.size()) k[surukleme_->indeks] = surukleme_->yer;
  return k;
}

// Replaces the whole input and rebuilds the layers. With 3 corners left, a drag of index 3 is
// dropped, while one of index 2 goes on.
void TeslimHavuzHaritasi::ayarla(Girdi g) {
  girdi_ = std::move(g);
  // A drag under way goes on over the new values while its corner is there.
  if (surukleme_ && surukleme_->indeks >= girdi_.cizilen.size()) surukleme_.reset();
  katmanlariKur();
}

void TeslimHavuzHaritasi::katmanlariKur() {
  using harita::Sekil;
  const Girdi &g = girdi_;
  const teslim_havuz_alan::Cokgen cizilen = gosterilenKoseler();
  const QColor odakRengi = bolge_renkleri::odak();
  const QColor amber = tema::renk(tema::Rol::uyari);
  // Everything the fixed layer is drawn from, colours included, serves as its cache key. A drag
  // changes none of it, so its many rebuilds reuse the layer, while a changed region or theme
  // colour makes a new one.
  Sabit sabit{g.havuzBolgeleri,
              g.digerBolgeler,
              g.onerilen,
              {odakRengi, amber, bolge_renkleri::diger(), bolge_renkleri::digerKenar(),
               bolge_renkleri::digerEtiketi(), bolge_renkleri::odakEtiketi()}};
  if (!sabitKatman_ || !(sabit == sabit_)) {
    std::vector<Sekil> alttakiler;
    for (const auto &b : g.digerBolgeler) {
      // Fewer than 3 points enclose no area.
      if (b.cizgi.size() < 3) continue;
      Sekil s;
      s.noktalar = b.cizgi;
      s.dolgu = bolge_renkleri::saydam(bolge_renkleri::diger(), 0.06);
      s.kenar = bolge_renkleri::digerKenar();
      s.kenarKalinlik = 1;
      s.etiket = b.ad;
      s.etiketRengi = bolge_renkleri::digerEtiketi();
      alttakiler.push_back(std::move(s));
    }
    for (const auto &b : g.havuzBolgeleri) {
      if (b.cizgi.size() < 3) continue;
      Sekil s;
      s.noktalar = b.cizgi;
      s.dolgu = bolge_renkleri::saydam(odakRengi, 0.08);
      s.kenar = odakRengi;
      s.kenarKalinlik = 2;
      s.etiket = b.ad;
      s.etiketRengi = bolge_renkleri::odakEtiketi();
      alttakiler.push_back(std::move(s));
    }
    if (g.onerilen.size() >= 3) {
      Sekil s;
      s.noktalar = g.onerilen;
      s.dolgu = bolge_renkleri::saydam(amber, 0.08);
      s.kenar = amber;
      s.kenarKalinlik = 2.5;
      s.tur = harita::KenarTuru::kesikli;
      s.kesikDolu = 8;
      s.kesikBos = 6;
      alttakiler.push_back(std::move(s));
    }
    sabitKatman_ = std::make_shared<SekilKatmani>(std::move(alttakiler));
    sabitKatman_->resimliCiz(true);
    sabit_ = std::move(sabit);
  }
  std::vector<Sekil> sekiller;
  if (cizilen.size() >= 3) {
    Sekil s;
    s.noktalar = cizilen;
    s.dolgu = bolge_renkleri::saydam(odakRengi, 0.13);
    s.kenar = odakRengi;
    s.kenarKalinlik = 2.5;
    sekiller.push_back(std::move(s));
  }
  std::vector<HaritaKatmaniPtr> katmanlar;
  katmanlar.push_back(sabitKatman_);
  if (!sekiller.empty()) katmanlar.push_back(std::make_shared<SekilKatmani>(std::move(sekiller)));
  // Two corners are joined by a line, as there is no area yet; a single corner shows only its dot.
  if (cizilen.size() == 2)
    katmanlar.push_back(std::make_shared<CizgiKatmani>(
        std::vector<CizgiKatmani::Cizgi>{CizgiKatmani::Cizgi{cizilen, odakRengi, 2.5, false, {}, 0}}));
  if (!cizilen.empty()) {
    const harita::Parca p =
        harita::haritaNoktasi(odakRengi, 12, std::nullopt, tema::renk(tema::Rol::yuzey), 2);
    if (g.koseTasindi) {
      // Handles take the press before the map: a corner is dragged, the
      // map is not panned. The whole square is a little larger than the dot,
      // so that a finger finds it.
      std::vector<harita::Tutamac> tutamaclar;
      for (size_t i = 0; i < cizilen.size(); ++i) {
        harita::Tutamac t;
        // The key depends on the index alone, so a corner keeps it over the rebuilds that its own
        // drag causes.
        t.anahtar = QStringLiteral("kose") + QString::number(i);
        t.nokta = cizilen[i];
        t.boyut = QSizeF(24, 24);
        t.resimAnahtari = QStringLiteral("alanKosesi|") + odakRengi.name(QColor::HexArgb);
        t.dokunusGecer = true;
        // The dot keeps its own size in the middle of the larger handle.
        t.ciz = [p](QPainter &r, const QRectF &kutu) {
          const QRectF ic(kutu.center() - QPointF(p.boyut.width() / 2, p.boyut.height() / 2), p.boyut);
          p.ciz(r, ic);
        };
        // Taken from the given corners, not from the shown ones, so a handle rebuilt during a drag
        // does not carry the dragged place as its start.
        const KonumNoktasi taban = g.cizilen[i];
        t.suruklemeBasladi = [this, i, taban] { surukleme_ = KoseSurukleme{i, taban}; };
        t.suruklendi = [this](QPointF fark) {
          if (!surukleme_) return;
          // The movement is in screen pixels and is added to the place reached so far, not to the
          // start. A corner at (100, 50) on the screen moved by (5, -2) goes to (105, 48), which
          // is then turned back into map coordinates.
          surukleme_->yer = harita_->haritaNoktasi(harita_->ekranNoktasi(surukleme_->yer) + fark);
          katmanlariKur();
        };
        t.suruklemeBitti = [this] {
          if (!surukleme_) return;
          // The drag is copied and ended before the callback runs, because the callback may call
          // ayarla, and a drag still set would be laid over the new corners.
          const KoseSurukleme s = *surukleme_;
          surukleme_.reset();
          // The callback is called through a copy, since ayarla would replace the one in girdi_
          // while it is running.
          if (auto f = girdi_.koseTasindi) {
            f(s.indeks, s.yer);
          } else {
            // With no one to take the new place, the redraw puts the corner back where it was.
            katmanlariKur();
          }
        };
        tutamaclar.push_back(std::move(t));
      }
      katmanlar.push_back(std::make_shared<TutamacKatmani>(std::move(tutamaclar)));
    } else {
      // Without a callback the corners are plain markers that cannot be dragged.
      std::vector<HaritaIsareti> noktalar;
      for (const auto &k : cizilen) {
        HaritaIsareti i = harita::parcaIsareti(k, p);
        i.onbellek = QStringLiteral("alanKosesi");
        noktalar.push_back(std::move(i));
      }
      katmanlar.push_back(std::make_shared<IsaretKatmani>(std::move(noktalar)));
    }
  }
  harita_->katmanlarAyarla(std::move(katmanlar));
  harita_->enFazlaYakinlikAyarla(16);
  harita_->kenarRengiAyarla(bolge_renkleri::haritaKenari());
  harita_->yukseklikAyarla(g.yukseklik);
  harita_->dokununcaAyarla(g.dokun);
  // The focus points come from the given corners, not the dragged ones, so they stay the same for
  // the length of a drag.
  harita_->odakAyarla(odakNoktalari(g), g.anahtar);
}

// ---------------------------------------------------------------- border requests

namespace teslim_sinir_istekleri {
// Reads milliseconds since the epoch and writes day, month, hour and minute in local time, such as
// "15.03 14:30". Anything that is no number counts as 0.
QString zamanYazisi(const Json &zaman) {
  const Json n = teslim_ortak::sayi(zaman);
  const double d = n.is_number() ? n.get<double>() : 0;
  // Converting a double that qint64 cannot hold is undefined, so infinite, NaN and huge values
  // become 0 before the cast; the bound of 1e17 lies well inside the range.
  const qint64 ms = std::isfinite(d) && std::abs(d) < 1e17 ? qint64(d) : 0;
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
  using teslim_ilan_ayarlari::ikiH;
  return ikiH(t.date().day()) + QLatin1Char('.') + ikiH(t.date().month()) + QLatin1Char(' ') +
         ikiH(t.time().hour()) + QLatin1Char(':') + ikiH(t.time().minute());
}
}  // namespace teslim_sinir_istekleri

// istekler_ is still unset at the first ciz, so the reading state is shown until yukle has an
// answer.
TeslimSinirIstekleri::TeslimSinirIstekleri(QString firma, QString havuz, std::function<void()> degisti,
                                           QWidget *ust)
    : QWidget(ust), firma_(std::move(firma)), havuz_(std::move(havuz)), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("TeslimSinirIstekleri"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  ciz();
  bilesenler::arkada(yukle(), this);
}

QCoro::Task<> TeslimSinirIstekleri::yukle() {
  QPointer<TeslimSinirIstekleri> ben(this);
  try {
    const QString firma = firma_;
    const QString havuz = havuz_;
    const QList<ortak_havuz::SinirIstegi> l = co_await ortak_havuz::sinirIstekleriOku(firma, havuz);
    if (!ben) co_return;
    // The requests are drawn before the regions are read, so the list does not wait for them. If
    // the second read fails, the list stays and the error stands above it.
    istekler_ = std::vector<ortak_havuz::SinirIstegi>(l.begin(), l.end());
    ciz();
    co_await araci_havuzu::kurum(firma);
    if (!ben) co_return;
    const QList<araci_havuzu::Bolge> bolgeler = co_await araci_havuzu::bolgeleriOku(havuz);
    if (!ben) co_return;
    // The old regions stay until the new ones have arrived. Both vectors are filled in step, and a
    // region with fewer than 3 corners is left out of both, so one index names the same region in
    // each; karar depends on that.
    bolgeler_.clear();
    adli_.clear();
    for (const araci_havuzu::Bolge &b : bolgeler) {
      Cokgen c = teslim_havuz_alan::koselereCevir(b.cizgi);
      if (c.size() < 3) continue;
      bolgeler_.push_back(b);
      adli_.push_back({b.ad, std::move(c)});
    }
    ciz();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    ciz();
  }
}

// "Kabul et" and "Reddet" are off while a decision runs, so that a double
// click cannot write the area twice as two new regions.
QCoro::Task<> TeslimSinirIstekleri::karar(ortak_havuz::SinirIstegi istek, bool kabul) {
  // The request comes in by value, because yukle replaces istekler_ while this coroutine is still
  // running.
  QPointer<TeslimSinirIstekleri> ben(this);
  if (karar_) co_return;
  karar_ = true;
  hata_.clear();
  bilgi_.clear();
  ciz();
  // Ends a failed decision and frees the buttons again. It writes members, so after a wait it may
  // be called only once ben has been checked.
  const auto bitir = [&](const QString &hata) {
    karar_ = false;
    hata_ = hata;
    ciz();
  };
  const QString firma = firma_;
  const QString havuz = havuz_;
  try {
    if (kabul) {
      const Cokgen r = teslim_havuz_alan::koselereCevir(istek.cizgi);
      // Each overlap ratio is paired with its region's index, so the index survives the sorting.
      // Ratios of 0.2, 0.6 and 0.6 choose index 1, as the stable sort keeps equal ones in list
      // order.
      std::vector<std::pair<double, size_t>> oranlar;
      for (size_t i = 0; i < adli_.size(); ++i)
        oranlar.emplace_back(teslim_havuz_alan::ortusmeOrani(r, {adli_[i].cizgi}), i);
      std::stable_sort(oranlar.begin(), oranlar.end(),
                       [](const auto &a, const auto &b) { return a.first > b.first; });
      std::optional<size_t> en;
      // If the best ratio is 0 the request touches no region; en stays empty and the requested
      // area is used as it is.
      if (!oranlar.empty() && oranlar.front().first > 0) en = oranlar.front().second;
      std::optional<Cokgen> sekil =
          en ? teslim_geometri::alanlariBirlestir(adli_[*en].cizgi, r) : std::optional<Cokgen>(r);
      if (!sekil) {
        bitir(QStringLiteral("Alanlar birleştirilemedi; haritada elle düzenleyin."));
        co_return;
      }
      std::vector<Cokgen> komsular;
      Json enId = en ? bolgeler_[*en].id : Json();
      const QString enKimlik = en ? bolgeler_[*en].kimlik : QString();
      // The chosen region is left out of its own neighbours, otherwise the merged shape would be
      // fitted against the very area it contains.
      for (size_t i = 0; i < bolgeler_.size(); ++i)
        if (!en || bolgeler_[i].kimlik != enKimlik) komsular.push_back(adli_[i].cizgi);
      const std::optional<Cokgen> uyan = teslim_geometri::digerlerineUydur(*sekil, komsular);
      if (!uyan) {
        bitir(QStringLiteral("İstenen alan tamamen öbür bölgelerin içinde."));
        co_return;
      }
      // The name of the chosen region wins, then that of the requesting business, then a fixed
      // text; the kind falls back in the same way.
      QString ad = en ? bolgeler_[*en].ad : QString();
      if (ad.isEmpty()) ad = istek.firmaAd;
      if (ad.isEmpty()) ad = QStringLiteral("Yeni bölge");
      QString tur = en ? bolgeler_[*en].tur : QString();
      if (tur.isEmpty()) tur = QStringLiteral("cizim");
      Json cizgi = teslim_havuz_alan::koseleriYaz(*uyan);
      // The area is saved before the decision is recorded. If saving throws, sinirKarari is not
      // reached and the request stays undecided.
      co_await araci_havuzu::bolgeKaydet(havuz, std::move(enId), ad, std::move(cizgi), tur);
      if (!ben) co_return;
    }
    Json id = istek.id;
    co_await ortak_havuz::sinirKarari(firma, havuz, std::move(id), kabul);
    if (!ben) co_return;
    QString ad = istek.firmaAd;
    if (ad.isEmpty()) ad = QStringLiteral("İşletme");
    bilgi_ = kabul ? ad + QStringLiteral(" isteği kabul edildi; sınır güncellendi.")
                   : QStringLiteral("İstek reddedildi.");
    // Closes whichever map is open, since its request may be missing from the list that is read
    // next.
    acik_.reset();
    karar_ = false;
    ciz();
    // yukle catches its own errors, so degisti_ is called even when the reload fails: the decision
    // itself has already been recorded.
    co_await yukle();
    if (!ben) co_return;
    if (degisti_) degisti_();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    bitir(m);
  }
}

void TeslimSinirIstekleri::ciz() {
  using teslim_ortak_havuz::yazi;
  // ciz can be called from the click of a button inside the old content, so that content has to
  // outlive the handler and goes through cikarSonraSil.
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  auto *d = new QVBoxLayout(icerik_);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  govde_->addWidget(icerik_);
  // While no list has arrived, the reading state takes the place of the rows; it gets the error
  // text and a function that runs yukle.
  if (!istekler_) {
    auto *o = OkumaDurumu::cizilen(
        QStringLiteral("istekOkumasi"), hata_, [this] { return yukle(); }, this, icerik_);
    d->addWidget(o);
    Q_EMIT cizildi();
    return;
  }
  if (!hata_.isEmpty()) d->addWidget(yazi(hata_, icerik_, Rol::hata));
  if (!bilgi_.isEmpty()) d->addWidget(yazi(bilgi_, icerik_, Rol::basari));
  if (istekler_->empty()) {
    d->addWidget(yazi(QStringLiteral("Bekleyen sınır isteği yok."), icerik_, Rol::ikincil));
    Q_EMIT cizildi();
    return;
  }
  std::vector<QWidget *> satirlar;
  for (const ortak_havuz::SinirIstegi &r : *istekler_) {
    const QString id = r.kimlik;
    const Json n = teslim_ortak::sayi(r.id);
    const std::optional<long long> no = json::tamSayiMi(n);
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("istek_") + id);
    auto *sd = new QVBoxLayout(s);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(4);
    const QString ad = r.firmaAd;
    sd->addWidget(yazi(ad.isEmpty() ? QStringLiteral("İşletme") : ad, s, Rol::metin, 13, true));
    auto *z = yazi(teslim_sinir_istekleri::zamanYazisi(r.zaman), s, Rol::ikincil, 12);
    z->setObjectName(QStringLiteral("zaman"));
    sd->addWidget(z);
    const QString not_ = r.notu;
    if (!not_.isEmpty())
      sd->addWidget(yazi(QStringLiteral("“") + not_ + QStringLiteral("”"), s, Rol::orta, 12));
    auto *dugmeler = new QHBoxLayout;
    // The check of no comes first because two empty optionals compare equal: a request without a
    // whole-number id would otherwise count as open whenever no map is.
    const bool acik = no && acik_ == no;
    dugmeler->addWidget(teslim_ortak_havuz::kucukDugme(
        acik ? QStringLiteral("Haritayı kapat") : QStringLiteral("Haritada gör"),
        [this, no, acik] {
          // acik_ holds a single id, so opening one map closes the map of another request.
          if (acik)
            acik_.reset();
          else if (no)
            acik_ = no;
          ciz();
        },
        s));
    // Both handlers capture a copy of the request, as r refers into istekler_, which a reload
    // replaces.
    auto *kabul = teslim_ortak_havuz::kucukDugme(
        QStringLiteral("Kabul et"), [this, r] { bilesenler::arkada(karar(r, true), this); }, s, true);
    auto *reddet = teslim_ortak_havuz::kucukDugme(
        QStringLiteral("Reddet"), [this, r] { bilesenler::arkada(karar(r, false), this); }, s, false, true);
    kabul->setEnabled(!karar_);
    reddet->setEnabled(!karar_);
    dugmeler->addWidget(kabul);
    dugmeler->addWidget(reddet);
    dugmeler->addStretch(1);
    sd->addLayout(dugmeler);
    if (acik) {
      TeslimHavuzHaritasi::Girdi g;
      // No drawn corners and no callbacks are given, so the map only shows. Until the regions have
      // been read adli_ is empty and the suggested area stands alone; the redraw after that read
      // adds them.
      g.havuzBolgeleri = adli_;
      g.onerilen = teslim_havuz_alan::koselereCevir(r.cizgi);
      g.anahtar = QStringLiteral("istek:") + id;
      g.yukseklik = 320;
      auto *h = new TeslimHavuzHaritasi(std::move(g), s);
      h->setObjectName(QStringLiteral("istekHaritasi"));
      sd->addWidget(h);
    }
    satirlar.push_back(s);
  }
  d->addWidget(teslim_ortak_havuz::liste(satirlar, icerik_, true));
  Q_EMIT cizildi();
}

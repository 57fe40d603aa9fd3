/*
 * Shows a business's couriers on a map and, for one chosen courier, the packages of the current
 * trip. Live feeds for couriers, packages on the road and the queue, together with the day's
 * events and history, fill member lists, and each change asks yenidenCiz for a redraw.
 * paketleriCiz merges those lists into the trip, turns addresses into coordinates one at a time
 * and stores the result in turPaketleri_, which haritayiCiz and altSatiriCiz read. Changing the
 * focus goes through sec, which drops the old trip before the new event feed and history read
 * begin. The same widget also lets the user pick and save a new centre, and while picking is on,
 * taps on the map set the point instead of opening labels.
 */
#include "ortak/harita/firma_haritasi.h"

#include <QDateTime>
#include <QDialog>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ortak/harita/etiket_katmani.h"
#include "ortak/harita/harita.h"
#include "ortak/harita/paket_rotalari.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/harita_renkleri.h"
#include "tema/tema.h"
#include "veri/firma.h"
#include "veri/havuz.h"
#include "zemvar/agac_dinle.h"
#include "zemvar/il_ilce.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using harita::detail::Etiket;
using harita::detail::EtiketKatmani;

namespace {

using harita_kayitlari::TurOlayi;

// Sizes are pixels, not points, because the map labels place their text in rows of fixed pixel
// height, such as 18 for a 13 pixel name.
QFont yaziTipi(int piksel, QFont::Weight kalinlik = QFont::Normal) {
  QFont f;
  f.setPixelSize(piksel);
  f.setWeight(kalinlik);
  return f;
}

// The white mark inside a package dot.
harita::Parca icIsaret(const QString &isaret) {
  harita::Parca p;
  p.boyut = QSizeF(18, 18);
  p.ciz = [isaret](QPainter &r, const QRectF &kutu) {
    r.setFont(yaziTipi(11, QFont::Bold));
    r.setPen(harita_renkleri::isaretKenari());
    r.drawText(kutu, Qt::AlignCenter, isaret);
  };
  return p;
}

// Plain text format keeps customer names, addresses and notes from being read as rich text when
// they contain characters such as <.
QLabel *etiketSatiri(const QString &ad, const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// ---------------------------------------------------------------- rules

QStringList FirmaHaritasi::turAdisyonlari(const QList<TurOlayi> &olaylar, const QString &adSoyad) {
  // The trip is every departure after the last return that came before the latest departure. With
  // departures at 100 (A), 300 (B) and 400 (C) and a return at 200, the latest departure is 400,
  // the return is 200 and the result is B, C. A further return at 500 is not before 400, so it
  // changes nothing here; paketleriCiz ends the trip by looking at the queue instead. The pointers
  // refer into olaylar and must not leave this method.
  QList<const TurOlayi *> kendi;
  for (const auto &o : olaylar)
    if (o.kuryeAd == adSoyad) kendi.append(&o);
  std::stable_sort(kendi.begin(), kendi.end(),
                   [](const TurOlayi *a, const TurOlayi *b) { return a->zaman < b->zaman; });
  std::optional<qint64> sonCikis;
  for (const TurOlayi *o : kendi)
    if (o->tur == u"yolaCikti") sonCikis = o->zaman;
  // Without a departure there is no trip, and the comparison with *sonCikis below needs a value.
  if (!sonCikis) return {};
  qint64 sonDonus = 0;
  for (const TurOlayi *o : kendi)
    if (o->tur == u"merkezeDondu" && o->zaman < *sonCikis) sonDonus = o->zaman;
  QStringList l;
  for (const TurOlayi *o : kendi) {
    if (o->tur != u"yolaCikti" || o->zaman <= sonDonus) continue;
    // A slip can be named by several departures; it is kept once, at the place of its first one.
    for (const QString &a : o->adisyonlar)
      if (!l.contains(a)) l << a;
  }
  return l;
}

QString FirmaHaritasi::donusSatiri(qint64 tahminDonus, qint64 simdi) {
  // Remaining time is rounded to the nearest minute, so 90000 ms gives 1.5 and reads as 2. Zero or
  // a negative rest, when the estimate has been reached or passed, gets its own wording rather
  // than a number.
  const qint64 fark = tahminDonus - simdi;
  if (fark <= 0) return QStringLiteral("Merkeze varmak üzere");
  return QStringLiteral("Merkeze ") + QString::number(qint64(std::round(double(fark) / 60000.0))) +
         QStringLiteral(" dk sonra");
}

QString FirmaHaritasi::gecikmeYazisi(qint64 beklenen, qint64 simdi) {
  // Unlike donusSatiri this cuts off instead of rounding, so only full minutes of delay count:
  // 59999 ms gives an empty string and 119999 ms gives 1. Callers use the empty string to mean
  // that there is no delay to show.
  const qint64 fark = simdi - beklenen;
  if (fark < 60000) return {};
  return QStringLiteral(" (") + QString::number(fark / 60000) +
         QStringLiteral(" dk geçti, henüz teslim edilmedi)");
}

std::optional<QString> FirmaHaritasi::merkezUzakligiRet(double km) {
  // Returns the refusal text, or nothing when the distance is acceptable. Exactly 1.5 km is
  // accepted. The limit is also written out in the message, so both have to change together.
  if (!(km > 1.5)) return std::nullopt;
  return QStringLiteral("Merkez konumunuz ana firmanın merkezinden ") + para::sayiTr(km, 1, 1) +
         QStringLiteral(" km uzakta. Ortak havuz üyeliği için en fazla 1,5 km olmalı.");
}

qint64 FirmaHaritasi::gunBasi(qint64 simdiMs) {
  // Midnight is taken in the local time zone of the machine, since both QDateTime values are
  // local. The result bounds the day for the event feed and for the history read.
  const QDateTime an = QDateTime::fromMSecsSinceEpoch(simdiMs);
  return QDateTime(an.date(), QTime(0, 0)).toMSecsSinceEpoch();
}

Etiket FirmaHaritasi::kuryeEtiketi(const Kurye &k, bool odak, int yoldaki, qint64 simdi) {
  // Builds the label from copies of the courier's data, because the painter may run after the feed
  // has replaced the courier list. The position is filled in only if there is one; haritayiCiz
  // skips couriers without it before calling here.
  const int n = yoldaki;
  const auto yer = k.konum();
  const auto donus = k.tahminDonus();
  const QString ad = k.adSoyad();
  const QString sayiSatiri = n > 0 ? QString::number(n) + QStringLiteral(" yolda") : QString();
  const QString donusMetni = donus ? donusSatiri(*donus, simdi) : QString();
  const bool variyor = donus && *donus - simdi <= 0;
  Etiket e;
  e.anahtar = QStringLiteral("k-") + k.tel;
  if (yer) e.konum = {yer->lat, yer->lng};
  e.oncelik = odak ? 3 : 2;
  e.noktaBoyutu = odak ? 22 : 14;
  e.nokta =
      harita::haritaNoktasi(harita_renkleri::kurye(), e.noktaBoyutu, std::nullopt,
                            odak ? harita_renkleri::paket() : harita_renkleri::isaretKenari(), odak ? 3 : 2);
  // The height has to follow the same conditions as the rows painted below: 20 for the name plus
  // 15 for each extra row. A courier with two packages and an estimated return gets 20 + 15 + 15 =
  // 50.
  e.yukseklik = 20 + (n > 0 ? 15 : 0) + (donus ? 15 : 0);
  e.genislik = 170;
  // Holds every input of the painter below. The variyor flag needs no entry of its own, because
  // donusMetni changes its wording at the same moment, when the remaining time reaches zero.
  e.imza = QStringLiteral("k|") + ad + u'|' + QString::number(odak) + u'|' + sayiSatiri + u'|' + donusMetni;
  e.icerik = [ad, odak, sayiSatiri, donusMetni, variyor](QPainter &p, const QRectF &kutu) {
    double y = kutu.top();
    const QFont baslik = yaziTipi(odak ? 13 : 12, odak ? QFont::DemiBold : QFont::Normal);
    p.setFont(baslik);
    p.setPen(harita_renkleri::etiketYazisi());
    const QFontMetricsF fm(baslik);
    p.drawText(QRectF(kutu.left(), y, kutu.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(ad, Qt::ElideRight, kutu.width()));
    y += 18;
    const QFont kucuk = yaziTipi(11);
    p.setFont(kucuk);
    if (!sayiSatiri.isEmpty()) {
      p.setPen(harita_renkleri::notYazisi());
      p.drawText(QRectF(kutu.left(), y, kutu.width(), 15), Qt::AlignLeft | Qt::AlignVCenter, sayiSatiri);
      y += 15;
    }
    if (!donusMetni.isEmpty()) {
      p.setPen(variyor ? harita_renkleri::teslimEdildi() : harita_renkleri::notYazisi());
      p.drawText(QRectF(kutu.left(), y, kutu.width(), 15), Qt::AlignLeft | Qt::AlignVCenter, donusMetni);
    }
  };
  return e;
}

Etiket FirmaHaritasi::paketEtiketi(const TurPaketi &t) {
  // The package must already have coordinates, since t.konum is dereferenced without a check;
  // haritayiCiz filters out the others. Colour, mark and wording all follow the single teslim
  // flag.
  const QColor renk = t.teslim ? harita_renkleri::teslimEdildi() : harita_renkleri::yolda();
  Etiket e;
  e.anahtar = t.anahtar;
  e.konum = *t.konum;
  e.oncelik = 1;
  e.noktaBoyutu = 18;
  e.nokta = harita::haritaNoktasi(renk, 18, icIsaret(t.teslim ? QStringLiteral("✓") : QStringLiteral("•")));
  e.yukseklik = 36;
  e.genislik = 230;
  e.vurgu = renk;
  const QString ust = (t.adisyonNo.isEmpty() ? QStringLiteral("Paket") : t.adisyonNo) +
                      QStringLiteral(" · ") + (t.teslim ? QStringLiteral("Teslim") : QStringLiteral("Yolda"));
  const QString adres = t.adres;
  e.imza = QStringLiteral("p|") + ust + u'|' + adres;
  e.icerik = [ust, adres](QPainter &p, const QRectF &kutu) {
    const QFont f = yaziTipi(12, QFont::DemiBold);
    p.setFont(f);
    p.setPen(harita_renkleri::etiketYazisi());
    p.drawText(QRectF(kutu.left(), kutu.top(), kutu.width(), 17), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(f).elidedText(ust, Qt::ElideRight, kutu.width()));
    const QFont k = yaziTipi(11);
    p.setFont(k);
    p.setPen(harita_renkleri::notYazisi());
    p.drawText(QRectF(kutu.left(), kutu.top() + 17, kutu.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(k).elidedText(adres, Qt::ElideRight, kutu.width()));
  };
  return e;
}

// ---------------------------------------------------------------- opening

FirmaHaritasi::FirmaHaritasi(Isletme isletme, std::optional<QString> odakTel, QWidget *ust)
    : QWidget(ust),
      isletme_(std::move(isletme)),
      secilenTel_(std::move(odakTel)),
      saat_([] { return QDateTime::currentMSecsSinceEpoch(); }) {
  // The first ciz runs before any feed is connected, so the map and its label layer exist by the
  // time data arrives.
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
  ciz();

  // 1. The centre, once; a failed read leaves the map without it.
  [](QPointer<FirmaHaritasi> ben, QString kod) -> QCoro::Task<> {
    // The widget and the code come in as parameters, not captures: the lambda object is a
    // temporary and is gone once the coroutine suspends, while parameters are copied into the
    // coroutine. The okundu flag separates a failed read, which leaves merkez_ untouched, from a
    // successful read that found no centre.
    std::optional<Konum> m;
    bool okundu = true;
    try {
      m = co_await Firma::merkez(kod);
    } catch (...) {
      okundu = false;  // the map shows what it has: no centre
    }
    if (!ben || !okundu) co_return;
    ben->merkez_ = m ? std::optional<KonumNoktasi>(KonumNoktasi{m->lat, m->lng}) : std::nullopt;
    if (ben->merkez_ && ben->harita_) ben->harita_->baslangicMerkeziAyarla(*ben->merkez_);
    ben->yenidenCiz();
  }(this, f());

  // 2–4. The three feeds.
  kuryeAkisi_ = Kuryeler::dinle(f());
  kuryeAkisi_->dinle([this](const QList<Kurye> &l) {
    kuryeler_ = l;
    yenidenCiz();
    paketleriCiz();
  });
  // The history is read again on each change of this list, because a package that has left it may
  // now stand in the history as delivered.
  dagitimAkisi_ = Paketler::dagitim(f());
  dagitimAkisi_->dinle([this](const QList<DagitimPaketi> &l) {
    yoldakiler_ = l;
    yenidenCiz();
    gecmisiOku();
    paketleriCiz();
  });
  // The queue matters to the trip as well: a courier who is in it is treated as having no
  // departures to show, so the packages are worked out again.
  siraAkisi_ = Firma::sira(f());
  siraAkisi_->dinle([this](const QStringList &l) {
    sira_ = QSet<QString>(l.begin(), l.end());
    yenidenCiz();
    paketleriCiz();
  });

  // 5. The initial focus.
  odakDegisti();

  // 6. The minutes of the labels move on.
  saatZamanlayici_ = new QTimer(this);
  saatZamanlayici_->setInterval(60000);
  connect(saatZamanlayici_, &QTimer::timeout, this, &FirmaHaritasi::yenidenCiz);
  saatZamanlayici_->start();
}

FirmaHaritasi::~FirmaHaritasi() = default;

void FirmaHaritasi::odakTelAyarla(const std::optional<QString> &tel) {
  // An empty value is ignored, so the focus cannot be cleared this way, and repeating the current
  // courier does not throw away the trip already drawn.
  if (tel && tel != secilenTel_) sec(tel);
}

void FirmaHaritasi::sec(const std::optional<QString> &tel) {
  // The signature has to be cleared together with the packages. If a courier were left and chosen
  // again with an unchanged trip, paketleriCiz would find the old signature, return early and
  // leave the list empty.
  secilenTel_ = tel;
  turPaketleri_.clear();
  sonImza_.clear();
  yenidenCiz();
  odakDegisti();
}

void FirmaHaritasi::odakDegisti() {
  // The old subscription is dropped first, so with no courier chosen no events are listened to.
  // The feed carries the events of the whole business; they are narrowed to one courier later, by
  // name.
  olayAkisi_.reset();
  if (!secilenTel_) return;
  try {
    olayAkisi_ = harita_kayitlari::gunOlaylariniDinle(f(), gunBasi(simdi()), [this](QList<TurOlayi> olaylar) {
      olaylar_ = std::move(olaylar);
      yenidenCiz();
      paketleriCiz();
    });
  } catch (...) {
    return;  // no usable business code: nothing to listen to
  }
  gecmisiOku();
}

QCoro::Task<> FirmaHaritasi::gecmisiOku() {
  // Reads the day's packages for the whole business; paketleriCiz does the matching by courier.
  // After the wait the widget may be gone, hence the check on ben before any member is touched. A
  // failed read replaces the earlier history with an empty list.
  if (!secilenTel_) co_return;
  QPointer<FirmaHaritasi> ben(this);
  QList<harita_kayitlari::GecmisPaketi> gecmis;
  try {
    gecmis = co_await harita_kayitlari::gunPaketGecmisi(f(), gunBasi(simdi()));
  } catch (...) {
    // a failed read counts as no history
  }
  if (!ben) co_return;
  gecmis_ = std::move(gecmis);
  yenidenCiz();
  paketleriCiz();
}

const Kurye *FirmaHaritasi::odakKurye() const {
  // The pointer leads into kuryeler_, which the feed replaces as a whole. Use it at once and do
  // not keep it across a co_await or in a callback. It is null when nobody is chosen and also when
  // the chosen courier is not in the list.
  if (!secilenTel_) return nullptr;
  for (const auto &k : kuryeler_)
    if (k.tel == *secilenTel_) return &k;
  return nullptr;
}

int FirmaHaritasi::yoldakiSayisi(const QString &tel) const {
  return int(std::count_if(yoldakiler_.begin(), yoldakiler_.end(),
                           [&](const DagitimPaketi &p) { return p.kuryeTel() == tel; }));
}

// ---------------------------------------------------------------- the trip

QCoro::Task<> FirmaHaritasi::paketleriCiz() {
  // Works in two stages. Up to the signature check nothing is awaited, so the member lists cannot
  // change while they are being combined and pointers into them stay valid. After that only the
  // local list is used, because each address lookup may suspend and let the feeds run.
  QPointer<FirmaHaritasi> ben(this);
  QList<TurPaketi> liste;
  if (secilenTel_) {
    const QString tel = *secilenTel_;
    const Kurye *k = odakKurye();
    const QStringList adisyonlar =
        (k && !sira_.contains(k->tel)) ? turAdisyonlari(olaylar_, k->adSoyad()) : QStringList();
    // Slips placed by the first loop, so that the second loop does not add the same package again
    // from the live list.
    QSet<QString> gorulen;
    auto yoldaki = [](const QString &a, const QString &anahtar, const DagitimPaketi &p,
                      const harita_kayitlari::PaketBilgisi &b) {
      return TurPaketi{a, p.adres(), anahtar, b, p.havuzId, 0, std::nullopt, false};
    };
    for (const QString &a : adisyonlar) {
      const harita_kayitlari::GecmisPaketi *gecmis = nullptr;
      // A history entry without a courier number is accepted on the slip number alone; one that
      // carries a number must belong to the chosen courier.
      for (const auto &g : gecmis_)
        if (g.bilgi.adisyonNo == a && (g.kuryeTel.isEmpty() || g.kuryeTel == tel)) {
          gecmis = &g;
          break;
        }
      const DagitimPaketi *canli = nullptr;
      harita_kayitlari::PaketBilgisi canliBilgi;
      for (const auto &p : yoldakiler_)
        if (p.kuryeTel() == tel)
          if (auto b = harita_kayitlari::paketBilgisi(p.ham()); b.adisyonNo == a) {
            canli = &p;
            canliBilgi = std::move(b);
            break;
          }
      // Delivered history wins over the live list, so a package present in both is shown as
      // delivered. A history entry that is not delivered falls through to the live one, and a slip
      // found in neither way is left out.
      if (gecmis && gecmis->teslimEdildi) {
        liste.append({a, gecmis->bilgi.adres, QStringLiteral("t-") + a, gecmis->bilgi, QString(),
                      gecmis->teslimZamani, std::nullopt, true});
        gorulen.insert(a);
      } else if (canli) {
        liste.append(yoldaki(a, QStringLiteral("y-") + a, *canli, canliBilgi));
        gorulen.insert(a);
      }
    }
    // Adds the courier's packages on the road that no departure event named. Their key uses
    // havuzId rather than the slip number, which may be empty and would then give several packages
    // the same key.
    for (const auto &p : yoldakiler_) {
      if (p.kuryeTel() != tel) continue;
      const harita_kayitlari::PaketBilgisi b = harita_kayitlari::paketBilgisi(p.ham());
      if (gorulen.contains(b.adisyonNo)) continue;
      liste.append(yoldaki(b.adisyonNo, QStringLiteral("y-") + p.havuzId, p, b));
    }
  }
  // The signature limits address lookups to real changes, as the feeds call this method often.
  // When slip 12 is delivered its key goes from y-12 to t-12, so the signature differs and a new
  // run starts; an unchanged list stops here.
  QStringList parcalar;
  for (const auto &t : liste)
    parcalar << t.anahtar + u'|' + t.adres + u'|' +
                    (t.teslim ? QStringLiteral("true") : QStringLiteral("false"));
  const QString imza = parcalar.join(u',');
  if (imza == sonImza_) co_return;
  sonImza_ = imza;
  // Numbers this run. If run 4 is waiting for an address when run 5 gets here, run 4 finds 5 in
  // cizimNesli_ on waking and leaves without writing its older packages.
  const int nesil = ++cizimNesli_;
  const std::optional<KonumNoktasi> yakin = merkez_;
  QList<TurPaketi> yerli;
  for (auto &t : liste) {
    const auto n = co_await harita::adresiKoordinataCevir(t.adres, yakin);
    if (!ben || ben->cizimNesli_ != nesil) co_return;  // closed, or a newer run
    // A package whose address gives no coordinates is dropped, so it is missing both from the map
    // and from the counts in the bottom row.
    if (!n) continue;
    t.konum = *n;
    yerli.append(t);
    // Publishing after each address lets packages appear one by one instead of waiting for the
    // slowest lookup.
    ben->turPaketleri_ = yerli;
    ben->yenidenCiz();
    Q_EMIT ben->turCizildi();
  }
  // Still needed after the loop: when the list is empty or no address was found, this is what
  // removes the packages of the previous run.
  turPaketleri_ = yerli;
  yenidenCiz();
  Q_EMIT turCizildi();
}

std::optional<qint64> FirmaHaritasi::cikisZamani(const QString &adisyon) const {
  // Finds the latest departure that names the slip, so with departures at 100 and 300 the result
  // is 300. If no event names it, the time of the courier's current status stands in. The result
  // is empty without a chosen courier or a slip number.
  const Kurye *k = odakKurye();
  if (!k || adisyon.isEmpty()) return std::nullopt;
  std::optional<qint64> en;
  for (const auto &o : olaylar_) {
    if (o.tur != u"yolaCikti" || o.kuryeAd != k->adSoyad()) continue;
    if (!o.adisyonlar.contains(adisyon)) continue;
    en = std::max(en.value_or(o.zaman), o.zaman);
  }
  return en ? en : k->durumZamani();
}

// ---------------------------------------------------------------- the centre

void FirmaHaritasi::secmeyiDegistir() {
  // Turning the mode on or off discards an unsaved point and the last status message, so each
  // round of picking starts empty.
  seciliyor_ = !seciliyor_;
  yeniMerkez_.reset();
  durumMetni_.clear();
  yenidenCiz();
}

QCoro::Task<> FirmaHaritasi::merkezKaydet() {
  // Only one save runs at a time, and only with a chosen point. The point is copied because the
  // user can tap another place while the save is waiting.
  if (!yeniMerkez_ || kaydediliyor_) co_return;
  QPointer<FirmaHaritasi> ben(this);
  const KonumNoktasi yeni = *yeniMerkez_;
  const QString kod = f();
  kaydediliyor_ = true;
  yenidenCiz();
  std::optional<QString> ret;
  std::optional<QString> hata;
  try {
    // A member business is measured against the centre of its pool's main business before anything
    // is written. If that centre is not set there is nothing to measure against and the save goes
    // ahead; if reading it throws, the write is skipped and the error is shown.
    if (havuz::uyeFirmaMi(kod)) {
      const auto ana = co_await Firma::merkez(havuz::havuzKodu(kod));
      if (ana) ret = merkezUzakligiRet(karo_haritasi::kusUcusuKm({ana->lat, ana->lng}, yeni));
    }
    if (!ret) co_await harita_kayitlari::merkezKaydet(kod, yeni);
  } catch (...) {
    QString m = paketler::hataMetni(std::current_exception());
    hata = m.isEmpty() ? QStringLiteral("Kaydedilemedi. Yetkinizi ve bağlantınızı kontrol edin.") : m;
  }
  if (!ben) co_return;
  // Reached after success, refusal and failure alike, since exceptions are caught above; otherwise
  // the save button would stay disabled.
  kaydediliyor_ = false;
  if (ret || hata) {
    // refused or failed: the chosen point and the choosing stay
    durumMetni_ = ret ? *ret : *hata;
  } else {
    // The centre is read only once, in the constructor, so the saved point has to be taken over
    // here for the circle and badge to move.
    merkez_ = yeni;
    yeniMerkez_.reset();
    seciliyor_ = false;
    durumMetni_ = QStringLiteral("Merkez konumu kaydedildi.");
  }
  yenidenCiz();
  Q_EMIT merkezKaydiBitti();
}

// ---------------------------------------------------------------- details

void FirmaHaritasi::paketAyrintisi(const TurPaketi &p) {
  // The dialog is shown with open, which returns at once, so it is made on the heap and deletes
  // itself on closing. p is read only while the dialog is being built.
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("paketAyrintisi"));
  d->setAttribute(Qt::WA_DeleteOnClose);
  const QString baslik =
      QStringLiteral("Adisyon ") + (p.adisyonNo.isEmpty() ? QStringLiteral("yok") : p.adisyonNo) +
      QStringLiteral(" · ") + (p.teslim ? QStringLiteral("Teslim edildi") : QStringLiteral("Yolda"));
  d->setWindowTitle(baslik);
  auto *dz = new QVBoxLayout(d);
  auto *b = etiketSatiri(QStringLiteral("baslik"), baslik, d);
  b->setFont(yaziTipi(16, QFont::DemiBold));
  dz->addWidget(b);
  auto *icerik = new QWidget(d);
  icerik->setFixedWidth(360);
  auto *iz = new QVBoxLayout(icerik);
  iz->setContentsMargins(0, 0, 0, 0);
  const harita_kayitlari::PaketBilgisi &h = p.bilgi;
  if (p.teslim) {
    const qint64 teslim = p.teslimZamani;
    // A delivery time of zero means none is known, and the row is left out. The duration is
    // rounded: 24 minutes 40 seconds after departure reads as 25.
    if (teslim > 0) {
      QString s = QStringLiteral("Teslim saati: ") + tema::saatMetni(teslim);
      if (const auto cikis = cikisZamani(p.adisyonNo))
        s += QStringLiteral(" (yola çıkıştan ") +
             QString::number(qint64(std::round(double(teslim - *cikis) / 60000.0))) +
             QStringLiteral(" dk sonra)");
      iz->addWidget(etiketSatiri(QStringLiteral("teslimSaati"), s, icerik));
    }
  } else if (const Kurye *k = odakKurye()) {
    // Estimates are looked up by havuzId, so the row appears only if the courier has one for this
    // package. The delay is a label of its own so that it alone can take the error style.
    const auto tahmin = k->tahminTeslim();
    if (const QString &id = p.havuzId; tahmin.contains(id)) {
      const qint64 beklenen = tahmin.value(id);
      auto *satir = new QHBoxLayout;
      satir->setSpacing(0);
      satir->addWidget(etiketSatiri(QStringLiteral("tahminiTeslim"),
                                    QStringLiteral("Tahmini teslim saatimiz: ") + tema::saatMetni(beklenen),
                                    icerik));
      if (const QString gec = gecikmeYazisi(beklenen, simdi()); !gec.isEmpty()) {
        auto *g = etiketSatiri(QStringLiteral("gecikme"), gec, icerik);
        ogeler::rol(g, ogeler::Rol::hata);
        satir->addWidget(g);
      }
      satir->addStretch();
      iz->addLayout(satir);
    }
  }
  // Rows with an empty value are skipped altogether; ad becomes the object name, not visible text.
  auto satirEkle = [&](const char *ad, const QString &etiket, const QString &deger) {
    if (deger.isEmpty()) return;
    iz->addWidget(etiketSatiri(QString::fromLatin1(ad), etiket + QStringLiteral(": ") + deger, icerik));
  };
  satirEkle("musteri", QStringLiteral("Müşteri"), h.musteriAdi);
  satirEkle("adres", QStringLiteral("Adres"), p.adres);
  satirEkle("telefon", QStringLiteral("Telefon"), h.telefon);
  satirEkle("urunler", QStringLiteral("Ürünler"), h.urunler);
  satirEkle("aciklama", QStringLiteral("Açıklama"), h.aciklama);
  QString tutar = QStringLiteral("Tutar: ") + para::metin(h.genelToplam);
  if (!h.odemeTuru.isEmpty()) tutar += QStringLiteral(" · ") + h.odemeTuru;
  if (!h.platform.isEmpty()) tutar += QStringLiteral(" · ") + h.platform;
  iz->addWidget(etiketSatiri(QStringLiteral("tutar"), tutar, icerik));
  satirEkle("kurye", QStringLiteral("Kurye"), h.kuryeAd);
  dz->addWidget(icerik);
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), d);
  kapat->setObjectName(QStringLiteral("kapat"));
  ogeler::rol(kapat, ogeler::Rol::sessiz);
  connect(kapat, &QPushButton::clicked, d, &QDialog::close);
  auto *alt = new QHBoxLayout;
  alt->addStretch();
  alt->addWidget(kapat);
  dz->addLayout(alt);
  bilesenler::icerigeSigdir(d);
  d->open();
}

// ---------------------------------------------------------------- drawing

void FirmaHaritasi::yenidenCiz() {
  // Joins several requests into one redraw: a feed update that asks three times before control
  // returns to the event loop draws once. The delay also lets a click handler finish before ciz
  // replaces the button that was clicked. Clearing the flag before ciz allows a request made
  // during drawing to schedule the next one.
  if (cizimBekliyor_) return;
  cizimBekliyor_ = true;
  QTimer::singleShot(0, this, [this] {
    cizimBekliyor_ = false;
    ciz();
  });
}

void FirmaHaritasi::ciz() {
  // The order is fixed. Each row is inserted at its own layout index, 0 to 3, which fits only if
  // the rows above are in place, and haritayiCiz uses harita_ and etiketler_ unchecked, so
  // haritaKur must come before it.
  ustSatiriCiz();
  cipleriCiz();
  haritaKur();
  haritayiCiz();
  altSatiriCiz();
}

void FirmaHaritasi::ustSatiriCiz() {
  if (ust_) bilesenler::cikarSonraSil(ust_);
  ust_ = new QWidget(this);
  ust_->setObjectName(QStringLiteral("ustSatir"));
  auto *d = new ogeler::AkisDuzeni(ust_, 8);
  const int konumlu =
      int(std::count_if(kuryeler_.begin(), kuryeler_.end(), [](const Kurye &k) { return bool(k.konum()); }));
  auto *sayi = new QLabel(QString::number(konumlu) + QStringLiteral(" / ") +
                              QString::number(kuryeler_.size()) + QStringLiteral(" kuryenin konumu var"),
                          ust_);
  sayi->setObjectName(QStringLiteral("konumSayisi"));
  d->addWidget(sayi);
  QPointer<FirmaHaritasi> ben(this);
  auto *secim = new QPushButton(
      seciliyor_ ? QStringLiteral("Merkez seçmeyi bırak") : QStringLiteral("Merkezi haritada belirle"), ust_);
  secim->setObjectName(QStringLiteral("merkezSecimi"));
  ogeler::rol(secim, seciliyor_ ? ogeler::Rol::tehlike : ogeler::Rol::cizgili);
  connect(secim, &QPushButton::clicked, this, [ben] {
    if (ben) ben->secmeyiDegistir();
  });
  d->addWidget(secim);
  if (seciliyor_) {
    const QString ipucu =
        yeniMerkez_
            ? QStringLiteral("Seçilen: ") + para::konumTr(yeniMerkez_->lat, yeniMerkez_->lng)
            : QStringLiteral(
                  "Haritada yeni merkezin yerine tıklayın (yeşil daire: kuryenin sıraya girdiği 50 m alan).");
    auto *l = new QLabel(ipucu, ust_);
    l->setObjectName(QStringLiteral("secimIpucu"));
    ogeler::rol(l, ogeler::Rol::ikincil);
    d->addWidget(l);
    auto *kaydet = new QPushButton(QStringLiteral("Merkezi kaydet"), ust_);
    kaydet->setObjectName(QStringLiteral("merkeziKaydet"));
    ogeler::rol(kaydet, ogeler::Rol::birincil);
    // The same two conditions that merkezKaydet checks for itself; the button only makes them
    // visible.
    kaydet->setEnabled(yeniMerkez_.has_value() && !kaydediliyor_);
    connect(kaydet, &QPushButton::clicked, this, [ben] {
      if (ben) bilesenler::arkada(ben->merkezKaydet(), ben);
    });
    d->addWidget(kaydet);
  }
  if (!durumMetni_.isEmpty()) {
    auto *l = new QLabel(durumMetni_, ust_);
    l->setObjectName(QStringLiteral("durumMetni"));
    d->addWidget(l);
  }
  duzen_->insertWidget(0, ust_);
}

void FirmaHaritasi::cipleriCiz() {
  if (cipler_) bilesenler::cikarSonraSil(cipler_);
  auto *ic = new QWidget(this);
  ic->setObjectName(QStringLiteral("cipler"));
  cipler_ = ic;
  auto *d = new ogeler::AkisDuzeni(ic, 6);
  QPointer<FirmaHaritasi> ben(this);
  auto cip = [&](const QString &ad, const QString &metin, bool secili) {
    auto *b = new QPushButton(metin, ic);
    b->setObjectName(ad);
    b->setCheckable(true);
    b->setChecked(secili);
    ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::sessiz);
    d->addWidget(b);
    return b;
  };
  auto *tumu = cip(QStringLiteral("cip-tumu"),
                   QStringLiteral("Tümü (") + QString::number(kuryeler_.size()) + u')', !secilenTel_);
  connect(tumu, &QPushButton::clicked, this, [ben] {
    if (ben) ben->sec(std::nullopt);
  });
  // Sorts pointers, so kuryeler_ keeps the order of the feed. The comparison is by name, and
  // couriers with equal names stay in feed order, which keeps the chips from swapping between
  // redraws.
  QList<const Kurye *> sirali;
  for (const auto &k : kuryeler_) sirali.append(&k);
  std::stable_sort(sirali.begin(), sirali.end(), [](const Kurye *a, const Kurye *b) {
    return IlIlce::karsilastir(a->adSoyad(), b->adSoyad()) < 0;
  });
  for (const Kurye *k : sirali) {
    const int n = yoldakiSayisi(k->tel);
    const bool secili = secilenTel_ == k->tel;
    auto *b = cip(QStringLiteral("cip-") + k->tel, k->adSoyad() + (n > 0 ? QStringLiteral("  ") : QString()),
                  secili);
    if (n > 0) {
      // the count of packages on the road, in a small pill
      auto *hd = new QHBoxLayout(b);
      hd->setContentsMargins(0, 0, 6, 0);
      hd->addStretch();
      auto *hap = new QLabel(QString::number(n), b);
      hap->setObjectName(QStringLiteral("yoldaHapi"));
      ogeler::rol(hap, secili ? ogeler::Rol::yuzey : ogeler::Rol::uyariKutusu,
                  QStringLiteral("font-size:11px;padding:0 5px;border-radius:7px;"));
      hd->addWidget(hap);
      // A button's size hint covers its own text but not the label laid inside it, so the pill and
      // its right margin are added by hand: 80 for the text and 18 for the pill give 80 + 18 + 6 =
      // 104.
      b->setMinimumWidth(b->sizeHint().width() + hap->sizeHint().width() + 6);
    }
    b->setToolTip(k->konum() ? QStringLiteral("Kuryeyi ve paketlerini göster")
                             : QStringLiteral("Konumu yok"));
    if (!k->konum()) {
      auto *e = new QGraphicsOpacityEffect(b);
      e->setOpacity(0.5);
      b->setGraphicsEffect(e);
    }
    // The number is copied into the handler because k points into a list that may be replaced
    // before the click comes.
    connect(b, &QPushButton::clicked, this, [ben, tel = k->tel] {
      if (!ben) return;
      // The chip is checkable and unchecks itself when clicked, so even an unchanged choice needs
      // a redraw to show it as selected again.
      if (ben->secilenTel_ == tel)
        ben->yenidenCiz();  // choosing it again keeps the focus
      else
        ben->sec(tel);
    });
  }
  duzen_->insertWidget(1, cipler_);
}

void FirmaHaritasi::haritaKur() {
  // The map is kept as long as the focus is the same, so ordinary redraws do not disturb the
  // user's view.
  const QString kimlik = secilenTel_.value_or(QStringLiteral("tumu"));
  if (harita_ && haritaKimligi_ == kimlik) return;
  // a new map for every focus: camera, fit and labels start again
  if (harita_) bilesenler::cikarSonraSil(harita_);
  haritaKimligi_ = kimlik;
  harita_ = new TemelHarita(520, this);
  harita_->setObjectName(QStringLiteral("firmaHaritasi"));
  harita_->enFazlaYakinlikAyarla(16);
  // A new map knows nothing of the centre, and the constructor passes it only to the map that
  // exists when the read ends.
  if (merkez_) harita_->baslangicMerkeziAyarla(*merkez_);
  etiketler_ = std::make_shared<EtiketKatmani>();
  // The callback belongs to the label layer, which is shared and may outlive the map widget, so it
  // holds a guarded pointer. The 16 ms timer also has the widget as its context and does not fire
  // once that is destroyed.
  QPointer<KaroHaritasi> k(harita_->karoHaritasi());
  etiketler_->yenidenCizAyarla([k] {
    if (k) QTimer::singleShot(16, k, [k] { k->update(); });
  });
  duzen_->insertWidget(2, harita_);
}

void FirmaHaritasi::haritayiCiz() {
  const qint64 an = simdi();
  QPointer<FirmaHaritasi> ben(this);
  std::vector<DaireKatmani::Daire> daireler;
  std::vector<HaritaIsareti> isaretler;
  if (merkez_) {
    // The radius of 50 matches the 50 m named in the hint of ustSatiriCiz; the new centre below
    // uses the same value, so change them together.
    daireler.push_back({*merkez_, 50, harita_renkleri::merkezDairesi(), harita_renkleri::merkezRozeti(), 2});
    isaretler.push_back(harita::merkezIsareti(*merkez_, true));
  }
  if (yeniMerkez_) {
    daireler.push_back({*yeniMerkez_, 50, harita_renkleri::yeniMerkezDairesi(), harita_renkleri::paket(), 2});
    const harita::Parca rozet = harita::haritaRozeti(QStringLiteral("Yeni merkez"), harita_renkleri::paket());
    HaritaIsareti i;
    i.nokta = *yeniMerkez_;
    i.boyut = QSizeF(90, 24);
    // Centres the badge in the 90 by 24 box: a badge 80 wide and 20 high starts 5 from the left
    // and 2 from the top.
    i.ciz = [rozet](QPainter &p, const QRectF &kutu) {
      rozet.ciz(
          p, QRectF(kutu.center().x() - rozet.boyut.width() / 2, kutu.center().y() - rozet.boyut.height() / 2,
                    rozet.boyut.width(), rozet.boyut.height()));
    };
    isaretler.push_back(std::move(i));
  }

  std::vector<Etiket> etiketler;
  for (const auto &k : kuryeler_) {
    if (!k.konum()) continue;
    Etiket e = kuryeEtiketi(k, secilenTel_ == k.tel, yoldakiSayisi(k.tel), an);
    // While a centre is being picked, labels get no click handler and the layer is set as not
    // clickable, so that a tap near a courier or package can choose a point.
    if (!seciliyor_)
      e.tikla = [ben, tel = k.tel] {
        if (ben) ben->sec(tel);
      };
    etiketler.push_back(std::move(e));
  }
  for (const auto &t : turPaketleri_) {
    if (!t.konum) continue;
    Etiket e = paketEtiketi(t);
    if (!seciliyor_)
      e.tikla = [ben, t] {
        if (ben) ben->paketAyrintisi(t);
      };
    etiketler.push_back(std::move(e));
  }
  // The label layer stays the same object for the life of the map and only receives new labels,
  // while the circle and marker layers are made afresh on each redraw.
  etiketler_->etiketlerAyarla(std::move(etiketler));
  etiketler_->tiklanabilirAyarla(!seciliyor_);
  harita_->katmanlarAyarla({std::make_shared<DaireKatmani>(std::move(daireler)),
                            std::make_shared<IsaretKatmani>(std::move(isaretler)), etiketler_});

  // Collects the points the view should cover. With a courier in focus these are the courier, the
  // centre and the trip's packages; otherwise all couriers with a position are added. The key
  // passed along changes from ilk to paket when the first package has coordinates and stays the
  // same as further ones arrive.
  std::vector<KonumNoktasi> odak;
  const Kurye *ok = odakKurye();
  if (ok)
    if (const auto y = ok->konum()) odak.push_back({y->lat, y->lng});
  if (merkez_) odak.push_back(*merkez_);
  for (const auto &t : turPaketleri_)
    if (t.konum) odak.push_back(*t.konum);
  if (!ok)
    for (const auto &k : kuryeler_)
      if (const auto y = k.konum()) odak.push_back({y->lat, y->lng});
  harita_->odakAyarla(std::move(odak),
                      turPaketleri_.isEmpty() ? QStringLiteral("ilk") : QStringLiteral("paket"));
  if (seciliyor_)
    harita_->dokununcaAyarla([ben](KonumNoktasi n) {
      if (!ben) return;
      ben->yeniMerkez_ = n;
      ben->yenidenCiz();
    });
  else
    harita_->dokununcaAyarla({});
}

void FirmaHaritasi::altSatiriCiz() {
  if (alt_) bilesenler::cikarSonraSil(alt_);
  alt_ = new QWidget(this);
  alt_->setObjectName(QStringLiteral("altSatir"));
  auto *d = new QVBoxLayout(alt_);
  d->setContentsMargins(0, 0, 0, 0);
  if (secilenTel_) {
    // Can be null while a courier is chosen, for instance before the courier feed has delivered,
    // so the heading falls back to a general word.
    const Kurye *k = odakKurye();
    const int teslim = int(std::count_if(turPaketleri_.begin(), turPaketleri_.end(),
                                         [](const TurPaketi &t) { return t.teslim; }));
    // Both counts come from turPaketleri_, so they grow as addresses are found: with 5 packages
    // placed and 2 delivered, 3 are on the road.
    const int yolda = int(turPaketleri_.size()) - teslim;
    auto *s = new QHBoxLayout;
    auto *ad = new QLabel(
        (k ? k->adSoyad() : QStringLiteral("Kurye")) + QStringLiteral(" — bu turdaki paketler:"), alt_);
    ad->setObjectName(QStringLiteral("odakBasligi"));
    ad->setFont(yaziTipi(13, QFont::Bold));
    s->addWidget(ad);
    auto nokta = [&](const char *ad, const QColor &renk, const QString &metin) {
      auto *l = new QLabel(alt_);
      l->setObjectName(QString::fromLatin1(ad));
      const harita::Parca p = harita::haritaNoktasi(renk, 10, std::nullopt, renk, 0);
      QPixmap r(12, 12);
      r.fill(harita_renkleri::bos());
      {
        // The inner block ends the painter before the pixmap is handed to the label. The 10 pixel
        // dot sits in a 12 pixel pixmap, leaving one pixel on each side for its smooth edge.
        QPainter pr(&r);
        p.ciz(pr, QRectF(1, 1, 10, 10));
      }
      auto *resim = new QLabel(alt_);
      resim->setPixmap(r);
      s->addWidget(resim);
      l->setText(metin);
      s->addWidget(l);
    };
    nokta("teslimSayisi", harita_renkleri::teslimEdildi(),
          QStringLiteral(" Teslim edildi (") + QString::number(teslim) + u')');
    nokta("yoldaSayisi", harita_renkleri::yolda(),
          QStringLiteral(" Yolda (") + QString::number(yolda) + u')');
    s->addStretch();
    d->addLayout(s);
  } else {
    auto *l = new QLabel(
        QStringLiteral("Tümü seçili: yalnızca kuryeler görünür. Paketleri görmek için bir kurye seçin."),
        alt_);
    l->setObjectName(QStringLiteral("tumuNotu"));
    ogeler::rol(l, ogeler::Rol::ikincil);
    d->addWidget(l);
  }
  // none_of is true for an empty list, so the first condition keeps this note away until there are
  // couriers and not one of them has a position.
  if (!kuryeler_.isEmpty() &&
      std::none_of(kuryeler_.begin(), kuryeler_.end(), [](const Kurye &k) { return bool(k.konum()); })) {
    auto *l = new QLabel(
        QStringLiteral("Şu an konumu bilinen kurye yok. Kuryeler mesaideyken konumları burada görünür."),
        alt_);
    l->setObjectName(QStringLiteral("konumYokNotu"));
    ogeler::rol(l, ogeler::Rol::ikincil);
    d->addWidget(l);
  }
  duzen_->insertWidget(3, alt_);
}

/*
 * Lists the cars that firms offer for a pickup and return time and sends a request for one of
 * them. The widget's state is the range (bas_, bit_), the offers (teklifler_), the last message
 * (durum_) and the keys of running requests (istenen_). Code that changes any of it calls ciz,
 * which rebuilds the whole content from that state. oku fills the offers for the current range,
 * and iste sends a request and records its outcome. Both finish later, after the range may have
 * changed or the widget has gone.
 */
#include "kiralama/kiralik_araclar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kiralama/araclar_sayfasi.h"
#include "kiralama/demirbas_ortak.h"
#include "kiralama/kiralama_arka.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/para.h"

using kiralama_arka::KiralikTeklif;

namespace {

// A code the table has no label for is shown as it came, so a new kind of car still gets a text.
QString kiralikEtiketi(const QList<QPair<QString, QString>> &tablo, const kiralama_arka::Deger &deger) {
  const QString k = deger.metin;
  const QString e = stok_araclar::etiket(tablo, k);
  return e.isEmpty() ? k : e;
}

QLabel *kiralikYazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  // These labels also show text that comes with the offers. QLabel would otherwise guess the
  // format and could render markup found in it.
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, rol, olcu);
  return l;
}

// The firm's code is part of the key, so offers with the same id at two firms are tracked apart.
QString teklifAnahtari(const KiralikTeklif &t) { return t.firmaKod.metin + QLatin1Char('|') + t.id.metin; }

}  // namespace

namespace stok_araclar {

// A day ahead with the minutes dropped: 14:37 today gives 14:00 tomorrow. The proposed pickup is
// therefore a little less than 24 hours away unless the time was on the hour.
QDateTime ilkAlis(const QDateTime &simdi) {
  QDateTime s = simdi.addSecs(24 * 3600);
  s.setTime(QTime(s.time().hour(), 0));
  return s;
}

QString utcMetni(const QDateTime &zaman) { return zaman.toUTC().toString(Qt::ISODateWithMs); }

// A part that does not apply stays an empty string, which teklifSatiri takes as "no label".
TeklifMetinleri teklifMetinleri(const KiralikTeklif &t) {
  TeklifMetinleri m;
  QStringList ad;
  for (const kiralama_arka::Deger *d : {&t.marka, &t.model})
    if (!d->metin.isEmpty()) ad << d->metin;
  // With neither make nor model the kind of car becomes the title, so the row has a heading as
  // long as the kind is known.
  m.baslik = ad.isEmpty() ? kiralikEtiketi(turler(), t.tur) : ad.join(QLatin1Char(' '));
  QStringList alt{kiralikEtiketi(turler(), t.tur), t.yil.metin};
  if (t.yakit.var) alt << kiralikEtiketi(yakitlar(), t.yakit);
  // An empty year or kind would leave a doubled " · " in the joined line.
  alt.removeAll(QString());
  m.alt = alt.join(QStringLiteral(" · "));
  m.gunluk = para::tlYazi(t.gunluk.sayi) + QStringLiteral(" / gün");
  // The total shows just when the offer has one; it is not worked out here from the daily price.
  if (t.teklifTutari) m.toplam = QStringLiteral("Toplam ") + para::tlYazi(t.teklifTutari->sayi);
  const double depozito = t.depozito.sayi;
  // A deposit of 0 is left out instead of being printed as an amount.
  if (depozito != 0) m.depozito = QStringLiteral("Depozito ") + para::tlYazi(depozito);
  return m;
}

}  // namespace stok_araclar

// bit_ is computed from bas_, so bas_ has to stay declared before it in the class: members are
// initialised in declaration order, not in the order written here. The first range is 48 hours
// long.
KiralikAraclar::KiralikAraclar(QString kod, QDateTime simdi, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), bas_(stok_araclar::ilkAlis(simdi)), bit_(bas_.addSecs(48 * 3600)) {
  setObjectName(QStringLiteral("kiralikAraclar"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *ic = new QWidget;
  duzen_ = new QVBoxLayout(ic);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
  dis->addWidget(
      new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12), ogeler::Rol::bilgiKalinKenarliYuzey, this));
  okuma_ = new bilesenler::Arkada(this);
  // Drawn once before reading so that the heading and both time buttons are there while the offers
  // load. okuma_ has to exist by the time oku runs.
  ciz();
  oku();
}

void KiralikAraclar::oku() {
  // Only the newest reading's end counts: an older reading's offers (or its
  // failure) belong to a range no longer shown, and would be asked for under
  // the newer one.
  if (!(bit_ > bas_)) {
    // A return that is not after the pickup asks no firm. The running reading is dropped so that
    // its answer cannot fill the list for this range.
    okuma_->birak();
    // Sets an empty list, which is not the same as no list: ciz then shows the "no cars" text,
    // while an unset teklifler_ shows nothing below the heading.
    teklifler_.emplace();
    ciz();
    return;
  }
  okuma_->baslat<QList<KiralikTeklif>>(
      kiralama_arka::kiralikAraclar(kod_, stok_araclar::utcMetni(bas_), stok_araclar::utcMetni(bit_)),
      [this](QList<KiralikTeklif> c) {
        teklifler_ = std::move(c);
        ciz();
      },
      [this](std::exception_ptr hata) {
        // The second value marks an error: true here and for a failed request, false for a request
        // that was sent.
        durum_ = qMakePair(stok_ortak::stokHata(hata), true);
        ciz();
      });
}

// The offer is taken by value because the list it came from may be replaced by a new reading while
// the request is under way.
QCoro::Task<> KiralikAraclar::iste(KiralikTeklif teklif) {
  const QString anahtar = teklifAnahtari(teklif);
  // A second press while the request runs would ask the firm twice.
  if (istenen_.contains(anahtar)) co_return;
  QPointer<KiralikAraclar> ben(this);
  // Fixed before the wait, so the request keeps the range it was pressed under even if the user
  // picks another time meanwhile.
  const QString bas = stok_araclar::utcMetni(bas_), bit = stok_araclar::utcMetni(bit_);
  // The key goes in before ciz, which draws the button of this offer disabled as long as the key
  // is there.
  istenen_.insert(anahtar);
  ciz();
  // The outcome is kept in a local variable because the members may no longer exist after the
  // wait; it is stored once ben has been checked.
  std::optional<QPair<QString, bool>> sonuc;
  try {
    co_await kiralama_arka::aracIste(kod_, teklif, bas, bit);
    sonuc = qMakePair(
        QStringLiteral("Talep ") + teklif.firmaAdi.metin + QStringLiteral(" firmasına gönderildi."), false);
  } catch (...) {
    sonuc = qMakePair(stok_ortak::stokHata(std::current_exception()), true);
  }
  if (!ben) co_return;
  // Removed after success and failure alike, so the button becomes usable again and a failed
  // request can be repeated.
  ben->istenen_.remove(anahtar);
  ben->durum_ = sonuc;
  ben->ciz();
}

// Draws first so that the button shows the new time at once, then reads the offers. The other end
// of the range is not moved: a pickup on 10 March with a return on 9 March ends in the empty range
// branch of oku. donusAyarla mirrors this.
void KiralikAraclar::alisAyarla(const QDateTime &zaman) {
  bas_ = zaman;
  ciz();
  oku();
}

void KiralikAraclar::donusAyarla(const QDateTime &zaman) {
  bit_ = zaman;
  ciz();
  oku();
}

QWidget *KiralikAraclar::zamanDugmesi(const QString &etiket, const QDateTime &zaman, bool alisMi,
                                      QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  h->addWidget(
      kiralikYazi(etiket + QLatin1Char(' '), ogeler::Rol::metin, QStringLiteral("font-size:14px;"), w));
  QPointer<KiralikAraclar> ben(this);
  auto *d = stok_ortak::kucukDugme(
      stok_ortak::tarihSaatMetni(zaman),
      [ben, zaman, alisMi] {
        if (!ben) return;
        // The lambda captures nothing and takes its values as parameters. Parameters are copied
        // into the coroutine's frame, while captures would live in the lambda object, which is
        // gone once the click handler returns and the picker is still open.
        auto sec = [](QPointer<KiralikAraclar> kutu, QDateTime bas, bool alis) -> QCoro::Task<> {
          const std::optional<QDateTime> yeni = co_await stok_ortak::tarihSaatSec(kutu, bas);
          // No chosen time leaves the range as it was and starts no reading.
          if (!kutu || !yeni) co_return;
          if (alis)
            kutu->alisAyarla(*yeni);
          else
            kutu->donusAyarla(*yeni);
        };
        bilesenler::arkada(sec(ben, zaman, alisMi), ben);
      },
      false, std::nullopt, w);
  d->setObjectName(alisMi ? QStringLiteral("alisZamani") : QStringLiteral("donusZamani"));
  h->addWidget(d);
  return w;
}

QWidget *KiralikAraclar::teklifSatiri(const KiralikTeklif &t, QWidget *ust) {
  const stok_araclar::TeklifMetinleri m = stok_araclar::teklifMetinleri(t);
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(12, 8, 12, 8);
  auto *sol = new QWidget(w);
  auto *ak = new ogeler::AkisDuzeni(sol, 8);
  auto *baslik = kiralikYazi(m.baslik, ogeler::Rol::metin, QStringLiteral("font-weight:700;"), sol);
  baslik->setObjectName(QStringLiteral("teklifBasligi"));
  ak->addWidget(baslik);
  // Skips empty texts, so a missing total or deposit takes no place in the flowing row.
  auto ekle = [&](const QString &metin, ogeler::Rol rol, const QString &olcu, const QString &ad) {
    if (metin.isEmpty()) return;
    auto *l = kiralikYazi(metin, rol, olcu, sol);
    l->setObjectName(ad);
    ak->addWidget(l);
  };
  ekle(m.alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("teklifAlt"));
  ekle(t.firmaAdi.metin, ogeler::Rol::metin, QStringLiteral("font-size:12px;"),
       QStringLiteral("teklifFirma"));
  ekle(m.gunluk, ogeler::Rol::metin, QStringLiteral("font-size:12px;"), QStringLiteral("teklifGunluk"));
  ekle(m.toplam, ogeler::Rol::basariKoyu, QStringLiteral("font-size:12px;font-weight:500;"),
       QStringLiteral("teklifToplam"));
  ekle(m.depozito, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("teklifDepozito"));
  h->addWidget(sol, 1);
  // A car that is taken gets a badge in place of the button, so no request can be started from its
  // row.
  if (t.dolu) {
    auto *r = new ogeler::Rozet(QStringLiteral("Dolu"), ogeler::Rol::zeminIkincilHap, true, w);
    r->setObjectName(QStringLiteral("dolu"));
    h->addWidget(r, 0, Qt::AlignVCenter);
  } else {
    // t refers into teklifler_, which a later reading replaces; the handler needs an offer of its
    // own.
    const KiralikTeklif kopya = t;
    auto *d = stok_ortak::kucukDugme(
        QStringLiteral("İste"), [this, kopya] { bilesenler::arkada(iste(kopya), this); }, true, std::nullopt,
        w);
    d->setObjectName(QStringLiteral("iste"));
    // Rows are rebuilt while a request runs, for instance when a new range arrives, and this keeps
    // the button locked in the new row too.
    d->setEnabled(!istenen_.contains(teklifAnahtari(t)));
    h->addWidget(d, 0, Qt::AlignVCenter);
  }
  return w;
}

// Clears the layout and builds it again from the members, so nothing may hold on to a child widget
// across a call. Heading, message and offers follow in that order, and the last two appear just
// when there is something to show.
void KiralikAraclar::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  auto *ust = new QWidget;
  auto *h = new QHBoxLayout(ust);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(kiralikYazi(QStringLiteral("Kiralık araçlar"), ogeler::Rol::metin,
                           QStringLiteral("font-weight:600;"), ust));
  h->addStretch(1);
  h->addWidget(zamanDugmesi(QStringLiteral("Alış"), bas_, true, ust));
  h->addSpacing(8);
  h->addWidget(zamanDugmesi(QStringLiteral("Dönüş"), bit_, false, ust));
  duzen_->addWidget(ust);
  if (durum_) {
    auto *s = new stok_ortak::MesajSeridi(durum_->first, durum_->second);
    s->setObjectName(QStringLiteral("kiralikMesaji"));
    duzen_->addWidget(s);
  }
  // An unset list means that no reading has finished yet, so "no cars" is not claimed too early.
  if (teklifler_ && teklifler_->isEmpty()) {
    auto *l = kiralikYazi(QStringLiteral("Kiralık araç yok (Firmalar'dan kiralama firması ekleyin)."),
                          ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), nullptr);
    l->setWordWrap(true);
    l->setObjectName(QStringLiteral("kiralikYok"));
    duzen_->addWidget(l);
  }
  if (teklifler_ && !teklifler_->isEmpty()) {
    auto *ic = new QWidget;
    auto *y = new QVBoxLayout(ic);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(0);
    bool ilk = true;
    // The const view keeps the loop from detaching the shared list, which would copy the offers on
    // a redraw.
    for (const KiralikTeklif &t : std::as_const(*teklifler_)) {
      // A line goes before each row but the first, so three offers get two lines and none touches
      // the box's edge.
      if (!ilk) {
        auto *cizgi = new QFrame(ic);
        cizgi->setFrameShape(QFrame::HLine);
        ogeler::rol(cizgi, ogeler::Rol::kart,
                    QStringLiteral("QFrame{border-width:1px 0 0 0;border-radius:0;}"));
        cizgi->setFixedHeight(1);
        y->addWidget(cizgi);
      }
      ilk = false;
      auto *satir = teklifSatiri(t, ic);
      satir->setObjectName(QStringLiteral("teklifSatiri"));
      y->addWidget(satir);
    }
    auto *k = new stok_ortak::SKart(ic, QMargins(0, 0, 0, 0), ogeler::Rol::kalinCerceve);
    k->setObjectName(QStringLiteral("teklifKutusu"));
    duzen_->addWidget(k);
  }
}

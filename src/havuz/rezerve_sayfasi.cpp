/*
 * Draws the reserved packages as cards and runs the actions of their buttons. The page keeps no
 * package data itself: RezerveSayfasiDurumu holds the list, the messages and the clock, and calls
 * back into ciz(), which replaces everything below the table reservations. Setting the time,
 * releasing and deleting end in calistir(), which hands the work to the shared lock, while editing
 * is left to its own dialog. The button coroutines carry a package id and not a reference, because
 * the list can be replaced while a dialog is open.
 */
#include "havuz/rezerve_sayfasi.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "havuz/havuz_arka.h"
#include "havuz/rezerve.h"
#include "masalar/masalar_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "siparis/siparis_arka.h"
#include "tema/tema.h"
#include "veri/paketler_islem.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace rezerve {

// Uses two units at most and drops the rest: 90 minutes gives 1 hour 30 minutes, while 1500
// minutes is 25 hours and so 1 day 1 hour. From 24 hours on the odd minutes are not shown.
QString kalanMetni(qint64 m) {
  if (m <= 0) return QStringLiteral("Çıkış vakti geldi");
  if (m < 60) return QString::number(m) + QStringLiteral(" dk kaldı");
  const qint64 h = m / 60;
  if (h >= 24)
    return QString::number(h / 24) + QStringLiteral(" gün ") + QString::number(h % 24) +
           QStringLiteral(" sa kaldı");
  return QString::number(h) + QStringLiteral(" sa ") + QString::number(m % 60) + QStringLiteral(" dk kaldı");
}

// Rounding up keeps the last started minute visible: 61,000 ms left gives 2, 1 ms gives 1, and
// only at the exit time itself does it reach 0. Later times give 0 or less, which kalanMetni()
// shows as time reached.
qint64 kalanDakika(qint64 cikisMs, qint64 simdiMs) {
  return qint64(std::ceil(double(cikisMs - simdiMs) / 60000.0));
}

}  // namespace rezerve

QLabel *RezerveSayfasi::kalanHapi(const std::optional<qint64> &cikis, qint64 simdi, QWidget *ust) {
  auto *h = new QLabel(ust);
  h->setTextFormat(Qt::PlainText);
  h->setObjectName(QStringLiteral("kalan"));
  ogeler::Rol rol = ogeler::Rol::markaCizgi;
  if (!cikis) {
    h->setText(QStringLiteral("Çıkış zamanı seçilmedi"));
    h->setProperty("seviye", QStringLiteral("yok"));
    rol = ogeler::Rol::ikincilCizgiliHap;
  } else {
    const qint64 m = rezerve::kalanDakika(*cikis, simdi);
    h->setText(rezerve::kalanMetni(m));
    // The limits are inclusive and tested from the smallest up: 3 is red, 4 and 30 are yellow, 31
    // keeps the role set at the top. A time already past is red too.
    if (m <= 3) {
      h->setProperty("seviye", QStringLiteral("kirmizi"));
      rol = ogeler::Rol::hataKenarliRozet;
    } else if (m <= 30) {
      h->setProperty("seviye", QStringLiteral("sari"));
      rol = ogeler::Rol::uyariKenarliHap;
    } else {
      h->setProperty("seviye", QStringLiteral("marka"));
    }
  }
  ogeler::rol(h, rol, QStringLiteral("border-radius:10px;padding:2px 10px;font-weight:600;"));
  return h;
}

RezerveSayfasi::RezerveSayfasi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  auto *kok = new QVBoxLayout(this);
  kok->setContentsMargins(0, 0, 0, 0);
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  auto *ic = new QWidget(kaydir);
  auto *il = new QVBoxLayout(ic);
  il->setContentsMargins(16, 16, 16, 16);
  il->setSpacing(0);
  il->addWidget(new MasaRezervasyonlari(kod_, ic));
  il->addSpacing(12);
  auto *govde = new QWidget(ic);
  govde_ = new QVBoxLayout(govde);
  govde_->setContentsMargins(0, 0, 0, 0);
  il->addWidget(govde);
  il->addStretch();
  kaydir->setWidget(ic);
  kok->addWidget(kaydir);
  // govde_ has to be set before this, as ciz() draws into it. Should the state call back while it
  // is still being built, durum_ is null and ciz() returns at once; the explicit call on the next
  // line then makes the first drawing.
  durum_ = std::make_unique<RezerveSayfasiDurumu>(kod_, this, [this] { ciz(); });
  ciz();
}

// Defined here because the header only declares RezerveSayfasiDurumu, and the unique_ptr needs the
// complete type to delete it.
RezerveSayfasi::~RezerveSayfasi() = default;

// The action arrives as a function, so its work does not begin until the lock calls it. The inner
// lambda captures nothing: its arguments are parameters, which live in the coroutine frame, while
// captures would be gone with the temporary lambda after the first suspension.
void RezerveSayfasi::calistir(QString anahtar, std::function<QCoro::Task<>()> eylem, QString basari) {
  bilesenler::arkada(
      [](QPointer<RezerveSayfasi> ben, QString anahtar, std::function<QCoro::Task<>()> eylem,
         QString basari) -> QCoro::Task<> {
        if (!ben) co_return;
        co_await ben->durum_->kilit.calistir(ben, std::move(anahtar), std::move(eylem), std::move(basari));
      }(this, std::move(anahtar), std::move(eylem), std::move(basari)),
      this);
}

// Builds the content from scratch on each tick of the clock and each new list, so pointers to
// cards or labels must not be kept across a call. cizildi() comes last, when icerik_ already
// points to the new widget.
void RezerveSayfasi::ciz() {
  if (!durum_ || !govde_) return;
  bilesenler::cikarSonraSil(icerik_);
  auto *yeni = new QWidget(govde_->parentWidget());
  auto *l = new QVBoxLayout(yeni);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(8);
  for (const QString &m : durum_->ilkBesMesaj()) {
    auto *k = ogeler::duzYazi(QStringLiteral("⏰ ") + m, yeni, ogeler::Rol::uyariKutusu,
                              QStringLiteral("border-radius:8px;padding:8px;"));
    k->setObjectName(QStringLiteral("hatirlatma"));
    l->addWidget(k);
  }
  if (!durum_->paketler) {
    // The packages' stream passes no failure on: loading until its first list.
    auto *y = new OkumaDurumu(nullptr, yeni);
    y->kenarlariAyarla(0, 0, 0, 0);
    y->yukleniyor(QStringLiteral("Yükleniyor..."));
    l->addWidget(y);
  } else {
    auto *govde = new QWidget;
    auto *gl = new QVBoxLayout(govde);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(8);
    // An empty list is an answer and gets its own line, unlike the missing list above, which means
    // that nothing has arrived yet.
    if (durum_->paketler->isEmpty()) {
      auto *b = ogeler::duzYazi(QStringLiteral("Rezervede paket yok."), govde, ogeler::Rol::ikincil);
      b->setObjectName(QStringLiteral("bos"));
      gl->addWidget(b);
    }
    for (const RezervePaketi &p : *durum_->paketler) gl->addWidget(kart(p, govde));
    auto *bolum = new Bolum(QStringLiteral("Rezerve"), govde, int(durum_->paketler->size()), yeni);
    bolum->setObjectName(QStringLiteral("rezerveBolumu"));
    l->addWidget(bolum);
  }
  govde_->addWidget(yeni);
  icerik_ = yeni;
  Q_EMIT cizildi();
}

QWidget *RezerveSayfasi::kart(const RezervePaketi &p, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("paket_") + p.id);
  k->setProperty("paket", p.id);
  // The selector names this one frame. QLabel derives from QFrame, so a plain QFrame rule would
  // round the labels inside the card as well.
  ogeler::rol(k, ogeler::Rol::basariKart,
              QStringLiteral("QFrame#%1{border-radius:10px;}").arg(k->objectName()));
  auto *kl = new QVBoxLayout(k);
  auto *ust1 = new QHBoxLayout;
  auto *sol = new QVBoxLayout;
  QString no = havuz::str(p.ham(), "adisyonNo");
  if (no.isEmpty()) no = QStringLiteral("yok");
  QString musteri = p.musteriAdi();
  if (musteri.isEmpty()) musteri = QStringLiteral("-");
  auto *bas = ogeler::duzYazi(QStringLiteral("Adisyon ") + no + QStringLiteral(" · ") + musteri, k,
                              ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
  bas->setObjectName(QStringLiteral("baslik"));
  sol->addWidget(bas);
  sol->addWidget(ogeler::duzYazi(p.adres(), k));
  if (!p.urunler().isEmpty()) sol->addWidget(ogeler::duzYazi(p.urunler(), k, ogeler::Rol::ikincil));
  QString tutar = para::tl2(json::gercek(p.genelToplam()));
  if (!p.platform().isEmpty()) tutar += QStringLiteral(" · ") + p.platform();
  if (!p.odemeTuru().isEmpty()) tutar += QStringLiteral(" · ") + p.odemeTuru();
  auto *t = ogeler::duzYazi(tutar, k);
  t->setObjectName(QStringLiteral("tutar"));
  sol->addWidget(t);
  ust1->addLayout(sol, 1);
  const auto cikis = p.rezerveZamani();
  ust1->addWidget(kalanHapi(cikis, durum_->simdi, k), 0, Qt::AlignTop);
  kl->addLayout(ust1);

  auto *dl = new QHBoxLayout;
  // Each call appends to the row, so the order of the calls below is the order on screen. The
  // helpers capture locals by reference and must not be used in a click handler, which runs after
  // kart() has returned.
  auto dugme = [&](const QString &metin, const char *ad, ogeler::Rol rol, const QString &olcu) {
    auto *b = new QPushButton(metin, k);
    b->setObjectName(QString::fromLatin1(ad));
    b->setCursor(Qt::PointingHandCursor);
    ogeler::rol(b, rol, olcu);
    dl->addWidget(b);
    return b;
  };
  // The quiet keys of the row: the theme's outlined grey button.
  const auto sessiz = [&](const QString &metin, const char *ad) {
    return dugme(metin, ad, ogeler::Rol::sessiz, QStringLiteral("border-radius:6px;padding:4px 10px;"));
  };
  // The click handlers copy the id, because p belongs to a list that the next delivery replaces.
  const QString id = p.id;
  auto *zaman = sessiz(cikis ? QStringLiteral("🕒 Çıkış: ") + tema::tarihMetni(*cikis) + QLatin1Char(' ') +
                                   tema::saatMetni(*cikis)
                             : QStringLiteral("🕒 Çıkış zamanı seç"),
                       "zamanSec");
  connect(zaman, &QPushButton::clicked, this,
          [this, id, cikis] { bilesenler::arkada(zamanSec(id, cikis), this); });
  auto *havuza = dugme(QStringLiteral("← Havuza al"), "havuzaAl", ogeler::Rol::uyariSecim,
                       QStringLiteral("QPushButton{border-radius:6px;padding:4px 10px;font-weight:600;}"));
  const QString kod = kod_;
  connect(havuza, &QPushButton::clicked, this, [this, id, kod] {
    // The letter before the id keeps the keys of different actions on one package apart: "h" and
    // "r" for the two releases, "z" for the time, "s" for deleting.
    calistir(
        QStringLiteral("h") + id, [kod, id]() { return Paketler::rezerveyiHavuzaAl(kod, id); },
        QStringLiteral("Paket havuza alındı."));
  });
  auto *hazir = sessiz(QStringLiteral("Hazır →"), "hazir");
  connect(hazir, &QPushButton::clicked, this, [this, id, kod] {
    calistir(
        QStringLiteral("r") + id, [kod, id]() { return Paketler::rezerveyiHazirYap(kod, id); },
        QStringLiteral("Paket hazıra alındı."));
  });
  auto *duzenle = sessiz(QStringLiteral("✎ Düzenle"), "duzenle");
  // The this-> is needed: the local button pointer has the same name as the member function and
  // hides it. The same holds for sil below.
  connect(duzenle, &QPushButton::clicked, this, [this, id] { bilesenler::arkada(this->duzenle(id), this); });
  auto *sil = dugme(QStringLiteral("Sil"), "sil", ogeler::Rol::hataSaydam,
                    QStringLiteral("QPushButton{padding:4px 10px;}"));
  connect(sil, &QPushButton::clicked, this, [this, id] { bilesenler::arkada(this->sil(id), this); });
  dl->addStretch();
  kl->addLayout(dl);
  return k;
}

QCoro::Task<> RezerveSayfasi::zamanSec(QString id, std::optional<qint64> cikis) {
  QPointer<RezerveSayfasi> ben(this);
  const QDateTime simdi = QDateTime::currentDateTime();
  // Without an exit time the questions start one hour from now. A time already past moves only the
  // date to today and keeps its time of day. The last day passed on is 60 days ahead (5,184,000
  // s).
  const QDateTime baslangic = cikis ? QDateTime::fromMSecsSinceEpoch(*cikis) : simdi.addSecs(3600);
  const QDate ilk = baslangic < simdi ? simdi.date() : baslangic.date();
  const auto gun = co_await masalar::tarihSor(this, ilk, simdi.date(), simdi.addSecs(5184000).date());
  if (!gun || !ben) co_return;
  const auto saat = co_await masalar::saatSor(this, baslangic.time());
  if (!saat || !ben) co_return;
  // Day and time are joined as local time with the seconds at zero, then turned into epoch
  // milliseconds.
  const qint64 yeni = QDateTime(*gun, QTime(saat->hour(), saat->minute())).toMSecsSinceEpoch();
  const QString kod = kod_;
  calistir(
      QStringLiteral("z") + id, [kod, id, yeni]() { return Paketler::rezerveZamani(kod, id, yeni); },
      QStringLiteral("Çıkış zamanı ayarlandı."));
}

QCoro::Task<> RezerveSayfasi::duzenle(QString id) {
  QPointer<RezerveSayfasi> ben(this);
  if (!durum_->paketler) co_return;
  // The package is converted to a value of its own before the dialog opens, since the list may
  // change during the wait. If the id is no longer in the list, nothing opens.
  std::optional<satis_paket_duzenle::Paket> paket;
  for (const RezervePaketi &p : *durum_->paketler)
    if (p.id == id) {
      paket = havuz_arka::duzenlenecekPaket(p);
    }
  if (!paket) co_return;
  const auto cevap = co_await satis_paket_duzenle::paketDuzenle(this, kod_, *paket);
  if (ben && cevap && !cevap->isEmpty()) bilesenler::bildir(ben, *cevap);
}

QCoro::Task<> RezerveSayfasi::sil(QString id) {
  QPointer<RezerveSayfasi> ben(this);
  // The question names the package, so that the right one goes.
  QString tanim;
  // When the package cannot be found any more, tanim stays empty and the question is asked without
  // its second line.
  if (durum_->paketler)
    for (const RezervePaketi &p : *durum_->paketler)
      if (p.id == id) tanim = havuz::paketTanimi(p.ham());
  const QString soru = QStringLiteral("Bu paketi silmek istediğinize emin misiniz?") +
                       (tanim.isEmpty() ? QString() : QStringLiteral("\n") + tanim);
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Sil"), true);
  if (!evet || !ben) co_return;
  const QString kod = kod_;
  calistir(
      QStringLiteral("s") + id, [kod, id]() { return Paketler::sil(kod, id); },
      QStringLiteral("Paket silindi."));
}

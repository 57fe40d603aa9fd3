/*
 * Locks the screen while the assistant runs the shop and, on unlocking, tells what it did
 * meanwhile. The shared value ogretici::yzKilit() ties the parts together: it holds the time from
 * which the summary counts, or nothing when unlocked. AsistanAnahtari polls the state and sets the
 * lock, YzKilitEkrani shows itself while it is set, and a key or click clears it and opens the
 * summary dialog. There the owner can stop the automatic mode, lower it to half control or let it
 * go on.
 */
#include "asistan/yz_kilit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_otomatik.h"
#include "asistan/yz_parcalar.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace yz_kilit {

// Keeps the records from bas on, in their given order. A record without a time counts as -1 and so
// falls out for a bas of 0 or more: with bas 1000, the times 900, none and 1000 leave only the
// last. With hepsi false the "basladi" records are dropped too.
QList<asistan_arka::OtomatikIslem> islemler(const asistan_arka::OtomatikDurum &d, qint64 bas, bool hepsi) {
  QList<asistan_arka::OtomatikIslem> l;
  for (const asistan_arka::OtomatikIslem &i : d.islemler) {
    if (i.zaman.value_or(-1) < double(bas)) continue;
    if (!hepsi && i.tur == QLatin1String("basladi")) continue;
    l << i;
  }
  return l;
}

// Counts the records per turYazisi in order of first appearance: a, b, a gives (a, 2), (b, 1). The
// display names replace the keys only after the count, because the matching compares the raw ones.
QList<QPair<QString, int>> sayimlar(const QList<asistan_arka::OtomatikIslem> &islemler) {
  QList<QPair<QString, int>> l;
  for (const asistan_arka::OtomatikIslem &i : islemler) {
    const QString &t = i.turYazisi;
    bool var = false;
    for (auto &p : l)
      if (p.first == t) {
        ++p.second;
        var = true;
      }
    if (!var) l.append({t, 1});
  }
  for (auto &p : l) p.first = yz_otomatik::turAdi(p.first);
  return l;
}

namespace {
// The QPointer turns null when the dialog is destroyed, so ozetDiyalogu() then gives null and not
// a dangling pointer.
QPointer<QDialog> &_diyalog() {
  static QPointer<QDialog> d;
  return d;
}
}  // namespace

QDialog *ozetDiyalogu() { return _diyalog().data(); }

}  // namespace yz_kilit

namespace {
// Closed only through its buttons: Escape and the window's close do nothing.
class _OzetDiyalogu : public QDialog {
 public:
  using QDialog::QDialog;
  // QDialog sends both Escape and a close event through reject(). accept() does not pass here, so
  // the buttons can still close the dialog.
  void reject() override {}
};

}  // namespace

int &YzKilitEkrani::korumaMs() {
  static int ms = 1000;
  return ms;
}

YzKilitEkrani::YzKilitEkrani(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("YzKilitEkrani"));
  setFocusPolicy(Qt::StrongFocus);
  auto *dis = new QVBoxLayout(this);
  dis->addStretch();
  kart_ = new QFrame(this);
  kart_->setObjectName(QStringLiteral("kilitKarti"));
  kart_->setFixedWidth(380);
  ogeler::rol(kart_, ogeler::Rol::kart, QStringLiteral("#kilitKarti{border-radius:16px;}"));
  auto *v = new QVBoxLayout(kart_);
  v->setContentsMargins(24, 24, 24, 24);
  v->setSpacing(8);
  auto *robot =
      yz_parcalar::yazi(QStringLiteral("🤖"), kart_, ogeler::Rol::metin, QStringLiteral("font-size:40px;"));
  robot->setAlignment(Qt::AlignCenter);
  v->addWidget(robot);
  auto *b = yz_parcalar::yazi(QStringLiteral("Dükkân yapay zekâda"), kart_, ogeler::Rol::metin,
                              QStringLiteral("font-size:22px;font-weight:800;"));
  b->setAlignment(Qt::AlignCenter);
  v->addWidget(b);
  auto *a = yz_parcalar::yazi(
      QStringLiteral("En üst seviyede çalışıyor: yeni paketleri atar, kuryelerle haberleşir, siparişleri "
                     "onaylar."),
      kart_, ogeler::Rol::koyu);
  a->setAlignment(Qt::AlignCenter);
  v->addWidget(a);
  sonIslemEtiketi_ =
      yz_parcalar::yazi(QString(), kart_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  sonIslemEtiketi_->setObjectName(QStringLiteral("sonIslem"));
  sonIslemEtiketi_->setAlignment(Qt::AlignCenter);
  sonIslemEtiketi_->hide();
  v->addWidget(sonIslemEtiketi_);
  auto *d = yz_parcalar::yazi(QStringLiteral("Devam etmek için bir tuşa basın ya da tıklayın"), kart_,
                              ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  d->setAlignment(Qt::AlignCenter);
  v->addWidget(d);
  // Presses on the labels go to the card, which does not handle them, and on to mousePressEvent()
  // of this widget. The loop must come after the labels are made, or a later one would be left
  // out.
  for (QWidget *w : kart_->findChildren<QWidget *>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  dis->addWidget(kart_, 0, Qt::AlignHCenter);
  dis->addStretch();
  connect(&ogretici::yzKilit(), &Gozlenen::degisti, this, [this] { ciz(); });
  ciz();
}

// Shows or hides the layer by the lock. While locked, each drawing also renews cizim_, which
// restarts the press guard of ac().
void YzKilitEkrani::ciz() {
  const std::optional<qint64> kilit = ogretici::yzKilit().deger();
  if (!kilit) {
    hide();
    return;
  }
  cizim_ = isletme_yz_ortak::simdiMs();
  if (sonIslem_) {
    sonIslemEtiketi_->setText(QStringLiteral("Son işlem ") + sonIslem_->zamanYazisi + QStringLiteral(": ") +
                              sonIslem_->aciklama);
    sonIslemEtiketi_->show();
  } else {
    sonIslemEtiketi_->hide();
  }
  show();
  QPointer<YzKilitEkrani> ben(this);
  // Focus is asked for on a later pass of the event loop, after the show; the lock may have been
  // lifted by then, hence the visibility check.
  QTimer::singleShot(0, this, [ben] {
    if (ben && ben->isVisible()) ben->setFocus(Qt::OtherFocusReason);
  });
  oku(*kilit);
}

QCoro::Task<> YzKilitEkrani::oku(qint64 bas) {
  QPointer<YzKilitEkrani> ben(this);
  // A failed read while locked is ignored; the layer stays.
  const std::optional<asistan_arka::OtomatikDurum> c = co_await isletme_yz_ortak::otomatikDurum(kod_);
  if (!ben) co_return;
  Q_EMIT okundu();
  if (!c || !ogretici::yzKilit().deger()) co_return;
  const QList<asistan_arka::OtomatikIslem> l = yz_kilit::islemler(*c, bas, true);
  if (l.isEmpty()) co_return;
  // ciz() starts another read, and oku() calls ciz() again: this comparison ends the circle once
  // the last record is the one already shown.
  if (sonIslem_ && sonIslem_->kimlikHam == l.last().kimlikHam) co_return;
  sonIslem_ = l.last();
  ciz();
}

void YzKilitEkrani::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), tema::renk(tema::Rol::metinOrta, 153));
}

void YzKilitEkrani::mousePressEvent(QMouseEvent *) { ac(); }

void YzKilitEkrani::keyPressEvent(QKeyEvent *olay) {
  // A key held down since before the lock would otherwise unlock as soon as the guard time is
  // over.
  if (olay->isAutoRepeat()) return;
  ac();
}

// Lifts the lock, then shows the summary. With a guard of 1000 ms and a drawing at 5000, a press
// at 5600 is ignored and one at 6000 unlocks.
QCoro::Task<> YzKilitEkrani::ac() {
  QPointer<YzKilitEkrani> ben(this);
  const std::optional<qint64> kilit = ogretici::yzKilit().deger();
  if (!kilit) co_return;
  if (isletme_yz_ortak::simdiMs() - cizim_ < korumaMs()) co_return;
  const qint64 bas = *kilit;
  // Cleared before the wait: the layer goes at once, and a second press finds no lock and cannot
  // open a second summary. The start time had to be copied to bas first, as it is lost here.
  ogretici::yzKilit().ayarla(std::nullopt);
  // Without a state it is unlocked without a summary.
  const std::optional<asistan_arka::OtomatikDurum> c = co_await isletme_yz_ortak::otomatikDurum(kod_);
  if (!ben || !c) co_return;
  co_await ben->ozet(bas, *c);
}

QCoro::Task<> YzKilitEkrani::ozet(qint64 bas, asistan_arka::OtomatikDurum c) {
  const QString kod = kod_;
  const QList<asistan_arka::OtomatikIslem> islemler = yz_kilit::islemler(c, bas, false);
  auto *d = new _OzetDiyalogu(window());
  d->setObjectName(QStringLiteral("yzOzeti"));
  d->setModal(true);
  d->setMaximumWidth(512);
  d->setMaximumHeight(int(window()->height() * 0.85));
  yz_kilit::_diyalog() = d;
  auto *dv = new QVBoxLayout(d);
  auto *k = bilesenler::kaydirmaAlani(d);
  auto *ic = new QWidget;
  auto *v = new QVBoxLayout(ic);
  v->addWidget(yz_parcalar::yazi(QStringLiteral("Siz yokken yapay zekâ"), ic, ogeler::Rol::metin,
                                 QStringLiteral("font-size:18px;font-weight:700;")));
  v->addWidget(yz_parcalar::yazi(isletme_ayar_cihazlar::tarihSaat(Json(bas)) + QStringLiteral("'den bu yana"),
                                 ic, ogeler::Rol::ikincil));
  const QString ozet = c.sonOzet;
  if (!ozet.isEmpty()) {
    auto *o = yz_parcalar::yazi(ozet, ic, ogeler::Rol::basariKutusu,
                                QStringLiteral("padding:8px;border-radius:8px;"));
    o->setObjectName(QStringLiteral("ozetMetni"));
    v->addWidget(o);
  }
  if (!islemler.isEmpty()) {
    auto *cipler = new QWidget(ic);
    auto *ca = new ogeler::AkisDuzeni(cipler, 6);
    for (const auto &[ad, n] : yz_kilit::sayimlar(islemler)) {
      auto *c1 = new QLabel(cipler);
      c1->setObjectName(QStringLiteral("sayimCipi"));
      c1->setTextFormat(Qt::RichText);
      // The label is rich text for the bold number, so the name must be escaped.
      c1->setText(ad.toHtmlEscaped() + QStringLiteral(": <b>") + QString::number(n) + QStringLiteral("</b>"));
      ogeler::rol(c1, ogeler::Rol::zemin, QStringLiteral("border-radius:10px;padding:2px 8px;"));
      ca->addWidget(c1);
    }
    v->addWidget(cipler);
    // Only the last 30 records are listed: 45 records start at index 15, 12 start at 0. The chips
    // above count all of them.
    const int bas30 = qMax(0, int(islemler.size()) - 30);
    for (int i = bas30; i < islemler.size(); ++i) {
      const asistan_arka::OtomatikIslem &o = islemler[i];
      auto *s =
          yz_parcalar::yazi(o.zamanYazisi + QStringLiteral(" · ") + o.aciklama, ic, ogeler::Rol::metin,
                            i > bas30 ? QStringLiteral("border-top:1px solid;padding-top:4px;") : QString());
      s->setObjectName(QStringLiteral("ozetIslemi"));
      v->addWidget(s);
    }
  } else {
    v->addWidget(yz_parcalar::yazi(QStringLiteral("Bu arada bir işlem yapmadı; her şey yolundaydı."), ic,
                                   ogeler::Rol::ikincil));
  }
  auto *hata = yz_parcalar::yazi(QString(), ic, ogeler::Rol::hata);
  hata->setObjectName(QStringLiteral("ozetHatasi"));
  hata->hide();
  auto *dugmeler = new QWidget(ic);
  auto *da = new ogeler::AkisDuzeni(dugmeler, 8);
  if (c.acik) {
    auto *kapat = new QPushButton(QStringLiteral("Kapat, ben devralıyorum"), dugmeler);
    kapat->setObjectName(QStringLiteral("devral"));
    ogeler::rol(kapat, ogeler::Rol::birincil);
    auto *yari = new QPushButton(QStringLiteral("Yarı kontrole geç (ben çalışırken arka planda)"), dugmeler);
    yari->setObjectName(QStringLiteral("yariya"));
    ogeler::rol(yari, ogeler::Rol::uyariKutusu);
    auto *devam = new QPushButton(QStringLiteral("Tam kontrolde devam"), dugmeler);
    devam->setObjectName(QStringLiteral("devam"));
    ogeler::rol(devam, ogeler::Rol::sessiz);
    QPointer<QDialog> dp(d);
    // A failed take-over would leave the AI acting while the owner thinks it
    // stopped: the dialog stays open with the failure, as the half-control
    // button does.
    QObject::connect(kapat, &QPushButton::clicked, d, [dp, kod, hata, kapat, yari, devam] {
      for (QPushButton *b : {kapat, yari, devam}) b->setEnabled(false);
      // A coroutine lambda keeps its captures in the closure, which is gone after this statement,
      // while its parameters are copied into the coroutine frame. So everything needed after the
      // wait is passed as a parameter.
      [](QPointer<QDialog> dp, QString kod, QLabel *hata, QList<QPushButton *> dugmeler) -> QCoro::Task<> {
        QString metin;
        try {
          Json a = json::nesne("acik", false);
          (void)co_await asistan_arka::otomatikAyarla(kod, std::move(a));
        } catch (...) {
          metin = paketler::hataMetni(std::current_exception());
        }
        // Raised after success and failure alike, and before the dialog check, so AsistanAnahtari
        // reads the state again even if the dialog is gone.
        ogretici::yzDegisti().artir();
        if (!dp) co_return;
        if (metin.isEmpty()) {
          dp->accept();
          co_return;
        }
        for (QPushButton *b : dugmeler) b->setEnabled(true);
        hata->setText(metin);
        hata->show();
      }(dp, kod, hata, {kapat, yari, devam});
    });
    QObject::connect(yari, &QPushButton::clicked, d, [dp, kod, hata, kapat, yari, devam] {
      for (QPushButton *b : {kapat, yari, devam}) b->setEnabled(false);
      [](QPointer<QDialog> dp, QString kod, QLabel *hata, QList<QPushButton *> dugmeler) -> QCoro::Task<> {
        const QString yari = QStringLiteral("yari");
        const std::optional<QString> h = co_await yz_kontrol::seviyeAyarla(kod, yari);
        if (!dp) co_return;
        if (!h) {
          dp->accept();
          co_return;
        }
        for (QPushButton *b : dugmeler) b->setEnabled(true);
        hata->setText(*h);
        hata->show();
      }(dp, kod, hata, {kapat, yari, devam});
    });
    QObject::connect(devam, &QPushButton::clicked, d, &QDialog::accept);
    da->addWidget(kapat);
    da->addWidget(yari);
    da->addWidget(devam);
  } else {
    v->addWidget(yz_parcalar::yazi(QStringLiteral("Otomatik mod süresi doldu ya da kapatıldı."), ic,
                                   ogeler::Rol::ikincil));
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), dugmeler);
    tamam->setObjectName(QStringLiteral("tamam"));
    ogeler::rol(tamam, ogeler::Rol::birincil);
    QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
    da->addWidget(tamam);
  }
  v->addWidget(dugmeler);
  v->addWidget(hata);
  // QScrollArea takes ownership of ic, which was made without a parent, and wants its layout in
  // place first.
  k->setWidget(ic);
  dv->addWidget(k);
  co_await bilesenler::diyalogBekle(d);
}

// Takes no room on the screen and only keeps acik_ and seviye_ current. It reads at once, at each
// timer tick, and when the lock or the yzDegisti() counter changes.
AsistanAnahtari::AsistanAnahtari(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("AsistanAnahtari"));
  setFixedSize(0, 0);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(yz_kontrol::okumaAraligiMs());
  connect(zamanlayici_, &QTimer::timeout, this, [this] { oku(); });
  zamanlayici_->start();
  connect(&ogretici::yzKilit(), &Gozlenen::degisti, this, [this] { oku(); });
  connect(&ogretici::yzDegisti(), &GozlenenSayac::degisti, this, [this] { oku(); });
  oku();
}

// Takes over the state and settles a lock pending in bekliyor_: level "tam" sets the lock, another
// level drops the request. A failed read returns early, so the old values and the pending request
// stay for the next one.
QCoro::Task<> AsistanAnahtari::oku() {
  QPointer<AsistanAnahtari> ben(this);
  const std::optional<asistan_arka::OtomatikDurum> c = co_await isletme_yz_ortak::otomatikDurum(kod_);
  if (!ben || !c) co_return;
  acik_ = c->acik;
  seviye_ = yz_kontrol::seviyeOf(*c);
  if (bekliyor_) {
    if (seviye_ == QLatin1String("tam")) {
      const Json &bas = c->baslangicHam;
      if (!bas.is_null() && !bas.is_number()) co_return;  // stays pending
      // A numeric baslangicHam becomes the value of the lock, so the summary reaches back to it
      // and not just to the moment of locking; null falls back to the current time.
      ogretici::yzKilit().ayarla(bas.is_number() ? json::tamSayi(bas) : isletme_yz_ortak::simdiMs());
    }
    bekliyor_ = false;
  }
  Q_EMIT okundu();
}

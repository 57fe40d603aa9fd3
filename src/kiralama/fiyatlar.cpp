/*
 * Edits the rental tariffs of the cars and saves them one car at a time. ayarla takes the loaded
 * cars and prices and ciz builds the cards anew, while the input fields live in alanlar_ and move
 * from the old cards to the new ones, so typed text survives a redraw. kaydet reads a car's
 * fields, sends them to kiralamaFiyatKaydet, shows the outcome in mesaj_ and, on success, calls
 * yenile_ to load again.
 */
#include "kiralama/fiyatlar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kiralama/kiralama_arka.h"
#include "kiralama/kiralama_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"

namespace stok_kiralama {

// This order is both the order of the fields on a card and that of the pairs kaydet sends; the
// keys are also those looked up in the loaded prices.
const QList<QPair<QString, QString>> &Fiyatlar::anahtarlar() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("gunluk"), QStringLiteral("Günlük")},
      {QStringLiteral("haftalik"), QStringLiteral("Haftalık")},
      {QStringLiteral("aylik"), QStringLiteral("Aylık")},
      {QStringLiteral("kmLimitGun"), QStringLiteral("Km sınırı / gün")},
      {QStringLiteral("fazlaKm"), QStringLiteral("Fazla km (TL/km)")},
      {QStringLiteral("depozito"), QStringLiteral("Depozito")},
      {QStringLiteral("yakitKademe"), QStringLiteral("Yakıt 1/8 eksik (TL)")},
      {QStringLiteral("gecikmeTolerans"), QStringLiteral("Gecikme toleransı (saat)")}};
  return l;
}

Fiyatlar::Fiyatlar(QString kod, std::function<QCoro::Task<>()> yenile, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), yenile_(std::move(yenile)) {
  setObjectName(QStringLiteral("fiyatlar"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  mesajEtiketi_ = new QLabel(this);
  mesajEtiketi_->setObjectName(QStringLiteral("fiyatMesaji"));
  mesajEtiketi_->setTextFormat(Qt::PlainText);
  mesajEtiketi_->setWordWrap(true);
  ogeler::rol(mesajEtiketi_, ogeler::Rol::zemin,
              QStringLiteral("padding:8px;border-radius:6px;font-size:13px;"));
  mesajEtiketi_->hide();
  y->addWidget(mesajEtiketi_);
  auto *k = new QWidget(this);
  kartlar_ = new QVBoxLayout(k);
  kartlar_->setContentsMargins(0, 0, 0, 0);
  kartlar_->setSpacing(12);
  y->addWidget(k);
}

// Car 12 and key "gunluk" share the name "12|gunluk". A price not loaded starts as an empty field.
// The new field is hidden because it is not yet in a card.
QLineEdit *Fiyatlar::alan(qint64 arac, const QString &anahtar) {
  const QString a = QString::number(arac) + QLatin1Char('|') + anahtar;
  if (QLineEdit *e = alanlar_.value(a)) return e;
  auto *e = new QLineEdit(fiyatlar_.value(QString::number(arac)).value(anahtar), this);
  e->setObjectName(a);
  e->hide();
  alanlar_.insert(a, e);
  return e;
}

void Fiyatlar::ayarla(QList<kiralama_arka::FiyatAraci> araclar, kiralama_arka::Tarifeler fiyatlar) {
  araclar_ = std::move(araclar);
  // The prices must be in place before ciz, since alan reads them when it makes a field.
  fiyatlar_ = std::move(fiyatlar);
  ciz();
}

void Fiyatlar::ciz() {
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
  // The fields outlive the cards: take them out before the cards go.
  for (QLineEdit *e : std::as_const(alanlar_)) {
    e->hide();
    e->setParent(this);
  }
  bilesenler::duzeniBosalt(kartlar_);
  if (araclar_.isEmpty()) {
    auto *bos = new QLabel(QStringLiteral("Önce Araçlar'dan araç ekleyin."));
    ogeler::rol(bos, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
    kartlar_->addWidget(bos);
    return;
  }
  for (const kiralama_arka::FiyatAraci &a : std::as_const(araclar_)) {
    const qint64 id = a.id;
    auto *ic = new QWidget;
    auto *y = new QVBoxLayout(ic);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(8);
    QString baslik = a.plaka;
    const QString &ad = a.ad;
    if (!ad.isEmpty()) baslik += QStringLiteral(" · ") + ad;
    auto *b = new QLabel(baslik, ic);
    b->setTextFormat(Qt::PlainText);
    ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
    y->addWidget(b);
    QList<QWidget *> kutular;
    for (const auto &[anahtar, etiket] : anahtarlar()) {
      QLineEdit *e = alan(id, anahtar);
      kutular << stok_ortak::etiketliKutu(etiket, e, {}, QString(), true, ic);
      // A field hidden by itself stays hidden when its card appears, so it is shown explicitly.
      e->show();
    }
    y->addWidget(stok_ortak::izgara(kutular, 4, 4, 8, ic));
    // The button keeps the car's id by value, as it outlives this loop.
    auto *kaydetDugmesi = stok_ortak::kucukDugme(
        QStringLiteral("Kaydet"), [this, id] { bilesenler::arkada(kaydet(id), this); }, true, std::nullopt,
        ic);
    kaydetDugmesi->setObjectName(QStringLiteral("fiyatKaydet"));
    auto *h = new QHBoxLayout;
    h->addWidget(kaydetDugmesi);
    h->addStretch();
    y->addLayout(h);
    auto *kart = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12));
    kart->setObjectName(QStringLiteral("fiyatKarti"));
    kartlar_->addWidget(kart);
  }
}

QCoro::Task<> Fiyatlar::kaydet(qint64 arac) {
  QPointer<Fiyatlar> ben(this);
  kiralama_arka::Degerler v;
  for (const auto &[anahtar, etiket] : anahtarlar()) {
    (void)etiket;
    // alan makes a missing field, so text() has one to read here.
    v << qMakePair(anahtar, alan(arac, anahtar)->text());
  }
  try {
    co_await kiralama_arka::kiralamaFiyatKaydet(kod_, arac, v);
  } catch (...) {
    // The tab may have been closed during the call; ben is then null and nothing of it is touched.
    if (!ben) co_return;
    ben->mesaj_ = stok_ortak::stokHata(std::current_exception());
    ben->mesajEtiketi_->setText(ben->mesaj_);
    ben->mesajEtiketi_->show();
    co_return;
  }
  if (!ben) co_return;
  ben->mesaj_ = QStringLiteral("Fiyat kaydedildi.");
  ben->mesajEtiketi_->setText(ben->mesaj_);
  ben->mesajEtiketi_->show();
  // The function is copied into this coroutine's frame, since the reload may delete the tab
  // together with yenile_ while it still runs.
  std::function<QCoro::Task<>()> yenile = ben->yenile_;
  if (yenile) co_await yenile();
}

}  // namespace stok_kiralama

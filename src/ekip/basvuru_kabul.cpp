/*
 * Draws the answer controls for one application to an ad and sends the acceptance or rejection.
 * `ciz` rebuilds the row from the application's status and the shared `KabulDurumu`, which holds
 * whether the editor is open, the start and end entered and the last error. Clicks change that
 * state and draw again; `basSec` fills in the start, and `yanitla` checks the entries, sends the
 * answer and then calls `yanitlandi_`. Both coroutines hold the state by shared pointer, so they
 * can finish after the page has replaced the row.
 */
#include "ekip/basvuru_kabul.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ekip/ilan_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/tema.h"
#include "veri/ilanlar.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"

namespace ilan {

namespace {
// `ciz` draws a badge only for a status with a role here and takes its words from `basvuruRozeti`,
// so both functions must know the same statuses. An unanswered application has an empty status and
// gets no badge.
std::optional<ogeler::Rol> ilanRozetRolu(const QString &durum) {
  if (durum == QLatin1String("firmaKabul")) return ogeler::Rol::uyariKutusu;
  if (durum == QLatin1String("firmaRed")) return ogeler::Rol::zemin;
  if (durum == QLatin1String("kuryeKabul")) return ogeler::Rol::basariKutusu;
  if (durum == QLatin1String("kuryeRed")) return ogeler::Rol::hataKutusu;
  return std::nullopt;
}
}  // namespace

// Local time without the year, in the shape of the "gg.aa ss:dd" placeholder in `ciz`.
QString kisaSaat(qint64 ms) {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
  return metin::ikiHane(t.date().day()) + QLatin1Char('.') + metin::ikiHane(t.date().month()) +
         QLatin1Char(' ') + metin::ikiHane(t.time().hour()) + QLatin1Char(':') +
         metin::ikiHane(t.time().minute());
}

std::optional<QString> basvuruRozeti(const QString &durum) {
  if (durum == QLatin1String("firmaKabul")) return QStringLiteral("Kabul edildi · kuryenin onayı bekleniyor");
  if (durum == QLatin1String("firmaRed")) return QStringLiteral("Reddedildi");
  if (durum == QLatin1String("kuryeKabul")) return QStringLiteral("Kurye kabul etti · kuryeleriniz arasında");
  if (durum == QLatin1String("kuryeRed")) return QStringLiteral("Kurye işe başlamayı kabul etmedi");
  return std::nullopt;
}

// The first shift is added for the courier's refusal too; only the firm's own rejection leaves it
// out.
QString basvuruRozetMetni(const ekip_arka::Basvuru &b) {
  const std::optional<QString> r = basvuruRozeti(b.durum);
  if (!r) return {};
  QString s = *r;
  if (b.ilkMesai && b.durum != QLatin1String("firmaRed"))
    s += QStringLiteral(" · ilk mesai ") + kisaSaat(b.ilkMesai->bas) + QStringLiteral("–") +
         tema::saatMetni(b.ilkMesai->bit);
  return s;
}

// `bitisDakika` counts minutes from midnight and must be below 1440, or the `QTime` is invalid. An
// end not after the start belongs to the next day: from 22:00, 360 gives 06:00 on the same date,
// which is earlier, so a day is added. Equal times therefore make a shift of 24 hours.
QDateTime ilkMesaiBitisi(const QDateTime &bas, int bitisDakika) {
  QDateTime bit(bas.date(), QTime(bitisDakika / 60, bitisDakika % 60));
  if (bit <= bas) bit = bit.addSecs(86400);
  return bit;
}

// A state passed in lets a rebuilt row continue with the open editor and its entries; with null
// the row starts a fresh one.
BasvuruKabul::BasvuruKabul(QString kod, QString ilan, ekip_arka::Basvuru basvuru,
                           std::function<void()> yanitlandi, std::shared_ptr<KabulDurumu> durum, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ilan_(std::move(ilan)),
      basvuru_(std::move(basvuru)),
      yanitlandi_(std::move(yanitlandi)),
      d_(durum ? std::move(durum) : std::make_shared<KabulDurumu>()) {
  setObjectName(QStringLiteral("basvuruKabul"));
  // The newest row registers itself, so a picker opened from an earlier row can find the one to
  // redraw.
  d_->satir = this;
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  ciz();
}

void BasvuruKabul::ciz() {
  // The button that called for the redraw sits in the old content, so that content has to outlive
  // the click being handled.
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  layout()->addWidget(icerik_);
  auto *akis = new ogeler::AkisDuzeni(icerik_, 6);
  const QString durum = basvuru_.durum;
  const QString kucukOlcu = QStringLiteral("font-size:12px;");
  if (const auto rol = ilanRozetRolu(durum)) {
    auto *r = new QLabel(basvuruRozetMetni(basvuru_), icerik_);
    r->setObjectName(QStringLiteral("durumRozeti"));
    ogeler::rol(r, *rol, QStringLiteral("font-size:12px;padding:2px 8px;border-radius:8px;"));
    akis->addWidget(r);
  }
  // The firm can still change its own answer, but once the courier has accepted or refused, these
  // buttons no longer appear.
  const bool cevaplanabilir =
      durum.isEmpty() || durum == QLatin1String("firmaKabul") || durum == QLatin1String("firmaRed");
  if (cevaplanabilir && !d_->acik) {
    auto *kabul =
        new QPushButton(durum == QLatin1String("firmaKabul") ? QStringLiteral("İlk mesaiyi değiştir")
                                                             : QStringLiteral("Kabul et"),
                        icerik_);
    kabul->setObjectName(QStringLiteral("kabulEt"));
    ogeler::rol(kabul, ogeler::Rol::birincil, kucukOlcu);
    connect(kabul, &QPushButton::clicked, this, [this] {
      d_->acik = true;
      ciz();
    });
    akis->addWidget(kabul);
    // A rejected application can only be accepted; an accepted one can still be rejected.
    if (durum != QLatin1String("firmaRed")) {
      auto *reddet = new QPushButton(QStringLiteral("Reddet"), icerik_);
      reddet->setObjectName(QStringLiteral("reddet"));
      ogeler::rol(reddet, ogeler::Rol::sessiz, kucukOlcu);
      connect(reddet, &QPushButton::clicked, this, [this] { bilesenler::arkada(yanitla(false), this); });
      akis->addWidget(reddet);
    }
  }
  if (d_->acik) {
    auto *et = new QLabel(QStringLiteral("İlk mesai"), icerik_);
    ogeler::rol(et, ogeler::Rol::metin, kucukOlcu);
    akis->addWidget(et);
    auto *bas = new QPushButton(
        d_->bas ? kisaSaat(d_->bas->toMSecsSinceEpoch()) : QStringLiteral("gg.aa ss:dd"), icerik_);
    bas->setObjectName(QStringLiteral("basSec"));
    ogeler::rol(bas, ogeler::Rol::sessiz, kucukOlcu);
    connect(bas, &QPushButton::clicked, this, [this] { bilesenler::arkada(basSec(), this); });
    akis->addWidget(bas);
    akis->addWidget(new QLabel(QStringLiteral("–"), icerik_));
    // The text goes into the shared state unchecked and is parsed in `yanitla`. Nothing is redrawn
    // here, as that would replace the field being edited.
    auto *bit = new SaatKutusu(
        d_->bitis, [this](const QString &t) { d_->bitis = t; }, false, 64, icerik_);
    bit->setObjectName(QStringLiteral("bitis"));
    akis->addWidget(bit);
    auto *sor = new QPushButton(QStringLiteral("Kabul et ve kuryeye sor"), icerik_);
    sor->setObjectName(QStringLiteral("kabulSor"));
    ogeler::rol(sor, ogeler::Rol::birincil, kucukOlcu);
    connect(sor, &QPushButton::clicked, this, [this] { bilesenler::arkada(yanitla(true), this); });
    akis->addWidget(sor);
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), icerik_);
    vazgec->setObjectName(QStringLiteral("editoruKapat"));
    ogeler::rol(vazgec, ogeler::Rol::baglanti, kucukOlcu);
    // Only the editor closes; the start and end entered stay in the state and are there when it
    // opens again.
    connect(vazgec, &QPushButton::clicked, this, [this] {
      d_->acik = false;
      ciz();
    });
    akis->addWidget(vazgec);
  }
  // The error is drawn outside the editor's branch because a rejection can fail while the editor
  // is closed.
  if (!d_->hata.isEmpty()) {
    auto *h = new QLabel(d_->hata, icerik_);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hata, kucukOlcu);
    akis->addWidget(h);
  }
}

QCoro::Task<> BasvuruKabul::basSec() {
  // The pickers belong to the window, not to this row: the page redraws its
  // rows when the ads change, and the choice then goes to the row that shows
  // this application at that moment.
  const std::shared_ptr<KabulDurumu> d = d_;
  QPointer<QWidget> pencere(window());
  const QDateTime simdiT = simdi();
  const QDateTime ilk = d->bas.value_or(simdiT);
  // The bounds run from yesterday to 365 days ahead: on 10 March 2025, from 9 March 2025 to 10
  // March 2026. The picker starts at the earlier choice, or at today.
  const auto gun = co_await stok_ortak::tarihSecici(pencere, ilk.date(), simdiT.addSecs(-86400).date(),
                                                    simdiT.addSecs(31536000).date());
  if (!pencere || !gun) co_return;
  // `bas` is written only after both pickers have answered, so cancelling the time also drops the
  // new date and keeps the old start.
  const auto saat = co_await stok_ortak::saatSecici(pencere, QTime(ilk.time().hour(), ilk.time().minute()));
  if (!pencere || !saat) co_return;
  d->bas = QDateTime(*gun, QTime(saat->hour(), saat->minute()));
  // If no row exists at this moment the cast gives null, and the start waits in the state for the
  // next row that shares it.
  if (auto *s = qobject_cast<BasvuruKabul *>(d->satir.data())) s->ciz();
}

QCoro::Task<> BasvuruKabul::yanitla(bool kabul) {
  QPointer<BasvuruKabul> ben(this);
  // The state and the action outlive a row that a redraw of the page
  // replaced meanwhile.
  const std::shared_ptr<KabulDurumu> d = d_;
  const auto yanitlandi = yanitlandi_;
  // An earlier error disappears at once instead of standing there while the new answer is being
  // sent.
  d->hata.clear();
  ciz();
  // Both stay empty for a rejection, which needs no shift and skips the check of the entries.
  std::optional<qint64> bas, bit;
  if (kabul) {
    const std::optional<int> dk = saatDakika(d->bitis);
    if (!d->bas || !dk) {
      d->hata = QStringLiteral("İlk mesainin başlangıcını ve bitiş saatini girin.");
      ciz();
      co_return;
    }
    bas = d->bas->toMSecsSinceEpoch();
    bit = ilkMesaiBitisi(*d->bas, *dk).toMSecsSinceEpoch();
  }
  // Copied before the wait, since the members go away with the row.
  const QString tel = basvuru_.tel;
  const QString kod = kod_, ilan = ilan_;
  try {
    co_await ilanlar::yanitla(kod, ilan, tel, kabul, bas, bit);
  } catch (...) {
    // The editor stays open with its entries for another try, and `yanitlandi` is not called. If
    // the row is gone, the error stays in the state for its successor to draw.
    d->hata = paketler::hataMetni(std::current_exception());
    if (ben) ben->ciz();
    co_return;
  }
  d->acik = false;
  if (ben) ciz();
  // The card reads the applications again even when a redraw of the page
  // (the stand-in or another computer writing the ad) replaced this row while
  // the answer was on its way: the new row would otherwise keep the old state.
  if (yanitlandi) yanitlandi();
}

}  // namespace ilan

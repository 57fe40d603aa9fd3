/*
 * Controls for orders that come from delivery platforms, and for the kitchen's preparation time.
 * The badge and the platform box work from the order's platform key, and the box keeps a support
 * number per platform in the preferences. The automatic pool switch and the preparation time read
 * their state from the backend on construction and draw nothing of it until it is known. The three
 * interactive widgets keep their state in members and call their own ciz after a change. Their
 * backend calls run as detached coroutines holding a QPointer, so a widget closed meanwhile is
 * left alone.
 */
#include "siparis/platform_kontrolleri.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHash>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/tercihler.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparisler.h"
#include "tema/tema.h"
#include "veri/hazirlik_ayari.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using tema::Rol;

namespace siparisler {

// The key must match exactly; an unknown one gives nothing, and the callers choose their own
// fallback.
std::optional<Platform> platform(const QString &anahtar) {
  static const QHash<QString, Platform> tablo = {
      {QStringLiteral("trendyol"), {QStringLiteral("Trendyol Yemek"), QStringLiteral("TY")}},
      {QStringLiteral("yemeksepeti"), {QStringLiteral("Yemeksepeti"), QStringLiteral("YS")}},
      {QStringLiteral("getir"), {QStringLiteral("Getir"), QStringLiteral("G")}},
      {QStringLiteral("migros"), {QStringLiteral("Migros Yemek"), QStringLiteral("MY")}},
  };
  const auto i = tablo.constFind(anahtar);
  if (i == tablo.constEnd()) return std::nullopt;
  return *i;
}

}  // namespace siparisler

namespace siparisler::detail {

// An unknown platform leaves a hidden label of size zero, so a caller can put the badge into a
// layout without checking the key first.
PlatformRozeti::PlatformRozeti(const QString &anahtar, QWidget *ust) : QLabel(ust) {
  setObjectName(QStringLiteral("platformRozeti"));
  const auto p = platform(anahtar);
  if (!p) {
    setFixedSize(0, 0);
    hide();
    return;
  }
  setText(p->kisa);
  setToolTip(p->ad);
  tema::stilVer(
      this,
      QStringLiteral("background:%1;color:%2;font-size:9pt;font-weight:900;border-radius:3px;padding:0 3px;"
                     "margin-right:4px;")
          .arg(tema::platformRengi(anahtar).name(), renk::css(renk::Rol::markaUstu)));
}

PlatformKutusu::PlatformKutusu(Json siparis, std::function<void()> yenile, QWidget *ust)
    : QFrame(ust), siparis_(std::move(siparis)), yenile_(std::move(yenile)) {
  setObjectName(QStringLiteral("platformKutusu"));
  ogeler::rol(this, ogeler::Rol::platformKutusu, QStringLiteral("QFrame#platformKutusu{border-radius:8px;}"));
  // The storage key is derived from the order, so `siparis_` has to be set before this read, and
  // the read has to precede the first ciz.
  kayitli_ = Tercihler::ortak().metin(anahtar());
  auto *y = new QVBoxLayout(this);
  auto *ust1 = new QHBoxLayout;
  const QString p = siparis_arka::platformu(siparis_);
  ust1->addWidget(new PlatformRozeti(p, this));
  // A platform missing from the table is named by its raw key.
  const auto bilgi = platform(p);
  auto *ad = new QLabel((bilgi ? bilgi->ad : p) + QStringLiteral(" siparişi"), this);
  tema::stilVer(ad, QStringLiteral("font-weight:bold;"));
  ust1->addWidget(ad, 1);
  yenileDugmesi_ = new QPushButton(QStringLiteral("↻ Yenile"), this);
  yenileDugmesi_->setObjectName(QStringLiteral("yenile"));
  // The button stays disabled for a fixed 1.5 seconds, which keeps repeated presses away; it does
  // not follow the end of `yenile_`. The timer is bound to this widget, so it does not fire after
  // the box is destroyed.
  connect(yenileDugmesi_, &QPushButton::clicked, this, [this] {
    yenileniyor_ = true;
    ciz();
    if (yenile_) yenile_();
    QTimer::singleShot(1500, this, [this] {
      yenileniyor_ = false;
      ciz();
    });
  });
  ust1->addWidget(yenileDugmesi_);
  y->addLayout(ust1);
  auto *hatirlatma =
      new QLabel(QStringLiteral("Ürün ve ödeme şekli değişikliği platformdan yapılır; platform "
                                "değişikliği bize gönderir (dakikada bir)."),
                 this);
  hatirlatma->setWordWrap(true);
  y->addWidget(hatirlatma);
  // The number row has a widget of its own so that ciz can empty and rebuild it without touching
  // the title and the refresh button.
  numara_ = new QWidget(this);
  new QHBoxLayout(numara_);
  numara_->layout()->setContentsMargins(0, 0, 0, 0);
  y->addWidget(numara_);
  ciz();
}

// One entry per platform, such as "platformDestek:getir", so a number saved on one order appears
// on that platform's other orders too.
QString PlatformKutusu::anahtar() const {
  return QStringLiteral("platformDestek:") + siparis_arka::platformu(siparis_);
}

// Both Enter and the save button end here. Saving an empty field stores an empty text, after which
// ciz offers to add a number again. The text must be read before ciz, which drops the field.
void PlatformKutusu::kaydet() {
  const QString n = alan_ ? alan_->text().trimmed() : QString();
  Tercihler::ortak().yaz(anahtar(), json::ss(n));
  kayitli_ = n;
  duzenliyor_ = false;
  ciz();
}

void PlatformKutusu::ciz() {
  yenileDugmesi_->setText(yenileniyor_ ? QStringLiteral("Yenileniyor…") : QStringLiteral("↻ Yenile"));
  yenileDugmesi_->setEnabled(!yenileniyor_);
  auto *y = static_cast<QHBoxLayout *>(numara_->layout());
  // The typed text is carried over into the new field, since the refresh button and its timer also
  // redraw while a number is being edited.
  const QString onceki = alan_ ? alan_->text() : QString();
  bilesenler::duzeniBosalt(y);
  // The field went with the emptied row; the pointer is cleared so that outside editing it reads
  // as no field.
  alan_ = nullptr;
  y->addWidget(new QLabel(QStringLiteral("Müşteri hizmetleri:"), numara_));
  if (duzenliyor_) {
    alan_ = new QLineEdit(onceki, numara_);
    alan_->setObjectName(QStringLiteral("destekAlani"));
    alan_->setPlaceholderText(QStringLiteral("Destek numarası"));
    alan_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(alan_, &QLineEdit::returnPressed, this, &PlatformKutusu::kaydet);
    y->addWidget(alan_, 1);
    auto *k = new QPushButton(QStringLiteral("Kaydet"), numara_);
    k->setObjectName(QStringLiteral("kaydet"));
    connect(k, &QPushButton::clicked, this, &PlatformKutusu::kaydet);
    y->addWidget(k);
    alan_->setFocus();
  } else if (!kayitli_.isEmpty()) {
    auto *ara = new QPushButton(QStringLiteral("📞 ") + kayitli_, numara_);
    ara->setObjectName(QStringLiteral("ara"));
    ara->setFlat(true);
    // The number is captured by value as it was when drawn. White space is taken out for the
    // address, so "12 34" opens "tel:1234" while the button keeps the spaced form.
    connect(ara, &QPushButton::clicked, this, [n = kayitli_] {
      QString rakam = n;
      rakam.remove(QRegularExpression(QStringLiteral("\\s")));
      QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + rakam));
    });
    y->addWidget(ara);
    auto *d = new QPushButton(QStringLiteral("değiştir"), numara_);
    d->setObjectName(QStringLiteral("degistir"));
    d->setFlat(true);
    connect(d, &QPushButton::clicked, this, [this] {
      duzenliyor_ = true;
      ciz();
      // This has to follow ciz, which creates the field; it starts empty because there was no
      // earlier field to copy from.
      alan_->setText(kayitli_);
    });
    y->addWidget(d);
  } else {
    auto *e = new QPushButton(QStringLiteral("+ Numara ekle"), numara_);
    e->setObjectName(QStringLiteral("numaraEkle"));
    connect(e, &QPushButton::clicked, this, [this] {
      duzenliyor_ = true;
      ciz();
    });
    y->addWidget(e);
  }
  y->addStretch();
}

// `gomulu` selects the compact form for use inside another panel: no margins, no surface of its
// own, short button text and the explanation as a tooltip.
OtomatikHavuzAnahtari::OtomatikHavuzAnahtari(QString kod, bool gomulu, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), gomulu_(gomulu) {
  setObjectName(QStringLiteral("otomatikHavuz"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(gomulu_ ? 0 : 10, gomulu_ ? 0 : 8, gomulu_ ? 0 : 10, gomulu_ ? 0 : 8);
  dugme_ = new QPushButton(this);
  dugme_->setObjectName(QStringLiteral("havuzDugmesi"));
  connect(dugme_, &QPushButton::clicked, this, &OtomatikHavuzAnahtari::degistir);
  y->addWidget(dugme_);
  aciklama_ = new QLabel(this);
  aciklama_->setWordWrap(true);
  ogeler::rol(aciklama_, ogeler::Rol::ikincil, QStringLiteral("font-size:11pt;"));
  y->addWidget(aciklama_);
  hataEtiketi_ = new QLabel(this);
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata);
  y->addWidget(hataEtiketi_);
  if (!gomulu_) {
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the "::" of a namespaced class name as "--"; a renamed class or
    // namespace must be changed in this selector too.
    ogeler::rol(this, ogeler::Rol::yuzey,
                QStringLiteral("siparisler--detail--OtomatikHavuzAnahtari{border-radius:10px;}"));
  }
  ciz();
  // The lambda ends with the constructor while its coroutine may still be waiting, so the widget
  // and the code are passed as parameters, which live in the coroutine's frame. After a failed
  // read `acik_` stays empty and the switch stays hidden.
  auto oku = [](QPointer<OtomatikHavuzAnahtari> ben, QString kod) -> QCoro::Task<> {
    bool c = false;
    try {
      c = co_await siparis_arka::otomatikHavuz(kod);
    } catch (...) {
      // The switch stays not yet known.
      co_return;
    }
    if (!ben) co_return;
    ben->acik_ = c;
    ben->ciz();
  };
  oku(QPointer<OtomatikHavuzAnahtari>(this), kod_);
}

// Asks for the opposite of the known state and then shows the state the backend answers, not the
// one asked for. On a failure `acik_` is left as it was, so the button still tells the old state.
// The first ciz only clears the previous error.
void OtomatikHavuzAnahtari::degistir() {
  hata_.clear();
  ciz();
  auto is = [](QPointer<OtomatikHavuzAnahtari> ben, QString kod, bool istenen) -> QCoro::Task<> {
    try {
      const bool c = co_await siparis_arka::otomatikHavuzAyarla(kod, istenen);
      if (!ben) co_return;
      ben->acik_ = c;
    } catch (...) {
      const QString h = paketler::hataMetni(std::current_exception());
      if (!ben) co_return;
      ben->hata_ = h;
    }
    ben->ciz();
  };
  is(QPointer<OtomatikHavuzAnahtari>(this), kod_, !acik_.value_or(false));
}

void OtomatikHavuzAnahtari::ciz() {
  // With no known state the whole widget is hidden and nothing below may run, since it reads the
  // value of `acik_`.
  setVisible(acik_.has_value());
  if (!acik_) return;
  const bool a = *acik_;
  if (gomulu_)
    dugme_->setText(a ? QStringLiteral("Oto havuz: Açık") : QStringLiteral("Oto havuz: Kapalı"));
  else
    dugme_->setText(a ? QStringLiteral("Gelen siparişler otomatik havuza: Açık")
                      : QStringLiteral("Gelen siparişler otomatik havuza: Kapalı"));
  const QString aciklama =
      a ? QStringLiteral("Gelen sipariş burada kaydolur ve hemen havuza geçer.")
        : QStringLiteral("Gelen sipariş burada onayınızı bekler; onaylayınca havuza geçer.");
  dugme_->setToolTip(gomulu_ ? aciklama : QString());
  ogeler::rol(dugme_, a ? ogeler::Rol::markaCip : ogeler::Rol::markaCizgili,
              QStringLiteral("QPushButton{border-radius:14px;padding:4px 12px;font-weight:600;}"));
  aciklama_->setText(aciklama);
  aciklama_->setVisible(!gomulu_);
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!gomulu_ && !hata_.isEmpty());
}

// The field checker must exist before ciz can build the editor. The first ciz leaves the row empty
// because there are no figures yet; oku fetches them and draws again.
TahminiHazirlik::TahminiHazirlik(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("tahminiHazirlik"));
  duzen_ = new QHBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(4);
  denetim_ = new AlanDenetimi(this);
  ciz();
  oku();
}

// Runs at the start and again after each save. A failure or an empty answer keeps the figures
// already shown, and `rakamlar_` is never set back to empty once filled.
void TahminiHazirlik::oku() {
  auto is = [](QPointer<TahminiHazirlik> ben, QString kod) -> QCoro::Task<> {
    std::optional<hazirlik_ayari::Rakamlar> c;
    try {
      c = co_await hazirlik_ayari::rakamlar(kod);
    } catch (...) {
      // The figures stay as they were.
      co_return;
    }
    if (!ben || !c) co_return;
    ben->rakamlar_ = c;
    ben->ciz();
  };
  is(QPointer<TahminiHazirlik>(this), kod_);
}

void TahminiHazirlik::kaydet() {
  // A base that is no whole number of minutes is named beside the field and
  // not written; the field keeps it.
  if (!alan_ || !denetim_->denetle()) return;
  bool tamam = false;
  const int dk = alan_->text().trimmed().toInt(&tamam);
  // Text that passes the check but is no number sends the base as it was last read, so the write
  // changes nothing; "45" sends 45. Reading `rakamlar_` is valid here because ciz creates the
  // field only when the figures are present.
  const Json deger = tamam ? Json(dk) : rakamlar_->taban;
  auto is = [](QPointer<TahminiHazirlik> ben, QString kod, Json dk) -> QCoro::Task<> {
    try {
      co_await hazirlik::tabanYaz(kod, dk);
    } catch (...) {
      if (ben) bilesenler::bildir(ben, paketler::hataMetni(std::current_exception()), true);
    }
    // Success and failure both come here: the editor closes and the figures are read again, so the
    // row shows what the backend holds even after a refused write.
    if (!ben) co_return;
    ben->duzenliyor_ = false;
    ben->ciz();
    ben->oku();
  };
  is(QPointer<TahminiHazirlik>(this), kod_, deger);
}

void TahminiHazirlik::ciz() {
  // Kept because oku can redraw while the base is being edited; the text typed so far moves into
  // the new field.
  const QString onceki = alan_ ? alan_->text() : QString();
  bilesenler::duzeniBosalt(duzen_);
  alan_ = nullptr;
  if (!rakamlar_) return;
  const hazirlik_ayari::Rakamlar &r = *rakamlar_;
  // A duration that cannot be read as whole minutes shows as missing.
  const auto dakika = [](const std::optional<QString> &d) { return d.value_or(QStringLiteral("—")); };
  QString m = QStringLiteral("Tahmini hazırlanma şu an <b>~%1 dk</b> (taban %2 dk + mutfak yükü)")
                  .arg(dakika(r.hazirlikDk), dakika(r.tabanDk));
  // The measured average is an optional extra: it is left out when there is none, when it is not a
  // number (the comparison is then false) and when its size reaches ten million.
  if (const auto &ort = r.ortalama; ort && std::fabs(*ort) < 1e7)
    m += QStringLiteral("<span style=\"color:%1\"> · son 7 gün ölçülen ort. %2 dk</span>")
             .arg(renk::css(renk::Rol::metinSonuk), para::sayiTr(*ort, 0, 1));
  auto *e = new QLabel(m, this);
  e->setObjectName(QStringLiteral("hazirlikMetni"));
  // Wraps where the register leaves the list less than its line.
  e->setWordWrap(true);
  ogeler::rol(e, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  duzen_->addWidget(e);
  if (!duzenliyor_) {
    auto *d = new QPushButton(QStringLiteral("değiştir"), this);
    d->setObjectName(QStringLiteral("degistir"));
    d->setFlat(true);
    ogeler::rol(d, ogeler::Rol::sonukBaglanti, QStringLiteral("QPushButton{text-decoration:underline;}"));
    connect(d, &QPushButton::clicked, this, [this] {
      duzenliyor_ = true;
      ciz();
      // Filled after ciz, because the field does not exist before `duzenliyor_` is drawn. It
      // starts from the base as text, not from the estimate that includes the kitchen's load.
      alan_->setText(rakamlar_->tabanMetni);
    });
    duzen_->addWidget(d);
  } else {
    duzen_->addWidget(new QLabel(QStringLiteral("taban "), this));
    alan_ = new QLineEdit(onceki, this);
    alan_->setObjectName(QStringLiteral("tabanAlani"));
    alan_->setFixedWidth(48);
    alan_->setInputMethodHints(Qt::ImhDigitsOnly);
    duzen_->addWidget(alan_);
    duzen_->addWidget(new QLabel(QStringLiteral(" dk"), this));
    auto *k = new QPushButton(QStringLiteral("Kaydet"), this);
    k->setObjectName(QStringLiteral("kaydet"));
    k->setFlat(true);
    connect(k, &QPushButton::clicked, this, &TahminiHazirlik::kaydet);
    duzen_->addWidget(k);
    // Whole minutes, at most a day's; the message follows the button.
    denetim_->ekle(alan_, alan_denetimi::adetKurali(true, 24 * 60), false);
    duzen_->addWidget(denetim_->etiket(alan_, this));
  }
  duzen_->addStretch(1);
}

}  // namespace siparisler::detail

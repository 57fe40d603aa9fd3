/*
 * Provides a microphone button for the chat and one for orders, and turns a spoken order into
 * JSON. A click in AsistanMikrofonu or SiparisMikrofonu sets dinliyor_ and starts
 * SesTanima::dinle(); the flag falls only when the result callback runs, and ciz() derives the
 * look from the flags. Both wrap a CizimiSaklananDugme in a Nabiz, whose pulse changes only an
 * opacity, so the button's stored pixmap can serve frame after frame. In the chat, a new answer
 * handed to ayarla() may be read aloud and may start listening again through cevabaGec().
 */
#include "ortak/ses/ses_mikrofon.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "servis/konusma.h"
#include "tema/tema.h"
#include "veri/ses_cagrilari.h"

namespace {
const QString kMikrofon = QStringLiteral("🎤");

// The button keeps its fixed size: a minimum size in the sheet is the size
// inside the border, and with a border it grew the button past its frame.
}  // namespace

// ---------------------------------------------------------------------------

void CizimiSaklananDugme::paintEvent(QPaintEvent *) {
  QStyleOptionToolButton o;
  initStyleOption(&o);
  const qreal oran = devicePixelRatioF();
  // A hover, a new text or a screen of another scale changes the key and so forces a new drawing;
  // otherwise the stored one is used.
  const Anahtar a{size(), oran, o.state, o.text, palette().cacheKey(), font().key()};
  if (cizim_.isNull() || !(a == anahtar_)) {
    // The pixmap is in device pixels: a 40 by 40 button at a ratio of 1.5 needs 60 by 60. Setting
    // the ratio on it lets the painter go on using the widget's own coordinates.
    cizim_ = QPixmap((QSizeF(size()) * oran).toSize());
    cizim_.setDevicePixelRatio(oran);
    cizim_.fill(tema::renk(tema::Rol::saydam));
    QPainter c(&cizim_);
    // As a painter on the button starts.
    c.setFont(font());
    c.setPen(palette().color(foregroundRole()));
    style()->drawComplexControl(QStyle::CC_ToolButton, &o, &c, this);
    anahtar_ = a;
  }
  QPainter(this).drawPixmap(0, 0, cizim_);
}

void CizimiSaklananDugme::changeEvent(QEvent *olay) {
  cizim_ = QPixmap();  // a new style, palette, font or state
  QToolButton::changeEvent(olay);
}

bool CizimiSaklananDugme::event(QEvent *olay) {
  // A new role gives the button another look before any style event.
  if (olay->type() == QEvent::DynamicPropertyChange) cizim_ = QPixmap();
  return QToolButton::event(olay);
}

// ---------------------------------------------------------------------------

Nabiz::Nabiz(QWidget *cocuk, bool etkin, QWidget *ust) : QWidget(ust), cocuk_(cocuk) {
  auto *l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(cocuk_);
  efekt_ = new QGraphicsOpacityEffect(this);
  efekt_->setOpacity(1);
  cocuk_->setGraphicsEffect(efekt_);
  animasyon_ = new QVariantAnimation(this);
  // 0 → 1 → 0 over 2 s: 1 s each way.
  animasyon_->setDuration(2000);
  animasyon_->setStartValue(0.0);
  animasyon_->setKeyValueAt(0.5, 1.0);
  animasyon_->setEndValue(0.0);
  animasyon_->setLoopCount(-1);
  // Opacity runs opposite to the value: 0 gives 1, 0.5 gives 0.75 and 1 gives 0.5, the faintest
  // point.
  connect(animasyon_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant &v) { efekt_->setOpacity(1 - 0.5 * v.toDouble()); });
  etkinlestir(etkin);
}

void Nabiz::etkinlestir(bool etkin) {
  etkin_ = etkin;
  if (etkin) {
    if (animasyon_->state() != QAbstractAnimation::Running) animasyon_->start();
  } else {
    animasyon_->stop();
    // Stopping leaves the opacity wherever the pulse was, so it is put back to full.
    efekt_->setOpacity(1);
  }
}

bool Nabiz::calisiyor() const { return animasyon_->state() == QAbstractAnimation::Running; }
double Nabiz::opaklik() const { return efekt_->opacity(); }

// ---------------------------------------------------------------------------

int AsistanMikrofonu::cevapGecikmesiMs = 200;

AsistanMikrofonu::AsistanMikrofonu(Metin gonder, bool mesgul, std::optional<QString> sonCevap,
                                   Metin yaziliyor, QWidget *ust)
    : QWidget(ust),
      gonder_(std::move(gonder)),
      yaziliyor_(std::move(yaziliyor)),
      mesgul_(mesgul),
      sonAlinan_(std::move(sonCevap)) {
  // The answer on screen when the chat opens is never read.
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setSingleShot(true);
  connect(zamanlayici_, &QTimer::timeout, this, [this] {
    if (sonAlinan_) cevabaGec(*sonAlinan_);
  });

  auto *satir = new QHBoxLayout(this);
  satir->setContentsMargins(0, 0, 0, 0);
  dugme_ = new CizimiSaklananDugme;
  dugme_->setText(kMikrofon);
  dugme_->setFixedSize(40, 40);
  tema::stilVer(dugme_, QStringLiteral("QToolButton { border-radius: 20px; }"));
  QFont f = dugme_->font();
  f.setPixelSize(18);
  dugme_->setFont(f);
  connect(dugme_, &QToolButton::clicked, this, &AsistanMikrofonu::tiklandi);
  nabiz_ = new Nabiz(dugme_);
  satir->addWidget(nabiz_);

  kutular_ = new QWidget;
  auto *dikey = new QVBoxLayout(kutular_);
  dikey->setContentsMargins(0, 0, 0, 0);
  dikey->setSpacing(0);
  surekli_ = new QCheckBox(QStringLiteral("sürekli"));
  sesliOku_ = new QCheckBox(QStringLiteral("sesli oku"));
  for (QCheckBox *k : {surekli_, sesliOku_}) {
    ogeler::rol(k, ogeler::Rol::ikincil, QStringLiteral("QCheckBox { font-size: 12px; }"));
    dikey->addWidget(k);
  }
  connect(sesliOku_, &QCheckBox::toggled, this, [](bool acik) {
    if (!acik) SesTanima::okumayiKes();
  });
  kutular_->setVisible(false);
  satir->addWidget(kutular_);

  hataEtiketi_ = new QLabel;
  hataEtiketi_->setWordWrap(true);
  hataEtiketi_->setMaximumWidth(220);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata, QStringLiteral("font-size: 12px;"));
  hataEtiketi_->setVisible(false);
  satir->addWidget(hataEtiketi_);
  ciz();
}

AsistanMikrofonu::~AsistanMikrofonu() {
  zamanlayici_->stop();
  if (dinliyor_) SesTanima::durdur();
  SesTanima::okumayiKes();
}

void AsistanMikrofonu::ayarla(bool mesgul, std::optional<QString> sonCevap) {
  mesgul_ = mesgul;
  // An answer that arrives with mesgul set is not remembered, so it is still new in the call that
  // clears the flag. A text equal to the last one counts as already handled.
  if (sonCevap && sonCevap != sonAlinan_ && !mesgul_) {
    sonAlinan_ = sonCevap;
    // Nothing is read or restarted until the microphone has been used once. A second answer
    // restarts the timer: with 200 ms and answers at 0 and 150, it fires once, at 350, for the
    // second.
    if (kullanildi_) zamanlayici_->start(cevapGecikmesiMs);
  }
  ciz();
}

void AsistanMikrofonu::tiklandi() {
  if (mesgul_ || okuyor_) return;
  // Stopping does not clear dinliyor_ here; the result callback does, so the listening look stays
  // until that has run.
  if (dinliyor_)
    SesTanima::durdur();
  else
    dinlemeyeBasla();
}

// The callbacks hold a QPointer since they may run after the widget is gone. A failure only stores
// its text; dinliyor_ is cleared by the result callback alone, so after an exception both are
// called, the result with an empty text that is not sent.
void AsistanMikrofonu::dinlemeyeBasla() {
  if (dinliyor_) return;
  dinliyor_ = true;
  kullanildi_ = true;
  hata_.clear();
  ciz();
  QPointer<AsistanMikrofonu> ben(this);
  auto sonuc = [ben](QString metin) {
    if (!ben) return;
    ben->dinliyor_ = false;
    ben->ciz();
    if (!metin.isEmpty() && ben->gonder_) ben->gonder_(metin);
  };
  auto hata = [ben](QString metin) {
    if (!ben) return;
    ben->hata_ = metin;
    ben->ciz();
  };
  auto ara = [ben](QString metin) {
    if (ben && ben->yaziliyor_) ben->yaziliyor_(metin);
  };
  // The lambda has no captures and takes everything as parameters, which the coroutine keeps in
  // its frame; captures would die with the temporary closure at the end of the statement.
  [](QPointer<AsistanMikrofonu> ben, SesTanima::Metin sonuc, SesTanima::Metin hata,
     SesTanima::Metin ara) -> QCoro::Task<> {
    try {
      co_await SesTanima::dinle(ben.data(), QString::fromUtf8("asistan"), sonuc, hata, ara, false);
    } catch (const std::exception &e) {
      hata(QString::fromUtf8(e.what()));
      sonuc(QString());
    }
  }(ben, sonuc, hata, ara);
}

// The text is a copy because ayarla() may replace sonAlinan_ during the reading. The two boxes act
// independently: with only "sürekli" ticked, listening starts again without any reading.
QCoro::Task<> AsistanMikrofonu::cevabaGec(QString cevap) {
  QPointer<AsistanMikrofonu> ben(this);
  if (sesliOku_->isChecked()) {
    okuyor_ = true;
    ciz();
    co_await SesTanima::oku(this, cevap);
    if (!ben) co_return;
    okuyor_ = false;
    ciz();
  }
  if (surekli_->isChecked()) dinlemeyeBasla();
}

void AsistanMikrofonu::ciz() {
  const bool sonuk = mesgul_ || okuyor_;
  // The role polishes the button anew, and drops its kept drawing, only when
  // it changes (listening starts or stops): the chat calls this on each message.
  ogeler::rol(dugme_, dinliyor_ ? ogeler::Rol::tehlikeSecim : ogeler::Rol::koyuCizgiliCip);
  dugme_->setToolTip(dinliyor_ ? QStringLiteral("Dinliyorum — durdurmak için tıklayın")
                               : QStringLiteral("Konuşarak sorun"));
  // Must come before the dimming below: stopping the pulse sets the opacity to 1, which would undo
  // it.
  nabiz_->etkinlestir(dinliyor_);
  // Half opacity while busy: the pulse's effect carries it when not listening.
  if (!dinliyor_)
    static_cast<QGraphicsOpacityEffect *>(dugme_->graphicsEffect())->setOpacity(sonuk ? 0.5 : 1);
  kutular_->setVisible(kullanildi_);
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
}

// ---------------------------------------------------------------------------

SiparisMikrofonu::SiparisMikrofonu(Metin konusulanSiparis, bool buyuk, QWidget *ust)
    : QWidget(ust), konusulan_(std::move(konusulanSiparis)), buyuk_(buyuk) {
  auto *l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  dugme_ = new CizimiSaklananDugme;
  dugme_->setText(kMikrofon);
  QFont f = dugme_->font();
  f.setPixelSize(buyuk_ ? 22 : 18);
  dugme_->setFont(f);
  if (buyuk_) {
    dugme_->setFixedHeight(56);
    dugme_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    dugme_->setFixedSize(44, 44);
  }
  // Half the side of 44 makes the small button round; the large one, 56 high, has corners of 12.
  tema::stilVer(dugme_, QStringLiteral("QToolButton { border-radius: %1px; }").arg(buyuk_ ? 12 : 22));
  connect(dugme_, &QToolButton::clicked, this, &SiparisMikrofonu::tiklandi);
  nabiz_ = new Nabiz(dugme_);
  l->addWidget(nabiz_);
  ciz();
}

SiparisMikrofonu::~SiparisMikrofonu() {
  if (dinliyor_) SesTanima::durdur();
}

void SiparisMikrofonu::tiklandi() {
  if (dinliyor_) {
    // The user taps again when the order is complete.
    SesTanima::durdur();
    return;
  }
  dinliyor_ = true;
  hata_.clear();
  ciz();
  QPointer<SiparisMikrofonu> ben(this);
  auto sonuc = [ben](QString metin) {
    if (!ben) return;
    ben->dinliyor_ = false;
    ben->ciz();
    if (!metin.isEmpty() && ben->konusulan_) ben->konusulan_(metin);
  };
  auto hata = [ben](QString metin) {
    if (!ben) return;
    ben->hata_ = metin;
    ben->ciz();
    // The failure also goes out as a signal, since the button itself shows it only by its look and
    // a tooltip.
    Q_EMIT ben->hataOldu(metin);
  };
  [](QPointer<SiparisMikrofonu> ben, SesTanima::Metin sonuc, SesTanima::Metin hata) -> QCoro::Task<> {
    try {
      // The ara callback is empty here: recognised text reaches the owner only through sonuc.
      co_await SesTanima::dinle(ben.data(), QString::fromUtf8("siparis"), sonuc, hata, {}, true);
    } catch (const std::exception &e) {
      hata(QString::fromUtf8(e.what()));
      sonuc(QString());
    }
  }(ben, sonuc, hata);
}

// An error outranks listening in both the role and the tooltip, so tiklandi() must clear hata_
// before drawing.
void SiparisMikrofonu::ciz() {
  // A failure shows until the next tap; it ends the listening at once,
  // before anything is drawn.
  ogeler::rol(dugme_, !hata_.isEmpty() ? ogeler::Rol::hataYaziKenarli
                      : dinliyor_      ? ogeler::Rol::hataDoluKenarli
                                       : ogeler::Rol::acikCip);
  if (!hata_.isEmpty())
    dugme_->setToolTip(hata_);
  else
    dugme_->setToolTip(dinliyor_ ? QStringLiteral("Dinliyorum — bitince tıklayın")
                                 : QStringLiteral("Siparişi söyleyin (yapay zekâ forma doldurur)"));
  nabiz_->etkinlestir(dinliyor_);
}

// ---------------------------------------------------------------------------

QCoro::Task<Json> ses_mikrofon::konusmayiCoz(QString firma, QString metin) {
  // An AgHatasi or a std::exception does not leave this function: it comes back as an object with
  // a text in "hata", which is the key for callers to test.
  try {
    const Json cevap = co_await ses_cagrilari::siparisMetniniCoz(firma, metin);
    // An answer that is not an object becomes an empty one, so the caller can look up keys without
    // checking the type.
    co_return cevap.is_object() ? cevap : Json::object();
  } catch (const AgHatasi &) {
    // No answer at all: the backend is unreachable.
    Json h = Json::object();
    h["hata"] = "Yapay zekâya ulaşılamadı; ürünleri elle seçin.";
    co_return h;
  } catch (const std::exception &e) {
    QString t = QString::fromUtf8(e.what());
    if (t.startsWith(QLatin1String("Exception: "))) t = t.mid(11);
    // No text, or one that reports an unreachable server, gets the same hint as the network error
    // above.
    if (t.isEmpty() || t.startsWith(QStringLiteral("Sunucuya ulaşılamadı")))
      t = QStringLiteral("Yapay zekâya ulaşılamadı; ürünleri elle seçin.");
    Json h = Json::object();
    h["hata"] = t.toStdString();
    co_return h;
  }
}

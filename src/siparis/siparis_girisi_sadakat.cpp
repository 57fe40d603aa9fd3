/*
 * Lets the person taking an order redeem a coupon, points or a stamp gift, and shows the discount
 * this brings. Edits go straight into the host's choice through ayar_.secim, then degisti()
 * schedules a preview and redraws. The host passes lines and phone back through guncelle(), which
 * starts the account lookup and the preview when their inputs have changed. Both wait on
 * single-shot timers, then run as coroutines that check canli_ and that their question is still
 * current before storing an answer. ciz() rebuilds the view from ayar_, bilgi_, indirim_ and
 * hata_, so these must be set before it is called.
 */
#include "siparis/siparis_girisi_sadakat.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/kasa/kasa_sadakat.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "veri/sadakat.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

// Unused parts are left out instead of being sent as empty or 0, so an untouched choice gives an
// empty object.
Json SadakatSecimi::parametreler() const {
  Json m = Json::object();
  const QString k = kupon.trimmed();
  if (!k.isEmpty()) m["kupon"] = json::ss(k);
  if (puan > 0) m["puan"] = puan;
  if (hediye) m["hediye"] = true;
  return m;
}

bool SadakatSecimi::etkin() const { return !kupon.trimmed().isEmpty() || puan > 0 || hediye; }

void SadakatSecimi::temizle() {
  kupon.clear();
  puan = 0;
  hediye = false;
}

namespace siparis_girisi {

double puanOku(const QString &metin) {
  const auto d = para::virgulluOku(metin);
  return d && *d > 0 ? para::yuvarla(*d) : 0;
}

// The cut comes after upper-casing because that can lengthen a text ("ß" becomes "SS"). " ab 12 "
// gives "AB12".
QString kuponOku(const QString &metin) {
  QString t;
  for (const QChar c : metin)
    if (!c.isSpace()) t += c;
  return t.toUpper().left(20);
}

}  // namespace siparis_girisi

SadakatAlani::SadakatAlani(Ayar ayar, QWidget *ust) : QWidget(ust), ayar_(std::move(ayar)) {
  setObjectName(QStringLiteral("sadakatAlani"));
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rolVer(this, ogeler::Rol::uyariKutusu, QStringLiteral("#sadakatAlani{border-radius:8px;}"));
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(8, 6, 8, 6);
  // One line while it fits; in a narrow column the parts go on as many lines
  // as they need, never past the field's right edge.
  auto *satirAlani = new QWidget(this);
  auto *satir = new ogeler::AkisDuzeni(satirAlani, 8);
  dikey->addWidget(satirAlani);
  // Without the callback tel_ stays null, so later code has to test it before use.
  if (ayar_.telefonDegisti) {
    tel_ = new QLineEdit(ayar_.telefon, this);
    tel_->setPlaceholderText(QStringLiteral("Müşteri telefonu"));
    tel_->setFixedWidth(160);
    tel_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // The typed number only goes to the host here. ayar_.telefon changes when the host hands it
    // back through guncelle(), and that is what starts the lookup.
    connect(tel_, &QLineEdit::textEdited, this, [this](const QString &t) { ayar_.telefonDegisti(t); });
    satir->addWidget(tel_);
  }
  etiket_ = new QLabel(this);
  damga_ = new QLabel(this);
  hediye_ = new QCheckBox(this);
  puanBilgi_ = new QLabel(this);
  puanEtiket_ = new QLabel(QStringLiteral("Puan kullan "), this);
  puan_ = new QLineEdit(this);
  puan_->setPlaceholderText(QStringLiteral("0"));
  puan_->setFixedWidth(80);
  hepsi_ = new QPushButton(QStringLiteral("hepsi"), this);
  hepsi_->setFlat(true);
  kupon_ = new QLineEdit(ayar_.secim ? ayar_.secim->kupon : QString(), this);
  kupon_->setPlaceholderText(QStringLiteral("Kupon kodu"));
  kupon_->setFixedWidth(140);
  indirimEtiket_ = new QLabel(this);
  ogeler::rolVer(indirimEtiket_, ogeler::Rol::basariKoyu, QStringLiteral("font-weight:bold;"));
  for (QWidget *w :
       {static_cast<QWidget *>(etiket_), static_cast<QWidget *>(damga_), static_cast<QWidget *>(hediye_),
        static_cast<QWidget *>(puanBilgi_), static_cast<QWidget *>(puanEtiket_),
        static_cast<QWidget *>(puan_), static_cast<QWidget *>(hepsi_), static_cast<QWidget *>(kupon_),
        static_cast<QWidget *>(indirimEtiket_)})
    satir->addWidget(w);
  hataEtiket_ = new QLabel(this);
  hataEtiket_->setWordWrap(true);
  ogeler::rolVer(hataEtiket_, ogeler::Rol::hataMetni, QStringLiteral("font-size:11px;"));
  dikey->addWidget(hataEtiket_);
  if (ayar_.secim && ayar_.secim->puan > 0) puan_->setText(deger::gercekMetni(ayar_.secim->puan));

  // textEdited fires for typing but not for setText(), so the field can be filled from code
  // without starting another round. With no secim the inputs do nothing.
  connect(kupon_, &QLineEdit::textEdited, this, [this](const QString &t) {
    if (!ayar_.secim) return;
    ayar_.secim->kupon = siparis_girisi::kuponOku(t);
    degisti();
  });
  connect(puan_, &QLineEdit::textEdited, this, [this](const QString &t) {
    if (!ayar_.secim) return;
    ayar_.secim->puan = siparis_girisi::puanOku(t);
    degisti();
  });
  connect(hepsi_, &QPushButton::clicked, this, [this] {
    if (!ayar_.secim) return;
    const double bakiye = bilgi_ ? bilgi_->puan : 0;
    // setText() does not emit textEdited, so the choice has to be set by hand here.
    puan_->setText(deger::gercekMetni(bakiye));
    ayar_.secim->puan = bakiye;
    degisti();
  });
  connect(hediye_, &QCheckBox::toggled, this, [this](bool acik) {
    // toggled also fires when code changes the box. The comparison stops a change that the choice
    // already holds from asking for a new preview.
    if (!ayar_.secim || ayar_.secim->hediye == acik) return;
    ayar_.secim->hediye = acik;
    degisti();
  });

  bilgiZamani_ = new QTimer(this);
  bilgiZamani_->setSingleShot(true);
  bilgiZamani_->setInterval(400);
  connect(bilgiZamani_, &QTimer::timeout, this, [this] { bilgiSor(bekleyenTel_); });
  onizlemeZamani_ = new QTimer(this);
  onizlemeZamani_->setSingleShot(true);
  onizlemeZamani_->setInterval(350);
  connect(onizlemeZamani_, &QTimer::timeout, this, [this] {
    // With nothing redeemed or no lines there is nothing to ask. Writing 0 clears an earlier
    // discount and error and still tells the host.
    const bool sor =
        ayar_.secim && ayar_.secim->etkin() && ayar_.kalemler.is_array() && !ayar_.kalemler.empty();
    if (!sor) {
      yaz(0, {});
      return;
    }
    const bool tamam = kasa_sadakat::telefonTamam(ayar_.telefon);
    const QString k = ayar_.secim->kupon.trimmed();
    sadakat::OnizlemeIstegi istek;
    istek.kod = ayar_.kod;
    istek.kalemler = ayar_.kalemler;
    // An incomplete phone is left out of the request, so a coupon can be previewed before the
    // customer is known.
    if (tamam) istek.telefon = ayar_.telefon;
    if (!k.isEmpty()) istek.kupon = k;
    istek.puan = ayar_.secim->puan;
    istek.hediye = ayar_.secim->hediye;
    // The signature travels with the request, so onizlemeSor() can tell on return whether the
    // choice has moved on.
    onizlemeSor(sonImza_, std::move(istek));
  });
  // sonTel_ starts empty, so an empty phone starts no lookup. A signature always contains
  // separators and so differs from the empty sonImza_: the first preview timer starts even when
  // nothing is chosen.
  bilgiOku();
  onizle();
  ciz();
}

// Lookups still waiting hold their own reference to this flag, so they can read it after the field
// is gone.
SadakatAlani::~SadakatAlani() { *canli_ = false; }

// Joins everything a preview depends on into one text. A new input to OnizlemeIstegi that can
// change while the field is open must be added here too, or its change would not trigger a new
// preview.
QString SadakatAlani::imza() const {
  const SadakatSecimi bos;
  const SadakatSecimi &s = ayar_.secim ? *ayar_.secim : bos;
  return json::qs(ayar_.kalemler.dump()) + QLatin1Char('|') + ayar_.telefon + QLatin1Char('|') + s.kupon +
         QLatin1Char('|') + deger::gercekMetni(s.puan) + QLatin1Char('|') +
         (s.hediye ? QStringLiteral("true") : QStringLiteral("false"));
}

void SadakatAlani::guncelle(const Json &kalemler, const QString &telefon) {
  ayar_.kalemler = kalemler;
  ayar_.telefon = telefon;
  // setText() moves the cursor to the end, so it runs only when the text differs. Otherwise each
  // redraw by the host would disturb typing.
  if (tel_ && tel_->text() != telefon) tel_->setText(telefon);
  if (ayar_.secim) {
    // The stored coupon is the cleaned one, so a typed "ab" turns into "AB" at the host's next
    // redraw.
    if (kupon_->text() != ayar_.secim->kupon) kupon_->setText(ayar_.secim->kupon);
    // Clears the field after the host has reset the points, but leaves text that reads as 0, such
    // as a lone "0" at the start of "0,5".
    if (ayar_.secim->puan == 0 && siparis_girisi::puanOku(puan_->text()) > 0) puan_->clear();
    if (hediye_->isChecked() != ayar_.secim->hediye) {
      const QSignalBlocker b(hediye_);
      hediye_->setChecked(ayar_.secim->hediye);
    }
  }
  bilgiOku();
  onizle();
  ciz();
}

void SadakatAlani::bilgiOku() {
  // The host may redraw often with the same phone; only a changed one restarts the wait.
  if (ayar_.telefon == sonTel_) return;
  sonTel_ = ayar_.telefon;
  bilgiZamani_->stop();
  if (kasa_sadakat::telefonTamam(ayar_.telefon)) {
    bekleyenTel_ = ayar_.telefon;
    bilgiZamani_->start();
  } else if (bilgi_) {
    bilgi_.reset();
    ciz();
  }
}

// tel is taken by value because bekleyenTel_ may change while the lookup is waiting.
QCoro::Task<> SadakatAlani::bilgiSor(QString tel) {
  auto canli = canli_;
  std::optional<sadakat::MusteriSadakati> cevap;
  try {
    cevap = co_await sadakat::musteriSadakati(ayar_.kod, tel);
  } catch (...) {
    // A failure counts as no customer record.
    cevap.reset();
  }
  // The flag is tested first: once it is false, no member may be touched. The phone test drops an
  // answer for a number that has since been replaced.
  if (!*canli || ayar_.telefon != tel) co_return;
  if (cevap)
    bilgi_ = *cevap;
  else
    bilgi_.reset();
  ciz();
  Q_EMIT bilgiGeldi();
}

void SadakatAlani::onizle() {
  const QString i = imza();
  if (i == sonImza_) return;
  // Stored now and not when the timer fires, so an answer still on its way becomes outdated at the
  // moment of the change.
  sonImza_ = i;
  onizlemeZamani_->stop();
  onizlemeZamani_->start();
}

QCoro::Task<> SadakatAlani::onizlemeSor(QString istekImzasi, sadakat::OnizlemeIstegi istek) {
  auto canli = canli_;
  double indirim = 0;
  QString hata;
  try {
    indirim = co_await sadakat::indirimOnizle(std::move(istek));
  } catch (...) {
    // A failed preview counts as no discount, with its message shown. It passes the same checks
    // below as a good answer.
    indirim = 0;
    hata = paketler::hataMetni(std::current_exception());
  }
  // Only the answer for what is on screen now counts.
  if (!*canli) co_return;
  if (istekImzasi != sonImza_) {
    Q_EMIT eskiCevapAtildi();
    co_return;
  }
  yaz(indirim, hata);
}

// The host's callback runs after the redraw and before onizlendi(), so it must not delete this
// field.
void SadakatAlani::yaz(double indirim, QString hata) {
  indirim_ = indirim;
  hata_ = std::move(hata);
  ciz();
  if (ayar_.indirimDegisti) ayar_.indirimDegisti(indirim_);
  Q_EMIT onizlendi();
}

// The last discount stays on screen until the new preview has answered.
void SadakatAlani::degisti() {
  onizle();
  ciz();
}

void SadakatAlani::ciz() {
  const bool tamam = kasa_sadakat::telefonTamam(ayar_.telefon);
  const QString tur = bilgi_ ? bilgi_->tur : QString();
  // tur is empty without a record, so damgaKipi and puanKipi both imply that bilgi_ is set. The
  // dereferences further down rely on this.
  const bool damgaKipi = tamam && tur == QLatin1String("damga");
  const bool puanKipi = tamam && tur == QLatin1String("puan");
  const int boy = ayar_.buyuk ? 15 : 13;
  const QString yaziStili = QStringLiteral("QLabel,QCheckBox,QLineEdit{font-size:%1px;}").arg(boy);
  // The property remembers the size already applied, so the walk over all children is not repeated
  // on each redraw.
  if (property("yaziStili").toString() != yaziStili) {
    setProperty("yaziStili", yaziStili);
    for (QWidget *w : findChildren<QWidget *>())
      w->setFont([&] {
        QFont f = w->font();
        f.setPixelSize(boy);
        return f;
      }());
  }
  // The customer label.
  if (tamam && bilgi_) {
    // The label text is HTML, so the name is escaped; otherwise a "<" in it would be read as
    // markup.
    QString t = QStringLiteral("<b>%1</b>")
                    .arg((bilgi_->ad.value_or(QStringLiteral("Yeni müşteri"))).toHtmlEscaped());
    const double sayi = bilgi_->siparisSayisi;
    if (sayi > 0) t += QStringLiteral(" · ") + deger::gercekMetni(sayi) + QStringLiteral(". sipariş");
    etiket_->setText(t);
    etiket_->show();
  } else {
    etiket_->hide();
  }
  QString hediyeMetni;
  if (bilgi_) {
    if (bilgi_->hediyeUrun)
      hediyeMetni = bilgi_->hediyeUrunAd.value_or(QStringLiteral("ürün"));
    else
      hediyeMetni = para::tlKisa(bilgi_->hediyeTutar);
  }
  if (damgaKipi) {
    const int kart = bilgi_->damgaSayisi;
    const int damga = bilgi_->damga;
    QString daireler;
    // Draws at most 20 circles for long cards, while the figures beside them stay exact. With 3 of
    // 5 stamps this gives "●●●○○ 3/5".
    for (int i = 0; i < std::min(kart, 20); ++i)
      daireler += i < damga ? QStringLiteral("●") : QStringLiteral("○");
    damga_->setText(daireler + QStringLiteral(" %1/%2").arg(damga).arg(kart));
    damga_->setToolTip(QStringLiteral("%1 siparişte 1 hediye: %2").arg(kart).arg(hediyeMetni));
    damga_->show();
  } else {
    damga_->hide();
  }
  const double hediyeSayisi = bilgi_ ? bilgi_->hediye : 0;
  if (damgaKipi && hediyeSayisi > 0) {
    hediye_->setText(
        QStringLiteral("🎁 Hediye kullan (%1) · %2").arg(deger::gercekMetni(hediyeSayisi), hediyeMetni));
    hediye_->show();
  } else {
    hediye_->hide();
  }
  if (puanKipi) {
    QString bakiye = para::tlKisa(bilgi_->puan);
    // Cuts the last three characters of the tlKisa() text, so this depends on that format keeping
    // an ending of that length.
    bakiye.chop(3);
    // arg() has no "%%" escape: the first percent sign stays and %2 is replaced, so a rate of 5
    // reads "%5 kazanır", the Turkish way of writing it.
    puanBilgi_->setText(
        QStringLiteral("Puan <b>%1</b> (%%2 kazanır)").arg(bakiye, deger::gercekMetni(bilgi_->puanYuzde)));
    puanBilgi_->show();
  } else {
    puanBilgi_->hide();
  }
  // Hiding the inputs changes only the view; the points held in secim are left as they are.
  const bool puanKullan = puanKipi && bilgi_->puan > 0;
  puanEtiket_->setVisible(puanKullan);
  puan_->setVisible(puanKullan);
  hepsi_->setVisible(puanKullan);
  indirimEtiket_->setVisible(indirim_ > 0);
  indirimEtiket_->setText(QStringLiteral("İndirim −") + para::tlKisa(indirim_));
  hataEtiket_->setVisible(!hata_.isEmpty());
  hataEtiket_->setText(hata_);
}

/*
 * Draws the loyalty strip of a sale and previews the discount for the chosen coupon, points or
 * gift. An edit is not stored here: it goes out through the callbacks in `geri_`, and the owner
 * hands the new values back through `guncelle`. `degisti` then compares them with the last ones
 * and starts a timer for the customer look-up, the discount preview or both. Answers come back
 * asynchronously and are applied only if the phone, or the signature of all inputs, is still the
 * one they were asked for. `ciz` shows the result without touching the input fields.
 */
#include "ortak/kasa/kasa_sadakat.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "veri/sadakat.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace kasa_sadakat {

// Only the digits 0 to 9 count, so spaces, brackets and a plus sign neither help nor harm. "555 12
// 34" has seven digits and is incomplete.
bool telefonTamam(const QString &telefon) {
  int rakam = 0;
  for (const QChar c : telefon)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++rakam;
  return rakam >= 10;
}

QString hataMetninden(const QString &metin) {
  // Matches lazily from the start of the text up to the first tag, across line breaks, so "x:
  // KASA: Stok yok" becomes "Stok yok". The `^` keeps a later tag in the message, and a text
  // without a tag stays whole.
  static const QRegularExpression kod(QStringLiteral("^.*?(SADAKAT|SIPARIS|KASA):\\s*"),
                                      QRegularExpression::DotMatchesEverythingOption);
  QString m = metin;
  return m.remove(kod);
}

QString hata(std::exception_ptr e) {
  try {
    // Rethrown so that the handlers can sort by type; the pointer must therefore not be null.
    // `ArkaUcHatasi` comes first because its text is in `mesaj`.
    std::rethrow_exception(e);
  } catch (const ArkaUcHatasi &h) {
    return hataMetninden(h.mesaj);
  } catch (const std::exception &h) {
    return hataMetninden(QString::fromUtf8(h.what()));
  } catch (...) {
    // An unknown failure still gets the general text.
    return hataMetninden(QStringLiteral("İşlem yapılamadı."));
  }
}

// Spaces go before the cut, so they do not use up the 20 characters: " yaz 10" becomes "YAZ10".
// The Turkish capitals turn "i" into "İ".
QString kuponNormal(const QString &yazilan) {
  QString s = kasa_ortak::trBuyuk(yazilan);
  s.erase(std::remove_if(s.begin(), s.end(), [](QChar c) { return c.isSpace(); }), s.end());
  return s.left(20);
}

// Text that does not parse counts as 0, so a half-typed value does no harm.
double sayiOku(const QString &yazilan) { return para::virgulluOku(yazilan).value_or(0); }

// An argument left out keeps the present value. To clear a field, pass an empty text, 0 or false,
// not `nullopt`.
SadakatSecimi SadakatSecimi::kopya(std::optional<QString> kupon, std::optional<double> puan,
                                   std::optional<bool> hediye) const {
  return SadakatSecimi(kupon.value_or(kupon_), puan.value_or(puan_), hediye.value_or(hediye_));
}

// Choices that are not set are left out altogether, so an empty selection gives an empty object.
Json SadakatSecimi::parametreler() const {
  Json p = Json::object();
  const QString k = kupon_.trimmed();
  if (!k.isEmpty()) p["kupon"] = k.toStdString();
  if (puan_ > 0) {
    // Whole points are written as an integer, 50 rather than 50.0, while 12.5 stays as it is. The
    // bound keeps the value well inside the range of `qint64` before the cast.
    if (puan_ == std::floor(puan_) && std::fabs(puan_) < 1e15)
      p["puan"] = qint64(puan_);
    else
      p["puan"] = puan_;
  }
  if (hediye_) p["hediye"] = true;
  return p;
}

bool SadakatSecimi::aktif() const { return !kupon_.trimmed().isEmpty() || puan_ > 0 || hediye_; }

namespace {

// The stamps of one card: filled ones first.
class DamgaKarti : public QWidget {
 public:
  // At most 20 circles are drawn, 14 px apart: a card of 30 stamps is 280 px wide. A negative
  // count gives an empty widget.
  DamgaKarti(int toplam, int dolu, QWidget *ust) : QWidget(ust), toplam_(std::min(toplam, 20)), dolu_(dolu) {
    setObjectName(QStringLiteral("damgalar"));
    setFixedSize(std::max(0, toplam_) * 14, 14);
    setProperty("daire", std::max(0, toplam_));
    setProperty("dolu", std::clamp(dolu_, 0, std::max(0, toplam_)));
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < toplam_; ++i) {
      p.setPen(renk::rol(renk::Rol::uyariKoyu));
      // More stamps than circles just fill them all, so `dolu_` needs no clamping here.
      p.setBrush(i < dolu_ ? renk::rol(renk::Rol::uyari) : renk::rol(renk::Rol::yuzey));
      p.drawEllipse(QRectF(i * 14 + 1, 1, 11, 11));
    }
  }

 private:
  int toplam_, dolu_;
};

}  // namespace

KasaSadakatAlani::KasaSadakatAlani(QString kod, Json kalemler, QString telefon, SadakatSecimi secim,
                                   Geri geri, bool kasa, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      kalemler_(std::move(kalemler)),
      telefon_(std::move(telefon)),
      secim_(std::move(secim)),
      geri_(std::move(geri)),
      kasa_(kasa) {
  setObjectName(QStringLiteral("sadakatAlani"));
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(this, ogeler::Rol::uyariKutusu, QStringLiteral("#sadakatAlani{border-radius: 10px;}"));
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(8, 6, 8, 6);
  dikey->setSpacing(4);
  musteriSatiri_ = new QHBoxLayout;
  musteriSatiri_->setSpacing(8);
  tel_ = new QLineEdit(telefon_, this);
  tel_->setObjectName(QStringLiteral("telefon"));
  tel_->setPlaceholderText(QStringLiteral("Müşteri telefonu"));
  tel_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  tel_->setMaximumWidth(170);
  // `textEdited` fires only for the user's typing, not for `setText`. That lets `guncelle` write
  // into the fields without sending the change out again.
  connect(tel_, &QLineEdit::textEdited, this, [this](const QString &t) {
    if (geri_.telefonDegisti) geri_.telefonDegisti(t);
  });
  musteriSatiri_->addWidget(tel_);
  musteriKutusu_ = new QWidget(this);
  musteriSatiri_->addWidget(musteriKutusu_, 1);
  dikey->addLayout(musteriSatiri_);

  auto *ikinci = new QHBoxLayout;
  ikinci->setSpacing(8);
  puanKutusu_ = new QWidget(this);
  auto *pk = new QHBoxLayout(puanKutusu_);
  pk->setContentsMargins(0, 0, 0, 0);
  pk->addWidget(new QLabel(QStringLiteral("Puan kullan "), puanKutusu_));
  puan_ = new QLineEdit(secim_.puan() > 0 ? deger::gercekMetni(secim_.puan()) : QString(), puanKutusu_);
  puan_->setObjectName(QStringLiteral("puan"));
  puan_->setPlaceholderText(QStringLiteral("0"));
  puan_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  puan_->setMaximumWidth(70);
  connect(puan_, &QLineEdit::textEdited, this, [this](const QString &t) {
    const double v = kasa_sadakat::sayiOku(t);
    // Negative or unreadable input becomes 0 points before it is reported. The field keeps what
    // was typed.
    const double p = v > 0 ? para::yuvarla(v) : 0;
    if (geri_.secimDegisti) geri_.secimDegisti(secim_.kopya(std::nullopt, p));
  });
  pk->addWidget(puan_);
  auto *hepsi = new QPushButton(QStringLiteral("hepsi"), puanKutusu_);
  hepsi->setObjectName(QStringLiteral("hepsi"));
  hepsi->setFlat(true);
  ogeler::rol(hepsi, ogeler::Rol::sonukBaglanti, QStringLiteral("text-decoration: underline;"));
  connect(hepsi, &QPushButton::clicked, this, [this] {
    const double bakiye = musteri_ ? musteri_->puan : 0;
    // `setText` does not emit `textEdited`, so the new selection has to be reported by hand on the
    // next line.
    puan_->setText(deger::gercekMetni(bakiye));
    if (geri_.secimDegisti) geri_.secimDegisti(secim_.kopya(std::nullopt, bakiye));
  });
  pk->addWidget(hepsi);
  ikinci->addWidget(puanKutusu_);
  kupon_ = new QLineEdit(secim_.kupon(), this);
  kupon_->setObjectName(QStringLiteral("kupon"));
  kupon_->setPlaceholderText(QStringLiteral("Kupon kodu"));
  kupon_->setMaximumWidth(170);
  connect(kupon_, &QLineEdit::textEdited, this, [this](const QString &t) {
    const QString n = kasa_sadakat::kuponNormal(t);
    // The field is rewritten only when normalising changed something, because `setText` loses the
    // cursor position; the cursor then goes to the end.
    if (n != t) {
      kupon_->setText(n);
      kupon_->setCursorPosition(int(n.size()));
    }
    if (geri_.secimDegisti) geri_.secimDegisti(secim_.kopya(n));
  });
  ikinci->addWidget(kupon_);
  indirim_ = new QLabel(this);
  indirim_->setObjectName(QStringLiteral("indirim"));
  ogeler::rol(indirim_, ogeler::Rol::basariKoyu, QStringLiteral("font-weight: bold;"));
  ikinci->addWidget(indirim_);
  ikinci->addStretch(1);
  dikey->addLayout(ikinci);
  hataYazi_ = new QLabel(this);
  hataYazi_->setObjectName(QStringLiteral("hata"));
  hataYazi_->setWordWrap(true);
  ogeler::rol(hataYazi_, ogeler::Rol::hata);
  dikey->addWidget(hataYazi_);

  telefonZamani_.setSingleShot(true);
  onizlemeZamani_.setSingleShot(true);
  // Reads the phone when the timer fires, not when it was started, so the last number typed is the
  // one looked up.
  connect(&telefonZamani_, &QTimer::timeout, this, [this] { musteriOku(sonTelefon_); });
  connect(&onizlemeZamani_, &QTimer::timeout, this,
          [this] { onizle(kalemler_, telefon_, secim_, sonImza_); });
  ciz();
  // Needed for values given at construction: `ilk_` makes the first call treat the phone as new,
  // and the signature starts the first preview.
  degisti();
}

KasaSadakatAlani::~KasaSadakatAlani() {
  telefonZamani_.stop();
  onizlemeZamani_.stop();
}

// The way back for every change, including those the strip reported itself. Fields are written
// only where they differ, so the one being typed in keeps its cursor.
void KasaSadakatAlani::guncelle(Json kalemler, QString telefon, SadakatSecimi secim) {
  const double oncekiPuan = secim_.puan();
  kalemler_ = std::move(kalemler);
  telefon_ = std::move(telefon);
  secim_ = std::move(secim);
  if (tel_->text() != telefon_) tel_->setText(telefon_);
  if (kupon_->text() != secim_.kupon()) kupon_->setText(secim_.kupon());
  // The points field is emptied only when the selection falls from some points to 0, say from 50
  // after a finished sale. A "0" typed while the selection was already 0 stays, and any other
  // value is left as typed.
  if (secim_.puan() == 0 && !puan_->text().isEmpty() && oncekiPuan != 0) puan_->clear();
  degisti();
  ciz();
}

void KasaSadakatAlani::degisti() {
  const bool tamam = kasa_sadakat::telefonTamam(telefon_);
  if (ilk_ || telefon_ != sonTelefon_) {
    ilk_ = false;
    sonTelefon_ = telefon_;
    telefonZamani_.stop();
    // An incomplete number is not looked up; it only stops a waiting look-up and drops the
    // customer shown.
    if (tamam) {
      telefonZamani_.start(400);
    } else if (musteri_) {
      // After the current frame, so the register's redraw is not torn.
      QPointer<KasaSadakatAlani> ben(this);
      QTimer::singleShot(0, this, [ben] {
        // Tested again because the number may have been completed before this runs, and the
        // customer must then stay.
        if (!ben || kasa_sadakat::telefonTamam(ben->telefon_)) return;
        ben->musteri_.reset();
        ben->ciz();
      });
    }
  }
  // Everything the discount depends on, written as one text. Equal text means an equal request, so
  // a redraw of the register with unchanged values asks nothing.
  Json imzaListesi = Json::array();
  imzaListesi.push_back(kalemler_);
  imzaListesi.push_back(telefon_.toStdString());
  imzaListesi.push_back(secim_.kupon().toStdString());
  imzaListesi.push_back(secim_.puan());
  imzaListesi.push_back(secim_.hediye());
  const QString imza = QString::fromStdString(imzaListesi.dump());
  if (imza == sonImza_) return;
  sonImza_ = imza;
  // Starting a running timer begins it anew, so a quick series of keys leads to one preview, 350
  // ms after the last.
  onizlemeZamani_.start(350);
}

void KasaSadakatAlani::musteriOku(QString tel) {
  QPointer<KasaSadakatAlani> ben(this);
  // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
  // the coroutine's frame, whereas captures would be gone with the lambda at the first wait.
  [](QPointer<KasaSadakatAlani> ben, QString kod, QString tel) -> QCoro::Task<> {
    std::optional<sadakat::KasaMusterisi> cevap;
    try {
      cevap = co_await sadakat::kasaMusterisiOku(kod, tel);
    } catch (...) {
      // A failure counts as no customer record.
      cevap.reset();
    }
    // The number was changed while the answer was on its way; showing it would put one customer's
    // points next to another's phone.
    if (!ben || ben->telefon_ != tel) co_return;
    if (cevap)
      ben->musteri_ = *cevap;
    else
      ben->musteri_.reset();
    ben->ciz();
  }(ben, kod_, std::move(tel));
}

void KasaSadakatAlani::onizle(Json kalemler, QString tel, SadakatSecimi secim, QString imza) {
  const bool tamam = kasa_sadakat::telefonTamam(tel);
  // With no choice made or no lines there is nothing to ask. The owner is still told 0, so that a
  // discount reported earlier does not stay on the sale.
  if (!secim.aktif() || !kalemler.is_array() || kalemler.empty()) {
    onizleme_.reset();
    hata_.clear();
    ciz();
    if (geri_.indirimDegisti) geri_.indirimDegisti(0);
    return;
  }
  // An incomplete phone and an empty coupon are sent as null, not as the partial text.
  Json arg = {{"f", kod_.toStdString()},
              {"kalemler", kalemler},
              {"telefon", tamam ? Json(tel.toStdString()) : Json(nullptr)},
              {"kupon", secim.kupon().trimmed().isEmpty() ? Json(nullptr)
                                                          : Json(secim.kupon().trimmed().toStdString())},
              {"puan", secim.puan()},
              {"hediye", secim.hediye()},
              {"kasa", kasa_}};
  QPointer<KasaSadakatAlani> ben(this);
  [](QPointer<KasaSadakatAlani> ben, Json arg, QString imza) -> QCoro::Task<> {
    std::optional<double> cevap;
    std::exception_ptr hata;
    try {
      cevap = co_await sadakat::kasaIndirimi(arg);
    } catch (...) {
      hata = std::current_exception();
    }
    // If 10 points were typed and then 20, the answer for 10 carries the older signature and is
    // dropped, whichever answer comes first.
    if (!ben || ben->sonImza_ != imza) co_return;
    // Stays 0 after a failure, so the owner hears of no discount while the error text is shown.
    double indirim = 0;
    if (hata) {
      ben->onizleme_.reset();
      ben->hata_ = kasa_sadakat::hata(hata);
    } else {
      ben->onizleme_ = cevap;
      indirim = cevap.value_or(0);
      ben->hata_.clear();
    }
    ben->ciz();
    // Reported last, once the strip's own state is settled, since the callback may well come
    // straight back through `guncelle`.
    if (ben->geri_.indirimDegisti) ben->geri_.indirimDegisti(indirim);
  }(ben, std::move(arg), std::move(imza));
}

// Rebuilds the customer part from `musteri_` and sets the visibility of the rest. It reports
// nothing, so it can be called after any change of state.
void KasaSadakatAlani::ciz() {
  const bool tamam = kasa_sadakat::telefonTamam(telefon_);
  // An empty record stands in when no customer is known, so the lines below need no further test
  // for one.
  const sadakat::KasaMusterisi kayit = musteri_ ? *musteri_ : sadakat::KasaMusterisi();
  const QString &tur = kayit.tur;
  // A card is either of the stamp or of the points kind, so at most one of the two flags is true,
  // and neither with an incomplete phone.
  const bool damgaVar = tur == QLatin1String("damga") && tamam;
  const bool puanVar = tur == QLatin1String("puan") && tamam;
  const QString hediyeYazi = kayit.hediyeUrun ? kayit.hediyeUrunAd.value_or(QStringLiteral("ürün"))
                                              : para::tlYazi(kayit.hediyeTutar);

  // The customer items are rebuilt; the three fields stay, so typing and
  // focus go on undisturbed.
  auto *eski = musteriKutusu_;
  musteriKutusu_ = new QWidget(this);
  musteriKutusu_->setObjectName(QStringLiteral("musteri"));
  // `replaceWidget` hands back the old layout item, which the caller has to delete; the widget in
  // it is a separate matter.
  delete musteriSatiri_->replaceWidget(eski, musteriKutusu_);
  // Not deleted directly: the redraw may have been started by the gift box inside the old
  // container, which is then still handling its own signal.
  bilesenler::cikarSonraSil(eski);
  auto *satir = new QHBoxLayout(musteriKutusu_);
  satir->setContentsMargins(0, 0, 0, 0);
  satir->setSpacing(8);
  if (tamam && musteri_) {
    const std::optional<QString> &ad = kayit.ad;
    // The label shows rich text, so a name with "<" or "&" has to be escaped to appear as written.
    QString m = QStringLiteral("<b>%1</b>").arg((ad ? *ad : QStringLiteral("Yeni müşteri")).toHtmlEscaped());
    if (kayit.siparisSayisi > 0)
      m += QStringLiteral(" · ") + kayit.siparisSayisiYazi.toHtmlEscaped() + QStringLiteral(". sipariş");
    auto *l = new QLabel(m, musteriKutusu_);
    l->setObjectName(QStringLiteral("musteriSatiri"));
    satir->addWidget(l);
  }
  if (damgaVar) {
    const int gerekli = kayit.damgaSayisi;
    const int damga = kayit.damga;
    auto *kart = new QWidget(musteriKutusu_);
    kart->setObjectName(QStringLiteral("damgaKarti"));
    auto *k = new QHBoxLayout(kart);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(2);
    k->addWidget(new DamgaKarti(gerekli, damga, kart));
    auto *sayac = new QLabel(QStringLiteral(" %1/%2").arg(damga).arg(gerekli), kart);
    sayac->setObjectName(QStringLiteral("damgaSayaci"));
    k->addWidget(sayac);
    kart->setToolTip(QStringLiteral("%1 siparişte 1 hediye: ").arg(gerekli) + hediyeYazi);
    satir->addWidget(kart);
    if (kayit.hediye > 0) {
      auto *h = new QCheckBox(
          QStringLiteral("🎁 Hediye kullan (") + kayit.hediyeYazi + QStringLiteral(") · ") + hediyeYazi,
          musteriKutusu_);
      h->setObjectName(QStringLiteral("hediye"));
      // Set before the signal is connected; otherwise each redraw of a ticked box would report a
      // change and could start the next redraw.
      h->setChecked(secim_.hediye());
      ogeler::rol(h, ogeler::Rol::basariZemini, QStringLiteral("border-radius: 10px; padding: 2px 8px;"));
      connect(h, &QCheckBox::toggled, this, [this](bool a) {
        if (geri_.secimDegisti) geri_.secimDegisti(secim_.kopya(std::nullopt, std::nullopt, a));
      });
      satir->addWidget(h);
    }
  }
  if (puanVar) {
    // In "%%3" the first sign stays as text and "%3" is replaced, so a rate of 5 reads "(%5
    // kazanır)". All values go in with one `arg` call, so a percent sign inside one of them is not
    // taken for a place marker.
    auto *b = new QLabel(QStringLiteral("Puan <b>%1</b> <small style=\"color:%2\">(%%3 kazanır)</small>")
                             .arg(para::sayiTr(kayit.puan), renk::css(renk::Rol::metinIkincil),
                                  kayit.puanYuzde.toHtmlEscaped()),
                         musteriKutusu_);
    b->setObjectName(QStringLiteral("puanBakiyesi"));
    satir->addWidget(b);
  }
  satir->addStretch(1);
  // With a balance of 0 there is nothing to spend, so the field is hidden while the balance label
  // above still shows.
  puanKutusu_->setVisible(puanVar && kayit.puan > 0);
  // No preview counts as 0, which hides the discount label.
  const double indirim = onizleme_.value_or(0);
  indirim_->setVisible(indirim > 0);
  indirim_->setText(QStringLiteral("İndirim −") + para::tlYazi(indirim));
  hataYazi_->setVisible(!hata_.isEmpty());
  hataYazi_->setText(hata_);
}

}  // namespace kasa_sadakat

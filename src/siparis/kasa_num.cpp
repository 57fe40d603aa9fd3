/*
 * Takes a sale by amount alone: the keypad builds a text, the text becomes an amount, and the
 * amount becomes an order request without lines. The dialog keeps its state in metin_, sekil_,
 * mesaj_ and two flags, and ciz redraws everything from them after a change. ode runs the sale in
 * a fixed order: approval, saving or queueing, delivery mark, receipt, closing. The button that
 * opens the dialog loads the payment kinds once and lends them to it through a callback.
 */
#include "siparis/kasa_num.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "servis/fis.h"
#include "siparis/odeme_al.h"
#include "siparis/odeme_ortak.h"
#include "siparis/siparis_arka.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparisler::detail {

// The delete key is handled before the length limit, so a full text can still be shortened. Ten
// characters is the limit with the comma counted, a second comma is ignored, and deleting from an
// empty text leaves it empty.
QString tusBas(const QString &metin, const QString &tus) {
  if (tus == QStringLiteral("⌫")) return metin.isEmpty() ? metin : metin.left(metin.size() - 1);
  if (tus == QLatin1String(",") && metin.contains(QLatin1Char(','))) return metin;
  if (metin.size() >= 10) return metin;
  return metin + tus;
}

double kasaNumTutari(const QString &metin) { return yuvarla(sayi(metin)); }

// With no lines in the order, the whole amount travels as ek_ucret: a sale of 50 has empty
// kalemler, teslim_ucreti 0 and ek_ucret 50. The payment kind is sent under both odeme and
// odeme_sekil.
Json kasaNumIstegi(const QString &firma, double tutar, const QString &aciklama, const QString &sekil) {
  Json i = Json::object();
  i["f"] = json::ss(firma);
  i["kalemler"] = Json::array();
  i["musteri"] = Json{{"not", json::ss(aciklama.trimmed())}};
  i["masa"] = nullptr;
  i["odeme"] = json::ss(sekil);
  i["kaynak"] = "elle";
  i["yz"] = false;
  i["gelal"] = true;
  i["teslim_ucreti"] = 0;
  i["ek_ucret"] = sayiJson(tutar);
  i["odeme_sekil"] = json::ss(sekil);
  i["masa_ode"] = false;
  return i;
}

// Builds the fixed parts once; the texts, the enabled state and the payment chips come from the
// ciz call at the end, which needs every widget to exist already.
KasaNumPenceresi::KasaNumPenceresi(QString firma, QString isletmeAdi, std::function<QStringList()> sekiller,
                                   std::function<void()> yenidenOku, QWidget *ust)
    : QDialog(ust),
      firma_(std::move(firma)),
      isletmeAdi_(std::move(isletmeAdi)),
      sekiller_(std::move(sekiller)),
      yenidenOku_(std::move(yenidenOku)) {
  setObjectName(QStringLiteral("kasaNum"));
  setFixedWidth(300);
  auto *k = new QVBoxLayout(this);
  gosterge_ = new QLabel(this);
  gosterge_->setObjectName(QStringLiteral("gosterge"));
  gosterge_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  gosterge_->setMinimumHeight(44);
  k->addWidget(gosterge_);
  auto *tuslar = new QGridLayout;
  const QStringList adlar{"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", QStringLiteral("⌫")};
  for (int i = 0; i < adlar.size(); ++i) {
    auto *t = new QPushButton(adlar[i], this);
    t->setObjectName(QStringLiteral("tus:") + adlar[i]);
    t->setMinimumHeight(44);
    // A tap on a key leaves the keyboard focus where it is, for example in the description field.
    t->setFocusPolicy(Qt::NoFocus);
    connect(t, &QPushButton::clicked, this, [this, ad = adlar[i]] {
      metin_ = tusBas(metin_, ad);
      ciz();
    });
    // Three keys to a row in list order: index 9, the comma, lands in row 3, column 0, and the
    // delete key in row 3, column 2.
    tuslar->addWidget(t, i / 3, i % 3);
  }
  k->addLayout(tuslar);
  aciklama_ = new QLineEdit(this);
  aciklama_->setObjectName(QStringLiteral("aciklama"));
  aciklama_->setPlaceholderText(QStringLiteral("Açıklama (isteğe bağlı)"));
  aciklama_->setMaxLength(120);
  k->addWidget(aciklama_);
  // An empty slot that holds the place of the chips between the description and the pay button,
  // since ciz replaces them on each redraw.
  cipYeri_ = new QVBoxLayout;
  cipYeri_->setContentsMargins(0, 0, 0, 0);
  k->addLayout(cipYeri_);
  odeDugmesi_ = new QPushButton(this);
  odeDugmesi_->setObjectName(QStringLiteral("odemeAl"));
  odeDugmesi_->setMinimumHeight(48);
  ogeler::rol(odeDugmesi_, ogeler::Rol::basariDolu,
              QStringLiteral("QPushButton{border-radius:8px;font-weight:600;}"));
  connect(odeDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(ode(), this); });
  odeSarmal_ = new DuzenlenebilirDugme(QStringLiteral("sOdeme"), odeDugmesi_, this);
  k->addWidget(odeSarmal_);
  mesajEtiketi_ = new QLabel(this);
  mesajEtiketi_->setObjectName(QStringLiteral("mesaj"));
  mesajEtiketi_->setWordWrap(true);
  ogeler::rol(mesajEtiketi_, ogeler::Rol::hata);
  k->addWidget(mesajEtiketi_);
  ciz();
}

QSize KasaNumPenceresi::sizeHint() const {
  // Falls back to the standard hint when no row's height depends on the width.
  QLayout *l = layout();
  if (!l || !l->hasHeightForWidth()) return QDialog::sizeHint();
  return {width(), l->totalHeightForWidth(width())};
}

// Safe to call after any state change. The payment kinds are asked for on each call, so a list
// that arrives while the dialog is open appears at the next redraw.
void KasaNumPenceresi::ciz() {
  if (metin_.isEmpty()) {
    gosterge_->setText(QStringLiteral("tutar"));
    ogeler::rol(gosterge_, ogeler::Rol::zeminNotu, QStringLiteral("font-size:22px;padding:0 8px;"));
  } else {
    gosterge_->setText(metin_ + QStringLiteral(" TL"));
    ogeler::rol(gosterge_, ogeler::Rol::zemin,
                QStringLiteral("font-size:22px;font-weight:700;padding:0 8px;"));
  }
  auto *yeni = sekilSecimi(
      sekiller_ ? sekiller_() : QStringList{}, sekil_,
      [this](const QString &s) {
        sekil_ = s;
        ciz();
      },
      this);
  // ciz may be running inside a click of one of these chips, so the old row is not deleted on the
  // spot. It is hidden at once so that both rows are not seen together until the event loop
  // removes it.
  if (cipler_) {
    cipler_->hide();
    cipler_->deleteLater();
  }
  cipler_ = yeni;
  cipYeri_->addWidget(cipler_);
  // Qt does not show a child by itself when it is created under a parent that is already visible.
  cipler_->show();
  const double tutar = kasaNumTutari(metin_);
  // The wrapper is hidden, not just the button inside it, so a device without this permission sees
  // neither.
  odeSarmal_->setVisible(cihaz_yetkisi::dugmeAcik(QStringLiteral("sOdeme")));
  odeDugmesi_->setText(QStringLiteral("Ödeme al") +
                       (tutar > 0 ? QStringLiteral(" · ") + para::tlKisa(tutar) : QString()));
  // Needs a positive amount and a chosen kind, and stays off during a payment and for good once
  // the sale is saved.
  odeDugmesi_->setEnabled(!mesgul_ && !kaydedildi_ && tutar > 0 && sekil_.has_value());
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
}

// Each co_await may outlive the dialog, so ben is tested before members are touched again. The
// guard on the first line turns away a second tap as well as any attempt after the sale was saved.
QCoro::Task<> KasaNumPenceresi::ode() {
  if (mesgul_ || kaydedildi_) co_return;
  QPointer<KasaNumPenceresi> ben(this);
  mesaj_.clear();
  const double tutar = kasaNumTutari(metin_);
  if (tutar <= 0 || !sekil_) {
    mesaj_ = QStringLiteral("Tutarı ve ödeme şeklini seçin.");
    ciz();
    co_return;
  }
  // Copied because the chips still react while the approval is pending; the kind that was approved
  // is the one that gets saved.
  const QString sekil = *sekil_;
  mesgul_ = true;
  ciz();
  // Approval comes before saving, so a refusal leaves no order behind.
  const bool onay = co_await satis_ortak::posCek(this, sekil, tutar);
  if (!ben) co_return;
  if (!onay) {
    mesgul_ = false;
    mesaj_ = QStringLiteral("Kart onaylanmadı; ödeme kaydedilmedi.");
    ciz();
    co_return;
  }
  // From here the sale goes on even if the dialog is closed, so what the later steps need is
  // copied out of the members.
  const QString firma = firma_, baslik = isletmeAdi_;
  const auto yenidenOku = yenidenOku_;
  QString hata;
  try {
    const cevrimdisi_kuyruk::KuyrukSonucu s = co_await cevrimdisi_kuyruk::siparisGir(
        kasaNumIstegi(firma, tutar, aciklama_->text(), sekil),
        QStringLiteral("Num · ") + para::tlKisa(tutar) + QStringLiteral(" · ") + sekil, sayiJson(tutar));
    // A missing reply, or one that is not an object, becomes an empty object for the helpers that
    // read it.
    const Json cevap = s.veri && s.veri->is_object() ? *s.veri : Json::object();
    // A queued sale has no server reply, so its record for the receipt is made from the queue
    // entry and the amount.
    Json kayit = s.kuyrukta ? siparis_arka::cevrimdisiNumKaydi(*s.kuyrukta, sayiJson(tutar))
                            : siparis_arka::kaydedilenSiparis(cevap);
    // Set as soon as the sale is stored and before the steps that can still fail. If the delivery
    // mark or the printing throws, the button stays disabled and the sale cannot be entered twice.
    if (ben) kaydedildi_ = true;
    if (!s.kuyrukta) {
      // The order exists but its payment failed. The dialog stays open with the order number so
      // that the payment can be taken from the order list; kaydedildi_ keeps the button off.
      if (const auto ohMetni = siparis_arka::odemeHatasi(cevap)) {
        if (!ben) co_return;
        mesgul_ = false;
        mesaj_ = QStringLiteral("Sipariş #") + deger::yazi(kayit, "id") +
                 QStringLiteral(" kaydedildi, ödeme alınamadı: ") + *ohMetni +
                 QStringLiteral(" Ödemeyi Siparişler'den alın.");
        ciz();
        if (yenidenOku) yenidenOku();
        co_return;
      }
      // Reached only for a sale the server answered; a queued one skips the delivery mark.
      co_await siparis_arka::teslimEdildi(firma, kayit);
    }
    kayit["odeme"] = json::ss(sekil);
    co_await fis::fisYazdirBekle(kayit, baslik);
    if (ben) accept();
    if (yenidenOku) yenidenOku();
    co_return;
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // Allows another try only if the failure came before the sale was stored; otherwise kaydedildi_
  // still blocks it and just the message is shown.
  mesgul_ = false;
  mesaj_ = hata;
  ciz();
}

// The kinds are loaded in the background, and the two defaults from the header serve until the
// list arrives.
KasaNum::KasaNum(QString firma, QString isletmeAdi, std::function<void()> yenidenOku, QWidget *ust)
    : QPushButton(QStringLiteral("Num"), ust),
      firma_(std::move(firma)),
      isletmeAdi_(std::move(isletmeAdi)),
      yenidenOku_(std::move(yenidenOku)) {
  setObjectName(QStringLiteral("kasaNumDugmesi"));
  setMinimumHeight(40);
  setCursor(Qt::PointingHandCursor);
  ogeler::rol(this, ogeler::Rol::uyariDolu,
              QStringLiteral("QPushButton{border-radius:20px;padding:0 18px;font-weight:700;}"));
  QPointer<KasaNum> ben(this);
  // The lambda captures nothing and takes its values as parameters: those are copied into the
  // coroutine, while captures would vanish with the temporary lambda at the first suspension.
  bilesenler::arkada(
      [](QPointer<KasaNum> ben, QString firma) -> QCoro::Task<> {
        const QStringList l = co_await odemeSekilleri(firma);
        if (ben) ben->sekiller_ = l;
      }(ben, firma_),
      this);
  connect(this, &QPushButton::clicked, this, [this] { bilesenler::arkada(ac(), this); });
}

// The dialog belongs to the window and not to this button, so a redraw that removes the button
// does not take an open dialog with it. In that case the callback returns the two default kinds.
QCoro::Task<> KasaNum::ac() {
  QPointer<KasaNum> ben(this);
  auto *d = new KasaNumPenceresi(
      firma_, isletmeAdi_,
      [ben] {
        return ben ? ben->sekiller_ : QStringList{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
      },
      yenidenOku_, window());
  // A tap outside closes the keypad.
  co_await disaTiklayincaKapananBekle(d);
}

}  // namespace siparisler::detail

namespace siparisler {
QWidget *kasaNumDugmesi(const QString &firma, const QString &isletmeAdi, std::function<void()> yenidenOku,
                        QWidget *ust) {
  return new detail::KasaNum(firma, isletmeAdi, std::move(yenidenOku), ust);
}
}  // namespace siparisler

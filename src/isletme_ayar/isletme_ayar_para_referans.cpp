/*
 * Shows a business's referral entry as a card in one of three forms: the recorded referral, a
 * notice that entry is closed, or a field with a save button. `_oku` and `_kaydet` put the
 * server's answer in `kayit_`, and `_ciz` rebuilds the card from it. The input field is made once
 * and moved between the box and the current card, so rebuilding does not lose the typed number.
 */
#include "isletme_ayar/isletme_ayar_para_referans.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/paketler.h"

namespace ooo = isletme_ayar_odeme_ortak;

namespace {

// The object name matters beyond styling: `metin()` collects the labels called "not".
QLabel *_referansNotu(const QString &metin, QWidget *ust, const QString &ad) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  ogeler::rol(l, ogeler::Rol::ikincil);
  return l;
}

}  // namespace

ReferansKutusu::ReferansKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("ReferansKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  duzen_ = new QVBoxLayout(govde_);
  duzen_->setContentsMargins(0, 0, 0, 0);
  dis->addWidget(govde_);
  alan_ = new QLineEdit(this);
  alan_->hide();
  alan_->setObjectName(QStringLiteral("referansNo"));
  alan_->setPlaceholderText(QStringLiteral("Referans no"));
  alan_->setFixedWidth(160);
  // The save button is made anew by `_ciz`, so it is looked up by name at the time of typing;
  // there is none while the card shows a record or the closed notice.
  connect(alan_, &QLineEdit::textChanged, this, [this] {
    if (auto *k = findChild<QPushButton *>(QStringLiteral("kaydet")))
      k->setEnabled(!alan_->text().trimmed().isEmpty());
  });
  _ciz();
  _oku();
}

// Joins the referral text and the notes, one label per line, leaving out the title and the error.
// The bold tags are cut: "<b>Ada</b>" comes back as "Ada".
QString ReferansKutusu::metin() const {
  QStringList s;
  for (auto *l : findChildren<QLabel *>())
    if (l->objectName() == QLatin1String("referans") || l->objectName() == QLatin1String("not")) {
      QString m = l->text();
      m.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
      s << m;
    }
  return s.join(QLatin1Char('\n'));
}

QCoro::Task<> ReferansKutusu::_oku() {
  QPointer<ReferansKutusu> ben(this);
  std::optional<isletme_ayar_arka::ReferansDurumu> c;
  try {
    c = co_await isletme_ayar_arka::referansDurumu(kod_);
  } catch (...) {
    // A failed first read leaves the box empty: the page shows nothing for it.
    co_return;
  }
  if (!ben) co_return;
  // An answer that is no record shows the entry as closed, but never takes
  // away a record already shown.
  if (c || !kayit_) kayit_ = c.value_or(isletme_ayar_arka::ReferansDurumu{});
  _ciz();
}

// Three outcomes: a record replaces `kayit_`, an exception shows its message, and an empty answer
// shows an error and starts a fresh read.
QCoro::Task<> ReferansKutusu::_kaydet() {
  QPointer<ReferansKutusu> ben(this);
  hata_.clear();
  _ciz();
  // A copy is sent, so typing during the wait does not change the request.
  const QString numara = alan_->text();
  std::optional<isletme_ayar_arka::ReferansDurumu> c;
  QString hata;
  bool okunamadi = false;
  try {
    c = co_await isletme_ayar_arka::referansKaydet(kod_, numara);
    // An answer that tells nothing leaves the entry and its number as they
    // were: whether the number was taken is read again.
    okunamadi = !c;
    if (okunamadi) hata = QStringLiteral("Sunucunun yanıtı okunamadı.");
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
    if (hata.isEmpty()) hata = QStringLiteral("Kaydedilemedi.");
  }
  if (!ben) co_return;
  if (c)
    kayit_ = std::move(*c);
  else
    hata_ = hata;
  _ciz();
  // Reading follows the redraw, so the error is already visible. `_oku` leaves `hata_` alone: the
  // message stays if the form is still open, and gives way if the read finds a recorded referral.
  if (okunamadi) _oku();
}

void ReferansKutusu::_ciz() {
  // The field lives through redraws: it keeps its text and focus.
  alan_->hide();
  // Must come before the clearing: as a child of the old card's row the field would be cleared
  // along with it, while `alan_` is still used below and in `_kaydet`.
  alan_->setParent(this);
  ayar_ortak::temizle(govde_);
  duzen_ = new QVBoxLayout(govde_);
  duzen_->setContentsMargins(0, 0, 0, 0);
  govde_->setVisible(kayit_.has_value());
  if (!kayit_) return;
  const isletme_ayar_arka::ReferansDurumu &k = *kayit_;
  const QString &oran = k.oran;
  auto *kart = new GolgeliKart({}, 12, 20, 12, govde_);
  duzen_->addWidget(kart);
  auto *baslik = new QLabel(QStringLiteral("Referans no"), kart);
  baslik->setObjectName(QStringLiteral("baslik"));
  renk::stilVer(baslik, QStringLiteral("font-weight:600;"));
  kart->duzen()->addWidget(baslik);
  // A recorded referral takes precedence over `girilebilir`, so the form is not offered once there
  // is one.
  if (k.referans) {
    const isletme_ayar_arka::Referans &ref = *k.referans;
    // The label renders rich text, so the server's values are escaped and the bold tags stay the
    // markup. With "10" as `oran` the sentence reads "%10'i".
    const QString m =
        QStringLiteral("Referansınız: <b>") + ref.ad.toHtmlEscaped() + QStringLiteral("</b> (") +
        ref.baslangic.toHtmlEscaped() + QStringLiteral(" – ") + ref.bitis.toHtmlEscaped() +
        QStringLiteral("). Bu süre boyunca aylık kullanım bedelinizin %") + oran.toHtmlEscaped() +
        QStringLiteral(
            "'i referans olan kurye firmasına bonus olarak yazılır; sizin ödemeniz "
            "değişmez.");
    auto *l = new QLabel(m, kart);
    l->setObjectName(QStringLiteral("referans"));
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    kart->duzen()->addWidget(l);
    return;
  }
  if (!k.girilebilir) {
    kart->duzen()->addWidget(
        _referansNotu(QStringLiteral("Referans girişi kapalı (ilk kullanım bedeli ödemesi yapıldı)."), kart,
                      QStringLiteral("not")));
    return;
  }
  // `oran` goes in unescaped here because `_referansNotu` makes a plain text label, where an
  // escape would show as typed.
  kart->duzen()->addWidget(_referansNotu(
      QStringLiteral("Sizi bir kurye firması getirdiyse referans no'sunu yazın (yalnız ilk kullanım bedeli "
                     "ödemesinden önce, bir kez). Bedeliniz değişmez; kurye firmasına 1 yıl boyunca aylık "
                     "bedelinizin %") +
          oran + QStringLiteral("'i bonus olarak yazılır."),
      kart, QStringLiteral("not")));
  auto *satir = new QWidget(kart);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  akis->setContentsMargins(0, 0, 0, 0);
  alan_->setParent(satir);
  akis->addWidget(alan_);
  // Qt hides a widget when its parent changes, so the field has to be shown again after the move.
  alan_->show();
  QPointer<ReferansKutusu> ben(this);
  QPushButton *kaydet = ooo::markaDugme(
      QStringLiteral("Kaydet"),
      [ben] {
        if (ben) ben->_kaydet();
      },
      true, satir);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  // The field may already hold text from before the redraw, and `textChanged` does not fire for
  // it, so the new button's state is set here.
  kaydet->setEnabled(!alan_->text().trimmed().isEmpty());
  akis->addWidget(kaydet);
  kart->duzen()->addWidget(satir);
  // Reached with the form open; the two returns above leave `hata_` undrawn.
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, kart);
    h->setObjectName(QStringLiteral("hata"));
    h->setTextFormat(Qt::PlainText);
    h->setWordWrap(true);
    ogeler::rol(h, ogeler::Rol::hataMetni, QStringLiteral("font-size:12pt;"));
    kart->duzen()->addWidget(h);
  }
}

/*
 * A dialog that lists a business's hand terminals, adds and removes them, and shows one terminal's
 * address as a QR code. The widgets are built once in the constructor; afterwards the methods
 * change liste_, kart_ or hata_ and call ciz(), which refreshes the texts and rebuilds the rows.
 * Adding and removing replace liste_ with the list in the backend's answer, so no second read
 * follows. liste_ has three states that must be kept apart: not read yet, empty, and filled.
 */
#include "stok/depo_terminalleri.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "platform/qr_kod.h"

namespace {

// One number for the label's fixed size and for the image asked of qr_kod. The two must stay
// equal, since the label neither grows with its pixmap nor scales it.
constexpr int kTerminalQrBoyu = 208;

QLabel *terminalYazisi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu);
}

}  // namespace

DepoTerminalleri::DepoTerminalleri(QString kod, QWidget *ust) : QDialog(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("depoTerminalleri"));
  setModal(true);
  setMaximumWidth(448);
  auto *dis = new QVBoxLayout(this);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydirma);
  auto *govde = new QWidget(kaydirma);
  kaydirma->setWidget(govde);
  auto *y = new QVBoxLayout(govde);
  y->setSpacing(10);
  auto *bas = new QHBoxLayout;
  bas->addWidget(terminalYazisi(QStringLiteral("Depo terminalleri"), ogeler::Rol::metin,
                                QStringLiteral("font-size:17px;font-weight:700;"), govde),
                 1);
  auto *kapat = new QPushButton(QStringLiteral("✕"), govde);
  kapat->setObjectName(QStringLiteral("kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz, QStringLiteral("QPushButton{font-size:15px;padding:0 6px;}"));
  connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
  bas->addWidget(kapat);
  y->addLayout(bas);
  y->addWidget(terminalYazisi(
      QStringLiteral(
          "El terminali ya da telefon QR'ı okutunca depo ekranı açılır: barkod okutup mal kabul (adet / "
          "koli), sayım, fire ve rafa yerleştirme yapar; bilinmeyen ürünü adını yazıp ekler."),
      ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), govde));
  auto *ekleSatiri = new QHBoxLayout;
  ad_ = new QLineEdit(govde);
  ad_->setObjectName(QStringLiteral("terminalAdi"));
  stok_ortak::girdi(ad_, QStringLiteral("Cihaz adı (ör. Depo 1)"));
  ad_->setMaxLength(40);
  // A letter changes only whether "Ekle" can be pressed: the list stays.
  connect(ad_, &QLineEdit::textChanged, this,
          [this] { ekle_->setEnabled(!ad_->text().trimmed().isEmpty()); });
  // Return does not pass through the button, so ekle() tests the name itself instead of relying on
  // the button being disabled.
  connect(ad_, &QLineEdit::returnPressed, this, [this] { bilesenler::arkada(ekle(), this); });
  ekleSatiri->addWidget(ad_, 1);
  // The handlers above read ekle_ when they run, not when they are connected, so it can be created
  // after them; nothing changes the text in between.
  ekle_ = stok_ortak::kucukDugme(
      QStringLiteral("Ekle"), [this] { bilesenler::arkada(ekle(), this); }, true, std::nullopt, govde);
  ekleSatiri->addWidget(ekle_);
  y->addLayout(ekleSatiri);
  hataEtiketi_ = terminalYazisi(QString(), ogeler::Rol::hata, QStringLiteral("font-size:13px;"), govde);
  y->addWidget(hataEtiketi_);

  // The contents of the QR card. They are built empty, and ciz() fills them and shows the card
  // once kart_ holds a terminal's name and address.
  auto *ki = new QWidget;
  auto *kiy = new QVBoxLayout(ki);
  kiy->setContentsMargins(0, 0, 0, 0);
  kartAd_ =
      terminalYazisi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:14px;font-weight:700;"), ki);
  kiy->addWidget(kartAd_);
  qr_ = new QLabel(ki);
  qr_->setObjectName(QStringLiteral("qrKodu"));
  qr_->setFixedSize(kTerminalQrBoyu, kTerminalQrBoyu);
  kiy->addWidget(qr_);
  adresEtiketi_ = terminalYazisi(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ki);
  adresEtiketi_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  kiy->addWidget(adresEtiketi_);
  kopyala_ = stok_ortak::kucukDugme(
      QStringLiteral("Bağlantıyı kopyala"),
      [this] {
        if (!kart_) return;
        QGuiApplication::clipboard()->setText(kart_->second);
        bilesenler::bildir(this, QStringLiteral("Kopyalandı."));
      },
      false, std::nullopt, ki);
  kiy->addWidget(kopyala_, 0, Qt::AlignLeft);
  kartKutusu_ = new stok_ortak::SKart(ki, QMargins(14, 12, 14, 12), govde);
  y->addWidget(kartKutusu_);

  auto *liste = new QFrame(govde);
  stok_ortak::kutu(liste);
  auto *ly = new QVBoxLayout(liste);
  okuma_ = new OkumaDurumu(nullptr, liste);
  okuma_->setObjectName(QStringLiteral("terminalOkumasi"));
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  okuma_->yenidenDenemeAyarla([this] { bilesenler::arkada(oku(), this); });
  ly->addWidget(okuma_);
  satirlar_ = new QVBoxLayout;
  satirlar_->setContentsMargins(0, 0, 0, 0);
  ly->addLayout(satirlar_);
  y->addWidget(liste);
  y->addStretch();
  // Every widget that ciz() touches has to exist by now. With liste_ still unset it returns before
  // the rows, so the read state keeps its initial look until oku() answers.
  ciz();
  bilesenler::arkada(oku(), this);
}

// Serves the first read and the retry button. The dialog may be closed and destroyed during the
// wait, so afterwards the members are reached through ben, and only once it has been tested.
QCoro::Task<> DepoTerminalleri::oku() {
  QPointer<DepoTerminalleri> ben(this);
  const QString kod = kod_;
  QList<stok_arka::DepoTerminali> l;
  try {
    l = co_await stok_arka::depoTerminalleriniOku(kod);
  } catch (...) {
    if (!ben) co_return;
    // A list read before stays as it is; before it the failure is the list's.
    if (!ben->liste_) ben->okuma_->hata(stok_ortak::stokHata(std::current_exception()));
    co_return;
  }
  if (!ben) co_return;
  ben->liste_ = std::move(l);
  ben->ciz();
}

// Adds a terminal under the typed name. Blanks alone do not count as a name, but the text is
// passed on as typed, not trimmed.
QCoro::Task<> DepoTerminalleri::ekle() {
  const QString ad = ad_->text();
  if (ad.trimmed().isEmpty()) co_return;
  QPointer<DepoTerminalleri> ben(this);
  // An error left from an earlier attempt is taken off the screen before the new one starts.
  hata_.clear();
  ciz();
  auto is = stok_arka::depoTerminaliEkle(kod_, ad);
  // An empty result ends the method and leaves the list, the typed name and the card as they were.
  // The lines after that check use ben untested, so a value has to mean that the dialog still
  // exists.
  std::optional<QList<stok_arka::DepoTerminali>> c =
      co_await bilesenler::Yazim::yap<DepoTerminalleri, QList<stok_arka::DepoTerminali>>(
          ben, std::move(is), nullptr, &stok_ortak::stokHata);
  if (!c) co_return;
  ben->liste_ = std::move(*c);
  ben->ad_->clear();
  if (!ben->liste_->isEmpty()) {
    // The last entry of the answer is taken for the new terminal, so its QR code appears without
    // another click. This relies on the backend putting a new terminal at the end.
    const stok_arka::DepoTerminali &son = ben->liste_->last();
    ben->kart_ = qMakePair(son.ad, stok_arka::depoAdresi(son));
  }
  ben->ciz();
}

// Asks first, then removes the terminal and takes over the list in the answer. The terminal comes
// by value because the coroutine outlives the click that started it, and the row holding the
// original may be gone by then.
QCoro::Task<> DepoTerminalleri::sil(stok_arka::DepoTerminali t) {
  QPointer<DepoTerminalleri> ben(this);
  const QString ad = t.ad;
  const QString soru =
      ad + QStringLiteral(" el terminalinin bağlantısı kaldırılsın mı? O cihaz artık sipariş giremez.");
  const QString evetMetni = QStringLiteral("Kaldır");
  // The question can stay open for any length of time, so the dialog's existence is tested
  // together with the answer.
  const bool evet = co_await bilesenler::onayIste(this, soru, evetMetni, true);
  if (!evet || !ben) co_return;
  const QString kod = ben->kod_;
  const Json id = t.id;
  auto is = stok_arka::depoTerminaliSil(kod, id);
  std::optional<QList<stok_arka::DepoTerminali>> c =
      co_await bilesenler::Yazim::yap<DepoTerminalleri, QList<stok_arka::DepoTerminali>>(
          ben, std::move(is), nullptr, &stok_ortak::stokHata);
  if (!c) co_return;
  ben->liste_ = std::move(*c);
  // The card must not go on offering the address of a terminal that was just removed. It holds a
  // name and an address but no id, so the match is by name.
  if (ben->kart_ && ben->kart_->first == ad) ben->kart_.reset();
  ben->ciz();
}

// kart_ is filled before ciz() runs: t refers to the copy held by the clicked button's handler,
// and ciz() empties the rows, that button among them.
void DepoTerminalleri::qrGoster(const stok_arka::DepoTerminali &t) {
  kart_ = qMakePair(t.ad, stok_arka::depoAdresi(t));
  ciz();
}

// One string for each row, its labels joined by a bar, such as "Depo 1|henüz bağlanmadı". The
// buttons' captions are not in it, since only labels are collected.
QStringList DepoTerminalleri::satirMetinleri() const {
  QStringList l;
  for (int i = 0; i < satirlar_->count(); ++i)
    if (QWidget *w = satirlar_->itemAt(i)->widget()) {
      QStringList p;
      for (auto *e : w->findChildren<QLabel *>()) p << e->text();
      l << p.join(QLatin1Char('|'));
    }
  return l;
}

// Finds a row's button by its visible caption, "QR" or "Kaldır". A row out of range and an unknown
// caption both give null.
QPushButton *DepoTerminalleri::satirDugmesi(int satir, const QString &ad) const {
  if (satir < 0 || satir >= satirlar_->count()) return nullptr;
  QWidget *w = satirlar_->itemAt(satir)->widget();
  if (!w) return nullptr;
  for (auto *b : w->findChildren<QPushButton *>())
    if (b->text() == ad) return b;
  return nullptr;
}

// Draws everything from the members: the error line and the QR card are hidden when they have
// nothing to show, and the rows are made anew each time.
void DepoTerminalleri::ciz() {
  ekle_->setEnabled(!ad_->text().trimmed().isEmpty());
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  kartKutusu_->setVisible(kart_.has_value());
  if (kart_) {
    kartAd_->setText(kart_->first);
    adresEtiketi_->setText(kart_->second);
    const QImage r = qr_kod::goruntu(kart_->second, kTerminalQrBoyu);
    qr_->setPixmap(QPixmap::fromImage(r));
  }
  bilesenler::duzeniBosalt(satirlar_);
  // Unset is not the same as empty: until a list has arrived the read state goes on showing
  // loading or its failure, and "no terminals" appears only for a list that was really read.
  if (!liste_) return;
  if (liste_->isEmpty()) {
    okuma_->bos(QStringLiteral("Henüz el terminali yok."));
    return;
  }
  okuma_->icerikGoster();
  for (const stok_arka::DepoTerminali &t : *liste_) {
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(4, 4, 4, 4);
    auto *m = new QVBoxLayout;
    m->addWidget(
        terminalYazisi(t.ad, ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:700;"), w));
    m->addWidget(terminalYazisi(t.sonGorulme
                                    ? QStringLiteral("son kullanım ") + stok_ortak::kisaZaman(*t.sonGorulme)
                                    : QStringLiteral("henüz bağlanmadı"),
                                ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), w));
    h->addLayout(m, 1);
    // Both handlers hold their own copy of t. A reference would point into liste_, which is
    // replaced as a whole after a read, an addition or a removal.
    h->addWidget(stok_ortak::kucukDugme(
        QStringLiteral("QR"), [this, t] { qrGoster(t); }, false, std::nullopt, w));
    h->addWidget(stok_ortak::kucukDugme(
        QStringLiteral("Kaldır"), [this, t] { bilesenler::arkada(sil(t), this); }, false,
        ogeler::Rol::tehlikeCizgi, w));
    satirlar_->addWidget(w);
  }
}

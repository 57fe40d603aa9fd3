/*
 * Builds the item picker and the quantity box of a receipt line; both report through a callback
 * and leave the saving of the line to their owner. The picker is a button until ac() opens it,
 * when a search field and a list take the button's place. Typing redraws the list at once and
 * restarts a timer; when that runs out, aramaYap() fetches results and listeyiCiz() draws them.
 * Choosing a row, or creating an item through yeni(), closes the picker first and then passes the
 * id on.
 */
#include "stok/telefon_kalem.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "zemvar/deger.h"

namespace {

// Five letters typed 100 ms apart restart the wait each time, so one search goes out, 250 ms after
// the last letter.
constexpr int kKalemAramaMs = 250;
constexpr int kKalemSonucu = 8;

// A full-width row of the open list: the text in `rol`, a grey second part.
QPushButton *kalemSatiri(const QString &metin, const QString &ek, ogeler::Rol rol, QWidget *ust) {
  auto *b = new QPushButton(ust);
  b->setObjectName(QStringLiteral("kalemSatiri"));
  b->setCursor(Qt::PointingHandCursor);
  // The button has no text of its own, since the labels inside carry it, so the accessible name
  // must be set by hand.
  b->setAccessibleName(ek.isEmpty() ? metin : metin + QLatin1Char(' ') + ek);
  ogeler::rol(b, ogeler::Rol::satirTusu,
              QStringLiteral("QPushButton#kalemSatiri{border-radius:0;padding:0;}"));
  auto *h = new QHBoxLayout(b);
  h->setContentsMargins(8, 5, 8, 5);
  h->setSpacing(4);
  auto *l = new QLabel(metin, b);
  l->setTextFormat(Qt::PlainText);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  ogeler::rol(l, rol, QStringLiteral("font-size:13px;"));
  h->addWidget(l);
  if (!ek.isEmpty()) {
    auto *e = new QLabel(ek, b);
    e->setTextFormat(Qt::PlainText);
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    ogeler::rol(e, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    h->addWidget(e);
  }
  h->addStretch();
  // A push button sizes itself by its own text and icon, not by a layout placed inside it. Without
  // this minimum the row could be too low for its labels.
  b->setMinimumHeight(h->sizeHint().height());
  return b;
}

}  // namespace

namespace stok_telefon {

QString yeniKalemBirimi(const Json &satir) { return yeniKalemBirimi(stok_arka::telefonSatiri(satir)); }

// The match with "koli" is exact: "koli" and an empty unit give "adet", while "kg" or "Koli" come
// back unchanged.
QString yeniKalemBirimi(const stok_arka::TelefonSatiri &satir) {
  const QString &b = satir.birim;
  if (b.isEmpty() || b == QLatin1String("koli")) return QStringLiteral("adet");
  return b;
}

// ---------------------------------------------------------------- KalemSec

KalemSec::KalemSec(QString kod, stok_arka::TelefonSatiri satir, std::function<void(qint64)> secildi,
                   QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), satir_(std::move(satir)), secildi_(std::move(secildi)) {
  setObjectName(QStringLiteral("kalemSec"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  kutu_ = new QPushButton(this);
  kutu_->setObjectName(QStringLiteral("kalemKutusu"));
  kutu_->setCursor(Qt::PointingHandCursor);
  connect(kutu_, &QPushButton::clicked, this, &KalemSec::ac);
  y->addWidget(kutu_);
  zaman_ = new QTimer(this);
  zaman_->setSingleShot(true);
  zaman_->setInterval(kKalemAramaMs);
  connect(zaman_, &QTimer::timeout, this, [this] { bilesenler::arkada(aramaYap(), this); });
  ciz();
}

// The timer is a child, deleted by the base class destructor after this class's own members are
// gone, so it is stopped here while they still exist.
KalemSec::~KalemSec() { zaman_->stop(); }

// The match state decides the button's text and the "remove match" row, so ciz() redraws the
// button and, if the picker is open, the list too.
void KalemSec::ayarla(stok_arka::TelefonSatiri satir) {
  satir_ = std::move(satir);
  ciz();
}

QList<QPushButton *> KalemSec::satirlar() const {
  QList<QPushButton *> l;
  // The list layout is made on the first ac(), so a picker never opened has no rows. The cast
  // below passes over the error label, which sits in the same layout.
  if (!listeDuzeni_) return l;
  for (int i = 0; i < listeDuzeni_->count(); ++i)
    if (auto *b = qobject_cast<QPushButton *>(listeDuzeni_->itemAt(i)->widget())) l << b;
  return l;
}

void KalemSec::ac() {
  if (satir_.islendi) return;
  // The search field and list are built on the first opening and afterwards merely shown or
  // hidden, so typed text and results outlast a close.
  if (!q_) {
    acikKutu_ = new QWidget(this);
    auto *ay = new QVBoxLayout(acikKutu_);
    ay->setContentsMargins(0, 0, 0, 0);
    ay->setSpacing(2);
    q_ = new QLineEdit(acikKutu_);
    q_->setObjectName(QStringLiteral("kalemAra"));
    stok_ortak::girdi(q_, QStringLiteral("Kalem ara"));
    // Filled in before textChanged is connected, so the line's own name starts no redraw while the
    // list does not exist yet. The ara() at the end of ac() searches for it instead.
    q_->setText(satir_.ad);
    connect(q_, &QLineEdit::textChanged, this, [this] {
      listeyiCiz();
      ara();
    });
    ay->addWidget(q_);
    auto *cerceve = new QFrame(acikKutu_);
    cerceve->setObjectName(QStringLiteral("kalemListesi"));
    ogeler::rol(cerceve, ogeler::Rol::kart, QStringLiteral("QFrame#kalemListesi{border-radius:4px;}"));
    listeDuzeni_ = new QVBoxLayout(cerceve);
    listeDuzeni_->setContentsMargins(1, 1, 1, 1);
    listeDuzeni_->setSpacing(0);
    liste_ = cerceve;
    ay->addWidget(cerceve);
    layout()->addWidget(acikKutu_);
  }
  acik_ = true;
  ciz();
  q_->setFocus();
  ara();
}

void KalemSec::kapat() {
  acik_ = false;
  ciz();
}

void KalemSec::ara() {
  zaman_->stop();
  zaman_->start();
}

QCoro::Task<> KalemSec::aramaYap() {
  QPointer<KalemSec> ben(this);
  const QString q = q_ ? q_->text().trimmed() : QString();
  // An empty field is sent as null rather than as an empty string.
  const Json qj = q.isEmpty() ? Json(nullptr) : Json(json::ss(q));
  QList<stok_verisi::StokKalemi> l;
  try {
    // The copy lives in the coroutine's frame, so the request does not depend on the picker
    // staying alive.
    const QString kod = kod_;
    l = co_await stok_verisi::kalemAra(kod, qj);
  } catch (...) {
    // A failed search is silent: the last results stay.
    co_return;
  }
  // The picker may have been destroyed during the wait; from here on its members are reached
  // through the guarded pointer.
  if (!ben) co_return;
  ben->sonuclar_ = l.mid(0, kKalemSonucu);
  ben->listeyiCiz();
}

QCoro::Task<> KalemSec::yeni() {
  QPointer<KalemSec> ben(this);
  const QString ad = q_ ? q_->text().trimmed() : QString();
  // A blank name creates nothing and sends no request.
  if (ad.isEmpty()) co_return;
  const QString birim = yeniKalemBirimi(satir_);
  qint64 id = 0;
  try {
    const QString kod = kod_;
    id = co_await stok_verisi::yeniKalem(kod, ad, birim);
  } catch (...) {
    if (!ben) co_return;
    // On failure the picker stays open with its search text, and the redrawn list shows the
    // message as its last entry.
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->listeyiCiz();
    co_return;
  }
  if (!ben) co_return;
  ben->kapat();
  if (ben->secildi_) ben->secildi_(id);
}

void KalemSec::ciz() {
  const bool eslesti = satir_.eslesti;
  const bool islendi = satir_.islendi;
  kutu_->setText(eslesti ? satir_.stokAd : QStringLiteral("Eşleşmedi — kalem seçin"));
  kutu_->setEnabled(!islendi);
  kutu_->setCursor(islendi ? Qt::ArrowCursor : Qt::PointingHandCursor);
  ogeler::rol(kutu_, eslesti ? ogeler::Rol::acikKutu : ogeler::Rol::hataZeminTusu,
              QStringLiteral("QPushButton#kalemKutusu{border-radius:4px;padding:4px 6px;text-align:left;"
                             "font-size:13px;%1}")
                  .arg(eslesti ? QString() : QStringLiteral("font-weight:500;")));
  kutu_->setVisible(!acik_);
  if (acikKutu_) acikKutu_->setVisible(acik_);
  if (acik_) listeyiCiz();
}

void KalemSec::listeyiCiz() {
  // q_ is created before listeDuzeni_ in ac(), so once this check passes the search field exists
  // and can be read below.
  if (!listeDuzeni_) return;
  bilesenler::duzeniBosalt(listeDuzeni_);
  for (const stok_verisi::StokKalemi &k : std::as_const(sonuclar_)) {
    // A unit "adet" with barcode "123" gives the grey text "adet · 123"; without a barcode the
    // unit stands alone.
    QString ek = k.birim;
    if (k.barkod) ek += QStringLiteral(" · ") + *k.barkod;
    auto *b = kalemSatiri(k.ad, ek, ogeler::Rol::metin, liste_);
    // The id is copied because k refers into sonuclar_, which the next search replaces while the
    // row may still be on screen.
    const qint64 id = k.id;
    connect(b, &QPushButton::clicked, this, [this, id] {
      kapat();
      if (secildi_) secildi_(id);
    });
    listeDuzeni_->addWidget(b);
  }
  const QString q = q_->text().trimmed();
  if (!q.isEmpty()) {
    auto *b = kalemSatiri(QStringLiteral("+ Yeni kalem: “") + q + QStringLiteral("”"), QString(),
                          ogeler::Rol::markaMetni, liste_);
    connect(b, &QPushButton::clicked, this, [this] { bilesenler::arkada(yeni(), this); });
    listeDuzeni_->addWidget(b);
  }
  if (satir_.eslesti) {
    auto *b = kalemSatiri(QStringLiteral("Eşleşmeyi kaldır"), QString(), ogeler::Rol::ikincil, liste_);
    connect(b, &QPushButton::clicked, this, [this] {
      kapat();
      if (secildi_) secildi_(0);
    });
    listeDuzeni_->addWidget(b);
  }
  auto *kapat = kalemSatiri(QStringLiteral("Kapat"), QString(), ogeler::Rol::ikincil, liste_);
  connect(kapat, &QPushButton::clicked, this, &KalemSec::kapat);
  listeDuzeni_->addWidget(kapat);
  // Emptying the layout above took the old label away, so the pointer is reset and hataEtiketi()
  // gives null while there is no error.
  hataEtiketi_ = nullptr;
  if (!hata_.isEmpty()) {
    hataEtiketi_ = new QLabel(hata_, liste_);
    hataEtiketi_->setTextFormat(Qt::PlainText);
    hataEtiketi_->setWordWrap(true);
    ogeler::rol(hataEtiketi_, ogeler::Rol::hataKoyu,
                QStringLiteral("QLabel{font-size:12px;padding:4px 8px;}"));
    listeDuzeni_->addWidget(hataEtiketi_);
  }
}

// ---------------------------------------------------------------- MiktarKutusu

MiktarKutusu::MiktarKutusu(const QString &baslangic, bool uyari, bool kapali,
                           std::function<void(std::optional<double>)> degisti, QWidget *ust)
    : QLineEdit(ust), uyari_(uyari), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("miktarKutusu"));
  stok_ortak::girdi(this, QString());
  if (uyari)
    ogeler::rol(this, ogeler::Rol::hataliGirdi,
                QStringLiteral("QLineEdit{border-radius:4px;padding:4px 6px;}"));
  setText(baslangic);
  setReadOnly(kapali);
  setEnabled(!kapali);
  setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Enter just drops the focus, so the value is handed over in one place, focusOutEvent(), and not
  // twice.
  connect(this, &QLineEdit::returnPressed, this, [this] { clearFocus(); });
}

void MiktarKutusu::focusOutEvent(QFocusEvent *olay) {
  QLineEdit::focusOutEvent(olay);
  // Leaving the window or opening a menu is no leaving of the box; neither is
  // the box being taken off the screen.
  if (olay->reason() == Qt::ActiveWindowFocusReason || olay->reason() == Qt::PopupFocusReason) return;
  if (!isVisible() || !isEnabled()) return;
  // The text is not compared with the starting one, so leaving the box unchanged calls the owner
  // as well.
  if (degisti_) degisti_(stok_ortak::sayiOku(text()));
}

}  // namespace stok_telefon

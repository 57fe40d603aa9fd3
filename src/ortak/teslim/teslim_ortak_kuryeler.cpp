/*
 * Draws a card that lists courier candidates, lets the user tick some of them and adds the ticked
 * ones in one request. Reading, adding and the click handlers change the same member state, and
 * ciz then rebuilds the card from that state alone, so the widgets hold nothing that must survive
 * a redraw. The candidates are read once at construction and again after a successful add. Both
 * coroutines can outlive the card, so they look at a guarded pointer after a wait before they
 * touch a member.
 */
#include "ortak/teslim/teslim_ortak_kuryeler.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "tema/teslim_bolge_renkleri.h"
#include "veri/kurye_paylasimi.h"
#include "zemvar/paketler.h"

using ogeler::Rol;
using teslim_bolge_renkleri::R;

namespace teslim_ortak_kuryeler {

// Two added and one refused courier give "2 kurye eklendi (A: 1. firma, B: 2. firma). C: reason".
// With both lists empty the text is empty too, which ciz takes as having no result to show.
QString sonucMetni(const kurye_paylasimi::OrtakKullanim &sonuc) {
  QStringList parcalar;
  if (!sonuc.eklenen.isEmpty()) {
    QStringList l;
    for (const kurye_paylasimi::OrtakEklenen &e : sonuc.eklenen)
      l << e.ad + QStringLiteral(": ") + e.hat + QStringLiteral(". firma");
    parcalar << QString::number(sonuc.eklenen.size()) + QStringLiteral(" kurye eklendi (") +
                    l.join(QStringLiteral(", ")) + QStringLiteral(").");
  }
  for (const kurye_paylasimi::OrtakEklenemeyen &e : sonuc.eklenemeyen)
    parcalar << e.ad + QStringLiteral(": ") + e.sebep;
  return parcalar.join(QLatin1Char(' '));
}

QString sonucMetni(const Json &cevap) { return sonucMetni(kurye_paylasimi::ortakKullanim(cevap)); }

}  // namespace teslim_ortak_kuryeler

// The first ciz runs with adaylar_ still unset and so shows no card; it appears when yukle has
// read at least one candidate.
TeslimOrtakKuryeler::TeslimOrtakKuryeler(QString kod, std::optional<QString> kaynak, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), kaynak_(std::move(kaynak)) {
  setObjectName(QStringLiteral("TeslimOrtakKuryeler"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  bilesenler::arkada(yukle(), this);
}

QCoro::Task<> TeslimOrtakKuryeler::yukle() {
  QPointer<TeslimOrtakKuryeler> ben(this);
  QString kod = kod_;
  // Read before the wait: the card may be gone when the answer comes.
  const auto kaynak = kaynak_;
  QList<kurye_paylasimi::OrtakAday> l;
  try {
    for (kurye_paylasimi::OrtakAday &a : co_await kurye_paylasimi::ortakAdaylariOku(kod))
      if (!kaynak || a.kaynak == *kaynak) l << std::move(a);
  } catch (...) {
    l.clear();  // a failed candidate read shows no card, by design: the list only offers help
  }
  // The lines above work on locals only, so nothing of a destroyed card was touched while waiting.
  if (!ben) co_return;
  // From here on adaylar_ holds a value, even after a failed read, when it is an empty list. Unset
  // means that no read has ended yet.
  adaylar_ = std::move(l);
  // ticks of couriers no longer offered go
  QStringList kalan;
  // With A and B ticked and a new list in which only B and C are selectable, B alone stays ticked.
  for (const QString &t : std::as_const(secilen_))
    for (const kurye_paylasimi::OrtakAday &a : *adaylar_)
      if (a.tel == t && a.secilebilir) kalan << t;
  secilen_ = kalan;
  ciz();
}

QCoro::Task<> TeslimOrtakKuryeler::ekle() {
  QPointer<TeslimOrtakKuryeler> ben(this);
  // mesgul_ stays set until the reload below has ended, so a second call in that time returns
  // without sending the same couriers again.
  if (mesgul_ || secilen_.isEmpty()) co_return;
  mesgul_ = true;
  sonuc_.clear();
  hata_.clear();
  ciz();
  QString kod = kod_;
  // The request works on a copy, because ticks can still change while it runs.
  QStringList teller = secilen_;
  bool oldu = false;
  try {
    const kurye_paylasimi::OrtakKullanim sonuc = co_await kurye_paylasimi::ortakKullan(kod, teller);
    if (!ben) co_return;
    sonuc_ = teslim_ortak_kuryeler::sonucMetni(sonuc);
    // Ticks go only after success; a failed request keeps them, so the user can try again without
    // ticking anew.
    secilen_.clear();
    oldu = true;
    ciz();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  // The reload stands outside the try block, so its course cannot turn a finished add into an
  // error. yukle also returns normally when the card is gone, hence the further check of ben.
  if (oldu) {
    co_await yukle();
    if (!ben) co_return;
  }
  mesgul_ = false;
  ciz();
}

void TeslimOrtakKuryeler::ac() {
  acik_ = true;
  ciz();
}

// Closing drops the ticks but keeps sonuc_ and hata_, which ciz shows on the closed card as well.
void TeslimOrtakKuryeler::kapat() {
  acik_ = false;
  secilen_.clear();
  ciz();
}

// Unknown or unselectable numbers are ignored. Removing the number before appending it keeps it
// from standing in secilen_ twice.
void TeslimOrtakKuryeler::isaretle(const QString &tel, bool secili) {
  if (!adaylar_) return;
  bool var = false;
  for (const kurye_paylasimi::OrtakAday &a : *adaylar_)
    if (a.tel == tel && a.secilebilir) var = true;
  if (!var) return;
  secilen_.removeAll(tel);
  if (secili) secilen_ << tel;
  ciz();
}

// Works as a switch: with 2 of 3 selectable couriers ticked it ticks all 3, and with 3 ticked it
// clears them. Comparing counts is enough because isaretle and yukle let only selectable numbers
// into secilen_.
void TeslimOrtakKuryeler::hepsiniSec() {
  QStringList hepsi;
  if (adaylar_)
    for (const kurye_paylasimi::OrtakAday &a : *adaylar_)
      if (a.secilebilir) hepsi << a.tel;
  if (secilen_.size() == hepsi.size())
    secilen_.clear();
  else
    secilen_ = hepsi;
  ciz();
}

void TeslimOrtakKuryeler::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  // A result keeps the card up when the last candidate was just added. Past the return below
  // adaylar_ holds a value, which the later dereferences rely on.
  const bool bos = !adaylar_ || (adaylar_->isEmpty() && sonuc_.isEmpty());
  if (bos) {
    Q_EMIT cizildi();
    return;
  }
  auto *kart = new QFrame(this);
  kart->setObjectName(QStringLiteral("ortakKuryeKarti"));
  ogeler::rol(kart, ogeler::Rol::seciliKalem, QStringLiteral("QFrame#ortakKuryeKarti{border-radius:16px;}"));
  auto *kd = new QVBoxLayout(kart);
  kd->setContentsMargins(14, 12, 14, 12);
  kd->setSpacing(8);
  auto *ust = new QHBoxLayout;
  auto *baslik = new QLabel(
      kaynak_ ? QStringLiteral("Ortak kurye") : QStringLiteral("Öbür işletmelerinizin kuryeleri"), kart);
  baslik->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(baslik, Rol::metin, QStringLiteral("font-weight:600;"));
  ust->addWidget(baslik, 1);
  if (!acik_ && !adaylar_->isEmpty()) {
    auto *acD = new QPushButton(QStringLiteral("Kuryeleri ortak kullan"), kart);
    acD->setObjectName(QStringLiteral("ortakKullan"));
    ogeler::rol(acD, Rol::birincil);
    connect(acD, &QPushButton::clicked, this, [this] { ac(); });
    ust->addWidget(acD);
  }
  kd->addLayout(ust);
  if (acik_) {
    auto *cerceve = new QFrame(kart);
    cerceve->setObjectName(QStringLiteral("adayListesi"));
    ogeler::rol(cerceve, Rol::kart, QStringLiteral("border-radius:8px;"));
    auto *cd = new QVBoxLayout(cerceve);
    cd->setContentsMargins(8, 4, 8, 4);
    cd->setSpacing(0);
    int secilebilen = 0;
    for (const kurye_paylasimi::OrtakAday &a : *adaylar_) {
      const QString tel = a.tel;
      const bool sec = a.secilebilir;
      if (sec) ++secilebilen;
      auto *satir = new QWidget(cerceve);
      satir->setObjectName(QStringLiteral("aday_") + tel);
      auto *sd = new QHBoxLayout(satir);
      sd->setContentsMargins(0, 2, 0, 2);
      auto *kutu = new QCheckBox(satir);
      kutu->setObjectName(QStringLiteral("sec"));
      kutu->setEnabled(sec);
      // The tick is taken from secilen_ at each redraw. The handler hangs on clicked, which
      // setChecked does not emit, so drawing never calls isaretle.
      kutu->setChecked(secilen_.contains(tel));
      connect(kutu, &QCheckBox::clicked, this, [this, tel](bool b) { isaretle(tel, b); });
      sd->addWidget(kutu);
      // The label is rich text, so names, numbers and source texts are escaped before they go in.
      QString metin = QStringLiteral("<b>") + a.ad.toHtmlEscaped() + QStringLiteral("</b>");
      const QString no = a.kuryeNo;
      if (!no.isEmpty()) metin += QStringLiteral(" · Kurye No ") + no.toHtmlEscaped();
      const QString kaynakAd = a.kaynakAd;
      // Without a name for the source business its code is shown instead.
      metin += QStringLiteral(" <span style=\"color:%1\">· %2</span>")
                   .arg(tema::css(tema::Rol::metinIkincil),
                        (kaynakAd.isEmpty() ? a.kaynak : kaynakAd).toHtmlEscaped());
      auto *ad = new QLabel(metin, satir);
      ad->setObjectName(QStringLiteral("adayAdi"));
      ad->setTextFormat(Qt::RichText);
      ad->setEnabled(sec);
      sd->addWidget(ad, 1);
      auto *hat = new QLabel(
          sec ? a.hat + QStringLiteral(". firma olarak") : QStringLiteral("3 firma hattı dolu"), satir);
      hat->setObjectName(QStringLiteral("hat"));
      ogeler::rol(hat, Rol::ikincil, QStringLiteral("font-size:12px;"));
      sd->addWidget(hat);
      cd->addWidget(satir);
    }
    kd->addWidget(cerceve);
    auto *dugmeler = new QHBoxLayout;
    // The button appears from two selectable couriers on; its label follows the same count
    // comparison that hepsiniSec uses to choose between ticking and clearing.
    if (secilebilen >= 2) {
      auto *hepsi = new QPushButton(
          secilen_.size() == secilebilen ? QStringLiteral("Seçimi kaldır") : QStringLiteral("Hepsini seç"),
          kart);
      hepsi->setObjectName(QStringLiteral("hepsiniSec"));
      ogeler::rol(hepsi, Rol::sessiz);
      connect(hepsi, &QPushButton::clicked, this, [this] { hepsiniSec(); });
      dugmeler->addWidget(hepsi);
    }
    auto *ekleD = new QPushButton(QStringLiteral("Seçilenleri ekle (%1)").arg(secilen_.size()), kart);
    ekleD->setObjectName(QStringLiteral("ekle"));
    ogeler::rol(ekleD, Rol::birincil);
    // Mirrors the guard at the start of ekle.
    ekleD->setEnabled(!mesgul_ && !secilen_.isEmpty());
    connect(ekleD, &QPushButton::clicked, this, [this] { bilesenler::arkada(ekle(), this); });
    dugmeler->addWidget(ekleD);
    auto *kapatD = new QPushButton(QStringLiteral("Kapat"), kart);
    kapatD->setObjectName(QStringLiteral("kapat"));
    ogeler::rol(kapatD, Rol::sessiz);
    connect(kapatD, &QPushButton::clicked, this, [this] { kapat(); });
    dugmeler->addWidget(kapatD);
    dugmeler->addStretch(1);
    kd->addLayout(dugmeler);
  }
  if (!sonuc_.isEmpty()) {
    auto *s = new QLabel(sonuc_, kart);
    s->setObjectName(QStringLiteral("sonuc"));
    s->setWordWrap(true);
    // The text holds courier names and reasons that were not escaped, so it must not be read as
    // markup.
    s->setTextFormat(Qt::PlainText);
    s->setStyleSheet(QStringLiteral("color:%1;").arg(teslim_bolge_renkleri::css(R::sonucYazi)));
    kd->addWidget(s);
  }
  // ekle clears both texts before a request and then sets only one, so a result and an error do
  // not stand together.
  if (!hata_.isEmpty()) {
    auto *s = new QLabel(hata_, kart);
    s->setObjectName(QStringLiteral("hata"));
    s->setWordWrap(true);
    s->setTextFormat(Qt::PlainText);
    s->setStyleSheet(QStringLiteral("color:%1;").arg(teslim_bolge_renkleri::css(R::hataYazi)));
    kd->addWidget(s);
  }
  duzen_->addWidget(kart);
  Q_EMIT cizildi();
}

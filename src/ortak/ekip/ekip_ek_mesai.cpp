/*
 * Lets the user pick one target for a second shift and sends the work there. The constructor draws
 * the window and starts two independent reads; each stores its result and calls ciz, which throws
 * the body away and builds it again from the fields. The choice is one string, "f:" plus a firm's
 * code or "h:" plus a pool's, and _secFirma and _secHavuz turn it back into an entry. Code that
 * resumes after a wait checks a QPointer before touching the window, which may have been closed
 * and destroyed meanwhile.
 */
#include "ortak/ekip/ekip_ek_mesai.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "veri/calisan_ek_mesai.h"
#include "zemvar/paketler.h"

namespace ekip_ek_mesai {

// The arguments are taken by value because a coroutine can outlive the caller's variables; they
// are then moved into the window.
QCoro::Task<> ekMesaiPenceresi(QWidget *ekran, QString ilkFirmaKodu, EkMesaiIsi is, QString kod,
                               QString tel) {
  auto *d =
      new EkMesaiPenceresi(std::move(ilkFirmaKodu), std::move(is), std::move(kod), std::move(tel), ekran);
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace ekip_ek_mesai

using namespace ekip_ek_mesai;

EkMesaiPenceresi::EkMesaiPenceresi(QString ilkFirmaKodu, EkMesaiIsi is, QString kod, QString tel,
                                   QWidget *ust)
    : QDialog(ust),
      ilkKod_(std::move(ilkFirmaKodu)),
      is_(std::move(is)),
      kod_(std::move(kod)),
      tel_(std::move(tel)) {
  setObjectName(QStringLiteral("EkMesaiPenceresi"));
  setWindowTitle(QStringLiteral("2. mesai nerede?"));
  setMaximumWidth(448);
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(20, 16, 20, 16);
  d->setSpacing(10);
  auto *ustSatir = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("2. mesai nerede?"), this);
  baslik->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:16px;font-weight:700;"));
  ustSatir->addWidget(baslik, 1);
  auto *kapat = new QPushButton(QStringLiteral("✕"), this);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
  ustSatir->addWidget(kapat);
  d->addLayout(ustSatir);
  // Uses is_, as the parameter was moved from above. Any kind other than "geciciCalisma" is
  // labelled "Düzenli".
  auto *serit =
      new QLabel((is_.tur == u"geciciCalisma" ? QStringLiteral("Süreli") : QStringLiteral("Düzenli")) +
                     QStringLiteral(": ") + is_.etiket,
                 this);
  serit->setObjectName(QStringLiteral("serit"));
  serit->setWordWrap(true);
  ogeler::rol(serit, ogeler::Rol::zemin, QStringLiteral("font-size:12px;padding:8px;border-radius:8px;"));
  d->addWidget(serit);
  govdeDuzeni_ = new QVBoxLayout;
  govdeDuzeni_->setContentsMargins(0, 0, 0, 0);
  d->addLayout(govdeDuzeni_);
  // Drawn before the reads start, so the window has a body to show while they run.
  ciz();
  // Both reads start at once.
  bilesenler::arkada(firmalariOku(), this);
  bilesenler::arkada(havuzlariOku(), this);
}

// The failure is carried out of the catch block as a pointer, so that success and failure share
// one path: check the window, store the result, redraw.
QCoro::Task<> EkMesaiPenceresi::firmalariOku() {
  QPointer<EkMesaiPenceresi> ben(this);
  const QString ilk = ilkKod_;
  QList<Secenek> l;
  std::exception_ptr hata;
  try {
    l = co_await calisan_ek_mesai::bagliFirmalar(kod_, ilk);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  // A list that cannot be read shows its failure, never "no linked firm".
  firmaHatasi_ = hata;
  // The list and the failure are never both set. With neither set the read is still pending, and
  // ciz relies on telling these states apart.
  if (hata)
    firmalar_.reset();
  else
    firmalar_ = l;
  ciz();
}

QCoro::Task<> EkMesaiPenceresi::havuzlariOku() {
  QPointer<EkMesaiPenceresi> ben(this);
  QList<Secenek> l = co_await calisan_ek_mesai::havuzlar(kod_);
  if (!ben) co_return;
  havuzlar_ = std::move(l);
  ciz();
}

// Takes the prefixed key, such as "f:12", and does not check it. A key that matches no entry
// leaves both lookups empty, and the send button stays off. The key is stored before the redraw
// because the new rows compare themselves with it.
void EkMesaiPenceresi::sec(const QString &secim) {
  secim_ = secim;
  ciz();
}

// The prefix keeps the two lists apart: with "f:12" chosen, a pool whose code is also 12 does not
// match. Gives nothing while the firms are unread or their read has failed.
std::optional<Secenek> EkMesaiPenceresi::_secFirma() const {
  if (firmalar_)
    for (const Secenek &s : *firmalar_)
      if (QStringLiteral("f:") + s.kod == secim_) return s;
  return std::nullopt;
}

std::optional<Secenek> EkMesaiPenceresi::_secHavuz() const {
  for (const Secenek &s : havuzlar_)
    if (QStringLiteral("h:") + s.kod == secim_) return s;
  return std::nullopt;
}

// Sends the chosen work and leaves the outcome, good or bad, in mesaj_ for the next redraw.
// Returns without a trace when nothing valid is chosen.
QCoro::Task<> EkMesaiPenceresi::_gonder() {
  QPointer<EkMesaiPenceresi> ben(this);
  // Both entries are copies, so a list replaced during the wait cannot change what the result text
  // names.
  const std::optional<Secenek> firma = _secFirma();
  const std::optional<Secenek> havuz = _secHavuz();
  if (!firma && !havuz) co_return;
  // Set before the redraw, which then builds the send button disabled and so blocks a second press
  // while this send runs.
  gonderiliyor_ = true;
  ciz();
  // Fixed before the wait, since the rows stay clickable and secim_ may change. A pool with code
  // "ILAN" goes out as "havuz:ILAN"; for a firm only the two characters of the prefix are cut, so
  // "f:12" becomes "12".
  const QString hedef = havuz ? QStringLiteral("havuz:") + havuz->kod : secim_.mid(2);
  QString sonuc;
  try {
    co_await calisan_ek_mesai::gonder(kod_, hedef, tel_, is_.tur, is_.veri);
    if (havuz)
      sonuc = havuz->ad + QStringLiteral(
                              " eklendi; kurye 2. mesaisini orada açar (mesai başlatırken yer "
                              "seçer), kuryeye bildirildi.");
    else
      sonuc = (firma->ad.isEmpty() ? QStringLiteral("Firma") : firma->ad) +
              QStringLiteral(
                  " firmasına bildirildi; kabul edince program kuryeye 2. mesai olarak gider ve "
                  "mesai programında ilk firmanın altına eklenir.");
  } catch (...) {
    // A failed send ends as ordinary message text, so the steps below also run then and the button
    // comes back on.
    sonuc = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesaj_ = sonuc;
  gonderiliyor_ = false;
  ciz();
}

// Builds a scrollable column with one button per entry and thin lines between them. It returns the
// area without setting a parent of its own; ciz places it in the body.
QWidget *EkMesaiPenceresi::liste(const QList<Secenek> &l, const QString &onek, int enCok) {
  auto *alan = bilesenler::kaydirmaAlani();
  auto *cerceve = new QFrame;
  ogeler::rol(cerceve, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *d = new QVBoxLayout(cerceve);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);
  for (int i = 0; i < l.size(); ++i) {
    if (i > 0) {
      auto *cizgi = new QFrame(cerceve);
      cizgi->setFrameShape(QFrame::HLine);
      ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;border-radius:0;"));
      d->addWidget(cizgi);
    }
    // The same key names the button, marks the chosen row and is what a click passes to sec.
    const QString s = onek + l[i].kod;
    auto *b = new QPushButton(l[i].ad, cerceve);
    b->setObjectName(s);
    b->setCursor(Qt::PointingHandCursor);
    const bool secili = s == secim_;
    b->setProperty("secili", secili);
    if (secili)
      ogeler::rol(b, ogeler::Rol::basariSecim,
                  QStringLiteral("QPushButton{text-align:left;padding:8px 12px;border-radius:0;}"));
    else
      ogeler::rol(b, ogeler::Rol::duz, QStringLiteral("text-align:left;padding:8px 12px;"));
    connect(b, &QPushButton::clicked, this, [this, s] { sec(s); });
    d->addWidget(b);
  }
  alan->setWidget(cerceve);
  alan->setMaximumHeight(enCok);
  // Reserves 36 pixels a row plus 2, up to the limit: three firms ask for 110, while ten would ask
  // for 362 and get 192.
  alan->setMinimumHeight(std::min(enCok, int(l.size()) * 36 + 2));
  return alan;
}

// Rebuilds the whole body from the fields, so whoever changes a field has to call this afterwards.
// The heading and the strip lie outside the body and stay.
void EkMesaiPenceresi::ciz() {
  if (govde_) bilesenler::cikarSonraSil(govde_);
  auto *g = new QWidget(this);
  govde_ = g;
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  auto baslik = [&](const QString &m) {
    auto *l = new QLabel(m, g);
    ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
    d->addWidget(l);
  };
  baslik(QStringLiteral("Firmalar"));
  if (!firmalar_ || firmalar_->isEmpty()) {
    auto *o = new OkumaDurumu(nullptr, g);
    o->setObjectName(firmalar_ ? QStringLiteral("firmaYok") : QStringLiteral("firmalarYukleniyor"));
    o->kenarlariAyarla(0, 0, 0, 0);
    // Clears the old failure first, so that a redraw caused by something else during the new read
    // does not show it again.
    o->yenidenDenemeAyarla([this] {
      firmaHatasi_ = nullptr;
      bilesenler::arkada(firmalariOku(), this);
    });
    // An empty list and a failed read get their own texts; with neither, the widget is left in its
    // starting state because the read is still pending.
    if (firmalar_)
      o->bos(QStringLiteral("Bağlı başka firma yok."));
    else if (firmaHatasi_)
      o->hata(firmaHatasi_);
    d->addWidget(o);
  } else {
    QWidget *w = liste(*firmalar_, QStringLiteral("f:"), 192);
    w->setParent(g);
    w->setObjectName(QStringLiteral("firmaListesi"));
    d->addWidget(w);
  }
  baslik(QStringLiteral("Havuzlar"));
  // No placeholder here: the heading stands alone both before the pools arrive and when there are
  // none.
  if (!havuzlar_.isEmpty()) {
    QWidget *w = liste(havuzlar_, QStringLiteral("h:"), 160);
    w->setParent(g);
    w->setObjectName(QStringLiteral("havuzListesi"));
    d->addWidget(w);
  }
  // Looked up at each draw, so the label and the button follow the lists as they are now. A choice
  // missing from them counts as no choice.
  const std::optional<Secenek> firma = _secFirma();
  const std::optional<Secenek> havuz = _secHavuz();
  QString etiket = QStringLiteral("Firma ya da havuz seçin");
  if (firma)
    etiket = firma->ad + QStringLiteral(" firmasına bildir");
  else if (havuz)
    etiket = havuz->ad + QStringLiteral(" ekle");
  auto *gonder = new QPushButton(etiket, g);
  gonder->setObjectName(QStringLiteral("gonder"));
  ogeler::rol(gonder, ogeler::Rol::birincil);
  gonder->setEnabled((firma || havuz) && !gonderiliyor_);
  connect(gonder, &QPushButton::clicked, this, [this] { bilesenler::arkada(_gonder(), this); });
  d->addWidget(gonder);
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_, g);
    m->setObjectName(QStringLiteral("mesaj"));
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::orta, QStringLiteral("font-size:12px;"));
    d->addWidget(m);
  }
  govdeDuzeni_->addWidget(g);
  // Emitted last, when the new body is already in the layout and its children can be found.
  Q_EMIT cizildi();
}

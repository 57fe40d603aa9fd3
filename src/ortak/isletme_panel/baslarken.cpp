/*
 * Draws a flag button with a progress ring and opens a checklist of setup steps from it. The steps
 * are fetched once, by oku() from the constructor, and kept in adimlar_; the counts, next step,
 * tooltip, ring and visibility are worked out from that list when asked for. guncelle() has to run
 * after the list changes, since it sets the visibility and repaints. A click goes to listeyiAc(),
 * and a step's button there to yap(), which picks the panel or the web.
 */
#include "ortak/isletme_panel/baslarken.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"

BaslarkenDugmesi::BaslarkenDugmesi(QString tur, QString kod, Gezinme git, QWidget *ust)
    : QWidget(ust), tur_(std::move(tur)), kod_(std::move(kod)), git_(std::move(git)) {
  setObjectName(QStringLiteral("BaslarkenDugmesi"));
  setFixedSize(40, 40);
  setCursor(Qt::PointingHandCursor);
  // Hides the button at first, as adimlar_ is still empty; oku() calls guncelle() again once the
  // steps are in.
  guncelle();
  oku();
}

QCoro::Task<> BaslarkenDugmesi::oku() {
  // The wait can outlast the button, so after co_await members are touched only if this pointer is
  // still set.
  QPointer<BaslarkenDugmesi> ben(this);
  std::optional<QList<baslangic_adimlari::Adim>> l;
  try {
    l = co_await baslangic_adimlari::oku(tur_, kod_);
  } catch (...) {
    // A failed read hides the button; nothing to tell the user.
    if (ben) okundu_ = true;
    co_return;
  }
  if (!ben) co_return;
  okundu_ = true;
  // Without a usable list the read counts as answered, but adimlar_ stays empty and the button
  // hidden.
  if (!l) co_return;
  adimlar_ = std::move(l);
  guncelle();
}

int BaslarkenDugmesi::gerekli() const {
  int n = 0;
  if (adimlar_)
    for (const auto &a : *adimlar_)
      if (!a.istegeBagli) ++n;
  return n;
}

// Leaves optional steps out, so it cannot exceed gerekli(). With five steps, two of them optional,
// and one of each sort done, the tooltip says 1 / 3.
int BaslarkenDugmesi::tamamlanan() const {
  int n = 0;
  if (adimlar_)
    for (const auto &a : *adimlar_)
      if (!a.istegeBagli && a.tamam) ++n;
  return n;
}

// Optional steps count here, unlike in gerekli(): with the required ones done and an optional one
// open, the ring is full but the button stays visible.
std::optional<int> BaslarkenDugmesi::siradaki() const {
  if (!adimlar_) return std::nullopt;
  for (int i = 0; i < adimlar_->size(); ++i)
    if (!adimlar_->at(i).tamam) return i;
  return std::nullopt;
}

bool BaslarkenDugmesi::noktaVar() const {
  const auto s = siradaki();
  return s && !adimlar_->at(*s).istegeBagli;
}

double BaslarkenDugmesi::ilerleme() const {
  const int n = gerekli();
  // A list of optional steps alone gives n = 0; dividing by 1 then yields 0 instead of 0/0.
  return double(tamamlanan()) / double(n == 0 ? 1 : n);
}

QString BaslarkenDugmesi::ipucu() const {
  return QStringLiteral("Başlarken: %1 / %2 adım").arg(tamamlanan()).arg(gerekli());
}

QString BaslarkenDugmesi::listeBasligi() const {
  return QStringLiteral("Başlarken  ·  %1 / %2 adım").arg(tamamlanan()).arg(gerekli());
}

void BaslarkenDugmesi::guncelle() {
  // Nothing while unread and once every step is done.
  const bool goster = adimlar_ && siradaki().has_value();
  setVisible(goster);
  setToolTip(goster ? ipucu() : QString());
  update();
}

void BaslarkenDugmesi::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor marka = tema::marka();
  const QRectF halka = QRectF(rect()).adjusted(3, 3, -3, -3);
  p.setPen(QPen(renk::rol(renk::Rol::kenar), 3));
  p.drawEllipse(halka);
  // The negative span runs clockwise from the top: two of four steps give -2880, half of the 5760
  // units of a full circle.
  p.setPen(QPen(marka, 3, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in 1/16 degrees, counter-clockwise from three o'clock.
  p.drawArc(halka, 90 * 16, -int(360 * 16 * ilerleme()));
  QFont f = font();
  f.setPixelSize(18);
  p.setFont(f);
  p.setPen(marka);
  p.drawText(rect(), Qt::AlignCenter, QStringLiteral("⚑"));
  if (noktaVar()) {
    p.setPen(QPen(tema::renk(tema::Rol::markaUstu), 2));
    p.setBrush(renk::rol(renk::Rol::uyariVurgu));
    // Spans x 29 to 39 of the 40 px width; the 2 px pen adds 1 px outside, so the dot just reaches
    // the edge uncut.
    p.drawEllipse(QRectF(width() - 11, 1, 10, 10));
  }
}

void BaslarkenDugmesi::mouseReleaseEvent(QMouseEvent *olay) {
  if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint())) listeyiAc();
}

void BaslarkenDugmesi::listeyiAc() {
  if (!adimlar_) return;
  // Keeps one checklist at a time. Closing also deletes the old dialog, and the QPointer then
  // clears itself.
  if (liste_) liste_->close();
  auto *d = new QDialog(window());
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setObjectName(QStringLiteral("baslarkenListesi"));
  d->setWindowTitle(listeBasligi());
  auto *dis = new QVBoxLayout(d);
  auto *baslik = new QLabel(listeBasligi(), d);
  baslik->setObjectName(QStringLiteral("baslik"));
  renk::stilVer(baslik, QStringLiteral("font-weight:700;font-size:16px;"));
  dis->addWidget(baslik);
  auto *icerik = new QWidget(d);
  icerik->setFixedWidth(380);
  auto *il = new QVBoxLayout(icerik);
  il->setContentsMargins(0, 0, 0, 0);
  il->setSpacing(2);
  const auto sira = siradaki();
  for (int i = 0; i < adimlar_->size(); ++i) {
    const baslangic_adimlari::Adim &a = adimlar_->at(i);
    const bool tamam = a.tamam;
    const bool istege = a.istegeBagli;
    auto *satir = new QWidget(icerik);
    // The index makes the name unique, so the "#adim" selector below styles this row and not the
    // labels inside it.
    satir->setObjectName(QStringLiteral("adim%1").arg(i));
    satir->setAttribute(Qt::WA_StyledBackground);
    if (sira && *sira == i)
      ogeler::rol(satir, ogeler::Rol::seciliSatir, QStringLiteral("#adim%1{border-radius:6px;}").arg(i));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(6, 4, 6, 4);
    auto *isaret = new QLabel(tamam ? QStringLiteral("✔") : QStringLiteral("○"), satir);
    isaret->setObjectName(QStringLiteral("isaret"));
    isaret->setFixedSize(22, 22);
    isaret->setAlignment(Qt::AlignCenter);
    if (tamam)
      ogeler::rol(isaret, ogeler::Rol::rozet, QStringLiteral("border-radius:11px;"));
    else
      ogeler::rol(isaret, ogeler::Rol::ikincil, QStringLiteral("font-size:18px;"));
    h->addWidget(isaret, 0, Qt::AlignTop);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(0);
    QString ad = a.ad;
    if (istege) ad += QStringLiteral(" (isteğe bağlı)");
    auto *adEtiketi = new QLabel(ad, satir);
    adEtiketi->setObjectName(QStringLiteral("ad"));
    adEtiketi->setWordWrap(true);
    if (tamam) {
      QFont f = adEtiketi->font();
      f.setStrikeOut(true);
      adEtiketi->setFont(f);
      ogeler::rol(adEtiketi, ogeler::Rol::ikincil);
    }
    metinler->addWidget(adEtiketi);
    if (!tamam) {
      auto *aciklama = new QLabel(a.aciklama, satir);
      aciklama->setObjectName(QStringLiteral("aciklama"));
      aciklama->setWordWrap(true);
      renk::stilVer(aciklama, QStringLiteral("font-size:12px;"));
      metinler->addWidget(aciklama);
    }
    h->addLayout(metinler, 1);
    if (!tamam) {
      auto *yapDugmesi = new QPushButton(QStringLiteral("Yap"), satir);
      yapDugmesi->setObjectName(QStringLiteral("yap"));
      yapDugmesi->setFlat(true);
      const QString nerede = a.nerede;
      connect(yapDugmesi, &QPushButton::clicked, this, [this, nerede] { yap(nerede); });
      h->addWidget(yapDugmesi, 0, Qt::AlignVCenter);
    }
    il->addWidget(satir);
  }
  dis->addWidget(icerik);
  auto *kutu = new QDialogButtonBox(d);
  auto *kapat = kutu->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
  kapat->setObjectName(QStringLiteral("kapat"));
  connect(kutu, &QDialogButtonBox::rejected, d, &QDialog::reject);
  dis->addWidget(kutu);
  bilesenler::icerigeSigdir(d);
  // At the top right of the window.
  const QWidget *w = window();
  // A top-level dialog is moved in screen coordinates. With the window's right edge at 1200 and a
  // dialog 400 wide, its left edge lands at 784.
  const QPoint sagUst = w->mapToGlobal(QPoint(w->width(), 0));
  d->move(sagUst.x() - d->width() - 16, sagUst.y() + 16);
  liste_ = d;
  d->show();
}

void BaslarkenDugmesi::yap(const QString &nerede) {
  if (liste_) liste_->close();
  // A step's place may carry an anchor or a query after the page's path.
  qsizetype kes = nerede.size();
  // Keeps the smaller of the two positions, so the order of the marks does not matter: "/a?b#c"
  // and "/a#c?b" both give "/a".
  for (QChar c : {QChar(u'#'), QChar(u'?')}) {
    const qsizetype i = nerede.indexOf(c);
    if (i >= 0 && i < kes) kes = i;
  }
  const QString yol = nerede.left(kes);
  // A panel page gets the bare path, without anchor or query; anything else is opened on the web
  // with the full text. An empty git_ makes the step do nothing.
  if (panel::yoldanSayfa(yol)) {
    if (git_) git_(yol);
  } else {
    isletme_ekleri::webdeAc(nerede);
  }
}

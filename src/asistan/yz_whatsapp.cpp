/*
 * Shows a business's WhatsApp conversations of the day in a card and opens one of them in a dialog
 * where the owner reads and answers. Card and dialog work alike: a timer starts a read, a readable
 * answer replaces the cached list, and ciz() rebuilds the widgets from that list. The reads and
 * writes are coroutines that can outlast their widget, so each member coroutine checks a QPointer
 * after waiting, before it touches the widget again. An open dialog keeps the AI from writing to
 * that customer, and birakildi_ makes the dialog hand the conversation back once, whichever way it
 * ends.
 */
#include "asistan/yz_whatsapp.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "zemvar/paketler.h"

namespace yz_whatsapp {

// Gives the time of day in the computer's local time zone, or an empty string when the value holds
// no readable time.
QString saat(const Json &zaman) {
  const std::optional<qint64> ms = json::msMi(zaman);
  if (!ms) return QString();
  return QDateTime::fromMSecsSinceEpoch(*ms).toString(QStringLiteral("HH:mm"));
}

// Cuts everything up to and including the first "WA:" and the blanks after it, so "Hata: WA:
// Numara yok" becomes "Numara yok". A text without the marker comes back unchanged. The dot also
// matches line breaks, so a marker on a later line is found too.
QString hataYazisi(const QString &hata) {
  static const QRegularExpression kod(QStringLiteral("^.*?WA:\\s*"),
                                      QRegularExpression::DotMatchesEverythingOption);
  QString m = hata;
  const QRegularExpressionMatch e = kod.match(m);
  if (e.hasMatch()) m.remove(0, e.capturedLength());
  return m;
}

int bekleyenSayisi(const QList<asistan_arka::WaMesaji> &mesajlar) {
  int n = 0;
  for (const asistan_arka::WaMesaji &m : mesajlar) n += m.bekleyen() ? 1 : 0;
  return n;
}

// Handed out by reference so that a caller can change the interval. A card reads it once in its
// constructor, so a new value reaches only cards made afterwards.
int &listeAraligiMs() {
  static int ms = 20000;
  return ms;
}

// Works like listeAraligiMs(), but for the dialog: the value is read when a YzWaKonusma is built.
int &konusmaAraligiMs() {
  static int ms = 30000;
  return ms;
}

}  // namespace yz_whatsapp

namespace {

// Hands the conversation back without waiting; a failure is ignored.
QCoro::Task<> _waBirakGonder(QString kod, QString tel, QString karar) {
  try {
    // The three strings are the coroutine's own copies, so the call can still finish after the
    // dialog whose destructor started it is gone.
    co_await asistan_arka::waBirak(kod, tel, karar);
  } catch (...) {
    // The backend releases a held conversation by itself later.
  }
}

}  // namespace

// ---------------------------------------------------------------- the conversation

YzWaKonusma::YzWaKonusma(QString kod, QString tel, QWidget *ust)
    : QDialog(ust), kod_(std::move(kod)), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("YzWaKonusma"));
  // The parameter tel was moved from in the initializer list, so from here on only tel_ holds the
  // number.
  setWindowTitle(QStringLiteral("+") + tel_);
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(16, 14, 16, 14);
  v->setSpacing(10);
  auto *baslik = new QHBoxLayout;
  auto *b = new QLabel(QStringLiteral("+") + tel_, this);
  b->setObjectName(QStringLiteral("konusmaBasligi"));
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:16px;font-weight:600;"));
  baslik->addWidget(b, 1);
  auto *cip = new QLabel(QStringLiteral("Konuşma sizde, yapay zekâ bekliyor"), this);
  ogeler::rol(cip, ogeler::Rol::bilgiKutusu,
              QStringLiteral("font-size:11px;padding:2px 8px;border-radius:8px;"));
  baslik->addWidget(cip);
  v->addLayout(baslik);

  auto *govde = new QWidget(this);
  // With a fixed body, the dialog keeps its size when the strip of held messages appears or goes;
  // the scrolling list, which has the stretch, gives or takes the height.
  govde->setFixedSize(480, 460);
  auto *gv = new QVBoxLayout(govde);
  gv->setContentsMargins(0, 0, 0, 0);
  gv->setSpacing(8);
  auto *kaydirma = bilesenler::kaydirmaAlani(govde);
  // Made without a parent because the scroll area takes ownership in setWidget() below.
  liste_ = new QWidget;
  liste_->setObjectName(QStringLiteral("baloncuklar"));
  listeDuzeni_ = new QVBoxLayout(liste_);
  listeDuzeni_->setContentsMargins(0, 0, 0, 0);
  listeDuzeni_->setSpacing(6);
  kaydirma->setWidget(liste_);
  gv->addWidget(kaydirma, 1);
  serit_ = new QFrame(govde);
  serit_->setObjectName(QStringLiteral("bekleyenSerit"));
  ogeler::rol(serit_, ogeler::Rol::uyariKutusu, QStringLiteral("#bekleyenSerit{border-radius:8px;}"));
  auto *sv = new QVBoxLayout(serit_);
  sv->setContentsMargins(10, 8, 10, 8);
  seritMetni_ = new QLabel(serit_);
  seritMetni_->setObjectName(QStringLiteral("bekleyenMetni"));
  seritMetni_->setWordWrap(true);
  sv->addWidget(seritMetni_);
  auto *sh = new QHBoxLayout;
  devam_ = new QPushButton(QStringLiteral("Devam et"), serit_);
  devam_->setObjectName(QStringLiteral("devamEt"));
  ogeler::rol(devam_, ogeler::Rol::birincil);
  connect(devam_, &QPushButton::clicked, this, [this] { birak(QStringLiteral("devam")); });
  sh->addWidget(devam_);
  iptal_ = new QPushButton(QStringLiteral("İptal et"), serit_);
  iptal_->setObjectName(QStringLiteral("iptalEt"));
  ogeler::rol(iptal_, ogeler::Rol::tehlikeCizgi);
  connect(iptal_, &QPushButton::clicked, this, [this] { birak(QStringLiteral("iptal")); });
  sh->addWidget(iptal_);
  sh->addStretch();
  sv->addLayout(sh);
  gv->addWidget(serit_);
  auto *gs = new QHBoxLayout;
  girdi_ = new QLineEdit(govde);
  girdi_->setObjectName(QStringLiteral("musteriyeYaz"));
  girdi_->setPlaceholderText(QStringLiteral("Müşteriye yazın"));
  // The field itself cuts longer typed or pasted text at this length, so gonder() does not check
  // it.
  girdi_->setMaxLength(1500);
  connect(girdi_, &QLineEdit::returnPressed, this, [this] { gonder(); });
  gs->addWidget(girdi_, 1);
  auto *g = new QPushButton(QStringLiteral("Gönder"), govde);
  g->setObjectName(QStringLiteral("waGonder"));
  // Buttons in a QDialog are auto-default, and Enter in the text field would press one of them
  // besides firing returnPressed, which already sends.
  g->setAutoDefault(false);
  ogeler::rol(g, ogeler::Rol::birincil);
  connect(g, &QPushButton::clicked, this, [this] { gonder(); });
  gs->addWidget(g);
  gv->addLayout(gs);
  v->addWidget(govde);
  auto *alt = new QHBoxLayout;
  alt->addStretch();
  kapat_ = new QPushButton(QStringLiteral("Kapat"), this);
  kapat_->setObjectName(QStringLiteral("konusmaKapat"));
  kapat_->setAutoDefault(false);
  ogeler::rol(kapat_, ogeler::Rol::sessiz);
  connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
  alt->addWidget(kapat_);
  v->addLayout(alt);
  // For the same reason as with the send button: Enter in the text field must not decide about the
  // held messages.
  devam_->setAutoDefault(false);
  iptal_->setAutoDefault(false);

  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(yz_whatsapp::konusmaAraligiMs());
  connect(zamanlayici_, &QTimer::timeout, this, [this] { oku(); });
  zamanlayici_->start();
  // finished comes after both accept() and reject(), so the close button, Escape and a decision in
  // the strip all pass through kapaninca().
  connect(this, &QDialog::finished, this, [this] { kapaninca(); });
  // Drawn once before the first answer, with no messages yet, which also hides the strip.
  ciz();
  oku();
}

// Covers a dialog destroyed without having been closed, for example along with its parent window.
// After a normal close the flag is already set and nothing is sent again.
YzWaKonusma::~YzWaKonusma() { kapaninca(); }

// Stops the polling and releases the conversation unless birak() has already done so. After "İptal
// et", for instance, birak() has set the flag before accept() leads here, so no "devam" follows
// the "iptal".
void YzWaKonusma::kapaninca() {
  zamanlayici_->stop();
  if (birakildi_) return;
  birakildi_ = true;
  // Closing without an answer counts as "devam", as the strip's text tells the user.
  _waBirakGonder(kod_, tel_, QStringLiteral("devam"));
}

QCoro::Task<> YzWaKonusma::oku() {
  QPointer<YzWaKonusma> ben(this);
  // Copies, because the members go away if the dialog is destroyed during the wait.
  const QString kod = kod_, tel = tel_;
  Json c;
  try {
    c = co_await asistan_arka::waKonusma(kod, tel);
  } catch (...) {
    // A failed read leaves the conversation shown; the next tick tries again.
    c = Json();
  }
  if (!ben) co_return;
  if (std::optional<QList<asistan_arka::WaMesaji>> l = asistan_arka::waMesajlari(c)) {
    mesajlar_ = std::move(*l);
    ciz();
  }
  // Sent after a failed read as well, so it tells that a read has ended, not that the messages
  // changed.
  Q_EMIT okundu();
}

QCoro::Task<> YzWaKonusma::gonder() {
  QPointer<YzWaKonusma> ben(this);
  const QString metin = girdi_->text();
  // Text of blanks only is not sent; other text goes out as typed, with its outer blanks.
  if (metin.trimmed().isEmpty()) co_return;
  const QString kod = kod_, tel = tel_;
  try {
    co_await asistan_arka::waPatronYaz(kod, tel, metin);
  } catch (...) {
    // On failure the typed text stays in the field for another try; it is cleared only after a
    // successful send.
    if (ben)
      bilesenler::bildir(this, yz_whatsapp::hataYazisi(paketler::hataMetni(std::current_exception())), true);
    co_return;
  }
  if (!ben) co_return;
  girdi_->clear();
  // Reads at once so that the sent message need not wait for the next timer tick.
  oku();
}

// Sends the owner's decision about the held messages, "devam" or "iptal", and then closes the
// dialog.
QCoro::Task<> YzWaKonusma::birak(QString karar) {
  QPointer<YzWaKonusma> ben(this);
  if (birakildi_) co_return;
  // Set before the wait, so that a second click or closing the dialog meanwhile cannot send
  // another decision. It stays set when the call fails.
  birakildi_ = true;
  const QString kod = kod_, tel = tel_;
  try {
    co_await asistan_arka::waBirak(kod, tel, karar);
  } catch (...) {
    // The dialog closes all the same; the backend releases the conversation later.
  }
  // The user may have closed the dialog during the wait; accepting it again would emit finished a
  // second time.
  if (ben && isVisible()) accept();
}

void YzWaKonusma::ciz() {
  bilesenler::duzeniBosalt(listeDuzeni_);
  for (const asistan_arka::WaMesaji &m : std::as_const(mesajlar_)) {
    const bool gelen = m.yon == QLatin1String("gelen");
    const bool bekleyen = m.bekleyen();
    auto *b = new QLabel(liste_);
    b->setObjectName(QStringLiteral("baloncuk"));
    b->setWordWrap(true);
    // Customer text is shown literally; with automatic detection, a message that looks like HTML
    // would be rendered as such.
    b->setTextFormat(Qt::PlainText);
    b->setMaximumWidth(380);
    // Builds the line under the message from sender, time and state. An owner's message of 14:05
    // that failed gives "Siz · 14:05 · gitmedi". A held message shows "bekletiliyor" even if its
    // state is also "hata".
    QString alt =
        gelen ? QStringLiteral("Müşteri")
              : (m.kaynak == QLatin1String("patron") ? QStringLiteral("Siz") : QStringLiteral("Yapay zekâ"));
    alt += QStringLiteral(" · ") + yz_whatsapp::saat(m.zamanHam);
    if (bekleyen)
      alt += QStringLiteral(" · bekletiliyor");
    else if (m.durum == QLatin1String("hata"))
      alt += QStringLiteral(" · gitmedi");
    b->setText(m.metin + QLatin1Char('\n') + alt);
    b->setProperty("alt", alt);
    ogeler::rol(b,
                gelen      ? ogeler::Rol::kart
                : bekleyen ? ogeler::Rol::uyariKutusu
                           : ogeler::Rol::basariKutusu,
                QStringLiteral("padding:6px 10px;border-radius:10px;font-size:13px;"));
    // on a row of its own, the customer's at the left and ours at the
    // right: the row gives the bubble its width first and then the height
    // of its lines at that width (a bubble aligned in the list took the
    // height of the list's wider width and was cut at the bottom)
    auto *satir = new QHBoxLayout;
    if (!gelen) satir->addStretch(1);
    satir->addWidget(b);
    if (gelen) satir->addStretch(1);
    listeDuzeni_->addLayout(satir);
  }
  // Takes up the spare height so that a few bubbles stay together at the top.
  listeDuzeni_->addStretch();
  const int n = yz_whatsapp::bekleyenSayisi(mesajlar_);
  serit_->setVisible(n > 0);
  seritMetni_->setText(
      QStringLiteral("Yapay zekânın yarıda kalan ") + QString::number(n) +
      QStringLiteral(" mesajı var. Devam edeyim mi? (Cevap vermeden kapatırsanız gönderilir.)"));
}

// ---------------------------------------------------------------- the card

WaKonusmalarKarti::WaKonusmalarKarti(QString kod, QWidget *ust)
    : Kart(Kart::Ayar{QStringLiteral("Konuşmalar (bugün)"), nullptr, {}, 16, 8}, ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("WaKonusmalarKarti"));
  auto *not_ =
      new QLabel(QStringLiteral("Bir müşteriyi açtığınızda yapay zekâ ona yazmayı bırakır; telefonunuzdaki "
                                "WhatsApp Business'tan yazdığınızda da 10 dakika bırakır."),
                 this);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  ekle(not_);
  bos_ = new QLabel(QStringLiteral("Bugün WhatsApp yazışması yok."), this);
  bos_->setObjectName(QStringLiteral("waBos"));
  ogeler::rol(bos_, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"));
  ekle(bos_);
  auto *sarici = new QWidget(this);
  satirlar_ = new QVBoxLayout(sarici);
  satirlar_->setContentsMargins(0, 0, 0, 0);
  satirlar_->setSpacing(4);
  ekle(sarici);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(yz_whatsapp::listeAraligiMs());
  // A hidden card skips its reads while the timer runs on, so once shown again it refreshes at the
  // next tick.
  connect(zamanlayici_, &QTimer::timeout, this, [this] {
    if (isVisible()) oku();
  });
  zamanlayici_->start();
  ciz();
  oku();
}

// Finds a row by the object name ciz() gives it; null when that number is not listed. Look it up
// anew after a read, since ciz() rebuilds the rows.
QWidget *WaKonusmalarKarti::satir(const QString &tel) const {
  return findChild<QWidget *>(QStringLiteral("wa_") + tel);
}

QCoro::Task<> WaKonusmalarKarti::oku() {
  QPointer<WaKonusmalarKarti> ben(this);
  const QString kod = kod_;
  Json c;
  try {
    c = co_await asistan_arka::waKonusmalar(kod);
  } catch (...) {
    // A failed read leaves the list shown; the next tick tries again.
    c = Json();
  }
  if (!ben) co_return;
  if (std::optional<QList<asistan_arka::WaKonusmasi>> l = asistan_arka::waKonusmaListesi(c)) {
    konusmalar_ = std::move(*l);
    ciz();
  }
  Q_EMIT okundu();
}

// Opens the conversation and waits until its dialog closes. The number is taken by value because a
// timer read can rebuild the clicked row during that wait.
QCoro::Task<> WaKonusmalarKarti::ac(QString tel) {
  QPointer<WaKonusmalarKarti> ben(this);
  // One conversation at a time: while acik_ is set, further clicks on rows do nothing.
  if (acik_) co_return;
  auto *d = new YzWaKonusma(kod_, tel, window());
  acik_ = d;
  (void)co_await bilesenler::disaTiklayincaKapananBekle(d);
  if (!ben) co_return;
  // Refreshes the list right after closing, as the "sizde" and "bekleyen" marks may have changed
  // through the dialog.
  co_await oku();
}

void WaKonusmalarKarti::ciz() {
  bilesenler::duzeniBosalt(satirlar_);
  bos_->setVisible(konusmalar_.isEmpty());
  for (const asistan_arka::WaKonusmasi &k : std::as_const(konusmalar_)) {
    // The click handler keeps its own copy, since k refers into konusmalar_, which the next read
    // replaces.
    const QString tel = k.telefon;
    auto *s = new bilesenler::Tiklanir<QFrame>([this, tel] { ac(tel); }, satirlar_->parentWidget());
    s->setObjectName(QStringLiteral("wa_") + tel);
    ogeler::rol(s, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;"));
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(10, 6, 10, 6);
    h->setSpacing(8);
    auto *sol = new QVBoxLayout;
    sol->setSpacing(2);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(6);
    const QString &ad = k.ad;
    auto *adEtiketi = new QLabel(ad.isEmpty() ? QStringLiteral("+") + tel : ad, s);
    adEtiketi->setObjectName(QStringLiteral("waAd"));
    adEtiketi->setTextFormat(Qt::PlainText);
    ogeler::rol(adEtiketi, ogeler::Rol::metin, QStringLiteral("font-weight:bold;"));
    ust->addWidget(adEtiketi);
    if (k.devralmada) {
      auto *c = new QLabel(QStringLiteral("sizde"), s);
      c->setObjectName(QStringLiteral("sizde"));
      ogeler::rol(c, ogeler::Rol::bilgiKutusu,
                  QStringLiteral("font-size:11px;padding:1px 6px;border-radius:6px;"));
      ust->addWidget(c);
    }
    const int bekleyen = k.bekleyen;
    if (bekleyen > 0) {
      auto *c = new QLabel(QString::number(bekleyen) + QStringLiteral(" bekleyen"), s);
      c->setObjectName(QStringLiteral("bekleyen"));
      ogeler::rol(c, ogeler::Rol::uyariKutusu,
                  QStringLiteral("font-size:11px;padding:1px 6px;border-radius:6px;"));
      ust->addWidget(c);
    }
    ust->addStretch();
    sol->addLayout(ust);
    auto *son = new QLabel(s);
    son->setObjectName(QStringLiteral("sonMetin"));
    son->setTextFormat(Qt::PlainText);
    // Lets the label shrink below the width of its text, so a long last message cannot force the
    // card wider.
    son->setMinimumWidth(1);
    // Line breaks become blanks so that the preview stays on one line. It is shortened to 520
    // pixels, and the tooltip carries the whole text.
    const QString sonMetin = QString(k.sonMetin).replace(QLatin1Char('\n'), QLatin1Char(' '));
    son->setText(son->fontMetrics().elidedText(sonMetin, Qt::ElideRight, 520));
    son->setToolTip(sonMetin);
    ogeler::rol(son, ogeler::Rol::orta, QStringLiteral("font-size:12px;"));
    sol->addWidget(son);
    h->addLayout(sol, 1);
    auto *saat = new QLabel(yz_whatsapp::saat(k.sonHam), s);
    ogeler::rol(saat, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    h->addWidget(saat, 0, Qt::AlignTop);
    satirlar_->addWidget(s);
  }
}

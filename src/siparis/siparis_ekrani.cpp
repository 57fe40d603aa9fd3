/*
 * Shows one order of the board in a dialog and runs the actions on it. The window stores just the
 * id of the chosen order: ciz() fetches the board through the callbacks in g_, finds the order,
 * and rebuilds the header on each call and the body when its signature or the read counter
 * changed. The one-second timer, the tabs and finished actions lead back to ciz(). Clicks start
 * coroutines through calistir(); they hold a key in kilitler_ while a call runs, so the redraw
 * disables the control. Payment boxes and the answer field outlive the bodies and are moved from
 * the old one to the new.
 */
#include "siparis/siparis_ekrani.h"

#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "servis/fis.h"
#include "siparis/hazir_dugmesi.h"
#include "siparis/masa_ayri_odeme.h"
#include "siparis/odeme_al.h"
#include "siparis/odeme_ortak.h"
#include "siparis/paket_odeme.h"
#include "siparis/platform_kontrolleri.h"
#include "siparis/siparis_arka.h"
#include "tema/yazi_tipi.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/paketler_islem.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparisler {

namespace detail {

namespace {

using siparis_arka::PencereMasasi;
using siparis_arka::PencereUyarisi;
using siparis_arka::TedarikSiparisi;

// Cancelled by the business or refused.
bool iptalEdildi(const PanoSiparisi &s) {
  return s.durum == QLatin1String("iptal") || s.durum == QLatin1String("reddedildi");
}
// Two orders without an id would compare equal by their empty ids, so an order without one matches
// nothing here, not even itself.
bool ayniId(const PanoSiparisi &a, const PanoSiparisi &b) { return a.id && a.id == b.id; }

// The action keys' size; the filled ones are bold.
const QString islemOlcusu = QStringLiteral("QPushButton{border-radius:8px;padding:6px 12px;}");
const QString doluOlcu = QStringLiteral("QPushButton{border-radius:8px;padding:6px 12px;font-weight:600;}");

// With a null `ust` the button has no parent until a layout takes it; islemler() relies on
// altSira() to place such buttons.
QPushButton *islemDugmesi(const QString &metin, const QString &ad, ogeler::Rol rol, const QString &olcu,
                          QWidget *ust) {
  auto *d = new QPushButton(metin, ust);
  d->setObjectName(ad);
  d->setCursor(Qt::PointingHandCursor);
  ogeler::rol(d, rol, olcu);
  return d;
}

// Label for text that comes from records as well as for fixed text; the overload below adds a role
// on top of it.
QLabel *yazi(const QString &metin, const QString &ad, QWidget *ust, const QString &olcu = {}) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  l->setWordWrap(true);
  // Names, notes and reasons are free text; as plain text, a "<b>" typed in one of them is shown
  // as typed and not read as markup.
  l->setTextFormat(Qt::PlainText);
  if (!olcu.isEmpty()) renk::stilVer(l, olcu);
  return l;
}

// The same in a role, with the sizes of its own.
QLabel *yazi(const QString &metin, const QString &ad, QWidget *ust, ogeler::Rol rol,
             const QString &olcu = {}) {
  QLabel *l = yazi(metin, ad, ust);
  ogeler::rol(l, rol, olcu);
  return l;
}

// A money row: label on the left taking the free width, value on the right.
QWidget *satir(const QString &sol, const QString &sag, const QString &ad, QWidget *ust,
               std::optional<ogeler::Rol> rol = std::nullopt, const QString &olcu = {}) {
  auto *w = new QWidget(ust);
  w->setObjectName(ad);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(12, 6, 12, 6);
  auto *a = rol ? yazi(sol, QStringLiteral("sol"), w, *rol, olcu) : yazi(sol, QStringLiteral("sol"), w, olcu);
  auto *b = rol ? yazi(sag, QStringLiteral("sag"), w, *rol, olcu) : yazi(sag, QStringLiteral("sag"), w, olcu);
  // The amount stays on one line, so a long name on the left wraps instead of the value.
  b->setWordWrap(false);
  h->addWidget(a, 1);
  h->addWidget(b);
  return w;
}

// The tables to choose from; one without an id cannot be sent and is left out.
QComboBox *masaSecici(const QList<PencereMasasi> &masalar, QWidget *ust) {
  auto *c = new QComboBox(ust);
  for (const PencereMasasi &m : masalar) {
    if (!m.id) continue;
    // The id is stored as qint64, the type islemler() uses for findData() and for reading the
    // choice back. The area is put before the name when there is one.
    c->addItem(m.alan.isEmpty() ? m.ad : m.alan + QStringLiteral(" · ") + m.ad,
               QVariant::fromValue<qint64>(*m.id));
  }
  return c;
}

// The customer's name, phone, address and note; nothing without any of them.
QWidget *musteriBilgisi(const siparis_arka::PencereMusterisi &m, QWidget *ust) {
  // govde() tests for null and then adds no row for the customer.
  if (!m.var) return nullptr;
  auto *k = new QWidget(ust);
  k->setObjectName(QStringLiteral("musteri"));
  auto *kl = new QVBoxLayout(k);
  kl->setContentsMargins(0, 0, 0, 0);
  QString ad = m.ad;
  if (m.telefon) ad += QStringLiteral(" · ") + *m.telefon;
  kl->addWidget(yazi(ad, QStringLiteral("ad"), k, QStringLiteral("font-weight:700;")));
  if (m.adres) kl->addWidget(yazi(*m.adres, QStringLiteral("adres"), k));
  if (m.not_)
    kl->addWidget(yazi(QStringLiteral("Not: ") + *m.not_, QStringLiteral("not"), k, ogeler::Rol::ikincil));
  return k;
}

// The lines with their amounts, the delivery fee, the discount and the total;
// a cancelled order's lines are struck through.
QWidget *kalemTablosu(const PanoSiparisi &s, bool iptal, QWidget *ust) {
  auto *kalemler = new QFrame(ust);
  kalemler->setObjectName(QStringLiteral("kalemler"));
  ogeler::rol(kalemler, ogeler::Rol::inceCerceve, QStringLiteral("#kalemler{border-radius:8px;}"));
  auto *kl = new QVBoxLayout(kalemler);
  kl->setContentsMargins(0, 0, 0, 0);
  kl->setSpacing(0);
  // For an order that is not cancelled both stay empty, and satir() then draws the row without a
  // role.
  const std::optional<ogeler::Rol> cizgi = iptal ? std::optional(ogeler::Rol::sonuk) : std::nullopt;
  const QString cizgiOlcu = iptal ? QStringLiteral("text-decoration:line-through;") : QString();
  // Numbers the object names from zero: the rows are "kalem:0", "kalem:1" and so on, in the order
  // of the record.
  int no = 0;
  for (const siparis_arka::PencereKalemi &k : s.kalemler) {
    const QString tutar = k.tutar ? para::tlKisa(*k.tutar) : QString();
    kl->addWidget(satir(k.adet + QStringLiteral(" × ") + k.ad, tutar, QStringLiteral("kalem:%1").arg(no++),
                        kalemler, cizgi, cizgiOlcu));
    auto *ayrac = new QFrame(kalemler);
    ayrac->setFrameShape(QFrame::HLine);
    kl->addWidget(ayrac);
  }
  // A fee of exactly zero gets no row; the discount below follows the same rule.
  if (s.teslimUcreti != 0)
    kl->addWidget(satir(QStringLiteral("Teslimat ücreti"), para::tlKisa(s.teslimUcreti),
                        QStringLiteral("teslimUcreti"), kalemler));
  // The minus sign is written here in front of the formatted amount, so the discount is expected
  // as a positive number.
  if (s.indirim != 0)
    kl->addWidget(satir(QStringLiteral("İndirim ") + s.indirimParcalari,
                        QString(QChar(0x2212)) + para::tlKisa(s.indirim), QStringLiteral("indirim"), kalemler,
                        ogeler::Rol::basari));
  kl->addWidget(satir(QStringLiteral("Toplam"), para::tlKisa(s.toplam), QStringLiteral("toplam"), kalemler,
                      std::nullopt, QStringLiteral("font-weight:700;")));
  return kalemler;
}

}  // namespace

// Decides whether the products may be changed. Platform orders never qualify. A "pakette" order
// does even when it is paid, while "masada" and "gelal" orders qualify just until they are paid;
// other states do not. islemler() uses the answer for the edit key and for the kitchen box's key
// that takes items off the slip.
bool duzenlenebilir(const PanoSiparisi &s) {
  if (s.platformSiparisi()) return false;
  const QString &d = s.durum;
  if (d == QLatin1String("pakette")) return true;
  return (d == QLatin1String("masada") || d == QLatin1String("gelal")) && !s.odendi;
}

QString kaynakAdi(const QString &kaynak) { return siparis_metinleri::kaynakAdi(kaynak); }

QString durumEtiketi(const QString &durum) { return siparis_metinleri::durumAdi(durum); }

// An order still in state "bekliyor" counts as not found, so the window shows its not-found text
// for it even though the board holds the record.
std::optional<PanoSiparisi> siparisBul(const QList<PanoSiparisi> &siparisler, qint64 id) {
  for (const PanoSiparisi &s : siparisler)
    if (s.id == id && s.durum != QLatin1String("bekliyor")) return s;
  return std::nullopt;
}

// Collects what stands on the same table: the unpaid orders, and the given order itself even when
// it is paid, so that the shown order keeps its place in the list. For an order that is not
// "masada" the list is empty, and with it the tabs and the table note.
QList<PanoSiparisi> masaSiparisleri(const QList<PanoSiparisi> &siparisler, const PanoSiparisi &siparis) {
  QList<PanoSiparisi> l;
  if (siparis.durum != QLatin1String("masada")) return l;
  for (const PanoSiparisi &s : siparisler) {
    if (s.durum != QLatin1String("masada") || s.masaId != siparis.masaId) continue;
    if (!s.odendi || ayniId(s, siparis)) l.append(s);
  }
  // Oldest first; the numbering of the tabs and the choice in arkadakiler() depend on this order.
  // An order without a time counts as 0 and comes first, and equal times keep the board's order.
  std::stable_sort(l.begin(), l.end(), [](const PanoSiparisi &a, const PanoSiparisi &b) {
    return a.zaman.value_or(0) < b.zaman.value_or(0);
  });
  return l;
}

// The orders that get a card behind the main one, still oldest first.
QList<PanoSiparisi> arkadakiler(const QList<PanoSiparisi> &masadakiler, const PanoSiparisi &siparis) {
  QList<PanoSiparisi> l;
  for (const PanoSiparisi &s : masadakiler)
    if (!ayniId(s, siparis)) l.append(s);
  // At most three, the newest: with five others, mid(2) drops the two oldest. yerlestir() reserves
  // room for exactly three steps, so a higher limit needs more room there.
  if (l.size() > 3) l = l.mid(l.size() - 3);
  return l;
}

// The number is the place among all orders of the table, not among the tabs. With four orders and
// the second one open, the tabs read 1, 3 and 4, which agrees with the note in govde().
QString sekmeEtiketi(const QList<PanoSiparisi> &masadakiler, const PanoSiparisi &s) {
  int yer = 0;
  for (int i = 0; i < masadakiler.size(); ++i)
    if (ayniId(masadakiler[i], s)) yer = i + 1;
  return QStringLiteral("🧾 %1. sipariş · ").arg(yer) + saat(s.zaman) + QStringLiteral(" · ") +
         para::tlKisa(s.toplam);
}

// Without a table id, or when the table is not in the list, there is no total; the payment box
// receives an empty optional then, not a zero.
std::optional<double> masaToplami(const QList<PencereMasasi> &masalar, const PanoSiparisi &siparis) {
  if (!siparis.masaId) return std::nullopt;
  for (const PencereMasasi &m : masalar)
    if (m.id == siparis.masaId) return m.toplam;
  return std::nullopt;
}

// The checks run from the most specific end to the most general. A take-away that was handed over
// reads as delivered even if it was also paid, and an order that ended unpaid with no package
// result reads as deleted. The payment text is what remains.
QString bittiNotu(const PanoSiparisi &s) {
  QString sonuc;
  if (s.teslimAlindi)
    sonuc = QStringLiteral("Gel-Al teslim edildi");
  else if (s.paketDurum == QLatin1String("teslimEdildi"))
    sonuc = QStringLiteral("Paket teslim edildi");
  else if (s.paketDurum == QLatin1String("iptalEdildi"))
    sonuc = QStringLiteral("Paket iptal edildi");
  else if (!s.odendi)
    sonuc = QStringLiteral("Silindi");
  else
    sonuc = QStringLiteral("Ödendi · ") + s.odeme;
  return QStringLiteral("✓ ") + sonuc + QStringLiteral(". Bu iş tamamlandı; ayrıntısı Geçmiş'te.");
}

// Flattens the reasons of the open warnings into one list. An open warning without any reason adds
// nothing, so on its own it does not make islemler() show the kitchen box.
QStringList mutfakNedenleri(const PanoSiparisi &s) {
  QStringList l;
  for (const PencereUyarisi &u : s.uyarilar)
    if (!u.cozuldu) l << u.nedenler;
  return l;
}

QList<PencereUyarisi> cozulenUyarilar(const PanoSiparisi &s) {
  QList<PencereUyarisi> l;
  for (const PencereUyarisi &u : s.uyarilar)
    if (u.cozuldu) l.append(u);
  return l;
}

// One part per supplier, joined by dots. An entry with `platform` set is reported as sent; the
// others tell the user to write by WhatsApp. A nameless supplier appears as "Tedarikçi".
QString tedarikMesaji(const QList<TedarikSiparisi> &cevap) {
  QStringList l;
  for (const TedarikSiparisi &e : cevap)
    l << (e.cariAd.isEmpty() ? QStringLiteral("Tedarikçi") : e.cariAd) + QStringLiteral(": ") +
             (e.platform ? QStringLiteral("sipariş gitti") : QStringLiteral("WhatsApp'tan gönderin"));
  return l.join(QStringLiteral(" · "));
}

// Builds one chat address for each entry that has both the WhatsApp flag and a text; the rest are
// passed over, so the list can be shorter than the answer or empty.
QStringList whatsappAdresleri(const QList<TedarikSiparisi> &cevap) {
  QStringList l;
  for (const TedarikSiparisi &e : cevap) {
    if (!e.whatsapp || !e.metin) continue;
    QString rakamlar;
    // Keeps ASCII digits alone: "+1 (23) 4" becomes "1234". Digits of other scripts are dropped
    // too, which QChar::isDigit() would let through.
    for (QChar c : e.telefon)
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) rakamlar += c;
    // The click-to-chat service is a setting of the build; the digits form its path.
    l << ayarlar::whatsappSohbetAdresi() + rakamlar + QStringLiteral("?text=") +
             QString::fromLatin1(QUrl::toPercentEncoding(*e.metin));
  }
  return l;
}

// Two answers must be told apart: an empty optional means the user backed out, an empty string
// means yes without a reason. The strings are taken by value because the coroutine goes on after
// the caller's temporaries are gone.
QCoro::Task<std::optional<QString>> sebepSor(QWidget *baglam, QString soru, QString evet) {
  auto *d = new QDialog(baglam ? baglam->window() : nullptr);
  d->setObjectName(QStringLiteral("sebepSor"));
  auto *k = new QVBoxLayout(d);
  auto *b = yazi(soru, QStringLiteral("soru"), d, QStringLiteral("font-size:16pt;"));
  k->addWidget(b);
  auto *alan = new QLineEdit(d);
  alan->setObjectName(QStringLiteral("sebep"));
  alan->setPlaceholderText(QStringLiteral("Sebep (isteğe bağlı)"));
  k->addWidget(alan);
  auto *h = new QHBoxLayout;
  auto *vazgec =
      islemDugmesi(QStringLiteral("Vazgeç"), QStringLiteral("vazgec"), ogeler::Rol::sessiz, islemOlcusu, d);
  auto *tamam = islemDugmesi(evet, QStringLiteral("evet"), ogeler::Rol::hataDolu, islemOlcusu, d);
  h->addStretch();
  h->addWidget(vazgec);
  h->addWidget(tamam);
  k->addLayout(h);
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
  alan->setFocus();
  // The text is copied at the moment of acceptance, so nothing has to be read from the dialog
  // after the wait, when it may no longer exist. `metin` lives in the coroutine's frame and can
  // therefore be filled by reference.
  QPointer<QLineEdit> izle(alan);
  QString metin;
  QObject::connect(d, &QDialog::accepted, d, [izle, &metin] {
    if (izle) metin = izle->text();
  });
  const int sonuc = co_await disaTiklayincaKapananBekle(d);
  if (sonuc != QDialog::Accepted) co_return std::nullopt;
  co_return metin;
}

// ------------------------------------------------------------------ window

SiparisEkrani::SiparisEkrani(SiparisEkraniGirdisi girdi, qint64 siparisId, QWidget *ust)
    : QDialog(ust), g_(std::move(girdi)), seciliId_(siparisId) {
  setObjectName(QStringLiteral("siparisEkrani"));
  setMaximumWidth(760);
  resize(760, 720);
  // Made once for the window and not inside mutfakKutusu(), because that box is built anew with
  // the body. A half-typed answer, which may run to 120 characters, thus survives the redraws.
  cevapAlani_ = new QLineEdit(this);
  cevapAlani_->setObjectName(QStringLiteral("mutfakCevabi"));
  cevapAlani_->setPlaceholderText(QStringLiteral("Mutfağa bildir (ör. depodan gönderiyorum)"));
  cevapAlani_->setMaxLength(120);
  cevapAlani_->hide();
  connect(cevapAlani_, &QLineEdit::returnPressed, this, [this] { calistir(cevapGonder()); });
  kart_ = new QFrame(this);
  kart_->setObjectName(QStringLiteral("anaKart"));
  ogeler::rol(kart_, ogeler::Rol::kart, QStringLiteral("#anaKart{border-radius:12px;}"));
  kartDuzeni_ = new QVBoxLayout(kart_);
  kartDuzeni_->setContentsMargins(0, 0, 0, 0);
  baslik_ = new QWidget(kart_);
  kartDuzeni_->addWidget(baslik_);
  kaydirma_ = bilesenler::kaydirmaAlani(kart_);
  kartDuzeni_->addWidget(kaydirma_, 1);
  bulunamadi_ = new QLabel(QStringLiteral("Sipariş bulunamadı."), this);
  bulunamadi_->setObjectName(QStringLiteral("bulunamadi"));
  bulunamadi_->setContentsMargins(24, 24, 24, 24);
  bulunamadi_->hide();
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(1000);
  // Ticks are skipped while the window is hidden; each visible one refreshes the header and lets
  // ciz() notice a changed board.
  connect(zamanlayici_, &QTimer::timeout, this, [this] {
    if (isVisible()) ciz();
  });
  zamanlayici_->start();
  // Drawn directly because the window is not visible yet and the timer's handler would skip it.
  ciz();
}

// No tick may arrive while the members are being torn down; the timer object itself goes as a
// child of the window.
SiparisEkrani::~SiparisEkrani() { zamanlayici_->stop(); }

// Click handlers are plain functions and cannot await, so they hand their coroutine over here,
// tied to this window.
void SiparisEkrani::calistir(QCoro::Task<> is) { bilesenler::arkada(std::move(is), this); }

void SiparisEkrani::resizeEvent(QResizeEvent *olay) {
  QDialog::resizeEvent(olay);
  yerlestir();
}

// Places the cards by hand, since the dialog has no layout of its own. Runs after a resize and at
// the end of each ciz() that found the order, because the tabs are new then.
void SiparisEkrani::yerlestir() {
  // Room for the stacked cards at the upper left.
  const int pay = 14 * 3;
  // The card reaches the right and bottom edges: in a window of 760 by 720 it starts at 42,42 and
  // measures 718 by 678.
  const QRect ana(pay, pay, width() - pay, height() - pay);
  kart_->setGeometry(ana);
  const int n = sekmeler_.size();
  for (int i = 0; i < n; ++i) {
    // The tabs are oldest first, so the oldest lies farthest out. With three tabs the shifts are
    // 42, 28 and 14 pixels, which puts the first at the window's corner; with one tab the shift is
    // 14.
    const int kay = 14 * (n - i);
    sekmeler_[i]->setGeometry(ana.translated(-kay, -kay));
    // The label sits in the strip the nearer card leaves free at the top.
    ogeler::rol(
        sekmeler_[i], ogeler::Rol::arkaSekme,
        QStringLiteral(
            "QPushButton{border-radius:12px;text-align:left;padding:0px 8px %1px 8px;font-size:11px;}")
            .arg(std::max(0, ana.height() - 14)));
    // Behind the main card, the newer over the older; nothing is raised, so
    // that a pop-up's cover stays on top.
    sekmeler_[i]->stackUnder(kart_);
  }
  bulunamadi_->setGeometry(rect());
}

// Builds a fresh header for ciz() to put in place of the old one. It holds no input, so replacing
// it every second loses nothing.
QWidget *SiparisEkrani::baslik(const PanoSiparisi &s) {
  auto *w = new QWidget(kart_);
  w->setObjectName(QStringLiteral("baslik"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(16, 12, 12, 12);
  if (s.platformSiparisi()) h->addWidget(new PlatformRozeti(*s.platform, w));
  QString cip;
  // The first fitting case names the chip: the table, then the platform, then an order still
  // without a table, and last the source. A table order that also came from a platform therefore
  // shows its table, with the platform's badge beside it.
  if (s.masa) {
    cip = QStringLiteral("Masa ") + *s.masa;
  } else if (s.platformSiparisi()) {
    // A platform missing from the known list is shown by the key from the record.
    const auto bilinen = siparisler::platform(*s.platform);
    cip = bilinen ? bilinen->ad : *s.platform;
  } else if (s.masasiz) {
    cip = QStringLiteral("🍽 Masa seçilmedi");
  } else {
    cip = kaynakAdi(s.kaynak);
  }
  auto *c = s.masa ? yazi(cip, QStringLiteral("cip"), w, ogeler::Rol::uyariHap,
                          QStringLiteral("font-weight:700;padding:4px 8px;border-radius:6px;"))
                   : yazi(cip, QStringLiteral("cip"), w, ogeler::Rol::zemin,
                          QStringLiteral("padding:4px 8px;border-radius:6px;"));
  c->setWordWrap(false);
  h->addWidget(c);
  QString alt;
  // With a table the chip no longer tells where the order came from, so the source moves into the
  // line beside it.
  if (s.masa) alt = kaynakAdi(s.kaynak) + QStringLiteral(" · ");
  alt += saat(s.zaman) + QStringLiteral(" · ") + durumEtiketi(s.durum);
  h->addWidget(yazi(alt, QStringLiteral("altBaslik"), w, ogeler::Rol::ikincil), 1);
  // The header is drawn every second: the countdown follows the clock.
  if (!s.bitti)
    h->addWidget(new HazirDugmesi(g_.firma, s.kayit, QDateTime::currentMSecsSinceEpoch(), g_.yenidenOku, w));
  auto *kapat = new QPushButton(QStringLiteral("✕"), w);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setCursor(Qt::PointingHandCursor);
  renk::stilVer(kapat, QStringLiteral("QPushButton{border:none;}"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
  h->addWidget(kapat);
  return w;
}

// Box for the open kitchen warnings, with the keys that answer them. It is created without a
// parent and placed by altSira(). `duzenlenir` is the result of duzenlenebilir() for the same
// order.
QWidget *SiparisEkrani::mutfakKutusu(const PanoSiparisi &s, bool duzenlenir) {
  auto *k = new QFrame;
  k->setObjectName(QStringLiteral("mutfakKutusu"));
  ogeler::rol(k, ogeler::Rol::hataCerceve, QStringLiteral("#mutfakKutusu{border-radius:8px;}"));
  auto *d = new QVBoxLayout(k);
  auto *ust = new QHBoxLayout;
  ust->addWidget(yazi(QStringLiteral("⚠ Mutfak: ") + mutfakNedenleri(s).join(QStringLiteral(" · ")),
                      QStringLiteral("baslik"), k, ogeler::Rol::hata, QStringLiteral("font-weight:600;")),
                 1);
  // Solved warnings are ignored here, so the two keys that act on items disappear once each
  // warning carrying `kalemli` is solved.
  bool kalemli = false;
  for (const PencereUyarisi &u : s.uyarilar)
    if (!u.cozuldu && u.kalemli) kalemli = true;
  const auto kilitli = [this](const QString &k) { return kilitler_.contains(k); };
  if (kalemli && duzenlenir) {
    auto *b = islemDugmesi(QStringLiteral("Fişten çıkar"), QStringLiteral("fistenCikar"), ogeler::Rol::sessiz,
                           islemOlcusu, k);
    // The lock is read at drawing time. The key follows it because yap() redraws after taking the
    // lock and again after releasing it, and the locks are part of the signature in ciz().
    b->setEnabled(!kilitli(QStringLiteral("mutfak_eksik_cikar")));
    connect(b, &QPushButton::clicked, this, [this] {
      // The window is passed as a parameter and not captured. A coroutine copies its parameters
      // into its frame, but captures stay in the lambda object, which is gone after the first
      // suspension. The other inline coroutines in this class follow the same rule.
      calistir([](SiparisEkrani *ben) -> QCoro::Task<> {
        co_await ben->yap(siparis_arka::eksikFistenCikar(), QStringLiteral("mutfak_eksik_cikar"));
      }(this));
    });
    ust->addWidget(b);
  }
  if (kalemli) {
    auto *b = islemDugmesi(QStringLiteral("Satıştan çıkar"), QStringLiteral("satistanCikar"),
                           ogeler::Rol::sessiz, islemOlcusu, k);
    b->setEnabled(!kilitli(QStringLiteral("mutfak_eksik_satistan_cikar")));
    connect(b, &QPushButton::clicked, this, [this] {
      // Takes a QPointer where the neighbouring key takes a plain pointer, because this one
      // touches the window again after the wait and the window may have been closed by then.
      calistir([](QPointer<SiparisEkrani> ben) -> QCoro::Task<> {
        const bool tamam = co_await ben->yap(siparis_arka::eksikSatistanCikar(),
                                             QStringLiteral("mutfak_eksik_satistan_cikar"));
        if (tamam && ben) {
          ben->mutfakMesaji_ = QStringLiteral("Ürün satıştan çıktı; Ürünler'den yeniden açabilirsiniz.");
          ben->ciz();
        }
      }(this));
    });
    ust->addWidget(b);
  }
  if (s.mutfakStoklu) {
    auto *b = islemDugmesi(QStringLiteral("Sipariş et"), QStringLiteral("siparisEt"), ogeler::Rol::basariDolu,
                           doluOlcu, k);
    b->setEnabled(!kilitli(QStringLiteral("siparisVer")));
    // The order is captured by copy; the one passed in belongs to the ciz() call that draws this
    // box.
    connect(b, &QPushButton::clicked, this, [this, s] { calistir(siparisVer(s)); });
    ust->addWidget(b);
  }
  d->addLayout(ust);
  QStringList stok;
  for (const siparis_arka::StoktakiKalem &h : s.mutfakStok)
    stok << h.ad + QLatin1Char(' ') + h.miktar + QLatin1Char(' ') + h.birim;
  if (!stok.isEmpty())
    d->addWidget(
        yazi(QStringLiteral("📦 Stokta var: ") + stok.join(QStringLiteral(" · ")), QStringLiteral("stok"), k));
  auto *cevap = new QHBoxLayout;
  // Moves the lasting answer field into this new box; ciz() pulls it back out before the box is
  // deleted.
  cevap->addWidget(cevapAlani_, 1);
  // ciz() hid the field when it took it out of the old body, so it must be shown again explicitly.
  cevapAlani_->show();
  auto *bildir = islemDugmesi(QStringLiteral("Mutfağa bildir"), QStringLiteral("mutfagaBildir"),
                              ogeler::Rol::basariDolu, doluOlcu, k);
  bildir->setEnabled(!kilitli(QStringLiteral("mutfak_cevap")));
  connect(bildir, &QPushButton::clicked, this, [this] { calistir(cevapGonder()); });
  cevap->addWidget(bildir);
  auto *depo = islemDugmesi(QStringLiteral("Depodan gönderiyorum"), QStringLiteral("depodan"),
                            ogeler::Rol::sessiz, islemOlcusu, k);
  // Has a lock of its own, so the fixed answer can still be sent while a typed one is on its way.
  depo->setEnabled(!kilitli(QStringLiteral("mutfak_cevap_depo")));
  connect(depo, &QPushButton::clicked, this, [this] {
    calistir([](SiparisEkrani *ben) -> QCoro::Task<> {
      co_await ben->yap(siparis_arka::mutfagaCevap(QStringLiteral("Depodan gönderiyorum")),
                        QStringLiteral("mutfak_cevap_depo"));
    }(this));
  });
  cevap->addWidget(depo);
  d->addLayout(cevap);
  for (const siparis_arka::PencereCevabi &c : s.mutfakCevaplari)
    d->addWidget(yazi(QStringLiteral("💬 ") + c.metin + QStringLiteral("  ") + saat(c.zaman),
                      QStringLiteral("cevap"), k));
  // The message stays over redraws until another action replaces it; it is part of the signature,
  // so a new one brings a new body.
  if (!mutfakMesaji_.isEmpty())
    d->addWidget(
        yazi(QStringLiteral("✓ ") + mutfakMesaji_, QStringLiteral("mutfakMesaji"), k, ogeler::Rol::basari));
  return k;
}

// The kitchen warnings already solved: a green box, one line each with its
// reasons, the answer given and when.
QWidget *SiparisEkrani::cozulenlerKutusu(const QList<PencereUyarisi> &cozulen) {
  auto *k = new QFrame;
  k->setObjectName(QStringLiteral("cozulenler"));
  ogeler::rol(k, ogeler::Rol::basariCerceve, QStringLiteral("#cozulenler{border-radius:8px;}"));
  auto *kl = new QVBoxLayout(k);
  for (const PencereUyarisi &u : cozulen) {
    QString m = QStringLiteral("✓ ") + u.nedenler.join(QStringLiteral(" · ")) + QStringLiteral(" — çözüldü");
    if (u.cozum) m += QStringLiteral(" (") + *u.cozum + QStringLiteral(")");
    m += QStringLiteral("  ") + saat(u.cozulduAni);
    kl->addWidget(yazi(m, QStringLiteral("cozulen"), k));
  }
  return k;
}

// Returns the controls for an unfinished order in the order they appear, as widgets without a
// parent. altSira() must add each of them to a layout, which then owns them through its widget.
QList<QWidget *> SiparisEkrani::islemler(const PanoSiparisi &s) {
  QList<QWidget *> l;
  const QString &d = s.durum;
  if (d == QLatin1String("iptal") || d == QLatin1String("reddedildi")) return l;
  const bool masa = d == QLatin1String("masada");
  const bool duzenlenir = duzenlenebilir(s);
  const auto kilitli = [this](const QString &k) { return kilitler_.contains(k); };
  // Wires a key whose whole work is one yap() call: disabled while its lock is held, and sending
  // the given action on a click.
  const auto yapDugmesi = [this](QPushButton *b, siparis_arka::PencereIslemi islem, QString kilit) {
    b->setEnabled(!kilitler_.contains(kilit));
    connect(b, &QPushButton::clicked, this, [this, islem, kilit] {
      // Each click copies the action from the closure into the coroutine's parameter, and the copy
      // is moved on; the closure's own action stays whole for a further click.
      calistir([](SiparisEkrani *ben, siparis_arka::PencereIslemi islem, QString kilit) -> QCoro::Task<> {
        co_await ben->yap(std::move(islem), kilit);
      }(this, islem, kilit));
    });
  };
  if (!mutfakNedenleri(s).isEmpty())
    l << mutfakKutusu(s, duzenlenir);
  else
    cevapAlani_->hide();
  const QList<PencereUyarisi> cozulen = cozulenUyarilar(s);
  if (!cozulen.isEmpty()) l << cozulenlerKutusu(cozulen);
  // Read once for both table boxes below; without the callback the list is empty, and so are the
  // boxes.
  const QList<PencereMasasi> masalar =
      siparis_arka::pencereMasalari(g_.masalar ? g_.masalar() : Json::array());
  if (s.masasiz && !s.odendi) {
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("🍽 Masa ata: "), w));
    auto *c = masaSecici(masalar, w);
    c->setObjectName(QStringLiteral("masaAta"));
    c->setPlaceholderText(QStringLiteral("seçin…"));
    // No table is preselected, so the placeholder shows and any choice is a deliberate one.
    c->setCurrentIndex(-1);
    c->setEnabled(!kilitli(QStringLiteral("siparis_masa_ata")));
    // `activated` fires on a choice by the user and not on setCurrentIndex(), so drawing the box
    // never sends an assignment.
    connect(c, &QComboBox::activated, this, [this, c](int i) {
      if (i < 0) return;
      calistir([](SiparisEkrani *ben, qint64 masa) -> QCoro::Task<> {
        co_await ben->yap(siparis_arka::masaAta(masa), QStringLiteral("siparis_masa_ata"));
      }(this, c->itemData(i).toLongLong()));
    });
    h->addWidget(c);
    l << w;
  }
  // A take-away that is still waiting for a table cannot be marked as delivered.
  if (d == QLatin1String("gelal") && !s.masasiz) {
    auto *b = islemDugmesi(QStringLiteral("🥡 Teslim edildi"), QStringLiteral("teslimEdildi"),
                           ogeler::Rol::izlemeDolu, doluOlcu, nullptr);
    yapDugmesi(b, siparis_arka::teslimEt(), QStringLiteral("teslimEdildi"));
    l << b;
  }
  if (masa || d == QLatin1String("pakette") || d == QLatin1String("gelal")) {
    // One key works both ways: it sends the opposite of the current state and its label names what
    // it will do.
    const bool hazir = s.hazir;
    auto *b = islemDugmesi(hazir ? QStringLiteral("Hazır değil") : QStringLiteral("✓ Hazır"),
                           QStringLiteral("hazir"), hazir ? ogeler::Rol::sessiz : ogeler::Rol::basariCizgi,
                           islemOlcusu, nullptr);
    yapDugmesi(b, siparis_arka::hazirYap(!hazir), QStringLiteral("hazir"));
    l << b;
  }
  // Appears when the order is ready and its package is still in the pool without being marked
  // packed. It sends the same action as the ready key, under a lock and name of its own; once
  // `paketHazir` is set, the text below takes its place.
  if (d == QLatin1String("pakette") && s.hazir && s.paketDurum == QLatin1String("havuzda") && !s.paketHazir) {
    auto *b = islemDugmesi(QStringLiteral("📦 Paketlendi → kuryeye"), QStringLiteral("paketlendi"),
                           ogeler::Rol::basariDolu, doluOlcu, nullptr);
    yapDugmesi(b, siparis_arka::hazirYap(true), QStringLiteral("paketlendi"));
    l << b;
  }
  if (d == QLatin1String("pakette") && s.paketHazir)
    l << yazi(QStringLiteral("📦 paketlendi, kuryede"), QStringLiteral("kuryede"), nullptr);
  if (masa) {
    auto *b = islemDugmesi(yazi_tipi::yedekli(QStringLiteral("＋ Ekle"), QStringLiteral("+ Ekle")),
                           QStringLiteral("ekle"), ogeler::Rol::sessiz, islemOlcusu, nullptr);
    const qint64 masaId = s.masaId.value_or(0);
    connect(b, &QPushButton::clicked, this, [this, masaId] {
      // The callback is copied out and the window closed before it runs, so what it opens does not
      // come up under this dialog, and it does not depend on a window that deletes itself on
      // closing.
      auto ekle = g_.masayaEkle;
      accept();
      if (ekle) ekle(masaId);
    });
    l << b;
  }
  if (duzenlenir) {
    auto *b = islemDugmesi(QStringLiteral("✎ Ürünleri düzenle"), QStringLiteral("duzenle"),
                           ogeler::Rol::sessiz, islemOlcusu, nullptr);
    connect(b, &QPushButton::clicked, this, [this, kayit = s.kayit] {
      // Same order as for the add key: copy the callback, close, then call it with the record
      // captured when the key was drawn.
      auto duzenle = g_.duzenle;
      accept();
      if (duzenle) duzenle(kayit);
    });
    l << b;
  }
  if (d == QLatin1String("pakette"))
    l << yazi(QStringLiteral("Kurye ataması Havuz'dan"), QStringLiteral("kuryeNotu"), nullptr,
              ogeler::Rol::ikincil);
  if (masa) {
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Masa: "), w));
    auto *c = masaSecici(masalar, w);
    c->setObjectName(QStringLiteral("masaDegistir"));
    // For an order without a table id, -1 is looked up; when no entry has that id, findData()
    // returns -1 and the box stands without a selection.
    const qint64 masaId = s.masaId.value_or(-1);
    c->setCurrentIndex(c->findData(QVariant::fromValue<qint64>(masaId)));
    c->setEnabled(!kilitli(QStringLiteral("siparis_masa_degistir")));
    connect(c, &QComboBox::activated, this, [this, c, masaId](int i) {
      if (i < 0) return;
      const qint64 yeni = c->itemData(i).toLongLong();
      // `activated` also fires when the entry already selected is picked again; that must not send
      // a move to the same table.
      if (yeni == masaId) return;
      calistir([](SiparisEkrani *ben, qint64 yeni) -> QCoro::Task<> {
        co_await ben->yap(siparis_arka::masaDegistir(yeni), QStringLiteral("siparis_masa_degistir"));
      }(this, yeni));
    });
    h->addWidget(c);
    l << w;
  }
  const bool silinir = cihaz_yetkisi::dugmeAcik(QStringLiteral("sSil"));
  const QString &paketDurum = s.paketDurum;
  // A package can be deleted with its order while it has a pool id and is either in no state yet
  // or still in the pool. In any later state the key is absent, and the plain delete key below
  // excludes "pakette" orders as well.
  if (silinir && d == QLatin1String("pakette") && s.havuzId &&
      (paketDurum.isEmpty() || paketDurum == QLatin1String("havuzda"))) {
    auto *b = islemDugmesi(QStringLiteral("Siparişi sil"), QStringLiteral("siparisiSil"),
                           ogeler::Rol::hataCizgi, islemOlcusu, nullptr);
    b->setEnabled(!kilitli(QStringLiteral("paketSil")));
    connect(b, &QPushButton::clicked, this, [this, s] { calistir(paketSil(s)); });
    l << new DuzenlenebilirDugme(QStringLiteral("sSil"), b);
  }
  // Orders that are not packages go through iptalEt(), which asks for a reason; packages take
  // paketSil(), which asks for a plain yes.
  if (silinir && d != QLatin1String("pakette")) {
    auto *b = islemDugmesi(QStringLiteral("Sil"), QStringLiteral("sil"), ogeler::Rol::hataCizgi, islemOlcusu,
                           nullptr);
    b->setEnabled(!kilitli(QStringLiteral("siparis_iptal")));
    connect(b, &QPushButton::clicked, this, [this, s] { calistir(iptalEt(s)); });
    l << new DuzenlenebilirDugme(QStringLiteral("sSil"), b);
  }
  return l;
}

// Builds the body from top to bottom for ciz(), which hands it to the scroll area. odemeAlani(),
// odenenSatir() and altSira() move the window's lasting widgets into it, so two bodies cannot hold
// them at the same time.
QWidget *SiparisEkrani::govde(const PanoSiparisi &s, const QList<PanoSiparisi> &masadakiler) {
  auto *g = new QWidget;
  g->setObjectName(QStringLiteral("govde"));
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(16, 16, 16, 16);
  d->setSpacing(12);
  const bool biten = s.bitti;
  const bool iptal = iptalEdildi(s);

  if (QWidget *k = musteriBilgisi(s.musteri, g)) d->addWidget(k);
  odemeAlani(s, d);
  d->addWidget(kalemTablosu(s, iptal, g));

  if (s.redNotu)
    d->addWidget(
        yazi(QStringLiteral("Sebep: ") + *s.redNotu, QStringLiteral("redNotu"), g, ogeler::Rol::ikincil));
  if (s.rezerveli)
    d->addWidget(yazi(QStringLiteral("📅 Rezerve paket · çıkış ") + tarihSaat(s.rezerveZamani),
                      QStringLiteral("rezerve"), g, ogeler::Rol::bilgiZemini,
                      QStringLiteral("padding:8px;border-radius:6px;")));
  // A single order needs no note. With three orders and the second one shown, the text reads
  // "Masanın 3 açık siparişinden 2.", the same counting as on the tabs.
  if (masadakiler.size() > 1) {
    int yer = 0;
    for (int i = 0; i < masadakiler.size(); ++i)
      if (ayniId(masadakiler[i], s)) yer = i + 1;
    d->addWidget(yazi(QStringLiteral("Masanın %1 açık siparişinden %2. · diğerleri arkada (sol üst)")
                          .arg(masadakiler.size())
                          .arg(yer),
                      QStringLiteral("masaNotu"), g, ogeler::Rol::ikincil,
                      QStringLiteral("font-size:11px;")));
  }
  if (biten)
    d->addWidget(yazi(bittiNotu(s), QStringLiteral("bittiNotu"), g, ogeler::Rol::zemin,
                      QStringLiteral("padding:8px;border-radius:6px;")));
  odenenSatir(s, d, g);
  auto *ayrac = new QFrame(g);
  ayrac->setFrameShape(QFrame::HLine);
  d->addWidget(ayrac);
  d->addWidget(altSira(s, g));
  d->addStretch();
  return g;
}

// Works in three steps: pick the boxes this order needs, drop the kept ones that are not needed,
// and add the picked ones to the layout. The three steps must agree: a box kept but not added
// would stay hidden under the window.
void SiparisEkrani::odemeAlani(const PanoSiparisi &s, QVBoxLayout *d) {
  const QString &durum = s.durum;
  const bool biten = s.bitti;
  const bool iptal = iptalEdildi(s);
  const bool platform = s.platformSiparisi();
  // The boxes live on over redraws while their key holds.
  const std::optional<double> toplam =
      masaToplami(siparis_arka::pencereMasalari(g_.masalar ? g_.masalar() : Json::array()), s);
  // The key holds the paid state besides the id, so an order that gets paid receives a new payment
  // box, while other changes just update the present one.
  const QString anahtar = QStringLiteral("o") + s.idMetni + s.odendiMetni;
  QWidget *odeme = nullptr;
  QWidget *ayri = nullptr;
  QWidget *paket = nullptr;
  // A finished table order that was paid still gets its payment box; the other finished orders get
  // none here.
  if (biten && durum == QLatin1String("masada") && s.odendi) odeme = odemeKutusu(s, toplam, anahtar);
  // Split payment works on a table, so the mode has no effect on an order without a table id.
  if (ayriMod_ && s.masaIdVar) ayri = ayriOdemeKutusu(s);
  QWidget *platformKutusu = nullptr;
  if (platform) {
    platformKutusu = platformKutusuAl(s);
  } else if (platformKutusu_) {
    // deleteLater() leaves the object alive until the event loop runs; clearing the pointer at
    // once keeps ciz() and the next draw from using it.
    platformKutusu_->deleteLater();
    platformKutusu_.clear();
  }
  // The ordinary payment is offered for an open order outside the split mode. Platform orders have
  // their own box, and packages take the package form instead of the payment box.
  if (!ayriMod_ && !biten && !iptal && !platform) {
    if (durum == QLatin1String("pakette"))
      paket = paketKutusu(s);
    else
      odeme = odemeKutusu(s, toplam, anahtar);
  }
  if (!ayri && ayriKutu_) {
    ayriKutu_->deleteLater();
    ayriKutu_.clear();
    // Forgets the table with the box, so no later comparison matches a box that is gone.
    ayriMasa_ = -1;
  }
  if (!odeme && odemeKutusu_) {
    odemeKutusu_->deleteLater();
    odemeKutusu_.clear();
  }
  if (!paket && paketKutusu_) {
    paketKutusu_->deleteLater();
    paketKutusu_.clear();
  }
  // The boxes come in a fixed order, and each is shown explicitly because ciz() hid it while
  // moving it out of the old body.
  for (QWidget *w : {odeme, ayri, platformKutusu, paket})
    if (w) {
      d->addWidget(w);
      w->show();
    }
}

// Returns the kept box while its key matches, brought up to date in place so that what the user
// has entered there is not thrown away; otherwise it replaces the box.
QWidget *SiparisEkrani::odemeKutusu(const PanoSiparisi &s, std::optional<double> toplam,
                                    const QString &anahtar) {
  if (odemeKutusu_ && odemeAnahtari_ == anahtar) {
    // The cast holds because this method is where odemeKutusu_ gets its object, and that is an
    // OdemeAl.
    static_cast<OdemeAl *>(odemeKutusu_.data())->siparisGuncelle(s.kayit, toplam);
    return odemeKutusu_;
  }
  if (odemeKutusu_) odemeKutusu_->deleteLater();
  odemeAnahtari_ = anahtar;
  odemeKutusu_ = new OdemeAl(g_.firma, s.kayit, toplam, g_.yenidenOku, [this] {
    ayriMod_ = true;
    // The redraw would drop this very box while it is still inside its callback, so it waits for
    // the event loop; with `this` as context it is skipped if the window has gone.
    QTimer::singleShot(0, this, [this] { ciz(); });
  });
  return odemeKutusu_;
}

// Kept by table and not by order: changing to another order of the same table by its tab leaves
// the split that was begun in place.
QWidget *SiparisEkrani::ayriOdemeKutusu(const PanoSiparisi &s) {
  const qint64 masaId = s.masaId.value_or(0);
  if (!ayriKutu_ || ayriMasa_ != masaId) {
    if (ayriKutu_) ayriKutu_->deleteLater();
    ayriMasa_ = masaId;
    ayriKutu_ =
        new MasaAyriOdeme(g_.firma, masaId, s.masa.value_or(QString()), g_.urunler, g_.yenidenOku, [this] {
          ayriMod_ = false;
          QTimer::singleShot(0, this, [this] { ciz(); });
        });
  }
  return ayriKutu_;
}

// The key joins the order's id and its platform; a change of either one makes a new box.
QWidget *SiparisEkrani::platformKutusuAl(const PanoSiparisi &s) {
  const QString pa = s.idMetni + QLatin1Char('|') + s.platform.value_or(QString());
  if (!platformKutusu_ || platformAnahtari_ != pa) {
    if (platformKutusu_) platformKutusu_->deleteLater();
    platformAnahtari_ = pa;
    platformKutusu_ = new PlatformKutusu(s.kayit, g_.yenidenOku);
  }
  return platformKutusu_;
}

// Works as the payment box does, but its key is the id alone, so a change in the paid state
// updates the form in place instead of replacing it.
QWidget *SiparisEkrani::paketKutusu(const PanoSiparisi &s) {
  const QString &pa = s.idMetni;
  if (paketKutusu_ && paketAnahtari_ == pa) {
    static_cast<PaketOdemeSekli *>(paketKutusu_.data())->siparisGuncelle(s.kayit);
  } else {
    if (paketKutusu_) paketKutusu_->deleteLater();
    paketAnahtari_ = pa;
    paketKutusu_ = new PaketOdemeSekli(g_.firma, s.kayit, g_.yenidenOku);
  }
  return paketKutusu_;
}

// Adds the row with the invoice key for a paid order; for an unpaid one it drops the key kept from
// an earlier draw.
void SiparisEkrani::odenenSatir(const PanoSiparisi &s, QVBoxLayout *d, QWidget *g) {
  if (!s.odendi) {
    if (faturaDugmesi_) {
      faturaDugmesi_->deleteLater();
      faturaDugmesi_.clear();
    }
    return;
  }
  QString sol;
  // A payment made through the table's account is invoiced as that account, so the row names the
  // table and not the order.
  if (!s.odemeHesap)
    sol = QStringLiteral("Sipariş #") + s.idYazisi;
  else
    sol = (s.masa ? QStringLiteral("Masa ") + *s.masa : QStringLiteral("Masa")) + QStringLiteral(" hesabı");
  auto *r = new QWidget(g);
  r->setObjectName(QStringLiteral("odenenSatir"));
  ogeler::rol(r, ogeler::Rol::inceCerceve, QStringLiteral("#odenenSatir{border-radius:6px;}"));
  auto *rh = new QHBoxLayout(r);
  rh->setContentsMargins(12, 6, 12, 6);
  rh->addWidget(yazi(sol, QStringLiteral("sol"), r), 1);
  const QString kaynak = s.odemeHesap ? QStringLiteral("masa_hesabi") : QStringLiteral("siparis");
  const QString kaynakId = s.odemeHesap.value_or(s.idMetni);
  // Tells the invoice key's subject apart: an order with id 12 paid alone gives "siparis|12", one
  // paid through account 7 gives "masa_hesabi|7". Two orders of one account thus share the key.
  const QString fa = kaynak + QLatin1Char('|') + kaynakId;
  if (!faturaDugmesi_ || faturaAnahtari_ != fa) {
    if (faturaDugmesi_) faturaDugmesi_->deleteLater();
    faturaAnahtari_ = fa;
    faturaDugmesi_ = new FaturaKesDugmesi(g_.firma, kaynak, kaynakId, g_.yenidenOku);
  }
  // The row is new with each body while the button lasts, so it changes its parent every time.
  faturaDugmesi_->setParent(r);
  rh->addWidget(faturaDugmesi_);
  faturaDugmesi_->show();
  d->addWidget(r);
}

QWidget *SiparisEkrani::altSira(const PanoSiparisi &s, QWidget *g) {
  auto *alt = new QWidget(g);
  alt->setObjectName(QStringLiteral("altSira"));
  auto *al = new QVBoxLayout(alt);
  al->setContentsMargins(0, 0, 0, 0);
  al->setSpacing(8);
  // Outside the test for a finished order, so a receipt can also be printed after the order is
  // done, if the device may use that key.
  if (cihaz_yetkisi::dugmeAcik(QStringLiteral("sFis"))) {
    auto *b = islemDugmesi(QStringLiteral("🖨 Fiş yazdır"), QStringLiteral("fisYazdir"),
                           ogeler::Rol::sessiz, islemOlcusu, nullptr);
    connect(b, &QPushButton::clicked, this,
            [this, kayit = s.kayit] { fis::fisYazdir(kayit, g_.isletmeAdi); });
    al->addWidget(new DuzenlenebilirDugme(QStringLiteral("sFis"), b), 0, Qt::AlignLeft);
  }
  if (!s.bitti) {
    // Boxes take the full width and keys stay at the left. QLabel is a QFrame too, so the short
    // notes among the controls also get the full width.
    for (QWidget *w : islemler(s))
      al->addWidget(w, 0, qobject_cast<QFrame *>(w) ? Qt::Alignment() : Qt::AlignLeft);
  } else {
    cevapAlani_->hide();
  }
  // Errors of paketSil() appear here; those of yap() and siparisVer() go through bildir() instead.
  if (!hata_.isEmpty()) al->addWidget(yazi(hata_, QStringLiteral("hata"), alt, ogeler::Rol::hata));
  return alt;
}

// Brings the window in line with the board. It may be called at any time and as often as needed;
// with nothing changed it renews the header and the tabs and leaves the body alone.
void SiparisEkrani::ciz() {
  const QList<PanoSiparisi> liste = siparis_arka::panoSiparisleri(g_.siparisler ? g_.siparisler() : Json());
  const std::optional<PanoSiparisi> s = siparisBul(liste, seciliId_);
  if (!s) {
    kart_->hide();
    for (QWidget *w : sekmeler_) w->deleteLater();
    sekmeler_.clear();
    bulunamadi_->show();
    bulunamadi_->raise();
    // The body on the scroll area stays as it was; with the signature cleared, it is surely
    // rebuilt when the order turns up again.
    imza_.clear();
    return;
  }
  bulunamadi_->hide();
  kart_->show();
  const QList<PanoSiparisi> masadakiler = masaSiparisleri(liste, *s);
  const QList<PanoSiparisi> diger = arkadakiler(masadakiler, *s);
  // Without a counter the value stays 0, and the signature alone decides about the body.
  const quint64 okuma = g_.okumaSayaci ? g_.okumaSayaci() : 0;
  QStringList kilit(kilitler_.begin(), kilitler_.end());
  // The set has no fixed order; sorted, the same locks always give the same text and cause no
  // needless redraw.
  kilit.sort();
  // The signature gathers what the body is drawn from: the whole records of the order and of the
  // table's other orders, the tables, the mode, the messages, the locks and the two device
  // permissions. Anything new that the body shows must be added here, or it will appear only after
  // the board is read again.
  Json imza = Json::array();
  imza.push_back(s->kayit);
  for (const PanoSiparisi &o : masadakiler) imza.push_back(o.kayit);
  imza.push_back(g_.masalar ? g_.masalar() : Json());
  const QString yeniImza = QString::fromStdString(imza.dump()) + QString::number(ayriMod_) + hata_ +
                           mutfakMesaji_ + kilit.join(QLatin1Char(',')) +
                           QString::number(cihaz_yetkisi::dugmeAcik(QStringLiteral("sSil"))) +
                           QString::number(cihaz_yetkisi::dugmeAcik(QStringLiteral("sFis")));
  // The header redraws every second; the body only when what it shows changed
  // or the board read again, so that typing in its fields is never disturbed.
  QWidget *yeniBaslik = baslik(*s);
  // replaceWidget() returns the old layout item, which the caller owns. Deleting it does not
  // delete the old header, which goes by deleteLater() below because its own close key may be in
  // the middle of a click.
  delete kartDuzeni_->replaceWidget(baslik_, yeniBaslik);
  baslik_->hide();
  baslik_->deleteLater();
  baslik_ = yeniBaslik;
  baslik_->show();
  // The signature is empty at the start, so the first draw that finds the order builds the body.
  if (yeniImza != imza_ || okuma != sonOkuma_) {
    imza_ = yeniImza;
    sonOkuma_ = okuma;
    // The lasting children leave the old body before it goes.
    for (QWidget *w : {odemeKutusu_.data(), ayriKutu_.data(), paketKutusu_.data(), platformKutusu_.data(),
                       faturaDugmesi_.data(), static_cast<QWidget *>(cevapAlani_)})
      if (w) {
        w->hide();
        // Parented to the window, the widget no longer belongs to the old body and is not deleted
        // with it; building the new body takes it in again if it is needed.
        w->setParent(this);
      }
    // QScrollArea::setWidget() would delete the previous body at once, although the click that led
    // here may come from one of its keys. Taking it out first allows the delayed deletion below.
    QWidget *eski = kaydirma_->takeWidget();
    kaydirma_->setWidget(govde(*s, masadakiler));
    if (eski) eski->deleteLater();
  }
  for (QWidget *w : sekmeler_) w->deleteLater();
  sekmeler_.clear();
  for (const PanoSiparisi &o : diger) {
    auto *b = new QPushButton(this);
    b->setObjectName(QStringLiteral("sekme:") + o.idYazisi);
    b->setText(sekmeEtiketi(masadakiler, o));
    const qint64 id = o.no;
    connect(b, &QPushButton::clicked, this, [this, id] {
      seciliId_ = id;
      // ciz() removes the tabs, including the one being clicked, so the redraw waits until the
      // click has ended.
      QTimer::singleShot(0, this, [this] { ciz(); });
    });
    b->show();
    sekmeler_ << b;
  }
  // New tabs have no position yet and must be slipped under the card.
  yerlestir();
}

// Runs one action on the selected order and returns whether it went through. A false result means
// either a failure, already reported to the user, or a lock that was held, in which case nothing
// was sent. Callers that touch the window afterwards must check it is still there.
QCoro::Task<bool> SiparisEkrani::yap(siparis_arka::PencereIslemi islem, QString kilit) {
  // One key per action: while its call runs, the control sends nothing more.
  if (kilitler_.contains(kilit)) co_return false;
  // The dialog deletes itself on closing, which can happen during the wait; `this` alone would not
  // show that.
  QPointer<SiparisEkrani> ben(this);
  kilitler_.insert(kilit);
  // Redraws before the call starts, so the key is disabled while it runs.
  ciz();
  // Copied into the coroutine's frame, because it is needed even when the window and g_ are gone.
  const auto yenidenOku = g_.yenidenOku;
  bool tamam = false;
  QString hata;
  try {
    co_await siparis_arka::pencereIslemi(g_.firma, seciliId_, std::move(islem));
    tamam = true;
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  // Placed before the test of the window: an action that went through must refresh the board even
  // if the user closed the dialog meanwhile.
  if (tamam && yenidenOku) yenidenOku();
  if (!ben) co_return tamam;
  // Past the test above the members may be used again; the lock is released on success and on
  // failure, or the key would stay disabled.
  kilitler_.remove(kilit);
  if (!tamam) bilesenler::bildir(this, hata, true);
  ciz();
  co_return tamam;
}

// Started by the Enter key in the field and by the button. A blank text sends nothing, and after a
// failure or a held lock the text stays for another try.
QCoro::Task<> SiparisEkrani::cevapGonder() {
  const QString metin = cevapAlani_->text().trimmed();
  if (metin.isEmpty()) co_return;
  QPointer<SiparisEkrani> ben(this);
  const bool tamam = co_await yap(siparis_arka::mutfagaCevap(metin), QStringLiteral("mutfak_cevap"));
  // `ben` is tested before the field is touched, since the field is deleted together with the
  // window.
  if (tamam && ben) cevapAlani_->clear();
}

// Orders the missing goods from the suppliers. It repeats the steps of yap() because it needs the
// answer of the call, and not just whether it succeeded.
QCoro::Task<> SiparisEkrani::siparisVer(PanoSiparisi s) {
  const QString kilit = QStringLiteral("siparisVer");
  if (kilitler_.contains(kilit)) co_return;
  QPointer<SiparisEkrani> ben(this);
  kilitler_.insert(kilit);
  ciz();
  const auto yenidenOku = g_.yenidenOku;
  // Two levels for three outcomes: the outer one is empty when the call failed, the inner one when
  // it went through but the answer could not be read, and otherwise there is a list, which may be
  // empty.
  std::optional<std::optional<QList<TedarikSiparisi>>> cevap;
  QString hata;
  try {
    cevap = co_await siparis_arka::eksikSiparisVer(g_.firma, s.idDegeri);
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  // With the window gone there is nowhere to show a result, but a call that went through still
  // refreshes the board.
  if (!ben) {
    if (cevap && yenidenOku) yenidenOku();
    co_return;
  }
  kilitler_.remove(kilit);
  if (!cevap) {
    bilesenler::bildir(this, hata, true);
    ciz();
    co_return;
  }
  if (!*cevap) {
    // The order may have gone out; the suppliers to write to are unknown.
    bilesenler::bildir(this, QStringLiteral("Tedarikçilerin cevabı okunamadı."), true);
    if (yenidenOku) yenidenOku();
    ciz();
    co_return;
  }
  const QList<TedarikSiparisi> &liste = **cevap;
  mutfakMesaji_ = tedarikMesaji(liste);
  for (const QString &adres : whatsappAdresleri(liste)) {
    // The text is already percent-encoded, so strict parsing takes the address as it is instead of
    // repairing it. The first address that cannot be opened ends the loop with a message.
    if (!QDesktopServices::openUrl(QUrl(adres, QUrl::StrictMode))) {
      bilesenler::bildir(this, QStringLiteral("WhatsApp açılamadı."), true);
      ciz();
      co_return;
    }
  }
  if (yenidenOku) yenidenOku();
  ciz();
}

// Asks for a reason and then cancels; the question for a table order also says that the amount
// leaves the table's account. The order is taken by value because the wait outlasts the click.
QCoro::Task<> SiparisEkrani::iptalEt(PanoSiparisi s) {
  QPointer<SiparisEkrani> ben(this);
  const QString soru = s.durum == QLatin1String("masada")
                           ? QStringLiteral("Sipariş silinsin mi? Masa ") + s.masa.value_or(QString()) +
                                 QStringLiteral(" hesabından düşer.")
                           : QStringLiteral("Sipariş iptal edilsin mi?");
  const std::optional<QString> sebep = co_await sebepSor(this, soru);
  // An empty reason is a valid yes; just a missing one stops here. Closing the window while the
  // question is open stops it too, and `ben` has to be tested before isVisible() is called.
  if (!sebep || !ben || !isVisible()) co_return;
  co_await yap(siparis_arka::siparisIptal(*sebep), QStringLiteral("siparis_iptal"));
}

// Deletes the package in the pool together with its order. It handles its lock itself because it
// calls Paketler with the pool id, while yap() sends an action for the order's id.
QCoro::Task<> SiparisEkrani::paketSil(PanoSiparisi s) {
  const QString kilit = QStringLiteral("paketSil");
  if (kilitler_.contains(kilit)) co_return;
  QPointer<SiparisEkrani> ben(this);
  const bool evet = co_await bilesenler::onayIste(
      this,
      s.platformSiparisi() ? QStringLiteral("Sipariş ve paketi silinsin mi? Platformda ayrıca reddedin.")
                           : QStringLiteral("Sipariş ve paketi havuzdan silinsin mi?"),
      QStringLiteral("Sil"), true);
  // The lock is not held while the question is open, so it is tested a second time: another run
  // may have taken it in between.
  if (!evet || !ben || kilitler_.contains(kilit)) co_return;
  kilitler_.insert(kilit);
  ciz();
  const auto yenidenOku = g_.yenidenOku;
  QString hata;
  bool tamam = false;
  try {
    co_await Paketler::sil(g_.firma, s.havuzId.value_or(QString()));
    tamam = true;
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (tamam && yenidenOku) yenidenOku();
  if (!ben) co_return;
  kilitler_.remove(kilit);
  // Kept in a member and drawn by altSira() below the controls; as part of the signature it makes
  // the next line rebuild the body.
  if (!tamam) hata_ = hata;
  ciz();
}

}  // namespace detail

// Opens the window and returns at once, without waiting for it to close. The dialog deletes itself
// on closing, so a caller that keeps the pointer should hold it in a QPointer.
QDialog *siparisEkraniAc(QWidget *baglam, SiparisEkraniGirdisi girdi, qint64 siparisId) {
  auto *d = new detail::SiparisEkrani(std::move(girdi), siparisId, baglam ? baglam->window() : nullptr);
  d->setAttribute(Qt::WA_DeleteOnClose);
  // Blocks the window it was opened from, not the program's other top-level windows.
  d->setWindowModality(Qt::WindowModal);
  // A tap outside closes it, as the close key and Escape do.
  detail::disaTiklayincaKapanir(d);
  bilesenler::icerigeSigdir(d);
  d->show();
  return d;
}

}  // namespace siparisler

/*
 * Shows the extras around a package: the listing badge, the courier firm's card, the tracking link
 * button, open returns, the count of waiting orders and the checklist for taking packages. Free
 * functions turn parsed records into display texts, and the widgets lay those out. Widgets that
 * read data do so in coroutines, which hold a QPointer across each wait and stop if their target
 * has gone. The returns card and the orders badge start hidden, read once the event loop runs and
 * again on a timer, and keep their last content when a read fails; the checklist reads once.
 */
#include "ortak/paket/paket_ekleri.h"

#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "tema/tema.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/gunun_siparisleri.h"
#include "veri/havuz.h"
#include "veri/iadeler.h"
#include "veri/paket_alim.h"
#include "veri/paket_ilanlari.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace paket_ekleri {

namespace {
QString iadeSaati(const std::optional<qint64> &ms) { return ms ? paketSaati(*ms) : QString(); }
// A text of the card: "—" when empty.
QString kartMetni(const QString &t) { return t.isEmpty() ? QStringLiteral("—") : t; }
// A count of the card: its text, 0 when absent.
QString kartSayisi(const std::optional<QString> &t) { return t && !t->isEmpty() ? *t : QStringLiteral("0"); }
}  // namespace

// The order of the checks matters. Closed wins over everything; then come the two cases where only
// one side has confirmed, so further down both confirmations are equal and the courier's pick-up
// decides. A courier's confirmation at 14:05 without the business's gives "Kurye teslim etti
// (14:05)" and the request to confirm; an absent time leaves the brackets empty.
QString iadeDurumu(const paket_ek_kayitlari::Iade &iade) {
  if (iade.kapandi) return QStringLiteral("Kapandı · ") + iade.kod;
  if (iade.kuryeTeslim && !iade.yoneticiTeslim)
    return QStringLiteral("Kurye teslim etti (") + iadeSaati(iade.kuryeTeslimMs) +
           QStringLiteral("); işletme \"Teslim aldım\" demeli");
  if (iade.yoneticiTeslim && !iade.kuryeTeslim)
    return QStringLiteral("İşletme teslim aldı; kurye 'İadeyi teslim ettim' demeli");
  if (!iade.kuryeAldi) return QStringLiteral("Kurye bekleniyor");
  return QStringLiteral("Kurye müşteriden aldı (") + iadeSaati(iade.kuryeAldiMs) +
         QStringLiteral("), dönüyor");
}

QString iadeDurumu(const Json &iade) { return iadeDurumu(paket_ek_kayitlari::iade(iade)); }

QString paketSaati(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); }

std::optional<Json> kuryeEkrani(const Json &yetki) { return paket_ek_kayitlari::kuryeEkrani(yetki); }

// Two kinds of failure end in the same empty answer: an exception from the read, and a read that
// came back with remembered rights instead of fresh ones. Only a fresh answer reaches kuryeEkrani.
QCoro::Task<std::optional<Json>> kuryeEkraniOzellikleri() {
  Json yetki;
  try {
    // The device rights' one reader; it publishes the answer for the panel too.
    yetki = co_await cihaz_yetkisi::cihazYetkisiOku();
  } catch (...) {
    // Any failure of the device check: not a courier screen.
    co_return std::nullopt;
  }
  // A failed read answers the session's last rights: that is no answer here.
  if (cihaz_yetkisi::sonOkumaBasarisiz()) co_return std::nullopt;
  co_return kuryeEkrani(yetki);
}

std::optional<QString> ilanRozetiMetni(const std::optional<Json> &ilan, qint64 simdi) {
  if (!ilan || !ilan->is_object()) return std::nullopt;
  // A listing without an end counts as ended at 0, so for any present-day `simdi` it gets no
  // badge.
  const qint64 son = paket_ilanlari::ilanSonu(*ilan).value_or(0);
  // The end itself no longer counts: at exactly `son` the badge is gone.
  if (simdi >= son) return std::nullopt;
  QString t = QStringLiteral("İlanda");
  // The fee is left out when absent; a listing that ends at 18:30 then reads "İlanda · 18:30'e
  // kadar".
  if (const auto s = paket_ek_kayitlari::ilanUcreti(*ilan))
    t += QStringLiteral(" · ") + para::ham(*s, para::Birim::Tl);
  t += QStringLiteral(" · ") + paketSaati(son) + QStringLiteral("'e kadar");
  return t;
}

QList<QPair<QString, QString>> araciKartiSatirlari(const paket_ek_kayitlari::AraciKarti &kart) {
  QList<QPair<QString, QString>> r;
  r.append({QStringLiteral("Telefon"), kartMetni(kart.telefon)});
  r.append({QStringLiteral("Adres"), kartMetni(kart.adres)});
  r.append({QStringLiteral("Unvan"), kartMetni(kart.unvan)});
  // The parts are added one by one: number "123", office "Merkez" and an approved plate give "123
  // · Merkez · levha onaylı". Without a number the line starts with "—" and the office still
  // follows.
  QString vergi = kartMetni(kart.vergiNo);
  if (!kart.vergiDairesi.isEmpty()) vergi += QStringLiteral(" · ") + kart.vergiDairesi;
  if (kart.vergiOnayli) vergi += QStringLiteral(" · levha onaylı");
  r.append({QStringLiteral("Vergi no"), vergi});
  r.append({QStringLiteral("e-Arşiv"), kart.eArsiv ? QStringLiteral("var") : QStringLiteral("—")});
  r.append({QStringLiteral("POS"), kartMetni(kart.posNo) + QStringLiteral(" · ") +
                                       kartSayisi(kart.posZimmetli) + QStringLiteral(" kuryede POS")});
  // A missing score is told apart from a low one: without it the row says "henüz yok" and the
  // number of reviews is not shown.
  r.append({QStringLiteral("Puan"), !kart.puan ? QStringLiteral("henüz yok")
                                               : QStringLiteral("★ ") + *kart.puan + QStringLiteral(" (") +
                                                     kartSayisi(kart.yorumSayisi) +
                                                     QStringLiteral(" kurye değerlendirmesi)")});
  r.append({QStringLiteral("Kurye"), kartSayisi(kart.kuryeSayisi) + QStringLiteral(" kurye · ") +
                                         kartSayisi(kart.ilanTeslim) + QStringLiteral(" ilan teslimi · ") +
                                         kartSayisi(kart.ilanAktif) + QStringLiteral(" yolda")});
  if (kart.kayit)
    r.append({QStringLiteral("Kayıt"),
              QDateTime::fromMSecsSinceEpoch(*kart.kayit).toString(QStringLiteral("dd.MM.yyyy"))});
  return r;
}

QString yorumSatiri(const paket_ek_kayitlari::Yorum &yorum) {
  // The bounds keep the conversion to int and the length of the text in range. 3 gives three full
  // and two empty stars, a negative value gives five empty ones, and 7 gives seven full ones with
  // no empty star, as 5 - 7 is below zero.
  const qint64 y = std::clamp<qint64>(yorum.yildiz, 0, 1000);
  QString t(int(y), QChar(0x2605));
  if (5 - y > 0) t += QString(int(5 - y), QChar(0x2606));
  return t + QLatin1Char(' ') + yorum.yorum;
}

}  // namespace paket_ekleri

IlanRozeti::IlanRozeti(const std::optional<Json> &ilan, qint64 simdi, QWidget *ust) : QLabel(ust) {
  setObjectName(QStringLiteral("ilanRozeti"));
  const auto t = paket_ekleri::ilanRozetiMetni(ilan, simdi);
  // Hidden explicitly, so that showing the parent later does not bring up an empty badge. The text
  // is worked out once, for the `simdi` passed in.
  if (!t) {
    hide();
    return;
  }
  setText(*t);
  setToolTip(QStringLiteral("Başvuranlar: Kurye ata › Talepleri gör"));
  ogeler::rol(this, ogeler::Rol::uyariKutusu, QStringLiteral("font-size:11px;padding:2px 6px;"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

AraciKartiDugmesi::AraciKartiDugmesi(QString kod, QString araciKod, std::optional<QString> araciAdi,
                                     QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), araciKod_(std::move(araciKod)), araciAdi_(std::move(araciAdi)) {
  setObjectName(QStringLiteral("araciKarti"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  // gorunenAd reads the members; the constructor's own parameters have been moved from by now.
  dugme_ = new QPushButton(QStringLiteral("🏢 ") + gorunenAd(), this);
  dugme_->setObjectName(QStringLiteral("araciKartiDugmesi"));
  dugme_->setToolTip(QStringLiteral("Kurye firması bilgileri"));
  ogeler::rol(dugme_, ogeler::Rol::bilgiKutusu, QStringLiteral("font-size:11px;padding:2px 8px;"));
  d->addWidget(dugme_);
  connect(dugme_, &QPushButton::clicked, this, [this] { _ac(); });
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// The code stands in only when there is no name at all; a name that is present but empty is used
// as it is.
QString AraciKartiDugmesi::gorunenAd() const { return araciAdi_ ? *araciAdi_ : araciKod_; }

namespace {

void araciKartiniDoldur(QVBoxLayout *d, QWidget *ust, const paket_ek_kayitlari::AraciKarti &kart) {
  auto *satirlar = new QWidget(ust);
  auto *g = new QGridLayout(satirlar);
  g->setContentsMargins(0, 0, 0, 0);
  g->setColumnMinimumWidth(0, 80);
  g->setColumnStretch(1, 1);
  int i = 0;
  for (const auto &[etiket, deger] : paket_ekleri::araciKartiSatirlari(kart)) {
    auto *e = new QLabel(etiket, satirlar);
    ogeler::rol(e, ogeler::Rol::ikincil);
    auto *v = new QLabel(deger, satirlar);
    // The object name is made from the caption, such as "kart-Telefon", so changing a caption in
    // araciKartiSatirlari changes the name by which the value is found.
    v->setObjectName(QStringLiteral("kart-") + etiket);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->setWordWrap(true);
    // Keeps the caption beside the first line of a value that wraps.
    g->addWidget(e, i, 0, Qt::AlignTop);
    g->addWidget(v, i, 1);
    ++i;
  }
  d->addWidget(satirlar);
  // The overdue payments are part of the complaint line, so with no complaints they are not shown
  // either.
  if (kart.sikayetSayisi > 0) {
    QString t = QStringLiteral("Şikâyet: ") + QString::number(kart.sikayetSayisi);
    if (kart.gecikenOdeme) t += QStringLiteral(" · ") + *kart.gecikenOdeme + QStringLiteral(" geciken ödeme");
    auto *l = new QLabel(t, ust);
    l->setObjectName(QStringLiteral("sikayet"));
    ogeler::rol(l, ogeler::Rol::hata);
    d->addWidget(l);
  }
  for (const auto &y : kart.yorumlar) {
    auto *l = new QLabel(paket_ekleri::yorumSatiri(y), ust);
    l->setObjectName(QStringLiteral("yorum"));
    l->setWordWrap(true);
    d->addWidget(l);
  }
  for (const QString &s : kart.sikayetler) {
    auto *l = new QLabel(QStringLiteral("• ") + s, ust);
    l->setObjectName(QStringLiteral("sikayetMetni"));
    l->setWordWrap(true);
    ogeler::rol(l, ogeler::Rol::hataKoyu);
    d->addWidget(l);
  }
  // Takes up the spare height, so the rows stay together at the top.
  d->addStretch();
}

// Reads the card into `d` in place of its read state `okuma`; a failure stays
// in `okuma` with "Yeniden dene".
QCoro::Task<> araciKartiOku(QPointer<OkumaDurumu> okuma, QVBoxLayout *d, QString kod, QString araci) {
  paket_ek_kayitlari::AraciKarti kart;
  // The exception is carried out of the handler, so that success and failure both pass the check
  // on `okuma` before anything is touched.
  std::exception_ptr hata;
  try {
    kart = co_await paket_ek_kayitlari::araciKartiOku(kod, araci);
  } catch (...) {
    hata = std::current_exception();
  }
  // `okuma` sits in the widget whose layout is `d`, so while it lives `d` is valid too. If the
  // dialog was destroyed during the wait, both are gone and the plain pointer `d` must not be
  // used.
  if (!okuma) co_return;
  if (hata) {
    // The retry action is set before the error is shown. It starts this function again with the
    // same arguments, and the read state stays in place for the next attempt.
    okuma->yenidenDenemeAyarla([okuma, d, kod, araci] { araciKartiOku(okuma, d, kod, araci); });
    okuma->hata(hata);
    co_return;
  }
  // Fetched before the layout is emptied, because `okuma` is itself one of the items in `d`.
  QWidget *icerik = okuma->parentWidget();
  bilesenler::duzeniBosalt(d);
  araciKartiniDoldur(d, icerik, kart);
}

}  // namespace

void AraciKartiDugmesi::_ac() {
  auto *dlg = new QDialog(this);
  dlg->setObjectName(QStringLiteral("araciKartiDiyalogu"));
  dlg->setWindowTitle(gorunenAd());
  auto *dis = new QVBoxLayout(dlg);
  auto *baslik = new QLabel(gorunenAd(), dlg);
  QFont f = baslik->font();
  f.setBold(true);
  baslik->setFont(f);
  dis->addWidget(baslik);
  auto *kaydir = bilesenler::kaydirmaAlani(dlg);
  // Made without a parent: setWidget below hands it to the scroll area, which owns it from then
  // on.
  auto *icerik = new QWidget;
  icerik->setObjectName(QStringLiteral("kartIcerigi"));
  icerik->setFixedWidth(420);
  auto *d = new QVBoxLayout(icerik);
  // Stands in the layout until the answer comes; araciKartiOku then replaces it with the card or
  // shows the error in it.
  auto *y = new OkumaDurumu(nullptr, icerik);
  y->setObjectName(QStringLiteral("yukleniyor"));
  y->kenarlariAyarla(0, 0, 0, 0);
  d->addWidget(y);
  d->addStretch();
  kaydir->setWidget(icerik);
  dis->addWidget(kaydir, 1);
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), dlg);
  kapat->setObjectName(QStringLiteral("kapat"));
  connect(kapat, &QPushButton::clicked, dlg, &QDialog::accept);
  dis->addWidget(kapat, 0, Qt::AlignRight);
  // as tall as the card once it is read (the kit grows it then)
  dlg->setMinimumWidth(460);
  // The read starts before the dialog is waited for and runs beside it. Closing the dialog does
  // not cancel the read; the pointer to `y` tells it whether there is still something to fill.
  araciKartiOku(y, d, kod_, araciKod_);
  // The dialog is a parameter of the lambda, not a capture. The lambda object is gone at the end
  // of this statement, while the coroutine keeps its own copy of its parameters and can still use
  // `dlg` after it resumes.
  bilesenler::arkada([](QDialog *dlg) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(dlg); }(dlg),
                     this);
}

// ---------------------------------------------------------------- tracking link

namespace {
// The delays are function statics handed out by reference, so the static setters can change them
// for the whole program.
int &takipSifirlamaMs() {
  static int ms = 2500;
  return ms;
}
int &iadeOkumaMs() {
  static int ms = 30000;
  return ms;
}
int &siparisOkumaMs() {
  static int ms = 20000;
  return ms;
}
const QString takipEtiketi = QStringLiteral("🔗 Takip bağlantısını kopyala");
}  // namespace

// Works on buttons that already exist too, since the delay is read each time a copy finishes.
void TakipBaglantisiDugmesi::sifirlamaSuresiAyarla(int ms) { takipSifirlamaMs() = ms; }

TakipBaglantisiDugmesi::TakipBaglantisiDugmesi(QString kod, QString paketId, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), paketId_(std::move(paketId)) {
  setObjectName(QStringLiteral("takipBaglantisi"));
  auto *d = new QHBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(6);
  dugme_ = new QPushButton(takipEtiketi, this);
  dugme_->setObjectName(QStringLiteral("takipDugmesi"));
  dugme_->setToolTip(QStringLiteral("Müşteriye gönderilecek canlı takip bağlantısı"));
  ogeler::rolVer(dugme_, ogeler::Rol::cizgili, QStringLiteral("font-size:12px;padding:2px 8px;"));
  d->addWidget(dugme_);
  hata_ = new QLabel(this);
  hata_->setObjectName(QStringLiteral("takipHatasi"));
  // Error texts are drawn as they are, never read as markup.
  hata_->setTextFormat(Qt::PlainText);
  ogeler::rolVer(hata_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
  hata_->hide();
  d->addWidget(hata_);
  sifirla_ = new QTimer(this);
  sifirla_->setSingleShot(true);
  // An empty state brings back the usual caption and hides the error.
  connect(sifirla_, &QTimer::timeout, this, [this] { durumYaz(QString()); });
  connect(dugme_, &QPushButton::clicked, this, [this] { _kopyala(); });
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Drops everything up to and including the marker and the spaces after it. In "Error TAKIP:  Kod
// yok" the marker starts at 6, `j` starts at 12 and stops at 14, which leaves "Kod yok". A text
// without the marker comes back unchanged.
QString TakipBaglantisiDugmesi::hataTemizle(const QString &metin) {
  const int i = metin.indexOf(QStringLiteral("TAKIP:"));
  if (i < 0) return metin;
  int j = i + 6;
  while (j < metin.size() && metin.at(j).isSpace()) ++j;
  return metin.mid(j);
}

// One string holds the whole state: empty is idle, "bekle" is waiting, "tamam" is copied, and any
// other value is itself the error text to show. Only "bekle" disables the button, so a new try is
// possible while an error is still shown.
void TakipBaglantisiDugmesi::durumYaz(QString d) {
  durum_ = std::move(d);
  const bool tamam = durum_ == QLatin1String("tamam");
  const bool hata = !durum_.isEmpty() && !tamam && durum_ != QLatin1String("bekle");
  dugme_->setText(tamam ? QStringLiteral("✓ Kopyalandı") : takipEtiketi);
  dugme_->setEnabled(durum_ != QLatin1String("bekle"));
  hata_->setText(hata ? durum_ : QString());
  hata_->setVisible(hata);
}

void TakipBaglantisiDugmesi::_kopyala() {
  // A second start while the state is "bekle" is dropped, so it does not ask for another token.
  if (durum_ == QLatin1String("bekle")) return;
  bilesenler::arkada(kopyala(), this);
}

QCoro::Task<> TakipBaglantisiDugmesi::kopyala() {
  QPointer<TakipBaglantisiDugmesi> ben(this);
  // Set before the first wait, so the button is already disabled when control returns to the event
  // loop.
  durumYaz(QStringLiteral("bekle"));
  std::exception_ptr hata;
  QString baglanti;
  try {
    const QString jeton = co_await paket_ilanlari::takipJetonu(kod_, paketId_);
    baglanti = ayarlar::webAdresi() + QStringLiteral("/t/") + jeton;
    // The clipboard takes the text at once; it is done when setText returns.
    QGuiApplication::clipboard()->setText(baglanti);
  } catch (...) {
    hata = std::current_exception();
  }
  // The button may have been deleted during the wait. Nothing between the wait and this check
  // reads a member, so the link still reaches the clipboard in that case.
  if (!ben) co_return;
  durumYaz(hata ? hataTemizle(paketler::hataMetni(hata)) : QStringLiteral("tamam"));
  // Success and failure are both cleared after the same delay; starting a timer that still runs
  // begins its count anew.
  sifirla_->start(takipSifirlamaMs());
}

// ---------------------------------------------------------------- open returns

void AcikIadelerKarti::okumaAraligiAyarla(int ms) { iadeOkumaMs() = ms; }

AcikIadelerKarti::AcikIadelerKarti(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("acikIadeler"));
  ogeler::rol(this, ogeler::Rol::uyariKutusu, QStringLiteral("QFrame#acikIadeler{border-width:2px;}"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(12, 10, 12, 10);
  govde_->setSpacing(6);
  // Stays hidden until a read brings at least one return.
  hide();
  saat_ = new QTimer(this);
  // Read once, here: a later okumaAraligiAyarla reaches only the cards made after it.
  saat_->setInterval(iadeOkumaMs());
  connect(saat_, &QTimer::timeout, this, [this] { bilesenler::arkada(_oku(), this); });
  saat_->start();
  // The first read waits until the event loop runs, after the constructor has finished. With
  // `this` as context it is dropped if the card is deleted before then.
  QTimer::singleShot(0, this, [this] { bilesenler::arkada(_oku(), this); });
}

QCoro::Task<> AcikIadelerKarti::_oku() {
  QPointer<AcikIadelerKarti> ben(this);
  std::optional<QList<paket_ek_kayitlari::Iade>> c;
  try {
    c = co_await paket_ek_kayitlari::acikIadeleriOku(kod_);
  } catch (...) {
    co_return;  // a failed read keeps the last list, silently
  }
  if (!ben) co_return;
  if (!c) co_return;  // an answer that is no list is ignored too
  // The list is replaced as a whole and the card is built anew from it; no row is kept from one
  // read to the next.
  iadeler_ = std::move(*c);
  ciz();
}

// Takes the id by value. The redraw below rebuilds the rows, including the button whose click led
// here, so the coroutine needs a copy of its own.
QCoro::Task<> AcikIadelerKarti::teslimAl(Json iid) {
  QPointer<AcikIadelerKarti> ben(this);
  // The serialised id is the key, so ids of any JSON type work and the number 7 stays apart from
  // the string "7". ciz has to build the same key to find it.
  const QString anahtar = QString::fromStdString(iid.dump());
  if (mesgul_.contains(anahtar)) co_return;
  mesgul_.insert(anahtar);
  // Redrawn at once, so that the button of this return is disabled while the request runs.
  ciz();
  try {
    co_await iadeler::yoneticiTeslim(kod_, iid);
  } catch (...) {
    // No message: the return shows again with its button after the re-read.
  }
  if (!ben) co_return;
  // Removed before the re-read, so a return that is still open in the new list is drawn with its
  // button enabled.
  mesgul_.remove(anahtar);
  co_await _oku();
}

// Builds the card from `iadeler_` and `mesgul_` alone, so whoever changes either of them calls
// this afterwards.
void AcikIadelerKarti::ciz() {
  bilesenler::duzeniBosalt(govde_);
  if (iadeler_.isEmpty()) {
    hide();
    return;
  }
  auto *b = new QLabel(QStringLiteral("İade / değişim (%1)").arg(iadeler_.size()), this);
  b->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(b, ogeler::Rol::uyari, QStringLiteral("font-weight:700;"));
  govde_->addWidget(b);
  QPointer<AcikIadelerKarti> ben(this);
  for (const auto &r : iadeler_) {
    auto *satir = new QFrame(this);
    satir->setObjectName(QStringLiteral("iade"));
    ogeler::rol(satir, ogeler::Rol::yuzey, QStringLiteral("QFrame#iade{border-radius:6px;}"));
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(8, 6, 8, 6);
    auto *sol = new QVBoxLayout;
    // The address names the return when the customer's name is empty.
    const QString kim = r.musteriAdi.isEmpty() ? r.adres : r.musteriAdi;
    auto *ad = new QLabel(
        (r.iade ? QStringLiteral("İade") : QStringLiteral("Değişim")) + QStringLiteral(" · ") + kim, satir);
    ad->setObjectName(QStringLiteral("iadeBasligi"));
    ad->setTextFormat(Qt::PlainText);
    ogeler::rol(ad, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
    sol->addWidget(ad);
    QStringList mallar;
    // An amount "2" of "Ayran" and "1" of "Pide" read "2x Ayran, 1x Pide".
    for (const paket_ek_kayitlari::IadeMali &m : r.alinacak) mallar << m.adet + QStringLiteral("x ") + m.ad;
    auto *ml = new QLabel(mallar.join(QStringLiteral(", ")), satir);
    ml->setObjectName(QStringLiteral("iadeMallari"));
    ml->setTextFormat(Qt::PlainText);
    ml->setWordWrap(true);
    sol->addWidget(ml);
    auto *dl = new QLabel(paket_ekleri::iadeDurumu(r), satir);
    dl->setObjectName(QStringLiteral("iadeDurumu"));
    dl->setTextFormat(Qt::PlainText);
    dl->setWordWrap(true);
    ogeler::rol(dl, ogeler::Rol::ikincil);
    sol->addWidget(dl);
    sd->addLayout(sol, 1);
    // The button is there only while the business has yet to confirm, whether or not the courier
    // already has.
    if (!r.kapandi && !r.yoneticiTeslim) {
      // A copy for the click handler: `r` refers into `iadeler_`, which the next read replaces.
      const Json iid = r.id;
      auto *t = new QPushButton(QStringLiteral("Teslim aldım"), satir);
      t->setObjectName(QStringLiteral("teslimAldim"));
      ogeler::rol(t, ogeler::Rol::basariDugmesi);
      t->setEnabled(!mesgul_.contains(QString::fromStdString(iid.dump())));
      connect(t, &QPushButton::clicked, this, [ben, iid] {
        if (ben) bilesenler::arkada(ben->teslimAl(iid), ben);
      });
      sd->addWidget(t, 0, Qt::AlignVCenter);
    }
    govde_->addWidget(satir);
  }
  show();
}

// ---------------------------------------------------------------- orders badge

void SiparisRozeti::okumaAraligiAyarla(int ms) { siparisOkumaMs() = ms; }

SiparisRozeti::SiparisRozeti(QString kod, QWidget *ust) : QPushButton(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("siparisRozeti"));
  setCursor(Qt::PointingHandCursor);
  ogeler::rol(this, ogeler::Rol::uyariKutusu,
              QStringLiteral("border-radius:12px;padding:4px 12px;font-weight:600;"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  hide();
  // The badge only leads to the orders page; the number changes with the next read, not with the
  // click.
  connect(this, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::siparisler); });
  saat_ = new QTimer(this);
  saat_->setInterval(siparisOkumaMs());
  connect(saat_, &QTimer::timeout, this, [this] { bilesenler::arkada(_oku(), this); });
  saat_->start();
  QTimer::singleShot(0, this, [this] { bilesenler::arkada(_oku(), this); });
}

QCoro::Task<> SiparisRozeti::_oku() {
  QPointer<SiparisRozeti> ben(this);
  std::optional<int> c;
  try {
    c = co_await paket_ek_kayitlari::bekleyenSiparisleriSay(kod_);
  } catch (...) {
    co_return;  // a failed read keeps the last number, silently
  }
  if (!ben) co_return;
  if (!c) co_return;  // no list: the last number stays
  const int n = *c;
  // Zero is an answer and hides the badge, unlike an absent count, which returned above and left
  // it as it was. A count of 3 shows "3 sipariş onay bekliyor →".
  sayi_ = n;
  setText(QString::number(n) + QStringLiteral(" sipariş onay bekliyor →"));
  setVisible(n > 0);
}

// ---------------------------------------------------------------- package-taking checklist

PaketAlimDurumuKarti::PaketAlimDurumuKarti(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("paketAlimDurumu"));
  ogeler::rol(this, ogeler::Rol::uyariKutusu);
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(12, 10, 12, 10);
  govde_->setSpacing(4);
  hide();
  // The only read the constructor arranges: there is no repeating timer, unlike in the two widgets
  // above.
  QTimer::singleShot(0, this, [this] { bilesenler::arkada(_oku(), this); });
}

std::optional<QList<PaketAlimDurumuKarti::Madde>> PaketAlimDurumuKarti::maddeler(
    const std::optional<Json> &kayit) {
  const auto m = paket_alim::maddeler(kayit);
  // No list is passed on as no list, which ciz takes as the sign to hide the card.
  if (!m) return std::nullopt;
  QList<Madde> l;
  // The anchor is reduced to whether there is one: an item with an anchor leads to the settings
  // page as a whole.
  for (const paket_alim::Madde &x : *m) l.append({x.tamam, x.metin, !x.capa.isEmpty()});
  return l;
}

QCoro::Task<> PaketAlimDurumuKarti::_oku() {
  QPointer<PaketAlimDurumuKarti> ben(this);
  std::optional<Json> c;
  try {
    c = co_await paket_alim::oku(kod_);
  } catch (...) {
    co_return;  // a failed read leaves the checklist hidden, silently
  }
  if (!ben) co_return;
  kayit_ = std::move(c);
  ciz();
}

void PaketAlimDurumuKarti::ciz() {
  bilesenler::duzeniBosalt(govde_);
  const auto l = maddeler(kayit_);
  // Hides the card even if an earlier drawing had shown it.
  if (!l) {
    hide();
    return;
  }
  auto *b = new QLabel(QStringLiteral("Paket alımına başlamak için"), this);
  b->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(b, ogeler::Rol::uyari, QStringLiteral("font-weight:700;"));
  govde_->addWidget(b);
  for (const auto &m : *l) {
    // Every item is a button, which keeps one look for all, but only those that lead to the
    // settings get a click action and the pointing hand below.
    auto *d = new QPushButton((m.tamam ? QStringLiteral("✓ ") : QStringLiteral("○ ")) + m.metin, this);
    d->setObjectName(m.tamam ? QStringLiteral("maddeTamam") : QStringLiteral("maddeEksik"));
    // Done in dark green, missing in dark amber; one that leads to the settings is underlined.
    ogeler::rol(d, m.tamam ? ogeler::Rol::basariKoyuDuz : ogeler::Rol::uyariKoyuDuz,
                QStringLiteral("QPushButton{text-align:left;padding:0;%1}")
                    .arg(m.ayarlaraGider ? QStringLiteral("text-decoration:underline;") : QString()));
    if (m.ayarlaraGider) {
      d->setCursor(Qt::PointingHandCursor);
      connect(d, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::ayarlar); });
    }
    govde_->addWidget(d);
  }
  show();
}

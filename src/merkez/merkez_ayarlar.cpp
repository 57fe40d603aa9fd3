/*
 * Builds the headquarters settings card, with its name field, business count and device list, and
 * two separate widgets: an inline name box and a copy button. MerkezAyar makes its fields once,
 * and its ciz only refreshes the count and the error, while MerkezCihazlari draws its body anew
 * from liste_ after each successful answer. Changes go out as coroutines: a focus loss or a click
 * starts one through bilesenler::arkada, Yazim::yap awaits the request, and an empty result ends
 * the coroutine before the new data is taken over.
 */
#include "merkez/merkez_ayarlar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "merkez/merkez.h"
#include "merkez/merkez_isleri.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/tema.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace merkez_ayarlar {

QString kodMetni(const Json &d) { return merkez_arka::kodMetni(d); }

}  // namespace merkez_ayarlar

// ---------------------------------------------------------------- name box

AdKutusu::AdKutusu(QString ad, bool saltOkunur, QString erisimAdi, std::function<void(QString)> kaydet,
                   QWidget *ust)
    : QLineEdit(ust), ad_(std::move(ad)), kaydet_(std::move(kaydet)) {
  setObjectName(QStringLiteral("adKutusu"));
  // The parameter ad has been moved from by now, so the text must come from ad_.
  setText(ad_);
  setMaxLength(60);
  setFrame(false);
  setReadOnly(saltOkunur);
  if (!erisimAdi.isEmpty()) setAccessibleName(erisimAdi);
  ogeler::rol(this, ogeler::Rol::saydamZemin, QStringLiteral("QLineEdit{padding:4px;font-weight:600;}"));
}

// ad_ is not changed here: until the owner calls adAyarla, leaving the box again with the same new
// text calls kaydet_ again. With ad_ "Salon", the text " Salon " trims to the same name and saves
// nothing.
void AdKutusu::focusOutEvent(QFocusEvent *e) {
  QLineEdit::focusOutEvent(e);
  if (isReadOnly() || tasiniyor_) return;
  const QString t = text().trimmed();
  if (t.isEmpty() || t == ad_ || !kaydet_) return;
  kaydet_(t);
}

// If the box has the focus, setParent takes it away and the focus loss arrives while that call is
// still running, so the flag has to span it. setParent also hides the box; the caller shows it
// again.
void AdKutusu::tasi(QWidget *yeniUst) {
  tasiniyor_ = true;
  setParent(yeniUst);
  tasiniyor_ = false;
}

// ---------------------------------------------------------------- copy button

namespace {

// One scheduler serves all Kopyala widgets. The default is a single-shot timer bound to baglam, so
// a step whose widget is destroyed first does not run.
Kopyala::Zamanlayici &kopyalaZamanlayicisi() {
  static Kopyala::Zamanlayici z = [](int ms, QObject *baglam, std::function<void()> is) {
    QTimer::singleShot(ms, baglam, std::move(is));
  };
  return z;
}

}  // namespace

void Kopyala::zamanlayiciAyarla(Zamanlayici z) { kopyalaZamanlayicisi() = std::move(z); }

Kopyala::Kopyala(QString metin, QWidget *ust) : QWidget(ust), metin_(std::move(metin)) {
  setObjectName(QStringLiteral("Kopyala"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  dugme_ = stok_ortak::kucukDugme(
      QStringLiteral("Bağlantıyı kopyala"), [this] { bas(); }, false, std::nullopt, this);
  dugme_->setObjectName(QStringLiteral("kopyala"));
  h->addWidget(dugme_);
}

// Presses at 0 and 1000 ms schedule clearings at 1500 and 2500 ms: the label returns at 1500, and
// the second clearing finds it already reset.
void Kopyala::bas() {
  QGuiApplication::clipboard()->setText(metin_);
  kopyalandi_ = true;
  ciz();
  // Every press clears after its own 1500 ms.
  kopyalaZamanlayicisi()(1500, this, [ben = QPointer<Kopyala>(this)] {
    // A scheduler set through zamanlayiciAyarla may ignore baglam, so the step itself checks that
    // the widget still lives.
    if (!ben) return;
    ben->kopyalandi_ = false;
    ben->ciz();
  });
}

void Kopyala::ciz() {
  dugme_->setText(kopyalandi_ ? QStringLiteral("Kopyalandı ✓") : QStringLiteral("Bağlantıyı kopyala"));
}

// ---------------------------------------------------------------- devices

MerkezCihazlari::MerkezCihazlari(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("_MerkezCihazlari"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // Drawn once with liste_ still unset, so the heading and explanation stand while the devices are
  // being read.
  ciz();
  bilesenler::arkada(_al(merkez_arka::cihazlar()), this);
}

// Shared by the first read and by a change of a mark: both requests answer with a list that
// replaces liste_ as a whole, so no single row is patched. On an empty result the earlier list
// stays.
QCoro::Task<> MerkezCihazlari::_al(QCoro::Task<QList<merkez_arka::Cihaz>> is) {
  QPointer<MerkezCihazlari> ben(this);
  std::optional<QList<merkez_arka::Cihaz>> l = co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!l) co_return;
  liste_ = std::move(*l);
  hata_.clear();
  ciz();
}

QCoro::Task<> MerkezCihazlari::_degistir(QString cihaz, bool acik) {
  co_await _al(merkez_arka::cihazAyarla(cihaz, acik));
}

void MerkezCihazlari::ciz() {
  merkez_isleri::_govdeyiBirak(this, govde_);
  auto *k = new QFrame(this);
  k->setObjectName(QStringLiteral("cihazKutusu"));
  ogeler::rol(k, Rol::kart, QStringLiteral("QFrame#cihazKutusu{border-radius:8px;}"));
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(6);
  y->addWidget(ayar_ortak::yazi(QStringLiteral("Merkez cihazları"), k,
                                QStringLiteral("font-size:14px;font-weight:500;"), QStringLiteral("baslik")));
  auto *not_ = ayar_ortak::yazi(
      QStringLiteral(
          "Merkez'e yalnız işaretli cihazlardan girilir. Öbür cihazlarınız yalnız işletmeleri açar. "
          "Yeni cihaz önce Ayarlar › Cihazlar'dan onaylanmalı."),
      k);
  ogeler::rol(not_, Rol::ikincil, QStringLiteral("font-size:12px;"));
  y->addWidget(not_);
  if (!hata_.isEmpty()) {
    auto *e = ayar_ortak::yazi(hata_, k, {}, QStringLiteral("hata"));
    ogeler::rol(e, Rol::hata);
    y->addWidget(e);
  }
  auto *liste = new QFrame(k);
  liste->setObjectName(QStringLiteral("cihazListesi"));
  ogeler::rol(liste, Rol::kart, QStringLiteral("QFrame#cihazListesi{border-radius:4px;}"));
  auto *ly = new QVBoxLayout(liste);
  ly->setContentsMargins(0, 0, 0, 0);
  ly->setSpacing(0);
  // A separator goes before each row but the first: three devices get two lines.
  int i = 0;
  for (const merkez_arka::Cihaz &c : liste_.value_or(QList<merkez_arka::Cihaz>{})) {
    if (i++ > 0) ly->addWidget(ayar_ortak::cizgi(liste));
    // A copy for the click handler, because c refers to a list that lives only as long as the
    // loop.
    const QString kimlik = c.kimlik;
    auto *s = new QWidget(liste);
    s->setObjectName(QStringLiteral("cihaz:") + kimlik);
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(8, 6, 8, 6);
    auto *al = ayar_ortak::yazi(c.ad, s, {}, QStringLiteral("ad"));
    al->setWordWrap(false);
    h->addWidget(al);
    if (c.buCihaz) {
      auto *b = merkez::kucukEtiket(QStringLiteral("bu cihaz"), ogeler::Rol::zeminKoyuHap, s);
      b->setObjectName(QStringLiteral("buCihaz"));
      h->addWidget(b);
    }
    if (c.ana) {
      auto *b = merkez::kucukEtiket(QStringLiteral("ana cihaz"), ogeler::Rol::basariHap, s);
      b->setObjectName(QStringLiteral("anaCihaz"));
      h->addWidget(b);
    }
    h->addStretch();
    auto *kutu = new QCheckBox(QStringLiteral("merkez cihazı"), s);
    kutu->setObjectName(QStringLiteral("merkezCihazi"));
    kutu->setChecked(c.merkez);
    kutu->setStyleSheet(QStringLiteral("font-size:12px;"));
    // The box follows the list: a click only asks for the change.
    connect(kutu, &QCheckBox::clicked, this, [this, kutu, kimlik, eski = kutu->isChecked()] {
      // Qt has already flipped the box when clicked arrives, so it is set back. setChecked does
      // not emit clicked, so no second change starts. For a ticked box eski is true and the
      // request asks for false; the tick moves when the new list is drawn.
      kutu->setChecked(eski);
      bilesenler::arkada(_degistir(kimlik, !eski), this);
    });
    h->addWidget(kutu);
    ly->addWidget(s);
  }
  y->addWidget(liste);
  govde_ = k;
  layout()->addWidget(k);
  k->show();
}

// ---------------------------------------------------------------- the card

MerkezAyar::MerkezAyar(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("_Ayar"));
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  y->addWidget(ayar_ortak::yazi(QStringLiteral("Merkez ayarları"), ic,
                                QStringLiteral("font-size:15px;font-weight:600;"), QStringLiteral("baslik")));
  y->addWidget(ayar_ortak::yazi(QStringLiteral("Merkez adı"), ic));
  ad_ = new QLineEdit(merkez_arka::durum().merkezAd, ic);
  ad_->setObjectName(QStringLiteral("merkezAdi"));
  ad_->setMaxLength(60);
  ad_->setFixedWidth(288);
  stok_ortak::girdi(ad_, QStringLiteral("Merkez adı"));
  y->addWidget(ad_);
  // The name may not be emptied: the message stands under the field and the
  // stored name is kept.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(ad_, alan_denetimi::gerekliKurali());
  auto *sayi = ayar_ortak::yazi(QString(), ic, {}, QStringLiteral("isletmeSayisi"));
  sayi_ = sayi;
  y->addWidget(sayi);
  cihazlar_ = new MerkezCihazlari(ic);
  y->addWidget(cihazlar_);
  auto *e = ayar_ortak::yazi(QString(), ic, {}, QStringLiteral("hata"));
  ogeler::rol(e, Rol::hata);
  hataEtiketi_ = e;
  y->addWidget(e);
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->addWidget(new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), this));
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  // Saved when the field loses the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *eski, QWidget *) {
    // focusChanged reports every focus move in the application, so only those that leave ad_ pass.
    if (eski == ad_ && !ad_->hasFocus()) bilesenler::arkada(_adKaydet(), this);
  });
  ciz();
}

// Sends nothing if the check fails, if trimming leaves no text, or if the name equals the stored
// one. The state is read at this moment, not when the card was built, so comparison and code use
// current values.
QCoro::Task<> MerkezAyar::_adKaydet() {
  QPointer<MerkezAyar> ben(this);
  const QString ad = ad_->text().trimmed();
  if (!denetim_->denetle(false) || ad.isEmpty()) co_return;
  const merkez_arka::Durum durum = merkez_arka::durum();
  if (ad == durum.merkezAd) co_return;
  QCoro::Task<Json> is = merkez::adDegistir(durum.kod, ad);
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return;
  hata_.clear();
  ciz();
}

// Leaves ad_ alone, so a state change does not overwrite text being typed. With hata_ empty its
// label is hidden and takes no room in the column.
void MerkezAyar::ciz() {
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  static_cast<QLabel *>(sayi_)->setText(QStringLiteral("İşletme: ") +
                                        QString::number(merkez::merkezIsletmeleri(durum).size()));
  auto *e = static_cast<QLabel *>(hataEtiketi_);
  e->setText(hata_);
  e->setVisible(!hata_.isEmpty());
}

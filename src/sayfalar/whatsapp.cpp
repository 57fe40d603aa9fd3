/*
 * Lists the orders of one source with a form for pasting a new one, and builds the WhatsApp page
 * around that list. The day's orders come from a shared store: its degisti signal leads to
 * siparislerGeldi(), which copies the list and calls ciz(), while the timer only asks the store to
 * read again. A toggled form, an unfolded group or newly read products end in ciz() as well, which
 * compares the state with the widgets on screen. The page classes at the end only assemble
 * widgets.
 */
#include "sayfalar/whatsapp.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "asistan/yz_whatsapp.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_karti.h"
#include "siparis/siparis_ogrenilenler.h"
#include "siparis/siparis_yeni.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/gunun_siparisleri.h"
#include "zemvar/deger.h"

namespace whatsapp_ic {

// The constructor copies this value (20 seconds unless changed) into its timer, so a change
// reaches only the lists built afterwards.
int &aralik() {
  static int ms = 20000;
  return ms;
}

using siparis_metinleri::icerik;

}  // namespace whatsapp_ic

using namespace whatsapp_ic;

void SiparisListesi::yenilemeAraligiAyarla(int ms) { aralik() = ms; }

SiparisListesi::SiparisListesi(QString firmaKod, QString kaynak, QWidget *ust)
    : QWidget(ust), kod_(std::move(firmaKod)), kaynak_(std::move(kaynak)) {
  setObjectName(QStringLiteral("SiparisListesi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // Creates the containers and draws the list empty before the first orders can arrive.
  ciz();
  depo_ = GununSiparisleri::al(kod_);
  connect(depo_.get(), &GununSiparisleri::degisti, this, &SiparisListesi::siparislerGeldi);
  // The shared store may already hold an answer from an earlier read, for which no signal will
  // come, so it is taken over once by hand.
  siparislerGeldi();
  (void)oku();
  zaman_ = new QTimer(this);
  zaman_->setInterval(aralik());
  connect(zaman_, &QTimer::timeout, this, [this] { (void)oku(); });
  zaman_->start();
  (void)urunleriOku();
}

void SiparisListesi::siparislerGeldi() {
  // A failed read, and an answer that is no list, keep the last list.
  const std::optional<Json> &c = depo_->cevap();
  if (!depo_->hata().isEmpty() || !c || !c->is_array()) return;
  QList<Json> l;
  for (const Json &s : *c)
    if (s.is_object()) l << s;
  // From here on the optional has a value even when the list is empty, which sets "no orders"
  // apart from "not read yet".
  siparisler_ = l;
  ciz();
}

// Does not wait for the answer: the new orders come in through degisti and siparislerGeldi().
QCoro::Task<> SiparisListesi::oku() {
  depo_->yenile();
  co_return;
}

// Runs once, from the constructor. The redraw hands the products to cards that were made before
// they arrived.
QCoro::Task<> SiparisListesi::urunleriOku() {
  QPointer<SiparisListesi> ben(this);
  try {
    auto u = co_await siparis_girisi::girisUrunleri(kod_);
    if (!ben) co_return;
    urunler_ = u;
    ciz();
  } catch (...) {
    // A failure leaves the product list empty.
  }
}

void SiparisListesi::ciz() {
  QList<Json> bekleyen, islenen;
  for (const Json &s : siparisler_.value_or(QList<Json>())) {
    const auto g = siparis_arka::gelenSiparis(s);
    // The store holds the orders of all sources, so those of another source are dropped here and
    // do not enter the counts either.
    if (g.kaynak != kaynak_) continue;
    (g.bekliyor ? bekleyen : islenen) << s;
  }
  // The first call makes the five containers in the order they stand on the page. Later calls
  // empty only three of them; the form and the cards are handled by formCiz() and kartlariCiz().
  if (!ust_) {
    for (QWidget **w : {&ust_, &mesaj_w_, &formYeri_, &kartYeri_, &islenen_}) {
      *w = new QWidget(this);
      auto *l = new QVBoxLayout(*w);
      l->setContentsMargins(0, 0, 0, 0);
      duzen_->addWidget(*w);
    }
    duzen_->setSpacing(8);
    ust_->layout()->setContentsMargins(0, 12, 0, 0);
  }
  auto bosalt = [](QWidget *w) { bilesenler::duzeniBosalt(w->layout()); };
  bosalt(ust_);
  bosalt(mesaj_w_);
  bosalt(islenen_);
  ustSatiriCiz(bekleyen.size());
  // Hidden when there is no message, since an empty but visible widget would still cost the layout
  // its 8 px spacing.
  mesaj_w_->setVisible(!mesaj_.isEmpty());
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_, mesaj_w_);
    m->setObjectName(QStringLiteral("mesaj"));
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::kartHatasi);
    mesaj_w_->layout()->addWidget(m);
  }
  formCiz();
  kartlariCiz(bekleyen);
  if (!islenen.isEmpty()) islenenleriCiz(islenen);
}

void SiparisListesi::ustSatiriCiz(qsizetype bekleyenSayisi) {
  auto *ustSatir = new QWidget(ust_);
  auto *ust = new QHBoxLayout(ustSatir);
  ust->setContentsMargins(0, 0, 0, 0);
  ust->setSpacing(8);
  if (bekleyenSayisi > 0) {
    auto *p =
        new QLabel(QString::number(bekleyenSayisi) + QStringLiteral(" sipariş onay bekliyor"), ustSatir);
    p->setObjectName(QStringLiteral("bekleyenSayisi"));
    ogeler::rol(p, ogeler::Rol::mutfakAzRozeti,
                QStringLiteral("font-weight:600;border-radius:11px;padding:3px 12px;"));
    ust->addWidget(p);
  }
  auto *yapistir =
      new QPushButton(formAcik_ ? QStringLiteral("Kapat")
                                : yazi_tipi::yedekli(QStringLiteral("＋ WhatsApp siparişi yapıştır"),
                                                     QStringLiteral("+ WhatsApp siparişi yapıştır")),
                      ustSatir);
  yapistir->setObjectName(QStringLiteral("yapistir"));
  ogeler::rol(yapistir, ogeler::Rol::yuzeyDugmesi,
              QStringLiteral("QPushButton{border-radius:6px;padding:5px 12px;}"));
  // The button stands in the header that ciz() empties, so the redraw is queued until the click
  // has been handled; a direct call could destroy the button inside its own signal.
  connect(yapistir, &QPushButton::clicked, this, [this] {
    formAcik_ = !formAcik_;
    QMetaObject::invokeMethod(
        this, [this] { ciz(); }, Qt::QueuedConnection);
  });
  ust->addWidget(yapistir);
  ust->addStretch();
  ust_->layout()->addWidget(ustSatir);
}

// Brings the form in line with formAcik_. When both already agree nothing happens, so a redraw by
// the timer leaves the typed text alone.
void SiparisListesi::formCiz() {
  if (!formAcik_ && form_) {
    form_->hide();
    form_->deleteLater();
    // Cleared by hand because deleteLater() takes effect only later; a form opened again before
    // that must be a new one.
    form_ = nullptr;
  }
  if (formAcik_ && !form_) {
    QPointer<SiparisListesi> ben(this);
    form_ = new siparisler::detail::YeniSiparis(
        kod_, kaynak_,
        [ben](std::optional<QString> mesaj) {
          // The form may answer after the list is gone. Any answer closes the form, and one
          // without a message clears the old message.
          if (!ben) return;
          ben->mesaj_ = mesaj.value_or(QString());
          ben->formAcik_ = false;
          // Queued because this callback runs inside the form's own code, and ciz() is about to
          // remove that form.
          QMetaObject::invokeMethod(
              ben,
              [ben] {
                if (!ben) return;
                ben->ciz();
                (void)ben->oku();
              },
              Qt::QueuedConnection);
        },
        formYeri_);
    formYeri_->layout()->addWidget(form_);
  }
}

// Matches the waiting orders with the cards on screen by kimlik. With cards A and B and the orders
// B and C, B is updated, C is made, and A remains in kartlar_ and is deleted at the end.
void SiparisListesi::kartlariCiz(const QList<Json> &bekleyen) {
  QPointer<SiparisListesi> ben(this);
  QHash<QString, QPointer<SiparisKarti>> kalan;
  auto *ky = static_cast<QVBoxLayout *>(kartYeri_->layout());
  // Takes the cards out of the layout without destroying them, so that insertWidget() below can
  // put them in the order of the new list.
  for (auto it = kartlar_.begin(); it != kartlar_.end(); ++it)
    if (*it) ky->removeWidget(*it);
  int sira = 0;
  for (const Json &s : bekleyen) {
    const QString k = SiparisKarti::kimlik(s);
    // Null for an unknown order and also for a card that has been destroyed meanwhile; both get a
    // new card.
    SiparisKarti *kart = kartlar_.value(k);
    if (kart)
      kart->guncelle(s, urunler_);
    else
      kart = new SiparisKarti(
          kod_, s, urunler_,
          [ben] {
            if (ben) (void)ben->oku();
          },
          kartYeri_);
    // Whatever is still in kartlar_ after the loop has no waiting order any more.
    kartlar_.remove(k);
    ky->insertWidget(sira++, kart);
    kart->show();
    kalan.insert(k, kart);
  }
  for (auto &k : kartlar_)
    if (k) {
      k->hide();
      k->deleteLater();
    }
  kartlar_ = kalan;
}

// Called only with at least one order. The rows and the learned part are built only while the
// group is open, so a folded group costs just its heading.
void SiparisListesi::islenenleriCiz(const QList<Json> &islenen) {
  QVBoxLayout *y = static_cast<QVBoxLayout *>(islenen_->layout());
  QWidget *alan = islenen_;
  auto *kutu = new QFrame(alan);
  kutu->setObjectName(QStringLiteral("islenenler"));
  ogeler::rol(kutu, ogeler::Rol::yuzey, QStringLiteral("#islenenler{border-radius:10px;}"));
  auto *ky = new QVBoxLayout(kutu);
  auto *bas = new QPushButton((islenenAcik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) +
                                  QStringLiteral("Son 24 saatte işlenen siparişler (%1)").arg(islenen.size()),
                              kutu);
  bas->setObjectName(QStringLiteral("islenenBasligi"));
  bas->setFlat(true);
  // The heading is part of what ciz() rebuilds, so this redraw is queued like that of the paste
  // button.
  connect(bas, &QPushButton::clicked, this, [this] {
    islenenAcik_ = !islenenAcik_;
    QMetaObject::invokeMethod(
        this, [this] { ciz(); }, Qt::QueuedConnection);
  });
  ky->addWidget(bas);
  if (islenenAcik_) {
    for (const Json &s : islenen) {
      ky->addWidget(islenenSatiri(s, kutu));
      auto *cizgi = new QFrame(kutu);
      cizgi->setFixedHeight(1);
      ogeler::rol(cizgi, ogeler::Rol::kenarDolgusu);
      ky->addWidget(cizgi);
    }
    ky->addWidget(new siparisler::detail::Ogrenilenler(kod_, kutu));
  }
  y->addWidget(kutu);
}

QWidget *SiparisListesi::islenenSatiri(const Json &s, QWidget *kutu) {
  auto *satir = new QWidget(kutu);
  satir->setObjectName(QStringLiteral("islenen"));
  auto *h = new QHBoxLayout(satir);
  const auto g = siparis_arka::gelenSiparis(s);
  auto *z = new QLabel(g.zaman, satir);
  ogeler::rol(z, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  h->addWidget(z);
  auto *c = new QLabel(siparis_metinleri::kaynakAdi(g.kaynak), satir);
  ogeler::rol(c, ogeler::Rol::zeminNotu, QStringLiteral("border-radius:6px;padding:1px 6px;"));
  h->addWidget(c);
  // The stretch gives the contents all the free width, which puts the decision at the right end of
  // the row.
  h->addWidget(new QLabel(icerik(s), satir), 1);
  auto *sonuc = new QLabel(g.karar, satir);
  sonuc->setObjectName(QStringLiteral("karar"));
  ogeler::rol(sonuc, ogeler::Rol::ikincil);
  h->addWidget(sonuc);
  return satir;
}

WhatsappGovdesi::WhatsappGovdesi(QString firmaKod, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("WhatsappGovdesi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *alan = bilesenler::kaydirmaAlani(this);
  auto *ic = new QWidget(alan);
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(16, 16, 16, 16);
  y->addWidget(new BolumUstu(QStringLiteral("whatsapp"), ic));
  auto *kutu = new QLabel(ic);
  kutu->setObjectName(QStringLiteral("aciklama"));
  kutu->setWordWrap(true);
  kutu->setTextFormat(Qt::RichText);
  kutu->setText(
      QStringLiteral(
          "WhatsApp numaranız sitede ve sipariş bağlantısında görünür (<a href=\"site\" "
          "style=\"color:%1\">Siteniz</a>"
          "'den girilir). Gelen WhatsApp siparişini aşağıdan yapıştırın; yapay zekâ ürünlere çevirir. "
          "Mesajların kendiliğinden gelmesi için WhatsApp Business bağlantısı şirket kurulunca yapılacak.")
          .arg(renk::css(renk::marka())));
  ogeler::rol(kutu, ogeler::Rol::yuzeyNotu,
              QStringLiteral("font-size:14px;border-radius:10px;padding:12px;"));
  // The href is only a marker inside the text: the label opens nothing itself, and a click leads
  // to the site page of the panel.
  connect(kutu, &QLabel::linkActivated, kutu, [](const QString &) { panel::sayfaAc(Sayfa::site); });
  y->addWidget(kutu);
  y->addSpacing(12);
  y->addWidget(new WaKonusmalarKarti(firmaKod, ic));
  y->addSpacing(12);
  y->addWidget(new SiparisListesi(firmaKod, QStringLiteral("whatsapp"), ic));
  y->addStretch();
  // Set last, since a scroll area expects its widget to have its layout by then.
  alan->setWidget(ic);
  dis->addWidget(alan);
}

// No margins here, because the body brings its own 16 px inside the scroll area.
WhatsappSayfasi::WhatsappSayfasi(Isletme isletme, QWidget *ust) : QWidget(ust) {
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->addWidget(new WhatsappGovdesi(isletme.kod, this));
}

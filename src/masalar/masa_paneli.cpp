/*
 * Builds the panel of one table and turns its clicks into backend writes. The state lives in
 * members (the tab, the pending products, the reservation's fields), and ciz throws the content
 * away and rebuilds it from them, so a handler changes a member and then redraws. The table itself
 * is not edited here: writes go out through yaz_, and the new state comes in through masaVer. The
 * coroutines gather what they send before they await the write, and check afterwards that the
 * panel still exists before touching it.
 */
#include "masalar/masa_paneli.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "masalar/masalar_arka.h"
#include "masalar/masalar_model.h"
#include "masalar/zaman_secici.h"
#include "ortak/masa/rezervasyon.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace masalar {

namespace {

QString panelTl(double x) { return para::tlKisa(x); }

QPushButton *panelDugmesi(const QString &metin, const QString &ad, ogeler::Rol r, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, r);
  return b;
}

// The small red "çıkar" key of a line.
QPushButton *panelCikar(const QString &ad, QWidget *ust) {
  auto *b = new QPushButton(QStringLiteral("çıkar"), ust);
  b->setObjectName(ad);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, ogeler::Rol::hataSaydam, QStringLiteral("QPushButton{padding:0 4px;}"));
  return b;
}

}  // namespace

// toInt also fails on a number too large for int, so such a text gives 1, not 99. Examples: "7"
// gives 7, "0" and "-3" give 1, "150" gives 99, "2.5" and an empty text give 1.
int MasaPaneli::adetOku(const QString &metin) {
  bool tamam = false;
  const int n = metin.toInt(&tamam);
  if (!tamam) return 1;
  return std::clamp(n, 1, 99);
}

// Keeps at most one line per product, which the removal by product id in bekleyenKutusu relies on.
// With 98 pending, adding 5 gives 99. A new line takes `adet` as it comes, so the caller must pass
// a count already held to 1..99, as adetOku does.
void MasaPaneli::ekle(QList<Bekleyen> &bekleyenler, qint64 urunId, int adet) {
  for (Bekleyen &b : bekleyenler)
    if (b.urunId == urunId) {
      b.adet = std::min(99, b.adet + adet);
      return;
    }
  bekleyenler.append({adet, urunId});
}

QString MasaPaneli::zamanMetni(const QDateTime &yerel) { return siparis_girisi::zamanMetni(yerel); }

MasaPaneli::MasaPaneli(QString kod, Json masa, QList<siparis_girisi::GirisUrunu> urunler, Yazici yaz,
                       Okuyucu oku, std::function<void()> kapat, std::function<QString()> hata, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      masa_(std::move(masa)),
      urunler_(std::move(urunler)),
      yaz_(std::move(yaz)),
      oku_(std::move(oku)),
      kapat_(std::move(kapat)),
      hata_(std::move(hata)) {
  setObjectName(QStringLiteral("masaPaneli"));
  // The first tab is chosen once, here: an open bill wins, then reservations, and a table with
  // neither starts on the bill tab to take an order. Later plans do not move the user to another
  // tab.
  const masalar_arka::MasaKaydi m = masalar_arka::masaKaydi(*masa_);
  if (m.hesap)
    sekme_ = QStringLiteral("hesap");
  else if (!m.rezervasyonlar.empty())
    sekme_ = QStringLiteral("rezervasyon");
  else
    sekme_ = QStringLiteral("hesap");
  // The party size starts at the table's seats but at most at 4: a table for 2 starts at 2, one
  // for 8 at 4, and a seat count of 0 gives 1. The combo box still offers up to 50.
  kisi_ = int(std::clamp<qint64>(m.kisi, 1, 4));

  // The fields are made once and hidden; the tab that needs them takes them in and shows them.
  // They must exist before the first ciz, which moves all four.
  adetAlani_ = new QLineEdit(QStringLiteral("1"), this);
  adetAlani_->setObjectName(QStringLiteral("adet"));
  adetAlani_->setFixedWidth(56);
  // textEdited fires only for typing, not for setText, so code that resets the field must set
  // adet_ itself.
  connect(adetAlani_, &QLineEdit::textEdited, this, [this](const QString &t) { adet_ = adetOku(t); });
  ad_ = new QLineEdit(this);
  ad_->setObjectName(QStringLiteral("rezAd"));
  ad_->setPlaceholderText(QStringLiteral("Ad soyad"));
  ad_->setMaxLength(60);
  // textChanged also fires when the code clears the field, so the save button follows that too.
  // kaydet_ is null while the reservation tab is not drawn, hence the test.
  connect(ad_, &QLineEdit::textChanged, this, [this] {
    if (kaydet_) kaydet_->setEnabled(zaman_ && !ad_->text().trimmed().isEmpty());
  });
  telefon_ = new QLineEdit(this);
  telefon_->setObjectName(QStringLiteral("rezTelefon"));
  telefon_->setPlaceholderText(QStringLiteral("Telefon (isteğe bağlı)"));
  telefon_->setMaxLength(30);
  not_ = new QLineEdit(this);
  not_->setObjectName(QStringLiteral("rezNot"));
  not_->setPlaceholderText(QStringLiteral("Not (ör. doğum günü, mama sandalyesi)"));
  not_->setMaxLength(300);
  for (QLineEdit *e : {adetAlani_, ad_, telefon_, not_}) e->hide();
  // The guest's name and phone are checked as they are typed.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(ad_, alan_denetimi::gerekliKurali());
  denetim_->ekle(telefon_, alan_denetimi::telefonKurali(false));

  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
}

MasaPaneli::~MasaPaneli() = default;

// Only the table is replaced. Pending products, the chosen tab and a half-typed reservation
// survive a plan refresh. Without a table the panel draws empty, yet keeps that state should the
// table come back.
void MasaPaneli::masaVer(const std::optional<Json> &masa) {
  masa_ = masa;
  ciz();
}

// The pointer leads into urunler_ and holds only while that list is unchanged. An id that is not
// in the list gives null, which callers must handle.
const siparis_girisi::GirisUrunu *MasaPaneli::urun(qint64 id) const {
  for (const auto &u : urunler_)
    if (u.id == id) return &u;
  return nullptr;
}

// Starts a write without waiting for it; its true or false is dropped, and a change shows when
// masaVer brings the new plan. The function and its arguments are passed as parameters, so that
// the coroutine owns copies that outlast this call.
void MasaPaneli::yazdir(QString ad, Json p) {
  if (!yaz_) return;
  bilesenler::arkada(
      [](Yazici yaz, QString ad, Json p) -> QCoro::Task<> { co_await yaz(std::move(ad), std::move(p)); }(
                                             yaz_, std::move(ad), std::move(p)),
      this);
}

// Builds the new content completely, then takes the old one out. Most redraws start from a button
// inside the old content, so that content must not be destroyed while the click is still being
// handled.
void MasaPaneli::ciz() {
  auto *yeni = new QWidget(this);
  yeni->setObjectName(QStringLiteral("icerik"));
  auto *l = new QVBoxLayout(yeni);
  l->setContentsMargins(12, 12, 12, 12);
  l->setSpacing(8);
  // The fields leave the old content before it goes.
  for (QLineEdit *e : {adetAlani_, ad_, telefon_, not_}) {
    // A widget deletes its children with it, so a field left in the old content would be lost
    // along with its text. Moving it to the panel keeps the typed text and leaves all four hidden
    // until a tab claims them.
    e->setParent(this);
    e->hide();
  }
  // The button belongs to the old content. Cleared here so that the name field's handler cannot
  // reach a deleted button; rezervasyonSekmesi sets it again when that tab is drawn.
  kaydet_ = nullptr;
  if (masa_) {
    const masalar_arka::MasaKaydi m = masalar_arka::masaKaydi(*masa_);
    auto *bas = new QHBoxLayout;
    auto *ad =
        ogeler::duzYazi(m.ad, yeni, ogeler::Rol::metin, QStringLiteral("font-size:20px;font-weight:700;"));
    ad->setObjectName(QStringLiteral("masaAdi"));
    bas->addWidget(ad);
    QString alt = m.alan + QStringLiteral(" · ") + QString::number(m.kisi) + QStringLiteral(" kişilik");
    if (m.grup) alt += QStringLiteral(" · ") + *m.grup;
    auto *altE = ogeler::duzYazi(alt, yeni, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    altE->setObjectName(QStringLiteral("masaBilgisi"));
    bas->addWidget(altE, 1);
    auto *kapat = panelDugmesi(QStringLiteral("✕"), QStringLiteral("kapat"), ogeler::Rol::duz, yeni);
    kapat->setToolTip(QStringLiteral("Kapat"));
    connect(kapat, &QPushButton::clicked, this, [this] {
      if (kapat_) kapat_();
    });
    bas->addWidget(kapat);
    l->addLayout(bas);

    const auto &rezler = m.rezervasyonlar;
    auto *sekmeler = new QHBoxLayout;
    sekmeler->setSpacing(0);
    QString hesapEtiketi = QStringLiteral("Hesap / sipariş");
    if (m.hesap) hesapEtiketi += QStringLiteral(" (") + panelTl(m.hesap->toplam) + QLatin1Char(')');
    const std::pair<QString, QString> sekmeListesi[] = {
        {QStringLiteral("hesap"), hesapEtiketi},
        {QStringLiteral("rezervasyon"),
         QStringLiteral("Rezervasyon (") + QString::number(rezler.size()) + QLatin1Char(')')}};
    for (const auto &[k, metin] : sekmeListesi) {
      auto *b = panelDugmesi(metin, QStringLiteral("sekme_") + k,
                             sekme_ == k ? ogeler::Rol::birincil : ogeler::Rol::sessiz, yeni);
      b->setCheckable(true);
      b->setChecked(sekme_ == k);
      // The key is copied into the handler, because sekmeListesi is gone once this draw ends.
      connect(b, &QPushButton::clicked, this, [this, k = k] {
        sekme_ = k;
        ciz();
      });
      sekmeler->addWidget(b);
    }
    sekmeler->addStretch();
    l->addLayout(sekmeler);
    l->addWidget(sekme_ == QLatin1String("hesap") ? hesapSekmesi(yeni) : rezervasyonSekmesi(yeni));
    // The error text is asked for on each draw and not stored, so it appears or disappears only
    // with a redraw.
    const QString h = hata_ ? hata_() : QString();
    if (!h.isEmpty()) {
      auto *he = ogeler::duzYazi(h, yeni, ogeler::Rol::hata);
      he->setObjectName(QStringLiteral("hata"));
      l->addWidget(he);
    }
  }
  l->addStretch();
  duzen_->addWidget(yeni);
  bilesenler::cikarSonraSil(icerik_);
  icerik_ = yeni;
}

// Must be called only while masa_ holds a table, as it reads it unchecked; ciz sees to that. The
// add row and the pending box come before the test for a bill, so a free table can take its first
// order.
QWidget *MasaPaneli::hesapSekmesi(QWidget *ust) {
  const masalar_arka::MasaKaydi m = masalar_arka::masaKaydi(*masa_);
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("hesapSekmesi"));
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(6);

  urunEkleSatiri(w, l);
  if (!bekleyenler_.isEmpty()) l->addWidget(bekleyenKutusu(w));

  if (!m.hesap) {
    auto *bos = ogeler::duzYazi(
        QStringLiteral("Masa boş; ürünler mutfağa gönderilince hesap açılır. Masadaki müşteri QR "
                       "koddan da sipariş verebilir."),
        w, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    bos->setObjectName(QStringLiteral("masaBos"));
    l->addWidget(bos);
    return w;
  }
  hesapKalemleri(w, l, *m.hesap);
  return w;
}

// The add row: the count, the product and "Ekle"; a notice when there are no
// products.
void MasaPaneli::urunEkleSatiri(QWidget *w, QVBoxLayout *l) {
  auto *ekleSatiri = new QHBoxLayout;
  // setParent hides a widget, so show is needed after each move.
  adetAlani_->setParent(w);
  adetAlani_->show();
  ekleSatiri->addWidget(adetAlani_);
  auto *secim = new QComboBox(w);
  secim->setObjectName(QStringLiteral("urun"));
  secim->setPlaceholderText(QStringLiteral("Ürün seçin"));
  for (const auto &u : urunler_) {
    QString metin;
    if (!u.kategori.isEmpty()) metin = u.kategori + QStringLiteral(" · ");
    metin += u.ad;
    if (u.fiyat) metin += QStringLiteral(" — ") + panelTl(*u.fiyat);
    secim->addItem(metin, u.id);
  }
  // The choice is kept by product id, not by row, and is looked up again in each new combo box.
  // findData gives -1 for an id that is not there, which shows the placeholder.
  int secili = -1;
  if (secilenUrun_) secili = secim->findData(*secilenUrun_);
  secim->setCurrentIndex(secili);
  ekleSatiri->addWidget(secim, 1);
  auto *ekleDugmesi = panelDugmesi(QStringLiteral("Ekle"), QStringLiteral("ekle"), ogeler::Rol::birincil, w);
  ekleDugmesi->setEnabled(secilenUrun_.has_value());
  // activated fires only on a user's choice, so restoring the index above does not run this.
  // Choosing does not redraw the panel; the button is therefore enabled directly.
  connect(secim, &QComboBox::activated, this, [this, secim, ekleDugmesi](int i) {
    secilenUrun_ = i < 0 ? std::nullopt : std::optional<qint64>(secim->itemData(i).toLongLong());
    ekleDugmesi->setEnabled(secilenUrun_.has_value());
  });
  connect(ekleDugmesi, &QPushButton::clicked, this, [this] {
    if (!secilenUrun_) return;
    ekle(bekleyenler_, *secilenUrun_, adet_);
    // The count goes back to 1 in both places, since setText does not reach the textEdited
    // handler. Otherwise the field would show 1 while the next product was added with the old
    // count.
    adet_ = 1;
    adetAlani_->setText(QStringLiteral("1"));
    secilenUrun_.reset();
    ciz();
  });
  ekleSatiri->addWidget(ekleDugmesi);
  l->addLayout(ekleSatiri);
  if (urunler_.isEmpty()) {
    auto *bos = ogeler::duzYazi(QStringLiteral("Ürün listeniz boş; önce Ürünler'e ürün ekleyin."), w,
                                ogeler::Rol::uyari);
    bos->setObjectName(QStringLiteral("urunYok"));
    l->addWidget(bos);
  }
}

// The products not yet sent to the kitchen, with their totals, "Vazgeç" and
// "Mutfağa gönder".
QFrame *MasaPaneli::bekleyenKutusu(QWidget *w) {
  auto *kutu = new QFrame(w);
  kutu->setObjectName(QStringLiteral("bekleyenler"));
  ogeler::rol(kutu, ogeler::Rol::uyariKutusu, QStringLiteral("QFrame#bekleyenler{border-radius:8px;}"));
  auto *kl = new QVBoxLayout(kutu);
  kl->addWidget(ogeler::duzYazi(QStringLiteral("Henüz mutfağa gitmedi"), kutu, ogeler::Rol::metin,
                                QStringLiteral("font-weight:600;")));
  int adetToplam = 0;
  double tutarToplam = 0;
  for (const Bekleyen &b : bekleyenler_) {
    // A product that is not in the list shows its id as its name, and one without a price counts
    // as 0 in the total. Two at 45 and one at 30 give line amounts of 90 and 30, and the send
    // button shows 3 products and 120.
    const auto *u = urun(b.urunId);
    const double tutar = b.adet * (u && u->fiyat ? *u->fiyat : 0);
    adetToplam += b.adet;
    tutarToplam += tutar;
    auto *satir = new QHBoxLayout;
    auto *ad = ogeler::duzYazi(
        QString::number(b.adet) + QStringLiteral(" × ") + (u ? u->ad : QString::number(b.urunId)), kutu);
    ad->setObjectName(QStringLiteral("bekleyen"));
    satir->addWidget(ad, 1);
    auto *t = ogeler::duzYazi(panelTl(tutar), kutu);
    t->setObjectName(QStringLiteral("bekleyenTutar"));
    satir->addWidget(t);
    auto *c = panelCikar(QStringLiteral("bekleyenCikar"), kutu);
    // The handler holds the product id and not the line, because b refers into bekleyenler_, which
    // may change before the click.
    const qint64 id = b.urunId;
    connect(c, &QPushButton::clicked, this, [this, id] {
      bekleyenler_.removeIf([id](const Bekleyen &x) { return x.urunId == id; });
      ciz();
    });
    satir->addWidget(c);
    kl->addLayout(satir);
  }
  auto *dugmeler = new QHBoxLayout;
  auto *vazgec = panelDugmesi(QStringLiteral("Vazgeç"), QStringLiteral("vazgec"), ogeler::Rol::sessiz, kutu);
  connect(vazgec, &QPushButton::clicked, this, [this] {
    bekleyenler_.clear();
    ciz();
  });
  dugmeler->addWidget(vazgec);
  dugmeler->addStretch();
  auto *gonder = panelDugmesi(QStringLiteral("Mutfağa gönder (") + QString::number(adetToplam) +
                                  QStringLiteral(" ürün · ") + panelTl(tutarToplam) + QLatin1Char(')'),
                              QStringLiteral("gonder"), ogeler::Rol::birincil, kutu);
  gonder->setEnabled(!gonderiliyor_);
  // `this->` is needed, since the local button `gonder` hides the method of the same name. The
  // flag is tested again here so that a click during a running send starts no second order.
  connect(gonder, &QPushButton::clicked, this, [this] {
    if (!gonderiliyor_) bilesenler::arkada(this->gonder(), this);
  });
  dugmeler->addWidget(gonder);
  kl->addLayout(dugmeler);
  return kutu;
}

// The open bill: its items with their remove buttons, its opening, its total
// and the close buttons.
void MasaPaneli::hesapKalemleri(QWidget *w, QVBoxLayout *l, const masalar_arka::MasaHesabi &hesap) {
  // A bill line is removed by its position, counted from 0 in the order of hesap.kalemler: the
  // third line sends 2. The loop must therefore neither skip nor reorder lines without adjusting
  // sira.
  int sira = 0;
  for (const auto &k : hesap.kalemler) {
    auto *satir = new QHBoxLayout;
    auto *ad = ogeler::duzYazi(k.adet + QStringLiteral(" × ") + k.ad, w);
    ad->setObjectName(QStringLiteral("kalem"));
    satir->addWidget(ad, 1);
    auto *t = ogeler::duzYazi(panelTl(k.tutar), w);
    t->setObjectName(QStringLiteral("kalemTutar"));
    satir->addWidget(t);
    auto *c = panelCikar(QStringLiteral("kalemCikar"), w);
    connect(c, &QPushButton::clicked, this, [this, hesapId = hesap.id, sira] {
      yazdir(masalar_arka::yordam::kalemSil(), masalar_arka::kalemSilArgumanlari(hesapId, sira));
    });
    satir->addWidget(c);
    l->addLayout(satir);
    ++sira;
  }
  auto *acilis = ogeler::duzYazi(QStringLiteral("Açılış: ") + masalar::saatTam(hesap.acilisMs), w,
                                 ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  acilis->setObjectName(QStringLiteral("acilis"));
  l->addWidget(acilis);
  auto *alt = new QHBoxLayout;
  auto *toplam = ogeler::duzYazi(QStringLiteral("Toplam ") + panelTl(hesap.toplam), w, ogeler::Rol::metin,
                                 QStringLiteral("font-size:18px;font-weight:700;"));
  toplam->setObjectName(QStringLiteral("toplam"));
  alt->addWidget(toplam, 1);
  // The payment's name serves as the button's text, as part of its object name (kapatNakit,
  // kapatKart) and as the value sent when the bill is closed, so changing the wording changes what
  // is sent.
  for (const QString &odeme : {QStringLiteral("Nakit"), QStringLiteral("Kart")}) {
    auto *b = panelDugmesi(odeme + QStringLiteral(" ile kapat"), QStringLiteral("kapat") + odeme,
                           odeme == QLatin1String("Nakit") ? ogeler::Rol::birincil : ogeler::Rol::cizgili, w);
    connect(b, &QPushButton::clicked, this, [this, odeme] { bilesenler::arkada(kapat(odeme), this); });
    alt->addWidget(b);
  }
  l->addLayout(alt);
}

// Like hesapSekmesi, needs masa_ to hold a table. The cards are built anew from the plan, while
// the form below them is refilled from the members and the lasting text fields.
QWidget *MasaPaneli::rezervasyonSekmesi(QWidget *ust) {
  const masalar_arka::MasaKaydi m = masalar_arka::masaKaydi(*masa_);
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("rezervasyonSekmesi"));
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(6);
  const auto &rezler = m.rezervasyonlar;
  if (rezler.empty())
    l->addWidget(ogeler::duzYazi(QStringLiteral("Önümüzdeki 14 günde rezervasyon yok."), w,
                                 ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  for (const auto &z : rezler) {
    auto *kart = new QFrame(w);
    kart->setObjectName(QStringLiteral("rezervasyon"));
    ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("QFrame#rezervasyon{border-radius:8px;}"));
    auto *kl = new QVBoxLayout(kart);
    auto *ust1 = new QHBoxLayout;
    // The label is rich text for the bold time, so each value is escaped; a "<" in a guest's name
    // would otherwise be read as markup. The four values go into one arg call, which fills the
    // places in a single pass, so a "%1" inside a name stays as typed.
    auto *baslik = new QLabel(QStringLiteral("<b>%1</b> · %2 · %3 kişi · %4 dk")
                                  .arg(masalar::saatTam(z.zamanMs).toHtmlEscaped(), z.ad.toHtmlEscaped(),
                                       z.kisi.toHtmlEscaped(), z.sureDk.toHtmlEscaped()),
                              kart);
    baslik->setObjectName(QStringLiteral("rezBaslik"));
    baslik->setTextFormat(Qt::RichText);
    baslik->setWordWrap(true);
    ust1->addWidget(baslik, 1);
    const QString &durum = z.durum;
    if (durum == QLatin1String("geldi")) {
      auto *etk = new QLabel(QStringLiteral("geldi"), kart);
      etk->setTextFormat(Qt::PlainText);
      etk->setObjectName(QStringLiteral("geldiEtiketi"));
      ogeler::rol(etk, ogeler::Rol::basariHap,
                  QStringLiteral("border-radius:4px;padding:0 6px;font-size:11px;"));
      ust1->addWidget(etk);
    }
    kl->addLayout(ust1);
    // The phone and the note are optional; each gets a line only when it is present.
    for (const auto *k : {&z.telefon, &z.notu})
      if (*k) kl->addWidget(ogeler::duzYazi(**k, kart));
    auto *dl = new QHBoxLayout;
    const std::tuple<const char *, const char *, ogeler::Rol> dugmeler[] = {
        {"Geldi", "geldi", ogeler::Rol::basariSecenek},
        {"Gelmedi", "gelmedi", ogeler::Rol::yuzeySecim},
        {"İptal", "iptal", ogeler::Rol::hataSecenek}};
    for (const auto &[metin, d, rol] : dugmeler) {
      // A guest already marked as arrived gets the label above and no button to arrive again; the
      // other two actions stay.
      if (d == QLatin1String("geldi") && durum == QLatin1String("geldi")) continue;
      auto *b = new QPushButton(QString::fromUtf8(metin), kart);
      b->setObjectName(QStringLiteral("rez_") + QString::fromLatin1(d));
      ogeler::rol(b, rol, QStringLiteral("QPushButton{border-radius:6px;padding:2px 10px;}"));
      const QString yeniDurum = QString::fromLatin1(d);
      // The handler carries its own copy of the reservation's record, because m and its list end
      // with this call while the button lives on.
      connect(b, &QPushButton::clicked, this,
              [this, r = z.kayit, yeniDurum] { bilesenler::arkada(durumYap(r, yeniDurum), this); });
      dl->addWidget(b);
    }
    dl->addStretch();
    kl->addLayout(dl);
    l->addWidget(kart);
  }

  l->addWidget(ogeler::duzYazi(QStringLiteral("Rezervasyon ekle"), w, ogeler::Rol::metin,
                               QStringLiteral("font-weight:600;")));
  // The name and the phone side by side, each field's message under it.
  auto *s1 = new QGridLayout;
  s1->setContentsMargins(0, 0, 0, 0);
  s1->setVerticalSpacing(2);
  ad_->setParent(w);
  telefon_->setParent(w);
  ad_->show();
  telefon_->show();
  s1->addWidget(ad_, 0, 0);
  s1->addWidget(telefon_, 0, 1);
  s1->addWidget(denetim_->etiket(ad_, w), 1, 0);
  s1->addWidget(denetim_->etiket(telefon_, w), 1, 1);
  s1->setColumnStretch(0, 1);
  s1->setColumnStretch(1, 1);
  l->addLayout(s1);
  auto *s2 = new QHBoxLayout;
  auto *zaman = panelDugmesi(QStringLiteral("📅 ") + (zaman_ ? masalar::saatTam(zaman_->toMSecsSinceEpoch())
                                                            : QStringLiteral("Tarih ve saat")),
                             QStringLiteral("zaman"), ogeler::Rol::sessiz, w);
  connect(zaman, &QPushButton::clicked, this, [this] { bilesenler::arkada(zamanSec(), this); });
  s2->addWidget(zaman);
  s2->addWidget(new QLabel(QStringLiteral("Kişi "), w));
  auto *kisi = new QComboBox(w);
  kisi->setObjectName(QStringLiteral("kisi"));
  for (int n = 1; n <= 50; ++n) kisi->addItem(QString::number(n), n);
  // Row 0 stands for 1 person, so a party of 4 is row 3, and the handler below adds the 1 back.
  kisi->setCurrentIndex(std::clamp(kisi_, 1, 50) - 1);
  connect(kisi, &QComboBox::activated, this, [this](int i) { kisi_ = i + 1; });
  s2->addWidget(kisi);
  s2->addWidget(new QLabel(QStringLiteral("Süre "), w));
  auto *sure = new QComboBox(w);
  sure->setObjectName(QStringLiteral("sure"));
  for (int n : {60, 90, 120, 180, 240}) sure->addItem(QString::number(n) + QStringLiteral(" dk"), n);
  // Found by its minutes, so the starting value of 90 selects the second row. sure_ should hold
  // one of the listed durations, or nothing would be selected.
  sure->setCurrentIndex(sure->findData(sure_));
  connect(sure, &QComboBox::activated, this, [this, sure](int i) { sure_ = sure->itemData(i).toInt(); });
  s2->addWidget(sure);
  s2->addStretch();
  l->addLayout(s2);
  not_->setParent(w);
  not_->show();
  l->addWidget(not_);
  kaydet_ = panelDugmesi(QStringLiteral("Rezervasyonu kaydet"), QStringLiteral("rezKaydet"),
                         ogeler::Rol::birincil, w);
  // The same condition as in the name field's handler, needed here because a redraw makes a new
  // button while the field may already hold a name. Keep the two alike.
  kaydet_->setEnabled(zaman_ && !ad_->text().trimmed().isEmpty());
  connect(kaydet_, &QPushButton::clicked, this, [this] { bilesenler::arkada(rezervasyonKaydet(), this); });
  l->addWidget(kaydet_, 0, Qt::AlignLeft);
  return w;
}

// Sends the pending products as one order. The redraw before the await shows the send button
// disabled. On success the pending list is emptied; on failure it stays, so the order can be sent
// again.
QCoro::Task<> MasaPaneli::gonder() {
  QPointer<MasaPaneli> ben(this);
  if (!masa_ || bekleyenler_.isEmpty()) co_return;
  std::vector<std::pair<qint64, int>> kalemler;
  for (const Bekleyen &b : bekleyenler_) kalemler.emplace_back(b.urunId, b.adet);
  const Json p = masalar_arka::siparisArgumanlari(masalar_arka::masaKaydi(*masa_).id, kalemler);
  gonderiliyor_ = true;
  ciz();
  // The copy lives in the coroutine's frame, so the function being awaited still exists if the
  // panel, and yaz_ with it, is deleted meanwhile.
  auto yaz = yaz_;
  const bool tamam = co_await yaz(masalar_arka::yordam::siparis(), p);
  if (!ben) co_return;
  if (tamam) bekleyenler_.clear();
  gonderiliyor_ = false;
  ciz();
}

// Closes the bill in three steps: the question, posCek, then the write. A refusal at either of the
// first two ends it with nothing written.
QCoro::Task<> MasaPaneli::kapat(QString odeme) {
  QPointer<MasaPaneli> ben(this);
  if (!masa_) co_return;
  // The bill's id and total are read before the first await, because masaVer may replace or clear
  // masa_ while the question is open. The question, posCek and the write then work with the same
  // figures.
  const masalar_arka::MasaKaydi m = masalar_arka::masaKaydi(*masa_);
  const Json hesapId = m.hesap ? m.hesap->id : Json();
  const double toplam = m.hesap ? m.hesap->toplam : 0;
  const QString soru = m.ad + QStringLiteral(" hesabı ") + panelTl(toplam) + QLatin1Char(' ') +
                       odeme.toLower() + QStringLiteral(" ile kapatılsın mı?");
  const bool evet = co_await bilesenler::onayIste(this, soru, odeme + QStringLiteral(" ile kapat"));
  if (!evet || !ben) co_return;
  const bool cekildi = co_await satis_ortak::posCek(this, odeme, toplam);
  if (!cekildi || !ben) co_return;
  const Json p = masalar_arka::hesabiKapatArgumanlari(hesapId, odeme);
  auto yaz = yaz_;
  co_await yaz(masalar_arka::yordam::hesabiKapat(), p);
}

// Does not use yaz_, so no new plan arrives by itself; after a successful change oku_ reads it. On
// failure nothing is read and the panel stays as it is.
QCoro::Task<> MasaPaneli::durumYap(Json r, QString durum) {
  QPointer<MasaPaneli> ben(this);
  if (!masa_) co_return;
  const QString masaAdi = masalar_arka::masaKaydi(*masa_).ad;
  const bool tamam =
      co_await rezervasyon::rezervasyonDurumuYap(this, kod_, rezervasyonlar::rezervasyon(r), durum, masaAdi);
  if (!tamam || !ben) co_return;
  auto oku = oku_;
  co_await oku();
}

// Asks for the day, then the time. zaman_ is set only when both are given, so cancelling either
// keeps the earlier choice. The day's bounds run from yesterday to 365 days ahead.
QCoro::Task<> MasaPaneli::zamanSec() {
  QPointer<MasaPaneli> ben(this);
  const QDate bugun = QDate::currentDate();
  const auto gun = co_await tarihSor(this, bugun, bugun.addDays(-1), bugun.addDays(365));
  if (!gun || !ben) co_return;
  const auto saat = co_await saatSor(this, QTime::currentTime());
  if (!saat || !ben) co_return;
  // Rebuilt from hour and minute alone, which drops the seconds: 19:30:45 becomes 19:30:00.
  zaman_ = QDateTime(*gun, QTime(saat->hour(), saat->minute()));
  ciz();
}

QCoro::Task<> MasaPaneli::rezervasyonKaydet() {
  QPointer<MasaPaneli> ben(this);
  // The field check comes last, so it runs only when there is a table and a time.
  if (!masa_ || !zaman_ || !denetim_->denetle()) co_return;
  const Json p =
      masalar_arka::rezervasyonArgumanlari(masalar_arka::masaKaydi(*masa_).id, ad_->text(), telefon_->text(),
                                           kisi_, zamanMetni(*zaman_), sure_, not_->text());
  auto yaz = yaz_;
  const bool tamam = co_await yaz(masalar_arka::yordam::rezervasyonKaydet(), p);
  if (!tamam || !ben) co_return;
  // Cleared only after a successful write; a failed one leaves the form filled for another try.
  // The party size and the duration keep their values for the next reservation.
  ad_->clear();
  telefon_->clear();
  not_->clear();
  zaman_.reset();
  ciz();
}

}  // namespace masalar

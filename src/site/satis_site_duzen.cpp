/*
 * Edits a site's draft: pictures, ready-made theme, layout, colours, dark mode and texts;
 * publishing is not done here. Opening the card reads the record into the text fields and `tema_`,
 * and `ciz` then draws from the members. Look choices and pictures are written as soon as they are
 * picked, the texts wait for "Taslağa kaydet". After a successful write `degisti` raises the
 * shared counter so that its other listeners learn of it, while this card skips its own signal.
 * The backend calls are coroutines that can outlive the card, so members are used after a wait
 * only once a `QPointer` shows it still exists.
 */
#include "site/satis_site_duzen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "site/site_arka.h"
#include "tema/site_renkleri.h"
#include "veri/site_kayitlari.h"
#include "zemvar/paketler.h"

namespace satis_site_duzen {

// Letter case is ignored, so a stored "#C62828" marks the swatch "#c62828". Nothing else is
// normalised: "#fff" and "#ffffff" count as different colours.
bool ayniRenk(const QString &kayitli, const QString &ornek) {
  return kayitli.compare(ornek, Qt::CaseInsensitive) == 0;
}

// For kod "abc", tur "logo" and ms 1700000000000 the path is "abc/site-logo-1700000000000.jpg".
// The time gives a new upload its own path, so it does not overwrite the old file, which is
// deleted separately, and the picture cache, keyed by path, cannot show the old image for it.
QString gorselYolu(const QString &kod, const QString &tur, qint64 ms) {
  return kod + QStringLiteral("/site-") + tur + QLatin1Char('-') + QString::number(ms) +
         QStringLiteral(".jpg");
}

}  // namespace satis_site_duzen

namespace {

// Both strings are UTF-8 and are turned into text with `fromUtf8`; the key is what gets compared
// and stored, the label is what the user reads.
struct SiteHazirTemasi {
  const char *anahtar;
  const char *etiket;
};
// A key must equal what `gorunumOku` gives in `hazir`, otherwise no pill is shown as selected.
// "klasik" is also tested by name in `ciz`, which offers the layout row for that theme alone.
const SiteHazirTemasi siteHazirTemalari[] = {{"klasik", "Klasik"},
                                             {"restoran", "Restoran (kırmızı · altın)"},
                                             {"market", "Market (yeşil · turuncu)"},
                                             {"pastane", "Pastane / kafe (pembe · kahve)"},
                                             {"toptanci", "Toptancı (lacivert · sarı)"}};
// The labels are the number of products side by side, so the larger the box, the smaller the
// number.
const SiteHazirTemasi siteBoyutlari[] = {{"buyuk", "2"}, {"orta", "3"}, {"kucuk", "4"}, {"mini", "5"}};

using satis_ortak::satisYazisi;

// The limit holds for `setText` as well as for typing: a stored title of 90 characters is loaded
// into the 80-character field as its first 80.
QLineEdit *duzenSatiri(const QString &ad, int sinir, QWidget *ust) {
  auto *e = new QLineEdit(ust);
  e->setObjectName(ad);
  e->setMaxLength(sinir);
  return e;
}

// Hands the new row's flow layout back through `akis`, replacing the previous one. Whatever is
// added to `akis` afterwards lands in the newest row, so a row has to be filled before the next
// one is begun.
QWidget *duzenSatirBasi(const QString &etiket, QWidget *ust, ogeler::AkisDuzeni *&akis) {
  auto *w = new QWidget(ust);
  akis = new ogeler::AkisDuzeni(w, 6);
  akis->addWidget(satisYazisi(etiket, w, ogeler::Rol::metin, QStringLiteral("font-weight:500;")));
  return w;
}

}  // namespace

// Builds once what must survive a redraw: the text fields, the save button and the message lines.
// `hap_`, `secimler_` and `renkler_` are just empty holders here, which `ciz` fills again each
// time. Nothing is read from the backend until the card is opened.
SiteDuzenleyici::SiteDuzenleyici(QString kod, GozlenenDeger<int> *sayac, QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), sayac_(sayac) {
  setObjectName(QStringLiteral("SiteDuzenleyici"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  auto *kutu = new satis_ortak::CerceveKutu(this);
  d->addWidget(kutu);
  dis_ = kutu->duzen();

  auto *bas = new QHBoxLayout;
  bas->addWidget(satisYazisi(QStringLiteral("Siteyi düzenle"), kutu, ogeler::Rol::metin,
                             QStringLiteral("font-weight:600;font-size:15px;")),
                 1);
  hap_ = new QWidget(kutu);
  auto *hy = new QHBoxLayout(hap_);
  hy->setContentsMargins(0, 0, 0, 0);
  bas->addWidget(hap_);
  dis_->addLayout(bas);

  alan_ = new QWidget(kutu);
  auto *ay = new QVBoxLayout(alan_);
  ay->setContentsMargins(0, 8, 0, 0);
  ay->setSpacing(8);
  secimler_ = new QWidget(alan_);
  new QVBoxLayout(secimler_);
  secimler_->layout()->setContentsMargins(0, 0, 0, 0);
  ay->addWidget(secimler_);
  auto etiketli = [&](const QString &etiket, QWidget *alan) {
    ay->addWidget(satisYazisi(etiket, alan_, ogeler::Rol::etiket));
    ay->addWidget(alan);
  };
  baslik_ = duzenSatiri(QStringLiteral("baslik"), 80, alan_);
  etiketli(QStringLiteral("Başlık"), baslik_);
  slogan_ = duzenSatiri(QStringLiteral("slogan"), 160, alan_);
  etiketli(QStringLiteral("Slogan"), slogan_);
  kampanya_ = duzenSatiri(QStringLiteral("kampanya"), 200, alan_);
  etiketli(QStringLiteral("Kampanya / duyuru (boş bırakılabilir)"), kampanya_);
  hakkimizda_ = new QPlainTextEdit(alan_);
  hakkimizda_->setObjectName(QStringLiteral("hakkimizda"));
  hakkimizda_->setFixedHeight(hakkimizda_->fontMetrics().lineSpacing() * 4 + 16);
  connect(hakkimizda_, &QPlainTextEdit::textChanged, this, [this] {
    // Longer than 1500 characters cannot be typed.
    const QString t = hakkimizda_->toPlainText();
    if (t.size() <= 1500) return;
    // `setPlainText` would emit `textChanged` and enter this handler again. The cut is made at the
    // end of the whole text: pasting 30 characters into the middle of 1490 drops the last 20 of
    // the old text, not of the pasted part.
    const QSignalBlocker b(hakkimizda_);
    hakkimizda_->setPlainText(t.left(1500));
    QTextCursor c = hakkimizda_->textCursor();
    // `setPlainText` puts the cursor at the start, so without this the next typed letter would go
    // in front of the text.
    c.movePosition(QTextCursor::End);
    hakkimizda_->setTextCursor(c);
  });
  etiketli(QStringLiteral("Hakkımızda"), hakkimizda_);
  renkler_ = new QWidget(alan_);
  new QVBoxLayout(renkler_);
  renkler_->layout()->setContentsMargins(0, 0, 0, 0);
  ay->addWidget(renkler_);
  kaydet_ = new QPushButton(QStringLiteral("Taslağa kaydet"), alan_);
  kaydet_->setObjectName(QStringLiteral("taslagaKaydet"));
  ogeler::rol(kaydet_, ogeler::Rol::birincil);
  connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
  ay->addWidget(kaydet_, 0, Qt::AlignLeft);
  dis_->addWidget(alan_);

  bilgiSatiri_ = satis_ortak::mesajSatiri(QString(), false, kutu);
  bilgiSatiri_->setObjectName(QStringLiteral("bilgi"));
  dis_->addWidget(bilgiSatiri_);
  hataSatiri_ = satis_ortak::mesajSatiri(QString(), true, kutu);
  dis_->addWidget(hataSatiri_);

  if (sayac) connect(sayac, &Gozlenen::degisti, this, [this] { yenilendi(); });
  ciz();
}

// Draws before reading, so a theme left from an earlier opening shows at once and is replaced when
// the read ends. That read also fills the text fields again: texts typed but not saved before
// closing are replaced by the stored ones.
void SiteDuzenleyici::ac(bool acik) {
  acik_ = acik;
  bilgi_.clear();
  hata_.clear();
  ciz();
  if (acik_) oku();
}

// Skips one signal after the card's own write. A re-read there would put the stored texts back
// into the fields and lose what the user has typed but not yet saved, for example when a colour is
// picked halfway through the slogan.
void SiteDuzenleyici::yenilendi() {
  if (kendiDegisikligi_) {
    kendiDegisikligi_ = false;
    return;
  }
  if (acik_) oku();
}

void SiteDuzenleyici::degisti() {
  // Set before the counter moves, because `yenilendi` may run before `ayarla` returns and must
  // already find the flag.
  kendiDegisikligi_ = true;
  if (sayac_) sayac_->ayarla(sayac_->deger() + 1);
}

QCoro::Task<> SiteDuzenleyici::oku() {
  QPointer<SiteDuzenleyici> ben(this);
  std::optional<Json> kayit;
  try {
    kayit = co_await site_kayitlari::sitem(kod_);
  } catch (...) {
    if (!ben) co_return;
    // Empty fields saved over the stored draft would erase its texts: the
    // failure shows and nothing can be saved until a read succeeds.
    tema_.reset();
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // From here the fields, the draft theme and the published theme come from the same read.
  // `yayinda_` is not drawn; the picture methods pass it on when an old file is to be deleted.
  const site_arka::Taslak taslak = site_arka::taslakOku(kayit);
  baslik_->setText(taslak.baslik);
  slogan_->setText(taslak.slogan);
  kampanya_->setText(taslak.kampanya);
  hakkimizda_->setPlainText(taslak.hakkimizda);
  tema_ = taslak.tema;
  yayinda_ = taslak.yayindaTema;
  ciz();
}

void SiteDuzenleyici::kucukResim(QLabel *yer, const QString &yol) {
  if (const auto it = resimler_.constFind(yol); it != resimler_.constEnd()) {
    // Scales until the box is covered, then keeps the top left part: an 800×400 picture for the
    // 56×56 logo box becomes 112×56, and its right half is cut off.
    yer->setPixmap(it->scaled(yer->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                       .copy(QRect(QPoint(0, 0), yer->size())));
    return;
  }
  QPointer<SiteDuzenleyici> ben(this);
  QPointer<QLabel> hedef(yer);
  // The lambda captures nothing and takes its values as parameters, which the coroutine copies
  // into its own frame. Captures would belong to the lambda object, which is gone when this method
  // returns while the download is still running.
  auto indir = [](QPointer<SiteDuzenleyici> ben, QPointer<QLabel> hedef, QString yol) -> QCoro::Task<> {
    QByteArray b;
    try {
      b = co_await site_arka::gorselIndir(yol);
    } catch (...) {
      // A picture that does not come leaves its box grey.
      co_return;
    }
    QPixmap p;
    if (!ben || !p.loadFromData(b)) co_return;
    // Stored even if a redraw has removed the label meanwhile, so the next draw finds the picture.
    // If the label is still there, the call below takes the cached branch and does not download
    // again.
    ben->resimler_.insert(yol, p);
    if (hedef) ben->kucukResim(hedef, yol);
  };
  indir(ben, hedef, yol);
}

void SiteDuzenleyici::resizeEvent(QResizeEvent *olay) {
  QFrame::resizeEvent(olay);
  // The row exists only while the form is shown. A width of 672 still stacks the two cards, 673
  // puts them side by side; `ciz` uses the same limit.
  if (gorseller_)
    gorseller_->setDirection(olay->size().width() > 640 + 32 ? QBoxLayout::LeftToRight
                                                             : QBoxLayout::TopToBottom);
}

// Brings the widgets in line with the members, so a method changes its members first and calls
// this afterwards. The pills, picture cards and swatches are rebuilt, while the text fields are
// only shown or hidden and keep what was typed.
void SiteDuzenleyici::ciz() {
  bilesenler::duzeniBosalt(hap_->layout());
  auto *hap = satis_ortak::secimHapi(
      acik_ ? QStringLiteral("Kapat") : QStringLiteral("Görünüm ve yazılar"), acik_, [this] { ac(!acik_); },
      false, hap_);
  hap->setObjectName(QStringLiteral("duzenleHapi"));
  hap_->layout()->addWidget(hap);

  // Being open is not enough: before the first successful read and after a failed one there is no
  // theme, and the form stays hidden while the messages can still show.
  const bool goster = acik_ && tema_.has_value();
  alan_->setVisible(goster);
  bilgiSatiri_->setText(bilgi_);
  bilgiSatiri_->setVisible(!bilgi_.isEmpty());
  hataSatiri_->setText(hata_);
  hataSatiri_->setVisible(!hata_.isEmpty());
  kaydet_->setEnabled(!kaydediyor_);
  bilesenler::duzeniBosalt(secimler_->layout());
  bilesenler::duzeniBosalt(renkler_->layout());
  // The layout it pointed to belongs to the content just emptied, and `resizeEvent` would
  // otherwise reach for it while the form is hidden.
  gorseller_ = nullptr;
  if (!goster) {
    Q_EMIT cizildi();
    return;
  }
  const Json &t = *tema_;
  auto *sy = static_cast<QVBoxLayout *>(secimler_->layout());
  sy->setSpacing(8);

  // The two picture cards.
  auto *gw = new QWidget(secimler_);
  gorseller_ = new QBoxLayout(width() > 640 + 32 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, gw);
  gorseller_->setContentsMargins(0, 0, 0, 0);
  gorseller_->setSpacing(width() > 640 + 32 ? 12 : 8);
  for (const QString &tur : {QStringLiteral("logo"), QStringLiteral("kapak")}) {
    const bool logo = tur == QLatin1String("logo");
    const std::optional<QString> yol = site_arka::gorsel(t, tur);
    auto *kart = new satis_ortak::CerceveKutu(gw, ogeler::Rol::listeKutusu, 10);
    kart->setObjectName(QStringLiteral("gorsel:") + tur);
    auto *h = new QHBoxLayout;
    auto *resim = new QLabel(kart);
    resim->setObjectName(QStringLiteral("kucukResim"));
    resim->setFixedSize(logo ? QSize(56, 56) : QSize(96, 56));
    ogeler::rol(resim, ogeler::Rol::zemin, QStringLiteral("border-radius:%1px;").arg(logo ? 8 : 4));
    if (yol && !yol->isEmpty()) kucukResim(resim, *yol);
    h->addWidget(resim, 0, Qt::AlignTop);
    auto *sag = new QVBoxLayout;
    sag->addWidget(satisYazisi(logo ? QStringLiteral("Logo") : QStringLiteral("Kapak fotoğrafı"), kart,
                               ogeler::Rol::metin, QStringLiteral("font-weight:600;")));
    sag->addWidget(satisYazisi(logo ? QStringLiteral("Kare, sade zeminli olursa en iyisi")
                                    : QStringLiteral("Yatay; dükkânınız, yemekleriniz ya da raflarınız"),
                               kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    auto *dugmeler = new QHBoxLayout;
    // A missing path and an empty one both count as no picture: the button then reads "Fotoğraf
    // seç" and "Kaldır" is not offered.
    const bool var = yol && !yol->isEmpty();
    const QString etiket = yuklenen_ == tur
                               ? QStringLiteral("Yükleniyor…")
                               : (var ? QStringLiteral("Değiştir") : QStringLiteral("Fotoğraf seç"));
    auto *sec = satis_ortak::secimHapi(
        etiket, false, [this, tur] { gorselSec(tur); }, false, kart);
    sec->setObjectName(QStringLiteral("gorselSec"));
    // An upload in either card blocks both choose buttons, since `yuklenen_` can name just one
    // kind at a time.
    sec->setEnabled(yuklenen_.isEmpty());
    dugmeler->addWidget(sec);
    if (var) {
      auto *kal = satis_ortak::secimHapi(
          QStringLiteral("Kaldır"), false, [this, tur] { gorselKaldir(tur); }, true, kart);
      kal->setObjectName(QStringLiteral("gorselKaldir"));
      dugmeler->addWidget(kal);
    }
    dugmeler->addStretch();
    sag->addLayout(dugmeler);
    h->addLayout(sag, 1);
    kart->duzen()->addLayout(h);
    gorseller_->addWidget(kart, 1);
  }
  sy->addWidget(gw);

  // Ready-made theme, layout and size.
  ogeler::AkisDuzeni *akis = nullptr;
  const site_arka::Gorunum gorunum = site_arka::gorunumOku(t);
  const QString hazir = gorunum.hazir;
  sy->addWidget(duzenSatirBasi(QStringLiteral("Tema:"), secimler_, akis));
  for (const auto &h : siteHazirTemalari) {
    const QString a = QString::fromUtf8(h.anahtar);
    auto *p = satis_ortak::secimHapi(
        QString::fromUtf8(h.etiket), hazir == a, [this, a] { temaYaz(site_arka::hazirSecimi(a)); }, false,
        akis->parentWidget());
    p->setObjectName(QStringLiteral("hazir:") + a);
    akis->addWidget(p);
  }
  if (hazir == QLatin1String("klasik")) {
    const QString duzen = gorunum.duzen;
    // Any value other than "kutu" is shown as the list, and the size pills appear for "kutu"
    // alone.
    const bool kutu = duzen == QLatin1String("kutu");
    sy->addWidget(duzenSatirBasi(QStringLiteral("Ürünler:"), secimler_, akis));
    auto *liste = satis_ortak::secimHapi(
        QStringLiteral("☰ Liste"), !kutu,
        [this] { temaYaz(site_arka::duzenSecimi(QStringLiteral("liste"))); }, false, akis->parentWidget());
    liste->setObjectName(QStringLiteral("duzen:liste"));
    akis->addWidget(liste);
    auto *kutular = satis_ortak::secimHapi(
        QStringLiteral("▦ Kutu"), kutu, [this] { temaYaz(site_arka::duzenSecimi(QStringLiteral("kutu"))); },
        false, akis->parentWidget());
    kutular->setObjectName(QStringLiteral("duzen:kutu"));
    akis->addWidget(kutular);
    if (kutu) {
      akis->addWidget(satisYazisi(QStringLiteral("  Yan yana:"), akis->parentWidget()));
      const QString boyut = gorunum.boyut;
      for (const auto &b : siteBoyutlari) {
        const QString a = QString::fromUtf8(b.anahtar);
        auto *p = satis_ortak::secimHapi(
            QString::fromUtf8(b.etiket), boyut == a, [this, a] { temaYaz(site_arka::boyutSecimi(a)); }, false,
            akis->parentWidget());
        p->setObjectName(QStringLiteral("boyut:") + a);
        akis->addWidget(p);
      }
    }
  }

  // Swatches and dark mode.
  auto *rw = duzenSatirBasi(QStringLiteral("Renk:"), renkler_, akis);
  const QString ana = gorunum.anaRenk;
  for (const QString &r : site_renkleri::ornekler()) {
    auto *o = new QPushButton(rw);
    o->setObjectName(QStringLiteral("renk:") + r);
    o->setFixedSize(28, 28);
    o->setToolTip(QStringLiteral("Renk ") + r);
    o->setCursor(Qt::PointingHandCursor);
    const bool secili = satis_site_duzen::ayniRenk(ana, r);
    o->setProperty("secili", secili);
    o->setStyleSheet(QStringLiteral("QPushButton{background:%1;border-radius:14px;border:%2;}")
                         .arg(r, secili ? QStringLiteral("2.5px solid ") + tema::css(tema::Rol::metin)
                                        : QStringLiteral("none")));
    connect(o, &QPushButton::clicked, this, [this, r] { temaYaz(site_arka::renkSecimi(r)); });
    akis->addWidget(o);
  }
  const bool koyu = gorunum.koyu;
  auto *k = new QCheckBox(rw);
  k->setObjectName(QStringLiteral("koyuTema"));
  k->setChecked(koyu);
  // `clicked` comes from the user's action and not from `setChecked`, so drawing the stored state
  // never writes it back.
  connect(k, &QCheckBox::clicked, this, [this](bool yeni) { temaYaz(site_arka::koyuSecimi(yeni)); });
  akis->addWidget(k);
  auto *ky = new QPushButton(QStringLiteral("Koyu tema"), rw);
  ky->setObjectName(QStringLiteral("koyuTemaYazi"));
  ogeler::rol(ky, ogeler::Rol::duz);
  connect(ky, &QPushButton::clicked, this, [this] {
    // Reads the state at the time of the click and writes its opposite, so the words act like the
    // box beside them.
    const bool su = tema_ && site_arka::gorunumOku(*tema_).koyu;
    temaYaz(site_arka::koyuSecimi(!su));
  });
  akis->addWidget(ky);
  renkler_->layout()->addWidget(rw);
  Q_EMIT cizildi();
}

// Lays the change over the current theme and sends the whole result. If the write fails, the
// choice stays in `tema_` and on screen next to the error, and a later `kaydet` sends it along
// with the texts.
QCoro::Task<> SiteDuzenleyici::temaYaz(Json degisim) {
  QPointer<SiteDuzenleyici> ben(this);
  const Json yeni = site_arka::temaUstune(tema_.value_or(Json::object()), degisim);
  // The choice shows before the backend answers.
  tema_ = yeni;
  hata_.clear();
  ciz();
  try {
    co_await site_arka::temaYaz(kod_, yeni);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  if (!ben) co_return;
  bilgi_ = QStringLiteral("Görünüm taslağa kaydedildi. Beğenirseniz Yayınla'ya basın.");
  ciz();
  degisti();
}

// Does nothing while a save is running or when no theme has been read. The texts and theme are
// copied before the wait, so what is typed during the save stays in the fields but is not part of
// it.
QCoro::Task<> SiteDuzenleyici::kaydet() {
  QPointer<SiteDuzenleyici> ben(this);
  if (kaydediyor_ || !tema_) co_return;
  kaydediyor_ = true;
  hata_.clear();
  ciz();
  const QString baslik = baslik_->text();
  const QString slogan = slogan_->text();
  const QString kampanya = kampanya_->text();
  const QString hakkimizda = hakkimizda_->toPlainText();
  const Json tema = *tema_;
  bool tamam = false;
  try {
    co_await site_arka::taslakYaz(kod_, baslik, slogan, kampanya, hakkimizda, tema);
    tamam = true;
  } catch (...) {
    if (!ben) co_return;
    // Does not return here: the steps below must also run after a failure, or `kaydediyor_` would
    // stay set and the button disabled.
    hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  if (tamam)
    bilgi_ = QStringLiteral("Taslağa kaydedildi; beğenirseniz Yayınla'ya basın, sonra tarayıcıda bakın.");
  // Cleared before `ciz`, which enables the button from this flag.
  kaydediyor_ = false;
  ciz();
  if (tamam) degisti();
}

QCoro::Task<> SiteDuzenleyici::gorselSec(QString tur) {
  QPointer<SiteDuzenleyici> ben(this);
  if (!yuklenen_.isEmpty()) co_return;
  const QString kod = kod_;
  // Copied out of the card, because the upload may finish after the card is gone and the counter
  // must still be raised then.
  QPointer<GozlenenDeger<int>> sayac = sayac_;
  const bool logo = tur == QLatin1String("logo");
  // What the old file is and whether the published copy shows it, taken
  // now: the card may close during the upload.
  const QString eski = tema_ ? site_arka::gorsel(*tema_, tur).value_or(QString()) : QString();
  const Json yayinda = yayinda_;
  hata_.clear();
  yuklenen_ = tur;
  ciz();
  try {
    const std::optional<QByteArray> jpeg =
        co_await satis_ortak::fotografSecKucult(logo ? 400 : 1600, logo ? 85 : 75, this);
    if (!ben) co_return;
    // Without a picture there is no error either: nothing is uploaded, and the end of the method
    // just clears the busy mark.
    if (jpeg) {
      const QString yol = satis_site_duzen::gorselYolu(kod, tur, QDateTime::currentMSecsSinceEpoch());
      const QByteArray resim = *jpeg;
      // The new file is put in place before the old one is dealt with, so a failed upload leaves
      // the old picture untouched.
      co_await site_arka::gorselKoy(kod, tur, yol, resim);
      co_await site_arka::eskiGorseliSil(eski, yayinda, tur);
      if (ben) {
        // Built on the theme as it is now, not as it was before the upload, so a colour picked
        // during the wait is kept.
        tema_ = site_arka::gorselli(tema_.value_or(Json::object()), tur, yol);
        bilgi_ = logo ? QStringLiteral("Logo yüklendi.") : QStringLiteral("Kapak fotoğrafı yüklendi.");
        ciz();
        degisti();
      } else if (sayac) {
        sayac->ayarla(sayac->deger() + 1);
      }
    }
  } catch (...) {
    if (!ben) co_return;
    hata_ = satis_ortak::satisHata(std::current_exception());
  }
  if (!ben) co_return;
  yuklenen_.clear();
  ciz();
}

// Takes the picture out of the record first and turns to the file afterwards; if the first step
// fails, the file is left alone and the draft does not point to a deleted picture. Unlike
// `temaYaz`, the card changes only after the backend has answered.
QCoro::Task<> SiteDuzenleyici::gorselKaldir(QString tur) {
  QPointer<SiteDuzenleyici> ben(this);
  QPointer<GozlenenDeger<int>> sayac = sayac_;
  const QString eski = tema_ ? site_arka::gorsel(*tema_, tur).value_or(QString()) : QString();
  if (eski.isEmpty()) co_return;
  const Json yayinda = yayinda_;
  try {
    co_await site_arka::gorselKaldir(kod_, tur);
  } catch (...) {
    if (!ben) co_return;
    hata_ = satis_ortak::satisHata(std::current_exception());
    ciz();
    co_return;
  }
  co_await site_arka::eskiGorseliSil(eski, yayinda, tur);
  if (!ben) {
    if (sayac) sayac->ayarla(sayac->deger() + 1);
    co_return;
  }
  tema_ = site_arka::gorselli(tema_.value_or(Json::object()), tur, std::nullopt);
  ciz();
  degisti();
}

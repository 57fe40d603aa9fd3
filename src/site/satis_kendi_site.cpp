/*
 * Draws the cards through which a business ties in a web shop of its own, and runs the calls
 * behind them. The outer card asks for the site's address, shows the stored record and takes the
 * access keys; for a linked shop it hosts a panel with orders and price differences. Another
 * widget offers an HTML order button to paste. The widgets work alike: a coroutine calls the
 * backend, checks through a QPointer that its widget still lives and stores the answer in members,
 * and ciz() builds the view from them. Typed text is kept in members too, because a redraw
 * replaces its box.
 */
#include "site/satis_kendi_site.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_adresleri.h"
#include "ortak/satis/satis_ortak.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "platform/ayarlar.h"
#include "site/site_arka.h"
#include "tema/site_renkleri.h"
#include "veri/site_kayitlari.h"
#include "veri/yz_islem.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace satis_kendi_site {

// The text is encoded as UTF-8 percent escapes so that it stays one query value: a line break
// becomes %0A and an ampersand %26, which would otherwise end the text. The characters in the
// second argument are left as they are.
QString paylasimAdresi(const QString &metin) {
  return ayarlar::whatsappSohbetAdresi() + QStringLiteral("?text=") +
         QString::fromLatin1(QUrl::toPercentEncoding(metin, QByteArrayLiteral("!~*'()")));
}

void _whatsapptanGonder(const QString &metin) {
  // A missing handler only means nothing opens.
  QDesktopServices::openUrl(QUrl(paylasimAdresi(metin), QUrl::TolerantMode));
}

// The address is escaped because it lands inside a quoted attribute. The style goes in as it is,
// so the style texts must hold no double quote. With sabit the extra style is put before the
// common one and the label is shorter.
QString dugmeKodu(const QString &baglanti, bool sabit) {
  const QString stil = sabit
                           ? site_renkleri::siparisDugmesiSabitStili() + site_renkleri::siparisDugmesiStili()
                           : site_renkleri::siparisDugmesiStili();
  const QString etiket = sabit ? QStringLiteral("🛵 Sipariş ver · Giriş yap")
                               : QStringLiteral("🛵 Velnora ile sipariş ver / giriş yap");
  return QStringLiteral("<!-- Velnora İşletme · Velnora düğmesi -->\n<a href=\"") +
         stok_web_kutusu::htmlKacis(baglanti) +
         QStringLiteral("\" target=\"_blank\" rel=\"noopener\" style=\"") + stil + QStringLiteral("\">") +
         etiket + QStringLiteral("</a>");
}

QString istekMesaji(const QString &kod) {
  return QStringLiteral(
             "Merhaba, sitemize (Velnora İşletme) Velnora düğmesi eklemek istiyoruz. Aşağıdaki kodu sitenin "
             "her sayfasında görünecek şekilde ekleyebilir misiniz? (WordPress: Görünüm › Widget'lar ya da "
             "\"Özel HTML\" bloğu; Shopify: tema düzenle › theme.liquid </body> öncesi; Wix: HTML göm)\n\n") +
         kod;
}

namespace {
// The vendors' prefixes of a WooCommerce consumer key and secret and of a
// Shopify admin access token.
const QString wooAnahtarOneki = QStringLiteral("ck_");
const QString wooSirOneki = QStringLiteral("cs_");
const QString shopifyJetonOneki = QStringLiteral("shpat_");
}  // namespace

// The kind must match exactly. A kind without steps gives an empty list, which adimMesaji turns
// into an empty message and anahtarBolumu into no step lines.
QStringList kurulumAdimlari(const QString &tur) {
  if (tur == QLatin1String("woocommerce"))
    return {
        QStringLiteral("WordPress yönetim paneline girin."),
        QStringLiteral("WooCommerce › Ayarlar › Gelişmiş › REST API › \"Anahtar ekle\". Açıklama: Velnora "
                       "İşletme, izin: Okuma/Yazma. \"API anahtarı oluştur\"."),
        QStringLiteral("Çıkan iki anahtarı (") + wooAnahtarOneki + QStringLiteral("… ve ") + wooSirOneki +
            QStringLiteral("…) buraya yapıştırın.")};
  if (tur == QLatin1String("shopify"))
    return {QStringLiteral("Shopify yönetimine girin: Ayarlar › Uygulamalar ve satış kanalları › Uygulama "
                           "geliştir › \"Uygulama oluştur\" (ad: Velnora İşletme)."),
            QStringLiteral("\"Admin API kapsamları\"ndan ürün okuma / yazma ve sipariş okuma (read_products, "
                           "write_products, read_orders) seçin, kaydedin, \"Uygulamayı yükle\"ye basın."),
            QStringLiteral("\"Admin API erişim jetonu\"nu (") + shopifyJetonOneki +
                QStringLiteral("…) buraya yapıştırın.")};
  return {};
}

// Numbers the steps from 1 and wraps them in a request that can be sent as it stands: three steps
// give lines starting "1. ", "2. " and "3. " between the greeting and the closing line. An unknown
// kind has no steps and gives an empty text.
QString adimMesaji(const QString &tur, const QString &adres) {
  const QStringList adimlar = kurulumAdimlari(tur);
  if (adimlar.isEmpty()) return {};
  QStringList satirlar;
  for (int i = 0; i < adimlar.size(); ++i)
    satirlar << QString::number(i + 1) + QStringLiteral(". ") + adimlar[i];
  return QStringLiteral("Merhaba, sitemizi (") + adres +
         QStringLiteral(") Velnora İşletme'na bağlamak için şunu yapabilir misiniz?\n") +
         satirlar.join(QLatin1Char('\n')) + QStringLiteral("\nÇıkan anahtar(lar)ı bana gönderin.");
}

QString baglandiMetni(const site_arka::SiteDenemesi &deneme) {
  QString s = QStringLiteral("Siteniz bağlandı");
  if (deneme.urunSayisi) s += QStringLiteral(" (") + *deneme.urunSayisi + QStringLiteral(" ürün)");
  return s + QStringLiteral(". Yapay zekâ artık ürün ve fiyatları onayınızla orada da değiştirir.");
}

// Swaps just the leading "Site reddetti:" for wording about the key and keeps the reason: "Site
// reddetti: 401" becomes "Site anahtarı kabul etmedi: 401". The pattern is tied to the start, so
// an error that has these words further in, or not at all, comes back unchanged.
QString reddetmeMetni(const QString &hata) {
  static const QRegularExpression onek(QStringLiteral("^Site reddetti:\\s*"));
  QString s = hata;
  if (const QRegularExpressionMatch m = onek.match(s); m.hasMatch())
    s.replace(0, m.capturedLength(), QStringLiteral("Site anahtarı kabul etmedi: "));
  return s;
}

// Turns typed text into a web address, or nothing. fromUserInput adds a scheme to a bare host name
// but also turns a local path into a file address, so its result is not enough by itself: a host
// must be there and the scheme must be http or https.
std::optional<QUrl> acilacakAdres(const QString &adres) {
  const QString a = adres.trimmed();
  if (a.isEmpty()) return std::nullopt;
  const QUrl u = QUrl::fromUserInput(a);
  if (!u.isValid() || u.host().isEmpty()) return std::nullopt;
  const QString sema = u.scheme().toLower();
  if (sema != QLatin1String("http") && sema != QLatin1String("https")) return std::nullopt;
  return u;
}

// Gives a rough age, rounded to the nearest unit at each level. 29 seconds round to 0 minutes and
// read "az önce", 30 seconds already read "1 dk önce", 90 minutes read "2 saat önce", and from
// 1440 minutes on days are counted. A time in the future is held at 0, so a clock that runs behind
// gives no negative age. simdi replaces the clock when it is given.
QString _once(qint64 ms, std::optional<qint64> simdi) {
  const qint64 su = simdi.value_or(QDateTime::currentMSecsSinceEpoch());
  const qint64 dk = std::max<qint64>(0, std::llround(double(su - ms) / 60000.0));
  if (dk < 1) return QStringLiteral("az önce");
  if (dk < 60) return QString::number(dk) + QStringLiteral(" dk önce");
  if (dk < 1440) return QString::number(std::llround(double(dk) / 60.0)) + QStringLiteral(" saat önce");
  return QString::number(std::llround(double(dk) / 1440.0)) + QStringLiteral(" gün önce");
}

}  // namespace satis_kendi_site

namespace {

using satis_ortak::satisYazisi;

using satis_ortak::satisDugmesi;

void kendiAcik(const QString &adres) {
  // Only a web address opens: a typed or stored text never reaches another
  // handler (a file, a program).
  if (const std::optional<QUrl> u = satis_kendi_site::acilacakAdres(adres)) QDesktopServices::openUrl(*u);
}

QVBoxLayout *kendiDisDuzen(QWidget *w) {
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  return y;
}

}  // namespace

// ------------------------------------------------------------ order button

_MahalleDugmesi::_MahalleDugmesi(QString kod, QWidget *ust) : QFrame(ust), firma_(std::move(kod)) {
  setObjectName(QStringLiteral("MahalleDugmesi"));
  duzen_ = kendiDisDuzen(this);
  // The first draw makes a hidden, empty body, because yuklendi_ is still false. The read then
  // decides between the hint and the snippet, so neither flashes up before the answer is known.
  ciz();
  oku();
}

// Empty as long as no published address is known; kod() follows the same rule. ciz() returns
// before the snippet part in that state, so the handlers it connects there work with an address.
QString _MahalleDugmesi::baglanti() const {
  return adres_ ? satis_adresleri::vitrinAdresi(*adres_) : QString();
}

QString _MahalleDugmesi::kod() const {
  return adres_ ? satis_kendi_site::dugmeKodu(baglanti(), sabit_) : QString();
}

QCoro::Task<> _MahalleDugmesi::oku() {
  QPointer<_MahalleDugmesi> ben(this);
  std::optional<site_arka::Vitrin> vitrin;
  try {
    if (const std::optional<Json> kayit = co_await site_kayitlari::sitem(firma_))
      vitrin = site_arka::vitrinOku(*kayit);
  } catch (...) {
    // A failed read shows the hint of a storefront not published.
    vitrin.reset();
  }
  if (!ben) co_return;
  // The old address is dropped before the new answer is judged, so a storefront that has been
  // withdrawn since the last read loses its snippet. An address counts when the storefront is
  // published and the address is not empty.
  adres_.reset();
  if (vitrin && vitrin->yayinda && !vitrin->adres.isEmpty()) adres_ = vitrin->adres;
  yuklendi_ = true;
  ciz();
}

void _MahalleDugmesi::ciz() {
  // Several handlers that call ciz() belong to buttons inside this very body. A plain delete here
  // would destroy the button while its clicked signal is still being delivered, hence the removal
  // through cikarSonraSil.
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(this);
  duzen_->addWidget(govde_);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  if (!yuklendi_) {
    govde_->hide();
    // cizildi is sent on every way out of this method, the hidden one included, so a listener
    // hears of each redraw whatever state it shows.
    Q_EMIT cizildi();
    return;
  }
  if (!adres_) {
    auto *ipucu =
        satisYazisi(QStringLiteral("Sitenize \"Velnora ile giriş / sipariş ver\" düğmesi koyabilmek için "
                                   "önce Siteniz sayfasındaki Siteniz kartından sitenizi yayınlayın."),
                    govde_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    ipucu->setObjectName(QStringLiteral("yayinIpucu"));
    y->addWidget(ipucu);
    Q_EMIT cizildi();
    return;
  }
  auto *cizgi = new QFrame(govde_);
  cizgi->setFrameShape(QFrame::HLine);
  cizgi->setObjectName(QStringLiteral("ayrac"));
  y->addWidget(cizgi);
  y->addWidget(satisYazisi(QStringLiteral("Sitenize müşteri girişi: Velnora düğmesi"), govde_,
                           ogeler::Rol::metin, QStringLiteral("font-weight:600;")));
  y->addWidget(satisYazisi(
      QStringLiteral(
          "Bu düğmeyi sitenize koyun: müşteriniz tıklayınca Velnora'ndaki sayfanız açılır; orada giriş "
          "yapar ya da üye olur, sipariş verir, siparişlerini ve durumunu görür. Sipariş doğrudan "
          "size düşer."),
      govde_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));

  auto *satir = new QHBoxLayout;
  satir->setSpacing(6);
  satir->addWidget(satisYazisi(QStringLiteral("Görünüm:"), govde_));
  // The two pills are one choice over sabit_: the first is marked when it is true, the second when
  // it is false. The redraw after a press is needed because the snippet below depends on the same
  // flag.
  auto *sabitHap = satis_ortak::secimHapi(
      QStringLiteral("Sağ altta sabit"), sabit_,
      [this] {
        sabit_ = true;
        ciz();
      },
      false, govde_);
  sabitHap->setObjectName(QStringLiteral("gorunum:sabit"));
  satir->addWidget(sabitHap);
  auto *icHap = satis_ortak::secimHapi(
      QStringLiteral("Sayfa içinde"), !sabit_,
      [this] {
        sabit_ = false;
        ciz();
      },
      false, govde_);
  icHap->setObjectName(QStringLiteral("gorunum:ic"));
  satir->addWidget(icHap);
  satir->addStretch();
  auto *ornek = new QPushButton(QStringLiteral("🛵 Örnek: tıklayınca açılan sayfa ↗"), govde_);
  ornek->setObjectName(QStringLiteral("ornekSayfa"));
  ornek->setCursor(Qt::PointingHandCursor);
  // The button's own colour, as on the business's site, in every theme.
  ornek->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:14px;"
                                      "padding:6px 14px;font-weight:600;}")
                           .arg(site_renkleri::siparisDugmesiRengi(), tema::css(tema::Rol::markaUstu)));
  // The link is copied into the handler, so a press opens the address this body was drawn with.
  const QString link = baglanti();
  connect(ornek, &QPushButton::clicked, this, [link] { kendiAcik(link); });
  satir->addWidget(ornek);
  y->addLayout(satir);

  // The snippet wraps anywhere: its style attribute is one long word.
  auto *kodYazisi = new QPlainTextEdit(kod(), govde_);
  kodYazisi->setObjectName(QStringLiteral("dugmeKodu"));
  kodYazisi->setReadOnly(true);
  kodYazisi->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(12);
  kodYazisi->setFont(f);
  // Room for six text lines plus 18 px for the frame and padding: with a line spacing of 15 px the
  // box is 108 px high. A longer snippet scrolls inside it.
  kodYazisi->setFixedHeight(QFontMetrics(f).lineSpacing() * 6 + 18);
  ogeler::rol(kodYazisi, ogeler::Rol::zeminAlan,
              QStringLiteral("QPlainTextEdit{border-radius:6px;padding:4px;}"));
  y->addWidget(kodYazisi);

  auto *dugmeler = new QHBoxLayout;
  dugmeler->setSpacing(8);
  auto *kopyala =
      satisDugmesi(QStringLiteral("Kodu kopyala"), ogeler::Rol::cizgili, govde_, QStringLiteral("kopyala"));
  // The snippet is made again at the press from the present address and style. The redraw is what
  // brings up the note, since bilgi_ is read only while the body is built.
  connect(kopyala, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(kod());
    bilgi_ = QStringLiteral("Kod kopyalandı.");
    ciz();
  });
  dugmeler->addWidget(kopyala);
  auto *gonder = satisDugmesi(QStringLiteral("Siteyi yapan kişiye WhatsApp'tan gönder"), ogeler::Rol::cizgili,
                              govde_, QStringLiteral("whatsapptanGonder"));
  connect(gonder, &QPushButton::clicked, this,
          [this] { satis_kendi_site::_whatsapptanGonder(satis_kendi_site::istekMesaji(kod())); });
  dugmeler->addWidget(gonder);
  if (!bilgi_.isEmpty()) {
    auto *b = satis_ortak::mesajSatiri(bilgi_, false, govde_);
    b->setObjectName(QStringLiteral("bilgi"));
    dugmeler->addWidget(b, 1);
  } else {
    dugmeler->addStretch();
  }
  y->addLayout(dugmeler);

  auto *ac = satisDugmesi(
      (yardim_ ? QStringLiteral("▾") : QStringLiteral("▸")) + QStringLiteral(" Nereye yapıştırılır?"),
      ogeler::Rol::baglanti, govde_, QStringLiteral("yardim"));
  // The open or closed state sits in a member, so the help stays as it was when another press
  // rebuilds the body.
  connect(ac, &QPushButton::clicked, this, [this] {
    yardim_ = !yardim_;
    ciz();
  });
  y->addWidget(ac, 0, Qt::AlignLeft);
  if (yardim_) {
    for (const QString &s :
         {QStringLiteral(
              "• WordPress: sayfayı düzenle › \"+\" › \"Özel HTML\" bloğu; her sayfada görünsün diye "
              "Görünüm › Widget'lar › alt bilgi alanına da eklenebilir."),
          QStringLiteral(
              "• Shopify: Çevrimiçi Mağaza › Temalar › Kodu düzenle › theme.liquid, </body> satırının "
              "hemen üstüne."),
          QStringLiteral("• Wix: Ekle › Göm › \"HTML göm\" (Embed HTML)."),
          QStringLiteral("• Başka site: siteyi yapan kişiye \"WhatsApp'tan gönder\" ile iletin.")}) {
      auto *l =
          satisYazisi(s, govde_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;margin-left:12px;"));
      l->setObjectName(QStringLiteral("yardimSatiri"));
      y->addWidget(l);
    }
  }
  Q_EMIT cizildi();
}

// ------------------------------------------------------------ own e-shop card

KendiSiteKarti::KendiSiteKarti(QString kod, std::function<void()> degisti, QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("KendiSiteKarti"));
  duzen_ = kendiDisDuzen(this);
  ciz();
  // The first read is marked so that it doesn't call degisti_: loading the card is no change. The
  // later reads in this class follow an action and do report.
  _oku(true);
}

// Picks the view from the flags, in order. Nothing is shown before the first read. An earlier "no
// site" counts while there is no record and the user hasn't asked to add one after all. The
// question is shown without a record or while the address is being changed; otherwise the record
// is shown. For example, no record, yokDedi_ true and yineDeEkle_ true gives "soru".
QString KendiSiteKarti::gorunum() const {
  if (!yuklendi_) return {};
  if (!kayit_ && yokDedi_ && !yineDeEkle_) return QStringLiteral("yok");
  if (!kayit_ || duzenleniyor_) return QStringLiteral("soru");
  return QStringLiteral("kayit");
}

// Both answers are awaited into locals and the members are set together afterwards, so a failure
// in the second call leaves the card's old state whole instead of half new. An exception goes on
// to the caller. mesgul_ is left alone here: the action that set it clears it.
QCoro::Task<> KendiSiteKarti::_oku(bool ilk) {
  QPointer<KendiSiteKarti> ben(this);
  const QString kod = kod_;
  const std::optional<site_arka::KendiSite> kayit = co_await site_arka::kendiSitem(kod);
  if (!ben) co_return;
  const bool yokDedi = co_await site_arka::kendiSiteYokDedi(kod);
  if (!ben) co_return;
  kayit_ = kayit;
  yokDedi_ = yokDedi;
  yuklendi_ = true;
  ciz();
  // Called last, when the members and the view already hold the new state, so the callback can ask
  // the card about it.
  if (!ilk && degisti_) degisti_();
}

QCoro::Task<> KendiSiteKarti::_bul() {
  QPointer<KendiSiteKarti> ben(this);
  // The checks are repeated here although the button is disabled in these states, because Enter in
  // the address box comes in without the button. A second call while any action runs does nothing.
  if (adresMetni_.trimmed().isEmpty() || !mesgul_.isEmpty()) co_return;
  hata_.clear();
  bilgi_.clear();
  mesgul_ = QStringLiteral("bul");
  ciz();
  const QString kod = kod_;
  try {
    const site_arka::SiteBulgusu b = co_await site_arka::kendiSiteBul(kod, adresMetni_);
    if (!ben) co_return;
    // Not being connectable is an answer, not an error: the record is still read and shown, and
    // the text goes to bilgi_. kayitCiz uses it as the opening of its note for such a site.
    if (b.baglanamaz)
      bilgi_ = b.wordpress
                   ? QStringLiteral("Siteniz WordPress ile yapılmış ama mağaza eklentisi yok; bağlanamıyor.")
                   : QStringLiteral("Siteniz bağlanabilen bir altyapıda değil.");
    else
      bilgi_.clear();
    // Reached only when the lookup succeeded. After a failure the typed address and the editing
    // state stay, so the user can correct the address and try again.
    duzenleniyor_ = false;
    adresMetni_.clear();
    co_await _oku();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // The re-read above has already drawn the card once with mesgul_ still set. This second draw is
  // what gives the buttons back, after a success and after a failure alike.
  mesgul_.clear();
  ciz();
}

QCoro::Task<> KendiSiteKarti::_yokDe() {
  QPointer<KendiSiteKarti> ben(this);
  try {
    co_await site_arka::kendiSiteYok(kod_);
    if (!ben) co_return;
    // Without this reset gorunum() would go on showing the question even though the answer "no
    // site" has just been stored.
    yineDeEkle_ = false;
    co_await _oku();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
  }
}

QMap<QString, QString> KendiSiteKarti::anahtarlar() const { return anahtarMetni_; }

// Works in two stages that fail differently. If the keys can't be stored, the method ends and the
// typed keys stay in the boxes. Once they are stored, a failed link test still goes on to the
// re-read, because the record may have changed by then. The typed keys are cleared only when the
// test reports a link.
QCoro::Task<> KendiSiteKarti::_anahtarKaydet() {
  QPointer<KendiSiteKarti> ben(this);
  if (!kayit_ || !mesgul_.isEmpty()) co_return;
  const QString kod = kod_;
  // Copied out because kayit_ can be replaced by another read while the calls below are waiting.
  const QString tur = kayit_->tur;
  hata_.clear();
  mesgul_ = QStringLiteral("anahtar");
  ciz();
  // A snapshot of the boxes: they stay editable while the call runs, and what is typed in the
  // meantime must not alter what is being sent.
  const QMap<QString, QString> alanlar = anahtarMetni_;
  try {
    co_await site_arka::kendiSiteAnahtarlari(kod, alanlar);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    mesgul_.clear();
    ciz();
    co_return;
  }
  if (!ben) co_return;
  try {
    const site_arka::SiteDenemesi c = co_await site_arka::kendiSiteDene(kod, tur);
    if (!ben) co_return;
    if (c.bagli) {
      bilgi_ = satis_kendi_site::baglandiMetni(c);
      anahtarMetni_.clear();
    }
  } catch (...) {
    if (!ben) co_return;
    // Here the keys are stored but the site refused them, so the general refusal is worded as one
    // about the key. An error from the storing stage above keeps its own text.
    hata_ = satis_kendi_site::reddetmeMetni(paketler::hataMetni(std::current_exception()));
  }
  co_await _oku();
  if (!ben) co_return;
  mesgul_.clear();
  ciz();
}

QCoro::Task<> KendiSiteKarti::_kaldir() {
  QPointer<KendiSiteKarti> ben(this);
  const QString soru = QStringLiteral("Kendi site kaydı ve izin anahtarları silinsin mi?");
  const QString evet = QStringLiteral("Sil");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  // The question can stay open for long, so the card may be gone when it is answered. Nothing has
  // been changed up to this point, and a refusal leaves no trace.
  if (!ben || !tamam) co_return;
  const QString kod = kod_;
  try {
    co_await yz_islem::kendiSiteKaldir(kod);
  } catch (...) {
    // The re-read shows whatever the backend still holds.
    if (!ben) co_return;
  }
  if (!ben) co_return;
  bilgi_.clear();
  co_await _oku();
}

QString KendiSiteKarti::adimMesaji() const {
  if (!kayit_) return {};
  return satis_kendi_site::adimMesaji(kayit_->tur, kayit_->adres);
}

void KendiSiteKarti::ciz() {
  // The tracking panel and the order button live on: taken out first.
  for (QWidget *w : {takip_.data(), dugme_.data()})
    if (w) {
      // Both are about to lose their parent: left inside the old body, they would be deleted with
      // it, together with their loaded state and typed text. kayitCiz puts them into the new box.
      // In the other views they stay here, hidden.
      w->hide();
      w->setParent(this);
    }
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QWidget(this);
  duzen_->addWidget(govde_);
  auto *dis = kendiDisDuzen(govde_);
  const QString g = gorunum();
  if (g.isEmpty()) {
    govde_->hide();
    Q_EMIT cizildi();
    return;
  }
  // gorunum() gives "kayit" only when kayit_ is set, so the test on the left must stay first: it
  // guards the access on the right.
  const bool bagli = g == QLatin1String("kayit") && kayit_->bagli;
  auto *kutu =
      new satis_ortak::CerceveKutu(govde_, bagli ? ogeler::Rol::basariCerceveli : ogeler::Rol::listeKutusu);
  kutu->setObjectName(QStringLiteral("kendiSiteKutusu"));
  dis->addWidget(kutu);
  QVBoxLayout *y = kutu->duzen();
  y->setSpacing(8);
  if (g == QLatin1String("yok")) {
    auto *satir = new QWidget(kutu);
    satir->setObjectName(QStringLiteral("yokSatiri"));
    auto *akis = new ogeler::AkisDuzeni(satir, 4);
    akis->addWidget(satisYazisi(QStringLiteral("Kendi siteniz:"), satir, ogeler::Rol::metin,
                                QStringLiteral("font-weight:600;")));
    akis->addWidget(satisYazisi(QStringLiteral("yok (bu site sizin siteniz)."), satir, ogeler::Rol::ikincil));
    auto *ekle = satisDugmesi(QStringLiteral("Kendi sitemi ekle"), ogeler::Rol::baglanti, satir,
                              QStringLiteral("kendiSitemiEkle"),
                              QStringLiteral("QPushButton{text-decoration:underline;padding:0;}"));
    connect(ekle, &QPushButton::clicked, this, [this] {
      // Lets the question appear although "no site" is stored. The stored answer itself isn't
      // touched, so cancelling just takes this flag back.
      yineDeEkle_ = true;
      ciz();
    });
    akis->addWidget(ekle);
    y->addWidget(satir);
  } else if (g == QLatin1String("soru")) {
    soruCiz(y, kutu);
  } else {
    kayitCiz(y, kutu);
  }
  Q_EMIT cizildi();
}

// Serves three situations: the first question, a changed address for an existing record, and
// adding a site after having said there is none. They differ in the button beside the lookup: the
// first offers "Sitem yok", the other two a cancel that clears the flag which brought them here.
void KendiSiteKarti::soruCiz(QVBoxLayout *y, QWidget *kutu) {
  y->addWidget(satisYazisi(QStringLiteral("Kendi siteniz var mı?"), kutu, ogeler::Rol::metin,
                           QStringLiteral("font-weight:600;")));
  y->addWidget(
      satisYazisi(QStringLiteral("Adresini yazın; nasıl yapıldığına biz bakarız. Bağlanabiliyorsa yapay "
                                 "zekâ oradaki ürün ve fiyatları onayınızla günceller."),
                  kutu, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  auto *satir = new QHBoxLayout;
  satir->setSpacing(8);
  auto *adres = new QLineEdit(adresMetni_, kutu);
  adres->setObjectName(QStringLiteral("adres"));
  adres->setPlaceholderText(QStringLiteral("https://lezzetkebap.com"));
  satir->addWidget(adres, 1);
  auto *bak = satisDugmesi(
      mesgul_ == QLatin1String("bul") ? QStringLiteral("Bakılıyor…") : QStringLiteral("Siteme bak"),
      ogeler::Rol::birincil, kutu, QStringLiteral("sitemeBak"));
  bak->setEnabled(!adresMetni_.trimmed().isEmpty() && mesgul_.isEmpty());
  QPointer<QPushButton> bakP(bak);
  // Typing updates the member and the button directly instead of calling ciz(), which would
  // replace the box under the cursor. The box gets its text before this connection is made, so
  // filling it on a redraw does not come back here.
  connect(adres, &QLineEdit::textChanged, this, [this, bakP](const QString &t) {
    adresMetni_ = t;
    if (bakP) bakP->setEnabled(!t.trimmed().isEmpty() && mesgul_.isEmpty());
  });
  connect(adres, &QLineEdit::returnPressed, this, [this] {
    if (!adresMetni_.trimmed().isEmpty()) _bul();
  });
  connect(bak, &QPushButton::clicked, this, [this] { _bul(); });
  satir->addWidget(bak);
  // Cancelling leaves kayit_ as it was, so gorunum() falls back to the record view without another
  // read.
  if (duzenleniyor_) {
    auto *v = satisDugmesi(QStringLiteral("Vazgeç"), ogeler::Rol::sessiz, kutu, QStringLiteral("vazgec"));
    connect(v, &QPushButton::clicked, this, [this] {
      duzenleniyor_ = false;
      ciz();
    });
    satir->addWidget(v);
  } else if (!kayit_ && !yokDedi_) {
    auto *v =
        satisDugmesi(QStringLiteral("Sitem yok"), ogeler::Rol::sessiz, kutu, QStringLiteral("sitemYok"));
    connect(v, &QPushButton::clicked, this, [this] { _yokDe(); });
    satir->addWidget(v);
  }
  if (!kayit_ && yineDeEkle_) {
    auto *v = satisDugmesi(QStringLiteral("Vazgeç"), ogeler::Rol::sessiz, kutu, QStringLiteral("vazgec"));
    connect(v, &QPushButton::clicked, this, [this] {
      yineDeEkle_ = false;
      ciz();
    });
    satir->addWidget(v);
  }
  y->addLayout(satir);
  auto *h = satis_ortak::mesajSatiri(hata_, true, kutu);
  h->setObjectName(QStringLiteral("hata"));
  y->addWidget(h);
}

// Needs kayit_ to be set, which ciz() ensures by way of gorunum(). k is a reference into that
// record, so handlers that outlive this call must copy what they use from it. The parts come in a
// fixed order: title, tracking panel or key boxes, order button, messages.
void KendiSiteKarti::kayitCiz(QVBoxLayout *y, QWidget *kutu) {
  const site_arka::KendiSite &k = *kayit_;
  const QString &tur = k.tur;
  const bool baglanir = tur == QLatin1String("woocommerce") || tur == QLatin1String("shopify");
  const bool bagli = k.bagli;
  kayitBasligi(y, kutu, k);
  if (bagli) {
    auto *n =
        satisYazisi(QStringLiteral("Yapay zekâ ürün, fiyat ve kampanya değişikliklerini onayınızla sitenize "
                                   "uygular; Ürünler'de fiyat değişince sitenizi de güncellemeyi sorar. Yeni "
                                   "site kurmaz."),
                    kutu, ogeler::Rol::basariKoyu, QStringLiteral("font-size:12px;"));
    n->setObjectName(QStringLiteral("bagliNotu"));
    y->addWidget(n);
  }
  if (bagli && baglanir) {
    // The panel is kept across redraws, so it doesn't read everything again each time. It is built
    // for one kind of shop, noted in its "tur" property; when the address change leads to another
    // kind, the old panel is thrown away and a new one starts its own read.
    if (!takip_ || takip_->property("tur").toString() != tur) {
      delete takip_.data();
      takip_ = new _KendiSiteTakibi(kod_, tur, kutu);
      takip_->setProperty("tur", tur);
    }
    takip_->setParent(kutu);
    y->addWidget(takip_);
    // setParent hides a widget, so the kept panel must be shown again explicitly. The same goes
    // for the order button further down.
    takip_->show();
  } else if (takip_) {
    // The site is no longer linked, or is of a kind that can't be. The pointer is cleared at once,
    // so the next draw with a link makes a new panel instead of picking up the one waiting to be
    // deleted.
    takip_->deleteLater();
    takip_ = nullptr;
  }
  if (!baglanir) {
    // bilgi_ stands in for the first sentence when the lookup left a more exact one, such as the
    // WordPress case. The message row below therefore asks for baglanir, otherwise the same text
    // would appear twice.
    auto *n = satisYazisi(
        (bilgi_.isEmpty() ? QStringLiteral("Siteniz bağlanabilen bir altyapıda değil.") : bilgi_) +
            QStringLiteral(" Ürün ya da fiyat değişince sitenizde yapılacaklar Asistan'da liste "
                           "olarak gelir; \"Sitenize git\" ile açıp değiştirirsiniz."),
        kutu, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    n->setObjectName(QStringLiteral("baglanamaz"));
    y->addWidget(n);
  }
  if (baglanir && !bagli) anahtarBolumu(y, kutu, k);
  // Made once and then reused, so its chosen look, its opened help and its read address survive
  // the redraws of this card.
  if (!dugme_) dugme_ = new _MahalleDugmesi(kod_, kutu);
  dugme_->setParent(kutu);
  y->addWidget(dugme_);
  dugme_->show();
  if (!bilgi_.isEmpty() && baglanir) {
    auto *b = satis_ortak::mesajSatiri(bilgi_, false, kutu);
    b->setObjectName(QStringLiteral("bilgi"));
    y->addWidget(b);
  }
  auto *h = satis_ortak::mesajSatiri(hata_, true, kutu);
  h->setObjectName(QStringLiteral("hata"));
  y->addWidget(h);
}

// The title with the link state, the address and the three buttons.
void KendiSiteKarti::kayitBasligi(QVBoxLayout *y, QWidget *kutu, const site_arka::KendiSite &k) {
  const bool baglanir = k.tur == QLatin1String("woocommerce") || k.tur == QLatin1String("shopify");
  const bool bagli = k.bagli;
  // A copy for the click handler below: k belongs to kayit_, which a later read replaces while
  // this button may still be there.
  const QString adres = k.adres;
  auto *bas = new QHBoxLayout;
  bas->setSpacing(8);
  auto *sol = new QVBoxLayout;
  sol->setSpacing(2);
  // The title has three endings: linked, waiting for a link, and none for a kind that can't be
  // linked, where "waiting" would promise something that won't come.
  auto *baslik = satisYazisi(QStringLiteral("Kendi siteniz ") +
                                 (bagli ? QStringLiteral("· bağlı ✓")
                                        : (baglanir ? QStringLiteral("· bağlanmayı bekliyor") : QString())),
                             kutu, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
  baslik->setObjectName(QStringLiteral("baslik"));
  sol->addWidget(baslik);
  auto *adresYazisi = new KisaltanEtiket(adres, kutu);
  adresYazisi->setObjectName(QStringLiteral("kayitAdresi"));
  ogeler::rol(adresYazisi, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  sol->addWidget(adresYazisi);
  bas->addLayout(sol, 1);
  auto *git = satisDugmesi(QStringLiteral("Sitenize git ↗"), ogeler::Rol::birincil, kutu,
                           QStringLiteral("siteyeGit"));
  connect(git, &QPushButton::clicked, this, [adres] { kendiAcik(adres); });
  bas->addWidget(git, 0, Qt::AlignTop);
  auto *degistir = satisDugmesi(QStringLiteral("Adresi değiştir"), ogeler::Rol::sonukBaglanti, kutu,
                                QStringLiteral("adresiDegistir"));
  connect(degistir, &QPushButton::clicked, this, [this] {
    // The record stays; this flag alone makes gorunum() choose the question. It is cleared by a
    // successful lookup or by the cancel button.
    duzenleniyor_ = true;
    ciz();
  });
  bas->addWidget(degistir, 0, Qt::AlignTop);
  auto *kaldir =
      satisDugmesi(QStringLiteral("Kaldır"), ogeler::Rol::tehlikeCizgi, kutu, QStringLiteral("kaldir"),
                   QStringLiteral("QPushButton{border:none;text-decoration:underline;}"));
  connect(kaldir, &QPushButton::clicked, this, [this] { _kaldir(); });
  bas->addWidget(kaldir, 0, Qt::AlignTop);
  y->addLayout(bas);
}

// What a linkable shop not yet linked needs: the steps, sending or copying
// them, and the keys.
void KendiSiteKarti::anahtarBolumu(QVBoxLayout *y, QWidget *kutu, const site_arka::KendiSite &k) {
  const QString &tur = k.tur;
  QString ust = QStringLiteral("Sitenizin bağlanması için bir kez izin anahtarı gerekiyor");
  // The backend's last failure is put into the heading, so it is there on a later visit too, when
  // hata_ of this session is empty.
  if (k.sonHata) ust += QStringLiteral(" (son deneme: ") + *k.sonHata + QStringLiteral(")");
  auto *ul = satisYazisi(ust + QStringLiteral(":"), kutu);
  ul->setObjectName(QStringLiteral("anahtarBasligi"));
  y->addWidget(ul);
  const QStringList adimlar = satis_kendi_site::kurulumAdimlari(tur);
  for (int i = 0; i < adimlar.size(); ++i) {
    auto *a = satisYazisi(QString::number(i + 1) + QStringLiteral(". ") + adimlar[i], kutu,
                          ogeler::Rol::ikincil, QStringLiteral("font-size:12px;margin-left:12px;"));
    a->setObjectName(QStringLiteral("adim"));
    y->addWidget(a);
  }
  auto *gonderSatiri = new QHBoxLayout;
  gonderSatiri->setSpacing(8);
  auto *wa = satisDugmesi(QStringLiteral("Siteyi yapan kişiye WhatsApp'tan gönder"), ogeler::Rol::cizgili,
                          kutu, QStringLiteral("adimlariGonder"));
  connect(wa, &QPushButton::clicked, this, [this] { satis_kendi_site::_whatsapptanGonder(adimMesaji()); });
  gonderSatiri->addWidget(wa);
  auto *kop = satisDugmesi(QStringLiteral("Adımları kopyala"), ogeler::Rol::cizgili, kutu,
                           QStringLiteral("adimlariKopyala"));
  connect(kop, &QPushButton::clicked, this, [this] {
    // The message is built from the record at the press. bilgi_ then appears in the row at the end
    // of the record view, which this section can count on because it is drawn only for kinds that
    // can be linked.
    QGuiApplication::clipboard()->setText(adimMesaji());
    bilgi_ = QStringLiteral("Adımlar kopyalandı.");
    ciz();
  });
  gonderSatiri->addWidget(kop);
  gonderSatiri->addStretch();
  y->addLayout(gonderSatiri);
  anahtarAlanlari(y, kutu, k);
}

// The key boxes of the shop's kind and "Kaydet ve bağla".
void KendiSiteKarti::anahtarAlanlari(QVBoxLayout *y, QWidget *kutu, const site_arka::KendiSite &k) {
  const QString &tur = k.tur;
  auto *alanlar = new QHBoxLayout;
  alanlar->setSpacing(8);
  auto *kaydet = satisDugmesi(
      mesgul_ == QLatin1String("anahtar") ? QStringLiteral("Bağlanıyor…") : QStringLiteral("Kaydet ve bağla"),
      ogeler::Rol::birincil, kutu, QStringLiteral("kaydetVeBagla"));
  // One box with something other than blanks is enough to enable the button; whether the set is
  // complete is left to the backend. The lambda holds just the card pointer, so copies of it can
  // be kept by the handlers below.
  auto dolu = [this] {
    for (auto it = anahtarMetni_.cbegin(); it != anahtarMetni_.cend(); ++it)
      if (!it.value().trimmed().isEmpty()) return true;
    return false;
  };
  kaydet->setEnabled(mesgul_.isEmpty() && dolu());
  QPointer<QPushButton> kaydetP(kaydet);
  // ad has three uses that must agree: the box's object name, the key in anahtarMetni_ and, since
  // that map is sent as it is, the field name the backend gets. This lambda works with references
  // and is called only in this method, while the handler inside it takes copies, because it
  // outlives the method.
  auto alan = [&](const QString &ad, const QString &ipucu, bool gizli) {
    auto *e = new QLineEdit(anahtarMetni_.value(ad), kutu);
    e->setObjectName(ad);
    e->setPlaceholderText(ipucu);
    // A key is a secret: never shown in the clear.
    if (gizli) e->setEchoMode(QLineEdit::Password);
    connect(e, &QLineEdit::textChanged, this, [this, ad, kaydetP, dolu](const QString &t) {
      anahtarMetni_[ad] = t;
      if (kaydetP) kaydetP->setEnabled(mesgul_.isEmpty() && dolu());
    });
    alanlar->addWidget(e, 1);
  };
  if (tur == QLatin1String("woocommerce")) {
    alan(QStringLiteral("anahtar"), QStringLiteral("ck_… ile başlayan anahtar"), true);
    alan(QStringLiteral("sir"), QStringLiteral("cs_… ile başlayan anahtar"), true);
  } else {
    alan(QStringLiteral("jeton"), QStringLiteral("shpat_… ile başlayan jeton"), true);
    // The shop's name is asked for only while the record has none. It is no secret, so it is the
    // one box shown in the clear.
    if (!k.magazaVar) alan(QStringLiteral("magaza"), QStringLiteral("magazaniz.myshopify.com"), false);
  }
  y->addLayout(alanlar);
  connect(kaydet, &QPushButton::clicked, this, [this] { _anahtarKaydet(); });
  y->addWidget(kaydet, 0, Qt::AlignLeft);
  // The stored key is never put into a box; this line is the sign that one exists. The boxes hold
  // just what was typed in this card.
  if (k.anahtarVar) {
    auto *v = satisYazisi(QStringLiteral("Anahtar kayıtlı; değiştirmek için yenisini yazın."), kutu,
                          ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    v->setObjectName(QStringLiteral("anahtarVar"));
    y->addWidget(v);
  }
}

// ------------------------------------------------------------ tracking and sync

namespace satis_kendi_site {

// Counts every row whose price differs, also those with variants, which can be taken in but not
// sent. The number on the "take all" button can therefore differ from the one on the "send all"
// button.
int fiyatSatirlari(const QList<site_arka::KendiFark> &farklar) {
  int n = 0;
  for (const site_arka::KendiFark &f : farklar)
    if (f.durum == QLatin1String("fiyat")) ++n;
  return n;
}

// Keeps the rows that can be sent: a local price is needed in both cases, and a differing price
// must not belong to a product with variants. With three "fiyat" rows that have a local price, one
// of them with variants, and one priced "sitede_yok" row, the result has 2 + 1 = 3 rows.
QList<site_arka::KendiFark> gonderilebilir(const QList<site_arka::KendiFark> &farklar) {
  QList<site_arka::KendiFark> l;
  for (const site_arka::KendiFark &f : farklar) {
    const bool fiyatli = f.burada.has_value();
    if ((f.durum == QLatin1String("fiyat") && fiyatli && !f.varyantli) ||
        (f.durum == QLatin1String("sitede_yok") && fiyatli))
      l.append(f);
  }
  return l;
}

// The successes are counted as the total minus the failures, and each failure is named with its
// reason. Five results with two failures read "3 değişiklik sitenize gönderildi. Yapılamayan: A
// (neden), B (neden)". An empty list gives 0 and no second sentence.
QString gonderimMetni(const QList<site_arka::Gonderim> &sonuc) {
  QStringList olmayan;
  for (const site_arka::Gonderim &s : sonuc)
    if (!s.tamam) olmayan << s.ad + QStringLiteral(" (") + s.not_ + QStringLiteral(")");
  QString m =
      QString::number(sonuc.size() - olmayan.size()) + QStringLiteral(" değişiklik sitenize gönderildi.");
  if (!olmayan.isEmpty()) m += QStringLiteral(" Yapılamayan: ") + olmayan.join(QStringLiteral(", "));
  return m;
}

// The counts come as text and are joined as they are. With 3 changed and 2 added it reads "3 fiyat
// Ürünlerinize alındı, 2 ürün eklendi."; without a count of added products the middle part is left
// out.
QString alimMetni(const site_arka::FiyatAlimi &alim) {
  QString m = alim.degisen + QStringLiteral(" fiyat Ürünlerinize alındı");
  if (alim.eklenen) m += QStringLiteral(", ") + *alim.eklenen + QStringLiteral(" ürün eklendi");
  return m + QStringLiteral(".");
}

// Cuts everything up to and including the first occurrence of the code, with the blanks after it:
// "hata BAGLANTI: Olmadı" with the code "BAGLANTI:" leaves "Olmadı". The dot also matches line
// breaks, so a prefix of several lines goes too. The code is escaped, since it is meant literally.
// A text without the code is returned whole.
QString kodsuz(const QString &hata, const QString &kod) {
  const QRegularExpression d(
      QStringLiteral("^.*?") + QRegularExpression::escape(kod) + QStringLiteral("\\s*"),
      QRegularExpression::DotMatchesEverythingOption);
  QString s = hata;
  if (const QRegularExpressionMatch m = d.match(s); m.hasMatch()) s.remove(0, m.capturedLength());
  return s;
}

// The one place that says what a row offers. The cell text, the position of the links and the
// check in satirEylemi all use this list, so a new action belongs here and needs a label in
// eylemEtiketi and a branch in satirEylemi. "secenekli" is a note and starts nothing.
QStringList satirEylemleri(const site_arka::KendiFark &satir) {
  const QString &d = satir.durum;
  const bool fiyatli = satir.burada.has_value();
  if (d == QLatin1String("fiyat")) {
    if (satir.varyantli) return {QStringLiteral("al"), QStringLiteral("secenekli")};
    return {QStringLiteral("al"), QStringLiteral("gonder")};
  }
  if (d == QLatin1String("sitede_yok"))
    return fiyatli ? QStringList{QStringLiteral("gonder")} : QStringList{};
  if (d == QLatin1String("burada_yok")) return {QStringLiteral("ekle")};
  return {};
}

}  // namespace satis_kendi_site

namespace {

QString eylemEtiketi(const site_arka::KendiFark &satir, const QString &eylem) {
  if (eylem == QLatin1String("al")) return QStringLiteral("Ürünlerime al");
  if (eylem == QLatin1String("secenekli")) return QStringLiteral("seçenekli: sitede elle");
  if (eylem == QLatin1String("ekle")) return QStringLiteral("Ürünlerime ekle");
  // What remains is "gonder". Its wording depends on the row: a product the site doesn't have is
  // added, one with another price is sent.
  return satir.durum == QLatin1String("sitede_yok") ? QStringLiteral("Siteme ekle")
                                                    : QStringLiteral("Siteme gönder");
}

}  // namespace

// Rows and busy flag change in one reset, so the view draws both anew and the links turn grey with
// the rows they belong to. Indexes and row numbers from before the call no longer point to the
// same rows for certain.
void KendiSiteFarklari::ayarla(QList<site_arka::KendiFark> satirlar, bool mesgul) {
  beginResetModel();
  satirlar_ = std::move(satirlar);
  mesgul_ = mesgul;
  endResetModel();
}

QVariant KendiSiteFarklari::data(const QModelIndex &i, int rol) const {
  if (!i.isValid() || i.row() >= satirlar_.size()) return {};
  const site_arka::KendiFark &f = satirlar_[i.row()];
  const QString &d = f.durum;
  if (rol == Qt::TextAlignmentRole)
    return i.column() == 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  // The tool tip gives the same text as the cell, so a value cut short in a narrow column can
  // still be read in full.
  if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole) return {};
  switch (i.column()) {
    case 0:
      return f.ad;
    case 1:
      return d == QLatin1String("burada_yok") ? QStringLiteral("yok") : para::varsa(f.burada, para::tlKisa);
    case 2: {
      if (d == QLatin1String("sitede_yok")) return QStringLiteral("yok");
      QString s = para::varsa(f.sitede, para::tlKisa);
      // The discounted price follows the normal one in brackets, so both of the site's prices can
      // be compared with the local one.
      if (f.sitedeIndirimli)
        s += QStringLiteral(" (indirimde ") + para::varsa(f.sitedeIndirimli, para::tlKisa) +
             QStringLiteral(")");
      return s;
    }
    default: {
      // KendiSiteEylemHucresi paints this column by itself and doesn't use this text. It still
      // serves as the tool tip, with the same labels in the same order.
      QStringList l;
      for (const QString &e : satis_kendi_site::satirEylemleri(f)) l << eylemEtiketi(f, e);
      return l.join(QStringLiteral("  ·  "));
    }
  }
}

QVariant KendiSiteFarklari::headerData(int bolum, Qt::Orientation yon, int rol) const {
  if (yon != Qt::Horizontal || rol != Qt::DisplayRole) return {};
  switch (bolum) {
    case 0:
      return QStringLiteral("Ürün");
    case 1:
      return QStringLiteral("Burada");
    case 2:
      return QStringLiteral("Sitenizde");
    default:
      return QString();
  }
}

namespace {

// The last cell's links: underlined, in the brand colour (grey while an
// action runs); a press on one runs its action.
class KendiSiteEylemHucresi : public QStyledItemDelegate {
 public:
  explicit KendiSiteEylemHucresi(_KendiSiteTakibi *panel) : QStyledItemDelegate(panel), panel_(panel) {}

  // Each link's text and where it stands in the cell.
  QList<QPair<QString, QRect>> baglantilar(const QStyleOptionViewItem &o, const QModelIndex &i) const {
    QList<QPair<QString, QRect>> l;
    auto *m = qobject_cast<const KendiSiteFarklari *>(i.model());
    if (!m || i.row() >= m->satirlar().size()) return l;
    const site_arka::KendiFark &f = m->satirlar()[i.row()];
    QFont yazi = o.font;
    yazi.setPixelSize(12);
    const QFontMetrics fm(yazi);
    // Links are laid out from the right edge inward. With a right edge of 400, x starts at 394; a
    // last link 80 px wide takes 314 to 394, and the one before it ends at 302, after a gap of 12.
    // Walking backwards and prepending keeps the list in reading order.
    int x = o.rect.right() - 6;
    const QStringList eylemler = satis_kendi_site::satirEylemleri(f);
    for (auto it = eylemler.crbegin(); it != eylemler.crend(); ++it) {
      const QString metin = eylemEtiketi(f, *it);
      const int g = fm.horizontalAdvance(metin);
      // The width is measured with the 12 px font that paint() also sets. If the two fonts differ,
      // the text and the area that reacts to a press no longer cover each other.
      l.prepend({*it, QRect(x - g, o.rect.top(), g, o.rect.height())});
      x -= g + 12;
    }
    return l;
  }

  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override {
    auto *m = qobject_cast<const KendiSiteFarklari *>(i.model());
    if (!m || i.row() >= m->satirlar().size()) return;
    const site_arka::KendiFark &f = m->satirlar()[i.row()];
    p->save();
    QFont yazi = o.font;
    yazi.setPixelSize(12);
    for (const auto &[eylem, yer] : baglantilar(o, i)) {
      const bool not_ = eylem == QLatin1String("secenekli");
      // A link is drawn live when no action runs, it isn't the note about variants, and a price to
      // send exists. satirEylemi refuses the same cases, so a change to one needs a change to the
      // other.
      const bool etkin = !m->mesgul() && !not_ && !(eylem == QLatin1String("gonder") && !f.burada);
      QFont y = yazi;
      y.setUnderline(!not_);
      p->setFont(y);
      p->setPen(tema::renk(etkin ? tema::Rol::marka : tema::Rol::metinSonuk));
      p->drawText(yer, Qt::AlignVCenter | Qt::AlignLeft, eylemEtiketi(f, eylem));
    }
    p->restore();
  }

  bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &o,
                   const QModelIndex &i) override {
    // The action starts on release. Other events return false and are left to the view.
    if (e->type() != QEvent::MouseButtonRelease) return false;
    auto *m = qobject_cast<KendiSiteFarklari *>(model);
    if (!m || m->mesgul() || !panel_) return false;
    const QPoint nokta = static_cast<QMouseEvent *>(e)->position().toPoint();
    // The area of a link is 4 px wider on both sides than its text. The links stand 12 px apart,
    // so the widened areas don't meet and the first hit is the sole one.
    for (const auto &[eylem, yer] : baglantilar(o, i))
      if (yer.adjusted(-4, 0, 4, 0).contains(nokta)) {
        // Plain copies of the row number and the action name, since the index may be void by the
        // time the queued call runs. satirEylemi checks both again against the rows of that
        // moment.
        const int satir = i.row();
        const QString ne = eylem;
        // The model is reset by the action: it runs after this event.
        QMetaObject::invokeMethod(
            panel_.data(),
            [p = panel_, satir, ne] {
              if (p) p->satirEylemi(satir, ne);
            },
            Qt::QueuedConnection);
        return true;
      }
    return false;
  }

 private:
  QPointer<_KendiSiteTakibi> panel_;
};

}  // namespace

namespace {

// The difference table: its columns share the width 3 : 1.4 : 2 : 2.4.
class KendiSiteTablosu : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void resizeEvent(QResizeEvent *e) override {
    QTableView::resizeEvent(e);
    const int gen = viewport()->width();
    const double pay[4] = {3, 1.4, 2, 2.4};
    int kalan = gen;
    for (int i = 0; i < 3; ++i) {
      // The shares add up to 8.8. At 500 px the first three columns get 170, 79 and 113 px,
      // rounded down, and the last takes the remaining 138, so rounding leaves no empty strip at
      // the edge.
      const int g = int(gen * pay[i] / 8.8);
      horizontalHeader()->resizeSection(i, g);
      kalan -= g;
    }
    horizontalHeader()->resizeSection(3, std::max(0, kalan));
  }
};

}  // namespace

namespace {

// What the orders part says under its switch.
QString siparisNotu(const site_arka::KendiSiparisleri &siparis) {
  if (!siparis.acik)
    return QStringLiteral(
        "Açınca sitenizdeki her yeni sipariş anında havuza düşer; ayrıca bir şey kurmanız "
        "gerekmez.");
  QString not_ = QStringLiteral(
      "Sitenizdeki yeni siparişler havuza paket olarak düşüyor (ödemesi beklenen, gel-al ve "
      "adressiz siparişler alınmaz).");
  if (siparis.sonSiparis)
    not_ += QStringLiteral(" Son sipariş ") + satis_kendi_site::_once(*siparis.sonSiparis) +
            QStringLiteral(" · toplam ") + siparis.sayi + QStringLiteral(".");
  else
    not_ += QStringLiteral(" Henüz sipariş gelmedi.");
  return not_;
}

// The state of the price reading.
QString takipDurumu(const std::optional<site_arka::KendiFiyatTakibi> &takip) {
  // No record of a reading means that none has taken place yet. Otherwise the time is shown in
  // both cases, with the product count after a success and the error after a failure.
  if (!takip) return QStringLiteral("İlk okuma birkaç dakika içinde.");
  if (!takip->hata)
    return QStringLiteral("Siteniz 30 dakikada bir okunuyor · son ") + satis_kendi_site::_once(takip->zaman) +
           QStringLiteral(", ") + takip->urunSayisi + QStringLiteral(" ürün");
  return QStringLiteral("Son deneme ") + satis_kendi_site::_once(takip->zaman) + QStringLiteral(": ") +
         *takip->hata;
}

}  // namespace

_KendiSiteTakibi::_KendiSiteTakibi(QString kod, QString tur, QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), tur_(std::move(tur)) {
  setObjectName(QStringLiteral("KendiSiteTakibi"));
  auto *d = kendiDisDuzen(this);
  auto *kutu = new satis_ortak::CerceveKutu(this, ogeler::Rol::basariKart);
  kutu->setObjectName(QStringLiteral("takipKutusu"));
  kutu_ = kutu;
  d->addWidget(kutu);
  model_ = new KendiSiteFarklari(this);
  tablo_ = new KendiSiteTablosu(kutu);
  tablo_->setObjectName(QStringLiteral("farkTablosu"));
  tablo_->setModel(model_);
  // Column 3 holds the actions. The delegate gets the panel both as its owner and as the target of
  // the links.
  tablo_->setItemDelegateForColumn(3, new KendiSiteEylemHucresi(this));
  tablo_->verticalHeader()->hide();
  // The row height of 28 is used again in ciz() to work out the table's height; the two must
  // change together.
  tablo_->verticalHeader()->setDefaultSectionSize(28);
  tablo_->setSelectionMode(QAbstractItemView::NoSelection);
  tablo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tablo_->setShowGrid(false);
  tablo_->setWordWrap(false);
  tablo_->setTextElideMode(Qt::ElideRight);
  tablo_->setMouseTracking(true);
  tablo_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tablo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  tablo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ogeler::rol(tablo_, ogeler::Rol::listeKutusu, QStringLiteral("QTableView{border-radius:6px;}"));
  kutu->duzen()->setSpacing(8);
  // This error row lies outside the box, because the box is hidden as long as there is no state. A
  // first read that fails would otherwise leave nothing to see.
  disHata_ = satis_ortak::mesajSatiri(QString(), true, this);
  disHata_->setObjectName(QStringLiteral("hata"));
  d->addWidget(disHata_);
  ciz();
  _oku();
}

QCoro::Task<> _KendiSiteTakibi::_oku() {
  QPointer<_KendiSiteTakibi> ben(this);
  try {
    std::optional<site_arka::TakipDurumu> c = co_await site_arka::kendiSiteDurumu(kod_);
    if (!ben) co_return;
    // An empty answer is not a failure: state and rows are cleared and the box disappears. An
    // exception, in contrast, keeps the last known state and only adds the error text.
    if (!c) {
      durum_.reset();
      farklar_.clear();
      ciz();
    } else {
      durumAl(std::move(*c));
    }
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
  }
}

void _KendiSiteTakibi::durumAl(const Json &durum) { durumAl(site_arka::takipDurumuOku(durum)); }

void _KendiSiteTakibi::durumAl(site_arka::TakipDurumu durum) {
  // The rows go to the table's list once; the record keeps the rest.
  farklar_ = std::move(durum.farklar);
  // A list that has been moved from is valid but its content isn't specified. Clearing it makes
  // sure the record in durum_ holds no rows, so farklar_ is their one source.
  durum.farklar.clear();
  durum_ = std::move(durum);
  ciz();
}

// The entry gate of the panel's actions: one runs at a time. The name given is stored in mesgul_,
// where the drawing code uses it to disable the buttons and to choose the label of the running
// one. After a true return the action must end in _bitir, or the panel stays locked.
bool _KendiSiteTakibi::_calis(const QString &anahtar) {
  if (!mesgul_.isEmpty()) return false;
  mesgul_ = anahtar;
  bilgi_.clear();
  hata_.clear();
  ciz();
  return true;
}

// The common end of an action. Without a result bilgi_ stays empty, as _calis left it. The lock is
// released and the outcome drawn before the re-read, so the user sees the message without waiting
// for it, and the re-read then brings the rows up to date.
QCoro::Task<> _KendiSiteTakibi::_bitir(std::optional<QString> sonuc, QString hata) {
  if (sonuc) bilgi_ = *sonuc;
  hata_ = std::move(hata);
  mesgul_.clear();
  ciz();
  co_await _oku();
}

QCoro::Task<> _KendiSiteTakibi::_siparisAyarla(bool ac) {
  QPointer<_KendiSiteTakibi> ben(this);
  if (!_calis(QStringLiteral("siparis"))) co_return;
  // Copies, because the calls below go on even when the panel is closed in the meantime; after the
  // first wait the members may no longer exist.
  const QString kod = kod_;
  const QString tur = tur_;
  const QString sir = sir_.trimmed();
  std::optional<QString> sonuc;
  QString hata;
  try {
    // For Shopify a typed secret must be stored and the link tested before the orders are switched
    // on. An exception in either step jumps past kendiSiparis, so the switch is not turned on with
    // a secret that was refused. Without a typed secret, or when switching off, the switch is set
    // directly.
    if (ac && tur == QLatin1String("shopify") && !sir.isEmpty()) {
      try {
        co_await site_arka::kendiSiteSirri(kod, sir);
      } catch (...) {
        // The inner catch exists to strip the code before the message. It throws the cleaned text
        // again, so that the outer catch ends the action in the same way as for other failures.
        throw std::runtime_error(satis_kendi_site::kodsuz(paketler::hataMetni(std::current_exception()),
                                                          QStringLiteral("BAGLANTI:"))
                                     .toStdString());
      }
      co_await site_arka::kendiSiteDene(kod, tur);
      // The secret is dropped from the panel once it is stored and tested. This runs before the
      // final check for a closed panel, so it needs a check of its own.
      if (ben) sir_.clear();
    }
    co_await site_arka::kendiSiparis(kod, ac);
    sonuc = ac ? QStringLiteral("Açıldı: sitenizdeki yeni siparişler havuza düşecek.")
               : QStringLiteral("Kapatıldı: sitenizdeki siparişler artık buraya gelmez.");
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  co_await _bitir(sonuc, hata);
}

QCoro::Task<> _KendiSiteTakibi::_cek() {
  QPointer<_KendiSiteTakibi> ben(this);
  if (!_calis(QStringLiteral("cek"))) co_return;
  const QString kod = kod_;
  std::optional<QString> sonuc;
  QString hata;
  try {
    const QString n = co_await site_arka::kendiSiteCek(kod);
    sonuc = QStringLiteral("Siteniz okundu (") + n + QStringLiteral(" ürün).");
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  co_await _bitir(sonuc, hata);
}

// adlar without a value means all products, a list means just those named. ekle tells whether
// products missing here are to be created; the row link "ekle" passes true, the link "al" and the
// button for all prices pass false.
QCoro::Task<> _KendiSiteTakibi::_al(std::optional<QStringList> adlar, bool ekle) {
  QPointer<_KendiSiteTakibi> ben(this);
  if (!_calis(QStringLiteral("al"))) co_return;
  const QString kod = kod_;
  std::optional<QString> sonuc;
  QString hata;
  try {
    sonuc = satis_kendi_site::alimMetni(co_await site_arka::kendiSiteFiyatAl(kod, adlar, ekle));
  } catch (...) {
    hata = satis_kendi_site::kodsuz(paketler::hataMetni(std::current_exception()), QStringLiteral("URUN:"));
  }
  if (!ben) co_return;
  co_await _bitir(sonuc, hata);
}

// The rows come by value: _calis draws right away and later reads replace farklar_, so a reference
// to the panel's own list could change while the rows are being sent.
QCoro::Task<> _KendiSiteTakibi::_gonder(QList<site_arka::KendiFark> satirlar) {
  QPointer<_KendiSiteTakibi> ben(this);
  if (!_calis(QStringLiteral("gonder"))) co_return;
  const QString kod = kod_;
  std::optional<QString> sonuc;
  QString hata;
  try {
    sonuc = satis_kendi_site::gonderimMetni(co_await site_arka::kendiSiteGonder(kod, std::move(satirlar)));
  } catch (...) {
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  co_await _bitir(sonuc, hata);
}

void _KendiSiteTakibi::satirEylemi(int satir, const QString &eylem) {
  // The call comes from the event queue, so the table may have changed since the press. The busy
  // state, the row number and, below, the action are checked against the present rows.
  if (!mesgul_.isEmpty() || satir < 0 || satir >= model_->satirlar().size()) return;
  // A copy, because starting the action redraws the panel and resets the model before the row's
  // data has been used up.
  const site_arka::KendiFark f = model_->satirlar()[satir];
  if (!satis_kendi_site::satirEylemleri(f).contains(eylem)) return;
  const QString ad = f.ad;
  if (eylem == QLatin1String("al"))
    _al(QStringList{ad}, false);
  else if (eylem == QLatin1String("ekle"))
    _al(QStringList{ad}, true);
  else if (eylem == QLatin1String("gonder") && f.burada)
    _gonder(QList<site_arka::KendiFark>{f});
}

// The parts above and below the table are made again only when what they
// show changed: a re-read with new prices changes the table's rows alone,
// and made a dozen style-sheeted widgets anew each time.
void _KendiSiteTakibi::ciz() {
  // An error is shown in one of two places: out here while there is no state, and in the lower
  // part of the box once there is one.
  disHata_->setText(durum_ ? QString() : hata_);
  disHata_->setVisible(!durum_ && !hata_.isEmpty());
  kutu_->setVisible(durum_.has_value());
  // Widget and signature are dropped together. A signature left behind could equal the next one,
  // but the null widget alone already forces a rebuild; clearing both keeps the pair consistent.
  auto birak = [](QWidget *&w, Json &imza) {
    if (w) bilesenler::cikarSonraSil(w);
    w = nullptr;
    imza = nullptr;
  };
  auto *kutu = static_cast<satis_ortak::CerceveKutu *>(kutu_);
  if (!durum_) {
    birak(ust_, ustImza_);
    birak(alt_, altImza_);
    Q_EMIT cizildi();
    return;
  }
  const site_arka::TakipDurumu &d = *durum_;
  const site_arka::KendiSiparisleri &siparis = d.siparis;
  const std::optional<site_arka::KendiFiyatTakibi> &takip = d.takip;
  const QList<site_arka::KendiFark> &farklar = farklar_;
  const bool bos = mesgul_.isEmpty();

  // The signature of the upper part: it must hold everything that siparisBolumu and takipBolumu
  // show. A value drawn there but left out here would stay old on screen. The texts with an age
  // are part of it, so a redraw one minute later also rebuilds the part, while a new price with
  // the same counts doesn't.
  Json ustImza =
      Json::array({siparis.acik, json::ss(mesgul_), json::ss(siparisNotu(siparis)),
                   siparis.hata ? Json(json::ss(*siparis.hata)) : Json(), json::ss(takipDurumu(takip)),
                   takip.has_value(), farklar.isEmpty(), satis_kendi_site::fiyatSatirlari(farklar),
                   int(satis_kendi_site::gonderilebilir(farklar).size())});
  if (!ust_ || ustImza != ustImza_) {
    birak(ust_, ustImza_);
    ust_ = new QWidget(kutu);
    auto *y = new QVBoxLayout(ust_);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(8);
    siparisBolumu(y, siparis);
    takipBolumu(y, takip, farklar);
    // Put at index 0 because the table and the lower part stay in the layout; appended, the
    // rebuilt part would end up under them.
    kutu->duzen()->insertWidget(0, ust_);
    ustImza_ = std::move(ustImza);
  }

  // The rows are set on every draw, outside the signature: they carry the new prices, and the busy
  // flag that greys the links.
  model_->ayarla(farklar, !bos);
  // The table is added once, after the upper part is in place. The lower part is appended after
  // it, which gives the order top, table, messages.
  if (kutu->duzen()->indexOf(tablo_) < 0) kutu->duzen()->addWidget(tablo_);
  tablo_->setVisible(!farklar.isEmpty());
  if (!farklar.isEmpty()) {
    // Relative widths 3, 1.4, 2 and 2.4 of what the table has; it scrolls
    // past 320 px.
    const int satirlar = int(farklar.size());
    // Header, rows of 28 px and 4 px for the frame: with a 25 px header, 5 rows need 169 px and 10
    // rows 309 px, while 11 rows would need 337 and are held at 320.
    const int boy = tablo_->horizontalHeader()->sizeHint().height() + satirlar * 28 + 4;
    tablo_->setFixedHeight(std::min(boy, 320));
  }

  // The lower part shows nothing but these two texts, so they are its whole signature.
  Json altImza = Json::array({json::ss(bilgi_), json::ss(hata_)});
  if (!alt_ || altImza != altImza_) {
    birak(alt_, altImza_);
    alt_ = new QWidget(kutu);
    auto *a = new QVBoxLayout(alt_);
    a->setContentsMargins(0, 0, 0, 0);
    auto *b = satis_ortak::mesajSatiri(bilgi_, false, alt_);
    b->setObjectName(QStringLiteral("bilgi"));
    a->addWidget(b);
    auto *h = satis_ortak::mesajSatiri(hata_, true, alt_);
    h->setObjectName(QStringLiteral("hata"));
    a->addWidget(h);
    kutu->duzen()->addWidget(alt_);
    altImza_ = std::move(altImza);
  }
  Q_EMIT cizildi();
}

// The shop's orders: the switch, what it does now, the last failure and,
// for Shopify before it is on, the app's secret.
void _KendiSiteTakibi::siparisBolumu(QVBoxLayout *y, const site_arka::KendiSiparisleri &siparis) {
  const bool acik = siparis.acik;
  const bool bos = mesgul_.isEmpty();
  auto *s1 = new QHBoxLayout;
  s1->addWidget(satisYazisi(QStringLiteral("Sitenizdeki siparişler"), ust_, ogeler::Rol::metin,
                            QStringLiteral("font-weight:600;")));
  const QString hapEtiketi =
      mesgul_ == QLatin1String("siparis")
          ? QStringLiteral("…")
          : (acik ? QStringLiteral("Açık ✓ (kapat)") : QStringLiteral("Siparişleri buraya al"));
  auto *hap = satis_ortak::secimHapi(
      hapEtiketi, acik,
      [this, acik] {
        // acik is the state the pill was drawn with, and a press asks for the opposite. It can't
        // grow old, since the signature in ciz() contains it and a change rebuilds the pill.
        if (mesgul_.isEmpty()) _siparisAyarla(!acik);
      },
      false, ust_);
  hap->setObjectName(QStringLiteral("siparisHapi"));
  hap->setEnabled(bos);
  s1->addWidget(hap);
  s1->addStretch();
  y->addLayout(s1);
  const QString not_ = siparisNotu(siparis);
  auto *n = satisYazisi(not_, ust_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  n->setObjectName(QStringLiteral("siparisNotu"));
  y->addWidget(n);
  if (siparis.hata) {
    auto *h = satisYazisi(QStringLiteral("Son deneme: ") + *siparis.hata, ust_, ogeler::Rol::hata,
                          QStringLiteral("font-size:12px;"));
    h->setObjectName(QStringLiteral("siparisHatasi"));
    y->addWidget(h);
  }
  // The secret is asked for only until the orders are on; afterwards the box is gone. Other kinds
  // of shop never show it.
  if (tur_ == QLatin1String("shopify") && !acik) {
    y->addWidget(
        satisYazisi(QStringLiteral("Shopify'da siparişlerin doğrulanması için uygulamanın \"API gizli "
                                   "anahtarı\" (API secret key) gerekir; Admin API kapsamlarına read_orders "
                                   "da ekleyin:"),
                    ust_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    // The box is filled from sir_, so a secret typed before a rebuild of this part isn't lost.
    // Typing only updates the member and causes no redraw.
    auto *sir = new QLineEdit(sir_, ust_);
    sir->setObjectName(QStringLiteral("istemciSir"));
    sir->setPlaceholderText(QStringLiteral("API gizli anahtarı (bir kez girilir)"));
    // A secret: never shown in the clear.
    sir->setEchoMode(QLineEdit::Password);
    connect(sir, &QLineEdit::textChanged, this, [this](const QString &t) { sir_ = t; });
    y->addWidget(sir);
  }
}

// The price reading: its state, "Şimdi oku", and the buttons that take in
// or send every difference.
void _KendiSiteTakibi::takipBolumu(QVBoxLayout *y, const std::optional<site_arka::KendiFiyatTakibi> &takip,
                                   const QList<site_arka::KendiFark> &farklar) {
  const bool bos = mesgul_.isEmpty();
  auto *cizgi = new QFrame(ust_);
  cizgi->setFrameShape(QFrame::HLine);
  cizgi->setObjectName(QStringLiteral("ayrac"));
  y->addWidget(cizgi);
  auto *s2 = new QHBoxLayout;
  s2->setSpacing(8);
  s2->addWidget(satisYazisi(QStringLiteral("Fiyat takibi"), ust_, ogeler::Rol::metin,
                            QStringLiteral("font-weight:600;")));
  const QString takipMetni = takipDurumu(takip);
  auto *tm = satisYazisi(takipMetni, ust_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  tm->setObjectName(QStringLiteral("takipMetni"));
  s2->addWidget(tm, 1);
  auto *oku = satisDugmesi(
      mesgul_ == QLatin1String("cek") ? QStringLiteral("Okunuyor…") : QStringLiteral("Şimdi oku"),
      ogeler::Rol::cizgili, ust_, QStringLiteral("simdiOku"));
  oku->setEnabled(bos);
  connect(oku, &QPushButton::clicked, this, [this] { _cek(); });
  s2->addWidget(oku, 0, Qt::AlignTop);
  y->addLayout(s2);
  // An empty list alone isn't enough: before the first reading it just means that nothing has been
  // compared yet.
  if (takip && farklar.isEmpty()) {
    auto *ayni = satis_ortak::mesajSatiri(QStringLiteral("Sitenizle Ürünler aynı ✓"), false, ust_);
    ayni->setObjectName(QStringLiteral("ayni"));
    y->addWidget(ayni);
  }
  if (!farklar.isEmpty()) {
    auto *s3 = new QHBoxLayout;
    s3->setSpacing(8);
    if (const int fs = satis_kendi_site::fiyatSatirlari(farklar); fs > 0) {
      auto *b = satisDugmesi(
          QStringLiteral("Bütün fiyatları sitedeki gibi yap (") + QString::number(fs) + QStringLiteral(")"),
          ogeler::Rol::cizgili, ust_, QStringLiteral("hepsiniAl"));
      b->setEnabled(bos);
      // No list of names means every product, and false keeps products that are missing here from
      // being added.
      connect(b, &QPushButton::clicked, this, [this] { _al(std::nullopt, false); });
      s3->addWidget(b);
    }
    // This list only decides whether the button appears and which number it bears. The number is
    // part of the signature in ciz(), so it follows the rows even though the button is kept.
    if (const QList<site_arka::KendiFark> g = satis_kendi_site::gonderilebilir(farklar); !g.isEmpty()) {
      auto *b = satisDugmesi(
          QStringLiteral("Ürünlerimi siteme gönder (") + QString::number(g.size()) + QStringLiteral(")"),
          ogeler::Rol::birincil, ust_, QStringLiteral("hepsiniGonder"));
      b->setEnabled(bos);
      // The rows shown when pressed: the part is kept across new prices.
      connect(b, &QPushButton::clicked, this,
              [this] { _gonder(satis_kendi_site::gonderilebilir(farklar_)); });
      s3->addWidget(b);
    }
    s3->addStretch();
    y->addLayout(s3);
  }
}

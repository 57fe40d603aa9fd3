/*
 * Builds a dialog that hands one ad text to other programs: its buttons percent-encode metin_ into
 * a messaging address and open it, or put the plain text on the clipboard. The saved phone numbers
 * live in yerler_, which the constructor reads from Tercihler. Adding and removing both build a
 * changed copy and pass it to kaydet, which replaces the list, redraws the chips and writes the
 * result, so memory, screen and storage move together.
 */
#include "ekip/ilan_paylas.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "platform/tercihler.h"

namespace ilan {

namespace {
// In milliseconds and shared by all dialogs. kopyala reads it at the click, so a new value applies
// from the next copy on.
int kopyaSuresi = 2000;
}

// toPercentEncoding works on the UTF-8 bytes and returns plain ASCII, so fromLatin1 loses nothing.
// A space becomes %20 and & becomes %26, which keeps the ad text from ending the query value
// early.
QString uriKodla(const QString &metin) {
  return QString::fromLatin1(QUrl::toPercentEncoding(metin, QByteArrayLiteral("!~*'()")));
}

// Spaces, brackets and a plus sign drop out in the loop. "0500 000 00 00" becomes 05000000000 and
// then 905000000000; the same number without its leading 0 gets the whole 90; "+90 500 000 00 00"
// already starts with 90 and is returned as bare digits.
QString telDuz(const QString &tel) {
  QString r;
  for (const QChar c : tel)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  if (r.startsWith(QLatin1String("90"))) return r;
  if (r.startsWith(QLatin1Char('0'))) return QLatin1Char('9') + r;
  return QStringLiteral("90") + r;
}

QString paylasimAnahtari(const QString &kod) { return QStringLiteral("ilanPaylasimYerleri:") + kod; }

void adresAc(const QString &adres) {
  // The outcome is not used: a missing handler only means nothing opens.
  QDesktopServices::openUrl(QUrl(adres, QUrl::TolerantMode));
}

void IlanPaylas::kopyaSuresiAyarla(int ms) { kopyaSuresi = ms; }

IlanPaylas::IlanPaylas(QString metin, QString kod, QWidget *ust)
    : QDialog(ust), metin_(std::move(metin)), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("ilanPaylas"));
  setWindowTitle(QStringLiteral("İlanı paylaş"));
  // Closing hides the dialog and keeps the object, so its parent or its creator has to delete it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedWidth(520);
  auto *l = new QVBoxLayout(this);
  auto *baslik = new QLabel(QStringLiteral("İlanı paylaş"), this);
  QFont f = baslik->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  baslik->setFont(f);
  l->addWidget(baslik);

  auto *ust1 = new QWidget(this);
  auto *akis = new ogeler::AkisDuzeni(ust1, 8);
  auto *wa = new QPushButton(QStringLiteral("WhatsApp (kişi / grup seç)"), ust1);
  wa->setObjectName(QStringLiteral("whatsapp"));
  ogeler::rol(wa, ogeler::Rol::basariDugmesi);
  connect(wa, &QPushButton::clicked, this,
          [this] { adresAc(ayarlar::whatsappSohbetAdresi() + QStringLiteral("?text=") + uriKodla(metin_)); });
  akis->addWidget(wa);
  auto *tg = new QPushButton(QStringLiteral("Telegram"), ust1);
  tg->setObjectName(QStringLiteral("telegram"));
  ogeler::rol(tg, ogeler::Rol::sessiz);
  connect(tg, &QPushButton::clicked, this, [this] {
    adresAc(ayarlar::telegramPaylasimAdresi() + QStringLiteral("/share/url?url=") + uriKodla(metin_));
  });
  akis->addWidget(tg);
  kopyala_ = new QPushButton(QStringLiteral("Metni kopyala (iş sitelerine yapıştırın)"), ust1);
  kopyala_->setObjectName(QStringLiteral("kopyala"));
  ogeler::rol(kopyala_, ogeler::Rol::sessiz);
  connect(kopyala_, &QPushButton::clicked, this, [this] { kopyala(); });
  akis->addWidget(kopyala_);
  l->addWidget(ust1);

  auto *yerBaslik = new QLabel(QStringLiteral("Kayıtlı WhatsApp yerleri"), this);
  QFont fb = yerBaslik->font();
  fb.setBold(true);
  yerBaslik->setFont(fb);
  l->addWidget(yerBaslik);
  ipucu_ =
      new QLabel(QStringLiteral("Örn. kurye grubu yöneticisi, iş ajansı, eleman arayan arkadaşınız. Bir kez "
                                "ekleyin, her ilanda tek tıkla gönderin."),
                 this);
  ipucu_->setObjectName(QStringLiteral("ipucu"));
  ipucu_->setWordWrap(true);
  ogeler::rol(ipucu_, ogeler::Rol::ikincil);
  l->addWidget(ipucu_);
  yerKutusu_ = new QWidget(this);
  new ogeler::AkisDuzeni(yerKutusu_, 6);
  l->addWidget(yerKutusu_);

  auto *ekleSatiri = new QHBoxLayout;
  ad_ = new QLineEdit(this);
  ad_->setObjectName(QStringLiteral("yerAdi"));
  ad_->setPlaceholderText(QStringLiteral("Ad (ör. Kadıköy kurye grubu)"));
  ad_->setMaxLength(40);
  tel_ = new QLineEdit(this);
  tel_->setObjectName(QStringLiteral("yerTel"));
  tel_->setPlaceholderText(QStringLiteral("WhatsApp numarası"));
  tel_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  tel_->setFixedWidth(160);
  auto *ekle = new QPushButton(QStringLiteral("Ekle"), this);
  ekle->setObjectName(QStringLiteral("ekle"));
  ogeler::rol(ekle, ogeler::Rol::cizgili);
  connect(ekle, &QPushButton::clicked, this, [this] { this->ekle(); });
  ekleSatiri->addWidget(ad_, 1);
  ekleSatiri->addWidget(tel_);
  ekleSatiri->addWidget(ekle);
  l->addLayout(ekleSatiri);

  auto *alt = new QHBoxLayout;
  alt->addStretch();
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
  kapat->setObjectName(QStringLiteral("kapat"));
  ogeler::rol(kapat, ogeler::Rol::sessiz);
  connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
  alt->addWidget(kapat);
  l->addLayout(alt);

  // This comes last because yerleriCiz needs ipucu_ and the layout of yerKutusu_ to exist.
  yerler_ = yerleriOku(Tercihler::ortak().deger(paylasimAnahtari(kod_)));
  yerleriCiz();
}

void IlanPaylas::kopyala() {
  QGuiApplication::clipboard()->setText(metin_);
  kopyala_->setText(QStringLiteral("Kopyalandı ✓"));
  ++kopyaSayaci_;
  // With this as the context object, the timer is dropped if the dialog is destroyed before it
  // fires.
  QTimer::singleShot(kopyaSuresi, this, [this] {
    kopyala_->setText(QStringLiteral("Metni kopyala (iş sitelerine yapıştırın)"));
  });
}

// Throws away all chips and builds them again from yerler_. The hint text shows just while the
// list is empty.
void IlanPaylas::yerleriCiz() {
  bilesenler::duzeniBosalt(yerKutusu_->layout());
  ipucu_->setVisible(yerler_.isEmpty());
  for (int i = 0; i < yerler_.size(); ++i) {
    auto *cip = new QFrame(yerKutusu_);
    cip->setObjectName(QStringLiteral("yer"));
    ogeler::rol(cip, ogeler::Rol::basariKutusu, QStringLiteral("border-radius:14px;"));
    auto *cl = new QHBoxLayout(cip);
    cl->setContentsMargins(8, 2, 4, 2);
    cl->setSpacing(2);
    auto *ad = new QPushButton(yerler_[i].ad, cip);
    ad->setObjectName(QStringLiteral("yerGonder"));
    ogeler::rol(ad, ogeler::Rol::duz);
    // The handler keeps its own copy of the number, so it does not look into yerler_ when clicked.
    const QString tel = yerler_[i].tel;
    connect(ad, &QPushButton::clicked, this, [this, tel] {
      adresAc(ayarlar::whatsappSohbetAdresi() + telDuz(tel) + QStringLiteral("?text=") + uriKodla(metin_));
    });
    auto *sil = new QToolButton(cip);
    sil->setObjectName(QStringLiteral("sil"));
    sil->setText(QStringLiteral("✕"));
    sil->setAutoRaise(true);
    // The captured index fits the list the chip was drawn from, because kaydet redraws the chips
    // after each change. An index past the end removes nothing.
    connect(sil, &QToolButton::clicked, this, [this, i] {
      QList<PaylasimYeri> yeni = yerler_;
      if (i < yeni.size()) yeni.removeAt(i);
      kaydet(std::move(yeni));
    });
    cl->addWidget(ad);
    cl->addWidget(sil);
    yerKutusu_->layout()->addWidget(cip);
  }
}

// Needs a name and at least 10 digits in the number, however they are spaced. Otherwise it returns
// without a message and leaves both fields as typed.
void IlanPaylas::ekle() {
  const QString ad = ad_->text().trimmed();
  const QString tel = tel_->text().trimmed();
  int rakam = 0;
  for (const QChar c : tel)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++rakam;
  if (ad.isEmpty() || rakam < 10) return;
  QList<PaylasimYeri> yeni = yerler_;
  // The number is stored as typed, spaces included; telDuz normalises it when the chip is clicked.
  yeni << PaylasimYeri{ad, tel};
  kaydet(std::move(yeni));
  ad_->clear();
  tel_->clear();
}

// yerler_ is replaced first because both the drawing and the stored text are made from it. The
// preference value is a JSON string that itself contains JSON text, not a JSON array.
void IlanPaylas::kaydet(QList<PaylasimYeri> yeni) {
  yerler_ = std::move(yeni);
  yerleriCiz();
  Tercihler::ortak().yaz(paylasimAnahtari(kod_), Json(json::ss(yerlerMetni(yerler_))));
}

}  // namespace ilan

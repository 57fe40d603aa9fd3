/*
 * Builds the sign-in window and runs what it does in the background: the headquarters check, the
 * sign-in and the password reset. The constructor first lets the builder methods create the
 * widgets and fill the member pointers, then connects signals and draws the state. Handlers and
 * coroutines change plain state members and then call guncelle, which copies that state to the
 * widgets. A coroutine can outlive the screen, so it looks at a QPointer after its wait before it
 * touches a member again.
 */
#include "ekranlar/giris_ekrani.h"

#include <QDate>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ekranlar/kayit_ekrani.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "tema/tema.h"
#include "veri/merkez.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/oturum.h"

namespace {

// The text is escaped before it is wrapped in link markup, so callers pass plain text and an
// ampersand or angle bracket shows as typed. What a click does is left to the caller, through
// linkActivated.
QLabel *_baglanti(const QString &metin, ogeler::Vurgu vurgu, bool kalin, QWidget *ust) {
  auto *l = new QLabel(
      ogeler::baglanti(metin.toHtmlEscaped(), vurgu, kalin ? QStringLiteral("font-weight:bold;") : QString()),
      ust);
  // Setting the flags replaces the label's default, which serves the mouse; the keyboard flag lets
  // the link be reached and opened without one.
  l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  return l;
}

// Callers cast the card's layout to QVBoxLayout, so the layout installed here must stay of that
// type.
QFrame *_kart(int ic, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("kart"));
  // The #kart selector matches the object name set just above, which keeps the rounded corners off
  // the widgets inside the card.
  ogeler::rol(k, ogeler::Rol::yuzey, QStringLiteral("#kart{border-radius:12px;}"));
  auto *g = new QGraphicsDropShadowEffect(k);
  g->setBlurRadius(12);
  g->setOffset(0, 2);
  g->setColor(tema::renk(tema::Rol::golge, 30));
  k->setGraphicsEffect(g);
  auto *l = new QVBoxLayout(k);
  l->setContentsMargins(ic, ic, ic, ic);
  l->setSpacing(8);
  return k;
}

}  // namespace

// An error handed in becomes the first hataMetni_, so it is on show as soon as stilUygula has run;
// without one the error label starts hidden.
GirisEkrani::GirisEkrani(std::optional<QString> ilkHata, QWidget *ust)
    : QWidget(ust), ilkHata_(std::move(ilkHata)) {
  setObjectName(QStringLiteral("GirisEkrani"));
  hataMetni_ = ilkHata_.value_or(QString());
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(this, ogeler::Rol::acikPencere);
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(0, 0, 0, 0);
  dikey->setSpacing(0);

  // These builders assign the pointers that the connections, the tab order and stilUygula
  // dereference, so they have to run first.
  dikey->addWidget(ustCubukKur());
  dikey->addWidget(ortaAlan(), 1);
  dikey->addWidget(altCubukKur());

  // The button and Return in either field lead to the same coroutine. It starts at once and goes
  // on after the returned task is dropped.
  connect(giris_, &QPushButton::clicked, this, [this] { _giris(); });
  connect(kimlik_, &QLineEdit::returnPressed, this, [this] { _giris(); });
  connect(sifre_, &QLineEdit::returnPressed, this, [this] { _giris(); });
  // Without a navigator the click does nothing; the new screen is created only once there is one
  // to take it.
  connect(kayitOl_, &QPushButton::clicked, this, [] {
    if (auto *g = tablet_guncelleme::tabletGezgini()) g->itele(new KayitEkrani);
  });
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { stilUygula(); });

  setTabOrder(kimlik_, sifre_);
  setTabOrder(sifre_, giris_);
  kimlik_->setFocus();
  // This ends in guncelle, so the initial state reaches the widgets here, with the place choice
  // still hidden.
  stilUygula();
  // Comes last because its answer may call guncelle, which needs the finished widgets. The screen
  // is usable while the answer is awaited.
  _merkezDenetle();
}

QWidget *GirisEkrani::ustCubukKur() {
  auto *ustCubuk = new QFrame(this);
  ustCubuk->setObjectName(QStringLiteral("ustCubuk"));
  ogeler::rol(ustCubuk, ogeler::Rol::yuzeySatiri);
  auto *ustSatir = new QHBoxLayout(ustCubuk);
  ustSatir->setContentsMargins(16, 10, 16, 10);
  ustSatir->addStretch();
  // The 36 pixel square becomes a circle through the 18 pixel radius that stilUygula gives it;
  // change both together.
  rozet_ = new QLabel(QStringLiteral("K"), ustCubuk);
  rozet_->setFixedSize(36, 36);
  rozet_->setAlignment(Qt::AlignCenter);
  ustSatir->addWidget(rozet_);
  ustSatir->addSpacing(8);
  auto *marka = new QLabel(QStringLiteral("Velnora"), ustCubuk);
  ogeler::rol(marka, ogeler::Rol::metin, QStringLiteral("font-size:18pt;font-weight:bold;"));
  ustSatir->addWidget(marka);
  ustSatir->addStretch();
  return ustCubuk;
}

// The column grows with the window up to 448 pixels, then the stretches on both sides take the
// rest and keep it centred. With 1000 pixels of content width, 968 remain inside the margins, so
// about 260 are left on each side.
QWidget *GirisEkrani::ortaAlan() {
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  auto *orta = new QWidget;
  orta->setObjectName(QStringLiteral("orta"));
  ogeler::rol(orta, ogeler::Rol::acikPencere);
  auto *ortaSatir = new QHBoxLayout(orta);
  ortaSatir->setContentsMargins(16, 32, 16, 32);
  auto *sutun = new QWidget(orta);
  sutun->setMaximumWidth(448);
  auto *s = new QVBoxLayout(sutun);
  s->setContentsMargins(0, 0, 0, 0);
  s->setSpacing(16);
  ortaSatir->addStretch();
  ortaSatir->addWidget(sutun, 1);
  ortaSatir->addStretch();

  auto *baslik = new QLabel(QStringLiteral("İşletme ve kurye girişi"), sutun);
  renk::stilVer(baslik, QStringLiteral("font-size:20pt;font-weight:bold;"));
  s->addWidget(baslik);

  s->addWidget(girisKarti(sutun));
  s->addWidget(baglantiKarti(sutun));
  s->addStretch();
  // The content widget was created without a parent; the scroll area takes ownership of it here,
  // after its layout is complete.
  kaydirma->setWidget(orta);
  return kaydirma;
}

QWidget *GirisEkrani::girisKarti(QWidget *sutun) {
  auto *kart = _kart(24, sutun);
  // The cast holds because _kart installs a QVBoxLayout.
  auto *k = static_cast<QVBoxLayout *>(kart->layout());
  auto *kartBaslik = new QLabel(QStringLiteral("Giriş yap"), kart);
  renk::stilVer(kartBaslik, QStringLiteral("font-size:18pt;font-weight:bold;"));
  k->addWidget(kartBaslik);

  // Place choice, on a headquarters computer only.
  k->addWidget(yerSecimiKur(kart));

  k->addWidget(new QLabel(QStringLiteral("Telefon, e-posta veya Firma No"), kart));
  kimlik_ = new QLineEdit(kart);
  kimlik_->setObjectName(QStringLiteral("kimlik"));
  kimlik_->setMinimumHeight(36);
  k->addWidget(kimlik_);
  k->addWidget(new QLabel(QStringLiteral("Şifre"), kart));
  k->addWidget(sifreAlaniKur(kart));

  // Both message labels start empty, and guncelle hides whichever has no text, so they take no
  // room in the card.
  hata_ = new QLabel(kart);
  hata_->setObjectName(QStringLiteral("hata"));
  hata_->setWordWrap(true);
  ogeler::rol(hata_, ogeler::Rol::hata, QStringLiteral("font-size:14pt;"));
  k->addWidget(hata_);
  bilgi_ = new QLabel(kart);
  bilgi_->setObjectName(QStringLiteral("bilgi"));
  bilgi_->setWordWrap(true);
  k->addWidget(bilgi_);

  giris_ = new QPushButton(QStringLiteral("Giriş yap"), kart);
  giris_->setObjectName(QStringLiteral("girisDugmesi"));
  giris_->setMinimumHeight(42);
  giris_->setCursor(Qt::PointingHandCursor);
  k->addWidget(giris_);

  auto *altSatir = new QHBoxLayout;
  auto *unuttum = _baglanti(QStringLiteral("Şifremi unuttum"), ogeler::Vurgu::ikincil, false, kart);
  unuttum->setObjectName(QStringLiteral("sifremiUnuttum"));
  altSatir->addWidget(unuttum);
  altSatir->addStretch();
  kayitOl_ = new QPushButton(QStringLiteral("Kayıt ol"), kart);
  kayitOl_->setObjectName(QStringLiteral("kayitOl"));
  kayitOl_->setFlat(true);
  kayitOl_->setCursor(Qt::PointingHandCursor);
  altSatir->addWidget(kayitOl_);
  k->addLayout(altSatir);
  connect(unuttum, &QLabel::linkActivated, this, [this] { _sifremiUnuttum(); });
  return kart;
}

// A click stores a key, "merkez" or "isletme", and redraws. guncelle compares the same strings to
// mark the chosen button and _giris passes the key on, so a changed spelling must be changed in
// those places too.
QWidget *GirisEkrani::yerSecimiKur(QWidget *kart) {
  yerSecimi_ = new QWidget(kart);
  yerSecimi_->setObjectName(QStringLiteral("yerSecimi"));
  yerSecimi_->setAccessibleName(QStringLiteral("Giriş yeri"));
  auto *yer = new QHBoxLayout(yerSecimi_);
  yer->setContentsMargins(0, 0, 0, 0);
  yer->setSpacing(0);
  merkezYeri_ = new QPushButton(QStringLiteral("🏛 Merkez"), yerSecimi_);
  merkezYeri_->setObjectName(QStringLiteral("merkezYeri"));
  isletmeYeri_ = new QPushButton(QStringLiteral("🏪 İşletme"), yerSecimi_);
  isletmeYeri_->setObjectName(QStringLiteral("isletmeYeri"));
  yer->addWidget(merkezYeri_, 1);
  yer->addWidget(isletmeYeri_, 1);
  connect(merkezYeri_, &QPushButton::clicked, this, [this] {
    secilenYer_ = QStringLiteral("merkez");
    guncelle();
  });
  connect(isletmeYeri_, &QPushButton::clicked, this, [this] {
    secilenYer_ = QStringLiteral("isletme");
    guncelle();
  });
  return yerSecimi_;
}

QLineEdit *GirisEkrani::sifreAlaniKur(QWidget *kart) {
  sifre_ = new QLineEdit(kart);
  sifre_->setObjectName(QStringLiteral("sifre"));
  sifre_->setMinimumHeight(36);
  sifre_->setEchoMode(QLineEdit::Password);
  // A layout set on the line edit itself puts the button inside the field, pushed to the right end
  // by the stretch.
  auto *sifreSatiri = new QHBoxLayout(sifre_);
  sifreSatiri->setContentsMargins(0, 0, 6, 0);
  sifreSatiri->addStretch();
  goster_ = new QPushButton(QStringLiteral("Göster"), sifre_);
  goster_->setObjectName(QStringLiteral("goster"));
  goster_->setFlat(true);
  goster_->setCursor(Qt::PointingHandCursor);
  // Without focus of its own the button leaves the caret in the password field when clicked, and
  // Tab passes it by.
  goster_->setFocusPolicy(Qt::NoFocus);
  sifreSatiri->addWidget(goster_);
  // Reserves 56 pixels at the right so that typed text does not run beneath the button.
  sifre_->setTextMargins(0, 0, 56, 0);
  connect(goster_, &QPushButton::clicked, this, [this] {
    sifreGorunur_ = !sifreGorunur_;
    guncelle();
  });
  return sifre_;
}

QWidget *GirisEkrani::baglantiKarti(QWidget *sutun) {
  auto *kart2 = _kart(16, sutun);
  auto *k2 = static_cast<QVBoxLayout *>(kart2->layout());
  // The helper captures locals by reference, which holds because it is called only while this
  // method runs.
  auto satir = [&](const QString &metin, QLabel *bag) {
    auto *h = new QHBoxLayout;
    h->setSpacing(0);
    h->addWidget(new QLabel(metin, kart2));
    h->addWidget(bag);
    h->addStretch();
    k2->addLayout(h);
  };
  auto *indir = _baglanti(QStringLiteral("İşletmeler için"), ogeler::Vurgu::metin, true, kart2);
  auto *velnora = _baglanti(QStringLiteral("Velnora"), ogeler::Vurgu::velnora, true, kart2);
  satir(QStringLiteral("Uygulamaları indirmek ya da tanıtım için: "), indir);
  satir(QStringLiteral("Sipariş vermek mi istiyorsunuz? "), velnora);
  // The handlers ignore the link's own target and open a fixed path.
  connect(indir, &QLabel::linkActivated, this, [] { isletme_ekleri::webdeAc(QStringLiteral("/#indir")); });
  connect(velnora, &QLabel::linkActivated, this, [] { isletme_ekleri::webdeAc(QStringLiteral("/bolge")); });
  return kart2;
}

QWidget *GirisEkrani::altCubukKur() {
  auto *alt = new QFrame(this);
  alt->setObjectName(QStringLiteral("altCubuk"));
  ogeler::rol(alt, ogeler::Rol::ustCizgiliYuzey);
  auto *altH = new QHBoxLayout(alt);
  altH->setContentsMargins(16, 8, 16, 8);
  altH->setSpacing(12);
  altH->addStretch();
  // The year is read once, when the screen is built.
  auto *telif = new QLabel(QStringLiteral("© %1 Velnora").arg(QDate::currentDate().year()), alt);
  ogeler::rol(telif, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  altH->addWidget(telif);
  auto *gizlilik = _baglanti(QStringLiteral("Gizlilik ve KVKK"), ogeler::Vurgu::ikincil, false, alt);
  auto *silme = _baglanti(QStringLiteral("Hesap silme"), ogeler::Vurgu::ikincil, false, alt);
  altH->addWidget(gizlilik);
  altH->addWidget(silme);
  altH->addStretch();
  connect(gizlilik, &QLabel::linkActivated, this,
          [] { isletme_ekleri::webdeAc(QStringLiteral("/gizlilik")); });
  connect(silme, &QLabel::linkActivated, this,
          [] { isletme_ekleri::webdeAc(QStringLiteral("/hesap-silme")); });
  return alt;
}

// Runs at construction and again on each theme change. It finishes with guncelle because the place
// buttons and the sign-in button get their roles there, depending on the state.
void GirisEkrani::stilUygula() {
  ogeler::rol(rozet_, ogeler::Rol::rozet,
              QStringLiteral("border-radius:18px;font-size:18pt;font-weight:bold;"));
  ogeler::rol(goster_, ogeler::Rol::baglanti, QStringLiteral("QPushButton{font-size:12px;}"));
  ogeler::rol(kayitOl_, ogeler::Rol::baglanti, QStringLiteral("QPushButton{text-decoration:underline;}"));
  ogeler::rol(bilgi_, ogeler::Rol::markaMetni, QStringLiteral("font-size:14pt;"));
  guncelle();
}

// Copies the state members to the widgets and changes no state, so it may be called any number of
// times. The typed identity and password are left alone. Call it after a state change, or the
// screen keeps showing the old state.
void GirisEkrani::guncelle() {
  yerSecimi_->setVisible(merkezBilgisayari_);
  auto yerStili = [](QPushButton *b, bool secili) {
    ogeler::rol(b, secili ? ogeler::Rol::seciliSecenek : ogeler::Rol::secenek,
                QStringLiteral("QPushButton{padding:8px;}"));
  };
  yerStili(merkezYeri_, secilenYer_ == QLatin1String("merkez"));
  yerStili(isletmeYeri_, secilenYer_ == QLatin1String("isletme"));
  sifre_->setEchoMode(sifreGorunur_ ? QLineEdit::Normal : QLineEdit::Password);
  goster_->setText(sifreGorunur_ ? QStringLiteral("Gizle") : QStringLiteral("Göster"));
  hata_->setText(hataMetni_);
  hata_->setVisible(!hataMetni_.isEmpty());
  bilgi_->setText(bilgiMetni_);
  bilgi_->setVisible(!bilgiMetni_.isEmpty());
  giris_->setText(mesgul_ ? QStringLiteral("Giriş yapılıyor...") : QStringLiteral("Giriş yap"));
  giris_->setEnabled(!mesgul_);
  // Disabled exactly while busy: the role dims the text then.
  ogeler::rol(giris_, ogeler::Rol::gecisDugmesi,
              QStringLiteral("QPushButton{border-radius:4px;font-size:15pt;}"));
}

// The flag only ever goes from false to true here: a negative answer, a failure or a closed screen
// leaves things as they are.
QCoro::Task<> GirisEkrani::_merkezDenetle() {
  QPointer<GirisEkrani> ben(this);
  bool evet = false;
  try {
    evet = co_await merkez::merkezCihaziMi();
  } catch (...) {
    // A failed check counts as no headquarters computer.
  }
  // The pointer is tested before any member is written, since the screen may have been destroyed
  // during the wait.
  if (!ben || !evet) co_return;
  merkezBilgisayari_ = true;
  guncelle();
}

QCoro::Task<> GirisEkrani::_giris() {
  // The disabled button is not enough: Return in a field still gets here while a sign-in is
  // running.
  if (mesgul_) co_return;
  QPointer<GirisEkrani> ben(this);
  // Set before the first wait, so that a second call made during it is turned away.
  mesgul_ = true;
  hataMetni_.clear();
  bilgiMetni_.clear();
  guncelle();
  // Must precede girisYap. On other computers no choice is passed, although secilenYer_ still
  // holds its default "merkez".
  merkez::girisSecimiAyarla(merkezBilgisayari_ ? std::optional<QString>(secilenYer_) : std::nullopt);
  // The texts are copied before the wait, so typing during the sign-in does not alter the attempt.
  const QString kimlik = kimlik_->text();
  const QString sifre = sifre_->text();
  QString hata;
  try {
    co_await Oturum::girisYap(kimlik, sifre);
  } catch (const GirisHatasi &h) {
    hata = h.mesaj;
  } catch (...) {
    hata = QStringLiteral("Giriş yapılamadı. İnternet bağlantısını kontrol edin.");
  }
  // The screen may be gone by now, for instance replaced after a successful sign-in, and then
  // nothing is left to update.
  if (!ben) co_return;
  // After a success this text is empty, which keeps the error label hidden.
  hataMetni_ = hata;
  mesgul_ = false;
  guncelle();
}

// Does nothing while a sign-in is running. Old messages are cleared and redrawn before the
// request, so an earlier result does not stand beside the new one.
QCoro::Task<> GirisEkrani::_sifremiUnuttum() {
  if (mesgul_) co_return;
  QPointer<GirisEkrani> ben(this);
  hataMetni_.clear();
  bilgiMetni_.clear();
  const QString kimlik = kimlik_->text();
  // Trimming serves this test alone: an entry of spaces counts as empty, while a real entry is
  // passed on as typed.
  if (kimlik.trimmed().isEmpty()) {
    hataMetni_ = QStringLiteral("Önce telefon numaranızı (ya da e-postanızı) yazın.");
    guncelle();
    co_return;
  }
  guncelle();
  QString hata, bilgi;
  try {
    co_await Oturum::sifreSifirla(kimlik);
    // The wording holds whether or not the account exists, so the answer does not tell which.
    bilgi = QStringLiteral(
        "Hesabınız kayıtlıysa şifre sıfırlama bağlantısı e-postanıza gönderildi (spam klasörünü de kontrol "
        "edin).");
  } catch (const GirisHatasi &h) {
    hata = h.mesaj;
  } catch (...) {
    hata = QStringLiteral("Şifre sıfırlama gönderilemedi.");
  }
  if (!ben) co_return;
  // The notice is set only when the request did not throw, so an error and a notice never appear
  // together.
  hataMetni_ = hata;
  bilgiMetni_ = bilgi;
  guncelle();
}

/*
 * Shows the registration form for an "araci" or "firma" account, checks the entries and carries
 * out the registration. tur_ selects the account kind, and guncelle turns it and the other state
 * members into texts, visibility and the page on view. The same field widgets are moved between a
 * one-column and a two-column arrangement when the width crosses 768 pixels. Sending takes a
 * snapshot of the form, validates it, opens or re-enters the account, creates the record and signs
 * out again. During that time a shared flag is raised, and a non-empty sonuc_ finally switches to
 * the result page.
 */
#include "ekranlar/kayit_ekrani.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ekranlar/ekranlar_arka.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/metin.h"
#include "zemvar/oturum.h"

namespace kayit_ekrani {

// One value for the whole program, created at the first call and handed out by reference. _gonder
// raises it before the account is opened and lowers it after signing out.
GozlenenMantik &kayitSuruyor() {
  static GozlenenMantik deger;
  return deger;
}

namespace {
// Keeps the ASCII digits 0 to 9 and drops the rest, including digits of other scripts: "0532 12a"
// gives "053212".
QString _rakamlar(const QString &s) {
  QString r;
  for (QChar c : s)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r.append(c);
  return r;
}
}  // namespace

// Groups the digits as 4, 3, 2 and 2: "05321234567" becomes "0532 123 45 67" and the partial
// "05321" becomes "0532 1". Formatting a formatted number again changes nothing, which lets the
// phone field run it after each edit.
QString telefonBicimi(const QString &girdi) {
  // Digits after the eleventh are dropped, which is also the total of the group sizes below.
  const QString r = _rakamlar(girdi).left(11);
  QStringList gruplar;
  int i = 0;
  for (int boy : {4, 3, 2, 2}) {
    // Stopping when the digits run out avoids empty groups, which would leave trailing spaces in a
    // partly typed number.
    if (i >= r.size()) break;
    gruplar << r.mid(i, boy);
    i += boy;
  }
  return gruplar.join(QLatin1Char(' '));
}

// Returns the message for the first rule that fails, or an empty string when the form may be sent.
// The order of the checks therefore decides which problem the user sees first. The terms box is
// not part of the form and is checked in _gonder.
QString denetle(const Form &f) {
  const bool araci = f.tur == QLatin1String("araci");
  if (f.adSoyad.trimmed().isEmpty() || f.firmaAdi.trimmed().isEmpty())
    return araci ? QStringLiteral("Ad soyad ve kurum adı zorunlu.")
                 : QStringLiteral("Ad soyad ve firma adı zorunlu.");
  const QString tel = _rakamlar(f.telefon);
  // The digits are counted without spaces: "0532 123 45 67" has 11 and passes, "532 123 45 67" has
  // 10 and fails.
  if (tel.size() != 11 || !tel.startsWith(QLatin1String("05")))
    return QStringLiteral("Telefon numarası 05 ile başlayan 11 haneli olmalı.");
  static const QRegularExpression eposta(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  if (!eposta.match(f.eposta.trimmed()).hasMatch()) return QStringLiteral("Geçerli bir e-posta girin.");
  // The helper returns a message, and an empty one means the number is accepted.
  if (QString vergi = alan_denetimi::vergiNo(f.vergiNo); !vergi.isEmpty()) return vergi;
  // The password is measured untrimmed, as it is later sent, so spaces count as characters.
  if (f.sifre.size() < 6) return QStringLiteral("Şifre en az 6 karakter olmalı.");
  return {};
}

}  // namespace kayit_ekrani

namespace {

QLabel *_bolumBasligi(const QString &metin, QWidget *ust) {
  // The parameter has the same name as the namespace; a name before :: is looked up among
  // namespaces and types, so the call still finds the function.
  auto *l = new QLabel(metin::buyukTr(metin), ust);
  ogeler::rol(l, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;font-weight:600;margin-top:8px;"));
  return l;
}

// A card made of a button holding a layout of labels. A button sizes itself
// by its own text, which the card has not: here its size is its layout's, so
// a line that wraps at a narrow width makes the card taller instead of being
// cut.
class KartDugmesi : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override {
    // expandedTo keeps a minimum height set by the caller in force when the labels need less. A
    // card without a layout behaves as an ordinary button.
    return layout() ? layout()->totalSizeHint().expandedTo(minimumSize()) : QPushButton::sizeHint();
  }
  QSize minimumSizeHint() const override {
    return layout() ? layout()->totalMinimumSize() : QPushButton::minimumSizeHint();
  }
  bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
  // The surrounding layout asks this for the height at a given width, and the answer grows when
  // the labels wrap onto more lines.
  int heightForWidth(int genislik) const override {
    return layout() ? layout()->totalHeightForWidth(genislik) : QPushButton::heightForWidth(genislik);
  }
};

// Bundles label, field and optional note in one widget, so that yerlesimKur can move an entry
// between grid cells as a unit. A caller that must change the label later receives it through
// etiketCikti.
QWidget *_alan(const QString &etiket, QLineEdit *giris, const QString &not_, QWidget *ust,
               QLabel **etiketCikti = nullptr) {
  auto *w = new QWidget(ust);
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  auto *e = new QLabel(etiket, w);
  if (etiketCikti) *etiketCikti = e;
  l->addWidget(e);
  // The fields are created without a parent; from here on the wrapper owns its field.
  giris->setParent(w);
  giris->setMinimumHeight(34);
  l->addWidget(giris);
  // An entry without a note gets no label for it, so no gap appears below the field.
  if (!not_.isEmpty()) {
    auto *n = new QLabel(not_, w);
    // A note never widens its column past the field beside it.
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    l->addWidget(n);
  }
  return w;
}

}  // namespace

// The page builders fill the pointers that yerlesimKur and guncelle use, so those two calls must
// stay at the end.
KayitEkrani::KayitEkrani(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("KayitEkrani"));
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(this, ogeler::Rol::acikGecis);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  ogeler::rol(kaydirma, ogeler::Rol::saydamZemin);
  dis->addWidget(kaydirma);
  auto *ic = new QWidget;
  ic->setObjectName(QStringLiteral("kayitIc"));
  ogeler::rol(ic, ogeler::Rol::saydamZemin);
  auto *icSatir = new QHBoxLayout(ic);
  icSatir->setContentsMargins(16, 24, 16, 24);
  auto *kart = new QFrame(ic);
  kart->setObjectName(QStringLiteral("kayitKarti"));
  // The card stops growing at 1024 pixels, and the stretches on either side then keep it centred.
  kart->setMaximumWidth(1024);
  ogeler::rol(kart, ogeler::Rol::yuzey, QStringLiteral("#kayitKarti{border-radius:16px;}"));
  icSatir->addStretch();
  icSatir->addWidget(kart, 1);
  icSatir->addStretch();
  kaydirma->setWidget(ic);

  auto *kartSatir = new QHBoxLayout(kart);
  kartSatir->setContentsMargins(0, 0, 0, 0);
  kartSatir->setSpacing(0);

  // The introduction (wide layout only), then the form and the result view.
  kartSatir->addWidget(tanitimAlani(kart));
  // Both page builders use the stack as parent, so it has to exist before they are called.
  yigin_ = new QStackedWidget(kart);
  kartSatir->addWidget(yigin_, 1);
  // The order gives the form index 0 and the result index 1, the numbers guncelle switches
  // between.
  yigin_->addWidget(formSayfasi());
  yigin_->addWidget(sonucSayfasi());
  yerlesimKur();
  guncelle();
}

// The heading and the list are created empty, since their texts depend on the account kind and
// come from guncelle.
QWidget *KayitEkrani::tanitimAlani(QWidget *kart) {
  tanitim_ = new QWidget(kart);
  tanitim_->setObjectName(QStringLiteral("tanitim"));
  tanitim_->setAttribute(Qt::WA_StyledBackground);
  auto *t = new QVBoxLayout(tanitim_);
  t->setContentsMargins(28, 28, 28, 28);
  auto *kucuk = new QLabel(QStringLiteral("VELNORA İŞLETME"), tanitim_);
  ogeler::rol(kucuk, ogeler::Rol::markaUstu, QStringLiteral("font-size:12px;font-weight:bold;"));
  t->addWidget(kucuk);
  tanitimBaslik_ = new QLabel(tanitim_);
  tanitimBaslik_->setWordWrap(true);
  ogeler::rol(tanitimBaslik_, ogeler::Rol::markaUstu, QStringLiteral("font-size:24px;font-weight:800;"));
  t->addWidget(tanitimBaslik_);
  tanitimSatirlar_ = new QLabel(tanitim_);
  tanitimSatirlar_->setWordWrap(true);
  ogeler::rol(tanitimSatirlar_, ogeler::Rol::markaUstu, QStringLiteral("font-size:14px;"));
  t->addWidget(tanitimSatirlar_);
  t->addStretch();
  kuryeNotu_ =
      new QLabel(QStringLiteral("Kurye misiniz? Kurye uygulamasını indirip oradan kayıt olun."), tanitim_);
  kuryeNotu_->setWordWrap(true);
  ogeler::rol(kuryeNotu_, ogeler::Rol::markaUstu, QStringLiteral("font-size:12px;"));
  t->addWidget(kuryeNotu_);
  return tanitim_;
}

QWidget *KayitEkrani::formSayfasi() {
  auto *formW = new QWidget(yigin_);
  auto *f = new QVBoxLayout(formW);
  f->setContentsMargins(28, 28, 28, 28);
  f->setSpacing(8);
  auto *b1 = new QLabel(QStringLiteral("Kayıt ol"), formW);
  renk::stilVer(b1, QStringLiteral("font-size:22px;font-weight:bold;"));
  f->addWidget(b1);
  f->addWidget(new QLabel(QStringLiteral("Birkaç bilgiyle hesabınızı açın."), formW));

  f->addWidget(araciKartiKur(formW));
  f->addWidget(_bolumBasligi(QStringLiteral("Hesap türü"), formW));
  f->addWidget(isyeriKartiKur(formW));

  araciBilgi_ = new QLabel(
      QStringLiteral("Hazırda çalışan bir kurye işletmeniz varsa: kaydınız onaylanınca Aracı paneli › "
                     "<b>Kayıtları aktar</b>'dan kurye listenizi, dükkânlarınızı ve geçmiş paketlerinizi "
                     "Excel / CSV ile yükleyin. Kuryelerinize ve dükkânlarınıza hazır davet mesajı verilir."),
      formW);
  araciBilgi_->setObjectName(QStringLiteral("araciBilgi"));
  araciBilgi_->setWordWrap(true);
  ogeler::rol(araciBilgi_, ogeler::Rol::bilgiKenarli, QStringLiteral("border-radius:8px;padding:10px;"));
  f->addWidget(araciBilgi_);

  f->addWidget(_bolumBasligi(QStringLiteral("Kişisel bilgiler"), formW));
  // Creates the line edits that the _alan calls below wrap, so it must come before them.
  alanGirisleriKur();
  // The position in alanlar_ has meaning: 0 to 3 go into the personal grid and 4 and 5 into the
  // business grid, by fixed index in yerlesimKur.
  alanlar_[0] = _alan(QStringLiteral("Ad soyad"), adSoyad_, {}, formW);
  alanlar_[1] = _alan(QStringLiteral("Cep telefonu"), telefon_, {}, formW);
  alanlar_[2] = _alan(QStringLiteral("E-posta"), eposta_, {}, formW);
  alanlar_[3] = _alan(QStringLiteral("Şifre"), sifre_, QStringLiteral("En az 6 karakter"), formW);
  // The grid stays empty here; yerlesimKur places the entries, and does so again when the layout
  // changes.
  kisiselIzgara_ = new QGridLayout;
  kisiselIzgara_->setHorizontalSpacing(12);
  // Two entries on a row share it evenly, whatever their labels and notes.
  for (int i = 0; i < 2; ++i) kisiselIzgara_->setColumnStretch(i, 1);
  f->addLayout(kisiselIzgara_);
  kurumBaslik_ = _bolumBasligi(QStringLiteral("İşyeri bilgileri"), formW);
  f->addWidget(kurumBaslik_);
  // The label is kept because guncelle renames it with the account kind.
  alanlar_[4] = _alan(QStringLiteral("İşyeri adı"), firmaAdi_, {}, formW, &kurumAdiEtiketi_);
  alanlar_[5] = _alan(QStringLiteral("Vergi numarası"), vergiNo_,
                      QStringLiteral("10 hane (şahıs işletmesinde 11 haneli TC no)"), formW);
  // The tax number is checked as it is typed, its message under the field.
  denetim_ = new AlanDenetimi(this);
  // This check gives its message while typing, whereas kayit_ekrani::denetle decides on sending.
  denetim_->ekle(vergiNo_, alan_denetimi::vergiNoKurali());
  kurumIzgara_ = new QGridLayout;
  kurumIzgara_->setHorizontalSpacing(12);
  for (int i = 0; i < 2; ++i) kurumIzgara_->setColumnStretch(i, 1);
  f->addLayout(kurumIzgara_);

  f->addLayout(kosulSatiriKur(formW));
  hataEtiketi_ = new QLabel(formW);
  hataEtiketi_->setObjectName(QStringLiteral("hata"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hataCercevesi, QStringLiteral("border-radius:8px;padding:8px;"));
  f->addWidget(hataEtiketi_);
  // Caption and enabled state are left to guncelle, since they depend on the account kind, the
  // terms box and a running registration.
  gonder_ = new QPushButton(formW);
  gonder_->setObjectName(QStringLiteral("gonder"));
  gonder_->setMinimumHeight(42);
  connect(gonder_, &QPushButton::clicked, this, [this] { _gonder(); });
  f->addWidget(gonder_);
  not_ = new QLabel(formW);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  f->addWidget(not_);
  auto *girisSatiri = new QHBoxLayout;
  girisSatiri->addWidget(new QLabel(QStringLiteral("Zaten hesabınız var mı? "), formW));
  auto *girisBag = new QPushButton(QStringLiteral("Giriş yap"), formW);
  girisBag->setObjectName(QStringLiteral("girisYap"));
  girisBag->setFlat(true);
  connect(girisBag, &QPushButton::clicked, this, [this] { _geri(); });
  girisSatiri->addWidget(girisBag);
  girisSatiri->addStretch();
  f->addLayout(girisSatiri);
  f->addStretch();
  return formW;
}

// Choosing this card sets the kind to "araci", after which guncelle hides the card itself. The way
// back is the other card, which stays visible.
QPushButton *KayitEkrani::araciKartiKur(QWidget *formW) {
  auto *araciDugme = new KartDugmesi(formW);
  araciDugme->setObjectName(QStringLiteral("araciKarti"));
  auto *ak = new QVBoxLayout(araciDugme);
  auto *ak1 =
      new QLabel(QStringLiteral("🛵 Kurye işletmeniz mi var? İşletmenizle kaydolun"), araciDugme);
  ak1->setWordWrap(true);
  ogeler::rol(ak1, ogeler::Rol::duz, QStringLiteral("font-weight:bold;"));
  auto *ak2 = new QLabel(QStringLiteral("Kuryelerinizi, hizmet verdiğiniz dükkânları ve geçmiş paketlerinizi "
                                        "Excel ile getirin; sisteme aracı firma olarak katılın."),
                         araciDugme);
  ak2->setWordWrap(true);
  ogeler::rol(ak2, ogeler::Rol::duz);
  ak->addWidget(ak1);
  ak->addWidget(ak2);
  araciDugme->setMinimumHeight(72);
  // The role can be fixed here because the card is on view only while it is not chosen.
  ogeler::rol(araciDugme, ogeler::Rol::uyariSecili,
              QStringLiteral("QPushButton{border-radius:10px;text-align:left;}"));
  araciKarti_ = araciDugme;
  connect(araciDugme, &QPushButton::clicked, this, [this] {
    tur_ = QStringLiteral("araci");
    guncelle();
  });
  return araciDugme;
}

// Unlike the other card this one stays visible for both kinds, so its role, chosen or not, is set
// in guncelle.
QPushButton *KayitEkrani::isyeriKartiKur(QWidget *formW) {
  isyeriKarti_ = new KartDugmesi(formW);
  isyeriKarti_->setObjectName(QStringLiteral("isyeriKarti"));
  auto *ik = new QHBoxLayout(isyeriKarti_);
  auto *ikSimge = new QLabel(QStringLiteral("🏪"), isyeriKarti_);
  ogeler::rol(ikSimge, ogeler::Rol::duz, QStringLiteral("font-size:22px;"));
  ik->addWidget(ikSimge);
  auto *ikMetin = new QLabel(
      QStringLiteral("<b>İşyeri</b><br>Restoran, kafe, market… Kendi kuryeleriniz ve paketleriniz."),
      isyeriKarti_);
  ikMetin->setWordWrap(true);
  ogeler::rol(ikMetin, ogeler::Rol::duz);
  ik->addWidget(ikMetin, 1);
  isyeriKarti_->setMinimumHeight(64);
  connect(isyeriKarti_, &QPushButton::clicked, this, [this] {
    tur_ = QStringLiteral("firma");
    guncelle();
  });
  return isyeriKarti_;
}

// Creates the line edits without parents; _alan adopts them later. The input hints steer an
// on-screen keyboard and restrict nothing, so the contents are still checked before sending.
void KayitEkrani::alanGirisleriKur() {
  adSoyad_ = new QLineEdit;
  adSoyad_->setObjectName(QStringLiteral("adSoyad"));
  telefon_ = new QLineEdit;
  telefon_->setObjectName(QStringLiteral("telefon"));
  telefon_->setPlaceholderText(QStringLiteral("05xx xxx xx xx"));
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  eposta_ = new QLineEdit;
  eposta_->setObjectName(QStringLiteral("eposta"));
  eposta_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  sifre_ = new QLineEdit;
  sifre_->setObjectName(QStringLiteral("sifre"));
  sifre_->setEchoMode(QLineEdit::Password);
  firmaAdi_ = new QLineEdit;
  firmaAdi_->setObjectName(QStringLiteral("firmaAdi"));
  vergiNo_ = new QLineEdit;
  vergiNo_->setObjectName(QStringLiteral("vergiNo"));
  vergiNo_->setInputMethodHints(Qt::ImhDigitsOnly);
  // Refuses typed characters other than digits and stops at 11. Shorter numbers pass here, and
  // vergiNo judges them later. The field owns the validator.
  vergiNo_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), vergiNo_));
  vergiNo_->setMaxLength(11);
  // textEdited reports the user's edits and not setText, so writing the formatted text back does
  // not call this handler again.
  connect(telefon_, &QLineEdit::textEdited, this, [this](const QString &m) {
    const QString b = kayit_ekrani::telefonBicimi(m);
    if (b != m) telefon_->setText(b);
    // Formatting can add a space before the caret, as when "05321" becomes "0532 1"; placing the
    // caret at the end lets typing go on after the last digit.
    telefon_->setCursorPosition(telefon_->text().size());
  });
  goster_ = new QPushButton(QStringLiteral("Göster"), sifre_);
  goster_->setObjectName(QStringLiteral("goster"));
  goster_->setFlat(true);
  // Keeps the caret in the password field when the text is shown or hidden.
  goster_->setFocusPolicy(Qt::NoFocus);
  auto *gs = new QHBoxLayout(sifre_);
  gs->setContentsMargins(0, 0, 6, 0);
  gs->addStretch();
  gs->addWidget(goster_);
  sifre_->setTextMargins(0, 0, 56, 0);
  connect(goster_, &QPushButton::clicked, this, [this] {
    sifreGorunur_ = !sifreGorunur_;
    guncelle();
  });
}

// The sentence is a label beside the box because a check box caption can neither wrap nor carry
// links.
QHBoxLayout *KayitEkrani::kosulSatiriKur(QWidget *formW) {
  auto *kosulSatiri = new QHBoxLayout;
  kosullar_ = new QCheckBox(formW);
  kosullar_->setObjectName(QStringLiteral("kosullar"));
  kosulSatiri->addWidget(kosullar_, 0, Qt::AlignTop);
  auto *kosulMetni = new QLabel(
      QStringLiteral(
          "<a href=\"/gizlilik\">KVKK aydınlatma metnini</a> okudum; <a href=\"/kosullar\">kullanım "
          "koşullarını</a> kabul ediyorum (Velnora İşletme yalnız uygulama sağlayıcıdır; paket kaybı, kaza, "
          "iade, sigorta ve ödemeler taraflar arasındadır)."),
      formW);
  kosulMetni->setWordWrap(true);
  // The link's href is the path that gets opened, so editing a target in the text above changes
  // the page.
  connect(kosulMetni, &QLabel::linkActivated, this, [](const QString &yol) { isletme_ekleri::webdeAc(yol); });
  kosulSatiri->addWidget(kosulMetni, 1);
  // The send button depends on this box, so each change has to redraw the state.
  connect(kosullar_, &QCheckBox::toggled, this, [this] { guncelle(); });
  return kosulSatiri;
}

QWidget *KayitEkrani::sonucSayfasi() {
  auto *sonucW = new QWidget(yigin_);
  auto *sv = new QVBoxLayout(sonucW);
  sv->setContentsMargins(28, 28, 28, 28);
  auto *isaret = new QLabel(QStringLiteral("✓"), sonucW);
  isaret->setAlignment(Qt::AlignCenter);
  // A 64 pixel square with a radius of 32 shows as a circle.
  isaret->setFixedSize(64, 64);
  ogeler::rol(isaret, ogeler::Rol::basariVurguRozeti, QStringLiteral("border-radius:32px;font-size:30px;"));
  sv->addWidget(isaret, 0, Qt::AlignHCenter);
  auto *alindi = new QLabel(QStringLiteral("Kaydınız alındı"), sonucW);
  renk::stilVer(alindi, QStringLiteral("font-size:22px;font-weight:bold;"));
  alindi->setAlignment(Qt::AlignCenter);
  sv->addWidget(alindi);
  // Stays empty until a registration succeeds; guncelle then fills it with the message that holds
  // the number.
  sonucEtiketi_ = new QLabel(sonucW);
  sonucEtiketi_->setObjectName(QStringLiteral("sonuc"));
  sonucEtiketi_->setWordWrap(true);
  sonucEtiketi_->setAlignment(Qt::AlignCenter);
  sv->addWidget(sonucEtiketi_);
  auto *numara = new QLabel(
      QStringLiteral(
          "Numaranızı not alın: giriş ekranında telefon ya da e-posta yerine de kullanabilirsiniz."),
      sonucW);
  numara->setWordWrap(true);
  numara->setAlignment(Qt::AlignCenter);
  sv->addWidget(numara);
  auto *don = new QPushButton(QStringLiteral("Giriş ekranına dön"), sonucW);
  don->setObjectName(QStringLiteral("girisEkraninaDon"));
  don->setMinimumHeight(42);
  connect(don, &QPushButton::clicked, this, [this] { _geri(); });
  sv->addWidget(don);
  sv->addStretch();
  return sonucW;
}

// Copies the entries as they stand, without trimming. The validation and _gonder trim the texts
// that need it, and the password remains exactly as typed.
kayit_ekrani::Form KayitEkrani::form() const {
  kayit_ekrani::Form f;
  f.tur = tur_;
  f.adSoyad = adSoyad_->text();
  f.telefon = telefon_->text();
  f.eposta = eposta_->text();
  f.sifre = sifre_->text();
  f.firmaAdi = firmaAdi_->text();
  f.vergiNo = vergiNo_->text();
  return f;
}

void KayitEkrani::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const bool genis = olay->size().width() >= 768;
  // Rearranging happens only when the width crosses the limit, not at each step of a resize.
  if (genis != genis_) {
    genis_ = genis;
    yerlesimKur();
    guncelle();
  }
  // The introduction gets two fifths of the window less 64 pixels: at 1000 pixels that is 400 - 64
  // = 336. It is recomputed on each resize while the layout is wide.
  if (genis_) tanitim_->setFixedWidth(std::clamp(olay->size().width() * 2 / 5 - 64, 0, 1024));
}

// Can be repeated, because the grids are emptied first. Deleting a taken item removes the layout's
// record of the cell; the entry widget stays alive with its text.
void KayitEkrani::yerlesimKur() {
  // Two consecutive entries that are not wide share a row in the wide layout.
  for (auto *izgara : {kisiselIzgara_, kurumIzgara_})
    while (izgara->count()) delete izgara->takeAt(0);
  // Side by side the stretch alone gives the widths (equal columns); one
  // under another each entry takes the row.
  for (QWidget *alan : alanlar_) {
    QSizePolicy p = alan->sizePolicy();
    // Ignored makes the grid disregard the entries' own width wishes, so a long label or note
    // cannot push the columns apart.
    p.setHorizontalPolicy(genis_ ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    alan->setSizePolicy(p);
  }
  if (genis_) {
    // Name and phone share the first row, while e-mail and password below span both columns.
    kisiselIzgara_->addWidget(alanlar_[0], 0, 0, Qt::AlignTop);
    kisiselIzgara_->addWidget(alanlar_[1], 0, 1, Qt::AlignTop);
    kisiselIzgara_->addWidget(alanlar_[2], 1, 0, 1, 2);
    kisiselIzgara_->addWidget(alanlar_[3], 2, 0, 1, 2);
    kurumIzgara_->addWidget(alanlar_[4], 0, 0, Qt::AlignTop);
    kurumIzgara_->addWidget(alanlar_[5], 0, 1, Qt::AlignTop);
  } else {
    for (int i = 0; i < 4; ++i) kisiselIzgara_->addWidget(alanlar_[i], i, 0);
    kurumIzgara_->addWidget(alanlar_[4], 0, 0);
    kurumIzgara_->addWidget(alanlar_[5], 1, 0);
  }
  tanitim_->setVisible(genis_);
}

// Derives what the screen shows from tur_, the flags and the message strings, and leaves what the
// user typed untouched. It must run after a change to any of these, and once before the first
// display, since several labels have no text until then.
void KayitEkrani::guncelle() {
  const bool araci = tur_ == QLatin1String("araci");
  // Only the left corners are rounded, with the 16 pixels of the card, because the form adjoins on
  // the right.
  ogeler::rol(tanitim_, ogeler::Rol::caprazGecis,
              QStringLiteral("#tanitim{border-top-left-radius:16px;border-bottom-left-radius:16px;}"));
  tanitimBaslik_->setText(araci ? QStringLiteral("Kuryelerinizi tek panelden yönetin")
                                : QStringLiteral("Paketleriniz yolda, kontrol sizde"));
  const QStringList satirlar = araci
                                   ? QStringList{QStringLiteral("Kuryeleri işyerlerine gönderin, geri çekin"),
                                                 QStringLiteral("Firma isteklerini tek yerden karşılayın"),
                                                 QStringLiteral("Ortak havuz ve bölgelerle paket paylaşımı"),
                                                 QStringLiteral("Mesai, hakediş ve performans takibi")}
                                   : QStringList{QStringLiteral("Paket havuzu ve otomatik kurye ataması"),
                                                 QStringLiteral("Canlı harita, tahmini teslim ve dönüş"),
                                                 QStringLiteral("Mesai planı ve hakediş hesabı")};
  QStringList isaretli;
  for (const auto &s : satirlar) isaretli << QStringLiteral("✓ ") + s;
  tanitimSatirlar_->setText(isaretli.join(QLatin1Char('\n')));
  araciKarti_->setVisible(!araci);
  ogeler::rol(isyeriKarti_, araci ? ogeler::Rol::kart : ogeler::Rol::seciliKart,
              QStringLiteral("QPushButton{border-radius:10px;text-align:left;}"));
  araciBilgi_->setVisible(araci);
  // Replacing the text bypasses _bolumBasligi, so the capitals have to be applied again here.
  kurumBaslik_->setText(
      metin::buyukTr(araci ? QStringLiteral("Kurum bilgileri") : QStringLiteral("İşyeri bilgileri")));
  kurumAdiEtiketi_->setText(araci ? QStringLiteral("Kurum adı") : QStringLiteral("İşyeri adı"));
  sifre_->setEchoMode(sifreGorunur_ ? QLineEdit::Normal : QLineEdit::Password);
  goster_->setText(sifreGorunur_ ? QStringLiteral("Gizle") : QStringLiteral("Göster"));
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  gonder_->setText(mesgul_ ? QStringLiteral("Kaydediliyor...")
                           : (araci ? QStringLiteral("Kurumu aç") : QStringLiteral("Kayıt ol")));
  // _gonder tests the same two conditions itself, so a call that arrives another way is refused
  // too.
  gonder_->setEnabled(kosullar_->isChecked() && !mesgul_);
  ogeler::rol(gonder_, ogeler::Rol::onayDugmesi,
              QStringLiteral("QPushButton{border-radius:6px;font-size:15px;}"));
  not_->setText(
      (araci ? QStringLiteral("Kurum hesabı") : QStringLiteral("İşyeri kaydı")) +
      QStringLiteral(" yönetici onayından sonra açılır. Telefon numaranız giriş ve iletişim içindir."));
  sonucEtiketi_->setText(sonuc_);
  // A non-empty result shows page 1. Nothing in this code empties sonuc_ again, so the form does
  // not come back on this screen.
  yigin_->setCurrentIndex(sonuc_.isEmpty() ? 0 : 1);
}

// Goes back only if this screen is the one on top. A second click after it has left therefore does
// not remove the screen beneath.
void KayitEkrani::_geri() {
  auto *g = tablet_guncelleme::tabletGezgini();
  if (g && g->rotaSayisi() > 0 && g->currentWidget() == this) g->geriAl();
}

// Validation problems end the run before anything is sent. After that, errors are collected in
// local strings instead of leaving the coroutine, so that the sign-out and the lowering of the
// flag are reached on success and failure alike.
QCoro::Task<> KayitEkrani::_gonder() {
  if (!kosullar_->isChecked() || mesgul_) co_return;
  // A snapshot kept in the coroutine, so edits made during the waits do not mix into the
  // registration.
  const kayit_ekrani::Form f = form();
  // Its outcome is not used here; the check on the next line decides whether sending goes on.
  denetim_->denetle(false);
  const QString hata = kayit_ekrani::denetle(f);
  if (!hata.isEmpty()) {
    hata_ = hata;
    guncelle();
    co_return;
  }
  QPointer<KayitEkrani> ben(this);
  hata_.clear();
  mesgul_ = true;
  guncelle();
  // Raised before the first wait, so that whoever reads the flag sees it during the whole
  // temporary sign-in.
  kayit_ekrani::kayitSuruyor().ayarla(true);
  const QString eposta = f.eposta.trimmed();
  const QString sifre = f.sifre;
  const bool araci = f.tur == QLatin1String("araci");
  QString sonuc, hataMetni;
  try {
    bool yeni = true;
    try {
      co_await ekranlar_arka::hesapAc(eposta, sifre);
    } catch (const GirisHatasi &h) {
      // An address that already has an account is not the end: the run goes on with the typed
      // password. This lets a retry continue when an earlier attempt opened the account but failed
      // to create the record. Other codes are thrown on unchanged to the outer handlers.
      if (h.kod != QLatin1String("EPOSTA_VAR")) throw;
      // A flag carries the case out of the handler because co_await is not allowed inside one.
      yeni = false;
    }
    if (yeni) {
      // For a fresh account a failed sign-in goes straight to the outer handlers and is reported
      // with its own message.
      co_await Oturum::girisYap(eposta, sifre);
    } else {
      bool girdi = true;
      try {
        co_await Oturum::girisYap(eposta, sifre);
      } catch (...) {
        // Reported below as the registration's own refusal.
        girdi = false;
      }
      // One message stands for a wrong password and for other failures of this sign-in, and it
      // does not state that the address is taken.
      if (!girdi)
        throw GirisHatasi(QStringLiteral("KAYIT"),
                          QStringLiteral("Bu bilgilerle kayıt yapılamadı. Bilgilerinizi kontrol edin; "
                                         "hesabınız varsa giriş yapın ya da destekle iletişime geçin."));
    }
    // The service gets bare digits: "0532 123 45 67" is sent as "05321234567". The limit of 128
    // shuts out digits of other scripts, which isDigit alone would accept.
    auto rakam = [](const QString &s) {
      QString r;
      for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) r.append(c);
      return r;
    };
    ekranlar_arka::KayitBilgisi k;
    k.araci = araci;
    k.telefon = rakam(f.telefon);
    k.vergiNo = rakam(f.vergiNo);
    k.adSoyad = f.adSoyad.trimmed();
    k.eposta = eposta;
    k.firmaAdi = f.firmaAdi.trimmed();
    // The record is handed over by move, so k must not be read after this line.
    const QString no = co_await ekranlar_arka::kayitOlustur(std::move(k));
    sonuc = araci ? QStringLiteral("Kaydınız alındı, yönetici onayı bekleniyor. Aracı No: ") + no +
                        QStringLiteral(".")
                  : QStringLiteral("Kaydınız alındı, yönetici onayı bekleniyor. Firma No: ") + no +
                        QStringLiteral(".");
    // An account that already existed did not come from this run, so the verification mail is
    // mentioned only for a new one.
    if (yeni) sonuc += QStringLiteral(" E-postanıza doğrulama bağlantısı gönderildi.");
  } catch (const GirisHatasi &h) {
    hataMetni = h.mesaj;
  } catch (const VeritabaniHatasi &h) {
    // Removes a leading code of capitals and underscores with its colon and space: "AB_C: text"
    // becomes "text". A message without such a prefix is shown whole.
    static const QRegularExpression kod(QStringLiteral("^[A-Z_]+: "));
    hataMetni = QString(h.mesaj).remove(kod);
  } catch (...) {
    hataMetni = QStringLiteral("Kayıt yapılamadı. İnternet bağlantısını kontrol edin.");
  }
  // The short sign-in is always undone, also when the screen was closed.
  try {
    // Stands after the handlers so that it follows every outcome, and uses no member because the
    // screen may already be gone.
    co_await Oturum::cikis();
  } catch (...) {
    // The screen shows the registration's result; a failed clean-up has nothing to offer the user.
  }
  // Lowered only after the sign-out and before the check for a closed screen; otherwise closing
  // the screen midway would leave the flag raised for the rest of the program.
  kayit_ekrani::kayitSuruyor().ayarla(false);
  // From here on members are used, so a destroyed screen ends the run.
  if (!ben) co_return;
  mesgul_ = false;
  // The result text is built only once the record exists, so an empty one means that the attempt
  // failed and hataMetni holds the reason.
  if (sonuc.isEmpty())
    hata_ = hataMetni;
  else
    sonuc_ = sonuc;
  guncelle();
}

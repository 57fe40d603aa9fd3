/*
 * Builds the profile section: a header card that opens and closes a body of personal and business
 * cards, with fields edited in place. Widgets are made once; afterwards _ciz() fills them from the
 * section's state, namely the two records, photo, phone request, busy count and messages. The
 * first show starts three independent reads that fill this state as they arrive. A save runs from
 * a field's callback through _calistirBaslat() to _calistir(), which counts it as busy, awaits its
 * coroutine and shows the note or error. Coroutines hold the section by QPointer, since it may be
 * destroyed while they wait.
 */
#include "isletme_ayar/profil.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include "isletme_ayar/belge_gorsel.h"
#include "isletme_ayar/belgeler.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_isletme_ortak.h"
#include "isletme_ayar/sifre_degistir.h"
#include "isletme_ayar/telefon.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "tema/tema_secici.h"
#include "veri/merkez.h"
#include "veri/ozetli.h"
#include "zemvar/deger.h"
#include "zemvar/isletme_ayar_isletme_ortak.h"
#include "zemvar/oturum.h"

namespace profil_bolumu {

// Removes everything QChar counts as space, so tabs and no-break spaces from pasted text go too:
// "TR12 3456" gives "TR123456".
QString ibanDuz(const QString &iban) {
  QString s;
  s.reserve(iban.size());
  for (QChar c : iban)
    if (!c.isSpace()) s.append(c);
  return s;
}

QString ibanGruplu(const QString &iban) {
  // Blanks already in a stored value would break the groups of four.
  const QString d = ibanDuz(iban);
  QStringList gruplar;
  // mid() stops at the end of the text, so the last group may be shorter: 26 characters give six
  // groups of four and one of two. An empty value gives an empty text.
  for (qsizetype i = 0; i < d.size(); i += 4) gruplar << d.mid(i, 4);
  return gruplar.join(QLatin1Char(' '));
}

// Takes the first character as a reader sees it. A letter with a combining mark or an emoji spans
// several QChars, and cutting after one would show half of it.
QString ilkHarf(const QString &metin) {
  if (metin.isEmpty()) return QStringLiteral("?");
  QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, metin);
  const qsizetype son = f.toNextBoundary();
  // toNextBoundary() gives -1 when it finds none; one QChar is the fallback.
  return metin.left(son > 0 ? son : 1);
}

}  // namespace profil_bolumu

namespace {

using profil_bolumu::ibanGruplu;

// A settings card of the kit: an inner margin of 20, 16 between the
// children, corners of 12; its first child is the bold title.
QFrame *profilKarti(QWidget *ust, QLabel **baslik, QVBoxLayout **duzen) {
  *baslik = new QLabel;
  (*baslik)->setTextFormat(Qt::PlainText);
  renk::stilVer(*baslik, QStringLiteral("font-weight:bold;"));
  auto *k = new GolgeliKart({*baslik}, 16, 20, 12, ust);
  *duzen = k->duzen();
  return k;
}

QLabel *griEtiket(const QString &metin, QWidget *ust) {
  auto *e = new QLabel(metin, ust);
  e->setTextFormat(Qt::PlainText);
  ogeler::rol(e, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  return e;
}

// The header card: the brand gradient with white texts; a press anywhere but
// on the avatar toggles the section.
class BaslikKarti : public QFrame {
 public:
  BaslikKarti(std::function<void()> tik, QWidget *ust) : QFrame(ust), tik_(std::move(tik)) {
    setObjectName(QStringLiteral("profilBasligi"));
    setCursor(Qt::PointingHandCursor);
    // The gradient is painted by hand in paintEvent(), so a theme change shows only after a
    // repaint is asked for.
    connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(yol, QBrush(tema::markaGecis()));
  }
  // QWidget ignores a press by default, which would pass it on to the parent. The avatar is a
  // button and takes its own presses, so they do not toggle the section.
  void mousePressEvent(QMouseEvent *o) override { o->accept(); }
  void mouseReleaseEvent(QMouseEvent *o) override {
    if (o->button() == Qt::LeftButton && rect().contains(o->position().toPoint()) && tik_) tik_();
  }

 private:
  std::function<void()> tik_;
};

QPushButton *doluDugme(const QString &metin, QWidget *ust) {
  auto *d = new QPushButton(metin, ust);
  // In a dialog an auto-default button is pressed by Enter, which would fire it from some other
  // field.
  d->setAutoDefault(false);
  ogeler::rol(d, ogeler::Rol::birincil, QStringLiteral("QPushButton{border-radius:6px;padding:6px 14px;}"));
  return d;
}

}  // namespace

// ---------------------------------------------------------------- Duzenlenir

Duzenlenir::Duzenlenir(QString etiket, bool cokSatirli, std::function<void(QString)> kaydet, QWidget *ust)
    : QWidget(ust), cokSatirli_(cokSatirli), kaydet_(std::move(kaydet)) {
  setObjectName(QStringLiteral("duzenlenir"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(4);
  etiket_ = griEtiket(etiket, this);
  d->addWidget(etiket_);
  auto *satir = new QHBoxLayout;
  degerEtiketi_ = new QLabel(this);
  degerEtiketi_->setObjectName(QStringLiteral("deger"));
  degerEtiketi_->setTextFormat(Qt::PlainText);
  degerEtiketi_->setWordWrap(true);
  degerEtiketi_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  satir->addWidget(degerEtiketi_, 1);
  duzenle_ = new QPushButton(QStringLiteral("Düzenle"), this);
  duzenle_->setObjectName(QStringLiteral("duzenle"));
  duzenle_->setFlat(true);
  duzenle_->setAutoDefault(false);
  duzenle_->setCursor(Qt::PointingHandCursor);
  satir->addWidget(duzenle_);
  d->addLayout(satir);
  connect(duzenle_, &QPushButton::clicked, this, [this] { duzenlemeyeBasla(); });
  _ciz();
}

// Called on each redraw of the section, also during editing. It leaves the open input alone, so a
// read that finishes meanwhile does not wipe what the person is typing.
void Duzenlenir::ayarla(const QString &etiket, const QString &deger, bool mesgul) {
  etiket_->setText(etiket);
  deger_ = deger;
  mesgul_ = mesgul;
  _ciz();
}

// At most one of the two inputs exists, chosen by cokSatirli_, and neither outside editing; the
// result is then null.
QWidget *Duzenlenir::girdi() const {
  if (tekSatir_) return tekSatir_;
  return cokSatir_;
}

QString Duzenlenir::girdiMetni() const {
  if (tekSatir_) return tekSatir_->text();
  if (cokSatir_) return cokSatir_->toPlainText();
  return {};
}

void Duzenlenir::girdiyeYaz(const QString &metin) {
  if (tekSatir_) tekSatir_->setText(metin);
  if (cokSatir_) cokSatir_->setPlainText(metin);
}

// Builds a fresh input from deger_ and shows it in place of the value and its button. A second
// call while editing does nothing, so typed text is not reset.
void Duzenlenir::duzenlemeyeBasla() {
  if (duzenleniyor_) return;
  duzenleniyor_ = true;
  duzenleme_ = new QWidget(this);
  duzenleme_->setObjectName(QStringLiteral("duzenleme"));
  auto *d = new QVBoxLayout(duzenleme_);
  d->setContentsMargins(0, 0, 0, 0);
  if (cokSatirli_) {
    cokSatir_ = new QPlainTextEdit(duzenleme_);
    cokSatir_->setObjectName(QStringLiteral("girdi"));
    cokSatir_->setPlainText(deger_);
    // Tab would otherwise insert a tab character and keep the keyboard user inside the field.
    cokSatir_->setTabChangesFocus(true);
    const int satir = cokSatir_->fontMetrics().lineSpacing();
    // Room for two lines of text plus 14 pixels for frame and margins: a line spacing of 17 gives
    // 48.
    cokSatir_->setFixedHeight(satir * 2 + 14);
    d->addWidget(cokSatir_);
  } else {
    tekSatir_ = new QLineEdit(deger_, duzenleme_);
    tekSatir_->setObjectName(QStringLiteral("girdi"));
    d->addWidget(tekSatir_);
    // Enter saves in the single-line input. In the multi-line one it starts a new line, so saving
    // there takes the button.
    connect(tekSatir_, &QLineEdit::returnPressed, this, [this] { duzenlemeyiBitir(true); });
  }
  auto *dugmeler = new QHBoxLayout;
  kaydetD_ = doluDugme(QStringLiteral("Kaydet"), duzenleme_);
  kaydetD_->setObjectName(QStringLiteral("kaydet"));
  vazgecD_ = new QPushButton(QStringLiteral("Vazgeç"), duzenleme_);
  vazgecD_->setObjectName(QStringLiteral("vazgec"));
  vazgecD_->setAutoDefault(false);
  dugmeler->addWidget(kaydetD_);
  dugmeler->addWidget(vazgecD_);
  dugmeler->addStretch();
  d->addLayout(dugmeler);
  connect(kaydetD_, &QPushButton::clicked, this, [this] { duzenlemeyiBitir(true); });
  connect(vazgecD_, &QPushButton::clicked, this, [this] { duzenlemeyiBitir(false); });
  layout()->addWidget(duzenleme_);
  _ciz();
  duzenleme_->show();
  girdi()->setFocus();
}

void Duzenlenir::duzenlemeyiBitir(bool kaydet) {
  if (!duzenleniyor_) return;
  // Read first: the pointers girdiMetni() looks at are cleared below.
  const QString metin = girdiMetni();
  duzenleniyor_ = false;
  // The input goes with the editing; later, since a press of its own
  // buttons may still be running.
  duzenleme_->hide();
  duzenleme_->deleteLater();
  // The old widgets live on until the event loop deletes them. Clearing the pointers now keeps
  // _ciz() and the input accessors away from them, and a new edit can begin at once.
  duzenleme_ = nullptr;
  tekSatir_ = nullptr;
  cokSatir_ = nullptr;
  kaydetD_ = vazgecD_ = nullptr;
  _ciz();
  // Handed over as typed, and not awaited: the section shows the outcome.
  if (kaydet && kaydet_) kaydet_(metin);
}

void Duzenlenir::_ciz() {
  degerEtiketi_->setVisible(!duzenleniyor_);
  duzenle_->setVisible(!duzenleniyor_);
  duzenle_->setEnabled(!mesgul_);
  // The placeholder goes into the label and not into deger_, so editing an empty field starts with
  // a blank input.
  if (deger_.isEmpty()) {
    degerEtiketi_->setText(QStringLiteral("Eklenmedi"));
    ogeler::rol(degerEtiketi_, ogeler::Rol::sonuk);
  } else {
    degerEtiketi_->setText(deger_);
    renk::stilVer(degerEtiketi_, QString());
  }
  if (kaydetD_) kaydetD_->setEnabled(!mesgul_);
}

// ---------------------------------------------------------------- ProfilBolumu

ProfilBolumu::ProfilBolumu(Isletme isletme, QWidget *ust) : QWidget(ust), isletme_(std::move(isletme)) {
  setObjectName(QStringLiteral("ProfilBolumu"));
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(0, 0, 0, 0);
  dikey->setSpacing(16);

  okuma_ = new OkumaDurumu(nullptr, this);
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  okuma_->rolleriAyarla(ogeler::Rol::ikincil, ogeler::Rol::hataKutusu,
                        QStringLiteral("border-radius:8px;padding:10px;"));
  dikey->addWidget(okuma_);

  dikey->addWidget(baslikKartiKur());
  dikey->addWidget(acikGovdeKur());
  dikey->addStretch();
  // With no record yet this first drawing shows the loading state. Nothing is read until the
  // section is shown.
  _ciz();
}

QWidget *ProfilBolumu::baslikKartiKur() {
  baslikKarti_ = new BaslikKarti([this] { acikAyarla(!acik_); }, this);
  auto *bs = new QHBoxLayout(baslikKarti_);
  bs->setContentsMargins(20, 16, 20, 16);
  bs->setSpacing(14);
  avatar_ = new QPushButton(baslikKarti_);
  avatar_->setObjectName(QStringLiteral("avatar"));
  avatar_->setToolTip(QStringLiteral("Fotoğrafı değiştir"));
  avatar_->setFixedSize(56, 56);
  avatar_->setIconSize(QSize(56, 56));
  avatar_->setAutoDefault(false);
  avatar_->setCursor(Qt::PointingHandCursor);
  ogeler::rol(avatar_, ogeler::Rol::markaUstuDugme,
              QStringLiteral("QPushButton{border-radius:28px;font-size:22px;font-weight:bold;}"));
  bs->addWidget(avatar_);
  auto *metinler = new QVBoxLayout;
  metinler->setSpacing(2);
  baslik_ = new QLabel(baslikKarti_);
  baslik_->setObjectName(QStringLiteral("profilAdi"));
  baslik_->setTextFormat(Qt::PlainText);
  ogeler::rol(baslik_, ogeler::Rol::markaUstu, QStringLiteral("font-size:18px;font-weight:bold;"));
  metinler->addWidget(baslik_);
  altSatir_ = new QLabel(baslikKarti_);
  altSatir_->setObjectName(QStringLiteral("profilNumaralari"));
  altSatir_->setTextFormat(Qt::PlainText);
  ogeler::rol(altSatir_, ogeler::Rol::markaUstu);
  metinler->addWidget(altSatir_);
  auto *ipucu = new QLabel(
      QStringLiteral("Bilgiler için tıklayın · fotoğrafı değiştirmek için fotoğrafa tıklayın"), baslikKarti_);
  ipucu->setTextFormat(Qt::PlainText);
  ipucu->setWordWrap(true);
  ogeler::rol(ipucu, ogeler::Rol::markaUstuYumusak, QStringLiteral("font-size:12px;"));
  metinler->addWidget(ipucu);
  bs->addLayout(metinler, 1);
  ok_ = new QLabel(QStringLiteral("▾"), baslikKarti_);
  ok_->setObjectName(QStringLiteral("ok"));
  ogeler::rol(ok_, ogeler::Rol::markaUstu, QStringLiteral("font-size:18px;"));
  bs->addWidget(ok_);
  // The avatar uses the same runner as the fields, so it is disabled while an action runs and its
  // result appears in the same boxes.
  connect(avatar_, &QPushButton::clicked, this, [this] {
    _calistirBaslat([this] { return _fotoDegistir(); }, QStringLiteral("Fotoğraf kaydedildi."));
  });
  return baslikKarti_;
}

QWidget *ProfilBolumu::acikGovdeKur() {
  acikGovde_ = new QWidget(this);
  auto *govde = new QVBoxLayout(acikGovde_);
  govde->setContentsMargins(0, 0, 0, 0);
  govde->setSpacing(16);
  hataKutusu_ = new QLabel(acikGovde_);
  hataKutusu_->setObjectName(QStringLiteral("hataKutusu"));
  hataKutusu_->setTextFormat(Qt::PlainText);
  hataKutusu_->setWordWrap(true);
  ogeler::rol(hataKutusu_, ogeler::Rol::hataKutusu, QStringLiteral("border-radius:8px;padding:10px;"));
  govde->addWidget(hataKutusu_);
  notKutusu_ = new QLabel(acikGovde_);
  notKutusu_->setObjectName(QStringLiteral("notKutusu"));
  notKutusu_->setTextFormat(Qt::PlainText);
  notKutusu_->setWordWrap(true);
  ogeler::rol(notKutusu_, ogeler::Rol::basariKutusu, QStringLiteral("border-radius:8px;padding:10px;"));
  govde->addWidget(notKutusu_);

  govde->addWidget(kisiselKartKur());

  govde->addWidget(firmaKartKur());

  govde->addWidget(new tema::TemaSecici(acikGovde_));
  return acikGovde_;
}

QWidget *ProfilBolumu::kisiselKartKur() {
  QVBoxLayout *kd = nullptr;
  kisiselKart_ = profilKarti(acikGovde_, &kisiselBaslik_, &kd);
  adSoyad_ = new Duzenlenir(
      QStringLiteral("Ad soyad"), false,
      [this](QString v) {
        // The closure outlives this callback, because its coroutine waits for the backend; hence v
        // is captured by value.
        _calistirBaslat([this, v] { return _adKaydet(v); }, QStringLiteral("Kaydedildi."));
      },
      kisiselKart_);
  adSoyad_->setObjectName(QStringLiteral("adSoyad"));
  kd->addWidget(adSoyad_);
  telefon_ = new TelefonSatiri(kisiselKart_);
  kd->addWidget(telefon_);
  connect(telefon_, &TelefonSatiri::talepGonder, this, [this](QString y, bool k, QString a) {
    _calistirBaslat([this, y, k, a] { return _telefonIste(y, k, a); },
                    QStringLiteral("Talebiniz admine iletildi."));
  });
  auto *ep = new QVBoxLayout;
  ep->setSpacing(4);
  ep->addWidget(griEtiket(QStringLiteral("E-posta"), kisiselKart_));
  // Read once, when the card is built. Without an address the label shows "-" and no SifreDegistir
  // is made, as it needs the address.
  const QString adres = Oturum::eposta().value_or(QString());
  eposta_ = new QLabel(adres.isEmpty() ? QStringLiteral("-") : adres, kisiselKart_);
  eposta_->setObjectName(QStringLiteral("eposta"));
  eposta_->setTextFormat(Qt::PlainText);
  eposta_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ep->addWidget(eposta_);
  kd->addLayout(ep);
  if (!adres.isEmpty()) {
    sifre_ = new SifreDegistir(adres, kisiselKart_);
    kd->addWidget(sifre_);
  }
  kimlikNotu_ =
      griEtiket(QStringLiteral("Kimlik bilgileri (TC no, kimlik görseli) Android uygulamasında Profil › "
                               "Kimlik bilgileri'nden tamamlanır."),
                kisiselKart_);
  kimlikNotu_->setObjectName(QStringLiteral("kimlikNotu"));
  kimlikNotu_->setWordWrap(true);
  kd->addWidget(kimlikNotu_);
  return kisiselKart_;
}

QWidget *ProfilBolumu::firmaKartKur() {
  QVBoxLayout *fd = nullptr;
  firmaKart_ = profilKarti(acikGovde_, &firmaBaslik_, &fd);
  // Makes the save callback for one business field. The key is copied into a QString held by the
  // inner function, which is still called long after this method has returned. The same key
  // reaches _firmaKaydet(), where "iban" is treated apart.
  auto firmaAlani = [this](const char *anahtar) {
    const QString a = QLatin1String(anahtar);
    return [this, a](QString v) {
      _calistirBaslat([this, a, v] { return _firmaKaydet(a, v); }, QStringLiteral("Kaydedildi."));
    };
  };
  firmaAdi_ = new Duzenlenir(QStringLiteral("Firma adı"), false, firmaAlani("firmaAdi"), firmaKart_);
  firmaAdi_->setObjectName(QStringLiteral("firmaAdi"));
  fd->addWidget(firmaAdi_);
  auto *numaralar = new QHBoxLayout;
  numaralar->setSpacing(16);
  QFont sabit(QStringLiteral("Consolas"));
  // Where Consolas is not installed, the hint makes Qt choose another fixed-width font.
  sabit.setStyleHint(QFont::Monospace);
  // Adds one captioned number to the row and returns its value label. The caption is handed back
  // through etiketYeri when the caller must change it later: _ciz() rewords "Firma No", while the
  // tax number's caption is fixed and passes null.
  auto numara = [&](const QString &etiket, QLabel **etiketYeri, const char *ad) {
    auto *s = new QVBoxLayout;
    s->setSpacing(4);
    auto *e = griEtiket(etiket, firmaKart_);
    if (etiketYeri) *etiketYeri = e;
    s->addWidget(e);
    auto *v = new QLabel(firmaKart_);
    v->setObjectName(QLatin1String(ad));
    v->setTextFormat(Qt::PlainText);
    v->setFont(sabit);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    s->addWidget(v);
    numaralar->addLayout(s, 1);
    return v;
  };
  firmaNo_ = numara(QStringLiteral("Firma No"), &firmaNoEtiketi_, "firmaNo");
  vergiNo_ = numara(QStringLiteral("Vergi numarası"), nullptr, "vergiNo");
  fd->addLayout(numaralar);
  adres_ = new Duzenlenir(QStringLiteral("Adres"), true, firmaAlani("adres"), firmaKart_);
  adres_->setObjectName(QStringLiteral("adres"));
  fd->addWidget(adres_);
  iban_ = new Duzenlenir(QStringLiteral("IBAN (hakediş ödemeleri; yalnızca siz görürsünüz)"), false,
                         firmaAlani("iban"), firmaKart_);
  iban_->setObjectName(QStringLiteral("iban"));
  fd->addWidget(iban_);
  belgeler_ = new BelgelerKarti(isletme_.kod, firmaKart_);
  fd->addWidget(belgeler_);
  // The name is needed twice, as the key for the upload and, through gorunenAd(), in the note
  // shown on success.
  connect(belgeler_, &BelgelerKarti::yukle, this, [this](QString ad) {
    _calistirBaslat([this, ad] { return _belgeYukle(ad); },
                    belgeler::gorunenAd(ad) + QStringLiteral(" yüklendi."));
  });
  return firmaKart_;
}

// True when the headquarters view is open or this business is restricted. _ciz() then hides the
// personal fields and puts the business in the header. Both inputs can change after the first
// drawing, so this is asked anew each time.
bool ProfilBolumu::sadeGorunum() const { return merkez::merkezAcik() || kisitli_; }

void ProfilBolumu::acikAyarla(bool acik) {
  acik_ = acik;
  _ciz();
}

// Qt sends a show event each time the section reappears; basladi_ lets only the first one start
// the reads.
void ProfilBolumu::showEvent(QShowEvent *olay) {
  QWidget::showEvent(olay);
  _baslat();
}

void ProfilBolumu::_baslat() {
  if (basladi_) return;
  basladi_ = true;
  // None of the three waits for another. Each redraws when it has something, so they may finish in
  // any order.
  _yukle();
  _merkezOku();
  _kisitOku();
}

QCoro::Task<> ProfilBolumu::_merkezOku() {
  QPointer<ProfilBolumu> ben(this);
  try {
    co_await merkez::merkezOku();
  } catch (...) {
    // The section draws with what it has; the headquarters state is optional here.
  }
  // Redraws after a failure too. The result is not stored here: sadeGorunum() asks merkez for it.
  if (ben) _ciz();
}

QCoro::Task<> ProfilBolumu::_kisitOku() {
  QPointer<ProfilBolumu> ben(this);
  std::optional<merkez::Kisit> k;
  try {
    k = co_await merkez::kisitOku(isletme_.kod);
  } catch (...) {
    // A failed restriction read restricts nothing.
    co_return;
  }
  if (!ben) co_return;
  // No answer counts as unrestricted, the same as a failed read.
  kisitli_ = k && k->kisitli();
  _ciz();
}

// Fills the section in two passes: first the kept copies, so something appears at once, then fresh
// reads that replace them. The personal record belongs to the signed-in person and is read without
// a key; the business record is read by isletme_.kod.
QCoro::Task<> ProfilBolumu::_yukle() {
  QPointer<ProfilBolumu> ben(this);
  const QString kisiTuru = QStringLiteral("kurye_profilim");
  const QString firmaTuru = QStringLiteral("firma_profili");
  std::optional<Json> kisiKopya, firmaKopya;
  try {
    kisiKopya = co_await Ozetli::onbellek(kisiTuru);
  } catch (...) {
    // No kept copy: the read below shows its own failure.
  }
  if (!ben) co_return;
  try {
    firmaKopya = co_await Ozetli::onbellek(firmaTuru, isletme_.kod);
  } catch (...) {
    // No kept copy: the read below shows its own failure.
  }
  if (!ben) co_return;
  if (kisiKopya || firmaKopya) {
    // A copy fills a gap and never replaces a value that is already there, since that one may be
    // newer.
    if (kisiKopya && !kisisel_) kisisel_ = kisiKopya;
    if (firmaKopya && !firma_) firma_ = firmaKopya;
    _ciz();
  }

  // These reads run one after the other, and the first to throw ends the block. What was stored
  // before it stays on screen beside the error.
  try {
    std::optional<Json> kisi = co_await Ozetli::oku(kisiTuru);
    if (!ben) co_return;
    // No record becomes an empty object: _ciz() takes a set kisisel_ to mean the reading is done,
    // and would otherwise go on showing the loading state.
    kisisel_ = kisi.value_or(Json::object());
    _ciz();

    isletme_ayar_arka::KisiBilgisi bilgi = isletme_ayar_arka::kisiBilgisi(*kisisel_);
    if (bilgi.fotoVar) {
      const QByteArray foto =
          co_await isletme_ayar_arka::kisiGorseli(std::move(bilgi.tel), QStringLiteral("foto"));
      if (!ben) co_return;
      if (!foto.isEmpty()) {
        foto_ = foto;
        _ciz();
      }
    }

    std::optional<Json> durum = co_await isletme_ayar_arka::telefonDegisikligi();
    if (!ben) co_return;
    std::optional<Json> firma = co_await Ozetli::oku(firmaTuru, isletme_.kod);
    if (!ben) co_return;
    // Stored together, once both reads have succeeded; if either fails, both earlier values stay.
    telefonDurumu_ = std::move(durum);
    // Anything but an object counts as no business record, which hides the business card.
    firma_ = firma && firma->is_object() ? firma : std::nullopt;
  } catch (...) {
    if (!ben) co_return;
    hata_ = isletme_ayar_isletme_ortak::ayarHataMetni(std::current_exception());
  }
  yuklemeBitti_ = true;
  _ciz();
}

// Starts the action and drops the task. A QCoro task runs on without its handle, and _calistir()
// catches what the action throws, so no failure is lost here.
void ProfilBolumu::_calistirBaslat(Eylem eylem, QString not_) {
  _calistir(std::move(eylem), std::move(not_));
}

// Runs one action and reports on it. The action returns true when it is done and false when it was
// given up, as when no picture was chosen; then neither note nor error appears. A throw becomes
// the error text.
QCoro::Task<> ProfilBolumu::_calistir(Eylem eylem, QString notMetni) {
  QPointer<ProfilBolumu> ben(this);
  hata_.clear();
  not_.clear();
  // A count rather than a flag: if two actions overlap it goes 1, 2, 1, 0, and the controls stay
  // disabled until the last one ends.
  ++mesgul_;
  _ciz();
  bool tamam = false;
  std::optional<QString> hata;
  try {
    tamam = co_await eylem();
  } catch (...) {
    // Kept in a local, because the section may be gone by now; it reaches hata_ only after the
    // test below.
    hata = isletme_ayar_isletme_ortak::ayarHataMetni(std::current_exception());
  }
  if (!ben) co_return;
  --mesgul_;
  if (hata)
    hata_ = *hata;
  else if (tamam)
    not_ = notMetni;
  _ciz();
}

QCoro::Task<bool> ProfilBolumu::_fotoDegistir() {
  QPointer<ProfilBolumu> ben(this);
  const std::optional<QString> gorsel = co_await profil_gorsel::_gorselSec(profil_gorsel::kFotoSiniri, this);
  if (!ben || !gorsel) co_return false;
  co_await isletme_ayar_arka::kisiGorseliKaydet(QStringLiteral("foto"), *gorsel);
  if (!ben) co_return false;
  // Shows the picture just sent without reading it back. This comes after the save, so a failed
  // one leaves the earlier photo in place.
  foto_ = QByteArray::fromBase64(gorsel->toLatin1());
  co_return true;
}

QCoro::Task<bool> ProfilBolumu::_adKaydet(QString yeni) {
  QPointer<ProfilBolumu> ben(this);
  Json cevap = co_await isletme_ayar_arka::kisiAdiKaydet(yeni, kisisel_.value_or(Json()));
  if (!ben) co_return false;
  // The answer is the new record. If it is no object the old record stays, and the save still
  // counts as done.
  if (cevap.is_object()) kisisel_ = std::move(cevap);
  co_return true;
}

QCoro::Task<bool> ProfilBolumu::_firmaKaydet(QString anahtar, QString yeni) {
  QPointer<ProfilBolumu> ben(this);
  // An IBAN is kept without blanks, whatever grouping the person typed or
  // left from the grouped display.
  if (anahtar == QLatin1String("iban")) yeni = profil_bolumu::ibanDuz(yeni);
  Json cevap =
      co_await isletme_ayar_arka::firmaProfiliKaydet(isletme_.kod, anahtar, yeni, firma_.value_or(Json()));
  if (!ben) co_return false;
  if (cevap.is_object()) firma_ = std::move(cevap);
  co_return true;
}

QCoro::Task<bool> ProfilBolumu::_telefonIste(QString yeni, bool kayipCalinti, QString aciklama) {
  QPointer<ProfilBolumu> ben(this);
  const QString numara = yeni.trimmed();
  // Thrown before the backend is asked; _calistir() turns it into the error text. The form closes
  // only after success, so the person can correct the number in it.
  if (numara.isEmpty()) throw std::runtime_error("Yeni numarayı girin.");
  std::optional<Json> cevap =
      co_await isletme_ayar_arka::telefonDegisikligiIste(numara, kayipCalinti, aciklama);
  if (!ben) co_return false;
  telefonDurumu_ = std::move(cevap);
  telefon_->formuKapat();
  co_return true;
}

QCoro::Task<bool> ProfilBolumu::_belgeYukle(QString ad) {
  QPointer<ProfilBolumu> ben(this);
  const std::optional<QString> gorsel = co_await profil_gorsel::_gorselSec(profil_gorsel::kBelgeSiniri, this);
  if (!ben || !gorsel) co_return false;
  const Json cevap = co_await isletme_ayar_arka::isletmeBelgesiKaydet(isletme_.kod, ad, *gorsel);
  if (!ben) co_return false;
  // The answer replaces the business record, and the redraw that ends _calistir() passes it on to
  // the documents card.
  if (cevap.is_object()) firma_ = cevap;
  co_return true;
}

// Writes the whole state into the widgets and can be called at any time. Until the personal record
// is known it shows loading or the error in okuma_, with the rest hidden. Once it is known, errors
// go to the box in the body instead.
void ProfilBolumu::_ciz() {
  const bool biliniyor = kisisel_.has_value();
  if (biliniyor)
    okuma_->icerikGoster();
  else if (!hata_.isEmpty())
    okuma_->hata(hata_);
  else
    okuma_->yukleniyor();
  baslikKarti_->setVisible(biliniyor);
  acikGovde_->setVisible(biliniyor && acik_);
  ok_->setText(acik_ ? QStringLiteral("▴") : QStringLiteral("▾"));
  // Everything below reads *kisisel_, so it must not run without one. cizildi() is emitted on this
  // way out as well.
  if (!biliniyor) {
    Q_EMIT cizildi();
    return;
  }

  const bool sade = sadeGorunum();
  const bool mesgul = mesgul_ > 0;
  const isletme_ayar_arka::KisiBilgisi k = isletme_ayar_arka::kisiBilgisi(*kisisel_);
  const bool firmaVar = firma_ && firma_->is_object();
  // Without a business record the details come from a null Json, so the header can use f without
  // asking each time whether there is one.
  const isletme_ayar_arka::FirmaBilgisi f = isletme_ayar_arka::firmaBilgisi(firmaVar ? *firma_ : Json());
  const bool araci = f.araci;

  // Header.
  QString ad;
  // The simple view names the business: the title from its record, else the name the section was
  // built with, else "İşletme". The full view names the person, else "Profil".
  if (sade) {
    ad = f.baslik.value_or(QString());
    if (ad.isEmpty()) ad = isletme_.ad;
  } else {
    ad = k.adSoyad;
  }
  baslik_->setText(ad.isEmpty() ? (sade ? QStringLiteral("İşletme") : QStringLiteral("Profil")) : ad);
  QPixmap resim;
  // Bytes that are no readable picture fail to load and fall back to the initial, just like a
  // missing photo.
  if (!foto_.isEmpty() && resim.loadFromData(foto_)) {
    // A round photo, cut from the middle of the picture.
    const int boy = 56 * devicePixelRatio();
    QPixmap yuvarlak(boy, boy);
    yuvarlak.fill(tema::renk(tema::Rol::saydam));
    QPainter p(&yuvarlak);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addEllipse(QRectF(0, 0, boy, boy));
    p.setClipPath(yol);
    const QPixmap olcekli = resim.scaled(boy, boy, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap((boy - olcekli.width()) / 2, (boy - olcekli.height()) / 2, olcekli);
    p.end();
    // Set after painting, so the drawing above works in plain device pixels and the icon still
    // appears 56 wide.
    yuvarlak.setDevicePixelRatio(devicePixelRatio());
    avatar_->setIcon(QIcon(yuvarlak));
    avatar_->setText(QString());
    avatar_->setProperty("foto", true);
  } else {
    avatar_->setIcon(QIcon());
    // Uses ad, not the title shown beside it: with no name at all the avatar shows "?" rather than
    // the first letter of "Profil".
    avatar_->setText(profil_bolumu::ilkHarf(ad));
    avatar_->setProperty("foto", false);
  }
  avatar_->setEnabled(!mesgul);
  // The full view joins person number, business name and business number, as in "Kişi No 12 ·
  // Örnek · Firma No 7". The simple view keeps just the last part, and the line is hidden if
  // nothing is left.
  QStringList parcalar;
  if (!sade) {
    const QString &no = k.kisiNo;
    parcalar << QStringLiteral("Kişi No ") + (no.isEmpty() ? QStringLiteral("-") : no);
    if (!f.firmaAdi.isEmpty()) parcalar << f.firmaAdi;
  }
  const QString &firmaNo = f.firmaNo;
  if (!firmaNo.isEmpty())
    parcalar << (araci ? QStringLiteral("Aracı") : QStringLiteral("Firma")) + QStringLiteral(" No ") +
                    firmaNo;
  altSatir_->setText(parcalar.join(QStringLiteral(" · ")));
  altSatir_->setVisible(!parcalar.isEmpty());

  // Open view.
  hataKutusu_->setText(hata_);
  hataKutusu_->setVisible(!hata_.isEmpty());
  notKutusu_->setText(not_);
  notKutusu_->setVisible(!not_.isEmpty());

  kisiselBaslik_->setText(sade ? QStringLiteral("Giriş") : QStringLiteral("Kişisel bilgiler"));
  // Hidden but still filled below, because a late answer about headquarters or restriction can
  // switch the view either way.
  adSoyad_->setVisible(!sade);
  adSoyad_->ayarla(QStringLiteral("Ad soyad"), k.adSoyad, mesgul);
  telefon_->setVisible(!sade);
  telefon_->ayarla(*kisisel_, telefonDurumu_, mesgul);
  kimlikNotu_->setVisible(!sade);

  // Without a record the card is hidden and its fields are left as they were.
  firmaKart_->setVisible(firmaVar);
  if (firmaVar) {
    firmaBaslik_->setText(araci ? QStringLiteral("Kurum bilgileri") : QStringLiteral("Firma bilgileri"));
    firmaAdi_->ayarla(araci ? QStringLiteral("Kurum adı") : QStringLiteral("Firma adı"), f.firmaAdi, mesgul);
    firmaNoEtiketi_->setText(araci ? QStringLiteral("Aracı No") : QStringLiteral("Firma No"));
    firmaNo_->setText(firmaNo.isEmpty() ? QStringLiteral("-") : firmaNo);
    const QString &vergi = f.vergiNo;
    vergiNo_->setText(vergi.isEmpty() ? QStringLiteral("-") : vergi);
    adres_->ayarla(QStringLiteral("Adres"), f.adres, mesgul);
    // Grouped for reading only; _firmaKaydet() takes the blanks out again before saving.
    iban_->ayarla(QStringLiteral("IBAN (hakediş ödemeleri; yalnızca siz görürsünüz)"), ibanGruplu(f.iban),
                  mesgul);
    belgeler_->ayarla(*firma_, mesgul);
  }
  Q_EMIT cizildi();
}

/*
 * Runs the setup wizard of the business panel: three steps ask for the type of business, its
 * counts and wishes, and its connections, then a result screen lists what is left to set up. The
 * card keeps the answers in its members and builds its content anew from them on a redraw, while
 * the text fields live on and move from one content to the next. Saving stores the profile first
 * and the connections second, and the result screen may carry small cards that make a POS key or
 * ask for a platform registration. The same card sits either in a panel layer, which appears when
 * the loaded tutorial marks lack the wizard's and no profile was found, or in a modal dialog that
 * can start from the current profile. Network calls are coroutines that the widgets may not
 * outlive, so each checks a QPointer after waiting before it touches its widget again.
 */
#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "veri/api_anahtarlari.h"
#include "veri/isletme_profili.h"
#include "veri/profil_sihirbazi.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace isletme_panel_sihirbaz {

// A counter in a function-local static, made on the first call. _kaydet() raises it by one after a
// profile is stored, so the value differs after each save even when the same type was saved again.
GozlenenDeger<int> &isProfiliSurumu() {
  static GozlenenDeger<int> d(0);
  return d;
}

// Pairs of stored key and shown name, in the order the chips appear in both the registration card
// and the third step. posSecenekleri() has them the other way round: label first, stored value
// second.
const QList<QPair<QString, QString>> &platformlar() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("trendyol"), QStringLiteral("Trendyol Yemek")},
      {QStringLiteral("yemeksepeti"), QStringLiteral("Yemeksepeti")},
      {QStringLiteral("getir"), QStringLiteral("Getir Yemek")},
      {QStringLiteral("migros"), QStringLiteral("Migros Yemek")},
  };
  return l;
}

// Builds the message a business passes on to its POS firm, with the address, the header, a sample
// body and the key itself in plain text.
QString posMesaji(const QString &anahtar) {
  // Trailing slashes are dropped because the path added below starts with one: an address ending
  // in "//" loses both and the result has a single slash at the joint.
  QString adres = ayarlar::arkaUcAdresi();
  while (adres.endsWith(u'/')) adres.chop(1);
  const QStringList satirlar = {
      QStringLiteral(
          "Merhaba, Velnora İşletme'yi kullanıyoruz. Paket servis siparişlerimizin POS'tan Velnora "
          "İşletme'ye kendiliğinden gönderilmesini istiyoruz."),
      QStringLiteral("Adres (POST, JSON): ") + adres + QStringLiteral("/functions/v1/paket-api"),
      QStringLiteral("Başlık: x-api-anahtari: ") + anahtar +
          QStringLiteral(" (ya da Basic kimlik, şifre = anahtar)"),
      QStringLiteral(
          "Gövde: {\"paketler\": [{\"adres\": \"...\", \"musteriAdi\": \"...\", \"telefon\": \"...\", "
          "\"urunler\": \"2x Pide\", \"genelToplam\": 250, \"odemeTuru\": \"Nakit\", \"adisyonNo\": "
          "\"...\"}]}"),
      QStringLiteral("Belge: Velnora İşletme Paket API (docs/PAKET-API.md); sorunuz olursa bize yazın."),
  };
  return satirlar.join(u'\n');
}

}  // namespace isletme_panel_sihirbaz

namespace ips = isletme_panel_sihirbaz;

namespace {

// _posPlatform() is the negation of this list, so a type that is not named here, the empty one
// included, is asked the POS and platform questions.
const QStringList &rafsizTurler() {
  // Types without sales connections: no POS and no platform questions.
  static const QStringList l = {QStringLiteral("toptanci"), QStringLiteral("uretici"),
                                QStringLiteral("hizmet"),   QStringLiteral("nakliye"),
                                QStringLiteral("hirdavat"), QStringLiteral("kiralama"),
                                QStringLiteral("su_tup")};
  return l;
}

// The first value is the field's object name and its key in the answers, the second its label.
// _adim1() pairs this list with sayilar_ by index, which works because the constructor fills
// sayilar_ in this same order.
const QList<QPair<QString, QString>> &sayiAlanlari() {
  static const QList<QPair<QString, QString>> l = {{QStringLiteral("calisan"), QStringLiteral("Çalışan")},
                                                   {QStringLiteral("kurye"), QStringLiteral("Kurye")},
                                                   {QStringLiteral("arac"), QStringLiteral("Araç")}};
  return l;
}

// The label is also the stored value: rewording an entry changes what is saved in "beklentiler".
const QStringList &beklentiListesi() {
  static const QStringList l = {QStringLiteral("Paket / kurye takibi"),
                                QStringLiteral("Sipariş alma (site, WhatsApp)"),
                                QStringLiteral("Stok takibi"),
                                QStringLiteral("Muhasebe / cari hesap"),
                                QStringLiteral("Personel ve mesai"),
                                QStringLiteral("Masa yönetimi"),
                                QStringLiteral("Müşteriden alıp geri teslim (iş emri)"),
                                QStringLiteral("Toptan satış / bayiler"),
                                QStringLiteral("Sevkiyat ve araç yönetimi")};
  return l;
}

// POS choices (label, stored value).
const QList<QPair<QString, QString>> &posSecenekleri() {
  static const QList<QPair<QString, QString>> l = {{QStringLiteral("Hayır"), QStringLiteral("yok")},
                                                   {QStringLiteral("SambaPOS"), QStringLiteral("SambaPOS")},
                                                   {QStringLiteral("Adisyo"), QStringLiteral("Adisyo")},
                                                   {QStringLiteral("Simpra"), QStringLiteral("Simpra")},
                                                   {QStringLiteral("Robotpos"), QStringLiteral("Robotpos")},
                                                   {QStringLiteral("Menulux"), QStringLiteral("Menulux")},
                                                   {QStringLiteral("Diğer"), QStringLiteral("Diğer")}};
  return l;
}

// "yok" stands for no POS program in pos_ and for no platform in platformlar_. It is a mark for
// the chips only: _cevaplar() and _baglanti() leave it out of what they send.
const QString yokIsareti = QStringLiteral("yok");
// Has to equal the stored value of the last entry in posSecenekleri(), since the comparison with
// pos_ decides whether the field for the program's name appears and is read.
const QString digerPos = QStringLiteral("Diğer");

// A key without a label of its own is shown as it is.
QString oneriEtiketi(const QString &k) {
  if (k == u"site") return QStringLiteral("Siteniz");
  if (k == u"whatsapp") return QStringLiteral("WhatsApp");
  return k;
}

// encodeURIComponent: everything but the unreserved marks is escaped.
QString uriKodla(const QString &metin) {
  // A line break becomes %0A and "&" becomes %26, so a message of several lines stays one query
  // value. The encoded bytes are plain ASCII, which fromLatin1 reads without loss.
  return QString::fromLatin1(QUrl::toPercentEncoding(metin, QByteArrayLiteral("!~*'()")));
}

// The label has no parent yet; the layout it is added to gives it one. Plain text is set because
// some texts come from the services and must not be read as markup.
QLabel *etiket(const QString &metin, Rol rol, const QString &olcu = {}, const QString &ad = {}) {
  auto *l = new QLabel(metin);
  if (!ad.isEmpty()) l->setObjectName(ad);
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, rol, olcu);
  return l;
}

// Made without a parent, like etiket(). An empty `olcu` gives the usual rounding and padding; a
// given one replaces both.
QPushButton *dugme(const QString &ad, const QString &metin, Rol rol, const QString &olcu = {}) {
  auto *b = new QPushButton(metin);
  b->setObjectName(ad);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, rol, olcu.isEmpty() ? QStringLiteral("border-radius:8px;padding:8px 16px;") : olcu);
  return b;
}

QString kucukDolu() {
  return QStringLiteral("border-radius:8px;padding:6px 12px;font-size:12px;font-weight:600;");
}

// A chip of the platform card: pill-shaped, filled when chosen.
QPushButton *cip(const QString &etiket, bool secili, QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  b->setObjectName(QStringLiteral("cip"));
  b->setProperty("secili", secili);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, secili ? Rol::birincil : Rol::sessiz,
              QStringLiteral("border-radius:14px;padding:4px 12px;font-size:12px;"));
  return b;
}

// A clickable tile of a business type.
class TurKarosu : public QFrame {
 public:
  // `dokun` is kept as a copy and handed to a timer on release, so it may redraw the card and with
  // it replace this tile.
  TurKarosu(std::function<void()> dokun, QWidget *ust) : QFrame(ust), dokun_(std::move(dokun)) {
    setObjectName(QStringLiteral("turKaro"));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // The base class ignores a press, which would hand it on to the parent. Accepting the left
  // button keeps the click with the tile; other buttons pass on.
  void mousePressEvent(QMouseEvent *olay) override {
    if (olay->button() == Qt::LeftButton)
      olay->accept();
    else
      QFrame::mousePressEvent(olay);
  }
  void mouseReleaseEvent(QMouseEvent *olay) override {
    // A press that is dragged off the tile before the release chooses nothing: on a tile 200 wide,
    // a release at x = 210 is outside rect().
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint())) {
      // The redraw that follows replaces this tile: run it after the event.
      QTimer::singleShot(0, this, dokun_);
    }
    QFrame::mouseReleaseEvent(olay);
  }

 private:
  std::function<void()> dokun_;
};

// The scroll area of the card: as tall as its content at the card's width.
class KartKaydirmasi : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // The height the content needs at `genislik`, or 0 without content. The layout is activated
  // first so that rows just added are counted, and the height is asked for the width because
  // wrapped labels grow taller as the card gets narrower.
  int icerikYuksekligi(int genislik) const {
    QWidget *w = widget();
    if (!w) return 0;
    if (w->layout()) w->layout()->activate();
    return w->hasHeightForWidth() ? w->heightForWidth(genislik) : w->sizeHint().height();
  }
};

}  // namespace

// ------------------------------------------------------------ POS key card

_PosAnahtari::_PosAnahtari(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("PosAnahtari"));
  // The object name in the selector keeps the rounding on this frame; without it the rule would
  // reach the child widgets too.
  ogeler::rol(this, Rol::zemin, QStringLiteral("#PosAnahtari{border-radius:8px;}"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(10, 10, 10, 10);
  ciz();
}

// Draws the card from its state: without a key the create button, with a key the key and the ways
// to pass it on, and under either the last error. The outer layout stays; only icerik_ is
// replaced.
void _PosAnahtari::ciz() {
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  auto *v = new QVBoxLayout(icerik_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);
  // Once a key is held the create button is no longer drawn, so this card does not ask for a
  // second one.
  if (anahtar_.isEmpty()) {
    auto *b =
        dugme(QStringLiteral("olustur"), QStringLiteral("API anahtarı oluştur"), Rol::birincil, kucukDolu());
    // One press makes one key: while the call runs the button waits for it.
    b->setEnabled(!olusturuyor_);
    connect(b, &QPushButton::clicked, this, [this] { _olustur(); });
    v->addWidget(b, 0, Qt::AlignLeft);
  } else {
    v->addWidget(etiket(QStringLiteral("Anahtarınız (bir kez gösterilir, POS firmanıza iletin):"), Rol::koyu,
                        QStringLiteral("font-size:12px;")));
    // Not made with etiket(), because the key needs a fixed-width font and text that can be
    // selected by mouse and keyboard.
    auto *k = new QLabel(anahtar_);
    k->setObjectName(QStringLiteral("anahtar"));
    k->setTextFormat(Qt::PlainText);
    k->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    k->setWordWrap(true);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(12);
    k->setFont(f);
    ogeler::rol(k, Rol::kart, QStringLiteral("border-radius:6px;padding:8px;"));
    v->addWidget(k);
    auto *satir = new QWidget(icerik_);
    auto *akis = new ogeler::AkisDuzeni(satir, 8);
    auto *kopya = dugme(QStringLiteral("kopyala"), QStringLiteral("POS firmasına mesajı kopyala"),
                        Rol::cizgili, QStringLiteral("border-radius:8px;padding:6px 12px;font-size:12px;"));
    connect(kopya, &QPushButton::clicked, this, [this] { kopyala(); });
    akis->addWidget(kopya);
    auto *wa = dugme(QStringLiteral("whatsapp"), QStringLiteral("WhatsApp'tan gönder"), Rol::cizgili,
                     QStringLiteral("border-radius:8px;padding:6px 12px;font-size:12px;"));
    connect(wa, &QPushButton::clicked, this, [this] { whatsapp(); });
    akis->addWidget(wa);
    if (!kopyaNotu_.isEmpty())
      akis->addWidget(
          etiket(kopyaNotu_, Rol::basari, QStringLiteral("font-size:12px;"), QStringLiteral("kopyaNotu")));
    v->addWidget(satir);
  }
  if (!hata_.isEmpty())
    v->addWidget(etiket(hata_, Rol::hata, QStringLiteral("font-size:12px;"), QStringLiteral("hata")));
  layout()->addWidget(icerik_);
  // A child added to a widget that is already visible stays hidden until it is shown.
  icerik_->show();
}

// Asks for a key and draws the outcome. The flag is set before the wait and the redraw turns the
// button off, so a second call in the meantime returns at once; a failure turns the button on
// again for another try.
QCoro::Task<> _PosAnahtari::_olustur() {
  if (olusturuyor_) co_return;
  QPointer<_PosAnahtari> ben(this);
  hata_.clear();
  olusturuyor_ = true;
  ciz();
  QString cevap;
  // The exception is carried out of the catch block so that success and failure share the check
  // below and the single redraw.
  std::exception_ptr hata;
  try {
    cevap = co_await api_anahtarlari::olustur(kod_, QStringLiteral("POS"));
  } catch (...) {
    hata = std::current_exception();
  }
  // The card may have been closed during the call. From here on members are used, so nothing may
  // come before this check.
  if (!ben) co_return;
  olusturuyor_ = false;
  if (hata)
    hata_ = paketler::hataMetni(hata);
  else
    anahtar_ = cevap;
  ciz();
}

void _PosAnahtari::kopyala() {
  // The redraw that follows adds the note beside the buttons, as ciz() shows it once kopyaNotu_ is
  // not empty.
  QGuiApplication::clipboard()->setText(_mesaj());
  kopyaNotu_ = QStringLiteral("Mesaj kopyalandı.");
  ciz();
}

void _PosAnahtari::whatsapp() {
  // The outcome is not used: a missing handler only means nothing opens.
  QDesktopServices::openUrl(QUrl(
      ayarlar::whatsappSohbetAdresi() + QStringLiteral("?text=") + uriKodla(_mesaj()), QUrl::TolerantMode));
}

// ------------------------------------------------------------ platform registration card

_PlatformKayit::_PlatformKayit(QString kod, QWidget *ust)
    : QFrame(ust),
      kod_(std::move(kod)),
      secilen_({QStringLiteral("trendyol"), QStringLiteral("yemeksepeti"), QStringLiteral("getir")}) {
  // The initial list holds three of the four platform keys, so the send button is on from the
  // start; the fourth has to be chosen.
  setObjectName(QStringLiteral("PlatformKayit"));
  ogeler::rol(this, Rol::zemin, QStringLiteral("#PlatformKayit{border-radius:8px;}"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(10, 10, 10, 10);
  // The note field is made here and not in ciz(), so that what was typed survives the redraw that
  // follows each press of a chip.
  not_ = new QLineEdit(this);
  not_->setObjectName(QStringLiteral("not"));
  not_->setMaxLength(300);
  not_->setPlaceholderText(QStringLiteral("Not (ör. aranmak istediğiniz saat)"));
  ogeler::rol(not_, Rol::metin, QStringLiteral("font-size:12px;"));
  ciz();
}

// Draws either the form or, once the request went through, only the closing sentence.
void _PlatformKayit::ciz() {
  // The field goes back to the card before the old content is dropped. A parent deletes its
  // children, so left in place the field would go with the content and not_ would dangle.
  not_->setParent(this);
  not_->hide();
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  auto *v = new QVBoxLayout(icerik_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);
  // This state is final for the card: neither chips nor button are drawn, so the request cannot be
  // sent a second time from here.
  if (!bitti_.isEmpty()) {
    auto *k = etiket(bitti_, Rol::basariKutusu, QStringLiteral("border-radius:8px;padding:10px;"),
                     QStringLiteral("bitti"));
    v->addWidget(k);
  } else {
    auto *cipler = new QWidget(icerik_);
    auto *akis = new ogeler::AkisDuzeni(cipler, 6);
    for (const auto &[anahtar, ad] : ips::platformlar()) {
      auto *c = cip(ad, secilen_.contains(anahtar), cipler);
      connect(c, &QPushButton::clicked, this, [this, k = anahtar] {
        // removeOne() tells whether the key was there: a press on a chosen chip takes it out, on
        // another adds it at the end. The list thus follows the order of presses: a, b, c with a
        // pressed twice becomes b, c, a.
        if (!secilen_.removeOne(k)) secilen_.append(k);
        // The redraw replaces the chip whose click is still being handled, so it waits for the
        // next turn. With `this` as context it is dropped if the card goes first.
        QTimer::singleShot(0, this, [this] { ciz(); });
      });
      akis->addWidget(c);
    }
    v->addWidget(cipler);
    v->addWidget(not_);
    not_->show();
    auto *b =
        dugme(QStringLiteral("kaydimiYapin"), QStringLiteral("Kaydımı yapın"), Rol::birincil, kucukDolu());
    // A request needs at least one platform.
    b->setEnabled(!secilen_.isEmpty());
    connect(b, &QPushButton::clicked, this, [this] { _gonder(); });
    v->addWidget(b, 0, Qt::AlignLeft);
    if (!hata_.isEmpty())
      v->addWidget(etiket(hata_, Rol::hata, QStringLiteral("font-size:12px;"), QStringLiteral("hata")));
  }
  layout()->addWidget(icerik_);
  icerik_->show();
}

// Sends the chosen platforms and the note. An earlier error leaves the screen before the call
// starts; a new one comes back under the form with the choices and the note still in place.
QCoro::Task<> _PlatformKayit::_gonder() {
  QPointer<_PlatformKayit> ben(this);
  hata_.clear();
  ciz();
  // Copies in the coroutine's own frame: the card and its members may be gone while the request
  // runs.
  QString kod = kod_;
  QStringList secilen = secilen_;
  QString aciklama = not_->text().trimmed();
  std::exception_ptr hata;
  try {
    co_await profil_sihirbazi::platformKaydi(kod, secilen, aciklama);
  } catch (...) {
    hata = std::current_exception();
  }
  // Only the answer on screen depends on the card; the request itself has already ended here.
  if (!ben) co_return;
  if (hata)
    hata_ = paketler::hataMetni(hata);
  else
    bitti_ = QStringLiteral("Talebiniz alındı; ekibimiz sizi arayıp kaydınızı birlikte yapacak.");
  ciz();
}

// ------------------------------------------------------------ the wizard card

IsProfiliKarti::IsProfiliKarti(QString kod, std::optional<Json> mevcut, std::function<void()> kapat,
                               std::function<void()> kaydedildi, QWidget *ust)
    : QFrame(ust),
      kod_(std::move(kod)),
      mevcut_(mevcut ? std::optional(profil_sihirbazi::mevcut(*mevcut)) : std::nullopt),
      kapat_(std::move(kapat)),
      kaydedildi_(std::move(kaydedildi)) {
  // An empty mevcut_ means a first setup. With a current profile the card offers to cancel instead
  // of to skip, and choosing another type needs a second press to confirm.
  setObjectName(QStringLiteral("IsProfiliKarti"));
  ogeler::rol(this, Rol::yuzey, QStringLiteral("#IsProfiliKarti{border-radius:16px;}"));
  auto *golge = new QGraphicsDropShadowEffect(this);
  golge->setBlurRadius(24);
  golge->setOffset(0, 6);
  golge->setColor(tema::renk(tema::Rol::golge, 0x40));
  setGraphicsEffect(golge);
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  kaydirma_ = new KartKaydirmasi(this);
  kaydirma_->setObjectName(QStringLiteral("kartKaydirma"));
  // The content takes the width of the card, so labels wrap inside it and the horizontal bar can
  // stay off.
  kaydirma_->setWidgetResizable(true);
  kaydirma_->setFrameShape(QFrame::NoFrame);
  kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ogeler::rol(kaydirma_, Rol::saydamZemin);
  v->addWidget(kaydirma_);

  // Makes a hidden field owned by the card, not by a step. A step puts it into its layout and
  // shows it; ciz() takes it back before the next draw. A length of 0 sets no limit.
  auto alan = [this](const QString &ad, int uzunluk) {
    auto *e = new QLineEdit(this);
    e->setObjectName(ad);
    if (uzunluk > 0) e->setMaxLength(uzunluk);
    e->hide();
    return e;
  };
  aciklama_ = alan(QStringLiteral("aciklama"), 300);
  _kutu(aciklama_, QStringLiteral("ör. mahallede terzi ve kuru temizleme"));
  // The first step's main button depends on the length of this text, so it is checked on each
  // change without a redraw, which would take the field away from under the cursor.
  connect(aciklama_, &QLineEdit::textChanged, this, [this] { anaDugmeyiGuncelle(); });
  // A count that is no whole number from 0 to 999999 is named under its
  // field and the wizard goes no further.
  denetim_ = new AlanDenetimi(this);
  // The card grows with a message so that nothing of it scrolls away.
  connect(denetim_, &AlanDenetimi::degisti, this, [this] { yerles(); });
  for (const auto &[anahtar, ad] : sayiAlanlari()) {
    auto *e = alan(anahtar, 6);
    // Only a hint for on-screen keyboards. What may stand in the field is decided by the rule
    // given to denetim_.
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    _kutu(e, {});
    denetim_->ekle(e, alan_denetimi::adetKurali(false, enSayi), false);
    sayilar_.append({anahtar, e});
  }
  beklentiNotu_ = alan(QStringLiteral("beklentiNotu"), 500);
  _kutu(beklentiNotu_, QStringLiteral("Başka bir beklentiniz (isteğe bağlı)"));
  program_ = alan(QStringLiteral("program"), 60);
  _kutu(program_, QStringLiteral("Programın adı"));
  site_ = alan(QStringLiteral("site"), 200);
  _kutu(site_, QStringLiteral("ör. www.ornekisletme.com"));
  // Typing an address takes back the answer that there is no site. textEdited comes from the
  // person's typing and not from clear(), which the chip itself calls. The chip is restyled in
  // place because a redraw would move the field and end the typing.
  connect(site_, &QLineEdit::textEdited, this, [this] {
    if (!siteYok_) return;
    siteYok_ = false;
    if (yokCipi_) {
      yokCipi_->setProperty("secili", false);
      ogeler::rol(yokCipi_, Rol::sessiz, QStringLiteral("border-radius:14px;padding:4px 12px;"));
    }
  });

  // The first draw has no types yet; the read below draws the first step again when they arrive.
  ciz();
  // The types are read once; a failure leaves the grid empty.
  [](QPointer<IsProfiliKarti> ben) -> QCoro::Task<> {
    // The card comes in as a parameter, not as a capture: a parameter is copied into the
    // coroutine's frame, while captures would end with the temporary lambda at the first wait.
    QList<profil_sihirbazi::Tur> l;
    try {
      l = co_await profil_sihirbazi::turler();
    } catch (...) {
      // Without the types the business goes on by describing its work.
      co_return;
    }
    if (!ben) co_return;
    ben->turler_ = std::move(l);
    // Only the first step shows the tiles. On a later step the list is kept for going back and for
    // the change note, without disturbing the fields in use.
    if (!ben->sonuc_ && ben->adim_ == 0) ben->ciz();
  }(this);
}

bool IsProfiliKarti::_posPlatform(const QString &profil) { return !rafsizTurler().contains(profil); }

// The count under `anahtar`, or nothing when the key is unknown, the text breaks the rule or the
// field holds no value. The same limit as in the field's rule keeps the number within int.
std::optional<int> IsProfiliKarti::_sayiOku(const QString &anahtar) const {
  for (const auto &[k, e] : sayilar_) {
    if (k != anahtar) continue;
    const QString t = e->text().trimmed();
    const alan_denetimi::Sonuc s = alan_denetimi::adet(t, false, enSayi);
    if (!s.gecerli() || !s.deger) return std::nullopt;
    return int(*s.deger);
  }
  return std::nullopt;
}

// True only when there is a current profile and a different type is chosen. With nothing chosen,
// when the business only described its work, it counts as no change.
bool IsProfiliKarti::_degisiyor() const {
  if (!mevcut_ || secilen_.isEmpty()) return false;
  return secilen_ != mevcut_->profil;
}

// The answers that are saved with the profile. A count without a readable value is left out rather
// than sent as 0, so "not answered" and "none" stay apart.
Json IsProfiliKarti::_cevaplar() const {
  Json c = Json::object();
  c["isTanimi"] = json::ss(aciklama_->text());
  for (const auto &[k, e] : sayilar_)
    if (const auto n = _sayiOku(k)) c[json::ss(k)] = *n;
  Json b = Json::array();
  for (const QString &x : beklentiler_) b.push_back(json::ss(x));
  c["beklentiler"] = b;
  c["beklentiNotu"] = json::ss(beklentiNotu_->text());
  // "No site" and an empty field both send an empty text.
  c["siteAdresi"] = json::ss(siteYok_ ? QString() : site_->text().trimmed());
  QString program;
  // Checked again here because a POS may have been chosen before the person went back and took a
  // type without sales connections; that old choice must not be sent.
  if (_posPlatform(secilen_)) {
    if (pos_ == digerPos)
      program = program_->text();
    else if (pos_ != yokIsareti)
      program = pos_;
  }
  c["program"] = json::ss(program);
  return c;
}

// The connections, saved by a call of their own after the profile. An empty "pos" stands both for
// no program and for a type that is not asked.
Json IsProfiliKarti::_baglanti() const {
  Json a = Json::object();
  QString pos;
  Json p = Json::array();
  if (_posPlatform(secilen_)) {
    if (pos_ == digerPos) {
      pos = program_->text().trimmed();
      // Another program without a name still counts as one: with a blank field "pos" becomes
      // "Diğer", while "program" in _cevaplar() carries just the field's text.
      if (pos.isEmpty()) pos = digerPos;
    } else if (pos_ != yokIsareti) {
      pos = pos_;
    }
    // A list that holds only the "yok" mark gives an empty array.
    for (const QString &k : platformlar_)
      if (k != yokIsareti) p.push_back(json::ss(k));
  }
  a["pos"] = json::ss(pos);
  a["platformlar"] = p;
  a["site"] = json::ss(siteYok_ ? QString() : site_->text().trimmed());
  return a;
}

QLabel *IsProfiliKarti::_baslik(const QString &metin) {
  return etiket(metin, Rol::metin, QStringLiteral("font-size:20px;font-weight:700;"),
                QStringLiteral("baslik"));
}

// A chip whose press runs `dokun` and then redraws the card, so `dokun` needs only to change the
// state. Inside this method the parameter `etiket` hides the label helper of the same name.
QPushButton *IsProfiliKarti::_secim(const QString &etiket, bool secili, std::function<void()> dokun) {
  auto *b = new QPushButton(etiket);
  b->setObjectName(QStringLiteral("secim"));
  b->setProperty("secili", secili);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, secili ? Rol::birincil : Rol::sessiz,
              QStringLiteral("border-radius:14px;padding:4px 12px;"));
  // The redraw replaces this chip: it runs after the click.
  connect(b, &QPushButton::clicked, this, [this, dokun = std::move(dokun)] {
    dokun();
    QTimer::singleShot(0, this, [this] { ciz(); });
  });
  return b;
}

void IsProfiliKarti::_kutu(QLineEdit *alan, const QString &ipucu) {
  alan->setPlaceholderText(ipucu);
  ogeler::rol(alan, Rol::metin, QStringLiteral("padding:6px 8px;"));
}

// A new type withdraws an earlier confirmation, so that agreeing to one change does not count for
// another. It redraws at once, which the tiles allow for by calling it after their mouse event.
void IsProfiliKarti::turSec(const QString &profil) {
  secilen_ = profil;
  onaylandi_ = false;
  ciz();
}

// The first step: the tiles of the types and a free description, either of which is enough to go
// on.
QWidget *IsProfiliKarti::_adim0() {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);
  v->addWidget(_baslik(QStringLiteral("Ne iş yapıyorsunuz?")));
  v->addWidget(etiket(QStringLiteral("Paneli işinize göre hazırlayalım: gereksiz bölümler gizli kalır, sık "
                                     "kullanacaklarınız üstte olur."),
                      Rol::ikincil));
  auto *izgara = new QGridLayout;
  izgara->setSpacing(8);
  // At least 1, since the grid divides by it: with two columns tile 3 lands in row 1, column 1.
  const int sutun = std::max(1, sutun_);
  int i = 0;
  for (const profil_sihirbazi::Tur &t : turler_) {
    // A copy for the click handler, which must not depend on the loop's reference into turler_.
    const QString profil = t.profil;
    auto *karo = new TurKarosu([this, profil] { turSec(profil); }, w);
    karo->setProperty("profil", profil);
    // A type with an empty profile is not marked: without the first test it would look chosen as
    // long as secilen_ is empty.
    const bool secili = !profil.isEmpty() && profil == secilen_;
    karo->setProperty("secili", secili);
    ogeler::rol(karo, secili ? Rol::markaAcikSecili : Rol::kart,
                QStringLiteral("#turKaro{border-radius:10px;}"));
    auto *kv = new QVBoxLayout(karo);
    kv->setContentsMargins(10, 8, 10, 8);
    kv->setSpacing(2);
    auto *ad = etiket(t.ad, Rol::metin, QStringLiteral("font-weight:700;"), QStringLiteral("turAdi"));
    // Mouse events pass through the labels that cover the tile, so that a click on the text counts
    // as one on the tile.
    ad->setAttribute(Qt::WA_TransparentForMouseEvents);
    kv->addWidget(ad);
    auto *ac = etiket(t.aciklama, Rol::ikincil, QStringLiteral("font-size:11px;"));
    ac->setAttribute(Qt::WA_TransparentForMouseEvents);
    kv->addWidget(ac);
    izgara->addWidget(karo, i / sutun, i % sutun);
    ++i;
  }
  // Equal stretch keeps the columns equally wide, whatever the length of the texts in them.
  for (int s = 0; s < sutun; ++s) izgara->setColumnStretch(s, 1);
  v->addLayout(izgara);
  v->addWidget(etiket(QStringLiteral("Kısaca anlatın (isteğe bağlı)"), Rol::etiket));
  v->addWidget(aciklama_);
  // ciz() hides the kept fields before each draw, so every step has to show the ones it uses.
  aciklama_->show();
  return w;
}

// The second step: the counts side by side, each with its message below, then the wishes as chips
// and a free note.
QWidget *IsProfiliKarti::_adim1() {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);
  v->addWidget(_baslik(QStringLiteral("Biraz daha tanıyalım")));
  auto *satir = new QHBoxLayout;
  satir->setSpacing(8);
  for (int i = 0; i < sayilar_.size(); ++i) {
    auto *s = new QVBoxLayout;
    s->setSpacing(4);
    s->addWidget(etiket(sayiAlanlari()[i].second + QStringLiteral(" sayısı"), Rol::etiket));
    s->addWidget(sayilar_[i].second);
    sayilar_[i].second->show();
    // The message's label is placed anew on each draw, because the step it lay in has been thrown
    // away.
    s->addWidget(denetim_->etiket(sayilar_[i].second, w));
    // A message under one field leaves the others where they are.
    s->addStretch(1);
    satir->addLayout(s, 1);
  }
  v->addLayout(satir);
  v->addWidget(etiket(QStringLiteral("Neyi kolaylaştırmak istiyorsunuz?"), Rol::koyu,
                      QStringLiteral("font-weight:600;")));
  auto *cipler = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(cipler, 6);
  for (const QString &b : beklentiListesi())
    akis->addWidget(_secim(b, beklentiler_.contains(b), [this, b] {
      if (!beklentiler_.removeOne(b)) beklentiler_.append(b);
    }));
  v->addWidget(cipler);
  v->addWidget(beklentiNotu_);
  beklentiNotu_->show();
  return w;
}

// The third step. The POS and platform questions depend on the chosen type; the question about the
// site is asked of all.
QWidget *IsProfiliKarti::_adim2() {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);
  v->addWidget(_baslik(QStringLiteral("Bağlantılarınız")));
  v->addWidget(
      etiket(QStringLiteral("Kullandıklarınıza göre bağlantıları kuralım; bize hangi işlerin kalacağını "
                            "da buna göre ayarlarız."),
             Rol::ikincil));
  if (_posPlatform(secilen_)) {
    v->addWidget(etiket(QStringLiteral("Adisyon / POS programı kullanıyor musunuz?"), Rol::koyu,
                        QStringLiteral("font-weight:600;")));
    auto *pc = new QWidget(w);
    pc->setObjectName(QStringLiteral("posSecimi"));
    auto *pa = new ogeler::AkisDuzeni(pc, 6);
    for (const auto &[ad, deger] : posSecenekleri())
      pa->addWidget(_secim(ad, pos_ == deger, [this, d = deger] { pos_ = d; }));
    v->addWidget(pc);
    // The name field shows only for another program. Its text is kept when a different choice is
    // made, but it is read only while this one is set.
    if (pos_ == digerPos) {
      v->addWidget(program_);
      program_->show();
    }
    v->addWidget(etiket(QStringLiteral("Hangi yemek / sipariş platformlarına üyesiniz?"), Rol::koyu,
                        QStringLiteral("font-weight:600;")));
    auto *plc = new QWidget(w);
    plc->setObjectName(QStringLiteral("platformSecimi"));
    auto *pla = new ogeler::AkisDuzeni(plc, 6);
    for (const auto &[anahtar, ad] : ips::platformlar())
      pla->addWidget(_secim(ad, platformlar_.contains(anahtar), [this, k = anahtar] {
        if (!platformlar_.removeOne(k)) platformlar_.append(k);
      }));
    // Choosing none replaces the whole list, so platforms chosen before are dropped.
    pla->addWidget(_secim(QStringLiteral("Hiçbiri"), platformlar_.contains(yokIsareti),
                          [this] { platformlar_ = {yokIsareti}; }));
    v->addWidget(plc);
  }
  v->addWidget(
      etiket(QStringLiteral("İnternet siteniz var mı?"), Rol::koyu, QStringLiteral("font-weight:600;")));
  auto *satir = new QHBoxLayout;
  satir->setSpacing(8);
  satir->addWidget(site_, 1);
  site_->show();
  // The chip is remembered because typing in site_ has to turn it off without a redraw. A press
  // also empties the field, and pressing again takes back the answer but not the text.
  yokCipi_ = _secim(QStringLiteral("Yok"), siteYok_, [this] {
    site_->clear();
    siteYok_ = !siteYok_;
  });
  satir->addWidget(yokCipi_);
  v->addLayout(satir);
  return w;
}

// The screen after a save. A plan with steps is shown as numbered boxes; without one, which
// includes a failed save of the connections, the suggestions stand in for it, if there are any.
QWidget *IsProfiliKarti::_sonucEkrani() {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  v->addWidget(_baslik(QStringLiteral("Paneliniz hazır: ") + sonuc_->ad));
  v->addWidget(
      etiket(QStringLiteral("İşinize uygun bölümler açıldı ve menüde en çok kullanacaklarınız üste "
                            "alındı. İstediğiniz zaman Ayarlar › Bölümler'den açıp kapatabilirsiniz."),
             Rol::koyu));
  if (!sonuc_->baglantiHatasi.isEmpty())
    v->addWidget(etiket(QStringLiteral("Bağlantılarınız kaydedilemedi: ") + sonuc_->baglantiHatasi, Rol::hata,
                        {}, QStringLiteral("baglantiHatasi")));
  if (sonuc_->plan && !sonuc_->plan->isEmpty()) {
    v->addWidget(etiket(QStringLiteral("Kurulum planınız"), Rol::metin, QStringLiteral("font-weight:600;")));
    int no = 0;
    for (const profil_sihirbazi::PlanAdimi &adim : *sonuc_->plan) {
      ++no;
      auto *kutu = new QFrame(w);
      kutu->setObjectName(QStringLiteral("planAdimi"));
      ogeler::rol(kutu, Rol::kart, QStringLiteral("#planAdimi{border-radius:10px;}"));
      auto *kv = new QVBoxLayout(kutu);
      kv->setContentsMargins(12, 10, 12, 10);
      kv->setSpacing(4);
      kv->addWidget(etiket(QString::number(no) + QStringLiteral(". ") + adim.baslik, Rol::metin,
                           QStringLiteral("font-weight:600;"), QStringLiteral("planBasligi")));
      kv->addWidget(etiket(adim.metin, Rol::ikincil));
      const QString &eylem = adim.eylem;
      // These cards hold their own state, and a redraw of the screen would replace them and lose a
      // key that is shown once. That is why yerles() and the loading of the types do not redraw
      // while sonuc_ is set.
      if (eylem == u"api_anahtari") {
        kv->addSpacing(4);
        kv->addWidget(new _PosAnahtari(kod_, kutu));
      } else if (eylem == u"platform_kayit") {
        kv->addSpacing(4);
        kv->addWidget(new _PlatformKayit(kod_, kutu));
      }
      // Copied because bitisEylemi() resets sonuc_ and with it frees the plan this step belongs
      // to.
      const QString git = adim.git;
      if (!git.isEmpty()) {
        auto *b =
            dugme(QStringLiteral("simdiKur"), QStringLiteral("Şimdi kur ›"), Rol::baglanti,
                  QStringLiteral("padding:2px 0;font-size:12px;font-weight:600;text-decoration:underline;"));
        connect(b, &QPushButton::clicked, this, [this, git] {
          QString yol = git;
          // Only the path is used for moving within the panel: "a/b?x=1#c" is cut at the first
          // mark to "a/b".
          const qsizetype kes = yol.indexOf(QRegularExpression(QStringLiteral("[#?]")));
          if (kes >= 0) yol.truncate(kes);
          panel::webYoluylaGit(yol);
          bitisEylemi();
        });
        kv->addWidget(b, 0, Qt::AlignLeft);
      }
      v->addWidget(kutu);
    }
  } else if (!sonuc_->oneriler.isEmpty()) {
    QStringList adlar;
    // Two suggestions are joined into one phrase: "site" and "whatsapp" become "Siteniz ve
    // WhatsApp".
    for (const QString &o : sonuc_->oneriler) adlar << oneriEtiketi(o);
    v->addWidget(etiket(
        QStringLiteral("Öneri: ") + adlar.join(QStringLiteral(" ve ")) +
            QStringLiteral(" ile müşteriden doğrudan sipariş alabilirsiniz. Ayarlar › Bölümler'de "
                           "\"Satışa aç\" ile açılır."),
        Rol::basariKutusu, QStringLiteral("border-radius:8px;padding:10px;"), QStringLiteral("oneri")));
  }
  auto *basla = dugme(QStringLiteral("basla"), QStringLiteral("Başla"), Rol::birincil);
  connect(basla, &QPushButton::clicked, this, [this] { bitisEylemi(); });
  v->addWidget(basla);
  return w;
}

// Ends the wizard after a save. Unlike _bitir() it sets no tutorial mark, as _kaydet() has done so
// already.
void IsProfiliKarti::bitisEylemi() {
  // The close action may take the card away: after the click has ended.
  sonuc_.reset();
  // The timer holds its own copy of kapat_: the action may delete the card, and the member must
  // not vanish while it is being called.
  QTimer::singleShot(0, this, [k = kapat_] {
    if (k) k();
  });
}

// The warning shown before a change of type. It reads mevcut_ without a check, so it may be called
// only when _degisiyor() is true, as ciz() does.
QWidget *IsProfiliKarti::_degisimNotu() {
  const QString eski = mevcut_->profil;
  // The stored key stands in for the name when the type is not in turler_, for instance because
  // the list could not be read.
  QString yeniAd = secilen_;
  for (const profil_sihirbazi::Tur &t : turler_)
    if (t.profil == secilen_) {
      yeniAd = t.ad;
      break;
    }
  QString plan;
  const bool eskiRaf = isletme_profili::rafProfiliMi(eski);
  const bool yeniRaf = isletme_profili::rafProfiliMi(secilen_);
  // The sentence about the plan appears only when one type uses a shelf plan and the other does
  // not; between two types of the same kind the plan stays, so nothing is said.
  if (eskiRaf != yeniRaf)
    plan = yeniRaf ? QStringLiteral(" Masa planınız geri plana alınır, yerine raf / reyon planı açılır.")
                   : QStringLiteral(" Raf planınız geri plana alınır, yerine masa planı açılır.");
  auto *l = new QLabel;
  l->setObjectName(QStringLiteral("degisimNotu"));
  l->setWordWrap(true);
  l->setTextFormat(Qt::RichText);
  // The label is rich text, so each inserted piece is escaped. All five go in through a single
  // arg() call, which keeps a "%1" inside a name from being taken for a placeholder.
  l->setText(
      QStringLiteral("<b>İş türünüz %1 → %2 olarak değişecek.</b><br>%3<br>%4<b>silinmez</b>%5")
          .arg(mevcut_->ad.toHtmlEscaped(), yeniAd.toHtmlEscaped(),
               (QStringLiteral("Menü adları, öne çıkan bölümler ve ekranlar yeni türe göre görünür.") + plan)
                   .toHtmlEscaped(),
               QStringLiteral("Kayıtlı masalar, raflar, ürünler, stok, siparişler ve teslim edilmemiş "
                              "paketler ")
                   .toHtmlEscaped(),
               QStringLiteral("; eski türe dönünce olduğu gibi geri gelir.").toHtmlEscaped()));
  ogeler::rol(l, Rol::uyariKutusu, QStringLiteral("border-radius:8px;padding:10px;"));
  return l;
}

// The row under a step: leave, back from the second step on, and the main button, whose text and
// state follow the step.
QWidget *IsProfiliKarti::_dugmeler() {
  auto *w = new QWidget;
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  auto *atla = dugme(QStringLiteral("atla"), mevcut_ ? QStringLiteral("Vazgeç") : QStringLiteral("Atla"),
                     Rol::sonukBaglanti, QStringLiteral("padding:8px 4px;"));
  connect(atla, &QPushButton::clicked, this, [this] { _bitir(); });
  h->addWidget(atla);
  h->addStretch(1);
  if (adim_ > 0) {
    auto *geri = dugme(QStringLiteral("geri"), QStringLiteral("Geri"), Rol::sessiz);
    connect(geri, &QPushButton::clicked, this, [this] {
      --adim_;
      QTimer::singleShot(0, this, [this] { ciz(); });
    });
    h->addWidget(geri);
  }
  QString metin = QStringLiteral("İleri");
  // The confirming text appears only after the first press on a change of type; that press shows
  // the warning and saves nothing.
  if (adim_ == 2)
    metin =
        _degisiyor() && onaylandi_ ? QStringLiteral("Onayla ve değiştir") : QStringLiteral("Paneli hazırla");
  anaDugme_ = dugme(QStringLiteral("ana"), metin, Rol::birincil);
  connect(anaDugme_, &QPushButton::clicked, this, [this] { anaDugme(); });
  h->addWidget(anaDugme_);
  anaDugmeyiGuncelle();
  return w;
}

// Sets the main button's state without a redraw. On the first step a chosen type or three
// characters of description open it: "  ab " counts as 2 and keeps it off, "bar" opens it. The
// pointer is null while the result screen shows.
void IsProfiliKarti::anaDugmeyiGuncelle() {
  if (!anaDugme_) return;
  if (adim_ == 0)
    anaDugme_->setEnabled(!secilen_.isEmpty() || aciklama_->text().trimmed().size() >= 3);
  else if (adim_ == 2)
    anaDugme_->setEnabled(!kaydediyor_);
  else
    anaDugme_->setEnabled(true);
}

// The main button's single path: check the counts, go one step on, ask for confirmation of a
// change, save. Each stage that does not lead to the save returns.
void IsProfiliKarti::anaDugme() {
  // The counts are checked on leaving their step and before the save.
  if (adim_ >= 1 && !denetim_->denetle()) {
    // A wrong count found on the last step leads back to the step where its field and message can
    // be seen.
    if (adim_ != 1) {
      adim_ = 1;
      QTimer::singleShot(0, this, [this] { ciz(); });
    }
    return;
  }
  if (adim_ < 2) {
    ++adim_;
    QTimer::singleShot(0, this, [this] { ciz(); });
    return;
  }
  // Keeps a second press from starting another save, apart from the button's own disabled state.
  if (kaydediyor_) return;
  // Only a change of an existing type takes two presses; a first setup and an unchanged type are
  // saved at once.
  if (_degisiyor() && !onaylandi_) {
    onaylandi_ = true;
    QTimer::singleShot(0, this, [this] { ciz(); });
    return;
  }
  _kaydet();
}

// Leaves without saving. The mark is set all the same, so that the layer does not offer the wizard
// again.
void IsProfiliKarti::_bitir() {
  ogretici::ogreticiIsaretle(QStringLiteral("isProfili"));
  QTimer::singleShot(0, this, [k = kapat_] {
    if (k) k();
  });
}

// Saves the profile, then the connections. A failure of the first ends the save and returns to the
// form; a failure of the second is only reported, since the profile is stored by then. The panel
// is told of the new profile even if the card has gone meanwhile.
QCoro::Task<> IsProfiliKarti::_kaydet() {
  QPointer<IsProfiliKarti> ben(this);
  kaydediyor_ = true;
  hata_.clear();
  ciz();
  // Everything needed after the waits is copied first, because the members may be gone by then.
  const QString kod = kod_;
  const auto kaydedildi = kaydedildi_;
  QString profil = secilen_;
  Json cevaplar = _cevaplar();
  Json baglanti = _baglanti();
  profil_sihirbazi::Kayit kayit;
  try {
    kayit = co_await profil_sihirbazi::profiliKaydet(kod, profil, cevaplar);
  } catch (...) {
    const QString metin = paketler::hataMetni(std::current_exception());
    if (ben) {
      ben->kaydediyor_ = false;
      ben->hata_ = metin;
      ben->ciz();
    }
    co_return;
  }
  // Stays empty when saving the connections fails, which differs from a plan that was returned
  // without steps.
  std::optional<QList<profil_sihirbazi::PlanAdimi>> plan;
  QString baglantiHatasi;
  try {
    plan = co_await profil_sihirbazi::baglantilariKaydet(kod, baglanti);
  } catch (...) {
    // The profile is saved; the lost connections are said on the result screen.
    baglantiHatasi = paketler::hataMetni(std::current_exception());
  }
  // In one turn, before any redraw: mark, reload, count, tell.
  ogretici::ogreticiIsaretle(QStringLiteral("isProfili"));
  isletme_ekleri::bolumleriYenile(kod);
  auto &surum = ips::isProfiliSurumu();
  surum.ayarla(surum.deger() + 1);
  // Must run in the same turn as the mark above. The layer's queued _yenile() then finds tut_
  // already set and keeps the card; with a wait in between it would take the card away before the
  // result is seen.
  if (kaydedildi) kaydedildi();
  if (!ben) co_return;
  // The result replaces the steps from here on: ciz() draws its screen as long as sonuc_ is set.
  kaydediyor_ = false;
  Sonuc s;
  s.ad = kayit.ad;
  s.oneriler = kayit.oneriler;
  s.plan = std::move(plan);
  s.baglantiHatasi = baglantiHatasi;
  sonuc_ = std::move(s);
  ciz();
}

// Builds the card's content anew from the step, the choices, the result and the error, then fits
// the card to it.
void IsProfiliKarti::ciz() {
  // The fields outlive every redraw: they leave the old content first.
  QList<QLineEdit *> alanlar = {aciklama_, beklentiNotu_, program_, site_};
  for (const auto &p : sayilar_) alanlar << p.second;
  for (QLineEdit *e : alanlar) {
    // Without this move the fields would be deleted together with the old content that holds them.
    e->setParent(this);
    e->hide();
  }
  // Both point into the content that is about to go. Their users test for null, so clearing them
  // here keeps a late signal from reaching a removed button.
  anaDugme_ = nullptr;
  yokCipi_ = nullptr;
  // Taken out first: a scroll area deletes its old widget at once when given a new one.
  if (icerik_) bilesenler::cikarSonraSil(kaydirma_->takeWidget());
  icerik_ = new QWidget;
  icerik_->setObjectName(QStringLiteral("kartIcerigi"));
  auto *v = new QVBoxLayout(icerik_);
  v->setContentsMargins(20, 20, 20, 20);
  v->setSpacing(16);
  if (sonuc_) {
    v->addWidget(_sonucEkrani());
  } else {
    v->addWidget(adim_ == 0 ? _adim0() : adim_ == 1 ? _adim1() : _adim2());
    v->addWidget(_dugmeler());
  }
  if (onaylandi_ && _degisiyor()) v->addWidget(_degisimNotu());
  if (!hata_.isEmpty()) v->addWidget(etiket(hata_, Rol::hata, {}, QStringLiteral("hata")));
  // Takes up spare height, so that short content stays at the top.
  v->addStretch(1);
  kaydirma_->setWidget(icerik_);
  icerik_->show();
  yerles();
}

// Sizes the card to its content within the limits of its parent and the window and centres it.
// Called after each draw, on each resize and when a field's message changes.
void IsProfiliKarti::yerles() {
  QWidget *ust = parentWidget();
  if (!ust) return;
  // Leaves 16 pixels free on either side, but goes no lower than 200: a parent 220 wide would give
  // 188 and gets 200.
  const int genislik = std::max(200, std::min(enGenis, ust->width() - 32));
  // The 40 are the content's left and right margins: a card of 440 leaves 400 and gets two
  // columns, one of 439 gets one.
  const int sutun = genislik - 40 >= 400 ? 2 : 1;
  // Only the first step depends on the columns. ciz() calls back into this method, which by then
  // finds sutun_ up to date, so the redraw happens once and the outer call has nothing left to do.
  if (sutun != sutun_) {
    sutun_ = sutun;
    if (!sonuc_ && adim_ == 0 && icerik_) {
      ciz();
      return;
    }
  }
  const int enYuksek = std::max(120, int(window()->height() * 0.9));
  // The smallest of the three wins: in a window 800 high with a parent of 700 and content of 900
  // it is min(720, 668, 900) = 668, and the rest scrolls. The cast holds because the constructor
  // makes kaydirma_ as a KartKaydirmasi.
  const int yukseklik = std::min(
      {enYuksek, ust->height() - 32, static_cast<KartKaydirmasi *>(kaydirma_)->icerikYuksekligi(genislik)});
  setFixedSize(genislik, std::max(120, yukseklik));
  move((ust->width() - width()) / 2, (ust->height() - height()) / 2);
}

// ------------------------------------------------------------ the panel layer

IsProfiliSihirbazi::IsProfiliSihirbazi(QString kod, QWidget *ust) : PanelKatmani(ust), kod_(std::move(kod)) {
  // Whether the wizard shows depends on two reads, the tutorial marks and the profile, which may
  // end in either order. Each leads to _yenile(), which decides from both.
  setObjectName(QStringLiteral("IsProfiliSihirbazi"));
  if (!ogretici::ogreticiDurumu().yuklu()) ogretici::ogreticiOku();
  // Queued: a save marks the tutorial key before it sets keep-shown, and the
  // layer draws again only after that turn.
  connect(
      &ogretici::ogreticiDurumu(), &ogretici::OgreticiDurumu::degisti, this, [this] { _yenile(); },
      Qt::QueuedConnection);
  _oku();
}

// Finds out whether the business has a profile; its content is not needed here.
QCoro::Task<> IsProfiliSihirbazi::_oku() {
  QPointer<IsProfiliSihirbazi> ben(this);
  const QString kod = kod_;
  bool var = false;
  try {
    var = (co_await isletme_profili::oku(kod)).has_value();
  } catch (...) {
    // A failed read counts as no profile: the wizard may show.
  }
  if (!ben) co_return;
  profil_ = var ? Profil::var : Profil::yok;
  _yenile();
}

// Makes or removes the card according to the current state. It may be called at any time: a card
// that is already up is left alone, so answers being typed are not lost.
void IsProfiliSihirbazi::_yenile() {
  const auto &d = ogretici::ogreticiDurumu();
  // Nothing shows before the marks are loaded, or the wizard would flash up for someone who has
  // already left it. tut_ overrides the rest, so that the result screen stays although the save
  // has set the mark.
  const bool goster = tut_ || (d.yuklu() && !d.icerir(QStringLiteral("isProfili")) && profil_ == Profil::yok);
  if (!goster) {
    // The card is a child of the backdrop and goes with it, so both pointers are cleared together.
    if (zemin_) bilesenler::cikarSonraSil(zemin_);
    zemin_ = nullptr;
    kart_ = nullptr;
  } else if (!zemin_) {
    zemin_ = new QWidget(this);
    zemin_->setObjectName(QStringLiteral("sihirbazZemini"));
    zemin_->setAttribute(Qt::WA_StyledBackground);
    ogeler::rol(zemin_, Rol::golgeOrtu);
    zemin_->setGeometry(rect());
    // No current profile is passed, as the layer opens the card only when none was found.
    kart_ = new IsProfiliKarti(
        kod_, std::nullopt,
        [ben = QPointer<IsProfiliSihirbazi>(this)] {
          // The layer may be gone when the action runs. Setting profil_ as well hides the wizard
          // at once, without waiting for the marks or reading the profile again.
          if (!ben) return;
          ben->tut_ = false;
          ben->profil_ = Profil::var;
          ben->_yenile();
        },
        [ben = QPointer<IsProfiliSihirbazi>(this)] {
          if (ben) ben->tut_ = true;
        },
        zemin_);
    zemin_->show();
    raise();
  }
  // Needed in both cases: the layer's visibility and the area that takes clicks follow from
  // whether a card is there.
  katmaniGuncelle();
}

void IsProfiliSihirbazi::yerlestir() {
  if (!zemin_) return;
  // The backdrop first: the card takes its size and place from its parent's size.
  zemin_->setGeometry(rect());
  if (kart_) kart_->yerles();
}

// ------------------------------------------------------------ the dialog

namespace {

// The modal wizard over the window: a dimmed barrier that a click outside
// does not close; only the card's close action ends it.
class SihirbazDiyalogu : public QDialog {
 public:
  // The backdrop and the card are made before the geometry is set, since resizeEvent() uses both
  // without a check.
  SihirbazDiyalogu(QString kod, std::optional<Json> mevcut, QWidget *pencere) : QDialog(pencere) {
    setObjectName(QStringLiteral("isProfiliSihirbazi"));
    setWindowFlag(Qt::FramelessWindowHint);
    // Lets the window below show through the dimmed backdrop.
    setAttribute(Qt::WA_TranslucentBackground);
    zemin_ = new QWidget(this);
    zemin_->setObjectName(QStringLiteral("sihirbazZemini"));
    zemin_->setAttribute(Qt::WA_StyledBackground);
    ogeler::rol(zemin_, Rol::golgeOrtu);
    // Closing goes through done() because reject() is overridden to do nothing. The action after a
    // save is left empty, which _kaydet() tests for.
    kart_ = new IsProfiliKarti(
        std::move(kod), std::move(mevcut), [this] { done(QDialog::Accepted); }, {}, zemin_);
    // Covers the window exactly; without one the dialog gets a fixed starting size.
    if (pencere)
      setGeometry(pencere->geometry());
    else
      resize(800, 700);
  }
  IsProfiliKarti *kart() const { return kart_; }
  void reject() override {
    // Escape and the window's close do nothing: the card ends the dialog.
  }

 protected:
  void resizeEvent(QResizeEvent *olay) override {
    QDialog::resizeEvent(olay);
    // Backdrop before card, for the same reason as in the layer: yerles() measures the parent.
    zemin_->setGeometry(rect());
    kart_->yerles();
  }

 private:
  QWidget *zemin_ = nullptr;
  IsProfiliKarti *kart_ = nullptr;
};

}  // namespace

namespace isletme_panel_sihirbaz {

// Reads the current profile and opens the wizard over the window of `baglam`. `kod` is taken by
// value so that it lives in the coroutine's frame through the waits.
QCoro::Task<> isProfiliSihirbaziAc(QWidget *baglam, QString kod) {
  QPointer<QWidget> b(baglam);
  std::optional<Json> mevcut;
  try {
    // The raw profile is passed on; the card's constructor turns it into the form it compares
    // with.
    if (const auto p = co_await isletme_profili::oku(kod)) mevcut = p->ham;
  } catch (...) {
    // A failed read opens the wizard without a current profile.
  }
  // The widget may have gone during the read, and its window is needed as the dialog's parent.
  if (!b) co_return;
  // The dialog's outcome is not used, because the card does the saving itself before it closes.
  auto *d = new SihirbazDiyalogu(kod, std::move(mevcut), b->window());
  (void)co_await bilesenler::diyalogBekle(d);
}

}  // namespace isletme_panel_sihirbaz

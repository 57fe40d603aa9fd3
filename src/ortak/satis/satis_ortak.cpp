/*
 * Decides how a payment, product or photo is treated on the sales screens and builds the small
 * widgets they share. The card check guards the terminal dialog, so posCek asks the cashier only
 * about payments kartliOdeme accepts. Emoji rules become compiled patterns once and are then tried
 * on text folded the same way as they are. A photo goes from chooser to file bytes to image to
 * JPEG; the chooser and the encoder sit in replaceable function-local statics, which the setters
 * write and the photo functions read. Failures on that path travel as exceptions, a cancelled
 * choice as an empty result.
 */
#include "ortak/satis/satis_ortak.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/temali_stil.h"
#include "ortak/ogeler/urun_simgesi.h"
#include "veri/isletme_profili.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace satis_ortak {

// Two searches decide: one for a card word anywhere in the name, one for a word that rules the
// card out. "Online Kart" has "kart" but begins with "online", so it is false; "Kart" alone is
// true, and a name with no card word is false whatever else it says.
bool kartliOdeme(const QString &odeme) {
  static const QRegularExpression kart(
      QStringLiteral(
          "kart|card|pos|multinet|sodexo|pluxee|ticket|edenred|setcard|metropol|paye|smartticket|yemekmatik"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression baska(
      QStringLiteral("^online|havale|eft|cari|nakit|açık hesap|acik hesap|veresiye"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  // Trimming matters for the second search because "^online" is anchored: with a leading blank "
  // online kart" would pass as a card payment. The first search has no anchor and needs no trim.
  return kart.match(odeme).hasMatch() && !baska.match(odeme.trimmed()).hasMatch();
}

QString posMetni(const QString &odeme) {
  return QStringLiteral("Tutarı POS cihazına girin, kartı çekin (") + odeme + QStringLiteral(")");
}

// The text arrives by value because the coroutine stays suspended while the dialog is open, when a
// reference to the caller's string could already dangle.
QCoro::Task<bool> posCek(QWidget *baglam, QString odeme, double tutar) {
  // Written as a negated "greater than" so that a NaN amount also counts as nothing to collect: 0,
  // -5 and NaN return true without a dialog. True therefore means "go on and record", not "the
  // card was charged".
  if (!kartliOdeme(odeme) || !(tutar > 0)) co_return true;
  auto *dlg = new QDialog(baglam ? baglam->window() : nullptr);
  dlg->setObjectName(QStringLiteral("posOnayi"));
  dlg->setFixedWidth(400);
  auto *k = new QVBoxLayout(dlg);
  auto *m = new QLabel(posMetni(odeme), dlg);
  m->setObjectName(QStringLiteral("metin"));
  m->setWordWrap(true);
  ogeler::rol(m, ogeler::Rol::ikincil);
  k->addWidget(m);
  auto *t = new QLabel(para::virgulluLira(tutar), dlg);
  t->setObjectName(QStringLiteral("tutar"));
  t->setAlignment(Qt::AlignCenter);
  QFont f = t->font();
  f.setPointSize(44);
  f.setBold(true);
  t->setFont(f);
  k->addWidget(t);
  auto *satir = new QHBoxLayout;
  auto *evet = new QPushButton(QStringLiteral("Kart onaylandı"), dlg);
  evet->setObjectName(QStringLiteral("onaylandi"));
  evet->setMinimumHeight(60);
  ogeler::rol(evet, ogeler::Rol::basariDugmesi,
              QStringLiteral("QPushButton{border-radius:8px;font-weight:600;}"));
  auto *hayir = new QPushButton(QStringLiteral("Reddedildi / vazgeç"), dlg);
  hayir->setObjectName(QStringLiteral("reddedildi"));
  hayir->setMinimumHeight(60);
  ogeler::rol(hayir, ogeler::Rol::zeminKoyuDugme, QStringLiteral("QPushButton{border-radius:8px;}"));
  satir->addWidget(evet);
  satir->addWidget(hayir);
  k->addLayout(satir);
  auto *not_ = new QLabel(
      QStringLiteral("Onaylanmazsa ödeme kaydedilmez. POS cihazına kendiliğinden gönderim henüz yok "
                     "(üretici entegrasyonu gerekli)."),
      dlg);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
  k->addWidget(not_);
  QObject::connect(evet, &QPushButton::clicked, dlg, &QDialog::accept);
  QObject::connect(hayir, &QPushButton::clicked, dlg, &QDialog::reject);
  // Both buttons end the dialog with a result code, and Escape rejects as well, so any ending but
  // "Kart onaylandı" gives false and the caller must not record the payment.
  const int sonuc = co_await bilesenler::diyalogBekle(dlg);
  co_return sonuc == QDialog::Accepted;
}

QLabel *satisYazisi(const QString &metin, QWidget *ust, ogeler::Rol rol, const QString &olcu) {
  return ogeler::duzYazi(metin, ust, rol, olcu);
}

QPushButton *satisDugmesi(const QString &etiket, ogeler::Rol rol, QWidget *ust, const QString &ad,
                          const QString &olcu) {
  auto *d = new QPushButton(etiket, ust);
  d->setObjectName(ad);
  d->setCursor(Qt::PointingHandCursor);
  // Without sizes of its own the button goes through the shorter call, which leaves the role's
  // default for that argument in force instead of overriding it with an empty sheet.
  if (olcu.isEmpty())
    ogeler::rol(d, rol);
  else
    ogeler::rol(d, rol, olcu);
  return d;
}

QLabel *mesajSatiri(const QString &metin, bool hata, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  // Plain text keeps a message containing "<" or "&" as typed; QLabel would otherwise guess
  // whether it is rich text.
  l->setTextFormat(Qt::PlainText);
  l->setObjectName(QStringLiteral("mesajSatiri"));
  l->setWordWrap(true);
  ogeler::rol(l, hata ? ogeler::Rol::hata : ogeler::Rol::basari,
              QStringLiteral("font-size:13px;margin-top:6px;"));
  // A hidden label takes no room in its layout, so a form without a message shows no gap.
  l->setVisible(!metin.isEmpty());
  return l;
}

// Looks up the table of the kind first, then the business within it. For "ekstra" and "su_tup"
// there is neither an own entry nor a "raf" one, so the answer is "genel", "Hediye paketi". A new
// row therefore needs a "genel" entry, or businesses without their own get an empty text.
QString ornek(const std::optional<QString> &profil, const QString &tur) {
  using Satirlar = QHash<QString, QString>;
  static const QHash<QString, Satirlar> tablo = {
      {QStringLiteral("kategori"),
       {{QStringLiteral("genel"), QStringLiteral("Ana ürünler")},
        {QStringLiteral("restoran"), QStringLiteral("Dürümler")},
        {QStringLiteral("raf"), QStringLiteral("İçecek")},
        {QStringLiteral("hirdavat"), QStringLiteral("Boya")},
        {QStringLiteral("eczane"), QStringLiteral("Bebek bakım")},
        {QStringLiteral("su_tup"), QStringLiteral("Damacana")},
        {QStringLiteral("cicekci"), QStringLiteral("Buketler")},
        {QStringLiteral("hizmet"), QStringLiteral("Tadilat")},
        {QStringLiteral("nakliye"), QStringLiteral("Ev taşıma")},
        {QStringLiteral("kiralama"), QStringLiteral("Araçlar")}}},
      {QStringLiteral("icerik"),
       {{QStringLiteral("genel"), QStringLiteral("Ana malzeme")},
        {QStringLiteral("restoran"), QStringLiteral("Tavuk, Patates")},
        {QStringLiteral("hizmet"), QStringLiteral("Astar, Fermuar")},
        {QStringLiteral("cicekci"), QStringLiteral("Gül, Okaliptüs")}}},
      {QStringLiteral("ekstra"),
       {{QStringLiteral("genel"), QStringLiteral("Hediye paketi")},
        {QStringLiteral("restoran"), QStringLiteral("Mayonez")},
        {QStringLiteral("hizmet"), QStringLiteral("Ütü")},
        {QStringLiteral("cicekci"), QStringLiteral("Not kartı")},
        {QStringLiteral("nakliye"), QStringLiteral("Ambalajlama")},
        {QStringLiteral("kiralama"), QStringLiteral("Ek sürücü")}}},
      {QStringLiteral("istasyon"),
       {{QStringLiteral("genel"), QStringLiteral("Hazırlık, Paketleme")},
        {QStringLiteral("restoran"), QStringLiteral("Izgara, Soğuk, Tatlı, İçecek")},
        {QStringLiteral("raf"), QStringLiteral("Şarküteri, Fırın")},
        {QStringLiteral("hizmet"), QStringLiteral("Dikiş, Ütü, Temizleme")},
        {QStringLiteral("cicekci"), QStringLiteral("Buket, Saksı")}}},
      {QStringLiteral("kampanya"),
       {{QStringLiteral("genel"), QStringLiteral("bu hafta %10 indirim")},
        {QStringLiteral("restoran"), QStringLiteral("Salı 2 dürüm 150 TL")},
        {QStringLiteral("raf"), QStringLiteral("hafta sonu sütte %10 indirim")},
        {QStringLiteral("su_tup"), QStringLiteral("3 damacana alana 1 bedava")},
        {QStringLiteral("hizmet"), QStringLiteral("paça 100 TL")},
        {QStringLiteral("cicekci"), QStringLiteral("Anneler Günü buketi 400 TL")},
        {QStringLiteral("hirdavat"), QStringLiteral("boyalarda %15 indirim")}}},
  };
  // An unknown kind gives an empty inner table here, so each later lookup misses and the result is
  // the empty text rather than an error.
  const Satirlar satirlar = tablo.value(tur);
  if (profil) {
    if (const auto it = satirlar.find(*profil); it != satirlar.end()) return *it;
    // Reached only when the business has no entry of its own. A table may lack "raf", as "icerik"
    // does, and then the general entry below still answers.
    if (rafProfiliMi(profil)) {
      if (const auto r = satirlar.find(QStringLiteral("raf")); r != satirlar.end()) return *r;
    }
  }
  return satirlar.value(QStringLiteral("genel"));
}

bool jsonEsit(const Json &a, const Json &b) { return json::yaz(a) == json::yaz(b); }

bool rafProfiliMi(const std::optional<QString> &profil) {
  return isletme_profili::rafProfiliMi(profil.value_or(QString()));
}

// ---------------------------------------------------------------- emoji

namespace {

// Simple case folding, one UTF-16 unit at a time: the dotted capital and the
// dotless small letter fold to nothing but themselves.
QString katla(const QString &s) {
  QString r;
  r.reserve(s.size());
  for (const QChar c : s) {
    // These two are kept apart so that neither can ever equal a plain "i"; both the patterns and
    // the searched text pass through here, which keeps the comparison even.
    if (c.unicode() == 0x130 || c.unicode() == 0x131)
      r += c;
    else
      r += c.toCaseFolded();
  }
  return r;
}

// A rule's pattern as the matcher reads it: letters folded, "\s" as the
// white space of the rules' own syntax, "$" only at the very end. Without
// Unicode properties "\b" stands between ASCII word characters and any other.
QRegularExpression desenKur(const QString &desen) {
  // Spelled out because the engine's own "\s" covers just ASCII blanks when Unicode properties are
  // off; a no-break space in a product name would then not count. The list is a bracketed class
  // itself, so a rule must use "\s" outside brackets.
  static const QString bosluk = QStringLiteral(
      "[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}"
      "\\x{FEFF}]");
  QString p;
  for (qsizetype i = 0; i < desen.size(); ++i) {
    const QChar c = desen.at(i);
    // An escape is copied as a pair and its letter is not folded: folding would turn "\S" into
    // "\s" or "\B" into "\b" and reverse the rule. An escaped "\$" also stays a literal dollar
    // sign this way.
    if (c == QLatin1Char('\\') && i + 1 < desen.size()) {
      const QChar s = desen.at(++i);
      if (s == QLatin1Char('s'))
        p += bosluk;
      else
        p += c, p += s;
    } else if (c == QLatin1Char('$')) {
      // The engine's "$" would also match just before a final line break, "\z" does not.
      p += QStringLiteral("\\z");
    } else {
      p += katla(QString(c));
    }
  }
  // No case-insensitive option is set, because pattern and text are both folded beforehand. Text
  // that has not gone through katla would miss on its capitals.
  return QRegularExpression(p);
}

// One emoji rule ready for use: the compiled pattern and the emoji it stands for.
struct Simge {
  QRegularExpression desen;
  QString simge;
};

// Compiles the rules on the first call and keeps them for the rest of the run. The order of the
// source table is preserved, since urunSimgesi takes the first hit and a reordering would change
// which emoji wins.
const QList<Simge> &simgeler() {
  static const QList<Simge> liste = [] {
    QList<Simge> l;
    for (const auto &k : urun_simgesi::kurallar())
      l.append({desenKur(QString::fromUtf8(k.desen)), QString::fromUtf8(k.simge)});
    return l;
  }();
  return liste;
}

}  // namespace

// The name is tried against the whole list before the category is looked at, so a late rule that
// fits the name beats an early one that fits the category.
QString urunSimgesi(const QString &ad, const QString &kategori) {
  const QString a = katla(ad);
  for (const auto &s : simgeler())
    if (s.desen.match(a).hasMatch()) return s.simge;
  const QString k = katla(kategori);
  for (const auto &s : simgeler())
    if (s.desen.match(k).hasMatch()) return s.simge;
  return urun_simgesi::varsayilan();
}

// ---------------------------------------------------------------- errors

QString satisHataMetni(const QString &metin) {
  // The search is lazy and "." stops at a line break, so a code on a later line is left alone.
  // "Hata: URUN: Ad boş" becomes "Ad boş", while "SITE: MASA: x" loses just the first code and
  // becomes "MASA: x".
  static const QRegularExpression kod(QStringLiteral("^.*?(URUN|SITE|MASA|AKTAR):\\s*"));
  QString s = metin;
  const auto m = kod.match(s);
  if (m.hasMatch()) s.remove(0, m.capturedEnd());
  return s;
}

QString satisHata(std::exception_ptr hata) { return satisHataMetni(paketler::hataMetni(std::move(hata))); }

// ---------------------------------------------------------------- profile

QCoro::Task<std::optional<Json>> isProfili(QString kod) {
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::bilinen(std::move(kod));
  } catch (...) {
    // A failed read is no profile; the next caller asks again.
    co_return std::nullopt;
  }
  // A read can also succeed without finding a profile. The caller sees the same empty result as
  // after a failed read and cannot tell the two apart.
  if (!p) co_return std::nullopt;
  co_return p->ham;
}

// ---------------------------------------------------------------- photos

namespace {

// JPEG has no transparency, so the image is first brought to an opaque format. A failed save gives
// empty bytes, which fotografKucult treats like a result that is too large.
QByteArray jpegHali(const QImage &r, int kalite) {
  QByteArray cikti;
  QBuffer b(&cikti);
  b.open(QIODevice::WriteOnly);
  if (!r.convertToFormat(QImage::Format_RGB32).save(&b, "JPEG", kalite)) return {};
  return cikti;
}

JpegKodlayici &kodlayici() {
  // Handed out by reference so the setter can replace it in place; the built-in encoder is there
  // from the first use.
  static JpegKodlayici k = &jpegHali;
  return k;
}

DosyaSecici &secici() {
  static DosyaSecici s = [](QWidget *baglam) -> QCoro::Task<std::optional<QString>> {
    QWidget *ust = baglam ? baglam->window() : nullptr;
    auto *d = new QFileDialog(ust, QStringLiteral("Fotoğraf"));
    d->setObjectName(QStringLiteral("fotografSec"));
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setNameFilter(QStringLiteral("Fotoğraf (*.jpg *.jpeg *.png *.webp *.gif)"));
    // The chosen paths live in a list shared by the slot and this coroutine, so they can be read
    // after the wait without touching the dialog again.
    auto secilen = std::make_shared<QStringList>();
    QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    // An accepted dialog that reported no path counts as a cancel, so the caller never receives an
    // empty path from here.
    if (sonuc != QDialog::Accepted || secilen->isEmpty() || secilen->first().isEmpty())
      co_return std::nullopt;
    co_return secilen->first();
  };
  return s;
}

}  // namespace

void dosyaSeciciAyarla(DosyaSecici s) { secici() = std::move(s); }
// An empty function puts the built-in encoder back, which is how a replacement is undone.
void jpegKodlayiciAyarla(JpegKodlayici k) { kodlayici() = k ? std::move(k) : JpegKodlayici(&jpegHali); }

// Only ever shrinks. With n at 1600, 4000x3000 becomes 1600x1200 and 3000x4000 becomes 1200x1600,
// while 800x600 comes back unchanged; a square goes by its width.
QImage kucult(const QImage &resim, int n) {
  if (resim.width() < resim.height()) {
    if (resim.height() > n) return resim.scaledToHeight(n, Qt::SmoothTransformation);
    return resim;
  }
  if (resim.width() > n) return resim.scaledToWidth(n, Qt::SmoothTransformation);
  return resim;
}

QByteArray fotografKucult(const QByteArray &veri, int enBuyuk, int kalite) {
  QImage r;
  // Empty bytes fail here too, which is how a file that could not be read ends in the same message
  // as one that is no picture.
  if (!r.loadFromData(veri) || r.isNull()) throw std::runtime_error("Bir fotoğraf seçin.");
  QByteArray j = kodlayici()(kucult(r, enBuyuk), kalite);
  if (j.isEmpty() || j.size() > enCokFotografBayti) {
    // The second try starts from the decoded original, not from the first JPEG, so losses do not
    // add up. An enBuyuk of 1600 gives 1200 here. A picture already smaller than that keeps its
    // size, and just the quality changes.
    const int ikinci = int(std::lround(enBuyuk * 0.75));
    j = kodlayici()(kucult(r, ikinci), 65);
  }
  // Tests whichever result is left, first or second. Exactly 400000 bytes still passes.
  if (j.isEmpty() || j.size() > enCokFotografBayti)
    throw std::runtime_error("Fotoğraf küçültülemedi (en çok 400 KB).");
  return j;
}

QCoro::Task<std::optional<QByteArray>> fotografSecKucult(int enBuyuk, int kalite, QWidget *baglam) {
  // A copy, because the setter may replace the shared chooser while this one is still waiting for
  // the user; the function being run must stay alive until it finishes.
  const DosyaSecici s = secici();
  const std::optional<QString> yol = co_await s(baglam);
  if (!yol) co_return std::nullopt;
  QFile f(*yol);
  QByteArray veri;
  // An unreadable file is no picture.
  if (f.open(QIODevice::ReadOnly)) veri = f.readAll();
  // An exception thrown here is kept in the task and comes out where the caller awaits it, so
  // callers need to handle it there.
  co_return fotografKucult(veri, enBuyuk, kalite);
}

// ---------------------------------------------------------------- elements

QPushButton *secimHapi(const QString &etiket, bool secili, std::function<void()> dokun, bool tehlike,
                       QWidget *ust) {
  auto *d = new QPushButton(etiket, ust);
  d->setObjectName(QStringLiteral("secimHapi"));
  d->setCursor(Qt::PointingHandCursor);
  d->setProperty("secili", secili);
  // Being chosen outranks being dangerous: a chosen removal pill takes the brand look, not the red
  // one. The look is fixed at creation, and a tap only runs the action.
  const ogeler::Rol rol = secili    ? ogeler::Rol::birincil
                          : tehlike ? ogeler::Rol::acikHataDugmesi
                                    : ogeler::Rol::acikKoyuDugme;
  ogeler::rol(d, rol, QStringLiteral("QPushButton{border-radius:13px;padding:5px 12px;font-size:13px;}"));
  // An empty function is not connected, since calling one would throw on the first tap.
  if (dokun) QObject::connect(d, &QPushButton::clicked, d, [dokun] { dokun(); });
  return d;
}

// The column of a box or card: at the top left, as wide as its widest row
// (the whole width when a row grows, like a field), and as high as that
// width needs. Qt's own top alignment gave the column its preferred height
// even where a narrower box made its wrapped texts take more lines, and cut
// them; here the height asked for and the height given are both the height
// for the width the column really gets.
class SutunDuzeni : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  // Asks for the height at the width the column will really take. If the rows need 200 and the box
  // offers 500, the height is that for 200; measured at 500, a wrapped text would come out too
  // short.
  int heightForWidth(int w) const override { return QVBoxLayout::heightForWidth(genislik(w)); }
  void setGeometry(const QRect &r) override {
    const int w = genislik(r.width());
    int h = hasHeightForWidth() ? QVBoxLayout::heightForWidth(w) : sizeHint().height();
    // Raised to the minimum first, then capped by the room given: a need of 140 gets 140 out of
    // 300 and leaves the rest empty below, but only 100 out of 100.
    h = std::min(r.height(), std::max(h, minimumSize().height()));
    QVBoxLayout::setGeometry(QRect(r.topLeft(), QSize(w, h)));
  }

 private:
  // The one place the column's width is decided, so that measuring and placing agree. With a
  // preferred width of 180, an offer of 400 gives 180 and an offer of 150 gives 150; a row that
  // expands sideways takes the whole offer.
  int genislik(int w) const {
    if (expandingDirections() & Qt::Horizontal) return w;
    return std::min(w, std::max(sizeHint().width(), minimumSize().width()));
  }
};

CerceveKutu::CerceveKutu(QWidget *ust, ogeler::Rol rol, int ic) : QFrame(ust) {
  setObjectName(QStringLiteral("CerceveKutu"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The sizes reach the box by its role, also once a screen names it.
  ogeler::rol(this, rol, QStringLiteral("&{border-radius:10px;}"));
  // Constructed on the box, the layout is installed in it and owned by it; duzen_ is just a
  // pointer for callers to add rows through.
  duzen_ = new SutunDuzeni(this);
  duzen_->setContentsMargins(ic, ic, ic, ic);
  // Never squeezed below what its texts need (a column of cards in a short
  // window cut their titles).
  duzen_->setSizeConstraint(QLayout::SetMinimumSize);
}

BeyazKart::BeyazKart(QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("BeyazKart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The surface and the shadow are the settings card's, painted by the card
  // itself (paintEvent); a sheet of a page above gives it no background.
  ogeler::rol(this, ogeler::Rol::saydamZemin, QStringLiteral("QFrame#BeyazKart{border:none;}"));
  // The surface is painted by code, not by a style sheet, so a theme change needs an explicit
  // repaint. With the card as context the connection ends when the card is destroyed.
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
  duzen_ = new SutunDuzeni(this);
  duzen_->setContentsMargins(16, 16, 16, 16);
  // Never squeezed below what its texts need (a column of cards in a short
  // window cut their titles).
  duzen_->setSizeConstraint(QLayout::SetMinimumSize);
}

void BeyazKart::paintEvent(QPaintEvent *olay) { GolgeliKart::ciz(this, olay, 12); }

}  // namespace satis_ortak

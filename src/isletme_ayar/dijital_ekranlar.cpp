/*
 * Draws and runs the dialog in which a business manages its wall screens and the broadcasts,
 * ordered lists of slides, that they show. ciz() rebuilds the whole body from veri_, duzen_, qr_,
 * hata_ and gorselMesgul_, so a handler whose change must appear on the page calls it afterwards.
 * While duzen_ is set the editor stands in place of the two lists, and duzenAc() is where that
 * changes. Text fields that must survive a redraw live outside the body and are moved into each
 * new one. Server work runs in coroutines, and those that use the window after a wait hold a
 * QPointer and test it first, because the window can be closed meanwhile.
 */
#include "isletme_ayar/dijital_ekranlar.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QFuture>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "isletme_ayar/cihaz_penceresi.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "platform/qr_kod.h"
#include "tema/ekran_renkleri.h"
#include "tema/tema.h"
#include "veri/stok.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using namespace isletme_ayar_cihazlar;

namespace {

// Side of the QR label in pixels. The same number is given to the QR drawing, so the label and its
// picture must change together.
constexpr int kEkranQr = 208;
// 64 MiB, that is 67,108,864 bytes. gorselEkle() compares the file size with it before reading the
// content into memory; a file of exactly this size still passes.
constexpr qint64 kEnBuyukDosyaBayt = 64LL * 1024 * 1024;
// One message for a file that can't be opened, is too large, can't be decoded or can't be written
// as JPEG. It travels as UTF-8 inside std::runtime_error, and gorselEkle() turns it back with
// fromUtf8.
const char *const kFotoSecin = "Bir fotoğraf seçin.";

// Holds the one replaceable file picker of the process. It is returned by reference so that
// dosyaSeciciAyarla() writes the same object gorselEkle() reads; an empty function means the
// ordinary file dialog is used.
std::function<QString()> &ekranDosyaSecici() {
  static std::function<QString()> s;
  return s;
}

// With enCok at 0 the field keeps Qt's own length limit; a positive value caps what can be typed.
// The field belongs to ust.
QLineEdit *alan(const QString &ipucu, QWidget *ust, int enCok = 0) {
  auto *e = new QLineEdit(ust);
  e->setPlaceholderText(ipucu);
  if (enCok > 0) e->setMaxLength(enCok);
  return e;
}

// Any kind other than "fiyat" and "gorsel" is titled as text, an unknown one included. _slayt() is
// stricter: it adds the text fields only when the kind is exactly "yazi".
QString slaytTuru(const isletme_ayar_arka::EkranSlaydi &s) {
  const QString t = s.tur();
  if (t == QLatin1String("fiyat")) return QStringLiteral("Fiyat listesi");
  if (t == QLatin1String("gorsel")) return QStringLiteral("Görsel");
  return QStringLiteral("Yazı");
}

const QStringList &yaziRenkleri() { return tema::ekran::yaziRenkleri(); }

// A slide's line field writes what is typed into the slide's field through
// `yaz` while the slide lives; `baglam` holds the connection.
void slaytYazani(QObject *baglam, QLineEdit *e, const std::weak_ptr<isletme_ayar_arka::EkranSlaydi> &zayif,
                 void (isletme_ayar_arka::EkranSlaydi::*yaz)(const QString &)) {
  // textEdited fires for typing but not for setText(), so filling a field during a redraw never
  // writes back to the slide. The weak pointer turns typing into a field whose slide is gone into
  // a no-op. No redraw follows, which leaves the field and its cursor in place.
  QObject::connect(e, &QLineEdit::textEdited, baglam, [zayif, yaz](const QString &m) {
    if (const auto s = zayif.lock()) ((*s).*yaz)(m);
  });
}

}  // namespace

namespace dijital_ekranlar {

// Fits the longer side to kenar, keeps the proportions and never enlarges. With kenar 1920,
// 4000x3000 becomes 1920x1440 and 3000x4000 becomes 1440x1920, while 800x600 is returned as it is.
// The lower bound of 1 matters for extreme strips: 5000x1 would round 0.384 down to a height of 0,
// which is no image.
QSize _olcekBoyu(QSize b, int kenar) {
  if (b.height() > b.width()) {
    if (b.height() <= kenar) return b;
    return QSize(std::max(1, int(std::lround(double(b.width()) * kenar / b.height()))), kenar);
  }
  if (b.width() <= kenar) return b;
  return QSize(kenar, std::max(1, int(std::lround(double(b.height()) * kenar / b.width()))));
}

// Tries smaller and coarser JPEGs in turn and returns the first that fits the limit; it throws
// when the data is no image or no step is small enough. gorselEkle() runs it on a pool thread, so
// it must keep to QImage and leave widgets alone.
QByteArray _ekranGorseliKucult(const QByteArray &dosya) {
  QImage g;
  if (!g.loadFromData(dosya) || g.isNull()) throw std::runtime_error(kFotoSecin);
  if (g.hasAlphaChannel()) {
    // JPEG has no transparency: transparent parts are laid on white.
    QImage duz(g.size(), QImage::Format_RGB32);
    duz.fill(tema::ekran::jpegZemini);
    // The painter is a temporary that ends with this statement. It has to be finished before duz
    // is moved away on the next line.
    QPainter(&duz).drawImage(0, 0, g);
    g = std::move(duz);
  }
  // Each pair is the longest side and the JPEG quality. A 4000x3000 photo is tried at 1920x1440
  // with quality 72, then 1600x1200 with 62, then 1280x960 with 60. A 1000x800 photo keeps its
  // size in all three rounds and only the quality drops.
  static const QList<QPair<int, int>> adimlar{{1920, 72}, {1600, 62}, {1280, 60}};
  for (const auto &[kenar, kalite] : adimlar) {
    const QSize hedef = _olcekBoyu(g.size(), kenar);
    // Scaling starts from the full picture in every round, so the losses of one attempt don't
    // carry into the next. The aspect ratio can be ignored here because hedef already has it.
    const QImage o = hedef == g.size() ? g : g.scaled(hedef, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    if (!o.save(&b, "JPEG", kalite)) throw std::runtime_error(kFotoSecin);
    // The limit counts 1000 bytes to the KB and includes 400000 itself.
    if (jpeg.size() <= 400000) return jpeg;
  }
  throw std::runtime_error("Fotoğraf küçültülemedi (en çok 400 KB).");
}

// Runs of spaces, commas and semicolons count as one separator, and empty pieces are dropped:
// "734414, 790012;" gives two entries and blank text gives an empty list. Order and repeats stay
// as typed.
QStringList _paylasimListesi(const QString &metin) {
  static const QRegularExpression ayrac(QStringLiteral("[\\s,;]+"));
  return metin.split(ayrac, Qt::SkipEmptyParts);
}

// Gives nothing both for text the check refuses and for accepted text that carries no number, so
// the caller has to choose a fallback; kaydet() takes 10.
std::optional<qint64> _sure(const QString &metin) {
  const alan_denetimi::Sonuc s = alan_denetimi::adet(metin, true, kEnUzunSure, kEnKisaSure);
  if (!s.gecerli() || !s.deger) return std::nullopt;
  return qint64(*s.deger);
}

// Replaces the picker for every window in the process. The function returns a path, and an empty
// path counts as a cancelled choice; passing an empty function brings back the file dialog.
void dosyaSeciciAyarla(std::function<QString()> s) { ekranDosyaSecici() = std::move(s); }

}  // namespace dijital_ekranlar

// ------------------------------------------------------------------- button

DijitalEkranlarDugmesi::DijitalEkranlarDugmesi(QString kod, QWidget *ust)
    : QPushButton(QStringLiteral("🖥 Dijital ekranlar"), ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("dijitalEkranlar"));
  setToolTip(QStringLiteral("Duvardaki fiyat listesi ve reklam ekranları"));
  setCursor(Qt::PointingHandCursor);
  ogeler::rol(
      this, ogeler::Rol::markaCizgili,
      QStringLiteral("QPushButton{border-radius:8px;padding:4px 12px;font-size:14px;font-weight:500;}"));
  // Every click makes a fresh window. open() returns at once while the dialog stays up, so the
  // window lives on the heap and deletes itself on closing.
  connect(this, &QPushButton::clicked, this, [this] {
    auto *p = new DijitalEkranlarPenceresi(kod_, this);
    p->setAttribute(Qt::WA_DeleteOnClose);
    bilesenler::icerigeSigdir(p);
    p->open();
  });
}

// ------------------------------------------------------------------- layout

DijitalEkranlarPenceresi::Duzen::Duzen(QWidget *sahip, std::optional<qint64> id_, const QString &ad_,
                                       const QString &sure_, const QString &paylasim_, QList<Slayt> slaytlar_,
                                       const QString &yon_)
    : id(id_), slaytlar(std::move(slaytlar_)), yon(yon_) {
  // The three fields are built as children of the window rather than of the editor card, because
  // the card is thrown away at each redraw while the typed text has to stay.
  ad = alan(QStringLiteral("ör. Menü ekranı"), sahip, 60);
  ad->setObjectName(QStringLiteral("yayinAdi"));
  ad->setText(ad_);
  sure = alan(QString(), sahip, 3);
  sure->setObjectName(QStringLiteral("slaytSuresi"));
  // The pattern limits typing to at most three digits and lets the field be empty while it is
  // being changed. The lower and upper bounds are not its task; duzenAc() registers those with
  // denetim_.
  sure->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), sure));
  sure->setInputMethodHints(Qt::ImhDigitsOnly);
  sure->setText(sure_);
  paylasim = alan(QStringLiteral("ör. 734414, 790012"), sahip);
  paylasim->setObjectName(QStringLiteral("paylasim"));
  paylasim->setText(paylasim_);
  // Hidden until _duzenleyici() places them, otherwise they could appear loose on the window they
  // were created in.
  for (QLineEdit *e : {ad.data(), sure.data(), paylasim.data()}) e->hide();
}

DijitalEkranlarPenceresi::Duzen::~Duzen() { birak(); }

// Deletes the fields without waiting for the last holder of the layout. It can run twice, once
// from duzenAc() or the window's destructor and again from ~Duzen(), so the members must be
// pointers that turn null when their widget is deleted; deleting null does nothing.
void DijitalEkranlarPenceresi::Duzen::birak() {
  delete ad.data();
  delete sure.data();
  delete paylasim.data();
}

// ------------------------------------------------------------------- window

DijitalEkranlarPenceresi::DijitalEkranlarPenceresi(QString kod, QWidget *ust)
    : QDialog(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("dijitalEkranlarPenceresi"));
  setWindowTitle(QStringLiteral("Dijital ekranlar"));
  // The body and the name field must exist before the first ciz() below, which draws into the one
  // and hands over the other.
  govde_ = pencereGovdesi(this, 672, QSize(672, 820));
  denetim_ = new AlanDenetimi(this);
  // Created once and owned by the window. _ekranlarBolumu() moves it into each newly drawn
  // section, so a half-typed name outlives redraws.
  ekranAdi_ = alan(QStringLiteral("Ekran adı (ör. Kasa üstü)"), this, 40);
  ekranAdi_->setObjectName(QStringLiteral("ekranAdi"));
  ekranAdi_->hide();
  connect(ekranAdi_, &QLineEdit::textChanged, this, [this] {
    // The button is looked up by name on each change because ciz() replaces it, so a stored
    // pointer would go stale. While the editor is open there is none, and nothing happens.
    if (auto *d = findChild<QPushButton *>(QStringLiteral("ekranEkle")))
      d->setEnabled(!ekranAdi_->text().trimmed().isEmpty());
  });
  // Enter doesn't pass through the button, so its disabled state doesn't help here; ekranEkle()
  // tests for a blank name itself.
  connect(ekranAdi_, &QLineEdit::returnPressed, this, [this] { bilesenler::arkada(ekranEkle(), this); });
  // The first drawing shows the reading state. The two reads started below are independent of each
  // other, and each redraws when its data has arrived.
  ciz();
  bilesenler::arkada(_oku(), this);
  // The window and the code are passed as parameters instead of being captured. Parameters are
  // copied into the coroutine's own frame, while captures would vanish with this temporary lambda
  // at the end of the statement, with the coroutine still waiting.
  bilesenler::arkada(
      [](QPointer<DijitalEkranlarPenceresi> ben, QString kod) -> QCoro::Task<> {
        std::optional<QStringList> k = co_await isletme_ayar_arka::ekranKategorileri(kod);
        // A failed category read is silent: kategoriler_ stays as it was and the price-list slide
        // simply offers no category chips.
        if (!ben || !k) co_return;
        ben->kategoriler_ = std::move(*k);
        ben->ciz();
      }(this, kod_),
      this);
}

// Loads the screens and broadcasts. It serves both the opening of the window and the read state in
// the broadcasts' card, which receives it as its action. The code is copied and the window tested
// after the wait, since the window may be gone by then.
QCoro::Task<> DijitalEkranlarPenceresi::_oku() {
  QPointer<DijitalEkranlarPenceresi> ben(this);
  const QString kod = kod_;
  Cagri c = co_await yakala(isletme_ayar_arka::ekranlarim(kod));
  std::optional<isletme_ayar_arka::EkranDurumu> d = isletme_ayar_arka::ekranDurumuOku(c.cevap);
  // A reply that arrived but can't be read as screen data has no error text of its own, so it gets
  // the general one.
  if (c.tamam() && !d) c.hata = QStringLiteral("İşlem yapılamadı.");
  if (!ben) co_return;
  if (c.tamam())
    ben->veri_ = std::move(d);
  else
    ben->hata_ = c.hata;
  ben->ciz();
}

DijitalEkranlarPenceresi::~DijitalEkranlarPenceresi() {
  // A save still waiting for its reply can hold the layout beyond the window's life. The fields
  // are therefore released here, while the window they belong to still exists.
  if (duzen_) duzen_->birak();
}

// An empty list stands both for no screens and for data not read yet, so callers can loop without
// a test. Where the two must look different, veri_ itself is checked.
QList<isletme_ayar_arka::DijitalEkran> DijitalEkranlarPenceresi::ekranlar() const {
  return veri_ ? veri_->ekranlar : QList<isletme_ayar_arka::DijitalEkran>();
}

QList<isletme_ayar_arka::EkranYayini> DijitalEkranlarPenceresi::yayinlar() const {
  return veri_ ? veri_->yayinlar : QList<isletme_ayar_arka::EkranYayini>();
}

// The address a screen opens, for instance the web address followed by "/ekran/k1" for the key
// "k1". The QR code, the text under it and the copy button all use this one string.
QString DijitalEkranlarPenceresi::adres(const QString &anahtar) const {
  return ayarlar::webAdresi() + QStringLiteral("/ekran/") + anahtar;
}

// Common path for server calls that answer with the screens' state: clear the old error, redraw,
// wait, then take over the new state or show the failure. False means the call failed or the
// window is gone, so a caller may touch the window after a true result or after its own QPointer
// test.
QCoro::Task<bool> DijitalEkranlarPenceresi::calistir(QCoro::Task<Json> is) {
  QPointer<DijitalEkranlarPenceresi> ben(this);
  hata_.clear();
  ciz();
  const Cagri c = co_await yakala(std::move(is));
  if (!ben) co_return false;
  if (!c.tamam()) {
    ben->hata_ = c.hata;
    ben->ciz();
    co_return false;
  }
  // A successful reply without readable state keeps the previous veri_ and still counts as
  // success.
  if (auto d = isletme_ayar_arka::ekranDurumuOku(c.cevap)) ben->veri_ = std::move(d);
  ben->ciz();
  co_return true;
}

QCoro::Task<> DijitalEkranlarPenceresi::ekranEkle() {
  const QString ad = ekranAdi_->text();
  if (ad.trimmed().isEmpty()) co_return;
  QPointer<DijitalEkranlarPenceresi> ben(this);
  // The new screen starts with the first broadcast of the list, or with none when the list is
  // empty. It is copied out before the wait, because veri_ may be replaced during it.
  const QList<isletme_ayar_arka::EkranYayini> y = yayinlar();
  std::optional<isletme_ayar_arka::EkranYayini> ilk;
  if (!y.isEmpty()) ilk = y.first();
  const bool tamam = co_await calistir(isletme_ayar_arka::ekranEkle(kod_, ad, std::move(ilk)));
  // Cleared only after success, so that a name whose request failed can be sent again without
  // retyping.
  if (ben && tamam) ben->ekranAdi_->clear();
}

// Asks, removes, then reads the list again, because the removal's own reply is used only to tell
// success from failure. The screen is taken by value: a reference into veri_ could dangle once a
// redraw or a new reply replaces the data during one of the waits.
QCoro::Task<> DijitalEkranlarPenceresi::kaldir(isletme_ayar_arka::DijitalEkran ekran) {
  QPointer<DijitalEkranlarPenceresi> ben(this);
  const QString soru = ekran.ad + QStringLiteral(" ekranının bağlantısı kaldırılsın mı?");
  const QString evet = QStringLiteral("Kaldır");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  if (!tamam || !ben) co_return;
  ben->hata_.clear();
  ben->ciz();
  const QString kod = ben->kod_;
  const Cagri c = co_await yakala(isletme_ayar_arka::ekranKaldir(kod, ekran));
  if (!ben) co_return;
  if (!c.tamam()) {
    ben->hata_ = c.hata;
    ben->ciz();
    co_return;
  }
  co_await ben->calistir(isletme_ayar_arka::ekranlarim(ben->kod_));
  if (!ben) co_return;
  // The QR panel is closed after a removal whichever screen it showed, so no code for a removed
  // screen stays up. calistir() has already drawn with the panel still set, hence the second
  // ciz().
  ben->qr_.reset();
  ben->ciz();
}

// The broadcast is a copy, so it stays valid through the question and the request. The window is
// tested after the question, since it can close while that is open.
QCoro::Task<> DijitalEkranlarPenceresi::yayinSil(isletme_ayar_arka::EkranYayini yayin) {
  QPointer<DijitalEkranlarPenceresi> ben(this);
  const QString soru = yayin.ad + QStringLiteral(" silinsin mi? Bu yayını gösteren ekranlar boş kalır.");
  const QString evet = QStringLiteral("Sil");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  if (!tamam || !ben) co_return;
  co_await ben->calistir(isletme_ayar_arka::ekranYayiniSil(ben->kod_, yayin));
}

// An empty yayin takes the broadcast off the screen. Nothing here touches the window after the
// wait, so no QPointer is needed. If the request fails, calistir() redraws from the unchanged
// veri_ and the box goes back to the stored choice.
QCoro::Task<> DijitalEkranlarPenceresi::yayinSec(isletme_ayar_arka::DijitalEkran ekran,
                                                 std::optional<qint64> yayin) {
  co_await calistir(isletme_ayar_arka::ekranYayiniSec(kod_, ekran, yayin));
}

// Keeps the name and the finished address instead of the screen, so the panel doesn't depend on
// veri_ being replaced. It stays up until another screen's code is asked for or a screen is
// removed.
void DijitalEkranlarPenceresi::qrGoster(const isletme_ayar_arka::DijitalEkran &ekran) {
  qr_ = qMakePair(ekran.ad, adres(ekran.anahtar));
  ciz();
}

// Opens a layout in the editor, or closes the editor when given null. The old layout's fields are
// released explicitly because a waiting kaydet() may still share it, and its destructor would then
// run too late. Passing the layout that is already open leaves its fields alone.
void DijitalEkranlarPenceresi::duzenAc(std::shared_ptr<Duzen> d) {
  if (duzen_ && duzen_ != d) {
    // Fields out of the editor before it goes.
    duzen_->birak();
  }
  duzen_ = std::move(d);
  // The seconds are checked as they are typed and before the save.
  if (duzen_ && duzen_->sure)
    denetim_->ekle(
        duzen_->sure.data(),
        alan_denetimi::adetKurali(true, dijital_ekranlar::kEnUzunSure, dijital_ekranlar::kEnKisaSure), false);
  ciz();
}

// A layout without an id is saved as a new broadcast. It starts with no slides, 10 seconds and the
// horizontal direction.
void DijitalEkranlarPenceresi::yeniYayin() {
  duzenAc(std::make_shared<Duzen>(this, std::nullopt, QString(), QStringLiteral("10"), QString(),
                                  QList<Slayt>{}, QStringLiteral("yatay")));
}

void DijitalEkranlarPenceresi::duzenle(const isletme_ayar_arka::EkranYayini &y) {
  // A copy per slide: nothing is shared with the window data.
  QList<Slayt> slaytlar;
  // Because the slides are copied, Vazgeç can simply drop the layout and veri_ is still as it was
  // read.
  for (const isletme_ayar_arka::EkranSlaydi &s : y.slaytlar)
    slaytlar << std::make_shared<isletme_ayar_arka::EkranSlaydi>(s);
  const QString yon = y.dikey ? QStringLiteral("dikey") : QStringLiteral("yatay");
  // The shared numbers are joined in a form that _paylasimListesi() takes apart again: "734414,
  // 790012" returns as the same two entries. A broadcast without a time is edited as 10 seconds.
  duzenAc(std::make_shared<Duzen>(this, y.id, y.ad, QString::number(y.sure.value_or(10)),
                                  y.paylasim.join(QStringLiteral(", ")), std::move(slaytlar), yon));
}

// Swaps a slide with its neighbour and ignores moves over either end: of three slides, tasi(0, -1)
// aims at -1 and tasi(2, 1) at 3, so both do nothing. The redraw is needed even beyond the looks,
// because the arrow buttons carry the index they were drawn with.
void DijitalEkranlarPenceresi::tasi(int sira, int adim) {
  if (!duzen_) return;
  const int hedef = sira + adim;
  if (sira < 0 || sira >= duzen_->slaytlar.size() || hedef < 0 || hedef >= duzen_->slaytlar.size()) return;
  duzen_->slaytlar.swapItemsAt(sira, hedef);
  ciz();
}

void DijitalEkranlarPenceresi::slaytEkle(isletme_ayar_arka::EkranSlaydi slayt) {
  if (!duzen_) return;
  duzen_->slaytlar << std::make_shared<isletme_ayar_arka::EkranSlaydi>(std::move(slayt));
  ciz();
}

// Chooses a file, reads it, shrinks it on a pool thread, uploads it and adds a picture slide.
// Failures from reading onward are gathered in hata instead of leaving early, so that one block at
// the end resets gorselMesgul_ and shows the message.
QCoro::Task<> DijitalEkranlarPenceresi::gorselEkle() {
  if (!duzen_ || gorselMesgul_) co_return;
  QPointer<DijitalEkranlarPenceresi> ben(this);
  // The picture belongs to the layout it was chosen for.
  std::weak_ptr<Duzen> icin = duzen_;
  QString yol;
  if (ekranDosyaSecici()) {
    yol = ekranDosyaSecici()();
  } else {
    auto *d = new QFileDialog(this, QString(), QString(),
                              QStringLiteral("Fotoğraf (*.jpg *.jpeg *.png *.webp *.gif)"));
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    // The choice is collected through the signal into a shared list, so it can be read after the
    // wait without touching the dialog again.
    auto secilen = std::make_shared<QStringList>();
    QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
    const int sonuc = co_await bilesenler::diyalogBekle(d);
    if (sonuc == QDialog::Accepted && !secilen->isEmpty()) yol = secilen->first();
  }
  if (yol.isEmpty() || !ben) co_return;
  ben->gorselMesgul_ = true;
  ben->hata_.clear();
  ben->ciz();
  QString hata;
  QString depoYolu;
  try {
    QFile f(yol);
    // The size is tested before readAll(), which keeps an oversized file from being loaded just to
    // be refused.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kEnBuyukDosyaBayt) throw std::runtime_error(kFotoSecin);
    const QByteArray veri = f.readAll();
    f.close();
    // QPromise can't be copied, so the task and this coroutine share it by pointer. The task
    // receives the bytes by value and uses nothing of the window, which may close while it runs.
    auto soz = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> gelecek = soz->future();
    soz->start();
    QThreadPool::globalInstance()->start([soz, veri] {
      try {
        soz->addResult(dijital_ekranlar::_ekranGorseliKucult(veri));
      } catch (...) {
        // An exception that escaped from a pool thread would end the program. Stored in the
        // promise, it reaches the coroutine waiting on the future and falls into the handlers
        // below.
        soz->setException(std::current_exception());
      }
      // Runs after success and failure alike, since finishing the promise is what ends the wait.
      soz->finish();
    });
    const QByteArray jpeg = co_await gelecek;
    // The time in milliseconds gives each upload its own name, such as
    // "K1/ekran-1700000000000.jpg" for the code "K1". If the window is gone the path lacks its
    // code, but the return right after keeps it from being used.
    depoYolu = (ben ? ben->kod_ : QString()) + QStringLiteral("/ekran-") +
               QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg");
    if (!ben) co_return;
    try {
      co_await isletme_ayar_arka::ekranGorseliYukle(depoYolu, jpeg);
    } catch (...) {
      // Upload errors are wrapped with their own prefix, so the user can tell them from a picture
      // that couldn't be read or shrunk. The new exception is caught by the outer handler directly
      // below.
      throw std::runtime_error(
          (QStringLiteral("Yüklenemedi: ") + paketler::hataMetni(std::current_exception())).toStdString());
    }
  } catch (const std::exception &h) {
    hata = QString::fromUtf8(h.what());
    // 11 is the length of "Exception: ". The prefix is cut only where the message begins with it.
    if (hata.startsWith(QLatin1String("Exception: "))) hata.remove(0, 11);
    if (hata.isEmpty()) hata = QStringLiteral("İşlem yapılamadı.");
  } catch (...) {
    hata = islemHatasi(std::current_exception());
  }
  if (!ben) co_return;
  // Has to be reached on each path that leaves the window alive; with the flag left set, the
  // button would stay disabled.
  ben->gorselMesgul_ = false;
  if (!hata.isEmpty()) {
    ben->hata_ = hata;
  } else if (std::shared_ptr<Duzen> d = icin.lock(); d && d == ben->duzen_) {
    // Added only if the layout the picture was chosen for is still the open one. Comparing with
    // duzen_ is needed besides lock(), as a waiting save can keep a closed layout alive.
    d->slaytlar << std::make_shared<isletme_ayar_arka::EkranSlaydi>(
        isletme_ayar_arka::EkranSlaydi::gorselSlaydi(depoYolu));
  }
  ben->ciz();
}

QCoro::Task<> DijitalEkranlarPenceresi::kaydet() {
  if (!duzen_) co_return;
  // Seconds that are no whole number within the bounds are named under
  // their field; nothing is sent.
  if (!denetim_->denetle()) co_return;
  QPointer<DijitalEkranlarPenceresi> ben(this);
  // Holding the layout itself lets the code after the wait tell whether the same one is still
  // open.
  const std::shared_ptr<Duzen> d = duzen_;
  isletme_ayar_arka::EkranYayiniYazimi g;
  g.ad = d->ad ? d->ad->text() : QString();
  // Slides are copied by value into the request, so edits made while it is on its way don't change
  // what is sent.
  for (const auto &s : d->slaytlar) g.slaytlar << *s;
  // The 10 stands in only if the text yields no accepted number, and matches the value new
  // broadcasts start with.
  g.sure = dijital_ekranlar::_sure(d->sure ? d->sure->text() : QString()).value_or(10);
  g.yon = d->yon;
  g.paylasim = dijital_ekranlar::_paylasimListesi(d->paylasim ? d->paylasim->text() : QString());
  const bool tamam = co_await calistir(isletme_ayar_arka::ekranYayiniKaydet(kod_, d->id, std::move(g)));
  // After a failure the editor stays open with its entries and the error above it. If the user
  // closed it or opened another broadcast during the save, that newer state is left alone.
  if (ben && tamam && ben->duzen_ == d) ben->duzenAc(nullptr);
}

// ------------------------------------------------------------------ drawing

void DijitalEkranlarPenceresi::ciz() {
  // These fields are set into new parents further down, so they are handed over as the widgets to
  // keep while the old body is cleared. A long-lived field left out of this list could be lost
  // with its text.
  QList<QWidget *> saklananlar{ekranAdi_};
  if (duzen_) saklananlar << duzen_->ad.data() << duzen_->sure.data() << duzen_->paylasim.data();
  auto *y = cihaz_penceresi::yenidenBasla(govde_, this, saklananlar, 16, 16);
  const QString no = veri_ ? veri_->firmaNo : QString();
  QLabel *firmaNo = nullptr;
  if (!no.isEmpty())
    firmaNo = cihazYazi(QStringLiteral("Firma No ") + no, govde_, ogeler::Rol::ikincil,
                        QStringLiteral("font-size:12px;"), QStringLiteral("firmaNo"));
  y->addLayout(cihaz_penceresi::baslikSatiri(this, govde_, QStringLiteral("Dijital ekranlar"), firmaNo));
  // Before the lists are read, a failure is the read's: the read state in
  // the broadcasts' card shows it.
  if (!hata_.isEmpty() && (veri_ || duzen_))
    y->addWidget(cihaz_penceresi::hataSatiri(hata_, govde_, QStringLiteral("font-size:14px;")));
  if (duzen_) {
    y->addWidget(_duzenleyici(govde_));
  } else {
    y->addWidget(_yayinlarBolumu(govde_));
    y->addWidget(_ekranlarBolumu(govde_));
  }
  y->addStretch();
}

// The card has three states: not read yet or failed, which shows the read state with its error;
// read but empty; and one row per broadcast. With nothing read yayinlar() is empty, so the row
// loop below adds nothing.
QWidget *DijitalEkranlarPenceresi::_yayinlarBolumu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("yayinlar"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  auto *h = new QHBoxLayout;
  h->addWidget(cihazYazi(QStringLiteral("Yayınlar"), w, QStringLiteral("font-size:16px;font-weight:600;")));
  h->addStretch();
  auto *yeni = dugme(
      QStringLiteral("+ Yeni yayın"), Gorunum::dolu, [this] { yeniYayin(); }, w);
  yeni->setObjectName(QStringLiteral("yeniYayin"));
  h->addWidget(yeni);
  y->addLayout(h);
  QVBoxLayout *ky = nullptr;
  QFrame *kart = cihaz_penceresi::listeKarti(w, QStringLiteral("yayinKarti"), QMargins(12, 8, 12, 8), &ky);
  if (!veri_) {
    auto *okuma = OkumaDurumu::cizilen(
        QStringLiteral("ekranOkuma"), hata_, [this] { return _oku(); }, this, kart);
    ky->addWidget(okuma);
  } else if (yayinlar().isEmpty()) {
    ky->addWidget(
        cihaz_penceresi::durumSatiri(QStringLiteral("Henüz yayın yok."), kart, QStringLiteral("yayinYok")));
  }
  cihaz_penceresi::satirlar(
      ky, kart, yayinlar(), [this, kart](const isletme_ayar_arka::EkranYayini &yy) -> QWidget * {
        auto *s = new QWidget(kart);
        s->setObjectName(QStringLiteral("yayin:") + yy.idMetni);
        auto *sh = new QHBoxLayout(s);
        sh->setContentsMargins(0, 4, 0, 4);
        auto *m = new QVBoxLayout;
        m->addWidget(cihazYazi(yy.ad, s, QStringLiteral("font-size:14px;font-weight:700;")));
        // Own broadcasts can be edited and deleted, and their line tells how many branches they
        // are shared with. The others name their source and get no buttons.
        const bool benim = yy.benim;
        QString alt = QString::number(yy.slaytSayisi) + QStringLiteral(" slayt · ") + yy.sureMetni +
                      QStringLiteral(" sn · ") + yy.yonMetni;
        if (benim) {
          if (!yy.paylasim.isEmpty())
            alt += QStringLiteral(" · ") + QString::number(yy.paylasim.size()) +
                   QStringLiteral(" şubeyle paylaşıldı");
        } else {
          alt += QStringLiteral(" · kaynak: ") + yy.kaynak;
        }
        m->addWidget(cihazYazi(alt, s, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                               QStringLiteral("alt")));
        sh->addLayout(m, 1);
        if (benim) {
          // The handlers keep a copy of the broadcast, since the list item they were drawn from
          // doesn't outlive this drawing.
          auto *dz = dugme(
              QStringLiteral("Düzenle"), Gorunum::kucuk, [this, yy] { duzenle(yy); }, s);
          dz->setObjectName(QStringLiteral("duzenle"));
          sh->addWidget(dz);
          auto *sl = dugme(
              QStringLiteral("Sil"), Gorunum::kucuk, [this, yy] { bilesenler::arkada(yayinSil(yy), this); },
              s, ogeler::Rol::acikHataDugmesi);
          sl->setObjectName(QStringLiteral("sil"));
          sh->addWidget(sl);
        }
        return s;
      });
  y->addWidget(kart);
  return w;
}

QWidget *DijitalEkranlarPenceresi::_ekranlarBolumu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("ekranlar"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->addWidget(cihazYazi(QStringLiteral("Ekranlar"), w, QStringLiteral("font-size:16px;font-weight:600;")));
  auto *h = new QHBoxLayout;
  // Qt hides a widget when its parent changes, so show() has to follow setParent(). The fields
  // placed by _duzenleyici() need the same pair.
  ekranAdi_->setParent(w);
  ekranAdi_->show();
  h->addWidget(ekranAdi_, 1);
  auto *ekle = dugme(
      QStringLiteral("Ekle"), Gorunum::dolu, [this] { bilesenler::arkada(ekranEkle(), this); }, w);
  ekle->setObjectName(QStringLiteral("ekranEkle"));
  // The textChanged handler runs only when the text changes. A button made by a redraw must take
  // its state from what is already in the field.
  ekle->setEnabled(!ekranAdi_->text().trimmed().isEmpty());
  h->addWidget(ekle);
  y->addLayout(h);
  if (qr_) {
    auto *q = new QFrame(w);
    q->setObjectName(QStringLiteral("qrPaneli"));
    ogeler::rol(q, ogeler::Rol::kart);
    auto *qy = new QVBoxLayout(q);
    qy->addWidget(cihazYazi(qr_->first, q, QStringLiteral("font-weight:500;"), QStringLiteral("qrAd")));
    auto *r = new QLabel(q);
    r->setObjectName(QStringLiteral("qrKodu"));
    r->setFixedSize(kEkranQr, kEkranQr);
    r->setPixmap(QPixmap::fromImage(qr_kod::goruntu(qr_->second, kEkranQr)));
    qy->addWidget(r, 0, Qt::AlignHCenter);
    auto *a = cihazYazi(qr_->second, q, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                        QStringLiteral("qrAdres"));
    a->setAlignment(Qt::AlignHCenter);
    a->setTextInteractionFlags(Qt::TextSelectableByMouse);
    qy->addWidget(a);
    // Copied out so that the click handler doesn't depend on qr_, which can be replaced or reset.
    const QString ad = qr_->second;
    auto *k = dugme(
        QStringLiteral("Bağlantıyı kopyala"), Gorunum::kucuk,
        [ad] { QGuiApplication::clipboard()->setText(ad); }, q);
    k->setObjectName(QStringLiteral("kopyala"));
    qy->addWidget(k, 0, Qt::AlignHCenter);
    y->addWidget(q);
  }
  QVBoxLayout *ky = nullptr;
  QFrame *kart = cihaz_penceresi::listeKarti(w, QStringLiteral("ekranKarti"), QMargins(12, 8, 12, 8), &ky);
  // Nothing is said here before the data is read; the broadcasts' card already shows that state.
  if (veri_ && ekranlar().isEmpty())
    ky->addWidget(
        cihaz_penceresi::durumSatiri(QStringLiteral("Henüz ekran yok."), kart, QStringLiteral("ekranYok")));
  // Fetched once for all rows. The row builder borrows it by reference, so it has to run before
  // this method returns; the click handlers inside capture copies instead.
  const QList<isletme_ayar_arka::EkranYayini> yl = yayinlar();
  cihaz_penceresi::satirlar(
      ky, kart, ekranlar(), [this, kart, &yl](const isletme_ayar_arka::DijitalEkran &e) -> QWidget * {
        auto *s = new QWidget(kart);
        s->setObjectName(QStringLiteral("ekran:") + e.idMetni);
        auto *sa = new ogeler::AkisDuzeni(s, 8);
        auto *blok = new QWidget(s);
        blok->setMinimumWidth(128);
        auto *bv = new QVBoxLayout(blok);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->addWidget(cihazYazi(e.ad, blok, QStringLiteral("font-size:14px;font-weight:700;")));
        QString alt = QStringLiteral("henüz açılmadı");
        if (e.sonGorulme) alt = QStringLiteral("son açılış ") + tarihSaat(Json(*e.sonGorulme));
        bv->addWidget(cihazYazi(alt, blok, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                                QStringLiteral("alt")));
        sa->addWidget(blok);
        auto *cb = new QComboBox(s);
        cb->setObjectName(QStringLiteral("yayinSecimi"));
        tema::stilVer(cb, QStringLiteral("QComboBox{font-size:12px;}"));
        cb->addItem(QStringLiteral("Yayın seçin"));
        const std::optional<qint64> secili = e.yayinId;
        // Entry 0 is the prompt and means no broadcast. With ids 7 and 9 and 9 stored, the entries
        // are prompt, 7 and 9; after the last one is added count() is 3, so secim becomes 2. A
        // stored id that isn't in the list leaves the prompt selected.
        int secim = 0;
        for (const isletme_ayar_arka::EkranYayini &yy : yl) {
          QString ad = yy.ad;
          if (!yy.benim) ad += QStringLiteral(" (") + yy.kaynak + QLatin1Char(')');
          const std::optional<qint64> id = yy.id;
          cb->addItem(ad, id ? QVariant::fromValue(*id) : QVariant());
          if (secili && id && *secili == *id) secim = cb->count() - 1;
        }
        cb->setCurrentIndex(secim);
        // activated reports only choices made by the user, so the setCurrentIndex() above sends no
        // request.
        connect(cb, &QComboBox::activated, this, [this, cb, e](int i) {
          const QVariant v = cb->itemData(i);
          // Both the prompt and a broadcast without an id come out as no broadcast.
          const std::optional<qint64> y =
              i == 0 || !v.isValid() ? std::nullopt : std::optional<qint64>(v.toLongLong());
          bilesenler::arkada(yayinSec(e, y), this);
        });
        sa->addWidget(cb);
        auto *qd = dugme(
            QStringLiteral("QR"), Gorunum::kucuk, [this, e] { qrGoster(e); }, s);
        qd->setObjectName(QStringLiteral("qr"));
        sa->addWidget(qd);
        if (e.kaldirilabilir) {
          auto *kd = dugme(
              QStringLiteral("Kaldır"), Gorunum::kucuk, [this, e] { bilesenler::arkada(kaldir(e), this); }, s,
              ogeler::Rol::acikHataDugmesi);
          kd->setObjectName(QStringLiteral("kaldir"));
          sa->addWidget(kd);
        }
        return s;
      });
  y->addWidget(kart);
  return w;
}

QWidget *DijitalEkranlarPenceresi::_duzenleyici(QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("duzenleyici"));
  ogeler::rol(k, ogeler::Rol::kart);
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(12);
  // duzen_ must be set here; ciz() calls this method only in that case. The reference is for the
  // drawing alone, and the handlers go through duzen_ again because the layout may have been
  // closed or exchanged by then.
  Duzen &d = *duzen_;
  y->addWidget(cihazYazi(QStringLiteral("Yayın adı"), k, QStringLiteral("font-size:12px;")));
  d.ad->setParent(k);
  d.ad->show();
  y->addWidget(d.ad);
  auto *iki = new QHBoxLayout;
  auto *s1 = new QVBoxLayout;
  s1->addWidget(cihazYazi(QStringLiteral("Slayt süresi (sn)"), k, QStringLiteral("font-size:12px;")));
  d.sure->setParent(k);
  d.sure->show();
  s1->addWidget(d.sure);
  // The place for the seconds' message belongs to the card, so a new one is asked for at each
  // drawing, while the field and its rule remain.
  s1->addWidget(denetim_->etiket(d.sure, k));
  // A message under the seconds leaves the direction beside them where it is.
  s1->addStretch(1);
  iki->addLayout(s1, 1);
  auto *s2 = new QVBoxLayout;
  s2->addWidget(cihazYazi(QStringLiteral("Ekran yönü"), k, QStringLiteral("font-size:12px;")));
  auto *yon = new QComboBox(k);
  yon->setObjectName(QStringLiteral("yon"));
  yon->addItem(QStringLiteral("Yatay"), QStringLiteral("yatay"));
  yon->addItem(QStringLiteral("Dikey"), QStringLiteral("dikey"));
  yon->setCurrentIndex(d.yon == QLatin1String("dikey") ? 1 : 0);
  connect(yon, &QComboBox::activated, this, [this, yon](int i) {
    if (!duzen_) return;
    // Takes the entry's data, not its label, since "yatay" and "dikey" are the values that are
    // compared and saved.
    duzen_->yon = yon->itemData(i).toString();
    ciz();
  });
  s2->addWidget(yon);
  s2->addStretch(1);
  iki->addLayout(s2, 1);
  y->addLayout(iki);
  // Each slide is drawn with its current position, which holds until the list changes. Adding,
  // moving and deleting therefore all end in ciz().
  for (int i = 0; i < d.slaytlar.size(); ++i) y->addWidget(_slayt(i, d.slaytlar[i], k));
  auto *dw = new QWidget(k);
  auto *da = new ogeler::AkisDuzeni(dw, 8);
  auto *fiyat = dugme(
      QStringLiteral("+ Fiyat listesi"), Gorunum::cerceve,
      [this] { slaytEkle(isletme_ayar_arka::EkranSlaydi::fiyatListesi()); }, dw);
  fiyat->setObjectName(QStringLiteral("fiyatEkle"));
  da->addWidget(fiyat);
  // While a picture is being prepared or uploaded the button shows that and is disabled;
  // gorselEkle() also refuses a second start by itself.
  auto *gorsel = dugme(
      gorselMesgul_ ? QStringLiteral("Yükleniyor…") : QStringLiteral("+ Görsel (reklam)"), Gorunum::cerceve,
      [this] { bilesenler::arkada(gorselEkle(), this); }, dw);
  gorsel->setObjectName(QStringLiteral("gorselEkle"));
  gorsel->setEnabled(!gorselMesgul_);
  da->addWidget(gorsel);
  auto *yazi = dugme(
      QStringLiteral("+ Yazı (kampanya)"), Gorunum::cerceve,
      [this] { slaytEkle(isletme_ayar_arka::EkranSlaydi::yaziSlaydi()); }, dw);
  yazi->setObjectName(QStringLiteral("yaziEkle"));
  da->addWidget(yazi);
  y->addWidget(dw);
  y->addWidget(cihazYazi(QStringLiteral("Şubelerle paylaş (şubelerin Firma No'su, virgülle)"), k,
                         QStringLiteral("font-size:12px;")));
  d.paylasim->setParent(k);
  d.paylasim->show();
  y->addWidget(d.paylasim);
  y->addWidget(
      cihazYazi(QStringLiteral("Paylaşılan şube ekranına bu yayını seçer; siz değiştirince onların ekranı da "
                               "değişir, fiyatlar sizin kataloğunuzdan gelir."),
                k, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  auto *h = new QHBoxLayout;
  auto *kd = dugme(
      QStringLiteral("Kaydet"), Gorunum::dolu, [this] { bilesenler::arkada(kaydet(), this); }, k);
  kd->setObjectName(QStringLiteral("yayinKaydet"));
  h->addWidget(kd);
  // Closing drops the layout together with its copied slides. A picture still uploading finds its
  // layout gone and is not added.
  auto *vz = dugme(
      QStringLiteral("Vazgeç"), Gorunum::cerceve, [this] { duzenAc(nullptr); }, k);
  vz->setObjectName(QStringLiteral("yayinVazgec"));
  h->addWidget(vz);
  h->addStretch();
  y->addLayout(h);
  return k;
}

// The chip doesn't toggle itself. It shows the state it was drawn with, and dokun has to change
// the data and redraw.
QWidget *DijitalEkranlarPenceresi::_kategoriHapi(const QString &ad, bool secili, std::function<void()> dokun,
                                                 QWidget *ust) {
  auto *d = new QPushButton(ad, ust);
  d->setObjectName(QStringLiteral("kategori:") + ad);
  d->setProperty("secili", secili);
  d->setCursor(Qt::PointingHandCursor);
  ogeler::rol(d, secili ? ogeler::Rol::markaCip : ogeler::Rol::koyuCizgiliCip,
              QStringLiteral("QPushButton{border-radius:10px;padding:2px 8px;font-size:12px;}"));
  connect(d, &QPushButton::clicked, this, [dokun] { dokun(); });
  return d;
}

QWidget *DijitalEkranlarPenceresi::_slayt(int sira, const Slayt &slayt, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("slayt"));
  k->setProperty("sira", sira);
  ogeler::rol(k, ogeler::Rol::inceCerceve, QStringLiteral("#slayt{border-radius:8px;}"));
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(8, 8, 8, 8);
  y->setSpacing(8);
  // Handlers hold the slide weakly, so a button or field that outlives its slide neither keeps it
  // alive nor writes to it.
  const std::weak_ptr<isletme_ayar_arka::EkranSlaydi> zayif = slayt;
  auto *bas = new QHBoxLayout;
  bas->addWidget(cihazYazi(QString::number(sira + 1) + QStringLiteral(". ") + slaytTuru(*slayt), k,
                           QStringLiteral("font-weight:700;"), QStringLiteral("slaytBasligi")),
                 1);
  // Captures by reference, which is fine because it is only called within this method; the click
  // handler e is passed on by value.
  auto kucuk = [&](const QString &m, const QString &ipucu, const QString &ad, std::function<void()> e,
                   std::optional<ogeler::Rol> rol = {}) {
    auto *d = dugme(m, Gorunum::kucuk, std::move(e), k, rol);
    d->setToolTip(ipucu);
    d->setObjectName(ad);
    bas->addWidget(d);
  };
  kucuk(QStringLiteral("↑"), QStringLiteral("Yukarı"), QStringLiteral("yukari"),
        [this, sira] { tasi(sira, -1); });
  kucuk(QStringLiteral("↓"), QStringLiteral("Aşağı"), QStringLiteral("asagi"),
        [this, sira] { tasi(sira, 1); });
  kucuk(
      QStringLiteral("✕"), QStringLiteral("Sil"), QStringLiteral("slaytSil"),
      [this, zayif] {
        const Slayt s = zayif.lock();
        if (!duzen_ || !s) return;
        // Removes by identity: shared pointers compare by address, so another slide with the same
        // content stays. The position isn't used, so the slide meant by the button is the one that
        // goes.
        duzen_->slaytlar.removeAll(s);
        ciz();
      },
      ogeler::Rol::acikHataDugmesi);
  y->addLayout(bas);
  const QString tur = slayt->tur();
  if (tur == QLatin1String("fiyat"))
    _fiyatSlaydi(slayt, k, y);
  else if (tur == QLatin1String("gorsel"))
    _gorselSlaydi(slayt, k, y);
  else if (tur == QLatin1String("yazi"))
    _yaziSlaydi(slayt, k, y);
  // A slide of an unknown kind still gets its heading and the move and delete buttons, just no
  // fields.
  return k;
}

// A price-list slide's fields: its title, the categories it shows (none:
// every product), the columns and the product photos.
void DijitalEkranlarPenceresi::_fiyatSlaydi(const Slayt &slayt, QWidget *k, QVBoxLayout *y) {
  const std::weak_ptr<isletme_ayar_arka::EkranSlaydi> zayif = slayt;
  auto *b = alan(QStringLiteral("Başlık (ör. Dürümler)"), k);
  b->setObjectName(QStringLiteral("baslik"));
  b->setText(slayt->baslik());
  slaytYazani(this, b, zayif, &isletme_ayar_arka::EkranSlaydi::baslikYaz);
  y->addWidget(b);
  const QStringList secili = slayt->kategoriler();
  auto *kw = new QWidget(k);
  auto *ka = new ogeler::AkisDuzeni(kw, 6);
  // Only categories in kategoriler_ get a chip. One that the slide names but the list lacks isn't
  // shown, yet it stays in the slide, because a click changes only its own category.
  for (const QString &kat : kategoriler_) {
    ka->addWidget(_kategoriHapi(
        kat, secili.contains(kat),
        [this, zayif, kat] {
          const Slayt s = zayif.lock();
          if (!s) return;
          // The list is read from the slide at the moment of the click, so the toggle builds on
          // its current selection and not on the one that was drawn.
          QStringList l = s->kategoriler();
          if (l.contains(kat))
            l.removeAll(kat);
          else
            l << kat;
          s->kategorilerYaz(l);
          ciz();
        },
        kw));
  }
  y->addWidget(kw);
  if (secili.isEmpty())
    y->addWidget(cihazYazi(QStringLiteral("Kategori seçilmezse bütün ürünler"), k, ogeler::Rol::ikincil,
                           QStringLiteral("font-size:12px;"), QStringLiteral("hepsiNotu")));
  auto *sh = new QHBoxLayout;
  sh->addWidget(cihazYazi(QStringLiteral("Sütun"), k, QStringLiteral("font-size:12px;")));
  auto *sc = new QComboBox(k);
  sc->setObjectName(QStringLiteral("sutun"));
  sc->addItem(QStringLiteral("Kendiliğinden"));
  // The entries are ordered so that position equals column count, with 0 for the automatic choice.
  // The handler below relies on this and passes the position straight to sutunYaz().
  for (int i = 1; i <= 3; ++i) sc->addItem(QString::number(i), i);
  const std::optional<qint64> sutun = slayt->sutun();
  // A missing or out-of-range value, say 5, is shown as automatic; the slide keeps it until the
  // user picks an entry.
  sc->setCurrentIndex(sutun && *sutun >= 1 && *sutun <= 3 ? int(*sutun) : 0);
  connect(sc, &QComboBox::activated, this, [zayif](int i) {
    const Slayt s = zayif.lock();
    if (!s) return;
    s->sutunYaz(i);
  });
  sh->addWidget(sc);
  sh->addStretch();
  y->addLayout(sh);
  auto *fk = new QCheckBox(QStringLiteral("Ürün fotoğrafları"), k);
  fk->setObjectName(QStringLiteral("gorselli"));
  fk->setChecked(slayt->gorselli());
  // Connected after setChecked(), so drawing the box doesn't write to the slide. No redraw is
  // needed, as the box shows its own new state.
  connect(fk, &QCheckBox::toggled, this, [zayif](bool b) {
    if (const Slayt s = zayif.lock()) s->gorselliYaz(b);
  });
  y->addWidget(fk);
}

// A picture slide's fields: the preview box and the caption.
void DijitalEkranlarPenceresi::_gorselSlaydi(const Slayt &slayt, QWidget *k, QVBoxLayout *y) {
  const std::weak_ptr<isletme_ayar_arka::EkranSlaydi> zayif = slayt;
  auto *h = new QHBoxLayout;
  auto *kutu = new QLabel(k);
  kutu->setObjectName(QStringLiteral("onizleme"));
  kutu->setFixedSize(112, 64);
  kutu->setToolTip(slayt->gorselAdresi());
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("QLabel{border-radius:4px;}"));
  h->addWidget(kutu);
  auto *alt = alan(QStringLiteral("Alt yazı (isteğe bağlı)"), k);
  alt->setObjectName(QStringLiteral("baslik"));
  alt->setText(slayt->baslik());
  // A picture's caption is kept in the slide's title, whereas a text slide's caption goes through
  // altYaz().
  slaytYazani(this, alt, zayif, &isletme_ayar_arka::EkranSlaydi::baslikYaz);
  h->addWidget(alt, 1);
  y->addLayout(h);
}

// A text slide's fields: the large text, the caption and its colour dots.
void DijitalEkranlarPenceresi::_yaziSlaydi(const Slayt &slayt, QWidget *k, QVBoxLayout *y) {
  const std::weak_ptr<isletme_ayar_arka::EkranSlaydi> zayif = slayt;
  auto *m = alan(QStringLiteral("Büyük yazı (ör. 2. dürüm %50)"), k, 80);
  m->setObjectName(QStringLiteral("metin"));
  m->setText(slayt->metin());
  slaytYazani(this, m, zayif, &isletme_ayar_arka::EkranSlaydi::metinYaz);
  y->addWidget(m);
  auto *alt = alan(QStringLiteral("Alt yazı (isteğe bağlı)"), k, 120);
  alt->setObjectName(QStringLiteral("alt"));
  alt->setText(slayt->alt());
  slaytYazani(this, alt, zayif, &isletme_ayar_arka::EkranSlaydi::altYaz);
  y->addWidget(alt);
  // A slide without a colour shows the first one as chosen, but nothing is written until a dot is
  // clicked. The palette must therefore hold at least one entry.
  const QString renk = slayt->renk().value_or(yaziRenkleri().first());
  auto *rw = new QWidget(k);
  auto *ra = new ogeler::AkisDuzeni(rw, 6);
  for (const QString &r : yaziRenkleri()) {
    auto *nokta = new QPushButton(rw);
    nokta->setObjectName(QStringLiteral("renk:") + r);
    nokta->setToolTip(QStringLiteral("Renk ") + r);
    nokta->setFixedSize(28, 28);
    nokta->setProperty("secili", r == renk);
    // The dot shows the slide's own colour value, which the screen page
    // draws; it is data, not a colour of this program's look.
    const QColor c = tema::ekran::renkDegeri(r);
    QPixmap p(28, 28);
    // A new pixmap has undefined content, so it is cleared to transparent before the round dot is
    // painted on it.
    p.fill(tema::renk(tema::Rol::saydam));
    {
      // The inner block ends the painter before the pixmap is used for the icon.
      QPainter ressam(&p);
      ressam.setRenderHint(QPainter::Antialiasing);
      if (r == renk) {
        // The pen is 2 wide and centred on the circle's edge. With the circle running from 1 to 27
        // the ring reaches exactly 0 and 28, so the 28-pixel picture doesn't clip it.
        ressam.setPen(QPen(tema::renk(tema::Rol::metin), 2));
        ressam.setBrush(c);
        ressam.drawEllipse(QRectF(1, 1, 26, 26));
      } else {
        ressam.setPen(Qt::NoPen);
        ressam.setBrush(c);
        ressam.drawEllipse(QRectF(1, 1, 26, 26));
      }
    }
    nokta->setIcon(QIcon(p));
    nokta->setIconSize(QSize(28, 28));
    ogeler::rol(nokta, ogeler::Rol::duz, QStringLiteral("QPushButton{padding:0;}"));
    connect(nokta, &QPushButton::clicked, this, [this, zayif, r] {
      if (const Slayt s = zayif.lock()) s->renkYaz(r);
      // The ring around the chosen dot is part of the painted picture, so it moves only with a
      // redraw.
      ciz();
    });
    ra->addWidget(nokta);
  }
  y->addWidget(rw);
}

/*
 * Draws a shop's settings card for food delivery platforms: store page links, order connections,
 * comparison prices, and a menu pull that can rewrite the shop's own prices. oku() gathers the
 * site record, price status and connections and stores them together; ciz() then rebuilds the body
 * from those members, while the input fields are kept and moved into each new body. Backend
 * actions are coroutines that redraw with a result or an error when the answer comes. The price
 * pull has a fixed order: cek() fetches the menu, onizle() asks for a trial result, and uygula()
 * writes while that trial still matches the current choices. Saving the links or writing prices
 * raises the shared counter sayac_, which leads back to yenilendi().
 */
#include "site/satis_platformlar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "ortak/satis/satis_ortak.h"
#include "site/satis_kendi_site.h"
#include "site/satis_site_duzen.h"
#include "site/site_arka.h"
#include "tema/platform_renkleri.h"
#include "veri/site_kayitlari.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace satis_site_duzen {

// Rounds to the nearest minute, then to the nearest hour: 29 s reads "az önce", 30 s already "1 dk
// önce", 90 minutes "2 saat önce". A time in the future counts as 0 minutes. Hours don't roll over
// into days, so 3000 minutes read "50 saat önce".
QString _once(qint64 ms, std::optional<qint64> simdi) {
  const qint64 su = simdi.value_or(QDateTime::currentMSecsSinceEpoch());
  const qint64 dk = std::max<qint64>(0, std::llround(double(su - ms) / 60000.0));
  if (dk < 1) return QStringLiteral("az önce");
  if (dk < 60) return QString::number(dk) + QStringLiteral(" dk önce");
  return QString::number(std::llround(double(dk) / 60.0)) + QStringLiteral(" saat önce");
}

}  // namespace satis_site_duzen

namespace satis_platformlar {

// The order here is the order in which tamKart() lists the connection cards. The list is built
// once and lives until the program ends, so callers may hold the reference.
const QList<std::pair<QString, QString>> &platformlar() {
  static const QList<std::pair<QString, QString>> l{
      {QStringLiteral("trendyol"), QStringLiteral("Trendyol Yemek")},
      {QStringLiteral("yemeksepeti"), QStringLiteral("Yemeksepeti")},
      {QStringLiteral("getir"), QStringLiteral("Getir Yemek")},
      {QStringLiteral("migros"), QStringLiteral("Migros Yemek")}};
  return l;
}

// An unknown key comes back unchanged, so a label is not left blank for a key that the table
// lacks.
QString platformAdi(const QString &anahtar) {
  for (const auto &[k, ad] : platformlar())
    if (k == anahtar) return ad;
  return anahtar;
}

// The position in this list is a contract: sayfaAlanlari_ is built from it, and yukle(), tamKart()
// and formHaritasi() match fields, labels and addresses by index. Migros has a connection card but
// no page field of its own, so it is absent here.
const QStringList &sayfaPlatformlari() {
  static const QStringList l{QStringLiteral("trendyol"), QStringLiteral("yemeksepeti"),
                             QStringLiteral("getir")};
  return l;
}

// `sayfalar` must hold its addresses in the order of sayfaPlatformlari(), as each one is paired
// with its key by position.
Json formHaritasi(const QStringList &sayfalar, const QList<std::pair<QString, QString>> &diger) {
  return site_arka::platformHaritasiYap(sayfaPlatformlari(), sayfalar, diger);
}

// A stored "not on any platform" answer gives false, because the question has then been answered.
// True means that neither a page address nor another platform is stored, and tamKart() then offers
// the button that records such an answer.
bool hicPlatformYok(const Json &kayitli) {
  const site_arka::PlatformSayfalari p = site_arka::platformSayfalariOku(kayitli, sayfaPlatformlari());
  if (p.yok) return false;
  for (const QString &sayfa : p.sayfalar)
    if (!sayfa.isEmpty()) return false;
  return p.diger.isEmpty();
}

// Reads the discount as a whole percentage from 0 to 50. "75" gives 50 and "-3" gives 0; text that
// is no whole number, such as "", "12,5" or digits too long for 64 bits, gives 0. The clamp comes
// before the narrowing to int, so a large value can't wrap around.
int ucuzluk(const QString &metin) {
  bool tamam = false;
  const qlonglong n = metin.trimmed().toLongLong(&tamam, 10);
  if (!tamam) return 0;
  return int(std::clamp<qlonglong>(n, 0, 50));
}

// Has three outcomes that elleKaydet() tells apart: JSON null for an empty field, which deletes
// the price; a number; or nullopt for invalid input. "12,50" becomes 12.5, while "1.250,00" turns
// into "1.250.00" and is refused.
std::optional<Json> elleTutar(const QString &metin) {
  const QString t = metin.trimmed();
  if (t.isEmpty()) return Json(nullptr);
  QString s = t;
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double d = s.toDouble(&tamam);
  if (!tamam || !std::isfinite(d) || d <= 0) return std::nullopt;
  return Json(d);
}

// A status without a label here is shown as its raw text, so a new backend state stays visible
// instead of vanishing.
Cip durumCipi(const QString &d) {
  if (d == QLatin1String("bagli")) return {QStringLiteral("Bağlı"), ogeler::Rol::basariHap};
  if (d == QLatin1String("bekliyor")) return {QStringLiteral("Kurulumda"), ogeler::Rol::uyariHap};
  if (d == QLatin1String("hatali")) return {QStringLiteral("Hatalı"), ogeler::Rol::koyuHataKutusu};
  if (d == QLatin1String("kurulmadi")) return {QStringLiteral("Kurulmadı"), ogeler::Rol::zeminOrtaHap};
  if (d == QLatin1String("cihazda")) return {QStringLiteral("Bu cihazda"), ogeler::Rol::zeminOrtaHap};
  return {d, ogeler::Rol::zeminMetinHap};
}

namespace {
QString yerelZaman(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("dd.MM HH:mm"));
}
}  // namespace

// Returns an empty text when there is nothing to tell, and siparisKarti() then adds no line.
// Waiting notices alone are enough to count as activity: with no order yet and two waiting, the
// line reads "Henüz sipariş gelmedi · Platforma gidecek 2 durum bildirimi".
QString etkinlikSatiri(const site_arka::Etkinlik &e) {
  if (e.durum == QLatin1String("kurulmadi")) return {};
  const std::optional<qint64> sonSiparis = e.sonSiparis;
  const std::optional<qint64> sonCekme = e.sonCekme;
  const qint64 bekleyen = e.bekleyen;
  const bool etkin = e.iz || bekleyen != 0;
  if (!etkin) return {};
  QString s = sonSiparis ? QStringLiteral("Son sipariş: ") + yerelZaman(*sonSiparis)
                         : QStringLiteral("Henüz sipariş gelmedi");
  if (sonCekme) s += QStringLiteral(" · Son kontrol: ") + yerelZaman(*sonCekme);
  if (bekleyen != 0)
    s += QStringLiteral(" · Platforma gidecek ") + QString::number(bekleyen) +
         QStringLiteral(" durum bildirimi");
  return s;
}

// The two changing groups are counted from their lists, while the unchanged count arrives as ready
// text and shows a dash when it is absent.
QString onizlemeOzeti(const Json &o) {
  const site_arka::Onizleme on = site_arka::onizlemeOku(o);
  return QString::number(on.degisen.size()) + QStringLiteral(" fiyat değişecek, ") +
         QString::number(on.yeni.size()) + QStringLiteral(" yeni ürün, ") +
         on.ayni.value_or(QStringLiteral("—")) + QStringLiteral(" ürün aynı.");
}

// Each pair is one line in two pieces: the text up to and including its separator, then the new
// price, which onizlemeCiz() sets in bold. Changed prices come first, then new products. Both
// pieces are plain text, so the caller has to escape them before building HTML.
QList<std::pair<QString, QString>> onizlemeSatirlari(const Json &o) {
  const site_arka::Onizleme on = site_arka::onizlemeOku(o);
  QList<std::pair<QString, QString>> l;
  for (const site_arka::DegisenFiyat &d : on.degisen)
    l.append({d.ad + QStringLiteral(": ") +
                  (d.eskiYok ? QStringLiteral("fiyatsız") : para::varsa(d.eski, para::tlKisa)) +
                  QStringLiteral(" → "),
              para::varsa(d.yeni, para::tlKisa)});
  for (const site_arka::YeniUrun &y : on.yeni) {
    // The category is added in brackets when there is one, giving "Yeni: ad (kategori) — " and
    // otherwise "Yeni: ad — ".
    QString s = QStringLiteral("Yeni: ") + y.ad;
    if (!y.kategori.isEmpty()) s += QStringLiteral(" (") + y.kategori + QStringLiteral(")");
    l.append({s + QStringLiteral(" — "), para::varsa(y.fiyat, para::tlKisa)});
  }
  return l;
}

// The answer to the real write is read by the same reader as the preview, so the counts come from
// what the backend reports and not from the preview shown before.
QString uygulamaMetni(const Json &c) {
  const site_arka::Onizleme on = site_arka::onizlemeOku(c);
  return QString::number(on.degisen.size()) + QStringLiteral(" ürünün fiyatı güncellendi, ") +
         QString::number(on.yeni.size()) +
         QStringLiteral(" ürün eklendi. Site ve Velnora hemen yeni fiyatları gösterir.");
}

}  // namespace satis_platformlar

namespace {

using satis_platformlar::platformAdi;

using satis_ortak::satisYazisi;

const QString kucuk = QStringLiteral("font-size:12px;");
const QString yariKalin = QStringLiteral("font-weight:600;");

QLabel *ipucu(const QString &metin, QWidget *ust) {
  return satisYazisi(metin, ust, ogeler::Rol::ikincil, kucuk);
}

using satis_ortak::satisDugmesi;

const QString altiCizili = QStringLiteral("QPushButton{text-decoration:underline;padding:0;border:none;}");

// A platform's name in its own colour, semi-bold.
QLabel *platformBasligi(const QString &anahtar, QWidget *ust) {
  auto *l = satisYazisi(platformAdi(anahtar), ust);
  // Without a valid colour for the key, the name takes the ordinary text role, which keeps it
  // readable.
  const QColor c = platform_renkleri::renk(anahtar);
  if (c.isValid())
    l->setStyleSheet(QStringLiteral("QLabel{color:%1;font-weight:600;}").arg(tema::css(c)));
  else
    ogeler::rol(l, ogeler::Rol::metin, yariKalin);
  return l;
}

// A framed sub-box: 8 inside, a 1 px frame, corners of 6 and 6 below; its
// children one under another.
QFrame *altKutu(QWidget *ust, QVBoxLayout **y, bool uyari = false) {
  auto *f = new QFrame(ust);
  f->setObjectName(QStringLiteral("platformAltKutusu"));
  // The rule is tied to the object name because QLabel derives from QFrame: a plain QFrame
  // selector would reach the labels inside the box as well.
  ogeler::rol(f, uyari ? ogeler::Rol::uyariSecili : ogeler::Rol::listeKutusu,
              QStringLiteral("QFrame#platformAltKutusu{border-radius:6px;}"));
  auto *d = new QVBoxLayout(f);
  d->setContentsMargins(8, 8, 8, 8);
  d->setSpacing(2);
  *y = d;
  return f;
}

void baslikEkle(QVBoxLayout *y, const QString &metin, QWidget *ust) {
  y->addWidget(satisYazisi(metin, ust, ogeler::Rol::metin, yariKalin));
  y->addSpacing(4);
}

void ayracEkle(QVBoxLayout *y, QWidget *ust) {
  y->addSpacing(10);
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  c->setObjectName(QStringLiteral("ayrac"));
  y->addWidget(c);
  y->addSpacing(10);
}

// A section of the card under a dividing line: its column, the bold title
// first; `y` is the column.
QWidget *bolumSutunu(const QString &baslik, QWidget *ust, QVBoxLayout **y) {
  auto *w = new QWidget(ust);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);
  ayracEkle(d, w);
  baslikEkle(d, baslik, w);
  *y = d;
  return w;
}

// Borrows a field that outlives the drawing: it belongs to this wrapper until ciz() takes it back.
// Changing a widget's parent hides it, so show() has to come after setParent().
QWidget *etiketliAlan(const QString &etiket, QLineEdit *alan, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(2);
  y->addWidget(satisYazisi(etiket, w, ogeler::Rol::etiket));
  alan->setParent(w);
  y->addWidget(alan);
  alan->show();
  return w;
}

// The field starts hidden because it belongs to the card before it has a place in a layout; shown
// right away, it would float over the card's corner. Whoever places it has to show it.
QLineEdit *yeniAlan(const QString &ad, const QString &ipucuMetni, int enCok, QWidget *ust) {
  auto *e = new QLineEdit(ust);
  e->setObjectName(ad);
  e->setPlaceholderText(ipucuMetni);
  e->setMaxLength(enCok);
  e->hide();
  return e;
}

void ayarlaraGit() { panel::sayfaAc(Sayfa::ayarlar); }

// The kinds that take no platform orders: no connection cards.
bool siparissizProfil(const std::optional<QString> &p) {
  // A business without a profile isn't matched, so it gets the connection cards like a kind that
  // takes platform orders.
  static const QStringList l{
      QStringLiteral("eczane"),  QStringLiteral("su_tup"),   QStringLiteral("toptanci"),
      QStringLiteral("uretici"), QStringLiteral("hirdavat"), QStringLiteral("hizmet"),
      QStringLiteral("nakliye"), QStringLiteral("kiralama"), QStringLiteral("kurye_firma")};
  return p && l.contains(*p);
}

}  // namespace

// The fixed fields are made once here and live as long as the card, which lets typed text survive
// redraws. `sayac` may be null; the card then neither follows nor raises a counter. The first
// ciz() finds no record and leaves the body empty until oku() has an answer.
PlatformAyarlari::PlatformAyarlari(QString kod, GozlenenDeger<int> *sayac, std::optional<QString> profil,
                                   QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), sayac_(sayac), profil_(std::move(profil)) {
  setObjectName(QStringLiteral("PlatformAyarlari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  for (const QString &k : satis_platformlar::sayfaPlatformlari())
    sayfaAlanlari_ << yeniAlan(QStringLiteral("sayfa:") + k,
                               QStringLiteral("https://… (tarayıcıdan kopyalayıp yapıştırın)"), 300, this);
  fiyatAlani_ = yeniAlan(QStringLiteral("elleFiyat"), QStringLiteral("Fiyat (TL)"), 32767, this);
  fiyatAlani_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  fiyatAlani_->setFixedWidth(110);
  ucuzlukAlani_ = yeniAlan(QStringLiteral("ucuzluk"), QString(), 32767, this);
  // The hint merely suggests an on-screen keyboard and rejects nothing, so the typed text still
  // goes through satis_platformlar::ucuzluk().
  ucuzlukAlani_->setInputMethodHints(Qt::ImhDigitsOnly);
  ucuzlukAlani_->setFixedWidth(64);
  ucuzlukAlani_->setText(QString::number(ucuzluk_));
  // textEdited fires for the user's typing but not for setText(), so filling the field from code
  // starts no preview.
  connect(ucuzlukAlani_, &QLineEdit::textEdited, this, [this](const QString &t) { ucuzlukDegisti(t); });
  if (sayac) connect(sayac, &Gozlenen::degisti, this, [this] { yenilendi(); });
  ciz();
  // The coroutine starts at once and goes on after the returned task is dropped, so it may still
  // be waiting when the card is destroyed.
  oku();
}

// Writing is allowed only for what the user has seen: a preview must exist, contain at least one
// change and match the current discount and add option. With a preview made for 10 and the field
// now at 15, this is false until the preview for 15 arrives.
bool PlatformAyarlari::yazilabilir() const {
  if (mesgul_ || !onizleme_ || !cekilen_) return false;
  const site_arka::Onizleme on = site_arka::onizlemeOku(*onizleme_);
  const bool dolu = !on.degisen.isEmpty() || !on.yeni.isEmpty();
  return dolu && onizlemeUcuzluk_ == ucuzluk_ && onizlemeEkle_ == eksikleriEkle_;
}

// Skips one counter change after the card's own link save, because kaydet() has already loaded the
// stored entries from the answer. uygula() doesn't set the flag, so its change does lead to a new
// read.
void PlatformAyarlari::yenilendi() {
  if (kendiKaydi_) {
    kendiKaydi_ = false;
    return;
  }
  oku();
}

// Makes three reads one after another. A failed site read puts the card into its error state,
// while a failed status or connection read just leaves that part out. Answers stay in local
// variables until the last one is in, so an overtaken read changes nothing on the card.
QCoro::Task<> PlatformAyarlari::oku() {
  // The card can be destroyed during any wait. The pointer then turns null, and it has to be
  // tested after each co_await, in the catch blocks too, before a member is touched.
  QPointer<PlatformAyarlari> ben(this);
  const QString kod = kod_;
  // Numbers this read. If a second read starts while the first waits, okumaSayisi_ is 2 and the
  // first, holding 1, drops its answers at the end.
  const int no = ++okumaSayisi_;
  std::optional<Json> site;
  QString siteHatasi;
  try {
    site = co_await site_kayitlari::sitem(kod);
  } catch (...) {
    if (!ben) co_return;
    siteHatasi = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  std::optional<site_arka::FiyatDurumu> durum;
  try {
    durum = co_await site_arka::platformFiyatDurumu(kod);
  } catch (...) {
    // No status: the boxes show what they show without one.
    durum.reset();
  }
  if (!ben) co_return;
  QList<site_arka::PlatformBaglantisi> bag;
  try {
    bag = co_await site_arka::platformBaglantilari(kod);
  } catch (...) {
    // No connections: no connection cards.
    bag.clear();
  }
  if (!ben) co_return;
  // A newer read is under way: its answers win.
  if (no != okumaSayisi_) co_return;
  fiyatDurumu_ = std::move(durum);
  baglantilar_ = std::move(bag);
  urunler_.clear();
  if (!siteHatasi.isEmpty()) {
    // Without the stored entries the form would save empty texts over them.
    okumaHatasi_ = siteHatasi;
    // Without a record kaydet() refuses to run, and ciz() stops at the error box before it would
    // use kayitli_.
    kayitli_.reset();
    digerTemizle();
    ciz();
    co_return;
  }
  okumaHatasi_.clear();
  const Json s = site.value_or(Json());
  urunler_ = site_arka::siteUrunleri(s);
  yukle(site_arka::platformHaritasi(s));
  ciz();
}

// Makes `harita` the stored state and overwrites the link fields with it, including text typed but
// not saved. It doesn't draw; both callers run ciz() afterwards.
void PlatformAyarlari::yukle(const Json &harita) {
  kayitli_ = harita;
  const site_arka::PlatformSayfalari p =
      site_arka::platformSayfalariOku(harita, satis_platformlar::sayfaPlatformlari());
  // value(i) yields an empty text when the record holds fewer addresses than there are fields,
  // which also clears an old entry.
  for (int i = 0; i < sayfaAlanlari_.size(); ++i) sayfaAlanlari_[i]->setText(p.sayfalar.value(i));
  digerTemizle();
  for (const auto &[ad, adres] : p.diger) digerEkle(ad, adres);
}

// Deletes the row fields wherever they currently sit, then empties the list. The list has to be
// emptied as well, since ciz() moves every field it finds there and would otherwise use deleted
// ones.
void PlatformAyarlari::digerTemizle() {
  for (const DigerSatir &s : std::as_const(digerSatirlar_)) {
    delete s.ad;
    delete s.adres;
  }
  digerSatirlar_.clear();
}

// Creates the two hidden fields of a row and appends them; the row appears with the caller's next
// ciz().
void PlatformAyarlari::digerEkle(const QString &ad, const QString &adres) {
  DigerSatir s;
  s.ad = yeniAlan(QStringLiteral("digerAd"), QStringLiteral("ör. Migros Yemek"), 40, this);
  s.ad->setText(ad);
  s.adres = yeniAlan(QStringLiteral("digerAdres"), QStringLiteral("https://…"), 300, this);
  s.adres->setText(adres);
  digerSatirlar_.append(s);
}

// The row leaves the list before its fields are deleted, so the redraw at the end doesn't meet
// them. An index out of range does nothing.
void PlatformAyarlari::digerSil(int i) {
  if (i < 0 || i >= digerSatirlar_.size()) return;
  const DigerSatir s = digerSatirlar_.takeAt(i);
  delete s.ad;
  delete s.adres;
  ciz();
}

// Takes the map by value because the coroutine outlives the call that started it. It needs a
// loaded record and no other running action. On failure the typed links stay in their fields for
// another try, since yukle() runs only after an answer.
QCoro::Task<> PlatformAyarlari::kaydet(Json harita) {
  QPointer<PlatformAyarlari> ben(this);
  if (mesgul_ || !kayitli_) co_return;
  const QString kod = kod_;
  mesgul_ = true;
  bilgi_.clear();
  hata_.clear();
  ciz();
  try {
    Json icerik = json::nesne("platformlar", harita);
    const Json c = co_await site_arka::taslakDuzenle(kod, icerik);
    if (!ben) co_return;
    // An answer without the draft stores what was sent.
    const Json yeni = site_arka::yazilanPlatformHaritasi(c).value_or(harita);
    yukle(yeni);
    uyeyimAcik_ = false;
    // The message follows what was stored rather than which button was pressed: a map marked "yok"
    // hides the platform sections, and any other waits in the draft for publishing.
    bilgi_ = site_arka::platformSayfalariOku(yeni, {}).yok
                 ? QStringLiteral("Kaydedildi: platform bölümleri gizlendi.")
                 : QStringLiteral("Taslağa kaydedildi; Yayınla'ya basınca sitede görünür.");
    // The flag must be set before the counter is raised, because yenilendi() looks at it when that
    // change arrives.
    kendiKaydi_ = true;
    if (sayac_) sayac_->ayarla(sayac_->deger() + 1);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// Runs on each keystroke. It avoids ciz(), which would move the field to a new parent and take the
// focus from the user. The write button is refreshed at once, as the shown preview may no longer
// match the number; a new preview is requested only once a menu has been pulled.
void PlatformAyarlari::ucuzlukDegisti(const QString &metin) {
  ucuzluk_ = satis_platformlar::ucuzluk(metin);
  yazDugmesiniGuncelle();
  if (cekilen_) onizle();
}

// Redraws fully, since the check box takes its state from eksikleriEkle_ and can also be switched
// by a click on the text beside it. The old preview stays visible until the new one arrives, but
// its write button is disabled because the option differs.
void PlatformAyarlari::secenekDegisti(bool ekle) {
  eksikleriEkle_ = ekle;
  ciz();
  if (cekilen_) onizle();
}

// Fetches the menu and then waits for its first preview while mesgul_ stays set. The old preview
// is dropped at the start; a menu pulled earlier is kept if this fetch fails. onizle() handles its
// own failures, so the catch here serves the fetch.
QCoro::Task<> PlatformAyarlari::cek() {
  QPointer<PlatformAyarlari> ben(this);
  if (mesgul_) co_return;
  const QString kod = kod_;
  mesgul_ = true;
  hata_.clear();
  bilgi_.clear();
  onizleme_.reset();
  ciz();
  try {
    Json urunler = co_await site_arka::trendyolMenusu(kod);
    if (!ben) co_return;
    // Passed back as it came: key order, numbers and texts untouched.
    cekilen_ = std::move(urunler);
    co_await onizle();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // The preview was drawn while mesgul_ was set, which kept its write button disabled; clearing it
  // before the redraw is what enables the button.
  mesgul_ = false;
  ciz();
}

// Asks the backend what the pulled menu would change, without writing. Several calls may be under
// way at once, as typing starts one per edit, so this doesn't set mesgul_ or check it.
QCoro::Task<> PlatformAyarlari::onizle() {
  QPointer<PlatformAyarlari> ben(this);
  if (!cekilen_) co_return;
  // Typing "1" and then "12" starts previews 1 and 2. If the answer to 1 comes last, 1 no longer
  // equals onizlemeSirasi_ and the answer is dropped.
  const int sira = ++onizlemeSirasi_;
  // The choices are copied before the wait because the user can change them meanwhile. They are
  // stored with the answer, and yazilabilir() compares them with the current ones.
  const int indirim = ucuzluk_;
  const bool ekle = eksikleriEkle_;
  const Json urunler = *cekilen_;
  try {
    // The last argument set to true asks for a trial run; uygula() sends the same call with false
    // to write.
    const Json c = co_await site_arka::platformFiyatlariUygula(kod_, urunler, indirim, ekle, true);
    if (!ben) co_return;
    // Only the newest preview shows: an older one arriving later would
    // stand for values the card no longer holds.
    if (sira != onizlemeSirasi_) co_return;
    // An answer that is no object is treated like a failed call: the throw lands in the catch
    // below and its text becomes the error line.
    if (!c.is_object()) throw std::runtime_error("Sunucuya ulaşılamadı, tekrar deneyin.");
    onizleme_ = c;
    onizlemeUcuzluk_ = indirim;
    onizlemeEkle_ = ekle;
    onizlemeCiz();
  } catch (...) {
    // A failure of an overtaken preview is dropped as well, so it can't put an error beside a
    // newer result.
    if (!ben || sira != onizlemeSirasi_) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    // Only the message lines: the discount field keeps its focus.
    if (auto *h = findChild<QLabel *>(QStringLiteral("platformHata"))) {
      h->setText(hata_);
      h->setVisible(!hata_.isEmpty());
    }
    Q_EMIT cizildi();
  }
}

// Writes the previewed prices into the products. yazilabilir() vouches for a pulled menu and a
// matching preview, and there is no wait between that check and the copies below, so the values
// sent are the ones previewed. After a failure, menu and preview stay for another try.
QCoro::Task<> PlatformAyarlari::uygula() {
  QPointer<PlatformAyarlari> ben(this);
  if (!yazilabilir()) co_return;
  const QString kod = kod_;
  mesgul_ = true;
  hata_.clear();
  ciz();
  const Json urunler = *cekilen_;
  const int indirim = ucuzluk_;
  const bool ekle = eksikleriEkle_;
  try {
    const Json c = co_await site_arka::platformFiyatlariUygula(kod, urunler, indirim, ekle, false);
    if (!ben) co_return;
    bilgi_ = satis_platformlar::uygulamaMetni(c);
    // Dropping both preview and menu makes yazilabilir() false, so the same menu can't be written
    // a second time without a new pull.
    onizleme_.reset();
    cekilen_.reset();
    // A preview still on its way stands for the menu just written.
    ++onizlemeSirasi_;
    // The card reads again too: the added products become choosable.
    if (sayac_) sayac_->ayarla(sayac_->deger() + 1);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// Saves or deletes one product's comparison price on one platform. The text is checked before
// mesgul_ is set, so an invalid price shows its message without a request, and the typed text
// stays in the field.
QCoro::Task<> PlatformAyarlari::elleKaydet() {
  QPointer<PlatformAyarlari> ben(this);
  if (!seciliUrun_ || mesgul_) co_return;
  const std::optional<Json> tutar = satis_platformlar::elleTutar(fiyatAlani_->text());
  if (!tutar) {
    hata_ = QStringLiteral("Fiyat geçersiz.");
    ciz();
    co_return;
  }
  mesgul_ = true;
  hata_.clear();
  ciz();
  // Product and platform are copied because both lists can still be used during the wait, and a
  // new choice there mustn't alter this request.
  const Json urun = *seciliUrun_;
  const QString platform = seciliPlatform_;
  const Json fiyat = *tutar;
  try {
    co_await site_arka::urunPlatformFiyati(kod_, urun, platform, fiyat);
    if (!ben) co_return;
    bilgi_ = tutar->is_null()
                 ? QStringLiteral("Karşılaştırma fiyatı silindi.")
                 : QStringLiteral("Karşılaştırma fiyatı kaydedildi; ürüne tıklayan müşteri görür.");
    // The field is emptied on success alone; after a failure the typed price is still there.
    fiyatAlani_->clear();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// ------------------------------------------------------------------ drawing

void PlatformAyarlari::ciz() {
  // The fields live on: taken out of the old content first.
  QList<QLineEdit *> alanlar = sayfaAlanlari_;
  // Each kept field has to be in this list. One left out would be deleted along with the old body
  // that holds it, and its member pointer would dangle.
  alanlar << fiyatAlani_ << ucuzlukAlani_;
  for (const DigerSatir &s : std::as_const(digerSatirlar_)) alanlar << s.ad << s.adres;
  for (QLineEdit *e : alanlar) {
    e->hide();
    e->setParent(this);
  }
  if (govde_) bilesenler::cikarSonraSil(govde_);
  // These pointers lead into the old body. They are cleared because onizlemeCiz() and
  // yazDugmesiniGuncelle() test them for null to learn whether their part is on screen.
  govde_ = nullptr;
  onizlemeYeri_ = nullptr;
  onizlemeKutusu_ = nullptr;
  yazDugmesi_ = nullptr;
  // Before the first answer there is neither a record nor an error, so no body is made. cizildi is
  // still emitted, as on each way out of this method.
  if (!kayitli_ && okumaHatasi_.isEmpty()) {
    Q_EMIT cizildi();
    return;
  }
  govde_ = new QWidget(this);
  duzen_->addWidget(govde_);
  auto *dis = new QVBoxLayout(govde_);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kutu = new satis_ortak::CerceveKutu(govde_);
  kutu->setObjectName(QStringLiteral("platformKutusu"));
  dis->addWidget(kutu);
  QVBoxLayout *y = kutu->duzen();
  y->setSpacing(0);

  // This branch has to come before the ones below: after a failed read kayitli_ is empty, and they
  // use its value unchecked.
  if (!okumaHatasi_.isEmpty()) {
    baslikEkle(y, QStringLiteral("Yemek platformları"), kutu);
    auto *h = satis_ortak::mesajSatiri(okumaHatasi_, true, kutu);
    h->setObjectName(QStringLiteral("okumaHatasi"));
    y->addWidget(h);
    y->addSpacing(6);
    auto *tekrar = satisDugmesi(QStringLiteral("Yeniden dene"), ogeler::Rol::sessiz, kutu,
                                QStringLiteral("yenidenDene"));
    connect(tekrar, &QPushButton::clicked, this, [this] { oku(); });
    y->addWidget(tekrar, 0, Qt::AlignLeft);
    Q_EMIT cizildi();
    return;
  }

  // A business that said it is on no platform gets one short row. uyeyimAcik_ opens the full card
  // without touching the stored answer, and a successful save closes it again.
  if (site_arka::platformSayfalariOku(*kayitli_, {}).yok && !uyeyimAcik_) {
    auto *satir = new QWidget(kutu);
    satir->setObjectName(QStringLiteral("platformsuzSatir"));
    auto *akis = new ogeler::AkisDuzeni(satir, 8);
    akis->addWidget(satisYazisi(QStringLiteral("Yemek platformları:"), satir, ogeler::Rol::metin, yariKalin));
    akis->addWidget(satisYazisi(QStringLiteral("platformlarda değilsiniz."), satir, ogeler::Rol::ikincil));
    auto *uyeyim = satisDugmesi(QStringLiteral("Üyeyim, platform ekle"), ogeler::Rol::baglanti, satir,
                                QStringLiteral("uyeyim"), altiCizili);
    connect(uyeyim, &QPushButton::clicked, this, [this] {
      uyeyimAcik_ = true;
      ciz();
    });
    akis->addWidget(uyeyim);
    if (!bilgi_.isEmpty()) {
      auto *b = satisYazisi(bilgi_, satir, ogeler::Rol::basariKoyu);
      b->setObjectName(QStringLiteral("platformBilgi"));
      akis->addWidget(b);
    }
    y->addWidget(satir);
    Q_EMIT cizildi();
    return;
  }

  y->addWidget(tamKart(kutu));
  Q_EMIT cizildi();
}

// Builds the full card from top to bottom and needs a loaded record. The link fields are moved in
// from the card, so ciz() must have taken them out of the previous body first.
QWidget *PlatformAyarlari::tamKart(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  const Json &k = *kayitli_;
  y->addWidget(satisYazisi(QStringLiteral("Yemek platformları"), w, ogeler::Rol::metin, yariKalin));
  y->addWidget(
      ipucu(QStringLiteral("Trendyol Yemek, Yemeksepeti ya da Getir'de mağazanız var mı? Bağlantısını "
                           "ekleyin: sitede \"…'de sipariş ver\" düğmesi çıkar, ürüne tıklayan müşteri "
                           "fiyat karşılaştırmasını görür."),
            w));
  y->addSpacing(8);
  // The index ties field and label together, as both follow sayfaPlatformlari().
  for (int i = 0; i < sayfaAlanlari_.size(); ++i) {
    const QString ad =
        platformAdi(satis_platformlar::sayfaPlatformlari()[i]) + QStringLiteral(" mağaza sayfanız");
    y->addWidget(etiketliAlan(ad, sayfaAlanlari_[i], w));
    y->addSpacing(6);
  }
  for (int i = 0; i < digerSatirlar_.size(); ++i) {
    auto *satir = new QHBoxLayout;
    satir->setSpacing(8);
    satir->addWidget(etiketliAlan(QStringLiteral("Platform adı"), digerSatirlar_[i].ad, w), 1);
    satir->addWidget(etiketliAlan(QStringLiteral("Mağaza sayfanız"), digerSatirlar_[i].adres, w), 2);
    auto *sil = satisDugmesi(QStringLiteral("Sil"), ogeler::Rol::tehlikeCizgi, w, QStringLiteral("digerSil"),
                             altiCizili + kucuk);
    // The button remembers the row's name field instead of its index, which shifts when an earlier
    // row goes. If the field has been deleted, the pointer is null and matches no row.
    connect(sil, &QPushButton::clicked, this, [this, e = QPointer<QLineEdit>(digerSatirlar_[i].ad)] {
      for (int j = 0; j < digerSatirlar_.size(); ++j)
        if (digerSatirlar_[j].ad == e) {
          digerSil(j);
          return;
        }
    });
    satir->addWidget(sil, 0, Qt::AlignBottom);
    y->addLayout(satir);
    y->addSpacing(6);
  }
  // At five extra platforms the add button is left out, which is what limits the form.
  if (digerSatirlar_.size() < 5) {
    auto *ekle = satisDugmesi(QStringLiteral("+ Başka platform ekle"), ogeler::Rol::baglanti, w,
                              QStringLiteral("digerEkle"), altiCizili);
    connect(ekle, &QPushButton::clicked, this, [this] {
      digerEkle(QString(), QString());
      ciz();
    });
    y->addWidget(ekle, 0, Qt::AlignLeft);
    y->addSpacing(6);
  }
  auto *dugmeler = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(dugmeler, 8);
  auto *kaydetD = satisDugmesi(QStringLiteral("Kaydet"), ogeler::Rol::birincil, dugmeler,
                               QStringLiteral("platformKaydet"));
  kaydetD->setEnabled(!mesgul_);
  // The texts are read from the fields at the moment of the click, so edits made since the last
  // drawing are included.
  connect(kaydetD, &QPushButton::clicked, this, [this] {
    QStringList sayfalar;
    for (QLineEdit *e : std::as_const(sayfaAlanlari_)) sayfalar << e->text();
    QList<std::pair<QString, QString>> diger;
    for (const DigerSatir &s : std::as_const(digerSatirlar_)) diger.append({s.ad->text(), s.adres->text()});
    kaydet(satis_platformlar::formHaritasi(sayfalar, diger));
  });
  akis->addWidget(kaydetD);
  if (satis_platformlar::hicPlatformYok(k)) {
    auto *yok = satisDugmesi(QStringLiteral("Platformlarda değilim"), ogeler::Rol::cizgili, dugmeler,
                             QStringLiteral("platformlardaDegilim"));
    yok->setEnabled(!mesgul_);
    // Sends a map that holds just the "yok" mark, so page addresses typed into the fields are not
    // part of this save.
    connect(yok, &QPushButton::clicked, this, [this] { kaydet(json::nesne("yok", true)); });
    akis->addWidget(yok);
  }
  // With "yok" stored, the full card is reached only through uyeyimAcik_, so cancelling means
  // going back to the short row. Nothing is saved, and text typed so far stays in the kept fields.
  if (site_arka::platformSayfalariOku(k, {}).yok) {
    auto *vazgec = satisDugmesi(QStringLiteral("Vazgeç"), ogeler::Rol::sonukBaglanti, dugmeler,
                                QStringLiteral("platformVazgec"), kucuk);
    connect(vazgec, &QPushButton::clicked, this, [this] {
      uyeyimAcik_ = false;
      ciz();
    });
    akis->addWidget(vazgec);
  }
  y->addWidget(dugmeler);

  // Order connections: the first of each platform, unless the business
  // takes no platform orders.
  QList<std::pair<QString, site_arka::PlatformBaglantisi>> kartlar;
  if (!siparissizProfil(profil_))
    for (const auto &[anahtar, ad] : satis_platformlar::platformlar())
      for (const site_arka::PlatformBaglantisi &b : std::as_const(baglantilar_))
        if (b.tur == anahtar) {
          kartlar.append({anahtar, b});
          break;
        }
  if (!kartlar.isEmpty()) {
    ayracEkle(y, w);
    y->addWidget(satisYazisi(QStringLiteral("Platform siparişleri"), w, ogeler::Rol::metin, yariKalin));
    y->addWidget(
        ipucu(QStringLiteral("Platformun entegrasyon bilgilerini girerseniz kendi kuryenizle teslim "
                             "ettiğiniz siparişler kendiliğinden Havuz'a düşer; kabul, hazır, yolda ve "
                             "teslim platforma bildirilir. Aynı sipariş iki kez gelmez."),
              w));
    y->addSpacing(6);
    for (const auto &[anahtar, b] : kartlar) y->addWidget(siparisKarti(anahtar, b, w));
  }
  y->addWidget(durumKutulari(w));
  y->addWidget(cekmeBolumu(w));
  // The manual price section needs a product to choose, so it is left out for a shop without
  // products.
  if (!urunler_.isEmpty()) y->addWidget(elleBolumu(w));
  auto *b = satis_ortak::mesajSatiri(bilgi_, false, w);
  b->setObjectName(QStringLiteral("platformBilgi"));
  y->addWidget(b);
  // This line is created even without an error, because onizle() looks it up by its object name to
  // show a message without a redraw.
  auto *h = satis_ortak::mesajSatiri(hata_, true, w);
  h->setObjectName(QStringLiteral("platformHata"));
  h->setVisible(!hata_.isEmpty());
  y->addWidget(h);
  return w;
}

// Draws one platform's order connection as a card that folds. acikKart_ holds a single key, so
// opening one card closes the one open before.
QWidget *PlatformAyarlari::siparisKarti(const QString &tur, const site_arka::PlatformBaglantisi &b,
                                        QWidget *ust) {
  QVBoxLayout *y = nullptr;
  QFrame *kart = altKutu(ust, &y);
  kart->setObjectName(QStringLiteral("platformAltKutusu"));
  kart->setProperty("tur", tur);
  const bool acik = acikKart_ == b.tur;
  // The handler captures the state at drawing time: a click on an open card clears the key, a
  // click on a closed one sets it. The redraw then builds new headers with the new state.
  auto *bas = new bilesenler::Tiklanir<QFrame>(
      [this, tur, acik] {
        acikKart_ = acik ? QString() : tur;
        ciz();
      },
      kart);
  bas->setObjectName(QStringLiteral("baglantiBasligi:") + tur);
  auto *by = new QHBoxLayout(bas);
  by->setContentsMargins(0, 0, 0, 0);
  by->setSpacing(0);
  by->addWidget(platformBasligi(tur, bas), 1);
  const satis_platformlar::Cip cip = satis_platformlar::durumCipi(b.durum);
  auto *r = new ogeler::Rozet(cip.etiket, cip.rol, false, bas);
  r->setObjectName(QStringLiteral("durumCipi"));
  by->addWidget(r);
  by->addWidget(satisYazisi(acik ? QStringLiteral("  ▴") : QStringLiteral("  ▾"), bas, ogeler::Rol::sonuk));
  y->addWidget(bas);
  if (const QString e = satis_platformlar::etkinlikSatiri(b.etkinlik); !e.isEmpty()) {
    auto *l = ipucu(e, kart);
    l->setObjectName(QStringLiteral("etkinlik"));
    y->addWidget(l);
  }
  if (b.cekmeHatasi) {
    auto *l =
        satisYazisi(QStringLiteral("Son kontrolde hata: ") + *b.cekmeHatasi, kart, ogeler::Rol::hata, kucuk);
    l->setObjectName(QStringLiteral("cekmeHatasi"));
    y->addWidget(l);
  }
  // The last error is shown on the folded card only, unlike the error of the last check above,
  // which appears in both states.
  if (b.sonHata && !acik) {
    auto *l = satisYazisi(QStringLiteral("Son hata: ") + *b.sonHata, kart, ogeler::Rol::hata, kucuk);
    l->setObjectName(QStringLiteral("sonHata"));
    y->addWidget(l);
  }
  if (acik) {
    y->addSpacing(6);
    int n = 0;
    for (const QString &a : b.adimlar) {
      auto *l = satisYazisi(QString::number(++n) + QStringLiteral(". ") + a, kart, ogeler::Rol::koyu, kucuk);
      l->setObjectName(QStringLiteral("adim"));
      y->addWidget(l);
    }
    y->addSpacing(6);
    auto *git = satisDugmesi(QStringLiteral("Bilgileri Ayarlar › Bağlantılar'da gir"), ogeler::Rol::cizgili,
                             kart, QStringLiteral("ayarlardaGir"));
    connect(git, &QPushButton::clicked, this, [] { ayarlaraGit(); });
    y->addWidget(git, 0, Qt::AlignLeft);
  }
  return kart;
}

// Draws one box per platform telling where its comparison price comes from: Trendyol with its
// automatic reading, three platforms with prices entered by hand, then the platforms the business
// added itself. If the status couldn't be read, a default-built one stands in.
QWidget *PlatformAyarlari::durumKutulari(QWidget *ust) {
  const site_arka::FiyatDurumu d = fiyatDurumu_.value_or(site_arka::FiyatDurumu());
  QVBoxLayout *y = nullptr;
  auto *w = bolumSutunu(QStringLiteral("Karşılaştırma fiyatları (otomatik)"), ust, &y);

  QVBoxLayout *ky = nullptr;
  QFrame *trendyol = altKutu(w, &ky);
  trendyol->setProperty("tur", QStringLiteral("trendyol"));
  ky->addWidget(platformBasligi(QStringLiteral("trendyol"), trendyol));
  if (d.trendyolBagli) {
    const QString bas = QStringLiteral(
        "✓ Otomatik: fiyatlar 15 dakikada bir Trendyol'dan okunur (kampanya değişince en geç 15 dk'da "
        "yansır). "
        "Yalnız karşılaştırma fiyatı güncellenir, sitenizdeki fiyata dokunulmaz. ");
    auto *l = new QLabel(trendyol);
    l->setObjectName(QStringLiteral("trendyolDurumu"));
    l->setWordWrap(true);
    ogeler::rol(l, ogeler::Rol::orta, kucuk);
    const qint64 zaman = d.trendyol ? d.trendyol->zaman.value_or(0) : 0;
    // There are three cases: no reading yet, a reading that worked, and one that failed. The first
    // is set as plain text; the other two use rich text for the bold or coloured part.
    if (!d.trendyol) {
      l->setTextFormat(Qt::PlainText);
      l->setText(bas + QStringLiteral("İlk okuma birkaç dakika içinde."));
    } else if (!d.trendyol->hata) {
      // A count that cannot be read is left out.
      const std::optional<QString> &eslesen = d.trendyol->eslesen;
      // A count of 12 gives " · 12 ürün eşleşti."; without a count the sentence just ends with a
      // full stop.
      const QString eslesti =
          eslesen ? QStringLiteral(" · ") + *eslesen + QStringLiteral(" ürün eşleşti.") : QStringLiteral(".");
      l->setTextFormat(Qt::RichText);
      // Each piece is escaped before the tags are put around it, so characters such as "<" in a
      // text appear as typed and aren't read as markup.
      l->setText(
          bas.toHtmlEscaped() + QStringLiteral("<b>") +
          (QStringLiteral("Son güncelleme ") + satis_site_duzen::_once(zaman) + eslesti).toHtmlEscaped() +
          QStringLiteral("</b>"));
    } else {
      l->setTextFormat(Qt::RichText);
      l->setText(bas.toHtmlEscaped() +
                 ogeler::parca((QStringLiteral("Son deneme ") + satis_site_duzen::_once(zaman) +
                                QStringLiteral(": ") + *d.trendyol->hata)
                                   .toHtmlEscaped(),
                               ogeler::Vurgu::hata));
    }
    ky->addWidget(l);
  } else {
    auto *satir = new QWidget(trendyol);
    satir->setObjectName(QStringLiteral("trendyolBagliDegil"));
    auto *akis = new ogeler::AkisDuzeni(satir, 0);
    akis->addWidget(ipucu(QStringLiteral("Bağlı değil. "), satir));
    auto *bagla =
        satisDugmesi(QStringLiteral("Ayarlar › Bağlantılar'dan Trendyol Yemek'i bağlayın"),
                     ogeler::Rol::sonukBaglanti, satir, QStringLiteral("trendyolBagla"), altiCizili + kucuk);
    connect(bagla, &QPushButton::clicked, this, [] { ayarlaraGit(); });
    akis->addWidget(bagla);
    akis->addWidget(ipucu(QStringLiteral("; fiyatlar kendiliğinden güncellenir."), satir));
    ky->addWidget(satir);
  }
  y->addWidget(trendyol);
  y->addSpacing(6);

  for (const QString &anahtar :
       {QStringLiteral("yemeksepeti"), QStringLiteral("getir"), QStringLiteral("migros")}) {
    const QString n = platformAdi(anahtar);
    const bool bagli = d.bagli.contains(anahtar);
    // A platform without an order connection gets the warning look. altKutu() points `ky` at the
    // new box's column, so the widgets added below land in this box.
    QFrame *kutu = altKutu(w, &ky, !bagli);
    kutu->setProperty("tur", anahtar);
    ky->addWidget(platformBasligi(anahtar, kutu));
    if (bagli) {
      ky->addWidget(
          ipucu(QStringLiteral("✓ Sipariş bağlantısı kurulu (siparişler Havuz'a düşüyor). ") + n +
                    QStringLiteral(" fiyat okuma servisi vermiyor; karşılaştırma fiyatını aşağıdan elle "
                                   "girin."),
                kutu));
    } else {
      auto *l = satisYazisi(
          QStringLiteral("⚠ Otomatik fiyat için ") + n + QStringLiteral("'in entegrasyon onayı gerekiyor. ") +
              n +
              QStringLiteral(
                  " siteden fiyat okumaya izin vermiyor; resmî bağlantıyı yalnız onayladığı yazılımlara "
                  "açıyor. İşletme olarak ") +
              n +
              QStringLiteral(
                  "'e başvurup \"Velnora İşletme ile entegrasyon\" isteyin; onay gelince fiyatlar burada "
                  "Trendyol gibi kendiliğinden güncellenir. Onayla gelen bilgileri yukarıdaki \"Platform "
                  "siparişleri\"nden girerseniz siparişler de Havuz'a düşer. O zamana kadar fiyatı "
                  "aşağıdan elle girebilirsiniz."),
          kutu, ogeler::Rol::uyari, kucuk);
      l->setObjectName(QStringLiteral("onayGerekli"));
      ky->addWidget(l);
      // The button to the application page appears only for platforms whose address the status
      // contains.
      if (d.basvuru.contains(anahtar)) {
        ky->addSpacing(4);
        auto *git = new QPushButton(n + QStringLiteral(" başvuru sayfasına git ↗"), kutu);
        git->setObjectName(QStringLiteral("basvuru:") + anahtar);
        git->setCursor(Qt::PointingHandCursor);
        const QString c = tema::css(platform_renkleri::renk(anahtar));
        // Both places marked %1 are filled by the single arg() call, which gives text and border
        // the same colour.
        git->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:6px;"
                                          "padding:3px 10px;font-size:12px;font-weight:600;}")
                               .arg(c));
        // Only a web address opens: the text comes from the backend.
        const QString adres = d.basvuru.value(anahtar);
        // The address is captured by value, since the status it came from is gone by the time of a
        // click. An address that acilacakAdres() refuses makes the click do nothing.
        connect(git, &QPushButton::clicked, this, [adres] {
          if (const std::optional<QUrl> u = satis_kendi_site::acilacakAdres(adres))
            QDesktopServices::openUrl(*u);
        });
        ky->addWidget(git, 0, Qt::AlignLeft);
      }
    }
    y->addWidget(kutu);
    y->addSpacing(6);
  }

  for (const auto &[anahtar, ad] : site_arka::platformSayfalariOku(*kayitli_, {}).anahtarliDiger) {
    QFrame *kutu = altKutu(w, &ky);
    kutu->setProperty("tur", anahtar);
    ky->addWidget(satisYazisi(ad, kutu, ogeler::Rol::metin, yariKalin));
    ky->addWidget(
        ipucu(QStringLiteral("Otomatik fiyat yok; karşılaştırma fiyatını aşağıdan elle girin."), kutu));
    y->addWidget(kutu);
    y->addSpacing(6);
  }
  return w;
}

// Without a Trendyol connection a hint is drawn and the method returns early. The discount field
// then stays hidden under the card, and onizlemeYeri_ stays null, which onizlemeCiz() allows for.
QWidget *PlatformAyarlari::cekmeBolumu(QWidget *ust) {
  QVBoxLayout *y = nullptr;
  auto *w = bolumSutunu(QStringLiteral("Fiyatları platformdan çek"), ust, &y);
  if (!fiyatDurumu_ || !fiyatDurumu_->trendyolBagli) {
    auto *l = ipucu(QStringLiteral("Trendyol Yemek bağlantınızı Ayarlar › Bağlantılar'dan kurarsanız menü ve "
                                   "fiyatlarınız buradan tek tuşla çekilir."),
                    w);
    l->setObjectName(QStringLiteral("cekmeIpucu"));
    y->addWidget(l);
    return w;
  }
  y->addWidget(ipucu(QStringLiteral("Trendyol menünüz ve fiyatlarınız okunur; ada göre eşleşen ürünün fiyatı "
                                    "değişir. Önce ne değişeceği gösterilir, siz onaylayınca yazılır."),
                     w));
  y->addSpacing(6);
  auto *satir = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(satir, 12);
  auto *ucuz = new QWidget(satir);
  auto *uy = new QHBoxLayout(ucuz);
  uy->setContentsMargins(0, 0, 0, 0);
  uy->setSpacing(4);
  uy->addWidget(satisYazisi(QStringLiteral("Sitede "), ucuz));
  ucuzlukAlani_->setParent(ucuz);
  uy->addWidget(ucuzlukAlani_);
  ucuzlukAlani_->show();
  uy->addWidget(satisYazisi(QStringLiteral(" % ucuz"), ucuz));
  akis->addWidget(ucuz);
  // Makes the text beside the check box clickable too; the click flips the stored option, and the
  // redraw sets the box to match.
  auto *secenek = new bilesenler::Tiklanir<QFrame>([this] { secenekDegisti(!eksikleriEkle_); }, satir);
  auto *sy = new QHBoxLayout(secenek);
  sy->setContentsMargins(0, 0, 0, 0);
  sy->setSpacing(4);
  auto *kutu = new QCheckBox(secenek);
  kutu->setObjectName(QStringLiteral("eksikleriEkle"));
  // The state is set before the signal is connected. In the other order, each redraw with the
  // option on would call secenekDegisti() and start another redraw.
  kutu->setChecked(eksikleriEkle_);
  connect(kutu, &QCheckBox::toggled, this, [this](bool b) { secenekDegisti(b); });
  sy->addWidget(kutu);
  sy->addWidget(satisYazisi(QStringLiteral("Bende olmayan ürünleri de ekle"), secenek));
  akis->addWidget(secenek);
  auto *cekD = satisDugmesi(cekilen_ ? QStringLiteral("Yeniden çek") : QStringLiteral("Trendyol'dan çek"),
                            ogeler::Rol::cizgili, satir, QStringLiteral("trendyoldanCek"));
  cekD->setEnabled(!mesgul_);
  connect(cekD, &QPushButton::clicked, this, [this] { cek(); });
  akis->addWidget(cekD);
  y->addWidget(satir);
  // The preview gets a layout of its own so that onizlemeCiz() can replace it alone, leaving the
  // discount field and its focus untouched.
  onizlemeYeri_ = new QVBoxLayout;
  onizlemeYeri_->setContentsMargins(0, 0, 0, 0);
  y->addLayout(onizlemeYeri_);
  // Puts an existing preview back after a redraw. The layout must already be part of the section,
  // because onizlemeCiz() asks it for its parent widget.
  onizlemeCiz();
  return w;
}

// Replaces the preview box alone. It is called by cekmeBolumu() during a redraw and by onizle()
// when an answer arrives; with no place on screen or no preview it simply reports the drawing as
// done.
void PlatformAyarlari::onizlemeCiz() {
  if (!onizlemeYeri_) {
    Q_EMIT cizildi();
    return;
  }
  if (onizlemeKutusu_) bilesenler::cikarSonraSil(onizlemeKutusu_);
  onizlemeKutusu_ = nullptr;
  yazDugmesi_ = nullptr;
  if (!onizleme_) {
    Q_EMIT cizildi();
    return;
  }
  QWidget *ebeveyn = onizlemeYeri_->parentWidget();
  // 8 above the grey box.
  auto *yer = new QWidget(ebeveyn);
  auto *yy = new QVBoxLayout(yer);
  yy->setContentsMargins(0, 8, 0, 0);
  auto *kutu = new QFrame(yer);
  yy->addWidget(kutu);
  kutu->setObjectName(QStringLiteral("onizlemeKutusu"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("QFrame#onizlemeKutusu{border-radius:6px;}"));
  auto *y = new QVBoxLayout(kutu);
  y->setContentsMargins(8, 8, 8, 8);
  y->setSpacing(0);
  auto *ozet = satisYazisi(satis_platformlar::onizlemeOzeti(*onizleme_), kutu);
  ozet->setObjectName(QStringLiteral("onizlemeOzeti"));
  y->addWidget(ozet);
  const QList<std::pair<QString, QString>> satirlar = satis_platformlar::onizlemeSatirlari(*onizleme_);
  if (!satirlar.isEmpty()) {
    // One document for the whole list: a menu can hold hundreds of lines.
    auto *liste = new QTextEdit(kutu);
    liste->setObjectName(QStringLiteral("onizlemeListesi"));
    liste->setReadOnly(true);
    liste->setFrameShape(QFrame::NoFrame);
    QString html;
    // Each entry becomes one block with its price in bold. Product names are escaped, so a name
    // such as "A<B" doesn't break the list.
    for (const auto &[metin, para] : satirlar)
      html += QStringLiteral("<div>") + metin.toHtmlEscaped() + QStringLiteral("<b>") + para.toHtmlEscaped() +
              QStringLiteral("</b></div>");
    liste->setHtml(html);
    ogeler::rol(liste, ogeler::Rol::metin);
    // One line per entry, 12 px, as high as the lines up to 240.
    QFont f = liste->font();
    f.setPixelSize(12);
    liste->setFont(f);
    // Without wrapping, one entry takes exactly one line, which the height computed below relies
    // on; the zero document margin serves the same sum.
    liste->setLineWrapMode(QTextEdit::NoWrap);
    liste->document()->setDocumentMargin(0);
    // With a line spacing of 15, ten entries give 10 * 15 + 6 = 156 pixels. Twenty would give 306,
    // so the height stops at 240 and the list scrolls.
    const int boy = int(satirlar.size()) * QFontMetrics(f).lineSpacing() + 6;
    liste->setFixedHeight(std::min(boy, 240));
    y->addWidget(liste);
  }
  y->addSpacing(6);
  auto *yaz = satisDugmesi(QStringLiteral("Ürünlerime yaz"), ogeler::Rol::birincil, kutu,
                           QStringLiteral("urunlerimeYaz"));
  connect(yaz, &QPushButton::clicked, this, [this] { uygula(); });
  y->addWidget(yaz, 0, Qt::AlignLeft);
  // The pointer must be set before yazDugmesiniGuncelle() runs, or the new button would stay
  // enabled whatever yazilabilir() says.
  yazDugmesi_ = yaz;
  onizlemeKutusu_ = yer;
  onizlemeYeri_->addWidget(yer);
  yazDugmesiniGuncelle();
  Q_EMIT cizildi();
}

// Sets the write button to the current state without a redraw. The button exists only while a
// preview is drawn, hence the null test.
void PlatformAyarlari::yazDugmesiniGuncelle() {
  if (yazDugmesi_) yazDugmesi_->setEnabled(yazilabilir());
}

// Draws the form for a price typed by hand. Product and platform are kept in members and set again
// on the new lists at each redraw, and the price field is the kept one, so a redraw loses none of
// the entries.
QWidget *PlatformAyarlari::elleBolumu(QWidget *ust) {
  QVBoxLayout *y = nullptr;
  auto *w = bolumSutunu(QStringLiteral("Karşılaştırma fiyatını elle gir"), ust, &y);
  y->addWidget(ipucu(QStringLiteral("Yemeksepeti, Getir ve eklediğiniz diğer platformlar fiyat okuma servisi "
                                    "vermiyor; ürünün oradaki fiyatını yazın (boş bırakıp kaydetmek siler)."),
                     w));
  y->addSpacing(6);
  auto *satir = new QWidget(w);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  auto *urun = new QComboBox(satir);
  urun->setObjectName(QStringLiteral("elleUrun"));
  urun->setPlaceholderText(QStringLiteral("Ürün seçin"));
  for (const auto &[ad, id] : std::as_const(urunler_)) urun->addItem(ad, QVariant::fromValue(id));
  // Index -1 selects nothing and makes the list show its placeholder text.
  urun->setCurrentIndex(seciliUrun_ ? urun->findData(QVariant::fromValue(*seciliUrun_)) : -1);
  // activated is sent for a choice by the user and not for setCurrentIndex(), so setting the
  // choice during a redraw doesn't start another one. The redraw is what enables the save button
  // after the first choice.
  connect(urun, &QComboBox::activated, this, [this, urun](int i) {
    if (i < 0) return;
    seciliUrun_ = urun->itemData(i).toLongLong();
    ciz();
  });
  akis->addWidget(urun);
  auto *platform = new QComboBox(satir);
  platform->setObjectName(QStringLiteral("ellePlatform"));
  // The choices are the platforms with a page field of their own, followed by the keyed ones from
  // the stored record; the key travels as item data and the name is just the label.
  for (const QString &k : satis_platformlar::sayfaPlatformlari()) platform->addItem(platformAdi(k), k);
  for (const auto &[anahtar, ad] : site_arka::platformSayfalariOku(*kayitli_, {}).anahtarliDiger)
    platform->addItem(ad, anahtar);
  platform->setCurrentIndex(platform->findData(seciliPlatform_));
  connect(platform, &QComboBox::activated, this, [this, platform](int i) {
    const QString k = platform->itemData(i).toString();
    // An entry without a key is ignored, which keeps the previous platform chosen.
    if (i < 0 || k.isEmpty()) return;
    seciliPlatform_ = k;
    ciz();
  });
  akis->addWidget(platform);
  fiyatAlani_->setParent(satir);
  akis->addWidget(fiyatAlani_);
  fiyatAlani_->show();
  auto *kaydetD =
      satisDugmesi(QStringLiteral("Kaydet"), ogeler::Rol::cizgili, satir, QStringLiteral("elleKaydet"));
  // Only the product is required here. The price text is checked on the click, since an empty
  // field is a valid way to delete a price.
  kaydetD->setEnabled(!mesgul_ && seciliUrun_.has_value());
  connect(kaydetD, &QPushButton::clicked, this, [this] { elleKaydet(); });
  akis->addWidget(kaydetD);
  y->addWidget(satir);
  return w;
}

// The rental form of the rental page: opening, the card, the quote and the
// save.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "kiralama/kiralama_arka.h"
#include "kiralama/kiralama_sayfasi.h"
#include "kiralama/kiralama_takvimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"

using stok_kiralama::degerMetni;
using stok_kiralama::EkstraSatiri;
using stok_kiralama::kiralamaYazi;

namespace {

// Turns epoch milliseconds into a local date and time. When json::tamKisim yields no whole number,
// 0 is used, so the result is the start of 1970 UTC shown in local time.
QDateTime yerelMs(double ms) {
  const auto tam = json::tamKisim(ms);
  return QDateTime::fromMSecsSinceEpoch(tam.value_or(0), Qt::LocalTime);
}

// Each text serves twice in formuKur: as the label after "+ " and as the name handed to
// ekstraEkle, so rewording one also changes the name that a new extra starts with.
const QStringList hizliEkstralar = {QStringLiteral("Ek sürücü"), QStringLiteral("Bebek koltuğu"),
                                    QStringLiteral("Navigasyon"), QStringLiteral("Kar zinciri"),
                                    QStringLiteral("Tam kasko")};

}  // namespace

// Opens the form for a new rental when k is null, otherwise for editing k, in which case arac and
// gun are ignored. The state goes into form_ first, then the widgets are built or refilled, and
// only then is everything drawn.
void KiralamaSayfasi::yeniAc(std::optional<qint64> arac, std::optional<QDate> gun,
                             const kiralama_arka::KiralamaKaydi *k) {
  Form f;
  if (k) {
    f.bas = yerelMs(k->baslangic);
    f.bit = yerelMs(k->bitis);
    f.id = k->kimlikHam;
    f.arac = k->arac;
    f.musteri = k->musteri;
  } else {
    // A given day starts at 10:00 local time; without one the rental starts at the current moment.
    if (gun)
      f.bas = QDateTime(*gun, QTime(10, 0), Qt::LocalTime);
    else
      f.bas = QDateTime::currentDateTime();
    // 86400 seconds are 24 hours, so 10 March 10:00 proposes 11 March 10:00. Elapsed time is
    // added, so the clock hour can differ when the clocks change in between.
    f.bit = f.bas.addSecs(86400);
    // A null id is what marks a rental as new; formuCiz picks the heading by it.
    f.id = nullptr;
    f.arac = arac ? QString::number(*arac) : QString();
  }
  form_ = std::move(f);
  // The new version makes teklifCagir drop an answer still under way for the form shown before.
  ++formSurumu_;
  teklif_.reset();
  // An open card is reused, which is why the fields and the extras below have to be reset even
  // when nothing is built here.
  if (!formKarti_) formuKur();
  // The price is filled in only when its explanation is "elle". For other rentals the box stays
  // empty, which its label describes as the calculated price.
  fiyat_->setText(k && k->fiyatAciklama.value_or(QString()) == QLatin1String("elle") ? k->fiyatMetni
                                                                                     : QString());
  depozito_->setText(k ? k->depozitoMetni : QString());
  not_->setText(k ? k->notu : QString());
  // Rows of the previous form must go before the rental's own extras are added, or both sets would
  // be saved together.
  for (auto *s : std::as_const(ekstralar_)) bilesenler::cikarSonraSil(s);
  ekstralar_.clear();
  if (k)
    for (const kiralama_arka::KiralamaKaydi::Ekstra &e : k->ekstralar) ekstraEkle(e.ad, e.tutarMetni);
  if (!k) {
    sekme_ = QStringLiteral("liste");
    bildirim_.clear();
  }
  formuCiz();
  ciz();
  teklifIste();
}

// To be called after a change to form_. It outdates quotes asked for earlier versions, but teklif_
// stays, so the previous quote remains visible until a new one arrives.
void KiralamaSayfasi::formDegisti() {
  ++formSurumu_;
  formuCiz();
}

// formDegisti has to run before teklifIste, because the latter records the version. The other way
// round, the request would carry an outdated number and its answer would be dropped.
void KiralamaSayfasi::aracSec(const QString &arac) {
  if (!form_) return;
  form_->arac = arac;
  formDegisti();
  teklifIste();
}

void KiralamaSayfasi::musteriSec(const QString &musteri) {
  if (!form_) return;
  form_->musteri = musteri;
  formDegisti();
}

// Changes the start when bas is true and the return otherwise; the other time keeps its value.
// Both count in the quote, so a new one is asked for.
void KiralamaSayfasi::zamanAyarla(bool bas, const QDateTime &zaman) {
  if (!form_) return;
  (bas ? form_->bas : form_->bit) = zaman;
  formDegisti();
  teklifIste();
}

// Takes a snapshot of the form with its version and restarts the timer, so a further change before
// it fires replaces the snapshot and postpones the request. Without a vehicle the timer just stays
// stopped.
void KiralamaSayfasi::teklifIste() {
  teklifZamani_->stop();
  if (!form_ || form_->arac.isEmpty()) return;
  teklifSurumu_ = formSurumu_;
  teklifFormu_ = *form_;
  teklifZamani_->start();
}

// The form is taken by value because the coroutine outlives its caller's statement while it waits.
// The guard pointer turns null if the page is destroyed meanwhile.
QCoro::Task<> KiralamaSayfasi::teklifCagir(quint64 surum, Form f) {
  QPointer<KiralamaSayfasi> ben(this);
  bool tamam = false;
  const qint64 arac = f.arac.toLongLong(&tamam, 10);
  // A vehicle id that is no integer asks nothing; the quote stays as it was.
  if (!tamam) co_return;
  std::optional<kiralama_arka::KiralamaTeklifi> cevap;
  try {
    cevap = co_await kiralama_arka::kiralamaTeklif(isletme_.kod, arac, stok_kiralama::iso(f.bas),
                                                   stok_kiralama::iso(f.bit), f.id);
  } catch (...) {
    // A failed quote is silent: the box keeps the previous one.
    co_return;
  }
  // The answer counts only while the page lives, a form is open and nothing has changed since. A
  // quote asked at version 7 is dropped if a new date has raised the version to 8.
  if (!ben || !ben->form_ || ben->formSurumu_ != surum || !cevap) co_return;
  ben->teklif_ = std::move(cevap);
  ben->formuCiz();
}

// Gathers the choices from form_ and the typed texts from the widgets before waiting. A failure
// leaves the form open with its entries and shows the error; a success closes it and reloads the
// page.
QCoro::Task<> KiralamaSayfasi::kiralamaKaydet() {
  // A second press while the save runs would book twice.
  if (!form_ || kaydediliyor_) co_return;
  QPointer<KiralamaSayfasi> ben(this);
  hata_.clear();
  seritleriCiz();
  const Form f = *form_;
  kiralama_arka::KiralamaYazimi v;
  v.arac = f.arac;
  v.musteri = f.musteri;
  v.baslangic = stok_kiralama::iso(f.bas);
  v.bitis = stok_kiralama::iso(f.bit);
  // An empty price or deposit is not assigned at all, so it stays distinct from a typed value such
  // as 0.
  if (!fiyat_->text().isEmpty()) v.fiyat = fiyat_->text();
  if (!depozito_->text().isEmpty()) v.depozito = depozito_->text();
  v.notu = not_->text();
  for (auto *s : std::as_const(ekstralar_)) v.ekstralar << qMakePair(s->ad()->text(), s->tutar()->text());
  // Must be set before the wait, since the check at the top relies on it; the redraw then disables
  // the save button.
  kaydediliyor_ = true;
  formuCiz();
  QString cevap;
  try {
    cevap = co_await kiralama_arka::kiralamaKaydet(isletme_.kod, f.id, v);
  } catch (...) {
    // After the wait the page may be gone, so members are reached through the guard, and only once
    // it has been checked.
    if (!ben) co_return;
    ben->kaydediliyor_ = false;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->seritleriCiz();
    ben->formuCiz();
    co_return;
  }
  if (!ben) co_return;
  ben->kaydediliyor_ = false;
  ben->formuKapat();
  ben->bildirim_ = QStringLiteral("Kiralama ") + cevap +
                   QStringLiteral(" kaydedildi. Teslimde \"Teslim et\" ile tutanak ve imza alın.");
  ben->seritleriCiz();
  co_await ben->yukle();
}

// Stops the waiting quote and raises the version against one already sent. The extras sit inside
// the card and go with it, so only their list is cleared; the field pointers are nulled because
// their widgets are being discarded.
void KiralamaSayfasi::formuKapat() {
  teklifZamani_->stop();
  form_.reset();
  ++formSurumu_;
  teklif_.reset();
  if (formKarti_) bilesenler::cikarSonraSil(formKarti_);
  formKarti_ = nullptr;
  ekstralar_.clear();
  fiyat_ = depozito_ = not_ = nullptr;
  kaydet_ = nullptr;
}

// Works only with an open form whose card is built, so yeniAc calls it after formuKur.
void KiralamaSayfasi::ekstraEkle(const QString &ad, const QString &tutar) {
  if (!form_ || !ekstraDuzeni_) return;
  auto *s = new EkstraSatiri(ad, tutar, formKarti_);
  connect(s->kaldir(), &QPushButton::clicked, this, [this, s] {
    // The row leaves the list first, so that a later save does not read the fields of a discarded
    // widget.
    ekstralar_.removeAll(s);
    bilesenler::cikarSonraSil(s);
  });
  ekstralar_ << s;
  ekstraDuzeni_->addWidget(s);
}

// Builds a label over a button and remembers the button in basAlani_ or bitAlani_. The button has
// no text yet; formuCiz writes the time on it.
QWidget *KiralamaSayfasi::zamanAlani(const QString &etiket, bool bas, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  y->addWidget(kiralamaYazi(etiket, ogeler::Rol::metin, QStringLiteral("font-size:14px;"), w));
  auto *b = new QPushButton(w);
  b->setObjectName(bas ? QStringLiteral("alisZamani") : QStringLiteral("donusZamani"));
  ogeler::rol(b, ogeler::Rol::sessiz, QStringLiteral("QPushButton{text-align:left;padding:6px 8px;}"));
  connect(b, &QPushButton::clicked, this, [this, bas] { bilesenler::arkada(zamanSec(bas), this); });
  y->addWidget(b);
  (bas ? basAlani_ : bitAlani_) = b;
  return w;
}

// A picker closed without a value changes nothing. The form may have been closed while the picker
// was open, which zamanAyarla checks again.
QCoro::Task<> KiralamaSayfasi::zamanSec(bool bas) {
  if (!form_) co_return;
  QPointer<KiralamaSayfasi> ben(this);
  const QDateTime simdiki = bas ? form_->bas : form_->bit;
  const std::optional<QDateTime> z = co_await stok_ortak::tarihSaatSec(this, simdiki);
  if (!ben || !z) co_return;
  ben->zamanAyarla(bas, *z);
}

// Builds the card with empty fields; yeniAc fills in the typed values and formuCiz the rest.
void KiralamaSayfasi::formuKur() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  formBasligi_ =
      kiralamaYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:15px;font-weight:600;"), ic);
  y->addWidget(formBasligi_);
  secimler_ = new QWidget(ic);
  auto *sy = new QHBoxLayout(secimler_);
  sy->setContentsMargins(0, 0, 0, 0);
  y->addWidget(secimler_);
  y->addWidget(stok_ortak::izgara(
      {zamanAlani(QStringLiteral("Alış"), true, ic), zamanAlani(QStringLiteral("Dönüş"), false, ic)}, 2, 2, 8,
      ic));
  teklifEtiketi_ =
      kiralamaYazi(QString(), ogeler::Rol::zemin, QStringLiteral("padding:8px;border-radius:6px;"), ic);
  teklifEtiketi_->setObjectName(QStringLiteral("teklifKutusu"));
  y->addWidget(teklifEtiketi_);
  fiyat_ = new QLineEdit(ic);
  fiyat_->setObjectName(QStringLiteral("fiyat"));
  depozito_ = new QLineEdit(ic);
  depozito_->setObjectName(QStringLiteral("depozito"));
  y->addWidget(stok_ortak::izgara(
      {stok_ortak::etiketliKutu(QStringLiteral("Fiyat (boş: hesaplanan)"), fiyat_, {}, QString(), true, ic),
       stok_ortak::etiketliKutu(QStringLiteral("Depozito (boş: araç ayarı)"), depozito_, {}, QString(), true,
                                ic)},
      2, 2, 8, ic));
  y->addWidget(
      kiralamaYazi(QStringLiteral("Ekstralar"), ogeler::Rol::metin, QStringLiteral("font-weight:500;"), ic));
  auto *ekler = new QWidget(ic);
  // The extras get a layout of their own, so rows added later land between the heading and the
  // quick buttons instead of at the end of the card.
  ekstraDuzeni_ = new QVBoxLayout(ekler);
  ekstraDuzeni_->setContentsMargins(0, 0, 0, 0);
  ekstraDuzeni_->setSpacing(6);
  y->addWidget(ekler);
  auto *hizli = new QHBoxLayout;
  hizli->setSpacing(6);
  for (const QString &e : hizliEkstralar) {
    auto *b = new QPushButton(QStringLiteral("+ ") + e, ic);
    b->setObjectName(QStringLiteral("hizliEkstra"));
    ogeler::rol(b, ogeler::Rol::zemin,
                QStringLiteral("QPushButton{font-size:12px;padding:2px 8px;border-radius:10px;}"));
    connect(b, &QPushButton::clicked, this, [this, e] { ekstraEkle(e); });
    hizli->addWidget(b);
  }
  hizli->addStretch();
  y->addLayout(hizli);
  not_ = new QLineEdit(ic);
  not_->setObjectName(QStringLiteral("not"));
  y->addWidget(stok_ortak::etiketliKutu(QStringLiteral("Not"), not_, {}, QString(), false, ic));
  auto *dugmeler = new QHBoxLayout;
  kaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { bilesenler::arkada(kiralamaKaydet(), this); }, true, std::nullopt,
      ic);
  kaydet_->setObjectName(QStringLiteral("kiralamaKaydet"));
  dugmeler->addWidget(kaydet_);
  auto *vazgec = stok_ortak::kucukDugme(
      QStringLiteral("Vazgeç"), [this] { formuKapat(); }, false, std::nullopt, ic);
  vazgec->setObjectName(QStringLiteral("kiralamaVazgec"));
  dugmeler->addWidget(vazgec);
  dugmeler->addStretch();
  y->addLayout(dugmeler);
  auto *kart = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12), formYeri_);
  kart->setObjectName(QStringLiteral("kiralamaFormu"));
  formKarti_ = kart;
  // Position 0 keeps the rental form above the renter form, which may already be open.
  formYeriDuzeni_->insertWidget(0, kart);
}

// Rebuilds both selection boxes on each redraw, so they follow the current vehicle and renter
// lists as well as form_.
void KiralamaSayfasi::secimleriCiz() {
  if (!form_ || !secimler_) return;
  bilesenler::duzeniBosalt(secimler_->layout());
  // The first option carries an empty id; choosing it clears the vehicle, and teklifIste then asks
  // for nothing.
  QList<stok_ortak::Secenek> araclar{{QString(), QStringLiteral("Seçin")}};
  for (const kiralama_arka::FiyatAraci &a : std::as_const(araclar_)) {
    QString etiket = a.plaka;
    if (!a.ad.isEmpty()) etiket += QStringLiteral(" · ") + a.ad;
    araclar << stok_ortak::Secenek(a.idMetni, etiket);
  }
  QList<stok_ortak::Secenek> musteriler{{QString(), QStringLiteral("Seçin")}};
  // A renter id missing from the list makes the box show "Seçin", while form_ keeps the id until
  // another choice is made.
  bool musteriVar = false;
  for (const kiralama_arka::KiralamaMusterisi &m : std::as_const(musteriler_)) {
    const QString &id = m.id;
    QString etiket = m.ad;
    const QString &tel = m.telefon;
    if (!tel.isEmpty()) etiket += QStringLiteral(" · ") + tel;
    musteriler << stok_ortak::Secenek(id, etiket);
    if (id == form_->musteri) musteriVar = true;
  }
  auto *arac = stok_ortak::etiketliSecim(
      QStringLiteral("Araç"), form_->arac, araclar, [this](QVariant v) { aracSec(v.toString()); }, secimler_);
  arac->setObjectName(QStringLiteral("aracSecimi"));
  auto *musteri = stok_ortak::etiketliSecim(
      QStringLiteral("Müşteri"), musteriVar ? form_->musteri : QString(), musteriler,
      [this](QVariant v) { musteriSec(v.toString()); }, secimler_);
  musteri->setObjectName(QStringLiteral("musteriSecimi"));
  auto *mw = new QWidget(secimler_);
  auto *mh = new QHBoxLayout(mw);
  mh->setContentsMargins(0, 0, 0, 0);
  mh->setSpacing(6);
  mh->addWidget(musteri, 1);
  auto *arti = stok_ortak::kucukDugme(
      QStringLiteral("+"), [this] { musteriAc(); }, false, std::nullopt, mw);
  arti->setObjectName(QStringLiteral("yeniMusteriEkle"));
  arti->setToolTip(QStringLiteral("Yeni müşteri ekle"));
  mh->addWidget(arti, 0, Qt::AlignBottom);
  auto *iz = stok_ortak::izgara({arac, mw}, 2, 2, 8, secimler_);
  secimler_->layout()->addWidget(iz);
}

void KiralamaSayfasi::teklifiCiz() {
  if (!teklifEtiketi_) return;
  teklifEtiketi_->setVisible(teklif_.has_value());
  // An empty quote stands in when there is none, so the lines below can read its fields without
  // checking each time.
  const kiralama_arka::KiralamaTeklifi t = teklif_.value_or(kiralama_arka::KiralamaTeklifi{});
  const bool sorun = t.cakisma || t.hata;
  ogeler::rol(teklifEtiketi_, sorun ? ogeler::Rol::hataKutusu : ogeler::Rol::zemin,
              QStringLiteral("padding:8px;border-radius:6px;font-size:13px;"));
  teklifEtiketi_->setText(teklif_ ? stok_kiralama::teklifMetni(*teklif_) : QString());
  // The calculated price appears only as a placeholder. It does not count as text, so saving still
  // treats the box as empty.
  fiyat_->setPlaceholderText(t.fiyat && t.fiyat->harita ? t.fiyat->tutarMetni : QString());
  depozito_->setPlaceholderText(t.depozito == 0 ? QString() : t.depozitoMetni);
}

// Draws what form_ and teklif_ hold. Price, deposit, note and extras are left alone, so a redraw
// does not overwrite what is being typed.
void KiralamaSayfasi::formuCiz() {
  if (!form_ || !formKarti_) return;
  formBasligi_->setText(form_->id.is_null() ? QStringLiteral("Yeni kiralama")
                                            : QStringLiteral("Kiralama ") + degerMetni(form_->id) +
                                                  QStringLiteral(" düzenle"));
  basAlani_->setText(stok_ortak::tarihSaatMetni(form_->bas));
  bitAlani_->setText(stok_ortak::tarihSaatMetni(form_->bit));
  secimleriCiz();
  teklifiCiz();
  // Saving is blocked by a conflict in the quote or by a save under way; a quote with only an
  // error is shown in the error style but does not block it.
  const bool cakisma = teklif_ && teklif_->cakisma;
  kaydet_->setEnabled(!cakisma && !kaydediliyor_);
}

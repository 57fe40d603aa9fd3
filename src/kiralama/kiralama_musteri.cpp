// The renters of the rental page: the list, the form and its save.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kiralama/kiralama_arka.h"
#include "kiralama/kiralama_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"

using kiralama_arka::KiralamaMusterisi;
using stok_kiralama::kiralamaYazi;

namespace {

// The text of a renter's form key.
const QString &musteriDegeri(const KiralamaMusterisi &m, const QString &anahtar) {
  // Maps each form key to a member of the renter, built once on the first call. The returned
  // reference points into m and is valid only as long as m is.
  static const QList<QPair<QString, QString KiralamaMusterisi::*>> alanlar = {
      {QStringLiteral("ad"), &KiralamaMusterisi::ad},
      {QStringLiteral("telefon"), &KiralamaMusterisi::telefon},
      {QStringLiteral("kimlik"), &KiralamaMusterisi::kimlik},
      {QStringLiteral("ehliyetNo"), &KiralamaMusterisi::ehliyetNo},
      {QStringLiteral("ehliyetSinif"), &KiralamaMusterisi::ehliyetSinif},
      {QStringLiteral("dogumYili"), &KiralamaMusterisi::dogumYili},
      {QStringLiteral("adres"), &KiralamaMusterisi::adres}};
  // Static, so that the reference returned for an unknown key stays valid after the call.
  static const QString yok;
  for (const auto &[k, u] : alanlar)
    if (k == anahtar) return m.*u;
  return yok;
}

// The order matters: musteriAc creates the editors in it, and musteriFormunuKur pairs labels with
// editors by index, taking 0 to 5 for the grid and 6 for the address.
const QList<QPair<QString, QString>> musteriAlanAdlari = {
    {QStringLiteral("ad"), QStringLiteral("Ad soyad")},
    {QStringLiteral("telefon"), QStringLiteral("Telefon")},
    {QStringLiteral("kimlik"), QStringLiteral("TC / pasaport no")},
    {QStringLiteral("ehliyetNo"), QStringLiteral("Ehliyet no")},
    {QStringLiteral("ehliyetSinif"), QStringLiteral("Ehliyet sınıfı")},
    {QStringLiteral("dogumYili"), QStringLiteral("Doğum yılı")},
    {QStringLiteral("adres"), QStringLiteral("Adres")}};

}  // namespace

// Clears the list and builds it anew from musteriler_, one row per renter inside a single card.
void KiralamaSayfasi::musteriListesiniCiz() {
  bilesenler::duzeniBosalt(musteriListesi_->layout());
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  auto *ekle = stok_ortak::kucukDugme(
      QStringLiteral("+ Müşteri"), [this] { musteriAc(); }, false, std::nullopt, ic);
  ekle->setObjectName(QStringLiteral("musteriEkle"));
  auto *ust = new QHBoxLayout;
  ust->addWidget(ekle);
  ust->addStretch();
  y->addLayout(ust);
  bool ilk = true;
  for (const KiralamaMusterisi &m : std::as_const(musteriler_)) {
    // The line is drawn before each row except the first, so three renters get two lines and an
    // empty list none.
    if (!ilk) {
      auto *cizgi = new QFrame(ic);
      cizgi->setFrameShape(QFrame::HLine);
      ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
      y->addWidget(cizgi);
    }
    ilk = false;
    auto *satir = new QWidget(ic);
    satir->setObjectName(QStringLiteral("musteriSatiri"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(8);
    h->addWidget(kiralamaYazi(m.ad, ogeler::Rol::metin, QStringLiteral("font-weight:500;"), satir, false));
    h->addWidget(
        kiralamaYazi(m.telefon, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), satir, false));
    // With a licence of class B and 3 rentals this reads "Ehliyet B · 3 kiralama"; without a
    // licence it begins with "ehliyet yok".
    auto *not_ = kiralamaYazi(
        (m.ehliyetVar ? QStringLiteral("Ehliyet ") + m.ehliyetSinif : QStringLiteral("ehliyet yok")) +
            QStringLiteral(" · ") + stok_ortak::trSayi(m.kiralamaSayisi) + QStringLiteral(" kiralama"),
        ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), satir, false);
    not_->setObjectName(QStringLiteral("musteriNotu"));
    h->addWidget(not_);
    h->addStretch();
    // The button keeps its own copy, because a reference into musteriler_ could dangle once the
    // list is replaced.
    const KiralamaMusterisi kopya = m;
    auto *duzenle = stok_ortak::kucukDugme(
        QStringLiteral("Düzenle"), [this, kopya] { musteriAc(&kopya); }, false, std::nullopt, satir);
    duzenle->setObjectName(QStringLiteral("musteriDuzenle"));
    h->addWidget(duzenle);
    y->addWidget(satir);
  }
  auto *kart = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12), musteriListesi_);
  musteriListesi_->layout()->addWidget(kart);
}

// Opens the renter form, empty for a null pointer and filled otherwise. The renter is read only
// during the call: id, licence date and texts are copied into members and editors.
void KiralamaSayfasi::musteriAc(const KiralamaMusterisi *musteri) {
  musteriYeni_ = musteri == nullptr;
  musteriId_ = musteri ? musteri->id : QString();
  ehliyetTarih_ = musteri ? musteri->ehliyetTarih : QString();
  // A renter form already open is replaced. The pointer need not be nulled here, as
  // musteriFormunuKur sets it to the new card before returning.
  if (musteriKarti_) bilesenler::cikarSonraSil(musteriKarti_);
  musteriAlanlari_.clear();
  for (const auto &[anahtar, etiket] : musteriAlanAdlari) {
    (void)etiket;
    auto *e = new QLineEdit(musteri ? musteriDegeri(*musteri, anahtar) : QString());
    e->setObjectName(QStringLiteral("musteri_") + anahtar);
    musteriAlanlari_ << qMakePair(anahtar, e);
  }
  musteriFormunuKur();
}

// Expects musteriAlanlari_ to hold the seven editors made by musteriAc, and places them in a new
// card.
void KiralamaSayfasi::musteriFormunuKur() {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  auto *baslik =
      kiralamaYazi(musteriYeni_ ? QStringLiteral("Yeni müşteri") : QStringLiteral("Müşteri düzenle"),
                   ogeler::Rol::metin, QStringLiteral("font-size:15px;font-weight:600;"), ic, false);
  baslik->setObjectName(QStringLiteral("musteriFormBasligi"));
  y->addWidget(baslik);
  auto *not_ = kiralamaYazi(QStringLiteral("Kimlik ve ehliyet bilgileri kişisel veridir; yalnız işletmenizde "
                                           "tutulur, yapay zekâya gönderilmez."),
                            ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic, false);
  not_->setWordWrap(true);
  y->addWidget(not_);
  QList<QWidget *> alanlar;
  for (int i = 0; i < 6; ++i) {
    const auto &[anahtar, e] = musteriAlanlari_[i];
    alanlar << stok_ortak::etiketliKutu(musteriAlanAdlari[i].second, e, {}, QString(), false, ic);
  }
  // Holds the licence date as the last cell of the grid. Its content is made separately, so the
  // date can be redrawn without touching the other fields.
  auto *ehliyet = new QWidget(ic);
  ehliyetYeri_ = new QVBoxLayout(ehliyet);
  ehliyetYeri_->setContentsMargins(0, 0, 0, 0);
  alanlar << ehliyet;
  y->addWidget(stok_ortak::izgara(alanlar, 3, 3, 8, ic));
  y->addWidget(stok_ortak::etiketliKutu(QStringLiteral("Adres"), musteriAlanlari_[6].second, {}, QString(),
                                        false, ic));
  auto *dugmeler = new QHBoxLayout;
  musteriKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { bilesenler::arkada(musteriKaydet(), this); }, true, std::nullopt,
      ic);
  musteriKaydet_->setObjectName(QStringLiteral("musteriKaydet"));
  dugmeler->addWidget(musteriKaydet_);
  auto *vazgec = stok_ortak::kucukDugme(
      QStringLiteral("Vazgeç"), [this] { musteriFormunuKapat(); }, false, std::nullopt, ic);
  vazgec->setObjectName(QStringLiteral("musteriVazgec"));
  dugmeler->addWidget(vazgec);
  dugmeler->addStretch();
  y->addLayout(dugmeler);
  auto *kart = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12), formYeri_);
  kart->setObjectName(QStringLiteral("musteriFormu"));
  musteriKarti_ = kart;
  // Goes below the rental form when that is open, otherwise to the top.
  formYeriDuzeni_->insertWidget(formKarti_ ? 1 : 0, kart);
  ehliyetAlaniniKur();
}

// Replaces the date field with one showing ehliyetTarih_. The check matters for the queued call
// below, which may run after the form has been closed and the layout pointer nulled.
void KiralamaSayfasi::ehliyetAlaniniKur() {
  if (!ehliyetYeri_) return;
  bilesenler::duzeniBosalt(ehliyetYeri_);
  auto *t = new stok_ortak::TarihAlani(
      QStringLiteral("Ehliyet veriliş tarihi"), ehliyetTarih_,
      [this](QString gun) {
        // The date is kept here and not among the editors, so musteriKaydet passes it on
        // separately.
        ehliyetTarih_ = gun;
        // Drawn again after the date field's own press has finished.
        QMetaObject::invokeMethod(
            this, [this] { ehliyetAlaniniKur(); }, Qt::QueuedConnection);
      },
      true);
  t->setObjectName(QStringLiteral("ehliyetTarihi"));
  ehliyetYeri_->addWidget(t);
}

// Emptying the editor list also makes musteriKaydet return at once, and the null pointers tell
// calls that finish later that the form is gone.
void KiralamaSayfasi::musteriFormunuKapat() {
  if (musteriKarti_) bilesenler::cikarSonraSil(musteriKarti_);
  musteriKarti_ = nullptr;
  musteriAlanlari_.clear();
  ehliyetYeri_ = nullptr;
  musteriKaydet_ = nullptr;
}

// Sends the editors' texts and the licence date, then closes the form and reloads the page. On
// failure the form stays open and the button is enabled again.
QCoro::Task<> KiralamaSayfasi::musteriKaydet() {
  // A second press while the save runs would add the renter twice.
  if (musteriAlanlari_.isEmpty() || musteriKaydediliyor_) co_return;
  QPointer<KiralamaSayfasi> ben(this);
  hata_.clear();
  seritleriCiz();
  // Stays unset for a new renter. An existing one needs a decimal id: "42" gives 42, while "a1"
  // shows the error and sends nothing.
  std::optional<qint64> id;
  if (!musteriYeni_) {
    bool tamam = false;
    const qint64 n = musteriId_.toLongLong(&tamam, 10);
    if (!tamam) {
      hata_ = QStringLiteral("İşlem yapılamadı.");
      seritleriCiz();
      co_return;
    }
    id = n;
  }
  // The texts are read before the wait, since the editors may be gone once it ends.
  kiralama_arka::Degerler v;
  for (const auto &[anahtar, e] : std::as_const(musteriAlanlari_)) v << qMakePair(anahtar, e->text());
  musteriKaydediliyor_ = true;
  musteriKaydet_->setEnabled(false);
  QString cevap;
  try {
    cevap = co_await kiralama_arka::kiralamaMusteriKaydet(isletme_.kod, id, musteriId_, std::move(v),
                                                          ehliyetTarih_);
  } catch (...) {
    if (!ben) co_return;
    ben->musteriKaydediliyor_ = false;
    // The form can be closed while the save runs, which leaves this pointer null although the page
    // still exists.
    if (ben->musteriKaydet_) ben->musteriKaydet_->setEnabled(true);
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->seritleriCiz();
    co_return;
  }
  if (!ben) co_return;
  ben->musteriKaydediliyor_ = false;
  ben->musteriFormunuKapat();
  co_await ben->yukle();
  // The reload is another wait, so the page has to be checked again.
  if (!ben) co_return;
  // The saved renter is chosen in an open rental form that has none yet; an earlier choice is
  // kept. This comes after the reload because secimleriCiz shows a renter as chosen only if the id
  // is in musteriler_.
  if (ben->form_ && ben->form_->musteri.isEmpty()) {
    ben->form_->musteri = cevap;
    ben->formDegisti();
  }
}

/*
 * Builds the dialog that turns the form's cart into a courier or pickup order and saves it through
 * the offline queue. Pressing save checks the address, copies the cart into one record, raises the
 * form's busy flag and starts a coroutine that does not depend on the dialog. When the save ends,
 * the coroutine lowers the flag and tells the open dialogs of that form through a shared list. It
 * then leaves the cart alone on failure, or clears it and calls the form's callback. Widgets are
 * drawn from member state in one method, so a state change must be followed by a call to it.
 */
#include "siparis/siparis_dis_penceresi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "servis/ses.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi_durum.h"
#include "tema/tema.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace siparis_girisi {
namespace detail {

namespace {

// The dialogs on screen, each over one form.
QList<DisPenceresi *> &pencereler() {
  // The constructor adds and the destructor removes, so the list holds live dialogs only. There is
  // no lock: use it from the GUI thread.
  static QList<DisPenceresi *> l;
  return l;
}

// The form's field look: dense, a thin dark outline (the role), small corners.
const QString alanOlcusu = QStringLiteral("border-radius:4px;padding:3px 6px;");

// A text box of two lines.
QPlainTextEdit *ikiSatir(const QString &yer, QWidget *ust) {
  auto *e = new QPlainTextEdit(ust);
  e->setPlaceholderText(yer);
  e->setTabChangesFocus(true);
  e->setInputMethodHints(Qt::ImhMultiLine);
  ogeler::rol(e, ogeler::Rol::sikAlan, QStringLiteral("QPlainTextEdit{") + alanOlcusu + QLatin1Char('}'));
  const int satir = e->fontMetrics().lineSpacing();
  // Two text lines, the document margin above and below, and 10 pixels more. With a line spacing
  // of 16 and a margin of 4 that is 32 + 8 + 10 = 50.
  e->setFixedHeight(2 * satir + 2 * int(e->document()->documentMargin()) + 10);
  return e;
}

// What one save sends and what it hands on, fixed when the button is pressed.
struct DisKaydi {
  // The request, summary and total go to the queue. The customer, payment and lines below serve
  // only to build a local copy when the order is queued.
  Json istek;
  QString ozet;
  double toplam = 0;
  Json musteri;
  QString odeme;
  Json kalemler;
};

// Runs on after the dialog has gone: the form is reached only through its
// guard, and only when it still exists.
QCoro::Task<> kaydetGorevi(QPointer<SiparisGirisiDurumu> durum, QPointer<QWidget> baglam, DisKaydi k) {
  std::optional<Json> sonuc;
  QString hata;
  try {
    // Without a direct answer the queued entry is dereferenced, so one of the two must be filled
    // unless the call throws.
    const auto s = co_await cevrimdisi_kuyruk::siparisGir(k.istek, k.ozet, k.toplam);
    if (s.veri) {
      sonuc = siparis_arka::kaydedilenSiparis(*s.veri);
    } else {
      sonuc = SiparisGirisiDurumu::cevrimdisiKopya(*s.kuyrukta, std::nullopt, k.musteri, k.odeme, k.toplam,
                                                   std::move(k.kalemler));
    }
  } catch (...) {
    // Nobody awaits this task, so the exception is turned into text here. The empty result then
    // marks the failure.
    hata = paketler::hataMetni(std::current_exception());
  }
  if (!durum) co_return;
  // The form's own busy flag: while either save runs, neither starts again.
  durum->mesgul = false;
  if (durum->ciz) durum->ciz();
  bool gosterildi = false;
  // Walks a copy, since telling a dialog may close it and change the list.
  for (DisPenceresi *p : QList<DisPenceresi *>(pencereler()))
    if (p->durum() == durum) {
      p->kayitBitti(sonuc.has_value(), hata);
      gosterildi = true;
    }
  if (!sonuc) {
    // Nobody saw it fail: say so over the register; the cart stays.
    if (!gosterildi && baglam) bilesenler::bildir(baglam, hata, true);
    co_return;
  }
  durum->temizle();
  Ses::olay(QStringLiteral("siparisEklendi"));
  // Last: the register may start a new form from the callback.
  const auto kaydedildi = durum->girdi().kaydedildi;
  // Called through a local copy, so the function outlives the form if the call destroys it.
  if (kaydedildi) kaydedildi(*sonuc);
}

}  // namespace

DisPenceresi::DisPenceresi(SiparisGirisiDurumu *durum, QWidget *ust)
    : QDialog(ust ? ust->window() : nullptr), durum_(durum) {
  pencereler().append(this);
  setObjectName(QStringLiteral("disPenceresi"));
  setFixedWidth(440);
  // A dialog opened while a save is running starts with its save button off.
  mesgul_ = durum->mesgul;
  // With no payment kinds the box below shows no selection, yet this fallback is still what gets
  // sent.
  odeme_ = durum->odemeler.isEmpty() ? QStringLiteral("Nakit") : durum->odemeler.first();
  // The dialog cannot work without its form, so it closes with it.
  connect(durum, &QObject::destroyed, this, &QDialog::reject);

  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(16, 16, 16, 16);
  d->setSpacing(8);

  auto *ust1 = new QHBoxLayout;
  baslik_ = new QLabel(this);
  renk::stilVer(baslik_, QStringLiteral("font-size:18px;font-weight:bold;"));
  ust1->addWidget(baslik_, 1);
  kapat_ = new QPushButton(QStringLiteral("✕"), this);
  kapat_->setToolTip(QStringLiteral("Kapat"));
  kapat_->setFlat(true);
  // Otherwise Enter in a line edit could press this button and close the dialog.
  kapat_->setAutoDefault(false);
  connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
  ust1->addWidget(kapat_);
  d->addLayout(ust1);

  auto *kisi = new QHBoxLayout;
  kisi->setSpacing(8);
  ad_ = new QLineEdit(this);
  ad_->setPlaceholderText(QStringLiteral("Ad"));
  telefon_ = new QLineEdit(this);
  telefon_->setPlaceholderText(QStringLiteral("Telefon"));
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  for (QLineEdit *e : {ad_, telefon_}) {
    ogeler::rol(e, ogeler::Rol::sikAlan, QStringLiteral("QLineEdit{") + alanOlcusu + QLatin1Char('}'));
    kisi->addWidget(e, 1);
  }
  d->addLayout(kisi);

  auto *modlar = new QHBoxLayout;
  modlar->setSpacing(8);
  kurye_ = new QPushButton(QStringLiteral("🛵 Kurye götürür"), this);
  gelalDugme_ = new QPushButton(QStringLiteral("🥡 Gel-Al (gelip alır)"), this);
  for (QPushButton *b : {kurye_, gelalDugme_}) {
    b->setAutoDefault(false);
    modlar->addWidget(b, 1);
  }
  connect(kurye_, &QPushButton::clicked, this, [this] { modSec(false); });
  connect(gelalDugme_, &QPushButton::clicked, this, [this] { modSec(true); });
  d->addLayout(modlar);

  adres_ = ikiSatir(QStringLiteral("Adres"), this);
  d->addWidget(adres_);
  aciklama_ = ikiSatir(QStringLiteral("Açıklama (ör. zil çalışmıyor)"), this);
  d->addWidget(aciklama_);

  auto *odemeSatiri = new QHBoxLayout;
  odemeSatiri->addWidget(new QLabel(QStringLiteral("Kapıda ödeme "), this));
  odemeKutusu_ = new QComboBox(this);
  odemeKutusu_->addItems(durum->odemeler);
  odemeKutusu_->setCurrentIndex(int(durum->odemeler.indexOf(odeme_)));
  // This signal comes from the user's choice only, so setting the index above does not trigger it.
  connect(odemeKutusu_, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) odeme_ = odemeKutusu_->itemText(i);
    ciz();
  });
  odemeSatiri->addWidget(odemeKutusu_, 1);
  d->addLayout(odemeSatiri);

  hataEtiketi_ = new QLabel(this);
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hataKoyu);
  d->addWidget(hataEtiketi_);

  kaydet_ = new QPushButton(this);
  kaydet_->setMinimumHeight(48);
  kaydet_->setAutoDefault(false);
  connect(kaydet_, &QPushButton::clicked, this, &DisPenceresi::kaydet);
  d->addWidget(kaydet_);

  // The title and save button have no text until this first draw, which needs all the widgets to
  // exist.
  ciz();
  adres_->setFocus();
}

DisPenceresi::~DisPenceresi() { pencereler().removeAll(this); }

// Switching to pickup only hides the address. Its text is kept and returns when courier is chosen
// again.
void DisPenceresi::modSec(bool gelal) {
  gelal_ = gelal;
  ciz();
  if (!gelal_) adres_->setFocus();
}

void DisPenceresi::ciz() {
  const double toplam = durum_ ? durum_->toplam() : 0;
  baslik_->setText((gelal_ ? QStringLiteral("🥡 Gel-Al") : QStringLiteral("🛵 Dış sipariş")) +
                   QStringLiteral(" · ") + para::tlKisa(toplam));
  const QString secimOlcusu = QStringLiteral("QPushButton{border-radius:6px;padding:8px;font-weight:600;}");
  ogeler::rol(kurye_, gelal_ ? ogeler::Rol::kuryeSecenek : ogeler::Rol::kuryeSecili, secimOlcusu);
  ogeler::rol(gelalDugme_, gelal_ ? ogeler::Rol::gelalSecili : ogeler::Rol::gelalSecenek, secimOlcusu);
  adres_->setVisible(!gelal_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  hataEtiketi_->setText(hata_);
  kaydet_->setText(gelal_ ? QStringLiteral("🥡 Gel-Al kaydet") : QStringLiteral("Havuza gönder"));
  kaydet_->setEnabled(!mesgul_);
  ogeler::rol(
      kaydet_, gelal_ ? ogeler::Rol::gelalKaydet : ogeler::Rol::kuryeKaydet,
      QStringLiteral("QPushButton{border-radius:8px;font-size:17px;font-weight:bold;padding:8px 16px;}"));
}

void DisPenceresi::kaydet() {
  // The form's own flag is checked too, since a save may have started there after this dialog
  // opened.
  if (mesgul_ || !durum_ || durum_->mesgul) return;
  const QString ad = ad_->text().trimmed();
  const QString telefon = telefon_->text().trimmed();
  const QString adres = adres_->toPlainText().trimmed();
  // Counted after trimming: "Ev 1" has 4 characters and is refused, "Ev 12" has 5 and passes.
  // Pickup needs no address.
  if (!gelal_ && adres.size() < 5) {
    hata_ = QStringLiteral("Adresi ayrıntılı yazın.");
    ciz();
    return;
  }
  mesgul_ = true;
  hata_.clear();
  ciz();

  SiparisGirisiDurumu &f = *durum_;
  QStringList notlar;
  // Empty notes are skipped so that no stray separator appears: "acısız" and "zil bozuk" give
  // "acısız · zil bozuk", one alone stays as it is.
  for (const QString &n : {f.notu.trimmed(), aciklama_->toPlainText().trimmed()})
    if (!n.isEmpty()) notlar << n;
  Json musteri = Json::object();
  musteri["ad"] = json::ss(ad);
  musteri["telefon"] = json::ss(telefon);
  musteri["adres"] = json::ss(gelal_ ? QString() : adres);
  musteri["not"] = json::ss(notlar.join(QStringLiteral(" · ")));

  DisKaydi k;
  k.istek = Json::object();
  k.istek["f"] = json::ss(f.girdi().kod);
  k.istek["kalemler"] = f.satirlar();
  k.istek["musteri"] = musteri;
  k.istek["masa"] = nullptr;
  k.istek["odeme"] = json::ss(odeme_);
  k.istek["kaynak"] = "elle";
  k.istek["yz"] = false;
  k.istek["teslim_ucreti"] = 0;
  // The pickup key is sent only for pickup, and the extra charge below only when above zero.
  if (gelal_) k.istek["gelal"] = true;
  if (f.ekUcret > 0) k.istek["ek_ucret"] = f.ekUcret;
  if (f.sadakatAcik()) k.istek.update(f.sadakat.parametreler());
  k.toplam = f.toplam();
  k.ozet = (gelal_ ? QStringLiteral("Gel-Al") : QStringLiteral("Dış")) + QStringLiteral(" · ") +
           (ad.isEmpty() ? telefon : ad) + QStringLiteral(" · ") + para::tlKisa(k.toplam);
  // Moved only now, after the request has taken its own copy.
  k.musteri = std::move(musteri);
  k.odeme = odeme_;
  k.kalemler = f.cevrimdisiKalemler();
  // Must be set before the task starts: it runs at once up to its first suspension, and lowers
  // this flag when it ends.
  f.mesgul = true;
  if (f.ciz) f.ciz();
  kaydetGorevi(durum_, QPointer<QWidget>(parentWidget()), std::move(k));
}

// On failure the dialog stays open with everything typed, shows the error and enables the button
// for another try.
void DisPenceresi::kayitBitti(bool tamam, const QString &hata) {
  mesgul_ = false;
  if (tamam) {
    accept();
    return;
  }
  hata_ = hata;
  ciz();
}

}  // namespace detail

QCoro::Task<> disPenceresi(detail::SiparisGirisiDurumu *durum, QWidget *ust) {
  // The constructor reads the form without a check, so a null one must stop here.
  if (!durum) co_return;
  co_await bilesenler::disaTiklayincaKapananBekle(new detail::DisPenceresi(durum, ust));
}

}  // namespace siparis_girisi

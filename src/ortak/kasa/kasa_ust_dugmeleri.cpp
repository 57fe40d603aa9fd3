/*
 * Builds the WhatsApp and printer keys and keeps the printer key's colour and tooltip in step with
 * the receipt printer. News arrives on two paths: a repeating timer calls oku(), which awaits the
 * printer status without blocking, and FisOlaylari signals receipt results to fisYazildi(). Both
 * store what they learn in members and then call ciz(), which works out the look from those
 * members alone. Tapping the printer key opens the settings dialog for this device, and its end
 * triggers a fresh read.
 */
#include "ortak/kasa/kasa_ust_dugmeleri.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "platform/tercihler.h"

namespace {
int &yoklamaMs() {
  static int ms = 30000;
  return ms;
}
int &parlamaMs() {
  static int ms = 1600;
  return ms;
}
}  // namespace

// The polling interval is read once in the constructor, so a new value reaches only widgets built
// afterwards; the flash length is read at each successful receipt.
void KasaUstDugmeleri::sureleriAyarla(int yoklama, int parlama) {
  yoklamaMs() = yoklama;
  parlamaMs() = parlama;
}

QString KasaUstDugmeleri::whatsappAdresi() {
  const QString a = Tercihler::ortak().metin(QStringLiteral("whatsappWebAdresi")).trimmed();
  // A preference made only of blanks is trimmed to nothing and counts as not set.
  return a.isEmpty() ? QStringLiteral("https://web.whatsapp.com/") : a;
}

KasaUstDugmeleri::KasaUstDugmeleri(QWidget *ust) : QWidget(ust) {
  auto *satir = new QHBoxLayout(this);
  satir->setContentsMargins(0, 0, 0, 0);
  satir->setSpacing(6);
  // The address is looked up at each tap, so a changed preference applies without rebuilding the
  // key.
  whatsapp_ = new KasaTusu(
      QStringLiteral("WhatsApp"), [] { QDesktopServices::openUrl(QUrl(whatsappAdresi())); },
      tema::Rol::basari, tema::Rol::markaUstu, 56, 16,
      QStringLiteral("WhatsApp'ı aç (mesajların kendiliğinden okunması WhatsApp Business bağlantısıyla, "
                     "şirket kurulunca)"),
      this);
  yazici_ = new KasaTusu(
      QStringLiteral("🖨"), [this] { ayar(); }, tema::Rol::yuzey, tema::Rol::marka, 56, 24, {}, this);
  yazici_->setObjectName(QStringLiteral("yaziciTusu"));
  satir->addWidget(whatsapp_, 1);
  satir->addWidget(yazici_, 1);

  yoklama_.setInterval(yoklamaMs());
  connect(&yoklama_, &QTimer::timeout, this, [this] { oku(); });
  yoklama_.start();
  parlamaZamani_.setSingleShot(true);
  connect(&parlamaZamani_, &QTimer::timeout, this, [this] {
    parlama_ = false;
    ciz();
  });
  connect(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisSonucuDegisti, this, [this] { fisYazildi(); });
  // Gives the key its neutral look at once, as the first status may arrive only later.
  ciz();
  oku();
}

KasaUstDugmeleri::~KasaUstDugmeleri() {
  yoklama_.stop();
  parlamaZamani_.stop();
}

// The coroutine lambda captures nothing and takes the widget as a parameter: parameters are kept
// in the coroutine's frame, while captures would die with the temporary lambda at the first
// suspension.
void KasaUstDugmeleri::oku() {
  // With a state the buttons live; a newer read drops this one's end. A
  // printer state that cannot be read leaves the buttons as they are.
  [](KasaUstDugmeleri *ben) -> QCoro::Task<> {
    const auto d =
        co_await bilesenler::Arkada::bekle(ben->okuyucu_, fis::yaziciDurumu(), [](std::exception_ptr) {});
    if (!d) co_return;
    // The status that was read may itself be empty; alarm() treats that as trouble once
    // durumOkundu_ is set.
    ben->durum_ = *d;
    ben->durumOkundu_ = true;
    ben->ciz();
  }(this);
}

void KasaUstDugmeleri::fisYazildi() {
  const auto &s = fis::FisOlaylari::ortak().sonuc();
  if (!s) return;
  if (s->tamam) {
    // Only a successful receipt clears the error. Polling leaves it alone, so after a failure the
    // alarm stays up even if the printer reports ready.
    hata_.clear();
    parlama_ = true;
    parlamaZamani_.start(parlamaMs());  // replaces a flash still pending
  } else {
    hata_ = s->hata.value_or(QString());
    // alarm() recognises a failure by a non-empty text, so a failure without a message needs this
    // one to be noticed.
    if (hata_.isEmpty()) hata_ = QStringLiteral("Yazılamadı");
  }
  ciz();
}

bool KasaUstDugmeleri::alarm() const {
  // Stays false until a first status has been read, so the key does not start out red.
  return durumOkundu_ && (!durum_ || !durum_->hazir || !hata_.isEmpty());
}

void KasaUstDugmeleri::ciz() {
  // The flash outranks the alarm: a successful receipt shows the success colour even while the
  // status says not ready, and the alarm colour returns when the flash timer ends.
  if (parlama_)
    yazici_->renkAyarla(tema::Rol::basari, tema::Rol::markaUstu);
  else if (alarm())
    yazici_->renkAyarla(tema::Rol::hata, tema::Rol::markaUstu);
  else
    yazici_->renkAyarla(tema::Rol::yuzey, tema::Rol::marka);
  QString ipucu;
  if (alarm())
    ipucu = QStringLiteral("Yazıcı yok / hazır değil") +
            (hata_.isEmpty() ? QString() : QStringLiteral(": ") + hata_);
  else if (!durum_ || !durum_->yazici)
    ipucu = QStringLiteral("Fiş yazıcısı");
  else
    ipucu = QStringLiteral("Fiş yazıcısı: ") + *durum_->yazici;
  yazici_->setToolTip(ipucu);
}

void KasaUstDugmeleri::ayar() {
  // A second tap while the dialog is open does nothing.
  if (pencere_) return;
  const fis::FisAyari kayitli = fis::fisAyari();
  auto *d = new QDialog(window());
  d->setObjectName(QStringLiteral("fisYaziciAyari"));
  d->setWindowTitle(QStringLiteral("Fiş yazıcısı (bu cihaz)"));
  pencere_ = d;
  auto *dikey = new QVBoxLayout(d);
  auto *baslik = new QLabel(QStringLiteral("Fiş yazıcısı (bu cihaz)"), d);
  QFont bf = baslik->font();
  bf.setBold(true);
  baslik->setFont(bf);
  dikey->addWidget(baslik);

  QString durumYazi;
  // No status read yet and an empty status get the same text; a printer's name is shown only when
  // it reports ready.
  if (!durumOkundu_ || !durum_)
    durumYazi = QStringLiteral("Fiş yazıcı yardımcısı çalışmıyor; fiş tarayıcıda açılır.");
  else if (durum_->hazir)
    durumYazi = QStringLiteral("Yazıcı: ") + durum_->yazici.value_or(QStringLiteral("-"));
  else
    durumYazi = QStringLiteral("Yazıcı yok / hazır değil") +
                (hata_.isEmpty() ? QString() : QStringLiteral(": ") + hata_);
  auto *durumEtiketi = new QLabel(durumYazi, d);
  durumEtiketi->setObjectName(QStringLiteral("durum"));
  durumEtiketi->setWordWrap(true);
  dikey->addWidget(durumEtiketi);

  // The working values live only while the dialog is open.
  auto genislik = std::make_shared<int>(kayitli.genislik == 58 ? 58 : 80);
  auto *genislikler = new QHBoxLayout;
  auto *grup = new QButtonGroup(d);
  for (int mm : {58, 80}) {
    auto *b = new QPushButton(QStringLiteral("%1 mm").arg(mm), d);
    b->setObjectName(QStringLiteral("genislik%1").arg(mm));
    b->setCheckable(true);
    // One of the two buttons always starts checked, because any stored width other than 58 was
    // taken as 80.
    b->setChecked(*genislik == mm);
    // The width serves as the button's id, so idClicked delivers the millimetres directly.
    grup->addButton(b, mm);
    genislikler->addWidget(b);
  }
  grup->setExclusive(true);
  // Each handler holds its own copy of the shared pointer, so the chosen width outlives this
  // method and is the same value for all of them.
  connect(grup, &QButtonGroup::idClicked, d, [genislik](int mm) { *genislik = mm; });
  dikey->addLayout(genislikler);
  auto *otomatik = new QCheckBox(QStringLiteral("Siparişte otomatik fiş"), d);
  otomatik->setObjectName(QStringLiteral("otomatik"));
  otomatik->setChecked(kayitli.otomatik);
  auto *cekmece = new QCheckBox(QStringLiteral("Nakitte para çekmecesini aç"), d);
  cekmece->setObjectName(QStringLiteral("cekmece"));
  cekmece->setChecked(kayitli.cekmece);
  dikey->addWidget(otomatik);
  dikey->addWidget(cekmece);
  auto *deneme = new QPushButton(QStringLiteral("Deneme fişi"), d);
  deneme->setObjectName(QStringLiteral("deneme"));
  connect(deneme, &QPushButton::clicked, d, [genislik] {
    // A minimal receipt whose figures agree: one item at 10 gives the total of 10.
    Json f = {{"id", "0"},
              {"zaman", QDateTime::currentMSecsSinceEpoch()},
              {"kaynak", "Deneme fişi"},
              {"kalemler", Json::array({{{"ad", "Ürün"}, {"adet", 1}, {"fiyat", 10}}})},
              {"toplam", 10}};
    // Prints with the width picked in the dialog, so a width can be tried before it is saved.
    fis::fisYazdir(std::move(f), QStringLiteral("Deneme"), *genislik);
  });
  dikey->addWidget(deneme);
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), d);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  connect(kaydet, &QPushButton::clicked, d, [d, genislik, otomatik, cekmece] {
    // The choices are stored only here; closing the dialog any other way leaves the saved settings
    // as they were.
    fis::FisAyariDegisikligi g;
    g.genislik = *genislik;
    g.otomatik = otomatik->isChecked();
    g.cekmece = cekmece->isChecked();
    fis::fisAyariKaydet(g);
    d->accept();
  });
  dikey->addWidget(kaydet);

  // The dialog's parent is the window, not this widget, so the widget may be gone when the wait
  // ends; the QPointer is checked before the new read. That read follows a cancelled dialog as
  // well as a saved one.
  QPointer<KasaUstDugmeleri> ben(this);
  [](QPointer<KasaUstDugmeleri> ben, QDialog *d) -> QCoro::Task<> {
    co_await bilesenler::diyalogBekle(d);
    if (ben) ben->oku();
  }(ben, d);
}

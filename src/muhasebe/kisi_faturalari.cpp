/*
 * Keeps a person's invoices on screen and carries out adding, viewing, downloading, deleting and
 * booking them, with helpers for media types, file names and received files. The state lives in
 * fields: the list, a message, the open form, the pending deletion and two busy flags. The
 * coroutines change these and ask for a redraw, and kur() with faturaBlogu() builds the widgets
 * from them. After a successful change the list is read again through yukle() and not edited in
 * place. The widget may be destroyed during a wait, so a QPointer is tested before its fields are
 * touched again.
 */
#include "muhasebe/kisi_faturalari.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "zemvar/para.h"

namespace stok_muhasebe_ek {

QString mime(const QString &dosyaAdi) {
  const int n = dosyaAdi.lastIndexOf(QLatin1Char('.'));
  // Without a dot the whole name counts as the ending, so a file called "pdf" is taken for a PDF.
  // "Fatura.PDF" matches through the lower case, and "x.gif" or "x." falls through to JPEG.
  const QString uz = (n < 0 ? dosyaAdi : dosyaAdi.mid(n + 1)).toLower();
  if (uz == QLatin1String("pdf")) return QStringLiteral("application/pdf");
  if (uz == QLatin1String("png")) return QStringLiteral("image/png");
  if (uz == QLatin1String("webp")) return QStringLiteral("image/webp");
  return QStringLiteral("image/jpeg");
}

// Replaces one character by one, so the length stays the same: "a/b:c.pdf" becomes "a_b_c.pdf".
// The slashes matter most, since left in they would turn the name into a path through other
// folders once it is joined to a directory.
QString temizAd(const QString &dosyaAdi) {
  QString s = dosyaAdi;
  for (QChar &c : s)
    if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
  return s;
}

// The time in front keeps two viewings of the same name in separate files unless they fall within
// the same millisecond. 1700000000000 and "a/b.pdf" give "1700000000000-a_b.pdf".
QString gorunenAd(qint64 ms, const QString &dosyaAdi) {
  return QString::number(ms) + QLatin1Char('-') + temizAd(dosyaAdi);
}

// The strings come by value because the coroutine goes on after its caller's arguments are gone.
// `baglam` itself is used up to the first wait, and the QPointer stands in for it afterwards.
QCoro::Task<> dosyaAcKaydet(QWidget *baglam, QString ad, QString veri, bool kaydet) {
  QPointer<QWidget> ben(baglam);
  // Decoding is strict: a character outside the Base64 alphabet ends the call with nothing
  // written. The lenient mode would skip it and produce a damaged file.
  const auto cozulen =
      QByteArray::fromBase64Encoding(veri.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!cozulen) co_return;
  const QByteArray bayt = cozulen.decoded;
  if (kaydet) {
    const QString yol = co_await muhasebe::kayitYeri(baglam, QStringLiteral("faturaKaydet"), temizAd(ad));
    // An empty path means that no place was chosen. It ends here without a message, and so does a
    // failed write.
    if (yol.isEmpty() || !muhasebe::butunYaz(yol, bayt)) co_return;
    // The file is written even if the page was closed during the choice; only the message needs
    // the page.
    if (ben) bilesenler::bildir(ben, QStringLiteral("Kaydedildi: ") + yol);
    co_return;
  }
  // The default program runs whatever a file names: only the kinds the box
  // takes are opened, from the folder only this user can read.
  if (!kurye_istihdam::kabulEdilir(ad)) co_return;
  const QString dizin = kurye_istihdam::ozelDizin();
  if (dizin.isEmpty()) co_return;
  const QString yol = QDir(dizin).filePath(gorunenAd(QDateTime::currentMSecsSinceEpoch(), ad));
  if (!muhasebe::butunYaz(yol, bayt)) co_return;
  // The file has to exist before its permissions can be set, so this follows the write. It comes
  // before the opening, so the other program meets the file with read and write for its owner and
  // no right to execute.
  QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  kurye_istihdam::dosyaAc(yol);
}

}  // namespace stok_muhasebe_ek

namespace sme = stok_muhasebe_ek;

KisiFaturalari::KisiFaturalari(QString kod, QString kisiTur, QString kisi, bool,
                               std::function<void()> degisti, QWidget *ust)
    : YenidenCizilen(ust),
      kod_(std::move(kod)),
      kisiTur_(std::move(kisiTur)),
      kisi_(std::move(kisi)),
      degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("KisiFaturalari"));
  // The three input fields are made once and used again by later drawings, so they go through
  // kalici() and what has been typed outlasts a redraw.
  tutar_ = kalici(new QLineEdit(this));
  tutar_->setObjectName(QStringLiteral("tutar"));
  no_ = kalici(new QLineEdit(this));
  no_->setObjectName(QStringLiteral("faturaNo"));
  kdv_ = kalici(new QLineEdit(this));
  kdv_->setObjectName(QStringLiteral("kdv"));
  stok_ortak::girdi(tutar_, QStringLiteral("Tutar (TL)"));
  stok_ortak::girdi(no_, QStringLiteral("Fatura no"));
  stok_ortak::girdi(kdv_, QStringLiteral("KDV"));
  // As children of the box that no layout holds yet, they would otherwise be shown at its corner.
  for (QLineEdit *a : {tutar_, no_, kdv_}) a->hide();
  tutar_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  kdv_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  hemenCiz();
  bilesenler::arkada(yukle(), this);
}

QCoro::Task<> KisiFaturalari::yukle() {
  QPointer<KisiFaturalari> ben(this);
  QList<muhasebe_arka::KisiFaturasi> c;
  try {
    // Read into a local list first, so a failure leaves the invoices already shown untouched.
    c = co_await muhasebe_arka::kisiFaturalari(kod_, kisiTur_, kisi_);
  } catch (...) {
    if (!ben) co_return;
    // Before the list a failure is the read state's; after it the message
    // line tells it above the invoices read before.
    (ben->liste_ ? ben->mesaj_ : ben->okumaHatasi_) = stok_ortak::stokHata(std::current_exception());
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  // mesaj_ is left alone here, so "Eklendi." or "Silindi.", set by the caller before this read,
  // still stands above the new list.
  okumaHatasi_.clear();
  liste_ = std::move(c);
  ciz();
}

QCoro::Task<> KisiFaturalari::ekle() {
  if (mesgul_) co_return;
  QPointer<KisiFaturalari> ben(this);
  auto *d = new QFileDialog(window(), QString(), QString(),
                            QStringLiteral("Resim ya da PDF (*.pdf *.jpg *.jpeg *.png *.webp)"));
  d->setObjectName(QStringLiteral("faturaSec"));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptOpen);
  d->setFileMode(QFileDialog::ExistingFile);
  // Shared between the signal handler and this coroutine, so the choice can be read after the wait
  // whether or not the dialog still exists.
  auto secilen = std::make_shared<QStringList>();
  QObject::connect(d, &QFileDialog::filesSelected, d, [secilen](const QStringList &l) { *secilen = l; });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // A cancelled dialog and an accepted one without a file name both end here without a message.
  if (!ben || sonuc != QDialog::Accepted || secilen->isEmpty() || secilen->first().isEmpty()) co_return;
  const QString yol = secilen->first();
  co_await dosyaGonder(yol);
}

QCoro::Task<> KisiFaturalari::dosyaGonder(QString yol) {
  // Tested again although ekle() has done so: another send may have started while the chooser was
  // open, and this method can also be called directly.
  if (mesgul_) co_return;
  QPointer<KisiFaturalari> ben(this);
  const QFileInfo bilgi(yol);
  // The size on disk is looked at first so that a huge file is not read into memory. Exactly
  // 5242880 bytes pass, one more is refused. A file that does not exist has size 0 and is caught
  // by the failed open below.
  if (bilgi.size() > sme::enBuyukFatura) {
    mesaj_ = QStringLiteral("Dosya en çok 5 MB olabilir.");
    ciz();
    co_return;
  }
  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly)) {
    mesaj_ = QStringLiteral("Dosya okunamadı.");
    ciz();
    co_return;
  }
  const QByteArray bayt = f.readAll();
  f.close();
  // The bytes read are what is sent, so the limit is applied to them too; the file may have grown
  // since its size was taken.
  if (bayt.size() > sme::enBuyukFatura) {
    mesaj_ = QStringLiteral("Dosya en çok 5 MB olabilir.");
    ciz();
    co_return;
  }
  // Set before the first wait. Until it is cleared, ekle() and dosyaGonder() return at once and
  // the add button is drawn disabled.
  mesgul_ = true;
  mesaj_.clear();
  ciz();
  const QString ad = bilgi.fileName();
  // The error is kept and dealt with after the try block, so success and failure share the test of
  // `ben` and the release of mesgul_.
  std::exception_ptr hata;
  try {
    co_await muhasebe_arka::kisiFaturasiEkle(kod_, kisiTur_, kisi_, ad, sme::mime(ad), bayt);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    mesaj_ = stok_ortak::stokHata(hata);
  } else {
    mesaj_ = QStringLiteral("Eklendi.");
    ciz();
    // mesgul_ stays set during this read. yukle() catches its own failure, so the flag is released
    // in that case too; with a list already on screen the error text then replaces "Eklendi.".
    co_await yukle();
    if (!ben) co_return;
  }
  mesgul_ = false;
  ciz();
}

// The id comes by value, since a redraw during the wait can destroy the button whose handler held
// the original.
QCoro::Task<> KisiFaturalari::ac(Json id, bool kaydet) {
  QPointer<KisiFaturalari> ben(this);
  std::optional<muhasebe_arka::FaturaDosyasi> c;
  try {
    c = co_await muhasebe_arka::kisiFaturasi(kod_, std::move(id));
  } catch (...) {
    co_return;  // viewing and downloading fail silently
  }
  if (!ben || !c) co_return;
  co_await sme::dosyaAcKaydet(this, c->ad, c->veri, kaydet);
}

// form_ holds a single id, so opening the form on one invoice closes it on another. The input
// fields are shared between invoices and are cleared so that no amount is carried over.
void KisiFaturalari::formAc(const Json &id) {
  form_ = id;
  tutar_->clear();
  no_->clear();
  kdv_->clear();
  hemenCiz();
  // Focus comes last, after the drawing has put the field into this invoice's form.
  tutar_->setFocus();
}

void KisiFaturalari::formKapat() {
  // The typed text is left in the fields; formAc() clears it at the next opening.
  form_.reset();
  ciz();
}

// Marks one invoice as waiting for confirmation, or none with std::nullopt. Asking on a second
// invoice takes the question back from the first, and nothing is deleted until sil() runs.
void KisiFaturalari::silmeIste(const std::optional<Json> &id) {
  silinecek_ = id;
  ciz();
}

QCoro::Task<> KisiFaturalari::kaydet() {
  // Needs an open form, whose id says what to book, and returns while an earlier save is still
  // running so that one invoice is not sent twice.
  if (!form_ || kaydediliyor_) co_return;
  QPointer<KisiFaturalari> ben(this);
  const std::optional<double> tutar = stok_ortak::sayiOku(tutar_->text().trimmed());
  // The isfinite test is needed besides the last one: NaN <= 0 is false, so NaN would pass as an
  // amount. Zero and negative amounts are refused, 0.01 is accepted.
  if (!tutar || !std::isfinite(*tutar) || *tutar <= 0) {
    mesaj_ = QStringLiteral("Faturanın tutarını yazın.");
    ciz();
    co_return;
  }
  const QString no = no_->text().trimmed();
  const std::optional<double> kdv = stok_ortak::sayiOku(kdv_->text().trimmed());
  // VAT may be left out: text that yields no finite number is sent as no value and does not stop
  // the save, unlike the amount.
  const std::optional<double> kdvDegeri = kdv && std::isfinite(*kdv) ? kdv : std::nullopt;
  // Copied because form_ can be reset by the close button while the save is waiting.
  const Json id = *form_;
  kaydediliyor_ = true;
  ciz();
  std::exception_ptr hata;
  try {
    co_await muhasebe_arka::kisiFaturasiKaydet(kod_, id, *tutar, no, kdvDegeri);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  kaydediliyor_ = false;
  // On a failure the form stays open with its texts, so the user can correct them and press again.
  if (hata) {
    mesaj_ = stok_ortak::stokHata(hata);
    ciz();
    co_return;
  }
  form_.reset();
  mesaj_ = QStringLiteral("Muhasebeye gelen fatura olarak işlendi.");
  ciz();
  co_await yukle();
  if (!ben) co_return;
  // Called last, once the booking has succeeded and the list has been read again, and also if that
  // second read failed, because the booking itself stands. The callback is empty by default and so
  // is tested first.
  if (degisti_) degisti_();
}

QCoro::Task<> KisiFaturalari::sil(Json id) {
  QPointer<KisiFaturalari> ben(this);
  // The question is withdrawn before the request goes out, so that its confirm button does not
  // stay up for a second press during the wait.
  silinecek_.reset();
  ciz();
  std::exception_ptr hata;
  try {
    co_await muhasebe_arka::kisiFaturasiSil(kod_, std::move(id));
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    mesaj_ = stok_ortak::stokHata(hata);
    ciz();
    co_return;
  }
  mesaj_ = QStringLiteral("Silindi.");
  ciz();
  // Nothing follows this wait, so `ben` need not be tested again.
  co_await yukle();
}

// Builds the box from top to bottom out of the current fields. The add button and the message come
// first and are there in all states; the two early returns cover a list not yet read and an empty
// one.
void KisiFaturalari::kur(QVBoxLayout *l) {
  using ogeler::Rol;
  l->setSpacing(6);
  auto *ekleB = new QPushButton(QStringLiteral("📎 Ekle (resim ya da PDF)"));
  ekleB->setObjectName(QStringLiteral("ekle"));
  ekleB->setEnabled(!mesgul_);
  ogeler::rol(ekleB, Rol::cizgili, QStringLiteral("padding:6px 12px;"));
  connect(ekleB, &QPushButton::clicked, this, [this] { bilesenler::arkada(ekle(), this); });
  auto *ust = new QHBoxLayout;
  ust->addWidget(ekleB);
  ust->addStretch();
  l->addLayout(ust);
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_);
    m->setObjectName(QStringLiteral("mesaj"));
    m->setWordWrap(true);
    ogeler::rol(m, Rol::ikincil, QStringLiteral("font-size:12px;"));
    l->addWidget(m);
  }
  // No value means that no read has succeeded yet, while an empty list means a read that found
  // nothing. The two are told apart so that "Fatura yok." does not appear during loading.
  if (!liste_) {
    auto *d = new OkumaDurumu;
    d->setObjectName(QStringLiteral("yukleniyor"));
    d->kenarlariAyarla(0, 0, 0, 0);
    d->yenidenDenemeAyarla([this] {
      // The old failure is cleared first, so a redraw during the new attempt does not show it
      // again.
      okumaHatasi_.clear();
      bilesenler::arkada(yukle(), this);
    });
    if (!okumaHatasi_.isEmpty()) d->hata(okumaHatasi_);
    l->addWidget(d);
    return;
  }
  if (liste_->isEmpty()) {
    auto *b = new QLabel(QStringLiteral("Fatura yok."));
    b->setObjectName(QStringLiteral("faturaYok"));
    ogeler::rol(b, Rol::ikincil);
    l->addWidget(b);
    return;
  }
  auto *kutu = new QFrame;
  kutu->setObjectName(QStringLiteral("faturaKutusu"));
  stok_ortak::kutu(kutu);
  auto *kv = new QVBoxLayout(kutu);
  kv->setContentsMargins(10, 6, 10, 6);
  kv->setSpacing(4);
  bool ilk = true;
  for (const muhasebe_arka::KisiFaturasi &k : *liste_) {
    // The rule goes in front of each invoice but the first, so three invoices get two rules and
    // none stands at the end.
    if (!ilk) {
      auto *c = new QFrame(kutu);
      c->setFixedHeight(1);
      ogeler::rol(c, Rol::zemin);
      kv->addWidget(c);
    }
    ilk = false;
    kv->addWidget(faturaBlogu(k, kutu));
  }
  l->addWidget(kutu);
}

// One invoice: its name, badges, time and actions, and the save form when
// it is open.
QWidget *KisiFaturalari::faturaBlogu(const muhasebe_arka::KisiFaturasi &k, QWidget *kutu) {
  using ogeler::Rol;
  // The button handlers below capture this copy. `k` refers into liste_, which yukle() replaces,
  // so a handler holding the reference could read a destroyed element.
  const Json id = k.id;
  auto *blok = new QWidget(kutu);
  blok->setObjectName(QStringLiteral("fatura"));
  auto *bv = new QVBoxLayout(blok);
  bv->setContentsMargins(0, 2, 0, 2);
  bv->setSpacing(4);
  auto *satir = new QWidget(blok);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  auto *ad = new KisaltanEtiket((k.pdf ? QStringLiteral("📄 ") : QStringLiteral("🖼 ")) + k.ad, satir);
  ad->setObjectName(QStringLiteral("ad"));
  ad->setMaximumWidth(320);
  ogeler::rol(ad, Rol::metin);
  akis->addWidget(ad);
  if (k.yeni) {
    auto *r = new ogeler::Rozet(QStringLiteral("yeni"), ogeler::Rol::hataRozeti, true, satir);
    r->setObjectName(QStringLiteral("yeniRozeti"));
    akis->addWidget(r);
  }
  // `kayit` is present once the invoice is in the books. The badge then shows the amount, followed
  // by " · No " and the document number if there is one, and the save button further down is left
  // out.
  if (k.kayit) {
    QString m = QStringLiteral("muhasebede · ") + para::metin(k.kayit->tutar);
    if (k.kayit->belgeNo) m += QStringLiteral(" · No ") + *k.kayit->belgeNo;
    auto *r = new ogeler::Rozet(m, ogeler::Rol::basariKutusu, true, satir);
    r->setObjectName(QStringLiteral("muhasebedeRozeti"));
    akis->addWidget(r);
  }
  auto *zaman =
      new QLabel(stok_ortak::kisaZaman(k.zaman) + QStringLiteral(" · ") +
                     (k.kuryeYukledi ? QStringLiteral("kurye yükledi") : QStringLiteral("firma yükledi")),
                 satir);
  ogeler::rol(zaman, Rol::ikincil, QStringLiteral("font-size:11px;"));
  akis->addWidget(zaman);
  // Viewing and downloading share ac(); the flag, false here and true for the download, decides
  // between opening the file and asking where to save it.
  auto *gor = stok_ortak::kucukDugme(
      QStringLiteral("Görüntüle"), [this, id] { bilesenler::arkada(ac(id, false), this); }, false,
      std::nullopt, satir);
  gor->setObjectName(QStringLiteral("goruntule"));
  akis->addWidget(gor);
  auto *indir = stok_ortak::kucukDugme(
      QStringLiteral("İndir"), [this, id] { bilesenler::arkada(ac(id, true), this); }, false, std::nullopt,
      satir);
  indir->setObjectName(QStringLiteral("indir"));
  akis->addWidget(indir);
  if (!k.kayit) {
    auto *kay = stok_ortak::kucukDugme(
        QStringLiteral("Kaydet"), [this, id] { formAc(id); }, true, std::nullopt, satir);
    kay->setObjectName(QStringLiteral("kaydet"));
    akis->addWidget(kay);
  }
  // The id is compared, not the position, so the question stays with its invoice when a new read
  // changes the order. If that invoice is gone from the list, the question is not drawn at all.
  if (silinecek_ && *silinecek_ == id) {
    auto *soru = new QLabel(QStringLiteral("Silinsin mi?"), satir);
    ogeler::rol(soru, Rol::metin, QStringLiteral("font-size:12px;"));
    akis->addWidget(soru);
    auto *evet = stok_ortak::kucukDugme(
        QStringLiteral("Sil"), [this, id] { bilesenler::arkada(sil(id), this); }, true, Rol::tehlike, satir);
    evet->setObjectName(QStringLiteral("silOnay"));
    akis->addWidget(evet);
    auto *vazgec = stok_ortak::baglanti(
        QStringLiteral("Vazgeç"), [this] { silmeIste(std::nullopt); }, 12, Rol::sonukBaglanti, satir);
    vazgec->setObjectName(QStringLiteral("silVazgec"));
    akis->addWidget(vazgec);
  } else {
    auto *s = stok_ortak::kucukDugme(
        QStringLiteral("Sil"), [this, id] { silmeIste(id); }, false, Rol::tehlikeCizgi, satir);
    s->setObjectName(QStringLiteral("sil"));
    akis->addWidget(s);
  }
  bv->addWidget(satir);
  // Matched by id in the same way, so at most the invoice that was chosen carries the form, even
  // after the list has been replaced.
  if (form_ && *form_ == id) {
    auto *fs = new QWidget(blok);
    fs->setObjectName(QStringLiteral("form"));
    auto *fh = new QHBoxLayout(fs);
    fh->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit *a : {tutar_, no_, kdv_}) {
      fh->addWidget(a, 1);
    }
    auto *isle = stok_ortak::kucukDugme(
        QStringLiteral("Muhasebeye işle"), [this] { bilesenler::arkada(kaydet(), this); }, true, std::nullopt,
        fs);
    isle->setObjectName(QStringLiteral("isle"));
    // Drawn disabled because kaydet() sets the flag before it asks for a redraw; kaydet() also
    // tests the flag itself, for a press that comes before the redraw.
    isle->setEnabled(!kaydediliyor_);
    fh->addWidget(isle);
    auto *kapa = new QToolButton(fs);
    kapa->setObjectName(QStringLiteral("formKapat"));
    kapa->setText(QStringLiteral("✕"));
    kapa->setToolTip(QStringLiteral("Vazgeç"));
    ogeler::rol(kapa, Rol::duz);
    connect(kapa, &QToolButton::clicked, this, [this] { formKapat(); });
    fh->addWidget(kapa);
    bv->addWidget(fs);
  }
  return blok;
}

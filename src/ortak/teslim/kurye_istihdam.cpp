/*
 * Shows how a courier is employed by one owner and, for the kind "esnaf", handles the contract: an
 * editable template, printing, a signed file to upload and a download. KuryeIstihdam reads the
 * record once when it is built and rebuilds its card from kayit_ in ciz after each change.
 * SozlesmePaneli is created by that ciz, works on its own state and hands a new record back
 * through a callback. Backend calls are coroutines that hold a QPointer to their widget and test
 * it after the wait, because the widget can be destroyed meanwhile. The free functions prepare
 * names, dates, template text and private files for both widgets.
 */
#include "ortak/teslim/kurye_istihdam.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "veri/kurye_istihdami.h"
#include "zemvar/paketler.h"

namespace kurye_istihdam {
namespace {

using teslim_ortak::rolluYazi;

// A file name of the backend reduced to its last path component and to
// characters that are safe in a file name; empty when nothing is left.
QString guvenliAd(const QString &ad) {
  // Both separators are cut on every platform, so a Windows path is reduced on Linux too:
  // "C:\x\İmza: 1.pdf" becomes "İmza: 1.pdf" here and "İmza 1.pdf" after the next step.
  QString son = ad.section(u'/', -1).section(u'\\', -1);
  // The Unicode option makes \w match letters such as İ and ş; without it Turkish names would lose
  // them.
  son.remove(
      QRegularExpression(QStringLiteral("[^\\w .()-]"), QRegularExpression::UseUnicodePropertiesOption));
  // Trimming comes before the dots are stripped, so " .a.pdf" also ends as "a.pdf" and not as a
  // hidden file. A name made only of dots ends up empty.
  son = son.trimmed();
  while (son.startsWith(u'.')) son.remove(0, 1);
  return son;
}

// Writes the bytes into the private folder under `ad`; the path, or empty
// when the file could not be written.
QString ozeleYaz(const QString &ad, const QByteArray &veri) {
  // An empty folder path means the private folder could not be made, and an empty name would
  // address the folder itself; both count as a failed write.
  const QString dizin = ozelDizin();
  if (dizin.isEmpty() || ad.isEmpty()) return {};
  const QString yol = QDir(dizin).filePath(ad);
  QSaveFile f(yol);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(veri);
  // QSaveFile writes to a temporary file and renames it on commit. An earlier write error makes
  // commit fail, so the result of write needs no test of its own, and an existing file of that
  // name stays whole on failure.
  if (!f.commit()) return {};
  QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return yol;
}

}  // namespace

// One value for the whole process, created on first use. It holds the phone of the courier whose
// section should start open; the KuryeIstihdam constructor compares it with its own phone and
// clears it on a match.
GozlenenDeger<std::optional<QString>> &acilacakIstihdam() {
  static GozlenenDeger<std::optional<QString>> d;
  return d;
}

// A value that yields no time counts as 0, which the overload below turns into an empty text
// instead of a date in 1970.
QString tarih(const Json &d) { return tarih(json::msMi(d).value_or(0)); }

QString tarih(qint64 ms) {
  if (ms == 0) return {};
  return tema::tarihMetni(ms);
}

QString ay(const Json &d) { return ay(json::metin(d)); }

// Reverses the parts between the hyphens: "2024-03" becomes "03.2024", and a full "2024-03-05"
// becomes "05.03.2024". Text without a hyphen comes back unchanged.
QString ay(const QString &m) {
  if (m.isEmpty()) return {};
  QStringList p = m.split(u'-');
  std::reverse(p.begin(), p.end());
  return p.join(u'.');
}

// Works on its own copy of the template, so the text in the editor keeps its placeholders. Each
// placeholder is replaced wherever it occurs, and one that is spelled differently stays in the
// text.
QString dolu(QString metin, const QString &firma, const QString &kurye, const QString &telefon,
             const std::optional<QString> &vergiNo, const QDate &bugun) {
  metin.replace(QStringLiteral("{FIRMA}"), firma);
  metin.replace(QStringLiteral("{KURYE}"), kurye);
  metin.replace(QStringLiteral("{TELEFON}"), telefon);
  metin.replace(QStringLiteral("{TARIH}"), bugun.toString(QStringLiteral("dd.MM.yyyy")));
  // Without a tax number, 28 dots leave a line to fill in by hand on the printout.
  metin.replace(QStringLiteral("{VERGI_NO}"), vergiNo ? *vergiNo : QString(28, u'.'));
  return metin;
}

// Derives the type from the extension alone, without looking at the content. "a.PDF" gives
// application/pdf, "a.jpg" gives image/jpeg because the registered type has that spelling, and
// "a.png" gives image/png.
QString medyaTuru(const QString &dosyaAdi) {
  const QString uzanti = dosyaAdi.section(u'.', -1).toLower();
  if (uzanti == QLatin1String("pdf")) return QStringLiteral("application/pdf");
  return QStringLiteral("image/") + (uzanti == QLatin1String("jpg") ? QStringLiteral("jpeg") : uzanti);
}

bool kabulEdilir(const QString &dosyaAdi) {
  // For a name without a dot, section(-1) returns the whole name, so a file called just "pdf"
  // would otherwise pass as having that extension.
  if (!dosyaAdi.contains(u'.')) return false;
  static const QStringList uzantilar = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("png"), QStringLiteral("webp")};
  return uzantilar.contains(dosyaAdi.section(u'.', -1).toLower());
}

// The page opens the print dialog by itself through onload. Name and text are escaped, so
// characters such as < in a template print as typed; pre-wrap keeps the line breaks and still
// wraps long lines.
QString yazdirmaSayfasi(const QString &doluMetin, const QString &kuryeAdi) {
  return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sözleşme - ") +
         kuryeAdi.toHtmlEscaped() +
         QStringLiteral(
             "</title></head>\n<body onload=\"window.print()\"><pre style=\"font: 13px/1.6 Georgia, serif; "
             "white-space: pre-wrap; margin: 40px;\">") +
         doluMetin.toHtmlEscaped() + QStringLiteral("</pre></body></html>\n");
}

QString yazmaHatasi(std::exception_ptr hata) {
  // Cuts everything up to and including the first "KURYE:", so "x: KURYE: Olmaz" is shown as
  // "Olmaz". The dot also matches line breaks, so the marker is found on a later line as well; a
  // message without it stays whole.
  static const QRegularExpression onEk(QStringLiteral("^.*?KURYE:\\s*"),
                                       QRegularExpression::DotMatchesEverythingOption);
  return paketler::hataMetni(hata).remove(onEk);
}

QString ozelDizin() {
  // QTemporaryDir makes its folder readable by its owner only (0700).
  static std::unique_ptr<QTemporaryDir> dizin;
  // The folder is made on first use and shared by later calls. If making it failed, the next call
  // tries again. QTemporaryDir deletes the folder with its contents when the static is destroyed
  // at normal exit, so the files written there last no longer than the program.
  if (!dizin || !dizin->isValid()) {
    dizin = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velnora-XXXXXX"));
    if (!dizin->isValid()) return {};
  }
  return dizin->path();
}

void dosyaAc(const QString &yol) { QDesktopServices::openUrl(QUrl::fromLocalFile(yol)); }

}  // namespace kurye_istihdam

namespace ki = kurye_istihdam;

// ---------------------------------------------------------------------------

namespace kurye_istihdam::detail {

// Builds the whole panel once; afterwards ciz only switches visibility, enabling and texts. The
// template read starts last, when the widgets it fills exist.
SozlesmePaneli::SozlesmePaneli(QString sahip, QString tel, QString kuryeAdi, QString sahipAdi,
                               std::optional<QString> vergiNo,
                               std::function<void(kurye_istihdami::Istihdam)> kaydedildi, QWidget *ust)
    : QWidget(ust),
      sahip_(std::move(sahip)),
      tel_(std::move(tel)),
      kuryeAdi_(std::move(kuryeAdi)),
      sahipAdi_(std::move(sahipAdi)),
      vergiNo_(std::move(vergiNo)),
      kaydedildi_(std::move(kaydedildi)) {
  using ogeler::Rol;
  setObjectName(QStringLiteral("sozlesmePaneli"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  yukleniyor_ = ki::rolluYazi(QStringLiteral("Örnek yükleniyor…"), Rol::ikincil, this);
  yukleniyor_->setObjectName(QStringLiteral("ornekYukleniyor"));
  v->addWidget(yukleniyor_);
  kutu_ = new QFrame(this);
  kutu_->setObjectName(QStringLiteral("sozlesmeKutusu"));
  ogeler::rol(kutu_, Rol::kart);
  v->addWidget(kutu_);
  auto *kv = new QVBoxLayout(kutu_);
  auto *aciklama = ki::rolluYazi(
      QStringLiteral(
          "Kayıtlı örnek sözleşme (tüm esnaf kuryeleriniz için aynı; değiştirip kaydedebilirsiniz). "
          "Yazdırırken {FIRMA}, {KURYE}, {TELEFON}, {TARIH}, {VERGI_NO} kendiliğinden dolar."),
      Rol::ikincil, kutu_);
  aciklama->setWordWrap(true);
  kv->addWidget(aciklama);
  alan_ = new QPlainTextEdit(kutu_);
  alan_->setObjectName(QStringLiteral("sablonAlani"));
  QFont yazi(QStringLiteral("Consolas"));
  yazi.setStyleHint(QFont::Monospace);
  yazi.setFamilies(
      {QStringLiteral("Consolas"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
  yazi.setPointSize(12);
  alan_->setFont(yazi);
  // Sizes the editor in lines of its own font, between 8 and 14, with 12 pixels added to both
  // limits.
  const int satir = QFontMetrics(yazi).lineSpacing();
  alan_->setMinimumHeight(satir * 8 + 12);
  alan_->setMaximumHeight(satir * 14 + 12);
  kv->addWidget(alan_);
  auto *dugmeler = new QHBoxLayout;
  auto *yazdirD = new QPushButton(QStringLiteral("🖨 Yazdır"), kutu_);
  yazdirD->setObjectName(QStringLiteral("yazdir"));
  ogeler::rol(yazdirD, Rol::sessiz);
  connect(yazdirD, &QPushButton::clicked, this, [this] { yazdir(); });
  dugmeler->addWidget(yazdirD);
  auto *secD = new QPushButton(QStringLiteral("📎 Dosya ekle (imzalı)"), kutu_);
  secD->setObjectName(QStringLiteral("dosyaEkle"));
  ogeler::rol(secD, Rol::sessiz);
  connect(secD, &QPushButton::clicked, this, [this] { sec(); });
  dugmeler->addWidget(secD);
  kaydet_ = new QPushButton(QStringLiteral("Kaydet"), kutu_);
  kaydet_->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet_, Rol::birincil);
  connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
  dugmeler->addWidget(kaydet_);
  hazir_ = new QPushButton(QStringLiteral("hazır örneğe dön"), kutu_);
  hazir_->setObjectName(QStringLiteral("hazirOrnek"));
  hazir_->setToolTip(QStringLiteral("Boş kaydedilirse hazır örneğe döner"));
  ogeler::rol(hazir_, Rol::baglanti, QStringLiteral("font-size:11px;"));
  // Only empties the editor; nothing reaches the backend until Kaydet is pressed.
  connect(hazir_, &QPushButton::clicked, this, [this] { alan_->clear(); });
  dugmeler->addWidget(hazir_);
  dugmeler->addStretch(1);
  kv->addLayout(dugmeler);
  mesajEtiketi_ = ki::rolluYazi(QString(), Rol::ikincil, kutu_);
  mesajEtiketi_->setObjectName(QStringLiteral("sozlesmeMesaji"));
  mesajEtiketi_->setWordWrap(true);
  kv->addWidget(mesajEtiketi_);
  // Connected after the last widget is made, because ciz touches the message label and the buttons
  // too.
  connect(alan_, &QPlainTextEdit::textChanged, this, [this] { ciz(); });
  ciz();
  sablonuOku();
}

SozlesmePaneli::~SozlesmePaneli() = default;

// Until this ends, kayitli_ has no value and the panel shows only the loading line. Both outcomes
// give it a value, and that is what reveals the editor.
QCoro::Task<> SozlesmePaneli::sablonuOku() {
  QPointer<SozlesmePaneli> ben(this);
  QString metin;
  try {
    metin = co_await kurye_istihdami::sozlesmeSablonu(sahip_);
  } catch (...) {
    // A failed read leaves an empty template that can be typed and saved.
    if (!ben) co_return;
    kayitli_ = QString();
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // setPlainText already triggers a redraw through textChanged while kayitli_ is still unset, so
  // the loading line stays. Only the redraw after the assignment shows the box, with text and
  // saved template equal.
  alan_->setPlainText(metin);
  kayitli_ = metin;
  ciz();
}

// Takes a picked file into memory as Base64; nothing is sent before kaydet. Each failure also
// drops an earlier pick, so the message on screen and the file waiting to be saved agree.
void SozlesmePaneli::dosyaAl(const QString &yol) {
  const QFileInfo bilgi(yol);
  // Rejects a large file by its reported size, before any of it is read.
  if (bilgi.size() > ki::enBuyukDosya) {
    mesaj_ = QStringLiteral("Dosya en çok 3 MB olabilir.");
    secilen_.reset();
    ciz();
    return;
  }
  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly)) {
    mesaj_ = QStringLiteral("Dosya okunamadı.");
    secilen_.reset();
    ciz();
    return;
  }
  // Reads one byte more than allowed: a file of exactly the limit passes, while one that grew
  // since the size check gives limit + 1 bytes and is refused below. Memory use stays bounded
  // either way.
  const QByteArray b = f.read(ki::enBuyukDosya + 1);
  if (b.size() > ki::enBuyukDosya) {
    mesaj_ = QStringLiteral("Dosya en çok 3 MB olabilir.");
    secilen_.reset();
    ciz();
    return;
  }
  const QString ad = bilgi.fileName();
  secilen_ = SecilenDosya{ad, ki::medyaTuru(ad), QString::fromLatin1(b.toBase64())};
  mesaj_ = ad + QStringLiteral(" seçildi; Kaydet'e basın.");
  ciz();
}

QCoro::Task<> SozlesmePaneli::sec() {
  QPointer<SozlesmePaneli> ben(this);
  auto *d = new QFileDialog(window(), QStringLiteral("Sözleşme"));
  d->setObjectName(QStringLiteral("sozlesmeSecici"));
  d->setFileMode(QFileDialog::ExistingFile);
  d->setNameFilter(QStringLiteral("Sözleşme (*.pdf *.jpg *.jpeg *.png *.webp)"));
  QString secilen;
  // The path is caught from the signal into a local of this coroutine, which stays alive during
  // the wait.
  connect(d, &QFileDialog::fileSelected, d, [&secilen](const QString &y) { secilen = y; });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (!ben || sonuc != QDialog::Accepted || secilen.isEmpty()) co_return;
  dosyaAl(secilen);
}

// Saves in two steps, the template if it changed, then the picked file if there is one. A failed
// template ends the run before the file is sent. If only the file fails, the template already
// counts as saved, so the next press sends just the file.
QCoro::Task<> SozlesmePaneli::kaydet() {
  if (kaydediliyor_) co_return;
  QPointer<SozlesmePaneli> ben(this);
  mesaj_.clear();
  kaydediliyor_ = true;
  ciz();
  // The text is fixed before the first wait. What the user types while saving is not in it, so it
  // still differs from kayitli_ afterwards and can be saved next.
  const QString metin = alan_->toPlainText();
  const QString sahip = sahip_, tel = tel_;
  // Common end of a run: releases the guard, sets the message and redraws. Each path that leaves
  // after the guard was set must call it while the panel lives, or Kaydet would stay disabled.
  const auto bitir = [&ben](const QString &m) {
    if (!ben) return;
    ben->kaydediliyor_ = false;
    ben->mesaj_ = m;
    ben->ciz();
  };
  if (!kayitli_ || metin != *kayitli_) {
    bool tamam = true;
    try {
      co_await kurye_istihdami::sozlesmeSablonuKaydet(sahip, metin);
    } catch (...) {
      tamam = false;  // shown below as the panel's message
    }
    if (!ben) co_return;
    if (!tamam) {
      bitir(QStringLiteral("Örnek kaydedilemedi."));
      co_return;
    }
    // Set only after the backend accepted the text, since ciz compares the editor with it to
    // decide whether there is anything to save.
    kayitli_ = metin;
  }
  if (secilen_) {
    const SecilenDosya d = *secilen_;
    kurye_istihdami::Istihdam kayit;
    std::exception_ptr hata;
    try {
      kayit = co_await kurye_istihdami::sozlesmeKaydet(sahip, tel, d.ad, d.medya, d.veri);
    } catch (...) {
      hata = std::current_exception();
    }
    if (!ben) co_return;
    if (hata) {
      bitir(ki::yazmaHatasi(hata));
      co_return;
    }
    secilen_.reset();
    if (kaydedildi_) kaydedildi_(std::move(kayit));
    // The callback makes the owner redraw, and that redraw drops this panel if the new record is
    // no longer "esnaf" or the section was closed. So the panel is tested again before its members
    // are touched.
    if (!ben) co_return;
  }
  bitir(QStringLiteral("Kaydedildi."));
}

// Prints what the editor holds now, including unsaved changes. The page goes to a private file and
// is opened with the system's default program.
void SozlesmePaneli::yazdir() {
  const QString metin =
      ki::dolu(alan_->toPlainText(), sahipAdi_, kuryeAdi_, tel_, vergiNo_, QDate::currentDate());
  QString ad = tel_;
  // Keeps only characters that suit a file name: "+12 34" gives sozlesme_1234.html. Printing again
  // for the same phone replaces that file.
  ad.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z_-]")));
  const QString yol = ki::ozeleYaz(QStringLiteral("sozlesme_") + ad + QStringLiteral(".html"),
                                   ki::yazdirmaSayfasi(metin, kuryeAdi_).toUtf8());
  if (yol.isEmpty()) {
    mesaj_ = QStringLiteral("Yazdırma sayfası yazılamadı.");
    ciz();
    return;
  }
  ki::dosyaAc(yol);
}

void SozlesmePaneli::ciz() {
  const bool okundu = kayitli_.has_value();
  yukleniyor_->setVisible(!okundu);
  kutu_->setVisible(okundu);
  // The test of okundu must come first, because kayitli_ may be dereferenced only once it has a
  // value.
  const bool farkli = okundu && alan_->toPlainText() != *kayitli_;
  kaydet_->setEnabled(!kaydediliyor_ && (farkli || secilen_));
  hazir_->setVisible(farkli);
  mesajEtiketi_->setText(mesaj_);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
  Q_EMIT cizildi();
}

}  // namespace kurye_istihdam::detail

// ---------------------------------------------------------------------------

KuryeIstihdam::KuryeIstihdam(QString sahip, QString tel, QString kuryeAdi, QString sahipAdi, QWidget *ust)
    : QWidget(ust),
      sahip_(std::move(sahip)),
      tel_(std::move(tel)),
      kuryeAdi_(std::move(kuryeAdi)),
      sahipAdi_(std::move(sahipAdi)) {
  setObjectName(QStringLiteral("kuryeIstihdam"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The request to start open is used up here, so a section built later for the same courier
  // starts closed. The panel itself appears only when the record has arrived and its kind is
  // "esnaf".
  auto &isaret = ki::acilacakIstihdam();
  if (isaret.deger() && *isaret.deger() == tel_) {
    acik_ = true;
    isaret.ayarla(std::nullopt);
  }
  ciz();
  kayitOku();
  if (sahipAdi_.isEmpty()) sahipAdiOku();
}

QCoro::Task<> KuryeIstihdam::kayitOku() {
  QPointer<KuryeIstihdam> ben(this);
  kurye_istihdami::Istihdam k;
  try {
    k = co_await kurye_istihdami::istihdamOku(sahip_, tel_);
  } catch (...) {
    co_return;  // the section stays empty: the record decorates the page
  }
  if (!ben) co_return;
  kayit_ = std::move(k);
  ciz();
}

QCoro::Task<> KuryeIstihdam::sahipAdiOku() {
  QPointer<KuryeIstihdam> ben(this);
  // Fallback for an owner without a name: the code without its "K:" prefix, so "K:abc" is shown as
  // "abc".
  const QString kod = sahip_.startsWith(QLatin1String("K:")) ? sahip_.mid(2) : sahip_;
  QString ad;
  try {
    ad = co_await kurye_istihdami::sahipAdi(sahip_);
  } catch (...) {
    co_return;  // the name stays empty
  }
  if (!ben) co_return;
  sahipAdi_ = ad.isEmpty() ? kod : ad;
  // A panel opened before the name arrived was built with an empty one; this passes it on for the
  // {FIRMA} placeholder.
  if (panel_) panel_->sahipAdiAyarla(sahipAdi_);
  ciz();
}

// Changes the employment kind. The record is replaced only on success; after an error the old kind
// stays selected with the message under it. The parameter is taken by value, so it outlives the
// button whose click started the call.
QCoro::Task<> KuryeIstihdam::ayarla(QString tur) {
  if (ayarlaniyor_) co_return;
  QPointer<KuryeIstihdam> ben(this);
  hata_.clear();
  ayarlaniyor_ = true;
  // Redraws before the wait so that both kind buttons are disabled while the change is under way.
  ciz();
  kurye_istihdami::Istihdam k;
  std::exception_ptr hata;
  try {
    k = co_await kurye_istihdami::istihdamAyarla(sahip_, tel_, tur);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  ayarlaniyor_ = false;
  if (hata) {
    hata_ = ki::yazmaHatasi(hata);
  } else {
    kayit_ = std::move(k);
    // Choosing "esnaf" opens the contract panel at once, as the contract is the next thing to add.
    if (tur == QLatin1String("esnaf")) acik_ = true;
  }
  ciz();
}

QCoro::Task<> KuryeIstihdam::indir() {
  QPointer<KuryeIstihdam> ben(this);
  std::optional<kurye_istihdami::SozlesmeDosyasi> c;
  try {
    c = co_await kurye_istihdami::sozlesmeIndir(sahip_, tel_);
  } catch (...) {
    co_return;  // download failures are silent
  }
  if (!ben || !c) co_return;
  // Only a contract of a kind the picker accepts is opened: the default
  // program would run whatever file the backend names.
  const QString ad = ki::guvenliAd(c->ad);
  // Tests the cleaned name, the one the file will really get: "a.pdf?" has become "a.pdf" and
  // passes, while a name that was emptied has no dot and ends here.
  if (!ki::kabulEdilir(ad)) co_return;
  // Strict decoding: one invalid character rejects the whole content, where the default mode would
  // skip it and yield a damaged file.
  const auto cozulen =
      QByteArray::fromBase64Encoding(c->veri.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!cozulen) co_return;
  const QString yol = ki::ozeleYaz(ad, cozulen.decoded);
  if (yol.isEmpty()) co_return;
  ki::dosyaAc(yol);
}

// Closing discards the panel together with its unsaved template text and picked file; reopening
// builds a new one that reads the template again.
void KuryeIstihdam::paneliAc(bool a) {
  acik_ = a;
  ciz();
}

// Rebuilds the card from scratch out of kayit_, hata_, acik_ and ayarlaniyor_. The order matters:
// drop a panel that is no longer wanted, detach one that stays, remove the old card, then build
// the new one.
void KuryeIstihdam::ciz() {
  using ogeler::Rol;
  const QString tur = kayit_ ? kayit_->tur : QString();
  const bool esnaf = tur == QLatin1String("esnaf");
  // The contract panel lives on while it stays open (its typed template and
  // picked file with it).
  if (panel_ && (!acik_ || !esnaf)) {
    bilesenler::cikarSonraSil(panel_);
    panel_ = nullptr;
  }
  // The layout made the panel a child of the old card, so it would be destroyed with it. It is
  // detached first and put into the new card at the end.
  if (panel_) panel_->setParent(nullptr);
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = nullptr;
  // Without a record there is no card at all, but the signal is still sent, so listeners learn of
  // this redraw too.
  if (!kayit_) {
    Q_EMIT cizildi();
    return;
  }
  icerik_ = new QFrame(this);
  ogeler::rol(icerik_, Rol::kart);
  duzen_->addWidget(icerik_);
  auto *v = new QVBoxLayout(icerik_);
  auto *satir = new QHBoxLayout;
  satir->addWidget(ki::rolluYazi(QStringLiteral("Çalışma şekli"), Rol::metin, icerik_,
                                 QStringLiteral("font-weight:700;")));
  auto *rozet = new QLabel(esnaf                               ? QStringLiteral("Esnaf (fatura keser)")
                           : tur == QLatin1String("sigortali") ? QStringLiteral("Sigortalı")
                                                               : QStringLiteral("Belirtilmemiş"),
                           icerik_);
  rozet->setObjectName(QStringLiteral("istihdamRozeti"));
  ogeler::rol(rozet,
              esnaf                               ? Rol::morKutusu
              : tur == QLatin1String("sigortali") ? Rol::basariKutusu
                                                  : Rol::zemin,
              QStringLiteral("border-radius:10px;padding:2px 8px;"));
  satir->addWidget(rozet);
  satir->addStretch(1);
  for (const auto &[deger, etiket] : {std::pair{QStringLiteral("sigortali"), QStringLiteral("Sigortalı")},
                                      std::pair{QStringLiteral("esnaf"), QStringLiteral("Esnaf")}}) {
    auto *b = new QPushButton(etiket, icerik_);
    b->setObjectName(QStringLiteral("tur_") + deger);
    b->setCheckable(true);
    b->setChecked(tur == deger);
    b->setEnabled(!ayarlaniyor_);
    ogeler::rol(b, tur == deger ? Rol::birincil : Rol::sessiz);
    connect(b, &QPushButton::clicked, this, [this, deger, tur] {
      // Deselecting the selected segment changes nothing.
      if (deger == tur) {
        // A checkable button has already flipped its own state when clicked arrives; the redraw
        // brings the selected look back.
        ciz();
        return;
      }
      ayarla(deger);
    });
    satir->addWidget(b);
  }
  v->addLayout(satir);
  if (!hata_.isEmpty()) {
    auto *h = ki::rolluYazi(hata_, Rol::hata, icerik_);
    h->setObjectName(QStringLiteral("istihdamHatasi"));
    h->setWordWrap(true);
    v->addWidget(h);
  }
  if (esnaf) {
    const std::optional<kurye_istihdami::Sozlesme> &s = kayit_->sozlesme;
    if (!s) {
      auto *l = ki::rolluYazi(QStringLiteral("İmzalı sözleşme eklenmemiş."), Rol::uyari, icerik_);
      l->setObjectName(QStringLiteral("sozlesmeSatiri"));
      v->addWidget(l);
    } else {
      auto *h = new QHBoxLayout;
      auto *l = new QLabel(icerik_);
      l->setObjectName(QStringLiteral("sozlesmeSatiri"));
      l->setTextFormat(Qt::RichText);
      // The label is rich text, so the file name is escaped, or characters such as < in it would
      // be read as markup. The property below carries the same line as plain text.
      l->setText(QStringLiteral("Sözleşme: <b>") + s->ad.toHtmlEscaped() + QStringLiteral("</b>"));
      l->setProperty("metin", QStringLiteral("Sözleşme: ") + s->ad);
      h->addWidget(l);
      h->addWidget(ki::rolluYazi(QStringLiteral(" (") + ki::tarih(s->zaman) + QStringLiteral(")"),
                                 Rol::ikincil, icerik_));
      auto *ind = new QPushButton(QStringLiteral("indir"), icerik_);
      ind->setObjectName(QStringLiteral("indir"));
      ogeler::rol(ind, Rol::baglanti);
      connect(ind, &QPushButton::clicked, this, [this] { indir(); });
      h->addWidget(ind);
      h->addStretch(1);
      v->addLayout(h);
    }
    auto *ac = new QPushButton(acik_ ? QStringLiteral("Sözleşmeyi kapat") : QStringLiteral("Sözleşme ekle"),
                               icerik_);
    ac->setObjectName(QStringLiteral("sozlesmeDugmesi"));
    ogeler::rol(ac, Rol::cizgili);
    connect(ac, &QPushButton::clicked, this, [this] { paneliAc(!acik_); });
    v->addWidget(ac, 0, Qt::AlignLeft);
    if (acik_) {
      // A panel that survived the redraw is reused. Its tax number is the one from the record at
      // the time it was built.
      if (!panel_) {
        QPointer<KuryeIstihdam> ben(this);
        panel_ = new ki::detail::SozlesmePaneli(sahip_, tel_, kuryeAdi_, sahipAdi_, kayit_->vergiNo,
                                                [ben](kurye_istihdami::Istihdam yeni) {
                                                  // Called from the panel's kaydet after the upload.
                                                  // The redraw detaches that same panel and puts it
                                                  // into the new card while its coroutine is still
                                                  // running.
                                                  if (!ben) return;
                                                  ben->kayit_ = std::move(yeni);
                                                  ben->ciz();
                                                });
      }
      v->addWidget(panel_);
    }
  }
  Q_EMIT cizildi();
}

/*
 * Shows a business's table QR codes as a card of tiles and writes them to an HTML sheet that the
 * system's browser prints. The constructor draws an empty card, then a coroutine reads the entries
 * into liste_, redraws and emits okundu; renewing one table ends in the same store, redraw and
 * signal steps. ciz() builds the whole card from liste_, so the list has to be in place before it
 * is called. Both coroutines hold the widget through a QPointer, because it may be deleted while
 * they wait.
 */
#include "masalar/masa_qr.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "platform/qr_kod.h"
#include "platform/tercihler.h"
#include "tema/yazdirma_renkleri.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace masalar {

namespace {

// The folder of this run's print sheets: made by QTemporaryDir readable by
// this user only, under a name nobody can guess beforehand, and removed when
// the program ends.
QTemporaryDir *qrKlasoru() {
  // Created on the first print and reused for the rest of the run. A folder that could not be made
  // is tried again on the next call. The caller borrows the pointer and must not delete it.
  static std::unique_ptr<QTemporaryDir> klasor;
  if (!klasor || !klasor->isValid())
    klasor = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velnora-qr-XXXXXX"));
  return klasor->isValid() ? klasor.get() : nullptr;
}

// One path for the whole process, shared by all cards. It is returned by reference so that
// yazdir() can assign to it.
QString &sonYol() {
  static QString yol;
  return yol;
}

}  // namespace

// The tiles, their open button and the print sheet all take the address from here, so a printed
// code and the one on screen lead to the same place.
QString MasaQrKodlari::adres(const QString &qr) { return ayarlar::webAdresi() + QStringLiteral("/m/") + qr; }

QString MasaQrKodlari::sayfaYolu() { return sonYol(); }

// Each picture is embedded as a base64 data URL, so the sheet is a single file that needs no image
// files beside it.
QString MasaQrKodlari::sayfa(const std::vector<masalar_arka::QrGirisi> &liste) {
  QString kartlar;
  for (const auto &g : liste) {
    const QByteArray png = qr_kod::png(adres(g.qr), 240);
    // An entry whose code could not be made is left off the sheet instead of being printed without
    // a picture.
    if (png.isEmpty()) continue;
    QString ad = g.ad;
    ad.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    kartlar += QStringLiteral("<div class=\"kart\"><img src=\"data:image/png;base64,") +
               QString::fromLatin1(png.toBase64()) + QStringLiteral("\"><div class=\"ad\">") + ad +
               QStringLiteral("</div><div class=\"ipucu\">Menü ve sipariş için okutun</div></div>");
  }
  // arg() fills in the two colours on the head alone, before the cards are appended, so a table
  // name containing %1 is not taken for a placeholder. The page calls print() as soon as it has
  // loaded, and the break-inside rules keep a card from being cut across two pages.
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Masa QR kodları</title><style>"
             "body{margin:16px;font-family:system-ui,sans-serif;}"
             ".izgara{display:grid;grid-template-columns:repeat(3,1fr);gap:16px;}"
             ".kart{border:1px dashed %1;border-radius:12px;padding:12px;text-align:center;"
             "break-inside:avoid;page-break-inside:avoid;}"
             ".kart img{width:100%;max-width:200px;}"
             ".ad{font-weight:bold;font-size:20px;margin-top:6px;}"
             ".ipucu{font-size:12px;color:%2;}"
             "</style></head><body onload=\"window.print()\"><div class=\"izgara\">")
             .arg(renk::css(QColor(tema::yazdirma::kesikKenar)), renk::css(QColor(tema::yazdirma::ipucu))) +
         kartlar + QStringLiteral("</div></body></html>");
}

MasaQrKodlari::MasaQrKodlari(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("masaQrKodlari"));
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  ciz();
  // The lambda captures nothing and takes the pointer and the code as parameters: parameters are
  // copied into the coroutine's frame, while captures would vanish with the temporary lambda at
  // the first suspension.
  [](QPointer<MasaQrKodlari> ben, QString kod) -> QCoro::Task<> {
    std::vector<masalar_arka::QrGirisi> c;
    bool okundu = true;
    try {
      c = co_await masalar_arka::qrListesi(kod);
    } catch (...) {
      okundu = false;  // a failed read leaves the card empty, without the print button
    }
    if (!okundu || !ben) co_return;
    ben->liste_ = std::move(c);
    ben->ciz();
    Q_EMIT ben->okundu();
  }(this, kod_);
}

// Rebuilds the card from scratch on each call: the old one is handed over for removal first and
// the new one is remembered in kart_ for the next time.
void MasaQrKodlari::ciz() {
  bilesenler::cikarSonraSil(kart_);
  QPushButton *yazdir = nullptr;
  if (!liste_.empty()) {
    yazdir = new QPushButton(QStringLiteral("Hepsini yazdır"));
    yazdir->setObjectName(QStringLiteral("yazdir"));
    ogeler::rol(yazdir, ogeler::Rol::cizgili);
    // The local button hides the method of the same name, so the slot has to be written with its
    // class.
    connect(yazdir, &QPushButton::clicked, this, &MasaQrKodlari::yazdir);
  }
  Kart::Ayar a;
  a.baslik = QStringLiteral("Masa QR kodları");
  a.sag = yazdir;
  auto *k = new Kart(a, this);
  auto *izgara = new QWidget(k);
  auto *akis = new KasaAkisDuzeni(izgara, 8, 8);
  akis->setContentsMargins(0, 0, 0, 0);
  for (const auto &g : liste_) {
    auto *tas = new QFrame(izgara);
    tas->setObjectName(QStringLiteral("qrTasi"));
    tas->setProperty("masa", QString::number(g.masa));
    ogeler::rol(tas, ogeler::Rol::kart, QStringLiteral("QFrame#qrTasi{border-radius:8px;}"));
    auto *tl = new QVBoxLayout(tas);
    const QString a = adres(g.qr);
    auto *resim = new QLabel(tas);
    resim->setTextFormat(Qt::PlainText);
    resim->setObjectName(QStringLiteral("qr"));
    resim->setFixedSize(140, 140);
    resim->setProperty("adres", a);
    resim->setPixmap(QPixmap::fromImage(qr_kod::goruntu(a, 140)));
    tl->addWidget(resim, 0, Qt::AlignHCenter);
    auto *ad = new QLabel(g.ad, tas);
    // Plain text keeps a table name that contains markup from being shown as rich text.
    ad->setTextFormat(Qt::PlainText);
    ogeler::rol(ad, ogeler::Rol::metin, QStringLiteral("font-weight:600;"));
    tl->addWidget(ad, 0, Qt::AlignHCenter);
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *ac = new QPushButton(QStringLiteral("aç"), tas);
    ac->setObjectName(QStringLiteral("ac"));
    ogeler::rol(ac, ogeler::Rol::baglanti);
    connect(ac, &QPushButton::clicked, this, [a] { QDesktopServices::openUrl(QUrl(a)); });
    satir->addWidget(ac);
    auto *yenileD = new QPushButton(QStringLiteral("yenile"), tas);
    yenileD->setObjectName(QStringLiteral("yenile"));
    ogeler::rol(yenileD, ogeler::Rol::sonukBaglanti);
    // The entry is captured by copy, because a renewal replaces liste_ and a reference into it
    // would dangle.
    connect(yenileD, &QPushButton::clicked, this, [this, g] { bilesenler::arkada(yenile(g), this); });
    satir->addWidget(yenileD);
    satir->addStretch();
    tl->addLayout(satir);
    akis->addWidget(tas);
  }
  k->ekle(izgara);
  layout()->addWidget(k);
  kart_ = k;
}

// Takes the entry by value so that it lives on in the coroutine while the question and the request
// are pending. The entries in the reply replace the whole of liste_, not just the renewed one.
QCoro::Task<> MasaQrKodlari::yenile(masalar_arka::QrGirisi giris) {
  QPointer<MasaQrKodlari> ben(this);
  const QString soru =
      giris.ad +
      QStringLiteral(" için yeni QR üretilsin mi? Eski QR çalışmaz; yenisini yazdırıp masaya koyun.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Yenile"), true);
  if (!evet || !ben) co_return;
  std::vector<masalar_arka::QrGirisi> c;
  // The error is carried out of the catch block and reported only after the check that the card
  // still exists to report on.
  std::exception_ptr hata;
  try {
    const QString kod = kod_;
    c = co_await masalar_arka::qrYenile(kod, giris.id);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    QString metin = paketler::hataMetni(hata);
    if (metin.isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
    bilesenler::bildir(ben, metin, true);
    co_return;
  }
  ben->liste_ = std::move(c);
  ben->ciz();
  Q_EMIT ben->okundu();
}

void MasaQrKodlari::yazdir() {
  QTemporaryDir *klasor = qrKlasoru();
  if (!klasor) {
    bilesenler::bildir(this, QStringLiteral("Yazdırma sayfası için klasör açılamadı."), true);
    return;
  }
  // The file name is fixed, so each print of a run goes to the same path.
  const QString yol = klasor->filePath(QStringLiteral("velnora_masa_qr.html"));
  if (!Tercihler::dosyaYaz(yol, sayfa(liste_).toUtf8())) {
    bilesenler::bildir(this, QStringLiteral("Yazdırma sayfası yazılamadı."), true);
    return;
  }
  // Recorded only after a successful write and before the page is opened, so sayfaYolu() names a
  // written sheet even if no browser starts.
  sonYol() = yol;
  // With nothing to open the page in, the press says why and where the
  // page was written, rather than doing nothing.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(yol)))
    bilesenler::bildir(
        this,
        QStringLiteral("Yazdırma sayfası açılamadı: bu bilgisayarda sayfayı açacak bir tarayıcı "
                       "bulunamadı. Sayfa şuraya yazıldı: ") +
            QDir::toNativeSeparators(yol),
        true);
  // Sent once the sheet is written, also when opening it failed.
  Q_EMIT yazdirildi(yol);
}

}  // namespace masalar

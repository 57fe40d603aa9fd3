// The ad cards of "İlanlarım", their applications, and the applicant's CV.
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "ekip/basvuru_kabul.h"
#include "ekip/ekip_arka.h"
#include "ekip/ilan_paylas.h"
#include "ekip/ilan_sayfasi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/paketler.h"

namespace {

// Covers the same three states as `ilan::denetimMetni`. `ilanKarti` dereferences the result
// whenever that text is non-empty, so a new state has to be added to both.
std::optional<ogeler::Rol> ilanDenetimRolu(const QString &durum) {
  if (durum == QLatin1String("incelemede")) return ogeler::Rol::uyariKutusu;
  if (durum == QLatin1String("reddedildi")) return ogeler::Rol::hataKutusu;
  if (durum == QLatin1String("onaylandi")) return ogeler::Rol::basariKutusu;
  return std::nullopt;
}

// The picture 112 × 112, scaled to cover and cropped, with rounded corners.
QPixmap ilanFotoKirp(const QImage &resim) {
  // Expanding makes the shorter side 112 and lets the longer one overflow, and the copy takes the
  // middle. A 300 × 600 photo becomes 112 × 224 and is cut from y = (224 - 112) / 2 = 56.
  const QImage olcekli = resim.scaled(112, 112, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const QImage kirpik = olcekli.copy((olcekli.width() - 112) / 2, (olcekli.height() - 112) / 2, 112, 112);
  QImage sonuc(112, 112, QImage::Format_ARGB32_Premultiplied);
  // A new `QImage` has undefined contents. Zero is fully transparent in this format, so the
  // corners outside the clip path show the background.
  sonuc.fill(0);
  QPainter p(&sonuc);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath yol;
  yol.addRoundedRect(0, 0, 112, 112, 12, 12);
  p.setClipPath(yol);
  p.drawImage(0, 0, kirpik);
  // The painter has to finish before the image it draws on is converted.
  p.end();
  return QPixmap::fromImage(sonuc);
}

// Downloads the attachment and opens it when it is a document or a picture.
QCoro::Task<> ilanEkAc(QString kod, QString ilan, QString tel) {
  // The arguments are taken by value because the coroutine outlives the click that started it.
  // Every failure on the way ends it quietly: no attachment, an unusable name, no folder or an
  // incomplete write.
  std::optional<ekip_arka::EkDosya> dosya;
  try {
    dosya = co_await ekip_arka::ozgecmisDosyasi(kod, ilan, tel);
  } catch (...) {
    // A failed attachment request is not reported.
    co_return;
  }
  if (!dosya) co_return;
  // The name comes with the reply, so it is cut to its last part before a path is built from it;
  // the file then lands directly in the folder.
  const std::optional<QString> ad = ilan::ekDosyaAdi(dosya->ad);
  if (!ad) co_return;
  const QByteArray &bayt = dosya->bayt;
  const QString klasor = ilan::ekKlasoru();
  if (klasor.isEmpty()) co_return;
  const QString yol = QDir(klasor).filePath(*ad);
  QFile f(yol);
  // A second download under the same name replaces the first instead of leaving the tail of a
  // longer file.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) co_return;
  const bool yazildi = f.write(bayt) == bayt.size();
  // Closing flushes the buffered bytes, which must be on disk before another program reads the
  // file.
  f.close();
  // The type is checked after writing, so a file of another type stays in the folder unopened
  // until the folder goes.
  if (!yazildi || !ilan::acilabilirMi(*ad)) co_return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}

}  // namespace

namespace ilan {

// Both separators count, whatever the platform: "a/b\cv.pdf" gives "cv.pdf". Without a separator
// `kes` is -1 and the whole name is kept. A name ending in a separator leaves nothing and gives no
// result.
std::optional<QString> ekDosyaAdi(const QString &ad) {
  const qsizetype kes = std::max(ad.lastIndexOf(QLatin1Char('/')), ad.lastIndexOf(QLatin1Char('\\')));
  const QString son = ad.mid(kes + 1);
  if (son.isEmpty() || son == QLatin1String(".") || son == QLatin1String("..")) return std::nullopt;
  if (son.contains(QChar(0))) return std::nullopt;
  return son;
}

// The last ending decides, in any letter case: "cv.PDF" passes, "cv.pdf.exe" does not, and neither
// does a name without a dot.
bool acilabilirMi(const QString &ad) {
  static const QStringList izinli{QStringLiteral("pdf"),  QStringLiteral("doc"), QStringLiteral("docx"),
                                  QStringLiteral("odt"),  QStringLiteral("txt"), QStringLiteral("jpg"),
                                  QStringLiteral("jpeg"), QStringLiteral("png")};
  const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
  if (nokta < 0) return false;
  return izinli.contains(ad.mid(nokta + 1).toLower());
}

QString ekKlasoru() {
  // Readable by this user only, and gone when the program ends.
  static QTemporaryDir klasor;
  // An invalid directory means it could not be created; the empty path tells `ilanEkAc` to stop.
  return klasor.isValid() ? klasor.path() : QString();
}

bool aktifMi(const ekip_arka::Ilan &ilan) { return ilan.aktif; }

// Empty for a state without a badge, which `ilanKarti` takes as "draw none". The reason and the
// decision note are appended where present: "Yayımlanmadı · reason · note".
QString denetimMetni(const ekip_arka::Ilan &ilan) {
  const QString &durum = ilan.denetimDurumu;
  QString s;
  if (durum == QLatin1String("incelemede"))
    s = QStringLiteral("İncelemede: kuryelere görünmüyor, yönetici kararı bekleniyor");
  else if (durum == QLatin1String("reddedildi"))
    s = QStringLiteral("Yayımlanmadı");
  else if (durum == QLatin1String("onaylandi"))
    s = QStringLiteral("Yönetici onayladı");
  else
    return {};
  const QString &sebep = ilan.denetimSebebi;
  const QString &not_ = ilan.kararNotu;
  if (!sebep.isEmpty()) s += QStringLiteral(" · ") + sebep;
  if (!not_.isEmpty()) s += QStringLiteral(" · ") + not_;
  return s;
}

// An ad under review or rejected may be inactive too, but its badge already explains that, so
// "(Kapatıldı)" is kept for the remaining inactive ads.
bool kapatildiMi(const ekip_arka::Ilan &ilan) {
  static const QRegularExpression bekleyen(QStringLiteral("incelemede|reddedildi"));
  return !aktifMi(ilan) && !ilan.denetimDurumu.contains(bekleyen);
}

}  // namespace ilan

// Builds a card from the ad as it is now; nothing in it updates itself. Changes appear when the
// page draws its cards again. The handlers capture copies of the id and the text, not the `ilan`
// reference, which need not outlive this call.
QWidget *IlanSayfasi::ilanKarti(const ekip_arka::Ilan &ilan, QWidget *ust) {
  const QString id = ilan.id;
  const bool aktif = ilan::aktifMi(ilan);
  auto *kart = new QFrame(ust);
  kart->setObjectName(QStringLiteral("ilan_") + id);
  ogeler::rol(kart, aktif ? ogeler::Rol::kart : ogeler::Rol::zemin, QStringLiteral("border-radius:10px;"));
  kart->setProperty("aktif", aktif);
  auto *l = new QVBoxLayout(kart);
  l->setContentsMargins(12, 10, 12, 10);
  l->setSpacing(8);

  const QString rozet = ilan::denetimMetni(ilan);
  if (!rozet.isEmpty()) {
    auto *r = new QLabel(rozet, kart);
    r->setObjectName(QStringLiteral("denetim"));
    r->setWordWrap(true);
    // The dereference holds because a non-empty badge text implies one of the three states that
    // have a role.
    ogeler::rol(r, *ilanDenetimRolu(ilan.denetimDurumu),
                QStringLiteral("font-size:12px;padding:4px 8px;border-radius:6px;"));
    l->addWidget(r);
  }
  QString metin = ilan.ilanMetni;
  if (ilan::kapatildiMi(ilan)) metin += QStringLiteral("\n(Kapatıldı)");
  auto *m = new QLabel(metin, kart);
  m->setObjectName(QStringLiteral("ilanMetni"));
  m->setWordWrap(true);
  m->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ogeler::rol(m, aktif ? ogeler::Rol::metin : ogeler::Rol::ikincil);
  l->addWidget(m);

  auto *eylemler = new QWidget(kart);
  auto *el = new ogeler::AkisDuzeni(eylemler, 8);
  auto *gor = new QPushButton(QStringLiteral("Başvuruları gör"), eylemler);
  gor->setObjectName(QStringLiteral("basvurular"));
  ogeler::rol(gor, ogeler::Rol::cizgili, QStringLiteral("font-size:12px;"));
  connect(gor, &QPushButton::clicked, this, [this, id] { bilesenler::arkada(basvurulariOku(id), this); });
  el->addWidget(gor);
  // Sharing is offered for active ads; a closed one has just its applications and the reopen
  // button.
  if (aktif) {
    auto *paylas = new QPushButton(QStringLiteral("Paylaş ▾"), eylemler);
    paylas->setObjectName(QStringLiteral("paylas"));
    ogeler::rol(paylas, ogeler::Rol::sessiz, QStringLiteral("font-size:12px;"));
    const QString ilanMetni = ilan.ilanMetni;
    connect(paylas, &QPushButton::clicked, this, [this, ilanMetni] {
      auto *d = new ilan::IlanPaylas(ilanMetni, isletme_.kod, window());
      // The dialog is handed over as a parameter, not a capture: parameters are copied into the
      // coroutine's frame, while captures would vanish with the temporary lambda at the first
      // suspension.
      bilesenler::arkada([](QDialog *p) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(p); }(d), this);
    });
    el->addWidget(paylas);
  }
  auto *ac = new QPushButton(aktif ? QStringLiteral("İlanı kapat") : QStringLiteral("İlanı aç"), eylemler);
  ac->setObjectName(QStringLiteral("acKapat"));
  ogeler::rol(ac, aktif ? ogeler::Rol::tehlikeCizgi : ogeler::Rol::cizgili,
              QStringLiteral("font-size:12px;"));
  // The ad's id is also the key handed to `calistir` below, so a card drawn while that id is in
  // `mesgul_` cannot start a second change.
  ac->setEnabled(!mesgul_.contains(id));
  // The target state is the opposite of the one drawn on this card, so the click does what the
  // button's label says even if the ad has changed since.
  connect(ac, &QPushButton::clicked, this, [this, id, aktif] {
    bilesenler::arkada(
        [](QPointer<IlanSayfasi> s, QString id, bool yeni) -> QCoro::Task<> {
          // The page is held by a `QPointer` and tested before use, since it may be gone by the
          // time this body runs.
          if (!s) co_return;
          // Locals, not temporaries of the awaited call (GCC 12 destroys
          // those twice).
          std::function<QCoro::Task<>()> eylem = [id, yeni]() -> QCoro::Task<> {
            QString ilan = id;
            co_await ekip_arka::ilanAktifYaz(std::move(ilan), yeni);
          };
          QString anahtar = id;
          co_await s->calistir(std::move(anahtar), std::move(eylem));
        }(this, id, !aktif),
        this);
  });
  el->addWidget(ac);
  l->addWidget(eylemler);

  // `basvurular_` holds the applications of a single ad, so at most one id has its list open.
  // Opening another moves the list there.
  if (basvurular_ && basvurular_->ilan == id) {
    auto *cizgi = new QFrame(kart);
    cizgi->setFrameShape(QFrame::HLine);
    l->addWidget(cizgi);
    if (basvurular_->liste.empty()) {
      auto *y = new QLabel(QStringLiteral("Henüz başvuru yok."), kart);
      y->setObjectName(QStringLiteral("basvuruYok"));
      ogeler::rol(y, ogeler::Rol::ikincil);
      l->addWidget(y);
    } else {
      for (const ekip_arka::Basvuru &b : basvurular_->liste) l->addWidget(basvuruSatiri(id, b, kart));
    }
  }
  return kart;
}

// Two phone fields are at work: `tel` identifies the applicant in the object name, the CV request
// and the acceptance state, while `telefon` is the one shown and dialled.
QWidget *IlanSayfasi::basvuruSatiri(const QString &ilan, const ekip_arka::Basvuru &b, QWidget *ust) {
  const QString tel = b.tel;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("basvuru_") + tel);
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 4, 0, 4);
  l->setSpacing(4);
  auto *satir = new QWidget(w);
  auto *sl = new ogeler::AkisDuzeni(satir, 8);
  const QString &ad = b.kuryeAd;
  const QString &telefon = b.telefon;
  auto *ust1 = new QLabel((ad.isEmpty() ? QStringLiteral("?") : ad) + QStringLiteral(" — ") +
                              (telefon.isEmpty() ? QStringLiteral("-") : telefon),
                          satir);
  ust1->setObjectName(QStringLiteral("kimlik"));
  ust1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sl->addWidget(ust1);
  if (b.konum) {
    // The pair holds latitude first, then longitude, already as text, so the link carries them
    // unchanged.
    const QString adres = ilan::haritaBaglantisi(b.konum->first, b.konum->second);
    auto *k = new QPushButton(QStringLiteral("Konum"), satir);
    k->setObjectName(QStringLiteral("konum"));
    ogeler::rol(k, ogeler::Rol::baglanti, QStringLiteral("font-size:12px;"));
    connect(k, &QPushButton::clicked, this, [adres] { ilan::adresAc(adres); });
    sl->addWidget(k);
  } else {
    auto *k = new QLabel(QStringLiteral("· Konum paylaşılmadı"), satir);
    k->setObjectName(QStringLiteral("konumYok"));
    ogeler::rol(k, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    sl->addWidget(k);
  }
  if (!telefon.isEmpty()) {
    QString arama = telefon;
    // Blanks typed for readability are removed for the "tel:" address; the label above keeps them.
    arama.remove(QRegularExpression(QStringLiteral("\\s")));
    auto *a = new QPushButton(QStringLiteral("Ara"), satir);
    a->setObjectName(QStringLiteral("ara"));
    ogeler::rol(a, ogeler::Rol::baglanti, QStringLiteral("font-size:12px;"));
    connect(a, &QPushButton::clicked, this, [arama] { ilan::adresAc(QStringLiteral("tel:") + arama); });
    sl->addWidget(a);
  }
  auto *cv = new QPushButton(QStringLiteral("📄 Özgeçmiş"), satir);
  cv->setObjectName(QStringLiteral("ozgecmis"));
  ogeler::rol(cv, ogeler::Rol::baglanti, QStringLiteral("font-size:12px;"));
  connect(cv, &QPushButton::clicked, this,
          [this, ilan, tel] { bilesenler::arkada(ozgecmisGoster(this, isletme_.kod, ilan, tel), this); });
  sl->addWidget(cv);
  l->addWidget(satir);
  // The callback given to the acceptance widget may run after the page is gone, so it holds a
  // guarded pointer instead of `this`.
  QPointer<IlanSayfasi> ben(this);
  // The state lives in the page, keyed by applicant, because each `ciz` builds new rows. Looking
  // it up here gives the new widget the state of the one it replaces; `basvurulariOku` clears the
  // map when another ad is opened or the list closes.
  std::shared_ptr<ilan::KabulDurumu> &durum = kabulDurumlari_[tel];
  if (!durum) durum = std::make_shared<ilan::KabulDurumu>();
  l->addWidget(new ilan::BasvuruKabul(
      isletme_.kod, ilan, b,
      [ben, ilan] {
        // Passing true makes this a re-read; without it the call would find the ad already open
        // and close its list.
        if (ben) bilesenler::arkada(ben->basvurulariOku(ilan, true), ben);
      },
      durum, w));
  return w;
}

// Opens, refreshes or closes an ad's applications. With `ac` false, a call for the ad already open
// closes it without asking the backend; with `ac` true the list is read again and stays open.
QCoro::Task<> IlanSayfasi::basvurulariOku(QString ilan, bool ac) {
  QPointer<IlanSayfasi> ben(this);
  if (!ac && basvurular_ && basvurular_->ilan == ilan) {
    basvurular_.reset();
    kabulDurumlari_.clear();
    ciz();
    co_return;
  }
  QList<ekip_arka::Basvuru> liste;
  try {
    QString kimlik = ilan;
    liste = co_await ekip_arka::basvurular(std::move(kimlik));
  } catch (...) {
    // A failed read shows as no applications.
    liste.clear();
  }
  // The page may have been destroyed during the wait, and every line after this touches its
  // members.
  if (!ben) co_return;
  AcikBasvurular a{ilan, std::move(liste)};
  // Has to come before the assignment, which overwrites the id it compares. A refresh of the same
  // ad keeps the acceptance states, so a half-finished acceptance survives it.
  if (!basvurular_ || basvurular_->ilan != ilan) kabulDurumlari_.clear();
  basvurular_ = std::move(a);
  ciz();
}

// Three outcomes are kept apart: a failed request shows a notice and no dialog, an empty answer
// opens the dialog with "Özgeçmiş eklenmemiş.", and a CV fills it. The dialog is built after the
// answer arrives, so nothing shows in between.
QCoro::Task<> ozgecmisGoster(QWidget *baglam, QString kod, QString ilan, QString tel) {
  QPointer<QWidget> b(baglam);
  std::optional<ekip_arka::Ozgecmis> c;
  try {
    c = co_await ekip_arka::ozgecmis(kod, ilan, tel);
  } catch (...) {
    if (b) bilesenler::bildir(b, paketler::hataMetni(std::current_exception()), true);
    co_return;
  }
  // The dialog takes its parent window from the calling widget; if that is gone, the answer is
  // dropped.
  if (!b) co_return;
  auto *d = new QDialog(b->window());
  d->setObjectName(QStringLiteral("ozgecmis"));
  d->setWindowTitle(QStringLiteral("Özgeçmiş"));
  d->setFixedWidth(520);
  auto *dl = new QVBoxLayout(d);
  auto *baslik = new QLabel(QStringLiteral("Özgeçmiş"), d);
  QFont f = baslik->font();
  f.setBold(true);
  baslik->setFont(f);
  dl->addWidget(baslik);
  auto *kaydirma = bilesenler::kaydirmaAlani(d);
  auto *ic = new QWidget;
  auto *il = new QVBoxLayout(ic);
  if (!c) {
    auto *y = new QLabel(QStringLiteral("Özgeçmiş eklenmemiş."), ic);
    y->setObjectName(QStringLiteral("ozgecmisYok"));
    il->addWidget(y);
  } else {
    if (!c->foto.isEmpty()) {
      QImage resim;
      // A photo that cannot be decoded is left out and the rest of the CV still appears.
      if (resim.loadFromData(c->foto) && !resim.isNull()) {
        auto *p = new QLabel(ic);
        p->setObjectName(QStringLiteral("foto"));
        p->setPixmap(ilanFotoKirp(resim));
        p->setFixedSize(112, 112);
        il->addWidget(p);
      }
    }
    // The order here is the order of the rows on screen. The first value is the key in the CV's
    // field map and also the end of the object name, as in "cv_egitim"; a field missing from this
    // table is not shown.
    static const QList<QPair<const char *, QString>> alanlar{
        {"adSoyad", QStringLiteral("Ad soyad")},
        {"dogumYili", QStringLiteral("Doğum yılı")},
        {"il", QStringLiteral("İl")},
        {"ilce", QStringLiteral("İlçe / semt")},
        {"egitim", QStringLiteral("Eğitim")},
        {"okul", QStringLiteral("Okul / bölüm")},
        {"deneyimYil", QStringLiteral("Deneyim (yıl)")},
        {"deneyimler", QStringLiteral("İş deneyimleri")},
        {"beceriler", QStringLiteral("Beceriler")},
        {"diller", QStringLiteral("Yabancı diller")},
        {"ehliyet", QStringLiteral("Ehliyet")},
        {"askerlik", QStringLiteral("Askerlik")},
        {"sertifikalar", QStringLiteral("Sertifikalar")},
        {"calisma", QStringLiteral("Çalışma tercihi")},
        {"ucret", QStringLiteral("Beklenen ücret (TL)")},
        {"baslama", QStringLiteral("Başlayabilir")},
        {"referanslar", QStringLiteral("Referanslar")},
        {"hakkimda", QStringLiteral("Hakkımda")},
    };
    auto *izgara = new QGridLayout;
    izgara->setColumnMinimumWidth(0, 150);
    izgara->setColumnStretch(1, 1);
    int satir = 0;
    for (const auto &[anahtar, etiket] : alanlar) {
      const QString yazi = c->alanlar.value(QLatin1String(anahtar));
      // `satir` advances for shown fields alone, so an empty one leaves no gap in the grid.
      if (yazi.isEmpty()) continue;
      auto *e = new QLabel(etiket, ic);
      ogeler::rol(e, ogeler::Rol::ikincil);
      e->setFixedWidth(150);
      auto *v = new QLabel(yazi, ic);
      v->setObjectName(QStringLiteral("cv_") + QLatin1String(anahtar));
      v->setWordWrap(true);
      v->setTextInteractionFlags(Qt::TextSelectableByMouse);
      izgara->addWidget(e, satir, 0, Qt::AlignTop);
      izgara->addWidget(v, satir, 1);
      ++satir;
    }
    il->addLayout(izgara);
    // The reply carries just the attachment's name; the bytes are fetched by `ilanEkAc` when the
    // button is pressed.
    if (c->dosyaAd) {
      auto *ek = new QPushButton(QStringLiteral("📎 ") + *c->dosyaAd, ic);
      ek->setObjectName(QStringLiteral("ek"));
      ogeler::rol(ek, ogeler::Rol::baglanti);
      QObject::connect(ek, &QPushButton::clicked, d,
                       [d, kod, ilan, tel] { bilesenler::arkada(ilanEkAc(kod, ilan, tel), d); });
      il->addWidget(ek);
    }
  }
  il->addStretch();
  // `ic` was created without a parent; the scroll area takes ownership of it here.
  kaydirma->setWidget(ic);
  dl->addWidget(kaydirma);
  auto *alt = new QHBoxLayout;
  alt->addStretch();
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), d);
  kapat->setObjectName(QStringLiteral("kapat"));
  ogeler::rol(kapat, ogeler::Rol::sessiz);
  QObject::connect(kapat, &QPushButton::clicked, d, &QDialog::reject);
  alt->addWidget(kapat);
  dl->addLayout(alt);
  co_await bilesenler::diyalogBekle(d);
}

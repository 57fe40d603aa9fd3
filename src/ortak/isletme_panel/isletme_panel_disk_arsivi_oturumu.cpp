#include "ortak/isletme_panel/isletme_panel_disk_arsivi_oturumu.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"

namespace {

QString seritKalin(const QString &s) {
  return QStringLiteral("<b>") + s.toHtmlEscaped() + QStringLiteral("</b>");
}
QString seritDuz(const QString &s) { return s.toHtmlEscaped(); }

}  // namespace

bool &DiskArsiviOturumu::kapatildi() {
  static bool b = false;
  return b;
}

DiskArsiviOturumu::DiskArsiviOturumu(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("DiskArsiviOturumu"));
  // One line: what is true of the archive, then the error, the suggestion
  // (its text as tooltip), the folder button, the settings link and "✕".
  // A notice of the panel's notice area, which lays it out.
  bildirim_alani::isaretle(this, false);
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  kutu_ = new QFrame(this);
  kutu_->setObjectName(QStringLiteral("diskArsiviSeridi"));
  d->addWidget(kutu_);
  auto *k = new QHBoxLayout(kutu_);
  k->setContentsMargins(12, 3, 6, 3);
  k->setSpacing(8);
  // The heading is the line's tooltip.
  baslik_ = new QLabel(kutu_);
  baslik_->setObjectName(QStringLiteral("baslik"));
  baslik_->setTextFormat(Qt::PlainText);
  baslik_->hide();
  govde_ = new QLabel(kutu_);
  govde_->setObjectName(QStringLiteral("govde"));
  govde_->setWordWrap(true);
  govde_->setTextFormat(Qt::RichText);
  k->addWidget(govde_, 1);
  hata_ = new QLabel(kutu_);
  hata_->setObjectName(QStringLiteral("sonHata"));
  hata_->setWordWrap(true);
  hata_->setTextFormat(Qt::PlainText);
  ogeler::rol(hata_, ogeler::Rol::hataKoyu, QStringLiteral("font-weight:500;"));
  k->addWidget(hata_);
  oneri_ = new QLabel(QStringLiteral("Öneri"), kutu_);
  oneri_->setObjectName(QStringLiteral("oneri"));
  oneri_->setToolTip(
      QStringLiteral("Öneri: ana cihazınız Windows uygulaması olsun ve açık kalsın; tarayıcı yalnız "
                     "panel açıkken yazar."));
  k->addWidget(oneri_);
  izinDugmesi_ = new QPushButton(QStringLiteral("Klasöre izin ver"), kutu_);
  izinDugmesi_->setObjectName(QStringLiteral("klasoreIzinVer"));
  izinDugmesi_->setAutoDefault(false);
  ogeler::rol(izinDugmesi_, ogeler::Rol::birincil, QStringLiteral("padding:2px 10px;"));
  k->addWidget(izinDugmesi_);
  ayarlar_ = new QPushButton(QStringLiteral("Disk arşivi ayarları"), kutu_);
  ayarlar_->setObjectName(QStringLiteral("diskArsiviAyarlari"));
  ayarlar_->setCursor(Qt::PointingHandCursor);
  ayarlar_->setAutoDefault(false);
  ayarlar_->setFlat(true);
  k->addWidget(ayarlar_);
  kapat_ = new QPushButton(QStringLiteral("✕"), kutu_);
  kapat_->setObjectName(QStringLiteral("kapat"));
  kapat_->setCursor(Qt::PointingHandCursor);
  kapat_->setAutoDefault(false);
  ogeler::rol(kapat_, ogeler::Rol::ikincilDuz);
  k->addWidget(kapat_);

  QPointer<DiskArsiviOturumu> ben(this);
  connect(kapat_, &QPushButton::clicked, this, [this] { kapat(); });
  connect(izinDugmesi_, &QPushButton::clicked, this, [this] { izinVer(); });
  connect(ayarlar_, &QPushButton::clicked, this, [this] {
    kapat();
    panel::sayfaAc(Sayfa::ayarlar);
  });
  // The archive set up (or its folder given) anywhere in the program: the
  // line says what is true now.
  connect(&isletme_panel_disk_arsivi::arsivDegisti(), &GozlenenSayac::degisti, this,
          [this] { yenidenOku(); });
  ciz();
  basla();
}

QCoro::Task<> DiskArsiviOturumu::basla() {
  QPointer<DiskArsiviOturumu> ben(this);
  try {
    ArsivDurumu d = co_await DiskArsivi::durum();
    if (!ben) co_return;
    durum_ = std::move(d);
    gizli_ = kapatildi();
    ciz();
    if (!durum_->buYazar) co_return;
    const QString izin = DiskArsivi::izin();
    if (izin == QLatin1String("granted")) {
      arkaPlan();
    } else {
      izinGerekli_ = true;
      gizli_ = false;
      ciz();
    }
  } catch (...) {
    // A failed read leaves the strip hidden and starts no writing; the
    // settings box shows the archive's errors.
  }
}

QCoro::Task<> DiskArsiviOturumu::yenidenOku() {
  QPointer<DiskArsiviOturumu> ben(this);
  try {
    ArsivDurumu d = co_await DiskArsivi::durum();
    if (!ben) co_return;
    durum_ = std::move(d);
    if (durum_->buYazar && DiskArsivi::izin() == QLatin1String("granted")) {
      izinGerekli_ = false;
      // A pass already on its timer goes on; a new writer starts one.
      if (!sayac_.calisiyor()) arkaPlan();
    }
    ciz();
  } catch (...) {
    // A failed read keeps the line as it was; the next change reads again.
  }
}

void DiskArsiviOturumu::arkaPlan() {
  // The pass never fails and refuses a second one while it runs.
  DiskArsivi::yaz();
  sayac_.dur();
  sayac_.baslat(yazmaAraligi, [] { DiskArsivi::yaz(); });
}

QCoro::Task<> DiskArsiviOturumu::izinVer() {
  QPointer<DiskArsiviOturumu> ben(this);
  bool kabul = false;
  try {
    kabul = co_await DiskArsivi::izinIste(this);
  } catch (...) {
    // A folder that could not be kept counts as not accepted: the button stays.
    kabul = false;
  }
  if (!ben || !kabul) co_return;
  izinGerekli_ = false;
  ciz();
  arkaPlan();
}

void DiskArsiviOturumu::kapat() {
  kapatildi() = true;
  gizli_ = true;
  ciz();
}

QString DiskArsiviOturumu::govdeMetni() const { return govde_->text(); }

void DiskArsiviOturumu::ciz() {
  // Not set up with nothing kept on the server alone: there is nothing to
  // tell yet ("0 kayıt yalnız sunucuda" would be a notice about nothing).
  const bool bos = durum_ && !durum_->kurulu && durum_->bekleyen <= 0 && !durum_->sonHata;
  if (!durum_ || gizli_ || bos) {
    gorunum_.clear();
    bildirim_alani::goster(this, false);
    return;
  }
  const ArsivDurumu &d = *durum_;
  const bool sakin = d.kurulu && !d.gecikti() && !d.sonHata && !izinGerekli_;
  gorunum_ = sakin ? QStringLiteral("sakin") : QStringLiteral("uyari");
  // A calm strip is green, one that needs a look amber; its texts and the
  // settings link take the strip's text colour, the last error its red.
  ogeler::rol(kutu_, sakin ? ogeler::Rol::onayCerceveli : ogeler::Rol::uyariKutusu,
              QStringLiteral("QFrame#diskArsiviSeridi{border-radius:10px;}QFrame#diskArsiviSeridi "
                             "QLabel{font-size:13px;}QLabel#oneri{font-size:12px;text-decoration:underline;}"
                             "QPushButton#diskArsiviAyarlari{font-size:12px;padding:0 4px;}"));
  const ogeler::Rol yazi = sakin ? ogeler::Rol::onayMetni : ogeler::Rol::uyariMetni;
  for (QLabel *l : {baslik_, govde_, oneri_}) ogeler::rol(l, yazi);
  ogeler::rol(ayarlar_, sakin ? ogeler::Rol::onayMetniBaglanti : ogeler::Rol::uyariMetniBaglanti);
  baslik_->setText(QStringLiteral("Kayıtlarınız: sunucuda ") + QString::number(d.sunucuGun) +
                   QStringLiteral(" gün, süresiz saklama ana bilgisayarınızın diskinde"));
  kutu_->setToolTip(baslik_->text());
  const QString sonYazim =
      d.sonYazim ? isletme_panel_disk_arsivi::kisaTarihSaat(d.sonYazim) : QStringLiteral("henüz yok");
  QString g;
  if (!d.kurulu) {
    g = seritDuz(QStringLiteral("Disk arşivi kurulmadı: ")) + seritKalin(QString::number(d.bekleyen)) +
        seritDuz(QStringLiteral(" kayıt yalnız sunucuda. "));
    if (d.buAna) {
      g += seritDuz(QStringLiteral("Bu cihaz ana cihaz; "));
    } else {
      const QString ad = d.ana && d.ana->ad && !d.ana->ad->isEmpty() ? *d.ana->ad : QStringLiteral("?");
      g += seritDuz(QStringLiteral("Ana cihazınızda (") + ad + QStringLiteral(") "));
    }
    g += seritDuz(QStringLiteral("Ayarlar › Disk arşivi'nden kurun."));
  } else if (d.buYazar) {
    g = seritDuz(QStringLiteral("Bu bilgisayar arşive yazıyor: klasör ")) +
        seritKalin(d.klasor.value_or(QString())) +
        seritDuz(QStringLiteral(", son yazım ") + sonYazim + QStringLiteral(", bekleyen ") +
                 QString::number(d.bekleyen) + QStringLiteral("."));
  } else {
    QStringList adlar;
    for (const ArsivCihazi &y : d.yazarlar) adlar << y.ad.value_or(QString());
    g = seritDuz(QStringLiteral("Kayıtlarınızı ana bilgisayar yazıyor (") + adlar.join(QStringLiteral(", ")) +
                 QStringLiteral("); son yazım ") + sonYazim + QStringLiteral("."));
    if (d.gecikti())
      g += seritKalin(
          QStringLiteral(" Ana bilgisayar bir günden uzun süredir yazmadı (") + QString::number(d.bekleyen) +
          QStringLiteral(" kayıt bekliyor): ana bilgisayarı açın, Windows uygulamasını çevrimiçi tutun."));
  }
  govde_->setText(g);
  izinDugmesi_->setVisible(d.kurulu && d.buYazar && izinGerekli_);
  hata_->setVisible(d.sonHata.has_value());
  if (d.sonHata) hata_->setText(QStringLiteral("⚠ ") + *d.sonHata);
  oneri_->setVisible(!d.ana || d.ana->tur != QStringLiteral("windows"));
  bildirim_alani::goster(this, true);
}

/*
 * The panel for a business's website: contact fields, badges, action buttons and a preview. Its
 * widgets are built once, and ciz() then brings them in line with the last record, the busy flag
 * and the error text. Records arrive through oku() or as the answer to a write and are taken over
 * by _al(); the writes all go through _yap(), which lets one run at a time.
 */
#include "asistan/isletme_yz_site.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_onizleme.h"
#include "ortak/satis/satis_ortak.h"
#include "ortak/satis/satis_vitrin.h"
#include "platform/ayarlar.h"
#include "veri/site_kayitlari.h"
#include "zemvar/paketler.h"

namespace isletme_yz_site {

QString ornekKampanya(const std::optional<QString> &profil) {
  return satis_ortak::ornek(profil, QStringLiteral("kampanya"));
}

namespace {

// A fixed-width column: the grey label over the field.
QLineEdit *ysAlan(const QString &etiket, const QString &ad, int genislik, const QString &ipucu, QWidget *ust,
                  QWidget **kutu) {
  // The parent must already have its layout, since the finished column is added to it at the end.
  // The column is handed out through kutu so that a caller can hide label and field together.
  auto *k = new QWidget(ust);
  k->setFixedWidth(genislik);
  auto *v = new QVBoxLayout(k);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  v->addWidget(yz_parcalar::yazi(etiket, k, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  auto *e = new QLineEdit(k);
  e->setObjectName(ad);
  e->setPlaceholderText(ipucu);
  v->addWidget(e);
  ust->layout()->addWidget(k);
  if (kutu) *kutu = k;
  return e;
}

}  // namespace

FirmaSitesiPaneli::FirmaSitesiPaneli(QString kod, int mesajSayisi, bool whatsapp,
                                     std::function<void()> urunler, QWidget *ust)
    : YzKutu(ust),
      kod_(std::move(kod)),
      mesajSayisi_(mesajSayisi),
      whatsapp_(whatsapp),
      urunler_(std::move(urunler)) {
  setObjectName(QStringLiteral("FirmaSitesiPaneli"));
  govde_ = new QWidget(this);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  icerik()->addWidget(govde_);

  basliklar_ = new QWidget(govde_);
  new ogeler::AkisDuzeni(basliklar_, 8);
  y->addWidget(basliklar_);

  ipucu_ = new QLabel(govde_);
  ipucu_->setObjectName(QStringLiteral("ipucu"));
  ipucu_->setWordWrap(true);
  ipucu_->setTextFormat(Qt::RichText);
  ogeler::rol(ipucu_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  // The link's target is ignored: activating it just runs the callback, if one was given.
  connect(ipucu_, &QLabel::linkActivated, this, [this](const QString &) {
    if (urunler_) urunler_();
  });
  y->addWidget(ipucu_);

  auto *alanlar = new QWidget(govde_);
  new ogeler::AkisDuzeni(alanlar, 8);
  telefon_ = ysAlan(QStringLiteral("Sitede telefon"), QStringLiteral("telefon"), 160,
                    QStringLiteral("0212 555 12 34"), alanlar, nullptr);
  whatsappAlani_ = ysAlan(QStringLiteral("WhatsApp"), QStringLiteral("whatsapp"), 160,
                          QStringLiteral("905321234567"), alanlar, &whatsappKutusu_);
  adresAlani_ =
      ysAlan(QStringLiteral("Site adresi (…/s/)"), QStringLiteral("adres"), 192, QString(), alanlar, nullptr);
  satis_vitrin::kucukHarfTut(adresAlani_);
  kaydet_ = satis_ortak::satisDugmesi(QStringLiteral("Kaydet"), ogeler::Rol::sessiz, alanlar,
                                      QStringLiteral("kaydet"));
  connect(kaydet_, &QPushButton::clicked, this, [this] {
    // The three texts as they stand; WhatsApp's also while its field is hidden.
    _yap([telefon = telefon_->text(), whatsapp = whatsappAlani_->text(), adres = adresAlani_->text()](
             QString kod) { return site_kayitlari::ayarla(kod, telefon, whatsapp, adres); });
  });
  alanlar->layout()->addWidget(kaydet_);
  gizle_ = new QCheckBox(QStringLiteral("Telefonu sitede gizle (yerine \"Haritada göster\")"), alanlar);
  gizle_->setObjectName(QStringLiteral("telefonGizli"));
  gizle_->setToolTip(
      QStringLiteral("Platformlarla çalışıyorsanız telefon yerine Google Haritalar bağlantısı gösterilir"));
  ogeler::rol(gizle_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  // Connected to clicked rather than toggled, because ciz() sets the box from the record and
  // setChecked() emits toggled but not clicked; otherwise a redraw could start a write.
  connect(gizle_, &QCheckBox::clicked, this, [this](bool yeni) {
    // The box shows the stored state until the answer redraws it.
    gizle_->setChecked(kayit_ && asistan_arka::siteBilgisi(*kayit_).telefonGizli);
    _yap([yeni](QString kod) { return site_kayitlari::telefonGizle(kod, yeni); });
  });
  alanlar->layout()->addWidget(gizle_);
  y->addWidget(alanlar);

  eylemler_ = new QWidget(govde_);
  new ogeler::AkisDuzeni(eylemler_, 8);
  y->addWidget(eylemler_);
  hataSatiri_ = yz_parcalar::yazi(QString(), govde_, ogeler::Rol::hata, QStringLiteral("font-size:14px;"));
  hataSatiri_->setObjectName(QStringLiteral("hata"));
  y->addWidget(hataSatiri_);

  // Only now do all widgets exist that ciz() touches. This first draw hides the panel, as there is
  // no record yet; the reads started next bring it up.
  ciz();
  oku();
  profilOku();
}

// Without a record the result ends at "/s/".
QString FirmaSitesiPaneli::adres() const {
  return ayarlar::webAdresi() + QStringLiteral("/s/") +
         (kayit_ ? asistan_arka::siteBilgisi(*kayit_).adres : QString());
}

// A changed message count also reads the record again; the new count reaches the preview with the
// next redraw.
void FirmaSitesiPaneli::mesajSayisiAyarla(int n) {
  if (n == mesajSayisi_) return;
  mesajSayisi_ = n;
  oku();
}

void FirmaSitesiPaneli::whatsappAyarla(bool acik) {
  if (acik == whatsapp_) return;
  whatsapp_ = acik;
  ciz();
}

QCoro::Task<> FirmaSitesiPaneli::oku() {
  QPointer<FirmaSitesiPaneli> ben(this);
  // The copy lives in the coroutine's frame, so the call's argument stays valid even if the panel
  // is deleted during the wait.
  const QString kod = kod_;
  std::optional<Json> c;
  try {
    c = co_await site_kayitlari::sitem(kod);
  } catch (...) {
    // A failed read keeps the last record (or draws nothing without one).
    co_return;
  }
  if (!ben || !c) co_return;
  _al(*c);
}

QCoro::Task<> FirmaSitesiPaneli::profilOku() {
  QPointer<FirmaSitesiPaneli> ben(this);
  const QString kod = kod_;
  const std::optional<QString> profil = co_await asistan_arka::isProfili(kod);
  // Without a profile the sample campaign is the general one.
  if (!ben) co_return;
  if (profil) {
    profil_ = profil;
    ciz();
  }
}

void FirmaSitesiPaneli::_al(const Json &kayit) {
  kayit_ = kayit;
  // Counts each record taken, even an unchanged one, so the preview gets a new version after every
  // successful read or write.
  ++sayac_;
  // What was typed and not saved gives way to the stored values.
  const asistan_arka::SiteBilgisi b = asistan_arka::siteBilgisi(kayit);
  telefon_->setText(b.telefon);
  whatsappAlani_->setText(b.whatsapp);
  adresAlani_->setText(b.adres);
  ciz();
}

// Runs one write and returns whether it went through; false also means that another write was
// running or that the panel is gone. The busy flag is set before the first suspension, so a second
// click during the wait is turned away at the check above it.
QCoro::Task<bool> FirmaSitesiPaneli::_yap(SiteYazimi yazim) {
  QPointer<FirmaSitesiPaneli> ben(this);
  if (mesgul_) co_return false;
  const QString kod = kod_;
  mesgul_ = true;
  hata_.clear();
  ciz();
  bool tamam = true;
  try {
    const Json c = co_await yazim(kod);
    if (!ben) co_return false;
    // An answer that is no object still counts as success but leaves the record as it is. On
    // failure _al() is not reached either, so the typed texts stay in the fields for another
    // attempt.
    if (c.is_object()) _al(c);
  } catch (...) {
    if (!ben) co_return false;
    hata_ = paketler::hataMetni(std::current_exception());
    tamam = false;
  }
  // _al() has already drawn, but with the busy flag still set, so this second draw is what enables
  // the controls again.
  mesgul_ = false;
  ciz();
  co_return tamam;
}

QCoro::Task<> FirmaSitesiPaneli::hazirKur() {
  QPointer<FirmaSitesiPaneli> ben(this);
  const SiteYazimi kur = [](QString kod) { return site_kayitlari::hazirKur(kod); };
  const bool tamam = co_await _yap(kur);
  if (!ben || !tamam) co_return;
  // The preview opens only after a successful setup; on failure it stays as it was and the error
  // line shows the reason.
  onizleme_ = true;
  ciz();
}

QCoro::Task<> FirmaSitesiPaneli::yayindanKaldir() {
  QPointer<FirmaSitesiPaneli> ben(this);
  const bool evet = co_await bilesenler::onayIste(this, QStringLiteral("Site yayından kaldırılsın mı?"),
                                                  QStringLiteral("Kaldır"), true);
  // The panel can disappear while the question is open, so it is checked before use. The busy
  // check follows in _yap(), after the confirmation.
  if (!ben || !evet) co_return;
  const SiteYazimi kaldir = [](QString kod) { return site_kayitlari::yayinla(kod, false); };
  co_await _yap(kaldir);
}

// Can be called at any time and as often as needed. Both ways out emit cizildi(), also when there
// is no record to draw.
void FirmaSitesiPaneli::ciz() {
  // Nothing at all until the first record.
  setVisible(kayit_.has_value());
  if (!kayit_) {
    Q_EMIT cizildi();
    return;
  }
  const Json &k = *kayit_;
  const bool yok = taslakYok(k);

  // The header and the action row are emptied and refilled on each draw. The text fields are left
  // alone here, so a redraw does not lose what is being typed; only _al() overwrites them.
  bilesenler::duzeniBosalt(basliklar_->layout());
  auto *bl = basliklar_->layout();
  bl->addWidget(yz_parcalar::yazi(QStringLiteral("Siteniz"), basliklar_, ogeler::Rol::metin,
                                  QStringLiteral("font-weight:500;font-size:15px;")));
  const asistan_arka::SiteBilgisi bilgi = asistan_arka::siteBilgisi(k);
  satis_vitrin::rozetler(bl, basliklar_, k, bilgi.yayinZamani, QStringLiteral("font-size:14px;"));

  // The label shows rich text, so both plain parts, including the inserted sample campaign, are
  // escaped and only the link remains markup. The sample depends on profil_, which is why
  // profilOku() redraws after setting it.
  ipucu_->setText(
      QStringLiteral(
          "Asistana \"siteyi kur\" yazın ya da \"Hazır bilgilerle kur\"a basın: işletme adınız, adresiniz, "
          "haritanız ve ")
          .toHtmlEscaped() +
      QStringLiteral("<a href=\"urunler\" style=\"text-decoration:underline;\">Ürünler</a>") +
      (QStringLiteral(
           " sayfasındaki ürün ve fiyatlarınızla site hazırlanır. Değişiklikleri asistana yazın (ör. ") +
       QChar(0x22) + QStringLiteral("kırmızı tema, üstte '") + ornekKampanya(profil_) +
       QStringLiteral(
           "' kampanyası\"); önizleyip \"Yayınla\" deyin. Telefon, WhatsApp ve site adresini aşağıdan "
           "girin (asistana gönderilmez)."))
          .toHtmlEscaped());

  // Hides the whole column, label included; the field keeps its text.
  whatsappKutusu_->setVisible(whatsapp_);
  kaydet_->setEnabled(!mesgul_);
  gizle_->setChecked(bilgi.telefonGizli);
  gizle_->setEnabled(!mesgul_);

  bilesenler::duzeniBosalt(eylemler_->layout());
  satis_vitrin::Eylemler e;
  // These callbacks outlive this call, so they capture the panel and read its state when pressed,
  // not the values of this draw.
  e.hazirKur = [this] { hazirKur(); };
  e.onizle = [this] {
    onizleme_ = !onizleme_;
    ciz();
  };
  e.yayinla = [this] { _yap([](QString kod) { return site_kayitlari::yayinla(kod, true); }); };
  e.kaldir = [this] { yayindanKaldir(); };
  satis_vitrin::eylemler(eylemler_->layout(), eylemler_, k, mesgul_, onizleme_, e);
  hataSatiri_->setText(hata_);
  hataSatiri_->setVisible(!hata_.isEmpty());

  // The preview, 512 high, follows both the records taken and the chat's length.
  const bool goster = onizleme_ && !yok;
  // The preview is created on demand and kept across redraws. When yok holds it is removed
  // although onizleme_ stays set, so it comes back by itself once a record allows it.
  if (goster && !onizlemeGorunumu_) {
    onizlemeGorunumu_ = new SiteOnizlemesi(sayac_ + mesajSayisi_, 512, govde_);
    govde_->layout()->addWidget(onizlemeGorunumu_);
  } else if (!goster && onizlemeGorunumu_) {
    bilesenler::cikarSonraSil(onizlemeGorunumu_);
    // Cleared so that the next opening builds a new preview instead of reaching for the one just
    // removed.
    onizlemeGorunumu_ = nullptr;
  }
  // With 1 record taken and 4 messages the version is 5. A fifth message makes it 6 at the next
  // draw, and the record read because of that message makes it 7.
  if (onizlemeGorunumu_) onizlemeGorunumu_->surumAyarla(sayac_ + mesajSayisi_);
  Q_EMIT cizildi();
}

}  // namespace isletme_yz_site

/*
 * Builds the pools page as a scroll area with a row of chips, the chosen tab's screen below it and
 * a stretch that keeps both at the top. A chip's click goes through `sekmeSec` to `ciz`, which
 * makes the chips again from `sekme_` and swaps the screen, so the constructor and a tab change
 * share one drawing path. The positions in `govde_` are fixed: chips at 0, screen at 1.
 */
#include "sayfalar/teslim_havuzlar/havuzlar_sayfasi.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "ortak/teslim/teslim_ortak_havuz.h"
#include "sayfalar/teslim_havuzlar/firma_paket_ilanlari.h"
#include "sayfalar/teslim_havuzlar/ilan_ayarlari.h"
#include "sayfalar/teslim_havuzlar/yogunluk_haritasi.h"

using ogeler::Rol;

namespace {
struct HavuzSekmesi {
  const char *anahtar;
  const char *etiket;
};
// A key without a branch of its own in `ciz` gets the shared pools screen, as "ortak" does; a new
// tab needs both a row here and a branch there.
constexpr HavuzSekmesi havuzSekmeleri[] = {{"ortak", "Ortak havuzlar"},
                                           {"ilan", "Paket ilanları"},
                                           {"ayarlar", "Paket ilanı ayarları"},
                                           {"yogunluk", "Yoğunluk haritası"}};
}  // namespace

HavuzlarSayfasi::HavuzlarSayfasi(const Isletme &isletme, QWidget *ust) : QWidget(ust), kod_(isletme.kod) {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydir);
  auto *ic = new QWidget;
  govde_ = new QVBoxLayout(ic);
  govde_->setContentsMargins(16, 16, 16, 16);
  govde_->setSpacing(12);
  cipler_ = new QWidget(ic);
  govde_->addWidget(cipler_);
  govde_->addStretch(1);
  kaydir->setWidget(ic);
  ciz();
}

void HavuzlarSayfasi::sekmeSec(const QString &anahtar) {
  // Pressing the open tab changes nothing, so its screen keeps what was typed and read.
  if (anahtar == sekme_) return;
  sekme_ = anahtar;
  ciz();
}

void HavuzlarSayfasi::ciz() {
  // the chips
  bilesenler::cikarSonraSil(cipler_);
  cipler_ = new QWidget(govde_->parentWidget());
  auto *akis = new ogeler::AkisDuzeni(cipler_, 8);
  auto *baslik = new QLabel(QStringLiteral("Havuzlar"), cipler_);
  ogeler::rol(baslik, Rol::metin, QStringLiteral("font-size:20px;font-weight:700;margin-right:8px;"));
  akis->addWidget(baslik);
  for (const auto &s : havuzSekmeleri) {
    // A copy for the click handler, which runs long after this loop has ended.
    const QString a = QString::fromLatin1(s.anahtar);
    auto *c = teslim_ortak::cipDugme(
        QString::fromUtf8(s.etiket), [this, a] { sekmeSec(a); }, sekme_ == a, std::nullopt, cipler_);
    c->setObjectName(QStringLiteral("sekme_") + a);
    akis->addWidget(c);
  }
  // The business's own listings have a page of their own, not in the menu:
  // it is reached from here.
  auto *ilanlar = new QPushButton(QStringLiteral("Paket ilanlarınız →"), cipler_);
  ilanlar->setObjectName(QStringLiteral("paketIlanlarinaGit"));
  ilanlar->setToolTip(QStringLiteral("İşletmenizin son 7 gündeki paket ilanları"));
  ogeler::rol(ilanlar, Rol::sessiz);
  connect(ilanlar, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::paketIlanlari); });
  akis->addWidget(ilanlar);
  govde_->insertWidget(0, cipler_);
  // the content, keyed by tab and business: a new one each time
  if (icerik_ && icerik_->objectName() == sekme_ + kod_) return;
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  if (sekme_ == QLatin1String("ilan"))
    icerik_ = new TeslimFirmaPaketIlanlari(kod_);
  else if (sekme_ == QLatin1String("ayarlar"))
    icerik_ = new TeslimKuryeFirmasiIlanAyarlari(kod_);
  else if (sekme_ == QLatin1String("yogunluk"))
    icerik_ = new TeslimYogunlukHaritasi(kod_);
  else
    icerik_ = new TeslimFirmaOrtakHavuzu(kod_);
  // Set after construction on purpose: the settings screen names itself in its constructor, and
  // the comparison above needs the tab key plus the code, such as "ayarlar" followed by `kod_`.
  icerik_->setObjectName(sekme_ + kod_);
  govde_->insertWidget(1, icerik_);
}

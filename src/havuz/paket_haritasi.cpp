/*
 * Turns a package into a dialog that shows its details at once and its place on the map when an
 * address search answers. The constructor builds the widgets, draws the waiting state through
 * ciz() and then starts ara(), which stores the answer and draws again. Both draws read the same
 * members, so a change to durum_ or bulunan_ shows only after another ciz(). The free functions
 * around the class prepare its input from the two kinds of package and open it as an awaitable
 * call.
 */
#include "havuz/paket_haritasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/harita/harita.h"
#include "ortak/harita/paket_rotalari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "tema/harita_renkleri.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "zemvar/para.h"

namespace harita {

PaketBilgisi dagitimPaketBilgisi(const DagitimPaketi &p) { return harita_kayitlari::paketBilgisi(p.ham()); }

// A pool package's courier comes from the pool, not from its record.
PaketBilgisi havuzPaketBilgisi(const HavuzPaketi &p) {
  PaketBilgisi b = harita_kayitlari::paketBilgisi(p.ham());
  // A package without a courier gets an empty name here, even if its record holds one; the
  // dialog's satir helper then leaves out the "Kurye" line.
  b.kuryeAd = p.kuryeAd.value_or(QString());
  return b;
}

PaketHaritasi::PaketHaritasi(PaketBilgisi bilgi, std::optional<KonumNoktasi> merkez, QWidget *ust)
    : QDialog(ust), bilgi_(std::move(bilgi)), merkez_(merkez) {
  setObjectName(QStringLiteral("PaketHaritasi"));
  setModal(true);
  setFixedWidth(820);
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("border-width:2px;border-radius:16px;"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(16, 16, 16, 16);
  d->setSpacing(0);

  auto *ustSatir = new QHBoxLayout;
  auto *bilgiler = new QVBoxLayout;
  bilgiler->setSpacing(2);
  QString baslik =
      QStringLiteral("Adisyon ") + (bilgi_.adisyonNo.isEmpty() ? QStringLiteral("yok") : bilgi_.adisyonNo);
  if (!bilgi_.musteriAdi.isEmpty()) baslik += QStringLiteral(" - ") + bilgi_.musteriAdi;
  auto *baslikEtiketi = new QLabel(baslik);
  ogeler::rol(baslikEtiketi, ogeler::Rol::metin, QStringLiteral("font-size:16px;font-weight:600;"));
  bilgiler->addWidget(baslikEtiketi);
  // An empty value adds no label. Both parts are escaped because the label is rich text: a "<" in
  // an address could otherwise start a tag.
  const auto satir = [&](const QString &etiket, const QString &deger) {
    if (deger.isEmpty()) return;
    auto *l =
        new QLabel(ogeler::parca(etiket.toHtmlEscaped() + QStringLiteral(": ")) + deger.toHtmlEscaped());
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    bilgiler->addWidget(l);
  };
  satir(QStringLiteral("Adres"), bilgi_.adres);
  satir(QStringLiteral("Telefon"), bilgi_.telefon);
  satir(QStringLiteral("Ürünler"), bilgi_.urunler);
  satir(QStringLiteral("Açıklama"), bilgi_.aciklama);
  QString tutar = QStringLiteral("Tutar: ") + para::metin(bilgi_.genelToplam);
  if (!bilgi_.odemeTuru.isEmpty()) tutar += QStringLiteral(" · ") + bilgi_.odemeTuru;
  if (!bilgi_.platform.isEmpty()) tutar += QStringLiteral(" · ") + bilgi_.platform;
  bilgiler->addWidget(new QLabel(tutar));
  satir(QStringLiteral("Kurye"), bilgi_.kuryeAd);
  ustSatir->addLayout(bilgiler, 1);
  auto *kapat = new QPushButton(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::cizgili);
  connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
  ustSatir->addWidget(kapat, 0, Qt::AlignTop);
  d->addLayout(ustSatir);
  d->addSpacing(10);

  not_ = new QLabel;
  not_->setWordWrap(true);
  d->addWidget(not_);
  d->addSpacing(6);

  harita_ = new TemelHarita(460);
  harita_->enFazlaYakinlikAyarla(16);
  if (merkez_) harita_->baslangicMerkeziAyarla(*merkez_);
  d->addWidget(harita_);
  // not_ and harita_ must exist by now, since ciz() uses both without a null check.
  ciz();
  // A constructor cannot co_await, so this small coroutine starts the search and its task is
  // dropped. The dialog comes in as a parameter, which the coroutine frame keeps, and not as a
  // capture, which would die with the temporary lambda.
  [](QPointer<PaketHaritasi> ben) -> QCoro::Task<> {
    if (ben) co_await ben->ara();
  }(this);
}

QCoro::Task<> PaketHaritasi::ara() {
  QPointer<PaketHaritasi> ben(this);
  const auto n = co_await adresiKoordinataCevir(bilgi_.adres, merkez_);
  // The dialog may be deleted while the search waits; from then on no member may be touched.
  if (!ben) co_return;
  bulunan_ = n;
  durum_ = n ? QStringLiteral("bulundu") : QStringLiteral("yok");
  ciz();
  Q_EMIT aramaBitti();
}

// Draws the whole state anew, so it can run any number of times. The constructor's call comes
// before the dialog is visible and therefore skips the resize at the end.
void PaketHaritasi::ciz() {
  if (durum_ == u"yok") {
    not_->setText(QStringLiteral(
        "Bu adres haritada bulunamadı. Adresi daha açık yazarsanız (mahalle, cadde, ilçe) bulunabilir."));
    ogeler::rol(not_, ogeler::Rol::uyariKutusu, QStringLiteral("padding:8px;border-radius:8px;"));
    not_->show();
  } else if (durum_ == u"araniyor") {
    not_->setText(QStringLiteral("Adres haritada aranıyor..."));
    ogeler::rol(not_, ogeler::Rol::ikincil);
    not_->show();
  } else {
    not_->hide();
  }
  // A found address takes the focus from the given centre; with neither, the list stays empty.
  std::vector<KonumNoktasi> odak;
  if (bulunan_)
    odak.push_back(*bulunan_);
  else if (merkez_)
    odak.push_back(*merkez_);
  std::vector<HaritaIsareti> isaretler;
  if (merkez_) isaretler.push_back(merkezIsareti(*merkez_, true));
  if (bulunan_)
    isaretler.push_back(yaziliNokta(*bulunan_,
                                    bilgi_.adisyonNo.isEmpty() ? QStringLiteral("Paket") : bilgi_.adisyonNo,
                                    harita_renkleri::paket()));
  harita_->katmanlarAyarla({std::make_shared<IsaretKatmani>(std::move(isaretler))});
  harita_->odakAyarla(std::move(odak), durum_);
  // the note's box is taller than its "aranıyor" line: the window grows to it
  if (isVisible()) bilesenler::icerigeSigdir(this);
}

QCoro::Task<> paketHaritasiAc(QWidget *baglam, PaketBilgisi bilgi, std::optional<KonumNoktasi> merkez) {
  auto *d = new PaketHaritasi(std::move(bilgi), merkez, baglam ? baglam->window() : nullptr);
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace harita

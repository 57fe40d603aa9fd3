#include "siparis/siparis_girisi.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "platform/takvim_adlari.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "siparis/siparis_musteri.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

using siparis_girisi::detail::SiparisGirisiDurumu;
using siparis_girisi::detail::UrunHucresi;

namespace {

QString sureMetni(int dk) {
  if (dk % 60 == 0) return QStringLiteral("%1 saat").arg(dk / 60);
  return QStringLiteral("%1 sa %2 dk").arg(dk / 60).arg(dk % 60);
}

// A style given again only when it changed: every new style sheet polishes
// the widget and its children anew.
// Gives the role and sizes only when they changed: the form is drawn often.
void rolGuncelle(QWidget *w, ogeler::Rol rol, const QString &olcu) {
  if (ogeler::rolu(w) == tema::rolAdi(rol) && w->property("siparisOlcusu").toString() == olcu) return;
  w->setProperty("siparisOlcusu", olcu);
  ogeler::rolVer(w, rol, olcu);
}

void metinAyarla(QLineEdit *e, const QString &t) {
  if (e && e->text() != t) e->setText(t);
}

// A part made after the form (the reservation box, the loyalty field) lies at
// the end of its window's focus chain. Its fields, in the order given, are put
// after the last widget that takes focus up to `oncesi` (the widget made just
// before the part's place), so that Tab reaches them where they stand.
// setTabOrder leaves a widget without focus where it is, so the place is the
// focusable one before it.
void zincireKoy(QWidget *oncesi, const QList<QWidget *> &alanlar) {
  if (alanlar.isEmpty()) return;
  QWidget *once = oncesi;
  while (once->focusPolicy() == Qt::NoFocus || alanlar.contains(once)) {
    if (once->isWindow()) return;
    once = once->previousInFocusChain();
  }
  QWidget::setTabOrder(once, alanlar.first());
  for (qsizetype i = 1; i < alanlar.size(); ++i) QWidget::setTabOrder(alanlar.at(i - 1), alanlar.at(i));
}

// The fields of `parca` that Tab reaches, in their focus chain order.
QList<QWidget *> sekmeAlanlari(QWidget *parca) {
  QList<QWidget *> l;
  for (QWidget *w = parca->nextInFocusChain(); w != parca; w = w->nextInFocusChain())
    if (parca->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) l << w;
  return l;
}

}  // namespace

SiparisGirisi::SiparisGirisi(SiparisGirisiGirdisi girdi, QWidget *ust) : QWidget(ust) {
  durum_ = std::make_unique<SiparisGirisiDurumu>(std::move(girdi));
  durum_->ciz = [this] { ciz(); };
  const auto &g = durum_->girdi();

  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  if (g.kasa) {
    // The register layout: no title row, no header; only the footer's
    // delivery fee, record question and error line, under the cart.
    kasa_ = new siparis_girisi::detail::KasaDuzeni(this, altFormKur());
    dis->addWidget(kasa_);
    ciz();
    baslat();
    // The stored cart arrives after the first frame, as any read does.
    QTimer::singleShot(0, this, [this] { bilesenler::arkada(sepetiOku(), this); });
    return;
  }

  auto *kart = new QFrame(this);
  kart->setObjectName(QStringLiteral("siparisKarti"));
  // A faint outline instead of a drop shadow: a shadow effect would draw the
  // whole card again on every change inside it (a tap, a letter).
  ogeler::rolVer(kart, ogeler::Rol::kart, QStringLiteral("#siparisKarti{border-radius:12px;}"));
  dis->addWidget(kart);
  auto *ic = new QVBoxLayout(kart);
  ic->setContentsMargins(16, 16, 16, 16);
  kalemKutusu_ = new QWidget;
  kalemDuzeni_ = new QVBoxLayout(kalemKutusu_);
  kalemDuzeni_->setContentsMargins(0, 0, 0, 0);
  kalemDuzeni_->setSpacing(6);

  if (g.tamPencere) {
    tamPencereKur(ic);
  } else {
    // Each piece is made in its place: a widget tree that takes a parent
    // later is matched against the whole sheet again.
    ic->addWidget(baslikKur(kart));
    ic->addSpacing(10);
    ic->addWidget(ustFormKur(kart));
    ic->addWidget(urunBolumuKur(kart));
    ic->addSpacing(8);
    ic->addWidget(kalemKutusu_);
    ic->addSpacing(8);
    ic->addWidget(altFormKur(kart));
    ic->addStretch(1);
  }
  ciz();
  baslat();
}

namespace {
// A place in a layout that a piece of the form can be moved into.
QVBoxLayout *yuva(QWidget *w) {
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);
  return d;
}
}  // namespace

// The full-window form has two arrangements of the same pieces: two columns
// (products on the left; header, lines and footer on the right) from 900
// units of width, and below that the plain layout in a scrolling column.
// The pieces move between them, so that nothing typed is lost.
void SiparisGirisi::tamPencereKur(QVBoxLayout *ic) {
  // The frame first, every place in it already in the form, then the pieces
  // made in the places of the two columns: a widget tree that takes a parent
  // later is matched against the whole sheet again, and the pieces are most
  // of the form. They move only when the form's first width is under 900.
  auto *kart = ic->parentWidget();
  ikiSutunAlani_ = new QWidget(kart);
  auto *iki = new QVBoxLayout(ikiSutunAlani_);
  iki->setContentsMargins(0, 0, 0, 0);
  iki->setSpacing(0);
  for (int i = 0; i < 5; ++i) yerler_ << nullptr;
  yerler_[0] = new QWidget(ikiSutunAlani_);
  yuva(yerler_[0]);
  iki->addWidget(yerler_[0]);
  iki->addSpacing(12);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(16);
  solKaydirma_ = bilesenler::kaydirmaAlani(ikiSutunAlani_);
  yerler_[2] = new QWidget;
  yuva(yerler_[2]);
  solKaydirma_->setWidget(yerler_[2]);
  satir->addWidget(solKaydirma_, 1);
  sagSutun_ = new QWidget(ikiSutunAlani_);
  sagDuzeni_ = new QVBoxLayout(sagSutun_);
  sagDuzeni_->setContentsMargins(0, 0, 0, 0);
  sagDuzeni_->setSpacing(0);
  yerler_[1] = new QWidget(sagSutun_);
  yuva(yerler_[1]);
  sagDuzeni_->addWidget(yerler_[1]);
  kalemKaydirma_ = bilesenler::kaydirmaAlani(sagSutun_);
  auto *kalemSarmal = new QWidget;
  auto *ks = yuva(kalemSarmal);
  kalemKaydirma_->setWidget(kalemSarmal);
  yerler_[3] = new QWidget(kalemSarmal);
  yuva(yerler_[3]);
  ks->addWidget(yerler_[3]);
  ks->addStretch(1);
  sagDuzeni_->addWidget(kalemKaydirma_, 1);
  sagDuzeni_->addSpacing(8);
  yerler_[4] = new QWidget(sagSutun_);
  yuva(yerler_[4]);
  sagDuzeni_->addWidget(yerler_[4]);
  satir->addWidget(sagSutun_);
  iki->addLayout(satir, 1);
  ic->addWidget(ikiSutunAlani_, 1);

  tekSutun_ = bilesenler::kaydirmaAlani(kart);
  tekSutun_->setObjectName(QStringLiteral("tekSutun"));
  tekSutun_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *tek = new QWidget;
  tekDuzeni_ = new QVBoxLayout(tek);
  tekDuzeni_->setContentsMargins(0, 0, 0, 0);
  tekDuzeni_->setSpacing(0);
  tekSutun_->setWidget(tek);
  ic->addWidget(tekSutun_, 1);

  baslikParcasi_ = baslikKur(yerler_[0]);
  ustParcasi_ = ustFormKur(yerler_[1]);
  urunParcasi_ = urunBolumuKur(yerler_[2]);
  kalemKutusu_->setParent(yerler_[3]);  // still empty
  kalemParcasi_ = kalemKutusu_;
  altParcasi_ = altFormKur(yerler_[4]);
  const QList<QWidget *> parcalar = {baslikParcasi_, ustParcasi_, urunParcasi_, kalemParcasi_, altParcasi_};
  for (int i = 0; i < 5; ++i) yerler_[i]->layout()->addWidget(parcalar[i]);
  ikiSutun_ = true;
  tekSutun_->setVisible(false);
  // A form given its size before this point is arranged for it now; any
  // other one at its first resize (at the latest when it is shown).
  if (testAttribute(Qt::WA_Resized)) tamPencereYerlestir();
}

void SiparisGirisi::tamPencereYerlestir() {
  if (!ikiSutunAlani_) return;
  const bool genis = width() >= 900;
  if (genis == ikiSutun_ && baslikParcasi_->parentWidget()) return;
  ikiSutun_ = genis;
  const QList<QWidget *> parcalar = {baslikParcasi_, ustParcasi_, urunParcasi_, kalemParcasi_, altParcasi_};
  for (QWidget *p : parcalar)
    if (p->parentWidget() && p->parentWidget()->layout()) p->parentWidget()->layout()->removeWidget(p);
  while (QLayoutItem *o = tekDuzeni_->takeAt(0)) delete o;
  if (genis) {
    for (int i = 0; i < 5; ++i) yerler_[i]->layout()->addWidget(parcalar[i]);
  } else {
    tekDuzeni_->addWidget(baslikParcasi_);
    tekDuzeni_->addSpacing(10);
    tekDuzeni_->addWidget(ustParcasi_);
    tekDuzeni_->addWidget(urunParcasi_);
    tekDuzeni_->addSpacing(8);
    tekDuzeni_->addWidget(kalemParcasi_);
    tekDuzeni_->addSpacing(8);
    tekDuzeni_->addWidget(altParcasi_);
    tekDuzeni_->addStretch(1);
  }
  ikiSutunAlani_->setVisible(genis);
  tekSutun_->setVisible(!genis);
  for (QWidget *p : parcalar) p->show();
}

SiparisGirisi::~SiparisGirisi() {
  *canli_ = false;
  durum_->ciz = nullptr;
}

QCoro::Task<> SiparisGirisi::baslat() {
  auto canli = canli_;
  const QString kod = durum_->girdi().kod;
  auto profilGorevi = siparis_girisi::isProfili(kod);
  auto odemeGorevi = siparis_girisi::odemeSekilleri(kod);
  const auto profil = co_await std::move(profilGorevi);
  if (!*canli) co_return;
  durum_->profil = profil;
  izgaraImzasi_.clear();  // the product area follows the profile
  ciz();
  const QStringList odemeler = co_await std::move(odemeGorevi);
  if (!*canli) co_return;
  durum_->odemeler = odemeler;
  ciz();
  hazir_ = true;
  Q_EMIT hazir();
}

void SiparisGirisi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  tamPencereYerlestir();
  if (sagSutun_) sagSutun_->setFixedWidth(siparis_girisi::yanSutunGenisligi(width() - 32));
}

// ------------------------------------------------------------------ title row

QWidget *SiparisGirisi::baslikKur(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *s = new QHBoxLayout(w);
  s->setContentsMargins(0, 0, 0, 0);
  s->setSpacing(8);
  baslik_ = new QLabel(w);
  renk::stilVer(baslik_, QStringLiteral("font-size:15px;font-weight:bold;"));
  s->addWidget(baslik_);
  turKutusu_ = new QFrame(w);
  turKutusu_->setObjectName(QStringLiteral("turKutusu"));
  ogeler::rolVer(turKutusu_, ogeler::Rol::inceCerceve, QStringLiteral("#turKutusu{border-radius:8px;}"));
  auto *ts = new QHBoxLayout(turKutusu_);
  ts->setContentsMargins(0, 0, 0, 0);
  ts->setSpacing(0);
  const std::pair<const char *, const char *> turlar[] = {
      {"masa", "🍽 Masa"}, {"dis", "🛵 Dış sipariş"}, {"gelal", "🥡 Gel-Al"}};
  for (const auto &[anahtar, yazi] : turlar) {
    auto *b = new QPushButton(QString::fromUtf8(yazi), turKutusu_);
    const QString k = QString::fromLatin1(anahtar);
    connect(b, &QPushButton::clicked, this, [this, k] {
      durum_->turSecim = k;
      ciz();
    });
    turlar_.insert(k, b);
    ts->addWidget(b);
  }
  s->addWidget(turKutusu_);
  rezerveDugmesi_ = new QPushButton(QStringLiteral("📅 Rezerve"), w);
  connect(rezerveDugmesi_, &QPushButton::clicked, this, [this] {
    durum_->rezerve = !durum_->rezerve;
    ciz();
  });
  s->addWidget(rezerveDugmesi_);
  alim_ = new QPushButton(QStringLiteral("↩ Alım"), w);
  connect(alim_, &QPushButton::clicked, this, [this] {
    bilesenler::bildir(this, QStringLiteral("Alım formu bu sürümde henüz açılamıyor; alımı Kasa'dan girin."));
  });
  s->addWidget(alim_);
  masaSecici_ = new siparis_girisi::MasaSecici(
      QStringLiteral("Masa seçin"), false,
      [this](qint64 id) {
        durum_->masaIc = id;
        ciz();
      },
      w);
  masaSecici_->setMinimumWidth(180);
  s->addWidget(masaSecici_);
  alanOzeti_ = new QLabel(w);
  ogeler::rolVer(alanOzeti_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  s->addWidget(alanOzeti_);
  s->addStretch(1);
  toplamCip_ = new QLabel(w);
  ogeler::rolVer(toplamCip_, ogeler::Rol::rozet,
                 QStringLiteral("font-size:16px;font-weight:bold;border-radius:8px;padding:4px 10px;"));
  s->addWidget(toplamCip_);
  return w;
}

// ------------------------------------------------------------------ header

QWidget *SiparisGirisi::ustFormKur(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  const QString kod = durum_->girdi().kod;
  auto musteriSec = [this](const Json &k) { durum_->musteriSec(k); };

  // The reservation box is made when it is first opened
  // (rezerveKutusuKur): its name field makes a suggestion list, and most
  // orders never show it.
  rezerveYeri_ = new QVBoxLayout;
  rezerveYeri_->setContentsMargins(0, 0, 0, 0);
  d->addLayout(rezerveYeri_);

  musteriSatiri_ = new QWidget(w);
  auto *ms = new QVBoxLayout(musteriSatiri_);
  ms->setContentsMargins(0, 0, 0, 0);
  auto *ucParca = new QHBoxLayout;
  ucParca->setSpacing(8);
  musteriAd_ = new MusteriAdKutusu(
      kod, QStringLiteral("Müşteri adı"), musteriSec,
      [this](const QString &t) {
        durum_->ad = t;
        if (t.trimmed().isEmpty()) durum_->musteri.reset();
        ciz();
      },
      musteriSatiri_);
  ucParca->addWidget(musteriAd_, 1);
  telefon_ = new QLineEdit(musteriSatiri_);
  telefon_->setPlaceholderText(QStringLiteral("Telefon"));
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  connect(telefon_, &QLineEdit::textEdited, this, [this](const QString &t) {
    durum_->telefon = t;
    ciz();
  });
  ucParca->addWidget(telefon_, 1);
  odeme_ = new QComboBox(musteriSatiri_);
  odeme_->setPlaceholderText(QStringLiteral("Ödeme"));
  connect(odeme_, &QComboBox::activated, this, [this](int i) {
    durum_->odeme = i >= 0 ? odeme_->itemText(i) : QStringLiteral("Nakit");
    ciz();
  });
  ucParca->addWidget(odeme_, 1);
  ms->addLayout(ucParca);
  adres_ = new QLineEdit(musteriSatiri_);
  adres_->setPlaceholderText(QStringLiteral("Teslimat adresi"));
  connect(adres_, &QLineEdit::textEdited, this, [this](const QString &t) {
    durum_->adres = t;
    ciz();
  });
  ms->addWidget(adres_);
  d->addWidget(musteriSatiri_);

  musteriNotu_ = new QLabel(w);
  musteriNotu_->setWordWrap(true);
  ogeler::rolVer(musteriNotu_, ogeler::Rol::uyariNotu,
                 QStringLiteral("border-radius:8px;font-size:15px;font-weight:600;padding:6px 10px;"));
  d->addWidget(musteriNotu_);
  sadakatYeri_ = new QVBoxLayout;
  sadakatYeri_->setContentsMargins(0, 0, 0, 0);
  d->addLayout(sadakatYeri_);
  return w;
}

// ------------------------------------------------------------------ products

void SiparisGirisi::rezerveKutusuKur() {
  QWidget *w = rezerveYeri_->parentWidget();
  const QString kod = durum_->girdi().kod;
  auto musteriSec = [this](const Json &k) { durum_->musteriSec(k); };
  rezerveKutusu_ = new QFrame(w);
  rezerveKutusu_->setObjectName(QStringLiteral("rezerveKutusu"));
  ogeler::rolVer(rezerveKutusu_, ogeler::Rol::bilgiKutusu,
                 QStringLiteral("#rezerveKutusu{border-radius:8px;}"));
  auto *rk = new QVBoxLayout(rezerveKutusu_);
  // The time on its own row; a table's reservation adds its length and
  // guests on a second and the name and phone, sharing it, on a third, so
  // that the narrowest side column (380 px) shows every field whole.
  auto *rs = new QHBoxLayout;
  rs->addWidget(new QLabel(QStringLiteral("Saat"), rezerveKutusu_));
  saat_ = new QPushButton(rezerveKutusu_);
  connect(saat_, &QPushButton::clicked, this, [this] { zamanSec(); });
  rs->addWidget(saat_);
  rs->addStretch(1);
  rk->addLayout(rs);
  masaRezerveAlani_ = new QWidget(rezerveKutusu_);
  auto *mrd = new QVBoxLayout(masaRezerveAlani_);
  mrd->setContentsMargins(0, 0, 0, 0);
  auto *mr = new QHBoxLayout;
  mrd->addLayout(mr);
  mr->addWidget(new QLabel(QStringLiteral("Süre"), masaRezerveAlani_));
  sure_ = new QComboBox(masaRezerveAlani_);
  for (int dk : {60, 90, 120, 150, 180, 240, 300}) sure_->addItem(sureMetni(dk), dk);
  connect(sure_, &QComboBox::activated, this, [this](int i) {
    durum_->sureDk = sure_->itemData(i).isValid() ? sure_->itemData(i).toInt() : 90;
    ciz();
  });
  mr->addWidget(sure_);
  mr->addWidget(new QLabel(QStringLiteral("Kişi"), masaRezerveAlani_));
  kisi_ = new QLineEdit(QString::number(durum_->kisi), masaRezerveAlani_);
  kisi_->setFixedWidth(60);
  kisi_->setObjectName(QStringLiteral("rezerveKisi"));
  // A count that is not 1 to 50 is named beneath the row and the save waits
  // for it; the last good count stays in the order until then.
  kisiDenetimi_ = new AlanDenetimi(this);
  kisiDenetimi_->ekle(kisi_, alan_denetimi::adetKurali(true, 50, 1), false);
  connect(kisi_, &QLineEdit::textEdited, this, [this](const QString &t) {
    const alan_denetimi::Sonuc s = alan_denetimi::adet(t, true, 50, 1);
    if (s.deger) durum_->kisi = int(*s.deger);  // stored without a redraw
  });
  mr->addWidget(kisi_);
  mr->addStretch(1);
  auto *kisiSatiri = new QHBoxLayout;
  mrd->addLayout(kisiSatiri);
  rezerveAd_ = new MusteriAdKutusu(
      kod, QStringLiteral("Ad"), musteriSec,
      [this](const QString &t) {
        durum_->ad = t;
        ciz();
      },
      masaRezerveAlani_);
  kisiSatiri->addWidget(rezerveAd_, 1);
  rezerveTel_ = new QLineEdit(masaRezerveAlani_);
  rezerveTel_->setPlaceholderText(QStringLiteral("Telefon"));
  rezerveTel_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  connect(rezerveTel_, &QLineEdit::textEdited, this, [this](const QString &t) {
    durum_->telefon = t;
    ciz();
  });
  kisiSatiri->addWidget(rezerveTel_, 1);
  rk->addWidget(masaRezerveAlani_);
  rk->addWidget(kisiDenetimi_->etiket(kisi_, rezerveKutusu_));
  rezerveNotu_ = new QLabel(rezerveKutusu_);
  rezerveNotu_->setWordWrap(true);
  ogeler::rolVer(rezerveNotu_, ogeler::Rol::bilgiMetni, QStringLiteral("font-size:12px;"));
  rk->addWidget(rezerveNotu_);
  rezerveYeri_->addWidget(rezerveKutusu_);
  // Its fields come after the title row in the tab order, where the box stands.
  zincireKoy(w, {saat_, sure_, kisi_, rezerveAd_->alan(), rezerveTel_});
}

QWidget *SiparisGirisi::urunBolumuKur(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  const auto &g = durum_->girdi();
  auto ekle = [this](const siparis_girisi::GirisUrunu &u) { durum_->urunEkle(u); };
  // The picker is made for every form and shown for shelf shops only: the
  // profile arrives after the first frame.
  secici_ = new siparis_girisi::detail::UrunSecici(g.kod, &g.urunler, ekle, g.tamPencere, w);
  d->addWidget(secici_);
  if (g.tamPencere) {
    izgara_ = new siparis_girisi::detail::UrunIzgarasi(
        [this](const UrunHucresi &h) {
          auto &dm = *durum_;
          if (siparis_girisi::detail::grupTiklandi(h, dm.seciliGrup, dm.grupPaneli))
            ciz();
          else
            dm.urunEkle(dm.girdi().urunler.at(h.urun));
        },
        w);
    d->addWidget(izgara_);
  } else {
    urunDugmeleri_ = new siparis_girisi::detail::UrunDugmeleri(&g.urunler, ekle, w);
    d->addWidget(urunDugmeleri_);
  }
  auto *urunler = new QPushButton(QStringLiteral("Ürünler ›"), w);
  ogeler::rolVer(urunler, ogeler::Rol::cizgili,
                 QStringLiteral("QPushButton{border-radius:6px;padding:4px 12px;}"));
  connect(urunler, &QPushButton::clicked, this, [this] {
    // Leave every dialog above the panel (this form's own window too).
    for (QWidget *p = window(); p && qobject_cast<QDialog *>(p);
         p = p->parentWidget() ? p->parentWidget()->window() : nullptr) {
      p->close();
      if (!p->parentWidget()) break;
    }
    panel::sayfaAc(Sayfa::urunler);
  });
  auto *us = new QHBoxLayout;
  us->addWidget(urunler);
  us->addStretch(1);
  d->addLayout(us);
  d->addStretch(1);
  return w;
}

void SiparisGirisi::izgaraCiz() {
  if (!izgara_) return;
  auto &dm = *durum_;
  const auto &urunler = dm.girdi().urunler;
  const QString imza = QStringLiteral("%1|%2|%3")
                           .arg(dm.seciliGrup.value_or(QStringLiteral("\x01")))
                           .arg(dm.grupPaneli)
                           .arg(urunler.size());
  if (imza == izgaraImzasi_) return;
  izgaraImzasi_ = imza;
  // The groups of every product, only when the grid is made again (a tap
  // leaves it as it is).
  const QStringList gruplar = siparis_girisi::detail::urunGruplari(urunler);
  QList<UrunHucresi> hucreler = siparis_girisi::detail::grupKutulari(gruplar, dm.seciliGrup, dm.grupPaneli);
  const bool gecerli = dm.seciliGrup && gruplar.contains(*dm.seciliGrup);
  for (int i = 0; i < urunler.size(); ++i) {
    const auto &u = urunler.at(i);
    if (gecerli && siparis_girisi::detail::grupAdi(u) != *dm.seciliGrup) continue;
    UrunHucresi h;
    h.ad = u.ad;
    h.fiyat = u.fiyat ? para::tlKisa(*u.fiyat) : QString();
    h.urun = i;
    hucreler << h;
  }
  izgara_->ayarla(std::move(hucreler), urunler.isEmpty());
}

// ------------------------------------------------------------------ lines

void SiparisGirisi::kalemleriCiz() {
  auto &dm = *durum_;
  QString imza = QString::number(dm.seciliAnahtar.value_or(0x7fffffff));
  for (const auto &k : dm.kalemler)
    imza += QStringLiteral("|%1:%2:%3:%4")
                .arg(k.anahtar)
                .arg(k.adet)
                .arg(QString::fromStdString(k.secim.dump()), k.ekstra.join(u'\x1f'));
  if (imza == kalemImzasi_) return;
  kalemImzasi_ = imza;
  const bool tam = dm.girdi().tamPencere;
  if (dm.kalemler.isEmpty()) {
    kalemSatirlari_.clear();
    bilesenler::duzeniBosalt(kalemDuzeni_);
    if (tam) {
      auto *y = new QLabel(QStringLiteral("Soldan ürüne dokunun; buraya eklenir."));
      y->setAlignment(Qt::AlignCenter);
      y->setMinimumHeight(64);
      ogeler::rolVer(y, ogeler::Rol::bosYer, QStringLiteral("border-radius:10px;"));
      kalemDuzeni_->addWidget(y);
    }
    return;
  }
  if (kalemSatirlari_.isEmpty()) bilesenler::duzeniBosalt(kalemDuzeni_);  // the empty cart's hint
  // A tap changes one line: the lines whose look is the same stay, only the
  // changed or new ones are made, and the list is laid out in cart order.
  QHash<int, KalemSatiriKaydi> kalan;
  QList<QWidget *> sira;
  for (const auto &k : dm.kalemler) {
    const int anahtar = k.anahtar;
    const bool secili = dm.seciliAnahtar == anahtar;
    // What the line shows apart from its count and choice: its options, extras,
    // name and price ...
    QString sabit = QStringLiteral("%1:%2:%3:%4")
                        .arg(QString::fromStdString(k.secim.dump()), k.ekstra.join(u'\x1f'), k.ad)
                        .arg(k.fiyat.value_or(-1), 0, 'g', 12);
    // ... and what it shows of its product: name, price and options.
    if (const siparis_girisi::GirisUrunu *u = dm.urun(k.urunId)) {
      sabit += QLatin1Char('|') + u->ad + QLatin1Char('|') + QString::number(u->fiyat.value_or(-1), 'g', 12);
      for (const auto &ic : u->icerikler) {
        sabit += QLatin1Char('|') + ic.ad + ic.miktar.value_or(QString()) + ic.tur.value_or(QString());
        for (const auto &sc : ic.secenekler) sabit += QLatin1Char(',') + sc.ad;
      }
      for (const auto &e : u->ekstralar)
        sabit += QLatin1Char('+') + e.ad + QString::number(e.fiyat.value_or(0), 'g', 12);
    }
    const QString satirImza = QStringLiteral("%1:%2:").arg(k.adet).arg(secili) + sabit;
    auto it = kalemSatirlari_.find(anahtar);
    QWidget *satir = nullptr;
    auto *buyuk = it != kalemSatirlari_.end() && it->sabit == sabit && tam
                      ? qobject_cast<siparis_girisi::detail::BuyukKalem *>(it->satir.data())
                      : nullptr;
    if (it != kalemSatirlari_.end() && it->satir && it->imza == satirImza) {
      satir = it->satir;
      kalemSatirlari_.erase(it);
    } else if (buyuk && buyuk->guncelle(k, dm.urun(k.urunId), secili)) {
      // a new count or choice: the line changes in place
      satir = buyuk;
      kalemSatirlari_.erase(it);
    } else {
      auto degisti = [this, anahtar](std::optional<int> adet, std::optional<QStringList> ekstra,
                                     std::optional<Json> secim) {
        durum_->degistir(anahtar, adet, ekstra, secim);
      };
      auto cikar = [this, anahtar] { durum_->cikar(anahtar); };
      // Made in the lines' widget: a line given a new parent when it enters
      // the layout is matched against the sheet again, all its widgets.
      QWidget *ust = kalemDuzeni_->parentWidget();
      if (tam)
        satir = new siparis_girisi::detail::BuyukKalem(
            k, dm.urun(k.urunId), secili, false, [this, anahtar] { durum_->secimDegistir(anahtar); }, cikar,
            degisti, ust);
      else
        satir = new siparis_girisi::detail::KalemSatiri(k, dm.urun(k.urunId), degisti, cikar, ust);
      satir->setProperty("anahtar", anahtar);
    }
    kalan.insert(anahtar, KalemSatiriKaydi{satirImza, sabit, satir});
    sira << satir;
  }
  for (const KalemSatiriKaydi &eski : std::as_const(kalemSatirlari_))
    if (eski.satir) {
      kalemDuzeni_->removeWidget(eski.satir);
      bilesenler::cikarSonraSil(eski.satir.data());
    }
  kalemSatirlari_ = std::move(kalan);
  // The layout in cart order; a line already in its place stays in it.
  for (int i = 0; i < sira.size(); ++i) {
    QLayoutItem *o = kalemDuzeni_->itemAt(i);
    if (o && o->widget() == sira[i]) continue;
    const int eskiYer = kalemDuzeni_->indexOf(sira[i]);
    if (eskiYer >= 0) delete kalemDuzeni_->takeAt(eskiYer);
    kalemDuzeni_->insertWidget(i, sira[i]);
  }
}

// ------------------------------------------------------------------ footer

QWidget *SiparisGirisi::altFormKur(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  not_ = new QLineEdit(w);
  connect(not_, &QLineEdit::textEdited, this, [this](const QString &t) {
    durum_->notu = t;
    ciz();
  });
  d->addWidget(not_);
  auto *satir = new QHBoxLayout;
  ucretSatiri_ = new QWidget(w);
  auto *us = new QHBoxLayout(ucretSatiri_);
  us->setContentsMargins(0, 0, 12, 0);
  us->addWidget(new QLabel(QStringLiteral("+ Teslimat ücreti "), ucretSatiri_));
  ucret_ = new QLineEdit(ucretSatiri_);
  ucret_->setPlaceholderText(QStringLiteral("0"));
  ucret_->setFixedWidth(80);
  ucret_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  connect(ucret_, &QLineEdit::textEdited, this, [this](const QString &t) {
    durum_->ucret = t;
    ciz();
  });
  us->addWidget(ucret_);
  us->addWidget(new QLabel(QStringLiteral(" TL"), ucretSatiri_));
  satir->addWidget(ucretSatiri_);
  hazirlaniyor_ = new QLabel(QStringLiteral("Hazırlanıyor…"), w);
  ogeler::rolVer(hazirlaniyor_, ogeler::Rol::ikincil);
  satir->addWidget(hazirlaniyor_);
  satir->addStretch(1);
  kaydet_ = new QPushButton;
  kaydet_->setMinimumWidth(200);
  kaydet_->setMinimumHeight(durum_->girdi().tamPencere ? 56 : 44);
  connect(kaydet_, &QPushButton::clicked, this, [this] {
    if (masaRezerveAlani_ && masaRezerveAlani_->isVisibleTo(this) && !kisiDenetimi_->denetle()) return;
    bilesenler::arkada(durum_->kaydet(), this);
  });
  kaydetSarmal_ = new DuzenlenebilirDugme(QStringLiteral("sSiparisGir"), kaydet_, w);
  satir->addWidget(kaydetSarmal_);
  d->addLayout(satir);

  soru_ = new QFrame(w);
  soru_->setObjectName(QStringLiteral("kayitSorusu"));
  ogeler::rolVer(soru_, ogeler::Rol::uyariSorusu, QStringLiteral("#kayitSorusu{border-radius:8px;}"));
  auto *sd = new QVBoxLayout(soru_);
  soruMetni_ = new QLabel(soru_);
  soruMetni_->setWordWrap(true);
  renk::stilVer(soruMetni_, QStringLiteral("font-weight:600;"));
  sd->addWidget(soruMetni_);
  auto *ss = new QHBoxLayout;
  auto *evet = new QPushButton(QStringLiteral("Kaydet"), soru_);
  evet->setObjectName(QStringLiteral("soruKaydet"));
  ogeler::rolVer(evet, ogeler::Rol::birincil, QStringLiteral("QPushButton{border-radius:6px;padding:6px;}"));
  auto *hayir = new QPushButton(QStringLiteral("Kaydetme (bir defalık)"), soru_);
  hayir->setObjectName(QStringLiteral("soruKaydetme"));
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), soru_);
  vazgec->setObjectName(QStringLiteral("soruVazgec"));
  vazgec->setFlat(true);
  connect(evet, &QPushButton::clicked, this,
          [this] { bilesenler::arkada(durum_->kaydet(QStringLiteral("kaydet")), this); });
  connect(hayir, &QPushButton::clicked, this,
          [this] { bilesenler::arkada(durum_->kaydet(QStringLiteral("kaydetme")), this); });
  connect(vazgec, &QPushButton::clicked, this, [this] {
    durum_->kayitDegisti = false;
    ciz();
  });
  ss->addWidget(evet, 1);
  ss->addWidget(hayir, 1);
  ss->addWidget(vazgec);
  sd->addLayout(ss);
  d->addWidget(soru_);
  hataEtiketi_ = new QLabel(w);
  hataEtiketi_->setWordWrap(true);
  ogeler::rolVer(hataEtiketi_, ogeler::Rol::hataMetni, QStringLiteral("margin-top:6px;"));
  d->addWidget(hataEtiketi_);
  return w;
}

QCoro::Task<> SiparisGirisi::zamanSec() {
  auto canli = canli_;
  const QDateTime simdi = durum_->saat();
  const QDateTime z = durum_->rzZaman();
  auto *pencere = new QDialog(this);
  pencere->setWindowTitle(QStringLiteral("Rezerve saati"));
  auto *d = new QVBoxLayout(pencere);
  auto *takvim = new QCalendarWidget(pencere);
  takvim_adlari::turkce(takvim);
  takvim->setMinimumDate(simdi.addDays(-1).date());
  takvim->setMaximumDate(simdi.addDays(365).date());
  takvim->setSelectedDate(z.date());
  d->addWidget(takvim);
  auto *saat = new QTimeEdit(z.time(), pencere);
  saat->setDisplayFormat(QStringLiteral("HH:mm"));
  d->addWidget(saat);
  auto *dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pencere);
  dugmeler->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
  dugmeler->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
  connect(dugmeler, &QDialogButtonBox::accepted, pencere, &QDialog::accept);
  connect(dugmeler, &QDialogButtonBox::rejected, pencere, &QDialog::reject);
  d->addWidget(dugmeler);
  QDate gun;
  QTime vakit;
  connect(pencere, &QDialog::accepted, pencere, [&gun, &vakit, takvim, saat] {
    gun = takvim->selectedDate();
    vakit = saat->time();
  });
  const int sonuc = co_await bilesenler::diyalogBekle(pencere);
  if (!*canli || sonuc != QDialog::Accepted || !gun.isValid()) co_return;
  durum_->rzZamanAyarla(QDateTime(gun, QTime(vakit.hour(), vakit.minute(), 0)));
  ciz();
}

// ------------------------------------------------------------------ redraw

void SiparisGirisi::ciz() {
  if (ciziliyor_) return;
  ciziliyor_ = true;
  sepetiBildir();
  if (kasa_) {
    kasa_->ciz();
  } else {
    if (!ustleriCiz()) return;  // drawn again from the start
    const bool raf = siparis_girisi::rafProfiliMi(durum_->profil);
    secici_->setVisible(raf);
    if (urunDugmeleri_) urunDugmeleri_->setVisible(!raf);
    izgaraCiz();
    kalemleriCiz();
  }
  altFormCiz();
  ciziliyor_ = false;
  Q_EMIT cizildi();
}

// The title row and the header; false when the loyalty field had to be made
// again and the whole form was drawn anew.
bool SiparisGirisi::ustleriCiz() {
  auto &dm = *durum_;
  const auto &g = dm.girdi();
  const bool duzen = dm.duzen();
  const QString tur = dm.tur();
  const bool masali = !g.masalar.isEmpty();
  // Title row.
  baslik_->setText(duzen ? QStringLiteral("Ürünleri düzenle") : QStringLiteral("Yeni sipariş"));
  // The roles before the widgets are shown: showing polishes them, and a role
  // given after that polishes them again.
  for (auto it = turlar_.cbegin(); it != turlar_.cend(); ++it) {
    const bool secili = it.key() == tur;
    const bool kapali = it.key() == QLatin1String("masa") && !masali;
    it.value()->setEnabled(!kapali);
    rolGuncelle(it.value(), secili ? ogeler::Rol::seciliDilim : ogeler::Rol::dilim,
                QStringLiteral("QPushButton{padding:6px 10px;}"));
  }
  rolGuncelle(rezerveDugmesi_, dm.rezerve ? ogeler::Rol::izlemeSecili : ogeler::Rol::secenekAcik,
              QStringLiteral("QPushButton{border-radius:8px;padding:6px 10px;}"));
  turKutusu_->setVisible(!duzen);
  rezerveDugmesi_->setVisible(!duzen);
  alim_->setVisible(!duzen);
  const bool masaGoster = !duzen && tur == QLatin1String("masa") && masali;
  masaSecici_->setVisible(masaGoster);
  if (masaGoster) masaSecici_->ayarla(g.masalar, dm.masaIc);
  const auto gruplar = siparis_girisi::masaGruplari(g.masalar);
  QStringList alanlar;
  for (const auto &gr : gruplar) alanlar << gr.alan + QLatin1Char(' ') + gr.aralik;
  alanOzeti_->setVisible(masaGoster && gruplar.size() > 1);
  alanOzeti_->setText(alanlar.join(QStringLiteral(" · ")));
  toplamCip_->setText(QStringLiteral("Toplam ") + para::tlKisa(dm.toplam()));

  // Header.
  const bool adresAcik = dm.adresAcik(), gelal = dm.gelal();
  if (!duzen && dm.rezerve && !rezerveKutusu_) rezerveKutusuKur();
  if (rezerveKutusu_) rezerveKutusu_->setVisible(!duzen && dm.rezerve);
  if (!duzen && dm.rezerve) {
    saat_->setText(QStringLiteral("📅 ") + dm.rzZaman().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    const bool masaR = tur == QLatin1String("masa");
    masaRezerveAlani_->setVisible(masaR);
    const int sira = sure_->findData(dm.sureDk);
    if (sira >= 0) sure_->setCurrentIndex(sira);
    metinAyarla(rezerveAd_->alan(), dm.ad);
    metinAyarla(rezerveTel_, dm.telefon);
    rezerveNotu_->setText(
        masaR
            ? QStringLiteral("Ürün seçilmezse yalnız masa rezerve edilir; seçilirse müşteri gelince masaya "
                             "sipariş olur.")
            : QStringLiteral("Paket bu saatte çıkacak şekilde Rezerve'ye alınır (kurye ataması Havuz'dan)."));
  }
  const bool musteriGoster = !duzen && (adresAcik || gelal);
  musteriSatiri_->setVisible(musteriGoster);
  adres_->setVisible(adresAcik);
  metinAyarla(musteriAd_->alan(), dm.ad);
  metinAyarla(telefon_, dm.telefon);
  metinAyarla(adres_, dm.adres);
  if (odeme_->count() != dm.odemeler.size()) {
    odeme_->clear();
    odeme_->addItems(dm.odemeler);
  }
  const int oSira = int(dm.odemeler.indexOf(dm.odeme));
  odeme_->setCurrentIndex(oSira >= 0 ? oSira : 0);
  const QString notu = dm.musteri ? siparis_arka::musteriOzeti(*dm.musteri).notu : QString();
  musteriNotu_->setVisible(!duzen && (adresAcik || dm.rezerve || gelal) && !notu.isEmpty());
  musteriNotu_->setText(QStringLiteral("📝 ") + notu);
  // Loyalty: made when it first shows, dropped while hidden.
  if (dm.sadakatAcik()) {
    if (!sadakat_) {
      SadakatAlani::Ayar a;
      a.kod = g.kod;
      a.kalemler = dm.satirlar();
      a.telefon = dm.telefon;
      a.secim = &dm.sadakat;
      a.indirimDegisti = [this](double i) {
        if (durum_->sadakatIndirimi == i) return;
        durum_->sadakatIndirimi = i;
        ciz();
      };
      if (!adresAcik && !gelal)
        a.telefonDegisti = [this](const QString &t) {
          durum_->telefon = t;
          ciz();
        };
      // Made in its place: a field that takes its parent later is matched
      // against the whole sheet a second time.
      sadakat_ = new SadakatAlani(std::move(a), sadakatYeri_->parentWidget());
      sadakatYeri_->addWidget(sadakat_);
      zincireKoy(musteriNotu_, sekmeAlanlari(sadakat_));
    } else {
      sadakat_->guncelle(dm.satirlar(), dm.telefon);
    }
  } else if (sadakat_) {
    sadakat_->deleteLater();
    sadakat_ = nullptr;
    dm.sadakatIndirimi = 0;
  }
  if (sadakat_ && static_cast<bool>(sadakat_->telefonAlani()) != (!adresAcik && !gelal)) {
    // The phone input belongs to the loyalty field only without a customer row.
    sadakat_->deleteLater();
    sadakat_ = nullptr;
    ciziliyor_ = false;
    ciz();
    return false;
  }
  return true;
}

void SiparisGirisi::altFormCiz() {
  auto &dm = *durum_;
  const auto &g = dm.girdi();
  const bool duzen = dm.duzen();
  const bool adresAcik = dm.adresAcik(), gelal = dm.gelal();
  // Footer.
  not_->setVisible(!duzen && !dm.kasaDuzeni());
  not_->setPlaceholderText(dm.notYeri());
  metinAyarla(not_, dm.notu);
  ucretSatiri_->setVisible(adresAcik && !duzen);
  metinAyarla(ucret_, dm.ucret);
  hazirlaniyor_->setVisible(dm.mesgul && !dm.kasaDuzeni());
  kaydet_->setText(dm.dugmeYazi());
  kaydet_->setEnabled(dm.kaydedilebilir() && cihaz_yetkisi::dugmeAcik(QStringLiteral("sSiparisGir")));
  const ogeler::Rol zemin = dm.rezerve ? ogeler::Rol::izlemeDolu
                            : gelal    ? ogeler::Rol::vurguDolu
                                       : ogeler::Rol::markaKenarliDolu;
  rolGuncelle(
      kaydet_, zemin,
      QStringLiteral("QPushButton{font-weight:bold;font-size:%1px;border-radius:%2px;padding:6px 16px;}")
          .arg(g.tamPencere ? 18 : 15)
          .arg(g.tamPencere ? 12 : 6));
  kaydetSarmal_->setVisible(!dm.kasaDuzeni());
  soru_->setVisible(dm.kayitDegisti);
  if (dm.kayitDegisti) {
    QString t = QStringLiteral("Kayıt değişti");
    if (dm.musteri) {
      t += QStringLiteral(" (") + siparis_arka::musteriOzeti(*dm.musteri).gorunenAd + QLatin1Char(')');
    }
    t += QStringLiteral(": ") + dm.degisenler().join(QStringLiteral(", ")) +
         QStringLiteral(". Kayıt değiştirilsin mi?");
    soruMetni_->setText(t);
  }
  hataEtiketi_->setVisible(!dm.hata.isEmpty());
  hataEtiketi_->setText(dm.hata);
}

// The register's cart, reported and stored once it changed: after the frame
// is drawn, and only while the form lives.
void SiparisGirisi::sepetiBildir() {
  if (!durum_->sepetBildirilecek()) return;
  QTimer::singleShot(0, this, [this] {
    const auto &dm = *durum_;
    const QList<siparis_girisi::FormKalemi> kalemler = dm.kalemler;
    if (dm.girdi().kasa->sepet) dm.girdi().kasa->sepet(kalemler);
    siparis_girisi::kasaSepetiYaz(dm.girdi().kod, kalemler, dm.ekUcret);
  });
}

QCoro::Task<> SiparisGirisi::sepetiOku() {
  auto canli = canli_;
  const auto sepet = co_await siparis_girisi::kasaSepeti(durum_->girdi().kod);
  if (!*canli) co_return;
  durum_->sepetiAl(sepet.kalemler, sepet.ekUcret);
}

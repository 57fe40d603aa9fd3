/*
 * Builds the shared widgets and texts of the rental asset pages: page frame, warnings, badges,
 * report rows, record boxes and form buttons. A page starts with iskelet, which lays out the
 * scroll area, heading and two message strips, and then puts its content in the body from govde;
 * seritYaz later fills or hides the strips. Input fields can outlive the form showing them:
 * alanlariKurtar moves them out before the form goes, and alanKutusu shows them again in the next
 * one. Nothing is remembered between calls, and user actions go back through the callbacks passed
 * in.
 */
#include "kiralama/demirbas_ortak.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kiralama/makineler_sayfasi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "zemvar/para.h"

namespace demirbas {

// An absent value and a numeric zero both open as a blank field. A "0" that is not marked as a
// number keeps its text.
QString formMetni(const kiralama_arka::Deger &deger) {
  if (!deger.var || (deger.sayiMi && deger.sayi == 0)) return QString();
  return deger.metin;
}

// Only an absent value gives the dash; a present zero is still written as an amount, unlike in
// formMetni.
QString tlYaDaTire(const kiralama_arka::Deger &deger) {
  return deger.var ? para::tlYazi(deger.sayi) : QStringLiteral("—");
}

// Goes by the text alone, so a value with empty text reads "0" whether or not it is marked
// present.
QString sayiYaDaSifir(const kiralama_arka::Deger &deger) {
  return deger.metin.isEmpty() ? QStringLiteral("0") : deger.metin;
}

// The expense sentence is added only when the amount parses and is above zero: "12,50" becomes
// 12.5 and gets it, while an empty field or "0" ends with a plain full stop.
QString kayitMesaji(const QString &turEtiketi, const QString &ek, QString tutar) {
  tutar = tutar.trimmed();
  tutar.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double miktar = tutar.toDouble(&tamam);
  return turEtiketi + QStringLiteral(" kaydedildi") + ek +
         ((tamam && miktar > 0) ? QStringLiteral("; muhasebeye gider yazıldı.") : QStringLiteral("."));
}

QLabel *yazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  // Labels may show typed or backend text; plain text format keeps Qt from rendering any markup in
  // it.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  ogeler::rol(l, rol, olcu);
  return l;
}

// The page must not have a layout yet, as a QWidget accepts only one. The strips are added before
// any body, so messages stay above the content.
Iskelet iskelet(QWidget *sayfa, const QString &bolum) {
  auto *dis = new QVBoxLayout(sayfa);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(sayfa);
  dis->addWidget(kaydirma);
  Iskelet i;
  i.icerik = new QWidget(kaydirma);
  kaydirma->setWidget(i.icerik);
  i.duzen = new QVBoxLayout(i.icerik);
  i.duzen->setContentsMargins(16, 16, 16, 16);
  i.duzen->setSpacing(12);
  i.duzen->addWidget(new BolumUstu(bolum, i.icerik));
  i.hata = new stok_ortak::MesajSeridi(QString(), true, i.icerik);
  i.duzen->addWidget(i.hata);
  i.bilgi = new stok_ortak::MesajSeridi(QString(), false, i.icerik);
  i.duzen->addWidget(i.bilgi);
  return i;
}

QWidget *govde(const Iskelet &i, QVBoxLayout **duzen) {
  auto *g = new QWidget(i.icerik);
  *duzen = new QVBoxLayout(g);
  (*duzen)->setContentsMargins(0, 0, 0, 0);
  (*duzen)->setSpacing(16);
  i.duzen->addWidget(g);
  // The stretch takes up the spare height so that a short body stays at the top. A second body
  // added to the same frame would land below this stretch.
  i.duzen->addStretch(1);
  return g;
}

QWidget *alanKutusu(QLineEdit *alan, const QString &etiket, const QString &ipucu, bool sayi, QWidget *ust) {
  QWidget *w = stok_ortak::etiketliKutu(etiket, alan, {}, ipucu, sayi, ust);
  // Undoes the hide() from alanlariKurtar; an explicitly hidden widget does not reappear merely
  // because its new parent is shown.
  alan->show();
  return w;
}

// Returns nullptr when no name has a warning, so the caller must check before adding the card to a
// layout. A negative aralik leaves the layout's default spacing.
QWidget *uyarilar(const AdliUyarilar &kayitlar, const QString &ad, int aralik) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  if (aralik >= 0) y->setSpacing(aralik);
  int adet = 0;
  for (const auto &[kim, l] : kayitlar)
    for (const kiralama_arka::Uyari &u : l) {
      auto *e = yazi(
          kim + QStringLiteral(": ") + u.metin, u.acil ? ogeler::Rol::hataKoyu : ogeler::Rol::uyari,
          u.acil ? QStringLiteral("font-size:13px;font-weight:600;") : QStringLiteral("font-size:13px;"), ic);
      e->setObjectName(u.acil ? QStringLiteral("acilUyari") : QStringLiteral("uyari"));
      y->addWidget(e);
      ++adet;
    }
  if (adet == 0) {
    // The container has no parent yet, so nothing else would free it; its layout goes with it.
    delete ic;
    return nullptr;
  }
  auto *k = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12), ogeler::Rol::uyariKalinCerceve);
  k->setObjectName(ad);
  return k;
}

// Writes straight into the card's layout without a name prefix; an empty list adds nothing.
void kartUyarilari(QVBoxLayout *duzen, const QList<kiralama_arka::Uyari> &uyarilar, QWidget *ust) {
  for (const kiralama_arka::Uyari &u : uyarilar)
    duzen->addWidget(yazi(
        QStringLiteral("⚠ ") + u.metin, u.acil ? ogeler::Rol::hataKoyu : ogeler::Rol::uyari,
        u.acil ? QStringLiteral("font-size:12px;font-weight:600;") : QStringLiteral("font-size:12px;"), ust));
}

// When both flags are set, iyi wins; with neither, the badge gets the neutral dark style.
ogeler::Rozet *durumRozeti(const QString &metin, bool iyi, bool kotu, QWidget *ust) {
  return new ogeler::Rozet(metin,
                           iyi    ? ogeler::Rol::basariKutusu
                           : kotu ? ogeler::Rol::hataHap
                                  : ogeler::Rol::zeminKoyuHap,
                           true, ust);
}

QComboBox *aySecimi(const QString &secili, std::function<void(const QString &)> secildi, QWidget *ust) {
  auto *secim = new QComboBox(ust);
  const QStringList l = stok_makineler::aylar(QDate::currentDate());
  for (const QString &a : l) secim->addItem(stok_makineler::ayEtiketi(a), a);
  // indexOf gives -1 for a month outside the list, and qMax turns that into 0, so the first month
  // is shown. secildi is not called for this fallback.
  secim->setCurrentIndex(qMax(0, int(l.indexOf(secili))));
  // activated fires only on a user's choice, so setting the index from code never calls secildi.
  // The month key comes from the item data, not the visible label.
  QObject::connect(secim, &QComboBox::activated, secim,
                   [secim, secildi](int i) { secildi(secim->itemData(i).toString()); });
  return secim;
}

// The returned layout has no parent and must be added to one by the caller; its widgets already
// belong to ust.
QHBoxLayout *raporUstu(const QString &secili, std::function<void(const QString &)> secildi,
                       const QString &secimAdi, std::function<void()> kapat, QWidget *ust) {
  auto *h = new QHBoxLayout;
  h->addWidget(
      yazi(QStringLiteral("Aylık rapor"), ogeler::Rol::metin, QStringLiteral("font-weight:600;"), ust));
  h->addSpacing(12);
  auto *secim = aySecimi(secili, std::move(secildi), ust);
  secim->setObjectName(secimAdi);
  h->addWidget(secim);
  h->addStretch();
  auto *k = stok_ortak::baglanti(QStringLiteral("Kapat"), std::move(kapat), 12, ogeler::Rol::metin, ust);
  k->setObjectName(QStringLiteral("raporuKapat"));
  h->addWidget(k);
  return h;
}

// Created without a parent; raporSatiri adopts the cells it is given.
QLabel *baslikHucresi(const QString &metin) {
  return yazi(metin, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
}

QWidget *kartDugmeleri(const QString &ekle, std::function<void()> ekleyince, const QString &duzenleAdi,
                       std::function<void()> duzenleyince, const QString &gecmis, const QString &gecmisAdi,
                       std::function<void()> gecmiseBasinca, QWidget *ust) {
  auto *dugmeler = new QWidget(ust);
  auto *dd = new ogeler::AkisDuzeni(dugmeler, 6);
  auto *e = stok_ortak::kucukDugme(ekle, std::move(ekleyince), true, std::nullopt, dugmeler);
  e->setObjectName(QStringLiteral("kayitEkle"));
  dd->addWidget(e);
  auto *d = stok_ortak::kucukDugme(QStringLiteral("Düzenle"), std::move(duzenleyince), false, std::nullopt,
                                   dugmeler);
  d->setObjectName(duzenleAdi);
  dd->addWidget(d);
  auto *g = stok_ortak::kucukDugme(gecmis, std::move(gecmiseBasinca), false, std::nullopt, dugmeler);
  g->setObjectName(gecmisAdi);
  dd->addWidget(g);
  return dugmeler;
}

QWidget *kart(QWidget *ic, const QString &ad) {
  auto *k = new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16));
  k->setObjectName(ad);
  return k;
}

// The object names come from the prefix: "arac" gives "aracKaydet", "aracVazgec" and "aracSil".
// The save button is also handed out through kaydet, and starts disabled if the form is built
// while a save is running.
QHBoxLayout *formDugmeleri(const QString &onek, bool kaydediliyor, std::function<void()> kaydeder,
                           std::function<void()> vazgecer, const QString &silMetni,
                           std::function<void()> siler, QWidget *ust, QPushButton **kaydet) {
  auto *d = new QHBoxLayout;
  *kaydet = stok_ortak::kucukDugme(QStringLiteral("Kaydet"), std::move(kaydeder), true, std::nullopt, ust);
  (*kaydet)->setObjectName(onek + QStringLiteral("Kaydet"));
  (*kaydet)->setEnabled(!kaydediliyor);
  d->addWidget(*kaydet);
  auto *vazgec =
      stok_ortak::kucukDugme(QStringLiteral("Vazgeç"), std::move(vazgecer), false, std::nullopt, ust);
  vazgec->setObjectName(onek + QStringLiteral("Vazgec"));
  d->addWidget(vazgec);
  d->addStretch();
  // An empty siler means there is nothing to delete, so the button is left out and silMetni goes
  // unused.
  if (siler) {
    auto *sil = stok_ortak::kucukDugme(silMetni, std::move(siler), false, ogeler::Rol::tehlikeCizgi, ust);
    sil->setObjectName(onek + QStringLiteral("Sil"));
    d->addWidget(sil);
  }
  return d;
}

QWidget *silBaglantisi(std::function<void()> sil, ogeler::Rol rol, QWidget *ust) {
  auto *b = stok_ortak::baglanti(QStringLiteral("Sil"), std::move(sil), 12, rol, ust);
  b->setObjectName(QStringLiteral("kayitSil"));
  return b;
}

// Each cell comes with its stretch factor; rows need the same factors in the same order for their
// columns to line up. An empty cizgiAdi gives a row without a top line.
QWidget *raporSatiri(const QList<QPair<QWidget *, int>> &hucreler, const QString &cizgiAdi) {
  auto *w = new QFrame;
  if (!cizgiAdi.isEmpty()) {
    w->setObjectName(cizgiAdi);
    // The selector is tied to the object name because QLabel derives from QFrame: a bare QFrame
    // rule would draw the top border on every label cell too.
    ogeler::rol(w, ogeler::Rol::kart,
                QStringLiteral("QFrame#%1{border-width:1px 0 0 0;border-radius:0;}").arg(cizgiAdi));
  }
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 4, 0, 4);
  for (const auto &[c, agirlik] : hucreler) {
    c->setParent(w);
    h->addWidget(c, agirlik);
  }
  return w;
}

// Takes over the row widgets by reparenting them. An empty list still gives a framed box, with a
// single line saying there are no records.
QWidget *kayitKutusu(const QList<QWidget *> &satirlar, bool ayrac, const QString &ad, QWidget *ust) {
  auto *kutu = new QWidget(ust);
  auto *ky = new QVBoxLayout(kutu);
  ky->setContentsMargins(8, 8, 8, 8);
  if (satirlar.isEmpty())
    ky->addWidget(
        yazi(QStringLiteral("Kayıt yok."), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), kutu));
  bool ilk = true;
  for (QWidget *w : satirlar) {
    // Separators go only between rows, so three rows get two lines and a single row gets none.
    if (ayrac && !ilk) {
      auto *c = new QFrame(kutu);
      c->setFrameShape(QFrame::HLine);
      ky->addWidget(c);
    }
    ilk = false;
    w->setParent(kutu);
    ky->addWidget(w);
  }
  auto *cerceve = new stok_ortak::SKart(kutu, QMargins(0, 0, 0, 0), ogeler::Rol::kalinCerceve, ust);
  cerceve->setObjectName(ad);
  return cerceve;
}

// Returns the first field with this key, or nullptr when there is none, which the caller has to
// handle.
QLineEdit *alanBul(const Alanlar &alanlar, const QString &anahtar) {
  for (const auto &[a, e] : alanlar)
    if (a == anahtar) return e;
  return nullptr;
}

// Must run before the old form is deleted: Qt deletes children with their parent, which would take
// the fields and their typed text along. Hiding them keeps them from showing loose on sahip until
// alanKutusu places them again.
void alanlariKurtar(const Alanlar &alanlar, QWidget *sahip) {
  for (const auto &[a, e] : alanlar) {
    e->hide();
    e->setParent(sahip);
  }
}

// Empty text hides the strip, so the same call both shows a message and clears it.
void seritYaz(stok_ortak::MesajSeridi *serit, const QString &metin) {
  serit->etiket()->setText(metin);
  serit->setVisible(!metin.isEmpty());
}

}  // namespace demirbas

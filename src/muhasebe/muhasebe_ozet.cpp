/*
 * Builds the bodies of the summary and income tabs as plain widget trees from one MuhasebeOzeti.
 * Nothing here reads from the server or keeps state: ozetGovdesi and gelirGovdesi take the
 * figures, make new widgets under the given parent and return the root, so a changed period means
 * building the body again. Loosely typed amounts pass through nd before arithmetic and through
 * para::metin before display, while counts are shown as the text that was sent. Small helpers give
 * the titled card, the tile and the table row, and the text functions are kept apart from the
 * widgets so that they can be called alone.
 */
#include "muhasebe/muhasebe_ozet.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/satis_isi_haritasi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/para.h"

namespace muhasebe {

namespace {

QLabel *ozetYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu);
}

// A card with a title and a column for its content.
QFrame *baslikliKart(const QString &baslik, QVBoxLayout **ic, QWidget *ust) {
  // The title is already the first entry of the column handed back in `ic`, so callers only append
  // below it. The frame itself is returned separately because the caller still has to name it and
  // add it to the page.
  auto *k = new QFrame(ust);
  kutu(k);
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(16, 14, 16, 14);
  y->setSpacing(8);
  y->addWidget(ozetYazi(baslik, ogeler::Rol::metin, QStringLiteral("font-weight:bold;font-size:15px;"), k));
  *ic = y;
  return k;
}

// The count stays a text and is never turned into a number, so it appears exactly as sent; a
// missing one reads "0".
QString gonderildigiGibi(const std::optional<QString> &d) { return d.value_or(QStringLiteral("0")); }

// A tile for one payment figure. The parent may be null, as ozetGovdesi passes it, because the
// tile is then handed to the grid. An empty note adds no third label, so such a tile has only its
// title and amount.
QWidget *karo(const QString &etiket, double tutar, const QString &not_, QWidget *ust) {
  auto *w = new QFrame(ust);
  ogeler::rol(w, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(10, 8, 10, 8);
  y->setSpacing(2);
  y->addWidget(ozetYazi(etiket, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), w));
  auto *t = ozetYazi(para::metin(tutar), ogeler::Rol::metin, QStringLiteral("font-weight:bold;"), w);
  t->setObjectName(QStringLiteral("tutar"));
  y->addWidget(t);
  if (!not_.isEmpty())
    y->addWidget(ozetYazi(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"), w));
  return w;
}

// Lays one table row. `esnek` is matched to the cells by position, and a cell beyond its end gets
// stretch 1, so the list should follow the stretches given to the table head.
QWidget *satir(const QList<QWidget *> &hucreler, const QList<int> &esnek, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 4, 0, 4);
  for (int i = 0; i < hucreler.size(); ++i) {
    hucreler[i]->setParent(w);
    // With the horizontal hint ignored, the stretch alone decides the widths. Otherwise a long
    // product name would widen its own column in that row and the rows would no longer line up.
    hucreler[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(hucreler[i], esnek.value(i, 1));
  }
  return w;
}

}  // namespace

// The content is built in a widget without a parent, which is then given to SKart with the
// margins. The card takes its title as object name, so one of several cards can be found by title
// and its figure then by "tutar" or "alt".
QWidget *kart(const QString &baslik, double tutar, const QString &alt, ogeler::Rol renk, QWidget *ust) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  y->addWidget(ozetYazi(baslik, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), ic));
  auto *t = ozetYazi(para::metin(tutar), renk, QStringLiteral("font-size:22px;font-weight:bold;"), ic);
  t->setObjectName(QStringLiteral("tutar"));
  y->addWidget(t);
  auto *a = ozetYazi(alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic);
  a->setObjectName(QStringLiteral("alt"));
  y->addWidget(a);
  auto *k = new stok_ortak::SKart(ic, QMargins(16, 14, 16, 14), ust);
  k->setObjectName(baslik);
  return k;
}

// Package and table income are written even when they are 0, while the till and the courier fees
// from firms join only when they differ from 0. A missing sale count therefore gives "0 satış"
// followed by the two fixed parts.
QString gelirAltMetni(const muhasebe_arka::MuhasebeOzeti &ozet) {
  QString m = gonderildigiGibi(ozet.gelirAdet) + QStringLiteral(" satış · paket ") +
              para::metin(nd(ozet.gelirPaket)) + QStringLiteral(" · masa ") + para::metin(nd(ozet.gelirMasa));
  if (const double k = nd(ozet.gelirKasa); k != 0) m += QStringLiteral(" · kasa ") + para::metin(k);
  if (const double k = nd(ozet.gelirKuryeUcreti); k != 0)
    m += QStringLiteral(" · firmalardan kurye ücreti ") + para::metin(k);
  return m;
}

// The number is the count of expense records in the list, not a sum; the courier fees paid to
// firms are added only when they are not 0.
QString giderAltMetni(const muhasebe_arka::MuhasebeOzeti &ozet) {
  QString m = QString::number(ozet.giderler.size()) + QStringLiteral(" kayıt");
  if (const double k = nd(ozet.firmaKuryeGideri); k != 0)
    m += QStringLiteral(" · firmalara kurye ücreti ") + para::metin(k);
  return m;
}

namespace {
// Income less expenses less staff earnings. With 1000, 300 and 450 the result is 250. It works on
// earnings, not on what was already paid out, and both the fourth card's amount and its colour
// come from here so that they cannot disagree.
double kar(const muhasebe_arka::MuhasebeOzeti &ozet) {
  return nd(ozet.gelirToplam) - nd(ozet.giderToplam) - nd(ozet.personelToplam);
}
}  // namespace

// A result of exactly 0 counts as success; only a real loss takes the error colour.
ogeler::Rol karRengi(const muhasebe_arka::MuhasebeOzeti &ozet) {
  return kar(ozet) >= 0 ? ogeler::Rol::basari : ogeler::Rol::hata;
}

// No rate gives a dash. A negative rate is subtracted from 0 so that the word carries the sign
// instead of a minus: -12 becomes "zararına 12". The subtraction goes through cikar, which keeps a
// whole number whole, so no ".0" appears.
QString oranMetni(const muhasebe_arka::UrunMaliyeti &u) {
  if (!u.oran) return QStringLiteral("—");
  const Json v = n(*u.oran);
  if (nd(v) < 0) return QStringLiteral("zararına ") + para::ondalikTr(sayiYazisi(cikar(Json(0), v)));
  return QLatin1Char('%') + para::ondalikTr(sayiYazisi(v));
}

// A key that does not give a valid date is returned unchanged, so the row still shows what was
// sent. The month is the first three letters of its name: "Mart" becomes "Mar".
QString gunEtiketi(const QString &gun) {
  const QDate g = tarih(gun).date();
  if (!g.isValid()) return gun;
  return mesai::kisaGunAdi(g.dayOfWeek()) + QLatin1Char(' ') + QString::number(g.day()) + QLatin1Char(' ') +
         ayAdi(g.month()).left(3);
}

// The order of the blocks below is the order on the page. The courier card and the product table
// are left out when they have no data, whereas the payment kinds always get their card, with a
// sentence in it when the list is empty.
QWidget *ozetGovdesi(const muhasebe_arka::MuhasebeOzeti &ozet,
                     const QList<muhasebe_arka::UrunMaliyeti> &maliyetler, const QString &kod, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("ozetGovdesi"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  // Both are read once because the staff card uses them for its amount and its subtitle: earnings
  // of 1000 with 400 paid give "kalan" 600.
  const double pt = nd(ozet.personelToplam), od = nd(ozet.odenenToplam);
  y->addWidget(stok_ortak::izgara(
      {kart(QStringLiteral("Gelir"), nd(ozet.gelirToplam), gelirAltMetni(ozet), ogeler::Rol::basari),
       kart(QStringLiteral("Gider"), nd(ozet.giderToplam), giderAltMetni(ozet), ogeler::Rol::hata),
       kart(QStringLiteral("Personel hakedişi"), pt,
            QStringLiteral("ödenen ") + para::metin(od) + QStringLiteral(" · kalan ") + para::metin(pt - od),
            ogeler::Rol::uyari),
       kart(QStringLiteral("Kâr / zarar"), kar(ozet), QStringLiteral("gelir − gider − personel"),
            karRengi(ozet))},
      4, 2, 12, w));

  // The whole card depends on the summary carrying this part; a missing part is not the same as
  // one whose amounts are 0, which is still drawn.
  if (const std::optional<muhasebe_arka::KuryeOdemeleri> &ko = ozet.kuryeOdemeleri) {
    QVBoxLayout *ic = nullptr;
    auto *k = baslikliKart(QStringLiteral("Kurye ve personel ödemeleri"), &ic, w);
    k->setObjectName(QStringLiteral("kuryeOdemeleri"));
    const double fb = ko->faturaBekleyen;
    ic->addWidget(stok_ortak::izgara(
        {karo(QStringLiteral("Sigortalı kurye"), ko->sigortali, QStringLiteral("bordro"), nullptr),
         karo(QStringLiteral("Sabit esnaf kurye"), ko->sabitEsnaf,
              fb == 0 ? QStringLiteral("faturası tamam")
                      : QStringLiteral("fatura bekleniyor ") + para::metin(fb),
              nullptr),
         karo(QStringLiteral("Çalışanlar"), ko->calisan, QString(), nullptr),
         karo(QStringLiteral("Firmalara (kurye ücreti)"), ko->firmalara, QStringLiteral("ödenecek kalan"),
              nullptr),
         karo(QStringLiteral("Firmalardan (kurye ücreti)"), ko->firmalardan, QStringLiteral("alınacak kalan"),
              nullptr),
         karo(QStringLiteral("Kuryelerde nakit"), ko->eldeNakit,
              QStringLiteral("kapıda alınan ilan ücreti · hakedişten düşülür"), nullptr)},
        6, 3, 10, k));
    const QList<muhasebe_arka::FirmaKalani> &dokum = ko->firmaDokumu;
    if (!dokum.isEmpty()) {
      auto *cipler = new QWidget(k);
      cipler->setObjectName(QStringLiteral("firmaDokumu"));
      auto *a = new ogeler::AkisDuzeni(cipler, 6);
      for (const muhasebe_arka::FirmaKalani &f : dokum) {
        // Only the exact text "borc" counts as a debt; any other direction is shown as a
        // receivable, in the success look.
        const bool borc = f.yon == QLatin1String("borc");
        const QString ad = f.firmaAd.value_or(QStringLiteral("İşletme"));
        a->addWidget(new ogeler::Rozet(
            ad + QStringLiteral(": ") + (borc ? QStringLiteral("borç") : QStringLiteral("alacak")) +
                QLatin1Char(' ') + para::metin(f.kalan),
            borc ? ogeler::Rol::uyariSeridi : ogeler::Rol::basariKutusu, true, cipler));
      }
      ic->addWidget(cipler);
    }
    y->addWidget(k);
  }

  {
    QVBoxLayout *ic = nullptr;
    auto *k = baslikliKart(QStringLiteral("Ödeme türüne göre gelir"), &ic, w);
    k->setObjectName(QStringLiteral("odemeTurleri"));
    const QList<muhasebe_arka::OdemeTuru> &turler = ozet.odemeTurleri;
    if (turler.isEmpty()) {
      ic->addWidget(ozetYazi(QStringLiteral("Bu dönemde satış yok."), ogeler::Rol::ikincil, QString(), k));
    } else {
      auto *cipler = new QWidget(k);
      auto *a = new ogeler::AkisDuzeni(cipler, 6);
      for (const muhasebe_arka::OdemeTuru &t : turler) {
        auto *c = new QLabel(cipler);
        // Rich text is needed for the bold amount, so the name of the kind and the count, both
        // texts from the data, are escaped before they are joined to the markup.
        c->setTextFormat(Qt::RichText);
        c->setText(t.turYazisi.toHtmlEscaped() + QStringLiteral(": <b>") + para::metin(nd(t.tutar)) +
                   QStringLiteral("</b> (") + gonderildigiGibi(t.adet).toHtmlEscaped() + QLatin1Char(')'));
        ogeler::rol(c, ogeler::Rol::zemin,
                    QStringLiteral("border-radius:10px;padding:4px 10px;font-size:12px;"));
        a->addWidget(c);
      }
      ic->addWidget(cipler);
    }
    y->addWidget(k);
  }

  if (!maliyetler.isEmpty()) {
    QVBoxLayout *ic = nullptr;
    auto *k = baslikliKart(QStringLiteral("Ürün kârlılığı (reçete × alış fiyatı)"), &ic, w);
    k->setObjectName(QStringLiteral("karlilik"));
    const QList<int> esnek = {3, 1, 1, 1, 1};
    ic->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Ürün"), 3, Qt::AlignLeft},
                                         {QStringLiteral("Satış"), 1, Qt::AlignLeft},
                                         {QStringLiteral("Maliyet"), 1, Qt::AlignLeft},
                                         {QStringLiteral("Kâr"), 1, Qt::AlignLeft},
                                         {QStringLiteral("Oran"), 1, Qt::AlignRight}},
                                        k));
    // The first fifteen products are taken in the order of the list. Nothing is sorted here, so
    // which products appear is decided by whoever filled `maliyetler`.
    for (qsizetype i = 0; i < maliyetler.size() && i < 15; ++i) {
      const muhasebe_arka::UrunMaliyeti &u = maliyetler[i];
      // A missing rate is not a loss. The role is chosen once per product, so a loss colours the
      // whole row and not just the rate.
      const bool zarar = u.oran && nd(*u.oran) < 0;
      const ogeler::Rol r = zarar ? ogeler::Rol::hata : ogeler::Rol::metin;
      const QString &ad = u.ad;
      auto *adH = hucreYazisi(ad, r);
      if (u.eksik) {
        // The label switches to rich text only for the small remark, and then the product name
        // must be escaped, since a "<" in it would be read as markup.
        adH->setTextFormat(Qt::RichText);
        adH->setText(ad.toHtmlEscaped() + QStringLiteral(" <small>(bazı fiyatlar eksik)</small>"));
      }
      auto *s = satir({adH, hucreYazisi(u.fiyat ? para::metin(nd(*u.fiyat)) : QStringLiteral("—"), r),
                       hucreYazisi(para::metin(nd(u.maliyet)), r),
                       hucreYazisi(u.kar ? para::metin(nd(*u.kar)) : QStringLiteral("—"), r),
                       hucreYazisi(oranMetni(u), r, QStringLiteral("font-weight:bold;"), Qt::AlignRight)},
                      esnek, k);
      s->setObjectName(QStringLiteral("urun"));
      ic->addWidget(s);
    }
    y->addWidget(k);
  }

  // The heat map is given the business code only, not the summary or its period, and it is added
  // even when the rest of the page is nearly empty.
  y->addWidget(new SatisIsiHaritasi(kod, w));
  return w;
}

// The table head is drawn even without any day, with the sentence for an empty period below it.
// Rows follow the order of gelirGunleri and are not sorted here.
QWidget *gelirGovdesi(const muhasebe_arka::MuhasebeOzeti &ozet, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("gelirGovdesi"));
  kutu(k);
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(16, 12, 16, 12);
  y->setSpacing(0);
  const QList<int> esnek = {1, 1, 1, 1};
  y->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Gün"), 1, Qt::AlignLeft},
                                      {QStringLiteral("Paket"), 1, Qt::AlignLeft},
                                      {QStringLiteral("Masa / kasa"), 1, Qt::AlignLeft},
                                      {QStringLiteral("Toplam"), 1, Qt::AlignRight}},
                                     k));
  const QList<muhasebe_arka::GelirGunu> &gunler = ozet.gelirGunleri;
  if (gunler.isEmpty())
    y->addWidget(ozetYazi(QStringLiteral("Bu dönemde satış yok."), ogeler::Rol::ikincil,
                          QStringLiteral("padding:8px 0;"), k));
  for (const muhasebe_arka::GelirGunu &g : gunler) {
    auto *cizgi = new QFrame(k);
    cizgi->setFrameShape(QFrame::HLine);
    ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
    // The line goes in before its row, so the first one also parts the head from the first day and
    // none is left hanging after the last.
    y->addWidget(cizgi);
    // The day's total is added up here from the two shown columns, 200 and 50 giving 250, so the
    // row agrees with itself.
    const double p = nd(g.paket), m = nd(g.masa);
    auto *s =
        satir({hucreYazisi(gunEtiketi(g.gunMetni)), hucreYazisi(para::metin(p)), hucreYazisi(para::metin(m)),
               hucreYazisi(para::metin(p + m), ogeler::Rol::metin, QStringLiteral("font-weight:bold;"),
                           Qt::AlignRight)},
              esnek, k);
    s->setObjectName(QStringLiteral("gun"));
    y->addWidget(s);
  }
  return k;
}

}  // namespace muhasebe

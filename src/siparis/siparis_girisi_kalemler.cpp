/*
 * Builds the widgets that show one order line and let the user change it. They never alter the
 * line themselves: each tap or entry goes out through the degisti callback as count, extras or
 * choices, with the parts that did not change left as none. Choices and extras are captured when a
 * widget is built and sent back as a complete new set, so the widget has to be rebuilt after such
 * a change. BuyukKalem can also take a new count or selection in place through guncelle, whose
 * false answer asks for a rebuild. SecenekIcerigi is the option block that both kinds of line
 * embed.
 */
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace siparis_girisi {

QPushButton *kareTus(const QString &yazi, const QString &ipucu, tema::OgeRolu rol,
                     std::function<void()> eylem, QWidget *ust) {
  auto *b = new QPushButton(yazi, ust);
  b->setToolTip(ipucu);
  b->setFixedSize(48, 48);
  b->setEnabled(static_cast<bool>(eylem));
  // Without an action the label fades to 30 % and the key takes no tap.
  ogeler::rolVer(b, rol, QStringLiteral("QPushButton{border-radius:12px;font-size:22px;font-weight:bold;}"));
  // The test also keeps an empty function from being called, which would throw. With b as context,
  // the connection ends together with the key.
  if (eylem) QObject::connect(b, &QPushButton::clicked, b, [eylem] { eylem(); });
  return b;
}

namespace detail {

namespace {

// A clickable area that runs an action.
using TikAlani = bilesenler::Tiklanir<QWidget>;

// A chip that is on takes the brand role, and kapali is used only when it is off. tik is called
// without a test, so it must not be empty.
QPushButton *cip(const QString &yazi, bool acik, std::function<void()> tik, QWidget *ust,
                 ogeler::Rol kapali = ogeler::Rol::koyuCizgiliCip, bool cizili = false) {
  auto *b = new QPushButton(yazi, ust);
  b->setMinimumHeight(48);
  QFont f = b->font();
  f.setStrikeOut(cizili);
  b->setFont(f);
  ogeler::rolVer(b, acik ? ogeler::Rol::markaCip : kapali,
                 QStringLiteral("QPushButton{border-radius:14px;padding:4px 12px;}"));
  QObject::connect(b, &QPushButton::clicked, b, [tik] { tik(); });
  return b;
}

// Any other value, the empty one included, shows as normal.
ogeler::Rol durumRolu(const QString &d) {
  if (d == QLatin1String("bol")) return ogeler::Rol::icerikBol;
  if (d == QLatin1String("az")) return ogeler::Rol::icerikAz;
  if (d == QLatin1String("yok")) return ogeler::Rol::icerikYok;
  return ogeler::Rol::icerikNormal;
}

// A missing price and a price of 0 both give no suffix, so free options show only their name.
QString fiyatEki(const std::optional<double> &f, const QString &on) {
  return (f && *f != 0) ? on + para::tlKisa(*f) : QString();
}

}  // namespace

// Lays out up to three groups: contents with a kind and fixed options, extras, and plain contents
// whose amount is cycled. turlular set to false leaves out the first group, for a caller that
// offers it in another way.
SecenekIcerigi::SecenekIcerigi(const FormKalemi &kalem, const GirisUrunu *urun, KalemDegisimi degisti,
                               QWidget *ust, bool turlular)
    : QWidget(ust) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 4, 0, 4);
  // A product missing from the catalogue leaves an empty block, as its options are unknown.
  if (!urun) return;
  auto baslik = [&](const QString &t) {
    auto *l = new QLabel(t, this);
    ogeler::rolVer(l, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;font-weight:600;"));
    d->addWidget(l);
  };
  for (const auto &ic : urun->icerikler) {
    if (!ic.tur || !turlular) continue;
    baslik(ic.ad + QStringLiteral(" · ") +
           (*ic.tur == QLatin1String("adet") ? QStringLiteral("adet") : QStringLiteral("gramaj")));
    QList<QWidget *> cipler;
    const QString secili = kalem.secilen(ic.ad);
    for (const auto &s : ic.secenekler) {
      // Each chip keeps its own copy of the choices from build time. A tap changes that copy and
      // sends it whole, so the choices for other contents are kept.
      const Json eski = kalem.secim;
      const QString icAd = ic.ad, sAd = s.ad;
      cipler << cip(
          s.ad + fiyatEki(s.fiyat, QStringLiteral(" +")), secili == s.ad,
          [degisti, eski, icAd, sAd, secili] {
            Json yeni = eski;
            // Tapping the chosen option takes it back. Tapping another one overwrites the same
            // key, so a content holds at most one option.
            if (secili == sAd)
              yeni.erase(json::ss(icAd));
            else
              yeni[json::ss(icAd)] = json::ss(sAd);
            degisti(std::nullopt, std::nullopt, yeni);
          },
          nullptr);
    }
    d->addWidget(new Izgara(cipler, 110, 48, 6, this));
  }
  if (!urun->ekstralar.isEmpty()) {
    baslik(QStringLiteral("Ekstra"));
    QList<QWidget *> cipler;
    for (const auto &e : urun->ekstralar) {
      const bool acik = kalem.ekstra.contains(e.ad);
      const QStringList eski = kalem.ekstra;
      const QString ad = e.ad;
      cipler << cip(
          QStringLiteral("+ ") + e.ad + fiyatEki(e.fiyat, QStringLiteral(" ")), acik,
          [degisti, eski, ad, acik] {
            // Extras are independent of each other. With A and B chosen, a tap on A sends only B,
            // and a tap on C sends A, B and C.
            QStringList yeni = eski;
            if (acik)
              yeni.removeAll(ad);
            else
              yeni << ad;
            degisti(std::nullopt, yeni, std::nullopt);
          },
          nullptr, ogeler::Rol::yuzeySecim);
    }
    d->addWidget(new Izgara(cipler, 110, 48, 6, this));
  }
  // Looked up in advance so that the heading appears only when at least one plain content follows.
  bool duzVar = false;
  for (const auto &ic : urun->icerikler) duzVar = duzVar || !ic.tur;
  if (duzVar) {
    baslik(QStringLiteral("İçerik · dokundukça bol → az → yok"));
    QList<QWidget *> cipler;
    for (const auto &ic : urun->icerikler) {
      if (ic.tur) continue;
      QString durum = kalem.secilen(ic.ad);
      // A stored value outside the three known states is treated as normal, and the next tap then
      // replaces or erases it.
      if (durum != QLatin1String("bol") && durum != QLatin1String("az") && durum != QLatin1String("yok"))
        durum.clear();
      QString yazi = (durum == QLatin1String("bol")  ? QStringLiteral("bol ")
                      : durum == QLatin1String("az") ? QStringLiteral("az ")
                                                     : QString()) +
                     ic.ad;
      if (ic.miktar) yazi += QLatin1Char(' ') + *ic.miktar;
      const Json eski = kalem.secim;
      const QString icAd = ic.ad;
      // Passed as not on, so that the state's own role colours the chip; "yok" is also struck
      // through.
      auto *b = cip(
          yazi, false,
          [degisti, eski, icAd, durum] {
            Json yeni = eski;
            // An empty next state erases the key, so normal is stored as no entry at all.
            const QString s = sonraki(durum);
            if (s.isEmpty())
              yeni.erase(json::ss(icAd));
            else
              yeni[json::ss(icAd)] = json::ss(s);
            degisti(std::nullopt, std::nullopt, yeni);
          },
          nullptr, durumRolu(durum), durum == QLatin1String("yok"));
      b->setToolTip(QStringLiteral("Tıkladıkça: normal → bol → az → yok"));
      cipler << b;
    }
    d->addWidget(new Izgara(cipler, 110, 48, 6, this));
  }
}

// One line in two layouts. The compact one puts unit price and total under the name with the keys
// on the right. The wide one shows the count between the keys and opens the options below a
// selected line. yerinde_ records whether guncelle may work on the widget later: a wide line with
// options can't be updated in place, since selecting it adds or removes the option block.
BuyukKalem::BuyukKalem(const FormKalemi &kalem, const GirisUrunu *urun, bool secili, bool kompakt,
                       std::function<void()> tikla, std::function<void()> cikar, KalemDegisimi degisti,
                       QWidget *ust)
    : QFrame(ust) {
  // The style rules below address the frame by this name, so that the border radius is not passed
  // on to child widgets.
  setObjectName(QStringLiteral("buyukKalem"));
  if (kompakt)
    ogeler::rolVer(this, secili ? ogeler::Rol::seciliSatir : ogeler::Rol::duz);
  else
    ogeler::rolVer(this, secili ? ogeler::Rol::seciliKalem : ogeler::Rol::kalinCerceve,
                   QStringLiteral("#buyukKalem{border-radius:10px;}"));
  const bool secenekli = urun && urun->secenekli();
  const auto birim = kalemFiyati(kalem, urun);
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(8, 6, 8, 6);
  auto *satir = new QHBoxLayout;
  dikey->addLayout(satir);
  // Kept in a field because guncelle can change the count while the keys live on; a value captured
  // at build time would go stale.
  adet_ = kalem.adet;
  kompakt_ = kompakt;
  // a chosen line with options opens them below it
  yerinde_ = kompakt || !secenekli;
  // The keys read the count the line shows at the tap.
  auto *eksi = kareTus(
      QStringLiteral("−"), QStringLiteral("Bir azalt"), ogeler::Rol::kutuKare,
      [this, degisti] {
        // At 1 this key does nothing; a line is taken out only with the ✕ key.
        if (adet_ > 1) degisti(adet_ - 1, std::nullopt, std::nullopt);
      },
      this);
  // Has to follow kareTus, which enables each key that has an action.
  eksi->setEnabled(adet_ > 1);
  eksi->setObjectName(QStringLiteral("eksi"));
  eksi_ = eksi;
  // No upper limit is tested here; SiparisGirisiDurumu::degistir holds a count at 99.
  auto *arti = kareTus(
      QStringLiteral("+"), QStringLiteral("Bir artır"), ogeler::Rol::kutuKare,
      [this, degisti] { degisti(adet_ + 1, std::nullopt, std::nullopt); }, this);
  arti->setObjectName(QStringLiteral("arti"));
  auto *sil = kareTus(QStringLiteral("✕"), QStringLiteral("Çıkar"), ogeler::Rol::hataKare, cikar, this);
  sil->setObjectName(QStringLiteral("cikar"));
  auto *alan = new TikAlani(tikla, this);
  alan->setMinimumHeight(48);
  auto *ad = new QVBoxLayout(alan);
  ad->setContentsMargins(0, 0, 0, 0);
  // The name is escaped because the label shows rich text. Both values go into a single arg call,
  // so a "%2" inside a product name is not taken for a placeholder.
  auto *baslik = new QLabel(
      QStringLiteral("<b>%1</b>%2")
          .arg(kalem.ad.toHtmlEscaped(),
               secenekli
                   ? QStringLiteral(" ") + ogeler::parca(secili ? QStringLiteral("▴") : QStringLiteral("▾"))
                   : QString()),
      alan);
  baslik->setObjectName(QStringLiteral("baslik"));
  baslik_ = baslik;
  // Lets taps on the text fall through to the clickable area underneath.
  baslik->setAttribute(Qt::WA_TransparentForMouseEvents);
  ad->addWidget(baslik);
  const QString ozet = secimOzeti(kalem);
  if (!ozet.isEmpty()) {
    auto *o = new QLabel(ozet, alan);
    o->setObjectName(QStringLiteral("ozet"));
    o->setWordWrap(true);
    o->setAttribute(Qt::WA_TransparentForMouseEvents);
    ogeler::rolVer(o, ogeler::Rol::markaMetni, QStringLiteral("font-size:12px;"));
    ad->addWidget(o);
  }
  // Without a unit price the total stays blank instead of showing 0. Three pieces at 40 show 120.
  auto *toplam = new QLabel(
      birim ? QStringLiteral("<b>%1</b>").arg(para::tlKisa(kalem.adet * *birim)) : QString(), this);
  toplam->setObjectName(QStringLiteral("toplam"));
  toplam_ = toplam;
  if (kompakt) {
    auto *alt = new QLabel(
        QStringLiteral("%1 × %2").arg(kalem.adet).arg(birim ? para::tlKisa(*birim) : QStringLiteral("—")),
        alan);
    alt->setAttribute(Qt::WA_TransparentForMouseEvents);
    ogeler::rolVer(alt, ogeler::Rol::ikincil);
    alt_ = alt;
    auto *altSatir = new QHBoxLayout;
    altSatir->addWidget(alt);
    altSatir->addStretch(1);
    altSatir->addWidget(toplam);
    ad->addLayout(altSatir);
    satir->addWidget(alan, 1);
    satir->addWidget(eksi);
    satir->addWidget(arti);
    satir->addWidget(sil);
  } else {
    auto *sayi = new QLabel(QString::number(kalem.adet), this);
    sayi->setObjectName(QStringLiteral("adet"));
    sayi_ = sayi;
    sayi->setMinimumWidth(28);
    sayi->setAlignment(Qt::AlignCenter);
    renk::stilVer(sayi, QStringLiteral("font-size:20px;font-weight:bold;"));
    satir->addWidget(eksi);
    satir->addWidget(sayi);
    satir->addWidget(arti);
    satir->addWidget(alan, 1);
    satir->addWidget(toplam);
    satir->addWidget(sil);
    // Only the selected line opens its options, which keeps the list short. The compact layout has
    // no option block of its own.
    if (secili && secenekli) {
      auto *cizgi = new QFrame(this);
      cizgi->setFrameShape(QFrame::HLine);
      dikey->addWidget(cizgi);
      dikey->addWidget(new SecenekIcerigi(kalem, urun, degisti, this));
    }
  }
}

// Applies a new count or selection without building the widget again. False means that nothing was
// touched and the caller needs a new widget. The choice summary and the other keys are not
// refreshed here, so a line with changed choices also needs a new one.
bool BuyukKalem::guncelle(const FormKalemi &kalem, const GirisUrunu *urun, bool secili) {
  const bool secenekli = urun && urun->secenekli();
  // The second test covers a line built while its product had no options: if the product has them
  // now, the wide layout lacks the arrow and the option block.
  if (!yerinde_ || (!kompakt_ && secenekli)) return false;
  // An unchanged count skips the price lookup and the label updates. From 2 to 3 pieces at 40, the
  // compact text becomes 3 × 40 and the total 120.
  if (kalem.adet != adet_) {
    adet_ = kalem.adet;
    const auto birim = kalemFiyati(kalem, urun);
    // Only one of sayi_ and alt_ is created, depending on the layout, hence the two tests.
    if (sayi_) sayi_->setText(QString::number(adet_));
    if (alt_)
      alt_->setText(
          QStringLiteral("%1 × %2").arg(adet_).arg(birim ? para::tlKisa(*birim) : QStringLiteral("—")));
    toplam_->setText(birim ? QStringLiteral("<b>%1</b>").arg(para::tlKisa(kalem.adet * *birim)) : QString());
    eksi_->setEnabled(adet_ > 1);
  }
  // The arrow shows the selection, so the title changes with it. A title without options has no
  // arrow and stays as it was built.
  if (secenekli)
    baslik_->setText(QStringLiteral("<b>%1</b> %2")
                         .arg(kalem.ad.toHtmlEscaped(),
                              ogeler::parca(secili ? QStringLiteral("▴") : QStringLiteral("▾"))));
  if (kompakt_)
    ogeler::rolVer(this, secili ? ogeler::Rol::seciliSatir : ogeler::Rol::duz);
  else
    ogeler::rolVer(this, secili ? ogeler::Rol::seciliKalem : ogeler::Rol::kalinCerceve);
  return true;
}

// A small line with a typed count instead of keys and a drop-down list for each content that has a
// kind. The remaining options come from SecenekIcerigi below the lists.
KalemSatiri::KalemSatiri(const FormKalemi &kalem, const GirisUrunu *urun, KalemDegisimi degisti,
                         std::function<void()> cikar, QWidget *ust)
    : QFrame(ust) {
  setObjectName(QStringLiteral("kalemSatiri"));
  ogeler::rolVer(this, ogeler::Rol::kart, QStringLiteral("#kalemSatiri{border-radius:8px;}"));
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(8, 6, 8, 6);
  auto *ust1 = new QHBoxLayout;
  auto *adet = new QLineEdit(QString::number(kalem.adet), this);
  adet->setObjectName(QStringLiteral("adet"));
  adet->setFixedWidth(52);
  adet->setAlignment(Qt::AlignCenter);
  // textEdited fires only for typing by the user, so setting the text from code sends no change.
  connect(adet, &QLineEdit::textEdited, this, [degisti](const QString &t) {
    bool tamam = false;
    const int n = t.trimmed().toInt(&tamam);
    // An empty or non-numeric entry is not reported, so the field can be cleared while typing
    // without changing the order. Zero and negative numbers are passed on as typed.
    if (tamam) degisti(n, std::nullopt, std::nullopt);
  });
  ust1->addWidget(adet);
  auto *ad = new QLabel(QStringLiteral("<b>%1</b>").arg(kalem.ad.toHtmlEscaped()), this);
  ust1->addWidget(ad, 1);
  const auto birim = kalemFiyati(kalem, urun);
  if (birim)
    ust1->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(para::tlKisa(kalem.adet * *birim)), this));
  auto *sil = new QPushButton(QStringLiteral("çıkar"), this);
  ogeler::rolVer(sil, ogeler::Rol::hataMetniCizgi,
                 QStringLiteral("QPushButton{border-radius:6px;padding:2px 8px;}"));
  connect(sil, &QPushButton::clicked, this, [cikar] { cikar(); });
  ust1->addWidget(sil);
  dikey->addLayout(ust1);
  // Count, name and removal still work for a product missing from the catalogue; only its options
  // are left out.
  if (!urun) return;
  for (const auto &ic : urun->icerikler) {
    if (!ic.tur) continue;
    auto *liste = new QComboBox(this);
    // Entry 0 is the prompt and stands for no choice, so the real options start at index 1.
    liste->addItem(ic.ad + QStringLiteral(" (") +
                   (*ic.tur == QLatin1String("adet") ? QStringLiteral("adet") : QStringLiteral("gramaj")) +
                   QStringLiteral(" seçin)"));
    const QString secili = kalem.secilen(ic.ad);
    for (const auto &s : ic.secenekler) {
      // The visible text also carries the content's name and a price, so the bare option name is
      // stored as item data for the change below.
      liste->addItem(ic.ad + QLatin1Char(' ') + s.ad + fiyatEki(s.fiyat, QStringLiteral(" +")), s.ad);
      if (s.ad == secili) liste->setCurrentIndex(liste->count() - 1);
    }
    const Json eski = kalem.secim;
    const QString icAd = ic.ad;
    // activated reports only the user's own picks, so preselecting the stored option above sends
    // nothing.
    connect(liste, &QComboBox::activated, this, [degisti, eski, icAd, liste](int i) {
      Json yeni = eski;
      // Picking the prompt erases the choice. Picking entry 2 stores the name of the second
      // option.
      if (i <= 0)
        yeni.erase(json::ss(icAd));
      else
        yeni[json::ss(icAd)] = json::ss(liste->itemData(i).toString());
      degisti(std::nullopt, std::nullopt, yeni);
    });
    dikey->addWidget(liste);
  }
  // The final false leaves out the contents with a kind, which would otherwise appear twice: as
  // lists above and as chips here.
  if (urun->secenekli()) dikey->addWidget(new SecenekIcerigi(kalem, urun, degisti, this, false));
}

}  // namespace detail
}  // namespace siparis_girisi

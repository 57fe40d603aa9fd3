// The pool page's drawing: the shortcut strip, the header switches, the two
// column sections with their filter chips and counters, the courier groups
// and the package cards. Cards are kept per package and built again only
// when what they show changed, so a new pool value redraws only its changes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "havuz/havuz_sayfasi.h"
#include "havuz/paket_formu.h"
#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ekleri.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace havuz_sayfasi::detail {

// A column: the header bar with the title, the filter chips and the
// overdue / total counter, then the optional courier groups, then the cards.
class SutunBolumu : public QFrame {
 public:
  // The layout runs top to bottom: header bar, group strip, cards, then a stretch that keeps short
  // columns at the top. Nothing is filled in here; the chips, the counter and the cards arrive
  // with the first guncelle. degisti is called with the complete new filter when a chip is
  // pressed, and its owner is expected to store that filter and draw again.
  SutunBolumu(const QString &baslik, std::function<void(havuz::SutunFiltresi)> degisti, QWidget *ust)
      : QFrame(ust), degisti_(std::move(degisti)) {
    // The name has to be set before the role, because the style rule below picks this frame by its
    // object name, so its rounding does not spread to the frames inside it.
    setObjectName(QStringLiteral("sutun-") + baslik);
    ogeler::rolVer(this, ogeler::Rol::seciliKalem,
                   QStringLiteral("QFrame#%1{border-radius:10px;}").arg(objectName()));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 8);
    d->setSpacing(8);
    auto *bas = new QFrame(this);
    bas->setObjectName(QStringLiteral("sutunBasligi"));
    ogeler::rolVer(
        bas, ogeler::Rol::markaDolgusu,
        QStringLiteral("QFrame#sutunBasligi{border-top-left-radius:8px;border-top-right-radius:8px;}"));
    auto *bd = new QVBoxLayout(bas);
    auto *satir = new QHBoxLayout;
    auto *b = new QLabel(baslik, bas);
    b->setObjectName(QStringLiteral("baslik"));
    ogeler::rolVer(b, ogeler::Rol::markaUstu);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    satir->addWidget(b);
    satir->addStretch();
    // No text format is set, so QLabel detects the <b> tag that guncelle writes and shows the
    // overdue count in bold.
    sayac_ = new QLabel(bas);
    sayac_->setObjectName(QStringLiteral("sayac"));
    sayac_->setToolTip(QStringLiteral("Süresi geçen / toplam"));
    ogeler::rolVer(sayac_, ogeler::Rol::yuzeyMetni,
                   QStringLiteral("QLabel{border-radius:6px;padding:2px 6px;}"));
    satir->addWidget(sayac_);
    bd->addLayout(satir);
    auto *cipler = new QWidget(bas);
    cipDuzeni_ = new KasaAkisDuzeni(cipler, 6, 6);
    cipDuzeni_->setContentsMargins(0, 0, 0, 0);
    bd->addWidget(cipler);
    d->addWidget(bas);
    // Holds at most one widget, the courier strip; guncelle relies on that when it compares the
    // strip on screen with the one it is given.
    gruplar_ = new QVBoxLayout;
    d->addLayout(gruplar_);
    icerik_ = new QVBoxLayout;
    icerik_->setContentsMargins(8, 0, 8, 0);
    icerik_->setSpacing(8);
    d->addLayout(icerik_);
    // The empty-column text lives in the card layout as its last item. Cards inserted at index 0
    // to n-1 therefore come before it, and it is shown or hidden rather than added and removed.
    bos_ = new QLabel(this);
    bos_->setObjectName(QStringLiteral("bos"));
    ogeler::rolVer(bos_, ogeler::Rol::ikincil);
    icerik_->addWidget(bos_);
    d->addStretch();
  }

  // Brings the column to the given state by touching only what differs: the chips when the filter
  // changed, the strip when it is another widget, the cards when the list changed. The cards must
  // already exist and be in display order, since their position in the list is their position in
  // the layout.
  void guncelle(const havuz::SutunFiltresi &f, int geciken, int toplam, const QList<QWidget *> &kartlar,
                const QString &bosMetin, QWidget *grupSeridi) {
    // filtre_ is empty until the first call, so the chips are built then even for a default
    // filter. Afterwards an equal filter leaves them alone.
    if (!filtre_ || *filtre_ != f) cipleriKur(f);
    sayac_->setText(QStringLiteral("<b>%1</b>/%2").arg(geciken).arg(toplam));
    // The group strip stays while it is the same one.
    const bool ayniSerit =
        gruplar_->count() == 1 && grupSeridi && gruplar_->itemAt(0)->widget() == grupSeridi;
    // A null strip also comes through here: the old one, if there is one, is taken out and nothing
    // is put in its place. For the pool column, which is given null, the loop simply finds nothing
    // to remove.
    if (!ayniSerit) {
      while (gruplar_->count()) {
        auto *it = gruplar_->takeAt(0);
        if (it->widget()) bilesenler::cikarSonraSil(it->widget());
        // takeAt hands over the layout item but not the widget it points to, so the two are
        // disposed of separately.
        delete it;
      }
      if (grupSeridi) gruplar_->addWidget(grupSeridi);
    }
    // Cards kept from the last drawing stay where they are; only a changed
    // or moved card touches the layout (a full refill is dear with hundreds).
    if (kartlar.size() == mevcut_.size()) {
      for (int i = 0; i < kartlar.size(); ++i) {
        if (kartlar[i] == mevcut_[i]) continue;
        if (mevcut_[i] && mevcut_[i]->parentWidget() == this) icerik_->removeWidget(mevcut_[i]);
        // Cards are made in their column: a new parent would polish the card anew.
        if (kartlar[i]->parentWidget() != this) kartlar[i]->setParent(this);
        icerik_->insertWidget(i, kartlar[i]);
        kartlar[i]->show();
      }
    } else {
      while (icerik_->count()) delete icerik_->takeAt(0);
      for (auto *k : kartlar) {
        if (k->parentWidget() != this) k->setParent(this);
        icerik_->addWidget(k);
        k->show();
      }
      // The refill emptied the whole layout, the empty-column text included, so that label has to
      // be put back, and after the cards.
      icerik_->addWidget(bos_);
    }
    // Remembered for the comparison in the next call. It is rebuilt whole, since the loops above
    // read the old list while they work.
    mevcut_.clear();
    for (auto *k : kartlar) mevcut_ << k;
    bos_->setText(bosMetin);
    // A hidden widget takes no room in a box layout, so the label can stay in place behind the
    // cards.
    bos_->setVisible(kartlar.isEmpty());
  }

  // A card taken out of the column's layout (while the layouts wait, a
  // widget leaving its parent does not leave the layout by itself).
  void cikar(QWidget *kart) { icerik_->removeWidget(kart); }

 private:
  // Replaces the whole chip row for the filter f. Each chip carries a function that gives the
  // filter a press leads to, worked out from the f it was built with; that stays right because a
  // changed filter builds a new row.
  void cipleriKur(const havuz::SutunFiltresi &f) {
    filtre_ = f;
    // takeAt returns null once the layout is empty, which ends the loop.
    while (auto *it = cipDuzeni_->takeAt(0)) {
      if (it->widget()) bilesenler::cikarSonraSil(it->widget());
      delete it;
    }
    // `secili` decides both the checked state and the colours, so what a chip shows comes from the
    // filter. `tehlikeli` matters only while the chip is selected: it then takes the danger colour
    // instead of the success one.
    auto cip = [&](const QString &ad, const QString &metin, bool secili, bool tehlikeli,
                   std::function<havuz::SutunFiltresi()> yeni) {
      auto *c = new QPushButton(metin);
      c->setObjectName(ad);
      c->setCheckable(true);
      c->setChecked(secili);
      c->setCursor(Qt::PointingHandCursor);
      ogeler::rolVer(c,
                     tehlikeli && secili ? ogeler::Rol::tehlikeSecim
                     : secili            ? ogeler::Rol::basariYuzeyTusu
                                         : ogeler::Rol::markaUstuCizgili,
                     QStringLiteral("QPushButton{border-radius:10px;padding:2px 8px;}"));
      // The new filter is worked out at once, but degisti_ waits for the next turn of the event
      // loop. It draws the page again, which rebuilds this row and removes the very button whose
      // click is still being handled. With `this` as the timer's context, the call is dropped if
      // the column is gone by then.
      QObject::connect(c, &QPushButton::clicked, this, [this, yeni] {
        const auto y = yeni();
        QTimer::singleShot(0, this, [this, y] { degisti_(y); });
      });
      cipDuzeni_->addWidget(c);
    };
    // Lit only for the empty filter, and a press gives the empty filter back, which clears the
    // types and the overdue switch together.
    cip(QStringLiteral("cip-tumu"), QStringLiteral("Tümü"), f.turler.isEmpty() && !f.gecikenler, false,
        [] { return havuz::SutunFiltresi{}; });
    const QList<QPair<QString, QString>> turler{{"dukkan", "Dükkân"},
                                                {"yemeksepeti", "Yemeksepeti"},
                                                {"trendyol", "Trendyol"},
                                                {"getir", "Getir"},
                                                {"migros", "Migros"}};
    // The type chips add up. With {getir} selected, pressing Migros gives {getir, migros};
    // pressing Getir after that gives {migros}; pressing Migros again leaves no type, and that
    // lights "Tümü" as long as the overdue switch is off too.
    for (const auto &[tur, ad] : turler)
      cip(QStringLiteral("cip-") + tur, ad, f.turler.contains(tur), false, [f, tur = tur] {
        auto y = f;
        // remove tells whether the type was there, so one line does the toggle: present means
        // taken out, absent means put in.
        if (!y.turler.remove(tur)) y.turler.insert(tur);
        return y;
      });
    // Works independently of the types: the copy of f keeps them, so "Getir" and "Süresi geçen"
    // can both be on.
    cip(QStringLiteral("cip-geciken"), QStringLiteral("Süresi geçen"), f.gecikenler, true, [f] {
      auto y = f;
      y.gecikenler = !y.gecikenler;
      return y;
    });
  }

  std::function<void(havuz::SutunFiltresi)> degisti_;
  // The filter the chips on screen were built for; empty before the first guncelle.
  std::optional<havuz::SutunFiltresi> filtre_;
  QLabel *sayac_ = nullptr;
  KasaAkisDuzeni *cipDuzeni_ = nullptr;
  QVBoxLayout *gruplar_ = nullptr;
  // The cards in display order, followed by bos_.
  QVBoxLayout *icerik_ = nullptr;
  QLabel *bos_ = nullptr;
  // The cards of the last guncelle, by position. The page deletes cards on its own, between calls
  // as well, so these are guarded pointers that turn null instead of dangling.
  QList<QPointer<QWidget>> mevcut_;
};

}  // namespace havuz_sayfasi::detail

using havuz_sayfasi::detail::SutunBolumu;

namespace {

QPushButton *havuzDugmesi(const QString &ad, const QString &metin, ogeler::Rol r, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rolVer(b, r);
  return b;
}

// Plain text also means that customer names, addresses and goods appear exactly as entered: a "<"
// in a name is shown and not read as markup.
QLabel *havuzEtiket(const QString &ad, const QString &metin, ogeler::Rol r, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  // One line each: a wrapping label asks for its height at every layout pass,
  // and a column holds hundreds of cards.
  l->setTextFormat(Qt::PlainText);
  ogeler::rolVer(l, r);
  return l;
}

}  // namespace

// Draws the whole page from the current state and can be called at any time. The order matters:
// the frame first, then the header, because the reminders are placed after it, then the cards,
// because the columns take finished cards, and last the removal of cards that were not drawn.
void HavuzSayfasi::ciz() {
  // kaydirma_ doubles as the mark that the frame exists. The guard object below uses both columns
  // and their layouts without a check, so this has to come first.
  if (!kaydirma_) iskeletiKur();
  ++cizimSayisi_;
  // While the header, the groups and the cards go in, the layouts wait: a
  // widget shown in a laid-out parent lays out every parent at once, and a
  // column holds hundreds of cards. They lay out once at the end, columns
  // first.
  // The removed widgets leave with the page's bin at the end.
  struct Bekleyen {
    HavuzSayfasi *sayfa;
    std::array<QLayout *, 4> duzenler;
    // A disabled layout ignores changes until it is enabled again, which makes adding hundreds of
    // cards cheap.
    Bekleyen(HavuzSayfasi *s, std::array<QLayout *, 4> d) : sayfa(s), duzenler(d) {
      for (auto *x : duzenler)
        if (x) x->setEnabled(false);
    }
    // Being a destructor, this also runs on the early return further down when there is no list
    // yet, so no path leaves the layouts switched off.
    ~Bekleyen() {
      // The bin goes while the layouts are still off, so taking the old widgets away causes no
      // extra layout pass.
      sayfa->copuBosalt();
      for (auto *x : duzenler)
        if (x) {
          // activate does nothing on a disabled layout, so enabling comes first. The array runs
          // from the inside out: the two columns, the row that holds them, then the body, so an
          // outer layout measures finished inner ones.
          x->setEnabled(true);
          x->activate();
        }
    }
  } bekleyen(this, {havuzBolumu_->layout(), hazirBolumu_->layout(), sutunDuzeni_, govde_});
  // Asked once and handed to both steps, so the header and the reminders are drawn from the same
  // answer.
  const bool siparisBolumu = isletme_ekleri::bolumAcik(QStringLiteral("siparisler"));
  ustuYenile(siparisBolumu);
  ekleriYerlestir(siparisBolumu);
  // A list that is there wins over an error: a failure that comes after a list has been read does
  // not take the cards off the screen.
  if (havuz_)
    okuma_->icerikGoster();
  else if (havuzHatasi_)
    okuma_->hata(havuzHatasi_);
  else
    okuma_->yukleniyor();
  sutunAlani_->setVisible(bool(havuz_));
  // Without a list the columns keep their last content behind the hidden area; the header, the
  // reminders and the read state above are already up to date.
  if (!havuz_) return;

  const auto s = havuz::sutunlar(*havuz_, yabancilar_, bekleyenler_, havuzFiltresi_, hazirFiltresi_, simdi_);
  QSet<QString> cizilen;
  // Worked out once per drawing because it writes out the whole feature record; done per card,
  // that would be repeated hundreds of times.
  const QString ortakImza = kartlarinOrtakImzasi();
  // Gives one column's cards in order, each either kept or newly made, and notes the ids so that
  // the cleanup at the end knows what is still in use. The card is made directly in the column it
  // belongs to.
  auto kartlar = [&](const havuz::Sutun &sutun, bool hazir) {
    QList<QWidget *> l;
    QWidget *ust = hazir ? static_cast<QWidget *>(hazirBolumu_) : havuzBolumu_;
    // Only the filtered packages get a card. One that the filter hides loses its card in the
    // cleanup below and gets a new one when the filter lets it through again.
    for (const auto &p : sutun.suzulmus) {
      l << (p.yabanci() ? yabanciKart(p, ust) : kart(p, hazir, ust, ortakImza));
      cizilen.insert(p.id);
    }
    return l;
  };
  // Both lists are made before either column is updated. A package that moved from the pool to the
  // ready column has its old card removed while the second list is made, so by the time the
  // columns are filled the id has just one card.
  const auto havuzKartlari = kartlar(s.havuz, false);
  const auto hazirKartlari = kartlar(s.hazir, true);
  QWidget *grup = grupSeridi(s);
  // Tells an empty column from one whose packages are all filtered out: `tum` is the list before
  // the filter.
  auto bosMetni = [](const havuz::Sutun &sutun, const QString &hic) {
    return sutun.tum.isEmpty() ? hic : QStringLiteral("Seçime uyan paket yok.");
  };
  // The total is the number of filtered packages, so it follows the chips. The pool column never
  // has a courier strip, hence the null.
  havuzBolumu_->guncelle(havuzFiltresi_, s.havuz.geciken, int(s.havuz.suzulmus.size()), havuzKartlari,
                         bosMetni(s.havuz, QStringLiteral("Havuzda paket yok.")), nullptr);
  hazirBolumu_->guncelle(hazirFiltresi_, s.hazir.geciken, int(s.hazir.suzulmus.size()), hazirKartlari,
                         bosMetni(s.hazir, QStringLiteral("Hazır paket yok.")), grup);
  sutunHaritalariniCiz(s);
  // Cards of packages no longer drawn go; their keys stay for _paketeGit.
  for (auto it = kartlar_.begin(); it != kartlar_.end();) {
    if (!cizilen.contains(it.key())) {
      kartiSil(*it);
      kartImzalari_.remove(it.key());
      kartPaketleri_.remove(it.key());
      kartDurumlari_.remove(it.key());
      // erase already gives the next position, so this branch must not advance the iterator as
      // well.
      it = kartlar_.erase(it);
    } else {
      ++it;
    }
  }
  // Asked last, because the width a column needs comes from the cards now in it.
  sutunlariDiz(yanYanaSigar(width()));
}

// The page's frame, made at the first drawing: the scrolling body with the
// pool's read state and the two column sections.
void HavuzSayfasi::iskeletiKur() {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  kaydirma_ = bilesenler::kaydirmaAlani(this);
  d->addWidget(kaydirma_);
  auto *icerik = new QWidget;
  icerik->setObjectName(QStringLiteral("havuzIcerik"));
  govde_ = new QVBoxLayout(icerik);
  govde_->setContentsMargins(16, 16, 16, 16);
  govde_->setSpacing(12);
  // The pool's read state: until the first list, or its failure with
  // "Yeniden dene"; the columns stand beside it.
  okuma_ = new OkumaDurumu(nullptr, icerik);
  okuma_->setObjectName(QStringLiteral("havuzOkumasi"));
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  // Starts listening again and draws at once, so the read state follows without waiting for an
  // answer.
  okuma_->yenidenDenemeAyarla([this] {
    havuzDinle();
    ciz();
  });
  sutunAlani_ = new QWidget(icerik);
  sutunDuzeni_ = new QBoxLayout(QBoxLayout::LeftToRight, sutunAlani_);
  sutunDuzeni_->setContentsMargins(0, 0, 0, 0);
  sutunDuzeni_->setSpacing(16);
  // The column callbacks hold a guarded pointer and do nothing once the page is gone.
  QPointer<HavuzSayfasi> ben(this);
  havuzBolumu_ = new SutunBolumu(
      QStringLiteral("Havuz"),
      [ben](havuz::SutunFiltresi f) {
        if (!ben) return;
        // Stored before drawing, since ciz reads the filter from the page. Drawing directly is
        // fine here: the chip has already put the call off to the next turn of the event loop.
        ben->havuzFiltresi_ = f;
        ben->ciz();
      },
      sutunAlani_);
  hazirBolumu_ = new SutunBolumu(
      QStringLiteral("Hazır"),
      [ben](havuz::SutunFiltresi f) {
        if (!ben) return;
        ben->hazirFiltresi_ = f;
        ben->ciz();
      },
      sutunAlani_);
  sutunlariKur(havuzBolumu_, hazirBolumu_);
  govde_->addWidget(okuma_);
  govde_->addWidget(sutunAlani_);
  govde_->addStretch();
  // Handed over last, when the content already has its layout and children; the scroll area takes
  // ownership of it.
  kaydirma_->setWidget(icerik);
}

// The strip and the header: made again only when what they show changed.
void HavuzSayfasi::ustuYenile(bool siparisBolumu) {
  // The signature lists what the strip and the header read while they are built. A new input to
  // either of them has to be added here too, or a change in it would leave the old header
  // standing. The "a" before the setting keeps settings that were read but are empty apart from
  // settings not read yet, which give "-".
  QString ustImza = QString::number(onerilerAcik_) + QString::number(havuzHaritasi_) +
                    QString::number(hazirHaritasi_) +
                    (ayarlar_ ? QStringLiteral("a") + ayarlar_->paketDuzeni : QStringLiteral("-"));
  if (ozellikler_) ustImza += QString::fromStdString(ozellikler_->dump());
  ustImza += QString::number(formAcik_) + QString::number(profilOkundu_) + QString::number(kuryeFirmasi()) +
             QString::number(siparisBolumu);
  // Equal signature, same header: its buttons keep their focus and hover state through the
  // frequent redraws.
  if (ust_ && ustImza == ustImzasi_) return;
  if (ust_) {
    govde_->removeWidget(ust_);  // out of the waiting layout first
    copeAt(ust_);
  }
  ust_ = new QWidget;
  auto *ud = new QVBoxLayout(ust_);
  ud->setContentsMargins(0, 0, 0, 0);
  // ustSerit gives null when there are no shortcuts, and the header row then stands alone.
  if (auto *s = ustSerit()) ud->addWidget(s);
  ud->addWidget(baslikSatiri());
  // Always at index 0. ekleriYerlestir counts its positions from this widget, so it has to be in
  // the layout before that runs.
  govde_->insertWidget(0, ust_);
  ustImzasi_ = ustImza;
}

// The courier groups above the ready column (suggestions on, packages not
// placed automatically): kept while their packages are the same; none
// without groups.
QWidget *HavuzSayfasi::grupSeridi(const havuz::Sutunlar &s) {
  // Stays empty while suggestions are off or packages are placed automatically; the signature is
  // then empty as well and the function returns null.
  QList<QPair<QString, QList<HavuzPaketi>>> gruplar;
  if (onerilerAcik_ && !(ayarlar_ && ayarlar_->paketDuzeni == QLatin1String("otomatik")))
    gruplar = havuz::kuryeGruplari(s.hazir.tum);
  QString grupImza;
  for (const auto &[tel, paketler] : gruplar) {
    grupImza += tel + QLatin1Char('|');
    // The whole record goes into the signature, not just the name and the count shown. The button
    // holds copies of the packages, so a strip kept after a record changed would act on old data.
    for (const auto &p : paketler)
      grupImza += p.id + QLatin1Char('|') + QString::fromStdString(p.ham().dump()) + QLatin1Char('|') +
                  p.kuryeTel.value_or(QStringLiteral("-")) + QLatin1Char('|') +
                  p.kuryeAd.value_or(QStringLiteral("-")) + QString::number(p.teslimAlindi);
    grupImza += QLatin1Char('\n');
  }
  // Returning the same pointer is what lets guncelle see that the strip is unchanged and leave it
  // alone.
  if (grup_ && grupImza == grupImzasi_) return grup_;
  grupImzasi_ = grupImza;
  QWidget *grup = nullptr;
  if (!gruplar.isEmpty()) {
    grup = new QFrame;
    grup->setObjectName(QStringLiteral("kuryeGruplari"));
    auto *gd = new QVBoxLayout(grup);
    gd->setContentsMargins(8, 0, 8, 0);
    for (const auto &[tel, paketler] : gruplar) {
      auto *satir = new QFrame(grup);
      satir->setObjectName(QStringLiteral("grup-") + tel);
      ogeler::rolVer(satir, ogeler::Rol::basariZemini, QStringLiteral("QFrame{border-radius:6px;}"));
      auto *sd = new QHBoxLayout(satir);
      // Falls back to the phone number when the courier's name is missing or empty. first() is
      // valid only because a group has at least one package.
      const QString etiket =
          paketler.first().kuryeAd.value_or(QString()).isEmpty() ? tel : *paketler.first().kuryeAd;
      // This label is rich text for the bold name, so the name has to be escaped; otherwise a "<"
      // in it would be read as a tag. A courier "Ali" with 3 packages reads "Ali — 3 hazır paket".
      auto *l = new QLabel(
          QStringLiteral("<b>%1</b> — %2 hazır paket").arg(etiket.toHtmlEscaped()).arg(paketler.size()),
          satir);
      l->setObjectName(QStringLiteral("grupMetni"));
      sd->addWidget(l, 1);
      auto *b = havuzDugmesi(QStringLiteral("hepsiniDagit"), QStringLiteral("Hepsini dağıtıma çıkar"),
                             ogeler::Rol::birincil, satir);
      QPointer<HavuzSayfasi> ben(this);
      // The phone number and the packages are copied into the handler, since the list of groups
      // ends with this function.
      connect(b, &QPushButton::clicked, this, [ben, tel = tel, paketler = paketler] {
        if (ben) bilesenler::arkada(ben->topluDagitim(tel, paketler), ben);
      });
      sd->addWidget(b);
      gd->addWidget(satir);
    }
  }
  // The old strip is not deleted here. It still sits in the ready column, and guncelle takes it
  // out when it sees another widget or null.
  grup_ = grup;
  return grup;
}

// Keeps the widgets between the header and the read state in a fixed order: returns, pickups,
// order badge, new-package form. `yer` is the index for the next one and is worked out again after
// each step, because any of those before it may be absent.
void HavuzSayfasi::ekleriYerlestir(bool siparisBolumu) {
  // The reminders at the top, each made once; they take no room while they
  // have nothing to show. The badge only while the section "siparisler" is on.
  int yer = govde_->indexOf(ust_) + 1;
  if (!iadeKarti_) {
    iadeKarti_ = new AcikIadelerKarti(isletme_.kod);
    alimKarti_ = new PaketAlimDurumuKarti(isletme_.kod);
    govde_->insertWidget(yer, iadeKarti_);
    govde_->insertWidget(yer + 1, alimKarti_);
  }
  // Looked up again because the position computed above is that of the first card, whether or not
  // the two were just inserted.
  yer = govde_->indexOf(alimKarti_) + 1;
  if (siparisBolumu && !siparisRozeti_) {
    siparisRozeti_ = new SiparisRozeti(isletme_.kod);
    govde_->insertWidget(yer, siparisRozeti_, 0, Qt::AlignLeft);
  } else if (!siparisBolumu && siparisRozeti_) {
    // Taken out of the layout by hand before it goes to the bin: with the layouts off, a widget
    // that changes parent would leave its entry behind.
    govde_->removeWidget(siparisRozeti_);
    copeAt(siparisRozeti_);
    siparisRozeti_ = nullptr;
  }
  if (siparisRozeti_) yer = govde_->indexOf(siparisRozeti_) + 1;
  // The new package form, kept with what was typed while it stays open.
  const bool formGoster = formAcik_ && !kuryeFirmasi() && !siparisBolumu && kd("kYeniPaket");
  if (formGoster && !yeniPaketFormu_) {
    YeniPaketFormu::Girdi g;
    g.kod = isletme_.kod;
    g.secimler = secimler_;
    g.merkez = merkez_;
    g.profil = profil_;
    g.genelHavuz = genelHavuzUyesi_;
    QPointer<HavuzSayfasi> ben(this);
    // The drawing is put off with yenidenCiz because it removes the form, and this function is
    // called from inside that form. Clearing formAcik_ is what makes that drawing drop it.
    g.eklendi = [ben] {
      if (!ben) return;
      ben->formAcik_ = false;
      bilesenler::bildir(ben, QStringLiteral("Paket eklendi."));
      ben->yenidenCiz();
    };
    yeniPaketFormu_ = new YeniPaketFormu(std::move(g));
    govde_->insertWidget(yer, yeniPaketFormu_);
  } else if (!formGoster && yeniPaketFormu_) {
    govde_->removeWidget(yeniPaketFormu_);
    copeAt(yeniPaketFormu_);
    yeniPaketFormu_ = nullptr;
  }
}

// False as well while the profile has not been read; callers that must tell the two apart look at
// profilOkundu_ too.
bool HavuzSayfasi::kuryeFirmasi() const {
  return profil_ && havuz::str(*profil_, "profil") == QLatin1String("kurye_firma");
}

// The package is taken by value because the coroutine goes on after the caller has returned, for
// example after the card it came from was made again. The message callback goes through a guarded
// pointer for the same reason: the page may close while the form is open.
QCoro::Task<> HavuzSayfasi::duzenle(HavuzPaketi paket) {
  QPointer<HavuzSayfasi> ben(this);
  const std::function<void(QString)> bildir = [ben](QString m) {
    if (ben) bilesenler::bildir(ben, m);
  };
  const QString kod = isletme_.kod;
  co_await paket_formu::paketDuzenle(this, kod, std::move(paket), bildir);
}

// Safe to call with null, and with a card of either column. ciz and the card builders use it for
// each card that goes, so that the card leaves its column's layout before it is hidden.
void HavuzSayfasi::kartiSil(QWidget *k) {
  if (!k) return;
  // Both columns are asked because the caller does not say which one holds the card; removing a
  // widget that is not in a layout has no effect.
  if (havuzBolumu_) havuzBolumu_->cikar(k);
  if (hazirBolumu_) hazirBolumu_->cikar(k);
  // Hidden, nameless and deleted later where it is: a new parent (the bin)
  // would polish the card and its children anew against the whole sheet, and
  // a widget leaving the window walks the window's whole focus chain.
  (void)bilesenler::odagiAl({k});
  k->hide();
  // The new card of the same package gets the same object name, so the old one gives it up; a
  // lookup by name would otherwise find either of them until the deletion happens.
  k->setObjectName(QString());
  // Not deleted at once: the removal can be started by a press on one of the card's own buttons,
  // whose handler is then still running.
  k->deleteLater();
}

// Collects header, badge and form widgets that leave during a drawing under one hidden parent, so
// they go together at its end. The caller has to take the widget out of its layout first.
void HavuzSayfasi::copeAt(QWidget *w) {
  w->hide();
  if (!cop_) {
    cop_ = new QWidget(this);
    cop_->setObjectName(QStringLiteral("havuzCopu"));
    cop_->hide();
  }
  w->setParent(cop_);
}

// Called by the guard at the end of each drawing; does nothing when nothing was thrown away.
void HavuzSayfasi::copuBosalt() {
  if (!cop_) return;
  QWidget *c = cop_;
  // Cleared before the removal, so anything discarded from here on starts a new bin instead of
  // joining one that is on its way out.
  cop_ = nullptr;
  bilesenler::cikarSonraSil(c);
}

// Merges requests: three calls in the same turn of the event loop lead to one drawing. Also the
// right choice for callers that sit inside a widget the drawing may remove.
void HavuzSayfasi::yenidenCiz() {
  if (cizimBekliyor_) return;
  cizimBekliyor_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before ciz, so a change reported while drawing asks for another round instead of
    // being lost.
    cizimBekliyor_ = false;
    ciz();
  });
}

void HavuzSayfasi::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  // Before the first drawing there is no column row yet; ciz sets the direction itself once there
  // is one.
  if (sutunDuzeni_) sutunlariDiz(yanYanaSigar(olay->size().width()));
}

// A card's buttons stay on one line, so a column is never narrower than
// them: the columns go under each other where the two would push the "Hazır"
// column past the page's edge.
bool HavuzSayfasi::yanYanaSigar(int genislik) const {
  // A fixed floor: below 900 the columns are stacked whatever the cards need.
  if (genislik < 900) return false;
  if (!havuzBolumu_ || !hazirBolumu_) return true;
  const QMargins m = govde_->contentsMargins();
  // The scroll bar's width is counted even while it is hidden. Otherwise its appearance could take
  // the room that made the columns fit.
  const int cubuk = kaydirma_ ? kaydirma_->verticalScrollBar()->sizeHint().width() : 0;
  // For example, columns that need 420 and 460, with the spacing of 16, margins of 16 on both
  // sides and a scroll bar of 14, come to 942: at 942 they stand side by side, at 941 they are
  // stacked.
  const int gereken = havuzBolumu_->minimumSizeHint().width() + hazirBolumu_->minimumSizeHint().width() +
                      sutunDuzeni_->spacing() + m.left() + m.right() + cubuk;
  return genislik >= gereken;
}

void HavuzSayfasi::sutunlariDiz(bool yanYana) {
  const auto yon = yanYana ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  // Set only on a real change, because setting the direction makes the layout compute again, and
  // this is asked at each resize step.
  if (sutunDuzeni_->direction() != yon) sutunDuzeni_->setDirection(yon);
}

// Returns null when the features give no shortcuts, so the caller adds no empty strip with its
// bottom margin.
QWidget *HavuzSayfasi::ustSerit() {
  const auto l = havuz::kisayolSeridi(ozellikler_);
  if (l.isEmpty()) return nullptr;
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("kisayollar"));
  auto *d = new KasaAkisDuzeni(w, 8, 8);
  d->setContentsMargins(0, 0, 0, 16);
  for (const auto &k : l) {
    auto *b = havuzDugmesi(QStringLiteral("kisayol-") + k.sayfa, k.simge + QLatin1Char(' ') + k.ad,
                           ogeler::Rol::sessiz, w);
    // The map shortcut opens the app's own couriers page; the other keys become a path under
    // /panel/ and go through the web route.
    connect(b, &QPushButton::clicked, this, [s = k.sayfa] {
      if (s == QLatin1String("harita"))
        panel::sayfaAc(Sayfa::kuryeler);
      else
        panel::webYoluylaGit(QStringLiteral("/panel/") + s);
    });
    d->addWidget(b);
  }
  return w;
}

// Built from scratch by ustuYenile and never updated in place. State that changes a text, a colour
// or the presence of a button here therefore belongs in the signature there.
QWidget *HavuzSayfasi::baslikSatiri() {
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("baslikSatiri"));
  auto *d = new QHBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  QPointer<HavuzSayfasi> ben(this);
  // A switch key: filled in its colour while on, outlined in it while off.
  struct Renk {
    ogeler::Rol acik, kapali;
  };
  // The on or off state only picks the colours at creation; the button itself is not checkable. A
  // press changes the page's state, and the next drawing makes a new button.
  auto acKapa = [&](const QString &ad, const QString &metin, bool acik, Renk renk, const QString &ipucu) {
    auto *b = new QPushButton(metin, w);
    b->setObjectName(ad);
    b->setToolTip(ipucu);
    b->setCursor(Qt::PointingHandCursor);
    ogeler::rolVer(b, acik ? renk.acik : renk.kapali,
                   QStringLiteral("QPushButton{border-radius:8px;padding:4px 10px;}"));
    return b;
  };
  if (kd("kOneri")) {
    auto *b =
        acKapa(QStringLiteral("oneriDugmesi"),
               QStringLiteral("Öneri ") + (onerilerAcik_ ? QStringLiteral("açık") : QStringLiteral("kapalı")),
               onerilerAcik_, {ogeler::Rol::izlemeSecim, ogeler::Rol::izlemeCizgili}, {});
    connect(b, &QPushButton::clicked, this, [ben] {
      if (ben) ben->onerileriAcKapa();
    });
    d->addWidget(b);
  }
  if (kd("kHarita")) {
    auto *b =
        acKapa(QStringLiteral("havuzHaritasi"),
               QStringLiteral("🗺 Harita ") + (havuzHaritasi_ ? QStringLiteral("▴") : QStringLiteral("▾")),
               havuzHaritasi_, {ogeler::Rol::uyariSecim, ogeler::Rol::uyariCizgili},
               QStringLiteral("Havuz haritası"));
    connect(b, &QPushButton::clicked, this, [ben] {
      if (ben) ben->haritaAcKapa(false);
    });
    d->addWidget(b);
  }
  // This stretch and the one after the automatic switch share the free room: the pool's controls
  // stay left, the switch sits between them, and the ready column's controls stay right.
  d->addStretch();
  if (kd("kOtomatik")) {
    const bool acik = ayarlar_ && ayarlar_->paketDuzeni == QLatin1String("otomatik");
    auto *b = acKapa(
        QStringLiteral("otomatikDugmesi"),
        QStringLiteral("Otomatik ") + (acik ? QStringLiteral("açık") : QStringLiteral("kapalı")), acik,
        {ogeler::Rol::markaSecim, ogeler::Rol::markaCizgili},
        QStringLiteral(
            "Açıkken havuza gelen paketler kuryelere otomatik atanır (Kuryeler › Kurye ve paket ayarları)"));
    // Disabled until the settings are read. Until then "kapalı" is only the default text, and a
    // press would change a value that is not known yet.
    b->setEnabled(bool(ayarlar_));
    connect(b, &QPushButton::clicked, this, [ben] {
      if (ben) ben->otomatikDegistir();
    });
    d->addWidget(b);
  }
  d->addStretch();
  if (kd("kHarita")) {
    auto *b =
        acKapa(QStringLiteral("hazirHaritasi"),
               QStringLiteral("🗺 Harita ") + (hazirHaritasi_ ? QStringLiteral("▴") : QStringLiteral("▾")),
               hazirHaritasi_, {ogeler::Rol::basariKoyuSecim, ogeler::Rol::basariKoyuCizgili},
               QStringLiteral("Hazır haritası"));
    connect(b, &QPushButton::clicked, this, [ben] {
      if (ben) ben->haritaAcKapa(true);
    });
    d->addWidget(b);
  }
  // The new-package form, or for a courier firm the linked firm's package.
  if (kd("kYeniPaket") && profilOkundu_) {
    if (kuryeFirmasi()) {
      auto *b = havuzDugmesi(QStringLiteral("araciPaket"), QStringLiteral("+ Bağlı firma için paket"),
                             ogeler::Rol::cizgili, w);
      connect(b, &QPushButton::clicked, this, [ben] {
        if (ben) bilesenler::arkada(paket_formu::araciPaketFormu(ben, ben->isletme_.kod), ben);
      });
      d->addWidget(b);
    } else if (!isletme_ekleri::bolumAcik(QStringLiteral("siparisler"))) {
      auto *b = havuzDugmesi(QStringLiteral("yeniPaket"),
                             formAcik_ ? QStringLiteral("Vazgeç") : QStringLiteral("+ Yeni paket"),
                             formAcik_ ? ogeler::Rol::sessiz : ogeler::Rol::birincil, w);
      connect(b, &QPushButton::clicked, this, [ben] {
        if (!ben) return;
        // formAcik_ is part of the header's signature, so this drawing replaces the header, where
        // the button now reads "Vazgeç", and ekleriYerlestir opens or removes the form.
        ben->formAcik_ = !ben->formAcik_;
        ben->ciz();
      });
      d->addWidget(b);
    }
  }
  return w;
}

// What every card shows alike: the suggestions switch and the features.
QString HavuzSayfasi::kartlarinOrtakImzasi() const {
  QString s = QString::number(onerilerAcik_);
  if (ozellikler_) s += QString::fromStdString(ozellikler_->dump());
  return s;
}

// What a card shows besides its record (which is compared as it is).
QString HavuzSayfasi::kartImzasi(const HavuzPaketi &p, bool hazirSutunu, const QString &ortak) const {
  // Anything kartTarifi reads from outside the raw record must be in here, or a change in it would
  // leave the old card on screen. The courier fields and the pickup flag are listed because they
  // are kept beside the raw record.
  QString s = p.kuryeTel.value_or(QStringLiteral("-")) + QLatin1Char('|') + p.kuryeAd.value_or(QString()) +
              QLatin1Char('|') + QString::number(p.teslimAlindi) + QString::number(hazirSutunu) +
              QString::number(int(gecikme::paketGecikmeSeviyesi(p, simdi_))) +
              QString::number(vurgulu_ == p.id);
  // The letters o, b, i and r mark which optional part follows, so that a value from one part
  // cannot be mistaken for one from another when a part is absent.
  if (const auto it = oneriler_.constFind(p.id); it != oneriler_.cend()) {
    s += QStringLiteral("|o") + QString::number(it->hesaplaniyor) + it->oneri.sebep.value_or(QString());
    if (it->oneri.kurye) s += it->oneri.kurye->tel + it->oneri.kurye->adSoyad();
    if (it->oneri.dakika) s += QString::number(*it->oneri.dakika);
  }
  if (const auto it = birakmaTalepleri_.constFind(p.id); it != birakmaTalepleri_.cend())
    s += QStringLiteral("|b") + QString::fromStdString(it->id.dump()) + QString::number(it->teslimAlindi);
  if (const auto it = ilanTalepleri_.constFind(p.id); it != ilanTalepleri_.cend())
    s += QStringLiteral("|i") + QString::number(it->liste.size());
  s += QString::number(platformRet_.value(havuz::platformAnahtari(p.platform())));
  // The listing badge ends when the clock reaches the listing's deadline.
  s += QStringLiteral("|r") + paket_ekleri::ilanRozetiMetni(p.ilan(), simdi_).value_or(QString());
  return s + QLatin1Char('|') + ortak;
}

// True only when the card's widget still exists, its signature is the same and its raw record is
// equal. Cards for which this holds cost nothing further in a drawing.
bool HavuzSayfasi::kartAyni(const HavuzPaketi &p, const QString &imza) const {
  const auto it = kartlar_.constFind(p.id);
  if (it == kartlar_.cend() || !*it) return false;
  const auto im = kartImzalari_.constFind(p.id);
  return im != kartImzalari_.cend() && im->imza == imza && im->ham == p.ham();
}

// Ends in one of three ways: the card is returned untouched, its widgets are kept and given new
// texts and taps, or it is removed and made again. The caller gets a card whose parent is `ust` in
// each case.
QWidget *HavuzSayfasi::kart(const HavuzPaketi &p, bool hazirSutunu, QWidget *ust, const QString &ortakImza) {
  const QString imza = kartImzasi(p, hazirSutunu, ortakImza);
  if (kartAyni(p, imza)) return kartlar_.value(p.id);
  QWidget *eski = kartlar_.value(p.id);
  // The card is worked out as a plain value first and compared with what the
  // card on screen was made from: one that would differ only in its texts,
  // tips and enabled states keeps its widgets and sets those in place, and its
  // buttons act on the new record. Made again, it would be shown, laid out in
  // its column and polished against the whole sheet.
  const auto es = kartPaketleri_.constFind(p.id);
  // Keeping the widgets needs a card in the same column that was made by this function. A card
  // made by yabanciKart has no entry in kartPaketleri_ and is therefore always replaced, as is one
  // that changes column.
  const bool kendi = eski && eski->parentWidget() == ust && es != kartPaketleri_.cend();
  // The card's taps hold this shared pointer and not a copy of the package. When it is reused,
  // writing the new record through it is enough for handlers that are already connected to act on
  // it.
  const KartPaketi kp = kendi ? *es : std::make_shared<HavuzPaketi>(p);
  KartTarifi t = kartTarifi(p, kp, hazirSutunu);
  if (kendi) {
    auto dr = kartDurumlari_.find(p.id);
    // The pointer check makes sure that the stored description belongs to the card on screen and
    // not to an earlier one of the same package.
    if (dr != kartDurumlari_.end() && dr->kart == eski && dr->tarif.ayniBicim(t)) {
      for (qsizetype i = 0; i < t.parcalar.size(); ++i) {
        const auto &y = t.parcalar[i];
        const auto &o = dr->tarif.parcalar[i];
        QWidget *w = dr->ogeler.value(i);
        // Rows, boxes and badges leave their place empty in this list; labels and buttons are the
        // parts with a widget to update.
        if (!w) continue;
        if (y.tur == havuz_sayfasi::detail::KartParcasi::Tur::Etiket && y.metin != o.metin)
          static_cast<QLabel *>(w)->setText(y.metin);
        else if (y.tur == havuz_sayfasi::detail::KartParcasi::Tur::Dugme && y.metin != o.metin)
          static_cast<QAbstractButton *>(w)->setText(y.metin);
        // Compared before setting, so an unchanged part causes no repaint or layout request.
        if (y.ipucu != o.ipucu) w->setToolTip(y.ipucu);
        if (y.etkin != o.etkin) w->setEnabled(y.etkin);
      }
      // The buttons hold this list and their index in it, so replacing the functions in place
      // renews the taps without connecting again. It has to happen before the description is moved
      // away on the next line.
      for (qsizetype i = 0; i < t.parcalar.size(); ++i) (*dr->tikler)[i] = std::move(t.parcalar[i].tik);
      dr->tarif = std::move(t);
      *kp = p;
      // With the new signature and record stored, the next drawing with the same data stops at
      // kartAyni.
      kartImzalari_.insert(p.id, KartImzasi{imza, p.ham()});
      return eski;
    }
  }
  if (eski) kartiSil(eski);
  // A reused pointer still holds the old record at this point; a fresh one was already made from
  // p.
  if (kendi) *kp = p;
  QWidget *k = kartYap(t, kp, ust);
  kartlar_.insert(p.id, k);
  kartPaketleri_.insert(p.id, kp);
  kartImzalari_.insert(p.id, KartImzasi{imza, p.ham()});
  return k;
}

// What the card of `p` shows; its taps act on `*kp`.
HavuzSayfasi::KartTarifi HavuzSayfasi::kartTarifi(const HavuzPaketi &p, const KartPaketi &kp,
                                                  bool hazirSutunu) const {
  using Tur = havuz_sayfasi::detail::KartParcasi::Tur;
  // The parts are a flat list in display order. Rows, boxes and button bars are opened by one part
  // and closed by a Kapat, so each helper below has to close what it opens.
  KartTarifi t;
  t.ad = QStringLiteral("kart-") + p.id;
  const auto seviye = gecikme::paketGecikmeSeviyesi(p, simdi_);
  const bool vurgu = vurgulu_ == p.id;
  const auto ortak = p.ortak();
  const bool acikOrtak = ortak && *ortak == QLatin1String("acik");
  // The outline says how late the package is (wider for the one pointed at);
  // a package open to the shared pool lies on the quiet grey.
  using R = ogeler::Rol;
  // The first match wins: being pointed at, then very late, then late, then on time. Each step has
  // a second variant for packages open to the shared pool, so a very late one there takes
  // zeminHataCerceve and not hataKalinCerceve.
  t.rol = vurgu                     ? (acikOrtak ? R::zeminVurguGenisCerceve : R::vurguGenisCerceve)
          : gecikme::cokGec(seviye) ? (acikOrtak ? R::zeminHataCerceve : R::hataKalinCerceve)
          : gecikme::gec(seviye)    ? (acikOrtak ? R::zeminVurguCerceve : R::vurguKalinCerceve)
                                    : (acikOrtak ? R::zeminBasariCerceve : R::basariKalinCerceve);
  t.gecikme = gecikme::seviyeMetni(seviye);
  t.vurgulu = vurgu;
  t.parcalar.reserve(24);
  kartBilgileri(p, kp, acikOrtak, t);
  kartOrtakDurumu(p, kp, t);
  kartKuryeDurumu(p, kp, hazirSutunu, t);
  if (const auto it = birakmaTalepleri_.constFind(p.id); it != birakmaTalepleri_.cend())
    birakmaKutusu(*it, t);
  // The badge takes no room once the listing's deadline has passed.
  if (kd("kIlan") && !p.platformKuryesi()) {
    if (const auto rozet = paket_ekleri::ilanRozetiMetni(p.ilan(), simdi_)) {
      auto &r = t.ekle(Tur::Ilan, {}, {}, *rozet);
      // A missing listing becomes a null value here, and kartYap turns null back into "no listing"
      // for the badge.
      r.ilan = p.ilan().value_or(Json());
      r.hiza = Qt::AlignLeft;
    }
  }
  // Left out once a courier is set or when the platform brings its own, since there is nothing
  // left to suggest.
  if (onerilerAcik_ && kd("kOneri") && !p.kuryeTel && !p.platformKuryesi()) kartOnerisi(p, kp, t);
  kartDugmeleri(p, kp, hazirSutunu, t);
  return t;
}

// The card's widgets, made from its parts in the column `ust` and hidden there.
QWidget *HavuzSayfasi::kartYap(const KartTarifi &t, const KartPaketi &kp, QWidget *ust) {
  using Tur = havuz_sayfasi::detail::KartParcasi::Tur;
  auto *k = new QFrame(ust);
  k->setObjectName(t.ad);
  k->setProperty("gecikme", t.gecikme);
  k->setProperty("vurgulu", t.vurgulu);
  ogeler::rolVer(k, t.rol, QStringLiteral("QFrame#%1{border-radius:10px;}").arg(t.ad));
  auto *d = new QVBoxLayout(k);
  d->setSpacing(4);
  KartDurumu dr;
  dr.kart = k;
  dr.tarif = t;
  // Same length as the part list from the start, with nulls, so that parts without a stored widget
  // keep the indices of the others in step.
  dr.ogeler.resize(t.parcalar.size());
  // Shared between the buttons' handlers and the stored state; that is how kart can swap the taps
  // of a card that is already on screen.
  dr.tikler = std::make_shared<QList<std::function<void()>>>();
  dr.tikler->reserve(t.parcalar.size());
  for (const auto &x : t.parcalar) dr.tikler->append(x.tik);
  // The open rows and boxes: the widget their parts go in and its layout.
  struct Yer {
    QWidget *ust;
    QBoxLayout *duzen;
    Tur tur;
  };
  // The first entry is the card itself. A courier row, for example, pushes a row, puts a label and
  // a badge in it and pops it again, after which the next part lands below in the card.
  QList<Yer> yerler{{k, d, Tur::Kutu}};
  for (qsizetype i = 0; i < t.parcalar.size(); ++i) {
    const auto &x = t.parcalar[i];
    // A copy, because the cases below append to the stack, which may move its entries.
    const Yer y = yerler.last();
    auto koy = [&](QWidget *w) { y.duzen->addWidget(w, x.esneme, x.hiza); };
    auto tik = [tikler = dr.tikler, i] {
      // A copy: the tap may draw the page again and set the card's taps anew.
      const auto f = tikler->value(i);
      if (f) f();
    };
    switch (x.tur) {
      case Tur::Etiket: {
        auto *l = havuzEtiket(x.ad, x.metin, x.rol, y.ust);
        if (x.kalin) {
          QFont f = l->font();
          f.setWeight(QFont::DemiBold);
          l->setFont(f);
        }
        if (!x.ipucu.isEmpty()) l->setToolTip(x.ipucu);
        if (x.adres) adresBaglantisi(l, kp);
        dr.ogeler[i] = l;
        koy(l);
        break;
      }
      case Tur::Dugme: {
        // A button that needs confirming starts without a parent and is handed to the OnayDugmesi
        // made around it; the wrapper is what goes into the layout.
        auto *b = havuzDugmesi(x.ad, x.metin, x.rol, x.onay ? nullptr : y.ust);
        if (!x.etkin) b->setEnabled(false);
        if (!x.ipucu.isEmpty()) b->setToolTip(x.ipucu);
        // Always through the card's taps: a card whose parts are kept may
        // give a button a tap it had none of.
        connect(b, &QPushButton::clicked, this, tik);
        // The inner button is remembered and not its wrapper, so later changes of text, tip and
        // enabled state reach the button itself.
        dr.ogeler[i] = b;
        koy(x.onay ? static_cast<QWidget *>(new OnayDugmesi(b, y.ust)) : b);
        break;
      }
      case Tur::Bekleme:
        // For this badge `etkin` does not mean enabled: kartKuryeDurumu uses it to say that the
        // courier has picked the package up.
        koy(new BeklemeRozeti(x.metin, x.etkin, y.ust));
        break;
      case Tur::Ilan:
        koy(new IlanRozeti(x.ilan.is_null() ? std::optional<Json>() : std::optional<Json>(x.ilan), simdi_,
                           y.ust));
        break;
      case Tur::Takip:
        koy(new TakipBaglantisiDugmesi(isletme_.kod, kp->id, y.ust));
        break;
      case Tur::Satir: {
        auto *s = new QHBoxLayout;
        y.duzen->addLayout(s);
        // A row is only a layout, so the widgets in it keep the parent of the container around it.
        yerler.append({y.ust, s, x.tur});
        break;
      }
      case Tur::Kutu: {
        auto *kutu = new QFrame(y.ust);
        kutu->setObjectName(x.ad);
        ogeler::rolVer(kutu, x.rol, QStringLiteral("QFrame#%1{border-radius:6px;}").arg(x.ad));
        koy(kutu);
        yerler.append({kutu, new QVBoxLayout(kutu), x.tur});
        break;
      }
      case Tur::Dugmeler: {
        auto *dugmeler = new QWidget(y.ust);
        // A plain row: a wrapping layout has no cached height and would be
        // asked again for every card at every layout pass.
        auto *dd = new QHBoxLayout(dugmeler);
        dd->setContentsMargins(0, 4, 0, 0);
        dd->setSpacing(6);
        koy(dugmeler);
        yerler.append({dugmeler, dd, x.tur});
        break;
      }
      case Tur::Esneme:
        y.duzen->addStretch();
        break;
      case Tur::Kapat:
        // The card's own entry stays, so there is always a container for the next part.
        if (yerler.size() > 1) yerler.removeLast();
        break;
    }
  }
  // Replaces the state of an earlier card of the same package.
  kartDurumlari_.insert(kp->id, std::move(dr));
  return k;
}

// The card's title (paler in the open shared pool), addresses, goods and
// amount.
void HavuzSayfasi::kartBilgileri(const HavuzPaketi &p, const KartPaketi &, bool acikOrtak,
                                 KartTarifi &t) const {
  const auto metinRolu = acikOrtak ? ogeler::Rol::sonuk : ogeler::Rol::metin;
  const Json &h = p.ham();
  QString baslik = havuz::adisyonBasligi(h);
  if (!p.musteriAdi().isEmpty()) baslik += QStringLiteral("- ") + p.musteriAdi();
  // The helpers return a reference to the part just added, for settings few parts need. It is to
  // be used before the next part is added, since a growing list may move its elements.
  t.etiket(QStringLiteral("baslik"), baslik, metinRolu).kalin = true;
  auto &adres = t.etiket(QStringLiteral("adres"), havuz::str(h, "adres"), ogeler::Rol::sonukBaglanti);
  adres.ipucu = QStringLiteral("Haritada göster");
  adres.adres = true;
  if (!p.alisAdresi().isEmpty())
    t.etiket(QStringLiteral("alis"),
             QStringLiteral("Alış: ") + p.alisAdresi() +
                 (p.alisTelefon().isEmpty() ? QString() : QStringLiteral(" · ") + p.alisTelefon()),
             ogeler::Rol::rozet);
  if (p.platform().startsWith(QStringLiteral("Alım")))
    t.etiket(QStringLiteral("alim"),
             QStringLiteral("⇄ ") + p.platform() + QStringLiteral(": müşteriden al, işletmeye getir"),
             ogeler::Rol::rozet);
  if (!p.urunler().isEmpty()) t.etiket(QStringLiteral("urunler"), p.urunler(), ogeler::Rol::ikincil);
  QString m;
  // The amount and the payment type both depend on kTutar; the platform's name is shown with or
  // without it.
  if (kd("kTutar")) m += para::tl2(json::gercek(p.genelToplam())) + u' ';
  if (!p.platform().isEmpty()) m += QStringLiteral("· ") + p.platform();
  m += QLatin1Char(' ');
  if (kd("kTutar") && !p.odemeTuru().isEmpty()) m += QStringLiteral("· ") + p.odemeTuru();
  t.etiket(QStringLiteral("tutar"), m, ogeler::Rol::ikincil);
}

// The shared-pool state: open to the members' couriers, or kept with the own
// couriers (with a way into the shared pool).
void HavuzSayfasi::kartOrtakDurumu(const HavuzPaketi &p, const KartPaketi &kp, KartTarifi &t) const {
  using Tur = havuz_sayfasi::detail::KartParcasi::Tur;
  const auto ortak = p.ortak();
  if (ortak && *ortak == QLatin1String("acik"))
    t.etiket(QStringLiteral("ortakDurum"),
             QStringLiteral("Ortak havuzda: üye işletmelerin kuryeleri de alabilir"),
             ogeler::Rol::markaMetni);
  // From here on only the two states in which the package stays with the own couriers. A package
  // outside the shared pool, or open in it, gets no row and no button.
  if (!ortak || (*ortak != QLatin1String("uzak") && *ortak != QLatin1String("kapali"))) return;
  // The method is const because describing a card changes nothing, but the taps later call methods
  // that do change the page, hence the cast. The guarded pointer covers a page closed in the
  // meantime.
  QPointer<HavuzSayfasi> ben(const_cast<HavuzSayfasi *>(this));
  t.ekle(Tur::Satir);
  t.etiket(QStringLiteral("ortakDurum"),
           *ortak == QLatin1String("uzak") ? QStringLiteral("Uzak paket: kendi kuryelerinizde")
                                           : QStringLiteral("Kendi kuryelerinizde"),
           ogeler::Rol::ikincil);
  if (!p.kuryeTel && kd("kOrtak"))
    t.dugme(QStringLiteral("ortakHavuzaAt"), QStringLiteral("Ortak havuza at"), ogeler::Rol::cizgili,
            [ben, kp] {
              // The inner lambda captures nothing and takes its values as parameters. A coroutine
              // keeps copies of its parameters in its own frame, while captures would live in the
              // lambda object, which is gone once the coroutine is suspended.
              if (ben)
                bilesenler::arkada(
                    [](QPointer<HavuzSayfasi> s, HavuzPaketi p) -> QCoro::Task<> {
                      if (s) co_await s->ortakHavuzaAt(p);
                    }(ben, *kp),
                    ben);
            });
  t.ekle(Tur::Kapat);
}

// The kitchen, the courier (or the platform's) and the platform rejection.
void HavuzSayfasi::kartKuryeDurumu(const HavuzPaketi &p, const KartPaketi &kp, bool hazirSutunu,
                                   KartTarifi &t) const {
  using Tur = havuz_sayfasi::detail::KartParcasi::Tur;
  QPointer<HavuzSayfasi> ben(const_cast<HavuzSayfasi *>(this));
  const QString durum = havuz::str(p.ham(), "durum");
  // The kitchen line is shown until the package itself is marked ready. A kitchen that is done is
  // a separate, earlier step: the package still has to be packed and moved with "Hazır →".
  if (durum != QLatin1String("hazir") && !p.mutfak().isEmpty()) {
    if (p.mutfak() == QLatin1String("hazir"))
      t.etiket(QStringLiteral("mutfak"),
               QStringLiteral("👨🍳 Mutfak hazır · paketleme bekleniyor (paketlenince "
                              "Hazır deyin, kuryeye o zaman gider)"),
               ogeler::Rol::basari);
    else
      t.etiket(QStringLiteral("mutfak"), QStringLiteral("👨🍳 Mutfak hazırlıyor"), ogeler::Rol::uyari);
  }
  if (!p.kuryeTel) {
    if (p.platformKuryesi())
      t.etiket(QStringLiteral("kurye"), QStringLiteral("🛵 Platform kuryesi götürecek"),
               ogeler::Rol::markaMetni);
    else
      t.etiket(QStringLiteral("kurye"), QStringLiteral("Kurye atanmadı"), ogeler::Rol::ikincil);
  } else {
    // The courier's name takes the free room in the row, which puts the waiting badge at the right
    // edge in the ready column.
    t.ekle(Tur::Satir);
    t.etiket(QStringLiteral("kurye"),
             QStringLiteral("Kurye: ") + p.kuryeAd.value_or(QString()) +
                 (durum != QLatin1String("hazir") ? QStringLiteral(" (Hazır denene kadar Havuz'da bekler)")
                                                  : QString()),
             ogeler::Rol::markaMetni)
        .esneme = 1;
    if (hazirSutunu) {
      auto &b = t.ekle(Tur::Bekleme, {}, {},
                       p.teslimAlindi ? QStringLiteral("Teslim alındı") : QStringLiteral("Kurye bekleniyor"));
      b.etkin = p.teslimAlindi;
    }
    t.ekle(Tur::Kapat);
  }
  // A platform with no entry in platformRet_ counts as one that cannot be rejected, because value
  // then gives the default, false.
  if (!p.kuryeTel && platformRet_.value(havuz::platformAnahtari(p.platform()))) {
    auto &b = t.dugme(QStringLiteral("platformdaReddet"), QStringLiteral("Platformda reddet"),
                      ogeler::Rol::tehlikeCizgi, [ben, kp] {
                        if (ben) bilesenler::arkada(ben->platformdaReddet(*kp), ben);
                      });
    b.onay = true;
    b.hiza = Qt::AlignLeft;
  }
}

// The courier asks to give the package back: accept or refuse.
void HavuzSayfasi::birakmaKutusu(const havuz_arka::BirakmaTalebi &talep, KartTarifi &t) const {
  using Tur = havuz_sayfasi::detail::KartParcasi::Tur;
  QPointer<HavuzSayfasi> ben(const_cast<HavuzSayfasi *>(this));
  t.ekle(Tur::Kutu, QStringLiteral("birakma"), ogeler::Rol::uyariSecili);
  t.etiket(QStringLiteral("birakmaMetni"),
           QStringLiteral("Kurye bırakmak istiyor") + (talep.teslimAlindi
                                                           ? QStringLiteral(" (paketi teslim almıştı)")
                                                           : QStringLiteral(" (teslim almamıştı)")),
           ogeler::Rol::uyari);
  t.ekle(Tur::Satir);
  t.dugme(QStringLiteral("birakmaKabul"), QStringLiteral("Kabul et (havuza dönsün)"), ogeler::Rol::birincil,
          [ben, talep] {
            if (ben) bilesenler::arkada(ben->birakmaKarar(talep, true), ben);
          })
      .onay = true;
  t.dugme(QStringLiteral("birakmaRed"), QStringLiteral("Reddet (kuryede kalsın)"), ogeler::Rol::sessiz,
          [ben, talep] {
            if (ben) bilesenler::arkada(ben->birakmaKarar(talep, false), ben);
          })
      .onay = true;
  t.ekle(Tur::Esneme);
  // Two closings for two openings: the first ends the row of buttons, the second the box.
  t.ekle(Tur::Kapat);
  t.ekle(Tur::Kapat);
}

// The suggested courier: still computing, none and why, or one to apply.
void HavuzSayfasi::kartOnerisi(const HavuzPaketi &p, const KartPaketi &kp, KartTarifi &t) const {
  using Tur = havuz_sayfasi::detail::KartParcasi::Tur;
  QPointer<HavuzSayfasi> ben(const_cast<HavuzSayfasi *>(this));
  const auto it = oneriler_.constFind(p.id);
  // A package without an entry is shown as still computing, so a new one never claims that there
  // is no suggestion before it has been asked.
  if (it == oneriler_.cend() || it->hesaplaniyor) {
    t.etiket(QStringLiteral("oneri"), QStringLiteral("Öneri hesaplanıyor..."), ogeler::Rol::ikincil);
  } else if (!it->oneri.kurye) {
    // Two reasons have their own text; any other value, an empty one included, is shown as "Adres
    // boş".
    const QString sebep = it->oneri.sebep.value_or(QString());
    t.etiket(QStringLiteral("oneri"),
             QStringLiteral("Öneri yok: ") +
                 (sebep == QLatin1String("kuryeYok") ? QStringLiteral("Sırada kurye yok")
                  : sebep == QLatin1String("dolu")   ? QStringLiteral("Sıradaki kuryelerin hepsi dolu")
                                                     : QStringLiteral("Adres boş")),
             ogeler::Rol::uyari);
  } else {
    t.ekle(Tur::Satir);
    t.etiket(QStringLiteral("oneri"),
             QStringLiteral("Öneri: ") + it->oneri.kurye->adSoyad() +
                 (it->oneri.dakika ? QStringLiteral(" (~%1 dk)").arg(*it->oneri.dakika) : QString()),
             ogeler::Rol::markaMetni)
        .esneme = 1;
    t.dugme(QStringLiteral("oneriUygula"), QStringLiteral("Öneriyi uygula"), ogeler::Rol::birincil,
            [ben, kp] {
              if (ben) bilesenler::arkada(ben->oneriUygula(*kp), ben);
            });
    t.ekle(Tur::Kapat);
  }
}

// The card's buttons: moving between the columns, editing, dispatching,
// assigning, removing the assignment, deleting, and the tracking link.
void HavuzSayfasi::kartDugmeleri(const HavuzPaketi &p, const KartPaketi &kp, bool hazirSutunu,
                                 KartTarifi &t) const {
  using Tur = havuz_sayfasi::detail::KartParcasi::Tur;
  QPointer<HavuzSayfasi> ben(const_cast<HavuzSayfasi *>(this));
  // Which buttons appear depends on the column, on whether a courier is set, on whether the
  // platform brings its own, and on the feature switches. The bar stays open until the closing
  // part at the end of this method.
  t.ekle(Tur::Dugmeler);
  if (hazirSutunu && kd("kHazir")) {
    auto &b = t.dugme(
        QStringLiteral("havuzaAl"), QStringLiteral("← Havuza al"), ogeler::Rol::sessiz,
        p.platformKuryesi() ? std::function<void()>() : [ben, kp] {
          if (ben) bilesenler::arkada(ben->tasi(*kp, false), ben);
        });
    if (p.platformKuryesi()) {
      // Kept visible but disabled, with the reason as its tip. It also has no tap, so nothing
      // could run even if it were pressed.
      b.etkin = false;
      b.ipucu = QStringLiteral("Platforma hazır bildirildi; geri alınamaz");
    }
  }
  if (!hazirSutunu) {
    if (kd("kRezerve") && !p.platformKuryesi())
      t.dugme(QStringLiteral("rezerve"), QStringLiteral("← Rezerve"), ogeler::Rol::sessiz, [ben, kp] {
        if (ben) bilesenler::arkada(ben->rezerveEt(*kp), ben);
      });
    if (kd("kHazir"))
      t.dugme(QStringLiteral("hazirYap"), QStringLiteral("Hazır →"), ogeler::Rol::birincil, [ben, kp] {
        if (ben) bilesenler::arkada(ben->tasi(*kp, true), ben);
      });
  }
  {
    auto &b = t.dugme(QStringLiteral("duzenle"), QStringLiteral("✎ Düzenle"), ogeler::Rol::sessiz, [ben, kp] {
      if (ben) bilesenler::arkada(ben->duzenle(*kp), ben);
    });
    // Editing is closed while a courier is set, and the tip says what to do first. When the
    // assignment is removed the button is enabled again through the same part.
    b.etkin = !p.kuryeTel;
    b.ipucu = p.kuryeTel ? QStringLiteral("Kuryeye atanmış: önce atamayı kaldırın")
                         : QStringLiteral("Müşteri bilgisi ve ürünler");
  }
  if (hazirSutunu && p.kuryeTel && kd("kDagitim"))
    t.dugme(QStringLiteral("dagitimaCikar"), QStringLiteral("Dağıtıma çıkar"), ogeler::Rol::basariDugmesi,
            [ben, kp] {
              if (ben) bilesenler::arkada(ben->dagitimaCikar(*kp), ben);
            });
  if (!p.kuryeTel && p.platformKuryesi()) {
    auto &b = t.dugme(QStringLiteral("kuryeAta"), QStringLiteral("Kurye ata"), ogeler::Rol::sessiz);
    b.etkin = false;
    b.ipucu = QStringLiteral("Platformun kuryesi götürür");
    if (hazirSutunu && kd("kHazir"))
      t.dugme(QStringLiteral("kuryeAldi"), QStringLiteral("Kurye aldı ✓"), ogeler::Rol::cizgili, [ben, kp] {
        if (ben) bilesenler::arkada(ben->sil(*kp, true), ben);
      });
  }
  if (!p.kuryeTel && !p.platformKuryesi() && kd("kAta")) {
    const auto it = ilanTalepleri_.constFind(p.id);
    // Both buttons open the same courier choice. With requests from couriers waiting, the label
    // shows how many there are.
    if (it != ilanTalepleri_.cend())
      t.dugme(QStringLiteral("talepler"), QStringLiteral("Talepleri gör (%1)").arg(it->liste.size()),
              ogeler::Rol::sessiz, [ben, kp] {
                if (ben) bilesenler::arkada(ben->kuryeAta(*kp), ben);
              });
    else
      t.dugme(QStringLiteral("kuryeAta"), QStringLiteral("Kurye ata"), ogeler::Rol::cizgili, [ben, kp] {
        if (ben) bilesenler::arkada(ben->kuryeAta(*kp), ben);
      });
  }
  if (p.kuryeTel && kd("kAtamaKaldir"))
    t.dugme(QStringLiteral("atamayiKaldir"), QStringLiteral("Atamayı kaldır"), ogeler::Rol::sessiz,
            [ben, kp] {
              if (ben) bilesenler::arkada(ben->atamayiKaldir(*kp), ben);
            });
  if (!p.kuryeTel && kd("kSil"))
    t.dugme(QStringLiteral("sil"), QStringLiteral("Sil"), ogeler::Rol::tehlikeCizgi, [ben, kp] {
      if (ben) bilesenler::arkada(ben->sil(*kp, false), ben);
    });
  t.ekle(Tur::Takip);
  t.ekle(Tur::Esneme);
  t.ekle(Tur::Kapat);
}

// The card of another member's package in the shared pool. It is simpler than kart: it is either
// kept as it is or made again whole, with no description for updates in place.
QWidget *HavuzSayfasi::yabanciKart(const HavuzPaketi &p, QWidget *ust) {
  // The column is part of the signature because a card belongs to its column: a package that moved
  // needs a new card there. The leading "y" sets it apart from signatures made by kartImzasi.
  const QString imza = QStringLiteral("y") + QString::number(vurgulu_ == p.id) + QString::number(kd("kAta")) +
                       QString::number(ust == hazirBolumu_);
  if (kartAyni(p, imza)) return kartlar_.value(p.id);
  if (auto it = kartlar_.constFind(p.id); it != kartlar_.cend() && *it) kartiSil(*it);
  // Without these entries kart cannot take this card for one of its own, should the same id later
  // come as an own package.
  kartPaketleri_.remove(p.id);
  kartDurumlari_.remove(p.id);
  QPointer<HavuzSayfasi> ben(this);
  const Json &h = p.ham();
  const Json y = p.yabanci().value_or(Json::object());
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("kart-") + p.id);
  k->setProperty("yabanci", true);
  const bool vurgu = vurgulu_ == p.id;
  ogeler::rolVer(k, vurgu ? ogeler::Rol::izlemeVurguKart : ogeler::Rol::izlemeKart,
                 QStringLiteral("QFrame#%1{border-radius:10px;}").arg(k->objectName()));
  auto *d = new QVBoxLayout(k);
  d->setSpacing(4);
  // An unnamed firm is shown with the general word "işletme", so the chip never ends in a bare
  // separator.
  const QString firmaAd = havuz::str(y, "firmaAd");
  d->addWidget(havuzEtiket(QStringLiteral("ortakCip"),
                           QStringLiteral("Ortak havuz · ") +
                               (firmaAd.isEmpty() ? QStringLiteral("işletme") : firmaAd),
                           ogeler::Rol::rozet, k),
               0, Qt::AlignLeft);
  QString baslik = havuz::adisyonBasligi(h);
  if (!p.musteriAdi().isEmpty()) {
    baslik += QStringLiteral("- ") + p.musteriAdi();
    if (!p.telefon().isEmpty()) baslik += QStringLiteral(" · ") + p.telefon();
  }
  d->addWidget(havuzEtiket(QStringLiteral("baslik"), baslik, ogeler::Rol::metin, k));
  d->addWidget(havuzEtiket(QStringLiteral("adres"), havuz::str(h, "adres"), ogeler::Rol::sonukBaglanti, k));
  if (!p.urunler().isEmpty())
    d->addWidget(havuzEtiket(QStringLiteral("urunler"), p.urunler(), ogeler::Rol::ikincil, k));
  {
    const QString gorunum = havuz::str(y, "gorunum");
    // Only what this view shows, one separator between each: a view without
    // the amount starts with the platform, not with a separator.
    QStringList parcalar;
    if (gorunum == QLatin1String("tam")) parcalar << para::tl2(json::gercek(p.genelToplam()));
    if (!p.platform().isEmpty()) parcalar << p.platform();
    if (!p.odemeTuru().isEmpty()) parcalar << p.odemeTuru();
    QString not_;
    // The supply note comes first and replaces the view note. Otherwise a half view of a Getir
    // package paid by "Nakit" reads "Getir · Nakit (yarı görünüm)", and a full view has no note.
    if (havuz_arka::tedarikPaketi(y))
      not_ = QStringLiteral("(firma siparişi · içerik gizli)");
    else if (gorunum != QLatin1String("tam"))
      not_ = QStringLiteral("(") +
             (gorunum == QLatin1String("yari") ? QStringLiteral("yarı") : QStringLiteral("sınırlı")) +
             QStringLiteral(" görünüm)");
    QString t = parcalar.join(QStringLiteral(" · "));
    if (!not_.isEmpty()) t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + not_;
    d->addWidget(havuzEtiket(QStringLiteral("tutar"), t, ogeler::Rol::ikincil, k));
  }
  // Either the courier's name or the assign button, never both; without kAta and without a courier
  // the card ends after the amount line.
  if (const auto kuryeAd = havuz_arka::yabanciKurye(y)) {
    d->addWidget(havuzEtiket(QStringLiteral("kurye"), QStringLiteral("Kurye: ") + *kuryeAd,
                             ogeler::Rol::markaMetni, k));
  } else if (kd("kAta")) {
    auto *b = havuzDugmesi(QStringLiteral("kuryeAta"), QStringLiteral("Kurye ata"), ogeler::Rol::cizgili, k);
    // A copy of the package is enough here, because any change in the raw record makes the card
    // anew and with it this handler.
    connect(b, &QPushButton::clicked, this, [ben, p] {
      if (ben) bilesenler::arkada(ben->kuryeAta(p), ben);
    });
    d->addWidget(b, 0, Qt::AlignLeft);
  }
  kartlar_.insert(p.id, k);
  kartImzalari_.insert(p.id, KartImzasi{imza, p.ham()});
  return k;
}

// Scrolls to a package's card and points at it for two seconds. It does nothing when the package
// has no card on screen, for example because a chip filters it out.
void HavuzSayfasi::paketeGit(const QString &id) {
  const auto it = kartlar_.constFind(id);
  if (it == kartlar_.cend() || !*it || !(*it)->isVisible()) return;
  // The vertical margin of half the viewport brings the card near the middle and not just inside
  // the edge. This comes before ciz, which may replace the card and change the map the iterator
  // belongs to.
  kaydirma_->ensureWidgetVisible(*it, 0, kaydirma_->viewport()->height() / 2);
  // A timer still running from an earlier call would end the new highlight too soon. Deleting null
  // is harmless on the first call.
  delete vurguSaati_;
  // vurgulu_ is part of both kinds of card signature, so the drawing below changes the card
  // pointed at and the one pointed at before, and leaves the others.
  vurgulu_ = id;
  ciz();
  vurguSaati_ = new QTimer(this);
  vurguSaati_->setSingleShot(true);
  connect(vurguSaati_, &QTimer::timeout, this, [this] {
    vurgulu_.reset();
    ciz();
  });
  vurguSaati_->start(2000);
}

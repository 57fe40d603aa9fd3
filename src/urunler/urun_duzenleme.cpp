/*
 * Builds the dialog that edits one product, with a panel that shows how long its preparation took,
 * and saves the result. The dialog reads the product into members and shared ingredient and option
 * objects; typing writes into those, adding or removing an entry redraws the rows from them, and
 * saving reads them back. The panel loads its measurement by itself and passes typed minutes to
 * the dialog through a callback. The caller awaits one function that opens the dialog and tells
 * whether it was accepted, which happens once every write has gone through.
 */
#include "urunler/urun_duzenleme.h"

#include <QCheckBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "veri/urun_islemleri.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace urunler_sayfasi::detail {

namespace {

// Plain text keeps a "<" or "&" typed into an ingredient's name from being read as markup when the
// preview shows it.
QLabel *duzenlemeEtiketi(const QString &m, QWidget *ust, ogeler::Rol r = ogeler::Rol::metin,
                         const QString &olcu = {}) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, r, olcu);
  return l;
}

QLineEdit *duzenlemeAlani(const QString &ipucu, QWidget *ust, const QString &ad = {}) {
  auto *a = new QLineEdit(ust);
  if (!ad.isEmpty()) a->setObjectName(ad);
  stok_ortak::girdi(a, ipucu);
  return a;
}

// The small dense field of the option chips (12 pt).
QLineEdit *kucukAlan(const QString &ilk, std::function<void(QString)> degisti, const QString &ipucu,
                     int genislik, QWidget *ust) {
  auto *a = new QLineEdit(ilk, ust);
  a->setPlaceholderText(ipucu);
  a->setFixedWidth(genislik);
  ogeler::rol(a, ogeler::Rol::koyuCerceveliAlan,
              QStringLiteral("QLineEdit{font-size:12pt;padding:1px 4px;border-radius:4px;}"));
  // textEdited reports typing but not setText, so the starting value does not call back. The field
  // is also the connection's context, which ends the callback together with the field.
  QObject::connect(a, &QLineEdit::textEdited, a, [degisti](const QString &t) { degisti(t); });
  return a;
}

QToolButton *silDugmesi(const QString &ipucu, QWidget *ust) {
  auto *b = new QToolButton(ust);
  b->setText(QStringLiteral("✕"));
  b->setToolTip(ipucu);
  ogeler::rol(b, ogeler::Rol::tehlikeCizgi, QStringLiteral("border:none;font-size:13px;padding:0 4px;"));
  return b;
}

// Matches anywhere in the name and ignores case: typing "su" also offers "Maden Suyu". The
// completer belongs to the object passed in.
QCompleter *iceren(const QStringList &adlar, QObject *ust) {
  auto *c = new QCompleter(adlar, ust);
  c->setCaseSensitivity(Qt::CaseInsensitive);
  c->setFilterMode(Qt::MatchContains);
  return c;
}

// The bar chart of the hourly averages.
class CubukGrafigi : public QWidget {
 public:
  CubukGrafigi(QList<HazirlikSuresi::Cubuk> c, QWidget *ust) : QWidget(ust), c_(std::move(c)) {
    setObjectName(QStringLiteral("hazirlikGrafigi"));
    setFixedHeight(70);
    // Each bar owns a column 22 pixels wide, so 12 bars ask for 264. paintEvent and the tooltip
    // lookup count with the same 22; the three must change together.
    setMinimumWidth(int(c_.size()) * 22);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    const QFontMetrics fm(f);
    // The top of the hour labels' row, and the line the bars stand on. Bars grow upwards from it,
    // so a bar's top is this value less its height.
    const int taban = height() - fm.height();
    for (int i = 0; i < c_.size(); ++i) {
      const auto &c = c_[i];
      const int x = i * 22;
      p.setPen(tema::renk(tema::Rol::metinIkincil));
      p.drawText(QRect(x, taban, 22, fm.height()), Qt::AlignCenter, c.alt);
      // The 16 pixels of the bar leave 3 free on both sides of its column: bar 2 has its column at
      // 44 and is filled from 47 on.
      const QRect cubuk(x + 3, taban - c.yukseklik, 16, c.yukseklik);
      p.fillRect(cubuk, tema::renk(c.asiyor ? tema::Rol::hata : tema::Rol::basari));
      p.drawText(QRect(x, cubuk.top() - fm.height(), 22, fm.height()), Qt::AlignCenter, c.ust);
    }
  }
  // The tooltip text is chosen just before QWidget::event shows it, so one widget can give each
  // bar its own text. A mouse position of 50 divides to column 2.
  bool event(QEvent *e) override {
    if (e->type() == QEvent::ToolTip) {
      auto *h = static_cast<QHelpEvent *>(e);
      const int i = h->pos().x() / 22;
      if (i >= 0 && i < c_.size()) setToolTip(c_[i].ipucu);
    }
    return QWidget::event(e);
  }

 private:
  QList<HazirlikSuresi::Cubuk> c_;
};

}  // namespace

// ---------------------------------------------------------------- minutes

HazirlikSuresi::HazirlikSuresi(QString kod, qint64 urun, QString dakika, std::function<void(QString)> degisti,
                               QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), urun_(urun), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("hazirlikSuresi"));
  // The rule names the frame by the object name set above, which keeps the rounded border off the
  // widgets inside it.
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("QFrame#hazirlikSuresi{border-radius:8px;}"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(10, 8, 10, 8);
  auto *sol = new QVBoxLayout;
  sol->addWidget(duzenlemeEtiketi(QStringLiteral("Hazırlanma süresi"), this, ogeler::Rol::etiket));
  auto *alanSatiri = new QHBoxLayout;
  alan_ = new QLineEdit(dakika, this);
  alan_->setObjectName(QStringLiteral("dakika"));
  alan_->setPlaceholderText(QStringLiteral("—"));
  alan_->setFixedWidth(64);
  alanSatiri->addWidget(alan_);
  alanSatiri->addWidget(duzenlemeEtiketi(QStringLiteral(" dk"), this));
  alanSatiri->addStretch(1);
  sol->addLayout(alanSatiri);
  yaz_ = new QPushButton(QStringLiteral("ortalamayı yaz"), this);
  yaz_->setObjectName(QStringLiteral("ortalamayiYaz"));
  ogeler::rol(yaz_, ogeler::Rol::baglanti, QStringLiteral("font-size:12px;"));
  sol->addWidget(yaz_);
  sol->addStretch(1);
  h->addLayout(sol);
  auto *sag = new QVBoxLayout;
  auto *ust1 = new QHBoxLayout;
  ust1->addWidget(duzenlemeEtiketi(QStringLiteral("Ölçülen ortalama:"), this, ogeler::Rol::orta));
  cip7_ = new QPushButton(QStringLiteral("haftalık"), this);
  cip30_ = new QPushButton(QStringLiteral("aylık"), this);
  for (auto *c : {cip7_, cip30_}) {
    c->setCheckable(true);
    ogeler::rol(c, ogeler::Rol::sessiz,
                QStringLiteral("QPushButton{border-radius:12px;padding:2px 10px;font-size:12px;}"));
    ust1->addWidget(c);
  }
  connect(cip7_, &QPushButton::clicked, this, [this] { gunSec(7); });
  connect(cip30_, &QPushButton::clicked, this, [this] { gunSec(30); });
  ortalama_ = duzenlemeEtiketi(QString(), this, ogeler::Rol::metin, QStringLiteral("font-weight:bold;"));
  ortalama_->setObjectName(QStringLiteral("ortalama"));
  adet_ = duzenlemeEtiketi(QString(), this, ogeler::Rol::ikincil);
  adet_->setObjectName(QStringLiteral("adet"));
  ust1->addWidget(ortalama_);
  ust1->addWidget(adet_);
  ust1->addStretch(1);
  sag->addLayout(ust1);
  bos_ = duzenlemeEtiketi(QStringLiteral("Henüz ölçüm yok; Siparişler'de \"Hazır\"a basıldıkça dolar."), this,
                          ogeler::Rol::ikincil);
  bos_->setWordWrap(true);
  sag->addWidget(bos_);
  grafik_ = new QWidget(this);
  auto *gy = new QHBoxLayout(grafik_);
  gy->setContentsMargins(0, 0, 0, 0);
  sag->addWidget(grafik_);
  h->addLayout(sag, 1);

  // dakikaTemizle yields two texts: one for the field and one for the owner's callback. ciz
  // follows because the minutes are also the limit that colours the bars and decide whether the
  // button for the average shows.
  connect(alan_, &QLineEdit::textEdited, this, [this](const QString &t) {
    const Dakika d = dakikaTemizle(t);
    // Written back only when the cleaning changed something, since setText moves the cursor to the
    // end. It does not emit textEdited, so this handler is not entered again.
    if (d.alan != t) alan_->setText(d.alan);
    if (degisti_) degisti_(d.verilen);
    ciz();
  });
  connect(yaz_, &QPushButton::clicked, this, [this] {
    if (!sonuc_ || !sonuc_->ortalama) return;
    const QString m = ortalamaYazisi(*sonuc_->ortalama);
    alan_->setText(m);
    // setText above does not emit textEdited, so the owner has to be told here; otherwise the
    // dialog would save the old minutes.
    if (degisti_) degisti_(m);
    ciz();
  });
  // Draws the state without a measurement first, then starts the read that fills it in. ciz
  // touches the chips, labels and chart, so it has to come after all of them are built.
  ciz();
  bilesenler::arkada(oku(), this);
}

QPushButton *HazirlikSuresi::cip(int gun) const { return gun == 30 ? cip30_ : cip7_; }

// Any value but 30 means 7 days. ciz runs before the read so that the chips change at once; until
// the answer comes, the figures of the previous window stay on screen.
void HazirlikSuresi::gunSec(int gun) {
  gun_ = gun == 30 ? 30 : 7;
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> HazirlikSuresi::oku() {
  // No measurement to show on a failure: the chips and the field stay
  // usable. An answer for a window no longer chosen is dropped.
  const auto c = co_await bilesenler::Arkada::bekle(
      okuyucu_, urunler_arka::hazirlikOlcumuOku(kod_, urun_, gun_), [this](std::exception_ptr) {
        // Clearing the result hides the figures of the earlier window, which would otherwise stand
        // under the newly chosen chip. okundu is emitted here as well as after a success, in both
        // cases after the redraw.
        sonuc_.reset();
        ciz();
        Q_EMIT okundu();
      });
  // Empty after a failure, which the handler above has already drawn, or when the answer was
  // dropped.
  if (!c) co_return;
  sonuc_ = *c;
  ciz();
  Q_EMIT okundu();
}

// Redraws the panel from gun_, sonuc_ and the field's text alone. It tells three states apart: no
// measurement, a measurement without orders, and one with figures. Setting both chips here makes
// them behave as a pair, since a click on a checkable button toggles just that one.
void HazirlikSuresi::ciz() {
  cip7_->setChecked(gun_ == 7);
  cip30_->setChecked(gun_ == 30);
  // An empty measurement stands in while there is none, so the lines below can read s without
  // testing each time. It has to live as long as the reference.
  const urunler_arka::HazirlikOlcumu bos;
  const urunler_arka::HazirlikOlcumu &s = sonuc_ ? *sonuc_ : bos;
  const double adet = s.adet;
  // Offered only for an empty field, so the average cannot replace minutes that someone typed.
  yaz_->setVisible(sonuc_ && s.ortalama && alan_->text().isEmpty());
  if (sonuc_ && adet > 0 && s.ortalama) {
    // The copy is needed because replace works in place and the measurement is read-only here.
    // "12.5" is shown as "12,5 dk".
    ortalama_->setText(QString(s.ortalamaMetni).replace(QLatin1Char('.'), QLatin1Char(',')) +
                       QStringLiteral(" dk"));
    ortalama_->show();
  } else {
    ortalama_->clear();
    ortalama_->hide();
  }
  if (sonuc_) {
    adet_->setText(QStringLiteral("(") + s.adetMetni + QStringLiteral(" sipariş)"));
    adet_->show();
  } else {
    adet_->hide();
  }
  // Needs an answer that counts zero orders. While the read is running or after it failed the hint
  // stays hidden, as nothing is known about the orders then.
  bos_->setVisible(sonuc_ && adet == 0);
  cubuklar_.clear();
  const QList<urunler_arka::SaatOlcumu> &saatler = s.saatler;
  // The largest average sets the scale, with 1 as its lower bound, which rules out a division by
  // zero. Averages of 5, 10 and 20 give bars of 9, 18 and 36 pixels; a lone 0.5 gives 18 rather
  // than the full height.
  double olcek = 1;
  for (const urunler_arka::SaatOlcumu &e : saatler) olcek = std::max(olcek, e.ortalama);
  bool sayiVar = false;
  const double sinir = alan_->text().toDouble(&sayiVar);
  for (const urunler_arka::SaatOlcumu &e : saatler) {
    const double o = e.ortalama;
    Cubuk c;
    c.yukseklik = int(std::lround(36 * (o / olcek)));
    // A bar exceeds the limit only when it is strictly above the typed minutes: with 12 in the
    // field, 12 keeps the normal colour and 12.5 does not. An empty field or text that is not a
    // number sets no limit.
    c.asiyor = sayiVar && !alan_->text().isEmpty() && o > sinir;
    c.ust = ortalamaYazisi(o);
    c.alt = stok_ortak::iki2(e.saat);
    c.ipucu = e.saatMetni + QStringLiteral(":00 · ort. ") + e.ortalamaMetni + QStringLiteral(" dk · ") +
              e.adetMetni + QStringLiteral(" sipariş");
    cubuklar_ << c;
  }
  // A chart takes its bars once, in its constructor, so new figures or a new limit need a new
  // chart instead of an update.
  bilesenler::duzeniBosalt(grafik_->layout());
  if (!cubuklar_.isEmpty()) {
    grafik_->layout()->addWidget(new CubukGrafigi(cubuklar_, grafik_));
    grafik_->show();
  } else {
    grafik_->hide();
  }
}

// ---------------------------------------------------------------- editor

UrunDuzenleme::UrunDuzenleme(DuzenlemeGirdisi girdi, QWidget *ust)
    : QDialog(ust), g_(std::move(girdi)), u_(urunler_arka::duzenlenenUrun(g_.urun)) {
  setObjectName(QStringLiteral("urunDuzenleme"));
  setMaximumSize(760, 860);
  // as tall as its fields, within the screen and the most above (the kit
  // sizes it when shown)
  setMinimumWidth(760);
  // The profile decides which sections are built below. The layouts, preview and description box
  // of a section left out stay null, and ciz, kaydetDurumu and kaydet test for that.
  alan_ = urunAlanlari(g_.profil);
  hazirlik_ = u_.hazirlikDk;
  istasyonMetni_ = u_.istasyon;
  // Both lists hold shared pointers. The rows' handlers keep copies of them, so typing changes the
  // very objects that kaydet writes out later.
  ic_ = urunler_arka::icerikleriOku(u_.icerikler);
  ek_ = urunler_arka::ekstralariOku(u_.ekstralar);

  auto *y = new QVBoxLayout(this);
  auto *bas = new QHBoxLayout;
  bas->addWidget(duzenlemeEtiketi(QStringLiteral("Ürünü düzenle"), this, ogeler::Rol::metin,
                                  QStringLiteral("font-size:18px;font-weight:bold;")),
                 1);
  auto *kapat = new QToolButton(this);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setText(QStringLiteral("✕"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  connect(kapat, &QToolButton::clicked, this, &QDialog::reject);
  bas->addWidget(kapat);
  y->addLayout(bas);

  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  auto *govde = new QWidget(kaydirma);
  kaydirma->setWidget(govde);
  auto *gy = new QVBoxLayout(govde);
  gy->setSpacing(10);

  auto *s1 = new QHBoxLayout;
  ad_ = duzenlemeAlani(QStringLiteral("Ürün adı"), govde, QStringLiteral("ad"));
  ad_->setText(u_.ad);
  fiyat_ = duzenlemeAlani(QStringLiteral("Fiyat (TL)"), govde, QStringLiteral("fiyat"));
  fiyat_->setText(fiyatYazi(u_.fiyat));
  s1->addWidget(ad_, 2);
  s1->addWidget(fiyat_, 1);
  gy->addLayout(s1);
  auto *s2 = new QHBoxLayout;
  kategori_ = duzenlemeAlani(QStringLiteral("Kategori"), govde, QStringLiteral("kategori"));
  kategori_->setText(g_.kategori);
  kategori_->setCompleter(iceren(g_.kategoriler, kategori_));
  aktif_ = new QCheckBox(QStringLiteral("Satışta"), govde);
  aktif_->setObjectName(QStringLiteral("satista"));
  aktif_->setChecked(u_.aktif);
  s2->addWidget(kategori_, 2);
  s2->addWidget(aktif_, 1);
  gy->addLayout(s2);

  if (alan_.hazirlik) {
    // The callback keeps the minutes in hazirlik_, which is what kaydet reads; the panel's field
    // is not asked again.
    sure_ = new HazirlikSuresi(
        g_.kod, id(), hazirlik_, [this](QString m) { hazirlik_ = std::move(m); }, govde);
    gy->addWidget(sure_);
  }
  if (alan_.istasyon) {
    auto *s = new QHBoxLayout;
    s->addWidget(duzenlemeEtiketi(QStringLiteral("Mutfak istasyonu  "), govde));
    istasyon_ =
        duzenlemeAlani(QStringLiteral("ör. ") + satis_ortak::ornek(g_.profil, QStringLiteral("istasyon")),
                       govde, QStringLiteral("istasyon"));
    istasyon_->setFixedWidth(240);
    istasyon_->setMaxLength(30);
    istasyon_->setText(istasyonMetni_);
    istasyon_->setCompleter(iceren(g_.istasyonlar, istasyon_));
    // textChanged instead of textEdited, because a name picked from the completer is put in with
    // setText, and that would otherwise not reach istasyonMetni_.
    connect(istasyon_, &QLineEdit::textChanged, this, [this](const QString &t) { istasyonMetni_ = t; });
    s->addWidget(istasyon_);
    s->addStretch(1);
    gy->addLayout(s);
  }
  // A product has either a free description or one composed from its ingredients and extras, so
  // just one of the two forms is built.
  if (!alan_.icerik) {
    aciklama_ = new QPlainTextEdit(govde);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aciklama_->setPlaceholderText(QStringLiteral("ör. ") +
                                  satis_ortak::ornek(g_.profil, QStringLiteral("icerik")));
    aciklama_->setPlainText(u_.aciklama);
    aciklama_->setFixedHeight(aciklama_->fontMetrics().lineSpacing() * 3 + 14);
    gy->addWidget(duzenlemeEtiketi(QStringLiteral("Açıklama"), govde, ogeler::Rol::etiket));
    gy->addWidget(aciklama_);
    auto *sayac = duzenlemeEtiketi(QString(), govde, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
    sayac->setAlignment(Qt::AlignRight);
    gy->addWidget(sayac);
    // Cuts the text to 500 and updates the counter. Setting the shortened text emits textChanged
    // and runs this once more inside itself: after a paste of 620 characters the inner run finds
    // 500, cuts nothing and ends. setPlainText puts the cursor at the start, hence the move to the
    // end.
    auto sinir = [this, sayac] {
      const QString t = aciklama_->toPlainText();
      if (t.size() > 500) {
        aciklama_->setPlainText(t.left(500));
        aciklama_->moveCursor(QTextCursor::End);
      }
      sayac->setText(QStringLiteral("%1/500").arg(aciklama_->toPlainText().size()));
    };
    connect(aciklama_, &QPlainTextEdit::textChanged, this, sinir);
    // Run once by hand, because the stored text was set before the connection was made; it fills
    // the counter and cuts a stored text that is too long.
    sinir();
  } else {
    auto kutuYap = [govde](const QString &baslik) {
      auto *k = new QFrame(govde);
      ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;"));
      auto *ky = new QVBoxLayout(k);
      ky->addWidget(duzenlemeEtiketi(baslik, k, ogeler::Rol::etiket, QStringLiteral("font-weight:600;")));
      return std::make_pair(k, ky);
    };
    auto [onKutu, onDuzen] = kutuYap(QStringLiteral("Açıklama (aşağıdaki seçimlerden oluşur)"));
    onizleme_ = duzenlemeEtiketi(QString(), onKutu);
    onizleme_->setObjectName(QStringLiteral("onizleme"));
    onizleme_->setWordWrap(true);
    onDuzen->addWidget(onizleme_);
    gy->addWidget(onKutu);
    auto [icKutu, icDuzen] = kutuYap(QStringLiteral("İçerik"));
    // The rows get a layout of their own, apart from the title and the add button, so that ciz can
    // empty it without removing those.
    icerikDuzeni_ = new QVBoxLayout;
    icDuzen->addLayout(icerikDuzeni_);
    auto *icEkle = new QPushButton(QStringLiteral("+ İçerik ekle"), icKutu);
    icEkle->setObjectName(QStringLiteral("icerikEkle"));
    ogeler::rol(icEkle, ogeler::Rol::baglanti);
    connect(icEkle, &QPushButton::clicked, this, &UrunDuzenleme::icerikEkle);
    icDuzen->addWidget(icEkle, 0, Qt::AlignLeft);
    gy->addWidget(icKutu);
    auto [ekKutu, ekDuzen] =
        kutuYap(QStringLiteral("Ekstra (seçilince fiyata eklenir; fiyatsız = ücretsiz)"));
    ekstraDuzeni_ = new QVBoxLayout;
    ekDuzen->addLayout(ekstraDuzeni_);
    auto *ekEkle = new QPushButton(QStringLiteral("+ Ekstra ekle"), ekKutu);
    ekEkle->setObjectName(QStringLiteral("ekstraEkle"));
    ogeler::rol(ekEkle, ogeler::Rol::baglanti);
    connect(ekEkle, &QPushButton::clicked, this, &UrunDuzenleme::ekstraEkle);
    ekDuzen->addWidget(ekEkle, 0, Qt::AlignLeft);
    gy->addWidget(ekKutu);
  }
  gy->addStretch(1);
  // The error label and the buttons are added outside the scroll area, so they stay in view
  // however long the fields become.
  y->addWidget(kaydirma, 1);

  hataEtiketi_ = duzenlemeEtiketi(QString(), this, ogeler::Rol::hata);
  hataEtiketi_->setObjectName(QStringLiteral("duzenlemeHatasi"));
  hataEtiketi_->setWordWrap(true);
  y->addWidget(hataEtiketi_);
  auto *alt = new QHBoxLayout;
  alt->addStretch(1);
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
  kaydet_ = new QPushButton(QStringLiteral("Kaydet"), this);
  kaydet_->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet_, ogeler::Rol::birincil);
  connect(kaydet_, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
  alt->addWidget(vazgec);
  alt->addWidget(kaydet_);
  y->addLayout(alt);
  // Connected after the error label and the save button exist, since kaydetDurumu uses both. The
  // name was filled in earlier, and ciz below sets the first state.
  connect(ad_, &QLineEdit::textChanged, this, [this] { kaydetDurumu(); });
  ciz();
}

qint64 UrunDuzenleme::id() const { return u_.idSayi; }

// Refreshes what depends on the typed data without touching the rows: the save button, the error
// and the composed description. A name of spaces alone counts as empty and keeps saving disabled,
// as does a save in progress.
void UrunDuzenleme::kaydetDurumu() {
  kaydet_->setEnabled(!kaydediliyor_ && !ad_->text().trimmed().isEmpty());
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  if (onizleme_) {
    const QString m = icerikMetni(ic_, ek_);
    onizleme_->setText(m.isEmpty() ? QStringLiteral("İçerik ekleyince burada görünür.") : m);
    ogeler::rol(onizleme_, m.isEmpty() ? ogeler::Rol::sonuk : ogeler::Rol::metin);
  }
}

// Builds every row anew from ic_ and ek_, which replaces the field being typed in. Handlers for
// typing in a row therefore call kaydetDurumu at most, and this is kept for changes to the rows
// themselves.
void UrunDuzenleme::ciz() {
  if (icerikDuzeni_) {
    bilesenler::duzeniBosalt(icerikDuzeni_);
    for (const IcerikP &c : ic_) icerikDuzeni_->addWidget(icerikBlogu(c, icerikDuzeni_->parentWidget()));
  }
  if (ekstraDuzeni_) {
    bilesenler::duzeniBosalt(ekstraDuzeni_);
    for (const SecenekP &e : ek_) ekstraDuzeni_->addWidget(ekstraSatiri(e, ekstraDuzeni_->parentWidget()));
  }
  kaydetDurumu();
}

void UrunDuzenleme::icerikEkle() {
  ic_ << std::make_shared<Icerik>();
  ciz();
}

void UrunDuzenleme::ekstraEkle() {
  ek_ << std::make_shared<Secenek>();
  ciz();
}

void UrunDuzenleme::turSec(const IcerikP &ic, const std::optional<QString> &tur) {
  // The qualification is needed: inside the class the bare name finds this member instead of the
  // free function. The rows are rebuilt only when that function reports true.
  if (detail::turSec(*ic, tur)) ciz();
}

// Builds the row of one ingredient: name, kind buttons and, below them, the options of the chosen
// kind. The handlers capture the shared pointer by value, so the entry outlives its removal from
// ic_ for as long as a handler still holds it.
QWidget *UrunDuzenleme::icerikBlogu(const IcerikP &c, QWidget *ust) {
  auto *w = new QFrame(ust);
  w->setObjectName(QStringLiteral("icerikBlogu"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 4, 0, 4);
  auto *s1 = new QHBoxLayout;
  auto *ad = duzenlemeAlani(QStringLiteral("ör. ") + satis_ortak::ornek(g_.profil, QStringLiteral("icerik")),
                            w, QStringLiteral("icerikAdi"));
  ad->setText(c->ad);
  connect(ad, &QLineEdit::textEdited, this, [this, c](const QString &t) {
    c->ad = t;
    kaydetDurumu();
  });
  s1->addWidget(ad, 1);
  // The free amount belongs to the kind without a value, the low or plenty choice; the other kinds
  // carry their amounts in the options' names, such as "150 gr".
  if (!c->tur) {
    auto *miktar = duzenlemeAlani(QStringLiteral("miktar (ör. 100 gr)"), w, QStringLiteral("miktar"));
    miktar->setFixedWidth(110);
    miktar->setText(c->miktar);
    connect(miktar, &QLineEdit::textEdited, this, [this, c](const QString &t) {
      c->miktar = t;
      kaydetDurumu();
    });
    s1->addWidget(miktar);
  }
  const QList<QPair<QString, std::optional<QString>>> turler = {
      {QStringLiteral("Az / bol"), std::nullopt},
      {QStringLiteral("Adet"), QStringLiteral("adet")},
      {QStringLiteral("Gramaj"), QStringLiteral("gramaj")}};
  for (const auto &[etiket, tur] : turler) {
    auto *b = new QToolButton(w);
    b->setObjectName(QStringLiteral("tur_") + tur.value_or(QStringLiteral("azbol")));
    b->setText(etiket);
    b->setCheckable(true);
    b->setChecked(c->tur == tur);
    ogeler::rol(b, c->tur == tur ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
                QStringLiteral("padding:2px 8px;"));
    // tur is a structured binding, which a plain capture does not accept before C++20, so the
    // lambda makes its own copy by name.
    connect(b, &QToolButton::clicked, this, [this, c, tur = tur] { turSec(c, tur); });
    s1->addWidget(b);
  }
  auto *sil = silDugmesi(QStringLiteral("İçeriği sil"), w);
  sil->setObjectName(QStringLiteral("icerikSil"));
  connect(sil, &QToolButton::clicked, this, [this, c] {
    // Shared pointers compare by address, so exactly this entry goes even when another has the
    // same text.
    ic_.removeOne(c);
    ciz();
  });
  s1->addWidget(sil);
  y->addLayout(s1);

  // The options flow onto further lines when the block's width runs out;
  // each option's fields stay together as one chip.
  auto *satir2 = new QWidget(w);
  satir2->setObjectName(QStringLiteral("secenekSatiri"));
  auto *s2 = new ogeler::AkisDuzeni(satir2, 4);
  const auto cip = [satir2, s2] {
    auto *kap = new QWidget(satir2);
    auto *l = new QHBoxLayout(kap);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    s2->addWidget(kap);
    return std::pair{kap, l};
  };
  const bool azBol = !c->tur;
  // The kind is read only after azBol has ruled out the empty case. A kind other than the two
  // known ones still gets the general label and, below, the list of options.
  const QString etiket = azBol ? QStringLiteral("Siparişte yok / az / bol seçilir. Fiyat farkı:")
                         : *c->tur == QLatin1String("adet")   ? QStringLiteral("Adet seçenekleri:")
                         : *c->tur == QLatin1String("gramaj") ? QStringLiteral("Gramaj seçenekleri:")
                                                              : QStringLiteral("Seçenekler:");
  s2->addWidget(duzenlemeEtiketi(etiket, satir2, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  if (azBol) {
    for (const QString &ad2 : {QStringLiteral("az"), QStringLiteral("bol")}) {
      const auto [k, kl] = cip();
      kl->addWidget(duzenlemeEtiketi(ad2 + QStringLiteral(" +"), k));
      // Drawing looks the option up with false and accepts an empty result, which leaves the price
      // blank. The typing handler passes true and uses the result without a test, so that call has
      // to yield an option.
      const SecenekP mevcut = secenekBul(*c, ad2, false);
      auto *f = kucukAlan(
          mevcut ? mevcut->fiyat : QString(),
          [c, ad2](QString t) { secenekBul(*c, ad2, true)->fiyat = std::move(t); }, QStringLiteral("0"), 52,
          k);
      f->setObjectName(QStringLiteral("fiyat_") + ad2);
      kl->addWidget(f);
      kl->addWidget(duzenlemeEtiketi(QStringLiteral(" TL"), k));
    }
  } else {
    const QString ipucu =
        *c->tur == QLatin1String("gramaj") ? QStringLiteral("150 gr") : QStringLiteral("2 adet");
    // Here the options are a free list that can grow and shrink, unlike the fixed pair above, so
    // each chip also has a name field and a delete button. Both fields write directly into the
    // option they were drawn from.
    for (const SecenekP &o : c->secenekler) {
      const auto [k, kl] = cip();
      auto *ad2 = kucukAlan(
          o->ad, [o](QString t) { o->ad = std::move(t); }, ipucu, 70, k);
      ad2->setObjectName(QStringLiteral("secenekAdi"));
      kl->addWidget(ad2);
      kl->addWidget(duzenlemeEtiketi(QStringLiteral(" +"), k));
      auto *f = kucukAlan(
          o->fiyat, [o](QString t) { o->fiyat = std::move(t); }, QStringLiteral("0"), 52, k);
      f->setObjectName(QStringLiteral("secenekFiyati"));
      kl->addWidget(f);
      kl->addWidget(duzenlemeEtiketi(QStringLiteral(" TL"), k));
      auto *x = silDugmesi(QString(), k);
      x->setObjectName(QStringLiteral("secenekSil"));
      connect(x, &QToolButton::clicked, this, [this, c, o] {
        c->secenekler.removeOne(o);
        ciz();
      });
      kl->addWidget(x);
    }
    auto *yeni = new QPushButton(QStringLiteral("+ seçenek"), satir2);
    yeni->setObjectName(QStringLiteral("secenekEkle"));
    ogeler::rol(yeni, ogeler::Rol::baglanti, QStringLiteral("font-size:12px;"));
    connect(yeni, &QPushButton::clicked, this, [this, c] {
      c->secenekler << std::make_shared<Secenek>();
      ciz();
    });
    s2->addWidget(yeni);
  }
  y->addWidget(satir2);
  return w;
}

// The row of one extra, tied to its entry in the same way as an ingredient's row. A changed name
// refreshes the composed description; the price is kept as typed until ekstralariYaz receives it
// on saving.
QWidget *UrunDuzenleme::ekstraSatiri(const SecenekP &e, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("ekstraSatiri"));
  auto *s = new QHBoxLayout(w);
  s->setContentsMargins(0, 2, 0, 2);
  auto *ad = duzenlemeAlani(QStringLiteral("ör. ") + satis_ortak::ornek(g_.profil, QStringLiteral("ekstra")),
                            w, QStringLiteral("ekstraAdi"));
  ad->setText(e->ad);
  connect(ad, &QLineEdit::textEdited, this, [this, e](const QString &t) {
    e->ad = t;
    kaydetDurumu();
  });
  s->addWidget(ad, 1);
  auto *f = duzenlemeAlani(QStringLiteral("+ TL"), w, QStringLiteral("ekstraFiyati"));
  f->setFixedWidth(80);
  f->setText(e->fiyat);
  connect(f, &QLineEdit::textEdited, this, [e](const QString &t) { e->fiyat = t; });
  s->addWidget(f);
  auto *sil = silDugmesi(QStringLiteral("Ekstrayı sil"), w);
  sil->setObjectName(QStringLiteral("ekstraSil"));
  connect(sil, &QToolButton::clicked, this, [this, e] {
    ek_.removeOne(e);
    ciz();
  });
  s->addWidget(sil);
  return w;
}

QCoro::Task<> UrunDuzenleme::kaydet() {
  // The dialog can be destroyed while a call below is awaited. This pointer then turns null, and
  // the coroutine must not touch a member any more.
  QPointer<UrunDuzenleme> ben(this);
  // Stops a second save that was started before the first one finished; the disabled button alone
  // covers only clicks.
  if (kaydediliyor_) co_return;
  // The price is checked before the save is marked as running, so after an error the button stays
  // usable and the user can correct the number and try again.
  const auto fiyat = fiyatOku(fiyat_->text());
  if (!fiyat) {
    hata_ = QStringLiteral("Fiyat sayı olmalı.");
    kaydetDurumu();
    co_return;
  }
  kaydediliyor_ = true;
  hata_.clear();
  kaydetDurumu();
  // From here to the calls everything is copied or worked out into locals. The calls after the
  // first one use these alone, because the dialog may be gone by then.
  const QString kod = g_.kod;
  const qint64 urun = id();
  const Alanlar alan = alan_;
  // The composed text is made afresh from the same lists that are written below, so the
  // description and the ingredients agree.
  const QString aciklama =
      alan.icerik ? icerikMetni(ic_, ek_) : (aciklama_ ? aciklama_->toPlainText() : QString());
  const Json dk = dakikaDegeri(hazirlik_);
  // A station of spaces alone becomes empty here and is sent as a JSON null.
  const QString istMetni = istasyonMetni_.trimmed();
  // Worked out before the calls: GCC destroys a temporary of a conditional
  // inside a co_await twice.
  const Json ist = istMetni.isEmpty() ? Json(nullptr) : Json(json::ss(istMetni));
  const Json icerikler = icerikleriYaz(ic_);
  const Json ekstralar = ekstralariYaz(ek_);
  bool tamam = false;
  try {
    // The calls run one after another, and an exception skips those that remain. Pressing save
    // again starts over from this first call.
    co_await urunler_sayfasi::islem::urunKaydet(kod, u_.id, kategori_->text().trimmed(),
                                                ad_->text().trimmed(), *fiyat, aciklama, aktif_->isChecked());
    // The three calls from here on follow the profile's sections, so nothing is written for a
    // section the user was not shown.
    if (alan.hazirlik) co_await urunler_sayfasi::islem::hazirlikYaz(kod, urun, dk);
    if (alan.istasyon) co_await urunler_sayfasi::islem::istasyonAyarla(kod, urun, ist);
    if (alan.icerik) co_await urunler_sayfasi::islem::icerikKaydet(kod, urun, icerikler, ekstralar);
    tamam = true;
  } catch (...) {
    // The exception becomes the text that kaydetDurumu shows below; without a dialog there is
    // nobody to show it to.
    if (ben) hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // Released after success and failure alike, so a failed save leaves the dialog open with its
  // error and an enabled button. accept comes last, as it closes the dialog.
  kaydediliyor_ = false;
  kaydetDurumu();
  if (tamam) accept();
}

// The input is taken by value, so it belongs to the coroutine and is then moved into the dialog.
// Any result other than Accepted, such as the cancel button's, gives false.
QCoro::Task<bool> urunuDuzenle(QWidget *baglam, DuzenlemeGirdisi girdi) {
  auto *d = new UrunDuzenleme(std::move(girdi), baglam);
  const int sonuc = co_await bilesenler::disaTiklayincaKapananBekle(d);
  co_return sonuc == QDialog::Accepted;
}

}  // namespace urunler_sayfasi::detail

/*
 * Draws the settings box of the headquarters system and carries out the switch in both directions.
 * ciz rebuilds the whole card from the shared headquarters state and from the box's own step,
 * error text and busy flag; a change of the shared state, a wizard step and the start and end of a
 * switch all lead back to it. Only the name field is carried from one drawing to the next, so that
 * the typed name is still there when _gec sends it at the last step. The way back to a single
 * business is a free coroutine that needs no box.
 */
#include "isletme_ayar/isletme_ayar_merkez.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_isletme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "ortak/ogeler/rol.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"

namespace {

using ogeler::Rol;

// Plain text is forced because some of these texts carry typed names or error messages: a name
// like A<b>B is then shown as written instead of turning partly bold.
QLabel *_yazi(const QString &metin, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(metin, ust);
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

// Begins with an empty label so that the format is already rich when the text arrives. The html is
// used as it comes, so callers must escape the values they put into it, as ciz does with the name
// and the role label.
QLabel *_zenginYazi(const QString &html, QWidget *ust, const QString &ad = {}) {
  auto *l = _yazi(QString(), ust, ad);
  l->setTextFormat(Qt::RichText);
  l->setText(html);
  return l;
}

QPushButton *_dugme(const QString &metin, bool dolu, QWidget *ust, const QString &ad) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  ogeler::rol(
      b, dolu ? Rol::birincil : Rol::sessiz,
      QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;font-size:14px;font-weight:600;}"));
  return b;
}

// One line of a list: the mark in a column of 20, the text wrapping beside it.
QWidget *_madde(const QString &isaret, const QString &metin, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 4);
  h->setSpacing(0);
  auto *i = _yazi(isaret, w);
  i->setFixedWidth(20);
  // Top alignment keeps the mark beside the first line when the text next to it wraps onto
  // several.
  i->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  h->addWidget(i);
  h->addWidget(_yazi(metin, w), 1);
  return w;
}

// The tab is chosen before the mode is switched on, so whatever reacts to the mode already finds
// the right tab.
void _merkezeGit(const QString &sekme) {
  merkez::merkezSekmesi().ayarla(sekme);
  merkez::merkezModu().ayarla(true);
}

}  // namespace

MerkezGecisiKutusu::MerkezGecisiKutusu(QString isletmeAdi, QWidget *ust)
    : QWidget(ust), isletmeAdi_(std::move(isletmeAdi)) {
  setObjectName(QStringLiteral("merkezGecisiKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  adAlani_ = new QLineEdit(this);
  adAlani_->setObjectName(QStringLiteral("merkezAdi"));
  // The limit holds for setText as well: a suggestion longer than 60 characters is cut to its
  // first 60 in the field.
  adAlani_->setMaxLength(60);
  adAlani_->setPlaceholderText(_onerilenAd());
  adAlani_->setText(_onerilenAd());
  // Until step 2 of the wizard places it, the field is a bare child of the box in no layout, and
  // if visible it would lie over the card.
  adAlani_->hide();
  // The name may not be left empty: its message stands under the field.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(adAlani_, alan_denetimi::gerekliKurali(), false);
  // The connection is made before the read starts, so the answer cannot be missed; the direct call
  // after it draws a state that is already there.
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
  // The shared read: a state already read is given back at once.
  bilesenler::arkada([]() -> QCoro::Task<> { co_await merkez::merkezOku(); }(), this);
}

// "Demo Market" gives "Demo Market Merkez", an empty name gives "İşletme Merkez".
QString MerkezGecisiKutusu::_onerilenAd() const {
  return (isletmeAdi_.isEmpty() ? QStringLiteral("İşletme") : isletmeAdi_) + QStringLiteral(" Merkez");
}

// adim must stay between 0, the closed invitation, and 3, the last step, because wizard uses it as
// an index into its titles.
void MerkezGecisiKutusu::adimaGec(int adim) {
  adim_ = adim;
  ciz();
}

// Replaces the card as a whole instead of updating parts of it, so it can be called after any
// change. While no state has been read there is no card and govde_ stays null.
void MerkezGecisiKutusu::ciz() {
  // The name field outlives the drawings.
  adAlani_->setParent(this);
  // Once it is a hidden child of the box again, the field no longer belongs to the old card and is
  // not destroyed with it.
  adAlani_->hide();
  if (govde_) {
    layout()->removeWidget(govde_);
    // A redraw can start in a click on a button of this very card, as with Geri and İleri. A plain
    // delete here would destroy the button while it is still sending its signal.
    bilesenler::cikarSonraSil(govde_);
    govde_ = nullptr;
  }
  const auto &d = merkez::merkezDurumu().deger();
  if (!d) return;  // nothing before the first read
  const isletme_ayar_arka::MerkezGecisi m = isletme_ayar_arka::merkezGecisi(*d);
  const bool acik = m.acik, kurulu = m.kurulu, buCihaz = m.buCihaz;
  const QString &ad = m.ad;
  // A missing role becomes an empty string here. The first branch therefore also asks m.rol
  // itself; otherwise an account without a role would count as one whose role is not sahip.
  const QString rol = m.rol.value_or(QString());

  auto *baslik = _yazi(QStringLiteral("🏛 Merkez sistemi"), nullptr, QStringLiteral("baslik"));
  baslik->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;"));
  auto *icerik = new QWidget;
  icerik->setObjectName(QStringLiteral("icerik"));
  auto *y = new QVBoxLayout(icerik);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  auto *kart = new GolgeliKart({baslik, icerik}, 12, 20, 12, this);
  // Added to the card's own style sheet, since setting only the new rule would wipe out what the
  // card has set for itself.
  kart->setStyleSheet(kart->styleSheet() + QStringLiteral("QLabel{font-size:14px;}"));
  govde_ = kart;

  // Called last in its branch, so a failure stands below the buttons. The branches for other roles
  // and for a computer outside the headquarters do not show it.
  auto hataSatiri = [&] {
    if (hata_.isEmpty()) return;
    auto *h = _yazi(hata_, icerik, QStringLiteral("hata"));
    ogeler::rol(h, Rol::hata);
    y->addWidget(h);
  };

  // The first test that fits wins, so the order matters. With acik and kurulu set, no role and
  // buCihaz not set, the first two tests fail, !kurulu || buCihaz is false as well, and the last
  // branch tells how to add this computer.
  if (acik && m.rol && rol != QLatin1String("sahip")) {
    y->addWidget(_zenginYazi(QStringLiteral("<b>") + ad.toHtmlEscaped() + QStringLiteral("</b> · ") +
                                 merkez::rolEtiketi(rol).toHtmlEscaped(),
                             icerik, QStringLiteral("durum")));
    auto *git = _dugme(QStringLiteral("Merkez'e git"), true, icerik, QStringLiteral("merkezeGit"));
    connect(git, &QPushButton::clicked, this, [] { _merkezeGit(QStringLiteral("ozet")); });
    y->addWidget(git, 0, Qt::AlignLeft);
  } else if (acik && buCihaz) {
    y->addWidget(_zenginYazi(QStringLiteral("Merkez sistemi açık: <b>") + ad.toHtmlEscaped() +
                                 QStringLiteral("</b>. Bu cihaz merkez cihazı."),
                             icerik, QStringLiteral("durum")));
    auto *satir = new QWidget(icerik);
    auto *a = new ogeler::AkisDuzeni(satir, 8);
    auto *git = _dugme(QStringLiteral("Merkez'e git"), true, satir, QStringLiteral("merkezeGit"));
    connect(git, &QPushButton::clicked, this, [] { _merkezeGit(QStringLiteral("ozet")); });
    auto *don = _dugme(QStringLiteral("Tek şubeye dönüş: Merkez › Ayarlar"), false, satir,
                       QStringLiteral("merkezAyarlari"));
    connect(don, &QPushButton::clicked, this, [] { _merkezeGit(QStringLiteral("ayar")); });
    a->addWidget(git);
    a->addWidget(don);
    y->addWidget(satir);
    hataSatiri();
  } else if (!kurulu || buCihaz) {
    wizard(y, icerik);
    hataSatiri();
  } else {
    // This label is plain text, so the name goes in unescaped; escaping it would show an ampersand
    // as its html code.
    y->addWidget(
        _yazi(QStringLiteral("Merkez sistemi açık (") + ad +
                  QStringLiteral("), ama bu cihaz merkez cihazı değil; burada yalnız işletmelerinizi "
                                 "görürsünüz."),
              icerik, QStringLiteral("durum")));
    auto *not_ =
        _yazi(QStringLiteral("Bu cihazdan Merkez'e girmek için merkez cihazınızda Merkez › Ayarlar › "
                             "Merkez cihazları'ndan bu cihazı ekleyin."),
              icerik, QStringLiteral("not"));
    ogeler::rol(not_, Rol::ikincil, QStringLiteral("font-size:12px;"));
    y->addWidget(not_);
  }
  // The card enters the layout only when it is complete, and show makes it appear even if the box
  // is already on screen.
  layout()->addWidget(kart);
  kart->show();
}

// Adds the present step to y. Step 0 is a single line whose button opens the wizard; steps 1 to 3
// share one panel in which only the middle part and the buttons differ.
void MerkezGecisiKutusu::wizard(QVBoxLayout *y, QWidget *ust) {
  if (adim_ == 0) {
    auto *satir = new QWidget(ust);
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(_yazi(QStringLiteral("Birden fazla işletmeniz mi var?"), satir), 1);
    auto *b = _dugme(QStringLiteral("Merkez sistemine geç"), true, satir, QStringLiteral("baslat"));
    connect(b, &QPushButton::clicked, this, [this] { adimaGec(1); });
    h->addWidget(b);
    y->addWidget(satir);
    return;
  }
  auto *p = new QFrame(ust);
  p->setObjectName(QStringLiteral("sihirbaz"));
  // The selector names the panel because QLabel is a QFrame too: without the name, the labels
  // inside would take the rounded corners as well.
  ogeler::rol(p, Rol::markaZemin, QStringLiteral("QFrame#sihirbaz{border-radius:10px;}"));
  auto *py = new QVBoxLayout(p);
  py->setContentsMargins(16, 14, 16, 14);
  py->setSpacing(8);
  auto *sayac = _yazi(QStringLiteral("Adım ") + QString::number(adim_) + QStringLiteral(" / 3"), p,
                      QStringLiteral("adimSayaci"));
  ogeler::rol(sayac, Rol::ikincil, QStringLiteral("font-size:12px;"));
  py->addWidget(sayac);
  static const QStringList basliklar{QStringLiteral("Merkez sistemi nedir?"),
                                     QStringLiteral("Merkezinizin adı"),
                                     QStringLiteral("Sonra ne yapacaksınız?")};
  // Steps count from 1 and the titles from 0: step 2 takes basliklar[1]. Step 0 has already
  // returned above and would give the index -1.
  auto *b = _yazi(basliklar[adim_ - 1], p, QStringLiteral("adimBasligi"));
  b->setStyleSheet(QStringLiteral("font-weight:600;"));
  py->addWidget(b);
  if (adim_ == 1) {
    for (const QString &m :
         {QStringLiteral(
              "Birden fazla işletmeniz (şube, bayi ya da farklı türde işletme) varsa hepsini tek yerden "
              "yönetirsiniz: özet, gün sonu, muhasebe, duyuru, kampanya, menü."),
          QStringLiteral("Her işletme ayrı kalır: kendi kasası, stoku, siparişi, muhasebesi."),
          QStringLiteral(
              "Merkez'e yalnız seçtiğiniz cihazlardan girilir. İlk merkez cihazı şu an kullandığınız ana "
              "cihazınızdır."),
          QStringLiteral(
              "İşletmede çalışanlar kendi sorumlu hesabıyla (sizin verdiğiniz e-posta ve şifre) yalnız "
              "kendi işletmesine girer."),
          QStringLiteral(
              "İstediğiniz an Merkez › Ayarlar'dan \"Tek şubeye dön\" ile eski usule dönersiniz (öbür "
              "şubeler kapatılınca); kayıtlar silinmez.")})
      py->addWidget(_madde(QStringLiteral("•"), m, p));
  } else if (adim_ == 2) {
    py->addWidget(_yazi(QStringLiteral("Merkez adı (ör. Lezzet Holding)"), p));
    // The one lasting field is moved into this panel. ciz has hidden it before, so it needs the
    // show below to be seen again.
    adAlani_->setParent(p);
    adAlani_->setStyleSheet(QStringLiteral("QLineEdit{padding:6px 8px;border-radius:4px;}"));
    py->addWidget(adAlani_);
    adAlani_->show();
    // The message label belongs to the panel and goes with it, so it is asked for again at each
    // drawing of this step.
    py->addWidget(denetim_->etiket(adAlani_, p));
  } else {
    const QStringList m{
        QStringLiteral("Merkez › Şema: işletmelerinizi ekleyin, her birini Şube / Bayi / Farklı tür olarak "
                       "işaretleyin."),
        QStringLiteral("Merkez › Şubeler: işletmeye tıklayıp cihazları, çalışanları ve görevleri görün."),
        QStringLiteral(
            "Merkez › İzinler: her işletmeye sorumlu hesabı açın (e-posta + şifre), göreceği bölümleri "
            "seçin."),
        QStringLiteral(
            "Merkez › Ayarlar: başka bir cihazdan da Merkez'e girecekseniz onu merkez cihazı yapın.")};
    for (int i = 0; i < m.size(); ++i)
      py->addWidget(_madde(QString::number(i + 1) + QLatin1Char('.'), m[i], p));
  }
  auto *satir = new QWidget(p);
  auto *h = new QHBoxLayout(satir);
  h->setContentsMargins(0, 4, 0, 0);
  auto *geri = _dugme(adim_ == 1 ? QStringLiteral("Vazgeç") : QStringLiteral("Geri"), false, satir,
                      QStringLiteral("geri"));
  geri->setEnabled(!mesgul_);
  // At step 1 the same button reads Vazgeç, and adim_ - 1 gives 0, which closes the wizard. During
  // a running switch the step must not change, hence the test besides the disabled button.
  connect(geri, &QPushButton::clicked, this, [this] {
    if (!mesgul_) adimaGec(adim_ - 1);
  });
  h->addWidget(geri);
  h->addStretch();
  if (adim_ < 3) {
    auto *ileri = _dugme(QStringLiteral("İleri"), true, satir, QStringLiteral("ileri"));
    connect(ileri, &QPushButton::clicked, this, [this] {
      // Step 2 is left forwards only with a name that passes the check; Geri stays possible
      // without one.
      if (adim_ == 2 && !denetim_->denetle()) return;
      adimaGec(adim_ + 1);
    });
    h->addWidget(ileri);
  } else {
    auto *gec = _dugme(mesgul_ ? QStringLiteral("Geçiliyor…") : QStringLiteral("Merkez sistemine geç"), true,
                       satir, QStringLiteral("gec"));
    gec->setEnabled(!mesgul_);
    // A QCoro task starts running at once, so _gec has already set mesgul_ and redrawn the card
    // before arkada receives the task.
    connect(gec, &QPushButton::clicked, this, [this] {
      if (!mesgul_) bilesenler::arkada(_gec(), this);
    });
    h->addWidget(gec);
  }
  py->addWidget(satir);
  y->addWidget(p);
}

// Public, so it tests the busy flag and the name itself instead of relying on the wizard having
// done so. A name of blanks only counts as empty after trimming.
QCoro::Task<> MerkezGecisiKutusu::_gec() {
  QPointer<MerkezGecisiKutusu> ben(this);
  if (mesgul_) co_return;
  const QString ad = adAlani_->text().trimmed();
  if (ad.isEmpty()) {
    // Nothing is sent: the wizard goes back to the name and says why.
    adimaGec(2);
    // Checked after the redraw, because it is the drawing of step 2 that puts the message label
    // under the field.
    denetim_->denetle();
    co_return;
  }
  mesgul_ = true;
  // The error of an earlier try is dropped first, then the redraw shows the disabled button with
  // "Geçiliyor…" before the wait begins.
  hata_.clear();
  ciz();
  try {
    co_await merkez::merkezGecis(ad);
    // Uses no member of the box, so the headquarters page opens even if the box was destroyed
    // during the wait.
    _merkezeGit(QStringLiteral("ozet"));
  } catch (...) {
    if (ben) ben->hata_ = isletme_ayar_isletme_ortak::ayarHataMetni(std::current_exception());
  }
  // The box may have gone during the wait, and the lines below write to its members. After a
  // failure adim_ is still 3, so the user can try again from the same place.
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

namespace isletme_ayar_merkez {

// hataVer is taken by value, so the coroutine keeps its own copy over the waits. baglam serves
// only the question and is not touched after it.
QCoro::Task<> tekSubeyeDonOnayli(QWidget *baglam, std::function<void(QString)> hataVer) {
  const bool evet = co_await bilesenler::onayIste(
      baglam,
      QStringLiteral("Tek şubeye dönülsün mü? Merkez menüsü kapanır, işletme eski usulle (kendi menüsüyle) "
                     "çalışır. Şema, sorumlular ve Merkez kayıtları silinmez."),
      QStringLiteral("Tek şubeye dön"), true);
  if (!evet) co_return;
  try {
    // The mode goes off and the sign-in is renewed only after this call has succeeded; if it
    // throws, both are skipped and the headquarters stays as it was on screen.
    co_await merkez::tekSubeyeDon();
    merkez::merkezModu().ayarla(false);
    oturum_durumu::oturumuYenile().artir();
  } catch (...) {
    // An empty std::function would throw when called, so a caller may leave hataVer out and the
    // failure is then silent.
    if (hataVer) hataVer(isletme_ayar_isletme_ortak::ayarHataMetni(std::current_exception()));
  }
}

}  // namespace isletme_ayar_merkez

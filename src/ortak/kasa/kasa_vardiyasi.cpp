/*
 * Draws the strip that shows the till's shift and runs the dialogs that open and close it. Each
 * successful read replaces durum_ and redraws the strip; a numbered till without an open session
 * can also bring up the opening dialog. Both dialogs check their fields, hand one backend call to
 * gonder and keep its answer in cevap_, which the bar picks up once the dialog is accepted. The
 * flags pencereAcik_, kapanista_ and reddedildi_ decide whether a read may ask for a new shift.
 * Code that resumes after an await first checks that its widget still exists, because any of them
 * can be destroyed while a call or dialog is pending.
 */
#include "ortak/kasa/kasa_vardiyasi.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace kasa_vardiyasi {
namespace detail {

// Only a difference above 0 gets a sign here; zero and negative amounts appear just as para::metin
// writes them.
QString farkMetni(double fark) { return (fark > 0 ? QStringLiteral("+") : QString()) + para::metin(fark); }

// The comparison with 0 is exact, with no tolerance. The Z report's rows translate these three
// roles into label roles, so a further role returned here needs its own case there or it would be
// drawn as basariKoyu.
tema::Rol farkRengi(double f) {
  if (f > 0) return tema::Rol::uyariKoyu;
  if (f < 0) return tema::Rol::hataKoyu;
  return tema::Rol::basariKoyu;
}

// With 12 sales, 1 cancelled, 5 orders and 3 tables the line reads "12 kasa satışı (1 iptal) · 5
// sipariş · 3 masa". The bracket depends on iptalVar, not on the text in iptal, and an empty note
// leaves out its whole part.
QString altBilgi(const kasa_kayitlari::ZRaporu &rapor) {
  QString s = rapor.satis + QStringLiteral(" kasa satışı");
  if (rapor.iptalVar) s += QStringLiteral(" (") + rapor.iptal + QStringLiteral(" iptal)");
  s += QStringLiteral(" · ") + rapor.siparis + QStringLiteral(" sipariş · ") + rapor.masa +
       QStringLiteral(" masa");
  if (!rapor.notu.isEmpty()) s += QStringLiteral(" · Not: ") + rapor.notu;
  return s;
}

QString zaman(std::optional<qint64> t) {
  if (!t) return QStringLiteral("açık");
  return tema::tarihMetni(*t) + QLatin1Char(' ') + tema::saatMetni(*t);
}

namespace {

// Plain text is set because these labels also show notes, cashier names and error texts: a "<" in
// them must appear as typed and not be read as markup. An empty style or object name is left
// unset.
QLabel *vEtiket(const QString &metin, const QString &stil, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  return l;
}

// The same in a role, with the sizes of its own.
QLabel *vEtiket(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust,
                const QString &ad = {}) {
  // No style string is passed on, so the look comes from the role and `olcu` alone.
  QLabel *l = vEtiket(metin, QString(), ust, ad);
  ogeler::rol(l, rol, olcu);
  return l;
}

}  // namespace

// ---------------------------------------------------------- both dialogs

VardiyaPenceresi::VardiyaPenceresi(QString firmaKod, const QString &ad, const QString &baslik,
                                   const QString &aciklama, QWidget *ust)
    : QDialog(ust), kod_(std::move(firmaKod)) {
  setObjectName(ad);
  setWindowTitle(baslik);
  setFixedWidth(360);
  // The layout fills from top to bottom in the order of the calls: title and explanation here,
  // then the derived dialog's fields, its error line and its keys.
  dikey_ = new QVBoxLayout(this);
  dikey_->addWidget(
      vEtiket(baslik, QStringLiteral("font-weight:700;font-size:17px;"), this, QStringLiteral("baslik")));
  dikey_->addWidget(vEtiket(aciklama, ogeler::Rol::ikincil, QString(), this));
}

// tutar, gonder and guncelle use hata_ without a null check, so a derived constructor has to call
// this before its first guncelle.
void VardiyaPenceresi::hataEkle() {
  hata_ = vEtiket(QString(), ogeler::Rol::hataKoyu, QString(), this, QStringLiteral("hata"));
  hata_->hide();
  dikey_->addWidget(hata_);
}

// Derived constructors call this last, since it needs hata_ and, through dugmeyiCiz, dugme_ as
// well. The base constructor can't do it for them: the pure virtual dugmeyiCiz has no derived
// version to reach at that point.
void VardiyaPenceresi::guncelle() {
  dugmeyiCiz();
  hata_->setVisible(!hata_->text().isEmpty());
}

// `bos` stands in only for a field that is empty after trimming. The opening dialog passes 0.0, so
// a blank field gives 0; the closing dialog passes nothing, so its text always goes through
// tutarOku.
std::optional<double> VardiyaPenceresi::tutar(QLineEdit *alan, const QString &uyari,
                                              std::optional<double> bos) {
  const QString yazi = alan->text().trimmed();
  const double t = yazi.isEmpty() && bos ? *bos : isletme_ayar_odeme_ortak::tutarOku(yazi);
  // NaN compares false with every number, so `t < 0` alone would let an unreadable amount through.
  if (std::isnan(t) || t < 0) {
    hata_->setText(uyari);
    guncelle();
    return std::nullopt;
  }
  return t;
}

// Sets the busy state first, which turns the confirm key off and clears the old error, then waits
// for the call. A failure turns the key back on with the fields untouched.
QCoro::Task<> VardiyaPenceresi::gonder(QCoro::Task<> is) {
  mesgul_ = true;
  hata_->clear();
  guncelle();
  // The dialog can be deleted while the call is pending; `ben` then becomes null and no member may
  // be touched after the await.
  QPointer<VardiyaPenceresi> ben(this);
  std::exception_ptr hata;
  try {
    co_await std::move(is);
  } catch (...) {
    // The exception is kept in a local so that the check on `ben` comes before either outcome is
    // handled.
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    mesgul_ = false;
    hata_->setText(paketler::hataMetni(hata));
    guncelle();
    co_return;
  }
  // mesgul_ stays true on success, so the confirm key can't start a second call while the dialog
  // is closing.
  accept();
}

// ------------------------------------------------------------ open dialog

AcmaPenceresi::AcmaPenceresi(QString firmaKod, const QString &kasaNo, bool pinli, QWidget *ust)
    : VardiyaPenceresi(std::move(firmaKod), QStringLiteral("kasaAcPenceresi"),
                       QStringLiteral("Kasa ") + kasaNo + QStringLiteral(" kapalı"),
                       QStringLiteral("Satış için vardiyayı açın; satışlar bu kasaya ve kasiyere yazılır."),
                       ust),
      pinli_(pinli) {
  setModal(true);
  // pin_ exists only for a till that asks for a PIN. Other code tests pinli_ or pin_ itself before
  // using it.
  if (pinli_) {
    pin_ = new QLineEdit(this);
    pin_->setObjectName(QStringLiteral("pin"));
    pin_->setPlaceholderText(QStringLiteral("Kasiyer PIN"));
    pin_->setEchoMode(QLineEdit::Password);
    pin_->setInputMethodHints(Qt::ImhDigitsOnly);
    pin_->setMaxLength(6);
    pin_->setAlignment(Qt::AlignCenter);
    renk::stilVer(pin_,
                  QStringLiteral("font-size:24px;letter-spacing:8px;lineedit-password-character:8226;"));
    // The key depends on the PIN's length, so each edit has to redraw it.
    connect(pin_, &QLineEdit::textChanged, this, [this] { guncelle(); });
    dikey_->addWidget(pin_);
  }
  dikey_->addWidget(
      vEtiket(QStringLiteral("Açılış nakdi (çekmecedeki para)"), ogeler::Rol::etiket, QString(), this));
  nakit_ = new QLineEdit(this);
  nakit_->setObjectName(QStringLiteral("acilisNakdi"));
  nakit_->setPlaceholderText(QStringLiteral("0"));
  nakit_->setAlignment(Qt::AlignRight);
  nakit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Enter in the field doesn't go through the key, so the key's state is checked here: a short PIN
  // or a running call makes Enter do nothing.
  connect(nakit_, &QLineEdit::returnPressed, this, [this] {
    if (dugme_->isEnabled()) bilesenler::arkada(ac(), this);
  });
  dikey_->addWidget(nakit_);
  hataEkle();
  dugme_ = new QPushButton(QStringLiteral("Kasayı aç"), this);
  dugme_->setObjectName(QStringLiteral("kasayiAc"));
  dugme_->setMinimumHeight(48);
  // Push buttons in a dialog are auto-default unless told otherwise. Enter in the cash field would
  // then click this key on top of the returnPressed handler.
  dugme_->setAutoDefault(false);
  ogeler::rol(dugme_, ogeler::Rol::markaDolu,
              QStringLiteral("QPushButton{border-radius:10px;font-weight:600;}"));
  connect(dugme_, &QPushButton::clicked, this, [this] { bilesenler::arkada(ac(), this); });
  dikey_->addWidget(dugme_);
  auto *bak = new QPushButton(QStringLiteral("Açmadan bak (satış yapılamaz)"), this);
  bak->setObjectName(QStringLiteral("acmadanBak"));
  bak->setFlat(true);
  // Left auto-default, this key could take Enter and reject the dialog while the cashier is still
  // typing.
  bak->setAutoDefault(false);
  connect(bak, &QPushButton::clicked, this, &QDialog::reject);
  dikey_->addWidget(bak, 0, Qt::AlignHCenter);
  (pin_ ? pin_ : nakit_)->setFocus();
  guncelle();
}

// With a PIN required, 3 characters keep the key off and 4 turn it on; the field itself stops at
// 6. The length is all that is checked here, the PIN itself goes to kasaAc.
void AcmaPenceresi::dugmeyiCiz() {
  dugme_->setText(mesgul_ ? QStringLiteral("Açılıyor…") : QStringLiteral("Kasayı aç"));
  dugme_->setEnabled(!mesgul_ && (!pinli_ || pin_->text().size() >= 4));
}

QCoro::Task<> AcmaPenceresi::ac() {
  // The key's enabled state is the gate for every way in. It is off while a call runs, so a second
  // click or Enter ends here.
  if (!dugme_->isEnabled()) co_return;
  // An empty field opens with no cash in the drawer.
  const auto t = tutar(nakit_, QStringLiteral("Açılış nakdini rakamla yazın (ör. 500 ya da 1.250,50)."), 0.0);
  if (!t) co_return;
  // The values go out through locals: a conditional inside the awaited
  // expression is one GCC's coroutines get wrong.
  const QString pin = pin_ ? pin_->text() : QString();
  // The lambda captures nothing and takes its values as parameters, because parameters are kept in
  // the coroutine's frame while captures would vanish with the temporary lambda. cevap_ is filled
  // before the task ends, so it is in place by the time gonder accepts the dialog.
  auto is = [](QPointer<AcmaPenceresi> ben, QString kod, QString pin, double nakit) -> QCoro::Task<> {
    auto c = co_await kasa_kayitlari::kasaAc(kod, pin, nakit);
    if (ben) ben->cevap_ = std::move(c);
  }(this, kod_, pin, *t);
  co_await gonder(std::move(is));
}

// ----------------------------------------------------------- close dialog

KapanisPenceresi::KapanisPenceresi(QString firmaKod, const QString &kasaNo, QWidget *ust)
    : VardiyaPenceresi(std::move(firmaKod), QStringLiteral("kasaKapatPenceresi"),
                       QStringLiteral("Kasa ") + kasaNo + QStringLiteral(" kapanış"),
                       QStringLiteral("Çekmecedeki nakdi sayıp yazın; beklenenle karşılaştırılır."), ust) {
  sayilan_ = new QLineEdit(this);
  sayilan_->setObjectName(QStringLiteral("sayilanNakit"));
  sayilan_->setPlaceholderText(QStringLiteral("Sayılan nakit"));
  sayilan_->setAlignment(Qt::AlignRight);
  sayilan_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  renk::stilVer(sayilan_, QStringLiteral("font-size:22px;"));
  // The key is on only while a count is typed, so each edit redraws it.
  connect(sayilan_, &QLineEdit::textChanged, this, [this] { guncelle(); });
  dikey_->addWidget(sayilan_);
  not_ = new QLineEdit(this);
  not_->setObjectName(QStringLiteral("not"));
  not_->setPlaceholderText(QStringLiteral("Not (isteğe bağlı)"));
  not_->setMaxLength(300);
  dikey_->addWidget(not_);
  hataEkle();
  auto *satir = new QHBoxLayout;
  satir->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  vazgec->setFlat(true);
  vazgec->setAutoDefault(false);
  connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
  satir->addWidget(vazgec);
  dugme_ = new QPushButton(QStringLiteral("Kapat ve Z al"), this);
  dugme_->setObjectName(QStringLiteral("kapatZ"));
  // With both keys off auto-default and no returnPressed handler, Enter in a field neither cancels
  // nor closes the shift.
  dugme_->setAutoDefault(false);
  ogeler::rol(dugme_, ogeler::Rol::markaDolu,
              QStringLiteral("QPushButton{border-radius:8px;padding:6px 14px;font-weight:600;}"));
  connect(dugme_, &QPushButton::clicked, this, [this] { bilesenler::arkada(kapat(), this); });
  satir->addWidget(dugme_);
  dikey_->addLayout(satir);
  sayilan_->setFocus();
  guncelle();
}

// A blank count, spaces included, can't be sent. An empty drawer has to be entered as 0, so that a
// forgotten field is never taken for a count of zero.
void KapanisPenceresi::dugmeyiCiz() {
  dugme_->setText(mesgul_ ? QStringLiteral("…") : QStringLiteral("Kapat ve Z al"));
  dugme_->setEnabled(!mesgul_ && !sayilan_->text().trimmed().isEmpty());
}

QCoro::Task<> KapanisPenceresi::kapat() {
  if (!dugme_->isEnabled()) co_return;
  // No value for an empty field is passed, unlike in the opening dialog: the count must have been
  // typed.
  const auto t = tutar(sayilan_, QStringLiteral("Sayılan nakdi rakamla yazın (ör. 500 ya da 1.250,50)."));
  if (!t) co_return;
  // Built as in AcmaPenceresi::ac: values travel as parameters, and the report is stored only if
  // the dialog still exists.
  auto is = [](QPointer<KapanisPenceresi> ben, QString kod, double sayilan, QString notu) -> QCoro::Task<> {
    auto c = co_await kasa_kayitlari::kasaKapat(kod, sayilan, notu);
    if (ben) ben->cevap_ = std::move(c);
  }(this, kod_, *t, not_->text().trimmed());
  co_await gonder(std::move(is));
}

}  // namespace detail

// ---------------------------------------------------------------- Z report

QCoro::Task<> zRaporuGoster(QWidget *baglam, kasa_kayitlari::ZRaporu rapor) {
  using namespace detail;
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("zRaporu"));
  const QString baslik = QStringLiteral("Z raporu · Kasa ") + rapor.kasaNo;
  d->setWindowTitle(baslik);
  auto *dis = new QVBoxLayout(d);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  // Created without a parent; the scroll area takes ownership at setWidget below.
  auto *icerik = new QWidget;
  icerik->setFixedWidth(380);
  auto *dikey = new QVBoxLayout(icerik);
  dikey->setSpacing(0);
  dikey->addWidget(
      vEtiket(baslik, QStringLiteral("font-weight:700;font-size:17px;"), icerik, QStringLiteral("zBaslik")));
  dikey->addWidget(vEtiket(rapor.kasiyer + QStringLiteral(" · ") + zaman(rapor.acilis) +
                               QStringLiteral(" – ") + zaman(rapor.kapanis),
                           ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), icerik,
                           QStringLiteral("zAltSatir")));
  auto cizgi = [&] {
    auto *c = new QFrame(icerik);
    c->setObjectName(QStringLiteral("zCizgi"));
    c->setFrameShape(QFrame::HLine);
    ogeler::rol(c, ogeler::Rol::kenarCizgisi);
    dikey->addWidget(c);
  };
  // Adds one row, label on the left and amount on the right. The texts, and the colour if there is
  // one, are also set as properties on the row widget. Without a role the labels get only the font
  // weight.
  auto satir = [&](const QString &etiketYazi, const QString &deger, bool kalin = false,
                   std::optional<tema::Rol> rol = std::nullopt) {
    auto *s = new QWidget(icerik);
    s->setObjectName(QStringLiteral("zSatir"));
    s->setProperty("etiket", etiketYazi);
    s->setProperty("deger", deger);
    if (rol) s->setProperty("renk", renk::rol(*rol));
    auto *yatay = new QHBoxLayout(s);
    yatay->setContentsMargins(0, 3, 0, 3);
    const QString olcu = kalin ? QStringLiteral("font-weight:700;") : QStringLiteral("font-weight:400;");
    const auto etiket = [&](const QString &metin) {
      if (!rol) return vEtiket(metin, olcu, s);
      switch (*rol) {
        case tema::Rol::uyariKoyu:
          return vEtiket(metin, ogeler::Rol::uyari, olcu, s);
        case tema::Rol::hataKoyu:
          return vEtiket(metin, ogeler::Rol::hataKoyu, olcu, s);
        // Roles reach this lambda only from farkRengi, so what is left here is basariKoyu, a
        // difference of exactly 0.
        default:
          return vEtiket(metin, ogeler::Rol::basariKoyu, olcu, s);
      }
    };
    yatay->addWidget(etiket(etiketYazi), 1);
    auto *sag = etiket(deger);
    sag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    yatay->addWidget(sag);
    dikey->addWidget(s);
  };
  cizgi();
  // One row for each payment kind, in the order the report holds them; an empty list leaves just
  // the total.
  for (const auto &[sekil, tutar] : rapor.odemeler) satir(sekil, para::metin(tutar));
  satir(QStringLiteral("Toplam tahsilat"), para::metin(rapor.toplam), true);
  cizgi();
  satir(QStringLiteral("Açılış nakdi"), para::metin(rapor.acilisNakit));
  satir(QStringLiteral("Beklenen nakit"), para::metin(rapor.beklenenNakit));
  satir(QStringLiteral("Sayılan nakit"), para::metin(rapor.sayilanNakit));
  satir(QStringLiteral("Fark"), farkMetni(rapor.fark), true, farkRengi(rapor.fark));
  dikey->addSpacing(6);
  dikey->addWidget(vEtiket(altBilgi(rapor), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), icerik,
                           QStringLiteral("zAltBilgi")));
  dikey->addStretch();
  kaydir->setWidget(icerik);
  kaydir->setMinimumWidth(400);
  dis->addWidget(kaydir);
  auto *kutu = new QDialogButtonBox(d);
  auto *tamam = kutu->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
  tamam->setObjectName(QStringLiteral("tamam"));
  QObject::connect(kutu, &QDialogButtonBox::accepted, d, &QDialog::accept);
  dis->addWidget(kutu);
  // The task ends only when the dialog closes. KasaVardiyasi::kapat relies on this to hold back
  // the next read.
  co_await bilesenler::diyalogBekle(d);
}

}  // namespace kasa_vardiyasi

// ------------------------------------------------------------------- bar

namespace kvd = kasa_vardiyasi::detail;

KasaVardiyasi::KasaVardiyasi(QString firmaKod, QWidget *ust) : QWidget(ust), kod_(std::move(firmaKod)) {
  setObjectName(QStringLiteral("kasaVardiyasi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  serit_ = new QFrame(this);
  serit_->setObjectName(QStringLiteral("vardiyaSeridi"));
  satir_ = new KasaAkisDuzeni(serit_, 12, 4);
  satir_->setContentsMargins(12, 6, 12, 6);
  // Hidden until a read has answered, so the bar claims neither an open nor a closed till before
  // it knows.
  serit_->hide();
  dis->addWidget(serit_);
  bilesenler::arkada(oku(), this);
  abonelik_ = Canli::dinle(kod_, {QStringLiteral("kasa"), QStringLiteral("siparis"), QStringLiteral("masa")},
                           [this] { bilesenler::arkada(oku(), this); });
}

KasaVardiyasi::~KasaVardiyasi() {
  // The dialogs go first, while the bar is whole: their awaits end here and
  // see that the bar is closing.
  kapaniyor_ = true;
  // Cancelled before the dialogs are deleted, so that the feed starts no new read during the
  // teardown.
  abonelik_.iptal();
  // Direct children only: a dialog nested in another one is deleted by its parent, and listing it
  // here too would delete it twice.
  qDeleteAll(findChildren<QDialog *>(Qt::FindDirectChildrenOnly));
}

// Fetches the state, redraws, and may then ask for a shift. The opening dialog is started from the
// event loop instead of being awaited, so this read can finish while the dialog is open. If two
// reads both queue it, pencereAcik_ stops the second.
QCoro::Task<> KasaVardiyasi::oku() {
  QPointer<KasaVardiyasi> ben(this);
  std::optional<kasa_kayitlari::KasaDurumu> c;
  try {
    c = co_await kasa_kayitlari::kasaDurumum(kod_);
  } catch (...) {
    co_return;  // a failed read keeps the last state silently
  }
  // `ben` is still set while the destructor's body runs, so kapaniyor_ is needed to catch a read
  // that resumes at that moment.
  if (!ben || kapaniyor_ || !c) co_return;
  durum_ = c;
  ciz();
  // While a close is on its way (its dialog, then the Z report), a read the
  // change feed brings waits for it: the next shift is asked for once the
  // report is closed.
  if (c->kasaNo && !c->oturumVar && !reddedildi_ && !pencereAcik_ && !kapanista_)
    QTimer::singleShot(0, this, [this] { bilesenler::arkada(acPenceresi(), this); });
}

// Rebuilds the strip from durum_ alone, in one of three forms: hidden for a till without a number,
// the shift's figures, or the closed notice. kapaliSerit_ is reset first, so only the closed form
// reacts to clicks.
void KasaVardiyasi::ciz() {
  bilesenler::duzeniBosalt(satir_);
  kapaliSerit_ = false;
  if (!durum_ || !durum_->kasaNo) {
    serit_->hide();
    // The margin below the strip goes too, so a hidden bar takes up no height; the visible forms
    // set it back to 8.
    layout()->setContentsMargins(0, 0, 0, 0);
    return;
  }
  auto ekle = [this](const QString &metin, const QString &ad, bool kalin = false) {
    auto *l = new QLabel(metin, serit_);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(ad);
    if (kalin) renk::stilVer(l, QStringLiteral("font-weight:700;"));
    satir_->addWidget(l);
    return l;
  };
  if (const auto &v = durum_->vardiya) {
    ogeler::rol(serit_, ogeler::Rol::onaySeridi);
    ekle(QStringLiteral("Kasa ") + v->kasaNo, QStringLiteral("kasaNo"), true);
    const QString acilisSaati = v->acilis ? tema::saatMetni(*v->acilis) : QString();
    // The suffix is worked out from the time text it follows, so both must use the same string.
    ekle(v->kasiyer + QStringLiteral(" · ") + acilisSaati + metin::ayrilmaEki(acilisSaati) +
             QStringLiteral(" beri"),
         QStringLiteral("kasiyer"));
    ekle(QStringLiteral("Nakit ") + para::metin(v->nakit), QStringLiteral("nakit"));
    ekle(QStringLiteral("Tahsilat ") + para::metin(v->tahsilat), QStringLiteral("tahsilat"));
    auto *kapat = new QPushButton(QStringLiteral("Kasayı kapat"), serit_);
    kapat->setObjectName(QStringLiteral("kasayiKapat"));
    kapat->setFixedHeight(26);
    ogeler::rol(kapat, ogeler::Rol::koyuCizgiliCip,
                QStringLiteral("QPushButton{border-radius:6px;padding:0 10px;}"));
    // The shift is copied into the handler because a later read replaces durum_. `this->` is
    // needed since the local button `kapat` hides the method of that name.
    connect(kapat, &QPushButton::clicked, this, [this, o = *v] { bilesenler::arkada(this->kapat(o), this); });
    satir_->addWidget(kapat);
  } else {
    kapaliSerit_ = true;
    ogeler::rol(serit_, ogeler::Rol::uyariSeridiEtiketli);
    auto *l = new QLabel(serit_);
    l->setObjectName(QStringLiteral("kapali"));
    l->setTextFormat(Qt::RichText);
    // The label is rich text for the underline, so the part holding the till number is escaped
    // before the markup is added.
    l->setText((QStringLiteral("Kasa ") + *durum_->kasaNo + QStringLiteral(" kapalı: satış yapılamaz. "))
                   .toHtmlEscaped() +
               QStringLiteral("<u>Kasayı aç</u>"));
    // Lets a press pass through the label, so that it reaches the bar's mousePressEvent.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    satir_->addWidget(l);
  }
  serit_->show();
  layout()->setContentsMargins(0, 0, 0, 8);
}

void KasaVardiyasi::mousePressEvent(QMouseEvent *olay) {
  if (kapaliSerit_ && olay->button() == Qt::LeftButton) {
    bilesenler::arkada(acPenceresi(), this);
    return;
  }
  QWidget::mousePressEvent(olay);
}

// Reached from a read and from a click on the closed strip; pencereAcik_ keeps it to one dialog at
// a time.
QCoro::Task<> KasaVardiyasi::acPenceresi() {
  if (!durum_ || pencereAcik_) co_return;
  pencereAcik_ = true;
  auto *d = new kvd::AcmaPenceresi(kod_, durum_->kasaNo.value_or(QString()), durum_->pinli, this);
  QPointer<kvd::AcmaPenceresi> dp(d);
  QPointer<KasaVardiyasi> ben(this);
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // When the bar is being destroyed its dialogs are deleted first, which ends this await; nothing
  // of the bar may be changed then.
  if (!ben || kapaniyor_) co_return;
  pencereAcik_ = false;
  if (sonuc != QDialog::Accepted || !dp) {
    // From here on reads no longer bring the dialog up by themselves. A click on the strip still
    // opens it, and a completed close resets the flag.
    reddedildi_ = true;
    co_return;
  }
  if (const auto cevap = dp->cevap()) {
    // The state answered by the opening is drawn at once, without waiting for the read that
    // follows.
    durum_ = cevap;
    ciz();
  }
  co_await oku();
}

// Takes the shift by value, since durum_ can change while the dialog is open. A cancelled dialog
// ends without a new read.
QCoro::Task<> KasaVardiyasi::kapat(kasa_kayitlari::AcikVardiya vardiya) {
  auto *d = new kvd::KapanisPenceresi(kod_, vardiya.kasaNo, this);
  QPointer<kvd::KapanisPenceresi> dp(d);
  QPointer<KasaVardiyasi> ben(this);
  // Stays set through the dialog and the Z report. Reads in that time still redraw the strip but
  // don't ask for the next shift.
  kapanista_ = true;
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (!ben || kapaniyor_) co_return;
  if (sonuc != QDialog::Accepted || !dp) {
    kapanista_ = false;
    co_return;
  }
  const std::optional<kasa_kayitlari::ZRaporu> rapor = dp->cevap();
  // An earlier refusal belonged to the shift before; after a close the cashier is asked again.
  reddedildi_ = false;
  if (rapor) {
    co_await kasa_vardiyasi::zRaporuGoster(this, *rapor);
    if (!ben || kapaniyor_) co_return;
  }
  // Must be cleared before the read, which would otherwise skip asking for the next shift.
  kapanista_ = false;
  co_await oku();
}

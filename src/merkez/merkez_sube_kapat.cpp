/*
 * Lists the account's businesses and closes a chosen one after a tick and a proof of identity. A
 * row's button goes through _sec, which sets the choice and empties the former proof; _subeyiKapat
 * then checks the new proof, has the backend close the business and starts a fresh read of the
 * list. The members hold the state and ciz() builds a new card body from them, so a method sets
 * its members first and draws afterwards. The two input fields are made once and move from body to
 * body, which keeps what was typed.
 */
#include "merkez/merkez_sube_kapat.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "merkez/merkez_arka.h"
#include "merkez/merkez_ayarlar.h"
#include "merkez/merkez_isleri.h"
#include "merkez/merkez_ogeleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "veri/merkez.h"
#include "zemvar/oturum.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace merkez_ayarlar {

// Not a coroutine itself: it hands back the task of merkez_arka, so a failure of the check comes
// out inside the try block of _subeyiKapat that awaits it.
QCoro::Task<bool> _sifreDogrula(QString eposta, QString sifre) {
  return merkez_arka::sifreDogrula(std::move(eposta), std::move(sifre));
}

// The result is dropped and nothing waits for it, so a closing that has gone through does not
// depend on this read.
void _merkezYenile() { (void)merkez::merkezOku(true); }

}  // namespace merkez_ayarlar

namespace {

// The field starts hidden and as a child of the card itself; kapatmaKutusu moves it into the
// closing box and shows it when that kind of proof is asked for.
QLineEdit *_skAlan(QWidget *ust, const QString &ad, bool gizli) {
  auto *e = new QLineEdit(ust);
  e->setObjectName(ad);
  e->setMaxLength(gizli ? 200 : 120);
  if (gizli) e->setEchoMode(QLineEdit::Password);
  e->hide();
  return e;
}

}  // namespace

MerkezSubeKapat::MerkezSubeKapat(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MerkezSubeKapat"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  sifre_ = _skAlan(this, QStringLiteral("sifre"), true);
  ad_ = _skAlan(this, QStringLiteral("isletmeAdi"), false);
  for (QLineEdit *e : {sifre_, ad_}) {
    // A letter changes only whether "Şubeyi kapat" can be pressed: the card
    // is not drawn again under the person typing.
    connect(e, &QLineEdit::textChanged, this, [this] {
      // The connections are made before the first ciz(), while there is no body to search. The
      // name "kapat" belongs to the button of the closing box; the row buttons carry the same
      // caption but are named "sec", so typing leaves them alone.
      if (!govde_) return;
      for (auto *b : govde_->findChildren<QPushButton *>(QStringLiteral("kapat")))
        b->setEnabled(kapatilabilir());
    });
    // Return passes the same test as the button, so the keyboard cannot start a closing that the
    // button would refuse.
    connect(e, &QLineEdit::returnPressed, this, [this] {
      if (kapatilabilir()) bilesenler::arkada(_subeyiKapat(), this);
    });
  }
  ciz();
  bilesenler::arkada(_oku(), this);
}

bool MerkezSubeKapat::_sifreli() const { return merkez_arka::sifreliHesap(); }

// Needs a chosen business, the tick, no closing under way and a non-empty proof. It does not judge
// the proof: a wrong password or name still enables the button and is refused later in
// _subeyiKapat. A name of spaces alone counts as empty, while a password of spaces counts as
// typed.
bool MerkezSubeKapat::kapatilabilir() const {
  if (kapaniyor_ || !secili_ || !isaret_) return false;
  return _sifreli() ? !sifre_->text().isEmpty() : !ad_->text().trimmed().isEmpty();
}

void MerkezSubeKapat::isaretle(bool v) {
  isaret_ = v;
  ciz();
}

QCoro::Task<> MerkezSubeKapat::_oku() {
  QPointer<MerkezSubeKapat> ben(this);
  QCoro::Task<QList<merkez_arka::Profil>> is = merkez_arka::profillerim();
  std::optional<QList<merkez_arka::Profil>> c = co_await bilesenler::Yazim::yap(ben, std::move(is));
  // Without an answer liste_ stays as it was: a list already read remains in the card, and a first
  // read that failed leaves it unset, which ciz() tells apart.
  if (!c) co_return;
  liste_ = std::move(*c);
  ciz();
}

// Nothing as the argument closes the box. The password, the name and the tick are all dropped, so
// a proof given for one business never counts for the next one chosen.
void MerkezSubeKapat::_sec(std::optional<merkez_arka::Profil> isletme) {
  secili_ = std::move(isletme);
  for (QLineEdit *e : {sifre_, ad_}) {
    // With signals on, clear() would run the textChanged connection over a body that the ciz()
    // below replaces anyway.
    e->blockSignals(true);
    e->clear();
    e->blockSignals(false);
  }
  isaret_ = false;
  hata_.clear();
  onay_.clear();
  ciz();
}

QCoro::Task<> MerkezSubeKapat::_subeyiKapat() {
  QPointer<MerkezSubeKapat> ben(this);
  const std::optional<QString> eposta = Oturum::eposta();
  // Stops without a message when there is nothing to close, no account address to check against,
  // or a closing already running. The tick is not tested here; both connections that start this
  // method ask kapatilabilir() first.
  if (!secili_ || !eposta || eposta->isEmpty() || kapaniyor_) co_return;
  // Copies, because secili_ can change or become empty while the backend is awaited, and the code
  // and name are still needed after that.
  const merkez_arka::Profil isletme = *secili_;
  const QString kod = isletme.kod;
  const QString ad = isletme.ad;
  const bool sifreli = _sifreli();
  hata_.clear();
  kapaniyor_ = true;
  ciz();
  // Stays false unless a check succeeds, so an empty password is refused without asking the
  // backend.
  bool kanit = false;
  try {
    if (sifreli) {
      const QString sifre = sifre_->text();
      if (!sifre.isEmpty()) kanit = co_await merkez_ayarlar::_sifreDogrula(*eposta, sifre);
    } else {
      // Outer spaces and letter case do not matter: " merkez kafe " passes for "Merkez Kafe",
      // while "Merkez" alone does not.
      kanit = ad_->text().trimmed().toLower() == ad.trimmed().toLower();
    }
  } catch (...) {
    if (!ben) co_return;
    kapatmaDurdu(paketler::hataMetni(std::current_exception()));
    co_return;
  }
  // The card may have been destroyed during the wait. No member may be touched after a co_await
  // before this test.
  if (!ben) co_return;
  if (!kanit) {
    kapatmaDurdu(sifreli ? QStringLiteral("Şifre yanlış.")
                         : QStringLiteral("Onay için işletmenin adını aynen yazın."));
    co_return;
  }
  try {
    QCoro::Task<> is = merkez_arka::subeKapat(kod);
    co_await std::move(is);
  } catch (...) {
    if (!ben) co_return;
    kapatmaDurdu(paketler::hataMetni(std::current_exception()));
    co_return;
  }
  if (!ben) co_return;
  // _sec empties onay_, so the message must be set after it. The draw inside _sec still sees
  // kapaniyor_ set; the second ciz() shows the message and the released buttons. The old list
  // stays in view until _oku brings the new one.
  _sec(std::nullopt);
  kapaniyor_ = false;
  onay_ = ad + QStringLiteral(" kapatıldı.");
  ciz();
  bilesenler::arkada(_oku(), this);
  merkez_ayarlar::_merkezYenile();
}

// Leaves the choice, the tick and the typed proof in place, so the owner can correct the proof and
// try again.
void MerkezSubeKapat::kapatmaDurdu(const QString &neden) {
  kapaniyor_ = false;
  hata_ = neden;
  ciz();
}

void MerkezSubeKapat::ciz() {
  // Both fields are named here because one of them may sit inside the old body, and a Qt parent
  // deletes its children along with itself.
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {sifre_, ad_});
  QVBoxLayout *y = nullptr;
  QFrame *k = ayar_ortak::kart(QString(), this, &y, 16, 10);
  kartAdi(k, QStringLiteral("subeKapatKarti"));
  auto hataYaz = [&] {
    if (hata_.isEmpty()) return;
    auto *e = ayar_ortak::yazi(hata_, k, {}, QStringLiteral("hata"));
    ogeler::rol(e, Rol::hata);
    y->addWidget(e);
  };
  if (!liste_) {
    // Before the businesses are read: "Yükleniyor…", or the failure of that
    // read with "Yeniden dene".
    y->addWidget(merkez_isleri::_ilkOkuma(
        hata_, [this] { bilesenler::arkada(_oku(), this); }, k));
  } else {
    // Once read, a failed read again keeps the list; its line shows under it.
    y->addWidget(ayar_ortak::yazi(QStringLiteral("Şubeler ve tek şubeye dönüş"), k,
                                  QStringLiteral("font-size:15px;font-weight:600;"),
                                  QStringLiteral("baslik")));
    y->addWidget(listeCiz(k));
    if (secili_) y->addWidget(kapatmaKutusu(*secili_, k));
    y->addWidget(ayar_ortak::cizgi(k));
    y->addWidget(tekSubeSatiri(k));
    if (!onay_.isEmpty()) {
      auto *m = new stok_ortak::MesajSeridi(QStringLiteral("✓ ") + onay_, false, k);
      m->setObjectName(QStringLiteral("onay"));
      y->addWidget(m);
    }
    hataYaz();
  }
  govde_ = k;
  layout()->addWidget(k);
  // Must come before the focus test: isVisibleTo is false for anything inside a body that is still
  // hidden. The test also skips a field that the new body does not show, as after "Vazgeç".
  k->show();
  if (odakli && odakli->isVisibleTo(this)) odakli->setFocus();
}

// The businesses, a rule between two.
QFrame *MerkezSubeKapat::listeCiz(QFrame *k) {
  auto *liste = new QFrame(k);
  liste->setObjectName(QStringLiteral("liste"));
  ogeler::rol(liste, Rol::kart, QStringLiteral("QFrame#liste{border-radius:8px;}"));
  auto *ly = new QVBoxLayout(liste);
  ly->setContentsMargins(8, 4, 8, 4);
  ly->setSpacing(4);
  int i = 0;
  for (const merkez_arka::Profil &is : *liste_) {
    if (i++ > 0) ly->addWidget(ayar_ortak::cizgi(liste));
    ly->addWidget(isletmeSatiri(is, liste));
  }
  return liste;
}

// A business's line: its name and kind, and "Şubeyi kapat" unless it is
// the first one registered.
QWidget *MerkezSubeKapat::isletmeSatiri(const merkez_arka::Profil &is, QWidget *liste) {
  const QString kod = is.kod;
  auto *s = new QWidget(liste);
  s->setObjectName(QStringLiteral("isletme:") + kod);
  auto *h = new QHBoxLayout(s);
  h->setContentsMargins(0, 4, 0, 4);
  auto *ad = ayar_ortak::yazi(is.ad, s, QStringLiteral("font-weight:bold;"), QStringLiteral("ad"));
  ad->setWordWrap(false);
  h->addWidget(ad);
  QString alt = QStringLiteral("  ") + is.profilAd;
  if (is.firmaNo) alt += QStringLiteral(" · Firma No ") + *is.firmaNo;
  auto *al = ayar_ortak::yazi(alt, s, {}, QStringLiteral("profil"));
  ogeler::rol(al, Rol::ikincil);
  h->addWidget(al, 1);
  // The first registered business gets a note in place of the button, so it cannot be chosen for
  // closing from this list.
  if (is.ana) {
    auto *a = ayar_ortak::yazi(QStringLiteral("kayıtlı ilk işletme (kalır)"), s, {}, QStringLiteral("ana"));
    ogeler::rol(a, Rol::ikincil);
    h->addWidget(a);
  } else {
    // The lambda holds its own copy of the profile, since the reference points into liste_, which
    // a later read replaces.
    auto *b = stok_ortak::kucukDugme(
        QStringLiteral("Şubeyi kapat"), [this, is] { _sec(is); }, false, Rol::tehlikeCizgi, s);
    b->setObjectName(QStringLiteral("sec"));
    h->addWidget(b);
  }
  return s;
}

// The chosen business's closing box: the warning, the records' download,
// the tick, the password or name, the buttons.
QFrame *MerkezSubeKapat::kapatmaKutusu(const merkez_arka::Profil &is, QFrame *k) {
  const QString ad = is.ad;
  auto *kutu = new QFrame(k);
  kutu->setObjectName(QStringLiteral("kapatmaKutusu"));
  ogeler::rol(kutu, Rol::hataKutusu, QStringLiteral("QFrame#kapatmaKutusu{border-radius:8px;}"));
  auto *ky = new QVBoxLayout(kutu);
  ky->setContentsMargins(12, 12, 12, 12);
  ky->setSpacing(8);
  auto *b = ayar_ortak::yazi(ad + QStringLiteral(" komple kapanacak"), kutu,
                             QStringLiteral("font-weight:600;"), QStringLiteral("kapanacak"));
  ogeler::rol(b, Rol::hataKoyu);
  ky->addWidget(b);
  auto *uyari = new QLabel(kutu);
  uyari->setTextFormat(Qt::RichText);
  uyari->setWordWrap(true);
  uyari->setText(
      QStringLiteral("Şubeyi kapatmak o işletmeyi tamamen kapatır: menüsü, kasası, siparişleri, "
                     "müdürleri ve cihazları çalışmaz. Kapatmadan önce <b>geçmiş kayıtlarını "
                     "bilgisayarınıza (sabit diske) kaydedin</b>; aşağıdaki düğme bütün kayıtları tek "
                     "dosya yapar."));
  ky->addWidget(uyari);
  // The download row can be null, and the box is then drawn without it.
  if (QWidget *indir = merkez_yerlesimi::verileriIndir(is.kod, ad, kutu)) ky->addWidget(indir);
  auto *tik = new QCheckBox(QStringLiteral("Kayıtları bilgisayarıma kaydettim"), kutu);
  tik->setObjectName(QStringLiteral("kaydettim"));
  // Set before the connection is made. The other way round, restoring a set tick would emit
  // toggled, which redraws, which restores the tick again, without end.
  tik->setChecked(isaret_);
  // isaretle redraws the card and replaces this very checkbox, so it waits until the checkbox has
  // finished its own signal. With the card as context the call is dropped if the card is gone by
  // then.
  connect(tik, &QCheckBox::toggled, this,
          [this](bool v) { QTimer::singleShot(0, this, [this, v] { isaretle(v); }); });
  ky->addWidget(tik);
  const bool sifreli = _sifreli();
  QLineEdit *alan = sifreli ? sifre_ : ad_;
  ky->addWidget(ayar_ortak::yazi(sifreli
                                     ? QStringLiteral("Hesap şifreniz")
                                     : QStringLiteral("Onay için işletmenin adını yazın (Google ile giriş: "
                                                      "şifre yok)"),
                                 kutu));
  stok_ortak::girdi(alan, QString());
  // setParent hides a widget, hence the show() after the field is in its new place.
  alan->setParent(kutu);
  alan->setMaximumWidth(sifreli ? 288 : 420);
  ky->addWidget(alan);
  alan->show();
  ky->addWidget(kapatmaDugmeleri(kutu));
  return kutu;
}

QWidget *MerkezSubeKapat::kapatmaDugmeleri(QWidget *kutu) {
  auto *dugmeler = new QWidget(kutu);
  auto *dh = new QHBoxLayout(dugmeler);
  dh->setContentsMargins(0, 0, 0, 0);
  auto *kapat =
      new QPushButton(kapaniyor_ ? QStringLiteral("Kapatılıyor…") : QStringLiteral("Şubeyi kapat"), dugmeler);
  kapat->setObjectName(QStringLiteral("kapat"));
  ogeler::rol(kapat, Rol::tehlike, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  kapat->setEnabled(kapatilabilir());
  connect(kapat, &QPushButton::clicked, this, [this] {
    if (kapatilabilir()) bilesenler::arkada(_subeyiKapat(), this);
  });
  dh->addWidget(kapat);
  auto *vaz = new QPushButton(QStringLiteral("Vazgeç"), dugmeler);
  vaz->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vaz, Rol::cizgili, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  connect(vaz, &QPushButton::clicked, this, [this] { _sec(std::nullopt); });
  dh->addWidget(vaz);
  dh->addStretch();
  return dugmeler;
}

// "Tek şubeye dön" with the hint while other branches are open.
QWidget *MerkezSubeKapat::tekSubeSatiri(QFrame *k) {
  auto *alt = new QWidget(k);
  auto *ah = new QHBoxLayout(alt);
  ah->setContentsMargins(0, 0, 0, 0);
  auto *tek = new QPushButton(QStringLiteral("Tek şubeye dön"), alt);
  tek->setObjectName(QStringLiteral("tekSubeyeDon"));
  ogeler::rol(tek, Rol::tehlikeCizgi, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  // Reads liste_ directly, so this row may be built only once the list has been read. One business
  // or none enables the button; with two or more the hint beside it gives the number still open.
  tek->setEnabled(!kapaniyor_ && liste_->size() <= 1);
  connect(tek, &QPushButton::clicked, this, [this] {
    // The callback may run after the card is gone, so it goes through a guarded pointer and not
    // through this.
    QPointer<MerkezSubeKapat> ben(this);
    bilesenler::arkada(merkez_yerlesimi::tekSubeyeDon(this,
                                                      [ben](QString m) {
                                                        if (!ben) return;
                                                        ben->hata_ = m;
                                                        ben->ciz();
                                                      }),
                       this);
  });
  ah->addWidget(tek);
  if (liste_->size() > 1) {
    auto *n = ayar_ortak::yazi(QStringLiteral("Önce öbür şubeleri kapatın (") +
                                   QString::number(liste_->size()) + QStringLiteral(" açık işletme var)."),
                               alt, {}, QStringLiteral("ipucu"));
    ogeler::rol(n, Rol::ikincil);
    ah->addWidget(n, 1);
  } else {
    ah->addStretch();
  }
  return alt;
}

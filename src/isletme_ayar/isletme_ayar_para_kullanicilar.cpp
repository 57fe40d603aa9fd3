/*
 * Manages the people who may sign in to a business: their status, sections, sales right and button
 * rights, as well as the owner's own sales switch. It works in one of two modes, responsible
 * persons with accounts opened here or managers who are only listed and adjusted. Most changes go
 * through one call path that sends the request, takes the answer as the new state and redraws
 * everything; account operations take a second path that reports success or failure, and opening
 * or deleting an account is followed by a fresh read. The drawing is rebuilt from the stored
 * state, while the text fields belong to the box and are moved in and out of it. Coroutines hold a
 * guarded pointer and check it after a wait, because the box may be gone by then.
 */
#include "isletme_ayar/isletme_ayar_para_kullanicilar.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "platform/ayarlar.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/merkez.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/oturum.h"
#include "zemvar/paketler.h"

namespace isletme_kullanicilari {

// Leaves out i, l and o in both cases and the digits 0 and 1, which are easily mistaken for one
// another when a password is read out or copied by hand. That leaves 23 small letters, 23 capitals
// and 8 digits, 54 characters in all.
const QString &sifreHarfleri() {
  static const QString h = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ23456789");
  return h;
}

// Builds ten characters from the system's random source. A plain remainder would favour the first
// letters, because 2^32 is not a multiple of 54: it leaves 22. The limit is therefore 4294967274,
// and a draw from there up to 4294967295 is repeated. Computing in 64 bits is needed because 2^32
// itself does not fit in 32.
QString sifreUret() {
  const QString &h = sifreHarfleri();
  const quint32 n = quint32(h.size());
  // Draws above the last whole multiple of n are thrown away: every letter
  // stays equally likely.
  const quint64 sinir = (quint64(1) << 32) - ((quint64(1) << 32) % n);
  QString s;
  s.reserve(10);
  while (s.size() < 10) {
    const quint32 v = QRandomGenerator::system()->generate();
    if (quint64(v) >= sinir) continue;
    s += h.at(int(v % n));
  }
  return s;
}

// Rethrows the stored exception to sort it by type: a sign-in error already carries its text for
// the user, and anything else goes through the general error text. Has to be given a real
// exception, since rethrowing a null pointer is undefined.
QString hataYazi(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const GirisHatasi &h) {
    return h.mesaj;
  } catch (...) {
    return paketler::hataMetni(std::current_exception());
  }
}

// An account without a section list has all sections, which is different from an empty list. Three
// listed sections and the sales right give "3 bölüm · satış yapabilir"; an empty list gives "0
// bölüm".
QString ozet(const Hesap &hesap) {
  const QString bolum = hesap.bolumler ? QString::number(hesap.bolumler->size()) + QStringLiteral(" bölüm")
                                       : QStringLiteral("bütün bölümler");
  return bolum + QStringLiteral(" · ") +
         (hesap.satis ? QStringLiteral("satış yapabilir") : QStringLiteral("satış yok"));
}

// The panel's start page is left out, as it is in the chips of _yetkiler. Both have to skip the
// same entry, because bolumDegistir compares the length of a list against this one to recognise
// "all sections".
QStringList bolumYollari() {
  QStringList l;
  for (const panel::PanelBolumu &b : panel::panelBolumleri())
    if (b.yol != QLatin1String("/panel")) l << b.yol;
  return l;
}

// Flips one section and returns the new list, or no value when the result covers every section.
// With the sections a, b and c and no list stored, flipping b gives a and c; flipping b again
// gives a, c and b, which is three of three and so becomes no value. The comparison is by count,
// so it relies on the account's list holding only paths from "tumu", each once. Removing the last
// section gives an empty list, not "all".
std::optional<QStringList> bolumDegistir(const Hesap &hesap, const QStringList &tumu, const QString &yol) {
  QStringList l = hesap.bolumler.value_or(tumu);
  if (l.contains(yol))
    l.removeAll(yol);
  else
    l << yol;
  if (l.size() == tumu.size()) return std::nullopt;
  return l;
}

}  // namespace isletme_kullanicilari

namespace ik = isletme_kullanicilari;

namespace {

QLabel *_kullaniciYazi(const QString &metin, QWidget *ust, const QString &stil = {}, const QString &ad = {}) {
  return ayar_ortak::yazi(metin, ust, stil, ad);
}
QLabel *_kullaniciYazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
                       const QString &ad = {}) {
  return ayar_ortak::yazi(metin, ust, rol, olcu, ad);
}

// Makes a bordered frame and hands its layout back through "y". The style names the frame by its
// object name because QLabel is itself a QFrame: a rule for plain QFrame would round the labels
// inside as well. The name therefore has to be usable as a style sheet identifier.
QFrame *_kullaniciKutusu(QWidget *ust, const QString &ad, QVBoxLayout **y) {
  auto *f = new QFrame(ust);
  f->setObjectName(ad);
  ogeler::rol(f, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#%1{border-radius:8px;}").arg(ad));
  *y = new QVBoxLayout(f);
  (*y)->setContentsMargins(12, 10, 12, 10);
  (*y)->setSpacing(8);
  return f;
}

QString _sabitAile() { return QFontDatabase::systemFont(QFontDatabase::FixedFont).family(); }

}  // namespace

// Creates the three form fields once, hidden and owned by the box, before the first drawing that
// may move them. The first _ciz finds no state and leaves the body empty until the read started
// here answers. Whether the business belongs to a headquarters is asked only in manager mode, so
// the responsible-person mode keeps its list and form.
IsletmeKullanicilari::IsletmeKullanicilari(QString kod, bool sorumlu, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), sorumlu_(sorumlu) {
  setObjectName(QStringLiteral("IsletmeKullanicilari"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  dis->addWidget(govde_);
  auto alan = [this](const QString &ad, const QString &ipucu) {
    auto *a = new QLineEdit(this);
    a->setObjectName(ad);
    stok_ortak::girdi(a, ipucu);
    a->hide();
    // Typing only switches buttons on or off; a redraw here would move the field out from under
    // the cursor.
    connect(a, &QLineEdit::textChanged, this, [this] { _dugmeleriGuncelle(); });
    return a;
  };
  ad_ = alan(QStringLiteral("sorumluAd"), QStringLiteral("Ad soyad"));
  ad_->setMaxLength(60);
  eposta_ = alan(QStringLiteral("sorumluEposta"), QStringLiteral("Giriş e-postası"));
  eposta_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  sifre_ = alan(QStringLiteral("sorumluSifre"), QStringLiteral("Şifre (en az 6)"));
  // A fixed-width face makes the single characters of a password easier to tell apart.
  QFont f = sifre_->font();
  f.setFamily(_sabitAile());
  sifre_->setFont(f);
  _ciz();
  _cagir([kod = kod_] { return ik::kullanicilarim(kod); });
  if (!sorumlu_) _merkezOku();
}

IsletmeKullanicilari::~IsletmeKullanicilari() = default;

QString IsletmeKullanicilari::_kisi() const {
  return sorumlu_ ? QStringLiteral("sorumlu") : QStringLiteral("müdür");
}

// The common path for reads and changes: clear the old error, redraw, wait, then take the answer
// as the whole new state. The call object is taken by value, so its captured code and arguments
// live in the coroutine until the answer comes. "mesaj_" is left alone, which lets a success text
// set just before a re-read stay visible. After a failure the old state is drawn again, so a
// checkbox the user has clicked returns to its stored value.
QCoro::Task<> IsletmeKullanicilari::_cagir(Cagri cagri) {
  QPointer<IsletmeKullanicilari> ben(this);
  hata_.clear();
  _ciz();
  std::optional<ik::Kullanicilar> c;
  try {
    c = co_await cagri();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // This refusal means that the signed-in user may not manage accounts, so the box empties
    // itself instead of showing an error. It is recognised by the wording of the message, so a
    // change of that text would turn it into an ordinary error line. No method here sets the flag
    // back.
    if (m.contains(QStringLiteral("yalnız patron")))
      gizli_ = true;
    else
      hata_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
    _ciz();
    co_return;
  }
  // An answer that is not a map changes nothing.
  if (!ben || !c) co_return;
  durum_ = std::move(c);
  _ciz();
}

// Runs beside the first read, and either may finish first. It only sets a flag and redraws; if the
// state has not arrived yet, the later drawing picks the flag up.
QCoro::Task<> IsletmeKullanicilari::_merkezOku() {
  QPointer<IsletmeKullanicilari> ben(this);
  bool m = false;
  try {
    m = co_await merkez::subeMerkezde(kod_);
  } catch (...) {
    // Unknown: the box stays in its own mode.
    co_return;
  }
  if (!ben || !m) co_return;
  merkezde_ = true;
  _ciz();
}

// Opens an account from the three fields. Their texts are copied before the wait, so the request
// and the message afterwards agree even if a field changes meanwhile. The busy flag goes up before
// the redraw, which leaves the button disabled until an answer comes. On failure the fields keep
// their text for another try; on success they are emptied and the list is read again.
QCoro::Task<> IsletmeKullanicilari::_sorumluAc() {
  QPointer<IsletmeKullanicilari> ben(this);
  const QString ad = ad_->text().trimmed();
  const QString eposta = eposta_->text().trimmed();
  const QString sifre = sifre_->text();
  hata_.clear();
  mesaj_.clear();
  mesgul_ = true;
  _ciz();
  try {
    co_await isletme_ayar_arka::sorumluHesabiAc(kod_, ad, eposta, sifre);
  } catch (...) {
    const QString m = ik::hataYazi(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    mesgul_ = false;
    _ciz();
    co_return;
  }
  if (!ben) co_return;
  // The message shows the e-mail in small letters whatever was typed, and is composed from the
  // local copies because the fields are cleared next.
  mesaj_ = QStringLiteral("Hesap açıldı. E-posta: ") + eposta.toLower() + QStringLiteral(" · Şifre: ") +
           sifre + QStringLiteral(" — sorumluya verin; isterse sonra menüdeki 🔑 Hesabım'dan değiştirir.");
  ad_->clear();
  eposta_->clear();
  sifre_->clear();
  mesgul_ = false;
  const Cagri oku = [kod = kod_] { return ik::kullanicilarim(kod); };
  co_await _cagir(oku);
}

// Opens the password editor of one account or closes it, so that at most one is open. With account
// 7 open, a call for 7 closes it, while a call for 9 drops the field of 7 and opens a new one for
// 9 with a freshly generated password. The field and the open id change together.
void IsletmeKullanicilari::_sifreAcKapa(qint64 id) {
  if (yeniSifre_) {
    // Released once the frame that still shows it is drawn.
    yeniSifre_->hide();
    // The name is dropped so that a search for "yeniSifre" finds the new field and not the one
    // still waiting to be deleted.
    yeniSifre_->setObjectName(QString());
    yeniSifre_->deleteLater();
    yeniSifre_ = nullptr;
  }
  if (acikSifre_ == id) {
    acikSifre_.reset();
  } else {
    acikSifre_ = id;
    yeniSifre_ = new QLineEdit(ik::sifreUret(), this);
    yeniSifre_->setObjectName(QStringLiteral("yeniSifre"));
    stok_ortak::girdi(yeniSifre_, QStringLiteral("Yeni şifre"));
    yeniSifre_->setFixedWidth(160);
    QFont f = yeniSifre_->font();
    f.setFamily(_sabitAile());
    yeniSifre_->setFont(f);
    // Stays hidden under the box until _kullanici places it in the row of its account.
    yeniSifre_->hide();
    connect(yeniSifre_, &QLineEdit::textChanged, this, [this] { _dugmeleriGuncelle(); });
  }
  _ciz();
}

// One operation on a responsible person's account, by its id: the error
// line is cleared first; false, with the failure's text shown, when it failed.
QCoro::Task<bool> IsletmeKullanicilari::_hesapIsi(QString islem, qint64 id, QString sifre) {
  QPointer<IsletmeKullanicilari> ben(this);
  hata_.clear();
  _ciz();
  try {
    co_await isletme_ayar_arka::sorumluHesabiIsi(islem, id, sifre);
  } catch (...) {
    const QString m = ik::hataYazi(std::current_exception());
    if (!ben) co_return false;
    hata_ = m;
    _ciz();
    co_return false;
  }
  // Also false when the box was destroyed during the wait, so a true result means that the
  // operation succeeded and the box still exists.
  co_return bool(ben);
}

// Saves the password in the open editor. The text is copied first, because the field may be closed
// or replaced while the request runs, and the message has to name the password that was sent.
QCoro::Task<> IsletmeKullanicilari::_sifreKaydet(qint64 id) {
  if (!yeniSifre_) co_return;
  QPointer<IsletmeKullanicilari> ben(this);
  const QString sifre = yeniSifre_->text();
  const bool tamam = co_await _hesapIsi(QStringLiteral("sifre"), id, sifre);
  if (!ben || !tamam) co_return;
  mesaj_ = QStringLiteral("Yeni şifre: ") + sifre + QStringLiteral(" — sorumluya verin.");
  // The call toggles, so it is made only while this account's editor is still open. If the user
  // had closed it during the wait, calling it would open it again with another password.
  if (acikSifre_ == id) _sifreAcKapa(id);
  _ciz();
}

// Deletes an account after a confirmation, by one of two ways. An account with "merkezHesabi" set
// is deleted through _hesapIsi, which returns no list, so the list is read again. Any other is
// removed by an update with the status "sil", whose answer becomes the new state. The account is
// taken by value because the stored list may be replaced while the question is open.
QCoro::Task<> IsletmeKullanicilari::_sil(ik::Hesap hesap) {
  QPointer<IsletmeKullanicilari> ben(this);
  const QString ad = hesap.ad;
  const qint64 id = hesap.id.value_or(0);
  if (hesap.merkezHesabi) {
    const QString soru =
        ad + QStringLiteral(" hesabı silinsin mi? O e-posta ve şifreyle artık giriş yapılamaz.");
    const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Hesabı sil"), true);
    if (!ben || !evet) co_return;
    // The operation carries a password field; deleting needs none.
    const bool tamam = co_await _hesapIsi(QStringLiteral("sil"), id, QStringLiteral("------"));
    if (!ben || !tamam) co_return;
    mesaj_ = ad + QStringLiteral(" hesabı silindi; o e-posta ve şifreyle artık girilemez.");
    const Cagri oku = [kod = kod_] { return ik::kullanicilarim(kod); };
    co_await _cagir(oku);
    co_return;
  }
  const QString soru = ad + QStringLiteral(" silinsin mi? İşletmeye erişimi hemen kalkar.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Sil"), true);
  if (!ben || !evet) co_return;
  Json a = Json::object();
  a["id"] = id;
  a["durum"] = "sil";
  const Cagri sil = [kod = kod_, a] {
    return ik::cagir(kod, QStringLiteral("isletme_kullanicisi_guncelle"), a);
  };
  co_await _cagir(sil);
}

// Asks only when the switch is turned off, since that stops sales on the devices signed in as the
// owner; turning it on is sent at once.
QCoro::Task<> IsletmeKullanicilari::_patronSatis(bool acik) {
  QPointer<IsletmeKullanicilari> ben(this);
  if (!acik) {
    const QString soru = QStringLiteral(
        "Patron hesabıyla açık olan bütün cihazlarda satış (kasa, sipariş girişi, ödeme alma) kapanır. "
        "Kasada "
        "patron hesabıyla satış yapılıyorsa önce kasa cihazını ayarlayın. Kapatılsın mı?");
    const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Kapat"), true);
    if (!ben) co_return;
    if (!evet) {
      // The click has already cleared the tick, so a refusal redraws the box to bring back the
      // stored value.
      _ciz();
      co_return;
    }
  }
  Json a = Json::object();
  a["acik"] = acik;
  const Cagri ayarla = [kod = kod_, a] { return ik::cagir(kod, QStringLiteral("patron_satis_ayarla"), a); };
  co_await _cagir(ayarla);
}

// Applies the input rules to whichever buttons are currently drawn; one that is not on screen is
// not found and is skipped. Opening an account needs a name that is not blank, an "@" in the
// e-mail, a password of 6 or more characters and no request in progress. A new password has the
// same length limit, so "abcde" leaves its button off and "abcdef" turns it on.
void IsletmeKullanicilari::_dugmeleriGuncelle() {
  if (auto *b = govde_->findChild<QPushButton *>(QStringLiteral("hesabiAc")))
    b->setEnabled(!ad_->text().trimmed().isEmpty() && eposta_->text().contains(QLatin1Char('@')) &&
                  sifre_->text().size() >= 6 && !mesgul_);
  if (auto *b = govde_->findChild<QPushButton *>(QStringLiteral("sifreKaydet")))
    b->setEnabled(yeniSifre_ && yeniSifre_->text().size() >= 6);
}

// Rebuilds the whole body from the stored state. The order of the early exits matters: a hidden
// box shows nothing at all, and one without a state shows only its error, if there is one. After
// that come the owner's switch, the headquarters note or the list with its form or note, then the
// message and the error.
void IsletmeKullanicilari::_ciz() {
  for (QLineEdit *a : {ad_, eposta_, sifre_, yeniSifre_}) {
    if (!a) continue;
    // The fields are taken out before the body is cleared, since they would otherwise be cleared
    // with it. Their text survives the move, so a half-filled form is not lost when something else
    // causes a redraw.
    a->hide();
    a->setParent(this);
  }
  ayar_ortak::temizle(govde_);
  // Qt sets a layout only on a widget that has none, so this relies on the clearing above having
  // removed the previous one.
  auto *dis = new QVBoxLayout(govde_);
  dis->setContentsMargins(0, 0, 0, 0);
  if (gizli_) return;
  if (!durum_) {
    if (!hata_.isEmpty())
      dis->addWidget(_kullaniciYazi(hata_, govde_, ogeler::Rol::hata, {}, QStringLiteral("hata")));
    return;
  }
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  QPointer<IsletmeKullanicilari> ben(this);
  y->addWidget(_kullaniciYazi(QStringLiteral("Kullanıcılar ve satış yetkisi"), ic,
                              QStringLiteral("font-size:16pt;font-weight:bold;"), QStringLiteral("baslik")));
  y->addWidget(
      _kullaniciYazi(QStringLiteral("Patron ve ") + _kisi() +
                         QStringLiteral(" hesapları yönetim içindir: her şeyi görür, onaylar, müdahale "
                                        "eder. Satış kasa cihazından yapılır."),
                     ic, ogeler::Rol::ikincil, {}));
  // The owner's sales switch.
  {
    auto *k = new QFrame(ic);
    k->setObjectName(QStringLiteral("patronSatisKutusu"));
    ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("QFrame#patronSatisKutusu{border-radius:8px;}"));
    auto *ky = new QHBoxLayout(k);
    ky->setContentsMargins(10, 8, 10, 8);
    auto *c = new QCheckBox(k);
    c->setObjectName(QStringLiteral("patronSatis"));
    c->setChecked(durum_->patronSatis);
    // Listens to "clicked", which only the user's action raises; setting the stored value above
    // does not raise it and so sends nothing.
    connect(c, &QCheckBox::clicked, this, [ben](bool acik) {
      if (ben) ben->_patronSatis(acik);
    });
    ky->addWidget(c, 0, Qt::AlignTop);
    auto *m = new QWidget(k);
    auto *my = new QVBoxLayout(m);
    my->setContentsMargins(0, 0, 0, 0);
    my->addWidget(
        _kullaniciYazi(QStringLiteral("Patron da satış yapabilir"), m, QStringLiteral("font-weight:600;")));
    my->addWidget(_kullaniciYazi(
        QStringLiteral(
            "Küçük dükkânda açık kalsın (siz de kasada satış yaparsınız). Büyük işletmede kapatın: patron "
            "hesabıyla açık bir cihazdan satış, ödeme alma ve sipariş girişi yapılamaz."),
        m, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;")));
    ky->addWidget(m, 1);
    y->addWidget(k);
  }
  // With a headquarters in charge neither the list nor a form is drawn, only a note on where the
  // managers are handled. The owner's switch above stays available.
  if (merkezde_) {
    QVBoxLayout *ny = nullptr;
    auto *n = _kullaniciKutusu(ic, QStringLiteral("merkezNotu"), &ny);
    auto *l = new QLabel(QStringLiteral("Bu işletme Merkez'e bağlı: müdür ve sorumlular Merkez cihazından, "
                                        "<b>Merkez › İzinler</b>'de yönetilir."),
                         n);
    l->setWordWrap(true);
    ny->addWidget(l);
    y->addWidget(n);
  } else {
    y->addWidget(_kullaniciYazi(sorumlu_ ? QStringLiteral("Sorumlular") : QStringLiteral("Müdürler"), ic,
                                QStringLiteral("font-weight:600;"), QStringLiteral("listeBasligi")));
    const QList<ik::Hesap> &liste = durum_->liste;
    if (liste.isEmpty()) {
      y->addWidget(_kullaniciYazi(QStringLiteral("Henüz ") + _kisi() + QStringLiteral(" yok."), ic,
                                  ogeler::Rol::ikincil, {}, QStringLiteral("bos")));
    } else {
      QVBoxLayout *ly = nullptr;
      auto *kutu = _kullaniciKutusu(ic, QStringLiteral("hesaplar"), &ly);
      for (int i = 0; i < liste.size(); ++i) {
        if (i > 0) ly->addWidget(ayar_ortak::cizgi(kutu));
        ly->addWidget(_kullanici(liste[i], kutu));
      }
      y->addWidget(kutu);
    }
    if (sorumlu_) {
      QVBoxLayout *fy = nullptr;
      auto *form = _kullaniciKutusu(ic, QStringLiteral("sorumluFormu"), &fy);
      auto *bas = new QWidget(form);
      auto *by = new QHBoxLayout(bas);
      by->setContentsMargins(0, 0, 0, 0);
      by->addWidget(_kullaniciYazi(QStringLiteral("Sorumlu ekle "), bas, QStringLiteral("font-weight:600;")));
      by->addWidget(_kullaniciYazi(QStringLiteral("(en çok 2)"), bas, ogeler::Rol::ikincil, {}));
      by->addStretch();
      fy->addWidget(bas);
      auto *satir = new QWidget(form);
      auto *sy = new ogeler::AkisDuzeni(satir, 8);
      sy->setContentsMargins(0, 0, 0, 0);
      for (QLineEdit *a : {ad_, eposta_, sifre_}) {
        // Borrowed from the box for this drawing. The move leaves a field hidden, so it is shown
        // again once it is in place.
        a->setParent(satir);
        a->setMinimumWidth(160);
        sy->addWidget(a);
        a->show();
      }
      // Setting the text raises the field's change signal, which updates the "Hesabı aç" button
      // without a redraw.
      auto *uret = stok_ortak::kucukDugme(QStringLiteral("Üret"), [ben] {
        if (ben) ben->sifre_->setText(ik::sifreUret());
      });
      uret->setObjectName(QStringLiteral("uret"));
      uret->setParent(satir);
      sy->addWidget(uret);
      fy->addWidget(satir);
      auto *ac = new QPushButton(QStringLiteral("Hesabı aç"), form);
      ac->setObjectName(QStringLiteral("hesabiAc"));
      ogeler::rol(ac, ogeler::Rol::birincil);
      connect(ac, &QPushButton::clicked, this, [ben] {
        if (ben) ben->_sorumluAc();
      });
      auto *acSatiri = new QHBoxLayout;
      acSatiri->addWidget(ac);
      acSatiri->addStretch();
      fy->addLayout(acSatiri);
      fy->addWidget(_kullaniciYazi(
          QStringLiteral(
              "Hesap hemen açılır; sorumlu yalnız bu e-posta ve şifreyle girer, isterse şifresini sonra "
              "menüdeki 🔑 Hesabım'dan değiştirir. Başka bir hesabın e-postası kullanılamaz. Bölümleri ve "
              "düğmeleri \"Yetkiler\"den verin."),
          form, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;")));
      y->addWidget(form);
    } else {
      QVBoxLayout *ny = nullptr;
      auto *n = _kullaniciKutusu(ic, QStringLiteral("mudurNotu"), &ny);
      auto *l = new QLabel(
          QStringLiteral("Müdür, kayıtlı çalışanlarınızdan atanır: <b>Ayarlar › Güvenlik › Müdürler › "
                         "Çalışandan müdür ata</b>. Çalışana \"müdür olarak atandınız\" mesajı gider; "
                         "kabul edince burada görünür, bölüm ve satış yetkisini buradan verirsiniz."),
          n);
      l->setWordWrap(true);
      ny->addWidget(l);
      y->addWidget(n);
    }
  }
  if (!mesaj_.isEmpty()) {
    auto *m = new stok_ortak::MesajSeridi(mesaj_, false, ic);
    m->setObjectName(QStringLiteral("mesaj"));
    y->addWidget(m);
  }
  if (!hata_.isEmpty())
    y->addWidget(_kullaniciYazi(hata_, ic, ogeler::Rol::hata, {}, QStringLiteral("hata")));
  dis->addWidget(new stok_ortak::SKart(ic, QMargins(16, 16, 16, 16), govde_));
  // New buttons start out enabled, so the input rules are applied once after everything is in
  // place.
  _dugmeleriGuncelle();
}

// Builds one account's row: name, day code, e-mail, status and summary, then the buttons that fit
// its state, and below them the password or rights editor if it is open for this id. An account
// without an id counts as 0. The click handlers hold copies of what they need, because the state
// that "hesap" refers to is replaced by the next answer.
QWidget *IsletmeKullanicilari::_kullanici(const ik::Hesap &hesap, QWidget *ust) {
  const qint64 id = hesap.id.value_or(0);
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("hesap:") + QString::number(id));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 4, 0, 4);
  y->setSpacing(6);
  auto *sar = new QWidget(w);
  auto *sy = new ogeler::AkisDuzeni(sar, 8);
  sy->setContentsMargins(0, 0, 0, 0);
  sy->addWidget(_kullaniciYazi(hesap.ad, sar, QStringLiteral("font-weight:500;"), QStringLiteral("ad")));
  const QString &gunKodu = hesap.gunKodu;
  if (!gunKodu.isEmpty()) {
    auto *k = new QLabel(QStringLiteral("🔢 ") + gunKodu, sar);
    k->setObjectName(QStringLiteral("gunKodu"));
    k->setToolTip(QStringLiteral("Bugünkü müdür kodu (gece değişir)"));
    ogeler::rol(k, ogeler::Rol::tersRozet,
                QStringLiteral("border-radius:6px;padding:1px 6px;font-family:'") + _sabitAile() +
                    QStringLiteral("';"));
    sy->addWidget(k);
  }
  sy->addWidget(_kullaniciYazi(hesap.eposta, sar, ogeler::Rol::ikincil, {}, QStringLiteral("eposta")));
  const QString &durum = hesap.durum;
  ogeler::Rol rozetRolu = ogeler::Rol::kutuOrtaHap;
  // An unknown status is shown as it came, in the neutral colour. "davet" and "kapali" get a
  // readable text, and "aktif" keeps its word but turns to the success colour.
  QString rozetMetni = durum;
  if (durum == QLatin1String("davet")) {
    rozetMetni = QStringLiteral("davet gönderildi");
    rozetRolu = ogeler::Rol::uyariHap;
  } else if (durum == QLatin1String("aktif")) {
    rozetRolu = ogeler::Rol::basariHap;
  } else if (durum == QLatin1String("kapali")) {
    rozetMetni = QStringLiteral("kapalı");
  }
  auto *rozet = new ogeler::Rozet(rozetMetni, rozetRolu, true, sar);
  rozet->setObjectName(QStringLiteral("durum"));
  sy->addWidget(rozet);
  sy->addWidget(_kullaniciYazi(ik::ozet(hesap), sar, ogeler::Rol::ikincil, {}, QStringLiteral("ozet")));
  QPointer<IsletmeKullanicilari> ben(this);
  const bool merkezHesabi = hesap.merkezHesabi;
  // Captures by reference, which is fine only because it is used within this method; the handlers
  // passed to it outlive the call and so capture by value.
  auto dugme = [&](const QString &ad, const QString &metin, std::function<void()> is,
                   std::optional<ogeler::Rol> rol = std::nullopt) {
    auto *b = stok_ortak::kucukDugme(metin, std::move(is), false, rol);
    b->setObjectName(ad);
    b->setParent(sar);
    sy->addWidget(b);
  };
  const QString &davet = hesap.davetKodu;
  if (!davet.isEmpty())
    dugme(QStringLiteral("davet"), QStringLiteral("Davet bağlantısı"), [ben, davet] {
      if (!ben) return;
      QGuiApplication::clipboard()->setText(ayarlar::webAdresi() + QStringLiteral("/davet/") + davet);
      ben->mesaj_ = QStringLiteral("Davet bağlantısı kopyalandı.");
      // The redraw waits for the next turn of the event loop, so the click handler has returned
      // before the button that ran it is replaced.
      QTimer::singleShot(0, ben, [ben] {
        if (ben) ben->_ciz();
      });
    });
  dugme(QStringLiteral("yetkiler"), QStringLiteral("Yetkiler"), [ben, id] {
    if (!ben) return;
    // A second click on the same account closes its editor, and a click on another moves it there,
    // so one rights editor is open at a time. The choice is kept by id and therefore survives a
    // new list from the backend.
    ben->acikYetki_ = ben->acikYetki_ == id ? std::nullopt : std::optional<qint64>(id);
    QTimer::singleShot(0, ben, [ben] {
      if (ben) ben->_ciz();
    });
  });
  if (merkezHesabi)
    dugme(QStringLiteral("sifre"), QStringLiteral("🔑 Şifre"), [ben, id] {
      if (!ben) return;
      QTimer::singleShot(0, ben, [ben, id] {
        if (ben) ben->_sifreAcKapa(id);
      });
    });
  // An invitation that has not been accepted can be neither closed nor opened. For the others the
  // button offers the opposite state: an active account is set to "kapali", one with any other
  // status to "aktif".
  if (durum != QLatin1String("davet")) {
    const bool aktif = durum == QLatin1String("aktif");
    dugme(aktif ? QStringLiteral("kapat") : QStringLiteral("ac"),
          aktif ? QStringLiteral("Kapat") : QStringLiteral("Aç"), [ben, id, aktif] {
            if (!ben) return;
            Json a = Json::object();
            a["id"] = id;
            a["durum"] = aktif ? "kapali" : "aktif";
            ben->_cagir([kod = ben->kod_, a] {
              return ik::cagir(kod, QStringLiteral("isletme_kullanicisi_guncelle"), a);
            });
          });
  }
  dugme(
      QStringLiteral("sil"), merkezHesabi ? QStringLiteral("Hesabı sil") : QStringLiteral("Sil"),
      [ben, hesap] {
        if (ben) ben->_sil(hesap);
      },
      ogeler::Rol::tehlike);
  y->addWidget(sar);

  // The single password field, which _ciz had moved back to the box, is placed in the row of the
  // account it was opened for; its typed text comes along through redraws.
  if (acikSifre_ == id && yeniSifre_) {
    auto *k = new QFrame(w);
    k->setObjectName(QStringLiteral("sifreDuzenleyici"));
    ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("QFrame#sifreDuzenleyici{border-radius:8px;}"));
    auto *ky = new QHBoxLayout(k);
    ky->setContentsMargins(10, 8, 10, 8);
    ky->addWidget(_kullaniciYazi(QStringLiteral("Yeni şifre"), k));
    yeniSifre_->setParent(k);
    ky->addWidget(yeniSifre_);
    yeniSifre_->show();
    auto *uret = stok_ortak::kucukDugme(QStringLiteral("Üret"), [ben] {
      if (ben && ben->yeniSifre_) ben->yeniSifre_->setText(ik::sifreUret());
    });
    uret->setObjectName(QStringLiteral("sifreUret"));
    uret->setParent(k);
    ky->addWidget(uret);
    auto *kaydet = stok_ortak::kucukDugme(
        QStringLiteral("Kaydet"),
        [ben, id] {
          if (ben) ben->_sifreKaydet(id);
        },
        true);
    kaydet->setObjectName(QStringLiteral("sifreKaydet"));
    kaydet->setParent(k);
    ky->addWidget(kaydet);
    ky->addStretch();
    y->addWidget(k);
  }
  if (acikYetki_ == id) y->addWidget(_yetkiler(hesap, w));
  return w;
}

// Builds the rights editor of one account: section chips, the sales right, the on-screen button
// editor and a three-way choice for each button. There is no save button: a click on a chip, the
// checkbox or a choice sends the change at once, and the answer redraws the row.
QWidget *IsletmeKullanicilari::_yetkiler(const ik::Hesap &hesap, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("yetkiDuzenleyici"));
  ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("QFrame#yetkiDuzenleyici{border-radius:8px;}"));
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(10, 10, 10, 10);
  y->setSpacing(8);
  QPointer<IsletmeKullanicilari> ben(this);
  const qint64 id = hesap.id.value_or(0);

  // Sections.
  const QStringList tumu = ik::bolumYollari();
  auto *cipler = new QWidget(k);
  auto *cy = new ogeler::AkisDuzeni(cipler, 6);
  cy->setContentsMargins(0, 0, 0, 0);
  for (const panel::PanelBolumu &bolum : panel::panelBolumleri()) {
    if (bolum.yol == QLatin1String("/panel")) continue;
    // Without a stored list all sections are allowed, so every chip is ticked.
    const bool secili = !hesap.bolumler || hesap.bolumler->contains(bolum.yol);
    auto *c = new QPushButton((secili ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + bolum.ad, cipler);
    c->setObjectName(QStringLiteral("bolum:") + bolum.yol);
    c->setProperty("secili", secili);
    c->setCursor(Qt::PointingHandCursor);
    ogeler::rol(c, secili ? ogeler::Rol::seciliCip : ogeler::Rol::cip,
                QStringLiteral("QPushButton{border-radius:12px;padding:2px 10px;font-size:12pt;}"));
    connect(c, &QPushButton::clicked, this, [ben, hesap, tumu, id, yol = bolum.yol] {
      if (!ben) return;
      // Worked out from the account as it was drawn, of which the handler holds a copy. Flipping
      // one of several sections sends the remaining paths with "tum_bolumler" false. When the
      // result is all sections, the list is sent as null with "tum_bolumler" true; this keeps
      // "all" apart from an empty list, which means none.
      const std::optional<QStringList> l = ik::bolumDegistir(hesap, tumu, yol);
      Json a = Json::object();
      a["id"] = id;
      if (l) {
        Json liste = Json::array();
        for (const QString &p : *l) liste.push_back(json::ss(p));
        a["bolumler"] = liste;
      } else {
        a["bolumler"] = nullptr;
      }
      a["tum_bolumler"] = !l.has_value();
      ben->_cagir(
          [kod = ben->kod_, a] { return ik::cagir(kod, QStringLiteral("isletme_kullanicisi_guncelle"), a); });
    });
    cy->addWidget(c);
  }
  y->addWidget(cipler);

  auto *satis = new QCheckBox(QStringLiteral("Satış yapabilir (kasa, sipariş girişi, ödeme alma)"), k);
  satis->setObjectName(QStringLiteral("satis"));
  satis->setChecked(hesap.satis);
  connect(satis, &QCheckBox::clicked, this, [ben, id](bool acik) {
    if (!ben) return;
    Json a = Json::object();
    a["id"] = id;
    a["satis"] = acik;
    ben->_cagir(
        [kod = ben->kod_, a] { return ik::cagir(kod, QStringLiteral("isletme_kullanicisi_guncelle"), a); });
  });
  y->addWidget(satis);

  const Json &ozellikler = hesap.ozellikler;
  auto *ekranda = stok_ortak::kucukDugme(
      QStringLiteral("🖱 Düğmeleri ekranda düzenle"),
      [ben, hesap, ozellikler, id] {
        if (!ben) return;
        cihaz_yetkisi::DugmeDuzenleme d;
        d.ad = hesap.ad;
        d.firma = ben->kod_;
        d.hedef = QString::number(id);
        // Entries with a null value are left out of the copy, so the on-screen editor receives
        // only the buttons that have a setting.
        Json kopya = Json::object();
        for (auto it = ozellikler.begin(); it != ozellikler.end(); ++it)
          if (!it.value().is_null()) kopya[it.key()] = it.value();
        d.ozellikler = kopya;
        d.tur = QStringLiteral("mudur");
        dugme_duzenle_kipi::dugmeDuzenlemeyiBaslat(ben, d);
      },
      false, ogeler::Rol::cizgili);
  ekranda->setObjectName(QStringLiteral("ekrandaDuzenle"));
  ekranda->setParent(k);
  auto *es = new QHBoxLayout;
  es->addWidget(ekranda);
  es->addStretch();
  y->addLayout(es);

  const QList<std::pair<QString, QString>> gruplar{
      {QStringLiteral("kasa"), QStringLiteral("Kasa / sipariş")},
      {QStringLiteral("mutfak"), QStringLiteral("Mutfak")},
      {QStringLiteral("kurye"), QStringLiteral("Kurye / havuz")}};
  // The order and the headings come from the list above, the buttons from the catalogue. A kind
  // that the catalogue does not hold is skipped without a heading.
  for (const auto &[tur, ad] : gruplar) {
    const cihaz_yetkisi::OzellikGrubu *grup = nullptr;
    for (const auto &g : cihaz_yetkisi::katalog())
      if (g.tur == tur) grup = &g;
    if (!grup) continue;
    y->addWidget(_kullaniciYazi(ad + QStringLiteral(" düğmeleri"), k,
                                QStringLiteral("font-weight:600;font-size:12pt;")));
    auto *sar = new QWidget(k);
    auto *sy = new ogeler::AkisDuzeni(sar, 6);
    sy->setContentsMargins(0, 0, 0, 0);
    for (const cihaz_yetkisi::Ozellik &o : grup->ozellikler) {
      const QString durum = dugme_duzenle_kipi::dugmeDurumu(ozellikler, o.k);
      auto *cip = new QFrame(sar);
      cip->setObjectName(QStringLiteral("dugme:") + o.k);
      cip->setProperty("durum", durum);
      const ogeler::Rol cipRolu =
          durum == QLatin1String("tam")
              ? ogeler::Rol::seciliCip
              : (durum == QLatin1String("salt") ? ogeler::Rol::griCip : ogeler::Rol::cip);
      // Set before the style is applied, because the rule selects frames by this property and Qt
      // does not restyle by itself when a property changes later. The labels inside are frames too
      // but lack the property, so they are not rounded.
      cip->setProperty("dugmeCipi", true);
      ogeler::rol(cip, cipRolu, QStringLiteral("QFrame[dugmeCipi=\"true\"]{border-radius:10px;}"));
      auto *cy2 = new QHBoxLayout(cip);
      cy2->setContentsMargins(8, 2, 4, 2);
      cy2->setSpacing(4);
      cy2->addWidget(durum == QLatin1String("gizli")
                         ? _kullaniciYazi(o.ad, cip, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"))
                         : _kullaniciYazi(o.ad, cip, QStringLiteral("font-size:12pt;")));
      const QList<std::tuple<QString, QString, ogeler::Rol>> haplar{
          {QStringLiteral("tam"), QStringLiteral("Tam"), ogeler::Rol::basariSecim},
          {QStringLiteral("salt"), QStringLiteral("Salt"), ogeler::Rol::griSecim},
          {QStringLiteral("gizli"), QStringLiteral("Gizli"), ogeler::Rol::tehlikeSecim}};
      for (const auto &[d, metin, seciliRol] : haplar) {
        auto *h = new QPushButton(metin, cip);
        h->setObjectName(d);
        h->setCursor(Qt::PointingHandCursor);
        // Exactly the choice that equals the button's current state is marked, so a state other
        // than these three would leave all of them unmarked.
        h->setProperty("secili", d == durum);
        if (d == durum)
          ogeler::rol(h, seciliRol,
                      QStringLiteral("QPushButton{border-radius:8px;padding:0px 6px;font-size:11pt;}"));
        else
          ogeler::rol(h, ogeler::Rol::ikincilDuz,
                      QStringLiteral("QPushButton{padding:0px 6px;font-size:11pt;}"));
        // "d" comes from a structured binding, which before C++20 cannot be captured by its plain
        // name, so it is copied by an initialiser.
        connect(h, &QPushButton::clicked, this, [ben, ozellikler, id, k = o.k, d = d] {
          if (!ben) return;
          // The new set is made from the settings as drawn with this one button changed, and the
          // result is sent in a single call.
          const Json yeni = dugme_duzenle_kipi::dugmeDurumYaz(ozellikler, k, d);
          ben->_cagir([kod = ben->kod_, id, yeni] { return ik::dugmeler(kod, id, yeni); });
        });
        cy2->addWidget(h);
      }
      sy->addWidget(cip);
    }
    y->addWidget(sar);
  }
  return k;
}

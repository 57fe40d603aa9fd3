/*
 * Builds the card of managers, the card of dealer invitations and the chooser of panel sections.
 * Both cards redraw themselves whole: ciz releases the old body, builds a new one from the
 * headquarters state, liste_ and the current choices, and puts the same two input fields back into
 * it. A call goes from a button through bilesenler::arkada to a coroutine and then _yap, which
 * draws again when it succeeds. The derived constructors start the cycle with baslat. Choices not
 * yet sent live in members, not in widgets, so a redraw in the middle of typing or choosing keeps
 * them.
 */
#include "merkez/merkez_yoneticiler.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "merkez/merkez_arka.h"
#include "merkez/merkez_ayarlar.h"
#include "merkez/merkez_isleri.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "platform/ayarlar.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace merkez_ayarlar {

// The loop takes off trailing slashes until none is left, so a base ending in two of them with the
// path "/bayi-davet/" and the code "K7" still ends in one clean "/bayi-davet/K7". The path has to
// bring its own slashes at both ends, as nothing is put between the parts.
QString davetBaglantisi(const QString &yol, const QString &kod) {
  QString w = ayarlar::webAdresi();
  while (w.endsWith(QLatin1Char('/'))) w.chop(1);
  return w + yol + kod;
}

}  // namespace merkez_ayarlar

namespace {

// The object name is the handle by which the button can be looked up later, so it must stay unique
// within the card.
QPushButton *_ynDoluDugme(const QString &metin, QWidget *ust, const QString &ad) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  ogeler::rol(b, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:6px 14px;}"));
  return b;
}

// A name of blanks alone counts as empty. The e-mail only needs an "@" somewhere; its form is not
// checked further here.
bool _ynGecerli(const QLineEdit *ad, const QLineEdit *eposta) {
  return !ad->text().trimmed().isEmpty() && eposta->text().contains(QLatin1Char('@'));
}

// The field starts hidden because it is a child of the card before any form holds it. Without that
// it would appear at the card's corner; ciz shows it once it sits in a form.
QLineEdit *_ynAlan(QWidget *ust, const QString &ad, int uzunluk) {
  auto *e = new QLineEdit(ust);
  e->setObjectName(ad);
  e->setMaxLength(uzunluk);
  e->hide();
  return e;
}

// Rows in a bordered box with rounded corners; a thin rule between rows.
QWidget *_ynListe(const QList<QWidget *> &satirlar, QWidget *ust) {
  // The rows come in without a parent and become children of this frame, which from then on
  // destroys them with itself. A caller must not keep or delete them.
  auto *f = new QFrame(ust);
  f->setObjectName(QStringLiteral("liste"));
  // The selector names the frame, so the rounded corners do not spread to frames nested inside the
  // rows.
  ogeler::rol(f, Rol::kart, QStringLiteral("QFrame#liste{border-radius:8px;}"));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(8, 4, 8, 4);
  y->setSpacing(4);
  for (int i = 0; i < satirlar.size(); ++i) {
    // The rule is put before each row but the first: three rows get two rules, and a single row
    // gets none.
    if (i > 0) y->addWidget(ayar_ortak::cizgi(f));
    satirlar[i]->setParent(f);
    y->addWidget(satirlar[i]);
  }
  return f;
}

}  // namespace

// ---------------------------------------------------------------- sections chooser

BolumSecimi::BolumSecimi(QString baslik, QStringList secili, std::function<void(QStringList)> kaydet,
                         bool kisit, QWidget *ust)
    : QWidget(ust),
      baslik_(std::move(baslik)),
      l_(std::move(secili)),
      kaydet_(std::move(kaydet)),
      kisit_(kisit) {
  setObjectName(QStringLiteral("BolumSecimi"));
  // The outer layout must exist before ciz runs, since ciz adds the box to layout(). It stays for
  // the life of the widget, while the box inside is replaced.
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  ciz();
}

// Changes the local list alone; nothing reaches kaydet_ until "Kaydet" is pressed. A path ticked
// again goes to the end: from [A, B], toggling A gives [B], and toggling it once more gives [B,
// A]. removeAll also clears a path that came in twice.
void BolumSecimi::degistir(const QString &yol) {
  if (l_.contains(yol))
    l_.removeAll(yol);
  else
    l_ << yol;
  ciz();
}

void BolumSecimi::ciz() {
  // A chip's click arrives here through degistir, so the old body still holds the button whose
  // signal is running. It must not be destroyed on the spot.
  merkez_isleri::_govdeyiBirak(this, govde_);
  auto *k = new QFrame(this);
  k->setObjectName(QStringLiteral("secimKutusu"));
  ogeler::rol(k, kisit_ ? Rol::uyariKutusu : Rol::zemin,
              QStringLiteral("QFrame#secimKutusu{border-radius:8px;}"));
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(8, 8, 8, 8);
  y->setSpacing(6);
  y->addWidget(ayar_ortak::yazi(baslik_, k, QStringLiteral("font-size:12px;font-weight:500;"),
                                QStringLiteral("baslik")));
  auto *cipler = new QWidget(k);
  auto *a = new ogeler::AkisDuzeni(cipler, 6);
  for (const auto &b : panel::panelBolumleri()) {
    // With kisit_ the section "/panel" gets no chip, so it cannot be ticked here. The list itself
    // is not filtered by this.
    if (kisit_ && b.yol == QLatin1String("/panel")) continue;
    const bool secili = l_.contains(b.yol);
    auto *c = new QPushButton((secili ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + b.ad, cipler);
    c->setObjectName(QStringLiteral("cip:") + b.yol);
    c->setCursor(Qt::PointingHandCursor);
    // The colour of a ticked chip follows what a tick means: the error colours when the list
    // restricts, the success colours when it grants. An unticked chip looks the same in both
    // modes.
    ogeler::rol(c, !secili ? Rol::sessiz : (kisit_ ? Rol::hataKutusu : Rol::basariKutusu),
                QStringLiteral("QPushButton{border-radius:12px;padding:3px 10px;font-size:12px;}"));
    // The path is copied into the handler, because the loop's reference is gone by the time of a
    // click.
    connect(c, &QPushButton::clicked, this, [this, yol = b.yol] { degistir(yol); });
    a->addWidget(c);
  }
  y->addWidget(cipler);
  auto *kaydet = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"),
      [this] {
        // The callback gets its own copy of the list, so it may redraw its card and drop this
        // chooser without losing the selection. An empty callback makes the button do nothing.
        if (kaydet_) kaydet_(QStringList(l_));
      },
      true, std::nullopt, k);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  y->addWidget(kaydet, 0, Qt::AlignLeft);
  govde_ = k;
  layout()->addWidget(k);
  // A child added to a parent that is already visible stays hidden until it is shown, which is the
  // case on each redraw after a click.
  k->show();
}

// ---------------------------------------------------------------- both invitation cards

MerkezDavetKarti::MerkezDavetKarti(const QString &nesneAdi, const QString &adAlaniAdi, QWidget *ust)
    : QWidget(ust) {
  setObjectName(nesneAdi);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // The fields are made once here and outlive each body, so their text, cursor and undo history
  // survive a redraw. No drawing happens in this constructor: ciz is still pure virtual at this
  // point.
  ad_ = _ynAlan(this, adAlaniAdi, 100);
  eposta_ = _ynAlan(this, QStringLiteral("eposta"), 200);
}

// To be called from the constructor body of the derived class, where ciz already resolves to that
// class and its members are set. The first ciz draws the form before the list has been read.
void MerkezDavetKarti::baslat(const QString &listeYordami) {
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
  // The coroutine takes the card and the procedure name as parameters, not captures. Parameters
  // are kept in the coroutine's frame, while captures would vanish with the temporary lambda at
  // the first suspension.
  bilesenler::arkada(
      [](QPointer<MerkezDavetKarti> b, QString yordam) -> QCoro::Task<> {
        if (b) co_await b->_yap(yordam, std::nullopt);
      }(this, listeYordami),
      this);
}

bool MerkezDavetKarti::davetEdilebilir() const { return _ynGecerli(ad_, eposta_); }

// A true result has to mean that the card still exists, since ciz is called on it straight away.
// On false the result is passed on with no redraw from here.
QCoro::Task<bool> MerkezDavetKarti::_yap(QString yordam, std::optional<Json> arg) {
  const QPointer<MerkezDavetKarti> ben(this);
  const bool tamam = co_await merkez_isleri::ListeCagrisi::yap(ben, std::move(yordam), std::move(arg));
  if (tamam) ciz();
  co_return tamam;
}

QPushButton *MerkezDavetKarti::_davetDugmesi(QWidget *ust) {
  auto *b = _ynDoluDugme(QStringLiteral("Davet oluştur"), ust, QStringLiteral("davetOlustur"));
  b->setEnabled(davetEdilebilir());
  connect(b, &QPushButton::clicked, this, [this] {
    // The condition is tested again at the press, so the invitation does not depend on the
    // button's enabled state being up to date.
    if (davetEdilebilir()) bilesenler::arkada(_davet(), this);
  });
  for (QLineEdit *e : {ad_, eposta_}) {
    // Each redraw makes a new button while the fields stay, so the handler of the previous button
    // is removed first; otherwise one more would pile up per redraw. This drops whatever else
    // links textChanged of these fields to the card, so another such handler has to be connected
    // after this.
    disconnect(e, &QLineEdit::textChanged, this, nullptr);
    // The guarded pointer covers the time after the old body is destroyed and before a new button
    // is connected.
    connect(e, &QLineEdit::textChanged, this, [this, b = QPointer<QPushButton>(b)] {
      if (b) b->setEnabled(davetEdilebilir());
    });
  }
  return b;
}

// Puts the four values into one object under the keys the caller names. A manager for section 12
// gives "dugum" 12, the trimmed "ad" and "eposta", and "bolumler" null.
QCoro::Task<bool> MerkezDavetKarti::_davetEt(QString yordam, Deger bas, Deger son) {
  const QPointer<QObject> ben(this);
  Json arg = Json::object();
  arg[bas.first] = std::move(bas.second);
  arg["ad"] = json::ss(ad_->text().trimmed());
  arg["eposta"] = json::ss(eposta_->text().trimmed());
  arg[son.first] = std::move(son.second);
  const bool tamam = co_await _yap(std::move(yordam), arg);
  // The card may have been closed during the wait, so the fields are touched only after this test.
  // After a failure the typed text stays for another try.
  if (!ben || !tamam) co_return false;
  // _yap has already redrawn with the fields still full and the new button enabled. Clearing them
  // fires textChanged, which switches that button off.
  ad_->clear();
  eposta_->clear();
  co_return true;
}

// ---------------------------------------------------------------- managers

Yoneticiler::Yoneticiler(QWidget *ust)
    : MerkezDavetKarti(QStringLiteral("_Yoneticiler"), QStringLiteral("adSoyad"), ust) {
  baslat(QStringLiteral("merkez_yoneticileri_listesi"));
}

QCoro::Task<> Yoneticiler::_davet() {
  QPointer<Yoneticiler> ben(this);
  // An empty dugum_ is sent as null and stands for the general manager, matching the first entry
  // of the "Görev" choice.
  const bool tamam = co_await _davetEt(QStringLiteral("merkez_yonetici_davet"),
                                       {"dugum", dugum_ ? Json(*dugum_) : Json()}, {"bolumler", nullptr});
  if (!ben || !tamam) co_return;
  // The redraw inside _yap still showed the old choice, so it is reset and drawn once more. On
  // failure the choice is kept.
  dugum_.reset();
  ciz();
}

QCoro::Task<> Yoneticiler::_guncelle(Json id, QStringList bolumler) {
  // Starts as an array so that an empty selection is sent as an empty list and not as null.
  Json l = Json::array();
  for (const QString &b : bolumler) l.push_back(json::ss(b));
  Json arg = Json::object();
  arg["id"] = id;
  arg["bolumler"] = l;
  co_await _yap(QStringLiteral("merkez_yonetici_guncelle"), arg);
}

QCoro::Task<> Yoneticiler::_kaldir(Json id) {
  Json arg = Json::object();
  arg["id"] = id;
  co_await _yap(QStringLiteral("merkez_yonetici_kaldir"), arg);
}

// Null means that no chooser is open, and one id at most is held. With 5 open, pressing 7 closes 5
// and opens 7; pressing 7 again closes it.
void Yoneticiler::secimAc(const Json &id) {
  acik_ = acik_ == id ? Json() : id;
  ciz();
}

void Yoneticiler::ciz() {
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  // The fields sit inside the old body, so they are handed over to be kept out of its destruction.
  // The returned widget gets the focus back at the end, so a state change does not interrupt
  // typing.
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {ad_, eposta_});
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  y->addWidget(merkez_isleri::_baslik(QStringLiteral("Yöneticiler"), ic));
  y->addWidget(merkez_isleri::_gri(
      QStringLiteral("Genel müdür bütün işletmeleri, bölüm müdürü yalnız kendi bölümünün altındakileri "
                     "görür ve içine sorumlu gibi girer. Şema ve ayarlar sizde kalır."),
      ic));
  auto *form = new QWidget(ic);
  auto *fa = new ogeler::AkisDuzeni(form, 8);
  fa->addWidget(stok_ortak::etiketliKutu(QStringLiteral("Ad soyad"), ad_, {}, {}, false, form));
  fa->addWidget(stok_ortak::etiketliKutu(QStringLiteral("E-posta"), eposta_, {}, {}, false, form));
  ad_->show();
  eposta_->show();
  // An invalid QVariant is the value of the general manager, and a section carries its id. The
  // handler below turns them back into an empty or a filled dugum_.
  QList<stok_ortak::Secenek> gorevler{{QVariant(), QStringLiteral("Genel müdür (bütün işletmeler)")}};
  for (const Json &k : merkez::merkezBolumleri(durum)) {
    const merkez_arka::Bolum b = merkez_arka::bolumOku(k);
    gorevler << stok_ortak::Secenek(b.id ? QVariant(*b.id) : QVariant(),
                                    QStringLiteral("Bölüm müdürü: ") + b.ad);
  }
  fa->addWidget(stok_ortak::etiketliSecim(
      QStringLiteral("Görev"), dugum_ ? QVariant(*dugum_) : QVariant(), gorevler,
      [this](QVariant v) { dugum_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt; },
      form));
  fa->addWidget(_davetDugmesi(form));
  y->addWidget(form);
  // An unread list and an empty one look alike here: no box is drawn.
  if (liste_ && !liste_->isEmpty()) {
    QList<QWidget *> satirlar;
    for (const Json &kayit : *liste_) {
      const merkez_arka::Yonetici m = merkez_arka::yoneticiOku(kayit);
      // The handlers below copy this id, since the record read in this turn of the loop is gone
      // when they run.
      const Json id = m.id;
      auto *s = new QWidget;
      s->setObjectName(QStringLiteral("yonetici:") + merkez_ayarlar::kodMetni(id));
      auto *sy = new QVBoxLayout(s);
      sy->setContentsMargins(0, 4, 0, 4);
      auto *satir = new QWidget(s);
      auto *a = new ogeler::AkisDuzeni(satir, 6);
      a->addWidget(ayar_ortak::yazi(m.ad, satir, QStringLiteral("font-weight:bold;"), QStringLiteral("ad")));
      const QString gorev =
          m.genelMudur ? QStringLiteral("Genel müdür") : QStringLiteral("Bölüm müdürü: ") + m.dugumAd;
      a->addWidget(ayar_ortak::yazi(QStringLiteral(" · ") + gorev + QStringLiteral(" · ") + m.eposta + " · ",
                                    satir, {}, QStringLiteral("bilgi")));
      const bool aktif = m.aktif;
      auto *d = ayar_ortak::yazi(aktif ? QStringLiteral("aktif") : QStringLiteral("davet bekliyor"), satir,
                                 {}, QStringLiteral("durum"));
      ogeler::rol(d, aktif ? Rol::basari : Rol::uyari);
      a->addWidget(d);
      const QString kod = m.kod;
      if (!kod.isEmpty())
        a->addWidget(
            new Kopyala(merkez_ayarlar::davetBaglantisi(QStringLiteral("/merkez-davet/"), kod), satir));
      // A count of zero is shown as "hepsi", because a manager with no chosen sections sees them
      // all; three chosen sections show "3".
      const QString kac = m.bolumSayisi > 0 ? QString::number(m.bolumSayisi) : QStringLiteral("hepsi");
      auto *g = stok_ortak::kucukDugme(
          QStringLiteral("Gördüğü bölümler: ") + kac, [this, id] { secimAc(id); }, false, std::nullopt,
          satir);
      g->setObjectName(QStringLiteral("bolumler"));
      a->addWidget(g);
      auto *k = stok_ortak::baglanti(
          QStringLiteral("kaldır"), [this, id] { bilesenler::arkada(_kaldir(id), this); }, 12, Rol::hata,
          satir);
      k->setObjectName(QStringLiteral("kaldir"));
      a->addWidget(k);
      sy->addWidget(satir);
      // The null test comes first because null stands for "none open"; a record whose id is null
      // would otherwise match it.
      if (!acik_.is_null() && acik_ == id) {
        const QStringList secili = m.bolumler;
        sy->addWidget(new BolumSecimi(
            QStringLiteral("İşletmelerde bu yöneticinin göreceği bölümler (hiçbiri seçili değilse hepsi):"),
            secili,
            [this, id](QStringList l) {
              // The chooser closes at once, without waiting for the answer; _yap draws again when
              // the new list arrives. ciz stays last, as it releases the chooser that owns this
              // callback.
              acik_ = Json();
              bilesenler::arkada(_guncelle(id, l), this);
              ciz();
            },
            false, s));
      }
      satirlar << s;
    }
    y->addWidget(_ynListe(satirlar, ic));
  }
  if (auto *h = merkez_isleri::_hata(hata_, ic)) y->addWidget(h);
  merkez_isleri::_kartiYerlestir(this, govde_, ic);
  // Focus is given back after the new body is in place, since the field has just moved to a new
  // parent.
  if (odakli) odakli->setFocus();
}

// ---------------------------------------------------------------- dealer invitations

BayiDavetleri::BayiDavetleri(bool franchise, QWidget *ust)
    : MerkezDavetKarti(QStringLiteral("_BayiDavetleri"), QStringLiteral("bayiAdi"), ust),
      kart_(franchise),
      franchise_(franchise) {
  // kart_ keeps the kind the card was built for and decides its title and rows. franchise_ begins
  // with the same value but follows the tick box, so the two can differ until an invitation
  // succeeds.
  baslat(QStringLiteral("merkez_bayi_davetleri_listesi"));
}

QCoro::Task<> BayiDavetleri::_davet() {
  QPointer<BayiDavetleri> ben(this);
  // An empty ust_ goes out as null, the "Merkez" entry. With section 4 chosen and the box ticked,
  // the object carries "ust" 4 and "franchise" true.
  const bool tamam = co_await _davetEt(QStringLiteral("merkez_bayi_davet"),
                                       {"ust", ust_ ? Json(*ust_) : Json()}, {"franchise", franchise_});
  if (!ben || !tamam) co_return;
  // Both choices return to the card's defaults, then a second draw is needed because _yap drew
  // with the old ones.
  franchise_ = kart_;
  ust_.reset();
  ciz();
}

QCoro::Task<> BayiDavetleri::_iptal(Json id) {
  Json arg = Json::object();
  arg["id"] = id;
  co_await _yap(QStringLiteral("merkez_bayi_davet_iptal"), arg);
}

void BayiDavetleri::ciz() {
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {ad_, eposta_});
  QVBoxLayout *y = nullptr;
  auto *ic = merkez_isleri::_sutun(&y, 8);
  y->addWidget(merkez_isleri::_baslik(
      kart_ ? QStringLiteral("Franchise bayisi davet et") : QStringLiteral("Bayi davet et"), ic));
  y->addWidget(merkez_isleri::_gri(
      QStringLiteral("Kendi sahibi olan bir işletmeyi bağlamak için. Bağlantıyı bayiye gönderin; "
                     "davetteki e-postayla girip kendi işletmesini seçerek kabul eder."),
      ic));
  auto *form = new QWidget(ic);
  auto *fa = new ogeler::AkisDuzeni(form, 8);
  fa->addWidget(stok_ortak::etiketliKutu(QStringLiteral("Bayi adı"), ad_, {}, {}, false, form));
  fa->addWidget(stok_ortak::etiketliKutu(QStringLiteral("E-posta"), eposta_, {}, {}, false, form));
  ad_->show();
  eposta_->show();
  const QList<Json> bolumler = merkez::merkezBolumleri(durum);
  // With no sections the choice is left out, and an untouched ust_ sends the invitation to the
  // headquarters itself.
  if (!bolumler.isEmpty()) {
    QList<stok_ortak::Secenek> s{{QVariant(), QStringLiteral("Merkez")}};
    for (const Json &k : bolumler) {
      const merkez_arka::Bolum b = merkez_arka::bolumOku(k);
      s << stok_ortak::Secenek(b.id ? QVariant(*b.id) : QVariant(), b.ad);
    }
    fa->addWidget(stok_ortak::etiketliSecim(
        QStringLiteral("Bölüm"), ust_ ? QVariant(*ust_) : QVariant(), s,
        [this](QVariant v) { ust_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt; },
        form));
  }
  auto *f = new QCheckBox(QStringLiteral("franchise"), form);
  f->setObjectName(QStringLiteral("franchise"));
  // Set before the connection, so only later changes by the user write to franchise_.
  f->setChecked(franchise_);
  connect(f, &QCheckBox::toggled, this, [this](bool v) { franchise_ = v; });
  fa->addWidget(f);
  fa->addWidget(_davetDugmesi(form));
  y->addWidget(form);
  QList<QWidget *> satirlar;
  for (const Json &kayit : liste_.value_or(QList<Json>{})) {
    const merkez_arka::BayiDaveti d = merkez_arka::bayiDavetiOku(kayit);
    if (!d.bekliyor) continue;
    // The row follows the kind stored in the invitation, not the card that sent it. One sent from
    // the dealer card with the box ticked is therefore listed on the franchise card.
    if (d.franchise != kart_) continue;
    const Json id = d.id;
    auto *satir = new QWidget;
    satir->setObjectName(QStringLiteral("davet:") + merkez_ayarlar::kodMetni(id));
    auto *a = new ogeler::AkisDuzeni(satir, 6);
    a->addWidget(ayar_ortak::yazi(d.ad, satir, QStringLiteral("font-weight:bold;"), QStringLiteral("ad")));
    a->addWidget(ayar_ortak::yazi(QStringLiteral(" · ") + d.eposta +
                                      (d.franchise ? QStringLiteral(" · franchise") : QString()) +
                                      QStringLiteral(" · "),
                                  satir, {}, QStringLiteral("bilgi")));
    auto *bk = ayar_ortak::yazi(QStringLiteral("bekliyor"), satir, {}, QStringLiteral("durum"));
    ogeler::rol(bk, Rol::uyari);
    a->addWidget(bk);
    const QString kod = d.kod;
    if (!kod.isEmpty())
      a->addWidget(new Kopyala(merkez_ayarlar::davetBaglantisi(QStringLiteral("/bayi-davet/"), kod), satir));
    auto *ip = stok_ortak::baglanti(
        QStringLiteral("iptal"), [this, id] { bilesenler::arkada(_iptal(id), this); }, 12, Rol::hata, satir);
    ip->setObjectName(QStringLiteral("iptal"));
    a->addWidget(ip);
    satirlar << satir;
  }
  // The filtered rows are tested rather than liste_, since a list with entries may leave nothing
  // to show and would draw an empty box.
  if (!satirlar.isEmpty()) y->addWidget(_ynListe(satirlar, ic));
  if (auto *h = merkez_isleri::_hata(hata_, ic)) y->addWidget(h);
  merkez_isleri::_kartiYerlestir(this, govde_, ic);
  if (odakli) odakli->setFocus();
}

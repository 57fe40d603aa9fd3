/*
 * Shows a business what its headquarters sends: a page with messages and hiring requests, and a
 * strip that counts unread messages. The page keeps the last answers in cevap_ and istekler_ and
 * rebuilds its body from them in ciz after each read, reply or request. Its three input fields are
 * made once and move from body to body. The strip reads the same messages by itself, on a timer
 * and whenever merkez::merkezdenYenile() changes. A reply on the page raises that counter, which
 * is how the strip learns that its count is out of date.
 */
#include "merkez/merkezden.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "merkez/merkez_isleri.h"
#include "merkez/merkez_ogeleri.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/merkez.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace {
// Two minutes between the strip's reads. The value is taken when a strip starts its timer, so
// changing it later through aralikAyarla leaves strips already running at their old pace.
std::chrono::milliseconds _seritAraligi{120000};

// A type not listed here is shown by its raw name, so a new one still gets a readable badge.
QString _mesajTuru(const QString &t) {
  if (t == QLatin1String("duyuru")) return QStringLiteral("Duyuru");
  if (t == QLatin1String("karar")) return QStringLiteral("Karar");
  if (t == QLatin1String("kampanya")) return QStringLiteral("Kampanya");
  return t;
}

// "bekliyor" and "beklemede" are two different states with labels of their own. An unlisted state
// is shown as it came.
QString _istekDurumu(const QString &d) {
  if (d == QLatin1String("bekliyor")) return QStringLiteral("Bekliyor");
  if (d == QLatin1String("onaylandi")) return QStringLiteral("Onaylandı");
  if (d == QLatin1String("beklemede")) return QStringLiteral("Beklemede");
  if (d == QLatin1String("reddedildi")) return QStringLiteral("Reddedildi");
  return d;
}

}  // namespace

namespace merkezden {

QString _gunTarih(const Json &zaman) {
  // A time that cannot be read as a whole number becomes 0 and is shown as the first day of the
  // epoch, 01.01.1970 in UTC, instead of failing.
  return _gunTarih(json::tamSayiMi(zaman, json::Metinden::Evet).value_or(0));
}

QString _gunTarih(qint64 ms) {
  // The day is that of the computer's local time zone, so a moment near midnight can fall on
  // different dates on two machines.
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace merkezden

// ---------------------------------------------------------------- the page

MerkezdenSayfasi::MerkezdenSayfasi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  // The page owns the fields for its whole life; ciz only lends them to the current body. That
  // keeps half-typed text when an answer arrives and redraws the page.
  pozisyon_ = new QLineEdit(this);
  pozisyon_->setObjectName(QStringLiteral("pozisyon"));
  stok_ortak::girdi(pozisyon_, QStringLiteral("ör. Garson"), QStringLiteral("Pozisyon"));
  pozisyon_->setPlaceholderText(QStringLiteral("ör. Garson"));
  adet_ = new QLineEdit(QStringLiteral("1"), this);
  adet_->setObjectName(QStringLiteral("adet"));
  adet_->setMaxLength(3);
  // The pattern limits typing to three digits but lets through an empty field and "0". Those two
  // are caught by the rule added below.
  adet_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), adet_));
  stok_ortak::girdi(adet_, QString(), QStringLiteral("Kaç kişi"));
  // A count left empty or of no one is named under the field; nothing is sent.
  denetim_ = new AlanDenetimi(this);
  // The arguments must match those in _iste, which parses the same text again: from 1 to 999. If
  // they drift apart, the field could show no error while the request is held back.
  denetim_->ekle(adet_, alan_denetimi::adetKurali(true, 999, 1), false);
  aciklama_ = new QLineEdit(this);
  aciklama_->setObjectName(QStringLiteral("aciklama"));
  stok_ortak::girdi(aciklama_, QStringLiteral("ör. hafta sonu, deneyimli"), QStringLiteral("Açıklama"));
  aciklama_->setPlaceholderText(QStringLiteral("ör. hafta sonu, deneyimli"));
  // Hidden until iseAlimKarti places them, since before that they have no spot in a layout and
  // would lie over the page.
  for (QLineEdit *e : {pozisyon_, adet_, aciklama_}) e->hide();
  connect(pozisyon_, &QLineEdit::textChanged, this, [this] {
    // The button is looked up by name at each change because ciz replaces it. Before the messages
    // are read there is none, and nothing happens.
    if (auto *g = findChild<QPushButton *>(QStringLiteral("gonder")))
      g->setEnabled(pozisyon_->text().trimmed().size() >= 2);
  });
  // Draws the waiting view first; _oku replaces it when the answer comes.
  ciz();
  bilesenler::arkada(_oku(), this);
}

QCoro::Task<> MerkezdenSayfasi::_oku() {
  QPointer<MerkezdenSayfasi> ben(this);
  const QString kod = kod_;
  // Two independent reads; the hiring requests' failure is not shown.
  bilesenler::arkada(
      [](QPointer<MerkezdenSayfasi> s, QString k) -> QCoro::Task<> {
        // The page and the code are parameters of this coroutine, so they live in its frame for as
        // long as the read takes.
        QList<merkez_arka::Istegim> l;
        try {
          l = co_await merkez_arka::isteklerim(k);
        } catch (...) {
          // The hiring list stays as it was; the messages show the page's errors.
          co_return;
        }
        // The page may have been closed during the read. If this answer comes before the messages,
        // ciz still draws the waiting view and the requests appear with the later draw.
        if (!s) co_return;
        s->istekler_ = std::move(l);
        s->ciz();
      }(ben, kod),
      this);
  QCoro::Task<merkez_arka::Gelenler> is = merkez_arka::gelenler(kod);
  // The members are used right after the test on c, so a filled result has to mean that the page
  // still exists. An empty one ends the read and leaves the earlier cevap_ in place.
  std::optional<merkez_arka::Gelenler> c = co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!c) co_return;
  cevap_ = std::move(*c);
  ciz();
}

// katilim carries the answer to a campaign, true or false; without a value the message is only
// marked as read.
QCoro::Task<> MerkezdenSayfasi::_yanitla(merkez_arka::GelenMesaj mesaj, std::optional<bool> katilim) {
  QPointer<MerkezdenSayfasi> ben(this);
  auto is = merkez_arka::mesajYanitla(kod_, std::move(mesaj), katilim);
  // Two levels of optional: the outer one is empty when the call did not go through, the inner one
  // when it did but brought no new messages. In the second case the old cevap_ stays and the rest
  // still runs.
  std::optional<std::optional<merkez_arka::Gelenler>> c = co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!c) co_return;
  if (*c) cevap_ = std::move(**c);
  hata_.clear();
  // Makes each started strip read again at once instead of at its next timer tick.
  merkez::merkezdenYenile().artir();
  ciz();
}

QCoro::Task<> MerkezdenSayfasi::_iste() {
  QPointer<MerkezdenSayfasi> ben(this);
  // denetle puts the error under the field, while this result supplies the number. Both have to
  // pass: an empty field or "0" stops here, and "3" is sent as 3.
  const alan_denetimi::Sonuc adet = alan_denetimi::adet(adet_->text(), true, 999, 1);
  if (!denetim_->denetle() || !adet.deger) co_return;
  QCoro::Task<QList<merkez_arka::Istegim>> is = merkez_arka::istekGonder(
      kod_, pozisyon_->text().trimmed(), qint64(*adet.deger), aciklama_->text().trimmed());
  std::optional<QList<merkez_arka::Istegim>> l = co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!l) co_return;
  // The answer is the whole list of requests and replaces the old one. The fields are reset only
  // on this path, so a failed request keeps what was typed.
  istekler_ = std::move(*l);
  hata_.clear();
  pozisyon_->clear();
  aciklama_->clear();
  adet_->setText(QStringLiteral("1"));
  ciz();
}

void MerkezdenSayfasi::ciz() {
  // The fields are children of the body about to go and are named here so that they are not
  // destroyed with it.
  merkez_isleri::_govdeyiBirak(this, govde_, {pozisyon_, adet_, aciklama_});
  govde_ = nullptr;
  QWidget *g = nullptr;
  // Three views follow from cevap_: not yet read, read but without a headquarters name, and
  // connected. The last is the one that shows the cards, so mesajKarti can count on cevap_ being
  // filled.
  if (!cevap_) {
    // Before the messages are read: "Yükleniyor…", or the failure of that
    // read with "Yeniden dene".
    auto *w = new QWidget(this);
    auto *y = new QVBoxLayout(w);
    y->setContentsMargins(16, 16, 16, 16);
    y->addWidget(merkez_isleri::_ilkOkuma(
        hata_, [this] { bilesenler::arkada(_oku(), this); }, w));
    y->addStretch();
    g = w;
  } else if (!cevap_->merkezAd) {
    // The read succeeded and merkezAd is empty, which means that the business is not connected.
    // This is an ordinary state, not an error.
    auto *w = new QWidget(this);
    auto *y = new QVBoxLayout(w);
    y->setContentsMargins(16, 16, 16, 16);
    QVBoxLayout *ky = nullptr;
    QFrame *k = ayar_ortak::kart(QString(), w, &ky, 16, 6);
    kartAdi(k, QStringLiteral("bagliDegil"));
    ky->addWidget(ayar_ortak::yazi(QStringLiteral("Bu işletme bir merkeze bağlı değil."), k));
    y->addWidget(k);
    y->addStretch();
    g = w;
  } else {
    QWidget *ic = nullptr;
    QVBoxLayout *y = nullptr;
    auto *alan = merkez_isleri::_kaydirilanSayfa(
        QStringLiteral("🏛 ") + *cevap_->merkezAd + QStringLiteral(" merkezinden"), 14, this, &ic, &y);
    // Once read, a failed read again or a failed answer keeps the messages
    // and shows its line above them.
    if (!hata_.isEmpty()) {
      auto *h = ayar_ortak::yazi(hata_, ic, {}, QStringLiteral("hata"));
      ogeler::rol(h, Rol::hata);
      y->addWidget(h);
    }
    y->addWidget(mesajKarti(ic));
    y->addWidget(iseAlimKarti(ic));
    y->addStretch();
    g = alan;
  }
  govde_ = g;
  layout()->addWidget(g);
  // The page is usually visible by now, and a child added to a visible parent stays hidden until
  // it is shown.
  g->show();
}

QFrame *MerkezdenSayfasi::mesajKarti(QWidget *ic) {
  QVBoxLayout *my = nullptr;
  QFrame *mk = ayar_ortak::kart(QStringLiteral("Duyurular, kararlar, kampanyalar"), ic, &my, 16, 10);
  kartAdi(mk, QStringLiteral("mesajlar"));
  QList<QWidget *> satirlar;
  // The rows are made without a parent and are handed to _liste together.
  for (const merkez_arka::GelenMesaj &m : cevap_->liste) satirlar << mesajSatiri(m);
  if (satirlar.isEmpty()) {
    auto *l = ayar_ortak::yazi(QStringLiteral("Henüz yok."), mk, {}, QStringLiteral("bos"));
    ogeler::rol(l, Rol::ikincil);
    my->addWidget(l);
  } else {
    my->addWidget(merkez_isleri::_liste(satirlar, mk));
  }
  return mk;
}

// Draws one message with its buttons. A campaign offers two answers; other types offer "Okudum"
// until read, then a plain mark in its place.
QWidget *MerkezdenSayfasi::mesajSatiri(const merkez_arka::GelenMesaj &m) {
  const QString &tur = m.tur;
  const bool okundu = m.okundu;
  auto *s = new QFrame;
  s->setObjectName(QStringLiteral("mesaj:") + m.kimlikMetni);
  // Kept as a property so that the unread state can be read from the widget and not only from its
  // colour.
  s->setProperty("okunmamis", !okundu);
  if (!okundu) ogeler::rol(s, Rol::uyariKutusu, QStringLiteral("QFrame{border-radius:6px;}"));
  auto *sy = new QVBoxLayout(s);
  sy->setContentsMargins(8, 6, 8, 6);
  sy->setSpacing(4);
  auto *r1 = new QWidget(s);
  auto *h1 = new QHBoxLayout(r1);
  h1->setContentsMargins(0, 0, 0, 0);
  h1->setSpacing(8);
  h1->addWidget(new ogeler::Rozet(_mesajTuru(tur), ogeler::Rol::zeminKoyuHap, false, r1));
  auto *b = ayar_ortak::yazi(m.baslik, r1, QStringLiteral("font-weight:bold;"), QStringLiteral("baslik"));
  // The title takes the spare width and may wrap, while the dates and the author beside it keep to
  // one line.
  h1->addWidget(b, 1);
  // Only a campaign has a first and a last day to show.
  if (tur == QLatin1String("kampanya")) {
    auto *gl = ayar_ortak::yazi(
        merkez_isleri::gunAdi(m.baslangic) + QStringLiteral(" – ") + merkez_isleri::gunAdi(m.bitis), r1, {},
        QStringLiteral("gunler"));
    gl->setWordWrap(false);
    h1->addWidget(gl);
  }
  auto *yz = ayar_ortak::yazi(m.yazan + QStringLiteral(" · ") + merkezden::_gunTarih(m.zaman), r1, {},
                              QStringLiteral("yazan"));
  yz->setWordWrap(false);
  ogeler::rol(yz, Rol::ikincil, QStringLiteral("font-size:12px;"));
  h1->addWidget(yz);
  sy->addWidget(r1);
  auto *mt = ayar_ortak::yazi(m.metin, s, {}, QStringLiteral("metin"));
  mt->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sy->addWidget(mt);
  auto *r2 = new QWidget(s);
  auto *h2 = new QHBoxLayout(r2);
  h2->setContentsMargins(0, 0, 0, 0);
  if (tur == QLatin1String("kampanya")) {
    // katilim has three states. Comparing an empty optional with true or false gives false both
    // times, so an unanswered campaign has neither button filled. Both stay after an answer, which
    // lets the business change its mind.
    const bool evet = m.katilim == true, hayir = m.katilim == false;
    auto *e = stok_ortak::kucukDugme(
        QStringLiteral("Katılıyorum"), [this, m] { bilesenler::arkada(_yanitla(m, true), this); }, evet,
        evet ? Rol::basariDugmesi : Rol::cizgili, r2);
    e->setObjectName(QStringLiteral("katiliyorum"));
    auto *hy = stok_ortak::kucukDugme(
        QStringLiteral("Katılmıyorum"), [this, m] { bilesenler::arkada(_yanitla(m, false), this); }, hayir,
        hayir ? Rol::tehlike : Rol::tehlikeCizgi, r2);
    hy->setObjectName(QStringLiteral("katilmiyorum"));
    h2->addWidget(e);
    h2->addWidget(hy);
  } else if (okundu) {
    auto *o = ayar_ortak::yazi(QStringLiteral("✓ okundu"), r2, {}, QStringLiteral("okundu"));
    ogeler::rol(o, Rol::basari);
    h2->addWidget(o);
  } else {
    auto *o = stok_ortak::kucukDugme(
        QStringLiteral("Okudum"), [this, m] { bilesenler::arkada(_yanitla(m, std::nullopt), this); }, true,
        std::nullopt, r2);
    o->setObjectName(QStringLiteral("okudum"));
    h2->addWidget(o);
  }
  h2->addStretch();
  sy->addWidget(r2);
  return s;
}

namespace {

// A hiring request's line: the count and position, the state, the note, the
// day.
QWidget *_istekSatiri(const merkez_arka::Istegim &r) {
  // The row has no parent yet; the list it is added to takes it in.
  auto *w = new QWidget;
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(8);
  auto *l1 =
      ayar_ortak::yazi(r.adet + QStringLiteral(" × ") + r.pozisyon, w, QStringLiteral("font-weight:600;"));
  l1->setWordWrap(false);
  h->addWidget(l1);
  auto *l2 = ayar_ortak::yazi(_istekDurumu(r.durum), w, {}, QStringLiteral("durum"));
  l2->setWordWrap(false);
  h->addWidget(l2);
  const QString &not_ = r.not_;
  if (!not_.isEmpty()) {
    auto *l3 = ayar_ortak::yazi(QStringLiteral("· ") + not_, w, {}, QStringLiteral("not"));
    ogeler::rol(l3, Rol::ikincil);
    // The note takes the free width. Without a note a stretch does the same job below, so the day
    // stays at the right edge either way.
    h->addWidget(l3, 1);
  } else {
    h->addStretch();
  }
  auto *l4 = ayar_ortak::yazi(merkezden::_gunTarih(r.zaman), w);
  l4->setWordWrap(false);
  ogeler::rol(l4, Rol::ikincil, QStringLiteral("font-size:12px;"));
  h->addWidget(l4);
  return w;
}

}  // namespace

QFrame *MerkezdenSayfasi::iseAlimKarti(QWidget *ic) {
  QVBoxLayout *iy = nullptr;
  QFrame *ik = ayar_ortak::kart(QStringLiteral("İşe alım isteği"), ic, &iy, 16, 10);
  kartAdi(ik, QStringLiteral("iseAlim"));
  auto *n = ayar_ortak::yazi(QStringLiteral("Yeni çalışan almak için merkezin onayını isteyin."), ik);
  ogeler::rol(n, Rol::ikincil);
  iy->addWidget(n);
  auto *sat = new QWidget(ik);
  auto *a = new ogeler::AkisDuzeni(sat, 8);
  // Puts a label above a lasting field and adds the pair to the flow. It is used for each of the
  // three fields, so their order on the page is the order of the calls below.
  auto alanKutusu = [&](const QString &etiket, QLineEdit *e, int en) {
    QVBoxLayout *ky = nullptr;
    auto *k = merkez_isleri::_sutun(&ky, 4, sat);
    ky->addWidget(ayar_ortak::yazi(etiket, k));
    e->setParent(k);
    e->setFixedWidth(en);
    ky->addWidget(e);
    // Changing a widget's parent hides it, so the field must be shown again after each move.
    e->show();
    // Only the count has a rule in denetim_, so only it gets an error line. The line is asked for
    // anew with each body, because the column that holds it is replaced.
    if (e == adet_) ky->addWidget(denetim_->etiket(e, k));
    a->addWidget(k);
  };
  alanKutusu(QStringLiteral("Pozisyon"), pozisyon_, 180);
  alanKutusu(QStringLiteral("Kaç kişi"), adet_, 80);
  alanKutusu(QStringLiteral("Açıklama"), aciklama_, 220);
  auto *gonder = new QPushButton(QStringLiteral("Gönder"), sat);
  gonder->setObjectName(QStringLiteral("gonder"));
  ogeler::rol(gonder, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:8px 16px;}"));
  // The new button has to work out its state from the text already typed, as textChanged will not
  // fire for it. Two characters are needed after trimming: "ab" passes, " a " does not.
  gonder->setEnabled(pozisyon_->text().trimmed().size() >= 2);
  connect(gonder, &QPushButton::clicked, this, [this] {
    if (pozisyon_->text().trimmed().size() >= 2) bilesenler::arkada(_iste(), this);
  });
  a->addWidget(gonder);
  iy->addWidget(sat);
  // Until the requests are read, or when their read failed, the list is empty and only the form is
  // shown.
  if (!istekler_.isEmpty()) {
    QList<QWidget *> is;
    for (const merkez_arka::Istegim &r : istekler_) is << _istekSatiri(r);
    auto *l = merkez_isleri::_liste(is, ik);
    l->setObjectName(QStringLiteral("istekler"));
    iy->addWidget(l);
  }
  return ik;
}

// ---------------------------------------------------------------- the strip

void MerkezdenSeridi::aralikAyarla(std::chrono::milliseconds aralik) { _seritAraligi = aralik; }

MerkezdenSeridi::MerkezdenSeridi(QString kod, std::function<void()> tiklandi, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), tiklandi_(std::move(tiklandi)) {
  setObjectName(QStringLiteral("merkezden") + kod_);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  zamanlayici_ = new QTimer(this);
  // Connected here but not started; the timer and the first read wait for the first call of
  // bastir.
  connect(zamanlayici_, &QTimer::timeout, this, [this] { bilesenler::arkada(_oku(), this); });
  setVisible(false);
}

// b hides the strip or lets it show. The first call starts the reads whatever b is, and later
// calls only redraw. Suppressing does not stop the reads, so the count is current when the strip
// comes back.
void MerkezdenSeridi::bastir(bool b) {
  bastir_ = b;
  // The strip starts its reads the first time the panel shows pages under it.
  if (!basladi_) {
    basladi_ = true;
    zamanlayici_->start(_seritAraligi);
    // Inside the guard so that the link is made once; a second one would double the reads for each
    // change of the counter.
    connect(&merkez::merkezdenYenile(), &GozlenenSayac::degisti, this,
            [this] { bilesenler::arkada(_oku(), this); });
    // Reads right away, since the timer's first tick comes only after a full interval.
    bilesenler::arkada(_oku(), this);
  }
  ciz();
}

QCoro::Task<> MerkezdenSeridi::_oku() {
  QPointer<MerkezdenSeridi> ben(this);
  merkez_arka::Gelenler c;
  try {
    c = co_await merkez_arka::gelenler(kod_);
  } catch (...) {
    // The strip keeps its last state until a read goes through.
    co_return;
  }
  // The strip can be destroyed while the read is waiting, and the members may be touched only
  // after this test.
  if (!ben) co_return;
  cevap_ = c;
  ciz();
}

void MerkezdenSeridi::ciz() {
  merkez_isleri::_govdeyiBirak(this, govde_);
  govde_ = nullptr;
  // Four conditions together: not suppressed, an answer read, a headquarters connected and a count
  // of unread messages other than 0. Replying to the last unread message therefore makes the strip
  // disappear at the next read.
  const bool goster = !bastir_ && cevap_ && cevap_->merkezAd && cevap_->okunmamis != 0;
  if (!goster) {
    // Hiding the whole widget, not just its body, gives its space back to the panel's layout.
    setVisible(false);
    return;
  }
  auto *s = new TiklanirAlan(
      [this] {
        if (tiklandi_) tiklandi_();
      },
      this);
  s->setObjectName(QStringLiteral("serit"));
  auto *f = new QFrame(s);
  f->setObjectName(QStringLiteral("seritKutusu"));
  ogeler::rol(f, Rol::uyariKutusu, QStringLiteral("QFrame#seritKutusu{border-radius:8px;}"));
  // Lets presses on the box and its labels fall through to the clickable area beneath; otherwise
  // they would take the mouse and the strip would react only at its margins.
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto *sy = new QVBoxLayout(s);
  sy->setContentsMargins(12, 8, 12, 0);
  sy->addWidget(f);
  auto *h = new QHBoxLayout(f);
  h->setContentsMargins(12, 8, 12, 8);
  auto *m = new QLabel(f);
  m->setObjectName(QStringLiteral("metin"));
  m->setTextFormat(Qt::RichText);
  // The label shows rich text, so the name is escaped; a name containing "<" or "&" would
  // otherwise be read as markup.
  m->setText(QStringLiteral("🏛 <b>") + cevap_->merkezAd->toHtmlEscaped() +
             QStringLiteral("</b> merkezinden ") + QString::number(cevap_->okunmamis) +
             QStringLiteral(" yeni duyuru / kampanya"));
  h->addWidget(m, 1);
  h->addWidget(new QLabel(QStringLiteral("Gör ›"), f));
  govde_ = s;
  layout()->addWidget(s);
  s->show();
  // Undoes the hiding from the constructor or an earlier ciz, as showing the body alone would not
  // make it visible.
  setVisible(true);
}

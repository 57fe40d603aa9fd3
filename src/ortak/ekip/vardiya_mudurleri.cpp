/*
 * Two cards that keep their state in members and rebuild their whole body from it with ciz()
 * whenever that state changes. In VardiyaMudurleri each server call goes through cagir(), which
 * marks the card busy, waits, stores the answer or the error text and redraws. Its code field is
 * made once and moved from the old body to the new one, so typed text survives a redraw.
 * GunlukKodum asks for its codes once, when it is built, and stays hidden until one of its
 * questions has brought something to show. Both hold a QPointer to themselves across each wait,
 * because the widget can be deleted before the answer comes.
 */
#include "ortak/ekip/vardiya_mudurleri.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ekip/mudurler.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "veri/mudur_kayitlari.h"
#include "zemvar/paketler.h"

namespace vardiya_mudurleri {

QString saat(qint64 ms) { return mudurler::saat(ms); }

// Counts only the ASCII digits 0 to 9; everything else, digits of other scripts included, is
// passed over without making the code invalid. An empty text counts 0 and "1234567" counts 7, so
// both are refused.
bool kodGecerli(const QString &yazilan) {
  int rakam = 0;
  for (const QChar c : yazilan)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++rakam;
  return rakam == 6;
}

}  // namespace vardiya_mudurleri

namespace {

// The monospaced font of the codes, bold, its letters spaced.
QFont gunlukKodYaziTipi(int piksel, double aralik) {
  // The digits of a fixed-pitch font are equally wide, so codes drawn below each other line up.
  // `aralik` is an absolute number of pixels added after each letter, not a percentage.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(piksel);
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, aralik);
  return f;
}

}  // namespace

// ---------------------------------------------------------------- VardiyaMudurleri

VardiyaMudurleri::VardiyaMudurleri(QString f, QWidget *ust) : QWidget(ust), f_(std::move(f)) {
  setObjectName(QStringLiteral("VardiyaMudurleri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  kodAlani_ = new QLineEdit(this);
  kodAlani_->setObjectName(QStringLiteral("kod"));
  kodAlani_->setFixedWidth(150);
  // More than the six digits needed, so that a code typed or pasted with separators still fits:
  // "123 456" takes 7 characters.
  kodAlani_->setMaxLength(9);
  kodAlani_->setInputMethodHints(Qt::ImhDigitsOnly);
  kodAlani_->setAccessibleName(QStringLiteral("Günlük kod"));
  stok_ortak::girdi(kodAlani_, QStringLiteral("6 haneli kod"));
  QFont kf = kodAlani_->font();
  kf.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  kodAlani_->setFont(kf);
  // The field belongs to the card and not yet to a row; ciz() places it and shows it.
  kodAlani_->hide();
  // Also fires when gir() clears the field after an accepted code, which disables the button
  // again.
  connect(kodAlani_, &QLineEdit::textChanged, this, [this] { dugmeDurumu(); });
  connect(kodAlani_, &QLineEdit::returnPressed, this, [this] {
    // The return key does not pass through the button, so the conditions that enable the button
    // are tested here again.
    if (!calisiyor_ && vardiya_mudurleri::kodGecerli(kodAlani_->text())) bilesenler::arkada(gir(), this);
  });
  ciz();
  // The pointer is a parameter and not a capture: a coroutine copies its parameters into its own
  // frame, while the captures would be gone with this temporary lambda before the first answer
  // arrives.
  bilesenler::arkada(
      [](QPointer<VardiyaMudurleri> ben) -> QCoro::Task<> {
        if (!ben) co_return;
        QCoro::Task<std::optional<mudur_kayitlari::CihazMudurleri>> is =
            mudur_kayitlari::cihazMudurleri(ben->f_);
        co_await ben->cagir(std::move(is));
      }(this),
      this);
}

// Gives the new answer, or nothing when the call failed, brought no answer or outlived the card. A
// QCoro task starts running when it is created, so the request in `is` is already under way on
// entry. Nothing here holds back a second call: that is left to the callers, through the disabled
// buttons and the test of calisiyor_ before gir().
QCoro::Task<std::optional<mudur_kayitlari::CihazMudurleri>> VardiyaMudurleri::cagir(
    QCoro::Task<std::optional<mudur_kayitlari::CihazMudurleri>> is) {
  QPointer<VardiyaMudurleri> ben(this);
  hataYazisi_.clear();
  calisiyor_ = true;
  // Drawn before the wait, so that the old error disappears and the buttons are disabled while the
  // call runs.
  ciz();
  std::exception_ptr hata;
  std::optional<mudur_kayitlari::CihazMudurleri> c;
  try {
    c = co_await std::move(is);
  } catch (...) {
    // Kept for later, so that the one test of `ben` below covers success and failure alike before
    // a member is touched.
    hata = std::current_exception();
  }
  if (!ben) co_return std::nullopt;
  calisiyor_ = false;
  if (hata) {
    // The lists of the last answer stay.
    hataYazisi_ = paketler::hataMetni(hata);
    ciz();
    co_return std::nullopt;
  }
  // No answer and no exception: the former lists stay and no error is shown. The redraw is still
  // needed to enable the buttons again.
  if (!c) {
    ciz();
    co_return std::nullopt;
  }
  // An answer may carry an error text of its own. It is shown in the same place as a failed
  // call's, but here the lists are replaced as well.
  yanit_ = c;
  hataYazisi_ = c->hata;
  ciz();
  co_return c;
}

// Expects a code that kodGecerli() has accepted; the text is sent as typed, with any separators in
// it.
QCoro::Task<> VardiyaMudurleri::gir() {
  QPointer<VardiyaMudurleri> ben(this);
  QCoro::Task<std::optional<mudur_kayitlari::CihazMudurleri>> is =
      mudur_kayitlari::vardiyayaGir(f_, kodAlani_->text());
  const std::optional<mudur_kayitlari::CihazMudurleri> c = co_await cagir(std::move(is));
  // A refused code stays in the field.
  if (ben && c && !c->hataVar) kodAlani_->clear();
}

// The result of cagir() is not needed here, since it has already stored and drawn the answer. The
// id goes back in the form in which the answer brought it.
QCoro::Task<> VardiyaMudurleri::bitir(Json id) {
  QCoro::Task<std::optional<mudur_kayitlari::CihazMudurleri>> is =
      mudur_kayitlari::vardiyaBitir(f_, std::move(id));
  co_await cagir(std::move(is));
}

// The button is missing while ciz() is between two bodies, hence the test of the pointer.
void VardiyaMudurleri::dugmeDurumu() {
  if (girDugmesi_) girDugmesi_->setEnabled(!calisiyor_ && vardiya_mudurleri::kodGecerli(kodAlani_->text()));
}

void VardiyaMudurleri::ciz() {
  // Read first, because hiding the field in the next step takes the focus from it.
  const bool odakta = kodAlani_->hasFocus();
  kodAlani_->hide();
  // Must come before the old body is removed: a widget deletes its children with itself, and the
  // field would go with its row.
  kodAlani_->setParent(this);
  // The old button may outlive this call for a while, so the pointer is cleared by hand and
  // dugmeDurumu() cannot reach the wrong one.
  girDugmesi_ = nullptr;
  bilesenler::cikarSonraSil(govde_);
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  d->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Vardiyadaki müdürler (bu cihaz)"), ogeler::Rol::metin, ic,
                                    QStringLiteral("font-weight:bold;font-size:16px;")));
  d->addWidget(ekip_ortak::ekipYazi(
      QStringLiteral("Müdür telefonundaki Velnora'dan günlük kodunu alır, buraya yazar. Bu "
                     "cihazdan yapılan işler kayıtlarda vardiyadaki müdürlerin adıyla görünür."),
      ogeler::Rol::orta, ic, QStringLiteral("font-size:12px;")));
  // Before the first answer nothing is known about the device, so no warning is drawn.
  if (yanit_ && !yanit_->cihazTanindi) {
    auto *t = ekip_ortak::ekipYazi(QStringLiteral("Bu cihaz tanınmadı; çıkış yapıp yeniden girin."),
                                   ogeler::Rol::uyari, ic, QStringLiteral("font-size:12px;"));
    t->setObjectName(QStringLiteral("taninmadi"));
    d->addWidget(t);
  }
  auto *satir = new QWidget(ic);
  auto *sh = new QHBoxLayout(satir);
  sh->setContentsMargins(0, 0, 0, 0);
  sh->setSpacing(8);
  kodAlani_->setParent(satir);
  // Qt hides a widget when its parent changes, so it has to be shown explicitly.
  kodAlani_->show();
  if (odakta) kodAlani_->setFocus();
  sh->addWidget(kodAlani_);
  auto *gir = new QPushButton(QStringLiteral("Vardiyaya gir"), satir);
  gir->setObjectName(QStringLiteral("vardiyayaGir"));
  ogeler::rol(gir, ogeler::Rol::birincil);
  // Within this method `gir` names the button, so the coroutine has to be called as this->gir().
  connect(gir, &QPushButton::clicked, this, [this] {
    if (!calisiyor_ && vardiya_mudurleri::kodGecerli(kodAlani_->text()))
      bilesenler::arkada(this->gir(), this);
  });
  girDugmesi_ = gir;
  dugmeDurumu();
  sh->addWidget(gir);
  sh->addStretch(1);
  d->addWidget(satir);
  if (!hataYazisi_.isEmpty()) {
    auto *h = ekip_ortak::ekipYazi(hataYazisi_, ogeler::Rol::hataKoyu, ic, QStringLiteral("font-size:13px;"));
    h->setObjectName(QStringLiteral("hata"));
    d->addWidget(h);
  }
  if (yanit_) {
    const QList<mudur_kayitlari::CihazdakiMudur> &acik = yanit_->vardiyada;
    // "Nobody on shift" is stated only when the answer really held a list; an answer without one
    // leaves the place empty.
    if (yanit_->vardiyadaListe && acik.isEmpty()) {
      auto *t = ekip_ortak::ekipYazi(QStringLiteral("Şu an vardiyada müdür yok."), ogeler::Rol::orta, ic);
      t->setObjectName(QStringLiteral("mudurYok"));
      d->addWidget(t);
    }
    for (const mudur_kayitlari::CihazdakiMudur &m : acik) {
      auto *s = new QWidget(ic);
      s->setObjectName(QStringLiteral("vardiyada"));
      auto *h = new QHBoxLayout(s);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(8);
      auto *ad = ekip_ortak::ekipYazi(m.ad, ogeler::Rol::metin, s, QStringLiteral("font-weight:bold;"));
      ad->setObjectName(QStringLiteral("ad"));
      ad->setWordWrap(false);
      h->addWidget(ad);
      auto *ara = ekip_ortak::ekipYazi(
          vardiya_mudurleri::saat(m.baslangic) + QStringLiteral(" – ") + vardiya_mudurleri::saat(m.bitis),
          ogeler::Rol::orta, s, QStringLiteral("font-size:12px;"));
      ara->setObjectName(QStringLiteral("aralik"));
      ara->setWordWrap(false);
      h->addWidget(ara);
      h->addStretch(1);
      // A copy for the lambda: the list that `m` points into is replaced by the next answer.
      const Json id = m.id;
      auto *b = stok_ortak::kucukDugme(
          QStringLiteral("Vardiyayı bitir"), [this, id] { bilesenler::arkada(bitir(id), this); }, false,
          std::nullopt, s);
      b->setObjectName(QStringLiteral("bitir"));
      // Needs no later update, because cagir() redraws at the start and at the end of each call.
      b->setEnabled(!calisiyor_);
      h->addWidget(b);
      d->addWidget(s);
    }
    const QList<mudur_kayitlari::DigerMudur> &digerleri = yanit_->digerleri;
    if (!digerleri.isEmpty()) {
      d->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Diğer müdürler"), ogeler::Rol::orta, ic,
                                        QStringLiteral("font-size:12px;font-weight:bold;")));
      for (const mudur_kayitlari::DigerMudur &m : digerleri) {
        // The remarks are added in a fixed order, so a closed manager without any shift reads
        // "<ad> · kapalı · henüz vardiya yok".
        QString metin = m.ad;
        if (m.kapali) metin += QStringLiteral(" · kapalı");
        if (m.baskaCihazda) metin += QStringLiteral(" · başka cihazda vardiyada");
        if (!m.sonVardiya)
          metin += QStringLiteral(" · henüz vardiya yok");
        else
          metin += QStringLiteral(" · son vardiya ") + vardiya_mudurleri::saat(*m.sonVardiya);
        auto *l = ekip_ortak::ekipYazi(metin, ogeler::Rol::metin, ic, QStringLiteral("font-size:12px;"));
        l->setObjectName(QStringLiteral("diger"));
        d->addWidget(l);
      }
      d->addWidget(ekip_ortak::ekipYazi(
          QStringLiteral("Müdür ekleme / kapatma: Ayarlar › Güvenlik › Kullanıcılar (patron)."),
          ogeler::Rol::orta, ic, QStringLiteral("font-size:12px;")));
    }
  }
  mudurler::govdeyiGoster(this, duzen_, govde_, ic);
  // The body was a separate widget without a parent until the line above, so the focus is given
  // once more now that the field is inside this card.
  if (odakta) kodAlani_->setFocus();
}

// ---------------------------------------------------------------- GunlukKodum

GunlukKodum::GunlukKodum(QString f, bool liste, QWidget *ust)
    : QWidget(ust), f_(std::move(f)), liste_(liste) {
  setObjectName(QStringLiteral("GunlukKodum"));
  setProperty("isletmeKodu", f_);
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // With no code yet this only hides the card, so it takes no room while the questions run.
  ciz();
  bilesenler::arkada(al(), this);
}

// Each question that throws leads to the next one, whatever the reason for the exception. A
// question that returns ends the search, even when it brings no code; the card then stays hidden.
// So at most one of kodYaniti_ and kodlar_ is ever filled.
QCoro::Task<> GunlukKodum::al() {
  if (liste_) {
    co_await listeyiAl();
    co_return;
  }
  QPointer<GunlukKodum> ben(this);
  // Records that the call returned. The next question cannot be asked inside the catch block,
  // because C++ does not allow co_await there.
  bool mudur = false;
  std::optional<mudur_kayitlari::GunKodu> c;
  try {
    c = co_await mudur_kayitlari::mudurGunKodu(f_);
    mudur = true;
  } catch (...) {
    // Not a manager of this business: the owner's code is asked next.
  }
  if (!ben) co_return;
  if (mudur) {
    if (c) kodYaniti_ = std::move(c);
    ciz();
    co_return;
  }
  bool patron = false;
  try {
    c = co_await mudur_kayitlari::patronGunKodu(f_);
    patron = true;
  } catch (...) {
    // Not the owner either: the list of every business comes last.
  }
  if (!ben) co_return;
  if (patron) {
    if (c) kodYaniti_ = std::move(c);
    // Changes only the heading of the card; the code itself is drawn in the same way for both.
    patron_ = true;
    ciz();
    co_return;
  }
  co_await listeyiAl();
}

QCoro::Task<> GunlukKodum::listeyiAl() {
  QPointer<GunlukKodum> ben(this);
  QList<mudur_kayitlari::IsletmeKodu> l;
  try {
    l = co_await mudur_kayitlari::patronKodlari();
  } catch (...) {
    // Nothing to show: the card keeps taking no room.
    co_return;
  }
  // The list waits in a local variable until it is certain that the card still exists.
  if (!ben) co_return;
  kodlar_ = std::move(l);
  ciz();
}

void GunlukKodum::ciz() {
  bilesenler::cikarSonraSil(govde_);
  // Cleared here because the early return below leaves the card without a body.
  govde_ = nullptr;
  if (!kodlar_ && !kodYaniti_) {
    setVisible(false);
    return;
  }
  setVisible(true);
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  if (kodlar_) {
    d->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Patron kodlarım (işletme işletme)"), ogeler::Rol::metin,
                                      ic, QStringLiteral("font-weight:bold;")));
    d->addWidget(ekip_ortak::ekipYazi(
        QStringLiteral("Her işletmenin kodu ayrıdır, yalnız kendi şubesinde geçer. Şube cihazı "
                       "\"kodunu giriniz\" derse o işletmenin kodunu yazın. Kodlar her gece "
                       "değişir."),
        ogeler::Rol::orta, ic, QStringLiteral("font-size:12px;")));
    auto *kutu = new QFrame(ic);
    kutu->setObjectName(QStringLiteral("kodlar"));
    ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("QFrame#kodlar{border-radius:6px;}"));
    auto *kv = new QVBoxLayout(kutu);
    kv->setContentsMargins(0, 0, 0, 0);
    kv->setSpacing(0);
    bool ilk = true;
    for (const mudur_kayitlari::IsletmeKodu &k : *kodlar_) {
      // A separator goes before each row except the first, so none is left hanging at the end.
      if (!ilk) kv->addWidget(ekip_ortak::ayrac(kutu));
      ilk = false;
      auto *s = new QWidget(kutu);
      s->setObjectName(QStringLiteral("isletmeKodu"));
      auto *h = new QHBoxLayout(s);
      h->setContentsMargins(10, 8, 10, 8);
      auto *al = ekip_ortak::ekipYazi(k.ad, ogeler::Rol::metin, s, QStringLiteral("font-size:14px;"));
      al->setObjectName(QStringLiteral("ad"));
      h->addWidget(al, 1);
      auto *kl = new QLabel(k.kod, s);
      kl->setObjectName(QStringLiteral("kod"));
      // The code comes from an answer, so it is shown literally and not examined for markup.
      kl->setTextFormat(Qt::PlainText);
      kl->setTextInteractionFlags(Qt::TextSelectableByMouse);
      kl->setFont(gunlukKodYaziTipi(18, 4));
      ogeler::rol(kl, ogeler::Rol::metin);
      h->addWidget(kl);
      kv->addWidget(s);
    }
    d->addWidget(kutu);
  } else {
    // Holds a value here: the early return has ruled out that both are empty, and this branch is
    // the one without a list.
    const mudur_kayitlari::GunKodu &y = *kodYaniti_;
    QString baslik = patron_ ? QStringLiteral("Patron kodum") : QStringLiteral("Günlük müdür kodum");
    if (y.firmaAdi) baslik += QStringLiteral(" · ") + *y.firmaAdi;
    auto *b = ekip_ortak::ekipYazi(baslik, ogeler::Rol::metin, ic, QStringLiteral("font-weight:bold;"));
    b->setObjectName(QStringLiteral("baslik"));
    d->addWidget(b);
    d->addWidget(ekip_ortak::ekipYazi(
        QStringLiteral("Ekran \"kodunu giriniz\" derse bu kodu yazın; dükkândaki cihazda Ayarlar › "
                       "Vardiyadaki müdürler'e de yazılır. Kod her gece değişir."),
        ogeler::Rol::orta, ic, QStringLiteral("font-size:12px;")));
    auto *kl = new QLabel(y.kod, ic);
    kl->setObjectName(QStringLiteral("kod"));
    kl->setTextFormat(Qt::PlainText);
    kl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kl->setFont(gunlukKodYaziTipi(30, 8));
    ogeler::rol(kl, ogeler::Rol::metin);
    d->addWidget(kl);
    auto *g = ekip_ortak::ekipYazi(
        QStringLiteral("Geçerlilik: ") + vardiya_mudurleri::saat(y.bitis) + QStringLiteral("'e kadar"),
        ogeler::Rol::orta, ic, QStringLiteral("font-size:12px;"));
    g->setObjectName(QStringLiteral("gecerlilik"));
    d->addWidget(g);
  }
  mudurler::govdeyiGoster(this, duzen_, govde_, ic);
}

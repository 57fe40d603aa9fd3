/*
 * Draws two cards of a business's staff page: the open join requests, and the duty places with the
 * people assigned to them. Both keep their data in members and rebuild their whole body in ciz()
 * after a change, so a handler alters the state first and redraws second. Requests run as
 * coroutines that may outlive the widget; each takes a QPointer to itself and checks it before
 * touching members after a wait. In Kadro, picks of people gather in degisiklikler_ and reach the
 * backend only through kaydetBildir(), while adding and deleting a place are sent at once.
 */
#include "ortak/ekip/kadro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/mudurler.h"
#include "zemvar/paketler.h"

QString KatilimIstekleri::tarih(qint64 zaman) { return tema::tarihMetni(zaman); }

// Drawing before the read matters: with istekler_ still empty, ciz() hides the card, so nothing
// shows until oku() brings at least one request.
KatilimIstekleri::KatilimIstekleri(QString kod, std::function<void()> degisti, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("KatilimIstekleri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  bilesenler::arkada(oku(), this);
}

// kod_ is read before the first suspension, when the widget surely exists. After the wait ben has
// to be tested, because the page may have been closed while the request ran.
QCoro::Task<> KatilimIstekleri::oku() {
  QPointer<KatilimIstekleri> ben(this);
  QList<calisan_kadrosu::KatilimIstegi> c;
  try {
    c = co_await calisan_kadrosu::katilimIstekleri(kod_);
  } catch (...) {
    // A failed first read leaves the card hidden.
    co_return;
  }
  if (!ben) co_return;
  istekler_ = std::move(c);
  ciz();
}

// Answers one request: kabul false refuses, true accepts, and mudurTel adds a second step that
// assigns the manager role to that phone. The parameters are taken by value because the coroutine
// goes on after the button's lambda, and the button itself, may be gone.
QCoro::Task<> KatilimIstekleri::karar(Json id, bool kabul, std::optional<QString> mudurTel) {
  QPointer<KatilimIstekleri> ben(this);
  // A local copy, since the manager step below still needs the code after the widget may have been
  // deleted; kod_ could not be read then.
  const QString kod = kod_;
  hata_.clear();
  ciz();
  QList<calisan_kadrosu::KatilimIstegi> c;
  std::exception_ptr hata;
  try {
    // The answer is the new list of requests, so no second read is needed after a decision.
    c = co_await calisan_kadrosu::katilimKarari(kod, id, kabul);
  } catch (...) {
    hata = std::current_exception();
  }
  // When the decision itself fails, the old list stays with its buttons, so the same request can
  // be answered again. Neither the manager step nor degisti_ runs.
  if (hata) {
    if (ben) {
      hata_ = paketler::hataMetni(hata);
      ciz();
    }
    co_return;
  }
  if (ben) {
    istekler_ = std::move(c);
    ciz();
  }
  // The person was accepted: the manager role asked for goes out even when
  // the card has left the screen meanwhile, so that it is never lost silently.
  if (kabul && mudurTel) {
    // Caught apart from the decision: the person is already accepted at this point, so a failure
    // here must not skip the degisti_ call below.
    std::exception_ptr atamaHatasi;
    try {
      co_await mudurler::mudurAta(kod, *mudurTel);
    } catch (...) {
      atamaHatasi = std::current_exception();
    }
    if (atamaHatasi && ben) {
      hata_ = QStringLiteral("Çalışan olarak kabul edildi; müdür ataması yapılamadı: ") +
              paketler::hataMetni(atamaHatasi);
      ciz();
    }
  }
  // Only an acceptance is reported to the owner of the card; a refusal changes nothing but the
  // list of requests. The callback belongs to the widget, so it is dropped when the widget is
  // gone.
  if (kabul && ben && degisti_) degisti_();
}

// Rebuilds the card from istekler_ and hata_. No label or button is updated in place, so whatever
// changes one of these two members has to call this afterwards.
void KatilimIstekleri::ciz() {
  bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  setVisible(!istekler_.empty());
  if (istekler_.empty()) return;
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  auto *baslik = new QLabel(QStringLiteral("Katılım istekleri"), ic);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-weight:bold;font-size:15px;"));
  d->addWidget(baslik);
  bool ilk = true;
  for (const calisan_kadrosu::KatilimIstegi &i : istekler_) {
    if (!ilk) {
      auto *c = new QFrame(ic);
      c->setFrameShape(QFrame::HLine);
      ogeler::rol(c, ogeler::Rol::bilgiKutusu, QStringLiteral("max-height:1px;"));
      d->addWidget(c);
    }
    ilk = false;
    auto *satir = new QWidget(ic);
    satir->setObjectName(QStringLiteral("istek"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    const QString ad = i.ad.value_or(QStringLiteral("Kişi"));
    auto *adL = new QLabel(ad, satir);
    adL->setObjectName(QStringLiteral("ad"));
    // The name comes from the person who asks to join. QLabel guesses the format by default and
    // would render markup in it; plain text shows it as typed.
    adL->setTextFormat(Qt::PlainText);
    ogeler::rol(adL, ogeler::Rol::metin, QStringLiteral("font-weight:bold;"));
    h->addWidget(adL);
    QString ayr;
    if (i.no) ayr += QStringLiteral("Kişi No ") + *i.no;
    const std::optional<QString> &tel = i.telefon;
    if (tel) ayr += QStringLiteral(" · ") + *tel;
    ayr += QStringLiteral(" · ") + tarih(i.zaman);
    auto *ayL = new QLabel(ayr, satir);
    ayL->setObjectName(QStringLiteral("ayrinti"));
    ayL->setTextFormat(Qt::PlainText);
    ogeler::rol(ayL, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    h->addWidget(ayL, 1);
    // Copied for the lambdas: i refers into istekler_, which karar() replaces while buttons made
    // from it may still exist.
    const Json id = i.id;
    auto *reddetDugmesi = stok_ortak::kucukDugme(
        QStringLiteral("Reddet"), [this, id] { bilesenler::arkada(karar(id, false, std::nullopt), this); },
        false, std::nullopt, satir);
    reddetDugmesi->setObjectName(QStringLiteral("reddet"));
    h->addWidget(reddetDugmesi);
    auto *kabul = stok_ortak::kucukDugme(
        QStringLiteral("Çalışan olarak kabul et"),
        [this, id] { bilesenler::arkada(karar(id, true, std::nullopt), this); }, true,
        ogeler::Rol::basariDugmesi, satir);
    kabul->setObjectName(QStringLiteral("kabul"));
    h->addWidget(kabul);
    // The manager role is assigned by phone number, so a request without one gets only the refuse
    // and accept buttons. This button passes the number as mudurTel, which makes karar() run both
    // steps.
    if (tel) {
      const QString t = *tel;
      auto *m = stok_ortak::kucukDugme(
          QStringLiteral("Müdür olarak kabul et"),
          [this, id, t] { bilesenler::arkada(karar(id, true, t), this); }, false, std::nullopt, satir);
      m->setObjectName(QStringLiteral("mudurKabul"));
      h->addWidget(m);
    }
    d->addWidget(satir);
  }
  auto *yardim = new QLabel(
      QStringLiteral("Çalışan olarak kabul edilen kişi \"Boş işçi\" olur; görevi Görev yerleri'nden atayın. "
                     "Müdür olarak kabulde kişinin telefonuna atama gider."),
      ic);
  yardim->setWordWrap(true);
  ogeler::rol(yardim, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  d->addWidget(yardim);
  if (!hata_.isEmpty()) {
    auto *h = new QLabel(hata_, ic);
    h->setObjectName(QStringLiteral("hata"));
    h->setWordWrap(true);
    h->setTextFormat(Qt::PlainText);
    ogeler::rol(h, ogeler::Rol::hataKoyu, QStringLiteral("font-size:13px;"));
    d->addWidget(h);
  }
  auto *kart = new stok_ortak::SKart(ic, QMargins(14, 12, 14, 12), ogeler::Rol::bilgiKalinCerceve, this);
  govde_ = kart;
  duzen_->addWidget(kart);
  // A child added to a parent that is already on screen starts hidden; showing it here avoids
  // waiting for the layout to do it.
  kart->show();
}

// ---------------------------------------------------------------- Kadro

Kadro::Kadro(QString kod, std::function<void()> degisti, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("Kadro"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The name field is made once and kept for the widget's whole life, unlike the rest of the body.
  // ciz() moves it from body to body, so a half-typed name survives a redraw caused by something
  // else.
  ad_ = new QLineEdit(this);
  ad_->setObjectName(QStringLiteral("yeniYer"));
  ad_->setMaxLength(36);
  ad_->setFixedWidth(320);
  ad_->setAccessibleName(QStringLiteral("Yeni görev yeri"));
  stok_ortak::girdi(ad_, QStringLiteral("Görev adı (ör. Müdür)"));
  ad_->hide();
  connect(ad_, &QLineEdit::textChanged, this, [this] {
    // The button is null while no list has arrived, because ciz() then returns before making it. A
    // name of blanks alone counts as empty.
    if (ekleDugmesi_) ekleDugmesi_->setEnabled(!ekleniyor_ && !ad_->text().trimmed().isEmpty());
  });
  connect(ad_, &QLineEdit::returnPressed, this, [this] {
    if (!ekleniyor_) bilesenler::arkada(ekle(), this);
  });
  // Without a list or an error this first drawing hides the whole widget; oku() then fills it.
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> Kadro::oku() {
  QPointer<Kadro> ben(this);
  QCoro::Task<std::optional<calisan_kadrosu::KadroListesi>> is = calisan_kadrosu::kadroListesi(kod_);
  // Two levels of optional: an empty outer one means there is no result to use and perhaps no
  // widget, so nothing is touched. An empty inner one is an answer without a list, and the earlier
  // list stays.
  std::optional<std::optional<calisan_kadrosu::KadroListesi>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!c) co_return;
  if (*c) liste_ = std::move(*c);
  ciz();
}

// The common path of adding, deleting and assigning: clears the last error, waits for the request,
// takes over the returned list and tells the owner. It returns true for an answer without a list
// too. The request is already running when it is passed in, as QCoro tasks start when they are
// created.
QCoro::Task<bool> Kadro::cagir(QCoro::Task<std::optional<calisan_kadrosu::KadroListesi>> is) {
  QPointer<Kadro> ben(this);
  hata_.clear();
  ciz();
  std::optional<std::optional<calisan_kadrosu::KadroListesi>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!c) co_return false;
  if (*c) liste_ = std::move(*c);
  ciz();
  // Called last, after the new list is drawn. The callback may lead to this widget being removed,
  // so no member is used after it and the callers test their own pointer again.
  if (degisti_) degisti_();
  co_return true;
}

QCoro::Task<> Kadro::ekle() {
  const QString ad = ad_->text();
  if (ad.trimmed().isEmpty() || ekleniyor_) co_return;
  QPointer<Kadro> ben(this);
  // A second press before the answer would add the same place twice ("Kasa 2").
  ekleniyor_ = true;
  if (ekleDugmesi_) ekleDugmesi_->setEnabled(false);
  QCoro::Task<std::optional<calisan_kadrosu::KadroListesi>> is = calisan_kadrosu::kadroEkle(kod_, ad);
  const bool tamam = co_await cagir(std::move(is));
  if (!ben) co_return;
  // Reset before the field is cleared, because clear() fires textChanged and that handler reads
  // ekleniyor_. After a failure the typed name is kept for another try.
  ekleniyor_ = false;
  if (tamam) ad_->clear();
  // The redraws inside cagir() made a new button while ekleniyor_ was true, so it is disabled.
  // After a failure the text does not change and textChanged stays silent; without this line the
  // button would remain disabled.
  if (ekleDugmesi_) ekleDugmesi_->setEnabled(!ad_->text().trimmed().isEmpty());
}

QCoro::Task<> Kadro::sil(qint64 id) {
  QPointer<Kadro> ben(this);
  QCoro::Task<std::optional<calisan_kadrosu::KadroListesi>> is = calisan_kadrosu::kadroSil(kod_, id);
  const bool tamam = co_await cagir(std::move(is));
  // The deleted place was the open one, so its id is forgotten. After a failure the card stays
  // open as it was.
  if (ben && tamam) {
    acik_.reset();
    ciz();
  }
}

// Sends the pending changes one after another, each waiting for the answer to the one before, and
// stops at the first failure. Every success already updates the list through cagir(), so the
// screen follows along during the run.
QCoro::Task<> Kadro::kaydetBildir() {
  QPointer<Kadro> ben(this);
  hata_.clear();
  mesaj_.clear();
  // Set before the redraw, so that the save button is rebuilt with its waiting text and no action;
  // a second press cannot start a second run.
  kaydediliyor_ = true;
  ciz();
  // A copy, because the chips and the cancel buttons still work between two requests and would
  // change degisiklikler_ under the loop.
  const QList<Degisiklik> gidecek = degisiklikler_;
  int yapilan = 0;
  for (const Degisiklik &d : gidecek) {
    QCoro::Task<std::optional<calisan_kadrosu::KadroListesi>> is =
        calisan_kadrosu::kadroAta(kod_, d.yer, d.calisan, d.kurye);
    const bool tamam = co_await cagir(std::move(is));
    if (!ben) co_return;
    if (!tamam) break;
    ++yapilan;
  }
  kaydediliyor_ = false;
  // The pending list is emptied only when all went through. With three changes and a failure at
  // the second, yapilan is 1, not 3: the list is kept and no success message appears.
  if (yapilan == int(gidecek.size())) {
    degisiklikler_.clear();
    mesaj_ = QString::number(yapilan) +
             QStringLiteral(
                 " görev kaydedildi; Velnora kullanan çalışanlara teklif bildirimi gitti (kabul edince "
                 "görev başlar).");
  }
  ciz();
}

// The pending change of a place, or null when it has none. The pointer leads into degisiklikler_
// and holds only until that list changes; yer() uses it just while drawing.
const Kadro::Degisiklik *Kadro::degisiklik(qint64 yer) const {
  for (const Degisiklik &d : degisiklikler_)
    if (d.yer == yer) return &d;
  return nullptr;
}

// Keeps at most one pending change per place: a new pick replaces the earlier one where it stands.
// Picking for places 4, 7 and again 4 leaves two entries, 4 with the last pick and then 7.
void Kadro::degistir(Degisiklik d) {
  for (Degisiklik &v : degisiklikler_)
    if (v.yer == d.yer) {
      v = std::move(d);
      ciz();
      return;
    }
  degisiklikler_ << std::move(d);
  ciz();
}

void Kadro::birak(qint64 yer) {
  for (qsizetype i = 0; i < degisiklikler_.size(); ++i)
    if (degisiklikler_[i].yer == yer) {
      degisiklikler_.removeAt(i);
      // Stopping is enough, since degistir() never stores two entries for one place; it also
      // avoids going on with an index shifted by the removal.
      break;
    }
  ciz();
}

void Kadro::ciz() {
  // The field must leave the old body first, or it would be deleted together with it as its child.
  // The add button does belong to that body, so the pointer is cleared before textChanged can
  // reach it.
  ad_->hide();
  ad_->setParent(this);
  ekleDugmesi_ = nullptr;
  // Many redraws start in the clicked handler of a button inside this very body, such as a card's
  // head, so the body must not be destroyed on the spot.
  bilesenler::cikarSonraSil(govde_);
  auto *g = new QWidget(this);
  govde_ = g;
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  duzen_->addWidget(g);
  // Before the first list there are two cases: with an error only its text is shown, without one
  // the widget stays hidden.
  if (!liste_) {
    if (!hata_.isEmpty()) {
      auto *h = ekip_ortak::ekipYazi(hata_, ogeler::Rol::hataKoyu, g, QStringLiteral("font-size:14px;"));
      h->setObjectName(QStringLiteral("hata"));
      d->addWidget(h);
    }
    setVisible(!hata_.isEmpty());
    g->show();
    return;
  }
  setVisible(true);
  g->show();
  const QList<calisan_kadrosu::KadroYeri> &yerler = liste_->yerler;
  int bos = 0;
  // Only the stored person counts here. A pending pick does not lower the number of empty places
  // until it has been saved and a new list has come.
  for (const calisan_kadrosu::KadroYeri &y : yerler)
    if (!y.kim) ++bos;

  auto *ic = new QWidget;
  auto *k = new QVBoxLayout(ic);
  k->setContentsMargins(0, 0, 0, 0);
  k->setSpacing(10);
  auto *bas = new QWidget(ic);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Görev yerleri"), ogeler::Rol::metin, bas,
                                     QStringLiteral("font-weight:bold;font-size:15px;")));
  auto *sayi = ekip_ortak::ekipYazi(QString::number(yerler.size()) + QStringLiteral(" yer · ") +
                                        QString::number(bos) + QStringLiteral(" boş"),
                                    ogeler::Rol::ikincil, bas, QStringLiteral("font-size:12px;"));
  sayi->setObjectName(QStringLiteral("sayim"));
  bh->addWidget(sayi);
  bh->addStretch(1);
  k->addWidget(bas);
  k->addWidget(ekip_ortak::ekipYazi(
      QStringLiteral(
          "İşletmenize lazım olan görevleri yazın (Müdür, Kasa, Şube depo sorumlusu, Kurye…). Aynı adı "
          "yeniden yazınca \"Kasa 2\" olur. Her yer tek kişiliktir. Yere dokunup kişiyi seçin, sonra "
          "\"Kaydet ve bildir\": Velnora kullanan çalışana teklif gider, kabul edince görev ve mesai "
          "açılır. Görev yalnız ana cihazdan atanır."),
      ogeler::Rol::ikincil, ic, QStringLiteral("font-size:12px;")));

  auto *ekleSatiri = new QWidget(ic);
  auto *eh = new QHBoxLayout(ekleSatiri);
  eh->setContentsMargins(0, 0, 0, 0);
  ad_->setParent(ekleSatiri);
  // Needed each time: Qt hides a widget when its parent changes.
  ad_->show();
  eh->addWidget(ad_);
  ekleDugmesi_ =
      new QPushButton(yazi_tipi::yedekli(QStringLiteral("＋ Ekle"), QStringLiteral("+ Ekle")), ekleSatiri);
  ekleDugmesi_->setObjectName(QStringLiteral("ekle"));
  ogeler::rol(ekleDugmesi_, ogeler::Rol::birincil);
  ekleDugmesi_->setEnabled(!ekleniyor_ && !ad_->text().trimmed().isEmpty());
  connect(ekleDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(ekle(), this); });
  eh->addWidget(ekleDugmesi_);
  eh->addStretch(1);
  k->addWidget(ekleSatiri);

  if (yerler.isEmpty()) {
    auto *kutu = new QFrame(ic);
    ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
    auto *kl = new QVBoxLayout(kutu);
    auto *t = ekip_ortak::ekipYazi(
        QStringLiteral("Henüz görev yeri yok. Önce yukarıdan işletmenize lazım olan görevleri ekleyin."),
        ogeler::Rol::ikincil, kutu);
    t->setObjectName(QStringLiteral("yerYok"));
    kl->addWidget(t);
    k->addWidget(kutu);
  } else {
    QList<QWidget *> kartlar;
    for (const calisan_kadrosu::KadroYeri &y : yerler) kartlar << yer(y, nullptr);
    auto *izgara = stok_ortak::izgara(kartlar, 3, 2, 8, ic);
    izgara->setObjectName(QStringLiteral("yerler"));
    k->addWidget(izgara);
  }

  if (!degisiklikler_.isEmpty()) {
    auto *serit = new QFrame(ic);
    serit->setObjectName(QStringLiteral("kaydedilmedi"));
    ogeler::rol(serit, ogeler::Rol::bilgiKutusu, QStringLiteral("border-radius:8px;"));
    auto *sh = new QHBoxLayout(serit);
    sh->setContentsMargins(10, 6, 10, 6);
    auto *say = ekip_ortak::ekipYazi(
        QString::number(degisiklikler_.size()) + QStringLiteral(" görev değişikliği kaydedilmedi."),
        ogeler::Rol::metin, serit);
    say->setObjectName(QStringLiteral("degisiklikSayisi"));
    sh->addWidget(say, 1);
    auto *kb = stok_ortak::kucukDugme(
        kaydediliyor_ ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Kaydet ve bildir"),
        kaydediliyor_ ? std::function<void()>()
                      : std::function<void()>([this] { bilesenler::arkada(kaydetBildir(), this); }),
        true, std::nullopt, serit);
    kb->setObjectName(QStringLiteral("kaydetBildir"));
    sh->addWidget(kb);
    auto *vz = stok_ortak::kucukDugme(
        QStringLiteral("Vazgeç"),
        [this] {
          // Drops every unsaved pick at once; the cards then show the stored people again. Nothing
          // is sent, as the backend never heard of these picks.
          degisiklikler_.clear();
          ciz();
        },
        false, std::nullopt, serit);
    vz->setObjectName(QStringLiteral("hepsindenVazgec"));
    sh->addWidget(vz);
    k->addWidget(serit);
  }
  // The message stays over later redraws until the next save clears it.
  if (!mesaj_.isEmpty()) {
    auto *m = new stok_ortak::MesajSeridi(QStringLiteral("✓ ") + mesaj_, false, ic);
    m->setObjectName(QStringLiteral("mesaj"));
    k->addWidget(m);
  }
  auto *kart = new stok_ortak::SKart(ic, QMargins(14, 12, 14, 12), g);
  d->addWidget(kart);
  if (!hata_.isEmpty()) {
    auto *h = ekip_ortak::ekipYazi(hata_, ogeler::Rol::hataKoyu, g, QStringLiteral("font-size:13px;"));
    h->setObjectName(QStringLiteral("hata"));
    d->addWidget(h);
  }
}

// Builds the card of one place: a head that opens and closes it and, when open, the people to
// choose from and the buttons. Because acik_ holds a single id, at most one card is open. It reads
// liste_ without a test, so it may be called only once a list is there, as ciz() does.
QWidget *Kadro::yer(const calisan_kadrosu::KadroYeri &y, QWidget *ust) {
  const qint64 id = y.id;
  const bool acik = acik_ == id;
  const Degisiklik *deg = degisiklik(id);
  auto *w = new QFrame(ust);
  w->setObjectName(QStringLiteral("yer"));
  w->setProperty("yer", id);
  ogeler::rol(w, acik ? ogeler::Rol::markaZemin : ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(10, 8, 10, 8);
  d->setSpacing(6);

  auto *bas = new QPushButton(w);
  bas->setObjectName(QStringLiteral("yerBasi"));
  bas->setCheckable(true);
  bas->setChecked(acik);
  bas->setAccessibleName(y.ad + (acik ? QStringLiteral(", açık") : QStringLiteral(", kapalı")));
  ogeler::rol(bas, ogeler::Rol::duz, QStringLiteral("text-align:left;"));
  auto *bl = new QHBoxLayout(bas);
  bl->setContentsMargins(0, 0, 0, 0);
  auto *sol = new QWidget(bas);
  // The labels lie on top of the button; without this they would take the clicks and the head
  // would react only beside them.
  sol->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto *sl = new QVBoxLayout(sol);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->setSpacing(2);
  sl->addWidget(ekip_ortak::ekipYazi(y.ad, ogeler::Rol::metin, sol, QStringLiteral("font-weight:bold;")));
  QString alt;
  ogeler::Rol rol = ogeler::Rol::koyu;
  QString olcu = QStringLiteral("font-size:12px;");
  // A pending change hides the stored state in the line below the name. One without a person reads
  // "→ boşaltılacak (kaydedilmedi)"; a stored place reads its person or "boş", followed by the
  // offer and insurance notes that apply.
  if (deg) {
    alt = QStringLiteral("→ ") + (deg->ad ? *deg->ad : QStringLiteral("boşaltılacak")) +
          QStringLiteral(" (kaydedilmedi)");
    rol = ogeler::Rol::markaMetni;
    olcu += QStringLiteral("font-weight:600;");
  } else {
    alt = y.kim.value_or(QStringLiteral("boş"));
    if (y.teklif) alt += QStringLiteral(" · kabul bekleniyor");
    if (y.sigortali) alt += QStringLiteral(" · sigortalı");
    if (!y.kim) rol = ogeler::Rol::uyari;
  }
  auto *altL = ekip_ortak::ekipYazi(alt, rol, sol, olcu);
  altL->setObjectName(QStringLiteral("altYazi"));
  sl->addWidget(altL);
  bl->addWidget(sol, 1);
  auto *ok = new QLabel(acik ? QStringLiteral("▴") : QStringLiteral("▾"), bas);
  ok->setAttribute(Qt::WA_TransparentForMouseEvents);
  bl->addWidget(ok);
  // QPushButton works out its size from its own text, which is empty here, and not from the layout
  // inside it; the two lines need a set height.
  bas->setMinimumHeight(44);
  connect(bas, &QPushButton::clicked, this, [this, id] {
    // With 4 open, pressing 7 moves the opening to 7, and pressing 7 again closes it. The checked
    // state is set anew from acik_ in the redraw.
    if (acik_ == id)
      acik_.reset();
    else
      acik_ = id;
    ciz();
  });
  d->addWidget(bas);
  if (!acik) return w;

  d->addWidget(ekip_ortak::ekipYazi(QStringLiteral("Bu yere atanacak kişiye dokunun:"), ogeler::Rol::ikincil,
                                    w, QStringLiteral("font-size:12px;")));
  const QList<calisan_kadrosu::KadroKisisi> &kisiler = liste_->kisiler;
  if (kisiler.isEmpty()) {
    d->addWidget(ekip_ortak::ekipYazi(
        QStringLiteral("Kayıtlı çalışan ya da kurye yok; önce aşağıdan çalışan ekleyin."),
        ogeler::Rol::ikincil, w, QStringLiteral("font-size:12px;")));
  } else {
    auto *cipler = new QWidget(w);
    auto *ak = new ogeler::AkisDuzeni(cipler, 6);
    for (const calisan_kadrosu::KadroKisisi &k : kisiler) {
      const bool calisan = k.calisan;
      const bool sahibi = calisan_kadrosu::sahibi(y, k);
      QString etiket = (calisan ? QString() : QStringLiteral("🛵 ")) + k.ad;
      // Someone who already holds another place can still be picked; the chip names that place in
      // brackets, and the tooltip repeats it.
      if (k.yer && !sahibi) etiket += QStringLiteral(" (") + *k.yer + QLatin1Char(')');
      auto *c = new QPushButton(etiket, cipler);
      c->setObjectName(QStringLiteral("cip"));
      if (k.yer && !sahibi) c->setToolTip(QStringLiteral("Şu an: ") + *k.yer);
      // The present holder's chip is only marked and has no click action, since choosing him would
      // change nothing stored. A pending pick is taken back with "Vazgeç" below.
      if (sahibi) {
        ogeler::rol(c, ogeler::Rol::basariKutusu,
                    QStringLiteral("font-weight:600;font-size:12px;padding:4px 10px;"));
        c->setProperty("sahibi", true);
      } else {
        ogeler::rol(c, ogeler::Rol::sessiz, QStringLiteral("font-size:12px;padding:4px 10px;"));
        Degisiklik yeni;
        yeni.yer = id;
        yeni.ad = k.adHali;
        // An employee is identified by his id and a courier by his phone. Just one of the two is
        // filled, and kadroAta receives both fields.
        if (calisan)
          yeni.calisan = k.calisanId;
        else
          yeni.kurye = k.tel;
        connect(c, &QPushButton::clicked, this, [this, yeni] { degistir(yeni); });
      }
      ak->addWidget(c);
    }
    d->addWidget(cipler);
  }
  auto *dugmeler = new QWidget(w);
  auto *dh = new QHBoxLayout(dugmeler);
  dh->setContentsMargins(0, 0, 0, 0);
  dh->setSpacing(6);
  // Offered for a pending pick on an empty place too, not only for an occupied one.
  if (y.kim || deg) {
    auto *b = stok_ortak::kucukDugme(
        QStringLiteral("Boşalt"),
        [this, id] {
          // Only the place is set: no employee, courier or name. This is how an emptying is told
          // from an assignment, and it waits for the save like any other change.
          Degisiklik bos;
          bos.yer = id;
          degistir(bos);
        },
        false, std::nullopt, dugmeler);
    b->setObjectName(QStringLiteral("bosalt"));
    dh->addWidget(b);
  }
  if (deg) {
    auto *b = stok_ortak::kucukDugme(
        QStringLiteral("Vazgeç"), [this, id] { birak(id); }, false, std::nullopt, dugmeler);
    b->setObjectName(QStringLiteral("vazgec"));
    dh->addWidget(b);
  }
  dh->addStretch(1);
  // Unlike the two buttons before it, this one does not wait for "Kaydet ve bildir": the deletion
  // is sent as soon as it is pressed.
  auto *s = stok_ortak::kucukDugme(
      QStringLiteral("Yeri sil"), [this, id] { bilesenler::arkada(sil(id), this); }, false,
      ogeler::Rol::tehlikeCizgi, dugmeler);
  s->setObjectName(QStringLiteral("yeriSil"));
  dh->addWidget(s);
  d->addWidget(dugmeler);
  return w;
}

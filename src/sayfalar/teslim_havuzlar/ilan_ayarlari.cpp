/*
 * Draws the courier firm's listing settings from two records held in memory, and sends each change
 * as a write followed by a fresh read. `yukle` fills the records and the input fields, and `ciz`
 * rebuilds the whole content from them. Most buttons go through `ayarla` to `calistir`, which
 * shows the outcome and calls `yukle` again; a cash handover takes the same path through
 * `nakitTeslim`, with a per-courier mark around it. The input fields outlive each redraw, while
 * the labels, rows and buttons do not. The coroutines hold a guarded pointer, because the page can
 * be destroyed while they wait.
 */
#include "sayfalar/teslim_havuzlar/ilan_ayarlari.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/teslim_bolge_renkleri.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"
#include "zemvar/tarih_yazisi.h"

using kurye_firmasi_ilanlari::IlanKuryesi;
using ogeler::Rol;
using teslim_bolge_renkleri::R;
namespace kfi = kurye_firmasi_ilanlari;
namespace tia = teslim_ilan_ayarlari;

namespace {

QLabel *iaEtiket(const QString &metin, Rol rol, QWidget *ust, const QString &olcu = {}) {
  auto *l = new QLabel(metin, ust);
  // Plain text, so that a courier's name or a note holding "<" or "&" shows as written instead of
  // being read as markup.
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, rol, olcu);
  return l;
}

QLabel *iaRenkli(const QString &metin, R renk, QWidget *ust, bool kalin = false) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setStyleSheet(
      QStringLiteral("color:%1;%2")
          .arg(teslim_bolge_renkleri::css(renk), kalin ? QStringLiteral("font-weight:700;") : QString()));
  return l;
}

QFrame *iaCizgi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, Rol::ikincil);
  return c;
}

// A field kept over redraws: taken out of the old content before it goes.
void kurtar(QWidget *sahip, QWidget *alan) {
  if (!alan) return;
  alan->hide();
  // The page becomes the parent again; left inside its old row, the field would be destroyed with
  // it and the pointer kept by the class would dangle.
  alan->setParent(sahip);
}

void yerlestir(QLayout *d, QWidget *alan) {
  d->addWidget(alan);
  // `kurtar` hid the field explicitly, and adding it to a layout does not undo that.
  alan->show();
}

}  // namespace

namespace ilan_ayarlari {

Teslim teslimTutari(const QString &alan, const Json &eldeNakit) {
  // Spaces alone count as empty. With 350 in hand, an empty field gives 350 and a typed "120"
  // gives 120; with no known cash an empty field gives 0, not null, so it is not taken for an
  // unreadable amount.
  if (alan.trimmed().isEmpty()) {
    const Json s = teslim_ortak::sayi(eldeNakit);
    return {s.is_null() ? Json(0) : s, true};
  }
  return {tia::sayiGirdi(alan), false};
}

}  // namespace ilan_ayarlari

TeslimKuryeFirmasiIlanAyarlari::TeslimKuryeFirmasiIlanAyarlari(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TeslimKuryeFirmasiIlanAyarlari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(16);
  posNo_ = tia::girdi(160, {}, false, this);
  posNo_->setObjectName(QStringLiteral("uyeIsyeriNo"));
  altUcret_ = tia::girdi(80, {}, false, this);
  altUcret_->setObjectName(QStringLiteral("altUcret"));
  nakitPayi_ = tia::girdi(80, {}, false, this);
  nakitPayi_->setObjectName(QStringLiteral("nakitPayi"));
  nakitTavan_ = tia::girdi(80, {}, false, this);
  nakitTavan_->setObjectName(QStringLiteral("nakitTavan"));
  iban_ = tia::girdi(288, QStringLiteral("TR.. IBAN"), true, this);
  iban_->setObjectName(QStringLiteral("iban"));
  // The fields belong to the page but sit in no layout yet; shown now, they would lie over the
  // content at its top left corner.
  for (QLineEdit *e : {posNo_, altUcret_, nakitPayi_, nakitTavan_, iban_}) e->hide();
  // Drawn before the read starts: `ayar_` is still empty, so this shows the reading state.
  ciz();
  bilesenler::arkada(yukle(), this);
}

QList<IlanKuryesi> TeslimKuryeFirmasiIlanAyarlari::kuryeler() const {
  return ayar_ ? ayar_->kuryeler : QList<IlanKuryesi>();
}

Json TeslimKuryeFirmasiIlanAyarlari::eldeNakit(const QString &tel) const {
  for (const IlanKuryesi &k : kuryeler())
    if (k.tel == tel) return k.nakit.eldeNakit;
  // Null stands for a courier who is not in the last read, or for no read at all; `teslimTutari`
  // turns it into 0 for an empty field.
  return nullptr;
}

QCoro::Task<> TeslimKuryeFirmasiIlanAyarlari::yukle() {
  // Turns null when the page is destroyed, for example by a tab change during the read. It has to
  // be checked after an await before a member is touched.
  QPointer<TeslimKuryeFirmasiIlanAyarlari> ben(this);
  // Both at the same time; the referral read never fails the whole read.
  QCoro::Task<kfi::IlanAyarlari> ayarGorevi = kfi::ilanAyarlariOku(kod_);
  QCoro::Task<std::optional<kfi::Referans>> referansGorevi = kfi::referansOku(kod_);
  // No check of `ben` is needed right after this await, since only locals are used until the
  // second one has finished.
  std::optional<kfi::Referans> referans = co_await std::move(referansGorevi);
  kfi::IlanAyarlari ayar;
  try {
    ayar = co_await std::move(ayarGorevi);
  } catch (...) {
    if (!ben) co_return;
    // The records already shown stay; the failure shows above them.
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  if (!ben) co_return;
  ayar_ = std::move(ayar);
  // Each successful read puts the stored values into these fields. The handover fields are left
  // alone further down, so an amount being typed outlives a reload.
  posNo_->setText(ayar_->posNo);
  iban_->setText(ayar_->iban);
  altUcret_->setText(ayar_->altUcret);
  nakitPayi_->setText(ayar_->nakitPayi);
  nakitTavan_->setText(ayar_->nakitTavan);
  for (const IlanKuryesi &k : ayar_->kuryeler) {
    const QString tel = k.tel;
    // A reference into the hash: an unknown courier gets a null entry here, and the assignment
    // below fills it. Known couriers keep their field, so pointers and signal connections stay the
    // same over reloads. The field of a courier who has left the list stays hidden in the hash.
    QLineEdit *&p = pos_[tel];
    if (!p) {
      p = tia::girdi(144, QStringLiteral("POS cihaz no"), false, this);
      p->setObjectName(QStringLiteral("pos_") + tel);
      p->hide();
    }
    p->setText(k.posNo);
    QLineEdit *&t = teslim_[tel];
    if (!t) {
      t = tia::girdi(80, {}, false, this);
      t->setObjectName(QStringLiteral("teslim_") + tel);
      t->hide();
      // Connected once, when the field is made, so redraws do not pile up connections. It passes
      // the phone number and not the button, because the button is replaced by each redraw.
      connect(t, &QLineEdit::textChanged, this, [this, tel] { aldimGuncelle(tel); });
    }
  }
  if (referans) {
    // Taken before the move on the next line empties `referans`. When the referral read brought
    // nothing, both the earlier record and the chosen mode stay.
    bonusModu_ = referans->bonusModu;
    referans_ = std::move(referans);
  }
  ciz();
}

QCoro::Task<bool> TeslimKuryeFirmasiIlanAyarlari::calistir(std::function<QCoro::Task<>()> cagri,
                                                           QString mesaj) {
  QPointer<TeslimKuryeFirmasiIlanAyarlari> ben(this);
  // Both messages of the previous action go before the new write starts, so an old success is not
  // taken for this one.
  hata_.clear();
  basari_.clear();
  ciz();
  try {
    co_await cagri();
  } catch (...) {
    if (ben) {
      hata_ = paketler::hataMetni(std::current_exception());
      ciz();
    }
    // The error ends here and becomes a return value, so callers can run their closing steps
    // without a try of their own.
    co_return false;
  }
  // Still true: the write itself went through, only the page that would show it is gone.
  if (!ben) co_return true;
  basari_ = mesaj;
  // The success shows at once, without waiting for the reload. If that reload fails, its error
  // appears together with this message, and the result stays true.
  ciz();
  co_await yukle();
  co_return true;
}

void TeslimKuryeFirmasiIlanAyarlari::ayarla(std::function<QCoro::Task<>()> cagri, QString mesaj) {
  // The coroutine takes everything as parameters and captures nothing. Parameters are moved into
  // its frame, while captures would live in this local lambda, which is gone once `ayarla` returns
  // and the coroutine is still waiting.
  auto is = [](QPointer<TeslimKuryeFirmasiIlanAyarlari> ben, std::function<QCoro::Task<>()> c,
               QString m) -> QCoro::Task<> {
    if (ben) co_await ben->calistir(std::move(c), std::move(m));
  };
  bilesenler::arkada(is(QPointer(this), std::move(cagri), std::move(mesaj)), this);
}

void TeslimKuryeFirmasiIlanAyarlari::posZimmetle(const QString &tel) {
  QLineEdit *alan = pos_.value(tel);
  const QString metin = alan ? alan->text() : QString();
  // A blank field is a valid request too: the text is sent as it stands, and the message then
  // speaks of removing the device instead of assigning it.
  QString mesaj =
      metin.trimmed().isEmpty() ? QStringLiteral("Zimmet kaldırıldı.") : QStringLiteral("POS zimmetlendi.");
  ayarla([kod = kod_, tel, metin] { return kfi::posZimmetle(kod, tel, metin); }, std::move(mesaj));
}

void TeslimKuryeFirmasiIlanAyarlari::nakitAl(const QString &tel) {
  if (teslimSuruyor_.contains(tel)) return;  // one handover of a courier at a time
  QLineEdit *alan = teslim_.value(tel);
  const ilan_ayarlari::Teslim t =
      ilan_ayarlari::teslimTutari(alan ? alan->text() : QString(), eldeNakit(tel));
  if (t.tutar.is_null()) {
    // A typed amount that does not read sends nothing: booking the whole
    // cash in hand instead would record money that was not handed over.
    basari_.clear();
    hata_ = QStringLiteral("Tutar bir sayı olmalı.");
    ciz();
    return;
  }
  // Marked before the write starts, because `calistir` redraws at once: the new "Aldım" button
  // reads this mark to come up disabled.
  teslimSuruyor_.insert(tel);
  aldimGuncelle(tel);
  bilesenler::arkada(nakitTeslim(tel, t.tutar), this);
}

QCoro::Task<> TeslimKuryeFirmasiIlanAyarlari::nakitTeslim(QString tel, Json tutar) {
  QPointer<TeslimKuryeFirmasiIlanAyarlari> ben(this);
  // Named, not temporaries of the awaited call, which the compiler would
  // release twice.
  std::function<QCoro::Task<>()> cagri = [kod = kod_, tel, tutar] {
    return kfi::nakitTeslimAl(kod, tel, tutar);
  };
  QString mesaj = QStringLiteral("Nakit teslim alındı.");
  // This includes the reload after a successful write, so the button stays off until the cash in
  // hand has been read again. A failed write returns false instead of throwing, so the mark below
  // is lifted in that case as well.
  co_await calistir(std::move(cagri), std::move(mesaj));
  if (!ben) co_return;
  teslimSuruyor_.remove(tel);
  if (QLineEdit *alan = teslim_.value(tel)) alan->clear();
  // Needed besides the signal from `clear`: a field that was already empty emits no `textChanged`,
  // and the button would stay off.
  aldimGuncelle(tel);
}

void TeslimKuryeFirmasiIlanAyarlari::bonusSec(const QString &mod) {
  bonusModu_ = mod;
  // Closing the bonus needs no further input and is written at once. Any other mode is only
  // remembered and redrawn; it is stored when the IBAN button is pressed.
  if (mod == u"kapali") {
    ayarla([kod = kod_] { return kfi::bonusuKapat(kod); }, QStringLiteral("Bonus kapatıldı."));
    return;
  }
  ciz();
}

void TeslimKuryeFirmasiIlanAyarlari::aldimGuncelle(const QString &tel) {
  QPushButton *b = aldim_.value(tel);
  // There is no button before the first read, or for a courier who is no longer listed.
  if (!b) return;
  QLineEdit *alan = teslim_.value(tel);
  const ilan_ayarlari::Teslim t =
      ilan_ayarlari::teslimTutari(alan ? alan->text() : QString(), eldeNakit(tel));
  // An unreadable amount stays pressable, so that the press says why.
  const bool sifir = !t.tutar.is_null() && json::gercek(t.tutar) == 0;
  // A zero handover cannot be pressed. With 0 in hand, an empty field turns the button off and a
  // typed "50" turns it on.
  b->setEnabled(!teslimSuruyor_.contains(tel) && !sifir);
}

void TeslimKuryeFirmasiIlanAyarlari::ciz() {
  // All kept fields have to be taken out before `duzeniBosalt` below removes the rows they sit in.
  for (QLineEdit *e : {posNo_, altUcret_, nakitPayi_, nakitTavan_, iban_}) kurtar(this, e);
  for (QLineEdit *e : std::as_const(pos_)) kurtar(this, e);
  for (QLineEdit *e : std::as_const(teslim_)) kurtar(this, e);
  // These buttons go with the old content, and `aldimGuncelle` must not find them any more;
  // `nakitBolumu` enters the new ones.
  aldim_.clear();
  bilesenler::duzeniBosalt(duzen_);
  // Nothing has been read yet: the reading state, or the error with a way to call `yukle` again,
  // takes the place of all sections. After the first good read, errors appear as a box above them.
  if (!ayar_) {
    auto *d = OkumaDurumu::cizilen(
        QStringLiteral("durum"), hata_, [this] { return yukle(); }, this, this);
    duzen_->addWidget(d);
    Q_EMIT cizildi();
    return;
  }
  if (!hata_.isEmpty()) duzen_->addWidget(teslim_ortak::hataKutusu(hata_, this));
  if (!basari_.isEmpty()) duzen_->addWidget(tia::bilgiKutusu(basari_, this));
  duzen_->addWidget(posBolumu());
  duzen_->addWidget(nakitBolumu());
  // The referral section is simply left out as long as no referral read has succeeded; the other
  // sections do not depend on it.
  if (referans_) duzen_->addWidget(referansBolumu());
  Q_EMIT cizildi();
}

QWidget *TeslimKuryeFirmasiIlanAyarlari::posBolumu() {
  QList<QWidget *> c;
  auto *not_ =
      iaEtiket(QStringLiteral("Paket ilanı için POS şart: üye işyeri numaranızı yazın, her kuryeye "
                              "zimmetlediği POS cihazının numarasını girin. POS zimmeti olmayan kuryeye "
                              "Paket ilanları görevi verilemez ve ilana başvuramaz."),
               Rol::ikincil, nullptr);
  not_->setWordWrap(true);
  c << not_;
  auto *satir = new QWidget;
  auto *sd = new QHBoxLayout(satir);
  sd->setContentsMargins(0, 0, 0, 0);
  sd->addWidget(iaEtiket(QStringLiteral("POS / üye işyeri no"), Rol::metin, satir));
  yerlestir(sd, posNo_);
  auto *kaydet = tia::kucukDugme(
      QStringLiteral("Kaydet"),
      [this] { ayarla([kod = kod_, no = posNo_->text()] { return kfi::posNoYaz(kod, no); }); }, {}, satir);
  kaydet->setObjectName(QStringLiteral("posKaydet"));
  sd->addWidget(kaydet);
  sd->addStretch(1);
  c << satir;
  // Held in a local, because the rows below take references into this list.
  const QList<IlanKuryesi> ks = kuryeler();
  for (const IlanKuryesi &k : ks) {
    const QString &tel = k.tel;
    auto *r = new QWidget;
    r->setObjectName(QStringLiteral("posSatiri"));
    auto *akis = new ogeler::AkisDuzeni(r, 8);
    auto *ad = iaEtiket(k.ad, Rol::metin, r, QStringLiteral("font-weight:700;"));
    ad->setMinimumWidth(128);
    akis->addWidget(ad);
    akis->addWidget(iaEtiket(tel + (k.ilanGorevi ? QStringLiteral(" · Paket ilanları görevinde") : QString()),
                             Rol::ikincil, r));
    if (QLineEdit *p = pos_.value(tel)) yerlestir(akis, p);
    const QString &posNo = k.posNo;
    // The label and the badge follow the stored number, not the typed one: they change only after
    // a write and its reload.
    auto *b = tia::kucukDugme(
        posNo.isEmpty() ? QStringLiteral("Zimmetle") : QStringLiteral("Güncelle"),
        [this, tel] { posZimmetle(tel); }, teslim_bolge_renkleri::renk(R::koyuDugme), r);
    b->setObjectName(QStringLiteral("zimmet_") + tel);
    akis->addWidget(b);
    if (!posNo.isEmpty()) {
      auto *rz = ogeler::paletRozeti(QStringLiteral("POS ") + posNo, teslim_bolge_renkleri::renk(R::iyiZemin),
                                     teslim_bolge_renkleri::renk(R::iyiYazi), r);
      rz->setObjectName(QStringLiteral("posRozeti"));
      akis->addWidget(rz);
    }
    c << r << iaCizgi(nullptr);
  }
  if (ks.isEmpty()) {
    auto *l = iaEtiket(QStringLiteral("Kuryeniz yok."), Rol::ikincil, nullptr);
    l->setObjectName(QStringLiteral("kuryeYok"));
    c << l;
  }
  return tia::bolum(QStringLiteral("POS ve kurye zimmetleri"), c, this);
}

QWidget *TeslimKuryeFirmasiIlanAyarlari::nakitBolumu() {
  QList<QWidget *> c;
  auto *not_ = iaEtiket(
      QStringLiteral(
          "Alt ücret: bunun altındaki ilanlar kuryelerinize görünmez. Nakit: kuryenin kapıda aldığı ilan "
          "ücreti (KDV dahil) elinde nakit (avans) olarak yazılır; elindeki nakit, haftalık hakediş "
          "tahmininden nakit payı kadar az bir tutara ulaşınca kapıda ödemeli ilanlar o kuryeye "
          "kapanır (hakediş düzeni yoksa nakit tavanı). \"Nakit teslim aldım\" ile düşer."),
      Rol::ikincil, nullptr);
  not_->setWordWrap(true);
  c << not_;
  auto *satir = new QWidget;
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  const std::pair<const char *, QLineEdit *> alanlar[] = {
      {"Alt ücret ", altUcret_}, {"Nakit payı ", nakitPayi_}, {"Nakit tavanı ", nakitTavan_}};
  for (const auto &[ad, alan] : alanlar) {
    akis->addWidget(iaEtiket(QString::fromUtf8(ad), Rol::metin, satir));
    yerlestir(akis, alan);
    akis->addWidget(iaEtiket(QStringLiteral(" TL"), Rol::metin, satir));
  }
  auto *sinir = new QCheckBox(QStringLiteral("Nakit sınırı açık"), satir);
  sinir->setObjectName(QStringLiteral("nakitSiniri"));
  // Set before the signal is connected; the other way round, drawing a ticked box would itself
  // send a write, whose redraw would send the next one.
  sinir->setChecked(ayar_->nakitSiniri);
  // Ticking writes at once, apart from the save button, which sends only the three amounts.
  // Redraws take the tick from `ayar_`, so the box shows the last read setting until the reload,
  // and keeps it when the write fails.
  connect(sinir, &QCheckBox::toggled, this,
          [this](bool a) { ayarla([kod = kod_, a] { return kfi::nakitSiniriYaz(kod, a); }); });
  akis->addWidget(sinir);
  auto *kaydet = tia::kucukDugme(
      QStringLiteral("Kaydet"),
      [this] {
        ayarla(
            [kod = kod_, alt = tia::sayiGirdi(altUcret_->text()), pay = tia::sayiGirdi(nakitPayi_->text()),
             tavan = tia::sayiGirdi(nakitTavan_->text())] { return kfi::ucretlerYaz(kod, alt, pay, tavan); });
      },
      {}, satir);
  kaydet->setObjectName(QStringLiteral("nakitKaydet"));
  akis->addWidget(kaydet);
  c << satir;

  // the cash table
  auto *tablo = new QWidget;
  tablo->setObjectName(QStringLiteral("nakitTablosu"));
  auto *g = new QGridLayout(tablo);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(8);
  // Shares of the width, not pixels: the six add up to 92, of which the courier's name gets 20 and
  // each amount 12.
  const int genislik[] = {20, 12, 12, 12, 16, 20};
  const char *basliklar[] = {"Kurye", "Elde nakit", "Hakediş tahmini", "Sınır", "Durum", "Teslim al"};
  for (int i = 0; i < 6; ++i) {
    g->setColumnStretch(i, genislik[i]);
    auto *b =
        iaEtiket(QString::fromUtf8(basliklar[i]), Rol::ikincil, tablo, QStringLiteral("font-weight:600;"));
    g->addWidget(b, 0, i, (i >= 1 && i <= 3) ? Qt::AlignRight : Qt::AlignLeft);
  }
  int r = 1;
  for (const IlanKuryesi &k : kuryeler()) {
    const QString &tel = k.tel;
    const kfi::KuryeNakdi &n = k.nakit;
    // Each courier takes two grid rows, the line and then the data: the first uses rows 1 and 2,
    // the second 3 and 4. The header has row 0.
    g->addWidget(iaCizgi(tablo), r++, 0, 1, 6);
    g->addWidget(iaEtiket(k.ad, Rol::metin, tablo), r, 0);
    g->addWidget(iaEtiket(para::tlKisa(n.elde), Rol::metin, tablo), r, 1, Qt::AlignRight);
    g->addWidget(
        iaEtiket(n.hakedisTahmini ? para::tlKisa(*n.hakedisTahmini) : QStringLiteral("—"), Rol::metin, tablo),
        r, 2, Qt::AlignRight);
    g->addWidget(iaEtiket(para::tlKisa(n.sinir), Rol::metin, tablo), r, 3, Qt::AlignRight);
    if (n.kapali)
      g->addWidget(ogeler::paletRozeti(QStringLiteral("Kapıda ilanlar kapalı"),
                                       teslim_bolge_renkleri::renk(R::kapaliZemin),
                                       teslim_bolge_renkleri::renk(R::kapaliYazi), tablo),
                   r, 4);
    else
      g->addWidget(iaRenkli(QStringLiteral("açık"), R::olumlu, tablo), r, 4);
    auto *al = new QWidget(tablo);
    auto *ad = new QHBoxLayout(al);
    ad->setContentsMargins(0, 0, 0, 0);
    if (QLineEdit *t = teslim_.value(tel)) {
      // The hint shows what an empty field would send, so it comes from the same value as
      // `teslimTutari`, with the same 0 when the cash is unknown.
      t->setPlaceholderText(n.eldeNakit.is_null() ? QStringLiteral("0") : teslim_ortak::yazi(n.eldeNakit));
      yerlestir(ad, t);
    }
    auto *b = tia::kucukDugme(
        QStringLiteral("Aldım"), [this, tel] { nakitAl(tel); }, teslim_bolge_renkleri::renk(R::basariDugme),
        al);
    b->setObjectName(QStringLiteral("aldim_") + tel);
    ad->addWidget(b);
    ad->addStretch(1);
    g->addWidget(al, r, 5);
    // Entered before the update on the next line, which looks the button up here and turns it off
    // for a zero amount or a running handover.
    aldim_.insert(tel, b);
    aldimGuncelle(tel);
    ++r;
  }
  c << tablo;

  // the cash movements
  if (ayar_->hareketler) {
    auto *ac = new QPushButton((hareketlerAcik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) +
                               QStringLiteral("Nakit hareketleri (son 50)"));
    ac->setObjectName(QStringLiteral("hareketler"));
    ogeler::rol(ac, Rol::duz, QStringLiteral("text-align:left;font-weight:600;"));
    connect(ac, &QPushButton::clicked, this, [this] {
      // The open state is a member, so it lasts over redraws. Opening the list only draws what was
      // already read.
      hareketlerAcik_ = !hareketlerAcik_;
      ciz();
    });
    c << ac;
    if (hareketlerAcik_) {
      // Movements carry only the phone number. A courier who is not in the current list has no
      // name here, and the row shows the number instead.
      QHash<QString, QString> adlar;
      for (const IlanKuryesi &k : kuryeler()) adlar.insert(k.tel, k.ad);
      for (const kfi::NakitHareketi &h : *ayar_->hareketler) {
        auto *s = new QWidget;
        s->setObjectName(QStringLiteral("hareket"));
        auto *ak = new ogeler::AkisDuzeni(s, 8);
        ak->addWidget(iaEtiket(tia::saat(h.zaman), Rol::ikincil, s));
        const QString &tel = h.tel;
        const QString ad = adlar.value(tel);
        ak->addWidget(iaEtiket(ad.isEmpty() ? tel : ad, Rol::metin, s));
        const bool kapida = h.kapida;
        // The sign is dropped because the words give the direction: -120 and 120 both print as 120
        // TL, after "teslim etti" or "kapıda aldı" depending on `kapida`.
        const QString tutar = para::tlKisa(std::abs(h.tutar));
        ak->addWidget(iaRenkli((kapida ? QStringLiteral("kapıda aldı") : QStringLiteral("teslim etti")) +
                                   QLatin1Char(' ') + tutar,
                               kapida ? R::amber : R::olumlu, s));
        const QString &notu = h.notu;
        if (!notu.isEmpty()) ak->addWidget(iaEtiket(notu, Rol::ikincil, s));
        c << s;
      }
    }
  }
  return tia::bolum(QStringLiteral("Alt ücret ve nakit sınırı"), c, this);
}

QWidget *TeslimKuryeFirmasiIlanAyarlari::referansBolumu() {
  // `ciz` calls this section only when `referans_` is set; any other caller has to check that
  // first.
  const kfi::Referans &rf = *referans_;
  QList<QWidget *> c;
  // This label is rich text for the bold number, so the values from the record are escaped before
  // they are joined in.
  auto *no = new QLabel(
      QStringLiteral("Referans no'nuz: <b>") + rf.referansNo.toHtmlEscaped() +
      QStringLiteral("</b>. Yeni bir işletme kayıt olurken ya da Ayarlar › Bakiye ve ödemeler'de "
                     "bu numarayı girerse, 1 yıl boyunca o işletmenin aylık kullanım bedelinin %") +
      rf.oran.toHtmlEscaped() + QStringLiteral("'i size bonus olarak yazılır."));
  no->setObjectName(QStringLiteral("referansNo"));
  no->setTextFormat(Qt::RichText);
  no->setWordWrap(true);
  ogeler::rol(no, Rol::metin);
  c << no;
  auto *uyari =
      iaEtiket(rf.uyari, Rol::uyariKutusu, nullptr, QStringLiteral("padding:8px 12px;border-radius:6px;"));
  uyari->setWordWrap(true);
  c << uyari;
  auto *satir = new QWidget;
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  auto *ibana = new QRadioButton(QStringLiteral("IBAN'a öde"), satir);
  ibana->setObjectName(QStringLiteral("bonusIbana"));
  auto *kapali = new QRadioButton(QStringLiteral("Bonusu kapat"), satir);
  kapali->setObjectName(QStringLiteral("bonusKapali"));
  // Taken from `bonusModu_` and not from the record, so a choice not yet stored survives a redraw.
  // With no mode set, both buttons stay off.
  ibana->setChecked(bonusModu_ == QStringLiteral("ibana"));
  kapali->setChecked(bonusModu_ == QStringLiteral("kapali"));
  // `clicked` fires for a press but not for `setChecked`, so drawing the stored mode does not run
  // `bonusSec`.
  connect(ibana, &QRadioButton::clicked, this, [this] { bonusSec(QStringLiteral("ibana")); });
  connect(kapali, &QRadioButton::clicked, this, [this] { bonusSec(QStringLiteral("kapali")); });
  akis->addWidget(ibana);
  akis->addWidget(kapali);
  yerlestir(akis, iban_);
  auto *ode = tia::kucukDugme(
      QStringLiteral("IBAN'a öde"),
      [this] {
        ayarla([kod = kod_, iban = iban_->text()] { return kfi::bonusuIbanaYaz(kod, iban); },
               QStringLiteral("IBAN kaydedildi; bonuslar bu hesaba ödenir."));
      },
      {}, satir);
  ode->setObjectName(QStringLiteral("ibanaOde"));
  akis->addWidget(ode);
  if (rf.secimYok) {
    auto *s =
        iaRenkli(QStringLiteral("Seçim yapılmadı: bonus yazılır, ödeme için IBAN gerekir."), R::amber, satir);
    s->setObjectName(QStringLiteral("secimYok"));
    akis->addWidget(s);
  }
  c << satir;
  auto *toplam = new QLabel(QStringLiteral("Bekleyen: <b>") + para::tlKisa(rf.bekleyen).toHtmlEscaped() +
                            QStringLiteral("</b> · Ödenen: <b>") + para::tlKisa(rf.odenen).toHtmlEscaped() +
                            QStringLiteral("</b>"));
  toplam->setObjectName(QStringLiteral("bonusToplami"));
  toplam->setTextFormat(Qt::RichText);
  ogeler::rol(toplam, Rol::metin);
  c << toplam;
  for (const kfi::ReferansFirmasi &f : rf.firmalar) {
    // The firm's code stands in for a missing name, and so it does in the bonus rows below. An
    // ended period keeps its row and gets " (bitti)" after the dates.
    QString s = (f.ad.isEmpty() ? f.kod : f.ad) + QStringLiteral(" · ") + tarih_yazisi::gun(f.baslangic) +
                QStringLiteral(" – ") + tarih_yazisi::gun(f.bitis);
    if (!f.aktif) s += QStringLiteral(" (bitti)");
    auto *l = iaEtiket(s, Rol::metin, nullptr);
    l->setObjectName(QStringLiteral("referansFirma"));
    c << l;
  }
  for (const kfi::Bonus &b : rf.bonuslar) {
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("bonus"));
    auto *ak = new ogeler::AkisDuzeni(s, 8);
    ak->addWidget(iaEtiket(tarih_yazisi::gun(b.ay), Rol::metin, s));
    ak->addWidget(iaEtiket(b.ad.isEmpty() ? b.firma : b.ad, Rol::metin, s));
    ak->addWidget(iaEtiket(QStringLiteral("bedel ") + para::tlKisa(b.bedel), Rol::ikincil, s));
    ak->addWidget(iaEtiket(para::tlKisa(b.tutar), Rol::metin, s, QStringLiteral("font-weight:700;")));
    if (b.odendi) {
      QString d = QStringLiteral("ödendi");
      // A paid bonus may come without a payment time; it then reads just "ödendi".
      if (b.odeme) d += QLatin1Char(' ') + tia::saat(*b.odeme);
      ak->addWidget(iaRenkli(d, R::olumlu, s));
    } else {
      ak->addWidget(iaRenkli(QStringLiteral("bekliyor"), R::amber, s));
    }
    c << s;
  }
  return tia::bolum(QStringLiteral("Referans bonusu"), c, this);
}

/*
 * Draws and edits the rotating shift plan of a list of couriers: the shift definitions, the shift
 * each person starts with, and hours that differ for one person. People and stored rotations come
 * from the owner through the constructor and `girdiAyarla`, while two background readings bring
 * the approvals and the stored definitions; until the definitions land, a loading line is shown.
 * The controls change `tanimlar_`, `a_` and `baslangic_` in memory, and nearly all of them then
 * rebuild the page with `ciz`. Nothing is stored before `_kaydet`, which checks the input, writes
 * changed definitions and then goes through the people one by one.
 */
#include "mesai_plani/donusumlu_vardiya.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "mesai_plani/mesai_plani_arka.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/mesai_renkleri.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/paketler.h"

namespace ev = ekip_vardiya;

namespace {

// Shared by both checks of `_kaydet`, the one for empty fields and the one for malformed times.
const QString &donusumEksikMesaji() {
  static const QString m = QStringLiteral("Her vardiyada ad, pencere, saat ve en az bir gün olmalı.");
  return m;
}

// Cuts by position, so it needs a yyyy-MM-dd text: "2024-03-18" gives "18.03".
QString donusumGunAy(const QString &gun) { return gun.mid(8, 2) + u'.' + gun.mid(5, 2); }

// Flattens the rotations into one text so that `girdiAyarla` can compare two sets with ==. A
// person without a rotation still adds "tel=", and a missing first shift is written as -9, which
// keeps it apart from shift 0.
QString donusumImzasi(const ev::Donusumler &d) {
  QStringList l;
  for (const auto &[tel, r] : d) {
    QString s = tel + u'=';
    if (r) {
      s += r->bas + u'/' + QString::number(r->ilk.value_or(-9)) + u'/';
      for (const HaftaDeseni &h : r->haftalar) s += ev::_kanonik(h) + u';';
    }
    l << s;
  }
  return l.join(u'\n');
}

// A time of a clock: "H:MM" or "HH:MM", hours up to 23, minutes up to 59.
bool donusumSaatMi(const QString &s) { return ekip_ortak::saatDakika(s).has_value(); }

}  // namespace

// Takes over the inputs and starts on this week's Monday. The rest of the page's state stays empty
// until the two readings started here come back.
DonusumluVardiya::DonusumluVardiya(QString kod, QList<VardiyaKisisi> kisiler, ev::Donusumler donusumler,
                                   QHash<QString, HaftaDeseni> yayinli, std::function<void()> kapat,
                                   QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      kisiler_(std::move(kisiler)),
      donusumler_(std::move(donusumler)),
      yayinli_(std::move(yayinli)),
      kapat_(std::move(kapat)),
      baslangic_(ev::_buPazartesi()) {
  setObjectName(QStringLiteral("donusumluVardiya"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 8, 0, 8);
  auto *cerceve = new QFrame(this);
  cerceve->setObjectName(QStringLiteral("donusumCercevesi"));
  ogeler::rol(cerceve, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  d->addWidget(cerceve);
  govde_ = new QVBoxLayout(cerceve);
  govde_->setContentsMargins(12, 12, 12, 12);
  govde_->setSpacing(8);
  // Each reading has its own guard, so reading the approvals again after a save does not discard a
  // reading of the definitions.
  kurumOkuma_ = new bilesenler::Arkada(this);
  tanimOkuma_ = new bilesenler::Arkada(this);
  // Draws once before the readings start; `tanimlar_` is still empty, so this shows the loading
  // line.
  ciz();
  bilesenler::arkada(_kurumlariOku(), this);
  bilesenler::arkada(tanimlariOku(), this);
}

// Takes fresh inputs while the page is open. People already in `a_` keep the choices made on the
// page, saved or not; just the newcomers are filled in from the stored rotations.
void DonusumluVardiya::girdiAyarla(QList<VardiyaKisisi> kisiler, ev::Donusumler donusumler,
                                   QHash<QString, HaftaDeseni> yayinli) {
  // Must be worked out before the moves below overwrite the old values. For `yayinli` the keys are
  // enough, because its patterns are not drawn; they are read when `_saatlerineGoreAta` runs.
  const bool ayni = kisiler == kisiler_ && donusumImzasi(donusumler) == donusumImzasi(donusumler_) &&
                    yayinli.keys() == yayinli_.keys();
  QStringList yeniler;
  // New means without an entry in `a_.ilk`. Someone set to "Yok" has an entry of -1 and so is not
  // taken for a newcomer.
  for (const VardiyaKisisi &k : kisiler)
    if (!a_.ilk.contains(k.tel)) yeniler << k.tel;
  kisiler_ = std::move(kisiler);
  donusumler_ = std::move(donusumler);
  yayinli_ = std::move(yayinli);
  // People who came after the stored rotations were read get theirs now.
  if (tanimlar_ && !yeniler.isEmpty()) {
    // Computed for the newcomers alone and merged in; assigning the result to `a_` would drop the
    // unsaved choices of the others.
    const ev::Atamalar y = ev::_kayittan(*tanimlar_, yeniler, donusumler_, baslangic_);
    for (auto it = y.ilk.cbegin(); it != y.ilk.cend(); ++it) a_.ilk.insert(it.key(), it.value());
    for (auto it = y.saatler.cbegin(); it != y.saatler.cend(); ++it) a_.saatler.insert(it.key(), it.value());
  }
  if (!ayni || !yeniler.isEmpty()) ciz();
}

// ---- reading ----

QCoro::Task<> DonusumluVardiya::_kurumlariOku() {
  // Only the newest reading lands (a save reads them again).
  std::optional<QHash<QString, mesai_plani_arka::KurumOnayi>> k =
      co_await bilesenler::Arkada::bekle(kurumOkuma_, mesai_plani_arka::kurumOnaylari(kod_));
  // Empty when a newer reading has taken over; that one will set `kurumlar_` and redraw.
  if (!k) co_return;
  kurumlar_ = std::move(*k);
  ciz();
}

// Loads the shift definitions and derives the assignments from them. The outer optional is empty
// when a newer reading took over, the inner one when no answer came.
QCoro::Task<> DonusumluVardiya::tanimlariOku() {
  // No answer: derived definitions stand in.
  const std::optional<std::optional<QList<VardiyaTanimi>>> okuma =
      co_await bilesenler::Arkada::bekle(tanimOkuma_, mesai_plani_arka::vardiyalar(kod_));
  if (!okuma) co_return;
  const std::optional<QList<VardiyaTanimi>> &c = *okuma;
  const QList<VardiyaTanimi> okunan = c.value_or(QList<VardiyaTanimi>());
  // Remembers what is really stored, before any fallback or cut below. `_kaydet` compares against
  // this text to decide whether the definitions need writing.
  sonKayit_ = c ? ev::tanimMetni(okunan) : QString();
  // A rotation needs at least two shifts, so a list of none or one is replaced by definitions
  // derived from the rotations. The page handles three at most: of five stored shifts the first
  // three are kept.
  if (okunan.size() < 2)
    tanimlar_ = ev::_donusumdenVardiyalar(donusumler_);
  else
    tanimlar_ = okunan.mid(0, 3);
  QStringList hepsi;
  for (const VardiyaKisisi &k : kisiler_) hepsi << k.tel;
  // Covers everyone in `kisiler_`, not just `_liste()`, because the approvals may land later and
  // bring more people into the list.
  a_ = ev::_kayittan(*tanimlar_, hepsi, donusumler_, baslangic_);
  ciz();
}

// Gives an empty result both for an unknown person and for a known one without a rotation;
// `_kaydet` treats the two alike.
std::optional<Donusum> DonusumluVardiya::kayitli(const QString &tel) const {
  for (const auto &[t, d] : donusumler_)
    if (t == tel) return d;
  return std::nullopt;
}

// The people drawn and saved, in the order of `kisiler_`. Those marked `yan` appear once
// `kurumlar_` has an entry for them, so they are missing until the approvals have been read.
QList<VardiyaKisisi> DonusumluVardiya::_liste() const {
  QList<VardiyaKisisi> l;
  for (const VardiyaKisisi &k : kisiler_)
    if (!k.yan || kurumlar_.contains(k.tel)) l.append(k);
  return l;
}

// The bulk assignments work on these keys, so they leave people who are not listed untouched.
QStringList DonusumluVardiya::listeAnahtarlari() const {
  QStringList l;
  for (const VardiyaKisisi &k : _liste()) l << k.tel;
  return l;
}

// ---- controls ----

void DonusumluVardiya::_baslangicSec(const QString &pazartesi) {
  // The first shift of a person depends on the starting week, so the assignments are derived again
  // from the stored rotations. This replaces unsaved first shifts and hours.
  baslangic_ = pazartesi;
  if (tanimlar_) {
    QStringList hepsi;
    for (const VardiyaKisisi &k : kisiler_) hepsi << k.tel;
    a_ = ev::_kayittan(*tanimlar_, hepsi, donusumler_, baslangic_);
  }
  ciz();
}

// An `ilk` of -1 means no rotation; other values are an index into `tanimlar_`.
void DonusumluVardiya::_ilkSec(const QString &tel, int ilk) {
  a_.ilk.insert(tel, ilk);
  // The hours belong to a rotation, so a person set to none does not stay marked as open.
  if (ilk < 0 && acikSaatler_ == tel) acikSaatler_.clear();
  ciz();
}

// Assigns the listed people by the hours in `yayinli_` and reports the result. With 8 people
// listed and 5 matched the message names 5 as assigned and 3 as having no programme.
void DonusumluVardiya::_saatlerineGoreAta() {
  if (!tanimlar_) return;
  const QStringList l = listeAnahtarlari();
  const int c = ev::_saatlerineGore(a_, *tanimlar_, l, yayinli_);
  const int k = int(l.size()) - c;
  mesaj_ = QString::number(c) + QStringLiteral(" kurye başlangıç saatine göre atandı") +
           (k > 0 ? QStringLiteral("; ") + QString::number(k) + QStringLiteral(" kuryenin programı yok")
                  : QString()) +
           QStringLiteral(". Kaydet ile yazılır.");
  ciz();
}

// Replaces the assignments in memory alone; like the other controls it needs a save to take
// effect.
void DonusumluVardiya::_esitBolDugmesi() {
  if (!tanimlar_) return;
  ev::_esitBol(a_, listeAnahtarlari(), int(tanimlar_->size()));
  ciz();
}

// Names the shifts when there are exactly two, since "half and half" does not fit three.
QString DonusumluVardiya::esitBolEtiketi() const {
  if (!tanimlar_ || tanimlar_->size() != 2) return QStringLiteral("Eşit böl");
  return QStringLiteral("Yarısı ") + ev::gorunenAd(*tanimlar_, 0) + QStringLiteral(", yarısı ") +
         ev::gorunenAd(*tanimlar_, 1);
}

// Three is the upper limit; `ciz` leaves the button out at that point and this check holds it for
// other callers.
void DonusumluVardiya::_vardiyaEkle() {
  if (!tanimlar_ || tanimlar_->size() >= 3) return;
  tanimlar_->append(ev::_ucuncu());
  ciz();
}

// Works on a list of three only, so two shifts remain. `a_` is passed along because its entries
// refer to shifts by index, and removing one moves the later ones.
void DonusumluVardiya::_kaldir(int r) {
  if (!tanimlar_ || tanimlar_->size() < 3) return;
  ev::_kaldir(*tanimlar_, a_, r);
  ciz();
}

// Does not redraw, as the field already shows the typed text. Other places that show the name,
// such as the people's pills, follow at the next `ciz`.
void DonusumluVardiya::_adVer(int i, const QString &ad) {
  if (tanimlar_ && i >= 0 && i < tanimlar_->size()) (*tanimlar_)[i].ad = ad;
}

// `alan` is one of the four field names passed by `kartCiz`; another name changes nothing. The
// redraw brings the new hours into the people's rows, and `ciz` gives the focus back to the box.
void DonusumluVardiya::_saatVer(int i, const QString &alan, const QString &saat) {
  if (!tanimlar_ || i < 0 || i >= tanimlar_->size()) return;
  VardiyaTanimi &t = (*tanimlar_)[i];
  if (alan == QLatin1String("pencereBas"))
    t.pencereBas = saat;
  else if (alan == QLatin1String("pencereBit"))
    t.pencereBit = saat;
  else if (alan == QLatin1String("bas"))
    t.bas = saat;
  else if (alan == QLatin1String("bit"))
    t.bit = saat;
  ciz();
}

// Rebuilds the list in weekday order instead of appending: with Monday and Wednesday set, ticking
// Tuesday gives Monday, Tuesday, Wednesday. It also rules out duplicates.
void DonusumluVardiya::_gunVer(int i, const QString &gun, bool acik) {
  if (!tanimlar_ || i < 0 || i >= tanimlar_->size()) return;
  VardiyaTanimi &t = (*tanimlar_)[i];
  QStringList yeni;
  for (const QString &ad : mesai::gunAdlari())
    if (ad == gun ? acik : t.gunler.contains(ad)) yeni << ad;
  t.gunler = yeni;
  ciz();
}

// One key is held, so opening a person's hours closes those of another.
void DonusumluVardiya::_saatleriAcKapa(const QString &tel) {
  acikSaatler_ = acikSaatler_ == tel ? QString() : tel;
  ciz();
}

// Sets one or both ends of a person's own hours for shift `d`; an end that is not given keeps its
// value.
void DonusumluVardiya::_farkVer(const QString &tel, int d, std::optional<QString> bas,
                                std::optional<QString> bit) {
  if (!tanimlar_ || d < 0 || d >= tanimlar_->size()) return;
  ev::SaatFarklari &f = a_.saatler[tel];
  // Starts from the person's own hours, or else from the shift's. With a shift of 09:00–17:00,
  // changing the start to 10:00 stores 10:00–17:00, so a later change to the shift no longer moves
  // this person's end.
  mesai::GunSaati s = f.value(d, {(*tanimlar_)[d].bas, (*tanimlar_)[d].bit});
  if (bas) s.baslangic = *bas;
  if (bit) s.bitis = *bit;
  f.insert(d, s);
  ciz();
}

// Goes back to the shift's own hours by deleting the difference. An entry left empty is removed
// too, so `a_.saatler` does not collect people without differences.
void DonusumluVardiya::_varsayilan(const QString &tel, int d) {
  auto it = a_.saatler.find(tel);
  if (it != a_.saatler.end()) {
    it->remove(d);
    if (it->isEmpty()) a_.saatler.erase(it);
  }
  ciz();
}

QString DonusumluVardiya::donusumSatiri(const QString &tel) const {
  const int ilk = a_.ilkVardiya(tel);
  if (!tanimlar_ || ilk < 0) return {};
  const int n = int(tanimlar_->size());
  const ev::SaatFarklari f = a_.saatler.value(tel);
  QStringList l;
  for (int k = 0; k < n; ++k) {
    // Wraps around from the first shift: with three shifts and `ilk` 1 the order is 1, 2, 0.
    const int d = (ilk + k) % n;
    const mesai::GunSaati s = f.value(d, {(*tanimlar_)[d].bas, (*tanimlar_)[d].bit});
    l << ev::gorunenAd(*tanimlar_, d) + u' ' + s.baslangic + QStringLiteral("–") + s.bitis;
  }
  return l.join(QStringLiteral(" → "));
}

// Text and colours both come from the one state given by `kurumDurumu`, so they cannot disagree.
// `kisiSatiri` asks for it for `yan` people, whom `_liste()` lets through only with an entry in
// `kurumlar_`.
DonusumluVardiya::Rozet DonusumluVardiya::rozet(const QString &tel) const {
  const mesai_plani_arka::KurumOnayi k = kurumlar_.value(tel);
  const QString &ad = k.ad;
  const QString &durum = k.durum;
  using mesai_renkleri::KurumDurumu;
  const KurumDurumu d = mesai_renkleri::kurumDurumu(durum);
  QString metin;
  switch (d) {
    case KurumDurumu::yok:
      metin = QStringLiteral("ilk kayıtta kuruma sorulur");
      break;
    case KurumDurumu::bekliyor:
      metin = QStringLiteral("kurum onayı bekliyor");
      break;
    case KurumDurumu::kabul:
      metin = QStringLiteral("kurum onayladı");
      break;
    case KurumDurumu::reddetti:
      metin = QStringLiteral("kurum kabul etmedi");
      break;
    case KurumDurumu::baska:
      break;
  }
  return {ad + QStringLiteral(" · ") + metin, mesai_renkleri::kurumDurumZemini(d),
          mesai_renkleri::kurumDurumYazisi(d)};
}

// ---- saving ----

QCoro::Task<> DonusumluVardiya::_kaydet() {
  // A second save must not run beside the first, and before the definitions are read there is
  // nothing to save.
  if (kaydediliyor_ || !tanimlar_) co_return;
  // The page can be closed and deleted while a write is awaited. After each wait `ben` is checked
  // before a member is touched.
  QPointer<DonusumluVardiya> ben = this;
  // Works on copies, because the controls stay usable during the writes; later edits wait for the
  // next save.
  const QList<VardiyaTanimi> v = *tanimlar_;
  const ev::Atamalar a = a_;
  const QList<VardiyaKisisi> liste = _liste();
  for (const VardiyaTanimi &t : v)
    if (t.ad.trimmed().isEmpty() || t.gunler.isEmpty() || t.pencereBas.isEmpty() || t.pencereBit.isEmpty() ||
        t.bas.isEmpty() || t.bit.isEmpty()) {
      mesaj_ = donusumEksikMesaji();
      ciz();
      co_return;
    }
  // A half-typed time ("09:3") is never stored: every time written must be
  // a time of the clock, the definitions' and the overrides of the people
  // whose rotation is written alike.
  bool bozuk = false;
  for (const VardiyaTanimi &t : v)
    for (const QString *s : {&t.pencereBas, &t.pencereBit, &t.bas, &t.bit})
      if (!donusumSaatMi(*s)) bozuk = true;
  for (const VardiyaKisisi &k : liste) {
    // Hours of a person without a rotation are not written, so a bad time there must not block the
    // save.
    if (a.ilkVardiya(k.tel) < 0) continue;
    const ev::SaatFarklari f = a.saatler.value(k.tel);
    for (auto it = f.cbegin(); it != f.cend(); ++it)
      if (!donusumSaatMi(it->baslangic) || !donusumSaatMi(it->bitis)) bozuk = true;
  }
  if (bozuk) {
    mesaj_ = donusumEksikMesaji();
    ciz();
    co_return;
  }
  // Set after the checks, so rejected input leaves the button usable. The redraw disables it until
  // the end of the save.
  kaydediliyor_ = true;
  mesaj_.clear();
  ciz();
  QStringList hatalar;
  const QString metin = ev::tanimMetni(v);
  // Unchanged definitions are not sent again.
  if (metin != sonKayit_) {
    try {
      const std::optional<QString> c = co_await mesai_plani_arka::vardiyalariYaz(kod_, v);
      if (!ben) co_return;
      // Keeps the text that came back, or the one sent if none did, as the new point of
      // comparison. After a failure it stays as it was, so the next save tries again.
      sonKayit_ = c.value_or(metin);
    } catch (...) {
      if (!ben) co_return;
      // The error is collected and the people's rotations are still written.
      hatalar << paketler::hataMetni(std::current_exception());
    }
  }
  // Copied like the definitions above, so picking another week during the writes does not mix two
  // starting weeks in one save.
  const QString S = baslangic_;
  const QString kod = kod_;
  int kaydedilen = 0, bekleyen = 0;
  for (const VardiyaKisisi &k : liste) {
    const int c = a.ilkVardiya(k.tel);
    const std::optional<Donusum> R = kayitli(k.tel);
    // Nothing chosen and nothing stored: no write is needed.
    if (c < 0 && !R) continue;
    // Stays a default value for someone set to "Yok" who still has a stored rotation; that value
    // is then sent in place of a rotation.
    Json d;
    if (c >= 0) {
      const QList<HaftaDeseni> haftalar = ev::donusumHaftalari(v, c, a.saatler.value(k.tel));
      // Same start and same weeks as stored, so this person is skipped and not counted.
      if (R && ev::ayniDonusum(*R, S, haftalar)) continue;
      d = ev::donusumYazimi(S, c, haftalar);
    }
    // Caught per person: a failure is listed under the name, and the loop goes on with the next
    // one.
    try {
      const bool onayBekliyor = co_await mesai_plani_arka::donusumuYaz(kod, k.tel, d);
      if (!ben) co_return;
      // True means the change waits for an approval, so it is counted apart from the saved ones.
      if (onayBekliyor)
        ++bekleyen;
      else
        ++kaydedilen;
    } catch (...) {
      if (!ben) co_return;
      hatalar << k.adSoyad + QStringLiteral(": ") + paketler::hataMetni(std::current_exception());
    }
  }
  if (!ben) co_return;
  if (bekleyen > 0) {
    // New requests change the approval states, so they are read again for the badges.
    co_await _kurumlariOku();
    if (!ben) co_return;
  }
  QStringList parca;
  if (kaydedilen > 0)
    parca << QString::number(kaydedilen) + QStringLiteral(" kuryenin dönüşümlü vardiyası kaydedildi.");
  if (bekleyen > 0)
    parca << QString::number(bekleyen) +
                 QStringLiteral(
                     " kurum kuryesi kurum onayı bekliyor; kurum kabul edince program kendiliğinden "
                     "yazılır.");
  // Errors follow the counts, so a partly failed save reports both in one line.
  parca << hatalar;
  mesaj_ = parca.isEmpty() ? QStringLiteral("Değişiklik yok.") : parca.join(QStringLiteral(" · "));
  kaydediliyor_ = false;
  ciz();
}

// ---- drawing ----

void DonusumluVardiya::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  kartYonu();
}

// Places the cards side by side from 700 pixels of width and stacks them below that. `kartlar_` is
// null while the loading line is shown, yet resize events arrive then too.
void DonusumluVardiya::kartYonu() {
  if (kartlar_) kartlar_->setDirection(width() >= 700 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void DonusumluVardiya::ciz() {
  // The field being typed in keeps its focus and caret across the rebuild.
  QString odak;
  int imlec = 0;
  if (auto *f = qobject_cast<QLineEdit *>(QApplication::focusWidget()); f && isAncestorOf(f)) {
    // Object names are built from fixed prefixes and indexes, so the field made by the rebuild
    // carries the same name and can be found by it.
    odak = f->objectName();
    imlec = f->cursorPosition();
  }
  bilesenler::duzeniBosalt(govde_);
  // The old layout goes with the emptied body; a resize before the new one exists must not reach
  // it.
  kartlar_ = nullptr;
  auto *ust = govde_->parentWidget();
  if (!tanimlar_) {
    auto *y = new QLabel(QStringLiteral("Dönüşümlü vardiya yükleniyor…"), ust);
    y->setObjectName(QStringLiteral("donusumYukleniyor"));
    govde_->addWidget(y);
    return;
  }
  const QList<VardiyaTanimi> &v = *tanimlar_;
  // Header.
  auto *bas = new QWidget(ust);
  auto *bd = new QHBoxLayout(bas);
  bd->setContentsMargins(0, 0, 0, 0);
  auto *baslik = new QLabel(QStringLiteral("Dönüşümlü vardiya"), bas);
  baslik->setStyleSheet(QStringLiteral("font-weight:bold;font-size:14px;"));
  bd->addWidget(baslik);
  bd->addSpacing(12);
  bd->addWidget(new QLabel(QStringLiteral("Başlangıç"), bas));
  auto *hafta = new QComboBox(bas);
  hafta->setObjectName(QStringLiteral("baslangicHaftasi"));
  const QString bu = ev::_buPazartesi(), gelecek = ev::_gunEkle(bu, 7);
  hafta->addItem(QStringLiteral("Bu hafta (") + donusumGunAy(bu) + u')', bu);
  hafta->addItem(QStringLiteral("Gelecek hafta (") + donusumGunAy(gelecek) + u')', gelecek);
  // Any start other than next Monday is shown as this week.
  hafta->setCurrentIndex(baslangic_ == gelecek ? 1 : 0);
  // `activated` is sent for a choice by the user, not for the index set above, so drawing does not
  // set off `_baslangicSec`.
  connect(hafta, &QComboBox::activated, this,
          [this, hafta](int i) { _baslangicSec(hafta->itemData(i).toString()); });
  bd->addWidget(hafta);
  bd->addStretch(1);
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), bas);
  kapat->setObjectName(QStringLiteral("donusumKapat"));
  ogeler::rol(kapat, ogeler::Rol::baglanti);
  connect(kapat, &QPushButton::clicked, this, [this] {
    // The callback may be empty, and calling an empty `std::function` throws.
    if (kapat_) kapat_();
  });
  bd->addWidget(kapat);
  govde_->addWidget(bas);
  // Definition cards.
  auto *kartAlani = new QWidget(ust);
  kartlar_ = new QBoxLayout(QBoxLayout::LeftToRight, kartAlani);
  kartlar_->setContentsMargins(0, 0, 0, 0);
  kartlar_->setSpacing(8);
  for (int i = 0; i < v.size(); ++i) kartlar_->addWidget(kartCiz(i, kartAlani));
  kartlar_->addStretch(1);
  kartYonu();
  govde_->addWidget(kartAlani);
  // Action line.
  auto *eylem = new QWidget(ust);
  auto *ed = new ogeler::AkisDuzeni(eylem, 6);
  const QColor donusumRengi = mesai_renkleri::donusum();
  if (v.size() < 3) {
    auto *ekle = ekip_ortak::ekipDugme(
        yazi_tipi::yedekli(QStringLiteral("＋ Vardiya ekle"), QStringLiteral("+ Vardiya ekle")), false,
        [this] { _vardiyaEkle(); }, donusumRengi, std::nullopt, std::nullopt, eylem);
    ekle->setObjectName(QStringLiteral("vardiyaEkle"));
    ed->addWidget(ekle);
  }
  ed->addWidget(new QLabel(QStringLiteral("Başlangıç haftasında:"), eylem));
  auto *saatle = ekip_ortak::ekipDugme(
      QStringLiteral("Saatlerine göre ata"), false, [this] { _saatlerineGoreAta(); }, donusumRengi,
      std::nullopt, std::nullopt, eylem);
  saatle->setObjectName(QStringLiteral("saatlerineGore"));
  ed->addWidget(saatle);
  auto *esit = ekip_ortak::ekipDugme(
      esitBolEtiketi(), false, [this] { _esitBolDugmesi(); }, donusumRengi, std::nullopt, std::nullopt,
      eylem);
  esit->setObjectName(QStringLiteral("esitBol"));
  ed->addWidget(esit);
  govde_->addWidget(eylem);
  // People.
  auto *kisiler = new QWidget(ust);
  kisiler->setObjectName(QStringLiteral("donusumKisileri"));
  auto *kd = new QVBoxLayout(kisiler);
  kd->setContentsMargins(0, 0, 0, 0);
  kd->setSpacing(0);
  const QList<VardiyaKisisi> liste = _liste();
  for (int i = 0; i < liste.size(); ++i) {
    // A line goes between two rows, so none stands above the first.
    if (i > 0) {
      auto *c = new QFrame(kisiler);
      c->setFrameShape(QFrame::HLine);
      c->setStyleSheet(QStringLiteral("color:%1;").arg(tema::renk(tema::Rol::kenar).name()));
      kd->addWidget(c);
    }
    kd->addWidget(kisiSatiri(liste[i], kisiler));
  }
  govde_->addWidget(kisiler);
  // Bottom line.
  auto *alt = new QWidget(ust);
  auto *ad = new QHBoxLayout(alt);
  ad->setContentsMargins(0, 0, 0, 0);
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), alt);
  kaydet->setObjectName(QStringLiteral("donusumKaydet"));
  ogeler::rol(kaydet, ogeler::Rol::birincil);
  kaydet->setEnabled(!kaydediliyor_);
  connect(kaydet, &QPushButton::clicked, this, [this] { bilesenler::arkada(_kaydet(), this); });
  ad->addWidget(kaydet);
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_, alt);
    m->setObjectName(QStringLiteral("donusumMesaji"));
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::koyu, QStringLiteral("font-size:13px;"));
    ad->addWidget(m, 1);
  } else {
    ad->addStretch(1);
  }
  govde_->addWidget(alt);
  // A field that is gone after the rebuild, such as one in closed hours, is not found and the
  // focus is left alone.
  if (!odak.isEmpty())
    if (auto *f = findChild<QLineEdit *>(odak); f && isVisible()) {
      // A widget put into a shown layout is shown a turn later: now.
      f->show();
      f->setFocus();
      f->setCursorPosition(imlec);
    }
}

// Needs `tanimlar_` to be set and `i` to be within it. The handlers capture the index and not `t`,
// since a reference into the list would not outlive changes to it.
QWidget *DonusumluVardiya::kartCiz(int i, QWidget *ust) {
  const VardiyaTanimi &t = (*tanimlar_)[i];
  auto *kart = new QFrame(ust);
  kart->setObjectName(QStringLiteral("vardiyaKarti_%1").arg(i));
  ogeler::rol(kart, ogeler::Rol::zemin, QStringLiteral("border-radius:6px;"));
  auto *d = new QVBoxLayout(kart);
  d->setContentsMargins(8, 8, 8, 8);
  d->setSpacing(4);
  auto *ust1 = new QHBoxLayout;
  auto *harfE = new QLabel(ev::harf(i), kart);
  harfE->setStyleSheet(QStringLiteral("font-weight:bold;"));
  ust1->addWidget(harfE);
  auto *ad = new QLineEdit(t.ad, kart);
  ad->setObjectName(QStringLiteral("vardiyaAdi_%1").arg(i));
  ad->setFixedWidth(110);
  connect(ad, &QLineEdit::textEdited, this, [this, i](const QString &s) { _adVer(i, s); });
  ust1->addWidget(ad);
  ust1->addStretch(1);
  // Offered at three shifts alone, matching the check in `_kaldir`.
  if (tanimlar_->size() == 3) {
    auto *k = new QPushButton(QStringLiteral("Kaldır"), kart);
    k->setObjectName(QStringLiteral("vardiyaKaldir_%1").arg(i));
    ogeler::rol(k, ogeler::Rol::tehlikeCizgi, QStringLiteral("padding:2px 8px;"));
    connect(k, &QPushButton::clicked, this, [this, i] { _kaldir(i); });
    ust1->addWidget(k);
  }
  d->addLayout(ust1);
  // Builds a line with two time boxes. `a1` and `a2` serve twice: as the field name given to
  // `_saatVer` and as the start of the object name, for example "pencereBas_0".
  auto satir = [&](const QString &etiket, const char *a1, const QString &d1, const char *a2,
                   const QString &d2) {
    auto *h = new QHBoxLayout;
    auto *e = new QLabel(etiket, kart);
    e->setFixedWidth(56);
    h->addWidget(e);
    const QString alan1 = QLatin1String(a1), alan2 = QLatin1String(a2);
    auto *k1 = new EkipSaatKutusu(
        d1, [this, i, alan1](const QString &s) { _saatVer(i, alan1, s); }, false, 64, kart);
    k1->setObjectName(QStringLiteral("%1_%2").arg(alan1).arg(i));
    h->addWidget(k1);
    h->addWidget(new QLabel(QStringLiteral(" – "), kart));
    auto *k2 = new EkipSaatKutusu(
        d2, [this, i, alan2](const QString &s) { _saatVer(i, alan2, s); }, false, 64, kart);
    k2->setObjectName(QStringLiteral("%1_%2").arg(alan2).arg(i));
    h->addWidget(k2);
    h->addStretch(1);
    d->addLayout(h);
  };
  satir(QStringLiteral("Pencere"), "pencereBas", t.pencereBas, "pencereBit", t.pencereBit);
  satir(QStringLiteral("Saat"), "bas", t.bas, "bit", t.bit);
  auto *gunler = new QWidget(kart);
  auto *gd = new ogeler::AkisDuzeni(gunler, 4);
  for (const QString &g : mesai::gunAdlari()) {
    auto *c = new QCheckBox(mesai::kisaGunAdi(g), gunler);
    c->setObjectName(QStringLiteral("gun_%1_%2").arg(i).arg(mesai::gunAdlari().indexOf(g)));
    c->setChecked(t.gunler.contains(g));
    connect(c, &QCheckBox::clicked, this, [this, i, g](bool acik) { _gunVer(i, g, acik); });
    gd->addWidget(c);
  }
  d->addWidget(gunler);
  return kart;
}

QWidget *DonusumluVardiya::kisiSatiri(const VardiyaKisisi &k, QWidget *ust) {
  const QList<VardiyaTanimi> &v = *tanimlar_;
  auto *s = new QWidget(ust);
  s->setObjectName(QStringLiteral("donusumSatiri"));
  // The rows share one object name; this property tells them apart.
  s->setProperty("tel", k.tel);
  auto *d = new QVBoxLayout(s);
  d->setContentsMargins(0, 6, 0, 6);
  d->setSpacing(4);
  auto *ustSatir = new QWidget(s);
  auto *ud = new ogeler::AkisDuzeni(ustSatir, 6);
  auto *ad = new QLabel(k.adSoyad, ustSatir);
  ad->setStyleSheet(QStringLiteral("font-weight:bold;"));
  ud->addWidget(ad);
  if (k.yan) {
    const Rozet r = rozet(k.tel);
    auto *b = new QLabel(r.metin, ustSatir);
    b->setObjectName(QStringLiteral("kurumRozeti"));
    b->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:8px;padding:2px 8px;font-size:12px;")
            .arg(r.zemin.name(), r.yazi.name()));
    ud->addWidget(b);
  }
  const int ilk = a_.ilkVardiya(k.tel);
  const QColor donusumRengi = mesai_renkleri::donusum();
  // A copy for the handlers, which run long after the reference `k` has ended.
  const QString tel = k.tel;
  auto *yok = ekip_ortak::ekipHap(
      QStringLiteral("Yok"), ilk < 0, [this, tel] { _ilkSec(tel, -1); }, donusumRengi, {}, 12, false,
      ustSatir);
  yok->setObjectName(QStringLiteral("ilk_-1"));
  ud->addWidget(yok);
  for (int i = 0; i < v.size(); ++i) {
    auto *h = ekip_ortak::ekipHap(
        ev::gorunenAd(v, i), ilk == i, [this, tel, i] { _ilkSec(tel, i); }, donusumRengi, {}, 12, false,
        ustSatir);
    h->setObjectName(QStringLiteral("ilk_%1").arg(i));
    ud->addWidget(h);
  }
  const bool farkVar = !a_.saatler.value(tel).isEmpty();
  if (ilk >= 0) {
    auto *l =
        new QPushButton(QStringLiteral("Saatler") + (farkVar ? QStringLiteral(" ●") : QString()), ustSatir);
    l->setObjectName(QStringLiteral("saatlerBaglantisi"));
    ogeler::rol(l, ogeler::Rol::baglanti);
    connect(l, &QPushButton::clicked, this, [this, tel] { _saatleriAcKapa(tel); });
    ud->addWidget(l);
  }
  d->addWidget(ustSatir);
  if (ilk >= 0) {
    auto *r = new QLabel(donusumSatiri(tel), s);
    r->setObjectName(QStringLiteral("donusumYolu"));
    r->setWordWrap(true);
    ogeler::rol(r, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    d->addWidget(r);
  }
  if (acikSaatler_ == tel && ilk >= 0) {
    const ev::SaatFarklari f = a_.saatler.value(tel);
    for (int i = 0; i < v.size(); ++i) {
      auto *h = new QWidget(s);
      auto *hd = new QHBoxLayout(h);
      hd->setContentsMargins(12, 0, 0, 0);
      auto *e = new QLabel(ev::gorunenAd(v, i), h);
      e->setFixedWidth(80);
      hd->addWidget(e);
      // The same fallback as in `_farkVer` and `donusumSatiri`, so the boxes show the hours the
      // route line names.
      const mesai::GunSaati g = f.value(i, {v[i].bas, v[i].bit});
      auto *b1 = new EkipSaatKutusu(
          g.baslangic, [this, tel, i](const QString &x) { _farkVer(tel, i, x, std::nullopt); }, false, 64, h);
      b1->setObjectName(QStringLiteral("fark_bas_%1").arg(i));
      hd->addWidget(b1);
      hd->addWidget(new QLabel(QStringLiteral(" – "), h));
      auto *b2 = new EkipSaatKutusu(
          g.bitis, [this, tel, i](const QString &x) { _farkVer(tel, i, std::nullopt, x); }, false, 64, h);
      b2->setObjectName(QStringLiteral("fark_bit_%1").arg(i));
      hd->addWidget(b2);
      // Depends on a stored entry and not on its value: own hours that equal the shift's still
      // count as a difference and can be reset.
      if (f.contains(i)) {
        auto *vs = new QPushButton(QStringLiteral("varsayılan"), h);
        vs->setObjectName(QStringLiteral("varsayilan_%1").arg(i));
        ogeler::rol(vs, ogeler::Rol::baglanti);
        connect(vs, &QPushButton::clicked, this, [this, tel, i] { _varsayilan(tel, i); });
        hd->addWidget(vs);
      }
      hd->addStretch(1);
      d->addWidget(h);
    }
  }
  return s;
}

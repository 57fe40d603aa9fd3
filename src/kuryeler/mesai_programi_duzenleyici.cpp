/*
 * Edits a courier's weekly working hours or a time-limited job with its own dates and pay, and
 * sends the result. Loading prefers an unsent draft to the saved program. Edits to days and hours
 * go through one method that updates the screen and writes the draft, and the drafts' signal then
 * brings the change back to this editor. Sends share one runner that blocks the buttons, deletes
 * the draft on success and turns a failure into a message or a dialog. Almost every state change
 * ends in a redraw that builds the body anew, while the amount fields are carried over so that
 * typed text survives. Reads and dialogs are awaited, so each continuation first checks that the
 * editor still exists.
 */
#include "kuryeler/mesai_programi_duzenleyici.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/mesai/mesai_programi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "platform/hatalar.h"
#include "tema/tema.h"
#include "veri/mesai_islem.h"
#include "veri/mesai_program_taslagi.h"
#include "veri/mesai_programi_islem.h"
#include "zemvar/deger.h"

namespace {

// The root passed to each draft read and write here; the same one must be used in all of them, or
// the editor would not find its own drafts.
const QString kKok = QStringLiteral("firmalar");

// One clock for all editors of the process. While the function is empty, simdiMs uses the system
// time.
std::function<qint64()> &duzenleyiciSaati() {
  static std::function<qint64()> s;
  return s;
}

qint64 simdiMs() { return duzenleyiciSaati() ? duzenleyiciSaati()() : QDateTime::currentMSecsSinceEpoch(); }

// The text of a failure as the editor shows it before its codes are cut.
QString hataHam(std::exception_ptr h) {
  try {
    // Rethrowing is how the kind of a stored exception is found. The two kinds with their own text
    // field are tried before the general std::exception.
    std::rethrow_exception(h);
  } catch (const ArkaUcHatasi &e) {
    return e.mesaj;
  } catch (const AgHatasi &e) {
    return e.metin;
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    // A failure of no known kind has no text of its own.
    return QString();
  }
}

// A leading code of capital letters and underscores followed by ": " goes,
// then the first "Exception: ".
QString kodsuz(QString m) {
  // For "MESAI_HATA: Exception: Olmadı" the scan stops at 10, the code and its separator go, then
  // the 11 characters of "Exception: ", leaving "Olmadı". A text that merely starts with a capital
  // keeps it, because ": " must follow the scanned letters directly.
  int i = 0;
  while (i < m.size() && (m[i] == u'_' || (m[i] >= u'A' && m[i] <= u'Z'))) ++i;
  if (i > 0 && m.mid(i, 2) == QLatin1String(": ")) m = m.mid(i + 2);
  const int e = int(m.indexOf(QLatin1String("Exception: ")));
  if (e >= 0) m.remove(e, 11);
  return m;
}

QLabel *etiket(const QString &m, QWidget *ust, ogeler::Rol r, const QString &olcu = {}) {
  auto *l = new QLabel(m, ust);
  // Wrapping is on for every label made here; callers that need a single line, such as titles and
  // day names, switch it off afterwards.
  l->setWordWrap(true);
  if (olcu.isEmpty())
    ogeler::rol(l, r);
  else
    ogeler::rol(l, r, olcu);
  return l;
}

QString saatMetni(const QTime &t) { return t.toString(QStringLiteral("HH:mm")); }

// The editor's small buttons: 12 px text in the given role.
QPushButton *kucukDugme(const QString &metin, const QString &ad, ogeler::Rol r, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(ad);
  ogeler::rol(b, r, QStringLiteral("font-size:12px;"));
  return b;
}

// The saved program; nothing when there is none or it cannot be read.
QCoro::Task<std::optional<mesai::HaftalikProgram>> kayitliProgram(QString f, QString t) {
  try {
    co_return co_await Mesai::programiGetir(f, t);
  } catch (...) {
    // Each caller says what stands in for a program that cannot be read.
    co_return std::nullopt;
  }
}

}  // namespace

void MesaiProgramiDuzenleyici::saatAyarla(std::function<qint64()> saat) {
  // Affects all editors at once, including those already open, from their next reading of the
  // time. Passing an empty function brings the system clock back.
  duzenleyiciSaati() = std::move(saat);
}

MesaiProgramiDuzenleyici::MesaiProgramiDuzenleyici(Girdi g, QWidget *ust) : QWidget(ust), g_(std::move(g)) {
  setObjectName(QStringLiteral("MesaiProgramiDuzenleyici"));
  // The opening mode comes from the caller, but _yukle switches to the time-limited mode when such
  // work is found still running.
  mod_ = g_.sureli ? QStringLiteral("sureli") : QStringLiteral("haftalik");
  const qint64 an = simdiMs();
  bas_ = mesai::turkiyeGunuAn(an);
  // The end day is included, hence the minus one: the default of 7 days starting on the 10th ends
  // on the 16th, and a count of 1 gives a single day.
  bit_ = mesai::turkiyeGunuAn(an, g_.gunSayisi.value_or(7) - 1);
  // An editor that cannot fold is always open. A folding one starts closed unless it is opened for
  // time-limited work or the caller asks for it open.
  acik_ = !g_.katlanir || g_.sureli || g_.acik;
  // An amount that is no number is named under its field; an empty one
  // counts as 0. Only the fields of the chosen pay kind are sent and checked.
  tutarDenetimi_ = new AlanDenetimi(this);
  // The five fields are made once and hidden. hakedisKutusu borrows those of the chosen pay kind,
  // and ciz takes them back before each rebuild.
  for (const char *a : {"saatlik", "paketSaatlik", "paketSadece", "gunluk", "paketGunluk"}) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("tutar_") + QLatin1String(a));
    e->hide();
    tutarlar_.insert(QLatin1String(a), e);
    const QString alan = QLatin1String(a);
    // Ties each field to the one pay kind that uses it; the names must match those in
    // hakedisKutusu and _sureliHakedis.
    const QString tur = alan == u"saatlik" || alan == u"paketSaatlik" ? QStringLiteral("saatlikPaketKm")
                        : alan == u"paketSadece"                      ? QStringLiteral("sadecePaketBasi")
                                                                      : QStringLiteral("gunluk");
    tutarDenetimi_->ekle(
        e,
        [this, tur](const QString &t) {
          // A kind that is not one of the two named here counts as daily pay, the same fallback as
          // in _sureliHakedis, so the checked fields are exactly the sent ones.
          const QString secili = hakedisTuru_ == u"saatlikPaketKm" || hakedisTuru_ == u"sadecePaketBasi"
                                     ? hakedisTuru_
                                     : QStringLiteral("gunluk");
          // A field of another pay kind reports no error. Otherwise a bad amount left in a hidden
          // field would block the send with nothing visible to correct.
          return secili == tur ? alan_denetimi::tutar(t, false).hata : QString();
        },
        false);
  }
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setAlignment(Qt::AlignTop);
  // The signal does not say whose draft changed, so _taslakDegisti looks up this courier's own
  // entry each time.
  connect(&ProgramTaslagi::degisti(), &GozlenenSayac::degisti, this, [this] { _taslakDegisti(); });
  ciz();
  bilesenler::arkada(_yukle(), this);
  // The first firm is looked up only when programs go out through a callback. Without it the
  // second-shift button does not appear.
  if (g_.programGonder) bilesenler::arkada(_ilkFirmaOku(), this);
  // The listener holds a guarded pointer and not the bare one, so a late event finds a null
  // pointer and stops.
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  abonelik_ = Mesai::programDinle(g_.firmaKodu, g_.tel);
  abonelik_->dinle(
      [ben](const mesai::CozulmusProgram &) {
        if (!ben) return;
        // The first value is the one loading reads.
        if (ben->ilkOlay_) {
          ben->ilkOlay_ = false;
          return;
        }
        bilesenler::arkada(ben->_dinlenenDegisti(), ben);
      },
      [](std::exception_ptr) {
        // A failed listen leaves the program as it was last read.
      });
}

MesaiProgramiDuzenleyici::~MesaiProgramiDuzenleyici() {
  // The listening ends with the editor.
  if (abonelik_) abonelik_->iptal();
}

QString MesaiProgramiDuzenleyici::bugun() const { return mesai::turkiyeGunuAn(simdiMs()); }

// Asks the draft store directly instead of the gonderilmemis_ flag, so the draft note appears only
// when there is a stored draft to delete.
bool MesaiProgramiDuzenleyici::_taslakVar() const {
  return taslakGunleri(ProgramTaslagi::oku(kKok, g_.firmaKodu), g_.tel).has_value();
}

// ---------------------------------------------------------------- reads

QCoro::Task<> MesaiProgramiDuzenleyici::_yukle() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QString f = g_.firmaKodu, t = g_.tel;
  std::optional<mesai::HaftalikProgram> taslak;
  if (auto d = taslakGunleri(ProgramTaslagi::oku(kKok, f), t)) {
    taslak = mesai::hamdanProgram(*d);
    // Set before the first wait, so a change heard from the server meanwhile cannot replace the
    // draft.
    gonderilmemis_ = true;
  }
  try {
    const std::optional<mesai::HaftalikProgram> kayitli = co_await Mesai::programiGetir(f, t);
    if (!ben) co_return;
    // The order of preference is draft, saved program, empty program. From here on program_ is
    // never empty again, which the drawing and the sends rely on.
    program_ = taslak ? taslak : kayitli ? kayitli : std::optional(mesai::bosProgram());
    ciz();
    const mesai::CozulmusProgram ham = co_await Mesai::programHam(f, t);
    // Without time-limited work the drawing made above already shows everything.
    if (!ben || !ham.sureli) co_return;
    const mesai::Sureli &s = *ham.sureli;
    // Kept even when the work is over, since the expired box and its buttons depend on it. Only
    // the switch of mode below needs work that still runs.
    sureliIs_ = s;
    // The days are compared as text, which matches calendar order because the year comes first,
    // then month and day. An end day equal to today still counts as running.
    if (!s.bitti && s.bit >= bugun()) {
      mod_ = QStringLiteral("sureli");
      bas_ = s.bas;
      bit_ = s.bit;
      for (const QString &gun : mesai::gunAdlari())
        if (ham.gunler.contains(gun) && !secili_.contains(gun)) secili_ << gun;
      if (const std::optional<mesai::SureliHakedis> h = mesai::sureliHakedis(s)) {
        hakedisTuru_ = h->tur;
        iptalDahil_ = h->iptalDahil;
        // Writes the stored amounts into the long-lived fields. Only the fields of the stored pay
        // kind are filled; the others keep their text.
        auto doldur = [&](const char *alan, const QString &tutar) {
          if (QLineEdit *e = tutarlar_.value(QLatin1String(alan))) e->setText(tutar);
        };
        if (hakedisTuru_ == u"saatlikPaketKm") {
          doldur("saatlik", h->saatlikUcret);
          doldur("paketSaatlik", h->paketBasiUcret);
        } else if (hakedisTuru_ == u"sadecePaketBasi") {
          doldur("paketSadece", h->paketBasiUcret);
        } else {
          doldur("gunluk", h->gunlukUcret);
          doldur("paketGunluk", h->paketBasiUcret);
        }
      }
    }
    ciz();
  } catch (...) {
    // A failed read leaves the draft's program, or the empty one, on screen.
    if (ben && !program_) {
      program_ = taslak ? *taslak : mesai::bosProgram();
      ciz();
    }
  }
}

// Runs after this courier's draft has gone, to put the saved program back in place of the
// discarded edits.
QCoro::Task<> MesaiProgramiDuzenleyici::_sunucudanYukle() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QString f = g_.firmaKodu, t = g_.tel;
  // The empty program stands in for one that cannot be read.
  const std::optional<mesai::HaftalikProgram> p = co_await kayitliProgram(f, t);
  if (!ben) co_return;
  program_ = p ? *p : mesai::bosProgram();
  ciz();
}

QCoro::Task<> MesaiProgramiDuzenleyici::_dinlenenDegisti() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  // Unsent edits win over a change on the server.
  if (gonderilmemis_) co_return;
  const QString f = g_.firmaKodu, t = g_.tel;
  // The shown program stays when the changed one cannot be read.
  const std::optional<mesai::HaftalikProgram> p = co_await kayitliProgram(f, t);
  // The flag is tested again because the user may have started editing during the read; without
  // this the fresh edit would be overwritten.
  if (!ben || !p || gonderilmemis_) co_return;
  program_ = *p;
  ciz();
}

QCoro::Task<> MesaiProgramiDuzenleyici::_ilkFirmaOku() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QString f = g_.firmaKodu, t = g_.tel;
  const std::optional<ekip_ek_mesai::IlkFirma> i = co_await ekip_ek_mesai::ilkFirmaOku(f, t);
  if (!ben) co_return;
  ilkFirmaSoruldu_ = true;
  // A known first firm changes the text of the send button, adds the second-shift button and makes
  // the conflict check possible.
  if (i) ilkFirma_ = i;
  ciz();
}

// Handles three cases. A draft for this courier is shown; a draft that has just disappeared leads
// back to the saved program; with no draft before or after, the body is only redrawn. The editor's
// own writes return through here as well.
void MesaiProgramiDuzenleyici::_taslakDegisti() {
  const std::optional<TaslakGunleri> d = taslakGunleri(ProgramTaslagi::oku(kKok, g_.firmaKodu), g_.tel);
  if (d) {
    gonderilmemis_ = true;
    program_ = mesai::hamdanProgram(*d);
    ciz();
  } else if (gonderilmemis_) {
    // Cleared before the read starts, so that _dinlenenDegisti is no longer held back by edits
    // that are gone.
    gonderilmemis_ = false;
    bilesenler::arkada(_sunucudanYukle(), this);
  } else {
    ciz();
  }
}

// ---------------------------------------------------------------- edits

void MesaiProgramiDuzenleyici::modSec(const QString &mod) {
  // Mode, dates and pay terms are only state of this editor. Changing them redraws but writes no
  // draft, unlike changes to days and hours.
  mod_ = mod;
  ciz();
}

void MesaiProgramiDuzenleyici::basAyarla(const QString &gun) {
  bas_ = gun;
  ciz();
}

void MesaiProgramiDuzenleyici::bitAyarla(const QString &gun) {
  bit_ = gun;
  ciz();
}

void MesaiProgramiDuzenleyici::genelAyarla(bool baslangic, const QString &saat) {
  (baslangic ? genelBas_ : genelBit_) = saat;
  ciz();
}

void MesaiProgramiDuzenleyici::tumGunlereUygula() {
  // Before the program is loaded there is nothing to edit, and writing a draft now would hide the
  // saved program. The other edit methods stop for the same reason.
  if (!program_) return;
  mesai::HaftalikProgram p;
  for (const QString &gun : mesai::gunAdlari()) {
    // Works on a copy of each day and sets only the two hours here. All days go into one program,
    // so the draft is written once and not once per day.
    MesaiGunu g = program_->value(gun).kopya();
    g.baslangic = genelBas_;
    g.bitis = genelBit_;
    p.insert(gun, g);
  }
  _degistir(std::move(p));
}

void MesaiProgramiDuzenleyici::gunSecimi(const QString &gun) {
  if (!program_) return;
  QStringList s = secili_;
  if (s.contains(gun))
    s.removeAll(gun);
  else
    s << gun;
  secili_ = s;
  // The program itself is unchanged, but in the time-limited mode the draft holds just the
  // selected days, so it has to be written again with the new selection.
  _degistir(*program_, s);
}

void MesaiProgramiDuzenleyici::gunSaati(const QString &gun, bool baslangic, const QString &saat) {
  if (!program_) return;
  mesai::HaftalikProgram p = *program_;
  // The day is copied, changed and put back, so program_ stays as it was until _degistir takes
  // over the finished program.
  MesaiGunu g = p.value(gun).kopya();
  (baslangic ? g.baslangic : g.bitis) = saat;
  p.insert(gun, g);
  _degistir(std::move(p));
}

void MesaiProgramiDuzenleyici::izinAyarla(const QString &gun, bool izin) {
  if (!program_) return;
  mesai::HaftalikProgram p = *program_;
  MesaiGunu g = p.value(gun).kopya();
  g.izin = izin;
  p.insert(gun, g);
  _degistir(std::move(p));
}

void MesaiProgramiDuzenleyici::hakedisSec(const QString &tur) {
  // An empty kind becomes daily pay, so one of the three radio buttons is marked after the redraw.
  hakedisTuru_ = tur.isEmpty() ? QStringLiteral("gunluk") : tur;
  ciz();
}

void MesaiProgramiDuzenleyici::iptalDahilAyarla(bool dahil) {
  iptalDahil_ = dahil;
  ciz();
}

// Common end of all edits to days and hours. It marks the program as unsent, shows it, and writes
// a draft with only the days to be worked, so for a weekly program with two days off those two are
// left out.
void MesaiProgramiDuzenleyici::_degistir(mesai::HaftalikProgram yeni, std::optional<QStringList> secim) {
  gonderilmemis_ = true;
  program_ = yeni;
  // A message about an earlier send no longer fits the changed program.
  mesaj_.clear();
  const bool sureli = mod_ == u"sureli";
  // gunSecimi passes the new selection; other edits fall back to the stored one. The weekly mode
  // ignores the selection and goes by the day-off marks.
  const QStringList kume = sureli ? secim.value_or(secili_) : QStringList();
  TaslakGunleri gunler;
  for (const QString &gun : mesai::gunAdlari()) {
    const MesaiGunu g = yeni.value(gun);
    if (sureli ? kume.contains(gun) : !g.izin) gunler.insert(gun, {g.baslangic, g.bitis});
  }
  ciz();
  // Not awaited: the change comes back through the drafts' signal.
  bilesenler::arkada(ProgramTaslagi::kuryeYaz(kKok, g_.firmaKodu, g_.tel, gunler), this);
}

void MesaiProgramiDuzenleyici::taslakSil() {
  // Writing no days at all removes the draft. The reload of the saved program is not started here
  // but by _taslakDegisti when the signal arrives.
  bilesenler::arkada(ProgramTaslagi::kuryeYaz(kKok, g_.firmaKodu, g_.tel, std::nullopt), this);
}

// ---------------------------------------------------------------- sends

double MesaiProgramiDuzenleyici::_sayi(const QString &metin) {
  const QString t = metin.trimmed();
  if (t.isEmpty()) return 0;
  bool tamam = false;
  const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
  // A number JSON cannot carry (NaN, an infinity) counts as no number.
  return tamam && std::isfinite(d) ? d : 0;
}

// Sends the amounts of the chosen kind only; text left in the fields of the other kinds is not
// included. A kind that is not recognised is sent as daily pay.
Json MesaiProgramiDuzenleyici::_sureliHakedis() const {
  auto tutar = [this](const char *a) {
    QLineEdit *e = tutarlar_.value(QLatin1String(a));
    return _sayi(e ? e->text() : QString());
  };
  if (hakedisTuru_ == u"saatlikPaketKm")
    return json::nesne("tur", "saatlikPaketKm", "saatlikUcret", tutar("saatlik"), "paketBasiUcret",
                       tutar("paketSaatlik"), "iptalDahil", iptalDahil_);
  if (hakedisTuru_ == u"sadecePaketBasi")
    return json::nesne("tur", "sadecePaketBasi", "paketBasiUcret", tutar("paketSadece"), "iptalDahil",
                       iptalDahil_);
  return json::nesne("tur", "gunluk", "gunlukUcret", tutar("gunluk"), "paketBasiUcret", tutar("paketGunluk"),
                     "iptalDahil", iptalDahil_);
}

// The mode alone decides what is sent, so a selection of days has no effect in the weekly mode.
QCoro::Task<> MesaiProgramiDuzenleyici::gonder() {
  if (mod_ == u"sureli")
    co_await _sureliKaydet();
  else
    co_await _bildir();
}

// Sends the weekly program either through the caller's callback or by saving it here. After saving
// here it reads the program back, since the stored hours may differ from the requested ones, and
// lists the days that were cut.
QCoro::Task<> MesaiProgramiDuzenleyici::_bildir() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  if (!program_) co_return;
  bool hepsiIzin = true;
  for (const QString &gun : mesai::gunAdlari())
    if (!program_->value(gun).izin) hepsiIzin = false;
  // A week without a single working day is refused before anything is sent.
  if (hepsiIzin) {
    mesaj_ = QStringLiteral("En az bir gün için çalışma saati girin (bütün günler izinli).");
    ciz();
    co_return;
  }
  // The program is copied because the wait lets other events run, and an edit made meanwhile must
  // not change what is being sent.
  const mesai::HaftalikProgram p = *program_;
  const QString f = g_.firmaKodu, t = g_.tel;
  if (g_.programGonder) {
    const ProgramGonder cb = g_.programGonder;
    std::function<QCoro::Task<>()> is = [cb, p] { return cb(p); };
    const QString basari = QStringLiteral("Program kurye yönetim firmasına gönderildi.");
    co_await _calistir(is, basari);
    // With a callback the program goes to someone else, so there is no stored result to read back
    // and compare.
    co_return;
  }
  std::function<QCoro::Task<>()> is = [f, t, p] { return Mesai::programiKaydet(f, t, p); };
  const QString basari = QStringLiteral("Mesai programı kuryeye bildirildi.");
  const bool tamam = co_await _calistir(is, basari);
  // _calistir returns false after it has already shown the failure, so nothing more is said here.
  if (!ben || !tamam) co_return;
  // The program was written; without a fresh read no cut hours are known.
  const std::optional<mesai::HaftalikProgram> okunan = co_await kayitliProgram(f, t);
  if (!ben) co_return;
  if (okunan) {
    // The read-back program carries the conflict notes that the list below and the day rows use.
    // The time-limited work is forgotten as the weekly program takes over.
    program_ = okunan;
    sureliIs_.reset();
    ciz();
  }
  QStringList satirlar;
  for (const QString &gun : mesai::gunAdlari()) {
    const MesaiGunu g = program_->value(gun);
    // Only days that carry a conflict note give a line: what was asked, which firm's shift was in
    // the way, and the hours that were kept.
    if (!g.cakisma) continue;
    satirlar << gun + QStringLiteral(": ") + g.cakisma->istenen + QStringLiteral(" istendi, ") +
                    g.cakisma->firma + QStringLiteral(" mesaisiyle çakıştı; ") + g.baslangic +
                    QLatin1Char('-') + g.bitis + QStringLiteral(" olarak kaydedildi.");
  }
  // Without cut days the success message from _calistir is enough and no dialog opens.
  if (satirlar.isEmpty()) co_return;
  satirlar << QStringLiteral("Kuryeye \"yöneticinizi uyarın, mesailer çakışıyor\" bildirimi gitti.");
  const QString baslik = QStringLiteral("Mesailer çakışıyor");
  co_await _uyari(baslik, satirlar);
}

// Checks days, then dates, then amounts, and sends only when all of them pass. Each refusal sets
// its own message, so the user sees the first problem found.
QCoro::Task<> MesaiProgramiDuzenleyici::_sureliKaydet() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  if (!program_) co_return;
  if (secili_.isEmpty()) {
    mesaj_ = QStringLiteral("En az bir gün seçin.");
    ciz();
    co_return;
  }
  if (bas_ < bugun()) {
    mesaj_ = QStringLiteral("Başlangıç bugünden önce olamaz.");
    ciz();
    co_return;
  }
  // Equal days are allowed and mean work on a single date.
  if (bit_ < bas_) {
    mesaj_ = QStringLiteral("Bitiş, başlangıçtan önce olamaz.");
    ciz();
    co_return;
  }
  // The same hours are collected in two shapes: the list for saving directly and the JSON object
  // for the caller's callback.
  QList<QPair<QString, mesai::GunSaati>> gunler;
  Json gunlerJson = Json::object();
  for (const QString &gun : secili_) {
    const MesaiGunu g = program_->value(gun);
    gunler.append({gun, {g.baslangic, g.bitis}});
    gunlerJson[json::ss(gun)] = json::nesne("baslangic", json::ss(g.baslangic), "bitis", json::ss(g.bitis));
  }
  // A wrong amount is named under its field, where the focus goes; nothing
  // is sent and an earlier message goes.
  if (!tutarDenetimi_->denetle(false)) {
    mesaj_.clear();
    ciz();
    // Checked a second time because the redraw hides and moves the fields, which would take away a
    // focus set before it.
    tutarDenetimi_->denetle();
    co_return;
  }
  const Json hakedis = _sureliHakedis();
  const QString f = g_.firmaKodu, t = g_.tel, bas = bas_, bit = bit_;
  if (g_.sureliGonder) {
    const SureliGonder cb = g_.sureliGonder;
    const Json istek =
        json::nesne("bas", json::ss(bas), "bit", json::ss(bit), "hakedis", hakedis, "gunler", gunlerJson);
    std::function<QCoro::Task<>()> is = [cb, istek] { return cb(istek); };
    const QString basari = QStringLiteral("Süreli çalışma kurye yönetim firmasına gönderildi.");
    co_await _calistir(is, basari);
    co_return;
  }
  std::function<QCoro::Task<>()> is = [f, t, bas, bit, gunler, hakedis] {
    return Mesai::sureliYaz(f, t, bas, bit, gunler, hakedis);
  };
  const QString basari = QStringLiteral("Süreli çalışma kuryeye bildirildi.");
  const bool tamam = co_await _calistir(is, basari);
  if (!ben || !tamam) co_return;
  // The sent values are taken over without another read, so the tag and the remove button appear
  // at once.
  sureliIs_ = mesai::Sureli{bas, bit, false, hakedis};
  ciz();
}

// Runs one send and reports whether it succeeded. The firm code and phone are copied first,
// because the work after the wait must finish even if the editor has been closed in the meantime.
QCoro::Task<bool> MesaiProgramiDuzenleyici::_calistir(std::function<QCoro::Task<>()> is, QString basari) {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QString f = g_.firmaKodu, t = g_.tel;
  // Disables the send, extend and remove buttons in the redraw, so a second click cannot start
  // another send.
  mesgul_ = true;
  mesaj_.clear();
  ciz();
  std::exception_ptr hata;
  try {
    co_await is();
  } catch (...) {
    // The exception is kept for later because C++ does not allow co_await inside a catch block,
    // and the conflict dialog below has to be awaited.
    hata = std::current_exception();
  }
  if (!hata) {
    // Must come before the draft is deleted. With the flag still set, _taslakDegisti would take
    // the deletion for discarded edits and load the program from the server over the one just
    // sent.
    if (ben) gonderilmemis_ = false;
    // The draft has been sent, so it is removed even when the editor is gone; the counter after it
    // tells other views that a program was saved.
    co_await ProgramTaslagi::kuryeYaz(kKok, f, t, std::nullopt);
    mesai_programi::programKaydedildi().artir();
    if (ben) {
      mesaj_ = basari;
      mesgul_ = false;
      ciz();
    }
    co_return true;
  }
  const QString metin = hataHam(hata);
  const QString cakisma = QStringLiteral("MESAI_CAKISMASI:");
  if (ben && metin.contains(cakisma)) {
    // Only the text after the marker reaches the user: "MESAI_CAKISMASI: Salı dolu" shows "Salı
    // dolu". Other failures go under the buttons through kodsuz.
    const QStringList satirlar{metin.mid(metin.indexOf(cakisma) + cakisma.size()).trimmed()};
    const QString baslik = QStringLiteral("Mesai yazılamadı");
    co_await _uyari(baslik, satirlar);
  } else if (ben) {
    mesaj_ = kodsuz(metin);
  }
  // Tested again because the editor may have been destroyed while the dialog was open. The buttons
  // stay disabled until that dialog closes.
  if (ben) {
    mesgul_ = false;
    ciz();
  }
  co_return false;
}

// Uses the common runner, so a success also deletes this courier's draft.
QCoro::Task<> MesaiProgramiDuzenleyici::uzat() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QString f = g_.firmaKodu, t = g_.tel;
  std::function<QCoro::Task<>()> is = [f, t] { return Mesai::geciciUzat(f, t); };
  const QString basari = QStringLiteral("Bir gün uzatıldı.");
  const bool tamam = co_await _calistir(is, basari);
  // The stored work may have been cleared while the call was running, so it is tested before it is
  // changed.
  if (!ben || !tamam || !sureliIs_) co_return;
  sureliIs_->bitti = false;
  ciz();
}

QCoro::Task<> MesaiProgramiDuzenleyici::kaldir() {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QString f = g_.firmaKodu, t = g_.tel;
  std::function<QCoro::Task<>()> is = [f, t] { return mesai_programi_islem::geciciKaldir(f, t); };
  const QString basari = QStringLiteral("Süreli çalışma kaldırıldı.");
  const bool tamam = co_await _calistir(is, basari);
  if (!ben || !tamam) co_return;
  // After removal the editor returns to its starting point: weekly mode, no chosen days, empty
  // program. No read follows.
  sureliIs_.reset();
  mod_ = QStringLiteral("haftalik");
  secili_.clear();
  program_ = mesai::bosProgram();
  ciz();
}

QCoro::Task<> MesaiProgramiDuzenleyici::_uyari(QString baslik, QStringList satirlar) {
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("uyari"));
  d->setWindowTitle(baslik);
  auto *y = new QVBoxLayout(d);
  y->setContentsMargins(20, 16, 20, 16);
  auto *b = etiket(baslik, d, ogeler::Rol::hata, QStringLiteral("font-size:16px;font-weight:700;"));
  b->setObjectName(QStringLiteral("uyariBasligi"));
  y->addWidget(b);
  for (const QString &s : satirlar) {
    auto *l = etiket(s, d, ogeler::Rol::metin);
    l->setObjectName(QStringLiteral("uyariSatiri"));
    y->addWidget(l);
  }
  auto *tamam = new QPushButton(QStringLiteral("Tamam"), d);
  tamam->setObjectName(QStringLiteral("tamam"));
  ogeler::rol(tamam, ogeler::Rol::birincil);
  connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
  y->addWidget(tamam, 0, Qt::AlignRight);
  // Emitted before the wait, so a listener learns of the dialog while it is open; after the wait
  // the user would already have closed it.
  Q_EMIT uyariAcildi(baslik, satirlar);
  co_await bilesenler::diyalogBekle(d);
}

// ---------------------------------------------------------------- second shift

int MesaiProgramiDuzenleyici::dk(const QString &saat) {
  const int iki = int(saat.indexOf(QLatin1Char(':')));
  const QString s = iki < 0 ? saat : saat.left(iki);
  const QString d = iki < 0 ? QString() : saat.mid(iki + 1);
  bool a = false, b = false;
  const int sa = s.toInt(&a);
  const int dd = d.toInt(&b);
  return (a ? sa : 0) * 60 + (b ? dd : 0);
}

QPair<int, int> MesaiProgramiDuzenleyici::aralik(const QString &bas, const QString &bit) {
  const int b = dk(bas);
  int e = dk(bit);
  // An end at or before the start belongs to the next day: 22:00 to 06:00 becomes 1320 to 1800.
  // Equal hours therefore mean a full 24 hours.
  if (e <= b) e += 1440;
  return {b, e};
}

QString MesaiProgramiDuzenleyici::ters(const QString &gun) {
  // Reverses the parts around the hyphens, so a yyyy-MM-dd day reads dd.MM.yyyy.
  QStringList p = gun.split(QLatin1Char('-'));
  std::reverse(p.begin(), p.end());
  return p.join(QLatin1Char('.'));
}

QString MesaiProgramiDuzenleyici::_gun(const QString &gun) {
  // Shows day and month without the year. Text too short to be a full date is returned unchanged,
  // so the fixed positions below are valid.
  if (gun.size() < 10) return gun;
  return gun.mid(8, 2) + QLatin1Char('.') + gun.mid(5, 2);
}

// The days that a second shift would cover, in week order: the chosen ones in time-limited mode,
// the ones not marked as off in weekly mode. The result is also what enables the second-shift
// button.
QStringList MesaiProgramiDuzenleyici::_ekMesaiGunleri() const {
  QStringList l;
  if (!program_) return l;
  for (const QString &gun : mesai::gunAdlari())
    if (mod_ == u"sureli" ? secili_.contains(gun) : !program_->value(gun).izin) l << gun;
  return l;
}

QStringList MesaiProgramiDuzenleyici::_cakisanGunler() const {
  QStringList l;
  if (!ilkFirma_ || !program_) return l;
  for (const QString &gun : _ekMesaiGunleri()) {
    const auto o = ilkFirma_->calisilanGunler.constFind(gun);
    // A day on which the courier does not work at the first firm cannot conflict.
    if (o == ilkFirma_->calisilanGunler.constEnd()) continue;
    const MesaiGunu g = program_->value(gun);
    const QPair<int, int> bu = aralik(g.baslangic, g.bitis);
    const QPair<int, int> orada = aralik(o->baslangic, o->bitis);
    // Both comparisons are strict, so shifts may touch. 09:00 to 17:00 is 540 to 1020 and 17:00 to
    // 22:00 is 1020 to 1320; 1020 < 1020 is false, so there is no conflict, while a start at 16:59
    // would be one.
    if (bu.first < orada.second && orada.first < bu.second)
      l << gun + QStringLiteral(" (orada ") + o->baslangic + QStringLiteral("–") + o->bitis +
               QLatin1Char(')');
  }
  return l;
}

// Builds the request for a second shift, or returns nothing. Conflicts and wrong dates leave a
// message under the buttons; a missing first firm, program or working day ends it silently.
std::optional<ekip_ek_mesai::EkMesaiIsi> MesaiProgramiDuzenleyici::_ekMesaiIsi() {
  if (!ilkFirma_ || !program_) return std::nullopt;
  const QStringList gunler = _ekMesaiGunleri();
  if (gunler.isEmpty()) return std::nullopt;
  const QStringList cakisan = _cakisanGunler();
  if (!cakisan.isEmpty()) {
    mesaj_ = QStringLiteral("İlk firmadaki mesaiyle çakışıyor: ") + cakisan.join(QStringLiteral(", ")) +
             QStringLiteral(". Saatleri değiştirin.");
    ciz();
    return std::nullopt;
  }
  QStringList ozet;
  for (const QString &gun : gunler) {
    const MesaiGunu g = program_->value(gun);
    // The readable summary covers only the days to be worked and ends up in the label of the
    // request.
    ozet << mesai::kisaGunAdi(gun) + QLatin1Char(' ') + g.baslangic + QStringLiteral("–") + g.bitis;
  }
  const QString gunOzeti = ozet.join(QStringLiteral(", "));
  ekip_ek_mesai::EkMesaiIsi is;
  if (mod_ == u"sureli") {
    // The same two date rules as in _sureliKaydet, needed again because this path does not go
    // through it.
    if (bas_ < bugun()) {
      mesaj_ = QStringLiteral("Başlangıç bugünden önce olamaz.");
      ciz();
      return std::nullopt;
    }
    if (bit_ < bas_) {
      mesaj_ = QStringLiteral("Bitiş, başlangıçtan önce olamaz.");
      ciz();
      return std::nullopt;
    }
    Json gunlerJson = Json::object();
    for (const QString &gun : gunler) {
      const MesaiGunu g = program_->value(gun);
      gunlerJson[json::ss(gun)] = json::nesne("baslangic", json::ss(g.baslangic), "bitis", json::ss(g.bitis));
    }
    is.tur = QStringLiteral("geciciCalisma");
    is.veri = json::nesne("bas", json::ss(bas_), "bit", json::ss(bit_), "gunler", gunlerJson, "hakedis",
                          _sureliHakedis());
    is.etiket = ters(bas_) + QStringLiteral("–") + ters(bit_) + QStringLiteral(" · ") + gunOzeti;
  } else {
    Json program = Json::object();
    // The weekly request carries every day with its day-off mark, unlike the summary, which leaves
    // the free days out.
    for (const QString &gun : mesai::gunAdlari()) {
      const MesaiGunu g = program_->value(gun);
      program[json::ss(gun)] =
          json::nesne("baslangic", json::ss(g.baslangic), "bitis", json::ss(g.bitis), "izin", g.izin);
    }
    is.tur = QStringLiteral("mesaiProgrami");
    is.veri = json::nesne("program", program);
    is.etiket = QStringLiteral("her hafta · ") + gunOzeti;
  }
  return is;
}

void MesaiProgramiDuzenleyici::_ekMesaiAc() {
  std::optional<ekip_ek_mesai::EkMesaiIsi> is = _ekMesaiIsi();
  // A result also guarantees that ilkFirma_ is set, so it can be dereferenced below.
  if (!is) return;
  // Not awaited: the window reports its own result.
  bilesenler::arkada(
      ekip_ek_mesai::ekMesaiPenceresi(this, ilkFirma_->kod, std::move(*is), g_.firmaKodu, g_.tel), this);
}

// ---------------------------------------------------------------- pickers

QCoro::Task<> MesaiProgramiDuzenleyici::_saatSec(QString gun, bool baslangic) {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  if (!program_) co_return;
  const MesaiGunu g = program_->value(gun);
  const QString simdiki = baslangic ? g.baslangic : g.bitis;
  const int iki = int(simdiki.indexOf(QLatin1Char(':')));
  bool a = false, b = false;
  int sa = simdiki.left(iki < 0 ? simdiki.size() : iki).toInt(&a);
  int dd = iki < 0 ? 0 : simdiki.mid(iki + 1).toInt(&b);
  // The picker needs a valid start time. "25:10" opens at 09:10, "14" at 14:00 and an empty text
  // at 09:00.
  if (!a || sa < 0 || sa > 23) sa = 9;
  if (!b || dd < 0 || dd > 59) dd = 0;
  const std::optional<QTime> s = co_await stok_ortak::saatSecici(this, QTime(sa, dd));
  // Closing the picker without a choice leaves the day as it was.
  if (!ben || !s) co_return;
  // gunSaati reads the program afresh, so other edits made while the picker was open are kept.
  gunSaati(gun, baslangic, saatMetni(*s));
}

QCoro::Task<> MesaiProgramiDuzenleyici::_genelSaatSec(bool baslangic) {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QString simdiki = baslangic ? genelBas_ : genelBit_;
  const int iki = int(simdiki.indexOf(QLatin1Char(':')));
  bool a = false, b = false;
  int sa = simdiki.left(iki < 0 ? simdiki.size() : iki).toInt(&a);
  int dd = iki < 0 ? 0 : simdiki.mid(iki + 1).toInt(&b);
  // The same fallbacks as for a single day: an unusable hour becomes 9 and an unusable minute
  // becomes 0.
  if (!a || sa < 0 || sa > 23) sa = 9;
  if (!b || dd < 0 || dd > 59) dd = 0;
  const std::optional<QTime> s = co_await stok_ortak::saatSecici(this, QTime(sa, dd));
  if (!ben || !s) co_return;
  genelAyarla(baslangic, saatMetni(*s));
}

QCoro::Task<> MesaiProgramiDuzenleyici::_gunSec(bool baslangic) {
  QPointer<MesaiProgramiDuzenleyici> ben(this);
  const QDate simdi = QDateTime::fromMSecsSinceEpoch(simdiMs()).toLocalTime().date();
  QDate ilk = QDate::fromString(baslangic ? bas_ : bit_, QStringLiteral("yyyy-MM-dd"));
  // A stored day that cannot be parsed opens the picker at today.
  if (!ilk.isValid()) ilk = simdi;
  const std::optional<QDate> d =
      co_await stok_ortak::tarihSecici(this, ilk, simdi.addDays(-30), simdi.addDays(365));
  if (!ben || !d) co_return;
  const QString gun = d->toString(QStringLiteral("yyyy-MM-dd"));
  if (baslangic)
    basAyarla(gun);
  else
    bitAyarla(gun);
}

// ---------------------------------------------------------------- drawing

QPushButton *MesaiProgramiDuzenleyici::saatDugmesi(const QString &metin, bool acik, std::function<void()> bas,
                                                   QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  ogeler::rol(b, ogeler::Rol::sessiz, QStringLiteral("font-size:12px;padding:3px 8px;"));
  b->setEnabled(acik);
  // The action is copied into the connection and lives as long as the button, so it must capture
  // values and not references to a local variable of the caller.
  connect(b, &QPushButton::clicked, b, [bas] { bas(); });
  return b;
}

QWidget *MesaiProgramiDuzenleyici::basSatiri(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *d = new QHBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  if (g_.katlanir) {
    auto *b = new QPushButton(g_.baslik + (acik_ ? QStringLiteral("  ▴") : QStringLiteral("  ▾")), w);
    b->setObjectName(QStringLiteral("baslik"));
    ogeler::rol(b, ogeler::Rol::duz, QStringLiteral("text-align:left;font-weight:700;padding:4px 0;"));
    connect(b, &QPushButton::clicked, this, [this] {
      // Folding only flips the flag. The redraw then leaves the body out altogether, while the
      // program and the amounts remain in the editor.
      acik_ = !acik_;
      ciz();
    });
    d->addWidget(b);
  } else {
    auto *l = etiket(g_.baslik, w, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
    l->setObjectName(QStringLiteral("baslik"));
    l->setWordWrap(false);
    d->addWidget(l);
  }
  // The tag stands in the title row, so it can be seen while the editor is folded.
  if (sureliIs_) {
    QLabel *r = nullptr;
    if (sureliIs_->bitti)
      r = etiket(QStringLiteral("Süresi doldu"), w, ogeler::Rol::hataKutusu,
                 QStringLiteral("font-size:11px;padding:2px 8px;border-radius:10px;"));
    else
      r = etiket(
          QStringLiteral("Süreli ") + _gun(sureliIs_->bas) + QStringLiteral("–") + _gun(sureliIs_->bit), w,
          ogeler::Rol::morKutusu, QStringLiteral("font-size:11px;padding:2px 8px;border-radius:10px;"));
    r->setObjectName(QStringLiteral("sureliEtiketi"));
    r->setWordWrap(false);
    d->addWidget(r);
  }
  d->addStretch(1);
  return w;
}

// Puts the sections together from top to bottom. It may be called only once program_ is set,
// because the day rows dereference it.
QWidget *MesaiProgramiDuzenleyici::govde(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("govde"));
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  const bool sureli = mod_ == u"sureli";
  // 2. mode
  modSatiri(w, d);
  // 3. and 4. time-limited work that is known
  if (sureliIs_) sureliIsDurumu(w, d);
  // 5. the dates
  if (sureli) tarihSatiri(w, d);
  // 6. the general row
  genelSatir(w, d);
  // 7. the days
  const QStringList &adlar = mesai::gunAdlari();
  for (int i = 0; i < adlar.size(); ++i) d->addWidget(gunSatiri(i, sureli, w));
  // 8. pay terms
  if (sureli) d->addWidget(hakedisKutusu(w));
  // 9. actions
  eylemSatiri(w, d);
  // 10. the draft
  if (_taslakVar()) taslakSatiri(w, d);
  return w;
}

// The two mode chips.
void MesaiProgramiDuzenleyici::modSatiri(QWidget *w, QVBoxLayout *d) {
  auto *s = new QHBoxLayout;
  auto hap = [&](const QString &ad, const QString &deger) {
    auto *b = new QPushButton(ad, w);
    b->setObjectName(QStringLiteral("mod_") + deger);
    b->setCheckable(true);
    // The marked chip always follows mod_. A click goes through modSec, whose redraw builds both
    // chips again.
    b->setChecked(mod_ == deger);
    ogeler::rol(b, mod_ == deger ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
                QStringLiteral("font-size:12px;padding:4px 12px;border-radius:14px;"));
    connect(b, &QPushButton::clicked, this, [this, deger] { modSec(deger); });
    s->addWidget(b);
  };
  hap(QStringLiteral("Süresiz (haftalık)"), QStringLiteral("haftalik"));
  hap(QStringLiteral("Süreli çalışma"), QStringLiteral("sureli"));
  s->addStretch(1);
  d->addLayout(s);
}

// "Süreli çalışmayı kaldır", in the expired box or under the mode chips.
QPushButton *MesaiProgramiDuzenleyici::kaldirDugmesi(const QString &ad, QWidget *ust) {
  auto *r = kucukDugme(QStringLiteral("Süreli çalışmayı kaldır"), ad, ogeler::Rol::tehlikeCizgi, ust);
  // Disabled while a send runs, like the extend button, so the removal cannot overlap with it.
  r->setEnabled(!mesgul_);
  connect(r, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaldir(), this); });
  return r;
}

// Known time-limited work: the expired box with its extend and remove
// buttons, and the remove button (when it is written here).
void MesaiProgramiDuzenleyici::sureliIsDurumu(QWidget *w, QVBoxLayout *d) {
  // Either the stored mark or an end day before today counts as expired; on the end day itself the
  // box does not show yet.
  if (sureliIs_->bitti || sureliIs_->bit < bugun()) {
    auto *k = new QFrame(w);
    k->setObjectName(QStringLiteral("sureDolduKutusu"));
    ogeler::rol(k, ogeler::Rol::hataKutusu, QStringLiteral("border-radius:8px;"));
    auto *kd = new QVBoxLayout(k);
    kd->setContentsMargins(10, 8, 10, 8);
    kd->addWidget(
        etiket(QStringLiteral("Süreli çalışmanın süresi doldu. Uzatın ya da kaldırın; kaldırınca kurye "
                              "yönetim kurumunda kalır, yalnız bu süreli program silinir."),
               k, ogeler::Rol::hataKoyu, QStringLiteral("font-size:12px;")));
    // When time-limited work is sent through a callback, the box only informs: extending and
    // removing act on the record directly and are not offered.
    if (!g_.sureliGonder) {
      auto *s = new QHBoxLayout;
      auto *u = kucukDugme(QStringLiteral("Uzat (+1 gün)"), QStringLiteral("uzat"), ogeler::Rol::cizgili, k);
      u->setEnabled(!mesgul_);
      connect(u, &QPushButton::clicked, this, [this] { bilesenler::arkada(uzat(), this); });
      s->addWidget(u);
      s->addWidget(kaldirDugmesi(QStringLiteral("kaldirKutuda"), k));
      s->addStretch(1);
      kd->addLayout(s);
    }
    d->addWidget(k);
  }
  if (!g_.sureliGonder) {
    // This button can be on screen together with the one in the expired box, so the two have
    // different object names.
    auto *r = kaldirDugmesi(QStringLiteral("kaldir"), w);
    // Keeps the button at the width of its text; in a vertical layout it would otherwise stretch
    // across the whole body.
    r->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    d->addWidget(r);
  }
}

// The first and last day of time-limited work, with the hint on choosing days.
void MesaiProgramiDuzenleyici::tarihSatiri(QWidget *w, QVBoxLayout *d) {
  auto *s = new QHBoxLayout;
  s->addWidget(etiket(QStringLiteral("Başlangıç"), w, ogeler::Rol::etiket));
  // The hour button is reused for dates. The lambda starts the picker in the background and the
  // chosen day returns through basAyarla.
  auto *b1 = saatDugmesi(
      _gun(bas_), true, [this] { bilesenler::arkada(_gunSec(true), this); }, w);
  b1->setObjectName(QStringLiteral("basTarihi"));
  s->addWidget(b1);
  s->addWidget(etiket(QStringLiteral("Bitiş"), w, ogeler::Rol::etiket));
  auto *b2 = saatDugmesi(
      _gun(bit_), true, [this] { bilesenler::arkada(_gunSec(false), this); }, w);
  b2->setObjectName(QStringLiteral("bitTarihi"));
  s->addWidget(b2);
  s->addStretch(1);
  d->addLayout(s);
  d->addWidget(etiket(QStringLiteral("Günlerin solundaki \"Seç\" ile çalışacağı günleri işaretleyin."), w,
                      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
}

// The general hours and "Tüm günlere uygula".
void MesaiProgramiDuzenleyici::genelSatir(QWidget *w, QVBoxLayout *d) {
  auto *s = new QHBoxLayout;
  s->addWidget(etiket(QStringLiteral("Genel"), w, ogeler::Rol::metin, QStringLiteral("font-weight:600;")));
  // These buttons stay enabled in both modes, since they only change the template hours.
  auto *gb = saatDugmesi(
      genelBas_, true, [this] { bilesenler::arkada(_genelSaatSec(true), this); }, w);
  gb->setObjectName(QStringLiteral("genelBas"));
  s->addWidget(gb);
  s->addWidget(etiket(QStringLiteral("-"), w, ogeler::Rol::metin));
  auto *ge = saatDugmesi(
      genelBit_, true, [this] { bilesenler::arkada(_genelSaatSec(false), this); }, w);
  ge->setObjectName(QStringLiteral("genelBit"));
  s->addWidget(ge);
  auto *u = kucukDugme(QStringLiteral("Tüm günlere uygula"), QStringLiteral("tumGunlereUygula"),
                       ogeler::Rol::cizgili, w);
  connect(u, &QPushButton::clicked, this, [this] { tumGunlereUygula(); });
  s->addWidget(u);
  s->addStretch(1);
  d->addLayout(s);
}

// One day: its choice (time-limited work), hours and day off, and the note
// when a first firm's shift cut it.
QWidget *MesaiProgramiDuzenleyici::gunSatiri(int i, bool sureli, QWidget *w) {
  const QString gun = mesai::gunAdlari()[i];
  const MesaiGunu g = program_->value(gun);
  const bool secili = secili_.contains(gun);
  // In time-limited mode the name of a day that is not chosen is dimmed. In weekly mode the name
  // stays normal even on a day off.
  const bool etkin = !sureli || secili;
  auto *satir = new QWidget(w);
  satir->setObjectName(QStringLiteral("gun_%1").arg(i));
  auto *sd = new QVBoxLayout(satir);
  sd->setContentsMargins(0, 0, 0, 0);
  sd->setSpacing(2);
  auto *s = new QHBoxLayout;
  if (sureli) {
    auto *b = new QPushButton(secili ? QStringLiteral("Seçili") : QStringLiteral("Seç"), satir);
    b->setObjectName(QStringLiteral("sec"));
    // "Seç" and "Seçili" take one width, so the day names stay in a column.
    b->setFixedWidth(64);
    ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
                QStringLiteral("font-size:12px;padding:3px 8px;"));
    connect(b, &QPushButton::clicked, this, [this, gun] { gunSecimi(gun); });
    s->addWidget(b);
  }
  auto *ad = etiket(gun, satir, etkin ? ogeler::Rol::metin : ogeler::Rol::sonuk);
  ad->setObjectName(QStringLiteral("ad"));
  ad->setWordWrap(false);
  ad->setMinimumWidth(80);
  s->addWidget(ad);
  // Hours can be edited only on days that will be worked: the chosen ones, or in weekly mode those
  // not marked as off.
  const bool saatAcik = sureli ? secili : !g.izin;
  auto *b1 = saatDugmesi(
      g.baslangic, saatAcik, [this, gun] { bilesenler::arkada(_saatSec(gun, true), this); }, satir);
  b1->setObjectName(QStringLiteral("bas"));
  s->addWidget(b1);
  s->addWidget(etiket(QStringLiteral("-"), satir, ogeler::Rol::metin));
  auto *b2 = saatDugmesi(
      g.bitis, saatAcik, [this, gun] { bilesenler::arkada(_saatSec(gun, false), this); }, satir);
  b2->setObjectName(QStringLiteral("bit"));
  s->addWidget(b2);
  if (!sureli) {
    auto *c = new QCheckBox(QStringLiteral("İzin"), satir);
    c->setObjectName(QStringLiteral("izin"));
    // Set before the signal is connected. In the other order, restoring the mark would call
    // izinAyarla, which writes a draft and redraws in the middle of building this row.
    c->setChecked(g.izin);
    connect(c, &QCheckBox::toggled, this, [this, gun](bool v) { izinAyarla(gun, v); });
    s->addWidget(c);
  }
  s->addStretch(1);
  sd->addLayout(s);
  // The note comes from the stored program and shows what was asked for next to the shortened
  // hours in the row above.
  if (g.cakisma) {
    auto *n = etiket(g.cakisma->istenen + QStringLiteral(" istendi; ") + g.cakisma->firma +
                         QStringLiteral(" mesaisiyle çakıştığı için kırpıldı"),
                     satir, ogeler::Rol::hata, QStringLiteral("font-size:11px;"));
    n->setObjectName(QStringLiteral("cakisma"));
    sd->addWidget(n);
  }
  return satir;
}

// The pay terms of time-limited work: the kind, its amounts, cancelled packages.
QFrame *MesaiProgramiDuzenleyici::hakedisKutusu(QWidget *w) {
  auto *k = new QFrame(w);
  k->setObjectName(QStringLiteral("hakedisKutusu"));
  ogeler::rol(k, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *kd = new QVBoxLayout(k);
  kd->setContentsMargins(10, 8, 10, 8);
  kd->addWidget(etiket(QStringLiteral("Hakediş (yalnızca bu kuryeye, seçili günlerde)"), k,
                       ogeler::Rol::metin, QStringLiteral("font-weight:600;")));
  // One pay kind: the value kept in hakedisTuru_, the text of its button, and its amount fields as
  // pairs of field name and label. The field names must be keys of tutarlar_, or the field is
  // skipped.
  struct Secim {
    QString deger, ad;
    QList<QPair<QString, QString>> alanlar;
  };
  const QList<Secim> secimler = {
      {QStringLiteral("gunluk"),
       QStringLiteral("Günlük ücret + paket başı"),
       {{QStringLiteral("gunluk"), QStringLiteral("Günlük ücret (₺)")},
        {QStringLiteral("paketGunluk"), QStringLiteral("Paket başı ücret (₺, isteğe bağlı)")}}},
      {QStringLiteral("saatlikPaketKm"),
       QStringLiteral("Saatlik + paket başı"),
       {{QStringLiteral("saatlik"), QStringLiteral("Saatlik ücret (₺)")},
        {QStringLiteral("paketSaatlik"), QStringLiteral("Paket başı ücret (₺)")}}},
      {QStringLiteral("sadecePaketBasi"),
       QStringLiteral("Sadece paket başı"),
       {{QStringLiteral("paketSadece"), QStringLiteral("Paket başı ücret (₺)")}}},
  };
  auto *grup = new QButtonGroup(k);
  for (const Secim &s : secimler) {
    auto *r = new QRadioButton(s.ad, k);
    r->setObjectName(QStringLiteral("hakedis_") + s.deger);
    r->setChecked(hakedisTuru_ == s.deger);
    grup->addButton(r);
    const QString deger = s.deger;
    // Listens to clicked and not toggled, so only the user's choice leads to a redraw, not the
    // marking done while building.
    connect(r, &QRadioButton::clicked, this, [this, deger] { hakedisSec(deger); });
    kd->addWidget(r);
    // Amounts are shown under the chosen kind only; the other fields stay hidden on the editor
    // with their text intact.
    if (hakedisTuru_ != s.deger) continue;
    for (const auto &[anahtar, etiketMetni] : s.alanlar) {
      QLineEdit *e = tutarlar_.value(anahtar);
      if (!e) continue;
      auto *sa = new QHBoxLayout;
      sa->setContentsMargins(24, 0, 0, 0);
      QLabel *alanAdi = etiket(etiketMetni, k, ogeler::Rol::etiket);
      alanAdi->setMinimumWidth(220);
      sa->addWidget(alanAdi);
      // Borrows the field from the editor until the next redraw. The change of parent hides it,
      // hence the show below.
      e->setParent(k);
      e->setFixedWidth(120);
      e->show();
      sa->addWidget(e);
      sa->addStretch(1);
      kd->addLayout(sa);
      QLabel *hata = tutarDenetimi_->etiket(e, k);
      // Indents the error by the left margin of 24 plus the label width of 220, that is 244, so it
      // stands roughly under the amount.
      hata->setContentsMargins(24 + 220, 0, 0, 0);
      kd->addWidget(hata);
    }
  }
  auto *c = new QCheckBox(QStringLiteral("İptal edilen paketleri hakedişe dahil et"), k);
  c->setObjectName(QStringLiteral("iptalDahil"));
  // Set before the connection for the same reason as the day-off box: restoring the state must not
  // count as an edit.
  c->setChecked(iptalDahil_);
  connect(c, &QCheckBox::toggled, this, [this](bool v) { iptalDahilAyarla(v); });
  kd->addWidget(c);
  return k;
}

// The send button, the second-shift button and the last message.
void MesaiProgramiDuzenleyici::eylemSatiri(QWidget *w, QVBoxLayout *d) {
  auto *s = new QHBoxLayout;
  QString etiketMetni = (g_.programGonder || g_.sureliGonder)
                            ? QStringLiteral("Kurye yönetim firmasına gönder")
                            : QStringLiteral("Kuryeye bildir");
  // A known first firm takes precedence over both other texts, because the request then goes to
  // that firm by name.
  if (ilkFirma_) etiketMetni = ilkFirma_->ad + QStringLiteral(" firmasından talep et");
  auto *b = new QPushButton(etiketMetni, w);
  b->setObjectName(QStringLiteral("gonder"));
  ogeler::rol(b, ogeler::Rol::birincil);
  b->setEnabled(!mesgul_);
  connect(b, &QPushButton::clicked, this, [this] { bilesenler::arkada(gonder(), this); });
  s->addWidget(b);
  if (ilkFirma_) {
    auto *e = new QPushButton(QStringLiteral("Farklı firmada mesai aç"), w);
    e->setObjectName(QStringLiteral("ekMesai"));
    ogeler::rol(e, ogeler::Rol::uyariDugmesi,
                QStringLiteral("QPushButton{border-radius:8px;padding:6px 14px;}"));
    // Without a day to work there is nothing to request; _ekMesaiIsi would return nothing for it
    // anyway.
    e->setEnabled(!_ekMesaiGunleri().isEmpty());
    connect(e, &QPushButton::clicked, this, [this] { _ekMesaiAc(); });
    s->addWidget(e);
  }
  s->addStretch(1);
  d->addLayout(s);
  // Holds the last result or refusal, and the row is left out when there is none.
  if (!mesaj_.isEmpty()) {
    auto *m = etiket(mesaj_, w, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    m->setObjectName(QStringLiteral("mesaj"));
    d->addWidget(m);
  }
}

// An unsent change: the note and "Taslağı sil".
void MesaiProgramiDuzenleyici::taslakSatiri(QWidget *w, QVBoxLayout *d) {
  auto *s = new QHBoxLayout;
  auto *n = etiket(QStringLiteral("Gönderilmemiş değişiklik var (mesai planıyla ortak taslak). "), w,
                   ogeler::Rol::uyari, QStringLiteral("font-size:12px;"));
  n->setObjectName(QStringLiteral("taslakNotu"));
  s->addWidget(n);
  auto *b = kucukDugme(QStringLiteral("Taslağı sil"), QStringLiteral("taslakSil"), ogeler::Rol::baglanti, w);
  // Only asks for the draft to be deleted; this row disappears with the redraw that the drafts'
  // signal brings.
  connect(b, &QPushButton::clicked, this, [this] { taslakSil(); });
  s->addWidget(b);
  s->addStretch(1);
  d->addLayout(s);
}

// Builds the whole editor anew from its members, so each setter needs only to change a member and
// call this. No widget of the body may be kept by pointer across a call, apart from the amount
// fields.
void MesaiProgramiDuzenleyici::ciz() {
  // The amount fields keep what was typed: they wait here between bodies.
  for (QLineEdit *e : tutarlar_)
    if (e) {
      e->hide();
      // The fields must leave before the old body is removed; as its children they would be
      // deleted with it, and the typed amounts would be lost.
      e->setParent(this);
    }
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  auto *w = new QWidget(this);
  icerik_ = w;
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  // Until the first read ends only the title and a waiting text are shown, so no edit control
  // exists without a program behind it.
  if (!program_) {
    d->addWidget(basSatiri(w));
    auto *l = etiket(QStringLiteral("Mesai programı yükleniyor..."), w, ogeler::Rol::ikincil);
    l->setObjectName(QStringLiteral("yukleniyor"));
    d->addWidget(l);
  } else {
    d->addWidget(basSatiri(w));
    if (acik_) d->addWidget(govde(w));
  }
  duzen_->addWidget(w);
  Q_EMIT cizildi();
}

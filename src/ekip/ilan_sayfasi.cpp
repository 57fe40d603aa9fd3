/*
 * Runs the page where a business writes a job ad and sees the ads it has. The state lives in
 * form_, the lists and the flags; ciz throws the drawn content away and builds it again from them,
 * so a handler changes the state first and then calls ciz. A few text fields outlive the redraws
 * and are moved into each new form. Background coroutines bring in the profile, places, phone and
 * ad list, each redrawing when it has something new. Publishing goes from yayinla, which checks
 * and collects the fields, through calistir, which handles the busy state and the message.
 */
#include "ekip/ilan_sayfasi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ekip/aramali_secim.h"
#include "ekip/ekip_arka.h"
#include "ekip/ilan_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "platform/tercihler.h"
#include "veri/ilanlar.h"
#include "zemvar/deger.h"
#include "zemvar/il_ilce.h"
#include "zemvar/paketler.h"

namespace {

// Keeps ASCII digits and drops the rest, so "0500 000 00 00" becomes 05000000000. Text without a
// digit gives an empty string, which telefonuGetir treats as no phone.
QString ilanRakamlar(const QString &s) {
  QString r;
  for (const QChar c : s)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

// The review request: its answer is not used and its failure not retried.
QCoro::Task<> ilanDenetimSessiz(QString kod, QString ilan) {
  // kod and ilan are taken by value, so the coroutine owns them while the request is running.
  try {
    co_await ilanlar::denetimIste(std::move(kod), std::move(ilan));
  } catch (...) {
    // The backend's review arrives through the ad list; a failed request is
    // not asked again while the page lives.
  }
}

QString ilanEklenenAnahtari(const QString &kod) { return QStringLiteral("ilanMeslekleri:") + kod; }

QLabel *ilanEtiket(const QString &metin, QWidget *ust) {
  auto *e = new QLabel(metin, ust);
  ogeler::rol(e, ogeler::Rol::etiket, QStringLiteral("font-size:13px;"));
  return e;
}

// Stacks a label over a field and returns the new holder, which becomes the field's parent and so
// its owner. setParent hides a widget, which is why show follows it.
QWidget *ilanEtiketli(const QString &metin, QWidget *alan, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  l->addWidget(ilanEtiket(metin, w));
  alan->setParent(w);
  alan->show();
  l->addWidget(alan);
  return w;
}

// The grid of the form: n columns from 640 px on, else one.
QWidget *ilanIzgara(const QList<QWidget *> &hucreler, int n, QWidget *ust) {
  return stok_ortak::izgara(hucreler, n, n, 16, ust);
}

QLabel *ilanBaslik(const QString &metin, QWidget *ust) {
  auto *e = new QLabel(metin, ust);
  QFont f = e->font();
  f.setBold(true);
  e->setFont(f);
  return e;
}

}  // namespace

// Builds the long-lived fields once, hidden and owned by the page, and wires their handlers before
// any text is put into them. ciz later lends them to the drawn form and takes them back.
IlanSayfasi::IlanSayfasi(Isletme isletme, QWidget *ust) : QWidget(ust), isletme_(std::move(isletme)) {
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  kaydirma_ = bilesenler::kaydirmaAlani(this);
  l->addWidget(kaydirma_);

  ucretAlani_ = new QLineEdit(this);
  ucretAlani_->setObjectName(QStringLiteral("ucret"));
  ekPaketAlani_ = new QLineEdit(this);
  ekPaketAlani_->setObjectName(QStringLiteral("ekPaket"));
  kmAlani_ = new QLineEdit(this);
  kmAlani_->setObjectName(QStringLiteral("kmAdim"));
  kmTlAlani_ = new QLineEdit(this);
  kmTlAlani_->setObjectName(QStringLiteral("kmTl"));
  for (QLineEdit *a : {ucretAlani_, ekPaketAlani_, kmAlani_, kmTlAlani_}) {
    a->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    stok_ortak::girdi(a, {});
    a->hide();
  }
  // The pay fields are checked as they are typed; publishing waits for
  // readable amounts.
  denetim_ = new AlanDenetimi(this);
  // The pay is required: an empty one is refused under the field, as a
  // wrong one is.
  denetim_->ekle(ucretAlani_, alan_denetimi::tutarKurali(true));
  // The false lets these three stay empty, unlike the pay above.
  denetim_->ekle(ekPaketAlani_, alan_denetimi::tutarKurali(false));
  denetim_->ekle(kmAlani_, alan_denetimi::miktarKurali(false, 1000));
  denetim_->ekle(kmTlAlani_, alan_denetimi::tutarKurali(false));
  aciklamaAlani_ = new QPlainTextEdit(this);
  aciklamaAlani_->setObjectName(QStringLiteral("aciklama"));
  aciklamaAlani_->hide();
  // The box is between two and four text lines high. With a line spacing of 15 px that gives 42 to
  // 72 px.
  const int satir = aciklamaAlani_->fontMetrics().lineSpacing();
  aciklamaAlani_->setMinimumHeight(satir * 2 + 12);
  aciklamaAlani_->setMaximumHeight(satir * 4 + 12);
  sayac_ = new QLabel(this);
  sayac_->setObjectName(QStringLiteral("sayac"));
  sayac_->setAlignment(Qt::AlignRight);
  sayac_->hide();
  // Keeps form_.ekAciklama and the counter in step with the editor, so the description survives a
  // redraw without being collected first. Text over 500 UTF-16 units is cut here, which also
  // covers pasted text.
  connect(aciklamaAlani_, &QPlainTextEdit::textChanged, this, [this] {
    QString t = aciklamaAlani_->toPlainText();
    if (t.size() > 500) {
      t = t.left(500);
      // Without the blocker, setPlainText would run this handler again from inside itself.
      // Replacing the text also resets the cursor, so it is moved to the end for further typing.
      const QSignalBlocker b(aciklamaAlani_);
      aciklamaAlani_->setPlainText(t);
      aciklamaAlani_->moveCursor(QTextCursor::End);
    }
    form_.ekAciklama = t;
    sayac_->setText(QString::number(t.size()) + QStringLiteral(" / 500"));
    // The counter takes the error look from 480 on, so the last 20 characters before the limit
    // come with a warning.
    ogeler::rol(sayac_, t.size() >= 480 ? ogeler::Rol::hata : ogeler::Rol::ikincil,
                QStringLiteral("font-size:12px;"));
  });
  meslekAlani_ = new QLineEdit(this);
  meslekAlani_->setObjectName(QStringLiteral("baskaMeslek"));
  meslekAlani_->setMaxLength(30);
  stok_ortak::girdi(meslekAlani_, QStringLiteral("Başka meslek"));
  meslekAlani_->hide();
  meslekEkleDugmesi_ = new QPushButton(QStringLiteral("+ Ekle"), this);
  meslekEkleDugmesi_->setObjectName(QStringLiteral("meslekEkle"));
  ogeler::rol(meslekEkleDugmesi_, ogeler::Rol::cizgili);
  meslekEkleDugmesi_->setEnabled(false);
  meslekEkleDugmesi_->hide();
  // Blank text keeps the button off. The Enter key bypasses the button, so meslekEkle tests for an
  // empty name itself.
  connect(meslekAlani_, &QLineEdit::textChanged, this,
          [this](const QString &t) { meslekEkleDugmesi_->setEnabled(!t.trimmed().isEmpty()); });
  connect(meslekAlani_, &QLineEdit::returnPressed, this, [this] { meslekEkle(); });
  connect(meslekEkleDugmesi_, &QPushButton::clicked, this, [this] { meslekEkle(); });

  // The opening order: the draft first, then the sources that fill the form
  // as they answer, then the live list.
  taslak_ = ilan::ilanTaslagi().deger();
  // The shared draft is emptied once it is copied, so the next page opened does not start from it
  // again.
  ilan::ilanTaslagi().ayarla(std::nullopt);
  if (taslak_) ilan::taslaktan(form_, *taslak_);
  aciklamaAlani_->setPlainText(form_.ekAciklama);
  // Emitted by hand so that the handler runs and the counter gets its first text even if
  // setPlainText changed nothing.
  Q_EMIT aciklamaAlani_->textChanged();

  const Json kayitli = Tercihler::ortak().deger(ilanEklenenAnahtari(isletme_.kod));
  // The preference holds a JSON string with the array as text inside it, as meslekEkle writes it.
  // A value that is not a string counts as an empty list, and a parsed value that is not an array
  // is ignored.
  const Json liste = kayitli.is_string() ? json::ayristir(json::metin(kayitli).toUtf8()) : Json::array();
  if (liste.is_array())
    for (const Json &o : liste) eklenenler_ << deger::metinHali(o);

  // The page is drawn before any source has answered. The three reads below run independently and
  // may finish in any order, so each draws for itself.
  ciz();
  bilesenler::arkada(illeriOku(), this);
  bilesenler::arkada(profiliOku(), this);
  bilesenler::arkada(telefonuGetir(), this);
  ilanlariDinle();
}

// Also serves as the retry: it forgets the last error and replaces akis_ with a new stream. It
// does not draw, so the retry handler calls ciz afterwards.
void IlanSayfasi::ilanlariDinle() {
  okumaHatasi_ = nullptr;
  akis_ = ekip_arka::ilanlariDinle(isletme_.kod);
  akis_->dinle([this](const Json &d) { listeGeldi(d); },
               [this](std::exception_ptr h) {
                 // The page keeps its last list silently; the stream reads
                 // again at the next change. Before any list the failure shows.
                 if (ilanlar_) return;
                 okumaHatasi_ = h;
                 ciz();
               });
}

IlanSayfasi::~IlanSayfasi() = default;

// A profile that has not been read counts as doing courier work, so the courier fields show until
// a profile says otherwise.
bool IlanSayfasi::kuryeVar() const { return !profil_ || profil_->kurye; }

// An empty profession counts as courier, so a form without a choice shows the courier fields. When
// the profile switches courier work off, the answer is false whatever the form says.
bool IlanSayfasi::kuryeIlani() const {
  const QString m = form_.meslek.trimmed();
  return kuryeVar() && (m.isEmpty() || m == QLatin1String("Kurye"));
}

// Gives 0 until the first list has arrived. The result feeds both the number on the new ad section
// and the limit check in yayinla.
int IlanSayfasi::aktifSayisi() const {
  if (!ilanlar_) return 0;
  return int(std::count_if(ilanlar_->begin(), ilanlar_->end(),
                           [](const ekip_arka::Ilan &i) { return ilan::aktifMi(i); }));
}

// The first group of the profession choice. An empty profile name is passed on while the profile
// is unread, and "Kurye" joins before the sorting, so sirali decides its place.
QStringList IlanSayfasi::meslekGrubu1() const {
  QStringList g = ilan::meslekKatalogu(profil_ ? profil_->profil : QString());
  if (kuryeVar()) g.prepend(QStringLiteral("Kurye"));
  return ilan::sirali(g);
}

// Pay per package belongs to couriers, so leaving "Kurye" with paketBasi chosen turns it into
// saatlik, while saatlik and maas stay. It does not redraw; the callers do that.
void IlanSayfasi::meslekDegisti(const QString &meslek) {
  form_.meslek = meslek;
  if (meslek != QLatin1String("Kurye") && form_.hakedisTuru == QLatin1String("paketBasi"))
    form_.hakedisTuru = QStringLiteral("saatlik");
}

// Adds the typed profession and selects it in one step. A name that is already in the list is not
// added twice but is still selected; the comparison is exact, so a different case makes a new
// entry.
void IlanSayfasi::meslekEkle() {
  QString ad = meslekAlani_->text().trimmed();
  if (ad.isEmpty()) return;
  ad = ad.left(30);
  if (!eklenenler_.contains(ad)) eklenenler_ << ad;
  meslekDegisti(ad);
  meslekAlani_->clear();
  Json l = Json::array();
  for (const QString &s : eklenenler_) l.push_back(json::ss(s));
  // Written as text inside a JSON string, the shape the constructor reads back. The whole list is
  // written each time.
  Tercihler::ortak().yaz(ilanEklenenAnahtari(isletme_.kod), Json(json::ss(QString::fromUtf8(json::yaz(l)))));
  ciz();
}

// Copies the form into the kept fields, which hold their own text and do not follow form_ by
// themselves. Call it after form_ has been replaced or filled by code. Amounts of 0 become an
// empty field, so an unset bonus does not show as a number.
void IlanSayfasi::alanlariYaz() {
  const auto sayiYaz = [](QLineEdit *a, double d) { a->setText(d > 0 ? IlanFormu::sayi(d) : QString()); };
  ucretAlani_->setText(form_.ucret);
  sayiYaz(ekPaketAlani_, form_.ekPaketBasiUcret);
  sayiYaz(kmAlani_, form_.kmBonusKm);
  sayiYaz(kmTlAlani_, form_.kmBonusTl);
  aciklamaAlani_->setPlainText(form_.ekAciklama);
}

// ------------------------------------------------------------ the sources

QCoro::Task<> IlanSayfasi::profiliOku() {
  // The page can be closed while a coroutine waits. The QPointer turns null then, so it is tested
  // after the wait and before any member is touched; the other coroutines here follow the same
  // pattern.
  QPointer<IlanSayfasi> ben(this);
  std::optional<ekip_arka::IlanProfili> p;
  try {
    QString kod = isletme_.kod;
    p = co_await ekip_arka::ilanProfili(std::move(kod));
  } catch (...) {
    // Without a profile courier work stays on and the "restoran" list shows.
    co_return;
  }
  if (!ben || !p) co_return;
  profil_ = std::move(p);
  ciz();
}

QCoro::Task<> IlanSayfasi::illeriOku() {
  QPointer<IlanSayfasi> ben(this);
  QStringList l;
  try {
    l = co_await IlIlce::iller();
  } catch (...) {
    // The location is then left to the newest ad or to the user.
    co_return;
  }
  if (!ben) co_return;
  iller_ = l;
  ciz();
  // Runs after iller_ is set because kendiAdres looks for the names of that list in the address.
  co_await kendiAdres();
}

// Guesses the location from the business's address text by searching it for known names, from
// province to district to neighbourhood. Without a province it changes nothing. An address that
// names İstanbul and Kadıköy but no listed neighbourhood gives that province, that one district
// and an empty neighbourhood list.
QCoro::Task<> IlanSayfasi::kendiAdres() {
  QPointer<IlanSayfasi> ben(this);
  if (iller_.isEmpty()) co_return;
  QString kod = isletme_.kod;
  const std::optional<QString> adres = co_await ekip_arka::isletmeAdresi(std::move(kod));
  if (!ben || !adres) co_return;
  const QString hazir = ilan::adresHazirla(*adres);
  QString il;
  // The first name in list order that occurs in the address wins, here and in the two searches
  // below.
  for (const QString &i : iller_)
    if (ilan::gecer(hazir, i)) {
      il = i;
      break;
    }
  if (il.isEmpty()) co_return;
  QString ilce, mahalle;
  // From here to the next test of ben only locals are used, so the waits in between need no test
  // of their own.
  const QStringList ilceler = co_await IlIlce::ilceler(il);
  for (const QString &i : ilceler)
    if (ilan::gecer(hazir, i)) {
      ilce = i;
      break;
    }
  if (!ilce.isEmpty()) {
    const QStringList mahalleler = co_await IlIlce::mahalleler(il, ilce);
    for (const QString &m : mahalleler)
      if (ilan::gecer(hazir, ilan::mahalleKoku(m))) {
        mahalle = m;
        break;
      }
  }
  if (!ben) co_return;
  // Tells ilkListeDoldur to keep this location when it fills the rest of the form from an earlier
  // ad.
  kendiAdresKullanildi_ = true;
  form_.il = il;
  form_.ilceler = ilce.isEmpty() ? QStringList() : QStringList{ilce};
  form_.mahalleler = mahalle.isEmpty() ? QStringList() : QStringList{mahalle};
  // The district and neighbourhood choices depend on the form's location, so they are read again
  // for the new one.
  co_await listeleriYenile();
}

// Takes the number from yetkiliTelefonu and asks patronTelefonu only if that gives no digits. If
// neither does, telefon_ becomes empty and the form's own check in yayinla receives it that way.
QCoro::Task<> IlanSayfasi::telefonuGetir() {
  QPointer<IlanSayfasi> ben(this);
  const QString kod = isletme_.kod;
  const std::optional<QString> yetkili = co_await ekip_arka::yetkiliTelefonu(kod);
  QString tel = yetkili ? ilanRakamlar(*yetkili) : QString();
  if (tel.isEmpty()) {
    const std::optional<QString> patron = co_await ekip_arka::patronTelefonu(kod);
    tel = patron ? ilanRakamlar(*patron) : QString();
  }
  if (!ben) co_return;
  telefon_ = tel;
  ciz();
}

// Reads the districts of the chosen province and the neighbourhoods of all chosen districts,
// merged without duplicates. Each call takes a number from listeSirasi_. If calls 4 and 5 overlap,
// call 4 finds the counter at 5 when it ends and drops its result, so a slow answer cannot replace
// the lists of a later choice.
QCoro::Task<> IlanSayfasi::listeleriYenile() {
  QPointer<IlanSayfasi> ben(this);
  const quint64 sira = ++listeSirasi_;
  // Copies are taken before the first wait because the user can change form_ while the lists are
  // being read.
  const QString il = form_.il;
  const QStringList secilen = form_.ilceler;
  QStringList ilceler, mahalleler;
  if (!il.isEmpty()) ilceler = co_await IlIlce::ilceler(il);
  for (const QString &i : secilen) {
    const QStringList l = co_await IlIlce::mahalleler(il, i);
    for (const QString &m : l)
      if (!mahalleler.contains(m)) mahalleler << m;
  }
  IlIlce::sirala(mahalleler);
  // Only the newest reload counts.
  if (!ben || sira != listeSirasi_) co_return;
  ilceListesi_ = ilceler;
  mahalleListesi_ = mahalleler;
  ciz();
}

// ilanlar_ must be set first, since yzDenetimi dereferences it without a test. ilkListeDoldur
// comes last and starts a further redraw through listeleriYenile.
void IlanSayfasi::listeGeldi(const Json &deger) {
  ilanlar_ = ekip_arka::ilanListesi(deger);
  ciz();
  yzDenetimi();
  ilkListeDoldur();
}

void IlanSayfasi::yzDenetimi() {
  for (const ekip_arka::Ilan &i : *ilanlar_) {
    if (!i.yzBekliyor || yzIstenen_.contains(i.id)) continue;
    // The id is noted before the request starts, so another list that arrives meanwhile does not
    // ask for the same ad again.
    yzIstenen_.insert(i.id);
    bilesenler::arkada(ilanDenetimSessiz(isletme_.kod, i.id), this);
  }
}

// Fills the form from the first ad in the list, once in the page's life. An empty list leaves
// sonIlanDoldu_ unset, so the first list with an ad in it still does the filling.
void IlanSayfasi::ilkListeDoldur() {
  if (sonIlanDoldu_ || !ilanlar_ || ilanlar_->empty()) return;
  // The location is saved because sonIlandan may overwrite it. It is put back below if it came
  // from the business's own address.
  const QString il = form_.il;
  const QStringList ilceler = form_.ilceler, mahalleler = form_.mahalleler;
  // Both flags turn false when the page was opened with a draft, so sonIlandan can tell the two
  // cases apart.
  form_.sonIlandan(ekip_arka::ilanKaydi(ilanlar_->front().kayit), !taslak_, !taslak_);
  if (kendiAdresKullanildi_) {
    form_.il = il;
    form_.ilceler = ilceler;
    form_.mahalleler = mahalleler;
  }
  sonIlanDoldu_ = true;
  alanlariYaz();
  // There is no direct ciz here; listeleriYenile draws once it has the lists that match the
  // location.
  bilesenler::arkada(listeleriYenile(), this);
}

// ------------------------------------------------------------ the runner

QCoro::Task<bool> IlanSayfasi::calistir(QString anahtar, std::function<QCoro::Task<>()> eylem) {
  // One action per key: a second call with the same key returns false at once, without running the
  // action or touching the message.
  if (mesgul_.contains(anahtar)) co_return false;
  QPointer<IlanSayfasi> ben(this);
  mesgul_.insert(anahtar);
  // The old message is cleared before the action runs, not after it, so a success message the
  // action sets itself is still there for the last ciz.
  mesaj_.clear();
  ciz();
  std::exception_ptr hata;
  try {
    co_await eylem();
  } catch (...) {
    hata = std::current_exception();
  }
  // With the page gone there is nothing left to update, but the caller still learns whether the
  // action succeeded.
  if (!ben) co_return !hata;
  if (hata) {
    mesaj_ = paketler::hataMetni(hata);
    // Makes sure a failure is visible even when the error yields no text.
    if (mesaj_.isEmpty()) mesaj_ = QStringLiteral("İşlem yapılamadı.");
  }
  // The key has to go before the redraw, because yayinSatiri enables the button according to
  // mesgul_.
  mesgul_.remove(anahtar);
  ciz();
  co_return !hata;
}

// ------------------------------------------------------------ publishing

QCoro::Task<> IlanSayfasi::yayinla() {
  // Publishes the form: the field rules come first, then the fields are copied into form_, and the
  // rest runs as an action under calistir. A field that breaks its rule ends it here, with the
  // message under that field.
  const bool kurye = kuryeIlani();
  if (!denetim_->denetle()) co_return;
  form_.ucret = ucretAlani_->text();
  // The courier amounts may still hold text in hidden fields after a change of profession, so for
  // other professions they are set to 0 instead of being read.
  form_.ekPaketBasiUcret = kurye ? IlanFormu::alanSayisi(ekPaketAlani_->text()) : 0;
  form_.kmBonusKm = kurye ? IlanFormu::alanSayisi(kmAlani_->text()) : 0;
  form_.kmBonusTl = kurye ? IlanFormu::alanSayisi(kmTlAlani_->text()) : 0;
  form_.ekAciklama = aciklamaAlani_->toPlainText();
  // Vehicle choices and pay per package can likewise remain from an earlier courier choice, as the
  // form hides them without clearing them.
  if (!kurye) {
    form_.aracTurleri.clear();
    form_.aracSahipligi.clear();
    if (form_.hakedisTuru == QLatin1String("paketBasi")) form_.hakedisTuru = QStringLiteral("saatlik");
  }
  mesaj_.clear();
  ciz();
  QPointer<IlanSayfasi> ben(this);
  // Locals, not temporaries of the awaited call (GCC 12 destroys those twice).
  std::function<QCoro::Task<>()> eylem = [ben]() -> QCoro::Task<> {
    // A parameter-less coroutine: everything it needs is read through `ben`.
    QPointer<IlanSayfasi> s = ben;
    if (!s) co_return;
    // The checks report by throwing; calistir catches the error and shows its text as the page's
    // message.
    if (const auto h = s->form_.hata(s->telefon_)) throw std::runtime_error(h->toStdString());
    // Judged by the last list received: with 2 active ads a third may go out, with 3 it is
    // refused.
    if (s->aktifSayisi() >= 3)
      throw std::runtime_error(
          QStringLiteral("En fazla 3 aktif ilan yayınlayabilirsiniz. Önce birini kapatın.").toStdString());
    const QString kod = s->isletme_.kod;
    const std::optional<ekip_arka::Konum> merkez = co_await ekip_arka::isletmeKonumu(kod);
    // Tested again after each wait, because the page may have been closed meanwhile.
    if (!s) co_return;
    std::optional<IlanKonumu> konum;
    // Without a stored position konum stays empty and the ad is still published.
    if (merkez) konum = IlanKonumu{merkez->lat, merkez->lng};
    // With paketBasi the main pay already is the amount per package, and ucretBolumu does not draw
    // the extra field. This drops an amount still left in it.
    if (s->form_.hakedisTuru == QLatin1String("paketBasi")) s->form_.ekPaketBasiUcret = 0;
    const Json kayit =
        s->form_.kayit(kod, s->isletme_.ad, s->telefon_, konum, QDateTime::currentMSecsSinceEpoch());
    Json yeni = kayit;
    co_await ekip_arka::ilanEkle(std::move(yeni));
    if (!s) co_return;
    // The form starts afresh only after the ad was added, so a failure leaves the user's entries
    // in place. Dropping taslak_ also removes the draft's banner at the next draw.
    s->form_ = IlanFormu();
    s->taslak_.reset();
    s->alanlariYaz();
    s->mesaj_ = QStringLiteral("İlan yayınlandı. Aşağıdan WhatsApp ve diğer yerlerde de paylaşabilirsiniz.");
    bilesenler::arkada(s->listeleriYenile(), s);
  };
  QString anahtar = QStringLiteral("yayinla");
  co_await calistir(std::move(anahtar), std::move(eylem));
}

// ------------------------------------------------------------ drawing

void IlanSayfasi::ciz() {
  // The kept fields leave the old content before it goes.
  for (QWidget *w :
       std::initializer_list<QWidget *>{ucretAlani_, ekPaketAlani_, kmAlani_, kmTlAlani_, aciklamaAlani_,
                                        meslekAlani_, sayac_, meslekEkleDugmesi_}) {
    // As children of the old content these widgets would be destroyed with it. Handing them back
    // to the page keeps them and their text alive.
    w->hide();
    w->setParent(this);
  }
  // The new content starts at the top, so the scroll position is kept here and set again at the
  // end.
  const int kaydirmaY = kaydirma_->verticalScrollBar()->value();
  // ciz often runs inside a signal of a widget in the old content, such as a combo box. A plain
  // delete here would destroy the sender while its signal is still being handled.
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  auto *dis = new QWidget;
  auto *disL = new QHBoxLayout(dis);
  disL->setContentsMargins(16, 16, 16, 16);
  auto *icerik = new QWidget(dis);
  icerik->setMaximumWidth(768);
  disL->addWidget(icerik, 1, Qt::AlignTop | Qt::AlignLeft);
  auto *l = new QVBoxLayout(icerik);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(16);

  if (taslak_) {
    auto *bant = new QLabel(ilan::taslakBandi(*taslak_), icerik);
    bant->setObjectName(QStringLiteral("bant"));
    bant->setWordWrap(true);
    ogeler::rol(bant, ogeler::Rol::uyariKutusu, QStringLiteral("padding:10px;border-radius:8px;"));
    l->addWidget(bant);
  }
  auto *yeni = new Bolum(QStringLiteral("Yeni ilan"), formCiz(nullptr), aktifSayisi(), icerik);
  yeni->setObjectName(QStringLiteral("yeniIlan"));
  l->addWidget(yeni);

  auto *liste = new QWidget;
  auto *ll = new QVBoxLayout(liste);
  ll->setContentsMargins(12, 12, 12, 12);
  ll->setSpacing(10);
  // A missing list and an empty one differ: the first shows as loading, or as an error once
  // okumaHatasi_ is set, the second as a business without ads.
  if (!ilanlar_ || ilanlar_->empty()) {
    auto *y = new OkumaDurumu(nullptr, liste);
    y->setObjectName(ilanlar_ ? QStringLiteral("bos") : QStringLiteral("yukleniyor"));
    y->kenarlariAyarla(0, 0, 0, 0);
    y->yenidenDenemeAyarla([this] {
      ilanlariDinle();
      ciz();
    });
    if (ilanlar_)
      y->bos(QStringLiteral("Henüz ilan vermediniz."));
    else if (okumaHatasi_)
      y->hata(okumaHatasi_);
    ll->addWidget(y);
  } else {
    for (const ekip_arka::Ilan &i : *ilanlar_) ll->addWidget(ilanKarti(i, liste));
  }
  auto *ilanlarim =
      new Bolum(QStringLiteral("İlanlarım"), liste, ilanlar_ ? int(ilanlar_->size()) : 0, icerik);
  ilanlarim->setObjectName(QStringLiteral("ilanlarim"));
  l->addWidget(ilanlarim);
  l->addStretch();

  icerik_ = dis;
  // setWidget deletes the widget the area still holds, so that one is taken out first.
  kaydirma_->takeWidget();
  kaydirma_->setWidget(dis);
  kaydirma_->verticalScrollBar()->setValue(kaydirmaY);
  Q_EMIT cizildi();
}

QWidget *IlanSayfasi::formCiz(QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(12, 12, 12, 12);
  l->setSpacing(12);
  // Worked out once so that the pay and phone sections agree on which fields to show.
  const bool kurye = kuryeIlani();
  meslekBolumu(w, l);
  aciklamaBolumu(w, l);
  yerBolumu(w, l);
  ucretBolumu(w, l, kurye);
  duzenBolumu(w, l);
  telefonBolumu(w, l, kurye);
  seceneklerBolumu(w, l);
  yayinSatiri(w, l);
  return w;
}

void IlanSayfasi::meslekBolumu(QWidget *w, QVBoxLayout *l) {
  // 1-2: the profession.
  auto *meslekBaslik = new QWidget(w);
  auto *mb = new QHBoxLayout(meslekBaslik);
  mb->setContentsMargins(0, 0, 0, 0);
  mb->addWidget(ilanEtiket(QStringLiteral("Aranan meslek"), meslekBaslik));
  // Explains why nothing is selected when the form still says "Kurye" but the profile has courier
  // work off.
  if (!kuryeVar() && form_.meslek == QLatin1String("Kurye")) {
    auto *u = new QLabel(QStringLiteral("  (kurye işi kapalı: meslek seçin)"), meslekBaslik);
    u->setObjectName(QStringLiteral("kuryeKapali"));
    ogeler::rol(u, ogeler::Rol::uyari, QStringLiteral("font-size:13px;"));
    mb->addWidget(u);
  }
  mb->addStretch();
  l->addWidget(meslekBaslik);

  auto *meslekSatiri = new QWidget(w);
  auto *ms = new QHBoxLayout(meslekSatiri);
  ms->setContentsMargins(0, 0, 0, 0);
  ms->addWidget(meslekSecimi(meslekSatiri), 1);
  // This field and its button are kept widgets, so they are shown again after the move.
  meslekAlani_->setParent(meslekSatiri);
  meslekAlani_->show();
  ms->addWidget(meslekAlani_, 1);
  meslekEkleDugmesi_->setParent(meslekSatiri);
  meslekEkleDugmesi_->show();
  ms->addWidget(meslekEkleDugmesi_);
  l->addWidget(meslekSatiri);
}

// The profession choice: the business's professions, the general ones and the
// ones added here, each group under its own header row.
QComboBox *IlanSayfasi::meslekSecimi(QWidget *ust) {
  auto *secim = new QComboBox(ust);
  secim->setObjectName(QStringLiteral("meslekSecimi"));
  auto *model = new QStandardItemModel(secim);
  const QStringList g1 = meslekGrubu1();
  // Each name appears in one group, with g1 before g2 before g3. A profession the user added that
  // is also a general one is listed under "Genel" and not under "Eklediklerim".
  QStringList g2, g3;
  for (const QString &m : ilan::genelMeslekler())
    if (!g1.contains(m)) g2 << m;
  g2 = ilan::sirali(g2);
  for (const QString &m : eklenenler_)
    if (!g1.contains(m) && !ilan::genelMeslekler().contains(m) && !g3.contains(m)) g3 << m;
  g3 = ilan::sirali(g3);
  const bool bilinen = g1.contains(form_.meslek) || g2.contains(form_.meslek) || g3.contains(form_.meslek);
  const auto ekle = [model](const QString &metin, const QString &deger, bool baslikMi) {
    auto *o = new QStandardItem(metin);
    o->setData(deger, Qt::UserRole);
    if (baslikMi) {
      // Header rows can be neither chosen nor highlighted. Their data starts with #, which sets
      // them apart from a profession.
      o->setFlags(o->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
      QFont f = o->font();
      f.setBold(true);
      o->setFont(f);
    }
    model->appendRow(o);
  };
  // A profession found in no group gets this prompt as row 0, which is also the default index
  // below. Its data is empty.
  if (!bilinen) ekle(QStringLiteral("Meslek seçin"), QString(), false);
  const QString profilAdi = profil_ ? profil_->ad : QString();
  ekle((profilAdi.isEmpty() ? QStringLiteral("İşletme") : profilAdi) + QStringLiteral(" meslekleri"),
       QStringLiteral("#1"), true);
  // The indent is for the eye; the row's data holds the bare name, which is what goes into
  // form_.meslek.
  for (const QString &m : g1) ekle(QStringLiteral("  ") + m, m, false);
  ekle(QStringLiteral("Genel"), QStringLiteral("#2"), true);
  for (const QString &m : g2) ekle(QStringLiteral("  ") + m, m, false);
  if (!g3.isEmpty()) {
    ekle(QStringLiteral("Eklediklerim"), QStringLiteral("#3"), true);
    for (const QString &m : g3) ekle(QStringLiteral("  ") + m, m, false);
  }
  secim->setModel(model);
  int gecerli = 0;
  if (bilinen)
    for (int i = 0; i < model->rowCount(); ++i)
      if (model->item(i)->data(Qt::UserRole).toString() == form_.meslek) gecerli = i;
  secim->setCurrentIndex(gecerli);
  // activated fires on the user's choice and not on setCurrentIndex, so building the box does not
  // start another redraw.
  connect(secim, &QComboBox::activated, this, [this, secim](int i) {
    const QString d = secim->itemData(i, Qt::UserRole).toString();
    // The prompt row and the headers do not change the form.
    if (d.isEmpty() || d.startsWith(QLatin1Char('#'))) return;
    meslekDegisti(d);
    ciz();
  });
  return secim;
}

void IlanSayfasi::aciklamaBolumu(QWidget *w, QVBoxLayout *l) {
  // 3-5: the extra description and its counter.
  auto *acBaslik =
      new QLabel(QStringLiteral("Ek açıklama <span style=\"font-weight:normal\">(isteğe bağlı)</span>"), w);
  acBaslik->setTextFormat(Qt::RichText);
  ogeler::rol(acBaslik, ogeler::Rol::etiket, QStringLiteral("font-size:13px;"));
  l->addWidget(acBaslik);
  // The example text depends on the profession, so it is set at each draw.
  aciklamaAlani_->setPlaceholderText(ilan::aciklamaIpucu(form_.meslek));
  aciklamaAlani_->setParent(w);
  aciklamaAlani_->show();
  l->addWidget(aciklamaAlani_);
  sayac_->setParent(w);
  sayac_->show();
  l->addWidget(sayac_);

  // 6: the notice.
  auto *uyari = new QLabel(
      QStringLiteral(
          "⚠ Ücret ve çalışma saati gerçek olmalı. Ayrımcı, yanıltıcı ya da yasa dışı içerik "
          "yayımlanmaz; telefon, IBAN ve bağlantı yazmayın (başvurular uygulamadan gelir). İlanlar kural "
          "süzgeci ve yapay zekâyla denetlenir; şüpheli ilan yönetici onayından sonra yayımlanır."),
      w);
  uyari->setWordWrap(true);
  ogeler::rol(uyari, ogeler::Rol::uyariKutusu,
              QStringLiteral("padding:8px;border-radius:8px;font-size:12px;"));
  l->addWidget(uyari);
}

void IlanSayfasi::yerBolumu(QWidget *w, QVBoxLayout *l) {
  // 7: the places.
  auto *ilSecim = new AramaliSecim(
      QStringLiteral("İl"), iller_, form_.il.isEmpty() ? QStringList() : QStringList{form_.il},
      [this](const QStringList &s) {
        // value(0) gives an empty name when nothing is chosen. Districts and neighbourhoods belong
        // to the former province and are cleared with it. The first ciz shows this at once, and
        // listeleriYenile draws again with the new lists.
        form_.il = s.value(0);
        form_.ilceler.clear();
        form_.mahalleler.clear();
        ciz();
        bilesenler::arkada(listeleriYenile(), this);
      },
      false, iller_.isEmpty(), w);
  auto *ilceSecim = new AramaliSecim(
      QStringLiteral("İlçeler"), ilceListesi_, form_.ilceler,
      [this](const QStringList &s) {
        // Any change of districts clears all chosen neighbourhoods, including those of districts
        // that stay chosen.
        form_.ilceler = s;
        form_.mahalleler.clear();
        ciz();
        bilesenler::arkada(listeleriYenile(), this);
      },
      true, form_.il.isEmpty() || ilceListesi_.isEmpty(), w);
  auto *mahalleSecim = new AramaliSecim(
      QStringLiteral("Mahalleler"), mahalleListesi_, form_.mahalleler,
      [this](const QStringList &s) {
        // No other list depends on the neighbourhoods, so a redraw is enough.
        form_.mahalleler = s;
        ciz();
      },
      true, form_.ilceler.isEmpty() || mahalleListesi_.isEmpty(), w);
  l->addWidget(ilanIzgara({ilSecim, ilceSecim, mahalleSecim}, 3, w));
}

void IlanSayfasi::ucretBolumu(QWidget *w, QVBoxLayout *l, bool kurye) {
  // 8-9: the pay.
  auto *odeme = new QComboBox(w);
  odeme->setObjectName(QStringLiteral("odemeTuru"));
  if (kurye) odeme->addItem(QStringLiteral("Paket başı"), QStringLiteral("paketBasi"));
  odeme->addItem(QStringLiteral("Saatlik"), QStringLiteral("saatlik"));
  odeme->addItem(QStringLiteral("Sabit maaş"), QStringLiteral("maas"));
  // Shows saatlik in place of a leftover paketBasi without changing form_; yayinla makes the same
  // replacement before the ad is built.
  const QString gosterilen = !kurye && form_.hakedisTuru == QLatin1String("paketBasi")
                                 ? QStringLiteral("saatlik")
                                 : form_.hakedisTuru;
  // findData returns -1 for an unknown value, and max turns that into the first row.
  odeme->setCurrentIndex(std::max(0, odeme->findData(gosterilen)));
  connect(odeme, &QComboBox::activated, this, [this, odeme](int i) {
    form_.hakedisTuru = odeme->itemData(i).toString();
    ciz();
  });
  QList<QWidget *> ucretHucreleri{ilanEtiketli(QStringLiteral("Ödeme türü"), odeme, w)};
  ucretAlani_->show();
  // A pay field's cell holds its message under the field.
  const auto denetimli = [this, w](const QString &etiket, QLineEdit *alan) {
    QWidget *h = ilanEtiketli(etiket, alan, w);
    h->layout()->addWidget(denetim_->etiket(alan, h));
    return h;
  };
  ucretHucreleri << denetimli(QStringLiteral("Ücret (₺)"), ucretAlani_);
  // An extra amount per package makes sense beside hourly or fixed pay, not when the pay itself is
  // per package.
  if (kurye && form_.hakedisTuru != QLatin1String("paketBasi")) {
    ekPaketAlani_->show();
    ucretHucreleri << denetimli(QStringLiteral("Ayrıca paket başı (₺)"), ekPaketAlani_);
  }
  l->addWidget(ilanIzgara(ucretHucreleri, 3, w));
  if (kurye) {
    kmAlani_->show();
    kmTlAlani_->show();
    l->addWidget(ilanIzgara({denetimli(QStringLiteral("Km bonusu: her kaç km"), kmAlani_),
                             denetimli(QStringLiteral("Kaç ₺ bonus"), kmTlAlani_)},
                            3, w));
  }
}

void IlanSayfasi::duzenBolumu(QWidget *w, QVBoxLayout *l) {
  // 10: the schedule.
  l->addWidget(ilanBaslik(QStringLiteral("Çalışma düzeni"), w));
  auto *duzen = new QWidget(w);
  auto *da = new ogeler::AkisDuzeni(duzen, 12);
  // This box and the next exclude each other: ticking one clears the other. Both may be off.
  da->addWidget(ilan::kutu(QStringLiteral("Günlük / geçici iş"), form_.gunlukIs, [this](bool v) {
    form_.gunlukIs = v;
    if (v) form_.surekli = false;
    ciz();
  }));
  da->addWidget(ilan::kutu(QStringLiteral("Sürekli (her gün)"), form_.surekli, [this](bool v) {
    form_.surekli = v;
    if (v) form_.gunlukIs = false;
    ciz();
  }));
  l->addWidget(duzen);
  // A continuous job shows no days or hours. The values stay in form_, so unticking the box brings
  // them back.
  if (!form_.surekli) {
    auto *gunler = new QWidget(w);
    auto *ga = new ogeler::AkisDuzeni(gunler, 12);
    for (const QString &g : ilan::gunAdlari())
      ga->addWidget(ilan::kutu(g, form_.gunler.contains(g), [this, g](bool v) {
        if (v) {
          // The test keeps a day from being listed twice, since removeOne takes out a single
          // entry.
          if (!form_.gunler.contains(g)) form_.gunler << g;
        } else {
          form_.gunler.removeOne(g);
        }
        ciz();
      }));
    l->addWidget(gunler);
    // The time callbacks store the text without calling ciz, so the field is not rebuilt while the
    // user is in it.
    auto *bas = new ilan::SaatKutusu(
        form_.baslangicSaati, [this](const QString &t) { form_.baslangicSaati = t; }, false, 80);
    bas->setObjectName(QStringLiteral("baslangic"));
    auto *bit = new ilan::SaatKutusu(
        form_.bitisSaati, [this](const QString &t) { form_.bitisSaati = t; }, false, 80);
    bit->setObjectName(QStringLiteral("bitisSaati"));
    auto *saatler = new QWidget(w);
    auto *sl = new QHBoxLayout(saatler);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(ilanEtiketli(QStringLiteral("Başlangıç"), bas, saatler));
    sl->addWidget(ilanEtiketli(QStringLiteral("Bitiş"), bit, saatler));
    sl->addStretch();
    l->addWidget(saatler);
  }
}

void IlanSayfasi::telefonBolumu(QWidget *w, QVBoxLayout *l, bool kurye) {
  // 11-12: the phone, the vehicles.
  auto *tel = new QLineEdit(telefon_.isEmpty() ? QStringLiteral(" ") : telefon_);
  tel->setObjectName(QStringLiteral("telefon"));
  tel->setReadOnly(true);
  ogeler::rol(tel, ogeler::Rol::zemin);
  QList<QWidget *> telHucreleri{ilanEtiketli(QStringLiteral("Telefon"), tel, w)};
  if (kurye) {
    auto *sahiplik = new QComboBox;
    sahiplik->setObjectName(QStringLiteral("aracSahipligi"));
    sahiplik->addItem(QStringLiteral("Belirtme"), QString());
    sahiplik->addItem(QStringLiteral("Şirket aracı"), QStringLiteral("sirket"));
    sahiplik->addItem(QStringLiteral("Kendi aracı"), QStringLiteral("kendi"));
    // An ownership value not among the rows falls back to the first one, "Belirtme".
    sahiplik->setCurrentIndex(std::max(0, sahiplik->findData(form_.aracSahipligi)));
    connect(sahiplik, &QComboBox::activated, this, [this, sahiplik](int i) {
      form_.aracSahipligi = sahiplik->itemData(i).toString();
      ciz();
    });
    telHucreleri << ilanEtiketli(QStringLiteral("Araç sahipliği"), sahiplik, w);
  }
  l->addWidget(ilanIzgara(telHucreleri, 2, w));
  if (kurye) {
    l->addWidget(ilanBaslik(QStringLiteral("Uygun araç türleri"), w));
    auto *araclar = new QWidget(w);
    auto *aa = new ogeler::AkisDuzeni(araclar, 12);
    // Shown for courier ads alone. Choices made here stay in form_ when the profession changes,
    // until yayinla clears them.
    for (const QString &a : ilan::aracTurleri())
      aa->addWidget(ilan::kutu(a, form_.aracTurleri.contains(a), [this, a](bool v) {
        if (v) {
          if (!form_.aracTurleri.contains(a)) form_.aracTurleri << a;
        } else {
          form_.aracTurleri.removeOne(a);
        }
        ciz();
      }));
    l->addWidget(araclar);
  }
}

void IlanSayfasi::seceneklerBolumu(QWidget *w, QVBoxLayout *l) {
  // 13-14: the options and the working form.
  const auto yeniden = [this](std::function<void()> f) {
    return [this, f = std::move(f)] {
      f();
      ciz();
    };
  };
  auto *secenekler = new QWidget(w);
  auto *sa = new ogeler::AkisDuzeni(secenekler, 12);
  sa->addWidget(ilan::kutu(QStringLiteral("Tam zamanlı"), form_.tamZamanli, [this](bool v) {
    form_.tamZamanli = v;
    ciz();
  }));
  sa->addWidget(ilan::kutu(QStringLiteral("Deneyim şartı var"), form_.deneyimSarti, [this](bool v) {
    form_.deneyimSarti = v;
    ciz();
  }));
  l->addWidget(secenekler);
  auto *sekiller = new QWidget(w);
  auto *ka = new ogeler::AkisDuzeni(sekiller, 8);
  ka->addWidget(ilanEtiket(QStringLiteral("Aranan:"), sekiller));
  // One of the three can be marked at a time, as each compares its own key with calismaSekli. The
  // redraw after a click moves the mark.
  for (const QString &k :
       {QStringLiteral("sigortali"), QStringLiteral("esnaf"), QStringLiteral("farketmez")}) {
    auto *h = new stok_ortak::HapDugme(ilan::calismaEtiketi(k), form_.calismaSekli == k,
                                       yeniden([this, k] { form_.calismaSekli = k; }), false, sekiller);
    h->setObjectName(QStringLiteral("calisma_") + k);
    ka->addWidget(h);
  }
  l->addWidget(sekiller);
}

void IlanSayfasi::yayinSatiri(QWidget *w, QVBoxLayout *l) {
  // 15: publishing.
  auto *yay = new QWidget(w);
  auto *yl = new QHBoxLayout(yay);
  yl->setContentsMargins(0, 0, 0, 0);
  auto *yayinDugmesi = new QPushButton(QStringLiteral("İlanı yayınla"), yay);
  yayinDugmesi->setObjectName(QStringLiteral("yayinla"));
  ogeler::rol(yayinDugmesi, ogeler::Rol::birincil);
  // calistir redraws right after taking the key and again after releasing it, so the button is off
  // for as long as the ad is being published.
  yayinDugmesi->setEnabled(!mesgul_.contains(QStringLiteral("yayinla")));
  connect(yayinDugmesi, &QPushButton::clicked, this, [this] { bilesenler::arkada(yayinla(), this); });
  yl->addWidget(yayinDugmesi);
  // Errors and the success text share this label. Without a message a stretch keeps the button at
  // the left.
  if (!mesaj_.isEmpty()) {
    auto *m = new QLabel(mesaj_, yay);
    m->setObjectName(QStringLiteral("mesaj"));
    m->setWordWrap(true);
    yl->addWidget(m, 1);
  } else {
    yl->addStretch();
  }
  l->addWidget(yay);
}

/*
 * Runs the staff page of one business: a list with filters, a monthly report tab, and the detail
 * of one employee, with the employee form placed in either view. Data flows one way: oku() and
 * ayrintiOku() store answers in liste_ and ayrinti_, and ciz() rebuilds the body from them. Writes
 * pass through yap(), which clears old messages, runs the operation, may take a new list from the
 * answer and shows a failure. Form, report and number input survive redraws by being moved out of
 * the old body first. Since the page can be closed during any wait, coroutines hold a QPointer to
 * it and test it before using members again.
 */
#include "ekip/calisanlar_sayfasi.h"

#include <QCheckBox>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "ekip/aylik_rapor.h"
#include "ekip/calisan_formu.h"
#include "ekip/ekip_arka.h"
#include "ekip/gorev_listesi.h"
#include "ortak/ekip/calisan_notu.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ekip/kadro.h"
#include "ortak/ekip/mudur_mesaileri.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"

namespace {

// The re-read interval in milliseconds, 60000 being one minute. It is returned by reference so
// that aralikAyarla() can change the one shared value.
int &calisanAraligi() {
  static int ms = 60000;
  return ms;
}

// The layout is a QHBoxLayout in every case, and callers rely on that when they cast it back to
// add stretches.
QWidget *calisanSatirKutusu(QWidget *ust, int aralikPx = 8) {
  auto *w = new QWidget(ust);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(aralikPx);
  return w;
}

QLabel *calisanTurHapi(const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  // The kind is free text typed by users, so it is shown literally and not read as rich text.
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, ogeler::Rol::zemin, QStringLiteral("font-size:11px;padding:2px 8px;border-radius:9px;"));
  return l;
}

bool calisanAyrildi(const ekip_arka::Calisan &c) { return c.ayrilma.has_value(); }

// A record without hours for today means a day off. The caller supplies the first word because the
// list needs it in lower case and the detail with a capital.
QString calisanBugunMetni(const ekip_arka::Calisan &c, const QString &bas) {
  if (!c.bugun) return bas + QStringLiteral(" izinli");
  return bas + QLatin1Char(' ') + c.bugun->bas + QStringLiteral("–") + c.bugun->bit;
}

QString calisanMesaideMetni(const ekip_arka::AcikMesai &m) {
  const QString bas = calisanlar::saat(m.baslangic);
  return QStringLiteral("mesaide ") + bas + metin::ayrilmaEki(bas) + QStringLiteral(" beri · ") +
         calisanlar::sure(m.dk);
}

// Only the digits 0 to 9 count, so separators are ignored: "12 34-56" gives 6, which is just
// enough to enable the add button.
int kisiNoRakamSayisi(const QString &s) {
  int n = 0;
  for (const QChar c : s)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++n;
  return n;
}

}  // namespace

// The value is read when a page is constructed, so pages that are already open keep the interval
// they started with.
void CalisanlarSayfasi::aralikAyarla(int ms) { calisanAraligi() = ms; }

// The lasting parts are built once here and the first ciz() shows the page in its reading state.
// Only then does the first read start, followed by the timer and the section names, each of which
// redraws when its answer arrives.
CalisanlarSayfasi::CalisanlarSayfasi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydir = bilesenler::kaydirmaAlani(this);
  auto *icerik = new QWidget(kaydir);
  duzen_ = new QVBoxLayout(icerik);
  duzen_->setContentsMargins(16, 16, 16, 16);
  duzen_->setSpacing(12);
  kaydir->setWidget(icerik);
  dis->addWidget(kaydir);

  // This upper part and the cards below it lie outside the body that ciz() replaces; redraws
  // merely show or hide them, so they keep their own state.
  ustKisim_ = new QWidget(icerik);
  auto *u = new QVBoxLayout(ustKisim_);
  u->setContentsMargins(0, 0, 0, 0);
  u->setSpacing(12);
  u->addWidget(new BolumUstu(QStringLiteral("calisanlar"), ustKisim_));
  u->addWidget(new CalisanUygulamasiNotu(kod_, ustKisim_));
  vardiya_ = new AcikVardiyalar(kod_, ustKisim_);
  vardiya_->setObjectName(QStringLiteral("vardiya") + kod_);
  u->addWidget(vardiya_);
  duzen_->addWidget(ustKisim_);
  kartlar_ = new QWidget(icerik);
  auto *kd = new QVBoxLayout(kartlar_);
  kd->setContentsMargins(0, 0, 0, 0);
  kd->setSpacing(12);
  kartlar_->hide();
  duzen_->addWidget(kartlar_);

  // The input belongs to the page and is lent to the tab row by listeCiz(), so a half-typed number
  // survives the periodic redraws.
  kisiNo_ = new QLineEdit(this);
  kisiNo_->setObjectName(QStringLiteral("kisiNo"));
  kisiNo_->setMaxLength(12);
  kisiNo_->setPlaceholderText(QStringLiteral("Kişi No"));
  kisiNo_->setAccessibleName(QStringLiteral("Çalışanın Kişi No'su"));
  kisiNo_->setInputMethodHints(Qt::ImhDigitsOnly);
  kisiNo_->setFixedWidth(130);
  kisiNo_->hide();
  // The button is looked up by name at each change because every redraw creates a new one, and in
  // the report tab or the detail there is none.
  connect(kisiNo_, &QLineEdit::textChanged, this, [this] {
    if (auto *b = findChild<QPushButton *>(QStringLiteral("kisiNoIleEkle")))
      b->setEnabled(kisiNoRakamSayisi(kisiNo_->text()) >= 6);
  });

  ciz();
  // Whether the report tab exists depends on the sections that are switched on, so a change there
  // redraws the page.
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] { ciz(); });
  bilesenler::arkada(oku(), this);
  zaman_ = new QTimer(this);
  zaman_->setInterval(calisanAraligi());
  connect(zaman_, &QTimer::timeout, this, [this] { bilesenler::arkada(oku(), this); });
  zaman_->start();
  QPointer<CalisanlarSayfasi> ben(this);
  // The lambda captures nothing and takes its values as parameters: parameters are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first suspension.
  bilesenler::arkada(
      [](QPointer<CalisanlarSayfasi> ben, QString kod) -> QCoro::Task<> {
        const ekip_ortak::BolumAdlari a = co_await ekip_ortak::ekipBolumAdlari(kod);
        if (!ben) co_return;
        ben->bolumler_ = a;
        ben->ciz();
      }(ben, kod_),
      this);
}

QStringList CalisanlarSayfasi::turler() const { return liste_ ? liste_->turler : QStringList(); }

// Before the first successful read the result is an empty list, so callers need no check of their
// own.
QList<ekip_arka::Calisan> CalisanlarSayfasi::calisanlar() const {
  return liste_ ? liste_->calisanlar : QList<ekip_arka::Calisan>();
}

// The report tab exists only while the "muhasebe" section is off. The user's choice stays in
// raporSekmesi_, so it takes effect again if that section is switched off later.
bool CalisanlarSayfasi::raporGoster() const {
  return raporSekmesi_ && !isletme_ekleri::bolumAcik(QStringLiteral("muhasebe"));
}

// Used for the first read, the timer, a retry and the callbacks of the cards. The answer replaces
// the whole list, and the redraw then works from the new records.
QCoro::Task<> CalisanlarSayfasi::oku() {
  QPointer<CalisanlarSayfasi> ben(this);
  std::optional<ekip_arka::CalisanListesi> c;
  try {
    QString kod = kod_;
    c = co_await ekip_arka::calisanlarim(std::move(kod));
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    // A failed re-read keeps the last list silently until a later one; a
    // failed first read shows in the list's read state.
    if (ben && !ben->liste_) {
      ben->okumaHatasi_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
      ben->ciz();
    }
    c.reset();
  }
  if (!ben) co_return;
  if (c) {
    // A success removes the first read's error, so the redraw no longer starts from a stale
    // message.
    okumaHatasi_.clear();
    liste_ = std::move(c);
    ciz();
  }
  // An open detail is refreshed even when the list read failed, since the two answers are
  // independent. It runs on its own and is not waited for here.
  if (secili_) bilesenler::arkada(ayrintiOku(), this);
}

// The result says whether the operation went through, not whether the page still exists, so
// callers test their own QPointer first and then the result.
QCoro::Task<bool> CalisanlarSayfasi::yap(ekip_arka::CalisanIslemi islem,
                                         ekip_arka::CalisanArgumani argumanlar, bool listeDoner) {
  QPointer<CalisanlarSayfasi> ben(this);
  // The code is copied to a local because it is used again after the wait, when the page and its
  // member may be gone.
  const QString kod = kod_;
  hata_.clear();
  bilgi_.clear();
  // The early redraw takes away the last operation's message while the new one is still running.
  ciz();
  std::exception_ptr hata;
  try {
    std::optional<ekip_arka::CalisanListesi> c =
        co_await ekip_arka::calisanIslemi(kod, islem, std::move(argumanlar));
    // Operations that pass false for listeDoner, such as the PIN and the password reset, leave the
    // current list untouched. So does an answer without a list.
    if (ben && listeDoner && c) {
      liste_ = std::move(c);
      ciz();
    }
    // The sections are read again after an employee is saved. This needs only the copied code, so
    // it runs even if the page has been closed meanwhile.
    if (islem == ekip_arka::CalisanIslemi::kaydet) co_await isletme_ekleri::bolumleriYenile(kod);
    co_return true;
  } catch (...) {
    hata = std::current_exception();
  }
  if (ben) {
    hata_ = paketler::hataMetni(hata);
    if (hata_.isEmpty()) hata_ = QStringLiteral("İşlem yapılamadı.");
    ciz();
  }
  co_return false;
}

// Opens an employee, or returns to the list when the id is empty.
void CalisanlarSayfasi::ac(std::optional<qint64> id) {
  secili_ = id;
  // The previous employee's detail must go before the redraw, or his shifts would stand under the
  // new name until the answer arrives.
  ayrinti_.reset();
  ayrintiHatasi_.clear();
  // Without a record ciz() removes the form, so changes typed for one employee cannot be saved
  // while another is on show.
  formKaydi_.reset();
  hata_.clear();
  ciz();
  // With no id this returns at once, so going back to the list sends no request.
  bilesenler::arkada(ayrintiOku(), this);
}

// The record is copied, because the argument may come from a button that the redraw below
// replaces.
void CalisanlarSayfasi::formAc(const ekip_arka::Calisan &kayit) {
  formKaydi_ = kayit;
  bilgi_.clear();
  // The counter gives each opening its own object name, for example "form1" and then "form2".
  ++formAcilis_;
  // The old form has to go first: formuYerlestir() keeps a form that exists, so the new record
  // would otherwise appear with the previous one's inputs.
  bilesenler::cikarSonraSil(form_);
  ciz();
}

// Clearing the record is enough, since the redraw lets formuYerlestir() dispose of the form
// itself.
void CalisanlarSayfasi::formKapat() {
  formKaydi_.reset();
  ciz();
}

QCoro::Task<> CalisanlarSayfasi::ayrintiOku() {
  if (!secili_) co_return;
  QPointer<CalisanlarSayfasi> ben(this);
  // The id is fixed before the wait. The user may open someone else meanwhile, and both the error
  // path and the success path compare against it.
  const qint64 id = *secili_;
  std::optional<ekip_arka::CalisanAyrintisi> c;
  try {
    QString kod = kod_;
    c = co_await ekip_arka::calisanAyrinti(std::move(kod), id);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    // A failed re-read of the detail keeps what is shown; a failed first
    // read shows in the recent shifts' read state.
    if (ben && ben->secili_ == id && !ben->ayrinti_) {
      ben->ayrintiHatasi_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
      ben->ciz();
    }
    co_return;
  }
  // An answer for an employee who is no longer open is dropped.
  if (!ben || !c || ben->secili_ != id) co_return;
  ayrintiHatasi_.clear();
  ayrinti_ = std::move(c);
  ciz();
}

// True means "go on saving": either nothing clashes or the user accepted the clashes listed in the
// question.
QCoro::Task<bool> CalisanlarSayfasi::cakismaOnayi(Json kayit) {
  QPointer<CalisanlarSayfasi> ben(this);
  QList<ekip_arka::Cakisma> c;
  try {
    QString kod = kod_;
    c = co_await ekip_arka::programCakismalari(std::move(kod), std::move(kayit));
  } catch (...) {
    // A failed check saves as if nothing clashed.
    c.clear();
  }
  QStringList satirlar;
  for (const ekip_arka::Cakisma &s : c)
    satirlar << s.gun + QLatin1Char(' ') + s.bas + QStringLiteral("–") + s.bit;
  // A closed page also yields true, because there is nobody left to ask; kaydet() tests its own
  // guard straight afterwards and stops.
  if (satirlar.isEmpty() || !ben) co_return true;
  const QString soru =
      QStringLiteral("Bu kişi başka bir işletmede de çalışıyor; program çakışıyor:\n") +
      satirlar.join(QLatin1Char('\n')) +
      QStringLiteral("\n\nAynı saatte iki işletmede mesai açılamaz. Yine de kaydedilsin mi?");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Kaydet"));
  co_return evet;
}

// The steps run in a fixed order: lock against a second save, register a new kind, ask about
// clashes, save the record, close the form. A failure or a "no" ends the chain and leaves the form
// open with its input.
QCoro::Task<> CalisanlarSayfasi::kaydet(Json kayit, std::optional<QString> bolum) {
  // A second press while a save runs would add the employee twice.
  if (kaydediliyor_) co_return;
  QPointer<CalisanlarSayfasi> ben(this);
  kaydediliyor_ = true;
  if (form_) form_->mesgulAyarla(true);
  // The destructor unlocks on every way out, early returns and exceptions included. It holds a
  // QPointer because the page may have been destroyed while the save was waiting.
  struct Bitir {
    QPointer<CalisanlarSayfasi> s;
    ~Bitir() {
      if (!s) return;
      s->kaydediliyor_ = false;
      if (s->form_) s->form_->mesgulAyarla(false);
    }
  } bitir{ben};
  // Kind and name are read out now because the JSON record is moved into the save call further
  // down.
  const ekip_arka::Calisan okunan = ekip_arka::calisan(kayit);
  const QString tur = okunan.tur;
  // The kind is registered only when it is really new: typing a kind by hand that the list already
  // has skips this step.
  if (bolum && !tur.isEmpty() && !turler().contains(tur)) {
    ekip_arka::CalisanArgumani arg;
    arg.tur = tur;
    arg.bolum = *bolum;
    const bool tamam = co_await yap(ekip_arka::CalisanIslemi::turAyarla, arg);
    // If registering fails the employee is not saved either; yap() has already put the error on
    // the page.
    if (!ben || !tamam) co_return;
  }
  const bool devam = co_await cakismaOnayi(kayit);
  if (!ben || !devam) co_return;
  const QString ad = okunan.adSoyad;
  ekip_arka::CalisanArgumani arg;
  arg.kayit = std::move(kayit);
  const bool tamam = co_await yap(ekip_arka::CalisanIslemi::kaydet, std::move(arg));
  if (!ben || !tamam) co_return;
  // The closed form leaves a short word that the save went through.
  bilgi_ = QStringLiteral("Kaydedildi: ") + ad + QLatin1Char('.');
  // yap() empties bilgi_ when it starts, so the word can be set only after it. Closing the form
  // then redraws, and the list shows the word only while no form is open.
  formKapat();
}

// With a date the employee leaves; with none he is taken back. Whom it concerns is decided by the
// record the form was opened with, not by the selected row.
QCoro::Task<> CalisanlarSayfasi::ayril(std::optional<QString> tarih) {
  QPointer<CalisanlarSayfasi> ben(this);
  ekip_arka::CalisanArgumani arg;
  if (formKaydi_) arg.calisan = formKaydi_->id;
  arg.tarih = std::move(tarih);
  const bool tamam = co_await yap(ekip_arka::CalisanIslemi::ayrilma, arg);
  if (ben && tamam) formKapat();
}

// The number goes out as typed, separators included. On failure it stays in the input so that the
// user can correct it.
QCoro::Task<> CalisanlarSayfasi::kisiNoIleEkle() {
  QPointer<CalisanlarSayfasi> ben(this);
  ekip_arka::CalisanArgumani arg;
  arg.no = kisiNo_->text();
  const bool tamam = co_await yap(ekip_arka::CalisanIslemi::noIleEkle, arg);
  if (!ben || !tamam) co_return;
  kisiNo_->clear();
  // The list is read again to bring in the person just added.
  co_await oku();
}

// The result of yap() is not needed, as it shows a failure itself. From the detail view the recent
// shifts are read again too, since they come from a different answer than the list.
QCoro::Task<> CalisanlarSayfasi::mesai(qint64 id, bool baslat, bool ayrintiyla) {
  QPointer<CalisanlarSayfasi> ben(this);
  ekip_arka::CalisanArgumani arg;
  arg.calisan = id;
  arg.baslat = baslat;
  co_await yap(ekip_arka::CalisanIslemi::mesai, arg);
  if (ben && ayrintiyla) co_await ayrintiOku();
}

// The dialog only collects the PIN; the request starts after it has closed. An empty PIN is a
// valid answer and means deletion, as the text above the input says.
QCoro::Task<> CalisanlarSayfasi::kasaPin(ekip_arka::Calisan calisan) {
  QPointer<CalisanlarSayfasi> ben(this);
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("kasaPin"));
  d->setWindowTitle(QStringLiteral("Kasa PIN"));
  auto *y = new QVBoxLayout(d);
  y->addWidget(ekip_ortak::ekipYazi(
      calisan.adSoyad + QStringLiteral(" için kasa PIN'i (4-6 rakam). Boş bırakırsanız PIN silinir."),
      ogeler::Rol::metin, d));
  auto *alan = new QLineEdit(d);
  alan->setObjectName(QStringLiteral("pin"));
  alan->setEchoMode(QLineEdit::Password);
  alan->setMaxLength(6);
  alan->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData);
  y->addWidget(alan);
  auto *dugmeler = calisanSatirKutusu(d);
  static_cast<QHBoxLayout *>(dugmeler->layout())->addStretch(1);
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), dugmeler);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), dugmeler);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet, ogeler::Rol::birincil);
  dugmeler->layout()->addWidget(vazgec);
  dugmeler->layout()->addWidget(kaydet);
  y->addWidget(dugmeler);
  connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  connect(kaydet, &QPushButton::clicked, d, &QDialog::accept);
  // The PIN is taken as the dialog closes and lives only in this call.
  auto pin = std::make_shared<QString>();
  // "finished" comes on accepting and on rejecting alike, so the input is emptied in both cases.
  // The text is shared through a pointer because the coroutine reads it after the dialog is done.
  connect(d, &QDialog::finished, d, [alan, pin] {
    *pin = alan->text().trimmed();
    alan->clear();
  });
  alan->setFocus();
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // Cancelling ends here, so an empty input deletes the PIN only when "Kaydet" was pressed.
  if (!ben || sonuc != QDialog::Accepted) co_return;
  const QString p = *pin;
  pin->fill(QLatin1Char('0'));
  ekip_arka::CalisanArgumani arg;
  arg.calisan = calisan.id;
  arg.pin = p;
  const bool tamam = co_await yap(ekip_arka::CalisanIslemi::kasaPin, std::move(arg), false);
  if (!ben || !tamam) co_return;
  bilesenler::bildir(
      this, p.isEmpty() ? QStringLiteral("Kasa PIN'i silindi.") : QStringLiteral("Kasa PIN'i kaydedildi."),
      false, 4000);
}

// Asks first and reports success in a short notice; a failure appears through yap(). Re-reading
// the detail is left to the button that calls this.
QCoro::Task<> CalisanlarSayfasi::sifreSifirla(ekip_arka::Calisan calisan) {
  QPointer<CalisanlarSayfasi> ben(this);
  const QString soru =
      calisan.adSoyad + QStringLiteral(
                            " için ortak cihaz şifresi sıfırlansın mı? Çalışan ortak cihazda adını seçince "
                            "yeni şifre belirler.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Sıfırla"));
  if (!ben || !evet) co_return;
  ekip_arka::CalisanArgumani arg;
  arg.calisan = calisan.id;
  const bool tamam = co_await yap(ekip_arka::CalisanIslemi::sifreSifirla, arg, false);
  if (!ben || !tamam) co_return;
  bilesenler::bildir(this, QStringLiteral("Şifre sıfırlandı."), false, 4000);
}

// ---------------------------------------------------------------- drawing

QPushButton *CalisanlarSayfasi::sekme(const QString &baslik, bool secili, std::function<void()> dokun,
                                      QWidget *ust) {
  auto *b = new QPushButton(baslik, ust);
  // A click on the tab that is already chosen would uncheck it, but the handlers passed in redraw
  // the page and thereby build the tabs with the right state again.
  b->setCheckable(true);
  b->setChecked(secili);
  ogeler::rol(b, secili ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
              QStringLiteral("padding:6px 16px;border-radius:8px;"));
  connect(b, &QPushButton::clicked, this, [dokun] { dokun(); });
  return b;
}

// Places the open form into the new body: creates it when there is a record but no form, moves the
// existing one otherwise, and removes it when the record is gone.
QWidget *CalisanlarSayfasi::formuYerlestir(QWidget *ust) {
  if (!formKaydi_) {
    bilesenler::cikarSonraSil(form_);
    return nullptr;
  }
  if (!form_) {
    // The form receives copies of the kinds and section names. Answers that arrive later reach
    // only forms opened after that, so an open one does not change under the user's hands.
    auto *f = new CalisanFormu(
        *formKaydi_, turler(), bolumler_, [this] { formKapat(); },
        [this](Json k, std::optional<QString> b) {
          bilesenler::arkada(kaydet(std::move(k), std::move(b)), this);
        },
        [this](std::optional<QString> t) -> QCoro::Task<> { return ayril(std::move(t)); }, ust);
    f->setObjectName(QStringLiteral("form") + QString::number(formAcilis_));
    // A form opened while a save is still running starts with its button locked.
    f->mesgulAyarla(kaydediliyor_);
    form_ = f;
  } else {
    form_->setParent(ust);
  }
  // Changing the parent hides a widget, so the moved form must be shown again.
  form_->show();
  return form_;
}

// Takes the lasting widgets out of the old body, replaces it and fills the new one with the list
// or the detail. It runs after every change of state, so whatever must survive has to live in
// members.
void CalisanlarSayfasi::ciz() {
  // The open form keeps its inputs: it leaves the old body before that goes.
  if (form_) {
    form_->hide();
    form_->setParent(this);
  }
  // The number input and the report are rescued for the same reason as the form: Qt would delete
  // them together with the body they lie in.
  kisiNo_->hide();
  kisiNo_->setParent(this);
  if (rapor_) {
    rapor_->hide();
    rapor_->setParent(this);
  }
  bilesenler::cikarSonraSil(govde_);
  auto *g = new QWidget(duzen_->parentWidget());
  govde_ = g;
  auto *d = new QVBoxLayout(g);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(12);
  duzen_->addWidget(g, 1);

  std::optional<ekip_arka::Calisan> secilen;
  // The employee is looked up in the current list at each redraw, so a re-read shows fresh data.
  // If his id has vanished from it, the list is drawn instead of the detail.
  if (secili_)
    for (const ekip_arka::Calisan &c : calisanlar())
      if (c.id == secili_) {
        secilen = c;
        break;
      }
  ustKisim_->setVisible(!secilen);
  // The cards are created once, after the first successful list read. Two of them get oku() as
  // their callback, so that a change made there also updates the list.
  if (liste_ && !katilim_) {
    katilim_ = new KatilimIstekleri(
        kod_, [this] { bilesenler::arkada(oku(), this); }, kartlar_);
    kartlar_->layout()->addWidget(katilim_);
    kadro_ = new Kadro(
        kod_, [this] { bilesenler::arkada(oku(), this); }, kartlar_);
    kartlar_->layout()->addWidget(kadro_);
    gorevler_ = new GorevListesi(kod_, kartlar_);
    kartlar_->layout()->addWidget(gorevler_);
  }
  kartlar_->setVisible(liste_ && !secilen);
  if (secilen)
    ayrintiCiz(*secilen);
  else
    listeCiz();
  d->addStretch(1);
  // Shown at once, not at the next turn of the event loop.
  g->show();
}

void CalisanlarSayfasi::listeCiz() {
  auto *g = govde_.data();
  auto *d = static_cast<QVBoxLayout *>(g->layout());
  // Until a list exists there is only the read state, fed with the error text and with oku() as
  // its read. Tabs and form need the list's kinds, so neither is drawn.
  if (!liste_) {
    auto *y = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), okumaHatasi_, [this] { return oku(); }, this, g);
    d->addWidget(y);
    bilesenler::cikarSonraSil(form_);
    return;
  }
  const bool muhasebe = isletme_ekleri::bolumAcik(QStringLiteral("muhasebe"));
  const bool rapor = raporGoster();

  auto *sekmeler = calisanSatirKutusu(g);
  sekmeler->setObjectName(QStringLiteral("sekmeler"));
  auto *sh = static_cast<QHBoxLayout *>(sekmeler->layout());
  auto *s1 = sekme(
      QStringLiteral("Çalışanlar"), !rapor,
      [this] {
        raporSekmesi_ = false;
        ciz();
      },
      sekmeler);
  s1->setObjectName(QStringLiteral("calisanlarSekmesi"));
  sh->addWidget(s1);
  if (!muhasebe) {
    auto *s2 = sekme(
        QStringLiteral("Aylık rapor"), rapor,
        [this] {
          raporSekmesi_ = true;
          ciz();
        },
        sekmeler);
    s2->setObjectName(QStringLiteral("raporSekmesi"));
    sh->addWidget(s2);
  }
  sh->addStretch(1);
  if (!rapor) {
    kisiNo_->setParent(sekmeler);
    kisiNo_->show();
    sh->addWidget(kisiNo_);
    auto *ekle = new QPushButton(QStringLiteral("Kişi No ile ekle"), sekmeler);
    ekle->setObjectName(QStringLiteral("kisiNoIleEkle"));
    ogeler::rol(ekle, ogeler::Rol::cizgili);
    // The button is new while the number may be left from before the redraw, so the six-digit rule
    // is applied here as well as on typing.
    ekle->setEnabled(kisiNoRakamSayisi(kisiNo_->text()) >= 6);
    connect(ekle, &QPushButton::clicked, this, [this] { bilesenler::arkada(kisiNoIleEkle(), this); });
    sh->addWidget(ekle);
    auto *yeni = new QPushButton(QStringLiteral("+ Yeni çalışan"), sekmeler);
    yeni->setObjectName(QStringLiteral("yeniCalisan"));
    ogeler::rol(yeni, ogeler::Rol::birincil);
    // The kinds are asked for at the click, so the new record starts with the first one known at
    // that moment, or "Garson" if there is none.
    connect(yeni, &QPushButton::clicked, this,
            [this] { formAc(ekip_arka::yeniCalisan(turler().value(0, QStringLiteral("Garson")))); });
    sh->addWidget(yeni);
  }
  d->addWidget(sekmeler);

  if (!hata_.isEmpty()) {
    auto *h = ekip_ortak::ekipYazi(hata_, ogeler::Rol::hataKoyu, g, QStringLiteral("font-size:13px;"));
    h->setObjectName(QStringLiteral("hata"));
    d->addWidget(h);
  }
  // The word about the last save would be misleading above a form that is open for another record.
  if (!bilgi_.isEmpty() && !formKaydi_) {
    auto *b = ekip_ortak::ekipYazi(bilgi_, ogeler::Rol::basari, g, QStringLiteral("font-size:13px;"));
    b->setObjectName(QStringLiteral("bilgi"));
    d->addWidget(b);
  }
  if (liste_->okunamayan > 0) {
    // An employee the answer names without a readable number cannot be
    // opened or written to: he is left out, and the page says so.
    auto *o = ekip_ortak::ekipYazi(QString::number(liste_->okunamayan) +
                                       QStringLiteral(" çalışan kaydı okunamadı; listede gösterilmiyor."),
                                   ogeler::Rol::uyari, g, QStringLiteral("font-size:13px;"));
    o->setObjectName(QStringLiteral("okunamayan"));
    d->addWidget(o);
  }
  // The form is placed before the report's early return, so switching tabs keeps it and its input
  // in view.
  if (QWidget *f = formuYerlestir(g)) d->addWidget(f);

  if (rapor) {
    // The report is built on first use and kept afterwards; returning to its tab moves the same
    // widget back in.
    if (!rapor_) rapor_ = new AylikRapor(kod_, g);
    rapor_->setParent(g);
    rapor_->show();
    d->addWidget(rapor_);
    return;
  }

  // Which employees are shown: the departed ones only on request, then the
  // kinds chosen (any of them).
  QList<ekip_arka::Calisan> gorunen;
  // The kinds are gathered before the kind filter applies. Otherwise choosing one pill would make
  // all the others disappear.
  QStringList turlar;
  for (const ekip_arka::Calisan &c : calisanlar()) {
    if (!ayrilanlar_ && calisanAyrildi(c)) continue;
    gorunen << c;
    const QString &t = c.turMetni;
    if (!turlar.contains(t)) turlar << t;
  }
  auto *filtre = new QWidget(g);
  auto *fh = new QHBoxLayout(filtre);
  fh->setContentsMargins(0, 0, 0, 0);
  auto *haplar = new QWidget(filtre);
  auto *ak = new ogeler::AkisDuzeni(haplar, 6);
  for (const QString &t : turlar) {
    auto *h = ekip_ortak::ekipHap(
        t, seciliTurler_.contains(t),
        [this, t] {
          // removeOne() is false when the kind was not chosen, and then it is added, so one click
          // handler switches the pill both ways.
          if (!seciliTurler_.removeOne(t)) seciliTurler_ << t;
          ciz();
        },
        13, false, haplar);
    h->setObjectName(QStringLiteral("turHapi"));
    ak->addWidget(h);
  }
  fh->addWidget(haplar, 1);
  auto *ayr = new QCheckBox(QStringLiteral("Ayrılanları göster"), filtre);
  ayr->setObjectName(QStringLiteral("ayrilanlar"));
  ayr->setChecked(ayrilanlar_);
  // Connected after the tick is set, so that drawing the box does not itself cause another redraw.
  connect(ayr, &QCheckBox::toggled, this, [this](bool a) {
    ayrilanlar_ = a;
    ciz();
  });
  fh->addWidget(ayr, 0, Qt::AlignRight | Qt::AlignTop);
  d->addWidget(filtre);

  auto *liste = new QWidget;
  auto *ld = new QVBoxLayout(liste);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->setSpacing(0);
  int adet = 0;
  for (const ekip_arka::Calisan &c : gorunen) {
    // No chosen pill means no filter; with several chosen, an employee needs to match just one of
    // them.
    if (!seciliTurler_.isEmpty() && !seciliTurler_.contains(c.turMetni)) continue;
    // The counter is still 0 for the first shown row, so lines stand only between rows: three
    // employees get two lines. Employees filtered out above are not counted.
    if (adet++) {
      auto *cizgi = new QFrame(liste);
      cizgi->setFrameShape(QFrame::HLine);
      ogeler::rol(cizgi, ogeler::Rol::zemin, QStringLiteral("max-height:1px;"));
      ld->addWidget(cizgi);
    }
    ld->addWidget(satir(c, liste));
  }
  if (!adet) {
    auto *b = ekip_ortak::ekipYazi(QStringLiteral("Henüz çalışan yok. \"+ Yeni çalışan\" ile ekleyin."),
                                   ogeler::Rol::ikincil, liste);
    b->setObjectName(QStringLiteral("bos"));
    ld->addWidget(b);
  }
  auto *kart = new EkipKart(liste, QMargins(12, 6, 12, 6), false, g);
  kart->setObjectName(QStringLiteral("calisanListesi"));
  d->addWidget(kart);
}

// One row of the list. The handlers capture the id and the wanted action by value, since the
// record is a reference into data that the next redraw replaces.
QWidget *CalisanlarSayfasi::satir(const ekip_arka::Calisan &c, QWidget *ust) {
  auto *w = calisanSatirKutusu(ust, 10);
  w->setObjectName(QStringLiteral("calisanSatiri"));
  const qint64 id = c.id.value_or(0);
  w->setProperty("calisan", id);
  auto *h = static_cast<QHBoxLayout *>(w->layout());
  h->setContentsMargins(0, 8, 0, 8);
  auto *no = ekip_ortak::ekipYazi(QStringLiteral("No ") + c.no, ogeler::Rol::ikincil, w,
                                  QStringLiteral("font-size:12px;"));
  no->setWordWrap(false);
  no->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  h->addWidget(no);
  auto *ad = new QPushButton(c.adSoyad + QStringLiteral(" ›"), w);
  ad->setObjectName(QStringLiteral("ad"));
  ogeler::rol(ad, ogeler::Rol::baglanti, QStringLiteral("font-weight:600;text-align:left;"));
  connect(ad, &QPushButton::clicked, this, [this, id] { ac(id); });
  h->addWidget(ad);
  h->addWidget(calisanTurHapi(c.turMetni, w));
  const bool gitti = calisanAyrildi(c);
  // The leaving date is dereferenced only for someone who has left; for the others the text is
  // today's plan.
  auto *gunDurumu = ekip_ortak::ekipYazi(
      gitti ? QStringLiteral("ayrıldı ") + *c.ayrilma : calisanBugunMetni(c, QStringLiteral("bugün")),
      ogeler::Rol::ikincil, w, QStringLiteral("font-size:12px;"));
  gunDurumu->setObjectName(QStringLiteral("gunDurumu"));
  gunDurumu->setWordWrap(false);
  h->addWidget(gunDurumu);
  const std::optional<ekip_arka::AcikMesai> &m = c.mesai;
  if (m) {
    auto *mw = ekip_ortak::ekipYazi(calisanMesaideMetni(*m), ogeler::Rol::basari, w,
                                    QStringLiteral("font-size:12px;"));
    mw->setObjectName(QStringLiteral("mesaide"));
    mw->setWordWrap(false);
    h->addWidget(mw);
    // Lateness and overtime get labels of their own only when above zero, so a shift that started
    // on time shows just its start and duration.
    if (m->gecDk > 0) {
      auto *gl = ekip_ortak::ekipYazi(QStringLiteral(" · ") + m->gecDkMetni + QStringLiteral(" dk geç"),
                                      ogeler::Rol::uyari, w, QStringLiteral("font-size:12px;"));
      gl->setObjectName(QStringLiteral("gec"));
      gl->setWordWrap(false);
      h->addWidget(gl);
    }
    if (m->ekDk > 0) {
      auto *el = ekip_ortak::ekipYazi(QStringLiteral(" · ek mesai ") + m->ekDkMetni + QStringLiteral(" dk"),
                                      ogeler::Rol::basari, w, QStringLiteral("font-size:12px;"));
      el->setObjectName(QStringLiteral("ekMesai"));
      el->setWordWrap(false);
      h->addWidget(el);
    }
  }
  h->addStretch(1);
  if (!gitti) {
    // An open shift turns the button into "end", its absence into "start". The action is fixed at
    // drawing time, so a click does what the button says.
    const bool baslat = !m;
    auto *b = new QPushButton(baslat ? QStringLiteral("Mesai başlat") : QStringLiteral("Mesaiyi bitir"), w);
    b->setObjectName(QStringLiteral("mesaiDugmesi"));
    ogeler::rol(b, baslat ? ogeler::Rol::basariDugmesi : ogeler::Rol::tehlikeCizgi,
                QStringLiteral("font-size:12px;padding:4px 12px;"));
    connect(b, &QPushButton::clicked, this,
            [this, id, baslat] { bilesenler::arkada(mesai(id, baslat, false), this); });
    h->addWidget(b);
  } else {
    // Someone who has left gets a faded row instead of a shift button; his name still opens the
    // detail.
    auto *e = new QGraphicsOpacityEffect(w);
    e->setOpacity(0.6);
    w->setGraphicsEffect(e);
  }
  return w;
}

// Draws from two sources: the record from the list, which is there at once, and the detail answer,
// which may still be on its way.
void CalisanlarSayfasi::ayrintiCiz(const ekip_arka::Calisan &c) {
  auto *g = govde_.data();
  auto *d = static_cast<QVBoxLayout *>(g->layout());
  // Before the detail arrives an empty one stands in, so the parts that depend on it simply do not
  // appear and no branch is needed for each.
  const ekip_arka::CalisanAyrintisi ay = ayrinti_.value_or(ekip_arka::CalisanAyrintisi());

  auto *geri = new QPushButton(QStringLiteral("‹ Çalışanlar"), g);
  geri->setObjectName(QStringLiteral("geri"));
  ogeler::rol(geri, ogeler::Rol::baglanti, QStringLiteral("text-align:left;"));
  // An empty id makes ac() drop the selection, the detail and an open form together.
  connect(geri, &QPushButton::clicked, this, [this] { ac(std::nullopt); });
  d->addWidget(geri, 0, Qt::AlignLeft);

  auto *ic = new QWidget;
  auto *k = new QVBoxLayout(ic);
  k->setContentsMargins(0, 0, 0, 0);
  k->setSpacing(6);
  ayrintiBilgileri(c, ay, k, ic);
  k->addWidget(ayrintiDugmeleri(c, ay, ic));
  if (!hata_.isEmpty()) {
    auto *h = ekip_ortak::ekipYazi(hata_, ogeler::Rol::hataKoyu, ic, QStringLiteral("font-size:13px;"));
    h->setObjectName(QStringLiteral("hata"));
    k->addWidget(h);
  }
  auto *kart = new EkipKart(ic, QMargins(16, 16, 16, 16), false, g);
  kart->setObjectName(QStringLiteral("ayrintiKarti"));
  d->addWidget(kart);

  if (QWidget *f = formuYerlestir(g)) d->addWidget(f);
  d->addWidget(sonMesailer(ay, g));
}

// The employee's name, kind and place, the identity line, today's plan, the
// open shift and this month's time.
void CalisanlarSayfasi::ayrintiBilgileri(const ekip_arka::Calisan &c, const ekip_arka::CalisanAyrintisi &ay,
                                         QVBoxLayout *k, QWidget *ic) {
  // Name, plan and open shift come from the list record; the place of work and this month's time
  // come from the detail and appear once it has been read.
  const bool gitti = calisanAyrildi(c);
  auto *bas = calisanSatirKutusu(ic);
  auto *bh = static_cast<QHBoxLayout *>(bas->layout());
  auto *ad = ekip_ortak::ekipYazi(c.adSoyad, ogeler::Rol::metin, bas,
                                  QStringLiteral("font-size:20px;font-weight:bold;"));
  ad->setObjectName(QStringLiteral("ayrintiAdi"));
  ad->setWordWrap(false);
  bh->addWidget(ad);
  bh->addWidget(calisanTurHapi(c.turMetni, bas));
  if (ay.gorevYeri) {
    auto *l = ekip_ortak::ekipYazi(QStringLiteral("Görev yeri: ") + *ay.gorevYeri, ogeler::Rol::basari, bas);
    l->setObjectName(QStringLiteral("gorevYeri"));
    bh->addWidget(l);
  }
  bh->addStretch(1);
  k->addWidget(bas);

  QString kimlik = QStringLiteral("No ") + c.no + QStringLiteral(" · ") + c.telefonMetni;
  // Optional parts bring their own separator, so a missing start date leaves no stray dot in the
  // line.
  if (c.iseBaslama) kimlik += QStringLiteral(" · işe başlama ") + *c.iseBaslama;
  if (gitti) kimlik += QStringLiteral(" · ayrıldı ") + *c.ayrilma;
  auto *kl = ekip_ortak::ekipYazi(kimlik, ogeler::Rol::ikincil, ic);
  kl->setObjectName(QStringLiteral("kimlik"));
  k->addWidget(kl);
  auto *bl = ekip_ortak::ekipYazi(calisanBugunMetni(c, QStringLiteral("Bugün")), ogeler::Rol::metin, ic);
  bl->setObjectName(QStringLiteral("bugun"));
  k->addWidget(bl);
  if (c.mesai) {
    auto *ml = ekip_ortak::ekipYazi(calisanMesaideMetni(*c.mesai), ogeler::Rol::basari, ic);
    ml->setObjectName(QStringLiteral("mesaide"));
    k->addWidget(ml);
  }
  if (ay.ayDk) {
    auto *l = ekip_ortak::ekipYazi(
        QStringLiteral("Bu ay ") + calisanlar::sure(*ay.ayDk) + QStringLiteral(" çalıştı."),
        ogeler::Rol::ikincil, ic);
    l->setObjectName(QStringLiteral("buAy"));
    k->addWidget(l);
  }
}

// The detail's buttons: the shift, editing, the shared-device password and
// the till PIN.
QWidget *CalisanlarSayfasi::ayrintiDugmeleri(const ekip_arka::Calisan &c,
                                             const ekip_arka::CalisanAyrintisi &ay, QWidget *ic) {
  const qint64 id = c.id.value_or(0);
  const bool gitti = calisanAyrildi(c);
  auto *dugmeler = new QWidget(ic);
  auto *da = new ogeler::AkisDuzeni(dugmeler, 8);
  // The buttons outlive this call, while the argument refers to a local of ciz(), so they capture
  // their own copy of the record.
  const ekip_arka::Calisan kayit = c;
  if (!gitti) {
    const bool baslat = !c.mesai;
    auto *b =
        new QPushButton(baslat ? QStringLiteral("Mesai başlat") : QStringLiteral("Mesaiyi bitir"), dugmeler);
    b->setObjectName(QStringLiteral("mesaiDugmesi"));
    ogeler::rol(b, baslat ? ogeler::Rol::basariDugmesi : ogeler::Rol::tehlikeCizgi);
    // The last argument asks mesai() to read the detail again, which keeps the recent shifts below
    // in step with the button.
    connect(b, &QPushButton::clicked, this,
            [this, id, baslat] { bilesenler::arkada(mesai(id, baslat, true), this); });
    da->addWidget(b);
  }
  auto *duzenle = new QPushButton(QStringLiteral("Bilgileri düzenle"), dugmeler);
  duzenle->setObjectName(QStringLiteral("duzenle"));
  ogeler::rol(duzenle, ogeler::Rol::sessiz);
  connect(duzenle, &QPushButton::clicked, this, [this, kayit] { formAc(kayit); });
  da->addWidget(duzenle);
  // The reset is offered only when the detail reports a password and the employee has not left.
  if (!gitti && ay.sifre) {
    auto *b = new QPushButton(QStringLiteral("Ortak cihaz şifresini sıfırla") +
                                  (ay.kilitli ? QStringLiteral(" (kilitli)") : QString()),
                              dugmeler);
    b->setObjectName(QStringLiteral("sifreSifirla"));
    ogeler::rol(b, ogeler::Rol::sessiz);
    connect(b, &QPushButton::clicked, this, [this, kayit] {
      // The page and the record are passed as parameters so that they live in the coroutine's
      // frame; the button's handler may be gone before the question is answered.
      bilesenler::arkada(
          [](QPointer<CalisanlarSayfasi> s, ekip_arka::Calisan k) -> QCoro::Task<> {
            co_await s->sifreSifirla(k);
            // The detail is read again whatever the outcome, so the "(kilitli)" mark follows the
            // real state. The guard is tested because the page can close during the reset.
            if (s) co_await s->ayrintiOku();
          }(this, kayit),
          this);
    });
    da->addWidget(b);
  }
  if (!gitti && ay.kasada) {
    auto *b = new QPushButton(
        QStringLiteral("🔑 Kasa PIN") + (ay.kasaPin ? QStringLiteral(" (var)") : QString()), dugmeler);
    b->setObjectName(QStringLiteral("kasaPinDugmesi"));
    ogeler::rol(b, ogeler::Rol::sessiz);
    connect(b, &QPushButton::clicked, this, [this, kayit] {
      // Built like the password reset above: the values travel as parameters, and the re-read
      // afterwards updates the "(var)" mark.
      bilesenler::arkada(
          [](QPointer<CalisanlarSayfasi> s, ekip_arka::Calisan k) -> QCoro::Task<> {
            co_await s->kasaPin(k);
            if (s) co_await s->ayrintiOku();
          }(this, kayit),
          this);
    });
    da->addWidget(b);
  }
  return dugmeler;
}

// The recent shifts' card (60 days), under its read state until the detail
// has been read.
QWidget *CalisanlarSayfasi::sonMesailer(const ekip_arka::CalisanAyrintisi &ay, QWidget *g) {
  auto *mi = new QWidget;
  auto *md = new QVBoxLayout(mi);
  md->setContentsMargins(0, 0, 0, 0);
  md->setSpacing(4);
  auto *mb = ekip_ortak::ekipYazi(QStringLiteral("Son mesailer (60 gün)"), ogeler::Rol::metin, mi,
                                  QStringLiteral("font-weight:600;"));
  md->addWidget(mb);
  if (!ayrinti_) {
    auto *y = OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), ayrintiHatasi_, [this] { return ayrintiOku(); }, this, mi);
    md->addWidget(y);
  } else {
    int adet = 0;
    for (const ekip_arka::SonMesai &e : ay.mesailer) {
      ++adet;
      const QDateTime t = QDateTime::fromMSecsSinceEpoch(e.baslangicMs);
      // One line holds day and month, start and end, and the duration, as in "dd.MM  09:00–18:00
      // ·  …". A shift without an end shows "sürüyor" in its place.
      QString s = t.toString(QStringLiteral("dd.MM")) + QStringLiteral("  ") + calisanlar::saat(e.baslangic) +
                  QStringLiteral("–") + (e.bitis ? calisanlar::saat(*e.bitis) : QStringLiteral("sürüyor")) +
                  QStringLiteral("  ·  ") + calisanlar::sure(e.dk);
      // The lateness arrives as ready text and is dereferenced only when present.
      if (e.gecDk) s += QStringLiteral("  ·  ") + *e.gecDk + QStringLiteral(" dk geç");
      auto *l = ekip_ortak::ekipYazi(s, ogeler::Rol::koyu, mi, QStringLiteral("font-size:13px;"));
      l->setObjectName(QStringLiteral("mesaiSatiri"));
      md->addWidget(l);
    }
    // The counter separates a detail that was read but has no shifts from one that was not read at
    // all, which the branch above handles.
    if (!adet) {
      auto *y = ekip_ortak::ekipYazi(QStringLiteral("Kayıt yok."), ogeler::Rol::ikincil, mi);
      y->setObjectName(QStringLiteral("kayitYok"));
      md->addWidget(y);
    }
  }
  auto *mk = new EkipKart(mi, QMargins(16, 12, 16, 12), false, g);
  mk->setObjectName(QStringLiteral("sonMesailer"));
  return mk;
}

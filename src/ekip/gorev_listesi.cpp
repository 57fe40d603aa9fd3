/*
 * Draws a folding card that lists one day's tasks with their status and the task templates behind
 * them, and lets the user add, edit, delete and switch off templates or open a task's photo in a
 * zoomable view. The last answer, the chosen day, the open form and the error text are kept in the
 * card, and ciz() builds a whole new body from them. Reads go through oku() and changes through
 * cagir(); both put the answer in cevap_ and redraw. The form's line edits outlive a redraw, so
 * ciz() pulls them out of the old body and formKutusu() puts them into the new one.
 */
#include "ekip/gorev_listesi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "ekip/ekip_arka.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/paketler.h"

namespace {

QLabel *gorevYaziSarmasiz(const QString &metin, ogeler::Rol rol, QWidget *ust, const QString &olcu = {}) {
  return ekip_ortak::ekipYazi(metin, rol, ust, olcu, false);
}

// In milliseconds. A card reads it once, in its constructor, so a new value set through
// aralikAyarla() reaches cards created afterwards and leaves running timers as they are.
int gorevYenilemeAraligi = 60000;

// The first of each pair is the key kept in a template's tur, the second the label shown for it.
// The order here is the order of the choices in the form.
const QList<std::pair<QString, QString>> &gorevTurleri() {
  static const QList<std::pair<QString, QString>> t{
      {"temizlik", "Temizlik"}, {"guvenlik", "Güvenlik"}, {"herkes", "Herkes"}};
  return t;
}

const QStringList &gorevHaftaGunleri() { return mesai::kisaGunAdlari(); }

// The widget takes ownership of the effect. It fades the widget with its children but does not
// disable them, so buttons inside still work.
void gorevSoluk(QWidget *w, double opaklik) {
  auto *e = new QGraphicsOpacityEffect(w);
  e->setOpacity(opaklik);
  w->setGraphicsEffect(e);
}

QHBoxLayout *gorevSatirDuzeni(QWidget *w, int bosluk = 8) {
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(bosluk);
  return h;
}

}  // namespace

namespace gorev_listesi {

// A key that is not in the list comes back unchanged, so an unknown kind is still shown as its raw
// key.
QString turEtiketi(const QString &tur) {
  for (const auto &[a, e] : gorevTurleri())
    if (a == tur) return e;
  return tur;
}

// Builds one line from the interval, the fixed times and the days. With an interval of n, no bas
// or bit, the single time 23:00 and no days, the result reads "her n saatte 08:00–22:00 + 23:00 ·
// her gün". The plus sign appears only when both an interval and fixed times are there.
QString sablonAyrintisi(const ekip_arka::GorevSablonu &s) {
  const QStringList &saatler = s.saatler;
  QString m;
  if (const auto n = s.aralikSaat) {
    const QString bas = s.bas.value_or(QStringLiteral("08:00"));
    const QString bit = s.bit.value_or(QStringLiteral("22:00"));
    m += QStringLiteral("her ") + deger::gercekMetni(*n) + QStringLiteral(" saatte ") + bas +
         QStringLiteral("–") + bit;
    if (!saatler.isEmpty()) m += QStringLiteral(" + ");
  }
  m += saatler.join(QStringLiteral(", "));
  const QList<int> &gunler = s.gunler;
  if (gunler.isEmpty()) {
    m += QStringLiteral(" · her gün");
  } else {
    QStringList adlar;
    // Days count from 1 and the list from 0, so day 3 takes the name at index 2. The numbers have
    // to lie within 1 to 7.
    for (int g : gunler) adlar << gorevHaftaGunleri().at(g - 1);
    m += QStringLiteral(" · ") + adlar.join(QLatin1Char(' '));
  }
  return m;
}

// Commas, semicolons and white space all separate, alone or in a run, so "08:00, 12:00;16:00"
// gives three entries and blank text gives an empty list. Whether an entry is a real time is not
// checked here.
QStringList saatleriAyir(const QString &metin) {
  static const QRegularExpression ayrac(QStringLiteral("[,;\\s]+"));
  return metin.split(ayrac, Qt::SkipEmptyParts);
}

// Reverses the parts of a key, so "2026-03-05" becomes "05.03.2026". Text without a dash comes
// back as it was.
QString gunYazisi(const QString &anahtar) {
  QStringList p = anahtar.split(QLatin1Char('-'));
  std::reverse(p.begin(), p.end());
  return p.join(QLatin1Char('.'));
}

}  // namespace gorev_listesi

// ---------------------------------------------------------------- photo view

FotoGorunumu::FotoGorunumu(const QImage &resim, QWidget *ust) : QGraphicsView(ust) {
  setObjectName(QStringLiteral("fotoGorunumu"));
  // setScene() does not take ownership, so the scene gets the view as its parent. The scene in
  // turn owns the pixmap item that resim_ points to.
  auto *sahne = new QGraphicsScene(this);
  resim_ = sahne->addPixmap(QPixmap::fromImage(resim));
  resim_->setTransformationMode(Qt::SmoothTransformation);
  setScene(sahne);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setMinimumSize(320, 240);
  viewport()->setCursor(Qt::OpenHandCursor);
}

// yakinlik_ is counted from the fitted size, not from the picture's own pixels, so fitting always
// puts it back to 1.
void FotoGorunumu::sigdir() {
  yakinlik_ = 1;
  resetTransform();
  fitInView(resim_, Qt::KeepAspectRatio);
}

void FotoGorunumu::yakinlastir(double kat) {
  const double yeni = std::clamp(yakinlik_ * kat, 1.0, 8.0);
  if (yeni == yakinlik_) return;
  scale(yeni / yakinlik_, yeni / yakinlik_);
  yakinlik_ = yeni;
}

void FotoGorunumu::wheelEvent(QWheelEvent *olay) {
  const int adim = olay->angleDelta().y();
  if (adim == 0) return;
  // The two factors are reciprocals: one step in and one step out lead back to the same zoom,
  // unless a limit cut one of them short.
  yakinlastir(adim > 0 ? 1.25 : 0.8);
  olay->accept();
}

void FotoGorunumu::mousePressEvent(QMouseEvent *olay) {
  if (olay->button() != Qt::LeftButton) return QGraphicsView::mousePressEvent(olay);
  // A set surukleme_ means that a drag is under way. It holds the last cursor position, from which
  // mouseMoveEvent() measures.
  surukleme_ = olay->position().toPoint();
  viewport()->setCursor(Qt::ClosedHandCursor);
  olay->accept();
}

void FotoGorunumu::mouseMoveEvent(QMouseEvent *olay) {
  if (!surukleme_) return QGraphicsView::mouseMoveEvent(olay);
  const QPoint simdi = olay->position().toPoint();
  const QPoint fark = simdi - *surukleme_;
  // Moving the reference point each time makes fark the distance since the previous event, not
  // since the press. Without this the same distance would be added again with every move.
  surukleme_ = simdi;
  // The difference is subtracted so that the picture follows the hand: dragging 10 pixels to the
  // right lowers the scroll value by 10. The scroll bars hold the value within their range.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - fark.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() - fark.y());
  olay->accept();
}

void FotoGorunumu::mouseReleaseEvent(QMouseEvent *olay) {
  if (!surukleme_) return QGraphicsView::mouseReleaseEvent(olay);
  surukleme_.reset();
  viewport()->setCursor(Qt::OpenHandCursor);
  olay->accept();
}

void FotoGorunumu::mouseDoubleClickEvent(QMouseEvent *olay) {
  sigdir();
  olay->accept();
}

// The constructor does not fit the picture, so the first resize does that too. sigdir() sets
// yakinlik_ to 1, which is why the zoom is copied before the call and applied again on top of the
// new fit: at 2.5 the picture ends up 2.5 times its new fitted size.
void FotoGorunumu::resizeEvent(QResizeEvent *olay) {
  QGraphicsView::resizeEvent(olay);
  // Fitted again as the window changes, at the zoom chosen.
  const double y = yakinlik_;
  sigdir();
  if (y > 1) {
    scale(y, y);
    yakinlik_ = y;
  }
}

// ---------------------------------------------------------------- card

void GorevListesi::aralikAyarla(int ms) { gorevYenilemeAraligi = ms; }

// The first ciz() runs before any answer is there and so draws the header alone; the body can
// follow once oku() has filled cevap_. The timer is a child of the card and stops with it.
GorevListesi::GorevListesi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("GorevListesi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  zaman_ = new QTimer(this);
  zaman_->setInterval(gorevYenilemeAraligi);
  // Folded or not, whatever day is shown.
  connect(zaman_, &QTimer::timeout, this, [this] { bilesenler::arkada(oku(), this); });
  zaman_->start();
  ciz();
  bilesenler::arkada(oku(), this);
}

// The editors go here, ahead of the base destructor that deletes the children. Deleting a child
// takes it off its parent's list, so none is deleted twice, and a null pointer does no harm.
GorevListesi::~GorevListesi() {
  if (form_) {
    delete form_->ad;
    delete form_->alan;
    delete form_->saatler;
  }
}

// With gun_ unset the request carries null instead of a date, which leaves the choice of day to
// the answering side. There are two layers in the result: the outer is empty when the call gave
// nothing, the inner when there was no usable day in it. In both cases cevap_ and the drawn card
// stay as they are.
QCoro::Task<> GorevListesi::oku() {
  QPointer<GorevListesi> ben(this);
  Json gun = nullptr;
  if (gun_) gun = json::ss(*gun_);
  QCoro::Task<std::optional<ekip_arka::GorevGunu>> is = ekip_arka::gorevListesi(kod_, gun);
  std::optional<std::optional<ekip_arka::GorevGunu>> c = co_await bilesenler::Yazim::yap(ben, std::move(is));
  // An answer that is no map leaves the last one.
  if (!c || !*c) co_return;
  cevap_ = std::move(*c);
  ciz();
}

// Returns true as soon as the call has given a result, even if that result holds no day; cevap_
// then keeps its old value. kaydet() closes the form on true, so false has to mean that the change
// did not go through and the user's input must stay.
QCoro::Task<bool> GorevListesi::cagir(ekip_arka::GorevIslemi islem, Json argumanlar) {
  QPointer<GorevListesi> ben(this);
  hata_.clear();
  Json a = ekip_ortak::nesne("f", json::ss(kod_));
  // The caller's arguments are laid over the object that already holds "f", so an argument with
  // that key would replace the card's own code.
  for (auto it = argumanlar.begin(); it != argumanlar.end(); ++it) a[it.key()] = it.value();
  QCoro::Task<std::optional<ekip_arka::GorevGunu>> is = ekip_arka::gorevIslemi(islem, a);
  std::optional<std::optional<ekip_arka::GorevGunu>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is), &GorevListesi::mesgul_);
  if (!c) co_return false;
  // The change procedures answer for today: a past day shown is read again.
  std::optional<ekip_arka::GorevGunu> g = std::move(*c);
  // Storing this answer would put today's tasks under a past day that is still chosen. With gun_
  // at "2026-03-04" and bugun at "2026-03-05" the answer is dropped, the old one is drawn again
  // and oku() fetches the chosen day.
  if (gun_ && g && g->bugun != *gun_) {
    ciz();
    bilesenler::arkada(oku(), this);
    co_return true;
  }
  if (g) cevap_ = std::move(g);
  ciz();
  co_return true;
}

// Copies a template into a form, so that editing leaves cevap_ alone until a save is answered. A
// null pointer gives an empty form with the defaults of Form and no id, which kaydet() sends as a
// new template.
std::unique_ptr<GorevListesi::Form> GorevListesi::yeniForm(const ekip_arka::GorevSablonu *s) {
  auto f = std::make_unique<Form>();
  QString ad, alan, saatler;
  if (s) {
    f->id = s->id;
    ad = s->ad;
    f->tur = s->tur;
    alan = s->alan.value_or(QString());
    saatler = s->saatler.join(QStringLiteral(", "));
    const auto aralik = s->aralikSaat;
    f->aralik = aralik.has_value();
    // The form offers whole hours from 1 to 12, so the stored number is held in that range and its
    // fraction cut: 0.5 becomes 1, 2.5 becomes 2 and 20 becomes 12. Without an interval the box
    // starts at 2.
    f->aralikSaat = aralik ? int(std::clamp(*aralik, 1.0, 12.0)) : 2;
    f->bas = s->bas.value_or(QStringLiteral("08:00"));
    f->bit = s->bit.value_or(QStringLiteral("22:00"));
    for (int g : s->gunler) f->gunler.insert(g);
    f->aktif = s->aktif;
  }
  // The editors start as hidden children of the card rather than of the form box, because the box
  // is built anew with each redraw. Keeping the same editors saves the typed text, the cursor and
  // the undo history.
  auto duzenleyici = [this](const QString &metin, int enCok, int genislik, const QString &ipucu,
                            const QString &etiket, const QString &nesne) {
    auto *e = new QLineEdit(metin, this);
    e->setObjectName(nesne);
    e->setMaxLength(enCok);
    e->setFixedWidth(genislik);
    e->setAccessibleName(etiket);
    stok_ortak::girdi(e, ipucu);
    e->hide();
    return e;
  };
  f->ad = duzenleyici(ad, 80, 320, QStringLiteral("Görev (ör. Tuvalet temizliği)"),
                      QStringLiteral("Görev adı"), QStringLiteral("gorevAdi"));
  f->alan = duzenleyici(alan, 40, 200, QStringLiteral("Alan (ör. Tuvalet, Arka kapı)"),
                        QStringLiteral("Alan"), QStringLiteral("gorevAlani"));
  // 32767 is the usual limit of a QLineEdit, so this field gets no tighter one. Its text is the
  // list joined with ", ", which saatleriAyir() takes apart again on saving.
  f->saatler = duzenleyici(saatler, 32767, 220, QStringLiteral("08:00, 12:00, 16:00"),
                           QStringLiteral("Saatler (virgülle)"), QStringLiteral("gorevSaatleri"));
  // The save button follows the name.
  connect(f->ad, &QLineEdit::textChanged, this, [this] { kaydetDurumu(); });
  return f;
}

// A form that is already open is dropped with its unsaved input. The counter gives the form box a
// new object name for each opening, while redraws of the same form keep the name.
void GorevListesi::formAc(std::unique_ptr<Form> f) {
  birak(std::move(form_));
  form_ = std::move(f);
  ++formSayaci_;
  ciz();
}

void GorevListesi::formKapat() {
  // Moving form_ out leaves it null, so the ciz() that follows draws no form box and does not
  // touch the editors being released.
  birak(std::move(form_));
  ciz();
}

void GorevListesi::birak(std::unique_ptr<Form> f) {
  if (!f) return;
  // The editors may still be in use by what was just drawn: they go after the
  // next turn of the event loop, not at once.
  for (QLineEdit *e : {f->ad.data(), f->alan.data(), f->saatler.data()})
    if (e) {
      e->hide();
      // Back under the card, the editor no longer belongs to the form box that the next ciz()
      // discards, so deleteLater() alone decides when it goes.
      e->setParent(this);
      e->deleteLater();
    }
}

// Everything is read from the form before the wait. The reference f must not be used after it,
// since the user can close or replace the form in the meantime. If the call fails the form stays
// open with its input.
QCoro::Task<> GorevListesi::kaydet() {
  if (!form_) co_return;
  QPointer<GorevListesi> ben(this);
  const Form &f = *form_;
  Json g = Json::object();
  // The id is sent only for a template that already had one; a new template goes without the key.
  if (f.id) g["id"] = *f.id;
  g["ad"] = json::ss(f.ad ? f.ad->text() : QString());
  g["tur"] = json::ss(f.tur);
  g["alan"] = json::ss(f.alan ? f.alan->text() : QString());
  g["aktif"] = f.aktif;
  QList<int> gunler(f.gunler.begin(), f.gunler.end());
  // The set has no fixed order, so the days are sorted before sending: 7, 1 and 3 go out as 1, 3,
  // 7.
  std::sort(gunler.begin(), gunler.end());
  Json gl = Json::array();
  for (int x : gunler) gl.push_back(x);
  g["gunler"] = std::move(gl);
  Json sl = Json::array();
  for (const QString &s : gorev_listesi::saatleriAyir(f.saatler ? f.saatler->text() : QString()))
    sl.push_back(json::ss(s));
  g["saatler"] = std::move(sl);
  // With the interval switched off the three keys are left out, although the form still remembers
  // their values in case it is switched on again.
  if (f.aralik) {
    g["aralikSaat"] = f.aralikSaat;
    g["bas"] = json::ss(f.bas);
    g["bit"] = json::ss(f.bit);
  }
  const Json arg = ekip_ortak::nesne("g", std::move(g));
  const bool tamam = co_await cagir(ekip_arka::GorevIslemi::sablonKaydet, arg);
  if (ben && tamam) formKapat();
}

// The template is taken by value on purpose. The coroutine waits for the user's answer, and a
// timed refresh can replace cevap_ meanwhile, which would leave a reference into its list
// dangling.
QCoro::Task<> GorevListesi::sil(ekip_arka::GorevSablonu sablon) {
  QPointer<GorevListesi> ben(this);
  const QString soru =
      QLatin1Char('"') + sablon.ad + QStringLiteral("\" görevi silinsin mi? Yapılmış kayıtlar kalır.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Sil"), true);
  if (!ben || !evet) co_return;
  const Json arg = ekip_ortak::nesne("id", sablon.id.value_or(0));
  co_await cagir(ekip_arka::GorevIslemi::sablonSil, arg);
}

// There are three ways to fail: a call without a result ends quietly here, a missing photo puts an
// error line into the card, and bytes that cannot be decoded open the dialog with a text in place
// of the picture.
QCoro::Task<> GorevListesi::fotoAc(qint64 isaret) {
  QPointer<GorevListesi> ben(this);
  hata_.clear();
  ciz();
  QCoro::Task<std::optional<QByteArray>> is = ekip_arka::gorevFotografi(kod_, isaret);
  const std::optional<std::optional<QByteArray>> c = co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!c) co_return;
  const std::optional<QByteArray> &foto = *c;
  if (!foto) {
    hata_ = QStringLiteral("Fotoğraf bulunamadı.");
    ciz();
    co_return;
  }
  QImage resim;
  // Empty data skips the decoding and leaves resim null, so it takes the same path as data that is
  // not a readable image.
  if (!foto->isEmpty()) resim = QImage::fromData(*foto);
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("fotograf"));
  d->setWindowTitle(QStringLiteral("Fotoğraf"));
  auto *y = new QVBoxLayout(d);
  if (resim.isNull()) {
    auto *l = gorevYaziSarmasiz(QStringLiteral("Fotoğraf açılamadı."), ogeler::Rol::ikincil, d);
    l->setObjectName(QStringLiteral("acilamadi"));
    y->addWidget(l);
  } else {
    auto *g = new FotoGorunumu(resim, d);
    y->addWidget(g, 1);
    d->resize(720, 540);
  }
  auto *kutu = new QDialogButtonBox(d);
  auto *kapat = kutu->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
  kapat->setObjectName(QStringLiteral("kapat"));
  // The button has the reject role, so its click arrives as the box's rejected signal and closes
  // the dialog.
  connect(kutu, &QDialogButtonBox::rejected, d, &QDialog::reject);
  y->addWidget(kutu);
  co_await bilesenler::diyalogBekle(d);
}

// The caller passes the day that the last answer called today, so the picker follows that day and
// not this machine's clock. The local date is used only when the text is not a valid date.
QCoro::Task<> GorevListesi::gunSec(QString bugunMetni) {
  QPointer<GorevListesi> ben(this);
  QDate bugun = QDate::fromString(bugunMetni, QStringLiteral("yyyy-MM-dd"));
  if (!bugun.isValid()) bugun = QDate::currentDate();
  QDate ilk = bugun;
  if (gun_) {
    const QDate g = QDate::fromString(*gun_, QStringLiteral("yyyy-MM-dd"));
    if (g.isValid()) ilk = g;
  }
  const auto secilen = co_await stok_ortak::tarihSecici(this, ilk, QDate(2026, 1, 1), bugun);
  if (!ben || !secilen) co_return;
  const QString anahtar = secilen->toString(QStringLiteral("yyyy-MM-dd"));
  // Today is stored as no choice at all. Later refreshes then ask without a date and move on to
  // the next day after midnight, instead of staying on a fixed date.
  if (anahtar == bugunMetni)
    gun_.reset();
  else
    gun_ = anahtar;
  // Drawn before the read so that the button back to today matches the new choice at once. The
  // table still shows the previous answer until oku() replaces it.
  ciz();
  co_await oku();
}

void GorevListesi::bugunuGoster() {
  gun_.reset();
  ciz();
  bilesenler::arkada(oku(), this);
}

// Runs when the name changes and when formKutusu() has built the button. A name made of spaces
// counts as empty. While the card is folded there is no button, and nothing is done.
void GorevListesi::kaydetDurumu() {
  if (kaydetDugmesi_ && form_)
    kaydetDugmesi_->setEnabled(!mesgul_ && form_->ad && !form_->ad->text().trimmed().isEmpty());
}

// Uses only the card's fields, so it can be called after any change to them and at any number of
// times in a row. It replaces the whole body, so pointers to widgets of the old one must not be
// kept across a call.
void GorevListesi::ciz() {
  // The open form's editors leave the old body before it goes.
  if (form_)
    for (QLineEdit *e : {form_->ad.data(), form_->alan.data(), form_->saatler.data()})
      if (e) {
        e->hide();
        e->setParent(this);
      }
  // The button belongs to the body about to go. Clearing the pointer keeps kaydetDurumu() away
  // from it, above all when the new body is folded and has no form.
  kaydetDugmesi_ = nullptr;
  // ciz() is often reached from a click on a widget inside this very body, so the body is handed
  // over for removal and not deleted on the spot while that widget's signal is still running.
  bilesenler::cikarSonraSil(govde_);
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(10);
  d->addWidget(baslik(ic));
  // A folded card, or one without an answer, consists of the header alone. An open form is then
  // not drawn but stays in form_ with its editors, and comes back on unfolding.
  if (acik_ && cevap_) {
    if (!hata_.isEmpty()) {
      auto *h = gorevYaziSarmasiz(hata_, ogeler::Rol::hataKoyu, ic, QStringLiteral("font-size:13px;"));
      h->setObjectName(QStringLiteral("hata"));
      h->setWordWrap(true);
      d->addWidget(h);
    }
    const QString gun = cevap_->gun;
    const QString bugun = cevap_->bugun;
    auto *gunSatiri = new QWidget(ic);
    auto *gh = gorevSatirDuzeni(gunSatiri);
    // The label follows the day in the answer, whereas the button back to today below follows
    // gun_, the user's choice. The two can differ for as long as a read is under way.
    auto *gl = gorevYaziSarmasiz(gun == bugun ? QStringLiteral("Bugün") : gorev_listesi::gunYazisi(gun),
                                 ogeler::Rol::metin, gunSatiri,
                                 gun == bugun ? QStringLiteral("font-weight:bold;") : QString());
    gl->setObjectName(QStringLiteral("gun"));
    gh->addWidget(gl);
    auto *sec = stok_ortak::kucukDugme(
        QStringLiteral("📅 Gün seç"), [this, bugun] { bilesenler::arkada(gunSec(bugun), this); }, false,
        std::nullopt, gunSatiri);
    sec->setObjectName(QStringLiteral("gunSec"));
    gh->addWidget(sec);
    if (gun_) {
      auto *b = stok_ortak::kucukDugme(
          QStringLiteral("Bugün"), [this] { bugunuGoster(); }, false, std::nullopt, gunSatiri);
      b->setObjectName(QStringLiteral("bugun"));
      gh->addWidget(b);
    }
    gh->addStretch(1);
    d->addWidget(gunSatiri);

    const QList<ekip_arka::GunGorevi> &gorevler = cevap_->gorevler;
    if (gorevler.isEmpty()) {
      auto *y = gorevYaziSarmasiz(QStringLiteral("Bu gün için görev yok."), ogeler::Rol::ikincil, ic);
      y->setObjectName(QStringLiteral("gorevYok"));
      d->addWidget(y);
    } else {
      d->addWidget(gunTablosu(gorevler, ic));
    }

    const QList<ekip_arka::GorevSablonu> &sablonlar = cevap_->sablonlar;
    auto *sb = new QWidget(ic);
    auto *sh = gorevSatirDuzeni(sb);
    sh->addWidget(gorevYaziSarmasiz(QStringLiteral("Görevler"), ogeler::Rol::metin, sb,
                                    QStringLiteral("font-weight:bold;")));
    auto *sayi = gorevYaziSarmasiz(QStringLiteral("(") + QString::number(sablonlar.size()) + QLatin1Char(')'),
                                   ogeler::Rol::ikincil, sb);
    sayi->setObjectName(QStringLiteral("sablonSayisi"));
    sh->addWidget(sayi);
    sh->addStretch(1);
    auto *ekle = new QPushButton(QStringLiteral("+ Görev ekle"), sb);
    ekle->setObjectName(QStringLiteral("gorevEkle"));
    ogeler::rol(ekle, ogeler::Rol::birincil);
    connect(ekle, &QPushButton::clicked, this, [this] { formAc(yeniForm(nullptr)); });
    sh->addWidget(ekle);
    d->addWidget(sb);
    if (form_) d->addWidget(formKutusu(ic));
    if (sablonlar.isEmpty() && !form_) {
      auto *y = gorevYaziSarmasiz(QStringLiteral("Henüz görev yok."), ogeler::Rol::ikincil, ic);
      y->setObjectName(QStringLiteral("sablonYok"));
      d->addWidget(y);
    }
    bool ilk = true;
    for (const ekip_arka::GorevSablonu &s : sablonlar) {
      // The separator goes before every row except the first, so none hangs below the last.
      if (!ilk) d->addWidget(ekip_ortak::ayrac(ic));
      ilk = false;
      d->addWidget(sablonSatiri(s, ic));
    }
  }
  auto *kart = new stok_ortak::SKart(ic, QMargins(14, 12, 14, 12), this);
  govde_ = kart;
  duzen_->addWidget(kart);
  // Qt does not show a child at once when it is created under a parent that is already visible, so
  // the new body is shown explicitly.
  kart->show();
}

QWidget *GorevListesi::baslik(QWidget *ust) {
  auto *b = new QPushButton(ust);
  b->setObjectName(QStringLiteral("gorevBasligi"));
  b->setCheckable(true);
  b->setChecked(acik_);
  ogeler::rol(b, ogeler::Rol::duz, QStringLiteral("text-align:left;"));
  auto *h = gorevSatirDuzeni(b);
  // The labels lie on top of the button and would catch the mouse. Letting the events through
  // makes a click on the text fold the card like a click beside it.
  auto yazi = [b](QLabel *l) {
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
  };
  h->addWidget(yazi(gorevYaziSarmasiz(QStringLiteral("Görev listesi"), ogeler::Rol::metin, b,
                                      QStringLiteral("font-weight:bold;font-size:15px;"))));
  h->addWidget(yazi(gorevYaziSarmasiz(QStringLiteral("temizlik / güvenlik"), ogeler::Rol::ikincil, b,
                                      QStringLiteral("font-size:12px;"))));
  // Stays empty when there is no answer or no task. With 3 of 5 tasks done it reads "· bugün 3 / 5
  // yapıldı", and it is used again below for the accessible name.
  QString ozet;
  if (cevap_) {
    const QList<ekip_arka::GunGorevi> &gorevler = cevap_->gorevler;
    int yapildi = 0, gecikti = 0;
    for (const ekip_arka::GunGorevi &g : gorevler) {
      const QString &durum = g.durum;
      if (durum == QLatin1String("yapildi")) ++yapildi;
      if (durum == QLatin1String("gecikti")) ++gecikti;
    }
    if (!gorevler.isEmpty()) {
      ozet = QStringLiteral("· bugün ") + QString::number(yapildi) + QStringLiteral(" / ") +
             QString::number(gorevler.size()) + QStringLiteral(" yapıldı");
      auto *o = yazi(gorevYaziSarmasiz(ozet, ogeler::Rol::orta, b, QStringLiteral("font-size:12px;")));
      o->setObjectName(QStringLiteral("ozet"));
      h->addWidget(o);
    }
    // The overdue badge appears only when no other day is chosen.
    if (!gun_ && gecikti > 0) {
      auto *r = new ogeler::Rozet(QString::number(gecikti) + QStringLiteral(" gecikti"),
                                  ogeler::Rol::hataRozeti, true, b);
      r->setObjectName(QStringLiteral("gecikti"));
      h->addWidget(yazi(r));
    }
  }
  h->addStretch(1);
  h->addWidget(
      yazi(gorevYaziSarmasiz(acik_ ? QStringLiteral("▲") : QStringLiteral("▼"), ogeler::Rol::ikincil, b)));
  // The visible words are separate labels and not the button's own text, so a screen reader has to
  // be given the name and the folded state here.
  b->setAccessibleName(QStringLiteral("Görev listesi") +
                       (ozet.isEmpty() ? QString() : QLatin1Char(' ') + ozet));
  b->setAccessibleDescription(acik_ ? QStringLiteral("açık") : QStringLiteral("kapalı"));
  // A push button takes its size from its own text, which is empty here, and not from the labels
  // in its layout.
  b->setMinimumHeight(32);
  connect(b, &QPushButton::clicked, this, [this] {
    // acik_ is the state that counts. The button's own checked state goes away with it, and its
    // successor is set from acik_.
    acik_ = !acik_;
    ciz();
  });
  return b;
}

QWidget *GorevListesi::sablonSatiri(const ekip_arka::GorevSablonu &s, QWidget *ust) {
  const bool aktif = s.aktif;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("sablon"));
  w->setProperty("sablon", qlonglong(s.id.value_or(0)));
  auto *h = gorevSatirDuzeni(w);
  auto *sol = new QWidget(w);
  auto *sv = new QVBoxLayout(sol);
  sv->setContentsMargins(0, 0, 0, 0);
  sv->setSpacing(2);
  auto *ilk = new QWidget(sol);
  auto *ih = gorevSatirDuzeni(ilk, 6);
  auto *ad = gorevYaziSarmasiz(s.ad, ogeler::Rol::metin, ilk, QStringLiteral("font-weight:bold;"));
  ad->setObjectName(QStringLiteral("ad"));
  ih->addWidget(ad);
  if (s.alan) ih->addWidget(gorevYaziSarmasiz(QStringLiteral(" · ") + *s.alan, ogeler::Rol::ikincil, ilk));
  ih->addWidget(new ogeler::Rozet(gorev_listesi::turEtiketi(s.tur), ogeler::Rol::zeminOrtaHap, false, ilk));
  if (!aktif) ih->addWidget(gorevYaziSarmasiz(QStringLiteral("kapalı"), ogeler::Rol::ikincil, ilk));
  ih->addStretch(1);
  sv->addWidget(ilk);
  auto *ayr = gorevYaziSarmasiz(gorev_listesi::sablonAyrintisi(s), ogeler::Rol::ikincil, sol,
                                QStringLiteral("font-size:12px;"));
  ayr->setObjectName(QStringLiteral("ayrinti"));
  ayr->setWordWrap(true);
  sv->addWidget(ayr);
  h->addWidget(sol, 1);
  // The buttons outlive this call, while s refers into cevap_, which the next answer replaces.
  // Each handler therefore keeps a copy of the template.
  const ekip_arka::GorevSablonu sablon = s;
  auto *duzenle = stok_ortak::kucukDugme(
      QStringLiteral("Düzenle"), [this, sablon] { formAc(yeniForm(&sablon)); }, false, std::nullopt, w);
  duzenle->setObjectName(QStringLiteral("duzenle"));
  h->addWidget(duzenle);
  auto *silDugmesi = stok_ortak::kucukDugme(
      QStringLiteral("Sil"), [this, sablon] { bilesenler::arkada(sil(sablon), this); }, false,
      ogeler::Rol::tehlikeCizgi, w);
  silDugmesi->setObjectName(QStringLiteral("sil"));
  // The busy state is taken at the moment of drawing; the next redraw brings it up to date.
  silDugmesi->setEnabled(!mesgul_);
  h->addWidget(silDugmesi);
  if (!aktif) gorevSoluk(w, 0.5);
  return w;
}

// Needs an open form, which ciz() checks before the call. The widgets here are new each time,
// while the three line edits are moved in from the previous place.
QWidget *GorevListesi::formKutusu(QWidget *ust) {
  Form &f = *form_;
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("gorevForm") + QString::number(formSayaci_));
  k->setProperty("gorevFormu", true);
  ogeler::rol(k, ogeler::Rol::zemin, QStringLiteral("QFrame{border-radius:8px;}"));
  auto *d = new QVBoxLayout(k);
  d->setContentsMargins(12, 10, 12, 10);
  d->setSpacing(8);

  auto *s1 = new QWidget(k);
  auto *h1 = new ogeler::AkisDuzeni(s1, 8);
  // ciz() has hidden the editors, and a change of parent hides a widget as well, so each one must
  // be shown again.
  for (QLineEdit *e : {f.ad.data(), f.alan.data()}) {
    e->setParent(s1);
    e->show();
    h1->addWidget(e);
  }
  d->addWidget(s1);

  auto *s2 = new QWidget(k);
  auto *h2 = new ogeler::AkisDuzeni(s2, 6);
  h2->addWidget(gorevYaziSarmasiz(QStringLiteral("Kim yapar: "), ogeler::Rol::metin, s2));
  for (const auto &[tur, etiket] : gorevTurleri()) {
    // A plain copy, because a C++17 lambda cannot capture a structured binding.
    const QString t = tur;
    auto *p = new stok_ortak::HapDugme(
        etiket, f.tur == tur,
        [this, t] {
          // The form can be closed while this button still waits for its removal, so the handler
          // looks at form_ again and does not hold on to f.
          if (!form_) return;
          form_->tur = t;
          ciz();
        },
        false, s2);
    p->setObjectName(QStringLiteral("tur:") + tur);
    h2->addWidget(p);
  }
  d->addWidget(s2);

  auto *s3 = new QWidget(k);
  auto *h3 = new ogeler::AkisDuzeni(s3, 6);
  h3->addWidget(gorevYaziSarmasiz(QStringLiteral("Saatler:"), ogeler::Rol::metin, s3));
  f.saatler->setParent(s3);
  f.saatler->show();
  h3->addWidget(f.saatler);
  auto *her = new QCheckBox(QStringLiteral("her"), s3);
  her->setObjectName(QStringLiteral("aralik"));
  her->setChecked(f.aralik);
  connect(her, &QCheckBox::clicked, this, [this](bool a) {
    if (!form_) return;
    form_->aralik = a;
    // The redraw is what enables or greys out the interval fields, since their state is set from
    // f.aralik while the box is built.
    ciz();
  });
  h3->addWidget(her);
  auto *kac = new QComboBox(s3);
  kac->setObjectName(QStringLiteral("aralikSaat"));
  kac->setAccessibleName(QStringLiteral("Kaç saatte bir"));
  for (int i = 1; i <= 12; ++i) kac->addItem(QString::number(i), i);
  // Entry 0 stands for 1 hour, so the index is one less than the value: 12 hours selects index 11.
  // The clamp keeps the index inside the list.
  kac->setCurrentIndex(std::clamp(f.aralikSaat, 1, 12) - 1);
  kac->setEnabled(f.aralik);
  connect(kac, &QComboBox::activated, this, [this, kac](int i) {
    if (!form_) return;
    const QVariant v = kac->itemData(i);
    form_->aralikSaat = v.isValid() ? v.toInt() : 2;
    ciz();
  });
  h3->addWidget(kac);
  auto *saatte = gorevYaziSarmasiz(QStringLiteral("saatte,"), ogeler::Rol::metin, s3);
  h3->addWidget(saatte);
  auto *bas = new EkipSaatKutusu(
      f.bas,
      [this](QString m) {
        // Only the value is stored. A redraw here would replace the very box that is reporting the
        // change.
        if (form_) form_->bas = std::move(m);
      },
      !f.aralik, 72, s3);
  bas->setObjectName(QStringLiteral("bas"));
  bas->setAccessibleName(QStringLiteral("Başlangıç"));
  h3->addWidget(bas);
  auto *tire = gorevYaziSarmasiz(QStringLiteral("–"), ogeler::Rol::metin, s3);
  h3->addWidget(tire);
  auto *bit = new EkipSaatKutusu(
      f.bit,
      [this](QString m) {
        if (form_) form_->bit = std::move(m);
      },
      !f.aralik, 72, s3);
  bit->setObjectName(QStringLiteral("bit"));
  bit->setAccessibleName(QStringLiteral("Bitiş"));
  h3->addWidget(bit);
  if (!f.aralik) {
    gorevSoluk(saatte, 0.4);
    gorevSoluk(tire, 0.4);
  }
  d->addWidget(s3);

  auto *s4 = new QWidget(k);
  auto *h4 = new ogeler::AkisDuzeni(s4, 6);
  h4->addWidget(gorevYaziSarmasiz(QStringLiteral("Günler: "), ogeler::Rol::metin, s4));
  for (int g = 1; g <= 7; ++g) {
    auto *p = new stok_ortak::HapDugme(
        gorevHaftaGunleri().at(g - 1), f.gunler.contains(g),
        [this, g] {
          if (!form_) return;
          // remove() tells whether the day was in the set, so one click toggles it: from 1 and 3,
          // clicking 3 leaves 1, and clicking 5 gives 1, 3 and 5.
          if (!form_->gunler.remove(g)) form_->gunler.insert(g);
          ciz();
        },
        false, s4);
    p->setObjectName(QStringLiteral("gun:") + QString::number(g));
    h4->addWidget(p);
  }
  // An empty set means every day, as sablonAyrintisi() also writes it, so the hint shows only
  // while no day is picked.
  if (f.gunler.isEmpty())
    h4->addWidget(gorevYaziSarmasiz(QStringLiteral("seçilmezse her gün"), ogeler::Rol::ikincil, s4,
                                    QStringLiteral("font-size:12px;")));
  d->addWidget(s4);

  auto *s5 = new QWidget(k);
  auto *h5 = gorevSatirDuzeni(s5);
  auto *acik = new QCheckBox(QStringLiteral("Açık"), s5);
  acik->setObjectName(QStringLiteral("aktif"));
  acik->setChecked(f.aktif);
  connect(acik, &QCheckBox::clicked, this, [this](bool a) {
    // No redraw is needed, as nothing else in the form depends on this box.
    if (form_) form_->aktif = a;
  });
  h5->addWidget(acik);
  h5->addStretch(1);
  auto *kaydetD = new QPushButton(QStringLiteral("Kaydet"), s5);
  kaydetD->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydetD, ogeler::Rol::birincil);
  connect(kaydetD, &QPushButton::clicked, this, [this] {
    // The button may have been enabled before a call began, so the busy state is checked again at
    // the click to keep a second save from starting.
    if (!mesgul_) bilesenler::arkada(kaydet(), this);
  });
  h5->addWidget(kaydetD);
  // Must be set before kaydetDurumu(), which works through this pointer and gives the new button
  // its first state.
  kaydetDugmesi_ = kaydetD;
  kaydetDurumu();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), s5);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  connect(vazgec, &QPushButton::clicked, this, [this] { formKapat(); });
  h5->addWidget(vazgec);
  d->addWidget(s5);
  return k;
}

QWidget *GorevListesi::gunTablosu(const QList<ekip_arka::GunGorevi> &gorevler, QWidget *ust) {
  auto *t = new QWidget(ust);
  t->setObjectName(QStringLiteral("gunTablosu"));
  auto *v = new QVBoxLayout(t);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  // The numbers are stretch factors, and the cells of each row below repeat them as 2, 6, 2, 2, 4,
  // 3. Change both together, or the columns no longer line up with the header.
  const QList<stok_ortak::Sutun> sutunlar{{QStringLiteral("Saat"), 2, Qt::AlignLeft},
                                          {QStringLiteral("Görev"), 6, Qt::AlignLeft},
                                          {QStringLiteral("Tür"), 2, Qt::AlignLeft},
                                          {QStringLiteral("Durum"), 2, Qt::AlignLeft},
                                          {QStringLiteral("Kim / ne zaman"), 4, Qt::AlignLeft},
                                          {QString(), 3, Qt::AlignRight}};
  v->addWidget(stok_ortak::tabloBasi(sutunlar, t));
  for (const ekip_arka::GunGorevi &g : gorevler) {
    v->addWidget(ekip_ortak::ayrac(t));
    const QString &durum = g.durum;
    auto *r = new QFrame(t);
    r->setObjectName(QStringLiteral("gorev"));
    // Labels are QFrames too, so the rule names the row's object name; without it the style would
    // also reach the labels inside.
    if (durum == QLatin1String("gecikti"))
      ogeler::rol(r, ogeler::Rol::hataKutusu, QStringLiteral("QFrame#gorev{border:none;border-radius:0;}"));
    auto *h = new QHBoxLayout(r);
    h->setContentsMargins(8, 6, 8, 6);
    auto hucre = [&](QWidget *w, int esnek) {
      // Ignoring the width a cell would like leaves the stretch factors alone to divide the row.
      // Otherwise a long task name would widen its column in that row only.
      w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      h->addWidget(w, esnek);
    };
    auto *saat = gorevYaziSarmasiz(g.saat, ogeler::Rol::metin, r, QStringLiteral("font-weight:600;"));
    saat->setObjectName(QStringLiteral("saat"));
    hucre(saat, 2);
    auto *gorevH = new QWidget(r);
    auto *gv = new QVBoxLayout(gorevH);
    gv->setContentsMargins(0, 0, 0, 0);
    gv->setSpacing(0);
    QString ad = g.ad;
    if (g.alan) ad += QStringLiteral(" · ") + *g.alan;
    auto *adL = gorevYaziSarmasiz(ad, ogeler::Rol::metin, gorevH);
    adL->setObjectName(QStringLiteral("ad"));
    adL->setWordWrap(true);
    gv->addWidget(adL);
    if (const auto &n = g.not_) {
      auto *nl = gorevYaziSarmasiz(QStringLiteral("“") + *n + QStringLiteral("”"), ogeler::Rol::ikincil,
                                   gorevH, QStringLiteral("font-size:12px;"));
      nl->setObjectName(QStringLiteral("not"));
      nl->setWordWrap(true);
      gv->addWidget(nl);
    }
    hucre(gorevH, 6);
    hucre(gorevYaziSarmasiz(gorev_listesi::turEtiketi(g.tur), ogeler::Rol::metin, r), 2);
    auto *dh = new QWidget(r);
    auto *dhh = gorevSatirDuzeni(dh, 0);
    // Any status other than the two named ones is shown as waiting, so an unknown value still gets
    // a badge.
    ogeler::Rozet *rozet = nullptr;
    if (durum == QLatin1String("yapildi"))
      rozet = new ogeler::Rozet(QStringLiteral("Yapıldı"), ogeler::Rol::basariKutusu, true, dh);
    else if (durum == QLatin1String("gecikti"))
      rozet = new ogeler::Rozet(QStringLiteral("Gecikti"), ogeler::Rol::hataHap, true, dh);
    else
      rozet = new ogeler::Rozet(QStringLiteral("Bekliyor"), ogeler::Rol::zeminKoyuHap, true, dh);
    rozet->setObjectName(QStringLiteral("durum"));
    dhh->addWidget(rozet);
    dhh->addStretch(1);
    hucre(dh, 2);
    QString kim;
    // The time is added only next to a name; without a name the cell stays empty even if a time is
    // there.
    if (g.kim) {
      kim = *g.kim + QStringLiteral(" · ");
      if (g.yapilma) kim += tema::saatMetni(*g.yapilma);
    }
    auto *kimL = gorevYaziSarmasiz(kim, ogeler::Rol::metin, r, QStringLiteral("font-size:12px;"));
    kimL->setObjectName(QStringLiteral("kim"));
    kimL->setWordWrap(true);
    hucre(kimL, 4);
    auto *son = new QWidget(r);
    auto *sh = gorevSatirDuzeni(son, 0);
    sh->addStretch(1);
    const auto isaret = g.isaret;
    // Both are needed: foto says that there is a picture, and isaret is the number fotoAc() asks
    // for it with.
    if (g.foto && isaret) {
      const qint64 id = *isaret;
      auto *b = stok_ortak::kucukDugme(
          QStringLiteral("📷 Fotoğraf"), [this, id] { bilesenler::arkada(fotoAc(id), this); }, false,
          std::nullopt, son);
      b->setObjectName(QStringLiteral("foto"));
      sh->addWidget(b);
    }
    // The cell is added even without a button, so that the factors of every row add up to the same
    // 19 as in the header.
    hucre(son, 3);
    v->addWidget(r);
  }
  return t;
}
